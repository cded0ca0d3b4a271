// The PIT-36 computation of the working years from 2023 over the record
// buffers of a return: the tax of each taxation manner, the caps of the
// exempt revenue, of the contributions and of the reliefs, the child relief
// of PIT/O, the balance, and the return of the fixture read back by dbfread.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "modules/tax/pit36/compute/pit36_compute_v31.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;

class Pit36ComputeV31 : public pit36test::Pit36Tables {
 protected:
  void SetUp() override {
    Pit36Tables::SetUp();
    ClosePit36ReturnTables();
    SetYear(2023);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
  }
  // A new return of manner `manner` with its three continuation rows, current.
  void NewReturn(const char* manner) {
    rec = ++last;
    AddReturn(rec);
    Put(kPit36Return, "L01", 2023);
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
    const Pit36Box* b = FindPit36Box(Pit36VariantOfList('2', 2023), box);
    EXPECT_NE(b, nullptr) << box;
    return b ? Pit36Field(b->field) : nullptr;
  }
  void SetBox(int box, double value) { f4assign_double(BoxField(box), value); }
  double Box(int box) { return f4double(BoxField(box)); }
  double Amount(Pit36Table t, const char* name) { return f4double(Pit36Field(t, name)); }
  // An attachment row of the return, its amounts by field name.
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
  // The computation on the queued keys, every key used.
  void Compute() {
    RunScreen([] { ComputePit36(0); });
  }
};

// The tax by the taxation manner: individually the scale on the basis (with
// foreign income the rate of the whole), jointly twice the scale on half.
TEST_F(Pit36ComputeV31, TheTaxOfEachManner) {
  const struct {
    const char* manner;
    double business, foreign, perPerson, tax;
  } cases[] = {
      {"1", 100000, 0, 100000, 8400.00}, {"2", 300000, 0, 150000, 40800.00}, {"4", 300000, 0, 150000, 40800.00},
      {"1", 100000, 50000, 100000, 13600.00}, {"2", 200000, 50000, 100000, 19840.00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.manner) + " " + std::to_string(c.business) + " " + std::to_string(c.foreign));
    NewReturn(c.manner);
    SetBox(87, c.business);
    SetBox(283, c.foreign);
    Compute();
    EXPECT_DOUBLE_EQ(Box(282), c.business);
    EXPECT_DOUBLE_EQ(Box(285), c.perPerson);
    EXPECT_DOUBLE_EQ(Box(286), c.tax);
    if (c.manner[0] == '4') {
      for (int spouse : {137, 147, 191, 201, 203, 223, 271, 281}) EXPECT_DOUBLE_EQ(Box(spouse), 0) << spouse;
    }
  }
}

// Section D: the exempt revenue in its order within what the limit leaves
// after the exempt business revenue, each person against its own room,
// never below 0.
TEST_F(Pit36ComputeV31, ExemptRevenueWithinWhatTheLimitLeaves) {
  const struct {
    double business, employment, mandates, spouseBusiness, spouseEmployment;
    double employmentAfter, mandatesAfter, spouseAfter;
  } cases[] = {
      {80000, 10000, 3000, 0, 85000, 5528, 0, 85000},
      {80000, 1000, 3000, 85000, 1000, 1000, 3000, 528},
      {90000, 100, 50, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.business);
    NewReturn("2");
    SetBox(75, c.business);
    SetBox(67, c.employment);
    SetBox(69, c.mandates);
    SetBox(76, c.spouseBusiness);
    SetBox(68, c.spouseEmployment);
    Compute();
    EXPECT_DOUBLE_EQ(Box(67), c.employmentAfter);
    EXPECT_DOUBLE_EQ(Box(69), c.mandatesAfter);
    EXPECT_DOUBLE_EQ(Box(68), c.spouseAfter);
    for (int n : {67, 68, 69, 70, 71, 72, 73, 74}) EXPECT_GE(Box(n), 0) << n;
  }
}

// The contributions deducted are the smaller of those paid and the income
// after losses; a room that grows takes them whole again.
TEST_F(Pit36ComputeV31, ContributionsWithinTheIncomeAfterLosses) {
  NewReturn("1");
  SetBox(87, 50000);
  f4assign_double(Pit36Field(kPit36Supplement, "O254"), 60000);
  Snap();
  Key(kKeyEnter);
  Compute();
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Ograniczono wysokość składek ZUS podatnika"), std::string::npos);
  EXPECT_DOUBLE_EQ(Box(200), 50000);
  EXPECT_DOUBLE_EQ(Box(202), 0);

  // Cut to 5000 once, the income grows to 8000: all 8000 of the 10000 paid.
  f4assign_double(Pit36Field(kPit36Supplement, "O254"), 10000);
  SetBox(87, 5000);
  Key(kKeyEnter);
  Compute();
  EXPECT_DOUBLE_EQ(Box(200), 5000);
  SetBox(87, 8000);
  Key(kKeyEnter);
  Compute();
  EXPECT_DOUBLE_EQ(Box(200), 8000);
  SetBox(87, 20000);
  Compute();
  EXPECT_DOUBLE_EQ(Box(200), 10000);
  EXPECT_DOUBLE_EQ(Box(202), 10000);
}

// The reliefs of section G above the business income are cut in their
// order.
TEST_F(Pit36ComputeV31, ReliefsAboveTheBusinessIncomeAreCutInOrder) {
  NewReturn("1");
  SetBox(87, 1000);
  SetBox(77, 50000);
  SetBox(206, 600);
  SetBox(208, 600);
  SetBox(210, 100);
  SetBox(216, 50);
  Compute();
  EXPECT_DOUBLE_EQ(Box(206), 600);
  EXPECT_DOUBLE_EQ(Box(208), 400);
  EXPECT_DOUBLE_EQ(Box(210), 0);
  EXPECT_DOUBLE_EQ(Box(216), 0);
  EXPECT_DOUBLE_EQ(Box(222), 51000 - 1000);
}

// The child relief of PIT/O not deducted in the return: the due of every
// row less what the first row says was deducted; its base is the social
// and the health contributions.
TEST_F(Pit36ComputeV31, ChildReliefNotDeductedInTheReturn) {
  NewReturn("1");
  SetBox(87, 100000);
  f4assign_double(Pit36Field(kPit36Supplement, "O254"), 2000);
  f4assign_double(Pit36Field(kPit36Return, "O43"), 900);
  Attachment('6', 1, {{"O39", 600}, {"O21", 700}});
  Attachment('6', 2, {{"O41", 400}});
  Compute();
  EXPECT_DOUBLE_EQ(Box(406), 300);
  EXPECT_DOUBLE_EQ(Box(404), 2900);
  EXPECT_DOUBLE_EQ(Box(408), 300);
}

// The return of the fixture: business revenue and costs, twelve months of
// 1000 due and paid, 18000 of contributions.
TEST_F(Pit36ComputeV31, TheFixtureReturnComesToItsOverpayment) {
  NewReturn("1");
  SetBox(87, 200000);
  SetBox(88, 80000);
  for (int box = 300; box <= 305; ++box) SetBox(box, 1000);
  for (int box = 324; box <= 329; ++box) SetBox(box, 1000);
  for (int box = 318; box <= 323; ++box) SetBox(box, 1000);
  for (int box = 345; box <= 350; ++box) SetBox(box, 1000);
  f4assign_double(Pit36Field(kPit36Supplement, "O254"), 18000);
  Compute();
  for (Pit36Table t : {kPit36Return, kPit36Amounts, kPit36Continuation, kPit36Supplement}) {
    Write(t);
    d4flush(Pit36Binding(t)->table);
  }
  const std::map<int, double> expected = {
      {87, 200000}, {88, 80000}, {89, 120000}, {91, 12000}, {200, 18000}, {202, 102000}, {282, 102000},
      {285, 102000}, {286, 8640}, {291, 8640}, {296, 8640}, {297, 12000}, {298, 0}, {299, 3360},
      {351, 12000}, {409, 12000}, {423, 0}, {425, 3360},
  };
  for (const auto& [box, value] : expected) EXPECT_DOUBLE_EQ(Box(box), value) << box;
  EXPECT_DOUBLE_EQ(Amount(kPit36Supplement, "O256"), 18000);
  const std::vector<std::string> rows = DbfRows(data + "/Q5PDRN.DBF", "O88,O13,O87");
  ASSERT_EQ(rows.size(), 1u);
  GoToReturn(rec);
  ASSERT_EQ(PositionPit36Return(), 7);
  EXPECT_EQ(rows[0], "3360.0|12000.0|12000.0");

  // A month typed again changes the business advance and the balance.
  SetBox(300, 1500);
  Compute();
  EXPECT_DOUBLE_EQ(Box(91), 12500);
  EXPECT_DOUBLE_EQ(Box(297), 12500);
  EXPECT_DOUBLE_EQ(Box(299), 3860);
  EXPECT_TRUE(Box(423) == 0 || Box(425) == 0);
}

// The tax to pay and the overpayment are never both above 0.
TEST_F(Pit36ComputeV31, ToPayOrOverpaidNeverBoth) {
  for (double paid : {0.0, 500.0, 8640.0, 20000.0}) {
    SCOPED_TRACE(paid);
    NewReturn("1");
    SetBox(87, 102000);
    SetBox(318, paid);
    Compute();
    EXPECT_FALSE(Box(423) > 0 && Box(425) > 0);
    EXPECT_DOUBLE_EQ(Box(423) - Box(425), 8640 - paid);
  }
}

}  // namespace
