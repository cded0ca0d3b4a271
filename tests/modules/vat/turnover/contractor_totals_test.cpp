// " Obroty " of the purchase register: the turnover per contractor of the
// documents shown, summed as an independent reading of the register sums
// them, in a work copy that leaves the shared card file as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/vat/turnover/turnover_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace turnovertest;
using maintest::Shows;
using purchasetest::Document;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class ContractorTotals : public TurnoverScreen {
 protected:
  static Document Doc(int kind, double net, double vat, double gross) {
    Document d;
    d.kind = kind;
    d.net = net;
    d.vat = vat;
    d.gross = gross;
    return d;
  }
  // The per-contractor sums as the rules of the list give them, read by
  // dbfread from the documents file: "code|net|vat|gross".
  std::vector<std::string> Expected() {
    return Script(
        "s = {}\n"
        "for r in t:\n"
        "    k = r['TYV']\n"
        "    if k in (1, 2, 5, 6): a = (r['NET'], r['VAT'], r['BRU'])\n"
        "    elif k in (3, 4): a = (r['KRN'], r['KRV'], r['KRN'] + r['KRV'] + r['KVO'])\n"
        "    else: a = (0, 0, 0)\n"
        "    c = r['KDO'].strip()\n"
        "    if not c: continue\n"
        "    o = s.setdefault(c, [0, 0, 0])\n"
        "    for i in range(3): o[i] += a[i]\n"
        "for c in sorted(s): print('%s|%.2f|%.2f|%.2f' % (c, s[c][0], s[c][1], s[c][2]))\n",
        DocumentsFile());
  }
};

TEST_F(ContractorTotals, SumsTheDocumentsPerContractorAndLeavesTheCardFileAsItWas) {
  AddCards({{"K1", "Hurtownia Alfa"}, {"K2", "Żółw Sp. z o.o."}, {"K3", "Odbiorca", 2}, {"K4", "Bez obrotu"}});
  AddOf("K1", Doc(1, 300, 69, 369));
  AddOf("K1", Doc(3, 0, 0, 0), -50, -11.5, 0);
  AddOf("K1", Doc(2, 100, 0, 100));
  AddOf("K2", Doc(1, 100, 23, 123));
  AddOf("K2", Doc(4, 0, 0, 0), -10, -2.3, 0.5);
  AddOf("K3", Doc(1, 50, 11.5, 61.5));
  AddOf("NIEMA", Doc(1, 10, 2.3, 12.3));
  AddOf("", Doc(1, 20, 4.6, 24.6));
  d4close_all(s);
  const std::string before = Bytes(ContractorsFile());
  OpenTables();

  Snap();
  Key('e');        // " Menu "
  Key('o');        // " Obroty "
  Key(kKeyF2);     // the filters, as they are
  Key(kKeyEnter);  // "1. dla VAT"
  Snap();
  Key(kKeyEnter);  // the missing contractor
  Snap();
  Key('f');        // " Filtry "
  Type("90");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 4u);
  EXPECT_TRUE(Shows(Snapshots()[1], "Brak kontrahenta w kartotece !")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "NIEMA")) << Snapshots()[1];
  const std::string& list = Snapshots()[2];
  EXPECT_TRUE(Shows(list, "Zestawienie zakupów wg kontrahentów w PLN dla rozliczenia VAT")) << list;

  std::vector<std::string> expected = Expected();
  ASSERT_EQ(expected.size(), 4u);  // K1, K2, K3, NIEMA
  EXPECT_EQ(expected[0], "K1|350.00|57.50|407.50");
  const char* names[] = {"Hurtownia Alfa", "Żółw Sp. z o.o."};
  for (int i = 0; i < 2; ++i) {
    std::string row = RowWith(list, names[i]);
    ASSERT_FALSE(row.empty()) << list;
    std::vector<std::string> parts;
    for (std::size_t a = 0, b; a <= expected[i].size(); a = b + 1) {
      b = expected[i].find('|', a);
      if (b == std::string::npos) b = expected[i].size();
      parts.push_back(expected[i].substr(a, b - a));
    }
    for (std::size_t p = 1; p < parts.size(); ++p) EXPECT_TRUE(Shows(row, parts[p])) << row << " " << parts[p];
  }
  // A customer only is no supplier; a supplier without documents shows
  // nothing bought.
  EXPECT_FALSE(Shows(list, "Odbiorca")) << list;
  EXPECT_TRUE(Shows(RowWith(list, "Bez obrotu"), "0.00")) << list;
  // "Na obrót powyżej" 90: K2's net is 90 (100 less the correction's 10),
  // equal to the threshold, and goes with K4's nothing.
  EXPECT_EQ(expected[1], "K2|90.00|20.70|111.20");
  const std::string& filtered = Snapshots()[3];
  EXPECT_TRUE(Shows(filtered, "Hurtownia Alfa")) << filtered;
  EXPECT_FALSE(Shows(filtered, "Żółw")) << filtered;
  EXPECT_FALSE(Shows(filtered, "Bez obrotu")) << filtered;

  d4close_all(s);
  EXPECT_EQ(Bytes(ContractorsFile()), before);
  // The work copy is gone.
  int dbfs = 0;
  for (const auto& e : std::filesystem::directory_iterator(data)) {
    std::string n = e.path().filename().string();
    if (n.rfind("TEMP", 0) == 0) ++dbfs;
  }
  EXPECT_EQ(dbfs, 0);
}

// With the currency filter on the amounts stay in that currency: no basis
// is asked and the title names the currency.
TEST_F(ContractorTotals, TheCurrencyFilterKeepsTheAmountsInItsCurrency) {
  AddCards({{"K1", "Hurtownia Alfa"}});
  Document eur = Doc(1, 100, 23, 123);
  eur.currency = "EUR";
  eur.vatRate = 4.3;
  eur.bookRate = 4.2;
  AddOf("K1", eur);
  Snap();
  Key('e');
  Key('o');
  Key(kKeyEnd);    // "Zapamiętaj"
  Key(kKeyUp);     // "waluta"
  Key(kKeyEnter);
  Type("EUR");
  Key(kKeyEnter);
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);    // the list
  Key(kKeyEsc);    // the reset question: the filter stays
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 2u);
  const std::string& list = Snapshots()[1];
  EXPECT_TRUE(Shows(list, "Zestawienie zakupów wg kontrahentów w EUR")) << list;
  EXPECT_TRUE(Shows(RowWith(list, "Hurtownia Alfa"), "123.00")) << list;
}

}  // namespace
