// Key echo for the terminal tests: shows a frame with a Polish text and the
// grid size, then writes every key code it reads into the log file named by
// its first argument, one line each.  It behaves as the main menu does for a
// resize (the screen is rebuilt for the new grid), or, with a second
// argument, as a deeper menu level that keeps its grid.  It ends only when the
// terminal goes away or a signal asks it to.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/screen/glyphs.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"

namespace {

FILE* g_log = nullptr;

void Draw() {
  const unsigned char* f = Desktop.frameChars;
  int rows = Desktop.rows, cols = Desktop.columns;
  ImageFill(0, 1, cols - 2, f[0], 0x1F);
  ImageFill(rows - 1, 1, cols - 2, f[1], 0x1F);
  for (int r = 1; r < rows - 1; ++r) {
    ImageFill(r, 0, 1, f[2], 0x1F);
    ImageFill(r, 1, cols - 2, ' ', 0x17);
    ImageFill(r, cols - 1, 1, f[3], 0x1F);
  }
  ImageFill(0, 0, 1, f[4], 0x1F);
  ImageFill(0, cols - 1, 1, f[5], 0x1F);
  ImageFill(rows - 1, 0, 1, f[6], 0x1F);
  ImageFill(rows - 1, cols - 1, 1, f[7], 0x1F);
  ImageWrite(2, 2, "Zażółć gęślą jaźń ŻÓŁW"_cp, -1, 0x1E);
  // The signs of the screen font: an arrow between two values, the index
  // key label, the check mark of a marked column.
  const char signs[] = {'1', '2', static_cast<char>(kScreenArrow), ' ', '1', '0', ' ', '[',
                        static_cast<char>(kScreenArrow), ']', '-', 'I', 'n', 'd', 'e', 'k', 's',
                        ' ', 'w', 'y', 's', ' ', static_cast<char>(kScreenMark), 0};
  ImageWrite(4, 2, signs, -1, 0x17);
  char line[64];
  std::snprintf(line, sizeof line, "GRID %d x %d", rows, cols);
  ImageWrite(3, 2, line, -1, 0x17);
}

void OnShutdown() {
  std::fprintf(g_log, "SHUTDOWN\n");
  std::fflush(g_log);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  g_log = std::fopen(argv[1], "w");
  if (!g_log) return 2;
  CreateEnvironment(1, argv);
  EnvUiHooks()->engineShutdown = OnShutdown;
  if (w4init_video(1) != 0) {
    std::fprintf(g_log, "NOVIDEO\n");
    return 3;
  }
  Desktop.menuLevel = argc > 2 ? std::atoi(argv[2]) : 1;
  Draw();
  std::fprintf(g_log, "READY %d %d %d\n", static_cast<int>(getpid()), Desktop.rows, Desktop.columns);
  std::fflush(g_log);
  for (;;) {
    int key = g4char();
    if (Desktop.resizePending) {
      // As the main program does: close the screen and build it again.
      Desktop.resizePending = 0;
      w4close_video(1);
      if (w4init_video(1) != 0) return 3;
      Draw();
      std::fprintf(g_log, "GRID %d %d\n", Desktop.rows, Desktop.columns);
      std::fflush(g_log);
      continue;
    }
    char line[64];
    std::snprintf(line, sizeof line, "KEY 0x%04x  ", key);
    ImageWrite(5, 2, line, -1, 0x70);
    std::fprintf(g_log, "KEY 0x%04x\n", key);
    std::fflush(g_log);
  }
}
