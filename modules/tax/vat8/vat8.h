// VAT-8 and VAT-9M: the monthly returns of a firm that owes VAT on its
// intra-Community acquisitions (VAT-8) or on imported services and the
// supplies it is the taxpayer for as buyer (VAT-9M) without being an
// active VAT payer.  One record per month of the working year in the
// returns table of kind 8 or 9 (TaxVatReturns, opened by the menu item with
// the taxpayer and the e-filing register); the list, the entry window with
// its computation from the purchase register, its settlement and its
// carry-over, the payment order, the printed form and the XML file.
#pragma once

#include "common/tables/special.h"
#include "common/vat/vat_decl_sums.h"

struct Vat8Family;
struct Vat8Edition;
struct WigetDefinition;

// The working state of one list run.
struct Vat8ListState {
  const Vat8Family* family;
  const Vat8Edition* edition;  // of the month in the window
  int month;
  int mode;                    // 0 compute, 1 modify
  VatDeclSums sums;
  VatReturnRecord* record;     // the open returns table of the year and kind
  WigetDefinition* controls;   // the entry window's controls
};

// ---- the lists --------------------------------------------------------------------------

// The lists of the working year (message 238 up to 2016); 0.
int Vat8ReturnsList();
int Vat9mReturnsList();

// The entry window of the pointed month in compute (0) or modify (1) mode,
// with its save chain (XML, print, payment order): 1 when the return was
// saved, else 0.  The purchase positions and the returns table are locked
// by the caller.
int Vat8EntryWindow(Vat8ListState* state, int mode);
int Vat9mEntryWindow(Vat8ListState* state, int mode);

// ---- the pieces the window runs ----------------------------------------------------------

// The boxes of the record from the purchase positions of the state's month
// (the purchase positions table open), then the settlement.
void ComputeVat8Return(Vat8ListState* state);
// The settled boxes of the record: VAT-8's O14, O15 and O16, VAT-9M's O09.
void SettleVat8Return(VatReturnRecord* record, int kind);
// After the saved month: its surplus (VAT-8) and signer into the next
// month, or after December into January of the next year's table (made
// when missing).  A next month already sent is left as it is and the user
// told.  The working year's table stays open on the saved month (opened
// again after December; when that fails record->table is null).
void CarryOverVat8Return(Vat8ListState* state);

// ---- outputs ----------------------------------------------------------------------------

// The payment order of the month's return (the current record); 0.
int Vat8PaymentOrder(int month);
int Vat9mPaymentOrder(int month);

// The printed form of the current record (the month's); 0 or the print's result.
int PrintVat8Return(int month);
int PrintVat9mReturn(int month);
// The stored printouts of the month again; 0.
int ReprintVat8Archive(int month);
int ReprintVat9mArchive(int month);
// The page of the current record's form into `text` (the template or the
// blank page) and `values` (what the return fills in), width x 63 bytes
// each: width 129 on the full form, 79 on a pre-printed blank with the
// shift (rows, columns); 0, or -1 when a resource is missing.
int FillVat8PrintPage(int kind, int preprinted, int shiftRows, int shiftColumns, char* text, char* values);

// The XML file of the current record, registered for e-filing: automatic 1
// takes the made name and ends with message 20064, 0 asks for the name; 0.
int WriteVat8Xml(int automatic);
int WriteVat9mXml(int automatic);
// "VAT-8 2019-03(0) Firma.xml": the export number (less 100 from 100 on).
const char* Vat8XmlFileName(int exportNumber, int year, int month);
const char* Vat9mXmlFileName(int exportNumber, int year, int month);
