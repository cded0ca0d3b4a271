/*
 * Writes the current VAT-12 record as an e-declaration XML file and enters that file in the export
 * register. Vat12Xml settles the office code, the export number and the path before it opens the
 * output, then has WriteVat12XmlBody write the elements. The steps after that depend on each
 * other: the file must close without error before it is registered, and the register must return a
 * row before the record is marked with it. The helpers read the record through TaxVatReturns and
 * the taxpayer through TaxpayerBinding, so both must stand on the right record during the writing.
 */
#include "modules/tax/vat12/vat12_xml.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/ord_zu.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "common/xml/xml_whole_file.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/folders.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_tables.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat12/vat12_form.h"
#include "modules/tax/vat12/vat12_list.h"

using namespace vat7f;

namespace {

enum : unsigned {
  kMsgNoOffice = 28,        // "Brak urzędu skarbowego firmy. Kontynuować eksport ?"
  kMsgFormCodeTag = 20189,  // KodFormularza with its four attributes
  kMsgSubjectRole = 20198,  // rola="Podatnik"
  kMsgExportedTo = 20064,   // "Dane deklaracji %s wyeksportowane do pliku:"
  kMsgExportDone = 20080,   // "Eksport zakończony."
};
constexpr int kRegisterKind = 21;

VatReturnRecord* Rec() { return &TaxVatReturns; }
DbfField* R(int16_t f) { return Vat7Field(Rec(), f); }
DbfField* T(const char* name) { return BoundField(&TaxpayerBinding, name); }
int Year() { return EnvCurrent()->workingYear; }
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimRight | kQsTrimLeft)) : std::string(); }
// A taxpayer table without the FIZF field counts as not a natural person.
bool NaturalPerson() { return T("FIZF") && f4char(T("FIZF")) == 'T'; }

void Etd(int indent, const char* name, const std::string& text) {
  XmlString(indent, NsPrefixEtd(name), text.c_str(), 0);
}
// The format rounds to whole units without decimals or grouping, so 1234.6 becomes 1235.
std::string Whole(int16_t f) { return PrintfQStr("%.0f", Vat7Amount(Rec(), f)); }

void WriteSubject() {
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", MSGID(kMsgSubjectRole)));
  // A missing NIP field gives an empty text, and the NIP element is still written.
  const std::string nip = T("NIP") ? NipDigits(T("NIP")) : "";
  if (NaturalPerson()) {
    XmlElement(2, kXmlOpenTag, "OsobaFizyczna");
    Etd(3, "NIP", nip);
    Etd(3, "ImiePierwsze", Trimmed(T("IM1F")));
    Etd(3, "Nazwisko", Trimmed(T("NAZF")));
    DbfField* born = T("DATF");
    // An empty birth date leaves the element out instead of writing it blank.
    if (born && !FieldIsEmpty(born)) Etd(3, "DataUrodzenia", DateFmtQStr(f4ptr(born), "CCYY-MM-DD"));
    XmlElement(2, 0, "OsobaFizyczna");
  } else {
    XmlElement(2, kXmlOpenTag, "OsobaNiefizyczna");
    Etd(3, "NIP", nip);
    std::string name = Trimmed(T("NA1"));
    const std::string more = Trimmed(T("NA2"));
    // The space goes in only between two filled parts, so a blank NA1 does not put one in front of
    // the name.
    if (!more.empty()) name += (name.empty() ? "" : " ") + more;
    Etd(3, "PelnaNazwa", name);
    XmlElement(2, 0, "OsobaNiefizyczna");
  }
  XmlElement(1, 0, "Podmiot1");
}

// One filled field of the five is enough; the search stops at the first.
bool HasReasons() {
  for (int i = 3; i <= 7; ++i)
    if (R(I(i)) && !FieldIsEmpty(R(I(i)))) return true;
  return false;
}

}  // namespace

const char* Vat12FileName(int number, int year, int month) {
  // The taxpayer part is cut to 36 characters before it is made fit for a path.
  const std::string name = SafePathText(TaxpayerFileNamePart().substr(0, 36).c_str());
  // For 2024, month 5 and number 103 the name starts "VAT-12 2024-05(3)".
  return PrintfQStr("VAT-12 %i-%02i(%i) %s.xml", year, month, number > 99 ? number - 100 : number, name.c_str());
}

void WriteVat12XmlBody(int version, const char* officeCode) {
  const Vat12Form* form = Vat12FormOf(f4int(R(ROK)), f4int(R(MIE)));
  if (!form) return;
  XmlElement(0, kXmlOpenTag, RcQStr(form->rootMessage));
  XmlElement(1, kXmlOpenTag, "Naglowek");
  const std::string system = PrintfQStr("VAT-12 (%i)", form->number);
  const std::string formTag = PrintfQStr(MSGID(kMsgFormCodeTag), system.c_str(), "VAT", "Z", form->schemaVersion);
  XmlString(2, formTag.c_str(), "VAT-12", 0);
  XmlString(2, "WariantFormularza", PrintfQStr("%i", form->number), 0);
  // Version 0 writes purpose 1 and any other version writes 2. The version already comes without
  // its 100: export number 100 gives version 0 and purpose 1, while 101 gives version 1 and
  // purpose 2.
  XmlString(2, XmlAttrTag("CelZlozenia", "poz=\"P_7\""), version == 0 ? "1" : "2", 0);
  XmlString(2, "Rok", PrintfQStr("%04i", f4int(R(ROK))), 0);
  // The month goes out without a leading zero, "5" for May, unlike in the file name, where it has
  // two digits.
  XmlString(2, "Miesiac", PrintfQStr("%i", f4int(R(MIE))), 0);
  XmlString(2, "KodUrzedu", officeCode, 0);
  XmlElement(1, 0, "Naglowek");
  WriteSubject();
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  // P_10, P_11 and P_13 are written even when they are zero. P_12 appears only with an amount and
  // P_14 only when its mark is set.
  XmlString(2, "P_10", Whole(O(1)).c_str(), 0);
  XmlString(2, "P_11", Whole(O(2)).c_str(), 0);
  if (Vat7Amount(Rec(), O(3)) != 0) XmlString(2, "P_12", Whole(O(3)).c_str(), 0);
  XmlString(2, "P_13", Whole(O(4)).c_str(), 0);
  if (Vat7Mark(Rec(), A(4)) == 'T') XmlString(2, "P_14", "1", 0);
  XmlField(2, "P_18", R(E(1)), kXmlKeepCase);
  XmlField(2, "P_19", R(DAT), 0);
  XmlElement(1, 0, "PozycjeSzczegolowe");
  XmlString(1, "Pouczenia", "1", 0);
  // A correction marked as explained still gets no ORD-ZU part while all five reason fields are
  // empty.
  if (Vat7Mark(Rec(), A(1)) == '2' && Vat7Mark(Rec(), A(3)) == 'T' && HasReasons()) {
    DbfField* reasons[5] = {R(I(3)), R(I(4)), R(I(5)), R(I(6)), R(I(7))};
    WriteOrdZuXml(form->ordZuEdition, 1, reasons);
  }
  XmlElement(0, 0, "Deklaracja");
}

int Vat12Xml(int flag) {
  DbfTable* t = TaxVatReturns.table;
  if (!t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) return -1;
  // The record number is noted now so that go_and_lock can return to this very month after the
  // register work, wherever the table stands by then.
  const int32_t record = d4recno(t);
  const int year = Year(), month = f4int(R(MIE));
  if (Vat12PeriodRefused(year, month) || Vat12NotFilled()) return -1;
  XmlPrefixMode = 1;
  const char mark = Vat7Mark(Rec(), A(1));
  // A mark never filled in counts as a first submission, the same as '1'.
  const int purpose = mark == ' ' || mark == '1' ? 1 : 2;
  DbfField* office = T("UNAV");
  const std::string officeCode = TaxOfficeCode(T("TLX") ? FldQStr(T("TLX"), kQsTrimRight) : "", office);
  // Esc gives up the export with 1. Any other answer goes on with an empty office code, which then
  // stands in KodUrzedu.
  if (officeCode.empty() && Pytanie(MSGID(kMsgNoOffice)) == kKeyEsc) return 1;
  const int number = NextExportNumber(kRegisterKind, year, month, purpose, 0);
  if (number < 0) return -1;
  // The full number goes to the register and to Vat12FileName, which takes off the 100 itself; the
  // body gets the reduced one.
  const int version = number > 99 ? number - 100 : number;
  char path[256];
  const std::string proposed = Vat12FileName(number, year, month);
  if (flag == 1) {
    // ConvXmlExportName works on the buffer in place, so the proposed name is copied there first.
    std::snprintf(path, sizeof path, "%s", proposed.c_str());
    ConvXmlExportName(path);
  } else if (GetFileOutputName(path, sizeof path, proposed.c_str(), 1) != 0) {
    return 1;
  }
  if (!XmlOpenWhole(path)) return -1;
  WriteVat12XmlBody(version, officeCode.c_str());
  // Only a file written whole and closed is registered: a file cut short
  // leaves neither a register row nor M01 behind.
  if (XmlCloseWhole(path, 1) != 0) return -1;
  char name[256];
  // The register gets a copy of the path, so the closing message can still show the one the file
  // was written to.
  std::snprintf(name, sizeof name, "%s", path);
  long row = 0;
  RegisterExport(number, kRegisterKind, year, month, name, 0, &row);
  // A file the register could not take (the user was told why) is no
  // filing: nothing marks it, and no message says it was exported.
  if (row <= 0) return -1;
  if (go_and_lock(t, record) == 0) {
    // M01 ties the month to its register row. It is written under the record lock, which
    // write_and_unlock then releases.
    f4assign_long(R(M(1)), row);
    write_and_unlock(t);
  }
  if (flag == 1)
    MessageWindow(kMwInfo, PrintfQStr(MSGID(kMsgExportedTo), "VAT-12"), path, nullptr);
  else
    Informacja(MSGID(kMsgExportDone));
  return 0;
}
