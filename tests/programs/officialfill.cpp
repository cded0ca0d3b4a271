// officialfill <common folder>
// Another station opening the tax offices and the countries of a shared
// common card-file folder with the program's own lists: prints the number
// of records of each table after its open ("offices N countries M").  Exits
// 0 when both opened, else with the step that failed.
#include <cstdio>
#include <cstring>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/text/resource_dir.h"

extern const ResourceDirectory MainResources;

namespace {
int Quiet(uint32_t, const char*, const char*, const char*) { return 13; }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  ExecutableInstance = &MainResources;
  Environment* env = CreateEnvironment(1, argv);
  if (!env) return 4;
  EnvUiHooks()->messageBox = Quiet;
  std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", argv[1]);
  EngineSettings* s = &env->engineSettings;
  d4init(s);
  s->exclusive = 0;
  s->lockAttempts = -1;
  if (OpenTaxOfficesTable(0) != 0) return 5;
  long offices = d4reccount(TaxOfficesBinding.table);
  if (OpenCountriesTable(0) != 0) return 6;
  long countries = d4reccount(CountriesBinding.table);
  std::printf("offices %ld countries %ld\n", offices, countries);
  d4close_all(s);
  d4init_undo(s);
  DeleteEnvironment();
  return 0;
}
