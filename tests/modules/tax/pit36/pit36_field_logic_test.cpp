// The PIT-36 screens' field logic in a headless dialog over a return of
// 2021: the taxation manner that hides and empties the spouse's part, the
// 1 % transfer cut to its maximum, the KRS number, the standard costs of
// employment, the spouse's R&D deduction, the title of the additions to the
// tax, the PIT/D questions and the years of the exemptions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr long kRec = 1;

// A control of the test dialog: the field, its routine and second routine.
struct Control {
  Pit36Table table;
  const char* field;
  WigetRoutine routine = nullptr;
  WigetRoutine second = nullptr;
};

class Pit36FieldLogic : public pit36test::Pit36Tables {
 protected:
  void SetUp() override {
    Pit36Tables::SetUp();
    AddReturn(kRec);
    Put(kPit36Return, "A01", "2");
    Put(kPit36Return, "A02", "1");
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, kRec);
    GoToReturn(kRec);
    ASSERT_EQ(PositionPit36Return(), 7);
    InitReturnEntryContext(&context, 2021, '2', '2');
    SetActivePit36Context(&context);
    ResetWigetsDefinition(controls, sizeof controls, 0);
    context.controls = controls;
  }
  void TearDown() override {
    SetActivePit36Context(nullptr);
    FreeWigets(controls);
    Pit36Tables::TearDown();
  }
  // The controls one to a row, bound to the fields; the last one made.
  WigetDefinition* Define(const std::vector<Control>& list) {
    WigetDefinition* last = nullptr;
    int row = 1;
    for (const Control& c : list) {
      DbfField** slot = BoundFieldSlot(Pit36Binding(c.table), c.field);
      EXPECT_NE(slot, nullptr) << c.field;
      last = DefineWigetEx(row++, 30, slot, 0, kWigetField);
      EXPECT_NE(last, nullptr) << c.field;
      if (!last) break;
      last->routine = c.routine;
      last->second = c.second;
    }
    return last;
  }
  // The control of the field (null when the dialog has none).
  WigetDefinition* ControlOf(Pit36Table table, const char* field) {
    return WigetBySource(controls, BoundFieldSlot(Pit36Binding(table), field));
  }
  bool Hidden(Pit36Table table, const char* field) {
    WigetDefinition* w = ControlOf(table, field);
    EXPECT_NE(w, nullptr) << field;
    return w && (w->state & kWsHidden);
  }
  // The dialog "PIT-36(29)" on the queued keys; the key that closed it.
  int Run() {
    int key = -1;
    RunScreen([&] {
      const int window = DefineDochodoweWindow(1, 0, 25, 78, "PIT-36(29)", controls, 0);
      ASSERT_GE(window, 0);
      key = ActivateWindow(window, nullptr, nullptr, kDlgEnterStays);
      w4deactivate(window);
      w4close(window);
    });
    return key;
  }
  double Amount(Pit36Table table, const char* field) { return f4double(Pit36Field(table, field)); }
  std::string Text(Pit36Table table, const char* field) {
    DbfField* f = Pit36Field(table, field);
    std::string s(f4ptr(f), f4len(f));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  bool Showed(const std::string& text) {
    for (const std::string& s : Snapshots())
      if (s.find(text) != std::string::npos) return true;
    return false;
  }

  ReturnEntryContext context{};
  WigetDefinition controls[40];
};

// Manner '2' to '1': the spouse's controls hidden and the spouse's fields
// empty after F2; back to '2' they show again, empty.
TEST_F(Pit36FieldLogic, FilingWithoutTheSpouseHidesAndEmptiesTheSpousesPart) {
  Put(kPit36Amounts, "O44", 20000.0);
  Put(kPit36Amounts, "O48", 1500.0);
  Put(kPit36Return, "F05", "Kowalska");
  Put(kPit36Amounts, "O01", 1000.0);
  Define({{kPit36Return, "A01", OnTaxationMannerChanged},
          {kPit36Amounts, "O44"},
          {kPit36Amounts, "O48"},
          {kPit36Return, "F05"},
          {kPit36Amounts, "O01"}});
  UpdatePit36WidgetStates(&context);
  EXPECT_FALSE(Hidden(kPit36Amounts, "O44"));
  Type("1");
  Key(kKeyEnter);
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted);
  for (const char* f : {"O44", "O48"}) {
    EXPECT_TRUE(Hidden(kPit36Amounts, f)) << f;
    EXPECT_EQ(Amount(kPit36Amounts, f), 0) << f;
  }
  EXPECT_TRUE(Hidden(kPit36Return, "F05"));
  EXPECT_EQ(Text(kPit36Return, "F05"), "");
  EXPECT_FALSE(Hidden(kPit36Amounts, "O01"));
  EXPECT_EQ(Amount(kPit36Amounts, "O01"), 1000);
  // The return was computed again: the taxpayer's row 1 has its income.
  EXPECT_EQ(Amount(kPit36Amounts, "O03"), 1000);

  Type("2");
  Key(kKeyEnter);
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted);
  EXPECT_FALSE(Hidden(kPit36Amounts, "O44"));
  EXPECT_EQ(Amount(kPit36Amounts, "O44"), 0);
}

// The 1 % of the tax due 19819: 250 is cut to 198.10 after the maximum is
// shown; 198.19 is cut to one decimal without a word.
TEST_F(Pit36FieldLogic, TheTransferIsCutToItsMaximumAndToOneDecimal) {
  Put(kPit36Return, "N02", 19819.0);
  Define({{kPit36Return, "O62", ValidateTransferAmount}, {kPit36Return, "F09"}});
  Type("250");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Showed("Maksymalna kwota wynosi 198.10")) << AllShots();
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "O62"), 198.10);

  Snapshots().clear();
  Type("198.19");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Snapshots().empty()) << AllShots();
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "O62"), 198.10);
}

// KRS: digits only, stored padded to ten; empty beside an amount refused.
TEST_F(Pit36FieldLogic, TheKrsNumberTakesDigitsAndIsPaddedWithZeros) {
  Put(kPit36Return, "O62", 10.0);
  Define({{kPit36Return, "F09", ValidateKrsNumber}, {kPit36Return, "I04"}});
  Type("12a3b45");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(Text(kPit36Return, "F09"), "0000012345");
}

TEST_F(Pit36FieldLogic, AnEmptyKrsNumberBesideATransferIsRefused) {
  Put(kPit36Return, "O62", 10.0);
  Define({{kPit36Return, "F09", ValidateKrsNumber}, {kPit36Return, "I04"}});
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);  // the refusal
  Key(kKeyEsc);
  EXPECT_EQ(Run(), kDlgCancelled);
  EXPECT_TRUE(Showed("Pole nie może być puste.")) << AllShots();
  // Without a transfer an empty number is taken.
  Put(kPit36Return, "O62", 0.0);
  WigetEvent e{};
  char text[11] = "          ";
  e.code = kWeValidate;
  e.text = text;
  e.textLength = 10;
  EXPECT_EQ(ValidateKrsNumber(&e, nullptr, 0), 0);
}

// F4 offers the four standard costs, entry 2 stores 4500.00; 6000.00 is
// warned about and stays.
TEST_F(Pit36FieldLogic, TheStandardCostsListFillsTheCostsAndWarnsAboveTheMaximum) {
  Define({{kPit36Amounts, "O02", nullptr, EmployeeCostsListAssist}, {kPit36Amounts, "O03"}});
  Key(kKeyF4);
  Snap();
  Key(kKeyDown);
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run();
  ASSERT_FALSE(Snapshots().empty());
  for (const char* entry : {"1. Z jednego stosunku pracy", "2. Z kilku stosunków pracy",
                            "3. Z jednego stosunku pracy dla dojeżdżających",
                            "4. Kilka stosunków pracy dla dojeżdżających"})
    EXPECT_NE(Snapshots()[0].find(entry), std::string::npos) << entry << "\n" << Snapshots()[0];
  // Each entry numbered once.
  EXPECT_EQ(Snapshots()[0].find("1. 1."), std::string::npos) << Snapshots()[0];
  EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O02"), 4500);

  Snapshots().clear();
  Type("6000");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Showed("Standardowa maksymalna kwota odliczenia wynosi 5400.00")) << AllShots();
  EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O02"), 6000);
}

// The standard costs of employment by year, and the maximum warned about.
TEST(Pit36StandardCosts, EachYearHasItsFourCostsAndItsMaximum) {
  struct Case {
    int year;
    double costs[4];
    double maximum;
  };
  for (const Case& c : {Case{2016, {1335.00, 2002.05, 1668.72, 2502.56}, 2502.56},
                        Case{2018, {1335.00, 2002.05, 1668.72, 2502.56}, 2502.56},
                        Case{2019, {1751.25, 2626.54, 2151.54, 3226.92}, 3226.92},
                        Case{2020, {3000.00, 4500.00, 3600.00, 5400.00}, 5400.00},
                        Case{2021, {3000.00, 4500.00, 3600.00, 5400.00}, 5400.00},
                        Case{2023, {3000.00, 4500.00, 3600.00, 5400.00}, 5400.00}}) {
    SCOPED_TRACE(c.year);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Pit36StandardCosts(c.year, i), c.costs[i]) << i;
    EXPECT_DOUBLE_EQ(Pit36StandardCostsMax(c.year), c.maximum);
  }
}

// The spouse's R&D deduction of a joint return: the qualified costs
// accepted, 0.01 more refused.
TEST_F(Pit36FieldLogic, TheSpousesRdDeductionAboveTheCostsIsRefused) {
  Put(kPit36Amounts, "O114", 1000.0);
  Put(kPit36Amounts, "O44", 10000.0);  // the spouse's income, which the computation keeps
  Put(kPit36Return, "O12", 10000.0);
  Define({{kPit36Amounts, "O116", ValidateSpouseRdDeduction}, {kPit36Amounts, "O01"}});
  Type("1000.01");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the refusal
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Showed("Za duża kwota odliczenia B+R małżonka.")) << AllShots();
  EXPECT_EQ(Amount(kPit36Amounts, "O116"), 0);

  Snapshots().clear();
  Type("1000");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Snapshots().empty()) << AllShots();
  EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O116"), 1000);
}

// The additions to the tax at 0 hide their title.
TEST_F(Pit36FieldLogic, NoAdditionsToTheTaxHideTheirTitle) {
  Put(kPit36Return, "O39", 50.0);
  Define({{kPit36Return, "O39", RecomputeOnAmountChange}, {kPit36Return, "I12"}});
  Type("0");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Hidden(kPit36Return, "I12"));
  Key(kKeyUp);
  Type("10");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run();
  EXPECT_FALSE(Hidden(kPit36Return, "I12"));
}

// Without PIT/D attachments and no attacher: nobody attaches ('3'), the
// question stays shown, the form and the spouse's PIT/D office hidden; one
// attachment hides the question.
TEST_F(Pit36FieldLogic, ThePitDQuestionsFollowTheCountAndTheAttacher) {
  Define({{kPit36Return, "K02"}, {kPit36Return, "A11"}, {kPit36Return, "A12"}, {kPit36Return, "H02"},
          {kPit36Return, "H03"}});
  WigetEvent stored{};
  stored.code = kWeStored;
  OnPitDCountChanged(&stored, nullptr, 0);
  EXPECT_EQ(Text(kPit36Return, "A11"), "3");
  EXPECT_FALSE(Hidden(kPit36Return, "A11"));
  EXPECT_TRUE(Hidden(kPit36Return, "A12"));
  EXPECT_TRUE(Hidden(kPit36Return, "H02"));
  EXPECT_TRUE(Hidden(kPit36Return, "H03"));

  Put(kPit36Return, "A11", "2");
  OnPitDAttacherChanged(&stored, nullptr, 0);
  OnPitDFormCodeChanged(&stored, nullptr, 0);
  EXPECT_FALSE(Hidden(kPit36Return, "A12"));
  EXPECT_FALSE(Hidden(kPit36Return, "H02"));

  Put(kPit36Return, "K02", 1.0);
  OnPitDCountChanged(&stored, nullptr, 0);
  EXPECT_TRUE(Hidden(kPit36Return, "A11"));
  EXPECT_EQ(Text(kPit36Return, "A11"), "3");
}

// The exemption's year of the older layout: 0 and the five years before
// the working year.
TEST_F(Pit36FieldLogic, AnExemptionYearIsOneOfTheFiveYearsBefore) {
  InitReturnEntryContext(&context, 2018, '2', '2');
  struct Case {
    long year;
    int refused;
  };
  for (const Case& c : {Case{0, 0}, Case{2013, 0}, Case{2017, 0}, Case{2012, 1}, Case{2018, 1}}) {
    WigetEvent e{};
    e.code = kWeValidate;
    e.newLong = c.year;
    EXPECT_EQ(ValidateRecentYear(&e, nullptr, 0), c.refused) << c.year;
    if (c.refused) EXPECT_STREQ(EnvFindString(e.message), "Nielegalny rok !"_cp);
  }
}

// The flag of the exemption's year: set, the year field gets the year
// before the working year and shows; cleared, 0 and hidden.
TEST_F(Pit36FieldLogic, TheExemptionFlagFillsOrClearsItsYear) {
  Define({{kPit36Return, "L02"}, {kPit36Amounts, "O14"}});
  std::memset(context.taxpayerFlags, 'N', 20);
  WigetEvent stored{};
  stored.code = kWeStored;
  context.taxpayerFlags[3] = 'T';
  context.taxpayerFlags[2] = 'T';
  OnTaxpayerExemptionYearFlag(&stored, nullptr, 0);
  OnTaxpayerExemptIncomeFlag(&stored, nullptr, 0);
  EXPECT_EQ(f4long(Pit36Field(kPit36Return, "L02")), 2020);
  EXPECT_FALSE(Hidden(kPit36Return, "L02"));
  EXPECT_FALSE(Hidden(kPit36Amounts, "O14"));
  Put(kPit36Amounts, "O14", 700.0);
  context.taxpayerFlags[3] = 'N';
  context.taxpayerFlags[2] = 'N';
  OnTaxpayerExemptionYearFlag(&stored, nullptr, 0);
  OnTaxpayerExemptIncomeFlag(&stored, nullptr, 0);
  EXPECT_EQ(f4long(Pit36Field(kPit36Return, "L02")), 0);
  EXPECT_TRUE(Hidden(kPit36Return, "L02"));
  EXPECT_EQ(Amount(kPit36Amounts, "O14"), 0);
  EXPECT_TRUE(Hidden(kPit36Amounts, "O14"));
}

// The spouse's health contribution above what the tax leaves after the
// taxpayer's is lowered to it without a word and taken.
TEST_F(Pit36FieldLogic, TheSpousesHealthContributionIsLoweredToWhatIsLeft) {
  // A joint return with an employment of 60000.00 less 3000.00: the tax 8639.76.
  Put(kPit36Amounts, "O01", 60000.0);
  Put(kPit36Amounts, "O02", 3000.0);
  Put(kPit36Return, "O43", 700.0);
  RunScreen([] { ComputePit36(0); });
  ASSERT_DOUBLE_EQ(Amount(kPit36Return, "O42"), 8639.76);
  WigetEvent e{};
  e.code = kWeValidate;
  e.newDouble = 9000;
  RunScreen([&] { EXPECT_EQ(ClampSpouseHealthContributions(&e, nullptr, 0), 0); });
  EXPECT_DOUBLE_EQ(e.newDouble, 7939.76);
  EXPECT_EQ(e.message, nullptr);
  e.newDouble = 250;
  RunScreen([&] { ClampSpouseHealthContributions(&e, nullptr, 0); });
  EXPECT_DOUBLE_EQ(e.newDouble, 250);
}

}  // namespace
