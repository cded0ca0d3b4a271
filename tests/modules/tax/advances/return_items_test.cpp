// The annual returns the advance menus offer: each return whose form
// variant serves the working year, in the menu's order, from one table;
// the PIT-37 and PIT-38 of 2024 reached through the PIT menu and written as
// e-declarations of their 2024 editions.
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "tests/modules/tax/advances/advance_fixture.h"
#include "tests/modules/tax/declaration_xml.h"

namespace QUIL_FILE_SCOPE {

using advancetest::AdvanceFirm;
using advancetest::kYes;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class ReturnItems : public AdvanceFirm, public taxtest::DeclarationXml {
 protected:
  void SetUp() override {
    AdvanceFirm::SetUp();
    open_envr_win();
    SpoolPrintouts();
  }
  // The owner of the form in `year`, the working date in the year after.
  void Owner(char form, int year) {
    Key(advancetest::kNo);  // the partners of the year not made from those of the year before
    AddOwner(form, {{"URZ", "1"}}, year);
    env->dateFromClock = 'N';
    std::snprintf(env->workingDate, sizeof env->workingDate, "%04d0310", year + 1);
    ASSERT_EQ(SaveMainOptions(), 0);
  }
  // The action bar of the menu entered with `item` (its owner chosen).
  std::string Bar(int item) {
    Snapshots().clear();
    Key(item);
    Key(kKeyEnter);
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    EXPECT_EQ(RunClosed(), 0);
    EXPECT_EQ(Snapshots().size(), 1u) << AllShots();
    return Snapshots().empty() ? std::string() : RowOf(Snapshots()[0], 1);
  }
};

struct MenuCase {
  char form;  // the owner's: 1 the scale, 2 the linear tax, 3 the lump sum
  int item;   // the module's menu item
  int year;
  const char* returns;  // the annual returns at the end of the action bar
};
std::ostream& operator<<(std::ostream& os, const MenuCase& c) { return os << c.form << " " << c.year; }

class ReturnItemsOfYears : public ReturnItems, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ReturnItemsOfYears, EachReturnWithAVariantForTheYearIsOffered) {
  const MenuCase& c = GetParam();
  Owner(c.form, c.year);
  const std::string bar = Bar(c.item);
  EXPECT_NE(bar.find(c.returns), std::string::npos) << bar;
}

INSTANTIATE_TEST_SUITE_P(
    Menus, ReturnItemsOfYears,
    ::testing::Values(MenuCase{'1', 'p', 2022, "PIT-28  PIT-37  PIT-36"},
                      MenuCase{'1', 'p', 2023, "PIT-36  PIT-37  PIT-38"},
                      MenuCase{'1', 'p', 2024, "PIT-36  PIT-37  PIT-38"},
                      MenuCase{'2', 'l', 2022, "PIT-36  PIT-37  PIT-28  PIT-36L"},
                      MenuCase{'2', 'l', 2024, "PIT-36L  PIT-37  PIT-38"}));

}  // namespace

namespace QUIL_FILE_SCOPE {

// The PIT menu of 2024: " PIT-37 " opens the list of variant 30 and " PIT-38 "
// that of variant 17; a return added in each, saved and exported, is the
// e-declaration of the 2024 edition.
TEST_F(ReturnItems, ThePit37AndPit38Of2024AreReachedAndWritten) {
  Owner('1', 2024);
  Key('p');
  Key(kKeyEnter);
  Key('7');
  Snap();
  Key('d');
  Key(kKeyEnter);  // the manner
  Key(kKeyF2);
  Key(kKeyEsc);  // the print options
  Key(kYes);     // "Czy eksportować do pliku XML ?"
  Key(kKeyEnter);
  Key(kKeyEsc);  // the list
  Key('8');
  Snap();
  Key('d');
  Key(kKeyF2);
  Key(kKeyEsc);  // the print options
  Key(kYes);
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Snapshots().clear();
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "PIT-37(30)")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "PIT-38")) << Snapshots()[1];
  const std::vector<std::string> rows = DbfRows(dir->file("common") + "/Q5DEKL.DBF", "KDE,ROK,XNA");
  ASSERT_EQ(rows.size(), 2u) << AllShots();
  struct {
    const char* kind;
    const char* code;
    const char* form;
  } const expected[] = {{"18|2024|", "PIT-37 (30)", "http://crd.gov.pl/wzor/2024/10/29/13556/"},
                        {"27|2024|", "PIT-38 (17)", "http://crd.gov.pl/wzor/2024/10/15/13539/"}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].code);
    ASSERT_EQ(rows[i].rfind(expected[i].kind, 0), 0u) << rows[i];
    UseFileUnder(dir->file(""), rows[i].substr(std::string(expected[i].kind).size()));
    EXPECT_EQ(Head(L("KodFormularza") + "/@kodSystemowy"), expected[i].code);
    EXPECT_EQ(Q("namespace-uri(/*)"), expected[i].form);
    EXPECT_EQ(Head(L("Rok")), "2024");
  }
}

}  // namespace
