// The posting of a month's list into the tax book through the posting
// engine: one entry of the gross pay or of the employer's contributions,
// its place written into the rows, a second posting over the same entry,
// two entries among one list's rows, the settlement date's book, the
// next month's own entry and nothing to post; judged by dbfread over the
// book and the salary rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "modules/records/payroll/lists/payroll_list_filter.h"
#include "modules/records/payroll/posting/payroll_posting.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using liststest::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class PayrollPosting : public liststest::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    SetYear(2026, "20260320");
    AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"}},
                {{"NAZ", "WÓJCIK"}, {"IM1", "PIOTR"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19900101"}}});
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    f4assign(BoundField(&TaxpayerBinding, "ZNA"), "ZUS II ODDZIAŁ W WARSZAWIE"_cp);
    f4assign(BoundField(&TaxpayerBinding, "ZUL"), "SENATORSKA");
    f4assign(BoundField(&TaxpayerBinding, "ZDO"), "6");
    f4assign(BoundField(&TaxpayerBinding, "ZKO"), "00-917");
    f4assign(BoundField(&TaxpayerBinding, "ZMI"), "WARSZAWA");
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  // The March list 1 of the two persons.
  void MarchList(Fields more1 = {}, Fields more2 = {}) {
    Fields a = {{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IMI", "ANNA"}, {"MIE", "3"}, {"NRL", "1"}, {"DWY", "20260310"},
                {"BRP", "5000"}, {"RE2", "75"}, {"ODB", "0"}, {"KEP", "488.00"}, {"KRP", "325.00"},
                {"KWP", "83.50"}, {"FPP", "122.50"}, {"FGP", "5.00"}};
    Fields b = {{"KOD", "2"}, {"NAZ", "WOJCIK"}, {"IMI", "PIOTR"}, {"MIE", "3"}, {"NRL", "1"}, {"DWY", "20260310"},
                {"BRP", "6000"}, {"RE2", "90"}, {"ODB", "200"}};
    for (auto& m : more1) a.push_back(m);
    for (auto& m : more2) b.push_back(m);
    AddSalaries(2026, {a, b});
  }
  void AddBook(int year, const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenLedgerTable(year, 0), 0);
    Append(&LedgerBinding, rows);
  }
  std::vector<std::string> Book(int year, const std::string& fields) {
    char file[32];
    std::snprintf(file, sizeof file, "/Q5DANE%02d.DBF", year % 100);
    return liststest::Utf8Rows(DbfRows(data + file, fields, "encoding='latin-1'"));
  }
  // The posting of month `month`, list `list` (0: none), kind 0 gross or
  // 1 contributions, with the keys queued before.
  void PostMonth(int kind, int month, int list) {
    RunScreen([&] {
      WithLists([&](PayrollListState* st) {
        st->noFilter = 0;
        st->monthOn = 1;
        st->monthValue = month;
        st->listOn = list != 0;
        st->listValue = list;
        std::memset(st->postingDate, ' ', 8);
        if (kind == 0)
          PostPayrollGross(2026, month);
        else
          PostPayrollZus(2026, month);
      });
    });
  }
  // The engine's form stored ("Czy dopisać pozycję ?"), and its note that
  // the paid entry went into the cash book.
  static void Accept() {
    Key(kKeyF2);
    Key('t');
    Key(kKeyEnter);
  }
  // "POWTÓRNE KSIĘGOWANIE" looked at, "Czy zaksięgować ponownie ?" agreed,
  // the form stored (a rewritten entry is not added to the cash book).
  static void Repost() {
    Key(kKeyEnter);
    Key('t');
    Key(kKeyF2);
    Key('t');
  }
};

TEST_F(PayrollPosting, TheGrossPayOfTheListIsOneEntryAndASecondPostingRewritesIt) {
  MarchList();
  Accept();
  PostMonth(0, 3, 1);
  const std::vector<std::string> book = Book(2026, "ZRK,NLP,WYN,OP1,OP2,DAT,REC,LPO");
  ASSERT_EQ(book.size(), 1u) << AllShots();
  EXPECT_EQ(book[0], "5|1|10965.0|Wynagrodzenia|m-c  3 lista  1|2026-03-10|1|1");
  EXPECT_EQ(Salaries(2026, "BRE,BLP,BDZ"), (std::vector<std::string>{"1|1|2026-03-10", "1|1|2026-03-10"}));

  Repost();
  PostMonth(0, 3, 1);
  EXPECT_EQ(Book(2026, "ZRK,WYN").size(), 1u) << AllShots();
}

TEST_F(PayrollPosting, TwoEntriesAmongTheRowsOfAListAreShownAndTheFirstIsUsed) {
  AddBook(2026, {{{"LPO", "4"}, {"REC", "1"}, {"DAT", "20260310"}, {"ZRK", "5"}, {"NLP", "1"}, {"WYN", "100"}},
                 {{"LPO", "9"}, {"REC", "2"}, {"DAT", "20260315"}, {"ZRK", "5"}, {"NLP", "1"}, {"WYN", "200"}}});
  MarchList({{"BRE", "1"}, {"BLP", "4"}}, {{"BRE", "2"}, {"BLP", "9"}});
  Snap();
  Key(kKeyEnter);  // the window of the two entries
  Repost();
  PostMonth(0, 3, 1);
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "PODWÓJNE KSIĘGOWANIE")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Lista nr 1 zaksięgowana pod pozycją 4")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Lista nr 1 zaksięgowana pod pozycją 9")) << Snapshots()[0];
  EXPECT_EQ(Book(2026, "REC,WYN"), (std::vector<std::string>{"1|10965.0", "2|200.0"})) << AllShots();
}

TEST_F(PayrollPosting, TheContributionsGoToTheZusUnitAndTheSettlementDatesBook) {
  MarchList();
  Accept();
  PostMonth(1, 3, 1);
  const std::vector<std::string> book = Book(2026, "ZRK,NLP,INN,OP1,OP2,NA1,MIA,UL1");
  ASSERT_EQ(book.size(), 1u) << AllShots();
  EXPECT_EQ(book[0], "6|1|1024.0|Składki ZUS,FP,FGŚP|FEP m-c  3 lista  1|ZUS II ODDZIAŁ W WARSZAWIE|00-917 WARSZAWA|"
                     "SENATORSKA 6");
  EXPECT_EQ(Salaries(2026, "ZRE,ZLP"), (std::vector<std::string>{"1|1", "1|1"}));
}

TEST_F(PayrollPosting, DecembersContributionsSettledInJanuaryGoIntoTheNextYearsBook) {
  AddSalaries(2026, {{{"KOD", "1"}, {"MIE", "12"}, {"NRL", "1"}, {"DWY", "20261210"}, {"KEP", "488"}}});
  ASSERT_EQ(OpenZusDeclarationsTable(0), 0);
  Append(&ZusDeclarationsBinding, {{{"MIE", "12"}, {"INR", "1"}, {"DAZ", "20270112"}}});
  Accept();
  PostMonth(1, 12, 1);
  EXPECT_EQ(Book(2027, "ZRK,INN,DAT"), (std::vector<std::string>{"6|488.0|2027-01-12"})) << AllShots();
}

// Nothing to post: told, no entry.
TEST_F(PayrollPosting, NothingToPost) {
  AddSalaries(2026, {{{"KOD", "1"}, {"MIE", "4"}, {"NRL", "1"}, {"DWY", "20260410"}}});
  Snap();
  Key(kKeyEnter);
  PostMonth(0, 4, 1);
  Snap();
  Key(kKeyEnter);
  PostMonth(1, 4, 1);
  EXPECT_EQ(InShots("Brak wynagrodzeń!"), 1) << AllShots();
  EXPECT_EQ(InShots("Brak składek ZUS i FP"), 1) << AllShots();
  EXPECT_FALSE(std::filesystem::exists(data + "/Q5DANE26.DBF") && !Book(2026, "ZRK").empty());
}

// April's own entry of list 1 is never taken for March's list: March gets
// an entry of its own and April's wages stay in the book.
TEST_F(PayrollPosting, TheNextMonthsOwnEntryIsNotOverwritten) {
  AddBook(2026, {{{"LPO", "1"}, {"REC", "1"}, {"DAT", "20260410"}, {"ZRK", "5"}, {"NLP", "1"}, {"WYN", "7000"},
                  {"OP1", "Wynagrodzenia"}, {"OP2", "m-c  4 lista  1"}}});
  MarchList();
  Snap();
  Key(kKeyEnter);  // the engine: the month is earlier than the book's last one
  Key(kKeyEsc);    // the form left
  PostMonth(0, 3, 1);
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "POWTÓRNE")) << Snapshots()[0];
  EXPECT_EQ(Book(2026, "REC,WYN,OP2"), (std::vector<std::string>{"1|7000.0|m-c  4 lista  1"})) << AllShots();
  EXPECT_EQ(Salaries(2026, "BRE"), (std::vector<std::string>{"None", "None"}));
}

// March's list posted in April before is found there and rewritten.
TEST_F(PayrollPosting, ThisListsEntryInTheNextMonthIsRewritten) {
  AddBook(2026, {{{"LPO", "1"}, {"REC", "1"}, {"DAT", "20260402"}, {"ZRK", "5"}, {"NLP", "1"}, {"WYN", "9000"},
                  {"OP1", "Wynagrodzenia"}, {"OP2", "m-c  3 lista  1"}}});
  MarchList();
  Repost();
  PostMonth(0, 3, 1);
  EXPECT_EQ(Book(2026, "REC,WYN,OP2"), (std::vector<std::string>{"1|10965.0|m-c  3 lista  1"})) << AllShots();
}

// Left with Esc, the posting asks nothing more and writes nothing.
TEST_F(PayrollPosting, TheUserEndingTheDialogueEndsThePosting) {
  AddBook(2026, {{{"LPO", "1"}, {"REC", "1"}, {"DAT", "20260325"}, {"ZRK", "5"}, {"NLP", "1"}, {"WYN", "9000"},
                  {"OP1", "Wynagrodzenia"}, {"OP2", "m-c  3 lista  1"}}});
  MarchList();
  Key(kKeyEnter);  // "POWTÓRNE KSIĘGOWANIE"
  Key(kKeyEsc);    // "Czy zaksięgować ponownie ?" refused
  PostMonth(0, 3, 1);
  EXPECT_EQ(Book(2026, "REC,WYN"), (std::vector<std::string>{"1|9000.0"})) << AllShots();
  EXPECT_EQ(Salaries(2026, "BRE"), (std::vector<std::string>{"None", "None"}));
}

// A February list without a payment date is posted on the month's last
// day, the 29th in a leap year.
TEST_F(PayrollPosting, AFebruaryListOfALeapYearIsPostedOnThe29th) {
  SetYear(2028, "20280305");
  AddSalaries(2028, {{{"KOD", "1"}, {"MIE", "2"}, {"NRL", "1"}, {"BRP", "5000"}}});
  Accept();
  RunScreen([&] {
    WithLists([&](PayrollListState* st) {
      st->noFilter = 0;
      st->monthOn = 1;
      st->monthValue = 2;
      st->listOn = 1;
      st->listValue = 1;
      PostPayrollGross(2028, 2);
    });
  });
  EXPECT_EQ(Book(2028, "ZRK,DAT"), (std::vector<std::string>{"5|2028-02-29"})) << AllShots();
}

}  // namespace
