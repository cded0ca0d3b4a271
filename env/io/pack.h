// Packing a table (removing its deleted records) and making a unique
// temporary file name.
#pragma once

struct DbfTable;
struct File;

// Removes the deleted records of the table and rebuilds its indexes, under
// the lock of the whole table and its index files (released afterwards).
// 0, the lock status when another station holds the table (nothing is then
// changed), or an engine error.
int d4pack(DbfTable* table);

// Leaves the name of a new, empty temporary file TEMP0000.TMP to
// TEMP0999.TMP in the current folder in `name` (13 bytes at least); a name
// that exists already is skipped.  The file record is used for the creation
// and is closed again.  When `name` already holds a name, 0 at once.  0, or
// -1 with the name cleared.
int open_tmp(File* file, char* name);
