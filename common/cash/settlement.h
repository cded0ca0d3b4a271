// Settlement links and document payments.
//
// A document of any book (a ledger entry, a sales or purchase document of
// the VAT registers, a records-module document) is tied to its payments by
// its settlement key: the document kind, the year and the record number.
// The key names the document's row in the settlements table Q5ROZL.DBF and
// its rows in the cash book Q5KASA.DBF (tag "STR(TYZ,2,0)+STR(ROK,4,0)+
// STR(REK,6,0)" of both tables).
//
// A book hands one document to the cash book and to the settlements table
// in a DocumentPaymentLink, filled completely before any row is written, so
// that no row is ever written half.
//
// Texts are in the program code page; the key is a result string (env/qstr.h).
#pragma once
#include <cstdint>
#include <functional>

struct TableBinding;
struct DbfTable;

// Entry types of the cash book (TYP), the direction of a payment link.
enum : char {
  kCashReceipt = '1',    // "WPŁATA GOTÓWKI" (KP)
  kCashPayment = '2',    // "WYPŁATA GOTÓWKI" (KW)
  kCashStatement = '3',  // "WYCIĄG" (bank statement entry)
  kCashAdvances = '4',   // "SUMA ZALICZEK"
};

// Document kinds of the settlement key (TYZ of the cash book and of the
// settlements table).
enum : int32_t {
  kSettlementSales = 1,           // "Ewidencja sprzedaży"
  kSettlementPurchases = 2,       // "Ewidencja zakupów"
  kSettlementLedger = 3,          // "Księga"
  kSettlementAuxiliarySales = 4,  // "Ew. sprzedaży pomoc."
  kSettlementSalesImport = 5,     // "Import ze sprzedaży"
};

// The source text of a settlement kind (TYZ), 1 to 5: "Ewidencja
// sprzedaży" ... "Import ze sprzedaży"; an empty text for another value.
// The cash book and the settlements read this one list.
const char* SettlementSourceName(int kind);
// The tabulogram column value of a source: the text of the kind in the
// TYZ field given, 20 characters wide.  0.
struct DbfField;
struct TabuValue;
int DocumentSourceColumn(DbfField* sourceField, TabuValue* value);

// One document handed to the cash book and the settlements table; filled by
// the document's book, passed by address.  The layout (504 bytes) is the one
// every book and the cash book share.
struct DocumentPaymentLink {
  char direction;           // '1' receipt (cash in, KP), '2' payment (cash out, KW), '3' bank
  int32_t bankAccount;      // account type of a bank entry (direction '3'), 1..6
  int32_t kind;             // document kind of the settlement key (3 = ledger entry)
  int32_t year;             // year of the settlement key
  int32_t recordNumber;     // record number of the settlement key
  double amountDue;         // amount of the document in PLN (negative for expenses)
  double amountDueRate;     // its exchange rate
  double amountPaid;        // amount already paid
  double amountPaidRate;    // its exchange rate
  char documentDate[9];     // CCYYMMDD
  char dueDate[9];          // CCYYMMDD
  char currency[4];         // currency code ("PLN")
  char documentNumber[31];
  char title[71];
  char contractorCode[21];
  char nameLine1[71];
  char nameLine2[71];
  char postalCode[7];
  char town[26];
  char street[65];
  char extraText[61];       // the payment text; left empty by the writers here
};
static_assert(sizeof(DocumentPaymentLink) == 504, "the link's layout is shared by every book");

// The 12-character settlement key: the kind right-aligned in 2 characters,
// the year in 4 and the record number in 6, blank padded (a result string).
const char* SettlementKey(int kind, int year, long recordNumber);

// 1 when the amount, rounded to 6 decimals, is 0, or the paid amount
// (rounded alike) covers it: for a positive amount paid >= amount, for a
// negative amount paid <= amount; else 0.
int AmountFullyPaid(double amount, double paid);

// ---- the settlements table Q5ROZL.DBF ------------------------------------------------

// Writes or updates the settlement row of the link's document: ROL 'R' when
// the document is fully paid (AmountFullyPaid of amountDue and amountPaid),
// else 'N'.  Without `force` a fully paid document is not written.  The row
// is sought and written under the table's lock, so that two stations never
// add two rows for one document.  The table is opened here (and closed when
// it was not open before).  0, also when nothing was to be written; -1 when
// the table cannot be opened or written (the user has been told).
int UpdateSettlementRow(int force, const DocumentPaymentLink* link);
// Deletes the settlement row with that key, when there is one.  0, or -1
// when the table cannot be opened or written.
int DeleteSettlementRow(int kind, int year, long recordNumber);
// 1 when the current row of the open settlements table carries that key.
int SettlementRowMatchesDocument(int kind, int year, long recordNumber);
// The paid amount of the document's settlement row: ZAP = paid, ROL 'R' when
// AmountFullyPaid(KWO, ZAP), else 'N'; sought and written under the table's
// lock.  0, also when the document has no row; -1 when the table cannot be
// opened or written.
int WriteSettlementPaid(int kind, int year, long recordNumber, double paid);

// ---- the document's rows in the cash book Q5KASA.DBF -----------------------------------

// 1 when the current row of the open cash book carries that key (TYZ, ROK,
// REK), else 0.
int CashRowMatchesDocument(int kind, int year, long recordNumber);
// Over the open cash book: when the document has rows and the question
// "Czy usunąć zapisy z kasy?" is not answered with Esc, deletes them (from
// the first in key order while the rows carry the key) under the table's
// lock; the selected tag is restored.  The number of rows deleted, 0 when
// none (or the user declined), -1 on a failure (the engine has shown it).
int DeleteCashEntriesOfDocument(int kind, int year, long recordNumber);
// Prepares the open cash book's record buffer as the link's row, as the
// appends of common/cash/document_cash.h write it: TYP = direction, TKA 'K' with the account type
// TYK for a bank entry ('3'), else 'G'; "PLN" at rates 1; DAT =
// documentDate; the cash-register code of the register options; KWO =
// amountDue; number, title, contractor and the settlement key; an addition
// stamp.  NUM is left for the numbering under the table's lock.
void FillCashRowFromLink(const DocumentPaymentLink* link);

// ---- what a document is worth -------------------------------------------------------------

// The current sales document's value (SalesBinding): for document kinds 3
// and 4 (corrections) KRN + KRV, else BRU; the kind TYV goes to `kind` when
// given.
double SalesDocumentGross(int* kind);
// The current purchase document's value (PurchasesBinding) summed over its
// positions in the open positions table (PurchaseItemsBinding).  A document
// without positions warns "Brak pozycji dokumentu zakupu!" and is worth 0;
// a failing skip gives -1.
double PurchaseDocumentGross(int* kind);
// The current purchase document's value from its header: for kinds other
// than 3 and 4, BRU for a domestic purchase (STM 1), else NET; for kinds 3
// and 4, KRN for a non-domestic purchase, else KRN + KRV + KVO.
double PurchaseHeaderGross(int* kind);

// A table of the catalogue used by one routine: opened by `open` unless the
// caller has it open already, and then closed again when the use ends, on
// every path.
class TableUse {
 public:
  TableUse(TableBinding* binding, const std::function<int()>& open);
  ~TableUse();
  TableUse(const TableUse&) = delete;
  TableUse& operator=(const TableUse&) = delete;
  bool ok() const { return ok_; }
  DbfTable* table() const;

 private:
  TableBinding* binding_;
  bool ok_ = false;
  bool opened_ = false;
};
