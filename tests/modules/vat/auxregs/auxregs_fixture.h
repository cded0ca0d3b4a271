// The auxiliary registers (the sales summaries and the purchases from
// individuals) on the headless console: the VAT module's screen fixture
// over a firm of the working year 2025 with both tables open, every right
// granted, a fixed working date, the rates of the year, a taxpayer record
// and a print settings dialog that sends every job to a print file of the
// spool folder; the two stations meet through the helpers of two_stations.h.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/text/codepage.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/auxregs/skup_register.h"
#include "modules/vat/documents/auxregs/zestawy_register.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/vat/vat_fixture.h"
#include "tests/support/two_stations.h"

namespace auxtest {

using stationtest::WaitForFile;

// The print dialog of the tests: every job to a print file of the spool
// folder, wide enough for the contract, with the copies asked for.
inline int& Copies() {
  static int copies = 0;
  return copies;
}
inline int Dialog(void* table, const char* report, const char* title, int width, int flags) {
  int rc = printtest::TestDialog(table, report, title, width, flags);
  Printer.columns = 160;
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  Printer.copies = Copies();
  Printer.rows = 62;
  return rc;
}

class AuxScreen : public vattest::VatScreen {
 protected:
  void SetUp() override {
    VatScreen::SetUp();
    open_envr_win();
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    env->dateFromClock = 'N';
    std::memcpy(env->workingDate, "20250310", 9);
    const double rates[4] = {23, 8, 5, 7};
    for (int i = 0; i < 4; ++i) MainOptions.vatRates[i] = rates[i];
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", data.c_str());
    Copies() = 0;
    SetPrintSettingsDialog(Dialog);
    RegisterOptionsRecord& o = RegisterOptions;
    o.autoNumberSales = 'T';
    o.printOriginalCopy = 'T';
    for (auto* text : {o.summaryPrefix, o.billSummaryPrefix}) std::snprintf(text, 5, "    ");
    for (auto* text : {o.summarySuffix, o.billSummarySuffix}) std::snprintf(text, 10, "         ");
    for (DocumentNumbering& n : o.numbering) {
      std::snprintf(n.prefix, sizeof n.prefix, "    ");
      std::snprintf(n.suffix, sizeof n.suffix, "         ");
    }
    std::snprintf(o.issuePlace, sizeof o.issuePlace, "%-25s", Utf8ToCodePage("Kraków").c_str());
    std::snprintf(o.issuingPerson, sizeof o.issuingPerson, "%-30s", "Jan Kowalski");
    WriteTaxpayer();
    OpenTables();
  }
  void TearDown() override {
    d4close_all(s);
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    VatScreen::TearDown();
  }
  void OpenTables() {
    d4close_all(s);
    ASSERT_EQ(OpenSalesSummariesTable(0), 0);
    ASSERT_EQ(OpenFarmPurchasesTable(0), 0);
  }
  void WriteTaxpayer() {
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    auto put = [](const char* name, const char* text) {
      f4assign(BoundField(&TaxpayerBinding, name), Utf8ToCodePage(text).c_str());
    };
    put("NA1", "Firma Testowa Sp. z o.o.");
    put("NA2", "Oddział Północ");
    put("KOD", "30-001");
    put("MIA", "Kraków");
    put("ULI", "Długa");
    put("NRD", "7");
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
  }

  int RunZestawy() {
    int rc = ZestawyBrowse();
    platform::HeadlessClearScript();
    return rc;
  }
  int RunSkup() {
    int rc = SkupBrowse();
    platform::HeadlessClearScript();
    return rc;
  }
  std::string SummariesFile() const { return data + "/Q5SPZE25.DBF"; }
  std::string PurchasesFile() const { return data + "/Q5SKUP.DBF"; }
  // The rows of a table as dbfread reads it (the tables closed meanwhile).
  std::vector<std::string> RowsOf(const std::string& file, const std::string& fields) {
    d4close_all(s);
    std::vector<std::string> rows = DbfRows(file, fields, "encoding='latin-1'");
    OpenTables();
    return rows;
  }
  std::string Screens() const {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  bool Said(const std::string& text) const { return Screens().find(text) != std::string::npos; }
  std::string Printed() { return printtest::SpoolText(data + "/spool"); }
  void ClearSpool() { std::filesystem::remove_all(data + "/spool"); }
  // The lines of a python3 script run over the file.
  std::vector<std::string> Script(const std::string& body, const std::string& file) {
    const std::string path = dir->file("script.py");
    quiltest::WriteFile(path, body);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + path + " '" + file + "'", &out), 0) << out;
    std::vector<std::string> lines;
    for (const std::string& line : screentest::Lines(out))
      if (!line.empty()) lines.push_back(line);
    return lines;
  }
  std::string Top() const { return stationtest::Top(data); }
  void WorkIn(const std::string& top) {
    stationtest::EnterFirm(env, s, top);
    OpenTables();
  }

  // A summary written straight into the table (the rest blank).
  struct Summary {
    int type = 1;
    int number = 1;
    std::string prefix, suffix, date = "20250310", nip = "5260250274";
    double npo = 0, np1 = 0, np2 = 0, np3 = 0, nzk = 0, nze = 0, nzw = 0;
  };
  static void AddSummary(const Summary& z) {
    DbfTable* t = SalesSummariesBinding.table;
    auto f = [](const char* n) { return BoundField(&SalesSummariesBinding, n); };
    d4changed(t, 0);
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(f("TYD"), z.type);
    f4assign_long(f("NRV"), z.number);
    f4assign(f("PRE"), z.prefix.c_str());
    f4assign(f("POS"), z.suffix.c_str());
    f4assign(f("DAW"), z.date.c_str());
    f4assign(f("NIP"), z.nip.c_str());
    const char* groups[4][4] = {{"NPO", "SPO", "VPO", "BPO"}, {"NP1", "SP1", "VP1", "BP1"},
                                {"NP2", "SP2", "VP2", "BP2"}, {"NP3", "SP3", "VP3", "BP3"}};
    const double nets[4] = {z.npo, z.np1, z.np2, z.np3};
    const double rates[4] = {23, 8, 5, 7};
    for (int g = 0; g < 4; ++g) {
      f4assign_double(f(groups[g][0]), nets[g]);
      f4assign_double(f(groups[g][1]), rates[g]);
      double vat = ROUND(nets[g] * rates[g] / 100, 2);
      f4assign_double(f(groups[g][2]), vat);
      f4assign_double(f(groups[g][3]), nets[g] + vat);
    }
    f4assign_double(f("NZK"), z.nzk);
    f4assign_double(f("NZE"), z.nze);
    f4assign_double(f("NZW"), z.nzw);
    ZestawTotals();
    f4assign_long(f("REC"), d4reccount(t) + 1);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4unlock(t);
  }
};

}  // namespace auxtest
