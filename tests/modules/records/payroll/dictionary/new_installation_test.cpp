// The pay-component dictionary of a new installation, filled from the list
// committed with the program: on a fresh data root the salary window takes
// the basic pay, a benefit and a deduction by their codes and the absence
// register an absence, each with the name and answers the dictionary gave;
// the list holds, for every absence kind of the register, the benefit and
// the deduction that the salary window makes from it.  Judged by dbfread
// over Q5PELI, Q5PESK and Q5NIEO.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/decl/rep_writers.h"
#include "common/tables/official_lists.h"
#include "env/program/environment.h"
#include "env/text/resource_dir.h"
#include "modules/records/payroll/components/salary_components_window.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/absences/absences_fixture.h"

extern const ResourceDirectory MainResources;

namespace QUIL_FILE_SCOPE {

using comptest::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

class NewInstallation : public abstest::AbsencesTest {
 protected:
  void SetUp() override {
    AbsencesTest::SetUp();
    saved_ = ExecutableInstance;
    ExecutableInstance = &MainResources;  // as the program runs
  }
  void TearDown() override {
    ExecutableInstance = saved_;
    AbsencesTest::TearDown();
  }
  std::vector<std::string> Dictionary(const std::string& fields) {
    return liststest::Utf8Rows(DbfRows(Common("Q5PELI.DBF"), fields, "encoding='latin-1'"));
  }
  std::vector<std::string> Text(const std::string& file, const std::string& fields) {
    return liststest::Utf8Rows(DbfRows(file, fields, "encoding='latin-1'"));
  }
  // The codes of the list committed with the program.
  static std::set<std::string> ListCodes() {
    std::set<std::string> codes;
    const ResourceEntry* list = FindResource(&MainResources, kPayComponentsListResource);
    if (!list) return codes;
    std::string_view text(reinterpret_cast<const char*>(list->data), list->size);
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      const std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      if (!line.empty() && line.front() != '#') codes.insert(std::string(line.substr(0, 4)));
    }
    return codes;
  }
  const ResourceDirectory* saved_ = nullptr;
};

// The first salary of a new firm: D11, a sickness benefit and its
// deduction typed by their codes are accepted with the dictionary's names,
// ZUS codes and answers; the basic pay takes the employee's gross.
TEST_F(NewInstallation, TheSalaryWindowTakesTheCodesTheInstallationStartsWith) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}, {"DAP", "20200101"}, {"BRG", "6000"},
               {"CPM", "N"}, {"KTU", "011000"}}});
  AddSalaries(2025, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IMI", "ANNA"}, {"MIE", "3"}, {"NRL", "1"}, {"REC", "1"},
                      {"WY1", "1"}, {"WY2", "1"}, {"KTU", "011000"}}});
  FirmPaysBenefits(true);
  for (const char* code : {"D11", "S313", "P313"}) {
    Key('d');
    Type(code);
    Key(kKeyEnter);
    Key(kKeyF2);
  }
  Key(kKeyEsc);
  RunScreen([&] {
    WithRow([&](PayrollListState*) { SalaryComponentsBrowse(3, 2025, 1); });
  });
  EXPECT_EQ(InShots("Niezdefiniowany kod!"), 0) << AllShots();
  EXPECT_EQ(Text(data + "/Q5PESK25.DBF", "KGS,KZU,NA1,POD,ZUS,SRE,OBN,PLC,ROD,KWO"),
            (std::vector<std::string>{"D11|11|Wynagrodzenie zasadnicze|T|T|T||T|1|6000.0",
                                      "S313|313|Zasiłek chorobowy|T|N|N|||0|0.0",
                                      "P313|313|Potrącenie za chorobę|T|T|T|T||0|0.0"}))
      << AllShots();
}

// The absence register of a new firm takes a sickness absence from the
// dictionary, with its description and ZUS code.
TEST_F(NewInstallation, TheAbsenceRegisterTakesTheAbsenceKinds) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}, {"KTU", "011000"}, {"ROD", "P"}}});
  DaysOff({});
  Key('d');
  Key(kKeyEnter);  // NOWAK
  Type("N313");
  Key(kKeyEnter);
  // The disease code, the dates, the warning about the days off and the
  // information about the employer-paid sick days.
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);  // the next addition's employee
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(5); });
  EXPECT_EQ(InShots("Niezdefiniowany kod!"), 0) << AllShots();
  EXPECT_EQ(Text(data + "/Q5NIEO25.DBF", "KOD,KGS,KZU,NA1,DOD"),
            (std::vector<std::string>{"1|N313|313|Choroba - zasiłek chorobowy|2025-03-15"}))
      << AllShots();
}

// The monthly bonus of the new installation's dictionary ("D211 Premia
// miesięczna"): Enter walks from its dates and days to the amount, which
// takes what is typed (a decimal comma), and the component is stored with
// it, not with 0.00.
TEST_F(NewInstallation, TheMonthlyBonusTakesItsTypedAmount) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}, {"DAP", "20200101"}, {"BRG", "6000"},
               {"CPM", "N"}, {"KTU", "011000"}}});
  AddSalaries(2025, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IMI", "ANNA"}, {"MIE", "3"}, {"NRL", "1"}, {"REC", "1"},
                      {"WY1", "1"}, {"WY2", "1"}, {"KTU", "011000"}}});
  Key('d');
  Type("D211");
  Key(kKeyEnter);
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);  // the dates and the days
  Type("850,50");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  RunScreen([&] {
    WithRow([&](PayrollListState*) { SalaryComponentsBrowse(3, 2025, 1); });
  });
  EXPECT_GT(InShots("kwota..........    850.50"), 0) << AllShots();
  EXPECT_EQ(Text(data + "/Q5PESK25.DBF", "KGS,NA1,KWO"),
            (std::vector<std::string>{"D211|Premia miesięczna|850.5"}))
      << AllShots();
}

// Every absence kind of the register is in the list, and with it every
// benefit and deduction of the same digits that the salary window makes
// from that absence (and S502 of parental leave); every code is one the
// payroll's rules are keyed by.  The dictionary is filled once: opened
// again it keeps its entries.
TEST_F(NewInstallation, TheListHoldsWhatAnAbsenceTurnsInto) {
  const std::set<std::string> codes = ListCodes();
  ASSERT_FALSE(codes.empty()) << "the list is among the program's resources";
  for (const std::string& code : codes) {
    const std::string padded = (code + "    ").substr(0, 4);
    EXPECT_TRUE(AbsenceCodeIndex(padded.c_str()) >= 0 || AbsenceCodeIndexN(padded.c_str()) >= 0) << code;
  }
  int absenceKinds = 0;
  for (const std::string& code : codes) {
    if (code[0] != 'N') continue;
    ++absenceKinds;
    for (char letter : {'S', 'P'}) {
      const std::string made = letter + code.substr(1);
      if (AbsenceCodeIndex(made.c_str()) >= 0) EXPECT_TRUE(codes.count(made)) << made << " of " << code;
    }
  }
  EXPECT_EQ(absenceKinds, 28);
  EXPECT_TRUE(codes.count("S502"));

  ASSERT_EQ(OpenSalaryComponentTypesTable(0), 0);
  CloseOwn();
  ASSERT_EQ(OpenSalaryComponentTypesTable(0), 0);
  CloseOwn();
  EXPECT_EQ(Dictionary("KGS").size(), codes.size());
}

// The days off of a new installation: the statutory holidays.  An unpaid
// leave from Friday 1 May to Friday 8 May 2026 typed in the absence register
// of a fresh data root counts five working days (1 May a holiday, 2 and 3
// May a weekend), told nothing about a missing table; the table holds the
// holidays of the year, movable ones by Easter (5 April 2026), and 24
// December from 2025 only.
TEST_F(NewInstallation, TheAbsenceRegisterCountsTheWorkingDaysWithoutTheHolidays) {
  SetYear(2026, "20260515");
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}, {"KTU", "011000"}, {"ROD", "P"}}});
  Key('d');
  Key(kKeyEnter);  // NOWAK
  Type("N111");
  Key(kKeyEnter);
  Key(kKeyEnter);  // no disease code
  Type("010526");
  Key(kKeyEnter);
  Type("080526");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);  // the next addition's employee
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(5); });
  EXPECT_EQ(InShots("Brak tabeli dni wolnych"), 0) << AllShots();
  EXPECT_GT(InShots("dni roboczych..   5"), 0) << AllShots();
  EXPECT_EQ(Text(data + "/Q5NIEO26.DBF", "KGS,DOD,DDO,ILD,ILR,ILG"),
            (std::vector<std::string>{"N111|2026-05-01|2026-05-08|8|5|40"}))
      << AllShots();
  const std::vector<std::string> days = Text(Common("Q5DNWO.DBF"), "DAT,INF");
  std::vector<std::string> of2026, christmasEves;
  for (const std::string& d : days) {
    if (d.compare(0, 4, "2026") == 0) of2026.push_back(d);
    if (d.compare(4, 6, "-12-24") == 0) christmasEves.push_back(d.substr(0, 4));
  }
  EXPECT_EQ(of2026, (std::vector<std::string>{
                        "2026-01-01|Nowy Rok", "2026-01-06|Trzech Króli", "2026-04-05|Wielkanoc",
                        "2026-04-06|Poniedziałek Wielkanocny", "2026-05-01|Święto Pracy",
                        "2026-05-03|Święto Konstytucji 3 Maja", "2026-05-24|Zielone Świątki",
                        "2026-06-04|Boże Ciało", "2026-08-15|Wniebowzięcie NMP", "2026-11-01|Wszystkich Świętych",
                        "2026-11-11|Święto Niepodległości", "2026-12-24|Wigilia Bożego Narodzenia",
                        "2026-12-25|Boże Narodzenie", "2026-12-26|Drugi dzień Bożego Narodzenia"}));
  EXPECT_EQ(christmasEves, (std::vector<std::string>{"2025", "2026", "2027", "2028", "2029", "2030"}));
  // Easter of other years: 2019 on 21 April (Corpus Christi 20 June), 2024
  // on 31 March (Easter Monday 1 April).
  for (const char* day : {"2019-04-21|Wielkanoc", "2019-06-20|Boże Ciało", "2024-04-01|Poniedziałek Wielkanocny"})
    EXPECT_NE(std::find(days.begin(), days.end(), day), days.end()) << day;
}

}  // namespace
