// The monthly chart of a list's positions (see monthly_chart.h).
#include "common/lists/monthly_chart.h"

#include "env/print/charts.h"
#include "env/program/memory.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "platform/keys.h"

int AskMonthlyChartKind() {
  static const char* const kKinds[] = {"                ", "1. ILOŚCIOWY"_cp, "2. WARTOŚCIOWY"_cp, nullptr};
  const int kind = get_menu_function(" WYBIERZ ", kKinds, 1, 5, 30);
  return kind == 1 || kind == 2 ? kind : 0;
}

bool AccountNumberGiven(const char* text) {
  for (int i = 0; text[i]; ++i)
    if (text[i] != ' ' && !(i == 3 && text[i] == '-')) return true;
  return false;
}

int ReadChartLinesWindow(void (*paint)(), const ChartLineColumn* columns, int count) {
  const int previous = w4select(-1);
  const int window = OpenFiltryWindow(8);
  if (window < 0) return 0;
  if (paint) paint();
  for (int line = 0; line < 4; ++line)
    for (int c = 0; c < count; ++c) {
      const ChartLineColumn& column = columns[c];
      g4(4 + 2 * line, column.col, column.buffers[line]);
      g4width(column.width, column.width);
      if (column.upper) g4upper();
      if (column.picture) g4picture(column.picture);
      g4call(column.key, column.keyValue);
      g4valid(column.valid);
    }
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  const int key = g4read();
  remove_help_line();
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  return key == kKeyEsc ? 0 : 1;
}

void DrawMonthlyChart(const MonthlyChartLine (&lines)[4], int kind, int year, const char* valueUnit) {
  Chart* chart = init_wykres();
  if (!chart) return;
  for (int i = 0; i < 4; ++i) {
    ChartSeries& s = chart->series[i];
    s.shown = lines[i].shown ? 1 : 0;
    s.name = lines[i].name.c_str();
    for (int m = 0; m < 12; ++m) s.values[m] = kind == 1 ? lines[i].quantities[m] : lines[i].values[m];
  }
  rysuj_wykres(chart, year, 12, kind == 1 ? "" : valueUnit);
  free_mem(&chart);
}
