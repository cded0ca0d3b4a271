// Column export: the records of a table, with fields of related tables,
// written into a new dBASE table that other programs can read.  The values
// are described by the same TabuColumn entries as the column report; the
// user chooses on the screen "WYBIERZ DANE DO EXPORTU" which values to
// export and under which field names, may store that choice in Q5TABW.DBF
// (rows with WER "EXP"), and starts the export with F2.
#pragma once

#include "env/screen/screendef.h"

struct DbfTable;
struct TableScan;

// Runs the screen and, after F2, the export into the file named at the
// prompt (the default given by the caller).  27 when the screen was left
// with Esc (or the entries were more than 70), F2 (15360) when the export
// was made or the file prompt refused, -1 when the export failed (an
// existing file of that name is then left as it was).
int ustaw_export(TabuColumn* columns, TableScan* relation, DbfTable* table, const char* defaultFileName);
