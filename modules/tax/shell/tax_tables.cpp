/*
 * Holds the one zero-initialised definition of the shared VAT returns record.
 */
#include "modules/tax/shell/tax_tables.h"

VatReturnRecord TaxVatReturns{};
