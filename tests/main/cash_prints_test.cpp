// The cash book's printouts to a print file: the voucher of a KW entry
// against its golden files (once with "ORYGINAŁ / KOPIA" when no copies are
// asked for, ORYGINAŁ and KOPIA and then pages of two copies with three),
// and the summary by account, which equals an independent reader's sums
// over Q5KASA.DBF.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cash/cash_prints.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "tests/env/print/print_fixture.h"
#include "tests/main/cash_fixture.h"

namespace QUIL_FILE_SCOPE {

using cashtest::CashTest;
using uitest::Key;

// Reaches VoucherDialog as a global because the dialog is installed as a plain function. SetUp
// sets it back to 0, so a test that wants copies assigns it before printing.
int g_copies = 0;

// Answers the print settings dialog without a user. TestDialog runs first, so the columns, margins
// and copies assigned here are the values in force when it returns; its own result is passed on
// unchanged.
int VoucherDialog(void* t, const char* r, const char* title, int w, int flags) {
  int rc = printtest::TestDialog(t, r, title, w, flags);
  Printer.columns = 160;
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  Printer.copies = g_copies;
  return rc;
}

class CashPrintsTest : public CashTest {
 protected:
  void SetUp() override {
    CashTest::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(VoucherDialog);
    g_copies = 0;
    DbfTable* firm = TaxpayerRecord();
    ASSERT_NE(firm, nullptr);
    f4assign(BoundField(&TaxpayerBinding, "NA1"), "Firma Testowa");
    f4assign(BoundField(&TaxpayerBinding, "KOD"), "00-950");
    f4assign(BoundField(&TaxpayerBinding, "MIA"), "Warszawa");
    f4assign(BoundField(&TaxpayerBinding, "ULI"), "Prosta");
    f4assign(BoundField(&TaxpayerBinding, "NRD"), "5");
    ASSERT_EQ(d4write(firm, 1), 0);
    d4close(firm);
    // The table has just been closed, so the binding must not keep pointing at it.
    TaxpayerBinding.table = nullptr;
  }
  // The printer, the dialog hook and the job settings are globals that outlive the test object, so
  // they are put back before the base class takes its part down.
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    CashTest::TearDown();
  }
  // AddCashRow leaves the new row current, so the texts go into that same record, which is then
  // written back under its own number.
  void AddVoucherEntry() {
    AddCashRow(kCashPayment, -1234.56, "20250312", 0, 0, 17);
    auto put = [](const char* name, const char* text) { f4assign(BoundField(&CashBookBinding, name), text); };
    put("TYT", "zakup materiałów biurowych"_cp);
    put("NA1", "KOWALSKI JAN");
    put("KOP", "30-001");
    put("MIA", "Kraków"_cp);
    put("ULI", "Długa 7"_cp);
    put("KAS", "Anna Nowak");
    ASSERT_EQ(d4write(CashBookBinding.table, d4recno(CashBookBinding.table)), 0);
    ASSERT_EQ(d4flush(CashBookBinding.table), 0);
  }
  std::string Printed() { return printtest::SpoolText(dir->file("spool")); }
};

void ExpectGolden(const std::string& name, const std::string& text) {
  printtest::ExpectGoldenIn("tests/main/golden", name, text);
}

// A page counts only once its form feed is found: "a\fb\f" gives two pages, while text after the
// last form feed is dropped.
std::vector<std::string> Pages(const std::string& printed) {
  std::vector<std::string> pages;
  std::size_t at = 0;
  for (std::size_t ff; (ff = printed.find('\f', at)) != std::string::npos; at = ff + 1)
    pages.push_back(printed.substr(at, ff - at));
  return pages;
}

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

// The row holds -1234.56, but the voucher shows the amount without its sign. The blanks in front
// of the searched figure keep a signed one from matching.
TEST_F(CashPrintsTest, VoucherWithoutCopiesPrintsOnceUnsignedAndInWords) {
  AddVoucherEntry();
  ASSERT_EQ(PrintCashVoucher(), 0);
  std::string printed = Printed();
  ExpectGolden("cash_voucher_kw.txt", printed);
  EXPECT_EQ(Pages(printed).size(), 1u);
  EXPECT_EQ(Count(printed, "ORYGINAŁ / KOPIA"), 1) << printed;
  EXPECT_EQ(Count(printed, "DOWÓD WYPŁATY - KW nr 17/2025"), 1) << printed;
  EXPECT_EQ(Count(printed, "    1234.56"), 1) << printed;
  EXPECT_EQ(Count(printed, "-1234.56"), 0) << printed;
  EXPECT_NE(printed.find("tysiąc dwieście trzydzieści cztery"), std::string::npos) << printed;
}

// Three copies make four marks on two pages: ORYGINAŁ above KOPIA on the first, KOPIA twice on the
// second.
TEST_F(CashPrintsTest, ThreeCopiesGiveTheOriginalWithACopyThenTwoCopies) {
  AddVoucherEntry();
  g_copies = 3;
  ASSERT_EQ(PrintCashVoucher(), 0);
  std::string printed = Printed();
  ExpectGolden("cash_voucher_kw_3_copies.txt", printed);
  std::vector<std::string> pages = Pages(printed);
  ASSERT_EQ(pages.size(), 2u) << printed;
  EXPECT_EQ(Count(pages[0], "ORYGINAŁ"), 1);
  EXPECT_LT(pages[0].find("ORYGINAŁ"), pages[0].find(" KOPIA"));
  EXPECT_EQ(Count(pages[0], " KOPIA"), 1);
  EXPECT_EQ(Count(pages[1], "ORYGINAŁ"), 0);
  EXPECT_EQ(Count(pages[1], " KOPIA"), 2);
}

// Cash takes in 100 + 20.50 and pays out 40, leaving 80.50. With 75 received and 250 paid on the
// accounts, the totals are 195.50 in, 290.00 out and -94.50 left. The 999 of advances belongs to
// none of the sums.
TEST_F(CashPrintsTest, SummaryEqualsAReaderOfTheCashBook) {
  AddCashRow(kCashReceipt, 100, "20250301", 0, 0, 1);
  AddCashRow(kCashReceipt, 20.5, "20250302", 0, 0, 2);
  AddCashRow(kCashPayment, -40, "20250303", 0, 0, 1);
  AddCashRow(kCashStatement, -250, "20250304", 0, 0, 1);
  // AddCashRow gives a statement account type 1. Record 4, the row just added, is moved to type 2
  // so that two different accounts have figures.
  f4assign_long(BoundField(&CashBookBinding, "TYK"), 2);
  ASSERT_EQ(d4write(CashBookBinding.table, 4), 0);
  AddCashRow(kCashStatement, 75, "20250305", 0, 0, 2);
  AddCashRow(kCashAdvances, 999, "20250306", 0, 0, 1);
  // The script reads the file from another process, so the rows have to be on disk by then.
  ASSERT_EQ(d4flush(CashBookBinding.table), 0);
  // Queued beforehand, because PrintCashSummary returns only after its preview has taken the key.
  Key(kKeyF2);  // the preview prints
  ASSERT_EQ(PrintCashSummary(nullptr), 0);
  platform::HeadlessClearScript();
  std::string printed = Printed();
  EXPECT_NE(printed.find("KASA PODSUMOWANIE"), std::string::npos) << printed;
  const std::string script = dir->file("summary.py");
  // Row 0 is cash and TYK 1 to 6 selects the rows after it. Payments are negative in KWO, so
  // subtracting them builds a positive outgoing sum.
  quiltest::WriteFile(script,
                      "import sys, dbfread\n"
                      "rows = ['gotówka', 'konto podstawowe'] + ['konto pomocnicze %d' % i for i in range(1, 5)] + ['inne']\n"
                      "inc = [0.0] * 7; out = [0.0] * 7\n"
                      "for r in dbfread.DBF(sys.argv[1], encoding='latin-1'):\n"
                      "    k, t = r['KWO'], r['TYP']\n"
                      "    if t == '1': inc[0] += k\n"
                      "    elif t == '2': out[0] -= k\n"
                      "    elif t == '3' and 1 <= (r['TYK'] or 0) <= 6:\n"
                      "        a = r['TYK']\n"
                      "        if k > 0: inc[a] += k\n"
                      "        else: out[a] -= k\n"
                      "f = lambda v: '{:,.2f}'.format(v).replace(',', ' ')\n"
                      "for i, n in enumerate(rows): print('>%s|%s|%s|%s' % (n, f(inc[i]), f(out[i]), f(inc[i] - out[i])))\n"
                      "print('>RAZEM|%s|%s|%s' % (f(sum(inc)), f(sum(out)), f(sum(inc) - sum(out))))\n");
  std::string out;
  ASSERT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + data + "/Q5KASA.DBF'", &out), 0) << out;
  int checked = 0;
  for (const std::string& line : screentest::Lines(out)) {
    if (line.empty() || line[0] != '>') continue;
    std::vector<std::string> parts;
    std::size_t at = 1;
    for (std::size_t bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1) parts.push_back(line.substr(at, bar - at));
    parts.push_back(line.substr(at));
    std::size_t row = printed.find(" " + parts[0]);
    ASSERT_NE(row, std::string::npos) << parts[0] << "\n" << printed;
    std::string printedRow = printed.substr(row, printed.find('\n', row) - row);
    std::string expected;
    // Each figure is right-aligned to 14 characters after a gap of two, so 120.50 gets eight
    // blanks of padding. The width is unsigned, so a figure may not be longer than 14. The first
    // gap is cut off before the search.
    for (std::size_t i = 1; i < parts.size(); ++i) expected += std::string(14 - parts[i].size(), ' ') + "  " + parts[i];
    EXPECT_NE(printedRow.find(expected.substr(2)), std::string::npos) << printedRow << "\n" << expected;
    ++checked;
  }
  // Seven account rows and RAZEM; without this count, a script that printed nothing would pass the
  // loop.
  EXPECT_EQ(checked, 8);
  EXPECT_NE(printed.find("250.00"), std::string::npos);
}

}  // namespace
