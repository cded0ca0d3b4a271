#pragma once

#include "modules/tax/returns/vat/vat7_record.h"

// After the return of the state's period was saved: writes O25 (its O47),
// L01 and the signer into the next period; after the last period of the
// year O25 and the signer into record 1 of next year's table, and the
// year's sales structure.  A next period that was sent is left as it is
// and the user is told.  The returns table stays open on the saved record.
void CarryOverToNextPeriod(Vat7ListState* state);
