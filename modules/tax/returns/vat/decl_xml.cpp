// What the tax module's e-declarations write alike.
#include "modules/tax/returns/vat/decl_xml.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/decl/decl_file.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "common/xml/xml_whole_file.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/folders.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "platform/keys.h"

namespace {

enum : unsigned {
  kMsgSchemaHost = 601,      // the schema host of the namespaces
  kMsgNoTaxOffice = 28,      // "Brak urzędu skarbowego firmy. Kontynuować eksport ?"
  kMsgFormCodeTag = 20189,   // KodFormularza with its four attributes
  kMsgSubjectRole = 20198,   // rola="Podatnik"
  kMsgExportedTo = 20064,    // "Dane deklaracji %s wyeksportowane do pliku:"
  kMsgExportDone = 20080,    // "Eksport zakończony."
};

constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

// Gives null while the taxpayer table is not open, so each caller has to be ready for a missing
// field; Fld turns it into an empty text.
DbfField* Taxpayer(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string Fld(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
bool IsPerson() {
  DbfField* f = Taxpayer("FIZF");
  return f && f4char(f) == 'T';
}

// An element with a text written always (also empty: as "<tag></tag>").
void Put(int indent, const std::string& tag, const std::string& text) {
  XmlString(indent, tag.c_str(), text.c_str(), text.empty() ? kXmlEmptyElem : 0);
}
void PutIf(int indent, const std::string& tag, const std::string& text) {
  if (!text.empty()) XmlString(indent, tag.c_str(), text.c_str(), 0);
}
std::string Prefixed(bool prefix, const char* name) { return prefix ? NsPrefixEtd(name) : std::string(name); }

// ---- rows --------------------------------------------------------------------------

const VatReturnRecord* g_rows = nullptr;

// Reads from g_rows, so the row helpers below work only while WriteDeclRowsXml has a record set. A
// negative number, such as the -1 of an unused second field, gives null.
DbfField* RowField(int16_t n) { return n >= 0 ? Vat7Field(g_rows, n) : nullptr; }
// A missing field counts as 0, so a row with one field yields just that field's amount.
double RowAmount(const DeclXmlRow& r) {
  double v = 0;
  if (DbfField* f = RowField(r.first)) v += f4double(f);
  if (DbfField* f = RowField(r.second)) v += f4double(f);
  return v;
}
char RowMark(const DeclXmlRow& r) {
  DbfField* f = RowField(r.first);
  return f ? f4char(f) : ' ';
}
bool RowIsText(const DeclXmlRow& r) {
  DbfField* f = RowField(r.first);
  return f && (f4type(f) == 'C' || f4type(f) == 'D');
}
// The amount is tested before rounding: 0.3 counts as set and opens a kDxIf block, although a
// kDxSkipZero row with the same 0.3 inside it writes nothing. A character or date field is set
// only when its first character is 'T'.
bool RowSet(const DeclXmlRow& r) { return RowIsText(r) ? RowMark(r) == 'T' : RowAmount(r) > 0; }
std::string Box(const DeclXmlRow& r) { return "P_" + std::to_string(r.box); }

// The zero test is made on the rounded amount, as the box shows whole numbers: 0.4 is left out
// unless `always`, in which case it is written as 0.
void WriteAmount(int indent, const DeclXmlRow& r, bool always) {
  double v = RowAmount(r);
  if (!always && std::lround(v) == 0) return;
  XmlString(indent, Box(r).c_str(), DeclXmlAmount(v).c_str(), 0);
}

// The index of the row after the block that row `i` (a kDxIf*) opens.
int AfterBlock(const DeclXmlRow* rows, int count, int i) {
  int depth = 0;
  for (int j = i; j < count; ++j) {
    if (rows[j].rule == kDxIf || rows[j].rule == kDxIfEqual) ++depth;
    if (rows[j].rule == kDxEnd && --depth == 0) return j + 1;
  }
  return count;
}

}  // namespace

const char* TaxSchemaHost() { return RcQStr(kMsgSchemaHost); }

std::string TaxNamespace(const char* path) { return std::string(TaxSchemaHost()) + (path ? path : ""); }

// Going through an integer drops the sign of a zero: -0.3 becomes "0".
std::string DeclXmlAmount(double value) {
  long v = std::lround(ROUND(value, 0));
  return std::to_string(v);
}

std::string DeclXmlAmount2(double value) {
  double v = ROUND(value, 2);
  // Negative zero compares equal to 0, so this replaces it with plain zero; otherwise -0.001 would
  // print as "-0.00".
  if (v == 0) v = 0;
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string DeclXmlDate(const char* d) {
  // A field's bytes carry no terminator: only the eight of the date count.
  if (!d || strnlen(d, 8) < 8 || std::string(d, 8).find_first_not_of(' ') == std::string::npos) return {};
  char out[11];
  // The precisions limit how many bytes are read, which an unterminated field needs: "20160118"
  // gives "2016-01-18", ten characters plus the terminator that fills `out`.
  std::snprintf(out, sizeof out, "%.4s-%.2s-%.2s", d, d + 4, d + 6);
  return out;
}

// Leaves "Deklaracja" open for the subject and the positions; the caller ends the document with
// CloseDeclXml.
void WriteDeclHeadXml(const DeclXmlForm& form, int purpose, int year, const char* periodTag, int period,
                      const char* officeCode) {
  std::string root = "Deklaracja xmlns=\"" + TaxNamespace(form.formPath) + "\" xmlns:etd=\"" +
                     TaxNamespace(form.etdPath) + "\"";
  XmlElement(0, kXmlOpenTag, root.c_str());
  XmlElement(1, kXmlOpenTag, "Naglowek");
  char system[32], number[8];
  // For form code "VAT-7" and number 16 this makes "VAT-7 (16)", while WariantFormularza gets the
  // bare "16".
  std::snprintf(system, sizeof system, "%s (%i)", form.formCode, form.number);
  std::snprintf(number, sizeof number, "%i", form.number);
  std::string code = PrintfQStr(MSGID(kMsgFormCodeTag), system, "VAT", "Z", form.schemaVersion);
  XmlString(2, code.c_str(), form.formCode, 0);
  XmlString(2, "WariantFormularza", number, 0);
  XmlString(2, "CelZlozenia poz=\"P_7\"", purpose == 1 ? "1" : "2", 0);
  XmlString(2, "Rok", std::to_string(year).c_str(), 0);
  XmlString(2, periodTag, std::to_string(period).c_str(), 0);
  Put(2, "KodUrzedu", officeCode ? officeCode : "");
  XmlElement(1, 0, "Naglowek");
}

void CloseDeclXml() { XmlElement(0, 0, "Deklaracja"); }

void WriteDeclSubjectXml(DeclSubjectStyle style) {
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", MSGID(kMsgSubjectRole)));
  const bool person = IsPerson();
  switch (style) {
    case kSubjectFirmBlock:
    case kSubjectFirmBlockAddress:
      WriteFirmSubjectXml(style == kSubjectFirmBlockAddress ? 1 : 0, 1, 0);
      break;
    case kSubjectEtd:
    case kSubjectEtdNoRegon:
      if (person) {
        WriteOsobaFizycznaXml(2, Taxpayer("NIP"), Taxpayer("IM1F"), Taxpayer("NAZF"), Taxpayer("DATF"), nullptr, 1, 1);
      } else {
        WriteOsobaNiefizycznaXml(2, Taxpayer("NIP"), Taxpayer("NA1"), Taxpayer("NA2"),
                                 style == kSubjectEtd ? Taxpayer("REG") : nullptr, 1);
      }
      break;
    case kSubjectEtdInner:
    case kSubjectPlain: {
      const bool inner = style == kSubjectEtdInner;
      const char* outer = person ? "OsobaFizyczna" : "OsobaNiefizyczna";
      XmlElement(2, kXmlOpenTag, outer);
      // Only a person's elements can take the prefix here; a firm's NIP and PelnaNazwa stay plain
      // in both styles.
      Put(3, person ? Prefixed(inner, "NIP") : std::string("NIP"), Taxpayer("NIP") ? NipDigits(Taxpayer("NIP")) : "");
      if (person) {
        Put(3, Prefixed(inner, "ImiePierwsze"), Fld(Taxpayer("IM1F")));
        Put(3, Prefixed(inner, "Nazwisko"), Fld(Taxpayer("NAZF")));
        if (inner) Put(3, Prefixed(true, "DataUrodzenia"),
                       DeclXmlDate(Taxpayer("DATF") ? f4ptr(Taxpayer("DATF")) : nullptr));
      } else {
        Put(3, "PelnaNazwa", TrimStringsToQStr_(Fld(Taxpayer("NA1")).c_str(), Fld(Taxpayer("NA2")).c_str(), nullptr));
      }
      XmlElement(2, 0, outer);
      break;
    }
  }
  XmlElement(1, 0, "Podmiot1");
}

void WriteDeclRowsXml(const DeclXmlRow* rows, int count, const VatReturnRecord* record, int indent) {
  // The previous record is kept and put back at the end, so a call made while another is under way
  // does not leave the outer one reading the wrong record.
  const VatReturnRecord* outer = g_rows;
  g_rows = record;
  for (int i = 0; i < count;) {
    const DeclXmlRow& r = rows[i];
    switch (r.rule) {
      case kDxIf:
      case kDxIfEqual: {
        // A block whose opening row has box 0 stays shut whatever its value. kDxIfEqual compares
        // the rounded amount, so 0.6 matches an argument of 1.
        bool open = r.box != 0 && (r.rule == kDxIf ? RowSet(r) : std::lround(RowAmount(r)) == r.arg);
        // An open block is simply stepped into, and its kDxEnd is passed over later; a shut one is
        // jumped over whole, nested blocks included.
        i = open ? i + 1 : AfterBlock(rows, count, i);
        continue;
      }
      case kDxEnd:
        ++i;
        continue;
      case kDxPairFirst:
      case kDxPairEither:
      case kDxPairSum: {
        // A pair rule on the last row has no partner: it falls through to the second switch, which
        // writes nothing for it.
        if (i + 1 >= count) break;
        const DeclXmlRow& second = rows[i + 1];
        double a = RowAmount(r), b = RowAmount(second);
        // The amounts are rounded one by one for the first two rules but after adding for
        // kDxPairSum. With 0.3 and 0.3 only the sum rule writes (0.6 rounds to 1); with 5 and -5
        // the sum rule writes nothing and the other two do.
        bool written = r.rule == kDxPairFirst    ? std::lround(a) != 0
                       : r.rule == kDxPairEither ? std::lround(a) != 0 || std::lround(b) != 0
                                                 : std::lround(a + b) != 0;
        if (written && r.box) {
          WriteAmount(indent, r, true);
          // The second row's rule matters only here: kDxSkipZero drops a zero, and any other rule
          // writes the amount even when it is 0.
          if (second.box) WriteAmount(indent, second, second.rule != kDxSkipZero);
        }
        // Both rows are used up even when nothing was written, so the second is never handled
        // again as a row of its own.
        i += 2;
        continue;
      }
      default:
        break;
    }
    if (r.box) {
      switch (r.rule) {
        case kDxSkipZero: WriteAmount(indent, r, false); break;
        case kDxAlways: WriteAmount(indent, r, true); break;
        case kDxMark:
          if (RowMark(r) == 'T') XmlString(indent, Box(r).c_str(), "1", 0);
          break;
        case kDxYesNo: {
          char m = RowMark(r);
          // A missing field reads as a blank mark and therefore gives "2"; the element is written
          // in every case.
          XmlString(indent, Box(r).c_str(), m == '1' || m == 'T' ? "1" : "2", 0);
          break;
        }
        case kDxOne: XmlString(indent, Box(r).c_str(), "1", 0); break;
        case kDxText: {
          DbfField* f = RowField(r.first);
          // A blank date comes back as an empty text, which PutIf leaves out just like a blank
          // character field.
          if (f) PutIf(indent, Box(r), f4type(f) == 'D' ? DeclXmlDate(f4ptr(f)) : Fld(f));
          break;
        }
        default: break;
      }
    }
    ++i;
  }
  g_rows = outer;
}

std::string DeclXmlTaxpayerName() { return DeclFileTaxpayerName(36); }

namespace {

// M01 of the return: the register row of its file.  The record is written
// under its lock (taken here unless this station holds it or the table).
void StoreRegisterRow(VatReturnRecord* record, long row) {
  // Does nothing without a table, a register row above 0 or a current record. The record written
  // is the one the table stands on, so the export counts on the position still being that of the
  // return.
  DbfTable* t = record ? record->table : nullptr;
  if (!t || row <= 0) return;
  const int32_t n = d4recno(t);
  if (n < 1 || n > d4reccount(t)) return;
  // A lock already held belongs to the caller and is left in place at the end; only a lock taken
  // here is released. If the lock cannot be had, M01 keeps its old value.
  const bool held = d4lock_test(t, n) == 1;
  if (!held && go_and_lock(t, n) != 0) return;
  SetVat7Amount(record, vat7f::M(1), static_cast<double>(row));
  d4write(t, n);
  // The flush comes before the unlock, so the change is written out before other stations can lock
  // the record.
  d4flush(t);
  if (!held) d4unlock(t);
}

}  // namespace

int ExportDeclXml(const DeclExport& e) {
  XmlPrefixMode = 1;
  std::string office = TaxOfficeCode(MaxFldQStr(Taxpayer("TLX")), Taxpayer("UNAV"));
  if (office.size() > 4) office.resize(4);
  // Esc stops the export before a number is asked for; any other answer goes on, and KodUrzedu is
  // then written empty.
  if (Trim(office).empty() && Pytanie(MSGID(kMsgNoTaxOffice)) == kKeyEsc) return -1;
  office = Trim(office);
  const int code = NextExportNumber(e.registerKind, e.year, e.period, e.purpose, 0);
  if (code < 0) return -1;
  // The code says what is filed: 0 and 100 (the first filing, new or
  // renewed) a filing, every other a correction.
  const int purpose = code == 0 || code == 100 ? 1 : 2;
  // Kept in a local because `file` holds only a pointer to its characters, which must stay valid
  // until the file is written.
  const std::string made = e.fileName(code);
  DeclFileExport file{code, e.registerKind, e.year, e.period, e.automatic, made.c_str(), e.formName,
                      [&] {
                        e.body(purpose, office.c_str());
                        return true;
                      }};
  // Stays 0 unless the writer fills it in, and StoreRegisterRow then leaves the record alone.
  long row = 0;
  if (WriteRegisteredDeclFile(file, &row) != 0) return -1;
  StoreRegisterRow(e.record, row);
  return 0;
}
