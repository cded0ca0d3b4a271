// The calculator "OBLICZENIE ODSETEK" on the headless console: the form's
// dates and amount typed, both interests shown (the tax-arrears interest in
// whole złoty), the form offered again with the last values.
#include <gtest/gtest.h>

#include <string>

#include "common/tables/official_lists.h"
#include "tests/modules/vat/interest/interest_fixture.h"
#include "tests/support/program_lists.h"

namespace QUIL_FILE_SCOPE {

using namespace interesttest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class InterestCalculatorTest : public InterestScreen {};

TEST_F(InterestCalculatorTest, ShowsBothInterestsAndOffersTheFormAgain) {
  PublishedRates();
  Snapshots().clear();
  Type("300425");
  Key(kKeyEnter);
  Type("200525");
  Key(kKeyEnter);
  Type("10000,00");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the results seen
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(InterestCalculator(nullptr, nullptr, 0), 0);
  ASSERT_EQ(Snapshots().size(), 2u);
  const std::string& results = Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(results, "OBLICZENIE ODSETEK")) << results;
  EXPECT_TRUE(maintest::Shows(results, "Ilość dni zaległości -    20")) << results;
  EXPECT_TRUE(maintest::Shows(results, "Kwota zaległa -    10000.00")) << results;
  EXPECT_TRUE(maintest::Shows(results, "ODSETKI OD ZALEGŁOŚCI PODATKOWYCH")) << results;
  EXPECT_TRUE(maintest::Shows(results, "Kwota odsetek -       76.00")) << results;
  EXPECT_TRUE(maintest::Shows(results, "RAZEM         -    10076.00")) << results;
  EXPECT_TRUE(maintest::Shows(results, "Kwota odsetek -       59.86")) << results;
  EXPECT_TRUE(maintest::Shows(results, "RAZEM         -    10059.86")) << results;
  // Offered again: the results blanked, the values kept.
  const std::string& again = Snapshots()[1];
  EXPECT_FALSE(maintest::Shows(again, "ODSETKI USTAWOWE")) << again;
  EXPECT_TRUE(maintest::Shows(again, "30-04/25")) << again;
  EXPECT_TRUE(maintest::Shows(again, "20-05/25")) << again;
  // The tables are closed again.
  EXPECT_EQ(NonWorkingDaysBinding.table, nullptr);
  EXPECT_EQ(StatutoryInterestRatesBinding.table, nullptr);
  EXPECT_EQ(TaxArrearsInterestRatesBinding.table, nullptr);
}

// Esc at once: no calculation, -1; a failing calculation (no days off)
// shows nothing and returns its failure.
TEST_F(InterestCalculatorTest, NothingComputed) {
  PublishedRates();
  Key(kKeyEsc);
  EXPECT_EQ(InterestCalculator("20250430", "20250520", 10000), -1);
  platform::HeadlessClearScript();

  // No days off: a program without the holidays leaves the table empty.
  quiltest::ProgramWithoutLists noHolidays({kDaysOffListResource});
  RemoveTables();
  WriteRates(OpenStatutoryInterestRatesTable, &StatutoryInterestRatesBinding, {{"20231005", 11.25, 'R'}});
  WriteRates(OpenTaxArrearsInterestRatesTable, &TaxArrearsInterestRatesBinding, {{"20231005", 14.5, 'R'}});
  Snapshots().clear();
  Key(kKeyF2);      // the form as given
  Snap();
  Key(kKeyEnter);   // the alarm
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(InterestCalculator("20250430", "20250520", 10000), kInterestNoTable);
  EXPECT_TRUE(Said("Brak tabeli dni wolnych !")) << Screens();
  EXPECT_FALSE(Said("ODSETKI USTAWOWE")) << Screens();
}

}  // namespace
