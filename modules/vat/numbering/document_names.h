// Names and standard numbers of sales documents: the kind's name on
// documents, the default prefix and suffix of a kind from the register
// options' numbering sets, the work record of a standard number and the
// caption of the current sales document.  Texts are in the program code
// page; the caption is a result string (env/qstr.h).
#pragma once
#include <cstdint>

struct DbfField;

// A standard number: prefix, number and suffix.
struct DocumentNumber {
  char prefix[81];
  int32_t number;
  char suffix[81];
};
enum : int { kNumberPrefixWidth = 4, kNumberSuffixWidth = 9 };  // PRE C4, POS C9

// Clears the record and fills it: the prefix cut to 4 characters, the
// number, the suffix cut to 9 characters (texts may be null: empty).
void MakeDocumentNumber(DocumentNumber* record, const char* prefix, long number, const char* suffix);
// Writes the record into the PRE, NRV and POS fields of the current
// document (the record buffer only).
void StoreDocumentNumber(DbfField* prefixField, DbfField* numberField, DbfField* suffixField,
                         const DocumentNumber* record);

// The numbering set's prefix (suffix) of a sales kind in a register (1 the
// basic one, 2 the auxiliary one), blank-padded as the options keep it:
// kinds 1 FV, 2 RA, 3 FK, 4 RK, 5 BR, 6 PF, 7 MP, 8 FM, 10 ZP and 11 FZ
// have their own sets; kind 9 takes the FP set from working year 2024 or in
// register 1, the FZ set before 2024 in register 2 (where kind 9 is the
// advance invoice); other kinds have none ("").
const char* DefaultNumberPrefix(int kind, int registerKind);
const char* DefaultNumberSuffix(int kind, int registerKind);

// The kind's name on documents: 1 "Faktura", 2 "Rachunek", 3 "Faktura
// korygująca", 4 "Rachunek korygujący", 5 "Sprzedaż bezrachunkowa",
// 6 "Faktura PRO FORMA", 7 "Faktura mały podatnik", 8 "Faktura marża",
// 9 "Faktura do paragonu" (before 2024 in register 2 "Faktura zaliczkowa"),
// 10 and 11 "Faktura zaliczkowa"; "" for any other kind.
const char* SalesKindPrintName(int kind, int registerKind);

// The caption of the current record of the sales table (SalesBinding): its
// kind's name, "nr", the number and "z" with the issue date in full, joined
// with single blanks; the number is the free-text OSM when RE4 is 'N', else
// the standard number.  "" while the table is closed.
const char* SalesDocumentCaption(int registerKind);
