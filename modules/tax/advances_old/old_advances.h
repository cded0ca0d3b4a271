// " PIT " and " PIT-L " of the working years before 2022: the browse of one
// partner's period records (12 months, or 4 quarters) with the actions to
// compute a period, to change the amount paid, to issue the payment order
// and to print the column report or a stored calculation again.
#pragma once

// The menu handlers; the module's item has opened the taxpayer, the
// ledger totals, the partners, the tax offices and the e-filing register.
// 0, or -1 when the partner's tax office cannot be positioned.
int PitAdvancesBrowse();
int PitLAdvancesBrowse();
