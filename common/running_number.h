// The running number of a record of a table that keeps one in a numeric
// field (REC): the highest number the table holds, plus one.  Unlike the
// record count it never repeats a number after the table was packed.
#pragma once

struct DbfTable;
struct DbfField;

// The highest value of the field over every record of the table (deleted
// ones too), plus one; 1 for an empty table.  The caller holds the table's
// lock, so that no other station takes the same number.  The record
// buffer, its changed mark and the position are kept.  -1 when a record
// cannot be read.
long NextRunningNumber(DbfTable* table, DbfField* field);
