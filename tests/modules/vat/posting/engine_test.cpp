// The posting engine's own rules, in batch mode (no form): the numbering
// through the year, the defaults of a month or day of 0, the refusal of an
// impossible date, the question before a posting of nothing, the re-post
// into the same entry and the search of an entry no document claims.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ledger/ledger_totals.h"
#include "common/tables/special.h"
#include "env/text/cp_literal.h"
#include "tests/modules/vat/posting/posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace postingtest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class PostingEngineTest : public PostingScreen {
 protected:
  // A batch posting of `amount` in ZAK on that date; its entry number, 0
  // when nothing was written.
  int32_t Post(const char* date, double amount = 100, const char* number = "FV/1") {
    PostingRequest* r = Request(date, number);
    r->bookAmounts[kBookZak] = amount;
    EXPECT_EQ(Book(1), 0);
    return r->written ? r->entryNumber : 0;
  }
};

// Entry numbers run through the year in month order: a posting into an
// earlier month takes the year's next number, also once the numbers are
// out of month order.  A month or day of 0 takes
// the latest entry's month and day, a day the month lacks becoming the
// month's last; an empty ledger starts at 1 January.
TEST_F(PostingEngineTest, NumbersThroughTheYearAndDefaultsAMissingMonthOrDay) {
  ClearStale(OpenLedgerTotalsTable, &LedgerTotalsBinding);
  EXPECT_EQ(Post("20250000"), 1);
  EXPECT_EQ(Post("20250131"), 2);
  EXPECT_EQ(Post("20250200"), 3);  // the day of 31 January in February
  EXPECT_EQ(Post("20250000"), 4);  // the latest entry's month and day
  EXPECT_EQ(Post("20250105"), 5);
  // The numbers are now out of month order: the next is still the year's.
  EXPECT_EQ(Post("20250106"), 6);
  EXPECT_EQ(LastLedgerMonth(2025), 2);
  std::vector<std::string> rows = Rows(LedgerFile(), "LPO,DAT,REC,ZRK,ZAK,OP1");
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], "1|2025-01-01|1|2|100.0|zakup");
  EXPECT_EQ(rows[1], "2|2025-01-31|2|2|100.0|zakup");
  EXPECT_EQ(rows[2], "3|2025-02-28|3|2|100.0|zakup");
  EXPECT_EQ(rows[3], "4|2025-02-28|4|2|100.0|zakup");
  EXPECT_EQ(rows[4], "5|2025-01-05|5|2|100.0|zakup");
  EXPECT_EQ(StaleMonths(LedgerTotalsFile()), "1,2");
}

// No form mends a date in a batch: an impossible one is told and writes
// nothing.
TEST_F(PostingEngineTest, ABatchWritesNoImpossibleDate) {
  struct Case {
    const char* date;
    bool written;
  };
  const Case cases[] = {{"20250431", false}, {"20250229", false}, {"20251301", false}, {"20250430", true},
                        {"20240229", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    PostingRequest* r = Request(c.date);
    r->bookAmounts[kBookWyn] = 10;
    Snapshots().clear();
    Snap();
    EXPECT_EQ(Book(1), 0);
    EXPECT_EQ(r->written, c.written ? 1 : 0);
    EXPECT_EQ(Said("Nielegalna data !"), !c.written) << Screens();
  }
  EXPECT_EQ(Rows(LedgerFile(), "DAT").size(), 1u);
  EXPECT_EQ(Rows(data + "/Q5DANE24.DBF", "DAT"), std::vector<std::string>{"2024-02-29"});
}

// Six zero amounts ask "Czy zaksięgować ?" in a batch too: Esc writes
// nothing, T writes; a due day alone does not count as a value.
TEST_F(PostingEngineTest, NothingToPostIsAskedAlsoInABatch) {
  PostingRequest* r = Request("20250305");
  r->dueDay = 2460000;
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(Book(1), 0);
  EXPECT_EQ(r->written, 0);
  EXPECT_TRUE(Said("Wartość księgowa dokumentu jest równa 0")) << Screens();
  EXPECT_TRUE(Said("Czy zaksięgować ?")) << Screens();
  EXPECT_TRUE(Rows(LedgerFile(), "LPO").empty());

  r = Request("20250305");
  Key('t');
  EXPECT_EQ(Book(1), 0);
  EXPECT_EQ(r->written, 1);
  EXPECT_EQ(Rows(LedgerFile(), "LPO,ZAK"), std::vector<std::string>{"1|0.0"});
}

// A request carrying the entry's REC shows "POWTÓRNE KSIĘGOWANIE": T
// rewrites the same entry (its number kept, even in another month; a
// description of code 1 keeps the entry's text), Esc leaves it as it was;
// a REC whose entry is gone posts a new entry.
TEST_F(PostingEngineTest, ARepostRewritesTheSameEntryOrNothing) {
  ASSERT_EQ(Post("20250305", 100, "FV/1"), 1);
  ASSERT_EQ(Post("20250306", 50, "FV/2"), 2);
  ClearStale(OpenLedgerTotalsTable, &LedgerTotalsBinding);

  PostingRequest* r = Request("20250410", "FV/1");
  r->entryRecord = 1;
  r->bookAmounts[kBookZak] = 300;
  r->description1[0] = 1;
  std::snprintf(r->description2, sizeof r->description2, "nowy opis");
  Snap();
  Key(kKeyEnter);  // the two entries seen
  Key('t');        // "Czy zaksięgować ponownie ?"
  EXPECT_EQ(Book(1), 0);
  EXPECT_TRUE(Said("POWTÓRNE KSIĘGOWANIE")) << Screens();
  EXPECT_TRUE(Said("║*** STARY ZAPIS ***")) << Screens();
  // The new side's texts end inside the frame: the labels of the next rows
  // stay whole.
  EXPECT_TRUE(Said("║nazwa.. Hurtownia")) << Screens();
  EXPECT_TRUE(Said("║miasto.")) << Screens();
  EXPECT_TRUE(Said("║opis... zakup")) << Screens();
  EXPECT_EQ(r->written, 1);
  EXPECT_EQ(r->entryNumber, 1);
  EXPECT_EQ(r->entryRecord, 1);
  EXPECT_EQ(std::string(r->entryDate), "20250410");
  EXPECT_EQ(StaleMonths(LedgerTotalsFile()), "3,4") << "the stored month and the new one";

  r = Request("20250411", "FV/1");
  r->entryRecord = 1;
  r->bookAmounts[kBookZak] = 999;
  Key(kKeyEnter);
  Key(kKeyEsc);
  EXPECT_EQ(Book(1), 0);
  EXPECT_EQ(r->written, 0);

  r = Request("20250412", "FV/3");
  r->entryRecord = 77;
  r->bookAmounts[kBookZak] = 70;
  EXPECT_EQ(Book(1), 0);
  EXPECT_EQ(r->written, 1);
  EXPECT_EQ(r->entryRecord, 3);

  std::vector<std::string> rows = Rows(LedgerFile(), "LPO,DAT,NUM,ZAK,OP1,OP2,REC");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "1|2025-04-10|FV/1|300.0|zakup|nowy opis|1");
  EXPECT_EQ(rows[1], "2|2025-03-06|FV/2|50.0|zakup|towarow|2");
  EXPECT_EQ(rows[2], "3|2025-04-12|FV/3|70.0|zakup|towarow|3");
}

// The entries of a request's number, source and party that no document
// claims: the first such one in number order, 0 when every one is claimed.
TEST_F(PostingEngineTest, FindsTheFirstEntryOfTheDocumentThatNoDocumentClaims) {
  ASSERT_EQ(Post("20250305", 100, "FV/9"), 1);
  ASSERT_EQ(Post("20250306", 100, "FV/8"), 2);
  ASSERT_EQ(Post("20250307", 100, "FV/9"), 3);
  PostingRequest* r = Request("20250310", "FV/9");
  static int32_t claimedUpTo;
  auto claimed = [](int32_t rec, const char*) { return rec <= claimedUpTo ? 1 : 0; };
  claimedUpTo = 0;
  EXPECT_EQ(FindUnclaimedEntry(*r, kTargetLedger, claimed), 1);
  claimedUpTo = 1;
  EXPECT_EQ(FindUnclaimedEntry(*r, kTargetLedger, claimed), 3);
  claimedUpTo = 3;
  EXPECT_EQ(FindUnclaimedEntry(*r, kTargetLedger, claimed), 0);
  std::snprintf(r->partyLines[0], sizeof r->partyLines[0], "Inny sprzedawca");
  claimedUpTo = 0;
  EXPECT_EQ(FindUnclaimedEntry(*r, kTargetLedger, claimed), 0) << "another seller's document of that number";
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The form of a posting into a month before the latest entry's warns with
// "Podany miesiąc jest młodszy od rozrachunkowego !" and keeps the month;
// the entry takes the year's next number.
TEST_F(PostingEngineTest, TheFormWarnsOfAMonthBeforeTheLatestEntry) {
  ASSERT_EQ(Post("20250410"), 1);
  PostingRequest* r = Request("20250305", "FV/2");
  r->bookAmounts[kBookZak] = 10;
  Snapshots().clear();
  Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyF2);     // the form
  Snap();
  Key('t');        // " Czy dopisać pozycję ?"
  EXPECT_EQ(Book(0), 0);
  EXPECT_TRUE(Said("Podany miesiąc jest młodszy od rozrachunkowego !")) << Screens();
  EXPECT_TRUE(Said("Czy dopisać pozycję ?")) << Screens();
  EXPECT_EQ(r->written, 1);
  EXPECT_EQ(Rows(LedgerFile(), "LPO,DAT")[1], "2|2025-03-05");
}

}  // namespace
