// The salary entry window (see salary_window.h).
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/salary/salary_calculation.h"
#include "modules/records/payroll/salary/salary_window.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/msgtab.h"
#include "modules/records/payroll/lists/payroll_list_state.h"
#include "modules/records/payroll/salary/salary_context.h"
#include "modules/records/payroll/salary/salary_field_handlers.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Builds the salary window from two sets of controls, one showing the row's values and one giving
// the path of the cursor, and supplies the display and key routines they use. Most controls are
// bound to fields of the salary row; the PPK rates and month and the tax rate are edited in the
// work record but shown from the row, so their validators copy them across. The working year
// selects both the page and the positions, with separate layouts before 2022, for 2022 and from
// 2023. In the later two, ODZ has its own recalculation here instead of the general chain.
enum : unsigned { kMsgNoEmployee = 37 };
constexpr int kYear2022 = 2022, kFirstYearOfNewPage = 2023;

DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
// Gives the address of the field pointer, not the field itself; display routines follow it when
// they draw and can meet an empty slot, as Amount9 allows for.
DbfField** RS(const char* name) { return BoundFieldSlot(&SalariesBinding, name); }
double Rd(const char* name) { return f4double(R(name)); }
int WorkingYear() { return EnvCurrent()->workingYear; }
// Field contents lie in the record buffer without a terminator, so the length must come from the
// field.
std::string FieldText(DbfField* f) { return std::string(f4ptr(f), f4len(f)); }

void Show(TextCtrlDefinition* c, const char* text) { w4num(c->row, c->col, text, static_cast<int>(std::strlen(text))); }

// A stored rate of 17.8 is the 17.75 % of the end of 2019 (the field keeps
// one decimal).
double ShownRate(double stored) { return std::fabs(stored - 17.8) < 0.001 ? 17.75 : stored; }

// Shows 17.8 as "17.75" and 12 as "12.00".
void RateDisplay(TextCtrlDefinition* c) {
  char text[16];
  std::snprintf(text, sizeof text, "%5.2f", ShownRate(Rd("POS")));
  Show(c, text);
}
void Amount9(TextCtrlDefinition* c) {
  char text[24];
  std::snprintf(text, sizeof text, "%9.2f", c->field && *c->field ? f4double(*c->field) : 0.0);
  Show(c, text);
}
// RE1 holds several values in fixed columns: the employee's rate in the first 5 characters, the
// employer's in the next 5, then 2 for the payment month. From " 2.00 1.50 3" the three routines
// show 2.00, 1.50 and 3.
void EmployeePpkRate(TextCtrlDefinition* c) {
  char text[16];
  std::snprintf(text, sizeof text, "%4.2f", std::atof(FieldText(R("RE1")).substr(0, 5).c_str()));
  Show(c, text);
}
void EmployerPpkRate(TextCtrlDefinition* c) {
  char text[16];
  std::snprintf(text, sizeof text, "%4.2f", std::atof(FieldText(R("RE1")).substr(5, 5).c_str()));
  Show(c, text);
}
// The field must be at least 10 characters long, as substr throws when the start lies past the end
// of the text.
void PpkMonth(TextCtrlDefinition* c) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d", std::atoi(FieldText(R("RE1")).substr(10, 2).c_str()));
  Show(c, text);
}

TextCtrlDefinition* Text(int row, int col, const char* name) { return DefineTextCtrl(row, col, RS(name), 0); }
void TextWith(int row, int col, const char* name, TextCtrlDisplayRoutine display) {
  if (TextCtrlDefinition* c = Text(row, col, name)) c->display = display;
}

EditCtrlDefinition* Edit(int row, int col, const char* name, uint32_t flags) {
  return DefineEditCtrl(row, col, RS(name), flags);
}

// The name is never typed; a changed row without its insurance title code
// takes it from the card.
int NameKey(EntryField*, char*, long) {
  PayrollListState* st = CurrentPayrollList();
  if (st && st->mode == 1 && FieldIsEmpty(R("KTU")) && EmployeesBinding.table) {
    // The employees table has to stand on the row's own person before KTU is read from it;
    // otherwise the code would come from whichever card was current.
    if (GoToPerson(f4long(R("KOD"))) == 0)
      f4assign(R("KTU"), FieldText(BoundField(&EmployeesBinding, "KTU")).c_str());
    else
      Uwaga(MSGID(kMsgNoEmployee));
    RedrawInputFields();
  }
  // Returned without reading a key, so the cursor passes straight over the name.
  return kKeyEnter;
}

// While a row is added the code is passed over with Enter; while a stored row is changed the
// routine returns 0 without reading a key.
int KtuKey(EntryField*, char*, long) {
  PayrollListState* st = CurrentPayrollList();
  return st && st->mode == 0 ? kKeyEnter : 0;
}

// Passed over only in a new row whose date comes from the list. In a stored row the date can be
// reached even if the list supplied it.
int PaymentDateKey(EntryField*, char*, long) {
  PayrollListState* st = CurrentPayrollList();
  return st && st->mode == 0 && st->paymentDateFromList ? kKeyEnter : 0;
}

}  // namespace

// The year limits match those of DefineSalaryWindow, which places its controls for the page chosen
// here; move a limit in both or the values land beside their labels.
int SalaryWindowPage() {
  const int y = WorkingYear();
  return y < kYear2022 ? RecordsResource<145>() : y == kYear2022 ? RecordsResource<313>() : RecordsResource<348>();
}

void DefineSalaryWindow(PayrollListState* st, TextCtrlDefinition* texts, int textBytes, EditCtrlDefinition* edits,
                        int editBytes) {
  const int year = WorkingYear();
  const bool from2022 = year >= kYear2022, is2022 = year == kYear2022, from2023 = year >= kFirstYearOfNewPage;
  // Amounts in the right-hand column start one place further right from 2022 on. POS stays at
  // column 69 in every layout.
  const int right = from2022 ? 69 : 68;

  // The definition calls below take no array, so this call, which names the array and its size,
  // has to come before them.
  ResetTextCtrlDefinition(texts, textBytes);
  Text(0, 11, "NAZ");
  Text(1, 11, "IMI");
  Text(2, 11, "KTU");
  Text(0, 68, "MIE");
  Text(0, 74, "NRL");
  Text(1, 65, "DWY");
  Text(2, 65, "WY1");
  Text(2, 69, "WY2");
  // Each inner list is a column of the screen, read downwards, and nullptr leaves a gap. WZC is
  // grid[1][2], so it stands at row 5 + 2 = 7, column 44 + 12 = 56.
  const char* const grid[3][6] = {{"DPI", "DZP", nullptr, nullptr, "DNI", "DZN"},
                                  {"SPI", "SZP", "WZC", "ODB", "SNI", "SZN"},
                                  {"PPI", "PZP", nullptr, nullptr, "PNI", "PZN"}};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 6; ++r)
      if (grid[c][r]) TextWith(5 + r, 44 + 12 * c, grid[c][r], Amount9);
  TextWith(12, 22, "BRP", Amount9);
  TextWith(13, 22, "KUZ", Amount9);
  TextWith(15, 12, "PER", Amount9);
  TextWith(15, 22, "KEU", Amount9);
  TextWith(15, 32, "KEP", Amount9);
  TextWith(16, 22, "KRU", Amount9);
  TextWith(16, 32, "KRP", Amount9);
  TextWith(17, 12, "PCW", Amount9);
  TextWith(17, 22, "KCU", Amount9);
  TextWith(18, 32, "KWP", Amount9);
  TextWith(19, 12, "PSZ", Amount9);
  TextWith(19, 22, "KZU", Amount9);
  TextWith(20, 32, "FPP", Amount9);
  TextWith(21, 32, "FGP", Amount9);
  TextWith(22, 32, "FEP", Amount9);
  // RE1 is placed three times, each with a display routine that cuts out its own part.
  TextWith(23, 23, "RE1", EmployeePpkRate);
  TextWith(23, 33, "RE1", EmployerPpkRate);
  TextWith(24, 22, "PFE", Amount9);
  TextWith(24, 32, "RE2", Amount9);
  // The payment month moves to the bottom from 2022; in 2022 its former place at row 12 is taken
  // by UKS.
  if (from2022)
    TextWith(24, 16, "RE1", PpkMonth);
  else
    TextWith(12, 69, "RE1", PpkMonth);
  TextWith(13, right, "DOP", Amount9);
  TextWith(14, right, "POP", Amount9);
  TextWith(15, 69, "POS", RateDisplay);
  TextWith(16, right, "POD", Amount9);
  TextWith(17, right, "ODL", Amount9);
  // The order of the advances differs by year: OBP stands above NPO before 2022 and below it in
  // 2022. From 2023 OBP is not shown, ODZ moves up to row 19, and row 20 stays free. The entry
  // controls further down must use the same rows.
  if (from2023) {
    TextWith(18, right, "NPO", Amount9);
    TextWith(19, right, "ODZ", Amount9);
  } else if (is2022) {
    TextWith(12, right, "UKS", Amount9);
    TextWith(18, right, "NPO", Amount9);
    TextWith(19, right, "OBP", Amount9);
    TextWith(20, right, "ODZ", Amount9);
  } else {
    TextWith(18, right, "OBP", Amount9);
    TextWith(19, right, "NPO", Amount9);
    TextWith(20, right, "ODZ", Amount9);
  }
  TextWith(21, right, "ZAZ", Amount9);
  TextWith(22, right, "WYP", Amount9);
  TextWith(23, right, "PCO", Amount9);
  TextWith(24, right, "SCO", Amount9);

  // The entry controls in the order the cursor visits them.
  constexpr uint32_t kF = kEditField, kR = kEditField | kEditDisabled, kFs = kEditField | kEditSection;
  // Starts the second set. The order of the calls from here on is the order of the cursor, so
  // moving a line changes the way through the window even when its position on the screen stays
  // the same.
  ResetEditCtrlDefinition(edits, editBytes);
  if (EditCtrlDefinition* e = Edit(0, 11, "NAZ", kF)) e->call = NameKey;
  Edit(1, 11, "IMI", kR);
  Edit(0, 68, "MIE", kR);
  Edit(0, 74, "NRL", kR);
  Edit(2, 65, "WY1", kR);
  Edit(2, 69, "WY2", kR);
  if (EditCtrlDefinition* e = Edit(2, 11, "KTU", kF)) e->call = KtuKey;
  if (EditCtrlDefinition* e = Edit(1, 65, "DWY", kF)) {
    e->call = PaymentDateKey;
    e->valid = PaymentDateValid;
    e->picture = "DD-MM/YY";
  }
  // WZC and ODB are left out of the loop and defined after it, so they follow the rest of the
  // grid.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 6; ++r)
      if (grid[c][r] && !(c == 1 && (r == 2 || r == 3))) Edit(5 + r, 44 + 12 * c, grid[c][r], kR);
  Edit(7, 56, "WZC", kR);
  Edit(8, 56, "ODB", kR);
  // Bound to a text of the work record, not to a field of the row; it is there to give F3 and F7 a
  // place to be pressed.
  if (EditCtrlDefinition* e = DefineEditCtrl(4, 11, st->componentsEntry, kEditTextInPlace))
    e->call = SalaryComponentsKey;
  Edit(12, 22, "BRP", kR);
  InstallSalaryFieldRoutines(Edit(13, 22, "KUZ", kFs), "KUZ");
  const struct {
    int row, col;
    const char* name;
  } contributions[] = {{15, 12, "PER"}, {15, 22, "KEU"}, {15, 32, "KEP"}, {16, 22, "KRU"}, {16, 32, "KRP"},
                       {17, 12, "PCW"}, {17, 22, "KCU"}, {18, 32, "KWP"}, {19, 12, "PSZ"}, {19, 22, "KZU"}};
  // Edit's result is passed on unchecked, since InstallSalaryFieldRoutines accepts a null control.
  for (const auto& c : contributions) InstallSalaryFieldRoutines(Edit(c.row, c.col, c.name, kF), c.name);
  // FPP, FGP and FEP have neither key routine nor validator, so a typed value stays as it is and
  // starts no recalculation.
  Edit(20, 32, "FPP", kF);
  Edit(21, 32, "FGP", kF);
  if (EditCtrlDefinition* e = Edit(22, 32, "FEP", kF)) e->picture = "999999.99";
  // Edits the number in the work record; SalaryPpkMonthValid writes it into RE1, from which the
  // text control at the same position shows it.
  if (EditCtrlDefinition* e = DefineEditCtrl(from2022 ? 24 : 12, from2022 ? 16 : 69, &st->ppkPaymentMonth,
                                             kEditInt | kEditSection)) {
    e->picture = "99";
    e->call = SalaryPpkKey;
    e->valid = SalaryPpkMonthValid;
  }
  if (EditCtrlDefinition* e = DefineEditCtrl(23, 23, &st->employeePpkRate, kEditDouble)) {
    e->picture = "9.99";
    e->call = SalaryPpkKey;
    e->valid = SalaryPpkEmployeeRateValid;
  }
  if (EditCtrlDefinition* e = DefineEditCtrl(23, 33, &st->employerPpkRate, kEditDouble)) {
    e->picture = "9.99";
    e->call = SalaryPpkKey;
    e->valid = SalaryPpkEmployerRateValid;
  }
  Edit(24, 22, "PFE", kR);
  if (EditCtrlDefinition* e = Edit(24, 32, "RE2", kR)) e->picture = "999999.99";
  if (is2022) Edit(12, 69, "UKS", kR);
  InstallSalaryFieldRoutines(Edit(13, right, "DOP", kF), "DOP");
  InstallSalaryFieldRoutines(Edit(14, right, "POP", kF), "POP");
  // Edited in the work record with two decimals, because POS keeps only one; SalaryTaxRateValid
  // carries the rate over to the row.
  if (EditCtrlDefinition* e = DefineEditCtrl(15, 69, &st->taxRate, kEditDouble)) {
    e->picture = "99.99";
    e->call = SalaryRecalcKey;
    e->valid = SalaryTaxRateValid;
  }
  InstallSalaryFieldRoutines(Edit(16, right, "POD", kF), "POD");
  InstallSalaryFieldRoutines(Edit(17, right, "ODL", kF), "ODL");
  // Before 2022 all three advances take their routines from the amount table. From 2022 ODZ gets
  // its own pair, which recomputes just ZAZ and WYP, and in 2022 OBP can be typed but starts no
  // step.
  if (!from2022) {
    InstallSalaryFieldRoutines(Edit(18, right, "OBP", kF), "OBP");
    InstallSalaryFieldRoutines(Edit(19, right, "NPO", kF), "NPO");
    InstallSalaryFieldRoutines(Edit(20, right, "ODZ", kF), "ODZ");
  } else {
    InstallSalaryFieldRoutines(Edit(18, right, "NPO", kF), "NPO");
    if (is2022) Edit(19, right, "OBP", kF);
    if (EditCtrlDefinition* e = Edit(is2022 ? 20 : 19, right, "ODZ", kFs)) {
      e->call = AdvanceToPayKeys2022;
      e->valid = RecomputeSalaryAndPay;
    }
  }
  InstallSalaryFieldRoutines(Edit(21, right, "ZAZ", kF), "ZAZ");
  InstallSalaryFieldRoutines(Edit(22, right, "WYP", kF), "WYP");
  InstallSalaryFieldRoutines(Edit(23, right, "PCO", kFs), "PCO");
  InstallSalaryFieldRoutines(Edit(24, right, "SCO", kF), "SCO");
}

// Neither calculation takes an argument, so ODZ must already be in the row when this runs, and ZAZ
// is stored before the net pay is worked out.
int RecomputeSalaryAndPay(EntryField*) {
  f4assign_double(R("ZAZ"), ComputedPayOfRow());
  f4assign_double(R("WYP"), NetPayOfRow());
  RedrawInputFields();
  return 0;
}

int AdvanceToPayKeys2022(EntryField* field, char* buffer, long) {
  // ODZ has this routine from 2023 too, where there is no choice between two advances; it then
  // returns before any key is read.
  if (WorkingYear() != kYear2022) return 0;
  set_fun_help("F3", "zaliczka 2022", 5);
  set_fun_help("F4", "zaliczka 2021", 6);
  const int key = g4char();
  if (key == kKeyF3 || key == kKeyF4) {
    // F3 takes the advance from NPO, F4 the one from OBP.
    const double value = Rd(key == kKeyF3 ? "NPO" : "OBP");
    f4assign_double(R("ODZ"), value);
    const int width = field && field->width > 0 ? field->width : 9;
    // The field is being edited, so the buffer must follow the row or the old text would remain on
    // the screen. It needs room for the width and a terminator: 312 in a width of 9 gives "
    // 312.00" and 10 bytes.
    std::snprintf(buffer, static_cast<std::size_t>(width) + 1, "%*.2f", width, value);
    EntryShowEditBuffer();
    RecomputeSalaryAndPay(field);
    return -1;
  }
  if (WigetCtrlKey(key)) {
    remove_fun_help("F3");
    remove_fun_help("F4");
  }
  return key;
}
