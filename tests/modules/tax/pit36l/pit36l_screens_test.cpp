// The PIT-36L entry screen of variant 20 and the one of 2022: the controls
// that disable others, the checks of the share request, the KRS number and
// the tax paid abroad, and a month of section K recomputing the return; the
// routines run as the dialog runs them, on the controls of the screen's table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog_controls.h"
#include "modules/tax/pit36l/pit36l_compute.h"
#include "modules/tax/pit36l/pit36l_screens.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36l/pit36l_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;

class Pit36LScreen : public pit36ltest::Pit36LTables {
 protected:
  void Define(int year = 2025) {
    UseYear(year);
    BlankReturn();
    PositionPit36LContinuation();
    Set("A01", "1");
    Set("A14", "1");
    Set("A03", "N");
    ResetWigetsDefinition(work->controls, sizeof work->controls, 1);
    work->variant->defineScreen(work.get());
    defined = true;
  }
  void TearDown() override {
    if (defined) FreeWigets(work->controls);
    Pit36LTables::TearDown();
  }
  WigetDefinition* Of(const char* name) {
    DbfField** slot = std::string(name).rfind("A.", 0) == 0 ? BoundFieldSlot(&ReturnContinuationBinding, name + 2)
                                                             : BoundFieldSlot(&AnnualReturnsBinding, name);
    WigetDefinition* c = slot ? WigetBySource(work->controls, slot) : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  WigetDefinition* Marker(int i) { return WigetBySource(work->controls, &work->markers[i]); }
  bool Disabled(const char* name) {
    WigetDefinition* c = Of(name);
    return c && (c->state & kWsDisabled);
  }
  // The control's routine on an event, as the dialog raises it.
  static int Raise(WigetDefinition* c, int code, WigetEvent* e = nullptr) {
    WigetEvent own{};
    if (!e) e = &own;
    e->code = static_cast<int16_t>(code);
    return c && c->routine ? c->routine(e, c, 0) : -99;
  }
  bool defined = false;
};

TEST_F(Pit36LScreen, ThePurposeAndTheExemptionAnswerEnableTheirFields) {
  Define();
  SetPit36LWidgetStates(work.get());
  EXPECT_TRUE(Disabled("A14"));
  Set("A01", "2");
  Raise(Of("A01"), kWeStored);
  EXPECT_FALSE(Disabled("A14"));
  Set("L02", 2020);
  Raise(Of("A03"), kWeStored);
  EXPECT_EQ(Get("L02"), 0);
  EXPECT_TRUE(Disabled("L02"));
  Set("A03", "T");
  Raise(Of("A03"), kWeStored);
  EXPECT_EQ(Get("L02"), 2024);
  EXPECT_FALSE(Disabled("L02"));
}

TEST_F(Pit36LScreen, AMarkerSetToNoEmptiesAndDisablesItsRevenue) {
  Define();
  std::memcpy(work->markers, "TTT", 3);
  SetPit36LWidgetStates(work.get());
  EXPECT_FALSE(Disabled("O70"));
  Set("O70", 5000);
  work->markers[0] = 'N';
  Raise(Marker(0), kWeStored);
  EXPECT_EQ(Get("O70"), 0);
  EXPECT_TRUE(Disabled("O70"));
  EXPECT_FALSE(Disabled("O71"));
}

// The share: cut to one decimal, at most 1.5 % of the tax due (told); F4
// gives the limit; without an amount the KRS number, purpose and consent
// are emptied and disabled.
TEST_F(Pit36LScreen, TheShareRequestIsCutToItsLimit) {
  Define();
  WigetDefinition* share = Of("O32");
  const struct {
    double due, typed, kept;
    bool told;
  } cases[] = {{10000, 123.47, 123.4, false}, {5000, 123.47, 75.0, true}, {5000, 75.04, 75.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Set("N04", c.due);
    WigetEvent e{};
    e.newDouble = c.typed;
    if (c.told) {
      Snap();
      Key(kKeyEnter);
    }
    RunScreen([&] { Raise(share, kWeValidate, &e); });
    EXPECT_NEAR(e.newDouble, c.kept, 1e-9);
    if (c.told) EXPECT_NE(AllShots().find("Maksymalna kwota wynosi 75.00"), std::string::npos) << AllShots();
  }
  Set("F05", "0000001234");
  Set("I04", "CEL");
  Set("A04", "T");
  Set("O32", 0.0);
  Raise(share, kWeStored);
  EXPECT_TRUE(Disabled("F05"));
  EXPECT_TRUE(Disabled("I04"));
  EXPECT_TRUE(Disabled("A04"));
  EXPECT_EQ(Pit36LText("F05"), "");
  Set("O32", 10.0);
  Raise(share, kWeStored);
  EXPECT_FALSE(Disabled("F05"));
}

TEST_F(Pit36LScreen, TheKrsNumberIsPaddedAndNeededForAShare) {
  Define();
  WigetDefinition* krs = Of("F05");
  char text[26];
  auto validate = [&](const char* typed) {
    std::memset(text, ' ', 25);
    text[25] = 0;
    std::memcpy(text, typed, std::strlen(typed));
    WigetEvent e{};
    e.text = text;
    e.textLength = 25;
    const int refused = Raise(krs, kWeValidate, &e);
    return std::make_pair(refused, e.message);
  };
  Set("O32", 12.5);
  auto [refused, message] = validate("");
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(CodePageToUtf8(RcQStr(static_cast<unsigned>(reinterpret_cast<uintptr_t>(message)))), "Pole nie może być puste.");
  EXPECT_EQ(validate("1234").first, 0);
  EXPECT_EQ(std::string(text, 10), "0000001234");
}

TEST_F(Pit36LScreen, TheTaxPaidAbroadMayNotExceedTheLumpSumTax) {
  Define();
  Set("O29", 100);
  WigetEvent e{};
  e.newDouble = 100.01;
  EXPECT_EQ(Raise(Of("O30"), kWeValidate, &e), 1);
  EXPECT_EQ(CodePageToUtf8(RcQStr(static_cast<unsigned>(reinterpret_cast<uintptr_t>(e.message)))), "Za duża kwota !");
  e = {};
  e.newDouble = 100;
  EXPECT_EQ(Raise(Of("O30"), kWeValidate, &e), 0);
}

// A month of section K changes its column's total and the balance at once.
TEST_F(Pit36LScreen, AMonthOfSectionKRecomputesTheReturn) {
  for (int year : {2025, 2022}) {
    SCOPED_TRACE(year);
    if (defined) FreeWigets(work->controls);
    Define(year);
    Set("O01", 10000);
    Set("N41", 500);
    Raise(Of("N41"), kWeStored);
    Set("A.N135", 400);
    Raise(Of("A.N135"), kWeStored);
    EXPECT_EQ(Get("N01"), 500);
    EXPECT_EQ(Get("A.N136"), 500);
    EXPECT_EQ(Get("A.N157"), 400);
    EXPECT_EQ(Get("O26"), 500);
    EXPECT_EQ(Get("N04"), 1900);
    EXPECT_EQ(Get("O27"), 1400);
    EXPECT_EQ(Get("A.N158"), 400);
    EXPECT_EQ(Get("O40"), 1500);
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The screens of 2018 to 2021: every variant places its return's fields;
// the share request is refused above 1 % of the tax due; 2018 keeps the
// qualified costs within their amount and the exemption years within the
// five years before; PIT-36LS disables the controls of PIT-36L only.
TEST_F(Pit36LScreen, TheScreensOf2018To2021) {
  for (int year : {2018, 2019, 2020, 2021}) {
    SCOPED_TRACE(year);
    if (defined) FreeWigets(work->controls);
    Define(year);
    for (const char* name : {"H01", "A01", "F01", "D01", "O09", "O10", "N03", "O23", "O32", "F05", "O40", "N36"})
      EXPECT_NE(Of(name), nullptr) << name;
    Set("N04", 10000);
    WigetEvent e{};
    e.newDouble = 150;
    EXPECT_EQ(Raise(Of("O32"), kWeValidate, &e), 1);
    EXPECT_EQ(CodePageToUtf8(e.message), "Maksymalna kwota wynosi 100.00");
    e = {};
    e.newDouble = 99.99;
    EXPECT_EQ(Raise(Of("O32"), kWeValidate, &e), 0);
    EXPECT_NEAR(e.newDouble, 99.9, 1e-9);
  }
  if (defined) FreeWigets(work->controls);
  Define(2018);
  Set("O43", 500);
  WigetEvent e{};
  e.newDouble = 500.01;
  EXPECT_EQ(Raise(Of("O44"), kWeValidate, &e), 1);
  for (const auto& [typed, refused] : {std::pair{2012L, 1}, std::pair{2013L, 0}, std::pair{2017L, 0},
                                       std::pair{2018L, 1}, std::pair{0L, 0}}) {
    e = {};
    e.newLong = typed;
    EXPECT_EQ(Raise(Of("L02"), kWeValidate, &e), refused) << typed;
  }
  FreeWigets(work->controls);
  defined = false;
  UseYear(2018, "1207", kPit36LSForm);
  BlankReturn();
  PositionPit36LContinuation();
  Set("TYP", "6");
  ResetWigetsDefinition(work->controls, sizeof work->controls, 1);
  work->variant->defineScreen(work.get());
  defined = true;
  SetPit36LWidgetStates(work.get());
  EXPECT_TRUE(Disabled("A03"));
  EXPECT_TRUE(Disabled("O05"));
  EXPECT_FALSE(Disabled("A06"));
  EXPECT_FALSE(Disabled("L03"));
}

}  // namespace
