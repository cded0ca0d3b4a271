/*
 * Writes a residence address as one nested XML block from the fields it is given. The country text
 * picks between the Polish and the foreign form, and both send their parts through one helper that
 * decides what becomes of a blank value. The parts go out in the order of the calls, and each
 * level is closed with the same tag string that opened it.
 */
#include "modules/tax/attachments/xml/pit36_address_xml.h"

#include <string>

#include "common/formatters.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/io/xml_writer.h"
#include "env/text/msgtab.h"
#include "modules/tax/attachments/xml/attachment_xml.h"

namespace {

enum : unsigned { kMsgAddressKind = 20196 };  // rodzajAdresu="RAD"

// An element of the address: written empty when blank with `always`, else
// left out.
void Part(int indent, const char* name, const std::string& text, bool always) {
  if (text.empty() && !always) return;
  XmlString(indent, NsPrefixEtd(name), text.c_str(), always ? kXmlEmptyElem : 0);
}

// A code that counts as blank becomes an empty string, so Part treats it like any other empty
// field: an empty element in AdresPol, none in AdresZagr.
std::string PostalCode(DbfField* f) {
  const std::string code = FieldText(f);
  return IsBlankPostalCode(code.c_str()) ? std::string() : code;
}

}  // namespace

void WriteAddressXmlPit36(int indent, DbfField* country, DbfField* province, DbfField* county, DbfField* commune,
                          DbfField* street, DbfField* house, DbfField* flat, DbfField* locality, DbfField* postcode,
                          DbfField* postOffice, bool prefixElement, bool withPostOffice) {
  const std::string outer = prefixElement ? NsPrefixEtd("AdresZamieszkania") : "AdresZamieszkania";
  XmlElement(indent, kXmlOpenTag, XmlAttrTag(outer.c_str(), MSGID(kMsgAddressKind)));
  const std::string countryName = FieldText(country);
  const int in = indent + 2;
  // The name is compared exactly, in capitals; any other text takes the foreign branch. PL is a
  // constant because the country field may be empty here.
  if (countryName.empty() || countryName == "POLSKA") {
    const std::string tag = NsPrefixEtd("AdresPol");
    XmlElement(indent + 1, kXmlOpenTag, tag.c_str());
    Part(in, "KodKraju", "PL", true);
    Part(in, "Wojewodztwo", FieldText(province), true);
    Part(in, "Powiat", FieldText(county), true);
    Part(in, "Gmina", FieldText(commune), true);
    Part(in, "Ulica", FieldText(street), false);
    Part(in, "NrDomu", FieldText(house), true);
    Part(in, "NrLokalu", FieldText(flat), false);
    Part(in, "Miejscowosc", FieldText(locality), true);
    Part(in, "KodPocztowy", PostalCode(postcode), true);
    if (withPostOffice) Part(in, "Poczta", FieldText(postOffice), true);
    XmlElement(indent + 1, 0, tag.c_str());
  } else {
    const std::string tag = NsPrefixEtd("AdresZagr");
    XmlElement(indent + 1, kXmlOpenTag, tag.c_str());
    // Province, county, commune and post office are not written for an address abroad, and the
    // locality is the one part that appears even when blank.
    Part(in, "KodKraju", CountryCodeOfName(countryName.c_str(), nullptr), false);
    Part(in, "KodPocztowy", PostalCode(postcode), false);
    Part(in, "Miejscowosc", FieldText(locality), true);
    Part(in, "Ulica", FieldText(street), false);
    Part(in, "NrDomu", FieldText(house), false);
    Part(in, "NrLokalu", FieldText(flat), false);
    XmlElement(indent + 1, 0, tag.c_str());
  }
  XmlElement(indent, 0, outer.c_str());
}
