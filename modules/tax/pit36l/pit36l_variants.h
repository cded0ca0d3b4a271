// The published variants of the PIT-36L and PIT-36LS forms as data.
//
// One `Pit36LVariant` row per published variant (and per edition of a
// variant whose e-declaration schema changed): the form kind and the working
// years it serves, its list generation, screen, computation, the codes and
// namespaces of its e-declaration with the table of its elements and
// attachments, and its text-form print.  The list, the year dispatch, the
// export and the print read the row of the working year; a new variant is
// one more row.  The amounts that change with the law by year (the health
// contributions' cap, the exempt revenues' cap, the tax share) are those of
// the income-tax year table (common/decl/tax_year.h).
#pragma once
#include <cstdint>

struct Pit36LWork;
struct Pit36LXmlLayout;
struct Pit36LPrintLayout;

// The form kinds (TYP of the return row).
enum : char {
  kPit36LForm = '3',
  kPit36LSForm = '6',
};

// The e-filing register's kinds of the two forms.
enum : int {
  kRegisterPit36L = 15,
  kRegisterPit36LS = 23,
};

// Which list serves the row's years.
enum Pit36LListGeneration : uint8_t {
  kPit36LListOld,  // 2013-2017: no e-filing status
  kPit36LList,     // from 2018
};

struct Pit36LVariant {
  char form;                 // kPit36LForm or kPit36LSForm
  int8_t variant;            // WariantFormularza and the titles' number
  int16_t firstYear;         // working years served, inclusive
  int16_t lastYear;
  uint8_t list;              // Pit36LListGeneration
  const char* title;         // "PIT-36L", "PIT-36LS": the list's and window's title and KodFormularza
  const char* systemCode;    // kodSystemowy
  const char* schemaVersion; // wersjaSchemy
  unsigned rootMessage;      // the module's text of the Deklaracja start tag with both namespaces
  const char* formPath;      // the form's namespace path at the tax administration's schema host
  const char* etdPath;       // the path of the "etd" namespace
  int16_t registerKind;      // kRegisterPit36L or kRegisterPit36LS
  // The entry screen: fills the work record's control table; null when
  // the list's window has none for the row.
  void (*defineScreen)(Pit36LWork* work);
  // The computation on the current return's record buffers.
  void (*compute)();
  // The e-declaration's elements and attachments; null while the writer of
  // the row's generation is not there (the export then says so).
  const Pit36LXmlLayout* xml;
  // The text-form print; null as above.
  const Pit36LPrintLayout* print;
};

extern const Pit36LVariant kPit36LVariants[];
extern const int kPit36LVariantCount;

// The row of the form for the working year; null when none serves it
// (before 2013, or PIT-36LS outside 2018).
const Pit36LVariant* FindPit36LVariant(char form, int workingYear);
