// The position registers of the warehouse on the headless console: the
// sums page by VAT kind, the goods-code patterns of the filter, the
// deletion of a position with and without its document, the document sums
// of the issue list and the goods turnover (read back by dbfread).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_record.h"
#include "common/goods/stock_params.h"
#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/vat/kind_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "modules/stock/documents/stock_documents.h"
#include "modules/stock/documents/stock_register.h"
#include "modules/stock/documents/stock_twins.h"
#include "modules/stock/registers/position_register.h"
#include "tests/modules/stock/stock_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

TEST(KindSumRows, EachKindFillsTheCellsOfItsRow) {
  KindSums s;
  s.Add(1, 100, 23, 123, 1);
  s.Add(2, 50, 4, 54, 2);
  s.Add(4, 30, 0, 30, 3);
  s.Add(7, 20, 0, 20, 4);
  s.Add(13, 5, 0, 5, 0);
  s.Add(3, 5, 0, 5, 0);
  s.Add(6, 1, 0, 1, 0);  // a kind without a row counts in the totals only
  const int basic = KindSumRowOf(1), reduced = KindSumRowOf(2), exempt = KindSumRowOf(4), outside = KindSumRowOf(7);
  ASSERT_GE(basic, 0);
  EXPECT_EQ(kKindSumRowTable[basic].pageRow, 3);
  EXPECT_EQ(kKindSumRowTable[reduced].pageRow, 5);
  EXPECT_EQ(kKindSumRowTable[exempt].pageRow, 15);
  EXPECT_EQ(kKindSumRowTable[outside].pageRow, 17);
  EXPECT_EQ(KindSumRowOf(3), KindSumRowOf(13));
  EXPECT_EQ(KindSumRowOf(6), -1);
  EXPECT_DOUBLE_EQ(s.net[basic], 100);
  EXPECT_DOUBLE_EQ(s.vat[basic], 23);
  EXPECT_DOUBLE_EQ(s.gross[basic], 123);
  EXPECT_DOUBLE_EQ(s.gross[exempt], 30);  // the exempt net also in the gross cell
  EXPECT_DOUBLE_EQ(s.net[outside], 0);    // not subject to VAT: gross only
  EXPECT_DOUBLE_EQ(s.gross[outside], 20);
  EXPECT_DOUBLE_EQ(s.net[KindSumRowOf(3)], 10);
  EXPECT_DOUBLE_EQ(s.totalNet, 211);
  EXPECT_DOUBLE_EQ(s.totalVat, 27);
  EXPECT_DOUBLE_EQ(s.totalGross, 238);
  EXPECT_DOUBLE_EQ(s.quantity, 10);
}

class PositionRegisterTest : public stocktest::StockScreen {
 protected:
  void SetUp() override {
    StockScreen::SetUp();
    SetYear(2026, "20260315");
    open_envr_win();
    MainOptions.vatRates[0] = 23;
    MainOptions.vatRates[1] = 8;
    ASSERT_EQ(LoadStockParams(), 0);
    for (auto open : {OpenStockIssuesTable, OpenStockIssueItemsTable, OpenGoodsTable}) ASSERT_EQ(open(0), 0);
    for (const char* code : {"AB1", "ABC", "A1C", "X9"}) AddGoods(code);
    d4close(GoodsBinding.table);
    GoodsBinding.table = nullptr;
  }
  void TearDown() override {
    goods::CloseStockUpdateWindow(0);
    StockScreen::TearDown();
  }
  void AddGoods(const char* code) {
    DbfTable* g = GoodsBinding.table;
    ASSERT_EQ(d4append_start(g, 0), 0);
    d4blank(g);
    f4assign(goods::G(goods::kKod), code);
    f4assign(goods::G(goods::kNa1), "Towar");
    f4assign_char(goods::G(goods::kSta), 'A');
    f4assign_double(goods::G(goods::kIlo), 10);
    ASSERT_EQ(d4append(g), 0);
    d4flush(g);
  }
  long AddDocument(long number, double net, double vat, double gross) {
    DbfTable* t = DocumentTable(kIssueTwin);
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(DocumentField(kIssueTwin, "NUM"), number);
    f4assign(DocumentField(kIssueTwin, "DAT"), "20260312");
    f4assign_long(DocumentField(kIssueTwin, "REC"), d4reccount(t) + 1);
    f4assign_double(DocumentField(kIssueTwin, "NET"), net);
    f4assign_double(DocumentField(kIssueTwin, "VAT"), vat);
    f4assign_double(DocumentField(kIssueTwin, "BRU"), gross);
    EXPECT_EQ(d4append(t), 0);
    d4flush(t);
    return f4long(DocumentField(kIssueTwin, "REC"));
  }
  void AddPosition(long rec, const char* code, int kind, double wan, double wav, double wab, double ilo = 1,
                   char booked = 'N') {
    DbfTable* p = PositionTable(kIssueTwin);
    ASSERT_EQ(d4append_start(p, 0), 0);
    d4blank(p);
    auto F = [](const char* n) { return PositionField(kIssueTwin, n); };
    f4assign_long(F("REK"), rec);
    f4assign(F("KOT"), code);
    f4assign(F("NA1"), "Towar");
    f4assign(F("DAT"), "20260312");
    f4assign_long(F("VAT"), kind);
    f4assign_double(F("WAN"), wan);
    f4assign_double(F("WAV"), wav);
    f4assign_double(F("WAB"), wab);
    f4assign_double(F("ILO"), ilo);
    f4assign_char(F("STP"), booked);
    ASSERT_EQ(d4append(p), 0);
    d4flush(p);
  }
  std::vector<std::string> Positions(const char* fields) { return DbfRows(data + "/Q5MAWE26.DBF", fields); }
};

// The view under the goods-in position register names the pointed
// position's VAT kind, as the positions window does: "ZEROWA" for kind 3,
// not a bare 3.
TEST_F(PositionRegisterTest, TheViewNamesThePositionsVatKind) {
  for (auto open : {OpenStockReceiptsTable, OpenStockReceiptItemsTable}) ASSERT_EQ(open(0), 0);
  DbfTable* t = DocumentTable(kGoodsInTwin);
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign_long(DocumentField(kGoodsInTwin, "NUM"), 1);
  f4assign(DocumentField(kGoodsInTwin, "DAT"), "20260312");
  f4assign_long(DocumentField(kGoodsInTwin, "REC"), 1);
  ASSERT_EQ(d4append(t), 0);
  DbfTable* p = PositionTable(kGoodsInTwin);
  ASSERT_EQ(d4append_start(p, 0), 0);
  d4blank(p);
  f4assign_long(PositionField(kGoodsInTwin, "REK"), 1);
  f4assign_long(PositionField(kGoodsInTwin, "NUM"), 1);
  f4assign(PositionField(kGoodsInTwin, "DAT"), "20260312");
  f4assign(PositionField(kGoodsInTwin, "KOT"), "AB1");
  f4assign(PositionField(kGoodsInTwin, "NA1"), "Towar");
  f4assign_long(PositionField(kGoodsInTwin, "VAT"), 3);
  f4assign_double(PositionField(kGoodsInTwin, "ILO"), 2);
  ASSERT_EQ(d4append(p), 0);
  d4flush_files(s);
  Snap();
  Key(kKeyEsc);
  RunScreen([] { PositionRegister(kGoodsInTwin); });
  ASSERT_EQ(Snapshots().size(), 1u);
  std::string row;
  for (const std::string& l : screentest::Lines(Snapshots()[0]))
    if (l.find("stawka VAT...") != std::string::npos) row = l;
  EXPECT_NE(row.find("stawka VAT... ZEROWA"), std::string::npos) << Snapshots()[0];
}

// " Suma " over the positions of March by VAT kind: each amount in its row
// (0-based 3 podstawowa, 5 obniżona, 15 zwolniona, 17 nie podlega VAT, 20
// RAZEM) at the columns 33, 48 and 63 of the page.
TEST_F(PositionRegisterTest, TheSumsPageByVatKind) {
  const long rec = AddDocument(1, 200, 27, 227);
  AddPosition(rec, "AB1", 1, 100, 23, 123);
  AddPosition(rec, "ABC", 2, 50, 4, 54);
  AddPosition(rec, "A1C", 4, 30, 0, 30);
  AddPosition(rec, "X9", 7, 20, 0, 20);
  Key('a');        // " Suma "
  Key(kKeyF2);     // the filter window: no item, confirmed
  Key(kKeyEsc);    // summed without the check
  Snap();
  Key(kKeyEsc);    // the page
  Key(kKeyEsc);
  RunScreen([] { PositionRegister(kIssueTwin); });
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  const std::string& shot = Snapshots()[0];
  EXPECT_TRUE(Shows(shot, "SUMA EWIDENCJI WYDAŃ")) << shot;
  const std::vector<std::string> lines = screentest::Lines(shot);
  auto rowWith = [&](const std::string& label) {
    for (const std::string& l : lines)
      if (l.find(label) != std::string::npos) return l;
    return std::string();
  };
  // The characters of a line (its Polish letters are two bytes each).
  auto chars = [](const std::string& line) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80 && !out.empty()) out.back() += line[i];
      else out.push_back(std::string(1, line[i]));
    }
    return out;
  };
  const std::string basic = rowWith("stawka podstawowa");
  const std::size_t at = basic.find("stawka podstawowa");
  ASSERT_NE(at, std::string::npos) << shot;
  // The page's column 0 on the screen (the frame before it is one-byte).
  std::size_t origin = 0;
  {
    const std::vector<std::string> c = chars(basic.substr(0, at));
    origin = c.size() - 2;
  }
  auto cell = [&](const std::string& line, int col) {
    const std::vector<std::string> c = chars(line);
    std::string out;
    for (std::size_t i = origin + col; i < origin + col + 12 && i < c.size(); ++i) out += c[i];
    return out;
  };
  EXPECT_EQ(cell(basic, 33), "      100.00") << basic;
  EXPECT_EQ(cell(basic, 48), "       23.00") << basic;
  EXPECT_EQ(cell(basic, 63), "      123.00") << basic;
  const std::string reduced = rowWith("stawka obniżona");
  EXPECT_EQ(cell(reduced, 33), "       50.00") << reduced;
  EXPECT_EQ(cell(reduced, 63), "       54.00") << reduced;
  const std::string exempt = rowWith("zwolniona");
  EXPECT_EQ(cell(exempt, 33), "       30.00") << exempt;
  EXPECT_EQ(cell(exempt, 63), "       30.00") << exempt;
  const std::string outside = rowWith("nie podlega VAT");
  EXPECT_EQ(cell(outside, 33), "            ") << outside;
  EXPECT_EQ(cell(outside, 63), "       20.00") << outside;
  const std::string total = rowWith("RAZEM");
  EXPECT_EQ(cell(total, 33), "      200.00") << total;
  EXPECT_EQ(cell(total, 48), "       27.00") << total;
  EXPECT_EQ(cell(total, 63), "      227.00") << total;
}

// The goods-code patterns of the filter: "AB*" keeps the codes starting AB;
// "A?C" followed by blanks only three-character codes with A and C there.
TEST_F(PositionRegisterTest, GoodsCodePatterns) {
  const long rec = AddDocument(1, 0, 0, 0);
  for (const char* code : {"AB1", "ABC", "A1C", "AXCD", "X9"}) AddPosition(rec, code, 1, 1, 0, 1);
  DbfTable* p = PositionTable(kIssueTwin);
  DbfField* kot = PositionField(kIssueTwin, "KOT");
  const int width = static_cast<int>(f4len(kot));
  struct Case {
    std::string pattern;
    std::vector<std::string> kept;
  } cases[] = {{"AB*", {"AB1", "ABC"}}, {"A?C", {"ABC", "A1C"}}, {"*", {"AB1", "ABC", "A1C", "AXCD", "X9"}},
               {"ab*", {"AB1", "ABC"}}};
  for (const Case& c : cases) {
    std::string pattern = c.pattern;
    pattern.resize(static_cast<std::size_t>(width), ' ');
    std::vector<std::string> kept;
    for (int rc = d4top(p); rc == 0 && !d4eof(p); rc = d4skip(p, 1))
      if (PositionCodeMatches(kot, pattern.c_str()))
        kept.push_back(std::string(f4ptr(kot), f4ptr(kot) + width).substr(0, std::string(f4ptr(kot), width).find(' ')));
    EXPECT_EQ(kept, c.kept) << c.pattern;
  }
}

// The filter window shows the goods' name under its code and the
// contractor's name under its code; a pattern shows no name.
TEST_F(PositionRegisterTest, TheFilterShowsTheNamesBesideTheCodes) {
  ASSERT_EQ(OpenGoodsTable(0), 0);
  ASSERT_EQ(goods::SeekGoodsByCode("ABC"), 0);
  f4assign(goods::G(goods::kNa1), "Kawa ziarnista");
  ASSERT_EQ(d4write(GoodsBinding.table, d4recno(GoodsBinding.table)), 0);
  d4close(GoodsBinding.table);
  GoodsBinding.table = nullptr;
  ASSERT_EQ(OpenContractorsTable(0), 0);
  DbfTable* c = ContractorsBinding.table;
  ASSERT_EQ(d4append_start(c, 0), 0);
  d4blank(c);
  f4assign(BoundField(&ContractorsBinding, "KOD"), "SKLEP1");
  f4assign(BoundField(&ContractorsBinding, "NA1"), "Sklep nr 1 Łódź"_cp);
  ASSERT_EQ(d4append(c), 0);
  d4close(c);
  ContractorsBinding.table = nullptr;
  const long rec = AddDocument(1, 1, 0, 1);
  AddPosition(rec, "ABC", 1, 1, 0, 1);
  struct Case {
    const char* code;
    int item;          // rows down to the item in the window
    const char* name;  // shown under it, or null
  } cases[] = {{"ABC", 2, "Kawa ziarnista"}, {"A*", 2, nullptr}, {"SKLEP1", 3, "Sklep nr 1 Łódź"}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.code);
    Snapshots().clear();
    Key('f');  // " Filtry "
    for (int i = 0; i < cs.item; ++i) Key(kKeyDown);
    Key(kKeyEnter);
    Type(cs.code);
    Key(kKeyEnter);
    Snap();
    Key(kKeyEsc);  // the filter left unchanged
    Key(kKeyEsc);
    RunScreen([] { PositionRegister(kIssueTwin); });
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    const std::string& shot = Snapshots()[0];
    if (cs.name) {
      EXPECT_TRUE(Shows(shot, cs.name)) << shot;
    } else {
      EXPECT_FALSE(Shows(shot, "Kawa ziarnista")) << shot;
    }
  }
}

// " Usuń ": a position whose document exists is refused; one left without
// its document (booked on the stock) goes with its booking taken back.
TEST_F(PositionRegisterTest, APositionIsDeletedOnlyWithoutItsDocument) {
  const long rec = AddDocument(1, 1, 0, 1);
  AddPosition(rec, "AB1", 1, 1, 0, 1);
  AddPosition(99, "X9", 1, 1, 0, 1, 3, 'T');  // its document gone, 3 booked
  Key(kKeyHome);
  Key('u');
  Key('t');        // "Czy usunąć pozycję ?"
  Snap();
  Key(kKeyEnter);  // refused
  Key(kKeyEnd);
  Key('u');
  Key('t');
  Key(kKeyEnter);  // the stock report
  Key(kKeyEsc);
  RunScreen([] { PositionRegister(kIssueTwin); });
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(Shows(Snapshots()[0], "Pozycję można usunąć tylko poprzez ewidencję dokumentów !")) << Snapshots()[0];
  EXPECT_EQ(Positions("KOT"), (std::vector<std::string>{"AB1"})) << AllShots();
  EXPECT_EQ(DbfRows(data + "/Q5TOWA26.DBF", "KOD,ILO"),
            (std::vector<std::string>{"AB1|10.0", "ABC|10.0", "A1C|10.0", "X9|13.0"}));
}

// The issue list's " Suma ": three consistent documents give their count
// and totals; with one whose totals differ (answered "T") "Błąd
// dokumentów !" and no page.
TEST_F(PositionRegisterTest, DocumentSumsCheckEveryDocument) {
  for (long n = 1; n <= 3; ++n) {
    const long rec = AddDocument(n, 10 * n, 2 * n, 12 * n);
    AddPosition(rec, "AB1", 1, 10 * n, 2 * n, 12 * n);
  }
  Key('a');
  Key(kKeyF2);   // the filter window confirmed
  Snap();
  Key(kKeyEsc);  // the page
  Key(kKeyEsc);
  RunScreen([] { IssueRegister(); });
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Sumy dokumentów wydań")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "dokumentów     3")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "netto             60.00")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "brutto            72.00")) << Snapshots()[0];

  // The second document's position changed behind its header.
  DbfTable* p = PositionTable(kIssueTwin);
  ASSERT_EQ(d4go(p, 2), 0);
  f4assign_double(PositionField(kIssueTwin, "WAN"), 21);
  ASSERT_EQ(d4write(p, 2), 0);
  d4flush(p);
  Snapshots().clear();
  Key('a');
  Key(kKeyF2);
  Snap();
  Key('t');        // go on after the difference
  Snap();
  Key(kKeyEnter);  // "Błąd dokumentów !"
  Key(kKeyEsc);
  RunScreen([] { IssueRegister(); });
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Nie zgadza się podsumowanie dokumentu z sumą pozycji !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Błąd dokumentów !")) << Snapshots()[1];
  EXPECT_FALSE(Shows(AllShots(), "Sumy dokumentów wydań"));
}

// " Drukuj " / " Obroty ": every goods card, those without positions with
// 0.000; "Na ilość powyżej -" 5 leaves only those above 5.
TEST_F(PositionRegisterTest, TheGoodsTurnoverListsEveryCard) {
  const long rec = AddDocument(1, 0, 0, 0);
  AddPosition(rec, "AB1", 1, 10, 2.3, 12.3, 6);
  AddPosition(rec, "AB1", 1, 10, 2.3, 12.3, 1);
  AddPosition(rec, "X9", 1, 5, 1.15, 6.15, 2);
  Key('r');
  Key('o');      // " Drukuj " / " Obroty "
  Key(kKeyF2);   // the filter window confirmed
  Snap();
  Key('f');      // "Na ilość powyżej -"
  Type("5");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);  // the list
  Key(kKeyEsc);  // out of " Drukuj "
  Key(kKeyEsc);
  RunScreen([] { PositionRegister(kIssueTwin); });
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  const std::string& all = Snapshots()[0];
  EXPECT_TRUE(Shows(all, "Obrót ilościowy towarów - wydanie.")) << all;
  for (const char* code : {"AB1", "ABC", "A1C", "X9"}) EXPECT_TRUE(Shows(all, code)) << code << all;
  EXPECT_TRUE(Shows(all, "7.000")) << all;
  EXPECT_TRUE(Shows(all, "0.000")) << all;
  const std::string& above = Snapshots()[1];
  EXPECT_TRUE(Shows(above, "AB1")) << above;
  EXPECT_FALSE(Shows(above, "X9 ")) << above;
  EXPECT_FALSE(Shows(above, "ABC")) << above;
}

}  // namespace
