// The published editions of VAT-8 and VAT-9M as data: for each return its
// family record (kind, names, register kind, the box to pay, the window's
// row, the list pane, the stored printouts) and for each edition the
// months it covers, its entry-window pages, its print (slot tables, page
// template, the slots of its values) and its e-declaration (namespaces,
// subject style, element rules).  The list, the entry window, the print and
// the XML read these records; a new edition is one more record.
#pragma once
#include <cstdint>

#include "env/program/environment.h"
#include "modules/tax/returns/vat/decl_xml.h"

// Kinds of an entry-window control.
enum Vat8ControlKind : uint8_t {
  kVat8Amount,  // whole-złoty amount; a change settles the return
  kVat8Shown,   // settled amount, shown only
  kVat8Purpose, // a radio button of A01 (`value` its character)
  kVat8YesNo,   // T/N mark
  kVat8OrdZu,   // the ORD-ZU mark A03
  kVat8Text,    // text line
  kVat8Reason,  // a line of the ORD-ZU explanation (the first may not stay blank)
  kVat8Date,    // date
};

struct Vat8Control {
  int16_t row, col;  // within the window, from 0
  int16_t field;     // field number (vat7_record.h)
  uint8_t kind;      // Vat8ControlKind
  char value;        // kVat8Purpose: the button's character
};

struct Vat8Page {
  ResourceIdFunc text;  // the page's text
  const Vat8Control* controls;
  int16_t count;
};

// The slots of the printed page (0: the edition's page has none).
struct Vat8PrintSlots {
  int16_t filing, correction;  // "X" by A01
  int16_t firm, person;        // "X" by A02
  int16_t name2;               // I02
  int16_t regon;               // D02
  int16_t taxReduction;        // "X" when A04 is 'T'
  int16_t firstName, surname, email, phone, date;
};

struct Vat8Edition {
  int8_t variant;
  int32_t firstMonth, lastMonth;  // year * 12 + month - 1
  int8_t windowRows;
  Vat8Page pages[2];
  ResourceIdFunc fullSlots, blankSlots, pageTemplate;
  Vat8PrintSlots slots;
  const char* formPath;
  const char* etdPath;
  DeclSubjectStyle subject;
  const DeclXmlRow* rows;
  int16_t rowCount;
};

struct Vat8Family {
  int8_t kind;             // 8 VAT-8, 9 VAT-9M (the returns table's kind)
  const char* name;        // "VAT-8"
  int8_t registerKind;     // 19, 20
  const char* reportName;  // "V8M": the print job and the stored printout
  int8_t formNumber;       // the stored printout's form number: 8, 9
  int8_t ordZuNumber;      // the ORD-ZU print's form number: 14, 15
  int16_t lastAmount;      // the last box of the computation: O15, O09
  int16_t toPay;           // the tax to pay: O14, O09
  unsigned orderTitle;     // message of the payment order's title
  int8_t windowRow;
  int16_t slotCount;       // positions of a slot table
  int16_t amountCount;     // the amounts printed from slot 10 (O01 on)
  ResourceIdFunc pane;
  int8_t paneRows;
  const Vat8Edition* editions;
  int8_t editionCount;
};

extern const Vat8Family kVat8Family, kVat9mFamily;

// The family of the returns table's kind (8 or 9; any other is VAT-8's).
const Vat8Family& Vat8FamilyOf(int kind);
// The edition of the year and month (the last one from its first month on).
const Vat8Edition* Vat8EditionFor(const Vat8Family& family, int year, int month);
// Its variant number, 0 when none.
int Vat8Variant(int kind, int year, int month);
