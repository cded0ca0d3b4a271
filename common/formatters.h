// Small text formatters shared by the prints, registers, XML writers and
// lookups: address lines, document numbers, bank account numbers, NIP
// digits, file-name-safe texts, quarter and exchange-rate texts and
// month-end dates.
//
// Every text result is written into the environment's result ring (see
// env/qstr.h): it stays valid until later ring writes overwrite it, and a
// caller that keeps it copies it.  Texts are in the program code page.
#pragma once
#include <cstdint>

struct DbfField;

// One address line of a Polish postal address from table fields, each of
// which may be absent (nullptr).  The post office is used only when it
// differs from the town (compared trimmed, ignoring letter case).
//   With a postal code: postal code, the differing post office, the town
//   (left out when the post office differs and no street field is given),
//   street and house number.
//   Without a postal code: the town when the post office differs, street and
//   house number.
// The parts are trimmed and joined by single blanks, empty parts skipped; a
// non-empty flat number follows as "/" and the number.
const char* JoinNameAddress(DbfField* postalCode, DbfField* postOffice, DbfField* town,
                            DbfField* street, DbfField* houseNumber, DbfField* flatNumber);

// "prefix/number/suffix": the prefix trimmed and cut to 4 characters, the
// number in decimal, the suffix trimmed and cut to 9; an empty prefix or
// suffix is left out with its '/'.
const char* FormatDocumentNumber(const char* prefix, long number, const char* suffix);
// FormatDocumentNumber of a prefix field, a number field and a suffix field.
const char* DocumentNumberText(DbfField* prefix, DbfField* number, DbfField* suffix);
// The fixed-width form: the prefix in its full width, '/' (a blank when the
// prefix is blank), the number right-aligned in its width, '/' (a blank when
// the suffix is blank), the suffix in its full width.  Always the three
// widths plus 2 characters long, so that columns stay aligned.
const char* FormatDocumentNumberFixed(const char* prefix, int prefixWidth, long number, int numberWidth,
                                      const char* suffix, int suffixWidth);
// FormatDocumentNumberFixed with the three fields' widths.
const char* DocumentNumberFieldText(DbfField* prefix, DbfField* number, DbfField* suffix);

// A bank account number grouped for printing, at most 40 characters: every
// character but blanks and '-' is copied, and one blank is left after input
// positions 3, 8, 13, 18, 23 and 28 (5, 10, ... when the text starts with a
// country prefix, i.e. not with a digit).  Entered as check digits and six
// groups of four with any separators, it comes out with exactly one blank
// after the check digits and after each group.
const char* GroupAccountNumber(const char* text);
const char* GroupAccountNumberOfField(DbfField* field);  // of the full value

// The text without blanks and '-', at most 40 characters.
const char* StripBlanksDashes(const char* text);
const char* StripBlanksDashesOfField(DbfField* field);  // of the full value

// An identifier (NIP, PESEL, REGON, a document or a foreign tax number) as
// every file writes it: its digits and letters, the letters upper-cased,
// every other character (blanks, '-', '.', '/', ...) dropped; at most 20
// characters.  A Polish NIP typed "123/456-32-18" comes out "1234563218".
const char* NipDigitsOfText(const char* text);
// The same of the field's value.
const char* NipDigits(DbfField* field);

// A column of a printed line (its width, below 128) and the text fitted into
// it: `width` characters in `text`, followed by a NUL.
struct PrintItemDescriptor {
  int32_t width;
};
struct PrintOutputItem {
  int32_t width;
  char text[128];
};
// Fits the text (its first 41 characters, trimmed) into the column: a text
// that is too long loses inner blanks from the left until it fits; a shorter
// text is right-aligned; one that still does not fit is cut at the width.
// Returns out->text, or nullptr (out untouched) for a width of 128 or more.
char* FitTextToWidth(const char* text, const PrintItemDescriptor* item, PrintOutputItem* out);

// The text without the characters a file name cannot hold (" * / : < > ? \ |),
// at most 40 characters.
const char* SafePathText(const char* text);

// "I kwartał" to "IV kwartał" for quarters 1 to 4 (an empty text otherwise).
const char* QuarterRoman(int quarter);

// "1 <currency> = <rate> PLN", the rate with up to six decimals and no
// trailing zeros.
const char* ExchangeRateText(const char* currencyCode, double rate);

// 1 when every character of the text but the third (the fixed '-' of a
// postal code) is a blank.
int IsBlankPostalCode(const char* text);

// The postal code, a blank and the town; the town alone when the postal code
// is blank (IsBlankPostalCode).
const char* JoinFieldsWithBlank(DbfField* postalCode, DbfField* town);

// CCYYMMDD of the last day of the month (an empty text for a month outside
// 1 to 12).
const char* MonthEndDateString(int year, int month);

// A computed text column of a tabulogram: the text left-aligned and cut in
// `width` characters.  0.
struct TabuValue;
int TabuTextValue(TabuValue* value, const char* text, int width);
