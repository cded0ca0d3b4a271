// The printed VAT-7 and VAT-7K (and the declaration part of a JPK_V7
// record) on the form of its edition: the drawn form or the values alone on
// pre-printed blanks, two or three pages into a page file that the user
// previews and prints and that is kept as the period's stored printout; then
// the attachments the return declares (ORD-ZU, VAT-ZZ, VAT-ZT, VAT-ZD).
//
// The prints work on the current record of the returns table of the running
// list (Vat7Returns()); the VAT return kind is the list's.
#pragma once

struct PrintJob;
struct Vat7Variant;

// What one print of a return hands its pages and its VAT-ZD attachments.
struct Vat7PrintFlags {
  int zdAttachments = 0;        // VAT-ZD attachments of the return (eight rows each)
  int variant = 0;              // the form variant of the period
  const Vat7Variant* form = nullptr;
  char purpose = ' ';           // A01: '1' a return, '2' a correction
  char kindLetter = 'M';        // 'K' for the VAT return kind 2, else 'M'
  int kind = 0;                 // the VAT return kind (1, 2, 13, 14)
  bool quarterly = false;       // the form is a VAT-7K (kinds 2 and 14)
  // Kept by the VAT-ZD print: the running totals of KNE and KPO and the
  // attachment being printed.
  double baseTotal = 0, taxTotal = 0;
  int attachment = 0;
};

// The flags of the current record for the period (the month, or the quarter
// of a quarterly return); the VAT-ZD attachments counted in the open
// bad-debt table (opened for the count when closed).
void MakeVat7PrintFlags(Vat7PrintFlags* flags, int period);

// The name of the printed form: "VAT-7K" for the quarterly kinds, else "VAT-7".
const char* Vat7PrintedFormName(int kind);

// Fills page `page` (1-3) of the form: `text` receives the page template
// (129 x 63, or the blank 79 x 63 of a pre-printed form) with the VAT-7K
// texts written over it, `values` the values at their slots; `slots` is the
// slot table of the form (200 bytes).  The page is left in DeklCtx for the
// page file (its highest row written).  0, or -1 when the page does not
// exist or its resources are missing.
int FillVat7Page(const Vat7PrintFlags& flags, int page, bool preprinted, const unsigned char* slots, char* text,
                 char* values);

// Prints the return of the period (the month, or the quarter of a quarterly
// return): the option dialog, the form, then its attachments (also after Esc
// in the dialog).  0, or the result of the VAT-ZD print.
int PrintVat7Return(int period);

// Prints the stored printouts of the period again: the form, then the stored
// attachments the return declares.  0.
int ReprintVat7Archive(int period);
