// LibreOffice against the catalogue: every table file the openers create for
// a working year opens in LibreOffice, whose CSV header names the table's
// fields in the layout's order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/layouts.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "tests/common/catalogue_fixture.h"

namespace {

namespace fs = std::filesystem;

UsersTableRecord g_users;
OperatorNamesRecord g_operators;
VatReturnRecord g_vat;

struct Opener {
  const char* what;
  int (*open)();
};

// Every opener once, the working year's variants included.
const Opener kOpeners[] = {
    {"OpenUserFirmAccessTable", [] { return OpenUserFirmAccessTable(0); }},
    {"OpenFirmCatalogueTable", [] { return OpenFirmCatalogueTable(0); }},
    {"OpenUsersTable", [] { return OpenUsersTable(&g_users, 0); }},
    {"OpenOperatorNamesTable", [] { return OpenOperatorNamesTable(&g_operators); }},
    {"OpenNonWorkingDaysTable", [] { return OpenNonWorkingDaysTable(0); }},
    {"OpenExchangeRatesTable", [] { return OpenExchangeRatesTable(0); }},
    {"OpenZusCodesTable", [] { return OpenZusCodesTable(0); }},
    {"OpenCountriesTable", [] { return OpenCountriesTable(0); }},
    {"OpenStatutoryInterestRatesTable", [] { return OpenStatutoryInterestRatesTable(0); }},
    {"OpenTaxArrearsInterestRatesTable", [] { return OpenTaxArrearsInterestRatesTable(0); }},
    {"OpenTaxOfficesTable", [] { return OpenTaxOfficesTable(0); }},
    {"OpenXmlCodeListTable", [] { return OpenXmlCodeListTable(0); }},
    {"OpenEFilingRegisterTable", [] { return OpenEFilingRegisterTable(0); }},
    {"OpenContractorsTable", [] { return OpenContractorsTable(0); }},
    {"OpenAccountsTable", [] { return OpenAccountsTable(0); }},
    {"OpenEventDescriptionsTable", [] { return OpenEventDescriptionsTable(0); }},
    {"OpenContractSubjectsTable", [] { return OpenContractSubjectsTable(0); }},
    {"OpenLedgerTable", [] { return OpenLedgerTable(MainOptions.workingYear, 0); }},
    {"OpenRevenueRegisterTable", [] { return OpenRevenueRegisterTable(MainOptions.workingYear, 0); }},
    {"OpenVouchersTable", [] { return OpenVouchersTable(0); }},
    {"OpenVoucherItemsTable", [] { return OpenVoucherItemsTable(0); }},
    {"OpenCashBookTable", [] { return OpenCashBookTable(0); }},
    {"OpenSettlementsTable", [] { return OpenSettlementsTable(0); }},
    {"OpenDebitNotesTable", [] { return OpenDebitNotesTable(0); }},
    {"OpenSalesTable kind 1", [] { return OpenSalesTable(0, 0, 1); }},
    {"OpenSalesTable kind 4", [] { return OpenSalesTable(0, 0, 4); }},
    {"OpenSalesItemsTable kind 1", [] { return OpenSalesItemsTable(0, 0, 1); }},
    {"OpenSalesItemsTable kind 4", [] { return OpenSalesItemsTable(0, 0, 4); }},
    {"OpenSalesRecipientsTable", [] { return OpenSalesRecipientsTable(0, 0, 1); }},
    {"OpenPurchasesTable", [] { return OpenPurchasesTable(0, 0); }},
    {"OpenPurchaseItemsTable", [] { return OpenPurchaseItemsTable(0, 0); }},
    {"OpenSalesSummariesTable", [] { return OpenSalesSummariesTable(0); }},
    {"OpenFarmPurchasesTable", [] { return OpenFarmPurchasesTable(0); }},
    {"OpenJpkVatReturnsTable kind 13", [] { return OpenJpkVatReturnsTable(0, 13); }},
    {"OpenJpkVatReturnsTable kind 14", [] { return OpenJpkVatReturnsTable(0, 14); }},
    {"OpenBadDebtReliefTable kind 2", [] { return OpenBadDebtReliefTable(2, 0); }},
    {"OpenBadDebtReliefTable kind 1", [] { return OpenBadDebtReliefTable(1, 0); }},
    {"OpenVatUeTable T", [] { return OpenVatUeTable(0, 'T'); }},
    {"OpenVatUeTable N", [] { return OpenVatUeTable(0, 'N'); }},
    {"OpenVat27Table T", [] { return OpenVat27Table(0, 'T'); }},
    {"OpenVat27Table N", [] { return OpenVat27Table(0, 'N'); }},
    {"OpenVatDeductionRatioTable", [] { return OpenVatDeductionRatioTable(0); }},
    {"OpenJpkVatRowsTable", [] { return OpenJpkVatRowsTable(nullptr, "JPKROWS.DBF", 0); }},
    {"OpenStockReceiptsTable", [] { return OpenStockReceiptsTable(0); }},
    {"OpenStockIssuesTable", [] { return OpenStockIssuesTable(0); }},
    {"OpenStockReceiptItemsTable", [] { return OpenStockReceiptItemsTable(0); }},
    {"OpenStockIssueItemsTable", [] { return OpenStockIssueItemsTable(0); }},
    {"OpenReceiptsTable", [] { return OpenReceiptsTable(0); }},
    {"OpenReceiptItemsTable", [] { return OpenReceiptItemsTable(0); }},
    {"OpenReceiptInvoicesTable", [] { return OpenReceiptInvoicesTable(0); }},
    {"OpenEmployeesTable", [] { return OpenEmployeesTable(0); }},
    {"OpenSalariesTable", [] { return OpenSalariesTable(0, 0, 0); }},
    {"OpenAbsencesTable", [] { return OpenAbsencesTable(0, 0); }},
    {"OpenPayAveragesTable", [] { return OpenPayAveragesTable(0); }},
    {"OpenContractsTable", [] { return OpenContractsTable(0, 0); }},
    {"OpenSocialFundTable", [] { return OpenSocialFundTable(0); }},
    {"OpenZusBenefitsTable", [] { return OpenZusBenefitsTable(0); }},
    {"OpenZusBreaksTable", [] { return OpenZusBreaksTable(0); }},
    {"OpenZusDeclarationsTable", [] { return OpenZusDeclarationsTable(0); }},
    {"OpenZusPersonContributionsTable", [] { return OpenZusPersonContributionsTable(0); }},
    {"OpenTransferOrdersTable", [] { return OpenTransferOrdersTable(0); }},
    {"OpenPit11Table", [] { return OpenPit11Table(0); }},
    {"OpenPit2Table", [] { return OpenPit2Table(0); }},
    {"OpenEquipmentTable", [] { return OpenEquipmentTable(0); }},
    {"OpenVehiclesTable", [] { return OpenVehiclesTable(0); }},
    {"OpenTripRoutesTable", [] { return OpenTripRoutesTable(0); }},
    {"OpenVehicleTripsTable", [] { return OpenVehicleTripsTable(0); }},
    {"OpenVehicleBillsTable", [] { return OpenVehicleBillsTable(0); }},
    {"OpenPreviousPartnersTable", [] { return OpenPreviousPartnersTable(0); }},
    {"OpenPartnerContributionItemsTable", [] { return OpenPartnerContributionItemsTable(0); }},
    {"OpenOwnerZusContributionsTable", [] { return OpenOwnerZusContributionsTable(MainOptions.workingYear, 0); }},
    {"OpenIncomeTaxAdvancesTable T", [] { return OpenIncomeTaxAdvancesTable(0, 'T'); }},
    {"OpenIncomeTaxAdvancesTable N", [] { return OpenIncomeTaxAdvancesTable(0, 'N'); }},
    {"OpenPreviousIncomeTaxAdvancesTable", [] { return OpenPreviousIncomeTaxAdvancesTable(0, 'T'); }},
    {"OpenLinearTaxAdvancesTable T", [] { return OpenLinearTaxAdvancesTable(0, 'T'); }},
    {"OpenLinearTaxAdvancesTable N", [] { return OpenLinearTaxAdvancesTable(0, 'N'); }},
    {"OpenPreviousLinearTaxAdvancesTable", [] { return OpenPreviousLinearTaxAdvancesTable(0, 'N'); }},
    {"OpenLumpSumTaxAdvancesTable T", [] { return OpenLumpSumTaxAdvancesTable(0, 'T'); }},
    {"OpenLumpSumTaxAdvancesTable N", [] { return OpenLumpSumTaxAdvancesTable(0, 'N'); }},
    {"OpenReturnAttachmentsTable", [] { return OpenReturnAttachmentsTable(0); }},
    {"OpenReturnAmountsTable", [] { return OpenReturnAmountsTable(0); }},
    {"OpenReturnContinuationTable", [] { return OpenReturnContinuationTable(0); }},
    {"OpenReturnSupplementTable", [] { return OpenReturnSupplementTable(0); }},
    {"OpenReturnAttachmentDetailsTable", [] { return OpenReturnAttachmentDetailsTable(0); }},
    {"OpenStockTakingTable", [] { return OpenStockTakingTable(); }},
    {"OpenPreviousStockTakingTable", [] { return OpenPreviousStockTakingTable(); }},
    {"OpenLedgerTotalsTable", [] { return OpenLedgerTotalsTable(MainOptions.workingYear); }},
    {"OpenRevenueTotalsTable", [] { return OpenRevenueTotalsTable(MainOptions.workingYear); }},
    {"OpenVatReturnsTable kind 2", [] { return OpenVatReturnsTable(&g_vat, 1, MainOptions.workingYear, 2, 0); }},
    {"OpenVatReturnsTable kind 5", [] { return OpenVatReturnsTable(&g_vat, 1, MainOptions.workingYear, 5, 0); }},
    {"OpenVatReturnsTable kind 8", [] { return OpenVatReturnsTable(&g_vat, 1, MainOptions.workingYear, 8, 0); }},
    {"OpenVatReturnsTable kind 9", [] { return OpenVatReturnsTable(&g_vat, 1, MainOptions.workingYear, 9, 0); }},
    {"OpenVatReturnsTable kind 12", [] { return OpenVatReturnsTable(&g_vat, 1, MainOptions.workingYear, 12, 0); }},
    {"OpenVatReturnsTable kind 1", [] { return OpenVatReturnsTable(&g_vat, 1, MainOptions.workingYear, 1, 0); }},
    {"OpenVatReturnsTable kind 13", [] { return OpenVatReturnsTable(&g_vat, 0, MainOptions.workingYear, 13, 0); }},
    {"OpenVatReturnsTable kind 14", [] { return OpenVatReturnsTable(&g_vat, 0, MainOptions.workingYear, 14, 0); }},
    {"OpenAnnualReturnsTable", [] { return OpenAnnualReturnsTable(0, 'A'); }},
    {"OpenGoodsTable", [] { return OpenGoodsTable(0); }},
    {"OpenServicesTable", [] { return OpenServicesTable(0); }},
    {"OpenPartnersTable", [] { return OpenPartnersTable(0); }},
    {"OpenFixedAssetsTable", [] { return OpenFixedAssetsTable(0); }},
    {"OpenSalaryComponentTypesTable", [] { return OpenSalaryComponentTypesTable(0); }},
    {"OpenSalaryComponentsTable", [] { return OpenSalaryComponentsTable(0, 0, 0); }},
    {"OpenSalaryComponentsTable second", [] { return OpenSalaryComponentsTable(0, 0, 1); }},
};

// The layout of a created file: "Q5DANE25.DBF" is the entry "Q5DANE  .DBF";
// the JPK rows carry the caller's name.
const TableSource* SourceOfFile(const std::string& name) {
  if (const TableSource* s = FindTableSource(name.c_str())) return s;
  std::string pattern = name;
  if (pattern.size() == 12) pattern.replace(6, 2, "  ");
  if (const TableSource* s = FindTableSource(pattern.c_str())) return s;
  return name == "JPKROWS.DBF" ? FindOpenerSource("OpenJpkVatRowsTable", 2025) : nullptr;
}

// The cells of one CSV line (quotes as LibreOffice writes them).
std::vector<std::string> CsvCells(const std::string& line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        cells.back() += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == ',' && !quoted) {
      cells.emplace_back();
    } else if (c != '\r') {
      cells.back() += c;
    }
  }
  return cells;
}

class CatalogueLibreOfficeTest : public cattest::InstallationTest {
 protected:
  void TearDown() override {
    // The revenue totals opened for a year before 2022 bind fewer fields but
    // leave this year's extra field handles in place; later tests expect
    // them null, so the binding is left as a fresh program has it.
    RevenueTotalsBinding = TableBinding{};
    InstallationTest::TearDown();
  }
};

TEST_F(CatalogueLibreOfficeTest, EveryCreatedTableOpensWithItsFields) {
  if (quiltest::Run("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "soffice is not installed";
  MainOptions.workingYear = 2025;
  for (const Opener& o : kOpeners) {
    ASSERT_EQ(o.open(), 0) << o.what << "\n" << ui->all();
    CloseAll();
  }

  // Every table file of the three folders, with the names LibreOffice gives
  // its CSV files.
  struct Made {
    std::string path, csv;
    const TableSource* source;
  };
  std::vector<Made> made;
  std::string command = "soffice -env:UserInstallation=file://" + dir->file("lo-profile") + "-" +
                        std::to_string(getpid()) + " --headless --convert-to csv --outdir '" + dir->file("csv") + "'";
  for (const char* folder : {"prog", "common", "firm"})
    for (const std::string& name : Files(folder)) {
      if (fs::path(name).extension() != ".DBF") continue;
      const TableSource* source = SourceOfFile(name);
      EXPECT_NE(source, nullptr) << name;
      made.push_back({dir->file(folder) + "/" + name, dir->file("csv") + "/" + fs::path(name).stem().string() + ".csv",
                      source});
      command += " '" + made.back().path + "'";
    }
  ASSERT_GE(made.size(), 100u);

  std::string out;
  int rc = quiltest::Run(command + " 2>&1", &out);
  ASSERT_EQ(rc, 0) << out;

  std::size_t checked = 0;
  for (const Made& m : made) {
    SCOPED_TRACE(m.path);
    ASSERT_TRUE(fs::exists(m.csv)) << "LibreOffice made no CSV:\n" << out;
    if (!m.source) continue;
    TableLayout layout;
    ASSERT_EQ(ReadTableLayout(m.source, &layout, nullptr, 0), 0);
    std::string text = quiltest::ReadFile(m.csv);
    std::vector<std::string> cells = CsvCells(text.substr(0, text.find('\n')));
    // "NAME,C,20", "NAME,N,12,2", "NAME,D": the layout's names, types and sizes.
    std::vector<std::string> expected;
    for (int i = 0; i < layout.fieldCount; ++i) {
      const LayoutField& f = layout.fields[i];
      std::string cell = std::string(f.name) + "," + f.type;
      // LibreOffice reads the long character field's length from its low
      // byte only (the high byte sits where the decimals go): the name and
      // the type are what it can show there.
      if (f.type == 'C' && f.longText && cells.size() == static_cast<std::size_t>(layout.fieldCount) &&
          cells[i].rfind(cell + ",", 0) == 0)
        cell = cells[i];
      else if (f.type == 'C')
        cell += "," + std::to_string(f.length);
      if (f.type == 'N') cell += "," + std::to_string(f.length) + "," + std::to_string(f.decimals);
      expected.push_back(cell);
    }
    EXPECT_EQ(cells, expected);
    ++checked;
  }
  EXPECT_EQ(checked, made.size());
}

}  // namespace
