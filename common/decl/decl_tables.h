// The tables the declarations share beyond the common catalogue: the
// income-tax scale of a year, the VAT OSS register, the VIU-DO returns and
// their rows, the euro rates of the OSS amounts and the lump-sum
// settlements from 2022.  Each opener creates a missing file, converts one
// of another structure and binds the fields and tags in definition order.
#pragma once
#include "common/tables/catalogue.h"

extern TableBinding TaxScaleBinding, OssBinding, ViuDoBinding, ViuDoRowsBinding, EbcRatesBinding, RyczaltYearBinding;

// Opens a layout of the declarations' own (not one of the catalogue) under
// `name` (yearly names with the year's digits), creating a missing file,
// and binds it; `withTags` false opens the table without its index.  0, or
// the opener's result.
int OpenDeclTable(const TableSource& source, const char* name, int year, int mode, TableBinding* binding,
                  bool withTags = true);

// The tax scale's file name of a year ("Q5TABE25.DBF").
const char* TaxScaleFileName(int year);
// The scale of the working year in the common card-file folder, without
// tags; a table without rows gets the law's scale of the year when the
// program keeps one for it (not with `lawsScale` false: a new scale the
// user is to type).  0, or -1.
int OpenTaxScaleTable(bool lawsScale = true);
// Deletes the scale file of the working year (the table closed); 0, or -1
// when the folder cannot be entered or there is no file to delete.
int DeleteTaxScaleTable();
int OpenOssTable(int mode);
int OpenViuDoTable(int mode);
// No tag selected: record order.
int OpenViuDoRowsTable(int mode);
// In the common card-file folder; no tag selected.
int OpenEbcRatesTable(int mode);
int OpenRyczaltYearTable(int year, int quarterly, int mode);
