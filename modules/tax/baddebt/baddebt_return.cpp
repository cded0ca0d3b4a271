// The bad-debt relief corrections of a period in the boxes of a return.
#include "modules/tax/baddebt/baddebt_return.h"

#include <cmath>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/baddebt/baddebt_table.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/vat/vat7_list.h"

namespace {

using namespace vat7f;

// Scans the bad-debt table for the rows of one settlement period and puts their sums into the
// boxes and marks of a VAT return record. The boxes are cleared first, then the rows are read
// document by document under the table's lock, and each row scales the document's amounts per rate
// by the share being corrected. The sums are rounded once, after the scan, and the form variant
// decides which boxes take some of them. The entry point for the running list only supplies its
// record and its quarterly flag.
enum : unsigned {
  kMsgNoCorrections = 18,  // "Brak korekt."
  kMsgAdded = 126,         // "Dodano korekty."
};

// Whole złoty as the boxes take them: rounded, then the integer part.
double Whole(double v) { return std::trunc(ROUND(v, 0)); }

// A normal row suits both purposes, a withdrawn one only '1' and a replacing one only '2'; a row
// with another status is left out.
bool StatusSuits(int status, char purpose) {
  return status == 0 || (status == 1 && purpose == '1') || (status == 2 && purpose == '2');
}

}  // namespace

int ApplyBadDebtCorrectionsTo(Vat7ReturnRecord* record, int quarterly, int year, int period) {
  DbfTable* t = BadDebtTable();
  if (!t || !record || d4reccount(t) == 0) {
    EnvInformation(MSGID(kMsgNoCorrections));
    return -1;
  }
  const int variant = SelectVatFormVariant(year, quarterly, period);
  char purpose = Vat7Mark(record, A(1));
  // A blank or unknown mark counts as '1', so StatusSuits meets only two purposes.
  if (purpose != '2') purpose = '1';
  // Cleared before the scan so that sums of an earlier run do not remain when fewer rows, or none,
  // count now.
  for (int n = 56; n <= 65; ++n) SetVat7Amount(record, O(n), 0);
  SetVat7Amount(record, O(69), 0);
  SetVat7Amount(record, O(71), 0);

  // The rows are read and marked under the table's lock.
  if (set_lock(t, -1) != 0) return -1;
  DbfTag* saved = d4tag_selected(t);
  // This order keeps the rows of a document together with earlier periods first, which the
  // `reported` flag below relies on. The caller's tag is put back on the way out.
  d4tag_select(t, BadDebtTag(kBadDebtByNumber));
  double base[3] = {}, tax[3] = {};           // basic, reduced, super-reduced
  double reductionBase = 0, reductionTax = 0;  // sales reductions
  double investments = 0, others = 0, increase = 0, reduction = 0;  // purchases
  bool any = false;
  int groupSide = -1, groupYear = -1;
  long groupRecord = -1;
  bool reported = false;
  DbfField* ere = BadDebtField("ERE");
  DbfField* aktField = BadDebtField("AKT");
  int rc = d4top(t);
  if (rc < 0) {
    d4tag_select(t, saved);
    d4unlock(t);
    return -1;
  }
  IndexCheckOnce once;
  while (rc == 0 && !d4eof(t)) {
    const int side = BadDebtInt("ETY"), registerYear = BadDebtInt("ERO");
    const long docRecord = ere ? f4long(ere) : 0;
    // A change of side, register year or record number starts another document, and nothing
    // reported for the previous one carries over.
    if (side != groupSide || registerYear != groupYear || docRecord != groupRecord) {
      groupSide = side;
      groupYear = registerYear;
      groupRecord = docRecord;
      reported = false;
    }
    const double kne = BadDebtAmount("KNE"), kpo = BadDebtAmount("KPO");
    // Set before the period test, so a reduction declared in another period still counts as
    // reported. With a row of KPO -23 and RZL filled, a later payment row of KPO 10 may count;
    // without it the payment row is skipped.
    if (kpo < 0 && BadDebtInt("RZL") > 0) reported = true;
    const bool counted = BadDebtInt("RDE") == year && BadDebtInt("MDE") == period &&
                         StatusSuits(BadDebtInt("CDE"), purpose) && (kpo < 0 || reported);
    if (counted) {
      any = true;
      const double net = BadDebtAmount("NET"), vat = BadDebtAmount("VAT");
      // The signed shares of the document's net and VAT that this row corrects; a zero total gives
      // 0 instead of a division by zero. With NET 1000, KNE -500, VAT 230 and KPO -115 both are
      // -0.5, so a VAP of 230 adds -115.
      const double d = net != 0 ? kne / net : 0, c = vat != 0 ? kpo / vat : 0;
      const double nep = BadDebtAmount("NEP"), neo = BadDebtAmount("NEO"), nes = BadDebtAmount("NES");
      const double vap = BadDebtAmount("VAP"), vao = BadDebtAmount("VAO"), vas = BadDebtAmount("VAS");
      const double vax = BadDebtAmount("VAX");
      if (side == kBadDebtSales) {
        base[0] += nep * d;
        base[1] += neo * d;
        base[2] += nes * d;
        tax[0] += vap * c;
        tax[1] += vao * c;
        tax[2] += vas * c;
        if (kpo < 0) {
          SetVat7Mark(record, A(14), 'T');
          reductionBase += (nep + neo + nes) * c;
          reductionTax += (vap + vao + vas) * c;
        }
      } else if (side == kBadDebtPurchases) {
        investments += (vap + vas) * c;
        others += (vao + vax) * c;
        const double all = (vap + vao + vas + vax) * c;
        if (kpo > 0) {
          increase += all;
          SetVat7Mark(record, A(13), 'T');
        } else {
          reduction += all;
        }
      }
      // AKT is not part of the key of the selected order, so writing it here does not move the row
      // within the scan.
      if (aktField) {
        f4assign_int(aktField, 1);
        d4write(t, d4recno(t));
      }
    }
    rc = d4skip(t, 1);
  }
  // The marks are flushed while the lock is still held.
  d4flush(t);
  d4tag_select(t, saved);
  d4unlock(t);
  if (!any) {
    EnvInformation(MSGID(kMsgNoCorrections));
    return 0;
  }
  // Only the totals are rounded: two rows of 0.40 give 0.80 and so 1, where rounding each row
  // would give 0.
  SetVat7Amount(record, O(56), Whole(base[0]));
  SetVat7Amount(record, O(57), Whole(base[1]));
  SetVat7Amount(record, O(58), Whole(base[2]));
  SetVat7Amount(record, O(59), Whole(tax[0]));
  SetVat7Amount(record, O(60), Whole(tax[1]));
  SetVat7Amount(record, O(61), Whole(tax[2]));
  SetVat7Amount(record, O(69), Whole(reduction));
  // Variants 4 and 5 take the purchase sums split over two boxes, and only when the rounded sum is
  // above zero; the others take the increase as one total.
  if (variant == 4 || variant == 5) {
    if (Whole(investments) > 0) FldAddDouble(Vat7Field(record, O(35)), Whole(investments));
    if (Whole(others) > 0) FldAddDouble(Vat7Field(record, O(36)), Whole(others));
  } else {
    SetVat7Amount(record, O(71), Whole(increase));
  }
  if (variant == 10 || variant == 11) {
    SetVat7Amount(record, O(48), Whole(reductionBase));
    SetVat7Amount(record, O(44), Whole(reductionTax));
  }
  EnvInformation(MSGID(kMsgAdded));
  return 1;
}

int ApplyBadDebtCorrections(int year, int period) {
  Vat7ListState* s = CurrentVat7ListState();
  if (!s) return -1;
  return ApplyBadDebtCorrectionsTo(s->record, s->quarterly, year, period);
}
