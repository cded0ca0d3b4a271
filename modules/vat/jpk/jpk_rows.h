// The row builders of the sales registers' JPK files over the rows table
// (jpk_rows_table.h).
#pragma once

#include <string>

#include "common/jpk/jpk_rows_table.h"

struct DbfField;
struct JpkExportContext;

// The sales row of the current document of register 1 (main handle) or 2
// (second handle) from the document sums of the context; `variantLevel` 0
// for JPK_VAT, the JPK_FA variant 1 to 4 for JPK_FA.  0 appended, -1 the
// append failed, or a kJpkEmpty* code (nothing appended).
int BuildJpkSalesRow(JpkExportContext* context, int registerNumber, int variantLevel);
// The 'S' row of an OSS invoice (the current document of the main handle)
// from the OSS part of the sums and the context's exchange rate.  Results
// as BuildJpkSalesRow.
int BuildJpkFaOssInvoiceRow(JpkExportContext* context);
// Adds the current position of an OSS invoice (main handle) to the OSS
// rate slots and the gross of the sums.
void AddOssItemToJpkFaSums(JpkExportContext* context);
// Appends the 'W' row of the current position of register 1 (main handle)
// or 2 (second handle); `amountsInCurrency` 1 keeps the document currency,
// 0 converts at the position's rate KVA.  0, or -1 when the append failed.
int BuildJpkFaItemRow(int registerNumber, int amountsInCurrency);

// Clears the sums of one document: the declaration sums, the sums of every
// row, the purchase part and the OSS part.
void ClearJpkDocumentSums(JpkExportContext* context);
// The document text of the current header of register 1 or 2 as the rows
// carry it: the free-form number OSM when RE4 is 'N', else prefix/number/
// suffix (result ring, trimmed; empty when the document has none).
const char* JpkSalesDocumentNumber(int registerNumber);

// The address of a party as the rows carry it: the country (left out when
// it is "POLSKA"), the postal code (left out when it begins with a blank),
// the town and the street, trimmed and joined by single blanks.
std::string JpkPartyAddress(DbfField* country, DbfField* postalCode, DbfField* town, DbfField* street);
// Whether the date field (CCYYMMDD) lies in the period of the context.
bool JpkInPeriod(DbfField* date, const JpkExportContext* context);
// What a sales row of register 1 or 2 came to (`result` of the row
// builders): 0 when it was written; else the warning of the empty field
// (result > 0, with the document's number and `date`) or of the failed
// write (result < 0) shown, and -1.
int JpkSalesRowOutcome(int result, int registerNumber, const char* date);
