// The absence register: the days of an entry by its dates (a span without
// a working day keeps none), the hours, the sick-day information, the
// summary by category and the report by employee's counters, judged over
// the record buffer and by dbfread over Q5NIEO and Q5PRAC; the register on
// the headless console.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/console.h"
#include "modules/records/payroll/absences/absence_register.h"
#include "modules/records/payroll/absences/absence_rules.h"
#include "tests/modules/records/payroll/absences/absences_fixture.h"

namespace QUIL_FILE_SCOPE {

using comptest::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

class AbsenceRegister : public abstest::AbsencesTest {
 protected:
  static DbfField* A(const char* name) { return BoundField(&AbsencesBinding, name); }
  // A blank absence of the code and dates in the open register's buffer.
  static void SetEntry(const char* code, const char* from, const char* to) {
    d4blank(AbsencesBinding.table);
    f4assign(A("KGS"), code);
    f4assign(A("DOD"), from);
    f4assign(A("DDO"), to);
    f4assign_long(A("KOD"), 1);
  }
  // Runs a rule on the headless screen, its messages seen and answered.
  int Rule(int messages, const std::function<int()>& rule) {
    for (int i = 0; i < messages; ++i) {
      Snap();
      Key(kKeyEnter);
    }
    int rc = 99;
    RunScreen([&] { rc = rule(); });
    return rc;
  }
  std::vector<std::string> Register(const std::string& fields) { return DbfRows(data + "/Q5NIEO25.DBF", fields); }
};

// DDO left: the calendar days, the working days by the weekends and the
// days off, eight hours a working day; a span on a weekend keeps none.
TEST_F(AbsenceRegister, TheDaysOfAnAbsenceByItsDates) {
  DaysOff({{{"DAT", "20251111"}}});
  ASSERT_EQ(OpenAbsencesTable(2025, 0), 0);
  struct Case {
    const char* code;
    const char* from;
    const char* to;
    int rc;
    const char* message;  // of a refusal
    long ild, ilr, ilg;
  } cases[] = {
      {"N111", "20250307", "20250310", 0, nullptr, 4, 2, 16},  // Friday to Monday
      {"N111", "20251110", "20251111", 0, nullptr, 2, 1, 8},   // a holiday
      {"N111", "20250308", "20250309", 0, nullptr, 2, 0, 0},   // a weekend alone: no working day
      {"N152", "20250315", "20250315", 0, nullptr, 1, 0, 0},   // a Saturday
      {"N900", "20250303", "20250304", 0, nullptr, 2, 2, 5},   // the hours of N900 are its own
      {"N900", "20250303", "20250305", -1, "Za długie zwolnienie (max. 2 dni).", 0, 0, 5},
      {"N111", "20250328", "20250402", -1, "Różne miesiące dat od dnia i do dnia", 0, 0, 5},
      {"N111", "20250310", "20250307", -1, "Data nie może być młodsza od początkowej !", 0, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.from + "-" + c.to);
    uitest::Snapshots().clear();
    SetEntry(c.code, c.from, c.to);
    f4assign_long(A("ILG"), 5);
    EXPECT_EQ(Rule(c.message ? 1 : 0, [] { return AbsenceEndDateLeft(false, 33); }), c.rc);
    if (c.message) {
      EXPECT_GT(InShots(c.message), 0) << AllShots();
      continue;
    }
    EXPECT_EQ(f4long(A("ILD")), c.ild);
    EXPECT_EQ(f4long(A("ILR")), c.ilr);
    EXPECT_EQ(f4long(A("ILG")), c.ilg);
  }
}

// ILR at most the calendar days, the hours at most eight a working day and
// at least one an hour a day.
TEST_F(AbsenceRegister, TheWorkingDaysAndHoursEntered) {
  ASSERT_EQ(OpenAbsencesTable(2025, 0), 0);
  SetEntry("N111", "20250310", "20250312");
  f4assign_long(A("ILD"), 3);
  f4assign_long(A("ILR"), 5);
  f4assign_long(A("ILG"), 40);
  EXPECT_EQ(AbsenceWorkingDaysLeft(), 0);
  EXPECT_EQ(f4long(A("ILR")), 3);
  EXPECT_EQ(f4long(A("ILG")), 24);
  struct Case {
    long typed;
    int rc;
    long ilg;
  } cases[] = {{30, 0, 24}, {20, 0, 20}, {3, 0, 3}, {2, -1, 3}, {0, -1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    uitest::Snapshots().clear();
    f4assign_long(A("ILG"), c.typed);
    EXPECT_EQ(Rule(c.rc != 0 ? 1 : 0, [&] { return AbsenceHoursLeft(c.typed); }), c.rc);
    EXPECT_EQ(f4long(A("ILG")), c.ilg);
    if (c.rc != 0) EXPECT_GT(InShots("Minimalna ilość godzin = 3"), 0) << AllShots();
  }
  // The insurance title of a parental leave begins with "12".
  SetEntry("N121", "20250310", "20250312");
  f4assign(A("KTU"), "011000");
  EXPECT_EQ(Rule(1, [] { return AbsenceTitleLeft(); }), -1);
  f4assign(A("KTU"), "121100");
  EXPECT_EQ(AbsenceTitleLeft(), 0);
}

// The sick days the employer pays: the S331 days of the year so far against
// the limit by age.
TEST_F(AbsenceRegister, TheSickDaysAreTold) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19700412"}}});
  DaysOff({{{"DAT", "20251111"}}});
  AddComponents(2025, {{{"KOD", "1"}, {"MIE", "2"}, {"KGS", "S331"}, {"DOD", "20250203"}, {"DDO", "20250212"}}});
  ASSERT_EQ(OpenSalaryComponentsTable(2025, 0, 0), 0);
  ASSERT_EQ(OpenAbsencesTable(2025, 0), 0);
  SetEntry("N331", "20250303", "20250310");
  int days = -1;
  EXPECT_EQ(CountEmployerSickDays(3, &days), 0);
  EXPECT_EQ(days, 10);
  uitest::Snapshots().clear();
  EXPECT_EQ(Rule(1, [] { return AbsenceEndDateLeft(false, 14); }), 0);
  EXPECT_GT(InShots("Pracownikowi przysługuje zasiłek z ubezpieczenia chorobowego"), 0) << AllShots();
  EXPECT_GT(InShots("za 4 dni"), 0) << AllShots();
  // Sick pay still due from the employer for a sickness of the same year.
  uitest::Snapshots().clear();
  SetEntry("N313", "20250303", "20250304");
  EXPECT_EQ(Rule(1, [] { return AbsenceEndDateLeft(false, 14); }), 0);
  EXPECT_GT(InShots("Pracownikowi przysługuje wynagrodzenie za chorobę ze środków pracodawcy"), 0) << AllShots();
  // Left with Up: nothing told.
  uitest::Snapshots().clear();
  SetEntry("N331", "20250303", "20250310");
  EXPECT_EQ(Rule(0, [] { return AbsenceEndDateLeft(true, 14); }), 0);
  EXPECT_EQ(InShots("zasiłek z ubezpieczenia"), 0) << AllShots();
  d4close(SalaryComponentsBinding.table);
  SalaryComponentsBinding.table = nullptr;
}

// The summary: each code in its category, N999 in none, an own code among
// "inna"; the filter by month and by employee.
TEST_F(AbsenceRegister, TheSummaryByCategory) {
  Absences(2025, {{{"KOD", "1"}, {"KGS", "N313"}, {"DOD", "20250303"}, {"ILD", "5"}, {"ILR", "5"}, {"ILG", "40"}},
                  {{"KOD", "1"}, {"KGS", "N331"}, {"DOD", "20250317"}, {"ILD", "2"}, {"ILR", "2"}, {"ILG", "16"}},
                  {{"KOD", "2"}, {"KGS", "N800"}, {"DOD", "20250310"}, {"ILD", "3"}, {"ILR", "3"}, {"ILG", "24"}},
                  {{"KOD", "1"}, {"KGS", "N999"}, {"DOD", "20250320"}, {"ILD", "1"}, {"ILR", "1"}, {"ILG", "8"}},
                  {{"KOD", "1"}, {"KGS", "N777"}, {"DOD", "20250321"}, {"ILD", "1"}, {"ILR", "1"}, {"ILG", "8"}},
                  {{"KOD", "1"}, {"KGS", "N121"}, {"DOD", "20250401"}, {"ILD", "30"}, {"ILR", "22"}, {"ILG", "176"}}});
  ASSERT_EQ(OpenAbsencesTable(2025, 0), 0);
  AbsenceFilter march;
  march.monthOn = true;
  march.month = 3;
  AbsenceCategorySums sums{};
  ASSERT_EQ(SumAbsencesByCategory(march, &sums), 0);
  EXPECT_EQ(sums[1], (std::array<long, 3>{7, 7, 56}));  // choroba
  EXPECT_EQ(sums[9], (std::array<long, 3>{3, 3, 24}));  // urlop wypoczynkowy
  EXPECT_EQ(sums[11], (std::array<long, 3>{1, 1, 8}));  // the own code
  EXPECT_EQ(sums[7], (std::array<long, 3>{0, 0, 0}));   // April's parental leave
  AbsenceFilter second;
  second.employeeOn = true;
  second.employee = 2;
  ASSERT_EQ(SumAbsencesByCategory(second, &sums), 0);
  EXPECT_EQ(sums[1][0], 0);
  EXPECT_EQ(sums[9][0], 3);
  EXPECT_STREQ(AbsenceCategoryLabel(1), "choroba");
}

// The report by employee: the counters of every employee rewritten under
// the employees' lock, and the same figures handed back for the printout.
TEST_F(AbsenceRegister, TheReportByEmployeeCounts) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"SUN", "9"}, {"SUG", "72"}},
              {{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"SUN", "4"}, {"SUG", "32"}},
              {{"NAZ", "WIŚNIEWSKA"}, {"IM1", "EWA"}, {"SUN", "1"}, {"SUG", "8"}}});
  Absences(2025, {{{"KOD", "1"}, {"KGS", "N313"}, {"DOD", "20250303"}, {"ILR", "5"}, {"ILG", "40"}},
                  {{"KOD", "1"}, {"KGS", "N800"}, {"DOD", "20250310"}, {"ILR", "3"}, {"ILG", "24"}},
                  {{"KOD", "2"}, {"KGS", "N800"}, {"DOD", "20250410"}, {"ILR", "2"}, {"ILG", "16"}}});
  ASSERT_EQ(OpenEmployeesTable(0), 0);
  ASSERT_EQ(OpenAbsencesTable(2025, 0), 0);
  AbsenceFilter march;
  march.monthOn = true;
  march.month = 3;
  std::map<long, EmployeeAbsenceSums> sums;
  ASSERT_EQ(SumAbsencesByEmployee(march, &sums), 0);
  ASSERT_EQ(sums.size(), 1u);
  EXPECT_EQ(sums[1].days, 8);
  EXPECT_EQ(sums[1].hours, 64);
  CloseTables();
  CloseOwn();
  EXPECT_EQ(Persons("SUN,SUG"), (std::vector<std::string>{"8|64", "0|0", "0|0"}));
}

// Adding under the register: the employee, the code and the form; an
// employee without a birth date refused; the day of a Saturday counts no
// working day.
TEST_F(AbsenceRegister, AddingAnAbsence) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}, {"KTU", "011000"}, {"ROD", "P"}},
              {{"NAZ", "ZIELIŃSKI"}, {"IM1", "PIOTR"}, {"ROD", "P"}}});
  Dictionary({Entry("N111"), Entry("D11")});
  DaysOff({});
  Key('d');
  Key(kKeyEnter);  // NOWAK
  Type("Q111");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("N111");
  Key(kKeyEnter);
  for (int i = 0; i < 8; ++i) Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  Key('d');
  Key(kKeyDown);
  Key(kKeyEnter);  // ZIELIŃSKI
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(5); });
  EXPECT_GT(InShots("Lista nieobecności za rok 2025"), 0) << AllShots();
  EXPECT_GT(InShots("(Nxxx-Nieobecność) !"), 0) << AllShots();
  EXPECT_GT(InShots("Brak daty urodzenia pracownika!"), 0) << AllShots();
  EXPECT_EQ(Register("KOD,KGS,DOD,DDO,ILD,ILR,ILG,KTU"),
            (std::vector<std::string>{"1|N111|2025-03-15|2025-03-15|1|0|0|011000"}));
  EXPECT_NE(Register("INF")[0], "") << "the operator's stamp";
}

// An absence meeting a stored one of the same person is refused at its end
// date with a message naming the stored one, and nothing is written; the
// day after it is taken; the stored one changed keeps its own days.
TEST_F(AbsenceRegister, AnAbsenceMeetingAnotherOfThePersonIsRefused) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}, {"KTU", "011000"}, {"ROD", "P"}}});
  Dictionary({Entry("N111"), Entry("N313")});
  DaysOff({{{"DAT", "20251111"}}});
  Absences(2025, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IMI", "ANNA"}, {"KGS", "N313"}, {"NA1", "Choroba"},
                   {"DOD", "20250310"}, {"DDO", "20250314"}, {"ILD", "5"}, {"ILR", "5"}, {"ILG", "40"}}});
  CloseOwn();
  auto add = [](const char* day) {
    Key('d');
    Key(kKeyEnter);  // NOWAK
    Type("N111");
    Key(kKeyEnter);
    Key(kKeyEnter);  // the disease code
    Type(day);
    Key(kKeyEnter);  // the first day, the last day made the same
    Key(kKeyEnter);  // the last day left
  };
  add("120325");
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);  // the form given up
  add("150325");
  Key(kKeyF2);
  Key(kKeyEsc);  // the next addition's employee
  Key(kKeyHome);
  Key('m');      // the stored sickness, accepted as it is
  Key(kKeyF2);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(5); });
  EXPECT_EQ(InShots("Nieobecność pokrywa się z zapisaną:"), 1) << AllShots();
  EXPECT_EQ(InShots("N313 Choroba od 10-03-2025 do 14-03-2025"), 1) << AllShots();
  EXPECT_EQ(Register("KGS,DOD,DDO"),
            (std::vector<std::string>{"N313|2025-03-10|2025-03-14", "N111|2025-03-15|2025-03-15"}))
      << AllShots();
}

// " Suma " shows the sheet with the category rows.
TEST_F(AbsenceRegister, TheSummarySheet) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}}});
  Absences(2025, {{{"KOD", "1"}, {"KGS", "N800"}, {"NAZ", "NOWAK"}, {"DOD", "20250310"}, {"DDO", "20250312"},
                   {"ILD", "3"}, {"ILR", "3"}, {"ILG", "24"}}});
  DaysOff({});
  Key('s');
  Key(kKeyF2, 300);  // the sheet in the preview
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(5); });
  EXPECT_GT(InShots("Podsumowanie nieobecności."), 0) << AllShots();
  EXPECT_GT(InShots("urlop wypoczynkowy"), 0) << AllShots();

  EXPECT_GT(InShots("urlop wypoczynkowy                                       3             3"), 0)
      << AllShots();
  EXPECT_GT(InShots("rok....... 2025"), 0) << AllShots();
}

}  // namespace
