// The return's check of a deduction against its attachment: asked only
// above the limit (a negative limit counting 0), and after Esc the return
// takes the attachment's amount, never above the limit; a yes opens the
// installed editor and asks again while the attachment stays above.
#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/attachments/return_checks.h"
#include "platform/keys.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class ReturnChecks : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    OpenAttachmentTables(2021);
    AppendBlank(&AnnualReturnsBinding);
    AppendBlank(&ReturnAttachmentsBinding);
    returnField = Field(&AnnualReturnsBinding, "O45");
    attachmentField = Field(&ReturnAttachmentsBinding, "O25");
  }
  void TearDown() override {
    SetAttachmentEditorOpener(nullptr);
    ReturnTables::TearDown();
  }
  DbfField* returnField = nullptr;
  DbfField* attachmentField = nullptr;
};

TEST_F(ReturnChecks, OnlyAnAmountAboveTheLimitIsAskedAboutAndThenTakesTheAttachments) {
  struct Case {
    double typed, attachment, limit;
    int questions;  // answered with Esc
    double result;
  };
  const Case cases[] = {
      {100.00, 80.00, 100.00, 0, 100.00},  // equal to the limit: nothing asked, nothing changed
      {100.00, 80.00, 150.00, 0, 100.00},
      {100.01, 80.00, 100.00, 1, 80.00},
      {0.01, 30.00, -5.00, 1, 0.00},       // a negative limit counts 0
      {5000.00, 5000.00, 3000.00, 1, 3000.00},  // left above the limit: the return is limited
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Snapshots().clear();
    f4assign_double(returnField, c.typed);
    f4assign_double(attachmentField, c.attachment);
    for (int i = 0; i < c.questions; ++i) {
      Snap();
      Key(kKeyEsc);
    }
    RunScreen([&] { CheckAttachmentTotal(returnField, attachmentField, c.limit, 311, 209, attachmentField, 2); });
    EXPECT_EQ(static_cast<int>(Snapshots().size()), c.questions);
    for (const std::string& shot : Snapshots()) {
      EXPECT_NE(shot.find("Za duża kwota odliczenia podatnika."), std::string::npos) << shot;
      EXPECT_NE(shot.find("(jeśli nie, kwota w zeznaniu zostanie ograniczona)"), std::string::npos) << shot;
    }
    EXPECT_DOUBLE_EQ(f4double(returnField), c.result);
  }
}

// Each yes opens the editor with the limit; the asking ends once the
// attachment is within it.
TEST_F(ReturnChecks, AYesOpensTheEditorUntilTheAttachmentFits) {
  static int opened;
  static double amount;
  opened = 0;
  SetAttachmentEditorOpener([](int mode, const void* start, double callerAmount) {
    ++opened;
    amount = callerAmount;
    EXPECT_EQ(mode, 2);
    // The editor's first control is the one bound to the attachment's field.
    EXPECT_EQ(start, BoundFieldSlot(&ReturnAttachmentsBinding, "O25"));
    // The first opening leaves the amount too big, the second corrects it.
    if (opened == 2) f4assign_double(BoundField(&ReturnAttachmentsBinding, "O25"), 90);
  });
  f4assign_double(returnField, 200);
  f4assign_double(attachmentField, 200);
  Key('T');
  Key('T');
  RunScreen([&] { CheckAttachmentTotal(returnField, attachmentField, 100, 311, 209, attachmentField, 2); });
  EXPECT_EQ(opened, 2);
  EXPECT_DOUBLE_EQ(amount, 100);
  EXPECT_DOUBLE_EQ(f4double(returnField), 90);
}

}  // namespace
