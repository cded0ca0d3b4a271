/*
 * Runs the browse over the table in OssBinding and the work started from it: preparing a month,
 * editing a row's additional information, filtering and printing. VatOssMenuItem opens the tables,
 * and VatOssBrowse defines the columns, panel, report, filters and menu and enters zrob_browse.
 * The menu items, the key routine and the row filter are given to the browse as callbacks and work
 * on the table's current record. The filter and report definitions are shared by these callbacks,
 * so they have to be filled before the browse starts. A menu item hands control back through
 * browse_call, passing the record to stand on or 0.
 */
#include "modules/vat/documents/oss/oss_register.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/cards/dictionaries.h"
#include "common/decl/decl_tables.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/oss/oss_prepare.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/sales/sales_fields.h"

namespace {

inline constexpr int (*PanelPage)() = VatResource<40>;
inline constexpr int (*InfoPage)() = VatResource<41>;
enum : int { kPanelLines = 9, kInfoLines = 17 };
// The items of the register's menu take the right of the " VAT OSS " item
// that opened it.
constexpr int kItemOss = 1211;

DbfField* O(const char* name) { return BoundField(&OssBinding, name); }
DbfTable* Oss() { return OssBinding.table; }
// The column and control definitions take the address of the binding's slot, not the field pointer
// itself. The slot is found by comparing pointers with what O gives. The scan stops at the first
// null slot, and a name without a slot gives nullptr.
DbfField** Slot(const char* name) {
  for (int i = 0; i < kLayoutMaxFields && OssBinding.fields[i]; ++i)
    if (OssBinding.fields[i] == O(name)) return &OssBinding.fields[i];
  return nullptr;
}

// The kinds of ROD as the panel shows them (without their first two
// characters).
const char* const kKinds[] = {"  ", "1.TOWAR", "2.USŁUGA"_cp, nullptr};

// Whether the register has a row of the month (deleted rows do not count).
bool MonthHasRows(int month) {
  DbfTable* t = Oss();
  // The browse walks the same table by another tag, so the selected one is remembered here and put
  // back before returning.
  DbfTag* saved = d4tag_selected(t);
  d4tag_select(t, OssBinding.tags[0]);
  char key[12];
  // The key is two characters wide and padded with a blank on the left: month 3 is sought as " 3",
  // month 12 as "12".
  std::snprintf(key, sizeof key, "%2d", month);
  bool found = false;
  // The first row found may be a deleted one, so the loop goes on through the rows of the same
  // month until it meets one that counts.
  for (int rc = d4seek_n(t, key, 2); rc == 0 && !d4eof(t) && f4int(O("MIE")) == month; rc = d4skip(t, 1))
    if (!d4deleted(t)) {
      found = true;
      break;
    }
  d4tag_select(t, saved);
  return found;
}

// The month proposed: the one after the highest present, else today's.
int ProposedMonth() {
  DbfTable* t = Oss();
  int highest = 0;
  // A full pass over the table; the highest month is compared row by row, so the result does not
  // depend on which tag is selected.
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1))
    if (!d4deleted(t) && f4int(O("MIE")) > highest) highest = f4int(O("MIE"));
  // With months 1 to 3 present the proposal is 4. With December present it stays 12, since there
  // is no month 13 in the register of one year.
  if (highest > 0) return highest < 12 ? highest + 1 : 12;
  return date4month(get_cur_das(0));
}

// ---- filters and print --------------------------------------------------------------------------

FilterDefinition g_filters;
FilterItem g_filterItems[4];

// The quarter is worked out from the month: 1 to 3 give (1+2)/3 = 1 to (3+2)/3 = 1, month 4 gives
// 6/3 = 2 and month 12 gives 14/3 = 4. The answers are the ones OssFilter uses: 45 for a row that
// is taken, 40 for one that is passed over.
int InQuarter(DbfField* month, long quarter, DbfTable*) { return (f4int(month) + 2) / 3 == quarter ? 45 : 40; }

void DefineOssFilters() {
  ResetFiltersDefinition(&g_filters, g_filterItems, sizeof g_filterItems);
  // The quarter filter stands on the month field as well, so a plain comparison would not do and
  // its test is replaced by InQuarter.
  if (FilterItem* f = DefineFilter(O("MIE"), "kwartał................"_cp, " kwartał:"_cp, kFilterNumber, 0, "9",
                                   valid_int_kwartal))
    f->test.number = InQuarter;
  DefineFilter(O("MIE"), "miesiąc................"_cp, " miesiąc:"_cp, kFilterNumber, 0, "99", valid_int_month);
  DefineFilter(O("KRA"), "kraj...................", " kraj:", kFilterText, kFilterUpper, 0, CountryListKey, 0L,
               nullptr);
  // With `off` set, OssFilter takes all undeleted rows until the filters are switched on.
  g_filters.off = 1;
}

// The deleted test comes first, so that deleted rows stay out of the browse whether the filters
// are on or off.
int OssFilter(intptr_t) {
  if (d4deleted(Oss())) return 40;
  return g_filters.off ? 45 : FilterFunction(&g_filters);
}

// The text is padded or cut to exactly `width` characters, which keeps the report columns aligned
// whatever the length of the value.
int TextValue(TabuValue* v, const std::string& text, int width) {
  v->type = 'C';
  v->length = width;
  std::snprintf(v->text, sizeof v->text, "%-*.*s", width, width, text.c_str());
  return 0;
}
// Only the end is trimmed, of blanks and zero bytes; leading blanks stay.
std::string Trimmed(DbfField* f) {
  std::string s(f4ptr(f), static_cast<std::size_t>(f4len(f)));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}
int KindValue(TabuColumn*, TabuValue* v) { return TextValue(v, f4int(O("ROD")) == 2 ? "usługa"_cp : "towar ", 6); }
// The figure takes 12 places, then come a blank and the currency, so a three-letter code fills the
// 16 places exactly. 1234.5 in EUR is printed as "1234.50 EUR" with five blanks before it.
int AmountWith(TabuValue* v, const char* amount, const char* currency) {
  char text[40];
  std::snprintf(text, sizeof text, "%12.2f %s", f4double(O(amount)), Trimmed(O(currency)).c_str());
  return TextValue(v, text, 16);
}
int NetValue(TabuColumn*, TabuValue* v) { return AmountWith(v, "NET", "NWA"); }
int VatValue(TabuColumn*, TabuValue* v) { return AmountWith(v, "VAT", "VWA"); }
int RateValue(TabuColumn*, TabuValue* v) {
  char text[40];
  std::snprintf(text, sizeof text, "%12.1f [%%]", f4double(O("VST")));
  return TextValue(v, text, 16);
}
// A zero KRO means that no quarter is corrected; the text is then empty and TextValue makes 26
// blanks of it. A filled one such as 2/2024 takes 25 places.
int QuarterValue(TabuColumn*, TabuValue* v) {
  char text[40] = "";
  if (f4int(O("KRO")) != 0)
    std::snprintf(text, sizeof text, "korygowany kwartał %1i/%4i"_cp, f4int(O("KKW")), f4int(O("KRO")));
  return TextValue(v, text, 26);
}

TabuColumn g_report[24];
void DefineReport() {
  ResetTabuDefinition(g_report, sizeof g_report);
  int group = 1;
  // Columns are numbered in the order of the calls below, so moving a call changes the group
  // numbers. A column without a field has to bring a value routine, which composes its text from
  // the current record.
  auto column = [&](const char* name, const char* field, TabuValueRoutine value = nullptr) {
    if (TabuColumn* c = DefineTabuColumn(name, nullptr, field ? Slot(field) : nullptr, kTabuChosen, group++))
      c->value = value;
  };
  column("data sprzedaży"_cp, "DAS");
  column("kraj", "KRA");
  column("rodzaj", nullptr, KindValue);
  column("opis", "OP1");
  for (const char* f : {"OP2", "OP3", "OP4", "OP5", "OP6"}) column("opis c.d.", f);
  column("ilość"_cp, "ILO");
  column("podstawa ", nullptr, NetValue);
  column("stawka VAT", nullptr, RateValue);
  column("podatek należny"_cp, nullptr, VatValue);
  column("data wystawienia faktury", "DAW");
  column("numer faktury", "NRD");
  column("opis faktury", "OFA");
  column("opis płatności"_cp, "OPL");
  column("miejsce rozpoczęcia wysyłki"_cp, "AD1");
  column("miejsce zakończenia wysyłki"_cp, "AD2");
  column("korygowany kwartał"_cp, nullptr, QuarterValue);
}

int PrintItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return 0;
  // The filters are offered before printing, and the status text is made only when one is on. The
  // report runs over the browse's own relation and by the browse's tag, so it follows the order
  // seen on the screen.
  OpenFiltersWindow(&g_filters);
  char status[256] = "";
  if (!g_filters.off) MakeFilterStatusString(&g_filters, status);
  prn_tab_rap(g_report, &b->relation, Oss(), OssBinding.tags[1], "Ewidencja VAT-OSS", status, "Q5VOSS", 0);
  AskResetFilter(&g_filters);
  return browse_call(0, 0);
}

int FiltersItem(int) {
  OpenFiltersWindow(&g_filters);
  BrowseDispFilterState(g_filters.off ? 0 : 1);
  return browse_call(0, 0);
}

int ModifyItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  // An empty browse has no current row to edit, so the item ends here after the warning.
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  EditOssAdditionalInfo(0);
  return browse_call(0, d4recno(Oss()));
}

int BrowseKeys(int key) {
  // 0 tells that the key was not handled here. F2 is answered with 1 even when the browse is empty
  // and nothing is shown.
  if (key != kKeyF2) return 0;
  BrowseDefinition* b = CurrentBrowse();
  if (b && !b->empty) {
    EditOssAdditionalInfo(1);
    browse_call(0, d4recno(Oss()));
  }
  return 1;
}

// Asks the month and prepares it: the month, or -1 when nothing was
// prepared.  The register is locked with the sales tables, so that no
// other station's preparation or edit of a row runs meanwhile.
int AddOssMonthRun() {
  // The question comes before the locks, so the tables are not held from other stations while the
  // user is still choosing.
  const int month = AskOssMonth();
  if (month < 0) return -1;
  WholeTableLocks locks({SalesTable(), SalesItemsBinding.table, Oss()});
  if (!locks.ok()) return -1;
  // Only a successful preparation gives the month back; AddItem relies on this to know whether
  // there are new rows to look for.
  return PrepareOssMonth(month) == 0 ? month : -1;
}

// The ordinary browse answer after " Dopisz ": on the month's first row
// when it has one, else where the browse stood.
int AddItem(int) {
  DbfTable* t = Oss();
  // The position is noted before the preparation, which works on the same table and may move it.
  const int32_t current = d4recno(t);
  const int month = AddOssMonthRun();
  int32_t start = current;
  if (month > 0) {
    DbfTag* saved = d4tag_selected(t);
    d4tag_select(t, OssBinding.tags[0]);
    char key[12];
    std::snprintf(key, sizeof key, "%2d", month);
    for (int rc = d4seek_n(t, key, 2); rc == 0 && !d4eof(t) && f4int(O("MIE")) == month; rc = d4skip(t, 1))
      if (!d4deleted(t)) {
        start = d4recno(t);
        break;
      }
    d4tag_select(t, saved);
  }
  // The noted record may lie beyond the end if the table has become shorter: with record 50 noted
  // and 40 left, the browse gets 0 instead of a record that does not exist.
  if (start > d4reccount(t)) start = 0;
  return browse_call(0, start);
}

}  // namespace

int AskOssMonth() {
  for (;;) {
    // The proposal is worked out anew on each round, so refusing to overwrite a month brings back
    // the proposed month and not the refused one.
    long month = ProposedMonth();
    int window = DefineWprowadzWindow(12, 22, 4, 36, "MIESIĄC EWIDENCJI VAT OSS"_cp, nullptr, 0);
    if (window < 0) return -1;
    w4activate(window);
    set_fun_help("F2", "Zapisz", 1);
    w4(1, 10, "Miesiąc:"_cp);
    g4long(1, 19, &month);
    g4picture("99");
    g4valid(valid_int_month);
    const int key = g4read();
    remove_fun_help("F2");
    w4deactivate(window);
    w4close(window);
    // Enter and F2 both accept the month; whatever other key ends the entry gives up.
    if (key != kKeyEnter && key != kKeyF2) return -1;
    if (!MonthHasRows(static_cast<int>(month))) return static_cast<int>(month);
    // Esc does not leave the function but goes round the loop to ask for another month.
    if (MessageWindow(kMwQuestion | kMwYesEsc, "Dla wybranego miesiąca dane już są !"_cp, "Czy chcesz je nadpisać ?"_cp,
                      nullptr) != kKeyEsc)
      return static_cast<int>(month);
  }
}

int AddOssMonth(int) { return AddOssMonthRun() > 0 ? 0 : -1; }

int EditOssAdditionalInfo(int readOnly) {
  DbfTable* t = Oss();
  const int32_t record = d4recno(t);
  // A record number outside 1 to the record count means that the table does not stand on a row, so
  // there is nothing to show.
  if (!t || record < 1 || record > d4reccount(t)) return 0;
  const bool correction = f4int(O("TYD")) == 2;
  // The row stays locked from here until the window is closed, so another station cannot change it
  // during the edit. Viewing takes no lock.
  if (!readOnly && d4lock(t, record) != 0) return 0;
  int window = DefineWprowadzWindow(10, 0, kInfoLines + 2, 80, "INFORMACJE DODATKOWE", nullptr, 0);
  if (window < 0) {
    d4unlock(t);
    return 0;
  }
  w4activate(window);
  // The page is one block of 17 lines by 78 characters without line ends, which is why line i
  // starts at i * 78 and is written with an explicit length.
  std::string page(static_cast<std::size_t>(kInfoLines) * 78, ' ');
  EnvLoadBinResource(page.data(), static_cast<int>(page.size()), InfoPage);
  // Rows 15 and 16 belong to the corrected quarter and are left out for an ordinary invoice, for
  // which rows 0 to 14 are shown.
  const int lines = correction ? kInfoLines : kInfoLines - 2;
  for (int i = 0; i < lines; ++i) w4num(i, 0, page.data() + i * 78, 78);
  // The values are edited in buffers of their own and written on F2.
  struct Text {
    const char* field;
    int row;
    char buffer[71];
  } texts[] = {{"OFA", 2, {}}, {"OPL", 5, {}}, {"AD1", 10, {}}, {"AD2", 13, {}}};
  // Values are padded to the full 70 characters, so the entry field has its whole width; the 71st
  // byte is for the closing zero.
  for (Text& x : texts) std::snprintf(x.buffer, sizeof x.buffer, "%-70.70s", Trimmed(O(x.field)).c_str());
  double advances = f4double(O("ZAL"));
  long quarter = f4long(O("KKW")), year = f4long(O("KRO"));
  // The fields have to be defined again before each g4read. The buffers are captured by reference,
  // so what has been typed survives another round.
  auto fields = [&] {
    for (Text& x : texts) {
      g4(x.row, 1, x.buffer);
      if (readOnly) g4disabled();
    }
    g4double(7, 11, &advances);
    g4picture("999999999.99");
    if (readOnly) g4disabled();
    if (correction) {
      g4long(15, 19, &quarter);
      g4picture("9");
      if (readOnly) g4disabled();
      g4long(15, 26, &year);
      g4picture("9999");
      if (readOnly) g4disabled();
    }
  };
  if (readOnly) {
    fields();
    g4display();
    g4char();
    g4release(1);
  } else {
    set_fun_help("F2", "Zapisz", 1);
    for (;;) {
      fields();
      const int key = g4read();
      if (key == kKeyEsc) break;
      // Only F2 stores and only Esc abandons; after another key, Enter included, the entry goes
      // on.
      if (key != kKeyF2) continue;
      for (Text& x : texts) FldCopyString(O(x.field), x.buffer);
      f4assign_double(O("ZAL"), ROUND(advances, 2));
      if (correction) {
        f4assign_long(O("KKW"), quarter);
        f4assign_long(O("KRO"), year);
      }
      // INF is set after the values and before d4write, so that it goes out in the same write.
      set_pass_inf(0, O("INF"));
      d4write(t, record);
      d4flush(t);
      break;
    }
  }
  if (!readOnly) remove_fun_help("F2");
  w4deactivate(window);
  w4close(window);
  // What Esc left in the record buffer is read again from the table.
  d4changed(t, 0);
  // The changed mark is cleared first because d4go writes a changed record before it moves. The
  // lock is given back only after this read.
  d4go(t, record);
  if (!readOnly) d4unlock(t);
  return 0;
}

int VatOssBrowse() {
  DbfTable* t = Oss();
  if (!t) return 0;
  // Tag 1 orders the browse and the print; tag 0 has the month key and is selected only for the
  // seeks.
  d4tag_select(t, OssBinding.tags[1]);
  ScrollColumn columns[8];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(Slot("MIE"), 0, "mc");
  DefineScrollColumn(Slot("KKR"), 0, "kod");
  DefineScrollColumn(Slot("KRA"), kScrollFixedWidth, "kraj")->width = 20;
  DefineScrollColumn(Slot("DAS"), kScrollLong, "data wyst.");
  DefineScrollColumn(Slot("NRD"), kScrollFixedWidth, "nr dokumentu")->width = 25;
  // The type is shown as a word: 1 is "faktura", and any other value, like a null field, is
  // "korekta".
  DefineScrollColumn(Slot("TYD"), kScrollFixedWidth, "typ dok.")->cell = [](ScrollCell* cell) {
    SetScrollCellText(cell, cell->field && f4int(cell->field) == 1 ? "faktura" : "korekta", 8);
  };
  // The columns and the panel live on this function's stack; the browse keeps pointers to them, so
  // it has to be freed before the function returns.
  TextCtrlDefinition panel[16];
  ResetTextCtrlDefinition(panel, sizeof panel);
  DefineTextCtrl(0, 15, Slot("ROD"), 0)->valueTexts = kKinds;
  DefineTextCtrl(0, 55, Slot("ILO"), 0);
  const char* lines[] = {"OP1", "OP2", "OP3", "OP4", "OP5", "OP6"};
  for (int i = 0; i < 6; ++i) DefineTextCtrl(1 + i, 15, Slot(lines[i]), 0);
  DefineTextCtrl(7, 15, Slot("NET"), kTextCtrlGrouped);
  DefineTextCtrl(7, 30, Slot("NWA"), 0);
  DefineTextCtrl(7, 55, Slot("VST"), 0);
  DefineTextCtrl(8, 15, Slot("VAT"), kTextCtrlGrouped);
  DefineTextCtrl(8, 30, Slot("VWA"), 0);
  DefineTextCtrl(8, 60, Slot("KKW"), 0);
  DefineTextCtrl(8, 63, Slot("KRO"), 0);
  // PrintItem, FiltersItem and OssFilter use these definitions, so both are set up before the
  // browse can call them.
  DefineReport();
  DefineOssFilters();

  int desk = Desktop.currentWindow;
  int menu = DefineMenuWindow();
  // The items are defined into the selected window, so the menu is selected for these calls and
  // the previous window afterwards.
  w4select(menu);
  MenuDefineItem(" Dopisz ", kItemOss, 'd', 0, AddItem, nullptr);
  MenuDefineItem(" Modyfikuj ", kItemOss, 'm', 0, ModifyItem, nullptr);
  MenuDefineItem(" Filtry ", kItemOss, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Drukuj ", kItemOss, 'r', 0, PrintItem, nullptr);
  w4select(desk);
  static char title[] = "Ewidencja VAT-OSS";
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, OssBinding.tags[1], columns, menu) == 0) {
    b->title = title;
    b->printTitle = title;
    b->tabuColumns = g_report;
    b->filter = OssFilter;
    b->otherKey = BrowseKeys;
    b->textControls = panel;
    b->textPage = PanelPage;
    b->textPageLines = kPanelLines;
    set_fun_help("F2", "Podgląd"_cp, 1);
    zrob_browse(kPanelLines + 2, 0, 0);
    remove_fun_help("F2");
    free_browse(&b);
  }
  w4close(menu);
  // The filters are freed only after the browse has ended, since OssFilter reads them for as long
  // as it runs.
  FreeFilters(&g_filters);
  return 0;
}

int VatOssMenuItem() {
  // The register is tried only once the taxpayer table is open.
  const bool taxpayer = OpenTaxpayerTable() == 0 && TaxpayerBinding.table;
  if (taxpayer && OpenOssTable(0) == 0 && OssBinding.table) VatOssBrowse();
  // Whichever of the two tables was opened is closed here, also when the other failed. The
  // pointers are cleared because other code, such as TaxpayerData, takes a non-null pointer for an
  // open table.
  for (TableBinding* b : {&OssBinding, &TaxpayerBinding})
    if (b->table) {
      d4close(b->table);
      b->table = nullptr;
    }
  return 0;
}
