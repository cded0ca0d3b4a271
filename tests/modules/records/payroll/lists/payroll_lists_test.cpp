// The payroll lists on the headless console: the list of the year, adding
// rows through the salary window (the payment date of the list taken by
// its second row, a date outside the month refused, Esc leaving nothing),
// the year-to-date sums of a changed row under a month filter, the prints'
// filter checks and the payment order's fill, judged by dbfread.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "common/decl/payments/payment_orders.h"
#include "common/tables/catalogue.h"
#include "common/transfer/transfer_window.h"
#include "modules/records/payroll/lists/payroll_list_filter.h"
#include "modules/records/payroll/lists/payroll_lists_browse.h"
#include "modules/records/payroll/salary/salary_context.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using liststest::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class PayrollLists : public liststest::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    SetYear(2026, "20260310");
  }
  void TwoEmployees() {
    AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"}, {"KTU", "011000"}},
                {{"NAZ", "WÓJCIK"}, {"IM1", "PIOTR"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19900101"}, {"KTU", "011000"}}});
  }
  // " Listy płac " of the payroll menu on the queued keys.
  void RunLists() { RunScreen([] { PayrollMenuDispatch(1); }); }
  // An employee with the reduction of the advance, the basic costs and
  // both funds; `more` adds or changes fields.
  void OneEmployee(const Fields& more = {}) {
    Fields p{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"}, {"KTU", "011000"},
             {"ZMN", "1"},     {"RKO", "1"},    {"ULG", "T"}, {"CFP", "T"}, {"CFG", "T"}};
    p.insert(p.end(), more.begin(), more.end());
    AddPersons({p});
  }
  // " Dopisz " of the first person's salary of list 1, March, paid on
  // 10-03-26: the window's components opened with F3.
  static void NewSalaryToItsComponents() {
    Key('d');
    Key(kKeyEnter);  // the person
    Key(kKeyF2);     // list 1, March
    Type("100326");
    Key(kKeyEnter);
    Key(kKeyF3);
  }
  // The salary window shot and the row stored; the lists left.
  static void ShotAndStore() {
    Snap();
    Key(kKeyF2);
    Key(kKeyEsc);
    Key(kKeyEsc);
  }
};

TEST_F(PayrollLists, TheListOfTheYearAndAnEmployeeWithoutBirthDate) {
  AddPersons({{{"NAZ", "ZIELIŃSKI"}, {"IM1", "TOMASZ"}, {"STA", "A"}, {"ROD", "P"}}});
  Snap();
  Key('d');
  Key(kKeyEnter);  // the person
  Snap();
  Key(kKeyEnter);  // "Brak daty urodzenia pracownika!"
  Key(kKeyEsc);
  RunLists();
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  for (const char* text : {"Lista płac 2026", "m-c", "lista", "nazwisko", "imię 1", "brutto", "do wypłaty"})
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], text)) << text << "\n" << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "różnica zal.")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Brak daty urodzenia pracownika!")) << Snapshots()[1];
  EXPECT_TRUE(Salaries(2026, "KOD").empty());
}

// The second person of list 1 of March takes the payment date the first
// one's row was given; a date in April for the first is refused.
TEST_F(PayrollLists, TheSecondRowOfAListTakesItsPaymentDate) {
  TwoEmployees();
  Key('d');
  Key(kKeyEnter);  // NOWAK
  Key(kKeyF2);     // list 1, March
  Snap();          // the salary window, the cursor past the name and code on the date
  Type("100426");  // a payment date in April
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // "Data poza miesiącem pensji."
  Type("100326");
  Key(kKeyEnter);
  Key(kKeyF2);     // the row stored
  Key(kKeyDown);   // WÓJCIK
  Key(kKeyEnter);
  Key(kKeyF2);
  Type("7");       // the cursor skipped the name, the code and the date: the components entry,
  Snap();          // which offers F3 and takes no typing
  Key(kKeyF2);
  Key(kKeyEsc);    // the pick list of the next row
  Key(kKeyEsc);
  RunLists();
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "NAZWISKO.. NOWAK")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Data poza miesiącem pensji.")) << Snapshots()[1];
  EXPECT_TRUE(maintest::Shows(Snapshots()[2], "[F3]-Składniki")) << Snapshots()[2];
  EXPECT_FALSE(maintest::Shows(Snapshots()[2], "SKŁADNIKI: 7")) << Snapshots()[2];
  EXPECT_TRUE(maintest::Shows(Snapshots()[2], "data wypłaty.. 10-03/26")) << Snapshots()[2];
  EXPECT_EQ(SalariesText(2026, "NAZ,MIE,NRL,DWY,REC"),
            (std::vector<std::string>{"NOWAK|3|1|2026-03-10|1", "WÓJCIK|3|1|2026-03-10|2"}));
}

// Esc in the window of a new row leaves neither the row nor a component.
TEST_F(PayrollLists, EscInTheWindowOfANewRowLeavesNothing) {
  TwoEmployees();
  AddComponents(2026, {{{"REK", "1"}, {"KGS", "PZAS"}, {"KWO", "5000"}}});
  Key('d');
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);  // the window: the add ends
  Key(kKeyEsc);
  RunLists();
  EXPECT_TRUE(Salaries(2026, "KOD").empty()) << AllShots();
  // The component numbered like the discarded row went with it.
  EXPECT_TRUE(Components(2026, "REK").empty());
}

// A row numbered after a pack of the table: the highest number + 1, never
// the number of a row that is still there.
TEST_F(PayrollLists, ARowIsNumberedAboveTheHighestNumber) {
  TwoEmployees();
  AddSalaries(2026, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"MIE", "1"}, {"NRL", "1"}, {"REC", "7"}, {"DWY", "20260110"}}});
  Key('d');
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunLists();
  EXPECT_EQ(Salaries(2026, "MIE,REC"), (std::vector<std::string>{"1|7", "3|8"})) << AllShots();
}

// The year to date of a changed March row counts January and February
// also while the list shows only March.
TEST_F(PayrollLists, AChangedRowUnderAMonthFilterCountsTheWholeYear) {
  TwoEmployees();
  AddSalaries(2026, {{{"KOD", "1"}, {"MIE", "1"}, {"NRL", "1"}, {"DWY", "20260131"}, {"BRP", "5000"}, {"KUZ", "250"},
                      {"DOP", "4064.50"}},
                     {{"KOD", "1"}, {"MIE", "2"}, {"NRL", "1"}, {"DWY", "20260227"}, {"BRP", "5000"}, {"KUZ", "250"},
                      {"DOP", "4064.50"}},
                     {{"KOD", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"DWY", "20260310"}, {"BRP", "5000"}, {"POS", "12"}}});
  PayrollListState st = WithLists([](PayrollListState* s) {
    s->noFilter = 0;
    s->monthOn = 1;
    s->monthValue = 3;
    s->mode = 1;
    d4go(SalariesBinding.table, 3);
    PrepareSalaryModify();
  });
  EXPECT_DOUBLE_EQ(st.grossEarlierMonths, 10000.00);
  EXPECT_DOUBLE_EQ(st.costsYear, 500.00);
  EXPECT_DOUBLE_EQ(st.incomeYear, 8129.00);
  EXPECT_DOUBLE_EQ(st.taxRate, 12);
}

TEST_F(PayrollLists, ThePrintsAskForTheirFilter) {
  TwoEmployees();
  AddSalaries(2026, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"MIE", "3"}, {"NRL", "1"}, {"DWY", "20260310"}}});
  Key('r');
  Key('l');
  Key(kKeyEsc);  // the filter window left
  Snap();
  Key(kKeyEnter);
  Key('k');
  Key(kKeyEsc);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);  // the print menu, which stays after its items
  Key(kKeyEsc);
  RunLists();
  EXPECT_EQ(InShots("Ustaw filtr na miesiąc."), 1) << AllShots();
  EXPECT_EQ(InShots("Ustaw filtr na pracownika."), 1) << AllShots();
}

// The payment order of a row: to the account, or the whole pay when
// nothing is split, never a cash payment.
TEST_F(PayrollLists, ThePaymentOrderOfARow) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"},
               {"KON", "12 1020 1026 0000 1202 0012 3456"}},
              {{"NAZ", "KOT"}, {"IM1", "EWA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"}}});
  struct Case {
    const char *pco, *sco, *wyp, *kwo;
    int person;
  } cases[] = {{"3638.19", "0", "3638.19", "3638.19", 1},
               {"0", "3638.19", "3638.19", "0.0", 1},
               {"0", "0", "3638.19", "3638.19", 1},
               {"100", "0", "100", "100.0", 2}};
  AddSalaries(2026, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pco);
    ASSERT_EQ(OpenTransferOrdersTable(0), 0);
    d4close(TransferOrdersBinding.table);
    TransferOrdersBinding.table = nullptr;
    Key(kKeyEnter);  // a warning, when one comes
    WithLists([&](PayrollListState*) {
      ASSERT_EQ(OpenTransferOrdersTable(0), 0);
      DbfTable* s = SalariesBinding.table;
      d4blank(s);
      f4assign_long(BoundField(&SalariesBinding, "KOD"), c.person);
      f4assign_long(BoundField(&SalariesBinding, "MIE"), 3);
      f4assign_double(BoundField(&SalariesBinding, "PCO"), std::stod(c.pco));
      f4assign_double(BoundField(&SalariesBinding, "SCO"), std::stod(c.sco));
      f4assign_double(BoundField(&SalariesBinding, "WYP"), std::stod(c.wyp));
      d4go(EmployeesBinding.table, c.person);
      DbfTable* o = TransferOrdersBinding.table;
      ASSERT_EQ(d4append_start(o, 0), 0);
      d4blank(o);
      FillSalaryPaymentOrder();
      ASSERT_EQ(d4append(o), 0);
      d4flush(o);
    });
    platform::HeadlessClearScript();
  }
  const std::vector<std::string> orders = DbfRows(data + "/Q5PLEW26.DBF", "KWO,SYP,TY1,ROW", "encoding='latin-1'");
  ASSERT_EQ(orders.size(), 4u);
  EXPECT_EQ(liststest::Utf8Rows({orders[0]})[0], "3638.19|PŁACE|Pobory za  3/2026|P");
  EXPECT_EQ(orders[1].substr(0, 4), "0.0|");
  EXPECT_EQ(orders[2].substr(0, 8), "3638.19|");
  EXPECT_EQ(orders[3].substr(0, 6), "100.0|");
}

// Rows of no person (0) or of a person past the card file show with a
// blank card, which is never written over the person that was current.
TEST_F(PayrollLists, RowsWithoutAPersonLeaveTheCardsAlone) {
  TwoEmployees();
  AddSalaries(2026, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"MIE", "1"}, {"NRL", "1"}},
                     {{"KOD", "0"}, {"NAZ", "BEZ KARTY"}, {"MIE", "1"}, {"NRL", "1"}},
                     {{"KOD", "9"}, {"NAZ", "DALEKO"}, {"MIE", "1"}, {"NRL", "1"}},
                     {{"KOD", "2"}, {"NAZ", "WOJCIK"}, {"MIE", "1"}, {"NRL", "1"}}});
  for (int i = 0; i < 4; ++i) Key(kKeyUp);
  Key(kKeyF2);  // the preview of a row
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunLists();
  EXPECT_EQ(Persons("REK,DAU"), (std::vector<std::string>{"1|1985-04-12", "2|1990-01-01"})) << AllShots();
}

// The PPK statement: the basic and additional parts of both sides from the
// PPK base and the basic rates (2.0 and 1.5 %); with "czy PPK" a row
// without the employer's part is left out.
TEST_F(PayrollLists, ThePpkStatementSplitsTheBasicAndAdditionalParts) {
  PrintIntoSpool();
  TwoEmployees();
  AddSalaries(2026, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IMI", "ANNA"}, {"MIE", "3"}, {"NRL", "1"}, {"DZP", "5000.00"},
                      {"PFE", "150.00"}, {"RE2", "100.00"}},
                     {{"KOD", "2"}, {"NAZ", "WOJCIK"}, {"IMI", "PIOTR"}, {"MIE", "3"}, {"NRL", "1"}, {"DZP", "3000"},
                      {"PFE", "50.00"}, {"RE2", "0"}}});
  Key('r');
  Key('z');
  Key(kKeyF2);          // the filter, "czy PPK" preset
  Key(kKeyF2);          // the columns as they are
  Key(kKeyEnter, 300);  // "Wydruk zapisano w pliku"
  Key('t');             // "Czy usunąć filtr ?"
  Key(kKeyEsc);         // the print menu
  Key(kKeyEsc);
  RunLists();
  const std::string out = Printed();
  EXPECT_NE(out.find("Zestawienie składek na Pracowniczy Program Kapitałowy"), std::string::npos) << out << AllShots();
  const std::size_t at = out.find("NOWAK");
  ASSERT_NE(at, std::string::npos) << out;
  const std::string row = out.substr(at, out.find('\n', at) - at);
  std::vector<std::string> amounts;
  for (std::size_t i = 0; i < row.size();) {
    const std::size_t bar = row.find('|', i);
    const std::string cell = row.substr(i, bar == std::string::npos ? std::string::npos : bar - i);
    const std::size_t b = cell.find_first_not_of(' '), e = cell.find_last_not_of(' ');
    if (b != std::string::npos && std::isdigit(static_cast<unsigned char>(cell[b]))) amounts.push_back(cell.substr(b, e - b + 1));
    if (bar == std::string::npos) break;
    i = bar + 1;
  }
  EXPECT_EQ(amounts, (std::vector<std::string>{"100.00", "50.00", "150.00", "75.00", "25.00", "100.00", "250.00"}))
      << row;
  EXPECT_EQ(out.find("WOJCIK"), std::string::npos) << out;
}

// " Usuń " of a row takes its components with it; another row's stay.
TEST_F(PayrollLists, DeletingARowDeletesItsComponents) {
  TwoEmployees();
  AddSalaries(2026, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"MIE", "3"}, {"NRL", "1"}, {"REC", "5"}},
                     {{"KOD", "2"}, {"NAZ", "WOJCIK"}, {"MIE", "3"}, {"NRL", "1"}, {"REC", "6"}}});
  AddComponents(2026, {{{"REK", "5"}, {"KGS", "PZAS"}, {"KWO", "5000"}},
                       {{"REK", "5"}, {"KGS", "PREM"}, {"KWO", "500"}},
                       {{"REK", "6"}, {"KGS", "PZAS"}, {"KWO", "6000"}}});
  Key(kKeyUp);  // NOWAK, the first of the list
  Key('u');
  Key('t');     // "Czy usunąć pozycję ?"
  Key(kKeyEsc);
  RunLists();
  EXPECT_EQ(Salaries(2026, "REC"), (std::vector<std::string>{"6"})) << AllShots();
  EXPECT_EQ(Components(2026, "REK,KWO"), (std::vector<std::string>{"6|6000.0"}));
}

// " Przelew " of a row through the payroll's order window: F2 stores the
// order the fill made (the print declined), Esc in the window stores
// nothing, and a reserved symbol is refused while an empty one passes.
TEST_F(PayrollLists, ThePaymentOrderWindowOfARow) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"},
               {"KON", "12 1020 1026 0000 1202 0012 3456"}}});
  AddSalaries(2026, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IMI", "ANNA"}, {"MIE", "3"}, {"NRL", "1"},
                      {"PCO", "3638.19"}, {"WYP", "3638.19"}}});
  Key('l');
  Snap();           // the window of the filled order
  Key(kKeyF2);
  Key(kKeyEsc);     // " Czy rozpocząć wydruk ?": no print
  Key('l');
  Key(kKeyEsc);     // the window left: nothing stored
  Key('l');
  Key(kKeyEnter);   // date
  Key(kKeyEnter);   // amount
  Type("PIT1");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);   // "Symbol zarezerwowany !"
  Key(kKeyHome);    // the symbol emptied
  for (int i = 0; i < 4; ++i) Key(kKeyDel);
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunLists();
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  for (const char* text : {"PRZELEW", "3 638.19", "PŁACE", "Pobory za  3/2026", "NOWAK", "PRACOWNIK"})
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], text)) << text << "\n" << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Symbol zarezerwowany !")) << Snapshots()[1];
  const std::vector<std::string> orders =
      liststest::Utf8Rows(DbfRows(data + "/Q5PLEW26.DBF", "TYP,KWO,SYP,TY1,SOO,KOO,NO1,KNO,DRU,ROW", "encoding='latin-1'"));
  ASSERT_EQ(orders.size(), 2u) << AllShots();
  EXPECT_EQ(orders[0], "1|3638.19|PŁACE|Pobory za  3/2026|4|00001|NOWAK|12 1020 1026 0000 1202 0012 3456|T|P");
  EXPECT_EQ(orders[1].substr(0, 12), "1|3638.19||P") << orders[1];
}

// The payroll's ZUS order: the symbol's list (with ZUSFEP) opens as the
// cursor reaches it; ZUSZD takes the account of payroll parameter 65,
// ZUSFEP keeps the order's account.  Its tax order is kind 3.
TEST_F(PayrollLists, TheZusAndTaxOrdersOfThePayroll) {
  SetYear(2026, "20260310");
  ASSERT_EQ(LoadPayrollParameters(), 0);
  const std::string health = PayrollParams.zusAccounts[1];
  struct Case {
    int downs;
    const char* symbol;
    std::string account;
  } cases[] = {{1, "ZUSZD", health}, {3, "ZUSFEP", "11 1111"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    ClearDataFolder();
    for (int i = 0; i < 5; ++i) Key(kKeyEnter);  // date, amount, payment type, declaration, decision
    Snap();                                      // the symbols' list
    for (int i = 0; i < c.downs; ++i) Key(kKeyDown);
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(kKeyEsc);  // no print
    double amount = 0;
    RunScreen([&] {
      ASSERT_EQ(OpenTaxpayerTable(), 0);
      EXPECT_EQ(PayrollPaymentOrderWindow(kOrderZus,
                                          [] {
                                            f4assign(BoundField(&TransferOrdersBinding, "SYP"), "ZUSSP");
                                            f4assign(BoundField(&TransferOrdersBinding, "KNO"), "11 1111");
                                            f4assign_double(BoundField(&TransferOrdersBinding, "KWO"), 614.40);
                                            return 0;
                                          },
                                          &amount),
                0);
      CloseTables();
    });
    EXPECT_DOUBLE_EQ(amount, 614.40);
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_TRUE(maintest::Shows(Snapshots().back(), "4. ZUSFEP")) << Snapshots().back();
    EXPECT_EQ(DbfRows(data + "/Q5PLEW26.DBF", "TYP,SYP,KNO,DRU"),
              (std::vector<std::string>{std::string("2|") + c.symbol + "|" + c.account + "|T"}))
        << AllShots();
  }
  ClearDataFolder();
  Key(kKeyF2);
  Key(kKeyEsc);
  RunScreen([] {
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    double amount = 0;
    EXPECT_EQ(PayrollPaymentOrderWindow(kOrderTax, nullptr, &amount), 0);
    CloseTables();
  });
  EXPECT_EQ(DbfRows(data + "/Q5PLEW26.DBF", "TYP"), (std::vector<std::string>{"3"})) << AllShots();
}

// An ordinary order to payee "ZUS" from 2018 (working year or working
// date) shows the ZUS payee read-only: the keys typed past the amount
// reach the title and then the payer's code; before 2018 the symbol and
// the payee's code are entered.
TEST_F(PayrollLists, AnOrderToZusFrom2018ShowsThePayeeReadOnly) {
  struct Case {
    int year;
    const char* date;
    const char* expected;  // SYP|TY1|KOO|NO1|KOZ
  } cases[] = {{2026, "20260310", "|TYTUŁ|ZUS|ZUS|KOD"},
               {2017, "20180105", "|TYTUŁ|ZUS|ZUS|KOD"},
               {2017, "20170310", "TYTUŁ||KOD|ZUS|"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    ClearDataFolder();
    SetYear(c.year, c.date);
    Key(kKeyEnter);  // date
    Key(kKeyEnter);  // amount
    Type("TYTUŁ");    // the title (the symbol shown) or the symbol
    Key(kKeyEnter);
    if (c.year < 2018 && std::string(c.date) < "20180101") {
      Key(kKeyEnter);  // TY1
      Key(kKeyEnter);  // TY2
    } else {
      Key(kKeyEnter);  // TY2
    }
    Type("KOD");
    Key(kKeyF2);
    Key(kKeyEsc);    // no print
    RunScreen([] {
      ASSERT_EQ(OpenTaxpayerTable(), 0);
      double amount = 0;
      const int rc = PayrollPaymentOrderWindow(
          kOrderOrdinary,
          [] {
            f4assign(BoundField(&TransferOrdersBinding, "KOO"), "ZUS");
            f4assign(BoundField(&TransferOrdersBinding, "NO1"), "ZUS");
            f4assign(BoundField(&TransferOrdersBinding, "KNO"), "83101010230000261395100000");
            f4assign_double(BoundField(&TransferOrdersBinding, "KWO"), 1024.00);
            return 0;
          },
          &amount);
      EXPECT_EQ(rc, 0);
      EXPECT_DOUBLE_EQ(amount, 1024.00);
      CloseTables();
    });
    char file[32];
    std::snprintf(file, sizeof file, "/Q5PLEW%02d.DBF", c.year % 100);
    EXPECT_EQ(liststest::Utf8Rows(DbfRows(data + file, "SYP,TY1,KOO,NO1,KOZ,KNO", "encoding='latin-1'")),
              (std::vector<std::string>{std::string(c.expected) + "|83101010230000261395100000"}))
        << AllShots();
    platform::HeadlessClearScript();
  }
  // Kinds the payroll does not issue are refused.
  double amount = 0;
  EXPECT_EQ(PayrollPaymentOrderWindow(kOrderVatSplit, nullptr, &amount), -1);
  EXPECT_DOUBLE_EQ(amount, -1);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A salary of March 2026 with its basic pay of 5000.00 and a sickness
// benefit of 1000.00 the firm pays (S313): the health base holds the pay
// less its contributions (4314.50) and the benefit less its tax advance
// (1000.00 - 120.00), the contribution 9 % of both; the window shows them
// and the row stores them.
TEST_F(PayrollLists, TheSicknessBenefitBearsTheHealthContribution) {
  OneEmployee();
  AddComponents(2026, {{{"REK", "1"}, {"KOD", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"KGS", "D11"}, {"KWO", "5000"},
                        {"POD", "T"}, {"ZUS", "T"}, {"PLC", "T"}},
                       {{"REK", "1"}, {"KOD", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"KGS", "S313"}, {"KWO", "1000"},
                        {"POD", "T"}, {"ZUS", "N"}, {"PLC", "T"}, {"DOD", "20260302"}, {"DDO", "20260306"}}});
  NewSalaryToItsComponents();
  Key(kKeyEsc);    // back in the salary window with their totals
  ShotAndStore();
  RunLists();
  ASSERT_FALSE(Snapshots().empty()) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "5194.50")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "467.51")) << Snapshots()[0];
  EXPECT_EQ(Salaries(2026, "BRP,ODB,KEU,KRU,KCU,PSZ,KZU"),
            (std::vector<std::string>{"6000.0|1000.0|488.0|75.0|122.5|5194.5|467.51"}))
      << AllShots();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A person settling jointly (one tax scale rate): the salary's first
// totals leave no income (100.00 of pay under the costs), its next ones
// 5000.00 of pay: the tax of the second pass is at the 12 % of the scale,
// not at the 0 % of the pass without income.
TEST_F(PayrollLists, ASalaryKeepsItsRateAfterAPassWithoutIncome) {
  OneEmployee({{"ROZ", "1"}});
  AddComponents(2026, {{{"REK", "1"}, {"KOD", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"KGS", "D11"}, {"KWO", "100"},
                        {"POD", "T"}, {"ZUS", "T"}, {"PLC", "T"}}});
  NewSalaryToItsComponents();
  Key(kKeyEsc);    // the totals of 100.00: no income
  Key(kKeyF3);
  Key(kKeyF5);     // the amount of the D11
  Type("5000,00");
  Key(kKeyEnter);
  Key(kKeyEsc);    // the totals of 5000.00
  ShotAndStore();
  RunLists();
  ASSERT_FALSE(Snapshots().empty()) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "stopa podatku........... 12.00 [%]")) << Snapshots()[0];
  EXPECT_EQ(Salaries(2026, "BRP,POP,POS,POD"), (std::vector<std::string>{"5000.0|4065.0|12.0|487.8"}))
      << AllShots();
}

}  // namespace
