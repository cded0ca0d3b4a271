// The carry-over of a VAT return's amounts into the next period.
#include "modules/tax/vat/vat7_carry_over.h"

#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/msgbox.h"
#include "modules/tax/returns/vat/vat7_scan.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/vat/sales_structure.h"

namespace {

using namespace vat7f;

// Hands a saved return's surplus O47, its L01 and the text fields F06, F07 and E02 to the
// following period. CarryOverToNextPeriod copies them while the saved record is still in the
// buffer; CarryInto then moves to the target record, checks and locks it, and lets WriteCarried
// fill it. Within a year the target is the next record of the same table; after period 12, or
// quarter 4, it is record 1 of next year's table, opened once the current one is closed.
enum : unsigned {
  kMsgNextPeriodSent = 540,   // the next period was sent: nothing carried
};

struct Kept {
  double o47;
  int l01;
  std::string f06, f07, e02;
};

void WriteCarried(Vat7ReturnRecord* r, const Kept& k, bool withShare) {
  SetVat7Amount(r, O(25), k.o47);
  // L01 stays behind at a year change: ComputeVat7Return takes the first period's share from the
  // previous year's ratio row.
  if (withShare) SetVat7Amount(r, L(1), k.l01);
  SetVat7Text(r, F(6), k.f06.c_str());
  SetVat7Text(r, F(7), k.f07.c_str());
  SetVat7Text(r, E(2), k.e02.c_str());
  set_pass_inf(1, Vat7Field(r, INF));
}

// Carries into record n of the open table unless that period was sent; the
// record is written and flushed.
void CarryInto(Vat7ReturnRecord* r, int32_t n, const Kept& k, bool withShare, int kind, int year, int period) {
  DbfTable* t = r->table;
  if (n < 1 || n > d4reccount(t) || d4go(t, n) != 0) return;
  // Tested before the lock is taken, so this return has nothing to release.
  if (Vat7PeriodSent(r, kind, year, period)) {
    Informacja(MSGID(kMsgNextPeriodSent));
    return;
  }
  if (go_and_lock(t, n) != 0) return;
  WriteCarried(r, k, withShare);
  d4write(t, n);
  d4flush(t);
  d4unlock(t);
}

}  // namespace

void CarryOverToNextPeriod(Vat7ListState* state) {
  if (!state || !state->record || !state->record->table) return;
  Vat7ReturnRecord* r = state->record;
  const Kept kept{Vat7Amount(r, O(47)), static_cast<int>(Vat7Amount(r, L(1))), Vat7Text(r, F(6)), Vat7Text(r, F(7)),
                  Vat7Text(r, E(2))};
  const int32_t n = d4recno(r->table);
  const int kind = state->kind > 0 ? state->kind : state->quarterly ? 2 : 1;
  const int last = state->quarterly ? 4 : 12;
  const int year = EnvCurrent()->workingYear;
  if (state->period < last) {
    CarryInto(r, n + 1, kept, true, kind, year, state->period + 1);
    // CarryInto may have moved to record n + 1; the caller expects the saved one.
    d4go(r->table, n);
    return;
  }
  d4close(r->table);
  r->table = nullptr;
  VatReturnRecord next{};
  if (OpenVatReturnsTable(&next, 1, year + 1, kind, 0) == 0) {
    CarryInto(&next, 1, kept, false, kind, year + 1, 1);
    d4close(next.table);
  }
  StoreSalesStructureOfYear(r, year, kind, state->period);
}
