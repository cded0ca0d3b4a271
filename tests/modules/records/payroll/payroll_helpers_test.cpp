// The working-time calendar by year, the PIT-4R advances table of a new
// year, the payee of a payment order from an employee and the record
// history window, judged by dbfread where they write.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/decl/payments/payment_orders.h"
#include "common/lists/record_history.h"
#include "common/tables/catalogue.h"
#include "common/tables/settings.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/rights.h"
#include "env/text/codepage.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/working_calendar.h"
#include "tests/modules/records/records_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Type;

using PayrollHelpers = rectest::RecordsScreen;

// The hours and days of a month as the calendar's table holds them.
std::pair<std::string, std::string> Stored(const std::vector<std::string>& rows, int month) {
  std::string hours, days;
  for (const std::string& r : rows) {
    const std::size_t bar = r.find('|');
    // The number before the bar picks the row, and std::stoi throws when no digits stand there, so
    // the caller must ask dbfread for the numeric field first.
    const int number = std::stoi(r.substr(0, bar));
    if (number == month) hours = r.substr(bar + 1);
    // A month's days stand twelve rows after its hours: for November the hours come from row 11
    // and the days from row 23. A month that is not in the table leaves both strings empty, which
    // no expected pair equals.
    if (number == month + 12) days = r.substr(bar + 1);
  }
  return {hours, days};
}

TEST_F(PayrollHelpers, TheCalendarsDefaultsByYear) {
  struct Case {
    int year;
    int month;
    int hours, days;
  } cases[] = {
      {2024, 1, 168, 21}, {2024, 11, 152, 19}, {2027, 4, 160, 19}, {2025, 12, 160, 20},
      {2026, 1, 160, 20}, {2026, 3, 176, 22}, {2026, 7, 184, 23},  {2026, 12, 160, 20},
      {2023, 12, 152, 19},
  };
  // The data folder is kept between the cases, so the four cases of 2026 share one table: the
  // first call makes it, and the later ones must give the same defaults from the rows already
  // there.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month));
    ASSERT_EQ(PayrollYearParams(c.year), 0);
    // These arrays are indexed by the month's own number, 12 being December, with no shift to
    // zero.
    EXPECT_EQ(PayrollCalendarData.hoursOfMonth[c.month], c.hours);
    EXPECT_EQ(PayrollCalendarData.daysOfMonth[c.month], c.days);
    // The defaults were appended to the year's table.
    char file[32];
    // Only the last two digits of the year go into the name, so 2024 is read from /Q5PAZR24.DBF.
    std::snprintf(file, sizeof file, "/Q5PAZR%02d.DBF", c.year % 100);
    const auto rows = DbfRows(data + file, "K3,IN");
    // The comparison is of text, so dbfread must give whole numbers: "168.0" would not match
    // "168".
    EXPECT_EQ(Stored(rows, c.month), (std::pair<std::string, std::string>{std::to_string(c.hours),
                                                                             std::to_string(c.days)}));
  }
}

// A stored value is the year's, whatever the default says.
TEST_F(PayrollHelpers, AStoredValueIsNeverOverwritten) {
  // The first call makes the table of 2025 with its defaults and loads it, so the values set below
  // replace defaults that are already stored.
  ASSERT_EQ(PayrollYearParams(2025), 0);
  // Index 11 here and index 12 in hoursOfMonth below are both December, the one array counted from
  // 0 and the other from 1. The defaults of that month are 160 hours and 20 days, so 168 and 21
  // cannot be mistaken for them.
  PayrollCalendarData.hours[11] = 168;
  PayrollCalendarData.days[11] = 21;
  // Nine bytes are the eight digits and the closing zero; the check below reads the eight digits
  // alone.
  std::memcpy(PayrollCalendarData.transferDates[0], "20250220", 9);
  ASSERT_EQ(PayrollMonthParams(2025), 0);
  // Loading the year once more is the step that could put the defaults back over the changed
  // values.
  ASSERT_EQ(PayrollYearParams(2025), 0);
  EXPECT_EQ(PayrollCalendarData.hoursOfMonth[12], 168);
  EXPECT_EQ(PayrollCalendarData.daysOfMonth[12], 21);
  EXPECT_EQ(std::string(PayrollCalendarData.transferDates[0], 8), "20250220");
}

TEST_F(PayrollHelpers, APit4TableOfANewYearGetsItsTwelveMonthsOnce) {
  // The second pass opens a table that already has its rows; twelve more appended then would show
  // as 24 months in the check below.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(OpenPit4AdvancesTable(), 0);
    d4close(Pit4AdvancesBinding.table);
    // The binding is cleared along with the close, so that the next pass starts without a pointer
    // to a closed table.
    Pit4AdvancesBinding.table = nullptr;
  }
  EXPECT_EQ(DbfRows(data + "/Q5PZAL25.DBF", "MIE"),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
}

TEST_F(PayrollHelpers, ThePayeeOfAPaymentOrderFromTheEmployee) {
  // A street line that fits the first field, and one of a town that differs
  // from the post office, which does not.
  struct Case {
    const char* town;
    const char* street;
    const char* house;
    // Left empty for the address that is too long for one field: the loop then checks both fields
    // together instead of each by itself.
    std::string ao1, ao2;
  } cases[] = {
      {"WARSZAWA", "LIPOWA", "7", "LIPOWA 7/3", "00-950 WARSZAWA"},
      {"KONSTANCIN-JEZIORNA GMINA", "ALEJA PIŁSUDSKIEGO I", "123456789", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.town);
    ASSERT_EQ(OpenEmployeesTable(0), 0);
    DbfTable* e = EmployeesBinding.table;
    // Two equal employees are added so that the one used can be record 2; a number taken from the
    // first record would then be seen in KOO.
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(d4append_start(e, 0), 0);
      d4blank(e);
      f4assign(BoundField(&EmployeesBinding, "NAZ"), "NOWAK");
      f4assign(BoundField(&EmployeesBinding, "IM1"), "ANNA");
      f4assign(BoundField(&EmployeesBinding, "KOD"), "00-950");
      f4assign(BoundField(&EmployeesBinding, "MIA"), c.town);
      f4assign(BoundField(&EmployeesBinding, "POC"), "WARSZAWA");
      f4assign(BoundField(&EmployeesBinding, "ULI"), Utf8ToCodePage(c.street).c_str());
      f4assign(BoundField(&EmployeesBinding, "NRD"), c.house);
      f4assign(BoundField(&EmployeesBinding, "NRM"), "3");
      f4assign(BoundField(&EmployeesBinding, "BAN"), "PKO BP");
      f4assign(BoundField(&EmployeesBinding, "KON"), "12 3456");
      ASSERT_EQ(d4append(e), 0);
    }
    ASSERT_EQ(OpenTransferOrdersTable(0), 0);
    DbfTable* o = TransferOrdersBinding.table;
    // The payee is written into the current record of the orders table, so a blank order must be
    // there before the filling.
    ASSERT_EQ(d4append_start(o, 0), 0);
    d4blank(o);
    ASSERT_EQ(d4append(o), 0);
    // FillPayeeFromEmployee takes no arguments and works from the current records of the two bound
    // tables, so the employee has to be chosen first.
    ASSERT_EQ(d4go(e, 2), 0);
    EXPECT_EQ(FillPayeeFromEmployee(), 0);
    // Trailing blanks of the fixed-width field are cut and the code page turned into UTF-8, so the
    // result can be compared with the literals of this source.
    auto text = [](const char* name) {
      return quiltest::Utf8(FldQStr(BoundField(&TransferOrdersBinding, name), kQsTrimRight));
    };
    EXPECT_EQ(text("NO1"), "NOWAK");
    EXPECT_EQ(text("NO2"), "ANNA");
    EXPECT_EQ(text("BAO"), "PKO BP");
    EXPECT_EQ(text("KNO"), "12 3456");
    // The employee's record number, padded with zeros to five places: record 2 gives 00002.
    EXPECT_EQ(text("KOO"), "00002");
    EXPECT_EQ(f4long(BoundField(&TransferOrdersBinding, "SOO")), 4);
    if (!c.ao1.empty()) {
      EXPECT_EQ(text("AO1"), c.ao1);
      EXPECT_EQ(text("AO2"), c.ao2);
    } else {
      // The long line and the postal line wrapped over both fields.
      const std::string both = text("AO1") + " " + text("AO2");
      // Joined with one space, a line broken between two words is whole again, so the check does
      // not depend on where the wrapping falls. A break inside a word would fail it.
      EXPECT_NE(both.find("KONSTANCIN-JEZIORNA GMINA ALEJA PIŁSUDSKIEGO I 123456789/3"), std::string::npos) << both;
      EXPECT_NE(both.find("00-950 WARSZAWA"), std::string::npos) << both;
      EXPECT_FALSE(text("AO2").empty());
    }
    d4close(e);
    d4close(o);
    EmployeesBinding.table = TransferOrdersBinding.table = nullptr;
    // With the employees' file and its index gone, the next case's employees are again records 1
    // and 2. The orders table stays, and the next case appends an order of its own.
    std::remove((data + "/Q5PRAC.DBF").c_str());
    std::remove((data + "/Q5PRAC.MDX").c_str());
  }
}

// The work tables: made empty with the layout of their table and no index,
// an old file replaced; the list-copy tables opened again as they were left.
TEST_F(PayrollHelpers, TheWorkTablesOfThePayrollPrintsAndTheListCopy) {
  struct Case {
    const char* file;
    int (*make)();
    // Null where the table has no way of being opened again with its rows kept; the reopening
    // check is then passed over.
    int (*reopen)();
    TableBinding* binding;
    const char* layoutOf;  // the table whose fields the work table has
    const char* field;     // one of the fields its users read by name
  } cases[] = {
      {"Q5PETM25.DBF", CreateSalaryWorkTable, nullptr, &SalaryWorkBinding, "Q5PENS25.DBF", "KRP"},
      {"Q5PENSEX.DBF", [] { return OpenSalaryExportTable(1); }, [] { return OpenSalaryExportTable(0); },
       &SalaryExportBinding, "Q5PENS25.DBF", "REC"},
      {"Q5PESKEX.DBF", [] { return OpenComponentExportTable(1); }, [] { return OpenComponentExportTable(0); },
       &ComponentExportBinding, "Q5PESK25.DBF", "KGS"},
  };
  // Opened and closed at once: the layout check below reads the files of these two tables from the
  // disk, so they have to exist there.
  ASSERT_EQ(OpenSalariesTable(2025, 0, 0), 0);
  ASSERT_EQ(OpenSalaryComponentsTable(2025, 0, 0), 0);
  d4close(SalariesBinding.table);
  d4close(SalaryComponentsBinding.table);
  SalariesBinding.table = SalaryComponentsBinding.table = nullptr;
  // The fields of a table as dbfread reads them: name, type and length.
  auto fieldsOf = [&](const std::string& file) {
    // The fields are joined in the order of the file, so a changed order counts as a difference,
    // just as a changed name, type or length does. The number of decimals is not compared.
    const std::string script = dir->file("fields.py");
    quiltest::WriteFile(script, "import sys, dbfread\n"
                                "print(','.join(f.name + f.type + str(f.length) for f in dbfread.DBF(sys.argv[1]).fields))\n");
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + file + "'", &out), 0) << out;
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The second pass makes the table over a file that holds the row of the first, and must still
    // find it empty. The row added in the second pass stays for the checks after the loop.
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_EQ(c.make(), 0);
      DbfTable* t = c.binding->table;
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(d4reccount(t), 0) << "pass " << pass;
      ASSERT_NE(BoundField(c.binding, c.field), nullptr);
      // A row left behind, which the next making replaces.
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign_long(BoundField(c.binding, "MIE"), 7);
      ASSERT_EQ(d4append(t), 0);
      d4close(t);
      c.binding->table = nullptr;
    }
    // The first eight characters are the name without its extension, so Q5PETM25.DBF is checked
    // for Q5PETM25.MDX.
    EXPECT_FALSE(std::filesystem::exists(data + "/" + std::string(c.file).substr(0, 8) + ".MDX"));
    const std::string fields = fieldsOf(data + "/" + c.file);
    EXPECT_EQ(fields, fieldsOf(data + "/" + c.layoutOf));
    // Two empty or cut outputs would be equal as well; the length shows that a real list of fields
    // was compared.
    EXPECT_GT(fields.size(), 100u) << fields;
    if (c.reopen) {
      ASSERT_EQ(c.reopen(), 0);
      // Opening without making anew must keep the row which the last pass left.
      EXPECT_EQ(d4reccount(c.binding->table), 1);
      d4close(c.binding->table);
      c.binding->table = nullptr;
    }
    EXPECT_EQ(DbfRows(data + "/" + c.file, "MIE"), (std::vector<std::string>{"7"}));
  }
}

// Each station makes its own work tables: a second station's card or copy
// never empties the table the first one is filling.
TEST_F(PayrollHelpers, EachStationHasItsOwnWorkTables) {
  ASSERT_EQ(OpenSalariesTable(2025, 0, 0), 0);
  ASSERT_EQ(OpenSalaryComponentsTable(2025, 0, 0), 0);
  d4close(SalariesBinding.table);
  d4close(SalaryComponentsBinding.table);
  SalariesBinding.table = SalaryComponentsBinding.table = nullptr;
  // A copy, not a pointer, because the buffer itself is written over for each station and put back
  // at the end.
  const std::string remembered = env->stationOption;
  struct Case {
    int (*make)();
    TableBinding* binding;
    const char* ofB2;
    const char* ofC3;
  } cases[] = {
      {CreateSalaryWorkTable, &SalaryWorkBinding, "Q5PETM25B2.DBF", "Q5PETM25C3.DBF"},
      {[] { return OpenSalaryExportTable(1); }, &SalaryExportBinding, "Q5PENSEXB2.DBF", "Q5PENSEXC3.DBF"},
      {[] { return OpenComponentExportTable(1); }, &ComponentExportBinding, "Q5PESKEXB2.DBF", "Q5PESKEXC3.DBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ofB2);
    // The station's two characters go into the file name after the usual eight: B2 turns
    // Q5PETM25.DBF into Q5PETM25B2.DBF.
    std::snprintf(env->stationOption, sizeof env->stationOption, "-#B2");
    ASSERT_EQ(c.make(), 0);
    ASSERT_EQ(d4append_start(c.binding->table, 0), 0);
    d4blank(c.binding->table);
    f4assign_long(BoundField(c.binding, "MIE"), 4);
    ASSERT_EQ(d4append(c.binding->table), 0);
    d4close(c.binding->table);
    // Both stations are played in one process through the same binding, so the first one's table
    // has to be closed and let go before the second makes its own.
    c.binding->table = nullptr;
    std::snprintf(env->stationOption, sizeof env->stationOption, "-#C3");
    ASSERT_EQ(c.make(), 0);
    EXPECT_EQ(d4reccount(c.binding->table), 0);
    d4close(c.binding->table);
    c.binding->table = nullptr;
    // Read only after station C3 has made its table, so the row with month 4 proves that the
    // making did not touch the file of B2.
    EXPECT_EQ(DbfRows(data + "/" + c.ofB2, "MIE"), (std::vector<std::string>{"4"}));
    EXPECT_TRUE(std::filesystem::exists(data + "/" + c.ofC3));
  }
  std::snprintf(env->stationOption, sizeof env->stationOption, "%s", remembered.c_str());
}

// One equipment record with a scrambled stamp in INF, kept current for the tests. A test that
// closes the table must renew both t and inf, since they point into the open table.
class RecordHistory : public PayrollHelpers {
 protected:
  void SetUp() override {
    PayrollHelpers::SetUp();
    ASSERT_EQ(OpenEquipmentTable(0), 0);
    t = EquipmentBinding.table;
    inf = BoundField(&EquipmentBinding, "INF");
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    set_pass_inf(1, inf);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4go(t, 1), 0);
    // The length is given because the scrambled bytes may hold a zero, and a field's text in the
    // record buffer has no end mark of its own.
    before = std::string(f4ptr(inf), 32);
  }
  std::string Plain() const {
    // The unscrambling works in place, so it is done on a copy and the record keeps its stored
    // bytes.
    std::string s(f4ptr(inf), 32);
    deconver_pass(s.data(), 32, 1);
    return s;
  }
  DbfTable* t = nullptr;
  DbfField* inf = nullptr;
  std::string before;
};

TEST_F(RecordHistory, OnlyTheAdministratorChangesIt) {
  env->userRecNo = 2;
  EXPECT_EQ(EditRecordHistory(inf), 0);
  EXPECT_EQ(Shown("Zabroniony dostęp !"), 1);
  EXPECT_EQ(std::string(f4ptr(inf), 32), before);
}

TEST_F(RecordHistory, F2StoresTheStampAsAnAddition) {
  env->userRecNo = 1;
  // The stamp starts as an M, so the D found at the end can only come from the edit.
  ASSERT_EQ(Plain()[0], 'M');
  // The keys are queued before the screen runs. The date is typed as day, month and year, so
  // 010226 is stored as 20260201.
  Type("KOWALSKA");
  Key(kKeyEnter);
  Type("010226");
  Key(kKeyF2);
  int rc = 0;
  RunScreen([&] { rc = EditRecordHistory(inf); });
  EXPECT_EQ(rc, 1) << AllShots();
  // Closing and opening again makes the checks read the stamp from the file and not from a record
  // still in memory.
  d4close(t);
  EquipmentBinding.table = nullptr;
  ASSERT_EQ(OpenEquipmentTable(0), 0);
  t = EquipmentBinding.table;
  inf = BoundField(&EquipmentBinding, "INF");
  ASSERT_EQ(d4go(t, 1), 0);
  const std::string plain = Plain();
  EXPECT_EQ(plain[0], 'D');
  // The name begins after the letter and has 15 places, which puts the date at position 16.
  EXPECT_EQ(plain.substr(1, 8), "KOWALSKA") << plain;
  EXPECT_EQ(plain.substr(16, 8), "20260201") << plain;
  // Kept scrambled: the stored stamp is not the plain text.
  EXPECT_NE(std::string(f4ptr(inf), 32), plain);
}

// F4 in the user's name lists the users; the chosen one's login name goes
// into the stamp.
TEST_F(RecordHistory, F4PicksTheUserFromTheUsersList) {
  maintest::AddUser("ADMIN", "tajne1");
  maintest::AddUser("ZOFIA", "tajne2", 0xFF, false, 11);
  OperatorNamesRecord operators{};
  ASSERT_EQ(OpenOperatorNamesTable(&operators), 0);
  ASSERT_EQ(d4append_start(operators.table, 0), 0);
  d4blank(operators.table);
  f4assign(operators.fields[0], Utf8ToCodePage("Zofia Żółkiewska").c_str());
  // The 2 ties the full name to the second user added above, ZOFIA, so the list shows the two side
  // by side.
  f4assign_long(operators.fields[1], 2);
  ASSERT_EQ(d4append(operators.table), 0);
  // Closed here so that the count of open tables at the end is not raised by the test's own work.
  d4close(operators.table);
  env->userRecNo = 1;
  Key(kKeyF4);
  uitest::Snap();
  // The list opens on the first user, so one step down reaches ZOFIA.
  Key(kKeyDown);
  Key(kKeyEnter);  // ZOFIA, and on to the date
  Type("150326");
  Key(kKeyF2);
  int rc = 0;
  RunScreen([&] { rc = EditRecordHistory(inf); });
  EXPECT_EQ(rc, 1) << AllShots();
  ASSERT_EQ(uitest::Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(maintest::Shows(uitest::Snapshots()[0], "ZOFIA           Zofia Żółkiewska")) << uitest::Snapshots()[0];
  const std::string plain = Plain();
  // One letter, the five of ZOFIA and ten blanks: the shorter name is padded up to the date.
  EXPECT_EQ(plain.substr(0, 16), "DZOFIA          ") << plain;
  EXPECT_EQ(plain.substr(16, 8), "20260315") << plain;
  EXPECT_EQ(OpenTables(), 1);  // the equipment table only: the users' tables are closed
}

}  // namespace
