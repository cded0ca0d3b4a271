// Document totals of the sales registers kept in step with the positions:
// the sums of the current sales document's positions in PositionSums, the
// comparison of the header with them, the copy of header fields down into
// the positions, the deletion of every position of a document with the
// goods quantities given back to the stock, and the spread of a paid
// advance over an advance invoice's positions.
//
// Every routine works on the current record of the sales documents table
// (SalesBinding: Q5SPRZ of the basic register or Q5SPOM of the auxiliary
// one, as the register opened it) and its positions table
// (SalesItemsBinding, tag 4 "STR(REK,7,0)+STR(RECNO(),7,0)"); positions
// belong to a document through REK = the document's REC.  Results: 0 done,
// -1 an engine error, unless told otherwise.
#pragma once

// Set by AccumulateSalesPosition when the document has an exempt position
// (VAT kind 4) of a gross above 0 that is not an OSS sale; cleared when a
// document is summed anew.  The split-payment question fills the exemption
// basis by it.
extern int SalesExemptSalesMark;

// 1 when the current sales document is a margin document: kind 8, or a
// sale without invoice (kind 5) by margin cash-register report (RE5 2).
int IsMarginSalesDocument();

// ClearSalesPositionSums clears the totals and the sums by type of revenue;
// ClearSalesFlatRateSums the totals and the sums by lump-sum rate.
void ClearSalesPositionSums();
void ClearSalesFlatRateSums();

// Adds the current sales position to PositionSums (slots 0-4 of `totals`,
// by type of revenue and by lump-sum rate).  With `recompute` the amounts
// of a position taken over from advance invoices (ODC 'Z' or 'A') of an
// invoice (kinds 1 and 7) are computed again from quantity and price.
void AccumulateSalesPosition(int recompute);
// Clears the sums (by the booking target of register option 15) and adds
// every position of the current document; every position's GTU code
// (RE5 1-13) sets its character of the document's NKK to 'T' (the record
// buffer only, not written).
int SumSalesPositions(int recompute);
// 0 when the header agrees with PositionSums (amounts rounded to grosze;
// corrections 3 and 4: KRN and KRV, other kinds NET, VAT and BRU), -1 when
// not; 0 at once when `skip` is non-zero.
int SalesTotalsMatchPositions(int documentKind, int skip);
// Copies the header's kind, number, dates, REC, sale type (unless it is
// 1, 2, 5 or 6: positions may switch between those), TTR, currency and AKT
// into every position of the current document, rewrites it and sums it.
int SyncSalesPositions();
// SyncSalesPositions, then the comparison (skipped for a document that
// settles advances, AKT above 0); a difference shows "Nie zgadza się
// podsumowanie dokumentu z sumą pozycji !" / "Skontroluj pozycje !".  0 or
// -1 (sync failed or the totals differ).
int CheckSalesTotalsOrWarn(int documentKind);

// Deletes every position of the current document of register `mode` (1
// basic, 2 auxiliary).  The stock (register option 22, in the auxiliary
// register with option 58; untouched for a document settling pro forma
// invoices, AKT 2, when options 58 and 47 are both 'T') first takes back
// the quantity of every position counted in it (STA 'T'), each marked STA
// 'N' as its stock returns.  0 every position deleted; 1 stopped by the
// stock update (the user chose to stop): nothing is deleted then, so the
// caller must keep the document; -1 an engine error (the caller keeps the
// document as well).  The stock report window is closed (with a key wait)
// before returning.
int DeleteSalesPositions(int mode);

// Spreads the paid amount over the positions of the current advance
// invoice in proportion to their gross values: each position's gross part
// of the payment gives its WAV and WNE (WAB kept).  A payment above the
// positions' gross is capped with "Kwota zapłacona jest większa od wartości
// brutto!".  ZAP becomes 'T' when the document's KZA reaches the gross.
// Nothing happens for a negative amount.
int SplitAdvanceOverPositions(double paid);

// Relation callback of the sales positions browse when accounts are used:
// the position's KON sought in the chart of accounts (blank record when
// not found).  45, or -1 on an engine error.
int RelateSalesPositionAccount();
