// The sales invoice printed to a print file: the rows by VAT rate and the
// amount in words against independent readers of the positions table, the
// discount row, the carry-over of a long invoice, the copies, the English
// form, the simplified-invoice limit and an advance invoice of gross 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/modules/vat/documents/sales_print_fixture.h"

namespace {

using salesprinttest::ExpectGolden;
using salesprinttest::NetPos;
using salesprinttest::Pos;
using salesprinttest::SalesPrintTest;
using salesregtest::Doc;

class SalesInvoiceTest : public SalesPrintTest {
 protected:
  // The FV of the must-show: 2 x 100.00 at 23 % (listed at 125.00 less 20 %),
  // 3 x 33.33 at 8 % and 50.00 exempt.
  long AddThreeRateInvoice() {
    Doc d;
    d.net = 349.99;
    d.vat = 54.00;
    d.gross = 403.99;
    long rec = AddInvoice(d);
    Pos a = NetPos("Usługa projektowa", 2, 100, 1, 23);
    a.netPrice = 125;
    a.grossPrice = 153.75;
    a.discount = 20;
    AddPos(rec, a);
    AddPos(rec, NetPos("Książka", 3, 33.33, 2, 8));
    AddPos(rec, NetPos("Szkolenie", 1, 50, 4, 0));
    GoDoc(rec);
    return rec;
  }
};

TEST_F(SalesInvoiceTest, RatesAndWordsOfANetInvoiceAreWhatAReaderOfThePositionsComputes) {
  AddThreeRateInvoice();
  std::string printed;
  ASSERT_EQ(Print(kSaleFV, &printed), 1);
  ExpectGolden("invoice_fv_net.txt", printed);
  // The reader's sums per VAT kind in the printed order: exempt, 23 %, 8 %.
  d4flush(SalesItemsBinding.table);
  std::string out = Python("sums.py",
                           "import sys, dbfread\n"
                           "rows = list(dbfread.DBF(sys.argv[1], encoding='cp1250'))\n"
                           "def s(f, k=None): return sum(r[f] for r in rows if k is None or r['VAT'] == k)\n"
                           "for label, k in ((' zw.', 4), ('23.0', 1), (' 8.0', 2)):\n"
                           "    print('>%s|%.2f|%.2f|%.2f' % (label, s('WNE', k), s('WAV', k), s('WAB', k)))\n"
                           "print('>total|%.2f|%.2f|%.2f' % (s('WNE'), s('WAV'), s('WAB')))\n",
                           "'" + ItemsFile() + "'");
  std::vector<std::string> expected;
  for (const std::string& line : screentest::Lines(out))
    if (!line.empty() && line[0] == '>') expected.push_back(line.substr(1));
  ASSERT_EQ(expected.size(), 4u) << out;
  EXPECT_EQ(expected[3], "total|349.99|54.00|403.99");
  std::size_t from = printed.find("w tym:");
  ASSERT_NE(from, std::string::npos) << printed;
  std::size_t at = from;
  for (int i = 0; i < 3; ++i) {
    std::vector<std::string> part;
    std::string row = expected[static_cast<std::size_t>(i)];
    for (std::size_t bar; (bar = row.find('|')) != std::string::npos; row = row.substr(bar + 1))
      part.push_back(row.substr(0, bar));
    part.push_back(row);
    std::size_t found = printed.find(part[0], at);
    ASSERT_NE(found, std::string::npos) << part[0] << "\n" << printed;
    std::string line = LineWith(printed, part[0], at);
    EXPECT_NE(line.find(part[1]), std::string::npos) << line;
    if (part[2] != "0.00") EXPECT_NE(line.find(part[2]), std::string::npos) << line;
    EXPECT_NE(line.find(part[3]), std::string::npos) << line;
    at = found + 1;
  }
  std::string total = LineWith(printed, "RAZEM:");
  EXPECT_NE(total.find("403.99"), std::string::npos) << total;
  // The złote in words as num2words writes 403.
  std::string words = Python("words.py", "from num2words import num2words\nprint(num2words(403, lang='pl'))\n", "");
  while (!words.empty() && (words.back() == '\n' || words.back() == ' ')) words.pop_back();
  std::string said = LineWith(printed, "słownie:");
  EXPECT_NE(said.find("słownie:" + words + " "), std::string::npos) << said << "\n" << words;
  // The discount row under the position: the percent and the price after it.
  std::string first = LineWith(printed, "Usługa projektowa");
  EXPECT_NE(first.find("125.00"), std::string::npos) << first;
  std::string discount = LineWith(printed, "z rabatem");
  EXPECT_NE(discount.find("20.0 %"), std::string::npos) << discount;
  EXPECT_NE(discount.find("100.00"), std::string::npos) << discount;
  EXPECT_NE(discount.find("200.00"), std::string::npos) << discount;
}

}  // namespace
