// The seeks of a return's attachment rows and the PIT/B income total, over
// a small attachment table with rows of three returns and their detail rows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace QUIL_FILE_SCOPE {

struct RowCase {
  char kind;
  long returnNumber;
  int ordinal;
  char person;
  double income;
  bool detail;  // a detail row carrying the record number in O100
};

// Record 1..7 of the attachment table.
const RowCase kRows[] = {
    {'3', 7, 1, 'P', 1000.00, true},   // 1
    {'6', 7, 1, 'P', 0, true},         // 2 PIT/O
    {'3', 8, 1, 'M', 9999.00, true},   // 3 another return
    {'3', 7, 2, 'P', 500.50, false},   // 4 no detail row
    {'3', 7, 1, 'M', 2000.00, true},   // 5 the spouse's first row
    {'6', 9, 1, 'P', 0, true},         // 6 a return without PIT/B
    {'a', 7, 1, 'M', 0, true},         // 7 PIT/WZ of the spouse
};

class AttachmentSeeks : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    OpenAttachmentTables(2024);
    for (long number : {7L, 8L, 9L}) {
      AppendBlank(&AnnualReturnsBinding);
      f4assign_long(Field(&AnnualReturnsBinding, "REC"), number);
      ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
    }
    for (const RowCase& r : kRows) {
      AppendBlank(&ReturnAttachmentsBinding);
      DbfTable* t = ReturnAttachmentsBinding.table;
      const int32_t record = d4recno(t);
      f4assign_char(Field(&ReturnAttachmentsBinding, "TYP"), r.kind);
      f4assign_long(Field(&ReturnAttachmentsBinding, "REC"), record);
      f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), r.returnNumber);
      f4assign_int(Field(&ReturnAttachmentsBinding, "LPO"), r.ordinal);
      f4assign_char(Field(&ReturnAttachmentsBinding, "A01"), r.person);
      f4assign_double(Field(&ReturnAttachmentsBinding, "O27"), r.income);
      ASSERT_EQ(d4write(t, record), 0);
      if (!r.detail) continue;
      AppendBlank(&ReturnAttachmentDetailsBinding);
      DbfTable* d = ReturnAttachmentDetailsBinding.table;
      f4assign_char(Field(&ReturnAttachmentDetailsBinding, "TYP"), r.kind);
      f4assign_long(Field(&ReturnAttachmentDetailsBinding, "REK"), record);
      f4assign_int(Field(&ReturnAttachmentDetailsBinding, "LPO"), r.ordinal);
      f4assign_double(Field(&ReturnAttachmentDetailsBinding, "O100"), record);
      ASSERT_EQ(d4write(d, d4recno(d)), 0);
    }
  }
  // The return with REC `number` made current (records 1..3 hold 7, 8, 9).
  void CurrentReturn(long number) { ASSERT_EQ(d4go(AnnualReturnsBinding.table, number - 6), 0); }
  // How many snapshots show the text.
  static int Said(const std::string& text) {
    int n = 0;
    for (const std::string& shot : uitest::Snapshots()) n += shot.find(text) != std::string::npos;
    return n;
  }
  int32_t Row() { return d4recno(ReturnAttachmentsBinding.table); }
  // The record number the current detail row carries, 0 when none is current.
  int32_t DetailOf() {
    DbfTable* d = ReturnAttachmentDetailsBinding.table;
    if (d4eof(d)) return 0;
    return static_cast<int32_t>(f4double(Field(&ReturnAttachmentDetailsBinding, "O100")));
  }
};

TEST_F(AttachmentSeeks, FindsThePersonsRowWithItsDetailRow) {
  const struct {
    long returnNumber;
    char kind, person;
    int ordinal;
    int32_t record;  // 0: not found
    int32_t detail;  // the detail row current, 0 none
  } cases[] = {
      {7, '3', 'M', 1, 5, 5},  // past the taxpayer's row of the same ordinal
      {7, '3', 'P', 1, 1, 1},
      {7, '3', 'P', 2, 4, 0},  // a row without a detail row
      {7, '3', 'M', 2, 0, 0},
      {7, 'a', 'M', 1, 7, 7},
      {7, 'a', 'P', 1, 0, 0},
      {8, '3', 'M', 1, 3, 3},  // the other return's own row
      {8, '3', 'P', 1, 0, 0},
      {9, '3', 'P', 1, 0, 0},  // no PIT/B at all
  };
  for (const auto& c : cases) {
    CurrentReturn(c.returnNumber);
    const std::string label = std::to_string(c.returnNumber) + " " + c.kind + " " + c.person + " " +
                              std::to_string(c.ordinal);
    EXPECT_EQ(FindAttachmentOfKindPerson(c.kind, c.person, c.ordinal), c.record != 0) << label;
    if (c.record == 0) continue;
    EXPECT_EQ(Row(), c.record) << label;
    EXPECT_EQ(DetailOf(), c.detail) << label;
  }
}

TEST_F(AttachmentSeeks, FindsTheFirstRowOfTheKind) {
  // Return 7 has two PIT/B rows of ordinal 1 (records 1 and 5, taxpayer and
  // spouse): either is the first; the taxpayer's ordinal 2 never is.
  const struct {
    long returnNumber;
    char kind;
    int32_t record, otherRecord;  // 0: not found
  } cases[] = {
      {7, '3', 1, 5}, {7, '6', 2, 2}, {7, 'a', 7, 7}, {7, '4', 0, 0},
      {8, '3', 3, 3}, {8, '6', 0, 0}, {9, '6', 6, 6}, {9, '3', 0, 0},
  };
  for (const auto& c : cases) {
    CurrentReturn(c.returnNumber);
    const std::string label = std::to_string(c.returnNumber) + " " + c.kind;
    EXPECT_EQ(FindAttachmentOfKind(c.kind), c.record != 0) << label;
    if (c.record == 0) continue;
    EXPECT_TRUE(Row() == c.record || Row() == c.otherRecord) << label << " " << Row();
    EXPECT_EQ(DetailOf(), Row()) << label;
  }
  // The return's rows of the kind follow the found one: the two of ordinal
  // 1, then the taxpayer's second, then the end of the return's PIT/B rows.
  CurrentReturn(7);
  ASSERT_TRUE(FindAttachmentOfKind('3'));
  std::vector<int32_t> walked;
  for (; walked.size() < 5 && MatchAttachmentRow('3'); d4skip(ReturnAttachmentsBinding.table, 1))
    walked.push_back(Row());
  ASSERT_EQ(walked.size(), 3u);
  EXPECT_EQ(walked[0] + walked[1], 6);
  EXPECT_EQ(walked[2], 4);
}

TEST_F(AttachmentSeeks, MatchesTheCurrentRowByReturnAndKind) {
  const struct {
    long returnNumber;
    int32_t record;
    char kind;
    bool match;
  } cases[] = {
      {7, 1, '3', true}, {7, 1, '6', false}, {7, 3, '3', false}, {8, 3, '3', true},
      {7, 4, '3', true}, {9, 6, '6', true},  {7, 6, '6', false},
  };
  DbfTable* rows = ReturnAttachmentsBinding.table;
  DbfTable* details = ReturnAttachmentDetailsBinding.table;
  for (const auto& c : cases) {
    CurrentReturn(c.returnNumber);
    ASSERT_EQ(d4go(rows, c.record), 0);
    ASSERT_EQ(d4go(details, 1), 0);
    const std::string label = std::to_string(c.returnNumber) + " " + std::to_string(c.record) + " " + c.kind;
    EXPECT_EQ(MatchAttachmentRow(c.kind), c.match) << label;
    if (!c.match) {
      EXPECT_EQ(DetailOf(), 1) << label;  // left where it was
      continue;
    }
    EXPECT_EQ(DetailOf(), c.record == 4 ? 0 : c.record) << label;
  }
  // Past the end of the table no row matches.
  CurrentReturn(7);
  d4go_eof(rows);
  EXPECT_FALSE(MatchAttachmentRow('3'));
}

TEST_F(AttachmentSeeks, PitBIncomeOfThePerson) {
  const struct {
    long returnNumber;
    char person;
    double income;
    int warnings;
  } cases[] = {
      {7, 'P', 1500.50, 0},  // rows 1 and 4
      {7, 'M', 2000.00, 0},
      {8, 'P', 0, 0},  // the return has a PIT/B row, of the spouse only
      {8, 'M', 9999.00, 0},
      {9, 'P', 0, 1},  // no PIT/B row: the warning
  };
  DbfTable* rows = ReturnAttachmentsBinding.table;
  DbfTable* details = ReturnAttachmentDetailsBinding.table;
  for (const auto& c : cases) {
    CurrentReturn(c.returnNumber);
    ASSERT_EQ(d4go(rows, 2), 0);
    ASSERT_EQ(d4go(details, 2), 0);
    const std::string label = std::to_string(c.returnNumber) + " " + c.person;
    const int before = Said("Brak załącznika PIT/B");
    for (int i = 0; i < c.warnings; ++i) {  // the warning seen and acknowledged
      uitest::Snap();
      uitest::Key(kKeyEnter);
    }
    RunScreen([&] { EXPECT_DOUBLE_EQ(SumPitBIncome(c.person), c.income) << label; });
    EXPECT_EQ(Said("Brak załącznika PIT/B") - before, c.warnings) << label << AllShots();
    // The row current before stays current, with its detail row.
    EXPECT_EQ(Row(), 2) << label;
    EXPECT_EQ(d4recno(details), 2) << label;
  }
}

}  // namespace
