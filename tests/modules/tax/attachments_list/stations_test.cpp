// Two stations on one firm folder: while one holds the whole attachment
// table (its editor runs), the other's " Dopisz " waits with the engine's
// message; Esc there gives up and appends nothing, waiting on adds the row
// after the other station's with the next number (dbfread).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modules/tax/attachments/rows/attachment_rows.h"
#include "tests/modules/tax/attachments_list/list_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Type;

class TwoStations : public listtest::ListFirm {
 protected:
  // Every table of this station closed, so that the other station sees the
  // files whole.
  void CloseAll() {
    for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAttachmentsBinding, &ReturnAttachmentDetailsBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
  }
  void Reopen() {
    ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    ASSERT_EQ(OpenReturnAttachmentsTable(0), 0);
    ASSERT_EQ(OpenReturnAttachmentDetailsTable(0), 0);
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  }
  // The other station: the attachment table held whole, as its editor
  // holds it; when let go it stores a PIT/ZG row numbered 2.
  static DbfTable* HoldTable() {
    if (OpenAnnualReturnsTable(0, ' ') != 0 || OpenReturnAttachmentsTable(0) != 0 ||
        OpenReturnAttachmentDetailsTable(0) != 0 || d4go(AnnualReturnsBinding.table, 1) != 0 ||
        set_lock(ReturnAttachmentsBinding.table, -1) != 0)
      return nullptr;
    return ReturnAttachmentsBinding.table;
  }
  static void StoreRow(DbfTable*) {
    StartAttachmentRow(kAttachmentPitZG, 2, kPersonTaxpayer, true);
    if (AppendAttachmentRow(true) != 2) _exit(7);
    // The detail rows' table is closed as a station leaving closes it (the
    // other station's end closes only the table it holds).
    d4close(ReturnAttachmentDetailsBinding.table);
    ReturnAttachmentDetailsBinding.table = nullptr;
  }
};

// The list of 2024 and the older list of 2016 alike.
TEST_F(TwoStations, EscWhileTheOtherStationEditsGivesUpAndAppendsNothing) {
  struct Case {
    int year;
    char returnKind, kind;
    const char* row;  // TYP|LPO
    std::vector<std::string> details;  // the years before 2018 keep no detail rows
  };
  for (const Case& c : {Case{2024, kReturnPit38, kAttachmentPitZG, "b|1", {"1"}},
                        Case{2016, kReturnPit36L, kAttachmentPitB, "3|1", {}}}) {
    SCOPED_TRACE(c.year);
    OpenYear(c.year, c.returnKind);
    Add(c.kind, 1, kPersonTaxpayer);
    CloseAll();
    vat7test::PurchaseLocker other;
    other.Start(data, s, kKeyEsc, HoldTable);
    Reopen();
    Key('d');
    Key(kKeyEsc);  // the list
    RunList(0);
    EXPECT_EQ(other.Finish(), 0);
    EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
    CloseAll();
    EXPECT_EQ(Rows("TYP,LPO"), (std::vector<std::string>{c.row}));
    EXPECT_EQ(Details("REK"), c.details);
    TearDown();
    SetUp();
  }
}

TEST_F(TwoStations, WaitingAddsTheRowAfterTheOtherStationsWithTheNextNumber) {
  OpenYear(2024, kReturnPit38);
  Add(kAttachmentPitZG, 1, kPersonTaxpayer);
  CloseAll();
  vat7test::PurchaseLocker other;
  other.Start(data, s, 0, HoldTable, StoreRow);
  Reopen();
  Key('d');
  Type("NIEMCY");  // the country, which a PIT/ZG row requires
  Key(kKeyF2);
  Key(kKeyEsc);  // the list
  RunList(0);
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  CloseAll();
  EXPECT_EQ(Rows("TYP,REC,LPO"), (std::vector<std::string>{"b|1|1", "b|2|2", "b|3|3"}));
  EXPECT_EQ(Details("REK,LPO"), (std::vector<std::string>{"1|1", "2|2", "3|3"}));
}

}  // namespace
