// The screen demo for the terminal tests: the desktop, a choice menu and a
// question of the text screen on a real terminal.  Writes READY when the
// menu is shown and RESULT with what the menu returned into the log file
// named by its first argument, then ends at the next key.
#include <cstdio>

#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "tests/env/screen/demo_screens.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  FILE* log = std::fopen(argv[1], "w");
  if (!log) return 2;
  CreateEnvironment(1, argv);
  if (w4init_video(1) != 0) {
    std::fprintf(log, "NOVIDEO\n");
    return 3;
  }
  demo::Desktop();
  std::fprintf(log, "READY %d %d\n", Desktop.rows, Desktop.columns);
  std::fflush(log);
  int result = demo::Menu();
  std::fprintf(log, "RESULT %d\n", result);
  std::fflush(log);
  g4char();
  close_envr_win();
  w4init_undo();
  w4close_video(1);
  std::fprintf(log, "EXIT\n");
  std::fclose(log);
  return 0;
}
