// The published PIT-4R versions from 2013, one row each (2013 to 2017 for
// the text form only): where the month
// rows' items stand on the form (the XML's P_n and the text form's box n),
// what the e-declaration writes and the text form's layout.  The XML
// writer and the printer choose through Pit4rVariantOfYear.
#pragma once
#include <vector>

// The items of the month rows a variant places, each at its first position
// (the month's value at first + month - first month).
enum class Pit4rItem {
  kP01, kZ01, kZ02, kD04, kD03, kTotal, kRZA, kO01, kD01, kD02, kO02, kO03, kZAP, kWYN, kKZA, kRWY, kO04
};
struct Pit4rPlacement {
  Pit4rItem item;
  int firstMonth, lastMonth, firstPosition;
};

// The subject block of the payer a variant writes.
enum class Pit4rPayer { k2018, kFrom2019 };

// The text form of a variant: the slot table (its rows counting on from
// page to page) and the page templates, the boxes of the marks, the payer
// and the closing data.
struct Pit4rPrint {
  int (*slots)();
  int (*pages[4])();
  const char* footer;           // the form's name with its variant
  int filingMark, filingMarkAlt;
  int correctionMark, correctionMarkAlt;  // 0: the form has no kind of correction
  int firmMark, naturalMark;
  int payerBox, regonBox;       // REGON 0: none
  int explanationBox;
  int postponementBox;          // the first deferral mark (the variant's flags)
  int signatoryBox;             // from 2019 row 3's signer and position; 2018 the options' names
  int reductionYes, reductionNo;  // 0: no reduction's answer
  int ordZuVariant;             // the ORD-ZU printout's variant
  bool askReasonsAlways;        // a correction's reasons asked for even when some are kept
  bool prePrintedForm;          // printing on the pre-printed form is offered (to 2022)
  int pageCount = 3;
  int countWidth = 4, amountWidth = 8;  // the numbers of taxpayers, the amounts
  int fillerSurnameBox = 0;     // to 2017 the options' filler's surname (the first name at the signatory box)
};

struct Pit4rVariant {
  int firstYear, lastYear;
  int variant;                     // WariantFormularza
  const char* systemCode;          // kodSystemowy (null: no e-declaration is written)
  const char* schemaVersion;
  unsigned rootMessage;            // module message of the root with its namespaces
  const Pit4rPlacement* placements;
  int placementCount;
  int firstPosition, lastPosition; // the amounts written
  int explanationPosition;         // the difference explanation
  int postponementFlags;           // 0, 6 (2020) or 12 flags of row 3's KW3 from P_159
  bool correctionKind;             // P_7 and the form-data dialog (from 2019)
  int ordZuSelector;
  Pit4rPayer payer;
  int postponementPosition = 159;  // the first flag's position
  int reductionAnswer = 0;         // from 2023: whether the advances were reduced (1 yes, 2 no)
  bool pitOffice = false;          // the PIT office's code (TLX from its fifth character, UNA4)
  const Pit4rPrint* print = nullptr;  // the text form
};

// The variant of the working year, or null before 2013.
const Pit4rVariant* Pit4rVariantOfYear(int year);

// The boxes of the open Q5PZAL's twelve rows by the variant's placements
// (the month sums computed from their four items), those always written,
// and whether some month's advances were reduced.  False when a month row
// cannot be read.
bool CollectPit4rBoxes(const Pit4rVariant& v, std::vector<double>* values, std::vector<bool>* always,
                       bool* reduced);
