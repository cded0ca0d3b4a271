// The payroll lists of a large firm of 2026: Q5PRAC of many employees,
// Q5PENS of twelve months of two lists each and Q5PESK of ten components
// per salary.  Timed: " Kopiuj " of one month's list (its salaries and
// components staged, computed and transferred under the tables' locks),
// the sums of " Suma " over the whole year with every salary's components,
// and the counts of " Ilość pensji ".  Run by hand:
//   payroll_lists_bench [employees=1000] [components=10]
// Prints the time of each step with the engine's reads per salary it goes
// over (per salary of the month's list for " Kopiuj ") and the peak memory.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_support.h"
#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "modules/records/payroll/copy/list_copy.h"
#include "modules/records/payroll/lists/payroll_list_prints.h"
#include "modules/records/payroll/lists/payroll_list_state.h"
#include "modules/records/payroll/lists/salary_sums.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/salary/salary_year_rules.h"
#include "modules/records/payroll/working_calendar.h"

using namespace benchsupport;

namespace {

constexpr int kYear = 2026;
// FillLists takes these in turn and starts again after the tenth, so more than ten components
// repeat codes within a salary. The first one carries the main amount.
const char* const kCodes[] = {"D11", "D503", "D504", "D505", "D507", "D508", "D211", "S500", "S501", "P901"};

// Looks the field up by name on each call, which is part of the fill time but not of the timed
// steps.
DbfField* Fld(TableBinding* b, const char* name) { return BoundField(b, name); }

// Appends employees numbered from 1 in REK. FillLists uses the same numbers in KOD and builds the
// same names, so both must be given the same count.
void FillEmployees(long employees) {
  TableBinding* b = &EmployeesBinding;
  for (long i = 1; i <= employees; ++i) {
    d4append_start(b->table, 0);
    // Empties the record buffer, so that fields not assigned below hold no values of the previous
    // employee.
    d4blank(b->table);
    f4assign(Fld(b, "NAZ"), ("PRACOWNIK" + std::to_string(i)).c_str());
    f4assign(Fld(b, "IM1"), "JAN");
    f4assign_long(Fld(b, "REK"), i);
    f4assign(Fld(b, "ROD"), "P");
    f4assign(Fld(b, "STA"), "A");
    f4assign(Fld(b, "KTU"), "011000");
    f4assign(Fld(b, "DAU"), "19800101");
    f4assign(Fld(b, "CPM"), "N");
    f4assign(Fld(b, "CZG"), "N");
    f4assign(Fld(b, "CFP"), "T");
    f4assign_double(Fld(b, "BRG"), 6000);
    f4assign_long(Fld(b, "WY1"), 1);
    f4assign_long(Fld(b, "WY2"), 1);
    f4assign_long(Fld(b, "ZMN"), 1);
    d4append(b->table);
  }
  d4flush(b->table);
}

// Writes a salary per employee for each of two lists in each month, directly followed by its
// components. The default 1000 employees with 10 components give 24000 salaries and 240000
// components.
void FillLists(long employees, int components) {
  TableBinding* s = &SalariesBinding;
  TableBinding* c = &SalaryComponentsBinding;
  long rec = 0;
  for (int month = 1; month <= 12; ++month)
    for (int list = 1; list <= 2; ++list)
      for (long e = 1; e <= employees; ++e) {
        // Numbers the salaries across all months and lists, so each number is unique. With 1000
        // employees, November's first list has the numbers 20001 to 21000.
        ++rec;
        char first[9], last[9];
        std::snprintf(first, sizeof first, "%04d%02d01", kYear, month);
        // Day 30 exists in every month but February, so months of 31 days need no case of their
        // own.
        std::snprintf(last, sizeof last, "%04d%02d%02d", kYear, month, month == 2 ? 28 : 30);
        d4append_start(s->table, 0);
        d4blank(s->table);
        f4assign_long(Fld(s, "KOD"), e);
        f4assign(Fld(s, "NAZ"), ("PRACOWNIK" + std::to_string(e)).c_str());
        f4assign(Fld(s, "IMI"), "JAN");
        f4assign_long(Fld(s, "MIE"), month);
        f4assign_long(Fld(s, "NRL"), list);
        f4assign_long(Fld(s, "REC"), rec);
        f4assign(Fld(s, "DWY"), last);
        f4assign(Fld(s, "KTU"), "011000");
        for (const char* f : {"BRP", "PER", "PCW", "DPI", "DZP"}) f4assign_double(Fld(s, f), 6000 + components * 10);
        f4assign_double(Fld(s, "KUZ"), 250);
        f4assign_double(Fld(s, "POS"), 12);
        f4assign_double(Fld(s, "WYP"), 4420.43);
        d4append(s->table);
        for (int k = 0; k < components; ++k) {
          d4append_start(c->table, 0);
          d4blank(c->table);
          f4assign_long(Fld(c, "KOD"), e);
          // Ties the component to its salary: the number written to the salary's REC above.
          f4assign_long(Fld(c, "REK"), rec);
          f4assign_long(Fld(c, "MIE"), month);
          f4assign_long(Fld(c, "NRL"), list);
          f4assign(Fld(c, "KGS"), kCodes[k % 10]);
          // The first component gets 6000 and the others 10 each, so ten of them add up to 6090.
          f4assign_double(Fld(c, "KWO"), k == 0 ? 6000 : 10);
          f4assign(Fld(c, "DOD"), first);
          f4assign(Fld(c, "DDO"), last);
          f4assign(Fld(c, "STA"), "T");
          for (const char* f : {"POD", "ZUS", "SRE", "PLC"}) f4assign(Fld(c, f), "T");
          f4assign_long(Fld(c, "ROD"), 1);
          d4append(c->table);
        }
      }
  // Both tables are flushed once after the loops, within the fill time.
  d4flush(s->table);
  d4flush(c->table);
}

}  // namespace

int main(int argc, char** argv) {
  const long employees = argc > 1 ? std::atol(argv[1]) : 1000;
  const int components = argc > 2 ? std::atoi(argv[2]) : 10;
  BenchFirm firm = StartFirm(argv, "qpl", kYear);
  EnvCurrent()->workingYear = kYear;
  OpenHeadlessScreen(true);
  // The calls run while the array is being built, in the order written, so all of them have been
  // made before the loop below reports the first failure.
  const struct {
    const char* what;
    int rc;
  } steps[] = {{"payroll parameters", LoadPayrollParameters()}, {"ZUS options", LoadZusOptions()},
               {"calendar", PayrollYearParams(kYear)},          {"employees", OpenEmployeesTable(0)},
               {"contracts", OpenContractsTable(0, 0)},         {"salaries", OpenSalariesTable(0, 0, 0)},
               {"components", OpenSalaryComponentsTable(0, 0, 0)}};
  for (const auto& step : steps)
    if (step.rc != 0) {
      std::fprintf(stderr, "the %s cannot be opened\n", step.what);
      return 1;
    }
  // Set after LoadZusOptions has run, so that loading does not replace it.
  ZusOptions.rateFrom2018 = 1.67;
  Clock::time_point t = Clock::now();
  FillEmployees(employees);
  FillLists(employees, components);
  // 24 is twelve months times two lists.
  std::printf("tables filled: %ld employees, %ld salaries, %ld components in %.0f ms\n", employees,
              employees * 24, employees * 24 * components, Ms(t));

  PayrollListState st{};
  st.noFilter = 1;
  st.componentsEntry[0] = ' ';
  st.secondThreshold = SalaryFiguresOfYear(kYear).secondThreshold;
  // Hands over the address of a local variable, so st must outlive every step that uses the
  // current list; the pointer is cleared again before main ends.
  SetCurrentPayrollList(&st);

  // " Kopiuj " of November's first list into a third list of December:
  // the tables locked, the staging tables made, staged and transferred.
  CopyPeriod p;
  p.sourceYear = p.targetYear = kYear;
  p.sourceMonth = 11;
  p.sourceList = 1;
  p.targetMonth = 12;
  // FillLists makes only lists 1 and 2, so the copy goes into a list that does not exist yet.
  p.targetList = 3;
  DbfTable* ts = SalariesBinding.table;
  DbfTable* tc = SalaryComponentsBinding.table;
  // Started before the locks, so the total includes locking and making the staging tables.
  t = Clock::now();
  ReadCount reads;
  // Both stay at -1 if a lock or a staging table fails, and the total is then printed as FAILED.
  int staged = -1, copied = -1;
  long stagedComponents = 0;
  // Tried from left to right and stopped at the first failure: the staging tables are opened only
  // once both payroll tables are locked.
  if (set_lock(ts, -1) == 0 && set_lock(tc, -1) == 0 && OpenSalaryExportTable(1) == 0 &&
      OpenComponentExportTable(1) == 0) {
    staged = CopySalaryRows(p);
    // Time and reads are taken together before the counter restarts for the transfer. The reads
    // are divided by the employees, since one list holds one salary for each.
    const double stage = Ms(t), stageReads = reads.PerRow(employees);
    stagedComponents = d4reccount(ComponentExportBinding.table);
    const Clock::time_point transfer = Clock::now();
    reads.Restart();
    // Nothing is transferred from an incomplete staging; copied then stays at -1 and is printed as
    // such.
    if (staged == 0) copied = TransferStagedSalaries(p);
    std::printf("Kopiuj: %ld salaries and %ld components staged in %.0f ms %.1f reads/salary, %d transferred in %.0f ms "
                "%.1f reads/salary\n",
                static_cast<long>(d4reccount(SalaryExportBinding.table)), stagedComponents, stage, stageReads, copied,
                Ms(transfer), reads.PerRow(employees));
    // Closed only after the line above has read the record count. The bindings are emptied
    // afterwards, so they do not point at closed tables.
    d4close(SalaryExportBinding.table);
    d4close(ComponentExportBinding.table);
    SalaryExportBinding.table = ComponentExportBinding.table = nullptr;
  }
  // Released in the reverse order of locking, before the total time is printed.
  d4unlock(tc);
  d4unlock(ts);
  std::printf("Kopiuj of one month's list: %.0f ms in all (%s)\n", Ms(t), staged == 0 ? "copied" : "FAILED");

  // " Suma " without a month: the whole year's salaries with their
  // components.
  SalarySums sums;
  // Runs after the copy, so December's third list is included: with 1000 employees, 25000 salaries
  // instead of 24000 if the copy succeeded.
  t = Clock::now();
  reads.Restart();
  const int summed = SumFilteredSalaries(&sums);
  // Reads are spread over the salaries the table holds now, not over the number first filled in.
  std::printf("Suma over the year: %.0f salaries' gross %.2f in %.0f ms %.1f reads/salary (%s)\n",
              static_cast<double>(d4reccount(ts)), sums["BRP"], Ms(t), reads.PerRow(d4reccount(ts)),
              summed == 0 ? "ok" : "FAILED");

  // " Ilość pensji ".
  SalaryCountGrid grid;
  // Timed apart from the sums, with the read counter restarted, so neither step carries the cost
  // of the other.
  t = Clock::now();
  reads.Restart();
  CountSalaryRows(&grid);
  std::printf("Ilość pensji: December %d salaries in %.0f ms %.1f reads/salary\n", grid.cells[12][11], Ms(t),
              reads.PerRow(d4reccount(ts)));

  // Takes back the pointer to st before the screen and the firm are closed.
  SetCurrentPayrollList(nullptr);
  CloseHeadlessScreen();
  PrintPeak("peak memory");
  StopFirm(firm);
  return 0;
}
