// The annual returns the advance menus offer: each return whose form
// variant serves the working year, in the menu's order, from one table;
// the PIT-37 and PIT-38 of 2024 reached through the PIT menu and written as
// e-declarations of their 2024 editions.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "tests/modules/tax/advances/advance_fixture.h"
#include "tests/modules/tax/declaration_xml.h"
#include "tests/support/xml_schemas.h"

namespace QUIL_FILE_SCOPE {

using advancetest::AdvanceFirm;
using advancetest::Values;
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
  void Owner(char form, int year, Values more = {}) {
    Key(advancetest::kNo);  // the partners of the year not made from those of the year before
    more.insert(more.begin(), {"URZ", "1"});
    AddOwner(form, more, year);
    env->dateFromClock = 'N';
    std::snprintf(env->workingDate, sizeof env->workingDate, "%04d0310", year + 1);
    ASSERT_EQ(SaveMainOptions(), 0);
  }
  // In the PIT menu: a PIT-37 (its manner as offered) and a PIT-38 added,
  // each saved and exported; each list and the first page of each return
  // snapped (four snapshots); the module left.
  void AddPit37AndPit38() {
    Key('p');
    Key(kKeyEnter);
    Key('7');
    Snap();
    Key('d');
    Key(kKeyEnter);  // the manner
    Snap();
    Key(kKeyF2);
    Key(kKeyEsc);  // the print options
    Key(kYes);     // "Czy eksportować do pliku XML ?"
    Key(kKeyEnter);
    Key(kKeyEsc);  // the list
    Key('8');
    Snap();
    Key('d');
    Snap();
    Key(kKeyF2);
    Key(kKeyEsc);
    Key(kYes);
    Key(kKeyEnter);
    Key(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
    Snapshots().clear();
    EXPECT_EQ(RunClosed(), 0);
  }
  // The action bar of the menu entered with `item` (its owner chosen; the
  // lump-sum window takes its only owner without a list).
  std::string Bar(int item) {
    Snapshots().clear();
    Key(item);
    if (item != 'r') Key(kKeyEnter);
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
    ::testing::Values(MenuCase{'1', 'p', 2022, "PIT-28  PIT-37  PIT-36  PIT-38"},
                      MenuCase{'1', 'p', 2023, "PIT-36  PIT-37  PIT-38"},
                      MenuCase{'1', 'p', 2024, "PIT-36  PIT-37  PIT-38"},
                      MenuCase{'2', 'l', 2022, "PIT-36  PIT-37  PIT-28  PIT-36L  PIT-38"},
                      MenuCase{'2', 'l', 2024, "PIT-36L  PIT-37  PIT-38"},
                      MenuCase{'3', 'r', 2022, "PIT-36  PIT-37  PIT-28  PIT-38"},
                      MenuCase{'3', 'r', 2023, "PIT-28  PIT-37  PIT-38"}));

}  // namespace

namespace QUIL_FILE_SCOPE {

// The PIT menu of 2024: " PIT-37 " opens the list of variant 30 and " PIT-38 "
// that of variant 17; a return added in each, saved and exported, is the
// e-declaration of the 2024 edition.
TEST_F(ReturnItems, ThePit37AndPit38Of2024AreReachedAndWritten) {
  Owner('1', 2024);
  AddPit37AndPit38();
  ASSERT_EQ(Snapshots().size(), 4u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "PIT-37(30)")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[2], "PIT-38")) << Snapshots()[2];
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

namespace QUIL_FILE_SCOPE {

// The PIT-38 of 2022 is served by variant 16: the PIT menu's " PIT-38 "
// (letter 3, as PIT-28 holds 8 there) opens the list "PIT-38(16)", and a
// return added there, saved and exported, is the e-declaration of variant 16
// for the year 2022.
TEST_F(ReturnItems, ThePit38Of2022IsReachedAndWritten) {
  Owner('1', 2022);
  Key('p');
  Key(kKeyEnter);
  Key('3');
  Snap();
  Key('d');
  Key(kKeyF2);
  Key(kKeyEsc);  // the print options
  Key(kYes);     // "Czy eksportować do pliku XML ?"
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "PIT-38(16)")) << Snapshots()[0];
  const std::vector<std::string> rows = DbfRows(dir->file("common") + "/Q5DEKL.DBF", "KDE,ROK,XNA");
  ASSERT_EQ(rows.size(), 1u) << AllShots();
  ASSERT_EQ(rows[0].rfind("27|2022|", 0), 0u) << rows[0];
  UseFileUnder(dir->file(""), rows[0].substr(8));
  EXPECT_EQ(Head(L("KodFormularza") + "/@kodSystemowy"), "PIT-38 (16)");
  EXPECT_EQ(Head(L("WariantFormularza")), "16");
  EXPECT_EQ(Q("namespace-uri(/*)"), "http://crd.gov.pl/wzor/2023/10/23/12948/");
  EXPECT_EQ(Head(L("Rok")), "2022");
  EXPECT_EQ(quiltest::XmlFileErrors(path), "");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// An owner whose card holds a PESEL and, or not, a NIP: the PIT-37 and the
// PIT-38 of 2024 added in the PIT menu show on their first page, store and
// name him in their files by the NIP when the card has one, else by the
// PESEL.
class ReturnIdentifiers : public ReturnItems {
 protected:
  void AddBoth(const char* nip, const char* identifier, const char* element) {
    Owner('1', 2024, {{"NIP", nip}, {"PES", "80011512347"}});
    AddPit37AndPit38();
    ASSERT_EQ(Snapshots().size(), 4u) << AllShots();
    for (int page : {1, 3}) EXPECT_TRUE(Shows(Snapshots()[page], identifier)) << Snapshots()[page];
    std::string returns;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
      if (e.path().filename() == "Q5PDRR.DBF") returns = e.path().string();
    EXPECT_EQ(DbfRows(returns, "TYP,D01"),
              (std::vector<std::string>{std::string("4|") + identifier, std::string("b|") + identifier}));
    const std::vector<std::string> rows = DbfRows(dir->file("common") + "/Q5DEKL.DBF", "KDE,XNA");
    ASSERT_EQ(rows.size(), 2u) << AllShots();
    std::string digits = identifier;
    digits.erase(std::remove(digits.begin(), digits.end(), '-'), digits.end());
    for (const std::string& row : rows) {
      UseFileUnder(dir->file(""), row.substr(row.find('|') + 1));
      EXPECT_EQ(Q("string(/*/" + L("Podmiot1") + "//" + L(element) + ")"), digits) << row;
    }
  }
};

TEST_F(ReturnIdentifiers, ACardWithoutANipGivesThePesel) { AddBoth("", "80011512347", "PESEL"); }
TEST_F(ReturnIdentifiers, ACardWithBothGivesTheNip) { AddBoth("526-104-08-28", "526-104-08-28", "NIP"); }

}  // namespace
