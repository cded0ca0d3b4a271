// The cash book's list " KASA ": all entries in date order with their
// filters, search and prints, or, opened for one document through a
// DocumentPaymentLink, only the entries that pay that document with their
// sum.  The ledger opens it for its current entry, the menus for the whole
// book.
#pragma once

#include "common/cash/cash_entry.h"

// Runs the list.  With `openTable` the cash book is opened first (-1 when it
// cannot be) and closed at the end when it was opened here; the contractors
// are opened (the list is skipped when they cannot be) and closed alike.
// Read-only, the menu holds only " Zakończ ".  0.
int CashBookBrowse(DocumentPaymentLink* link, int openTable, int readOnly);
// Allocates and fills the state for the list; -1 when memory is short.
int BuildCashBookBrowse(CashBookState** state, DocumentPaymentLink* link, int readOnly);
// Frees the filters, menu windows and the state (which becomes null).
void FreeCashBookBrowse(CashBookState** state);
// The 18-character type text of the current entry: "wpłata gotówki",
// "wypłata gotówki", "suma zaliczek" or "konto " and the account type's
// name.
const char* CashEntryTypeText();
// The name of an account type 1..6 ("PODSTAWOWE", "POMOCNICZE 1".."4",
// "INNE"), "" else; of a source 1..5 ("Ewidencja sprzedaży" ...), "" else.
const char* CashAccountTypeName(int account);
const char* CashSourceName(int source);
