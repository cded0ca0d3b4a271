// The purchase register's posting into the ledger (see purchase_posting.h).
#include "modules/vat/posters/purchase_posting.h"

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
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/posters/poster_support.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_register.h"

namespace {

constexpr unsigned kMsgWrongStatus = 82;   // "Niewłaściwy status księgowania."
constexpr unsigned kMsgForbidden = 86;     // "Operacja zabroniona !"
constexpr unsigned kMsgNotForLumpSum = 98; // "Funkcja niedostępna dla ryczałtu !"

int Year() { return MainOptions.workingYear; }
int Target() { return RegisterOptions.option15; }
int Kind() { return PdInt(kPdTYV); }

bool CashMethod() { return Year() >= 2025 && RegisterOptions.cashMethodIncome == 'T' && IsCashPitPurchase(1); }

// A cash-book payment of the document: the amount paid out is -KWO.
struct Payment {
  CashPayment row;
  double paid = 0;
};

// The amount paid out, once the row is read into p->row.
void TakePaid(Payment* p) { p->paid = ROUND(-p->row.amount, 2); }

// The rate of the posting: 1 for a VAT RR document, the book rate KKS, or
// for a foreign-currency document without one the rate of the day before
// its issue date.  1 with *rate, or the lookup's result below 1.
int PostingRate(double* rate) {
  *rate = 1;
  if (Kind() == kPurchaseFR) return 1;
  double kks = PdNumber(kPdKKS);
  if (kks > 0) {
    *rate = kks;
    return 1;
  }
  std::string currency = PdText(kPdWAL);
  if (currency.empty() || currency == "PLN") return 1;
  long day = date4long(f4ptr(PurchaseDoc(kPdDAM)));
  int rc = FindCurrencyRate(currency.c_str(), day > 0 ? day - 1 : 0, rate, 0, 1);
  return rc;
}

// The document's base against which a payment is proportioned, in its
// currency.
double DocumentBase() {
  const double* t = PositionSums.totals;
  bool corrected = Kind() == kPurchaseFK;
  if (PdInt(kPdSTM) >= 2) return corrected ? t[kSumCorrectionNet] : t[kSumNet];
  return corrected ? t[kSumCorrectionGross] : t[kSumGross];
}

// The request of the pointed document (locked by the caller).  0, or -1
// when its positions cannot be summed.
int BuildRequest(PostingRequest* r, const Payment* payment, double rate) {
  FillRequestParty(r, PurchaseDoc(kPdNA1), PurchaseDoc(kPdNA2), PurchaseDoc(kPdKOP), PurchaseDoc(kPdMIA),
                   PurchaseDoc(kPdULI));
  std::snprintf(r->number, sizeof r->number, "%s", PurchaseDocumentNumber().c_str());
  std::snprintf(r->description1, sizeof r->description1, "%s", PdText(kPdOP1).c_str());
  std::snprintf(r->description2, sizeof r->description2, "%s", PdText(kPdOP2).c_str());
  std::string currency = PdText(kPdWAL);
  if (!currency.empty() && currency != "PLN" && Kind() != kPurchaseFR)
    std::snprintf(r->note15, sizeof r->note15, "%s", ExchangeRateText(currency.c_str(), rate));
  if (SumPurchasePositions() != 0) return -1;
  const double* c = PositionSums.byCostColumn;
  auto R = [rate](double x) { return ROUND(x * rate, 2); };
  r->bookAmounts[kBookZak] = R(c[1] + c[6]);
  r->bookAmounts[kBookUbo] = R(c[2]);
  r->bookAmounts[kBookWyn] = R(c[4]);
  r->bookAmounts[kBookInn] = ROUND(R(c[5]) + R(c[7]) + R(c[8]), 2);
  double base = DocumentBase();
  const char* dam = f4ptr(PurchaseDoc(kPdDAM));
  if (payment) {
    ApplyCashShare(r, CashPaymentShare(payment->paid, base, rate));
    std::memcpy(r->postingDate, payment->row.date, 8);
    r->entryRecord = payment->row.entryRecord;
    std::memcpy(r->paymentDate, payment->row.date, 8);
    r->cashBase = ROUND(base * rate, 2);
    r->cashMark = 'T';
    r->sourceRecord = PdInt(kPdREC);
  } else {
    std::memcpy(r->postingDate, RegisterOptions.option79 == 1 ? f4ptr(PurchaseDoc(kPdDZK)) : dam, 8);
    r->entryRecord = PdBlank(kPdDZA) ? 0 : PdInt(kPdREK);
    std::memset(r->paymentDate, ' ', 8);
    r->cashMark = ' ';
  }
  std::memcpy(r->issueDate, dam, 8);
  r->sourceKind = 2;
  long due = date4long(f4ptr(PurchaseDoc(kPdDPL)));
  r->dueDay = due > 0 ? static_cast<int32_t>(due) : 0;
  r->paidMark = PdChar(kPdZAP);
  r->annulMark = ' ';
  return 0;
}

// The entries the documents and payments claim, for the search of an entry
// a failed write left behind.
int ClaimedByDocument(int32_t entryRecord, const char* entryDate) {
  return EntryClaimedByRegister(&PurchasesBinding, kPdTagRek, entryRecord, entryDate);
}
int ClaimedByPayment(int32_t entryRecord, const char* entryDate) {
  return CashRowClaimsEntry(kTargetLedger, entryRecord, entryDate);
}

// The outcome into the document (locked by the caller) and the payment.  0,
// or -1 when either could not be written.
int WriteBack(const PostingRequest& r, const Payment* payment) {
  const double* a = r.bookAmounts;
  double posted = ROUND(a[kBookZak] + a[kBookUbo] + a[kBookWyn] + a[kBookInn], 2);
  PostingMarks marks{PurchaseDoc(kPdTRK), PurchaseDoc(kPdLPO), PurchaseDoc(kPdREK), PurchaseDoc(kPdDZA)};
  return WritePostingOutcome(PurchaseTable(), marks, r, kTargetLedger, payment ? &payment->row : nullptr, posted);
}

// One posting of the locked document: 1 written, 0 not, -1 failed (told).
int PostCurrent(const Payment* payment, double rate, int quiet, int32_t* entryNumber) {
  auto request = std::make_unique<PostingRequest>();
  PostingRequest* r = request.get();
  std::memset(r, 0, sizeof *r);
  if (BuildRequest(r, payment, rate) != 0) return -1;
  int rc = PostRequest(r, kTargetLedger, quiet, payment ? ClaimedByPayment : ClaimedByDocument);
  if (rc != 1) return rc;
  *entryNumber = r->entryNumber;
  if (WriteBack(*r, payment) != 0) {
    ReportUnwrittenDocument(*r, kTargetLedger);
    return -1;
  }
  return 1;
}

// The batch's steps (see PostingBatch): a document of status 'N' or
// without its rate is passed by, as is one posted already; by the cash
// method the document's first unposted payment worth something is posted
// afresh (a payment posted before has its KSI).
bool BatchAdmits(double* rate) { return PdChar(kPdSTA) != 'N' && PostingRate(rate) >= 1; }
bool BatchPosted() { return !PdBlank(kPdDZA); }
int BatchPost(double rate, bool cashBookOpen, int32_t* entryNumber) {
  const bool cashMethod = CashMethod();
  Payment payment;
  if (cashMethod) {
    int first = cashBookOpen ? FirstUnpostedPayment(kSettlementPurchases, Year(), PdInt(kPdREC), &payment.row) : -1;
    if (first != 0) return first < 0 ? kBatchStop : kBatchPass;
    TakePaid(&payment);
    payment.row.entryRecord = 0;
  }
  return PostCurrent(cashMethod ? &payment : nullptr, rate, 1, entryNumber);
}
void BatchLine(int outcome, int32_t entryNumber) {
  int kind = Kind();
  BatchDocumentLine(f4ptr(PurchaseDoc(kPdDZK)), kind >= 1 && kind <= 6 ? PurchaseKindShortList[kind] + 3 : "",
                    PurchaseDocumentNumber(), outcome, entryNumber);
}

// The refusals of the document's marks: posted into the other book, not to
// be posted.  True when refused (the message shown).
bool Refused() {
  int posted = PdInt(kPdTRK);
  if (posted != 0 && posted != kTargetLedger) {
    Uwaga(MSGID(kMsgForbidden));
    return true;
  }
  if (PdChar(kPdSTA) == 'N') {
    Uwaga(MSGID(kMsgWrongStatus));
    return true;
  }
  return false;
}

}  // namespace

int PostPurchaseDocument(int afterSave) {
  DbfTable* t = PurchaseTable();
  if (!t || !PurchaseItemsBinding.table) return -1;
  if (Target() != kTargetLedger) {
    Uwaga(MSGID(kMsgNotForLumpSum));
    return 0;
  }
  BrowseDefinition* b = CurrentBrowse();
  if (!afterSave && (!b || EmptyBrowseWarning(b) != 0)) return 0;
  const int32_t rec = d4recno(t);
  if (rec < 1 || d4eof(t)) return 0;
  auto done = [rec](int rc) {
    RedrawPurchaseBrowse(rec);
    return rc;
  };
  if (Refused()) return done(0);
  TableUse cash(&CashBookBinding, [] { return OpenCashBookTable(0); });
  const bool cashMethod = CashMethod();
  Payment payment;
  if (cashMethod) {
    if (!cash.ok()) return done(-1);
    int picked = PickPaymentToPost(kSettlementPurchases, PdInt(kPdREC), false, &payment.row);
    if (picked != 0) return done(picked < 0 ? -1 : 0);
    TakePaid(&payment);
  }
  double rate = 1;
  int found = PostingRate(&rate);
  if (found < 1) return done(found);
  if (go_and_lock(t, rec) != 0) return done(0);
  int32_t entryNumber = 0;
  int rc = PostCurrent(cashMethod ? &payment : nullptr, rate, 0, &entryNumber);
  t->recordChanged = 0;
  d4unlock(t);
  if (rc < 0) {
    d4go(t, rec);
    return -1;
  }
  return done(0);
}

int PostPurchaseBatch() {
  DbfTable* t = PurchaseTable();
  BrowseDefinition* b = CurrentBrowse();
  if (!t || !b || !EnvCurrent() || !PurchaseItemsBinding.table) return 0;
  if (Target() != kTargetLedger) {
    Uwaga(MSGID(kMsgNotForLumpSum));
    return 0;
  }
  if (!OnPostingItem(0)) return 0;
  return RunPostingBatch({t, b, BatchAdmits, BatchPosted, BatchPost, BatchLine, RedrawPurchaseBrowse});
}
