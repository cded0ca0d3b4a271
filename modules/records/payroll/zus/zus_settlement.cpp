// The monthly ZUS settlement (see zus_settlement.h).
#include "modules/records/payroll/zus/zus_settlement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/formatters.h"
#include "common/running_number.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/absences/absence_days.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/working_calendar.h"
#include "modules/records/payroll/zus/zus_classification.h"
#include "modules/records/payroll/zus/zus_owners.h"

namespace {

// Walks the employees and turns each one's salary rows and contracts of the report month into one
// person row, with child rows for break periods, pay items and amounts of earlier years. The
// salary part runs first, because it assigns fields to which the contract part then adds; the
// choice of documents comes last, because it reads the bases both have stored. ZusWorkspace holds
// what concerns the whole report and ZusPerson what concerns the person in hand, whose rec stays 0
// until a person row exists. GenerateZusSettlement holds the table lock around all this and
// removes the report's rows when a step fails.
enum : unsigned {
  kMsgNoPayroll = 27, kMsgTitleCodes = 194, kMsgNoBasicPay = 33, kMsgNegativeBasicPay = 247,
};
enum : int { kPPensionPerson = 47, kPPensionPayer = 48, kPDisabilityPerson = 49, kPDisabilityPayer = 50,
             kPSickness = 51, kPHealth = 53 };

// The last day of the date's month, CCYYMMDD.
const char* MonthEndDateStringOf(const char* date) { return MonthEndDateString(date4year(date), date4month(date)); }

int WorkingYear() { return EnvCurrent()->workingYear; }
double P(int key) { return PayrollParams.value[key]; }
// Amounts are rounded to two decimals before they are stored or summed into a total, so that a
// total agrees with its printed parts.
double r2(double x) { return ROUND(x, 2); }

DbfField* S(const char* name) { return BoundField(&ZusPersonContributionsBinding, name); }
DbfField* W(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* U(const char* name) { return BoundField(&ContractsBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
double Sd(const char* name) { return f4double(S(name)); }
double Wd(const char* name) { return f4double(W(name)); }
double Ud(const char* name) { return f4double(U(name)); }
// The field's text without its trailing blanks; a field of blanks only, or a null field, gives an
// empty string.
std::string Text(DbfField* f) {
  if (!f) return "";
  std::string s(f4ptr(f), f4len(f));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
// The eight characters of a date field, or an empty string when they are all blank, so callers
// test empty() before they take a month or year from it.
std::string Date(DbfField* f) {
  if (!f) return "";
  std::string s(f4ptr(f), 8);
  return s.find_first_not_of(' ') == std::string::npos ? "" : s;
}
// Adds to the field of the current person row and rounds at once. It changes only the record
// buffer, so PersonRow must come before it and WritePersonRow after it.
void Add(const char* name, double v) { f4assign_double(S(name), r2(Sd(name) + v)); }

// The tables the generation reads, opened when not open yet and closed
// again when it opened them.
struct OpenedTables {
  // Each flag is set only for a table opened here; a table the caller already had open keeps its
  // flag false and is left open at the end.
  bool employees = false, salaries = false, contracts = false, components = false, absences = false,
       years = false;
  bool Open() {
    auto open = [](TableBinding* b, bool* opened, int (*opener)()) {
      if (b->table) return true;
      if (opener() != 0 || !b->table) return false;
      *opened = true;
      return true;
    };
    // The chain stops at the first table that fails to open. The flags of those opened before it
    // are already set, so the destructor still closes them.
    return open(&EmployeesBinding, &employees, [] { return OpenEmployeesTable(0); }) &&
           open(&SalariesBinding, &salaries, [] { return OpenSalariesTable(0, 0, 0); }) &&
           open(&ContractsBinding, &contracts, [] { return OpenContractsTable(0, 0); }) &&
           open(&SalaryComponentsBinding, &components, [] { return OpenSalaryComponentsTable(0, 0, 0); }) &&
           open(&AbsencesBinding, &absences, [] { return OpenAbsencesTable(0, 0); }) &&
           open(&ZusYearAmountsBinding, &years, [] { return OpenZusZTable(0); });
  }
  // Closes in the reverse order of opening. The binding's pointer is cleared as well, because a
  // null table is how the next Open sees that it has to open it.
  ~OpenedTables() {
    auto close = [](TableBinding* b, bool opened) {
      if (opened && b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
    };
    close(&ZusYearAmountsBinding, years);
    close(&AbsencesBinding, absences);
    close(&SalaryComponentsBinding, components);
    close(&ContractsBinding, contracts);
    close(&SalariesBinding, salaries);
    close(&EmployeesBinding, employees);
  }
};

// A month outside 1 to 12 gives 0 days instead of reading beyond the calendar's array.
int MonthDays(int month) { return month >= 1 && month <= 12 ? PayrollCalendarData.days[month - 1] : 0; }

// The person's identifier by the card's kind.
void Identifier() {
  // The first character of the card's TID decides both the kind written and the field the number
  // comes from: '3' gives kind "2" with at most 11 characters of RE3, 'D' gives "1" and 'S' gives
  // "2" with NUD, and anything else gives "P" with PES. The employee's row must be current.
  const char kind = f4ptr(E("TID"))[0];
  if (kind == '3') {
    f4assign(S("TID"), "2");
    f4assign(S("NID"), Text(E("RE3")).substr(0, 11).c_str());
  } else if (kind == 'D' || kind == 'S') {
    f4assign(S("TID"), kind == 'D' ? "1" : "2");
    f4assign(S("NID"), Text(E("NUD")).c_str());
  } else {
    f4assign(S("TID"), "P");
    f4assign(S("NID"), Text(E("PES")).c_str());
  }
}

// The person's row of this report: appended with the running number of
// the table (deleted rows too) + 1, under the lock the generation holds.
int AppendPersonRow(const std::string& surname, const std::string& firstName, const std::string& code) {
  DbfTable* t = ZusPersonContributionsBinding.table;
  // The number is taken before the append starts, and the table lock keeps another station from
  // taking the same one in between.
  const long rec = NextRunningNumber(t, S("REC"));
  if (rec < 1) return -1;
  d4changed(t, 0);
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  f4assign(S("NAZ"), surname.c_str());
  f4assign(S("IMI"), firstName.c_str());
  f4assign_long(S("KOD"), ZusPerson().person);
  Identifier();
  f4assign(S("KTU"), code.c_str());
  f4assign(S("PMA"), Text(E("PMA")).c_str());
  f4assign_long(S("WY1"), f4long(E("WY1")));
  f4assign_long(S("WY2"), f4long(E("WY2")));
  f4assign_long(S("REC"), rec);
  f4assign_long(S("REK"), ZusWorkspace().reportRecord);
  f4assign_long(S("NRCA"), 0);
  set_pass_inf(0, S("INF"));
  if (d4append(t) != 0) return -1;
  // From here on rec is not 0, which tells SalaryRows and Contracts that the person has a row; row
  // is the record number PersonRow goes back to.
  ZusPerson().rec = rec;
  ZusPerson().row = d4recno(t);
  std::snprintf(ZusPerson().ktu, sizeof ZusPerson().ktu, "%s", code.c_str());
  ZusPerson().daysWorked = ZusPerson().daysDuty = MonthDays(ZusWorkspace().month);
  return 0;
}

// The person's row current (the other tables' walks leave it elsewhere).
int PersonRow() {
  DbfTable* t = ZusPersonContributionsBinding.table;
  // When the row is already current nothing is moved, so field changes not yet written stay in the
  // buffer.
  if (d4recno(t) == ZusPerson().row) return 0;
  d4changed(t, 0);
  return d4go(t, ZusPerson().row);
}
int WritePersonRow() {
  DbfTable* t = ZusPersonContributionsBinding.table;
  // Writes to the remembered record number, so the buffer must hold this person's row, as
  // PersonRow leaves it.
  return d4write(t, ZusPerson().row) == 0 ? 0 : -1;
}

// The amount of an earlier year added to the person's Q5ZUSZ row of that
// year and kind (a missing row appended).
int AddEarlierYear(int year, char kind, double amount) {
  DbfTable* z = ZusYearAmountsBinding.table;
  if (!z) return -1;
  ZusWorkspace().priorYears = true;
  DbfField* rek = BoundField(&ZusYearAmountsBinding, "REK");
  DbfField* rok = BoundField(&ZusYearAmountsBinding, "ROK");
  DbfField* typ = BoundField(&ZusYearAmountsBinding, "TYP");
  // Kind '1' is kept in KER and any other kind in KWY; kind is also part of the match below, so
  // the two never share a row.
  const char* amountField = kind == '1' ? "KER" : "KWY";
  DbfField* value = BoundField(&ZusYearAmountsBinding, amountField);
  // A plain walk through the whole table. Amounts of 100.00 and 50.00 for the same person row,
  // year and kind end as one row with 150.00.
  for (int rc = d4top(z); rc == 0 && !d4eof(z); rc = d4skip(z, 1)) {
    if (d4deleted(z)) continue;
    if (f4long(rek) == ZusPerson().rec && f4long(rok) == year && f4ptr(typ)[0] == kind) {
      f4assign_double(value, r2(f4double(value) + amount));
      return d4write(z, d4recno(z)) == 0 ? 0 : -1;
    }
  }
  if (d4append_start(z, 0) != 0) return -1;
  d4blank(z);
  f4assign_long(rek, ZusPerson().rec);
  f4assign_long(rok, year);
  const char text[2] = {kind, 0};
  f4assign(typ, text);
  f4assign_double(value, amount);
  return d4append(z) == 0 ? 0 : -1;
}

// ---- the salary rows ---------------------------------------------------------------

int Re1Month(const std::string& re1) { return re1.size() >= 12 ? std::atoi(re1.substr(10, 2).c_str()) : 0; }
// RE1 is read by position: a two-digit month at offset 10 and a nine-character amount at offset
// 12. A text too short to hold the part gives 0.
double Re1Carried(const std::string& re1) { return re1.size() >= 21 ? std::atof(re1.substr(12, 9).c_str()) : 0; }

// Adds one salary row to the person's sums. They run over all the person's rows of the month and
// are rounded only when WriteSalaryPart stores them.
void Accumulate() {
  ZusPersonWork& p = ZusPerson();
  p.per += Wd("PER");
  p.pcw += Wd("PCW");
  p.psz += Wd("PSZ");
  p.keu += Wd("KEU");
  p.kru += Wd("KRU");
  p.kcu += Wd("KCU");
  p.kep += Wd("KEP");
  p.krp += Wd("KRP");
  p.kwp += Wd("KWP");
  p.kzu += Wd("KZU");
  p.fpp += Wd("FPP");
  p.fgp += Wd("FGP");
  p.fep += Wd("FEP");
  if (Wd("FEP") > 0) ++ZusWorkspace().bridgingRows;
  // Taken with its blanks, unlike Text, because the month and the amount are found by their
  // offsets and by the full length.
  const std::string re1(f4ptr(W("RE1")), f4len(W("RE1")));
  const int month = static_cast<int>(f4long(W("MIE")));
  // A missing month in RE1 counts as the row's own month. For a March row, 00 or 03 makes the next
  // test add RE2, while 04 does not; the amount carried in RE1 is added in each case.
  const int re1Month = Re1Month(re1) != 0 ? Re1Month(re1) : month;
  p.zar += Re1Carried(re1);
  if (re1Month == month) p.zar += Wd("RE2");
  const std::string left = Date(E("DAZ"));
  if (!left.empty() && date4month(left.c_str()) == month && Re1Month(re1) != month && month <= 11) p.zar += Wd("RE2");
}

// The reduction of the basic pay and the pay items of one salary row.
int WritePayItems() {
  ZusPersonWork& p = ZusPerson();
  // The reduction gathered while the components were classified comes off the first "11 " item
  // marked 'T'. When there is no such item the user is told and the items stay as they are.
  if (p.reducing != 0) {
    ZusPayItem* basic = nullptr;
    for (ZusPayItem& i : p.items)
      if (std::strcmp(i.code, "11 ") == 0 && i.flag == 'T') {
        basic = &i;
        break;
      }
    if (basic)
      basic->amount -= p.reducing;
    else
      Uwaga(MSGID(kMsgNoBasicPay));
  }
  for (const ZusPayItem& i : p.items)
    if (std::strcmp(i.code, "11 ") == 0) {
      // A basic pay below zero after the reduction brings only a message; the generation goes on.
      if (ROUND(i.amount, 2) < 0) Uwaga(MSGID(kMsgNegativeBasicPay));
      break;
    }
  DbfTable* d = ZusBenefitsBinding.table;
  for (const ZusPayItem& i : p.items) {
    if (ROUND(i.amount, 2) <= 0) break;
    // An item without a start date belongs to the working year.
    const int from = i.from[0] && i.from[0] != ' ' ? date4year(i.from) : WorkingYear();
    if (from != WorkingYear()) {
      const int to = i.to[0] && i.to[0] != ' ' ? date4year(i.to) : from;
      // An item of another year must begin and end in the same year, as it can be booked to one
      // year only. With working year 2024, an item from 20231201 to 20240131 brings the alarm and
      // is left out of both tables.
      if (to != from) {
        char text[128];
        std::snprintf(text, sizeof text, "Rok daty DO %i składnika %s nie zgadza się z rokiem datą OD %i !"_cp, to,
                      i.code, from);
        Alarm(text);
        continue;
      }
      // The kind follows the person's sums so far: '1' when PER is at least PCW, otherwise '2'.
      // The item is then still written as a pay item below, so an item from 2023 in working year
      // 2024 stands in both tables.
      if (AddEarlierYear(from, p.per >= p.pcw ? '1' : '2', i.amount) != 0) return -1;
    }
    if (d4append_start(d, 0) != 0) return -1;
    d4blank(d);
    f4assign(BoundField(&ZusBenefitsBinding, "KOD"), i.code);
    f4assign(BoundField(&ZusBenefitsBinding, "DOD"), i.from);
    f4assign(BoundField(&ZusBenefitsBinding, "DDO"), i.to);
    f4assign_double(BoundField(&ZusBenefitsBinding, "KWO"), i.amount);
    f4assign_long(BoundField(&ZusBenefitsBinding, "REC"), p.rec);
    if (d4append(d) != 0) return -1;
  }
  return 0;
}

int WriteBreakPeriods() {
  ZusPersonWork& p = ZusPerson();
  p.wholeMonth = false;
  DbfTable* b = ZusBreaksBinding.table;
  for (const ZusBreakPeriod& z : p.periods) {
    if (d4append_start(b, 0) != 0) return -1;
    d4blank(b);
    f4assign(BoundField(&ZusBreaksBinding, "KTU"), p.ktu);
    f4assign(BoundField(&ZusBreaksBinding, "KOD"), z.code);
    f4assign(BoundField(&ZusBreaksBinding, "DOD"), z.from);
    f4assign(BoundField(&ZusBreaksBinding, "DDO"), z.to);
    f4assign_long(BoundField(&ZusBreaksBinding, "ILZ"), z.days);
    f4assign(BoundField(&ZusBreaksBinding, "KCH"), z.illness);
    f4assign_double(BoundField(&ZusBreaksBinding, "KWO"), z.amount);
    f4assign_long(BoundField(&ZusBreaksBinding, "REC"), p.rec);
    if (d4append(b) != 0) return -1;
    // A period covers the whole month when it starts on day 01 and ends on the last day of that
    // same month: 20240301 to 20240331 does, 20240301 to 20240430 does not. WriteSalaryPart stores
    // the result in ILP, which Documents reads.
    if (z.from[0] != ' ' && z.from[0] && std::strncmp(z.from + 6, "01", 2) == 0 &&
        std::strncmp(z.to, MonthEndDateStringOf(z.from), 8) == 0)
      p.wholeMonth = true;
    // rsa marks the whole report and stays set; onRsa concerns this person and is cleared before
    // the next one.
    ZusWorkspace().rsa = true;
    ZusWorkspace().onRsa = true;
  }
  return 0;
}

int Days() {
  int other = 0, unpaid = 0;
  const int rc = SumMonthAbsenceDays(ZusPerson().person, ZusWorkspace().month, &other, &unpaid);
  if (rc < 0) return -1;
  const int days = MonthDays(ZusWorkspace().month);
  // Unpaid days lower both counts, the other absences only the days worked. In a month of 31 days
  // with 10 other and 5 unpaid days, 16 are worked and 26 are on duty. Absences that add up to
  // more than the month give 0.
  ZusPerson().daysWorked = std::max(0, days - (other + unpaid));
  ZusPerson().daysDuty = std::max(0, days - unpaid);
  return 0;
}

// Stores the salary sums in the person row. It assigns fields rather than adding to them, ZAR
// among them, so it must run before Contracts adds the contract amounts.
int WriteSalaryPart() {
  ZusPersonWork& p = ZusPerson();
  if (PersonRow() != 0) return -1;
  const double per = r2(p.per), pcw = r2(p.pcw), psz = r2(p.psz);
  f4assign_double(S("PERP"), per);
  f4assign_double(S("PCWP"), pcw);
  f4assign_double(S("PSZP"), psz);
  f4assign_long(S("ILP"), p.wholeMonth ? 1 : 0);
  // Contributions are worked out anew from the person's summed and rounded bases, not added up
  // from the salary rows: two rows with a base of 2500.00 each and a rate of 10 give 500.00 from
  // 5000.00.
  const double keu = r2(per * P(kPPensionPerson) / 100), kru = r2(per * P(kPDisabilityPerson) / 100);
  // Charged only when the salary rows carry a sickness contribution at all; the amount itself
  // comes from the base. The accident contribution below follows the same pattern.
  const double kcu = p.kcu > 0 ? r2(pcw * P(kPSickness) / 100) : 0.0;
  // The health contribution is taken as summed from the salary rows, zero included; only a
  // negative sum is replaced by the rate applied to the base.
  const double kzu = p.kzu >= 0 ? r2(p.kzu) : r2(psz * P(kPHealth) / 100);
  const double kep = r2(per * P(kPPensionPayer) / 100), krp = r2(per * P(kPDisabilityPayer) / 100);
  const double kwp = p.kwp > 0 ? r2(pcw * ZusWorkspace().accidentRate / 100) : 0.0;
  f4assign_double(S("KEUP"), keu);
  f4assign_double(S("KRUP"), kru);
  f4assign_double(S("KCUP"), kcu);
  f4assign_double(S("KZUP"), kzu);
  f4assign_double(S("KEPP"), kep);
  f4assign_double(S("KRPP"), krp);
  f4assign_double(S("KWPP"), kwp);
  f4assign_double(S("KOSP"), r2(p.kzu));
  f4assign_double(S("FPPP"), r2(p.fpp));
  f4assign_double(S("FGPP"), r2(p.fgp));
  f4assign_double(S("FEP"), r2(p.fep));
  // Adds the amounts already rounded, so the total equals the sum of the seven fields stored
  // above.
  f4assign_double(S("KWSP"), r2(keu + kru + kcu + kzu + kep + krp + kwp));
  f4assign_double(S("ZAW"), r2(p.s502));
  f4assign_double(S("KWZ"), r2(p.s502 + p.s329));
  f4assign_double(S("ZAR"), r2(p.zar));
  f4assign_long(S("LDP"), p.daysWorked);
  f4assign_long(S("LDO"), p.daysDuty);
  f4assign_long(S("NRCA"), p.nrca ? 1 : 0);
  return WritePersonRow();
}

int SalaryRows() {
  ZusPersonWork& p = ZusPerson();
  DbfTable* w = SalariesBinding.table;
  DbfTable* k = SalaryComponentsBinding.table;
  const int month = ZusWorkspace().month;
  int rc = SeekSalaryByEmployeeMonth(p.person, month);
  // Only a negative result is an error. When nothing is found, the loop's own tests on person and
  // month end it at once.
  if (rc < 0) return -1;
  for (; rc >= 0 && !d4eof(w) && f4long(W("KOD")) == p.person && f4long(W("MIE")) == month; rc = d4skip(w, 1)) {
    if (d4deleted(w)) continue;
    const std::string code = Text(W("KTU"));
    // A person has one row in the report and so one title code. A salary row with a different code
    // stops the whole generation with a message, and the caller then deletes the report's rows.
    if (p.rec != 0 && code != p.ktu) {
      Uwaga(MSGID(kMsgTitleCodes));
      return -1;
    }
    // Remembered because the work below may move the salaries table; the walk returns to this
    // record before the next skip.
    const int32_t salary = d4recno(w);
    if (p.rec == 0 && AppendPersonRow(Text(W("NAZ")), Text(W("IMI")), code) != 0) return -1;
    Accumulate();
    // The items, periods and reduction belong to one salary row and start afresh with it, while
    // the sums in ZusPerson carry on.
    p.items.clear();
    p.periods.clear();
    p.reducing = 0;
    p.parentalHandled = false;
    const long row = f4long(W("REC"));
    // The person row must be current while the components are classified, and it is written once
    // after the last of them.
    if (PersonRow() != 0) return -1;
    int kc = SeekComponentsBySalaryRow(row);
    if (kc < 0) return -1;
    for (; kc >= 0 && !d4eof(k) && f4long(BoundField(&SalaryComponentsBinding, "REK")) == row; kc = d4skip(k, 1)) {
      if (d4deleted(k)) continue;
      ClassifyZusComponent();
    }
    if (kc < 0) return -1;
    if (WritePersonRow() != 0) return -1;
    if (WritePayItems() != 0 || WriteBreakPeriods() != 0) return -1;
    if (d4go(w, salary) != 0) return -1;
  }
  if (rc < 0) return -1;
  // A person without a salary row this month gets no salary part, but Contracts may still append a
  // row.
  if (p.rec == 0) return 0;
  if (Days() != 0) return -1;
  return WriteSalaryPart();
}

// ---- the contracts --------------------------------------------------------------------

int Contracts() {
  ZusPersonWork& p = ZusPerson();
  DbfTable* c = ContractsBinding.table;
  const int month = ZusWorkspace().month;
  int rc = SeekContractByEmployeeMonth(p.person, month);
  if (rc < 0) return -1;
  for (; rc >= 0 && !d4eof(c) && f4long(U("KOD")) == p.person; rc = d4skip(c, 1)) {
    const std::string bill = Date(U("DAR"));
    // The walk ends at the first contract whose bill date is blank or lies in another month, so it
    // relies on the index keeping a person's bills of one month together.
    if (bill.empty() || date4month(bill.c_str()) != month) break;
    if (d4deleted(c)) continue;
    const double contributions =
        Ud("KEU") + Ud("KRU") + Ud("KCU") + Ud("KZU") + Ud("KEP") + Ud("KRP") + Ud("KWP");
    // A contract with no contributions is taken only if the user agrees; Esc passes over it before
    // a person row is appended.
    if (contributions == 0) {
      char line[96];
      std::snprintf(line, sizeof line, "Brak składek do umowy z %s %s."_cp, Text(U("NAZ")).c_str(),
                    Text(U("IMI")).c_str());
      if (MessageWindow(kMwQuestion | kMwYesEsc, line, "Czy uwzględnić umowę w raporcie ZUS?"_cp, nullptr) == kKeyEsc)
        continue;
    }
    // A person who already has a salary row keeps it with its title code, and the contract is
    // added to that row. Only a person with contracts alone gets name and code from the contract.
    if (p.rec == 0 && AppendPersonRow(Text(U("NAZ")), Text(U("IMI")), Text(U("KTU"))) != 0) return -1;
    if (PersonRow() != 0) return -1;
    Add("PERU", Ud("PER"));
    Add("PCWU", Ud("PCW"));
    Add("RE2", Ud("PSW"));
    Add("PSZU", Ud("PSZ"));
    Add("KEUU", Ud("KEU"));
    Add("KRUU", Ud("KRU"));
    Add("KCUU", Ud("KCU"));
    Add("KZUU", Ud("KZU"));
    Add("KEPU", Ud("KEP"));
    Add("KRPU", Ud("KRP"));
    Add("KWPU", Ud("KWP"));
    Add("FPPU", Ud("FUP"));
    Add("FGPU", Ud("FUG"));
    Add("ZAR", Ud("SEP"));
    // Computed from the fields after the additions, not added to, so a second contract does not
    // count the first one twice.
    f4assign_double(S("KWSU"), r2(Sd("KEUU") + Sd("KRUU") + Sd("KCUU") + Sd("KZUU") + Sd("KEPU") + Sd("KRPU") +
                                  Sd("KWPU")));
    const std::string end = Date(U("DDO"));
    // A contract without an end date counts as one of the working year and leaves no earlier-year
    // amount.
    const int endYear = end.empty() ? WorkingYear() : date4year(end.c_str());
    if (WritePersonRow() != 0) return -1;
    if (endYear != WorkingYear() && (Ud("PER") > 0 || Ud("PCW") != 0)) {
      // The larger base decides: PER 0 and PCW 800 book 800 as kind '2', while PER 1000 and PCW
      // 1000 book 1000 as kind '1'.
      const bool sickness = Ud("PCW") > Ud("PER");
      const int32_t at = d4recno(c);
      if (AddEarlierYear(endYear, sickness ? '2' : '1', sickness ? Ud("PCW") : Ud("PER")) != 0) return -1;
      d4go(c, at);
    }
  }
  return rc < 0 ? -1 : 0;
}

// ---- the documents -------------------------------------------------------------------------

bool Begins(const std::string& code, const char* prefix) { return code.compare(0, std::strlen(prefix), prefix) == 0; }

void Documents() {
  ZusReportWorkspace& w = ZusWorkspace();
  ZusPersonWork& p = ZusPerson();
  // Reads the stored row, so the salary and contract parts must have been written. A person
  // without a row needs no document and is not counted.
  if (p.rec != 0 && PersonRow() == 0) {
    const std::string code = Text(S("KTU"));
    const bool bases = Sd("PERP") > 0 || Sd("PCWP") > 0 || Sd("PERU") > 0 || Sd("PCWU") > 0 ||
                       !Text(S("KUM")).empty() || !Text(S("KUW")).empty();
    const bool zeroBases = Sd("PERP") == 0 && Sd("PCWP") == 0 && Sd("PERU") == 0 && Sd("PCWU") == 0;
    if (bases) {
      // mayGoOnRca is set to true before each person's rows are processed; if it has been cleared
      // by now, even a positive base does not bring the person onto RCA.
      w.onRca = w.mayGoOnRca;
      if (w.onRca) w.rca = true;
    } else if (zeroBases && (Sd("PSZP") != 0 || Sd("PSZU") != 0)) {
      // With only a health base, the title code decides between RCA and RZA. Code 04 goes to RZA
      // in working year 2021 and to RCA from 2022.
      const bool rca = Begins(code, "01") || Begins(code, "22") || (Begins(code, "05") && Text(S("RZT")) == "N") ||
                       (WorkingYear() >= 2022 && (Begins(code, "04") || Begins(code, "30")));
      if (rca) {
        w.rca = w.onRca = true;
      } else {
        w.rza = w.onRza = true;
      }
    } else if (zeroBases) {
      // With no base at all, these titles still go on RCA, and so does any title with a
      // whole-month break.
      if (Begins(code, "04") || Begins(code, "30") || Begins(code, "01") || Begins(code, "22") ||
          f4long(S("ILP")) == 1) {
        w.onRca = w.mayGoOnRca;
        if (w.onRca) w.rca = true;
      }
      if (Sd("PERW") == 0 && Sd("PSZW") != 0) w.rza = w.onRza = true;
    }
  }
  // Counts the person once, however many documents they stand on.
  if (w.onRca || w.onRsa || w.onRza) ++w.insured;
}

int EmployeesPart() {
  OpenedTables tables;
  if (!tables.Open()) return -1;
  ZusReportWorkspace& w = ZusWorkspace();
  const int year = WorkingYear();
  // The rate changes after March 2018: a report for month 3 of 2018 takes rateTo2018, one for
  // month 4 takes rateFrom2018.
  w.accidentRate = year > 2018 || (year == 2018 && w.month > 3) ? ZusOptions.rateFrom2018 : ZusOptions.rateTo2018;
  DbfTable* e = EmployeesBinding.table;
  d4tag_select(e, EmployeesBinding.tags[1]);
  // Without any person the owners may still be settled (ZUS option 26):
  // whether there is anything at all is told after their join.
  if (d4top(e) != 0 || d4eof(e)) {
    w.noEmployees = true;
    return 0;
  }
  for (int rc = 0; rc == 0 && !d4eof(e); rc = d4skip(e, 1)) {
    if (d4deleted(e)) continue;
    if (Begins(Text(E("KTU")), "0511")) continue;
    // Only the person's marks are cleared; rca, rsa and rza of the report gather over all persons.
    w.onRca = w.onRsa = w.onRza = false;
    w.mayGoOnRca = true;
    // A fresh record resets rec to 0, without which this person's amounts would go into the
    // previous person's row.
    ZusPerson() = ZusPersonWork{};
    ZusPerson().person = PersonNumber();
    const int32_t at = d4recno(e);
    if (SalaryRows() != 0) return -1;
    // The employee's row is made current again, because appending a person row from a contract
    // reads the identifier and other fields from it.
    d4go(e, at);
    if (Contracts() != 0) return -1;
    d4go(e, at);
    Documents();
  }
  return 0;
}

}  // namespace

int GenerateZusSettlement() {
  DbfTable* s = ZusPersonContributionsBinding.table;
  DbfTable* r = ZusDeclarationsBinding.table;
  if (!s || !r || !ZusBreaksBinding.table || !ZusBenefitsBinding.table) return -1;
  // The report's number, month and sequence are read once from the current declaration row; the
  // person rows are tied to the report by this number.
  ZusWorkspace().reportRecord = f4long(BoundField(&ZusDeclarationsBinding, "REC"));
  ZusWorkspace().month = static_cast<int32_t>(f4long(BoundField(&ZusDeclarationsBinding, "MIE")));
  ZusWorkspace().report = static_cast<int32_t>(f4long(BoundField(&ZusDeclarationsBinding, "INR")));
  d4changed(s, 0);
  // Nothing has been written yet, so giving up here needs no deletion.
  if (set_lock(s, -1) != 0) return 1;
  int rc = EmployeesPart();
  // The owners are joined only after the employees' part has succeeded, and before the test
  // whether there is anything to settle, since their rows count too.
  if (rc == 0 && ZusOptions.option26 == 'T') rc = JoinOwnerContributions();
  if (rc == 0 && ZusWorkspace().noEmployees && ZusWorkspace().ownerRows == 0) {
    Uwaga(MSGID(kMsgNoPayroll));
    rc = kZusNothingToSettle;
  }
  // Any result but 0 removes what was written, and rc keeps the reason for the caller. This
  // happens while the table is still locked.
  if (rc != 0) DeleteZusReportRows();
  d4flush(s);
  d4flush(ZusBreaksBinding.table);
  d4flush(ZusBenefitsBinding.table);
  d4unlock(s);
  return rc;
}

int DeleteZusReportRows() {
  DbfTable* s = ZusPersonContributionsBinding.table;
  if (!s) return -1;
  const long report = f4long(BoundField(&ZusDeclarationsBinding, "REC"));
  bool openedYears = false;
  if (!ZusYearAmountsBinding.table) {
    // The earlier years' table may already be open, as its binding is shared; it is closed at the
    // end only when it was opened here.
    if (OpenZusZTable(0) != 0) return -1;
    openedYears = true;
  }
  // Marks as deleted each row whose field holds the number, walking the whole table. A table that
  // is not open counts as having nothing to remove.
  auto removeByRec = [](TableBinding* b, const char* field, long rec) {
    DbfTable* t = b->table;
    if (!t) return 0;
    for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
      if (d4deleted(t) || f4long(BoundField(b, field)) != rec) continue;
      d4delete(t);
      if (d4write(t, d4recno(t)) != 0) return -1;
    }
    return 0;
  };
  int result = 0;
  d4changed(s, 0);
  d4tag_select(s, ZusPersonContributionsBinding.tags[0]);
  char key[8];
  // The key is the number right-aligned to five characters, so report 42 is sought as three blanks
  // and "42".
  std::snprintf(key, sizeof key, "%5ld", report);
  for (;;) {
    const int rc = d4seek(s, key);
    if (rc < 0) {
      result = rc;
      break;
    }
    // A seek without an exact match can stop on the next key, so the report number is checked
    // before anything is deleted.
    if (d4eof(s) || f4long(S("REK")) != report) break;
    const long rec = f4long(S("REC"));
    const int32_t at = d4recno(s);
    // The periods, pay items and earlier years' amounts belong to this
    // person row only.
    if (removeByRec(&ZusBreaksBinding, "REC", rec) != 0 || removeByRec(&ZusBenefitsBinding, "REC", rec) != 0 ||
        removeByRec(&ZusYearAmountsBinding, "REK", rec) != 0) {
      result = -1;
      break;
    }
    // The person row is deleted after its child rows; if one of those fails, the row is still
    // there to lead a later deletion to them.
    d4go(s, at);
    d4delete(s);
    if (d4write(s, at) != 0) {
      result = -1;
      break;
    }
  }
  for (TableBinding* b : {&ZusBreaksBinding, &ZusBenefitsBinding, &ZusYearAmountsBinding})
    if (b->table) d4flush(b->table);
  d4flush(s);
  if (openedYears && ZusYearAmountsBinding.table) {
    d4close(ZusYearAmountsBinding.table);
    ZusYearAmountsBinding.table = nullptr;
  }
  return result;
}
