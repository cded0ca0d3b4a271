// The conversion of the report-layout table Q5TABW.DBF from one year to
// the next: the table of one folder, and the tables of the data root and of
// every firm folder of the firm catalogue.  Each folder's path goes on a new
// line of the converter's output, followed by " -> OK" or " -> brak"; an
// error is logged and shown, and the folder's table stays as it was.
#pragma once

// The name of the table, of its temporary copy and of its index.
inline constexpr char kTabwTable[] = "Q5TABW.DBF";
inline constexpr char kTabwCopy[] = "Q5TABW$$.DBF";
inline constexpr char kTabwIndex[] = "Q5TABW.MDX";

// Converts the table of `folder` (code page, with its trailing separator)
// from `year`: the table is held for this station alone while its copy is
// written record by record beside it, the copy takes the table's name in one
// step and the index is removed, so that the next opening rebuilds it.  0
// when converted or when the folder has no table; -1 when the folder failed
// (the table is unchanged and no copy is left).
int ConvertTabwFolder(const char* folder, int year);

// The table of the data root, then (with `catalogue`) the table of every
// firm folder named by an undeleted row of the firm catalogue.  0 when no
// folder failed, -1 otherwise.
int ConvertTabwTables(int year, bool catalogue);
