// tabwstation hold <data root> <folder> <ready file> <stop file>
//   A station with the report-layout table of the folder open, as the main
//   program opens it when the table lies in the current folder (open_tabu):
//   makes the ready file once the table is open and keeps it open until the
//   stop file appears (20 s at most).
// tabwstation open <data root> <folder>
//   Opens that table once and closes it again: exit 0 when it opened, 3
//   when the engine refused it.
// tabwstation catalogue <data root> <ready file> <stop file>
//   A station at the firm choice: the firm catalogue of the data root open
//   as the choice opens it, until the stop file appears.
// Its messages go to standard error; its error log is ER#09.Log of the data
// root.  Other exit codes name the step that failed.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/program/history.h"
#include "env/program/program_start.h"
#include "platform/clock.h"
#include "tests/programs/station_files.h"

namespace {

using station::Touch;
using station::WaitForFile;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const std::string mode = argv[1];
  EnvChooseDataRoot(argv[2]);
  char station[] = "-#09";
  char* envArgs[] = {argv[0], station, nullptr};
  Environment* env = CreateEnvironment(2, envArgs);
  if (!env) return 4;
  EngineSettings* s = &env->engineSettings;
  StartProgramEngine(s);
  int rc = 0;
  if (mode == "catalogue") {
    if (argc < 5) return 2;
    if (OpenFirmCatalogueTable(0) != 0) return 5;
    Touch(argv[3]);
    if (!WaitForFile(argv[4])) rc = 6;
  } else {
    if (chdir(argv[3]) != 0) return 3;
    env->tabuInCurrentDir = 'T';
    if (open_tabu(0) != 0) {
      rc = 3;
    } else if (mode == "hold") {
      if (argc < 6) return 2;
      Touch(argv[4]);
      if (!WaitForFile(argv[5])) rc = 6;
    }
  }
  d4close_all(s);
  d4init_undo(s);
  DeleteEnvironment();
  return rc;
}
