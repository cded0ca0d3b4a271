// One small session of the text screen (a desktop with its help line, a
// choice menu and a question from one of its items), run both on the
// headless console and, by the screen demo program, on a real terminal,
// with the screens it must show.
#pragma once

#include <string>

#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "tests/env/screen/expected_screen.h"

namespace demo {

inline int AskDelete(int) { return Pytanie("Czy usunąć pozycję ?"_cp) == 't' ? -1 : 0; }

// The desktop: the environment windows, a line of text and two key hints.
inline void Desktop() {
  open_envr_win();
  int desk = w4define(0, 0, -1, -1);
  w4activate(desk);
  w4(0, 0, "Pulpit: zażółć gęślą jaźń"_cp);
  init_help_line();
  add_help_line();
  set_fun_help("Enter", "Wybierz", 1);
  set_fun_help("Esc", "Koniec", 2);
}

// Runs the menu; the third item asks its question and closes the menu with
// -1 when the answer is yes.
inline int Menu() {
  int m = DefineWyboruWindow(3, 10, "KARTOTEKA");
  n4item(-1, -1, " Dopisz ");
  n4item(-1, -1, " Modyfikuj ");
  n4item(-1, -1, " Usuń "_cp);
  n4action(AskDelete);
  n4calc(m, 3, 10);
  return n4activate(m, 0, nullptr, nullptr, 1);
}

inline uitest::Expected DesktopScreen(int rows, int cols) {
  uitest::Expected e(rows, cols);
  e.At(0, 0, "Pulpit: zażółć gęślą jaźń");
  e.At(rows - 1, 0, "[Enter]-Wybierz [Esc]-Koniec");
  return e;
}

inline uitest::Expected MenuScreen(int rows, int cols) {
  uitest::Expected e = DesktopScreen(rows, cols);
  e.Frame(3, 10, 5, 15).Blank(3, 10, 15).At(3, 13, "KARTOTEKA");
  e.At(4, 12, " Dopisz ").At(5, 12, " Modyfikuj ").At(6, 12, " Usuń ");
  return e;
}

// The question over the menu; the help line is empty while it waits.
inline uitest::Expected QuestionScreen(int rows, int cols) {
  uitest::Expected e = MenuScreen(rows, cols);
  e.Blank(rows - 1, 0, cols);
  int bottom = rows - 17 - (rows - 30) / 2, top = bottom - 5, left = (cols - 27) / 2;
  for (int r = top; r <= bottom; ++r) e.Blank(r, left, 27);
  e.Frame(top, left, 6, 27).Blank(top, left, 27).At(top, left + 10, "PYTANIE");
  e.At(top + 2, left + 3, "Czy usunąć pozycję ?");
  e.At(top + 3, left + 1, " [T]: Tak     [ESC]: Nie ");
  return e;
}

}  // namespace demo
