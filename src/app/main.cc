#include "app/driver.h"
#include "host/process.h"

int main(int argc, char* argv[]) {
  quorvane::PrepareProcess();
  return quorvane::RunExtraction(argc, argv);
}
