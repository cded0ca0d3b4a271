#include "env/program/progress.h"

#include <cstdint>

#include "env/program/environment.h"
#include "env/screen/console.h"
#include "env/screen/windows.h"

namespace {
int spinnerStep = 0;

// The screen cell the spinner stands on, what it covered there and what it
// drew last.
struct SpinnerCell {
  bool shown = false;
  int row = -1, col = -1;
  uint16_t covered = 0, drawn = 0;
} g_cell;
}  // namespace

void SpinProgress() {
  static const char kSpinner[] = "/-\\|";
  Environment* env = EnvCurrent();
  if (!env || env->statusWindow < 0) return;
  int previous = w4select(-1);
  w4select(env->statusWindow);
  WindowRecord* w = w4record(-1);
  int row = w->startRow, col = w->startCol + w->width - 1;
  uint16_t before = ImageRead(row, col);
  // What lies under the spinner is taken afresh whenever the cell holds
  // something else than the spinner's last step (it was drawn over).
  if (!g_cell.shown || g_cell.row != row || g_cell.col != col || before != g_cell.drawn) g_cell.covered = before;
  w4num(0, w4width() - 1, &kSpinner[spinnerStep], 1);
  spinnerStep = (spinnerStep + 1) % 4;
  g_cell.row = row;
  g_cell.col = col;
  g_cell.drawn = ImageRead(row, col);
  g_cell.shown = true;
  w4select(previous);
}

void EndProgress() {
  if (!g_cell.shown) return;
  g_cell.shown = false;
  if (ImageRead(g_cell.row, g_cell.col) != g_cell.drawn) return;
  char ch = static_cast<char>(g_cell.covered & 0xFF);
  ImageWrite(g_cell.row, g_cell.col, &ch, 1, g_cell.covered >> 8);
}
