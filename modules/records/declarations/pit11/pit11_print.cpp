// The printouts of the PIT-11 register (see pit11_print.h).
#include "modules/records/declarations/pit11/pit11_print.h"
#include "modules/records/payroll/payroll_tables.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/cash/settlement.h"
#include "common/decl/annual_returns.h"
#include "common/decl/decl_options.h"
#include "common/decl/form_page.h"
#include "common/decl/form_print.h"
#include "common/decl/ord_zu.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "env/text/resource_dir.h"
#include "modules/records/declarations/pit11/employee_identifier.h"
#include "modules/records/declarations/pit11/pit11_variants.h"
#include "modules/records/declarations/pit11/pit11_xml.h"

namespace {

// Prints one row of the annual returns register as a three-page form, in one of three layouts
// picked by the working year's variant. A common driver asks for the options, loads the slot table
// and templates, and fills page 1 with code of the layout's own, because field names and slots
// differ between layouts. The amount pages are instead driven by the variant's list of positions.
// Filling page 1 may use other tables, so the driver remembers its record and returns to it before
// reading amounts and again before the correction sheet. Stored printouts are found again by the
// key under which they were printed.
enum : unsigned { kMsgTitle = 170, kMsgNipLabel = 20104, kMsgPeselLabel = 20137 };
constexpr int kRows = 63, kDrawnWidth = 129, kBlankWidth = 79, kPages = 3;
constexpr int kAmountWidth = 10;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

int WorkingYear() { return EnvCurrent()->workingYear; }
// A field of the information: "N:O14" one of its amounts row.
DbfField* F(const char* name) {
  // The prefix counts only at the very start of the name, and the two characters are skipped to
  // get the field's own name. Either table being closed gives null, which the readers below treat
  // as blank.
  if (std::string(name).rfind("N:", 0) == 0)
    return ReturnAmountsBinding.table ? BoundField(&ReturnAmountsBinding, name + 2) : nullptr;
  return AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, name) : nullptr;
}
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
char Flag(const char* name) {
  DbfField* f = F(name);
  // The length is tested too, so a field of no length reads as a space instead of having its first
  // character fetched.
  return f && f4len(f) > 0 ? f4char(f) : ' ';
}
std::string Date(DbfField* f) { return f ? std::string(FldFullDateQStr(f)) : std::string(); }

struct Printout {
  const Pit11Variant* v = nullptr;
  bool prePrinted = false;
  // The user's shifts of each page on the pre-printed form (X, Y).
  int shiftX[kPages] = {}, shiftY[kPages] = {};
  // Row and column bytes for each slot, so slot 12 is held in bytes 22 and 23; row 0 marks a slot
  // without a place.
  std::vector<unsigned char> slots;
  std::vector<decl::Form> pages;
};

void Put(Printout& p, int page, int slot, const std::string& text, int line = 0) {
  if (text.empty() || slot < 1 || static_cast<std::size_t>(slot * 2) > p.slots.size()) return;
  const int row = p.slots[static_cast<std::size_t>(slot * 2 - 2)], col = p.slots[static_cast<std::size_t>(slot * 2 - 1)];
  if (row == 0) return;
  // The table counts rows from 1 and the page from 0. The line offset puts further text under the
  // same slot, as for the second part of the payer's name.
  p.pages[static_cast<std::size_t>(page)].Put(row - 1 + line, col, text);
}
void Mark(Printout& p, int page, int slot) { Put(p, page, slot, "X"); }
void Amount(Printout& p, int page, int slot, DbfField* f) {
  if (!f) return;
  const double v = f4double(f);
  // Amounts that round to zero stay blank unless zeros were asked for in the print options.
  if (ROUND(v, 2) == 0 && EnvCurrent()->printZeroAmounts != 'T') return;
  char text[32];
  // The added 0.0 clears the sign of a negative zero, which would otherwise be printed with a
  // minus.
  std::snprintf(text, sizeof text, "%*.*f", kAmountWidth, f4decimals(f), ROUND(v, f4decimals(f)) + 0.0);
  Put(p, page, slot, text);
}
// On the pre-printed form dashes cross out a label the form prints.
void Dashes(Printout& p, int row, int col, int count) {
  if (p.prePrinted) p.pages[0].Put(row - 1, col, std::string(static_cast<std::size_t>(count), '-'));
}
// The identifier box: its digits, and the label of the identifier given
// on the plain form (from `labelColumn` of row 39) or the other one
// crossed out on the pre-printed form (13 dashes on `dashRow`).
void Identifier(Printout& p, int slot, int labelColumn, int dashRow, int dashFrom10, int dashFromOther) {
  const std::string digits = NipDigits(F("D01"));
  Put(p, 0, slot, digits);
  // Ten digits are taken as a NIP; any other length, including an empty identifier, gets the PESEL
  // label.
  const bool nip = digits.size() == 10;
  if (p.prePrinted) Dashes(p, dashRow, nip ? dashFrom10 : dashFromOther, 13);
  else p.pages[0].Put(38, labelColumn, RcQStr(nip ? kMsgNipLabel : kMsgPeselLabel), 1, true);
}

void Payer(Printout& p, int nameSlot, int personSlot, bool withBirthDate) {
  // A natural person's name and birth date share one box as a single text, while another payer's
  // two name fields are set on two lines of one box.
  if (Text(T("FIZF")) == "T") {
    std::string who = TrimStringsToQStr_(Text(T("NAZF")).c_str(), Text(T("IM1F")).c_str(), nullptr);
    if (withBirthDate) who = TrimStringsToQStr_(who.c_str(), Date(T("DATF")).c_str(), nullptr);
    Put(p, 0, personSlot, who);
  } else {
    Put(p, 0, nameSlot, Text(T("NA1")));
    Put(p, 0, nameSlot, Text(T("NA2")), 1);
  }
}

void CostsMarks(Printout& p, const char* field, const int (&slots)[4]) {
  const long code = f4long(F(field));
  // A code outside 1 to 4 leaves all four boxes unmarked; in the V29 layout code 2 marks slot 130.
  if (code >= 1 && code <= 4) Mark(p, 0, slots[code - 1]);
}

// ---- page 1 of each layout ----------------------------------------------------------------

void Page1V29(Printout& p) {
  const std::string nip = NipDigits(T("NIP"));
  Put(p, 0, 1, nip);
  // A NIP of ten digits and any other value cross out different stretches of the first row.
  if (nip.size() == 10) Dashes(p, 1, 18, 6);
  else Dashes(p, 1, 3, 14);
  std::string reference = Text(F("H01"));
  // In this layout the reference comes from the row itself, cut to 32 characters; the older
  // layouts look it up in the register of sent files.
  if (reference.size() > 32) reference.resize(32);
  Put(p, 0, 2, reference);
  Put(p, 0, 4, std::to_string(f4long(F("L01"))));
  Put(p, 0, 5, std::to_string(f4long(F("K01"))));
  Put(p, 0, 6, Text(F("H02")));
  Mark(p, 0, Flag("A01") == '1' ? 7 : 127);
  Mark(p, 0, Text(T("FIZF")) == "T" ? 128 : 8);
  Payer(p, 9, 10, true);
  Mark(p, 0, Flag("A02") == 'T' ? 11 : 129);
  Identifier(p, 12, 8, 42, 22, 8);
  Put(p, 0, 13, Text(F("E01")));
  Put(p, 0, 14, ForeignIdentifierKindText(Flag("A04")));
  Put(p, 0, 15, Text(F("G01")));
  Put(p, 0, 16, Text(F("G02")));
  Put(p, 0, 17, Text(F("E03")));
  Put(p, 0, 18, Date(F("DA1")));
  int slot = 19;
  // Nine fields take slots 19 to 27 in this order, so slot 28 is left for the first costs mark. A
  // field added here would run into it.
  for (const char* f : {"G03", "E04", "F02", "F03", "F04", "C01", "C02", "F05", "B01"}) Put(p, 0, slot++, Text(F(f)));
  CostsMarks(p, "K02", {28, 130, 131, 132});
}

// The document number of the older variants: the reference of the file
// sent, for the employee's identifier as the identity test chose it.
std::string DocumentNumber() {
  DbfTable* persons = EmployeesBinding.table;
  // The person's number is read from the return's row before GoToPerson changes the current
  // employee.
  const long rws = f4long(F("RWS"));
  int byNip = 0;
  // If the person is not found the identifier choice is skipped and 0 is passed on to the lookup.
  if (persons && GoToPerson(rws) == 0) byNip = ChooseEmployeeIdentifier();
  TableUse reg(&EFilingRegisterBinding, [] { return OpenEFilingRegisterTable(0); });
  // Without the register there is no number to print, and the empty text leaves the box blank.
  if (!reg.ok()) return {};
  // Any purpose other than 1 is looked up as a correction.
  return SentExportReference(kExportPit11, WorkingYear(), 0, Flag("A03") == '1' ? 0 : 1, byNip);
}

// Variants 25 to 27: where the slots of the variant differ, its extra
// boxes (correction, natural person, limited liability, costs 2 to 4).
void Page1V25(Printout& p, const int (&extra)[6]) {
  Put(p, 0, 1, NipDigits(T("NIP")));
  Put(p, 0, 2, DocumentNumber());
  Put(p, 0, 4, std::to_string(f4long(F("L01"))));
  // Here K02 fills box 5 and K01 holds the costs code, the reverse of the V29 layout, so lines
  // cannot be copied between the two without checking the fields.
  Put(p, 0, 5, std::to_string(f4long(F("K02"))));
  Put(p, 0, 6, Text(F("H04")));
  // The first extra slot is the correction mark: 101 for variant 27 and 96 for the other variants
  // of this layout.
  Mark(p, 0, Flag("A03") == '1' ? 7 : extra[0]);
  Mark(p, 0, Text(T("FIZF")) == "T" ? extra[1] : 8);
  Payer(p, 9, 10, true);
  Mark(p, 0, Flag("A01") == 'T' ? 11 : extra[2]);
  Identifier(p, 12, 8, 41, 21, 7);
  Put(p, 0, 13, Text(F("E03")));
  Put(p, 0, 14, ForeignIdentifierKindText(Flag("A04")));
  int slot = 15;
  for (const char* f : {"G02", "F01", "E01"}) Put(p, 0, slot++, Text(F(f)));
  // Slot 18 is a date and needs its own formatting, which is why the text fields are split into
  // slots 15 to 17 and 19 to 27.
  Put(p, 0, 18, Date(F("DA1")));
  slot = 19;
  for (const char* f : {"G01", "E02", "F02", "F03", "F05", "C01", "C02", "F04", "B01"}) Put(p, 0, slot++, Text(F(f)));
  CostsMarks(p, "K01", {28, extra[3], extra[4], extra[5]});
}

void Page1V24(Printout& p) {
  Put(p, 0, 1, NipDigits(T("NIP")));
  Put(p, 0, 2, DocumentNumber());
  Put(p, 0, 4, std::to_string(f4long(F("L01"))));
  Put(p, 0, 5, Text(F("H04")));
  // This layout has no box for K02, so from here on the slots run one lower than in V25: the
  // purpose is in 6 and the identifier in 11.
  Mark(p, 0, Flag("A03") == '1' ? 6 : 90);
  const bool natural = Text(T("FIZF")) == "T";
  Mark(p, 0, natural ? 91 : 7);
  if (natural) {
    Put(p, 0, 9, TrimStringsToQStr_(Text(T("NAZF")).c_str(), Text(T("IM1F")).c_str(), nullptr));
    // The birth date has a slot of its own here, so the shared Payer routine, which joins it to
    // the name, is not used.
    Put(p, 0, 93, Date(T("DATF")));
  } else {
    Put(p, 0, 8, Text(T("NA1")));
    Put(p, 0, 8, Text(T("NA2")), 1);
    std::string regon = Text(T("REG"));
    if (regon.size() > 14) regon.resize(14);
    Put(p, 0, 92, regon);
  }
  Mark(p, 0, Flag("A01") == 'T' ? 10 : 94);
  Identifier(p, 11, 10, 40, 21, 7);
  Put(p, 0, 12, Text(F("E03")));
  Put(p, 0, 13, ForeignIdentifierKindText(Flag("A04")));
  int slot = 14;
  for (const char* f : {"G02", "F01", "E01"}) Put(p, 0, slot++, Text(F(f)));
  Put(p, 0, 17, Date(F("DA1")));
  slot = 18;
  // Ten fields from slot 18 end at 27, as E04 takes up the number gained by starting one lower;
  // the costs marks begin at 28 again.
  for (const char* f : {"G01", "E02", "F02", "F03", "F05", "C01", "C02", "F04", "B01", "E04"})
    Put(p, 0, slot++, Text(F(f)));
  CostsMarks(p, "K01", {28, 95, 96, 97});
}

// The amount pages: every box of the variant's positions from 29 on, on
// the page the variant's split puts it (a box of both on both).
void AmountPages(Printout& p) {
  ForEachPit11Position(p.v->items, [&p](int box, const char* field, Pit11PositionKind kind) {
    // Boxes below 29 belong to page 1, which the layout's own function has already filled.
    if (box < 29) return;
    std::vector<int> on;
    // The two limits may overlap. If page 2 ended at box 80 and page 3 began at 78, box 79 would
    // be printed on both.
    if (box <= p.v->page2Last) on.push_back(1);
    if (box >= p.v->page3First) on.push_back(2);
    for (int page : on) {
      // The box number serves directly as the slot number. Ticks are set only for T, so an unset
      // one leaves no mark.
      if (kind == Pit11PositionKind::kAmount) Amount(p, page, box, F(field));
      else if (kind == Pit11PositionKind::kText) Put(p, page, box, Text(F(field)));
      else if (kind == Pit11PositionKind::kTick && Flag(field) == 'T') Mark(p, page, box);
    }
  });
}

// The last page's marks and signatures.
void LastPage(Printout& p) {
  switch (p.v->layout) {
    case Pit11Layout::kV29:
      // This layout marks A03 only when it is set, whereas the older ones mark one of two boxes
      // for A02 either way.
      if (Flag("A03") == 'T') Mark(p, 2, 121);
      Put(p, 2, 124, Text(F("I01")));
      Put(p, 2, 125, Text(F("I02")));
      break;
    case Pit11Layout::kV25: {
      const bool v27 = p.v->items == Pit11Items::kV27;
      // With A02 not set, variant 27 marks slot 107 and the others 102.
      Mark(p, 2, Flag("A02") == 'T' ? (v27 ? 96 : 89) : (v27 ? 107 : 102));
      Put(p, 2, v27 ? 97 : 90, Text(F("I01")));
      Put(p, 2, v27 ? 98 : 91, Text(F("I02")));
      break;
    }
    case Pit11Layout::kV24:
      Mark(p, 2, Flag("A02") == 'T' ? 85 : 98);
      Put(p, 2, 86, Text(F("I01")));
      Put(p, 2, 87, Text(F("I02")));
      break;
    default: break;
  }
}

bool LoadSlots(Printout& p) {
  // The pre-printed form has its own slot table, because its page is 79 columns wide and the drawn
  // one 129.
  int (*table)() = p.v->registerSlots[p.prePrinted ? 1 : 0];
  unsigned size = 0;
  const unsigned char* data = table ? FindResourceData(kMsgClassActive, table(), &size) : nullptr;
  if (!data) return false;
  p.slots.assign(data, data + size);
  return true;
}

void LoadTemplate(decl::Form& page, int (*id)()) {
  if (!id) return;
  const std::vector<std::string> lines = decl::TemplateLines(id());
  // Lines that do not fit the height of the page are left out.
  for (std::size_t r = 0; r < lines.size() && static_cast<int>(r) < page.rows; ++r)
    page.Put(static_cast<int>(r), 0, lines[r], 1, true);
}

// The purpose is held in A01 in the V29 layout and in A03 in the older ones; the value 2 stands
// for a correction.
char PurposeOf(const Pit11Variant& v) { return Flag(v.layout == Pit11Layout::kV29 ? "A01" : "A03"); }

// The driver of the three printers, for the layout of the working year's
// variant.
int PrintForm(Pit11Layout layout) {
  const Pit11Variant* v = Pit11VariantOfYear(WorkingYear());
  DbfTable* t = AnnualReturnsBinding.table;
  // Each entry point serves one layout, so a working year with another layout is refused, as is a
  // table that is not on an existing record.
  if (!v || v->layout != layout || !t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) return -1;
  const int32_t record = d4recno(t);
  // Fields named with N: are read from the amounts table, so it has to be positioned again
  // whenever the return's row is set.
  PositionReturnAmounts();
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  DeclarationOptionsRecord& o = DeclarationOptions;
  char form = 'N', zeros = o.flag[kDeclPrintZeros];
  int first = 1, last = kPages;
  // The pages' shifts on the pre-printed form, asked with the options.
  Printout p;
  int* x[6] = {};
  int* y[6] = {};
  for (int i = 0; i < kPages; ++i) {
    // The dialog writes the shifts straight into the printout through these pointers; the entries
    // beyond the three pages stay null.
    x[i] = &p.shiftX[i];
    y[i] = &p.shiftY[i];
  }
  int result = 0;
  if (DeclPrintOptions("PIT-11", nullptr, o.text[kDeclIssuerSurname], o.text[kDeclIssuerFirstName], nullptr, nullptr,
                       &form, &first, &last, nullptr, x, y, kPages, &zeros)) {
    // Amount reads the choice from the environment, so it is stored before any page is filled.
    EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(zeros);
    p.v = v;
    p.prePrinted = form == 'T';
    const int width = p.prePrinted ? kBlankWidth : kDrawnWidth;
    p.pages.assign(kPages, decl::Form(kRows, width));
    if (!LoadSlots(p)) return -1;
    if (!p.prePrinted) {
      // The templates go in before the values, which are then put over them; the pre-printed form
      // gets only the values.
      for (int i = 0; i < kPages; ++i) LoadTemplate(p.pages[static_cast<std::size_t>(i)], v->registerPages[i]);
      // The variant's number over the template's.
      p.pages[0].Put(0, 124, std::to_string(v->variant), 1, true);
    }
    if (layout == Pit11Layout::kV29) Page1V29(p);
    else if (layout == Pit11Layout::kV24) Page1V24(p);
    else if (v->items == Pit11Items::kV27) Page1V25(p, {101, 102, 103, 104, 105, 106});
    else Page1V25(p, {96, 97, 98, 99, 100, 101});
    // Page 1 may have moved the tables while looking up the document number, so the return and its
    // amounts are set again before the amount pages are read.
    d4go(t, record);
    PositionReturnAmounts();
    AmountPages(p);
    LastPage(p);
    // The surname for the heading is in G02 in the V29 layout and in F01 in the older ones.
    const std::string surname = Text(F(layout == Pit11Layout::kV29 ? "G02" : "F01"));
    const std::string heading = PrintfQStr(RcQStr(kMsgTitle), surname.c_str(), WorkingYear());
    // Reprint builds the same key from REC and the working year, so a change here must be made
    // there too, or stored printouts will not be found.
    const PrintoutKey key{6, 7, static_cast<int32_t>(f4long(F("REC"))), 0, WorkingYear()};
    DeclFormPrint job{};
    job.title = "PIT-11";
    job.heading = heading.c_str();
    job.report = "P11";
    job.reportWidth = kDrawnWidth;
    job.flags = 2304 | (p.prePrinted ? 4 : 0);
    job.pageWidth = width;
    job.pageHeight = kRows;
    job.prePrinted = p.prePrinted;
    job.pages = kPages;
    job.first = first;
    job.last = last;
    job.key = &key;
    // The function captures nothing and gets the printout through the context pointer, so the
    // printout must outlive the PrintDeclForm call.
    job.paint = [](void* context, PrintJob* print, int number, const unsigned char*) {
      Printout& out = *static_cast<Printout*>(context);
      const std::size_t i = static_cast<std::size_t>(number - 1);
      decl::Form& f = out.pages[i];
      // On the pre-printed form the page moves by the user's shifts, as
      // the other declarations' pre-printed pages do.
      const int dx = out.prePrinted ? out.shiftX[i] : 0, dy = out.prePrinted ? out.shiftY[i] : -1;
      return write_page_edit_file(print, number, f.text.c_str(), f.bold.c_str(), f.width, f.rows, dx, dy);
    };
    job.context = &p;
    // A negative answer becomes -1. Cancelling the options skips this block and leaves the result
    // at 0.
    result = PrintDeclForm(job) < 0 ? -1 : 0;
  }
  // The ORD-ZU sheet of a correction, whether the form was printed or not.
  d4go(t, record);
  // I03 to I07 give the reasons for the correction.
  if (PurposeOf(*v) == '2') {
    DbfField* reasons[5] = {F("I03"), F("I04"), F("I05"), F("I06"), F("I07")};
    PrintOrdZuForm(reasons, 6, 0, f4long(F("REC")), 3);
  }
  return result;
}

int Reprint() {
  const Pit11Variant* v = Pit11VariantOfYear(WorkingYear());
  // With no variant for the year or no open table there is nothing to look up, and the answer is
  // still 0.
  if (!v || !AnnualReturnsBinding.table) return 0;
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  const int32_t rec = static_cast<int32_t>(f4long(F("REC")));
  const PrintoutKey key{6, 7, rec, 0, WorkingYear()};
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, "P11", "PIT-11", 2304);
  // A correction has a second stored printout, its ORD-ZU sheet, kept under a key with different
  // leading numbers but the same record and year.
  if (PurposeOf(*v) == '2') {
    const PrintoutKey ordZu{8, 6, rec, 0, WorkingYear()};
    edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &ordZu, "ORD", "ORD-ZU", 2304);
  }
  return 0;
}

}  // namespace

// The three printers differ only in the layout they demand. Their argument is ignored, and they
// answer -1 when the working year's variant has another layout.
int PrintPit11Form(int) { return PrintForm(Pit11Layout::kV29); }
int PrintPit11FormV25(int) { return PrintForm(Pit11Layout::kV25); }
int PrintPit11FormV24(int) { return PrintForm(Pit11Layout::kV24); }
// The stored printout is found by record and year whatever its layout, so the three entries share
// one routine.
int ReprintPit11Archive(int) { return Reprint(); }
int ReprintPit11ArchiveV25(int) { return Reprint(); }
int ReprintPit11ArchiveV24(int) { return Reprint(); }
