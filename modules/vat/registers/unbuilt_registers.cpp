// The entries of the registers this version does not have yet.
#include "modules/vat/registers/unbuilt_registers.h"

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/environment.h"
#include "env/screen/screen.h"
#include "modules/vat/registers/vat_menu.h"

namespace {

constexpr unsigned kMsgLumpSumRefused = 98;  // "Funkcja niedostępna dla ryczałtu !"
// Register option 15: where documents are posted (1 the tax book).
constexpr int kPostToTaxBook = 1;

// The guards passed: the register is not in this version.
int NotBuiltAndEnd() {
  VatRegisterNotBuilt();
  return EndVatMenuItem();
}

// `quarterly` is the register option read by the guards.
int EuReturnsList(int (*openReturns)(int mode, char variant), const char* quarterly) {
  if (LoadMainOptions() != 0 || LoadRegisterOptions() != 0) return EndVatMenuItem();
  if (OpenTaxpayerTable() != 0 || openReturns(0, *quarterly) != 0 || OpenContractorsTable(0) != 0 ||
      OpenEFilingRegisterTable(0) != 0)
    return EndVatMenuItem();
  return NotBuiltAndEnd();
}

}  // namespace

int CostCorrectionsMenuItem(int) {
  if (LoadRegisterOptions() != 0) return EndVatMenuItem();
  if (RegisterOptions.option15 != kPostToTaxBook) {
    Informacja(MSGID(kMsgLumpSumRefused));
    return EndVatMenuItem();
  }
  if (CreateCostCorrectionsTable() != 0 || OpenCashBookTable(0) != 0) return EndVatMenuItem();
  return NotBuiltAndEnd();
}

int VatUeReturnsList(int) {
  return EuReturnsList(OpenVatUeTable, &RegisterOptions.quarterlyVatUe);
}

int Vat27ReturnsList(int) {
  return EuReturnsList(OpenVat27Table, &RegisterOptions.quarterlyVat27);
}

int JpkVatRegisterExport(int) {
  if (LoadTaxParams() != 0 || LoadRegisterOptions() != 0) return EndVatMenuItem();
  const int kind = TaxOptions.vatDeclarationType;
  VatReturnRecord returns{};
  if (OpenVatReturnsTable(&returns, 1, EnvCurrent()->workingYear, kind, 0) != 0 || OpenTaxOfficesTable(0) != 0 ||
      OpenEFilingRegisterTable(0) != 0 || OpenTaxpayerTable() != 0 || OpenSalesItemsTable(0, 0, 1) != 0 ||
      OpenSalesTable(0, 0, 1) != 0 || OpenSalesItemsTable(0, 0, 4) != 0 || OpenSalesTable(0, 0, 4) != 0 ||
      OpenPurchaseItemsTable(0, 0) != 0 || OpenPurchasesTable(0, 0) != 0 || OpenBadDebtReliefTable(kind, 0) != 0)
    return EndVatMenuItem();
  return NotBuiltAndEnd();
}
