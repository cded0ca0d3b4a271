// The printed VAT-UE form through the list's " Drukuj " into the spool
// folder: thirty deliveries going on over a second page with part C's title
// and "c.d." (golden file), the correction's "Jest" lines, an empty period
// asked about, and the per-country summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "modules/vat/eu/vat_ue_list.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/vat/eu/eu_print_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Type;

class VatUePrint : public eutest::EuPrintScreen {
 protected:
  // " Drukuj " / " VAT-UE " (v) or " Korekta " (k) of the proposed period:
  // `before` answers what comes before the filer's window, which is filled
  // with a phone and accepted; the options and the preview print.
  std::string Printed(char item, std::initializer_list<int> before = {}) {
    fs::remove_all(dir->file("spool"));
    Key('r');
    Key(item);
    Key(kKeyEnter);  // the period
    for (int k : before) {
      uitest::Snap();
      Key(k);
    }
    Key(kKeyEnter);  // surname
    Key(kKeyEnter);  // first name
    Type("601 200 300");
    Key(kKeyF2);       // "Dane do informacji"
    Key(kKeyF2);       // the options
    Key(kKeyF2, 100);  // the preview prints
    Key(kKeyEsc, 300);  // the list (later: the print reads Esc as its break)
    RunScreen([] { VatUeReturnsList(0); });
    return printtest::SpoolText(dir->file("spool"));
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(VatUePrint, ThirtyDeliveriesGoOnOverASecondPageWithCd) {
  SetDate(2018, 5);
  std::vector<UeRow> rows;
  for (int i = 1; i <= 30; ++i) rows.push_back({4, 'S', "DE", std::to_string(100000 + i), 1000.0 + i});
  rows.push_back({4, 'Z', "FR", "42", 777, 'T'});
  AddUeRows(rows);
  const std::string out = Printed('v');
  printtest::ExpectGoldenIn("tests/modules/vat/eu/golden", "vat_ue_2018_04.txt", out);
  const auto pages = Pages(out);
  ASSERT_EQ(pages.size(), 2u) << out;
  EXPECT_NE(pages[0].find("|    1 |  DE    | 100001 "), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("|   29 |  DE    | 100029 "), std::string::npos) << pages[0];
  EXPECT_EQ(pages[0].find("100030"), std::string::npos);
  EXPECT_NE(pages[1].find("C. INFORMACJA O WEWNĄTRZWSPÓLNOTOWYCH DOSTAWACH TOWARÓW"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("c.d."), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("|   30 |  DE    | 100030 "), std::string::npos) << pages[1];
  EXPECT_LT(pages[1].find("c.d."), pages[1].find("100030"));
  EXPECT_NE(pages[1].find("|    1 |  FR    | 42 "), std::string::npos);
  for (const char* filer : {"Kowalski", "Jan", "601 200 300", "10-05-2018"})
    EXPECT_NE(pages[1].find(filer), std::string::npos) << filer;
  EXPECT_NE(pages[1].find("QUILLANER  VAT-UE(4)  str.   2"), std::string::npos) << pages[1];
  EXPECT_NE(pages[0].find("5260250274"), std::string::npos);
  PrintoutKey key{1, 30, 0, 4, 2018};
  EXPECT_TRUE(PrintoutExists(&key));
}

// A changed amount prints the reported line and the "Jest" line under one
// number; a row the correction added prints only its "Jest" line.
TEST_F(VatUePrint, TheCorrectionPrintsItsJestLines) {
  SetDate(2021, 5);
  AddUeRows({{4, 'S', "DE", "111", 1000, 'N', 'T', "DE", "111", 1200, 'N'},
             {4, 'S', "AT", "222", 0, 'N', 'T', "AT", "222", 500, 'N'},
             {4, 'S', "IT", "333", 90}});
  const std::string out = Printed('k');
  EXPECT_EQ(Count(out, "|   Jest   |"), 2) << out;
  EXPECT_NE(out.find("|    1 |   Było   |  DE    | 111 "), std::string::npos) << out;
  EXPECT_NE(out.find("|      |   Jest   |  DE    | 111 "), std::string::npos) << out;
  EXPECT_NE(out.find("|    2 |   Jest   |  AT    | 222 "), std::string::npos) << out;
  EXPECT_NE(out.find("QUILLANER  VAT-UEK(5)"), std::string::npos) << out;
  EXPECT_EQ(out.find("333"), std::string::npos);
  const auto first = out.find("1000");
  const auto second = out.find("1200");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  PrintoutKey key{7, 10, 0, 4, 2021};
  EXPECT_TRUE(PrintoutExists(&key));
}

// An empty period is asked about first, then prints with empty rows.
TEST_F(VatUePrint, AnEmptyPeriodAsksFirst) {
  SetDate(2021, 5);
  const std::string out = Printed('v', {'t'});
  EXPECT_TRUE(Said("Czy chcesz wydrukować pustą informację VAT-UE ?")) << Screens();
  EXPECT_NE(out.find("QUILLANER  VAT-UE(5)  str.   1"), std::string::npos) << out;
  EXPECT_NE(out.find("F. INFORMACJA O PRZEMIESZCZENIU"), std::string::npos) << out;
}

// Refusing the filer's window after the period was counted returns to the
// list on its row; the count's end of the table is not read as a record.
TEST_F(VatUePrint, EscAtTheFilersWindowReturnsToTheRow) {
  SetDate(2021, 5);
  AddUeRows({{4, 'S', "DE", "111222", 1500}});
  Key('r');
  Key('v');
  Key(kKeyEnter);  // the period
  Key(kKeyEsc);    // "Dane do informacji"
  uitest::Snap();
  Key(kKeyEsc);  // the list
  RunScreen([] { VatUeReturnsList(0); });
  EXPECT_FALSE(Said("ERRCODE")) << Screens();
  EXPECT_TRUE(Said("111222")) << Screens();
}

// The taxpayer's part of the heading: a natural person's surname, first
// name and birth date; a firm's names with its register, which the forms
// with call-off stock (from June 2020) no longer print.
TEST_F(VatUePrint, TheHeadingNamesAPersonOrAFirmWithItsRegister) {
  struct Case {
    int year;
    bool person;
    std::vector<std::string> shown, hidden;
  } cases[] = {
      {2018, true, {"Nowak", "Anna", "02-01-1980"}, {"Firma Testowa", "KRS 0000123"}},
      {2018, false, {"Firma Testowa", "KRS 0000123"}, {"Nowak", "02-01-1980"}},
      {2021, false, {"Firma Testowa"}, {"KRS 0000123", "Nowak"}},
  };
  for (const Case& c : cases) {
    SetDate(c.year, 5);
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    eutest::Set(TaxpayerBinding, "FIZF", std::string(c.person ? "T" : "N"));
    eutest::Set(TaxpayerBinding, "NAZF", std::string("Nowak"));
    eutest::Set(TaxpayerBinding, "IM1F", std::string("Anna"));
    eutest::Set(TaxpayerBinding, "DATF", std::string("19800102"));
    eutest::Set(TaxpayerBinding, "REG", std::string("KRS 0000123"));
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    AddUeRows({{4, 'S', "DE", "111", 1000}});
    const std::string out = Printed('v');
    const std::string first = Pages(out).empty() ? std::string() : Pages(out)[0];
    for (const std::string& text : c.shown)
      EXPECT_NE(first.find(text), std::string::npos) << c.year << " " << text << "\n" << first;
    for (const std::string& text : c.hidden)
      EXPECT_EQ(first.find(text), std::string::npos) << c.year << " " << text << "\n" << first;
  }
}

}  // namespace
