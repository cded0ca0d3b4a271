// The receipt item register over the items of the three receipts of
// February 2026 of the fixture (PutFebruaryReceipts); plus an item whose
// receipt is gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "env/text/qstr.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/receipts/receipt_register.h"
#include "modules/retail/registers/item_chart.h"
#include "modules/retail/registers/receipt_item_register.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/retail/receipts/receipts_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class ItemRegister : public retailtest::ReceiptsFirm {
 protected:
  void SetUp() override {
    ReceiptsFirm::SetUp();
    PutFebruaryReceipts();
  }
  void AddItem(long rek, long number, const char* date, const char* code, const char* name, int kind, double rate,
               double quantity, double net, double vat, double gross) {
    PutItem({rek, number, date, code, name, kind, rate, quantity, net, vat, gross});
  }
  // The ledger account 700-0001 (REC 7) given to the coffee line.
  void CoffeeAccount() {
    DbfTable* a = AccountsBinding.table;
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(d4append_start(a, 0), 0);
    d4blank(a);
    f4assign(BoundField(&AccountsBinding, "NUM"), "700-0001");
    f4assign(BoundField(&AccountsBinding, "NAZ"), "Sprzedaz kawy");
    f4assign_long(BoundField(&AccountsBinding, "REC"), 7);
    ASSERT_EQ(d4append(a), 0);
    DbfTable* p = ItemsTable();
    ASSERT_EQ(d4go(p, 1), 0);
    f4assign_long(ItemField("KON"), 7);
    ASSERT_EQ(d4write(p, 1), 0);
    d4flush_files(s);
  }
  // The shot's line holding `label`.
  static std::string LineOf(const std::string& shot, const std::string& label) {
    std::istringstream in(shot);
    for (std::string line; std::getline(in, line);)
      if (line.find(label) != std::string::npos) return line;
    return {};
  }
};

// Codes 2 and 12 of the invoice share the reduced row; kind 8 of a plain
// receipt its own; the exempt net stands in the gross column too; kind 6
// counts only in the gross total.
TEST_F(ItemRegister, TheSumsByRateForReceiptsAndInvoices) {
  ItemRegisterTotals t;
  const struct {
    long invoice;
    int kind;
    double net, vat, gross;
  } items[] = {{9, 1, 40.00, 9.20, 49.20}, {9, 2, 12.00, 0.96, 12.96}, {9, 12, 50.00, 2.00, 52.00},
               {0, 8, 14.23, 0.71, 14.94}, {0, 4, 30.00, 0, 30.00},    {0, 6, 10.00, 0, 10.00}};
  for (const auto& i : items) AddItemToTotals(&t, i.invoice, i.kind, i.net, i.vat, i.gross, 1);
  const int basic = KindSumRowOf(1, kItemRegisterKindSums), reduced = KindSumRowOf(12, kItemRegisterKindSums);
  EXPECT_EQ(reduced, KindSumRowOf(2, kItemRegisterKindSums));
  EXPECT_EQ(KindSumRowOf(6, kItemRegisterKindSums), -1);
  EXPECT_DOUBLE_EQ(t.group[1].net[basic], 40.00);
  EXPECT_DOUBLE_EQ(ROUND(t.group[1].net[reduced], 2), 62.00);
  EXPECT_DOUBLE_EQ(ROUND(t.group[1].vat[reduced], 2), 2.96);
  EXPECT_DOUBLE_EQ(ROUND(t.group[1].gross[reduced], 2), 64.96);
  const int exempt = KindSumRowOf(4, kItemRegisterKindSums);
  EXPECT_DOUBLE_EQ(t.group[0].gross[exempt], 30.00);
  EXPECT_DOUBLE_EQ(ROUND(t.totalNet, 2), 146.23);
  EXPECT_DOUBLE_EQ(ROUND(t.totalVat, 2), 12.87);
  EXPECT_DOUBLE_EQ(ROUND(t.totalGross, 2), 169.10);
}

TEST_F(ItemRegister, TheSumsPageFromTheReceiptRegister) {
  Key('e');        // " Ewidencja "
  Key('a');        // " Suma ": the filters
  Key(kKeyF2);
  Key('t');        // with the check
  Snap();          // the page
  Key(kKeyEsc);
  Key(kKeyEsc);    // out of the item register
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_GE(Snapshots().size(), 1u) << AllShots();
  const std::string& page = Snapshots()[0];
  EXPECT_TRUE(Shows(page, "Sumy rejestru paragonów.")) << page;
  const std::string taxi = LineOf(page, "ryczałt taxi");
  for (const char* v : {" 4.0", "62.00", "2.96", "64.96"}) EXPECT_NE(taxi.find(v), std::string::npos) << v << page;
  const std::string razem = LineOf(page, "RAZEM");
  for (const char* v : {"146.23", "12.87", "169.10"}) EXPECT_NE(razem.find(v), std::string::npos) << v << page;
  const std::string reduced2 = LineOf(page, "s.obniżona");
  EXPECT_NE(reduced2.find("14.94"), std::string::npos) << page;
}

// An item whose receipt exists is refused; one whose receipt is gone goes.
TEST_F(ItemRegister, OnlyAnItemWithoutItsReceiptIsDeleted) {
  AddItem(99, 9, "20260101", "", "Sierota", 1, 23, 1, 1.00, 0.23, 1.23);
  d4flush_files(s);
  Key('e');
  Key('u');        // " Usuń " on the orphan of 01-01, first in date order
  Key('t');
  Key(kKeyHome);
  Key('u');        // on an item of PA/1: refused after the question
  Key('t');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_GE(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Items("NA1,REK").size() == 6u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Pozycję można usunąć tylko poprzez ewidencję dokumentów !")) << AllShots();
}

// " Filtry " by the VAT code and by the goods code; the turnover of the
// goods: KAWA sold twice, 40.00 net and 49.20 gross.
TEST_F(ItemRegister, FiltersAndTheGoodsTurnover) {
  Key('e');
  Key('f');
  for (int i = 0; i < 3; ++i) Key(kKeyDown);
  Key(kKeyEnter);  // "kod towaru....."
  Type("kawa");
  Key(kKeyEnter);
  Key(kKeyF2);
  Snap();          // one item
  Key('d');
  Key('o');        // " Obroty ": the filters again
  Key(kKeyF2);
  Snap();          // the turnover list
  Key(kKeyEsc);
  Key('t');        // "Czy usunąć filtry ?"
  Snap();
  Key(kKeyEsc);    // the print menu
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Kawa ziarnista")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], "Chleb")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "FILTR !!!")) << Snapshots()[0];
  const std::string kawa = LineOf(Snapshots()[1], "KAWA");
  for (const char* v : {"2.000", "40.00", "49.20"}) EXPECT_NE(kawa.find(v), std::string::npos) << v << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "Chleb")) << Snapshots()[2];
}

// " Drukuj " / " Rejestr ": a row per receipt with its net and VAT by rate
// (the taxi line only in the gross), the totals row of '*'; from Lp 2 the
// first receipt's row is left out but the totals still hold every item;
// the table file and its index are gone afterwards.
TEST_F(ItemRegister, TheSummaryTableFromAStartNumber) {
  printtest::g_setup = printtest::Setup{};
  std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", data.c_str());
  SetPrintSettingsDialog(printtest::SpoolDialog);
  env->copiesLeft = 0;
  for (const char* start : {"1", "2"}) {
    SCOPED_TRACE(start);
    std::filesystem::remove_all(data + "/spool");
    Key('e');
    Key('d');
    Key('r');          // the filters
    Key(kKeyF2);
    Key(kKeyDel);
    Type(start);       // "Podaj numer Lp, od której rozpocząć wydruk -"
    Key(kKeyEnter);
    Key(kKeyF2);       // the columns as they are
    Key(kKeyEnter, 300);
    Key(kKeyEsc);      // the print menu
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunScreen([] { ReceiptRegister(); });
    const std::string out = printtest::SpoolText(data + "/spool");
    for (const char* v : {"114.16", "40.00", "9.20", "12.00", "0.96", "14.23", "0.71", "30.00", "169.10", "*****"})
      if (std::string(start) == "1" || (std::string(v) != "114.16" && std::string(v) != "9.20"))
        EXPECT_NE(out.find(v), std::string::npos) << v << "\n" << out << AllShots();
    EXPECT_EQ(out.find("PA/1/26") != std::string::npos, std::string(start) == "1") << out;
    EXPECT_NE(out.find("PA/4/26"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(data + "/Q5ESPP26.DBF"));
    EXPECT_FALSE(std::filesystem::exists(data + "/Q5ESPP26.MDX"));  // nor its index
  }
  deinit_prn();
  SetPrintSettingsDialog(nullptr);
  PrnJobSettings = PrintJobSettings{};
}

// The chart's lines: goods KAWA counts its two in February only; the
// account of the coffee line its net; a line without a criterion stays
// hidden; an item of another year counts nowhere.
TEST_F(ItemRegister, TheChartLinesByGoodsAndByAccount) {
  AddItem(1, 1, "20250210", "KAWA", "Kawa ziarnista", 1, 23, 5, 100.00, 23.00, 123.00);
  CoffeeAccount();
  ItemChartLine lines[4];
  lines[0].goodsOn = true;
  std::snprintf(lines[0].code, sizeof lines[0].code, "%-18s", "KAWA");
  lines[1].accountOn = true;
  std::snprintf(lines[1].account, sizeof lines[1].account, "700-0001");
  std::snprintf(lines[1].accountName, sizeof lines[1].accountName, "Sprzedaz kawy");
  MonthlyChartLine chart[4];
  const int rc = SumItemChartLines(lines, [](const std::function<void()>& each) {
    DbfTable* items = ItemsTable();
    for (int r = d4top(items); r == 0 && !d4eof(items); r = d4skip(items, 1)) {
      if (SeekAccountByRecord(f4long(ItemField("KON"))) != 0) d4blank(AccountsBinding.table);
      each();
    }
    return 0;
  }, chart);
  ASSERT_EQ(rc, 0);
  EXPECT_TRUE(chart[0].shown);
  EXPECT_EQ(chart[0].name, "  KAWA ");
  EXPECT_EQ(chart[1].name, "   Sprzedaz kawy");
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(chart[0].quantities[m], m == 1 ? 2 : 0) << m;
    EXPECT_EQ(chart[1].values[m], m == 1 ? 40.00 : 0) << m;
  }
  EXPECT_FALSE(chart[2].shown);
}

// " Wykres " from the register: the filters, "1. ILOŚCIOWY", KAWA for line
// 1 and F2, then the chart with its legend.
TEST_F(ItemRegister, TheChartFromTheRegister) {
  Key('e');
  Key('w');        // " Wykres ": the filters
  Key(kKeyF2);
  Key(kKeyEnter);  // "1. ILOŚCIOWY"
  Snap();
  Type("kawa");
  Key(kKeyF2);
  Key(kKeyEnter);  // the chart's kind
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);    // "Czy usunąć filtry ?"
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Określ filtry dla poszczególnych linii wykresu")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "kod towaru")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "MIESIĘCZNY RAPORT GRAFICZNY 2026")) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[1], "KAWA")) << Snapshots()[1];
}

// " Drukuj " / " Konta  " without groups: the coffee's account with its
// line, the items without an account in the row keyed 99999, the totals.
TEST_F(ItemRegister, TheAccountStructureOfTheItems) {
  CoffeeAccount();
  Key('e');
  Key('d');
  Key('k');        // " Konta  ": the filters
  Key(kKeyF2);
  Key(kKeyEnter);  // "1. BEZ GRUP"
  Key('t');        // "Czy budować strukturę kont ?"
  Snap();          // the list
  Key(kKeyEsc);
  Key(kKeyEsc);    // "Czy usunąć filtry ?"
  Key(kKeyEsc);    // the print menu
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_GE(Snapshots().size(), 1u) << AllShots();
  const std::string& list = Snapshots()[0];
  EXPECT_TRUE(Shows(list, "Struktura kont dla paragonów.")) << list;
  const std::string coffee = LineOf(list, "700-0001");
  for (const char* v : {"Sprzedaz kawy", "40.00", "9.20", "49.20"})
    EXPECT_NE(coffee.find(v), std::string::npos) << v << list;
  EXPECT_EQ(Rows("Q5KONTE.DBF", "REC,NUM,NET,VAT,NIV,BRU"),
            (std::vector<std::string>{"99999||116.23|3.67|119.9|119.9", "7|700-0001|40.0|9.2|49.2|49.2",
                                      "None|********|156.23|12.87|169.1|169.1"}))
      << AllShots();
}

}  // namespace
