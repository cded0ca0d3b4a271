// A new JPK_V7 declaration row and what it takes over from the previous return.
#include "modules/tax/jpkv7/jpkv7_new.h"

#include <cstdio>
#include <cstring>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat/sales_structure.h"
#include "modules/tax/vat/vat7_list.h"

namespace {

using namespace vat7f;

constexpr int kFirstJpkYear = 2020, kFirstJpkMonth = 10;
// The VAT-7 rows of 2020 the first JPK return follows: September, the third quarter.
constexpr int kLastVat7Month = 9, kLastVat7Quarter = 3;

JpkCarryOver g_carry;

void Copy(char* to, size_t size, const char* text) { std::snprintf(to, size, "%s", text ? text : ""); }

// The last row, in record order, of another returns table that is not
// deleted, carried over; the table is closed again.
void CarryFromOtherTable(int year, int kind, int32_t record) {
  VatReturnRecord other{};
  if (OpenVatReturnsTable(&other, 0, year, kind, kOpenNoCreate) != 0 || !other.table) return;
  DbfTable* t = other.table;
  if (record > 0) {
    if (record <= d4reccount(t) && d4go(t, record) == 0) CarryOverFromDeclaration(&other, &g_carry);
  } else {
    for (int32_t r = d4reccount(t); r >= 1; --r)
      if (d4go(t, r) == 0 && !d4deleted(t)) {
        CarryOverFromDeclaration(&other, &g_carry);
        break;
      }
  }
  d4close(t);
}

// The month a row of the open table may be carried from.
bool EarlierReturn(int rowMonth, int month, bool quarterEnd) {
  if (rowMonth <= 0) return false;
  if (quarterEnd) return rowMonth == month - 3 || rowMonth == month - 6 || rowMonth == month - 9;
  return rowMonth < month;
}

// The sales share of the previous year's row of the sales-structure table, or 0.
int PreviousYearShare(int year) {
  const bool opened = !VatDeductionRatioBinding.table;
  if (opened && OpenVatDeductionRatioTable(0) != 0) return 0;
  DbfTable* t = VatDeductionRatioBinding.table;
  DbfTag* saved = d4tag_selected(t);
  d4tag_select(t, VatDeductionRatioBinding.tags[0]);
  int share = 0;
  if (d4seek_double(t, year - 1) == 0)
    if (DbfField* f = BoundField(&VatDeductionRatioBinding, "USO")) share = f4int(f);
  d4tag_select(t, saved);
  if (opened) CloseVatDeductionRatioTable();
  return share;
}

}  // namespace

void CarryOverFromDeclaration(const VatReturnRecord* record, JpkCarryOver* carry) {
  const int share = static_cast<int>(Vat7Amount(record, L(1)));
  if (share > 0) carry->share = share;
  carry->excess = Vat7Amount(record, O(47));
  Copy(carry->text1, sizeof carry->text1, Vat7Text(record, F(6)));
  Copy(carry->text2, sizeof carry->text2, Vat7Text(record, F(7)));
  Copy(carry->text3, sizeof carry->text3, Vat7Text(record, E(2)));
}

const JpkCarryOver& LastJpkCarryOver() { return g_carry; }

int NewJpkV7Declaration(Vat7ListState* s) {
  g_carry = JpkCarryOver{};
  Vat7ReturnRecord* r = &Vat7Returns();
  DbfTable* t = r->table;
  if (!s || !t) return 0;
  const int year = EnvCurrent()->workingYear;
  const int month = s->chosenMonth;
  const bool quarterly = s->quarterly != 0;
  // The buffer may already hold the caller's start of the new row over the
  // current record: it is refilled below, and moving to read the earlier
  // returns must not write it into that record.
  d4changed(t, 0);
  // The other tables are opened beside the list's own, which stays open
  // (the list keeps its handle).
  if (year == kFirstJpkYear && (month == kFirstJpkMonth || (quarterly && month == 12))) {
    CarryFromOtherTable(year, quarterly ? 2 : 1, quarterly ? kLastVat7Quarter : kLastVat7Month);
  } else if (month == 1 || (quarterly && month == 3)) {
    CarryFromOtherTable(year - 1, quarterly ? 14 : 13, 0);
  } else {
    const bool quarterEnd = quarterly && (month == 6 || month == 9 || month == 12);
    for (int32_t rec = d4reccount(t); rec >= 1; --rec) {
      if (d4go(t, rec) != 0) break;
      if (EarlierReturn(f4int(Vat7Field(r, MIE)), month, quarterEnd)) {
        CarryOverFromDeclaration(r, &g_carry);
        break;
      }
    }
  }
  if (month == 1) g_carry.share = PreviousYearShare(year);

  const int32_t count = d4reccount(t);
  d4blank(t);
  f4assign_int(Vat7Field(r, ROK), year);
  f4assign_int(Vat7Field(r, MIE), month);
  f4assign_int(Vat7Field(r, K(3)), s->chosenCorrection);
  f4assign_long(Vat7Field(r, REC), count + 1);
  f4assign(Vat7Field(r, DAT), get_cur_das(0));
  SetVat7Amount(r, L(1), g_carry.share);
  SetVat7Amount(r, O(25), g_carry.excess);
  SetVat7Text(r, F(6), g_carry.text1);
  SetVat7Text(r, F(7), g_carry.text2);
  SetVat7Text(r, E(2), g_carry.text3);
  return 0;
}
