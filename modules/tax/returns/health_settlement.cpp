/*
 * Runs the yearly settlement as a cycle around one partner row. The row is locked and read into a
 * HealthColumns record, the record is computed, stored back and written, and the window's controls
 * show the row's own fields. Each accepted edit goes through the same cycle, with g_window holding
 * the totals and texts that have no field in the row. On acceptance the columns are copied to the
 * partner's April record in the ZUS table. The printout reads the partner row again, while the
 * view of a ZUS record reads that record and never changes it. Both routes take their layout from
 * the working year, with 2024 as the dividing line.
 */
#include "modules/tax/returns/health_settlement.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_print.h"
#include "env/print/page_sink.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/health_compute.h"
#include "modules/tax/returns/partner_form.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/zus_record.h"

namespace {

// From this working year the settlement always starts anew (no change of
// form is kept) and counts the months of the whole year.
constexpr int kFirstWholeYearWindow = 2024;
constexpr int kAprilMonth = 4;
// IMP and IMK each cover half a year and stop at 6, while MZDR covers the whole year and stops at
// 12. The same numbers serve as defaults for months still at 0.
constexpr int kMaxHalfYearMonths = 6, kMaxYearMonths = 12;
// Capacity of the control array. The fullest window, the one before 2024, defines 30 controls, so
// new fields must be counted against this number.
constexpr int kControls = 90;

// These are pointers to functions, not page numbers. The windows pass the pointer itself to the
// text block, while the printout calls the function and passes its int.
inline constexpr int (*SettlementPage)() = TaxResource<1121>;
inline constexpr int (*SettlementPage2024)() = TaxResource<1122>;
inline constexpr int (*ShortSettlementPage)() = TaxResource<1123>;
inline constexpr int (*ZusViewPage)() = TaxResource<1124>;
inline constexpr int (*ZusViewPage2024)() = TaxResource<1125>;
inline constexpr int (*SettlementPrint)() = TaxResource<1136>;
inline constexpr int (*SettlementPrint2024)() = TaxResource<1137>;
constexpr int kPrintWidth = 82, kPrintHeight = 35;

// Code 4 has no entry because AnnualHealthSettlement turns that form away before a window opens. A
// null text ends each of these lists.
const CodeListEntry kSettledFormList[] = {{"1. PIT   podatek wg skali", 1},
                                          {"2. PIT-L podatek liniowy ", 2},
                                          {"3. ryczałt od przychodów "_cp, 3},
                                          {nullptr, 0}};
const CodeListEntry kSettledChangeList[] = {{"1. NIE", 1},
                                            {"2. ryczałt -> PIT"_cp, 2},
                                            {"3. ryczałt -> PIT od lipca"_cp, 3},
                                            {"4. PIT-L -> PIT", 4},
                                            {nullptr, 0}};
const CodeListEntry kWorkingChangeList[] = {
    {"1. NIE", 1},          {"2. PIT -> PIT-L", 2},     {"3. PIT -> ryczałt"_cp, 3},    {"4. PIT-L -> PIT", 4},
    {"5. PIT-L -> ryczałt"_cp, 5}, {"6. ryczałt -> PIT"_cp, 6}, {"7. ryczałt -> PIT-L"_cp, 7}, {nullptr, 0}};

int WorkingYear() { return EnvCurrent()->workingYear; }
DbfTable* Partners() { return PartnersBinding.table; }


// The window's working values.
struct SettlementWindow {
  // Row number in the partners table, which also serves as the partner's code in the ZUS table.
  int32_t record = 0;
  bool full = false;
  // The two total controls point straight at these members, so a new value shows after a redraw
  // without being set in the control.
  double toPay = 0, toRefund = 0;
  char settledYear[12] = {}, workingYear[12] = {};
  char fopText[40] = {}, ilrText[40] = {};
  WigetDefinition* controls = nullptr;
};
SettlementWindow* g_window = nullptr;

// Without an open window there is nowhere to keep the totals. The printout therefore computes its
// own from the row.
void SetTotals(const HealthColumns& c) {
  if (!g_window) return;
  const HealthTotals totals = HealthSettlementTotals(c);
  g_window->toPay = totals.toPay;
  g_window->toRefund = totals.toRefund;
}

// The partner row is written after every computation: Esc afterwards keeps
// what was computed.
void WriteRow() {
  // Writes the row buffer, so StoreHealthColumns has to come first. The flush follows at once,
  // since the window may stay open for long.
  DbfTable* t = Partners();
  if (!t || !g_window) return;
  d4write(t, g_window->record);
  d4flush(t);
}

// Finds the controls by the address of their field slot, the same PartnerSlot value they were
// defined with. It must therefore run after the controls exist.
void Disable(bool on, std::initializer_list<const char*> names) {
  if (!g_window || !g_window->controls) return;
  for (const char* name : names) StateOfWigetsBySrc_(kWsDisabled, on ? 1 : 0, g_window->controls, PartnerSlot(name), nullptr);
}

// In the scale and linear columns the upper three fields follow RPWP or RPWL and the lower three
// follow SSKP or SSKL. With RPWP 0 and SSKP 350, for example, PRZP, RPWP and RSKP are disabled
// while SSKP, ZAPP and ZWRP stay open. The short window is left alone.
void SetFieldStates(const HealthColumns& c) {
  if (!g_window || !g_window->full) return;
  Disable(c.rpwp == 0, {"PRZP", "RPWP", "RSKP"});
  Disable(c.sskp == 0, {"SSKP", "ZAPP", "ZWRP"});
  Disable(c.rpwl == 0, {"PRZL", "RPWL", "RSKL"});
  Disable(c.sskl == 0, {"SSKL", "ZAPL", "ZWRL"});
  // From 2024 the window has no KOSR control, so there is nothing to switch.
  if (WorkingYear() < kFirstWholeYearWindow) Disable(c.zfo != 2, {"KOSR"});
  // The revenue is entered wherever the lump-sum column counts it.
  Disable(!(c.fop == 3 || c.zfo == 2 || c.zfo == 3), {"PRZR"});
  // One condition governs the whole lump-sum column below the revenue, because PRZR has its own
  // rule above.
  Disable(c.rpwr == 0, {"RPWR", "RSKR", "SSKR", "ZAPR", "ZWRR"});
}

// One edit can change figures in several columns and the totals, so every control is marked
// instead of tracing which ones were touched.
void RedrawAll() {
  if (!g_window || !g_window->controls) return;
  std::vector<WigetSlot> slots;
  WigetFlatten(g_window->controls, &slots);
  for (const WigetSlot& s : slots) s.control->state |= kWsRedraw;
}

// The partner's code is the row number itself. Anything that renumbers the partner rows would
// attach ZUS records to the wrong person.
long PartnerCode() { return g_window ? g_window->record : 0; }

// The settlement computed anew from the row (the settled year's data
// gathered first when asked), written, and the window refreshed.
void Recompute(bool collect) {
  // The order matters: the read picks up what was just typed into the row, gathering must come
  // before computing, and storing before writing. Totals and field states come last because they
  // depend on the computed record.
  HealthColumns c = ReadHealthColumns();
  const int year = WorkingYear();
  if (collect) CollectHealthSettlementData(PartnerCode(), PartnerNumber("REC"), PartnerFlag("KWA"), &c, year);
  ComputeHealthColumns(&c, year);
  StoreHealthColumns(c);
  WriteRow();
  SetTotals(c);
  SetFieldStates(c);
  RedrawAll();
}

// Gathers nothing and leaves the field states alone, as the short window has one fixed set of
// fields.
void RecomputeSimple() {
  HealthColumns c = ReadHealthColumns();
  ComputeSimpleHealthColumns(&c);
  StoreHealthColumns(c);
  WriteRow();
  SetTotals(c);
  RedrawAll();
}

// Reacts once the amount is already in the row, since both computations read it from there.
// Passing false keeps the typed amount, which gathering the year's data again could replace.
int AmountRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  if (g_window && g_window->full)
    Recompute(false);
  else
    RecomputeSimple();
  return 0;
}

int MonthsRule(WigetEvent* e, WigetDefinition*, int32_t limit) {
  if (e->code != kWeStored) return 0;
  // All three month fields are checked whichever one was edited. An 8 in IMP becomes 6 and a 13 in
  // MZDR becomes 12 before the computation sees them.
  for (const char* name : {"IMP", "IMK", "MZDR"}) {
    DbfField* f = PartnerField(name);
    const long most = std::strcmp(name, "MZDR") == 0 ? kMaxYearMonths : kMaxHalfYearMonths;
    if (f && f4long(f) > most) f4assign_long(f, most);
  }
  (void)limit;
  Recompute(false);
  return 0;
}

// The change of form in the settled year: F4 its list, F5 the data
// gathered and computed anew; a changed code gathers them too.
int ChangeRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  switch (e->code) {
    case kWeEntered:
      set_fun_help("F4", "Lista", 4);
      set_fun_help("F5", "Przelicz", 5);
      return 0;
    case kWeLeaving:
      remove_fun_help("F4");
      remove_fun_help("F5");
      return 0;
    case kWeChanged:
      // Another change of form alters which of the settled year's data count, so they are gathered
      // again and amounts typed earlier may be replaced.
      Recompute(true);
      return 0;
    case kWeKey:
      break;
    default:
      return 0;
  }
  if (e->key == kKeyF5) {
    Recompute(true);
    // The key is replaced by Home so that F5 has no further effect in the field.
    e->key = kKeyHome;
    return 0;
  }
  if (e->key == kKeyF4) {
    // The number in the text is the position in this short list, not the stored code. The second
    // entry here stores 4, which kSettledChangeList shows as "4. PIT-L -> PIT".
    static const CodeListEntry kFromLinear[] = {{"1. nie", 1}, {"2. PIT-L -> PIT", 4}, {nullptr, 0}};
    static const CodeListEntry kFromLumpSum[] = {
        {"1. nie", 1}, {"2. ryczałt -> PIT"_cp, 2}, {"3. ryczałt -> PIT od lipca"_cp, 3}, {nullptr, 0}};
    const CodeListEntry* list = PartnerNumber("FOP") == 2 ? kFromLinear : kFromLumpSum;
    // The list opens a window of its own, so the current one is remembered and selected again
    // before the control is touched.
    int window = w4select(-1);
    const int chosen = OpenSelectionList(list, static_cast<int>(PartnerNumber("ZFO")), control->row + 1, control->col);
    w4select(window);
    // A choice is put into the control and confirmed as if by Enter. Leaving the list without a
    // choice keeps the old code.
    if (chosen > 0) {
      WigetSetLong(control, chosen);
      e->key = kKeyEnter;
    } else {
      e->key = kKeyHome;
    }
    return 0;
  }
  // Typing is blocked here: a key that neither confirms, leaves nor moves up or down becomes Home.
  // The code can then come only from the list, which keeps it within the changes offered for the
  // form.
  if (e->key != kKeyEnter && e->key != kKeyEsc && e->key != kKeyF2 && e->key != kKeyUp && e->key != kKeyDown)
    e->key = kKeyHome;
  return 0;
}

int WindowKeys(int key, int, int32_t) {
  if (key == kKeyF6) PrintHealthSettlement();
  return 0;
}

WigetDefinition* Amount(int row, int col, const char* name, bool editable) {
  // The control is bound to the slot of the row's field, so it shows whatever the last computation
  // stored. Read-only amounts get no routine, as no edit can start from them.
  WigetDefinition* c = DefineWigetEx(row, col, PartnerSlot(name), 0, kWigetField | (editable ? 0u : static_cast<unsigned>(kWigetReadOnly)));
  if (editable) c->routine = AmountRule;
  return c;
}
void Label(int row, int col, const char* text) { DefineWigetEx(row, col, text, 0, kWigetLabel); }

// Only the first and fourth rows take input; the others are results. The lump-sum column leaves
// its first row empty because its revenue, and before 2024 also KOSR, stands above the shared
// rows.
void ColumnRows(int firstRow) {
  static const char* const kColumns[3][6] = {{"PRZP", "RPWP", "RSKP", "SSKP", "ZAPP", "ZWRP"},
                                             {"PRZL", "RPWL", "RSKL", "SSKL", "ZAPL", "ZWRL"},
                                             {nullptr, "RPWR", "RSKR", "SSKR", "ZAPR", "ZWRR"}};
  static const int kCols[3] = {38, 51, 64};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 6; ++i)
      if (kColumns[k][i]) Amount(firstRow + i, kCols[k], kColumns[k][i], i == 0 || i == 3);
}

void FullControls(int year) {
  // The two layouts must stay in step with their text pages. Up to 2023 there is a row for the
  // change of form and two month fields; from 2024 the change is always 1 and MZDR alone holds the
  // months.
  const bool from2024 = year >= kFirstWholeYearWindow;
  DefineWigetEx(1, 0, reinterpret_cast<const void*>(from2024 ? SettlementPage2024 : SettlementPage), 0,
                kWigetTextBlock);
  Label(2, 28, g_window->settledYear);
  Label(2, 41, g_window->fopText);
  if (from2024) {
    Label(3, 28, g_window->workingYear);
    Label(3, 41, g_window->ilrText);
    Amount(9, 64, "PRZR", true);
  } else {
    Label(3, 35, g_window->settledYear);
    WigetDefinition* zfo = DefineWigetEx(3, 41, PartnerSlot("ZFO"), reinterpret_cast<intptr_t>(kSettledChangeList),
                                         kWigetCodeField | kWigetSub1);
    zfo->routine = ChangeRule;
    Label(4, 28, g_window->workingYear);
    Label(4, 41, g_window->ilrText);
    Amount(8, 64, "PRZR", true);
    Amount(9, 64, "KOSR", true);
  }
  ColumnRows(10);
  DefineWigetEx(17, 38, &g_window->toPay, 0, kWigetAmount | kWigetReadOnly | WigetWidth(12) | WigetDecimals(2));
  DefineWigetEx(19, 38, &g_window->toRefund, 0, kWigetAmount | kWigetReadOnly | WigetWidth(12) | WigetDecimals(2));
  if (from2024) {
    DefineWigetEx(21, 55, PartnerSlot("MZDR"), 0, kWigetField)->routine = MonthsRule;
  } else {
    DefineWigetEx(23, 21, PartnerSlot("IMP"), 0, kWigetField)->routine = MonthsRule;
    DefineWigetEx(24, 21, PartnerSlot("IMK"), 0, kWigetField)->routine = MonthsRule;
  }
}

void ShortControls() {
  DefineWigetEx(1, 0, reinterpret_cast<const void*>(ShortSettlementPage), 0, kWigetTextBlock);
  Label(2, 26, g_window->ilrText);
  // Only the scale and linear columns can appear, since forms 3 and 4 without a settled-year form
  // are refused before this window. The contribution sum is the single field open to editing.
  const bool scale = PartnerNumber("ILR") == 1;
  const char* const names[6] = {scale ? "PRZP" : "PRZL", scale ? "RPWP" : "RPWL", scale ? "RSKP" : "RSKL",
                                scale ? "SSKP" : "SSKL", scale ? "ZAPP" : "ZAPL", scale ? "ZWRP" : "ZWRL"};
  static const int kRows[6] = {5, 6, 7, 8, 10, 12};
  for (int i = 0; i < 6; ++i) Amount(kRows[i], 38, names[i], i == 3);
}

std::string TitleOf(int settled) { return PrintfQStr("Zdrowotne - dane do rozliczenia roku %i", settled); }

int RunWindow(int rows, bool full) {
  const int bytes = kControls * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  if (!controls) return -1;
  // The array must be in g_window before the controls are set up, because SetFieldStates and
  // RedrawAll reach them through it.
  g_window->controls = controls;
  g_window->full = full;
  // Has to run before any DefineWigetEx, whose calls do not name the array they fill.
  ResetWigetsDefinition(controls, bytes, 1);
  if (full)
    FullControls(WorkingYear());
  else
    ShortControls();
  HealthColumns c = ReadHealthColumns();
  SetTotals(c);
  SetFieldStates(c);

  const std::string title = TitleOf(WorkingYear() - 1);
  int previous = w4select(-1);
  // Centres the window on 30 screen rows: 24 rows start at 3, 26 at 2 and the short window's 15 at
  // 7.
  int window = DefineWprowadzWindow((30 - rows) / 2, 1, rows, 78, title.c_str(), controls, 0);
  // If the window cannot be opened this value stays, and the caller treats it like Esc: nothing is
  // copied to the ZUS table.
  int key = kKeyEsc;
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    set_fun_help("F6", "Drukuj", 2);
    key = ActivateWindow(window, nullptr, WindowKeys, kDlgNoQuestions | kDlgEnterStays);
    remove_help_line();
    w4deactivate(window);
    w4close(window);
  }
  // The controls are released before the array that holds them. Clearing the pointer afterwards
  // makes Disable and RedrawAll return early.
  FreeWigets(controls);
  free_mem(&controls);
  g_window->controls = nullptr;
  w4select(previous);
  return key;
}

// The row read again under its lock for the window; false when the wait
// was given up.
bool LockRow(int32_t record) { return go_and_lock(Partners(), record) == 0; }

void ReleaseRow(int32_t record) {
  DbfTable* t = Partners();
  // Clearing the changed mark first drops edits that were never written; otherwise moving to the
  // record could still save them. The move then reads the row afresh, so the partners list shows
  // what is on disk.
  d4changed(t, 0);
  d4unlock(t);
  if (record >= 1 && record <= d4reccount(t)) d4go(t, record);
}

}  // namespace

int AnnualHealthSettlement() {
  DbfTable* t = Partners();
  if (!t || d4eof(t)) return 0;
  const int32_t record = d4recno(t);
  if (!IsPartnerNotCoworker(PartnerField("KTU"))) return 0;
  const int year = WorkingYear(), settled = year - 1;
  const long fop = PartnerNumber("FOP"), ilr = PartnerNumber("ILR");
  if (fop == 4) {
    MessageWindow(kMwWarning, PrintfQStr("W roku %i wspólnik rozliczał podatek kartą podatkową !"_cp, settled),
                  "Nie ma rocznego rozliczenia składki zdrowotnej."_cp, nullptr);
    return 0;
  }
  // The short settlement has no lump-sum column, so without the settled year's form these two
  // working-year forms cannot be handled.
  if (fop == 0 && (ilr == 3 || ilr == 4)) {
    MessageWindow(kMwWarning, PrintfQStr("Brak informacji o formie opodatkowania w roku %i !", settled),
                  "Nie możemy rozliczyć składki zdrowotnej."_cp, nullptr);
    return 0;
  }
  if (!LockRow(record)) return 0;

  SettlementWindow state;
  // The state lives on this function's stack and g_window points to it only while the window runs.
  // The former pointer is put back at the end.
  SettlementWindow* outer = g_window;
  g_window = &state;
  state.record = record;
  std::snprintf(state.settledYear, sizeof state.settledYear, "%i", settled);
  std::snprintf(state.workingYear, sizeof state.workingYear, "%i", year);
  StrCopy(state.fopText, sizeof state.fopText, CodeListText(kSettledFormList, static_cast<int>(fop)));
  StrCopy(state.ilrText, sizeof state.ilrText, CodeListText(kTaxFormList, static_cast<int>(ilr)));

  HealthColumns c = ReadHealthColumns();
  // A month count of 0 means not entered yet and becomes the full period. A 0 entered by hand
  // therefore returns as 6 or 12 at the next opening.
  if (c.imp == 0) c.imp = kMaxHalfYearMonths;
  if (c.imk == 0) c.imk = kMaxHalfYearMonths;
  if (c.mzdr == 0) c.mzdr = kMaxYearMonths;
  int rows;
  bool full;
  if (fop == 0) {
    // The settled year's form is not known: the working year's column
    // with the contribution of January.
    c.zfo = c.zfp = 1;
    // The row still holds the sums of the previous opening. Without this reset January would be
    // added again each time: a contribution of 400 would show as 800 the second time.
    c.sskp = c.sskl = 0;
    AddJanuaryHealthContribution(record, &c);
    ComputeSimpleHealthColumns(&c);
    rows = 15;
    full = false;
  } else {
    // Before 2024 a row with ZFO already set is shown as it was left, including amounts typed by
    // hand. From 2024 each opening gathers and computes anew.
    if (year >= kFirstWholeYearWindow || c.zfo == 0) {
      c.zfo = c.zfp = 1;
      CollectHealthSettlementData(record, PartnerNumber("REC"), PartnerFlag("KWA"), &c, year);
      ComputeHealthColumns(&c, year);
    }
    rows = year >= kFirstWholeYearWindow ? 24 : 26;
    full = true;
  }
  // The window reads its figures from the row, so the record is stored and written before it
  // opens. Closing with Esc keeps this state.
  StoreHealthColumns(c);
  WriteRow();

  const int key = RunWindow(rows, full);
  int result = key == -1 ? -1 : 0;
  if (key == kDlgAccepted) {
    WriteRow();
    // The partner's lock is given up before a lock in the ZUS table is asked for, so the two are
    // not held together. The row stays current, as the copy below reads its fields.
    d4unlock(t);
    const int number = SaveHealthSettlementToZus(record);
    if (number > 0) {
      Informacja(PrintfQStr("Dane zapisane w raporcie ZUS nr %i za kwiecień !"_cp, number));
    } else if (number == 0) {
      MessageWindow(kMwWarning, "Brak raportu ZUS za kwiecień !"_cp, "Dane rocznego rozliczenia składki zdrowotnej"_cp,
                    "nie zostały zapisane."_cp, nullptr);
    }
  }
  ReleaseRow(record);
  g_window = outer;
  return result;
}

int SaveHealthSettlementToZus(long partnerCode) {
  // The caller may already have this table open through the same binding. Its state is set aside
  // and the pointer cleared, so that the open below works on its own instance; the binding is
  // restored on every path.
  TableBinding saved = OwnerZusContributionsBinding;
  OwnerZusContributionsBinding.table = nullptr;
  const int year = WorkingYear();
  int result = -1;
  if (OpenOwnerZusContributionsTable(year, kOpenNoCreate) == 0 && OwnerZusContributionsBinding.table) {
    DbfTable* zus = OwnerZusContributionsBinding.table;
    DbfField* kod = BoundField(&OwnerZusContributionsBinding, "KOD");
    DbfField* mie = BoundField(&OwnerZusContributionsBinding, "MIE");
    DbfField* num = BoundField(&OwnerZusContributionsBinding, "NUM");
    d4tag_select(zus, OwnerZusContributionsBinding.tags[1]);
    char key[16];
    // Month in two places, then partner code in five: partner 17 gives " 4   17". The widths must
    // match the index key.
    std::snprintf(key, sizeof key, "%2d%5ld", kAprilMonth, partnerCode);
    int32_t last = 0;
    // A partner can have several April reports. The walk follows the index while partner and month
    // still match and keeps the last record not marked as deleted.
    for (int rc = d4seek(zus, key); rc == 0 && !d4eof(zus); rc = d4skip(zus, 1)) {
      if (f4long(kod) != partnerCode || f4int(mie) != kAprilMonth) break;
      if (!d4deleted(zus)) last = d4recno(zus);
    }
    result = 0;
    if (last > 0 && go_and_lock(zus, last) == 0) {
      // These names exist under the same spelling in both tables. KOSR and the month counts are
      // not copied, so the view of a ZUS record cannot show them.
      static const char* const kCopied[] = {"ZFO",  "ZFP",  "FORP", "PRZP", "RPWP", "RSKP", "SSKP", "ZAPP",
                                            "ZWRP", "FORL", "PRZL", "RPWL", "RSKL", "SSKL", "ZAPL", "ZWRL",
                                            "FORR", "PRZR", "RPWR", "RSKR", "SSKR", "ZAPR", "ZWRR"};
      for (const char* name : kCopied) {
        DbfField* to = BoundField(&OwnerZusContributionsBinding, name);
        DbfField* from = PartnerField(name);
        if (!to || !from) continue;
        // Amounts are copied as numbers. The column flags hold a single letter, so their first
        // character is enough.
        if (f4type(from) == 'N')
          f4assign_double(to, f4double(from));
        else
          f4assign_char(to, f4ptr(from)[0]);
      }
      result = write_and_unlock(zus) == 0 ? f4int(num) : -1;
    } else if (last > 0) {
      result = -1;
    }
  }
  if (OwnerZusContributionsBinding.table) d4close(OwnerZusContributionsBinding.table);
  OwnerZusContributionsBinding = saved;
  return result;
}

namespace {

// Amounts of the printout: 12 wide, 2 decimals, grouped when it fits, a
// zero left blank.
constexpr unsigned kPrintedAmount = PtAmount(12, 2u | 0x10u | 0x40u);

void PutAmount(PrintContext* ctx, int row, int col, double value) {
  PrintDouble(ctx, kPtCell, row, col, kPtValue, value, kPrintedAmount);
}
void PutText(PrintContext* ctx, int row, int col, const std::string& text) {
  PrintString(ctx, kPtCell, row, col, kPtValue, text.c_str(), 0u);
}

// Takes its figures from the current partner row, not from the window, so inside the window it
// prints the state after the last computation.
int SettlementPrintPage(PrintContext* ctx) {
  const int year = WorkingYear(), settled = year - 1;
  const bool from2024 = year >= kFirstWholeYearWindow;
  PrintDefinePage(ctx, nullptr, kPrintWidth, kPrintHeight, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 0;
  LayPrintTemplate(ctx, from2024 ? SettlementPrint2024() : SettlementPrint());
  const HealthColumns c = ReadHealthColumns();
  const HealthTotals totals = HealthSettlementTotals(c);
  PutText(ctx, 0, 2, TrimFldsToQStr_(PartnerField("IM1"), PartnerField("NAZ"), nullptr));
  const std::string settledText = std::to_string(settled), workingText = std::to_string(year);
  PutText(ctx, 3, 38, settledText);
  PutText(ctx, 5, 27, settledText);
  PutText(ctx, 5, 41, CodeListText(kSettledFormList, c.fop));
  if (!from2024) {
    PutText(ctx, 6, 34, settledText);
    PutText(ctx, 6, 41, CodeListText(kSettledChangeList, c.zfo));
  }
  PutText(ctx, 7, 27, workingText);
  PutText(ctx, 7, 41, CodeListText(kTaxFormList, c.ilr));
  const double scale[6] = {c.przp, c.rpwp, c.rskp, c.sskp, c.zapp, c.zwrp};
  const double linear[6] = {c.przl, c.rpwl, c.rskl, c.sskl, c.zapl, c.zwrl};
  const double lumpSum[5] = {c.rpwr, c.rskr, c.sskr, c.zapr, c.zwrr};
  for (int i = 0; i < 6; ++i) {
    PutAmount(ctx, 16 + 2 * i, 37, scale[i]);
    PutAmount(ctx, 16 + 2 * i, 52, linear[i]);
  }
  // The lump-sum column has five values starting at row 18, next to the second row of the other
  // columns. Its revenue is printed higher up, at row 14 from 2024 and row 12 before.
  for (int i = 0; i < 5; ++i) PutAmount(ctx, 18 + 2 * i, 67, lumpSum[i]);
  if (from2024) {
    PutAmount(ctx, 14, 67, c.przr);
  } else {
    PutAmount(ctx, 12, 67, c.przr);
    PutAmount(ctx, 14, 67, c.kosr);
  }
  PutAmount(ctx, 28, 37, totals.toPay);
  PutAmount(ctx, 30, 37, totals.toRefund);
  if (from2024) {
    PutText(ctx, 32, 55, std::to_string(c.mzdr));
  } else {
    PutText(ctx, 33, 23, std::to_string(c.imp));
    PutText(ctx, 34, 23, std::to_string(c.imk));
  }
  PrintEndPage(ctx);
  return 1;
}

}  // namespace

int PrintHealthSettlement() {
  return PrintFixedPages(PartnersBinding.table, "ZDW", "ZDROWOTNE - roczne rozliczenie", kPrintWidth, kPrintHeight, 1,
                         SettlementPrintPage);
}

namespace {

DbfField** ZusSlot(const char* name) {
  // The loop variable must be a reference: the result is the address of the slot inside the
  // binding, and a copy would yield the address of a local.
  for (DbfField*& f : OwnerZusContributionsBinding.fields)
    if (f && std::strcmp(f->name, name) == 0) return &f;
  return nullptr;
}

// The settled year's form of the ZUS record's partner (0 when its row is
// not at hand); the partners table keeps its position.
long PartnerFormOfRecord() {
  DbfTable* t = Partners();
  const long code = static_cast<long>(ZusAmount("KOD"));
  // The record's KOD is used as a row number, so it is checked against the table's size before the
  // move.
  if (!t || code < 1 || code > d4reccount(t)) return 0;
  const int32_t saved = d4recno(t);
  long form = 0;
  if (d4go(t, static_cast<int32_t>(code)) == 0) form = PartnerNumber("FOP");
  if (saved >= 1 && saved <= d4reccount(t)) d4go(t, saved);
  return form;
}

struct ZusView {
  double toPay = 0, toRefund = 0;
  char zfoText[40] = {}, zfpText[40] = {};
};

void ViewControls(ZusView* view, bool from2024) {
  // The 2024 page lacks the lines for the changes of form, so everything below moves up by 4.
  const int shift = from2024 ? 4 : 0;
  DefineWigetEx(1, 0, reinterpret_cast<const void*>(from2024 ? ZusViewPage2024 : ZusViewPage), 0, kWigetTextBlock);
  if (!from2024) {
    DefineWigetEx(2, 40, view->zfoText, 0, kWigetLabel);
    DefineWigetEx(3, 40, view->zfpText, 0, kWigetLabel);
  }
  static const char* const kFlags[3] = {"FORP", "FORL", "FORR"};
  static const int kFlagCols[3] = {46, 59, 73};
  for (int k = 0; k < 3; ++k)
    DefineWigetEx(6 - shift, kFlagCols[k], ZusSlot(kFlags[k]), 0, kWigetSwitchField | kWigetReadOnly);
  static const char* const kColumns[3][6] = {{"PRZP", "RPWP", "RSKP", "SSKP", "ZAPP", "ZWRP"},
                                             {"PRZL", "RPWL", "RSKL", "SSKL", "ZAPL", "ZWRL"},
                                             {"PRZR", "RPWR", "RSKR", "SSKR", "ZAPR", "ZWRR"}};
  static const int kCols[3] = {38, 51, 64};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 6; ++i) {
      // The first amount stands apart from the rest: rows 8, then 10 to 14, or 4, then 6 to 10
      // from 2024.
      const int row = (i == 0 ? 8 : 9 + i) - shift;
      DefineWigetEx(row, kCols[k], ZusSlot(kColumns[k][i]), 0, kWigetField | kWigetReadOnly);
    }
  const unsigned amount = kWigetAmount | kWigetReadOnly | WigetWidth(12) | WigetDecimals(2);
  DefineWigetEx(16 - shift, 38, &view->toPay, 0, amount);
  DefineWigetEx(18 - shift, 38, &view->toRefund, 0, amount);
}

}  // namespace

int ShowHealthSettlementOfZusRecord(int key) {
  DbfTable* zus = OwnerZusContributionsBinding.table;
  if (key != kKeyF6 || !zus || d4eof(zus) || d4bof(zus)) return 0;
  if (ZusFlag("TYP") == 'P') return 0;
  if (static_cast<int>(ZusAmount("MIE")) != kAprilMonth) {
    MessageWindow(kMwWarning, "Roczne rozliczenie zdrowotnego tylko dla kwietnia!", nullptr);
    return 1;
  }
  // ZFO 0 marks a record without a settlement, because AnnualHealthSettlement turns a 0 into 1
  // before anything is copied here.
  if (static_cast<int>(ZusAmount("ZFO")) == 0 || PartnerFormOfRecord() == 4) {
    MessageWindow(kMwWarning, "Brak rocznego rozliczenia zdrowotnego!", nullptr);
    return 1;
  }
  ZusView view;
  // The columns are netted into one balance, so at most one total is above 0. With ZAPP 300 and
  // ZWRL 120 the result is 180 to pay and 0 to refund.
  const double d = (ZusAmount("ZAPP") + ZusAmount("ZAPL") + ZusAmount("ZAPR")) -
                   (ZusAmount("ZWRP") + ZusAmount("ZWRL") + ZusAmount("ZWRR"));
  view.toPay = d > 0 ? d : 0;
  view.toRefund = d < 0 ? -d : 0;
  StrCopy(view.zfoText, sizeof view.zfoText, CodeListText(kSettledChangeList, static_cast<int>(ZusAmount("ZFO"))));
  StrCopy(view.zfpText, sizeof view.zfpText, CodeListText(kWorkingChangeList, static_cast<int>(ZusAmount("ZFP"))));

  const int year = WorkingYear();
  const bool from2024 = year >= kFirstWholeYearWindow;
  const int rows = from2024 ? 17 : 21;
  const int bytes = 40 * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  if (!controls) return 1;
  ResetWigetsDefinition(controls, bytes, 1);
  ViewControls(&view, from2024);
  const std::string title = TitleOf(year - 1);
  const int previous = w4select(-1);
  const int window = DefineWprowadzWindow((30 - rows) / 2, 1, rows, 78, title.c_str(), controls, 0);
  if (window >= 0) {
    ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgViewOnly);
    w4deactivate(window);
    w4close(window);
  }
  FreeWigets(controls);
  free_mem(&controls);
  w4select(previous);
  return 1;
}
