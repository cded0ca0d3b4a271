// The payments of sales documents (see sales_payments.h).
#include "modules/vat/salesops/sales_payments.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cash/cash_book.h"
#include "common/cash/cash_prints.h"
#include "common/cash/settlement.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/posters/payment_demand.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/sales/sales_document.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/salesops/sales_cash.h"

namespace {

constexpr unsigned kMsgReceiptLabels = 33;     // the three labels of " KP "
constexpr unsigned kMsgOfferLabel = 34;        // "kwota wpłacana...."
constexpr unsigned kMsgPaymentLabels = 48;     // the four labels of Ctrl+P
constexpr unsigned kMsgProFormaSettled = 167;  // "Faktura pro forma ma fakturę zbiorczą."
constexpr unsigned kMsgHasFinal = 168;         // "Faktura ma fakturę końcową."
constexpr unsigned kMsgNotAdvised = 169;       // "Modyfikacje nie są wskazane."
constexpr unsigned kMsgPaymentTitle = 2707;    // "Wprowadź kwotę płatności"

// Whether the last AddSalesCashEntry appended its row.
bool g_rowAdded = false;

int Year() { return MainOptions.workingYear; }
int Register() { return SalesRegisterKind() == 2 ? 2 : 1; }

int32_t Pointed() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  if (!b || !t || EmptyBrowseWarning(b) != 0 || d4eof(t) || d4recno(t) < 1) return 0;
  return d4recno(t);
}

// The lines of a message whose lines are separated by '\n'.
std::vector<std::string> Lines(unsigned id) {
  std::vector<std::string> lines;
  std::string text = EnvFindString(MSGID(id));
  std::size_t at = 0;
  for (;;) {
    std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

std::string Amount(double v, int width = 12) {
  char text[32];
  std::snprintf(text, sizeof text, "%*.2f", width, v);
  return text;
}

// The payment date proposed: the working date, inside the working year so
// that the voucher is numbered in that year's series.
void Today(char* date) {
  std::memcpy(date, CashDateInWorkingYear(), 8);
  date[8] = 0;
}

// An advance invoice: before 2024 kind 9 of register 2, from 2024 kind 11.
bool AdvanceInvoice() {
  int kind = SdInt(kSdTYV);
  return Year() < 2024 ? Register() == 2 && kind == kSaleFP : kind == kSaleFZ;
}

bool Refused(unsigned message) {
  MessageWindow(kMwWarning, MSGID(message), MSGID(kMsgNotAdvised), nullptr);
  return true;
}

}  // namespace

double SalesRemainingPln() { return ROUND(SalesBookRate() * (SalesDocumentGross(nullptr) - SdNumber(kSdKZA)), 2); }

int EditSalesPayment(int) {
  int32_t rec = Pointed();
  if (!rec) return 0;
  const int kind = SdInt(kSdTYV);
  const bool advance = AdvanceInvoice();
  if (Register() == 2 && kind == kSaleFP && SdInt(kSdTYM) > 0 && Refused(kMsgHasFinal)) return RedrawSalesBrowse(rec);
  if (Register() == 2 && kind == kSalePF && SdInt(kSdAKT) == 2 && Refused(kMsgProFormaSettled))
    return RedrawSalesBrowse(rec);
  if (advance && SdInt(kSdTYM) > 0 && Refused(kMsgHasFinal)) return RedrawSalesBrowse(rec);

  const double rate = SalesBookRate();
  double remaining = SalesRemainingPln();
  double paid = remaining;
  char date[9];
  Today(date);
  char description[61];
  std::snprintf(description, sizeof description, "%-60s", SdText(kSdOZA).c_str());
  std::vector<std::string> label = Lines(kMsgPaymentLabels);
  label.resize(4);
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(12, 1, 6, 78, MSGID(kMsgPaymentTitle), nullptr, 0, 0);
  if (window < 0) return RedrawSalesBrowse(rec);
  w4activate(window);
  for (int i = 0; i < 4; ++i) w4(i, 1, label[static_cast<std::size_t>(i)].c_str());
  w4num(0, 16, Amount(remaining).c_str(), 12);
  g4double(1, 16, &paid);
  g4picture("99999999.99");
  g4date(2, 16, date);
  g4picture("DD-MM/YY");
  g4valid(test_daty_niepustej);
  g4(3, 16, description);
  g4width(60, 60);
  int key = ReadFormWithSave(window, previous, nullptr);
  if (key != kKeyF2 || date4long(date) <= 0) return RedrawSalesBrowse(rec);

  DbfTable* t = SalesTable();
  if (go_and_lock(t, rec) != 0) return RedrawSalesBrowse(rec);
  SdSetNumber(kSdKZA, ROUND(SdNumber(kSdKZA) + ROUND(paid / rate, 2), 2));
  SdSetText(kSdOZA, description);
  bool ok = true;
  if (!advance) {
    UpdateSalesPaidFlag();
    if (Register() == 1 && SetSalesVatDateOnPayment(date, 0, SalesSettlementKind()) < 0) ok = false;
  } else if (SplitAdvanceOverPositions(SdNumber(kSdKZA)) == 0 && SumSalesPositions(0) == 0) {
    char split = SdInt(kSdNRM) >= 1 ? 'T' : 'N';
    AskSplitPayment(&split, SalesExemptSalesMark, Register());
  }
  set_pass_inf(1, SalesDoc(kSdINF));
  if (ok && (d4write(t, rec) != 0 || d4flush(t) != 0)) ok = false;
  t->recordChanged = 0;
  d4unlock(t);
  if (!ok) d4go(t, rec);
  if (ok) UpdateSalesSettlement(1);
  return RedrawSalesBrowse(rec);
}

namespace {

// The cash row of `amount` for the current document; `inPaid` when the
// document's paid amount holds it already (the cash sale just saved).
int AddCashRow(const char* date, double amount, bool inPaid) {
  if (!date || !SalesTable()) return -1;
  // The cash book stays open over the append and the voucher: the voucher
  // prints the row the append leaves current.
  TableUse cash(&CashBookBinding, [] { return OpenCashBookTable(0); });
  if (!cash.ok()) return -1;
  DocumentPaymentLink link = SalesDocumentLink();
  link.direction = amount > 0 ? static_cast<char>(kCashReceipt) : static_cast<char>(kCashPayment);
  link.amountDue = ROUND(amount, 2);
  std::memcpy(link.documentDate, date, 8);
  link.documentDate[8] = 0;
  // What the document has paid already, its cash rows or not (Ctrl+P and
  // the rate difference pay it without one), stays paid: the new row adds
  // to it.  The row's note is added to the payment description.
  const double paidPln = ROUND(SdNumber(kSdKZA) * SalesBookRate(), 2);
  const double kept = paidPln - CashPaidForDocument(link.kind, link.year, link.recordNumber) - (inPaid ? link.amountDue : 0);
  g_rowAdded = false;
  if (AppendSalesCashRow(&link, ROUND(kept, 2), kPostAppendDescription) != 0) return -1;
  g_rowAdded = true;
  return PrintCashVoucher();
}

}  // namespace

int AddSalesCashEntry(const char* date, double amount) { return AddCashRow(date, amount, false); }

int SalesCashReceipt(int) {
  int32_t rec = Pointed();
  if (!rec) return 0;
  const int kind = SdInt(kSdTYV);
  if (Register() == 2) {
    bool before2024 = Year() < 2024;
    if (((before2024 && kind == kSaleFP && SdInt(kSdTYM) > 0) || (!before2024 && (kind == kSaleZP || kind == kSaleFZ))) &&
        Refused(kMsgHasFinal))
      return RedrawSalesBrowse(rec);
    if (kind == kSalePF && (!before2024 || SdInt(kSdAKT) == 2) && Refused(kMsgProFormaSettled))
      return RedrawSalesBrowse(rec);
  }
  double remaining = SalesRemainingPln();
  double received = remaining;
  char date[9];
  Today(date);
  std::vector<std::string> label = Lines(kMsgReceiptLabels);
  label.resize(3);
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(9, 15, 5, 50, MSGID(kMsgPaymentTitle), nullptr, 0, 0);
  if (window < 0) return RedrawSalesBrowse(rec);
  w4activate(window);
  for (int i = 0; i < 3; ++i) w4(i, 1, label[static_cast<std::size_t>(i)].c_str());
  g4date(0, 21, date);
  g4picture("DD-MM/YY");
  g4valid(test_daty_niepustej);
  w4num(1, 21, Amount(remaining, 11).c_str(), 11);
  g4double(2, 21, &received);
  g4picture("99999999.99");
  int key = ReadFormWithSave(window, previous, nullptr);
  received = ROUND(received, 2);
  if (key == kKeyEsc || !(received > 0) || date4long(date) <= 0) return RedrawSalesBrowse(rec);
  UpdateSalesSettlement(0);
  AddSalesCashEntry(date, received);
  DbfTable* t = SalesTable();
  if (rec <= d4reccount(t)) d4go(t, rec);
  return RedrawSalesBrowse(rec);
}

int AskSalesCashPayment() {
  if (RegisterOptions.paidToCashBook != 'T') return 0;
  std::string form = SdText(kSdPLA);
  auto begins = [&form](const char* text) { return form.compare(0, std::strlen(text), text) == 0; };
  if (!begins("GOTÓWKA"_cp) && !begins("ZAPŁACONO GOTÓWKĄ"_cp)) return 0;
  const int kind = SdInt(kSdTYV);
  if (!((kind >= kSaleFV && kind <= kSaleRK) || (kind >= kSaleMP && kind <= kSaleFP))) return 0;
  double amount = SdNumber(kSdKZA) * SalesBookRate();
  if (!(amount > 0)) return 0;
  std::vector<std::string> label = Lines(kMsgOfferLabel);
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(12, 15, 5, 50, MSGID(kMsgPaymentTitle), nullptr, 0, 0);
  if (window < 0) return 0;
  w4activate(window);
  w4(1, 1, label[0].c_str());
  g4double(1, 21, &amount);
  g4picture("99999999.99");
  int key = ReadFormWithSave(window, previous, nullptr);
  amount = ROUND(amount, 2);
  if (key == kKeyEsc || !(amount > 0)) return 0;
  UpdateSalesSettlement(0);
  char date[9];
  std::memcpy(date, f4ptr(SalesDoc(kSdDAW)), 8);
  date[8] = 0;
  int32_t rec = d4recno(SalesTable());
  AddCashRow(date, amount, true);
  if (rec >= 1 && rec <= d4reccount(SalesTable())) d4go(SalesTable(), rec);
  // A row appended counts even when only its voucher failed to print.
  return g_rowAdded ? 1 : 0;
}

int SalesPaymentDemand(int) {
  int32_t rec = Pointed();
  if (!rec) return 0;
  PaymentDemand();
  DbfTable* t = SalesTable();
  if (rec <= d4reccount(t)) d4go(t, rec);
  return RedrawSalesBrowse(rec);
}
