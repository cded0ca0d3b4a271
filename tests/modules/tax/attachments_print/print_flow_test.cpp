// Whole prints on the headless console: every edition printed against its
// golden file (drawn form and, where offered, the pre-printed one), the
// options dialog, Esc in the dialog and in the preview, the stored
// printouts and their reprint, a slot table that places a box outside the
// page.
#include <gtest/gtest.h>

#include <string>

#include "env/dbf/def/field_helpers.h"
#include "env/text/convert.h"
#include "platform/keys.h"
#include "tests/modules/tax/attachments_print/print_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

// A key queued behind the start of a print job or behind its pages is due
// only a while later: the job takes a key pressed while it writes as a
// request to stop.
constexpr int kAfterJob = 100;

class PrintFlow : public printrows::PrintRows {
 protected:
  // A row of the kind whose every box holds a value: flags 'T', amounts
  // naming their slot (slot 27: 27.25), texts their field's name.
  long AddFilled(const AttachmentPrintForm& f, int ordinal = 1) {
    EXPECT_EQ(StartAttachmentRow(f.kind, ordinal, 'P', true), 0);
    for (int i = 0; i < f.boxCount; ++i) {
      const AttachmentBox& b = f.boxes[i];
      for (const char* name : {b.field, b.field2, b.whenField, b.whenField2}) {
        if (!name) continue;
        DbfField* field = AttachmentField(name);
        const char* n = name[0] == 'Y' && name[1] == '.' ? name + 2 : name;
        if (!field || std::string(n) == "LPO" || std::string(n) == "L01") continue;
        if (n[0] == 'D' && n[1] == 'A')
          f4assign(field, "20240131");
        else if (n[0] == 'A')
          f4assign(field, "T");
        else if (n[0] == 'D')
          f4assign(field, b.writer == kBoxNthMark ? "TTTTTTTT" : "5260250274");
        else if (n[0] == 'K' || n[0] == 'L')
          SetAttachmentAmount(name, n[0] == 'K' ? 1 : 2020);
        else if (n[0] == 'M')
          SetAttachmentAmount(name, 25.5);
        else if (n[0] == 'O' && b.writer == kBoxDayDate && std::string(n) == b.field)
          SetAttachmentAmount(name, date4long("20210510") + b.slot);
        else if (n[0] == 'O')
          SetAttachmentAmount(name, b.slot + 0.25);
        else
          f4assign(field, n);
      }
    }
    if (f.activity) SetAttachmentAmount("K01", f.activity);
    const long record = AppendAttachmentRow(true);
    EXPECT_GT(record, 0);
    return record;
  }
  // The print of the current row: the options confirmed, the preview printed.
  void PrintRow(char kind, std::initializer_list<int> first = {}) {
    for (int k : first) Key(k);
    Key(kKeyF2);
    Key(kKeyF2, kAfterJob);
    RunScreen([&] { PrintAttachmentRow(kind); });
  }
};

TEST_F(PrintFlow, EveryEditionPrintsItsForm) {
  for (int i = 0; i < kAttachmentPrintFormCount; ++i) {
    const AttachmentPrintForm& f = kAttachmentPrintForms[i];
    for (bool pre : {false, true}) {
      if (pre && f.prePrinted != kPrePrintedOffered) continue;
      // An edition of the years before 2018 prints in its last year.
      const int year = f.lastYear < 2018 ? f.lastYear : f.firstYear < 2018 ? 2018 : f.firstYear;
      const std::string name = std::string(f.report) + "_" + std::to_string(year) +
                               (f.activity ? "_" + std::to_string(f.activity) : "") + (pre ? "_pre" : "") + ".txt";
      SCOPED_TRACE(name);
      OpenYear(year, '4');
      AddFilled(f);
      ASSERT_EQ(LoadDeclarationOptions(), 0);
      if (f.formOption) {
        DeclarationOptions.flag[f.formOption] = pre ? 'T' : 'N';
        ASSERT_EQ(SaveDeclarationOptions(), 0);
      }
      PrintRow(f.kind);
      const std::string printed = Printed();
      ASSERT_FALSE(printed.empty()) << AllShots();
      EXPECT_EQ(Pages(printed).size(), static_cast<std::size_t>(f.pages));
      ExpectGolden(name, printed);
      EXPECT_TRUE(Stored(f.kind));
      TearDown();
      SetUp();
    }
  }
}

TEST_F(PrintFlow, TheDialogOffersTheFormsPagesAndEscPrintsNothing) {
  OpenYear(2024, '4');
  Add(kAttachmentPitO, 1, 'P', {{"O01", 150}});
  uitest::Snap();
  Key(kKeyEsc);
  RunScreen([&] { PrintAttachmentRow(kAttachmentPitO); });
  EXPECT_GE(ShotShowing("Parametry wydruku PIT/O"), 0) << AllShots();
  EXPECT_GE(ShotShowing("dla strony 5"), 0) << AllShots();
  EXPECT_LT(ShotShowing("dla strony 6"), 0);
  // The pre-printed form is not offered from 2022.
  EXPECT_LT(ShotShowing("Czy na oryginalnym formularzu"), 0);
  EXPECT_TRUE(Printed().empty());
  EXPECT_FALSE(Stored(kAttachmentPitO));
}

TEST_F(PrintFlow, ZeroAmountsPrintAsZerosOnlyWhenAsked) {
  for (char zeros : {'T', 'N'}) {
    SCOPED_TRACE(zeros);
    OpenYear(2023, '4');
    Add(kAttachmentPitM, 1, 'P', {{"O13", 101}});
    ASSERT_EQ(LoadDeclarationOptions(), 0);
    DeclarationOptions.flag[kDeclPrintZeros] = zeros;
    ASSERT_EQ(SaveDeclarationOptions(), 0);
    PrintRow(kAttachmentPitM);
    const std::string printed = Printed();
    ASSERT_FALSE(printed.empty()) << AllShots();
    // The advance in whole zloty; a zero advance blank or "0", an amount "0.00".
    EXPECT_TRUE(Has(printed, "10.         101")) << printed;
    EXPECT_EQ(Has(printed, "15.           0"), zeros == 'T') << printed;
    EXPECT_EQ(Has(printed, "6.        0.00"), zeros == 'T') << printed;
    TearDown();
    SetUp();
  }
}

TEST_F(PrintFlow, APrintReplacesTheStoredPrintoutAndEscInThePreviewKeepsIt) {
  OpenYear(2024, '4');
  Add(kAttachmentPitO, 1, 'P', {{"O01", 150}});
  RunScreen([&] { ReprintAttachmentRow(kAttachmentPitO); });
  EXPECT_TRUE(Has(AllShots(), "Brak zbioru archiwalnego !")) << AllShots();
  PrintRow(kAttachmentPitO);
  ASSERT_TRUE(Stored(kAttachmentPitO));
  EXPECT_TRUE(Has(Printed(), "150.00"));
  PrintoutKey key{};
  ASSERT_TRUE(AttachmentPrintoutKey(kAttachmentPitO, &key));
  EXPECT_EQ(key.owner, 6);
  EXPECT_EQ(key.form, 9);
  EXPECT_EQ(key.record, d4recno(ReturnAttachmentsBinding.table));
  EXPECT_EQ(key.period, 0);
  EXPECT_EQ(key.year, 2024);
  // The row changed and printed again, the preview left with Esc: the
  // first printout stays.
  SetAttachmentAmount("O01", 275);
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
  ClearSpool();
  Key(kKeyF2);
  Key(kKeyEsc, kAfterJob);
  RunScreen([&] { PrintAttachmentRow(kAttachmentPitO); });
  EXPECT_TRUE(Printed().empty());
  ClearSpool();
  Key(kKeyF2, kAfterJob);
  RunScreen([&] { ReprintAttachmentRow(kAttachmentPitO); });
  EXPECT_TRUE(Has(Printed(), "150.00")) << Printed() << AllShots();
  // A completed second print replaces it.
  ClearSpool();
  PrintRow(kAttachmentPitO);
  ClearSpool();
  Key(kKeyF2, kAfterJob);
  RunScreen([&] { ReprintAttachmentRow(kAttachmentPitO); });
  EXPECT_TRUE(Has(Printed(), "275.00")) << Printed();
}

TEST_F(PrintFlow, The2021Pit28BPrintoutIsFoundByThePit28Archive) {
  OpenYear(2021, '1');
  Add(kAttachmentPit28B, 1, 'P', {{"O01", 4321}});
  PrintRow(kAttachmentPit28B);
  PrintoutKey key{};
  ASSERT_TRUE(AttachmentPrintoutKey(kAttachmentPit28B, &key));
  EXPECT_EQ(key.form, 3);
  ASSERT_TRUE(PrintoutExists(&key));
  ClearSpool();
  Key(kKeyF2, kAfterJob);
  RunScreen([&] { ReprintPit28BArchive(); });
  EXPECT_TRUE(Has(Printed(), "4321.00")) << AllShots();
}

// The first page to print outside the form's pages is refused; the forms
// without a pre-printed mode do not ask for it, PIT/ZG of 2023 has one page.
TEST_F(PrintFlow, TheDialogRefusesAPageOutsideTheFormAndOffersWhatTheFormHas) {
  OpenYear(2024, '4');
  Add(kAttachmentPitO, 1, 'P');
  Key(kKeyEnter);  // past the zero amounts
  uitest::Type("6");
  Key(kKeyEnter);
  uitest::Snap();  // the warning waits for a key
  Key(kKeyEnter);
  uitest::Type("0");
  Key(kKeyEnter);
  uitest::Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunScreen([&] { PrintAttachmentRow(kAttachmentPitO); });
  ASSERT_EQ(uitest::Snapshots().size(), 2u) << AllShots();
  for (const std::string& shot : uitest::Snapshots()) EXPECT_TRUE(Has(shot, "Błąd numeru strony.")) << shot;
  EXPECT_TRUE(Printed().empty());
  struct Case {
    char kind;
    int year;
    bool prePrinted;
    int pages;
  } cases[] = {{kAttachmentPitZG, 2023, false, 1}, {kAttachmentPitB, 2022, false, 2}, {kAttachmentPitB, 2021, true, 2},
               {kAttachmentPitBR, 2024, false, 4}, {kAttachmentPitBR, 2021, true, 4}, {kAttachmentPitO, 2021, true, 4},
               {kAttachmentPitM, 2020, true, 1}, {kAttachmentPitD, 2020, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.year);
    TearDown();
    SetUp();
    OpenYear(c.year, '2');
    Add(c.kind, 1, 'P');
    uitest::Snap();
    Key(kKeyEsc);
    RunScreen([&] { PrintAttachmentRow(c.kind); });
    ASSERT_EQ(uitest::Snapshots().size(), 1u);
    const std::string& shot = uitest::Snapshots()[0];
    EXPECT_EQ(Has(shot, "Czy na oryginalnym formularzu"), c.prePrinted) << shot;
    EXPECT_TRUE(Has(shot, "dla strony " + std::to_string(c.pages))) << shot;
    EXPECT_FALSE(Has(shot, "dla strony " + std::to_string(c.pages + 1))) << shot;
  }
}

// The list's " Załącznik " on a return without rows warns and opens no dialog.
TEST_F(PrintFlow, TheListsPrintOnAnEmptyListOnlyWarns) {
  OpenYear(2024, '4');
  Add(kAttachmentPitO, 1, 'P', {}, listtest::kOtherReturn);
  Key('r');
  Key('z');
  uitest::Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyEsc);    // the print menu
  Key(kKeyEsc);    // the list
  RunList(18);
  EXPECT_GE(ShotShowing(" Brak pozycji !"), 0) << AllShots();
  EXPECT_LT(ShotShowing("Parametry wydruku"), 0);
}

// The list's " Drukuj " / " Załącznik " prints the row it stands on and
// " Archiwum " prints the stored copy again.
TEST_F(PrintFlow, TheListPrintsAndReprintsItsRow) {
  OpenYear(2024, '4');
  Add(kAttachmentPitO, 1, 'P', {{"O01", 150}, {"O09", 760}});
  Key('r');
  Key('z');
  Key(kKeyF2);            // the options
  Key(kKeyF2, kAfterJob);  // the preview prints
  Key('r', kAfterJob);
  Key('a');
  Key(kKeyF2, kAfterJob);  // the stored copy's preview prints
  Key(kKeyEsc, kAfterJob);
  Key(kKeyEsc);
  RunList(18);
  const std::vector<std::string> pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 10u) << AllShots();
  EXPECT_TRUE(Has(pages[0], "760.00")) << pages[0];
  EXPECT_EQ(pages[0], pages[5]);
  EXPECT_TRUE(Stored(kAttachmentPitO));
}

}  // namespace
