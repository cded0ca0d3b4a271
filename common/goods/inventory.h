// The printouts of the goods register over the list as the register's
// filters show it: the inventory sheet "SPIS Z NATURY" priced by purchase
// or sale prices, the group list with group and grand totals, the window
// "Wartość spisu" with the list's value; and the goods exchange table
// Q5SPISEX.DBF that carries the register between installations.
#pragma once
#include <cstdint>

#include "env/dbf/dbf_scan.h"

struct TableBinding;

namespace goods {

// The inventory sheet's settings, kept by the register window and reset
// each time the sheet's window opens.
struct InventorySettings {
  char members[4][41];       // the stock-taking commission
  char startDate[9], endDate[9];
  char printZero[2];         // "T" print items without stock, "N" leave them out
  int32_t basis;             // 1 purchase prices, 2-4 sale prices A-C
  int32_t lineNumber;        // of the last item printed
  int32_t page;
  int32_t linesLeft;
  double sumNet, sumVat, sumGross;
};

// " Grupy " (1) and " Spis " (2) of " Drukuj "; the list is redrawn.
int GoodsPrintItem(int kind);
// The sheet priced by `basis` over the listed goods (the window's part
// done): locks the goods table, prints every copy, unlocks.  0, or -1 when
// nothing was printed.
int PrintInventorySheet(InventorySettings* settings, int basis, ScanFilterRoutine filter, intptr_t value);
// The group list built into the goods work table (reserved and created by
// the caller): each item with its running number, group lines "Suma grupy"
// coded with '*' in the fourth to sixth places and the line "RAZEM".
// 0 or -1.
int BuildGoodsGroupList(ScanFilterRoutine filter, intptr_t value);
// The same for any card file: `source` walked in the order of its first tag
// into `work` (same layout), `number` the field of the running number (-1:
// none), the fields summed (at most two).
struct GroupListOf {
  TableBinding* source;
  TableBinding* work;
  int code, name, number;
  const int* sums;
  int sumCount;
};
int BuildGroupList(const GroupListOf& of, ScanFilterRoutine filter, intptr_t value);
// The list's values: purchase net and gross, A, B and C net and gross.
void SumInventoryValue(ScanFilterRoutine filter, intptr_t value, double sums[8]);
// " Suma ": the window "Wartość spisu", printed with F2.
int InventoryValueItem(int parameter);

// Q5SPISEX.DBF with its index in the folder (ending in a separator): mode
// 0 opens the existing table, any other creates both.  0 or -1.  The
// caller closes it.
int OpenInventoryExchangeTable(int mode, const char* folder);
// The binding of the open exchange table (its fields and its tag KOD).
TableBinding& InventoryExchangeBinding();
// Binds the exchange fields and the tag of the open exchange table; the
// engine's error state.
int ActivateInventoryExchangeFields();

}  // namespace goods
