#include "app/driver.h"
#include "host/process.h"

int main(int argc, char* argv[]) {
  quorvane::PrepareProcess();
  quorvane::RunExtraction(argc, argv);
}
