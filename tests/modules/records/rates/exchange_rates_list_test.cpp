// " Kursy " and " EBC ": the proposals of an addition, the checks of a
// currency, a day and a country, a rate the table already holds, the rights
// of the keys, judged on the screen and by dbfread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/cp_literal.h"
#include "modules/records/rates/exchange_rates_list.h"
#include "tests/modules/records/records_fixture.h"

namespace QUIL_FILE_SCOPE {

constexpr int kAltM = 0x3200;

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class RatesTest : public rectest::RecordsScreen {
 protected:
  void SetUp() override {
    RecordsScreen::SetUp();
    SetYear(2026, "20260102");
    // The countries of a new installation with their currencies, and one
    // more: the Czech crown of an EU member outside the euro under a name
    // of the user's.
    ASSERT_EQ(OpenCountriesTable(0), 0);
    DbfTable* t = CountriesBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(BoundField(&CountriesBinding, "SUE"), "T");
    f4assign(BoundField(&CountriesBinding, "KKR"), "CZ");
    f4assign(BoundField(&CountriesBinding, "KRA"), "CZECHY");
    f4assign(BoundField(&CountriesBinding, "KOD"), "CZK");
    ASSERT_EQ(d4append(t), 0);
    d4close(t);
    CountriesBinding.table = nullptr;
  }
  std::vector<std::string> Rates() { return DbfRows(Common("Q5KURS.DBF"), "DAT,KOD,KUR"); }
  std::vector<std::string> Ecb() { return DbfRows(Common("Q5EBCEUR.DBF"), "ROK,KWA,KRA,KKR,WAL,KUR"); }
  void RunRates() {
    ASSERT_EQ(OpenExchangeRatesTable(0), 0);
    RunScreen(ExchangeRatesList);
  }
  void RunEcb() {
    ASSERT_EQ(OpenEbcRatesTable(0), 0);
    RunScreen(EcbRatesList);
  }
};

TEST_F(RatesTest, ARateIsAddedOnceForItsDayAndCurrency) {
  Key(kKeyIns);
  Type("EUR");
  Key(kKeyEnter);
  Key(kKeyEnter);  // the working date
  Type("4.25");
  Key(kKeyEnter);  // stored; the next addition proposes EUR and the date
  Snap();
  Key(kKeyEnter);
  Key(kKeyEnter);  // the same day: refused
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRates();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "kod waluty........EUR")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "data..............02-01/26")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Taki kurs już istnieje.")) << Snapshots()[1];
  EXPECT_EQ(Rates(), (std::vector<std::string>{"2026-01-02|EUR|4.25"}));
}

// F4 in the currency offers the currencies; the filters narrow the list to
// a currency and a range of days, and " Drukuj " prints the list's three
// columns.
TEST_F(RatesTest, TheCurrencyListTheFiltersAndThePrint) {
  PrintIntoSpool();
  ASSERT_EQ(OpenExchangeRatesTable(0), 0);
  DbfTable* t = ExchangeRatesBinding.table;
  const struct {
    const char* day;
    const char* code;
    double rate;
  } rows[] = {{"20251230", "EUR", 4.2101}, {"20260102", "EUR", 4.25}, {"20260102", "CZK", 0.1712},
              {"20260105", "EUR", 4.3}};
  for (const auto& r : rows) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(BoundField(&ExchangeRatesBinding, "DAT"), r.day);
    f4assign(BoundField(&ExchangeRatesBinding, "KOD"), r.code);
    f4assign_double(BoundField(&ExchangeRatesBinding, "KUR"), r.rate);
    ASSERT_EQ(d4append(t), 0);
  }
  d4flush(t);
  d4close(t);
  ExchangeRatesBinding.table = nullptr;
  Key(kKeyIns);
  Key(kKeyF4);
  Snap();
  Key(kKeyEsc);  // the list
  Key(kKeyEsc);  // the addition
  Key('f');
  Key(kKeyEnter);  // "waluta"
  Type("EUR");
  Key(kKeyEnter);
  Key(kKeyDown);  // "od dnia"
  Key(kKeyEnter);
  Type("010126");
  Key(kKeyEnter);
  Key(kKeyDown);  // "do dnia"
  Key(kKeyEnter);
  Type("030126");
  Key(kKeyEnter);
  Key(kKeyDown);  // " Zapamiętaj "
  Key(kKeyEnter);
  Snap();
  Key('r');
  Key(kKeyF2);          // the columns as they are
  Key(kKeyEnter, 300);  // "Wydruk zapisano w pliku"
  Key(kKeyEsc);
  RunRates();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  // The currencies of the countries table.
  EXPECT_TRUE(Shows(Snapshots()[0], "AFGANISTAN                    │AFN")) << Snapshots()[0];
  const std::string& list = Snapshots()[1];
  EXPECT_TRUE(Shows(list, "02-01/26")) << list;
  EXPECT_FALSE(Shows(list, "30-12/25")) << list;
  EXPECT_FALSE(Shows(list, "05-01/26")) << list;
  EXPECT_FALSE(Shows(list, "0.171200")) << list;
  const std::string out = Printed();
  EXPECT_NE(out.find("Ewidencja kursów walut"), std::string::npos) << out;
  for (const char* column : {"data", "waluta", "kurs"}) EXPECT_NE(out.find(column), std::string::npos) << out;
  EXPECT_NE(out.find("4.250000"), std::string::npos) << out;
  EXPECT_EQ(out.find("4.300000"), std::string::npos) << out;
  EXPECT_EQ(out.find("0.171200"), std::string::npos) << out;
}

TEST_F(RatesTest, ChangingARateOfItsOwnDayIsAccepted) {
  Key(kKeyIns);
  Type("EUR");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("4.25");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kAltM);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("4.3");
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRates();
  EXPECT_EQ(Rates(), (std::vector<std::string>{"2026-01-02|EUR|4.3"}));
}

TEST_F(RatesTest, AnUnknownCurrencyIsRefused) {
  Key(kKeyIns);
  Type("XYZ");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRates();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_GE(Shown("Niezdefiniowany kod waluty."), 1) << AllShots();
  EXPECT_TRUE(Rates().empty());
}

// The keys take the rights of the menu's items.
TEST_F(RatesTest, TheKeysTakeTheItemsRights) {
  struct Case {
    int right;
    int key;
  } cases[] = {{136, kKeyIns}, {137, kAltM}, {138, kKeyDel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    Snapshots().clear();
    Refuse(c.right);
    Key(c.key);
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    RunRates();
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_TRUE(Shows(Snapshots()[0], "Zabroniony dostęp !")) << Snapshots()[0];
  }
}

TEST_F(RatesTest, EcbProposalsFollowTheWorkingDateAndTheLastRow) {
  SetYear(2025, "20250815");
  Key('d');
  Snap();
  Type("CZECHY");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("4");
  Key(kKeyEnter);
  Type("25.1");
  Key(kKeyF2);
  Key('d');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunEcb();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "rok  2025")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "rok  2026")) << Snapshots()[1];
  EXPECT_EQ(Ecb(), (std::vector<std::string>{"2025|4|CZECHY|CZ|CZK|25.1"}));
}

TEST_F(RatesTest, EcbChecks) {
  struct Case {
    const char* country;
    const char* year;
    const char* quarter;
    const char* shows;
  } cases[] = {
      {"NIEMCY", nullptr, nullptr, "Tego kraju nie ma na liście kursów EBC !"},
      // A member whose currency the countries table does not name (the
      // user cleared it): no rate of a currency can be stored.
      {"SZWECJA", nullptr, nullptr, "Tego kraju nie ma na liście kursów EBC !"},
      {"ATLANTYDA", nullptr, nullptr, "Nie znaleziono kraju."},
      {"CZECHY", "2020", nullptr, "Zły rok !"},
      {"CZECHY", "2032", nullptr, "Zły rok !"},
      {"CZECHY", "2025", "5", "Zły kwartał !"},
  };
  ASSERT_EQ(OpenCountriesTable(0), 0);
  d4tag_select(CountriesBinding.table, CountriesBinding.tags[1]);
  ASSERT_EQ(d4seek(CountriesBinding.table, "SZWECJA"), 0);
  f4assign(BoundField(&CountriesBinding, "KOD"), "");
  ASSERT_EQ(d4write(CountriesBinding.table, d4recno(CountriesBinding.table)), 0);
  d4close(CountriesBinding.table);
  CountriesBinding.table = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    Snapshots().clear();
    Key('d');
    Type(c.country);
    Key(kKeyEnter);
    if (c.year) {
      Key(kKeyHome);
      Type(c.year);
      Key(kKeyEnter);
    }
    if (c.quarter) {
      Type(c.quarter);
      Key(kKeyEnter);
    }
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunEcb();
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_TRUE(Shows(Snapshots()[0], c.shows)) << Snapshots()[0];
    EXPECT_TRUE(Ecb().empty());
  }
}

// A second row of one year, quarter and country is refused.
TEST_F(RatesTest, AnEcbRowIsStoredOnceForItsQuarterAndCountry) {
  SetYear(2025, "20250815");
  for (int i = 0; i < 2; ++i) {
    Key('d');
    Key(kKeyHome);
    Type("CZECHY");
    Key(kKeyEnter);
    Key(kKeyEnter);
    Type("3");
    Key(kKeyEnter);
    Type("25.1");
    Key(kKeyF2);
  }
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunEcb();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Taki kurs już istnieje.")) << Snapshots()[0];
  EXPECT_EQ(Ecb(), (std::vector<std::string>{"2025|3|CZECHY|CZ|CZK|25.1"}));
}

// A rate added to a list of three, the last in the list's order: the list
// shows it under the three before it, not alone on its page.
TEST_F(RatesTest, AnEcbRateAddedLastShowsUnderTheRowsBeforeIt) {
  SetYear(2025, "20251115");
  ASSERT_EQ(OpenEbcRatesTable(0), 0);
  DbfTable* t = EbcRatesBinding.table;
  for (int quarter = 1; quarter <= 3; ++quarter) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&EbcRatesBinding, "ROK"), 2025);
    f4assign_long(BoundField(&EbcRatesBinding, "KWA"), quarter);
    f4assign(BoundField(&EbcRatesBinding, "KRA"), "CZECHY");
    f4assign(BoundField(&EbcRatesBinding, "KKR"), "CZ");
    f4assign(BoundField(&EbcRatesBinding, "WAL"), "CZK");
    f4assign_double(BoundField(&EbcRatesBinding, "KUR"), 25 + quarter / 10.0);
    ASSERT_EQ(d4append(t), 0);
  }
  d4close(t);
  EbcRatesBinding.table = nullptr;
  Key('d');
  Key(kKeyHome);
  Type("CZECHY");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("4");
  Key(kKeyEnter);
  Type("24,95");
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  RunEcb();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  const std::string& list = Snapshots()[0];
  for (const char* row : {"2025│  1│CZECHY", "2025│  2│CZECHY", "2025│  3│CZECHY", "2025│  4│CZECHY"})
    EXPECT_TRUE(Shows(list, row)) << row << "\n" << list;
  EXPECT_EQ(Ecb().size(), 4u);
}

}  // namespace
