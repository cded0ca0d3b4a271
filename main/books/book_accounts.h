// The bank accounts behind the entries of the books (the ledger and the
// revenue register): finding an entry's account and the browse filter
// routine that reads it.
#pragma once

#include <cstdint>

struct DbfField;

// Seeks the account with record number `record` (KON of an entry) in the
// accounts table by its number tag; the table's selected tag is kept.
// d4seek's answer: 0 found, above 0 not found, below 0 an error.
int SeekBookAccount(long record);

// The filter routine of a book's browse: first puts the accounts table on
// the current entry's account (`accountField`, the entry's KON; a blank
// record when there is none), for the account-number filter; then 45 (keep)
// when the filter set is off, else what the filter set says; -1 when the
// accounts table cannot be read.
int BookFilterRoutine(DbfField* accountField, intptr_t filterSet);
