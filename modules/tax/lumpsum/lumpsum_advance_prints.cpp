/*
 * Builds the printouts of the lump-sum advance and runs the sequence that leads to them. A period
 * passes through the entry screen, which saves the current row, and its sheet is then read from
 * that row; the annual pages read the sums that ComputeLumpSumAdvanceYear leaves in the context.
 * Both sources are first copied into one Sheet, so a single routine draws either. The print engine
 * calls back the two fill routines, which open and close the pages around the public page
 * functions. The period's row must be current on entry, and the context's sums are cleared before
 * a run.
 */
#include "modules/tax/lumpsum/lumpsum_advance_prints.h"

#include <cstdio>
#include <string>

#include "common/fields.h"
#include "common/formatters.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_file.h"
#include "env/print/page_print.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/advances/advance_order.h"
#include "modules/tax/lumpsum/lumpsum_advance_compute.h"
#include "modules/tax/lumpsum/lumpsum_advance_screen.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"
#include "platform/keys.h"

namespace {

enum : unsigned {
  kMsgYearTitle = 213,        // "Ryczałt dla %s za rok %4d"
  kMsgPeriodTitle = 214,      // "Ryczałt dla %s za %s %4d"
  kMsgIssueTransfer = 20058,  // "Czy wystawić przelew ?"
};

// The sheet height goes both into the page definition and into PrintStoredPages, so the two stay
// equal as long as both use this constant.
constexpr int kWidth = 129, kSheetRows = 60, kSummaryRows = 59;
constexpr int kPrintOptions = 2304;
// The sheet: no thousands groups, a zero blank; page 2 with the groups.
constexpr unsigned kCents = PtAmount(10, 2u | 0x10u | 0x20u);
constexpr unsigned kTotal = PtAmount(11, 2u | 0x10u | 0x20u);
constexpr unsigned kZloty = PtAmount(10, 0u | 0x10u | 0x20u);
constexpr unsigned kPercent = PtAmount(6, 2u | 0x10u | 0x20u);
constexpr unsigned kRateFormat = PtAmount(4, 1u | 0x20u);
constexpr unsigned kSummary = PtAmount(10, 2u | 0x10u | 0x40u);
// Group g starts at column 18 + 11 * g: 18 for the first, 29 for the second, 106 for the ninth.
// The total column, 117, is the step after that, so a change of one of these moves the others and
// the template.
constexpr int kFirstGroupCol = 18, kGroupStep = 11, kTotalCol = 117;

inline constexpr int (*QuarterlySummary)() = TaxResource<494>;
inline constexpr int (*MonthlySummary)() = TaxResource<495>;

int WorkingYear() { return EnvCurrent()->workingYear; }
// A null field name counts as 0, so a group that has no field for some value can leave the name
// out of its table entry.
double A(const char* name) { return name ? LumpSumAdvanceAmount(name) : 0; }

void Amount(PrintContext* ctx, int row, int col, double v, unsigned format = kCents) {
  PrintDouble(ctx, kPtCell, row, col, kPtValue, v, format);
}
void Text(PrintContext* ctx, int row, int col, const std::string& text) {
  PrintString(ctx, kPtCell, row, col, kPtValue, text.c_str(), 0u);
}
// Gives a partner field trimmed at both ends, or an empty string when the field is missing. The
// upper-casing is done in place on the copy, so the record keeps its own spelling.
std::string PartnerText(const char* name, bool upper = true) {
  DbfField* f = PartnerField(name);
  if (!f) return {};
  std::string s = FldQStr(f, kQsTrimLeft | kQsTrimRight);
  if (upper) c4upper(s.data());
  return s;
}

// What a sheet shows, for a period or for the year.
struct Sheet {
  std::string period;
  // By group, indexed as the variant's groups; revenue is read from its source and not added up
  // from the other two.
  double individual[kLumpSumAdvanceGroups], partnership[kLumpSumAdvanceGroups], revenue[kLumpSumAdvanceGroups];
  double individualTotal, partnershipTotal, revenueTotal;
  double share[kLumpSumAdvanceGroups], deducted[kLumpSumAdvanceGroups], base[kLumpSumAdvanceGroups],
      tax[kLumpSumAdvanceGroups];
  double deductedTotal, taxTotal;
  double ost, ozu, oin, okm, owm, iro, ora, duz, din, dum, dra, rna;
  // Filled for a period only. The flag below decides whether row 55 is printed at all, and the
  // year's sheet leaves this at 0.
  double ory;
  bool withOry;
};

// The sheet's columns of a variant's groups on the computation rows: the
// groups taxed in another take no column (their rate column is left out).
int ComputationCol(const LumpSumAdvanceVariant& v, int group) {
  // Counts the groups before this one that keep a column. If only group 3 is taxed in another,
  // group 5 passes groups 0, 1, 2 and 4, so the result is 18 + 11 * 4 = 62. The answer has a
  // meaning only for a group that keeps its own column; for another it is the place of the next
  // one that does.
  int col = 0;
  for (int g = 0; g < group; ++g)
    if (v.groups[g].taxedWith < 0) ++col;
  return kFirstGroupCol + kGroupStep * col;
}

void PartnerBlock(PrintContext* ctx) {
  Text(ctx, 4, 15, PartnerText("NIP"));
  Text(ctx, 5, 15, PartnerText("NAZ"));
  Text(ctx, 5, 51, PartnerText("IM1"));
  // The date is skipped when the field is empty, which leaves the template's space blank.
  if (DbfField* d = PartnerField("DAU"); d && !FieldIsEmpty(d)) Text(ctx, 5, 94, FullDateQStr(f4ptr(d)));
  Text(ctx, 6, 15, PartnerText("ULI"));
  Text(ctx, 6, 51, PartnerText("NRD"));
  Text(ctx, 6, 94, PartnerText("NRM"));
  Text(ctx, 7, 15, PartnerText("MIA"));
  Text(ctx, 7, 51, PartnerText("KOD", false));
  Text(ctx, 7, 94, PartnerText("PCZ"));
  Text(ctx, 8, 15, PartnerText("WOJ"));
  Text(ctx, 8, 51, PartnerText("POW"));
  Text(ctx, 8, 94, PartnerText("GMI"));
  // The office name is left out unless both the field and the bound table are there; the rest of
  // the block does not depend on it.
  if (DbfField* office = BoundField(&TaxOfficesBinding, "NAZ"); office && TaxOfficesBinding.table) {
    std::string name = FldQStr(office, kQsTrimLeft | kQsTrimRight);
    c4upper(name.data());
    Text(ctx, 10, 18, name);
  }
}

// Lays the variant's template first and then puts the values at fixed rows and columns over it.
// The positions here and the template from v.sheet() must therefore be changed together.
void FillSheet(PrintContext* ctx, const LumpSumAdvanceVariant& v, const Sheet& s) {
  // Chooses the second form of the sheet, with the deductions in another order and the computation
  // rows one lower.
  const bool b = v.revenueChanges;
  LayPrintTemplate(ctx, v.sheet());
  Text(ctx, 1, 57, s.period);
  PartnerBlock(ctx);
  for (int g = 0; g < kLumpSumAdvanceGroups; ++g) {
    // The revenue part gives each group its own column, also those taxed in another; the
    // computation part below closes up the gaps with ComputationCol.
    const int col = kFirstGroupCol + kGroupStep * g;
    Amount(ctx, 15, col + 3, v.groups[g].rate, kRateFormat);
    Amount(ctx, 17, col, s.individual[g]);
    Amount(ctx, 19, col, s.partnership[g]);
    Amount(ctx, 21, col, s.revenue[g]);
    Amount(ctx, 23, col + 2, s.share[g], kPercent);
  }
  Amount(ctx, 17, kTotalCol, s.individualTotal, kTotal);
  Amount(ctx, 19, kTotalCol, s.partnershipTotal, kTotal);
  Amount(ctx, 21, kTotalCol, s.revenueTotal, kTotal);
  // The same seven amounts in the order of the two forms: OKM, for example, goes to row 30 in the
  // first and to row 34 in the second.
  const struct {
    int row;
    double value;
  } deductionsA[] = {{27, s.ost}, {28, s.ozu}, {29, s.oin}, {30, s.okm}, {31, s.owm}, {32, s.iro}, {34, s.ora}},
    deductionsB[] = {{27, s.ost}, {28, s.ozu}, {29, s.iro}, {30, s.oin}, {32, s.ora}, {34, s.okm}, {35, s.owm}};
  for (const auto& d : b ? deductionsB : deductionsA) Amount(ctx, d.row, kTotalCol, d.value, kTotal);
  // Moves rows 39 to 50 only; rows 53, 55 and 57 stay put in both forms. With the shift DIN lands
  // on row 51, which is also the row of DUM, so a variant must not set both housingRelief and
  // revenueChanges.
  const int shift = b ? 1 : 0;
  for (int g = 0; g < kLumpSumAdvanceGroups; ++g) {
    if (v.groups[g].taxedWith >= 0) continue;
    const int col = ComputationCol(v, g);
    Amount(ctx, 39 + shift, col + 3, v.groups[g].rate, kRateFormat);
    Amount(ctx, 41 + shift, col, s.deducted[g]);
    Amount(ctx, 43 + shift, col, s.base[g], kZloty);
    Amount(ctx, 45 + shift, col, s.tax[g]);
  }
  Amount(ctx, 41 + shift, kTotalCol, s.deductedTotal, kTotal);
  Amount(ctx, 45 + shift, kTotalCol, s.taxTotal, kTotal);
  Amount(ctx, 49 + shift, kTotalCol, s.duz, kTotal);
  Amount(ctx, 50 + shift, kTotalCol, s.din, kTotal);
  if (v.housingRelief) Amount(ctx, 51, kTotalCol, s.dum, kTotal);
  Amount(ctx, 53, kTotalCol, s.dra, kTotal);
  if (s.withOry) Amount(ctx, 55, kTotalCol, s.ory, kTotal);
  Amount(ctx, 57, kTotalCol, s.rna, kTotal);
}

// The sheet of the current row.
Sheet PeriodSheet(LumpSumAdvanceContext* c, int period) {
  const LumpSumAdvanceVariant& v = *c->variant;
  // The zero start matters, as the individual and partnership totals are accumulated in the loop.
  Sheet s{};
  s.period = PrintfQStr("%s %d", LumpSumAdvancePeriodName(c, period), WorkingYear());
  SplitLumpSumAdvanceRevenue(c, s.individual, s.partnership);
  for (int g = 0; g < kLumpSumAdvanceGroups; ++g) {
    const LumpSumAdvanceGroup& grp = v.groups[g];
    s.individualTotal += s.individual[g];
    s.partnershipTotal += s.partnership[g];
    s.revenue[g] = A(grp.revenue);
    s.share[g] = A(grp.share);
    s.deducted[g] = A(grp.deducted);
    s.base[g] = A(grp.base);
    s.tax[g] = A(grp.tax);
  }
  // These totals come from the row as computed and are not added up again here, so the sheet
  // agrees with what the screen showed.
  s.revenueTotal = A("RSR");
  s.deductedTotal = A("ORZ");
  s.taxTotal = A("RRY");
  s.ost = A("OST"), s.ozu = A("OZU"), s.oin = A("OIN"), s.okm = A("OKM"), s.owm = A("OWM"), s.iro = A("IRO");
  s.ora = A("ORA"), s.duz = A("DUZ"), s.din = A("DIN"), s.dum = A("DUM"), s.dra = A("DRA"), s.rna = A("RNA");
  s.ory = A("ORY");
  s.withOry = true;
  return s;
}

// Takes the year's sums as they stand, so ComputeLumpSumAdvanceYear must have succeeded on this
// context before.
Sheet YearSheet(const LumpSumAdvanceContext* c) {
  const LumpSumAdvanceYearSums& y = c->year;
  Sheet s{};
  s.period = PrintfQStr("rok %4d", WorkingYear());
  for (int g = 0; g < kLumpSumAdvanceGroups; ++g) {
    s.individual[g] = y.individual[g];
    s.partnership[g] = y.partnership[g];
    s.revenue[g] = y.total[g];
    s.share[g] = y.share[g];
    s.deducted[g] = y.deducted[g];
    s.base[g] = y.base[g];
    s.tax[g] = y.tax[g];
  }
  s.individualTotal = y.individualTotal;
  s.partnershipTotal = y.partnershipTotal;
  s.revenueTotal = y.grandTotal;
  s.deductedTotal = y.deductedTotal;
  s.taxTotal = y.taxBefore;
  s.ost = y.ost, s.ozu = y.ozu, s.oin = y.oin, s.okm = y.okm, s.owm = y.owm, s.iro = y.iro;
  // The sums have other names than the row's fields: ORA is the deductions, DRA the tax deductions
  // used and RNA the tax due.
  s.ora = y.deductions, s.duz = y.duz, s.din = y.din, s.dum = y.dum, s.dra = y.taxDeductionsUsed, s.rna = y.taxDue;
  s.withOry = false;
  return s;
}

// The print callback receives a single pointer, so the context and the period travel together. The
// object lives on the caller's stack and is needed only until PrintStoredPages returns.
struct PeriodPrint {
  LumpSumAdvanceContext* context;
  int period;
};

// Returns the number of pages made: 1, or 0 when the page could not be begun.
int FillPeriod(PrintContext* ctx, void* user) {
  auto* p = static_cast<PeriodPrint*>(user);
  PrintDefinePage(ctx, nullptr, kWidth, kSheetRows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 0;
  PrintLumpSumAdvancePage(p->context, ctx, p->period);
  PrintEndPage(ctx);
  return 1;
}

// Returns the pages completed so far, so a failure to begin the second page gives 1 and not 0.
int FillYear(PrintContext* ctx, void* user) {
  auto* c = static_cast<LumpSumAdvanceContext*>(user);
  int pages = 0;
  PrintDefinePage(ctx, nullptr, kWidth, kSheetRows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return pages;
  PrintLumpSumAdvanceYearPage(c, ctx);
  PrintEndPage(ctx);
  ++pages;
  // The second page is defined anew because it is one row shorter than the sheet.
  PrintDefinePage(ctx, nullptr, kWidth, kSummaryRows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return pages;
  PrintLumpSumAdvanceYearSummary(c, ctx);
  PrintEndPage(ctx);
  return pages + 1;
}

// Takes the field by its length, since a record's field has no terminating zero. Unlike
// PartnerText it neither trims nor changes the case.
std::string Surname() {
  DbfField* f = PartnerField("NAZ");
  return f ? std::string(f4ptr(f), static_cast<std::size_t>(f4len(f))) : std::string();
}

}  // namespace

void PrintLumpSumAdvancePage(LumpSumAdvanceContext* c, PrintContext* ctx, int period) {
  if (!c || !c->variant) return;
  FillSheet(ctx, *c->variant, PeriodSheet(c, period));
}

void PrintLumpSumAdvanceYearPage(LumpSumAdvanceContext* c, PrintContext* ctx) {
  if (!c || !c->variant) return;
  FillSheet(ctx, *c->variant, YearSheet(c));
}

void PrintLumpSumAdvanceYearSummary(LumpSumAdvanceContext* c, PrintContext* ctx) {
  // The kind 'T' means quarters; anything else is treated as months.
  const bool quarterly = c->periodKind == 'T';
  const LumpSumAdvanceYearSums& y = c->year;
  LayPrintTemplate(ctx, quarterly ? QuarterlySummary() : MonthlySummary());
  const int periods = quarterly ? 4 : 12;
  for (int p = 1; p <= periods; ++p) {
    // The arrays are indexed from 1 and a period takes every second row: period 1 is on row 4,
    // quarter 4 on row 10 and month 12 on row 26.
    Amount(ctx, 2 + 2 * p, 69, y.due[p], kSummary);
    Amount(ctx, 2 + 2 * p, 88, y.paid[p], kSummary);
  }
  // The yearly totals follow on row 13 or 29, and the amount still to pay two rows below, on 15 or
  // 31.
  const int yearRow = quarterly ? 13 : 29;
  Amount(ctx, yearRow, 69, y.taxDue, kSummary);
  Amount(ctx, yearRow, 88, y.paidTotal, kSummary);
  Amount(ctx, yearRow + 2, 88, y.toPay, kSummary);
}

int PrintLumpSumAdvanceYear(LumpSumAdvanceContext* c) {
  if (!c) return -1;
  // Clearing comes first so that sums left by an earlier period or run do not enter the year. A
  // failed computation ends here, before anything is printed.
  ClearLumpSumAdvanceSums(c);
  if (ComputeLumpSumAdvanceYear(c) != 0) return -1;
  const std::string title = PrintfQStr(MSGID(kMsgYearTitle), Surname().c_str(), WorkingYear());
  // The monthly kind serves a quarterly payer too. Period 13 lies beyond the twelve months, so the
  // key cannot meet that of a month's sheet.
  const PrintoutKey key{kLumpSumAdvanceStoredOwner, kLumpSumAdvanceStoredMonth, static_cast<int32_t>(c->partner),
                        kLumpSumAdvanceYearPeriod, WorkingYear()};
  const StoredPrintout printout{LumpSumAdvanceTable(), "SUR", "Roczne rozliczenie ryczałtu"_cp, kWidth,
                                kPrintOptions, title.c_str(), &key};
  return PrintStoredPages(printout, kSheetRows, 2, FillYear, c);
}

int IssueLumpSumAdvanceTransfer(LumpSumAdvanceContext* c, int period, double amount) {
  if (!c) return 0;
  // The context keeps the amount and the period whatever becomes of the order.
  c->transferAmount = amount;
  c->transferPeriod = period;
  AdvanceOrder order{};
  order.amount = amount;
  order.period = period;
  order.quarterly = c->periodKind == 'T' ? 'T' : 'N';
  order.symbol = "PPE";
  order.obligation = "RYCZAŁT EWIDENCJON."_cp;
  order.titleHead = "PPE Ryczałt"_cp;
  return IssueAdvanceOrder(&order, LumpSumAdvanceTable(), LumpSumAdvanceField("RE2"));
}

// Runs screen, print, transfer and annual settlement in that order. Leaving the screen unsaved is
// no failure: the print is skipped and the result is still 0.
int RunLumpSumAdvancePeriod(LumpSumAdvanceContext* c, int period, int printOnly, int code) {
  if (!c || !c->variant) return -1;
  ClearLumpSumAdvanceSums(c);
  // Only a new calculation starts from an empty row; a modification keeps the entered amounts, and
  // a mere printout must not touch the row.
  if (!printOnly && code == 0) ClearLumpSumAdvanceRow();
  // Starts as saved, so that a print-only run, which skips the screen, goes on to the printout.
  int saved = 1;
  if (!printOnly) {
    saved = LumpSumAdvanceScreen(c, period, code);
    if (saved < 0) return -1;
  }
  if (saved == 1) {
    const std::string title =
        PrintfQStr(MSGID(kMsgPeriodTitle), Surname().c_str(), LumpSumAdvancePeriodName(c, period), WorkingYear());
    const PrintoutKey key{kLumpSumAdvanceStoredOwner,
                          static_cast<uint8_t>(c->periodKind == 'T' ? kLumpSumAdvanceStoredQuarter
                                                                    : kLumpSumAdvanceStoredMonth),
                          static_cast<int32_t>(c->partner), period, WorkingYear()};
    const StoredPrintout printout{LumpSumAdvanceTable(), "SUM", "Rozliczenie ryczałtu"_cp, kWidth, kPrintOptions,
                                  title.c_str(), &key};
    PeriodPrint p{c, period};
    const int printed = PrintStoredPages(printout, kSheetRows, 1, FillPeriod, &p);
    // The transfer is offered only after a print that returned 0, and not in a print-only run. Its
    // amount is read from the row's RNA field.
    if (printed == 0 && !printOnly && Pytanie(MSGID(kMsgIssueTransfer)) != kKeyEsc)
      IssueLumpSumAdvanceTransfer(c, period, A("RNA"));
  }
  // The last period, quarter 4 or month 12, brings the annual settlement, also in a print-only run
  // or after the screen was left unsaved. Its outcome does not change the result returned here.
  if (period == (c->periodKind == 'T' ? 4 : 12)) PrintLumpSumAdvanceYear(c);
  return 0;
}
