// The bad-debt relief corrections list.
#include "modules/tax/baddebt/baddebt_list.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/baddebt/hand_rows.h"
#include "platform/keys.h"

namespace {

// Numbers handed to RcQStr and MSGID. The %i of kMsgPeriodRange is filled in by RefusePeriod with
// 4 or 12, and the years in kMsgYearRange repeat the limits tested in RefuseYear, so text and test
// have to change together.
enum : unsigned {
  kMsgQuarterlyTitle = 140,  // "Kwartalne korekty VAT"
  kMsgMonthlyTitle = 145,    // "Miesięczne korekty VAT"
  kMsgPeriodRange = 260,     // "Wartość z zakresu 1 - %i"
  kMsgYearRange = 261,       // "Rok poza zakresem 2005 - 2030"
  kMsgLetter = 274,          // "Wybierz M, K, D lub spację."
  kMsgBadYear = 20125,       // "Nielegalny rok !"
};

// The panel under the list and the inline editor's page (78 columns).
constexpr int kPanelRows = 5, kFormRows = 3;
// The page numbers are wrapped in functions because the browse takes them as callbacks, in
// textPage and formTextPage.
int PanelPage() { return 850; }
int FormPage() { return 851; }

// The panel's value columns and the editor's entry places.
constexpr int kPanelLeft = 20, kPanelRight = 59, kPanelRightLabel = 41;
// FormWords writes an 11-character word at 32, which ends at 42, clear of the year at 46. A
// four-digit year ends at 49, ahead of the period at 52.
constexpr int kFormYearCol = 46, kFormPeriodCol = 52, kFormLetterCol = 28, kFormWordCol = 32;

// The open list, or null when there is none. The cell, filter, validator and menu routines are
// plain callbacks with no parameter for the list's state, so they reach it through this pointer.
// BadDebtCorrectionsList sets it and puts the former value back.
BadDebtListState* g_list = nullptr;

// Gives 0, the monthly form, when no list is open.
int Quarterly() { return g_list ? g_list->quarterly : 0; }

}  // namespace

// Storage behind one open list, created and deleted by BadDebtCorrectionsList. The browse keeps
// raw pointers into these arrays, so the object has to outlive it. A new column, control or filter
// must still fit the array sizes given here.
struct BadDebtScreen {
  ScrollColumn columns[8];
  TextCtrlDefinition panel[16];
  EditCtrlDefinition edits[8];
  TextCtrlDefinition formTexts[2];
  FilterDefinition filters;
  FilterItem filterItems[10];
  TabuColumn report[14];
  char title[64];
};

namespace {

// Finds the address of the binding's own slot for a field, since the column, control and report
// definitions take a pointer to the field pointer. The search ends at the first null slot; an
// unknown name gives null.
DbfField** Slot(const char* name) {
  DbfField* f = BadDebtField(name);
  for (int i = 0; f && i < kLayoutMaxFields && BadDebtReliefBinding.fields[i]; ++i)
    if (BadDebtReliefBinding.fields[i] == f) return &BadDebtReliefBinding.fields[i];
  return nullptr;
}
// Orders count from 1 and the tags array from 0: order 1 is tags[0]. An order of 0 must not be
// passed.
DbfTag** TagSlot(int order) { return &BadDebtReliefBinding.tags[order - 1]; }

// ---- the columns -----------------------------------------------------------------------

void TextCell(ScrollCell* cell, const char* text, int width) {
  // Pads and cuts to exactly the column width, so a shorter text also wipes what the cell showed
  // before.
  std::snprintf(cell->text, sizeof cell->text, "%-*.*s", width, width, text);
  cell->type = 'C';
  cell->length = width;
}
void PeriodCell(ScrollCell* cell) { TextCell(cell, CorrectionPeriodText(Quarterly()), 10); }
// Shows the declaration's year and period only when OKR holds a letter; a blank OKR gives an empty
// cell whatever RZL and MZL contain.
void DeclarationCell(ScrollCell* cell) {
  char text[16] = "";
  DbfField* okr = BadDebtField("OKR");
  if (okr && f4char(okr) != ' ')
    std::snprintf(text, sizeof text, " %i/%i", BadDebtInt("RZL"), BadDebtInt("MZL"));
  TextCell(cell, text, 9);
}
// Both tax columns read the same field, KPO, and ETY decides which one shows it. On a sales row
// the output cell gets the amount and the input cell 11 blanks.
void TaxCell(ScrollCell* cell, int side) {
  char text[24] = "";
  if (BadDebtInt("ETY") == side) std::snprintf(text, sizeof text, "%11.2f", BadDebtAmount("KPO"));
  TextCell(cell, text, 11);
}
void OutputTaxCell(ScrollCell* cell) { TaxCell(cell, kBadDebtSales); }
void InputTaxCell(ScrollCell* cell) { TaxCell(cell, kBadDebtPurchases); }

void DefineColumns(BadDebtScreen* v) {
  // The Define calls that follow name no array: they fill the one handed to the Reset call before
  // them, so the Reset must come first. The same holds for the panel, form and report definitions
  // below.
  ResetScrollDefinition(v->columns, sizeof v->columns);
  if (ScrollColumn* c = DefineScrollColumn(Slot("RDE"), kScrollFixedWidth, "okres roz.")) {
    c->cell = PeriodCell;
    c->tag = TagSlot(kBadDebtListOrder);
  }
  if (ScrollColumn* c = DefineScrollColumn(Slot("RZL"), kScrollFixedWidth, "ewid. VAT")) {
    c->cell = DeclarationCell;
    c->tag = TagSlot(kBadDebtByDeclaration);
  }
  if (ScrollColumn* c = DefineScrollColumn(Slot("NRD"), kScrollFixedWidth, "nr dokumentu")) {
    c->width = 20;
    c->tag = TagSlot(kBadDebtByNumber);
  }
  DefineScrollColumn(Slot("KNE"), kScrollLong, "podstawa");
  if (ScrollColumn* c = DefineScrollColumn(Slot("KPO"), kScrollFixedWidth, "  należny  "_cp)) c->cell = OutputTaxCell;
  if (ScrollColumn* c = DefineScrollColumn(Slot("KPO"), kScrollFixedWidth, " naliczony ")) c->cell = InputTaxCell;
}

// ---- the panel ---------------------------------------------------------------------------

void ShortDate(TextCtrlDefinition* c, const char* name) {
  DbfField* f = BadDebtField(name);
  char date[9] = "        ";
  if (f) std::memcpy(date, f4ptr(f), 8);
  const bool blank = std::strspn(date, " ") >= 8;
  w4(c->row, c->col, blank ? "        " : DateQStr(date));
}
void IssueDate(TextCtrlDefinition* c) { ShortDate(c, "DWY"); }
void BadDebtDate(TextCtrlDefinition* c) { ShortDate(c, "DKO"); }
void DueDate(TextCtrlDefinition* c) { ShortDate(c, "DPL"); }
// Decides what the payment line of the panel means. With WPO at 500.00 it shows 500.00 and the
// payment date DZA; with WPO at 0 it shows WTE, the amount paid before, and the date DZD.
bool PaymentRow() { return BadDebtAmount("WPO") > 0; }
void PaidAmount(TextCtrlDefinition* c) {
  char text[24];
  std::snprintf(text, sizeof text, "%12.2f", PaymentRow() ? BadDebtAmount("WPO") : BadDebtAmount("WTE"));
  w4(c->row, c->col, text);
}
void PaidDate(TextCtrlDefinition* c) {
  // The two labels are both 16 characters long, so each fully covers the other when the cursor
  // moves between kinds of row. They end at column 56, before the value at 59.
  w4(c->row, kPanelRightLabel, PaymentRow() ? "data wpłaty....."_cp : "do..............");
  ShortDate(c, PaymentRow() ? "DZA" : "DZD");
}

void DefinePanel(BadDebtScreen* v) {
  ResetTextCtrlDefinition(v->panel, sizeof v->panel);
  DefineTextCtrl(0, kPanelLeft, Slot("DWY"), 0)->display = IssueDate;
  DefineTextCtrl(0, kPanelRight, Slot("DKO"), 0)->display = BadDebtDate;
  DefineTextCtrl(1, kPanelLeft, Slot("BRU"), kTextCtrlGrouped);
  DefineTextCtrl(1, kPanelRight, Slot("DPL"), 0)->display = DueDate;
  // The WTE and DZA slots given here do not settle what is shown: PaidAmount and PaidDate choose
  // the fields anew for each row.
  DefineTextCtrl(2, kPanelLeft, Slot("WTE"), 0)->display = PaidAmount;
  DefineTextCtrl(2, kPanelRight, Slot("DZA"), 0)->display = PaidDate;
  DefineTextCtrl(3, 9, Slot("NA1"), 0);
  DefineTextCtrl(4, 9, Slot("NA2"), 0);
}

// ---- the inline editor --------------------------------------------------------------------

long NumberOf(EntryField* field) { return field ? c4atol(static_cast<const char*>(field->data), field->dataLength) : 0; }

// Returns 0 to accept and 1 to refuse, after a warning. 2005 and 2030 both pass; 0 passes only
// where an empty declaration is allowed.
int RefuseYear(long year, bool zeroAllowed) {
  if ((zeroAllowed && year == 0) || (year >= 2005 && year <= 2030)) return 0;
  EnvWarning(MSGID(kMsgYearRange));
  return 1;
}
// The upper limit follows the kind of settlement: period 5 is accepted in a monthly list, but
// refused in a quarterly one with the range 1 - 4 in the warning.
int RefusePeriod(long period, bool zeroAllowed) {
  const int last = Quarterly() ? 4 : 12;
  if ((zeroAllowed && period == 0) || (period >= 1 && period <= last)) return 0;
  EnvWarning(PrintfQStr(MSGID(kMsgPeriodRange), last));
  return 1;
}

void FormWords() {
  const char* word = Quarterly() ? "rok/kwartał"_cp : "rok/miesiąc"_cp;
  w4(0, kFormWordCol, word);
  w4(1, kFormWordCol, word);
}

void DefineForm(BadDebtScreen* v) {
  ResetEditCtrlDefinition(v->edits, sizeof v->edits);
  DefineEditCtrl(0, kFormYearCol, Slot("RDE"), kEditField)->valid = ValidCorrectionYear;
  DefineEditCtrl(0, kFormPeriodCol, Slot("MDE"), kEditField)->valid = ValidCorrectionPeriod;
  if (EditCtrlDefinition* c = DefineEditCtrl(1, kFormLetterCol, Slot("OKR"), kEditField | kEditUpper))
    c->call = DeclarationLetterKeys;
  DefineEditCtrl(1, kFormYearCol, Slot("RZL"), kEditField)->valid = ValidDeclarationYear;
  DefineEditCtrl(1, kFormPeriodCol, Slot("MZL"), kEditField)->valid = ValidDeclarationPeriod;
  // The form shows its values as entry fields only.
  ResetTextCtrlDefinition(v->formTexts, sizeof v->formTexts);
  DefineTextCtrl(0, 0, Slot("RDE"), kTextCtrlHidden);
}

// ---- filters and report -----------------------------------------------------------------------

const char* const kSideList[] = {"             ", "1. SPRZEDAŻ  "_cp, "2. ZAKUPY    ", nullptr};

// A filter entry holds a binary long, unlike the inline editor's entries, which NumberOf converts
// from text. The two readers cannot be exchanged.
long FilterNumber(EntryField* field) {
  return field && field->data ? *static_cast<long*>(field->data) : 0;
}
// Looser than the editor's check: any year from 2001 up passes. An entry of 0 is refused.
int ValidFilterYear(EntryField* field) {
  if (FilterNumber(field) > 2000) return 0;
  EnvWarning(MSGID(kMsgBadYear));
  return 1;
}
int ValidFilterPeriod(EntryField* field) { return RefusePeriod(FilterNumber(field), false); }

void DefineFilters(BadDebtScreen* v) {
  ResetFiltersDefinition(&v->filters, v->filterItems, sizeof v->filterItems);
  // Quarters need one digit and months two. The mask is fixed when the filters are defined, so the
  // quarterly flag has to be set before that.
  const char* period = Quarterly() ? "9" : "99";
  DefineFilter(BadDebtField("ETY"), "typ ewidencji..........", " typ ew.:", kFilterChoice, 0, kSideList);
  DefineFilter(BadDebtField("ERO"), "rok ewidencji..........", " rok ew.:", kFilterNumber, 0, "9999", ValidFilterYear);
  DefineFilter(BadDebtField("RDE"), "okres rozliczeniowy....", " okr rozl.:", kFilterNumber, 0, "9999",
               ValidFilterYear);
  DefineFilter(BadDebtField("MDE"), "/", "/", kFilterNumber, kFilterSameRow, period, ValidFilterPeriod);
  DefineFilter(BadDebtField("RZL"), "deklaracja.............", " dekl.:", kFilterNumber, 0, "9999", ValidFilterYear);
  DefineFilter(BadDebtField("MZL"), "/", "/", kFilterNumber, kFilterSameRow, period, ValidFilterPeriod);
  DefineFilter(BadDebtField("NRD"), "nr dokumentu...........", " nr dok.:", kFilterText, kFilterUpper, 30, nullptr, 0L,
               nullptr);
  DefineFilter(BadDebtField("NIP"), "NIP odbiorcy/wystawcy..", " NIP:", kFilterText, kFilterUpper, 13, nullptr, 0L,
               NipEntryValidator);
  // The list opens unfiltered; ListFilter leaves FilterFunction alone as long as this stays set.
  v->filters.off = 1;
}

int ListFilter(intptr_t) {
  BadDebtScreen* v = g_list ? g_list->screen : nullptr;
  return !v || v->filters.off ? 45 : FilterFunction(&v->filters);
}

// The text is 7 characters in both forms, as in 2024/03, to agree with the length set below and
// the width given in DefineReport. Quarters are printed with two digits as well.
void PeriodValue(TabuValue* value, int year, int period, bool blank) {
  if (blank) std::snprintf(value->text, sizeof value->text, "%-7s", "");
  else std::snprintf(value->text, sizeof value->text, "%i/%02i", year, period);
  value->type = 'C';
  value->length = 7;
}
int SettlementValue(TabuColumn*, TabuValue* value) {
  PeriodValue(value, BadDebtInt("RDE"), BadDebtInt("MDE"), false);
  return 0;
}
int DeclarationValue(TabuColumn*, TabuValue* value) {
  PeriodValue(value, BadDebtInt("RZL"), BadDebtInt("MZL"), BadDebtInt("RZL") <= 0);
  return 0;
}
// Puts one row's amount in the column of its own side and 0 in the other, so that the sides stay
// apart. A purchases row with KPO 23.00 gives 0 in _KPS and 23.00 in _KP. The column names differ
// because two columns draw on each field.
void AmountValue(TabuValue* value, const char* name, int side, const char* column) {
  value->type = 'N';
  value->length = 12;
  value->decimals = 2;
  value->amount = BadDebtInt("ETY") == side ? BadDebtAmount(name) : 0;
  std::snprintf(value->fieldName, sizeof value->fieldName, "%s", column);
}
int SalesBaseValue(TabuColumn*, TabuValue* v) { AmountValue(v, "KNE", kBadDebtSales, "_KNS"); return 0; }
int SalesTaxValue(TabuColumn*, TabuValue* v) { AmountValue(v, "KPO", kBadDebtSales, "_KPS"); return 0; }
int PurchaseBaseValue(TabuColumn*, TabuValue* v) { AmountValue(v, "KNE", kBadDebtPurchases, "_KN"); return 0; }
int PurchaseTaxValue(TabuColumn*, TabuValue* v) { AmountValue(v, "KPO", kBadDebtPurchases, "_KP"); return 0; }
int IssueDateValue(TabuColumn*, TabuValue* value) {
  DbfField* f = BadDebtField("DWY");
  // f4ptr points into the record, so the run of blanks may continue into the next field; a count
  // of 8 or more therefore means a blank date.
  const bool blank = !f || std::strspn(f4ptr(f), " ") >= 8;
  std::snprintf(value->text, sizeof value->text, "%-10s", blank ? "" : FldFullDateQStr(f));
  value->type = 'C';
  value->length = 10;
  return 0;
}

void DefineReport(BadDebtScreen* v) {
  ResetTabuDefinition(v->report, sizeof v->report);
  // Adds a column that has no field slot and gets its value from a routine. The width passed has
  // to agree with the length that routine sets: 7 for periods, 12 for amounts, 10 for the date.
  auto computed = [](const char* name, const char* second, int group, TabuValueRoutine routine, int width) {
    if (TabuColumn* c = DefineTabuColumn(name, second, nullptr, 0, group)) {
      c->value = routine;
      c->width = static_cast<uint8_t>(width);
    }
  };
  computed("do rozlicz.", nullptr, 1, SettlementValue, 7);
  computed("deklaracja", nullptr, 1, DeclarationValue, 7);
  computed("podstawa", "należny"_cp, 2, SalesBaseValue, 12);
  computed("podatek", "należny"_cp, 2, SalesTaxValue, 12);
  computed("podstawa", "naliczony", 3, PurchaseBaseValue, 12);
  computed("podatek", "naliczony", 3, PurchaseTaxValue, 12);
  DefineTabuColumn("nr dokumentu", nullptr, Slot("NRD"), 0, 4);
  computed("data wyst.", nullptr, 4, IssueDateValue, 10);
  DefineTabuColumn("NIP", nullptr, Slot("NIP"), 0, 5);
  DefineTabuColumn("nazwa kontrahenta 1", nullptr, Slot("NA1"), 0, 6);
  DefineTabuColumn("nazwa kontrahenta 2", nullptr, Slot("NA2"), 0, 6);
}

// ---- the menu actions ------------------------------------------------------------------------------

int RecomputeCorrectionsAction(int) {
  // The result is not needed here, since the computation reports its own ending. The list is
  // redrawn either way, as rows may have been added or withdrawn.
  if (g_list) ComputeBadDebtCorrections(g_list);
  return browse_call(0, 0);
}

int ModifyCorrectionAction(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  // Rows with KZP equal to 1 are edited in their own dialog, the others in the inline editor. The
  // record number is taken before the dialog, so that the list returns to this row wherever the
  // dialog leaves the table.
  if (BadDebtInt("KZP") == 1) {
    const int32_t record = d4recno(b->table);
    HandEntryRowDialog(BadDebtInt("ETY"));
    return browse_call(0, record);
  }
  return browse_modyfikuj(0);
}

int CorrectionsFiltersAction(int) {
  if (g_list && g_list->screen) OpenFiltersWindow(&g_list->screen->filters);
  return browse_call(0, 0);
}

// Printing needs an active filter: the filter window opens first, and if the filters are still off
// afterwards nothing is printed and the list returns to its row. The report follows the order
// currently selected in the table and carries the filter's description.
int PrintCorrectionsAction(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || b->empty || !g_list || !g_list->screen) return 0;
  BadDebtScreen* v = g_list->screen;
  OpenFiltersWindow(&v->filters);
  if (v->filters.off) return browse_call(0, d4recno(b->table));
  char status[256] = "";
  MakeFilterStatusString(&v->filters, status);
  DbfTable* t = b->table;
  prn_tab_rap(v->report, &b->relation, t, d4tag_selected(t), v->title, status, nullptr, 0);
  AskResetFilter(&v->filters);
  return browse_call(0, 0);
}

// Alt+M would skip the dialog of the rows entered by hand: the menu's
// " Modyfikuj " is the way in.
int ListKeys(int key) { return hot_keys(key, 27, -1, 27, -1, 1, 8274, BadDebtField("INF")); }

}  // namespace

BadDebtListState* CurrentBadDebtList() { return g_list; }

// Builds the text from the current record of the table. A replacing row of the second quarter of
// 2024 gives "K 2024-II ", and the same row in a monthly list "K 2024/2". The quarter names are
// padded to three characters, which makes the quarterly text fill the 10 of PeriodCell.
const char* CorrectionPeriodText(int quarterly) {
  const int status = BadDebtInt("CDE");
  const char letter = status == kBadDebtReplacing ? 'K' : status == kBadDebtWithdrawn ? 'Z' : ' ';
  const int year = BadDebtInt("RDE"), period = BadDebtInt("MDE");
  if (quarterly) {
    static const char* const kQuarters[] = {"I  ", "II ", "III", "IV "};
    const char* q = period >= 1 && period <= 3 ? kQuarters[period - 1] : kQuarters[3];
    return PrintfQStr("%c %i-%s", letter, year, q);
  }
  return PrintfQStr("%c %i/%i", letter, year, period);
}

int ValidCorrectionYear(EntryField* field) { return RefuseYear(NumberOf(field), false); }
int ValidDeclarationYear(EntryField* field) { return RefuseYear(NumberOf(field), true); }
int ValidCorrectionPeriod(EntryField* field) { return RefusePeriod(NumberOf(field), false); }
int ValidDeclarationPeriod(EntryField* field) { return RefusePeriod(NumberOf(field), true); }

// Reads the key itself and returns the key the editor is to act on: Enter after a valid letter, Up
// after a space, -1 after a refused character. The letter and space tests must stay ahead of the
// general test for printable characters, which would refuse them too.
int DeclarationLetterKeys(EntryField*, char* buffer, long) {
  const int key = g4char();
  int letter = key;
  if (letter == 'm' || letter == 'k' || letter == 'd') letter -= 'a' - 'A';
  if (letter == 'M' || letter == 'K' || letter == 'D') {
    buffer[0] = static_cast<char>(letter);
    return kKeyEnter;
  }
  if (key == ' ') {
    buffer[0] = ' ';
    // Without a letter there is no declaration, so its year and period are blanked with it and the
    // form is redrawn to show that.
    for (const char* name : {"RZL", "MZL"})
      if (DbfField* f = BadDebtField(name)) f4blank(f);
    g4display();
    return kKeyUp;
  }
  if (key >= 32 && key < 256) {
    EnvWarning(MSGID(kMsgLetter));
    return -1;
  }
  // A navigation key leaves a field with a letter; a blank one goes back to
  // the period.
  const bool blank = buffer[0] == ' ' || buffer[0] == 0;
  // With the letter blank, the keys that would lead on to the declaration's year and period turn
  // into Up. Only Esc and F2 pass unchanged.
  if (blank && key != kKeyEsc && key != kKeyF2) return kKeyUp;
  return key;
}

int BadDebtCorrectionsList(int family) {
  DbfTable* t = BadDebtTable();
  // Taken before this list creates its own browse, so that every way out can redraw the calling
  // list at its current record. Without a calling list the result is 0.
  BrowseDefinition* outer = CurrentBrowse();
  auto redraw = [&] { return outer ? browse_call(0, d4recno(outer->table)) : 0; };
  if (!t) return redraw();
  BadDebtListState* previous = g_list;
  auto* s = new (std::nothrow) BadDebtListState;
  auto* v = new (std::nothrow) BadDebtScreen{};
  // Either allocation may have failed alone; deleting the null one does nothing.
  if (!s || !v) {
    delete s;
    delete v;
    return redraw();
  }
  s->quarterly = TaxOptions.vatDeclarationType != 1;
  s->family = family;
  s->screen = v;
  // Must come after the quarterly flag is set and before the definitions, because DefineFilters
  // reads the flag through this pointer.
  g_list = s;
  std::snprintf(v->title, sizeof v->title, "%s", RcQStr(s->quarterly ? kMsgQuarterlyTitle : kMsgMonthlyTitle));

  DefineColumns(v);
  DefinePanel(v);
  DefineForm(v);
  DefineFilters(v);
  DefineReport(v);
  DbfTag* savedTag = d4tag_selected(t);
  d4tag_select(t, BadDebtTag(kBadDebtListOrder));

  const int desk = w4select(-1);
  const int menu = DefineMenuWindow();
  // MenuDefineItem takes no window and works on the selected one, so the menu is selected for the
  // items and the desk again afterwards.
  w4select(menu);
  MenuDefineItem(" Oblicz ", 8271, 'o', 1, RecomputeCorrectionsAction, nullptr);
  MenuDefineItem(" Modyfikuj ", 8273, 'm', -1, ModifyCorrectionAction, nullptr);
  // The number 8274 is also passed by ListKeys; the two have to stay the same.
  MenuDefineItem(" Usuń "_cp, 8274, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Filtry ", 8275, 'f', 1, CorrectionsFiltersAction, nullptr);
  MenuDefineItem(" Drukuj ", 8276, 'r', -1, PrintCorrectionsAction, nullptr);
  w4select(desk);
  BrowseDefinition* b = nullptr;
  // If the browse cannot be allocated, the list is skipped but the clean-up below still runs.
  if (allocate_browse(&b, t, BadDebtTag(kBadDebtListOrder), v->columns, menu) == 0) {
    b->title = v->title;
    b->printTitle = v->title;
    b->tabuColumns = v->report;
    b->filter = ListFilter;
    b->textControls = v->panel;
    b->textPage = PanelPage;
    b->textPageLines = kPanelRows;
    b->editControls = v->edits;
    b->formTextPage = FormPage;
    b->formPageLines = kFormRows;
    b->formTextControls = v->formTexts;
    b->formDisplay = FormWords;
    b->historyField = BadDebtField("INF");
    b->keyHook = ListKeys;
    zrob_browse(kPanelRows + 2, kFormRows, 0);
    free_browse(&b);
  }
  w4close(menu);
  w4select(desk);
  // The filters are released while the screen that holds them still exists, and the screen is
  // deleted only after free_browse has dropped the browse pointing into it. The table's former
  // order and g_list are restored before the calling list is redrawn.
  FreeFilters(&v->filters);
  d4tag_select(t, savedTag);
  g_list = previous;
  delete v;
  delete s;
  return redraw();
}
