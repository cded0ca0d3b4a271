// The generation of a VAT-UE period from the registers: the sales register
// (and, from 2024, the advance invoices of the auxiliary one) and the
// purchase register are read with their positions, each locked whole, the
// documents grouped by their contractor's EU VAT number, and the summed rows
// replace the period's rows, but only when every register was read and no
// VAT number was rejected.  The rejected numbers are listed instead.
#pragma once

// " Generuj ": the period, the question before replacing its rows, the
// scans, the replacement, the printout and the offer of the XML file.  0, or
// -3 when the redraw of the list failed.
int GenerateVatUe(int parameter);

// The generation of one period without the questions before it and the
// offers after it.  0 when the rows were replaced (the counters of the rows
// written by kind in `counts`, may be null), 1 when VAT numbers were
// rejected (listed, the rows kept), -1 when a register could not be read or
// locked, or the VAT-UE table could not be locked (nothing changed).
struct VatUeCounts;
int BuildVatUePeriod(int period, VatUeCounts* counts);
