// The three dates of a sales document (the issue date DAW, the date of sale
// DAS and the VAT date DAV): the VAT date proposed from the others, the
// checks of the date fields of the entry forms, the 180-day rule of the
// cash method, and the register's scan of the buyers' NIPs (Alt+F8).
//
// Everything works on the current record of the running register's
// documents table (SalesBinding).
#pragma once

struct EntryField;

// DAV from the kind, the delivery type, DAW and DAS: corrections DAW; with
// the VAT cash method delivery types 1 and 3 give DAS (kind 7: empty for a
// VAT payer, DAS + 179 days otherwise), types 2 and 4 DAW, others keep DAV;
// without it type 2 gives DAW, every other DAS.  The form is redrawn.
void ProposeSalesVatDate();

// The entry checks of the form fields (0 accepts, non-zero keeps the
// cursor in the field).  The issue date (DAW) and the sale date (DAS): not
// empty, a year other than the working year warned; while adding, the sale
// date follows the issue date and the VAT date is proposed again.
int SalesIssueDateCheck(EntryField* field);
int SaleDateCheck(EntryField* field);
// RE3 of a new small-taxpayer invoice under the cash method: 'N' sets the
// VAT date to the 180th day of the sale, 'T' empties it.
int VatPayerCheck(EntryField* field);
// DAV: an invalid date refused; then CashMethodVatDateCheck for kind 7
// under the cash method, VatDateRuleCheck for every other document.
int VatDateCheck(EntryField* field);

// The date fields of the sale without invoice: the issue date (not empty)
// while adding gives the sale date and the VAT date, and fills the texts
// when the name is empty (NonInvoiceSaleTexts); the sale date (not empty)
// proposes the VAT date again while adding; the VAT date is checked by
// VatDateRuleCheck.  The sale and VAT dates (and the issue date) warn when
// their year is not the working year.
int NonInvoiceIssueDateCheck(EntryField* field);
int NonInvoiceSaleDateCheck(EntryField* field);
int NonInvoiceVatDateCheck(EntryField* field);

// The rules of a typed VAT date `date` (CCYYMMDD, blank for none): 0
// accepts, -1 refuses (after the message).
int VatDateRuleCheck(const char* date);
int CashMethodVatDateCheck(const char* date);

// The latest VAT date of an intra-community supply sold on `saleDate`: the
// 15th day of the next month (CCYYMMDD into `out`, 9 bytes).
void IntraEuVatDateLimit(const char* saleDate, char* out);

// Alt+F8 "Sprawdź NIP-y": the NIPs of the register's filtered documents
// checked one after another (ScanRegisterNips).  0.
int VerifySalesNips();
