// The generation of a VAT-27 period from the two sales registers: their
// documents and positions, each register locked whole while it is read,
// summed by buyer and kind; the period's rows are replaced only once both
// registers were read, under the lock of the VAT-27 table.
#pragma once

// " Generuj ": the period, the question before replacing its rows, the
// scans, the replacement, the printout and the offer of the XML file.  0, or
// -3 when the redraw of the list failed.
int GenerateVat27(int parameter);

// The generation of one period without the questions before it and the
// offers after it.  The number of rows written, or -1 when a register
// could not be read or locked or the VAT-27 table could not be locked
// (nothing changed).
int BuildVat27Period(int period);
