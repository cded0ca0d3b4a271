// The month's depreciation: which assets count in which month, the one book
// entry of " Księguj " with the write-offs added afterwards, the refusal of
// a second posting of the month and of a month with nothing due, the
// posting date on the month's real last day, and the carry-over of the
// register into the next year.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "env/program/ui_hooks.h"
#include "platform/dbf_io.h"
#include "tests/modules/records/assets/assets_fixture.h"

namespace QUIL_FILE_SCOPE {

using assetstest::AssetsTest;
using uitest::Key;
using uitest::Snap;

class Depreciation : public AssetsTest {
 protected:
  // The month's total over the register as it stands.
  double Total(int month) {
    EXPECT_EQ(OpenFixedAssetsTable(0), 0);
    double total = -1;
    EXPECT_EQ(MonthDepreciationTotal(month, &total), 0);
    d4close(FixedAssetsBinding.table);
    FixedAssetsBinding.table = nullptr;
    return total;
  }
  // " Księguj " as the screen runs it, the engine's form accepted.
  int Post(bool accept = true) {
    EXPECT_EQ(OpenFixedAssetsTable(0), 0);
    if (accept) {
      Key(kKeyF2);
      Key('t');
    }
    int rc = -2;
    RunScreen([&] { rc = PostMonthDepreciation(2026, 0); });
    return rc;
  }
};

// Month by month: C is depreciated from the month after it was put into
// use, D up to the month of its disposal, B only what is left of it, E
// never; January counts against 31 December of the year before.
TEST_F(Depreciation, TheMonthsTotalFollowsUseDisposalAndWhatIsLeft) {
  AddFiveAssets();
  struct Case {
    int month;
    double total;
  };
  for (const Case& c : {Case{1, 250}, Case{3, 250}, Case{4, 310}, Case{5, 310}, Case{6, 210}}) {
    SCOPED_TRACE(c.month);
    EXPECT_DOUBLE_EQ(Total(c.month), c.total);
  }
}

// An asset deleted from the register (" Usuń " marks it; the table is not
// packed) is depreciated no more: neither the month's total and book entry
// nor its write-off count it.
TEST_F(Depreciation, ADeletedAssetIsDepreciatedNoMore) {
  AddFiveAssets();
  AddBookEntries(2026, {{{"LPO", "1"}, {"DAT", "20260312"}, {"ZRK", "2"}, {"ZAK", "10"}}});
  ASSERT_EQ(OpenFixedAssetsTable(0), 0);
  ASSERT_EQ(d4go(FixedAssetsBinding.table, 1), 0);  // A
  d4delete(FixedAssetsBinding.table);
  ASSERT_EQ(d4write(FixedAssetsBinding.table, 1), 0);
  d4close(FixedAssetsBinding.table);
  FixedAssetsBinding.table = nullptr;
  EXPECT_DOUBLE_EQ(Total(3), 150);
  EXPECT_EQ(Post(), 0);
  EXPECT_EQ(Book("ZRK,INN"), (std::vector<std::string>{"2|None", "4|150.0"}));
  EXPECT_EQ(Assets("NAZ,AWO"), (std::vector<std::string>{"B|50.0", "C|None", "D|100.0", "E|None"}));
  // The deleted one (which the reader leaves out) kept its value whole.
  ASSERT_EQ(OpenFixedAssetsTable(0), 0);
  ASSERT_EQ(d4go(FixedAssetsBinding.table, 1), 0);
  EXPECT_TRUE(d4deleted(FixedAssetsBinding.table));
  EXPECT_DOUBLE_EQ(f4double(BoundField(&FixedAssetsBinding, "AWO")), 0);
}

// " Księguj " over a register of many assets: every asset gets its own
// write-off, and the register is synced once for all of them, not once an
// asset (a sync waits for the disk each time: seconds for a few thousand).
TEST_F(Depreciation, ManyAssetsTakeTheirWriteOffsWithOneSync) {
  constexpr int kAssets = 300;
  std::vector<assetstest::Fields> rows;
  std::vector<std::string> expected;
  for (int i = 0; i < kAssets; ++i) {
    const bool half = i % 3 == 0;
    rows.push_back({{"NAZ", "S" + std::to_string(i)}, {"WPZ", "12000"}, {"RMO", half ? "50" : "100"},
                    {"RSO", "1200"}, {"DPU", "20250610"}, {"DAN", "20250601"}, {"AKT", "A"}});
    expected.push_back("S" + std::to_string(i) + (half ? "|50.0" : "|100.0"));
  }
  AddAssets(rows);
  AddBookEntries(2026, {{{"LPO", "1"}, {"DAT", "20260312"}, {"ZRK", "2"}, {"ZAK", "10"}}});
  platform::DbfIoResetCount();
  EXPECT_EQ(Post(), 0);
  EXPECT_LT(platform::DbfIoCount().syncs, 20);
  EXPECT_EQ(Assets("NAZ,AWO"), expected);
  EXPECT_EQ(Book("ZRK,INN"), (std::vector<std::string>{"2|None", "4|25000.0"}));
}

// The book's last entry is in March: one entry of source kind 4 with the
// month's total in other expenses, dated the month's last day; AWO raised
// by each asset's write-off.  A second " Księguj " finds it and changes
// nothing; April, May and June then come to 260, 260 and 160.
TEST_F(Depreciation, PostingWritesOneEntryAndTheWriteOffsOnce) {
  AddFiveAssets();
  AddBookEntries(2026, {{{"LPO", "1"}, {"DAT", "20260312"}, {"NUM", "FV/1"}, {"ZAK", "10"}, {"ZRK", "2"}}});
  EXPECT_EQ(Post(), 0);
  EXPECT_EQ(Book("ZRK,INN,OP1,DAT,ANU"),
            (std::vector<std::string>{"2|None||2026-03-12|", "4|250.0|Odpis amortyzacyjny|2026-03-31|"}));
  EXPECT_EQ(Assets("NAZ,AWO"), (std::vector<std::string>{"A|100.0", "B|50.0", "C|None", "D|100.0", "E|None"}));

  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(Post(false), 0);
  EXPECT_TRUE(Said("Amortyzację już dopisano !")) << Screens();
  EXPECT_EQ(Book("ZRK").size(), 2u);
  EXPECT_EQ(Assets("AWO"), (std::vector<std::string>{"100.0", "50.0", "None", "100.0", "None"}));

  EXPECT_DOUBLE_EQ(Total(4), 260);
  EXPECT_DOUBLE_EQ(Total(5), 260);
  EXPECT_DOUBLE_EQ(Total(6), 160);
}

// A cancelled depreciation entry of the month does not count as posted.
TEST_F(Depreciation, ACancelledEntryDoesNotCountAsPosted) {
  AddFiveAssets();
  AddBookEntries(2026, {{{"LPO", "1"}, {"DAT", "20260331"}, {"ZRK", "4"}, {"INN", "250"}, {"ANU", "A"}}});
  EXPECT_EQ(Post(), 0);
  EXPECT_EQ(Book("ZRK,INN,ANU"), (std::vector<std::string>{"4|250.0|A", "4|250.0|"}));
}

// Nothing due: told, nothing posted; a refused form writes no write-off.
TEST_F(Depreciation, NothingDueOrARefusedFormChangesNothing) {
  AddAssets({{{"NAZ", "X"}, {"WPZ", "100"}, {"WUZ", "100"}, {"RMO", "10"}, {"AKT", "A"}},
             {{"NAZ", "Y"}, {"WPZ", "100"}, {"RMO", "10"}, {"AKT", "N"}}});
  AddBookEntries(2026, {{{"LPO", "1"}, {"DAT", "20260205"}, {"ZRK", "2"}, {"ZAK", "1"}}});
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(Post(false), 0);
  EXPECT_TRUE(Said("Brak środków trwałych podlegających amortyzacji!")) << Screens();
  EXPECT_EQ(Book("ZRK").size(), 1u);

  AddAssets({{{"NAZ", "Z"}, {"WPZ", "100"}, {"RMO", "10"}, {"AKT", "A"}}});
  Key(kKeyEsc);  // the engine's window refused
  EXPECT_EQ(Post(false), 0);
  EXPECT_EQ(Book("ZRK").size(), 1u);
  EXPECT_EQ(Assets("AWO"), (std::vector<std::string>{"None", "None", "None"}));
}

// The posting date is the month's real last day, February of a leap year
// included.
TEST_F(Depreciation, ThePostingDateIsTheMonthsLastDay) {
  struct Case {
    int year, month;
    const char* last;
  };
  for (const Case& c : {Case{2028, 2, "20280229"}, Case{2026, 2, "20260228"}, Case{2026, 4, "20260430"},
                        Case{2026, 12, "20261231"}, Case{2100, 2, "21000228"}}) {
    char out[9];
    LastDayOfMonth(c.year, c.month, out);
    EXPECT_EQ(std::string(out), c.last);
  }
}

// A new year offers last year's register: A's write-offs of the year go
// into DWU and WUZ and AWO starts at 0; B, now written off whole, gets no
// annual amount or instalment.  Esc instead makes an empty register.
TEST_F(Depreciation, TheNextYearCarriesTheWriteOffsOver) {
  AddAssets({{{"NAZ", "A"}, {"WPZ", "12000"}, {"DWU", "100"}, {"WUZ", "100"}, {"AWO", "1200"}, {"RSO", "1200"},
              {"RMO", "100"}, {"AKT", "A"}},
             {{"NAZ", "B"}, {"WPZ", "12000"}, {"WUZ", "11950"}, {"AWO", "50"}, {"RSO", "1200"}, {"RMO", "100"},
              {"AKT", "A"}}});
  SetYear(2027, "20270105");
  ui->answers = {'T'};
  ui->shown.clear();
  ASSERT_EQ(OpenFixedAssetsTable(0), 0);
  EXPECT_EQ(ui->all(), "Brak kartoteki amortyzacji dla danego roku !\n"
                       "Czy utworzyć kartotekę na podstawie danych ubiegłorocznych ?\n");
  EXPECT_EQ(Assets("NAZ,DWU,WUZ,AWO,RSO,RMO", 2027),
            (std::vector<std::string>{"A|1300.0|1300.0|0.0|1200.0|100.0", "B|50.0|12000.0|0.0|0.0|0.0"}));
  EXPECT_EQ(Assets("NAZ,AWO", 2026), (std::vector<std::string>{"A|1200.0", "B|50.0"}));

  SetYear(2028, "20280105");
  ui->answers = {kKeyEsc};
  ASSERT_EQ(OpenFixedAssetsTable(0), 0);
  EXPECT_TRUE(Assets("NAZ", 2028).empty());
}

// Another station puts this year's register in place while this one is
// asked: its file is kept as it is, not copied over or carried over again.
TEST_F(Depreciation, ARegisterPlacedMeanwhileByAnotherStationIsKept) {
  AddAssets({{{"NAZ", "A"}, {"WPZ", "12000"}, {"WUZ", "100"}, {"AWO", "1200"}, {"AKT", "A"}}});
  SetYear(2027, "20270105");
  static std::string folder;
  folder = data;
  UiHooks* hooks = EnvUiHooks();
  const UiHooks saved = *hooks;
  hooks->messageBox = [](uint32_t, const char*, const char*, const char*) {
    // The other station's register: last year's, carried over by it.
    std::filesystem::copy_file(folder + "/Q5AMOR26.DBF", folder + "/Q5AMOR27.DBF");
    return static_cast<int>('t');
  };
  const int rc = OpenFixedAssetsTable(0);
  *hooks = saved;
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(Assets("NAZ,WUZ,AWO", 2027), std::vector<std::string>{"A|100.0|1200.0"});
}

}  // namespace
