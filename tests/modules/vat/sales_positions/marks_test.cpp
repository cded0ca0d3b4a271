// The GTU marks window of a sales document and the key shortcuts window of
// the registers.
#include <gtest/gtest.h>

#include <string>

#include "modules/vat/positions/sales_marks.h"
#include "tests/modules/vat/sales_positions/sales_positions_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using salestest::Doc;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// Drives two windows by scripted keys: Key and Snap queue their steps first, and the dialog called
// afterwards consumes them, so a test must queue the closing key before the call. The results are
// then read from the current sales record and from the captured screens.
class SalesMarks : public salestest::SalesScreen {
 protected:
  // The field is read in place from the current record, so the document must be current; the
  // explicit length takes the first 13 characters of the 15 that AddDoc fills with 'N'.
  std::string Marks() { return std::string(f4ptr(D("NKK")), 13); }
};

TEST_F(SalesMarks, TheSpaceBarTogglesAGtuMark) {
  GoDoc(AddDoc(Doc{}));
  // Four steps down from the first row reach the fifth, hence the 'T' at index 4 of the expected
  // string.
  for (int i = 0; i < 4; ++i) Key(kKeyDown);
  Key(' ');  // mark 5
  Snap();
  Key(kKeyF2);
  // The dialog returns the code of the key that closed it: 15360 after F2, 27 after Esc.
  EXPECT_EQ(GtuMarkingsDialog(0), 15360);
  EXPECT_EQ(Marks(), "NNNNTNNNNNNNN");
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "OZNACZENIA TOWARÓW I USŁUG (GTU)")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "odpady, surowce wtórne, wraki")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "SPACJA - zmiana zaznaczenia")) << Snapshots()[0];
  // Esc leaves the marks as they were.
  Key(' ');
  Key(kKeyEsc);
  EXPECT_EQ(GtuMarkingsDialog(0), 27);
  // The 'T' saved by the first call remains, so Esc drops only the change made in the second call.
  EXPECT_EQ(Marks(), "NNNNTNNNNNNNN");
}

// In view-only mode the marks cannot change, and F2 still closes the window
// (the caller moves on to the next view).
TEST_F(SalesMarks, AViewOnlyWindowChangesNothing) {
  GoDoc(AddDoc(Doc{}));
  // Space is tried on two rows; either toggle would show as a 'T' among the initial 'N's.
  Key(' ');
  Key(kKeyDown);
  Key(' ');
  Key(kKeyF2);
  EXPECT_EQ(GtuMarkingsDialog(1), 15360);
  EXPECT_EQ(Marks(), "NNNNNNNNNNNNN");
}

TEST_F(SalesMarks, TheShortcutsOfEachRegisterAndYear) {
  struct Case {
    int year, registerKind;
    const char* shown;
    const char* notShown;
  };
  // Rows for the same register in 2025 and 2023 tell the yearly variants apart: for register 1,
  // CTRL+R is expected and CTRL+J excluded in 2025, while 2023 expects CTRL+J.
  const Case cases[] = {
      {2025, 1, "CTRL+R - oblicza i księguje różnice kursowe", "CTRL+J"},
      {2025, 2, "CTRL+F - zamiana typu faktury   zaliczkowa <-> zaliczkowa do paragonu", "CTRL+R"},
      {2023, 1, "CTRL+J - zamienia typ faktury: małego płatnika <-> \"do paragonu\"", "CTRL+F"},
      {2023, 2, "CTRL+J - zamienia typ faktury: małego płatnika <-> \"do paragonu\"", "CTRL+F"},
      {2025, 3, "ALT+F2 - księguje wszystkie dokumenty nieksięgowane (ALT+G)", "od wskazanej pozycji"},
      {2023, 3, "ALT+G/F2 - księguje wszystkie dokumenty nieksięgowane (od wskazanej pozycji)", "ALT+D"},
      {2025, 9, "Skróty klawiszowe", "ALT+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " register " + std::to_string(c.registerKind));
    SetYear(c.year);
    // Captures from the previous case would otherwise break the count of one and leave index 0 on
    // an old screen.
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    ShortcutHelpWindow(c.registerKind);
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_TRUE(Shows(Snapshots()[0], "Skróty klawiszowe")) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[0], c.shown)) << Snapshots()[0];
    EXPECT_FALSE(Shows(Snapshots()[0], c.notShown)) << Snapshots()[0];
  }
}

}  // namespace
