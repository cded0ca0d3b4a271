// The table catalogue's openers: every table of a firm opened through its
// opener, first in new empty folders (each opener creates its file and
// index), then again with the files in place (each opener opens, checks the
// layout against the file and binds).  Run by hand:
//   catalogue_bench [working year=2025] [rounds=5]
// Prints the time of each pass (the best and the mean of the rounds).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx.h"
#include "env/environment.h"
#include "env/folders.h"
#include "env/ui_hooks.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
// The steady clock does not jump when the system time is set, so a pass cannot come out negative.
// The result is in seconds with a fraction; main multiplies by 1e3 to print milliseconds.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// These three records are globals because the lambdas in kOpeners must capture nothing to convert
// to plain function pointers, so whatever they pass by address has to live at namespace scope. The
// eight OpenVatReturnsTable rows share g_vat one after another.
UsersTableRecord g_users;
OperatorNamesRecord g_operators;
VatReturnRecord g_vat;

// One row of the pass: a callable without arguments that returns 0 on success. The table's lambdas
// fix the arguments of openers with differing signatures, which lets one loop run them all.
struct Opener {
  // Shown only when the opener fails, so rows calling the same function carry the kind or letter
  // that tells them apart.
  const char* what;
  // The lambdas read MainOptions.workingYear when they are called, not when the table is built, so
  // main must set MainOptions before the first pass.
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

// Messages the openers show (the fixed-row tables being made, the partners'
// offer): counted and answered with Esc, as the tests' windows do.
int g_messages = 0;
// Stands in for the message box and returns at once, so no pass waits for a key. The count runs on
// over both passes of every round; 27 is the code of Esc.
int CountMessage(uint32_t, const char*, const char*, const char*) {
  ++g_messages;
  return 27;
}

// Closes whatever is on the engine's list of open tables, however many tables an opener put there.
// With nothing open it does nothing, so main can call it again at the end.
void CloseAll(EngineSettings* s) {
  // The head of the list is read afresh on each turn instead of stepping to a next node, because
  // the table just closed is gone and its link must not be followed.
  for (void* n = l4first(&s->openTables); n; n = l4first(&s->openTables)) {
    auto* t = static_cast<DbfTable*>(n);
    while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
    // The table goes last: its list of index files is part of the table and is walked by the loop
    // above, so it must still exist until that list is empty.
    d4close(t);
  }
}

// One pass over every opener; false when one failed.
bool OpenEveryTable(EngineSettings* s, double* seconds) {
  // The clock runs over the whole loop, so a pass includes closing each table as well as opening
  // it.
  Clock::time_point start = Clock::now();
  for (const Opener& o : kOpeners) {
    // The pass stops at the first failure and leaves *seconds as the caller set it. Tables already
    // open at that point stay open until main's final CloseAll.
    if (o.open() != 0) {
      std::fprintf(stderr, "%s failed (%d)\n", o.what, s->errorCode);
      return false;
    }
    // Closing after every opener means the next one starts with no table open, so the second pass
    // has to open the files again rather than meet tables still held from the first.
    CloseAll(s);
  }
  *seconds = Seconds(start);
  return true;
}

// Removes what is inside the three folders but keeps the folders themselves, since the paths set
// in the environment point at them for the whole run. It must run with no table open; the CloseAll
// after each opener sees to that.
void EmptyFolders(const fs::path& top) {
  for (const char* d : {"prog", "common", "firm"})
    for (const auto& e : fs::directory_iterator(top / d)) fs::remove_all(e.path());
}

}  // namespace

// Sets up an engine environment of its own in a temporary folder, times a creating and an opening
// pass per round, then takes everything down again. The exit code is 0 only when every opener
// succeeded in every round.
int main(int argc, char** argv) {
  int year = argc > 1 ? std::atoi(argv[1]) : 2025;
  int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  // Zero, a negative number or text that atoi reads as 0 becomes one round, so the means below
  // never divide by zero and the best times are real measurements.
  if (rounds < 1) rounds = 1;
  // A short folder: the common folder's name has room for 34 characters.
  fs::path top = fs::path("/tmp") / ("qcb" + std::to_string(std::random_device{}() % 1000000));
  for (const char* d : {"prog", "common", "firm"}) fs::create_directories(top / d);
  // A file made under a relative name now lands inside the temporary folder and is removed with
  // it.
  fs::current_path(top);

  // The argument count is given as 1, which leaves the year and the rounds to this program alone.
  Environment* env = CreateEnvironment(1, argv);
  EngineSettings* s = &env->engineSettings;
  d4init(s);
  // Set before the first opener runs, as a message may come up while a table is being made.
  EnvUiHooks()->messageBox = CountMessage;
  SplitPathInto(((top / "prog").string() + "/").c_str(), &env->programDir);
  // The longest name is of the form /tmp/qcb123456/common, 21 characters, as the random number has
  // at most six digits. Unlike the program and data folders, this one is a plain string without a
  // closing slash.
  std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", (top / "common").c_str());
  SplitPathInto(((top / "firm").string() + "/").c_str(), &env->dataDir);
  ChangeDir(&env->dataDir, 0, 0);
  // The working year given on the command line reaches the openers through this record.
  MainOptions = MainOptionsRecord{year, 'N', {}};
  RegisterOptions = RegisterOptionsRecord{};

  std::size_t openers = sizeof kOpeners / sizeof kOpeners[0];
  // Times are in seconds; 1e9 is a start value that any real pass falls below.
  double createBest = 1e9, createSum = 0, openBest = 1e9, openSum = 0;
  bool ok = true;
  for (int r = 0; r < rounds && ok; ++r) {
    // Emptying at the start of each round makes the first pass create every file again; without it
    // only round one would measure creation.
    EmptyFolders(top);
    double create = 0, open = 0;
    // The order matters: the second pass needs the files the first one made. When the first fails,
    // the second is not run and the loop ends after this round.
    ok = OpenEveryTable(s, &create) && OpenEveryTable(s, &open);
    createBest = std::min(createBest, create), createSum += create;
    openBest = std::min(openBest, open), openSum += open;
  }
  // Counts what the last round left on disk, one for each entry directly in the three folders.
  std::size_t files = 0;
  for (const char* d : {"prog", "common", "firm"})
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(top / d)) ++files;

  if (ok) {
    // The first number counts rows of kOpeners, not distinct functions: OpenSalesTable, listed for
    // kinds 1 and 4, counts twice.
    std::printf("%zu openers, %zu files, working year %d, %d rounds, folder %s\n", openers, files, year, rounds,
                top.c_str());
    // Dividing by rounds is right here because ok means that no round was cut short.
    std::printf("empty folders (create): best %8.2f ms  mean %8.2f ms\n", createBest * 1e3, createSum / rounds * 1e3);
    std::printf("files in place (open):  best %8.2f ms  mean %8.2f ms\n", openBest * 1e3, openSum / rounds * 1e3);
    std::printf("messages answered: %d\n", g_messages);
  }
  // After a good run nothing is open any more; after a failed opener this closes what it left
  // behind.
  CloseAll(s);
  // The settings behind s are a member of the environment, so the engine is shut down before the
  // environment is deleted; s must not be used after that.
  d4init_undo(s);
  DeleteEnvironment();
  // The process leaves the temporary folder first, so that its working directory is not the one
  // being removed.
  fs::current_path("/tmp");
  fs::remove_all(top);
  return ok ? 0 : 1;
}
