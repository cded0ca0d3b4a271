// The monthly chart of a list's positions (see monthly_chart.h).
#include "common/monthly_chart.h"

#include "env/cp_literal.h"
#include "env/memory.h"
#include "env/print/charts.h"
#include "env/screen/validators.h"

int AskMonthlyChartKind() {
  static const char* const kKinds[] = {"                ", "1. ILOŚCIOWY"_cp, "2. WARTOŚCIOWY"_cp, nullptr};
  const int kind = get_menu_function(" WYBIERZ ", kKinds, 1, 5, 30);
  // Any menu result other than 1 or 2 becomes 0, so callers have one value for no choice.
  return kind == 1 || kind == 2 ? kind : 0;
}

bool AccountNumberGiven(const char* text) {
  // A dash at index 3 counts as blank: "   -  " and empty text give false, "   -1" or a dash
  // elsewhere gives true.
  for (int i = 0; text[i]; ++i)
    if (text[i] != ' ' && !(i == 3 && text[i] == '-')) return true;
  return false;
}

void DrawMonthlyChart(const MonthlyChartLine (&lines)[4], int kind, int year, const char* valueUnit) {
  Chart* chart = init_wykres();
  if (!chart) return;
  for (int i = 0; i < 4; ++i) {
    ChartSeries& s = chart->series[i];
    s.shown = lines[i].shown ? 1 : 0;
    s.name = lines[i].name.c_str();
    // Any kind but 1 plots the values, 0 included, so a 0 from AskMonthlyChartKind has to be
    // handled before this call.
    for (int m = 0; m < 12; ++m) s.values[m] = kind == 1 ? lines[i].quantities[m] : lines[i].values[m];
  }
  rysuj_wykres(chart, year, 12, kind == 1 ? "" : valueUnit);
  free_mem(&chart);
}
