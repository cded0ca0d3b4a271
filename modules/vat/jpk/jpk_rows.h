// The rows table written beside a JPK file (JpkRowRecord of the catalogue,
// JpkVatRowsBinding): one row per document of the file, and for JPK_FA one
// row per invoice line, holding every amount and text that goes into the
// file.  The exports build the rows while they scan the registers and then
// write the file from the table.
#pragma once

#include <string>

struct DbfField;
struct DbfTable;
struct JpkExportContext;

// The fields of the rows table, bound when it is opened.
struct JpkRowFields {
  DbfField *typ, *rec, *dav, *das, *daw, *dwy, *nrd, *nab, *adr, *nip;
  DbfField* k[51];  // k[n]: field Kn (10-39, 42-48, 50); null for the numbers the table lacks
  DbfField *p4a, *p4b, *p5a, *p15, *p16, *p17, *p18, *p19, *p19a, *p19b, *p19c, *p20, *p23, *pe2, *pe3, *pe3a;
  DbfField *rod, *kpk, *knr, *kof, *zza, *zpo, *p07, *p8a, *p8b, *p9a, *p9b, *p10, *p11, *p11a, *p12;
  DbfField *tdo, *bru, *net, *vna, *vod, *rn1, *rn2, *rn3, *rn4, *rc1, *rc2, *rc3;
};
// The bound fields (all null while the table is closed).
const JpkRowFields& JpkRows();
DbfTable* JpkRowsTable();

// Creates the rows table anew, empty, beside the file `path` (its name with
// the extension DBF, index MDX) and binds its fields.  0, or -1 after
// "Błąd otwarcia pomocniczej bazy danych!".
int CreateJpkRowsBeside(const char* path);
// Writes and closes the rows table (nothing when it is closed).
void CloseJpkRows();

// A new row: the append started and the record buffer blank.
void StartJpkRow();
// Appends the row: 0, or -1 (the engine's error is reset, so that the run
// can tell the user and end).
int AppendJpkRow();

// Field writers of the current row.
void SetJpkText(DbfField* field, const char* text);
void SetJpkAmount(DbfField* field, double value);
void SetJpkDate(DbfField* field, const char* date);  // CCYYMMDD (8 characters)

// The empty mandatory fields that BuildJpkSalesRow and the other row
// builders name with a positive result.
enum : int {
  kJpkEmptyNumber = 1,           // "numer dokumentu"
  kJpkEmptySellerNip = 2,        // "NIP sprzedawcy"
  kJpkEmptyBuyerNip = 3,         // "NIP nabywcy"
  kJpkEmptyReason = 4,           // "tytuł korekty"
  kJpkEmptyCorrected = 5,        // "nr faktury korygowanej"
  kJpkEmptyCorrectedPeriod = 6,  // "okres faktury korygowanej"
};
const char* JpkEmptyFieldName(int code);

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
// The warning that ends an export at a document with an empty mandatory
// field: "BŁĄD DANYCH!", the field, `documentLine` ("Dokument ... nr %s z
// %s.") with the number and the date as DD-MM-CCYY, "Eksport zostanie
// przerwany.".
void JpkDataErrorBox(const char* field, const char* documentLine, const char* number, const char* date);
// What a sales row of register 1 or 2 came to (`result` of the row
// builders): 0 when it was written; else the warning of the empty field
// (result > 0, with the document's number and `date`) or of the failed
// write (result < 0) shown, and -1.
int JpkSalesRowOutcome(int result, int registerNumber, const char* date);
// Two name lines trimmed and joined by one blank.
std::string JpkJoinedName(DbfField* first, DbfField* second);
