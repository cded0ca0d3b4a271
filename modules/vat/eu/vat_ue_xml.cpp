// The VAT-UE and VAT-UEK e-declarations.
#include "modules/vat/eu/vat_ue_xml.h"

#include <climits>
#include <cstdio>
#include <iterator>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/xml_writer.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"
#include "modules/vat/eu/vat_ue_list.h"
#include "modules/vat/eu/vat_ue_rows.h"

namespace {

enum : unsigned {
  kMsgNoCorrectionData = 54,  // "Brak danych do korekty."
  kMsgNoData = 55,            // "BRAK DANYCH"
  kMsgExportEmpty = 56,       // "Czy chcesz eksportować pustą informację VAT-UE ?"
  kMsgSentQuarter = 220,      // "Deklaracja VAT-UE za %i kwartał %i została już wysłana."
  kMsgSentMonth = 221,        // "Deklaracja VAT-UE za %s %i została już wysłana."
  kMsgStatement = 49,         // "Oświadczam, że są mi znane przepisy ..."
  kMsgInstruction = 157,      // "Za podanie nieprawdy ..."
  kMsgFormCodeTag = 20188,    // KodFormularza with kodSystemowy and wersjaSchemy
  kMsgSubjectRole = 20198,    // rola="Podatnik"
};

// Numbers the months without gaps across years, so periods compare as integers: June 2013 is
// 24161, July 2013 is 24162.
constexpr int Month(int year, int month) { return year * 12 + month - 1; }

// The ranges follow each other from INT_MIN to INT_MAX without a gap or overlap, and a new variant
// must keep that by closing the one before it. The paired values are indexed by correction, 0 for
// the return and 1 for the correction. The last two rows are both form 5 and differ in their root
// message and schema versions.
const VatUeVariant kVariants[] = {
    {2, INT_MIN, Month(2013, 6), {141, 142}, {"VAT-UE (2)", "VATUEK (2)"}, {"1-1E", "1-1E"}, false, 'A', false, true,
     "Oswiadczenie", kMsgStatement},
    {3, Month(2013, 7), Month(2016, 12), {155, 156}, {"VAT-UE (3)", "VATUEK (3)"}, {"1-0E", "1-0E"}, true, 'B', false,
     true, "Pouczenie", kMsgInstruction},
    {4, Month(2017, 1), Month(2020, 5), {224, 225}, {"VAT-UE (4)", "VATUEK (4)"}, {"1-0E", "1-0E"}, false, 'B', false,
     false, "Pouczenie", 0},
    {5, Month(2020, 6), Month(2020, 12), {235, 236}, {"VAT-UE (5)", "VATUEK (5)"}, {"1-0E", "1-0E"}, false, 'I', true,
     true, "Pouczenie", 0},
    {5, Month(2021, 1), INT_MAX, {239, 240}, {"VAT-UE (5)", "VATUEK (5)"}, {"2-0E", "2-1E"}, false, 'I', true, true,
     "Pouczenie", 0},
};

const EuListExport kListExport = {VatUeTable, RedrawVatUeList, AskVatUePeriod, kMsgSentQuarter, kMsgSentMonth};

// The variant the file of the period is being written in.
const VatUeVariant* g_variant = nullptr;

// An element name with "tns:" in the variant that asks for it.
std::string N(const char* name) { return g_variant && g_variant->tns ? std::string("tns:") + name : std::string(name); }

// Null when the taxpayer table is not open, so callers test the result before reading it.
DbfField* Taxpayer(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }

// A VAT number as the file writes it: without blanks, dashes and dots, at
// most 12 characters.
std::string VatNumber(DbfField* f) {
  std::string n = f ? NipDigits(f) : "";
  if (n.size() > 12) n.resize(12);
  return n;
}
std::string Country(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight | kQsUpper)) : ""; }
// Rounds to whole units, 1234.6 to 1235. A missing field gives "0", which is not empty, so Element
// still writes the amount.
std::string Whole(DbfField* f) { return std::to_string(static_cast<long>(ROUND(f ? f4double(f) : 0, 0))); }

void Element(int indent, const char* name, const std::string& text) {
  // An element without a name or a value is left out altogether, so an empty country or number
  // produces no tag.
  if (name && !text.empty()) XmlString(indent, N(name).c_str(), text.c_str(), 0);
}

// One row's four elements (the d-element left out when unnamed).
void RowElements(const char* a, const char* b, const char* c, const char* d, DbfField* country, DbfField* number,
                 DbfField* amount, DbfField* triangular) {
  Element(3, a, Country(country));
  Element(3, b, VatNumber(number));
  Element(3, c, Whole(amount));
  // "2" marks a triangular transaction and "1" any other, including a row whose field is missing.
  if (d) Element(3, d, triangular && f4char(triangular) == 'T' ? "2" : "1");
}

// A call-off-stock row's elements: the replacing acquirer's number, or the
// return-movement marker.
void MovementElements(const char* a, const char* b, const char* c, const char* d, DbfField* country, DbfField* number,
                      DbfField* replacing) {
  Element(3, a, Country(country));
  Element(3, b, VatNumber(number));
  // The two elements exclude each other: a replacing acquirer's number is written when there is
  // one, otherwise the marker "2". With neither number filled in, both are left out.
  if (replacing && !FieldIsEmpty(replacing))
    Element(3, c, VatNumber(replacing));
  else if (number && !FieldIsEmpty(number))
    Element(3, d, "2");
}

// Variants 'A' and 'B' leave the taxpayer's data to the shared subject writer; the others write it
// here with the prefixed names. The g_variant pointer must be set.
void WriteSubject() {
  XmlElement(1, kXmlOpenTag, XmlAttrTag(N("Podmiot1").c_str(), MSGID(kMsgSubjectRole)));
  switch (g_variant->subject) {
    case 'A': WriteFirmSubjectXml(1, 1, 0); break;
    case 'B': WriteFirmSubjectXml(0, 1, 0); break;
    default: {
      // Without an open taxpayer table or the field the filer is written as an organisation.
      const bool person = Taxpayer("FIZF") && f4char(Taxpayer("FIZF")) == 'T';
      // Kept as a string of its own because the closing tag below needs the same name after
      // several other prefixed names have been made.
      const std::string outer = NsPrefixEtd(person ? "OsobaFizyczna" : "OsobaNiefizyczna");
      XmlElement(2, kXmlOpenTag, outer.c_str());
      XmlString(3, NsPrefixEtd("NIP"), Taxpayer("NIP") ? NipDigits(Taxpayer("NIP")) : "", kXmlEmptyElem);
      if (person) {
        XmlField(3, NsPrefixEtd("ImiePierwsze"), Taxpayer("IM1F"), kXmlEmptyElem);
        XmlField(3, NsPrefixEtd("Nazwisko"), Taxpayer("NAZF"), kXmlEmptyElem);
        XmlField(3, NsPrefixEtd("DataUrodzenia"), Taxpayer("DATF"), 0);
      } else {
        const std::string name1 = Trimmed(Taxpayer("NA1")), name2 = Trimmed(Taxpayer("NA2"));
        XmlString(3, NsPrefixEtd("PelnaNazwa"), TrimStringsToQStr_(name1.c_str(), name2.c_str(), nullptr),
                  kXmlEmptyElem);
      }
      XmlElement(2, 0, outer.c_str());
      break;
    }
  }
  XmlElement(1, 0, N("Podmiot1").c_str());
}

// Writes the elements in the order of the document: header, subject, groups, closing statement.
// Each opened tag has to be closed under the same name, which is why root is kept to the end. The
// correction argument indexes the variant's pairs and so must be 0 or 1.
void WriteDocument(int correction, int period, bool quarterly, const char* office) {
  const VatUeVariant& v = *g_variant;
  const std::string root = EuRootElement(v.rootMessage[correction]);
  XmlElement(0, kXmlOpenTag, root.c_str());
  XmlElement(1, kXmlOpenTag, N("Naglowek").c_str());
  const std::string code =
      N(PrintfQStr(MSGID(kMsgFormCodeTag), v.systemCode[correction], v.schemaVersion[correction]));
  XmlString(2, code.c_str(), correction ? "VAT-UEK" : "VAT-UE", 0);
  XmlString(2, N("WariantFormularza").c_str(), std::to_string(v.number).c_str(), 0);
  XmlString(2, N("Rok").c_str(), std::to_string(EuYear()).c_str(), 0);
  XmlString(2, N(quarterly ? "Kwartal" : "Miesiac").c_str(), std::to_string(period).c_str(), 0);
  XmlString(2, N("CelZlozenia").c_str(), "1", 0);
  XmlString(2, N("KodUrzedu").c_str(), office, kXmlEmptyElem);
  XmlElement(1, 0, N("Naglowek").c_str());
  WriteSubject();
  XmlElement(1, kXmlOpenTag, N("PozycjeSzczegolowe").c_str());
  if (correction) {
    // A correction passes two sets of names, the first for the values before and the second for
    // those after. Services have no fourth element, hence the nullptr.
    WriteVatUeGroup(1, period, 'S', "Grupa1", "P_DBa", "P_DBb", "P_DBc", "P_DBd", "P_DJa", "P_DJb", "P_DJc", "P_DJd");
    WriteVatUeGroup(1, period, 'Z', "Grupa2", "P_NBa", "P_NBb", "P_NBc", "P_NBd", "P_NJa", "P_NJb", "P_NJc", "P_NJd");
    WriteVatUeGroup(1, period, 'U', "Grupa3", "P_UBa", "P_UBb", "P_UBc", nullptr, "P_UJa", "P_UJb", "P_UJc", nullptr);
    // Variants without the movements part skip the 'M' rows of the period.
    if (v.movements)
      WriteVatUeGroup(1, period, 'M', "Grupa4", "P_CBa", "P_CBb", "P_CBc", "P_CBd", "P_CJa", "P_CJb", "P_CJc",
                      "P_CJd");
  } else {
    WriteVatUeGroup(0, period, 'S', "Grupa1", "P_Da", "P_Db", "P_Dc", "P_Dd", nullptr, nullptr, nullptr, nullptr);
    WriteVatUeGroup(0, period, 'Z', "Grupa2", "P_Na", "P_Nb", "P_Nc", "P_Nd", nullptr, nullptr, nullptr, nullptr);
    WriteVatUeGroup(0, period, 'U', "Grupa3", "P_Ua", "P_Ub", "P_Uc", nullptr, nullptr, nullptr, nullptr, nullptr);
    if (v.movements)
      WriteVatUeGroup(0, period, 'M', "Grupa4", "P_Ca", "P_Cb", "P_Cc", "P_Cd", nullptr, nullptr, nullptr, nullptr);
  }
  XmlElement(1, 0, N("PozycjeSzczegolowe").c_str());
  // A variant whose closing message is 0 writes "1" in place of the text.
  XmlString(1, N(v.closingTag).c_str(), v.closingMessage ? RcQStr(v.closingMessage) : "1", 0);
  XmlElement(0, 0, root.c_str());
}

}  // namespace

// The reference is to an entry of the static table, so it stays valid after the call and g_variant
// can point at it.
const VatUeVariant& VatUeVariantOf(int year, int period, bool quarterly) {
  // A quarter is judged by its first month: quarter 3 of 2013 becomes July and gets variant 3,
  // while quarter 2 becomes April and gets variant 2.
  const int at = Month(year, quarterly ? 3 * period - 2 : period);
  for (const VatUeVariant& v : kVariants)
    if (at >= v.firstMonth && at <= v.lastMonth) return v;
  return kVariants[std::size(kVariants) - 1];
}

// Gives 5 and 6 for the monthly return and its correction, 7 and 8 for the quarterly ones.
int VatUeRegisterKind(int correction, bool quarterly) { return (quarterly ? 7 : 5) + (correction ? 1 : 0); }

std::string VatUeFileName(int period, int correction, int number) {
  // Numbers from 100 are shown without the hundred, so 103 becomes 3.
  if (number >= 100) number -= 100;
  const bool quarterly = VatUeQuarterly();
  const VatUeVariant& v = VatUeVariantOf(EuYear(), period, quarterly);
  const char* form = correction ? "VAT-UEK" : "VAT-UE";
  const std::string firm = EuFileFirmText();
  // Without the letter March 2018 gives "VAT-UE 2018-03(1)" followed by the firm. With it, quarter
  // 3 of 2012 gives "2012-03K" and March 2021 "2021-03M", which keeps quarters and months apart.
  if (!v.periodLetter) return PrintfQStr("%s %i-%02i(%i) %s.xml", form, EuYear(), period, number, firm.c_str());
  return PrintfQStr("%s %i-%02i%c(%i) %s.xml", form, EuYear(), period, quarterly ? 'K' : 'M', number, firm.c_str());
}

// Writes one group element for each row, not one for the whole kind. In a correction the rows
// without the correction mark are passed over.
void WriteVatUeGroup(int correction, int period, char kind, const char* group, const char* a, const char* b,
                     const char* c, const char* d, const char* afterA, const char* afterB, const char* afterC,
                     const char* afterD) {
  ForVatUeRows(period, kind, [&] {
    const bool corrected = f4char(VatUeField("KOR")) == 'T';
    if (correction && !corrected) return;
    const std::string tag = N(group);
    XmlElement(2, kXmlOpenTag, tag.c_str());
    if (kind == 'M') {
      // Movements carry no amount here, so in a correction the presence of a VAT number tells
      // whether there is a part before or after.
      if (!correction || !FieldIsEmpty(VatUeField("NIP")))
        MovementElements(a, b, c, d, VatUeField("KOK"), VatUeField("NIP"), VatUeField("KW1"));
      if (correction && !FieldIsEmpty(VatUeField("KNI")))
        MovementElements(afterA, afterB, afterC, afterD, VatUeField("KKK"), VatUeField("KNI"), VatUeField("KW2"));
    } else {
      // In a correction a zero amount means that the side does not exist: an added row has only
      // the part after, a withdrawn one only the part before. The plain return writes the row
      // whatever its amount.
      if (!correction || f4double(VatUeField("KWO")) != 0)
        RowElements(a, b, c, d, VatUeField("KOK"), VatUeField("NIP"), VatUeField("KWO"), VatUeField("TTR"));
      if (correction && f4double(VatUeField("KKW")) != 0)
        RowElements(afterA, afterB, afterC, afterD, VatUeField("KKK"), VatUeField("KNI"), VatUeField("KKW"),
                    VatUeField("KTT"));
    }
    XmlElement(2, 0, tag.c_str());
  });
}

// Fills in the callbacks and leaves the order of the steps to RunEuListExport. The callbacks
// capture local variables by reference, so e must not be kept beyond this call. Without the table
// the result is 0.
int ExportVatUeXml(int correction, int automatic, int period) {
  if (!VatUeTable()) return 0;
  const bool quarterly = VatUeQuarterly();
  EuExport e{};
  e.formName = correction ? "VAT-UEK" : "VAT-UE";
  e.registerKind = VatUeRegisterKind(correction, quarterly);
  e.quarterly = quarterly;
  // A correction without corrected rows is refused with a message. An empty return may still go
  // out, but only after a question that Esc declines; when the period has rows the question is not
  // asked.
  e.dataReady = [&](int p) {
    if (correction) {
      if (VatUePeriodCorrected(p)) return true;
      Uwaga(MSGID(kMsgNoCorrectionData));
      return false;
    }
    return VatUePeriodHasRows(p) || MessageWindow(kMwTitle | kMwQuestion | kMwYesEsc, MSGID(kMsgNoData),
                                                  MSGID(kMsgExportEmpty), nullptr) != kKeyEsc;
  };
  e.fileName = [&](int p, int code) { return VatUeFileName(p, correction, code); };
  e.body = [&](int p, const char* office) {
    // The variant is chosen from the period handed to the callback, and has to be set before
    // WriteDocument uses it.
    g_variant = &VatUeVariantOf(EuYear(), p, quarterly);
    WriteDocument(correction ? 1 : 0, p, quarterly, office);
    g_variant = nullptr;
  };
  return RunEuListExport(kListExport, e, correction, automatic, period);
}
