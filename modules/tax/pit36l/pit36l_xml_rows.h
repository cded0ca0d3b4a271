// The element tables of the PIT-36L e-declarations: one row per element of
// "PozycjeSzczegolowe" in the order the file holds them, with its name in
// each edition of the table (a column per edition; null: not written in
// it), how it takes its value and when it is written.  The layouts of the
// variants (pit36l_xml.h) name a table and their column.
#pragma once
#include <cstdint>

namespace pit36lxml {

// The most editions one table serves (2013 to 2017).
inline constexpr int kColumns = 5;

// How an element takes its value.
enum Rule : uint8_t {
  kAlways,          // the field with its decimals, also zero
  kNonZero,         // the same, left out when zero
  kMark,            // "1" when the field is 'T' (a count: above zero), else nothing
  kMarkAt1,         // "1" when the first, second, third character of the field is 'T'
  kMarkAt2,
  kMarkAt3,
  kText,            // the text, left out when empty
  kTextOrEmpty,     // the text, an empty element when empty
  kYearOrEmpty,     // the year, an empty element when zero
  kOne,             // the text "1"
  kCorrectionKind,  // "1" when the field is '1', else "2"
  kRevenue,         // O01 + O68 (+ O124 where the layout adds it), two decimals, always
  kSumWhole,        // the two fields added, whole, always
  kWhole,           // the field as a whole number, always
  kWholeNonZero,    // the field as a whole number, left out when zero
  kOneDecimal,      // the field with one decimal, always
  kEitherPositive,  // the first element with the field when it is above zero, else the other with `second`; whole
  kEitherNonZero,   // the first element with the field when it is not zero, else the other with `second`; whole
  kEitherPositiveAmount,  // kEitherPositive with the fields' decimals
  kMonthly,         // the monthly table K from the element's number
  kRange,           // the fields from `field` to `second` of one pool, numbered on from the element; non-zero
  kCountry,         // the country code of the named country
  kAccountNumber,   // the digits of the account number, at most 40 characters
};

// When an element is written.
enum When : uint8_t {
  kEvery,
  kCorrection,   // CelZlozenia 2
  kA03,          // A03 'T'
  kA06,          // A06 'T' (PIT-36LS: the addition of an enterprise in inheritance)
  kA10No,        // A10 not 'T'
  kA12No,
  kA13No,
  kRelief1,      // the characters of B04
  kRelief2,
  kRelief3,
  kBusiness,     // O01 or O02 above zero
  kAgriculture,  // O05 or O06 above zero
  kLosses,       // O09 above zero
  kSocial,       // O10 above zero
  kHealth,       // O23 above zero
  kAddition,     // O20 above zero
  kShare,        // O32 above zero
  kAccount,      // I10 and H05 filled
  kSwift,        // kAccount, G02 and C01 filled
};

// One element ("A." names a field of the continuation row).
struct Element {
  const char* name[kColumns];
  uint8_t rule;
  uint8_t when;
  const char* field;
  const char* second = nullptr;
  const char* otherName[kColumns] = {};  // kEither*: the other element
};

struct ElementTable {
  const Element* rows;
  int count;
};

// Variants 20 (column 0) and 19 (column 1).
extern const ElementTable kElementsFrom2022;
// Variant 18 (2021).
extern const ElementTable kElements2021;
// Variants 16 (2019, column 0) and 17 (2020, column 1).
extern const ElementTable kElements2019;
// Variant 15 of 2018: PIT-36L (column 0) and PIT-36LS (column 1).
extern const ElementTable kElements2018;
// Variants 9, 10, 11, 12 and 14 (2013 to 2017, columns 0 to 4).
extern const ElementTable kElementsTo2017;

}  // namespace pit36lxml
