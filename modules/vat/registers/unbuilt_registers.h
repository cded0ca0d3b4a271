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
// " VAT-UE " and " VAT-27 ": the main and register options, then the
// taxpayer, the returns table of the working year (quarterly by the
// register option), the contractors and the e-filing register.
int VatUeReturnsList(int parameter);
int Vat27ReturnsList(int parameter);
// " JPK_VAT rejestr ": the tax and register options, then the VAT returns
// of the declared kind, the tax offices, the e-filing register, the
// taxpayer, both sales registers, the purchase register and the bad-debt
// corrections.
int JpkVatRegisterExport(int parameter);
