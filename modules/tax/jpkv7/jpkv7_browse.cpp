// The register browse of the JPK_V7 rows: list, detail lines, filters,
// amount windows, the column report and the key routine.
#include "modules/tax/jpkv7/jpkv7_browse.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/filters.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/menus.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/jpkv7/jpkv7_row.h"
#include "modules/tax/jpkv7/jpkv7_variants.h"
#include "modules/tax/returns/tax_resources.h"
#include "platform/keys.h"

namespace {

using namespace jpkf;

constexpr int kKeyAltO = 6144, kKeyAltP = 6400;
// The detail controls sit on rows 0 to 3 of the page, so a control on a fifth row needs this
// raised. JpkRegisterBrowse passes the figure as the page height and, plus 2, to zrob_browse.
constexpr int kDetailLines = 4;
inline constexpr int (*DetailPage)() = TaxResource<594>;
inline constexpr int (*SalesAmountsPage)() = TaxResource<591>;
inline constexpr int (*PurchaseAmountsPage)() = TaxResource<593>;

// The work block of one run of the browse.
struct BrowseBlock {
  int32_t menu;
  JpkLatestCorrections latest;
  FilterDefinition filters;
  // These arrays go to their Reset calls with their size in bytes and are then filled entry by
  // entry: 6 of 8 filters, 7 of 9 columns, 8 of 10 details and 17 of 20 report columns. Enlarge an
  // array before adding entries beyond its size.
  FilterItem filterItems[8];
  ScrollColumn columns[9];
  TextCtrlDefinition details[10];
  TabuColumn report[20];
};
// Filter tests and menu items get no pointer to the work block, so they reach it here. It is null
// while no browse runs; a nested run saves the outer block and puts it back.
BrowseBlock* g_block = nullptr;

// Gives the address of the binding's field pointer, not the field itself. An index outside 0 to
// kCount - 1 gives null, and DefineFilters dereferences the result at once, so filters may name
// valid fields only.
DbfField** Slot(int16_t field) {
  return field >= 0 && field < kCount ? &JpkVatReturnsBinding.fields[field] : nullptr;
}
DbfTable* Rows() { return JpkRows(); }
bool MarksOption() { return RegisterOptions.procedureAndGoodsMarks == 'T'; }
const JpkV7Variant* Edition() { return FindJpkV7Variant(EnvCurrent()->workingYear); }

// ---- list columns and detail lines ------------------------------------------------------

void TextCell(ScrollCell* cell, const std::string& text, int width) {
  // The format pads on the right and cuts at width: "ABC" with width 13 becomes ABC and ten
  // blanks. snprintf also stops at the size of cell->text.
  std::snprintf(cell->text, sizeof cell->text, "%-*.*s", width, width, text.c_str());
  cell->type = 'C';
  cell->length = width;
}
void TypeCell(ScrollCell* cell) {
  const char t = JpkRowMark(TYE);
  TextCell(cell, t == kJpkSalesRow ? "  S " : t == kJpkBothRow ? " S/Z" : t == kJpkPurchaseRow ? "  Z " : "    ", 4);
}
void NipCell(ScrollCell* cell) { TextCell(cell, JpkRowText(NIP), 13); }
void DocumentCell(ScrollCell* cell) { TextCell(cell, JpkRowText(NRD), 35); }

void ShowCut(TextCtrlDefinition* c, int width) {
  DbfField* f = c->field ? *c->field : nullptr;
  // A field in the record buffer has no terminating zero, so its length must come from f4len.
  std::string text = f ? std::string(f4ptr(f), f4len(f)) : std::string();
  // resize cuts a long value and pads a short one, so the write covers exactly width characters
  // and wipes what a longer value left there. A null field shows as blanks.
  text.resize(static_cast<std::size_t>(width), ' ');
  w4(c->row, c->col, text.c_str());
}
void ShowName(TextCtrlDefinition* c) { ShowCut(c, 70); }

void DefineColumns(BrowseBlock* w) {
  ResetScrollDefinition(w->columns, sizeof w->columns);
  DefineScrollColumn(Slot(MIE), 0, " m-c ");
  DefineScrollColumn(Slot(KOR), 0, "nr kor");
  DefineScrollColumn(Slot(TYE), 0, "ewid.")->cell = TypeCell;
  if (ScrollColumn* c = DefineScrollColumn(Slot(NIP), kScrollFixedWidth, "NIP")) {
    c->cell = NipCell;
    c->width = 13;
  }
  DefineScrollColumn(Slot(DWY), 0, "data wyst.");
  if (ScrollColumn* c = DefineScrollColumn(Slot(NRD), kScrollFixedWidth, "nr dokumentu")) {
    c->cell = DocumentCell;
    c->width = 25;
  }
  DefineScrollColumn(Slot(TYD), 0, "typ dok.");

  ResetTextCtrlDefinition(w->details, sizeof w->details);
  DefineTextCtrl(0, 6, Slot(NAZ), 0)->display = ShowName;
  DefineTextCtrl(1, 6, Slot(ADR), 0)->display = ShowName;
  DefineTextCtrl(2, 7, Slot(BRU), 0);
  DefineTextCtrl(3, 7, Slot(NET), 0);
  DefineTextCtrl(2, 39, Slot(VNA), 0);
  DefineTextCtrl(3, 39, Slot(VOD), 0);
  DefineTextCtrl(2, 65, Slot(KNR), 0);
  DefineTextCtrl(3, 65, Slot(ONR), 0);
}

// ---- filters ------------------------------------------------------------------------------

const char* const kTypeChoices[] = {"                    ", "1. SPRZEDAŻ"_cp, "2. SPRZEDAŻ/ZAKUPY"_cp, "3. ZAKUPY",
                                    nullptr};
const char* const kOriginChoices[] = {"                    ", "1. złe długi"_cp, "2. korekta roczna", nullptr};

// The choice may be a digit character or a plain number: '2' and 2 both give 2. A blank gives its
// own code, 32, which the tests treat as no choice because it is out of their range.
int ChoiceNumber(int code) { return code >= '0' ? code - '0' : code; }
// 45 keeps the row and 40 drops it. Choice '2' picks kTypes[2], so only kJpkBothRow rows pass; the
// order of kTypes therefore has to follow kTypeChoices. No choice keeps the row, while a null
// field fails a real choice.
int TypeTest(DbfField* f, int code, DbfTable*) {
  static const char kTypes[] = {' ', kJpkSalesRow, kJpkBothRow, kJpkPurchaseRow};
  const int n = ChoiceNumber(code);
  if (n < 1 || n > 3) return 45;
  return f && f4char(f) == kTypes[n] ? 45 : 40;
}
int OriginTest(DbfField* f, int code, DbfTable*) {
  const int n = ChoiceNumber(code);
  if (n < 1 || n > 2) return 45;
  return f && f4char(f) == (n == 1 ? kJpkFromBadDebts : kJpkFromAnnualCorrection) ? 45 : 40;
}
// The field argument is ignored because the test needs both month and correction, which
// JpkQuarterFilter reads from the current row. With no work block the row is kept.
int QuarterTest(DbfField*, long quarter, DbfTable*) {
  return g_block ? JpkQuarterFilter(&g_block->latest, quarter) : 45;
}
int ValidMonth(EntryField* field) {
  const long month = *static_cast<long*>(field->data);
  if (month < 1 || month > 12) {
    Uwaga(MSGID(50137));  // "Nielegalny miesiąc !"
    return 1;
  }
  return 0;
}
// A nonzero result refuses the entry. Holding the quarter to 1 to 4 also holds the month range
// computed in JpkQuarterFilter to 1 to 12.
int ValidQuarter(EntryField* field) {
  const long quarter = *static_cast<long*>(field->data);
  if (quarter < 1 || quarter > 4) {
    Uwaga("Nielegalny kwartał !"_cp);
    return 1;
  }
  return 0;
}

void DefineFilters(BrowseBlock* w) {
  ResetFiltersDefinition(&w->filters, w->filterItems, sizeof w->filterItems);
  DefineFilter(*Slot(MIE), "miesiąc................"_cp, " miesiąc:"_cp, kFilterNumber, 0, "99", ValidMonth);
  DefineFilter(*Slot(KOR), "numer korekty..........", " nr korekty:", kFilterNumber, 0, "99",
               static_cast<EntryValidRoutine>(nullptr));
  // The quarter is a second filter on the month field. It needs its own test, since the number
  // entered is not compared with the month directly: quarter 2 has to pass months 4 to 6.
  if (FilterItem* f = DefineFilter(*Slot(MIE), "kwartał................"_cp, " kwartał: "_cp, kFilterNumber, 0, "9",
                                   ValidQuarter))
    f->test.number = QuarterTest;
  if (FilterItem* f = DefineFilter(*Slot(TYE), "typ ewidencji..........", " ewidencja:", kFilterChoice, 0,
                                   static_cast<const void*>(kTypeChoices)))
    f->test.choice = TypeTest;
  DefineFilter(*Slot(NIP), "NIP odbiorcy/dostawcy..", " NIP:", kFilterText, kFilterUpper, 0,
               static_cast<EntryKeyRoutine>(ContractorNipListKey), 0L, static_cast<EntryValidRoutine>(nullptr));
  if (FilterItem* f = DefineFilter(*Slot(RKO), "rodzaj korekty.........", " rodzaj kor.:", kFilterChoice, 0,
                                   static_cast<const void*>(kOriginChoices)))
    f->test.choice = OriginTest;
  w->filters.off = 1;
}

// ---- the column report ----------------------------------------------------------------------

// The running number of the column report: 1, 2, ... over the sales rows,
// again from 1 at the first purchase row.
struct PrintNumber {
  long number = 0;
  bool purchases = false;
  int32_t firstRecord = 0;
} g_number;

// Runs through tabuPrintCallback and advances the number that NumberValue prints. Sales records 17
// and 20 and then purchase record 9 get 1, 2 and 1. When record 17 comes round again a new pass
// has begun, so the count returns to 0 and the row gets 1 once more.
int CountPrintedRow(void* table) {
  DbfTable* t = static_cast<DbfTable*>(table);
  const int32_t rec = d4recno(t);
  if (g_number.firstRecord == 0) {
    g_number.firstRecord = rec;
  } else if (rec == g_number.firstRecord) {
    g_number = PrintNumber{0, false, rec};  // the report walks the rows again
  }
  // The flag makes the restart happen once per pass; without it each purchase row would be number
  // 1. Rows of kJpkBothRow do not restart the count. This relies on the type order that
  // PrintJpkRegister selects.
  if (JpkRowMark(TYE) == kJpkPurchaseRow && !g_number.purchases) {
    g_number.purchases = true;
    g_number.number = 0;
  }
  ++g_number.number;
  return 0;
}

void TabuText(TabuValue* v, const std::string& text, int width) {
  std::snprintf(v->text, sizeof v->text, "%-*.*s", width, width, text.c_str());
  v->type = 'C';
  v->length = width;
}
int NumberValue(TabuColumn*, TabuValue* v) {
  v->type = 'N';
  v->length = 6;
  v->decimals = 0;
  v->amount = static_cast<double>(g_number.number);
  return 0;
}
int TypeValue(TabuColumn*, TabuValue* v) {
  const char t = JpkRowMark(TYE);
  TabuText(v, t == kJpkSalesRow ? "Sprzedaż "_cp : t == kJpkBothRow ? "Spr./Zak." : t == kJpkPurchaseRow ? "Zakupy   " : "", 9);
  return 0;
}
int IssueDateValue(TabuColumn*, TabuValue* v) {
  DbfField* f = JpkRowField(DWY);
  // An empty date is stored as blanks, so its first character is enough to tell. A filled one such
  // as 20250131 is printed as 31-01-2025.
  const bool empty = !f || f4ptr(f)[0] == ' ';
  TabuText(v, empty ? std::string() : std::string(DateFmtQStr(f4ptr(f), "DD-MM-CCYY")), 10);
  return 0;
}
int NetValue(TabuColumn*, TabuValue* v) {
  if (std::string(JpkRowText(TYD)) == "FP") v->amount = 0;
  return 0;
}
int ProceduresValue(TabuColumn*, TabuValue* v) {
  TabuText(v, JpkRowProceduresText(), 29);
  return 0;
}
int GtuValue(TabuColumn*, TabuValue* v) {
  TabuText(v, JpkRowGtuText(), 29);
  return 0;
}

void DefineReport(BrowseBlock* w) {
  ResetTabuDefinition(w->report, sizeof w->report);
  struct Column {
    const char *name, *description;
    int16_t field;
    TabuValueRoutine value;
  };
  // A field of -1 marks a column with no table field behind it, whose content comes from the
  // routine in the last member. NetValue is the mixed case, with both a field and a routine.
  const Column kColumns[] = {
      {"l.p.", nullptr, -1, NumberValue},
      {"m-c", nullptr, MIE, nullptr},
      {"nr", "kor.", KOR, nullptr},
      {"typ", "ewidencji", -1, TypeValue},
      {"data", "wystawienia", -1, IssueDateValue},
      {"nr dokumentu", nullptr, NRD, nullptr},
      {"NIP", nullptr, NIP, nullptr},
      {"nazwa", nullptr, NAZ, nullptr},
      {"brutto", nullptr, BRU, nullptr},
      {"netto", nullptr, NET, NetValue},
      {"VAT", "należny"_cp, VNA, nullptr},
      {"VAT", "naliczony", VOD, nullptr},
      {"korekta", "należny"_cp, KNR, nullptr},
      {"korekta", "naliczony", ONR, nullptr},
      {"ozn.", nullptr, TYD, nullptr},
      {"procedury", nullptr, -1, ProceduresValue},
      {"GTU", nullptr, -1, GtuValue},
  };
  int group = 1;
  for (const Column& c : kColumns) {
    if (TabuColumn* e = DefineTabuColumn(c.name, c.description, c.field >= 0 ? Slot(c.field) : nullptr, kTabuChosen,
                                           group++)) {
      e->value = c.value;
      // With no field to take a width from, it is set here. The figures must match the lengths the
      // value routines write: 6 in NumberValue, 9 in TypeValue, 10 in IssueDateValue and 29 for
      // the two mark columns.
      if (c.field < 0)
        e->width = c.value == NumberValue ? 6 : c.value == TypeValue ? 9 : c.value == IssueDateValue ? 10 : 29;
    }
  }
}

// ---- menu items -----------------------------------------------------------------------------

int FiltersItem(int) {
  if (g_block) OpenFiltersWindow(&g_block->filters);
  return browse_call(0, 0);
}

// ---- the amount windows -----------------------------------------------------------------------

void ShowAmounts(const char* title, int row, int rows, ResourceIdFunc page,
                 const std::initializer_list<std::pair<int16_t, std::pair<int, int>>>& boxes) {
  // Room for the page text and 39 boxes; the sales window uses 18 boxes and the purchase window
  // 21.
  WigetDefinition controls[40];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(0, 0, reinterpret_cast<const void*>(page), 0, kWigetTextBlock);
  for (const auto& b : boxes)
    DefineWigetEx(b.second.first, b.second.second, Slot(b.first), 0, kWigetField | kWigetReadOnly);
  const int previous = w4select(-1);
  const int window = DefineWprowadzWindow(row, 0, rows, 80, title, controls, 0);
  // The window works on the local controls array, so that is freed only after ActivateWindow
  // returns. A negative window means none was made; the controls are still freed and the selection
  // put back.
  if (window >= 0) ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgViewOnly);
  FreeWigets(controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
}

// The row written back after a mark window accepted; 0.
int EditMarksOfRow(int (*edit)(int)) {
  // The mark window edits the record buffer itself, so the record is locked before it opens. If
  // go_and_lock fails, nothing is edited and only browse_call runs.
  DbfTable* t = Rows();
  const int32_t rec = d4recno(t);
  if (go_and_lock(t, rec) != 0) return browse_call(0, rec);
  if (edit(0) == kDlgAccepted) {
    write_and_unlock(t);
  } else {
    // The order matters. Clearing the changed flag first keeps d4go from writing the abandoned
    // marks; d4go then reads the stored record back over the buffer, and the lock is released
    // last.
    d4changed(t, 0);
    d4go(t, rec);
    d4unlock(t);
  }
  return browse_call(0, rec);
}

}  // namespace

// ---- the latest corrections and the quarter filter -----------------------------------------

void LoadLatestCorrectionNumbers(JpkLatestCorrections* latest) {
  std::memset(latest, 0, sizeof *latest);
  DbfTable* t = Rows();
  if (!t) return;
  DbfTag* saved = d4tag_selected(t);
  const int32_t rec = d4recno(t);
  d4tag_select(t, JpkVatReturnsBinding.tags[kJpkTagMonth]);
  // The month tag brings the corrections of a month in rising order, so the last row met wins
  // without a comparison: month 3 with corrections 0, 0 and 1 ends as 1. A tag without that order
  // would break the result.
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    const int month = f4int(JpkRowField(MIE));
    if (month >= 1 && month <= 12 && !d4deleted(t)) latest->month[month] = f4int(JpkRowField(KOR));
  }
  d4tag_select(t, saved);
  // The old position may have been past the last record, or the table empty; there is then no
  // record to go back to.
  if (rec >= 1 && rec <= d4reccount(t)) d4go(t, rec);
}

// Quarter 2 gives the bounds 4 and 6. If the latest correction of month 5 is 1, its rows of
// correction 0 are dropped and those of correction 1 kept. LoadLatestCorrectionNumbers must have
// filled latest before.
int JpkQuarterFilter(const JpkLatestCorrections* latest, long quarter) {
  const int month = f4int(JpkRowField(MIE));
  if (month < 3 * quarter - 2 || month > 3 * quarter) return 40;
  return f4int(JpkRowField(KOR)) == latest->month[month] ? 45 : 40;
}

// ---- the windows ------------------------------------------------------------------------------

void ShowJpkSalesRowAmounts() {
  // The rows count the frame: 23 so that the page's last row (MAR, row 20) shows.
  ShowAmounts("SPRZEDAŻ"_cp, 6, 23, SalesAmountsPage,
              {{K(10), {4, 53}}, {K(11), {5, 53}}, {K(12), {6, 53}}, {K(13), {7, 53}}, {K(14), {8, 53}},
               {K(15), {10, 53}}, {K(16), {10, 66}}, {K(17), {11, 53}}, {K(18), {11, 66}}, {K(19), {12, 53}},
               {K(20), {12, 66}}, {K(21), {13, 53}}, {K(22), {14, 53}}, {K(33), {16, 66}}, {K(34), {17, 66}},
               {KNP, {18, 66}}, {KNU, {19, 66}}, {MAR, {20, 66}}});
}

void ShowJpkPurchaseRowAmounts() {
  // 26 rows with the frame: the page's last row (MAZ, row 23) shows.
  ShowAmounts("ZAKUPY", 3, 26, PurchaseAmountsPage,
              {{K(40), {4, 53}}, {K(41), {4, 66}}, {K(42), {5, 53}}, {K(43), {5, 66}}, {K(44), {7, 66}},
               {K(45), {8, 66}}, {K(46), {9, 66}}, {K(47), {10, 66}}, {K(23), {14, 53}}, {K(24), {14, 66}},
               {K(25), {15, 53}}, {K(26), {15, 66}}, {K(27), {16, 53}}, {K(28), {16, 66}}, {K(29), {17, 53}},
               {K(30), {17, 66}}, {K(31), {18, 53}}, {K(32), {18, 66}}, {K(35), {20, 66}}, {K(36), {21, 66}},
               {MAZ, {23, 66}}});
}

// An empty list has no current row, so the key is taken without reading one. With the marks option
// off, Alt+O and Alt+P return 0, as keys this routine does not know.
int JpkBrowseKeys(int key) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || !Rows()) return 0;
  switch (key) {
    case kKeyF2:
      if (b->empty) return 1;
      // A kJpkBothRow row opens the purchase page, which shows K(23) to K(32) beside K(40) to
      // K(47).
      if (JpkRowMark(TYE) == kJpkSalesRow)
        ShowJpkSalesRowAmounts();
      else
        ShowJpkPurchaseRowAmounts();
      return 1;
    case kKeyAltO:
      if (!MarksOption()) return 0;
      if (b->empty) return 1;
      if (JpkRowMark(TYE) == kJpkSalesRow)
        EditMarksOfRow(EditJpkRowGtuMarks);
      else
        Informacja("W zakupach nie ma oznaczeń!"_cp);
      return 1;
    case kKeyAltP:
      if (!MarksOption()) return 0;
      if (b->empty) return 1;
      if (JpkRowMark(TYE) == kJpkSalesRow || JpkRowMark(TYE) == kJpkBothRow)
        EditMarksOfRow(EditJpkRowProcedureMarks);
      else
        Informacja("W zakupach nie ma procedur!"_cp);
      return 1;
    default:
      return 0;
  }
}

// ---- the print texts --------------------------------------------------------------------------

const char* JpkRowProceduresText() {
  const JpkV7Variant* v = Edition();
  std::string text;
  // Names of marks 0 to kJpkProcMpp depend on the edition, while the two purchase marks have fixed
  // texts. No separator is added here, and the joined text is cut or padded to the column width of
  // 29.
  for (int i = 0; i <= kJpkProcMpp; ++i)
    if (JpkRowMarkAt(PRO, i) == 'T') text += JpkV7ProcedureName(v, i);
  if (JpkRowMarkAt(PRO, kJpkProcPurchaseMpp) == 'T') text += "MPP";
  if (JpkRowMarkAt(PRO, kJpkProcImport) == 'T') text += "IMP";
  text.resize(29, ' ');
  return PrintfQStr("%s", text.c_str());
}

const char* JpkRowGtuText() {
  std::string text;
  for (int i = 0; i < kJpkGtuCount; ++i)
    if (JpkRowMarkAt(OZN, i) == 'T') text += std::to_string(i + 1) + " ";
  // With all 13 marks set the text has 9 times 2 plus 4 times 3, or 30 characters, so the cut to
  // 29 loses only the last blank. Marks 0 and 12 alone give "1 13 ".
  text.resize(29, ' ');
  return PrintfQStr("%s", text.c_str());
}

// ---- the browse -------------------------------------------------------------------------------

int PrintJpkRegister(int) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Rows();
  if (!b || !t || !g_block) return 0;
  DbfTag* saved = d4tag_selected(t);
  // The running number needs the rows grouped by type, while the browse runs in month order, so
  // the old tag is put back at the end.
  d4tag_select(t, JpkVatReturnsBinding.tags[kJpkTagTypeMonth]);
  g_number = PrintNumber{};
  OpenFiltersWindow(&g_block->filters);
  char status[256] = "";
  if (!g_block->filters.off) MakeFilterStatusString(&g_block->filters, status);
  // The callback belongs to the shared environment, so it is set just around this report; left in
  // place it would stay set for later reports.
  EnvCurrent()->tabuPrintCallback = CountPrintedRow;
  prn_tab_rap(g_block->report, &b->relation, t, JpkVatReturnsBinding.tags[kJpkTagTypeMonth], "Rejestr JPK VAT", status,
              "Q5JPKV7", 0);
  EnvCurrent()->tabuPrintCallback = nullptr;
  AskResetFilter(&g_block->filters);
  d4tag_select(t, saved);
  return browse_call(0, 0);
}

int JpkRegisterBrowse() {
  DbfTable* t = Rows();
  if (!t) return 0;
  DbfTag* savedTag = d4tag_selected(t);
  const int previousWindow = w4select(-1);
  void* memory = take_mem(sizeof(BrowseBlock));
  if (!memory) return 0;
  auto* w = new (memory) BrowseBlock{};
  BrowseBlock* outer = g_block;
  g_block = w;
  DefineColumns(w);
  DefineFilters(w);
  DefineReport(w);
  w->menu = DefineMenuWindow();
  w4select(w->menu);
  MenuDefineItem(" Filtry ", 8206, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Drukuj ", 8207, 'r', 0, PrintJpkRegister, nullptr);
  MenuDefineItem(" Sumuj ", 8208, 's', 0, SumJpkRegister, nullptr);
  w4select(previousWindow);
  d4tag_select(t, JpkVatReturnsBinding.tags[kJpkTagMonth]);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, JpkVatReturnsBinding.tags[kJpkTagMonth], w->columns, w->menu) == 0) {
    b->title = "Rejestr JPK VAT";
    b->printTitle = "Rejestr JPK VAT";
    b->tabuColumns = w->report;
    b->filter = FilterRoutine;
    // filterValue, tabuColumns and textControls hold addresses inside the work block, so the block
    // has to outlive free_browse.
    b->filterValue = reinterpret_cast<intptr_t>(&w->filters);
    b->textControls = w->details;
    b->textPage = DetailPage;
    b->textPageLines = kDetailLines;
    b->keyHook = JpkBrowseKeys;
    // Loaded before the list opens, because the quarter filter compares rows with these numbers.
    LoadLatestCorrectionNumbers(&w->latest);
    add_help_line();
    set_fun_help("F2", "Podgląd"_cp, 1);
    if (MarksOption()) {
      set_fun_help("Alt+O", "Oznaczenia", 2);
      set_fun_help("Alt+P", "Procedury", 3);
    }
    zrob_browse(kDetailLines + 2, 0, 0);
    if (MarksOption()) {
      remove_fun_help("Alt+P");
      remove_fun_help("Alt+O");
    }
    remove_fun_help("F2");
    remove_help_line();
    free_browse(&b);
  }
  if (w->menu >= 0) w4close(w->menu);
  FreeFilters(&w->filters);
  // The pointer is switched back before the block is freed, so a filter test cannot reach released
  // memory. FreeFilters also has to run before free_mem, because the filters lie inside the block.
  g_block = outer;
  free_mem(&w);
  d4tag_select(t, savedTag);
  w4select(previousWindow);
  return 0;
}
