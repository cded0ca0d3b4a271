// The published variants of the IFT-1R information as data: one row per
// variant (ift1r_variants.cpp) with the working years it covers, its XML
// codes and root, the way its income is laid out (the D.10 lines of one or
// three rates, or the sections E to P with two lines each), its ORD-ZU
// edition and its printout (pages, slot tables, page templates).  The
// register, the XML writer and the printer choose their paths by the row of
// the working year; a new variant is one more row.
#pragma once

#include "env/program/environment.h"

// How a variant carries the income: section D with its D.10 line of the
// first rate only, with three D.10 rate lines, or the sections E to P.
enum class Ift1rIncome { kOneRate, kThreeRates, kSections };

// The printout of a variant: its pages, its slot tables (the drawn form and
// the pre-printed one; null: none) and its page templates (the Polish set
// and the one printed when the printer settings' language is 1).
struct Ift1rPrintLayout {
  int pages;
  int slotCount;
  ResourceIdFunc slots, prePrintedSlots;
  ResourceIdFunc polish[7], english[7];
  int offset;                 // the person's and amounts' slots: those of the 2018 form plus it
  int purposeMarks[2];        // "X" of a filing, of a correction
  int payerMarks[2];          // "X" of a payer who is not a natural person, of a natural person
  int relatedMarks[2];        // "X" of related parties, of parties that are not (0: none)
  int firstAddressSlot;       // the payer's country, then the address
  bool postOffice;            // the payer's post office after the postal code
  bool payerRegon;            // a firm payer's REGON on the second line of its name
};

struct Ift1rVariant {
  int firstYear, lastYear;    // working years (0, 9999: open ends)
  int variant;                // WariantFormularza
  const char* systemCode;     // kodSystemowy
  const char* schemaVersion;  // wersjaSchemy
  unsigned rootMessage;       // module message of the root start tag with its namespaces
  int shift;                  // the positions of section D from 2019 are one lower
  const char* idPositions[3]; // poz of NrId, RodzajNrId, KodKrajuWydania
  bool prefixedPayer;         // up to 2018: every payer element with "etd:", a firm with REGON
  bool postOffice;            // up to 2018: Poczta in the payer's address
  // Whether the children of Podmiot2's OsobaFizZagr are declared in the
  // form's own namespace (written without "etd:"), and whether the D.10
  // groups carry the attribute typ="G"; as each edition's schema has them.
  bool ownPersonNamespace;
  bool typedGroups;
  // Whether the edition's office codes leave out the specialised tax
  // offices (IsSpecialisedTaxOffice): its file for such an office is refused.
  bool refusesSpecialisedOffices;
  Ift1rIncome income;
  int ordZuEdition;           // of the attachment of a correction
  bool storesRegisterRow;     // the e-filing register's row number kept in N49 of the row
  int formPages;              // pages of the register's form
  Ift1rPrintLayout print;
};

// The row of the working year, or null before 2013.
const Ift1rVariant* Ift1rVariantOfYear(int year);

// One income line of a section of the variants from 2024: rate, exempt
// income, taxable income, tax and (sections N and P) the tax withheld under
// art. 41 ust. 12.
struct IftLine {
  const char* rate;
  const char* exempt;
  const char* taxable;
  const char* tax;
  const char* art41;  // null: none
};

// A section E to P: its two lines, its sums (exempt, taxable, tax, art. 41),
// the decimals its lines and sums are edited, taxed and printed with, and
// the box numbers of the form.
struct IftSection {
  char letter;
  const char* label;          // the form's and the Polish printout's title
  const char* englishLabel;
  IftLine lines[2];
  const char* sums[4];
  int decimals;               // the form's amounts and the rounding of a line's tax
  int printLineDecimals;      // the printout's line amounts
  int firstSumBox;            // the sums' boxes (and the XML's P_n)
  int firstLineBox;           // the printout's boxes of line 1, then line 2
  int page;                   // the screen page of its lines (2 or 3)
  int rows[2], art41Rows[2];  // the screen rows of its lines and of their art. 41 taxes
  int sumRow, art41SumRow;    // the rows of the sums on the sums' page
};
extern const IftSection kIftSections[12];
