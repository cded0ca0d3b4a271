// Small rules of the current sales document (SalesBinding) that the
// register, its entry, its filters and its keys share: which documents are
// invoices to receipts, the cash method of income tax (the mark PKA) with
// its two key routines, the margin marks of the procedure field and the
// guard of final invoices.
#pragma once

struct EntryField;

// An invoice to a receipt, whose receipt number is typed and whose sort is
// not entered: before 2024 register 1 kind 9 or register 2 kind 9 of sort
// 3 (or, for a new document, of entry mode 3); from 2024 kinds 9 and 10.
bool IsInvoiceToReceipt(int registerKind, int entryMode);

// The cash-PIT mark: candidates are kinds 1, 7 and 8 and the corrections
// of kinds 1, 7, 8 and 11; 1 for a candidate whose STV is 'T' and, when
// `ask`, whose PKA is 'T'; else 0.
int IsCashPitSale(int ask);
// The documents whose mark may be typed: kinds 1, 7 (not advance-settling
// final invoices, AKT 1 or 3) and 8, corrections of kinds 1, 7 and 8; 1
// when STV is 'T'.
int IsCashPitCandidate();
// Reads keys for a T/N field until 't', 'T', 'n' or 'N' (returned as 'T'
// or 'N') or a key that `leaves` says ends the field (returned as it is);
// any other key shows "Wybierz 'T'-Tak lub 'N'-Nie".
int ReadYesNoKey(bool (*leaves)(int key));

// Key routines of the one-character PKA field: 't' and 'n' as 'T' and
// 'N', any other character refused with "Wybierz 'T'-Tak lub 'N'-Nie", a
// control key returned as it is.  CashPitFlagKey also writes a typed 'N'
// straight into PKA; CashPitEntryKey passes over the field (Enter) for a
// document that is no candidate.
int CashPitFlagKey(EntryField* field, char* buffer, long value);
int CashPitEntryKey(EntryField* field, char* buffer, long value);

// The margin marks of the procedure field NKV from the margin kind KSM:
// character 6 (MR_T) for kind 1, character 7 (MR_UZ) for kinds 2 to 4.
void SetMarginProcedureMarks();
// Both margin marks cleared.
void ClearMarginProcedureMarks();

// From working year 2024: an operation other than 3 on a document whose
// mark is 1 or 3 shows "To jest faktura końcowa." / "Modyfikacje nie są
// wskazane." and gives 0; operation 11 on a document with AKT 1 shows
// "Faktura ma fakturę końcową." / "Modyfikacje nie są wskazane." and gives
// 0; otherwise (and before 2024) 1.
int WarnFinalInvoiceLinks(int operation, int mark);
