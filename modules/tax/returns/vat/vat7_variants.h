// The published editions of the VAT-7 family as data.
//
// One `Vat7Variant` record per edition in one table (vat7_variants.cpp):
// the periods it covers, its edition numbers, the box of every value, its
// rules of the settlement and of the entry window's control states, and its
// window with the pages and their controls (the page arrays live in
// vat7_pages*.cpp).  `SelectVatFormVariant` reads the table; the settlement,
// the control states and the screen builder read the chosen record.  A new
// edition is one more record.
#pragma once
#include <array>
#include <cstdint>

#include "env/screen/dialog/dialog_controls.h"

// ---- pages and their controls -----------------------------------------------------

// Kinds of a page control.
enum Vat7ControlKind : uint8_t {
  kVat7CtlAmount,        // editable whole-zloty amount
  kVat7CtlAmountSigned,  // editable amount with the N± style of the dialogs
  kVat7CtlReadOnly,      // read-only field of the record
  kVat7CtlDisplay,       // read-only computed value of the list state (`field` = Vat7DisplayValue)
  kVat7CtlYesNo,         // T/N mark
  kVat7CtlRadio,         // one button of a radio group (`value` = its character)
  kVat7CtlCodeList,      // coded list (`value` = which list, the screen's)
  kVat7CtlText,          // text line
  kVat7CtlDate,          // date field
  kVat7CtlNumber,        // editable small number (L01, K01, K04 ...)
  kVat7CtlLabel,         // a message shown at the place (`field` = message id)
  kVat7CtlRadioShown,    // one button of a radio group, shown only
};

// The computed values a display control shows.
enum Vat7DisplayValue : int16_t {
  kVat7ShowBase5, kVat7ShowVat5, kVat7ShowBase8, kVat7ShowVat8, kVat7ShowBase23, kVat7ShowVat23,
  kVat7ShowOtherVatCurrent, kVat7ShowOtherVatPrevious,
};

struct Vat7PageControl {
  int16_t row, col;        // within the page, from 0
  int16_t field;           // field number (vat7_record.h), or what kVat7CtlDisplay / kVat7CtlLabel show
  uint8_t kind;            // Vat7ControlKind
  char value;              // radio character / code list
  WigetRoutine handler;    // null: none
};

struct Vat7Page {
  int16_t text;            // screen page of the module (resource number)
  int16_t textD;           // of the VAT-7D layout; 0: as `text`
  const Vat7PageControl* controls;
  int16_t count;
};

// ---- the values and their boxes -------------------------------------------------

// Every value that a form edition places into a box (prints and XML).
enum Vat7Value : uint8_t {
  // boxes 10-30 (variant 3: +10)
  kVvO01, kVvO02, kVvO53, kVvO03, kVvO04, kVvRate5Base, kVvRate5Vat, kVvRate8Base, kVvRate8Vat,
  kVvRate23Base, kVvRate23Vat, kVvO11, kVvO12, kVvO13, kVvO14, kVvO15, kVvO16, kVvO17, kVvO18,
  kVvO54, kVvO55,
  // from box 31
  kVvO66, kVvO67, kVvO68, kVvO19, kVvO20, kVvO21, kVvO70, kVvO22, kVvO26, kVvO23, kVvO24, kVvO25,
  kVvAssetsBase, kVvAssetsVat, kVvOtherBase, kVvOtherVat, kVvO35, kVvO36, kVvO69, kVvO71,
  kVvO37, kVvO38, kVvO39, kVvO40, kVvO41, kVvO42, kVvO43, kVvO44, kVvO45, kVvO46,
  kVvO72Term,       // O72 in box (first + K02 - 1), K02 1-4
  kVvTermMark,      // mark of the term K02 in box (first + K02 - 1)
  kVvO47, kVvA03, kVvA04, kVvA05, kVvA06, kVvA13, kVvA09, kVvA10, kVvA11, kVvA07, kVvA08, kVvA14,
  kVvZdCount, kVvF06, kVvF07, kVvH02, kVvE02, kVvDAT,
  // the refund group of the JPK declaration part
  kVvFutureMark,    // mark: the refund is credited to a future liability (O45 positive)
  kVvFutureO45, kVvFutureI17, kVvO48, kVvO44Correction,
  // the VAT-7D boxes of the quarterly advance (its XML only)
  kVvO49, kVvO50, kVvO51, kVvO52,
  kVvCount
};

// The fields a value is made of (a sum of at most two fields).
struct Vat7ValueFields {
  int16_t first, second;   // field numbers; second vat7f::kNone when single
};
extern const Vat7ValueFields kVat7ValueFields[kVvCount];

// ---- the rules ---------------------------------------------------------------------

enum Vat7TotalsRule : uint8_t { kVat7TotalsOld, kVat7TotalsMiddle, kVat7TotalsNew };      // below 4 / 4-9 / 10-11
enum Vat7InputRule : uint8_t { kVat7InputOld, kVat7InputNew };                            // O37 below 4 / from 4
enum Vat7CashRule : uint8_t { kVat7CashEntered, kVat7CashCapped, kVat7CashRelief };       // below 9 / 9 / 10-11
enum Vat7RefundRule : uint8_t { kVat7RefundTerms, kVat7RefundTermBox, kVat7RefundNew };  // up to 6 / 7-9 / 10-11

// Control-state rules, bits of Vat7Variant::states (each names the locks it sets).
enum : uint32_t {
  kVat7LockRefundTerms = 1u << 0,   // O44, O45, O46, A07, A08 while O43 is 0 (up to 6)
  kVat7LockTermBox = 1u << 1,       // K02, O72, A07, A08 while O43 is 0 (7)
  kVat7LockTermOnly = 1u << 2,      // K02 while O43 is 0 (8, 9)
  kVat7LockNewRefund = 1u << 3,     // K02, O45, I17 while O43 is 0; I17 while O45 is 0; O43 at no surplus (10, 11)
  kVat7LockCashByCount = 1u << 4,   // O49, P34, L02, O38 while K04 is 0 (10, 11)
  kVat7NoRefundRequests = 1u << 5,  // A07 and A08 are always 'N' (from 8)
  kVat7LockZzZt = 1u << 6,          // VAT-ZZ and VAT-ZT texts by A07 / A08 (up to 7)
  kVat7LockZdCount = 1u << 7,       // K01 by A14 (below 7)
};

// Header rules.
enum : uint8_t {
  kVat7HeaderPesel = 1u << 0,       // the natural person's PESEL in I01 (3)
  kVat7HeaderEmail = 1u << 1,       // H02 from the taxpayer (from 7)
};

// ---- the edition record ------------------------------------------------------------

// A period as one number: year * 12 + month - 1, or year * 4 + quarter - 1.
constexpr int32_t Vat7MonthIndex(int year, int month) { return year * 12 + month - 1; }
constexpr int32_t Vat7QuarterIndex(int year, int quarter) { return year * 4 + quarter - 1; }

struct Vat7Variant {
  int8_t variant;                  // 1-11
  int8_t edition;                  // VAT-7 edition (printed, KodFormularza)
  int8_t editionK;                 // VAT-7K edition
  int8_t editionD;                 // VAT-7D edition, 0 none
  int32_t firstMonth, lastMonth;   // months covered (Vat7MonthIndex), inclusive
  int32_t firstQuarter, lastQuarter;
  bool fallback;                   // also every period no record covers (years before 2013)
  int8_t lowBoxShift;              // added to the boxes 10-30
  std::array<int16_t, kVvCount> box;  // box of each value from box 31 on (first box of a term group); 0: none
  Vat7TotalsRule totals;
  bool o26InOutputTax;             // O24 subtracts O26, and the computation stores O26 (from 6)
  Vat7InputRule input;
  Vat7CashRule cash;
  Vat7RefundRule refund;
  uint32_t states;                 // control-state rules
  uint8_t header;                  // header rules
  int8_t windowRows;               // height of the entry window
  const Vat7Page* pages;           // the entry window's pages
  int16_t pageCount;
  // The cash-register relief of the edition (kVat7CashRelief): the share of
  // the registers' purchase price given back, at most so much per register.
  double cashReliefShare = 0;
  double cashReliefPerRegister = 0;
  // The edition's e-declaration: namespaces, codes, element rules and
  // attachments (modules/tax/vat7xml/vat7_xml_editions.cpp).
  const struct Vat7XmlEdition* xml = nullptr;
  // The edition's printed form: slot tables, page templates, the boxes of
  // each page and the VAT-7K overlays (modules/tax/vat7print/).
  const struct Vat7PrintData* print = nullptr;
};

// The table, in the order of the editions' periods.
extern const Vat7Variant kVat7Variants[];
extern const int kVat7VariantCount;

// The record that covers the period of the year (quarterly flag 0: a month,
// else a quarter); the fallback record for periods no record covers.
const Vat7Variant* FindVat7Variant(int year, int quarterly, int period);
// Its variant number.
int SelectVatFormVariant(int year, int quarterly, int period);
// The record of a variant number (null for 2 and numbers out of range).
const Vat7Variant* Vat7VariantRecord(int variant);
// The box of a value in the record's edition (0: the edition has none).
int Vat7Box(const Vat7Variant* form, Vat7Value value);
// The cash-register relief of the edition for the purchase price SPENT on
// REGISTERS registers: the edition's share of it, at most its amount per
// register; and the number of registers such a price stands for (at least 1).
double Vat7CashRelief(const Vat7Variant* form, double spent, double registers);
long Vat7CashRegistersFor(const Vat7Variant* form, double spent);

// ---- the page arrays of the entry window (vat7_pages*.cpp) ---------------------------
// Variants 1 and 3 share the controls of the old layout, with their own texts
// (variant 2 is never chosen); 1-7 have nine pages, 8-11 eight.
constexpr int kVat7OldPages = 9, kVat7NewPages = 8;
extern const Vat7Page kVat7Pages1[kVat7OldPages], kVat7Pages3[kVat7OldPages], kVat7Pages4[kVat7OldPages],
    kVat7Pages5[kVat7OldPages], kVat7Pages6[kVat7OldPages], kVat7Pages7[kVat7OldPages];
extern const Vat7Page kVat7Pages8[kVat7NewPages], kVat7Pages9[kVat7NewPages], kVat7Pages10[kVat7NewPages],
    kVat7Pages11[kVat7NewPages];

// ---- kinds, names and keys ------------------------------------------------------------

// "V7M" for kind 1, "V7K" for kind 2, "" otherwise.
const char* Vat7KindCode(int kind);
// "VAT-7" for kind 1, "VAT-7K" for kind 2, "" otherwise.
const char* Vat7FormName(int kind);
// The e-filing register kind: 1 gives 10, 2 gives 11, others unchanged.
int Vat7RegisterKind(int kind);
// The edition label "(n)" of the variant for the kind (quarterly kinds: the
// VAT-7K edition), valid until the next call.
const char* Vat7EditionLabel(int variant, int quarterly);
// The key of a stored printout of the return of the period: form 1, class 2
// for the VAT return kind 2 (the firm's, TaxOptions) and 1 for any other,
// number 0, the period and the working year.
struct PrintoutKey;
void Vat7PrintoutKey(PrintoutKey* key, int period);
// The key of the VAT-ZD rows of a return: "1", the year (4), the period
// right-aligned (2) and the letter; `key` receives 8 characters and a NUL.
char* BadDebtReliefKey(char* key, int year, int period, char letter);
