// The e-declaration XML of the VAT-7 family: the export of the pointed
// return, the body of every edition from its record, and the attachments.
#include "modules/tax/vat7xml/vat7_xml.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/decl/ord_zu.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/vat/vat7_list.h"
#include "modules/tax/vat/vat_zd_rows.h"

namespace {

using namespace vat7f;

// Turns the current VAT return into its e-declaration XML. WriteVat7Xml finds the edition for the
// year and period and gives ExportDeclXml two callbacks, one that makes the file name and one that
// writes the content. The content callback writes the body, then the attachments, then closes the
// root, and that order gives the nesting of the document. The writers share one open output and
// read the return through Rec(), so the returns table has to stay on the same record during the
// export. The bad-debt rows come from a second table, whose tag and position are put back
// afterwards.
enum : unsigned {
  kMsgNoBadDebtRows = 19,   // "Brak korekt VAT dla tej deklaracji."
  kMsgNotFilledIn = 69,     // "Deklaracja niewypełniona !"
  kMsgStatement = 281,      // "Oswiadczenie" of the editions 1 and 3
  kMsgNotice2 = 302,        // "Pouczenie2"
  kMsgNoticeOld = 304,      // "Pouczenie" before the box of the tax ...
  kMsgNoticeOldEnd = 305,   // ... and after it
  kMsgNotice1 = 306,        // "Pouczenie1" before the box of the tax ...
  kMsgNotice1End = 307,     // ... and after it
  kMsgFormCodeShort = 20188,  // KodFormularza with kodSystemowy and wersjaSchemy
};

constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

VatReturnRecord* Rec() { return &Vat7Returns(); }
int Year() { return EnvCurrent()->workingYear; }
char Mark(int16_t f) { return Vat7Mark(Rec(), f); }
std::string Text(int16_t f) { return Vat7Text(Rec(), f); }

// The form of the kind: 0 VAT-7, 1 VAT-7K, 2 VAT-7D.
int FormOfKind(int kind) { return kind == 1 ? 0 : kind == 5 ? 2 : 1; }
// Takes the index from FormOfKind, not the kind itself: kind 5 becomes index 2 and gives VAT-7D,
// kind 1 becomes 0 and gives VAT-7.
const char* FormCode(int which) { return which == 0 ? "VAT-7" : which == 1 ? "VAT-7K" : "VAT-7D"; }

// ---- attachments ------------------------------------------------------------------------

// The element name with the attachment's prefix while prefixes are on.
std::string In(const Vat7XmlAttachment& a, const std::string& name) {
  // With the prefix "vzz" the name P_8 becomes vzz:P_8; with prefixes off it stays P_8.
  return XmlPrefixMode ? std::string(a.prefix) + ":" + name : name;
}

// "Zalaczniki", opened before the first attachment and closed after the
// last one.
class Attachments {
 public:
  void Open() {
    // Later calls write nothing, so each attachment writer can call Open without knowing whether
    // it is the first.
    if (!open_) XmlElement(1, kXmlOpenTag, "Zalaczniki");
    open_ = true;
  }
  void Close() {
    // Without an earlier Open nothing is written, so a return without attachments gets no empty
    // container.
    if (open_) XmlElement(1, 0, "Zalaczniki");
    open_ = false;
  }

 private:
  bool open_ = false;
};

// Opens the attachment's element, writes its header and opens its
// positions.
void OpenAttachment(const Vat7XmlAttachment& a) {
  // The namespace is declared on the attachment's own element. The closing tag in CloseAttachment
  // repeats the name without it, and every call here needs one there, because the positions
  // element stays open.
  std::string open = In(a, a.element) + " xmlns:" + a.prefix + "=\"" + TaxNamespace(a.path) + "\"";
  XmlElement(2, kXmlOpenTag, open.c_str());
  XmlElement(3, kXmlOpenTag, In(a, "Naglowek").c_str());
  std::string code = In(a, PrintfQStr(MSGID(kMsgFormCodeShort), a.systemCode, a.schemaVersion));
  std::string formCode = a.systemCode;
  // "VAT-ZZ (5)" is cut to "VAT-ZZ". A code without " (" stays whole, since find then gives npos.
  formCode = formCode.substr(0, formCode.find(" ("));
  XmlString(4, code.c_str(), formCode.c_str(), 0);
  XmlString(4, In(a, "WariantFormularza").c_str(), a.variant, 0);
  XmlElement(3, 0, In(a, "Naglowek").c_str());
  XmlElement(3, kXmlOpenTag, In(a, "PozycjeSzczegolowe").c_str());
}
void CloseAttachment(const Vat7XmlAttachment& a) {
  XmlElement(3, 0, In(a, "PozycjeSzczegolowe").c_str());
  XmlElement(2, 0, In(a, a.element).c_str());
}

void PutText(int indent, const std::string& tag, const std::string& text) {
  // An empty text is still passed on, with kXmlEmptyElem set, rather than being skipped here.
  XmlString(indent, tag.c_str(), text.c_str(), text.empty() ? kXmlEmptyElem : 0);
}

// Five lines of the record trimmed and joined by blanks.
std::string Lines(int16_t first) {
  DbfField* lines[5];
  for (int i = 0; i < 5; ++i) lines[i] = Vat7Field(Rec(), static_cast<int16_t>(first + i));
  return OrdZuReasonText(lines);
}

// The flag chooses between the VAT-ZZ and the VAT-ZT positions. The same element name means
// different things in them: P_10 is the reason text in the first and the amount in the second.
// ztAmount is not read when zz is true.
void WriteRequest(Attachments& all, const Vat7XmlAttachment& a, bool zz, int16_t ztAmount) {
  all.Open();
  OpenAttachment(a);
  if (zz) {
    PutText(4, In(a, "P_8"), Text(A(12)));
    XmlString(4, In(a, "P_9").c_str(), DeclXmlAmount(Vat7Amount(Rec(), O(43))).c_str(), 0);
    PutText(4, In(a, "P_10"), Lines(I(8)));
  } else {
    XmlString(4, In(a, "P_10").c_str(), DeclXmlAmount(Vat7Amount(Rec(), ztAmount)).c_str(), 0);
    PutText(4, In(a, "P_11"), Lines(I(13)));
  }
  CloseAttachment(a);
}

// The field can be null, so the two helpers below turn that into an empty text and 0.
DbfField* Debt(const char* name) { return BoundField(&BadDebtReliefBinding, name); }
std::string DebtText(const char* name) {
  DbfField* f = Debt(name);
  return f ? std::string(FldQStr(f, kTrim)) : std::string();
}
double DebtAmount(const char* name) {
  DbfField* f = Debt(name);
  return f ? f4double(f) : 0.0;
}

// The bad-debt rows of the return reported for the purpose; without any the
// user is told and the attachment is left out.
void WriteBadDebts(Attachments& all, const Vat7XmlAttachment& a, int kind, int period, int purpose) {
  DbfTable* t = BadDebtReliefBinding.table;
  if (!t) {
    EnvWarning(MSGID(kMsgNoBadDebtRows));
    return;
  }
  // The seek and the skips move a table that other code may be using, so the selected tag and the
  // record number are kept for the end.
  DbfTag* savedTag = d4tag_selected(t);
  const int32_t savedRecord = d4recno(t);
  // Kind 1 looks for rows marked M; all other kinds, VAT-7D included, look for K.
  const char letter = kind == 1 ? 'M' : 'K';
  const int year = Year();
  double net = 0, vat = 0;
  bool any = false;
  if (SeekVatZdRows(year, period, letter)) {
    // The walk starts where the seek stopped and ends at the first row outside the return, so it
    // relies on the rows of one return lying together in the tag's order. The skip stands in the
    // loop header so that a row passed over by continue still moves on.
    for (; VatZdRowInReturn(year, period, letter); d4skip(t, 1)) {
      if (!VatZdRowReported(static_cast<char>('0' + purpose))) continue;
      // The container and the attachment are opened at the first reported row, so that rows which
      // are all passed over leave no empty attachment behind.
      if (!any) {
        all.Open();
        OpenAttachment(a);
        any = true;
      }
      const std::string row = In(a, "P_B");
      XmlElement(4, kXmlOpenTag, XmlAttrTag(row.c_str(), "typ=\"G\""));
      PutText(5, In(a, "P_BB"), TrimStringsToQStr_(DebtText("NA1").c_str(), DebtText("NA2").c_str(), nullptr));
      PutText(5, In(a, "P_BC"), Debt("NIP") ? NipDigits(Debt("NIP")) : "");
      PutText(5, In(a, "P_BD1"), DebtText("NRD"));
      PutText(5, In(a, "P_BD2"), DeclXmlDate(Debt("DWY") ? f4ptr(Debt("DWY")) : nullptr));
      PutText(5, In(a, "P_BE"), DeclXmlDate(Debt("DPL") ? f4ptr(Debt("DPL")) : nullptr));
      // The stored amounts are written with the opposite sign: a KNE of 100.40 goes out as
      // -100.40.
      XmlString(5, In(a, "P_BF").c_str(), DeclXmlAmount2(-DebtAmount("KNE")).c_str(), 0);
      XmlString(5, In(a, "P_BG").c_str(), DeclXmlAmount2(-DebtAmount("KPO")).c_str(), 0);
      XmlElement(4, 0, row.c_str());
      // Each row is rounded to two places before it is added, and the sum is rounded to whole
      // units at the end. KNE of 100.40 and 200.30 add up to -300.70 and give -301 in P_10.
      net += ROUND(-DebtAmount("KNE"), 2);
      vat += ROUND(-DebtAmount("KPO"), 2);
    }
  }
  if (any) {
    XmlString(4, In(a, "P_10").c_str(), DeclXmlAmount(ROUND(net, 0)).c_str(), 0);
    XmlString(4, In(a, "P_11").c_str(), DeclXmlAmount(ROUND(vat, 0)).c_str(), 0);
    CloseAttachment(a);
  }
  d4tag_select(t, savedTag);
  // The number is checked first, because the table may not have stood on a valid record when it
  // was saved.
  if (savedRecord >= 1 && savedRecord <= d4reccount(t)) d4go(t, savedRecord);
  if (!any) EnvWarning(MSGID(kMsgNoBadDebtRows));
}

}  // namespace

const char* Vat7XmlFileName(int kind, int exportNumber, int year, int period) {
  // Every kind but 1 gets the letter K, VAT-7D too. Export number 102 is shown as (2), and 3 as
  // (3).
  return PrintfQStr("VAT-7%c %i-%02i(%i) %s.xml", kind == 1 ? 'M' : 'K', year, period,
                    exportNumber >= 100 ? exportNumber - 100 : exportNumber, DeclXmlTaxpayerName().c_str());
}

void WriteVat7XmlBody(const Vat7Variant* form, int kind, int purpose, const char* officeCode) {
  // Without an edition record nothing at all is written, and the caller isn't told.
  const Vat7XmlEdition* x = form ? form->xml : nullptr;
  if (!x) return;
  const int which = FormOfKind(kind);
  const int number = which == 0 ? form->edition : which == 1 ? form->editionK : form->editionD;
  const DeclXmlForm head{x->formPath[which], x->etdPath, FormCode(which), number, x->schemaVersion[which]};
  // The year stored in the return comes first; the working year stands in when the field holds 0
  // or less.
  int year = static_cast<int>(Vat7Amount(Rec(), ROK));
  if (year <= 0) year = Year();
  WriteDeclHeadXml(head, purpose, year, which == 0 ? "Miesiac" : "Kwartal",
                   static_cast<int>(Vat7Amount(Rec(), MIE)), officeCode);
  WriteDeclSubjectXml(x->subject);

  const Vat7XmlRuleRow* rows = which == 2 ? x->rowsD : x->rows;
  // Editions without a VAT-7D table pair the null rowsD with a count of 0, so the loop below
  // doesn't touch it.
  const int count = which == 2 ? x->rowCountD : x->rowCount;
  std::vector<DeclXmlRow> written;
  written.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Vat7XmlRuleRow& r = rows[i];
    const Vat7Value value = static_cast<Vat7Value>(r.value);
    // The closing rows of the tables carry value 0, so entry 0 of the value table is read for them
    // as well.
    const Vat7ValueFields& f = kVat7ValueFields[value];
    written.push_back({f.first, f.second, r.rule, r.arg,
                       static_cast<int16_t>(r.box ? r.box : Vat7Box(form, value))});
  }
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  WriteDeclRowsXml(written.data(), static_cast<int>(written.size()), Rec(), 2);
  XmlElement(1, 0, "PozycjeSzczegolowe");

  // The notice names the box of the tax, and its number differs between editions, so it is looked
  // up and set between the two halves of the message.
  const std::string taxBox = std::to_string(Vat7Box(form, kVvO40));
  switch (x->notes) {
    case kVat7NotesOld:
      XmlString(1, "Pouczenie", (std::string(RcQStr(kMsgNoticeOld)) + taxBox + RcQStr(kMsgNoticeOldEnd)).c_str(), 0);
      XmlString(1, "Oswiadczenie", RcQStr(kMsgStatement), 0);
      break;
    case kVat7NotesTwo:
      XmlString(1, "Pouczenie1", (std::string(RcQStr(kMsgNotice1)) + taxBox + RcQStr(kMsgNotice1End)).c_str(), 0);
      XmlString(1, "Pouczenie2", RcQStr(kMsgNotice2), 0);
      break;
    case kVat7NotesOne:
      XmlString(1, "Pouczenia", "1", 0);
      break;
  }
}

void WriteVat7XmlV6(int kind, int purpose, const char* officeCode, int vat7dFlag) {
  WriteVat7XmlBody(Vat7VariantRecord(6), vat7dFlag ? 5 : kind, purpose, officeCode);
}

void WriteVat7XmlV7to9(int kind, int variant, int purpose, const char* officeCode) {
  // Other editions are ignored. Below, every kind but 1 becomes 2, so a kind 5 is written as
  // VAT-7K; the editions 7 to 9 have no VAT-7D form.
  if (variant < 7 || variant > 9) return;
  WriteVat7XmlBody(Vat7VariantRecord(variant), kind == 1 ? 1 : 2, purpose, officeCode);
}

void WriteVat7XmlAttachments(const Vat7Variant* form, int kind, int period, int purpose) {
  const Vat7XmlEdition* x = form ? form->xml : nullptr;
  if (!x) return;
  Attachments all;
  // An attachment needs both the edition's record and the mark 'T' in the return. Where the
  // edition has none, the mark has no effect.
  if (x->zz && Mark(A(7)) == 'T') WriteRequest(all, *x->zz, true, 0);
  if (x->zt && Mark(A(8)) == 'T') WriteRequest(all, *x->zt, false, x->ztAmount);
  if (Mark(A(14)) == 'T' && x->zd) WriteBadDebts(all, *x->zd, kind, period, purpose);
  // ORD-ZU goes out for a correction (mark '2') that asks for it and has a reason; five blank
  // lines count as no reason.
  if (Mark(A(1)) == '2' && Mark(A(15)) == 'T' && !Lines(I(3)).empty()) {
    all.Open();
    DbfField* lines[5];
    for (int i = 0; i < 5; ++i) lines[i] = Vat7Field(Rec(), static_cast<int16_t>(I(3) + i));
    WriteOrdZuXml(x->ordZuEdition, 0, lines);
  }
  all.Close();
}

void WriteVat7Xml(int automatic) {
  VatReturnRecord* r = Rec();
  if (!r->table) return;
  Vat7ListState* s = CurrentVat7ListState();
  // The running list decides the kind; the option is used when there is no list state or its kind
  // is 0.
  const int kind = s && s->kind ? s->kind : TaxOptions.vatDeclarationType;
  if (Text(D(1)).empty()) {
    EnvWarning(MSGID(kMsgNotFilledIn));
    return;
  }
  const int year = Year();
  const int period = static_cast<int>(Vat7Amount(r, MIE));
  const char a01 = Mark(A(1));
  // A blank mark counts as a first filing, like '1'; anything else is taken as a correction.
  const int purpose = a01 == ' ' || a01 == '1' ? 1 : 2;
  const Vat7Variant* form = FindVat7Variant(year, kind != 1, period);
  if (!form || !form->xml) return;
  DeclExport e;
  e.registerKind = Vat7RegisterKind(kind);
  e.year = year;
  e.period = period;
  e.purpose = purpose;
  e.automatic = automatic;
  e.formName = "VAT";
  e.record = r;
  // Both callbacks hold the locals of this function by reference, so they may run only until
  // ExportDeclXml returns and must not be kept.
  e.fileName = [&](int code) { return std::string(Vat7XmlFileName(kind, code, year, period)); };
  // The purpose comes from ExportDeclXml with each call and is used for the body and the
  // attachments alike, so the two can't disagree.
  e.body = [&](int written, const char* office) {
    WriteVat7XmlBody(form, kind, written, office);
    WriteVat7XmlAttachments(form, kind, period, written);
    CloseDeclXml();
  };
  ExportDeclXml(e);
}
