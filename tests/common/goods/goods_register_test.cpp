// The goods register "Spis towarów" of the VAT build on the headless
// console: adding an item (its defaults read back by dbfread) and refusing
// a taken code, the list keys F6, F7 and F8 on the record as it is stored
// now (another station's change kept) and only with the modify right, the
// hot keys asking the rights of their items, the record clipboard, the
// warning of an empty list, and the entry a document offers for an unknown
// code only with the add right.
#include "common/goods/goods_register.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modules/vat/goods/goods_catalogue.h"
#include "tests/common/goods/goods_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace goodstest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kAltM = 0x3200;

std::string Station() { return std::string(QUIL_PROGRAM_DIR) + "/../tests/goodsstation"; }

class GoodsRegisterScreen : public GoodsScreen {
 protected:
  void SetUp() override {
    GoodsScreen::SetUp();
    RegisterOptions.procedureAndGoodsMarks = 'T';
  }
  void TearDown() override {
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    GoodsScreen::TearDown();
  }
  void Refuse(int right) { env->rightsTable[right / 8] &= static_cast<unsigned char>(~(0x80 >> (right % 8))); }
  int Run() { return RunVatGoodsRegister(); }
  bool AnySnapshotShows(const std::string& text) {
    for (const std::string& s : Snapshots())
      if (Shows(s, text)) return true;
    return false;
  }
  std::vector<std::string> Rows(const std::string& fields) { return DbfRows(GoodsFile(), fields, "encoding='latin-1'"); }
};

TEST_F(GoodsRegisterScreen, ANewItemTakesItsDefaultsAndATakenCodeIsRefused) {
  Key(kKeyIns);
  Type("A1");
  Key(kKeyF2);
  Key(kKeyEsc);     // no second item
  Key(kKeyIns);
  Type("A1");
  Snap();
  Key(kKeyF2);      // refused on leaving the code
  Snap();
  Key(kKeyEnter);   // the warning
  Key(kKeyEsc);     // the entry given up
  Snap();           // the list
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(Snapshots().size(), 3u);
  EXPECT_TRUE(Shows(Snapshots()[1], "Podany kod już istnieje!")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "Spis towarów")) << Snapshots()[2];
  EXPECT_EQ(Rows("KOD,ILO,VZT,VZS,VST,VSS,RYT,RTY,RYS,TRC,STA,BUT,CVA,NAS,TYZ,TYK,TYP,RE2,ZNA"),
            std::vector<std::string>{"A1|1.0|1|23.0|1|23.0|3|1|3.0|T|A|N|1|1|1|1|1|0.0|"});
}

// The VAT pick lists open as the cursor arrives: walking up into them from
// the purchase price and moving in them changes no kind without a choice
// (an Up on the list's first item wrapped to its last, so that the walk and
// F2 stored "ZWOLNIONA" or "NIE PODLEGA"); an Up on the first item, like
// Esc, leaves the list with the kind it had and goes on up the form.
TEST_F(GoodsRegisterScreen, WalkingThroughTheVatPickListsChangesNoKindWithoutAChoice) {
  RegisterOptions.procedureAndGoodsMarks = 'N';
  Key(kKeyIns);
  Type("A1");
  for (int k = 0; k < 13; ++k) Key(kKeyEnter);  // down to the purchase price
  Key(kKeyUp);    // the sale list opens on 1. PODSTAWOWA
  Key(kKeyDown);
  Key(kKeyUp);
  Key(kKeyUp);    // past its top: the purchase list opens
  Key(kKeyUp);    // past its top: the minimum quantity
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);   // no second item
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_FALSE(Shows(Snapshots()[0], "Wybierz stawkę VAT")) << Snapshots()[0];
  EXPECT_EQ(Rows("KOD,VZT,VZS,VST,VSS"), std::vector<std::string>{"A1|1|23.0|1|23.0"});
}

TEST_F(GoodsRegisterScreen, ListKeysToggleTheMarkerStatusAndMarking) {
  Add({.code = "A1"});
  Add({.code = "B2"});
  Key(kKeyF6);
  Key(kKeyF7);
  Key(kKeyF8);                                  // " WYBIERZ OZNACZENIE " on "e. BRAK"
  for (int i = 0; i < 9; ++i) Key(kKeyUp);      // 5
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(Rows("KOD,ZNA,STA,RE2"), (std::vector<std::string>{"A1|\xC2\x9D|N|5.0", "B2||A|0.0"}));
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "OZ"));
  // Again: the marker and the status back, "e. BRAK" stores no marking.
  Key(kKeyF6);
  Key(kKeyF7);
  Key(kKeyF8);
  for (int i = 0; i < 9; ++i) Key(kKeyDown);
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(Rows("KOD,ZNA,STA,RE2"), (std::vector<std::string>{"A1||A|0.0", "B2||A|0.0"}));
}

int g_changes = 0;
std::string g_command;
// Another station changes the pointed item while the list shows it.
int OtherStationChanges(int, int) {
  ++g_changes;
  return quiltest::Run(g_command);
}

TEST_F(GoodsRegisterScreen, AListKeyWritesTheRecordAsStoredNowNotTheListsCopy) {
  Add({.code = "A1", .name = "Stara nazwa"});
  g_command = "'" + Station() + "' set '" + data + "' A1 NA1 'Nowa nazwa'";
  g_changes = 0;
  g4set_key_to(kKeyF9, OtherStationChanges);
  Key(kKeyF9);
  Key(kKeyF6);
  Key(kKeyEsc);
  Run();
  g4set_key_to(kKeyF9, nullptr);
  EXPECT_EQ(g_changes, 1);
  EXPECT_EQ(Rows("KOD,NA1,ZNA"), std::vector<std::string>{"A1|Nowa nazwa|\xC2\x9D"});
}

TEST_F(GoodsRegisterScreen, ListKeysAndHotKeysAskTheRightsOfTheirItems) {
  Add({.code = "A1"});
  struct Case {
    int right;
    int key;
  } cases[] = {{7520, kKeyF6}, {7520, kKeyF7}, {7521, kKeyF8}, {7521, kAltM}, {7520, kAltM}, {7531, kKeyDel},
               {7522, kKeyDel}, {7510, kKeyIns}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.right) + " key " + std::to_string(c.key));
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    Refuse(c.right);
    Snapshots().clear();
    Key(c.key);
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    Run();
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_TRUE(Shows(Snapshots()[0], "Zabroniony dostęp !")) << Snapshots()[0];
    EXPECT_EQ(Rows("KOD,ZNA,STA,RE2"), std::vector<std::string>{"A1||A|0.0"});
  }
}

TEST_F(GoodsRegisterScreen, TheClipboardCopiesTheRecordIntoANewItem) {
  Add({.code = "A1", .name = "Kawa", .ilo = 3, .czn = 10, .czb = 12.3, .more = {"ziarnista"}});
  Key(26);           // Ctrl+Z
  Key(kKeyIns);
  Key(15);           // Ctrl+O
  Snap();
  Type("A2");
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Kawa")) << Snapshots()[0];
  EXPECT_EQ(Rows("KOD,NA1,NA2,ILO,CZN"), (std::vector<std::string>{"A1|Kawa|ziarnista|3.0|10.0",
                                                                   "A2|Kawa|ziarnista|3.0|10.0"}));
}

TEST_F(GoodsRegisterScreen, TheSearchPositionsTheListAndThePreviewShowsTheItem) {
  Add({.code = "A1", .name = "Kawa"});
  Add({.code = "B2", .name = "Herbata"});
  Add({.code = "C3", .name = "Cukier"});
  Key('s');
  Key('k');
  Type("b");
  Key(kKeyEnter);
  Key(kKeyF2);  // the preview of the item found
  Snap();
  Key(kKeyEnter);
  Key(kKeyF6);  // marks the item found
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "nazwa: Herbata")) << Snapshots()[0];
  EXPECT_EQ(Rows("KOD,ZNA"), (std::vector<std::string>{"A1|", "B2|\xC2\x9D", "C3|"}));
}

// The flat rate of an item shows its whole text on the panel and in the
// form: 2021's "8. 8.5 % najem" is not cut to "8 8.5 %".
TEST_F(GoodsRegisterScreen, TheFlatRateShowsItsWholeText) {
  d4close(t);
  GoodsBinding.table = nullptr;
  SetYear(2021);
  ASSERT_EQ(OpenGoodsTable(0), 0);
  t = GoodsBinding.table;
  Add({.code = "N1", .name = "Najem lokalu"});
  ASSERT_EQ(d4go(t, 1), 0);
  f4assign_int(G(kRyt), 8);
  ASSERT_EQ(d4write(t, 1), 0);
  Snap();
  Key(kAltM);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(Snapshots().size(), 2u);
  for (const std::string& shot : Snapshots()) EXPECT_TRUE(Shows(shot, "8.5 % najem")) << shot;
}

TEST_F(GoodsRegisterScreen, TheMarkerFollowsAChangedPriceAGrossOnly) {
  StockParams.markOnChange = 'T';
  Add({.code = "A1", .csn = 10, .csb = 12.3});
  // Saved unchanged: no marker.
  Key(kAltM);
  Key(kKeyF2);
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(Rows("KOD,ZNA"), std::vector<std::string>{"A1|"});
  // Price A net changed: the gross follows, the item is marked.
  Key(kAltM);
  for (int i = 0; i < 18; ++i) Key(kKeyEnter);  // up to price A net
  Snap();
  uitest::Type("20");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(Rows("KOD,CSN,CSB,ZNA"), std::vector<std::string>{"A1|20.0|24.6|\xC2\x9D"}) << Snapshots().back();
  // A new item is marked at once.
  Key(kKeyIns);
  Type("N1");
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(Rows("KOD,ZNA"), (std::vector<std::string>{"A1|\xC2\x9D", "N1|\xC2\x9D"}));
}

TEST_F(GoodsRegisterScreen, TheMarkdownOfTheMenuAsksAndChangesTheList) {
  Add({.code = "A1", .ilo = 2, .csn = 10, .csb = 12.3});
  Key('m');
  Key('c');       // " Przecena "
  Type("-10");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Snap();
  Key('T');       // Czy przecenić towary ?
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Czy przecenić towary ?")) << Snapshots()[0];
  EXPECT_EQ(Rows("KOD,CSN,CSB,WSB"), std::vector<std::string>{"A1|9.0|11.07|22.14"});
}

TEST_F(GoodsRegisterScreen, TheDeductionKindFrom2024IsChosenFromItsThreeGroups) {
  Key(kKeyIns);
  Type("D1");
  for (int i = 0; i < 26; ++i) Key(kKeyEnter);  // every field up to the deduction kind
  Snap();
  Key(kKeyDown);
  Key(kKeyEnter);                                // "2. TAK 50%"
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);    // the purchase type, revenue type, cost kind, flat rate
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(Shows(Snapshots()[0], "3. NIE")) << Snapshots()[0];
  EXPECT_EQ(Rows("KOD,CVA,TYZ,TYP,TYK,RTY,RYS"), std::vector<std::string>{"D1|4|1|1|1|1|3.0"});
}

TEST_F(GoodsRegisterScreen, MarkedItemsAreListedAndTheirMarkersCleared) {
  Add({.code = "A1", .name = "Kawa"});
  Add({.code = "B2", .name = "Herbata"});
  Add({.code = "C3", .name = "Cukier"});
  Key(kKeyDown);
  Key(kKeyF6);      // B2 marked
  Key('s');
  Key('z');         // only the marked items, by name
  Snap();
  Key(kKeyEsc);     // back to the register's menu
  Key('m');
  Key('u');
  Key('z');         // " Znacznik " of " Usuń "
  Key('T');
  for (int i = 0; i < 4; ++i) Key(kKeyEsc);
  Run();
  platform::HeadlessClearScript();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Herbata"));
  EXPECT_FALSE(Shows(Snapshots()[0], "Kawa  ")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], "Cukier"));
  EXPECT_EQ(Rows("KOD,ZNA"), (std::vector<std::string>{"A1|", "B2|", "C3|"}));
}

TEST_F(GoodsRegisterScreen, TheHotKeyOfTheRegisterAsksTheModuleAndRegisterRights) {
  for (int right : {7000, 7500}) {
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    Refuse(right);
    Snapshots().clear();
    Snap();
    Key(kKeyEnter);
    SetVatGoodsRegisterSetup();
    EXPECT_EQ(GoodsRegisterHotKey(), 0) << right;
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_TRUE(Shows(Snapshots()[0], "Zabroniony dostęp !")) << right;
  }
}

TEST_F(GoodsRegisterScreen, TheClipboardIsNotReadIntoAModifiedItem) {
  Add({.code = "A1", .name = "Kawa"});
  Add({.code = "B2", .name = "Herbata"});
  Key(26);           // Ctrl+Z on A1
  Key(kKeyDown);
  Key(kAltM);        // B2 modified
  Key(15);           // Ctrl+O does nothing here
  Key(kKeyF2);
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(Rows("KOD,NA1"), (std::vector<std::string>{"A1|Kawa", "B2|Herbata"}));
}

TEST_F(GoodsRegisterScreen, AnEmptyListWarnsOfNoItems) {
  Key(kKeyF6);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], " Brak pozycji !"));
  EXPECT_TRUE(Rows("KOD").empty());
}

TEST_F(GoodsRegisterScreen, AnUnknownCodeOfADocumentIsAddedOnlyWithTheAddRight) {
  SetVatGoodsRegisterSetup();
  Refuse(7510);
  Key('T');
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(OfferAddUnknownGoods("NOWY"), -1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Zabroniony dostęp !"));
  EXPECT_TRUE(Rows("KOD").empty());
  std::memset(env->rightsTable, 0xFF, kRightsBytes);
  Key(kKeyEsc);
  EXPECT_EQ(OfferAddUnknownGoods("NOWY"), -1);
  Key('T');
  Key(kKeyF2);
  EXPECT_EQ(OfferAddUnknownGoods("NOWY"), 1);
  EXPECT_EQ(Rows("KOD,ILO,STA"), std::vector<std::string>{"NOWY|0.0|A"});
}

}  // namespace
