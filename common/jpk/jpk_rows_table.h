// The rows table written beside a JPK_FA or JPK_VAT file (JpkRowRecord of
// the catalogue, JpkVatRowsBinding): one row per document of the file, and
// for JPK_FA one row per invoice line, holding every amount and text that
// goes into the file.  The exports build the rows while they scan their
// tables and then write the file from the table; the sales registers and
// the receipt invoices share it.
#pragma once

#include <initializer_list>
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

// The warning that ends an export at a document with an empty mandatory
// field: "BŁĄD DANYCH!", the field, `documentLine` ("Dokument ... nr %s z
// %s.") with the number and the date as DD-MM-CCYY, "Eksport zostanie
// przerwany.".
void JpkDataErrorBox(const char* field, const char* documentLine, const char* number, const char* date);
// Two name lines trimmed and joined by one blank.
std::string JpkJoinedName(DbfField* first, DbfField* second);
// Small readers of a field that may be null.
double JpkNum(DbfField* field);
int JpkInt(DbfField* field);
char JpkChar(DbfField* field);
// The field's text trimmed on both sides (result ring); "" for null.
const char* JpkText(DbfField* field);
// Texts joined by single blanks, the empty ones left out.
std::string JpkJoinedText(std::initializer_list<std::string> parts);
// A postcode field's text trimmed; "" when it holds no digit (a code left
// empty keeps only the "-" of its picture "99-999").
std::string JpkPostalCode(DbfField* field);
// The taxpayer's tax number (open taxpayer data) as the rows carry it:
// digits only, a two-letter country prefix dropped; "" when it has none.
std::string JpkSellerNip();
