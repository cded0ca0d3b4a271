// The window of one note and the numbering of the notes: a debit note
// (kind 1), a credit note (2) or an interest note (3) of Q5NOTY  .DBF.
#pragma once

enum : int { kDebitNote = 1, kCreditNote = 2, kInterestNote = 3 };
enum : int { kNoteAdd = 0, kNoteChange = 1, kNoteCopy = 3, kNoteView = 5 };

// The window over the open notes table (the current record in modes 1, 3
// and 5); the caller holds the table's lock in modes 0, 1 and 3.  1 when a
// note was stored, 0 otherwise, -1 when writing it failed.
int EditNote(int mode, int kind);

// Sets PRE, NUM and POS of the record buffer for a new note of the kind:
// the latest note of the kind by date (and record number) plus one, its
// prefix and suffix upper-cased; number 1 with blank prefix and suffix for
// the first note of the kind.
void NextNoteNumber(int kind);

// The highest number of the kind and prefix plus one (1 when there is
// none); the record being changed (recNo, 0: none) does not count.
long NextFreeNoteNumber(int kind, const char* prefix, long recNo);
// Whether another note (not record recNo) of the kind and prefix holds the
// number.
bool NoteNumberTaken(int kind, const char* prefix, long number, long recNo);

// The totals of the note in the window (or of the record buffer when no
// window runs): an interest note's KWO := NAL + ODS; KZA := KWO x KUR.
void RecomputeNoteTotals();
