// The purchase register's summary and corrective note on the headless
// console: the purchase register's fixture with the firm's taxpayer
// record, the register options of a new firm, and a print settings dialog
// that sends every job to a print file of the spool folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "env/print/printer.h"
#include "env/print/raster.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace summarytest {

class SummaryScreen : public purchasetest::PurchaseScreen {
 protected:
  void SetUp() override {
    PurchaseScreen::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", data.c_str());
    SetPrintSettingsDialog(printtest::TestDialog);
    RegisterOptionsRecord entry = RegisterOptions;
    ASSERT_EQ(LoadRegisterOptions(), 0);
    RegisterOptions.noGoodsData = entry.noGoodsData;
    RegisterOptions.vatRateSumsOnly = entry.vatRateSumsOnly;
    std::snprintf(RegisterOptions.issuePlace, sizeof RegisterOptions.issuePlace, "%-25s",
                  Utf8ToCodePage("Kraków").c_str());
    RegisterOptions.printOriginalCopy = 'T';
    std::snprintf(RegisterOptions.issuingPerson, sizeof RegisterOptions.issuingPerson, "%-30s", "Jan Kowalski");
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    auto put = [](const char* name, const char* text) {
      f4assign(BoundField(&TaxpayerBinding, name), Utf8ToCodePage(text).c_str());
    };
    put("NA1", "Firma Testowa Sp. z o.o.");
    put("NA2", "Oddział Północ");
    put("NIP", "5260250274");
    put("REG", "012345678");
    put("KOD", "30-001");
    put("MIA", "Kraków");
    put("ULI", "Długa");
    put("NRD", "7");
    put("TEL", "12 345 67 89");
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    PurchaseScreen::TearDown();
  }
  std::string Printed() { return printtest::SpoolText(data + "/spool"); }
  void ClearSpool() { std::filesystem::remove_all(data + "/spool"); }
  // The lines of a python3 script run over the files (quoted as given).
  std::vector<std::string> Script(const std::string& body, const std::string& files) {
    const std::string path = dir->file("script.py");
    quiltest::WriteFile(path, body);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + path + " '" + files + "'", &out), 0) << out;
    std::vector<std::string> lines;
    for (const std::string& line : screentest::Lines(out))
      if (!line.empty()) lines.push_back(line);
    return lines;
  }
};

}  // namespace summarytest
