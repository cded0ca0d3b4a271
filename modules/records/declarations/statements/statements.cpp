// The PIT-12 and PIT-2 statements (see statements.h).
#include "modules/records/declarations/statements/statements.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/cash/settlement.h"
#include "common/decl/decl_options.h"
#include "common/decl/form_page.h"
#include "common/decl/form_print.h"
#include "common/formatters.h"
#include "common/lists/browse_search.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/validators.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "env/text/resource_dir.h"
#include "modules/records/declarations/pit11/employee_identifier.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Fills one-page tax statements for the current employee and prints them, or shows the printout
// stored for that employee and year. A menu item leads to a print routine, which takes the print
// options, lets Prepare load the form's slot positions and page, puts the texts into numbered
// slots and hands the page to Print. What differs in layout between the two forms sits in a
// StatementForm constant, so both share the same helpers. The field getters read whatever record
// is current in the shared table bindings, so a seek has to come before the reads that depend on
// it.
enum : unsigned { kMsgNipLabel = 125, kMsgPeselLabel = 156 };
constexpr int kAddressRefused = 9;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
constexpr int kBlankRows = 63, kBlankWidth = 79;

DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
// Null while the taxpayer table is not open. Text turns null into an empty string and Put skips
// empty strings, so those boxes stay blank. E has no such guard and needs the employees table open
// beforehand.
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
DbfField* O(const char* name) { return TaxOfficesBinding.table ? BoundField(&TaxOfficesBinding, name) : nullptr; }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
std::string Date(DbfField* f) { return f ? std::string(FldFullDateQStr(f)) : std::string(); }
int WorkingYear() { return EnvCurrent()->workingYear; }

// One statement form: its print names, its pages and slots.
struct StatementForm {
  const char* title;      // "PIT-12"
  const char* report;     // "PI12"
  int width, rows;        // of the drawn page
  int (*page)();
  int (*slots)();
  uint8_t document;       // the stored printout's second number
  // Index 0 is the NIP box and index 1 the PESEL box, numbered from 1 as in Put; a zero at index 0
  // turns the crossing out off for the form.
  int identifierSlots[2]; // on the pre-printed form the NIP and PESEL boxes (0: none)
};
const StatementForm kPit12{"PIT-12", "PI12", 126, 62, RecordsResource<369>, RecordsResource<370>, 10, {22, 23}};
const StatementForm kPit2{"PIT-2", "PI2", 120, 54, RecordsResource<371>, RecordsResource<372>, 9, {0, 0}};

struct Filling {
  const StatementForm* form;
  bool prePrinted = false;
  std::vector<unsigned char> slots;
  decl::Form page = decl::Form(kBlankRows, kBlankWidth);
};

// Slots count from 1 and take two bytes each, row then column: slot 3 is read from bytes 4 and 5.
// Rows are stored from 1 and reduced by one for the page, columns are used as stored. A row of 0
// means the form has no such box; a slot past the end of the data is ignored too.
void Put(Filling& f, int slot, const std::string& text, int rowOffset = 0) {
  if (text.empty() || slot < 1 || static_cast<std::size_t>(slot * 2) > f.slots.size()) return;
  const int row = f.slots[static_cast<std::size_t>(slot * 2 - 2)], col = f.slots[static_cast<std::size_t>(slot * 2 - 1)];
  if (row > 0) f.page.Put(row - 1 + rowOffset, col, text);
}

// Box 1: the identifier, its label on blank paper, the other box crossed
// out on the pre-printed form.
void PutIdentifier(Filling& f) {
  const bool byNip = ChooseEmployeeIdentifier() == 1;
  Put(f, 1, byNip ? std::string(NipDigits(E("NIP"))) : Text(E("PES")));
  if (!f.prePrinted) {
    if (f.slots.size() >= 2 && f.slots[0] > 0)
      f.page.Put(f.slots[0] - 1, 5, RcQStr(byNip ? kMsgNipLabel : kMsgPeselLabel), 1, true);
  } else if (f.form->identifierSlots[0]) {
    // The box crossed out is that of the identifier not chosen: with the NIP chosen, index 1, the
    // PESEL box, gets the dashes.
    Put(f, f.form->identifierSlots[byNip ? 1 : 0], std::string(13, '-'));
  }
}

void PutPayer(Filling& f, int slot) {
  Put(f, slot, Text(T("NA1")));
  Put(f, slot, Text(T("NA2")), 1);
}

// Needs prePrinted already set, since it decides the page: blank paper gets the form's own size
// with the template drawn on it, the pre-printed form an empty page for the data alone. Must run
// before any Put, because it replaces both the slots and the page. False when the slot data is not
// found.
bool Prepare(Filling& f) {
  unsigned size = 0;
  const unsigned char* data = FindResourceData(kMsgClassActive, f.form->slots(), &size);
  if (!data) return false;
  f.slots.assign(data, data + size);
  f.page = f.prePrinted ? decl::Form(kBlankRows, kBlankWidth) : decl::Form(f.form->rows, f.form->width);
  if (!f.prePrinted) {
    const std::vector<std::string> lines = decl::TemplateLines(f.form->page());
    for (std::size_t r = 0; r < lines.size() && static_cast<int>(r) < f.page.rows; ++r)
      f.page.Put(static_cast<int>(r), 0, lines[r], 1, true);
  }
  return true;
}

// The print options with the date of filling: false when left.
bool Options(const StatementForm& form, char* fillDate, bool* prePrinted, int* first, int* last) {
  DeclarationOptionsRecord& o = DeclarationOptions;
  // The date of filling: today unless changed in the dialog.
  char date[16] = {};
  std::memcpy(date, get_cur_das(0), 8);
  char formFlag = 'N', zeros = o.flag[kDeclPrintZeros];
  int* x[6] = {};
  int* y[6] = {};
  if (!DeclPrintOptions(form.title, nullptr, nullptr, nullptr, date, nullptr, &formFlag, first, last, nullptr, x, y,
                        1, &zeros))
    return false;
  std::memcpy(fillDate, date, 8);
  fillDate[8] = 0;
  *prePrinted = formFlag == 'T';
  return true;
}

void Print(Filling& f, int year, int first, int last) {
  // Reprint looks the printout up by a key built the same way, so the two must change together or
  // stored printouts will no longer be found.
  const PrintoutKey key{1, f.form->document, static_cast<int32_t>(f4long(E("REK"))), 0, year};
  DeclFormPrint job{};
  job.title = f.form->title;
  job.report = f.form->report;
  job.reportWidth = f.form->width;
  job.flags = 2304 | (f.prePrinted ? 4 : 0);
  job.pageWidth = f.page.width;
  job.pageHeight = f.page.rows;
  job.prePrinted = f.prePrinted;
  job.pages = 1;
  job.first = first;
  job.last = last;
  job.key = &key;
  // The lambda captures nothing, so the filled page reaches it through job.context. Both context
  // and key point to objects living in the callers' frames, valid only while this call runs.
  job.paint = [](void* context, PrintJob* print, int number, const unsigned char*) {
    decl::Form& p = static_cast<Filling*>(context)->page;
    return write_page_edit_file(print, number, p.text.c_str(), p.bold.c_str(), p.width, p.rows, 0, -1);
  };
  job.context = &f;
  PrintDeclForm(job);
}

// Turns "20240315" into "15-03-2024". A null, short or blank date gives an empty string, which Put
// then leaves out.
std::string FullDate(const char* date) {
  if (!date || std::strlen(date) < 8 || date[0] == ' ') return {};
  return std::string(date + 6, 2) + "-" + std::string(date + 4, 2) + "-" + std::string(date, 4);
}

int Reprint(const StatementForm& form, int year) {
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  const PrintoutKey key{1, form.document, static_cast<int32_t>(f4long(E("REK"))), 0, year};
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, form.report, form.title, 2304);
  return 0;
}

// True when there is nobody to print for: the employees table is closed or the current list is
// reported empty. Without a current list only the table is checked.
bool NoPerson() {
  BrowseDefinition* b = CurrentBrowse();
  return !EmployeesBinding.table || (b && EmptyBrowseWarning(b) != 0);
}

}  // namespace

int Pit12Print(int taxYear) {
  if (!EmployeesBinding.table) return 0;
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  Filling f{&kPit12};
  char fillDate[9];
  int first = 1, last = 1;
  if (!Options(kPit12, fillDate, &f.prePrinted, &first, &last)) return 0;
  const int address = CheckEmployeeAddresses();
  if (address == kAddressRefused) return 0;
  if (!Prepare(f)) return -1;
  // Answers 1 and 3 take the registered address, any other accepted answer the address of
  // residence.
  const bool registered = address == 1 || address == 3;
  // The two lists run in parallel: index i names the same part of either address and goes to slot
  // 5 + i, so the ten parts fill slots 5 to 14. Reordering one list alone would put parts into
  // wrong boxes.
  static const char* const kRegistered[] = {"KRA", "WOJ", "POW", "GMI", "ULI", "NRD", "NRM", "MIA", "KOD", "POC"};
  static const char* const kResidence[] = {"ZKR", "ZWO", "ZPW", "ZGM", "ZUL", "ZND", "ZNM", "ZMI", "ZKO", "ZPO"};
  PutIdentifier(f);
  Put(f, 2, Text(E("NAZ")));
  Put(f, 3, Text(E("IM1")));
  Put(f, 4, Date(E("DAU")));
  for (int i = 0; i < 10; ++i) {
    std::string v = Text(E(registered ? kRegistered[i] : kResidence[i]));
    if (i == 0 && v.empty()) v = "POLSKA";
    Put(f, 5 + i, v);
  }
  // The office record must be current before the O fields are read below.
  if (TaxOfficesBinding.table) SeekEmployeeTaxOffice();
  Put(f, 15, Text(O("NAZ")));
  // The null ends the argument list. The address goes into the same slot as the office's name, one
  // row lower.
  Put(f, 15, TrimStringsToQStr_(Text(O("ULI")).c_str(), Text(O("DOM")).c_str(), Text(O("KDP")).c_str(),
                                Text(O("MIA")).c_str(), nullptr),
      1);
  Put(f, 16, FullDate(fillDate));
  PutPayer(f, 20);
  Put(f, 21, std::to_string(taxYear));
  Print(f, taxYear, first, last);
  return 0;
}

int ReprintPit12Archive(int taxYear) { return Reprint(kPit12, taxYear); }

int Pit2Print() {
  if (!EmployeesBinding.table) return 0;
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  Filling f{&kPit2};
  char fillDate[9];
  int first = 1, last = 1;
  if (!Options(kPit2, fillDate, &f.prePrinted, &first, &last)) return 0;
  if (!Prepare(f)) return -1;
  PutIdentifier(f);
  Put(f, 2, Text(E("NAZ")));
  Put(f, 3, Text(E("IM1")));
  Put(f, 4, Date(E("DAU")));
  Put(f, 5, FullDate(fillDate));
  PutPayer(f, 6);
  Print(f, WorkingYear(), first, last);
  return 0;
}

int ReprintPit2Archive() { return Reprint(kPit2, WorkingYear()); }

int Pit12MenuItem(int archive) {
  if (NoPerson()) return 0;
  char year[8] = {};
  if (!AskStatusLineText("Podaj rok podatkowy - ", year, 4)) return 0;
  const int taxYear = std::atoi(year);
  // Catches empty and non-numeric answers as well, since atoi gives 0 for them.
  if (taxYear < 1900) return 0;
  return archive == 1 ? ReprintPit12Archive(taxYear) : Pit12Print(taxYear);
}

int Pit2MenuItem(int archive) {
  if (NoPerson()) return 0;
  return archive == 1 ? ReprintPit2Archive() : Pit2Print();
}
