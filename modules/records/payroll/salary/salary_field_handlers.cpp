// The routines of the salary window's fields (see salary_field_handlers.h).
#include "modules/records/payroll/salary/salary_field_handlers.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/components/salary_components_window.h"
#include "modules/records/payroll/lists/payroll_list_state.h"
#include "modules/records/payroll/salary/component_totals.h"
#include "modules/records/payroll/salary/salary_calculation.h"

namespace {

// Turns keys pressed and values typed in the salary window's fields into changes of the current
// salary row, then runs the calculation chain from a chosen step. Key routines read a key and
// either hand it back or act on it and return -1; validators check the stored value, run a step
// and redraw. Both work on the bound salary row and on the work record from CurrentPayrollList(),
// whose recalculateInModify is raised just around a recalculation asked for by key. The net-pay
// validators stay outside the chain and only divide WYP between PCO and SCO.
constexpr unsigned kMsgNegative = 50133, kMsgNotPositive = 50134;
enum : unsigned { kMsgTotalsUpdated = 292 };
constexpr double kMonthlyD512Limit = 500.0;

DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
double Rd(const char* name) { return f4double(R(name)); }
void Set(const char* name, double v) { f4assign_double(R(name), v); }
double pos(double x) { return x > 0 ? x : 0; }
double r2(double x) { return ROUND(x, 2); }
// A blank stands in for an unbound employees table or an unknown field, so every test against 'T'
// then fails.
char EmployeeFlag(const char* name) {
  DbfField* f = EmployeesBinding.table ? E(name) : nullptr;
  return f ? f4ptr(f)[0] : ' ';
}
PayrollListState* St() { return CurrentPayrollList(); }
bool Modifying() {
  const PayrollListState* st = St();
  return st && st->mode == 1;
}

// The amount fields: the row's field and the chain step its change runs.
struct AmountField {
  const char* name;
  // 0 means success; any other result makes SalaryAmountValid return 1.
  int (*step)();
  bool signChecked;
};
// The name is the key for both InstallSalaryFieldRoutines and AmountOf, so a field needs a line
// here to get its routines and its step. Fields may share a step: POD and ODL both enter at
// CalcHealthContribution.
const AmountField kAmounts[] = {
    {"KUZ", CalcPensionEmployee, true},    {"PER", CalcPensionEmployee, true},
    {"KEU", CalcPensionEmployer, true},    {"KEP", CalcDisabilityEmployee, true},
    {"KRU", CalcDisabilityEmployer, true}, {"KRP", CalcSickness, true},
    {"PCW", CalcSickness, true},           {"KCU", CalcAccident, true},
    {"KWP", CalcHealthBase, true},         {"PSZ", CalcIncome, true},
    {"KZU", CalcHealthDeduction, true},    {"DOP", CalcTaxBase, false},
    // A typed tax base is kept: leaving it runs the step below it.
    {"POP", CalcTax, true},                {"POD", CalcHealthContribution, true},
    {"ODL", CalcHealthContribution, true}, {"OBP", CalcAdvanceDue, true},
    {"NPO", CalcAdvancePayable, true},     {"ODZ", CalcComputedPay, true},
    {"ZAZ", CalcNetPay, true},
};

// Finds the table line by address: the control's storage must be the very place of the field in
// the row's record buffer. Controls bound to the work record, such as the tax rate, give nullptr.
const AmountField* AmountOf(const EntryField* field) {
  if (!field || !SalariesBinding.table) return nullptr;
  for (const AmountField& a : kAmounts)
    if (DbfField* f = R(a.name); f && f4ptr(f) == field->data) return &a;
  return nullptr;
}

bool RefuseNegative(double value) {
  if (value >= 0) return false;
  MessageWindow(kMwWarning, MSGID(kMsgNegative), nullptr);
  return true;
}


// The recalculation asked for with F7: the typed value and the validator.
void RecalculateField(EntryField* field, const char* buffer) {
  PayrollListState* st = St();
  st->recalculateInModify = 1;
  // The typed text is still only in the edit buffer when F7 is read, and the validators look at
  // the field's storage, so it has to be stored first.
  StoreTypedEntry(field, buffer);
  if (field->valid) field->valid(field);
  st->recalculateInModify = 0;
}

// Reads the contributions from the row, so they must be current. With DPI 5000, WZC 200, PPI 100
// and contributions of 700 together, the costs are (5000 + 200 - 100 - 700) * 0.5 = 2200. A
// negative base gives 0.
double HalfCosts() { return r2(pos(Rd("DPI") + Rd("WZC") - Rd("PPI") - (Rd("KEU") + Rd("KRU") + Rd("KCU"))) * 0.5); }

// A relief stops counting once advances are withheld all the same; SalaryCostsKey then offers F5
// again.
bool ExemptRevenue() {
  const PayrollListState* st = St();
  return (st->youthRelief || st->zeroPitRelief) && !st->withholdAdvances;
}

// Packs four values into fixed columns: 5 characters for each rate, 2 for the month, 9 for the
// carried amount. Rates 2 and 1.5, month 3 and nothing carried give " 2.00 1.50 3     0.00". The
// window's display routines cut RE1 at these positions, so the widths must change together.
void WriteRe1() {
  const PayrollListState* st = St();
  char re1[40];
  std::snprintf(re1, sizeof re1, "%5.2f%5.2f%2i%9.2f", st->employeePpkRate, st->employerPpkRate,
                st->ppkPaymentMonth, st->employerPpkCarried);
  f4assign(R("RE1"), re1);
}

// Zero is accepted only for a non-participant; other values must lie between `low` and 4. The rate
// is rounded to two decimals before the comparison, so 4.004 counts as 4.00 and passes.
int PpkRateValid(EntryField* field, double low, const char* range, int (*step)()) {
  const double v = *static_cast<double*>(field->data);
  if (RefuseNegative(v)) return -1;
  if (v == 0 && St()->ppkOn) {
    MessageWindow(kMwWarning, MSGID(kMsgNotPositive), nullptr);
    return -1;
  }
  if (v != 0 && (ROUND(v, 2) < low || ROUND(v, 2) > 4.0)) {
    MessageWindow(kMwWarning, range, nullptr);
    return -1;
  }
  // The window shows the rates from RE1, not from the work record, so RE1 has to be written before
  // the redraw.
  WriteRe1();
  RedrawInputFields();
  step();
  return 0;
}

// The typed part wins but is capped at the net pay, and the other part takes the rest, so that PCO
// + SCO = WYP. For a net pay of 3000, a typed bank part of 3500 becomes 3000 with no cash; typed
// cash of 500 leaves 2500 for the bank.
void SplitNetPay(double net, double bank, double cash, bool bankTyped) {
  if (bankTyped) {
    bank = std::min(bank, net);
    cash = net - bank;
  } else {
    cash = std::min(cash, net);
    bank = net - cash;
  }
  Set("PCO", bank);
  Set("SCO", cash);
  RedrawInputFields();
}

}  // namespace

// The kind of the field decides the storage. Whole-number kinds are rounded, halves away from zero
// (2.5 gives 3); 'N' is written as text in the field's own length and decimals. Other kinds are
// left untouched.
void StoreTypedEntry(EntryField* field, const char* buffer) {
  const double value = QuickDouble(buffer, static_cast<int>(std::strlen(buffer)));
  switch (field->kind) {
    case 'd': *static_cast<double*>(field->data) = value; break;
    case 'i': *static_cast<int*>(field->data) = static_cast<int>(std::lround(value)); break;
    case 'l': *static_cast<long*>(field->data) = std::lround(value); break;
    case 'N':
      if (field->dataLength > 0)
        ToMemCopyDoubleFmt(static_cast<char*>(field->data), value, field->dataLength, field->storedDecimals);
      break;
    default: break;
  }
}

void InstallSalaryFieldRoutines(EditCtrlDefinition* control, const char* name) {
  if (!control) return;
  for (const AmountField& a : kAmounts)
    if (std::strcmp(a.name, name) == 0) {
      control->call = std::strcmp(name, "KUZ") == 0 ? SalaryCostsKey : SalaryRecalcKey;
      control->valid = SalaryAmountValid;
      return;
    }
  // These three get a validator but no key routine here, so F7 is not offered in them.
  if (std::strcmp(name, "WYP") == 0) control->valid = SalaryNetPayValid;
  if (std::strcmp(name, "PCO") == 0) control->valid = SalaryBankPartValid;
  if (std::strcmp(name, "SCO") == 0) control->valid = SalaryCashPartValid;
}

int SalaryAmountValid(EntryField* field) {
  const AmountField* a = AmountOf(field);
  if (!a) return 0;
  // The value is already in the row at this point; refusing it keeps the cursor in the field but
  // does not put the old value back.
  if (a->signChecked && RefuseNegative(Rd(a->name))) return -1;
  if (a->step() != 0) return 1;
  RedrawInputFields();
  return 0;
}

int SalaryRecalcKey(EntryField* field, char* buffer, long) {
  PayrollListState* st = St();
  if (!Modifying()) return g4char();
  set_fun_help("F7", "Przelicz", 7);
  const int key = g4char();
  // Lowered after each key, so that a request left over from an earlier key cannot turn plain
  // leaving of the field into a recalculation.
  st->recalculateInModify = 0;
  if (key == kKeyF7) {
    RecalculateField(field, buffer);
    return -1;
  }
  if (WigetCtrlKey(key)) remove_fun_help("F7");
  return key;
}

int SalaryCostsKey(EntryField* field, char* buffer, long) {
  PayrollListState* st = St();
  // The 50 % costs need the employee's N50 flag and revenue that is not exempt; otherwise F5 is
  // neither shown nor acted on.
  const bool half = EmployeeFlag("N50") == 'T' && !ExemptRevenue();
  if (half) set_fun_help("F5", "koszt 50%", 5);
  if (Modifying()) set_fun_help("F7", "Przelicz", 7);
  const int key = g4char();
  st->recalculateInModify = 0;
  if (key == kKeyF5 && half) {
    st->recalculateInModify = 1;
    Set("KUZ", HalfCosts());
    // The new costs went straight into the row, so the edit buffer still holds the old text. It is
    // overwritten at its own width, right-aligned and without a terminator: 2200 in a width of 9
    // becomes "  2200.00".
    const int width = static_cast<int>(std::strlen(buffer));
    if (width > 0 && width < 32) {
      char text[40];
      std::snprintf(text, sizeof text, "%*.2f", width, Rd("KUZ"));
      std::memcpy(buffer, text, static_cast<std::size_t>(width));
    }
    SalaryAmountValid(field);
    st->recalculateInModify = 0;
    if (Modifying()) Informacja("Pensja przeliczona.");
    return -1;
  }
  if (key == kKeyF7 && Modifying()) {
    RecalculateField(field, buffer);
    return -1;
  }
  if (WigetCtrlKey(key)) {
    remove_fun_help("F5");
    remove_fun_help("F7");
  }
  return key;
}

void CopyComponentTotalsToRow() {
  PayrollListState* st = St();
  const ComponentTotals& t = st->totals;
  const struct {
    const char* name;
    double value;
  } copies[] = {{"DPI", t.dpi}, {"DZP", t.dzp}, {"DNI", t.dni}, {"DZN", t.dzn}, {"PZW", t.pzw}, {"SPI", t.spi},
                {"SZP", t.szp}, {"SNI", t.sni}, {"SZN", t.szn}, {"PPI", t.ppi}, {"PZP", t.pzp}, {"PNI", t.pni},
                {"PZN", t.pzn}, {"PFP", t.pfp}, {"WZC", t.wzc}, {"ODB", t.odb}, {"ZZW", t.zzw}, {"MOB", t.mob},
                {"VDI", t.vdi}, {"ZAK", t.zak}, {"ZER", t.zer}};
  // The plain totals go in first because the lines below add to DPI, DZP, DNI and DZN; copying
  // afresh on each call keeps these additions from piling up.
  for (const auto& c : copies) Set(c.name, c.value);
  // With 300 in this row and 400 elsewhere in the month, 200 is over the limit and 100 within it.
  // DPI and DZP then grow by 200, DNI and DZN by 100.
  const double over = pos(t.zak + st->zakMonth - kMonthlyD512Limit);
  const double within = pos(t.zak - over);
  Set("ZKZ", within);
  Set("ZAW", t.zaw);
  Set("ZAP", t.zaw > 0 ? 0 : over);
  Set("DPI", Rd("DPI") + over);
  Set("DZP", Rd("DZP") + over);
  Set("DNI", Rd("DNI") + within);
  Set("DZN", Rd("DZN") + within);
}

// Must run before CopyComponentTotalsToRow, which overwrites the amounts compared here. The
// tolerance of 0.004 lets floating-point noise pass yet catches a difference of 0.01.
bool SalaryAmountsUnchanged() {
  const ComponentTotals& t = St()->totals;
  const struct {
    const char* name;
    double value;
  } amounts[] = {{"DPI", t.dpi}, {"DZP", t.dzp}, {"DNI", t.dni}, {"DZN", t.dzn}, {"PZW", t.pzw}, {"SPI", t.spi},
                 {"SZP", t.szp}, {"SNI", t.sni}, {"SZN", t.szn}, {"PPI", t.ppi}, {"PZP", t.pzp}, {"PNI", t.pni},
                 {"PZN", t.pzn}, {"PFP", t.pfp}, {"WZC", t.wzc}, {"ODB", t.odb}, {"ZZW", t.zzw}, {"MOB", t.mob},
                 {"VDI", t.vdi}, {"ZAK", t.zak}, {"ZER", t.zer}};
  for (const auto& a : amounts)
    if (std::fabs(Rd(a.name) - a.value) > 0.004) return false;
  return true;
}

int SalaryComponentsKey(EntryField*, char* buffer, long) {
  PayrollListState* st = St();
  set_fun_help("F3", "Składniki"_cp, 3);
  if (Modifying()) set_fun_help("F7", "Przelicz", 7);
  const int key = g4char();
  bool unchanged = false;
  if (key == kKeyF3) {
    OpenSalaryComponents(static_cast<int>(f4long(R("MIE"))), EnvCurrent()->workingYear,
                         static_cast<int>(f4long(R("NRL"))));
    ClearComponentSums();
    int32_t found = 0;
    // On a read error the row keeps its amounts, and Esc is handed back in place of F3.
    if (SumSalaryComponents(f4long(R("REC")), &found) != 0) return kKeyEsc;
    st->hasComponents = found;
    unchanged = SalaryAmountsUnchanged();
    CopyComponentTotalsToRow();
  }
  st->recalculateInModify = 0;
  if (key == kKeyF3 || (key == kKeyF7 && Modifying())) {
    if (buffer) std::memset(buffer, ' ', std::strlen(buffer));
    st->recalculateInModify = 1;
    if (EmployeeFlag("N50") == 'T') {
      // Half of the gross less the contributions of the new totals: the
      // chain runs first, so the row's earlier contributions are not used.
      CalcGrossAndBases();
      Set("KUZ", HalfCosts());
    }
    // Run again so that the costs just set take part in the result.
    CalcGrossAndBases();
    st->recalculateInModify = 0;
    RedrawInputFields();
    // A row being added is not written here. For a stored row F7 writes every time, F3 only when
    // the components changed the amounts.
    if (Modifying() && !(key == kKeyF3 && unchanged)) {
      DbfTable* t = SalariesBinding.table;
      if (d4write(t, d4recno(t)) == 0) {
        d4flush(t);
        Informacja(MSGID(kMsgTotalsUpdated));
      }
    }
    return -1;
  }
  if (WigetCtrlKey(key)) {
    remove_fun_help("F3");
    remove_fun_help("F7");
    return key;
  }
  return ' ';
}

int SalaryTaxRateValid(EntryField* field) {
  const double v = *static_cast<double*>(field->data);
  if (RefuseNegative(v)) return -1;
  // The control edits the work record's rate, so the row's POS has to be filled before the tax is
  // computed.
  Set("POS", v);
  if (CalcTax() != 0) return 1;
  RedrawInputFields();
  return 0;
}

int SalaryPpkKey(EntryField* field, char* buffer, long value) {
  const PayrollListState* st = St();
  if (!st || !st->ppkOn) {
    Environment* env = EnvCurrent();
    // No key is read: handing back the last one lets the cursor go on the way it was moving, with
    // Enter when there is none.
    return env && env->lastKey ? env->lastKey : kKeyEnter;
  }
  return SalaryRecalcKey(field, buffer, value);
}

// The lower bound stands both as a number and in the message text; change the two together, here
// and for the employer's rate.
int SalaryPpkEmployeeRateValid(EntryField* field) {
  return PpkRateValid(field, 0.5, "Dopuszczalna wartość musi się zawierać w zakresie od 0,5 % do 4 %"_cp,
                      CalcPpkEmployee);
}

int SalaryPpkEmployerRateValid(EntryField* field) {
  return PpkRateValid(field, 1.5, "Dopuszczalna wartość musi się zawierać w zakresie od 1,5 % do 4 %"_cp,
                      CalcPpkEmployer);
}

int SalaryPpkMonthValid(EntryField* field) {
  const int month = *static_cast<int*>(field->data);
  const int own = static_cast<int>(f4long(R("MIE")));
  // Wraps at the year's end: for a row of month 12 the next month is 12 % 12 + 1 = 1.
  const int next = own % 12 + 1;
  if (month != own && month != next) {
    char text[64];
    std::snprintf(text, sizeof text, "Dopuszczalny miesiąc to %i lub %i."_cp, own, next);
    MessageWindow(kMwWarning, text, nullptr);
    return -1;
  }
  WriteRe1();
  CalcPpkEmployer();
  RedrawInputFields();
  return 0;
}

int SalaryNetPayValid(EntryField*) {
  const double net = Rd("WYP");
  if (RefuseNegative(net)) return -1;
  double bank = Rd("PCO");
  // This RE1 is the flag on the employee's card, not the PPK text in the salary row. With it set
  // and no bank part yet, the whole net pay goes to the bank; otherwise the present bank part
  // stays, up to the new net pay.
  if (EmployeeFlag("RE1") == 'T' && bank == 0) bank = net;
  SplitNetPay(net, bank, 0, true);
  return 0;
}

int SalaryBankPartValid(EntryField*) {
  if (RefuseNegative(Rd("PCO"))) return -1;
  SplitNetPay(Rd("WYP"), Rd("PCO"), 0, true);
  return 0;
}

int SalaryCashPartValid(EntryField*) {
  if (RefuseNegative(Rd("SCO"))) return -1;
  SplitNetPay(Rd("WYP"), 0, Rd("SCO"), false);
  return 0;
}
