// The small operations of the purchase register (see purchase_operations.h).
#include "modules/vat/posters/purchase_operations.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/cash/cash_book.h"
#include "common/cash/settlement.h"
#include "common/formatters.h"
#include "common/ledger/ledger_table.h"
#include "common/ledger/posting_order.h"
#include "common/posting/exchange_rates.h"
#include "common/posting/posting_engine.h"
#include "common/posting/rate_difference.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/lists/code_picks.h"
#include "modules/vat/posters/poster_support.h"
#include "modules/vat/registers/purchase_document.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_register.h"

namespace {

// Changes the purchase document pointed at in the browse: its exchange-rate difference,
// acquisition type, VAT date, payment or invoice kind. Each operation takes the record number from
// Pointed, asks the user in a window or a question, stores the answer under a lock and redraws the
// browse on the same record. Type, VAT date and kind are stored through ChangeDocument, while the
// two payment operations write through WriteUnderTableLock. A difference can then be posted to the
// ledger, but only after the document has been saved.
constexpr unsigned kMsgPaymentLabels = 48;    // the four labels of the payment window
constexpr unsigned kMsgSwapKind = 81;         // "Czy zmienić typ faktury z%s na%s?"
constexpr unsigned kMsgForbidden = 86;        // "Operacja zabroniona !"
constexpr unsigned kMsgPostDifference = 164;  // "Czy zaksięgować różnicę kursową?"
constexpr unsigned kMsgNotPosted = 184;       // "Dokument nie był zaksięgowany!"

// The book that purchases are posted to, in the same numbering as TRK of the document.
int Target() { return RegisterOptions.option15; }
int Kind() { return PdInt(kPdTYV); }

// The record number of the pointed document, or 0 without a browse, on an empty one or past the
// end of the table. The operations take 0 as nothing to do.
int Pointed() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = PurchaseTable();
  return b && !b->empty && t && !d4eof(t) && d4recno(t) >= 1 ? d4recno(t) : 0;
}

// Right-aligned to `width`: Amount(12.5, 11) gives six blanks and "12.50".
std::string Amount(double v, int width = 12, int decimals = 2) {
  char text[40];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, v);
  return text;
}

// Pads or cuts to exactly `width`, so that a shorter text wipes out a longer one shown there
// before.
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
  // A failed unlock is reported as an error even when the document itself was written.
  if (d4unlock(t) != 0) rc = -1;
  return rc;
}

// The document's change through WritePurchaseDocument under its record
// lock; a refused write leaves the document as it was stored.
template <typename Change>
int ChangeDocument(Change change) {
  DbfTable* t = PurchaseTable();
  int32_t rec = d4recno(t);
  // Without the lock `change` is not run at all, so the record buffer stays untouched.
  if (go_and_lock(t, rec) != 0) return -1;
  change();
  int rc = WritePurchaseDocument();
  if (rc == 0 && d4flush(t) != 0) rc = -1;
  // Cleared before the unlock and the move below; otherwise a refused change could still be
  // written to the file when the table moves.
  t->recordChanged = 0;
  d4unlock(t);
  // Reads the stored record again, which drops the refused values from the buffer.
  if (rc != 0) d4go(t, rec);
  return rc;
}

// ---- the exchange-rate difference ----------------------------------------------------------

// The posting of the difference into the ledger, from the document's party
// and number; a document posted to the other book is refused.
void PostDifference(const RateDifference& d) {
  // A blank DZA brings only a message. What refuses the posting is TRK below: 0 passes, and so
  // does the book of Target().
  if (PdBlank(kPdDZA)) Uwaga(MSGID(kMsgNotPosted));
  int posted = PdInt(kPdTRK);
  if (posted != 0 && posted != Target()) {
    Uwaga(MSGID(kMsgForbidden));
    return;
  }
  auto request = std::make_unique<PostingRequest>();
  PostingRequest* r = request.get();
  // Zeroed so that whatever is not filled below reads as 0 or empty; an entry record of 0 marks a
  // new posting.
  std::memset(r, 0, sizeof *r);
  FillRequestParty(r, PurchaseDoc(kPdNA1), PurchaseDoc(kPdNA2), PurchaseDoc(kPdKOP), PurchaseDoc(kPdMIA),
                   PurchaseDoc(kPdULI));
  std::snprintf(r->number, sizeof r->number, "%s", PurchaseDocumentNumber().c_str());
  PostRateDifferenceToBook(&d, r);
}

}  // namespace

int PurchaseExchangeRateDifference() {
  int32_t rec = Pointed();
  if (rec == 0) return 0;
  std::string currency = PdText(kPdWAL);
  // A document in złoty, or with no currency given, has no rate difference, and nothing is opened
  // or redrawn.
  if (currency.empty() || currency == "PLN") return 0;
  auto d = std::make_unique<RateDifference>();
  std::memset(d.get(), 0, sizeof *d);
  std::snprintf(d->currency, sizeof d->currency, "%s", currency.c_str());
  std::memcpy(d->paymentDate, TodayText().c_str(), 8);
  d->paymentRate = 1;
  long day = date4long(d->paymentDate);
  // The rate is looked up from the day before the payment: for a payment on 15 March the search is
  // given 14 March. When no rate is found the operation ends here.
  if (FindCurrencyRate(d->currency, day - 1, &d->paymentRate, 0, 1) < 1) return RedrawPurchaseBrowse(rec);
  d->documentRate = PurchaseBookRate();
  // Paid at a higher rate, a purchase booked into the ledger loses.
  d->gainSign = Target() == kTargetLedger ? -1 : 1;
  std::memcpy(d->documentDate, f4ptr(PurchaseDoc(kPdDAM)), 8);
  int kind = Kind();
  // The kinds FK and RK add KVO to KRN, the others take it off NET: KRN 100 and KVO 20 give 120,
  // NET 1000 and KVO 50 give 950.
  d->amount = kind == kPurchaseFK || kind == kPurchaseRK ? PdNumber(kPdKRN) + PdNumber(kPdKVO)
                                                         : PdNumber(kPdNET) - PdNumber(kPdKVO);
  d->amount = ROUND(d->amount, 2);
  double gross = PurchaseHeaderGross(nullptr);
  // The share of the amount already paid, in proportion to the gross. With an amount of 1000, a
  // gross of 1230 and KZA 615 it is 500, which leaves 500 to pay. A gross of 0 counts as nothing
  // paid, which avoids the division.
  d->paidPart = gross != 0 ? ROUND(PdNumber(kPdKZA) * d->amount / gross, 2) : 0;
  d->toPay = ROUND(d->amount - d->paidPart, 2);
  std::snprintf(d->description, sizeof d->description, "%s", PdText(kPdOZA).c_str());
  bool saved = RunRateDifferenceWindow(d.get());
  if (saved) {
    DbfTable* t = PurchaseTable();
    // Locked only after the window is left, so the document is not held while the user types.
    if (go_and_lock(t, rec) == 0) {
      PdSetNumber(kPdKZA, ROUND(PdNumber(kPdKZA) + d->toPay, 2));
      PdSetText(kPdOZA, d->description);
      // Follows the new KZA, because the flag is worked out from the document and not from an
      // argument.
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
  // Offered only when the document was saved, purchases go to the ledger and the difference is not
  // 0; Esc declines.
  if (saved && Target() == kTargetLedger && d->difference != 0 &&
      MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgPostDifference), nullptr) != kKeyEsc)
    PostDifference(*d);
  return RedrawPurchaseBrowse(rec);
}

int UpdateAcquisitionType() {
  int32_t rec = Pointed();
  if (rec == 0) return 0;
  int year = MainOptions.workingYear;
  // The working year picks the list of texts: 2023 still takes the old one, 2024 the new one.
  CodeList list = year < 2024 ? AcquisitionTypeListOld : AcquisitionTypeList;
  int type = PdInt(kPdSTM);
  // A number outside 1 to 13, or one without a text in the list, is shown as blank.
  auto text = [list](int t) { return t >= 1 && t <= 13 && list[t] ? std::string(list[t]) : std::string(); };
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(8, 20, 4, 44, "Aktualizacja typu nabycia", nullptr, 0, 0);
  if (window < 0) return RedrawPurchaseBrowse(rec);
  w4activate(window);
  w4(0, 1, "Poprzedni :");
  Show(0, 13, text(type), 30);
  // Starts from the stored type, which is thus what the pick is handed.
  int chosen = type;
  bool picked = PickAcquisitionType(year, &chosen, 12, 24, "Nowy typ nabycia") == 0;
  if (picked) {
    // Selected again before writing, since the pick may leave another window selected.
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
      // TTR and ANU follow from the type and are set anew each time, so nothing of the former type
      // remains. Type 5 gives N and N, types 2 and 8 give N and T, type 11 gives T and T.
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
  // The field holds eight characters without a terminator, so the ninth byte is set by hand.
  std::memcpy(date, f4ptr(PurchaseDoc(kPdDAV)), 8);
  date[8] = 0;
  if (AskNewVatDate(date, CheckNewVatDate)) ChangeDocument([&date] { PdSetText(kPdDAV, date); });
  return RedrawPurchaseBrowse(rec);
}

int PurchasePaymentEntry() {
  int32_t rec = Pointed();
  if (rec == 0) return 0;
  double rate = PurchaseBookRate();
  // What is left to pay, converted at the document's book rate: gross 1230, KZA 230 and rate 4
  // give 4000. It is also the amount first offered for entry.
  double due = ROUND((PurchaseHeaderGross(nullptr) - PdNumber(kPdKZA)) * rate, 2);
  double paid = due;
  char date[9];
  std::memcpy(date, CashDateInWorkingYear(), 8);
  date[8] = 0;
  char description[61];
  // Padded to the full 60 characters, so that the entry has its whole length to edit in; the array
  // has one more byte for the terminator.
  std::snprintf(description, sizeof description, "%-60s", PdText(kPdOZA).c_str());
  std::string labels = EnvFindString(MSGID(kMsgPaymentLabels));
  std::string label[4];
  // Cuts the message at its line ends. When it has fewer than four lines the remaining labels come
  // out empty.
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
  int key = ReadFormWithSave(window, previous, nullptr);
  // Only F2 saves; any other way out leaves the document unchanged. The date is tested once more
  // here and must be a real one.
  if (key == kKeyF2 && date4long(date) > 0) {
    DbfTable* t = PurchaseTable();
    if (go_and_lock(t, rec) == 0) {
      // KZA is kept in the document's currency, so the amount entered is divided by the rate: 2000
      // at rate 4 adds 500 to KZA. The sum is rounded again to keep it at two decimals.
      PdSetNumber(kPdKZA, ROUND(PdNumber(kPdKZA) + ROUND(paid / rate, 2), 2));
      PdSetText(kPdOZA, description);
      UpdatePurchasePaidFlag();
      SetPurchaseVatDateOnPayment(date);
      int rc = WriteUnderTableLock();
      t->recordChanged = 0;
      d4unlock(t);
      // After a failed write the stored record is read back, so that the browse does not show a
      // payment that was not saved.
      if (rc != 0) d4go(t, rec);
    }
  }
  return RedrawPurchaseBrowse(rec);
}

int SwapPurchaseInvoiceKind() {
  int32_t rec = Pointed();
  if (rec == 0) return 0;
  int kind = Kind();
  // Only FV and MP can be swapped for each other; for any other kind nothing is asked.
  if (kind != kPurchaseFV && kind != kPurchaseMP) return 0;
  int other = kind == kPurchaseFV ? kPurchaseMP : kPurchaseFV;
  // " FV" and " MP": the kinds' short texts without their keys.
  std::string from = PurchaseKindShortList[kind] + 2, to = PurchaseKindShortList[other] + 2;
  std::string question = PrintfQStr(MSGID(kMsgSwapKind), from.c_str(), to.c_str());
  if (MessageWindow(kMwQuestion | kMwYesEsc, question.c_str(), nullptr) != kKeyEsc) {
    ChangeDocument([other] {
      PdSetInt(kPdTYV, other);
      // A document that becomes FV without a VAT date takes it from DZK. A date already there is
      // kept, and the change to MP leaves DAV alone.
      if (other == kPurchaseFV && PdBlank(kPdDAV)) PdSetText(kPdDAV, std::string(f4ptr(PurchaseDoc(kPdDZK)), 8).c_str());
    });
  }
  return RedrawPurchaseBrowse(rec);
}
