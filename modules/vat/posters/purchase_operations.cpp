// The small operations of the purchase register (see purchase_operations.h).
#include "modules/vat/posters/purchase_operations.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/cash_book.h"
#include "common/formatters.h"
#include "common/ledger/ledger_table.h"
#include "common/ledger/posting_order.h"
#include "common/settlement.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/convert.h"
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx.h"
#include "env/environment.h"
#include "env/msgtab.h"
#include "env/qstr.h"
#include "env/screen/screen.h"
#include "modules/vat/lists/code_lists.h"
#include "modules/vat/lists/code_picks.h"
#include "modules/vat/posters/poster_support.h"
#include "modules/vat/posting/exchange_rates.h"
#include "modules/vat/posting/posting_engine.h"
#include "modules/vat/registers/purchase_document.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_register.h"

namespace {

constexpr unsigned kMsgTooMuch = 44;          // "Za duża kwota !"
constexpr unsigned kMsgPaymentLabels = 48;    // the four labels of the payment window
constexpr unsigned kMsgSwapKind = 81;         // "Czy zmienić typ faktury z%s na%s?"
constexpr unsigned kMsgForbidden = 86;        // "Operacja zabroniona !"
constexpr unsigned kMsgPostDifference = 164;  // "Czy zaksięgować różnicę kursową?"
constexpr unsigned kMsgNotPosted = 184;       // "Dokument nie był zaksięgowany!"
constexpr unsigned kMsgPrintOrder = 192;      // "Czy drukować polecenie księgowania ?"

int Target() { return RegisterOptions.option15; }
int Kind() { return PdInt(kPdTYV); }

int Pointed() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = PurchaseTable();
  return b && !b->empty && t && !d4eof(t) && d4recno(t) >= 1 ? d4recno(t) : 0;
}

std::string Amount(double v, int width = 12, int decimals = 2) {
  char text[40];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, v);
  return text;
}

void Show(int row, int col, const std::string& text, int width) {
  std::string s = text;
  s.resize(static_cast<std::size_t>(width), ' ');
  w4num(row, col, s.c_str(), width);
}

std::string TodayText() {
  std::string d(get_cur_das(0), 8);
  return d;
}

// Writes the current document under the purchase table's lock (the lock of
// the whole table, as the payment operations take it) and flushes it.
int WriteUnderTableLock() {
  DbfTable* t = PurchaseTable();
  if (set_lock(t, -1) != 0) return -1;
  int rc = d4write(t, d4recno(t)) == 0 && d4flush(t) == 0 ? 0 : -1;
  if (d4unlock(t) != 0) rc = -1;
  return rc;
}

// The document's change through WritePurchaseDocument under its record
// lock; a refused write leaves the document as it was stored.
template <typename Change>
int ChangeDocument(Change change) {
  DbfTable* t = PurchaseTable();
  int32_t rec = d4recno(t);
  if (go_and_lock(t, rec) != 0) return -1;
  change();
  int rc = WritePurchaseDocument();
  if (rc == 0 && d4flush(t) != 0) rc = -1;
  t->recordChanged = 0;
  d4unlock(t);
  if (rc != 0) d4go(t, rec);
  return rc;
}

// The form of `window` read with F2 "Zapisz" on the help line, then the
// window closed and `previous` selected again; F2 is taken only when
// `accepted` (if given) agrees, else the form is read on.  The key that
// ended the form.
int ReadFormAndClose(int window, int previous, bool (*accepted)() = nullptr) {
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  int key = 0;
  for (;;) {
    key = g4read();
    if (key != kKeyF2 || !accepted || accepted()) break;
  }
  remove_fun_help("F2");
  remove_help_line();
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  return key;
}

// ---- the exchange-rate difference ----------------------------------------------------------

struct RateDifference {
  double amount;        // A: the amount posted, in the currency
  double paidPart;      // P: the part paid already
  double remaining;     // R: the payment (editable)
  double documentRate;
  double paymentRate;   // editable
  char paymentDate[9];  // editable
  char description[61]; // OZA, editable
  double difference;    // D
  std::string currency;
};
RateDifference* g_difference = nullptr;

void Recompute(RateDifference& d) {
  double r = d.remaining;
  d.difference = Target() == kTargetLedger ? ROUND(r * (d.documentRate - d.paymentRate), 2)
                                           : ROUND(r * (d.paymentRate - d.documentRate), 2);
}

void ShowDifference(const RateDifference& d) {
  Show(4, 44, Amount(d.documentRate, 10, 4), 10);
  Show(4, 56, Amount(ROUND(d.remaining * d.documentRate, 2)), 12);
  Show(5, 56, Amount(ROUND(d.remaining * d.paymentRate, 2)), 12);
  Show(8, 56, Amount(d.difference), 12);
}

int ValidRemaining(EntryField*) {
  RateDifference* d = g_difference;
  if (!d) return 0;
  if (ROUND(d->remaining, 2) > ROUND(d->amount - d->paidPart, 2)) {
    Uwaga(MSGID(kMsgTooMuch));
    return 1;
  }
  Recompute(*d);
  ShowDifference(*d);
  return 0;
}

int ValidPaymentDate(EntryField* field) {
  RateDifference* d = g_difference;
  if (!d) return 0;
  if (test_daty_niepustej(field) != 0) return 1;
  long day = date4long(d->paymentDate);
  double rate = d->paymentRate;
  if (FindCurrencyRate(d->currency.c_str(), day - 1, &rate, 1, 1) == 1) d->paymentRate = rate;
  Recompute(*d);
  ShowDifference(*d);
  g4display();
  return 0;
}

int ValidPaymentRate(EntryField*) {
  RateDifference* d = g_difference;
  if (!d) return 0;
  Recompute(*d);
  ShowDifference(*d);
  return 0;
}

// The window "RÓŻNICA KURSOWA": true when it was left with F2.
bool RunDifferenceWindow(RateDifference& d) {
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(9, 1, 11, 78, "RÓŻNICA KURSOWA"_cp, nullptr, 0, 0);
  if (window < 0) return false;
  w4activate(window);
  w4(0, 18, "kwota");
  w4(0, 32, "data");
  w4(0, 44, "kurs");
  w4(0, 56, "kwota PLN");
  Show(1, 18, d.currency, 3);
  w4(2, 1, "zaksięgowano"_cp);
  Show(2, 18, Amount(d.amount), 12);
  Show(2, 32, DateFmtQStr(f4ptr(PurchaseDoc(kPdDAM)), "DD-MM-CCYY"), 10);
  Show(2, 44, Amount(d.documentRate, 10, 4), 10);
  Show(2, 56, Amount(ROUND(d.amount * d.documentRate, 2)), 12);
  w4(3, 1, "zapłacono netto"_cp);
  Show(3, 18, Amount(d.paidPart), 12);
  w4(5, 1, "zapłata"_cp);
  w4(6, 1, "opis:");
  w4(8, 1, "różnica kursowa"_cp);
  ShowDifference(d);
  g4double(5, 18, &d.remaining);
  g4picture("99999999.99");
  g4valid(ValidRemaining);
  g4date(5, 32, d.paymentDate);
  g4picture("DD-MM/YY");
  g4valid(ValidPaymentDate);
  g4double(5, 44, &d.paymentRate);
  g4picture("9999.9999");
  g4valid(ValidPaymentRate);
  g4(6, 7, d.description);
  g4width(60, 60);
  int key = ReadFormAndClose(window, previous, [] { return ValidRemaining(nullptr) == 0; });
  return key == kKeyF2;
}

// The posting of the difference: an entry of other revenue (a gain) or
// other costs (a loss), with its posting order printed when asked.
void PostDifference(const RateDifference& d) {
  if (PdBlank(kPdDZA)) Uwaga(MSGID(kMsgNotPosted));
  int posted = PdInt(kPdTRK);
  if (posted != 0 && posted != Target()) {
    Uwaga(MSGID(kMsgForbidden));
    return;
  }
  auto request = std::make_unique<PostingRequest>();
  PostingRequest* r = request.get();
  std::memset(r, 0, sizeof *r);
  FillRequestParty(r, PurchaseDoc(kPdNA1), PurchaseDoc(kPdNA2), PurchaseDoc(kPdKOP), PurchaseDoc(kPdMIA),
                   PurchaseDoc(kPdULI));
  std::snprintf(r->number, sizeof r->number, "%s", PurchaseDocumentNumber().c_str());
  std::snprintf(r->description1, sizeof r->description1, "%s", "różnica kursowa"_cp);
  std::snprintf(r->description2, sizeof r->description2, "zapłata %.2f %s", d.remaining, d.currency.c_str());
  if (d.difference > 0)
    r->bookAmounts[kBookPop] = d.difference;
  else
    r->bookAmounts[kBookInn] = -d.difference;
  std::memcpy(r->postingDate, d.paymentDate, 8);
  std::snprintf(r->note15, sizeof r->note15, "%s", ExchangeRateText(d.currency.c_str(), d.paymentRate));
  r->sourceKind = 0;
  r->annulMark = ' ';
  r->paidMark = 'T';
  std::memset(r->issueDate, ' ', 8);
  std::memset(r->paymentDate, ' ', 8);
  PostingRequest* outer = CurrentPostingRequest;
  CurrentPostingRequest = r;
  int rc = PostToBook(0);
  CurrentPostingRequest = outer;
  if (rc != 0 || r->written != 1) return;
  if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgPrintOrder), nullptr) == kKeyEsc) return;
  // The posting orders of the new entry: one for its revenue, one for its
  // costs, each when not 0.
  int window = Desktop.currentWindow;
  TableBinding savedLedger = LedgerBinding;
  LedgerBinding = TableBinding{};
  if (OpenLedgerTable(r->year, 0) == 0 && LedgerTable() && OpenTaxpayerTable() == 0) {
    DbfTable* t = LedgerTable();
    d4tag_select(t, LedgerTag(kLedgerTagRec));
    if (d4seek_double(t, r->entryRecord) == 0 && !d4eof(t)) {
      double revenue = ROUND(f4double(LedgerField(kLedgerPsp)) + f4double(LedgerField(kLedgerPop)), 2);
      double costs = ROUND(f4double(LedgerField(kLedgerZak)) + f4double(LedgerField(kLedgerUbo)) +
                               f4double(LedgerField(kLedgerWyn)) + f4double(LedgerField(kLedgerInn)),
                           2);
      if (revenue != 0) PrintPostingOrder(revenue);
      if (costs != 0) PrintPostingOrder(costs);
    }
  }
  if (TaxpayerBinding.table) d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;
  if (LedgerBinding.table) d4close(LedgerBinding.table);
  LedgerBinding = savedLedger;
  w4select(window);
}

}  // namespace

int PurchaseExchangeRateDifference() {
  int32_t rec = Pointed();
  if (rec == 0) return 0;
  std::string currency = PdText(kPdWAL);
  if (currency.empty() || currency == "PLN") return 0;
  auto d = std::make_unique<RateDifference>();
  d->currency = currency;
  std::memcpy(d->paymentDate, TodayText().c_str(), 8);
  d->paymentDate[8] = 0;
  d->paymentRate = 1;
  long day = date4long(d->paymentDate);
  if (FindCurrencyRate(currency.c_str(), day - 1, &d->paymentRate, 0, 1) < 1) return RedrawPurchaseBrowse(rec);
  d->documentRate = PurchaseBookRate();
  int kind = Kind();
  d->amount = kind == kPurchaseFK || kind == kPurchaseRK ? PdNumber(kPdKRN) + PdNumber(kPdKVO)
                                                         : PdNumber(kPdNET) - PdNumber(kPdKVO);
  d->amount = ROUND(d->amount, 2);
  double gross = PurchaseHeaderGross(nullptr);
  d->paidPart = gross != 0 ? ROUND(PdNumber(kPdKZA) * d->amount / gross, 2) : 0;
  d->remaining = ROUND(d->amount - d->paidPart, 2);
  std::snprintf(d->description, sizeof d->description, "%s", PdText(kPdOZA).c_str());
  Recompute(*d);
  RateDifference* outer = g_difference;
  g_difference = d.get();
  bool saved = RunDifferenceWindow(*d);
  g_difference = outer;
  if (saved) {
    DbfTable* t = PurchaseTable();
    if (go_and_lock(t, rec) == 0) {
      PdSetNumber(kPdKZA, ROUND(PdNumber(kPdKZA) + d->remaining, 2));
      PdSetText(kPdOZA, d->description);
      UpdatePurchasePaidFlag();
      SetPurchaseVatDateOnPayment(d->paymentDate);
      if (WriteUnderTableLock() != 0) saved = false;
      t->recordChanged = 0;
      d4unlock(t);
      if (!saved) d4go(t, rec);
    } else {
      saved = false;
    }
  }
  if (saved && Target() == kTargetLedger && d->difference != 0 &&
      MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgPostDifference), nullptr) != kKeyEsc)
    PostDifference(*d);
  return RedrawPurchaseBrowse(rec);
}

int UpdateAcquisitionType() {
  int32_t rec = Pointed();
  if (rec == 0) return 0;
  int year = MainOptions.workingYear;
  CodeList list = year < 2024 ? AcquisitionTypeListOld : AcquisitionTypeList;
  int type = PdInt(kPdSTM);
  auto text = [list](int t) { return t >= 1 && t <= 13 && list[t] ? std::string(list[t]) : std::string(); };
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(8, 20, 4, 44, "Aktualizacja typu nabycia", nullptr, 0, 0);
  if (window < 0) return RedrawPurchaseBrowse(rec);
  w4activate(window);
  w4(0, 1, "Poprzedni :");
  Show(0, 13, text(type), 30);
  int chosen = type;
  bool picked = PickAcquisitionType(year, &chosen, 12, 24, "Nowy typ nabycia") == 0;
  if (picked) {
    w4select(window);
    w4(1, 1, "Nowy      :");
    Show(1, 13, text(chosen), 30);
  }
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  if (picked) {
    ChangeDocument([chosen] {
      PdSetInt(kPdSTM, chosen);
      PdSetChar(kPdTTR, chosen >= 10 && chosen <= 13 ? 'T' : 'N');
      bool annulled = chosen == 2 || (chosen >= 8 && chosen <= 13);
      PdSetChar(kPdANU, annulled ? 'T' : 'N');
    });
  }
  return RedrawPurchaseBrowse(rec);
}

int UpdatePurchaseVatDate() {
  int32_t rec = Pointed();
  if (rec == 0) return 0;
  char date[9];
  std::memcpy(date, f4ptr(PurchaseDoc(kPdDAV)), 8);
  date[8] = 0;
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(8, 24, 4, 32, "Aktualizacja daty VAT", nullptr, 0, 0);
  if (window < 0) return RedrawPurchaseBrowse(rec);
  w4activate(window);
  w4(0, 1, "Poprzednia :");
  Show(0, 14, PdBlank(kPdDAV) ? "" : DateFmtQStr(f4ptr(PurchaseDoc(kPdDAV)), "DD-MM/YY"), 8);
  w4(1, 1, "Nowa       :");
  g4date(1, 14, date);
  g4picture("DD-MM/YY");
  g4valid(CheckNewVatDate);
  int key = ReadFormAndClose(window, previous);
  if (key == kKeyEnter || key == kKeyF2) ChangeDocument([&date] { PdSetText(kPdDAV, date); });
  return RedrawPurchaseBrowse(rec);
}

int PurchasePaymentEntry() {
  int32_t rec = Pointed();
  if (rec == 0) return 0;
  double rate = PurchaseBookRate();
  double due = ROUND((PurchaseHeaderGross(nullptr) - PdNumber(kPdKZA)) * rate, 2);
  double paid = due;
  char date[9];
  std::memcpy(date, TodayText().c_str(), 8);
  date[8] = 0;
  char description[61];
  std::snprintf(description, sizeof description, "%-60s", PdText(kPdOZA).c_str());
  std::string labels = EnvFindString(MSGID(kMsgPaymentLabels));
  std::string label[4];
  for (int i = 0, at = 0; i < 4; ++i) {
    std::size_t end = labels.find('\n', static_cast<std::size_t>(at));
    label[i] = labels.substr(static_cast<std::size_t>(at), end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? static_cast<int>(labels.size()) : static_cast<int>(end) + 1;
  }
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(8, 2, 6, 76, "Wprowadź kwotę płatności"_cp, nullptr, 0, 0);
  if (window < 0) return RedrawPurchaseBrowse(rec);
  w4activate(window);
  for (int i = 0; i < 4; ++i) w4(i, 1, label[i].c_str());
  Show(0, 16, Amount(due, 11), 11);  // under the amount paid
  g4double(1, 16, &paid);
  g4picture("99999999.99");
  g4date(2, 16, date);
  g4picture("DD-MM/YY");
  g4valid(test_daty_niepustej);
  g4(3, 16, description);
  g4width(58, 60);
  int key = ReadFormAndClose(window, previous);
  if (key == kKeyF2 && date4long(date) > 0) {
    DbfTable* t = PurchaseTable();
    if (go_and_lock(t, rec) == 0) {
      PdSetNumber(kPdKZA, ROUND(PdNumber(kPdKZA) + ROUND(paid / rate, 2), 2));
      PdSetText(kPdOZA, description);
      UpdatePurchasePaidFlag();
      SetPurchaseVatDateOnPayment(date);
      int rc = WriteUnderTableLock();
      t->recordChanged = 0;
      d4unlock(t);
      if (rc != 0) d4go(t, rec);
    }
  }
  return RedrawPurchaseBrowse(rec);
}

int SwapPurchaseInvoiceKind() {
  int32_t rec = Pointed();
  if (rec == 0) return 0;
  int kind = Kind();
  if (kind != kPurchaseFV && kind != kPurchaseMP) return 0;
  int other = kind == kPurchaseFV ? kPurchaseMP : kPurchaseFV;
  // " FV" and " MP": the kinds' short texts without their keys.
  std::string from = PurchaseKindShortList[kind] + 2, to = PurchaseKindShortList[other] + 2;
  std::string question = PrintfQStr(MSGID(kMsgSwapKind), from.c_str(), to.c_str());
  if (MessageWindow(kMwQuestion | kMwYesEsc, question.c_str(), nullptr) != kKeyEsc) {
    ChangeDocument([other] {
      PdSetInt(kPdTYV, other);
      if (other == kPurchaseFV && PdBlank(kPdDAV)) PdSetText(kPdDAV, std::string(f4ptr(PurchaseDoc(kPdDZK)), 8).c_str());
    });
  }
  return RedrawPurchaseBrowse(rec);
}
