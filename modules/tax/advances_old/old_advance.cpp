/*
 * Computes a partner's income-tax advance for one period, cumulatively from the start of the year,
 * for two forms that share their steps. A constant kind record names the database field for each
 * role, and the steps reach amounts by those names through the table binding. Control runs from
 * the previous period's carried values, through the entry screen, to the sums and the form's own
 * computation, then to one write, the printout and the payment order. The entries live in the
 * table's single record buffer, so steps that move the table must save and restore them. The
 * screen rules find the work record through a file-wide pointer.
 */
#include "modules/tax/advances_old/old_advance.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/ledger/ledger_totals.h"
#include "common/tables/borrowed_binding.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/advances/advance_compute.h"
#include "modules/tax/advances/advance_order.h"
#include "modules/tax/advances/advance_record.h"
#include "modules/tax/advances/advance_screen.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/scale_remanent.h"
#include "modules/tax/returns/vat/return_window.h"
#include "modules/tax/returns/zus_record.h"

namespace {

enum : unsigned {
  kMsgAddNextAdvance = 39,    // "Czy kwotę przekazaną powiększyć o zaliczkę za %s ?"
  kMsgCopySocial = 49,        // "Czy przepisać składki na ubezpieczenia społeczne z deklaracji ZUS ?"
  kMsgCopyHealth = 51,        // "Czy przepisać składkę na ubezpieczenie zdrowotne z deklaracji ZUS ?"
  kMsgStockTaking = 62,       // "Czy uwzględniać stan tabeli remanentów?"
  kMsgWindowTitle = 67,       // "DANE DO OBLICZENIA PODATKU za %s"
  kMsgFromArchive = 193,      // "Pobierz dane z archiwum."
  kMsgFirstShare = 389,       // "Zmodyfikuj udział w działalności podstawowej !"
  kMsgIssueTransfer = 20058,  // "Czy wystawić przelew ?"
  kMsgSaveChanges = 50003,    // " Czy zapisać zmiany ?"
};

// The stock-taking of tax option 6: ask, always, never.
constexpr int kStockAsk = 1, kStockNever = 3;
// Up to this working year the advance of the period before the last was
// paid together with the next one's (December's was paid in advance).
constexpr int kLastYearWithPaidAhead = 2011;

constexpr int kWindowRow = 1, kWindowRows = 25, kWindowColumns = 78;
// Room for the controls of all pages together. A group takes ten (its title, five record fields
// and four part amounts), so the scale's twenty groups use 200 and leave 100 for page breaks,
// texts and further fields. More groups or fields on a page need this count checked.
constexpr int kControlRoom = 300;
constexpr int kAmountCol = 34, kFirmNameCol = 4;

int WorkingYear() { return EnvCurrent()->workingYear; }

// ---- the records of the forms ----------------------------------------------------------

// The tax scale's twenty groups in the order of the screen's pages.
const OldAdvanceGroup kScaleGroups[] = {
    {"R68", "R69", "R70", "R71", "R72", kOldBusiness, nullptr},
    {"R77", "R78", "R79", "R80", "R81", kOldBusiness, "P75"},
    {"R86", "R87", "R88", "R89", "R90", kOldBusiness, "A11"},
    {"R95", "R96", "R97", "R98", "R99", kOldBusiness, "A20"},
    {"R109", "R110", "R111", "R112", "R113", kOldZone, "P82"},
    {"R125", "R126", "R127", "R128", "R129", kOldZone, "P98"},
    {"R134", "R135", "R136", "R137", "R138", kOldRental, "P114"},
    {"R141", "R142", "R143", "R144", "R145", kOldRental, "P121"},
    {"A13", "A14", "A15", "A16", "A17", kOldBusiness, "A29"},
    {"A22", "A23", "A24", "A25", "A26", kOldBusiness, "A38"},
    {"A31", "A32", "A33", "A34", "A35", kOldBusiness, "A47"},
    {"A40", "A41", "A42", "A43", "A44", kOldBusiness, "A56"},
    {"A49", "A50", "A51", "A52", "A53", kOldBusiness, "N22"},
    {"A58", "A59", "A60", "A61", "A62", kOldBusiness, "N12"},
    {"A69", "A70", "A71", "A72", "A73", kOldRental, "A67"},
    {"A76", "A77", "A78", "A79", "A80", kOldRental, "A74"},
    {"A83", "A84", "A85", "A86", "A87", kOldRental, "A81"},
    {"A90", "A91", "A92", "A93", "A94", kOldRental, "A88"},
    {"A97", "A98", "A99", "A100", "A101", kOldRental, "A95"},
    {"A104", "A105", "A106", "A107", "A108", kOldRental, "A102"},
};

// The linear tax's eight places of business.
const OldAdvanceGroup kLinearGroups[] = {
    {"R47", "R48", "R49", "R50", "R51", kOldBusiness, nullptr},
    {"R56", "R57", "R58", "R59", "R60", kOldBusiness, "P75"},
    {"A13", "A14", "A15", "A16", "A17", kOldBusiness, "A11"},
    {"A22", "A23", "A24", "A25", "A26", kOldBusiness, "A20"},
    {"A31", "A32", "A33", "A34", "A35", kOldBusiness, "A29"},
    {"A40", "A41", "A42", "A43", "A44", kOldBusiness, "A38"},
    {"A49", "A50", "A51", "A52", "A53", kOldBusiness, "A47"},
    {"A58", "A59", "A60", "A61", "A62", kOldBusiness, "A56"},
};

// The position of a name here is its index in w->sum, which OldSum finds again by name. The list
// must stay within kOldMaxSums, and its length is repeated by hand in the kind below.
const char* const kScaleSummed[] = {"R31", "R32", "R34", "R35", "R37", "R39", "R40", "R41", "R43", "R46",
                                    "R47", "R48", "R50", "R64", "RE3", "RE4", "R114", "R115", "R130", "R131"};
const char* const kLinearSummed[] = {"R23", "R24", "R26", "R29", "R66", "R67", "R68"};

}  // namespace

// The initialisers are positional and must follow the member order of OldAdvanceKind. The counts
// 20 and 20 repeat the lengths of kScaleGroups and kScaleSummed; the loops trust them, so a
// changed array needs its count changed too.
const OldAdvanceKind kOldPit5{
    false, &IncomeTaxAdvancesBinding, kScaleGroups, 20, true, "POK", kScaleSummed, 20,
    "R34", "R46", "R52", "R54", "R53", "R59", "R62", "R63", "PRZ", {"R551", "R552", "R561", "R562"}, nullptr,
    false, "PIT-5", DefinePit5CalculationFields, ComputePit5Calculation, PrintOldPit5,
};

const OldAdvanceKind kOldPit5L{
    true, &LinearTaxAdvancesBinding, kLinearGroups, 8, false, "PLK", kLinearSummed, 7,
    "R24", "R29", "R31", "R33", "R32", "R38", "R41", "R42", "P41", {"R341", "R342", "R351", "R352"}, "R36",
    true, "PIT-5L", DefinePit5LCalculationFields, ComputePit5LCalculation, PrintOldPit5L,
};

void StartOldAdvanceWork(OldAdvanceWork* w, const OldAdvanceKind& kind, long code) {
  *w = OldAdvanceWork{};
  // Everything is zeroed first, so the kind and the flags have to be set after that. The quarterly
  // and linear flags are read from the partners row that is current now, which must therefore be
  // the row of this partner.
  w->kind = &kind;
  w->partnerCode = code;
  w->quarterly = PartnerFlag(kind.quarterlyFlag) == 'T' ? 'T' : 'N';
  w->linearPartner = !kind.linear && PartnerFlag("PLI") == 'T';
  // The windows start at -1 because the browse closes those whose number is 0 or more; a zero left
  // by the reset would be taken for an open window.
  w->menuWindow = w->printMenuWindow = w->archiveMenuWindow = -1;
}

DbfField* OldField(const OldAdvanceKind& kind, const char* name) { return BoundField(kind.binding, name); }
DbfField** OldSlot(const OldAdvanceKind& kind, const char* name) { return BoundFieldSlot(kind.binding, name); }
double OldAmount(const OldAdvanceKind& kind, const char* name) {
  // A name that the binding does not have counts as 0 here, and storing to such a name does
  // nothing. A misspelt field name therefore shows up as a missing amount, not as an error.
  DbfField* f = OldField(kind, name);
  return f ? f4double(f) : 0;
}
void SetOldAmount(const OldAdvanceKind& kind, const char* name, double value) {
  if (DbfField* f = OldField(kind, name)) f4assign_double(f, value);
}
DbfTable* OldTable(const OldAdvanceKind& kind) { return kind.binding->table; }

double OldSum(const OldAdvanceWork* w, const char* name) {
  const OldAdvanceKind& k = *w->kind;
  for (int i = 0; i < k.summedCount; ++i)
    if (std::strcmp(k.summed[i], name) == 0) return w->sum[i];
  return 0;
}

std::string OldPeriodName(char quarterly, int period) {
  if (quarterly == 'T') return QuarterRoman(period);
  if (period < 1 || period > 12) return {};
  std::string name = MonthTable[period - 1].name;
  // The month names are trimmed on both sides here. For a name of blanks only, find_last_not_of
  // gives npos, npos + 1 wraps to 0 and the whole string is erased, so the result is empty.
  name.erase(name.find_last_not_of(' ') + 1);
  return name.substr(name.find_first_not_of(' ') == std::string::npos ? 0 : name.find_first_not_of(' '));
}

// ---- the ledger, the stock-taking and the parts ------------------------------------------

namespace {

double LedgerPeriod(const OldAdvanceWork* w, int period, bool revenue) {
  // A quarter is turned into its months: quarter 2 gives 3 * 2 - 2 = 4 to 3 * 2 = 6, April to
  // June. For a monthly partner both ends are the period itself and the loop runs once.
  const int first = w->quarterly == 'T' ? 3 * period - 2 : period;
  const int last = w->quarterly == 'T' ? 3 * period : period;
  double total = 0;
  for (int month = first; month <= last; ++month) {
    LedgerMonthTotals totals{};
    if (!LedgerTotalsBinding.table || ReadLedgerMonthTotals(month, &totals) != 0) break;
    total += revenue ? totals.raz : totals.rak;
  }
  return total;
}

}  // namespace

double LedgerPeriodRevenue(const OldAdvanceWork* w, int period) { return LedgerPeriod(w, period, true); }
double LedgerPeriodCosts(const OldAdvanceWork* w, int period) { return LedgerPeriod(w, period, false); }

double OldStockDifference(OldAdvanceWork* w, int period) {
  if (w->linearPartner) return 0;
  const int option = TaxOptions.stockTakingInIncome;
  if (option == kStockNever) return 0;
  // The question comes before the table is opened, so a user who leaves the stock out causes no
  // file access. An option that is neither ask nor never goes on without a question.
  if (option == kStockAsk && Pytanie(MSGID(kMsgStockTaking)) == kKeyEsc) return 0;
  BorrowedBinding stock(&StockTakingBinding, [] { return OpenStockTakingTable(); });
  if (!stock.opened()) return 0;
  // The rules of the opening record are those of the advances from 2022:
  // a quarter is its last month there.
  AdvanceWorkRecord rules{};
  // The borrowed rules take months, so quarter 2 is passed as month 6 with the quarter flag 1. The
  // message flag is copied in and back out, which lets the work record remember across calls that
  // the message was shown.
  rules.quarterly = w->quarterly;
  rules.stockMessageShown = w->stockMessageShown;
  const double difference =
      AdvanceStockDifference(&rules, w->quarterly == 'T' ? 3 * period : period, w->quarterly == 'T' ? 1 : 0);
  w->stockMessageShown = rules.stockMessageShown;
  return difference;
}

double OldPart(const OldAdvanceKind& kind, double share, double amount) {
  // With rounding, a share of 33.33 in 1000.05 is 333.316665 and becomes 333.32. The linear form
  // keeps the unrounded value in its running totals.
  const double part = share * amount / 100;
  return kind.roundParts ? ROUND(part, 2) : part;
}

// ---- the screen's rules --------------------------------------------------------------------

namespace {

// The work record whose screen is running; the control callbacks receive no pointer to it. It is
// null outside RunScreen, and the rules test for that before using it.
OldAdvanceWork* g_screen = nullptr;

// The group's income or loss from its revenue and costs.
void GroupIncome(const OldAdvanceKind& k, const OldAdvanceGroup& g, double revenue, double costs) {
  // Both fields are cleared first, so at most one of them ends up non-zero and a sign change
  // leaves no old value behind. Revenue 1000 and costs 1200 give income 0 and loss 200; equal
  // amounts give 0 in both.
  SetOldAmount(k, g.income, 0);
  SetOldAmount(k, g.loss, 0);
  if (revenue - costs >= 0)
    SetOldAmount(k, g.income, revenue - costs);
  else
    SetOldAmount(k, g.loss, costs - revenue);
}

}  // namespace

void ShowShareAmounts(OldAdvanceWork* w, int group) {
  const OldAdvanceKind& k = *w->kind;
  const OldAdvanceGroup& g = k.groups[group];
  const double share = OldAmount(k, g.share);
  // The order revenue, costs, income, loss fixes the second index of w->parts, and DefineOldGroup
  // places the amounts in the same order. These are display values without rounding; the totals
  // use OldPart instead.
  const char* amounts[4] = {g.revenue, g.costs, g.income, g.loss};
  for (int i = 0; i < 4; ++i) w->parts[group][i] = share * OldAmount(k, amounts[i]) / 100;
}

int OldShareRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  const int group = control->userValue;
  // The rule answers two events. On validation a refused percentage returns 1 with its message and
  // changes nothing; once the value is stored, the parts are worked out from the record again and
  // the controls are redrawn.
  if (e->code == kWeValidate) {
    if (const char* refusal = SharePercentRefusal(e->newDouble)) {
      e->message = refusal;
      return 1;
    }
    return 0;
  }
  if (e->code == kWeStored && g_screen) {
    ShowShareAmounts(g_screen, group);
    RedrawReturnControls(g_screen->controls);
  }
  return 0;
}

// RevenueChanged and CostChanged of every group: the value just entered
// with the group's other amount.
int OldAmountRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored || !g_screen) return 0;
  const int group = control->userValue;
  const OldAdvanceKind& k = *g_screen->kind;
  const OldAdvanceGroup& g = k.groups[group];
  // One rule serves both amounts. The control is told apart by the address of the field slot it
  // was defined with, so this comparison depends on OldScreenField passing that same slot as the
  // source.
  const bool revenue = control->source == OldSlot(k, g.revenue);
  const double value = e->newDouble;
  GroupIncome(k, g, revenue ? value : OldAmount(k, g.revenue), revenue ? OldAmount(k, g.costs) : value);
  ShowShareAmounts(g_screen, group);
  RedrawReturnControls(g_screen->controls);
  return 0;
}

void OldPage(int (*text)(), bool first) {
  if (!first) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(text), 0, kWigetTextBlock);
}

WigetDefinition* OldScreenField(OldAdvanceWork* w, int row, int col, const char* name, bool offered,
                                uint32_t options) {
  return DefineWigetEx(row, col, OldSlot(*w->kind, name), 0,
                       kWigetField | options | (offered ? 0u : uint32_t{kWigetReadOnly}));
}

void DefineOldGroup(OldAdvanceWork* w, int group, int row, int partsCol, bool offered) {
  // The buffer is static because the label gets a pointer to it and is drawn after this function
  // has returned. One buffer is enough: the first group of either form is the one without a title
  // field, and the text is the same firm name.
  static char firmName[72];
  const OldAdvanceKind& k = *w->kind;
  const OldAdvanceGroup& g = k.groups[group];
  if (g.title) {
    DefineWigetEx(row, kFirmNameCol, PartnerSlot(g.title), 0, kWigetField | kWigetReadOnly);
  } else {
    std::snprintf(firmName, sizeof firmName, "%.70s", EnvCurrent()->firmName1);
    DefineWigetEx(row, kFirmNameCol, firmName, 0, kWigetLabel);
  }
  if (WigetDefinition* c = OldScreenField(w, row + 1, kAmountCol, g.share, offered)) {
    c->routine = offered ? OldShareRule : nullptr;
    c->userValue = group;
  }
  // Business 1's revenue and costs come from the ledger.
  const bool typed = offered && group != 0;
  for (const char* name : {g.revenue, g.costs})
    if (WigetDefinition* c = OldScreenField(w, row + (name == g.revenue ? 2 : 3), kAmountCol, name, typed)) {
      c->routine = typed ? OldAmountRule : nullptr;
      c->userValue = group;
    }
  OldScreenField(w, row + 4, kAmountCol, g.income, false);
  OldScreenField(w, row + 5, kAmountCol, g.loss, false);
  // The parts are filled before their controls are defined. The controls point straight into
  // w->parts, so a later ShowShareAmounts with a redraw is enough to refresh them, and w has to
  // outlive the window.
  ShowShareAmounts(w, group);
  for (int i = 0; i < 4; ++i)
    DefineWigetEx(row + 2 + i, partsCol, &w->parts[group][i], 0,
                  kWigetAmount | kWigetReadOnly | WigetWidth(12) | WigetDecimals(2));
}

// ---- the computation ---------------------------------------------------------------------

namespace {

// What the period takes over from the period before.
struct Carried {
  double advancesSum = 0;
  double shares[kOldMaxGroups] = {};
  std::string texts[4];
  double amount = 0;
};

std::string FieldText(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }

// The table has one record buffer, so the previous period's values are copied out before going
// back to the current record. Returns -1 when the previous period is not found or the return
// fails; the caller then stops before changing any entry.
int ReadPrevious(OldAdvanceWork* w, int period, Carried* c) {
  const OldAdvanceKind& k = *w->kind;
  DbfTable* t = OldTable(k);
  const int32_t current = d4recno(t);
  if (SeekAdvancePeriod(t, w->partnerCode, period - 1) != 0) return -1;
  c->advancesSum = OldAmount(k, k.advancesSum);
  for (int i = 0; i < k.groupCount; ++i) c->shares[i] = OldAmount(k, k.groups[i].share);
  for (int i = 0; i < 4; ++i) c->texts[i] = FieldText(OldField(k, k.decisionTexts[i]));
  if (k.carriedAmount) c->amount = OldAmount(k, k.carriedAmount);
  return d4go(t, current) == 0 ? 0 : -1;
}

void ApplyCarried(OldAdvanceWork* w, const Carried& c) {
  const OldAdvanceKind& k = *w->kind;
  SetOldAmount(k, k.previousAdvances, c.advancesSum);
  for (int i = 0; i < k.groupCount; ++i) KeepSharePercent(c.shares[i], OldField(k, k.groups[i].share));
  for (int i = 0; i < 4; ++i)
    if (DbfField* f = OldField(k, k.decisionTexts[i])) std::memcpy(f4ptr(f), c.texts[i].data(), c.texts[i].size());
  if (k.carriedAmount) SetOldAmount(k, k.carriedAmount, c.amount);
}

// A tax-scale partner flagged linear: the business fields emptied (the
// other sources stay).
void EmptyBusinessFields(OldAdvanceWork* w) {
  const OldAdvanceKind& k = *w->kind;
  for (const char* f : {"R19", "R20", "R21", "R22", "R31", "R40", "R41", "R43", "R47", "R48", "R114", "R115",
                        "R130", "R131", "A63", "A64", "A65", "A66"})
    SetOldAmount(k, f, 0);
  for (int i = 0; i < k.groupCount; ++i) {
    const OldAdvanceGroup& g = k.groups[i];
    // Rental groups keep their entries; business and zone groups lose the share as well as the
    // amounts, so they add nothing to the totals.
    if (g.kind == kOldRental) continue;
    for (const char* f : {g.share, g.revenue, g.costs, g.income, g.loss}) SetOldAmount(k, f, 0);
  }
}

// Adds one period's record into the running totals.
void AddPeriodToTotals(OldAdvanceWork* w, bool current) {
  const OldAdvanceKind& k = *w->kind;
  // The sums grow with each call, so ClearTotals must come first and a period may be added just
  // once. The amounts are read from whatever record is in the buffer.
  for (int i = 0; i < k.summedCount; ++i) w->sum[i] += OldAmount(k, k.summed[i]);
  // The rounding to whole units is done per period, before adding: 100.30 + 50.40 is 150.70 and
  // counts as 151.
  if (!k.linear) w->decisionTotal += ROUND(OldAmount(k, "R571") + OldAmount(k, "R572"), 0);
  if (!current) w->usedBefore += OldAmount(k, k.usedHere);
  for (int i = 0; i < k.groupCount; ++i) {
    const OldAdvanceGroup& g = k.groups[i];
    // Each period is weighted with its own share, so a share changed during the year does not
    // alter earlier months. 50% of 1000 in January and 40% of 2000 in February give 500 + 800 =
    // 1300.
    const double share = OldAmount(k, g.share);
    w->revenue[i] += OldPart(k, share, OldAmount(k, g.revenue));
    w->costs[i] += OldPart(k, share, OldAmount(k, g.costs));
  }
}

void ClearTotals(OldAdvanceWork* w) {
  std::memset(w->revenue, 0, sizeof w->revenue);
  std::memset(w->costs, 0, sizeof w->costs);
  std::memset(w->income, 0, sizeof w->income);
  std::memset(w->loss, 0, sizeof w->loss);
  std::memset(w->sum, 0, sizeof w->sum);
  w->decisionTotal = w->usedBefore = 0;
}

bool IsPartnerPeriod(const OldAdvanceWork* w, int period) {
  const OldAdvanceKind& k = *w->kind;
  DbfTable* t = OldTable(k);
  return !d4eof(t) && static_cast<long>(OldAmount(k, "KOD")) == w->partnerCode &&
         static_cast<int>(OldAmount(k, "MIE")) == period;
}

// The ZUS contributions of the period into the entry fields (asked as the
// form says).  -1 when the user stopped at the missing contributions.
int TakeContributions(OldAdvanceWork* w, int period) {
  const OldAdvanceKind& k = *w->kind;
  double social = 0, health = 0, fp = 0;
  // A negative result stops the whole computation, while a positive one leaves the contribution
  // fields as they are and lets the screen open.
  const int rc = ZusPaidForPeriod(w->quarterly, period, w->partnerCode, &social, &health, &fp);
  if (rc < 0) return -1;
  if (rc > 0) return 0;
  if (TaxOptions.labourFundInContributions == 'T') social += fp;
  const struct {
    const char* field;
    double value;
    unsigned question;
  } items[] = {{k.social, social, kMsgCopySocial}, {k.health, health, kMsgCopyHealth}};
  for (const auto& item : items) {
    const double stored = OldAmount(k, item.field);
    // An empty field of the linear form is filled without asking. Otherwise the question appears
    // only if the amounts differ after rounding to grosze: 812.23 stored against 812.234 asks
    // nothing. Esc keeps the stored amount.
    if (k.fillEmptyZusSilently && stored == 0)
      SetOldAmount(k, item.field, item.value);
    else if (ROUND(stored, 2) != ROUND(item.value, 2) && Pytanie(MSGID(item.question)) != kKeyEsc)
      SetOldAmount(k, item.field, item.value);
  }
  return 0;
}

// Business 1 from the ledger's totals of the period.
void TakeLedgerPeriod(OldAdvanceWork* w, int period) {
  const OldAdvanceKind& k = *w->kind;
  // For a tax-scale partner flagged linear the first group has just been emptied, and taking the
  // ledger would fill it again.
  if (w->linearPartner) return;
  const OldAdvanceGroup& g = k.groups[0];
  const double revenue = LedgerPeriodRevenue(w, period), costs = LedgerPeriodCosts(w, period);
  SetOldAmount(k, g.revenue, revenue);
  SetOldAmount(k, g.costs, costs);
  GroupIncome(k, g, revenue, costs);
}

// The entry screen: 1 saved (F2 and the question), 0 left, -1 failed.
// Nothing is written here: the caller writes the entries with the results.
int RunScreen(OldAdvanceWork* w, int period, const std::string& title) {
  // The contributions and ledger amounts must be in the record before the pages are defined,
  // because DefineOldGroup works out the parts shown from the record's fields.
  if (TakeContributions(w, period) != 0) return -1;
  TakeLedgerPeriod(w, period);
  const int bytes = kControlRoom * static_cast<int>(sizeof(WigetDefinition));
  w->controls = static_cast<WigetDefinition*>(take_mem(static_cast<std::size_t>(bytes)));
  if (!w->controls) return -1;
  ResetWigetsDefinition(w->controls, bytes, 1);
  // The former pointer is kept and put back afterwards, so a screen opened from within another one
  // leaves the outer one's rules working. It is set before definePages, so the controls are
  // defined with it in place.
  OldAdvanceWork* outer = g_screen;
  g_screen = w;
  w->kind->definePages(w);
  const int previous = w4select(-1);
  int key = kKeyEsc;
  const int window = DefineDochodoweWindow(kWindowRow, 0, kWindowRows, kWindowColumns, title.c_str(), w->controls, 0);
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    key = ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays);
  }
  CloseReturnWindow(window, &w->controls, true);
  w4select(previous);
  g_screen = outer;
  // Saving takes two consents: the window closed with acceptance, and then the question not left
  // with Esc. Anything else returns 0 and the caller reads the stored record back.
  if (key != kDlgAccepted) return 0;
  return Pytanie(MSGID(kMsgSaveChanges)) != kKeyEsc ? 1 : 0;
}

}  // namespace

int ComputeOldAdvanceEntries(OldAdvanceWork* w, int period) {
  const OldAdvanceKind& k = *w->kind;
  DbfTable* t = OldTable(k);
  if (!t) return -1;
  w->period = period;
  const int32_t record = d4recno(t);
  // The entries stay in memory while the earlier periods are read.
  const std::string entries(d4record(t), d4record_width(t));
  d4changed(t, 0);
  ClearTotals(w);
  d4tag_select(t, k.binding->tags[0]);
  char key[8];
  // The key is the partner code right-aligned to three characters, so code 7 becomes two spaces
  // and a 7. It matches the start of the index key and lands on the partner's first period.
  std::snprintf(key, sizeof key, "%3ld", w->partnerCode);
  bool reached = d4seek_n(t, key, 3) == 0;
  // The records must run 1, 2, 3 and so on without a gap or a duplicate, and period n must be the
  // very record being computed. For period 3 the loop adds 1 and 2, then checks record 3 and
  // leaves without adding it.
  for (int i = 1; reached && i <= period; ++i) {
    if (!IsPartnerPeriod(w, i) || (i == period && d4recno(t) != record)) {
      Alarm(MSGID(kMsgFromArchive));
      reached = false;
      break;
    }
    if (i == period) break;
    AddPeriodToTotals(w, false);
    if (d4skip(t, 1) != 0 && i + 1 <= period) {
      Alarm(MSGID(kMsgFromArchive));
      reached = false;
    }
  }
  if (!reached || d4go(t, record) != 0) {
    RereadReturnRecord(t, record);
    return -1;
  }
  // The entries go back over the stored version of the record and are marked changed again. The
  // current period is added only now, so the totals contain what was just entered and not what the
  // file holds.
  std::memcpy(d4record(t), entries.data(), entries.size());
  d4changed(t, 1);
  AddPeriodToTotals(w, true);
  if (k.compute(w) != 0) {
    RereadReturnRecord(t, record);
    return -1;
  }
  return 0;
}

int ComputeOldAdvance(OldAdvanceWork* w, int period) {
  const OldAdvanceKind& k = *w->kind;
  DbfTable* t = OldTable(k);
  if (!t) return -1;
  const int32_t record = d4recno(t);
  w->period = period;
  w->stockMessageShown = false;
  const std::string name = OldPeriodName(w->quarterly, period);
  std::string lower = name;
  // Months appear in lower case in the title, while a quarter keeps its capital Roman numerals.
  // The conversion works in place on the copy, and the original name stays usable for the quarter.
  c4lower(lower.data());
  const std::string title = PrintfQStr(MSGID(kMsgWindowTitle), w->quarterly == 'T' ? name.c_str() : lower.c_str());

  Carried carried;
  if (period > 1 && ReadPrevious(w, period, &carried) != 0) return -1;
  if (w->linearPartner) EmptyBusinessFields(w);
  // The ledger's month totals are brought up to date before RunScreen reads them for the first
  // group.
  RecomputeLedgerTotalsForAdvance();
  if (period > 1) ApplyCarried(w, carried);
  // The check follows the carrying over, so a share taken from the previous period counts. It is a
  // notice and does not stop the computation; a partner flagged linear is spared it because the
  // business share is meant to be empty.
  if (OldAmount(k, k.groups[0].share) == 0 && !w->linearPartner) Uwaga(MSGID(kMsgFirstShare));

  const int screen = RunScreen(w, period, title);
  if (screen != 1) {
    RereadReturnRecord(t, record);
    return screen < 0 ? -1 : 0;
  }
  if (ComputeOldAdvanceEntries(w, period) != 0) return -1;
  // Up to 2011 the advance of the next period was paid with this one's.
  const bool paidAhead = WorkingYear() <= kLastYearWithPaidAhead && period == (w->quarterly == 'T' ? 3 : 11);
  if (paidAhead) {
    const std::string next = OldPeriodName(w->quarterly, period + 1);
    if (Pytanie(PrintfQStr(MSGID(kMsgAddNextAdvance), next.c_str())) != kKeyEsc)
      SetOldAmount(k, k.paid, OldAmount(k, k.paid) + OldAmount(k, k.advance));
  }
  set_pass_inf(1, OldField(k, "INF"));
  // This is the one write of the computation. Up to here a failure or a refusal reads the stored
  // record back, so entries never reach the file without their results.
  if (d4write(t, record) != 0 || d4flush(t) != 0) {
    RereadReturnRecord(t, record);
    return -1;
  }
  k.print(w);
  // The order takes the paid amount from the record buffer, so this record is made current again
  // after the printout.
  d4go(t, record);
  if (Pytanie(MSGID(kMsgIssueTransfer)) != kKeyEsc) {
    const AdvanceOrder order{OldAmount(k, k.paid), period, w->quarterly, k.formSymbol, nullptr, k.formSymbol};
    IssueAdvanceOrder(&order, t, OldField(k, k.paid));
  }
  return 0;
}
