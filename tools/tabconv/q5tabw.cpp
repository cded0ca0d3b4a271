// Carries the report-layout table over from one year's version to the next.
#include "env/environment.h"
#include "env/errlog.h"

extern const ResourceDirectory TabconvResources;

int main(int argc, char** argv) {
  ExecutableInstance = &TabconvResources;
  ActiveInstance = &TabconvResources;
  CreateEnvironment(argc, argv);
  DeleteEnvironment();
  return 0;
}
