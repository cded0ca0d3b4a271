// The e-declaration of a PIT-36 return, one writer for every variant of the
// variant table that carries its XML data (`Pit36Variant::xml`): the
// refusals, the file written whole and only then registered (kind 14), the
// head (Naglowek, Podmiot1, Podmiot2), the positions, the declaration and
// the attachments.  The positions of a variant are its rule table, read in
// document order, or a routine of the variant.
#pragma once
#include <cstdint>

struct Pit36Variant;

// One export: the variant, the return's year, the purpose (1 a filing, 2 a
// correction, after the register) and whether the spouse's part is written.
struct Pit36XmlRun {
  const Pit36Variant* variant;
  int year;
  int purpose;
  bool joint;
};

// How a position is written.
enum Pit36XmlRuleKind : uint8_t {
  kXmlRuleSkipZero,    // the box's field, left out when zero
  kXmlRuleAlways,      // the box's field, zero included (a text as it stands)
  kXmlRuleWhole,       // the box's amount with no decimals
  kXmlRuleTwo,         // the box's amount (a sum of two fields too) with two decimals
  kXmlRuleOneDecimal,  // the box's amount with one decimal
  kXmlRuleChoice1,     // "1" when the box's flag (or its field's first character) is 'T'
  kXmlRuleChoice2,     // "1" or "2" from the box's field
  kXmlRuleOne,         // the text "1"
  kXmlRuleCountry,     // the country code of the box's field (the bank's country; "PL" when unknown)
  kXmlRuleDigits,      // the box's text without blanks and dashes
  kXmlRuleLiteral,     // the box's text as it stands
};

// When a position is written.
enum Pit36XmlWhen : uint8_t {
  kXmlWhenAlways,
  kXmlWhenAnyPositive,  // one of the boxes `boxes` (0 ends the list) is above 0
  kXmlWhenAnyNonZero,   // one of them is not 0
  kXmlWhenAllZero,      // none of them is
  kXmlWhenRangePositive,  // the boxes boxes[0] to boxes[1] sum to more than 0
  kXmlWhenRangeNonZero,   // the boxes boxes[0] to boxes[1] do not sum to 0
  kXmlWhenTicked,       // the flag box boxes[0] is ticked
  kXmlWhenNotTicked,
  kXmlWhenAnyTicked,    // one of the boxes numbered boxes[0] (any suffix) is ticked
  kXmlWhenCorrection,   // the file is a correction
  kXmlWhenFilled,       // the box boxes[0] holds a text
  kXmlWhenProxy,        // box boxes[0] is 0 and box boxes[1] holds '1' or '2'
  kXmlWhenHoldsTwo,     // box boxes[0] holds '2'
  kXmlWhenAtMost,       // the number in box boxes[0] is at most boxes[1]
};

// Who a position belongs to.
enum Pit36XmlWho : uint8_t {
  kXmlWhoByMap,    // the box map's person: a spouse's box only with the spouse's part
  kXmlWhoAnyone,   // written whoever the box map names
  kXmlWhoSpouse,   // only with the spouse's part
};

// A run of `count` boxes from `box` (with the map's suffix `suffix`), each
// written by `kind` when `when` holds for the run and `also` for the box
// `alsoBox`.  Conditions name boxes by number; a box with a suffix is found
// by its number alone.
struct Pit36XmlRule {
  int16_t box;
  int16_t count = 1;
  uint8_t kind = kXmlRuleSkipZero;
  uint8_t when = kXmlWhenAlways;
  int16_t boxes[6] = {0, 0, 0, 0, 0, 0};
  uint8_t who = kXmlWhoByMap;
  const char* suffix = "";
  uint8_t also = kXmlWhenAlways;
  int16_t alsoBox = 0;
};

// What the writer reads of a variant.
struct Pit36XmlRules {
  const Pit36XmlRule* rules;  // the positions in document order; null: `positions` writes them
  int count;
  void (*positions)(const Pit36XmlRun& run);
  // Writes the attachments (each opened with OpenPit36XmlAttachments
  // first); false stops the export: the file is removed, nothing registered.
  bool (*attachments)(const Pit36XmlRun& run);
  bool prefixedAddress;  // the taxpayer's AdresZamieszkania carries "etd:"
  bool marksExported;    // the return's mark `exportedMark` is set after the export
  // What differs between the forms of the frame: the purpose's box, the
  // form named in the default file name (null: "PIT-36"), the mark set
  // after the export, a first return year the service takes (0: any) with
  // the refusal of an earlier one, and Oswiadczenie and Pouczenia written
  // before the attachments.
  const char* purposeBox = "P_10";
  const char* fileForm = nullptr;
  const char* exportedMark = "A03";
  int firstYear = 0;
  unsigned yearRefusal = 0;  // the module's message
  bool declarationFirst = false;
  bool prefixedPerson = false;  // the taxpayer's OsobaFizyczna carries "etd:"
  // Writes Podmiot1 and Podmiot2 in place of the frame's blocks (null: the
  // frame's).
  void (*subjects)(const Pit36XmlRun& run) = nullptr;
  // The module messages of the statutory texts of Oswiadczenie and of
  // Pouczenie1, Pouczenie2 and (where given) Pouczenie3, written in place
  // of "1" and of Pouczenia (0: "1" and Pouczenia).
  unsigned declarationText = 0;
  unsigned instructionTexts[3] = {0, 0, 0};
  // The form's kodPodatku, whether it has Oswiadczenie and a spouse's part,
  // and the return's field of the purpose the user chose ('2' a
  // correction).
  const char* taxCode = "PIT";
  bool declaration = true;
  bool spouse = true;
  const char* purposeField = "A02";
  bool postOffice = false;  // the frame's addresses of both persons carry Poczta
};

// Writes the current return of the list as the e-declaration of `variant`:
// `automatic` 1 names the file without asking and shows the path at the end
// (the empty-list check is skipped), 0 lets the user confirm or edit the
// name.  0 in every case (a refusal has been told to the user).
int WritePit36Xml(const Pit36Variant& variant, int automatic);

// The default file name of a return of the frame's forms: "<form> year(n)
// surname first-name.xml" (the register number less 100 from 100, the names
// cut to 39 characters).
const char* AnnualReturnXmlFileName(const char* form, int year, int registerNumber);

// Opens "Zalaczniki" before the first attachment of the document; the writer
// closes it after the last.
void OpenPit36XmlAttachments();
// Podmiot1 (the taxpayer) or Podmiot2 (the spouse) as the frame writes it.
// `postOffice`: the address carries Poczta.
void WritePit36XmlPerson(bool spouse, bool prefixedAddress, bool prefixedPerson, bool postOffice = false);
// Writes the positions of the rule table.
void WritePit36XmlRules(const Pit36XmlRules& rules, const Pit36XmlRun& run);
