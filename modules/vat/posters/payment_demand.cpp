// The payment demand of the sales registers (see payment_demand.h).
#include "modules/vat/posters/payment_demand.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/cash/settlement.h"
#include "common/decl/form_page.h"
#include "common/decl/payments/payment_orders.h"
#include "common/fields.h"
#include "common/identifiers.h"
#include "common/posting/late_interest.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/vat/vat_pickers.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/print/words.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/sales/sales_fields.h"

namespace {

enum : unsigned {
  kMsgDemandBeforeIssue = 99,   // "Data wezwania młodsza niż wystawienia dokumentu !"
  kMsgPaidBeforeDue = 100,      // "Data zapłaty młodsza niż płatności dokumentu !"
  kMsgComputeError = 101,       // "Błąd obliczeń !"
  kMsgOpenError = 102,          // "Błąd otwarcia parametrów !"
  kMsgNoDueDate = 103,          // "Brak daty płatności !"
  kMsgDueBefore1993 = 104,      // "Rok daty płatności < 1993 !"
  kMsgPrintDemand = 105,        // "Czy drukować wezwanie do zapłaty?"
};

inline constexpr int (*FormPage)() = VatResource<37>;
inline constexpr int (*DuePage)() = VatResource<38>;
inline constexpr int (*InterestPage)() = VatResource<39>;

constexpr int kLabelAttribute = 142;
// One page is 32 rows of 131 characters, 4192 in all, kept as a single run of text without line
// ends. The layouts' columns count from 0 within such a row.
constexpr int kPageRows = 32, kPageWidth = 131;
// The values are also indexes into kModeList, whose entry 0 is only the prompt. Changing one means
// changing the other.
enum : int { kModeDue = 1, kModeInterest = 2 };

const char* const kModeList[] = {" WYBIERZ ", "1. NALEŻNOŚĆ"_cp, "2. ODSETKI  ", nullptr};

// The demand being prepared (one, for the time of the window).
struct Demand {
  // Dates are kept as eight characters, CCYYMMDD, and a terminator. CopyDate fills them and the
  // form's date fields edit them in place.
  char demandDate[9];
  int mode;
  double amount;
  char paymentDate[9];
  // The result of the last successful computation. A failed one leaves the days and interest as
  // they were and only clears computed, so test that flag before relying on them.
  int days;
  double interest;
  bool computed;  // the interest shown belongs to the values shown
  char modeText[81];
  char account[64];
  char number[81];
  char issueDate[9];
  char dueDate[9];
};
// The field rules and key routines get no demand from the form, so they reach it here. It points
// to a local of PaymentDemand and is put back to the outer value when the window and the printout
// are done.
Demand* g_demand = nullptr;

std::string Trimmed(DbfField* f) { return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string(); }
DbfField* S(const char* name) { return BoundField(&SalesBinding, name); }
DbfField* F(const char* name) { return BoundField(&TaxpayerBinding, name); }

// The precision limits reading to eight characters, so a database field, which has no terminator,
// can be passed directly. A null or short source gives a date filled up with blanks.
void CopyDate(char* to, const char* from) {
  std::snprintf(to, 9, "%-8.8s", from ? from : "");
}

std::string ShownDate(const char* date) { return Trim(date).empty() ? std::string() : DateFmtQStr(date, "DD-MM-CCYY"); }

// Writes a text resource into the current window line by line, at most the given number of rows.
// An empty line is not written but still moves down a row: A, an empty line and B land on rows 0
// and 2.
void PaintText(int id, int rows) {
  unsigned size = 0;
  const unsigned char* data = FindResourceData(kMsgClassActive, id, &size);
  if (!data) return;
  std::string line;
  int row = 0;
  for (unsigned i = 0; i <= size && row < rows; ++i) {
    // One step past the data stands in for a line end, so a last line without one is written too.
    // A zero byte ends the text early.
    const char c = i < size ? static_cast<char>(data[i]) : '\n';
    if (c == '\r') continue;
    if (c == 0 || c == '\n') {
      if (!line.empty()) w4(row, 0, line.c_str());
      line.clear();
      ++row;
      if (c == 0) break;
      continue;
    }
    line += c;
  }
}

// ---- the interest --------------------------------------------------------------------------

// The interest from the document's due date to the payment date on the
// amount, with the three tables opened for the call; the results shown.
void Recompute() {
  Demand& d = *g_demand;
  // Cleared first, so that failing to open a table or to compute leaves the demand marked as not
  // ready and RunForm will not print it.
  d.computed = false;
  // The opening stops at the first table that fails. The loop below therefore checks each binding
  // before closing and also clears its pointer, so that no binding keeps a closed table.
  const bool opened = OpenNonWorkingDaysTable(0) == 0 && OpenStatutoryInterestRatesTable(0) == 0 &&
                      OpenTaxArrearsInterestRatesTable(0) == 0;
  if (!opened) {
    Alarm(MSGID(kMsgOpenError));
  } else {
    double arrears = 0, statutory = 0;
    int days = 0;
    const int rc = ComputeLateInterest(d.dueDate, d.paymentDate, d.amount, &arrears, &statutory, &days);
    // The engine reported a missing table or rate itself.
    if (rc == kInterestEngineError) Alarm(MSGID(kMsgComputeError));
    if (rc == 0) {
      d.days = days;
      // Only the statutory interest goes into the demand. The tax arrears interest comes from the
      // same call and is not used.
      d.interest = ROUND(statutory, 2);
      d.computed = true;
    }
  }
  for (TableBinding* b : {&NonWorkingDaysBinding, &StatutoryInterestRatesBinding, &TaxArrearsInterestRatesBinding}) {
    if (b->table) d4close(b->table);
    b->table = nullptr;
  }
  w4attribute(kLabelAttribute);
  w4int(7, 57, d.days, 3);
  w4double(9, 57, d.interest, 11, 2);
  // The total follows the mode: 1000.00 with 12.34 of interest shows 1012.34 when the amount is
  // due, and 12.34 when only interest is demanded.
  w4double(11, 57, d.mode == kModeInterest ? d.interest : d.interest + d.amount, 11, 2);
}

// ---- the fields' rules -----------------------------------------------------------------------

bool YearAfter1992(const char* date) { return c4atoi(date, 4) > 1992; }

int ValidDemandDate(EntryField* field) {
  if (ValidDateAfter1992(field) != 0) return -1;
  // A demand on the day of issue is accepted; only an earlier one is refused. This date does not
  // enter the interest, so nothing is computed again.
  if (date4long(g_demand->demandDate) < date4long(g_demand->issueDate)) {
    Alarm(MSGID(kMsgDemandBeforeIssue));
    return -1;
  }
  return 0;
}

int ValidPaymentDate(EntryField* field) {
  if (ValidDateAfter1992(field) != 0) return -1;
  if (date4long(g_demand->paymentDate) < date4long(g_demand->dueDate)) {
    Alarm(MSGID(kMsgPaidBeforeDue));
    return -1;
  }
  // The payment date ends the interest period, so the days, the interest and the total shown are
  // renewed as soon as the date is accepted. Payment on the due date itself is allowed.
  Recompute();
  return 0;
}

int ValidAmount(EntryField*) {
  // Zero is accepted, a negative amount is refused without a message. An accepted amount renews
  // the interest and total on the screen.
  if (g_demand->amount < 0) return -1;
  Recompute();
  return 0;
}

void SetModeText(int mode) {
  // Drops the digit and the dot and keeps the blank after them, so "2. ODSETKI" becomes "
  // ODSETKI". The mode must be a valid index of kModeList, and g_demand must be set.
  std::snprintf(g_demand->modeText, sizeof g_demand->modeText, "%s", kModeList[mode] + 2);
}

// The mode is chosen from its list on entering the field.
int ModeKeys(EntryField*, char* buffer, long) {
  const int chosen = get_menu_function(" WYBIERZ ", kModeList, g_demand->mode, -1, -1);
  if (chosen == kModeDue || chosen == kModeInterest) {
    // The mode is stored before Recompute, which chooses the total by it. A choice answers as
    // Enter and goes on to the next field; leaving the list answers as Up and changes nothing.
    g_demand->mode = chosen;
    SetModeText(chosen);
    std::memcpy(buffer, g_demand->modeText, std::strlen(buffer));
    RedrawInputFields();
    Recompute();
    return kKeyEnter;
  }
  return kKeyUp;
}

// F4 "Lista": the firm's accounts, "6. INNE" an empty one to type.
int AccountKeys(EntryField*, char* buffer, long) {
  set_fun_help("F4", "Lista", 4);
  const int key = g4char();
  if (key != kKeyF4) {
    // The F4 hint is removed only by a key that leaves the field or by Esc. Ordinary typing is
    // passed on with the hint still shown.
    if (WigetCtrlKey(key) || key == kKeyEsc) remove_fun_help("F4");
    return key;
  }
  const int slot = get_menu_function(" WYBIERZ ", FirmAccountMenu(), 1, -1, -1);
  if (slot >= 1 && slot <= 6) {
    char name[8];
    std::snprintf(name, sizeof name, "NRR%d", slot);
    // Slot 3 reads field NRR3 of the taxpayer table, which must be open for as long as the window
    // is. Slot 6 has no field and clears the account. Leaving the list keeps the account as it
    // was.
    const std::string account = slot <= 5 ? Trimmed(F(name)) : std::string();
    std::snprintf(g_demand->account, sizeof g_demand->account, "%s", account.c_str());
    std::string padded = account;
    // The account is padded or cut to the buffer's present length, so the field keeps its width
    // and no rest of a longer number stays behind.
    padded.resize(std::strlen(buffer), ' ');
    std::memcpy(buffer, padded.data(), padded.size());
    RedrawInputFields();
  }
  return -1;
}

// ---- the page --------------------------------------------------------------------------------

// The amount with separators and 2 decimals, without leading blanks.
std::string AmountText(double value, int width) {
  char text[40];
  const int n = MemPrintDoubleFmt(text, value, width, 2);
  return Trim(std::string(text, static_cast<std::size_t>(n > 0 ? n : 0)));
}

// end is the last column the text takes. Eight characters with end 59 start at column 52 and fill
// 52 to 59.
void PutRight(decl::Form& f, int row, int end, const std::string& text) {
  f.Put(row, end - static_cast<int>(text.size()) + 1, text);
}

// Joins the parts that are filled in, as in "Polna 12/3, 00-001 Miasto". The post office is added
// only when it differs from the town, and without a street and house the town part stands alone.
std::string FirmAddress() {
  std::string street = Trimmed(F("ULI"));
  std::string house = Trimmed(F("NRD"));
  const std::string flat = Trimmed(F("NRM"));
  if (!flat.empty()) house += "/" + flat;
  if (!house.empty()) street += (street.empty() ? "" : " ") + house;
  std::string town = Trimmed(F("KOD"));
  const std::string place = Trimmed(F("MIA"));
  if (!place.empty()) town += (town.empty() ? "" : " ") + place;
  const std::string post = Trimmed(F("POC"));
  if (!post.empty() && post != place) town += (town.empty() ? "" : ", ") + post;
  return street.empty() ? town : street + ", " + town;
}

// Where the two page templates take their values: mode 1 (the amount due
// with interest), mode 2 (the interest alone).  Ends are the last column of
// a right-aligned amount; -1 where the template has no such place.
struct DemandLayout {
  int (*page)();
  int amountRow, amountEnd, interestRow, interestEnd;
  int number, numberRoom, issued, dueAmountEnd, dueDate, paidOn, days, interestCellEnd, totalEnd;
};
constexpr int kTableRow = 17;
// FillPage takes entry 0 for the amount due and entry 1 for interest alone. The columns belong to
// the text of the two page resources and must be changed together with them.
constexpr DemandLayout kLayouts[] = {
    {DuePage, 10, 59, 12, 34, 12, 19, 33, 54, 59, 71, 86, 104, 118},
    {InterestPage, -1, -1, 11, 122, 19, 20, 41, 61, 67, 79, 93, 111, -1},
};

void FillPage(decl::Form& f) {
  const Demand& d = *g_demand;
  const bool due = d.mode == kModeDue;
  const DemandLayout& l = kLayouts[due ? 0 : 1];
  unsigned size = 0;
  const unsigned char* data = FindResourceData(kMsgClassActive, l.page(), &size);
  // The template is cut to the form's size, then the text is brought to exactly 4192 characters. A
  // short or missing template thus still gives a full page for the values to be put on.
  if (data) f.text.assign(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, f.text.size()));
  f.text.resize(static_cast<std::size_t>(kPageRows * kPageWidth), ' ');
  // A document with a blank currency field is taken as one in PLN. The same currency goes beside
  // the amounts and into the amount in words.
  const std::string currency = Trimmed(S("WAL")).empty() ? std::string("PLN") : Trimmed(S("WAL"));
  PutRight(f, 0, 128, PrintfQStr("%s, %s", Trim(RegisterOptions.issuePlace).c_str(), FullDateQStr(d.demandDate)));
  f.Put(0, 3, Trimmed(F("NA1")));
  f.Put(1, 3, Trimmed(F("NA2")));
  f.Put(2, 3, FirmAddress());
  f.Put(6, 39, Trimmed(S("NA1")));
  f.Put(7, 39, Trimmed(S("NA2")));
  std::string buyer = Trimmed(S("KOP"));
  for (const char* part : {"MIA", "ULI"}) {
    const std::string p = Trimmed(S(part));
    if (!p.empty()) buyer += (buyer.empty() ? "" : " ") + p;
  }
  f.Put(8, 39, buyer);
  // The payment date is printed only where there is interest; otherwise its place in the table
  // stays empty.
  const std::string paidOn = d.interest != 0 ? ShownDate(d.paymentDate) : std::string();
  const double total = due ? d.amount + d.interest : d.interest;
  // The amount demanded and the interest in the text, each with the currency.
  if (l.amountRow >= 0) {
    PutRight(f, l.amountRow, l.amountEnd, AmountText(d.amount, 14));
    // The currency begins two columns after the amount's last one, which leaves one blank between
    // them: an amount ending at 59 has its currency at 61.
    f.Put(l.amountRow, l.amountEnd + 2, currency);
  }
  PutRight(f, l.interestRow, l.interestEnd, AmountText(d.interest, 14));
  f.Put(l.interestRow, l.interestEnd + 2, currency);
  // The table row.
  f.Put(kTableRow, l.number, d.number, 1, false, l.numberRoom);
  f.Put(kTableRow, l.issued, ShownDate(d.issueDate));
  PutRight(f, kTableRow, l.dueAmountEnd, AmountText(d.amount, 14));
  f.Put(kTableRow, l.dueDate, ShownDate(d.dueDate));
  f.Put(kTableRow, l.paidOn, paidOn);
  f.Put(kTableRow, l.days, PrintfQStr("%3d", d.days));
  PutRight(f, kTableRow, l.interestCellEnd, AmountText(d.interest, 14));
  if (l.totalEnd >= 0) PutRight(f, kTableRow, l.totalEnd, AmountText(total, 14));
  char line1[128] = {}, line2[128] = {};
  // The total, not the amount alone, is written in words, so it agrees with the table in both
  // modes. It is spread over two lines.
  pisz_slownie(line1, line2, slownie(total, currency.c_str()), 110);
  f.Put(19, 12, Trim(line1));
  f.Put(20, 12, Trim(line2));
  f.Put(21, 57, d.account);
}

// The page shown in the editor; F2 prints original and copy on each sheet.
void PrintDemand() {
  decl::Form f(kPageRows, kPageWidth);
  FillPage(f);
  const char* title = "WEZWANIE DO ZAPŁATY"_cp;
  // The editor works on the form's own text and marks, so the printout uses what it leaves there.
  // A key other than F2 ends without printing.
  if (edytuj_memory(f.text.data(), f.bold.data(), kPageRows, kPageWidth, title, 1, 1, 1) != kKeyF2) return;
  if (init_prn(SalesBinding.table, "WEZ", title, kPageWidth, 0) != 0) {
    deinit_prn();
    return;
  }
  Environment* env = EnvCurrent();
  for (;;) {
    f.Put(4, 112, "ORYGINAŁ"_cp, 1, true);
    if (drukuj_top_margin() != 0 || print_lines(f.text.c_str(), f.bold.c_str(), kPageWidth, 0, kPageRows, 0, -1) != 0)
      break;
    // The blanks round the word make it as long as the mark for the original, so it covers that
    // mark fully. The form feed comes only after this second print, which puts both on one sheet.
    f.Put(4, 112, " KOPIA  ", 1, true);
    if (print_lines(f.text.c_str(), f.bold.c_str(), kPageWidth, 0, kPageRows - 1, 0, -1) != 0 ||
        drukuj_form_feed() != 0)
      break;
    // The sheet is already printed when the counter is read, so 2 copies left give three sheets in
    // all. Without an environment one sheet is printed.
    const int left = env ? env->copiesLeft : 0;
    if (env) env->copiesLeft = left - 1;
    if (left <= 0) break;
  }
  deinit_prn();
}

// The window; true when the demand is to be printed.
bool RunForm() {
  Demand& d = *g_demand;
  const int previous = w4select(-1);
  const int window = DefineOpcjeWindow(2, 0, 17, 80, "WEZWANIE DO ZAPŁATY"_cp, nullptr, 0, 0);
  if (window < 0) return false;
  w4activate(window);
  w4attribute(kLabelAttribute);
  PaintText(FormPage(), 16);
  w4(1, 22, d.number);
  w4(1, 45, ShownDate(d.issueDate).c_str());
  w4(3, 22, ShownDate(d.dueDate).c_str());
  // Fills the days, interest and total before the first field is entered, using the starting
  // amount and payment date.
  Recompute();
  g4date(5, 22, d.demandDate);
  g4picture("DD-MM/YY");
  g4valid(ValidDemandDate);
  g4(7, 21, d.modeText);
  g4width(12, 12);
  g4call(ModeKeys, 0);
  g4double(9, 22, &d.amount);
  g4picture("99999999.99");
  g4valid(ValidAmount);
  g4date(11, 22, d.paymentDate);
  g4picture("DD-MM/YY");
  g4valid(ValidPaymentDate);
  g4(14, 22, d.account);
  g4width(54, 54);
  g4call(AccountKeys, 0);
  // The form is read again after a refusal.
  g4release(0);
  set_fun_help("F2", "Drukuj", 2);
  bool print = false;
  // Each pass reads the whole form. Esc leaves without printing, a failed check returns to the
  // fields with the values kept, and Esc at the print question closes the window as well.
  for (;;) {
    const int key = g4read();
    if (key == kKeyEsc) break;
    // F2 may leave a field unchecked: the dates again, and no print of an
    // interest that was not computed.
    if (!YearAfter1992(d.demandDate) || date4long(d.demandDate) < date4long(d.issueDate)) {
      Alarm(MSGID(kMsgDemandBeforeIssue));
      continue;
    }
    if (date4long(d.paymentDate) < date4long(d.dueDate)) {
      Alarm(MSGID(kMsgPaidBeforeDue));
      continue;
    }
    // The amount or date may have changed without its field rule running, so the interest is
    // computed once more from the values about to be printed. If that fails, the form is read
    // again.
    Recompute();
    if (!d.computed) continue;
    if (Pytanie(MSGID(kMsgPrintDemand)) == kKeyEsc) break;
    print = true;
    break;
  }
  remove_fun_help("F2");
  g4release(1);
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  return print;
}

}  // namespace

// Works on the current sales document and returns 0 in every case. It needs a due date after 1992,
// an accepted document kind and a balance that is not negative; the last two end it without a
// message.
int PaymentDemand() {
  const std::string dpl = Trimmed(S("DPL"));
  if (dpl.empty()) {
    Alarm(MSGID(kMsgNoDueDate));
    return 0;
  }
  if (!YearAfter1992(f4ptr(S("DPL")))) {
    Alarm(MSGID(kMsgDueBefore1993));
    return 0;
  }
  int kind = 0;
  const double due = SalesDocumentGross(&kind);
  if (kind == kSaleBR || kind == kSalePF) return 0;
  // Rounded to 2 decimals so that the test for zero below is not upset by tiny binary remainders.
  // A document of 1230.00 with 230.00 paid gives a demand for 1000.00.
  const double remaining = ROUND(due - f4double(S("KZA")), 2);
  Demand d{};
  if (remaining < 0) return 0;
  if (remaining == 0) {
    if (due < 0) return 0;
    // A fully paid document can still bear interest for late payment, so the interest is counted
    // on its whole gross amount: 1230.00 paid in full gives mode 2 on 1230.00.
    d.mode = kModeInterest;
    d.amount = due;
  } else {
    d.mode = kModeDue;
    d.amount = remaining;
  }
  if (OpenTaxpayerTable() != 0) {
    // A failed opening may still leave a table in the binding, so it is closed and cleared here
    // too.
    if (TaxpayerBinding.table) d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
    return 0;
  }
  CopyDate(d.issueDate, f4ptr(S("DAW")));
  CopyDate(d.dueDate, f4ptr(S("DPL")));
  const char* today = get_cur_das(0);
  CopyDate(d.demandDate, today);
  // Starts with the later of today and the due date, so the first value already meets the rule
  // that payment is not before the due date.
  CopyDate(d.paymentDate, date4long(d.dueDate) > date4long(today) ? d.dueDate : today);
  std::snprintf(d.number, sizeof d.number, "%s", SalesDocumentNumberText().c_str());
  // Padded to 54 characters, the width of the account field in the window.
  std::snprintf(d.account, sizeof d.account, "%-54.54s", Trimmed(F("NRR1")).c_str());
  Demand* outer = g_demand;
  g_demand = &d;
  SetModeText(d.mode);
  // Both steps read the firm's data from the taxpayer table, so it is closed only after them.
  // g_demand is put back before the local demand goes out of scope.
  if (RunForm()) PrintDemand();
  g_demand = outer;
  if (TaxpayerBinding.table) d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;
  return 0;
}
