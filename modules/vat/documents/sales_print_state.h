// What the printouts of a sales document share: the print state of the one
// printout that runs (kind, price basis, language, currency of amounts, the
// sums by VAT rate), the fields of the document (the sales register's table,
// SalesBinding), of its positions (SalesItemsBinding) and of the seller
// (the taxpayer table), the walk over the document's positions, and the
// texts every sales printout prints the same way: the title word of the
// kind, the document number, the procedure-mark line, the sale date and the
// seller, buyer and recipient blocks.
#pragma once
#include <string>

#include "common/docprint/print_parts.h"
#include "common/fields.h"

struct DbfField;

namespace docprint {

struct PrintPage;

struct SalesPrintState {
  int docKind = 0;
  int registerKind = 1;
  bool grossMode = false;         // "od brutto"
  bool noVatForm = false;         // the bill without VAT ("RZW")
  bool advanceInvoice = false;
  bool finalInvoice = false;      // "KOŃCOWA": settles advance invoices
  bool collectiveInvoice = false; // "ZBIORCZA": settles pro forma invoices
  bool euSimplifiedNote = false;  // the intra-EU triangular simplified invoice note
  bool english = false;           // "Wersja językowa" 1
  char amountsIn = 'P';           // "Kwoty w": 'P' PLN, 'W' currency, 'O' currency and PLN
  std::string currencyCode = "PLN";
  VatRateSums docSums{};
  VatRateSums advanceSums{};
  bool reverseCharge = false;     // a position was printed as reverse charge
};
// The state of the printout that runs.
SalesPrintState& SalesPrint();
// Cleared for a new printout of the current document; the language and
// the currency follow the print settings of the open job (call it after
// init_prn).
void ResetSalesPrint(int kind, int registerKind);
// The language and currency of the open job's settings into the state.
void TakePrinterSettings();

// Starts the print job of a sales printout over the sales table: init_prn
// under the form name and the job title, `flags` the settings its dialog
// shows; then the job's language (Polish only unless `englishForm`) and
// currency into the state.  False, with the job ended, when it did not
// start (no printer, the dialog cancelled).
bool StartSalesPrintJob(const char* form, const char* title, int width, int flags, bool englishForm);

int WorkingYear();

// ---- fields -------------------------------------------------------------------------

DbfField* DocField(const char* name);   // the current sales document
DbfField* PosField(const char* name);   // the current position
DbfField* FirmField(const char* name);  // the seller (the taxpayer table)
double PosNumber(const char* name);
long PosLong(const char* name);
char PosChar(const char* name);
double DocNumber(const char* name);
long DocLong(const char* name);
char DocChar(const char* name);
// The field's text without leading and trailing blanks ("" for a null field).
std::string TextOf(DbfField* field);
// The date in full ("24-03-2025"), or "" when the field holds no date.
std::string FullDate(DbfField* field);
// The document's number as printed: OSM when RE4 is 'N', else PRE/NRV/POS.
std::string DocumentNumber();

// The rate amounts are converted with: the position's (document's) KVA when
// "Kwoty w" is 'P', else 1.
double PositionRate();
double DocumentRate();

// ---- positions ----------------------------------------------------------------------

// Positions the positions table on the first position of the current
// document (stored order): true when there is one.
bool FirstDocumentPosition();
// The next one: false at the end of the document's positions.
bool NextDocumentPosition();
// The first position of the document; " Brak pozycji !" and false when
// there is none.
bool CheckDocumentHasPositions();

// ---- texts --------------------------------------------------------------------------

// The title word of the kind (see the sales invoice printout).
std::string PrintedKindName(int kind, int english, int registerKind);
// "PROC: ..." with the names of the procedure marks NKV set and, with
// `withGtu`, the numbers of the GTU marks NKK; with `showWindow` both are
// shown in a message window first.
std::string ProcedureMarksLine(int showWindow, int withGtu);
// True when the register options print the marks and the document has one.
bool ProcedureLineDue();
// The place of issue and the issue date in full, joined by one blank.
std::string PlaceAndIssueDate();
// The sale date's caption (without its colon) and value: the month of DAS
// or the date in full, by the options and the working year.
std::string SaleDateCaption();
std::string SaleDateValue();
// The text of message `id` of the module.
std::string Message(unsigned id);
// The title word and the number, as the continuation headers print them
// ("FAKTURA nr 1/2025").
std::string TitleAndNumber();

// ---- blocks of the header -------------------------------------------------------------

// The seller from `row`: its rows as the invoice header gives them; the row
// after the block.
int PutSellerBlock(PrintPage* page, int row, const SellerStyle& style);
// The buyer from `row` and, when the document has one, the recipient; the
// row after them.
int PutBuyerBlocks(PrintPage* page, int row);
// "PESEL:" at 103 or "NIP:" at 105 (English "VAT No:" at 102) with the
// number, into the row.
void PutTaxNumber(PrintPage* page, int row, DbfField* number, const std::string& prefix);

}  // namespace docprint
