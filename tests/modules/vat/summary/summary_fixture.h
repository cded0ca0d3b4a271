// The register summaries and the corrective note on the headless console:
// the purchase register's or the sales registers' fixture with the firm's
// taxpayer record, the register options of a new firm (purchases), and a
// print settings dialog that sends every job to a print file of the spool
// folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/vat/purchase_fixture.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace summarytest {

// The print spool and the taxpayer record over a register's fixture.
template <typename Register>
class PrintingScreen : public Register {
 protected:
  void SetUp() override {
    Register::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", this->data.c_str());
    SetPrintSettingsDialog(printtest::TestDialog);
    DbfTable* t = this->TaxpayerRecord();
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
    Register::TearDown();
  }
  std::string Printed() { return printtest::SpoolText(this->data + "/spool"); }
  void ClearSpool() { std::filesystem::remove_all(this->data + "/spool"); }
  // The lines of a python3 script run over the files (quoted as given).
  std::vector<std::string> Script(const std::string& body, const std::string& files) {
    const std::string path = this->dir->file("script.py");
    quiltest::WriteFile(path, body);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + path + " '" + files + "'", &out), 0) << out;
    std::vector<std::string> lines;
    for (const std::string& line : screentest::Lines(out))
      if (!line.empty()) lines.push_back(line);
    return lines;
  }
};

class SummaryScreen : public PrintingScreen<purchasetest::PurchaseScreen> {
 protected:
  void SetUp() override {
    PrintingScreen::SetUp();
    RegisterOptionsRecord entry = RegisterOptions;
    ASSERT_EQ(LoadRegisterOptions(), 0);
    RegisterOptions.noGoodsData = entry.noGoodsData;
    RegisterOptions.vatRateSumsOnly = entry.vatRateSumsOnly;
    std::snprintf(RegisterOptions.issuePlace, sizeof RegisterOptions.issuePlace, "%-25s",
                  Utf8ToCodePage("Kraków").c_str());
    RegisterOptions.printOriginalCopy = 'T';
    std::snprintf(RegisterOptions.issuingPerson, sizeof RegisterOptions.issuingPerson, "%-30s", "Jan Kowalski");
  }
};

using SalesSummaryScreen = PrintingScreen<salespostingtest::SalesPostingScreen>;

// The cells of a printed summary row: the `skip`-th row whose label cell
// (the text between the first two '|') starts with `label`, its cells
// after the label, trimmed.
inline std::vector<std::string> RowCells(const std::string& printed, const std::string& label, int skip = 0) {
  for (const std::string& line : screentest::Lines(printed)) {
    std::size_t first = line.find('|');
    if (first == std::string::npos) continue;
    std::size_t second = line.find('|', first + 1);
    if (second == std::string::npos) continue;
    std::string head = line.substr(first + 1, second - first - 1);
    while (!head.empty() && head.back() == ' ') head.pop_back();
    if (head != label || skip-- > 0) continue;
    std::vector<std::string> cells;
    std::size_t at = second;
    while (at != std::string::npos && at + 1 < line.size()) {
      std::size_t next = line.find('|', at + 1);
      std::string cell = line.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
      std::size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
      cells.push_back(a == std::string::npos ? std::string() : cell.substr(a, b - a + 1));
      at = next;
    }
    return cells;
  }
  return {};
}

}  // namespace summarytest
