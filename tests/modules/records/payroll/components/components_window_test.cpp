// The components window of a salary row on the headless console: its
// title, adding with the dictionary and the code defaults, the refused
// codes, the standing components of the previous month and the absence
// components; judged by dbfread over Q5PESK of the year.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "modules/records/payroll/components/salary_components_window.h"
#include "tests/modules/records/payroll/components/components_fixture.h"

namespace QUIL_FILE_SCOPE {

using comptest::ComponentsTest;
using comptest::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class ComponentsWindow : public ComponentsTest {
 protected:
  void SetUp() override {
    ComponentsTest::SetUp();
    SetYear(2025, "20250315");
  }
  void Person(const Fields& more = {}) {
    Fields p{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}, {"DAP", "20200101"}, {"BRG", "6000"},
             {"CPM", "N"},     {"KTU", "011000"}, {"KZW", "250"}};
    p.insert(p.end(), more.begin(), more.end());
    AddPersons({p});
  }
  void Salary(int month, const char* wy2 = "1") {
    AddSalaries(2025, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IMI", "ANNA"}, {"MIE", std::to_string(month)},
                        {"NRL", "1"}, {"REC", "1"}, {"WY1", "1"}, {"WY2", wy2}, {"KTU", "011000"}}});
  }
  void RunBrowse(int month) {
    RunScreen([&] {
      WithRow([&](PayrollListState*) { SalaryComponentsBrowse(month, 2025, 1); });
    });
  }
  std::string FileBytes(const char* name) const {
    std::ifstream in(data + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A new component: its code and the form accepted at once.
  static void Add(const char* code) {
    Key('d');
    Type(code);
    Key(kKeyEnter);
  }
};

TEST_F(ComponentsWindow, AddingTakesTheDictionaryAndTheDefaultsOfTheCode) {
  Person();
  Salary(3);
  Dictionary({Entry("D11")});
  Snap();
  Add("D11");
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  RunBrowse(3);
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Lista płac nr 1, Marzec 2025,  NOWAK ANNA")) << Snapshots()[0];
  const std::vector<std::string> rows = Components(2025, "REK,KGS,KWO,DOD,DDO,STA,NRL,MIE");
  ASSERT_EQ(rows.size(), 1u) << AllShots();
  EXPECT_EQ(rows[0], "1|D11|6000.0|2025-03-01|2025-03-31|N|1|3");
  const std::vector<std::string> stamps = Components(2025, "INF");
  EXPECT_NE(stamps[0], "") << "the operator's stamp";
}

// Before 2022 F8 on the amount opens the calculator of the older rules on
// the salary's gross, and its F8 hands that gross back into the amount.
TEST_F(ComponentsWindow, F8OnTheAmountOpensTheOlderCalculatorBefore2022) {
  SetYear(2021, "20210315");
  Person();
  AddSalaries(2021, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IMI", "ANNA"}, {"MIE", "3"}, {"NRL", "1"}, {"REC", "1"},
                      {"WY1", "1"}, {"WY2", "1"}, {"KTU", "011000"}}});
  Dictionary({Entry("D11")});
  Add("D11");
  for (int i = 0; i < 4; ++i) Key(kKeyDown);  // to the amount
  Key(kKeyF8);
  Snap();
  Key(kKeyF8);  // the calculator hands its gross back
  Key(kKeyF2);
  Key(kKeyEsc);
  RunScreen([&] {
    WithRow([&](PayrollListState*) { SalaryComponentsBrowse(3, 2021, 1); });
  });
  ASSERT_GE(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Kalkulator płacowy")) << Snapshots()[0];
  const std::vector<std::string> rows = Components(2021, "KGS,KWO");
  ASSERT_EQ(rows.size(), 1u) << AllShots();
  EXPECT_EQ(rows[0], "D11|6000.0") << AllShots();
}

// From 2022 F8 on the amount of every addition the calculator serves (the
// basic pay of a monthly-paid employee, the monthly, quarterly and yearly
// bonuses and D32) opens the payroll calculator; the gross handed back
// ("Czy przepisać kwotę brutto?" answered yes) goes into the amount.
TEST_F(ComponentsWindow, F8OnTheAmountOfTheAdditionsOpensTheCalculatorFrom2022) {
  Person();
  Salary(3);
  struct Case {
    const char* code;
    int downs;  // the fields before the amount: the dates, the days and (D11) the hours
  } cases[] = {{"D11", 4}, {"D211", 3}, {"D221", 3}, {"D31", 3}, {"D32", 3}};
  std::vector<Fields> entries;
  for (const Case& c : cases) entries.push_back(Entry(c.code, "1500"));
  Dictionary(entries);
  for (const Case& c : cases) {
    Add(c.code);
    for (int i = 0; i < c.downs; ++i) Key(kKeyDown);
    Key(kKeyF8);
    Snap();
    Key(kKeyEsc);  // the calculator left
    Key('t');      // its gross handed back
    Key(kKeyF2);
  }
  Key(kKeyEsc);
  RunBrowse(3);
  ASSERT_EQ(Snapshots().size(), std::size(cases)) << AllShots();
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_TRUE(maintest::Shows(Snapshots()[i], "KALKULATOR PŁACOWY")) << cases[i].code << "\n" << Snapshots()[i];
  std::vector<std::string> rows = Components(2025, "KGS,KWO");
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"D11|6000.0", "D211|1500.0", "D221|1500.0", "D31|1500.0",
                                            "D32|1500.0"}))
      << AllShots();
}

TEST_F(ComponentsWindow, TheBasicPayOfAnHourlyEmployee) {
  Person({{"CZG", "T"}, {"STG", "30.50"}});
  Salary(3);
  Dictionary({Entry("D11")});
  Add("D11");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunBrowse(3);
  EXPECT_EQ(Components(2025, "ILG,KWO"), (std::vector<std::string>{"168|5124.0"})) << AllShots();
}

TEST_F(ComponentsWindow, RefusedCodesAddNothing) {
  struct Case {
    const char* code;
    std::vector<const char*> messages;
    bool mayPay;
  } cases[] = {
      {"S500", {"Ten składnik jest nieaktualny!"}, true},
      {"Q100", {"Błąd typu składnika !", "(Dxxx-Dodatek,Sxxx-Świadczenie,Pxxx-potrącenie) !"}, true},
      {"D999", {"Niezdefiniowany kod!"}, true},
      {"S311", {"Firma nieuprawniona do wypłaty podanego typu świadczenia !"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ClearAll();
    Person();
    Salary(3);
    Dictionary({Entry("D11"), Entry("S500"), Entry("S311")});
    FirmPaysBenefits(c.mayPay);
    Snapshots().clear();
    Add(c.code);
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    RunBrowse(3);
    for (const char* m : c.messages) EXPECT_GT(InShots(m), 0) << m << AllShots();
    EXPECT_TRUE(Components(2025, "KGS").empty());
  }
}

TEST_F(ComponentsWindow, AMaternityBenefitTakesTheTitleOfItsCode) {
  Person();
  Salary(3);
  Dictionary({Entry("S311")});
  FirmPaysBenefits(true);
  Add("S311");
  Key(kKeyEsc);   // the form left
  Key(kKeyEsc);
  RunBrowse(3);
  EXPECT_TRUE(Components(2025, "KGS").empty());
  // The defaults without the form.
  RunScreen([&] {
    WithRow([&](PayrollListState*) {
      SetC("KGS", "S311");
      ApplyComponentCodeDefaults(3, 2025);
      EXPECT_EQ(std::string(f4ptr(C("KTU")), 6), "124000");
      EXPECT_EQ(std::string(f4ptr(C("DOD")), 8), "20250301");
      EXPECT_EQ(std::string(f4ptr(C("DDO")), 8), "20250331");
    });
  });
}

TEST_F(ComponentsWindow, AZeroWorkingTimeOpensNoWindow) {
  Person();
  Salary(3, "0");
  Snap();
  Key(kKeyEnter);
  RunScreen([&] {
    WithRow([&](PayrollListState*) { EXPECT_EQ(SalaryComponentsBrowse(3, 2025, 1), -1); });
  });
  EXPECT_GT(InShots("Błąd wymiaru czasu pracy ( = 0 ? ) !"), 0) << AllShots();
}

TEST_F(ComponentsWindow, TheStandingComponentsOfThePreviousMonth) {
  struct Case {
    int year;
    std::vector<Fields> previous;
    int month;
    std::vector<std::string> expected;
  } cases[] = {
      {2025,
       {{{"KGS", "D11"}, {"STA", "T"}, {"NRL", "1"}, {"DOD", "20250201"}, {"DDO", "20250228"}, {"KWO", "5000"}},
        {{"KGS", "D504"}, {"STA", "T"}, {"NRL", "1"}, {"DOD", "20250215"}, {"DDO", "20250220"}, {"KWO", "321.5"}},
        {{"KGS", "D121"}, {"STA", "N"}, {"NRL", "1"}, {"DOD", "20250201"}, {"DDO", "20250228"}, {"KWO", "99"}},
        {{"KGS", "D11"}, {"STA", "T"}, {"NRL", "2"}, {"DOD", "20250201"}, {"DDO", "20250228"}, {"KWO", "777"}}},
       3,
       {"D11|3|1|2025-03-01|2025-03-31|6000.0", "D504|3|1|2025-03-15|2025-03-20|321.5"}},
      {2024,
       {{{"KGS", "D11"}, {"STA", "T"}, {"NRL", "1"}, {"DOD", "20240131"}, {"DDO", "20240131"}, {"KWO", "5000"}}},
       2,
       {"D11|2|1|2024-02-29|2024-02-29|6000.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    ClearAll();
    char date[9];
    std::snprintf(date, sizeof date, "%04d%02d15", c.year, c.month);
    SetYear(c.year, date);
    Person();
    AddSalaries(c.year, {{{"KOD", "1"}, {"MIE", std::to_string(c.month)}, {"NRL", "1"}, {"REC", "5"},
                          {"WY1", "1"}, {"WY2", "1"}}});
    std::vector<Fields> rows;
    for (Fields f : c.previous) {
      f.emplace_back("KOD", "1");
      f.emplace_back("MIE", std::to_string(c.month - 1));
      f.emplace_back("REK", "4");
      rows.push_back(f);
    }
    AddComponents(c.year, rows);
    RunScreen([&] {
      WithRow([&](PayrollListState*) { EXPECT_EQ(CopyStandingComponents(c.month, c.year), 0); });
    });
    std::vector<std::string> copied;
    for (const std::string& r : Components(c.year, "REK,KGS,MIE,NRL,DOD,DDO,KWO"))
      if (r.rfind("5|", 0) == 0) copied.push_back(r.substr(2));
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, c.expected);
  }
}

TEST_F(ComponentsWindow, NoStandingComponentsForJanuary) {
  ClearAll();
  SetYear(2025, "20250115");
  Person();
  Salary(1);
  Snap();
  Key(kKeyEnter);
  RunScreen([&] {
    WithRow([&](PayrollListState*) { EXPECT_EQ(CopyStandingComponents(1, 2025), -1); });
  });
  EXPECT_GT(InShots("Brak możliwości przepisania stałych składników dla stycznia !"), 0) << AllShots();
}

// An N313 of 5 days in February with parameters 91 = 5 and 92 = 3: the
// benefit for 2 days when the user reduces it, for 5 when not; the hire
// month's short path prices it.  An N121 adds its P and S rows and S502.
TEST_F(ComponentsWindow, TheComponentsOfTheAbsences) {
  struct Case {
    const char* name;
    int reduceKey;
    double amount;
  } cases[] = {{"reduced", 'T', 230.11}, {"not reduced", kKeyEsc, 575.27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAll();
    Person({{"DAP", "20250201"}, {"BRG", "5000"}});
    Salary(3);
    SetPayrollParameter(91, 5);
    SetPayrollParameter(92, 3);
    Dictionary({Entry("S313"), Entry("P121"), Entry("S121"), Entry("S502")});
    FirmPaysBenefits(true);
    Absences(2025, {{{"KOD", "1"}, {"KGS", "N313"}, {"DOD", "20250210"}, {"DDO", "20250214"}, {"ILD", "5"},
                     {"ILR", "5"}, {"KTU", "011000"}},
                    {{"KOD", "1"}, {"KGS", "N121"}, {"DOD", "20250217"}, {"DDO", "20250217"}, {"ILD", "1"},
                     {"ILR", "1"}, {"ILG", "8"}, {"KTU", "011000"}}});
    Key(c.reduceKey);   // "Czy zmniejszyć zasiłek ?"
    Key(kKeyEnter);     // the hire month's information
    RunScreen([&] {
      WithRow([&](PayrollListState*) {
        PayrollParams.integer[91] = 5;
        PayrollParams.integer[92] = 3;
        EXPECT_EQ(AddAbsenceComponents(2025, 2), 0);
      });
    });
    std::vector<std::string> rows = Components(2025, "KGS,ILD,KWO,REK,KTU");
    ASSERT_EQ(rows.size(), 4u) << AllShots();
    std::sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
      auto key = [](const std::string& r) { return std::make_pair(r.substr(0, 4) != "S313", r); };
      return key(a) < key(b);
    });
    char first[64];
    std::snprintf(first, sizeof first, "S313|5|%.2f|1|011000", c.amount);
    EXPECT_EQ(rows[0], first);
    EXPECT_EQ(rows[1].substr(0, 5), "P121|");
    EXPECT_EQ(rows[2], "S121|1|0.0|1|011000");  // an own code keeps the dictionary's amount
    EXPECT_EQ(rows[3], "S502|1|250.0|1|011000");
  }
}

// A firm without the right to pay benefits gets no benefit of an absence,
// and the component the window points at stays as it was.
TEST_F(ComponentsWindow, AnAbsenceBenefitRefusedToTheFirmLeavesTheCurrentComponent) {
  ClearAll();
  Person();
  Salary(3);
  Dictionary({Entry("D11"), Entry("S313")});
  FirmPaysBenefits(false);
  AddComponents(2025, {{{"KOD", "1"}, {"NRL", "1"}, {"MIE", "3"}, {"REK", "1"}, {"KGS", "D11"}, {"KZU", "11"},
                        {"KWO", "6000"}, {"DOD", "20250301"}, {"DDO", "20250331"}}});
  Absences(2025, {{{"KOD", "1"}, {"KGS", "N313"}, {"DOD", "20250203"}, {"DDO", "20250207"}, {"ILD", "5"},
                   {"ILR", "5"}, {"KTU", "011000"}}});
  RunScreen([&] {
    WithRow([&](PayrollListState*) {
      ASSERT_EQ(d4go(SalaryComponentsBinding.table, 1), 0);
      EXPECT_EQ(AddAbsenceComponents(2025, 2), 0);
      // The window goes on: the record it points at is read again.
      d4go(SalaryComponentsBinding.table, 1);
    });
  });
  EXPECT_EQ(Components(2025, "KGS,KWO,DOD,DDO"), (std::vector<std::string>{"D11|6000.0|2025-03-01|2025-03-31"}))
      << AllShots();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// " Modyfikuj " of a stored salary, F3, F4 with February's absence (a
// P111 added to the row's components), Esc, Esc and "Czy rezygnujesz z
// zapisu ?" answered yes where asked: the salary and its components are as they were;
// the same road ended with F2 stores both.
TEST_F(ComponentsWindow, DecliningToSaveASalaryLeavesItAndItsComponentsAsTheyWere) {
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "declined");
    ClearAll();
    Person();
    AddSalaries(2025, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IMI", "ANNA"}, {"MIE", "3"}, {"NRL", "1"}, {"REC", "1"},
                        {"WY1", "1"}, {"WY2", "1"}, {"KTU", "011000"}, {"DWY", "20250331"}, {"DPI", "6000"},
                        {"DZP", "6000"}, {"BRP", "6000"}, {"PER", "6000"}, {"POS", "12"}}});
    Dictionary({Entry("D11"), Entry("P111")});
    AddComponents(2025, {{{"KOD", "1"}, {"NRL", "1"}, {"MIE", "3"}, {"REK", "1"}, {"KGS", "D11"}, {"KWO", "6000"},
                          {"POD", "T"}, {"ZUS", "T"}, {"PLC", "T"}, {"DOD", "20250301"}, {"DDO", "20250331"}}});
    Absences(2025, {{{"KOD", "1"}, {"KGS", "N111"}, {"DOD", "20250210"}, {"DDO", "20250210"}, {"ILD", "1"},
                     {"ILR", "1"}, {"ILG", "8"}, {"KTU", "011000"}}});
    CloseTables();
    CloseOwn();
    const std::string salaries = FileBytes("Q5PENS25.DBF");
    Key('m');
    for (int i = 0; i < 2; ++i) Key(kKeyEnter);  // the name, the code, the payment date
    Key(kKeyF3);
    Key(kKeyF4);
    Key('t');        // February's absences
    Key(kKeyEnter);  // their list accepted
    Snap();
    Key(kKeyEsc);    // the components window left: the totals in the row
    Key(kKeyEnter);  // "Zaktualizowano podsumowania !"
    Key(save ? kKeyF2 : kKeyEsc);
    Key(kKeyEsc);
    RunScreen([] { PayrollMenuDispatch(1); });
    ASSERT_FALSE(Snapshots().empty()) << AllShots();
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], "P111")) << AllShots();
    std::vector<std::string> components = Components(2025, "KGS,KWO");
    std::sort(components.begin(), components.end());
    if (save) {
      ASSERT_EQ(components.size(), 2u) << AllShots();
      EXPECT_EQ(components[1].substr(0, 5), "P111|");
      EXPECT_NE(Salaries(2025, "PPI"), (std::vector<std::string>{"None"}));
      EXPECT_FALSE(FileBytes("Q5PENS25.DBF") == salaries);
    } else {
      EXPECT_EQ(components, (std::vector<std::string>{"D11|6000.0"})) << AllShots();
      EXPECT_TRUE(FileBytes("Q5PENS25.DBF") == salaries) << AllShots();
    }
  }
}

}  // namespace
