// " Wykres " of the purchase positions list: a line with only an account
// sums, month by month, what an independent dbfread script sums for that
// account (values at the VAT rate, corrections by their net, positions of
// another year left out); a goods code does not match a service of the
// same code; and the chart drawn from the list's menu on the headless
// console.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "env/dbf/dbf_scan.h"
#include "modules/vat/poslists/positions_lists.h"
#include "modules/vat/poslists/purchase_list_filter.h"
#include "modules/vat/totals/register_chart.h"
#include "tests/modules/vat/poslists/poslists_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace poslisttest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// The monthly values of the account's positions from the tables alone.
constexpr const char* kScript = R"(import sys, dbfread
from decimal import Decimal, ROUND_HALF_UP
folder, account = sys.argv[1], int(sys.argv[2])
def r2(x):
    return float(Decimal(repr(x)).quantize(Decimal('0.01'), rounding=ROUND_HALF_UP))
months = [0.0] * 12
for p in dbfread.DBF(folder + '/Q5ZAKE25.DBF', char_decode_errors='replace'):
    if p['KON'] != account or p['DAV'] is None or p['DAV'].year != 2025: continue
    rate = p['KVA'] if p['KVA'] and p['KVA'] > 0 else 1.0
    value = p['WAN'] if p['TYV'] in (1, 2, 5, 6) else p['KRN']
    months[p['DAV'].month - 1] += r2(value * rate)
print(' '.join('%.2f' % m for m in months))
)";

class RegisterChartTest : public PositionsListScreen {
 protected:
  void SetUp() override {
    PositionsListScreen::SetUp();
    savedUseAccounts = RegisterOptions.useAccounts;
    RegisterOptions.useAccounts = 'T';
    ASSERT_EQ(OpenAccountsTable(0), 0);
    for (auto [number, rec] : {std::pair{"402-0001", 1L}, std::pair{"403-0001", 2L}}) {
      DbfTable* t = AccountsBinding.table;
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign(BoundField(&AccountsBinding, "NUM"), number);
      f4assign(BoundField(&AccountsBinding, "NAZ"), "Konto");
      f4assign_long(BoundField(&AccountsBinding, "REC"), rec);
      ASSERT_EQ(d4append(t), 0);
    }
  }
  // The accounts table is no fixture's: close it before the fixture closes
  // all tables, so that no later test finds its binding dangling.
  void TearDown() override {
    if (AccountsBinding.table) d4close(AccountsBinding.table);
    AccountsBinding = TableBinding{};
    RegisterOptions.useAccounts = savedUseAccounts;
    PositionsListScreen::TearDown();
  }
  char savedUseAccounts = 'N';
  static void Set(long account, const char* code = nullptr, int kind = 0) {
    DbfTable* t = PurchaseItemsBinding.table;
    ASSERT_EQ(d4go(t, d4reccount(t)), 0);
    f4assign_long(BoundField(&PurchaseItemsBinding, "KON"), account);
    if (code) f4assign(BoundField(&PurchaseItemsBinding, "KOT"), code);
    f4assign_long(BoundField(&PurchaseItemsBinding, "ZRP"), kind);
    ASSERT_EQ(d4write(t, d4reccount(t)), 0);
  }
  // Positions of account 1 in January, March (one in EUR) and a correction
  // in March, one of December 2024, and some of account 2.
  void Register() {
    struct P {
      const char* dav;
      int kind;
      double net, krn;
      const char* currency;
      double rate;
      long account;
    } rows[] = {
        {"20250110", 1, 100.10, 0, "PLN", 1, 1},   {"20250115", 1, 50, 0, "PLN", 1, 2},
        {"20250305", 1, 10, 0, "EUR", 4.3125, 1},  {"20250320", 3, 0, -20.5, "PLN", 1, 1},
        {"20241231", 1, 999, 0, "PLN", 1, 1},      {"20251130", 2, 60, 0, "PLN", 1, 1},
    };
    int i = 0;
    for (const P& r : rows) {
      Doc d;
      d.kind = r.kind;
      d.number = "D/" + std::to_string(++i);
      d.dav = r.dav;
      d.currency = r.currency;
      d.vatRate = r.rate;
      Add(d, {{.net = r.net, .gross = r.net, .krn = r.krn}});
      Set(r.account, "TOW1", 1);
    }
  }
  std::vector<double> Script(long account) {
    const std::string script = dir->file("chart.py");
    quiltest::WriteFile(script, kScript);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + data + "' " + std::to_string(account), &out), 0)
        << out;
    std::istringstream in(out);
    std::vector<double> months;
    for (double v; in >> v;) months.push_back(v);
    return months;
  }
};

TEST_F(RegisterChartTest, AnAccountLineSumsWhatTheScriptSumsForTheAccount) {
  Register();
  PurchaseListFilter filter{};
  filter.noFilter = 1;
  filter.relateAccounts = 1;
  TableScan scan{};
  x4init(&scan, PurchaseItemsBinding.table, PositionsListFilterTest, reinterpret_cast<intptr_t>(&filter));
  RegisterChartLines lines{};
  lines.line[0].accountOn = true;
  std::memcpy(lines.line[0].account, "402-0001", 9);
  // A goods code line and a service code line over the same code.
  lines.line[1].codeOn = true;
  std::snprintf(lines.line[1].code, sizeof lines.line[1].code, "%-18s", "TOW1");
  lines.line[1].kind = 1;
  lines.line[2].codeOn = true;
  std::snprintf(lines.line[2].code, sizeof lines.line[2].code, "%-18s", "TOW1");
  lines.line[2].kind = 2;
  ASSERT_EQ(SumChartSeries(&lines, &scan, 0, nullptr), 0);
  d4close_all(s);
  const std::vector<double> expected = Script(1);
  ASSERT_EQ(expected.size(), 12u);
  for (int m = 0; m < 12; ++m) EXPECT_NEAR(lines.line[0].values[m], expected[m], 0.001) << m + 1;
  EXPECT_NEAR(expected[0], 100.10, 0.001);
  EXPECT_NEAR(expected[2], 22.63, 0.001);  // 10 EUR at 4.3125 and a correction of -20.50
  EXPECT_NEAR(lines.line[1].values[0], 150.10, 0.001);
  for (double v : lines.line[2].values) EXPECT_EQ(v, 0);
  OpenTables();
}

// " Wykres " from the list: the filter window, "2. WARTOŚCIOWY", an account
// typed for line 1 and F2, then the chart (its own kind question answered).
TEST_F(RegisterChartTest, WykresFromTheListDrawsTheChart) {
  Register();
  Key('e');  // " Menu "
  Key('e');  // " Ewidencja "
  Key('w');  // " Wykres "
  Key(kKeyF2);  // "Zapamiętaj"
  Key(kKeyDown);
  Key(kKeyEnter);  // "2. WARTOŚCIOWY"
  Snap();
  Key(kKeyEnter);  // code of line 1 left blank
  Key(kKeyEnter);  // contractor too
  Type("4020001");
  Key(kKeyF2);
  Key(kKeyEnter);  // the chart's kind
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 2u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "Określ filtry dla poszczególnych linii wykresu")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "MIESIĘCZNY RAPORT GRAFICZNY 2025")) << Screens();
}

}  // namespace
