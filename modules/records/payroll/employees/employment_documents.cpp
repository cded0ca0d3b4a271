// The employment documents (see employment_documents.h).
#include "modules/records/payroll/employees/employment_documents.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/cash/settlement.h"
#include "common/lists/browse_search.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_file.h"
#include "env/print/page_print.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/statements/statements.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/print_lines.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Builds the employment documents from page templates and the current records, then prints and
// stores them, or reopens a stored copy. The menu routines lead to Document, which refuses without
// a person, calls PrintDocument or ReopenDocument and redraws the register; PIT-2 and PIT-12 go
// their own way after ChoosePerson. kDocuments ties a kind to its size, templates and filler, and
// EmploymentDocumentPages lays the templates and lets the filler write over them. The fillers read
// whatever records are current, so the employee must be chosen, and the taxpayer table and, for
// the certificate, the absences opened beforehand.
constexpr uint8_t kDocumentGroup = 2;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
DbfField* A(const char* name) { return BoundField(&AbsencesBinding, name); }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
int WorkingYear() { return EnvCurrent()->workingYear; }

// CCYYMMDD as DD-MM-CCYY; empty for an empty date.
std::string FullDate(const char* d) {
  if (!d || std::strlen(d) < 8 || d[0] == ' ' || d[0] == 0) return {};
  return std::string(d + 6, 2) + "-" + std::string(d + 4, 2) + "-" + std::string(d, 4);
}
// A field's bytes are not ended: the date is taken over its width.
std::string FieldDate(DbfField* f) {
  return f && !FieldIsEmpty(f) ? FullDate(std::string(f4ptr(f), f4len(f)).c_str()) : std::string();
}
// A period's date as CCYY.MM.DD.
std::string DottedDate(DbfField* f) {
  // The field must exist and hold at least eight bytes, as they are cut straight from the record:
  // 20240315 becomes 2024.03.15.
  const char* d = f4ptr(f);
  return std::string(d, 4) + "." + std::string(d + 4, 2) + "." + std::string(d + 6, 2);
}

std::string EmployeeName() { return Text(E("IM1")) + " " + Text(E("NAZ")); }
std::string EmployeeSurnameFirst() { return Text(E("NAZ")) + " " + Text(E("IM1")); }

// ---- the documents ----------------------------------------------------------------------------

using Pages = std::vector<decl::Form>;

// One document as data. The kind goes into the storage key, and width and rows hold for each page.
// A null template slot gives no page; fill must not be null, since it is called untested.
struct DocumentRow {
  int kind;
  const char* report;
  const char* title;
  int width, rows;
  int (*templates[2])();
  void (*fill)(Pages& pages, const char* today);
  bool jobTitle;  // "%s dla %s" with the surname
};

// Places are row and column counted from 0, matched to the template: a change to its layout has to
// be followed here, as in the other fillers.
void FillContract(Pages& p, const char* today) {
  decl::Form& f = p[0];
  f.Put(1, 0, Text(T("NA1")));
  f.Put(1, 90, Text(T("MIA")));
  f.Put(1, 117, FullDate(today));
  f.Put(2, 0, Text(T("NA2")));
  f.Put(3, 0, PostalLineOf(&TaxpayerBinding));
  f.Put(4, 0, StreetLineOf(&TaxpayerBinding));
  f.Put(6, 17, Text(T("REG")));
  f.Put(6, 40, Text(T("PEK")));
  f.Put(9, 15, FullDate(today));
  f.Put(10, 43, Text(T("IMIP")) + " " + Text(T("NAZP")));
  f.Put(12, 16, EmployeeName());
  f.Put(13, 16, PostalLineOf(&EmployeesBinding));
  f.Put(14, 16, StreetLineOf(&EmployeesBinding));
}

void FillAnnex(Pages& p, const char* today) {
  decl::Form& f = p[0];
  char from[9];
  // Printed on 5 December 2024, the annex applies from 20250101, written in row 22 as 01-01-2025.
  AnnexAppliesFrom(today, from);
  f.Put(2, 87, Text(T("MIA")) + ", " + FullDate(today));
  f.Put(5, 39, "1");
  f.Put(8, 33, FieldDate(E("DAP")));
  f.Put(10, 12, Text(T("NA1")));
  f.Put(11, 12, Text(T("NA2")));
  f.Put(12, 22, Text(T("NAZP")) + " " + Text(T("IMIP")));
  f.Put(14, 5, Text(T("NIP")));
  f.Put(14, 35, Text(T("REG")));
  f.Put(17, 11, EmployeeSurnameFirst());
  f.Put(18, 11, PostalLineOf(&EmployeesBinding));
  f.Put(19, 11, StreetLineOf(&EmployeesBinding));
  f.Put(22, 40, FullDate(from));
}

// The periods of a list: four to a line at the columns, then on from the
// first column of the next line.
struct PeriodList {
  int row, columns[4];
  int count = 0;
  void Add(decl::Form& f, const std::string& period) {
    // The count gives the place before it grows: the sixth period finds 5, so it goes to row + 1
    // and the second column.
    f.Put(row + count / 4, columns[count % 4], period);
    ++count;
  }
};

// The absences of the employee in the year, in date order, summed into the
// certificate's places.
void FillAbsenceSummary(Pages& p) {
  DbfTable* t = AbsencesBinding.table;
  // With the absences closed nothing is written, so the template's places for the totals stay as
  // they are.
  if (!t) return;
  const long person = f4long(E("REK"));
  decl::Form& one = p[0];
  decl::Form& two = p[1];
  PeriodList paid{57, {37, 63, 89, 115}};
  PeriodList parental{3, {27, 53, 79, 105}};
  long leaveHours = 0, unpaidDays = 0, maternityDays = 0, maternityCount = 0, parentalDays = 0,
       parentalLeaveCount = 0, childcareDays = 0, childcareCount = 0, sickDays = 0;
  // The selected tag is noted here and put back after the walk, so the table keeps its order for
  // later use.
  DbfTag* tag = d4tag_selected(t);
  d4tag_select(t, AbsencesBinding.tags[1]);
  // Any non-zero return ends the walk, not just the end of the table; the totals then cover the
  // rows read so far.
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    // The walk covers the whole table, so a row belongs to the person only when its KOD equals the
    // card's REK.
    if (d4deleted(t) || f4long(A("KOD")) != person) continue;
    const std::string code = Text(A("KGS"));
    const std::string period = DottedDate(A("DOD")) + " - " + DottedDate(A("DDO")) + ",";
    // The code decides what is gathered: N111 lists its periods, N900 adds up ILG, N800 adds up
    // ILR, the other codes named add up ILD. A code not named here changes nothing.
    if (code == "N111") paid.Add(one, period);
    else if (code == "N900") leaveHours += f4long(A("ILG"));
    else if (code == "N800") unpaidDays += f4long(A("ILR"));
    else if (code == "N327") {
      maternityDays += f4long(A("ILD"));
      ++maternityCount;
    } else if (code == "N319") {
      parentalDays += f4long(A("ILD"));
      ++parentalLeaveCount;
    } else if (code == "N121" || code == "N122") {
      childcareDays += f4long(A("ILD"));
      ++childcareCount;
      // These two codes share one sum and one count, and their periods are listed on the second
      // page as well.
      parental.Add(two, period);
    } else if (code == "N331" || code == "N333") {
      sickDays += f4long(A("ILD"));
    }
  }
  d4tag_select(t, tag);
  // A total without any rows is written as 0, not left blank.
  one.Put(48, 73, std::to_string(leaveHours));
  one.Put(50, 51, std::to_string(unpaidDays));
  one.Put(60, 49, std::to_string(maternityDays));
  one.Put(60, 56, std::to_string(maternityCount));
  one.Put(62, 49, std::to_string(parentalDays));
  one.Put(62, 56, std::to_string(parentalLeaveCount));
  two.Put(2, 31, std::to_string(childcareDays));
  two.Put(4, 14, std::to_string(childcareCount));
  two.Put(14, 53, std::to_string(sickDays));
}

void FillCertificate(Pages& p, const char* today) {
  decl::Form& f = p[0];
  f.Put(0, 115, FullDate(today));
  f.Put(0, 0, Text(T("NA1")));
  f.Put(1, 0, Text(T("NA2")));
  f.Put(2, 0, PostalLineOf(&TaxpayerBinding));
  f.Put(3, 0, StreetLineOf(&TaxpayerBinding));
  const std::string nip = Text(T("NIP"));
  f.Put(6, 24, nip.empty() ? Text(T("REG")) : nip);
  f.Put(10, 12, EmployeeSurnameFirst());
  f.Put(13, 21, FieldDate(E("DAU")));
  f.Put(15, 28, Text(T("NA1")));
  f.Put(16, 28, Text(T("NA2")));
  f.Put(18, 17, FieldDate(E("DAP")));
  f.Put(18, 36, FieldDate(E("DAZ")));
  char fraction[24];
  // WY1 of 3 and WY2 of 4 print as 3/4.
  std::snprintf(fraction, sizeof fraction, "%i/%i", static_cast<int>(f4long(E("WY1"))),
                static_cast<int>(f4long(E("WY2"))));
  f.Put(18, 78, fraction);
  f.Put(30, 15, Text(E("STN")));
  FillAbsenceSummary(p);
}

// Leaves the questionnaires as bare templates while keeping their fill pointer callable.
void FillNothing(Pages&, const char*) {}

// Shared by the notices. With today, row 13 takes today's date and DAP moves down to row 15;
// without it DAP itself stands in row 13 and today is not read.
void FillNotice(Pages& p, int dateColumn, bool withToday, const char* today) {
  decl::Form& f = p[0];
  f.Put(8, 54, EmployeeSurnameFirst());
  if (withToday) {
    f.Put(13, dateColumn, FullDate(today));
    f.Put(15, dateColumn, FieldDate(E("DAP")));
  } else {
    f.Put(13, dateColumn, FieldDate(E("DAP")));
  }
}
void FillWithoutPeriod(Pages& p, const char* today) { FillNotice(p, 58, true, today); }
void FillWithPeriod(Pages& p, const char* today) { FillNotice(p, 58, false, today); }
void FillConditions(Pages& p, const char* today) { FillNotice(p, 54, false, today); }

// Rows are found by kind, so their order is free. The kind numbers are part of the keys of stored
// printouts: a renumbered kind would no longer find its earlier copies. The shortened notice
// shares the filler of the notice with a period, on its own template.
const DocumentRow kDocuments[] = {
    {kContract, "UMO", "Umowa o pracę"_cp, 129, 63, {RecordsResource<394>, nullptr}, FillContract, true},
    {kAnnex, "AUM", "Aneks do umowy o pracę"_cp, 110, 63, {RecordsResource<395>, nullptr}, FillAnnex, true},
    {kCertificate, "SWI", "Świadectwo pracy"_cp, 125, 63, {RecordsResource<396>, RecordsResource<397>},
     FillCertificate, true},
    {kQuestionnaireEmployee, "KWO", "Kwestionariusz pracownika", 114, 41, {RecordsResource<398>, nullptr},
     FillNothing, true},
    {kQuestionnaireApplicant, "KWU", "Kwestionariusz osoby ubiegającej się o pracę"_cp, 114, 53,
     {RecordsResource<399>, nullptr}, FillNothing, false},
    {kNoticeWithoutPeriod, "ZBW", "Bez wypowiedzenia", 108, 34, {RecordsResource<400>, nullptr}, FillWithoutPeriod,
     true},
    {kNoticeWithPeriod, "ZZW", "Za wypowiedzeniem", 108, 36, {RecordsResource<401>, nullptr}, FillWithPeriod, true},
    {kNoticeShortened, "ZSW", "Skrócony okres wypowiedzenia"_cp, 108, 38, {RecordsResource<402>, nullptr},
     FillWithPeriod, true},
    {kNoticeOfConditions, "WWU", "Wypowiedzenie warunków"_cp, 110, 58, {RecordsResource<403>, nullptr},
     FillConditions, true},
};

const DocumentRow* DocumentOf(int kind) {
  for (const DocumentRow& d : kDocuments)
    if (d.kind == kind) return &d;
  return nullptr;
}

// One page for each template present, in slot order. Template lines beyond the document's rows are
// dropped.
Pages BlankPages(const DocumentRow& d) {
  Pages pages;
  for (int (*page)() : d.templates) {
    if (!page) continue;
    decl::Form f(d.rows, d.width);
    const std::vector<std::string> lines = decl::TemplateLines(page());
    for (std::size_t r = 0; r < lines.size() && static_cast<int>(r) < f.rows; ++r)
      f.Put(static_cast<int>(r), 0, lines[r], 1, true);
    pages.push_back(std::move(f));
  }
  return pages;
}

bool NoPerson() {
  BrowseDefinition* b = CurrentBrowse();
  return !EmployeesBinding.table || (b && EmptyBrowseWarning(b) != 0);
}

int Redraw() {
  BrowseDefinition* b = CurrentBrowse();
  // Record 0 is passed when the table stands on no record. The table must be open, which NoPerson
  // or ChoosePerson has tested before.
  if (b) browse_call(0, d4recno(EmployeesBinding.table) >= 1 ? d4recno(EmployeesBinding.table) : 0);
  return 0;
}

// Printing and reopening must build the same key. An annex of March for REK 12 in working year
// 2024 gives 2, 13, 12, 3, 2024; the other documents keep month 0. The year is the working year,
// not that of the print date.
PrintoutKey KeyOf(int kind, int month) {
  return PrintoutKey{kDocumentGroup, static_cast<uint8_t>(kind), static_cast<int32_t>(f4long(E("REK"))), month,
                     WorkingYear()};
}

// Handed to PrintStoredPages, with the Pages of PrintDocument behind user. Gives the number of
// pages finished, fewer than all when one cannot be begun.
int FillPrint(PrintContext* ctx, void* user) {
  const Pages& pages = *static_cast<const Pages*>(user);
  int done = 0;
  for (const decl::Form& page : pages) {
    PrintDefinePage(ctx, nullptr, page.width, page.rows, 0, 0, nullptr, nullptr, 0);
    if (!PrintBeginPage(ctx)) return done;
    for (int r = 0; r < page.rows; ++r) {
      // The page is one string without line ends: row 2 of a page 129 wide starts at 258.
      const std::size_t at = static_cast<std::size_t>(r * page.width);
      const std::string text = page.text.substr(at, static_cast<std::size_t>(page.width));
      const std::string bold = page.bold.substr(at, static_cast<std::size_t>(page.width));
      PrintString(ctx, kPtCell, r, 0, kPtValue, text.c_str(), static_cast<unsigned>(kPtTemplate));
      PrintString(ctx, kPtCell, r, 0, kPtValue, bold.c_str(), 0u);
    }
    PrintEndPage(ctx);
    ++done;
  }
  return done;
}

// A document printed anew and kept under its key.
int PrintDocument(int kind, int month) {
  const DocumentRow* d = DocumentOf(kind);
  if (!d) return 0;
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  const char* today = get_cur_das(0);
  char day[9];
  // Eight digits and the terminator, copied so that the pages do not depend on the buffer behind
  // get_cur_das.
  std::memcpy(day, today, 9);
  Pages pages = EmploymentDocumentPages(kind, day);
  const PrintoutKey key = KeyOf(kind, month);
  std::string jobTitle = d->jobTitle ? std::string(d->title) + " dla " + Text(E("NAZ")) : std::string(d->title);
  // The printout holds pointers to the job title and the key, so both must live until
  // PrintStoredPages returns.
  StoredPrintout printout{EmployeesBinding.table, d->report, d->title, d->width, 0, jobTitle.c_str(), &key};
  printout.keepUnprinted = true;
  PrintStoredPages(printout, d->rows, static_cast<int>(pages.size()), FillPrint, &pages);
  return 0;
}

int ReopenDocument(int kind, int month) {
  const DocumentRow* d = DocumentOf(kind);
  if (!d) return 0;
  const PrintoutKey key = KeyOf(kind, month);
  edytuj_i_drukuj_archiwum(EmployeesBinding.table, &key, d->report, d->title, 0);
  return 0;
}

int Document(int kind, int archive, int month = 0) {
  if (NoPerson()) return 0;
  if (archive == 1) ReopenDocument(kind, month);
  else PrintDocument(kind, month);
  return Redraw();
}

// A choice of the " WYBIERZ " list: the kind, or 0 on Esc.
int ChooseVariant(const char* const* list, const int* kinds, int count) {
  // Entry 0 of the list is a blank line, so position 1 belongs to kinds[0].
  const int position = get_menu_function(" WYBIERZ ", list, 1, 10, 20);
  return position >= 1 && position <= count ? kinds[position - 1] : 0;
}

// A number asked on the status line with the value offered; false on Esc.
bool AskNumber(const char* prompt, int width, int offered, int* value) {
  char text[8] = {};
  // The answer is turned into a number without a test, letters giving 0, so the callers check the
  // range.
  if (!AskStatusLineValue(prompt, text, width, std::to_string(offered).c_str())) return false;
  *value = std::atoi(text);
  return true;
}

// The person of PIT-2 or PIT-12 chosen from the register and the register
// on him; false (the register from the top) on Esc.
bool ChoosePerson() {
  if (!EmployeesBinding.table) return false;
  if (!PickEmployeeFromList(nullptr)) {
    if (CurrentBrowse()) browse_call(0, 0);
    return false;
  }
  Redraw();
  return true;
}

}  // namespace

// 20241205 gives 12; the two digits are copied out first, as atoi would otherwise read on into the
// day.
int AnnexMonth(const char* today) { return std::atoi(std::string(today + 4, 2).c_str()); }

void AnnexAppliesFrom(const char* today, char out[9]) {
  int year = std::atoi(std::string(today, 4).c_str());
  int month = AnnexMonth(today) + 1;
  // December: 12 + 1 is 13, which becomes month 1 of the next year.
  if (month > 12) {
    month = 1;
    ++year;
  }
  std::snprintf(out, 9, "%04d%02d01", year, month);
}

std::vector<decl::Form> EmploymentDocumentPages(int kind, const char* today) {
  const DocumentRow* d = DocumentOf(kind);
  if (!d) return {};
  Pages pages = BlankPages(*d);
  // The fillers take the first page untested, so none may be called without one.
  if (pages.empty()) return pages;
  if (kind == kCertificate) {
    // A certificate of two pages even when its second template is missing.
    while (pages.size() < 2) pages.emplace_back(d->rows, d->width);
  }
  d->fill(pages, today);
  return pages;
}

int EmploymentContractItem(int archive) { return Document(kContract, archive); }

int EmploymentAnnexItem(int archive) {
  if (NoPerson()) return 0;
  // A new annex is stored under the month of its printing, so that is the month to enter when it
  // is reopened.
  if (archive != 1) return Document(kAnnex, 0, AnnexMonth(get_cur_das(0)));
  int month = 1;
  if (!AskNumber("Podaj miesiąc - "_cp, 2, 1, &month) || month < 1 || month > 12) return Redraw();
  return Document(kAnnex, 1, month);
}

int EmploymentCertificateItem(int archive) {
  if (NoPerson()) return 0;
  if (archive == 1) return Document(kCertificate, 1);
  // Must stay in use until Document below has built the pages. Reopening needs no absences, as the
  // stored copy is not computed again.
  TableUse absences(&AbsencesBinding, [] { return OpenAbsencesTable(0, 0); });
  // Printing goes on after this message; without the table the certificate gets no absence totals.
  if (!absences.ok()) Uwaga("Błód otwarcia bazy nieobecności!"_cp);
  return Document(kCertificate, 0);
}

int EmploymentQuestionnaireItem(int archive) {
  if (NoPerson()) return 0;
  static const char* const kList[] = {"                                  ", "1. pracownika",
                                      "2. osoby ubiegającej się o pracę"_cp, nullptr};
  static const int kKinds[] = {kQuestionnaireEmployee, kQuestionnaireApplicant};
  const int kind = ChooseVariant(kList, kKinds, 2);
  return kind ? Document(kind, archive) : 0;
}

int EmploymentNoticeItem(int archive) {
  if (NoPerson()) return 0;
  static const char* const kList[] = {"                                      ", "1. zwolnienie bez wypowiedzenia",
                                      "2. zwolnienie za wypowiedzeniem", "3. zwolnienie ze skróconym okresem"_cp,
                                      "4. wypowiedzenie warunków umowy"_cp, nullptr};
  static const int kKinds[] = {kNoticeWithoutPeriod, kNoticeWithPeriod, kNoticeShortened, kNoticeOfConditions};
  const int kind = ChooseVariant(kList, kKinds, 4);
  return kind ? Document(kind, archive) : 0;
}

int EmploymentPit2Item(int archive) {
  if (!ChoosePerson()) return 0;
  return archive == 1 ? ReprintPit2Archive() : Pit2Print();
}

int EmploymentPit12Item(int archive) {
  if (!ChoosePerson()) return 0;
  int year = WorkingYear();
  // Esc, or a year under 1900, which also catches text read as 0, ends without printing.
  if (!AskNumber("Podaj rok podatkowy - ", 4, year, &year) || year < 1900) return 0;
  return archive == 1 ? ReprintPit12Archive(year) : Pit12Print(year);
}
