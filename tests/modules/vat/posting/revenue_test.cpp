// Posting into the lump-sum register of 2025: the rent of the year split
// between the two rent rates by tax option 34 in month-and-number order
// whatever order the entries were posted in, also after a re-post, every
// month whose split changed marked stale; a script over the register
// checks the split apart from the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ryczalt/revenue_register.h"
#include "common/tables/special.h"
#include "tests/modules/vat/posting/posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace postingtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class RevenuePostingTest : public PostingScreen {
 protected:
  void SetUp() override {
    PostingScreen::SetUp();
    savedTax_ = TaxOptions;
  }
  void TearDown() override {
    TaxOptions = savedTax_;
    PostingScreen::TearDown();
  }
  void SetLimit(double limit) {
    TaxOptions.rentHigherRateThreshold = limit;
    ASSERT_EQ(SaveTaxParams(), 0);
    TaxOptions = savedTax_;  // the posting reads the option itself
  }
  // A batch posting of a rental sale; its entry number (0 none written).
  int32_t Rent(const char* date, double amount, const char* number, int32_t entryRecord = 0) {
    PostingRequest* r = Request(date, number);
    r->sourceKind = 1;
    r->entryRecord = entryRecord;
    r->flatRateAmounts[kFlatRent] = amount;
    if (entryRecord) {
      Key(kKeyEnter);  // both entries seen
      Key('t');        // "Czy zaksięgować ponownie ?"
    }
    EXPECT_EQ(Register(1), 0);
    return r->written ? r->entryNumber : 0;
  }
  std::string Check(double limit) {
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + std::string(QUIL_SOURCE_DIR) +
                                "/tests/modules/vat/posting/rent_split_check.py '" + RevenueFile() + "' " +
                                std::to_string(limit) + " 2>&1",
                            &out),
              0)
        << out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

 private:
  TaxOptionsRecord savedTax_{};
};

// January 60,000, March 50,000, then February 20,000: in month order the
// limit is crossed in March.  The re-post of February (now 30,000) keeps
// the month order (not the order of the entries' identifiers) and marks the
// months whose split changed.
TEST_F(RevenuePostingTest, TheRentIsSplitInMonthAndNumberOrder) {
  struct Case {
    double limit;
    std::vector<std::string> afterAppend, afterRepost;
  };
  const Case cases[] = {
      {100000,
       {"1|60000.0|60000.0|0.0", "2|50000.0|20000.0|30000.0", "3|20000.0|20000.0|0.0"},
       {"1|60000.0|60000.0|0.0", "2|50000.0|10000.0|40000.0", "3|30000.0|30000.0|0.0"}},
      {70000,
       {"1|60000.0|60000.0|0.0", "2|50000.0|0.0|50000.0", "3|20000.0|10000.0|10000.0"},
       {"1|60000.0|60000.0|0.0", "2|50000.0|0.0|50000.0", "3|30000.0|10000.0|20000.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    std::remove(RevenueFile().c_str());
    std::remove((data + "/Q5RYPR25.MDX").c_str());
    SetLimit(c.limit);
    ASSERT_EQ(Rent("20250115", 60000, "FS/1"), 1);
    ASSERT_EQ(Rent("20250310", 50000, "FS/2"), 2);
    ClearStale(OpenRevenueTotalsTable, &RevenueTotalsBinding);
    ASSERT_EQ(Rent("20250220", 20000, "FS/3"), 3);
    EXPECT_EQ(Rows(RevenueFile(), "LPO,NAO,NAJ,NAW"), c.afterAppend);
    EXPECT_EQ(Check(c.limit), "OK");
    EXPECT_EQ(StaleMonths(RevenueTotalsFile()), "2,3");

    ClearStale(OpenRevenueTotalsTable, &RevenueTotalsBinding);
    ASSERT_EQ(Rent("20250220", 30000, "FS/3", 3), 3);
    EXPECT_EQ(Rows(RevenueFile(), "LPO,NAO,NAJ,NAW"), c.afterRepost);
    EXPECT_EQ(Check(c.limit), "OK");
    EXPECT_EQ(StaleMonths(RevenueTotalsFile()), c.limit == 100000 ? "2,3" : "2");
  }
  std::vector<std::string> rows = Rows(RevenueFile(), "LPO,DPR,DAT,NUM,RAZ,ZRK");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2], "3|2025-02-20|2025-02-20|FS/3|30000.0|1");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The register's posting form of 2025 shows the entry inside its frame:
// its labels whole, the rate rows of the layout with the rent, the source;
// F2 and T write the entry with the revenue date and the date of entry.
TEST_F(RevenuePostingTest, TheRegisterFormShowsTheEntryAndWritesIt) {
  SetLimit(100000);
  PostingRequest* r = Request("20250214", "FS/7");
  r->sourceKind = 1;
  r->flatRateAmounts[kFlatRent] = 1234.56;
  r->flatRateAmounts[kFlatUsl] = 100;
  Snapshots().clear();
  Snap();
  Key(kKeyF2);
  Key('t');
  EXPECT_EQ(Register(0), 0);
  EXPECT_EQ(r->written, 1);
  for (const char* label : {"║ źródło księgowania:  SPRZEDAŻ", "l.p.     1", "║ m-c przychodu..:  2",
                            "║ d-ń przychodu..: 14", "║ numer dokumentu: FS/7", "║ data wpisu.....: 14-02/25 ",
                            "║   8,5/12,5         1234.56", "║   8,5               100.00"})
    EXPECT_TRUE(Said(label)) << label << "\n" << Screens();
  EXPECT_EQ(Rows(RevenueFile(), "LPO,DPR,DAT,NUM,USL,NAO,NAJ,NAW,RAZ"),
            std::vector<std::string>{"1|2025-02-14|2025-02-14|FS/7|100.0|1234.56|1234.56|0.0|1334.56"});
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The register's re-post window shows the stored entry and the request
// side by side inside its frame.
TEST_F(RevenuePostingTest, TheRegisterRepostWindowShowsBothEntries) {
  SetLimit(100000);
  ASSERT_EQ(Rent("20250115", 500, "FS/1"), 1);
  PostingRequest* r = Request("20250116", "FS/1");
  r->sourceKind = 1;
  r->entryRecord = 1;
  r->flatRateAmounts[kFlatRent] = 700;
  Snapshots().clear();
  Snap();
  Key(kKeyEnter);
  Key('t');
  EXPECT_EQ(Register(1), 0);
  EXPECT_EQ(r->written, 1);
  EXPECT_TRUE(Said("POWTÓRNE KSIĘGOWANIE")) << Screens();
  EXPECT_TRUE(Said("║**** STARY ZAPIS ****")) << Screens();
  EXPECT_TRUE(Said("500.00")) << Screens();
  EXPECT_TRUE(Said("700.00")) << Screens();
  EXPECT_TRUE(Said("║źródło księgowania: SPRZEDAŻ             źródło księgowania: SPRZEDAŻ")) << Screens();
  EXPECT_EQ(Rows(RevenueFile(), "LPO,DPR,NAO"), std::vector<std::string>{"1|2025-01-16|700.0"});
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A register entry of no value asks "Czy zaksięgować ?" in a batch too (by
// its total, RAZ): Esc writes nothing, T writes.  The date of entry handed
// back is the one written (with option 56 "1. DATA BIEŻĄCA" the working
// date), not the revenue date.
TEST_F(RevenuePostingTest, ANothingWorthEntryIsAskedAndTheDateOfEntryIsHandedBack) {
  SetLimit(100000);
  RegisterOptions.option56 = 1;
  PostingRequest* r = Request("20250214", "FS/9");
  r->sourceKind = 1;
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(Register(1), 0);
  EXPECT_EQ(r->written, 0);
  EXPECT_TRUE(Said("Wartość księgowa dokumentu jest równa 0")) << Screens();
  EXPECT_TRUE(Rows(RevenueFile(), "LPO").empty());

  r = Request("20250214", "FS/9");
  r->sourceKind = 1;
  Key('t');
  EXPECT_EQ(Register(1), 0);
  EXPECT_EQ(r->written, 1);
  EXPECT_EQ(std::string(r->entryDate), "20250310");
  EXPECT_EQ(Rows(RevenueFile(), "LPO,DPR,DAT,RAZ"), std::vector<std::string>{"1|2025-02-14|2025-03-10|0.0"});
}

}  // namespace
