// The sales register's operations that change the pointed document: its
// VAT date (Ctrl+V), its delivery type with the positions' rates (Ctrl+T),
// its invoice kind (Ctrl+F, Ctrl+J, Ctrl+X) and its positions
// (" Pozycje ").  Each works on the current document of the running
// register (SalesBinding) under its record lock, writes it through
// WriteSalesDocument and ends by redrawing the browse on it; an empty list
// is told and nothing is done.  The keys' rights are checked by the
// register's key routine.
#pragma once

// Ctrl+V: "Aktualizacja daty VAT", the previous date and the new one
// (checked as the entry form checks DAV); Enter or F2 stores it.
int ChangeSalesVatDate(int ignored);

// Ctrl+T: "Aktualizacja typu dostawy", a new type picked from the year's
// list.  Type 1 sets the country POLSKA; another type with no foreign
// country asks the country from the countries list (non-members for type 3,
// all for 6 and 8, members for the rest; giving up changes nothing).  STM,
// KRA, TTR ('T' for 7 and 9) and ANU ('T' for 2, 5, 7 and 9) are stored;
// every position takes the type and the rate of its kind (type 4: the
// buyer's country's rate of that kind); a changed rate recomputes its
// values from its price, and NET, VAT and BRU become the positions' sums.
int ChangeDeliveryType(int ignored);

// Ctrl+F before 2024 in register 1 (kinds 1 and 9 exchanged) and Ctrl+J
// (kinds 7 and 9): question "Czy zmienić typ faktury z... na...?", then
// TYV stored.  `key` is the key pressed.  Other kinds do nothing.
int SwapReceiptInvoiceKind(int key);
// Ctrl+F from 2024 in register 2: kind 11 becomes 10, kind 10 becomes 11,
// with the information which it became.
int SwapAdvanceInvoiceKind(int ignored);
// Ctrl+X: FV becomes MP with the VAT date DAS + 179 days, MP becomes FV
// with the VAT date DAW, after the question; other kinds do nothing.
int SwapSmallTaxpayerKind(int ignored);

// " Numer " (`convert` 0) and Ctrl+N (1): the number asked again, a
// standard one (prefix, number, suffix) or a free text one as the document
// has it; Ctrl+N turns one into the other first (a new standard number
// proposed) and stores the number type RE4.  The number must be free in the
// document's kind; the settlement row follows.
int ChangeSalesNumber(int convert);

// Ctrl+O (not for a sale without invoice): the recipient of the goods in
// "ODBIORCA" (the recipients table's row of the register and the
// document's REC, empty when there is none): its code (F4 "Lista" the
// recipient cards of the contractors, Enter copies the card of a typed
// code, an unknown code is cleared with "UWAGA! Brak kontrahenta w
// kartotece."), NIP, names, postal code, town, street and country; F2 adds
// or rewrites the row with its change stamp.
int EditSalesRecipient(int ignored);

// " Pozycje ": the positions of the document entered again (only shown for
// a final invoice or an advance invoice that has one), a posted document
// reminded of its posting; the document and its settlement row rewritten.
int EditSalesPositions(int ignored);
