// The entry side of the ledger: the form in which one entry is added or
// changed, the hooks of the browse's add and modify routines around it, the
// numbering of new entries and the checks and keys of the form's fields.
//
// A new entry's number is only proposed when its form opens; it is taken
// again from the table itself while the whole table is locked for the
// append, so that two stations adding at once never share a number.
#pragma once
#include <cstdint>

struct EntryField;
struct EditCtrlDefinition;

// ---- the hooks of the browse (0 lets the browse go on) --------------------------------

// Before the form of a new entry: the proposals.  -1 when memory runs out.
int PrepareNewLedgerEntry();
// The fill routine of lock_and_append, with the table locked: takes the
// number and builds the date.  -1 refuses the append.
int CompleteNewLedgerEntry(int done);
// The numbering itself, for every appender of entries: with the ledger's
// file lock held, the entry number (the last entry's in month-and-number
// order plus one, 1 for an empty ledger) and the identifier REC (the record
// count plus one) go into the record buffer.  0, or -1 on a positioning
// error.
int NumberNewLedgerEntry();
// After a new entry was appended: the payment follow-up.
int AfterLedgerAppend();
// Before the form of a change.
void BeginLedgerEdit();
// The form of a change was left with Esc: "Pozycja nie została zapisana.".
int LedgerEditCancelled();
// Before a changed entry is written; non-zero: not written.
int CompleteLedgerEdit();
// After a changed entry is written.
int AfterLedgerEdit();

// ---- the form --------------------------------------------------------------------------

// The controls of the add/modify form (the B+R row only when `withResearch`)
// into the caller's table.
void DefineLedgerForm(EditCtrlDefinition* table, int bytes, int withResearch);

// ---- checks and field routines -----------------------------------------------------

// 0 when the date exists, else "Nielegalna data !" with the date and -1.
int ValidateEntryDate(int day, int month, int year);
// The days of a month of a year (February 29 in a leap year).
int LedgerMonthDays(int month, int year);
int ValidLedgerMonth(EntryField* field);
int ValidLedgerDay(EntryField* field);
int CheckLedgerDocumentNumber(EntryField* field);
int LedgerStatusKey(EntryField* field, char* buffer, long value);
int LedgerPercentKeys(EntryField* field, char* buffer, long value);
int ValidLedgerAccount(EntryField* field);
// Mode 0 the entry form (with the registry lookup), 1 the filter item.
int LedgerContractorKeys(EntryField* field, char* buffer, long mode);
// The mode is the field's key value.
int ValidLedgerContractorCode(EntryField* field);
// The current contractor (Q5KHNT) into the ledger's record buffer.
void CopyContractorToLedgerEntry();
// F6 "GUS wg NIP": the entry's name and address from the statistical
// register.  The key handed back to the entry loop, or -1.
int FillLedgerEntryFromGus(EntryField* field, char* buffer);
// The skip routines of the status and month fields and of the address
// lines after a contractor copy.
int LedgerSkipOnceKey(EntryField* field, char* buffer, long value);
int LedgerAddressSkipKey(EntryField* field, char* buffer, long value);
