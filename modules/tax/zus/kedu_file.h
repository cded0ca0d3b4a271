// The KEDU file for the ZUS payer program: the settlement declaration
// ZUSDRA of an owner's monthly record with the reports of its insured
// persons (ZUSRCA, up to 2021 also ZUSRZA) and of their breaks (ZUSRSA),
// written through the XML writer in the layout of the declaration's period.
#pragma once

// The file of the current monthly ZUS record (an owner's) in the payer
// program's folder (with ZUS option 27 'T' the owner's own folder beside
// it), after the payer-data file: "ZUS <year>-<month>_<number> <surname>
// <first name>.xml".  0, or -1 when the file could not be made or a table
// failed while it was written (no cut file is left); kOwnerKeduRefused,
// nothing written, after the warning about a person without a title code.
enum : int { kOwnerKeduRefused = -2 };
int ExportOwnerKedu();

// One file of every owner's record of the month and number (after
// " Generuj "), in the payer program's folder: "ZUS <year>-<month>_<number>
// wspolnicy.xml".  0, -1 or kOwnerKeduRefused as above.
int ExportAllOwnersKedu(int month, int number);

// The file name and folder of the current owner's record, as the export
// writes them (result strings).
const char* OwnerKeduFileName();
const char* OwnerKeduFolder();
