// The VAT-27 list.
#include "modules/vat/eu/vat27_list.h"

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "modules/vat/eu/eu_lists.h"
#include "modules/vat/registers/vat_menu.h"

namespace {

// Runs the VAT-27 item through the shared list frame; its run step just returns the answer of
// VatRegisterNotBuilt.
int RunList() { return VatRegisterNotBuilt(); }

}  // namespace

int Vat27ReturnsList(int) { return RunEuReturnsList(OpenVat27Table, &RegisterOptions.quarterlyVat27, RunList); }
