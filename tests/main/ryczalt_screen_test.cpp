// The revenue register browse and its entry form on the headless screen,
// over a firm folder of its own: numbering of a new entry, the month
// protection, the date and number checks, the rights of the key actions,
// the rent split after an add, and two processes adding at once.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "main/ryczalt/revenue_entry.h"
#include "main/ryczalt/revenue_screen.h"
#include "tests/main/ledger_screen_fixture.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kAltF7 = 0x6E00, kAltF9 = 0x7000, kAltF10 = 0x7100;

class RevenueScreenTest : public ledgerscreen::LedgerScreenTest {
 protected:
  void SetUp() override {
    LedgerScreenTest::SetUp();
    Year(2025);
    TaxOptions.rentHigherRateThreshold = 100000;
    Grant(3100);
    Grant(3200);
  }
  void Year(int y) {
    MainOptions.workingYear = env->workingYear = y;
    LumpSumRatesOfYear(y, MainOptions.lumpSumRates);
    MonthTable[1].days = FebruaryDays(y);
  }
  void Grant(int right) { env->rightsTable[right / 8] |= static_cast<unsigned char>(0x80 >> (right % 8)); }
  void Deny(int right) { env->rightsTable[right / 8] &= static_cast<unsigned char>(~(0x80 >> (right % 8))); }
  // An entry written straight into the register.
  void Put(long lpo, const char* dpr, const char* num, double han, double nao = 0) {
    ASSERT_EQ(OpenRevenueRegister(env->workingYear, 0), 0);
    DbfTable* t = RevenueTable();
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(RevenueField(kRevLpo), lpo);
    f4assign(RevenueField(kRevDpr), dpr);
    f4assign(RevenueField(kRevDat), dpr);
    f4assign(RevenueField(kRevNum), num);
    f4assign_double(RevenueField(kRevHan), han);
    if (RevenueField(kRevNao) && nao != 0) {
      f4assign_double(RevenueField(kRevNao), nao);
      f4assign_double(RevenueField(kRevNaj), nao);
    }
    f4assign_double(RevenueField(kRevRaz), han + nao);
    f4assign(RevenueField(kRevZap), "T");
    f4assign_long(RevenueField(kRevRec), d4reccount(t) + 1);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
  }
  void RunRegister() {
    EXPECT_EQ(RevenueRegisterMenuItem(), 0) << AllShots();
    EXPECT_EQ(l4first(&s->openTables), nullptr);
    platform::HeadlessClearScript();
  }
  std::string RegisterFile() const { return firm + "/Q5RYPR25.DBF"; }
  // The keys of a new entry's form from its month field: month, day,
  // number, the entry date as proposed, then the 3 % amount.
  void TypeNew(const std::string& month, const std::string& day, const std::string& number,
               const std::string& amount) {
    Type(month);
    Key(kKeyEnter);
    Type(day);
    Key(kKeyEnter);
    Type(number);
    Key(kKeyEnter);
    Key(kKeyEnter);
    Type(amount);
  }
};

TEST_F(RevenueScreenTest, ANewEntryTakesTheNextNumberAndIdentifierAndIsShownInTheTitledList) {
  Put(1, "20250305", "FV 1", 10);
  Put(7, "20250306", "FV 7", 10);
  Key('d');
  TypeNew("03", "20", "FV 8", "100");
  Key(kKeyF2);
  Key(kKeyEsc);  // the next new entry's form
  Snap();
  Key(kKeyEsc);
  RunRegister();
  auto rows = Read(RegisterFile(), "LPO,REC,DPR,NUM,HAN,RAZ,ZAP");
  ASSERT_EQ(rows.size(), 3u) << AllShots();
  EXPECT_EQ(rows[2], "8|3|2025-03-20|FV 8|100.0|100.0|T");
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_NE(Snapshots().back().find("Ewidencja ryczałtu 2025"), std::string::npos) << Snapshots().back();
  EXPECT_NE(Snapshots().back().find("FV 8"), std::string::npos) << Snapshots().back();
  if (std::getenv("SHOW")) std::cout << Snapshots().back();
}

// With the protection on a new entry may not go into a month before the
// last one, while a change into it is accepted with the warning about the
// tax advances.
TEST_F(RevenueScreenTest, TheProtectionRefusesAnEarlierMonthOnAddingButNotOnAChange) {
  Put(1, "20250305", "FV 1", 10);
  Key('d');
  Type("02");
  Key(kKeyEnter);
  Snap();  // "Nielegalny miesiąc !"
  Key(kKeyEnter);
  Key(kKeyEsc);
  Snap();
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Nielegalny miesiąc !")) << AllShots();
  EXPECT_EQ(Read(RegisterFile(), "LPO").size(), 1u) << AllShots();
  // The change of the entry into February.
  Snapshots().clear();
  Key('m');
  Type("02");
  Key(kKeyEnter);
  Key(kKeyF2);
  Snap();  // message 16
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Zmiany tej pozycji mogą zmienić wartość zaliczek na podatek !")) << AllShots();
  auto rows = Read(RegisterFile(), "LPO,DPR");
  ASSERT_EQ(rows.size(), 1u) << AllShots();
  EXPECT_EQ(rows[0], "1|2025-02-05");
}

TEST_F(RevenueScreenTest, TheTwentyNinthOfFebruaryOfAYearThatIsNotLeapAndAnEmptyNumberAreRefused) {
  Put(1, "20250105", "FV 1", 10);
  Key('d');
  Type("02");
  Key(kKeyEnter);
  Type("29");
  Key(kKeyEnter);
  Snap();  // "Nielegalna data !"
  Key(kKeyEnter);
  Type("28");
  Key(kKeyEnter);
  Key(kKeyEnter);  // an empty number
  Snap();          // "Pole nie może być puste."
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Nielegalna data !")) << AllShots();
  EXPECT_TRUE(Said("Pole nie może być puste.")) << AllShots();
  EXPECT_EQ(Read(RegisterFile(), "NUM").size(), 1u);
}

// The delete, renumbering and month-opening keys ask for the rights of
// " Modyfikuj " and " Dopisz "; without them nothing changes.
TEST_F(RevenueScreenTest, KeyActionsWithoutTheirRightsChangeNothing) {
  Put(1, "20250305", "FV 1", 10);
  Put(2, "20250306", "FV 2", 10);
  Deny(3200);
  Deny(3100);
  Key(kAltF9);
  Snap();  // "Zabroniony dostęp !"
  Key(kKeyEnter);
  Key(kKeyF8);
  Key(kAltF7);
  Key(kKeyEnter);
  Key(kAltF10);
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Zabroniony dostęp !")) << AllShots();
  EXPECT_EQ(Read(RegisterFile(), "LPO").size(), 2u);
  EXPECT_FALSE(Said("Czy usunąć pozycję ?")) << AllShots();
  EXPECT_FALSE(Said("Czy posortować ewidencję?")) << AllShots();
}

// With the rights, Alt+F9 deletes the entry and the rent is split again.
TEST_F(RevenueScreenTest, DeletingAnEntryResplitsTheRentOfTheYear) {
  Put(1, "20250105", "FV 1", 0, 90000);
  Put(2, "20250205", "FV 2", 0, 20000);
  ASSERT_EQ(OpenRevenueRegister(2025, 0), 0);
  ASSERT_EQ(OpenRevenueTotalsTable(2025), 0);
  ASSERT_EQ(set_lock(RevenueTable(), -1), 0);
  ASSERT_EQ(RunRentSplit(), 1);
  d4unlock(RevenueTable());
  d4close_all(s);
  Key(kKeyHome);
  Key(kAltF9);
  Key('T');  // "Czy usunąć pozycję ?"
  Key(kKeyEsc);
  RunRegister();
  auto rows = Read(RegisterFile(), "NUM,NAJ,NAW,RAZ");
  ASSERT_EQ(rows.size(), 1u) << AllShots();
  EXPECT_EQ(rows[0], "FV 2|20000.0|0.0|20000.0") << AllShots();
}

// After Alt+F9 the deleted entry stayed on the list and a row was shown
// twice until the list was moved: the list shows each entry left once.
TEST_F(RevenueScreenTest, AfterADeletionTheListShowsEachEntryLeftOnce) {
  Put(1, "20250105", "FV 1", 10);
  Put(2, "20250205", "FV 2", 20);
  Put(3, "20250305", "FV 3", 30);
  Put(4, "20250405", "FV 4", 40);
  struct Case {
    int down;             // from the first entry
    const char* deleted;
    const char* current;  // the entry current afterwards
  };
  // The list goes on from the entry after the deleted one, or from the one
  // before it when it was the last; the page keeps the entries around it.
  const Case cases[] = {{0, "FV 1", "FV 2"}, {1, "FV 3", "FV 4"}, {5, "FV 4", "FV 2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    Snapshots().clear();
    Key(kKeyHome);
    for (int i = 0; i < c.down; ++i) Key(kKeyDown);
    Key(kAltF9);
    Key('T');  // "Czy usunąć pozycję ?"
    Snap();
    Key(kKeyEsc);
    RunRegister();
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    const std::string& list = Snapshots()[0];
    auto count = [&list](const std::string& text) {
      int n = 0;
      for (std::size_t at = list.find(text); at != std::string::npos; at = list.find(text, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count(c.deleted), 0) << list;
    for (const std::string& num : Read(RegisterFile(), "NUM")) EXPECT_LE(count(num), 1) << num << "\n" << list;
    int currentRow = -1, row = 0;
    for (const std::string& l : screentest::Lines(list)) {
      if (l.find("-2025│") != std::string::npos && uitest::SnapAttr(uitest::SnapAttrs().size() - 1, row, 0) == 143) currentRow = row;
      ++row;
    }
    ASSERT_GE(currentRow, 0) << list;
    EXPECT_NE(screentest::Lines(list)[static_cast<std::size_t>(currentRow)].find(c.current), std::string::npos) << list;
  }
}

// Two processes adding to one register at once take distinct ordinal
// numbers and identifiers under the table's lock.
TEST_F(RevenueScreenTest, TwoProcessesAddingAtOnceGetDistinctNumbersAndIdentifiers) {
  ASSERT_EQ(OpenRevenueRegister(2025, 0), 0);
  ASSERT_EQ(OpenRevenueTotalsTable(2025), 0);
  d4close_all(s);
  const int kEach = 30;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      s->lockAttempts = -1;
      int rc = 0;
      if (OpenRevenueRegister(2025, 0) != 0 || OpenRevenueTotalsTable(2025) != 0) _exit(5);
      DbfTable* t = RevenueTable();
      for (int i = 0; i < kEach && rc == 0; ++i) {
        d4blank(t);
        std::string num = std::string(c == 0 ? "A " : "B ") + std::to_string(i);
        f4assign(RevenueField(kRevNum), num.c_str());
        f4assign(RevenueField(kRevDpr), "20250315");
        f4assign_double(RevenueField(kRevHan), 1);
        rc = lock_and_append(t, [](int) { return NumberNewRevenueEntry() != 0 || MarkRevenueMonthStale(3) != 0 ? -1 : 0; },
                             nullptr);
      }
      d4close_all(s);
      _exit(rc == 0 ? 0 : 10);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  auto rows = Read(RegisterFile(), "LPO,REC,NUM");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(2 * kEach));
  std::set<long> numbers, recs;
  std::set<std::string> docs;
  for (const std::string& r : rows) {
    std::size_t a = r.find('|'), b = r.find('|', a + 1);
    numbers.insert(std::stol(r.substr(0, a)));
    recs.insert(std::stol(r.substr(a + 1, b - a - 1)));
    docs.insert(r.substr(b + 1));
  }
  EXPECT_EQ(numbers.size(), static_cast<std::size_t>(2 * kEach));
  EXPECT_EQ(recs.size(), static_cast<std::size_t>(2 * kEach));
  EXPECT_EQ(*numbers.rbegin(), 2 * kEach);
  EXPECT_EQ(*recs.rbegin(), 2 * kEach);
  EXPECT_EQ(docs.size(), static_cast<std::size_t>(2 * kEach));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Type;

class RevenueScreenMore : public RevenueScreenTest {};

// " PK " of an entry whose total is 0 (a month-opening entry) prints and
// shows nothing.
TEST_F(RevenueScreenMore, PostingOrderOfAZeroEntryShowsNothing) {
  // The taxpayer's record, as the program menu leaves it.
  int goErrors = s->goErrors;
  s->goErrors = 0;
  OpenTaxpayerTable();
  s->goErrors = goErrors;
  ASSERT_NE(TaxpayerBinding.table, nullptr);
  ASSERT_EQ(d4append_start(TaxpayerBinding.table, 0), 0);
  d4blank(TaxpayerBinding.table);
  f4assign(BoundField(&TaxpayerBinding, "NA1"), "Firma Testowa");
  ASSERT_EQ(d4append(TaxpayerBinding.table), 0);
  d4close_all(s);
  Put(1, "20250305", "FV 1", 0);
  Key('r');
  Key('p');  // " PK "
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_FALSE(Said("POLECENIE KSIĘGOWANIA")) << AllShots();
  EXPECT_FALSE(Said("Polecenie księgowania")) << AllShots();
  EXPECT_EQ(Read(RegisterFile(), "LPO").size(), 1u);
}

// Up to 2015 the 2 % row of the form is shown but not entered: the same
// keys put an amount there from 2016.
TEST_F(RevenueScreenMore, TheTwoPercentRowIsReadOnlyUpTo2015) {
  for (int y : {2015, 2016}) {
    SCOPED_TRACE(y);
    Year(y);
    Snapshots().clear();
    Key('d');
    TypeNew("01", "10", "R 1", "1");  // the 8.5 % row
    Key(kKeyEnter);
    Key(kKeyEnter);                   // no account
    for (int i = 0; i < 6; ++i) {     // 5.5, 3, 17, 20, 10 and, from 2016, 2
      Type("2");
      Key(kKeyEnter);
    }
    Key(kKeyF2);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    std::string file = firm + "/Q5RYCZ" + std::to_string(y % 100) + ".DBF";
    auto rows = Read(file, "USL,NIE,RE2");
    ASSERT_EQ(rows.size(), 1u) << AllShots();
    EXPECT_EQ(rows[0], y == 2015 ? "1.0|2.0|None" : "1.0|2.0|2.0") << AllShots();
  }
}

}  // namespace
