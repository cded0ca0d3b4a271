// The goods notes: the goods issue note WZ of a sales document (" WZ " of
// the basic sales register's print menu) and the goods receipt note PZ of a
// purchase document (" PZ " of the purchase register's print menu).  Both
// list the document's goods positions only, at its price basis, converted
// into złote at its VAT rate, with page carry-over; each note has its own
// number and date, stored in the document (sales NWZ and DWZ, purchases
// NPZ and DPZ).
//
// A note number is unique in its table (the WZ numbers of pro forma
// invoices excepted): it is checked when it is typed and checked again and
// stored under the lock of the whole table, so that two stations printing
// notes at once never store one number twice.
#pragma once
#include <cstdint>

enum GoodsNote : int { kGoodsIssueNote = 1, kGoodsReceiptNote = 2 };

// The menu items; both redraw the register at the document.  0.
int PrintGoodsIssueNoteAction(int parameter);
int PrintGoodsReceiptNoteAction(int parameter);

// The note of the current document of the open sales (purchase) table, whose
// positions have the document's REC `document`.  1 when a print job ran,
// else 0.
int PrintGoodsIssueNote(long document);
int PrintGoodsReceiptNote(long document);

// 1, after message `messageId` (0: none), when another document of the
// note's table than the current one (with `modifying`; any document
// without) holds the note number; else 0.  The WZ numbers of pro forma
// invoices (kind 6) do not count.  The table's current record and buffer
// are kept.
int GoodsNoteNumberUsed(int note, long number, int modifying, unsigned messageId);

// The highest numeric note number of the table (0 when none), or -1 when
// the table could not be read.
long HighestGoodsNoteNumber(int note);
