// The entry screen of PIT-36 variants 25 and 26 over returns of 2017 and
// 2018: the page count with the last pages of each year's layout, every
// page's fields bound once, the rows only variant 26 has, the counters
// variant 25 writes over the pages it shares, and the exemption flag that
// keeps or zeroes the exempt business income.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/pit36/screens/pit36_screen_v26.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

class Pit36ScreenV26 : public pit36test::Pit36Tables, public ::testing::WithParamInterface<int> {
 protected:
  void Open(int year) {
    ClosePit36ReturnTables();
    SetYear(year);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    AddReturn(1);
    Put(kPit36Return, "L01", year);
    Put(kPit36Return, "A01", "2");
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "A07", "T");
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
    GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
    list = DefinePit36ListMenu('2');
    ASSERT_NE(list, nullptr);
    ResetWigetsDefinition(list->controls, sizeof list->controls, 1);
    DefinePit36ScreenV26(&list->entry);
    SetActivePit36Context(&list->entry);
  }
  void TearDown() override {
    SetActivePit36Context(nullptr);
    if (list) FreeWigets(list->controls);
    FreePit36ListMenu(&list);
    Pit36Tables::TearDown();
  }
  template <typename F>
  void Each(F f) {
    pit36test::EachControl(list->controls, f);
  }
  static DbfField** Slot(Pit36Table t, const char* name) { return pit36test::ScreenSlot(t, name); }
  WigetDefinition* Control(Pit36Table t, const char* name) { return pit36test::ControlOf(list->controls, t, name); }
  int Bound(Pit36Table t, const char* name) { return pit36test::BoundControls(list->controls, t, name); }

  Pit36ListContext* list = nullptr;
};

TEST_P(Pit36ScreenV26, ThePagesOfTheVariant) {
  const int year = GetParam();
  const bool v26 = year == 2018;
  Open(year);
  EXPECT_EQ(list->entry.variant, v26 ? 26 : 25);
  int pages = 1, count = 0;
  std::string counters;
  Each([&](WigetDefinition* w) {
    ++count;
    if ((w->type & kWigetTypeMask) == kWigetPage) ++pages;
    if ((w->type & kWigetTypeMask) == kWigetLabel && w->source)
      counters += std::string(static_cast<const char*>(w->source)) + " ";
  });
  EXPECT_EQ(pages, v26 ? 17 : 15);
  EXPECT_LT(count, kPit36MaxControls);
  EXPECT_EQ(counters, v26 ? "" : "1/15 2/15 4/15 ");
  const struct {
    Pit36Table t;
    const char* name;
  } everyPage[] = {{kPit36Return, "DAT"},        {kPit36Return, "E04"},       {kPit36Return, "E08"},
                   {kPit36Return, "A09"},        {kPit36Return, "L03"},       {kPit36Amounts, "O01"},
                   {kPit36Amounts, "O90"},       {kPit36Amounts, "O14"},      {kPit36Amounts, "O44"},
                   {kPit36Amounts, "O57"},       {kPit36Amounts, "O40"},      {kPit36Amounts, "O86"},
                   {kPit36Return, "O01"},        {kPit36Return, "O10"},       {kPit36Return, "O23"},
                   {kPit36Return, "N01"},        {kPit36Return, "N02"},       {kPit36Return, "O44"},
                   {kPit36Amounts, "N01"},       {kPit36Return, "O62"},       {kPit36Return, "K12"},
                   {kPit36Return, "A12"}};
  for (const auto& f : everyPage) EXPECT_EQ(Bound(f.t, f.name), 1) << f.name;
  // Only variant 26: the unregistered activity, pkt 63b, the research
  // relief's base; only variant 25: the advance paid and the housing
  // reliefs of 2017.
  EXPECT_EQ(Bound(kPit36Amounts, "O119"), v26 ? 1 : 0);
  EXPECT_EQ(Bound(kPit36Continuation, "O123"), v26 ? 1 : 0);
  EXPECT_EQ(Bound(kPit36Continuation, "O127"), v26 ? 1 : 0);
  EXPECT_EQ(Bound(kPit36Continuation, "O130"), v26 ? 1 : 0);
  EXPECT_EQ(Bound(kPit36Amounts, "O87"), v26 ? 0 : 1);
  EXPECT_EQ(Bound(kPit36Return, "O19"), v26 ? 0 : 1);
  EXPECT_EQ(Bound(kPit36Return, "O48"), v26 ? 0 : 1);
  // The business income is typed, its revenue comes from the books.
  EXPECT_FALSE(Control(kPit36Amounts, "O11")->type & kWigetReadOnly);
  EXPECT_TRUE(Control(kPit36Amounts, "O09")->type & kWigetReadOnly);
}

// The exemption flag A07: 'T' keeps the exempt business income and lets it
// be typed, 'N' zeroes it and hides it.
TEST_P(Pit36ScreenV26, TheExemptionFlagKeepsOrZeroesTheExemptIncome) {
  Open(GetParam());
  f4assign_double(*Slot(kPit36Amounts, "O14"), 1234.5);
  WigetDefinition* flag = Control(kPit36Return, "A07");
  ASSERT_NE(flag, nullptr);
  ASSERT_NE(flag->routine, nullptr);
  WigetDefinition* exempt = Control(kPit36Amounts, "O14");
  ASSERT_NE(exempt, nullptr);
  for (const auto& [mark, amount, shown] : {std::tuple{"T", 1234.5, true}, {"N", 0.0, false}}) {
    SCOPED_TRACE(mark);
    f4assign(*Slot(kPit36Return, "A07"), mark);
    WigetEvent e{};
    e.code = kWeStored;
    flag->routine(&e, flag, 0);
    EXPECT_DOUBLE_EQ(f4double(*Slot(kPit36Amounts, "O14")), amount);
    EXPECT_EQ((exempt->state & kWsHidden) == 0, shown);
  }
}

INSTANTIATE_TEST_SUITE_P(Years, Pit36ScreenV26, ::testing::Values(2017, 2018),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
