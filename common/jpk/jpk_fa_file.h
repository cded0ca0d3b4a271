// The JPK_FA file of an export, written from its rows table
// (jpk_rows_table.h) in one edition (jpk_fa_variants.h): the header of the
// period and tax office, the taxpayer as Podmiot1, one Faktura per 'S' row
// and one FakturaWiersz per 'W' row in the table's order, and the control
// sums of both.  The sales registers' export and the receipt invoices'
// export write their files with it.
#pragma once

struct JpkExportContext;
struct JpkFaVariant;

// Writes the file `path` whole (under a temporary name until it is
// complete) from the open rows table and the open taxpayer data, for the
// period of `period` and the tax office code `office`.  The number of
// invoices written; -2 when the file could not be created (the opening's
// alarm shown), -1 when it could not be written whole (nothing is left
// under its name either way).
long WriteJpkFaFile(const JpkFaVariant& variant, const JpkExportContext& period, const char* path,
                    const char* office);
