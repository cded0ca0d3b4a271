// The table catalogue's openers: the files every opener creates for the
// working years (names, folders, fields and tags against the layouts, read
// by an independent reader), bindings and working tags, open modes, the
// contractors' folder, re-entrant openers, the seek helpers and the cash-book
// numbering.
#include "common/tables/catalogue.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "tests/common/catalogue_fixture.h"

namespace QUIL_FILE_SCOPE {

using cattest::InstallationTest;
namespace fs = std::filesystem;

// Some openers fill a record that the caller passes in rather than a shared binding. These three
// live at namespace scope, so the captureless lambdas in Openers() can take their addresses and
// the records stay valid for as long as a table is open.
UsersTableRecord g_users;
OperatorNamesRecord g_operators;
VatReturnRecord g_vat;

// One call of an opener and the file it must open in a working year.
struct OpenerCase {
  // More than a label for failures: Modeless() compares this text exactly, and SourceOfFile()
  // hands it to FindOpenerSource() when the file name leads to no layout. Renaming a case can
  // therefore change how it is tested.
  const char* what;
  // Returns the opener's own result. The tests rely on 0 for an opened table, with mode 0 creating
  // what is missing, and on 1 from mode 3 when the file does not exist.
  std::function<int(int mode)> open;
  // The part before the slash is one of the fixture's folders; the tests split the path there to
  // find the file and to pick its layout.
  std::function<std::string(int year)> file;  // "folder/NAME.DBF"
  // Several cases share one binding, for example both kinds of OpenVatUeTable, so a case's table
  // has to be closed before the next case runs.
  TableBinding* binding;                      // null for the caller's records
};

// Two digits with a leading zero: 2025 gives "25", 2009 gives "09" and 2100 gives "00". Adding 100
// before the second remainder keeps a negative year in range, so -1 becomes 99 and the text fits
// the three bytes with its terminator.
std::string Yy(int year) {
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02d", ((year % 100) + 100) % 100);
  return digits;
}
// The returned function ignores the year. It captures the two pointers and not their text, so pass
// string literals or other text that outlives the case.
auto Fixed(const char* folder, const char* name) {
  return [=](int) { return std::string(folder) + "/" + name; };
}
// A yearly name: stem + the year's two digits, `shift` years back.
auto Yearly(const char* stem, int shift = 0) {
  // The shift is taken off the full year before the digits are cut, so a century is crossed
  // correctly: for 2100 with shift 1 the year is 2099 and the digits are "99". With stem Q5WSPL,
  // year 2016 and shift 1 the result is "firm/Q5WSPL15.DBF".
  return [=](int year) { return std::string("firm/") + stem + Yy(year - shift) + ".DBF"; };
}
// Picks the name for tables whose file changed at some year; firstNew itself already takes the new
// name. With the revenue register's limit of 2022, 2021 gives "firm/Q5RYCZ21.DBF" and 2022 gives
// "firm/Q5RYPR22.DBF".
auto ByYear(int firstNew, std::function<std::string(int)> before, std::function<std::string(int)> from) {
  return [=](int year) { return year < firstNew ? before(year) : from(year); };
}

// The order of the cases matters. OpenPreviousPartnersTable comes before OpenPartnersTable, so
// last year's partners file exists when this year's is made, and the exact message list checked in
// the first test follows from this sequence. Add or move a case only together with that list if
// the opener shows a message.
std::vector<OpenerCase> Openers() {
  // The lambdas read MainOptions.workingYear when they are called, not when the list is built, so
  // a test may change the year at any time before the call. Cases that pass 0 as the year expect
  // the opener to fall back on the working year.
  return {
      {"OpenUserFirmAccessTable", OpenUserFirmAccessTable, Fixed("prog", "Q5KAPA.DBF"), &UserFirmAccessBinding},
      {"OpenFirmCatalogueTable", OpenFirmCatalogueTable, Fixed("prog", "Q5KATA.DBF"), &FirmCatalogueBinding},
      {"OpenUsersTable", [](int m) { return OpenUsersTable(&g_users, m); }, Fixed("prog", "Q5PASS.DBF"), nullptr},
      {"OpenOperatorNamesTable", [](int) { return OpenOperatorNamesTable(&g_operators); },
       Fixed("prog", "Q5PAOS.DBF"), nullptr},
      {"OpenNonWorkingDaysTable", OpenNonWorkingDaysTable, Fixed("common", "Q5DNWO.DBF"), &NonWorkingDaysBinding},
      {"OpenExchangeRatesTable", OpenExchangeRatesTable, Fixed("common", "Q5KURS.DBF"), &ExchangeRatesBinding},
      {"OpenZusCodesTable", OpenZusCodesTable, Fixed("common", "Q5KZUS.DBF"), &ZusCodesBinding},
      {"OpenCountriesTable", OpenCountriesTable, Fixed("common", "Q5KRAJ.DBF"), &CountriesBinding},
      {"OpenStatutoryInterestRatesTable", OpenStatutoryInterestRatesTable, Fixed("common", "Q5ODUS.DBF"),
       &StatutoryInterestRatesBinding},
      {"OpenTaxArrearsInterestRatesTable", OpenTaxArrearsInterestRatesTable, Fixed("common", "Q5ZAPO.DBF"),
       &TaxArrearsInterestRatesBinding},
      {"OpenTaxOfficesTable", OpenTaxOfficesTable, Fixed("common", "Q5USKA.DBF"), &TaxOfficesBinding},
      {"OpenXmlCodeListTable", OpenXmlCodeListTable, Fixed("common", "Q5LXML.DBF"), &XmlCodeListBinding},
      {"OpenEFilingRegisterTable", OpenEFilingRegisterTable, Fixed("common", "Q5DEKL.DBF"), &EFilingRegisterBinding},
      {"OpenContractorsTable", OpenContractorsTable, Fixed("firm", "Q5KHNT.DBF"), &ContractorsBinding},
      {"OpenAccountsTable", OpenAccountsTable, Fixed("firm", "Q5KONT.DBF"), &AccountsBinding},
      {"OpenEventDescriptionsTable", OpenEventDescriptionsTable, Fixed("firm", "Q5OPIS.DBF"),
       &EventDescriptionsBinding},
      {"OpenContractSubjectsTable", OpenContractSubjectsTable, Fixed("firm", "Q5UMPR.DBF"), &ContractSubjectsBinding},
      {"OpenLedgerTable", [](int m) { return OpenLedgerTable(MainOptions.workingYear, m); }, Yearly("Q5DANE"),
       &LedgerBinding},
      {"OpenRevenueRegisterTable", [](int m) { return OpenRevenueRegisterTable(MainOptions.workingYear, m); },
       ByYear(2022, Yearly("Q5RYCZ"), Yearly("Q5RYPR")), &RevenueRegisterBinding},
      {"OpenVouchersTable", OpenVouchersTable, Yearly("Q5DOWO"), &VouchersBinding},
      {"OpenVoucherItemsTable", OpenVoucherItemsTable, Yearly("Q5DOWE"), &VoucherItemsBinding},
      {"OpenCashBookTable", OpenCashBookTable, Fixed("firm", "Q5KASA.DBF"), &CashBookBinding},
      {"OpenSettlementsTable", OpenSettlementsTable, Fixed("firm", "Q5ROZL.DBF"), &SettlementsBinding},
      {"OpenDebitNotesTable", OpenDebitNotesTable, Yearly("Q5NOTY"), &DebitNotesBinding},
      {"OpenSalesTable kind 1", [](int m) { return OpenSalesTable(0, m, 1); }, Yearly("Q5SPRZ"), &SalesBinding},
      {"OpenSalesTable kind 4", [](int m) { return OpenSalesTable(0, m, 4); }, Yearly("Q5SPOM"),
       &SecondSalesBinding},
      {"OpenSalesItemsTable kind 1", [](int m) { return OpenSalesItemsTable(0, m, 1); }, Yearly("Q5SPRE"),
       &SalesItemsBinding},
      {"OpenSalesItemsTable kind 4", [](int m) { return OpenSalesItemsTable(0, m, 4); }, Yearly("Q5SPOE"),
       &SecondSalesItemsBinding},
      {"OpenSalesRecipientsTable", [](int m) { return OpenSalesRecipientsTable(0, m, 1); }, Yearly("Q5SPRO"),
       &SalesRecipientsBinding},
      {"OpenPurchasesTable", [](int m) { return OpenPurchasesTable(0, m); }, Yearly("Q5ZAKU"), &PurchasesBinding},
      {"OpenPurchaseItemsTable", [](int m) { return OpenPurchaseItemsTable(0, m); }, Yearly("Q5ZAKE"),
       &PurchaseItemsBinding},
      {"OpenSalesSummariesTable", OpenSalesSummariesTable, Yearly("Q5SPZE"), &SalesSummariesBinding},
      {"OpenFarmPurchasesTable", OpenFarmPurchasesTable, Fixed("firm", "Q5SKUP.DBF"), &FarmPurchasesBinding},
      {"OpenJpkVatReturnsTable kind 13", [](int m) { return OpenJpkVatReturnsTable(m, 13); }, Yearly("Q5V7JM"),
       &JpkVatReturnsBinding},
      {"OpenJpkVatReturnsTable kind 14", [](int m) { return OpenJpkVatReturnsTable(m, 14); }, Yearly("Q5V7JK"),
       &JpkVatReturnsBinding},
      {"OpenBadDebtReliefTable kind 2", [](int m) { return OpenBadDebtReliefTable(2, m); },
       ByYear(2017, Fixed("firm", "Q5VZDK.DBF"), Fixed("firm", "Q5VZNK.DBF")), &BadDebtReliefBinding},
      {"OpenBadDebtReliefTable kind 1", [](int m) { return OpenBadDebtReliefTable(1, m); },
       ByYear(2017, Fixed("firm", "Q5VZDM.DBF"), Fixed("firm", "Q5VZNM.DBF")), &BadDebtReliefBinding},
      {"OpenVatUeTable T", [](int m) { return OpenVatUeTable(m, 'T'); }, Yearly("Q5VUEK"), &VatUeBinding},
      {"OpenVatUeTable N", [](int m) { return OpenVatUeTable(m, 'N'); }, Yearly("Q5VUEM"), &VatUeBinding},
      {"OpenVat27Table T", [](int m) { return OpenVat27Table(m, 'T'); }, Yearly("Q5V27K"), &Vat27Binding},
      {"OpenVat27Table N", [](int m) { return OpenVat27Table(m, 'N'); }, Yearly("Q5V27M"), &Vat27Binding},
      {"OpenVatDeductionRatioTable", OpenVatDeductionRatioTable, Fixed("firm", "Q5VATR.DBF"),
       &VatDeductionRatioBinding},
      {"OpenJpkVatRowsTable", [](int m) { return OpenJpkVatRowsTable(nullptr, "JPKROWS.DBF", m); },
       Fixed("firm", "JPKROWS.DBF"), &JpkVatRowsBinding},
      {"OpenStockReceiptsTable", OpenStockReceiptsTable, Yearly("Q5MAPR"), &StockReceiptsBinding},
      {"OpenStockIssuesTable", OpenStockIssuesTable, Yearly("Q5MAWY"), &StockIssuesBinding},
      {"OpenStockReceiptItemsTable", OpenStockReceiptItemsTable, Yearly("Q5MAPE"), &StockReceiptItemsBinding},
      {"OpenStockIssueItemsTable", OpenStockIssueItemsTable, Yearly("Q5MAWE"), &StockIssueItemsBinding},
      {"OpenReceiptsTable", OpenReceiptsTable, Yearly("Q5PARA"), &ReceiptsBinding},
      {"OpenReceiptItemsTable", OpenReceiptItemsTable, Yearly("Q5PARE"), &ReceiptItemsBinding},
      {"OpenReceiptInvoicesTable", OpenReceiptInvoicesTable, Yearly("Q5PARO"), &ReceiptInvoicesBinding},
      {"OpenEmployeesTable", OpenEmployeesTable, Fixed("firm", "Q5PRAC.DBF"), &EmployeesBinding},
      {"OpenSalariesTable", [](int m) { return OpenSalariesTable(0, m, 0); }, Yearly("Q5PENS"), &SalariesBinding},
      {"OpenAbsencesTable", [](int m) { return OpenAbsencesTable(0, m); }, Yearly("Q5NIEO"), &AbsencesBinding},
      {"OpenPayAveragesTable", OpenPayAveragesTable, Fixed("firm", "Q5SRDN.DBF"), &PayAveragesBinding},
      {"OpenContractsTable", [](int m) { return OpenContractsTable(0, m); }, Yearly("Q5UMOW"), &ContractsBinding},
      {"OpenSocialFundTable", OpenSocialFundTable, Yearly("Q5ZFSS"), &SocialFundBinding},
      {"OpenZusBenefitsTable", OpenZusBenefitsTable, Yearly("Q5ZUSD"), &ZusBenefitsBinding},
      {"OpenZusBreaksTable", OpenZusBreaksTable, Yearly("Q5ZUSP"), &ZusBreaksBinding},
      {"OpenZusZTable", OpenZusZTable, Yearly("Q5ZUSZ"), &ZusYearAmountsBinding},
      {"OpenZusDeclarationsTable", OpenZusDeclarationsTable, Yearly("Q5ZUSR"), &ZusDeclarationsBinding},
      {"OpenZusPersonContributionsTable", OpenZusPersonContributionsTable, Yearly("Q5ZUSS"),
       &ZusPersonContributionsBinding},
      {"OpenTransferOrdersTable", OpenTransferOrdersTable, Yearly("Q5PLEW"), &TransferOrdersBinding},
      {"OpenPit11Table", OpenPit11Table, Yearly("Q5PI11"), &Pit11Binding},
      {"OpenPit2Table", OpenPit2Table, Fixed("firm", "Q5PIT2.DBF"), &Pit2Binding},
      {"OpenEquipmentTable", OpenEquipmentTable, Fixed("firm", "Q5WYPO.DBF"), &EquipmentBinding},
      {"OpenVehiclesTable", OpenVehiclesTable, Fixed("firm", "Q5SAMO.DBF"), &VehiclesBinding},
      {"OpenTripRoutesTable", OpenTripRoutesTable, Fixed("firm", "Q5PRCE.DBF"), &TripRoutesBinding},
      {"OpenVehicleTripsTable", OpenVehicleTripsTable, Yearly("Q5PRZE"), &VehicleTripsBinding},
      {"OpenVehicleBillsTable", OpenVehicleBillsTable, Yearly("Q5RASA"), &VehicleBillsBinding},
      {"OpenPreviousPartnersTable", OpenPreviousPartnersTable, Yearly("Q5WSPL", 1), &PartnersBinding},
      {"OpenPartnerContributionItemsTable", OpenPartnerContributionItemsTable, Yearly("Q5WSSK"),
       &PartnerContributionItemsBinding},
      {"OpenOwnerZusContributionsTable",
       [](int m) { return OpenOwnerZusContributionsTable(MainOptions.workingYear, m); }, Yearly("Q5ZUWS"),
       &OwnerZusContributionsBinding},
      {"OpenIncomeTaxAdvancesTable T", [](int m) { return OpenIncomeTaxAdvancesTable(m, 'T'); }, Yearly("Q5PITK"),
       &IncomeTaxAdvancesBinding},
      {"OpenIncomeTaxAdvancesTable N", [](int m) { return OpenIncomeTaxAdvancesTable(m, 'N'); }, Yearly("Q5PITM"),
       &IncomeTaxAdvancesBinding},
      {"OpenPreviousIncomeTaxAdvancesTable", [](int m) { return OpenPreviousIncomeTaxAdvancesTable(m, 'T'); },
       Yearly("Q5PITK", 1), &IncomeTaxAdvancesBinding},
      {"OpenLinearTaxAdvancesTable T", [](int m) { return OpenLinearTaxAdvancesTable(m, 'T'); }, Yearly("Q5PILK"),
       &LinearTaxAdvancesBinding},
      {"OpenLinearTaxAdvancesTable N", [](int m) { return OpenLinearTaxAdvancesTable(m, 'N'); }, Yearly("Q5PILM"),
       &LinearTaxAdvancesBinding},
      {"OpenPreviousLinearTaxAdvancesTable", [](int m) { return OpenPreviousLinearTaxAdvancesTable(m, 'N'); },
       Yearly("Q5PILM", 1), &LinearTaxAdvancesBinding},
      {"OpenLumpSumTaxAdvancesTable T", [](int m) { return OpenLumpSumTaxAdvancesTable(m, 'T'); },
       ByYear(2016, Yearly("Q5RYCK"), Yearly("Q5RYTK")), &LumpSumTaxAdvancesBinding},
      {"OpenLumpSumTaxAdvancesTable N", [](int m) { return OpenLumpSumTaxAdvancesTable(m, 'N'); },
       ByYear(2016, Yearly("Q5RYCM"), Yearly("Q5RYTM")), &LumpSumTaxAdvancesBinding},
      {"OpenReturnAttachmentsTable", OpenReturnAttachmentsTable,
       ByYear(2016, Fixed("firm", "Q5PDRZ.DBF"), Fixed("firm", "Q5PDRX.DBF")), &ReturnAttachmentsBinding},
      {"OpenReturnAmountsTable", OpenReturnAmountsTable,
       ByYear(2013, Fixed("firm", "Q5PDRE.DBF"), Fixed("firm", "Q5PDRN.DBF")), &ReturnAmountsBinding},
      {"OpenReturnContinuationTable", OpenReturnContinuationTable, Fixed("firm", "Q5PDRA.DBF"),
       &ReturnContinuationBinding},
      {"OpenReturnSupplementTable", OpenReturnSupplementTable, Fixed("firm", "Q5PDRB.DBF"), &ReturnSupplementBinding},
      {"OpenReturnAttachmentDetailsTable", OpenReturnAttachmentDetailsTable, Fixed("firm", "Q5PDRY.DBF"),
       &ReturnAttachmentDetailsBinding},
      // The special openers (those without a mode always create what is missing).
      {"OpenStockTakingTable", [](int) { return OpenStockTakingTable(); }, Yearly("Q5REMA"), &StockTakingBinding},
      {"OpenPreviousStockTakingTable", [](int) { return OpenPreviousStockTakingTable(); }, Yearly("Q5REMA", 1),
       &StockTakingBinding},
      {"OpenLedgerTotalsTable", [](int) { return OpenLedgerTotalsTable(MainOptions.workingYear); }, Yearly("Q5STAK"),
       &LedgerTotalsBinding},
      {"OpenRevenueTotalsTable", [](int) { return OpenRevenueTotalsTable(MainOptions.workingYear); },
       ByYear(2022, Yearly("Q5STRY"), Yearly("Q5STRB")), &RevenueTotalsBinding},
      {"OpenVatReturnsTable kind 2",
       [](int m) { return OpenVatReturnsTable(&g_vat, 1, MainOptions.workingYear, 2, m); }, Yearly("Q5VATK"), nullptr},
      {"OpenVatReturnsTable kind 5",
       [](int m) { return OpenVatReturnsTable(&g_vat, 1, MainOptions.workingYear, 5, m); }, Yearly("Q5VATD"), nullptr},
      {"OpenVatReturnsTable kind 8",
       [](int m) { return OpenVatReturnsTable(&g_vat, 1, MainOptions.workingYear, 8, m); }, Yearly("Q5VAT8"), nullptr},
      {"OpenVatReturnsTable kind 9",
       [](int m) { return OpenVatReturnsTable(&g_vat, 1, MainOptions.workingYear, 9, m); }, Yearly("Q5VAT9"), nullptr},
      {"OpenVatReturnsTable kind 12",
       [](int m) { return OpenVatReturnsTable(&g_vat, 1, MainOptions.workingYear, 12, m); }, Yearly("Q5VA12"),
       nullptr},
      {"OpenVatReturnsTable kind 1",
       [](int m) { return OpenVatReturnsTable(&g_vat, 1, MainOptions.workingYear, 1, m); }, Yearly("Q5VATM"), nullptr},
      {"OpenVatReturnsTable kind 13",
       [](int m) { return OpenVatReturnsTable(&g_vat, 0, MainOptions.workingYear, 13, m); }, Yearly("Q5V7MC"),
       nullptr},
      {"OpenVatReturnsTable kind 14",
       [](int m) { return OpenVatReturnsTable(&g_vat, 0, MainOptions.workingYear, 14, m); }, Yearly("Q5V7KW"),
       nullptr},
      {"OpenAnnualReturnsTable", [](int m) { return OpenAnnualReturnsTable(m, 'A'); }, Fixed("firm", "Q5PDRR.DBF"),
       &AnnualReturnsBinding},
      {"OpenGoodsTable", OpenGoodsTable, Yearly("Q5TOWA"), &GoodsBinding},
      {"OpenServicesTable", OpenServicesTable, Fixed("firm", "Q5USLU.DBF"), &ServicesBinding},
      {"OpenPartnersTable", OpenPartnersTable, Yearly("Q5WSPL"), &PartnersBinding},
      {"OpenFixedAssetsTable", OpenFixedAssetsTable, Yearly("Q5AMOR"), &FixedAssetsBinding},
      {"OpenSalaryComponentTypesTable", OpenSalaryComponentTypesTable, Fixed("common", "Q5PELI.DBF"),
       &SalaryComponentTypesBinding},
      {"OpenSalaryComponentsTable", [](int m) { return OpenSalaryComponentsTable(0, m, 0); }, Yearly("Q5PESK"),
       &SalaryComponentsBinding},
      {"OpenSalaryComponentsTable second", [](int m) { return OpenSalaryComponentsTable(0, m, 1); },
       Yearly("Q5PESK"), &SecondSalaryComponentsBinding},
  };
}

// The layout of a file as the opener names it: "Q5DANE25.DBF" is the
// entry of "Q5DANE  .DBF".
const TableSource* SourceOfFile(const std::string& name, const char* opener) {
  // Names without a year, such as "Q5KASA.DBF", are catalogue entries as they stand, so the exact
  // lookup comes first.
  if (const TableSource* s = FindTableSource(name.c_str())) return s;
  std::string pattern = name;
  // Twelve characters means a six-letter stem, two year digits and ".DBF"; positions 6 and 7 are
  // the digits that the entry holds as blanks. "Q5KASA.DBF" has ten characters and "JPKROWS.DBF"
  // eleven, so neither is altered.
  if (pattern.size() == 12) pattern.replace(6, 2, "  ");
  if (const TableSource* s = FindTableSource(pattern.c_str())) return s;
  return FindOpenerSource(opener, 2025);  // the caller-named JPK rows
}

// Gives "NAME:TYPE:LENGTH:DECIMALS" for each field, joined by commas. The Python script in
// ReadWithDbfread() prints the same form and the two are compared as text, so a change to one
// needs the same change in the other.
std::string FieldsText(const TableLayout& l) {
  std::string out;
  for (int i = 0; i < l.fieldCount; ++i) {
    const LayoutField& f = l.fields[i];
    out += std::string(out.empty() ? "" : ",") + f.name + ":" + f.type + ":" + std::to_string(f.length) + ":" +
           std::to_string(f.decimals);
  }
  return out;
}

// Every .DBF of the folders as python3-dbfread reads it: "folder/NAME" -> fields.
std::map<std::string, std::string> ReadWithDbfread(const std::string& top) {
  // The script runs from the top folder, so the glob yields "firm/Q5KASA.DBF" and the like, the
  // same form as OpenerCase::file. load=True makes dbfread read the records as well as the header,
  // which is what makes the record count after the second bar available. Error output is merged
  // into the result so that a failure can be shown.
  std::string out;
  int rc = quiltest::Run("cd '" + top + "' && /usr/bin/python3 -c \"\n"
                         "import dbfread, glob\n"
                         "for p in sorted(glob.glob('*/*.DBF')):\n"
                         "    t = dbfread.DBF(p, load=True)\n"
                         "    print(p + '|' + ','.join('%s:%s:%d:%d' % (f.name, f.type, f.length, f.decimal_count)"
                         " for f in t.fields) + '|' + str(len(t.records)))\n"
                         "\" 2>&1",
                         &out);
  EXPECT_EQ(rc, 0) << "python3-dbfread is needed (scripts/setup installs it): " << out;
  std::map<std::string, std::string> files;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    // On a last line without a line break, end is npos; the length is then larger than the rest of
    // the text, and substr() stops at the end.
    std::string line = out.substr(start, end - start);
    std::size_t bar = line.find('|');
    // Splits at the first bar only, so the value keeps both the fields and the record count, as
    // "fields|count". Lines without a bar, such as warnings from Python, are skipped.
    if (bar != std::string::npos) files[line.substr(0, bar)] = line.substr(bar + 1);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return files;
}

// The records a new table holds: the fixed rows of the totals, the
// stock-taking values and the VAT returns of one record per period.
int FixedRecords(const std::string& path) {
  // Takes the six characters after the folder: "firm/Q5REMA25.DBF" gives "Q5REMA", so the year
  // plays no part in the comparison.
  std::string stem = path.substr(path.find('/') + 1, 6);
  if (stem == "Q5REMA" || stem == "Q5STAK" || stem == "Q5STRY" || stem == "Q5STRB") return 13;
  if (stem == "Q5VATK" || stem == "Q5VATD") return 4;
  if (stem == "Q5VAT8" || stem == "Q5VAT9" || stem == "Q5VA12" || stem == "Q5VATM") return 12;
  // VAT return kinds 13 and 14 (Q5V7MC and Q5V7KW) end up here too: unlike the other kinds, their
  // new tables are expected to be empty.
  return 0;
}

// Openers that take no mode, or create whatever the mode says.
bool Modeless(const std::string& what) {
  // Exact texts of OpenerCase::what; an opener added to Openers() whose lambda drops the mode
  // belongs here, or the service-mode test will expect it to create nothing.
  static const std::set<std::string> names = {
      "OpenOperatorNamesTable", "OpenStockTakingTable", "OpenPreviousStockTakingTable", "OpenLedgerTotalsTable",
      "OpenRevenueTotalsTable"};
  // rfind() with position 0 tests for a prefix, which takes in all the VAT return kinds. Kinds 13
  // and 14 are then excluded by their full text, so "kind 1" and "kind 12" are not caught by the
  // exclusion.
  return names.count(what) || (what.rfind("OpenVatReturnsTable", 0) == 0 && what != "OpenVatReturnsTable kind 13" &&
                               what != "OpenVatReturnsTable kind 14");
}

// Adds to the installation fixture what the passes over Openers() need: a way to start again for
// another year, and the layout's tags in the form that i4open() takes.
class CatalogueTest : public InstallationTest {
 protected:
  // Fresh, empty folders for another pass.
  void EmptyFolders() {
    // Tables are closed first, so the engine holds no handle to a file that is about to be
    // removed. The folders themselves stay, because the environment points to them and the firm
    // folder is the current one.
    CloseAll();
    for (const char* d : {"prog", "common", "firm"})
      for (const auto& e : fs::directory_iterator(dir->file(d))) fs::remove_all(e.path());
  }
  // Turns a layout's tags into an i4open() list. A tag without a filter is expected to carry
  // ".NOT.DELETED()" in the index, so that text stands in for the null. The entries hold pointers
  // and copy no text, so use the list only while the layout is alive.
  std::vector<DbfTagInfo> TagsOf(const TableLayout& l) {
    std::vector<DbfTagInfo> list;
    for (int i = 0; i < l.tagCount; ++i)
      list.push_back({l.tags[i].name, l.tags[i].key, l.tags[i].filter ? l.tags[i].filter : ".NOT.DELETED()", 0,
                      l.tags[i].descending});
    // The array is passed without a length; an entry with a null name ends it.
    list.push_back({nullptr, nullptr, nullptr, 0, 0});
    return list;
  }
};

// Walks the whole list once per year, checking each table while it is open, then its index after
// reopening, and finally all the files on disk together. Files are kept until the year's pass is
// over, so later openers run with the earlier tables present.
TEST_F(CatalogueTest, EveryOpenerCreatesItsFilesWithTheLayoutsFieldsAndTags) {
  // 2015 with 2016 and 2021 with 2022 stand on either side of two name changes in Openers(), and
  // 2016 with 2021 on either side of the one at 2017. Keep the years ascending: opening the
  // revenue totals for a year before 2022 leaves the extra field handles of a later year in place,
  // and the check for null handles below would then fail.
  for (int year : {2015, 2016, 2021, 2022, 2025}) {
    SCOPED_TRACE(year);
    EmptyFolders();
    MainOptions.workingYear = year;
    // Tables of the program and common folders are opened from the firm folder, so each opener has
    // to come back to this one.
    std::string firm = Cwd();
    // A set, because two cases may name the same file: both OpenSalaryComponentsTable cases use
    // Q5PESK.
    std::set<std::string> expected;
    std::map<std::string, const TableSource*> sources;
    for (const OpenerCase& c : Openers()) {
      SCOPED_TRACE(c.what);
      // Mode 0 creates the missing file. A failure ends the test at once, since the checks that
      // follow need the open table; the messages shown so far are printed as the cause.
      ASSERT_EQ(c.open(0), 0) << ui->all();
      EXPECT_EQ(Cwd(), firm);  // the folder is restored
      std::string path = c.file(year);
      std::string folder = path.substr(0, path.find('/')), name = path.substr(path.find('/') + 1);
      EXPECT_TRUE(fs::exists(dir->file(folder) + "/" + name)) << path;
      const TableSource* source = SourceOfFile(name, c.what);
      ASSERT_NE(source, nullptr) << name;
      TableLayout layout;
      ASSERT_EQ(ReadTableLayout(source, &layout, nullptr, 0), 0);
      expected.insert(path);
      // Replaces the four characters ".DBF", so "firm/Q5KASA.DBF" also expects "firm/Q5KASA.MDX".
      // A layout without tags must leave no index file, which the comparison of the two sets at
      // the end checks.
      if (layout.tagCount) expected.insert(path.substr(0, path.size() - 4) + ".MDX");
      sources[path] = source;

      // Cases that fill a caller's record have no binding to look at; their files and indexes are
      // still checked below.
      if (c.binding) {
        // Bound in definition order; the working tag selected.
        ASSERT_NE(c.binding->table, nullptr);
        // A layout may have more fields than the program binds. The first boundFields must be
        // bound in the layout's order, and every handle after them up to fieldCount must be null.
        for (int i = 0; i < layout.fieldCount; ++i) {
          if (i < layout.boundFields) {
            ASSERT_NE(c.binding->fields[i], nullptr);
            EXPECT_STREQ(c.binding->fields[i]->name, layout.fields[i].name);
          } else {
            EXPECT_EQ(c.binding->fields[i], nullptr);
          }
        }
        // The same rule for tags: the first boundTags have handles and the rest have none, though
        // all of them must be in the index file.
        for (int i = 0; i < layout.tagCount; ++i) EXPECT_EQ(c.binding->tags[i] != nullptr, i < layout.boundTags);
        // workingTag counts from 1, and 0 means that the layout names none: a value of 2 stands
        // for tags[1].
        if (source->workingTag) {
          EXPECT_EQ(d4tag_selected(c.binding->table), c.binding->tags[source->workingTag - 1]);
        }
      }
      CloseAll();
      if (c.binding) {
        // CloseAll() works through the engine's table list and knows nothing of bindings, so
        // closing the table must itself have cleared the handle. A handle left behind would point
        // to a closed table.
        EXPECT_EQ(c.binding->table, nullptr);
      }

      // The index holds exactly the layout's tags.
      if (layout.tagCount) {
        // Reopened by full path, because the current folder is the firm's while the file may lie
        // in another one.
        DbfTable* t = d4open(s, (dir->file(folder) + "/" + name).c_str());
        ASSERT_NE(t, nullptr);
        std::vector<DbfTagInfo> tags = TagsOf(layout);
        // With a tag list, i4open() compares the index with the tags given. It reports a mismatch
        // through the marker kIndexDiffers, which is not null, so a null check alone would miss
        // it.
        IndexFile* index = i4open(t, nullptr, tags.data());
        EXPECT_NE(index, nullptr);
        EXPECT_NE(index, kIndexDiffers);
        CloseAll();
      }
    }
    std::set<std::string> made;
    for (const char* d : {"prog", "common", "firm"})
      for (const std::string& f : Files(d)) made.insert(std::string(d) + "/" + f);
    // Equality works in both directions: a missing file fails, and so does a stray one, such as a
    // temporary file or a table created in the wrong folder.
    EXPECT_EQ(made, expected);

    // An independent reader sees every table with the layout's fields.
    std::map<std::string, std::string> read = ReadWithDbfread(dir->path());
    // Runs after all tables are closed, so the outside reader sees the files as they were finally
    // written. Each path is read once even if several cases opened it.
    for (const auto& [path, source] : sources) {
      TableLayout layout;
      ReadTableLayout(source, &layout, nullptr, 0);
      // If the reader did not list the file, read[path] yields an empty string and the comparison
      // fails with the path shown. For the 2025 stock-taking table the expected text ends in
      // "|13", for the cash book in "|0".
      EXPECT_EQ(read[path], FieldsText(layout) + "|" + std::to_string(FixedRecords(path))) << path;
    }
    // Only the openers' own messages: the fixed-row tables being opened, and
    // the partners' offer (last year's file was made by the previous-year
    // opener before; the offer is declined).
    EXPECT_EQ(ui->all(),
              "?20151\n?20151\n?20149\n?20149\n?20150\n?20150\n?20150\n?20150\n?20030\n?20056\n");
    // Messages pile up over the whole test; without this the next year's comparison would also
    // contain this year's.
    ui->shown.clear();
  }
}

// Runs mode 3 twice: first over empty folders, where it must refuse, then over a complete set of
// files, where it must succeed.
TEST_F(CatalogueTest, ServiceModeRebuildsWhatExistsAndCreatesNothing) {
  for (const OpenerCase& c : Openers())
    if (!Modeless(c.what)) {
      // 1 tells a missing file apart from a real failure, which gives -1. Modeless openers are
      // left out because they would create their file here and spoil the check for empty folders.
      EXPECT_EQ(c.open(3), 1) << c.what;
    }
  for (const char* d : {"prog", "common", "firm"}) EXPECT_TRUE(Files(d).empty()) << d;
  for (const OpenerCase& c : Openers()) {
    // Creates the full set, one table at a time, for the second half of the test.
    ASSERT_EQ(c.open(0), 0) << c.what;
    CloseAll();
  }
  std::vector<std::string> firm = Files("firm");
  for (const OpenerCase& c : Openers()) {
    // All cases take part now, the modeless ones too, because their files exist and there is
    // nothing left to create.
    EXPECT_EQ(c.open(3), 0) << c.what;
    CloseAll();
  }
  // The rebuild must neither lose a file nor leave a work file behind in the firm folder.
  EXPECT_EQ(Files("firm"), firm);
}

TEST_F(CatalogueTest, YearlyNamesCarryTheYearsLastTwoDigits) {
  struct Case {
    int year;
    const char* file;
  } cases[] = {{2025, "Q5DANE25.DBF"}, {2100, "Q5DANE00.DBF"}, {2009, "Q5DANE09.DBF"}};
  for (const Case& c : cases) {
    // The year is passed explicitly, so the fixture's working year of 2025 has no influence on the
    // name.
    ASSERT_EQ(OpenLedgerTable(c.year, 0), 0);
    CloseAll();
    EXPECT_TRUE(fs::exists(dir->file("firm") + "/" + c.file)) << c.file;
  }
  // Kind 4 with year 0 takes the working year; kind 5 uses the year as given.
  MainOptions.workingYear = 2024;
  ASSERT_EQ(OpenSalesTable(0, 0, 4), 0);
  // Still open when kind 5 is opened next: kind 4 has a binding of its own, so two sales tables
  // can be in use together.
  EXPECT_NE(SecondSalesBinding.table, nullptr);
  ASSERT_EQ(OpenSalesTable(2023, 0, 5), 0);
  CloseAll();
  EXPECT_TRUE(fs::exists(dir->file("firm") + "/Q5SPOM24.DBF"));
  EXPECT_TRUE(fs::exists(dir->file("firm") + "/Q5SPRZ23.DBF"));
}

TEST_F(CatalogueTest, ContractorsLiveWhereTheMainOptionsSay) {
  // The fixture does not make this folder; it has to exist before the third case names it as the
  // contractors' place.
  fs::create_directory(dir->file("shared"));
  struct Case {
    char choice;
    std::string folderOption;
    std::string where;
  } cases[] = {
      {'N', "", "firm"},
      {'T', "", "common"},
      {'T', dir->file("shared"), "shared"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    MainOptions.sharedContractors = c.choice;
    // The option is a blank-padded text, so an empty choice arrives as 34 blanks and must still
    // count as not set, which is the second case. 34 is a minimum width: a longer path is not cut
    // by the format, only by the size of the field.
    std::snprintf(MainOptions.sharedContractorsDir, sizeof MainOptions.sharedContractorsDir, "%-34s",
                  c.folderOption.c_str());
    std::string firm = Cwd();
    ASSERT_EQ(OpenContractorsTable(0), 0) << ui->all();
    EXPECT_EQ(Cwd(), firm);
    CloseAll();
    EXPECT_TRUE(fs::exists(dir->file(c.where.c_str()) + "/Q5KHNT.DBF"));
    // Table and index are both removed, so a later case cannot pass on files that an earlier one
    // made.
    fs::remove(dir->file(c.where.c_str()) + "/Q5KHNT.DBF");
    fs::remove(dir->file(c.where.c_str()) + "/Q5KHNT.MDX");
  }
}

TEST_F(CatalogueTest, FailedOpenRestoresTheFolderAndClearsTheHandle) {
  // A directory under the table's name can be neither opened nor created as a file, so the opener
  // fails after it has already moved to the program folder. That makes the return to the firm
  // folder worth checking.
  fs::create_directory(dir->file("prog") + "/Q5KATA.DBF");  // in the way of the file
  std::string firm = Cwd();
  EXPECT_EQ(OpenFirmCatalogueTable(0), -1);
  EXPECT_EQ(Cwd(), firm);
  EXPECT_EQ(FirmCatalogueBinding.table, nullptr);
  EXPECT_FALSE(ui->shown.empty());  // the engine told the user
  EXPECT_EQ(CurrentDbfDefinition(), nullptr);  // released on every path
  // The engine keeps its error code until someone resets it. TearDown() closes the tables before
  // it clears the code, so it is cleared here for the closing to start without the old error.
  s->errorCode = 0;
}

// Code that opens a table its caller already has open must get the same handle back. A second open
// would leave the caller's pointers out of step with the binding.
TEST_F(CatalogueTest, ReentrantOpenerKeepsTheOpenTable) {
  ASSERT_EQ(OpenCashBookTable(0), 0);
  DbfTable* first = CashBookBinding.table;
  ASSERT_EQ(OpenCashBookTable(0), 0);
  EXPECT_EQ(CashBookBinding.table, first);
  // Equal pointers alone would not show a second copy left in the engine's list; the count does.
  EXPECT_EQ(s->openTables.count, 1);
}

TEST_F(CatalogueTest, SeekHelpersFindTheirRecords) {
  ASSERT_EQ(OpenAccountsTable(0), 0);
  DbfTable* t = AccountsBinding.table;
  // Each pair is the account number and the REC value. REC differs on purpose from the physical
  // position: the rows become records 1, 2 and 3 but carry 7, 3 and 12.
  const char* accounts[][2] = {{"201-01", "7"}, {"100", "3"}, {"201-02", "12"}};
  for (auto& a : accounts) {
    // The order is fixed: start the append, blank the buffer so that unassigned fields hold
    // nothing old, assign, then write with d4append(), which also enters the keys in the index.
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(BoundField(&AccountsBinding, "NUM"), a[0]);
    f4assign_long(BoundField(&AccountsBinding, "REC"), std::atol(a[1]));
    ASSERT_EQ(d4append(t), 0);
  }
  EXPECT_EQ(SeekAccountByNumber("201-02"), 0);
  // Physical record 3, since "201-02" was appended last.
  EXPECT_EQ(d4recno(t), 3);
  EXPECT_EQ(d4tag_selected(t), AccountsBinding.tags[0]);
  // The argument is a REC value and not a record number: 3 belongs to account "100", which is
  // physical record 2. The helper also switches the selected tag to the second one, so callers
  // cannot count on the tag they had before.
  EXPECT_EQ(SeekAccountByRecord(3), 0);
  EXPECT_EQ(d4recno(t), 2);
  EXPECT_EQ(d4tag_selected(t), AccountsBinding.tags[1]);
  // No row carries REC 4, and a seek without an exact match must not return 0.
  EXPECT_NE(SeekAccountByRecord(4), 0);
}

TEST_F(CatalogueTest, CashDocumentNumbersAreFoundPerRegisterKindAndYear) {
  // Loaded before the register code is set below, so that loading cannot overwrite the test's
  // value.
  ASSERT_EQ(LoadRegisterOptions(), 0);
  // The code fills four characters, blanks included, and is copied without a terminator. The key
  // joins it with the kind, the type, the four-digit year and the number right-aligned in five
  // places: "K1  ", "P", "1", "2025" and "   42".
  std::memcpy(RegisterOptions.cashRegisterCode, "K1  ", 4);
  // The number as the tag writes it: STR(NUM,5,0).
  EXPECT_EQ(std::string(CashDocumentKey('P', 1, 2025, 42)), "K1  P12025   42");
  ASSERT_EQ(OpenCashBookTable(0), 0);
  DbfTable* t = CashBookBinding.table;
  // For register K1, kind P, type 1 and year 2025 only 7 and 12 count. Each other row differs in
  // one part of the key and has a higher number than 12, so ignoring any part would give 30, 99,
  // 50 or 60 instead.
  struct Doc {
    const char* pre;
    char typ;
    int tyk;
    const char* date;
    long num;
  } docs[] = {{"K1", 'P', 1, "20250110", 7},  {"K1", 'P', 1, "20250301", 12}, {"K1", 'W', 1, "20250302", 30},
              {"K1", 'P', 1, "20240301", 99}, {"K2", 'P', 1, "20250301", 50}, {"K1", 'P', 2, "20250301", 60}};
  for (const Doc& d : docs) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(BoundField(&CashBookBinding, "PRE"), d.pre);
    f4assign_char(BoundField(&CashBookBinding, "TYP"), d.typ);
    f4assign_long(BoundField(&CashBookBinding, "TYK"), d.tyk);
    // The key's year comes from this date, written as YYYYMMDD; the table has no year assigned
    // separately here.
    f4assign(BoundField(&CashBookBinding, "DAT"), d.date);
    f4assign_long(BoundField(&CashBookBinding, "NUM"), d.num);
    ASSERT_EQ(d4append(t), 0);
  }
  // Sets a known position to return to. The search for kind W ends at record 3 and the one for
  // 2023 finds nothing, so being on record 2 afterwards shows that the position was put back.
  ASSERT_EQ(d4go(t, 2), 0);
  // The result is the highest number in use, not the next free one.
  EXPECT_EQ(FindCashDocumentNumber('P', 1, 2025), 12);
  EXPECT_EQ(FindCashDocumentNumber('W', 1, 2025), 30);
  // A register without documents in that year gives 0, so numbering that adds one to the result
  // starts at 1.
  EXPECT_EQ(FindCashDocumentNumber('P', 1, 2023), 0);
  // The position and the working tag are kept.
  EXPECT_EQ(d4recno(t), 2);
  EXPECT_EQ(d4tag_selected(t), CashBookBinding.tags[0]);
}

}  // namespace
