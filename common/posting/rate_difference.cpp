// The exchange-rate difference window and its ledger posting (see
// rate_difference.h).
#include "common/posting/rate_difference.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/ledger/ledger_table.h"
#include "common/ledger/posting_order.h"
#include "common/posting/exchange_rates.h"
#include "common/posting/posting_engine.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

constexpr unsigned kMsgTooMuch = 44;      // "Za duża kwota !"
constexpr unsigned kMsgPrintOrder = 192;  // "Czy drukować polecenie księgowania ?"

// The form's checks receive only an EntryField, so they reach the working values through this
// pointer. It is set while RunRateDifferenceWindow reads its form and is null otherwise, when the
// checks return 0 without doing anything.
RateDifference* g_difference = nullptr;

std::string Amount(double v, int width = 12, int decimals = 2) {
  char text[40];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, v);
  return text;
}

// Padding to the full width lets a shorter value wipe the remains of a longer one drawn before it.
void Show(int row, int col, const std::string& text, int width) {
  std::string s = text;
  s.resize(static_cast<std::size_t>(width), ' ');
  w4num(row, col, s.c_str(), width);
}

// The PLN values are worked out here, but the difference is shown as stored, so
// RecomputeRateDifference has to run first.
void ShowResults(const RateDifference& d) {
  Show(4, 44, Amount(d.documentRate, 10, 4), 10);
  Show(4, 56, Amount(ROUND(d.toPay * d.documentRate, 2)), 12);
  Show(5, 56, Amount(ROUND(d.toPay * d.paymentRate, 2)), 12);
  Show(8, 56, Amount(d.difference), 12);
}

int ValidToPay(EntryField*) {
  RateDifference* d = g_difference;
  if (!d) return 0;
  // Both sides are rounded to cents because binary fractions would refuse an exact payment: 0.30
  // less 0.10 gives slightly under 0.20, and an entered 0.20 would count as too much.
  if (ROUND(d->toPay, 2) > ROUND(d->amount - d->paidPart, 2)) {
    Uwaga(MSGID(kMsgTooMuch));
    return 1;
  }
  RecomputeRateDifference(d);
  ShowResults(*d);
  return 0;
}

int ValidPaymentDate(EntryField* field) {
  RateDifference* d = g_difference;
  if (!d) return 0;
  if (test_daty_niepustej(field) != 0) return 1;
  double rate = d->paymentRate;
  // The rate is asked for the day before the payment: a payment on 15 March looks up 14 March.
  // Unless the lookup returns 1, the rate already in the form stays.
  if (FindCurrencyRate(d->currency, date4long(d->paymentDate) - 1, &rate, 1, 1) == 1) d->paymentRate = rate;
  RecomputeRateDifference(d);
  ShowResults(*d);
  // The payment rate is an entry field that ShowResults does not draw, so the form is redrawn to
  // show the new rate.
  g4display();
  return 0;
}

int ValidPaymentRate(EntryField*) {
  RateDifference* d = g_difference;
  if (!d) return 0;
  RecomputeRateDifference(d);
  ShowResults(*d);
  return 0;
}

}  // namespace

// For 1000.00 to pay, booked at 4.2000 and paid at 4.3500, the result is 150.00 with gainSign +1
// and -150.00 with gainSign -1.
void RecomputeRateDifference(RateDifference* d) {
  d->difference = ROUND(d->gainSign * (d->paymentRate - d->documentRate) * d->toPay, 2);
}

bool RunRateDifferenceWindow(RateDifference* d) {
  RecomputeRateDifference(d);
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(9, 1, 11, 78, "RÓŻNICA KURSOWA"_cp, nullptr, 0, 0);
  if (window < 0) return false;
  // The previous pointer is put back after the form, so a window opened over another one leaves
  // the outer one its values.
  RateDifference* outer = g_difference;
  g_difference = d;
  w4activate(window);
  w4(0, 18, "kwota");
  w4(0, 32, "data");
  w4(0, 44, "kurs");
  w4(0, 56, "kwota PLN");
  Show(1, 18, d->currency, 3);
  w4(2, 1, "zaksięgowano"_cp);
  Show(2, 18, Amount(d->amount), 12);
  Show(2, 32, DateFmtQStr(d->documentDate, "DD-MM-CCYY"), 10);
  Show(2, 44, Amount(d->documentRate, 10, 4), 10);
  Show(2, 56, Amount(ROUND(d->amount * d->documentRate, 2)), 12);
  w4(3, 1, "zapłacono netto"_cp);
  Show(3, 18, Amount(d->paidPart), 12);
  w4(4, 1, "wg kursu księgowania:"_cp);
  w4(5, 1, "zapłata"_cp);
  w4(6, 1, "opis:");
  w4(8, 1, "różnica kursowa"_cp);
  ShowResults(*d);
  // The entry fields work directly on d, which is where the checks read the new values.
  g4double(5, 18, &d->toPay);
  g4picture("99999999.99");
  g4valid(ValidToPay);
  g4date(5, 32, d->paymentDate);
  g4picture("DD-MM/YY");
  g4valid(ValidPaymentDate);
  g4double(5, 44, &d->paymentRate);
  g4picture("9999.9999");
  g4valid(ValidPaymentRate);
  g4(6, 7, d->description);
  g4width(60, 60);
  // F2 is taken only with a payment that fits what is left.
  int key = ReadFormWithSave(window, previous, [] { return ValidToPay(nullptr) == 0 ? 1 : 0; });
  g_difference = outer;
  return key == kKeyF2;
}

void PrepareRateDifferenceRequest(const RateDifference* d, PostingRequest* r) {
  std::memcpy(r->postingDate, d->paymentDate, 8);
  r->annulMark = ' ';
  r->paidMark = 'T';
  std::memset(r->issueDate, ' ', 8);
  std::memset(r->paymentDate, ' ', 8);
}

int PostRateDifferenceToBook(const RateDifference* d, PostingRequest* r) {
  std::snprintf(r->description1, sizeof r->description1, "%s", "różnica kursowa"_cp);
  std::snprintf(r->description2, sizeof r->description2, "zapłata %.2f %s"_cp, d->toPay, d->currency);
  // A loss is stored as a positive cost: -150.00 becomes 150.00 in kBookInn. The other amounts
  // stay as the caller left them.
  if (d->difference > 0)
    r->bookAmounts[kBookPop] = d->difference;
  else
    r->bookAmounts[kBookInn] = -d->difference;
  std::snprintf(r->note15, sizeof r->note15, "%s", ExchangeRateText(d->currency, d->paymentRate));
  r->sourceKind = 0;
  PrepareRateDifferenceRequest(d, r);
  // PostToBook takes its request from this global. The caller's is restored before the result is
  // looked at, so every return below leaves it in place.
  PostingRequest* outer = CurrentPostingRequest;
  CurrentPostingRequest = r;
  int rc = PostToBook(0);
  CurrentPostingRequest = outer;
  if (rc != 0) return -1;
  // A result of 0 also covers a posting the user declined; only written tells that an entry
  // exists.
  if (r->written != 1) return 0;
  // The entry is already in the book here, so declining the print still returns 1, as does a
  // failure to open the tables below.
  if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgPrintOrder), nullptr) == kKeyEsc) return 1;
  // The posting orders of the new entry: one for its revenue, one for its
  // costs, each when not 0.
  int window = Desktop.currentWindow;
  TableBinding savedLedger = LedgerBinding;
  // The binding is emptied so that the ledger of the request's year opens beside the caller's
  // table, which stays open in savedLedger.
  LedgerBinding = TableBinding{};
  // Remembers whether the taxpayer table was closed on entry, since only then may it be closed
  // again below.
  bool taxpayerOpened = !TaxpayerBinding.table;
  if (OpenLedgerTable(r->year, 0) == 0 && LedgerTable() && OpenTaxpayerTable() == 0) {
    DbfTable* t = LedgerTable();
    // The seek by identifier needs this tag selected first.
    d4tag_select(t, LedgerTag(kLedgerTagRec));
    if (d4seek_double(t, r->entryRecord) == 0 && !d4eof(t)) {
      // The amounts come from the stored entry, not from the request. A loss of 150.00 alone gives
      // revenue 0 and costs 150.00, so one order is printed.
      double revenue = ROUND(f4double(LedgerField(kLedgerPsp)) + f4double(LedgerField(kLedgerPop)), 2);
      double costs = ROUND(f4double(LedgerField(kLedgerZak)) + f4double(LedgerField(kLedgerUbo)) +
                               f4double(LedgerField(kLedgerWyn)) + f4double(LedgerField(kLedgerInn)),
                           2);
      if (revenue != 0) PrintPostingOrder(revenue);
      if (costs != 0) PrintPostingOrder(costs);
    }
  }
  if (taxpayerOpened && TaxpayerBinding.table) {
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  // This run's ledger is closed before the saved binding returns, since overwriting the binding
  // first would lose its handle.
  if (LedgerBinding.table) d4close(LedgerBinding.table);
  LedgerBinding = savedLedger;
  w4select(window);
  return 1;
}
