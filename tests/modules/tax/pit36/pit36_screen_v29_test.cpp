// The PIT-36 (29) entry screen on the headless console: the window
// "PIT-36(29)" with page "1/18" and the pages after it, every control on a
// field of the return and inside the window, the list's room enough, an
// amount typed on a page recomputing the return, the spouse's controls
// hidden for a return filed alone, and the additions' title off without
// additions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/pit36/screens/pit36_screen_v29.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class Pit36ScreenV29 : public pit36test::Pit36Tables {
 protected:
  void SetUp() override {
    Pit36Tables::SetUp();
    AddExampleReturn(1, "2");
    GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
    Put(kPit36Amounts, "O44", 20000.0);
    Write(kPit36Amounts);
    ComputePit36(0);
    InitReturnEntryContext(&context, 2021, '2', '2');
    std::memcpy(context.taxpayerFlags, "NNNNNNNNNNNNNNNNNNNN", 20);
    std::memcpy(context.spouseFlags, "NNNNNNNNNNNNNNNNNNNN", 20);
    ResetWigetsDefinition(controls, sizeof controls, 1);
    context.controls = controls;
    SetActivePit36Context(&context);
    DefinePit36ScreenV29(&context);
    UpdatePit36WidgetStates(&context);
  }
  void TearDown() override {
    SetActivePit36Context(nullptr);
    FreeWigets(controls);
    Pit36Tables::TearDown();
  }
  // The dialog on the queued keys, as the list opens it.
  int Run() {
    int key = -1;
    RunScreen([&] {
      const int window = DefineDochodoweWindow(1, 0, 26, 78, "PIT-36(29)", controls, 0);
      ASSERT_GE(window, 0);
      key = ActivateWindow(window, nullptr, nullptr, kDlgEnterStays);
      w4deactivate(window);
      w4close(window);
    });
    return key;
  }
  WigetDefinition* ControlOf(Pit36Table table, const char* field) {
    return WigetBySource(controls, BoundFieldSlot(Pit36Binding(table), field));
  }
  double Amount(Pit36Table table, const char* field) { return f4double(Pit36Field(table, field)); }

  ReturnEntryContext context{};
  WigetDefinition controls[kPit36MaxControls];
};

// The window shows page 1 as "1/18" and PgDn walks to the last page.
TEST_F(Pit36ScreenV29, TheWindowShowsItsEighteenPages) {
  Snap();
  for (int p = 2; p <= 18; ++p) {
    Key(kKeyPgDn);
    Snap();
  }
  Key(kKeyEsc);
  Run();
  ASSERT_GE(Snapshots().size(), 18u) << AllShots();
  EXPECT_NE(Snapshots()[0].find("PIT-36(29)"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[0].find("1/18"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[0].find("Kowalski"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[2].find("3/18"), std::string::npos) << Snapshots()[2];
  // Page 3: the taxpayer's employment revenue and the computed income.
  EXPECT_NE(Snapshots()[2].find("60000.00"), std::string::npos) << Snapshots()[2];
  EXPECT_NE(Snapshots()[2].find("57000.00"), std::string::npos) << Snapshots()[2];
  EXPECT_NE(Snapshots()[17].find("18/18"), std::string::npos) << Snapshots()[17];
  if (std::getenv("SHOW_PAGES")) for (const auto& s : Snapshots()) std::printf("%s\n----\n", s.c_str());
}

// Every control stands inside the 78-column window of 26 rows that the list
// opens for 2021,
// no two controls of a page share a place, and the table has room left.
TEST_F(Pit36ScreenV29, EveryControlHasAPlaceOfItsOwn) {
  int count = 0, page = 1, fields = 0;
  std::set<std::pair<int, int>> places;
  for (WigetDefinition* w = controls; w == controls || !(w[-1].state & kWsEnd); ++w) {
    ++count;
    const uint32_t type = w->type & kWigetTypeMask;
    if (type == kWigetPage) {
      ++page;
      places.clear();
      continue;
    }
    if (type == kWigetTextBlock) continue;
    SCOPED_TRACE("page " + std::to_string(page) + " row " + std::to_string(w->row) + " col " +
                 std::to_string(w->col));
    EXPECT_NE(w->source, nullptr);
    // Rows and columns from 0 in the table (the screen gives them from 1).
    EXPECT_GE(w->row, 0);
    EXPECT_LE(w->row, 25);
    EXPECT_GE(w->col, 0);
    EXPECT_LT(w->col, 77);
    EXPECT_TRUE(places.insert({w->row, w->col}).second);
    ++fields;
  }
  EXPECT_EQ(page, 18);
  EXPECT_LT(count, kPit36MaxControls);
  EXPECT_GT(fields, 450);
}

// An amount typed on page 3 is stored and the return computed again: the
// employment costs of 4500,50 give the income 55499.50.
TEST_F(Pit36ScreenV29, AnAmountTypedRecomputesTheReturn) {
  Key(kKeyPgDn);
  Key(kKeyPgDn);
  Key(kKeyEnter);       // to the costs of row 1
  Type("4500,50");
  Key(kKeyEnter);
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted) << AllShots();
  EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O02"), 4500.5);
  EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O03"), 55499.5);
}

// F4 on the costs of row 1 offers the standard costs; entry 2 stores 4500.00
// and the return follows.
TEST_F(Pit36ScreenV29, TheEmploymentCostsTakeTheStandardCostsList) {
  Key(kKeyPgDn);
  Key(kKeyPgDn);
  Key(kKeyEnter);  // to the costs of row 1
  Key(kKeyF4);
  Key(kKeyDown);
  Key(kKeyEnter);
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted) << AllShots();
  EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O02"), 4500.0);
  EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O03"), 55500.0);
}

// A return filed alone hides the spouse's controls; without additions to
// the tax their title is off.
TEST_F(Pit36ScreenV29, TheDependentControlsFollowTheReturn) {
  EXPECT_FALSE(ControlOf(kPit36Amounts, "O44")->state & kWsHidden);
  Put(kPit36Return, "A01", "1");
  UpdatePit36WidgetStates(&context);
  for (const auto& [table, field] : std::initializer_list<std::pair<Pit36Table, const char*>>{
           {kPit36Amounts, "O44"}, {kPit36Amounts, "O48"}, {kPit36Return, "F05"}, {kPit36Return, "O10"}}) {
    SCOPED_TRACE(field);
    WigetDefinition* w = ControlOf(table, field);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->state & kWsHidden);
  }
  EXPECT_FALSE(ControlOf(kPit36Amounts, "O01")->state & kWsHidden);
  WigetEvent e{};
  e.code = kWeStored;
  RecomputePit36ScreenV29(&e, ControlOf(kPit36Return, "O39"), 0);
  EXPECT_TRUE(ControlOf(kPit36Return, "I12")->state & kWsHidden);
  Put(kPit36Return, "O39", 100.0);
  RecomputePit36ScreenV29(&e, ControlOf(kPit36Return, "O39"), 0);
  EXPECT_FALSE(ControlOf(kPit36Return, "I12")->state & kWsHidden);
}

}  // namespace
