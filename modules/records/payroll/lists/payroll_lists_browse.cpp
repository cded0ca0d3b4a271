// The payroll lists (see payroll_lists_browse.h).
#include "modules/records/payroll/lists/payroll_lists_browse.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "common/decl/payments/payment_orders.h"
#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/lists/list_screen.h"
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
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/declarations/pit4r/pit4r_advances.h"
#include "modules/records/payroll/components/salary_components_window.h"
#include "modules/records/payroll/copy/list_copy.h"
#include "modules/records/payroll/lists/detailed_list.h"
#include "modules/records/payroll/lists/income_card.h"
#include "modules/records/payroll/lists/payroll_list_filter.h"
#include "modules/records/payroll/lists/payroll_list_prints.h"
#include "modules/records/payroll/lists/payroll_list_state.h"
#include "modules/records/payroll/lists/salary_components.h"
#include "modules/records/payroll/lists/salary_sums.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/posting/payroll_posting.h"
#include "modules/records/payroll/salary/salary_context.h"
#include "modules/records/payroll/salary/salary_window.h"
#include "modules/records/payroll/salary/salary_year_rules.h"
#include "modules/records/shell/records_menu.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Runs the payroll-list screen. PayrollListsBrowse creates a state record and a set of column
// tables, publishes them through CurrentPayrollList and g_tables, and gives the browse its menu,
// filter and row hooks. The menu items, the key handler and the column callbacks reach both
// through those globals, so they depend on a running PayrollListsBrowse. The reports built on
// PrintOver share one path: filter window, redraw, test for an empty browse, then a column report
// over the browse's relation. FillSalaryPaymentOrder is the callback that TransferItem hands to
// the payment order window.
enum : unsigned {
  kMsgTitle = 145, kMsgComponentsTitle = 199, kMsgSetMonth = 252, kMsgSetEmployee = 253, kMsgNoData = 26,
  kMsgTabulogram = 296, kMsgPpkStatement = 309, kMsgZeroTransfer = 132, kMsgNoAccount = 31,
};
enum : int { kRightAdd = 5311, kRightModify = 5315, kRightDelete = 5316 };
constexpr int kYear2022 = 2022;
constexpr int kParamEmployeePpk = 76, kParamEmployerPpk = 75, kParamSickDays = 37;

inline constexpr int (*ListPanelPage)() = RecordsResource<144>;

// May be null: PayrollListsBrowse then refuses to start, and Current() answers with record number
// 0.
DbfTable* Rows() { return SalariesBinding.table; }
DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField** RS(const char* name) { return BoundFieldSlot(&SalariesBinding, name); }
double Rd(const char* name) { return f4double(R(name)); }
int WorkingYear() { return EnvCurrent()->workingYear; }
PayrollListState* State() { return CurrentPayrollList(); }

// What the screen keeps besides the work record.
struct ListScreenTables {
  // DefineTables leaves at least one entry free in every column array: it fills at most 7 of the 8
  // scroll columns, 24 of the 26 list print columns, 24 of the 25 yearly ones and 10 of the 11 for
  // PPK. Enlarge the array when a column is added.
  ScrollColumn columns[8];
  ScrollColumn componentColumns[7];
  TextCtrlDefinition panel[20];
  TextCtrlDefinition window[80];
  EditCtrlDefinition edits[70];
  TabuColumn listPrint[26];
  TabuColumn yearly[25];
  TabuColumn ppk[11];
  char title[96];
  char subtitle[300];
  // Toggled by F3; it must agree with the related display being on or off, because the next press
  // acts on the opposite of this value.
  bool componentsShown;
};
// Points into a local of PayrollListsBrowse, which puts the earlier value back on leaving, so that
// a nested run does not leave the outer one with a dangling pointer.
ListScreenTables* g_tables = nullptr;

// A missing browse counts as empty, so a handler that has passed this test may dereference
// CurrentBrowse(), as PrintOver does.
bool Empty() {
  BrowseDefinition* b = CurrentBrowse();
  return !b || EmptyBrowseWarning(b) != 0;
}
// Turns every non-zero browse_call result into -1, the failure value of the menu items. Callers
// pass a record number to return to a row, or 0 when they ask for no particular one.
int Redraw(int32_t at) { return browse_call(0, at) == 0 ? 0 : -1; }
int32_t Current() { return Rows() ? d4recno(Rows()) : 0; }

// ---- menu items -------------------------------------------------------------------------

int AddItem(int parameter) {
  // The filter is reset before the add. The mode is 0 for adding and 1 for modifying, and is set
  // before the browse takes over.
  PayrollListFilterReset(1);
  State()->mode = 0;
  return browse_dopisz(parameter);
}
int ModifyItem(int) {
  State()->mode = 1;
  return browse_modyfikuj(0);
}
int FiltersItem(int) {
  PayrollListFilterWindow(0);
  return Redraw(0);
}
int NotBuilt(int) { return RecordsFunctionNotBuilt(); }
int PrintOver(TabuColumn* columns, const char* title, const char* subtitle, const char* key);

// The kind is the parameter given to the entry in BuildMenus: 0 for Brutto, 1 for ZUS.
int PostItem(int kind) { return PostPayrollAction(kind); }

int ListPrintItem(int) {
  PayrollListFilterWindow(0);
  // Redrawing before the checks lets the browse take up the filter just chosen, so that Empty()
  // and the print work on the new selection.
  if (Redraw(Current()) != 0) return -1;
  // The list is printed only with a month in the filter. Without one the user gets a message and
  // the item ends with 0, which is not an error.
  if (!State()->monthOn) {
    Uwaga(MSGID(kMsgSetMonth));
    return 0;
  }
  std::string title, subtitle;
  if (Empty() || !BuildPayrollListTitles(&title, &subtitle)) return Redraw(Current());
  PrintOver(g_tables->listPrint, title.c_str(), subtitle.c_str(), nullptr);
  return Redraw(Current());
}

int CopyItem(int) { return CopyPayrollListDialog(); }

int SumsItem(int) {
  PrintSalarySums();
  return Redraw(Current());
}

int SalaryCountsItem(int) {
  PrintSalaryCounts();
  return Redraw(Current());
}

int AllComponentsItem(int) {
  DbfTable* t = Rows();
  // tags[1] is the tag DefineTables ties to the surname column, so the detailed lists follow that
  // order. The tag in use before is put back after the print.
  DbfTag* tag = d4tag_selected(t);
  d4tag_select(t, SalariesBinding.tags[1]);
  PayrollListFilterWindow(0);
  BrowseDefinition* b = CurrentBrowse();
  int rc = 0;
  // There are two empty cases: a browse with nothing to show, and a relation in which x4top finds
  // no first row. Both still reach the restoring of the tag and the filter below.
  if (Empty()) {
    rc = 0;
  } else if (x4top(&b->relation) != 0) {
    Uwaga(MSGID(kMsgNoData));
  } else {
    PrintDetailedListsAll();
  }
  d4tag_select(t, tag);
  PayrollListFilterReset(1);
  return Redraw(0) == 0 ? rc : -1;
}

int OneComponentsItem(int) {
  if (Empty()) return 0;
  // Taken before the filter call and the print, since either may leave the table on another
  // record.
  const int32_t at = Current();
  // The card of the row's person (the browse's filter leaves the card of
  // the last row it drew).
  if (PayrollListFilter(reinterpret_cast<intptr_t>(State())) < 0) return -1;
  PrintDetailedListCurrent();
  return Redraw(at);
}

void AskResetFilterAfterPrint() {
  // Esc keeps the filter; every other answer removes it.
  if (Pytanie("Czy usunąć filtr ?"_cp) != kKeyEsc) PayrollListFilterReset(1);
}

int TaxCardItem(int) {
  PayrollListFilterWindow(2);
  if (Redraw(Current()) != 0) return -1;
  // An income card belongs to one person, so the filter must name an employee before anything is
  // locked or printed.
  if (!State()->employeeOn) {
    Uwaga(MSGID(kMsgSetEmployee));
    return 0;
  }
  // The salary rows held while the card is made from them.
  if (set_lock(Rows(), -1) == 0) {
    // Reached only when the lock was obtained. A refused lock skips the card, yet the question
    // about the filter and the redraw still follow.
    PrintIncomeCard();
    d4unlock(Rows());
  }
  AskResetFilterAfterPrint();
  return Redraw(0);
}

// The column report of the filtered rows; without a subtitle the filter's
// description is the subtitle.
int PrintOver(TabuColumn* columns, const char* title, const char* subtitle, const char* key) {
  // Precondition: a current browse. The callers make sure of it by testing Empty() first.
  BrowseDefinition* b = CurrentBrowse();
  // Cleared first so that the buffer holds an empty string whatever PayrollFilterDescription does
  // with it. A subtitle passed in is cut to 299 characters.
  g_tables->subtitle[0] = 0;
  if (subtitle) std::snprintf(g_tables->subtitle, sizeof g_tables->subtitle, "%s", subtitle);
  else PayrollFilterDescription(g_tables->subtitle);
  DbfTable* t = Rows();
  // The report is run on tags[1], so the selected tag is kept here and put back afterwards;
  // otherwise the browse could go on in the report's order.
  DbfTag* tag = d4tag_selected(t);
  const int rc = prn_tab_rap(columns, &b->relation, t, SalariesBinding.tags[1], title, g_tables->subtitle, key, 0);
  d4tag_select(t, tag);
  return rc;
}

int TabulogramItem(int) {
  PayrollListFilterWindow(0);
  if (Redraw(Current()) != 0) return -1;
  if (Empty()) return 0;
  PrintOver(g_tables->yearly, MSGID(kMsgTabulogram), nullptr, nullptr);
  return Redraw(0);
}

int PpkStatementItem(int) {
  PayrollListFilterWindow(4);
  if (Redraw(Current()) != 0) return -1;
  if (Empty()) return 0;
  PrintOver(g_tables->ppk, MSGID(kMsgPpkStatement), nullptr, "PPK_RAP");
  AskResetFilterAfterPrint();
  return Redraw(0);
}

// The payment order of the current row; the table's position is kept for
// the redraw.
int TransferItem(int) {
  if (Empty()) return 0;
  const int32_t at = Current();
  // The card of the row's person (the browse's filter leaves the card of
  // the last row it drew).
  if (PayrollListFilter(reinterpret_cast<intptr_t>(State())) < 0) return -1;
  double amount = -1;
  // The fill routine is passed as a callback and reads the current salary and employee records, so
  // both have to be in place before this call.
  PayrollPaymentOrderWindow(kOrderOrdinary, FillSalaryPaymentOrder, &amount);
  return Redraw(at);
}

// ---- keys ----------------------------------------------------------------------------


int Keys(int key) {
  BrowseDefinition* b = CurrentBrowse();
  // A key handled here returns 1 even when an empty browse left it nothing to do; the rest get
  // whatever hot_keys returns.
  switch (key) {
    case kKeyF2:
      if (!Empty()) PreviewCurrentRecord();
      return 1;
    case kKeyF3:
      if (Empty()) return 1;
      // The help label names what the next press will show: "Dokument" while the components are on
      // screen, "Składniki" while they are not. Flag, display and label change together.
      g_tables->componentsShown = !g_tables->componentsShown;
      if (g_tables->componentsShown) {
        browse_active_display_relate(b);
        set_fun_help("F3", "Dokument", 3);
      } else {
        browse_reset_display_relate(b);
        set_fun_help("F3", "Składniki"_cp, 3);
      }
      return 1;
    case kKeyF4:
      if (!Empty()) {
        ShowMonthAbsences(EnvCurrent()->workingYear, static_cast<int>(f4long(R("MIE"))));
        Redraw(Current());
      }
      return 1;
    case kKeyF5:
      BrowseSwitchTag(b);
      return 1;
    default:
      // These are the same right numbers as on the Dopisz, Modyfikuj and Usuń entries in
      // BuildMenus; change them in both places, or a key and its menu entry will ask for different
      // rights.
      return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, R("INF"));
  }
}

// ---- browse hooks -------------------------------------------------------------------------

int AppendWrittenRow(DbfTable*, LockAppendRoutine, LockAppendRoutine) { return WriteSalaryRow(); }

int AfterModify() {
  ForgetSalaryBeforeModify();
  // Read again from the parameters, so that a limit the edit may have left in the shared state
  // does not carry over to the next row.
  State()->sickDayLimit = PayrollParams.integer[kParamSickDays];
  return RefreshAfterSalaryWrite();
}

// ---- columns ---------------------------------------------------------------------------

double PpkBase() {
  // Additions and benefits less deductions, never below zero. DZP 4000, SZP 500 and PZP 300 with
  // the rest 0 give 4200; deductions larger than the other fields give 0.
  return std::max(0.0, Rd("DZP") + Rd("DZN") + Rd("SZP") + Rd("SZN") - (Rd("PZP") + Rd("PZN")));
}
// Halves go away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13. A value whose binary form
// lies just under the half goes down, so 1.005 gives 1.00.
double Round2(double v) { return std::round(v * 100.0) / 100.0; }

// The amount is stored as given, without rounding to the decimals; callbacks that need a rounded
// value round it first.
void Number(TabuValue* v, int width, int decimals, double amount) {
  v->type = 'N';
  v->length = width;
  v->decimals = decimals;
  v->amount = amount;
}
// The row counter of the list print.
double g_listCounter = 0;
int CounterTabu(TabuColumn*, TabuValue* v) {
  Number(v, 3, 0, g_listCounter);
  g_listCounter += 1;
  return 0;
}
int SocialTabu(TabuColumn*, TabuValue* v) {
  // The list print binds its column to KEU alone and the yearly report binds no field, so the
  // three-part sum comes from this callback in both.
  Number(v, 11, 2, Rd("KEU") + Rd("KRU") + Rd("KCU"));
  return 0;
}
int PpkTotalTabu(TabuColumn*, TabuValue* v) {
  // PFE is the employee's part and RE2 the employer's, as the totals of the PPK statement label
  // them.
  Number(v, 11, 2, Rd("PFE") + Rd("RE2"));
  return 0;
}
int FreeAdditionsTabu(TabuColumn*, TabuValue* v) {
  Number(v, 9, 2, Rd("DNI") + Rd("SNI"));
  return 0;
}
int SignatureTabu(TabuColumn*, TabuValue* v) {
  v->type = 'C';
  v->length = 10;
  // Ten blanks under the "podpis" heading leave room to sign on paper.
  std::snprintf(v->text, sizeof v->text, "%10s", "");
  return 0;
}
// The parameter is a percentage: a base of 4200 with a parameter of 2 gives 84.00.
double EmployeeBasicPpk() { return Round2(PpkBase() * PayrollParams.value[kParamEmployeePpk] / 100.0); }
double EmployerBasicPpk() { return Round2(PpkBase() * PayrollParams.value[kParamEmployerPpk] / 100.0); }
int EmployeeBasicTabu(TabuColumn*, TabuValue* v) {
  // This column and the next split PFE in two. With a computed basic of 84, a PFE of 126 shows 84
  // here and 42 as extra, while a PFE of 50 shows 50 and 0, so the basic part never exceeds what
  // was paid.
  Number(v, 11, 2, Round2(std::min(PpkBase() * PayrollParams.value[kParamEmployeePpk] / 100.0, Rd("PFE"))));
  return 0;
}
int EmployeeExtraTabu(TabuColumn*, TabuValue* v) {
  Number(v, 11, 2, std::max(0.0, Rd("PFE") - EmployeeBasicPpk()));
  return 0;
}
int EmployerBasicTabu(TabuColumn*, TabuValue* v) {
  // The same split for the employer, with the employer's percentage and RE2 as the amount to
  // divide.
  Number(v, 11, 2, Round2(std::min(PpkBase() * PayrollParams.value[kParamEmployerPpk] / 100.0, Rd("RE2"))));
  return 0;
}
int EmployerExtraTabu(TabuColumn*, TabuValue* v) {
  Number(v, 11, 2, std::max(0.0, Rd("RE2") - EmployerBasicPpk()));
  return 0;
}

void DefineTables(ListScreenTables* tb) {
  // The Define calls take no target array: each Reset call names the array that the definitions
  // after it go into. Keep every group directly behind its own Reset.
  const int year = WorkingYear();
  ResetScrollDefinition(tb->columns, sizeof tb->columns);
  // Only the month and surname columns carry a tag. tags[2] is the order the browse opens in, and
  // tags[1] the one used for reports.
  DefineScrollColumn(RS("MIE"), 0, "m-c")->tag = &SalariesBinding.tags[2];
  DefineScrollColumn(RS("NRL"), 0, "lista");
  DefineScrollColumn(RS("NAZ"), 0, "nazwisko")->tag = &SalariesBinding.tags[1];
  DefineScrollColumn(RS("IMI"), 0, "imię 1"_cp);
  DefineScrollColumn(RS("BRP"), 0, "brutto");
  DefineScrollColumn(RS("WYP"), 0, "do wypłaty"_cp);
  // The column exists for 2022 alone, and its cell callback shows ROZ 12 wide without decimals.
  if (year == kYear2022)
    if (ScrollColumn* c = DefineScrollColumn(RS("ROZ"), 0, "różnica zal."_cp))
      c->cell = [](ScrollCell* cell) { SetScrollCellNumber(cell, BoundField(&SalariesBinding, "ROZ"), 12, 0); };

  ResetScrollDefinition(tb->componentColumns, sizeof tb->componentColumns);
  for (const auto& [name, header] : {std::pair{"KGS", "kod"}, {"KZU", "ZUS"}, {"NA1", "nazwa"}, {"KWO", "kwota"},
                                     {"DOD", "od dnia"}, {"DDO", "do dnia"}})
    DefineScrollColumn(BoundFieldSlot(&SalaryComponentsBinding, name), 0, header);

  ResetTextCtrlDefinition(tb->panel, sizeof tb->panel);
  DefineTextCtrl(0, 20, RS("DWY"), 0);
  DefineTextCtrl(2, 20, RS("WY1"), 0);
  DefineTextCtrl(2, 24, RS("WY2"), 0);
  DefineTextCtrl(1, 55, RS("BLP"), 0);
  DefineTextCtrl(1, 68, RS("BDZ"), 0);
  DefineTextCtrl(2, 55, RS("ZLP"), 0);
  DefineTextCtrl(2, 68, RS("ZDZ"), 0);
  const char* const grid[3][4] = {{"DPI", "DZP", "DNI", "DZN"}, {"SPI", "SZP", "SNI", "SZN"},
                                  {"PPI", "PZP", "PNI", "PZN"}};
  // Each inner list is one screen column, 12 characters apart, and its fields run downwards: c = 1
  // and r = 2 put SNI at row 8, column 56.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 4; ++r) DefineTextCtrl(6 + r, 44 + 12 * c, RS(grid[c][r]), 0);

  // State() is used here, so the state record must be published before DefineTables runs.
  DefineSalaryWindow(State(), tb->window, sizeof tb->window, tb->edits, sizeof tb->edits);

  // Amount columns are flagged for totals as well; text columns are only chosen for printing.
  constexpr uint16_t kText = kTabuChosen, kAmount = kTabuChosen | kTabuSummed;
  ResetTabuDefinition(tb->listPrint, sizeof tb->listPrint);
  DefineTabuColumn("lp.", nullptr, nullptr, kText, 1)->value = CounterTabu;
  DefineTabuColumn("pensja", "zasadnicza", RS("DPI"), kAmount, 2);
  DefineTabuColumn("zasiłki"_cp, "świadczenia"_cp, RS("SPI"), kAmount, 3);
  DefineTabuColumn("potrącenia"_cp, nullptr, RS("PPI"), kAmount, 4);
  DefineTabuColumn("płaca"_cp, "brutto", RS("BRP"), kAmount, 5);
  DefineTabuColumn("składki ZUS"_cp, nullptr, RS("KEU"), kAmount, 6)->value = SocialTabu;
  DefineTabuColumn("składki PPK"_cp, nullptr, nullptr, kAmount, 7)->value = PpkTotalTabu;
  DefineTabuColumn("koszt", "uzysku", RS("KUZ"), kAmount, 8);
  // The last argument is a fixed number, so a column left out for the year leaves a gap instead of
  // shifting the others: 9 is used only in 2022 and 15 only before it.
  if (year == kYear2022) DefineTabuColumn("ulga", "klasa śr."_cp, RS("UKS"), kAmount, 9);
  DefineTabuColumn("podstawa", "opodatkowania", RS("POP"), kAmount, 10);
  DefineTabuColumn("podatek", nullptr, RS("POD"), kAmount, 11);
  DefineTabuColumn("odliczenie", nullptr, RS("ODL"), kAmount, 12);
  DefineTabuColumn("podstawa", "zdrowotne", RS("PSZ"), kAmount, 13);
  if (year >= kYear2022) {
    DefineTabuColumn("ub. zdrow.", nullptr, RS("KZU"), kAmount, 14);
  } else {
    DefineTabuColumn("ub. zdrow.", "obliczone", RS("KZU"), kAmount, 14);
    DefineTabuColumn("ub. zdrow.", "odliczone", RS("OBP"), kAmount, 15);
  }
  DefineTabuColumn("zaliczka", "do zapłaty"_cp, RS("ODZ"), kAmount, 16);
  DefineTabuColumn("dopłaty"_cp, "nie opodat.", RS("DNI"), kAmount, 17)->value = FreeAdditionsTabu;
  DefineTabuColumn("potrącenia"_cp, "nie opodat.", RS("PNI"), kAmount, 18);
  DefineTabuColumn("do wypłaty"_cp, nullptr, RS("WYP"), kAmount, 19);
  DefineTabuColumn("do wypłaty"_cp, "gotówka"_cp, RS("SCO"), kAmount, 20);
  DefineTabuColumn("do wypłaty"_cp, "na konto", RS("PCO"), kAmount, 21);
  DefineTabuColumn("nazwisko", nullptr, RS("NAZ"), kText, 22);
  DefineTabuColumn("imię 1"_cp, nullptr, RS("IMI"), kText, 23);
  DefineTabuColumn("data", "wypłaty"_cp, RS("DWY"), kText, 24);
  DefineTabuColumn("podpis", nullptr, nullptr, kText, 25)->value = SignatureTabu;

  ResetTabuDefinition(tb->yearly, sizeof tb->yearly);
  DefineTabuColumn("m-c", nullptr, RS("MIE"), kText, 1);
  const struct {
    const char *a, *b, *field;
  } yearly[] = {{"dodatki", "podl.PIT", "DPI"},      {"dodatki", "wolne", "DNI"},
                {"świadczenia"_cp, "podl.PIT", "SPI"},  {"świadczenia"_cp, "wolne", "SNI"},
                {"potrącenia"_cp, "podl.PIT", "PPI"},   {"potrącenia"_cp, "wolne", "PNI"},
                {"płaca"_cp, "brutto", "BRP"},          {"ubezpiecz.", "emerytalne", "KEU"},
                {"ubezpiecz.", "rentowe", "KRU"},    {"ubezpiecz.", "chorobowe", "KCU"}};
  // The month holds number 1, the ten fields of the array take 2 to 11, and the columns after them
  // go on from 12 to 24.
  int group = 2;
  for (const auto& y : yearly) DefineTabuColumn(y.a, y.b, RS(y.field), kAmount, group++);
  DefineTabuColumn("skladki", "razem", nullptr, kAmount, group++)->value = SocialTabu;
  DefineTabuColumn("składki PPK"_cp, nullptr, nullptr, kAmount, group++)->value = PpkTotalTabu;
  DefineTabuColumn("koszt", "uzysku", RS("KUZ"), kAmount, group++);
  DefineTabuColumn("dochód"_cp, nullptr, RS("DOP"), kAmount, group++);
  DefineTabuColumn("podatek", nullptr, RS("POD"), kAmount, group++);
  DefineTabuColumn("odliczenie", nullptr, RS("ODL"), kAmount, group++);
  DefineTabuColumn("zaliczka", "należna"_cp, RS("NPO"), kAmount, group++);
  DefineTabuColumn("do wypłaty"_cp, nullptr, RS("WYP"), kAmount, group++);
  DefineTabuColumn("do wypłaty"_cp, "gotówka"_cp, RS("SCO"), kAmount, group++);
  DefineTabuColumn("do wypłaty"_cp, "na konto", RS("PCO"), kAmount, group++);
  DefineTabuColumn("nazwisko", nullptr, RS("NAZ"), kText, group++);
  DefineTabuColumn("imię 1"_cp, nullptr, RS("IMI"), kText, group++);
  DefineTabuColumn("podpis", nullptr, nullptr, kText, group++)->value = SignatureTabu;

  ResetTabuDefinition(tb->ppk, sizeof tb->ppk);
  DefineTabuColumn("m-c", nullptr, RS("MIE"), kText, 1);
  DefineTabuColumn("nazwisko", nullptr, RS("NAZ"), kText, 2);
  DefineTabuColumn("imię 1"_cp, nullptr, RS("IMI"), kText, 3);
  DefineTabuColumn("pracownik", "podstawowa", nullptr, kAmount, 4)->value = EmployeeBasicTabu;
  DefineTabuColumn("pracownik", "dodatkowa", nullptr, kAmount, 5)->value = EmployeeExtraTabu;
  DefineTabuColumn("RAZEM", "pracownik", RS("PFE"), kAmount, 6);
  DefineTabuColumn("pracodawca", "podstawowa", nullptr, kAmount, 7)->value = EmployerBasicTabu;
  DefineTabuColumn("pracodawca", "dodatkowa", nullptr, kAmount, 8)->value = EmployerExtraTabu;
  DefineTabuColumn("RAZEM", "pracodawca", RS("RE2"), kAmount, 9);
  DefineTabuColumn("składki PPK"_cp, "RAZEM", nullptr, kAmount, 10)->value = PpkTotalTabu;
}

void Close(int32_t* w) {
  // A negative handle means no window. Resetting it to -1 afterwards makes a repeated call do
  // nothing.
  if (*w >= 0) w4close(*w);
  *w = -1;
}

int32_t BuildMenus(PayrollListState* st) {
  // Submenus come before the main menu, whose entries hold the addresses of their handles in st.
  // The state record therefore has to outlive the menus.
  st->postMenu = BuildListMenu({{" Brutto ", 5313, 'b', 0, PostItem}, {" ZUS ", 5314, 'z', 1, PostItem}});
  st->componentsMenu = BuildListMenu({{" Wszystkich ", 5329, 'w', 0, AllComponentsItem}, {" Jednego ", 5329, 'j', 1, OneComponentsItem}});
  st->printMenu = DefineMenuWindow();
  if (st->printMenu >= 0) {
    // MenuDefineItem gets no window handle, so the new menu is selected while its entries are
    // added; the previously selected window is restored after them.
    const int desk = w4select(st->printMenu);
    MenuDefineItem(" Listy płac "_cp, 5318, 'l', 0, ListPrintItem, nullptr);
    MenuDefineItem(" Składniki "_cp, 5329, 's', -1, nullptr, &st->componentsMenu);
    MenuDefineItem(" Karta ", 5319, 'k', 0, TaxCardItem, nullptr);
    MenuDefineItem(" Tabulogram ", 5320, 't', 0, TabulogramItem, nullptr);
    MenuDefineItem(" Zestawienie PPK ", 5320, 'z', 0, PpkStatementItem, nullptr);
    MenuDefineItem(" Ilość pensji "_cp, 5303, 'i', 0, SalaryCountsItem, nullptr);
    w4select(desk);
  }
  st->mainMenu = DefineMenuWindow();
  // Only a missing main menu is reported as failure; submenus already made stay in st for
  // PayrollListsBrowse to close.
  if (st->mainMenu < 0) return -1;
  const int desk = w4select(st->mainMenu);
  MenuDefineItem(" Dopisz ", kRightAdd, 'd', -1, AddItem, nullptr);
  MenuDefineItem(" Księguj "_cp, 5312, 'k', -1, nullptr, &st->postMenu);
  MenuDefineItem(" Modyfikuj ", kRightModify, 'm', 0, ModifyItem, nullptr);
  MenuDefineItem(" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Drukuj ", 5317, 'r', -1, nullptr, &st->printMenu);
  MenuDefineItem(" Filtry ", 5326, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Suma ", 5327, 'a', 0, SumsItem, nullptr);
  MenuDefineItem(" Przelew ", 5328, 'l', 0, TransferItem, nullptr);
  MenuDefineItem(" Kopiuj ", 5302, 'o', 0, CopyItem, nullptr);
  MenuDefineItem(" PIT ", 5325, 'p', 0, Pit4rAdvancesBrowse, nullptr);
  w4select(desk);
  return st->mainMenu;
}

}  // namespace

// Works on records that are already current: it reads the salary row and the employee's card, and
// writes to the row of TransferOrdersBinding. Problems with the amount or the account are shown as
// messages and do not stop the fill.
int FillSalaryPaymentOrder() {
  DbfField* amount = BoundField(&TransferOrdersBinding, "KWO");
  const double pco = Rd("PCO"), sco = Rd("SCO");
  // The bank part PCO wins when positive. With PCO and SCO both 0 the whole WYP is taken, so WYP
  // 4200 gives 4200. With PCO 0 and SCO 3000 everything goes in cash, and the result is 0 with a
  // warning.
  const double value = pco > 0 ? pco : pco == 0 && sco == 0 ? Rd("WYP") : 0.0;
  f4assign_double(amount, value);
  if (value == 0) Uwaga(MSGID(kMsgZeroTransfer));
  f4assign(BoundField(&TransferOrdersBinding, "DAP"), get_cur_das(0));
  ChooseTransferParty(0, kPartyOrdinary);
  if (FieldIsEmpty(BoundField(&EmployeesBinding, "KON"))) Uwaga(MSGID(kMsgNoAccount));
  FillPayeeFromEmployee();
  // Account slots count from 1; an option below that falls back to slot 1.
  SetFirmAccountSlotAsPayer(ZusOptions.choice49 >= 1 ? ZusOptions.choice49 : 1);
  f4assign(BoundField(&TransferOrdersBinding, "SYP"), "PŁACE"_cp);
  char title[64];
  // The month is padded to two places, so March 2022 reads "Pobory za  3/2022" with two blanks
  // before the 3.
  std::snprintf(title, sizeof title, "Pobory za %2d/%4d", static_cast<int>(f4long(R("MIE"))), WorkingYear());
  f4assign(BoundField(&TransferOrdersBinding, "TY1"), title);
  // An unset option, whether a zero byte or a blank, becomes 'P'.
  const char form = MainOptions.transferPaymentForm;
  f4assign_char(BoundField(&TransferOrdersBinding, "ROW"), form == 0 || form == ' ' ? 'P' : form);
  RefreshPaymentOrder();
  return 0;
}

int PayrollListsBrowse() {
  DbfTable* t = Rows();
  if (!t) return -1;
  // The two objects are owned here and published as raw pointers. The earlier pointers are kept
  // and put back at the end, before these objects are freed.
  auto st = std::make_unique<PayrollListState>();
  auto tb = std::make_unique<ListScreenTables>();
  PayrollListState* previousState = CurrentPayrollList();
  ListScreenTables* previousTables = g_tables;
  SetCurrentPayrollList(st.get());
  g_tables = tb.get();
  // All four handles start at -1, so that the closing calls below see either a real window or
  // nothing to close.
  st->mainMenu = st->printMenu = st->postMenu = st->componentsMenu = -1;
  st->componentsEntry[0] = ' ';
  st->secondThreshold = SalaryFiguresOfYear(WorkingYear()).secondThreshold;
  st->noFilter = 1;
  std::snprintf(tb->title, sizeof tb->title, "%s %d", RcQStr(kMsgTitle), WorkingYear());
  DefineTables(tb.get());
  const int remembered = w4select(-1);
  int result = -1;
  const int32_t menu = BuildMenus(st.get());
  d4tag_select(t, SalariesBinding.tags[2]);
  BrowseDefinition* b = nullptr;
  // If the menu or the browse cannot be made, result stays -1 and control falls through to the
  // same cleanup as after a normal run.
  if (menu >= 0 && allocate_browse(&b, t, SalariesBinding.tags[2], tb->columns, menu) == 0) {
    b->title = tb->title;
    b->printTitle = tb->title;
    b->textPage = ListPanelPage;
    b->textPageLines = 11;
    b->textControls = tb->panel;
    b->formTextPage = SalaryWindowPage;
    b->formPageLines = 25;
    b->formTextControls = tb->window;
    b->editControls = tb->edits;
    b->tabuColumns = tb->listPrint;
    b->historyField = R("INF");
    b->keyHook = Keys;
    b->filter = PayrollListFilter;
    // The filter receives the state record as an integer; OneComponentsItem and TransferItem call
    // it directly with the same cast, so the three must stay alike.
    b->filterValue = reinterpret_cast<intptr_t>(st.get());
    // The hooks come in sets. Adding uses prepare, append, then refresh or discard; modifying uses
    // a check, a remembered copy, then AfterModify or a restore. Replacing one hook means checking
    // its partners, since they share the remembered or new row.
    b->addPrepare = NewSalaryRow;
    b->append = AppendWrittenRow;
    b->afterAdd = RefreshAfterSalaryWrite;
    b->addCancelled = DiscardNewSalaryRow;
    b->modifyVeto = PrepareSalaryModify;
    b->afterModify = AfterModify;
    b->modifyStart = RememberSalaryBeforeModify;
    b->modifyCancelled = RestoreSalaryAfterDecline;
    // The components go before their salary row, so that none remain with a REK pointing at a row
    // that is gone.
    b->deleteVeto = DeleteSalaryComponents;
    b->relatedTable = SalaryComponentsBinding.table;
    b->relatedTag = SalaryComponentsBinding.tags[0];
    // The row's REC is matched with REK in the components table, the same link that the deletion
    // follows.
    b->parentKeyField = R("REC");
    b->relatedKeyField = BoundField(&SalaryComponentsBinding, "REK");
    b->relatedColumns = tb->componentColumns;
    b->relatedTitle = RcQStr(kMsgComponentsTitle);
    add_help_line();
    set_fun_help("F2", "Podgląd"_cp, 2);
    set_fun_help("F3", "Składniki"_cp, 3);
    set_fun_help("F4", "Nieobecności"_cp, 4);
    result = zrob_browse(11, 25, -1);
    remove_fun_help("F2");
    remove_fun_help("F3");
    remove_fun_help("F4");
    remove_help_line();
    free_browse(&b);
  }
  // The menus are closed while st still exists, because the handles live in it; then the window
  // selected on entry is selected again.
  Close(&st->mainMenu);
  Close(&st->printMenu);
  Close(&st->postMenu);
  Close(&st->componentsMenu);
  w4select(remembered);
  SetCurrentPayrollList(previousState);
  g_tables = previousTables;
  return result;
}
