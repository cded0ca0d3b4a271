// The register of the social benefits fund (see social_fund.h).
#include "modules/records/payroll/fund/social_fund.h"
#include "modules/records/payroll/print_lines.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/identifiers.h"
#include "common/lists/dialog_pages.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/print/page_print.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/shell/records_resources.h"

namespace {

// The numbers are shared by the menu items and the hot keys, so both ways into an action must use
// the same one.
enum : int { kRightAdd = 5410, kRightModify = 5420, kRightDelete = 5430, kRightPrint = 5440, kRightFilter = 5450,
             kRightSum = 5460, kRightSearch = 5470 };
// The two answers of RowFilter to the browse: show the entry or pass over it.
constexpr int kKeep = 45, kSkip = 40;
constexpr int kAltD = 0x2000;
constexpr int kSumWidth = 79, kSumRows = 16, kConfirmWidth = 93, kConfirmRows = 27;

DbfTable* Rows() { return SocialFundBinding.table; }
DbfField* F(const char* name) { return BoundField(&SocialFundBinding, name); }
DbfField** FS(const char* name) { return BoundFieldSlot(&SocialFundBinding, name); }
DbfField* T(const char* name) { return BoundField(&TaxpayerBinding, name); }
// The field's bytes are taken by length, since a field in the record buffer has no terminator.
// Blanks are kept, which the date checks rely on.
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string Trim(DbfField* f) { return f ? FldQStr(f, kQsTrimRight) : std::string(); }
int WorkingYear() { return EnvCurrent()->workingYear; }
// The key a skipped amount field answers with. It repeats Up when that was the last key and gives
// Enter otherwise, so the cursor leaves the field in the direction it was moving.
int PassOn() {
  Environment* env = EnvCurrent();
  return env && env->lastKey == kKeyUp ? kKeyUp : kKeyEnter;
}

const char* const kKinds[] = {"1. WPŁATA"_cp, "2. WYPŁATA"_cp, nullptr};
// The heading takes index 0, so the number of the chosen item is also the kind stored in TYP.
const char* const kKindList[] = {" WYBIERZ ", "1. WPŁATA"_cp, "2. WYPŁATA"_cp, nullptr};

// Everything one open register needs. The browse, the controls and the menus hold pointers into
// it, so it has to outlive them all; SocialFundBrowse keeps it on its stack for the whole run.
struct Screen {
  SocialFundFilter filter;
  ScrollColumn columns[6];
  EditCtrlDefinition edits[10];
  TextCtrlDefinition texts[10];
  TabuColumn tabu[8];
  char title[96];
  int32_t mainMenu = -1, printMenu = -1, searchMenu = -1;
  int kind = 1;
  SocialFundSums sums;
  std::string confirmationTitle;
};
// The callbacks receive no context and reach the open register through this pointer. It is null
// when no register is open, and RowFilter then keeps every entry.
Screen* g_screen = nullptr;

int Redraw(int32_t at) { return browse_call(0, at) == 0 ? 0 : -1; }
int32_t Current() { return Rows() ? d4recno(Rows()) : 0; }
int Kind() { return static_cast<int>(f4long(F("TYP"))); }

// Turns "20240315" into "15-03-2024"; a blank or short date gives an empty text.
std::string ShortDate(const std::string& d) {
  if (d.size() < 8 || d[0] == ' ') return "";
  return d.substr(6, 2) + "-" + d.substr(4, 2) + "-" + d.substr(0, 4);
}

// ---- the form ---------------------------------------------------------------------------------

void KindTextDisplay(TextCtrlDefinition* c) {
  const int k = Kind();
  // A kind other than 1 or 2 would index outside kKinds, so it is shown as ten blanks.
  w4(c->row, c->col, k == 1 || k == 2 ? kKinds[k - 1] : "          ");
}

// The person: free text, or F4 "Lista" from the employees register.
int PersonKey(EntryField*, char* buffer, long) {
  set_fun_help("F4", "Lista", 4);
  const int key = g4char();
  if (key == kKeyF4) {
    if (PickEmployeeFromList(nullptr)) {
      const std::string name = Trim(BoundField(&EmployeesBinding, "NAZ")) + " " +
                               Trim(BoundField(&EmployeesBinding, "IM1"));
      // The name goes into the field as well as into the edit buffer. The buffer is padded to the
      // full field width and needs room for one terminator more.
      f4assign(F("NAZ"), name.c_str());
      const int width = f4len(F("NAZ"));
      std::snprintf(buffer, static_cast<std::size_t>(width) + 1, "%-*.*s", width, width, name.c_str());
      RedrawInputFields();
    }
    // F4 itself is never passed on as input, whether or not somebody was chosen.
    return -1;
  }
  // The hint goes away once a control key is about to leave the field; for ordinary characters it
  // stays.
  if (WigetCtrlKey(key)) remove_fun_help("F4");
  return key;
}
// The amount of the other kind is not entered.
int PaidInKey(EntryField*, char*, long) { return Kind() == 1 ? 0 : PassOn(); }
// The counterpart of PaidInKey: for a payment in, the payout field answers with PassOn's key
// instead of taking input.
int PaidOutKey(EntryField*, char*, long) { return Kind() == 2 ? 0 : PassOn(); }

// Builds two parallel sets over the same positions: texts for display and edits for entry. TYP has
// only a text, because its value is set in NewEntry and is not editable afterwards. The reset
// before each set has to come first, as the Define calls are not told which array to fill.
void DefineForm(Screen* s) {
  ResetTextCtrlDefinition(s->texts, sizeof s->texts);
  if (TextCtrlDefinition* t = DefineTextCtrl(0, 9, FS("TYP"), 0)) t->display = KindTextDisplay;
  DefineTextCtrl(1, 9, FS("NAZ"), 0);
  DefineTextCtrl(2, 9, FS("DAT"), 0);
  DefineTextCtrl(3, 9, FS("NUM"), 0);
  DefineTextCtrl(4, 9, FS("OPI"), 0);
  DefineTextCtrl(5, 9, FS("WPL"), 0);
  DefineTextCtrl(5, 49, FS("WYP"), 0);
  ResetEditCtrlDefinition(s->edits, sizeof s->edits);
  DefineEditCtrl(1, 9, FS("NAZ"), kEditField)->call = PersonKey;
  EditCtrlDefinition* e = DefineEditCtrl(2, 9, FS("DAT"), kEditField);
  e->valid = ValidNonEmptyDateInYear;
  e->picture = "DD-MM/YY";
  DefineEditCtrl(3, 9, FS("NUM"), kEditField);
  DefineEditCtrl(4, 9, FS("OPI"), kEditField);
  DefineEditCtrl(5, 9, FS("WPL"), kEditField | kEditFormatted)->call = PaidInKey;
  DefineEditCtrl(5, 49, FS("WYP"), kEditField | kEditFormatted)->call = PaidOutKey;
}

// Prepares the blank entry for the browse. Returning 1 when no kind was picked happens before the
// record is touched.
int NewEntry() {
  const int chosen = get_menu_function(" WYBIERZ ", kKindList, g_screen->kind, -1, -1);
  if (chosen != 1 && chosen != 2) return 1;
  // The picked kind is kept, so the next new entry offers it first.
  g_screen->kind = chosen;
  d4blank(Rows());
  f4assign_long(F("TYP"), chosen);
  // d4blank leaves the numeric fields as spaces, so both amounts are given a real zero.
  f4assign_double(F("WPL"), 0);
  f4assign_double(F("WYP"), 0);
  f4assign(F("DAT"), get_cur_das(0));
  // The values filled in so far do not count as a change, so the untouched record is not written
  // on their account.
  d4changed(Rows(), 0);
  return 0;
}

// ---- the filter -------------------------------------------------------------------------------

int RowFilter(intptr_t) { return !g_screen || SocialFundPasses(g_screen->filter) ? kKeep : kSkip; }

// The filter window; true when "Zapamiętaj" made the edited filter the
// active one.
bool EditFilter() {
  Screen* s = g_screen;
  // The window edits this copy, and the active filter is replaced only after acceptance. Each
  // criterion has a switch, 'T' for on and 'N' for off, beside its value.
  struct Edit {
    char kindOn, fromOn, toOn;
    int32_t kind;
    char from[9], to[9];
  } edit{};
  const std::string today = get_cur_das(0);
  edit.kindOn = s->filter.kind ? 'T' : 'N';
  // A criterion that is off still needs a sensible value in the window: kind 1 here, and for the
  // dates below the first of the current month and today. On 20240315 these are 20240301 and
  // 20240315.
  edit.kind = s->filter.kind ? s->filter.kind : 1;
  edit.fromOn = s->filter.from.empty() ? 'N' : 'T';
  edit.toOn = s->filter.to.empty() ? 'N' : 'T';
  std::snprintf(edit.from, sizeof edit.from, "%s", s->filter.from.empty() ? (today.substr(0, 6) + "01").c_str()
                                                                          : s->filter.from.c_str());
  std::snprintf(edit.to, sizeof edit.to, "%s", s->filter.to.empty() ? today.c_str() : s->filter.to.c_str());
  WigetDefinition controls[14];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(1, 1, "typ zapisu.....", 0, kWigetLabel);
  DefineWigetEx(1, 17, &edit.kindOn, 0, kWigetSwitch);
  DefineWigetEx(1, 21, &edit.kind, 0, kWigetSmall);
  DefineWigetEx(2, 1, "od dnia........", 0, kWigetLabel);
  DefineWigetEx(2, 17, &edit.fromOn, 0, kWigetSwitch);
  DefineWigetEx(2, 21, edit.from, 0, kWigetDate | kWigetWorkingYear);
  DefineWigetEx(3, 1, "do dnia........", 0, kWigetLabel);
  DefineWigetEx(3, 17, &edit.toOn, 0, kWigetSwitch);
  DefineWigetEx(3, 21, edit.to, 0, kWigetDate | kWigetWorkingYear);
  DefineWigetEx(5, 1, " Zapamiętaj [F2] "_cp, 0, kWigetLabel);
  const int key = RunListDialog(6, 14, 8, 44, "FILTRY", controls);
  // Any other way out leaves the filter as it was, and the callers take false as a cancelled
  // command.
  if (key != kDlgAccepted && key != kKeyEnter) return false;
  // An off switch is stored as 0 or an empty string, the form SocialFundPasses reads as no limit.
  // A kind other than 1 or 2 also turns the criterion off.
  s->filter.kind = edit.kindOn == 'T' && (edit.kind == 1 || edit.kind == 2) ? edit.kind : 0;
  s->filter.from = edit.fromOn == 'T' ? std::string(edit.from, 8) : "";
  s->filter.to = edit.toOn == 'T' ? std::string(edit.to, 8) : "";
  // The filter mark of the browse is lit when at least one criterion is on.
  BrowseDispFilterState(s->filter.kind || !s->filter.from.empty() || !s->filter.to.empty() ? 1 : 0);
  return true;
}

int FiltersItem(int) {
  EditFilter();
  // Redrawn from record 0 and not from the current entry, which the new filter may have hidden.
  return Redraw(0);
}

// ---- the printouts ---------------------------------------------------------------------------

void Put(PrintContext* ctx, int row, int col, const std::string& text) {
  PrintString(ctx, kPtCell, row, col, kPtValue, text.c_str(), 0u);
}
std::string Amount(double v) {
  char text[24];
  // Right-aligned in 11 characters: 1234.5 becomes four spaces and "1234.50". The counts in the
  // summary use the same width, so the figures line up.
  std::snprintf(text, sizeof text, "%11.2f", v);
  return text;
}

// Page callback of SumItem. It only prints the sums held in g_screen, so SumSocialFund must have
// filled them before printing starts.
int FillSummary(PrintContext* ctx) {
  const Screen* s = g_screen;
  PrintDefinePage(ctx, nullptr, kSumWidth, kSumRows, 0, 0, nullptr, nullptr, 0);
  // Nothing is put on a page that was not begun, and 0 tells the printing that no page was made.
  if (!PrintBeginPage(ctx)) return 0;
  Put(ctx, 0, 0, EnvCurrent()->firmName1);
  Put(ctx, 1, 20, "Zakładowy Fundusz Socjalny Podsumowanie"_cp);
  if (!s->filter.from.empty()) Put(ctx, 3, 2, "od dnia: " + ShortDate(s->filter.from));
  if (!s->filter.to.empty()) Put(ctx, 4, 2, "do dnia: " + ShortDate(s->filter.to));
  char n[16];
  std::snprintf(n, sizeof n, "%11d", s->sums.payments);
  Put(ctx, 6, 2, "ilość wpisów wpłat........"_cp);
  Put(ctx, 6, 30, n);
  Put(ctx, 7, 2, "suma wpłat................"_cp);
  Put(ctx, 7, 30, Amount(s->sums.paidIn));
  std::snprintf(n, sizeof n, "%11d", s->sums.payouts);
  Put(ctx, 9, 2, "ilość wpisów wypłat......."_cp);
  Put(ctx, 9, 30, n);
  Put(ctx, 10, 2, "suma wypłat..............."_cp);
  Put(ctx, 10, 30, Amount(s->sums.paidOut));
  Put(ctx, 12, 2, "saldo (wpłaty-wypłaty)...."_cp);
  Put(ctx, 12, 30, Amount(s->sums.balance));
  PrintEndPage(ctx);
  return 1;
}

int SumItem(int) {
  // The accepted filter becomes the active one of the register too, not just of this summary.
  if (!EditFilter()) return Redraw(Current());
  // After a read error the sums would cover only part of the table, so nothing is printed.
  if (SumSocialFund(g_screen->filter, &g_screen->sums) != 0) return Redraw(Current());
  PrintFixedPages(TaxpayerBinding.table, "SUM", "Podsumowanie ZFSS", kSumWidth, kSumRows, 1, FillSummary);
  return Redraw(Current());
}

int TabulogramItem(int) {
  if (!EditFilter()) return Redraw(Current());
  // The browse is redrawn under the accepted filter before its relation is handed to the report.
  if (Redraw(0) != 0) return -1;
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = Rows();
  // The tag in use is noted so that the list's order can be selected again after the report.
  DbfTag* tag = d4tag_selected(t);
  prn_tab_rap(g_screen->tabu, &b->relation, t, tag, "Zestawienie świadczeń"_cp, nullptr, nullptr, 0);
  d4tag_select(t, tag);
  return Redraw(0);
}

// Page callback of ConfirmationItem. It reads the fund table's current record directly, so the
// table must stay on the chosen entry until printing ends.
int FillConfirmation(PrintContext* ctx) {
  const bool in = Kind() == 1;
  PrintDefinePage(ctx, nullptr, kConfirmWidth, kConfirmRows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 0;
  if (TaxpayerBinding.table) {
    Put(ctx, 1, 2, Trim(T("NA1")));
    Put(ctx, 2, 2, Trim(T("NA2")));
    // The second number follows a slash only when there is one: "12" and "3" give "12/3", "12"
    // alone stays "12".
    Put(ctx, 3, 2, Trim(T("ULI")) + " " + Trim(T("NRD")) + (Trim(T("NRM")).empty() ? "" : "/" + Trim(T("NRM"))));
    Put(ctx, 4, 2, Trim(T("KOD")) + " " + Trim(T("POC")) + " " + Trim(T("MIA")));
  }
  Put(ctx, 1, 70, "data: " + ShortDate(Text(F("DAT"))));
  Put(ctx, 7, 25, (in ? "POTWIERDZENIE WPŁATY nr "_cp : "POTWIERDZENIE WYPŁATY nr "_cp) + Trim(F("NUM")));
  Put(ctx, 8, 25, in ? "na Zakładowy Fundusz Świadczeń Socjalnych"_cp : "z Zakładowego Funduszu Świadczeń Socjalnych"_cp);
  if (in) Put(ctx, 11, 2, "wpłacił: "_cp + Trim(F("NAZ")));
  Put(ctx, 13, 2, "tytułem: "_cp + Trim(F("OPI")));
  Put(ctx, 16, 2, "kwota:");
  Put(ctx, 16, 10, Amount(in ? f4double(F("WPL")) : f4double(F("WYP"))));
  // The lines start at row 18 and the signatures stand in row 23, which leaves room for five. The
  // first begins at column 2 with a nine-character label, so the later ones start at column 11,
  // under its words.
  const std::vector<std::string> words = AmountInWordsLines(in ? f4double(F("WPL")) : f4double(F("WYP")));
  for (std::size_t i = 0; i < words.size(); ++i)
    Put(ctx, 18 + static_cast<int>(i), i == 0 ? 2 : 11, (i == 0 ? "słownie: "_cp : "") + words[i]);
  Put(ctx, 23, 2, "podpis wpłacającego / otrzymującego"_cp);
  Put(ctx, 23, 60, "podpis przyjmującego"_cp);
  PrintEndPage(ctx);
  return 1;
}

int ConfirmationItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t at = Current();
  // Locking goes to the record by number, so the page is made from the entry that was current in
  // the list. If it cannot be locked, nothing is printed.
  if (go_and_lock(Rows(), at) != 0) return Redraw(at);
  // The entry stays locked while it is previewed and printed.
  PrintFixedPages(TaxpayerBinding.table, "RAC", Kind() == 1 ? "Wpłata"_cp : "Wypłata"_cp, kConfirmWidth,
                  kConfirmRows, 1, FillConfirmation);
  // Has to follow the printing, since the page callback reads the locked record.
  d4unlock(Rows());
  return Redraw(at);
}

// ---- the search ----------------------------------------------------------------------------------

int Search(int which) {
  // Indexed by the argument: 0 the date, 1 the name, 2 the description.
  static const char* const kPrompts[] = {"Szukaj daty -", "Szukaj nazwiska -", "Szukaj opisu -"};
  char text[61] = {};
  // The entry field works on 60 blanks; the 61st byte stays zero as the terminator.
  std::memset(text, ' ', 60);
  const int remembered = w4select(-1);
  const int window = DefineBroAppeWindow(10, 14, 3, 60, nullptr, 0, nullptr, 0);
  if (window < 0) return 0;
  w4activate(window);
  w4(0, 1, kPrompts[which]);
  char date[9] = "        ";
  if (which == 0) {
    std::snprintf(date, sizeof date, "%s", get_cur_das(0));
    g4date(0, 20, date);
  } else {
    g4(0, 20, text);
    g4width(36, 60);
    // Names and descriptions are entered in capitals, so the key sought is always in upper case.
    g4upper();
  }
  const int key = g4read();
  // The window is closed and the former one selected before the key is looked at, so Esc and a
  // search both leave the screen in order.
  w4deactivate(window);
  w4close(window);
  w4select(remembered);
  if (key == kKeyEsc) return Redraw(Current());
  DbfTable* t = Rows();
  // The tags: the description, the date, the name.
  DbfTag* tag = SocialFundBinding.tags[which == 0 ? 1 : which == 1 ? 2 : 0];
  // The seek below needs the tag of the searched field. The earlier tag is not selected again
  // here, so after a search for a name the name tag remains selected.
  d4tag_select(t, tag);
  // Trailing blanks are cut from the key, so that "KOWAL" can match a longer stored name beginning
  // with it instead of asking for blanks after it.
  std::string key_ = which == 0 ? std::string(date, 8) : std::string(text);
  while (!key_.empty() && key_.back() == ' ') key_.pop_back();
  BrowseDefinition* b = CurrentBrowse();
  int rc = b ? x4seek(&b->relation, key_.c_str()) : 3;
  // 0 is an exact hit and 2 the next entry after the missing key, and either one becomes the
  // current line. On any other result, or without a browse, the list is redrawn from record 0.
  return Redraw(rc == 0 || rc == 2 ? Current() : 0);
}
int SearchDate(int) { return Search(0); }
int SearchName(int) { return Search(1); }
int SearchDescription(int) { return Search(2); }

// ---- keys and menus ---------------------------------------------------------------------------

int Keys(int key) { return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, F("INF")); }

// Closes a menu window if it was made and marks it closed with -1, so menus that were never built
// can be passed in too.
void CloseMenu(int32_t* w) {
  if (*w >= 0) w4close(*w);
  *w = -1;
}

// Builds the two submenus and then the main menu that opens them. Items go into the selected
// window, so each menu is selected while it is filled and the former window is selected again
// afterwards. Only a missing main menu is a failure; a submenu that could not be made stays at -1.
int32_t BuildMenus(Screen* s) {
  s->printMenu = DefineMenuWindow();
  if (s->printMenu >= 0) {
    const int desk = w4select(s->printMenu);
    MenuDefineItem(" Tabulogram ", 5441, 't', 0, TabulogramItem, nullptr);
    MenuDefineItem(" Potwierdzenie ", 5442, 'p', 0, ConfirmationItem, nullptr);
    w4select(desk);
  }
  s->searchMenu = DefineMenuWindow();
  if (s->searchMenu >= 0) {
    const int desk = w4select(s->searchMenu);
    MenuDefineItem(" Data ", 5471, 'd', 0, SearchDate, nullptr);
    MenuDefineItem(" Nazwa ", 5472, 'n', 0, SearchName, nullptr);
    MenuDefineItem(" Opis ", 5473, 'o', 0, SearchDescription, nullptr);
    w4select(desk);
  }
  s->mainMenu = DefineMenuWindow();
  if (s->mainMenu < 0) return -1;
  const int desk = w4select(s->mainMenu);
  MenuDefineItem(" Dopisz ", kRightAdd, 'd', 0, browse_dopisz, nullptr);
  MenuDefineItem(" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj, nullptr);
  MenuDefineItem(" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj, nullptr);
  // The item keeps the address of the handle, not its value, so the Screen must exist as long as
  // the menu does.
  MenuDefineItem(" Drukuj ", kRightPrint, 'r', -1, nullptr, &s->printMenu);
  MenuDefineItem(" Filtry ", kRightFilter, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Suma ", kRightSum, 'a', 0, SumItem, nullptr);
  MenuDefineItem(" Szukaj ", kRightSearch, 's', -1, nullptr, &s->searchMenu);
  w4select(desk);
  return s->mainMenu;
}

}  // namespace

// Tests the current record only and moves nothing, so the browse filter and SumSocialFund can
// share it. Both date limits are inclusive.
bool SocialFundPasses(const SocialFundFilter& f) {
  const std::string d = Text(F("DAT"));
  const bool dated = d.size() >= 8 && d[0] != ' ' && date4long(d.c_str()) > 0;
  // An entry without a valid date fails as soon as either limit is set, but passes when only the
  // kind is filtered.
  if ((!f.from.empty() || !f.to.empty()) && !dated) return false;
  // Dates are CCYYMMDD, so comparing them as text orders them by time: "20240229" is before
  // "20240301".
  if (!f.from.empty() && d < f.from) return false;
  if (!f.to.empty() && d > f.to) return false;
  if (f.kind != 0 && Kind() != f.kind) return false;
  return true;
}

// Walks the table by record number, not through a tag or the browse, so the result depends only on
// the filter passed in. Payments of 100 and 50 and a payout of 30 give 150 paid in, 30 paid out
// and a balance of 120.
int SumSocialFund(const SocialFundFilter& filter, SocialFundSums* sums) {
  *sums = SocialFundSums{};
  DbfTable* t = Rows();
  if (!t) return -1;
  // The position is noted because the loop moves the table the browse is standing on.
  const int32_t at = d4recno(t), count = d4reccount(t);
  int rc = 0;
  for (int32_t r = 1; r <= count; ++r) {
    if (d4go(t, r) != 0) {
      rc = -1;
      break;
    }
    // Going by record number also reaches entries marked as deleted, so they are left out here.
    if (d4deleted(t) || !SocialFundPasses(filter)) continue;
    // Every kind other than 1 is counted as a payout.
    if (Kind() == 1) {
      ++sums->payments;
      sums->paidIn += f4double(F("WPL"));
      sums->balance += f4double(F("WPL"));
    } else {
      ++sums->payouts;
      sums->paidOut += f4double(F("WYP"));
      sums->balance -= f4double(F("WYP"));
    }
  }
  // Done after a read error as well. An empty table or a position past the end has nothing to
  // return to.
  if (at >= 1 && at <= count) d4go(t, at);
  return rc;
}

int SocialFundBrowse() {
  DbfTable* t = Rows();
  if (!t) return -1;
  Screen s;
  // The former pointer is put back at the end, so a register opened from within another does not
  // leave it without its state.
  Screen* previous = g_screen;
  g_screen = &s;
  std::snprintf(s.title, sizeof s.title, "%s %d", "Ewidencja Zakładowego Funduszu Świadczeń Socjalnych"_cp,
                WorkingYear());
  ResetScrollDefinition(s.columns, sizeof s.columns);
  DefineScrollColumn(FS("DAT"), 0, "data");
  DefineScrollColumn(FS("NAZ"), 30, "nazwa");
  DefineScrollColumn(FS("WPL"), 0, "wpłata"_cp);
  DefineScrollColumn(FS("WYP"), 0, "wypłata"_cp);
  DefineForm(&s);
  // The two amounts are summed in the column report; the other columns are only printed.
  constexpr uint16_t kText = kTabuChosen, kSum = kTabuChosen | kTabuSummed;
  ResetTabuDefinition(s.tabu, sizeof s.tabu);
  DefineTabuColumn("data", nullptr, FS("DAT"), kText, 1);
  DefineTabuColumn("nazwa", nullptr, FS("NAZ"), kText, 2);
  DefineTabuColumn("numer", "dokumentu", FS("NUM"), kText, 3);
  DefineTabuColumn("opis", nullptr, FS("OPI"), kText, 4);
  DefineTabuColumn("wpłata"_cp, nullptr, FS("WPL"), kSum, 5);
  DefineTabuColumn("wypłata"_cp, nullptr, FS("WYP"), kSum, 6);
  const int remembered = w4select(-1);
  int result = -1;
  const int32_t menu = BuildMenus(&s);
  // The date tag, the same one the date search selects, gives the opening order.
  DbfTag* tag = SocialFundBinding.tags[1];
  d4tag_select(t, tag);
  BrowseDefinition* b = nullptr;
  // Without a main menu no browse is allocated, and the function goes on to the common clean-up
  // with -1.
  if (menu >= 0 && allocate_browse(&b, t, tag, s.columns, menu) == 0) {
    b->title = s.title;
    b->printTitle = s.title;
    b->textPage = RecordsResource<161>;
    b->textPageLines = 7;
    b->textControls = s.texts;
    b->editControls = s.edits;
    b->tabuColumns = s.tabu;
    // The same INF field is given to the hot keys.
    b->historyField = F("INF");
    b->keyHook = Keys;
    b->filter = RowFilter;
    b->addPrepare = NewEntry;
    result = zrob_browse(7, 7, -1) == 0 ? 0 : -1;
    free_browse(&b);
  }
  // The menus are closed after the browse that uses them is freed. This also runs when the menu or
  // the browse could not be made.
  CloseMenu(&s.mainMenu);
  CloseMenu(&s.printMenu);
  CloseMenu(&s.searchMenu);
  w4select(remembered);
  // Comes last, because callbacks running until then still read the Screen, which ends with this
  // function.
  g_screen = previous;
  return result;
}
