// The VAT invoice issued for a receipt: its number (type 9 with a prefix,
// number and suffix kept in the receipt) and its header row in the invoice
// table (buyer, payment, remarks, marks), created, changed and deleted from
// the receipt register over its open tables and the current receipt.
#pragma once

struct ReceiptNumber;

// The current receipt's invoice row (by its REC) into the invoice table's
// buffer: 0 found, 1 none (the buffer blanked), -1 an engine error.
int SeekReceiptInvoice();

// The number window "FAKTURA DO PARAGONU" over `number` (its kind, prefix
// and suffix given; the next free number proposed when its number is 0):
// 0 when a free number was accepted (left in `number`), -1 otherwise.
// Record `except` of the receipts (0 none) does not count as taking it.
int AskInvoiceNumber(ReceiptNumber* number, int except);

// The register's items, each on the current receipt: a new invoice (its
// number, then the window; the print menu's second item offered after it),
// the window over the existing one, and its removal ("Czy usunąć pozycję ?",
// the receipt's invoice fields blanked even when the row is missing).
// Each returns what the register's redraw returns; 0 when nothing changed.
int CreateReceiptInvoice();
int ModifyReceiptInvoice();
int DeleteReceiptInvoice();
// The invoice renumbered through the number window (its own number free).
int RenumberReceiptInvoice();

