// The pay-component dictionary of a new installation, filled from the list
// committed with the program: on a fresh data root the salary window takes
// the basic pay, a benefit and a deduction by their codes and the absence
// register an absence, each with the name and answers the dictionary gave;
// the list holds, for every absence kind of the register, the benefit and
// the deduction that the salary window makes from it.  Judged by dbfread
// over Q5PELI, Q5PESK and Q5NIEO.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/decl/rep_writers.h"
#include "common/tables/official_lists.h"
#include "env/environment.h"
#include "env/resource_dir.h"
#include "modules/records/payroll/components/salary_components_window.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/absences/absences_fixture.h"

extern const ResourceDirectory MainResources;

namespace QUIL_FILE_SCOPE {

using comptest::Fields;
using uitest::Key;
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

}  // namespace
