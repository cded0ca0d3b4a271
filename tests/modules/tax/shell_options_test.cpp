// The tax options window: its layout by the working year, the VAT return
// kind shown by its normalised value, Esc that keeps the stored options
// and F2 that saves them.
#include <gtest/gtest.h>

#include <string>

#include "common/tables/options.h"
#include "modules/tax/shell/tax_options.h"
#include "tests/modules/tax/tax_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class TaxOptionsTest : public taxtest::TaxScreen {
 protected:
  // The stored tax options with the VAT kind and the Labour Fund choice.
  void Store(int vatKind, char labourFund) {
    ASSERT_EQ(LoadTaxParams(), 0);
    TaxOptions.vatDeclarationType = vatKind;
    TaxOptions.labourFundInContributions = labourFund;
    ASSERT_EQ(SaveTaxParams(), 0);
  }
};

TEST_F(TaxOptionsTest, TheLayoutAndTheVatKindsFollowTheWorkingYear) {
  struct Case {
    int year;
    const char* shown;      // on the first page
    const char* notShown;
  } cases[] = {
      {2016, "VAT-7K", "kwartalna"},
      {2017, "kwartalna", "VAT-7K"},
      {2020, "przed 03-10-2018", "PODATEK DOCHODOWY i RYCZAŁT"},
      {2021, "liczba dni", "03-10-2018"},
      {2022, "PODATEK DOCHODOWY i RYCZAŁT", "przed 03-10-2018"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    SetYear(c.year);
    // A stored kind 7 is the quarterly return.
    Store(7, 'N');
    Snapshots().clear();
    Snap();
    Key(kKeyEnter);  // off the first list, onto a choice
    Key(kKeyPgDn);
    Snap();
    Key(kKeyEsc);
    int rc = 1;
    RunScreen([&] { rc = TaxOptionsWindow(); });
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(Snapshots().size(), 2u);
    const std::string& first = Snapshots()[0];
    EXPECT_TRUE(Shows(first, c.shown)) << first;
    EXPECT_FALSE(Shows(first, c.notShown)) << first;
    const std::string& second = Snapshots()[1];
    EXPECT_TRUE(Shows(second, c.year >= 2022 ? "ZUS DLA DZIAŁALNOŚCI GOSPODARCZEJ" : "MINIMALNE PODSTAWY")) << second;
  }
}

// Up to 2021 the page's labels of the rent rates stay whole beside their
// values: the higher rate's field at column 56 follows the end of its label.
TEST_F(TaxOptionsTest, TheRentRatesStandBesideTheirWholeLabels) {
  for (int year : {2019, 2021}) {
    SCOPED_TRACE(year);
    SetYear(year);
    Store(1, 'N');
    Snapshots().clear();
    Key(kKeyEnter);  // off the first list, onto a choice
    Snap();
    Key(kKeyEsc);
    RunScreen([] { TaxOptionsWindow(); });
    ASSERT_EQ(Snapshots().size(), 1u);
    const std::string& first = Snapshots()[0];
    EXPECT_TRUE(Shows(first, "stawka podstawowa [%]  8.50")) << first;
    EXPECT_TRUE(Shows(first, "zł - podwyższona [%] 12.50")) << first;
  }
}

// A changed choice: Esc keeps the stored one (the menu reads the options
// again), F2 writes it.
TEST_F(TaxOptionsTest, EscKeepsTheStoredOptionsAndF2SavesThem) {
  SetYear(2020);
  for (int save : {0, 1}) {
    SCOPED_TRACE(save);
    Store(1, 'N');
    Key('o');
    Key(kKeyEnter);  // the remanent month
    Key('t');        // the Labour Fund
    Key(save ? kKeyF2 : kKeyEsc);
    Key(kKeyEsc);
    EXPECT_EQ(RunModule(), 0);
    EXPECT_EQ(TaxOptions.labourFundInContributions, save ? 'T' : 'N');
    ASSERT_EQ(LoadTaxParams(), 0);
    EXPECT_EQ(TaxOptions.labourFundInContributions, save ? 'T' : 'N');
  }
}

}  // namespace
