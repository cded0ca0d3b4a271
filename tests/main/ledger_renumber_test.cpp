// The renumbering of the ledger (Alt+F8, Alt+F7) on the headless screen:
// entries in date order, start numbers of months, and the new numbers and
// dates in the linked books.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ledger/ledger_totals.h"
#include "main/ledger/ledger_entry.h"
#include "tests/main/ledger_corrections_fixture.h"

namespace QUIL_FILE_SCOPE {

using ledgercorrections::LedgerBooksTest;
using uitest::Key;
using uitest::Type;

constexpr int kAltF7 = 0x6E00, kAltF8 = 0x6F00;

class LedgerRenumberTest : public LedgerBooksTest {
 protected:
  // Entries added out of date order, each linked to another book.
  void Books() {
    Entry({{"LPO", "1"}, {"DAT", "20250510"}, {"NUM", "A"}, {"ZRK", "2"}, {"REW", "1"}});
    Entry({{"LPO", "2"}, {"DAT", "20250105"}, {"NUM", "B"}, {"ZRK", "1"}});
    Entry({{"LPO", "3"}, {"DAT", "20250710"}, {"NUM", "C"}, {"ZRK", "3"}});
    Entry({{"LPO", "4"}, {"DAT", "20250105"}, {"NUM", "D"}});
    Entry({{"LPO", "5"}, {"DAT", "20250801"}, {"NUM", "E"}, {"ZRK", "7"}});
    Entry({{"LPO", "6"}, {"DAT", "20250715"}, {"NUM", "F"}, {"ZRK", "5"}});
    // The purchase linked through REW keeps its number; the sale linked by
    // its REK gets the new one, and so does the cash row posted to entry 2.
    Purchase({{"REC", "1"}, {"REK", "1"}, {"LPO", "1"}, {"DZA", "20250510"}, {"TRK", "1"}});
    Sale({{"REC", "1"}, {"REK", "2"}, {"LPO", "2"}, {"DZA", "20250105"}, {"TRK", "1"}});
    CashRow({{"TYP", "1"}, {"DAT", "20250106"}, {"KWO", "10"}, {"TYZ", "1"}, {"ROK", "2025"}, {"REK", "1"},
             {"KSI", "1"}, {"RKS", "2"}, {"LKS", "2"}, {"DKS", "20250105"}, {"KKS", "10"}});
    Voucher({{"TYP", "1"}, {"NUM", "1"}, {"REK", "3"}, {"LPO", "3"}, {"DAZ", "20250710"}});
    Salary({{"NAZ", "Nowak"}, {"BRE", "6"}, {"BLP", "6"}, {"BDZ", "20250715"}});
    Contract({{"NAZ", "Kowal"}, {"RKB", "5"}, {"LPB", "5"}, {"DAB", "20250801"}});
  }
  long StartNumber(int month) {
    EXPECT_EQ(OpenLedgerTable(2025, 0), 0);
    EXPECT_EQ(OpenLedgerTotalsTable(2025), 0);
    LedgerMonthTotals totals{};
    EXPECT_EQ(ReadLedgerMonthTotals(month, &totals), 0);
    d4close_all(s);
    return totals.num;
  }
};

TEST_F(LedgerRenumberTest, WholeYearFollowsTheDatesStartsJulyAt500AndCarriesTheNumbersIntoTheLinkedBooks) {
  Books();
  Unlock();
  Key(kAltF8);
  Box('T');  // "Czy posortować księgę?"
  for (int m = 1; m <= 6; ++m) Key(kKeyEnter);
  Type("500");
  for (int m = 7; m <= 12; ++m) Key(kKeyEnter);
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Said("Czy posortować księgę?")) << AllShots();
  // Same-date entries B and D keep the order they were added in.
  EXPECT_EQ(Read(LedgerFile(), "NUM,LPO"),
            (std::vector<std::string>{"A|3", "B|1", "C|500", "D|2", "E|502", "F|501"}))
      << AllShots();
  EXPECT_EQ(Read(File("Q5ZAKU25.DBF"), "LPO"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Read(File("Q5SPRZ25.DBF"), "LPO,DZA"), (std::vector<std::string>{"1|2025-01-05"}));
  EXPECT_EQ(Read(File("Q5KASA.DBF"), "LKS,DKS"), (std::vector<std::string>{"1|2025-01-05"}));
  EXPECT_EQ(Read(File("Q5DOWO25.DBF"), "LPO,DAZ"), (std::vector<std::string>{"500|2025-07-10"}));
  EXPECT_EQ(Read(File("Q5PENS25.DBF"), "BLP,BDZ"), (std::vector<std::string>{"501|2025-07-15"}));
  EXPECT_EQ(Read(File("Q5UMOW25.DBF"), "LPB,DAB"), (std::vector<std::string>{"502|2025-08-01"}));
  EXPECT_EQ(StartNumber(7), 500);
}

TEST_F(LedgerRenumberTest, FromAMayEntryItKeepsItsNumberAndOffersMayToDecember) {
  Entry({{"LPO", "1"}, {"DAT", "20250105"}, {"NUM", "B"}});
  Entry({{"LPO", "7"}, {"DAT", "20250510"}, {"NUM", "A"}});
  Entry({{"LPO", "3"}, {"DAT", "20250601"}, {"NUM", "G"}});
  Entry({{"LPO", "2"}, {"DAT", "20250710"}, {"NUM", "C"}});
  // The list starts at C (July); two rows up is A (May).  The first field
  // of the window is May's, the second June's: June restarts at 700.
  Key(kKeyUp);
  Key(kKeyUp);
  Unlock();
  Key(kAltF7);
  Box('T');
  Key(kKeyEnter);
  Type("700");
  for (int m = 6; m <= 12; ++m) Key(kKeyEnter);
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(Read(LedgerFile(), "NUM,LPO"), (std::vector<std::string>{"B|1", "A|7", "G|700", "C|701"})) << AllShots();
  EXPECT_EQ(StartNumber(6), 700);
  EXPECT_EQ(StartNumber(2), 0);
}

TEST_F(LedgerRenumberTest, EscRenumbersNothingButKeepsTheStartNumbersTyped) {
  Books();
  Unlock();
  Key(kAltF8);
  Box('T');
  Type("77");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(Read(LedgerFile(), "NUM,LPO"),
            (std::vector<std::string>{"A|1", "B|2", "C|3", "D|4", "E|5", "F|6"}));
  EXPECT_EQ(StartNumber(1), 77);
}

TEST_F(LedgerRenumberTest, AChangedEntryCarriesItsNumberAndDateIntoItsSourceAndItsCashLink) {
  Books();
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  DbfTable* t = LedgerTable();
  // Entry C (a voucher's) and entry B (a sale's, with a cash link) changed
  // as the form writes them.
  struct Change {
    int32_t record;
    const char* date;
    long number;
  } changes[] = {{3, "20250712", 9}, {2, "20250107", 8}};
  for (const Change& c : changes) {
    ASSERT_EQ(d4go(t, c.record), 0);
    f4assign(LedgerField(kLedgerDat), c.date);
    f4assign_long(LedgerField(kLedgerLpo), c.number);
    ASSERT_EQ(d4write(t, c.record), 0);
    EXPECT_EQ(AfterLedgerEdit(), 0);
  }
  d4close_all(s);
  EXPECT_EQ(Read(File("Q5DOWO25.DBF"), "LPO,DAZ"), (std::vector<std::string>{"9|2025-07-12"}));
  EXPECT_EQ(Read(File("Q5SPRZ25.DBF"), "LPO,DZA"), (std::vector<std::string>{"8|2025-01-07"}));
  EXPECT_EQ(Read(File("Q5KASA.DBF"), "LKS,DKS"), (std::vector<std::string>{"8|2025-01-07"}));
}

}  // namespace
