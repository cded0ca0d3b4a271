// The yearly income card (see income_card.h).
#include "modules/records/payroll/lists/income_card.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/screendef.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/lists/payroll_list_filter.h"
#include "modules/records/payroll/lists/payroll_list_state.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/working_calendar.h"

namespace {

// Builds a twelve-month income summary of the filtered salary rows in a work table and prints it
// as a column report. The work table gets one record per month, so the record number doubles as
// the month, and each filtered row is added to the record of its month. A second pass over the
// finished months then writes the running income. The short field helpers read and write the
// current records of the bound tables, so a month's record must be current before amounts are
// added and must be written afterwards. Printing picks its columns by the working year and closes
// the work table even when the filling failed.
enum : unsigned { kMsgCardTitle = 128 };
constexpr int kYear2022 = 2022;

DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* W(const char* name) { return BoundField(&SalaryWorkBinding, name); }
DbfField** WS(const char* name) { return BoundFieldSlot(&SalaryWorkBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
double Rd(const char* name) { return f4double(R(name)); }
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
double r2(double x) { return ROUND(x, 2); }
int WorkingYear() { return EnvCurrent()->workingYear; }
// Changes only the buffer of the current work record; the sum reaches the table with the d4write
// that the caller makes afterwards.
void Add(const char* name, double v) { f4assign_double(W(name), f4double(W(name)) + v); }

// The month the employer PPK of the row is taxed in: the month in RE1, or
// that of the payment date.
int PpkTaxMonth() {
  const std::string re1 = Text(R("RE1"));
  // The month is read from the 11th and 12th characters, so a shorter text counts as no month.
  // "03" there gives 3, while blanks give 0 and the payment date decides.
  const int m = re1.size() >= 12 ? std::atoi(re1.substr(10, 2).c_str()) : 0;
  if (m != 0) return m;
  const std::string paid = Text(R("DWY"));
  // A blank payment date gives 0, which equals no month of a row.
  return paid.empty() || paid[0] == ' ' ? 0 : date4month(paid.c_str());
}

// The row's amounts added to the current work row (the month of the row).
void AddSalary(bool ppkHere) {
  const int year = WorkingYear();
  const double gross = Rd("BRP") + (ppkHere ? Rd("RE2") : 0);
  Add("BRP", gross);
  Add("KEU", Rd("KEU") + Rd("KRU") + Rd("KCU"));
  Add("KUZ", Rd("KUZ"));
  Add("DOP", Rd("DOP"));
  Add("POP", Rd("POP"));
  const double rate = Rd("POS");
  // The rate is replaced, not summed: with several rows in a month the one walked last decides.
  f4assign_double(W("PFE"), rate == 17.8 ? 17.75 : rate);
  Add("POD", Rd("POD"));
  Add("ODL", Rd("ODL"));
  Add("KZU", year < kYear2022 ? Rd("OBP") : Rd("KZU"));
  Add("NPO", Rd("NPO"));
  if (year == kYear2022) {
    Add("WYP", Rd("OBP"));
    Add("SCO", Rd("ODZ"));
  } else if (year > kYear2022) {
    Add("SCO", Rd("WYP"));
    // Three parts make up the exempt revenue, the last being 30% of VDI rounded to grosze: PZW
    // 100, PFG 0 and VDI 250 give 100 + 0 + 75 = 175.
    const double exempt = Rd("PZW") + Rd("PFG") + r2(0.3 * Rd("VDI"));
    Add("PZW", exempt);
    // The deducted contributions are worked back from what is left of the gross: 5000 gross,
    // nothing exempt, 250 costs and 4064.50 income leave 685.50. A negative rest counts as 0 for
    // this row, so it does not lower what other rows added to the month.
    const double social = gross - exempt - Rd("KUZ") - Rd("DOP");
    Add("KRP", social > 0 ? social : 0);
  }
}

// ---- the printout ----------------------------------------------------------------------------

TabuColumn g_columns[20];
char g_title[96], g_subtitle[200];

int TransferDateTabu(TabuColumn*, TabuValue* v) {
  const long m = f4long(W("MIE"));
  // Exactly eight characters are taken, so the stored date needs no terminator. A month outside 1
  // to 12 gives an empty text instead of an index outside the calendar.
  const std::string d = m >= 1 && m <= 12 ? std::string(PayrollCalendarData.transferDates[m - 1], 8) : "";
  std::string shown;
  // The stored order is year, month, day: "20250418" is shown as "18-04/25", which fills the
  // column's eight characters.
  if (d.size() == 8 && d[0] != ' ' && d[0] != 0) shown = d.substr(6, 2) + "-" + d.substr(4, 2) + "/" + d.substr(2, 2);
  v->type = 'C';
  v->length = 8;
  std::snprintf(v->text, sizeof v->text, "%-8s", shown.c_str());
  return 0;
}

// Sets up the report's columns in the order of the counter g. The running income and the rate
// carry kText because a total of either would mean nothing; the amounts carry kSum. The longest
// set, after 2022, has 14 columns, so a new column must still fit the 20 of g_columns.
void DefineColumns(int year) {
  constexpr uint16_t kText = kTabuChosen, kSum = kTabuChosen | kTabuSummed;
  ResetTabuDefinition(g_columns, sizeof g_columns);
  int g = 1;
  DefineTabuColumn("m-c", nullptr, WS("MIE"), kText, g++);
  DefineTabuColumn("przychód"_cp, "brutto", WS("BRP"), kSum, g++);
  if (year <= kYear2022) {
    DefineTabuColumn("składka na"_cp, "ubezp.społ."_cp, WS("KEU"), kSum, g++);
    DefineTabuColumn("koszt", "uzysku", WS("KUZ"), kSum, g++);
    DefineTabuColumn("podstawa", "obl.zaliczki", WS("POP"), kSum, g++);
    DefineTabuColumn("dochód"_cp, "narastająco"_cp, WS("ZAZ"), kText, g++);
    DefineTabuColumn("stopa [%]", nullptr, WS("PFE"), kText, g++);
    DefineTabuColumn("zaliczka", "obliczona", WS("POD"), kSum, g++);
    DefineTabuColumn("odliczenie", nullptr, WS("ODL"), kSum, g++);
    if (year < kYear2022) {
      DefineTabuColumn("składka na"_cp, "ub. zdrow.", WS("KZU"), kSum, g++);
      DefineTabuColumn("zaliczka", "należna"_cp, WS("NPO"), kSum, g++);
    } else {
      DefineTabuColumn("zaliczka", "2021", WS("WYP"), kSum, g++);
      DefineTabuColumn("zaliczka", "zapłac."_cp, WS("SCO"), kSum, g++);
    }
    // This column has no field behind it; its text comes from TransferDateTabu, which reads the
    // month of the current work record.
    DefineTabuColumn("data przek.", "do U.S.", nullptr, kText, g++)->value = TransferDateTabu;
    return;
  }
  DefineTabuColumn("przychód"_cp, "zwolniony", WS("PZW"), kSum, g++);
  DefineTabuColumn("koszt", "uzysku", WS("KUZ"), kSum, g++);
  DefineTabuColumn("składki ZUS"_cp, nullptr, WS("KEU"), kSum, g++);
  DefineTabuColumn("składki ZUS"_cp, "odliczone", WS("KRP"), kSum, g++);
  DefineTabuColumn("dochód"_cp, "narastająco"_cp, WS("ZAZ"), kText, g++);
  DefineTabuColumn("podstawa", "opodatkowania", WS("POP"), kSum, g++);
  DefineTabuColumn("stopa [%]", nullptr, WS("PFE"), kText, g++);
  DefineTabuColumn("podatek", nullptr, WS("POD"), kSum, g++);
  DefineTabuColumn("odliczenie", nullptr, WS("ODL"), kSum, g++);
  DefineTabuColumn("zaliczka", nullptr, WS("NPO"), kSum, g++);
  DefineTabuColumn("składka na"_cp, "ub. zdrow.", WS("KZU"), kSum, g++);
  DefineTabuColumn("do wypłaty"_cp, nullptr, WS("SCO"), kSum, g++);
}

}  // namespace

int FillIncomeCard() {
  if (CreateSalaryWorkTable() != 0) return -1;
  DbfTable* w = SalaryWorkBinding.table;
  // The order of the appends matters: later steps reach month m with d4go to record m, so the rows
  // must go in from 1 to 12 into an empty table.
  for (int m = 1; m <= 12; ++m) {
    if (d4append_start(w, 0) != 0) return -1;
    d4blank(w);
    // A month without salaries is a row of zeros.
    for (int j = 1; j <= d4num_fields(w); ++j)
      if (DbfField* f = d4field_j(w, j); f && f4type(f) == 'N') f4assign_double(f, 0);
    f4assign_long(W("MIE"), m);
    f4assign_long(W("NRL"), -1);
    if (d4append(w) != 0) return -1;
  }
  // The walk answers 1 for any stop by the callback, so the callback keeps its own reason here: 1
  // for a bad month, -1 for a failed read or write.
  int result = 0;
  const int rc = ForEachFilteredRow([&] {
    const long a = f4long(R("MIE"));
    if (a < 1 || a > 12 || d4go(w, static_cast<int32_t>(a)) != 0) {
      result = 1;
      return 1;
    }
    const int t = PpkTaxMonth();
    // The employer PPK joins the gross here only when it is taxed in the row's own month;
    // otherwise the step below may add it to another month.
    AddSalary(a == t);
    if (d4write(w, static_cast<int32_t>(a)) != 0) {
      result = -1;
      return 1;
    }
    // The employer PPK taxed in a later month of the year; a December
    // one taxed in January of the next year is not carried.
    if (a != t && a != 12 && t >= 1 && t <= 12) {
      if (d4go(w, t) != 0) {
        result = -1;
        return 1;
      }
      // Only the revenue of the tax month grows. A March row with BRP 5000 and RE2 75 taxed in
      // April adds 5000 to record 3 and 75 to record 4.
      Add("BRP", Rd("RE2"));
      if (d4write(w, t) != 0) {
        result = -1;
        return 1;
      }
    }
    return 0;
  });
  if (rc < 0) return -1;
  if (result != 0) return result;
  // The running income needs every month complete, so it is made after the walk. Incomes of 1000,
  // 0 and 1200 give 1000, 1000 and 2200.
  double running = 0;
  for (int m = 1; m <= 12; ++m) {
    if (d4go(w, m) != 0) return -1;
    running += f4double(W("DOP"));
    f4assign_double(W("ZAZ"), running);
    if (d4write(w, m) != 0) return -1;
  }
  d4flush(w);
  return 0;
}

int PrintIncomeCard() {
  PayrollListState* st = CurrentPayrollList();
  if (!st) return 0;
  const int rc = FillIncomeCard();
  DbfTable* w = SalaryWorkBinding.table;
  if (rc == 0 && w) {
    const int year = WorkingYear();
    PayrollYearParams(year);
    DefineColumns(year);
    std::snprintf(g_title, sizeof g_title, RcQStr(kMsgCardTitle), year);
    std::string who;
    DbfTable* p = EmployeesBinding.table;
    // The filter moves the employee table to the person of every row it tests, skipped rows
    // included, so the card's person has to be found again here. If that fails, the subtitle goes
    // out without a name.
    if (p && GoToPerson(st->employee) == 0)
      who = std::string(FldQStr(E("NAZ"), kQsTrimRight)) + " " + FldQStr(E("IM1"), kQsTrimRight) + " NIP: " +
            FldQStr(E("NIP"), kQsTrimRight) + " PESEL: " + FldQStr(E("PES"), kQsTrimRight);
    std::snprintf(g_subtitle, sizeof g_subtitle, "dla - %s.", who.c_str());
    TableScan scan{};
    x4init(&scan, w, nullptr, 0);
    // Without a tag the records come in record order, which is the order of the months.
    d4tag_select(w, nullptr);
    prn_tab_rap(g_columns, &scan, w, nullptr, g_title, g_subtitle, "KARTA", 0);
  }
  // Reached after a failed filling too, so a half-filled table is not left open. The binding is
  // cleared so that no later code uses the closed table.
  if (SalaryWorkBinding.table) d4close(SalaryWorkBinding.table);
  SalaryWorkBinding.table = nullptr;
  return 0;
}
