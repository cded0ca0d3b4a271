/*
 * Defines the single zero-initialised VAT returns record that the tax items share.
 */
#include "modules/tax/returns/tax_tables.h"

VatReturnRecord TaxVatReturns{};
