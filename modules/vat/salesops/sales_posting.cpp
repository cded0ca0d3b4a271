// Posting of sales documents (see sales_posting.h).
#include "modules/vat/salesops/sales_posting.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/cash/cash_pick.h"
#include "common/cash/settlement.h"
#include "common/formatters.h"
#include "common/posting/exchange_rates.h"
#include "common/posting/posting_engine.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/menus.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/posters/poster_support.h"
#include "modules/vat/sales/sales_document.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/sales/sales_rules.h"

namespace {

constexpr unsigned kMsgAuxiliaryRefused = 50;  // "Funkcja niedostępna dla sprzedaży pomocniczej."
constexpr unsigned kMsgWrongStatus = 82;       // "Niewłaściwy status księgowania."
constexpr unsigned kMsgNoAutomatic = 83;       // "Brak możliwości automatycznego księgowania"
constexpr unsigned kMsgUnrated1 = 84;          // "Dokument zawiera pozycje okreśone jako BEZ STAWKI,"
constexpr unsigned kMsgUnrated2 = 85;          // "które nie zostaną przeksięgowane."
constexpr unsigned kMsgForbidden = 86;         // "Operacja zabroniona !"
constexpr unsigned kMsgToReceipt = 110;        // "To jest faktura do paragonu."
constexpr unsigned kMsgPostedToLedger = 115;   // "Dokument został zaksięgowany do KPiR."
constexpr unsigned kMsgOtherYear = 50132;      // "Rok różny od rozrachunkowego!"

int Year() { return MainOptions.workingYear; }
int Register() { return SalesRegisterKind() == 2 ? 2 : 1; }
// The book the register options post into: 1 the ledger, 2 the lump-sum
// register.
int Target() { return RegisterOptions.option15 == 2 ? 2 : 1; }
bool CashPit() { return SalesCashPitFlag(); }
int Kind() { return SdInt(kSdTYV); }
bool InvoiceKind() { return Kind() == kSaleFV || Kind() == kSaleMP; }

// Advance invoices: kinds 1 and 7 settling advances (AKT 1 or 3).
bool AdvanceInvoice() {
  int akt = SdInt(kSdAKT);
  return InvoiceKind() && (akt == 1 || akt == 3);
}
// While the cash PIT option is in force advance invoices are not posted,
// and in the auxiliary register only the advance invoices of kind 11 are.
bool NotPostedUnderCashPit() { return CashPit() && (AdvanceInvoice() || (Register() == 2 && Kind() != kSaleFZ)); }
// Invoices to receipts and what settles them, whose revenue the receipts
// (the cash register) posted already.
bool SettlesReceipts() {
  int akt = SdInt(kSdAKT);
  return Kind() == kSaleFP || (Kind() == kSaleFK && SdInt(kSdTYM) == kSaleFP) || (InvoiceKind() && akt == 3) ||
         (InvoiceKind() && akt == 1 && SdChar(kSdSDR) == '3');
}
// The document is posted payment by payment.
bool CashMethod() { return CashPit() && Kind() != kSaleFZ && IsCashPitSale(1) == 1; }

bool InWorkingYear(const char* date) { return date4year(date) == Year(); }

void CopyText(char* to, std::size_t size, const std::string& text) { std::snprintf(to, size, "%s", text.c_str()); }
void CopyDate(char* to, int field) {
  std::memcpy(to, f4ptr(SalesDoc(field)), 8);
  to[8] = 0;
}

// The rate the document is posted at: KKS, or for a foreign-currency
// document without one the rate of the day before the earlier of its issue
// and sale dates.  1 with *rate, or the lookup's result below 1.
int PostingRate(double* rate, int redraw) {
  *rate = SalesBookRate();
  std::string currency = SdText(kSdWAL);
  if (SdNumber(kSdKKS) > 0 || currency.empty() || currency == "PLN") return 1;
  long issue = date4long(f4ptr(SalesDoc(kSdDAW)));
  long sale = date4long(f4ptr(SalesDoc(kSdDAS)));
  long day = sale > 0 && (issue <= 0 || sale < issue) ? sale : issue;
  *rate = 1;
  int rc = FindCurrencyRate(currency.c_str(), day - 1, rate, redraw, 1);
  return rc < 1 ? rc : 1;
}

// The request of the current document.  `payment` is the posted payment
// by the cash method, else null.  *unrated tells whether positions without
// a revenue type (ledger) or without a lump-sum rate (register) had a sum,
// which the entry leaves out.  0, or -1 when the positions cannot be summed.
int BuildRequest(PostingRequest* r, const CashPayment* payment, double rate, bool* unrated) {
  const int target = Target();
  FillRequestParty(r, SalesDoc(kSdNA1), SalesDoc(kSdNA2), SalesDoc(kSdKOP), SalesDoc(kSdMIA), SalesDoc(kSdULI));
  CopyText(r->number, sizeof r->number, SalesDocumentNumberText());
  CopyText(r->description1, sizeof r->description1, SdText(kSdOP1));
  CopyText(r->description2, sizeof r->description2, SdText(kSdOP2));
  std::string currency = SdText(kSdWAL);
  if (!currency.empty() && currency != "PLN") CopyText(r->note15, sizeof r->note15, ExchangeRateText(currency.c_str(), rate));
  // The sums of the lump-sum target leave the revenue types as they were:
  // cleared here, they tell what the positions are worth in all.
  std::memset(PositionSums.byRevenueType, 0, sizeof PositionSums.byRevenueType);
  if (SumSalesPositions(1) != 0) return -1;
  const double* f = PositionSums.byFlatRate;
  const double* t = PositionSums.byRevenueType;
  auto R = [rate](double x) { return ROUND(x * rate, 2); };
  double* flat = r->flatRateAmounts;
  if (Year() >= 2022) {
    const int slots[] = {kFlatHan, kFlatPro, kFlatUsl, kFlatRent, kFlatNie, kFlatKom, kFlatZdr, kFlatUin, kFlatWza};
    for (int i = 0; i < 9; ++i) flat[slots[i]] = R(f[i + 1]);
  } else {
    const int slots[] = {kFlatUsl, kFlatPro, kFlatHan, kFlatUin, kFlatWza, kFlatNie, kFlatRent2, kFlatRent};
    for (int i = 0; i < 8; ++i) flat[slots[i]] = R(f[i + 1]);
  }
  r->bookAmounts[kBookPsp] = R(t[1]);
  r->bookAmounts[kBookPop] = R(t[2]);
  r->bookAmounts[kBookWyn] = R(t[3]);
  if (target == 1) {
    *unrated = ROUND(t[0], 2) != 0;
  } else {
    double all = t[0] + t[1] + t[2] + t[3], rated = 0;
    for (int i = 1; i < 10; ++i) rated += f[i];
    *unrated = ROUND(all - rated, 2) != 0;
  }
  const double* totals = PositionSums.totals;
  const double base = Kind() == kSaleFK ? totals[kSumCorrectionNet] + totals[kSumCorrectionVat] : totals[kSumGross];
  if (payment) {
    ApplyCashShare(r, CashPaymentShare(payment->amount, base, rate));
    std::memcpy(r->postingDate, payment->date, 9);
    std::memcpy(r->paymentDate, payment->date, 9);
    r->entryRecord = payment->entryRecord;
    r->cashBase = ROUND(base * rate, 2);
    r->cashMark = 'T';
    r->sourceRecord = SdInt(kSdREC);
  } else {
    CopyDate(r->postingDate, RegisterOptions.option101 == 1 ? kSdDAS : kSdDAW);
    r->entryRecord = SdBlank(kSdDZA) ? 0 : SdInt(kSdREK);
    r->cashMark = ' ';
    if (Kind() == kSaleFZ) {
      CopyDate(r->paymentDate, kSdDAS);
      r->cashBase = ROUND(base * rate, 2);
      r->cashMark = 'T';
      r->sourceRecord = SdInt(kSdREC);
    }
  }
  CopyDate(r->issueDate, kSdDAW);
  r->written = 0;
  r->useAccounts = 0;
  r->sourceKind = Register() == 2 ? 9 : 1;
  r->dueDay = SdBlank(kSdDPL) ? 0 : date4long(f4ptr(SalesDoc(kSdDPL)));
  r->paidMark = SdChar(kSdZAP);
  r->annulMark = ' ';
  return 0;
}

// What the posting amounted to, as the payment row keeps it (KKS): the
// ledger's revenue columns, or the register's columns.
double PostedAmount(const PostingRequest& r) {
  if (Target() == 1) return ROUND(r.bookAmounts[kBookPsp] + r.bookAmounts[kBookPop] + r.bookAmounts[kBookWyn], 2);
  double sum = 0;
  for (double a : r.flatRateAmounts) sum += a;
  return ROUND(sum, 2);
}

// The book entries the documents of this register claim (for an entry of
// this document's number that no document holds any more, the document was
// not written after its entry was).
int ClaimedByDocument(int32_t entryRecord, const char* entryDate) {
  return EntryClaimedByRegister(&SalesBinding, kSdTagRek, entryRecord, entryDate);
}
int ClaimedByPayment(int32_t entryRecord, const char* entryDate) {
  return CashRowClaimsEntry(Target(), entryRecord, entryDate);
}

// The outcome written into the document (locked by the caller) and the
// payment.  0, or -1 when either could not be written (the entry stays in
// the book; the user is told which one).
int WriteBack(const PostingRequest& r, const CashPayment* payment) {
  PostingMarks marks{SalesDoc(kSdTRK), SalesDoc(kSdLPO), SalesDoc(kSdREK), SalesDoc(kSdDZA)};
  return WritePostingOutcome(SalesTable(), marks, r, Target(), payment, PostedAmount(r));
}

// One posting of the current document (locked by the caller) with the
// engine's windows (`quiet` 0) or without them (1): 1 written, 0 not, -1
// failed (the messages shown); the entry's number in *entryNumber.
int PostCurrent(const CashPayment* payment, double rate, int quiet, int32_t* entryNumber) {
  auto request = std::make_unique<PostingRequest>();
  PostingRequest* r = request.get();
  std::memset(r, 0, sizeof *r);
  bool unrated = false;
  if (BuildRequest(r, payment, rate, &unrated) != 0) return -1;
  if (unrated) MessageWindow(kMwWarning, MSGID(kMsgUnrated1), MSGID(kMsgUnrated2), nullptr);
  int rc = PostRequest(r, Target(), quiet, payment ? ClaimedByPayment : ClaimedByDocument);
  if (rc != 1) return rc;
  *entryNumber = r->entryNumber;
  if (WriteBack(*r, payment) != 0) {
    Uwaga("Błąd księgowania!"_cp);
    ReportUnwrittenDocument(*r, Target());
    return -1;
  }
  return 1;
}

// The refusals of a document's status (steps shared by the single posting
// and the reasons it gives): STV 'N', a document posted into the other
// book.  True when refused (the message shown).
bool RefusedByStatus() {
  if (SdChar(kSdSTV) == 'N') {
    Uwaga(MSGID(kMsgWrongStatus));
    return true;
  }
  int posted = SdInt(kSdTRK);
  if (posted != 0 && posted != Target()) {
    const char* where = posted == 1 ? MSGID(kMsgPostedToLedger) : "Dokument został zaksięgowany do ewidencji ryczałtu."_cp;
    MessageWindow(kMwWarning | kMwNoPrompt, MSGID(kMsgForbidden), where, nullptr);
    return true;
  }
  return false;
}

// The batch's steps (see PostingBatch): a document of another year is
// refused with a message; one not posted under the cash PIT, not of status
// 'T', an invoice to receipts or what settles them, a pro forma, one
// without its rate or posted already is passed by; by the cash method the
// document's first unposted payment worth something is posted.
bool BatchAdmits(double* rate) {
  if (!InWorkingYear(f4ptr(SalesDoc(kSdDAS)))) {
    MessageWindow(kMwError, MSGID(kMsgOtherYear), MSGID(kMsgNoAutomatic), nullptr);
    return false;
  }
  if (NotPostedUnderCashPit() || SdChar(kSdSTV) != 'T' || (Kind() == kSaleFK && SdInt(kSdTYM) == kSaleFP) ||
      Kind() == kSalePF || Kind() == kSaleFP || (InvoiceKind() && SdInt(kSdAKT) == 3) ||
      (InvoiceKind() && SdInt(kSdAKT) == 1 && SdChar(kSdSDR) == '3'))
    return false;
  return PostingRate(rate, 0) >= 1;
}
bool BatchPosted() { return !SdBlank(kSdDZA); }
int BatchPost(double rate, bool cashBookOpen, int32_t* entryNumber) {
  const bool cashMethod = CashMethod();
  CashPayment payment;
  if (cashMethod) {
    int found = cashBookOpen ? FirstUnpostedPayment(SalesSettlementKind(), Year(), SdInt(kSdREC), &payment) : -1;
    if (found != 0) return found < 0 ? kBatchStop : kBatchPass;
  }
  return PostCurrent(cashMethod ? &payment : nullptr, rate, 1, entryNumber);
}
void BatchLine(int outcome, int32_t entryNumber) {
  BatchDocumentLine(f4ptr(SalesDoc(kSdDAS)), SalesKindShortText(Register()), SalesDocumentNumberText(), outcome,
                    entryNumber);
}

}  // namespace

int PostSalesDocument(int afterSave) {
  DbfTable* t = SalesTable();
  BrowseDefinition* b = CurrentBrowse();
  if (!t || !SalesItemsBinding.table) return -1;
  if (!afterSave && (!b || EmptyBrowseWarning(b) != 0)) return 0;
  const int32_t rec = d4recno(t);
  auto done = [rec](int rc) {
    RedrawSalesBrowse(rec);
    return rc;
  };
  if (NotPostedUnderCashPit()) {
    MessageWindow(kMwWarning | kMwNoPrompt, "Dokumentów tego typu nie księgujemy."_cp, nullptr);
    return done(0);
  }
  TableUse cash(&CashBookBinding, [] { return OpenCashBookTable(0); });
  CashPayment payment;
  const bool cashMethod = CashMethod();
  if (cashMethod) {
    if (!cash.ok()) return done(-1);
    int picked = PickPaymentToPost(SalesSettlementKind(), SdInt(kSdREC), true, &payment);
    d4go(t, rec);
    if (picked != 0) return done(picked < 0 ? -1 : 0);
  }
  if (Kind() == kSalePF) return done(0);
  if (SettlesReceipts() &&
      MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgToReceipt), "Czy na pewno chcesz zaksięgować ?"_cp, nullptr) ==
          kKeyEsc)
    return done(0);
  if (RefusedByStatus()) return done(0);
  if (!InWorkingYear(f4ptr(SalesDoc(kSdDAS)))) {
    MessageWindow(kMwError | kMwNoPrompt, MSGID(kMsgOtherYear), MSGID(kMsgForbidden), nullptr);
    return done(0);
  }
  double rate = 1;
  int rateFound = PostingRate(&rate, 1);
  if (rateFound < 1) return done(rateFound);
  if (go_and_lock(t, rec) != 0) return done(0);
  int32_t entryNumber = 0;
  int rc = PostCurrent(cashMethod ? &payment : nullptr, rate, 0, &entryNumber);
  t->recordChanged = 0;
  d4unlock(t);
  return done(rc < 0 ? -1 : 0);
}

int PostSalesBatch(int) {
  DbfTable* t = SalesTable();
  BrowseDefinition* b = CurrentBrowse();
  if (!t || !b || !EnvCurrent() || !SalesItemsBinding.table) return 0;
  if (!CashPit() && Register() == 2) {
    Uwaga(MSGID(kMsgAuxiliaryRefused));
    return 0;
  }
  if (!OnPostingItem(1)) return 0;
  return RunPostingBatch({t, b, BatchAdmits, BatchPosted, BatchPost, BatchLine, RedrawSalesBrowse});
}
