// The payer-data file "platnik.rep" that tells the ZUS payer program who
// the payer of a KEDU file is, written beside the file from an owner's
// monthly ZUS record and its partners row.
#pragma once

// Writes the file into the current folder for the current monthly ZUS
// record; the partners table is positioned on the owner's row `ownerCode`
// for the bank account.  A file already there is left as it is.  1 when
// written, 0 when it existed or could not be created.
int WritePayerDataFile(long ownerCode);
