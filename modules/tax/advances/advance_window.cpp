/*
 * Gathers one partner's month on the current record of the advance table, computes it, lets the
 * user correct it in a paged window, then saves and prints it and offers the payment order.
 * Calculate drives this: Prepare fills the record buffer and the work record, RunWindow shows
 * them, and the table is written after F2 and a confirmation. The control routines receive no work
 * record, so they find it through g_window, which is set while a window is built or runs and is
 * then put back. The scale and linear forms share this path and branch on the work record's kind.
 */
#include "modules/tax/advances/advance_window.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>
#include <string>

#include "common/decl/tax_year.h"
#include "common/ledger/ledger_totals.h"
#include "common/tables/borrowed_binding.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/advances/advance_compute.h"
#include "modules/tax/advances/advance_health.h"
#include "modules/tax/advances/advance_print.h"
#include "modules/tax/advances/advance_record.h"
#include "modules/tax/advances/advance_screen.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/vat/return_window.h"
#include "modules/tax/zus/zus_advances.h"
#include "platform/dbf_io.h"

namespace {

// kMsgWindowTitle and kMsgDeductionCap hold printf places, so they go through PrintfQStr with a
// string and a double respectively.
enum : unsigned {
  kMsgCopySocial = 49,       // "Czy przepisać składki na ubezpieczenia społeczne z deklaracji ZUS ?"
  kMsgCopyHealth = 51,       // "Czy przepisać składkę na ubezpieczenie zdrowotne z deklaracji ZUS ?"
  kMsgStockTaking = 62,      // "Czy uwzględniać stan tabeli remanentów?"
  kMsgWindowTitle = 67,      // "DANE DO OBLICZENIA PODATKU za %s"
  kMsgDeductionCap = 142,    // "Maksymalna kwota odliczenia wynosi %0.2f"
  kMsgFirstShare = 389,      // "Zmodyfikuj udział w działalności podstawowej !"
  kMsgIssueTransfer = 20058, // "Czy wystawić przelew ?"
  kMsgSaveChanges = 50003,   // " Czy zapisać zmiany ?"
};

// The window: 25 rows of 78 columns inside its frame.
constexpr int kWindowRow = 1, kWindowRows = 25, kWindowColumns = 78;
// Entries in the control table; RunWindow allocates and StartControls resets by this same count.
// The scale window makes 138 DefineWigetEx calls: 14 sources of 7 controls, 9 for the pages and 31
// single fields. Adding controls there means raising this number.
constexpr int kControlRoom = 140;
// The stock-taking of tax option 6: always, or after a question.
constexpr int kStockAlways = 2, kStockAsk = 1;
// From this working year January's health contribution takes the previous
// year's December.
constexpr int kFirstYearWithDecember = 2023;
// Linear: the health deduction of 2022 starts in June (before it the
// contributions were not deductible).
constexpr int kHealthDeduction2022Year = 2022, kFirstHealthDeductionMonth2022 = 6;
// Amount columns of a source row and of the totals.
constexpr int kRevenueCol = 3, kCostsCol = 16, kShareCol = 29, kPartnerRevenueCol = 37, kPartnerCostsCol = 51,
              kIncomeCol = 65, kNameCol = 4;
constexpr int kScaleTotalsCol = 66, kLinearTotalsCol = 65;

int WorkingYear() { return EnvCurrent()->workingYear; }

// The window that runs: its control routines reach the work record through
// it.
AdvanceWorkRecord* g_window = nullptr;
// Filled by StartControls with at most 70 characters and the closing zero; it labels the sources
// that have no partnerName.
char g_firmName[72];

// The table's names are padded with blanks, which are cut here. For a name of blanks only, npos +
// 1 wraps to 0 and the result is empty, as it is for a month outside 1 to 12.
std::string MonthName(int month) {
  if (month < 1 || month > 12) return {};
  std::string name = MonthTable[month - 1].name;
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

// ---- the control routines -----------------------------------------------------------------

void Recompute() {
  // Without a current window there is no record to compute on. The redraw follows the computation
  // because the read-only results on the pages change with it.
  if (!g_window) return;
  ComputeAdvance(g_window);
  RedrawReturnControls(g_window->controls);
}

// Accepts whatever is typed; the computation waits for the stored event, when the new amount is
// already in the field that ComputeAdvance reads.
int AmountRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) Recompute();
  return 0;
}

// Validation sees the typed share before it is stored, so a refused one never reaches the
// computation.
int ShareRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate) return RefuseShareOutOfRange(e);
  if (e->code == kWeStored) Recompute();
  return 0;
}

// The limit itself is allowed: with a limit of 100.00, 100.00 is stored and 100.01 is refused with
// the limit named in the message.
int HealthDeductionRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate && g_window && e->newDouble > g_window->healthDeductionLimit) {
    e->message = PrintfQStr(MSGID(kMsgDeductionCap), g_window->healthDeductionLimit);
    return 1;
  }
  if (e->code == kWeStored) Recompute();
  return 0;
}

// F5: the health computation.
int WindowKeys(int key, int, int32_t) {
  // The print takes the work record as last computed, including changes typed in the window and
  // not yet saved.
  if (key == kKeyF5 && g_window) g_window->kind->linear ? PrintHealthCalcPitL(g_window) : PrintHealthCalcPit(g_window);
  return 0;
}

// ---- the controls -------------------------------------------------------------------------

const AdvanceKind& Kind() { return *g_window->kind; }

// Needs g_window set, since the slot is looked up through Kind(). A read-only field gets no
// routine, and an editable one passed a null rule is stored without recomputing the advance.
WigetDefinition* Field(int row, int col, const char* name, bool editable, WigetRoutine rule = AmountRule) {
  WigetDefinition* c =
      DefineWigetEx(row, col, AdvanceSlot(Kind(), name), 0, kWigetField | (editable ? 0u : uint32_t{kWigetReadOnly}));
  if (c && editable) c->routine = rule;
  return c;
}

// A source's name row and value row.
void SourceRows(int source, int nameRow, int valueRow) {
  // Each call adds seven controls: the name, five table fields and the income.
  const AdvanceSource& s = Kind().sources[source];
  if (s.partnerName)
    DefineWigetEx(nameRow, kNameCol, PartnerSlot(s.partnerName), 0, kWigetField | kWigetReadOnly);
  else
    DefineWigetEx(nameRow, kNameCol, g_firmName, 0, kWigetLabel);
  // Business 1's revenue and costs come from the ledger.
  const bool fromLedger = source == 0;
  // The share stays editable for every source, business 1 included; only its revenue and costs are
  // closed to typing.
  Field(valueRow, kRevenueCol, s.revenue, !fromLedger);
  Field(valueRow, kCostsCol, s.costs, !fromLedger);
  Field(valueRow, kShareCol, s.share, true, ShareRule);
  Field(valueRow, kPartnerRevenueCol, s.partnerRevenue, false);
  Field(valueRow, kPartnerCostsCol, s.partnerCosts, false);
  // The income is no table field but an element of the work record, so its width and decimals are
  // given here. The control points into that record, which must stay in place while the controls
  // are used.
  DefineWigetEx(valueRow, kIncomeCol, &g_window->sourceIncome[source], 0,
                kWigetAmount | kWigetReadOnly | WigetWidth(12) | WigetDecimals(2));
}

// The page break comes before each page but the first. The resource function itself is passed as
// the text block's data, not the number it returns.
void Page(int (*text)(), bool first) {
  if (!first) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(text), 0, kWigetTextBlock);
}

struct Total {
  int row;
  const char* field;
  bool editable;
};
// These fields take the default AmountRule when editable, so typing in any of them recomputes the
// advance.
void Totals(int col, std::initializer_list<Total> rows) {
  for (const Total& t : rows) Field(t.row, col, t.field, t.editable);
}

// The paid advance: editable for a monthly partner or a quarter-end month.
bool PaidEditable(const AdvanceWorkRecord* w) { return w->quarterly != 'T' || IsQuarterEndMonth(w->month); }

void StartControls(AdvanceWorkRecord* w) {
  const int bytes = kControlRoom * static_cast<int>(sizeof(WigetDefinition));
  // Must come before any DefineWigetEx: those calls name no table, and this one starts w->controls
  // afresh. The table must already be allocated with kControlRoom entries.
  ResetWigetsDefinition(w->controls, bytes, 1);
  const char* firm = EnvCurrent()->firmName1;
  std::snprintf(g_firmName, sizeof g_firmName, "%.70s", firm);
}

}  // namespace

void DefinePit5CalcWindow(AdvanceWorkRecord* w) {
  // Kind() and SourceRows read g_window while the controls are defined, so it is set for the
  // building only and the outer value is put back at the end.
  AdvanceWorkRecord* outer = g_window;
  g_window = w;
  StartControls(w);
  Page(TaxResource<1009>, true);
  // Each source takes four rows: names on rows 7, 11, 15 and 19, values two rows below, on 9, 13,
  // 17 and 21.
  for (int s = 0; s < 4; ++s) SourceRows(s, 7 + 4 * s, 9 + 4 * s);
  Page(TaxResource<1010>, false);
  for (int s = 4; s < 8; ++s) SourceRows(s, 7 + 4 * (s - 4), 9 + 4 * (s - 4));
  Page(TaxResource<1011>, false);
  // The value row lies three below the name here, not two, which leaves row 7 free for R114 and
  // R115. Source 9 makes the same room for R130 and R131.
  SourceRows(8, 6, 9);
  Field(7, 20, "R114", true);
  Field(7, 65, "R115", true);
  SourceRows(9, 11, 14);
  Field(12, 20, "R130", true);
  Field(12, 65, "R131", true);
  SourceRows(10, 18, 20);
  SourceRows(11, 22, 24);
  Page(TaxResource<1012>, false);
  SourceRows(12, 3, 5);
  SourceRows(13, 7, 9);
  // The rows marked true take input; the others show what the computation puts into the record.
  Totals(kScaleTotalsCol, {{13, "R32", true}, {14, "R34", true}, {15, "R31", true}, {16, "R40", true},
                           {19, "R27", false}, {20, "R28", false}, {21, "R29", false}, {22, "R22", false},
                           {23, "R26", false}, {24, "R30", false}, {25, "R33", false}});
  Page(TaxResource<1013>, false);
  Totals(kScaleTotalsCol, {{3, "R35", false}, {4, "RE3", true}, {5, "RE4", true}, {7, "R44", false},
                           {8, "R45", false}, {11, "R47", true}, {12, "R57", false}, {13, "R48", true},
                           {14, "R58", false}, {15, "R50", true}, {16, "R59", false}});
  // The null rule means that a change of R49 is stored but triggers no recomputation; the same
  // holds for PRZ below.
  Field(17, 15, "R49", true, nullptr);
  Totals(kScaleTotalsCol, {{19, "R52", false}, {21, "R62", false}});
  Field(22, kScaleTotalsCol, "PRZ", PaidEditable(w), nullptr);
  Field(24, kScaleTotalsCol, "A63", true);
  g_window = outer;
}

void DefinePit5LCalcWindow(AdvanceWorkRecord* w) {
  AdvanceWorkRecord* outer = g_window;
  g_window = w;
  StartControls(w);
  Page(TaxResource<1003>, true);
  for (int s = 0; s < 4; ++s) SourceRows(s, 7 + 4 * s, 9 + 4 * s);
  Page(TaxResource<1004>, false);
  // This page starts one row higher than the first, so the last source's values stand on row 20,
  // above the two totals on rows 24 and 25.
  for (int s = 4; s < 8; ++s) SourceRows(s, 6 + 4 * (s - 4), 8 + 4 * (s - 4));
  Totals(kLinearTotalsCol, {{24, "R22", true}, {25, "R24", true}});
  Page(TaxResource<1005>, false);
  Totals(kLinearTotalsCol, {{3, "R19", false}, {4, "R20", false}, {5, "R21", false}, {6, "R29", false},
                            {7, "R23", false}, {8, "R69", false}});
  WigetDefinition* health = Field(9, kLinearTotalsCol, "R78", true, HealthDeductionRule);
  // From January to May 2022 the control stays on the page but is disabled; from June it can be
  // typed into. TakeContributions uses the same two constants, so window and computation agree on
  // the month.
  if (health && WorkingYear() == kHealthDeduction2022Year && w->month < kFirstHealthDeductionMonth2022)
    health->state |= kWsDisabled;
  Totals(kLinearTotalsCol, {{12, "R26", true}, {13, "R67", true}, {14, "R68", true}, {16, "R27", false},
                            {17, "R28", false}, {19, "R31", false}, {21, "R41", false}});
  Field(22, kLinearTotalsCol, "P41", PaidEditable(w), nullptr);
  Field(24, kLinearTotalsCol, "R77", true);
  g_window = outer;
}

namespace {

// ---- the steps of the computation ----------------------------------------------------------

enum DecemberResult { kDecemberNotNeeded, kDecemberBuilt, kDecemberMissing, kDecemberFailed };

// January from 2023: the previous year's December of the partner into
// health row 12, from the previous year's advance table of the same kind
// (and its stock-taking table when the user wants it).
DecemberResult PreviousDecember(AdvanceWorkRecord* w) {
  const int previous = WorkingYear() - 1;
  const AdvanceKind& k = *w->kind;
  const char quarterly = w->quarterly;
  // This binding and the stock-taking one below are locals: they last through the December
  // computation and end with this function, before Prepare sums the current year's months.
  BorrowedBinding advances(k.binding, [&] {
    return k.linear ? OpenPreviousLinearTaxAdvancesTable(kOpenNoCreate, quarterly)
                    : OpenPreviousIncomeTaxAdvancesTable(kOpenNoCreate, quarterly);
  });
  // A partner without records of that year (or a year without the table)
  // has no December: January takes the minimum.
  if (!advances.opened() || d4reccount(advances.table()) == 0 ||
      SeekAdvancePeriod(advances.table(), w->partnerCode, 1) != 0) {
    // A missing December is not a failure: decemberFailed stays false and Prepare still writes
    // January's health contribution.
    Uwaga(PrintfQStr("Brak danych za grudzień %i"_cp, previous));
    return kDecemberMissing;
  }
  const bool stock = MessageWindow(kMwQuestion | kMwYesEsc, "Czy uwzględniać remanent przy obliczeniu "_cp,
                                   PrintfQStr("składki zdrowotnej za grudzień %i ?"_cp, previous),
                                   nullptr) != kKeyEsc;
  char stockFile[16];
  // The name carries the last two digits of the previous year: in working year 2023 it is
  // Q5REMA22.DBF.
  std::snprintf(stockFile, sizeof stockFile, "Q5REMA%02d.DBF", previous % 100);
  const bool stockExists = platform::DbfFileExists(stockFile, nullptr);
  // When the user declined or the file does not exist, the opener returns -1 without trying the
  // table, and December is computed without the stock-taking.
  BorrowedBinding stockTaking(&StockTakingBinding,
                              [&] { return stock && stockExists ? OpenPreviousStockTakingTable() : -1; });
  const int rc = k.linear ? BuildPit5LDecemberHealthIncome(w, 12, stock && stockTaking.opened())
                          : BuildPit5DecemberHealthIncome(w, 12, stock && stockTaking.opened());
  // Only a negative code is a failure; it stops the health contribution from being written, both
  // in Prepare and after saving.
  if (rc < 0) {
    Uwaga(k.linear ? PrintfQStr("PIT-L skladka zdrowotna za grudzień       błąd nr %i "_cp, rc)
                   : PrintfQStr("Błąd PIT zdrowotne grudzień    rc = %i "_cp, rc));
    return kDecemberFailed;
  }
  return kDecemberBuilt;
}

// The shares of month m-1 kept where this month has none (and the linear
// form's texts and dates of the decisions carried).
int CarryPreviousMonth(AdvanceWorkRecord* w, int month) {
  const AdvanceKind& k = *w->kind;
  DbfTable* t = AdvanceTable(k);
  // The seek below moves the table off the month being computed, so its record number is kept for
  // the way back.
  const int32_t current = d4recno(t);
  double shares[kMaxAdvanceSources] = {};
  static const char* const kCarried[] = {"R341", "R342", "R351", "R352"};
  std::string carried[4];
  // The caller asks for this only from February on, so month - 1 is at least 1. A missing previous
  // month ends the whole preparation with -1.
  if (SeekAdvancePeriod(t, w->partnerCode, month - 1) != 0) return -1;
  for (int i = 0; i < k.sourceCount; ++i) shares[i] = AdvanceAmount(k, k.sources[i].share);
  // The texts are copied into strings because f4ptr points into the record buffer, which holds
  // another record after d4go.
  if (k.linear)
    for (int i = 0; i < 4; ++i)
      if (DbfField* f = AdvanceField(k, kCarried[i])) carried[i].assign(f4ptr(f), f4len(f));
  if (d4go(t, current) != 0) return -1;
  // From here the fields are those of the current month again; the shares read before the move are
  // offered to them one by one.
  for (int i = 0; i < k.sourceCount; ++i) KeepSharePercent(shares[i], AdvanceField(k, k.sources[i].share));
  if (k.linear)
    for (int i = 0; i < 4; ++i)
      if (DbfField* f = AdvanceField(k, kCarried[i])) f4assign(f, carried[i].c_str());
  return 0;
}

// Business 1 from the ledger's totals of the month.
void TakeLedgerMonth(AdvanceWorkRecord* w, int month) {
  const AdvanceKind& k = *w->kind;
  const AdvanceSource& first = k.sources[0];
  // The totals are brought up to date before they are read below.
  RecomputeLedgerTotalsForAdvance();
  // Cleared first, so that a month without ledger totals shows zeros and not the amounts of an
  // earlier computation.
  for (const char* f : {first.revenue, first.costs, first.partnerRevenue, first.partnerCosts})
    SetAdvanceAmount(k, f, 0);
  LedgerMonthTotals totals{};
  // The month serves as a record number: with four records in the table, month 5 is not read and
  // its amounts stay 0.
  if (LedgerTotalsBinding.table && month <= d4reccount(LedgerTotalsBinding.table) &&
      ReadLedgerMonthTotals(month, &totals) == 0) {
    SetAdvanceAmount(k, first.revenue, totals.raz);
    SetAdvanceAmount(k, first.costs, totals.rak);
  }
}

// The social contributions (and, linear, the health deduction) from the
// ZUS declarations of the month before.
void TakeContributions(AdvanceWorkRecord* w, int month) {
  const AdvanceKind& k = *w->kind;
  const int year = WorkingYear();
  double social = 0, fp = 0, other = 0, health = 0;
  ZusOfPreviousMonth(year, month, w->partnerCode, 'N', &social, &fp, &other, &health);
  // With social 1000.00 and fp 80.00 this gives 1080.00 when the option is 'T', otherwise 1000.00.
  const double contributions = ROUND(social + (TaxOptions.labourFundInContributions == 'T' ? fp : 0), 2);
  // Both sides are rounded to the grosz, so the question comes only on a real difference; Esc
  // keeps the amount in the record.
  if (ROUND(AdvanceAmount(k, k.social), 2) != contributions && Pytanie(MSGID(kMsgCopySocial)) != kKeyEsc)
    SetAdvanceAmount(k, k.social, contributions);
  if (!k.linear) return;
  // Leaves R78 untouched in the months of 2022 when its control is disabled.
  if (year == kHealthDeduction2022Year && month < kFirstHealthDeductionMonth2022) return;
  if (year == kHealthDeduction2022Year && month == kFirstHealthDeductionMonth2022)
    HealthPaidJanuaryToMay2022(w->partnerCode, &health);
  // R78 is cumulative: the deduction of the earlier months plus this one. It therefore needs
  // prevHealthDeduction in the work record, and Prepare sums the earlier months before calling
  // here.
  const double deduction = ROUND(w->prevHealthDeduction + health, 2);
  if (ROUND(AdvanceAmount(k, "R78"), 2) != deduction && Pytanie(MSGID(kMsgCopyHealth)) != kKeyEsc)
    SetAdvanceAmount(k, "R78", deduction);
  // Applied whatever the answer was, so an amount already in the record is cut too: 400.00 before
  // and 100.00 now give 500.00, which a limit of 450.00 reduces to 450.00.
  if (AdvanceAmount(k, "R78") > w->healthDeductionLimit) SetAdvanceAmount(k, "R78", w->healthDeductionLimit);
}

// Called once when the month is prepared and again after a save, because typing in the window can
// change the figures the contribution rests on.
int UpdateHealth(AdvanceWorkRecord* w, int month) {
  return w->kind->linear ? UpdatePit5LHealthContribution(w, w->partnerCode, month)
                         : UpdatePit5HealthContribution(w, w->partnerCode, month);
}

// Any share of a further source: the summary of the sources is printed too.
bool HasFurtherSources(const AdvanceKind& k) {
  // The two lists are not interchangeable: R77 is a share here, while the linear window has an R77
  // in its totals column. One share other than zero is enough.
  static const char* const kScale[] = {"R77", "R86", "R95", "A13", "A22", "A31", "A40", "A49",
                                       "A58", "R141", "A69", "A76", "A83", "A90", "A97", "A104"};
  static const char* const kLinear[] = {"R56", "A13", "A22", "A31", "A40", "A49", "A58"};
  if (k.linear) {
    for (const char* f : kLinear)
      if (AdvanceAmount(k, f) != 0) return true;
  } else {
    for (const char* f : kScale)
      if (AdvanceAmount(k, f) != 0) return true;
  }
  return false;
}

int RunWindow(AdvanceWorkRecord* w, const char* title) {
  const int bytes = kControlRoom * static_cast<int>(sizeof(WigetDefinition));
  w->controls = static_cast<WigetDefinition*>(take_mem(static_cast<std::size_t>(bytes)));
  // Reported as Esc, so Calculate rereads the stored record and returns 0, as for a window the
  // user left.
  if (!w->controls) return kKeyEsc;
  w->kind->linear ? DefinePit5LCalcWindow(w) : DefinePit5CalcWindow(w);
  AdvanceWorkRecord* outer = g_window;
  // The define call above has put the outer value back, so the record is set again for the
  // routines that run inside ActivateWindow.
  g_window = w;
  const int previous = w4select(-1);
  int key = kKeyEsc;
  const int window = DefineDochodoweWindow(kWindowRow, 0, kWindowRows, kWindowColumns, title, w->controls, 0);
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    set_fun_help("F5", "zdrowotne - obliczenia", 2);
    key = ActivateWindow(window, nullptr, WindowKeys, kDlgNoQuestions | kDlgEnterStays);
  }
  // Runs even when no window was opened, since the control table was allocated before that.
  CloseReturnWindow(window, &w->controls, true);
  w4select(previous);
  g_window = outer;
  return key;
}

int Prepare(AdvanceWorkRecord* w, int month, int code) {
  const AdvanceKind& k = *w->kind;
  const int year = WorkingYear();
  const int stockOption = TaxOptions.stockTakingInIncome;
  // The question is put only for option 1; option 2 counts the stock-taking without asking, and
  // any other value leaves it out.
  const bool stockTaking =
      stockOption == kStockAlways || (stockOption == kStockAsk && Pytanie(MSGID(kMsgStockTaking)) != kKeyEsc);
  // The month is set after the reset. The kind, partnerCode and quarterly are read further on, so
  // the reset must leave them in place.
  ResetPit5WorkRecord(w);
  w->month = month;

  DecemberResult december = kDecemberNotNeeded;
  if (year >= kFirstYearWithDecember && month == 1) december = PreviousDecember(w);
  // A December that could not be summed whole gives January no income to
  // compute on: the ZUS declaration keeps what it holds.
  w->decemberFailed = december == kDecemberFailed;

  // Comes after the previous December, so that for January its result is already in the work
  // record.
  if (SumPit5PreviousMonths(w, month, stockTaking) != 0) {
    Alarm(PrintfQStr("Błąd obliczeń: PIT za mc = %i !"_cp, month));
    return -1;
  }
  if (code == 0) {
    WaitMessage wait(nullptr, nullptr, true, false);
    // Carrying moves the table to another record and back, so it precedes TakeLedgerMonth, which
    // puts new amounts into the buffer. January has no earlier month to carry from.
    if (month > 1 && CarryPreviousMonth(w, month) != 0) return -1;
    TakeLedgerMonth(w, month);
  }
  // Done for both codes, so a month opened for modification is also compared with the ZUS
  // declarations.
  TakeContributions(w, month);
  // Only a notice: the computation goes on with a zero share, and the user can correct it on the
  // first page.
  if (AdvanceAmount(k, k.sources[0].share) == 0) Uwaga(MSGID(kMsgFirstShare));

  ComputeAdvance(w);
  // Follows ComputeAdvance because it passes on the result of the computation.
  if (!w->decemberFailed) UpdateHealth(w, month);
  return 0;
}

int Calculate(AdvanceWorkRecord* w, int month, int code) {
  const AdvanceKind& k = *w->kind;
  DbfTable* t = AdvanceTable(k);
  if (!t) return -1;
  char name[32];
  std::snprintf(name, sizeof name, "%s", MonthName(month).c_str());
  c4lower(name);
  const std::string title = PrintfQStr(MSGID(kMsgWindowTitle), name);
  w->month = month;
  // Kept because the steps below move the table; the reread, the write and the return after
  // printing all use this number.
  const int32_t record = d4recno(t);

  // A yes turns modifying into full gathering: the shares are carried and business 1 is taken from
  // the ledger again.
  if (code == 1 && Pytanie("Czy chcesz ponownie podsumować KPiR?"_cp) != kKeyEsc) code = 0;
  if (Prepare(w, month, code) != 0) return -1;
  const bool healthToZus = !w->decemberFailed;
  const int key = RunWindow(w, title.c_str());
  // Everything gathered or typed so far is only in the buffer; the reread puts the stored values
  // back.
  if (key != kDlgAccepted) {
    RereadReturnRecord(t, record);
    return 0;
  }
  int result = 0;
  if (Pytanie(MSGID(kMsgSaveChanges)) != kKeyEsc) {
    set_pass_inf(1, AdvanceField(k, "INF"));
    // Saved means both written and flushed; if either fails the result is -1 and the buffer is
    // reread below.
    result = d4write(t, record) == 0 && d4flush(t) == 0 ? 1 : -1;
    if (healthToZus) UpdateHealth(w, month);
  }
  // What was not saved is not kept: the prints show the record as stored.
  if (result != 1) RereadReturnRecord(t, record);

  // Printed whether or not the changes were saved.
  k.linear ? PrintPit5LAdvance(w, month) : PrintPit5Advance(w, month);
  // Months become quarters by whole division: month 3 gives 5 / 3 = 1, month 4 gives 6 / 3 = 2,
  // month 12 gives 14 / 3 = 4.
  const int period = w->quarterly == 'T' ? (month + 2) / 3 : month;
  if (HasFurtherSources(k)) {
    k.linear ? PrintPit5LSourcesSummary2022(w, period) : PrintPit5IncomeSummary(w, period);
    // Returns to the month's record after the summary, because the amount to pay is read from it
    // next.
    d4go(t, record);
  }
  const double toPay = AdvanceAmount(k, k.toPay);
  // A quarterly partner is asked only in a quarter's last month: in March, not in April. Nothing
  // is asked when there is nothing to pay.
  if (toPay > 0 && PaidEditable(w) && Pytanie(MSGID(kMsgIssueTransfer)) != kKeyEsc)
    k.linear ? Pit5LTransfer(w, period, toPay) : Pit5Transfer(w, period, toPay);
  return result;
}

}  // namespace

int RefuseShareOutOfRange(WigetEvent* e) {
  // The bounds themselves pass: 0 and 100 are accepted, 100.01 and -0.01 are refused.
  if (e->newDouble > 100) {
    e->message = "Za duży udział !"_cp;
    return 1;
  }
  if (e->newDouble < 0) {
    e->message = "Udział nie może być ujemny!"_cp;
    return 1;
  }
  return 0;
}

// Leaves the month in the record buffer without writing the advance table; saving it is up to the
// caller.
int PrepareAdvanceMonth(AdvanceWorkRecord* w, int month, int code) { return Prepare(w, month, code); }

// Both entries run the same code; the form follows w->kind, not the name called, so the kind must
// be set beforehand.
int CalculatePit5Advance(AdvanceWorkRecord* w, int month, int code) { return Calculate(w, month, code); }
int CalculatePit5LAdvance(AdvanceWorkRecord* w, int month, int code) { return Calculate(w, month, code); }
