// " JPK_FA eksport ": the edition the working date selects, each file valid
// against its own schema with control sums a script recomputes; the euro
// and OSS invoices of the last edition; an empty period.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "modules/vat/jpk/jpk_exports.h"
#include "platform/dbf_io.h"
#include "tests/modules/vat/jpk/jpk_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using jpktest::Line;
using jpktest::Sale;

// The edition, the control sums against the invoices and lines of the
// file, and what the foreign and OSS invoices carry.
const char* kJudge = R"(import sys, xml.etree.ElementTree as ET
x = ET.parse(sys.argv[1]).getroot()
ns = {'j': x.tag[1:x.tag.index('}')]}
code = x.find('j:Naglowek/j:KodFormularza', ns).get('kodSystemowy')
inv = [f for f in x.findall('j:Faktura', ns)]
lines = [w for w in x.findall('j:FakturaWiersz', ns)]
due = sum(float(f.findtext('j:P_15', '0', ns)) for f in inv)
net = sum(float(w.findtext('j:P_11', '0', ns)) for w in lines)
ok = (x.findtext('j:FakturaCtrl/j:LiczbaFaktur', '', ns) == str(len(inv)) and
      x.findtext('j:FakturaCtrl/j:WartoscFaktur', '', ns) == '%.2f' % due and
      x.findtext('j:FakturaWierszCtrl/j:LiczbaWierszyFaktur', '', ns) == str(len(lines)) and
      x.findtext('j:FakturaWierszCtrl/j:WartoscWierszyFaktur', '', ns) == '%.2f' % net)
print(code, 'ok' if ok else 'sums differ', len(inv), len(lines))
for f in inv:
    print(' ', f.findtext('j:P_2A', '', ns), f.findtext('j:KodWaluty', '-', ns), f.findtext('j:P_13_1', '-', ns),
          f.findtext('j:P_14_1', '-', ns), f.findtext('j:P_14_1W', '-', ns), f.findtext('j:P_13_5', '-', ns))
for w in lines:
    print(' ', w.findtext('j:P_2B', '', ns), w.findtext('j:P_12', '-', ns), w.findtext('j:P_12_XII', '-', ns))
)";

class JpkFaExportTest : public jpktest::JpkScreen {
 protected:
  // The browse's tables of register 1 (with the auxiliary register) open,
  // the month typed, the proposed name taken, every box answered.
  int Export(const std::string& month) {
    OpenTables(1);
    uitest::Snapshots().clear();
    uitest::Type(month);
    uitest::Key(kKeyEnter);
    uitest::Key(kKeyF2);
    for (int i = 0; i < 3; ++i) {
      uitest::Snap();
      uitest::Key(kKeyEnter);
    }
    const int rc = JpkFaInvoiceExport(1);
    platform::HeadlessClearScript();
    CloseAll();
    return rc;
  }
};

TEST_F(JpkFaExportTest, TheWorkingDateSelectsTheEditionAndEachFileValidates) {
  const std::string plain2019 =
      "  FV/1/2019 - 100.00 23.00 - -\n"
      "  FV/2/2019 - - - - -\n"
      "  FV/1/2019 23 -\n"
      "  FV/2/2019 8 -\n"
      "  FV/2/2019 zw -\n"
      "  FV/2/2019 NP -\n";
  // In 2022 the euro invoice (rate 4.5) stays in euro with its tax in PLN
  // beside it; the OSS invoice's line carries the buyer country's rate.
  const std::string with2022 =
      "  FV/1/2022 PLN 100.00 23.00 - -\n"
      "  FV/2/2022 EUR 200.00 46.00 207.00 -\n"
      "  FV/3/2022 PLN 300.00 57.00 - 300.00\n"
      "  FV/1/2022 23 -\n"
      "  FV/2/2022 23 -\n"
      "  FV/3/2022 - 19.0\n";
  struct Case {
    const char* date;
    int variant;
    std::string expected;
  } cases[] = {
      // (1) knows no "np": the line goes without a rate.
      {"20190630", 1, "JPK_FA (1) ok 2 4\n" + plain2019.substr(0, plain2019.find("NP")) + "- -\n"},
      {"20190701", 2, "JPK_FA (2) ok 2 4\n" + plain2019.substr(0, plain2019.find("NP")) + "np -\n"},
      {"20220331", 3, ""},
      {"20220401", 4, ""},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.date);
    const int year = c.date[3] == '9' ? 2019 : 2022;
    ASSERT_NO_FATAL_FAILURE(UseYear(year, c.date));
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename().string().rfind("JPK_FA", 0) == 0) fs::remove(e.path());
    std::string month = year == 2019 ? "6" : "3";
    std::string day = year == 2019 ? "20190614" : "20220314";
    if (c.variant == 1) {
      ASSERT_NO_FATAL_FAILURE(AddSales({Sale{.number = 1, .date = day},
                                        Sale{.number = 2, .date = day, .lines = {Line{2, 8, 200, 16}, Line{4, 0, 50, 0}, Line{7, 0, 30, 0}}}}));
    } else if (c.variant == 3) {
      ASSERT_NO_FATAL_FAILURE(AddSales(
          {Sale{.number = 1, .date = day},
           Sale{.number = 2, .date = day, .lines = {Line{1, 23, 200, 46}}, .currency = "EUR", .rate = 4.5},
           Sale{.number = 3, .date = day, .lines = {Line{1, 19, 300, 57}}, .buyer = "Käufer GmbH",
                .nip = "DE123456789", .country = "NIEMCY", .type = '4', .currency = "PLN"}}));
    }
    const int rc = Export(month);
    EXPECT_EQ(rc, 0);
    char name[64];
    std::snprintf(name, sizeof name, "JPK_FA_%d-%02d_00_Firma_Testowa.XML", year, std::stoi(month));
    const std::string file = data + "/" + name;
    ASSERT_TRUE(fs::exists(file)) << Shown();
    std::string out;
    EXPECT_EQ(Validate(file, jpktest::kSchemaFa[c.variant], &out), 0) << out;
    const std::string judged = Python(kJudge, file);
    if (!c.expected.empty()) {
      EXPECT_EQ(judged, c.expected);
    } else {
      // (3) has no P_12_XII: the OSS line goes without a rate.
      std::string want = with2022;
      if (c.variant == 3) want.replace(want.find("- 19.0"), 6, "- -");
      EXPECT_EQ(judged, "JPK_FA (" + std::to_string(c.variant) + ") ok 3 3\n" + want);
    }
    EXPECT_NE(Shown().find("Eksport zakończony."), std::string::npos) << Shown();
  }
}

// Taxpayer data the schema requires and the firm lacks: the export refuses
// before anything is asked or written, naming each missing part; no file,
// no register row, no "Eksport zakończony.".
TEST_F(JpkFaExportTest, MissingTaxpayerDataRefuseTheExportNamingWhatIsMissing) {
  struct Case {
    std::vector<const char*> blanked;
    std::vector<const char*> named;
  } cases[] = {
      {{"WOJ", "POW", "GMI", "ULI", "NRD", "MIA", "KOD", "POC"},
       {"województwo", "powiat", "gmina", "miejscowość", "nr domu", "kod pocztowy"}},
      {{"WOJ"}, {"województwo"}},
      {{"NIP"}, {"NIP"}},
      {{"NA1"}, {"pełna nazwa"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blanked.front());
    ASSERT_NO_FATAL_FAILURE(UseYear(2022, "20220401"));
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename().string().rfind("JPK_FA", 0) == 0) fs::remove(e.path());
    ASSERT_NO_FATAL_FAILURE(AddSales({Sale{.number = 1, .date = "20220314"}}));
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    for (const char* f : c.blanked) f4blank(d4field(t, f));
    ASSERT_EQ(d4write(t, 1), 0);
    CloseAll();
    // The warning is the first box: seen and acknowledged.
    OpenTables(1);
    uitest::Snapshots().clear();
    uitest::Snap();
    uitest::Key(kKeyEnter);
    EXPECT_EQ(JpkFaInvoiceExport(1), 0);
    platform::HeadlessClearScript();
    CloseAll();
    const std::string shown = Shown();
    EXPECT_NE(shown.find("Brak danych firmy wymaganych w pliku JPK:"), std::string::npos) << shown;
    for (const char* part : c.named) EXPECT_NE(shown.find(part), std::string::npos) << part << shown;
    if (c.blanked.size() == 1)
      for (const char* other : {"województwo", "pełna nazwa", "kod pocztowy"})
        if (std::string(other) != c.named.front()) EXPECT_EQ(shown.find(other), std::string::npos) << other;
    EXPECT_EQ(shown.find("Eksport zakończony."), std::string::npos) << shown;
    EXPECT_FALSE(fs::exists(data + "/JPK_FA_2022-03_00_Firma_Testowa.XML"));
    for (const auto& e : fs::directory_iterator(data))
      EXPECT_NE(e.path().filename().string().rfind("JPK_FA", 0), 0u) << e.path();
    EXPECT_EQ(RegisterRows(), "");
  }
}

// A month of many invoices: the file holds them all with their sums, and
// its rows table, made for the run, is written and read back as the run's
// own: 33 reads an invoice with the register's (a shared rows table read
// its header again for each row appended, 43).
TEST_F(JpkFaExportTest, ManyInvoicesAreWrittenThroughARowsTableOfTheRunsOwn) {
  constexpr int kInvoices = 60;
  std::vector<Sale> sales;
  for (int n = 1; n <= kInvoices; ++n)
    sales.push_back(Sale{.number = n, .date = "20190614", .lines = {Line{}, Line{2, 8, 100.0 + n, 8}}});
  ASSERT_NO_FATAL_FAILURE(AddSales(sales));
  const platform::DbfIoCounters before = platform::DbfIoCount();
  EXPECT_EQ(Export("6"), 0);
  const int64_t reads = platform::DbfIoCount().reads - before.reads;
  const std::string file = data + "/JPK_FA_2019-06_00_Firma_Testowa.XML";
  ASSERT_TRUE(fs::exists(file)) << Shown();
  std::string out;
  EXPECT_EQ(Validate(file, jpktest::kSchemaFa[1], &out), 0) << out;
  const std::string judged = Python(kJudge, file);
  EXPECT_EQ(judged.substr(0, judged.find('\n')), "JPK_FA (1) ok 60 120");
  EXPECT_NE(judged.find("  FV/60/2019 8 -\n"), std::string::npos) << judged;
  EXPECT_NE(Shown().find("Zapisano faktur - 60"), std::string::npos) << Shown();
  EXPECT_LT(reads, 36 * kInvoices) << reads << " reads for " << kInvoices << " invoices";
}

// A month without invoices: "Brak danych do eksportu!", no file and no
// register row.
TEST_F(JpkFaExportTest, AnEmptyPeriodWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(AddSales({Sale{.number = 1, .date = "20190614"}}));
  EXPECT_EQ(Export("7"), 0);
  EXPECT_NE(Shown().find("Brak danych do eksportu!"), std::string::npos) << Shown();
  EXPECT_FALSE(fs::exists(data + "/JPK_FA_2019-07_00_Firma_Testowa.XML"));
  EXPECT_EQ(RegisterRows(), "");
}

}  // namespace
