// The purchase register's operations around a saved document: its
// settlement row, the cash payment voucher " KW " written straight into the
// cash book, the " Pozycje " item, the printouts and column report, the
// purchase prices of the document's goods and the warning about a document
// number that already exists.
//
// They work on the current record of the purchase documents table
// (PurchasesBinding) with the positions table and the cash book open.
#pragma once

struct DbfField;
struct DocumentPaymentLink;
struct DbfTable;
struct DbfTag;
struct EntryField;

// The settlement row of the current document (kind 2, the working year,
// its REC): the amount due and the amount paid at the book rate, the
// number, caption, seller and dates.  Without `forced` a fully paid
// document is not rewritten; nothing is done when the amount due is 0.
// 0 or -1.
int UpdatePurchaseSettlement(int forced);

// The settlement link of the current document: `due` and KZA at the book
// rate in PLN, direction 'Z' for a positive amount due, else 'N', the kind,
// year and REC of its settlement key, the issue date DAM and the payment
// date DPL, number, caption and seller.
DocumentPaymentLink PurchaseDocumentLink(double due);

// Appends the cash row of a payment of the current document (DAT the date
// CCYYMMDD; TYP '2' for an amount above 0, else '1'; KWO minus the amount;
// the next number of its register, type and year taken under the cash
// book's lock), posts the payment back into the document and its
// settlement row and prints the cash voucher.  0, or -1 when nothing was
// written.
int AddPurchaseCashPayment(const char* date, double amount);

// True when the current document has positions in the open positions table.
bool PurchaseHasPositions();

// The amount the " KW " window proposes: (amount due - KZA) times the book
// rate, rounded to grosze.
double PurchaseCashPaymentProposal();

// Menu items of the register (0 stays in the menu).
int PurchaseCashPayment(int parameter);    // " KW "
int PositionsMenuItem(int parameter);      // " Pozycje "
int PurchaseColumnReport(int parameter);   // " Tabulogram "
int PrintPurchaseDocument(int parameter);  // " Dokument "
int PurchaseTurnover(int parameter);       // " Obroty "

// The purchase prices of the current document's goods positions (kinds 1,
// 2, 5, 6): round(CEN x KVA, 4) of each goods position into its card.  0,
// or -1 when a skip failed.
int UpdateGoodsPurchasePrices(DbfTable* positions, DbfTag* tag, DbfField* documentLink, int kind);

// The check of the number field of the entry forms: never empty; while
// adding with register option 74 'T', each document of the same kind that
// already has the number is shown ("Wprowadzony numer:", the number, "już
// istnieje!", its NIP and issue date).  The number is accepted (0); -1 only
// for an empty field.
int RepeatedNumberCheck(EntryField* field);
