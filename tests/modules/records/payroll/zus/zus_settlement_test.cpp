// The monthly ZUS settlement of the employees over a fixture firm of 2025
// (report month 3, 21 working days): the person rows with their bases and
// contributions computed once per month, the pay items and break periods
// of the components, the contracts, the amounts of earlier years, the
// documents, the running numbers of the person rows and what a failed
// generation leaves; the tables read back with python3-dbfread.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "modules/records/payroll/working_calendar.h"
#include "modules/records/payroll/zus/zus_settlement.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using emptest::Fields;
using uitest::Key;
using uitest::Snap;

class ZusSettlement : public liststest::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    SetYear(2025, "20250410");
  }
  static Fields Person(const char* name, const char* code, Fields more = {}) {
    Fields f = {{"NAZ", name}, {"IM1", "JAN"}, {"KTU", code}, {"PES", "80031512345"}, {"STA", "A"}};
    for (auto& m : more) f.push_back(m);
    return f;
  }
  static Fields Salary(const char* rec, const char* kod, const char* list, const char* code, Fields more = {}) {
    Fields f = {{"REC", rec}, {"KOD", kod}, {"MIE", "3"}, {"NRL", list}, {"KTU", code}, {"NAZ", "KOWALSKI"},
                {"IMI", "JAN"}, {"DWY", "20250331"}};
    for (auto& m : more) f.push_back(m);
    return f;
  }
  void AddZus(const std::vector<Fields>& persons) {
    ASSERT_EQ(OpenZusPersonContributionsTable(0), 0);
    Append(&ZusPersonContributionsBinding, persons);
  }
  void AddAbsences(const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenAbsencesTable(0, 0), 0);
    Append(&AbsencesBinding, rows);
  }
  void AddYears(const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenZusZTable(0), 0);
    Append(&ZusYearAmountsBinding, rows);
  }
  // The generation of report 1 of March (REC 7) on the queued keys; its
  // result.
  int Generate() {
    int rc = -99;
    RunScreen([&] {
      ASSERT_EQ(LoadZusOptions(), 0);
      ZusOptions.rateFrom2018 = 1.67;
      ASSERT_EQ(LoadPayrollParameters(), 0);
      ASSERT_EQ(PayrollYearParams(2025), 0);
      PayrollCalendarData.days[2] = 21;
      ASSERT_EQ(OpenTaxpayerTable(), 0);
      for (int (*open)() : {+[] { return OpenZusPersonContributionsTable(0); }, +[] { return OpenZusBreaksTable(0); },
                            +[] { return OpenZusBenefitsTable(0); }, +[] { return OpenZusDeclarationsTable(0); }})
        ASSERT_EQ(open(), 0);
      DbfTable* r = ZusDeclarationsBinding.table;
      ASSERT_EQ(d4append_start(r, 0), 0);
      d4blank(r);
      f4assign_long(BoundField(&ZusDeclarationsBinding, "MIE"), 3);
      f4assign_long(BoundField(&ZusDeclarationsBinding, "INR"), 1);
      f4assign_long(BoundField(&ZusDeclarationsBinding, "REC"), 7);
      ASSERT_EQ(d4append(r), 0);
      ZusWorkspace() = ZusReportWorkspace{};
      rc = GenerateZusSettlement();
      for (TableBinding* b : {&ZusPersonContributionsBinding, &ZusBreaksBinding, &ZusBenefitsBinding,
                              &ZusDeclarationsBinding, &TaxpayerBinding})
        if (b->table) {
          d4close(b->table);
          b->table = nullptr;
        }
    });
    return rc;
  }
  // Every table of the cases gone, the ZUS settlement's too.
  void NextCase() {
    ClearDataFolder();
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().filename().string().rfind("Q5ZUS", 0) == 0) std::filesystem::remove(e.path());
    uitest::Snapshots().clear();
  }
  std::vector<std::string> Rows(const char* table, const std::string& fields) {
    return DbfRows(data + "/" + table + "25.DBF", fields);
  }
};

// Two salary rows of one person: one row whose social contributions are
// computed once on the month's summed base.
TEST_F(ZusSettlement, ThePersonRowOfTwoSalaryRows) {
  struct Case {
    const char* name;
    Fields first, second;
    const char* fields;
    const char* expected;
  } cases[] = {
      {"sums",
       {{"PER", "8000"}, {"PCW", "8000"}, {"PSZ", "6903.20"}, {"KZU", "621.29"}, {"KCU", "196"}, {"KWP", "133.6"},
        {"FPP", "196"}, {"FGP", "8"}},
       {{"PER", "1000"}, {"PCW", "1000"}, {"PSZ", "862.90"}, {"KZU", "77.66"}, {"KCU", "24.5"}, {"KWP", "16.7"},
        {"FPP", "24.5"}, {"FGP", "1"}},
       "PERP,KEUP,KRUP,KCUP,KEPP,KRPP,KWPP,KZUP,KWSP,FPPP,FGPP,REK,KTU,LDP,LDO",
       "9000.0|878.4|135.0|220.5|878.4|585.0|150.3|698.95|3546.55|220.5|9.0|7|011000|21|21"},
      {"rounding once", {{"PER", "1000.05"}, {"PCW", "1000.05"}}, {{"PER", "1000.05"}, {"PCW", "1000.05"}},
       "PERP,KEUP", "2000.1|195.21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    AddPersons({Person("KOWALSKI", "011000")});
    AddSalaries(2025, {Salary("1", "1", "1", "011000", c.first), Salary("2", "1", "2", "011000", c.second)});
    AddComponents(2025, {});
    EXPECT_EQ(Generate(), 0);
    EXPECT_EQ(Rows("Q5ZUSS", c.fields), (std::vector<std::string>{c.expected})) << AllShots();
  }
}

// Two title codes among one person's salary rows: the generation fails
// and leaves no row of the report.
TEST_F(ZusSettlement, TwoTitleCodesFailTheGeneration) {
  AddPersons({Person("KOWALSKI", "011000")});
  AddSalaries(2025, {Salary("1", "1", "1", "011000", {{"PER", "1000"}}),
                     Salary("2", "1", "2", "012000", {{"PER", "1000"}})});
  AddComponents(2025, {{{"REK", "1"}, {"KGS", "D11"}, {"KZU", "11"}, {"KWO", "1000"}}});
  Snap();
  Key(kKeyEnter);
  EXPECT_NE(Generate(), 0);
  EXPECT_EQ(InShots("Różne kody tytułu ubezpieczenia w pensjach dla liczonego pracownika !"), 1);
  EXPECT_TRUE(Rows("Q5ZUSS", "REC").empty());
  EXPECT_TRUE(Rows("Q5ZUSD", "REC").empty());
}

// The pay items: the basic pay less the reducing components, and a
// negative basic pay written not at all.
TEST_F(ZusSettlement, ThePayItemsOfTheComponents) {
  struct Case {
    const char* basic;
    const char* reducing;
    std::vector<std::string> items;
    int negative;
  } cases[] = {{"6000", "500", {"11|5500.0|1"}, 0}, {"3000", "3500", {}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.basic);
    NextCase();
    AddPersons({Person("KOWALSKI", "011000")});
    AddSalaries(2025, {Salary("1", "1", "1", "011000", {{"PER", "5500"}})});
    AddComponents(2025, {{{"REK", "1"}, {"KGS", "D11"}, {"KZU", "11"}, {"KWO", c.basic},
                          {"DOD", "20250301"}, {"DDO", "20250331"}},
                         {{"REK", "1"}, {"KGS", "P151"}, {"KWO", c.reducing}, {"OBN", "T"},
                          {"DOD", "20250310"}, {"DDO", "20250311"}}});
    if (c.negative) {
      Snap();
      Key(kKeyEnter);
    }
    EXPECT_EQ(Generate(), 0);
    EXPECT_EQ(Rows("Q5ZUSD", "KOD,KWO,REC"), c.items) << AllShots();
    EXPECT_EQ(InShots("Ujemna podstawa pensji zasadniczej !"), c.negative);
    // The reducing P151 is a break period of its own.
    EXPECT_EQ(Rows("Q5ZUSP", "KOD,ILZ,KWO"), (std::vector<std::string>{"151|0|0.0"}));
  }
}

// A pay item of an earlier year goes to that year's amounts (KER while the
// pension base is the larger) besides the month's items; one whose dates
// lie in two years is refused with the "Rok daty DO" alarm and written
// nowhere, the generation going on.
TEST_F(ZusSettlement, APayItemOfAnEarlierYear) {
  struct Case {
    const char* from;
    const char* to;
    int alarms;
    std::vector<std::string> years, items;
  } cases[] = {
      {"20241201", "20241231", 0, {"1|2024|1|800.0"}, {"11|6000.0|1", "12|800.0|1"}},
      {"20241201", "20250131", 1, {}, {"11|6000.0|1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    NextCase();
    AddPersons({Person("KOWALSKI", "011000")});
    AddSalaries(2025, {Salary("1", "1", "1", "011000", {{"PER", "6800"}})});
    AddComponents(2025, {{{"REK", "1"}, {"KGS", "D11"}, {"KZU", "11"}, {"KWO", "6000"}, {"DOD", "20250301"},
                          {"DDO", "20250331"}},
                         {{"REK", "1"}, {"KGS", "D12"}, {"KZU", "12"}, {"KWO", "800"}, {"DOD", c.from}, {"DDO", c.to}}});
    if (c.alarms) {
      Snap();
      Key(kKeyEnter);
    }
    EXPECT_EQ(Generate(), 0) << AllShots();
    EXPECT_EQ(InShots("Rok daty DO 2025 składnika 12"), c.alarms) << AllShots();
    EXPECT_EQ(InShots("nie zgadza się z rokiem datą OD 2024 !"), c.alarms);
    EXPECT_EQ(Rows("Q5ZUSZ", "REK,ROK,TYP,KER"), c.years);
    EXPECT_EQ(Rows("Q5ZUSD", "KOD,KWO,REC"), c.items);
  }
}

// A sickness benefit: its period with the days, the illness code and the
// amount; the absences give the days worked and of duty; the RSA.
TEST_F(ZusSettlement, ABenefitsPeriodAndTheDays) {
  AddPersons({Person("KOWALSKI", "011000")});
  AddSalaries(2025, {Salary("1", "1", "1", "011000", {{"PER", "4000"}})});
  AddComponents(2025, {{{"REK", "1"}, {"KGS", "S313"}, {"DOD", "20250303"}, {"DDO", "20250307"}, {"KCH", "A"},
                        {"KWO", "700"}}});
  AddAbsences({{{"KOD", "1"}, {"KGS", "N313"}, {"DOD", "20250303"}, {"DDO", "20250307"}, {"ILR", "5"}},
               {{"KOD", "1"}, {"KGS", "N999"}, {"DOD", "20250320"}, {"DDO", "20250321"}, {"ILR", "2"}}});
  EXPECT_EQ(Generate(), 0);
  EXPECT_EQ(Rows("Q5ZUSP", "KOD,ILZ,KCH,KWO,KTU"), (std::vector<std::string>{"313|5|A|700.0|011000"}));
  EXPECT_EQ(Rows("Q5ZUSS", "LDP,LDO"), (std::vector<std::string>{"14|19"}));
  EXPECT_TRUE(ZusWorkspace().rsa);
  EXPECT_EQ(ZusWorkspace().insured, 1);
}

// The contracts of the month: one without contributions is asked about
// (Esc skips it); one for a period of last year adds its sickness base to
// last year's type-2 amount.
TEST_F(ZusSettlement, TheContractsOfTheMonth) {
  AddPersons({Person("KOWALSKI", "041100")});
  AddSalaries(2025, {});
  AddComponents(2025, {});
  AddContracts(2025, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"IMI", "JAN"}, {"KTU", "041100"}, {"DAR", "20250305"},
                       {"DDO", "20250305"}, {"BRU", "500"}},
                      {{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"IMI", "JAN"}, {"KTU", "041100"}, {"DAR", "20250310"},
                       {"DDO", "20241220"}, {"PCW", "1000"}, {"PER", "800"}, {"KEU", "78.08"}, {"KZU", "60"},
                       {"FUP", "19.6"}}});
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(Generate(), 0);
  EXPECT_EQ(InShots("Brak składek do umowy z KOWALSKI JAN."), 1) << AllShots();
  EXPECT_EQ(Rows("Q5ZUSS", "PERU,PCWU,KEUU,KZUU,FPPU,KWSU,REC"),
            (std::vector<std::string>{"800.0|1000.0|78.08|60.0|19.6|138.08|1"}));
  EXPECT_EQ(Rows("Q5ZUSZ", "REK,ROK,TYP,KWY,KER"), (std::vector<std::string>{"1|2024|2|1000.0|None"}));
  EXPECT_TRUE(ZusWorkspace().priorYears);
}

TEST_F(ZusSettlement, NoRowForCode0511AndNoEmployeesAtAll) {
  AddPersons({Person("KOWALSKI", "051100")});
  AddSalaries(2025, {Salary("1", "1", "1", "051100", {{"PER", "1000"}})});
  AddComponents(2025, {});
  EXPECT_EQ(Generate(), 0);
  EXPECT_TRUE(Rows("Q5ZUSS", "REC").empty());

  ClearDataFolder();
  AddPersons({});
  // Nobody to settle: the message, and the report is not made.
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(Generate(), kZusNothingToSettle);
  EXPECT_EQ(InShots("Brak danych o płacach !"), 1);
}

// A person row's number follows the highest of the table, deleted rows
// included: a packed or deleted earlier report never lends its number.
TEST_F(ZusSettlement, APersonRowsNumberIsTheTablesHighestPlusOne) {
  AddZus({{{"NAZ", "STARY"}, {"REC", "5"}, {"REK", "3"}}, {{"NAZ", "INNY"}, {"REC", "2"}, {"REK", "3"}}});
  ASSERT_EQ(OpenZusPersonContributionsTable(0), 0);
  ASSERT_EQ(d4go(ZusPersonContributionsBinding.table, 1), 0);
  d4delete(ZusPersonContributionsBinding.table);
  ASSERT_EQ(d4write(ZusPersonContributionsBinding.table, 1), 0);
  d4close(ZusPersonContributionsBinding.table);
  ZusPersonContributionsBinding.table = nullptr;
  AddPersons({Person("KOWALSKI", "011000")});
  AddSalaries(2025, {Salary("1", "1", "1", "011000", {{"PER", "1000"}})});
  AddComponents(2025, {});
  EXPECT_EQ(Generate(), 0);
  EXPECT_EQ(Rows("Q5ZUSS", "NAZ,REC,REK"), (std::vector<std::string>{"INNY|2|3", "KOWALSKI|6|7"}));
}

// A failed generation leaves the tables as they were: the earlier years'
// amounts added for its persons go with their rows.
TEST_F(ZusSettlement, AFailedGenerationLeavesNothingBehind) {
  AddPersons({Person("KOWALSKI", "041100"), Person("NOWAK", "011000")});
  AddSalaries(2025, {Salary("1", "2", "1", "011000", {{"PER", "1000"}}),
                     Salary("2", "2", "2", "012000", {{"PER", "1000"}})});
  AddComponents(2025, {});
  AddContracts(2025, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"KTU", "041100"}, {"DAR", "20250310"},
                       {"DDO", "20241220"}, {"PER", "800"}, {"KEU", "78.08"}}});
  AddYears({{{"REK", "99"}, {"ROK", "2024"}, {"TYP", "1"}, {"KER", "50"}}});
  Snap();
  Key(kKeyEnter);  // message 194
  EXPECT_NE(Generate(), 0);
  EXPECT_TRUE(Rows("Q5ZUSS", "REC").empty());
  EXPECT_EQ(Rows("Q5ZUSZ", "REK,KER"), (std::vector<std::string>{"99|50.0"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A health-only person with a code "04..." goes on the RCA from 2022, on
// the RZA before; each person on any document counts once.
TEST_F(ZusSettlement, TheDocumentsOfAHealthOnlyPerson) {
  struct Case {
    int year;
    bool rca, rza;
  } cases[] = {{2022, true, false}, {2021, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    NextCase();
    SetYear(c.year, "20220410");
    AddPersons({Person("KOWALSKI", "041100"), Person("NOWAK", "011000")});
    AddSalaries(c.year, {Salary("1", "2", "1", "011000", {{"PER", "1000"}, {"PCW", "1000"}})});
    AddComponents(c.year, {});
    AddContracts(c.year, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"KTU", "041100"}, {"DAR", "20220310"},
                           {"DDO", "20220310"}, {"PSZ", "1000"}, {"KZU", "90"}}});
    ASSERT_EQ(OpenContractsTable(c.year, 0), 0);
    ASSERT_EQ(d4go(ContractsBinding.table, 1), 0);
    char bill[9];
    std::snprintf(bill, sizeof bill, "%04d0310", c.year);
    f4assign(BoundField(&ContractsBinding, "DAR"), bill);
    f4assign(BoundField(&ContractsBinding, "DDO"), bill);
    ASSERT_EQ(d4write(ContractsBinding.table, 1), 0);
    d4close(ContractsBinding.table);
    ContractsBinding.table = nullptr;
    RunScreen([&] {
      ASSERT_EQ(LoadZusOptions(), 0);
      ASSERT_EQ(LoadPayrollParameters(), 0);
      ASSERT_EQ(PayrollYearParams(c.year), 0);
      ASSERT_EQ(OpenTaxpayerTable(), 0);
      for (int (*open)() : {+[] { return OpenZusPersonContributionsTable(0); }, +[] { return OpenZusBreaksTable(0); },
                            +[] { return OpenZusBenefitsTable(0); }, +[] { return OpenZusDeclarationsTable(0); }})
        ASSERT_EQ(open(), 0);
      DbfTable* r = ZusDeclarationsBinding.table;
      ASSERT_EQ(d4append_start(r, 0), 0);
      d4blank(r);
      f4assign_long(BoundField(&ZusDeclarationsBinding, "MIE"), 3);
      f4assign_long(BoundField(&ZusDeclarationsBinding, "REC"), 1);
      ASSERT_EQ(d4append(r), 0);
      ZusWorkspace() = ZusReportWorkspace{};
      EXPECT_EQ(GenerateZusSettlement(), 0);
      for (TableBinding* b : {&ZusPersonContributionsBinding, &ZusBreaksBinding, &ZusBenefitsBinding,
                              &ZusDeclarationsBinding, &TaxpayerBinding})
        if (b->table) {
          d4close(b->table);
          b->table = nullptr;
        }
    });
    EXPECT_TRUE(ZusWorkspace().rca);  // NOWAK's salary in any case
    EXPECT_EQ(ZusWorkspace().rza, c.rza);
    EXPECT_EQ(ZusWorkspace().insured, 2);
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

class ZusOwners : public ZusSettlement {
 protected:
  void Owners(int year, const std::vector<Fields>& owners, const std::vector<Fields>& periods) {
    ASSERT_EQ(OpenOwnerZusContributionsTable(year, 0), 0);
    Append(&OwnerZusContributionsBinding, owners);
    ASSERT_EQ(OpenPartnerContributionItemsTable(0), 0);
    Append(&PartnerContributionItemsBinding, periods);
  }
  // The generation with ZUS option 26 as given.
  int GenerateWith(char option26) {
    int rc = -99;
    RunScreen([&] {
      ASSERT_EQ(LoadZusOptions(), 0);
      ZusOptions.option26 = option26;
      ASSERT_EQ(LoadPayrollParameters(), 0);
      ASSERT_EQ(PayrollYearParams(env->workingYear), 0);
      ASSERT_EQ(OpenTaxpayerTable(), 0);
      for (int (*open)() : {+[] { return OpenZusPersonContributionsTable(0); }, +[] { return OpenZusBreaksTable(0); },
                            +[] { return OpenZusBenefitsTable(0); }, +[] { return OpenZusDeclarationsTable(0); }})
        ASSERT_EQ(open(), 0);
      DbfTable* r = ZusDeclarationsBinding.table;
      ASSERT_EQ(d4append_start(r, 0), 0);
      d4blank(r);
      f4assign_long(BoundField(&ZusDeclarationsBinding, "MIE"), 3);
      f4assign_long(BoundField(&ZusDeclarationsBinding, "REC"), 7);
      ASSERT_EQ(d4append(r), 0);
      ZusWorkspace() = ZusReportWorkspace{};
      rc = GenerateZusSettlement();
      for (TableBinding* b : {&ZusPersonContributionsBinding, &ZusBreaksBinding, &ZusBenefitsBinding,
                              &ZusDeclarationsBinding, &TaxpayerBinding})
        if (b->table) {
          d4close(b->table);
          b->table = nullptr;
        }
    });
    return rc;
  }
  std::vector<std::string> Rows(int year, const char* table, const std::string& fields) {
    char file[32];
    std::snprintf(file, sizeof file, "/%s%02d.DBF", table, year % 100);
    return DbfRows(data + file, fields);
  }
};

TEST_F(ZusOwners, TheOwnersOfTheMonthAreJoined) {
  SetYear(2022, "20220410");
  AddPersons({Person("KOWALSKI", "011000")});
  AddSalaries(2022, {});
  AddComponents(2022, {});
  Owners(2022,
         {{{"MIE", "3"}, {"NUM", "1"}, {"ROP", "T"}, {"ILR", "1"}, {"ILP", "1"}, {"NAZ", "WLASCICIEL"},
           {"TID", "N"}, {"NIP", "123-456-32-18"}, {"KTU", "057000"}, {"KCU", "80"}, {"KEU", "300"}, {"REC", "11"},
           {"RZT", "T"}},
          {{"MIE", "3"}, {"NUM", "2"}, {"ROP", "T"}, {"NAZ", "DRUGI"}, {"REC", "12"}},
          {{"MIE", "3"}, {"NUM", "1"}, {"ROP", "N"}, {"NAZ", "TRZECI"}, {"REC", "13"}}},
         {{{"REK", "11"}, {"KTU", "057000"}, {"KZU", "313"}, {"DOD", "20220301"}, {"DDO", "20220305"},
           {"KWO", "100"}}});
  EXPECT_EQ(GenerateWith('T'), 0);
  EXPECT_EQ(Rows(2022, "Q5ZUSS", "NAZ,NID,MWS,CWS,KCPP,KCUP,KEPP,RZT,REC,REK"),
            (std::vector<std::string>{"WLASCICIEL|1234563218|1|1|80.0|None|300.0|N|1|7"}));
  EXPECT_EQ(Rows(2022, "Q5ZUSP", "KOD,KWO,REC"), (std::vector<std::string>{"313|100.0|1"}));
  EXPECT_TRUE(ZusWorkspace().rca);
  EXPECT_TRUE(ZusWorkspace().rsa);
  EXPECT_EQ(ZusWorkspace().ownerRows, 1);
  EXPECT_EQ(ZusWorkspace().insured, 1);
}

TEST_F(ZusOwners, BeforeTheYear2022AnOwnerOfRztTGoesOnTheRza) {
  SetYear(2021, "20210410");
  AddPersons({Person("KOWALSKI", "011000")});
  AddSalaries(2021, {});
  AddComponents(2021, {});
  Owners(2021, {{{"MIE", "3"}, {"NUM", "1"}, {"ROP", "T"}, {"NAZ", "WLASCICIEL"}, {"KTU", "057000"},
                 {"KEU", "300"}, {"REC", "11"}, {"RZT", "T"}}},
         {});
  EXPECT_EQ(GenerateWith('T'), 0);
  EXPECT_TRUE(ZusWorkspace().rza);
  EXPECT_FALSE(ZusWorkspace().rca);
  // With option 26 'N' no owner is joined.
  NextCase();
  SetYear(2021, "20210410");
  AddPersons({Person("KOWALSKI", "011000")});
  AddSalaries(2021, {});
  AddComponents(2021, {});
  Owners(2021, {{{"MIE", "3"}, {"NUM", "1"}, {"ROP", "T"}, {"NAZ", "WLASCICIEL"}, {"REC", "11"}}}, {});
  EXPECT_EQ(GenerateWith('N'), 0);
  EXPECT_TRUE(Rows(2021, "Q5ZUSS", "REC").empty());
}

}  // namespace
