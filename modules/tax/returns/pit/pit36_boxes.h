// The box map of a PIT-36 edition, the variant record that carries it, and
// the reading of a box's value from the return's fields: what the
// editions of PIT-36, PIT-37 and PIT-38 all write by.
#pragma once
#include <cstdint>
#include <string>

#include "modules/tax/returns/pit/pit36_return.h"

// The return kinds of the two forms (TYP of the return row).
enum : char {
  kPit36Form = '2',
  kPit36SForm = '5',
};

// How a box takes its value from the return.
enum Pit36BoxSource : uint8_t {
  kPit36BoxField,     // one field: an amount, a mark, a count or a text
  kPit36BoxSum,       // the sum of two amount fields
  kPit36BoxFlag,      // one character of a flag field ('T' ticked)
  kPit36BoxJoined,    // two text fields joined with a blank
  kPit36BoxLiteral,   // a fixed text
  kPit36BoxRegister,  // decided when the file is written (the purpose, from the e-filing register)
  kPit36BoxEither,    // the text of the first field, of the second when the first is blank
  kPit36BoxPositives, // how many of the two amount fields are above 0
  kPit36BoxHundredth, // an amount stored in grosze, as złoty
};

// One box of a variant's form.  Its element is "P_<number><suffix>" (P_67,
// P_60_1, P_525A).
struct Pit36Box {
  int16_t number;
  const char* suffix;      // "" or "_1", "_2", "A"
  char person;             // 'P' the taxpayer's, 'M' the spouse's, ' ' the return's
  uint8_t source;          // Pit36BoxSource
  Pit36FieldRef field;     // the field (of a sum and a join: the first)
  Pit36FieldRef second;    // the second field of a sum or a join
  int8_t position;         // kPit36BoxFlag: the character, from 0
  const char* text;        // kPit36BoxLiteral: the text
};

// A variant's boxes in the order of the form.
struct Pit36BoxMap {
  const Pit36Box* boxes;
  int16_t count;
};
struct Pit36Variant {
  char form;                  // kPit36Form or kPit36SForm
  int8_t variant;             // WariantFormularza
  int16_t firstYear;          // working years served, inclusive
  int16_t lastYear;
  int16_t returnYear;         // 0: any return year; else only a return (L01) of this year
  const char* formCode;       // the text of KodFormularza: "PIT-36", "PIT-36S"
  const char* systemCode;     // kodSystemowy: "PIT-36 (29)", "PIT36S (26)"
  const char* schemaVersion;  // wersjaSchemy
  unsigned rootMessage;       // the module's text of the Deklaracja start tag with both namespaces
  const char* formPath;       // the form's namespace path at the tax administration's schema host
  const char* etdPath;        // the path of the "etd" namespace
  int16_t registerKind;       // the e-filing register's kind
  const Pit36BoxMap* boxes;   // the box map, null where the variant's writers carry their own layout
  // Filled by the units of the variant: the element rules of its
  // e-declaration, its entry screen's pages and its print resources.
  const struct Pit36XmlRules* xml = nullptr;
  const struct Pit36ScreenPages* screen = nullptr;
  const struct AnnualPrintForm* print = nullptr;  // the print frame's row (modules/tax/annual_print)
  // The units of the variant's generation that the list, the edit action,
  // the computation entry and the export run.
  const struct Pit36Units* units = nullptr;
};

struct ReturnEntryContext;
// The units of a form generation; a null entry is a unit not built yet: the
// action that needs it shows the module's not-built message and changes
// nothing.
struct Pit36Units {
  void (*compute)(int step);                            // the recomputation (step: what caused it)
  void (*defineScreen)(ReturnEntryContext* context);    // appends the entry screen's controls
  void (*screenStates)(ReturnEntryContext* context);    // null: the shared states of the years up to 2022
  int (*print)(int flag);                               // the text-form print of the current return
  int (*reprint)();                                     // the stored printout shown and reprinted
  int (*writeXml)(int defaultName);                     // the e-declaration (1: under its default name)
  int8_t exportWithDefaultName;                         // " Export " writes without asking for the name
  // Null for none: run once the new return is filled or the stored one
  // refreshed, before the states (`opening`), and on F2 before the rows are
  // stamped and written (`saving`).
  void (*opening)(ReturnEntryContext* context) = nullptr;
  void (*saving)(ReturnEntryContext* context) = nullptr;
};

// The box of the variant's map with that number and suffix, null when the
// map has none.
const Pit36Box* FindPit36Box(const Pit36Variant* variant, int number, const char* suffix = "");
// The box's element name: "P_<number><suffix>".
std::string Pit36BoxElement(const Pit36Box& box);
// The amount of the box on the current rows of the return (after
// PositionPit36Return): the field's value, the sum of the two or the count
// of the two above 0; 0 for a box of another source and for a field of a
// closed table.
double Pit36BoxAmount(const Pit36Box& box);
// The text of the box on the current rows: a character field trimmed, a
// flag "T" when ticked (else ""), the two fields of a join each trimmed and
// joined with one blank (an empty one adds nothing), the first non-blank of
// two fields, the literal; "" for other boxes.  In the program code page.
std::string Pit36BoxText(const Pit36Box& box);
