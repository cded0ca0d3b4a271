// The income certificate: the months before the issue date summed from the
// salary rows by list month and the contracts by bill month, and the
// certificate printed from the employees list on the headless console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf_write.h"
#include "env/print/page_file.h"
#include "env/text/cp_literal.h"
#include "modules/records/declarations/statements/income_certificate.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using uitest::Key;
using uitest::Snap;

// Runs the month calculation directly, without the screen. The base SetUp has to run before
// Year(2025), because the tables filled later belong to that year.
class IncomeCertificate : public pit11test::Pit11Test {
 protected:
  void SetUp() override {
    Pit11Test::SetUp();
    Year(2025);
  }
  // Stores one person with three months of pay, which the expected figures are worked from. The
  // kind goes into ROD, so a test can change that one field and keep the rest of the data.
  void PersonA(const char* kind = "P") {
    AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"DAP", "20200101"}, {"PLE", "M"}, {"ROD", kind},
                 {"STA", "A"}, {"PES", "80051412344"}, {"MIA", "WARSZAWA"}, {"ULI", "ŁĄKOWA"}, {"NRD", "5"},
                 {"KOD", "00-950"}, {"STN", "księgowy"}}});
    auto row = [](int month, int list, const char* gross, const char* net) {
      return Fields{{"KOD", "1"}, {"MIE", std::to_string(month)}, {"NRL", std::to_string(list)},
                    {"BRP", gross}, {"ZAZ", net}};
    };
    // March has two lists, so a month's sum has to take in more than one row: 6000.00 + 1000.00
    // gross and 4500.00 + 700.00 net.
    AddSalaries(2025, {row(1, 1, "6000.00", "4500.00"), row(2, 1, "6000.00", "4500.00"),
                       row(3, 1, "6000.00", "4500.00"), row(3, 2, "1000.00", "700.00")});
    // The bill dated 20 March adds to March as well, which brings that month to 7500.00 gross and
    // 5630.00 net.
    AddContracts(2025, {{{"KOD", "1"}, {"TYP", "1"}, {"DAR", "20250320"}, {"BRU", "500.00"}, {"NET", "430.00"}}});
  }
  // Opens both 2025 tables before computing, so the rows must have been added by then. The checks
  // are EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
  CertificateMonths Months(const char* contract, bool oneMonth, const char* issue = "20250415") {
    EXPECT_EQ(OpenSalariesTable(2025, 0, 0), 0);
    EXPECT_EQ(OpenContractsTable(2025, 0), 0);
    return ComputeCertificateMonths(1, issue, contract, oneMonth);
  }
};

TEST_F(IncomeCertificate, TheMonthsBeforeTheIssueDate) {
  PersonA();
  struct Case {
    const char* what;
    const char* contract;
    bool oneMonth;
    int count;
    std::vector<int> months;  // top to bottom
    // Three months give (6000 + 6000 + 7500) / 3 = 6500.00 gross and (4500 + 4500 + 5630) / 3 =
    // 4876.67 net. From February the divisor is 2: 13500 / 2 = 6750.00. The hiring month counts
    // even when work began on the 10th, but the issue month does not.
    double net, gross;
  } cases[] = {
      {"three months", "20200101", false, 3, {1, 2, 3}, 4876.67, 6500.00},
      {"hired in February", "20250210", false, 2, {2, 3}, 5065.00, 6750.00},
      {"one month", "20200101", true, 1, {3}, 5630.00, 7500.00},
      {"no contract date: three rows", "        ", false, 3, {1, 2, 3}, 4876.67, 6500.00},
      {"hired in the issue month", "20250401", false, 0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CertificateMonths m = Months(c.contract, c.oneMonth);
    EXPECT_EQ(m.count, c.count);
    std::vector<int> shown;
    // Collects the filled slots in index order, so the comparison checks both which months appear
    // and that the oldest comes first.
    for (int i = 0; i < 3; ++i)
      if (m.shown[i]) shown.push_back(m.month[i]);
    EXPECT_EQ(shown, c.months);
    // The tolerance is tighter than the rounding: 14630 / 3 is 4876.6667, which is 0.0033 away
    // from 4876.67, so the average has to come back rounded to two places.
    EXPECT_NEAR(m.averageNet, c.net, 0.001);
    EXPECT_NEAR(m.averageGross, c.gross, 0.001);
    if (c.count == 3) {
      EXPECT_NEAR(m.gross[2], 7500.00, 0.001);
      EXPECT_NEAR(m.net[2], 5630.00, 0.001);
    }
  }
  // Only 1 is right across the year end; subtracting month numbers alone would give -11.
  EXPECT_EQ(MonthsBetween("20241215", "20250115"), 1);
}

TEST_F(IncomeCertificate, AJanuaryCertificateReadsTheYearBefore) {
  PersonA();
  AddSalaries(2024, {{{"KOD", "1"}, {"MIE", "12"}, {"NRL", "1"}, {"BRP", "5000.00"}, {"ZAZ", "3700.00"}}});
  // The helper opens the 2025 tables, yet the month wanted is December 2024, so the calculation
  // has to reach the earlier year's rows itself. A single month sits in the last slot, index 2.
  const CertificateMonths m = Months("20200101", true, "20250115");
  ASSERT_EQ(m.count, 1);
  EXPECT_EQ(m.year[2], 2024);
  EXPECT_EQ(m.month[2], 12);
  EXPECT_NEAR(m.gross[2], 5000.00, 0.001);
  EXPECT_TRUE(m.found[2]);
}

class IncomeCertificateScreen : public IncomeCertificate {
 protected:
  void SetUp() override {
    IncomeCertificate::SetUp();
    // Set after the base SetUp; the date matches the default issue date of the direct tests, so
    // the same January to March figures apply on the screen.
    std::snprintf(env->workingDate, sizeof env->workingDate, "20250415");
    PrintIntoSpool();
  }
  // Formularze, Zarobki, the person, "Czy za jeden miesiąc ?" answered,
  // then the dialog's keys.
  void Open(int oneMonth) {
    Key('r');
    Key('f');
    Key('r');
    Key(kKeyEnter);
    Key(oneMonth);
  }
  // Keys are queued ahead of RunRegister, so the way out has to be queued too, after the test's
  // own keys.
  void Leave() {
    Key(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
  }
  // Returns the whole printed line holding the part, or an empty string if it is absent. On the
  // first line rfind gives npos, and npos + 1 wraps to 0; on a last line without a newline, substr
  // cuts the oversized length at the end of the text.
  static std::string Line(const std::string& out, const std::string& part) {
    const std::size_t at = out.find(part);
    if (at == std::string::npos) return "";
    const std::size_t from = out.rfind('\n', at) + 1;
    return out.substr(from, out.find('\n', at) - from);
  }
};

TEST_F(IncomeCertificateScreen, TheCertificateOfTheLastThreeMonths) {
  PersonA();
  // Esc at the one-month question counts as no, so the certificate covers three months.
  Open(kKeyEsc);
  Snap();            // the dialog, under its title in Polish letters
  Key(kKeyF2);       // the dialog
  Key(kKeyF2, 100);  // the preview prints
  Snap(300);
  Key(kKeyEnter, 300);
  Leave();
  RunRegister();
  const std::string out = Printed();
  ASSERT_FALSE(out.empty()) << AllShots();
  EXPECT_NE(Line(out, "ostatnich trzech miesięcy").find("6500.00 zł."), std::string::npos) << out;
  // The period completes the line's own words, and the switches' answers
  // stand apart from the labels after them.
  EXPECT_NE(out.find("wynagrodzenie brutto z ostatnich trzech miesięcy 6500.00 zł."), std::string::npos) << out;
  EXPECT_NE(out.find("wynagrodzenie netto z ostatnich trzech miesięcy"), std::string::npos) << out;
  // Must stop the test here if no snapshot was taken, since the next checks index element 0, the
  // dialog as it first opened.
  ASSERT_GE(uitest::Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(uitest::Snapshots()[0], "NIE do dnia")) << uitest::Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(uitest::Snapshots()[0], "NIE kwotą")) << uitest::Snapshots()[0];
  EXPECT_NE(out.find("4876.67 zł."), std::string::npos) << out;
  EXPECT_NE(out.find("zamieszkały"), std::string::npos) << out;
  EXPECT_NE(out.find("Pracownik nie znajduje się w okresie wypowiedzenia umowy o pracę ani w okresie próbnym."),
            std::string::npos);
  EXPECT_NE(out.find("Zakład nie znajduje się w stanie upadłości ani likwidacji."), std::string::npos);
  EXPECT_NE(out.find("KOWALSKI JAN"), std::string::npos);
  const PrintoutKey key{2, 12, 1, 0, 2025};
  EXPECT_TRUE(PrintoutExists(&key));
  EXPECT_GE(InShots("ZAŚWIADCZENIE O ZAROBKACH"), 1) << AllShots();
}

TEST_F(IncomeCertificateScreen, WithoutAMonthToAverageNothingIsPrinted) {
  // Hired on 1 April with the issue date 15 April, so no month lies before the issue month and the
  // count is 0.
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAP", "20250401"}, {"ROD", "W"}, {"STA", "A"}}});
  Open(kKeyEsc);
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);
  Leave();
  RunRegister();
  EXPECT_EQ(InShots("Brak danych."), 1) << AllShots();
  EXPECT_TRUE(Printed().empty());
}

TEST_F(IncomeCertificateScreen, AContractorIsNotOffered) {
  // Same data as the printing test except for the kind, so the empty list can only come from that
  // field.
  PersonA("Z");
  Key('r');
  Key('f');
  Key('r');
  // Taken before Enter, while the message is still on the screen; the count of 1 below relies on
  // this single snapshot.
  Snap();
  Key(kKeyEnter);
  Leave();
  RunRegister();
  EXPECT_EQ(InShots("Brak danych."), 1) << AllShots();
}

}  // namespace
