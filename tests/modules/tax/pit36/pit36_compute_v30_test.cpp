// The PIT-36 computation of the working year 2022 over the record buffers
// of a return, by the boxes of its map: the tax of each taxation manner,
// the caps of section D and of the section G costs, PIT/O part C above the
// tax, the spouse's advance from the months, the balance with advances above
// everything due; and the business advance and the loss chain over two runs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit36/compute/pit36_compute_v30.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;

class Pit36ComputeV30 : public pit36test::Pit36Tables {
 protected:
  void SetUp() override {
    Pit36Tables::SetUp();
    ClosePit36ReturnTables();
    SetYear(2022);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
  }
  // A new return of manner `manner` with its three continuation rows, current.
  void NewReturn(const char* manner) {
    rec = ++last;
    AddReturn(rec);
    Put(kPit36Return, "L01", 2022);
    Put(kPit36Return, "A01", manner);
    Put(kPit36Return, "E09", "NNNNNNNNNNNNNNNNNNNN");
    Put(kPit36Return, "E10", "NNNNNNNNNNNNNNNNNNNN");
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, rec);
    GoToReturn(rec);
    ASSERT_EQ(PositionPit36Return(), 7);
  }
  long rec = 0, last = 0;
  DbfField* BoxField(int box) {
    const Pit36Box* b = FindPit36Box(Pit36VariantOfList('2', 2022), box);
    EXPECT_NE(b, nullptr) << box;
    return b ? Pit36Field(b->field) : nullptr;
  }
  void SetBox(int box, double value) { f4assign_double(BoxField(box), value); }
  double Box(int box) { return f4double(BoxField(box)); }
  void Attachment(char kind, int ordinal, const std::vector<std::pair<const char*, double>>& amounts) {
    AppendBlank(&ReturnAttachmentsBinding);
    f4assign(Field(&ReturnAttachmentsBinding, "TYP"), std::string(1, kind).c_str());
    f4assign(Field(&ReturnAttachmentsBinding, "A01"), "P");
    f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), rec);
    f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), ordinal);
    for (auto& [name, value] : amounts) f4assign_double(Field(&ReturnAttachmentsBinding, name), value);
    ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
    d4flush(ReturnAttachmentsBinding.table);
  }
  // The computation through the variant table, on the queued keys.
  void Compute() {
    RunScreen([] { ComputePit36(0); });
  }
};

using Boxes = std::vector<std::pair<int, double>>;

// The computation's table of cases: the boxes typed, the PIT/O part C total
// of an attachment (0: none), the boxes expected and a text the question
// window shows ("" none).
TEST_F(Pit36ComputeV30, TableOfCases) {
  Boxes spouseMonths = {{165, 1000}};
  for (int box = 372; box <= 377; ++box) spouseMonths.push_back({box, 100});
  for (int box = 396; box <= 401; ++box) spouseMonths.push_back({box, 100});
  const struct {
    const char* label;
    const char* manner;
    Boxes typed;
    double pitOPartC;
    Boxes expected;
    const char* question;
  } cases[] = {
      {"scale 120000", "1", {{99, 120000}}, 0, {{302, 120000}, {305, 120000}, {306, 10800}}, ""},
      {"scale 150000", "1", {{99, 150000}}, 0, {{305, 150000}, {306, 20400}}, ""},
      {"scale 30000", "1", {{99, 30000}}, 0, {{305, 30000}, {306, 0}, {311, 0}}, ""},
      {"joint 200000", "2", {{99, 200000}}, 0, {{302, 200000}, {305, 100000}, {306, 16800}}, ""},
      {"abroad, individually", "1", {{99, 100000}, {303, 50000}}, 0, {{305, 100000}, {306, 13600}}, ""},
      {"abroad, jointly", "2", {{99, 100000}, {303, 50000}}, 0, {{305, 50000}, {306, 7200}}, ""},
      // A single parent: halved and doubled, the spouse's base not computed.
      {"single parent", "4", {{99, 200000}, {161, 50000}}, 0,
       {{302, 200000}, {305, 100000}, {306, 16800}, {163, 50000}, {223, 0}, {301, 0}}, ""},
      {"section D", "1", {{87, 80000}, {79, 10000}, {81, 5000}, {83, 100}, {85, 100}}, 0,
       {{79, 5528}, {81, 0}, {83, 0}, {85, 0}}, ""},
      // Exempt business revenue alone above the limit: a room of 0, nothing
      // stored negative.
      {"section D beyond the limit", "2", {{87, 90000}, {79, 100}, {88, 85000}, {80, 1000}}, 0,
       {{79, 0}, {80, 528}}, ""},
      {"costs above the business income", "1", {{99, 1000}, {89, 50000}, {226, 600}, {228, 600}, {230, 100}, {236, 50}},
       0, {{226, 600}, {228, 400}, {230, 0}, {236, 0}, {242, 50000}}, ""},
      {"PIT/O part C above the tax", "1", {{99, 120000}}, 50000, {{311, 10800}, {312, 10800}, {314, 0}},
       "Niezgodność zeznania z załącznikiem."},
      {"spouse's months", "2", spouseMonths, 0, {{165, 1200}, {212, 1200}, {402, 1200}}, ""},
      {"advances above everything due", "1", {{99, 102000}, {338, 20000}}, 0,
       {{316, 8640}, {429, 20000}, {443, 0}, {445, 11360}, {446, 11360}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    NewReturn(c.manner);
    for (const auto& [box, value] : c.typed) SetBox(box, value);
    if (c.pitOPartC > 0) Attachment('6', 1, {{"O25", c.pitOPartC}});
    uitest::Snapshots().clear();
    if (*c.question) {
      Snap();
      Key(kKeyEsc);
      Key(kKeyEnter);
    }
    Compute();
    for (const auto& [box, value] : c.expected) EXPECT_DOUBLE_EQ(Box(box), value) << box;
    if (*c.question) {
      ASSERT_FALSE(uitest::Snapshots().empty());
      EXPECT_NE(uitest::Snapshots()[0].find(c.question), std::string::npos) << uitest::Snapshots()[0];
    }
  }
}

// The taxpayer's business advance follows the months due on every run.
TEST_F(Pit36ComputeV30, BusinessAdvanceFollowsTheMonths) {
  NewReturn("1");
  SetBox(99, 200000);
  SetBox(100, 80000);
  SetBox(103, 999);
  SetBox(220, 18000);
  for (int box : {320, 321, 322, 323, 324, 325, 344, 345, 346, 347, 348, 349}) SetBox(box, 1000);
  SetBox(338, 12000);
  Compute();
  EXPECT_DOUBLE_EQ(Box(101), 120000);
  EXPECT_DOUBLE_EQ(Box(103), 12000);
  EXPECT_DOUBLE_EQ(Box(306), 8640);
  EXPECT_DOUBLE_EQ(Box(317), 12000);
  EXPECT_DOUBLE_EQ(Box(319), 3360);
  EXPECT_DOUBLE_EQ(Box(429), 12000);
  EXPECT_DOUBLE_EQ(Box(445), 3360);
  SetBox(320, 1500);
  Compute();
  EXPECT_DOUBLE_EQ(Box(103), 12500);
  EXPECT_DOUBLE_EQ(Box(317), 12500);
  EXPECT_DOUBLE_EQ(Box(319), 3860);
}

// A business loss with a PIT/WZ decrease, then income: the decrease raises
// the base once (through H.6), the loss chain keeps nothing of the loss.
TEST_F(Pit36ComputeV30, LossTurnedIntoIncomeRaisesTheBaseOnce) {
  NewReturn("1");
  SetBox(99, 5000);
  SetBox(100, 15000);
  f4assign_double(Pit36Field(kPit36Supplement, "O232"), 3000);
  Compute();
  EXPECT_DOUBLE_EQ(Box(256), 10000);
  EXPECT_DOUBLE_EQ(Box(264), 3000);
  EXPECT_DOUBLE_EQ(Box(266), 7000);
  EXPECT_DOUBLE_EQ(Box(302), 0);
  SetBox(99, 20000);
  Compute();
  for (int box : {256, 260, 262, 264, 266, 268}) EXPECT_DOUBLE_EQ(Box(box), 0) << box;
  EXPECT_DOUBLE_EQ(Box(292), 3000);
  EXPECT_DOUBLE_EQ(Box(302), 5000 + 3000);
}

}  // namespace
