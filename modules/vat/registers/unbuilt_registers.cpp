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
