// The register browse " JPK_VAT ": the quarter filter over the latest
// corrections, the amount and mark windows of its keys, the column report
// and the summary, both printed into the spool folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/screen/browse/browse.h"
#include "modules/tax/jpkv7/jpkv7_browse.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/jpkv7/jpkv7_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace jpkv7test;
using namespace jpkf;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

constexpr int kKeyAltO = 6144, kKeyAltP = 6400;

// One row of the rows table.
struct JpkRow {
  int month = 3, correction = 0;
  char type = kJpkSalesRow;
  const char* document = "FV/1/25";
  const char* kind = "";  // TYD: "FP" invoice to receipts
  double k19 = 0, k20 = 0, k42 = 0, k43 = 0;
  double knp = 0, knu = 0;
  char origin = kJpkFromRegister;
};

int OneCopy(void* table, const char* report, const char* title, int width, int flags) {
  const int rc = printtest::TestDialog(table, report, title, width, flags);
  Printer.copies = 0;
  Printer.columns = 500;  // the column report in one pass
  return rc;
}

class JpkBrowse : public JpkFirm {
 protected:
  void SetUp() override {
    JpkFirm::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(OneCopy);
    OpenTables();
  }
  void TearDown() override {
    close_tmp_edit_file(nullptr, 1);
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    JpkFirm::TearDown();
  }
  void Add(std::initializer_list<JpkRow> rows) {
    DbfTable* t = JpkRows();
    for (const JpkRow& r : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      SetJpkRowAmount(ROK, year);
      SetJpkRowAmount(MIE, r.month);
      SetJpkRowAmount(KOR, r.correction);
      SetJpkRowText(TYE, std::string(1, r.type).c_str());
      SetJpkRowText(RKO, std::string(1, r.origin).c_str());
      SetJpkRowText(NRD, r.document);
      SetJpkRowText(NAZ, "KONTRAHENT");
      SetJpkRowText(NIP, "5260250274");
      SetJpkRowText(DWY, "20250310");
      SetJpkRowText(TYD, r.kind);
      SetJpkRowAmount(K(19), r.k19);
      SetJpkRowAmount(K(20), r.k20);
      SetJpkRowAmount(K(42), r.k42);
      SetJpkRowAmount(K(43), r.k43);
      SetJpkRowAmount(KNP, r.knp);
      SetJpkRowAmount(KNU, r.knu);
      SetJpkRowAmount(NET, r.k19 + r.k42);
      SetJpkRowAmount(BRU, r.k19 + r.k20 + r.k42 + r.k43);
      SetJpkRowAmount(VNA, r.k20);
      SetJpkRowAmount(VOD, r.k43);
      SetJpkRowAmount(REC, d4reccount(t) + 1);
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
  }
  // The month's sales, a bad-debt decrease and increase, an invoice to
  // receipts and a purchase.
  void Month() {
    Add({{.document = "FV/1/25", .k19 = 1000, .k20 = 230},
         {.document = "FV/2/25", .k19 = 400, .k20 = 92},
         {.document = "FV/9/24", .k19 = -100, .k20 = -23, .knp = -23, .origin = kJpkFromBadDebts},
         {.document = "FV/7/24", .k19 = 50, .k20 = 11.5, .knu = 11.5, .origin = kJpkFromBadDebts},
         {.document = "FP/1/25", .kind = "FP", .k19 = 200, .k20 = 46},
         {.type = kJpkPurchaseRow, .document = "Z/1/2025", .k42 = 300, .k43 = 69},
         {.type = kJpkPurchaseRow, .document = "Z/2/2025", .k42 = 100, .k43 = 23}});
  }
  // The browse run on the queued keys; its screens.
  std::string Browse() {
    RunScreen([] { JpkRegisterBrowse(); });
    std::string all;
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all + ui->all();
  }
  std::string Spool() { return printtest::SpoolText(dir->file("spool")); }
  // The line of the printout that holds the text.
  static std::string LineWith(const std::string& text, const std::string& part) {
    std::size_t at = text.find(part);
    if (at == std::string::npos) return "<none>";
    std::size_t from = text.rfind('\n', at), to = text.find('\n', at);
    from = from == std::string::npos ? 0 : from + 1;
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
  }
};

// The quarter filter keeps the latest correction of each month of the
// quarter: April's correction 1 (not its 0), May's 0, nothing of March or July.
TEST_F(JpkBrowse, TheQuarterFilterKeepsEachMonthsLatestCorrection) {
  Add({{.month = 3}, {.month = 4}, {.month = 4, .correction = 1}, {.month = 5}, {.month = 7},
       {.month = 4, .correction = 1, .type = kJpkPurchaseRow}});
  JpkLatestCorrections latest;
  LoadLatestCorrectionNumbers(&latest);
  EXPECT_EQ(latest.month[4], 1);
  EXPECT_EQ(latest.month[5], 0);
  struct Case {
    long quarter;
    std::string kept;  // the records the filter keeps
  } cases[] = {{1, "1 "}, {2, "3 4 6 "}, {3, "5 "}, {4, ""}};
  for (const Case& c : cases) {
    std::string kept;
    for (int32_t rec = 1; rec <= d4reccount(JpkRows()); ++rec) {
      ASSERT_EQ(d4go(JpkRows(), rec), 0);
      if (JpkQuarterFilter(&latest, c.quarter) == 45) kept += std::to_string(rec) + " ";
    }
    EXPECT_EQ(kept, c.kept) << c.quarter;
  }
}

// The summary: the bad-debt rows' KNP and KNU on the lines of the art. 89a
// corrections, an invoice to receipts only on its own line, and the sums.
TEST_F(JpkBrowse, TheSummaryFillsTheBadDebtLinesAndKeepsInvoicesToReceiptsApart) {
  Month();
  double totals[39] = {};
  for (int32_t rec = 1; rec <= d4reccount(JpkRows()); ++rec) {
    ASSERT_EQ(d4go(JpkRows(), rec), 0);
    AddRowToJpkSummary(totals);
  }
  auto cell = [&](int row, int col) {
    for (const JpkSummaryCell& c : JpkSummaryCells(totals))
      if (c.row == row && c.col == col) return c.value;
    return -1e9;
  };
  constexpr int net = 94, tax = 107;
  EXPECT_DOUBLE_EQ(cell(15, net), 1350);   // 23 %: the invoices and both corrections
  EXPECT_DOUBLE_EQ(cell(15, tax), 310.5);
  EXPECT_DOUBLE_EQ(cell(28, tax), -23);    // art. 89a ust. 1
  EXPECT_DOUBLE_EQ(cell(29, tax), 11.5);   // art. 89a ust. 4
  EXPECT_DOUBLE_EQ(cell(33, net), 200);    // the invoice to receipts
  EXPECT_DOUBLE_EQ(cell(33, tax), 46);
  EXPECT_DOUBLE_EQ(cell(40, net), 400);    // the other purchases
  EXPECT_DOUBLE_EQ(cell(40, tax), 92);
  EXPECT_DOUBLE_EQ(cell(48, tax), 92);

  // " Sumuj " through the browse: the filters left off, the page printed.
  Key('s');
  Key(kKeyUp);  // "Zapamiętaj"
  Key(kKeyEnter);
  Key(kKeyF2, 100);  // the preview prints
  Key(kKeyEsc, 100);
  const std::string shots = Browse();
  const std::string out = Spool();
  EXPECT_NE(out.find("Firma"), std::string::npos) << out << shots;
  EXPECT_NE(LineWith(out, "89a ust. 1").find("-23.00"), std::string::npos) << out;
  EXPECT_NE(LineWith(out, "89a ust. 4").find("11.50"), std::string::npos) << out;
}

// F2 shows the row's amounts; Alt+O and Alt+P edit the marks of a sales row
// (Esc keeps them, F2 stores them) and refuse a purchase row; with the
// marks option off they do nothing.
TEST_F(JpkBrowse, TheKeysShowAmountsAndEditOnlyTheMarksOfSalesRows) {
  Add({{.document = "FV/1/25", .k19 = 1234.56, .k20 = 283.95},
       {.type = kJpkPurchaseRow, .document = "Z/1/2025", .k42 = 300, .k43 = 69}});
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  Key(kKeyAltO);
  Key(' ');  // GTU_01
  Key(kKeyEsc);
  Key(kKeyAltO);
  Key(kKeyDown);
  Key(' ');  // GTU_02
  Snap();
  Key(kKeyF2);
  Key(kKeyDown);  // the purchase
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  Key(kKeyAltO);
  Snap();
  Key(kKeyEnter);
  Key(kKeyAltP);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  const std::string shots = Browse();
  EXPECT_TRUE(Has(shots, "SPRZEDAŻ")) << shots;
  EXPECT_TRUE(Has(shots, "1234.56")) << shots;
  // Each window down to its last row: the margin sales and purchases.
  EXPECT_TRUE(Has(shots, "Sprzedaż brutto opodatkowana na zasadach marży")) << shots;
  EXPECT_TRUE(Has(shots, "Kwota nabycia dla sprzedaży opodatkowanej na zasadach marży")) << shots;
  EXPECT_TRUE(Has(shots, "300.00")) << shots;
  EXPECT_TRUE(Has(shots, "OZNACZENIA TOWARÓW I USŁUG (GTU)")) << shots;
  EXPECT_TRUE(Has(shots, "W zakupach nie ma oznaczeń!")) << shots;
  EXPECT_TRUE(Has(shots, "W zakupach nie ma procedur!")) << shots;
  EXPECT_EQ(JpkRowsRead("OZN"), (std::vector<std::string>{"NTNNNNNNNNNNN", ""}));

  RegisterOptions.procedureAndGoodsMarks = 'N';
  Snapshots().clear();
  Key(kKeyAltO);
  Key(kKeyAltP);
  Snap();
  Key(kKeyEsc);
  const std::string off = Browse();
  EXPECT_FALSE(Has(off, "OZNACZENIA")) << off;
  EXPECT_FALSE(Has(off, "PROCEDURY")) << off;
  EXPECT_FALSE(Has(off, "Alt+O")) << off;
}

// " Drukuj ": the l.p. numbers run over the sales and start again at the
// first purchase; an invoice to receipts prints a net of 0.
TEST_F(JpkBrowse, TheColumnReportNumbersSalesAndPurchasesApart) {
  Month();
  Key('r');
  Key(kKeyUp);
  Key(kKeyEnter);
  Key(kKeyF2);  // the columns as they are
  Key(kKeyEsc, 100);
  const std::string shots = Browse();
  const std::string out = Spool();
  ASSERT_NE(out.find("Z/2/2025"), std::string::npos) << out << shots;
  // The invoice to receipts: brutto 246.00, netto blank (0), VAT 46.00.
  EXPECT_NE(LineWith(out, "FP/1/25").find("|         246.00|               |          46.00|"), std::string::npos);
  EXPECT_EQ(LineWith(out, "FV/1/25").substr(0, 8), "|     1|") << out;
  EXPECT_EQ(LineWith(out, "FP/1/25").substr(0, 8), "|     5|") << out;
  EXPECT_EQ(LineWith(out, "Z/1/2025").substr(0, 8), "|     1|") << out;
  EXPECT_EQ(LineWith(out, "Z/2/2025").substr(0, 8), "|     2|") << out;
}

}  // namespace
