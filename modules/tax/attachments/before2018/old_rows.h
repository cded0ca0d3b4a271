// The attachment rows of the working years before 2018: the preparation
// the older editor runs first (the kind offered by the return's list, the
// person, the numbering, the pre-fill from the return) and the builders of
// the rows from the books (PIT-28/A and PIT-28/B from the lump-sum
// advances; PIT/B is BuildAttachmentRows of pitb_rows.h).  Rows have no
// detail row in these years.
#pragma once

struct AttachmentContext;

// 1 when a row is ready in the record buffer with *ordinal set; 0 when the
// user left the kind list with Esc or the rows were built and appended
// (the context's attachment kind is then 0).
int PrepareAttachmentRowOld(AttachmentContext* context, int* ordinal);

// The number of the current return's rows of the context's kind (of both
// persons: these years number the rows across them).
int CountAttachmentRowsOld(const AttachmentContext* context);

// The new rows of these years (the buffer blanked, keys and the person's
// identification from the return): PIT-28/B of the taxpayer, PIT/O with
// the children's marks (A15, A16 only from 2016), PIT/UZ with its amounts
// from the return.
int NewPit28BRowOld(int ordinal);
int NewPitORowOld(int ordinal);
int NewPitUZRowOld();

// The PIT-28/A row (ordinal 1) from the partner's lump-sum advances: the
// activity amounts of the periods held whole (UDZ 100) and the further
// amounts held whole by their own shares, by rate; from 2016 the 2 % revenue
// (ERO) whatever the share.  Stamped and appended when `append`.  0, -1
// when a table is missing or the append failed.
int ImportPit28ARowsOld(bool append);

// The PIT-28/B rows of the partner, one per pair of distinct shares, each
// computed by the six rates of these years and appended.  True when at
// least one share was found.
bool BuildPit28BRowsOld();
