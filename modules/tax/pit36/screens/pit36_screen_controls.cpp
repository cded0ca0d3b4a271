// The income-source rows of the PIT-36 entry screens up to 2020.
#include "modules/tax/pit36/screens/pit36_screen_controls.h"

namespace pit36screen {

namespace {

// The rows of the screen being defined; their controls name them.
Pit36IncomeRowFields g_rows[24];
int g_rowCount = 0;

}  // namespace

// Only the count goes back to 0; the array keeps its old contents until Source overwrites each
// row.
void ResetSourceRows() { g_rowCount = 0; }

// The index wraps after 24, so a screen must stay within 24 rows between resets: a 25th would
// replace the fields the first row's controls still point at.
Pit36IncomeRowFields* NewIncomeRow() { return &g_rows[g_rowCount++ % 24]; }

DbfField* FieldOf(char table, int number) {
  DbfField** s = number > 0 ? Slot(table, Pool("O", number)) : nullptr;
  return s ? *s : nullptr;
}

void Source(const SourceRow& r) {
  Pit36IncomeRowFields& f = *NewIncomeRow();
  // Assigning the whole struct leaves nothing from an earlier screen; numbers of 0 become null
  // fields.
  f = Pit36IncomeRowFields{FieldOf(r.table, r.revenue),
                           FieldOf(r.table, r.costs),
                           FieldOf(r.table, r.income),
                           FieldOf(r.table, r.loss),
                           {FieldOf(r.secondTable, r.secondRevenue),
                            FieldOf(r.secondTable, r.secondRevenue > 0 ? r.secondRevenue + 1 : 0),
                            FieldOf('A', r.attached)}};
  // The kind picks only the routine; which cells appear depends on the numbers.
  const WigetRoutine balance =
      r.kind == 'F' ? BalanceIncomeRowFull : r.kind == 'A' ? BalanceIncomeRowPartial : BalanceIncomeRow;
  // Both lines' entered cells carry this address, so the row must outlive the call.
  const intptr_t group = reinterpret_cast<intptr_t>(&f);
  const auto entered = [&](int line, int col, char table, int number, WigetRoutine second = nullptr) {
    return Define(line, col, Slot(table, Pool("O", number)), group, kEntered, balance, second);
  };
  if (r.revenue) entered(r.line, 6, r.table, r.revenue);
  if (r.costs) entered(r.line, 21, r.table, r.costs);
  if (r.income) Shown(r.line, 36, r.table, Pool("O", r.income));
  if (r.loss) Shown(r.line, 51, r.table, Pool("O", r.loss));
  // The advance is not part of the row's fields and takes the default recomputation instead of the
  // balance routine.
  if (r.advance) Entered(r.line, 66, r.table, Pool("O", r.advance));
  if (r.secondRevenue) {
    // The 50 % costs are warned about above the screen's limit.
    const bool half = r.secondTable == 'N';
    const int line = r.secondLine ? r.secondLine : r.line + 1;
    entered(line, 6, r.secondTable, r.secondRevenue);
    entered(line, 21, r.secondTable, r.secondRevenue + 1, half ? WarnAboveScreenLimit : nullptr);
  }
  if (r.attached) {
    const int line = r.line + (r.secondRevenue ? 2 : 1);
    Shown(line, 6, 'A', Pool("O", r.attached));
    Shown(line, 66, 'A', Pool("O", r.attached + 1));
  }
}

}  // namespace pit36screen
