// The exchange-rate difference of a sale (see sales_rate_difference.h).
#include "modules/vat/salesops/sales_rate_difference.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/cash/cash_book.h"
#include "common/cash/settlement.h"
#include "common/posting/exchange_rates.h"
#include "common/posting/posting_engine.h"
#include "common/posting/rate_difference.h"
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
#include "env/text/qstr.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/posters/poster_support.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/sales/sales_document.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/salesops/lump_sum_order.h"

namespace {

// Books the payment of what is still open on a foreign-currency sale and then, on request, posts
// the exchange-rate difference. PostExchangeRateDifference fills a RateDifference from the current
// document, lets the window complete it, saves the payment under a record lock and hands the same
// structure to PostDifference, which picks the ledger or the lump-sum register by Target(). The
// lock is taken after the window and released before the posting question, so it is not held while
// the user decides.
constexpr unsigned kMsgForbidden = 86;        // "Operacja zabroniona !"
constexpr unsigned kMsgPostDifference = 164;  // "Czy zaksięgować różnicę kursową?"
constexpr unsigned kMsgNotPosted = 184;       // "Dokument nie był zaksięgowany!"
constexpr unsigned kMsgPrintOrder = 192;      // "Czy drukować polecenie księgowania ?"
constexpr int kRightPost = 1130;              // " Księguj "

int Year() { return MainOptions.workingYear; }
// Only option 2 means the revenue register; any other value means the ledger.
int Target() { return RegisterOptions.option15 == 2 ? kTargetRevenueRegister : kTargetLedger; }

int32_t Pointed() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  // Record numbers start at 1, so 0 can stand for "no document".
  if (!b || !t || EmptyBrowseWarning(b) != 0 || d4eof(t) || d4recno(t) < 1) return 0;
  return d4recno(t);
}

// Text longer than the target is cut to size - 1 characters and always terminated.
void CopyText(char* to, std::size_t size, const std::string& text) { std::snprintf(to, size, "%s", text.c_str()); }

// The request's party and number from the current document.
void FillParty(PostingRequest* r) {
  FillRequestParty(r, SalesDoc(kSdNA1), SalesDoc(kSdNA2), SalesDoc(kSdKOP), SalesDoc(kSdMIA), SalesDoc(kSdULI));
  CopyText(r->number, sizeof r->number, SalesDocumentNumberText());
}

// The difference into the lump-sum register, spread over the rate columns
// in proportion to the document's sums by rate (all 0 when those are 0),
// with its posting order printed on request.
void PostToRevenue(const RateDifference& d, PostingRequest* r) {
  if (SumSalesPositions(0) != 0) {
    Uwaga("Błąd podsumowania dokumentu"_cp);
    return;
  }
  const double* f = PositionSums.byFlatRate;
  double all = 0;
  for (int i = 1; i <= 9; ++i) all += f[i];
  // Guards the division; without sums the amounts keep the zeros set in PostDifference. Otherwise
  // each rate takes its share: sums of 300 and 100 with a difference of 20 give 15 and 5.
  if (ROUND(all, 2) != 0) {
    const int slots[] = {kFlatHan, kFlatPro, kFlatUsl, kFlatRent, kFlatNie, kFlatKom, kFlatZdr, kFlatUin, kFlatWza};
    // The sums are numbered from 1 and the slots from 0, hence i + 1; the slot order must match
    // the order of the rates in byFlatRate.
    for (int i = 0; i < 9; ++i) r->flatRateAmounts[slots[i]] = ROUND(f[i + 1] / all * d.difference, 2);
  }
  std::snprintf(r->description1, sizeof r->description1, "zapłata %.2f %s"_cp, d.toPay, d.currency);
  std::snprintf(r->description2, sizeof r->description2, "zapłata %.2f %s"_cp, d.toPay, d.currency);
  CopyText(r->note15, sizeof r->note15, "różnica kursowa"_cp);
  r->sourceKind = 1;
  PrepareRateDifferenceRequest(&d, r);
  PostingRequest* outer = CurrentPostingRequest;
  // The request is made current only for the posting and the printout, then the former one is put
  // back, because `r` is freed when PostDifference returns.
  CurrentPostingRequest = r;
  if (PostToRevenueRegister(0) == 0 && r->written == 1 &&
      MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgPrintOrder), nullptr) != kKeyEsc)
    PrintLumpSumPostingOrderForFirm(d.difference);
  CurrentPostingRequest = outer;
}

void PostDifference(const RateDifference& d) {
  const int target = Target();
  // A notice only; the posting goes on.
  if (target == kTargetLedger && SdBlank(kSdDZA)) Uwaga(MSGID(kMsgNotPosted));
  const int posted = SdInt(kSdTRK);
  // A document posted nowhere (0) or to the same target passes; one posted to the other target is
  // refused, so that its difference does not land in different books.
  if (posted != 0 && posted != target) {
    Uwaga(MSGID(kMsgForbidden));
    return;
  }
  auto request = std::make_unique<PostingRequest>();
  PostingRequest* r = request.get();
  // Fields not filled later, the flat-rate amounts among them, must read as zero.
  std::memset(r, 0, sizeof *r);
  FillParty(r);
  if (target == kTargetLedger)
    PostRateDifferenceToBook(&d, r);
  else
    PostToRevenue(d, r);
}

}  // namespace

int PostExchangeRateDifference(int) {
  if (SalesRegisterKind() == 2) return 0;
  int32_t rec = Pointed();
  if (!rec) return 0;
  const std::string currency = SdText(kSdWAL);
  const int kind = SdInt(kSdTYV);
  // An empty currency is treated like PLN: no rate, so no difference.
  if (currency.empty() || currency == "PLN" || kind == kSalePF) return 0;
  auto d = std::make_unique<RateDifference>();
  std::memset(d.get(), 0, sizeof *d);
  CopyText(d->currency, sizeof d->currency, currency);
  std::memcpy(d->paymentDate, get_cur_das(0), 8);
  d->paymentRate = 1;
  // The rate is that of the day before the payment: for a payment on 1 March the search starts
  // from the last day of February.
  if (FindCurrencyRate(d->currency, date4long(d->paymentDate) - 1, &d->paymentRate, 0, 1) < 1)
    return RedrawSalesBrowse(rec);
  d->gainSign = 1;
  d->documentRate = SalesBookRate();
  const bool correction = kind == kSaleFK || kind == kSaleRK;
  // Corrections are valued by KRN, other documents by NET.
  d->amount = ROUND(correction ? SdNumber(kSdKRN) : SdNumber(kSdNET), 2);
  const double due = SalesDocumentGross(nullptr);
  // KZA is scaled from the document's gross to `amount`: with KZA 250, gross 1250 and amount 1000
  // the paid part is 200 and 800 remains. A gross of 0 counts as nothing paid, which avoids
  // dividing by it.
  d->paidPart = due != 0 ? ROUND(SdNumber(kSdKZA) * d->amount / due, 2) : 0;
  d->toPay = ROUND(d->amount - d->paidPart, 2);
  // The document's date: the earlier of the sale and the issue date.
  const char* das = f4ptr(SalesDoc(kSdDAS));
  const char* daw = f4ptr(SalesDoc(kSdDAW));
  // Dates are stored as year, month, day digits, so comparing bytes compares dates. A blank DAS
  // would sort first, so it is ruled out beforehand.
  std::memcpy(d->documentDate, !SdBlank(kSdDAS) && std::memcmp(das, daw, 8) < 0 ? das : daw, 8);
  CopyText(d->description, sizeof d->description, SdText(kSdOZA));
  if (!RunRateDifferenceWindow(d.get())) return RedrawSalesBrowse(rec);

  DbfTable* t = SalesTable();
  if (go_and_lock(t, rec) != 0) return RedrawSalesBrowse(rec);
  SdSetNumber(kSdKZA, ROUND(SdNumber(kSdKZA) + d->toPay, 2));
  SdSetText(kSdOZA, d->description);
  // Must follow the new KZA, so that the paid mark takes this payment into account.
  UpdateSalesPaidFlag();
  // A negative result counts as a failure, and the record is then not written at all.
  bool saved = SetSalesVatDateOnPayment(d->paymentDate, 0, SalesSettlementKind()) >= 0;
  set_pass_inf(1, SalesDoc(kSdINF));
  if (saved && (d4write(t, rec) != 0 || d4flush(t) != 0)) saved = false;
  // A record still marked as changed would be written by the next move; clearing the mark drops
  // the edits of a failed save.
  t->recordChanged = 0;
  d4unlock(t);
  if (!saved) {
    d4go(t, rec);
    return RedrawSalesBrowse(rec);
  }
  UpdateSalesSettlement(1);
  const bool postable = Target() == kTargetLedger || Year() > 2021;
  // A zero difference raises no question, and the right to post is checked only after the user
  // agreed.
  if (postable && d->difference != 0 &&
      MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgPostDifference), nullptr) != kKeyEsc &&
      pass_tab_test_and_inform(kRightPost))
    PostDifference(*d);
  // Settlement and posting may have moved the table, so it returns to the document before the
  // redraw.
  d4go(t, rec);
  return RedrawSalesBrowse(rec);
}
