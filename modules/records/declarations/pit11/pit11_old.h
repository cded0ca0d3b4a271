// The per-employee PIT-11 information of the working years before 2018:
// one row of the yearly table Q5PI11 per employee, computed from the year's
// salary rows and contracts, completed in a four-page window, written as
// the e-declaration of the year's variant.
#pragma once

// The employees list's " PIT-11 " items: " Oblicz ", " Drukuj " (and
// " PIT-11 " under " Archiwum " with `archive` 1), " Eksportuj ".  Each
// lets the user pick the person first.
int ComputePit11Old(int);
int PrintPit11OldMenu(int archive);
int ExportPit11Old(int);

// The stored printout of the current row (and its ORD-ZU page for a
// correction), shown and printed again.
int ReprintPit11OldArchive();
// The e-declaration of the current Q5PI11 row for the current employee:
// address kind 10 when none was chosen yet; `automatic` names the file
// without asking.  0 when the file was written and registered, else -1.
int WritePit11OldXml(int addressKind, int automatic);
