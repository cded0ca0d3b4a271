// " Faktura do Proformy " (working years before 2024): an invoice made from
// a pro forma invoice with its positions, dated today, numbered next of its
// kind, the two documents naming each other; a pro forma that has its
// invoice already is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salespostingtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using stationtest::WaitForFile;

constexpr int kInvoicesPerStation = 12;

class SalesProFormaTest : public SalesPostingScreen {
 protected:
  void SetUp() override {
    SalesPostingScreen::SetUp();
    UseYear(2023, 1);
  }
  // " Modyfikuj " / " Faktura do Proformy " on the pointed document.
  static void ProFormaItem() {
    Key('m');
    Key('f');
  }
};

TEST_F(SalesProFormaTest, InvoiceFromProFormaNamesEachOther) {
  Doc invoice;
  invoice.number = 4;
  invoice.daw = invoice.das = invoice.dav = "20230301";
  AddSale(invoice, {{50, 1}});
  Doc proForma;
  proForma.kind = kSalePF;
  proForma.number = 7;
  proForma.daw = proForma.das = proForma.dav = "20230305";
  proForma.zap = 'T';
  long pf = AddSale(proForma, {{100, 1}, {20, 2}});
  ProFormaItem();
  Snap();
  Key(kKeyEnter);  // 1. FAKTURA
  Key(kKeyEsc);
  RunRegister();
  ASSERT_TRUE(Said("1. FAKTURA                -FV")) << Screens();
  std::vector<std::string> docs = Rows(DocsFile(), "TYV,NRV,REC,DAW,DAS,TYM,NUK,DAK,DZA");
  ASSERT_EQ(docs.size(), 3u) << Screens();
  EXPECT_EQ(docs[1], "6|7|2|2023-03-05|2023-03-05|1|5|2023-03-10|None");
  EXPECT_EQ(docs[2], "1|5|3|2023-03-10|2023-03-10|6|7|2023-03-05|None");
  std::vector<std::string> items = Rows(ItemsFile(), "REK,WNE,TYP");
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[3], "3|100.0|1");
  EXPECT_EQ(items[4], "3|20.0|2");

  // Its invoice made, the pro forma refuses another; an invoice is no pro
  // forma and gets nothing.
  GoDoc(pf);
  Snapshots().clear();
  Key(kKeyUp);  // the list opens on the new invoice, the last of its order
  ProFormaItem();
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Faktura PRO FORMA posiada już stowarzyszony dokument VAT.")) << Screens();
  EXPECT_EQ(Rows(DocsFile(), "NRV").size(), 3u);
}

// An unpaid pro forma is told so before the kind is asked; the third kind
// is an invoice to a receipt (kind 9), numbered 1 in its own numbering.
TEST_F(SalesProFormaTest, UnpaidProFormaWarnsAndGivesAnInvoiceToAReceipt) {
  Doc proForma;
  proForma.kind = kSalePF;
  proForma.daw = proForma.das = proForma.dav = "20230305";
  AddSale(proForma, {{100, 1}});
  ProFormaItem();
  Snap();
  Key(kKeyEnter);  // "Dokument niezapłacony !"
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyEnter);  // 3. FAKTURA do paragonu
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Dokument niezapłacony !")) << Screens();
  std::vector<std::string> docs = Rows(DocsFile(), "TYV,NRV,TYM,NUK");
  ASSERT_EQ(docs.size(), 2u) << Screens();
  EXPECT_EQ(docs[0], "6|1|9|1");
  EXPECT_EQ(docs[1], "9|1|6|1");
}

// The other station: invoices added one after another, each numbered
// automatically and saved as it opens.
TEST_F(SalesProFormaTest, DISABLED_InvoicesStation) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  std::ofstream(std::string(top) + "/B.ready") << "1";
  ASSERT_TRUE(WaitForFile(std::string(top) + "/go"));
  Key(kKeyIns);
  Key(kKeyEnter);    // 1. FAKTURA
  for (int i = 0; i < kInvoicesPerStation; ++i) {
    Key(kKeyEnter);  // 1. KRAJOWA
    Key(kKeyF2);     // saved
  }
  Key(kKeyEsc);      // the delivery pick of the next one
  Key(kKeyEsc);      // the register
  RunRegister();
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

// While the other station adds invoices, this one makes invoices from a
// pro forma again and again (its link cleared each time): the invoices of
// both get the numbers 1 to 2n once each.
TEST_F(SalesProFormaTest, TwoStationsNumberInvoicesOnce) {
  const std::string top = Top();
  WorkIn(top);
  Doc proForma;
  proForma.kind = kSalePF;
  proForma.zap = 'T';
  proForma.daw = proForma.das = proForma.dav = "20231231";  // the last of the list
  long pf = AddSale(proForma, {{100, 1}});
  // The tables opened afresh: the appends above leave their new records
  // locked, which the other station's saves would wait for.
  d4close_all(s);
  OpenTables(1);
  ASSERT_EQ(stationtest::StartOtherStation(top, "SalesProFormaTest.DISABLED_InvoicesStation"), 0);
  ASSERT_TRUE(WaitForFile(top + "/B.ready")) << stationtest::OtherOutput(top);
  std::ofstream(top + "/go") << "1";
  for (int i = 0; i < kInvoicesPerStation; ++i) {
    DbfTable* t = SalesTable();
    ASSERT_EQ(set_lock(t, -1), 0);
    ASSERT_EQ(d4go(t, static_cast<int32_t>(pf)), 0);
    SdSetInt(kSdTYM, 0);
    ASSERT_EQ(d4write(t, static_cast<int32_t>(pf)), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4unlock(t);
    ProFormaItem();
    Key(kKeyEnter);  // 1. FAKTURA
    Key(kKeyEsc);
    RunRegister();
  }
  ASSERT_TRUE(WaitForFile(top + "/B.done", 120)) << stationtest::OtherOutput(top);
  std::vector<std::string> rows = Rows(DocsFile(), "TYV,NRV");
  std::set<int> numbers;
  int invoices = 0;
  for (const std::string& row : rows) {
    if (row.substr(0, 2) != "1|") continue;
    ++invoices;
    numbers.insert(std::atoi(row.c_str() + 2));
  }
  ASSERT_EQ(invoices, 2 * kInvoicesPerStation) << stationtest::OtherOutput(top);
  EXPECT_EQ(numbers.size(), static_cast<std::size_t>(invoices)) << "a number given twice";
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 2 * kInvoicesPerStation);
}

}  // namespace
