// The item lines of a receipt (Q5PARE??.DBF, REK = the receipt's REC) and
// their arithmetic, over the open receipt and items tables: the twin line
// arithmetic of the net and gross entry modes, and the receipt-level
// operations the register runs on the current receipt's lines.
#pragma once

struct DbfField;
struct DbfTable;

// The entry modes (TRY of the receipt).
enum : int { kNetItems = 1, kGrossItems = 2 };

// The tags of the receipt tables (their order in the layouts).
enum : int {
  kReceiptsByNumber = 0, kReceiptsByDate = 1, kReceiptsByInvoiceNumber = 2, kReceiptsByRec = 3,
  kReceiptsByPrefix = 4, kReceiptsByInvoicePrefix = 5,
};
enum : int { kItemsByNumber = 0, kItemsByDate = 1, kItemsByName = 2, kItemsByReceipt = 3 };
enum : int { kInvoicesByName = 0, kInvoicesByReceipt = 1 };

DbfField* ReceiptField(const char* name);
DbfField* ItemField(const char* name);
DbfField* InvoiceField(const char* name);
DbfTable* ReceiptsTable();
DbfTable* ItemsTable();
DbfTable* InvoicesTable();

// Which figure of the current line the user changed.
enum class LineChange { Quantity, Price, Discount, DiscountedPrice, Value, VatKind, VatValue };
// Recomputes the current item line after the change, in the mode's
// arithmetic (prices, values and VAT rounded to 2 places).  A value of
// 100000000 or more is refused with "Przekroczona maks. wartość netto !"
// (brutto) and nothing is recomputed: -1.  Else 0.
int RecomputeReceiptLine(int mode, LineChange changed);

// The rate of a VAT kind as the item window sets it: kinds 1, 2, 8, 9 and
// 12 the rates of the main options, every other kind 0.
double ReceiptKindRate(int kind);
// The picker of the rates from the working year 2024: "Wybierz stawkę VAT"
// with six items (seven with the margin's "7. ZEROWA (marża)"); the kind
// chosen, the current kind for no choice, a negative value on Esc.
int ChooseVatKind2024(int currentKind, int withMargin);
int VatKindTo2024Position(int kind);
int VatKindFrom2024Position(int position);

// The three sums of the current receipt's lines.
struct ReceiptTotals {
  double net = 0, vat = 0, gross = 0;
};
// The lines of the current receipt (its REC) summed: 0, -1 when they
// cannot be sought.
int SumReceiptItems(ReceiptTotals* totals);
// Sums like SumReceiptItems and copies PRE, NRV, POS, DSP (as DAV) and REC
// (as REK) into every line, each written and flushed.
int StampReceiptItems(ReceiptTotals* totals);
// -1 unless NET, VAT and BRU of the header equal the sums (2 places).
int CompareReceiptTotals(const ReceiptTotals& totals);
// Stamp, then compare; a difference shows "Nie zgadza się podsumowanie
// dokumentu z sumą pozycji !" / "Skontroluj pozycje !".  0 or -1.
int StampAndCheckReceiptItems();
// Deletes the current receipt's lines, each goods line counted in the stock
// (STA 'T', ZRP 1) first given back to the goods stock; a refused give-back
// stops with that line and those after it kept.  0, or -1.
int DeleteReceiptItems();
// Puts the items table on the first line of receipt `rec` (its tag of
// receipts selected): 0 found, 3 none, or an engine error.
int SeekFirstReceiptItem(long rec);
bool ItemOfReceipt(long rec);
