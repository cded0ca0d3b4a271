// The e-declaration files of the PIT-11 register (see pit11_xml.h).
#include "modules/records/declarations/pit11/pit11_xml.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/cash/settlement.h"
#include "common/decl/annual_returns.h"
#include "common/decl/decl_file.h"
#include "common/decl/ord_zu.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/pit11/pit11_variants.h"

namespace {

// Numbers of texts in the message tables, fetched with MSGID where the tags and warnings are
// built.
enum : unsigned { kMsgFormCodeTag = 20189, kMsgAddressKind = 20196, kMsgCorrectEmployee = 177 };

int WorkingYear() { return EnvCurrent()->workingYear; }
DbfTable* Returns() { return AnnualReturnsBinding.table; }
// A field of the information: "N:O14" one of its amounts row.
DbfField* F(const char* name) {
  // The prefix keeps the two records apart, since both have boxes such as O17: "O17" is read from
  // the return, "N:O17" from its amounts row. A closed table gives null, which the readers below
  // turn into an empty text, a blank or zero.
  if (std::strncmp(name, "N:", 2) == 0)
    return ReturnAmountsBinding.table ? BoundField(&ReturnAmountsBinding, name + 2) : nullptr;
  return Returns() ? BoundField(&AnnualReturnsBinding, name) : nullptr;
}
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
// Gives the first character of the field, or a blank when the field is missing or has no length,
// so callers can compare it without a test for null.
char Flag(const char* name) {
  DbfField* f = F(name);
  return f && f4len(f) > 0 ? f4char(f) : ' ';
}
double Value(const char* name) {
  DbfField* f = F(name);
  return f ? f4double(f) : 0;
}

// Where a record layout keeps the person: identity, foreign identity and
// address (country, voivodeship, county, commune, street, house, flat,
// town, postcode, post office), and its purpose field.
struct PersonFields {
  const char *surname, *firstName, *identifier, *birthDate, *foreignNumber, *foreignKind, *foreignCountry;
  // WritePerson reads this array by index: 0 is the country, 7 the town and 9 the post office. A
  // null entry means that the layout has no such field.
  const char* address[10];
  const char* purpose;
};
// The two layouts use the same field names for different things: G01 is the country that issued
// the foreign number here and the country of the address in the older one. A field name from one
// must not be used with the other.
const PersonFields kPerson29 = {"G02", "E03", "D01", "DA1", "E01", "A04", "G01",
                                {"G03", "E04", "F02", "F03", "F04", "C01", "C02", "F05", "B01", nullptr},
                                "A01"};
const PersonFields kPersonOld = {"F01", "E01", "D01", "DA1", "E03", "A04", "G02",
                                 {"G01", "E02", "F02", "F03", "F05", "C01", "C02", "F04", "B01", "E04"},
                                 "A03"};

// ---- the positions --------------------------------------------------------------------

// How an item is written: an amount (with its field's decimals), an amount
// left out when zero, a text, "1" when the flag is 'T' else "2" (a blank
// flag too: the schemas require the answer), "1" only when the flag is 'T', the costs code
// of variant 29 (left out from 5) or of the older variants (5 as 1).
enum class Kind { kAmount, kAmountOrNone, kText, kYesNo, kTick, kCosts29, kCostsOld };
// One position of the file as data: its number, its source field, the way it is written and the
// condition for writing it.
struct Item {
  int position;
  const char* field;
  Kind kind;
  // The fields of which one must be above zero for the item to be
  // written (blank separated); null: always.
  const char* guard;
};
// Short names for the two amount kinds, which fill most of the tables below.
constexpr Kind A = Kind::kAmount, Z = Kind::kAmountOrNone;

// Items are written in the order of this list. Items of one section share a guard, so they appear
// or vanish together, and kAmountOrNone items can still drop out singly. A field listed twice, as
// O25 at 50 and 51, fills two positions with the same amount.
const Item kItems29[] = {
    {11, "A02", Kind::kYesNo, nullptr},
    {28, "K02", Kind::kCosts29, "O01 O05 O04 N02"}, {29, "O01", A, "O01 O05 O04 N02"},
    {30, "O02", Z, "O01 O05 O04 N02"}, {31, "O03", A, "O01 O05 O04 N02"}, {32, "O04", Z, "O01 O05 O04 N02"},
    {33, "N02", A, "O01 O05 O04 N02"}, {34, "O05", A, "O05"}, {35, "O06", A, "O05"},
    {36, "O09", A, "O09 O13 O12 N03"}, {37, "O10", Z, "O09 O13 O12 N03"}, {38, "O11", A, "O09 O13 O12 N03"},
    {39, "O12", Z, "O09 O13 O12 N03"}, {40, "N03", A, "O09 O13 O12 N03"}, {41, "O13", A, "O13"},
    {42, "O14", A, "O13"},
    {43, "O17", A, "O17 O21 O20 N04"}, {44, "O18", Z, "O17 O21 O20 N04"}, {45, "O19", A, "O17 O21 O20 N04"},
    {46, "O20", Z, "O17 O21 O20 N04"}, {47, "N04", A, "O17 O21 O20 N04"}, {48, "O21", A, "O21"},
    {49, "O22", A, "O21"},
    {50, "O25", A, "O25"}, {51, "O25", A, "O25"}, {52, "O26", Z, "O25"}, {53, "N05", A, "O25"},
    {54, "O29", A, "O29"}, {55, "O30", Z, "O29"}, {56, "O31", A, "O29"}, {57, "N06", A, "O29"},
    {58, "O34", A, "O34"}, {59, "O35", Z, "O34"}, {60, "O36", A, "O34"}, {61, "N07", A, "O34"},
    {62, "O39", A, "O39 N08"}, {63, "O40", Z, "O39 N08"}, {64, "O41", A, "O39 N08"}, {65, "N08", A, "O39 N08"},
    {66, "O44", A, "O44 N09"}, {67, "O45", Z, "O44 N09"}, {68, "O46", A, "O44 N09"}, {69, "N09", A, "O44 N09"},
    {70, "O49", A, "O49 O51"}, {71, "O50", A, "O49 O51"}, {72, "N10", A, "O49 O51"}, {73, "O51", A, "O51"},
    {74, "O52", A, "O51"},
    {75, "O55", A, "O55"}, {76, "O55", A, "O55"}, {77, "N11", A, "O55"},
    {78, "O58", A, "O58"}, {79, "O58", A, "O58"}, {80, "N12", A, "O58"},
    {81, "O61", A, "O61"}, {82, "O61", A, "O61"}, {83, "N13", A, "O61"},
    {84, "N:O17", A, "N:O17"}, {85, "N:O17", A, "N:O17"}, {86, "N14", A, "N:O17"},
    {87, "N:O18", A, "N:O18"}, {88, "N:O18", A, "N:O18"}, {89, "N15", A, "N:O18"},
    {90, "N:O19", A, "N:O19"}, {91, "N:O20", Z, "N:O19"}, {92, "N:O21", A, "N:O19"}, {93, "N:O22", Z, "N:O19"},
    {94, "N16", A, "N:O19"},
    {95, "O67", Z, nullptr}, {96, "O68", Z, nullptr}, {97, "O69", Z, nullptr},
    {98, "O70", Z, "N:O03"}, {99, "H03", Kind::kText, "O71"}, {100, "O71", A, "O71"},
    {101, "H04", Kind::kText, "N:O01"}, {102, "N:O01", A, "N:O01"}, {103, "H05", Kind::kText, "N:O02"},
    {104, "N:O02", A, "N:O02"}, {105, "N:O03", A, "N:O03"},
    {106, "N:O04", Z, nullptr}, {107, "N:O05", Z, nullptr}, {108, "N:O06", Z, nullptr},
    {109, "N:O07", A, "N:O07"}, {110, "N:O08", Z, "N:O07"}, {111, "N:O09", Z, "N:O07"}, {112, "N:O10", Z, "N:O07"},
    {113, "N:O25", Z, "N:O07"},
    {114, "N:O11", A, "N:O11"}, {115, "N:O12", Z, "N:O11"}, {116, "N:O13", Z, "N:O11"}, {117, "N:O26", Z, "N:O11"},
    {118, "A05", Kind::kTick, "N:O11"}, {119, "A06", Kind::kTick, "N:O11"}, {120, "A07", Kind::kTick, "N:O11"},
    {121, "A03", Kind::kYesNo, nullptr}, {122, "N:O14", Z, nullptr}, {123, "N:O15", Z, nullptr},
};

// Variants 25 to 27: the rows up to E.7, the same in all three.
const Item kItems25Head[] = {
    {11, "A01", Kind::kYesNo, nullptr},
    {28, "K01", Kind::kCostsOld, "O01 O07 O04 N01"}, {29, "O01", A, "O01 O07 O04 N01"},
    {30, "O02", Z, "O01 O07 O04 N01"}, {31, "O03", A, "O01 O07 O04 N01"}, {32, "O04", Z, "O01 O07 O04 N01"},
    {33, "N01", A, "O01 O07 O04 N01"}, {34, "O07", A, "O07"}, {35, "O08", A, "O07"},
    {36, "O18", A, "O18 O22 O21 N04"}, {37, "O19", Z, "O18 O22 O21 N04"}, {38, "O20", A, "O18 O22 O21 N04"},
    {39, "O21", Z, "O18 O22 O21 N04"}, {40, "N04", A, "O18 O22 O21 N04"}, {41, "O22", A, "O22"},
    {42, "O23", A, "O22"},
    {43, "O13", A, "O13"}, {44, "O13", A, "O13"}, {45, "O15", Z, "O13"}, {46, "N03", A, "O13"},
    {47, "O26", A, "O26"}, {48, "O27", Z, "O26"}, {49, "O28", A, "O26"}, {50, "N06", A, "O26"},
    {51, "O31", A, "O31"}, {52, "O32", Z, "O31"}, {53, "O33", A, "O31"}, {54, "N07", A, "O31"},
    {55, "O42", A, "O42 N09"}, {56, "O43", Z, "O42 N09"}, {57, "O44", A, "O42 N09"}, {58, "N09", A, "O42 N09"},
    {59, "O36", A, "O36 O37"}, {60, "O39", A, "O36 O37"}, {61, "N08", A, "O36 O37"}, {62, "O37", A, "O37"},
    {63, "O38", A, "O37"},
};
// Variant 27 from its graduate internships on.
const Item kItems27Tail[] = {
    {64, "O66", A, "O66"}, {65, "O66", A, "O66"}, {66, "N12", A, "O66"},
    {67, "O68", A, "O68"}, {68, "O68", A, "O68"}, {69, "N11", A, "O68"},
    {70, "O47", A, "O47"}, {71, "O65", Z, "O47"}, {72, "O48", A, "O47"}, {73, "O49", Z, "O47"}, {74, "N10", A, "O47"},
    {75, "O52", Z, nullptr}, {76, "O53", Z, nullptr}, {77, "O09", Z, nullptr}, {78, "O54", Z, nullptr},
    {79, "O55", Z, nullptr}, {80, "O10", Z, nullptr},
    {81, "O56", Z, "O60"}, {82, "H01", Kind::kText, "O57"}, {83, "O57", A, "O57"}, {84, "H02", Kind::kText, "O58"},
    {85, "O58", A, "O58"}, {86, "H03", Kind::kText, "O59"}, {87, "O59", A, "O59"}, {88, "O60", A, "O60"},
    {89, "O61", Z, nullptr}, {90, "O62", Z, nullptr}, {91, "O63", Z, nullptr},
    {92, "O25", A, "O25"}, {93, "O64", Z, "O25"}, {94, "O24", Z, "O25"}, {95, "O70", Z, "O25"},
    {96, "A02", Kind::kYesNo, nullptr},
};
// Variants 25 and 26 from their other sources on.
const Item kItems25Tail[] = {
    {64, "O47", A, "O47"}, {65, "O65", Z, "O47"}, {66, "O48", A, "O47"}, {67, "O49", Z, "O47"}, {68, "N10", A, "O47"},
    {69, "O52", Z, nullptr}, {70, "O53", Z, nullptr}, {71, "O09", Z, nullptr}, {72, "O54", Z, nullptr},
    {73, "O55", Z, nullptr}, {74, "O10", Z, nullptr},
    {75, "O56", Z, "O60"}, {76, "H01", Kind::kText, "O57"}, {77, "O57", A, "O57"}, {78, "H02", Kind::kText, "O58"},
    {79, "O58", A, "O58"}, {80, "H03", Kind::kText, "O59"}, {81, "O59", A, "O59"}, {82, "O60", A, "O60"},
    {83, "O61", A, nullptr}, {84, "O62", A, nullptr}, {85, "O63", A, nullptr},
    {86, "O25", A, "O25"}, {87, "O64", Z, "O25"}, {88, "O24", Z, "O25"},
    {89, "A02", Kind::kYesNo, nullptr},
};
// The 2018 form starts at position 10 and numbers its boxes in its own way, so it shares no rows
// with the later lists.
const Item kItems24[] = {
    {10, "A01", Kind::kYesNo, nullptr},
    {28, "K01", Kind::kCostsOld, "O01 O07 O04"}, {29, "O01", A, "O01 O07 O04"}, {30, "O02", Z, "O01 O07 O04"},
    {31, "O03", A, "O01 O07 O04"}, {32, "O04", Z, "O01 O07 O04"}, {33, "N01", A, "O01 O07 O04"},
    {34, "O07", Z, "O01 O07 O04"}, {35, "O08", Z, "O01 O07 O04"},
    {36, "O09", A, "O09"}, {37, "O10", A, "O09"}, {38, "N02", A, "O09"},
    {39, "O13", A, "O13 O15"}, {40, "O14", A, "O13 O15"}, {41, "O15", Z, "O13 O15"}, {42, "N03", A, "O13 O15"},
    {43, "O18", A, "O18"}, {44, "O19", A, "O18"}, {45, "N04", A, "O18"},
    {46, "O22", A, "O22"}, {47, "O23", A, "O22"}, {48, "N05", A, "O22"},
    {49, "O26", A, "O26"}, {50, "O27", Z, "O26"}, {51, "O28", A, "O26"}, {52, "N06", A, "O26"},
    {53, "O31", A, "O31"}, {54, "O32", Z, "O31"}, {55, "O33", A, "O31"}, {56, "N07", A, "O31"},
    {57, "O37", A, "O36 O37"}, {58, "O39", A, "O36 O37"}, {59, "N08", A, "O36 O37"}, {60, "O36", A, "O36"},
    {61, "O38", A, "O36"},
    {62, "O42", A, "O42"}, {63, "O43", Z, "O42"}, {64, "O44", A, "O42"}, {65, "N09", A, "O42"},
    {66, "O47", A, "O47"}, {67, "O48", A, "O47"}, {68, "O49", Z, "O47"}, {69, "N10", A, "O47"},
    {70, "O52", A, "O52"}, {71, "O53", Z, "O52"}, {72, "O54", A, "O54"}, {73, "O55", Z, "O54"},
    {74, "O56", Z, "O56"}, {75, "H01", Kind::kText, "O57"}, {76, "O57", Z, "O57"}, {77, "H02", Kind::kText, "O58"},
    {78, "O58", Z, "O58"}, {79, "H03", Kind::kText, "O59"}, {80, "O59", Z, "O59"}, {81, "O60", A, "O60"},
    {82, "O61", A, nullptr}, {83, "O62", A, nullptr}, {84, "O63", A, nullptr},
    {85, "A02", Kind::kYesNo, nullptr},
};

struct ItemList {
  const Item* items;
  std::size_t count;
};
// The count is taken from the array's type, so adding a row to a table needs no change elsewhere.
template <std::size_t N>
constexpr ItemList List(const Item (&items)[N]) {
  return {items, N};
}
// The position lists of a variant, in the order of the file.
std::vector<ItemList> PositionLists(Pit11Items items) {
  // Variants 25 to 27 are put together from a shared head and a tail of their own; the head must
  // come first to keep the positions rising. A list without register positions gives an empty
  // result and so no items.
  switch (items) {
    case Pit11Items::kV29: return {List(kItems29)};
    case Pit11Items::kV27: return {List(kItems25Head), List(kItems27Tail)};
    case Pit11Items::kV25: return {List(kItems25Head), List(kItems25Tail)};
    case Pit11Items::kV24: return {List(kItems24)};
    default: return {};
  }
}

// Reads the field names one by one and stops at the first whose value is above zero. Zero and
// negative values do not open a section.
bool Guarded(const char* guard) {
  if (!guard) return true;
  // Holds a name of up to seven characters with its terminator, enough for the longest form in the
  // tables, such as "N:O17". A longer name would be cut and looked up wrongly.
  char name[8];
  for (const char* p = guard; *p;) {
    const char* end = std::strchr(p, ' ');
    // The name ends at the next blank or at the end of the text. For "O01 O05" n is 3, "O01" is
    // tried, then p moves past the blank to "O05".
    const std::size_t n = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
    std::snprintf(name, sizeof name, "%.*s", static_cast<int>(n), p);
    if (Value(name) > 0) return true;
    p += n;
    while (*p == ' ') ++p;
  }
  return false;
}

void Amount(const std::string& tag, DbfField* f) {
  // The number of decimals comes from the field's definition, so an amount is written with the
  // precision it is stored with. A missing field is written as a plain 0.
  const int decimals = f ? f4decimals(f) : 0;
  char text[32];
  // Adding 0.0 turns a negative zero into a positive one: -0.001 rounded to two decimals would
  // otherwise be printed as -0.00.
  std::snprintf(text, sizeof text, "%.*f", decimals, ROUND(f ? f4double(f) : 0, decimals) + 0.0);
  XmlString(2, tag.c_str(), text, 0);
}

void WriteItem(const Item& i) {
  // The guard comes before everything else, so even an item that would be written at zero is left
  // out when its section is empty.
  if (!Guarded(i.guard)) return;
  const std::string tag = "P_" + std::to_string(i.position);
  DbfField* f = F(i.field);
  switch (i.kind) {
    case Kind::kAmount: Amount(tag, f); break;
    case Kind::kAmountOrNone:
      // The test is on the rounded value: 0.004 in a field of two decimals counts as zero and the
      // item is left out, not written as 0.00.
      if (f && ROUND(f4double(f), f4decimals(f)) != 0) Amount(tag, f);
      break;
    case Kind::kText: XmlString(2, tag.c_str(), Text(f).c_str(), 0); break;
    case Kind::kYesNo: XmlString(2, tag.c_str(), Flag(i.field) == 'T' ? "1" : "2", 0); break;
    case Kind::kTick: XmlFldWybor1(2, tag.c_str(), f, 0, 1); break;
    case Kind::kCosts29: {
      const long code = f ? f4long(f) : 0;
      // Codes 1 to 4 are written. Code 5, no costs, and 0, an unset field, leave the item out.
      if (code >= 1 && code < 5) XmlString(2, tag.c_str(), std::to_string(code).c_str(), 0);
      break;
    }
    case Kind::kCostsOld: {
      const long code = f ? f4long(f) : 0;
      // The older schemas get code 1 where the record has 5; the other codes pass unchanged, so 3
      // is written as 3.
      XmlString(2, tag.c_str(), std::to_string(code == 5 ? 1 : code).c_str(), 0);
      break;
    }
  }
}

// ---- the frame --------------------------------------------------------------------------

struct XmlRun {
  // Both pointers refer to constant tables and are not owned. One XmlRun carries the choices made
  // in WriteFile to the functions that write the document.
  const Pit11Variant* variant;
  const PersonFields* person;
  int year, purpose;
  std::string office;
};

// The variants before 29 write the person's identity elements with the etd prefix, variant 29
// without it.
bool Prefixed(const XmlRun& run) { return run.variant->layout != Pit11Layout::kV29; }
// Builds a tag together with its position attribute: "Ulica" and "P_23" give Ulica poz="P_23".
std::string Poz(const char* tag, const char* position) { return std::string(tag) + " poz=\"" + position + "\""; }

// An empty text writes no element at all, which is how the optional parts of the address drop out.
void Opt(int indent, const std::string& tag, const std::string& text) {
  if (!text.empty()) XmlString(indent, tag.c_str(), text.c_str(), kXmlKeepCase);
}

void WritePayer(const XmlRun& run) {
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", "rola=\"Płatnik/Składający\""_cp));
  // The 2018 edition takes the payer from the type library, the later ones
  // declare it in their own namespace.
  WritePayerIdentityXml(2, run.variant->layout != Pit11Layout::kV24);
  XmlElement(1, 0, "Podmiot1");
}

// Writes identity, foreign identity and address from the fields named in run.person. Most position
// numbers of the 2018 form are one lower than those of the later ones, hence the pairs chosen by
// v24.
void WritePerson(const XmlRun& run) {
  const PersonFields& p = *run.person;
  const bool v24 = run.variant->layout == Pit11Layout::kV24;
  auto name = [&run](const char* tag) { return Prefixed(run) ? std::string(NsPrefixEtd(tag)) : std::string(tag); };
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot2", MSGID(run.variant->personRoleMessage)));
  XmlElement(2, kXmlOpenTag, "OsobaFizyczna");
  // The kind of identifier is told by its length: ten digits are written as NIP, any other number
  // as PESEL, and an empty field as the NIP of nines.
  const std::string digits = NipDigits(F(p.identifier));
  if (Text(F(p.identifier)).empty()) XmlString(3, name("NIP").c_str(), kPit11NoIdentifier, 0);
  else if (digits.size() == 10) XmlString(3, name("NIP").c_str(), digits.c_str(), 0);
  else XmlString(3, name("PESEL").c_str(), digits.c_str(), kXmlEmptyElem);
  XmlField(3, name("ImiePierwsze").c_str(), F(p.firstName), 0);
  XmlField(3, name("Nazwisko").c_str(), F(p.surname), 0);
  XmlField(3, name("DataUrodzenia").c_str(), F(p.birthDate), 0);
  const std::string foreign = Text(F(p.foreignNumber));
  // The kind and the country are written together with the number. WriteFile has already refused a
  // number without either of them.
  if (!foreign.empty()) {
    Opt(3, Poz("NrId", v24 ? "P_12" : "P_13"), foreign);
    Opt(3, Poz("RodzajNrId", v24 ? "P_13" : "P_14"), std::string(1, Flag(p.foreignKind)));
    Opt(3, Poz("KodKrajuWydania", v24 ? "P_14A" : "P_15A"),
        CountryCodeOfName(Text(F(p.foreignCountry)).c_str(), nullptr));
  }
  XmlElement(2, 0, "OsobaFizyczna");
  std::string a[10];
  for (int i = 0; i < 10; ++i) a[i] = p.address[i] ? Text(F(p.address[i])) : std::string();
  // The town decides on the whole address: without it neither the element nor any of its parts is
  // written, even when a street or postcode is filled in.
  if (!a[7].empty()) {
    XmlElement(2, kXmlOpenTag, XmlAttrTag("AdresZamieszkania", MSGID(kMsgAddressKind)));
    // "PL" is handed to CountryCodeOfName as the fallback; the foreign identity above hands over
    // null, so no country is assumed there.
    Opt(3, Poz("KodKraju", v24 ? "P_18A" : "P_19A"), CountryCodeOfName(a[0].c_str(), "PL"));
    Opt(3, "Wojewodztwo", a[1]);
    Opt(3, "Powiat", a[2]);
    Opt(3, "Gmina", a[3]);
    Opt(3, Poz("Ulica", v24 ? "P_22" : "P_23"), a[4]);
    Opt(3, Poz("NrDomu", v24 ? "P_23" : "P_24"), a[5]);
    Opt(3, Poz("NrLokalu", v24 ? "P_24" : "P_25"), a[6]);
    Opt(3, Poz("Miejscowosc", v24 ? "P_25" : "P_26"), a[7]);
    Opt(3, Poz("KodPocztowy", v24 ? "P_26" : "P_27"), a[8]);
    // The post office belongs to the 2018 form alone. The older layout names a field for it, but
    // the files of variants 25 to 27 leave it out.
    if (v24) Opt(3, "Poczta", a[9]);
    XmlElement(2, 0, "AdresZamieszkania");
  }
  XmlElement(1, 0, "Podmiot2");
}

// Writes the whole document from header to closing root. It reads the current return and amounts
// rows, so both tables must already stand on the right records when it is called.
bool Document(const XmlRun& run) {
  const Pit11Variant& v = *run.variant;
  // The root start tag with its namespaces comes from the variant's message, while the closing tag
  // at the end is the fixed name Deklaracja; the two must agree.
  XmlElement(0, kXmlOpenTag, RcQStr(v.rootMessage));
  XmlElement(1, kXmlOpenTag, "Naglowek");
  const std::string code = PrintfQStr(MSGID(kMsgFormCodeTag), v.systemCode, "PIT", "Z", v.schemaVersion);
  XmlString(2, code.c_str(), "PIT-11", 0);
  XmlString(2, "WariantFormularza", std::to_string(v.variant).c_str(), 0);
  // The purpose comes from the export number found in WriteFile, not from the flag in the record.
  XmlString(2, Poz("CelZlozenia", v.purposePosition).c_str(), run.purpose == 2 ? "2" : "1", 0);
  XmlString(2, "Rok", std::to_string(run.year).c_str(), 0);
  XmlString(2, "KodUrzedu", run.office.c_str(), 0);
  XmlElement(1, 0, "Naglowek");
  WritePayer(run);
  WritePerson(run);
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  for (const ItemList& list : PositionLists(v.items))
    for (std::size_t i = 0; i < list.count; ++i) WriteItem(list.items[i]);
  XmlElement(1, 0, "PozycjeSzczegolowe");
  XmlString(1, "Pouczenie", "1", 0);
  DbfField* reasons[5] = {F("I03"), F("I04"), F("I05"), F("I06"), F("I07")};
  // The attachment depends on the record's own purpose flag, unlike the header, and is left out
  // when the five reason fields give no text.
  if (Flag(run.person->purpose) == '2' && OrdZuReasonText(reasons)[0] != 0) WriteOrdZuXml(v.ordZuEdition, 1, reasons);
  XmlElement(0, 0, "Deklaracja");
  return true;
}

// True when the file of the current information would name the person by
// the NIP of nines: no identifier, or that one.
bool CarriesNoIdentifier(const PersonFields& p) {
  // An identifier of nines stored in the record counts like an empty one, since both lead to the
  // same NIP in the file.
  const std::string id = Text(F(p.identifier));
  return id.empty() || id == kPit11NoIdentifier;
}
// "Nowak Anna": the person of the current information.
std::string PersonName(const PersonFields& p) { return Text(F(p.surname)) + " " + Text(F(p.firstName)); }

std::string FileNameOf(const PersonFields& p, int number) {
  std::string name = PersonName(p);
  const std::string digits = NipDigits(F(p.identifier));
  if (!digits.empty()) name += " " + digits;
  // The cut falls at the end of the text, so a long name costs digits of the identifier and not
  // the name. It is made before the path clean-up.
  if (name.size() > 39) name.resize(39);
  // Numbers from 100 on are shown without the hundred: 102 in the year 2022 gives a name that
  // starts with PIT-11 2022(2).
  return PrintfQStr("PIT-11 %i(%i) %s.xml", WorkingYear(), number >= 100 ? number - 100 : number,
                    SafePathText(name.c_str()));
}

// The common frame of the three writers, for the layout the working year's
// variant has.
int WriteFile(Pit11Layout layout, int messages, int automatic) {
  const Pit11Variant* v = Pit11VariantOfYear(WorkingYear());
  DbfTable* t = Returns();
  // Each entry point serves its own layout, so a call in a working year of another layout ends
  // here with -1. The table must also stand on an existing record.
  if (!v || v->layout != layout || !t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) return -1;
  const PersonFields& person = layout == Pit11Layout::kV29 ? kPerson29 : kPersonOld;
  // Remembered because the numbering and the export may move the table; the code goes back to it
  // before each later use of the record.
  const int32_t record = d4recno(t);
  // Both objects live until the function returns, so the tables are in use through the numbering,
  // the writing and the registration.
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  TableUse reg(&EFilingRegisterBinding, [] { return OpenEFilingRegisterTable(0); });
  if (!taxpayer.ok() || !reg.ok()) return -1;
  // Without the payer's identification the file is refused: nothing is
  // written or registered.
  if (!CheckPayerIdData()) return -1;
  // A person without NIP and PESEL would carry the NIP of nines, which the
  // schema of some variants refuses: no file is written or registered for
  // him, and the user is told whose data to mend.
  if (!v->takesNoIdentifier && CarriesNoIdentifier(person)) {
    MessageWindow(kMwWarning, PrintfQStr("Brak numeru PESEL i NIP dla %s"_cp, PersonName(person).c_str()),
                  MSGID(kMsgCorrectEmployee), nullptr);
    return -1;
  }
  // A foreign identification number goes with its kind and the country
  // that issued it: the schemas refuse the number alone.
  if (!Text(F(person.foreignNumber)).empty()) {
    const char kind = Flag(person.foreignKind);
    // The test for 0 comes first because strchr also finds the terminating zero of its text and
    // would accept an empty flag as a valid kind. The allowed kinds are 1, 2, 3, 4, 8 and 9, and
    // the kind is reported before a missing country.
    const char* missing = kind == 0 || !std::strchr("123489", kind) ? "rodzaju numeru identyfikacyjnego"
                          : Text(F(person.foreignCountry)).empty()   ? "kraju wydania numeru identyfikacyjnego"
                                                                     : nullptr;
    if (missing) {
      MessageWindow(kMwWarning, PrintfQStr("Brak %s dla %s"_cp, missing, PersonName(person).c_str()),
                    MSGID(kMsgCorrectEmployee), nullptr);
      return -1;
    }
  }
  XmlPrefixMode = 1;
  // The purpose 1 and the empty office are starting values; both are set below, before Document
  // reads them.
  XmlRun run{v, &person, WorkingYear(), 1, {}};
  // A file without its office code is refused by the service: nothing is
  // written or registered.
  run.office = TaxOfficeXmlCode(F("L02"));
  if (run.office.empty()) return -1;
  // Asked after the empty code is ruled out and before a number is taken, so a refusal registers
  // nothing.
  if (v->refusesSpecialisedOffices && RefuseSpecialisedTaxOffice(run.office, "PIT-11", PersonName(person)))
    return -1;
  // Any flag other than '1', a blank too, asks for a correction number.
  const int wanted = Flag(person.purpose) == '1' ? 1 : 2;
  const int code = NextExportNumber(kExportPit11, run.year, 0, wanted, 0);
  if (code < 0) return -1;
  // The hundred is taken off before the test: 0 and 100 make a first submission, while 1 or 101
  // make a correction.
  run.purpose = (code >= 100 ? code - 100 : code) == 0 ? 1 : 2;
  // The record is restored before the file name is built, as the name is read from its fields, and
  // the amounts row is then set to match it.
  d4go(t, record);
  PositionReturnAmounts();
  const std::string made = FileNameOf(person, code);
  // The export holds a pointer into `made`, and its callback refers to `run`, so both must outlive
  // the call of WriteRegisteredDeclFile.
  DeclFileExport file{code, kExportPit11, run.year, 0, automatic, made.c_str(), "PIT-11",
                      [&run] { return Document(run); }};
  file.quiet = messages ? 0 : 1;
  long row = 0;
  const int rc = WriteRegisteredDeclFile(file, &row);
  // Done before the result is tested, so the caller finds its own record current after a failure
  // as well.
  d4go(t, record);
  PositionReturnAmounts();
  if (rc != 0) return -1;
  if (row > 0) {
    // The number of the register row links the return to its file. When no row was reported, the
    // record stays unchanged.
    f4assign_long(F("N49"), row);
    // A08 is a mark in the layout of variant 29; the older layouts are written without touching
    // it.
    if (layout == Pit11Layout::kV29) f4assign_char(F("A08"), 'T');
    d4write(t, record);
    d4flush(t);
  }
  return 0;
}

}  // namespace

std::string Pit11XmlFileName(int number) { return FileNameOf(kPerson29, number); }
// Reads the person through the older field map, which variants 24 to 27 share, so it suits every
// register layout before 29.
std::string Pit11XmlFileNameV24(int number) { return FileNameOf(kPersonOld, number); }

int WritePit11Xml(int messages, int automatic) { return WriteFile(Pit11Layout::kV29, messages, automatic); }
// Serves the working years 2019 to 2021, since variants 25, 26 and 27 all have the layout kV25.
int WritePit11XmlV25(int messages, int automatic) { return WriteFile(Pit11Layout::kV25, messages, automatic); }
int WritePit11XmlV24(int messages, int automatic) { return WriteFile(Pit11Layout::kV24, messages, automatic); }

// Visits the positions in the order of the file but without their guards, so the visitor also gets
// items that a given file would leave out.
void ForEachPit11Position(Pit11Items items,
                          const std::function<void(int box, const char* field, Pit11PositionKind kind)>& visit) {
  for (const ItemList& list : PositionLists(items))
    for (std::size_t i = 0; i < list.count; ++i) {
      const Item& item = list.items[i];
      // The starting value covers the yes/no answers and both kinds of costs code; the tests below
      // single out amounts, texts and ticks.
      Pit11PositionKind kind = Pit11PositionKind::kCode;
      if (item.kind == Kind::kAmount || item.kind == Kind::kAmountOrNone) kind = Pit11PositionKind::kAmount;
      else if (item.kind == Kind::kText) kind = Pit11PositionKind::kText;
      else if (item.kind == Kind::kTick) kind = Pit11PositionKind::kTick;
      visit(item.position, item.field, kind);
    }
}
