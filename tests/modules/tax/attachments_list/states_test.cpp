// The states the editor gives the controls before the dialog opens, and
// the fields the store completes, on rows in the record buffers and in the
// firm folder (dbfread).
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/keyboard.h"
#include "modules/tax/attachments/list/attachment_editor.h"
#include "tests/modules/tax/attachments_list/list_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class ControlStates : public listtest::ListFirm {
 protected:
  // A control table with a control for each field, as a page defines it.
  void DefineControls(const std::vector<const char*>& fields) {
    controls_.assign(fields.size() + 1, WigetDefinition{});
    ResetWigetsDefinition(controls_.data(), static_cast<int>(controls_.size() * sizeof(WigetDefinition)), 1);
    int row = 1;
    for (const char* name : fields)
      DefineWigetEx(row++, 1, BoundFieldSlot(&ReturnAttachmentsBinding, name), 0, kWigetField);
    context.controls = controls_.data();
  }
  bool Hidden(const char* name) {
    WigetDefinition* c = WigetBySource(controls_.data(), BoundFieldSlot(&ReturnAttachmentsBinding, name));
    EXPECT_NE(c, nullptr) << name;
    return c && (c->state & kWsHidden);
  }
  std::string Text(const char* name) {
    DbfField* f = AttachmentField(name);
    return std::string(f4ptr(f), f4len(f));
  }
  AttachmentContext context{};

 private:
  std::vector<WigetDefinition> controls_;
};

// PIT/ZG of 2022: a PIT-36L hides both groups of art. 27, a PIT-36 the
// PIT-36L boxes; an existing PIT-36 row keeps only the group it uses.
TEST_F(ControlStates, APitZGShowsTheGroupsOfItsReturn) {
  struct Case {
    char returnKind;
    int mode;
    double o01, o02;
    std::vector<const char*> hidden, shown;
  };
  const Case cases[] = {
      {kReturnPit36L, 0, 0, 0, {"O01", "O19", "O02"}, {"O23", "O24"}},
      {kReturnPit36, 0, 0, 0, {"O23", "O24"}, {"O01", "O02", "O19"}},
      {kReturnPit36, 1, 100, 0, {"O02", "O19", "O23"}, {"O01", "O17"}},
      {kReturnPit36, 1, 0, 100, {"O01", "O17", "O23"}, {"O02", "O19"}},
  };
  OpenYear(2022, kReturnPit36);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.returnKind) + std::to_string(c.mode));
    ASSERT_EQ(StartAttachmentRow(kAttachmentPitZG, 1, kPersonTaxpayer, true), 0);
    SetAttachmentAmount("O01", c.o01);
    SetAttachmentAmount("O02", c.o02);
    DefineControls({"O01", "O02", "O17", "O19", "O23", "O24"});
    context.attachmentKind = kAttachmentPitZG;
    context.returnKind = c.returnKind;
    context.formVariant = AttachmentVariant(kAttachmentPitZG, 2022);
    SetAttachmentControlStates(&context, c.mode, 1);
    for (const char* name : c.hidden) EXPECT_TRUE(Hidden(name)) << name;
    for (const char* name : c.shown) EXPECT_FALSE(Hidden(name)) << name;
  }
}

// A new PIT/O row's donation kinds: '4' for every donee on a PIT-36L, '1'
// on the other returns; a donee without amounts has its name and country
// hidden.
TEST_F(ControlStates, ANewPitORowTakesTheReturnsDonationKind) {
  OpenYear(2024, kReturnPit37);
  for (char returnKind : {kReturnPit36L, kReturnPit37}) {
    SCOPED_TRACE(returnKind);
    ASSERT_EQ(StartAttachmentRow(kAttachmentPitO, 1, kPersonTaxpayer, true), 0);
    SetAttachmentAmount("O29", 50);
    DefineControls({"I01", "G01", "I02", "G02"});
    context = {};
    DefineControls({"I01", "G01", "I02", "G02"});
    context.attachmentKind = kAttachmentPitO;
    context.returnKind = returnKind;
    context.formVariant = AttachmentVariant(kAttachmentPitO, 2024);
    SetAttachmentControlStates(&context, 0, 1);
    const char kind = returnKind == kReturnPit36L ? '4' : '1';
    EXPECT_EQ(Text("D23"), std::string(13, kind));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(context.donationKinds[i], kind) << i;
    EXPECT_TRUE(Hidden("I01"));
    EXPECT_TRUE(Hidden("G01"));
    EXPECT_FALSE(Hidden("I02"));
    EXPECT_EQ(Text("D03"), std::string(13, 'N'));
  }
}

// PIT/BR of 2022 without the research centre status: the centre's boxes
// hidden, the C.1 deductions cleared and A02 'N'; with it, the status dates
// of the working year filled.
TEST_F(ControlStates, APitBRShowsTheResearchCentreBoxesOnlyWithItsStatus) {
  OpenYear(2022, kReturnPit36);
  ASSERT_EQ(StartAttachmentRow(kAttachmentPitBR, 1, kPersonTaxpayer, true), 0);
  f4assign_char(AttachmentField("A08"), 'N');
  f4assign_char(AttachmentField("A02"), 'T');
  SetAttachmentAmount("O40", 500);
  DefineControls({"O17", "O40", "DA0", "A05"});
  context.attachmentKind = kAttachmentPitBR;
  context.returnKind = kReturnPit36;
  SetAttachmentControlStates(&context, 1, 1);
  EXPECT_TRUE(Hidden("O17"));
  EXPECT_TRUE(Hidden("A05"));
  EXPECT_EQ(AttachmentAmount("O40"), 0);
  EXPECT_EQ(Text("A02"), "N");
  EXPECT_EQ(Text("A05"), "N");

  f4assign_char(AttachmentField("A08"), 'T');
  SetAttachmentControlStates(&context, 1, 1);
  EXPECT_FALSE(Hidden("O17"));
  EXPECT_FALSE(Hidden("A05"));
  EXPECT_EQ(Text("DA0"), "20220101");
  EXPECT_EQ(Text("DA2"), "20221231");
}

// PIT/BR with research (A03 'T') but no basic research (A05 'N'): every
// field of the three scientific units is hidden, their post offices only
// in the 2018 layout; with A05 'T' they are shown.
TEST_F(ControlStates, APitBRHidesEveryScientificUnitFieldWithoutBasicResearch) {
  const std::vector<const char*> units = {"I01", "G01", "F02", "F06", "C01", "B01", "F11", "B02", "F16", "B03"};
  for (int year : {2018, 2020}) {
    SCOPED_TRACE(year);
    OpenYear(year, kReturnPit36);
    ASSERT_EQ(StartAttachmentRow(kAttachmentPitBR, 1, kPersonTaxpayer, true), 0);
    f4assign_char(AttachmentField("A08"), 'N');
    f4assign_char(AttachmentField("A03"), 'T');
    f4assign_char(AttachmentField("A05"), 'N');
    std::vector<const char*> fields = units;
    fields.push_back("E02");
    DefineControls(fields);
    context.attachmentKind = kAttachmentPitBR;
    context.returnKind = kReturnPit36;
    SetAttachmentControlStates(&context, 1, 1);
    for (const char* name : units) EXPECT_TRUE(Hidden(name)) << name;
    EXPECT_EQ(Hidden("E02"), year == 2018);

    f4assign_char(AttachmentField("A05"), 'T');
    SetAttachmentControlStates(&context, 1, 1);
    for (const char* name : fields) EXPECT_FALSE(Hidden(name)) << name;
  }
}

// PIT/WZ: in 2021 an entry without its amount has its name, NIP, invoice
// and issue date hidden; in 2023 a settled pair shows only the amount used,
// and an entry with neither hides its texts.  The dates are read into the
// context's buffers.
TEST_F(ControlStates, APitWZEntryShowsWhatItsAmountsNeed) {
  struct Case {
    int year;
    std::vector<std::pair<const char*, double>> amounts;
    std::vector<const char*> hidden, shown;
    bool firstDateHidden;
  };
  const Case cases[] = {
      {2021, {{"O06", 100}}, {"I01", "D02", "I02"}, {"I03", "D03", "I04"}, true},
      {2023, {{"O03", 100}, {"O17", 50}}, {"O16", "I11", "D07"}, {"I01", "O17", "I09"}, false},
      {2023, {{"O16", 50}}, {"O17", "I01"}, {"O16", "I09"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    OpenYear(c.year, kReturnPit36);
    ASSERT_EQ(StartAttachmentRow(kAttachmentPitWZ, 1, kPersonTaxpayer, true), 0);
    for (const auto& [name, amount] : c.amounts) SetAttachmentAmount(name, amount);
    SetAttachmentAmount("O01", 2459581);  // the issue date of B.1
    context = {};
    DefineControls({"O03", "O06", "O16", "O17", "I01", "D02", "I02", "I03", "D03", "I04", "I09", "I11", "D07"});
    WigetDefinition* date = DefineWigetEx(20, 1, context.pitWZDates[0], 0, kWigetDate);
    ASSERT_NE(date, nullptr);
    context.attachmentKind = kAttachmentPitWZ;
    context.returnKind = kReturnPit36;
    SetAttachmentControlStates(&context, 1, 1);
    for (const char* name : c.hidden) EXPECT_TRUE(Hidden(name)) << name;
    for (const char* name : c.shown) EXPECT_FALSE(Hidden(name)) << name;
    EXPECT_EQ((date->state & kWsHidden) != 0, c.firstDateHidden);
    EXPECT_EQ(std::string(context.pitWZDates[0]), "20220101");
    EXPECT_EQ(std::string(context.pitWZDates[1]), "        ");
    TearDown();
    SetUp();
  }
}

// PIT/O up to variant 26: the slots after the row's number of children are
// hidden, a child with a PESEL is not asked for its names, and on a
// continuation row the slots after the count are emptied.
TEST_F(ControlStates, AnOldPitORowShowsItsChildrenOnly) {
  OpenYear(2020, kReturnPit36);
  ASSERT_EQ(StartAttachmentRow(kAttachmentPitO, 2, kPersonTaxpayer, true), 0);
  SetAttachmentAmount("K02", 1);
  f4assign(AttachmentField("D05"), "44051401359");
  f4assign(AttachmentField("D08"), "02070803628");
  SetAttachmentAmount("O41", 500);
  DefineControls({"D05", "E05", "D08", "E06", "O41", "O42"});
  context.attachmentKind = kAttachmentPitO;
  context.returnKind = kReturnPit36;
  context.spouseFlag = 1;
  context.formVariant = AttachmentVariant(kAttachmentPitO, 2020);
  SetAttachmentControlStates(&context, 1, 2);
  EXPECT_FALSE(Hidden("D05"));
  EXPECT_TRUE(Hidden("E05"));
  for (const char* name : {"D08", "E06", "O41", "O42"}) EXPECT_TRUE(Hidden(name)) << name;
  EXPECT_EQ(Text("D08"), std::string(13, ' '));
  EXPECT_EQ(AttachmentAmount("O41"), 0);
  EXPECT_EQ(Text("D05").substr(0, 11), "44051401359");
}

using Storing = listtest::ListFirm;

// An existing row whose REC and detail REK were damaged gets its record
// number back; a PIT/ZG of a PIT-36 stores its column sums; the PIT/WZ
// dates keep their day numbers and an empty one stores 0.
TEST_F(Storing, AStoredRowIsCompletedAndItsRecordNumbersMended) {
  OpenYear(2022, kReturnPit36);
  Add(kAttachmentPitB, 1, kPersonTaxpayer, {}, listtest::kOtherReturn);
  Add(kAttachmentPitZG, 1, kPersonTaxpayer,
      {{"O01", 10}, {"O05", 20}, {"O17", 30}, {"O02", 1}, {"O18", 2}, {"O03", 4}, {"O19", 8}});
  Add(kAttachmentPitWZ, 1, kPersonTaxpayer, {{"O01", 2459581}, {"O02", 0}});
  for (int32_t record : {2, 3}) {
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, record), 0);
    f4assign_long(Field(&ReturnAttachmentsBinding, "REC"), 77);
    ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, record), 0);
    ASSERT_EQ(d4go(ReturnAttachmentDetailsBinding.table, record), 0);
    f4assign_long(Field(&ReturnAttachmentDetailsBinding, "REK"), 77);
    ASSERT_EQ(d4write(ReturnAttachmentDetailsBinding.table, record), 0);
  }
  // A detail row whose REK was damaged is found by the row's record number
  // no more: the row gets a new one.
  for (int32_t record : {2, 3}) {
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, record), 0);
    if (record == 2) Type("NIEMCY");  // the country, which a PIT/ZG row requires
    Key(kKeyF2);
    EXPECT_EQ(Edit(1), 15360);
  }
  EXPECT_EQ(Rows("TYP,REC,O20,O21,O22,O01,O02"),
            (std::vector<std::string>{"3|1|None|None|None|None|None", "b|2|60.0|3.0|12.0|10.0|1.0",
                                      // O21, an amount of the PIT/WZ page, is stored 0
                                      "a|3|0.0|0.0|None|2459581.0|0.0"}));
  std::vector<std::string> details = Details("REK");
  EXPECT_EQ(std::count(details.begin(), details.end(), "2"), 1);
  EXPECT_EQ(std::count(details.begin(), details.end(), "3"), 1);
}

// The editor opened from a return check enters the field the check names,
// on whatever page it is; what is typed there is stored.
TEST_F(Storing, TheEditorOpenedFromACheckStartsOnTheCheckedField) {
  OpenYear(2022, kReturnPit36);
  Add(kAttachmentPitB, 1, kPersonTaxpayer, {{"O36", 1000}});
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
  Type("250");
  Key(kKeyEnter);
  Key(kKeyF2);
  RunScreen([&] { OpenAttachmentEditor(1, BoundFieldSlot(&ReturnAttachmentsBinding, "O21"), 0); });
  EXPECT_EQ(Rows("O21,O36"), (std::vector<std::string>{"250.0|1000.0"}));
}

// The child reliefs of all PIT/O rows above the limit of the children
// counted warn on storing; the row is stored all the same.
TEST_F(Storing, PitOChildReliefsAboveTheLimitWarnAndAreStored) {
  for (double relief : {6924.12, 6924.13}) {
    SCOPED_TRACE(relief);
    OpenYear(2024, kReturnPit37, '1');
    Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"K02", 3}, {"O39", 4224.12}});
    Add(kAttachmentPitO, 2, kPersonTaxpayer, {{"K02", 1}, {"O39", relief - 4224.12}});
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 2), 0);
    const bool warns = relief > 6924.12;
    Snapshots().clear();
    Key(kKeyF2);
    if (warns) {
      Snap();
      Key(kKeyEnter);  // the warning
    }
    EXPECT_EQ(Edit(1), 15360);
    if (warns) {
      ASSERT_EQ(Snapshots().size(), 1u);
      EXPECT_TRUE(Shows(Snapshots()[0], "Maksymalna kwota odliczenia wynosi 6924.12")) << Snapshots()[0];
      EXPECT_TRUE(Shows(Snapshots()[0], "Suma ulg na dzieci w części E = 6924.13")) << Snapshots()[0];
    }
    EXPECT_EQ(Rows("LPO,K05,O21"), (std::vector<std::string>{"1|4|" + std::string(warns ? "6924.13" : "6924.12"),
                                                              "2|None|" + std::string("None")}));
    TearDown();
    SetUp();
  }
}

}  // namespace
