// The published variants of the PIT-11 information as data.
//
// One `Pit11Variant` record per variant in one table (pit11_variants.cpp):
// the working years it covers, its form and XML codes, the root of its XML
// document, the numbering of its XML items, the amount rules that fill it
// and where the information is kept.  The employees list, the register and
// the per-employee information choose their paths through the row of the
// working year; a new variant is one more record.
#pragma once

// The amount rules a variant is filled by (pit11_amounts.h): those of the
// 2018 form (no other-sources split, no relief for the young; also the
// per-employee information before 2018), or those of the forms from 2019.
enum class Pit11Rules { k2018, kFrom2019 };

// Where the informations of a variant are kept: one row per employee in the
// yearly table Q5PI11, or the register rows of the annual returns (TYP '8').
enum class Pit11Storage { kPerEmployee, kRegister };

// The numbering of the XML items: positions P_10 ... P_76 (from 2015) or
// P_24 ... P_72 (up to 2014); none where the file is written by the later
// forms' writers.
enum class Pit11Items { kNone, kFrom2015, kUpTo2014 };

struct Pit11Variant {
  int firstYear, lastYear;     // working years (0: no lower bound)
  int variant;                 // WariantFormularza and the form's title
  const char* systemCode;      // kodSystemowy
  const char* schemaVersion;   // wersjaSchemy
  // Module message of the root start tag with its namespaces (the form's
  // schema path and that of the prefix etd); 0: the later writers'.
  unsigned rootMessage;
  unsigned personRoleMessage;  // common message of the taxpayer's role in Podmiot2
  Pit11Items items;
  int ordZuEdition;            // the ORD-ZU attachment's edition (common/decl/ord_zu.h)
  Pit11Rules rules;
  Pit11Storage storage;
  int formHeight;              // rows of the register form's window (0: no register form)
  // The printout of the per-employee information: its two page templates
  // and the slot table of the boxes (null: the later printers').
  int (*printPage1)();
  int (*printPage2)();
  int (*printSlots)();
  bool printsIdentifierLabel;  // the variant and the identifier's label are written on blank paper
  int lastSlotOfPage1;         // the boxes up to it (and those from 90 on, but PIT-R's "no") are on page 1
};

// The row of the working year, or null from 2022 (the later register).
const Pit11Variant* Pit11VariantOfYear(int year);
