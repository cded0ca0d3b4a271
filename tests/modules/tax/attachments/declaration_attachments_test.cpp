// The removal of a return's attachment rows with their detail rows (and
// nothing of another return, nothing at all when a lock is refused), and
// the distinct share list: what enters, in which order, and its capacity.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/mdx/mdx.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/declaration_attachments.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "platform/clock.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

TEST(DistinctShares, OnlyNewSharesBetweenNoneAndWholeEnterUpToTheCapacity) {
  struct Case {
    const char* name;
    std::vector<double> offered;
    int capacity;
    std::vector<double> listed;
  } const cases[] = {
      {"order of first appearance", {50, 30, 50, 40, 30}, 84, {50, 30, 40}},
      {"none, whole, negative and above whole", {0, 100, -5, 100.5, 99.999, 0.001}, 84, {99.999, 0.001}},
      {"a share differing in the fourth decimal is the same", {33.333, 33.3331}, 84, {33.333}},
      {"a full list takes no more", {10, 20, 30}, 2, {10, 20}},
  };
  for (const Case& c : cases) {
    std::vector<double> list(static_cast<std::size_t>(c.capacity), -1);
    int count = 0;
    for (double share : c.offered) AddDistinctShare(share, list.data(), &count, c.capacity);
    list.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(list, c.listed) << c.name;
  }
}

TEST(DistinctShares, OnlyANewShareRefusedForWantOfRoomAnswersFalse) {
  double list[2] = {10, 20};
  int count = 2;
  EXPECT_TRUE(AddDistinctShare(10, list, &count, 2));   // listed already
  EXPECT_TRUE(AddDistinctShare(100, list, &count, 2));  // never listed
  EXPECT_FALSE(AddDistinctShare(30, list, &count, 2));
  EXPECT_EQ(count, 2);
}

class ReturnAttachments : public taxtest::ReturnTables {
 protected:
  // Two returns of 2024 (REC 12 and 13, records 1 and 2); return 12 has a
  // PIT/O, a PIT/D and a PIT/B row, return 13 a PIT/O row with the same
  // ordinal; each row with its detail row.  Return 12 current.
  void SetUp() override {
    ReturnTables::SetUp();
    OpenAttachmentTables(2024);
    for (long rec : {12L, 13L}) {
      AppendBlank(&AnnualReturnsBinding);
      f4assign_char(Field(&AnnualReturnsBinding, "TYP"), '4');
      f4assign_long(Field(&AnnualReturnsBinding, "REC"), rec);
      f4assign(Field(&AnnualReturnsBinding, "D01"), "1234563218");
      ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
    }
    GoReturn(1);
    for (char kind : {'6', '4', '3'}) AddRow(kind);
    GoReturn(2);
    foreignRow = AddRow('6');
    GoReturn(1);
  }
  void GoReturn(int32_t record) { ASSERT_EQ(d4go(AnnualReturnsBinding.table, record), 0); }
  long AddRow(char kind) {
    EXPECT_EQ(StartAttachmentRow(kind, 1, 'P', true), 0);
    return AppendAttachmentRow(true);
  }
  std::vector<std::string> Read(const char* file, const char* fields) { return DbfRows(data + "/" + file, fields); }
  void CloseAll() {
    for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAmountsBinding, &ReturnAttachmentsBinding,
                            &ReturnAttachmentDetailsBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
  }
  long foreignRow = 0;
};

TEST_F(ReturnAttachments, RowsOfTheReturnGoWithTheirDetailRowsAndTheTableStaysWhereItWas) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  DbfTag* tag = ReturnAttachmentsBinding.tags[1];
  d4tag_select(rows, tag);
  ASSERT_EQ(d4go(rows, static_cast<int32_t>(foreignRow)), 0);
  EXPECT_TRUE(DeleteDeclarationAttachments());
  EXPECT_EQ(d4tag_selected(rows), tag);
  EXPECT_EQ(d4recno(rows), foreignRow);
  CloseAll();
  // Only REK decides: the other return's PIT/O row of the same ordinal stays.
  EXPECT_EQ(Read("Q5PDRX.DBF", "TYP,REK,LPO"), (std::vector<std::string>{"6|13|1"}));
  EXPECT_EQ(Read("Q5PDRY.DBF", "REK"), (std::vector<std::string>{std::to_string(foreignRow)}));
}

TEST_F(ReturnAttachments, AReturnWithoutRowsLeavesBothTablesAsTheyAre) {
  ASSERT_TRUE(DeleteDeclarationAttachments());
  CloseAll();
  const std::vector<std::string> rows = Read("Q5PDRX.DBF", "TYP,REK");
  const std::vector<std::string> details = Read("Q5PDRY.DBF", "REK");
  OpenAttachmentTables(2024);
  GoReturn(1);
  ASSERT_TRUE(DeleteDeclarationAttachments());  // its rows are gone already
  CloseAll();
  EXPECT_EQ(Read("Q5PDRX.DBF", "TYP,REK"), rows);
  EXPECT_EQ(Read("Q5PDRY.DBF", "REK"), details);
  EXPECT_EQ(rows.size(), 1u);
}

// Another station holds one of the two tables and the wait is given up:
// the removal answers false and removes nothing, neither rows nor details.
DbfTable* HoldRows() {
  ReturnAttachmentsBinding.table = nullptr;
  if (OpenReturnAttachmentsTable(0) != 0) return nullptr;
  return set_lock(ReturnAttachmentsBinding.table, -1) == 0 ? ReturnAttachmentsBinding.table : nullptr;
}
DbfTable* HoldDetails() {
  ReturnAttachmentDetailsBinding.table = nullptr;
  if (OpenReturnAttachmentDetailsTable(0) != 0) return nullptr;
  return set_lock(ReturnAttachmentDetailsBinding.table, -1) == 0 ? ReturnAttachmentDetailsBinding.table : nullptr;
}

TEST_F(ReturnAttachments, ARefusedLockRemovesNothing) {
  platform::SetVirtualClock(false);
  for (auto hold : {HoldRows, HoldDetails}) {
    SCOPED_TRACE(hold == HoldRows ? "rows held" : "details held");
    {
      vat7test::PurchaseLocker other;
      other.Start(std::filesystem::path(data).parent_path().string(), s, 27, hold);
      EXPECT_FALSE(DeleteDeclarationAttachments());
      EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
      EXPECT_EQ(other.Finish(), 0);
    }
    EXPECT_EQ(d4lock_test_file(ReturnAttachmentsBinding.table), 0);
    EXPECT_EQ(d4lock_test_file(ReturnAttachmentDetailsBinding.table), 0);
  }
  CloseAll();
  EXPECT_EQ(Read("Q5PDRX.DBF", "REK").size(), 4u);
  EXPECT_EQ(Read("Q5PDRY.DBF", "REK").size(), 4u);
}

}  // namespace
