// The published editions of JPK_V7M / JPK_V7K as data.
//
// One `JpkV7Variant` record per edition (jpkv7_variants.cpp): the working
// years it covers, its root elements and schema version, the VAT-7 variant
// whose editions its declaration part carries, the P_ elements of its
// declaration part in the order of its schema (only the boxes the schema
// has), the names of its sales marks, its rules for MPP, the base
// correction mark and P_53, and the screen pages of the mark editors.  The
// writer, the register browse and the mark editors read the chosen record;
// a new edition is one more record.
#pragma once
#include <cstdint>

struct Vat7Variant;

// How one declaration element (or pair) is written.
enum JpkV7BoxRule : uint8_t {
  kJbNonZero,          // the element when its value is not zero
  kJbAlways,           // the element, also when zero
  kJbPair,             // both elements when either value is not zero
  kJbPairFirstAlways,  // the first always, the second when not zero
  kJbP53FromBox,       // P_53: its box, when not zero
  kJbP53Computed,      // P_53: 0 at a tax to pay, else the surplus (O37+O38+O39+O41-O24), when not zero
  kJbRefund,           // P_54 (O43) with its term (K02) and the future-liability group (O45, I17)
  kJbMark,             // "1" when the mark field is 'T'
  kJbCorrection,       // the pair when either value is negative
};

// One element or pair: each value is the sum of at most two fields of the
// declaration row (vat7f numbers; vat7f::kNone when single).
struct JpkV7Box {
  const char* tag;
  const char* tag2;        // the pair's second element, or null
  int16_t a, a2;           // the first value
  int16_t b, b2;           // the second value
  JpkV7BoxRule rule;
};

struct JpkV7Variant {
  int8_t variant;               // 1 or 2 (WariantFormularza)
  int16_t firstYear, lastYear;  // working years covered
  int8_t vat7Variant;           // the VAT-7 variant of the declaration part (its editions)
  uint16_t rootMonthly;         // message of the root element of JPK_V7M
  uint16_t rootQuarterly;       // of JPK_V7K
  const char* schemaVersion;    // wersjaSchemy
  const char* salesMarks[2];    // the marks of PRO positions 0 and 1
  bool mppInRows;               // MPP of the sales (PRO 12) and purchase (PRO 20) rows is written
  bool correctionDates;         // KorektaPodstawyOpodt comes with TerminPlatnosci or DataZaplaty
  const char* refundTerms[6];   // the element of the refund term K02 = 1..6 (null: none)
  const JpkV7Box* boxes;        // the declaration part's elements in schema order
  int16_t boxCount;
  int16_t gtuPage, procedurePage;  // the screen pages of the mark editors
  int8_t procedureColumn;       // column of the procedure marks in their window
  bool mppControl;              // the procedure window has the MPP mark
};

extern const JpkV7Variant kJpkV7Variants[];
extern const int kJpkV7VariantCount;

// The edition of the working year (years after the last record: the last).
const JpkV7Variant* FindJpkV7Variant(int year);
// The VAT-7 variant record of its declaration part.
const Vat7Variant* JpkV7DeclarationVariant(const JpkV7Variant* v);
// Its form edition for the frequency: VAT-7 (21 / 22) or VAT-7K (15 / 16).
int JpkV7DeclarationEdition(const JpkV7Variant* v, int quarterly);
// The root element text (message) of the frequency.
unsigned JpkV7RootMessage(const JpkV7Variant* v, int quarterly);
// The print names of the procedure marks of PRO positions 0 to 12 in the
// register printout ("SW " or "WSTO_EE", ...).
const char* JpkV7ProcedureName(const JpkV7Variant* v, int position);
// The element names of the procedure marks of positions 0 to 11.
const char* JpkV7ProcedureTag(const JpkV7Variant* v, int position);
