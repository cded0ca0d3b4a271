// The e-declaration of VAT-8 and VAT-9M: the edition's root, header,
// subject and positions, the ORD-ZU of a correction, written whole and
// then registered for e-filing under kind 19 or 20.
#include <cstdio>
#include <string>

#include "common/decl/ord_zu.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_tables.h"
#include "modules/tax/returns/vat/decl_xml.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat8/vat8.h"
#include "modules/tax/vat8/vat8_forms.h"

namespace {

using namespace vat7f;

enum : unsigned { kMsgNotFilledIn = 69 };  // "Deklaracja niewypełniona !"

// The ORD-ZU edition of these returns.
constexpr int kOrdZuEdition = 33;

// The export reads the current record of the shared returns table, not the state of a window, so
// the table must already stand on the month to be sent.
VatReturnRecord* Rec() { return &TaxVatReturns; }
int Year() { return EnvCurrent()->workingYear; }

// Export numbers from 100 up are shown less 100: for March 2024 both 2 and 102 give "2024-03(2)"
// in the name.
const char* FileName(const Vat8Family& f, int exportNumber, int year, int month) {
  return PrintfQStr("%s %i-%02i(%i) %s.xml", f.name, year, month,
                    exportNumber >= 100 ? exportNumber - 100 : exportNumber, DeclXmlTaxpayerName().c_str());
}

// Writes the parts in the order of the document, and each opened element is closed by a second
// call with its name before the next part begins.
void WriteBody(const Vat8Family& f, const Vat8Edition& e, int purpose, const char* office) {
  VatReturnRecord* r = Rec();
  const int month = f4int(Vat7Field(r, MIE));
  int year = static_cast<int>(Vat7Amount(r, ROK));
  // The year stored by the computation wins; the working year stands in when the record has none.
  if (year <= 0) year = Year();
  WriteDeclHeadXml({e.formPath, e.etdPath, f.name, e.variant, "1-0E"}, purpose, year, "Miesiac", month, office);
  WriteDeclSubjectXml(e.subject);
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  WriteDeclRowsXml(e.rows, e.rowCount, r, 2);
  XmlElement(1, 0, "PozycjeSzczegolowe");
  XmlString(1, "Pouczenia", "1", 0);
  DbfField* lines[5];
  for (int i = 0; i < 5; ++i) lines[i] = Vat7Field(r, static_cast<int16_t>(I(3) + i));
  // The attachment needs all three: a correction, the ORD-ZU choice 'T' and some reason text. A
  // correction without a reason is written without the attachment element.
  if (Vat7Mark(r, A(1)) == '2' && Vat7Mark(r, A(3)) == 'T' && OrdZuReasonText(lines)[0]) {
    XmlElement(1, kXmlOpenTag, "Zalaczniki");
    WriteOrdZuXml(kOrdZuEdition, 0, lines);
    XmlElement(1, 0, "Zalaczniki");
  }
  CloseDeclXml();
}

// Returns 0 on every path, so a caller cannot learn from the result whether a file was made.
int WriteXml(const Vat8Family& f, int automatic) {
  VatReturnRecord* r = Rec();
  if (!r->table) return 0;
  if (Vat7Text(r, DAT)[0] == 0) {
    EnvWarning(MSGID(kMsgNotFilledIn));
    return 0;
  }
  const int year = Year();
  const int month = f4int(Vat7Field(r, MIE));
  const Vat8Edition* e = Vat8EditionFor(f, year, month);
  if (!e) return 0;
  const char a01 = Vat7Mark(r, A(1));
  DeclExport x;
  x.registerKind = f.registerKind;
  x.year = year;
  x.period = month;
  // A blank purpose counts as a first submission; every mark other than blank and '1' is exported
  // as 2.
  x.purpose = a01 == ' ' || a01 == '1' ? 1 : 2;
  x.automatic = automatic;
  x.formName = f.name;
  x.record = r;
  // Both callbacks hold references to this function's locals, so they are valid only during the
  // ExportDeclXml call below.
  x.fileName = [&](int code) { return std::string(FileName(f, code, year, month)); };
  x.body = [&](int purpose, const char* office) { WriteBody(f, *e, purpose, office); };
  ExportDeclXml(x);
  return 0;
}

}  // namespace

int WriteVat8Xml(int automatic) { return WriteXml(kVat8Family, automatic); }
int WriteVat9mXml(int automatic) { return WriteXml(kVat9mFamily, automatic); }

const char* Vat8XmlFileName(int n, int year, int month) { return FileName(kVat8Family, n, year, month); }
const char* Vat9mXmlFileName(int n, int year, int month) { return FileName(kVat9mFamily, n, year, month); }
