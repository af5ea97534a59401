#include "app/driver.h"
#include "host/exit_status.h"
#include "host/process.h"

int main(int argc, char* argv[]) {
  quorvane::PrepareProcess();
  const int status = quorvane::RunCommandLine(argc, argv);
  if (status == quorvane::kBrokenPipeStatus) quorvane::EndByBrokenPipe();
  return status;
}
