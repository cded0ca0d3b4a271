/*
 * Runs the list of quarterly VIU-DO returns and, from it, the list of their detail rows. ViuDoList
 * builds a context with columns, panel, report, menus and filters, publishes it in g_list for the
 * menu routines, and lends it to the browse until that ends; ViuDoDetails does the same with
 * g_details. Adding goes from the period dialog through a search for an existing return and the
 * rates to a locked append, then to the preparation and an optional export. Deleting passes
 * through a veto that also clears the return's dependent data. Since the routines share the
 * tables' current records, they note a position first and redraw on it at the end.
 */
#include "modules/tax/viudo/viudo_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/cards/dictionaries.h"
#include "common/decl/check_mark.h"
#include "common/decl/decl_tables.h"
#include "common/lists/book_tabulogram.h"
#include "common/lists/dialog_pages.h"
#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/viudo/viudo_prepare.h"
#include "modules/tax/viudo/viudo_print.h"
#include "modules/tax/viudo/viudo_states.h"
#include "modules/tax/viudo/viudo_xml.h"

namespace {

// The panel under the list: the date and reference number, then the VAT of
// the 27 states in three columns of nine.
inline constexpr int (*ViuDoPane)() = TaxResource<2100>;
// The line with date and reference number plus nine lines of states.
constexpr int kPaneRows = 10;
constexpr int kPaneColumns[3] = {12, 38, 64};

// The null entry ends the list. The codes are the values stored in CEL, and the same list serves
// the period dialog and the filters of both lists.
const CodeListEntry kPurposes[] = {{"1. ZŁOŻENIE      "_cp, 1}, {"2. wersja ROBOCZA", 2}, {nullptr, 0}};

// Everything here is referred to by address from the browse, the menus and the filters, so the
// block must outlive them all. The window numbers start at -1, which the clean-up takes as "never
// made".
struct ViuDoListContext {
  ScrollColumn columns[12];
  TextCtrlDefinition panel[32];
  TabuColumn report[12];
  FilterDefinition filters;
  FilterItem filterItems[4];
  int32_t menuWindow = -1, printMenuWindow = -1;
  int quarter = 0, purpose = 1;  // last chosen in the data dialog
  char title[64];
};

struct DetailsContext {
  ScrollColumn columns[12];
  TabuColumn report[8];
  FilterDefinition filters;
  FilterItem filterItems[6];
  int32_t menuWindow = -1;
};

// Point to the context of the list now running and are null otherwise, which is why the menu
// routines test them. Each list saves the earlier value and puts it back when it ends.
ViuDoListContext* g_list = nullptr;
DetailsContext* g_details = nullptr;

DbfTable* Returns() { return ViuDoBinding.table; }
DbfField* V(const char* name) { return BoundField(&ViuDoBinding, name); }
DbfField* E(const char* name) { return BoundField(&ViuDoRowsBinding, name); }
int Year() { return EnvCurrent()->workingYear; }
// A field missing from the table reads as blank, which counts as neither 'T' nor 'N'.
char Flag(const char* name) { return V(name) ? f4char(V(name)) : ' '; }

// The variable of a bound field (its slot in the binding).
DbfField** Slot(TableBinding* b, const char* name) {
  // Searches by the field pointer, not by the name, and returns the address of the binding's own
  // slot. The columns and panel controls are defined with that address; a name without a bound
  // field gives null.
  DbfField* f = BoundField(b, name);
  for (DbfField*& slot : b->fields)
    if (slot && slot == f) return &slot;
  return nullptr;
}
DbfField** VS(const char* name) { return Slot(&ViuDoBinding, name); }
DbfField** ES(const char* name) { return Slot(&ViuDoRowsBinding, name); }

int32_t Current() { return Returns() ? d4recno(Returns()) : 0; }

// The filters of a list over its table: a deleted record never shows.
int ReturnsFilter(intptr_t header) { return d4deleted(Returns()) ? 40 : FilterRoutine(header); }
int RowsFilter(intptr_t header) { return d4deleted(ViuDoRowsBinding.table) ? 40 : FilterRoutine(header); }
// Record numbers below 1 are passed on as 0, so Current() can be handed over even when there is no
// table.
int Redraw(int32_t record) { return browse_call(0, record >= 1 ? record : 0); }

// ---- cells -----------------------------------------------------------------------------------

void Text(ScrollCell* cell, const char* text) {
  cell->type = 'C';
  cell->length = static_cast<int32_t>(std::strlen(text));
  std::snprintf(cell->text, sizeof cell->text, "%s", text);
}
void PurposeCell(ScrollCell* cell) { Text(cell, cell->field && f4int(cell->field) == 1 ? " Z" : " R"); }

// The report's counterpart of PurposeCell. The second word is padded to eight characters to match
// the fixed length.
int PurposeValue(TabuColumn*, TabuValue* v) {
  const bool submission = static_cast<int>(v->amount) == 1;
  v->type = 'C';
  std::snprintf(v->text, sizeof v->text, "%s", submission ? "ZŁOŻENIE"_cp : "ROBOCZA ");
  v->length = 8;
  return 0;
}

// ---- the returns -------------------------------------------------------------------------------

int QuarterRule(WigetEvent* e, WigetDefinition*, int32_t) {
  // Objects only at validation, and to a value outside 1 to 4. The nonzero result goes with the
  // message that explains the refusal.
  if (e->code != kWeValidate || (e->newLong >= 1 && e->newLong <= 4)) return 0;
  e->message = "Błędny kwartał !"_cp;
  return 1;
}

// The quarter a new return proposes: the working date's, or the one after
// the last return's (the fourth stays the fourth).
int ProposedQuarter() {
  // Integer division puts three months into each quarter: March gives 5 / 3 = 1, April 6 / 3 = 2
  // and December 14 / 3 = 4.
  int quarter = (date4month(get_cur_das(0)) + 2) / 3;
  DbfTable* t = Returns();
  if (t && d4reccount(t) > 0) {
    const int32_t keep = d4recno(t);
    // Walks back from the end in the order of the selected tag until a record that is not deleted
    // turns up. If all are deleted, the proposal from the working date stands.
    for (int rc = d4bottom(t); rc == 0 && !d4bof(t); rc = d4skip(t, -1)) {
      if (d4deleted(t)) continue;
      const int last = f4int(V("KWA"));
      quarter = last < 4 ? last + 1 : 4;
      break;
    }
    // The search moved the table, so the record the list stood on is made current again.
    if (keep >= 1 && keep <= d4reccount(t)) d4go(t, keep);
  }
  return quarter >= 1 && quarter <= 4 ? quarter : 1;
}

// The values of the new return, under the table's lock; another station
// that added the return of the period meanwhile leaves its record current
// and nothing is appended.
int g_newQuarter = 0, g_newPurpose = 0;
// Brings the record found under the lock back to ViuDoAdd, which tells this case from a failed
// append by it. It has to be 0 before each append.
long g_existing = 0;
int FillNewReturn(int) {
  DbfTable* t = Returns();
  g_existing = FindViuDoReturn(g_newQuarter, g_newPurpose);
  if (g_existing > 0) return 1;
  // Read under the lock, so no other station can add a record before the number is used. With 7
  // records in the table the new return gets REC 8; deleted ones count too, so numbers are not
  // given twice while they remain. ViuDoDeleteCheck later finds the detail rows by this number.
  const int32_t count = d4reccount(t);
  d4blank(t);
  f4assign_long(V("REC"), count + 1);
  f4assign_int(V("KWA"), g_newQuarter);
  f4assign_int(V("CEL"), g_newPurpose);
  // The flags start as a definite "no", as a new return has been neither exported nor sent nor
  // confirmed.
  for (const char* f : {"EXP", "WYS", "UPO"}) f4assign(V(f), "N");
  set_pass_inf(0, V("INF"));
  return 0;
}

// Shows the refusal or asks about a return that exists: true to go on with it.
bool ExistingReturnAccepted() {
  // The confirmation is tested first because it forbids any change, whereas a return that was
  // merely sent can still be changed after a question. Reads the current record, so the table must
  // stand on the return in question.
  if (Flag("UPO") == 'T') {
    MessageWindow(kMwWarning, "Deklaracja już jest i pobrano UPO !"_cp, "Nie można jej modyfikować."_cp, nullptr);
    return false;
  }
  if (Flag("WYS") == 'T')
    return MessageWindow(kMwQuestion | kMwYesEsc, "Deklaracja wysłana do U.S. !"_cp,
                         "Czy na pewno chcesz ją zmodyfikować ?"_cp, nullptr) != kKeyEsc;
  return MessageWindow(kMwQuestion | kMwYesEsc, "Deklaracja już jest !"_cp, "Czy chcesz ją zmodyfikować ?"_cp,
                       nullptr) != kKeyEsc;
}

// ---- the menus ---------------------------------------------------------------------------------

int FiltersItem(int) {
  if (!g_list) return 0;
  OpenFiltersWindow(&g_list->filters);
  return Redraw(Current());
}

int TabulogramItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || !g_list) return 0;
  return PrintBookTabulogram(b, Returns(), &g_list->filters, nullptr, "Q5VIUD");
}

// The conditions are not tested here: ViuDoList gives the browse ViuDoDeleteCheck as its veto.
int DeleteItem(int) { return browse_skasuj(1); }

int PrintItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  // An empty list has no current return to work on, so the routine ends with the warning. The
  // archive and export items do the same.
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  PrintViuDo(0);
  return Redraw(Current());
}
int ArchiveItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  ReprintViuDoArchive(0);
  return Redraw(Current());
}
int ExportItem(int parameter) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  return WriteViuDoXml(parameter);
}

void DefineMenus(ViuDoListContext* c) {
  // Defining the menus changes the selected window, so the earlier one is noted here and selected
  // again at the end.
  const int desk = Desktop.currentWindow;
  c->printMenuWindow = DefineMenuWindow();
  w4select(c->printMenuWindow);
  MenuDefineItem(" Deklarację "_cp, 8020, 'd', -1, PrintItem, nullptr);
  MenuDefineItem(" Archiwum ", 8021, 'a', -1, ArchiveItem, nullptr);
  MenuDefineItem(" Tabulogram ", 8022, 't', -1, TabulogramItem, nullptr);
  c->menuWindow = DefineMenuWindow();
  w4select(c->menuWindow);
  MenuDefineItem(" Dopisz ", 8012, 'd', -1, ViuDoAdd, nullptr);
  // Opens the print menu through the address of its number in the context, so the context must
  // stay in place while the menu is in use.
  MenuDefineItem(" Drukuj ", 8013, 'r', -1, nullptr, &c->printMenuWindow);
  MenuDefineItem(" Usuń "_cp, 8016, 'u', -1, DeleteItem, nullptr);
  MenuDefineItem(" Filtry ", 8014, 'f', -1, FiltersItem, nullptr);
  MenuDefineItem(" Export ", 8015, 'e', 0, ExportItem, nullptr);
  MenuDefineItem(" Szczegóły "_cp, 8017, 's', -1, ViuDoDetails, nullptr);
  w4select(desk);
}

void DefineListScreen(ViuDoListContext* c) {
  // The define calls name no array; they fill the one given to the reset before them. Columns,
  // panel, report and filters must therefore each follow their own reset.
  ResetScrollDefinition(c->columns, sizeof c->columns);
  DefineScrollColumn(VS("KWA"), 0, "kw");
  DefineScrollColumn(VS("CEL"), kScrollFixedWidth, "cel")->cell = PurposeCell;
  DefineScrollColumn(VS("EXP"), kScrollFixedWidth, "exp")->cell = CheckMarkColumn;
  DefineScrollColumn(VS("WYS"), kScrollFixedWidth, "wys")->cell = CheckMarkColumn;
  DefineScrollColumn(VS("UPO"), kScrollFixedWidth, "UPO")->cell = CheckMarkColumn;
  DefineScrollColumn(VS("KWO"), 0, "do wpłaty"_cp);
  DefineScrollColumn(VS("VTO"), 0, "VAT towary");
  DefineScrollColumn(VS("VUS"), 0, "VAT usługi"_cp);
  DefineScrollColumn(VS("RVA"), 0, "VAT razem");
  DefineScrollColumn(VS("KVA"), 0, "korekty");

  ResetTextCtrlDefinition(c->panel, sizeof c->panel);
  DefineTextCtrl(0, 18, VS("DAW"), 0);
  DefineTextCtrl(0, 44, VS("NRF"), 0);
  for (int i = 0; i < kViuDoStateCount; ++i)
    DefineTextCtrl(1 + i % 9, kPaneColumns[i / 9], VS(kViuDoStates[i].vatField), 0);

  ResetTabuDefinition(c->report, sizeof c->report);
  int group = 1;
  DefineTabuColumn("kwartal", nullptr, VS("KWA"), 0, group++);
  DefineTabuColumn("cel", nullptr, VS("CEL"), 0, group++)->value = PurposeValue;
  DefineTabuColumn("exp.?", nullptr, VS("EXP"), 0, group++);
  DefineTabuColumn("wys.?", nullptr, VS("WYS"), 0, group++);
  DefineTabuColumn("UPO ?", nullptr, VS("UPO"), 0, group++);
  DefineTabuColumn("VAT towary", nullptr, VS("VTO"), 0, group++);
  DefineTabuColumn("VAT uslugi", nullptr, VS("VUS"), 0, group++);
  DefineTabuColumn("VAT razem", nullptr, VS("RVA"), 0, group++);
  DefineTabuColumn("korekty", nullptr, VS("KVA"), 0, group++);
  DefineTabuColumn("do wplaty", nullptr, VS("KWO"), 0, group++);

  ResetFiltersDefinition(&c->filters, c->filterItems, sizeof c->filterItems);
  // Filters take the field itself where the columns take its slot, hence V here and VS above.
  DefineFilter(V("KWA"), "kwartał........"_cp, " kw:", kFilterNumber, 0, "9", valid_int_kwartal);
  DefineFilter(V("CEL"), "cel............", " cel:", kFilterCodeList, 0, kPurposes);
}

// ---- the details -------------------------------------------------------------------------------

void KindCell(ScrollCell* cell) {
  // An absent field or an unknown kind gives six blanks, the width of the two words, so the column
  // stays aligned.
  const int kind = cell->field ? f4int(cell->field) : 0;
  Text(cell, kind == 1 ? "TOWAR " : kind == 2 ? "USŁUGA"_cp : "      ");
}
void RateCell(ScrollCell* cell) {
  char text[16];
  const double rate = cell->field ? f4double(cell->field) : 0;
  // A rate of 0 is shown as blanks. A rate of 8 becomes "  8.0" and 23 becomes " 23.0", both five
  // characters like the blank text.
  if (rate > 0)
    std::snprintf(text, sizeof text, " %4.1f", rate);
  else
    std::snprintf(text, sizeof text, "     ");
  Text(cell, text);
}
// The flag decides about negative amounts: -12.50 is printed in the corrections column, where
// either sign has a meaning, but left blank in the VAT column. Zero is blank in both.
void AmountCell(ScrollCell* cell, bool whenPositive) {
  char text[16];
  const double v = cell->field ? f4double(cell->field) : 0;
  if (whenPositive ? v > 0 : v != 0)
    std::snprintf(text, sizeof text, "%12.2f", v);
  else
    std::snprintf(text, sizeof text, "%12s", "");
  Text(cell, text);
}
void VatCell(ScrollCell* cell) { AmountCell(cell, true); }
void CorrectionCell(ScrollCell* cell) { AmountCell(cell, false); }
void CorrectedQuarterCell(ScrollCell* cell) {
  const int q = cell->field ? f4int(cell->field) : 0;
  // Always two characters, a blank and then one digit or another blank. The remainder keeps the
  // value to a single digit.
  char text[4] = {' ', q > 0 ? static_cast<char>('0' + q % 10) : ' ', 0};
  Text(cell, text);
}
void CorrectedYearCell(ScrollCell* cell) {
  char text[16];
  // Keeps at most four digits, to fit the fixed width of the column.
  const int y = cell->field ? f4int(cell->field) % 10000 : 0;
  if (y > 0)
    std::snprintf(text, sizeof text, "%4i", y);
  else
    std::snprintf(text, sizeof text, "    ");
  Text(cell, text);
}
void CountryCell(ScrollCell* cell) {
  char text[16];
  // Pads short names and cuts long ones to 15 characters, the width that DefineDetails sets for
  // the column.
  std::snprintf(text, sizeof text, "%-15.15s", cell->field ? FldQStr(cell->field, kQsTrimRight) : "");
  Text(cell, text);
}

int TabuKind(TabuColumn*, TabuValue* v) {
  const int kind = static_cast<int>(v->amount);
  v->type = 'C';
  std::snprintf(v->text, sizeof v->text, "%s", kind == 1 ? "TOWAR " : kind == 2 ? "USŁUGA"_cp : "      ");
  v->length = 6;
  return 0;
}
int TabuRate(TabuColumn*, TabuValue* v) {
  const double rate = v->amount;
  v->type = 'C';
  if (rate > 0)
    std::snprintf(v->text, sizeof v->text, "%5.1f", rate);
  else
    std::snprintf(v->text, sizeof v->text, "     ");
  v->length = 5;
  return 0;
}
int TabuCorrected(TabuColumn*, TabuValue* v) {
  v->type = 'C';
  // One report column shows two fields, so it reads them from the current detail row instead of
  // the value passed in. Year 2023 and quarter 2 give "2023  2", seven characters like the blank
  // text.
  const int year = f4int(E("KRO"));
  if (year > 0)
    std::snprintf(v->text, sizeof v->text, "%4i  %i", year, f4int(E("KKW")));
  else
    std::snprintf(v->text, sizeof v->text, "       ");
  v->length = 7;
  return 0;
}

int DetailsFilters(int) {
  if (!g_details) return 0;
  OpenFiltersWindow(&g_details->filters);
  return Redraw(ViuDoRowsBinding.table ? d4recno(ViuDoRowsBinding.table) : 0);
}
int DetailsPrint(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || !g_details) return 0;
  return PrintBookTabulogram(b, ViuDoRowsBinding.table, &g_details->filters, nullptr, "Q5VIUE");
}

void DefineDetails(DetailsContext* c) {
  const int desk = Desktop.currentWindow;
  c->menuWindow = DefineMenuWindow();
  w4select(c->menuWindow);
  MenuDefineItem(" Filtry ", 8018, 'f', -1, DetailsFilters, nullptr);
  MenuDefineItem(" Drukuj ", 8019, 'r', -1, DetailsPrint, nullptr);
  w4select(desk);

  ResetScrollDefinition(c->columns, sizeof c->columns);
  DefineScrollColumn(ES("KWA"), 0, "kw");
  DefineScrollColumn(ES("CEL"), kScrollFixedWidth, "cel")->cell = PurposeCell;
  ScrollColumn* country = DefineScrollColumn(ES("KRA"), kScrollFixedWidth, "kraj");
  country->cell = CountryCell;
  country->width = 15;
  DefineScrollColumn(ES("ROD"), kScrollFixedWidth, "dostawa")->cell = KindCell;
  DefineScrollColumn(ES("STA"), kScrollFixedWidth, "stawka")->cell = RateCell;
  DefineScrollColumn(ES("VAT"), kScrollFixedWidth, "VAT")->cell = VatCell;
  DefineScrollColumn(ES("KVA"), kScrollFixedWidth, "korekty")->cell = CorrectionCell;
  DefineScrollColumn(ES("KKW"), kScrollFixedWidth, "kw")->cell = CorrectedQuarterCell;
  DefineScrollColumn(ES("KRO"), kScrollFixedWidth, "rok")->cell = CorrectedYearCell;

  ResetTabuDefinition(c->report, sizeof c->report);
  int group = 1;
  DefineTabuColumn("kraj", nullptr, ES("KRA"), 0, group++);
  DefineTabuColumn("dostawa", nullptr, ES("ROD"), 0, group++)->value = TabuKind;
  DefineTabuColumn("stawka", "[%]", ES("STA"), 0, group++)->value = TabuRate;
  DefineTabuColumn("VAT", "należny"_cp, ES("VAT"), 0, group++);
  DefineTabuColumn("korekta", nullptr, ES("KVA"), 0, group++);
  DefineTabuColumn("rok  kw", "korekty", ES("KRO"), 0, group++)->value = TabuCorrected;

  ResetFiltersDefinition(&c->filters, c->filterItems, sizeof c->filterItems);
  DefineFilter(E("KWA"), "kwartał........"_cp, " kw:", kFilterNumber, 0, "9", valid_int_kwartal);
  DefineFilter(E("CEL"), "cel............", " cel:", kFilterCodeList, 0, kPurposes);
  DefineFilter(E("KRA"), "kraj...........", " kraj:", kFilterText, kFilterUpper, 0, CountryListKey,
               static_cast<long>(kCountryReturnName), nullptr);
  // The two marks on the same field form one group of alternatives: both are marked as its members
  // and the second also closes it, so the pair must stay together and in this order.
  DefineFilter(E("TYD"), "dostawy........", " dostawy", kFilterMark, kFilterOrMember, 305);
  if (FilterItem* f = DefineFilter(E("TYD"), "korekty........", " korekty", kFilterMark, kFilterOrMember, 306))
    f->flags |= kFilterOrClose;
}

}  // namespace

// Returns the record number of the return for the quarter and purpose, or 0 when there is none.
// The selected tag is put back but the table's position is not, so callers must move to the record
// they need.
long FindViuDoReturn(int quarter, int purpose) {
  DbfTable* t = Returns();
  if (!t) return 0;
  DbfTag* saved = d4tag_selected(t);
  d4tag_select(t, ViuDoBinding.tags[0]);
  // Quarter and purpose are one digit each: quarter 2 with purpose 1 is sought as "21".
  const std::string key = PrintfQStr("%1i%1i", quarter, purpose);
  long found = 0;
  for (int rc = d4seek(t, key.c_str()); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    // Deleted returns with the same key are passed over. The first record with another quarter or
    // purpose ends the search, because equal keys lie together in the tag.
    if (f4int(V("KWA")) != quarter || f4int(V("CEL")) != purpose) break;
    if (!d4deleted(t)) {
      found = d4recno(t);
      break;
    }
  }
  d4tag_select(t, saved);
  return found;
}

int AskViuDoPeriod(int* quarter, int* purpose) {
  // The dialog edits copies, so after Esc the caller still has its own values and gets -1. On
  // acceptance a purpose other than 2 is returned as 1.
  int q = *quarter, p = *purpose;
  WigetDefinition controls[6];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(1, 1, "Kwartał:"_cp, 0, kWigetLabel);
  if (WigetDefinition* c = DefineWigetEx(1, 10, &q, 0, kWigetSmall)) c->routine = QuarterRule;
  DefineWigetEx(2, 1, "Cel:", 0, kWigetLabel);
  DefineWigetEx(2, 10, &p, reinterpret_cast<intptr_t>(kPurposes), kWigetCodeList);
  const int key = RunListDialog(12, 22, 5, 36, "DANE DEKLARACJI VIU-DO", controls);
  if (key != kDlgAccepted && key != kKeyEnter) return -1;
  *quarter = q;
  *purpose = p == 2 ? 2 : 1;
  return 0;
}

int ViuDoAdd(int) {
  ViuDoListContext* c = g_list;
  DbfTable* t = Returns();
  if (!c || !t) return 0;
  // Finding an existing return moves the table, so every abandoned attempt redraws on this record.
  const int32_t before = Current();
  // Each " Dopisz " proposes the quarter after the last return's and a
  // submission.
  int quarter = ProposedQuarter();
  int purpose = 1;
  long record = 0;
  // Repeats until the period is free or the user agrees to change its existing return. After a
  // refusal the dialog opens again with the values just entered.
  for (;;) {
    if (AskViuDoPeriod(&quarter, &purpose) != 0) return Redraw(before);
    c->quarter = quarter;
    c->purpose = purpose;
    record = FindViuDoReturn(quarter, purpose);
    if (record == 0) break;
    // Comes before the question, because ExistingReturnAccepted reads the flags of the current
    // record.
    d4go(t, static_cast<int32_t>(record));
    if (ExistingReturnAccepted()) break;
  }
  // The rates the quarter needs come first: Esc in a rate window leaves
  // everything as it was, a new return not added.
  if (EnsureViuDoRates(Year(), quarter) != 0) return Redraw(record > 0 ? static_cast<int32_t>(record) : before);
  int modify = record > 0 ? 1 : 0;
  if (record == 0) {
    // The append callback gets no arguments of its own for these, so the values go through the
    // globals, set just before the call.
    g_newQuarter = quarter;
    g_newPurpose = purpose;
    g_existing = 0;
    const int rc = lock_and_append(t, FillNewReturn, nullptr);
    // Tested before rc, since FillNewReturn also stops the append with a nonzero result when the
    // return turned up meanwhile. That case goes on as a change of the found return, while a real
    // failure ends here.
    if (g_existing > 0) {
      record = g_existing;
      modify = 1;
    } else if (rc == 0) {
      record = d4recno(t);
    } else {
      return Redraw(before);
    }
  }
  PrepareViuDo(modify, record);
  // The preparation works with the tables as well, so the position is set anew before the export
  // reads the current return. The same holds after the export.
  d4go(t, static_cast<int32_t>(record));
  if (Pytanie("Czy chcesz eksportować deklarację ?"_cp) != kKeyEsc) {
    WriteViuDoXml(0);
    d4go(t, static_cast<int32_t>(record));
  }
  return Redraw(static_cast<int32_t>(record));
}

// The browse's veto before a deletion: 1 keeps the return, 0 lets it go. It is more than a test,
// as on the way to 0 it removes the data that depends on the return, so it must not be called just
// to ask.
int ViuDoDeleteCheck() {
  if (Flag("UPO") == 'T') {
    MessageWindow(kMwWarning, "Deklaracja została już wysłana do M.F. i pobrano UPO!"_cp, "Nie można jej usunąć."_cp,
                  nullptr);
    return 1;
  }
  if (Flag("WYS") == 'T' &&
      MessageWindow(kMwQuestion | kMwYesEsc, "Deklaracja została już wysłana do M.F. !"_cp,
                    "Czy na pewno chcesz ją usunąć ?"_cp, nullptr) == kKeyEsc)
    return 1;
  // Noted while the table still stands on the return, to be made current again before the browse
  // goes on.
  const int32_t record = Current();
  const long row = V("RDE") ? f4long(V("RDE")) : 0;
  // RDE holds the return's entry in the export register, and 0 means that it has none.
  if (row > 0) DeleteExportEntry(row);
  const long rec = V("REC") ? f4long(V("REC")) : 0;
  if (rec > 0 && ViuDoRowsBinding.table) {
    if (set_lock(ViuDoRowsBinding.table, -1) == 0) {
      // The detail rows belong to the return through its REC number, not through its position in
      // the table.
      DeleteViuDoRows(rec);
      d4unlock(ViuDoRowsBinding.table);
    }
  }
  d4go(Returns(), record);
  return 0;
}

int ViuDoDetails(int) {
  DbfTable* rows = ViuDoRowsBinding.table;
  if (!rows) return 0;
  // The table of returns may stand elsewhere after the inner list, so the outer list is redrawn on
  // this record.
  const int32_t returnRecord = Current();
  // The block comes as plain memory and is usable only after the assignment below has given it its
  // default values. Nothing has been changed before the test, so a failed allocation can simply
  // return.
  auto* c = static_cast<DetailsContext*>(take_mem(sizeof(DetailsContext)));
  if (!c) return 0;
  *c = DetailsContext{};
  DetailsContext* outer = g_details;
  g_details = c;
  DefineDetails(c);
  const int previous = w4select(-1);
  // The rows' tag is restored after the browse, as the details list selects an order of its own.
  DbfTag* saved = d4tag_selected(rows);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, rows, ViuDoRowsBinding.tags[0], c->columns, c->menuWindow) == 0) {
    b->title = "Deklaracje VIU-DO - szczegóły"_cp;
    b->printTitle = b->title;
    b->tabuColumns = c->report;
    b->historyField = E("INF");
    b->filter = RowsFilter;
    // Passes this list's filters to RowsFilter, which hands them on for rows that are not deleted.
    b->filterValue = reinterpret_cast<intptr_t>(&c->filters);
    add_help_line();
    zrob_browse(0, 0, 0);
    remove_help_line();
    free_browse(&b);
  }
  d4tag_select(rows, saved);
  // The filters and menu numbers lie inside the context, so they are released before its memory
  // is.
  FreeFilters(&c->filters);
  if (c->menuWindow >= 0) w4close(c->menuWindow);
  g_details = outer;
  free_mem(&c);
  w4select(previous);
  return Redraw(returnRecord);
}

int ViuDoList() {
  DbfTable* t = Returns();
  if (!t) return 0;
  const int previous = w4select(-1);
  auto* c = static_cast<ViuDoListContext*>(take_mem(sizeof(ViuDoListContext)));
  if (!c) return 0;
  *c = ViuDoListContext{};
  ViuDoListContext* outer = g_list;
  // Set before the menus and the browse exist, because their routines reach the context through
  // it.
  g_list = c;
  std::snprintf(c->title, sizeof c->title, "%s", "Deklaracje VIU-DO");
  DefineMenus(c);
  DefineListScreen(c);
  // The order by quarter and purpose also matters to " Dopisz ": ProposedQuarter takes the last
  // record in the selected order as the latest quarter.
  d4tag_select(t, ViuDoBinding.tags[0]);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, ViuDoBinding.tags[0], c->columns, c->menuWindow) == 0) {
    b->title = c->title;
    b->printTitle = c->title;
    b->tabuColumns = c->report;
    b->textControls = c->panel;
    b->textPage = ViuDoPane;
    b->textPageLines = kPaneRows;
    b->historyField = V("INF");
    b->deleteVeto = ViuDoDeleteCheck;
    b->filter = ReturnsFilter;
    b->filterValue = reinterpret_cast<intptr_t>(&c->filters);
    add_help_line();
    // The first argument follows the panel's height: its ten lines and two more, 12 in all.
    zrob_browse(kPaneRows + 2, 0, 0);
    remove_help_line();
    free_browse(&b);
  }
  // Runs even if the browse could not be allocated, since menus and filters were defined before
  // it. The context is freed last, after everything that refers to it.
  FreeFilters(&c->filters);
  if (c->menuWindow >= 0) w4close(c->menuWindow);
  if (c->printMenuWindow >= 0) w4close(c->printMenuWindow);
  g_list = outer;
  free_mem(&c);
  w4select(previous);
  return 0;
}
