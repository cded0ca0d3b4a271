// The contracts register over large tables of 2026: a Q5UMOW of many
// contracts of some hundred persons and a Q5PENS of their salary rows.
// Timed: the running advance difference of one person (the whole table
// walked in bill-date order under its lock), the settlement of a new
// contract of a person (its walks over the person's salaries and
// contracts of the year), the recalculation of a changed one, the
// summary's sums over the whole list and the
// pages of "Umowy wg urzędów" (the print itself not timed).  Run by hand:
//   contracts_bench [contracts=20000] [persons=500] [salaries=6000] [offices=50]
// Prints the time of each step with the engine's reads per contract of the
// table (per call for the settlement and the recalculation) and the peak
// memory.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "modules/records/payroll/contracts/contract_outputs.h"
#include "modules/records/payroll/contracts/contract_settlement.h"
#include "modules/records/payroll/contracts/contracts_register.h"

using namespace benchsupport;

namespace {

constexpr int kYear = 2026;

DbfField* Fld(TableBinding* b, const char* name) { return BoundField(b, name); }

void FillPersons(long persons, long offices) {
  TableBinding* b = &EmployeesBinding;
  for (long i = 1; i <= persons; ++i) {
    d4append_start(b->table, 0);
    d4blank(b->table);
    f4assign(Fld(b, "NAZ"), ("OSOBA" + std::to_string(i % 97) + "X" + std::to_string(i)).c_str());
    f4assign(Fld(b, "IM1"), "JAN");
    f4assign_long(Fld(b, "REK"), i);
    f4assign(Fld(b, "KTU"), i % 3 == 0 ? "011000" : "041100");
    f4assign(Fld(b, "UBS"), "T");
    f4assign(Fld(b, "UBZ"), "T");
    f4assign(Fld(b, "DAU"), i % 10 == 0 ? "20030101" : "19800101");
    f4assign_long(Fld(b, "KOU"), 9000 + i % offices);
    d4append(b->table);
  }
  d4flush(b->table);
}

void FillContracts(long contracts, long persons) {
  TableBinding* b = &ContractsBinding;
  for (long i = 1; i <= contracts; ++i) {
    char date[9];
    DateOfDay(kYear, (i - 1) * 365 / contracts, date);
    d4append_start(b->table, 0);
    d4blank(b->table);
    const long person = 1 + i % persons;
    f4assign_long(Fld(b, "KOD"), person);
    f4assign(Fld(b, "NAZ"), ("OSOBA" + std::to_string(person % 97) + "X" + std::to_string(person)).c_str());
    f4assign_long(Fld(b, "TYP"), 1 + i % 4);
    f4assign_long(Fld(b, "TYT"), 5);
    f4assign(Fld(b, "DAR"), date);
    f4assign(Fld(b, "DAW"), date);
    f4assign_double(Fld(b, "BRU"), 1000 + i % 900);
    f4assign_double(Fld(b, "PER"), 1000 + i % 900);
    f4assign_double(Fld(b, "POD"), 100);
    f4assign_double(Fld(b, "NPO"), 90 + i % 10);
    f4assign_long(Fld(b, "REC"), i);
    d4append(b->table);
  }
  d4flush(b->table);
}

void FillSalaries(long salaries, long persons) {
  TableBinding* b = &SalariesBinding;
  for (long i = 1; i <= salaries; ++i) {
    d4append_start(b->table, 0);
    d4blank(b->table);
    const int month = static_cast<int>(1 + i % 12);
    f4assign_long(Fld(b, "KOD"), 1 + i % persons);
    f4assign_long(Fld(b, "MIE"), month);
    f4assign_long(Fld(b, "NRL"), 1);
    char date[9];
    std::snprintf(date, sizeof date, "%04d%02d10", kYear, month);
    f4assign(Fld(b, "DWY"), date);
    f4assign_double(Fld(b, "PER"), 5000);
    f4assign_long(Fld(b, "REC"), i);
    d4append(b->table);
  }
  d4flush(b->table);
}

void FillOffices(long offices) {
  TableBinding* b = &TaxOfficesBinding;
  for (long i = 0; i < offices; ++i) {
    d4append_start(b->table, 0);
    d4blank(b->table);
    f4assign_long(Fld(b, "KOD"), 9000 + i);
    f4assign(Fld(b, "NAZ"), ("URZĄD " + std::to_string(i)).c_str());
    d4append(b->table);
  }
  d4flush(b->table);
}

}  // namespace

int main(int argc, char** argv) {
  const long contracts = argc > 1 ? std::atol(argv[1]) : 20000;
  const long persons = argc > 2 ? std::atol(argv[2]) : 500;
  const long salaries = argc > 3 ? std::atol(argv[3]) : 6000;
  const long offices = argc > 4 ? std::atol(argv[4]) : 50;
  BenchFirm firm = StartFirm(argv, "qcb", kYear);
  EnvCurrent()->workingYear = kYear;
  OpenHeadlessScreen(true);
  if (LoadPayrollParameters() != 0 || LoadZusOptions() != 0 || OpenEmployeesTable(0) != 0 ||
      OpenContractsTable(0, 0) != 0 || OpenSalariesTable(0, 0, 0) != 0 || OpenTaxOfficesTable(0) != 0) {
    std::fprintf(stderr, "the tables cannot be opened\n");
    return 1;
  }
  Clock::time_point t = Clock::now();
  FillPersons(persons, offices);
  FillContracts(contracts, persons);
  FillSalaries(salaries, persons);
  FillOffices(offices);
  std::printf("tables filled: %ld contracts, %ld persons, %ld salary rows, %ld offices in %.0f ms\n", contracts,
              persons, salaries, offices, Ms(t));

  // The running difference after an add or change (the table locked).
  t = Clock::now();
  ReadCount reads;
  for (int i = 0; i < 10; ++i) RecalculateAdvanceDifferences(1 + i * persons / 10);
  std::printf("running difference of a person: %.1f ms each, %.1f reads/contract\n", Ms(t) / 10,
              reads.PerRow(10 * contracts));

  // The settlement of a new contract: the walks of the person's year.
  ContractSettlement& s = Settlement();
  s = ContractSettlement{};
  s.halfCostsLimit = ContractFiguresOfYear(kYear).halfCostsLimit;
  s.hourlyRate = PayrollParams.value[99];
  DbfTable* c = ContractsBinding.table;
  t = Clock::now();
  reads.Restart();
  for (int i = 0; i < 100; ++i) {
    const long person = 1 + i * persons / 100;
    d4go(EmployeesBinding.table, static_cast<int32_t>(person));
    d4go(c, 1);
    d4changed(c, 0);
    d4blank(c);
    f4assign_long(BoundField(&ContractsBinding, "KOD"), person);
    f4assign_long(BoundField(&ContractsBinding, "TYP"), 1);
    f4assign_long(BoundField(&ContractsBinding, "TYT"), i % 2 == 0 ? 5 : 6);
    f4assign(BoundField(&ContractsBinding, "KTU"), person % 3 == 0 ? "011000" : "041100");
    f4assign(BoundField(&ContractsBinding, "DAR"), "20261215");
    f4assign_double(BoundField(&ContractsBinding, "BRU"), 3000);
    f4assign_double(BoundField(&ContractsBinding, "UZP"), 20);
    SetContractDateRates("20261215");
    ComputeContractContributions();
    d4changed(c, 0);
  }
  std::printf("settlement of a new contract (December, the year's walks): %.2f ms each, %.1f reads each\n",
              Ms(t) / 100, reads.PerRow(100));

  // The change of a stored contract, F7 on its amount: the rates of its
  // bill date, then the same walks with the contract itself left out.
  t = Clock::now();
  reads.Restart();
  for (int i = 0; i < 100; ++i) {
    d4go(c, static_cast<int32_t>(1 + i * contracts / 100));
    d4go(EmployeesBinding.table, static_cast<int32_t>(f4long(BoundField(&ContractsBinding, "KOD"))));
    PrepareContractChange();
    RecalculateContract();
    d4changed(c, 0);
  }
  s.modifying = false;
  std::printf("recalculation of a changed contract (F7, the year's walks): %.2f ms each, %.1f reads each\n",
              Ms(t) / 100, reads.PerRow(100));

  // The summary's sums over the whole list.
  ContractFilter() = ContractFilterState{};
  ContractFilter().noFilter = true;
  ContractSummarySums sums{};
  sums.youngLimit = ContractFiguresOfYear(kYear).exemptionLimit;
  t = Clock::now();
  reads.Restart();
  ForEachFilteredContract([&] {
    SummariseContractsByTitle(&sums);
    return 0;
  });
  std::printf("summary sums over %.0f contracts: %.0f ms, %.1f reads/contract\n", sums.all.count, Ms(t),
              reads.PerRow(contracts));

  // "Umowy wg urzędów": its pages (the print itself not timed).
  std::vector<std::vector<std::string>> pages;
  t = Clock::now();
  reads.Restart();
  ContractsByTaxOfficePages(&pages);
  std::printf("\"Umowy wg urzędów\" over %ld offices: %zu pages in %.0f ms, %.1f reads/contract\n", offices,
              pages.size(), Ms(t), reads.PerRow(contracts));
  CloseHeadlessScreen();
  PrintPeak("peak memory: ");
  StopFirm(firm);
  return 0;
}
