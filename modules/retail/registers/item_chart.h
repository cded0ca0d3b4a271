// " Wykres " of the receipt item register: up to four lines, each the
// kept items of a goods code and/or a ledger account, summed per month of
// the working year as quantities or net values and drawn as the monthly
// chart.
#pragma once

#include <functional>

#include "common/lists/monthly_chart.h"

// The criteria of one line: a goods code (KOT) and an account number (NUM
// of the chart of accounts, "999-9999") with the account's name.
struct ItemChartLine {
  bool goodsOn = false;
  char code[19] = {};
  bool accountOn = false;
  char account[9] = {};
  char accountName[35] = {};
};

// The items the register keeps: `each` for every one, with the item
// current and its account read into the chart of accounts.  0, or -1 when
// the walk failed.
using ItemChartWalk = std::function<int(const std::function<void()>& each)>;

// The definitions window "Określ filtry dla poszczególnych linii wykresu"
// (F2 "Zapisz"): 0 when accepted with a criterion on some line, -1 after
// Esc or with none.
int ItemChartLinesWindow(ItemChartLine (&lines)[4]);

// The walk's items of the working year summed into the lines whose every
// criterion matches (goods code with KOT, account number with the
// account's NUM, over the field's width): ILO into the month's quantity,
// WNE into its value.  Each chart line is named "  <code> <account name>"
// and shown when it has a criterion.  0, or -1 when the walk failed.
int SumItemChartLines(const ItemChartLine (&lines)[4], const ItemChartWalk& walk, MonthlyChartLine (&chart)[4]);

// The whole " Wykres " over the items table (locked while it is summed).
void ItemChart(const ItemChartWalk& walk);
