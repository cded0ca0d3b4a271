// The exchange-rate lookup of foreign-currency documents over the shared
// rates table: the rate of the day taken, an earlier one offered, a typed
// one stored once and found the next time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/posting/exchange_rates.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_list.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "tests/modules/vat/vat_fixture.h"

namespace QUIL_FILE_SCOPE {

long Day(const char* date) { return date4long(date); }

class RatesLookup : public vattest::VatScreen {
 protected:
  void SetUp() override {
    folders.shared = true;
    VatScreen::SetUp();
    RegisterOptions.askExchangeRateDate = 'N';
    uitest::Snapshots().clear();
  }
  void TearDown() override {
    d4close_all(s);
    ExchangeRatesBinding.table = nullptr;
    VatScreen::TearDown();
  }
  // Rows written straight into the rates table (code as given).
  void StoreRates(const std::vector<std::pair<std::string, std::pair<const char*, double>>>& rows) {
    ASSERT_EQ(OpenExchangeRatesTable(0), 0);
    DbfTable* t = ExchangeRatesBinding.table;
    for (const auto& [code, dated] : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign(BoundField(&ExchangeRatesBinding, "KOD"), code.c_str());
      f4assign(BoundField(&ExchangeRatesBinding, "DAT"), dated.first);
      f4assign_double(BoundField(&ExchangeRatesBinding, "KUR"), dated.second);
      ASSERT_EQ(d4append(t), 0);
    }
    d4close(t);
    ExchangeRatesBinding.table = nullptr;
  }
  std::vector<std::string> Rows() { return DbfRows(dir->file("common") + "/Q5KURS.DBF", "KOD,DAT,KUR"); }
  static bool Shown(const std::string& text) { return SnapshotShowing(text) >= 0; }
};

TEST_F(RatesLookup, PlnReturnsZeroAndLeavesTheRate) {
  for (const char* code : {"PLN", "pln", "PLNX"}) {
    SCOPED_TRACE(code);
    double rate = 7.5;
    EXPECT_EQ(FindCurrencyRate(code, Day("20250314"), &rate, 0, 0), 0);
    EXPECT_DOUBLE_EQ(rate, 7.5);
  }
}

// What the lookup finds decides what is asked: the rate of the day is taken
// at once (unless option 129 asks), an earlier rate is offered with both
// texts, anything else opens the dialog with the rate 1.
TEST_F(RatesLookup, TheRateFoundDecidesTheQuestion) {
  struct Case {
    const char* name;
    char askOption;
    const char* code;                  // as the document gives it
    std::vector<std::pair<const char*, double>> eurRates;
    std::vector<std::pair<const char*, double>> usdRates;
    bool asked;                        // the question window
    bool notFoundText;                 // "Nie znaleziono kursu ..." in it
    bool dialog;                       // the dialog opens (after Esc, or at once)
    double accepted;                   // the rate taken after 'T' (no dialog)
  };
  const Case cases[] = {
      {"exact day, option N", 'N', "EUR", {{"20250314", 4.2512}}, {}, false, false, false, 4.2512},
      {"exact day, option T", 'T', "EUR", {{"20250314", 4.2512}}, {}, true, false, false, 4.2512},
      {"lower-case code", 'N', "eur", {{"20250314", 4.2512}}, {}, false, false, false, 4.2512},
      {"earlier day", 'N', "EUR", {{"20250310", 4.10}, {"20250312", 4.20}}, {}, true, true, false, 4.20},
      {"earlier day, later one too", 'N', "EUR", {{"20250312", 4.20}, {"20250320", 4.40}}, {}, true, true, false,
       4.20},
      {"only later days", 'N', "EUR", {{"20250320", 4.40}}, {}, false, false, true, 0},
      {"only another currency", 'N', "EUR", {}, {{"20250310", 3.90}}, false, false, true, 0},
      {"other currency sorts before", 'N', "USD", {{"20250313", 4.3}}, {{"20250320", 3.9}}, false, false, true, 0},
      {"empty table", 'N', "EUR", {}, {}, false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove((dir->file("common") + "/Q5KURS.DBF").c_str());
    std::remove((dir->file("common") + "/Q5KURS.MDX").c_str());
    std::vector<std::pair<std::string, std::pair<const char*, double>>> rows;
    for (const auto& r : c.eurRates) rows.push_back({"EUR", r});
    for (const auto& r : c.usdRates) rows.push_back({"USD", r});
    StoreRates(rows);
    RegisterOptions.askExchangeRateDate = c.askOption;
    uitest::Snapshots().clear();
    platform::HeadlessClearScript();
    uitest::Snap();
    // 'T' answers a question; a dialog is left with Esc.
    uitest::Key(c.dialog ? kKeyEsc : 'T');
    double rate = 0;
    env->lastKey = 0;
    int result = FindCurrencyRate(c.code, Day("20250314"), &rate, 0, 0);
    bool dialog = Shown("Szukaj / Dopisz kurs");
    EXPECT_EQ(dialog, c.dialog);
    EXPECT_EQ(Shown("Czy akceptujesz?"), c.asked);
    EXPECT_EQ(Shown("Nie znaleziono kursu dla VAT na dzień 14-03-2025."), c.notFoundText);
    if (c.asked) EXPECT_TRUE(Shown("Znaleziono kurs dla VAT z dnia"));
    if (c.dialog) {
      EXPECT_EQ(result, -1);
      EXPECT_TRUE(Shown("1.000000"));
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_DOUBLE_EQ(rate, c.accepted);
      EXPECT_EQ(env->lastKey, kKeyEnter);
    }
  }
}

TEST_F(RatesLookup, TheQuestionsNamePostingOrVatAndTheDates) {
  StoreRates({{"EUR", {"20250312", 4.20}}});
  uitest::Snap();
  uitest::Key('T');
  double rate = 0;
  EXPECT_EQ(FindCurrencyRate("EUR", Day("20250314"), &rate, 0, 1), 1);
  EXPECT_TRUE(Shown("Nie znaleziono kursu dla księgowania na dzień 14-03-2025."));
  EXPECT_TRUE(Shown("Znaleziono kurs dla księgowania z dnia 12-03-2025."));
}

// A declined earlier rate opens the dialog on that rate's date and rate; the
// rate typed there is stored once and found the next time without a word.
TEST_F(RatesLookup, ATypedRateIsStoredOnceAndFoundNextTime) {
  StoreRates({{"EUR", {"20250312", 4.20}}});
  uitest::Key(kKeyEsc);                 // the earlier rate declined
  uitest::Snap();
  uitest::Type("140325");               // the day wanted
  uitest::Key(kKeyEnter);
  uitest::Type("4.3125");
  uitest::Key(kKeyEnter);
  double rate = 0;
  EXPECT_EQ(FindCurrencyRate("EUR", Day("20250314"), &rate, 0, 0), 1);
  EXPECT_DOUBLE_EQ(rate, 4.3125);
  ASSERT_GE(SnapshotShowing("Szukaj / Dopisz kurs EUR"), 0);
  EXPECT_TRUE(Shown("12-03/25"));
  EXPECT_TRUE(Shown("4.200000"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"EUR|2025-03-12|4.2", "EUR|2025-03-14|4.3125"}));

  uitest::Snapshots().clear();
  uitest::Snap();
  rate = 0;
  EXPECT_EQ(FindCurrencyRate("EUR", Day("20250314"), &rate, 0, 0), 1);
  EXPECT_DOUBLE_EQ(rate, 4.3125);
  EXPECT_FALSE(Shown("Czy akceptujesz?"));
  EXPECT_FALSE(Shown("Szukaj / Dopisz kurs"));
}

// The dialog over a day that has a rate already: the rate is shown, and what
// is typed replaces it instead of adding a second record of that day; a
// lower-case code is stored upper-cased.
TEST_F(RatesLookup, ADayWithARateIsUpdatedNotAddedTwice) {
  StoreRates({{"USD", {"20250301", 3.95}}, {"EUR", {"20250320", 4.40}}});
  uitest::Type("200325");               // a day that has a rate
  uitest::Key(kKeyEnter);
  uitest::Snap();
  uitest::Key(kKeyEnter);               // the "Znaleziono kurs" box
  uitest::Snap();
  uitest::Type("4.45");
  uitest::Key(kKeyF2);
  double rate = 0;
  EXPECT_EQ(FindCurrencyRate("eur", Day("20250314"), &rate, 0, 0), 1);
  EXPECT_DOUBLE_EQ(rate, 4.45);
  EXPECT_TRUE(Shown("Znaleziono kurs EUR z 20-03-2025."));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"USD|2025-03-01|3.95", "EUR|2025-03-20|4.45"}));

  // The same day typed again in another lookup: still one record.
  uitest::Type("200325");
  uitest::Key(kKeyEnter);
  uitest::Key(kKeyEnter);
  uitest::Type("4.5");
  uitest::Key(kKeyEnter);
  EXPECT_EQ(FindCurrencyRate("EUR", Day("20250314"), &rate, 0, 0), 1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"USD|2025-03-01|3.95", "EUR|2025-03-20|4.5"}));
}

// The dialog refuses an empty date and a rate that is not above zero; Esc
// stores nothing and gives -1.
TEST_F(RatesLookup, TheDialogRefusesBadValuesAndEscStoresNothing) {
  StoreRates({{"EUR", {"20250320", 4.40}}});
  uitest::Key(kKeyEnter);               // the preset day kept
  uitest::Type("0");
  uitest::Key(kKeyEnter);               // refused
  uitest::Snap();
  uitest::Key(kKeyEnter);               // the box closed
  uitest::Key(kKeyEsc);
  double rate = 2.5;
  EXPECT_EQ(FindCurrencyRate("EUR", Day("20250314"), &rate, 0, 0), -1);
  EXPECT_DOUBLE_EQ(rate, 2.5);
  EXPECT_TRUE(Shown("Wartość musi być większa od zera."));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"EUR|2025-03-20|4.4"}));

  uitest::Snapshots().clear();
  uitest::Type("      ");               // the date field emptied
  uitest::Key(kKeyEnter);
  uitest::Snap();
  uitest::Key(kKeyEnter);
  uitest::Key(kKeyEsc);
  EXPECT_EQ(FindCurrencyRate("EUR", Day("20250314"), &rate, 0, 0), -1);
  EXPECT_TRUE(Shown("Pole nie może być puste."));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"EUR|2025-03-20|4.4"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Another station's record of the same day, appended through a table of its
// own while this station's dialog is open (an unused function key runs it).
constexpr int kOtherStationKey = 0x8500;  // F11
std::string g_ratesFile;
int OtherStationStoresTheDay(int, int) {
  DbfTable* t = d4open(&EnvCurrent()->engineSettings, g_ratesFile.c_str());
  if (!t) return 1;
  if (!l4first(&t->indexFiles)) i4open(t, nullptr, nullptr);
  d4append_start(t, 0);
  d4blank(t);
  f4assign(d4field(t, "KOD"), "EUR");
  f4assign(d4field(t, "DAT"), "20250314");
  f4assign_double(d4field(t, "KUR"), 4.01);
  d4append(t);
  d4close(t);
  return 1;
}

// The dialog opened while the day had no rate; another station stores that
// day's rate before this one saves: the rate typed here replaces it, the
// table keeps one record of the day.
TEST_F(RatesLookup, ARateStoredMeanwhileByAnotherStationIsReplacedNotDoubled) {
  StoreRates({{"EUR", {"20250301", 4.10}}});
  g_ratesFile = dir->file("common") + "/Q5KURS.DBF";
  g4set_key_to(kOtherStationKey, OtherStationStoresTheDay);
  uitest::Key(kKeyEsc);                 // the rate of 1 March declined
  uitest::Type("140325");
  uitest::Key(kKeyEnter);
  uitest::Type("4.3");
  uitest::Key(kOtherStationKey);
  uitest::Key(kKeyF2);
  double rate = 0;
  EXPECT_EQ(FindCurrencyRate("EUR", Day("20250314"), &rate, 0, 0), 1);
  g4set_key_to(kOtherStationKey, nullptr);
  EXPECT_DOUBLE_EQ(rate, 4.3);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"EUR|2025-03-01|4.1", "EUR|2025-03-14|4.3"}));
}

}  // namespace
