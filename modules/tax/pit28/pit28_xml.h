// The PIT-28 e-declaration of variants 24, 25 and 26: one writer over the
// variant's row of the variant table and its element table (boxes in
// document order, each with its field, its rule and its condition).
#pragma once
#include <cstdint>
#include <string>

struct Pit28Variant;

// How an element takes its text.
enum Pit28XmlRule : uint8_t {
  kPit28Always,          // the field with its decimals, a zero too
  kPit28SkipZero,        // left out when zero (a text of blanks, dashes, dots and zeros)
  kPit28Text,            // trimmed, upper case, left out when blank
  kPit28Flag,            // "1" when the field holds 'T' or a number above 0, else left out
  kPit28Revenue,         // the revenue with additions number `n` (0-9 own, 10-19 partnerships), two decimals, not 0
  kPit28One,             // the text "1"
  kPit28Joined,          // the field and `field2`, each trimmed, joined by one blank
  kPit28Country,         // the code of the country named by the field
  kPit28Digits,          // the field without blanks and dashes, at most 40 characters
  kPit28OneDecimal,      // the amount with one decimal, a zero too
  kPit28CorrectionKind,  // "1" when the field holds '1', else "2"
  kPit28SharesTotal,     // the sum of the shares: `n` 0 the text "100.00"; 1 M13, M01-M06, M14,
                         // M07-M12 (2 M01-M12) summed, "100.00" when 0
};

// When an element is written.
enum Pit28XmlWhen : uint8_t {
  kPit28WhenAlways,
  kPit28WhenTicked,             // `when` holds 'T'
  kPit28WhenPositive,           // `when` is above 0
  kPit28WhenEitherPositive,     // `when` or `when2` is above 0
  kPit28WhenZero,               // `when` is 0
  kPit28WhenNotZero,            // `when` is not 0
  kPit28WhenPitDGroup,          // K02 is 0 and A05 is '1' or '2'
  kPit28WhenAccount,            // I09 and H05 are both filled
  kPit28WhenForeignAccount,     // as kPit28WhenAccount, and G02 and C03 are both filled
  kPit28WhenCorrection,         // the file is a correction
  kPit28WhenOwnRevenue,         // the own-business revenue with additions is above 0
  kPit28WhenPartnershipRevenue, // the partnerships' revenue with additions is above 0
  kPit28WhenToPayOlder,         // N15 is above 0 or N16 is 0
  kPit28WhenOne,                // `when` is 1
  kPit28WhenNotZeroAndPositive, // `when` is not 0 and `when2` is above 0
  kPit28WhenA03Filer,           // A03 is '1' or '2'
  kPit28WhenA03FilerNoPitD,     // as kPit28WhenA03Filer, and K02 is 0
  kPit28WhenA03FilerPitDNotOne, // as kPit28WhenA03Filer, and K02 is not 1
};

// One element: P_<box><suffix> (box 0: P_<suffix>); fields of the return, "N." those of its
// amounts row.
struct Pit28XmlBox {
  int16_t box;
  const char* suffix;
  const char* field;
  const char* field2;
  uint8_t rule;
  uint8_t when;
  const char* whenField;
  const char* whenField2;
  int8_t n;
};
struct Pit28XmlBoxes {
  const Pit28XmlBox* boxes;
  int count;
};
extern const Pit28XmlBoxes kPit28XmlBoxesV26, kPit28XmlBoxesV25, kPit28XmlBoxesV24;
// 2020, 2019, 2018 and the PIT-28S of 2018; 2017, 2015 and 2016, 2013 and 2014.
extern const Pit28XmlBoxes kPit28XmlBoxesV23, kPit28XmlBoxesV22, kPit28XmlBoxesV21, kPit28XmlBoxesV21S,
    kPit28XmlBoxesV20, kPit28XmlBoxesV19, kPit28XmlBoxesV17;

struct DbfField;
struct Pit28RateRevenues;
// A field named as in the element table ("N." the amounts row), null when
// its table is closed or has no such field.
DbfField* Pit28Field(const char* name);
// Whether the element's condition holds on the current return for a file
// of the purpose (1 filing, 2 correction) and the revenue with additions.
bool Pit28BoxApplies(const Pit28XmlBox& box, int purpose, const Pit28RateRevenues& revenues);
// The revenue with additions number n (0-8 own, 9 their total, 10-18 the
// partnerships', 19 theirs).
double Pit28Revenue(const Pit28RateRevenues& revenues, int n);

// The default name of the file: "PIT-28 <year>(<number less 100 from 100
// on>) <surname> <first name>.xml" ("PIT-28S ..." for a PIT-28S), the
// names cut to 39 characters.
std::string Pit28XmlFileName(int year, int number, bool pit28S = false);

// Writes the current return (its amounts row, partner and attachment rows
// positioned or found) as the e-declaration of the variant: the refusals,
// the file written whole and closed, and only then registered (kind 13, 24 for a PIT-28S)
// with N49 stored; `automatic` 1 names the file without asking.  1 when
// written and registered in a list with the e-filing state (A13 'T' in the buffer, the caller writes it); 0
// when nothing was registered (a file that could not be written whole is
// removed).
int WritePit28Xml(const Pit28Variant& variant, int automatic);
// The entries of the lists: variant 26 (from 2023), 25 (2022) and 24 (2021;
// always 0, A13 untouched).
int WritePit28XmlV26(int automatic);
int WritePit28XmlV25(int automatic);
int WritePit28XmlV24(int automatic);
