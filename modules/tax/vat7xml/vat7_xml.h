// The e-declaration XML of the VAT-7 family: one writer for every edition,
// reading the edition's record (Vat7Variant::xml) for its namespaces, codes,
// element rules, subject style, instructions and attachments (VAT-ZZ,
// VAT-ZT, VAT-ZD, ORD-ZU).
#pragma once
#include <cstdint>

#include "modules/tax/returns/vat/decl_xml.h"

// One row of an edition's element rules: a value of the box table
// (Vat7Value), its rule (DeclXmlRule), the rule's argument and the box; box
// 0 takes the edition's box of the value, and a value the edition has no
// box for is not written.
struct Vat7XmlRuleRow {
  uint8_t value;
  uint8_t rule;
  int8_t arg;
  uint8_t box;
};

// An attachment's element and codes.
struct Vat7XmlAttachment {
  const char* element;        // "Wniosek_VAT-ZZ"
  const char* prefix;         // "vzz": its namespace prefix
  const char* path;           // its namespace path
  const char* systemCode;     // "VAT-ZZ (5)"
  const char* schemaVersion;  // "1-0E"
  const char* variant;        // WariantFormularza
};

// The instructions that close the positions.
enum Vat7XmlNotes : uint8_t {
  kVat7NotesOld,      // "Pouczenie" (messages 304, the box of the tax, 305) and "Oswiadczenie" (281)
  kVat7NotesTwo,      // "Pouczenie1" (306, the box, 307) and "Pouczenie2" (302)
  kVat7NotesOne,      // "Pouczenia" "1"
};

struct Vat7XmlEdition {
  const char* formPath[3];      // VAT-7, VAT-7K, VAT-7D (null: the edition has no such form)
  const char* etdPath;
  const char* schemaVersion[3];
  DeclSubjectStyle subject;
  const Vat7XmlRuleRow* rows;   // VAT-7 and VAT-7K
  int16_t rowCount;
  const Vat7XmlRuleRow* rowsD;  // VAT-7D
  int16_t rowCountD;
  Vat7XmlNotes notes;
  const Vat7XmlAttachment* zz;  // null: VAT-ZZ is not written with this edition
  const Vat7XmlAttachment* zt;
  int16_t ztAmount;             // the field of VAT-ZT's P_10
  const Vat7XmlAttachment* zd;
  int ordZuEdition;             // the ORD-ZU writer's edition
};

struct Vat7Variant;

// The file of the pointed return of the running list (the current record of
// the returns table): automatic 1 after the entry window's save (the made
// name, and the window naming the file), 0 from " Export " (the name asked).
void WriteVat7Xml(int automatic);
// "VAT-7M 2016-01(0) Firma.xml": the letter M or K of the kind, the year, the
// period, the export number (from 100 on less 100) and the taxpayer's name.
const char* Vat7XmlFileName(int kind, int exportNumber, int year, int period);

// The body of a return of an edition (root, header, subject, positions and
// instructions, without the attachments and the closing of the root) into
// the open output; kind 1 VAT-7, 5 VAT-7D, any other VAT-7K.
void WriteVat7XmlBody(const Vat7Variant* form, int kind, int purpose, const char* officeCode);
// The same for the editions 6 (the VAT-7D flag gives kind 5) and 7 to 9.
void WriteVat7XmlV6(int kind, int purpose, const char* officeCode, int vat7dFlag);
void WriteVat7XmlV7to9(int kind, int variant, int purpose, const char* officeCode);
// The attachments of the return of the edition ("Zalaczniki" when there is
// any) for the purpose written; the period is the return's.
void WriteVat7XmlAttachments(const Vat7Variant* form, int kind, int period, int purpose);
