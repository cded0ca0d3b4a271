// The published variants of the PIT-38 form as data: one `Pit38Variant`
// record per variant in one table (pit38_variants.cpp), read by the one
// list, window, writer and print driver.  The list takes its variant by the
// working year, the writer and the print by the return's year.
#pragma once
#include <cstdint>

// The return kind of the form (TYP of the return row) and its e-filing
// register kind.
constexpr char kPit38Form = 'b';
constexpr int kPit38RegisterKind = 27;
// The attachment kind of its PIT/ZG rows.
constexpr char kPit38PitZG = 'b';

struct Pit38Variant {
  int8_t variant;           // WariantFormularza
  int16_t firstYear;        // the first year served (working year of the list, year of the return)
  // The e-declaration: the root tag's module message, the form's namespace
  // path, the schema version.
  unsigned rootMessage;
  const char* formPath;
  const char* schemaVersion;
  // Page 5 of the window: the rows of the purpose line (I01) and of the
  // consent (A06).
  int8_t purposeRow, consentRow;
  // The print: the slot table and the three page templates.
  int slotTable;
  int templates[3];
};

extern const Pit38Variant kPit38Variants[];
extern const int kPit38VariantCount;

// The variant that serves the year (the last whose first year it reaches),
// null before the first.
const Pit38Variant* FindPit38Variant(int year);
