// The printouts of the cash book (see cash_prints.h).
#include "common/cash/cash_prints.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cash/cash_book.h"
#include "common/cash/cash_entry.h"
#include "common/cash/settlement.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/print/words.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned { kMsgReceiptTitle = 20076, kMsgPaymentTitle = 20077, kMsgNoEntries = 50007 };
enum : int { kVoucherWidth = 116, kVoucherRows = 31, kSummaryWidth = 76, kSummaryRows = 25 };
enum : int { kStatementWidth = 100, kStatementRows = 12 };

// C and T read whatever record is current in the cash book and in the taxpayer table, so their
// values change as soon as one of those tables is repositioned.
DbfField* C(const char* name) { return BoundField(&CashBookBinding, name); }
DbfField* T(const char* name) { return BoundField(&TaxpayerBinding, name); }

// A page of text with its bold layer.
struct Page {
  // Both layers hold rows * width blanks with no line ends, so row r starts at offset r * width; a
  // voucher takes 31 * 116 = 3596 characters in each layer.
  Page(int rows, int width)
      : rows(rows), width(width), text(static_cast<std::size_t>(rows * width), ' '),
        bold(static_cast<std::size_t>(rows * width), ' ') {}
  char* Line(int row) { return text.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width); }
  void Put(int row, int col, const std::string& s) {
    // A start outside the page is dropped whole, and a text too long for its row is cut at the
    // right edge, so a long field cannot spill into the next row.
    if (row < 0 || row >= rows || col < 0 || col >= width) return;
    std::memcpy(Line(row) + col, s.data(), std::min<std::size_t>(s.size(), static_cast<std::size_t>(width - col)));
  }
  void PutField(int row, int col, DbfField* f) {
    if (f) Put(row, col, FldQStr(f, kQsTrimRight));
  }
  // An amount with separators and 2 decimals, right-aligned in `w`
  // characters from `col`.
  void Amount(int row, int col, double value, int w) {
    char buffer[40];
    // n is the printed length: 8 characters with w = 14 start at col + 6, while a text of w or
    // more characters starts at col itself and runs on to the right.
    int n = MemPrintDoubleFmt(buffer, value, w, 2);
    Put(row, col + (n < w ? w - n : 0), std::string(buffer, static_cast<std::size_t>(n)));
  }
  int rows, width;
  std::vector<char> text, bold;
};

// The taxpayer table for the firm's name and address: opened here when it
// is not open, closed again afterwards.
class Taxpayer {
 public:
  Taxpayer() : use_(&TaxpayerBinding, [] { return OpenTaxpayerTable(); }) {
    // T() reads the current record, so a table that has none yet is placed on record 1; one
    // already positioned by the caller is left where it is.
    if (use_.ok() && d4recno(use_.table()) < 1 && d4reccount(use_.table()) > 0) d4go(use_.table(), 1);
  }
  bool ok() const { return use_.ok() && d4reccount(use_.table()) > 0; }

 private:
  TableUse use_;
};

std::string FirmAddressLine1() { return JoinNameAddress(T("KOD"), T("POC"), T("MIA"), nullptr, nullptr, nullptr); }
std::string FirmAddressLine2() { return JoinNameAddress(nullptr, T("POC"), T("MIA"), T("ULI"), T("NRD"), T("NRM")); }

void PutFirm(Page* page, int row, int col, bool withAddress) {
  page->PutField(row, col, T("NA1"));
  page->PutField(row + 1, col, T("NA2"));
  // The names take two rows and the address two more. The summary asks for the names alone,
  // because it puts the filter description on row 4, where the address would begin.
  if (!withAddress) return;
  page->Put(row + 2, col, FirmAddressLine1());
  page->Put(row + 3, col, FirmAddressLine2());
}

std::string DashLine(int n, char c = '-') { return std::string(static_cast<std::size_t>(n), c); }

// The fixed texts of the voucher.
void VoucherTemplate(Page* p) {
  p->Put(1, 84, "data wystawienia:");
  p->Put(9, 33, "dla:");
  // The corners follow from the dash counts: 24 + 1 + 66 = 91 and 91 + 1 + 23 = 115, the columns
  // where the upright bars of rows 15 and 17 stand.
  p->Put(14, 24, "+" + DashLine(66) + "+" + DashLine(23) + "+");
  p->Put(15, 24, "|");
  p->Put(15, 52, "za co");
  p->Put(15, 91, "|");
  p->Put(15, 97, "kwota  PLN");
  p->Put(15, 116 - 1, "|");
  p->Put(16, 24, "+" + DashLine(66) + "+" + DashLine(23) + "+");
  p->Put(17, 24, "|");
  p->Put(17, 91, "|");
  p->Put(17, 115, "|");
  p->Put(18, 24, "+" + DashLine(66) + "+" + DashLine(23) + "+");
  p->Put(20, 25, "słownie:"_cp);
  p->Put(23, 25, "wystawił:"_cp);
  p->Put(23, 80, "Kwotę powyższą otrzymałem."_cp);
  p->Put(28, 80, "podpis .............................");
  // Row 30 is the last of the 31 rows, so this rule closes the voucher and a second one printed on
  // the same sheet starts right below it.
  p->Put(30, 0, DashLine(kVoucherWidth));
}

// Writes the data of the current entry over the voucher template: the
// mark "ORYGINAŁ / KOPIA", "ORYGINAŁ" or " KOPIA  ", a KW's amount unsigned.
void FillCashVoucher(Page* p, bool original, bool originalAndCopy, bool payment) {
  VoucherTemplate(p);
  const char* dat = f4ptr(C("DAT"));
  p->Put(1, 102, FullDateQStr(dat));
  PutFirm(p, 2, 24, true);
  std::vector<char> title(static_cast<std::size_t>(kVoucherWidth), ' ');
  char type = f4char(C("TYP"));
  // Receipts and advances take the receipt title, all other types the payment title; the sign of
  // the amount is governed separately by `payment`.
  bool receipt = type == kCashReceipt || type == kCashAdvances;
  std::string number = PrintfQStr("%ld/%i", f4long(C("NUM")), date4year(dat));
  PutDuplicateMark(title.data(), kVoucherWidth, MSGID(receipt ? kMsgReceiptTitle : kMsgPaymentTitle), number.c_str());
  p->Put(7, 0, std::string(title.data(), title.size()));
  // The mark has to be put after the title, which covers all 116 columns of row 7 and would wipe
  // it out when the mark shares that row.
  int markRow = IsTextPrinter() ? 6 : 7;
  if (originalAndCopy) p->Put(markRow, 95, "ORYGINAŁ / KOPIA"_cp);
  else p->Put(markRow, 102, original ? "ORYGINAŁ"_cp : " KOPIA  ");
  p->PutField(9, 39, C("NA1"));
  p->PutField(10, 39, C("NA2"));
  p->Put(11, 39, JoinFieldsWithBlank(C("KOP"), C("MIA")));
  p->PutField(12, 39, C("ULI"));
  // Column 104 is where the template's "kwota  PLN" has its PLN (97 + 7), so the entry's currency
  // replaces it. The length 3 is given because f4ptr points into the record buffer, where no zero
  // ends the field.
  p->Put(15, 104, QuickStr(f4ptr(C("WAL")), 3, 0));
  p->PutField(17, 30, C("TYT"));
  double amount = f4double(C("KWO"));
  // A KW is stored negative: -150.00 becomes 150.00 here, before the figure and the words are made
  // from it, so that the two agree.
  if (payment) amount = -amount;
  char text[16];
  std::snprintf(text, sizeof text, "%11.2f", amount);
  p->Put(17, 96, text);
  char line1[101], line2[101];
  pisz_slownie(line1, line2, slownie(amount, QuickStr(f4ptr(C("WAL")), 3, kQsTrimRight)), 64);
  p->Put(20, 35, QuickStr(line1, -1, kQsTrimRight));
  p->Put(21, 35, QuickStr(line2, -1, kQsTrimRight));
  p->PutField(23, 36, C("KAS"));
}

int PrintVoucherPage(Page& page) {
  if (print_lines(page.text.data(), page.bold.data(), page.width, 0, page.rows, 0, -1) != 0) return -1;
  return 0;
}

// One voucher marked as asked, printed.
int PrintOneVoucher(bool original, bool originalAndCopy, bool payment) {
  Page page(kVoucherRows, kVoucherWidth);
  FillCashVoucher(&page, original, originalAndCopy, payment);
  return PrintVoucherPage(page);
}

}  // namespace

int PrintCashVoucher() {
  if (!CashBookBinding.table) return -1;
  // This object must live until the vouchers are filled, since T() reads the table it may have
  // opened; its destructor closes that table on each return path.
  Taxpayer firm;
  bool payment = f4char(C("TYP")) == kCashPayment;
  if (init_prn(CashBookBinding.table, "KAP", "Dowód wpłaty/wypłaty"_cp, kVoucherWidth, 0) != 0) {
    deinit_prn();
    return -1;
  }
  Environment* env = EnvCurrent();
  int copies = env ? env->copiesLeft : 0;
  // The count is used up before anything is printed, so a printout that fails later does not leave
  // it behind for the next one.
  if (env) env->copiesLeft = 0;
  int rc = 0;
  if (copies <= 0) {
    // The chain stops at the first step that fails, so nothing more is sent to the printer after
    // an error. With no copies asked for, one voucher serves as both original and copy.
    rc = drukuj_top_margin() != 0 || PrintOneVoucher(false, true, payment) != 0 || drukuj_form_feed() != 0 ? -1 : 0;
  } else {
    rc = drukuj_top_margin() != 0 || PrintOneVoucher(true, false, payment) != 0 ||
                 PrintOneVoucher(false, false, payment) != 0 || drukuj_form_feed() != 0
             ? -1
             : 0;
    --copies;
    // Two vouchers share a sheet. With copies = 4 the first sheet holds the original and one copy,
    // leaving 3; the loop then prints a sheet with two copies and a last sheet with one.
    while (rc == 0 && copies > 0) {
      if (drukuj_top_margin() != 0 || PrintOneVoucher(false, false, payment) != 0) rc = -1;
      --copies;
      if (rc == 0 && copies > 0) {
        if (PrintOneVoucher(false, false, payment) != 0) rc = -1;
        --copies;
      }
      if (rc == 0 && drukuj_form_feed() != 0) rc = -1;
    }
  }
  if (deinit_prn() != 0) rc = -1;
  return rc;
}

namespace {

// Shows the page in the editor; F2 prints it as edited under the key.
int PreviewAndPrint(Page& page, const char* key, const char* title) {
  int answer = edytuj_memory(page.text.data(), page.bold.data(), page.rows, page.width, title, 1, 1, 1);
  // Leaving with another key returns 1 before the printer is opened; 0 means printed and -1 a
  // printer failure.
  if (answer != kKeyF2) return 1;
  if (init_prn(CashBookBinding.table, key, title, page.width, 0) != 0) {
    deinit_prn();
    return -1;
  }
  int rc = drukuj_top_margin() != 0 || PrintVoucherPage(page) != 0 || drukuj_form_feed() != 0 ? -1 : 0;
  if (deinit_prn() != 0) rc = -1;
  return rc;
}

}  // namespace

int PrintCashStatement() {
  if (!CashBookBinding.table) return 0;
  Taxpayer firm;
  Page p(kStatementRows, kStatementWidth);
  p.Put(1, 0, PrintfQStr("%s nr %ld", "Wyciąg"_cp, f4long(C("NUM"))));
  PutFirm(&p, 2, 0, true);
  p.Put(7, 0, FullDateQStr(f4ptr(C("DAT"))));
  p.PutField(7, 11, C("NA1"));
  // The amount keeps its sign here, unlike on the voucher. It fills columns 83 to 95, which leaves
  // one blank before the currency at 97.
  p.Amount(7, 83, f4double(C("KWO")), 13);
  p.PutField(7, 97, C("WAL"));
  p.PutField(8, 11, C("NA2"));
  std::string address = JoinFieldsWithBlank(C("KOP"), C("MIA"));
  std::string street = FldQStr(C("ULI"), kQsTrimRight);
  if (!street.empty()) address += (address.empty() ? "" : " ") + street;
  p.Put(9, 11, address);
  p.PutField(10, 11, C("TYT"));
  PreviewAndPrint(p, "KAW", "Wyciąg"_cp);
  return 0;
}

int PrintCashDocument(int) {
  BrowseDefinition* b = CurrentBrowse();
  // The choice below needs a current entry to read TYP from, so an empty list ends here after its
  // warning.
  if (b && EmptyBrowseWarning(b) != 0) return 0;
  if (f4char(C("TYP")) == kCashStatement) return PrintCashStatement();
  PrintCashVoucher();
  return 0;
}

void SumCashEntries(FilterDefinition* filters, CashAccountSums* sums) {
  *sums = CashAccountSums{};
  DbfTable* t = CashBookBinding.table;
  if (!t) return;
  double* in = sums->income;
  double* out = sums->expense;
  int32_t start = d4recno(t);
  DbfTag* previous = d4tag_selected(t);
  d4tag_select(t, CashBookBinding.tags[0]);
  for (int rc = d4top(t); rc == 0; rc = d4skip(t, 1)) {
    // Without a filter each live entry counts; with one, 45 is the FilterFunction result that lets
    // an entry in.
    if (d4deleted(t) || (filters && FilterFunction(filters) != 45)) continue;
    double amount = ROUND(f4double(C("KWO")), 2);
    switch (f4char(C("TYP"))) {
      case kCashReceipt: in[0] += amount; break;
      // KW amounts are negative in the table, so subtracting -50.00 adds 50.00 to the expense.
      case kCashPayment: out[0] -= amount; break;
      case kCashStatement: {
        int account = f4int(C("TYK"));
        // This leaves only the switch: the entry adds nothing and the walk goes on. The check also
        // keeps the index inside the seven rows, with row 0 left to cash.
        if (account < 1 || account > 6) break;
        if (amount > 0) in[account] += amount;
        else out[account] -= amount;
        break;
      }
      default: break;
    }
  }
  d4tag_select(t, previous);
  // The record is restored after the tag, and only when the walk began on a real one; a start
  // before the first or past the last record is not gone back to.
  if (start >= 1 && start <= d4reccount(t)) d4go(t, start);
}

int PrintCashSummary(FilterDefinition* filters) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = CashBookBinding.table;
  if (!t || (b && EmptyBrowseWarning(b) != 0)) return 0;
  if (filters) {
    OpenFiltersWindow(filters);
    // When the window leaves no stored filter, no summary is made and the list is just redrawn.
    if (!filters->stored) return b ? browse_call(0, 0) : 0;
  }
  CashAccountSums sums{};
  SumCashEntries(filters, &sums);
  const double* in = sums.income;
  const double* out = sums.expense;

  Taxpayer firm;
  Page p(kSummaryRows, kSummaryWidth);
  p.Put(0, (kSummaryWidth - 17) / 2, "KASA PODSUMOWANIE");
  PutFirm(&p, 2, 0, false);
  if (filters && !filters->off) {
    char description[256] = {0};
    MakeFilterStatusString(filters, description);
    p.Put(4, 0, QuickStr(description, -1, kQsTrimRight));
  }
  p.Put(6, 0, DashLine(kSummaryWidth));
  p.Put(7, 33, "Przychody");
  p.Put(7, 50, "Rozchody");
  p.Put(7, 68, "Bilans");
  p.Put(8, 0, DashLine(kSummaryWidth));
  const char* labels[] = {"gotówka"_cp,         "konto podstawowe",   "konto pomocnicze 1", "konto pomocnicze 2",
                          "konto pomocnicze 3", "konto pomocnicze 4", "inne"};
  double totalIn = 0, totalOut = 0;
  for (int i = 0; i < 7; ++i) {
    // The seven accounts land on rows 9, 11, up to 21, which leaves row 22 for the rule and row 23
    // for the totals.
    int row = 9 + 2 * i;
    p.Put(row, 1, labels[i]);
    p.Amount(row, 30, ROUND(in[i], 2), 14);
    p.Amount(row, 46, ROUND(out[i], 2), 14);
    // The three amounts fill columns 30-43, 46-59 and 62-75, so the balance ends exactly at the
    // edge of the 76-column page.
    p.Amount(row, 62, ROUND(in[i] - out[i], 2), 14);
    totalIn += in[i];
    totalOut += out[i];
  }
  p.Put(22, 0, DashLine(kSummaryWidth));
  p.Put(23, 1, "RAZEM");
  p.Amount(23, 30, ROUND(totalIn, 2), 14);
  p.Amount(23, 46, ROUND(totalOut, 2), 14);
  p.Amount(23, 62, ROUND(totalIn - totalOut, 2), 14);
  PreviewAndPrint(p, "KSU", "Podsumowanie kasy");
  if (filters) AskResetFilter(filters);
  return b ? (browse_call(0, 0) == 0 ? 0 : -1) : 0;
}
