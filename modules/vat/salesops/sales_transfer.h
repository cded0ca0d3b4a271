// A sales document copied with its positions through the work tables of
// the firm's data folder, Q5SPEX?? (the document) and Q5ESEX?? (its
// positions), with Q5SOEX?? for its recipient when asked: the move of a
// document between the two sales registers (F4) and the invoice made from
// a pro forma invoice.  The work tables are created anew for every copy and
// closed, not deleted, afterwards.
#pragma once

struct DbfTable;

// The fields of `from`'s current record copied into the same-named fields
// of `to`'s record buffer (a field the other table lacks is left as it is).
void CopySalesRecordFields(DbfTable* to, DbfTable* from);

// The two halves of AppendRecordCopy: the new record started as the copy,
// and appended.
int BeginRecordCopy(DbfTable* to, DbfTable* from);
int EndRecordCopy(DbfTable* to);
// Appends to `to` a copy of `from`'s current record (the same-named
// fields), `change` adjusting the new record's buffer before the append.
// 0, or -1 when the append failed.
template <typename Change>
int AppendRecordCopy(DbfTable* to, DbfTable* from, Change change) {
  if (BeginRecordCopy(to, from) != 0) return -1;
  change();
  return EndRecordCopy(to);
}

// Creates the work tables of the working year in the data folder, or in
// `folder` when given (the exchange files of an export), the recipients'
// one with `recipients`.  0, or -1 (none is left open).
int CreateSalesWorkTables(int recipients, const char* folder = nullptr);
// Closes the work tables that are open.
void CloseSalesWorkTables();
// Copies the current document of the register (SalesBinding) with REC 1
// and its positions with REK 1 and REC from 1 (and, when the recipients'
// work table is open, its recipient row with REK 1) into the work tables;
// with `keepNumbers` (an export) every row keeps its REC and REK as they
// are in the register and the caller flushes the work tables.  0, 1 when
// the document has no positions (nothing is copied), -1 on a failure.
int CopySalesDocumentToWorkTables(int keepNumbers = 0);

// Moves the pointed document to the other register (direction 1 from the
// basic register to the auxiliary one as an invoice to a receipt, 2 back
// as an ordinary invoice): the copy is appended there, unposted, with its
// kind of that register; the caller then deletes the source.  0 when the
// document and all its positions were appended; -1 / -2 when register 1's
// positions / documents could not be opened (direction 2); another non-zero
// result for every other failure (the source stays).
int TransferSalesDocument(int direction);
