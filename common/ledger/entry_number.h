// The number a new entry of a book (the revenue and expense ledger, the
// lump-sum register) takes: the year's highest number plus one.
#pragma once

struct DbfField;
struct DbfTable;
struct DbfTag;

// The highest LPO of the open book plus one (1 for an empty book), read
// from its month-and-number order `monthTag` (STR(month,2,0)+STR(LPO,5,0)):
// the last entry of every month, since a posting into an earlier month or
// a re-post that moved an entry into a later one leaves the numbers out of
// month order.  The record buffer, position and tag are kept.  -1 on a
// positioning error.
long NextEntryNumberOfYear(DbfTable* book, DbfTag* monthTag, DbfField* lpo);
