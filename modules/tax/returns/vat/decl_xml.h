// What the tax module's e-declarations (VAT-7, VAT-7K, VAT-7D, VAT-8 and
// VAT-9M) write alike: the root with its header, the taxpayer as the
// subject in the style of an edition, the detailed positions written from a
// table of element rules, and the export itself, which numbers the file in
// the e-filing register, writes it whole and only then registers it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "common/tables/special.h"

// The tax administration's schema host, the first part of every namespace
// (a text of the module's resources).
const char* TaxSchemaHost();
// The namespace at the host: host + path.
std::string TaxNamespace(const char* path);

// ---- root and header ---------------------------------------------------------------

struct DeclXmlForm {
  const char* formPath;       // the form's namespace path ("/wzor/2016/01/18/3120/")
  const char* etdPath;        // the "etd" namespace path
  const char* formCode;       // "VAT-7"
  int number;                 // kodSystemowy "<formCode> (<number>)" and WariantFormularza
  const char* schemaVersion;  // "1-0E"
};
// Opens "Deklaracja" with its namespaces and writes "Naglowek": the form
// code, the variant, CelZlozenia (P_7) of the purpose, Rok, the period
// element (`periodTag`: "Miesiac" or "Kwartal") and KodUrzedu.
void WriteDeclHeadXml(const DeclXmlForm& form, int purpose, int year, const char* periodTag, int period,
                      const char* officeCode);
// Closes "Deklaracja".
void CloseDeclXml();

// ---- the subject ---------------------------------------------------------------------

// How an edition writes the taxpayer (Q5PAWL.DBF, open on its record).
enum DeclSubjectStyle : uint8_t {
  kSubjectFirmBlock,         // the common taxpayer block, without the address
  kSubjectFirmBlockAddress,  // the common taxpayer block with the address
  kSubjectEtd,               // "etd:" on every element; a firm with its REGON (left out when blank),
                             // a person with the birth date
  kSubjectEtdInner,          // OsobaFizyczna and OsobaNiefizyczna plain; a person's elements "etd:" with
                             // the birth date; a firm plain without REGON
  kSubjectPlain,             // no prefix; a person without the birth date, a firm without REGON
  kSubjectEtdNoRegon,        // "etd:" on every element; a person with the birth date, a firm without REGON
};
// "Podmiot1" with rola="Podatnik" and the taxpayer in the style.
void WriteDeclSubjectXml(DeclSubjectStyle style);

// ---- the detailed positions ------------------------------------------------------------

// Element rules.  A row names up to two fields of the return record (their
// sum is the row's amount; a mark or a text is the first field's) and the
// box: the element "P_<box>".
enum DeclXmlRule : uint8_t {
  kDxSkipZero,   // the amount, left out when 0
  kDxAlways,     // the amount, also 0
  kDxPairFirst,  // this row (always) and the next (by its rule) when this amount is not 0
  kDxPairEither, // this row (always) and the next (by its rule) when either amount is not 0
  kDxPairSum,    // this row (always) and the next (by its rule) when their sum is not 0
  kDxMark,       // "1" when the mark is 'T', else nothing
  kDxYesNo,      // "1" when the mark is '1' or 'T', else "2"
  kDxOne,        // "1"
  kDxText,       // the text, or a date as CCYY-MM-DD; left out when blank
  kDxIf,         // the rows up to the matching kDxEnd only when the value is set (an amount above 0,
                 // a mark 'T'); writes nothing itself
  kDxIfEqual,    // the same when the whole amount equals the row's argument
  kDxEnd,
};
struct DeclXmlRow {
  int16_t first, second;  // fields (numbers of vat7_record.h); second -1 none
  uint8_t rule;           // DeclXmlRule
  int8_t arg;             // kDxIfEqual: the value compared
  int16_t box;            // the element's number; 0: the row is not written (nor its block's rows)
};
// Writes the rows' elements at `indent` from the record.
void WriteDeclRowsXml(const DeclXmlRow* rows, int count, const VatReturnRecord* record, int indent);
// An amount as the boxes write it: whole złoty, no "-0".
std::string DeclXmlAmount(double value);
// A two-decimal amount, no "-0.00".
std::string DeclXmlAmount2(double value);
// A date field as CCYY-MM-DD ("" when blank).
std::string DeclXmlDate(const char* date);

// ---- the export ------------------------------------------------------------------------

struct DeclExport {
  int registerKind;      // e-filing register kind (10, 11, 19, 20 ...)
  int year, period;
  int purpose;           // 1 a filing, 2 a correction (the record's A01)
  int automatic;         // 1: the made name without asking, and message 20064 at the end
  const char* formName;  // named by message 20064
  VatReturnRecord* record;                       // gets the register row's number in M01
  std::function<std::string(int code)> fileName; // the made name for the export code
  // Writes the document into the open output for the purpose written
  // (1 or 2) and the tax office code.
  std::function<void(int purpose, const char* officeCode)> body;
};
// The export: the office code (question 28 when blank), the export code of
// NextExportNumber (stop on -1), the file name, the document written whole
// into the file, and only then the register row and M01, so that a file cut
// short is never registered for sending.  The purpose written is that of the code:
// 0 and 100 are a first filing, every other code a correction.  0 when the
// file was written and registered, -1 otherwise.
int ExportDeclXml(const DeclExport& e);
// The file-name part of the taxpayer: the short name, else a person's
// surname and first name, else the first name line; trimmed, cut at 36
// characters and cleaned of characters not allowed in file names.
std::string DeclXmlTaxpayerName();
