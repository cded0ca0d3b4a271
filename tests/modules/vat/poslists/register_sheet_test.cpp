// The purchase register sheet " Rejestr 2 ": the rows built from the
// positions in VAT-date order against an independent dbfread script over
// Q5ZAKE and Q5ZAKU (with and without the option that counts zero-rated
// purchases), and the printout from the positions list on the headless
// console, after which the work table is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/work_tables.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx/mdx.h"
#include "modules/vat/poslists/purchase_register_sheet.h"
#include "tests/modules/vat/poslists/poslists_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace poslisttest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// The sheet as its rules say, from the positions and documents tables
// alone; with argv[2] "sheet" the rows of Q5EZAP in the same form.
constexpr const char* kScript = R"(import sys, dbfread
from decimal import Decimal, ROUND_HALF_UP
folder, mode, zero = sys.argv[1], sys.argv[2], sys.argv[3] == 'T'
cols = ['BRU','NOPO','VOPO','NOP1','VOP1','NLPO','VLPO','NLP1','VLP1','KNO','KVO','KNL','KVL','KNZ','KVZ','KNR','KVR']
texts = ['LPO','NUM','DAV','DAO','NA1','NA2','AD1','AD2','NIP','LPK','FOP']
def fmt(v):
    if v is None: return ''
    if isinstance(v, float): return '%.2f' % v
    return str(v).rstrip()
def emit(row):
    print('>' + '|'.join(fmt(row.get(c)) for c in texts + cols))
if mode == 'sheet':
    for r in dbfread.DBF(folder + '/Q5EZAP25.DBF', char_decode_errors='replace'):
        emit(dict(r))
    sys.exit(0)
def r2(x):
    return float(Decimal(repr(x)).quantize(Decimal('0.01'), rounding=ROUND_HALF_UP))
docs = {d['REC']: d for d in dbfread.DBF(folder + '/Q5ZAKU25.DBF', char_decode_errors='replace')}
items = list(dbfread.DBF(folder + '/Q5ZAKE25.DBF', char_decode_errors='replace'))
order = sorted(range(len(items)), key=lambda i: (str(items[i]['DAV']), items[i]['REK'], i))
rows, totals, cur, rek = [], dict((c, 0.0) for c in cols), None, None
def add(c, v):
    cur[c] += v
    totals[c] += v
for i in order:
    p = items[i]
    if p['REK'] != rek:
        if cur is not None: rows.append(cur)
        d = docs.get(p['REK'], {})
        cur = dict((c, 0.0) for c in cols)
        cur.update(LPO=str(len(rows) + 1).rjust(5), NUM=p['NRV'], DAV=p['DAV'], DAO=d.get('DZK'),
                   NA1=d.get('NA1'), NA2=d.get('NA2'),
                   AD1=(d.get('KOP') or '').rstrip() + ' ' + (d.get('MIA') or '').rstrip(),
                   AD2=d.get('ULI'), NIP=d.get('NIP'), LPK=d.get('LPO'), FOP=d.get('PLA'))
        rek = p['REK']
    czo, kind, vk = p['CZO'], p['TYV'], p['VAT']
    if not (czo == '1' or '4' <= czo <= '9') or vk == 7: continue
    half = czo in '489'
    rate = p['KVA'] if p['KVA'] and p['KVA'] > 0 else 1.0
    tys, other = p['TYS'], p['TYZ'] == 1
    if kind in (1, 5, 6):
        net, vat = p['WAN'], p['WAV']
        if kind != 5:
            net = r2(p['WAN'] * 0.5) if half else p['WAN']
            vat = r2(p['WAV'] * 0.5) if half else p['WAV'] + p['KRV']
        a, b, c = r2(rate * net), r2(rate * vat), r2(rate * p['WAB'])
        if vk == 4: add('BRU', c); continue
        if vk == 13 or (vk == 3 and not zero) or tys not in (1, 2): continue
        pair = {(True, 1): 'OP1', (True, 2): 'LP1', (False, 1): 'OPO', (False, 2): 'LPO'}[(other, tys)]
        add('N' + pair, a); add('V' + pair, b); add('BRU', c)
    elif kind == 3:
        net, vat = p['KRN'], p['KRV']
        if half: vat = r2(p['VAS'] * p['KRN'] * 0.01)
        gross = p['KRN'] + vat
        if half: net, vat = r2(net * 0.5), r2(vat * 0.5)
        d_, e, f = r2(rate * net), r2(rate * vat), r2(rate * gross)
        if vk == 4: add('BRU', f); continue
        if tys not in (1, 2): continue
        pair = {(True, 1): 'Z', (True, 2): 'R', (False, 1): 'O', (False, 2): 'L'}[(other, tys)]
        add('KN' + pair, d_); add('KV' + pair, e); add('BRU', f)
if cur is not None: rows.append(cur)
for r in rows: emit(r)
t = dict((c, r2(v)) for c, v in totals.items())
t.update(LPO='*****', NUM='*' * 30, NA1='*' * 70, NA2='*' * 70, AD1='*' * 32, AD2='*' * 64, NIP='*' * 20, FOP='*' * 25)
emit(t)
)";

class RegisterSheetTest : public PositionsListScreen {
 protected:
  std::vector<std::string> Script(const char* mode, char zero) {
    const std::string script = dir->file("sheet.py");
    quiltest::WriteFile(script, kScript);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + data + "' " + mode + " " + zero, &out), 0) << out;
    std::vector<std::string> rows;
    for (const std::string& line : screentest::Lines(out))
      if (!line.empty() && line[0] == '>') rows.push_back(line.substr(1));
    return rows;
  }

  // Documents that meet every rule of the sheet: an invoice with an other
  // purchase, a half-deductible one, one serving exempt sales only, an
  // exempt, a zero-rated, an investment, a non-deductible and a not
  // subject position; corrections of both kinds; an invoice whose two
  // positions have VAT dates around another document's; a foreign one at
  // its VAT rate; a VAT RR and a bill.
  void Register() {
    Doc a;
    a.number = "FV/12";
    a.entry = 7;
    Add(a, {{.net = 100, .vat = 23, .gross = 123},
            {.net = 200.01, .vat = 46.01, .gross = 246.02, .czo = '4', .tys = 2},
            {.net = 40, .vat = 9.2, .gross = 49.2, .tys = 3},
            {.net = 50, .vat = 0, .gross = 50, .vatKind = 4, .rate = 0},
            {.net = 30, .vat = 0, .gross = 30, .vatKind = 3, .rate = 0},
            {.net = 1000, .vat = 230, .gross = 1230, .tyz = 2},
            {.net = 10, .vat = 2.3, .gross = 12.3, .czo = '2'},
            {.net = 20, .vat = 0, .gross = 20, .vatKind = 7, .rate = 0}});
    Doc k;
    k.kind = 3;
    k.number = "FK/1";
    k.dav = "20250306";
    Add(k, {{.krn = -100, .krv = -23},
            {.krn = -50, .krv = -11.5, .czo = '4', .tys = 2, .tyz = 3},
            {.krn = -10, .krv = -2.3, .tys = 4}});
    Doc c;
    c.number = "FV/C";
    c.name1 = "Drugi Sprzedawca";
    Add(c, {{.net = 1, .vat = 0.23, .gross = 1.23, .dav = "20250305"},
            {.net = 2, .vat = 0.46, .gross = 2.46, .dav = "20250310"}});
    Doc d;
    d.number = "FV/D";
    d.dav = "20250307";
    Add(d, {{.net = 5, .vat = 1.15, .gross = 6.15}});
    Doc e;
    e.number = "FV/EUR";
    e.currency = "EUR";
    e.vatRate = 4.2;
    e.dav = "20250308";
    Add(e, {{.net = 10, .vat = 2.3, .gross = 12.3}});
    Doc rr;
    rr.kind = 5;
    rr.number = "RR/1";
    rr.dav = "20250309";
    Add(rr, {{.net = 100, .vat = 7, .gross = 107, .rate = 7}});
    Doc bill;
    bill.kind = 2;
    bill.number = "RA/1";
    bill.dav = "20250309";
    Add(bill, {{.net = 60, .vat = 0, .gross = 60}});
  }
};

TEST_F(RegisterSheetTest, RowsAgreeWithAnIndependentScriptOverThePositions) {
  Register();
  for (char zero : {'N', 'T'}) {
    RegisterOptions.zeroRatePurchasesOnReturn = zero;
    ASSERT_EQ(CreatePurchaseSheetTable(), 0);
    DbfTable* items = PurchaseItemsBinding.table;
    d4tag_select(items, PurchaseItemsBinding.tags[1]);
    TableScan scan{};
    x4init(&scan, items, nullptr, 0);
    ASSERT_EQ(FillPurchaseRegisterSheet(&scan, true), 0);
    d4close(PurchaseSheetBinding.table);
    std::vector<std::string> sheet = Script("sheet", zero), expected = Script("expect", zero);
    ASSERT_EQ(sheet.size(), 9u) << zero;  // 8 runs and the totals
    EXPECT_EQ(sheet, expected) << zero;
    // The invoice: the other purchase and the half of the 50% one; the
    // exempt one only in the gross, the zero-rated one with the option
    // (its net to the other purchases, no VAT).
    EXPECT_NE(sheet[0].find(zero == 'T' ? "|1679.02|1000.00|230.00|130.00|23.00|0.00|0.00|100.01|23.01|"
                                        : "|1649.02|1000.00|230.00|100.00|23.00|0.00|0.00|100.01|23.01|"),
              std::string::npos)
        << sheet[0];
    // FV/C is split by the VAT dates of the others between its two rows.
    EXPECT_EQ(sheet[1].substr(0, 11), "    2|FV/C|");
    EXPECT_EQ(sheet[7].substr(0, 11), "    8|FV/C|");
    // The correction: -100/-23 other-taxed, the half of -50 at 23 %
    // investment-mixed; the one serving non-taxed sales nowhere.
    EXPECT_NE(sheet[2].find("|-184.50|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|-25.00|-5.75|-100.00|-23.00|"),
              std::string::npos)
        << sheet[2];
    // EUR at 4.2: 42.00 net, 9.66 VAT, 51.66 gross.
    EXPECT_NE(sheet[4].find("|51.66|0.00|0.00|42.00|9.66|"), std::string::npos) << sheet[4];
    // The bill counts nowhere.
    EXPECT_NE(sheet[6].find("|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"),
              std::string::npos)
        << sheet[6];
    EXPECT_EQ(sheet[8].substr(0, 6), "*****|") << sheet[8];
    DropPurchaseSheetTable();
  }
}

// Through the screens: " Menu " / " Ewidencja ", " Drukuj " / " Rejestr 2 "
// (the filter window closed with "Zapamiętaj" and nothing on, so the
// printout goes over every position), the columns as they stand, the
// print file; the work table is gone afterwards.
TEST_F(RegisterSheetTest, RejestrTwoPrintsFromTheListAndDeletesItsTable) {
  Register();
  Key('e');  // " Menu "
  Key('e');  // " Ewidencja "
  Snap();
  Key('r');  // " Drukuj "
  Key('2');  // " Rejestr 2 "
  Snap();
  Key(kKeyF2);     // "Zapamiętaj"
  Key(kKeyF2);     // the columns as they are
  Key(kKeyEsc, kAfterPrint);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 2u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "Ewidencja zakupów 2025")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Zapamiętaj")) << Snapshots()[1];
  const std::string out = Printed();
  ASSERT_NE(out.find("Rejestr zakupów."), std::string::npos) << out << Screens();
  EXPECT_NE(out.find("FV/EUR"), std::string::npos) << out;
  EXPECT_NE(out.find("*****"), std::string::npos) << out;
  EXPECT_NE(out.find("1 649.02"), std::string::npos) << out;
  EXPECT_NE(out.find("Hurtownia Łódź"), std::string::npos) << out;
  d4close_all(s);
  EXPECT_FALSE(std::filesystem::exists(data + "/Q5EZAP25.DBF"));
  EXPECT_FALSE(std::filesystem::exists(data + "/q5ezap25.dbf"));
}

}  // namespace
