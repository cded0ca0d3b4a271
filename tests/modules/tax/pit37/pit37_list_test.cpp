// The PIT-37 list of 2023 on the headless console: the status taken over
// from the register before the rows show (the exported, sent and receipt
// marks of the person's return), the returns of other persons and years
// left out, the list of 2022 that takes over nothing, and the lists of
// 2015 to 2021.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit37/pit37_list.h"
#include "tests/modules/tax/pit37/pit37_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class Pit37ListScreen : public pit37test::Pit37Return {
 protected:
  // The person (record 1 of the owners) with three returns of the year:
  // the person's own linked to a sent and receipted register row, another
  // person's, and the person's return of the year before; the register
  // open as the menu leaves it.
  void Fill(int year) {
    SetYear(year);
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    AppendBlank(&PartnersBinding);
    ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    AppendBlank(&EFilingRegisterBinding);
    f4assign_long(Field(&EFilingRegisterBinding, "KDE"), 18);
    f4assign(Field(&EFilingRegisterBinding, "NIP"), "1234563218");
    f4assign(Field(&EFilingRegisterBinding, "WYS"), "T");
    f4assign(Field(&EFilingRegisterBinding, "UPO"), "T");
    ASSERT_EQ(d4write(EFilingRegisterBinding.table, 1), 0);
    OpenAttachmentTables(year);
    const struct {
      long rws, year;
      const char* purpose;
    } rows[] = {{1, year, "2"}, {2, year, "1"}, {1, year - 1, "1"}};
    long rec = 0;
    for (const auto& r : rows) {
      AddReturn(static_cast<int>(r.year), '1', ++rec);
      Put({{"RWS", std::to_string(r.rws)}, {"A02", r.purpose}, {"D01", "1234563218"}, {"DAT", "20240410"},
           {"A08", "T"}, {"N49", "1"}, {"N.O05", "1"}});
      ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
    }
    // The list opens the return tables itself.
    CloseReturnTables();
  }
};

TEST_F(Pit37ListScreen, TheListOf2023ShowsThePersonsReturnsWithTheMarksTakenOverFromTheRegister) {
  Fill(2023);
  Snap();
  Key(kKeyEsc);
  RunScreen([] { Pit37List(0); });
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  const std::string& shot = Snapshots()[0];
  EXPECT_TRUE(Shows(shot, "PIT-37(30)")) << shot;
  EXPECT_TRUE(Shows(shot, "korekta")) << shot;
  EXPECT_FALSE(Shows(shot, "złożenie")) << shot;  // the other person's and the other year's
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "RWS,L01,A08,A09,A10"),
            (std::vector<std::string>{"1|2023|T|T|T", "2|2023|T|T|T", "1|2022|T||"}));
  EXPECT_EQ(AnnualReturnsBinding.table, nullptr);
}

TEST_F(Pit37ListScreen, TheListOf2022TakesNothingOver) {
  Fill(2022);
  Snap();
  Key(kKeyEsc);
  RunScreen([] { Pit37List2022(0); });
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "PIT-37(29)")) << Snapshots()[0];
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "A09,A10"), (std::vector<std::string>{"|", "|", "|"}));
}

// Page 4 of the 2022 window: each row's amounts stand on the line under its
// caption, so the captions of rows 4 to 6 read whole beside the amounts
// typed and computed.
TEST_F(Pit37ListScreen, Page4Of2022ShowsItsCaptionsAboveTheAmounts) {
  Fill(2022);
  Key('m');
  for (int i = 0; i < 3; ++i) Key(kKeyPgDn);
  Type("1234,56");  // the revenue of the author's rights
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);  // the window left unsaved
  Snap();
  Key(kKeyEsc);
  RunScreen([] { Pit37List2022(0); });
  ASSERT_GE(Snapshots().size(), 1u) << AllShots();
  const std::string& shot = Snapshots()[0];
  std::vector<std::string> lines;
  for (std::size_t at = 0; at <= shot.size();) {
    const std::size_t end = std::min(shot.find('\n', at), shot.size());
    lines.push_back(shot.substr(at, end - at));
    at = end + 1;
  }
  int caption = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i)
    if (lines[i].find(" 4. Prawa autorskie i inne prawa (art.18)") != std::string::npos) caption = i;
  ASSERT_TRUE(caption >= 0 && caption + 1 < static_cast<int>(lines.size())) << shot;
  EXPECT_NE(lines[caption + 1].find("1234.56           0.00        1234.56"), std::string::npos) << shot;
  for (const char* text : {"Przychody z kosztami 50%", " 5. Inne źródła", "Praktyki absolwenckie oraz staże uczniowskie",
                           "Przychody z zasiłku macierzyńskiego", " 6. RAZEM"})
    EXPECT_TRUE(Shows(shot, text)) << text << "\n" << shot;
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[1], "korekta")) << Snapshots()[1];
}

// The lists of 2015 to 2021 by the working year: the title of the year's
// variant (none before 2018), no e-filing state taken over; a year before
// 2015 opens nothing.
struct OldListCase {
  int year;
  const char* title;
};
class Pit37OldLists : public Pit37ListScreen, public ::testing::WithParamInterface<OldListCase> {};

TEST_P(Pit37OldLists, EachYearOpensItsVariantsList) {
  Fill(GetParam().year);
  Snap();
  Key(kKeyEsc);
  RunScreen([] { Pit37ListBefore2022(0); });
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  const std::string& shot = Snapshots()[0];
  EXPECT_TRUE(Shows(shot, GetParam().title)) << shot;
  EXPECT_TRUE(Shows(shot, "korekta")) << shot;
  EXPECT_FALSE(Shows(shot, "exp")) << shot;
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "A09,A10"), (std::vector<std::string>{"|", "|", "|"}));
}

INSTANTIATE_TEST_SUITE_P(Years, Pit37OldLists,
                         ::testing::Values(OldListCase{2016, "PIT-37"}, OldListCase{2018, "PIT-37(25)"},
                                           OldListCase{2019, "PIT-37(26)"}, OldListCase{2020, "PIT-37(27)"},
                                           OldListCase{2021, "PIT-37(28)"}));

TEST_F(Pit37ListScreen, AYearBefore2015OpensNothing) {
  SetYear(2014);
  Snap();
  Key(kKeyEnter);
  RunScreen([] { Pit37ListBefore2022(0); });
  EXPECT_NE(AllShots().find("Ta wersja programu obsługuje deklarację PIT-37 od roku 2015."), std::string::npos)
      << AllShots();
  EXPECT_EQ(AnnualReturnsBinding.table, nullptr);
}

}  // namespace
