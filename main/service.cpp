/*
 * Rebuilds the indexes of the program's tables by opening them one after another in service mode
 * and closing them again. TableService picks the common list, the firm list or both, and RunTables
 * walks a list, handing each opener's result to CloseAllTablesCallback. That function collects
 * failures in g_failed, which TableService clears before the lists and reads after them to choose
 * the closing message. A failed table does not stop the run, so one bad file still lets the others
 * be serviced.
 */
#include "main/service.h"

#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/settings.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/dbf_def.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/program/history.h"
#include "env/screen/screen.h"
#include "platform/dbf_io.h"

namespace {

constexpr unsigned kMsgPleaseWait = 50030;  // " Proszę czekać. "
constexpr unsigned kMsgServiceDone = 33;    // "Serwis zakończony poprawnie."
constexpr unsigned kMsgServiceFailed = 34;  // "Serwis zakończony błędnie."

// The service mode of every opener: rebuild the index, create nothing.
constexpr int kServiceMode = kOpenRebuildIndex | kOpenNoCreate;

// One table of the service: its opener called with the working year and
// the mode.
struct ServiceTable {
  const char* what;
  // A plain function pointer, so the lambdas in the lists must not capture anything; whatever else
  // an opener needs is written into its lambda as a constant. A negative result counts as a
  // failure, while 0 or a positive one does not.
  int (*open)(int year, int mode);
};

HistoryRecord g_history;
// Shared by the four VAT returns entries of kFirmTables. One record is enough because the tables
// of one entry are closed before the next opener runs.
VatReturnRecord g_vatReturns;

// The ParamTable lives only for this call, and just the result code leaves the function. Closing
// therefore falls to d4close_all in CloseAllTablesCallback, not to the record. Callers pass year 0
// for the stores they do not open by year.
int OpenStore(int store, int year, int mode) {
  ParamTable table{};
  return ParamOpenStore(&table, store, year, mode);
}

// The VAT returns of one record per period make their rows when they are
// created, so their opener refuses a missing file instead of passing it
// over: the service asks first.
int OpenExistingVatReturns(int year, int kind, const char* pattern, int mode) {
  // A writable copy is needed because the patterns are string literals and SetDbfYear works on the
  // name it is given. The patterns have 12 characters, 13 with the terminating zero, so they fit
  // in 16.
  char name[16];
  std::snprintf(name, sizeof name, "%s", pattern);
  // The result 1 for a missing file is positive on purpose: CloseAllTablesCallback takes only
  // negative results as failures, so a firm without these returns still ends with the good
  // message.
  if (!platform::DbfFileExists(SetDbfYear(name, year), nullptr)) return 1;
  return OpenVatReturnsTable(&g_vatReturns, 0, year, kind, mode);
}

// The lambdas bring openers with different parameters to one signature; an unnamed first parameter
// marks a table opened without the year. In this list only Q5PAPL uses it. A new table needs just
// a new row, as RunTables takes the length from the array.
const ServiceTable kCommonTables[] = {
    {"Q5DNWO", [](int, int m) { return OpenNonWorkingDaysTable(m); }},
    {"Q5KAPA", [](int, int m) { return OpenUserFirmAccessTable(m); }},
    {"Q5KATA", [](int, int m) { return OpenFirmCatalogueTable(m); }},
    {"Q5KRAJ", [](int, int m) { return OpenCountriesTable(m); }},
    {"Q5KURS", [](int, int m) { return OpenExchangeRatesTable(m); }},
    {"Q5LXML", [](int, int m) { return OpenXmlCodeListTable(m); }},
    {"Q5ODUS", [](int, int m) { return OpenStatutoryInterestRatesTable(m); }},
    {"Q5PELI", [](int, int m) { return OpenSalaryComponentTypesTable(m); }},
    {"Q5TABW", [](int, int m) { return open_tabu(m); }},
    {"Q5USKA", [](int, int m) { return OpenTaxOfficesTable(m); }},
    {"Q5ZAPO", [](int, int m) { return OpenTaxArrearsInterestRatesTable(m); }},
    {"Q5DEKL", [](int, int m) { return OpenEFilingRegisterTable(m); }},
    {"Q5PAQM", [](int, int m) { return OpenStore(kStoreMainOptions, 0, m); }},
    {"Q5PAPL", [](int y, int m) { return OpenStore(kStorePayrollParameters, y, m); }},
};

// Some openers stand here more than once because one function serves several tables, told apart by
// an argument: 1 and 4 for the two sales sets, 'N' for monthly and 'T' for quarterly tables, 13
// and 14 for JPK_V7M and JPK_V7K. Each variant needs its own row, or its index would not be
// rebuilt. Of the VAT returns, kinds 1 and 2 go through OpenExistingVatReturns, while 13 and 14
// call the opener directly.
const ServiceTable kFirmTables[] = {
    {"Q5AMOR", [](int, int m) { return OpenFixedAssetsTable(m); }},
    {"Q5DOWO", [](int, int m) { return OpenVouchersTable(m); }},
    {"Q5MAPE", [](int, int m) { return OpenStockReceiptItemsTable(m); }},
    {"Q5MAWE", [](int, int m) { return OpenStockIssueItemsTable(m); }},
    {"Q5PARE", [](int, int m) { return OpenReceiptItemsTable(m); }},
    {"Q5SPRE", [](int y, int m) { return OpenSalesItemsTable(y, m, 1); }},
    {"Q5SPOE", [](int y, int m) { return OpenSalesItemsTable(y, m, 4); }},
    {"Q5ZAKE", [](int y, int m) { return OpenPurchaseItemsTable(y, m); }},
    {"Q5HIST", [](int, int m) { return open_hist(&g_history, m); }},
    {"Q5KASA", [](int, int m) { return OpenCashBookTable(m); }},
    {"Q5KHNT", [](int, int m) { return OpenContractorsTable(m); }},
    {"Q5KONT", [](int, int m) { return OpenAccountsTable(m); }},
    {"Q5DANE", [](int y, int m) { return OpenLedgerTable(y, m); }},
    {"Q5KZUS", [](int, int m) { return OpenZusCodesTable(m); }},
    {"Q5MAPR", [](int, int m) { return OpenStockReceiptsTable(m); }},
    {"Q5MAWY", [](int, int m) { return OpenStockIssuesTable(m); }},
    {"Q5NIEO", [](int y, int m) { return OpenAbsencesTable(y, m); }},
    {"Q5NOTY", [](int, int m) { return OpenDebitNotesTable(m); }},
    {"Q5OPIS", [](int, int m) { return OpenEventDescriptionsTable(m); }},
    {"Q5PARO", [](int, int m) { return OpenReceiptInvoicesTable(m); }},
    {"Q5PARA", [](int, int m) { return OpenReceiptsTable(m); }},
    {"Q5PENS", [](int y, int m) { return OpenSalariesTable(y, m, 0); }},
    {"Q5PESK", [](int y, int m) { return OpenSalaryComponentsTable(y, m, 0); }},
    {"Q5PI11", [](int, int m) { return OpenPit11Table(m); }},
    {"Q5PIT2", [](int, int m) { return OpenPit2Table(m); }},
    {"Q5DOWE", [](int, int m) { return OpenVoucherItemsTable(m); }},
    {"Q5PRAC", [](int, int m) { return OpenEmployeesTable(m); }},
    {"Q5PRCE", [](int, int m) { return OpenTripRoutesTable(m); }},
    {"Q5PRZE", [](int, int m) { return OpenVehicleTripsTable(m); }},
    {"Q5PLEW", [](int, int m) { return OpenTransferOrdersTable(m); }},
    {"Q5RASA", [](int, int m) { return OpenVehicleBillsTable(m); }},
    {"Q5ROZL", [](int, int m) { return OpenSettlementsTable(m); }},
    {"revenue register", [](int y, int m) { return OpenRevenueRegisterTable(y, m); }},
    {"Q5SAMO", [](int, int m) { return OpenVehiclesTable(m); }},
    {"Q5SKUP", [](int, int m) { return OpenFarmPurchasesTable(m); }},
    {"Q5TOWA", [](int, int m) { return OpenGoodsTable(m); }},
    {"Q5SPRO", [](int y, int m) { return OpenSalesRecipientsTable(y, m, 1); }},
    {"Q5SPRZ", [](int y, int m) { return OpenSalesTable(y, m, 1); }},
    {"Q5SPOM", [](int y, int m) { return OpenSalesTable(y, m, 4); }},
    {"Q5SRDN", [](int, int m) { return OpenPayAveragesTable(m); }},
    {"Q5UMOW", [](int y, int m) { return OpenContractsTable(y, m); }},
    {"Q5UMPR", [](int, int m) { return OpenContractSubjectsTable(m); }},
    {"Q5USLU", [](int, int m) { return OpenServicesTable(m); }},
    {"VAT-27 monthly", [](int, int m) { return OpenVat27Table(m, 'N'); }},
    {"VAT-27 quarterly", [](int, int m) { return OpenVat27Table(m, 'T'); }},
    {"Q5VATR", [](int, int m) { return OpenVatDeductionRatioTable(m); }},
    {"VAT-UE monthly", [](int, int m) { return OpenVatUeTable(m, 'N'); }},
    {"VAT-UE quarterly", [](int, int m) { return OpenVatUeTable(m, 'T'); }},
    // The partners' own opener offers last year's file when this year's is
    // missing; the service creates nothing, so it opens the file alone.
    {"Q5WSPL", [](int y, int m) { return OpenCatalogueTable("Q5WSPL  .DBF", y, m, &PartnersBinding); }},
    {"Q5WSSK", [](int, int m) { return OpenPartnerContributionItemsTable(m); }},
    {"Q5WYPO", [](int, int m) { return OpenEquipmentTable(m); }},
    {"income-tax advances quarterly", [](int, int m) { return OpenIncomeTaxAdvancesTable(m, 'T'); }},
    {"income-tax advances monthly", [](int, int m) { return OpenIncomeTaxAdvancesTable(m, 'N'); }},
    {"Q5ZAKU", [](int y, int m) { return OpenPurchasesTable(y, m); }},
    {"linear-tax advances quarterly", [](int, int m) { return OpenLinearTaxAdvancesTable(m, 'T'); }},
    {"linear-tax advances monthly", [](int, int m) { return OpenLinearTaxAdvancesTable(m, 'N'); }},
    {"lump-sum advances quarterly", [](int, int m) { return OpenLumpSumTaxAdvancesTable(m, 'T'); }},
    {"lump-sum advances monthly", [](int, int m) { return OpenLumpSumTaxAdvancesTable(m, 'N'); }},
    {"Q5SPZE", [](int, int m) { return OpenSalesSummariesTable(m); }},
    {"Q5ZFSS", [](int, int m) { return OpenSocialFundTable(m); }},
    {"Q5ZUSD", [](int, int m) { return OpenZusBenefitsTable(m); }},
    {"Q5ZUSP", [](int, int m) { return OpenZusBreaksTable(m); }},
    {"Q5ZUSZ", [](int, int m) { return OpenZusZTable(m); }},
    {"Q5ZUSR", [](int, int m) { return OpenZusDeclarationsTable(m); }},
    {"Q5ZUSS", [](int, int m) { return OpenZusPersonContributionsTable(m); }},
    {"Q5ZUWS", [](int y, int m) { return OpenOwnerZusContributionsTable(y, m); }},
    {"Q5PDRA", [](int, int m) { return OpenReturnContinuationTable(m); }},
    {"Q5PDRB", [](int, int m) { return OpenReturnSupplementTable(m); }},
    {"amount pools", [](int, int m) { return OpenReturnAmountsTable(m); }},
    {"Q5PDRR", [](int, int m) { return OpenAnnualReturnsTable(m, 'A'); }},
    {"Q5PDRY", [](int, int m) { return OpenReturnAttachmentDetailsTable(m); }},
    {"attachment rows", [](int, int m) { return OpenReturnAttachmentsTable(m); }},
    {"VAT-ZD quarterly", [](int, int m) { return OpenBadDebtReliefTable(2, m); }},
    {"VAT-ZD other", [](int, int m) { return OpenBadDebtReliefTable(5, m); }},
    {"VAT-ZD monthly", [](int, int m) { return OpenBadDebtReliefTable(1, m); }},
    {"VAT returns monthly", [](int y, int m) { return OpenExistingVatReturns(y, 1, "Q5VATM  .DBF", m); }},
    {"VAT returns quarterly", [](int y, int m) { return OpenExistingVatReturns(y, 2, "Q5VATK  .DBF", m); }},
    {"JPK_V7M returns", [](int y, int m) { return OpenVatReturnsTable(&g_vatReturns, 0, y, 13, m); }},
    {"JPK_V7K returns", [](int y, int m) { return OpenVatReturnsTable(&g_vatReturns, 0, y, 14, m); }},
    {"JPK_V7M rows", [](int, int m) { return OpenJpkVatReturnsTable(m, 13); }},
    {"JPK_V7K rows", [](int, int m) { return OpenJpkVatReturnsTable(m, 14); }},
    {"Q5PAQT", [](int, int m) { return OpenStore(kStoreTaxOptions, 0, m); }},
    {"Q5PACO", [](int, int m) { return OpenStore(kStoreCompart, 0, m); }},
    {"Q5PADE", [](int, int m) { return OpenStore(kStoreDeclarationOptions, 0, m); }},
    {"Q5PAQP", [](int, int m) { return OpenStore(kStoreRetailOptions, 0, m); }},
    {"Q5PAEL", [](int, int m) { return OpenStore(kStoreElzab, 0, m); }},
    {"Q5PAQV", [](int, int m) { return OpenStore(kStoreRegisterOptions, 0, m); }},
    {"Q5PAKF", [](int, int m) { return OpenStore(kStoreCashRegisters, 0, m); }},
    {"Q5PAQS", [](int, int m) { return OpenStore(kStoreWarehouseOptions, 0, m); }},
    {"Q5PAOR", [](int, int m) { return OpenStore(kStoreOrhmet, 0, m); }},
    {"Q5PAPO", [](int, int m) { return OpenStore(kStorePosnet, 0, m); }},
    {"Q5PAZR", [](int y, int m) { return OpenStore(kStoreWorkingTime, y, m); }},
    {"Q5PAZU", [](int, int m) { return OpenStore(kStoreZusOptions, 0, m); }},
};

// Set by any failing table and not cleared by a later good one, so a single failure decides the
// closing message.
bool g_failed = false;

// After every opener: a negative result marks the service failed; whatever
// the opener left open is closed.
void CloseAllTablesCallback(int result) {
  if (result < 0) g_failed = true;
  // Closes all tables of the engine, not only the one just opened. Tables that were open before
  // the service are closed with them, so a caller must open its own again and must not use old
  // table pointers. It runs after failures too, since an opener may have left something open.
  d4close_all(&EnvCurrent()->engineSettings);
}

// N is deduced from the array, so the two lists can differ in length without a count kept beside
// them.
template <std::size_t N>
void RunTables(const ServiceTable (&tables)[N], int year) {
  // The opener runs first, as the argument of the call, and everything is closed before the loop
  // moves on. So no table of the list is still open when the next one is opened.
  for (const ServiceTable& t : tables) CloseAllTablesCallback(t.open(year, kServiceMode));
}

}  // namespace

// The two flags are independent; with both 0 no table is touched and the good message still
// appears. The return value is 0 also when a table failed: the outcome is told to the user, not to
// the caller.
int TableService(int workingYear, int firmTables, int commonTables) {
  Environment* env = EnvCurrent();
  // Holds 0 only while the lists run and is set to 1 after them, whatever it was before. A return
  // added between the two assignments would leave the changed setting to the rest of the program.
  env->badDeleteFlagAction = 0;
  // The message window is shown before its line is written, so that hiding
  // it gives back the screen as it was.
  int selected = w4select(-1);
  // A negative handle means there is no message window to show. The window selected earlier is
  // selected again right after, so that later output does not land in the message window.
  if (env->messageWindow >= 0) w4activate(env->messageWindow);
  w4select(selected);
  PrnShowMessageLine(1, kMsgPleaseWait);
  // The flag outlives the call, so without this a failure in one service would be reported again
  // by the next.
  g_failed = false;
  if (commonTables) RunTables(kCommonTables, workingYear);
  if (firmTables) RunTables(kFirmTables, workingYear);
  env->badDeleteFlagAction = 1;
  // The waiting line goes away before the result is shown, and only after the last table has been
  // closed.
  PrnHideMessageWindow();
  if (g_failed)
    Alarm(MSGID(kMsgServiceFailed));
  else
    Informacja(MSGID(kMsgServiceDone));
  return 0;
}
