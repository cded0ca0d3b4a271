// The payment demand of a sales document on the headless console: the
// amount and mode from what was paid, the interest of the engine to the
// payment date, the refusals, and the printed sheet (original and copy)
// read from the print file, its words judged by num2words.
#include <gtest/gtest.h>

#include <string>

#include "common/tables/official_lists.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "modules/vat/posters/payment_demand.h"
#include "tests/modules/vat/documents/sales_print_fixture.h"
#include "tests/modules/vat/interest/interest_fixture.h"
#include "tests/support/program_lists.h"

namespace QUIL_FILE_SCOPE {

using namespace salesprinttest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class PaymentDemandTest : public SalesPrintTest {
 protected:
  PaymentDemandTest() { folders.shared = true; }
  void SetUp() override {
    SalesPrintTest::SetUp();
    interesttest::PublishedRates();
    std::memcpy(env->workingDate, "20250520", 9);
  }
  void TearDown() override {
    interesttest::CloseInterestTables();
    SalesPrintTest::TearDown();
  }
  // An invoice of 1,230.00 gross (1,000.00 + 230.00 VAT) due on the date.
  long Invoice(double paid, const char* due = "20250430") {
    salesregtest::Doc d;
    d.number = 7;
    d.prefix = "FV";
    d.daw = d.das = d.dav = "20250415";
    d.buyer = "Odbiorca Sp. z o.o.";
    d.net = 1000;
    d.vat = 230;
    d.gross = 1230;
    d.paid = paid;
    long rec = AddInvoice(d);
    SdSetText(kSdDPL, due);
    SdSetText(kSdMIA, "Kraków"_cp);
    EXPECT_EQ(d4write(SalesTable(), d4recno(SalesTable())), 0);
    return rec;
  }
  // The demand run with the keys queued; the print file's text.
  std::string Run() {
    std::filesystem::remove_all(data + "/spool");
    EXPECT_EQ(PaymentDemand(), 0);
    platform::HeadlessClearScript();
    deinit_prn();
    return printtest::SpoolText(data + "/spool");
  }
  static std::string Screens() {
    std::string all;
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }
  static bool Said(const std::string& text) { return Screens().find(text) != std::string::npos; }
  std::string Words(long zloty) {
    std::string w = Python("words.py", "import sys\nfrom num2words import num2words\nprint(num2words(int(sys.argv[1]), lang='pl'))\n",
                           std::to_string(zloty));
    while (!w.empty() && (w.back() == '\n' || w.back() == ' ')) w.pop_back();
    return w;
  }
};

// Paid 230.00 of 1,230.00, due 2025-04-30, paid 2025-05-20: the remaining
// 1,000.00 with 20 days of statutory interest, 5.99 (7 days at 11.25 %, 13
// at 10.75 %), 1,005.99 in all, printed as original and copy.
TEST_F(PaymentDemandTest, PartlyPaidDocumentDemandsTheRestWithInterest) {
  Invoice(230);
  Snapshots().clear();
  Snap();
  Key(kKeyF2);   // the form as offered
  Snap();
  Key('T');      // "Czy drukować wezwanie do zapłaty?"
  Snap();
  Key(kKeyF2);   // the page editor prints
  std::string printed = Run();
  const std::string& form = Snapshots().at(0);
  EXPECT_TRUE(maintest::Shows(form, "WEZWANIE DO ZAPŁATY")) << form;
  EXPECT_TRUE(maintest::Shows(form, "dla dokumentu nr.... FV/7")) << form;
  EXPECT_TRUE(maintest::Shows(form, "termin płatności.... 30-04-2025")) << form;
  EXPECT_TRUE(maintest::Shows(form, "typ wezwania........ NALEŻNOŚĆ")) << form;
  EXPECT_TRUE(maintest::Shows(form, "ilość dni zwłoki.  20")) << form;
  EXPECT_TRUE(maintest::Shows(form, "1000.00")) << form;
  EXPECT_TRUE(maintest::Shows(form, "odsetki..........        5.99")) << form;
  EXPECT_TRUE(maintest::Shows(form, "RAZEM ...........     1005.99")) << form;
  EXPECT_TRUE(maintest::Shows(form, "12 1020 1026 0000 0102 0347 7410")) << form;
  EXPECT_TRUE(Said("Czy drukować wezwanie do zapłaty?")) << Screens();

  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(Count(printed, "WEZWANIE DO ZAPŁATY NALEŻNOŚCI I ODSETEK ZA ZWŁOKĘ"), 2) << printed;
  EXPECT_EQ(Count(printed, "ORYGINAŁ"), 1) << printed;
  EXPECT_EQ(Count(printed, "KOPIA"), 1) << printed;
  EXPECT_NE(printed.find("art. 481 § 1 i 2 Kodeksu cywilnego"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("359"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Rady Ministrów"), std::string::npos) << printed;
  EXPECT_NE(LineWith(printed, "Firma Testowa").find("Warszawa, 20-05-2025"), std::string::npos) << printed;
  EXPECT_NE(LineWith(printed, "Do:").find("Odbiorca Sp. z o.o."), std::string::npos) << printed;
  EXPECT_NE(printed.find("Kraków"), std::string::npos) << printed;
  EXPECT_NE(LineWith(printed, "Wzywamy").find("1 000.00 PLN"), std::string::npos) << printed;
  EXPECT_NE(LineWith(printed, "za zwłokę w kwocie").find("5.99 PLN"), std::string::npos) << printed;
  const std::string row = LineWith(printed, "FV/7");
  for (const char* value : {"15-04-2025", "1 000.00", "30-04-2025", "20-05-2025", " 20 ", "5.99", "1 005.99"})
    EXPECT_NE(row.find(value), std::string::npos) << value << "\n" << row;
  const std::string said = LineWith(printed, "słownie:");
  EXPECT_NE(said.find(Words(1005)), std::string::npos) << said << "\n" << Words(1005);
  // The grosze in words too (num2words spells ninety "dziewięćdzisiąt").
  EXPECT_NE(said.find("złotych dziewięćdziesiąt dziewięć groszy"), std::string::npos) << said;
  EXPECT_NE(LineWith(printed, "rachunek nr:").find("12 1020 1026 0000 0102 0347 7410"), std::string::npos);
}

// Paid in full but late: the interest alone on the gross; on the due date
// itself nothing is late and the date column stays empty.
TEST_F(PaymentDemandTest, PaidInFullDemandsTheInterestAlone) {
  Invoice(1230);
  Key(kKeyF2);
  Key('T');
  Key(kKeyF2);
  std::string printed = Run();
  EXPECT_EQ(Count(printed, "WEZWANIE DO ZAPŁATY ODSETEK ZA ZWŁOKĘ"), 2) << printed;
  // 1,230.00 for 20 days: 26.54 + 47.10 = 7.36 statutory.
  const double interest = ROUND(1230 * 0.1125 * 7 / 365 + 1230 * 0.1075 * 13 / 365, 2);
  const std::string row = LineWith(printed, "FV/7");
  EXPECT_NE(row.find("1 230.00"), std::string::npos) << row;
  EXPECT_NE(row.find(Amount(interest)), std::string::npos) << row << " " << interest;
  EXPECT_NE(LineWith(printed, "słownie:").find(Words(static_cast<long>(interest))), std::string::npos) << printed;

  std::memcpy(env->workingDate, "20250430", 9);
  Key(kKeyF2);
  Key('T');
  Key(kKeyF2);
  printed = Run();
  const std::string onTime = LineWith(printed, "FV/7");
  EXPECT_EQ(Count(onTime, "2025"), 2) << onTime;  // issue and due dates only
  EXPECT_NE(onTime.find("0.00"), std::string::npos) << onTime;
}

// Refusals: no due date, a payment date before it (the form stays open), a
// receipt, an overpaid document; Esc prints nothing.
TEST_F(PaymentDemandTest, Refusals) {
  Invoice(230, "        ");
  Snapshots().clear();
  Snap();
  Key(kKeyEnter);
  EXPECT_TRUE(Run().empty());
  EXPECT_TRUE(Said("Brak daty płatności !")) << Screens();

  Invoice(230);
  Snapshots().clear();
  Key(kKeyEnter);                 // demand date
  Key(kKeyEnter);                 // the mode list
  Key(kKeyEnter);                 // amount
  Type("290425");                 // payment date before the due date
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);                 // the alarm
  Key(kKeyEsc);
  EXPECT_TRUE(Run().empty());
  EXPECT_TRUE(Said("Data zapłaty młodsza niż płatności dokumentu !")) << Screens();

  Invoice(1500);
  Snapshots().clear();
  Snap();
  EXPECT_TRUE(Run().empty());
  EXPECT_FALSE(Said("WEZWANIE DO ZAPŁATY")) << Screens();

  Invoice(230);
  Key(kKeyF2);
  Key(kKeyEsc);                   // the print question refused
  EXPECT_TRUE(Run().empty());
}

// F4 on the account lists the firm's accounts: the second one is printed.
TEST_F(PaymentDemandTest, TheAccountIsPickedFromTheFirmsAccounts) {
  DbfTable* t = TaxpayerRecord();
  ASSERT_NE(t, nullptr);
  f4assign(BoundField(&TaxpayerBinding, "NRR2"), "22 2222 2222 2222 2222 2222 2222");
  ASSERT_EQ(d4write(t, 1), 0);
  d4close(t);
  TaxpayerBinding.table = nullptr;
  Invoice(230);
  Key(kKeyEnter);  // demand date
  Key(kKeyEnter);  // the mode list
  Key(kKeyEnter);  // amount
  Key(kKeyEnter);  // payment date
  Key(kKeyF4);
  Key(kKeyDown);
  Key(kKeyEnter);  // "2. POMOCNICZE 1"
  Key(kKeyF2);
  Key('T');
  Key(kKeyF2);
  const std::string printed = Run();
  EXPECT_NE(LineWith(printed, "rachunek nr:").find("22 2222 2222 2222 2222 2222 2222"), std::string::npos) << printed;
}

// With the date from the clock the demand and payment dates default to the
// clock's today (not a blank working date).
TEST_F(PaymentDemandTest, TodayFromTheClock) {
  env->dateFromClock = 'T';
  std::memset(env->workingDate, ' ', 8);
  char today[9];
  TodayAsDateText(today);
  const std::string shown = std::string(today + 6, 2) + "-" + std::string(today + 4, 2) + "/" + std::string(today + 2, 2);
  Invoice(230);
  Snapshots().clear();
  Snap();
  Key(kKeyEsc);
  EXPECT_TRUE(Run().empty());
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "data wyst. wezwania. " + shown)) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "data zapłaty........ " + shown)) << Snapshots()[0];
}

// Without the days off the interest is not computed: no print of a 0.00
// that nobody computed.
TEST_F(PaymentDemandTest, NoDaysOffNoDemand) {
  // A program without the holidays: the new table stays empty.
  quiltest::ProgramWithoutLists noHolidays({kDaysOffListResource});
  interesttest::CloseInterestTables();
  for (const char* ext : {".DBF", ".MDX"}) std::remove(dir->file(std::string("common/Q5DNWO") + ext).c_str());
  Invoice(230);
  Snapshots().clear();
  Key(kKeyEnter);  // the alarm at the window's start
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);  // the alarm again: the form stays open
  Snap();
  Key(kKeyEsc);
  EXPECT_TRUE(Run().empty());
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Brak tabeli dni wolnych !")) << Screens();
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "WEZWANIE DO ZAPŁATY")) << Screens();
  EXPECT_FALSE(Said("Czy drukować wezwanie do zapłaty?")) << Screens();
}

}  // namespace
