// " Suma " of the sales positions list: the page of a 2023 register 1
// against an independent dbfread script applying the totals' rules, its
// print file against the golden file, the layout of 2024, the currency
// filter, and the auxiliary register held by another station.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fstream>

#include "env/program/ui_hooks.h"
#include "env/text/cp_literal.h"
#include "tests/modules/vat/totals/sales_totals_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using namespace salestotalstest;

// The totals from the positions and documents tables alone, each amount
// checked at its cell of the 2023 page in the print file (argv[2]).
constexpr const char* kScript = R"(import sys, dbfread
from decimal import Decimal, ROUND_HALF_UP
folder, printed, yy = sys.argv[1], sys.argv[2], sys.argv[3]
def r2(x): return float(Decimal(repr(x)).quantize(Decimal('0.01'), rounding=ROUND_HALF_UP))
def table(name): return list(dbfread.DBF(folder + '/' + name + yy + '.DBF', char_decode_errors='replace'))
docs = {d['REC']: d for d in table('Q5SPRZ')}
aux_docs = {d['REC']: d for d in table('Q5SPOM')}
T = {}
def add(k, v): T[k] = T.get(k, 0.0) + v
GROUP = {1: 'basic', 2: 'red1', 12: 'red1', 8: 'red2', 9: 'farm'}
SINGLE = {3: 'zdom', 13: 'zdom', 5: 'zexp', 4: 'exempt'}
def part_add(rate, part, net, vat, gross, aux=False):
    if rate in GROUP:
        g = GROUP[rate]; add(g + part + 'n', net); add(g + part + 'v', vat); add(g + part + 'g', gross)
        add('tn', net); add('tv', vat)
    elif rate in SINGLE: add(SINGLE[rate] + part, net); add('tn', net)
    elif rate == 7:
        add('ns', net)
        if not aux: add('tn', net)
    elif rate in (10, 11): add('nswd', net); add('tn', net)
    else: add('norate' + part, gross)
    add('tg', gross)
def corr_add(rate, net, vat, gross):
    if rate == 6: add('norateK', gross); return
    if rate in GROUP:
        g = GROUP[rate]; add(g + 'Kn', net); add(g + 'Kv', vat); add(g + 'Kg', gross); add('tn', net); add('tv', vat)
    elif rate in SINGLE: add(SINGLE[rate] + 'K', net); add('tn', net)
    elif rate == 7: add('nsK', net)
    elif rate in (10, 11): add('nswdK', net); add('tn', net)
SLOT = {1: 3, 2: 2, 3: 1, 4: 8, 5: 6, 6: 9, 7: 10, 8: 4, 9: 5}
def lump_struct(p, net):
    if p['RYT'] in SLOT: add('lump%d' % SLOT[p['RYT']], net)
    if p['CSS'] == 'T':
        if p['VAT'] == 4: add('sx', net)
        elif p['VAT'] in (1, 2, 3, 5, 8, 9, 10, 11, 12, 13): add('st', net)
        if p['VAT'] != 7: add('stot', net)
    else: add('sni', net)
def rate_of(p): return p['KVA'] if p['KVA'] and p['KVA'] > 0 else 1.0
for p in table('Q5SPRE'):
    d = docs.get(p['REK'], {})
    if d.get('STM') == '4' or d.get('TYV') == 9 or (d.get('TYV') == 3 and d.get('TYM') == 9): continue
    f = rate_of(p)
    net, vat, gross = r2(p['WNE'] * f), r2(p['WAV'] * f), r2(p['WAB'] * f)
    kind = p['TYV']
    if kind in (1, 2, 7, 8, 9, 11): part_add(p['VAT'], 'D', net, vat, gross)
    elif kind == 5: part_add(p['VAT'], 'B', net, vat, gross)
    elif kind in (3, 4):
        kn, kv, kg = r2(p['KRN'] * f), r2(p['KRV'] * f), r2((p['KRN'] + p['KRV']) * f)
        if p['KVAT'] == p['VAT'] or p['KVAT'] < 1: corr_add(p['VAT'], kn, kv, kg)
        else:
            corr_add(p['VAT'], -net, -vat, -gross)
            corr_add(p['KVAT'], r2(p['KWNE'] * f), r2(p['KWAV'] * f), r2(p['KWAB'] * f))
        add('tg', kg); net = kn
    else: continue
    lump_struct(p, net)
for p in table('Q5SPOE'):
    if p['TYV'] != 9 or p['STM'] == '4': continue
    f = rate_of(p)
    net, vat = r2(p['WNE'] * f), r2(p['WAV'] * f)
    part_add(p['VAT'], 'D', net, vat, r2((p['WNE'] + p['WAV']) * f), True)
    lump_struct(p, net)
st, sx = T.get('st', 0.0), T.get('sx', 0.0)
T['share'] = 100 * st / T.get('stot', 0.0) if sx > 0 and st > 0 else (100.0 if st > 0 else 0.0)
g = lambda k: T.get(k, 0.0)
cells = []
for name, row in (('basic', 3), ('red1', 8), ('red2', 13), ('farm', 18)):
    for i, part in enumerate('DBK'):
        for j, a in enumerate('nvg'): cells.append((name + part + a, g(name + part + a), row + i, 33 + 15 * j, 12))
    for j, a in enumerate('nvg'): cells.append((name + 'R' + a, sum(g(name + p + a) for p in 'DBK'), row + 3, 33 + 15 * j, 12))
for name, row in (('zdom', 23), ('zexp', 28), ('exempt', 33)):
    vals = [g(name + p) for p in 'DBK']
    for i, v in enumerate(vals + [sum(vals)]):
        cells.append((name + str(i), v, row + i, 33, 12)); cells.append((name + str(i), v, row + i, 63, 12))
vals = [g('norate' + p) for p in 'DBK']
for i, v in enumerate(vals + [sum(vals)]): cells.append(('norate' + str(i), v, 46 + i, 63, 12))
for i, v in enumerate([g('nswd'), g('nswdK'), g('nswd') + g('nswdK')]):
    cells.append(('nswd' + str(i), v, 38 + i, 33, 12)); cells.append(('nswd' + str(i), v, 38 + i, 63, 12))
for i, v in enumerate([g('ns'), g('nsK'), g('ns') + g('nsK')]): cells.append(('ns' + str(i), v, 42 + i, 63, 12))
for j, k in enumerate(('tn', 'tv', 'tg')): cells.append((k, g(k), 51, 33 + 15 * j, 12))
cells += [('st', st, 55, 11, 12), ('sx', sx, 56, 11, 12), ('stot', g('stot'), 57, 11, 12), ('share', T['share'], 58, 15, 7),
          ('sni', g('sni'), 62, 11, 12)]
for i, slot in enumerate((3, 2, 1, 8, 6, 9, 10, 4, 5)): cells.append(('lump%d' % slot, g('lump%d' % slot), 54 + i, 38, 12))
cn = sum(g(k + 'Kn') for k in ('basic', 'red1', 'red2', 'farm')) + g('zdomK') + g('zexpK')
cv = sum(g(k + 'Kv') for k in ('basic', 'red1', 'red2', 'farm'))
cells += [('corrn', cn, 55, 63, 12), ('corrv', cv, 56, 63, 12), ('corrx', g('exemptK'), 62, 63, 12)]
lines = open(printed, encoding='utf-8').read().split('\n')
top = next(i for i, l in enumerate(lines) if l.startswith('=' * 78))
bad = 0
for name, value, row, col, width in cells:
    text = lines[top + row][col:col + width].replace(' ', '')
    if text == '' or abs(float(text) - value) > 0.005:
        print('MISMATCH %s row %d col %d: printed "%s", expected %.2f' % (name, row, col, text, value)); bad += 1
print('checked %d cells, %d wrong' % (len(cells), bad))
for k in sorted(T): print('%s=%.2f' % (k, T[k]))
)";

class SalesTotalsTest : public SalesListScreen {
 protected:
  // Register 1 of 2023: an invoice at 23 % in the structure with a lump-sum
  // rate and an exempt position, a sale without invoice at 8 %, a
  // correction without and one with the rate change 23 to 8, a pro forma,
  // an advance invoice (kind 9), an OSS invoice, an invoice in EUR, and
  // the auxiliary register's advance invoice.
  void Register2023() {
    UseYear(2023, 1);
    salesregtest::Doc fv;
    fv.daw = fv.das = fv.dav = "20230310";
    fv.buyer = "Zakład Usług Żółć"_cp;
    Add(fv, {{.wne = 1234.56, .wav = 283.95, .wab = 1518.51, .ryt = 3, .css = 'T'},
             {.wne = 200, .wav = 0, .wab = 200, .vat = 4, .vas = 0, .ryt = 8, .css = 'T'}});
    salesregtest::Doc br = fv;
    br.kind = 5, br.number = 2;
    Add(br, {{.wne = 100.1, .wav = 8.01, .wab = 108.11, .vat = 2, .vas = 8, .css = 'T'}});
    salesregtest::Doc fk = fv;
    fk.kind = 3, fk.number = 3, fk.tym = 1;
    Add(fk, {{.wne = 100, .wav = 23, .wab = 123, .kwne = 80, .kwav = 18.4, .kwab = 98.4, .krn = -20, .krv = -4.6, .kvat = 1}});
    salesregtest::Doc fk2 = fk;
    fk2.number = 4;
    Add(fk2, {{.wne = 200, .wav = 46, .wab = 246, .kwne = 200, .kwav = 16, .kwab = 216, .krn = 0, .krv = -30, .kvat = 2,
               .css = 'T'}});
    AddProFormaAndOss(fv, 5, 7);
    salesregtest::Doc fz = fv;
    fz.kind = 9, fz.number = 6;
    Add(fz, {{.wne = 300, .wav = 69, .wab = 369}});
    salesregtest::Doc eur = fv;
    eur.number = 8, eur.currency = "EUR";
    Add(eur, {{.wne = 10.11, .wav = 2.33, .wab = 12.44, .kva = 4.3211, .wal = "EUR"}});
    salesregtest::Doc adv = fv;
    adv.kind = 9, adv.number = 1;
    Add(adv, {{.wne = 50, .wav = 11.5, .wab = 61.5, .css = 'T'}}, true);
    Unlock();
  }
  // " Suma " with the filters as they are (F2 in the window), the check
  // declined, the page printed with F2.
  void RunTotals(bool print = true) {
    OpenList();
    Key('a');
    Key(kKeyF2);   // "Zapamiętaj"
    Key(kKeyEsc);  // no check of the documents
    Snap();
    Key(print ? kKeyF2 : kKeyEsc);
    Key(kKeyEsc, poslisttest::kAfterPrint);
    Key(kKeyEsc);
    RunRegister();
  }
  std::string Script(const std::string& printed, const std::string& yy) {
    const std::string script = dir->file("totals.py"), file = dir->file("printed.txt");
    quiltest::WriteFile(script, kScript);
    quiltest::WriteFile(file, printed);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + data + "' '" + file + "' " + yy, &out), 0) << out;
    return out;
  }
};

TEST_F(SalesTotalsTest, EveryAmountOfThe2023PageAgreesWithAnIndependentScript) {
  Register2023();
  RunTotals();
  ASSERT_EQ(Snapshots().size(), 1u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "Sumy rejestru sprzedaży w PLN")) << Snapshots()[0];
  const std::string printed = Printed();
  ASSERT_NE(printed.find("REJESTR SPRZEDAŻY"), std::string::npos) << printed << Screens();
  const std::string out = Script(printed, "23");
  EXPECT_NE(out.find(", 0 wrong"), std::string::npos) << out << printed;
  // The rate change: minus the values before in the basic corrections,
  // plus those after in the reduced ones; the grand gross takes the
  // differences only.
  EXPECT_NE(out.find("basicKn=-220.00"), std::string::npos) << out;
  EXPECT_NE(out.find("red1Kg=216.00"), std::string::npos) << out;
  EXPECT_NE(out.find("tg=1887.27"), std::string::npos) << out;
  printtest::ExpectGoldenIn("tests/modules/vat/totals/golden", "sales_totals_2023.txt", printed);
}

// 2024 takes template D; a currency filter on EUR sums the amounts
// unconverted, asks no basis and names the currency in the title.
TEST_F(SalesTotalsTest, The2024PageUsesTemplateDAndACurrencyFilterKeepsItsCurrency) {
  UseYear(2024, 1);
  AddCurrency("Niemcy", "EUR");
  salesregtest::Doc fv;
  fv.daw = fv.das = fv.dav = "20240310";
  Add(fv, {{.wne = 100, .wav = 23, .wab = 123}});
  salesregtest::Doc eur = fv;
  eur.number = 2, eur.currency = "EUR";
  Add(eur, {{.wne = 10.5, .wav = 2.42, .wab = 12.92, .kva = 4.3, .wal = "EUR"}});
  Unlock();
  RunTotals();
  // The currency filter: its item, the code, "Zapamiętaj".
  OpenList();
  Key('a');
  Key(kKeyEnd);
  Key(kKeyUp);
  Key(kKeyEnter);
  Key('E'), Key('U'), Key('R');
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);  // no check
  Snap();
  Key(kKeyEsc);  // the preview
  Key(kKeyEsc);  // keep the filters
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "Sumy rejestru sprzedaży w PLN")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Sumy rejestru sprzedaży w EUR")) << Snapshots()[1];
  EXPECT_FALSE(Said("Waluty przeliczyć wg kursu")) << Screens();
  // Template D: 84 columns, RAZEM at row 40 with net at 39; at the VAT rate
  // 100 + 45.15, and in EUR only 10.50.
  const std::string printed = Printed();
  EXPECT_NE(printed.find("==================================================================================="
                         "=\n"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("         145.15"), std::string::npos) << printed;
  EXPECT_NE(Snapshots()[1].find("10.50"), std::string::npos) << Snapshots()[1];
  EXPECT_EQ(Snapshots()[1].find("145.15"), std::string::npos) << Snapshots()[1];
}

// ---- two stations --------------------------------------------------------------------------

class SalesTotalsStations : public SalesTotalsTest {
 protected:
  void WorkIn(const std::string& top) {
    stationtest::EnterFirm(env, s, top);
    OpenTables(1);
  }
};

// The other station holds the auxiliary register's positions until this one
// is done.
TEST_F(SalesTotalsStations, DISABLED_HoldingTheAuxiliaryPositions) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  SetYear(2023);
  WorkIn(top);
  ASSERT_EQ(d4lock_all(SecondSalesItemsBinding.table), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  stationtest::WaitForFile(std::string(top) + "/A.done", 60);
  d4unlock(SecondSalesItemsBinding.table);
  d4close_all(s);
}

// Register 1 cannot lock the auxiliary positions (the user gives up the
// wait): the totals would miss the advance invoices, so the user is told
// and no page is shown or printed.
TEST_F(SalesTotalsStations, AHeldAuxiliaryRegisterGivesNoPartialTotals) {
  Register2023();
  const std::string top = Top();
  WorkIn(top);
  ASSERT_EQ(stationtest::StartOtherStation(top, "SalesTotalsStations.DISABLED_HoldingTheAuxiliaryPositions"), 0);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.locked")) << stationtest::OtherOutput(top);
  EnvUiHooks()->lockWaitKey = [] { return static_cast<int>(kKeyEsc); };
  OpenList();
  Key('a');
  Key(kKeyF2);   // "Zapamiętaj"
  Key(kKeyEsc);  // no check of the documents
  Snap();
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  std::ofstream(top + "/A.done") << "1";
  ASSERT_EQ(Snapshots().size(), 2u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "Pomocniczy rejestr zajęty na innym stanowisku: sum nie policzono.")) << Screens();
  EXPECT_FALSE(Said("Sumy rejestru sprzedaży w")) << Screens();
  EXPECT_EQ(Printed(), "");
}

}  // namespace
