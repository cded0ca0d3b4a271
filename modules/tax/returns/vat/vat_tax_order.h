// The payment order of a VAT return's tax (VAT-7, VAT-7K, VAT-8, VAT-9M):
// what every return's fill routine of PaymentOrderWindow writes alike into
// the new order of Q5PLEW.
#pragma once

// DAP the working date, KWO the amount, the VAT office as the payee with
// the symbol, the firm as the payer, TYB the firm's account for tax
// transfers (tax options parameter 12) with its bank and number in BAZ and
// KNZ (empty for a number outside 1 to 5), DEK the declaration code, SYP
// the symbol, TY1 the title and ROW the form of payment (main option 45).
void FillVatReturnOrder(double amount, const char* symbol, const char* declaration, const char* title);
