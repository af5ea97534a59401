#include "app/driver.h"
#include "host/process.h"

int main(int argc, char* argv[]) {
  quorvane::IgnoreBrokenPipes();
  quorvane::RunExtraction(argc, argv);
}
