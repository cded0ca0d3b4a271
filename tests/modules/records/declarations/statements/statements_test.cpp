// The PIT-12 and PIT-2 statements of the employees list on the headless
// console, printed into the spool folder and kept as stored printouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf_write.h"
#include "env/print/page_file.h"
#include "env/text/cp_literal.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using pit11test::kPersonA;
using uitest::Key;
using uitest::Snap;

// The tests queue all their keys first and only then call RunRegister, which works through them.
// The order of the keys must therefore match the order of the screens: one missing or extra key
// shifts every later answer to the wrong screen.
class Statements : public pit11test::Pit11Test {
 protected:
  void SetUp() override {
    Pit11Test::SetUp();
    // The working year is 2022 on purpose: the PIT-12 test types 2021 at the prompt, so the two
    // statements are stored under different years.
    Year(2022);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    ASSERT_EQ(d4append_start(TaxOfficesBinding.table, 0), 0);
    d4blank(TaxOfficesBinding.table);
    f4assign(BoundField(&TaxOfficesBinding, "NAZ"), "Urząd Skarbowy Warszawa-Mokotów"_cp);
    f4assign(BoundField(&TaxOfficesBinding, "ULI"), "Postępu"_cp);
    f4assign(BoundField(&TaxOfficesBinding, "DOM"), "19");
    f4assign(BoundField(&TaxOfficesBinding, "KDP"), "02-676");
    f4assign(BoundField(&TaxOfficesBinding, "MIA"), "Warszawa");
    // The same number as KOU on the card that PersonA adds; the PIT-12 test looks for this
    // office's name and address in the printout.
    f4assign_long(BoundField(&TaxOfficesBinding, "KOD"), 1471);
    ASSERT_EQ(d4append(TaxOfficesBinding.table), 0);
    d4close(TaxOfficesBinding.table);
    TaxOfficesBinding.table = nullptr;
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    f4assign(BoundField(&TaxpayerBinding, "NA1"), "Firma Testowa");
    f4assign(BoundField(&TaxpayerBinding, "NA2"), "Spółka z o.o."_cp);
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
    PrintIntoSpool();
  }
  // The address is left to the test because the PIT-12 depends on it: a complete one prints, a
  // half-filled one stops with a warning, and the PIT-2 prints with none.
  void PersonA(const Fields& address) {
    Fields a = kPersonA;
    for (const auto& f : Fields{{"KOU", "1471"}, {"ROD", "P"}, {"STA", "A"}}) a.push_back(f);
    for (const auto& f : address) a.push_back(f);
    AddPersons({a});
  }
  void PrintKeys(int item) {
    Key('r');  // " Drukuj "
    Key(item);
    // Only item 1 asks for a year; for item 2 the typed digits would land on the print options.
    if (item == '1') {
      uitest::Type("2021");  // the tax year
      Key(kKeyEnter);
    }
    Key(kKeyF2);       // the print options
    Key(kKeyF2, 100);  // the preview prints
    Snap(300);
    Key(kKeyEnter, 300);
    Key(kKeyEsc);  // the print menu
    Key(kKeyEsc);
  }
};

const Fields kPolishAddress = {{"KRA", "POLSKA"}, {"WOJ", "MAZOWIECKIE"}, {"POW", "WARSZAWA"}, {"GMI", "WARSZAWA"}, {"ULI", "ŁĄKOWA"},
                               {"NRD", "5"},           {"MIA", "WARSZAWA"}, {"KOD", "00-950"},   {"POC", "WARSZAWA"}};

TEST_F(Statements, ThePit12OfTheTaxYearAsked) {
  PersonA(kPolishAddress);
  PrintKeys('1');
  RunRegister();
  const std::string out = Printed();
  for (const char* part : {"Numer PESEL podatnika", "80051412344", "KOWALSKI", "POLSKA", "ŁĄKOWA",
                           "Urząd Skarbowy Warszawa-Mokotów", "Postępu 19 02-676 Warszawa", "Firma Testowa",
                           "Spółka z o.o.", "2021", "15-04-2023"})
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out << AllShots();
  // The last member is the year typed at the prompt, not the working year, and the second
  // separates the PIT-12 (10) from the PIT-2 (9).
  const PrintoutKey key{1, 10, 1, 0, 2021};
  EXPECT_TRUE(PrintoutExists(&key));
}

TEST_F(Statements, WithoutAUsableAddressNothingIsPrinted) {
  // Both addresses begun, neither complete.
  PersonA({{"KRA", "POLSKA"}, {"MIA", "WARSZAWA"}, {"ZKR", "POLSKA"}, {"ZMI", "RADOM"}});
  Key('r');
  Key('1');
  uitest::Type("2021");
  Key(kKeyEnter);
  // The warning comes after the print options are confirmed, so this sequence has no preview keys
  // and cannot use PrintKeys.
  Key(kKeyF2);  // the print options
  Snap();
  Key(kKeyEnter);  // the address warning
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("W adresach zamieszkania i zameldowania są błędy!."), 1) << AllShots();
  EXPECT_TRUE(Printed().empty());
  // Empty spool output alone would not show that no printout was stored, so the stored copy is
  // looked up as well.
  const PrintoutKey key{1, 10, 1, 0, 2021};
  EXPECT_FALSE(PrintoutExists(&key));
}

TEST_F(Statements, ThePit2OfTheWorkingYear) {
  PersonA({});
  PrintKeys('2');
  RunRegister();
  const std::string out = Printed();
  for (const char* part : {"PIT-2", "80051412344", "KOWALSKI", "JAN", "14-05-1980", "Firma Testowa"})
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out << AllShots();
  const PrintoutKey key{1, 9, 1, 0, 2022};
  EXPECT_TRUE(PrintoutExists(&key));
}

}  // namespace
