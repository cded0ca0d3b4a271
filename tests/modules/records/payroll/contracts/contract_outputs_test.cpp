// The outputs of the contracts register: the rows of the PIT-11 the
// mandate contracts go into (the young person's limit split between E.6
// and G), the sums by title, the filter window and its description.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "env/text/codepage.h"
#include "modules/records/payroll/contracts/contract_outputs.h"
#include "modules/records/payroll/contracts/contracts_register.h"
#include "modules/records/shell/records_menu.h"
#include "modules/records/shell/records_page.h"
#include "modules/records/shell/records_resources.h"
#include "tests/modules/records/payroll/contracts/contracts_fixture.h"

namespace QUIL_FILE_SCOPE {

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

// " Suma " of 2021 from the register's menu: the page viewer bears the
// summary's title in Polish letters, as does the print settings window.
TEST_F(ContractOutputs, TheSummaryOf2021IsShownUnderItsTitle) {
  SetYear(2021, "20211110");
  AddPersons({{{"NAZ", "STARY"}, {"IM1", "JAN"}, {"DAU", "19700101"}}});
  AddContracts(2021, {{{"KOD", "1"}, {"NAZ", "STARY"}, {"TYP", "1"}, {"TYT", "5"}, {"DAR", "20211110"},
                       {"BRU", "1000"}, {"NPO", "96"}}});
  Key('a');
  Key(kKeyF2);       // the filter as it is
  Snap();            // the print settings
  Key(kKeyF2, 300);
  Snap();            // the page viewer
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(3); });
  EXPECT_EQ(InShots("Typ dokumentu : Podsumowanie umów."), 1) << AllShots();
  EXPECT_EQ(InShots("Podsumowanie umów."), 2) << AllShots();
  EXPECT_EQ(InShots("rok............ 2021"), 1) << AllShots();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

class ContractPrints : public contest::ContractsTest {
 protected:
  void SetUp() override {
    ContractsTest::SetUp();
    PrintIntoSpool();
  }
  void AddOffices(const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    Append(&TaxOfficesBinding, rows);
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::string text = Printed(), line;
    for (char c : text) {
      if (c == '\f') continue;
      if (c != '\n') {
        line += c;
        continue;
      }
      line.erase(line.find_last_not_of(" \r") + 1);
      if (!line.empty()) lines.push_back(line);
      line.clear();
    }
    return lines;
  }
};

// Two offices, three persons: each office lists its persons (by their KOU,
// the office's number), the flat-rate contract listed without adding, the
// office's "Razem" and the grand "RAZEM".
TEST_F(ContractPrints, TheContractsByTaxOffice) {
  SetYear(2026, "20260301");
  // The offices' numbers differ from their record numbers.
  // (The common folder holds the country's offices already, numbered
  // below these.)
  AddOffices({{{"KOD", "9992"}, {"NAZ", "URZĄD SKARBOWY B"}, {"MIA", "RADOM"}},
              {{"KOD", "9991"}, {"NAZ", "URZĄD SKARBOWY A"}, {"MIA", "KIELCE"}, {"KNC", "11 1111"}}});
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"KOU", "9991"}, {"MIA", "KIELCE"}},
              {{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"KOU", "9992"}, {"MIA", "RADOM"}},
              {{"NAZ", "ADAMSKI"}, {"IM1", "PIOTR"}, {"KOU", "9991"}, {"MIA", "KIELCE"}},
              {{"NAZ", "BEZURZĘDU"}, {"IM1", "EWA"}, {"KOU", "9999"}}});
  auto contract = [](const char* kod, const char* name, const char* type, const char* gross, const char* tax) {
    const char* first = std::string(name) == "KOWALSKI" ? "JAN" : std::string(name) == "NOWAK" ? "ANNA" : "PIOTR";
    return Fields{{"KOD", kod}, {"NAZ", name}, {"IMI", first}, {"TYP", type}, {"TYT", "5"}, {"DAR", "20260310"},
                  {"BRU", gross}, {"NPO", tax}};
  };
  AddContracts(2026, {contract("1", "KOWALSKI", "1", "1000", "96"), contract("1", "KOWALSKI", "3", "200", "24"),
                      contract("2", "NOWAK", "1", "500", "48"), contract("3", "ADAMSKI", "2", "300", "20"),
                      contract("4", "BEZURZĘDU", "1", "700", "60")});
  Key('r');
  Key('w');
  Key(kKeyF2);        // the filter as it is
  Key(kKeyEsc, 500);  // once the print has run
  Key(kKeyEsc);       // the submenu
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(3); });
  const std::vector<std::string> lines = Lines();
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  ASSERT_GE(lines.size(), 10u) << all << AllShots();
  EXPECT_NE(all.find("ZESTAWIENIE UMÓW WG URZĘDÓW SKARBOWYCH za : 2026"), std::string::npos) << all;
  const std::size_t a = all.find("Nazwa urzędu: URZĄD SKARBOWY A"), b = all.find("Nazwa urzędu: URZĄD SKARBOWY B");
  ASSERT_NE(a, std::string::npos) << all;
  ASSERT_NE(b, std::string::npos) << all;
  // The offices in their numbers' order, the persons by surname.
  EXPECT_LT(a, b) << all;
  EXPECT_LT(all.find("ADAMSKI PIOTR"), all.find("KOWALSKI JAN")) << all;
  EXPECT_LT(all.find("KOWALSKI JAN"), b) << all;
  EXPECT_GT(all.find("NOWAK ANNA"), b) << all;
  EXPECT_EQ(all.find("BEZURZĘDU"), std::string::npos) << all;
  EXPECT_NE(all.find("Numer konta : 11 1111"), std::string::npos) << all;
  auto lineWith = [&](const std::string& text) {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return l;
    return std::string();
  };
  EXPECT_NE(lineWith("KOWALSKI JAN").find("1000.00      96.00"), std::string::npos) << all;
  EXPECT_NE(lineWith("Razem").find("1300.00     116.00"), std::string::npos) << all;
  EXPECT_NE(lineWith("RAZEM").find("1800.00     164.00"), std::string::npos) << all;
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 19) << all << AllShots();
}

TEST_F(ContractPrints, AnEmptyListAndNoOffices) {
  SetYear(2026, "20260301");
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"KOU", "10"}}});
  AddContracts(2026, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"TYP", "1"}, {"TYT", "5"}, {"DAR", "20260310"},
                       {"BRU", "100"}}});
  // The common folder's offices all deleted.
  ASSERT_EQ(OpenTaxOfficesTable(0), 0);
  for (int32_t r = 1; r <= d4reccount(TaxOfficesBinding.table); ++r) {
    ASSERT_EQ(d4go(TaxOfficesBinding.table, r), 0);
    d4delete(TaxOfficesBinding.table);
    ASSERT_EQ(d4write(TaxOfficesBinding.table, r), 0);
  }
  d4close(TaxOfficesBinding.table);
  TaxOfficesBinding.table = nullptr;
  Key('r');
  Key('w');
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);  // "Brak urzędów."
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(3); });
  EXPECT_EQ(InShots("Brak urzędów."), 1) << AllShots();
  EXPECT_TRUE(Printed().empty());
}

// The summary page: the panels of the titles in the template's order,
// zeros blank but in the totals panel, and the PIT-11 rows.
TEST_F(ContractPrints, TheSummaryPage) {
  SetYear(2021, "20211110");
  ContractSummarySums sums{};
  sums.titles[5].count = 2;
  sums.titles[5].gross = 1400;
  sums.titles[5].employeeSocial = 137.10;
  sums.titles[5].payerSocial = 100;
  sums.all = sums.titles[5];
  sums.all.count = 3;
  sums.all.gross = 1500;
  sums.e6 = {472, 94.40, 0, 0, 0};
  sums.g = {528, 0, 0, 10, 5};
  RecordsPage page(75, 130, RecordsResource<196>);
  ContractFilter() = ContractFilterState{};
  ContractFilter().noFilter = true;
  FillContractsSummaryPage(sums, &page);
  auto row = [&](int r) { return page.Row(r); };
  EXPECT_NE(row(1).find("rok............ 2021"), std::string::npos) << row(1);
  // Title 5 is the second panel of the second row of panels.
  EXPECT_EQ(CodePageToUtf8(row(19).substr(43, 23)), "umowy zlecenia i o dzie");
  EXPECT_EQ(CodePageToUtf8(row(22).substr(43 + 24, 9)), "        2") << row(22);
  EXPECT_EQ(CodePageToUtf8(row(23).substr(43 + 24, 9)), "  1400.00") << row(23);
  EXPECT_EQ(CodePageToUtf8(row(24).substr(43 + 34, 9)), "   100.00") << row(24);
  // The title 1 panel leaves its zeros blank; the totals panel prints them.
  EXPECT_EQ(CodePageToUtf8(row(8).substr(24, 9)), "         ") << row(8);
  EXPECT_EQ(CodePageToUtf8(row(38).substr(86 + 24, 9)), "  1500.00") << row(38);
  EXPECT_EQ(CodePageToUtf8(row(41).substr(86 + 34, 9)), "     0.00") << row(41);
  // E.6 and G under the PIT-11 block: G shows its revenue, contributions
  // and health only.
  EXPECT_EQ(CodePageToUtf8(row(62).substr(56, 11)), "     472.00") << row(62);
  EXPECT_EQ(CodePageToUtf8(row(62).substr(68, 11)), "      94.40") << row(62);
  EXPECT_EQ(CodePageToUtf8(row(65).substr(56, 11)), "     528.00") << row(65);
  EXPECT_EQ(CodePageToUtf8(row(65).substr(68, 11)), "           ") << row(65);
  EXPECT_EQ(CodePageToUtf8(row(65).substr(104, 11)), "      10.00") << row(65);
}

}  // namespace
