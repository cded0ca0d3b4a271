// " Suma " of the purchase register before 2024: the documents summed by
// kind as an independent reading of the documents and positions gives,
// the promotion fund of a VAT RR invoice in whole złoty, and the KRV of a
// correction rewritten from its positions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/modules/vat/summary/summary_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using purchasetest::Document;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

struct Item {
  double wan = 0, wav = 0, wab = 0, krn = 0, krv = 0;
  int tyw = 1, tyz = 1;
};

class PurchaseSummary : public summarytest::SummaryScreen {
 protected:
  void SetUp() override {
    SummaryScreen::SetUp();
    d4close_all(s);
    SetYear(2023);
    std::memcpy(env->workingDate, "20230310", 9);
    OpenTables();
  }
  long Add(int kind, double net, double vat, double gross, std::initializer_list<Item> items, int fund = 0,
           double krn = 0, double paid = 0) {
    Document d;
    d.kind = kind;
    d.number = "D/" + std::to_string(kind);
    d.dzk = d.dam = d.dav = std::to_string(MainOptions.workingYear) + "0305";
    d.net = net;
    d.vat = vat;
    d.gross = gross;
    d.paid = paid;
    long rec = AddDocument(d);
    PdSetInt(kPdTYM, fund);
    PdSetNumber(kPdKRN, krn);
    d4write(PurchaseTable(), d4recno(PurchaseTable()));
    for (const Item& i : items) {
      purchasetest::Position p{i.wan, i.wav, i.wab};
      AddPosition(rec, kind, p);
      DbfTable* t = PurchaseItemsBinding.table;
      f4assign_double(BoundField(&PurchaseItemsBinding, "KRN"), i.krn);
      f4assign_double(BoundField(&PurchaseItemsBinding, "KRV"), i.krv);
      f4assign_long(BoundField(&PurchaseItemsBinding, "TYW"), i.tyw);
      f4assign_long(BoundField(&PurchaseItemsBinding, "TYZ"), i.tyz);
      d4write(t, d4recno(t));
      d4flush(t);
    }
    return rec;
  }
  // The numbers of the printed row whose label starts the line (after the
  // `skip`-th such row).
  static std::vector<std::string> Numbers(const std::string& printed, const std::string& label, int skip = 0) {
    std::istringstream in(printed);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind(" " + label + " ", 0) != 0) continue;
      if (skip-- > 0) continue;
      std::istringstream words(line.substr(label.size() + 1));
      std::vector<std::string> out;
      for (std::string w; words >> w;) out.push_back(w);
      return out;
    }
    return {};
  }
};

TEST_F(PurchaseSummary, SumsTheDocumentsByKindAndTheFundOfAVatRrInvoice) {
  Add(1, 1000, 230, 1230, {{1000, 230, 1230}}, 0, 0, 500);
  Add(1, 80, 18.4, 98.4, {{80, 18.4, 98.4, 0, 0, 2, 2}});
  Add(2, 50, 0, 50, {{50, 0, 50}});
  Add(5, 12345.67, 864.2, 13209.87, {{12345.67, 864.2, 13209.87}}, 3);
  Add(6, 200, 46, 246, {{200, 46, 246}});
  Add(3, 0, 0, 0, {{0, 0, 0, -100, -23}}, 0, -100);
  ClearSpool();
  Key('a');        // " Suma "
  Key(kKeyF2);     // the filters as they are
  Key(kKeyEnter);  // "1. rozliczenia VAT"
  Snap();
  Key(kKeyF2);     // printed
  Key(kKeyEsc, 300);
  Key(kKeyEsc, 600);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Podsumowanie zakupów w PLN dla rozliczenia VAT")) << Snapshots()[0];
  std::string printed = Printed();
  ASSERT_FALSE(printed.empty());
  d4close_all(s);
  // The script's sums by kind: net, VAT, gross of FV, RA, RR, MP, FK.
  std::vector<std::string> expected = Script(
      "import sys, dbfread\n"
      "docs = list(dbfread.DBF(sys.argv[1]))\n"
      "items = list(dbfread.DBF(sys.argv[2]))\n"
      "def of(d): return [i for i in items if i['REK'] == d['REC']]\n"
      "s = {}\n"
      "for d in docs:\n"
      "    k = d['TYV']; p = of(d)\n"
      "    if k == 1: a = (sum(i['WAN'] for i in p), sum(i['WAV'] + i['KRV'] for i in p), d['BRU'])\n"
      "    elif k in (2, 5): a = (d['NET'], d['VAT'], d['BRU'])\n"
      "    elif k == 3: a = (sum(i['KRN'] for i in p), sum(i['KRV'] for i in p), sum(i['KRN'] + i['KRV'] for i in p))\n"
      "    elif k == 6: a = (sum(i['WAN'] for i in p), d['VAT'], d['BRU'])\n"
      "    o = s.setdefault(k, [0, 0, 0])\n"
      "    for j in range(3): o[j] += a[j]\n"
      "for k in (1, 2, 5, 6, 3):\n"
      "    print(' '.join('%.2f' % x for x in s[k]))\n"
      "rr = [d for d in docs if d['TYV'] == 5][0]\n"
      "print('%d %d' % (int(rr['NET'] + 0.5), int(rr['NET'] * 0.001 + 0.5)))\n"
      "print('%.2f' % [d for d in docs if d['TYV'] == 3][0]['KRV'])\n",
      data + "/Q5ZAKU23.DBF' '" + data + "/Q5ZAKE23.DBF");
  ASSERT_EQ(expected.size(), 7u);
  std::vector<std::string> net = Numbers(printed, "netto"), vat = Numbers(printed, "VAT"),
                           gross = Numbers(printed, "brutto");
  ASSERT_EQ(net.size(), 5u) << printed;
  for (int col = 0; col < 4; ++col) {
    std::istringstream e(expected[static_cast<std::size_t>(col)]);
    std::string n, v, g;
    e >> n >> v >> g;
    EXPECT_EQ(net[static_cast<std::size_t>(col)], n) << col << "\n" << printed;
    EXPECT_EQ(vat[static_cast<std::size_t>(col)], v) << col;
    EXPECT_EQ(gross[static_cast<std::size_t>(col)], g) << col;
  }
  std::vector<std::string> correctionNet = Numbers(printed, "netto", 1);
  ASSERT_FALSE(correctionNet.empty()) << printed;
  EXPECT_EQ(correctionNet[0], expected[4].substr(0, expected[4].find(' ')));
  EXPECT_EQ(Numbers(printed, "ilość dokumentów")[0], "2");
  EXPECT_EQ(Numbers(printed, "zapłacono")[0], "500.00");
  // 12 345.67 x 0.001 = 12.34567: 12 345.67 rounds to 12 346 and 12.35 to 12.
  EXPECT_EQ(expected[5], "12346 12");
  std::vector<std::string> fund = Numbers(printed, "Mięsa Wołowego");
  ASSERT_EQ(fund.size(), 2u) << printed;
  EXPECT_EQ(fund[0] + " " + fund[1], expected[5]);
  // The correction's KRV now holds the VAT of its positions.
  EXPECT_EQ(expected[6], "-23.00");
  // The investment purchase of the second invoice (kind of purchase 2).
  EXPECT_EQ(Numbers(printed, "inwestycyjne")[0], "80.00");
}

// From 2024 the page has no bills: FV, MP and RR with their total above,
// FK and the total of both below, the promotion funds rounded per document.
class PurchaseSummary2024 : public PurchaseSummary {
 protected:
  void SetUp() override {
    PurchaseSummary::SetUp();
    d4close_all(s);
    SetYear(2024);
    std::memcpy(env->workingDate, "20240310", 9);
    OpenTables();
  }
};

TEST_F(PurchaseSummary2024, InvoicesSmallTaxpayersRrAndTheFunds) {
  Add(1, 1000, 230, 1230, {{1000, 230, 1230}}, 0, 0, 100.5);
  Add(2, 50, 0, 50, {{50, 0, 50}});  // a bill: neither counted nor summed
  Add(5, 1234.5, 86.42, 1320.92, {{1234.5, 86.42, 1320.92}}, 3);
  Add(5, 1234.5, 86.42, 1320.92, {{1234.5, 86.42, 1320.92}}, 2);
  Add(5, 1234.5, 86.42, 1320.92, {{1234.5, 86.42, 1320.92}}, 2);
  Add(5, 10, 0.7, 10.7, {{10, 0.7, 10.7}}, 9);
  Add(6, 200, 46, 246, {{200, 46, 246}});
  Add(3, 0, 0, 0, {{0, 0, 0, -100, -23}}, 0, -100);
  PdSetNumber(kPdKRV, -23);
  d4write(PurchaseTable(), d4recno(PurchaseTable()));
  ClearSpool();
  Key('a');
  Key(kKeyF2);
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc, 300);
  Key(kKeyEsc, 600);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Podsumowanie zakupów w PLN dla rozliczenia VAT")) << Snapshots()[0];
  const std::string printed = Printed();
  using summarytest::RowCells;
  auto joined = [](std::vector<std::string> cells) {
    std::string out;
    for (const std::string& c : cells)
      if (!c.empty()) out += (out.empty() ? "" : " ") + c.substr(0, c.find(' '));
    return out;
  };
  EXPECT_EQ(joined(RowCells(printed, "ilość dokumentów")), "1 1 4 RAZEM") << printed;
  EXPECT_EQ(joined(RowCells(printed, "netto")), "1000.00 200.00 3713.50 4913.50") << printed;
  EXPECT_EQ(joined(RowCells(printed, "zapłacono")), "100.50 0.00 0.00 100.50") << printed;
  EXPECT_EQ(joined(RowCells(printed, "ilość dokumentów", 1)), "1 ZAKUPY+KOREKTY") << printed;
  EXPECT_EQ(joined(RowCells(printed, "netto", 1)), "-100.00 4813.50") << printed;
  EXPECT_EQ(joined(RowCells(printed, "VAT", 1)), "-23.00 512.96") << printed;
  // 1234.50 rounds to 1235 and its 1.2345 to 1, each document on its own.
  EXPECT_EQ(joined(RowCells(printed, "Mięsa Wołowego")), "1235 1") << printed;
  EXPECT_EQ(joined(RowCells(printed, "Mięsa Wieprzowego")), "2470 2") << printed;
  EXPECT_EQ(joined(RowCells(printed, "Ryb")), "10 0") << printed;
}

}  // namespace
