// The VAT-27 e-declaration.
#include "modules/vat/vat27/vat27_xml.h"

#include <climits>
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
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"
#include "modules/vat/vat27/vat27_list.h"
#include "modules/vat/vat27/vat27_rows.h"

namespace {

enum : unsigned {
  kMsgNoCorrectionData = 54,  // "Brak danych do korekty."
  kMsgNoData = 55,            // "BRAK DANYCH"
  kMsgSentQuarter = 211,      // "Deklaracja VAT-27 za %i kwartał %i została już wysłana."
  kMsgSentMonth = 212,        // "Deklaracja VAT-27 za %s %i została już wysłana."
  kMsgInstruction = 157,      // "Za podanie nieprawdy ..."
  kMsgFormCodeTag = 20189,    // KodFormularza with its four attributes
  kMsgSubjectRole = 20198,    // rola="Podatnik"
};

// Vat27VersionOf relies on the order: the year ranges ascend without a gap and the last one is
// open. Version 2 uses the same message and system code for months and quarters, so both places of
// each pair are filled alike.
const Vat27Version kVersions[] = {
    {1, 2015, 2016, {190, 191}, {"VAT-27 (1)", "VAT27K (1)"}, "1-1E", "P_8", "P_11", "P_12", kMsgInstruction, false,
     true},
    {2, 2017, INT_MAX, {226, 226}, {"VAT-27 (2)", "VAT-27 (2)"}, "1-0E", "P_7", "P_10", "P_11", 0, true, false},
};

const EuListExport kListExport = {Vat27Table, RedrawVat27List, AskVat27Period, kMsgSentQuarter, kMsgSentMonth};

DbfField* V(const char* name) { return Vat27Field(name); }
// Null when the taxpayer table is not bound, so a caller that reads the value itself must test the
// result first.
DbfField* Taxpayer(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string Trimmed(const char* name) { return FldQStr(V(name), kQsTrimLeft | kQsTrimRight); }
std::string Amount(double v) { return PrintfQStr("%.2f", ROUND(v, 2)); }

// Writes the whole document in the order header, taxpayer, goods, services, instruction. Each
// element opened with kXmlOpenTag must be closed here at the same level, the root last.
void WriteDocument(int correction, int period, bool quarterly, const char* office) {
  const Vat27Version& v = Vat27VersionOf(EuYear());
  const std::string root = EuRootElement(v.rootMessage[quarterly ? 1 : 0]);
  XmlElement(0, kXmlOpenTag, root.c_str());
  XmlElement(1, kXmlOpenTag, "Naglowek");
  // The arguments must keep the order of the placeholders in the message text, which carries the
  // four attributes.
  const std::string code = PrintfQStr(MSGID(kMsgFormCodeTag), v.systemCode[quarterly ? 1 : 0], "VAT", "Z",
                                      v.schemaVersion);
  XmlString(2, code.c_str(), "VAT-27", 0);
  XmlString(2, "WariantFormularza", std::to_string(v.number).c_str(), 0);
  const std::string purpose = PrintfQStr("CelZlozenia poz=\"%s\"", v.purposePosition);
  // Here 1 marks a return and 2 a correction; the only other difference between the two lies in
  // the rows WriteVat27Group chooses.
  XmlString(2, purpose.c_str(), correction ? "2" : "1", 0);
  XmlString(2, "Rok", std::to_string(EuYear()).c_str(), 0);
  XmlString(2, quarterly ? "Kwartal" : "Miesiac", std::to_string(period).c_str(), 0);
  XmlString(2, "KodUrzedu", office, kXmlEmptyElem);
  XmlElement(1, 0, "Naglowek");
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", MSGID(kMsgSubjectRole)));
  const int prefix = v.prefixedSubject ? 1 : 0;
  // FIZF 'T' marks a natural person, who is written with first name, surname and birth date; any
  // other taxpayer goes with the two name fields and REG.
  if (Taxpayer("FIZF") && f4char(Taxpayer("FIZF")) == 'T')
    WriteOsobaFizycznaXml(2, Taxpayer("NIP"), Taxpayer("IM1F"), Taxpayer("NAZF"), Taxpayer("DATF"), nullptr, 0,
                          prefix);
  else
    WriteOsobaNiefizycznaXml(2, Taxpayer("NIP"), Taxpayer("NA1"), Taxpayer("NA2"), Taxpayer("REG"), prefix);
  XmlElement(1, 0, "Podmiot1");
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  // Only the elements that hold the totals change with the version; the group names are the same
  // in both.
  WriteVat27Group(correction, period, 'T', "Grupa_C", v.goodsTotal);
  WriteVat27Group(correction, period, '8', "Grupa_D", v.servicesTotal);
  XmlElement(1, 0, "PozycjeSzczegolowe");
  XmlString(1, "Pouczenie", v.instruction ? RcQStr(v.instruction) : "1", 0);
  XmlElement(0, 0, root.c_str());
}

}  // namespace

// With the ranges of kVersions a year matches nothing only before 2015, and then the first version
// is used: 2014 and 2016 give version 1, 2017 and later version 2.
const Vat27Version& Vat27VersionOf(int year) {
  for (const Vat27Version& v : kVersions)
    if (year >= v.firstYear && year <= v.lastYear) return v;
  return year < kVersions[0].firstYear ? kVersions[0] : kVersions[std::size(kVersions) - 1];
}

int Vat27RegisterKind(bool quarterly) { return quarterly ? 17 : 16; }

std::string Vat27FileName(int period, int number) {
  // Numbers from 100 up are shown without the hundred, so 102 appears as 2.
  if (number >= 100) number -= 100;
  const std::string firm = EuFileFirmText();
  if (!Vat27VersionOf(EuYear()).periodLetter)
    return PrintfQStr("%s %i-%02i(%i) %s.xml", "VAT-27", EuYear(), period, number, firm.c_str());
  // In version 1, month 3 of 2016 with number 2 gives "VAT-27M 2016-03(2)" and the firm text;
  // version 2 leaves out the letter.
  return PrintfQStr("%s%c %i-%02i(%i) %s.xml", "VAT-27", Vat27Quarterly() ? 'K' : 'M', EuYear(), period, number,
                    firm.c_str());
}

// Follows the same row choice and rounding as the printout's RowsOf; change both together, or the
// file and the paper will disagree.
double WriteVat27Group(int correction, int period, char kind, const char* group, const char* total) {
  // Pointer arithmetic to the last character of group: "Grupa_C" gives "C", and so the elements
  // P_C1 to P_C4. The group name must not be empty.
  const std::string letter = group + std::string(group).size() - 1;
  double sum = 0;
  ForVat27Rows(period, kind, [&] {
    if (!correction && f4int(V("DOD")) == 1) return;
    const bool corrected = correction && f4char(V("KOR")) == 'T';
    XmlElement(2, kXmlOpenTag, PrintfQStr("%s typ=\"G\"", group));
    const std::string p = "P_" + letter;
    // Written for corrected rows only; the others have no such element at all.
    if (corrected) XmlString(3, (p + "1").c_str(), "1", 0);
    const std::string n1 = Trimmed(corrected ? "KN1" : "NA1"), n2 = Trimmed(corrected ? "KN2" : "NA2");
    XmlString(3, (p + "2").c_str(), TrimStringsToQStr_(n1.c_str(), n2.c_str(), nullptr), kXmlEmptyElem);
    std::string nip = NipDigits(V(corrected ? "KNI" : "NIP"));
    // The element takes at most 10 digits, so a longer number loses its end.
    if (nip.size() > 10) nip.resize(10);
    XmlString(3, (p + "3").c_str(), nip.c_str(), kXmlEmptyElem);
    const double amount = f4double(V(corrected ? "KKW" : "KWO"));
    XmlString(3, (p + "4").c_str(), Amount(amount).c_str(), 0);
    XmlElement(2, 0, group);
    // Adds what Amount has just written, so the total equals the sum of the written amounts.
    sum += ROUND(amount, 2);
  });
  // Written even when the group has no rows, as 0.00.
  XmlString(2, total, Amount(sum).c_str(), 0);
  return sum;
}

// Only fills in the description of the export; RunEuListExport gets it with the list's own
// callbacks and carries it out. The callbacks hold references to this function's locals and must
// not outlive the call.
int ExportVat27Xml(int correction, int automatic, int period) {
  // A table that is not open ends the export with the same 0 as an ordinary finish.
  if (!Vat27Table()) return 0;
  const bool quarterly = Vat27Quarterly();
  EuExport e{};
  e.formName = "VAT-27";
  e.registerKind = Vat27RegisterKind(quarterly);
  e.quarterly = quarterly;
  // One pass over both kinds collects what the two refusals below need.
  e.dataReady = [&](int p) {
    bool any = false, corrected = false, reported = false;
    ForVat27Rows(p, 0, [&] {
      any = true;
      if (f4char(V("KOR")) == 'T') corrected = true;
      if (f4int(V("DOD")) != 1) reported = true;
    });
    // A correction needs at least one row with KOR 'T'; an empty period is refused here too.
    if (correction && !corrected) {
      Uwaga(MSGID(kMsgNoCorrectionData));
      return false;
    }
    // Refuses a return whose rows were all added by a correction, since WriteVat27Group would skip
    // every one. A period without any rows is let through.
    if (!correction && any && !reported) {
      Uwaga(MSGID(kMsgNoData));
      return false;
    }
    return true;
  };
  e.fileName = [&](int p, int code) { return Vat27FileName(p, code); };
  e.body = [&](int p, const char* office) { WriteDocument(correction, p, quarterly, office); };
  return RunEuListExport(kListExport, e, correction, automatic, period);
}
