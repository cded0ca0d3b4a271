// The published PIT-8AR versions the register knows, one row each: where a
// year keeps its months (the yearly Q5P8AR before 2018, the TYP '9' rows of
// Q5PDRR from 2018), the items of a month in form order, and what the
// e-declaration of the version writes.  The register, its month window and
// the one XML writer choose through Pit8arVariantOfYear.
#pragma once

enum class Pit8arStorage { kMonthTable, kAnnualRows };

// The payer block of Podmiot1.
enum class Pit8arPayer {
  kFirmWithoutAddress,  // the firm's subject block without its address
  kPrefixed,            // a person's block, or a firm with prefixed NIP, PelnaNazwa, REGON
  k2018,                // a person's block, or OsobaNiefizyczna with REGON
  kFrom2019,            // as PIT-4R from 2019: OsobaNiefizyczna with NIP and PelnaNazwa unprefixed
};

// One item of a month: its field, whether it carries grosze, whether the
// field stores them as a whole number of hundredths (the yearly table
// before 2015), and whether it is computed.
struct Pit8arItem {
  const char* field;
  bool twoDecimals;
  bool inHundredths;
  bool computed;
};

// The text form of a version: the slot table, the page templates, the
// pages' last boxes and the boxes whose place depends on an answer.
struct Pit8arPrint {
  int (*slots)();
  int (*pages[6])();
  int pageCount;
  const int* lastBoxOfPage;  // the highest box of each page (boxes 1-9 on page 1)
  int filingMarkAlt;         // the correction's purpose mark (the filing's is 6)
  int correctionMark, correctionMarkAlt;  // the kind of correction (0: not on the form)
  int firmMark, naturalMark;
  int payerBox, regonBox;    // the REGON of a firm (0: none)
  int reductionNoMark;       // the reduction's "no" (0: none)
  int signatoryBox;          // the signer, or the first name of the options' filler
  int fillerSurnameBox;      // the filler's surname (0: the signatory box's second line)
  int wholeWidth;            // the width of the whole amounts (those with grosze 9)
  bool optionsAskCorrection; // to 2018: the print options ask the correction and the filler
  bool prePrintedForm;       // printing on the pre-printed form is offered
  int ordZuVariant;
  bool askReasonsAlways;     // a correction's reasons asked for even when some are kept
};

struct Pit8arVariant {
  int firstYear, lastYear;
  Pit8arStorage storage;
  const Pit8arItem* items;  // form order: item k of month m at offset + 9 + 12(k - 1) + m - 1
  int itemCount;
  int offset;
  int alwaysFromItem;       // items from this one (1-based) are written also when 0
  // The e-declaration (no system code: the year's file is a later writer's).
  int variant;
  const char* systemCode;
  unsigned rootMessage;
  unsigned instruction1;    // Pouczenie1's message; 0: "Pouczenia" 1
  const char* const* postponements;  // the January row's flags written after the amounts
  int postponementCount;
  int ordZuSelector;
  bool formDataDialog;      // purpose, kind of correction and signer asked (from 2019)
  Pit8arPayer payer;
  // From 2022 (zero before): the box array's size, the first deferral box,
  // the two-decimal boxes and the tax reduction's answer box followed by
  // its rows (O06 only when the answer is yes; their boxes omitted when 0).
  int boxCount = 0;
  int postponementBox = 430;
  const Pit8arItem* reduction = nullptr;
  int reductionCount = 0;
  int reductionAnswerBox = 0;
  bool pitOffice = false;   // the PIT office's code (TLX from its fifth character, UNA4)
  const Pit8arPrint* print = nullptr;
  bool monthPages = false;  // the month form's five pages of the versions from 2023
};

// The first box of item k (1-based) of a version: offset + 9 + 12(k - 1);
// of the reduction's row k: the answer box + 1 + 12(k - 1).
inline int Pit8arItemBox(const Pit8arVariant& v, int k) { return v.offset + 9 + 12 * (k - 1); }
inline int Pit8arReductionBox(const Pit8arVariant& v, int k) { return v.reductionAnswerBox + 1 + 12 * (k - 1); }

// The version of the working year, or null before 2013.
const Pit8arVariant* Pit8arVariantOfYear(int year);
