#include "modules/tax/lumpsum/lumpsum_window.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/advances/advance_order.h"
#include "modules/tax/advances/advance_window.h"
#include "modules/tax/lumpsum/lumpsum_compute.h"
#include "modules/tax/lumpsum/lumpsum_health.h"
#include "modules/tax/lumpsum/lumpsum_prints.h"
#include "modules/tax/returns/lumpsum_record.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/zus/zus_advances.h"
#include "platform/keys.h"

namespace {

enum : unsigned {
  kMsgSocialFromZus = 49,     // "Czy przepisać składki na ubezpieczenia społeczne z deklaracji ZUS ?"
  kMsgHealthFromZus = 51,     // "Czy przepisać składkę na ubezpieczenie zdrowotne z deklaracji ZUS ?"
  kMsgWindowTitle = 67,       // "DANE DO OBLICZENIA PODATKU za %s"
  kMsgModifyShare = 389,      // "Zmodyfikuj udział w działalności podstawowej !"
  kMsgIssueTransfer = 20058,  // "Czy wystawić przelew ?"
  kMsgPleaseWait = 50030,     // " Proszę czekać. "
};

// The law's turning points of the health deduction: in 2022 the months
// before June deduct what was entered, June half of January to May.
constexpr int kFirstHealthYear = 2022, kHealthSumMonth = 6;
constexpr int kControlRoom = 170;
constexpr int kWindowRows = 27, kWindowColumns = 80;
constexpr uint32_t kShown = kWigetField | kWigetReadOnly;
constexpr uint32_t kShownAmount = kWigetAmount | kWigetReadOnly | WigetWidth(11) | WigetDecimals(2);

inline constexpr int (*RevenuePage)() = TaxResource<993>;
inline constexpr int (*MonthTaxPage)() = TaxResource<994>;
inline constexpr int (*QuarterTaxPage)() = TaxResource<1017>;

int WorkingYear() { return EnvCurrent()->workingYear; }
double A(const char* name) { return RyczaltAmount(name); }

// The window's titles, kept while it stands.
struct WindowTexts {
  char revenue[80];
  char tax[80];
};

LumpSumWindowContext* Ctx() { return LumpSumContext; }

// ---- the controls' states and rules ---------------------------------------------------------

void Disable(bool on, std::initializer_list<const char*> names) {
  WigetDefinition* controls = Ctx() ? Ctx()->controls : nullptr;
  if (!controls) return;
  for (const char* name : names) StateOfWigetsBySrc_(kWsDisabled, on ? 1 : 0, controls, RyczaltSlot(name), nullptr);
}

void SetStates() {
  WigetDefinition* controls = Ctx() ? Ctx()->controls : nullptr;
  if (!controls) return;
  Disable(A("NPR") == 0, {"UNP", "NPU"});
  // The other revenue and its share while there is no share of it.
  const int noOther = A("IUD") == 0 ? 1 : 0;
  for (int g = 0; g < kLumpSumGroups; ++g)
    for (char prefix : {'I', 'B'})
      StateOfWigetsBySrc_(kWsDisabled, noOther, controls, RyczaltSlotOf(prefix, kLumpSumGroupSuffix[g]), nullptr);
  Disable(noOther, {"IRA", "BIR"});
}

void RedrawAll() {
  WigetDefinition* controls = Ctx() ? Ctx()->controls : nullptr;
  if (!controls) return;
  std::vector<WigetSlot> slots;
  WigetFlatten(controls, &slots);
  for (const WigetSlot& s : slots) s.control->state |= kWsRedraw;
}

void Recompute() {
  ComputeLumpSumMonth(Ctx());
  SetStates();
  RedrawAll();
}

int RecomputeOnChange(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) Recompute();
  return 0;
}

// The share of the register revenue and of the private rental: above 0, at
// most 100.  A disabled share (the private rental's while there is none) is
// not checked: F2 checks every control.
int ShareValidatorPositive(WigetEvent* e, WigetDefinition* c, int32_t user) {
  if (e->code == kWeValidate) {
    if (c->state & kWsDisabled) return 0;
    if (e->newDouble <= 0) {
      e->message = "Udział musi być większy od zera!"_cp;
      return 1;
    }
    return RefuseShareOutOfRange(e);
  }
  return RecomputeOnChange(e, c, user);
}

// The share of the other revenue: 0 to 100.
int ShareValidatorNonNegative(WigetEvent* e, WigetDefinition* c, int32_t user) {
  if (e->code == kWeValidate) return RefuseShareOutOfRange(e);
  return RecomputeOnChange(e, c, user);
}

WigetDefinition* Field(int row, int col, const char* name, WigetRoutine routine = nullptr) {
  WigetDefinition* c = DefineWigetEx(row, col, RyczaltSlot(name), 0, routine ? kWigetField : kShown);
  if (c) c->routine = routine;
  return c;
}
// An entered value that changes nothing else.
void Entered(int row, int col, const char* name) { DefineWigetEx(row, col, RyczaltSlot(name), 0, kWigetField); }
void Amount(int row, int col, const double* value) { DefineWigetEx(row, col, value, 0, kShownAmount); }

// ---- the pages ----------------------------------------------------------------------------

void RevenueControls(WindowTexts* texts) {
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(RevenuePage), 0, kWigetTextBlock);
  DefineWigetEx(1, 2, texts->revenue, 0, kWigetLabel);
  for (int g = 0; g < kLumpSumGroups; ++g) {
    const std::string sfx = kLumpSumGroupSuffix[g];
    const int row = 8 + g;
    Field(row, 13, ("E" + sfx).c_str());
    Field(row, 25, ("S" + sfx).c_str());
    Field(row, 37, ("I" + sfx).c_str(), RecomputeOnChange);
    Field(row, 49, ("B" + sfx).c_str());
  }
  Field(18, 13, "ERA");
  Field(18, 25, "RSR");
  Field(18, 37, "IRA");
  Field(18, 49, "BIR");
  Field(6, 25, "UDZ", ShareValidatorPositive);
  Field(6, 49, "IUD", ShareValidatorNonNegative);
  Field(5, 64, "NPR", RecomputeOnChange);
  Field(6, 64, "UNP", ShareValidatorPositive);
  Field(11, 64, "NPU");
  // The exemption follows from the revenue and the reliefs: shown only.
  Field(20, 63, "ZWO");
  Field(21, 38, "OST", RecomputeOnChange);
  Field(21, 63, "NST", RecomputeOnChange);
  Field(22, 38, "OZU", RecomputeOnChange);
  Field(22, 63, "OIN", RecomputeOnChange);
  Field(23, 63, "OTP", RecomputeOnChange);
  Field(24, 63, "DLM", RecomputeOnChange);
  Field(25, 63, "DLW", RecomputeOnChange);
}

void MonthTaxControls(LumpSumWindowContext* c, WindowTexts* texts) {
  DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(MonthTaxPage), 0, kWigetTextBlock);
  DefineWigetEx(1, 2, texts->tax, 0, kWigetLabel);
  for (int i = 0; i < kLumpSumRates; ++i) {
    const std::string sfx = kLumpSumRateSuffix[i];
    const int row = 9 + i;
    Field(row, 9, ("C" + sfx).c_str());
    Field(row, 21, ("U" + sfx).c_str());
    Amount(row, 29, &c->afterChanges[i]);
    Field(row, 41, ("O" + sfx).c_str());
    Field(row, 53, ("P" + sfx).c_str());
    Field(row, 65, ("R" + sfx).c_str());
  }
  Field(19, 9, "CIR");
  Amount(19, 29, &c->afterChangesTotal);
  Field(19, 41, "ORZ");
  Field(19, 65, "RRY");
  Field(22, 62, "RNA");
  Entered(24, 62, "ZAP");
}

void QuarterTaxControls(LumpSumWindowContext* c, WindowTexts* texts) {
  DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(QuarterTaxPage), 0, kWigetTextBlock);
  DefineWigetEx(1, 2, texts->tax, 0, kWigetLabel);
  Amount(2, 64, &c->periodExempt);
  Field(3, 38, "KST");
  Field(3, 64, "KSN");
  Field(4, 38, "KZU");
  Field(4, 64, "KZD");
  Field(5, 64, "KTP");
  Field(6, 38, "DLM");
  Field(6, 64, "DLW");
  Amount(7, 64, &c->carriedShown);
  for (int i = 0; i < kLumpSumRates; ++i) {
    const std::string sfx = kLumpSumRateSuffix[i];
    const int row = 12 + i;
    Amount(row, 9, &c->periodRevenue[i]);
    Field(row, 21, ("U" + sfx).c_str());
    Amount(row, 29, &c->afterChanges[i]);
    Field(row, 41, ("O" + sfx).c_str());
    Field(row, 53, ("P" + sfx).c_str());
    Field(row, 65, ("R" + sfx).c_str());
  }
  Amount(22, 9, &c->periodTotal);
  Amount(22, 29, &c->afterChangesTotal);
  Field(22, 41, "ORZ");
  Field(22, 65, "RRY");
  Field(24, 62, "RNA");
  Entered(25, 62, "ZAP");
}

void DefineControls(LumpSumWindowContext* c, WindowTexts* texts, int month) {
  const int bytes = kControlRoom * static_cast<int>(sizeof(WigetDefinition));
  ResetWigetsDefinition(c->controls, bytes, 1);
  RevenueControls(texts);
  const bool quarterEnd = IsQuarterEndMonth(month) != 0;
  if (!c->quarterly)
    MonthTaxControls(c, texts);
  else if (quarterEnd)
    QuarterTaxControls(c, texts);
}

// F5: the health contribution's computation page.
int HealthDataKey(int key, int, int32_t) {
  if (key == kKeyF5) PrintHealthCalcData(Ctx());
  return 0;
}

std::string MonthName(int month) {
  return month >= 1 && month <= 12 ? Trim(MonthTable[month - 1].name) : std::string();
}

// The row as it is stored again: what the buffer holds is dropped.
void DropChanges(DbfTable* t, int32_t record) {
  d4changed(t, 0);
  if (record >= 1 && record <= d4reccount(t)) d4go(t, record);
}

// The contributions of the partner's ZUS declarations into OZU and OIN,
// each after its question unless `ask` is false.
void TakeContributions(LumpSumWindowContext* c, int month, bool ask) {
  const int year = WorkingYear();
  double social = 0, fp = 0, other = 0, health = 0;
  const bool found =
      ZusOfPreviousMonth(year, month, c->partnerRecord, 'N', &social, &fp, &other, &health) == 0;
  if (found) {
    double v = social;
    if (TaxOptions.labourFundInContributions == 'T') v += fp;
    v = ROUND(v, 2);
    if (std::fabs(A("OZU") - v) >= 0.005 && (!ask || Pytanie(MSGID(kMsgSocialFromZus)) != kKeyEsc))
      SetRyczaltAmount("OZU", v);
  } else {
    health = 0;
  }
  if (year == kFirstHealthYear && month == kHealthSumMonth) {
    double h = 0;
    HealthPaidJanuaryToMay2022(c->partnerRecord, &h);
    SetRyczaltAmount("OIN", ROUND(h * 0.5, 2));
  } else if (year > kFirstHealthYear || month > kHealthSumMonth) {
    const double v = ROUND(health * 0.5, 2);
    if (std::fabs(A("OIN") - v) >= 0.005 && (!ask || Pytanie(MSGID(kMsgHealthFromZus)) != kKeyEsc))
      SetRyczaltAmount("OIN", v);
  }
}

}  // namespace

int PrepareLumpSumMonth(LumpSumWindowContext* c, int month, int mode, bool takeZus) {
  if (!c || !RyczaltTable()) return -1;
  c->month = month;
  ClearLumpSumAccumulators(c);
  if (AccumulateEarlierMonths(c, month) < 0) return -1;
  if (mode == 0) {
    WaitMessage wait(nullptr, nullptr, true, false);
    if (A("UDZ") == 0) Uwaga(MSGID(kMsgModifyShare));
    if (LoadRegisterRevenueOfMonth(c, month) == 0) return -1;
  }
  TakeContributions(c, month, !takeZus);
  ComputeLumpSumMonth(c);
  LumpSumHealthContribution(c, c->partnerRecord, month);
  return 0;
}

int ComputeLumpSumWindow(LumpSumWindowContext* c, int month, int mode) {
  DbfTable* t = RyczaltTable();
  if (!c || !t) return -1;
  const int32_t record = d4recno(t);
  const bool quarterEnd = IsQuarterEndMonth(month) != 0;
  if (mode == 1 && Pytanie("Czy chcesz ponownie podsumować ewidencję przychodów?"_cp) != kKeyEsc) mode = 0;
  LumpSumWindowContext* outer = LumpSumContext;
  LumpSumContext = c;
  if (PrepareLumpSumMonth(c, month, mode, false) != 0) {
    DropChanges(t, record);
    LumpSumContext = outer;
    return -1;
  }

  WindowTexts texts{};
  const std::string period = c->quarterly && quarterEnd ? QuarterRoman((month + 2) / 3) : MonthName(month);
  std::snprintf(texts.revenue, sizeof texts.revenue, "%s", PrintfQStr(MSGID(kMsgWindowTitle), MonthName(month).c_str()));
  std::snprintf(texts.tax, sizeof texts.tax, "%s", PrintfQStr(MSGID(kMsgWindowTitle), period.c_str()));
  const int bytes = kControlRoom * static_cast<int>(sizeof(WigetDefinition));
  c->controls = static_cast<WigetDefinition*>(take_mem(static_cast<std::size_t>(bytes)));
  if (!c->controls) {
    DropChanges(t, record);
    LumpSumContext = outer;
    return -1;
  }
  DefineControls(c, &texts, month);
  SetStates();

  const int previous = w4select(-1);
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  set_fun_help("F5", "zdrowotne - obliczenia", 2);
  const int window = DefineBroAppeWindow(-1, -1, kWindowRows, kWindowColumns, "RYCZAŁT"_cp, 0, c->controls, 0);
  int key = kKeyEsc;
  if (window >= 0) key = ActivateWindow(window, nullptr, HealthDataKey, kDlgNoQuestions | kDlgEnterStays);
  const bool accepted = key == kDlgAccepted;
  int result = 0;
  bool saved = false;
  if (accepted && AskSaveForm(0)) {
    LumpSumHealthContribution(c, c->partnerRecord, month);
    set_pass_inf(1, RyczaltField("INF"));
    result = d4write(t, record) == 0 && d4flush(t) == 0 ? 1 : -1;
    saved = result == 1;
  }
  if (!saved) DropChanges(t, record);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  remove_help_line();
  FreeWigets(c->controls);
  free_mem(&c->controls);
  c->controls = nullptr;
  w4select(previous);

  if (accepted && (!c->quarterly || quarterEnd)) {
    PrintLumpSumMonth(c, month);
    const double due = A("RNA");
    if (due > 0 && Pytanie(MSGID(kMsgIssueTransfer)) != kKeyEsc)
      IssueLumpSumTransfer(c, c->quarterly ? (month + 2) / 3 : month, due);
    if (c->quarterly && quarterEnd) PrintLumpSumPeriod(c, month);
  }
  LumpSumContext = outer;
  return result;
}

int IssueLumpSumTransfer(LumpSumWindowContext* c, int period, double amount) {
  if (!c) return 0;
  c->transferAmount = ROUND(amount, 0);
  c->transferPeriod = period;
  AdvanceOrder order{};
  order.amount = c->transferAmount;
  order.period = period;
  order.quarterly = c->quarterly ? 'T' : 'N';
  order.symbol = "PPE";
  order.obligation = "RYCZAŁT EWIDENCJON."_cp;
  order.titleHead = "PPE Ryczałt"_cp;
  IssueAdvanceOrder(&order, RyczaltTable(), RyczaltField("ZAP"));
  return 0;
}
