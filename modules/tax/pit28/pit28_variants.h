// The published variants of the PIT-28 form (the annual lump-sum return of
// one partner) as data.
//
// One `Pit28Variant` record per variant in one table (pit28_variants.cpp):
// the working years it serves, its computation, its e-declaration editions
// (root start tag, namespace paths, kodSystemowy, wersjaSchemy), the map of
// its boxes to the return's fields and the routines of its list, writer and
// attachments.  The lists, the writers and the computation entry find the
// record by the working year; a new variant is one more record.
#pragma once
#include <cstdint>

struct AnnualPrintForm;
struct Pit28XmlBoxes;

// The return kind of the form (TYP of the return row) and the e-filing
// register's kind of its files.
constexpr char kPit28Form = '1';
constexpr char kPit28SForm = '7';  // PIT-28S, 2018 only
constexpr int kPit28RegisterKind = 13;

// Which rules of the computation a variant follows.
enum class Pit28Rules : uint8_t {
  kFrom2023,  // variant 26: the additions spread over the rates, the E.4 limits
  k2022,      // variant 25
  k2021,      // variant 24 (and, so far, the older variants' lists): no 12 % and 14 % lines, the health
              // contribution off the lump sum
  kTo2020,    // variants 21 to 23 (2018 to 2020): eight rates 2 % to 20 %, the PIT/WZR sections of 2020
  kTo2017,    // variants 17 to 20 (up to 2017): no 12.5 %, the 2 % rate from 2016, no PIT/WZR
};

// How a variant's subject block and attachments are written.
enum class Pit28XmlLayout : uint8_t {
  kInline,   // variants 25 and 26: the subject inline, PIT/O, PIT/D of 2022 on
  kOlder,    // variant 24: the shared person and address writers, the PPE/OD attachment
};

// Where the instructions of an edition stand.
enum class Pit28Instructions : uint8_t {
  kAfterAttachments,  // "Pouczenia" after the attachments (2020 on)
  kAfterBoxes,        // "Pouczenia" after the boxes (2015 to 2019)
  kTwoTexts,          // "Pouczenie1" (the edition's message) and "Pouczenie2" after the boxes (2013, 2014)
};

// One e-declaration edition: the return years it serves (from
// `firstReturnYear`, 0 any), the module message of the root start tag (both
// namespaces), the namespace paths and the schema version; for the older
// editions the form variant they carry, their instructions, whether the
// subject names its box (P_1A) and whether the address ends with the post
// office; the PIT-28S edition its own boxes.
struct Pit28XmlEdition {
  int16_t firstReturnYear;
  unsigned rootMessage;
  const char* formPath;
  const char* etdPath;
  const char* schemaVersion;
  int8_t formVariant = 0;  // 0: the variant's number
  Pit28Instructions instructions = Pit28Instructions::kAfterAttachments;
  unsigned instructionMessage = 0;
  bool subjectBox = false;
  bool postOffice = true;
  const Pit28XmlBoxes* boxes = nullptr;  // null: the variant's
  bool pit28S = false;
};

// How a variant's list of returns works.
enum class Pit28ListKind : uint8_t {
  kFilingState,  // from 2022: the e-filing state taken over, shown and guarding the delete
  kNumbered,     // 2018-2021: titled "PIT-28(24)"; no e-filing state
  kBefore2018,   // up to 2017: titled "PIT-28"; no e-filing state
};

// One column of a variant's list: the return row's field and its header.
// "A01" is shown as the filing purpose, "A13"-"A15" as check marks.
struct Pit28ListColumn {
  const char* field;
  const char* header;
};

// A box of the return that the user types and the attachments' pass adds
// to (the taxpayer's own revenue and the partnerships' share in one box),
// and the field of the amounts row that remembers the pass's part; a list
// of them ends with a null box.
struct Pit28PassAddedField {
  const char* box;       // of the return row
  const char* passPart;  // of the amounts row
};

struct Pit28Variant {
  int8_t variant;     // WariantFormularza
  int16_t firstYear;  // working years served, inclusive
  int16_t lastYear;
  Pit28Rules rules;
  Pit28XmlLayout layout;
  const Pit28XmlBoxes* boxes;  // the boxes of the e-declaration in document order
  const Pit28XmlEdition* editions;  // the newest last
  int8_t editionCount;
  int8_t pitOVariant;      // the PIT/O attachment's variant (28 stands for 28 and, from 2024, 29)
  int8_t pitDVariant;      // the PIT/D attachment's variant
  int8_t pit28BVariant;    // the PIT-28/B attachment's variant
  int8_t wzrVariant;       // the PIT/WZR attachment: 2 the edition of 2022, 1 that of 2021, 20 that of
                           // 2020, 0 none embedded
  unsigned ordZuSchema;    // WriteOrdZuXml's selector
  // The computation of the current return's buffers (null: the older years').
  void (*compute)();
  // The list of the variant's working year (the menu item's handler; null
  // where the list is reached otherwise) and the printed form of its
  // returns (null: not built).
  int (*list)(int fromLumpSumMenu) = nullptr;
  const AnnualPrintForm* printed = nullptr;
  // The list's kind and columns (ended by a null field), and whether the
  // year also has PIT-28S returns (TYP '7') with a list of their own.
  Pit28ListKind listKind = Pit28ListKind::kFilingState;
  const Pit28ListColumn* listColumns = nullptr;
  bool withPit28S = false;
  // The printed form of the year's PIT-28S returns.
  const AnnualPrintForm* printedS = nullptr;
  // The PIT-28/A attachment's variant (0 none) and the e-declaration of the
  // year's PIT-28S returns.
  int8_t pit28AVariant = 0;
  const Pit28XmlEdition* editionS = nullptr;
  // The boxes the user types and the pass adds to (null: none).
  const Pit28PassAddedField* passAdded = nullptr;
};

extern const Pit28Variant kPit28Variants[];
extern const int kPit28VariantCount;

// The variant that serves the working year, null when none does.
const Pit28Variant* FindPit28Variant(int workingYear);
// The record of a variant number, null when there is none.
const Pit28Variant* Pit28VariantRecord(int variant);
// The edition of the variant for a return of the year.
const Pit28XmlEdition* FindPit28XmlEdition(const Pit28Variant* variant, int returnYear);

// The menu item " PIT-28 " of the lump-sum, PIT and PIT-L menus: the list
// of the working year's variant (the parameter 1 from the lump-sum menu),
// or the module's "not available" message.  0.
int Pit28MenuItem(int parameter);

// The item " PIT-28 " (parameter 0) and " PIT-28S " (parameter 1) of the
// lump-sum advances menu: the list of the working year's variant (the
// oldest variant's list for the years before it) of PIT-28 or PIT-28S
// returns; up to 2012 the message that returns start with 2013.  0.
int Pit28AdvancesMenuItem(int parameter);

// kodSystemowy of the variant: "PIT-28 (26)".
const char* Pit28SystemCode(const Pit28Variant& variant);
