// The editions of the VAT-12 form, one descriptor row each: the periods it
// covers, its number (WariantFormularza, kodSystemowy "VAT-12 (n)" and the
// "(n) " of the window title), the root element with its namespaces, the
// schema version, the ORD-ZU edition of a correction's attachment, the two
// pages of the entry window and the two print layouts (plain paper with the
// page template, and the pre-printed form) with their slot tables.  The one
// screen builder, XML writer and painter read the row of the period; a new
// edition is one more row.
#pragma once
#include <cstdint>

struct WigetEvent;
struct WigetDefinition;

// What a control of an entry page is.
enum Vat12ControlKind : uint8_t {
  kVat12Radio,     // a radio button of a C 1 field: `value` is its character
  kVat12Amount,    // an amount the user types
  kVat12ReadOnly,  // an amount shown only
  kVat12YesNo,     // a T/N field
  kVat12Text,      // a text line
  kVat12Date,      // a date
};

using Vat12Rule = int (*)(WigetEvent*, WigetDefinition*, int32_t);

struct Vat12Control {
  int8_t row, col;
  int16_t field;  // vat7f field number of the returns record
  Vat12ControlKind kind;
  char value;
  Vat12Rule rule;
};

struct Vat12Page {
  int text;  // the page text of the module's resources
  const Vat12Control* controls;
  int count;
};

// One print layout: the page size, the template (0: none, the form is
// printed over) and the slot-position table (two bytes a slot from slot 1:
// the line from 1 and the column from 0; 0, 0 for a slot without a place).
struct Vat12PrintLayout {
  int templateId;
  int width, height;
  const unsigned char* slots;
  int slotBytes;
};

struct Vat12Form {
  int number;
  int fromYear, fromMonth;  // the first period of the edition
  unsigned rootMessage;     // "Deklaracja xmlns=... xmlns:etd=..."
  const char* schemaVersion;
  int ordZuEdition;
  int windowRows;
  Vat12Page pages[2];
  Vat12PrintLayout plain, preprinted;
};

// The edition of the period, or null for a period before the first
// edition (before July 2018).
const Vat12Form* Vat12FormOf(int year, int month);

// The field rules of the entry pages (vat12_edit.cpp).
int Vat12TaxChanged(WigetEvent* e, WigetDefinition*, int32_t);
int Vat12PurposeChanged(WigetEvent* e, WigetDefinition*, int32_t);
int Vat12OrdZuChanged(WigetEvent* e, WigetDefinition*, int32_t);
int Vat12FirstReasonRequired(WigetEvent* e, WigetDefinition*, int32_t);
