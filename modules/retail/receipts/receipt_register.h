// The receipt register: the receipts of the working year (Q5PARA??.DBF)
// listed with their item lines below, added (kind, items at once, remarks,
// buyer NIP; numbered under the tables' locks when saved, under the AKT
// mark), changed, renumbered, paid and deleted.
#pragma once

// The register over the open receipts, items, invoices and accounts tables:
// 0 after Esc, -1 when it cannot be built.
int ReceiptRegister();

// The lines of the current receipt edited (adding: fiscal printing of lines
// allowed) and its totals set in the record buffer: NET, VAT, BRU and ZAP
// (the gross sum).  1 done, 0 when the window or the sums failed.
int EditReceiptItems(int mode);
// The payment of the current receipt's invoice: "Wprowadź kwotę płatności".
int ReceiptPayment();
