// Address checks and the subject blocks of the e-declarations and JPK files.
#include "common/xml/xml_subject.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cash/settlement.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/official_lists.h"
#include "common/tables/special.h"
#include "common/xml/decl_refusal.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/clock.h"

namespace {

// Message table ids, fetched with MSGID. The address and country texts hold a %s, so they go
// through PrintfQStr before they are shown.
enum : unsigned {
  kMsgAddressError = 20018,        // "Błąd adresu %s."
  kMsgEmployeeAddresses = 20025,   // "W adresach zamieszkania i zameldowania są błędy!."
  kMsgCountryCodeMissing = 20121,  // "Nie znaleziono kodu kraju %s."
  kMsgOfficeCodeMissing = 20122,   // "Nie znaleziono kodu urzędu skarbowego."
  kMsgFixFirmData = 20158,         // "Popraw dane firmy ADMINISTRATOR/PODATNIK."
  kMsgAddressKindAttr = 20196,     // rodzajAdresu="RAD"
};

constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

// A null text gives an empty string. The result is a copy of its own, so it stays valid however
// many quick strings are made afterwards.
std::string Trimmed(const char* text) { return text ? QuickStr(text, -1, kTrim) : std::string(); }
bool Blank(const char* text) { return Trimmed(text).empty(); }
// A null or empty country is not Poland here. Callers that take a blank country for a Polish one
// test for emptiness themselves, next to this call.
bool IsPoland(const char* country) { return EqualText(country ? country : "", "POLSKA", kTrim | kQsUpper) != 0; }

// The names stand in the genitive because they complete the title in ReportAddress: kAddressFirm
// gives "Błąd adresu firmy.". Any kind without a case of its own reads as the owner's.
const char* KindName(int kind) {
  switch (kind) {
    case kAddressRegistration: return "zameldowania";
    case kAddressResidence: return "zamieszkania";
    case kAddressFirm: return "firmy";
    default: return "właściciela"_cp;
  }
}

// The warning with the title of the address kind and one line per missing part.
void ReportAddress(int kind, const std::string (&parts)[7], int count) {
  std::string title = PrintfQStr(MSGID(kMsgAddressError), KindName(kind));
  // Slots past `count` stay null. The parts are filled from the front, so the shown lines have no
  // gap before the null that ends the list.
  const char* l[8] = {};
  for (int i = 0; i < count && i < 7; ++i) l[i] = parts[i].c_str();
  MessageWindow(kMwWarning | kMwTitle, title.c_str(), l[0], l[1], l[2], l[3], l[4], l[5], l[6], nullptr);
}

// A field's value trimmed (empty for an absent field).
std::string Fld(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
// An identifier as every file writes it (its digits and letters only).
std::string Id(DbfField* f) { return f ? std::string(NipDigits(f)) : std::string(); }
// For direct use inside a call. Unlike Fld it hands on the pointer FldQStr returns without copying
// it, so a value that is needed later belongs in Fld.
const char* FldOr(DbfField* f) { return f ? FldQStr(f, kTrim) : ""; }

// Null when the taxpayer table is not bound. The field helpers above accept null and yield empty
// values, so with no table the checks report the data as missing instead of failing on a null
// pointer.
DbfField* Taxpayer(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }

// A date field as CCYY-MM-DD, empty when blank.
std::string DateXml(DbfField* f) {
  if (!f) return {};
  const char* p = f4ptr(f);
  // The field must hold at least eight characters, since the parts are read from fixed offsets:
  // 19800215 becomes 1980-02-15. The precisions in the format bound each read, so the buffer needs
  // no terminating null.
  if (f4len(f) < 8 || BufferIsEmpty(p, 8)) return {};
  char out[11];
  std::snprintf(out, sizeof out, "%.4s-%.2s-%.2s", p, p + 4, p + 6);
  return out;
}

// An element holding a text, left out when the text is blank.
void Opt(int indent, const char* tag, const std::string& text) {
  if (!text.empty()) XmlString(indent, tag, text.c_str(), 0);
}
// An element holding a text, written empty when it is blank.
void Always(int indent, const char* tag, const std::string& text) {
  XmlString(indent, tag, text.c_str(), kXmlEmptyElem);
}

// Two switches act together: `prefix` asks for the namespace, and NsPrefixEtd still returns the
// plain name unless XmlPrefixMode is 1. A prefixed result lives in the result ring, which is why
// callers copy a tag into a std::string when they need it again to close the element.
const char* Name(int prefix, const char* name) { return prefix ? NsPrefixEtd(name) : name; }

// A code that IsBlankPostalCode rejects becomes an empty text, so Opt leaves the element out and
// MissingAddressParts counts the code as missing.
std::string PostalCode(DbfField* f) {
  std::string code = Fld(f);
  return IsBlankPostalCode(code.c_str()) ? std::string() : code;
}

// 1 when nothing is missing, else 0 after the warning titled `title`
// naming the parts of the firm's data a file needs and lacks, and where they
// are mended.
int ReportMissingFirmData(const std::vector<std::string>& missing,
                          const char* title = "Brak danych firmy wymaganych w pliku JPK:"_cp) {
  if (missing.empty()) return 1;
  const char* l[12] = {};
  std::size_t n = 0;
  // At most ten parts are listed, which leaves l[10] for the closing hint. With three parts the
  // hint lands in l[3] and the slots after it stay null. Parts beyond the tenth are not shown, but
  // the result is still 0.
  for (; n < missing.size() && n < 10; ++n) l[n] = missing[n].c_str();
  l[n] = MSGID(kMsgFixFirmData);
  MessageWindow(kMwWarning | kMwTitle, title, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10],
                nullptr);
  return 0;
}

// The warning of a payroll file whose payer's data are missing.
constexpr const char* kPayerDataTitle = "Brak danych płatnika wymaganych w pliku:"_cp;

}  // namespace

// Returns 1 for a complete address and 0 otherwise. Every part is tested before anything is shown,
// so one warning lists all the gaps; with `report` 0 the check is silent. The unnamed parameter is
// ignored, and callers here pass null for it.
int CheckPolishAddress(const char* country, const char* voivodeship, const char* county, const char* commune,
                       const char* houseNumber, const char* town, const char* postalCode, const char*, int kind,
                       int report) {
  std::string missing[7];
  int n = 0;
  if (!IsPoland(country)) missing[n++] = "kraj";
  if (Blank(voivodeship)) missing[n++] = "województwo"_cp;
  if (Blank(county)) missing[n++] = "powiat";
  if (Blank(commune)) missing[n++] = "gmina";
  if (Blank(town)) missing[n++] = "miejscowość"_cp;
  if (Blank(houseNumber)) missing[n++] = "nr domu";
  // Judged by the first character alone: a null, empty or space-led code is missing, and the rest
  // of its form is not checked.
  if (!postalCode || postalCode[0] == ' ' || postalCode[0] == 0) missing[n++] = "kod pocztowy";
  if (n == 0) return 1;
  if (report) ReportAddress(kind, missing, n);
  return 0;
}

// Needs only a country other than Poland and a town. A blank country fails as well, so an address
// with no country at all is reported with "kraj" missing.
int CheckForeignAddress(const char* country, const char* town, int kind, int report) {
  std::string missing[7];
  int n = 0;
  if (Blank(country) || IsPoland(country)) missing[n++] = "kraj";
  if (Blank(town)) missing[n++] = "miejscowość"_cp;
  if (n == 0) return 1;
  if (report) ReportAddress(kind, missing, n);
  return 0;
}

namespace {

// One address of the employee: the fields ending in the suffix ("" the
// registration address, "Z" the residence address).
struct EmployeeAddress {
  std::string country, voivodeship, county, commune, town, house, postal;
  // The postal code is kept untrimmed, so a leading space counts as blank, just as in
  // CheckPolishAddress. One filled part is enough to make the address count as given.
  bool Empty() const {
    return country.empty() && voivodeship.empty() && commune.empty() && county.empty() && town.empty() &&
           house.empty() && (postal.empty() || postal[0] == ' ');
  }
  // 1 for a valid Polish address, 3 for a valid foreign one, 0 for a faulty one.
  // CheckEmployeeAddresses builds its own result from these values. A blank country takes the
  // foreign path and fails there.
  int Check(int kind, int report) const {
    if (IsPoland(country.c_str()))
      return CheckPolishAddress(country.c_str(), voivodeship.c_str(), county.c_str(), commune.c_str(),
                                house.c_str(), town.c_str(), postal.c_str(), nullptr, kind, report)
                 ? 1
                 : 0;
    return CheckForeignAddress(country.c_str(), town.c_str(), kind, report) ? 3 : 0;
  }
};

// The field names of one address: country, voivodeship, county, commune,
// town, house number, postal code.
struct AddressFieldNames {
  // The position is the contract: ReadEmployeeAddress picks the names by index, so both tables
  // below must keep this order.
  const char* names[7];
};
constexpr AddressFieldNames kRegistrationFields{{"KRA", "WOJ", "POW", "GMI", "MIA", "NRD", "KOD"}};
constexpr AddressFieldNames kResidenceFields{{"ZKR", "ZWO", "ZPW", "ZGM", "ZMI", "ZND", "ZKO"}};

// Reads the current record of the employees' table. With no table bound, or a field absent from
// it, the part is empty, so an unbound table gives two empty addresses.
EmployeeAddress ReadEmployeeAddress(const AddressFieldNames& names) {
  auto f = [&](int i) -> std::string {
    DbfField* field = EmployeesBinding.table ? d4field(EmployeesBinding.table, names.names[i]) : nullptr;
    return field ? std::string(MaxFldQStr(field)) : std::string();
  };
  EmployeeAddress a;
  a.country = Trimmed(f(0).c_str());
  a.voivodeship = Trimmed(f(1).c_str());
  a.county = Trimmed(f(2).c_str());
  a.commune = Trimmed(f(3).c_str());
  a.town = Trimmed(f(4).c_str());
  a.house = Trimmed(f(5).c_str());
  // Left untrimmed on purpose of the later tests, which look at the first character of the code.
  a.postal = f(6);
  return a;
}

}  // namespace

// Tells which address to use: 1 registration in Poland, 2 residence in Poland, 3 registration
// abroad, 4 residence abroad, 9 neither usable. A valid residence address wins. The record to be
// checked must be the current one in the employees' table.
int CheckEmployeeAddresses() {
  EmployeeAddress registration = ReadEmployeeAddress(kRegistrationFields);
  EmployeeAddress residence = ReadEmployeeAddress(kResidenceFields);
  if (residence.Empty()) {
    // With no residence address there is nothing to fall back on, so this check reports the
    // missing parts itself.
    int r = registration.Check(kAddressRegistration, 1);
    return r ? r : 9;
  }
  // Silent, because a faulty residence address can still be replaced by a valid registration one.
  // Only when both fail does the single warning below appear, naming the employee.
  int res = residence.Check(kAddressResidence, 0);
  if (res == 3) return 4;
  if (res == 1) return 2;
  int reg = registration.Check(kAddressRegistration, 0);
  if (reg) return reg;
  DbfTable* t = EmployeesBinding.table;
  std::string who = t ? PrintfQStr("%s %s", FldOr(d4field(t, "NAZ")), FldOr(d4field(t, "IM1"))) : std::string();
  MessageWindow(kMwWarning, MSGID(kMsgEmployeeAddresses), who.c_str(), nullptr);
  return 9;
}

// Looks the name up in the countries table and returns the code from its KKR field. A blank name
// or an unavailable lookup gives the default without a word; a name that is not found gives it
// after a warning, unless `tell` is false. With a null `defaultCode` the default is an empty text.
const char* CountryCodeOfName(const char* name, const char* defaultCode, bool tell) {
  std::string fallback = defaultCode ? EnvFindString(defaultCode) : "";
  if (!name || name[0] == ' ' || name[0] == 0) return QuickStr(fallback.c_str(), -1, 0);
  // The callback captures nothing, so the name goes in and the code comes out through this
  // context. The code is copied into a string, so it no longer depends on the record the seek
  // stood on.
  struct Lookup {
    const char* name;
    std::string code;
  } lookup{name, {}};
  const int found = WithCountriesTable(
      [](DbfTable*, void* context) {
        Lookup* l = static_cast<Lookup*>(context);
        if (SeekCountryByName(l->name) != 0) return 0;
        l->code = Fld(BoundField(&CountriesBinding, "KKR"));
        return 1;
      },
      &lookup, -1);
  // The callback itself returns only 0 or 1. A negative value is the -1 passed above, so the name
  // was never looked up and no warning about an unknown country is due.
  if (found < 0) return QuickStr(fallback.c_str(), -1, 0);
  const std::string code = lookup.code;
  if (!found) {
    std::string shown = Trimmed(name);
    if (tell) MessageWindow(kMwWarning, PrintfQStr(MSGID(kMsgCountryCodeMissing), shown.c_str()), nullptr);
    return QuickStr(fallback.c_str(), -1, 0);
  }
  return QuickStr(code.c_str(), -1, 0);
}

// Tries two sources in turn. A text that starts with four digits supplies the code directly: "1436
// name" gives "1436" and no table is touched. Otherwise the office is sought by its name in the
// tax offices table. Any failure on that path warns and returns an empty text.
const char* TaxOfficeCode(const char* officeText, DbfField* officeNameField) {
  if (officeText && std::strlen(officeText) >= 4) {
    bool digits = true;
    for (int i = 0; i < 4; ++i) digits = digits && officeText[i] >= '0' && officeText[i] <= '9';
    if (digits) return QuickStr(officeText, 4, 0);
  }
  auto missing = [] {
    MessageWindow(kMwWarning, MSGID(kMsgOfficeCodeMissing), MSGID(kMsgFixFirmData), nullptr);
    return QuickStr("", 0, 0);
  };
  std::string office = Fld(officeNameField);
  if (office.empty()) return missing();
  // The table may already be in use by a caller. In that case its record and selected tag are
  // noted here and put back after the search; a table opened here is closed again.
  bool wasOpen = TaxOfficesBinding.table != nullptr;
  int32_t savedRec = 0;
  DbfTag* savedTag = nullptr;
  if (wasOpen) {
    savedRec = d4recno(TaxOfficesBinding.table);
    savedTag = d4tag_selected(TaxOfficesBinding.table);
  } else if (OpenTaxOfficesTable(0) != 0 || !TaxOfficesBinding.table) {
    return missing();
  }
  DbfTable* t = TaxOfficesBinding.table;
  // The seek works on the selected tag, so the tag must be set before d4seek is called with the
  // office name.
  d4tag_select(t, TaxOfficesBinding.tags[3]);
  std::string code;
  bool found = d4seek(t, office.c_str()) == 0;
  if (found) {
    // The seek is by prefix: the office found must carry exactly the name.
    found = Fld(BoundField(&TaxOfficesBinding, "NAZ")) == office;
    if (found) code = Fld(BoundField(&TaxOfficesBinding, "XML"));
  }
  if (wasOpen) {
    d4tag_select(t, savedTag);
    // The saved number is used only if it lies within 1 and the record count, so a table that
    // stood on no real record is not sent to one that does not exist.
    if (savedRec > 0 && savedRec <= d4reccount(t)) d4go(t, savedRec);
  } else {
    d4close(t);
    // The binding must be cleared with the close: its null table is how the other functions here
    // recognise that the table is not open.
    TaxOfficesBinding.table = nullptr;
  }
  if (!found || code.empty()) return missing();
  return QuickStr(code.c_str(), -1, 0);
}

// True for a four-character code ending in 71, 72 or 73, and for 1436. So "1471" is true and
// "1435" false, while a code of any other length is never specialised.
bool IsSpecialisedTaxOffice(const std::string& code) {
  if (code.size() != 4) return false;
  const std::string last = code.substr(2);
  return last == "71" || last == "72" || last == "73" || code == "1436";
}

// The counterpart of TaxOfficeCode for a record that holds the office's number. The number is
// sought, the record's KOD compared with it, and its XML field returned. A number of 0, a table
// that does not open and an office not found all end in the same warning and an empty code.
std::string TaxOfficeXmlCode(DbfField* officeNumberField) {
  const long number = officeNumberField ? f4long(officeNumberField) : 0;
  std::string code;
  const bool wasOpen = TaxOfficesBinding.table != nullptr;
  // The order of the tests matters: a zero number opens nothing, and OpenTaxOfficesTable is called
  // only when the table is not open yet.
  if (number != 0 && (wasOpen || (OpenTaxOfficesTable(0) == 0 && TaxOfficesBinding.table))) {
    DbfTable* t = TaxOfficesBinding.table;
    const int32_t savedRec = d4recno(t);
    DbfTag* savedTag = d4tag_selected(t);
    d4tag_select(t, TaxOfficesBinding.tags[0]);
    char key[16];
    // The key is right-aligned to four characters with leading spaces, so 436 is sought as " 436".
    std::snprintf(key, sizeof key, "%4ld", number);
    if (d4seek(t, key) == 0 && f4long(BoundField(&TaxOfficesBinding, "KOD")) == number)
      code = Fld(BoundField(&TaxOfficesBinding, "XML"));
    if (wasOpen) {
      d4tag_select(t, savedTag);
      // Puts the caller's record back after its tag, with the same range test as in TaxOfficeCode.
      if (savedRec > 0 && savedRec <= d4reccount(t)) d4go(t, savedRec);
    } else {
      d4close(t);
      TaxOfficesBinding.table = nullptr;
    }
  }
  if (code.empty()) Uwaga(MSGID(kMsgOfficeCodeMissing));
  return code;
}

// Writes the block of a payer that is not a natural person. NIP and the full name are written even
// when empty, the name being joined from two fields; REGON is left out when it is empty, so a
// caller drops it by passing null.
void WriteOsobaNiefizycznaXml(int indent, DbfField* nip, DbfField* name1, DbfField* name2, DbfField* regon,
                              int prefix) {
  std::string tag = Name(prefix, "OsobaNiefizyczna");
  XmlElement(indent, kXmlOpenTag, tag.c_str());
  Always(indent + 1, Name(prefix, "NIP"), nip ? NipDigits(nip) : "");
  Always(indent + 1, Name(prefix, "PelnaNazwa"), TrimStringsToQStr_(FldOr(name1), FldOr(name2), nullptr));
  Opt(indent + 1, Name(prefix, "REGON"), Id(regon));
  XmlElement(indent, 0, tag.c_str());
}

// Refuses the file when the person lacks an identifier or a date of birth. Only the first gap is
// told, the identifier before the date. Nothing is returned: the refusal goes through
// RefuseDeclFile and the calling writer carries on with its elements.
void CheckPersonId(const std::string& digits, DbfField* firstName, DbfField* surname, DbfField* birthDate,
                   PersonIdCheck check) {
  const char* missing = nullptr;
  switch (check) {
    case PersonIdCheck::kNone: return;
    case PersonIdCheck::kTaxpayer:
      if (digits.empty()) missing = "Brak NIP lub PESEL osoby:"_cp;
      break;
    case PersonIdCheck::kSpouse:
      if (digits.empty()) missing = "Brak NIP lub PESEL małżonka:"_cp;
      break;
    case PersonIdCheck::kTaxpayerNip:
      // A PESEL (or any text that is no NIP) in the box is no NIP either.
      if (digits.size() != 10) missing = "Brak NIP osoby:"_cp;
      break;
  }
  // Every schema's person requires the date of birth.
  if (!missing && check != PersonIdCheck::kNone && DateXml(birthDate).empty())
    missing = check == PersonIdCheck::kSpouse ? "Brak daty urodzenia małżonka:"_cp : "Brak daty urodzenia osoby:"_cp;
  if (!missing) return;
  std::string who = Fld(firstName);
  const std::string name = Fld(surname);
  // The space is added only between two filled parts, so a person with just a surname is shown
  // without a leading blank.
  if (!who.empty() && !name.empty()) who += ' ';
  who += name;
  RefuseDeclFile(missing, who.c_str(), "Eksport zostanie przerwany."_cp);
}

// Writes the identity without an enclosing element. One field may hold either number, so the
// length decides the tag: ten digits go out as NIP, anything else, an empty value included, as
// PESEL.
void WritePersonIdXml(int indent, DbfField* nip, DbfField* firstName, DbfField* surname, DbfField* birthDate,
                      PersonIdCheck check) {
  std::string digits = nip ? NipDigits(nip) : "";
  CheckPersonId(digits, firstName, surname, birthDate, check);
  Always(indent, NsPrefixEtd(digits.size() == 10 ? "NIP" : "PESEL"), digits);
  Always(indent, NsPrefixEtd("ImiePierwsze"), Fld(firstName));
  Always(indent, NsPrefixEtd("Nazwisko"), Fld(surname));
  Opt(indent, NsPrefixEtd("DataUrodzenia"), DateXml(birthDate));
}

void WriteOsobaFizycznaXml(int indent, DbfField* nip, DbfField* firstName, DbfField* surname, DbfField* birthDate,
                           DbfField* pesel, int choose, int prefix, PersonIdCheck check) {
  std::string tag = Name(prefix, "OsobaFizyczna");
  XmlElement(indent, kXmlOpenTag, tag.c_str());
  std::string digits = nip ? NipDigits(nip) : "";
  // The identifier the block names the person by: the NIP's digits, or the
  // PESEL field's where the branch below writes it in their stead.
  const bool byPesel = pesel && ((XmlPrefixMode != 0 && !choose) || digits.empty());
  // Checks the number that will really be written. kTaxpayerNip is the exception: it always tests
  // the NIP field's digits, so a PESEL cannot stand in for a required NIP.
  CheckPersonId(byPesel && check != PersonIdCheck::kTaxpayerNip ? Id(pesel) : digits, firstName, surname, birthDate,
                check);
  int in = indent + 1;
  // Without prefixes both numbers may appear side by side. With them exactly one is written: under
  // `choose` the NIP field's digits come first and the PESEL field only replaces an empty value,
  // while without `choose` a given PESEL field wins even over a filled NIP.
  if (XmlPrefixMode == 0) {
    Always(in, "NIP", digits);
    // Without a PESEL field there is no value to write: the element is left
    // out rather than written empty.
    if (pesel) Always(in, "PESEL", Id(pesel));
  } else if (choose) {
    if (!digits.empty())
      Always(in, Name(prefix, digits.size() == 10 ? "NIP" : "PESEL"), digits);
    else if (pesel)
      Always(in, Name(prefix, "PESEL"), Id(pesel));
    else
      Always(in, Name(prefix, "NIP"), "");
  } else if (pesel) {
    Always(in, Name(prefix, "PESEL"), Id(pesel));
  } else {
    Always(in, Name(prefix, "NIP"), digits);
  }
  Always(in, Name(prefix, "ImiePierwsze"), Fld(firstName));
  Always(in, Name(prefix, "Nazwisko"), Fld(surname));
  Always(in, Name(prefix, "DataUrodzenia"), DateXml(birthDate));
  XmlElement(indent, 0, tag.c_str());
}

// Chooses the block by FIZF: 'T' means a natural person, and anything else, an absent field
// included, takes the other block. `ownNamespace` leaves REGON out of that block and makes all its
// names plain.
void WritePayerIdentityXml(int indent, bool ownNamespace) {
  DbfField* natural = Taxpayer("FIZF");
  if (!natural || f4char(natural) != 'T') {
    WriteOsobaNiefizycznaXml(indent, Taxpayer("NIP"), Taxpayer("NA1"), Taxpayer("NA2"),
                             ownNamespace ? nullptr : Taxpayer("REG"), ownNamespace ? 0 : 1);
    return;
  }
  // For a natural person `ownNamespace` affects the enclosing element only; the elements inside
  // keep the etd prefix either way.
  const std::string tag = ownNamespace ? std::string("OsobaFizyczna") : std::string(NsPrefixEtd("OsobaFizyczna"));
  XmlElement(indent, kXmlOpenTag, tag.c_str());
  Always(indent + 1, NsPrefixEtd("NIP"), Id(Taxpayer("NIP")));
  XmlField(indent + 1, NsPrefixEtd("ImiePierwsze"), Taxpayer("IM1F"), kXmlEmptyElem);
  XmlField(indent + 1, NsPrefixEtd("Nazwisko"), Taxpayer("NAZF"), kXmlEmptyElem);
  Always(indent + 1, NsPrefixEtd("DataUrodzenia"), DateXml(Taxpayer("DATF")));
  XmlElement(indent, 0, tag.c_str());
}

namespace {

// The taxpayer's address fields: the firm's (suffix "") or the person's ("F").
struct FirmAddress {
  DbfField *country, *voivodeship, *county, *commune, *street, *house, *flat, *town, *postal, *postOffice;
};
// The suffix completes each field name, so "KRA" with "F" reads KRAF. The values are assigned by
// position and must follow the member order of FirmAddress. Members can be null.
FirmAddress TaxpayerAddress(const char* suffix) {
  auto f = [&](const char* stem) { return Taxpayer((std::string(stem) + suffix).c_str()); };
  return {f("KRA"), f("WOJ"), f("POW"), f("GMI"), f("ULI"), f("NRD"), f("NRM"), f("MIA"), f("KOD"), f("POC")};
}

}  // namespace

// Writes the identity of the firm or person at indent 2 and, if asked, the address inside its own
// element. The PESEL field is handed over only with `withPesel`.
void WriteFirmSubjectXml(int withAddress, int prefixedAddressTag, int withPesel) {
  bool person = Taxpayer("FIZF") && f4char(Taxpayer("FIZF")) == 'T';
  if (!person)
    WriteOsobaNiefizycznaXml(2, Taxpayer("NIP"), Taxpayer("NA1"), Taxpayer("NA2"), Taxpayer("REG"), 1);
  else
    WriteOsobaFizycznaXml(2, Taxpayer("NIP"), Taxpayer("IM1F"), Taxpayer("NAZF"), Taxpayer("DATF"),
                          withPesel ? Taxpayer("NRPF") : nullptr, 1, 1);
  if (!withAddress) return;
  std::string open = XmlAttrTag(Name(prefixedAddressTag, "AdresZamieszkaniaSiedziby"), MSGID(kMsgAddressKindAttr));
  XmlElement(2, kXmlOpenTag, open.c_str());
  FirmAddress a = TaxpayerAddress(person ? "F" : "");
  int kind = person ? kAddressOwner : kAddressFirm;
  // The checks below only warn. Their results are not used, and the address is written even when
  // parts are missing. A blank country goes to the Polish check, which lists "kraj", although the
  // block itself is then written with PL.
  std::string country = Fld(a.country);
  if (!country.empty() && !IsPoland(country.c_str()))
    CheckForeignAddress(country.c_str(), Fld(a.town).c_str(), kind, 1);
  else
    CheckPolishAddress(country.c_str(), FldOr(a.voivodeship), FldOr(a.county), FldOr(a.commune), FldOr(a.house),
                       FldOr(a.town), a.postal ? MaxFldQStr(a.postal) : "", nullptr, kind, 1);
  WriteTaxpayerAddressXml(3, person, true, false);
  XmlElement(2, 0, open.c_str());
}

// Writes AdresPol or AdresZagr depending on the country. Empty parts are left out, apart from the
// fixed PL of a Polish address. `postOffice` and the voivodeship, county and commune concern the
// Polish form only.
void WriteTaxpayerAddressXml(int indent, bool person, bool postOffice, bool upperCase) {
  FirmAddress a = TaxpayerAddress(person ? "F" : "");
  // Read before the local Fld below hides the helper of the same name, so the country keeps its
  // stored case even with `upperCase`.
  std::string country = Fld(a.country);
  const int in = indent + 1;
  // A part as the file writes it: trimmed, in capitals where the form wants them.
  auto Fld = [upperCase](DbfField* f) {
    return f ? std::string(FldQStr(f, kTrim | (upperCase ? kQsUpper : 0u))) : std::string();
  };
  // A blank country counts as Poland here, as it does in WriteSubjectHeaderXml and
  // MissingAddressParts. The three must agree, or the parts that are checked would differ from
  // those that are written.
  if (!country.empty() && !IsPoland(country.c_str())) {
    std::string tag = NsPrefixEtd("AdresZagr");
    XmlElement(indent, kXmlOpenTag, tag.c_str());
    Opt(in, NsPrefixEtd("KodKraju"), CountryCodeOfName(country.c_str(), nullptr));
    Opt(in, NsPrefixEtd("KodPocztowy"), PostalCode(a.postal));
    Opt(in, NsPrefixEtd("Miejscowosc"), Fld(a.town));
    Opt(in, NsPrefixEtd("Ulica"), Fld(a.street));
    Opt(in, NsPrefixEtd("NrDomu"), Fld(a.house));
    Opt(in, NsPrefixEtd("NrLokalu"), Fld(a.flat));
    XmlElement(indent, 0, tag.c_str());
    return;
  }
  std::string tag = NsPrefixEtd("AdresPol");
  XmlElement(indent, kXmlOpenTag, tag.c_str());
  Opt(in, NsPrefixEtd("KodKraju"), "PL");
  Opt(in, NsPrefixEtd("Wojewodztwo"), Fld(a.voivodeship));
  Opt(in, NsPrefixEtd("Powiat"), Fld(a.county));
  Opt(in, NsPrefixEtd("Gmina"), Fld(a.commune));
  Opt(in, NsPrefixEtd("Ulica"), Fld(a.street));
  Opt(in, NsPrefixEtd("NrDomu"), Fld(a.house));
  Opt(in, NsPrefixEtd("NrLokalu"), Fld(a.flat));
  Opt(in, NsPrefixEtd("Miejscowosc"), Fld(a.town));
  Opt(in, NsPrefixEtd("KodPocztowy"), PostalCode(a.postal));
  if (postOffice) Opt(in, NsPrefixEtd("Poczta"), Fld(a.postOffice));
  XmlElement(indent, 0, tag.c_str());
}

// Writes Podmiot1 with the identifier and the address. `ownIdentifier` decides the names of the
// identifier part alone, `prefix` those of the address part alone.
void WriteSubjectHeaderXml(int prefix, int withoutPostOffice, int ownIdentifier) {
  XmlElement(1, kXmlOpenTag, "Podmiot1");
  XmlElement(2, kXmlOpenTag, "IdentyfikatorPodmiotu");
  Opt(3, ownIdentifier ? "NIP" : NsPrefixEtd("NIP"),
      Taxpayer("NIP") ? std::string(NipDigits(Taxpayer("NIP"))) : std::string());
  Opt(3, ownIdentifier ? "PelnaNazwa" : NsPrefixEtd("PelnaNazwa"),
      TrimStringsToQStr_(FldOr(Taxpayer("NA1")), FldOr(Taxpayer("NA2")), nullptr));
  XmlElement(2, 0, "IdentyfikatorPodmiotu");
  // The empty suffix selects the firm's address whatever FIZF says, and CheckSubjectHeaderData
  // checks that same address.
  FirmAddress a = TaxpayerAddress("");
  std::string country = Fld(a.country);
  if (country.empty() || IsPoland(country.c_str())) {
    XmlElement(2, kXmlOpenTag, "AdresPodmiotu");
    Opt(3, Name(prefix, "KodKraju"), "PL");
    Opt(3, Name(prefix, "Wojewodztwo"), Fld(a.voivodeship));
    Opt(3, Name(prefix, "Powiat"), Fld(a.county));
    Opt(3, Name(prefix, "Gmina"), Fld(a.commune));
    Opt(3, Name(prefix, "Ulica"), Fld(a.street));
    Opt(3, Name(prefix, "NrDomu"), Fld(a.house));
    Opt(3, Name(prefix, "NrLokalu"), Fld(a.flat));
    Opt(3, Name(prefix, "Miejscowosc"), Fld(a.town));
    Opt(3, Name(prefix, "KodPocztowy"), PostalCode(a.postal));
    if (!withoutPostOffice) Opt(3, Name(prefix, "Poczta"), Fld(a.postOffice));
    XmlElement(2, 0, "AdresPodmiotu");
  } else {
    // c4upper changes its buffer in place and needs a closing null, so the country is copied into
    // a writable array first. The capitals serve the search in CountryCodeOfName.
    std::vector<char> upper(country.begin(), country.end());
    upper.push_back(0);
    c4upper(upper.data());
    XmlElement(2, kXmlOpenTag, "AdresPodmiotu2");
    Opt(3, Name(prefix, "KodKraju"), CountryCodeOfName(upper.data(), nullptr));
    Opt(3, Name(prefix, "KodPocztowy"), PostalCode(a.postal));
    Opt(3, Name(prefix, "Miejscowosc"), Fld(a.town));
    Opt(3, Name(prefix, "Ulica"), Fld(a.street));
    Opt(3, Name(prefix, "NrDomu"), Fld(a.house));
    Opt(3, Name(prefix, "NrLokalu"), Fld(a.flat));
    XmlElement(2, 0, "AdresPodmiotu2");
  }
  XmlElement(1, 0, "Podmiot1");
}

namespace {
// The parts of the taxpayer's address (the firm's, or with `person` a
// natural person's residence) that the address block of the type library
// needs and lacks: of a Polish one the voivodeship, county, commune, town,
// house number, postal code and, with `postOffice`, post office; of a
// foreign one the town.
std::vector<std::string> MissingAddressParts(bool person, bool postOffice) {
  std::vector<std::string> missing;
  FirmAddress a = TaxpayerAddress(person ? "F" : "");
  std::string country = Fld(a.country);
  auto need = [&](DbfField* f, const char* part) {
    if (Blank(FldOr(f))) missing.push_back(part);
  };
  if (country.empty() || IsPoland(country.c_str())) {
    need(a.voivodeship, "województwo"_cp);
    need(a.county, "powiat");
    need(a.commune, "gmina");
    need(a.town, "miejscowość"_cp);
    need(a.house, "nr domu");
    // Goes through PostalCode and not through `need`, so a code that the writers would leave out
    // is reported as missing.
    if (PostalCode(a.postal).empty()) missing.push_back("kod pocztowy");
    if (postOffice) need(a.postOffice, "poczta");
  } else {
    need(a.town, "miejscowość"_cp);
  }
  return missing;
}
}  // namespace

// Meant to run before WriteSubjectHeaderXml, with the same `withoutPostOffice`, so the post office
// is demanded just when it will be written. One of the two name fields is enough, as the writer
// joins them. Returns 1 when nothing is missing, else 0 after the warning.
int CheckSubjectHeaderData(int withoutPostOffice) {
  std::vector<std::string> missing;
  DbfField* nip = Taxpayer("NIP");
  if (!nip || std::string(NipDigits(nip)).empty()) missing.push_back("NIP");
  if (Blank(FldOr(Taxpayer("NA1"))) && Blank(FldOr(Taxpayer("NA2")))) missing.push_back("pełna nazwa"_cp);
  const std::vector<std::string> address = MissingAddressParts(false, !withoutPostOffice);
  missing.insert(missing.end(), address.begin(), address.end());
  return ReportMissingFirmData(missing);
}

namespace {
// The parts of the taxpayer's identification a subject block needs and
// lacks; the NIP of ten digits for a natural person or with `tenDigits`.
std::vector<std::string> MissingTaxpayerId(int naturalPerson, bool tenDigits) {
  std::vector<std::string> missing;
  const std::string digits = Id(Taxpayer("NIP"));
  // The condition groups as (naturalPerson || tenDigits) ? ... : .... A nine-digit number is thus
  // missing for a natural person, but passes for a firm without `tenDigits`, where any digits or
  // letters will do.
  if (naturalPerson || tenDigits ? digits.size() != 10 : digits.empty()) missing.push_back("NIP");
  if (naturalPerson) {
    if (Blank(FldOr(Taxpayer("IM1F")))) missing.push_back("imię"_cp);
    if (Blank(FldOr(Taxpayer("NAZF")))) missing.push_back("nazwisko");
    if (DateXml(Taxpayer("DATF")).empty()) missing.push_back("data urodzenia");
  } else if (Blank(FldOr(Taxpayer("NA1"))) && Blank(FldOr(Taxpayer("NA2")))) {
    missing.push_back("pełna nazwa"_cp);
  }
  return missing;
}
}  // namespace

// Does not open the taxpayer table itself, unlike the payer checks below. It must be bound
// already, or every part is reported as missing.
int CheckTaxpayerIdData(int naturalPerson) {
  return ReportMissingFirmData(MissingTaxpayerId(naturalPerson, false));
}

// Gathers the gaps in identity and address into one list, so the user sees them in a single
// warning. Here a ten-digit NIP is required of firms too.
int CheckPayerIdData(PayerAddressCheck address) {
  // Declared first and kept for the whole function, because every Taxpayer call below, those
  // inside the helpers included, needs the table bound.
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  DbfField* natural = Taxpayer("FIZF");
  const bool person = natural && f4char(natural) == 'T';
  std::vector<std::string> missing = MissingTaxpayerId(person, true);
  if (address != PayerAddressCheck::kNone) {
    const std::vector<std::string> parts = MissingAddressParts(person, address == PayerAddressCheck::kWithPostOffice);
    missing.insert(missing.end(), parts.begin(), parts.end());
  }
  return ReportMissingFirmData(missing, kPayerDataTitle);
}

// True means the office was refused and the user has been told; false means the code is not that
// of a specialised office and nothing was shown. An empty code is not refused here.
bool RefuseSpecialisedTaxOffice(const std::string& code, const char* form, const std::string& person) {
  if (!IsSpecialisedTaxOffice(code)) return false;
  MessageWindow(kMwWarning, PrintfQStr("Urząd skarbowy %s (urząd wyspecjalizowany)"_cp, code.c_str()),
                PrintfQStr("nie przyjmuje informacji %s dla %s."_cp, form, person.c_str()),
                "Wybierz urząd skarbowy pracownika klawiszem F4 \"Urząd\"."_cp, nullptr);
  return true;
}

// A natural person needs a ten-digit NIP, an eleven-digit PESEL, surname and first name. Any other
// payer needs the NIP, a REGON and the short name. Lengths are counted after Id has dropped the
// separators; check digits are not verified.
int CheckZusPayerData() {
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  std::vector<std::string> missing;
  DbfField* natural = Taxpayer("FIZF");
  const bool person = natural && f4char(natural) == 'T';
  if (Id(Taxpayer("NIP")).size() != 10) missing.push_back("NIP");
  if (person) {
    if (Id(Taxpayer("NRPF")).size() != 11) missing.push_back("PESEL");
    if (Blank(FldOr(Taxpayer("NAZF")))) missing.push_back("nazwisko");
    if (Blank(FldOr(Taxpayer("IM1F")))) missing.push_back("imię"_cp);
  } else {
    if (Id(Taxpayer("REG")).empty()) missing.push_back("REGON");
    if (Blank(FldOr(Taxpayer("SKN")))) missing.push_back("nazwa skrócona"_cp);
  }
  return ReportMissingFirmData(missing, kPayerDataTitle);
}

void WriteZusP1P2(int indent, const char* code) {
  std::string c = code ? code : "";
  // Padding to six characters makes the fixed cuts below valid for any input, null included.
  // "123456" gives p1 "1234", p2 "5" and p3 "6"; for "1234" the last two trim to nothing and are
  // left out. Characters past the sixth are dropped.
  c.resize(6, ' ');
  Opt(indent, "p1", Trimmed(c.substr(0, 4).c_str()));
  Opt(indent, "p2", Trimmed(c.substr(4, 1).c_str()));
  Opt(indent, "p3", Trimmed(c.substr(5, 1).c_str()));
}

void WriteZusPeriodBlock(int month, int identifier) {
  Environment* env = EnvCurrent();
  // Without an environment the year is 0, which also satisfies the test for years before 2010
  // below.
  int year = env ? env->workingYear : 0;
  XmlElement(2, kXmlOpenTag, "I");
  XmlElement(3, kXmlOpenTag, "p1");
  char id[16], period[24];
  // Only the last two digits of the identifier are kept, padded with a zero: 7 gives "07" and 105
  // gives "05". The month is padded the same way, as in "2012-03".
  std::snprintf(id, sizeof id, "%02d", identifier % 100);
  std::snprintf(period, sizeof period, "%i-%02i", year, month);
  XmlString(4, "p1", id, 0);
  XmlString(4, "p2", period, 0);
  XmlElement(3, 0, "p1");
  if (year < 2010) XmlString(3, "p2", "1", 0);
  XmlElement(2, 0, "I");
}

// Fills a row of ten zeros from the right, skipping whatever is not a digit: "12-345" gives
// "0000012345". Of more than ten digits the last ten remain. A text without digits, or null, gives
// an empty text and not ten zeros.
const char* ZeroPaddedDigits(const char* text) {
  char digits[11];
  std::memset(digits, '0', 10);
  digits[10] = 0;
  int n = 0;
  for (int i = text ? static_cast<int>(std::strlen(text)) - 1 : -1; i >= 0 && n < 10; --i)
    if (text[i] >= '0' && text[i] <= '9') digits[9 - n++] = text[i];
  if (n == 0) return QuickStr("", 0, 0);
  return QuickStr(digits, 10, 0);
}

// Changes the text in place and returns the same pointer, null included. The dot is replaced too,
// "FV 1/2.xml" becoming "FV_1_2_xml", so an extension has to be added afterwards.
char* SafeFileName(char* text) {
  if (!text) return text;
  Environment* env = EnvCurrent();
  // Must come before the loop: the loop keeps plain Latin letters only, so a national letter not
  // yet converted would turn into an underscore.
  ConvChars(text, -1, env ? env->nationalLetterTable : kNationalLetterPairs, 0);
  for (char* p = text; *p; ++p) {
    char c = *p;
    bool keep = c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!keep) *p = '_';
  }
  return text;
}

// Local time with no zone offset, for example 2012-03-05T09:07:00.
const char* IsoTimestamp() {
  platform::LocalTime t = platform::LocalNow();
  return PrintfQStr("%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}
