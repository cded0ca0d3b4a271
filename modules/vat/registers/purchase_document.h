// Small operations on the current purchase document (PurchasesBinding)
// that the register, its positions and its later operations share: the
// caption naming the document, the write that keeps the header in step
// with the positions, and the check of a new VAT settlement date.
#pragma once

struct EntryField;

// "Faktura", "Rachunek", "Faktura korygująca", "Rachunek korygujący",
// "Faktura VAT RR", "Faktura mały podatnik" for kinds 1 to 6, "" else.
const char* PurchaseKindName(int kind);

// The words kind name, "nr", the document number (NRV and NKV) and "z"
// with the issue date DAM as "DD-MM/YY", trimmed and joined by single
// blanks (a result string, program code page).
const char* PurchaseDocumentCaption();

// Locks the positions table, copies the header's fields into the positions
// and compares the header's totals with their sums (the difference is
// shown: "Nie zgadza się podsumowanie dokumentu z sumą pozycji !"); only
// when they agree is the current document written.  The positions table is
// unlocked on every path.  0, or -1 when the lock, the check or the write
// failed (the document is then not written).
int WritePurchaseDocument();

// The check of a new VAT date typed into a date field (its data the
// CCYYMMDD text): a blank date is accepted; an invalid one refused; one
// before the date of receipt DZK warns "Data VAT mniejsza od daty zakupu !"
// and goes on; an unpaid document (ZAP 'N') of kind 6 without the VAT cash
// method, or of any acquisition type but 2 with it, is refused with
// "Dokument niezapłacony !".  0 accepts, -1 refuses.
int CheckNewVatDate(EntryField* field);
