// The cash-register options window: the page of the register type chosen
// in the warehouse options, the keys each family's fields take, the PS2000
// code length, and what F2 and Esc leave in the settings store (read by
// dbfread); the register-type list of the warehouse options chosen by its
// hot key.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/goods/stock_params.h"
#include "env/program/environment.h"
#include "modules/stock/cashreg/cashreg_options.h"
#include "modules/stock/options/warehouse_options.h"
#include "tests/modules/stock/stock_fixture.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

class CashRegisterOptions : public stocktest::StockScreen {
 protected:
  void SetUp() override {
    StockScreen::SetUp();
    MainOptions.vatRates[0] = 23;
    MainOptions.vatRates[1] = 8;
    MainOptions.vatRates[2] = 5;
    MainOptions.vatRates[3] = 7;
    ASSERT_EQ(LoadStockParams(), 0);
    ASSERT_EQ(LoadCashRegisterParamsFile(), 0);
  }
  // The window of a type run on the queued keys (a snapshot first).
  void Run(int type) {
    env->cashRegisterModel = type;
    uitest::Snapshots().clear();
    RunScreen([] { CashRegisterOptionsWindow(); });
  }
  static void Keys(std::initializer_list<int> keys) {
    for (int k : keys) Key(k);
  }
  // The stored parameters "number|value" of the numbers given.
  // The stored settings "K3 TY value" of the numbers given, in file order
  // (characters kept as integers show their code less 48: 'G' is 23).
  std::vector<std::string> Stored(std::initializer_list<int> numbers) {
    std::vector<std::string> rows;
    for (const std::string& r : DbfRows(data + "/Q5PAKF.DBF", "K3,TY,CH,IN")) {
      const std::string k3 = r.substr(0, r.find('|'));
      for (int n : numbers) {
        if (k3 != std::to_string(n)) continue;
        const std::vector<std::string> f = Split(r);
        rows.push_back(f[0] + " " + f[1] + " " + (f[1] == "I" ? f[3] : f[2]));
      }
    }
    return rows;
  }
  static std::vector<std::string> Split(const std::string& row) {
    std::vector<std::string> f;
    std::size_t start = 0;
    for (std::size_t bar; (bar = row.find('|', start)) != std::string::npos; start = bar + 1)
      f.push_back(row.substr(start, bar - start));
    f.push_back(row.substr(start));
    return f;
  }
  bool Told(const std::string& utf8) {
    for (const std::string& shot : uitest::Snapshots())
      if (maintest::Shows(shot, utf8)) return true;
    return maintest::Shows(ui->all(), utf8);
  }
};

// Without a register there is no page: the warning and no window.
TEST_F(CashRegisterOptions, NoRegisterNoWindow) {
  uitest::Snap();
  Key(kKeyEnter);
  Run(1);
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_TRUE(maintest::Shows(uitest::Snapshots()[0], "Niewybrana kasa fiskalna.")) << AllShots();
  EXPECT_FALSE(maintest::Shows(uitest::Snapshots()[0], "OPCJE")) << AllShots();
}

// The ELZAB page: '8' refused in a rate field and in the unit decimals,
// 'G' and 3 taken; the shared "goods number" setting changed here is the
// one the TANGO page shows; F2 stores the set.
TEST_F(CashRegisterOptions, TheElzabPageTakesItsOwnKeys) {
  Keys({'8', 'G', kKeyEnter});                    // basic rate
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);     // the other rates
  Key(kKeyEnter);                                 // the register number
  Keys({'8', '3', kKeyEnter});                    // the unit decimals
  Key(kKeyEnter);                                 // the barcode setting
  Key('N');                                       // the goods number
  Key(kKeyF2);
  Run(4);
  EXPECT_EQ(CashRegisterParams.symbols[kFamilyElzab][0], 'G');
  EXPECT_EQ(Stored({28, 45, 105}), (std::vector<std::string>{"28 I 23", "45 I 3", "105 C N"}));
  // The TANGO page shows the same setting in its last row.
  ASSERT_EQ(LoadCashRegisterParamsFile(), 0);
  uitest::Snap();
  Key(kKeyEsc);
  Run(10);
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(RowOf(uitest::Snapshots()[0], 23).find("NIE║"), std::string::npos) << AllShots();
}

// The rate characters of each family: a key outside its set is refused,
// one inside is taken; TANGO takes 'Z' and not 'G', NOVITUS the reverse.
TEST_F(CashRegisterOptions, EachFamilyTakesItsRateCharacters) {
  struct Case {
    int type;
    CashRegisterFamily family;
    int refused, taken;
  } cases[] = {{10, kFamilyTango, 'G', 'Z'}, {17, kFamilyNovitus, 'Z', 'G'}, {2, kFamilyPs2000, '9', '8'},
               {3, kFamilyCr280, '7', '6'},  {9, kFamilyMala, '0', '8'},    {11, kFamilyDsa, '8', '7'},
               {5, kFamilyOmron, 'A', '6'},  {6, kFamilyAdax, '7', '5'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Keys({c.refused, kKeyEnter, c.taken, kKeyF2});
    Run(c.type);
    EXPECT_EQ(CashRegisterParams.symbols[c.family][0], CashRegisterFamilyAt(c.family)->symbolDefaults[0]);
    EXPECT_EQ(CashRegisterParams.symbols[c.family][1], c.taken);
  }
}

// The PS2000 code length leaves its field only as 4 or 13.
TEST_F(CashRegisterOptions, ThePs2000CodeLengthIsFourOrThirteen) {
  for (int i = 0; i < 7; ++i) Key(kKeyEnter);     // the rates and the register number
  Keys({'8', kKeyEnter});
  uitest::Snap();
  Key(kKeyEnter);                                 // "Tylko 4 lub 13."
  Keys({'1', '3', kKeyEnter, kKeyF2});
  Run(2);
  EXPECT_TRUE(Told("Tylko 4 lub 13.")) << AllShots();
  EXPECT_EQ(Stored({18}), (std::vector<std::string>{"18 I 13"}));
}

// Esc after changes leaves the store as it was.
TEST_F(CashRegisterOptions, EscWritesNothing) {
  Keys({kKeyF2});
  Run(4);  // every setting stored once
  const std::string before = quiltest::ReadFile(data + "/Q5PAKF.DBF");
  Keys({'E', kKeyEnter, 'F', kKeyEsc});
  Run(4);
  EXPECT_EQ(quiltest::ReadFile(data + "/Q5PAKF.DBF"), before);
  EXPECT_EQ(Stored({28, 29}), (std::vector<std::string>{"28 I 17", "29 I 18"}));
}

// The register type chosen in the warehouse options by the hot key of its
// list entry is stored with F2.
TEST_F(CashRegisterOptions, TheRegisterTypeIsChosenByItsKey) {
  Key(kKeyPgDn);
  for (int i = 0; i < 12; ++i) Key(kKeyDown);     // to the register type
  Keys({kKeyEnter, '8', kKeyF2});
  RunScreen([] { WarehouseOptionsWindow(); });
  env->cashRegisterModel = 1;
  ASSERT_EQ(LoadStockParams(), 0);
  EXPECT_EQ(env->cashRegisterModel, 3) << AllShots();
}

}  // namespace
