// The entries of the module's registers whose screens this version does not
// have yet: each runs its guards and opens its tables as the register will,
// so that a failure shows as it will, then tells the user the function is
// not available, and closes every table it opened.  Menu actions: 0 keeps
// the menu.
#pragma once

// " Korekty koszt ": the register options (a failure ends quietly; posting
// to the lump-sum register refuses the item), the new cost corrections
// table and the cash book.
int CostCorrectionsMenuItem(int parameter);
