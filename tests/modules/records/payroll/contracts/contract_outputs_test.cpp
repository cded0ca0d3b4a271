// The outputs of the contracts register: the rows of the PIT-11 the
// mandate contracts go into (the young person's limit split between E.6
// and G), the sums by title, the filter window and its description.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "modules/records/payroll/contracts/contract_outputs.h"
#include "modules/records/payroll/contracts/contracts_register.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/contracts/contracts_fixture.h"

namespace {

using contest::C;
using contest::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class ContractOutputs : public contest::ContractsTest {};

// A title-5 contract of 2021 into the rows of the PIT-11.
TEST_F(ContractOutputs, TheRowsOfThePit11) {
  SetYear(2021, "20211110");
  AddPersons({{{"NAZ", "MŁODY"}, {"IM1", "JAN"}, {"DAU", "20000510"}}, {{"NAZ", "STARY"}, {"DAU", "19700101"}}});
  AddContracts(2021, {});
  struct Case {
    const char* name;
    long person;
    Fields contract;
    double gSoFar;
    double e4, e5, e6, g;  // revenue of each row
  } cases[] = {
      {"o dzieło", 2, {{"TYP", "2"}}, 0, 1000, 0, 0, 0},
      {"not young", 2, {}, 0, 0, 1000, 0, 0},
      {"young without an advance", 1, {{"POD", "0"}}, 0, 0, 0, 0, 1000},
      {"young, within the limit", 1, {}, 0, 0, 0, 1000, 0},
      {"young, crossing the limit", 1, {}, 85000, 0, 0, 472, 85000 + 528},
  };
  OnNewContract(1, {}, [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_EQ(d4go(EmployeesBinding.table, c.person), 0);
      Fields f = {{"TYP", "1"}, {"TYT", "5"}, {"DAR", "20211110"}, {"BRU", "1000"}, {"UZW", "200"},
                  {"DOP", "800"}, {"POD", "96"}, {"NPO", "96"}, {"KEU", "0"}};
      for (const auto& m : c.contract) f.push_back(m);
      for (const auto& [name, value] : f) {
        if (f4type(C(name)) == 'N') f4assign_double(C(name), std::atof(value.c_str()));
        else f4assign(C(name), value.c_str());
      }
      ContractSummarySums sums{};
      sums.youngLimit = 85528;
      sums.g.revenue = c.gSoFar;
      SummariseContractsByTitle(&sums);
      EXPECT_EQ(sums.titles[5].count, 1);
      EXPECT_EQ(sums.all.gross, 1000);
      EXPECT_NEAR(sums.e4.revenue, c.e4, 0.005);
      EXPECT_NEAR(sums.e5.revenue, c.e5, 0.005);
      EXPECT_NEAR(sums.e6.revenue, c.e6, 0.005);
      EXPECT_NEAR(sums.g.revenue, c.g, 0.005);
      if (c.e6 == 472) EXPECT_NEAR(sums.e6.costs, 200, 0.005);
    }
    d4changed(ContractsBinding.table, 0);
  });
}

// Titles 0 and 9 count only in the totals.
TEST_F(ContractOutputs, TitlesOutsideThePanelsCountInTheTotals) {
  SetYear(2021, "20211110");
  AddPersons({{{"NAZ", "STARY"}, {"DAU", "19700101"}}});
  AddContracts(2021, {});
  OnNewContract(1, {}, [&] {
    ContractSummarySums sums{};
    for (const char* title : {"0", "9", "5"}) {
      f4assign_double(C("TYT"), std::atof(title));
      f4assign_double(C("BRU"), 100);
      SummariseContractsByTitle(&sums);
    }
    EXPECT_EQ(sums.all.count, 3);
    EXPECT_EQ(sums.all.gross, 300);
    EXPECT_EQ(sums.titles[0].count, 1);
    EXPECT_EQ(sums.titles[9].count, 1);
    d4changed(ContractsBinding.table, 0);
  });
}

// The filter window: a month, the taxation and the store; the list title
// marks the filter and the description leaves the taxation out.
TEST_F(ContractOutputs, TheFilterWindowAndItsDescription) {
  SetYear(2026, "20260301");
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "Z"}, {"DAU", "19800315"}}});
  AddContracts(2026, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"TYP", "1"}, {"TYT", "5"}, {"DAR", "20260310"},
                       {"REC", "1"}, {"BRU", "1000"}},
                      {{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"TYP", "3"}, {"TYT", "5"}, {"DAR", "20260410"},
                       {"REC", "2"}, {"BRU", "200"}}});
  std::string description;
  Key('f');
  Key(kKeyDown);
  Key(kKeyEnter);   // miesiąc
  Key(kKeyEnter);   // the working date's 3
  Key(kKeyDown);    // opodatkowanie
  Key(kKeyEnter);
  Key(kKeyEnter);   // 1. DOCHODOWY
  Snap();
  Key(kKeyF2);      // Zapamiętaj
  Snap();
  Key(kKeyEsc);
  RunScreen([&] {
    PayrollMenuDispatch(3);
  });
  ASSERT_GE(Snapshots().size(), 2u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "FILTRY")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "1. DOCHODOWY")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "FILTR !!!")) << Snapshots()[1];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "10-03/26")) << Snapshots()[1];
  EXPECT_FALSE(maintest::Shows(Snapshots()[1], "10-04/26")) << Snapshots()[1];

  ContractFilterState& f = ContractFilter();
  f = ContractFilterState{};
  f.noFilter = false;
  f.current.taxationOn = true;
  f.current.taxation = 2;
  EXPECT_EQ(ContractFilterDescription(), "");
  f.current.personOn = true;
  std::snprintf(f.current.surname, sizeof f.current.surname, "KOWALSKI");
  std::snprintf(f.current.firstName, sizeof f.current.firstName, "JAN");
  f.current.monthOn = true;
  f.current.month = 3;
  EXPECT_EQ(ContractFilterDescription(), " pracownik: KOWALSKI JAN miesiąc: 3"_cp);
  f = ContractFilterState{};
  f.noFilter = true;
}

}  // namespace
