// The header entry of a sales document: the two entry forms (layout A for
// kinds 1, 2 and 5 to 11, layout B for the corrections 3 and 4) with their
// field routines and the rules that switch fields on and off by kind,
// register and year; the defaults of a new document; the normalisation of a
// document opened for change; the form's buffers and labels; and the glue
// to the positions entry (F4/F5) and the paid amount.
//
// Everything works on the current record of the running register's
// documents table (SalesBinding) and the register's state.
#pragma once
#include <string>

struct EntryField;
struct SalesRegisterState;

// Builds the entry and display controls of the layouts into the state.
void DefineSalesForms(SalesRegisterState* state);

// The browse hook run when a new record is filled: the kind's pick of the
// corrected kind, the delivery type (from 2024), the number prepared, the
// defaults, and the blank document appended under the table's lock (REC =
// record count + 1).  0, or -1 when the add stops (Esc in a pick, the
// number not given, the append failed): nothing is appended then.
int NewSalesDocumentDefaults();
// Who issues a new document (WYS): the register options' default issuer,
// or when that is empty the logged-in user's name.
std::string IssuingPerson();
// The browse hook run when a document is opened for change: its layout,
// the switches of its fields and the repair of missing defaults in the
// record buffer.  Nothing is written here: the repaired values are stored
// with the change (F2), and Esc leaves the stored document as it was.
void PrepareSalesDocumentModify();
// The form's buffers of the current record (receipt number, the split
// payment and the marks displays) and the margin marks of NKV.
void FillSalesFormBuffers();
// The labels the form's page lacks, by kind, register and options.
void SalesFormLabels();
// The form again after a check or a key changed what it shows.
void RedrawSalesForm();
// Switches the fields of the open layout on and off for the current
// record's kind (STA, KSM, the receipt number and the sort).
void SwitchSalesFormFields();

// The sale without invoice (kind 5), whose window the register opens
// itself: its layout put into the browse's form; the defaults of a new one
// appended blank (the number prepared, then TYV 5, SDR 2, paid in cash on
// the working date, domestic); the preparation of a stored one for its
// window (`modify`: its missing defaults repaired in the buffer only) or
// for the preview; and the texts of its name and description from its kind
// RE5 and the month of `date` (CCYYMMDD): NA1 "%s - %s %04i", OP1
// "sprzedaż - %02i.%04i" with the month of the stored issue date, OP2.
void SelectNonInvoiceLayout();
int NewNonInvoiceSaleDefaults();
void PrepareNonInvoiceSale(bool modify);
void NonInvoiceSaleTexts(const char* date);

// The summed positions into the header (AskSplitPayment) and the marks'
// displays refreshed.
void SalesSumsIntoHeader();

// The positions of the current document (SalesPositionsBrowse) with the
// price basis `basis` (1 net, 2 gross; 0 the document's TRY), refused for
// an OSS document without a country; then the sums into the header
// (AskSplitPayment).  The result of the browse (-1 failure, 0 unchanged,
// 1 changed), or -1 when refused.
int EnterSalesPositionsWithBasis(int basis);
// The same with the document's own basis.
int EnterSalesDocumentPositions();
// Key routine of the form fields that leave for the positions: in add mode
// F4 and F5 open the positions (or, in the mode "Tylko suma stawek VAT"
// and not for OSS, the rate sums) with the basis of the key, the margin
// documents always at gross prices, option 128 deciding otherwise (1 net,
// 2 gross, 3 F4 net / F5 gross); Enter is returned after them.
int SalesPositionsKey(EntryField* field, char* buffer, long value);
// The check of the typed paid amount KZA.  0 accepts, -1 refuses.
int SalesPaidAmountCheck(EntryField* field);

// The price basis of the positions keys for the current document: 2 for a
// margin document (kind 8 or a correction of one), else by option 128 and
// the key (F4 net, F5 gross when the option is 3).
int SalesPriceBasisOfKey(int key);
