// Names and standard numbers of sales documents (see document_names.h).
#include "modules/vat/numbering/document_names.h"

#include <cstring>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

// Copies at most width characters and always ends the text with a zero. With width 4, "ABCDEF"
// gives "ABCD". The room must be at least 1, since room - 1 would wrap round for 0.
void CopyCut(char* to, std::size_t room, const char* text, std::size_t width) {
  std::size_t n = text ? strnlen(text, width) : 0;
  if (n >= room) n = room - 1;
  // A null text arrives here with n = 0, and memcpy must not be given a null pointer.
  if (n > 0) std::memcpy(to, text, n);
  to[n] = '\0';
}

// The numbering set of a sales kind, or null.
const DocumentNumbering* NumberingOf(int kind, int registerKind) {
  int set;
  switch (kind) {
    case 1: set = kNumberingFV; break;
    case 2: set = kNumberingRU; break;
    case 3: set = kNumberingFK; break;
    case 4: set = kNumberingRK; break;
    case 5: set = kNumberingBR; break;
    case 6: set = kNumberingPF; break;
    case 7: set = kNumberingMP; break;
    case 8: set = kNumberingFM; break;
    // The year and register tests are joined before the choice is made: 2023 in register 1 gives
    // FP, 2023 in register 2 gives FZ, and 2024 gives FP in either.
    case 9: set = MainOptions.workingYear >= 2024 || registerKind == 1 ? kNumberingFP : kNumberingFZ; break;
    case 10: set = kNumberingZP; break;
    case 11: set = kNumberingFZ; break;
    default: return nullptr;
  }
  // The result points into the live options, not at a copy, so later changes to them show through
  // it.
  return &RegisterOptions.numbering[set];
}

}  // namespace

// The new value is built aside and assigned last. Clearing the record first would wipe a prefix or
// suffix that the caller passes from that same record.
void MakeDocumentNumber(DocumentNumber* record, const char* prefix, long number, const char* suffix) {
  if (!record) return;
  // The texts may be the record's own.
  DocumentNumber made{};
  CopyCut(made.prefix, sizeof made.prefix, prefix, kNumberPrefixWidth);
  CopyCut(made.suffix, sizeof made.suffix, suffix, kNumberSuffixWidth);
  made.number = static_cast<int32_t>(number);
  *record = made;
}

// Each field is optional and a null one is skipped, so a caller can store just some of the three
// parts.
void StoreDocumentNumber(DbfField* prefixField, DbfField* numberField, DbfField* suffixField,
                         const DocumentNumber* record) {
  if (!record) return;
  if (prefixField) f4assign(prefixField, record->prefix);
  if (numberField) f4assign_long(numberField, record->number);
  if (suffixField) f4assign(suffixField, record->suffix);
}

const char* DefaultNumberPrefix(int kind, int registerKind) {
  const DocumentNumbering* n = NumberingOf(kind, registerKind);
  return n ? n->prefix : "";
}

const char* DefaultNumberSuffix(int kind, int registerKind) {
  const DocumentNumbering* n = NumberingOf(kind, registerKind);
  return n ? n->suffix : "";
}

const char* SalesKindPrintName(int kind, int registerKind) {
  switch (kind) {
    case 1: return "Faktura";
    case 2: return "Rachunek";
    case 3: return "Faktura korygująca"_cp;
    case 4: return "Rachunek korygujący"_cp;
    case 5: return "Sprzedaż bezrachunkowa"_cp;
    case 6: return "Faktura PRO FORMA";
    case 7: return "Faktura mały podatnik"_cp;
    case 8: return "Faktura marża"_cp;
    case 9:
      // This condition must stay the same as the one for kind 9 in NumberingOf, or a document
      // would carry one kind's name and another kind's numbering.
      return MainOptions.workingYear >= 2024 || registerKind == 1 ? "Faktura do paragonu" : "Faktura zaliczkowa";
    // Both kinds print the same name although they number from different sets, ZP and FZ, so the
    // name alone does not identify the set.
    case 10:
    case 11: return "Faktura zaliczkowa";
    default: return "";
  }
}

const char* SalesDocumentCaption(int registerKind) {
  TableBinding* b = &SalesBinding;
  if (!b->table) return "";
  DbfField* tyv = BoundField(b, "TYV");
  DbfField* re4 = BoundField(b, "RE4");
  // When the table has no RE4 field, the standard number is used.
  const char* number = re4 && f4char(re4) == 'N'
                           ? FldQStr(BoundField(b, "OSM"), kQsTrimRight)
                           : DocumentNumberText(BoundField(b, "PRE"), BoundField(b, "NRV"), BoundField(b, "POS"));
  // Without a TYV field the kind is taken as 0, which has an empty name. The closing null ends the
  // argument list.
  return TrimStringsToQStr_(SalesKindPrintName(tyv ? f4int(tyv) : 0, registerKind), "nr", number, "z",
                            FldFullDateQStr(BoundField(b, "DAW")), nullptr);
}
