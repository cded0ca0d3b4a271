// The PIT-36 e-declaration writer shared by the variants.
#include "modules/tax/returns/pit/pit36_xml.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/decl/decl_file.h"
#include "common/decl/entry_helpers.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/xml/pit36_address_xml.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/pit/pit36_boxes.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/pit/pit36_xml_rows.h"

namespace {

enum : unsigned {
  kMsgFormCodeTag = 20189,  // KodFormularza with its four attributes
  kMsgSubjectRole = 20198,  // rola="Podatnik"
};

constexpr int kIndent = 2;  // the children of PozycjeSzczegolowe

// Shared by OpenPit36XmlAttachments, which sets it, and Document, which reads it to learn whether
// a closing Zalaczniki tag is due. Document clears it before and after the attachments, so one
// export never inherits the state of another.
bool g_attachmentsOpen = false;

DbfField* R(const char* name) { return Pit36Field(kPit36Return, name); }
double V(DbfField* f) { return f ? f4double(f) : 0; }
// A missing or empty field reads as a blank, so callers can compare the character without testing
// for null first.
char Char(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }

void Number(const std::string& name, double value, int decimals) {
  char text[32];
  // Adding 0.0 turns a negative zero into a plain one; otherwise a tiny negative amount rounded to
  // nothing could be printed as "-0.00".
  std::snprintf(text, sizeof text, "%.*f", decimals, ROUND(value, decimals) + 0.0);
  XmlString(kIndent, name.c_str(), text, 0);
}

// ---- the rule table ------------------------------------------------------------------------------

const Pit36Box* BoxOf(const Pit36XmlRun& run, int n, const char* suffix = "") {
  return FindPit36Box(run.variant, n, suffix);
}
// The first box of the number, whatever its suffix.
const Pit36Box* Numbered(const Pit36XmlRun& run, int n) {
  const Pit36BoxMap* map = run.variant->boxes;
  // A variant without a box map skips the loop and yields null, which Text and Amount below turn
  // into an empty text and 0.
  for (int i = 0; map && i < map->count; ++i)
    if (map->boxes[i].number == n) return &map->boxes[i];
  return nullptr;
}
// A flag box's text is "T" when ticked; a field's its trimmed value.
std::string Text(const Pit36XmlRun& run, int n) {
  const Pit36Box* b = Numbered(run, n);
  return b ? Pit36BoxText(*b) : std::string();
}
double Amount(const Pit36XmlRun& run, int n) {
  const Pit36Box* b = Numbered(run, n);
  return b ? Pit36BoxAmount(*b) : 0;
}
// Text stops at the first box of a number; this looks at each box sharing it, so a tick on the
// second of two suffixed boxes is still seen.
bool AnyTicked(const Pit36XmlRun& run, int n) {
  const Pit36BoxMap* map = run.variant->boxes;
  for (int i = 0; map && i < map->count; ++i)
    if (map->boxes[i].number == n && Pit36BoxText(map->boxes[i]) == "T") return true;
  return false;
}

// Takes the condition and its boxes apart from the rule, so that WritePit36XmlRules can test both
// `when` and `also` with the same code.
bool Holds(uint8_t when, const int16_t (&boxes)[6], const Pit36XmlRun& run) {
  const Pit36XmlRule rule{0, 1, 0, when, {boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5]}};
  switch (rule.when) {
    case kXmlWhenAnyNonZero:
      // Unused slots hold 0 and are passed over. Amounts are compared after rounding to two
      // decimals, so a remainder such as 0.004 counts as zero.
      for (int16_t n : rule.boxes)
        if (n > 0 && ROUND(Amount(run, n), 2) != 0) return true;
      return false;
    case kXmlWhenAnyPositive:
    case kXmlWhenAllZero: {
      bool any = false;
      for (int16_t n : rule.boxes)
        if (n > 0 && ROUND(Amount(run, n), 2) > 0) any = true;
      return rule.when == kXmlWhenAnyPositive ? any : !any;
    }
    case kXmlWhenRangePositive:
    case kXmlWhenRangeNonZero: {
      // The range is added up first and rounded once, so opposite amounts cancel: 100.00 and
      // -100.00 give 0 and neither range condition holds. A number the map lacks adds 0.
      double sum = 0;
      for (int n = rule.boxes[0]; n <= rule.boxes[1]; ++n) sum += Amount(run, n);
      return rule.when == kXmlWhenRangePositive ? ROUND(sum, 2) > 0 : ROUND(sum, 2) != 0;
    }
    case kXmlWhenTicked: return Text(run, rule.boxes[0]) == "T";
    case kXmlWhenNotTicked: return Text(run, rule.boxes[0]) != "T";
    case kXmlWhenAnyTicked: return AnyTicked(run, rule.boxes[0]);
    case kXmlWhenCorrection: return run.purpose == 2;
    case kXmlWhenFilled: return !Text(run, rule.boxes[0]).empty();
    case kXmlWhenHoldsTwo: return Text(run, rule.boxes[0]) == "2";
    // An empty text converts to 0, so a blank box satisfies any bound of 0 or more.
    case kXmlWhenAtMost: return std::atoi(Text(run, rule.boxes[0]).c_str()) <= rule.boxes[1];
    case kXmlWhenProxy: {
      const std::string filer = Text(run, rule.boxes[1]);
      return ROUND(Amount(run, rule.boxes[0]), 2) == 0 && (filer == "1" || filer == "2");
    }
    // kXmlWhenAlways has no case of its own and is answered here.
    default: return true;
  }
}

// Writes one box in the way the rule's kind asks for. The value comes straight from the database
// field where the box stands for one, and otherwise from the computed amount or text of the box.
void WriteBox(const Pit36XmlRule& rule, const Pit36Box& box) {
  const std::string name = Pit36BoxElement(box);
  // Only boxes backed by a single field get a field pointer; for a sum it stays null. The flag
  // `field` below is narrower still: a tick box has a field, but its content must be written as
  // text and not as a number.
  DbfField* f = box.source == kPit36BoxField || box.source == kPit36BoxFlag ? Pit36Field(box.field) : nullptr;
  const bool field = box.source == kPit36BoxField && f;
  switch (rule.kind) {
    case kXmlRuleSkipZero:
      // XmlField makes the zero test itself for a field; a computed amount has to be tested here,
      // on the rounded value, so that 0.004 leaves the element out instead of writing 0.00.
      if (field) {
        XmlField(kIndent, name.c_str(), f, kXmlSkipZero);
      } else if (ROUND(Pit36BoxAmount(box), 2) != 0) {
        Number(name, Pit36BoxAmount(box), 2);
      }
      return;
    case kXmlRuleAlways:
      if (field) {
        XmlField(kIndent, name.c_str(), f, 0);
      } else if (box.source == kPit36BoxSum) {
        Number(name, Pit36BoxAmount(box), 2);
      } else {
        // Reached by boxes that are neither a plain field nor a sum, and by a field box whose
        // field is missing.
        XmlString(kIndent, name.c_str(), QuickStr(Pit36BoxText(box).c_str(), -1, kQsUpper), 0);
      }
      return;
    case kXmlRuleWhole: Number(name, Pit36BoxAmount(box), 0); return;
    case kXmlRuleTwo: Number(name, Pit36BoxAmount(box), 2); return;
    case kXmlRuleOneDecimal: Number(name, Pit36BoxAmount(box), 1); return;
    case kXmlRuleChoice1: XmlFldWybor1(kIndent, name.c_str(), f, box.position, 1); return;
    case kXmlRuleChoice2: XmlFldWybor2(kIndent, name.c_str(), f, 1); return;
    case kXmlRuleOne: XmlString(kIndent, name.c_str(), "1", 0); return;
    case kXmlRuleLiteral: XmlString(kIndent, name.c_str(), Pit36BoxText(box).c_str(), 0); return;
    case kXmlRuleCountry: {
      const std::string country = QuickStr(Pit36BoxText(box).c_str(), -1, kQsUpper);
      XmlString(kIndent, name.c_str(), CountryCodeOfName(country.c_str(), "PL"), 0);
      return;
    }
    case kXmlRuleDigits: {
      std::string digits = StripBlanksDashesOfField(f);
      // The limit is applied after blanks and dashes are gone, so separators typed by the user do
      // not use up the 40 characters.
      if (digits.size() > 40) digits.resize(40);
      XmlString(kIndent, name.c_str(), digits.c_str(), 0);
      return;
    }
    default: return;
  }
}

// ---- the head --------------------------------------------------------------------------------------

void Person(int level, const char* role, bool spouse, bool prefixedAddress, bool prefixedPerson, bool postOffice) {
  XmlElement(level, kXmlOpenTag, XmlAttrTag(spouse ? "Podmiot2" : "Podmiot1", role));
  // The prefix applies to the taxpayer only. The name is kept in a variable because the closing
  // tag below must repeat it exactly, prefix included.
  const std::string person = prefixedPerson && !spouse ? NsPrefixEtd("OsobaFizyczna") : "OsobaFizyczna";
  XmlElement(level + 1, kXmlOpenTag, person.c_str());
  if (spouse) {
    WritePersonIdXml(level + 2, R("D02"), R("E05"), R("F05"), R("DA2"), PersonIdCheck::kSpouse);
  } else {
    WritePersonIdXml(level + 2, R("D01"), R("E01"), R("F01"), R("DA1"), PersonIdCheck::kTaxpayer);
  }
  XmlElement(level + 1, 0, person.c_str());
  if (spouse) {
    WriteAddressXmlPit36(level + 1, R("G02"), R("E06"), R("F06"), R("F07"), R("F11"), R("C03"), R("C04"), R("F08"),
                         R("B02"), R("E08"), false, postOffice);
  } else {
    WriteAddressXmlPit36(level + 1, R("G01"), R("E02"), R("F02"), R("F03"), R("F10"), R("C01"), R("C02"), R("F04"),
                         R("B01"), R("E04"), prefixedAddress, postOffice);
  }
  XmlElement(level, 0, spouse ? "Podmiot2" : "Podmiot1");
}

// Pouczenia "1", or the statutory texts of the variant as Pouczenie1 and
// Pouczenie2.
void Instructions(const Pit36XmlRules& rules) {
  // The first text decides between the two forms. Only the third one is tested further down, so a
  // variant that gives the first must give the second as well.
  if (!rules.instructionTexts[0]) {
    XmlString(1, "Pouczenia", "1", 0);
    return;
  }
  XmlString(1, "Pouczenie1", RcQStr(rules.instructionTexts[0]), 0);
  XmlString(1, "Pouczenie2", RcQStr(rules.instructionTexts[1]), 0);
  if (rules.instructionTexts[2]) XmlString(1, "Pouczenie3", RcQStr(rules.instructionTexts[2]), 0);
}

// Writes the whole document from the root element to its closing tag and returns what the
// attachments reported. It runs as the callback of the file writer in WritePit36Xml, with the
// return's rows already positioned.
bool Document(const Pit36XmlRun& run, const std::string& office) {
  const Pit36Variant& v = *run.variant;
  const Pit36XmlRules& rules = *v.xml;
  // The opening tag comes from the variant's message while the closing one is the fixed name
  // Deklaracja, so the message has to open an element of that name.
  XmlElement(0, kXmlOpenTag, RcQStr(v.rootMessage));
  XmlElement(1, kXmlOpenTag, "Naglowek");
  const std::string code = PrintfQStr(MSGID(kMsgFormCodeTag), v.systemCode, rules.taxCode, "Z", v.schemaVersion);
  XmlString(2, code.c_str(), v.formCode, 0);
  XmlString(2, "WariantFormularza", std::to_string(v.variant).c_str(), 0);
  // The attribute travels inside the element name here; XmlString receives "CelZlozenia poz=..."
  // as its tag.
  const std::string purpose = std::string("CelZlozenia poz=\"") + rules.purposeBox + "\"";
  XmlString(2, purpose.c_str(), run.purpose == 2 ? "2" : "1", 0);
  XmlString(2, "Rok", std::to_string(run.year).c_str(), 0);
  XmlString(2, "KodUrzedu", office.c_str(), 0);
  XmlElement(1, 0, "Naglowek");
  if (rules.subjects) {
    // The variant's routine replaces both persons, so it has to look at run.joint itself to leave
    // out the spouse.
    rules.subjects(run);
  } else {
    WritePit36XmlPerson(false, rules.prefixedAddress, rules.prefixedPerson, rules.postOffice);
    if (run.joint) WritePit36XmlPerson(true, false, false, rules.postOffice);
  }
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  // The rule table and the routine are not exclusive: a variant with both gets its table positions
  // first and the routine's after them.
  if (rules.rules) WritePit36XmlRules(rules, run);
  if (rules.positions) rules.positions(run);
  XmlElement(1, 0, "PozycjeSzczegolowe");
  if (rules.declaration)
    XmlString(1, "Oswiadczenie", rules.declarationText ? RcQStr(rules.declarationText) : "1", 0);
  if (rules.declarationFirst) Instructions(rules);
  g_attachmentsOpen = false;
  // A failure is only remembered here; the remaining tags are still written and the result goes
  // back to the caller at the end.
  const bool whole = !rules.attachments || rules.attachments(run);
  if (g_attachmentsOpen) XmlElement(1, 0, "Zalaczniki");
  g_attachmentsOpen = false;
  if (!rules.declarationFirst) Instructions(rules);
  XmlElement(0, 0, "Deklaracja");
  return whole;
}

// A blank country or Poland, or one the countries table knows (told to the
// user when it does not).
bool KnownCountry(DbfField* country) {
  // A table without the field has no country that could be refused.
  if (!country) return true;
  const std::string name = FldQStr(country, kQsTrimLeft | kQsTrimRight | kQsUpper);
  return name.empty() || name == "POLSKA" || *CountryCodeOfName(name.c_str(), nullptr) != '\0';
}

}  // namespace

void WritePit36XmlPerson(bool spouse, bool prefixedAddress, bool prefixedPerson, bool postOffice) {
  if (spouse)
    Person(1, "rola=\"Małżonek\""_cp, true, false, false, postOffice);
  else
    Person(1, RcQStr(kMsgSubjectRole), false, prefixedAddress, prefixedPerson, postOffice);
}

// Can be called before each attachment: only the first call writes the tag. Since Document never
// opens the element itself, a return with no attachments gets no empty Zalaczniki.
void OpenPit36XmlAttachments() {
  if (!g_attachmentsOpen) XmlElement(1, kXmlOpenTag, "Zalaczniki");
  g_attachmentsOpen = true;
}

void WritePit36XmlRules(const Pit36XmlRules& rules, const Pit36XmlRun& run) {
  for (int r = 0; r < rules.count; ++r) {
    const Pit36XmlRule& rule = rules.rules[r];
    // The rule's owner is checked first, then `when`, then `also`; each of them drops the whole
    // run of boxes. The box map's person is checked later, box by box.
    if (rule.who == kXmlWhoSpouse && !run.joint) continue;
    if (!Holds(rule.when, rule.boxes, run)) continue;
    // Only the first slot is filled, so `also` suits the conditions that read a single box.
    if (rule.also != kXmlWhenAlways && !Holds(rule.also, {rule.alsoBox, 0, 0, 0}, run)) continue;
    for (int i = 0; i < rule.count; ++i) {
      // A run covers consecutive numbers with one suffix: box 10 with count 3 tries 10, 11 and 12.
      // Numbers absent from the map are skipped, so a run may span gaps.
      const Pit36Box* box = BoxOf(run, rule.box + i, rule.suffix);
      if (!box) continue;
      if (rule.who == kXmlWhoByMap && box->person == 'M' && !run.joint) continue;
      WriteBox(rule, *box);
    }
  }
}

// Makes all its refusals before the file is started, takes a register number, lets the registering
// writer call Document, and only after success records the export in the return row.
int WritePit36Xml(const Pit36Variant& variant, int automatic) {
  XmlPrefixMode = 1;
  DbfTable* returns = AnnualReturnsBinding.table;
  if (!returns || !variant.xml) return 0;
  if (!automatic) {
    BrowseDefinition* b = CurrentBrowse();
    if (b && EmptyBrowseWarning(b) != 0) return 0;
  }
  // The boxes are read through the continuation tables, so these must stand on the rows of the
  // current return before anything is written.
  PositionPit36Return();
  const Pit36XmlRules& rules = *variant.xml;
  const int year = static_cast<int>(V(R("L01")));
  // Anything but '2' counts as a first filing. This is only the user's wish, handed to the
  // register; the purpose written in the file follows from the number that comes back.
  const int requested = Char(R(rules.purposeField)) == '2' ? 2 : 1;
  if (rules.firstYear && year < rules.firstYear) {
    Uwaga(MSGID(rules.yearRefusal));
    return 0;
  }
  if (PartnerNumber("URZ") == 0) {
    Uwaga("Brak urzędu skarbowego wspólnika !"_cp);
    return 0;
  }
  // A file the e-filing service refuses is not written.
  const std::string office = PartnerOfficeXmlCode();
  if (office.empty()) {
    Uwaga("Nie znaleziono kodu urzędu skarbowego."_cp);
    return 0;
  }
  // Nor is one whose foreign address names a country the countries table
  // does not know (the user has been told which).
  const bool joint = rules.spouse && !IsFiledWithoutSpouse();
  // The spouse's country can stop the export only when the spouse's part is going to be written.
  if (!KnownCountry(R("G01")) || (joint && !KnownCountry(R("G02")))) return 0;
  const int code = NextExportNumber(variant.registerKind, year, 0, requested, 1);
  if (code < 0) {
    Uwaga("Deklaracja złożona. Eksport zostanie przerwany."_cp);
    return 0;
  }
  // Numbers from 100 on carry an added 100 that is taken off here: 102 is correction 2, and 100
  // gives 0, a first filing. The full number still goes to the register and the file name.
  const int correction = code >= 100 ? code - 100 : code;
  const Pit36XmlRun run{&variant, year, correction != 0 ? 2 : 1, joint};
  // Remembered because writing the file may move the returns table; the row is sought again below
  // before its fields are assigned.
  const int32_t record = d4recno(returns);
  DbfTable* rows = ReturnAttachmentsBinding.table;
  // The attachment rows are read in the order of another tag during the export. The user's tag is
  // put back before the result is tested, so a failed export restores it too.
  DbfTag* keptTag = rows ? d4tag_selected(rows) : nullptr;
  if (rows) d4tag_select(rows, ReturnAttachmentsBinding.tags[2]);
  // Copied into a string because the name lies in the shared text ring, where later formatting may
  // overwrite it while the file is being written.
  const std::string made = rules.fileForm ? AnnualReturnXmlFileName(rules.fileForm, year, code)
                                          : Pit36XmlFileName(year, code);
  // The structure holds pointers and a callback that refers to `run`, `office` and `made`, so
  // these must live until WriteRegisteredDeclFile returns.
  DeclFileExport file{code,      variant.registerKind, year, 0, automatic, made.c_str(), variant.formCode,
                      [&] { return Document(run, office); }};
  long row = 0;
  const int rc = WriteRegisteredDeclFile(file, &row);
  if (rows) d4tag_select(rows, keptTag);
  // A failed export leaves the return row as it was, with neither the register row in N49 nor the
  // exported mark.
  if (rc != 0) return 0;
  d4go(returns, record);
  if (DbfField* n49 = R("N49"); n49 && row > 0) f4assign_long(n49, row);
  if (rules.marksExported)
    if (DbfField* mark = R(rules.exportedMark)) f4assign(mark, "T");
  d4write(returns, record);
  d4flush(returns);
  return 0;
}
