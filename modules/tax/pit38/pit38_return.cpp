/*
 * Prepares, computes and removes PIT-38 returns, each held as a row of the annual returns table
 * with a second row in the amounts table linked by REC and REK. NewPit38Return appends both rows
 * and computes them, TakeOverPit38Attachments stores the PIT/ZG sums and computes again, and
 * DeleteNewPit38Return undoes an append. The functions depend on which records are current, so the
 * return must be current and its amounts row positioned before amounts are changed. ComputePit38
 * changes buffers only; its callers do the writing.
 */
#include "modules/tax/pit38/pit38_return.h"

#include <algorithm>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/declaration_attachments.h"
#include "modules/tax/attachments/filing_status.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/pit38/pit38_variants.h"
#include "modules/tax/returns/partner_helpers.h"

const FilingStatusParams kPit38FilingStatus{kPit38Form, kPit38RegisterKind, "A01", "A02", "A03", "H01",
                                            "PIT-38",   "F01",              "E01", false};

namespace {

DbfField* R(const char* n) { return AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, n) : nullptr; }
DbfField* W(const char* n) { return PartnersBinding.table ? BoundField(&PartnersBinding, n) : nullptr; }
DbfField* X(const char* n) {
  return ReturnAttachmentsBinding.table ? BoundField(&ReturnAttachmentsBinding, n) : nullptr;
}
double V(DbfField* f) { return f ? f4double(f) : 0; }
long L(DbfField* f) { return f ? f4long(f) : 0; }
char C(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
// Stored with the field's decimals.
void Set(DbfField* f, double v) {
  // Rounding happens on every store, so a value read back with Get may differ from the one
  // computed: 12.346 in a field of two decimals comes back as 12.35.
  if (f) f4assign_double(f, ROUND(v, f4decimals(f)));
}
double Get(const char* n) { return V(R(n)); }
void Put(const char* n, double v) { Set(R(n), v); }
void Text(DbfField* f, const std::string& s) {
  if (f) ToFieldCopyMaxString(f, s.c_str());
}
// Keeps the full field width with its padding, as the data is taken by length.
std::string Raw(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string Upper(DbfField* f) { return QuickStr(Raw(f).c_str(), -1, kQsUpper); }
void Mark(const char* n, char c) {
  if (DbfField* f = R(n)) f4assign_char(f, c);
}
double NotBelowZero(double v) { return std::max(0.0, v); }
int Year() { return EnvCurrent() ? EnvCurrent()->workingYear : 0; }

}  // namespace

bool PositionPit38Amounts() { return PositionReturnAmounts(); }

// The steps read back fields stored by earlier ones, so their order matters: O07 is needed for
// N01, N01 for O10, O10 for N02, and N02 for the final balance.
void ComputePit38() {
  if (!R("TYP")) return;
  // C: the totals of the sales of securities and derivatives.
  Put("O05", Get("O01") + Get("O03") + Get("O27"));
  Put("O06", Get("O02") + Get("O04"));
  // At most one of O07 and O08 is above zero. With O05 = 10500 and O06 = 4000, O07 is 6500 and O08
  // is 0.
  Put("O07", NotBelowZero(Get("O05") - Get("O06")));
  Put("O08", NotBelowZero(Get("O06") - Get("O05")));
  // D: the losses of earlier years at most the income; the tax.
  Put("O09", std::min(Get("O07"), Get("O09")));
  // The base is rounded to whole units before the rate is applied: 6500.40 less a loss of 1000
  // gives 5500, and 19 percent of it 1045. The cap on O09 just above keeps the base from falling
  // below zero.
  Put("N01", ROUND(Get("O07") - Get("O09"), 0));
  Put("O10", Get("M01") * Get("N01") * 0.01);
  // Deductions above the tax bring it to zero and not below; the excess does not reach the
  // balance.
  Put("N02", NotBelowZero(Get("O10") - (Get("O11") + Get("O28"))));
  // E and F: the disposal of virtual currencies.
  const double revenue = Get("O12") + Get("O29"), costs = Get("O13") + Get("O14");
  Put("O15", NotBelowZero(revenue - costs));
  Put("O16", NotBelowZero(costs - revenue));
  Put("N03", ROUND(Get("O15"), 0));
  Put("O17", Get("M02") * Get("N03") * 0.01);
  Put("N04", NotBelowZero(Get("O17") - (Get("O18") + Get("O30"))));
  // G: the tax abroad at most the flat-rate tax; what is due or overpaid.
  Put("O21", std::min(Get("O21"), Get("O20")));
  // Uses O21 after it was capped at O20, so the difference cannot be negative.
  Put("O22", Get("O20") - Get("O21"));
  // One signed balance feeds both results: 945 due less 1000 in N05 gives -55, so O23 becomes 0
  // and O24 becomes 55.
  const double balance = Get("N02") + Get("N04") + Get("O19") + Get("O22") - Get("N05");
  Put("O23", NotBelowZero(balance));
  Put("O24", NotBelowZero(-balance));
}

int NewPit38Return() {
  DbfTable* t = AnnualReturnsBinding.table;
  DbfTable* amounts = ReturnAmountsBinding.table;
  DbfTable* people = PartnersBinding.table;
  if (!t || !amounts || !people || d4recno(people) < 1) return -1;
  // A correction carries the 1.5 % data and the information of the
  // partner's first return of the year.
  bool earlier = false;
  // Copied into locals because the current record changes and the new buffer is blanked before
  // they are stored.
  std::string krs, purpose, consent, info;
  double amount = 0;
  // Goes by record number and stops at the first match, so the lowest-numbered undeleted return of
  // this partner and year is the one copied.
  for (int32_t r = 1; r <= d4reccount(t) && !earlier; ++r) {
    if (d4go(t, r) != 0 || d4deleted(t)) continue;
    if (C(R("TYP")) != kPit38Form || L(R("RWS")) != d4recno(people) || L(R("L01")) != Year()) continue;
    earlier = true;
    krs = Raw(R("F06"));
    amount = Get("O26");
    purpose = Raw(R("I01"));
    consent = Raw(R("A06"));
    info = Raw(R("I02"));
  }
  // The highest REC of the table (deleted rows too) plus one, under the
  // table's lock the caller holds.
  const long number = NextAnnualReturnLink();
  // Both stay empty when the partner has no office number or the office is not found; the return
  // is still made.
  std::string officeName, officeCode;
  if (const long office = L(W("URZ")); office != 0)
    if (DbfTable* offices = TaxOfficesBinding.table) {
      KeptPosition kept(offices);
      d4tag_select(offices, TaxOfficesBinding.tags[0]);
      if (d4seek_double(offices, static_cast<double>(office)) == 0) {
        officeName = Raw(BoundField(&TaxOfficesBinding, "NAZ"));
        officeCode = Raw(BoundField(&TaxOfficesBinding, "XML"));
      }
    }
  // Starts the record in the buffer; it joins the table only with d4append below, so leaving
  // before that adds no row.
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  if (d4append_start(amounts, 0) != 0) return -1;
  d4blank(amounts);
  Text(R("F06"), krs);
  Put("O26", amount);
  Text(R("I01"), purpose);
  Text(R("A06"), consent);
  Text(R("I02"), info);
  Mark("TYP", kPit38Form);
  Text(R("DAT"), get_cur_das(0));
  Put("RWS", d4recno(people));
  Put("REC", number);
  // The same number as REC on the return; this link is how the amounts row belongs to its return.
  Set(BoundField(&ReturnAmountsBinding, "REK"), number);
  Text(R("D01"), PartnerNipOrPesel());
  Put("L01", Year());
  Text(R("H02"), officeName);
  Text(R("B01"), officeCode);
  Mark("A04", earlier ? '2' : '1');
  Mark("A05", '1');
  for (const char* f : {"A01", "A02", "A03"}) Mark(f, 'N');
  auto upper = [](const char* to, const char* from) { Text(R(to), Upper(W(from))); };
  upper("F01", "NAZ");
  upper("E01", "IM1");
  upper("G01", "KRA");
  upper("E02", "WOJ");
  upper("F02", "POW");
  upper("F03", "GMI");
  upper("F04", "ULI");
  upper("F05", "MIA");
  if (DbfField* born = R("DA1"); born && W("DAU")) ToFieldCopyField(born, W("DAU"));
  Text(R("C01"), Raw(W("NRD")));
  Text(R("C02"), Raw(W("NRM")));
  Text(R("B02"), Raw(W("KOD")));
  Put("M01", 19);
  Put("M02", 19);
  Text(R("B03"), "PLN");
  if (d4append(t) != 0) return -1;
  if (d4append(amounts) != 0) {
    // The return is already in the table at this point, so it is marked deleted again and no
    // return stays without an amounts row.
    d4delete(t);
    d4write(t, d4recno(t));
    return -1;
  }
  // Runs after the rates and carried-over values are in place; the write that follows stores the
  // results.
  ComputePit38();
  d4write(t, d4recno(t));
  d4flush(t);
  d4flush(amounts);
  return 0;
}

bool DeleteNewPit38Return() {
  DbfTable* t = AnnualReturnsBinding.table;
  if (!t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) return false;
  // The dependent rows go first, while the return is still current and its REC can be read. If the
  // attachments cannot be removed, nothing else is touched.
  if (!DeleteDeclarationAttachments()) return false;
  DeleteAnnualReturnRows(L(R("REC")));
  d4delete(t);
  d4write(t, d4recno(t));
  d4flush(t);
  return true;
}

int TakeOverPit38Attachments() {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  DbfTable* returns = AnnualReturnsBinding.table;
  if (!rows || !returns) return -1;
  if (set_lock(rows, -1) != 0) return -1;
  // Remembered so that the return can be made current again after the walk through the
  // attachments.
  const int32_t record = d4recno(returns);
  double revenue = 0, taxAbroad = 0, currencies = 0, currenciesTax = 0;
  int count = 0;
  if (FindAttachmentOfKind(kPit38PitZG))
    for (; MatchAttachmentRow(kPit38PitZG); d4skip(rows, 1)) {
      ++count;
      // Each row is rounded before it is added: two rows of 10.004 give 20.00, while rounding
      // their sum would give 20.01. The field numbers shift on the way, O25 to O28 of the rows
      // becoming O27 to O30 of the return.
      revenue += ROUND(V(X("O25")), 2);
      taxAbroad += ROUND(V(X("O26")), 2);
      currencies += ROUND(V(X("O27")), 2);
      currenciesTax += ROUND(V(X("O28")), 2);
    }
  d4unlock(rows);
  if (record >= 1) d4go(returns, record);
  PositionPit38Amounts();
  // With no PIT/ZG rows the sums and the count are zero and are stored as such, which clears
  // figures left from attachments since removed.
  Put("O27", revenue);
  Put("O28", taxAbroad);
  Put("O29", currencies);
  Put("O30", currenciesTax);
  Put("K01", count);
  ComputePit38();
  d4write(returns, d4recno(returns));
  if (ReturnAmountsBinding.table && d4recno(ReturnAmountsBinding.table) >= 1)
    d4write(ReturnAmountsBinding.table, d4recno(ReturnAmountsBinding.table));
  d4flush(returns);
  if (ReturnAmountsBinding.table) d4flush(ReturnAmountsBinding.table);
  return 0;
}

int ClearPit38FilingStatus() { return ResetReturnFilingStatus(kPit38FilingStatus); }
