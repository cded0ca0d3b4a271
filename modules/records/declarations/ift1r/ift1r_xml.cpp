// The IFT-1R e-declaration (see ift1r_xml.h).
#include "modules/records/declarations/ift1r/ift1r_xml.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cash/settlement.h"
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
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/ift1r/ift1r_variants.h"

namespace {

enum : unsigned { kMsgFormCodeTag = 20189, kMsgAddressKind = 20196 };

int WorkingYear() { return EnvCurrent()->workingYear; }
DbfField* R(const char* name) { return BoundField(&AnnualReturnsBinding, name); }
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
const char* E(const char* name) { return NsPrefixEtd(name); }

void Payer(const Ift1rVariant& v) {
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", "rola=\"Płatnik/Podmiot Wypłacający\""_cp));
  WritePayerIdentityXml(2, !v.prefixedPayer);
  XmlElement(2, kXmlOpenTag, XmlAttrTag("AdresZamieszkaniaSiedziby", MSGID(kMsgAddressKind)));
  // The texts of the information are written in capitals.
  WriteTaxpayerAddressXml(3, T("FIZF") && f4char(T("FIZF")) == 'T', v.postOffice, true);
  XmlElement(2, 0, "AdresZamieszkaniaSiedziby");
  XmlElement(1, 0, "Podmiot1");
}

void Recipient(const Ift1rVariant& v) {
  // The person's identification is declared in the form's own namespace or
  // taken from the type library, as the edition's schema has it.
  auto own = [&v](const char* tag) { return v.ownPersonNamespace ? std::string(tag) : std::string(E(tag)); };
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot2", "rola=\"Odbiorca Należności\""_cp));
  XmlElement(2, kXmlOpenTag, "OsobaFizZagr");
  XmlField(3, own("ImiePierwsze").c_str(), R("E01"), 0);
  XmlField(3, own("Nazwisko").c_str(), R("F01"), 0);
  XmlField(3, own("DataUrodzenia").c_str(), R("DA3"), 0);
  XmlField(3, own("MiejsceUrodzenia").c_str(), R("F02"), 0);
  XmlField(3, own("ImieOjca").c_str(), R("E02"), 0);
  XmlField(3, own("ImieMatki").c_str(), R("E03"), 0);
  auto poz = [&](const char* tag, int i) {
    return XmlAttrTag(own(tag).c_str(), PrintfQStr("poz=\"%s\"", v.idPositions[i]));
  };
  XmlField(3, poz("NrId", 0), R("E04"), 0);
  const char kind[2] = {f4char(R("A02")), 0};
  XmlString(3, poz("RodzajNrId", 1), kind, 0);
  XmlString(3, poz("KodKrajuWydania", 2), CountryCodeOfName(Text(R("G02")).c_str(), nullptr), 0);
  XmlElement(2, 0, "OsobaFizZagr");
  XmlElement(2, kXmlOpenTag, XmlAttrTag("AdresZamieszkania", MSGID(kMsgAddressKind)));
  XmlString(3, E("KodKraju"), CountryCodeOfName(Text(R("G01")).c_str(), nullptr), 0);
  XmlField(3, E("KodPocztowy"), R("E06"), 0);
  XmlField(3, E("Miejscowosc"), R("F03"), 0);
  XmlField(3, E("Ulica"), R("F04"), 0);
  XmlField(3, E("NrDomu"), R("C01"), 0);
  XmlField(3, E("NrLokalu"), R("C02"), 0);
  XmlElement(2, 0, "AdresZamieszkania");
  XmlElement(1, 0, "Podmiot2");
}

// The four amounts of a line of section D: written when the line has an
// exempt or taxable income.
struct Line {
  const char* exempt;
  const char* taxable;
  const char* rate;
  const char* tax;
};
const Line kLines[] = {{"N01", "N02", "K01", "N03"}, {"N04", "N05", "K02", "N06"}, {"O01", "O02", "K03", "O03"},
                       {"N07", "N08", "K04", "N09"}, {"N10", "N11", "K05", "N12"}, {"N13", "N14", "K06", "N15"},
                       {"N16", "N17", "K07", "N18"}, {"N19", "N20", "K08", "N21"}, {"N22", "N23", "K09", "N24"}};
const Line kRateLines[] = {{"O04", "O05", "K10", "O06"}, {"O07", "O08", "K11", "O09"}, {"O10", "O11", "K12", "O12"}};
bool HasIncome(const Line& l) { return f4double(R(l.exempt)) > 0 || f4double(R(l.taxable)) > 0; }
void Amounts(int indent, const Line& l, const char* const names[4]) {
  const char* const fields[] = {l.exempt, l.taxable, l.rate, l.tax};
  for (int i = 0; i < 4; ++i) XmlField(indent, names[i], R(fields[i]), 0);
}
std::string P(int n) { return IftBoxTag(n); }

// The sections E to P of the forms from 2024: a section with an exempt or
// taxable sum writes its sums, then each line with an exempt or taxable
// income as a group P_E ... P_P of rate, exempt, taxable, tax (and in N and
// P the art. 41 tax); every number with its field's decimals.
void Sections() {
  for (const IftSection& s : kIftSections) {
    if (!(f4double(R(s.sums[0])) > 0) && !(f4double(R(s.sums[1])) > 0)) continue;
    for (int i = 0; i < 4; ++i)
      if (s.sums[i]) XmlField(2, P(s.firstSumBox + i).c_str(), R(s.sums[i]), 0);
    for (const IftLine& l : s.lines) {
      if (!(f4double(R(l.exempt)) > 0) && !(f4double(R(l.taxable)) > 0)) continue;
      const std::string group = std::string("P_") + s.letter;
      XmlElement(2, kXmlOpenTag, (group + " typ=\"G\"").c_str());
      const char* const fields[5] = {l.rate, l.exempt, l.taxable, l.tax, l.art41};
      for (int i = 0; i < 5; ++i)
        if (fields[i]) XmlField(3, (group + std::to_string(i + 1)).c_str(), R(fields[i]), 0);
      XmlElement(2, 0, group.c_str());
    }
  }
}

bool Document(const Ift1rVariant& v, int purpose, const std::string& office) {
  XmlElement(0, kXmlOpenTag, RcQStr(v.rootMessage));
  XmlElement(1, kXmlOpenTag, "Naglowek");
  XmlString(2, PrintfQStr(MSGID(kMsgFormCodeTag), v.systemCode, "PIT", "Z", v.schemaVersion), "IFT-1/IFT-1R", 0);
  XmlString(2, "WariantFormularza", std::to_string(v.variant).c_str(), 0);
  XmlString(2, "CelZlozenia poz=\"P_7\"", purpose == 2 ? "2" : "1", 0);
  XmlField(2, "OkresOd poz=\"P_4\"", R("DA1"), 0);
  XmlField(2, "OkresDo poz=\"P_5\"", R("DA2"), 0);
  XmlString(2, "KodUrzedu", office.c_str(), 0);
  XmlElement(1, 0, "Naglowek");
  Payer(v);
  Recipient(v);
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  if (v.income == Ift1rIncome::kSections) XmlString(2, "P_10", f4char(R("A03")) == 'T' ? "1" : "2", 0);
  for (int k = 0; k < 9 && v.income != Ift1rIncome::kSections; ++k) {
    if (!HasIncome(kLines[k])) continue;
    const int n = 35 + v.shift + 4 * k;
    const std::string names[4] = {P(n), P(n + 1), P(n + 2), P(n + 3)};
    const char* const tags[4] = {names[0].c_str(), names[1].c_str(), names[2].c_str(), names[3].c_str()};
    Amounts(2, kLines[k], tags);
  }
  if (v.income == Ift1rIncome::kSections) {
    Sections();
  } else if (v.income == Ift1rIncome::kThreeRates) {
    static const char* const kGroup[4] = {"P_D70", "P_D71", "P_D72", "P_D73"};
    for (const Line& l : kRateLines) {
      if (!HasIncome(l)) continue;
      XmlElement(2, kXmlOpenTag, v.typedGroups ? "P_D typ=\"G\"" : "P_D");
      Amounts(3, l, kGroup);
      XmlElement(2, 0, "P_D");
    }
  } else if (HasIncome(kRateLines[0])) {
    const int n = 71 + v.shift;
    const std::string names[4] = {P(n), P(n + 1), P(n + 2), P(n + 3)};
    const char* const tags[4] = {names[0].c_str(), names[1].c_str(), names[2].c_str(), names[3].c_str()};
    Amounts(2, kRateLines[0], tags);
  }
  const std::string handed = XmlDate(f4long(R("N25")));
  const int handedBox = v.income == Ift1rIncome::kSections ? 74 : v.shift < 0 ? 75 : 76;
  if (!handed.empty()) XmlString(2, P(handedBox).c_str(), handed.c_str(), 0);
  XmlElement(1, 0, "PozycjeSzczegolowe");
  XmlString(1, "Pouczenie", "1", 0);
  if (purpose == 2 && f4char(R("A01")) == '2') {
    DbfField* reasons[5] = {R("I03"), R("I04"), R("I05"), R("I06"), R("I07")};
    if (OrdZuReasonText(reasons)[0] != 0) WriteOrdZuXml(v.ordZuEdition, 1, reasons);
  }
  XmlElement(0, 0, "Deklaracja");
  return true;
}

// "KOWALENKO IWAN": the person of the current information.
std::string RecipientName() { return TrimStringsToQStr_(Text(R("F01")).c_str(), Text(R("E01")).c_str(), nullptr); }

// 1 when the current information holds what every edition's file requires
// of the person: the names, the date and place of birth, the foreign
// identification number with its kind and the country that issued it, the
// residence abroad with its town, and the date the information was handed
// over.  Else 0 after a warning naming the person and each missing part:
// the file is then neither written nor registered.
int CheckRecipientData() {
  std::vector<std::string> missing;
  auto need = [&](const char* field, const char* part) {
    if (Text(R(field)).empty()) missing.push_back(part);
  };
  need("E01", "imię"_cp);
  need("F01", "nazwisko");
  need("DA3", "data urodzenia");
  need("F02", "miejsce urodzenia");
  need("E04", "numer identyfikacyjny (NrId)");
  if (!std::strchr("123489", f4char(R("A02"))) || f4char(R("A02")) == 0)
    missing.push_back("rodzaj numeru identyfikacyjnego");
  need("G02", "kraj wydania numeru");
  const std::string country = Text(R("G01"));
  if (country.empty() || EqualText(country.c_str(), "POLSKA", kTrim | kQsUpper))
    missing.push_back("kraj zamieszkania (za granicą)"_cp);
  need("F03", "miejscowość zamieszkania"_cp);
  if (f4long(R("N25")) <= 0) missing.push_back("data przekazania informacji"_cp);
  if (missing.empty()) return 1;
  const std::string title = PrintfQStr("Brak danych osoby %s wymaganych w pliku:"_cp, RecipientName().c_str());
  const char* l[10] = {};
  std::size_t n = 0;
  for (; n < missing.size() && n < 9; ++n) l[n] = missing[n].c_str();
  l[n] = "Popraw dane informacji IFT-1R."_cp;
  MessageWindow(kMwWarning | kMwTitle, title.c_str(), l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9],
                nullptr);
  return 0;
}

}  // namespace

std::string XmlDate(long day) {
  char date[9] = {};
  if (day > 0) date4assign(date, day);
  if (date[0] == 0 || date[0] == ' ') return {};
  return std::string(date, 4) + "-" + std::string(date + 4, 2) + "-" + std::string(date + 6, 2);
}

std::string IftBoxTag(int n) { return "P_" + std::to_string(n); }

std::string Ift1rXmlFileName(int number) {
  std::string person = TrimStringsToQStr_(Text(R("F01")).c_str(), Text(R("E01")).c_str(), nullptr);
  if (person.size() > 40) person.resize(40);
  return PrintfQStr("IFT-1 %i(%i) %s.xml", WorkingYear(), number >= 100 ? number - 100 : number,
                    SafePathText(person.c_str()));
}

int ExportIft1rXml(int finalMessage, int generating) {
  DbfTable* t = AnnualReturnsBinding.table;
  const Ift1rVariant* v = Ift1rVariantOfYear(WorkingYear());
  if (!t || !v || d4recno(t) < 1 || f4char(R("TYP")) != 'a') return -1;
  const int32_t at = d4recno(t);
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  // Without the payer's identification the file is refused: nothing is
  // written or registered.
  if (!CheckPayerIdData(v->postOffice ? PayerAddressCheck::kWithPostOffice : PayerAddressCheck::kWithoutPostOffice)) {
    d4go(t, at);
    return -1;
  }
  XmlPrefixMode = 1;
  if (!CheckRecipientData()) {
    d4go(t, at);
    return -1;
  }
  // A file without its office code is refused by the service: nothing is
  // written or registered.
  const std::string office = TaxOfficeXmlCode(R("L01"));
  d4go(t, at);
  if (office.empty()) return -1;
  if (v->refusesSpecialisedOffices && RefuseSpecialisedTaxOffice(office, "IFT-1R", RecipientName())) return -1;
  const int wanted = f4char(R("A01")) == '1' ? 1 : 2;
  const int code = NextExportNumber(kExportIft1r, WorkingYear(), 0, wanted, 1);
  if (code < 0) return -1;
  d4go(t, at);
  const int purpose = (code >= 100 ? code - 100 : code) != 0 ? 2 : 1;
  const std::string made = Ift1rXmlFileName(code);
  DeclFileExport file{code, kExportIft1r, WorkingYear(), 0, generating ? 1 : 0, made.c_str(), "IFT-1",
                      [&] {
                        d4go(t, at);
                        return Document(*v, purpose, office);
                      }};
  file.personFlag = 1;
  file.quiet = finalMessage ? 0 : 1;
  long row = 0;
  const int rc = WriteRegisteredDeclFile(file, &row);
  // The forms up to 2023 keep the register's row in N49; from 2024 N49 is
  // an amount of section I and the row stays as it was.
  if (rc == 0 && row > 0 && v->storesRegisterRow && d4go(t, at) == 0) {
    f4assign_long(R("N49"), row);
    d4write(t, at);
    d4flush(t);
  }
  d4go(t, at);
  return rc;
}
