/*
 * Turns the current VIU-DO return into an XML file and enters that file in the export register.
 * WriteViuDoXml checks the return's state, asks for a file name, opens the output and lets
 * WriteViuDoXmlBody fill it: header, taxpayer, period, supplies, corrections, balances, total. The
 * body reads the current records of the return and taxpayer tables, and the supply and correction
 * rows through ForViuDoRows. The XML calls write to one open output, so their order is the order
 * of the elements, and an element opened with kXmlOpenTag must be closed by a call with 0.
 */
#include "modules/tax/viudo/viudo_xml.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/decl_tables.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_whole_file.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/viudo/viudo_states.h"
#include "modules/tax/viudo/viudo_variants.h"

namespace {

enum : unsigned {
  kMsgFormCodeTag = 20189,    // KodFormularza with its four attributes
  kMsgSubjectRole = 20198,    // rola="Podatnik"
  kMsgExportDone = 20080,     // "Eksport zakończony."
  kMsgInstruction1 = 454,     // Pouczenie1
};
// The tax office of every VIU-DO return.
constexpr const char* kOfficeCode = "1436";

DbfField* V(const char* name) { return BoundField(&ViuDoBinding, name); }
DbfField* E(const char* name) { return BoundField(&ViuDoRowsBinding, name); }
DbfField* T(const char* name) { return BoundField(&TaxpayerBinding, name); }
int Year() { return EnvCurrent()->workingYear; }
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimRight | kQsTrimLeft)) : std::string(); }
// Keeps the field's full width with its blanks, which is enough for telling one state from the
// next; Trimmed serves for the text written out.
std::string Raw(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
bool NaturalPerson() { return T("FIZF") && f4char(T("FIZF")) == 'T'; }

// Puts the EUR currency attribute on a tag; Amount sends its fields through here, so a new amount
// gets the currency by using Amount.
const char* Euro(const char* tag) { return XmlAttrTag(tag, "currency=\"EUR\""); }
void Amount(int indent, const char* tag, DbfField* f) { XmlField(indent, Euro(tag), f, 0); }
void Dto(int indent, const char* name, const std::string& text) { XmlString(indent, NsPrefixDto(name), text.c_str(), 0); }

// A natural person is named by first name and surname, any other taxpayer by one full name; a FIZF
// field that is missing or not 'T' selects the second form.
void WriteSubject() {
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", MSGID(kMsgSubjectRole)));
  if (NaturalPerson()) {
    XmlElement(2, kXmlOpenTag, NsPrefixDto("OsobaFizyczna"));
    Dto(3, "NIP", T("NIP") ? NipDigits(T("NIP")) : "");
    Dto(3, "ImiePierwsze", Trimmed(T("IM1F")));
    Dto(3, "Nazwisko", Trimmed(T("NAZF")));
    XmlElement(2, 0, NsPrefixDto("OsobaFizyczna"));
  } else {
    XmlElement(2, kXmlOpenTag, NsPrefixDto("OsobaNiefizyczna"));
    Dto(3, "NIP", T("NIP") ? NipDigits(T("NIP")) : "");
    std::string name = Trimmed(T("NA1"));
    const std::string more = Trimmed(T("NA2"));
    // The joining blank is added only when the first name field is filled: an empty NA1 and a
    // filled NA2 give NA2 alone, with no leading blank.
    if (!more.empty()) name += (name.empty() ? "" : " ") + more;
    Dto(3, "PelnaNazwa", name.substr(0, 100));
    XmlElement(2, 0, NsPrefixDto("OsobaNiefizyczna"));
  }
  XmlElement(1, 0, "Podmiot1");
}

// The rows arrive sorted by state, so one pass can group them: a change of code closes the open
// group and starts the next. Rows DE, DE, FR give two MSIDSupplies elements, the first with two
// details. A tag in another order would split a state into several groups.
void WriteSupplies(long record) {
  XmlElement(3, kXmlOpenTag, "Supplies");
  std::string state;
  bool open = false;
  ForViuDoRows(record, kViuDoSupplyRowsTag, '1', [&] {
    const std::string code = Raw(E("KKR"));
    if (!open || code != state) {
      if (open) {
        XmlElement(5, 0, "MSIDSupply");
        XmlElement(4, 0, "MSIDSupplies");
      }
      XmlElement(4, kXmlOpenTag, "MSIDSupplies");
      XmlString(5, "MSCONCountryCode", Trimmed(E("KKR")).c_str(), 0);
      XmlElement(5, kXmlOpenTag, "MSIDSupply");
      state = code;
      open = true;
    }
    XmlElement(6, kXmlOpenTag, NsPrefixDto("OSSVATReturnDetail"));
    Dto(7, "SupplyType", f4int(E("ROD")) == 1 ? "GOODS" : "SERVICES");
    const std::string rate = PrintfQStr("%5.2f", f4double(E("STA")));
    const std::string rateTag = NsPrefixDto("VATRate");
    XmlString(7, XmlAttrTag(rateTag.c_str(), f4int(E("RST")) == 1 ? "type=\"STANDARD\"" : "type=\"REDUCED\""),
              rate.c_str(), 0);
    const std::string taxable = NsPrefixDto("TaxableAmount"), vat = NsPrefixDto("VATAmount");
    Amount(7, taxable.c_str(), E("POD"));
    Amount(7, vat.c_str(), E("VAT"));
    XmlElement(6, 0, NsPrefixDto("OSSVATReturnDetail"));
  });
  // The last group has no following state to close it; without rows nothing is open here.
  if (open) {
    XmlElement(5, 0, "MSIDSupply");
    XmlElement(4, 0, "MSIDSupplies");
  }
  // The service and goods totals are left out when zero; the grand total is written in any case.
  if (f4double(V("VUS")) != 0) Amount(4, "GrandTotalMSIDServices", V("VUS"));
  if (f4double(V("VTO")) != 0) Amount(4, "GrandTotalMSIDGoods", V("VTO"));
  Amount(4, "GrandTotal", V("RVA"));
  XmlElement(3, 0, "Supplies");
}

void WriteCorrections(long record) {
  std::string state;
  bool open = false;
  ForViuDoRows(record, kViuDoCorrectionRowsTag, '2', [&] {
    const std::string code = Raw(E("KKR"));
    if (!open || code != state) {
      if (open) {
        XmlElement(4, 0, "MSCONCorrections");
        XmlElement(3, 0, "Corrections");
      }
      XmlElement(3, kXmlOpenTag, "Corrections");
      XmlString(4, "MSCONCountryCode", Trimmed(E("KKR")).c_str(), 0);
      XmlElement(4, kXmlOpenTag, "MSCONCorrections");
      state = code;
      open = true;
    }
    XmlElement(5, kXmlOpenTag, NsPrefixDto("Correction"));
    XmlElement(6, kXmlOpenTag, NsPrefixDto("Period"));
    Dto(7, "Year", PrintfQStr("%i", f4int(E("KRO"))));
    Dto(7, "Quarter", PrintfQStr("%i", f4int(E("KKW"))));
    XmlElement(6, 0, NsPrefixDto("Period"));
    const std::string total = NsPrefixDto("TotalVATAmountCorrection");
    Amount(6, total.c_str(), E("KVA"));
    XmlElement(5, 0, NsPrefixDto("Correction"));
  });
  if (open) {
    XmlElement(4, 0, "MSCONCorrections");
    XmlElement(3, 0, "Corrections");
  }
}

bool HasCorrectionRows(long record) {
  bool any = false;
  ForViuDoRows(record, kViuDoCorrectionRowsTag, '2', [&] { any = true; });
  return any;
}

void Tell(const char* first, const char* second) { MessageWindow(kMwWarning, first, second, nullptr); }

}  // namespace

// Purpose 1 gives Z, any other value R. For 2024-3(Z) and a taxpayer part that fills its 36 bytes
// the name is 57 characters long with the extension.
const char* ViuDoFileName(int purpose, int year, int quarter) {
  const std::string name = SafePathText(TaxpayerFileNamePart().substr(0, 36).c_str());
  return PrintfQStr("VIU_DO %i-%i(%c) %s.xml", year, quarter, purpose == 1 ? 'Z' : 'R', name.c_str());
}

void WriteViuDoXmlBody() {
  const int year = Year(), quarter = f4int(V("KWA")), purpose = f4int(V("CEL"));
  const long record = f4long(V("REC"));
  const ViuDoVariant* variant = ViuDoVariantOf(year, quarter);
  XmlElement(0, kXmlOpenTag, RcQStr(variant->rootMessage));
  XmlElement(1, kXmlOpenTag, "Naglowek");
  const std::string system = PrintfQStr("VIU-DO (%i)", variant->number);
  const std::string formTag = PrintfQStr(MSGID(kMsgFormCodeTag), system.c_str(), "VIU", "Z", "1-0E");
  XmlString(2, formTag.c_str(), "VIU-DO", 0);
  XmlString(2, "WariantFormularza", PrintfQStr("%i", variant->number), 0);
  XmlField(2, "DataWypelnienia", V("DAW"), 0);
  XmlString(2, "CelZlozenia", purpose == 1 ? "1" : "2", 0);
  XmlString(2, "Rok", PrintfQStr("%04i", year), 0);
  XmlString(2, "Kwartal", PrintfQStr("%i", quarter), 0);
  XmlString(2, "KodUrzedu", kOfficeCode, 0);
  XmlElement(1, 0, "Naglowek");
  WriteSubject();

  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  // Quarter 2 runs from month 3 * 2 - 2 = 4 to month 6: 2024-04-01 to 2024-06-30. The end months
  // are March, June, September and December, so leap years play no part. The clamp keeps the array
  // index within 0 to 3 for a quarter outside 1 to 4.
  static constexpr int kLastDay[4] = {31, 30, 30, 31};
  XmlElement(2, kXmlOpenTag, "Period");
  Dto(3, "StartDate", PrintfQStr("%i-%02i-01", year, 3 * quarter - 2));
  Dto(3, "EndDate", PrintfQStr("%i-%02i-%02i", year, 3 * quarter, kLastDay[(quarter >= 1 && quarter <= 4 ? quarter : 4) - 1]));
  XmlElement(2, 0, "Period");
  const double supplies = f4double(V("RVA")), corrections = f4double(V("KVA"));
  // A return with neither supplies nor corrections gets no VATReturnMSCON element. Corrections are
  // tested against zero, not for being above it, so a negative total counts too.
  if (supplies > 0 || corrections != 0) {
    XmlElement(2, kXmlOpenTag, "VATReturnMSCON");
    if (supplies > 0) WriteSupplies(record);
    if (corrections != 0 && HasCorrectionRows(record)) WriteCorrections(record);
    XmlElement(2, 0, "VATReturnMSCON");
  }
  // Follows the XML order, not that of the state table, and leaves out states whose balance is
  // zero or whose field is not bound. A negative balance is written.
  for (int i : kViuDoBalanceOrder) {
    DbfField* vat = ViuDoStateVat(i);
    if (!vat || f4double(vat) == 0) continue;
    XmlElement(2, kXmlOpenTag, "MSCONBalance");
    XmlString(3, "MSCONCountryCode", kViuDoStates[i].code, 0);
    Amount(3, "BalanceOfVATDue", vat);
    XmlElement(2, 0, "MSCONBalance");
  }
  Amount(2, "TotalAmountOfVATDue", V("KWO"));
  XmlElement(1, 0, "PozycjeSzczegolowe");
  XmlString(1, "Pouczenie1", RcQStr(kMsgInstruction1), 0);
  // instruction2 is held in UTF-8 and goes out as it stands, hence kXmlRaw, unlike Pouczenie1 from
  // the message table.
  XmlString(1, "Pouczenie2", variant->instruction2, kXmlRaw);
  XmlElement(0, 0, "Deklaracja");
}

int WriteViuDoXml(int) {
  DbfTable* t = ViuDoBinding.table;
  if (!t || d4recno(t) < 1) return 0;
  // The record number is kept because the dialog and the writing come before the update, which
  // goes back to the return by this number.
  const int32_t record = d4recno(t);
  if (f4char(V("UPO")) == 'T') {
    Tell("Deklaracja został już wysłana do M.F. i pobrano UPO!"_cp, "Nie można eksportować ponownie."_cp);
    return 0;
  }
  // A sent return is not written again: its register row keeps the
  // reference number that fetches the receipt, which a new file of the same
  // purpose would clear.  A change goes out as a correction.
  if (f4char(V("WYS")) == 'T') {
    Tell("Deklaracja został już wysłana do M.F. !"_cp, "Nie można eksportować ponownie."_cp);
    return 0;
  }
  XmlPrefixMode = 1;
  const int year = Year(), quarter = f4int(V("KWA")), purpose = f4int(V("CEL"));
  char path[61];
  const std::string proposed = ViuDoFileName(purpose, year, quarter);
  if (GetFileOutputName(path, sizeof path, proposed.c_str(), 1) != 0) return 0;
  if (!XmlOpenWhole(path)) return 0;
  WriteViuDoXmlBody();
  // Only a file that was written whole and closed is registered: a file cut
  // short stays unregistered and cannot be sent.
  if (XmlCloseWhole(path, 1) != 0) return 0;
  const long row = RegisterExportByPurpose(kExportViuDo, year, quarter, purpose, path, nullptr);
  // RDE links the return to its register row. EXP becomes 'T' only with a row number above 0;
  // otherwise 'N' marks the return as not exported.
  if (go_and_lock(t, record) == 0) {
    f4assign_long(V("RDE"), row);
    f4assign(V("EXP"), row > 0 ? "T" : "N");
    write_and_unlock(t);
  }
  // A file the register could not take was told by the register: no
  // message says it was exported.
  if (row > 0) Informacja(MSGID(kMsgExportDone));
  if (CurrentBrowse() && CurrentBrowse()->table == t) return browse_call(0, record);
  return 0;
}
