// Keys of the sales register over the pointed document: F7 the paid mark
// from what was paid, F8 the mark "czy podatnik VAT?", F4 the move of a
// document between the two sales registers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "env/program/rights.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salespostingtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class SalesKeysTest : public SalesPostingScreen {
 protected:
  // The key pressed on the only document, its message seen and closed.
  void Press(int key, int answer = 0) {
    Snapshots().clear();
    Key(key);
    if (answer) Key(answer);
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    RunRegister();
  }
};

// F7 sets ZAP from the paid amount against the document's value (123.00):
// each case starts from the stored mark and paid amount.
TEST_F(SalesKeysTest, PaidMarkFollowsThePaidAmount) {
  struct Case {
    char zap;
    double paid;
    const char* said;
    const char* stored;
  };
  const Case cases[] = {
      {'N', 123, "Zmieniono status 'Czy zapłacono?' na TAK", "T"},
      {'T', 100, "Zmieniono status 'Czy zapłacono?' na NIE", "N"},
      {'T', 123, "Status 'Czy zapłacono?' bez zmian.", "T"},
  };
  int number = 1;
  for (const Case& c : cases) {
    Doc d;
    d.number = number++;
    d.zap = c.zap;
    d.paid = c.paid;
    AddSale(d, {{100, 1}});
    Press(kKeyF7);
    EXPECT_TRUE(Said(c.said)) << c.said << Screens();
    EXPECT_EQ(Rows(DocsFile(), "ZAP").back(), c.stored) << c.said;
  }
}

// F8 without the online NIP checks turns RE3 over and says so.
TEST_F(SalesKeysTest, VatPayerMarkTurnsOver) {
  AddSale(Doc{}, {{100, 1}});
  Press(kKeyF8);
  EXPECT_TRUE(Said("Zmieniono status 'czy podatnik VAT?' na NIE")) << Screens();
  EXPECT_EQ(Rows(DocsFile(), "RE3")[0], "N");
  Press(kKeyF8);
  EXPECT_TRUE(Said("Zmieniono status 'czy podatnik VAT?' na TAK")) << Screens();
  EXPECT_EQ(Rows(DocsFile(), "RE3")[0], "T");
}

// F4 in the auxiliary register moves a correction to the basic register as
// the correction of an ordinary invoice, with its positions, unposted; the
// source leaves the auxiliary register.  A pro forma cannot move, and
// without the right of " Usuń " (1144) nothing moves.
TEST_F(SalesKeysTest, MoveBetweenTheRegisters) {
  OpenTables(2);
  Doc correction;
  correction.kind = kSaleFK;
  correction.number = 3;
  AddSale(correction, {{-40, 1}});
  Refuse(1144);
  Press(kKeyF4);
  EXPECT_TRUE(Said("Zabroniony dostęp !")) << Screens();
  EXPECT_EQ(Rows(DocsFile(), "TYV").size(), 1u);

  std::memset(env->rightsTable, 0xFF, kRightsBytes);
  Snapshots().clear();
  Key(kKeyF4);
  Snap();
  Key('t');        // the question of the move
  Snap();
  Key(kKeyEnter);  // "Faktura została przeniesiona."
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("do sprzedaży głównej")) << Screens();
  EXPECT_TRUE(Said("jako korekta zwykłej faktury.")) << Screens();
  EXPECT_TRUE(Said("Faktura została przeniesiona.")) << Screens();
  EXPECT_TRUE(Rows(DocsFile(), "TYV").empty()) << "the source is gone";
  OpenTables(1);
  std::vector<std::string> moved = Rows(DocsFile(), "TYV,NRV,REC,LPO,DZA");
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].substr(0, 2), "3|") << moved[0];
  std::vector<std::string> items = Rows(ItemsFile(), "REK,KRN");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], "1|-40.0");

  Doc proForma;
  proForma.kind = kSalePF;
  AddSale(proForma, {{100, 1}});
  Press(kKeyF4);
  EXPECT_TRUE(Said("Tego dokumentu nie można przenieść !")) << Screens();
  EXPECT_EQ(Rows(DocsFile(), "TYV").size(), 2u);
}

}  // namespace
