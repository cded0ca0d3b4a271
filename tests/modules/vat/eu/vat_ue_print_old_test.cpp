// The printouts of the working years before 2017 through the lists'
// " Drukuj ": the VAT-UE forms of 2004-2009, 2010 to June 2013 and from July
// 2013 with the attachment copies their rows need, the VAT-UEK copies and
// the version 1 VAT-27 copies, each stored under its key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "modules/vat/eu/eu_form.h"
#include "modules/vat/eu/vat_ue_list.h"
#include "modules/vat/vat27/vat27_list.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/vat/eu/eu_print_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Type;

class OldPrints : public eutest::EuPrintScreen {
 protected:
  // " Drukuj " / `item` of period 04: the filer's window accepted with a
  // phone, then `printouts` dialogs, each accepted and its preview printed.
  template <typename List>
  std::string Printed(char item, int printouts, List list, const char* period = "04") {
    fs::remove_all(dir->file("spool"));
    Key('r');
    Key(item);
    Type(period);
    Key(kKeyEnter);  // the period
    Key(kKeyEnter);  // surname
    Key(kKeyEnter);  // first name
    Type("601 200 300");
    Key(kKeyF2);  // "Dane do informacji"
    for (int i = 0; i < printouts; ++i) {
      Key(kKeyF2);         // the options
      Key(kKeyF2, 100);    // the preview prints
      Key(kKeyEnter, 300);  // "Wydruk zapisano w pliku:"
    }
    Key(kKeyEsc);  // the list
    RunScreen(list);
    // The printouts in the order they were made.
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir->file("spool"))) files.push_back(e.path());
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
      return fs::last_write_time(a) < fs::last_write_time(b);
    });
    std::string text;
    for (const fs::path& f : files) {
      const std::string one = dir->file("one");
      fs::remove_all(one);
      fs::create_directories(one);
      fs::copy_file(f, one + "/" + f.filename().string());
      text += printtest::SpoolText(one);
    }
    return text;
  }
  static std::vector<UeRow> Rows(char kind, int count, const char* country = "DE") {
    std::vector<UeRow> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({4, kind, country, std::to_string(100000 + i), 1000.0 + i});
    return rows;
  }
};

// The July 2013 to 2016 form: part C holds 12 deliveries, the 13th and 14th
// go to one copy of VAT-UE/A (golden file of the whole printout).
TEST_F(OldPrints, TheForm2014PutsTheDeliveriesBeyondItsPartOnAnAttachment) {
  SetDate(2014, 5);
  std::vector<UeRow> rows = Rows('S', 14);
  rows.push_back({4, 'Z', "FR", "42", 777.49, 'T'});
  rows.push_back({4, 'U', "AT", "U123", 1234.50});
  AddUeRows(rows);
  const std::string out = Printed('v', 2, [] { VatUeReturnsList(0); });
  printtest::ExpectGoldenIn("tests/modules/vat/eu/golden", "vat_ue_2014_04.txt", out);
  const auto pages = Pages(out);
  ASSERT_EQ(pages.size(), 4u) << out;
  EXPECT_NE(pages[0].find("|  12. |  DE     | 100012 "), std::string::npos) << pages[0];
  EXPECT_EQ(pages[0].find("100013"), std::string::npos);
  EXPECT_NE(pages[0].find("|   1. |  FR     | 42 "), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("     777   |              X "), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("|   1. |  AT     | U123 "), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("    1235 "), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("VAT-UE/A:  1"), std::string::npos) << pages[1];
  for (const char* filer : {"Kowalski", "Jan", "601 200 300", "10-05-2014"})
    EXPECT_NE(pages[1].find(filer), std::string::npos) << filer;
  EXPECT_NE(pages[2].find("VAT-UE/A(3)"), std::string::npos) << pages[2];
  EXPECT_NE(pages[2].find("|  13. |  DE     | 100013 "), std::string::npos) << pages[2];
  EXPECT_NE(pages[2].find("|  14. |  DE     | 100014 "), std::string::npos) << pages[2];
  EXPECT_NE(pages[2].find("5260250274"), std::string::npos);
  for (PrintoutKey key : {PrintoutKey{1, 30, 0, 4, 2014}, PrintoutKey{7, 4, 0, 4, 2014}})
    EXPECT_TRUE(PrintoutExists(&key)) << key.owner << "/" << static_cast<int>(key.form);
  PrintoutKey none{7, 6, 0, 4, 2014};
  EXPECT_FALSE(PrintoutExists(&none));
}

// Esc at the main form's options skips the main form only: the attachment
// is still offered and printed; only it is stored.
TEST_F(OldPrints, RefusingTheMainFormStillOffersTheAttachment) {
  SetDate(2014, 5);
  AddUeRows(Rows('S', 14));
  fs::remove_all(dir->file("spool"));
  Key('r');
  Key('v');
  Type("04");
  Key(kKeyEnter);  // the period
  Key(kKeyF2);     // "Dane do informacji"
  Key(kKeyEsc);    // the main form's options
  Key(kKeyF2);     // VAT-UE/A's options
  Key(kKeyF2, 100);
  Key(kKeyEnter, 300);  // "Wydruk zapisano w pliku:"
  Key(kKeyEsc);
  RunScreen([] { VatUeReturnsList(0); });
  const auto pages = Pages(printtest::SpoolText(dir->file("spool")));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("VAT-UE/A(3)"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("|  13. |  DE     | 100013 "), std::string::npos) << pages[0];
  PrintoutKey main{1, 30, 0, 4, 2014}, attachment{7, 4, 0, 4, 2014};
  EXPECT_FALSE(PrintoutExists(&main));
  EXPECT_TRUE(PrintoutExists(&attachment));
}

// The copies of an attachment: the rows beyond the main form, so many a
// copy, each copy going on after the last row of the one before.
TEST_F(OldPrints, AttachmentCopiesCountTheRowsBeyondTheMainForm) {
  struct Case {
    int year;
    int period;  // a quarter before 2010
    char kind;
    int rows;
    int copies;           // of the attachment
    int firstInCopy[3];   // the first row of each copy (0: none)
    const char* sheet;    // the attachment's footer
    int attachmentKind;   // its stored printout
  } cases[] = {
      {2008, 2, 'S', 13, 1, {13}, "VAT-UE/A(1)", 5},
      {2009, 2, 'Z', 9 + 51 + 1, 2, {10, 61}, "VAT-UE/B(1)", 7},
      {2011, 4, 'S', 6 + 52 + 3, 2, {7, 59}, "VAT-UE/A(2)", 4},
      {2012, 4, 'U', 5 + 52, 1, {6}, "VAT-UE/C(2)", 8},
      {2015, 4, 'Z', 12 + 52 * 2 + 1, 3, {13, 65, 117}, "VAT-UE/B(3)", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    SCOPED_TRACE(c.rows);
    SetDate(c.year, 5);
    std::vector<UeRow> rows = Rows(c.kind, c.rows);
    for (UeRow& r : rows) r.period = c.period;
    AddUeRows(rows);
    const std::string period = PrintfQStr(c.year < 2010 ? "%i" : "%02i", c.period);
    const std::string out = Printed('v', 2, [] { VatUeReturnsList(0); }, period.c_str());
    const auto pages = Pages(out);
    ASSERT_EQ(pages.size(), 2u + 2u * static_cast<unsigned>(c.copies)) << out;
    const std::string count = std::string(c.kind == 'S' ? "VAT-UE/A:  " : c.kind == 'Z' ? "VAT-UE/B:  " : "VAT-UE/C:  ") +
                              std::to_string(c.copies);
    EXPECT_NE(pages[1].find(count), std::string::npos) << pages[1];
    for (int k = 0; k < c.copies; ++k) {
      const std::string& first = pages[2 + 2 * static_cast<std::size_t>(k)];
      EXPECT_NE(first.find(c.sheet), std::string::npos) << first;
      EXPECT_NE(first.find("Nr kolejny egzemplarza:  " + std::to_string(k + 1)), std::string::npos) << first;
      // The copy's first row line carries the row that follows the rows before it.
      const std::string row = std::string("| ") + PrintfQStr("%3i.", c.firstInCopy[k]) + " |  DE ";
      EXPECT_EQ(first.find("|  DE "), first.find(row) + 7) << row << "\n" << first;
      const std::string before = std::string("| ") + PrintfQStr("%3i.", c.firstInCopy[k] - 1) + " |";
      EXPECT_EQ(first.find(before), std::string::npos) << first;
    }
    // The last row stands on the last copy, and only there.
    const std::string last = std::to_string(100000 + c.rows);
    EXPECT_EQ(out.find(last), out.rfind(last));
    EXPECT_NE((pages[pages.size() - 2] + pages.back()).find(last), std::string::npos);
    PrintoutKey key{7, static_cast<uint8_t>(c.attachmentKind), 0, c.period, c.year};
    EXPECT_TRUE(PrintoutExists(&key));
    if (c.year < 2010) EXPECT_NE(pages[0].find("4. Kwartał   "), std::string::npos) << pages[0];
  }
}

// VAT-UEK of 2012: four corrected rows a part, two lines each; a fifth
// delivery takes a second copy; the copy's heading counts the copies.
TEST_F(OldPrints, TheCorrectionOf2012PrintsCopiesOfFourRowsAPart) {
  SetDate(2012, 5);
  std::vector<UeRow> rows;
  for (int i = 1; i <= 5; ++i)
    rows.push_back({4, 'S', "DE", std::to_string(200000 + i), 1000.0 * i, 'N', 'T', "DE", std::to_string(300000 + i),
                    1000.0 * i + 10, 'N'});
  rows.push_back({4, 'Z', "FR", "777", 0, 'N', 'T', "FR", "778", 99.5, 'T'});
  rows.push_back({4, 'U', "IT", "333", 90});
  AddUeRows(rows);
  const std::string out = Printed('k', 1, [] { VatUeReturnsList(0); });
  const auto pages = Pages(out);
  ASSERT_EQ(pages.size(), 4u) << out;
  EXPECT_NE(pages[0].find("Nr kolejny egzemplarza:  1"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("Liczba egzemplarzy:  2"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("|   1. | przed korektą |  DE     | 200001 "), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("|      | po korekcie   |  DE     | 300001 "), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("    1010   |"), std::string::npos) << pages[0];
  EXPECT_EQ(pages[0].find("200005"), std::string::npos);
  EXPECT_NE(pages[2].find("|   5. | przed korektą |  DE     | 200005 "), std::string::npos) << pages[2];
  // The added acquisition (nothing reported before) has its corrected line only.
  EXPECT_EQ(out.find("777"), std::string::npos) << out;
  EXPECT_NE(pages[1].find("|      | po korekcie   |  FR     | 778 "), std::string::npos) << pages[1];
  EXPECT_EQ(out.find("333"), std::string::npos);
  EXPECT_NE(out.find("VAT-UEK(2)"), std::string::npos);
  PrintoutKey key{7, 10, 0, 4, 2012};
  EXPECT_TRUE(PrintoutExists(&key));
}

// VAT-27 version 1: 28 goods rows make one copy with the totals on it, a
// 29th a second copy that alone carries them; on the official form a copy
// holds 25 goods rows and only the values print, the names joined.
TEST_F(OldPrints, Vat27Version1CopiesAndTheirTotals) {
  SetDate(2016, 5);
  struct Case {
    int period, goods;
    bool onForm;
    unsigned copies;
  } cases[] = {{4, 28, false, 1}, {5, 29, false, 2}, {6, 25, true, 1}, {7, 26, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    ASSERT_EQ(LoadDeclarationOptions(), 0);
    DeclarationOptions.flag[kEuVat27FormKey] = c.onForm ? 'T' : 'N';
    ASSERT_EQ(SaveDeclarationOptions(), 0);
    std::vector<Row27> rows;
    for (int i = 1; i <= c.goods; ++i)
      rows.push_back({c.period, 'T', std::to_string(5260000000 + i), "Nabywca", 10.10});
    rows.push_back({c.period, '8', "7770001111", "Uslugobiorca", 200.20});
    Add27Rows(rows);
    const std::string period = PrintfQStr("%02i", c.period);
    const std::string out = Printed('v', 1, [] { Vat27ReturnsList(0); }, period.c_str());
    const auto pages = Pages(out);
    ASSERT_EQ(pages.size(), 2 * c.copies) << out;
    EXPECT_NE(pages[0].find(c.onForm ? "  " + std::to_string(c.copies) : "Liczba egzemplarzy:  " +
                                                                             std::to_string(c.copies)),
              std::string::npos)
        << pages[0];
    EXPECT_EQ(out.find("POUCZENIE") == std::string::npos, c.onForm) << out;
    // The last goods row of the first copy, and the first of the second.
    const int perCopy = c.onForm ? 25 : 28;
    EXPECT_NE(pages[1].find(std::to_string(5260000000 + std::min(c.goods, perCopy))), std::string::npos) << pages[1];
    if (c.copies == 2) {
      EXPECT_NE(pages[2].find(std::to_string(5260000000 + perCopy + 1)), std::string::npos) << pages[2];
      EXPECT_EQ(pages[1].find(std::to_string(5260000000 + perCopy + 1)), std::string::npos) << pages[1];
    }
    if (!c.onForm) EXPECT_NE(pages[0].find(" 16. |"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("Uslugobiorca"), std::string::npos) << pages[1];
    const std::string goodsTotal = PrintfQStr("%12.2f", 10.10 * c.goods);
    EXPECT_EQ(pages[1].find(goodsTotal) != std::string::npos, c.copies == 1) << pages[1];
    EXPECT_NE(pages.back().find(goodsTotal), std::string::npos) << pages.back();
    EXPECT_NE(pages.back().find("      200.20"), std::string::npos) << pages.back();
    PrintoutKey key{1, 8, 0, c.period, 2016};
    EXPECT_TRUE(PrintoutExists(&key));
  }
}

}  // namespace
