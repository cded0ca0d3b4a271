// F3 of the purchase register switches the panel under the list between
// the document and its positions.
#include <gtest/gtest.h>

#include "tests/modules/vat/purchase_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class PositionsToggle : public purchasetest::PurchaseScreen {};

TEST_F(PositionsToggle, F3SwitchesBetweenTheDocumentAndItsPositions) {
  long rec = AddDocument({.net = 10, .vat = 2.3, .gross = 12.3});
  AddPosition(rec, 1, {.net = 10, .vat = 2.3, .gross = 12.3});
  GoDocument(rec);
  Key(kKeyF3);
  Snap();
  Key(kKeyF3);
  Snap();
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2u);
  // The positions shown, the help offering the document.
  EXPECT_TRUE(Shows(Snapshots()[0], "Pozycja")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "[F3]-Dokument"));
  // Back to the document, the help offering the positions.
  EXPECT_TRUE(Shows(Snapshots()[1], "[F3]-Pozycje")) << Snapshots()[1];
  // The positions panel is gone, the document's panel shows again.
  EXPECT_FALSE(Shows(Snapshots()[1], "Pozycja "));
  EXPECT_TRUE(Shows(Snapshots()[1], "Hurtownia"));
  EXPECT_FALSE(Shows(Snapshots()[1], "[F3]-Dokument"));
}

}  // namespace
