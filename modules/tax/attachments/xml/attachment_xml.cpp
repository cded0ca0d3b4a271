/*
 * Turns the current records of the bound return and attachment tables into the XML elements of one
 * attachment. A writer opens the root with its header, adds the person and the boxes, then closes
 * the root. Box rows go through WriteAttachmentBox to the amount or text writer, which prefixes
 * the element name and hands it to XmlString. The shared state is the tables' current records, so
 * moving a record changes what the next element holds. RowField, DetailField and their siblings
 * give null for a closed table, and the writers take that as zero or empty.
 */
#include "modules/tax/attachments/xml/attachment_xml.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/decl/decl_file.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned {
  kMsgFormCodeTag = 20188,  // "KodFormularza kodSystemowy=\"%s\" wersjaSchemy=\"%s\""
  kMsgFormCodeTaxTag = 20190,  // the same with kodPodatku before wersjaSchemy
};

DbfField* Bound(TableBinding* b, const char* name) { return b->table ? BoundField(b, name) : nullptr; }

std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }
std::string Upper(DbfField* f) {
  return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight | kQsUpper)) : std::string();
}

// The date of a date field as CCYY-MM-DD, empty when blank.
std::string DateText(DbfField* f) {
  // The loop below reads eight characters, so a shorter field counts as blank. A single blank
  // among the eight also empties the whole date; 20180305 becomes 2018-03-05.
  if (!f || f4len(f) < 8) return {};
  const char* p = f4ptr(f);
  for (int i = 0; i < 8; ++i)
    if (p[i] == ' ') return {};
  char out[11];
  // The precisions bound each read, so the record buffer needs no terminator after the date.
  std::snprintf(out, sizeof out, "%.4s-%.2s-%.2s", p, p + 4, p + 6);
  return out;
}

std::string Named(const AttachmentXmlHeader& h, const char* name) { return h.prefix(name); }

}  // namespace

void RefuseAttachmentXml(const AttachmentXmlHeader& h, const std::string& field) {
  // A row whose LPO is missing or not above zero is reported as number 1.
  const int ordinal = static_cast<int>(RowAmount("LPO"));
  const std::string where = PrintfQStr("Załącznik %s nr %i: wypełnij pole"_cp, h.formName, ordinal > 0 ? ordinal : 1);
  RefuseDeclFile(where.c_str(), (field + ".").c_str(), "Plik nie zostanie utworzony.");
}

void WriteRequiredAttachmentText(const AttachmentXmlHeader& h, int indent, const char* element,
                                 const std::string& text, const std::string& field) {
  // Should the refusal return, the empty text still produces no element, because
  // WriteAttachmentText skips it.
  if (text.empty()) RefuseAttachmentXml(h, field);
  WriteAttachmentText(h, indent, element, text);
}


const char* AttachmentStartTag(const AttachmentXmlHeader& h) { return RcQStr(h.startTag); }

void OpenAttachmentXml(const AttachmentXmlHeader& h) {
  const std::string root = h.prefix(RcQStr(h.startTag));
  XmlElement(2, kXmlOpenTag, root.c_str());
  AttachmentElement(h, 3, true, "Naglowek");
  char code[48];
  // formCode is itself the format and must hold exactly one integer conversion: "PIT/B (%i)" with
  // variant 17 gives "PIT/B (17)".
  std::snprintf(code, sizeof code, h.formCode, h.variant);
  const std::string codeName = Named(h, "KodFormularza");
  // The form code's tag is the common text with the prefixed name in front.
  std::string tag = h.taxCode ? PrintfQStr(MSGID(kMsgFormCodeTaxTag), code, h.taxCode, h.schemaVersion)
                              : PrintfQStr(MSGID(kMsgFormCodeTag), code, h.schemaVersion);
  // Overwrites the first 13 characters, the length of the bare name, so both messages must begin
  // with "KodFormularza"; the attributes behind it stay as they are.
  tag.replace(0, std::string("KodFormularza").size(), codeName);
  XmlString(4, tag.c_str(), h.formName, 0);
  char variant[16];
  std::snprintf(variant, sizeof variant, "%i", h.variant);
  XmlString(4, Named(h, "WariantFormularza").c_str(), variant, 0);
  AttachmentElement(h, 3, false, "Naglowek");
}

// Uses the same start-tag text as OpenAttachmentXml, so the header passed here must be the one the
// root was opened with.
void CloseAttachmentXml(const AttachmentXmlHeader& h) {
  const std::string root = h.prefix(RcQStr(h.startTag));
  XmlElement(2, 0, root.c_str());
}

void AttachmentElement(const AttachmentXmlHeader& h, int indent, bool open, const char* name) {
  XmlElement(indent, open ? kXmlOpenTag : 0, Named(h, name).c_str());
}

void WriteAttachmentPerson(const AttachmentXmlHeader& h, AttachmentIdentity identity, const char* attributes,
                           DbfField* nip, DbfField* firstName, DbfField* surname, DbfField* birthDate,
                           const char* element) {
  if (identity == kIdentityNone) return;
  const std::string open = Named(h, element);
  if (attributes)
    XmlElement(3, kXmlOpenTag, XmlAttrTag(open.c_str(), attributes));
  else
    XmlElement(3, kXmlOpenTag, open.c_str());
  // Ten digits decide between NIP and PESEL further down, so the count is taken from the bare
  // digits and not from the field's own text.
  const std::string digits = nip ? std::string(NipDigits(nip)) : std::string();
  // What the schemas require of the person: a NIP where only a NIP is
  // taken, else a NIP or a PESEL; both names; the date of birth.
  const bool nipOnly = identity == kIdentityEtd || identity == kIdentityOwnPrefix;
  const std::string whose = std::strcmp(element, "Podmiot2") == 0 ? " małżonka"_cp : " podatnika";
  // The checks form one chain, so only the first missing item is named, in the order identifier,
  // first name, surname, birth date. Eleven digits are refused where a NIP is required but
  // accepted by the other identities.
  if (nipOnly ? digits.size() != 10 : digits.empty())
    RefuseAttachmentXml(h, (nipOnly ? "\"NIP\"" : "\"NIP/PESEL\"") + whose);
  else if (Upper(firstName).empty())
    RefuseAttachmentXml(h, "\"Imię\""_cp + whose);
  else if (Upper(surname).empty())
    RefuseAttachmentXml(h, "\"Nazwisko\"" + whose);
  else if (DateText(birthDate).empty())
    RefuseAttachmentXml(h, "\"Data urodzenia\"" + whose);
  if (identity == kIdentityPersonId) {
    WritePersonIdXml(4, nip, firstName, surname, birthDate);
  } else {
    // Only the identities other than kIdentityPersonId get here, so the prefix is either "etd:" or
    // the attachment's own.
    auto name = [&](const char* n) {
      return identity == kIdentityEtd ? std::string(NsPrefixEtd(n)) : Named(h, n);
    };
    const int flags = identity == kIdentityOwnPrefixAll ? kXmlEmptyElem : 0;
    // Only kIdentityOwnPrefixAll can yield "PESEL"; the two NIP-only identities were checked for
    // ten digits above.
    const char* idName = identity == kIdentityOwnPrefixAll && digits.size() != 10 ? "PESEL" : "NIP";
    XmlString(4, name(idName).c_str(), digits.c_str(), flags);
    XmlString(4, name("ImiePierwsze").c_str(), Upper(firstName).c_str(), flags);
    XmlString(4, name("Nazwisko").c_str(), Upper(surname).c_str(), flags);
    XmlString(4, name("DataUrodzenia").c_str(), DateText(birthDate).c_str(), flags);
  }
  XmlElement(3, 0, open.c_str());
}

DbfField* RowField(const char* name) { return Bound(&ReturnAttachmentsBinding, name); }
DbfField* ReturnField(const char* name) { return Bound(&AnnualReturnsBinding, name); }
DbfField* ReturnAmountField(const char* name) { return Bound(&ReturnAmountsBinding, name); }

DbfField* DetailField(const char* name) {
  DbfTable* details = ReturnAttachmentDetailsBinding.table;
  // SeekRowDetail leaves the table at end of file when the row has no detail, and this test turns
  // that into null. The seek has to be repeated after the attachment row changes, or the fields of
  // the earlier row's detail are read.
  if (!details || d4eof(details) || d4recno(details) < 1) return nullptr;
  return BoundField(&ReturnAttachmentDetailsBinding, name);
}

DbfField* RowOrDetailField(const char* name) {
  return name[0] == 'Y' && name[1] == '.' ? DetailField(name + 2) : RowField(name);
}

int SeekRowDetail() {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  DbfTable* details = ReturnAttachmentDetailsBinding.table;
  if (!rows || !details) return 0;
  d4tag_select(details, ReturnAttachmentDetailsBinding.tags[0]);
  // Detail rows are keyed by the record number of the attachment row, so the attachment table must
  // already stand on the wanted row. The tag chosen above stays selected afterwards.
  const int rc = d4seek_double(details, d4recno(rows));
  // Without this move a failed seek could leave some other record current for DetailField to read.
  if (rc != 0) d4go_eof(details);
  return rc;
}

double RowAmount(const char* name) {
  DbfField* f = RowField(name);
  return f ? f4double(f) : 0;
}
std::string RowText(const char* name) { return Trimmed(RowField(name)); }
char RowChar(const char* name) {
  DbfField* f = RowField(name);
  // Only the first character counts, and a missing field reads as a blank, which makes RowFlag
  // false.
  return f ? f4ptr(f)[0] : ' ';
}
bool RowFlag(const char* name) { return RowChar(name) == 'T'; }
std::string FieldText(DbfField* f) { return Upper(f); }
std::string FieldDate(DbfField* f) { return DateText(f); }

void WriteAttachmentAmount(const AttachmentXmlHeader& h, int indent, const char* element, double value,
                           uint8_t rule) {
  // Zero and sign are tested on the rounded amount: 0.004 counts as zero, so kBoxNonZero and
  // kBoxPositive leave it out.
  const double cents = std::round(value * 100) / 100;
  if (rule == kBoxNonZero && cents == 0) return;
  if (rule == kBoxPositive && cents <= 0) return;
  char text[40];
  // Rounds the raw value, not the cents: 1234.496 gives 1234, while going through 1234.50 would
  // give 1235. Here and in the two-decimal case a result of zero is replaced by 0.0, since a small
  // negative value would otherwise print with a minus sign.
  if (rule == kBoxWhole)
    std::snprintf(text, sizeof text, "%.0f", std::round(value) == 0 ? 0.0 : std::round(value));
  else if (rule == kBoxShare)
    std::snprintf(text, sizeof text, "%.3f", value);
  else
    std::snprintf(text, sizeof text, "%.2f", cents == 0 ? 0.0 : cents);
  XmlString(indent, Named(h, element).c_str(), text, 0);
}

void WriteAttachmentText(const AttachmentXmlHeader& h, int indent, const char* element, const std::string& text) {
  // The text rules of WriteAttachmentBox rely on this test to leave out blank elements.
  if (text.empty()) return;
  XmlString(indent, Named(h, element).c_str(), text.c_str(), 0);
}

void WriteAttachmentBox(const AttachmentXmlHeader& h, int indent, const AttachmentBox& box,
                        DbfField* (*field)(const char*)) {
  DbfField* (*of)(const char*) = field ? field : RowField;
  // With no field, kBoxAlways still writes 0.00 and kBoxFlag12 writes "2", while the text rules
  // write nothing.
  DbfField* f = box.field ? of(box.field) : nullptr;
  switch (box.rule) {
    case kBoxAlways:
    case kBoxNonZero:
    case kBoxPositive:
    case kBoxWhole:
    case kBoxShare:
      WriteAttachmentAmount(h, indent, box.element, f ? f4double(f) : 0, box.rule);
      break;
    case kBoxFlag12:
      WriteAttachmentText(h, indent, box.element, f && f4ptr(f)[0] == 'T' ? "1" : "2");
      break;
    case kBoxOne:
      WriteAttachmentText(h, indent, box.element, "1");
      break;
    case kBoxPlace:
      // A blank place gives the warning and no element; a filled one falls through to the plain
      // text rule.
      if (Upper(f).empty()) {
        Uwaga(MSGID(box.arg));
        break;
      }
      [[fallthrough]];
    case kBoxText:
      WriteAttachmentText(h, indent, box.element, Upper(f));
      break;
    case kBoxTextNonZero: {
      const std::string text = Upper(f);
      // One other character is enough to keep the text: "0.00" and "-" are dropped, "10" is
      // written.
      if (text.find_first_not_of(" 0.-") != std::string::npos) WriteAttachmentText(h, indent, box.element, text);
      break;
    }
    case kBoxJoined: {
      // Unlike kBoxText, the parts keep their letter case. The blank goes in only when both parts
      // are filled.
      std::string a = Trimmed(f);
      std::string b = Trimmed(box.field2 ? of(box.field2) : nullptr);
      WriteAttachmentText(h, indent, box.element, a.empty() || b.empty() ? a + b : a + " " + b);
      break;
    }
    case kBoxNip:
      WriteAttachmentText(h, indent, box.element, f ? std::string(NipDigits(f)) : std::string());
      break;
    case kBoxDate:
      WriteAttachmentText(h, indent, box.element, DateText(f));
      break;
  }
}

void WriteAttachmentBoxes(const AttachmentXmlHeader& h, int indent, const AttachmentBox* rows, int count,
                          const std::function<bool(uint8_t)>& when) {
  // The condition is consulted only for a nonzero `when`, and fields always come from the
  // attachment row, as no other reader is passed.
  for (int i = 0; i < count; ++i)
    if (rows[i].when == 0 || when(rows[i].when)) WriteAttachmentBox(h, indent, rows[i]);
}

bool LockAttachmentRows() {
  DbfTable* t = ReturnAttachmentsBinding.table;
  // After a true result the caller must call UnlockAttachmentRows, and passes made in between need
  // `locked` false.
  return t && set_lock(t, -1) == 0;
}

void UnlockAttachmentRows() {
  if (DbfTable* t = ReturnAttachmentsBinding.table) d4unlock(t);
}

bool ScanAttachmentRows(const std::function<void()>& visit, bool locked) {
  DbfTable* t = ReturnAttachmentsBinding.table;
  if (!t) return false;
  TableScan scan{};
  const uint32_t lock = locked ? uint32_t{kScanLock} : 0u;
  const int rc = InitDbScan(&scan, t, nullptr, 0, kScanSaveRecord | lock | kScanTop);
  // A pass that could not start is closed without the unlock flag, but the saved record is still
  // restored and freed.
  if (rc == 2 || rc < 0) {
    DbScan(&scan, kScanBack | kScanRestoreRecord | kScanFreeRecord);
    return false;
  }
  // Other positive statuses skip the loop and still return true, so true does not mean that a row
  // was visited.
  if (rc == 0)
    for (;;) {
      visit();
      if (x4skip(&scan, 1) != 0) break;
    }
  DbScan(&scan, (locked ? uint32_t{kScanUnlock} : 0u) | kScanBack | kScanRestoreRecord | kScanFreeRecord);
  return true;
}
