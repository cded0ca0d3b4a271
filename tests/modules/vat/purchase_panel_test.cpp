// The panel under the purchase register's list follows the pointed document:
// a kind whose name is shorter than the one shown before it leaves nothing of
// the longer name behind.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "env/screen/screen.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace purchasetest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class PurchasePanelTest : public PurchaseScreen {};

// What the panel's first row shows between "typ dokumentu" and the receipt
// date's label, blanks at its end cut.
std::string KindShown(const std::string& screen) {
  std::istringstream rows(screen);
  std::string row;
  while (std::getline(rows, row)) {
    std::size_t a = row.find("typ dokumentu");
    std::size_t b = row.find("data otrzym.");
    if (a == std::string::npos || b == std::string::npos || b < a) continue;
    std::string kind = row.substr(a + 13, b - a - 13);
    kind.erase(0, kind.find_first_not_of(' '));
    kind.erase(kind.find_last_not_of(' ') + 1);
    return kind;
  }
  return "(no panel row)";
}

TEST_F(PurchasePanelTest, AShorterKindNameReplacesTheLongerOneWhole) {
  struct Case {
    int longKind;
    const char* longName;
    int shortKind;
    const char* shortName;
  };
  const Case cases[] = {
      {5, "FAKTURA VAT RR", 1, "FAKTURA"},
      {3, "FAKTURA KORYGUJĄCA", 1, "FAKTURA"},
      {6, "FAKTURA mały podatnik", 5, "FAKTURA VAT RR"},
  };
  std::size_t snap = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longName);
    Document longer;
    longer.kind = c.longKind;
    longer.number = "D/1";
    AddDocument(longer);
    Document shorter;
    shorter.kind = c.shortKind;
    shorter.number = "D/2";
    AddDocument(shorter);
    // The register opens at its last document, the shorter name.
    Key(kKeyUp);
    Snap();
    Key(kKeyDown);
    Snap();
    Key(kKeyEsc);
    RunRegister();
    ASSERT_EQ(Snapshots().size(), snap + 2);
    EXPECT_EQ(KindShown(Snapshots()[snap]), c.longName) << Snapshots()[snap];
    EXPECT_EQ(KindShown(Snapshots()[snap + 1]), c.shortName) << Snapshots()[snap + 1];
    snap += 2;
  }
}

}  // namespace
