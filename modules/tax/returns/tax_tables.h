// The tables the tax module's items share while one of them runs.
#pragma once
#include "common/tables/special.h"

// The VAT returns table of the running item (VAT-7, JPK VAT-7, VAT-8,
// VAT-9M or VAT-12 of the working year), opened by the item's handler with
// OpenVatReturnsTable and closed by it when the item ends.
extern VatReturnRecord TaxVatReturns;
