// The JPK_FA file of the invoices issued for receipts (" JPK fakt." of the
// receipt register): every receipt of a period with an invoice (type 1 or
// 9) and its header row becomes an 'S' row of the rows table beside the
// file, each of its items a 'W' row, and the file is written from the rows
// in the JPK_FA edition of the working date by the sales registers' writer.
// The receipt, item and invoice tables are locked whole while the rows are
// built and let go when the export ends; a row that cannot be written stops
// the export without a file.  Nothing is registered.
#pragma once

struct JpkFaVariant;

// The sums of one invoice's lines by VAT code (the table of slots in
// receipt_jpk_fa.cpp).
struct ReceiptJpkSums {
  enum Slot : int {
    kBasic, kReduced1, kReduced2, kTaxi, kZero, kExempt, kNoRate, kOutside, kServicesExport, kZeroRefund,
    kSlotCount
  };
  double net[kSlotCount] = {}, vat[kSlotCount] = {};
  double totalNet = 0, totalGross = 0;
};

// " JPK fakt.": -1 when the work record cannot be taken, 0 when the tax
// offices or the taxpayer table cannot be opened, else the register's
// redraw from its first record.
int ExportReceiptInvoicesJpkFa();

// Adds the current item (net, VAT and gross by its VAT code) to the sums;
// a line of code 5 warns "Stawka VAT nieodpowiednia dla typu dostawy !" with
// the item's receipt number.
void AccumulateReceiptLineVat(ReceiptJpkSums* sums);
// Appends the 'W' row of the current item under the invoice number: 0, or
// -1 when the append failed.
int WriteReceiptLineRow(const char* invoiceNumber);
// Appends the 'S' row of the current receipt and its invoice header: 0; 1
// the invoice number is empty, 2 the seller's NIP (nothing appended then);
// -1 the append failed.  `older` for the editions 1 and 2.
int WriteReceiptInvoiceRow(const ReceiptJpkSums& sums, bool older);
// The proposed file name (result ring) of the working year, month (0: a
// period of several months) and number, by main option 74.
const char* ReceiptJpkFaFileName(int year, int month, int number);

// The append of the rows (AppendJpkRow); tests replace it to make one fail.
extern int (*ReceiptJpkAppendRow)();
