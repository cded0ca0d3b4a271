// "Sumy rejestru zakupów": the amounts of a register with a half-deductible
// invoice, a cost type 8 position, a correction with a negative net and a
// positive VAT, a bill, a correction bill and a purchase outside VAT under
// both bases; the page of a year before 2024 with the bills' share of the
// trade goods and of 2025 without it; " Suma " of the positions list on the
// headless console from the filter window to the print file; and a lock of
// the documents held by another station, which gives a message and no page.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "common/docprint/print_page.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/totals/purchase/purchase_totals.h"
#include "tests/modules/vat/poslists/poslists_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace poslisttest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

enum { kInvest = 0, kOther = 1 };

class PurchaseTotalsTest : public PositionsListScreen {
 protected:
  // The register of the checks: a half-deductible invoice of an other
  // purchase, an invoice with a cost type 8 investment position and one not
  // subject to VAT, a correction of -100 net and +23 VAT, a trade-goods
  // bill at the exempt rate and a correction bill.
  void Register() {
    Doc fv;
    fv.number = "FV/1";
    Add(fv, {{.net = 200, .vat = 46, .gross = 246, .czo = '4', .tyw = 2}});
    Doc eight;
    eight.number = "FV/2";
    Add(eight, {{.net = 100, .vat = 23, .gross = 123, .tyz = 2, .tyw = 8},
                {.net = 20, .vat = 0, .gross = 20, .vatKind = 7, .rate = 0, .tyw = 5}});
    Doc fk;
    fk.kind = 3;
    fk.number = "FK/1";
    Add(fk, {{.krn = -100, .krv = 23, .tyw = 2}});
    Doc bill;
    bill.kind = 2;
    bill.number = "RA/1";
    Add(bill, {{.net = 60, .vat = 0, .gross = 60, .vatKind = 4, .rate = 0}});
    Doc rk;
    rk.kind = 4;
    rk.number = "RK/1";
    Add(rk, {{.krn = -10, .vatKind = 4, .rate = 0, .tyw = 2}});
  }
  PurchaseTotals Sum(int basis) {
    PurchaseTotals t{};
    TableScan scan{};
    x4init(&scan, PurchaseItemsBinding.table, nullptr, 0);
    EXPECT_EQ(SumFilteredPurchasePositions(&scan, &t, 0, basis), 0);
    return t;
  }
  static std::vector<double> V(const double (&a)[3]) { return {a[0], a[1], a[2]}; }
};

TEST_F(PurchaseTotalsTest, EachKindOfPositionEntersItsCellsUnderBothBases) {
  Register();
  struct Case {
    int basis;
    std::vector<double> halfInvoice, costType8, minus, plus;
  };
  const Case cases[] = {
      // Basis 0: half the net and half the VAT of the 50 % invoice; the
      // cost type 8 position whole.
      {0, {100, 23, 246}, {100, 23, 123}, {-110, 0, -77}, {0, 23, 0}},
      // Basis 1: the net plus the other half of the VAT, that half as VAT;
      // cost type 8 at 20 % of its net; the correction's deductible VAT is
      // none (0 goes to korekty (+)).
      {1, {223, 23, 246}, {20, 23, 123}, {-110, 0, -77}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.basis);
    PurchaseTotals t = Sum(c.basis);
    EXPECT_EQ(V(t.registerRows[0][kOther]), c.halfInvoice);
    EXPECT_EQ(V(t.registerRows[0][kInvest]), c.costType8);
    EXPECT_EQ(V(t.registerRows[8][kOther]), c.minus);  // korekty (-): the FK's net and gross, the RK's net
    EXPECT_EQ(V(t.registerRows[9][kOther]), c.plus);   // korekty (+): the FK's VAT
    // The bill's gross under nieopodatkowane netto and brutto; trade goods
    // at the exempt rate, all of it on bills.
    EXPECT_EQ(V(t.registerRows[6][kOther]), (std::vector<double>{60, 0, 60}));
    EXPECT_EQ(t.goods[5][0], 60);
    EXPECT_EQ(t.goods[5][1], 60);
    EXPECT_EQ(t.goodsTotal, 60);
    // The correction bill once under the non-taxed corrections; the
    // position not subject to VAT outside VAT only.
    EXPECT_EQ(t.untaxedCorrections[1], -10);
    EXPECT_EQ(t.untaxedCorrections[0], 0);
    EXPECT_EQ(t.outsideVat[0], 20);
    // Taxed purchases by the sales they serve: other and investment.
    EXPECT_EQ(V(t.bySales[2][0]), c.halfInvoice);
    EXPECT_EQ(V(t.bySales[0][0]), c.costType8);
    EXPECT_EQ(t.correctionsBySales[2][0][0], c.basis == 0 ? -100 : -100);
  }
}

// Before 2024 the trade goods' "w tym na rachunki" rows carry the bills;
// from 2024 the label is blanked and nothing is written there.  A register
// without trade goods shows shares of 0.
TEST_F(PurchaseTotalsTest, TheBillsShareOfTradeGoodsIsPrintedBefore2024Only) {
  PurchaseTotals t{};
  t.goods[0][0] = 300;
  t.goods[5][0] = 100;
  t.goods[5][1] = 100;
  t.goodsTotal = 400;
  for (int year : {2023, 2025}) {
    SCOPED_TRACE(year);
    docprint::PrintPage page;
    ASSERT_EQ(docprint::AllocPrintPage(&page, VatResource<8>, 78, 120), 0);
    FillPurchaseTotalsPage(t, year, &page);
    auto row = [&](int r) {
      std::string form(docprint::RowOf(&page, docprint::kForm, r - 1), 78);
      std::string data(docprint::RowOf(&page, docprint::kData, r - 1), 78);
      for (std::size_t i = 0; i < 78; ++i)
        if (data[i] != ' ') form[i] = data[i];
      return form;
    };
    EXPECT_NE(row(62).find("300.00    75.0000"), std::string::npos) << row(62);
    EXPECT_NE(row(72).find("100.00    25.0000"), std::string::npos) << row(72);
    if (year < 2024) {
      EXPECT_NE(row(73).find("w tym na rachunki"), std::string::npos) << row(73);
      EXPECT_NE(row(73).find("100.00"), std::string::npos) << row(73);
    } else {
      EXPECT_EQ(row(73).find_first_not_of(' '), std::string::npos) << row(73);
    }
    docprint::FreePrintPage(&page);
  }
  PurchaseTotals none{};
  docprint::PrintPage page;
  ASSERT_EQ(docprint::AllocPrintPage(&page, VatResource<8>, 78, 120), 0);
  FillPurchaseTotalsPage(none, 2025, &page);
  EXPECT_NE(std::string(docprint::RowOf(&page, docprint::kData, 61), 78).find("0.0000"), std::string::npos);
  docprint::FreePrintPage(&page);
}

// " Suma " of the list: the filter window closed with F2, the register
// check, the basis "2. księgowania", the preview titled by it and F2 to the
// print file, which has both pages.  Esc in the filter window runs nothing.
TEST_F(PurchaseTotalsTest, SumaFromTheListPrintsThePage) {
  Register();
  Key('e');  // " Menu "
  Key('e');  // " Ewidencja "
  Key('a');  // " Suma ": the filter window
  Snap();
  Key(kKeyEsc);  // nothing runs
  Key('a');
  Key(kKeyF2);   // "Zapamiętaj"
  Key('t');      // "Czy sumować kontrolując stan rejestru dokumentów?"
  Key(kKeyDown);
  Key(kKeyEnter);  // "2. księgowania"
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc, kAfterPrint);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 2u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "od daty VAT")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Zapamiętaj")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Sumy rejestru zakupów w PLN dla księgowania")) << Snapshots()[1];
  const std::string out = Printed();
  ASSERT_NE(out.find("Sumy rejestru zakupów"), std::string::npos) << out << Screens();
  EXPECT_NE(out.find(" waluty wg kursu dla księgowania"), std::string::npos) << out;
  EXPECT_NE(out.find("REJESTR ZAKUPÓW"), std::string::npos) << out;
  EXPECT_NE(out.find("ZAKUPY NIE PODLEGAJĄCE VAT"), std::string::npos) << out;
  EXPECT_NE(out.find("223.00"), std::string::npos) << out;
  EXPECT_NE(out.find("\f"), std::string::npos) << out;
}

// Another station holds the purchase documents: the user gives up the
// wait, is told, and no page is shown.
TEST_F(PurchaseTotalsTest, ARefusedLockSaysSoAndShowsNoPartialTotal) {
  Register();
  const std::string file = DocumentsFile();
  int fd = ::open(file.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kLockFileOffset;
  lock.l_len = 1;
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
  s->lockAttempts = 0;
  Key('e');
  Key('e');
  Key('a');
  Key(kKeyF2);
  Key('t');
  Key(kKeyEnter);
  Key(kKeyEsc);  // gives up waiting
  Snap();
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ::close(fd);
  ASSERT_GE(Snapshots().size(), 2u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "sumy nie zostały policzone")) << Screens();
  EXPECT_FALSE(Shows(Snapshots()[1], "Sumy rejestru zakupów w")) << Snapshots()[1];
  EXPECT_TRUE(Printed().empty());
}

}  // namespace
