// The goods receipt note PZ from the purchase register's " Drukuj " /
// " PZ ": the supplier is the document's party and the recipient the firm,
// the goods positions print in złote at the document's VAT rate in its
// price basis, the number and date are stored in the document; corrections
// and documents without goods have no note; and two stations giving notes
// at once never store one number twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "modules/vat/documents/goods_notes.h"
#include "tests/modules/vat/documents/purchase_prints_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using namespace docprinttest;
using purchasetest::Document;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class ReceiptNote : public PurchasePrints {
 protected:
  void SetUp() override {
    PurchasePrints::SetUp();
    Snapshots().clear();
  }
  // A document acquired on `dzk` (the register points at the last one) with
  // one position of ZRP `goods`.
  long AddNoted(int kind, const std::string& number, const char* dzk, int goods = 1,
                const std::string& currency = "PLN", double rate = 1) {
    Document d;
    d.kind = kind;
    d.number = number;
    d.dzk = dzk;
    d.currency = currency;
    d.vatRate = rate;
    d.seller = "Tartak Leśny"_cp;
    long rec = AddDoc(d);
    AddItem(rec, kind, {.name = "Deska sosnowa", .unit = "m3", .quantity = 2, .price = 500, .grossPrice = 615,
                        .net = 1000, .vat = 230, .gross = 1230, .goods = goods});
    return rec;
  }
  // NPZ (5 characters, as stored) and DPZ of the document.
  static std::string Npz(long rec) {
    EXPECT_EQ(d4go(PurchaseTable(), static_cast<int32_t>(rec)), 0);
    return PdText(kPdNPZ) + "|" + PdText(kPdDPZ);
  }
  // " Drukuj " / " PZ ", the proposal taken with F2.
  void Note() {
    Key('r');
    Key('p');
    Snap();
    Key(kKeyF2);
    Key(kKeyEsc, kAfterPrint);  // the print menu
    Key(kKeyEsc);               // the register
    RunRegister();
  }
};

TEST_F(ReceiptNote, TheNoteListsTheGoodsOfTheSupplierInZlotyInTheDocumentsBasis) {
  struct Case {
    int basis;  // TRY
    const char* currency;
    double rate;
    const char* form;
    const char* amounts[3];  // the basis value, VAT, the other value
  } cases[] = {
      {1, "PLN", 1, "PZN", {"1 000.00", "230.00", "1 230.00"}},
      {2, "EUR", 4.3, "PZB", {"5 289.00", "989.00", "4 300.00"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    print.Clear();
    Snapshots().clear();
    const char* dates[] = {"20250306", "20250307"};
    long rec = AddNoted(kPurchaseFV, "FV/" + std::to_string(n + 1), dates[n], 1, c.currency, c.rate);
    ++n;
    PdSetInt(kPdTRY, c.basis);
    Rewrite(rec);
    Note();
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Wydruk PZ")) << Snapshots()[0];
    EXPECT_EQ(g_dialog.report, c.form);
    EXPECT_EQ(Npz(rec), "    " + std::to_string(n) + "|20250310");
    std::string printed = print.Printed();
    char title[40];
    std::snprintf(title, sizeof title, "DOWÓD PRZYJĘCIA PZ nr %d/25", n);
    EXPECT_NE(printed.find(title), std::string::npos) << printed;
    EXPECT_NE(printed.find("do faktury nr FV/" + std::to_string(n) + " z 05-03-2025"), std::string::npos) << printed;
    std::string supplier = LineWith(printed, "DOSTAWCA:");
    EXPECT_EQ(ColumnOf(supplier, "Tartak Leśny"), 22) << supplier;
    EXPECT_EQ(ColumnOf(supplier, "5260250274"), 105) << supplier;
    std::string recipient = LineWith(printed, "ODBIORCA:");
    EXPECT_EQ(ColumnOf(recipient, "Firma Testowa Sp. z o.o."), 22) << recipient;
    EXPECT_EQ(ColumnOf(recipient, "5250001009"), 105) << recipient;
    std::string row = LineWith(printed, "Deska sosnowa");
    std::string total = LineWith(printed, "RAZEM");
    for (const char* amount : c.amounts) {
      EXPECT_NE(row.find(amount), std::string::npos) << amount << "\n" << printed;
      EXPECT_NE(total.find(amount), std::string::npos) << amount << "\n" << total;
    }
    EXPECT_EQ(printed.find("odebrał:"), std::string::npos);
  }
}

// A correction (kinds 3 and 4) has no note, a document of services none
// either; nothing is stored or printed.
TEST_F(ReceiptNote, CorrectionsAndServicesHaveNoNote) {
  struct Case {
    int kind;
    int goods;
    const char* said;
  } cases[] = {
      {kPurchaseFK, 1, "Do tego dokumentu nie ma wydruku PZ."},
      {kPurchaseRK, 1, "Do tego dokumentu nie ma wydruku PZ."},
      {kPurchaseFV, 2, "Brak towarów na dokumencie."},
  };
  const char* dates[] = {"20250306", "20250307", "20250308"};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Snapshots().clear();
    long rec = AddNoted(c.kind, "K/" + std::to_string(n), dates[n], c.goods);
    ++n;
    Key('r');
    Key('p');
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], c.said)) << Snapshots()[0];
    EXPECT_EQ(Npz(rec), "|");
  }
  EXPECT_EQ(g_dialog.calls, 0);
}

// A note longer than a page: each goods position printed once, each page
// within the page length, "Do przeniesienia" and "Z przeniesienia" with the
// sums of the positions printed before, the continuation header with the
// note's title and page number.
TEST_F(ReceiptNote, ALongNoteCarriesItsSumsAndPrintsEachPositionOnce) {
  g_dialog.rows = 40;
  long rec = AddNoted(kPurchaseFV, "FV/9", "20250306");
  for (int i = 2; i <= 30; ++i)
    AddItem(rec, kPurchaseFV, {.name = "Pozycja " + std::to_string(i), .quantity = 1, .price = 10.0 * i,
                               .net = 10.0 * i, .vat = 2.3 * i, .gross = 12.3 * i, .goods = 1});
  Note();
  std::vector<std::string> pages = Pages(print.Printed());
  ASSERT_GE(pages.size(), 2u) << print.Printed();
  double running = 0;
  for (std::size_t n = 0; n < pages.size(); ++n) {
    SCOPED_TRACE(n + 1);
    const std::string& page = pages[n];
    EXPECT_LE(static_cast<int>(LinesOf(page).size()), 40) << page;
    if (n > 0) {
      char label[32];
      std::snprintf(label, sizeof label, "str. %02zu", n + 1);
      EXPECT_NE(LineWith(page, label).find("DOWÓD PRZYJĘCIA PZ nr 1/25"), std::string::npos) << page;
      std::vector<double> in = NumbersOf(LineWith(page, "Z przeniesienia"), 0);
      ASSERT_EQ(in.size(), 3u) << page;
      EXPECT_NEAR(in[0], running, 0.001) << page;
    }
    for (const std::string& line : LinesOf(page)) {
      if (line.find("Pozycja ") == std::string::npos && line.find("Deska sosnowa") == std::string::npos) continue;
      running += NumbersOf(line, 80).at(0);  // the value at the basis
    }
    if (n + 1 < pages.size()) {
      std::vector<double> out = NumbersOf(LineWith(page, "Do przeniesienia"), 0);
      ASSERT_EQ(out.size(), 3u) << page;
      EXPECT_NEAR(out[0], running, 0.001) << page;
    }
  }
  for (int i = 2; i <= 30; ++i)
    EXPECT_EQ(Count(print.Printed(), "Pozycja " + std::to_string(i) + " "), 1) << i;
  // 1 000.00 and 10.00 x (2 + ... + 30).
  EXPECT_NE(LineWith(pages.back(), "RAZEM").find("5 640.00"), std::string::npos) << pages.back();
}

// ---- two stations ------------------------------------------------------------------------

// While this station's window "Wydruk PZ" shows the proposal 1, the other
// station stores 1 as the note of another document.  F2 finds it taken
// when it stores under the table's lock: the window comes back with 2, and
// the two documents keep two numbers.
class ReceiptNoteStations : public ReceiptNote {
 protected:
  void WorkIn(const std::string& top) {
    stationtest::EnterFirm(env, s, top);
    OpenTables();
  }
};

TEST_F(ReceiptNoteStations, DISABLED_StoringOne) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  DbfTable* t = PurchaseTable();
  ASSERT_EQ(go_and_lock(t, 1), 0);
  PdSetText(kPdNPZ, "    1");
  PdSetText(kPdDPZ, "20250309");
  d4changed(t, 1);
  ASSERT_EQ(d4write(t, 1), 0);
  ASSERT_EQ(d4flush(t), 0);
  d4unlock(t);
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.result") << 0;
}

TEST_F(ReceiptNoteStations, TwoStationsNeverStoreOneNumberTwice) {
  long other = AddNoted(kPurchaseFV, "FV/1", "20250306");
  long rec = AddNoted(kPurchaseFV, "FV/2", "20250307");
  const std::string top = stationtest::Top(data);
  WorkIn(top);
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "ReceiptNoteStations.DISABLED_StoringOne"), 0);
  Key('r');
  Key('p');
  Snap();                       // the proposal 1
  Key(stationtest::kProbeKey);  // meanwhile the other station stores 1
  Key(kKeyF2);
  Snap();                       // "Podany numer już istnieje!"
  Key(kKeyEnter);
  Snap();                       // the window again
  Key(kKeyF2);
  Key(kKeyEsc, kAfterPrint);
  Key(kKeyEsc);
  RunRegister();
  g4set_key_to(stationtest::kProbeKey, nullptr);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.result")) << stationtest::OtherOutput(top);
  ASSERT_EQ(Snapshots().size(), 3u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Podany numer już istnieje!")) << Snapshots()[1];
  EXPECT_TRUE(maintest::Shows(Snapshots()[2], "Wydruk PZ")) << Snapshots()[2];
  EXPECT_EQ(Npz(other), "    1|20250309");
  EXPECT_EQ(Npz(rec), "    2|20250310");
  EXPECT_NE(print.Printed().find("DOWÓD PRZYJĘCIA PZ nr 2/25"), std::string::npos) << print.Printed();
}

}  // namespace
