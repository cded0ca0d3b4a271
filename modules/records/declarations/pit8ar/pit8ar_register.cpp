// The PIT-8AR register (see pit8ar_register.h).
#include "modules/records/declarations/pit8ar/pit8ar_register.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cash/settlement.h"
#include "common/decl/payments/payment_orders.h"
#include "common/firm/zus_options.h"
#include "common/lists/dialog_pages.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/transfer/transfer_window.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_file.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/monthly/month_rows.h"
#include "modules/records/declarations/monthly/month_sheet.h"
#include "modules/records/declarations/pit8ar/pit8ar_print.h"
#include "modules/records/declarations/pit8ar/pit8ar_variants.h"
#include "modules/records/declarations/pit8ar/pit8ar_xml.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/shell/records_menu.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Runs the list of monthly PIT-8AR amounts, the window that edits one month, its printed sheet and
// the payment order. Pit8arRegisterBrowse picks the year's version, puts a RegisterRun on its
// stack and points g_run at it; RunList then shows the months, and the menu handlers work on the
// current row. The helpers Binding, F, V and Set find the right table through g_run, so one
// handler serves both storages. Edits stay in the record buffer until MonthItem writes or discards
// them. The purpose window, its defaults, the contract sum and the recomputation can also be
// called from outside.
enum : unsigned { kMsgTitle = 302, kMsgAskTransfer = 20058 };
enum : int { kItemCompute = 5361, kItemPrint = 5362, kItemForm = 5366, kItemExport = 5367, kItemTransfer = 5365 };
constexpr int kFilterKeep = 45, kFilterSkip = 40;
constexpr long kCarriedOver = 99;

int WorkingYear() { return EnvCurrent()->workingYear; }
// Cuts a negative difference to 0, so a remuneration or reduction larger than the tax gives
// nothing to pay: 50 - 80 becomes 0.
double Positive(double x) { return x > 0 ? x : 0; }
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }

// The register that runs: the year's version and where its months live.
struct RegisterRun {
  // Not null once g_run points at the run: Pit8arRegisterBrowse returns before that when no
  // version was found. The handlers that read g_run->v directly rely on it.
  const Pit8arVariant* v = nullptr;
  TableBinding* binding = nullptr;
  // Stays negative when no menu window could be opened; RunList then shows the list without a menu
  // and has nothing to close.
  int menu = -1;
  ScrollColumn columns[6]{};
  TextCtrlDefinition panel[16]{};
};
RegisterRun* g_run = nullptr;

bool InRows() { return g_run && g_run->v->storage == Pit8arStorage::kAnnualRows; }
// Without a running register this falls back to the old monthly table, just as InRows answers
// false then, so the two agree on the storage.
TableBinding* Binding() { return g_run ? g_run->binding : &LumpSumMonthsBinding; }
DbfTable* Table() { return Binding()->table; }
DbfField* F(const char* name) { return BoundField(Binding(), name); }
// A field the table lacks counts as 0 here and is skipped by Set, so a sum over a list of names
// survives a missing field.
double V(const char* name) { return F(name) ? f4double(F(name)) : 0; }
void Set(const char* name, double v) {
  if (DbfField* f = F(name)) ToFieldCopyDouble(f, v);
}
// The month number is held in K01 in the annual rows and in MIE in the old table. Callers check
// the range 1 to 12 themselves before using it as an index.
int RowMonth() { return static_cast<int>(f4long(F(InRows() ? "K01" : "MIE"))); }

// ---- the yearly table's window (before 2018) --------------------------------------------

// One line of the window: the label and the field of each layout (from
// 2015, before 2015; null: no field), hundredths before 2015.
struct TableLine {
  const char* label;
  const char* from2015;
  const char* before2015;
  // A computed line is shown read-only and gets no RecalcRule, because RecalcTable overwrites its
  // value.
  bool computed;
};
const TableLine kTableLines[] = {
    {"1. Wygrane w konkursach, grach i zakładach wzajemnych"_cp, "C01", "C01", false},
    {"2. Świadczenia otrzymane przez emerytów lub rencistów byłych prac."_cp, "C02", "C02", false},
    {"3. Świadczenia pieniężne otrzymane przez funkcjonariuszy służb mun."_cp, "C03", "C03", false},
    {"4. Jednorazowe odszkodowania za skrócenie okresu wypowiedzenia"_cp, "C04", "C04", false},
    {"5. Kwoty wypłat z indywidualnego konta zabezpieczenia emerytalnego"_cp, "C05", nullptr, false},
    {"6. Należności osób zagranicznych"_cp, "C06", "C05", false},
    {"7. Odsetki od pożyczek, odsetki i dyskonto od papierów wart."_cp, "RE1", "C06", false},
    {"8. Odsetki lub inne przychody od środków pieniężnych"_cp, "RE2", "C07", false},
    {"9. Dywidendy i inne przychody z udziału w zyskach osób prawnych"_cp, "C09", "C08", false},
    {"10. Przychody z udziału w funduszach kapitałowych"_cp, "C10", "C09", false},
    {"11. Wypłaty z funduszy emerytalnych"_cp, "C11", "C10", false},
    {"12. Przychody z przeniesienia udziałów"_cp, "C12", "C11", false},
    {"13. Przychody z praw poboru"_cp, "C13", "C12", false},
    {"14. Inne należności niewymienione w wierszach 1-13"_cp, "C14", "C13", false},
    {"15. Suma pobranego zryczałtowanego podatku"_cp, "RE3", "C14", true},
    {"16. Wynagrodzenie z tytułu terminowego wpłacenia podatku"_cp, "C16", "C15", false},
    {"17. Kwota do wpłaty"_cp, "RE4", "C16", true},
};
bool Before2015() { return WorkingYear() < 2015; }
// The fields kept in hundredths before 2015, edited as złoty.
const char* const kHundredths[] = {"C06", "C07", "C14", "C16"};
// The złoty copies of the hundredths fields while the window is open. value[i] belongs to
// kHundredths[i], so the order and length of the two must change together.
struct Working {
  double value[4];
};
// Set by MonthItem for a year before 2015, around the recalculation and the window, and put back
// afterwards. Null means that the fields themselves hold the amounts.
Working* g_working = nullptr;
WigetDefinition* g_controls = nullptr;

bool WorkingOfName(const char* field) {
  for (const char* f : kHundredths)
    if (std::strcmp(field, f) == 0) return true;
  return false;
}

// Gives null both for a field not kept in hundredths and when no working copy is active; callers
// then use the table field directly.
double* WorkingOf(const char* field) {
  if (!g_working) return nullptr;
  for (int i = 0; i < 4; ++i)
    if (std::strcmp(field, kHundredths[i]) == 0) return &g_working->value[i];
  return nullptr;
}
// Prefers the złoty copy. Reading C06 or C07 straight from the record during editing would give
// the old value, and a hundred times too large.
double Item(const char* field) {
  if (double* w = WorkingOf(field)) return *w;
  return V(field);
}

// The total and the amount to pay are built from the items, with the remuneration taken off last.
// From 2015, C01 = 100, RE1 = 20.50 and C16 = 3 give RE3 = 120.50 and RE4 = 117.50.
void RecalcTable() {
  // This branch writes through WorkingOf without a null test, so g_working must be set before any
  // recalculation for a year before 2015. C06 and C07 are taken from the złoty copies and the
  // other items from the record, which puts all terms of the sum in the same unit.
  if (Before2015()) {
    double sum = Item("C06") + Item("C07");
    for (const char* f : {"C01", "C02", "C03", "C04", "C05", "C08", "C09", "C10", "C11", "C12", "C13"}) sum += V(f);
    *WorkingOf("C14") = sum;
    *WorkingOf("C16") = Positive(sum - V("C15"));
    return;
  }
  double sum = 0;
  for (const char* f : {"C01", "C02", "C03", "C04", "C05", "C06", "RE1", "RE2", "C09", "C10", "C11", "C12", "C13",
                        "C14"})
    sum += V(f);
  Set("RE3", sum);
  // RE3 is read back from the record, so the amount to pay starts from the total as the field
  // stores it.
  Set("RE4", Positive(V("RE3") - V("C16")));
}

// ---- the annual rows' window (from 2018) ------------------------------------------------

const char* RowLabel(const char* field) {
  static const struct {
    const char* field;
    const char* label;
  } kLabels[] = {
      {"N01", "Należności osób zagranicznych, wymienione w art.29"_cp},
      {"N02", "Wygrane w konkursach, grach i zakładach wzajemnych"_cp},
      {"N03", "Świadczenia otrzymane przez emerytów lub rencistów byłych prac."_cp},
      {"N04", "Świadczenia pieniężne otrzymane przez funkcjonariuszy"_cp},
      {"N06", "Należności z art.13 pkt 2 i 5-9 z umów z osobą niebędącą prac."_cp},
      {"N08", "Jednorazowe odszkodowania za skrócenie okresu wypowiedzenia"_cp},
      {"N09", "Wypłaty z indywidualnego konta zabezpieczenia emerytalnego"_cp},
      {"O01", "Odsetki od pożyczek, odsetki i dyskonto od papierów wart."_cp},
      {"O03", "Odsetki lub inne przychody od środków pieniężnych"_cp},
      {"N12", "Dywidendy i inne przychody z udziału w zyskach osób prawnych"_cp},
      {"N13", "Przychody z udziału w funduszach kapitałowych"_cp},
      {"N15", "Wypłaty z funduszy emerytalnych"_cp},
      {"N16", "Przychody z przeniesienia udziałów"_cp},
      {"N17", "Przychody z praw poboru"_cp},
      {"N23", "Inne należności niewymienione w poprzednich wierszach"_cp},
      {"N33", "Przychody z tytułu umorzenia tytułów uczestnictwa"_cp},
      {"N34", "Przychody z odpłatnego zbycia udziałów w spółce"_cp},
      {"O06", "Pomniejszenie podatku (art. 26eb)"_cp},
      {"O07", "Podatek do zapłaty"_cp},
      {"N35", "Odsetki pomniejszające środki na rachunku mieszkaniowym"_cp},
      {"N26", "Wypłaty z PPK - wypłata transferowa"_cp},
      {"N27", "Wypłaty z PPK - zwrot"_cp},
      {"N28", "Wypłaty z PPK - wypłata w ratach"_cp},
      {"N29", "Wypłaty z PPK - wypłata jednorazowa"_cp},
      {"N30", "Wypłaty z PPK - wypłata małżonkowi"_cp},
      {"N31", "Wypłaty z PPK - inne"_cp},
      {"O04", "Suma pobranego zryczałtowanego podatku"_cp},
      {"N25", "Wynagrodzenie z tytułu terminowego wpłacenia podatku"_cp},
      {"O05", "Kwota do wpłaty"_cp},
  };
  // A linear search by exact field name. Items without an entry of their own, such as N05 or N10,
  // get the general label after the loop; the number put before it by the caller tells them apart.
  for (const auto& l : kLabels)
    if (std::strcmp(l.field, field) == 0) return l.label;
  return "Inne należności zryczałtowane"_cp;
}

void Recalc() {
  if (InRows()) Pit8arRecompute();
  else RecalcTable();
}

// Attached to the editable amounts. It waits for the stored event, when the new value is already
// in its field or working copy, and redraws all controls because the totals stand elsewhere in the
// window.
int RecalcRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) {
    Recalc();
    RedrawAllWigets(g_controls);
  }
  return 0;
}

void Label(int row, int col, const char* text) { DefineWigetEx(row, col, text, 0, kWigetLabel); }

void TableWindowControls(const std::string& caption) {
  Label(1, 49, caption.c_str());
  int row = 3;
  for (const TableLine& l : kTableLines) {
    Label(row, 1, l.label);
    const char* field = Before2015() ? l.before2015 : l.from2015;
    WigetDefinition* w = nullptr;
    // A field with a working copy is edited there and not in the record, so the user types 12.34
    // although the record keeps 1234.
    if (double* working = field ? WorkingOf(field) : nullptr) {
      w = DefineWigetEx(row, 68, working, 0, kWigetAmount | (l.computed ? kWigetReadOnly : 0u));
    } else if (field) {
      // From 2015 the fields whose names begin with R carry grosze; they start two columns further
      // left to make room for the decimals.
      const bool grosze = field[0] == 'R';
      w = DefineWigetEx(row, grosze ? 68 : 70, BoundFieldSlot(Binding(), field), 0,
                        kWigetField | (l.computed ? kWigetReadOnly : 0u));
    }
    if (w && !l.computed) w->routine = RecalcRule;
    ++row;
  }
}

// The month form of the versions from 2023: five pages of the items in
// the later form's order, the three computed amounts not editable.
void MonthPagesControls(const std::string& caption) {
  // Field names page by page, each shorter row closed by nullptr; the last row fills all nine
  // places and ends by the array bound. The sequence also sets the printed numbers.
  static const char* const kPages[5][9] = {
      {"N01", "N02", "N03", "N04", "N05", "N06", "N08", "N09", nullptr},
      {"N07", "N10", "N11", "N26", "N33", "O01", "O02", "O03", nullptr},
      {"N12", "N13", "N14", "N15", "N16", "N17", "N18", "N19", nullptr},
      {"N20", "N34", "N21", "N27", "N28", "N29", "N30", "N31", nullptr},
      {"N22", "N32", "N23", "O04", "N25", "O05", "O06", "O07", "N35"},
  };
  // The texts are static because the window runs after this function has returned. The pages hold
  // 8 + 8 + 8 + 8 + 9 = 41 items, which fit the 45 places; enlarge the array when adding more.
  static char labels[45][72];
  // Counts on across the pages: the second page starts at 9, and O04, the fourth item of the last
  // page, gets number 36.
  int number = 0;
  for (int page = 0; page < 5; ++page) {
    if (page > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
    Label(1, 2, caption.c_str());
    static char numbers[5][8];
    std::snprintf(numbers[page], sizeof numbers[page], "%d/5", page + 1);
    Label(1, 76, numbers[page]);
    int row = 3;
    for (const char* field : kPages[page]) {
      if (!field) break;
      const bool computed = std::strcmp(field, "O04") == 0 || std::strcmp(field, "O05") == 0 ||
                            std::strcmp(field, "O07") == 0;
      std::snprintf(labels[number], sizeof labels[number], "%d. %s", number + 1, RowLabel(field));
      Label(row, 1, labels[number++]);
      WigetDefinition* w = DefineWigetEx(row, 66, BoundFieldSlot(Binding(), field), 0,
                                         kWigetField | (computed ? kWigetReadOnly : 0u));
      // N35 is editable but starts no recalculation, since entering it is not meant to move the
      // totals in this window.
      if (w && !computed && std::strcmp(field, "N35") != 0) w->routine = RecalcRule;
      row += 2;
    }
  }
}

void RowsWindowControls(const std::string& caption) {
  // The version's item table drives the pages here. The static buffers allow for 40 labels and 8
  // page numbers, so a version with more items needs larger ones or its own page layout, as
  // monthPages has.
  const Pit8arVariant& v = *g_run->v;
  if (v.monthPages) return MonthPagesControls(caption);
  // Rounds up to whole pages of ten: 23 items give (23 + 9) / 10 = 3 pages, the last with three
  // items.
  const int pages = (v.itemCount + 9) / 10;
  for (int page = 0; page < pages; ++page) {
    if (page > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
    Label(1, 2, caption.c_str());
    static char numbers[8][24];
    std::snprintf(numbers[page], sizeof numbers[page], "%d/%d", page + 1, pages);
    Label(1, 76, numbers[page]);
    int row = 3;
    for (int k = page * 10; k < v.itemCount && k < page * 10 + 10; ++k) {
      const Pit8arItem& item = v.items[k];
      static char labels[40][72];
      std::snprintf(labels[k], sizeof labels[k], "%d. %s", k + 1, RowLabel(item.field));
      Label(row, 1, labels[k]);
      // The fields are twelve wide: they end before the frame.
      WigetDefinition* w = DefineWigetEx(row, 66, BoundFieldSlot(Binding(), item.field), 0,
                                         kWigetField | (item.computed ? kWigetReadOnly : 0u));
      if (w && !item.computed) w->routine = RecalcRule;
      row += 2;
    }
  }
}

// The month window over the current row: true when F2 accepted it.
bool RunMonthWindow(int month) {
  constexpr int kControls = 100;
  const int bytes = kControls * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  if (!controls) return false;
  WigetDefinition* outer = g_controls;
  // RecalcRule redraws through this pointer, so it must be set before the window runs. The outer
  // value comes back at the end, because the array is freed by then.
  g_controls = controls;
  ResetWigetsDefinition(controls, bytes, 1);
  // The caption is passed on by pointer, so this string has to live until the controls are freed.
  const std::string caption = MonthOfWorkingYearCaption(month);
  int key = 0;
  if (InRows()) {
    RowsWindowControls(caption);
    key = RunFormWindow(1, 0, 24, 80, RcQStr(kMsgTitle), controls);
  } else {
    TableWindowControls(caption);
    key = RunFormWindow(1, 0, 24, 80, RcQStr(kMsgTitle), controls);
  }
  FreeWigets(controls);
  free_mem(&controls);
  g_controls = outer;
  return key == kDlgAccepted;
}

// ---- the payment order -------------------------------------------------------------------

double AmountToPay() {
  // From 2023 the amount after the reduction, O07, is the one to pay; before that it is O05.
  if (InRows()) return V(WorkingYear() >= 2023 ? "O07" : "O05");
  // This reads the stored record, not the working copies, hence the division: 12345 in C16 is
  // 123.45 to pay.
  return Before2015() ? V("C16") / 100 : V("RE4");
}

void PaymentOrder() {
  const int month = RowMonth();
  PayrollTaxOrderWindow(AmountToPay(), month, ZusOptions.choice44, "PIT-8AR",
                        PrintfQStr("%s za m-c %2d", RcQStr(kMsgTitle), month));
}

// ---- the list ----------------------------------------------------------------------------

int Redraw(int32_t at) { return browse_call(0, at) == 0 ? 0 : -3; }

// " Oblicz " (collect) and " Modyfikuj ": the whole table locked while the
// window is open; a lock given up does nothing.
int MonthItem(int collect) {
  DbfTable* t = Table();
  if (!t || d4eof(t) || d4recno(t) < 1) return 0;
  const int32_t at = d4recno(t);
  const int month = RowMonth();
  if (month < 1 || month > 12) return 0;
  if (InRows() && !Pit8arVariantOfYear(WorkingYear())) return RecordsFunctionNotBuilt();
  if (set_lock(t, -1) != 0) return Redraw(at);
  // Go back to the row once the lock is held, so that what follows works on the intended record.
  d4go(t, at);
  bool filled = true;
  if (collect) {
    double flatRate = 0, foreign = 0;
    // Both sums must succeed. If the user gives up waiting in either one, nothing is filled in,
    // the window is skipped and the row stays as it was.
    filled = SumFlatRateContractTax(month, 0, &flatRate) == 0 && SumFlatRateContractTax(month, 1, &foreign) == 0;
    d4go(t, at);
    if (filled) {
      // The sums go into the record buffer only; they reach the table when the window is accepted.
      if (InRows()) {
        Set("N06", flatRate);
        Set("N01", foreign);
      } else {
        Set(Before2015() ? "C13" : "C14", flatRate);
        Set(Before2015() ? "C05" : "C06", foreign);
      }
    }
  }
  bool accepted = false;
  if (filled) {
    Working working{};
    Working* outer = g_working;
    // The copies are loaded before Recalc, which needs them in these years. They are taken from
    // the fields after collecting, and the collected fields are not among the four.
    if (!InRows() && Before2015()) {
      for (int i = 0; i < 4; ++i) working.value[i] = V(kHundredths[i]) / 100;
      g_working = &working;
    }
    // Bring the totals in line with the amounts just collected before the window shows them.
    Recalc();
    accepted = RunMonthWindow(month);
    if (accepted) {
      // Back to hundredths: 12.34 becomes 1234. The rounding matters because a product such as
      // 12.34 * 100 need not be exactly whole in binary.
      if (g_working)
        for (int i = 0; i < 4; ++i) Set(kHundredths[i], ROUND(working.value[i] * 100, 0));
      set_pass_inf(1, F("INF"));
      d4write(t, at);
      d4flush(t);
    }
    g_working = outer;
  }
  // Reached after Esc and after failed collecting. Clearing the changed mark first keeps the move
  // from writing the buffer; going to the row then brings back its stored values.
  if (!accepted) {
    d4changed(t, 0);
    d4go(t, at);
  }
  // Unlock before the question and the payment order, so that others do not wait for the table
  // while this user decides.
  d4unlock(t);
  if (accepted && Pytanie(MSGID(kMsgAskTransfer)) != kKeyEsc) {
    d4go(t, at);
    PaymentOrder();
  }
  return Redraw(at);
}

int TransferItem(int) {
  DbfTable* t = Table();
  if (!t || d4recno(t) < 1) return 0;
  const int32_t at = d4recno(t);
  PaymentOrder();
  return Redraw(at);
}

int ExportItem(int) {
  const Pit8arVariant* v = g_run ? g_run->v : nullptr;
  // From 2013 an export needs a version with a system code. Earlier years pass on to the export,
  // although the register shows them with the version of 2013.
  if (WorkingYear() >= 2013 && (!v || !v->systemCode)) return RecordsFunctionNotBuilt();
  const int32_t at = Table() ? d4recno(Table()) : 0;
  ExportPit8arXml(0);
  return Redraw(at);
}

// " PIT-8AR ": the text form of the year's version.
int FormItem(int) {
  const Pit8arVariant* v = g_run ? g_run->v : nullptr;
  if (!v || !v->print) return RecordsFunctionNotBuilt();
  const int32_t at = Table() ? d4recno(Table()) : 0;
  PrintPit8arForm();
  return Redraw(at);
}

// The sheet "PIT ryczałt" of the current month: the items of the window
// with their amounts (złoty with grosze where the item has them).
int PrintItem(int) {
  DbfTable* t = Table();
  if (!t || d4recno(t) < 1) return 0;
  const int32_t at = d4recno(t);
  const int month = RowMonth();
  if (month < 1 || month > 12 || (InRows() && !Pit8arVariantOfYear(WorkingYear()))) return RecordsFunctionNotBuilt();
  // Opens the taxpayer table for the length of this function. If that fails, the sheet is still
  // printed, without payer and office.
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  MonthSheet sheet{"PIT ryczałt"_cp, "PIR", InRows() ? 129 : 124, 63};
  sheet.caption = RcQStr(kMsgTitle) + std::string(" ") + MonthOfWorkingYearCaption(month);
  if (TaxpayerBinding.table) {
    for (const char* f : {"NA1", "NA2"}) sheet.payer.push_back(Text(BoundField(&TaxpayerBinding, f)));
    sheet.office = Text(BoundField(&TaxpayerBinding, "UNA4"));
  }
  std::vector<std::string> labels;
  if (InRows()) {
    const Pit8arVariant& v = *g_run->v;
    for (int k = 0; k < v.itemCount; ++k) {
      const Pit8arItem& item = v.items[k];
      sheet.lines.push_back({std::to_string(k + 1) + ". " + RowLabel(item.field),
                             SheetAmount(V(item.field), item.twoDecimals)});
    }
    sheet.firstLine = 4;
    // More than 30 items are set on consecutive lines; fewer get a blank line between them.
    sheet.lineStep = v.itemCount > 30 ? 1 : 2;
  } else {
    for (const TableLine& l : kTableLines) {
      const char* field = Before2015() ? l.before2015 : l.from2015;
      // Stays empty when the year's layout has no such field, so the line is printed with its
      // label and no amount, instead of a 0.
      std::string amount;
      if (field) {
        const bool hundredths = Before2015() && WorkingOfName(field);
        // Hundredths are scaled to złoty and shown with two decimals, as are the R fields; the
        // others are printed as whole amounts.
        amount = SheetAmount(hundredths ? V(field) / 100 : V(field), hundredths || field[0] == 'R');
      }
      sheet.lines.push_back({l.label, amount});
    }
    sheet.firstLine = 8;
    sheet.lineStep = 3;
  }
  sheet.amountEnd = 114;
  const PrintoutKey key{0, 0, at, 0, 0};
  sheet.key = &key;
  PrintMonthSheet(sheet);
  return Redraw(at);
}

int RowsFilter(intptr_t) {
  // The annual returns table is shared by kinds of return and by years, so both the kind and the
  // year are tested for a row to be listed.
  return f4char(F("TYP")) == '9' && f4long(F("L01")) == WorkingYear() ? kFilterKeep : kFilterSkip;
}

void MonthColumn(ScrollCell* cell) {
  const long m = f4long(cell->field);
  // A month outside 1 to 12 gives an empty cell; without the test the name table would be read out
  // of its bounds.
  SetScrollCellText(cell, m >= 1 && m <= 12 ? MonthTable[m - 1].name : "", 12);
}

// The yearly table's panel under the list: items 1 to 13 of the current
// month (the hundredths before 2015 in złoty).
inline constexpr int (*PanelPage)() = RecordsResource<19>;
// Replaces the normal display of a panel field: 1234 in the record appears as 12.34 in a width of
// nine. It only draws and leaves the field alone.
void HundredthsDisplay(TextCtrlDefinition* c) {
  if (!c->field || !*c->field) return;
  char text[16];
  std::snprintf(text, sizeof text, "%9.2f", f4double(*c->field) / 100);
  w4num(c->row, c->col, text, static_cast<int>(std::strlen(text)));
}
void DefinePanel(RegisterRun* run) {
  ResetTextCtrlDefinition(run->panel, sizeof run->panel);
  int row = 0;
  // Must cover as many lines as textPageLines in RunList, as each item sits beside its line of the
  // fixed panel text.
  for (int k = 0; k < 13; ++k) {
    const TableLine& l = kTableLines[k];
    const char* field = Before2015() ? l.before2015 : l.from2015;
    if (!field) {
      // Skip the screen line of an item the layout lacks; otherwise the later amounts would move
      // up beside the wrong labels.
      ++row;
      continue;
    }
    // Nine wide, the amounts end at the panel's last column.
    TextCtrlDefinition* c = DefineTextCtrl(row++, 69, BoundFieldSlot(&LumpSumMonthsBinding, field), 0);
    if (c && Before2015() && WorkingOfName(field)) c->display = HundredthsDisplay;
  }
}

// Puts together the menu, columns and browse for one register and takes them down again when the
// list closes. A null tag is passed for the old table. The window selected on entry is selected
// again at the end.
void RunList(RegisterRun* run, DbfTag* tag) {
  const int selected = w4select(-1);
  run->menu = DefineMainMenuWindow();
  if (run->menu >= 0) {
    w4select(run->menu);
    MenuDefineItem(" Oblicz ", kItemCompute, 'o', 1, MonthItem, nullptr);
    // Editing without collecting is offered for the annual rows only; with the old table, the
    // window is reached through the collecting item.
    if (run->v->storage == Pit8arStorage::kAnnualRows)
      MenuDefineItem(" Modyfikuj ", kItemCompute, 'm', 0, MonthItem, nullptr);
    MenuDefineItem(" Drukuj ", kItemPrint, 'd', 0, PrintItem, nullptr);
    MenuDefineItem(" PIT-8AR ", kItemForm, '8', 0, FormItem, nullptr);
    MenuDefineItem(" Eksportuj PIT-8AR ", kItemExport, 'e', 0, ExportItem, nullptr);
    MenuDefineItem(" Przelew ", kItemTransfer, 'p', 0, TransferItem, nullptr);
  }
  TableBinding* b = run->binding;
  const bool rows = run->v->storage == Pit8arStorage::kAnnualRows;
  const bool old = !rows && WorkingYear() < 2015;
  ResetScrollDefinition(run->columns, sizeof run->columns);
  ScrollColumn* c = DefineScrollColumn(BoundFieldSlot(b, rows ? "K01" : "MIE"), 0, "m-c");
  c->cell = MonthColumn;
  c->width = 12;
  DefineScrollColumn(BoundFieldSlot(b, rows ? "N06" : old ? "C13" : "C14"), 0, "umowy");
  DefineScrollColumn(BoundFieldSlot(b, rows ? "O04" : old ? "C14" : "RE3"), 0, "razem");
  DefineScrollColumn(BoundFieldSlot(b, rows ? "N25" : old ? "C15" : "C16"), 0, "wynagrodzenie");
  DefineScrollColumn(BoundFieldSlot(b, rows ? (WorkingYear() >= 2023 ? "O07" : "O05") : old ? "C16" : "RE4"), 0,
                     "do wpłaty"_cp);
  // The browse keeps a pointer to this text, so the string must stay alive until free_browse.
  const std::string title = PrintfQStr("%s %d", RcQStr(kMsgTitle), WorkingYear());
  BrowseDefinition* browse = nullptr;
  if (allocate_browse(&browse, b->table, tag, run->columns, run->menu) == 0) {
    browse->title = title.c_str();
    if (rows) browse->filter = RowsFilter;
    browse->historyField = F("INF");
    // The item panel belongs to the old table, and its controls are bound to that table's fields;
    // the annual rows are listed without it.
    if (!rows) {
      DefinePanel(run);
      browse->textPage = PanelPage;
      browse->textPageLines = 13;
      browse->textControls = run->panel;
    }
    zrob_browse(rows ? -1 : 13, rows ? -1 : 13, 0);
    free_browse(&browse);
  }
  if (run->menu >= 0) w4close(run->menu);
  w4select(selected);
}

}  // namespace

std::string MonthOfWorkingYearCaption(int month) {
  if (month < 1 || month > 12) return {};
  // The name table may pad its names with blanks; they are cut so that a single space stands
  // before the year. A month out of range gives an empty string.
  std::string name = MonthTable[month - 1].name;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name + " " + std::to_string(WorkingYear());
}

int SumFlatRateContractTax(int month, int foreign, double* tax) {
  *tax = 0;
  TableBinding* b = &ContractsBinding;
  // Adds up inside the callback while the contracts are walked, and passes the walk's result on.
  // When that is not 0, the sum may be partial and must not be used. Contracts of kinds 3, 4 and 5
  // with 120, 80 and 50 give 200 for foreign 0 and 50 for foreign 1.
  return ForEachContractPaidInMonth(month, [&] {
    const long type = f4long(BoundField(b, "TYP"));
    const bool counted = foreign ? (type == 5 || type == 6) : (type == 3 || type == 4);
    if (counted) *tax += f4double(BoundField(b, "NPO"));
  });
}

// First maps the months to their 2018 rows, then copies each old month under a lock on the whole
// table. Returns 0 without a change if it is not 2018, there is no January row, the mark is set,
// the old file is absent or the lock is not obtained.
int CarryOverPit8ar2018() {
  TableBinding* rows = &AnnualReturnsBinding;
  DbfTable* t = rows->table;
  if (!t || WorkingYear() != 2018) return 0;
  auto R = [rows](const char* name) { return BoundField(rows, name); };
  // The 2018 rows by month, the January row holding the mark.
  int32_t rowOfMonth[13] = {};
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0 || d4deleted(t)) continue;
    if (f4char(R("TYP")) != '9' || f4long(R("L01")) != 2018) continue;
    const long m = f4long(R("K01"));
    // The first undeleted row of a month wins; a duplicate is ignored. Record numbers start at 1,
    // so 0 can mean that the month has no row.
    if (m >= 1 && m <= 12 && rowOfMonth[m] == 0) rowOfMonth[m] = r;
  }
  if (rowOfMonth[1] == 0 || d4go(t, rowOfMonth[1]) != 0 || f4long(R("RWS")) == kCarriedOver) return 0;
  // Without the old table nothing is carried, and the next entry tries again.
  if (!std::filesystem::exists("Q5P8AR18.DBF")) return 0;
  if (set_lock(t, -1) != 0) return 0;
  int carried = 0;
  {
    YearTableUse old(&LumpSumMonthsBinding, [] { return OpenLumpSumMonthsTable(); });
    DbfTable* o = LumpSumMonthsBinding.table;
    // Old field on the left, annual row field on the right. The 2018 file has the layout used from
    // 2015, with no hundredths, so the amounts are copied without scaling.
    static const char* const kPairs[][2] = {
        {"C06", "N01"}, {"C01", "N02"}, {"C02", "N03"}, {"C03", "N04"}, {"C04", "N08"}, {"C05", "N09"},
        {"RE1", "O01"}, {"RE2", "O03"}, {"C09", "N12"}, {"C10", "N13"}, {"C11", "N15"}, {"C12", "N16"},
        {"C13", "N17"}, {"C14", "N23"}, {"RE3", "O04"}, {"C16", "N25"}, {"RE4", "O05"}};
    for (int32_t r = 1; old.ok() && o && r <= d4reccount(o); ++r) {
      if (d4go(o, r) != 0 || d4deleted(o)) continue;
      const long m = f4long(BoundField(&LumpSumMonthsBinding, "MIE"));
      // Each old month goes to the 2018 row of that month only.
      if (m < 1 || m > 12 || rowOfMonth[m] == 0 || d4go(t, rowOfMonth[m]) != 0) continue;
      for (const auto& pair : kPairs)
        ToFieldCopyDouble(R(pair[1]), f4double(BoundField(&LumpSumMonthsBinding, pair[0])));
      f4assign_long(R("RWS"), kCarriedOver);
      if (d4write(t, rowOfMonth[m]) == 0) ++carried;
    }
    // January is marked even if the old table had no row for it, so the copy is not repeated over
    // later edits. If the old table could not be opened, the mark is left out and the next entry
    // tries again.
    if (old.ok() && o && d4go(t, rowOfMonth[1]) == 0) {
      f4assign_long(R("RWS"), kCarriedOver);
      d4write(t, rowOfMonth[1]);
    }
  }
  d4flush(t);
  d4unlock(t);
  return carried;
}

// Fills only what is blank, so the user's earlier entries survive. The values go into the buffer
// of the current row and are not written here; accepting Pit8arPurposeWindow on that row saves
// them, and leaving it discards them.
void Pit8arDeclarationDefaults() {
  DbfTable* t = AnnualReturnsBinding.table;
  if (!t) return;
  auto R = [](const char* name) { return BoundField(&AnnualReturnsBinding, name); };
  for (const char* f : {"A01", "A02"})
    if (f4char(R(f)) == ' ' || f4char(R(f)) == 0) f4assign_char(R(f), '1');
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  // Purpose and kind are already set at this point; without the taxpayer table just the signer and
  // position stay blank.
  if (!TaxpayerBinding.table) return;
  auto P = [](const char* name) { return BoundField(&TaxpayerBinding, name); };
  if (Text(R("H01")).empty()) f4assign(R("H01"), TrimFldsToQStr_(P("IMIP"), P("NAZP"), nullptr));
  if (Text(R("H02")).empty()) f4assign(R("H02"), Text(P("ZN2")).c_str());
}

namespace {

WigetDefinition* g_dialog = nullptr;
// The kind of correction followed by the five reasons. The entries are valid while the purpose
// window is open and null otherwise, which CorrectionEnabled allows for.
WigetDefinition* g_correctionControls[6] = {};

void CorrectionEnabled() {
  // Anything but '2' counts as a first filing, a blank included, and disables the correction
  // controls.
  const bool filing = f4char(BoundField(&AnnualReturnsBinding, "A01")) != '2';
  for (WigetDefinition* w : g_correctionControls)
    if (w) StateOfWigets_(kWsDisabled, filing ? 1 : 0, w, nullptr);
}

// The purpose's change handler: the correction's controls follow it.
int Pit8arPurposeChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) {
    CorrectionEnabled();
    RedrawAllWigets(g_dialog);
  }
  return 0;
}

const CodeListEntry kPurpose[] = {{"1. ZŁOŻENIE"_cp, '1'}, {"2. KOREKTA "_cp, '2'}, {nullptr, 0}};
const CodeListEntry kCorrectionKinds[] = {{"1. zwykła                         "_cp, '1'},
                                          {"2. w toku postępowania podatkowego"_cp, '2'},
                                          {nullptr, 0}};
const char* const kMonthNames[] = {"styczeń"_cp, "luty", "marzec", "kwiecień"_cp, "maj", "czerwiec",
                                   "lipiec", "sierpień"_cp, "wrzesień"_cp, "październik"_cp, "listopad", "grudzień"_cp};

}  // namespace

// Edits the current row of the open annual returns table, so the caller must stand on the January
// row. A missing version, table or memory is reported as Esc, which callers can treat like a
// cancelled window.
int Pit8arPurposeWindow() {
  const Pit8arVariant* v = Pit8arVariantOfYear(WorkingYear());
  DbfTable* t = AnnualReturnsBinding.table;
  if (!v || !t) return kKeyEsc;
  const int32_t at = d4recno(t);
  auto S = [](const char* name) { return BoundFieldSlot(&AnnualReturnsBinding, name); };
  constexpr int kControls = 60;
  const int bytes = kControls * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  if (!controls) return kKeyEsc;
  WigetDefinition* outer = g_dialog;
  g_dialog = controls;
  ResetWigetsDefinition(controls, bytes, 1);
  Label(2, 1, "Cel złożenia:"_cp);
  if (WigetDefinition* w = DefineWigetEx(2, 17, S("A01"), reinterpret_cast<intptr_t>(kPurpose), kWigetCodeField))
    w->routine = Pit8arPurposeChanged;
  Label(4, 1, "Rodzaj korekty:");
  g_correctionControls[0] =
      DefineWigetEx(4, 17, S("A02"), reinterpret_cast<intptr_t>(kCorrectionKinds), kWigetCodeField);
  Label(6, 1, "Przyczyna złożenia korekty:"_cp);
  const char* const reasons[] = {"I01", "I02", "I03", "I04", "I05"};
  for (int i = 0; i < 5; ++i) g_correctionControls[1 + i] = DefineWigetEx(7 + i, 3, S(reasons[i]), 0, kWigetField);
  Label(13, 1, "Imię i nazwisko:"_cp);
  DefineWigetEx(14, 3, S("H01"), 0, kWigetField);
  Label(15, 1, "Stanowisko służbowe:"_cp);
  DefineWigetEx(16, 3, S("H02"), 0, kWigetField);
  // The switches for postponed payment appear only in versions that have such fields; the count
  // also tells which months they stand for.
  if (v->postponementCount > 0) {
    static char heading[80];
    if (v->postponementCount == 12)
      std::snprintf(heading, sizeof heading, "%s:", "Przesunięcie terminu przekazania podatku"_cp);
    else
      std::snprintf(heading, sizeof heading, "%s w roku %d:", "Przesunięcie terminu przekazania podatku"_cp,
                    WorkingYear());
    Label(18, 1, heading);
    // Four columns of three months; 2020 names March to May and October
    // to December.
    static const int k2020[] = {2, 3, 4, 9, 10, 11};
    static const int kLabelColumns[] = {2, 21, 40, 59}, kFieldColumns[] = {11, 30, 49, 71};
    for (int i = 0; i < v->postponementCount; ++i) {
      const int month = v->postponementCount == 12 ? i : k2020[i];
      const int line = 19 + month % 3;
      Label(line, kLabelColumns[month / 3], kMonthNames[month]);
      DefineWigetEx(line, kFieldColumns[month / 3], S(v->postponements[i]), 0, kWigetSwitchField);
    }
  }
  // Set the starting state by hand, as the change handler runs only once a purpose is stored.
  CorrectionEnabled();
  const int key = RunFormWindow(2, 2, 23, 76, "Cel złożenia formularza"_cp, controls);
  FreeWigets(controls);
  free_mem(&controls);
  g_dialog = outer;
  // The controls have been freed, so the pointers are cleared to keep a later CorrectionEnabled
  // from touching them.
  for (WigetDefinition*& w : g_correctionControls) w = nullptr;
  if (key == kDlgAccepted) {
    d4write(t, at);
    d4flush(t);
  } else {
    d4changed(t, 0);
    d4go(t, at);
  }
  return key;
}

void Pit8arRecompute() {
  // Works inside the register and also without one, where the version comes from the working year.
  // For a version kept in the old table it does nothing.
  const Pit8arVariant* v = g_run ? g_run->v : Pit8arVariantOfYear(WorkingYear());
  if (!v || v->storage != Pit8arStorage::kAnnualRows) return;
  auto get = [](const char* name) {
    DbfField* f = BoundField(&AnnualReturnsBinding, name);
    return f ? f4double(f) : 0.0;
  };
  auto set = [](const char* name, double value) {
    if (DbfField* f = BoundField(&AnnualReturnsBinding, name)) ToFieldCopyDouble(f, value);
  };
  // The income items are those before the first computed one.
  double sum = 0;
  // This depends on the order of the version's items: an income item placed after the first
  // computed one would be left out of the sum.
  for (int k = 0; k < v->itemCount && !v->items[k].computed; ++k) sum += get(v->items[k].field);
  set("O04", sum);
  set("O05", Positive(get("O04") - get("N25")));
  // With a sum of 1000, a remuneration of 3 and a reduction of 100, O05 becomes 997 and O07 897; a
  // reduction of 1200 would make O07 0.
  if (v->reductionAnswerBox) set("O07", Positive(get("O05") - get("O06")));
}

int Pit8arRegisterBrowse(int) {
  const int year = WorkingYear();
  RegisterRun run;
  run.v = Pit8arVariantOfYear(year);
  // Years before 2013 use the version of 2013. A later year without a version reports an unbuilt
  // function after 2022 and otherwise returns quietly.
  if (!run.v && year < 2013) run.v = Pit8arVariantOfYear(2013);
  if (!run.v && year > 2022) return RecordsFunctionNotBuilt();
  if (!run.v) return 0;
  RegisterRun* outer = g_run;
  // g_run points at a local, so every way out from here must restore the outer value.
  g_run = &run;
  if (run.v->storage == Pit8arStorage::kMonthTable) {
    run.binding = &LumpSumMonthsBinding;
    YearTableUse table(&LumpSumMonthsBinding, [] { return OpenLumpSumMonthsTable(); });
    if (table.ok()) RunList(&run, nullptr);
  } else {
    run.binding = &AnnualReturnsBinding;
    // The caller may have its own annual returns table open. Its binding is set aside, a fresh one
    // is opened for the list and closed afterwards, and the caller's comes back untouched.
    TableBinding saved = AnnualReturnsBinding;
    AnnualReturnsBinding = TableBinding{};
    if (OpenAnnualReturnsTable(0, '9') == 0 && AnnualReturnsBinding.table) {
      // Done before the list opens, so that it already shows the carried months; the tag is
      // selected afterwards, as the copy moves through the table by record number.
      CarryOverPit8ar2018();
      d4tag_select(AnnualReturnsBinding.table, AnnualReturnsBinding.tags[0]);
      RunList(&run, AnnualReturnsBinding.tags[0]);
    }
    if (AnnualReturnsBinding.table) d4close(AnnualReturnsBinding.table);
    AnnualReturnsBinding = saved;
  }
  g_run = outer;
  return 0;
}
