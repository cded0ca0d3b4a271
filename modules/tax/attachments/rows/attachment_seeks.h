// The seeks that find the attachment rows of the current return (the
// current record of AnnualReturnsBinding) in ReturnAttachmentsBinding, with
// the row's detail row of ReturnAttachmentDetailsBinding made current, and
// the income total of a person's PIT/B rows.
#pragma once
#include <cstdint>

struct DbfTable;
struct DbfTag;

// Puts the record of `table` back where it was when it goes: its tag and
// record (the end of the table when the record is gone).
struct KeptPosition {
  explicit KeptPosition(DbfTable* table);
  ~KeptPosition();
  KeptPosition(const KeptPosition&) = delete;
  KeptPosition& operator=(const KeptPosition&) = delete;
  DbfTable* table;
  DbfTag* tag = nullptr;
  int32_t record = 0;
};

// REC of the current return, -1 when the register is not open.
long CurrentReturnNumber();
// A field of the current return's amounts record (ReturnAmountsBinding,
// sought by the return's number when the current one is another return's);
// 0 without a record.
double CurrentReturnAmount(const char* name);

// True when the current attachment row belongs to the current return (its
// REK is the return's REC) and is of the kind; the detail table is then
// sought on the row's record number (a row without a detail row leaves the
// detail table off any row of it).
bool MatchAttachmentRow(char kind);

// The first row of the kind of the current return, in order of its ordinal
// (the kind, return and ordinal tag stays selected, so that the return's
// rows of the kind follow it); true with the row and its detail row
// current, false when the return has no row of the kind.
bool FindAttachmentOfKind(char kind);

// The same, accepting only the row of the person (A01 'P' the taxpayer, 'M'
// the spouse) with the ordinal.
bool FindAttachmentOfKindPerson(char kind, char person, int ordinal);

// The income (O27) summed over the current return's PIT/B rows of the
// person; the attachment row and the detail row current before stay
// current.  A return without any PIT/B row shows the warning 33 "Brak
// załącznika PIT/B" and gives 0.
double SumPitBIncome(char person);
