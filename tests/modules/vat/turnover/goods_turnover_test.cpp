// The goods and services turnover of purchase positions: each position's
// quantity, net and gross by its kind, deduction and currency view (every
// amount converted once), and the goods list of a positions browse summed
// per code as an independent reading of the positions sums them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/screen/browse/browse.h"
#include "env/screen/screen.h"
#include "modules/vat/turnover/turnover_lists.h"
#include "modules/vat/turnover/turnover_sums.h"
#include "tests/modules/vat/turnover/turnover_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace turnovertest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// Appends purchase positions straight into the positions table and checks their turnover at two
// levels. The first test calls the per-position functions on the record just added; the other two
// open the goods or services list from a browse driven by scripted keys. For the lists the keys
// and snapshots are queued first, RunPositionsBrowse then uses them up, and after that the tables
// are closed and the positions file is summed again in Python to be matched with the rows on the
// screen. The tables are reached through shared bindings, so what a helper opens stays open for
// the list until d4close_all.
struct Pos {
  int kind = 1;
  const char* code = "T1";
  // 1 marks goods and 2 a service; the services list sums only the latter.
  int zrp = 1;
  // ILO is the quantity of kinds 1, 2, 5 and 6, ILK that of a correction such as kind 3. The
  // amounts divide the same way: WAN, WAV and WAB for the former, KRN and KRV for the latter.
  double ilo = 1, ilk = 0;
  double wan = 0, wav = 0, wab = 0, krn = 0, krv = 0;
  // 4, 8 or 9 makes the position half-deductible in the Python sums below; the default 1 keeps the
  // whole net.
  const char* czo = "1";
  double vas = 23;
  // KVA is the VAT rate and KKS the book rate of the currency; 1 in both leaves the amounts as
  // they are.
  double kva = 1, kks = 1;
};

class GoodsTurnover : public TurnoverScreen {
 protected:
  static DbfField* P(const char* name) { return BoundField(&PurchaseItemsBinding, name); }
  // The appended record stays the current one, and the conversion test relies on that: it passes
  // the table, not a record number, to the turnover functions. Callers name only the fields that
  // matter, in the order Pos declares them, as designated initializers require.
  static void Add(const Pos& p) {
    DbfTable* t = PurchaseItemsBinding.table;
    d4changed(t, 0);
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(P("TYV"), p.kind);
    f4assign_long(P("REK"), 1);
    f4assign(P("KOT"), p.code);
    f4assign_long(P("ZRP"), p.zrp);
    f4assign_double(P("ILO"), p.ilo);
    f4assign_double(P("ILK"), p.ilk);
    f4assign_double(P("WAN"), p.wan);
    f4assign_double(P("WAV"), p.wav);
    f4assign_double(P("WAB"), p.wab);
    f4assign_double(P("KRN"), p.krn);
    f4assign_double(P("KRV"), p.krv);
    f4assign(P("CZO"), p.czo);
    f4assign_double(P("VAS"), p.vas);
    f4assign_double(P("KVA"), p.kva);
    f4assign_double(P("KKS"), p.kks);
    // The name repeats the code, so the browse, whose only column is NA1, shows which position is
    // which.
    f4assign(P("NA1"), p.code);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  void AddGoods(std::initializer_list<const char*> codes) {
    ASSERT_EQ(OpenGoodsTable(0), 0);
    DbfTable* t = GoodsBinding.table;
    for (const char* c : codes) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign(BoundField(&GoodsBinding, "KOD"), c);
      f4assign(BoundField(&GoodsBinding, "NA1"), (std::string("Towar ") + c).c_str());
      // 99 is a marker in both ILO and WSN: a list that wrote its sums into the shared goods table
      // would overwrite it, and the end of the list test reads it back.
      f4assign_double(BoundField(&GoodsBinding, "ILO"), 99);
      f4assign_double(BoundField(&GoodsBinding, "WSN"), 99);
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
  }
  void AddServices(std::initializer_list<const char*> codes) {
    ASSERT_EQ(OpenServicesTable(0), 0);
    DbfTable* t = ServicesBinding.table;
    for (const char* c : codes) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign(BoundField(&ServicesBinding, "KOD"), c);
      f4assign(BoundField(&ServicesBinding, "NA1"), (std::string("Usluga ") + c).c_str());
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
  }
};

// A position in EUR at 4.00 (VAT rate 4.10): its 100.00 net, 23.00 VAT,
// 123.00 gross in each view.  The book view adds the VAT to the net; a
// half-deductible position halves the net (and of a correction the VAT of
// its net).  Each amount is converted once: in the book view the goods
// net of a basic purchase is 4 x 100 + 4 x 23 = 492, the services gross
// 4 x 123 = 492.
TEST_F(GoodsTurnover, EachAmountIsConvertedOnceInEveryView) {
  struct Case {
    const char* name;
    Pos p;
    // 0 converts at the VAT rate, 1 at the book rate, 2 leaves the currency: 100.00 net becomes
    // 410, 400 (before the VAT is added) or 100.
    int view;
    double goodsNet, goodsGross, servicesNet, servicesGross, quantity;
  } cases[] = {
      {"FV at VAT rate", {.ilo = 2, .wan = 100, .wav = 23, .wab = 123, .kva = 4.1, .kks = 4}, 0, 410, 504.3, 410,
       504.3, 2},
      {"FV at book rate", {.ilo = 2, .wan = 100, .wav = 23, .wab = 123, .kva = 4.1, .kks = 4}, 1, 492, 492, 492, 492,
       2},
      {"FV in currency", {.ilo = 2, .wan = 100, .wav = 23, .wab = 123, .kva = 4.1, .kks = 4}, 2, 100, 123, 100, 123,
       2},
      {"FV half at book rate",
       {.wan = 100, .wav = 23, .wab = 123, .czo = "4", .kva = 4.1, .kks = 4}, 1, 246, 492, 492, 492, 1},
      {"FV half at VAT rate",
       {.wan = 100, .wav = 23, .wab = 123, .czo = "4", .kva = 4.1, .kks = 4}, 0, 205, 504.3, 205, 504.3, 1},
      {"FK at book rate", {.kind = 3, .ilk = -1, .krn = -100, .krv = -23, .kva = 4.1, .kks = 4}, 1, -492, -584, -492,
       -584, -1},
      {"FK half at book rate",
       {.kind = 3, .ilk = -1, .krn = -100, .krv = -23, .czo = "4", .kva = 4.1, .kks = 4}, 1, -223, -269, -446, -492,
       -1},
      {"FK in PLN", {.kind = 3, .ilk = -1, .krn = -100, .krv = -23}, 0, -100, -123, -100, -123, -1},
  };
  for (const Case& c : cases) {
    Add(c.p);
    DbfTable* t = PurchaseItemsBinding.table;
    // Both functions get the same record, whose ZRP is 1, and both must count it; with these
    // arguments the choice between goods and services is not made here.
    PositionTurnover g = GoodsPositionTurnover(t, 0, c.view, 0);
    PositionTurnover s = ServicePositionTurnover(t, 0, c.view, 0);
    EXPECT_TRUE(g.counted && s.counted) << c.name;
    // EXPECT_DOUBLE_EQ allows only a few units in the last binary place, so an amount that is a
    // hundredth off fails.
    EXPECT_DOUBLE_EQ(g.net, c.goodsNet) << c.name;
    EXPECT_DOUBLE_EQ(g.gross, c.goodsGross) << c.name;
    EXPECT_DOUBLE_EQ(s.net, c.servicesNet) << c.name;
    EXPECT_DOUBLE_EQ(s.gross, c.servicesGross) << c.name;
    EXPECT_DOUBLE_EQ(g.quantity, c.quantity) << c.name;
  }
}

// The handlers ignore their int, which is there to fit the function type MenuDefineItem takes.
// They read the binding when the item is chosen, so the table must be open by then.
int GoodsItem(int) { return GoodsTurnoverList(PurchaseItemsBinding.table, 0, 3); }
int ServicesItem(int) { return ServicesTurnoverList(PurchaseItemsBinding.table, 0, 3); }

// Runs a browse over the purchase positions whose menu calls the goods list.
void RunPositionsBrowse() {
  // The window selected on entry is kept, because the menu items go to whichever window is
  // selected; it is selected again before the browse is set up.
  int desk = w4select(-1);
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Obroty ", 1, 'o', 0, GoodsItem, nullptr);
  MenuDefineItem(" Usługi "_cp, 2, 'u', 0, ServicesItem, nullptr);
  w4select(desk);
  ScrollColumn columns[3];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(BoundFieldSlot(&PurchaseItemsBinding, "NA1"), 0, "nazwa");
  BrowseDefinition* b = nullptr;
  DbfTable* t = PurchaseItemsBinding.table;
  // If the browse can't be allocated it is skipped, but the menu is still closed and the script
  // cleared, so unused keys don't reach a later run.
  if (allocate_browse(&b, t, PurchaseItemsBinding.tags[0], columns, menu) == 0) {
    zrob_browse(0, 0, 0);
    free_browse(&b);
  }
  w4close(menu);
  platform::HeadlessClearScript();
}

TEST_F(GoodsTurnover, TheListSumsThePositionsPerGoodsCode) {
  AddGoods({"T1", "T2", "T3"});
  Add({.code = "T1", .ilo = 3, .wan = 300, .wav = 69, .wab = 369});
  // Half-deductible: the net counts as 100.02 / 2 = 50.01, the gross stays 123.02.
  Add({.code = "T1", .ilo = 1, .wan = 100.02, .wav = 23, .wab = 123.02, .czo = "4"});
  Add({.kind = 3, .code = "T1", .ilk = -1, .krn = -50, .krv = -11.5});
  // Rounding happens at each step: net -33.33 / 2 = -16.67, VAT of the net -7.67, its half -3.84,
  // gross -16.67 - 3.84 = -20.51.
  Add({.kind = 3, .code = "T2", .ilk = -2, .krn = -33.33, .krv = -7.67, .czo = "4"});
  Add({.kind = 2, .code = "T2", .ilo = 5, .wan = 10, .wab = 10});
  // BRAK is not among the goods added, so the list stops with an alarm; the Enter queued after the
  // first Snap dismisses it.
  Add({.code = "BRAK", .ilo = 1, .wan = 1, .wab = 1});
  SetTurnoverCaller(0, nullptr, nullptr, 0);
  Key('o');
  Snap();          // the missing code
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunPositionsBrowse();
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Brak towaru w spisie !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "BRAK")) << Snapshots()[0];
  const std::string& list = Snapshots()[1];
  EXPECT_TRUE(Shows(list, "Obrót ilościowy towarów w zakupach w PLN dla rozliczenia VAT")) << list;
  d4close_all(s);
  // R rounds halves away from zero, unlike Python's own round; the 1e-7 lifts halves that binary
  // fractions store slightly too low.
  std::vector<std::string> expected = Script(
      "import math\n"
      "def R(x): return math.copysign(math.floor(abs(x) * 100 + 0.5 + 1e-7) / 100, x)\n"
      "s = {}\n"
      "for r in t:\n"
      "    d = 2 if r['CZO'] in ('4', '8', '9') else 1\n"
      "    if r['TYV'] in (1, 2, 5, 6):\n"
      "        q, n, g = r['ILO'], R(r['WAN'] / d), r['WAB']\n"
      "    else:\n"
      "        w = R(r['KRN'] * r['VAS'] / 100) if d == 2 else r['KRV']\n"
      "        v = R(w / d)\n"
      "        n = R(r['KRN'] / d)\n"
      "        q, g = r['ILK'], n + v\n"
      "    o = s.setdefault(r['KOT'].strip(), [0, 0, 0])\n"
      "    o[0] += q; o[1] += n; o[2] += g\n"
      "for c in ('T1', 'T2', 'T3'):\n"
      "    o = s.get(c, [0, 0, 0])\n"
      "    print('%s|%.4f|%.2f|%.2f' % (c, o[0], o[1], o[2]))\n",
      PositionsFile());
  ASSERT_EQ(expected.size(), 3u);
  // Net 300 + 50.01 - 50 = 300.01; gross 369 + 123.02 - 61.50 = 430.52; quantity 3 + 1 - 1 = 3.
  EXPECT_EQ(expected[0], "T1|3.0000|300.01|430.52");
  for (const std::string& e : expected) {
    std::string code = e.substr(0, 2);
    std::string row = RowWith(list, "Towar " + code);
    ASSERT_FALSE(row.empty()) << list;
    std::size_t a = e.find('|'), b = e.find('|', a + 1), c = e.find('|', b + 1);
    // The length stops one character short of the separator, dropping the fourth decimal: 3.0000
    // becomes 3.000. The blank put before it below keeps 13.000 from matching.
    std::string quantity = e.substr(a + 1, b - a - 2);  // shown with 3 decimals
    EXPECT_TRUE(Shows(row, " " + quantity)) << row << " " << quantity;
    EXPECT_TRUE(Shows(row, e.substr(b + 1, c - b - 1))) << row << " " << e;
    EXPECT_TRUE(Shows(row, e.substr(c + 1))) << row << " " << e;
  }
  // The goods table keeps its own values.
  std::vector<std::string> goods = DbfRows(data + "/Q5TOWA25.DBF", "KOD,ILO,WSN");
  EXPECT_EQ(goods[0], "T1|99.0|99.0");
}

// The services list sums the positions marked as services (ZRP 2) per
// code; goods positions stay out of it, a missing code is passed over.
TEST_F(GoodsTurnover, TheServicesListSumsTheServicePositionsPerCode) {
  AddServices({"U1", "U2"});
  Add({.code = "U1", .zrp = 2, .ilo = 2, .wan = 200, .wav = 46, .wab = 246});
  // 80.01 / 2 = 40.005 rounds up to 40.01, which gives U1 its net of 240.01.
  Add({.code = "U1", .zrp = 2, .ilo = 1, .wan = 80.01, .wav = 18.4, .wab = 98.41, .czo = "4"});
  Add({.kind = 3, .code = "U2", .zrp = 2, .ilk = -1, .krn = -40, .krv = -9.2});
  // A goods position under a service's code: if it were summed, U2 would show a net of 660.00
  // instead of -40.00.
  Add({.code = "U2", .zrp = 1, .ilo = 7, .wan = 700, .wav = 161, .wab = 861});
  // U9 has no card, yet no Enter is queued for an alarm: the single snapshot must already be the
  // list.
  Add({.code = "U9", .zrp = 2, .ilo = 1, .wan = 5, .wab = 5});
  SetTurnoverCaller(0, nullptr, nullptr, 0);
  Key('u');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunPositionsBrowse();
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string& list = Snapshots()[0];
  EXPECT_TRUE(Shows(list, "Obrót wartościowy usług w zakupach")) << list;
  d4close_all(s);
  std::vector<std::string> expected = Script(
      "import math\n"
      "def R(x): return math.copysign(math.floor(abs(x) * 100 + 0.5 + 1e-7) / 100, x)\n"
      "s = {}\n"
      "for r in t:\n"
      "    if r['ZRP'] != 2: continue\n"
      "    d = 2 if r['CZO'] in ('4', '8', '9') else 1\n"
      "    if r['TYV'] in (1, 2, 5, 6):\n"
      "        n, g = R(r['WAN'] / d), r['WAB']\n"
      "    else:\n"
      "        w = R(r['KRN'] * r['VAS'] / 100) if d == 2 else r['KRV']\n"
      "        v = R(w / d)\n"
      "        n = R(r['KRN'] / d)\n"
      "        g = n + v\n"
      "    o = s.setdefault(r['KOT'].strip(), [0, 0])\n"
      "    o[0] += n; o[1] += g\n"
      "for c in ('U1', 'U2'):\n"
      "    o = s.get(c, [0, 0])\n"
      "    print('%s|%.2f|%.2f' % (c, o[0], o[1]))\n",
      PositionsFile());
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(expected[0], "U1|240.01|344.41");
  // The VAT of a fully deductible correction is taken from KRV as it stands: -40.00 - 9.20 =
  // -49.20.
  EXPECT_EQ(expected[1], "U2|-40.00|-49.20");
  for (const std::string& e : expected) {
    std::string code = e.substr(0, 2);
    std::string row = RowWith(list, "Usluga " + code);
    ASSERT_FALSE(row.empty()) << list;
    std::size_t a = e.find('|'), b = e.find('|', a + 1);
    EXPECT_TRUE(Shows(row, e.substr(a + 1, b - a - 1))) << row << " " << e;
    EXPECT_TRUE(Shows(row, e.substr(b + 1))) << row << " " << e;
  }
  EXPECT_FALSE(Shows(list, "861.00")) << list;
}

}  // namespace
