// The entry of a purchase document: the kind and defaults of a new
// document, the three entry forms (ordinary, VAT RR, correction) with
// their field checks and keys, the rules that keep the paid mark, the VAT
// date and the totals in step, the split-payment question, the exchange
// rates of a foreign document, the VAT RR number taken under a lock at the
// save, and what happens after saving.  The sales twins of these rules,
// used by the sales document entry, are at the end.
//
// Everything works on the current record of the purchase documents table
// (PurchasesBinding) and the running register's state.
#pragma once
#include <cstdint>
#include <string>

struct DbfField;
struct EntryField;
struct PurchaseRegisterState;

// ---- the hooks of the register ------------------------------------------------------

// Prepares a new document (kind, corrected kind, acquisition type, dates,
// marks, defaults) and appends it with its REC taken under the append
// lock, so that its positions can point to it while the form is open.  0,
// or -1 when a pick was left with Esc (nothing appended) or the append
// failed.
int NewPurchaseDocument();
// Before the form of an existing document: the form of its kind, its
// numbers into the buffers and the repair of missing defaults (written at
// once when anything changed).  0.
int PreparePurchaseModify();
// After a new document was saved: goods purchase prices, the posting
// question, the remembered acquisition type, the cash book and the
// settlement row.  0, or -1 when the posting failed.
int AfterPurchaseSaved();

// Builds the entry controls of the three forms into the state.
void DefinePurchaseForms(PurchaseRegisterState* state);
// Points the browse at the form of the kind (its page and controls) and
// shows or hides the correction widgets of the panel.
void SelectPurchaseForm(int kind);

// The numbers of the form into the record: NRV/NKV and NUK/NKK (not for a
// VAT RR document, whose number is generated).
void StorePurchaseNumbers();

// The VAT RR number of the register options (prefix 81 and "/" when not
// blank, counter 82 in five characters, "/" and suffix 83 when not blank).
void FormatVatRrNumber(int counter, char* out, int size);
// The same of the given parts (prefix and suffix trimmed).
std::string VatRrNumberText(const char* prefix, long counter, const char* suffix);

// The VAT RR counter (register option 82) held under the record lock of
// its row in the options store while a VAT RR document is saved: Take
// reads the counter current under the lock and puts its number into NRV;
// Release with `advance` writes the counter plus one, then unlocks.
struct VatRrCounterHold;
VatRrCounterHold* TakeVatRrNumber();
// The counter read under the hold's lock.
int HeldVatRrCounter(const VatRrCounterHold* hold);
void ReleaseVatRrNumber(VatRrCounterHold* hold, bool advance);

// ---- rules ----------------------------------------------------------------------------

// True when the kind is 1 or 6, or 3 with TYM 1 or 6, STA is 'T' and, when
// asked, PKA is 'T'.
bool IsCashPitPurchase(int askPka);
// The document sums (PositionSums) into the header: NET, VAT, BRU (kinds
// 1, 2, 5, 6) or KRN, KRV (3, 4) and KVO; the paid mark; and, while the
// working year is 2020 or earlier, the split-payment question when the
// amount converted to PLN at the VAT rate is above 15000.
void PurchaseTotalsToHeader(int kind);
// ZAP = 'T' when the amount due is paid by KZA, else 'N'.
void UpdatePurchasePaidFlag();
// After the positions of a new document were entered: a paid document pays
// its whole amount due (KZA), an unpaid one keeps the amount typed into
// KZA, and its mark follows that amount when one was typed.
void PaidAmountAfterPositions();
// ZAP by the payment form (positions 1, 3, 6, 7 paid), 'N' while modifying
// and from 2013 on when option 108 is not 'T'.
void SetPurchasePaidByForm();
// With the VAT cash method, only when DAV is blank or equal to DZK: DAV =
// DZK when ZAP is 'T', else blank.
void UpdateCashMethodVatDate();
// The amount due of the current document: the header amount in the
// simplified mode, else the sum of its positions.
double PurchaseAmountDue();
// 1-based position of the field's text in PaymentFormList, 9 when absent.
int PaymentFormIndex(DbfField* paymentForm);
// The split-payment limit compared in PLN: true when `amount` in the
// document's currency times the VAT rate `rate` (1 when not positive) is
// above 15000.00.
bool AboveSplitPaymentLimit(double amount, double rate);

// The basis questions of the reports: with a non-zero low byte of `skip`
// 2 is stored at once; else the pick, the choice less 1 stored (0 VAT
// rate, 1 book rate).  0, or 1 after Esc (nothing stored).
int AskCurrencyBasis(int* basis, int skip);
int AskSummaryBasis(int* basis, int skip);

// ---- field checks and keys of the forms --------------------------------------------

int ReceiptDateCheck(EntryField* field);
int IssueDateCheck(EntryField* field);
int RateCheck(EntryField* field);
int CurrencyCheck(EntryField* field);
int PostingMarkKey(EntryField* field, char* buffer, long value);
int PositionsKey(EntryField* field, char* buffer, long value);
int PositionsKeyByKind(EntryField* field, char* buffer, long value);

// ---- sales twins ----------------------------------------------------------------------
// On the current sales document (SalesBinding) of the register kind given
// (1 basic, 2 auxiliary).

// ZAP = 'T' when AmountFullyPaid(SalesDocumentGross, KZA), else 'N'.
void UpdateSalesPaidFlag();
// ZAP by the payment form; when 'T', DPL = DAW; KZA = the amount due or 0;
// then SalesCashMethodVatDate.
void SetSalesPaidByForm();
// With the VAT cash method and the kind 7 (MP): an empty DAV becomes the
// issue date, or for an unpaid document whose delivery type is not '2'
// DAS + 179 days when RE3 is 'N' and no date otherwise.
void SalesCashMethodVatDate();
// The same unconditionally, unpaid meaning KZA not above 0.
void RecomputeSalesCashMethodVatDate();
// The sums into the sales header and the split-payment question (amount
// converted to PLN at KVA), the exemption basis and the paid amount.
// `splitMark` is the register's mark ('T' once asked), `exemptSales` the
// exempt-sales mark of the sums, `registerKind` 1 or 2.
void AskSplitPayment(char* splitMark, int exemptSales, int registerKind);
