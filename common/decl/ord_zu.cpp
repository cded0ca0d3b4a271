/*
 * Edits, prints and exports the five reason lines of a correction. The functions receive the five
 * fields themselves, so the table and its current record are the caller's concern. Printing asks
 * OrdZuReasonText whether there is any text at all and then puts the lines on the page one by one,
 * while the XML takes them joined into one string. The print path fills a form from its template
 * and from the current rows of the annual return or the taxpayer table, so those rows must be
 * positioned first; PrintDeclForm then calls back to have the page written.
 */
#include "common/decl/ord_zu.h"
#include "common/fields.h"

#include <cstdio>
#include <string>

#include "common/decl/decl_options.h"
#include "common/decl/form_page.h"
#include "common/decl/form_print.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/io/xml_writer.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/keys.h"

namespace {

struct EditionRow {
  int code;
  OrdZuEdition edition;
};
// The codes listed here share form variant 3. A code that is not listed falls to the year rule in
// OrdZuEditionOf, where the code itself serves as the variant.
const EditionRow kEditions[] = {
    {31, {3, "1-0E", 20213}},  {33, {3, "3-0E", 20209}},   {34, {3, "4-0E", 20216}},  {37, {3, "7-0E", 20211}},
    {38, {3, "8-0E", 20214}},  {39, {3, "9-0E", 20212}},   {310, {3, "10-0E", 20215}}, {311, {3, "11-0E", 20223}},
};

std::string Trimmed(DbfField* f) { return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string(); }

// A missing A01 reads as a blank and so answers 0, which makes FillOrdZuPage print the second
// person for kinds 9 and 13.
int SingleFiling() {
  DbfField* f = BoundField(&AnnualReturnsBinding, "A01");
  char c = f ? f4ptr(f)[0] : ' ';
  return c == '1' || c == '4' ? 1 : 0;
}

constexpr int kOrdZuPage = 6204;

std::string Digits(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}
std::string Of(const TableBinding& b, const char* name) { return Trimmed(BoundField(&b, name)); }
// CCYYMMDD becomes DD-MM-CCYY: 20240315 gives 15-03-2024. A blank date arrives here already
// trimmed to nothing and stays empty instead of printing bare hyphens.
std::string FullDate(const std::string& date) {
  if (date.size() < 8) return {};
  return date.substr(6, 2) + "-" + date.substr(4, 2) + "-" + date.substr(0, 4);
}

// Fills the page: the subjects and the five reason lines.
void FillOrdZuPage(decl::Form& page, DbfField* const reasons[5], int kind) {
  struct Subject {
    std::string id, surname, firstName, birth;
  } one;
  const bool annual = kind == 8 || kind == 9 || kind == 10 || kind == 13;
  if (annual) {
    const TableBinding& r = AnnualReturnsBinding;
    one.id = Of(r, "D01");
    one.birth = Of(r, "DA1");
    // The fields that hold the name depend on the return kind: kind 8 reads F01 and E03, kind 10
    // reads E01 and F01, kinds 9 and 13 read F01 and E01.
    one.surname = Of(r, kind == 10 ? "E01" : "F01");
    one.firstName = Of(r, kind == 8 ? "E03" : kind == 10 ? "F01" : "E01");
  } else {
    const TableBinding& t = TaxpayerBinding;
    one.id = Of(t, "NIP");
    one.surname = Of(t, "NAZF");
    one.firstName = Of(t, "IM1F");
    one.birth = Of(t, "DATF");
  }
  one.id = Digits(one.id);
  // FIZF decides just for the kinds that are not annual returns; any value but T there prints the
  // firm's names, SKN and REG in place of a person.
  const bool natural = annual || Of(TaxpayerBinding, "FIZF") == "T";
  page.Put(2, 2, one.id);
  if (natural) {
    page.Put(18, 2, one.surname);
    page.Put(18, 66, one.firstName);
    page.Put(23, 2, FullDate(one.birth));
    const bool joint = (kind == 9 && !IsSingleFilingB()) || (kind == 13 && !IsSingleFilingA());
    if (joint) {
      const TableBinding& r = AnnualReturnsBinding;
      page.Put(2, 62, Digits(Of(r, "D02")));
      page.Put(28, 2, Of(r, "F05"));
      page.Put(28, 66, Of(r, "E05"));
      page.Put(31, 2, FullDate(Of(r, "DA2")));
    }
  } else {
    const TableBinding& t = TaxpayerBinding;
    std::string name = Of(t, "NA1");
    std::string more = Of(t, "NA2");
    page.Put(18, 2, name, 1, false, 61);
    page.Put(19, 2, more, 1, false, 61);
    page.Put(18, 66, Of(t, "SKN"), 1, false, 61);
    page.Put(23, 66, Of(t, "REG"));
  }
  // A reason keeps its own row, 37 to 41, so an empty line leaves a gap on the page, whereas
  // OrdZuReasonText closes it up.
  for (int i = 0; i < 5; ++i) page.Put(37 + i, 2, Trimmed(reasons ? reasons[i] : nullptr), 1, false, 125);
}

}  // namespace

int EditOrdZuReasons(DbfField* reasons[5]) {
  WigetDefinition controls[8];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(1, 2, "Przyczyny złożenia korekty:"_cp, 0, kWigetLabel);
  WigetDefinition* first = nullptr;
  for (int i = 0; i < 5; ++i) {
    WigetDefinition* line = DefineWigetEx(2 + i, 2, &reasons[i], 0, kWigetField);
    if (!first) first = line;
  }
  // The selected window is remembered before the new one is defined and selected again once that
  // one is closed.
  int previous = w4select(-1);
  int window = DefineWprowadzWindow(8, 1, 9, 78, "ORD-ZU", controls, 0);
  set_fun_help("F2", "Zapisz", 2);
  // A window that could not be opened counts as Esc, so StoreOrdZuReasons then drops the changes
  // instead of writing the record.
  int key = window >= 0 ? ActivateWindow(window, first, nullptr, kDlgNoQuestions | kDlgEnterStays) : kKeyEsc;
  remove_fun_help("F2");
  FreeWigets(controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  return key == kDlgAccepted ? kKeyF2 : key;
}

bool StoreOrdZuReasons(DbfTable* table, DbfField* reasons[5]) {
  const int32_t record = d4recno(table);
  if (EditOrdZuReasons(reasons) == kKeyF2) {
    d4write(table, record);
    d4flush(table);
    return true;
  }
  // The changed mark goes first: moving to a record writes out a buffer still marked as changed,
  // which would save the very text being dropped.
  d4changed(table, 0);
  d4go(table, record);
  return false;
}

int PrintOrdZuForm(DbfField* const reasons[5], int returnKind, long number1, long number2, int) {
  if (OrdZuReasonText(reasons)[0] == 0) {
    Uwaga(MSGID(kMsgNoOrdZuData));
    return 0;
  }
  DeclarationOptionsRecord& o = DeclarationOptions;
  int first = 1, last = 1;
  if (!DeclPrintOptionsShort("ORD-ZU", nullptr, &first, &last, nullptr, &o.number[130], nullptr, &o.number[131],
                             nullptr, 1, 1, &o.flag[kDeclPrintZeros], 0))
    return 0;
  EnvCurrent()->printZeroAmounts = o.flag[kDeclPrintZeros];
  // The page goes through the page file, so that a printed ORD-ZU is kept
  // as the stored printout (kind 8, the return kind, the caller's numbers,
  // the working year) that the archives reprint.
  decl::Form page(63, 129);
  page.LoadTemplate(kOrdZuPage);
  FillOrdZuPage(page, reasons, returnKind);
  // The numbers swap places here: number2 goes into the key before number1, and reprinting must
  // build the key in the same order.
  const PrintoutKey key{8, static_cast<uint8_t>(returnKind), static_cast<int32_t>(number2),
                        static_cast<int32_t>(number1), static_cast<int32_t>(MainOptions.workingYear)};
  // Members not set below stay zero or null, which PrintDeclForm reads as no slot table, no start
  // step, the title as heading and the working date.
  DeclFormPrint job{};
  job.title = "ORD-ZU";
  job.report = "ORD";
  job.reportWidth = page.width;
  job.flags = 2304;
  job.pageWidth = page.width;
  job.pageHeight = page.rows;
  job.pages = 1;
  job.first = 1;
  job.last = 1;
  job.key = &key;
  // The callback is a plain function pointer and cannot capture, so the filled form travels as the
  // context. Form and key are locals, which is enough because PrintDeclForm has finished with them
  // when it returns.
  job.paint = [](void* context, PrintJob* print, int number, const unsigned char*) {
    decl::Form& f = *static_cast<decl::Form*>(context);
    return write_page_edit_file(print, number, f.text.c_str(), f.bold.c_str(), f.width, f.rows, 0, -1);
  };
  job.context = &page;
  // The result is not passed on: leaving the preview and a failed print both end in 0 for the
  // caller.
  PrintDeclForm(job);
  return 0;
}

OrdZuEdition OrdZuEditionOf(int edition, int workingYear) {
  for (const EditionRow& row : kEditions)
    if (row.code == edition) return row.edition;
  // Example: edition 2 in 2019 gives variant 2 with schema 2-0E, and edition 1 in 2016 gives
  // variant 1 with 1-0E.
  if (workingYear >= 2018) return {edition, "2-0E", 20210};
  return {edition, "1-0E", 20213};
}

const char* OrdZuReasonText(DbfField* const reasons[5]) {
  std::string text;
  for (int i = 0; i < 5; ++i) {
    std::string line = Trimmed(reasons ? reasons[i] : nullptr);
    if (line.empty()) continue;
    if (!text.empty()) text += ' ';
    text += line;
  }
  return QuickStr(text.c_str(), -1, 0);
}

int WriteOrdZuXml(int edition, int indent, DbfField* const reasons[5]) {
  const OrdZuEdition e = OrdZuEditionOf(edition, MainOptions.workingYear);
  // Held as a local copy, so the text does not depend on how long the result string lives while
  // the tags are made.
  std::string reason = OrdZuReasonText(reasons);
  if (indent >= 1) XmlElement(indent, kXmlOpenTag, "Zalaczniki");
  // The opening tag comes from a message because it carries the edition's namespace. The closing
  // tag below is a fixed name, so a new message must open an element of that same name.
  std::string opening = NsPrefixZzu(RcQStr(e.openingTag));
  XmlElement(indent + 2, kXmlOpenTag, opening.c_str());
  std::string header = NsPrefixZzu("Naglowek");
  XmlElement(indent + 3, kXmlOpenTag, header.c_str());
  char attributes[96];
  std::snprintf(attributes, sizeof attributes, "kodSystemowy=\"ORD-ZU (%i)\" wersjaSchemy=\"%s\"", e.variant,
                e.schemaVersion);
  std::string code = NsPrefixZzu("KodFormularza");
  XmlString(indent + 4, XmlAttrTag(code.c_str(), attributes), "ORD-ZU", kXmlRaw);
  char variant[16];
  std::snprintf(variant, sizeof variant, "%i", e.variant);
  XmlString(indent + 4, NsPrefixZzu("WariantFormularza"), variant, 0);
  XmlElement(indent + 3, 0, header.c_str());
  std::string details = NsPrefixZzu("PozycjeSzczegolowe");
  XmlElement(indent + 3, kXmlOpenTag, details.c_str());
  XmlString(indent + 4, NsPrefixZzu("P_13"), reason.c_str(), 0);
  XmlElement(indent + 3, 0, details.c_str());
  XmlElement(indent + 2, 0, NsPrefixZzu("Zalacznik_ORD-ZU"));
  if (indent >= 1) XmlElement(indent, 0, "Zalaczniki");
  return 0;
}

int IsSingleFilingA() { return SingleFiling(); }
int IsSingleFilingB() { return SingleFiling(); }
