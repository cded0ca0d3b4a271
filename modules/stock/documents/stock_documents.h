// The stock documents' units that the register's hooks, the positions
// window, the sums and the exchange share: numbering, the positions of a
// document (found by the header's REC), the totals from them, the check of
// the header against them, the deletion of a document's positions with
// their bookings taken back, and the completion of a new document.
//
// Documents are written under the AKT mark: 1 while the header and its
// positions are being written, 0 once the header's totals agree with its
// positions.  The positions table is always locked after the document
// table (or its header record).
#pragma once
#include "modules/stock/documents/stock_twins.h"

// The tags of the two tables (their order in the layouts).
enum : int { kDocumentsByNumber = 0, kDocumentsByDate = 1, kDocumentsByName = 2, kDocumentsByRec = 3 };
enum : int { kPositionsByNumber = 0, kPositionsByDate = 1, kPositionsByName = 2, kPositionsByDocument = 3 };

// The highest number on the number tag + 1 (1 for an empty table); the
// tag in use and the current record are restored.  -1 on an engine error.
long NextStockDocumentNumber(const StockTwin& twin);
// Whether another document than record `except` (0: none) has the number:
// 1 yes, 0 no, -1 an engine error; the tag and record are restored.
int StockDocumentNumberExists(const StockTwin& twin, long number, long except);
// Puts the positions table on the first position of the document `rec`
// (its tag of documents selected): 0 found, 3 none, or an engine error.
int SeekFirstStockPosition(const StockTwin& twin, long rec);
// The current position belongs to the document `rec`.
bool PositionOfDocument(const StockTwin& twin, long rec);
// NET, VAT and BRU of the current header := the sums of its positions'
// WAN, WAV and WAB, each rounded to 2 places (record buffer only).  0 or -1.
int SumStockDocumentPositions(const StockTwin& twin);
// The header's NUM, DAT and REC written into each of its positions and the
// header's totals compared with theirs; a difference shows "Nie zgadza się
// podsumowanie dokumentu z sumą pozycji !" / "Skontroluj pozycje !".  The
// caller holds the positions table's lock.  0, or -1.
int CheckStockDocument(const StockTwin& twin);
// Takes back the booking of each position of the current header and
// deletes it, under the positions table's lock, with AKT 1 written on the
// header first.  0 when no position is left; -1 when the lock, a write, a
// seek or a taking-back failed: the header stays (with AKT 1) with the
// positions not yet taken back, so a second deletion finishes the job.
int DeleteStockDocumentPositions(const StockTwin& twin);
// The quantity a position's booking subtracts from the goods stock
// (+ILO for an issue position, -ILO for a goods-in one).
double BookingChange(const StockTwin& twin, double quantity);
// Completes the current header appended for an add (AKT 1 written; the
// next automatic number under the document table's lock when `autoNumber`
// is 'T'; the totals check under the positions table's lock, then AKT 0).
// 0 done; 1 the issue document stays with AKT 1 after a failed check; -1
// failed (the caller removes the document).
int CompleteStockDocument(const StockTwin& twin, char autoNumber);
