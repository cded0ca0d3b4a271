// "Podsumowanie zakupów", " Suma " of the purchase register: the documents
// the register's filters accept, summed by kind with their split into the
// columns of the revenue and expense book, their investment purchases and
// the promotion funds of the VAT RR invoices, on one page that F2 prints.
// The page of the working years before 2024 shows the bills and their
// corrections too; the page from 2024 only the invoices (FV), the small
// taxpayers' invoices (MP), the VAT RR invoices and the corrections (FK).
#pragma once

struct FilterDefinition;
struct TableScan;

// The sums of one run.  Columns: the kinds 1 FV, 2 RA, 3 FK, 4 RK, 5 RR,
// 6 MP at index kind - 1, then the totals of purchases, of corrections and
// of both (from 2024 without the bills RA and RK).
enum : int { kSummaryPurchases = 6, kSummaryCorrections = 7, kSummaryAll = 8, kSummaryColumns = 9 };
struct PurchaseSummaryColumn {
  double net, vat, gross, paid;
  double book[8];    // the cost columns 1 to 8 of the positions
  double invest[3];  // the kinds of purchase 2 to 4
  int count;         // documents (kind columns only)
};
struct PurchaseSummarySums {
  PurchaseSummaryColumn column[kSummaryColumns];
  double fundBase[8], fundContribution[8];  // funds 2 to 9 at index fund - 2
  int outsideYear;                          // documents received in another year
};

// Sums the documents of the relation (the purchase register's browse, the
// purchase tables locked by the caller) in the basis (currency view 0, 1
// or 2).  Before 2024 each correction FK gets the VAT of its positions
// into KRV; from 2024 (`from2024`) nothing is written and the bills (RA,
// RK) are neither counted nor summed.  A document whose header disagrees
// with its positions asks whether to go on (and is summed when the user
// does).  0 summed (the totals columns filled), 1 given up at a document,
// -1 a positions or scan error.
int SumPurchaseSummary(TableScan* relation, int basis, PurchaseSummarySums* sums, bool from2024 = false);

// " Suma " with the tables locked: the basis (the currency of the
// register's currency filter, else "Podsumowanie dla"), the sums, the page
// titled "Podsumowanie zakupów w ..." that F2 prints.  0.
int PurchaseSummaryBefore2024(FilterDefinition* filters);
// The same from the working year 2024.
int PurchaseSummary(FilterDefinition* filters);
