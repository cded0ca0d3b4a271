// The JPK files of the VAT registers: the menu handlers of the JPK_VAT
// register export (" menu cd " / " JPK_VAT rejestr ") and of the JPK_FA
// export and import of the sales registers (" JPK_FA eksport ",
// " JPK_FA import ").
//
// Every export reads the registers under whole-table locks taken before
// anything is written: a register another station holds makes the run wait
// ("Oczekiwanie na dostęp do danych."), and Esc ends it with no file, no
// rows table and no register row.  A file is written whole under a
// temporary name and registered in the e-filing register only once it
// stands complete under its own name.
#pragma once

// " JPK_VAT rejestr ": the registers of a period of the working year as a
// JPK_VAT (3) file, kind 103 of the e-filing register.  0, or -1 when the
// work record cannot be allocated.  Every table is closed at the end.
int JpkVatRegisterExport(int parameter);

// " JPK_FA eksport " of the running sales register (1 the sales register,
// which takes the invoices of the auxiliary register to, 2 the auxiliary
// register): the invoices of a period as a JPK_FA file of the edition the
// working date selects, kind 101 of the e-filing register.  The browse is
// redrawn from its first record; its result, or -1 when the work record
// cannot be allocated.
int JpkFaInvoiceExport(int registerNumber);

// " JPK_FA import " of the running sales register (1 or 2): the invoices
// and invoice lines of a JPK_FA file of the taxpayer and the working year
// as documents and positions of the register.  A file whose contents
// disagree with its own counts, or that declares a DOCTYPE, is refused
// before anything is written.  The browse is redrawn at the record that
// was current; its result (0 at once when the taxpayer record cannot be
// opened).
int JpkFaInvoiceImport(int registerNumber);
