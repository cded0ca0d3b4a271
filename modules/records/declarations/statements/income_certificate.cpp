// The income certificate (see income_certificate.h).
#include "modules/records/declarations/statements/income_certificate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/cash/settlement.h"
#include "common/decl/form_page.h"
#include "common/decl/form_print.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/lists/dialog_pages.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/words.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/components/benefit_calculation.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Prepares a certificate of a picked employee's average net and gross pay over up to three months
// before the issue date. The menu function copies the employee into a CertificateRecord, computes
// the months, runs a dialog bound directly to the record's buffers and prints what the record
// holds after editing. The dialog's rules reach that record through g_record, which is set just
// while the window runs. Storing a date recalculates the months; storing an amount recalculates
// the averages alone. The month amounts add up salary and contract rows from the tables of the
// year each month belongs to.
enum : unsigned {
  kMsgFixedTermTo = 162, kMsgTwoMonths = 164, kMsgThreeMonths = 165, kMsgOneMonth = 166, kMsgNotice = 182,
  kMsgNoNotice = 183, kMsgGarnishment = 265, kMsgNoBankruptcy = 289, kMsgLiquidation = 290,
};
constexpr int kFilterKeep = 45, kFilterSkip = 40;
constexpr int kRows = 51, kWidth = 110;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
constexpr const char* kTitle = "ZAŚWIADCZENIE O ZAROBKACH"_cp;

// Reads the employee the table stands on; unlike T it does not test the table, so the menu
// function refuses to start when the employees are not open.
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
int WorkingYear() { return EnvCurrent()->workingYear; }

// The field is read by length, exactly eight characters. A missing field gives eight blanks, so
// callers can copy eight bytes in either case.
std::string DateText(DbfField* f) {
  if (!f) return std::string(8, ' ');
  return std::string(f4ptr(f), 8);
}
bool Blank(const char* date) { return !date || date[0] == ' ' || date[0] == 0; }
// Turns "20240305" into "05-03-2024"; a blank date gives an empty string, so the printout shows
// nothing in its place.
std::string FullDate(const char* date) {
  if (Blank(date)) return {};
  return std::string(date + 6, 2) + "-" + std::string(date + 4, 2) + "-" + std::string(date, 4);
}
std::string Amount(double v) {
  char text[32];
  // Adding 0.0 turns a negative zero into a plain one: -0.001 rounds to -0.0 and would otherwise
  // print as "-0.00".
  std::snprintf(text, sizeof text, "%.2f", ROUND(v, 2) + 0.0);
  return text;
}

// The rows of one table whose seek key is the person and month, walked in
// tag order while both match; `add` gets each live row.  False when the
// table's lock was given up or the table is missing.
template <typename Seek, typename Month, typename Add>
bool SumRows(TableBinding* b, Seek seek, Month monthOf, long person, int month, Add add) {
  // Rows are matched by person and month without the year, so the binding must already hold the
  // table of the wanted year; MonthIncomeSums sees to that.
  DbfTable* t = b->table;
  if (!t) return false;
  const int lock = set_lock(t, -1);
  if (lock != 0) return false;
  if (seek(person, month) == 0) {
    // A deleted row is passed over but does not end the walk. The first row of another person or
    // month does, which relies on the tag keeping equal keys together.
    for (int rc = 0; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
      if (f4long(BoundField(b, "KOD")) != person || monthOf() != month) break;
      if (!d4deleted(t)) add();
    }
  }
  // Reached on every path once the lock is held, also when the seek found nothing.
  d4unlock(t);
  return true;
}

// The text of the identifier kind the certificate names.
const char* DocumentKind(char kind) {
  switch (kind) {
    case '1': return "zagraniczny numer identyfikacyjny TIN";
    case '2': return "zagraniczny numer ubezpieczeniowy";
    case '3': return "paszport zagraniczny";
    case '4': return "zagraniczny urzędowy dokument tożsamości"_cp;
    case '8': return "inny zagraniczny identyfikator podatkowy";
    case '9': return "inny zagraniczny dokument tożsamości"_cp;
    case 'D': return "dowód osobisty"_cp;
    case 'N': return "NIP";
    case 'P': return "PESEL";
    case 'S': return "paszport polski";
    default: return "";
  }
}

// ---- the dialog's record --------------------------------------------------------------

struct CertificateRecord {
  // The buffers are one byte longer than the text they hold. FillRecord copies eight bytes into
  // the dates and sets no terminator, so the record must start zeroed.
  char issueDate[9];
  char place[26];
  int address;              // 'K' or 'M'
  char surname[31], firstName[16];
  char street[31], house[10], flat[10];
  char postal[7], town[26];
  char documentKind[41], documentNumber[31];
  char pesel[12];
  char position[51];
  char contractDate[9];
  char fixedTerm[2];
  char termEnd[9];
  char garnished[2];
  double garnishment;
  int notice;               // 1 notice, 2 probation, 3 none
  int firmState;            // 1 bankruptcy, 2 liquidation, 3 none
  bool oneMonth;
  // Row 2 is the month just before the issue date and row 0 the earliest, so a certificate for one
  // month uses the last row.
  char label[3][24];
  char noData[3][12];
  double net[3], gross[3];
  double averageNet, averageGross;
  long person;
  CertificateMonths months;
  // The control array belongs to IncomeCertificateMenu. It is null outside the dialog, and
  // ShowRows then does nothing.
  WigetDefinition* controls;
};
// The rules are plain functions without a pointer to the record, so they find it here; null means
// no dialog is running.
CertificateRecord* g_record = nullptr;

// Cuts a longer text to size - 1 bytes and always terminates it.
void Copy(char* to, std::size_t size, const std::string& text) { std::snprintf(to, size, "%s", text.c_str()); }

// Needs the employees table on the picked person and the taxpayer table open for the place of
// issue. What it sets are defaults that the user may change in the dialog.
void FillRecord(CertificateRecord& r) {
  std::memcpy(r.issueDate, get_cur_das(0), 8);
  Copy(r.place, sizeof r.place, Text(T("MIA")));
  r.address = f4char(E("PLE")) == 'M' ? 'M' : 'K';
  Copy(r.surname, sizeof r.surname, Text(E("NAZ")));
  Copy(r.firstName, sizeof r.firstName, Text(E("IM1")));
  const std::string post = Text(E("POC")), town = Text(E("MIA"));
  // When the post office differs from the town, the post office becomes the town and the town goes
  // before the street: POC "B", MIA "A", ULI "Polna" give the town "B" and the street "A Polna".
  if (post.empty() || post == town) {
    Copy(r.town, sizeof r.town, town);
    Copy(r.street, sizeof r.street, Text(E("ULI")));
  } else {
    Copy(r.town, sizeof r.town, post);
    Copy(r.street, sizeof r.street, town + " " + Text(E("ULI")));
  }
  Copy(r.house, sizeof r.house, Text(E("NRD")));
  Copy(r.flat, sizeof r.flat, Text(E("NRM")));
  Copy(r.postal, sizeof r.postal, Text(E("KOD")));
  const char kind = f4char(E("TID"));
  Copy(r.documentKind, sizeof r.documentKind, DocumentKind(kind));
  // The number of an identity card or a Polish passport is in NUD; for every other kind it is
  // taken from RE3.
  Copy(r.documentNumber, sizeof r.documentNumber, Text(E(kind == 'D' || kind == 'S' ? "NUD" : "RE3")));
  Copy(r.pesel, sizeof r.pesel, Text(E("PES")));
  Copy(r.position, sizeof r.position, Text(E("STN")));
  std::memcpy(r.contractDate, DateText(E("DAP")).c_str(), 8);
  std::memcpy(r.termEnd, DateText(E("DAZ")).c_str(), 8);
  r.fixedTerm[0] = 'N';
  r.garnished[0] = 'N';
  r.notice = 3;
  r.firmState = 3;
  r.person = f4long(E("REK"));
}

void MarkRedraw() {
  if (g_record) RedrawAllWigets(g_record->controls);
}

// The divisor is the number of months shown, not of those with data: 3000, 3000 and an empty month
// average 2000.00. Rows not shown must be 0, as all three are added up. No months give 0 instead
// of a division by zero.
void Averages(CertificateRecord& r) {
  const int n = r.months.count;
  r.averageNet = n ? ROUND((r.net[0] + r.net[1] + r.net[2]) / n, 2) : 0;
  r.averageGross = n ? ROUND((r.gross[0] + r.gross[1] + r.gross[2]) / n, 2) : 0;
}

// The month rows shown, and "brak danych" where a shown row found nothing.
void ShowRows(CertificateRecord& r) {
  if (!r.controls) return;
  // A control is found by the address of the buffer it was defined with, so the pointers passed
  // here must be the ones BuildDialog used. That is why each row has its own "brak danych" buffer
  // rather than one shared text.
  auto show = [&](const void* source, bool on) {
    if (WigetDefinition* c = WigetBySource(r.controls, source)) StateOfWigets_(kWsHidden, on ? 0 : 1, c, nullptr);
  };
  for (int i = 0; i < 3; ++i) {
    show(r.label[i], r.months.shown[i]);
    show(&r.net[i], r.months.shown[i]);
    show(&r.gross[i], r.months.shown[i]);
    show(r.noData[i], r.months.shown[i] && !r.months.found[i]);
  }
}

// Overwrites the three rows, including amounts the user has typed, so it runs at the start and
// after a date is stored, not after an amount. Averages needs the new month count, hence the
// order.
void Recompute(CertificateRecord& r) {
  r.months = ComputeCertificateMonths(r.person, r.issueDate, r.contractDate, r.oneMonth);
  for (int i = 0; i < 3; ++i) {
    r.net[i] = r.months.net[i];
    r.gross[i] = r.months.gross[i];
    if (r.months.shown[i]) {
      // Twelve characters of the month's name and four digits of the year make 16, which fits the
      // 17 columns of the control.
      std::snprintf(r.label[i], sizeof r.label[i], "%-12.12s%4d", MonthTable[r.months.month[i] - 1].name,
                    r.months.year[i]);
    } else {
      r.label[i][0] = 0;
    }
  }
  Averages(r);
  ShowRows(r);
  MarkRedraw();
}

int DatesRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored && g_record) Recompute(*g_record);
  return 0;
}
// Keeps the typed amount and recalculates the averages from it; calling Recompute here would
// replace it with the sum from the tables.
int CellsRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored && g_record) {
    Averages(*g_record);
    MarkRedraw();
  }
  return 0;
}
// The end date and the garnished amount are entered only with 'T'.
void SwitchStates(CertificateRecord& r) {
  // Only the entry is blocked: the date or amount stays in the record after a change back to 'N',
  // and FillPage tests the switch before printing it.
  if (WigetDefinition* c = WigetBySource(r.controls, r.termEnd))
    StateOfWigets_(kWsDisabled, r.fixedTerm[0] == 'T' ? 0 : 1, c, nullptr);
  if (WigetDefinition* c = WigetBySource(r.controls, &r.garnishment))
    StateOfWigets_(kWsDisabled, r.garnished[0] == 'T' ? 0 : 1, c, nullptr);
  MarkRedraw();
}
int SwitchRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored && g_record) SwitchStates(*g_record);
  return 0;
}

// The number beside each text is what the list stores in the record, and FillPage compares against
// the same values. The null entry ends the list.
const CodeListEntry kAddress[] = {{"1. Pani ", 'K'}, {"2. Pan  ", 'M'}, {nullptr, 0}};
const CodeListEntry kNotice[] = {{"1. wypowiedzenia umowy o pracę"_cp, 1}, {"2. próbnym"_cp, 2}, {"3.", 3}, {nullptr, 0}};
const CodeListEntry kFirmState[] = {{"1. upadłości"_cp, 1}, {"2. likwidacji", 2}, {"3.", 3}, {nullptr, 0}};

void Label(int row, int col, const char* text) { DefineWigetEx(row, col, text, 0, kWigetLabel); }
// The length leaves out the terminator, so it has to be one less than the buffer's size; the
// visible width is capped at 50 columns.
WigetDefinition* TextField(int row, int col, char* buffer, int length) {
  return DefineWigetEx(row, col, buffer, length, kWigetText | WigetTextWidth(std::min(length, 50)));
}

// Binds the controls to the record's own buffers, so the record must stay at the same address
// while the window is open. It defines 55 controls, which must fit the 80 that
// IncomeCertificateMenu allocates.
void BuildDialog(CertificateRecord& r) {
  Label(1, 1, "Data wystawienia");
  if (WigetDefinition* w = DefineWigetEx(1, 19, r.issueDate, 0, kWigetDate)) w->routine = DatesRule;
  Label(1, 32, "Miejscowość"_cp);
  TextField(1, 45, r.place, 25);
  DefineWigetEx(2, 1, &r.address, reinterpret_cast<intptr_t>(kAddress), kWigetCodeList);
  TextField(2, 12, r.surname, 30);
  TextField(2, 44, r.firstName, 15);
  Label(3, 1, "ulica");
  TextField(3, 12, r.street, 30);
  Label(3, 44, "nr");
  TextField(3, 47, r.house, 9);
  Label(3, 58, "m.");
  TextField(3, 61, r.flat, 9);
  Label(4, 1, "kod");
  DefineWigetEx(4, 12, r.postal, 6, kWigetText | WigetTextWidth(6) | kWigetPostal);
  TextField(4, 20, r.town, 25);
  Label(5, 1, "dokument");
  TextField(5, 12, r.documentKind, 40);
  Label(6, 1, "numer");
  TextField(6, 12, r.documentNumber, 30);
  Label(6, 44, "PESEL");
  TextField(6, 51, r.pesel, 11);
  Label(7, 1, "stanowisko");
  TextField(7, 12, r.position, 50);
  Label(8, 1, "Data zawarcia umowy o pracę"_cp);
  if (WigetDefinition* w = DefineWigetEx(8, 30, r.contractDate, 0, kWigetDate)) w->routine = DatesRule;
  Label(9, 1, "Umowa zawarta na czas określony"_cp);
  if (WigetDefinition* w = DefineWigetEx(9, 33, r.fixedTerm, 0, kWigetSwitch)) w->routine = SwitchRule;
  Label(9, 37, "do dnia");
  DefineWigetEx(9, 45, r.termEnd, 0, kWigetDate);
  Label(10, 1, "Wynagrodzenie jest obciążone z tytułu wyroków sądowych"_cp);
  if (WigetDefinition* w = DefineWigetEx(10, 56, r.garnished, 0, kWigetSwitch)) w->routine = SwitchRule;
  Label(10, 60, "kwotą"_cp);
  DefineWigetEx(10, 66, &r.garnishment, 0, kWigetAmount | kWigetNotNegative);
  Label(11, 1, "Pracownik znajduje się w okresie"_cp);
  DefineWigetEx(11, 35, &r.notice, reinterpret_cast<intptr_t>(kNotice), kWigetCodeList);
  Label(12, 1, "Zakład znajduje się w stanie"_cp);
  DefineWigetEx(12, 35, &r.firmState, reinterpret_cast<intptr_t>(kFirmState), kWigetCodeList);
  Label(14, 20, "netto");
  Label(14, 36, "brutto");
  for (int i = 0; i < 3; ++i) {
    DefineWigetEx(15 + i, 1, r.label[i], 17, kWigetText | WigetTextWidth(17) | kWigetReadOnly);
    if (WigetDefinition* w = DefineWigetEx(15 + i, 18, &r.net[i], 0, kWigetAmount)) w->routine = CellsRule;
    if (WigetDefinition* w = DefineWigetEx(15 + i, 34, &r.gross[i], 0, kWigetAmount)) w->routine = CellsRule;
    std::snprintf(r.noData[i], sizeof r.noData[i], "brak danych");
    Label(15 + i, 50, r.noData[i]);
  }
  Label(18, 1, "średnia"_cp);
  // Read-only because the averages follow from the rows above; Averages would overwrite a typed
  // value at the next change.
  DefineWigetEx(18, 18, &r.averageNet, 0, kWigetAmount | kWigetReadOnly);
  DefineWigetEx(18, 34, &r.averageGross, 0, kWigetAmount | kWigetReadOnly);
}

// ---- the printout ---------------------------------------------------------------------

const char* PeriodText(int months) {
  return RcQStr(months == 1 ? kMsgOneMonth : months == 2 ? kMsgTwoMonths : kMsgThreeMonths);
}

// The amount in words over two lines of at most 80 characters from column 9.
void Words(decl::Form& page, int row, double amount) {
  char first[81] = {}, second[81] = {};
  const std::string words = slownie(amount, "PLN");
  div_str(words.c_str(), static_cast<int>(words.size()), first, 80, second, 80, nullptr);
  std::string a(first), b(second);
  // When the text is all blanks the search returns npos, and adding 1 wraps to 0, so the whole
  // string is erased.
  a.erase(a.find_last_not_of(' ') + 1);
  b.erase(b.find_last_not_of(' ') + 1);
  page.Put(row, 9, a);
  page.Put(row + 1, 9, b);
}

// Lays the template down first and writes the values over it, so the order matters. The row and
// column numbers belong to template 373 and have to change together with it.
void FillPage(decl::Form& page, const CertificateRecord& r) {
  const std::vector<std::string> lines = decl::TemplateLines(RecordsResource<373>());
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < page.rows; ++i)
    page.Put(static_cast<int>(i), 0, lines[i], 1, true);
  const std::string placeDate = Trim(r.place) + " " + FullDate(r.issueDate);
  // Right-aligned to end before column 108: a text of 19 characters starts at column 89. A text
  // too long for that starts at column 0.
  page.Put(0, std::max(0, 108 - static_cast<int>(placeDate.size())), placeDate);
  const Environment* env = EnvCurrent();
  page.Put(0, 0, Trim(env->firmName1));
  page.Put(1, 0, Trim(env->firmName2));
  page.Put(2, 0, JoinNameAddress(nullptr, T("POC"), T("MIA"), T("ULI"), T("NRD"), T("NRM")));
  const std::string post = Text(T("POC")).empty() ? Text(T("MIA")) : Text(T("POC"));
  page.Put(3, 0, Text(T("KOD")) + " " + post);
  page.Put(4, 4, Text(T("NIP")));
  page.Put(4, 28, Text(T("REG")));
  const bool man = r.address == 'M';
  page.Put(11, 19, man ? "Pan " : "Pani");
  page.Put(11, 24, Trim(r.surname) + " " + Trim(r.firstName));
  page.Put(13, 10, man ? "y" : "a");
  page.Put(13, 12, Trim(r.postal) + " " + Trim(r.town));
  std::string street = Trim(r.street) + " " + Trim(r.house);
  if (!Trim(r.flat).empty()) street += std::string(" m. ") + Trim(r.flat);
  page.Put(14, 12, street);
  page.Put(16, 20, Trim(r.documentKind));
  page.Put(16, 76, Trim(r.documentNumber));
  page.Put(18, 9, Trim(r.pesel));
  page.Put(20, 31, Trim(r.position));
  page.Put(22, 43, FullDate(r.contractDate));
  if (r.fixedTerm[0] == 'T')
    page.Put(22, 62, std::string(RcQStr(kMsgFixedTermTo)) + " " + FullDate(r.termEnd) + ".");
  // The period text completes the template's line ("... brutto z"), one
  // blank after it, and the average follows one blank after the period.
  const std::string period = PeriodText(r.months.count);
  const int periodWidth = static_cast<int>(period.size());
  // Gives the column two past the line's last character, but not less than the given minimum: a
  // line ending in column 35 puts the period at 37. A template without that row gives the minimum.
  auto after = [&](std::size_t row, int at) {
    if (row >= lines.size()) return at;
    const std::size_t end = lines[row].find_last_not_of(' ');
    return end == std::string::npos ? at : std::max(at, static_cast<int>(end) + 2);
  };
  const int grossAt = after(24, 31), netAt = after(27, 30);
  page.Put(24, grossAt, period);
  page.Put(24, grossAt + periodWidth + 1, Amount(r.averageGross) + " zł."_cp);
  Words(page, 25, r.averageGross);
  page.Put(27, netAt, period);
  page.Put(27, netAt + periodWidth + 1, Amount(r.averageNet) + " zł."_cp);
  Words(page, 28, r.averageNet);
  if (r.garnished[0] == 'T') {
    const std::string text = RcQStr(kMsgGarnishment);
    // The template's row is blanked over the full width first, otherwise the end of a longer
    // printed sentence would show behind the new text.
    page.Put(31, 0, std::string(kWidth, ' '), 1, true);
    page.Put(31, 0, text + " " + Amount(r.garnishment) + " zł."_cp);
    page.Put(32, 0, "słownie:"_cp);
    Words(page, 32, r.garnishment);
  }
  // The template's own sentence in row 35 stands for probation (2), so it is replaced for the
  // other choices. Row 37 works the same way with bankruptcy (1).
  if (r.notice != 2) {
    page.Put(35, 0, std::string(kWidth, ' '), 1, true);
    page.Put(35, 0, RcQStr(r.notice == 1 ? kMsgNotice : kMsgNoNotice));
  }
  if (r.firmState != 1) {
    page.Put(37, 0, std::string(kWidth, ' '), 1, true);
    page.Put(37, 0, RcQStr(r.firmState == 2 ? kMsgLiquidation : kMsgNoBankruptcy));
  }
}

int PrintIncomeCertificate(const CertificateRecord& r) {
  decl::Form page(kRows, kWidth);
  FillPage(page, r);
  // The archive branch of IncomeCertificateMenu builds its key from the same parts and passes the
  // same "ZAP" and 2304. Change them in both places, or archived certificates would be looked up
  // under another key.
  const PrintoutKey key{2, 12, static_cast<int32_t>(r.person), 0, WorkingYear()};
  const std::string title = PrintfQStr("%s dla %s", kTitle, Trim(r.surname).c_str());
  DeclFormPrint job{};
  job.title = title.c_str();
  job.report = "ZAP";
  job.reportWidth = kWidth;
  job.flags = 2304;
  job.pageWidth = kWidth;
  job.pageHeight = kRows;
  job.pages = 1;
  job.first = 1;
  job.last = 1;
  job.key = &key;
  // A lambda without captures, so that it can be stored as a plain function pointer; the page
  // comes through job.context. Both are locals that must outlive the PrintDeclForm call.
  job.paint = [](void* context, PrintJob* print, int number, const unsigned char*) {
    decl::Form& f = *static_cast<decl::Form*>(context);
    return write_page_edit_file(print, number, f.text.c_str(), f.bold.c_str(), f.width, f.rows, 0, -1);
  };
  job.context = &page;
  return PrintDeclForm(job);
}

// Keeps in the pick list the people whose ROD is 'P' or 'W' and skips the others.
int CertificatePersonFilter(intptr_t) {
  const char kind = f4char(E("ROD"));
  return kind == 'P' || kind == 'W' ? kFilterKeep : kFilterSkip;
}

}  // namespace

// Counts calendar months and ignores the days: from 20211115 to 20220203 is 3. The result is
// negative when b lies in an earlier month than a.
int MonthsBetween(const char* a, const char* b) {
  return (date4year(b) * 12 + date4month(b)) - (date4year(a) * 12 + date4month(a));
}

// Adds salary and contract rows together. The result tells whether a live row was found, not
// whether the amounts differ from 0, so a month paid 0 does not count as missing.
bool MonthIncomeSums(int month, int year, long person, double* net, double* gross) {
  *net = 0;
  *gross = 0;
  bool found = false;
  auto salaries = [&] {
    SumRows(&SalariesBinding, SeekSalaryByEmployeeMonth, [] { return f4long(BoundField(&SalariesBinding, "MIE")); },
            person, month, [&] {
              *gross += f4double(BoundField(&SalariesBinding, "BRP"));
              *net += f4double(BoundField(&SalariesBinding, "ZAZ"));
              found = true;
            });
  };
  auto contracts = [&] {
    SumRows(&ContractsBinding, SeekContractByEmployeeMonth,
            [] { return date4month(f4ptr(BoundField(&ContractsBinding, "DAR"))); }, person, month, [&] {
              *gross += f4double(BoundField(&ContractsBinding, "BRU"));
              *net += f4double(BoundField(&ContractsBinding, "NET"));
              found = true;
            });
  };
  // The working year's tables as the caller holds them; another year's (or
  // a table not open) opened for the sums and the caller's put back.
  if (year == WorkingYear() && SalariesBinding.table) {
    salaries();
  } else {
    // The other year's table stays bound for this block alone, and the sums must run inside it.
    // The same applies to the contracts below.
    YearTableUse use(&SalariesBinding, [year] { return OpenSalariesTable(year, 0, 0); });
    if (use.ok()) salaries();
  }
  if (year == WorkingYear() && ContractsBinding.table) {
    contracts();
  } else {
    YearTableUse use(&ContractsBinding, [year] { return OpenContractsTable(year, 0); });
    if (use.ok()) contracts();
  }
  return found;
}

CertificateMonths ComputeCertificateMonths(long person, const char* issueDate, const char* contractDate,
                                           bool oneMonth) {
  CertificateMonths m;
  // A blank contract date gives 4, enough for all three rows. Otherwise the months since the
  // contract began set the limit: a contract of 15 March and an issue date of 10 May give 2, so
  // April and March are shown. A contract from the month of issue gives 0 and no rows.
  const int wanted = oneMonth ? 1 : Blank(contractDate) ? 4 : MonthsBetween(contractDate, issueDate);
  int year = date4year(issueDate), month = date4month(issueDate);
  for (int row = 2; row >= 0 && wanted >= 3 - row; --row) {
    // Steps back before the first use, so the month of issue itself is left out. The year may
    // change on the way, which is why it is kept for each row.
    MonthStep(&year, &month, -1);
    m.shown[row] = true;
    m.year[row] = year;
    m.month[row] = month;
    m.found[row] = MonthIncomeSums(month, year, person, &m.net[row], &m.gross[row]);
    ++m.count;
  }
  if (m.count) {
    m.averageNet = ROUND((m.net[0] + m.net[1] + m.net[2]) / m.count, 2);
    m.averageGross = ROUND((m.gross[0] + m.gross[1] + m.gross[2]) / m.count, 2);
  }
  return m;
}

int IncomeCertificateMenu(int archive) {
  BrowseDefinition* b = CurrentBrowse();
  if (!EmployeesBinding.table || (b && EmptyBrowseWarning(b) != 0)) return 0;
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  // Opens the stored printouts of the employee the list stands on, without the pick list or the
  // dialog.
  if (archive == 1) {
    const PrintoutKey key{2, 12, static_cast<int32_t>(f4long(E("REK"))), 0, WorkingYear()};
    edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, "ZAP", kTitle, 2304);
    return 0;
  }
  // Picking a person moves the employees table, so the position is kept and put back at the end.
  const int32_t current = d4recno(EmployeesBinding.table);
  if (!PickEmployeeFromList(CertificatePersonFilter)) return 0;
  // make_unique with empty parentheses zeroes the record, which the date buffers and the rows not
  // shown depend on.
  auto record = std::make_unique<CertificateRecord>();
  CertificateRecord* r = record.get();
  FillRecord(*r);
  // Esc answers no and leaves the three-month certificate; any other key limits it to one month.
  r->oneMonth = Pytanie("Czy za jeden miesiąc ?"_cp) != kKeyEsc;
  constexpr int kControls = 80;
  const int bytes = kControls * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  int key = kKeyEsc;
  if (controls) {
    // The previous pointer is kept and put back, so a dialog opened on top of another one does not
    // leave the outer rules without their record.
    CertificateRecord* outer = g_record;
    g_record = r;
    r->controls = controls;
    ResetWigetsDefinition(controls, bytes, 1);
    // The controls must exist before the next two calls, because both look them up by buffer to
    // hide or disable them.
    BuildDialog(*r);
    Recompute(*r);
    SwitchStates(*r);
    key = RunFormWindow(2, 0, 21, 80, kTitle, controls);
    FreeWigets(controls);
    free_mem(&controls);
    // The record lives on for the printout while its controls are gone, so the pointer is cleared
    // together with the array.
    r->controls = nullptr;
    g_record = outer;
  }
  // The key also stays Esc when the controls could not be allocated, and then nothing is printed.
  if (key == kDlgAccepted) {
    // Without a month to average the certificate would state averages of 0.
    if (r->months.count == 0) Uwaga("Brak danych.");
    else PrintIncomeCertificate(*r);
  }
  if (current >= 1) d4go(EmployeesBinding.table, current);
  return 0;
}
