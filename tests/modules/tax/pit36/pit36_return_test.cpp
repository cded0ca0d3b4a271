// A return read through the box map of variant 29: the continuation rows
// sought by the return's link number, a missing one reading as zeros even
// where the seek ends on another return's row, and the texts of the boxes.
#include <gtest/gtest.h>

#include <string>

#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

class Pit36Return : public pit36test::Pit36Tables {
 protected:
  const Pit36BoxMap& Map() { return *FindPit36Variant(kPit36Form, 2021)->boxes; }
  // Every amount field of the map's boxes in the table set to the box's
  // number plus `offset` (a sum's second field too: 0.5 more).
  void FillBoxes(Pit36Table table, double offset) {
    for (int i = 0; i < Map().count; ++i) {
      const Pit36Box& b = Map().boxes[i];
      for (const Pit36FieldRef* ref : {&b.field, &b.second}) {
        DbfField* f = ref->pool && ref->table == table ? Pit36Field(*ref) : nullptr;
        if (f && f4type(f) == 'N') f4assign_double(f, b.number + offset + (ref == &b.second ? 0.5 : 0));
      }
    }
  }
};

// Return 7 has rows in Q5PDRN and Q5PDRB but none in Q5PDRA, whose seek
// ends on the row of return 8: every Q5PDRA box reads 0, the others their
// stored values; return 8 then reads its own rows.
TEST_F(Pit36Return, AMissingContinuationRowReadsZeroAndTheOthersAsStored) {
  AddReturn(7);
  AddReturn(8);
  AddRow(kPit36Amounts, 7);
  FillBoxes(kPit36Amounts, 0);
  Write(kPit36Amounts);
  AddRow(kPit36Supplement, 7);
  FillBoxes(kPit36Supplement, 0);
  Write(kPit36Supplement);
  AddRow(kPit36Continuation, 8);
  FillBoxes(kPit36Continuation, 1000);
  Put(kPit36Continuation, "A21", "2");
  Write(kPit36Continuation);
  AddRow(kPit36Amounts, 8);
  Put(kPit36Amounts, "O01", 1.25);
  Write(kPit36Amounts);

  GoToReturn(7);
  ASSERT_EQ(PositionPit36Return(), kPit36FoundAmounts | kPit36FoundSupplement);
  int amounts = 0, continuation = 0;
  for (int i = 0; i < Map().count; ++i) {
    const Pit36Box& b = Map().boxes[i];
    SCOPED_TRACE(Pit36BoxElement(b));
    DbfField* f = Pit36Field(b.field);
    if (!f || f4type(f) != 'N') continue;
    if (b.field.table == kPit36Continuation) {
      EXPECT_EQ(Pit36BoxAmount(b), 0);
      ++continuation;
    } else if (b.field.table == kPit36Amounts || b.field.table == kPit36Supplement) {
      // A revenue sum adds the PIT/ZG income of the missing row: nothing.
      EXPECT_EQ(Pit36BoxAmount(b), b.number);
      ++amounts;
    }
  }
  EXPECT_GT(continuation, 100);
  EXPECT_GT(amounts, 150);
  EXPECT_EQ(Pit36BoxText(*FindPit36Box(FindPit36Variant(kPit36Form, 2021), 11)), "");

  GoToReturn(8);
  ASSERT_EQ(PositionPit36Return(), kPit36FoundAmounts | kPit36FoundContinuation);
  const Pit36Variant* v = FindPit36Variant(kPit36Form, 2021);
  EXPECT_DOUBLE_EQ(Pit36BoxAmount(*FindPit36Box(v, 67)), 1.25 + 1067.5);  // Q5PDRN.O01 + Q5PDRA.O175
  EXPECT_DOUBLE_EQ(Pit36BoxAmount(*FindPit36Box(v, 330)), 1330);
  EXPECT_EQ(Pit36BoxAmount(*FindPit36Box(v, 115)), 0);  // return 8 has no Q5PDRB row
  EXPECT_EQ(Pit36BoxText(*FindPit36Box(v, 11)), "2");
}

// A return without any continuation row reads 0 in every amount box, also
// right after a return whose rows were current.
TEST_F(Pit36Return, AReturnWithoutRowsReadsZeroAfterOneWithRows) {
  AddReturn(3);
  AddReturn(4);
  for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) {
    AddRow(t, 3);
    FillBoxes(t, 0);
    Write(t);
  }
  GoToReturn(3);
  ASSERT_EQ(PositionPit36Return(), kPit36FoundAmounts | kPit36FoundContinuation | kPit36FoundSupplement);
  GoToReturn(4);
  ASSERT_EQ(PositionPit36Return(), 0);
  for (int i = 0; i < Map().count; ++i) {
    if (Map().boxes[i].field.table != kPit36Return) {
      EXPECT_EQ(Pit36BoxAmount(Map().boxes[i]), 0) << Pit36BoxElement(Map().boxes[i]);
    }
  }
}

TEST_F(Pit36Return, FlagsTextsAndJoinsReadFromTheReturnRow) {
  AddReturn(5);
  Put(kPit36Return, "E09", "NNNTNNNNNNNNN");
  Put(kPit36Return, "E10", "NNNNNNNNNNNNT");
  Put(kPit36Return, "H02", "  5260250274 ");
  Put(kPit36Return, "H03", "Małżonka, US Łódź");
  Put(kPit36Return, "I01", "działalność ");
  Write(kPit36Return);
  ASSERT_EQ(PositionPit36Return(), 0);
  const Pit36Variant* v = FindPit36Variant(kPit36Form, 2021);
  EXPECT_EQ(Pit36BoxText(*FindPit36Box(v, 42)), "T");
  EXPECT_EQ(Pit36BoxText(*FindPit36Box(v, 43)), "");
  EXPECT_EQ(Pit36BoxText(*FindPit36Box(v, 58)), "");
  EXPECT_EQ(Pit36BoxText(*FindPit36Box(v, 59)), "T");
  EXPECT_EQ(quiltest::Utf8(Pit36BoxText(*FindPit36Box(v, 522)).c_str()), "5260250274 Małżonka, US Łódź");
  EXPECT_EQ(quiltest::Utf8(Pit36BoxText(*FindPit36Box(v, 199, "_1")).c_str()), "działalność");
  Put(kPit36Return, "H02", "");
  EXPECT_EQ(quiltest::Utf8(Pit36BoxText(*FindPit36Box(v, 522)).c_str()), "Małżonka, US Łódź");
}

TEST_F(Pit36Return, NoReturnRowIsNotPositioned) {
  EXPECT_EQ(PositionPit36Return(), -1);  // an empty returns table
  ClosePit36ReturnTables();
  EXPECT_EQ(PositionPit36Return(), -1);
  EXPECT_EQ(Pit36Field(kPit36Amounts, "O01"), nullptr);
  EXPECT_EQ(Pit36BoxAmount(*FindPit36Box(FindPit36Variant(kPit36Form, 2021), 67)), 0);
}

}  // namespace
