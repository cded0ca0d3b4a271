// The partner-share pages in a headless dialog over a row in the record
// buffers: the share limit, the required partnership name beside its NIP,
// the NIP warning that keeps the value, and the recomputation after a
// stored change.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/attachments/shares/share_pages.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class SharePages : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    SetYear(2022);
    ASSERT_EQ(OpenReturnAttachmentsTable(0), 0);
    ASSERT_EQ(OpenReturnAttachmentDetailsTable(0), 0);
    EmptyRecord(ReturnAttachmentsBinding.table);
    EmptyRecord(ReturnAttachmentDetailsBinding.table);
    savedNip_ = IdentifierCheckSettings()->checkNip;
    IdentifierCheckSettings()->checkNip = 'T';
    context = {};
  }
  void TearDown() override {
    IdentifierCheckSettings()->checkNip = savedNip_;
    ReturnTables::TearDown();
  }
  // The pages run as the editor runs them, on the queued keys; the key
  // that closed the dialog.
  int Run(void (*define)(AttachmentContext*, int), int ordinal) {
    const int bytes = kAttachmentControlCount * static_cast<int>(sizeof(WigetDefinition));
    std::string buffer(static_cast<std::size_t>(bytes), '\0');
    auto* controls = reinterpret_cast<WigetDefinition*>(buffer.data());
    ResetWigetsDefinition(controls, bytes, 1);
    define(&context, ordinal);
    int key = -1;
    RunScreen([&] {
      const int window = DefineDochodoweWindow(2, 0, 25, 78, "PIT/B(20) nr 1", controls, 0);
      ASSERT_GE(window, 0);
      key = ActivateWindow(window, nullptr, nullptr, kDlgEnterStays);
      w4deactivate(window);
      w4close(window);
    });
    FreeWigets(controls);
    return key;
  }
  static void SetText(const char* name, const char* text) { FldCopyString(AttachmentField(name), text); }
  static std::string Text(const char* name) {
    DbfField* f = AttachmentField(name);
    std::string s(f4ptr(f), f4len(f));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  AttachmentContext context{};

 private:
  char savedNip_ = 'N';
};

// Page 1 of PIT/B on a first row: the share is the tenth control.
constexpr int kEntersToPitBShare = 9;

TEST_F(SharePages, PitBShareOf100IsRefusedAndNothingIsRecomputed) {
  SetAttachmentAmount("LPO", 1);
  SetAttachmentAmount("M01", 50);
  SetAttachmentAmount("O38", 10000);
  for (int i = 0; i < kEntersToPitBShare; ++i) Key(kKeyEnter);
  Type("100");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the message
  Key(kKeyEsc);
  EXPECT_EQ(Run(DefinePitBPages2022, 1), kDlgCancelled);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Za duży udział !")) << Snapshots()[0];
  // The amounts passed on the way were recomputed with the share kept.
  EXPECT_DOUBLE_EQ(AttachmentAmount("M01"), 50);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O08"), 5000);
  // The refusal itself computes nothing.
  SetAttachmentAmount("O08", 0);
  WigetEvent e{};
  e.code = kWeValidate;
  e.newDouble = 100;
  for (auto routine : {PitBShareRoutine, Pit28BShareRoutine, Pit28BShareRoutine2021}) {
    e.message = nullptr;
    EXPECT_EQ(routine(&e, nullptr, 0), 1);
    ASSERT_NE(e.message, nullptr);
    EXPECT_STREQ(e.message, "Za duży udział !"_cp);
  }
  EXPECT_DOUBLE_EQ(AttachmentAmount("O08"), 0);
}

// 99.999 is the largest share taken; the row is recomputed with the
// context's other rows.
TEST_F(SharePages, PitBShareBelow100IsTakenAndTheRowRecomputed) {
  SetAttachmentAmount("LPO", 1);
  SetAttachmentAmount("O38", 10000);
  SetAttachmentAmount("O09", 1000);
  context.pitBPartnerRevenue = 500;
  context.pitBPartnerCosts = 200;
  for (int i = 0; i < kEntersToPitBShare; ++i) Key(kKeyEnter);
  Type("99.999");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Run(DefinePitBPages2022, 1);
  EXPECT_DOUBLE_EQ(AttachmentAmount("M01"), 99.999);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O07"), 10000);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O08"), 9999.9);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O10"), 999.99);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O25"), 10499.9);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O26"), 1199.99);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_FALSE(Shows(Snapshots()[0], "Za duży udział !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "9999.90")) << Snapshots()[0];
}

// A second row shows only the partnerships: its share is the fifth
// control and the totals stay.
TEST_F(SharePages, APitBSecondRowHasNoOwnPartNorTotals) {
  SetAttachmentAmount("LPO", 2);
  SetAttachmentAmount("O38", 2000);
  SetAttachmentAmount("O25", 7);
  for (int i = 0; i < 7; ++i) Key(kKeyEnter);
  Type("10");
  Key(kKeyEnter);
  Key(kKeyPgDn);
  Snap();
  Key(kKeyPgDn);
  Snap();
  Key(kKeyEsc);
  Run(DefinePitBPages2022, 2);
  EXPECT_DOUBLE_EQ(AttachmentAmount("M01"), 10);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O08"), 200);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O25"), 7);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "C.2 SPÓŁKA 2")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[1], "str. 3/3")) << Snapshots()[1];
}

// The name of a partnership with a NIP may not be left blank; without the
// NIP it may.
TEST_F(SharePages, Pit28BNameMayNotBeBlankBesideItsNip) {
  struct Case {
    const char* nip;
    bool refused;
  } cases[] = {{"5261040828", true}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nip);
    Snapshots().clear();
    SetText("D03", c.nip);
    SetText("I01", "");
    Key(kKeyEnter);  // the NIP
    Type(" ");
    Key(kKeyEnter);
    Snap();
    Key(kKeyEsc);
    if (c.refused) Key(kKeyEsc);
    Run(DefinePit28BPages2022, 1);
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_EQ(Shows(Snapshots()[0], "Pole nie może być puste."), c.refused) << Snapshots()[0];
  }
}

// A wrong NIP is warned of and kept (the blank name beside it is refused
// once on the way out).
TEST_F(SharePages, AWrongNipWarnsAndStays) {
  Type("5261040829");
  Key(kKeyEnter);
  Key(kKeyEnter);  // the warning
  Key(kKeyEsc);    // the name, blank beside the NIP, is refused on leaving
  Key(kKeyEsc);
  Run(DefinePit28BPages2022, 1);
  EXPECT_EQ(Shown("Błędny NIP !"), 1) << AllShots();
  EXPECT_EQ(Text("D03"), "5261040829");
}

// PIT-28/B from 2022: a typed revenue spreads the exempt revenue; the
// share limit holds there too.
TEST_F(SharePages, Pit28BAmountsRecomputeTheExemptRevenue) {
  SetAttachmentAmount("M01", 50);
  SetAttachmentAmount("Y.O95", 85528);
  SetAttachmentAmount("Y.O105", 30000);
  SetAttachmentAmount("O05", 60000);
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // to the 3 % revenue
  Type("40000");
  Key(kKeyEnter);
  Key(kKeyUp);
  Key(kKeyUp);  // the share
  Type("100");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run(DefinePit28BPages2022, 1);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O01"), 100000);
  EXPECT_DOUBLE_EQ(AttachmentAmount("Y.O96"), 30000);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O15"), 8000);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O18"), 12000);
  EXPECT_DOUBLE_EQ(AttachmentAmount("M01"), 50);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Za duży udział !")) << Snapshots()[0];
}

// PIT-28/B of 2021: the share recomputes the rates; 100 is refused.
TEST_F(SharePages, Pit28BOf2021SharesAfterTheShareIsTyped) {
  SetYear(2021);
  SetAttachmentAmount("O02", 1000);
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);
  Type("100");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("33.333");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Run(DefinePit28BPages2021, 1);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  // The partner's 3 % share stands in the 3 % row, its total in RAZEM.
  bool rate = false, total = false;
  for (const std::string& line : screentest::Lines(Snapshots()[1])) {
    if (line.find(" 3 %") != std::string::npos) rate = line.find("333.33") != std::string::npos;
    if (line.find("RAZEM") != std::string::npos) total = line.find("333.33") != std::string::npos;
  }
  EXPECT_TRUE(rate && total) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[0], "Za duży udział !")) << Snapshots()[0];
  EXPECT_DOUBLE_EQ(AttachmentAmount("M01"), 33.333);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O15"), 333.33);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O14"), 333.33);
}

}  // namespace
