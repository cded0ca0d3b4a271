// The published variants of the PIT-37 form as data.
//
// One `Pit37Variant` record per variant in one table (pit37_variants.cpp):
// the working years it serves, the family of computation rules, the
// routines of its list, window, computation and companions, the ceilings
// its window warns above, its e-declaration editions and its box map (box,
// table, field; the box type and its readers are those of the other annual
// returns, pit36_variants.h).  The menus find the record by the working
// year; a new variant is one more record.
#pragma once
#include <cstdint>

#include "modules/tax/returns/pit/pit36_boxes.h"

// The return kind of the form (TYP of the return row).
constexpr char kPit37Form = '4';
// The e-filing register's kind of the form.
constexpr int kPit37RegisterKind = 18;

// Which rules of the computation a variant follows.
enum class Pit37Rules : uint8_t {
  kFrom2023,     // variant 30
  k2022,         // variant 29
  k2021,         // variant 28
  k2018To2020,   // variants 25 to 27
  kBefore2018,   // variants 22 to 24
};

// One e-declaration edition of a variant: the return years it is written
// for (from `firstReturnYear`), the root tag's module message, the form's
// namespace path, the schema version and the element of the purpose; the
// element rules the writer reads and the attachment writers it calls (the
// PIT/O writer with the return's kind and the spouse flag, the PIT/D writer
// with the spouse flag, the ORD-ZU edition); null where the edition is not
// written yet.
struct Pit36XmlRules;
struct Pit37XmlEdition {
  int16_t firstReturnYear;  // 0: any
  unsigned rootMessage;
  const char* formPath;
  const char* etdPath;
  const char* schemaVersion;
  const char* purposeBox;  // "P_7", "P_10"
  const Pit36XmlRules* xml = nullptr;
  int (*pitO)(int returnKind, bool joint) = nullptr;
  int (*pitD)(bool joint) = nullptr;
  int ordZuEdition = 0;
};

struct Pit37Variant {
  int8_t variant;        // WariantFormularza
  int16_t firstYear;     // working years served, inclusive
  int16_t lastYear;
  Pit37Rules rules;
  const Pit36BoxMap* boxes;  // null where the form's map is left to its writer
  // The ceilings the entry window warns above or refuses (the employee
  // costs' standard amounts and maximum are the year table's).
  double halfCostsCeiling;      // costs of the 50 % line
  double exemptRevenueCeiling;  // each exempt revenue of the reliefs
  // The list of the variant's working year (the menu item's handler), null
  // where the list is reached otherwise.
  int (*list)(int);
  // The computation and its companions.
  void (*compute)();
  int (*takeOver)();
  int (*newReturn)();
  // The editions, the newest last (an edition of firstReturnYear 0 serves
  // every return year before the next one).
  const Pit37XmlEdition* editions;
  int8_t editionCount;
  // Filled by the units of the variant's writer and print.
  int (*writeXml)(int batch) = nullptr;
  int (*printForm)(int parameter) = nullptr;
  int (*reprint)() = nullptr;  // the stored printout shown again
};

extern const Pit37Variant kPit37Variants[];
// The edition of a 2017 return in the lists of 2018 to 2020 (variant 24 by
// the writer of the return years 2017 to 2020).
extern const Pit37XmlEdition kPit37XmlEdition24Of2018Lists;
extern const int kPit37VariantCount;

// The variant that serves the working year, null when none does.
const Pit37Variant* FindPit37Variant(int workingYear);
// The record of a variant number, null when there is none.
const Pit37Variant* Pit37VariantRecord(int variant);
// The edition of the variant for a return of the year.
const Pit37XmlEdition* FindPit37XmlEdition(const Pit37Variant* variant, int returnYear);

// The box maps of variants 30, 29, 28, 26 to 27, 25 and 22 to 24
// (pit37_boxes.cpp).
extern const Pit36BoxMap kPit37BoxMapV30, kPit37BoxMapV29, kPit37BoxMapV28, kPit37BoxMapV26, kPit37BoxMapV25,
    kPit37BoxMapV22;

// The menu item " PIT-37 " of the advance menus: the list of the working
// year's variant, or the module's "not available" message for a year
// without one.  0 (the menu stays open).
int Pit37MenuItem(int parameter);
