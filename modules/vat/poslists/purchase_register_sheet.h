// " Rejestr 2 " of the purchase positions list: the purchase VAT register
// in its second layout, one row per run of adjacent positions of one
// document (in VAT-date order) with the net and VAT split by what the
// purchase is (other or investment) and which sales it serves (taxed only,
// or taxed and exempt), apart for invoices and corrections, then a totals
// row with '*' over its text columns.  The rows are built in the work table
// Q5EZAP of the working year, printed as a tabulogram "Rejestr zakupów."
// and the table is deleted afterwards.
#pragma once
#include <string>

struct TableScan;
struct TabuColumn;

// The printout over the positions of the running purchase list that pass
// its filter.  0, or -1 when the positions could not be locked, the sheet
// not created or a row not written (nothing printed then).
int PurchaseRegisterSheet();

// The rows of the sheet (open, PurchaseSheetBinding) from the positions of
// the relation (over the purchase positions, their order selected); the
// documents table is positioned on each run's document.  Amounts in PLN at
// each position's VAT rate KVA when `inPln`, else as stored.  0, or -1 when
// a row could not be appended.
int FillPurchaseRegisterSheet(TableScan* relation, bool inPln);

// The tabulogram columns of the sheet's table into `buffer` (`bytes`), every
// one chosen.
void DefinePurchaseSheetTabu(TabuColumn* buffer, int bytes);

// The texts of a document's row in Q5EZAP, which both purchase sheets
// write: read from the current position and its document (positioned by
// the caller).
struct PurchaseSheetTexts {
  std::string number, vatDate, receiptDate, name1, name2, address1, address2, nip;
  long entry = 0;
};
PurchaseSheetTexts ReadPurchaseSheetTexts();
// Starts a row of the sheet's table with its row number and the document's
// texts; the caller adds its own columns and appends.  0 or -1.
int StartPurchaseSheetRow(long row, const PurchaseSheetTexts& texts);
// Starts the totals row: the `count` text columns `names` filled with '*'.
// 0 or -1.
int StartPurchaseSheetTotalsRow(const char* const* names, int count);
