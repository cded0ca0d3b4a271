// The entry screen of PIT-36 variant 30 over a return of 2022: the 19 pages
// within the control table, the taxation manner that empties the spouse's
// part of the 2022 set, the marks that exclude each other per person, the
// 1.5 % amount's cap, the spouse's contributions refused above the spouse's
// income, the marks of a change of the taxation rules by the list's menu,
// and typing that recomputes the return at once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/windows.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/pit36/screens/pit36_screen_v30.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Type;

class Pit36ScreenV30 : public pit36test::Pit36Tables {
 protected:
  void SetUp() override {
    Pit36Tables::SetUp();
    ClosePit36ReturnTables();
    SetYear(2022);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
    AddReturn(1);
    Put(kPit36Return, "L01", 2022);
    Put(kPit36Return, "A01", "2");
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "E09", "NNNNNNNNNNNNNNNNNNNN");
    Put(kPit36Return, "E10", "NNNNNNNNNNNNNNNNNNNN");
    Put(kPit36Return, "D03", "NNNNNNNNNNNNN");
    Put(kPit36Return, "D04", "NNNNNNNNNNNNN");
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
    GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
  }
  void TearDown() override {
    SetActivePit36Context(nullptr);
    if (list) FreeWigets(list->controls);
    FreePit36ListMenu(&list);
    if (PartnersBinding.table) d4close(PartnersBinding.table);
    PartnersBinding.table = nullptr;
    Pit36Tables::TearDown();
  }
  // The screen on the list's context of the menu (source code), the copies
  // from the return, the shared states.
  void Define(char source = '2') {
    list = DefinePit36ListMenu(source);
    ASSERT_NE(list, nullptr);
    ResetWigetsDefinition(list->controls, sizeof list->controls, 1);
    DefinePit36ScreenV30(&list->entry);
    std::memcpy(list->entry.taxpayerFlags, f4ptr(Pit36Field(kPit36Return, "E09")), 20);
    std::memcpy(list->entry.spouseFlags, f4ptr(Pit36Field(kPit36Return, "E10")), 20);
    std::memcpy(list->entry.firstString, f4ptr(Pit36Field(kPit36Return, "D03")), 13);
    std::memcpy(list->entry.secondString, f4ptr(Pit36Field(kPit36Return, "D04")), 13);
    SetActivePit36Context(&list->entry);
    UpdatePit36WidgetStates(&list->entry);
  }
  static DbfField** Slot(Pit36Table t, const char* name) { return BoundFieldSlot(Pit36Binding(t), name); }
  static double Get(Pit36Table t, const char* name) { return f4double(*Slot(t, name)); }
  static void Set(Pit36Table t, const char* name, double v) { f4assign_double(*Slot(t, name), v); }
  WigetDefinition* Control(const void* source) { return WigetBySource(list->controls, source); }
  bool Off(const void* source) {
    WigetDefinition* w = Control(source);
    EXPECT_NE(w, nullptr);
    return w && (w->state & kWsHidden);
  }
  bool Locked(const void* source) {
    WigetDefinition* w = Control(source);
    EXPECT_NE(w, nullptr);
    return w && (w->state & kWsDisabled);
  }
  void Stored(const void* source) {
    WigetDefinition* w = Control(source);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->routine, nullptr);
    WigetEvent e{};
    e.code = kWeStored;
    w->routine(&e, w, 0);
  }
  char At(const char* field, int position) { return f4ptr(Pit36Field(kPit36Return, field))[position]; }
  int Run(const void* first) {
    int key = -1;
    RunScreen([&] {
      const int window = DefineDochodoweWindow(1, 0, 26, 78, "PIT-36(30)", list->controls, 0);
      ASSERT_GE(window, 0);
      key = ActivateWindow(window, Control(first), nullptr, kDlgEnterStays | kDlgNoQuestions);
      w4deactivate(window);
      w4close(window);
    });
    return key;
  }
  bool Shown(const std::string& text) {
    for (const std::string& s : uitest::Snapshots())
      if (s.find(text) != std::string::npos) return true;
    return false;
  }

  Pit36ListContext* list = nullptr;
};

TEST_F(Pit36ScreenV30, NineteenPagesWithinTheTable) {
  Define();
  int count = 0, pages = 1;
  for (WigetDefinition* w = list->controls; !(w->state & kWsEnd); ++w) {
    ++count;
    if ((w->type & kWigetTypeMask) == kWigetPage) ++pages;
  }
  EXPECT_EQ(pages, 19);
  EXPECT_LT(count, kPit36MaxControls);
  EXPECT_GT(count, 560);
  // A field of every page, and each bound once.
  const struct {
    Pit36Table t;
    const char* name;
  } fields[] = {{kPit36Return, "DAT"},        {kPit36Return, "L02"},        {kPit36Amounts, "O01"},
                {kPit36Amounts, "O20"},       {kPit36Amounts, "O119"},      {kPit36Amounts, "O44"},
                {kPit36Amounts, "O63"},       {kPit36Continuation, "O123"}, {kPit36Return, "O09"},
                {kPit36Return, "O23"},        {kPit36Supplement, "O258"},   {kPit36Return, "N02"},
                {kPit36Amounts, "N49"},       {kPit36Continuation, "N197"}, {kPit36Amounts, "O106"},
                {kPit36Continuation, "N221"}, {kPit36Return, "O62"},        {kPit36Return, "H03"},
                {kPit36Continuation, "A20"}};
  for (const auto& f : fields) {
    int bound = 0;
    for (WigetDefinition* w = list->controls; !(w->state & kWsEnd); ++w) bound += w->source == Slot(f.t, f.name);
    EXPECT_EQ(bound, 1) << f.name;
  }
  for (int p = 0; p < 17; ++p) {
    EXPECT_NE(Control(&list->entry.taxpayerFlags[p]), nullptr) << p;
    EXPECT_NE(Control(&list->entry.spouseFlags[p]), nullptr) << p;
  }
}

// Manner '2' to '1' empties the spouse's part of the 2022 set and the
// spouse's marks, hides the spouse's columns (the contributions of page 10
// stay shown) and recomputes; the contributions of section M and the
// spouse's marks of V and W stay.  Manner '3' keeps the spouse's part.
TEST_F(Pit36ScreenV30, FilingAloneEmptiesTheSpousesPart) {
  Set(kPit36Amounts, "O44", 30000);
  Set(kPit36Continuation, "O187", 500);
  Set(kPit36Return, "O10", 1000);
  Set(kPit36Return, "O44", 700);
  Set(kPit36Supplement, "O255", 800);
  Set(kPit36Amounts, "O09", 100000);
  Put(kPit36Continuation, "A20", "T");
  Put(kPit36Continuation, "A23", "T");
  Put(kPit36Return, "F05", "NOWAK");
  Define();
  list->entry.spouseFlags[4] = 'T';
  list->entry.secondString[1] = 'T';

  Put(kPit36Return, "A01", "3");
  Stored(Slot(kPit36Return, "A01"));
  EXPECT_DOUBLE_EQ(Get(kPit36Amounts, "O44"), 30000);
  EXPECT_FALSE(Off(Slot(kPit36Amounts, "O44")));

  Put(kPit36Return, "A01", "1");
  Stored(Slot(kPit36Return, "A01"));
  for (auto [t, name] : {std::pair{kPit36Amounts, "O44"}, {kPit36Continuation, "O187"}, {kPit36Return, "O10"}})
    EXPECT_DOUBLE_EQ(Get(t, name), 0) << name;
  EXPECT_DOUBLE_EQ(Get(kPit36Return, "O44"), 700);
  EXPECT_DOUBLE_EQ(Get(kPit36Supplement, "O255"), 800);
  EXPECT_EQ(f4ptr(Pit36Field(kPit36Continuation, "A20"))[0], 'T');
  EXPECT_EQ(f4ptr(Pit36Field(kPit36Continuation, "A23"))[0], 'T');
  EXPECT_EQ(std::string(f4ptr(Pit36Field(kPit36Return, "F05")), 5), "     ");
  EXPECT_EQ(list->entry.spouseFlags[4], 'N');
  EXPECT_EQ(list->entry.secondString[1], 'N');
  EXPECT_EQ(std::string(f4ptr(Pit36Field(kPit36Return, "E10")), 20), std::string(20, 'N'));
  EXPECT_TRUE(Off(Slot(kPit36Amounts, "O44")));
  EXPECT_TRUE(Off(&list->entry.spouseFlags[4]));
  EXPECT_FALSE(Off(Slot(kPit36Return, "O10")));
  EXPECT_FALSE(Off(Slot(kPit36Return, "O12")));
  // Recomputed alone: the taxpayer's business income is the base.
  EXPECT_DOUBLE_EQ(Get(kPit36Amounts, "O11"), 100000);
  EXPECT_DOUBLE_EQ(Get(kPit36Return, "N01"), 100000);

  Put(kPit36Return, "A01", "2");
  Stored(Slot(kPit36Return, "A01"));
  EXPECT_FALSE(Off(Slot(kPit36Amounts, "O44")));
  EXPECT_DOUBLE_EQ(Get(kPit36Amounts, "O44"), 0);
}

// The exclusive pairs of section C and of the reliefs, per person: the mark
// clears its partner in the copy and the field and hides it, and shows it
// again when unticked.
TEST_F(Pit36ScreenV30, ExclusiveMarksPerPerson) {
  Define();
  ReturnEntryContext& e = list->entry;
  const struct {
    bool spouse;
    int set, other;
  } cases[] = {{false, 1, 5}, {false, 5, 1}, {true, 1, 5}, {false, 7, 8}, {true, 8, 7}, {false, 10, 11}, {true, 11, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.spouse) + " " + std::to_string(c.set));
    char* copy = c.spouse ? e.spouseFlags : e.taxpayerFlags;
    char* otherPerson = c.spouse ? e.taxpayerFlags : e.spouseFlags;
    otherPerson[c.other - 1] = 'T';
    copy[c.other - 1] = 'T';
    copy[c.set - 1] = 'T';
    Stored(&copy[c.set - 1]);
    EXPECT_EQ(copy[c.other - 1], 'N');
    EXPECT_EQ(At(c.spouse ? "E10" : "E09", c.other - 1), 'N');
    EXPECT_EQ(otherPerson[c.other - 1], 'T');
    EXPECT_TRUE(Off(&copy[c.other - 1]));
    copy[c.set - 1] = 'N';
    Stored(&copy[c.set - 1]);
    EXPECT_FALSE(Off(&copy[c.other - 1]));
    otherPerson[c.other - 1] = 'N';
  }
  // The seniors' relief over the young one: 'N', hidden, the traineeship 0.
  e.firstString[0] = 'T';
  Stored(&e.firstString[0]);
  EXPECT_FALSE(Off(Slot(kPit36Supplement, "O199")));
  Set(kPit36Supplement, "O199", 900);
  e.firstString[3] = 'T';
  Stored(&e.firstString[3]);
  EXPECT_EQ(e.firstString[0], 'N');
  EXPECT_TRUE(Off(&e.firstString[0]));
  EXPECT_DOUBLE_EQ(Get(kPit36Supplement, "O199"), 0);
  e.firstString[3] = 'N';
  Stored(&e.firstString[3]);
  EXPECT_FALSE(Off(&e.firstString[0]));
  EXPECT_EQ(e.firstString[0], 'N');
}

// The marks of a change of the taxation rules: hidden from the PIT menu,
// shown and locked from the linear-tax ('3') and lump-sum ('1') menus.
TEST_F(Pit36ScreenV30, TheRuleChangeMarksFollowTheMenu) {
  for (char source : {'2', '3', '1'}) {
    SCOPED_TRACE(source);
    Define(source);
    for (int p = 12; p < 17; ++p) {
      EXPECT_EQ(Off(&list->entry.taxpayerFlags[p]), source == '2') << p;
      EXPECT_EQ(Locked(&list->entry.taxpayerFlags[p]), source != '2') << p;
    }
    SetActivePit36Context(nullptr);
    FreeWigets(list->controls);
    FreePit36ListMenu(&list);
  }
}

// The 1.5 % of the tax due 12345 is 185.1: 200 is warned about and cut to
// it, 185.19 stored 185.1; F4 with no tax due puts 0.
TEST_F(Pit36ScreenV30, TheTransferAmountTakesItsCap) {
  Set(kPit36Return, "N02", 12345);
  f4assign(*Slot(kPit36Return, "F09"), "0000012345");
  Define();
  Type("200");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyF2);
  Run(Slot(kPit36Return, "O62"));
  EXPECT_DOUBLE_EQ(Get(kPit36Return, "O62"), 185.1);
  EXPECT_TRUE(Shown("Maksymalna kwota wynosi 185.10"));

  Type("185,19");
  Key(kKeyEnter);
  Key(kKeyF2);
  Run(Slot(kPit36Return, "O62"));
  EXPECT_DOUBLE_EQ(Get(kPit36Return, "O62"), 185.1);

  Set(kPit36Return, "N02", 0);
  Key(kKeyF4);
  Key(kKeyF2);
  Run(Slot(kPit36Return, "O62"));
  EXPECT_DOUBLE_EQ(Get(kPit36Return, "O62"), 0);
}

// The spouse's contributions above the spouse's income less losses are
// refused and the cursor stays; within it they are taken and recomputed.
TEST_F(Pit36ScreenV30, TheSpousesContributionsWithinTheIncome) {
  Set(kPit36Amounts, "O63", 20000);
  Set(kPit36Amounts, "O64", 5000);
  Define();
  ComputePit36(0);
  ASSERT_DOUBLE_EQ(Get(kPit36Amounts, "O85"), 15000);
  Type("15000,01");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("\b\b\b\b\b\b\b\b\b\b\b\b4000");
  Key(kKeyEnter);
  Key(kKeyF2);
  Run(Slot(kPit36Return, "O10"));
  EXPECT_TRUE(Shown("Za duża kwota !"));
  EXPECT_DOUBLE_EQ(Get(kPit36Return, "O10"), 4000);
  EXPECT_DOUBLE_EQ(Get(kPit36Return, "O12"), 11000);
}

// Page 1 shows "1/19"; typing a revenue recomputes the income at once.
TEST_F(Pit36ScreenV30, TypingRecomputesEveryPage) {
  Define();
  Type("60000,50");
  Key(kKeyEnter);
  Type("3000");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Run(Slot(kPit36Amounts, "O01"));
  EXPECT_DOUBLE_EQ(Get(kPit36Amounts, "O03"), 57000.5);
  EXPECT_DOUBLE_EQ(Get(kPit36Amounts, "O42"), 57000.5);
  EXPECT_TRUE(Shown("4/19"));
  EXPECT_TRUE(Shown("57000.50") || Shown("57 000,50") || Shown("57000,50"));
}

}  // namespace
