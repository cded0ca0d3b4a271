// The PIT-28 e-declaration writer shared by variants 24 to 26.
#include "modules/tax/pit28/pit28_xml.h"

#include <cstdio>
#include <string>

#include "common/decl/decl_file.h"
#include "common/decl/entry_helpers.h"
#include "common/decl/ord_zu.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/msgbox.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/attachment_xml.h"
#include "modules/tax/attachments/xml/pit28a_xml.h"
#include "modules/tax/attachments/xml/pit28b_xml.h"
#include "modules/tax/attachments/xml/pit36_address_xml.h"
#include "modules/tax/attachments/xml/pit_d_xml.h"
#include "modules/tax/attachments/xml/pit_o_xml.h"
#include "modules/tax/attachments/xml/pit_wzr_xml.h"
#include "modules/tax/pit28/pit28_compute.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "modules/tax/returns/partner_helpers.h"

namespace {

// Exports a PIT-28 or PIT-28S return as an XML e-declaration and enters the file in the export
// register. WritePit28Xml checks the year and the tax office, takes an export number, gathers
// everything in a Run and passes Document as a callback to WriteRegisteredDeclFile. Document
// writes the header, the taxpayer, the boxes and the attachments in that order; for the boxes it
// walks a table, where Pit28BoxApplies decides whether a box appears and WriteBox how. Values come
// straight from the current rows of the returns and amounts tables, so both must stand on the
// exported return throughout.
enum : unsigned {
  kMsgNoOffice = 29,          // "Brak urzędu skarbowego wspólnika !"
  kMsgFrom2017 = 129,         // "Eksport danych od roku 2017."
  kMsgFrom2013 = 128,         // "Eksport danych od roku 2013."
  kMsgSecondInstruction = 302,
  kMsgFormCodeTag = 20189,    // KodFormularza with its four attributes
  kMsgOfficeNotFound = 20122, // "Nie znaleziono kodu urzędu skarbowego."
  kMsgSubjectRole = 20198,    // rola="Podatnik"
};

// The boxes sit at this depth, inside PozycjeSzczegolowe at 1 and the root at 0.
constexpr int kIndent = 2;
constexpr char kPitO = '6', kPitD = '4', kPit28A = '1', kPit28B = '2', kPitWzr = '9';
constexpr int kPit28SRegisterKind = 24;

// One export: the variant, the return's year and the purpose after the register.
struct Run {
  const Pit28Variant* variant;
  // What differs by year or form within a variant; its box table, if it has one, replaces the
  // variant's.
  const Pit28XmlEdition* edition;
  int year;
  // 1 for a filing and 2 for a correction, taken from the export number and not from A01.
  int purpose;
  // Filled by rate under the 2023 rules; for earlier ones only the two totals are set.
  Pit28RateRevenues revenues;
  const Pit28XmlBoxes* boxes = nullptr;
};

DbfField* Field(const char* name) { return Pit28Field(name); }
// A field the table lacks counts as 0, and in First below as a blank, so one table of conditions
// can be tested on rows of different years.
double Amount(const char* name) {
  DbfField* f = Field(name);
  return f ? f4double(f) : 0;
}
char First(const char* name) {
  DbfField* f = Field(name);
  return f && f4len(f) > 0 ? f4ptr(f)[0] : ' ';
}
std::string Text(const char* name) { return FieldText(Field(name)); }

void Number(const std::string& name, double value, int decimals) {
  char text[32];
  // Adding 0.0 turns a negative zero into a plain one, so a tiny negative amount is not printed as
  // "-0.00".
  std::snprintf(text, sizeof text, "%.*f", decimals, ROUND(value, decimals) + 0.0);
  XmlString(kIndent, name.c_str(), text, 0);
}

bool Holds(const Run& run, const Pit28XmlBox& b) { return Pit28BoxApplies(b, run.purpose, run.revenues); }

}  // namespace

DbfField* Pit28Field(const char* name) {
  if (!name) return nullptr;
  // "N.O85" is O85 of the amounts row, while "N49" has no dot after the N and is a field of the
  // return. A null name gives null, which lets a box leave its field unnamed.
  if (name[0] == 'N' && name[1] == '.')
    return ReturnAmountsBinding.table ? BoundField(&ReturnAmountsBinding, name + 2) : nullptr;
  return AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, name) : nullptr;
}

// Amounts are mostly rounded before the test, so the condition agrees with the figure that would
// be printed: 0.004 counts as zero.
bool Pit28BoxApplies(const Pit28XmlBox& b, int purpose, const Pit28RateRevenues& revenues) {
  switch (b.when) {
    case kPit28WhenTicked: return First(b.whenField) == 'T';
    case kPit28WhenPositive: return ROUND(Amount(b.whenField), 2) > 0;
    case kPit28WhenEitherPositive: return ROUND(Amount(b.whenField), 2) > 0 || ROUND(Amount(b.whenField2), 2) > 0;
    case kPit28WhenZero: return ROUND(Amount(b.whenField), 2) == 0;
    case kPit28WhenNotZero: return ROUND(Amount(b.whenField), 2) != 0;
    case kPit28WhenPitDGroup:
      return ROUND(Amount("K02"), 0) == 0 && (First("A05") == '1' || First("A05") == '2');
    case kPit28WhenAccount: return !Text("I09").empty() && !Text("H05").empty();
    case kPit28WhenForeignAccount:
      return !Text("I09").empty() && !Text("H05").empty() && !Text("G02").empty() && !Text("C03").empty();
    // Follows the purpose of this export, so a return marked as a filing can still meet it when it
    // is sent again.
    case kPit28WhenCorrection: return purpose == 2;
    case kPit28WhenOwnRevenue: return ROUND(revenues.ownTotal, 2) > 0;
    case kPit28WhenPartnershipRevenue: return ROUND(revenues.partnershipTotal, 2) > 0;
    // With nothing in N15 the box still applies while N16 is zero; N15 at 0 with N16 at 12 leaves
    // it out.
    case kPit28WhenToPayOlder: return Amount("N15") > 0 || ROUND(Amount("N16"), 0) == 0;
    case kPit28WhenOne: return ROUND(Amount(b.whenField), 2) == 1;
    case kPit28WhenNotZeroAndPositive:
      return ROUND(Amount(b.whenField), 2) != 0 && ROUND(Amount(b.whenField2), 2) > 0;
    case kPit28WhenA03Filer: return First("A03") == '1' || First("A03") == '2';
    case kPit28WhenA03FilerNoPitD:
      return ROUND(Amount("K02"), 0) == 0 && (First("A03") == '1' || First("A03") == '2');
    // Looser than the condition above: K02 at 2 passes here but not there.
    case kPit28WhenA03FilerPitDNotOne:
      return ROUND(Amount("K02"), 0) != 1 && (First("A03") == '1' || First("A03") == '2');
    // A box without a listed condition is written every time.
    default: return true;
  }
}

// The same numbering as the window's revenue boxes: 12 is partnership[2], and 19 or more gives the
// partnerships' total. A negative number is not allowed for.
double Pit28Revenue(const Pit28RateRevenues& r, int n) {
  if (n < 9) return r.own[n];
  if (n == 9) return r.ownTotal;
  if (n < 19) return r.partnership[n - 10];
  return r.partnershipTotal;
}

namespace {

double Revenue(const Run& run, int n) { return Pit28Revenue(run.revenues, n); }

// The sum of the share boxes (`which` 1: M13, M01-M06, M14, M07-M12; 2:
// M01-M12), "100.00" when it is 0 or for `which` 0.
std::string SharesTotal(int which) {
  double total = 0;
  if (which != 0)
    for (int i = 1; i <= (which == 1 ? 14 : 12); ++i) {
      char name[4];
      std::snprintf(name, sizeof name, "M%02d", i);
      total += Amount(name);
    }
  // The total is not forced to 100 once a share is given: 30 and 25.5 yield "55.50". Empty shares
  // yield "100.00".
  if (ROUND(total, 2) == 0) return "100.00";
  char text[24];
  std::snprintf(text, sizeof text, "%.2f", ROUND(total, 2));
  return text;
}

void WriteBox(const Run& run, const Pit28XmlBox& b) {
  // Box 12 with the suffix "A" becomes P_12A; a box number of 0 leaves the suffix alone after P_.
  const std::string name =
      b.box ? "P_" + std::to_string(b.box) + (b.suffix ? b.suffix : "") : std::string("P_") + (b.suffix ? b.suffix : "");
  DbfField* f = Field(b.field);
  switch (b.rule) {
    // The element must appear even without its field, so a missing one is written as 0.00. The
    // next two rules leave the element out instead.
    case kPit28Always:
      if (f) XmlField(kIndent, name.c_str(), f, 0);
      else Number(name, 0, 2);
      return;
    case kPit28SkipZero:
      if (f) XmlField(kIndent, name.c_str(), f, kXmlSkipZero | kXmlSkipBlank);
      return;
    case kPit28Text:
      if (f) XmlField(kIndent, name.c_str(), f, 0);
      return;
    case kPit28Flag:
      // Accepts a 'T' mark or a numeric field above zero. Otherwise nothing is written, not even a
      // "0".
      if (f && (f4ptr(f)[0] == 'T' || (f4type(f) == 'N' && f4double(f) > 0)))
        XmlString(kIndent, name.c_str(), "1", 0);
      return;
    case kPit28Revenue:
      // Judged after rounding, so a revenue below half a grosz gives no element.
      if (ROUND(Revenue(run, b.n), 2) != 0) Number(name, Revenue(run, b.n), 2);
      return;
    case kPit28One: XmlString(kIndent, name.c_str(), "1", 0); return;
    case kPit28Joined: {
      std::string text = Text(b.field);
      const std::string second = Text(b.field2);
      // The blank goes in only between two filled parts, so a lone second part does not start with
      // one.
      if (!second.empty()) text += (text.empty() ? "" : " ") + second;
      XmlString(kIndent, name.c_str(), QuickStr(text.c_str(), -1, kQsUpper), 0);
      return;
    }
    case kPit28Country: {
      const std::string country = QuickStr(Text(b.field).c_str(), -1, kQsUpper);
      XmlString(kIndent, name.c_str(), CountryCodeOfName(country.c_str(), nullptr), 0);
      return;
    }
    case kPit28Digits: {
      std::string digits = StripBlanksDashesOfField(f);
      // The element takes at most 40 characters; a longer number is cut at the end.
      if (digits.size() > 40) digits.resize(40);
      XmlString(kIndent, name.c_str(), digits.c_str(), 0);
      return;
    }
    case kPit28OneDecimal: Number(name, Amount(b.field), 1); return;
    // Whatever is not '1', a blank included, is written as "2".
    case kPit28CorrectionKind: XmlString(kIndent, name.c_str(), First(b.field) == '1' ? "1" : "2", 0); return;
    case kPit28SharesTotal: XmlString(kIndent, name.c_str(), SharesTotal(b.n).c_str(), 0); return;
    default: return;
  }
}

// ---- the document -----------------------------------------------------------------------------

void Subject(const Run& run) {
  std::string role = RcQStr(kMsgSubjectRole);
  if (run.edition->subjectBox) role += " poz=\"P_1A\"";
  // The attributes go into the opening tag only; the closing one below uses the bare name.
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", role.c_str()));
  if (run.edition->pit28S) {
    // The PIT-28S names its taxpayer without prefixes and without an address.
    XmlElement(2, kXmlOpenTag, "OsobaFizyczna");
    WritePersonIdXml(3, Field("D01"), Field("E03"), Field("F01"), Field("DA1"), PersonIdCheck::kTaxpayer);
    // A flag of 0 closes the element, so each opening call needs its partner at the same depth.
    XmlElement(2, 0, "OsobaFizyczna");
  } else if (run.variant->layout == Pit28XmlLayout::kOlder) {
    WriteOsobaFizycznaXml(2, Field("D01"), Field("E03"), Field("F01"), Field("DA1"), Field("D02"), 1, 1,
                          PersonIdCheck::kTaxpayer);
    WriteAddressXmlPit36(2, Field("G01"), Field("F02"), Field("F03"), Field("F04"), Field("F05"), Field("C01"),
                         Field("C02"), Field("F06"), Field("B01"), Field("E06"), false, run.edition->postOffice);
  } else {
    XmlElement(2, kXmlOpenTag, "OsobaFizyczna");
    const std::string id = QuickStr(NipDigits(Field("D01")), -1, kQsUpper);
    // Checked even when the number is empty, in which case the element itself is left out below.
    CheckPersonId(id, Field("E03"), Field("F01"), Field("DA1"), PersonIdCheck::kTaxpayer);
    // Ten characters make it a NIP; every other length is written as a PESEL.
    if (!id.empty()) XmlString(3, NsPrefixEtd(id.size() == 10 ? "NIP" : "PESEL"), id.c_str(), 0);
    XmlField(3, NsPrefixEtd("ImiePierwsze"), Field("E03"), 0);
    XmlField(3, NsPrefixEtd("Nazwisko"), Field("F01"), 0);
    XmlField(3, NsPrefixEtd("DataUrodzenia"), Field("DA1"), 0);
    XmlElement(2, 0, "OsobaFizyczna");
    WriteAddressXmlPit36(2, Field("G01"), Field("F02"), Field("F03"), Field("F04"), Field("F05"), Field("C01"),
                         Field("C02"), Field("F06"), Field("B01"), nullptr, false, false);
  }
  XmlElement(1, 0, "Podmiot1");
}

// Lets the first attachment found open the common element, so a return without attachments gets no
// empty Zalaczniki. Document clears the flag before and after each use.
bool g_attachmentsOpen = false;
void OpenAttachments() {
  if (!g_attachmentsOpen) XmlElement(1, kXmlOpenTag, "Zalaczniki");
  g_attachmentsOpen = true;
}

// The attachments of the return in their order; false when one could not
// be written whole (the file is then removed and nothing registered).
bool Attachments(const Run& run) {
  const Pit28Variant& v = *run.variant;
  DbfField* rec = Field("REC");
  const long number = rec ? f4long(rec) : 0;
  // The seek also leaves the table on the attachment that the writer then reads, so nothing may
  // move it between the two.
  if (SeekDeclAttachment(kPitO, number, 1) == 0) {
    OpenAttachments();
    int rc;
    if (v.pitOVariant <= 26)
      rc = WritePpeOdXml(v.pitOVariant);
    else if (v.pitOVariant == 28)
      rc = run.year >= 2024 ? WritePitOXmlV29(kPitOReturnPit28, false) : WritePitOXmlV28(kPitOReturnPit28, false);
    else
      rc = WritePitOXmlV27(kPitOReturnPit28, false);
    // Leaves Zalaczniki open; Document sees the flag still set and closes it.
    if (rc != 0) return false;
  }
  // The PIT-28S has no PIT/D.
  if (!run.edition->pit28S && FindAttachmentOfKind(kPitD)) {
    OpenAttachments();
    // The order of the tests counts: the layout is asked before the number, because a newer
    // variant would also satisfy the test for 27 and up.
    const int rc = v.pitDVariant == 31                     ? WritePitDXmlV31(false)
                   : v.layout != Pit28XmlLayout::kOlder    ? WritePitDXmlV30(false)
                   : v.pitDVariant >= 27                   ? WritePitDXml(false, v.pitDVariant)
                                                           : WritePitDXmlPre2018(false, v.pitDVariant);
    if (rc != 0) return false;
  }
  // A variant number of 0 means that this form has no such attachment.
  if (v.pit28AVariant && FindAttachmentOfKind(kPit28A)) {
    OpenAttachments();
    if (WritePit28AXmlVariant(v.pit28AVariant) != 0) return false;
  }
  if (FindAttachmentOfKind(kPit28B)) {
    OpenAttachments();
    const int b = v.pit28BVariant;
    // The exact numbers come first, so the range test is left with 16 and 17; 14 and below fall to
    // the last writer.
    const int rc = b == 20 ? WritePit28BXmlV20()
                   : b == 19 ? WritePit28BXmlV19()
                   : b == 18 ? WritePit28BXmlV18(b)
                   : b >= 16 ? WritePit28BXmlV23(b)   // 2019, 2020: all rows in one
                   : b == 15 ? WritePit28BXmlV21(b)   // 2018: one element per row
                             : WritePit28BXmlV20(b);
    if (rc != 0) return false;
  }
  if (v.wzrVariant && FindAttachmentOfKind(kPitWzr)) {
    OpenAttachments();
    const int rc = v.wzrVariant == 2 ? WritePitWzrXml(2) : v.wzrVariant == 1 ? WritePitWzrXml2021(2)
                                                                             : WritePitWzrXml2020(1);
    if (rc != 0) return false;
  }
  DbfField* reasons[5] = {Field("I04"), Field("I05"), Field("I06"), Field("I07"), Field("I08")};
  bool anyReason = false;
  for (DbfField* r : reasons) anyReason = anyReason || !FieldText(r).empty();
  // Depends on the return's own mark, not on run.purpose: a filing exported a second time carries
  // no reasons. A correction without a single reason gets no ORD-ZU either.
  if (First("A01") == '2' && anyReason) {
    OpenAttachments();
    WriteOrdZuXml(static_cast<int>(v.ordZuSchema), 0, reasons);
  }
  return true;
}

bool Document(const Run& run, const std::string& office) {
  const Pit28Variant& v = *run.variant;
  const Pit28XmlEdition& e = *run.edition;
  XmlElement(0, kXmlOpenTag, RcQStr(e.rootMessage));
  XmlElement(1, kXmlOpenTag, "Naglowek");
  // An edition may carry a form number of its own; 0 means the variant's.
  const int formVariant = e.formVariant ? e.formVariant : v.variant;
  char system[24];
  std::snprintf(system, sizeof system, e.pit28S ? "PIT28S (%d)" : "PIT-28 (%d)", formVariant);
  const std::string code = PrintfQStr(MSGID(kMsgFormCodeTag), system, "PPE", "Z", e.schemaVersion);
  XmlString(2, code.c_str(), e.pit28S ? "PIT-28S" : "PIT-28", 0);
  XmlString(2, "WariantFormularza", std::to_string(formVariant).c_str(), 0);
  XmlString(2, "CelZlozenia poz=\"P_6\"", run.purpose == 2 ? "2" : "1", 0);
  XmlString(2, "Rok", std::to_string(run.year).c_str(), 0);
  XmlString(2, "KodUrzedu", office.c_str(), 0);
  XmlElement(1, 0, "Naglowek");
  Subject(run);
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  // The table's order is the order of the elements in the file, so moving an entry changes the
  // document.
  for (int i = 0; i < run.boxes->count; ++i) {
    const Pit28XmlBox& b = run.boxes->boxes[i];
    if (Holds(run, b)) WriteBox(run, b);
  }
  XmlElement(1, 0, "PozycjeSzczegolowe");
  // The confirmation has three possible places or shapes, set by the edition: once after the
  // boxes, as two texts there, or once after the attachments.
  if (e.instructions == Pit28Instructions::kAfterBoxes) XmlString(1, "Pouczenia", "1", 0);
  if (e.instructions == Pit28Instructions::kTwoTexts) {
    XmlString(1, "Pouczenie1", RcQStr(e.instructionMessage), 0);
    XmlString(1, "Pouczenie2", RcQStr(kMsgSecondInstruction), 0);
  }
  g_attachmentsOpen = false;
  // A failed attachment does not cut the document short: the open elements are still closed, and
  // the failure is reported through the result.
  const bool whole = Attachments(run);
  if (g_attachmentsOpen) XmlElement(1, 0, "Zalaczniki");
  g_attachmentsOpen = false;
  if (e.instructions == Pit28Instructions::kAfterAttachments) XmlString(1, "Pouczenia", "1", 0);
  XmlElement(0, 0, "Deklaracja");
  return whole;
}

}  // namespace

std::string Pit28XmlFileName(int year, int number, bool pit28S) {
  std::string name = TrimStringsToQStr_(Text("F01").c_str(), Text("E03").c_str(), nullptr);
  // Keeps the file name short whatever the length of the taxpayer's names.
  if (name.size() > 39) name.resize(39);
  // Numbers from 100 up are shown without the hundred: 103 for 2023 gives "PIT-28 2023(3)" and the
  // name.
  return PrintfQStr(pit28S ? "PIT-28S %i(%i) %s.xml" : "PIT-28 %i(%i) %s.xml", year,
                    number >= 100 ? number - 100 : number, name.c_str());
}

// Gives 1 only when the e-filing mark was set in the record, which the caller then has to write. 0
// covers refusals and failures, but also a file made for a list that does not keep the mark.
int WritePit28Xml(const Pit28Variant& variant, int automatic) {
  // Shared with the XML helpers, so it is set before the first element name is built.
  XmlPrefixMode = 1;
  DbfTable* returns = AnnualReturnsBinding.table;
  if (!returns || !variant.boxes) return 0;
  if (!automatic)
    if (BrowseDefinition* b = CurrentBrowse(); b && EmptyBrowseWarning(b) != 0) return 0;
  const int year = static_cast<int>(Amount("L01"));
  // The writer of 2018 on takes the returns of 2017 on, the older one those
  // of 2013 on.
  const bool older = variant.rules == Pit28Rules::kTo2017;
  // A return for 2016 passes under the older rules and is refused under the later ones.
  if (year < (older ? 2013 : 2017)) {
    Uwaga(MSGID(older ? kMsgFrom2013 : kMsgFrom2017));
    return 0;
  }
  // Without an edition for the PIT-28S the return is exported as a PIT-28, with that form's
  // register kind.
  const bool pit28S = First("TYP") == kPit28SForm && variant.editionS;
  const int kind = pit28S ? kPit28SRegisterKind : kPit28RegisterKind;
  // Both office checks come before the export number is asked for, so a refusal ends the export
  // early.
  if (PartnerNumber("URZ") == 0) {
    Uwaga(MSGID(kMsgNoOffice));
    return 0;
  }
  // A file without its office code would be refused by the service.
  const std::string office = PartnerOfficeXmlCode();
  if (office.empty()) {
    Uwaga(MSGID(kMsgOfficeNotFound));
    return 0;
  }
  const int code = NextExportNumber(kind, year, 0, First("A01") == '2' ? 2 : 1, 1);
  if (code < 0) return 0;
  // The hundred is taken off before the purpose is judged: 0 and 100 are first files and give 1,
  // while 1 and 103 are later ones and give 2.
  Run run{&variant, pit28S ? variant.editionS : FindPit28XmlEdition(&variant, year), year,
          (code >= 100 ? code - 100 : code) != 0 ? 2 : 1, {}};
  if (!run.edition) return 0;
  run.boxes = run.edition->boxes ? run.edition->boxes : variant.boxes;
  if (variant.rules == Pit28Rules::kFrom2023) run.revenues = ComputePit28RateRevenues();
  else {
    run.revenues.ownTotal = Amount("O08");
    run.revenues.partnershipTotal = Amount("O16");
  }
  // Remembered because the export may move the table; d4go returns to it before the register row
  // is stored.
  const int32_t record = d4recno(returns);
  const std::string made = Pit28XmlFileName(year, code, pit28S);
  // Holds a pointer into the file name and a callback that refers to run and office, so these
  // locals must live until the export below is done.
  DeclFileExport file{code, kind, year, 0, automatic, made.c_str(), pit28S ? "PIT-28S" : "PIT-28",
                      [&] { return Document(run, office); }};
  long row = 0;
  // Covers an incomplete document too, as Document returns false for it; neither N49 nor A13 is
  // then touched.
  if (WriteRegisteredDeclFile(file, &row) != 0) return 0;
  d4go(returns, record);
  if (DbfField* n49 = Field("N49"); n49 && row > 0) {
    // Links the return to its row in the export register. It is written and flushed at once,
    // unlike A13 below, which stays in the record buffer for the caller.
    f4assign_long(n49, row);
    d4write(returns, record);
    d4flush(returns);
  }
  // Only the lists with the e-filing state keep it in A13.
  if (variant.listKind != Pit28ListKind::kFilingState) return 0;
  if (DbfField* a13 = Field("A13")) f4assign(a13, "T");
  return 1;
}

// Fixed-variant entries for callers without a variant record; an unknown variant gives 0, the same
// as a refused export.
int WritePit28XmlV26(int automatic) {
  const Pit28Variant* v = Pit28VariantRecord(26);
  return v ? WritePit28Xml(*v, automatic) : 0;
}
int WritePit28XmlV25(int automatic) {
  const Pit28Variant* v = Pit28VariantRecord(25);
  return v ? WritePit28Xml(*v, automatic) : 0;
}
int WritePit28XmlV24(int automatic) {
  const Pit28Variant* v = Pit28VariantRecord(24);
  return v ? WritePit28Xml(*v, automatic) : 0;
}
