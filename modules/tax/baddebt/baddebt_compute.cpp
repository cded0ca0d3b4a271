// The bad-debt relief corrections computed from the registers and the cash
// book.
#include "modules/tax/baddebt/baddebt_compute.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/cash/settlement.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/purchase_vat_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/vat/vat7_scan.h"
#include "platform/keys.h"

namespace {

// These numbers go through MSGID. The quoted texts show which values a message expects, and the
// arguments given to PrintfQStr have to follow the same order and types.
enum : unsigned {
  kMsgSalesWriteFailed = 3,      // "Błąd aktualizacji korekt sprzedaży."
  kMsgPurchasesWriteFailed = 4,  // "Błąd aktualizacji korekt zakupów."
  kMsgNoSalesItems = 14,         // "Brak danych o pozycjach sprzedaży w roku %i."
  kMsgNoPurchaseItems = 15,      // "Brak danych o pozycjach zakupów w roku %i."
  kMsgNoSales = 16,              // "Brak danych o sprzedaży w roku %i."
  kMsgNoPurchases = 17,          // "Brak danych o zakupach w roku %i."
  kMsgDone = 137,                // "Koniec obliczania korekt."
  kMsgTooManyPayments = 320,     // "Za dużo płatności w kasie dla dokumentu nr %s z %s! Sprawdź!"
  kMsgStoppedOnErrors = 427,     // "Obliczenia zostały przerwane z powodu błędów."
  kMsgBadNip = 433,              // "Błąd NIP %s w dokumencie nr %s z %s!"
};

// Documents due before this day are not corrected, nor issued before the
// second.
constexpr const char* kFirstDueDate = "20120804";
// Tested for sales only; ScanPurchasesYear looks at the due date alone. Dates are held as YYYYMMDD
// text, so comparing eight characters with strncmp also compares them by calendar.
constexpr const char* kFirstIssueDate = "20110101";
// The cash book's order by settlement key and date.
constexpr int kCashByKeyAndDate = 4;

// Blank means null, an empty string or at least eight leading spaces, the last being what DateOf
// leaves for an absent date.
bool Blank(const char* date) { return !date || std::strspn(date, " ") >= 8 || !*date; }
// Amounts are compared after rounding because they come out of sums and products of doubles:
// 10.001 and 10.004 count as equal, 10.004 and 10.006 do not.
bool SameCents(double a, double b) { return ROUND(a, 2) == ROUND(b, 2); }
std::string Trimmed(DbfField* f) { return f ? FldQStr(f, kQsTrimRight) : std::string(); }
// Field data has no terminating zero, so the buffer is padded with spaces and terminated here. A
// null field gives eight spaces, and a field shorter than eight characters keeps the padding
// behind it.
void DateOf(DbfField* f, char out[9]) {
  std::memset(out, ' ', 8);
  out[8] = 0;
  if (f) std::memcpy(out, f4ptr(f), std::min<std::size_t>(8, f4len(f)));
}

// The message window's lines while the computation runs.
class Progress {
 public:
  // Remembers the window that was selected, since each drawing step switches to the message window
  // and has to switch back. Without a message window, window_ stays negative and the other methods
  // draw nothing.
  Progress() : previous_(w4select(-1)) {
    Environment* env = EnvCurrent();
    window_ = env ? env->messageWindow : -1;
    if (window_ < 0) return;
    w4select(window_);
    w4activate(window_);
    w4clear(0);
    w4centre(2, EnvFindString(MSGID(50030)));  // " Proszę czekać. "
    w4select(previous_);
  }
  // Runs when the scope ends, on early exits as well, so the message window does not stay up after
  // the computation.
  ~Progress() {
    if (window_ >= 0) w4deactivate(window_);
    w4select(previous_);
  }
  void Line(int row, const char* text) {
    if (window_ < 0) return;
    int keep = w4select(window_);
    w4clear(row);
    w4centre(row, text);
    w4select(keep);
  }

 private:
  int previous_;
  int window_ = -1;
};

// The question about a document with a wrong NIP, titled "BŁĄD": the key
// that answered it (any key but Esc skips the document).
int AskSkipDocument(const std::string& text) {
  const std::string question = "Czy pominąć ten dokument?"_cp;
  // The box fits the longer line plus four columns, cut to the screen. A text of 50 characters on
  // 80 columns gives width 54, left edge 13 and right edge 66.
  const int width = std::min(static_cast<int>(std::max(text.size(), question.size())) + 4, Desktop.columns);
  const int top = std::max(0, Desktop.rows / 2 - 4), left = (Desktop.columns - width) / 2;
  const int remembered = w4select(-1);
  const int box = w4define(top, left, top + 4, left + width - 1);
  // When the box cannot be made the answer is Esc, so the caller stops the computation instead of
  // skipping a document nobody was asked about.
  if (box < 0) return kKeyEsc;
  // The colours of the error boxes.
  w4attribute(0x4F);
  w4title(0, -1, "BŁĄD"_cp, 0xF4);
  w4border(DefaultFrameChars(), 0x4F);
  w4popup();
  w4activate(box);
  w4centre(1, text.c_str());
  w4centre(2, question.c_str());
  const int key = g4char();
  w4deactivate(box);
  w4close(box);
  w4select(remembered);
  return key;
}

// A register table of one year, opened (not created) and locked whole for
// as long as it is read; closed on every way out.
class YearTable {
 public:
  // Any nonzero open result counts as missing. A table that opened but could not be locked is not
  // missing, so callers have to check missing() and locked() separately.
  YearTable(TableBinding* binding, int rc) : binding_(binding) {
    missing_ = rc != 0;
    if (missing_) {
      Close();
      return;
    }
    locked_ = set_lock(binding_->table, -1) == 0;
  }
  ~YearTable() { Close(); }
  bool missing() const { return missing_; }
  bool locked() const { return locked_; }

 private:
  // The binding is shared by the field accessors below, so the pointer is cleared after closing; a
  // second call then finds null and does nothing.
  void Close() {
    if (!binding_->table) return;
    d4unlock(binding_->table);
    d4close(binding_->table);
    binding_->table = nullptr;
  }
  TableBinding* binding_;
  bool missing_ = false, locked_ = false;
};

// These accessors look up fields through the shared bindings. The values read belong to the
// table's current record and change with each d4go or d4skip, so a document has to be read before
// its table moves on.
DbfField* Sales(const char* name) { return BoundField(&SalesBinding, name); }
DbfField* SalesItem(const char* name) { return BoundField(&SalesItemsBinding, name); }
DbfField* Purchase(const char* name) { return BoundField(&PurchasesBinding, name); }
DbfField* PurchaseItem(const char* name) { return BoundField(&PurchaseItemsBinding, name); }

// The document's identity, used to find its items, its cash rows and its correction rows. REC wins
// when positive; a document with REC 0 on physical record 57 is known as 57.
long DocumentRecord(DbfField* rec, DbfTable* table) {
  long n = rec ? f4long(rec) : 0;
  return n > 0 ? n : d4recno(table);
}

// "postcode town street" of a document, the blank parts left out.
std::string AddressOf(DbfField* postcode, DbfField* town, DbfField* street) {
  std::string out;
  for (DbfField* f : {postcode, town, street}) {
    std::string part = Trimmed(f);
    // Trimmed removes only trailing blanks, so leading ones go here. A blank part adds no
    // separator either: "00-001", blank and "Polna 5" give "00-001 Polna 5".
    std::size_t first = part.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!out.empty()) out += ' ';
    out += part.substr(first);
  }
  return out;
}

// ---- the sums of a document by rate ------------------------------------------------

enum Group { kGroupP, kGroupO, kGroupS, kGroupX };

// The group number indexes both arrays, and FillBadDebtRow writes them to fields in the same order
// P, O, S, X. Sales choose the group by VAT code, purchases by investment and use, so the same
// slot means different things on the two sides.
void AddToGroup(BadDebtDocument* d, int group, double net, double vat) {
  d->net[group] += net;
  d->vat[group] += vat;
}

// Each group is rounded before the totals are built, so the totals agree with the group amounts
// stored beside them. Groups of 10.004 and 20.004 give 30.00, whereas rounding only the raw sum
// would give 30.01.
void FinishSums(BadDebtDocument* d) {
  d->netTotal = d->vatTotal = 0;
  for (int g = 0; g < 4; ++g) {
    d->net[g] = ROUND(d->net[g], 2);
    d->vat[g] = ROUND(d->vat[g], 2);
    d->netTotal += d->net[g];
    d->vatTotal += d->vat[g];
  }
  d->netTotal = ROUND(d->netTotal, 2);
  d->vatTotal = ROUND(d->vatTotal, 2);
}

// Adds the items of one document to its groups, converted by the rate. A document without items
// returns 0 with empty sums, and AfterSums then passes over it because its VAT is zero; -1 means
// that moving through the table failed.
int SumSalesDocument(BadDebtDocument* d, long docRecord, double rate, int relatedKind) {
  DbfTable* t = SalesItemsBinding.table;
  if (SeekSalesItemsByDocument(docRecord) != 0) return 0;
  DbfField* rek = SalesItem("REK");
  for (;;) {
    const int kind = f4int(SalesItem("TYV"));
    double net = f4double(SalesItem("WNE")), vat = f4double(SalesItem("WAV"));
    // For these kinds the stored amounts are replaced by quantity times price and a percentage:
    // ILO 3, CNR 20.00 and VAS 23 give net 60.00 and VAT 13.80.
    if ((kind == 1 || kind == 7) && relatedKind == 9) {
      net = f4double(SalesItem("ILO")) * f4double(SalesItem("CNR"));
      vat = net * f4double(SalesItem("VAS")) / 100;
    }
    // Kinds 3 and 4 count with KRN and KRV instead of the item's full amounts.
    if (kind == 3 || kind == 4) {
      net = f4double(SalesItem("KRN"));
      vat = f4double(SalesItem("KRV"));
    }
    // An item with a code other than 1, 2 or 8 adds nothing, neither net nor VAT, so netTotal may
    // be below the document's net value.
    switch (f4int(SalesItem("VAT"))) {
      case 1: AddToGroup(d, kGroupP, net * rate, vat * rate); break;
      case 2: AddToGroup(d, kGroupO, net * rate, vat * rate); break;
      case 8: AddToGroup(d, kGroupS, net * rate, vat * rate); break;
      default: break;
    }
    // A negative result is an error, a positive one the end of the table. The field pointer rek
    // stays the same and reads the new record after the skip, which is how the next document's
    // first item ends the loop.
    int rc = d4skip(t, 1);
    if (rc < 0) return -1;
    if (rc != 0 || d4eof(t) || f4long(rek) != docRecord) break;
  }
  return 0;
}

int SumPurchaseDocument(BadDebtDocument* d, long docRecord, double rate) {
  DbfTable* t = PurchaseItemsBinding.table;
  if (SeekPurchaseItemsByDocument(docRecord) != 0) return 0;
  DbfField* rek = PurchaseItem("REK");
  // The share is a percentage from 0 to 100 in the document; here it becomes a factor for items of
  // use 2.
  const double share = d->share / 100.0;
  for (;;) {
    const int kind = f4int(PurchaseItem("TYV"));
    const char reverse = f4char(PurchaseItem("RE3"));
    const int code = f4int(PurchaseItem("VAT"));
    const bool counted = reverse != 'T' && reverse != '8' && reverse != '5' && PurchaseItemDeductible() &&
                         (code == 1 || code == 2 || code == 8 || code == 9 || code == 12);
    if (counted) {
      double net = f4double(PurchaseItem("WAN")), vat = f4double(PurchaseItem("WAV"));
      // Kinds 3 and 4 take their amounts from KRN and KRV alone, while the other kinds keep the
      // item's VAT and add KRV to it.
      if (kind == 3 || kind == 4) {
        net = f4double(PurchaseItem("KRN"));
        vat = f4double(PurchaseItem("KRV"));
      } else {
        vat += f4double(PurchaseItem("KRV"));
        if (PurchaseItemHalfDeductible()) net /= 2;
      }
      const int purchaseKind = f4int(PurchaseItem("TYZ"));
      const int use = f4int(PurchaseItem("TYS"));
      const bool investment = purchaseKind >= 2 && purchaseKind <= 4;
      if ((purchaseKind == 1 || investment) && (use == 1 || use == 2)) {
        const double part = use == 2 ? share : 1.0;
        // Use 1 counts whole and goes to P for investments or O otherwise; use 2 counts by the
        // share and goes to S or X. With rate 1 and share 80, an item of purchase kind 1 and use 2
        // with net 100 and VAT 23 adds 80 and 18.40 to X.
        const int group = use == 1 ? (investment ? kGroupP : kGroupO) : (investment ? kGroupS : kGroupX);
        AddToGroup(d, group, net * rate * part, vat * rate * part);
      }
    }
    int rc = d4skip(t, 1);
    if (rc < 0) return -1;
    if (rc != 0 || d4eof(t) || f4long(rek) != docRecord) break;
  }
  return 0;
}

// ---- the plan ------------------------------------------------------------------------

bool DatedUpTo(const BadDebtRowState& r, const char* checkDate) { return std::strncmp(r.date, checkDate, 8) <= 0; }
// Compares the period stored in the row, not its date; a row can be dated by the check date and
// still belong to another period.
bool InPeriod(const BadDebtRowState& r, const BadDebtPeriod& p) { return r.year == p.year && r.period == p.period; }

// The slot picks the payment that fills the row: 0 is the sum paid up to the check date, 1 and up
// are later payments one by one. Steps that add a row carry record number 0, because the row does
// not exist yet.
BadDebtStep Step(BadDebtAction action, int status, int slot, int32_t recno) {
  return BadDebtStep{action, status, slot, recno, false, {}};
}
// The counterpart of a withdrawn row: a replacing row without a payment that keeps the old row's
// date and period. FillBadDebtRow would date it otherwise, so datedLike tells ApplyBadDebtPlan to
// put the old values back.
BadDebtStep EmptyLike(const BadDebtRowState& row) {
  BadDebtStep s = Step(kBadDebtAdd, kBadDebtReplacing, kBadDebtEmptySlot, 0);
  s.datedLike = true;
  s.like = row;
  return s;
}

// A document paid by the check date needs no correction, so with no rows the plan stays empty. A
// reported row is kept and marked withdrawn, while an unreported one can simply be deleted.
// Refilling a replacing row gives zero by itself: gross 123, net 100 and paid 123 make ZAN 100 and
// KNE 0.
void PlanPaidInFull(const BadDebtDocument& d, const std::vector<BadDebtRowState>& rows,
                    std::vector<BadDebtStep>* plan) {
  for (const BadDebtRowState& r : rows) {
    // Rows dated after the check date belong to later payments and are handled by PlanLaterPayment
    // and PlanStalePaymentRows; withdrawn rows are finished and stay as they are.
    if (r.status == kBadDebtWithdrawn || !DatedUpTo(r, d.settlement.checkDate)) continue;
    if (r.status == kBadDebtNormal) {
      if (!r.reported) {
        plan->push_back(Step(kBadDebtDelete, 0, 0, r.recno));
      } else {
        plan->push_back(Step(kBadDebtSetStatus, kBadDebtWithdrawn, 0, r.recno));
        plan->push_back(EmptyLike(r));
      }
    } else {
      // A replacing row, reported or not, states the correction of a paid
      // document: nothing.
      plan->push_back(Step(kBadDebtRefill, kBadDebtReplacing, 0, r.recno));
    }
  }
}

void PlanNoPayments(const BadDebtDocument& d, const std::vector<BadDebtRowState>& rows,
                    std::vector<BadDebtStep>* plan) {
  // This first pass is needed because a row of another period may come before the one in the
  // settlement period, and whether the latter exists decides if a new normal row has to be added.
  bool inPeriod = false, added = false;
  for (const BadDebtRowState& r : rows)
    if (r.status != kBadDebtWithdrawn && DatedUpTo(r, d.settlement.checkDate) && InPeriod(r, d.settlement))
      inPeriod = true;
  bool any = false;
  for (const BadDebtRowState& r : rows) {
    if (r.status == kBadDebtWithdrawn || !DatedUpTo(r, d.settlement.checkDate)) continue;
    any = true;
    if (InPeriod(r, d.settlement)) {
      // A row already reported in the right period is left untouched; an unreported one is
      // refilled so that changed document data reach it.
      if (!r.reported) plan->push_back(Step(kBadDebtRefill, r.status, 0, r.recno));
    } else if (r.status == kBadDebtNormal) {
      if (!r.reported) {
        plan->push_back(Step(kBadDebtDelete, 0, 0, r.recno));
      } else {
        plan->push_back(Step(kBadDebtSetStatus, kBadDebtWithdrawn, 0, r.recno));
        plan->push_back(EmptyLike(r));
        // One new correction in the bad period, however many rows moved.
        if (!inPeriod && !added) plan->push_back(Step(kBadDebtAdd, kBadDebtNormal, 0, 0));
        added = true;
      }
    }
  }
  // No live row up to the check date, as on the first computation of a document: its first
  // correction is added. Withdrawn rows do not count as live.
  if (!any) plan->push_back(Step(kBadDebtAdd, kBadDebtNormal, 0, 0));
}

// Walks the rows in table order until one of them can carry the correction, and returns there.
// Reaching the end means that none could, and a new normal row is added with slot 0.
void PlanPartlyPaid(const BadDebtDocument& d, const BadDebtPayments& p, const std::vector<BadDebtRowState>& rows,
                    std::vector<BadDebtStep>* plan) {
  for (const BadDebtRowState& r : rows) {
    if (r.status == kBadDebtWithdrawn || !DatedUpTo(r, d.settlement.checkDate)) continue;
    if (InPeriod(r, d.settlement)) {
      if (!r.reported) {
        plan->push_back(Step(kBadDebtRefill, r.status, 0, r.recno));
      } else if (SameCents(r.paidBefore, p.amount[0]) && SameCents(r.gross, d.gross)) {
        // reported as it still is
      } else if (r.status == kBadDebtNormal) {
        plan->push_back(Step(kBadDebtSetStatus, kBadDebtWithdrawn, 0, r.recno));
        plan->push_back(Step(kBadDebtAdd, kBadDebtReplacing, 0, 0));
      } else {
        plan->push_back(Step(kBadDebtRefill, kBadDebtReplacing, 0, r.recno));
      }
      return;
    }
    if (!r.reported) {
      // It moves into the bad period.
      plan->push_back(Step(kBadDebtRefill, r.status, 0, r.recno));
      return;
    }
    if (r.status == kBadDebtNormal) {
      plan->push_back(Step(kBadDebtSetStatus, kBadDebtWithdrawn, 0, r.recno));
      plan->push_back(EmptyLike(r));
      continue;
    }
    plan->push_back(Step(kBadDebtClear, kBadDebtReplacing, 0, r.recno));
    if (r.base == 0) return;
  }
  plan->push_back(Step(kBadDebtAdd, kBadDebtNormal, 0, 0));
}

// Finds the row of later payment k by its date, or adds one. Only the first live row of that date
// that is still free is used, so the function returns after handling it.
void PlanLaterPayment(const BadDebtDocument& d, const BadDebtPayments& p, int k,
                      const std::vector<BadDebtRowState>& rows, std::vector<BadDebtStep>* plan,
                      std::vector<int32_t>* claimed) {
  for (const BadDebtRowState& r : rows) {
    if (r.status == kBadDebtWithdrawn || std::strncmp(r.date, p.date[k], 8) != 0) continue;
    // Two payments on one day would otherwise share a row. With both dated 20240310, the first
    // claims the first such row, and the second takes the next one or gets a new row. The list
    // therefore has to be the same for all payments of a document.
    if (claimed && std::find(claimed->begin(), claimed->end(), r.recno) != claimed->end()) continue;
    if (claimed) claimed->push_back(r.recno);
    if (!r.reported) {
      plan->push_back(Step(kBadDebtRefill, r.status, k, r.recno));
    } else if (SameCents(r.paidLater, p.amount[k]) && SameCents(r.gross, d.gross)) {
      // reported as it still is
    } else if (r.status == kBadDebtNormal) {
      plan->push_back(Step(kBadDebtSetStatus, kBadDebtWithdrawn, 0, r.recno));
      plan->push_back(Step(kBadDebtAdd, kBadDebtReplacing, k, 0));
    } else {
      plan->push_back(Step(kBadDebtRefill, kBadDebtReplacing, k, r.recno));
    }
    return;
  }
  plan->push_back(Step(kBadDebtAdd, kBadDebtNormal, k, 0));
}

// ---- the computation's documents ----------------------------------------------------------

struct Run {
  // Both pointers are borrowed: the state comes from the caller, and the progress window is a
  // local of ComputeBadDebtCorrections that outlives the scans.
  BadDebtListState* state;
  Progress* progress;
  int workingYear;
  bool stopped = false;   // the computation ends (error flag set)
};

// Plans and writes the rows of the document in the state; -1 when the scan
// of its year ends (the error shown), -2 when the computation ends.
int ProcessDocument(Run& run) {
  BadDebtListState* s = run.state;
  BadDebtDocument& d = s->document;
  BadDebtPayments& p = s->payments;
  const unsigned writeFailed = d.side == kBadDebtSales ? kMsgSalesWriteFailed : kMsgPurchasesWriteFailed;
  p = BadDebtPayments{};
  // The returned count is not limited, whereas p.later is cut to kBadDebtMaxLater, so only this
  // value can show that there were too many payments. It means a count only when anyRow is set.
  const int later = CollectDocumentPayments(d.side, d.year, d.record, d.settlement.checkDate, d.gross, &p);
  if (p.anyRow && later > kBadDebtMaxLater) {
    EnvAlarm(PrintfQStr(MSGID(kMsgTooManyPayments), d.number.c_str(), FullDateQStr(d.issued)));
    s->error = 1;
    return -2;
  }
  std::vector<BadDebtRowState> rows = ReadDocumentRows(d.side, d.year, d.record);
  s->plan.clear();
  std::vector<int32_t> claimed;
  // The paid sum is already limited to the gross, so an overpaid document also compares equal and
  // counts as paid in full. When the only payments come after the check date, amount[0] is 0 and
  // the document counts as partly paid.
  BadDebtSituation situation = !p.anyRow ? kBadDebtNoPayments
                               : SameCents(p.amount[0], d.gross) ? kBadDebtPaidInFull
                                                                 : kBadDebtPartlyPaid;
  // Slot 0 is planned first, then each later payment, all from the same snapshot of rows; nothing
  // is written until the whole plan is ready.
  PlanBadDebtRows(d, p, situation, 0, rows, &s->plan, &claimed);
  if (p.later > 0) {
    CapLaterPayments(&p, d.gross - p.amount[0]);
    for (int k = 1; k <= p.later; ++k) PlanBadDebtRows(d, p, kBadDebtLaterPayment, k, rows, &s->plan, &claimed);
  }
  if (ApplyBadDebtPlan(d, p, s->plan, s->quarterly) != 0) {
    EnvAlarm(MSGID(writeFailed));
    return -1;
  }
  s->plan.clear();
  // The rows are read again because the first plan may have added, moved, withdrawn or deleted
  // some. The second plan then removes what no longer has a payment, judged on the rows as they
  // now stand.
  rows = ReadDocumentRows(d.side, d.year, d.record);
  if (PlanStalePaymentRows(d, p, rows, &s->plan) > 0 && ApplyBadDebtPlan(d, p, s->plan, s->quarterly) != 0) {
    EnvAlarm(MSGID(writeFailed));
    s->error = 1;
    return -2;
  }
  return 0;
}

// The document's dates and its settlement; false when it is not corrected.
bool SettleDocument(Run& run, int year) {
  // Derives the bad-debt date from the due date and the settlement period from that, so d.due must
  // be filled first. The check date set here is what payments and rows are later split by. A
  // settlement year before the scanned year drops the document; the same or a later year keeps it.
  BadDebtDocument& d = run.state->document;
  BadDebtDateOf(d.due, d.badDebtDate);
  d.settlement = BadDebtSettlementPeriod(d.badDebtDate, d.side, run.state->quarterly);
  return d.settlement.year >= year;
}

// "BRAK" in any letter case, blanks around it ignored.
bool IsBrak(const std::string& nip) { return EqualText(nip.c_str(), "BRAK", kQsTrimRight | kQsTrimLeft | kQsUpper); }

// A sales document the computation takes (kind, delivery, dates, marks,
// NIP); its NIP's check digit is asked about separately.
bool SalesDocumentTaken(int year) {
  const int kind = f4int(Sales("TYV"));
  // Kind 3 is turned away only together with TYM 9; kinds 5, 6 and 9 are turned away whatever TYM
  // holds.
  if (kind == 9 || kind == 5 || kind == 6 || (kind == 3 && f4int(Sales("TYM")) == 9)) return false;
  if (f4char(Sales("STM")) != '1') return false;
  char due[9], vat[9], issued[9];
  DateOf(Sales("DPL"), due);
  DateOf(Sales("DAV"), vat);
  DateOf(Sales("DAW"), issued);
  if (Blank(due) || std::strncmp(due, kFirstDueDate, 8) < 0) return false;
  // The year of DAV has to match the register's year; a document dated in another year is passed
  // over.
  if (Blank(vat) || date4year(vat) != year) return false;
  if (Blank(issued) || std::strncmp(issued, kFirstIssueDate, 8) < 0) return false;
  const char mark = f4char(Sales("RE3"));
  if (mark != 'T' && mark != ' ') return false;
  const std::string nip = Trimmed(Sales("NIP"));
  // Documents without a NIP, or with BRAK in its place, drop out silently here, so the check-digit
  // question in ScanSalesYear never comes up for them.
  return nip.find_first_not_of(' ') != std::string::npos && !IsBrak(nip);
}

// The state holds one document that is reused for the whole run. It is reset first because
// AddToGroup accumulates, and sums of the previous document would otherwise carry over. The sales
// table must stand on the document's record.
void ReadSalesDocument(BadDebtDocument* d, int year) {
  *d = BadDebtDocument{};
  d->side = kBadDebtSales;
  d->year = year;
  d->record = DocumentRecord(Sales("REC"), SalesBinding.table);
  d->name1 = Trimmed(Sales("NA1"));
  d->name2 = Trimmed(Sales("NA2"));
  d->address = AddressOf(Sales("KOP"), Sales("MIA"), Sales("ULI"));
  d->nip = Trimmed(Sales("NIP"));
  // With RE4 'N' the number is the text in OSM; otherwise it is composed from prefix, number and
  // suffix fields.
  d->number = f4char(Sales("RE4")) == 'N' ? Trimmed(Sales("OSM"))
                                         : DocumentNumberText(Sales("PRE"), Sales("NRV"), Sales("POS"));
  DateOf(Sales("DAW"), d->issued);
  DateOf(Sales("DPL"), d->due);
  // Sales are not reduced by a share; the 100 is only what FillBadDebtRow stores in USO.
  d->share = 100;
}

// Like the sales reader, but the issue date comes from DAM, the number from NRV alone, and the
// year's share is kept for SumPurchaseDocument.
void ReadPurchaseDocument(BadDebtDocument* d, int year, int share) {
  *d = BadDebtDocument{};
  d->side = kBadDebtPurchases;
  d->year = year;
  d->record = DocumentRecord(Purchase("REC"), PurchasesBinding.table);
  d->name1 = Trimmed(Purchase("NA1"));
  d->name2 = Trimmed(Purchase("NA2"));
  d->address = AddressOf(Purchase("KOP"), Purchase("MIA"), Purchase("ULI"));
  d->nip = Trimmed(Purchase("NIP"));
  d->number = Trimmed(Purchase("NRV"));
  DateOf(Purchase("DAM"), d->issued);
  DateOf(Purchase("DPL"), d->due);
  d->share = share;
}

// The sales of one year; false when the computation ends.
// What a year's scan does after a document was summed (`summed` the sum
// routine's result): the next document, the end of the year's scan (an
// error shown), or the end of the computation.
enum ScanStep { kNextDocument, kEndOfYear, kEndOfRun };
ScanStep AfterSums(Run& run, int summed, unsigned failMessage) {
  BadDebtDocument& d = run.state->document;
  if (summed != 0) {
    EnvAlarm(MSGID(failMessage));
    return kEndOfYear;
  }
  FinishSums(&d);
  // FinishSums has rounded the total, so the comparison with zero is made on whole cents. Without
  // VAT there is nothing to correct, and neither the cash book nor the correction rows are
  // consulted.
  if (d.vatTotal == 0) return kNextDocument;
  const int rc = ProcessDocument(run);
  return rc == -2 ? kEndOfRun : rc == -1 ? kEndOfYear : kNextDocument;
}

bool ScanSalesYear(Run& run, int year) {
  BadDebtListState* s = run.state;
  // The document table is declared before the items, so on return the items are closed first. A
  // register that is missing for a year gives a warning and true, letting the next year be
  // scanned.
  YearTable docs(&SalesBinding, OpenSalesTable(year, kOpenNoCreate, 1));
  if (docs.missing()) {
    EnvWarning(PrintfQStr(MSGID(kMsgNoSales), year));
    return true;
  }
  YearTable items(&SalesItemsBinding, OpenSalesItemsTable(year, kOpenNoCreate, 1));
  if (items.missing()) {
    EnvWarning(PrintfQStr(MSGID(kMsgNoSalesItems), year));
    return true;
  }
  // A refused lock ends the whole computation rather than the year, since another station could
  // change the documents while they are being summed.
  if (!docs.locked() || !items.locked()) {
    s->error = 1;
    return false;
  }
  run.progress->Line(0, PrintfQStr("Sprzedaż w roku %i"_cp, year));
  DbfTable* t = SalesBinding.table;
  // Without a tag the table is walked by physical record number, so the index order plays no part
  // and each record is visited once. Deleted records are still met this way and have to be skipped
  // by hand.
  d4tag_select(t, nullptr);
  const int32_t count = d4reccount(t);
  IndexCheckOnce once;
  for (int32_t n = 1; n <= count; ++n) {
    if (d4go(t, n) != 0) break;
    run.progress->Line(1, PrintfQStr("Dokument %i z %i", static_cast<int>(n), static_cast<int>(count)));
    if (d4deleted(t) || !SalesDocumentTaken(year)) continue;
    BadDebtDocument& d = s->document;
    ReadSalesDocument(&d, year);
    if (!NipCheckDigitOk(d.nip.c_str())) {
      const char* question = PrintfQStr(MSGID(kMsgBadNip), d.nip.c_str(), d.number.c_str(), DateQStr(d.issued));
      std::string text = question;
      if (AskSkipDocument(text) == kKeyEsc) {
        EnvInformation("Obliczenia zostały przerwane."_cp);
        s->error = 1;
        return false;
      }
      continue;
    }
    int kind = 0;
    // The gross is converted with the same KVA rate that the items get below, so that payments,
    // gross and sums are comparable: 1000.00 at 4.3215 becomes 4321.50.
    d.gross = ROUND(SalesDocumentGross(&kind) * FldKurs(Sales("KVA")), 2);
    // Only a positive gross goes on. Being paid in full is judged against it, and FillBadDebtRow
    // divides by it.
    if (d.gross <= 0 || !SettleDocument(run, year)) continue;
    const int summed = SumSalesDocument(&d, d.record, FldKurs(Sales("KVA")), f4int(Sales("TYM")));
    // The end of a year's scan is reported as true, so the caller proceeds to the next year; only
    // the end of the run gives false.
    if (const ScanStep step = AfterSums(run, summed, kMsgSalesWriteFailed); step != kNextDocument)
      return step == kEndOfYear;
  }
  return true;
}

// The kind whose returns give the share of taxed sales of the year.
int ShareKind(int year) {
  // For years before 2020 the declaration type is reduced to two kinds: 1 stays 1, and any other
  // value gives 2.
  return year >= 2020 ? TaxOptions.vatReturnsKind : (TaxOptions.vatDeclarationType == 1 ? 1 : 2);
}

bool ScanPurchasesYear(Run& run, int year) {
  BadDebtListState* s = run.state;
  YearTable docs(&PurchasesBinding, OpenPurchasesTable(year, kOpenNoCreate));
  if (docs.missing()) {
    EnvWarning(PrintfQStr(MSGID(kMsgNoPurchases), year));
    return true;
  }
  YearTable items(&PurchaseItemsBinding, OpenPurchaseItemsTable(year, kOpenNoCreate));
  if (items.missing()) {
    EnvWarning(PrintfQStr(MSGID(kMsgNoPurchaseItems), year));
    return true;
  }
  if (!docs.locked() || !items.locked()) {
    s->error = 1;
    return false;
  }
  run.progress->Line(0, PrintfQStr("Zakupy w roku %i", year));
  DbfTable* t = PurchasesBinding.table;
  d4tag_select(t, nullptr);
  const int32_t count = d4reccount(t);
  // Leaves before the share is requested, which an empty register does not need.
  if (count == 0) return true;
  // The share is obtained once per year and applied to each document of that year, not per
  // document.
  const int share = AskSalesShare(year, 12, 1, ShareKind(year), 0);
  IndexCheckOnce once;
  for (int32_t n = 1; n <= count; ++n) {
    if (d4go(t, n) != 0) break;
    run.progress->Line(1, PrintfQStr("Dokument %i z %i", static_cast<int>(n), static_cast<int>(count)));
    if (d4deleted(t) || f4long(Purchase("STM")) != 1) continue;
    char due[9], vat[9];
    DateOf(Purchase("DPL"), due);
    DateOf(Purchase("DAV"), vat);
    // The due date and the year of DAV are tested as for sales, but there is no limit on the issue
    // date and no question about the NIP on this side.
    if (Blank(due) || std::strncmp(due, kFirstDueDate, 8) < 0 || Blank(vat) || date4year(vat) != year) continue;
    BadDebtDocument& d = s->document;
    ReadPurchaseDocument(&d, year, share);
    int kind = 0;
    d.gross = ROUND(PurchaseDocumentGross(&kind) * FldKurs(Purchase("KVA")), 2);
    if (d.gross <= 0 || !SettleDocument(run, year)) continue;
    const int summed = SumPurchaseDocument(&d, d.record, FldKurs(Purchase("KVA")));
    if (const ScanStep step = AfterSums(run, summed, kMsgPurchasesWriteFailed); step != kNextDocument)
      return step == kEndOfYear;
  }
  return true;
}

}  // namespace

// ---- the pieces ----------------------------------------------------------------------------

int CollectDocumentPayments(int side, int year, long record, const char* checkDate, double gross,
                            BadDebtPayments* p) {
  *p = BadDebtPayments{};
  DbfTable* cash = CashBookBinding.table;
  if (!cash) return kBadDebtEmptySlot;
  // The cash book may be in use elsewhere with its own order, so the selected tag is saved and put
  // back after the loop.
  DbfTag* saved = d4tag_selected(cash);
  d4tag_select(cash, CashBookBinding.tags[kCashByKeyAndDate]);
  const char* key = SettlementKey(side, year, record);
  int rc = d4seek_n(cash, key, 12);
  DbfField* kwo = BoundField(&CashBookBinding, "KWO");
  DbfField* dat = BoundField(&CashBookBinding, "DAT");
  // The order is by settlement key, so the document's rows adjoin and the first one that does not
  // match ends the search. A failed seek skips the loop and leaves anyRow false.
  while (rc == 0 && !d4eof(cash) && CashRowMatchesDocument(side, year, record)) {
    p->anyRow = true;
    // Payments for purchases are taken with the sign reversed, so that an amount paid counts as
    // positive on both sides.
    const double amount = side == kBadDebtPurchases ? -f4double(kwo) : f4double(kwo);
    char date[9];
    DateOf(dat, date);
    if (std::strncmp(date, checkDate, 8) <= 0) {
      // Everything up to and including the check date is added into one sum, limited to the gross
      // after each row: with gross 100, payments of 80 and 50 give 80 and then 100.
      p->amount[0] = std::min(gross, p->amount[0] + amount);
    } else {
      // Counting goes on past the limit while storing stops, so the arrays are not overrun and the
      // caller still learns the true number.
      ++p->later;
      if (p->later <= kBadDebtMaxLater) {
        p->amount[p->later] = amount;
        std::memcpy(p->date[p->later], date, 9);
      }
    }
    rc = d4skip(cash, 1);
  }
  d4tag_select(cash, saved);
  if (!p->anyRow) return kBadDebtEmptySlot;
  const int later = p->later;
  if (p->later > kBadDebtMaxLater) p->later = kBadDebtMaxLater;
  return later;
}

// Limits the later payments, in order, to what was still unpaid at the check date. With 100
// remaining, payments of 60, 70 and 20 become 60, 40 and 0. Payments cut to zero keep their place
// and date, so their rows are still recognised as having a payment.
void CapLaterPayments(BadDebtPayments* p, double remaining) {
  if (remaining <= 0) return;
  double sum = 0;
  bool reached = false;
  for (int k = 1; k <= p->later; ++k) {
    if (reached) {
      p->amount[k] = 0;
      continue;
    }
    if (sum + p->amount[k] > remaining) {
      p->amount[k] = ROUND(remaining - sum, 2);
      reached = true;
      continue;
    }
    sum += p->amount[k];
  }
}

// Takes a copy of the document's rows, so that planning works on plain values and not on the
// table's current record. An unopened table gives an empty list; the selected tag is restored
// afterwards.
std::vector<BadDebtRowState> ReadDocumentRows(int side, int year, long record) {
  std::vector<BadDebtRowState> rows;
  DbfTable* t = BadDebtTable();
  if (!t) return rows;
  DbfTag* saved = d4tag_selected(t);
  d4tag_select(t, BadDebtTag(kBadDebtByDocument));
  char key[13];
  BadDebtDocumentKey(key, side, year, record);
  int rc = d4seek_n(t, key, 12);
  while (rc == 0 && !d4eof(t) && RowBelongsToDocument(side, year, record)) {
    BadDebtRowState r;
    r.recno = d4recno(t);
    r.status = BadDebtInt("CDE");
    DbfField* okr = BadDebtField("OKR");
    // A row counts as reported as soon as OKR holds anything but a space. This flag decides
    // throughout the planning between deleting or refilling a row and withdrawing it.
    r.reported = okr && f4char(okr) != ' ';
    DateOf(BadDebtField("DZA"), r.date);
    r.year = BadDebtInt("RDE");
    r.period = BadDebtInt("MDE");
    r.paidBefore = BadDebtAmount("WTE");
    r.paidLater = BadDebtAmount("WPO");
    r.gross = BadDebtAmount("BRU");
    r.base = BadDebtAmount("KNE");
    rows.push_back(r);
    rc = d4skip(t, 1);
  }
  d4tag_select(t, saved);
  return rows;
}

// Only appends steps to the plan; the table is not touched until ApplyBadDebtPlan. The slot and
// the claimed list matter for later payments alone.
void PlanBadDebtRows(const BadDebtDocument& d, const BadDebtPayments& p, BadDebtSituation situation, int slot,
                     const std::vector<BadDebtRowState>& rows, std::vector<BadDebtStep>* plan,
                     std::vector<int32_t>* claimed) {
  switch (situation) {
    case kBadDebtPaidInFull: PlanPaidInFull(d, rows, plan); break;
    case kBadDebtNoPayments: PlanNoPayments(d, rows, plan); break;
    case kBadDebtPartlyPaid: PlanPartlyPaid(d, p, rows, plan); break;
    case kBadDebtLaterPayment: PlanLaterPayment(d, p, slot, rows, plan, claimed); break;
  }
}

// Looks for rows dated after the check date for which the cash book has no payment of that day. If
// a payment moved from 20240310 to 20240412, the first plan has added the April row, and here the
// March row is deleted, or withdrawn with an empty counterpart if it was reported. The result is
// the number of steps, 0 meaning nothing to apply.
int PlanStalePaymentRows(const BadDebtDocument& d, const BadDebtPayments& p, const std::vector<BadDebtRowState>& rows,
                         std::vector<BadDebtStep>* plan) {
  int steps = 0;
  for (const BadDebtRowState& r : rows) {
    if (DatedUpTo(r, d.settlement.checkDate)) continue;
    bool paid = false;
    for (int k = 1; k <= p.later && !paid; ++k) paid = std::strncmp(r.date, p.date[k], 8) == 0;
    if (paid) continue;
    if (!r.reported) {
      plan->push_back(Step(kBadDebtDelete, 0, 0, r.recno));
      ++steps;
    } else if (r.status == kBadDebtNormal) {
      plan->push_back(Step(kBadDebtSetStatus, kBadDebtWithdrawn, 0, r.recno));
      plan->push_back(EmptyLike(r));
      steps += 2;
    }
  }
  return steps;
}

// Fills the correction table's current record from the document and one payment slot. It neither
// positions nor writes the table; ApplyBadDebtPlan does both around it.
void FillBadDebtRow(const BadDebtDocument& d, const BadDebtPayments& p, int slot, int status, int quarterly) {
  auto text = [](const char* name, const std::string& value) {
    if (DbfField* f = BadDebtField(name)) FldCopyString(f, value.c_str());
  };
  auto date = [](const char* name, const char* value) {
    if (DbfField* f = BadDebtField(name)) f4assign(f, value);
  };
  if (DbfField* f = BadDebtField("ETY")) f4assign_int(f, d.side);
  if (DbfField* f = BadDebtField("ERO")) f4assign_int(f, d.year);
  if (DbfField* f = BadDebtField("ERE")) f4assign_long(f, d.record);
  text("NA1", d.name1);
  text("NA2", d.name2);
  text("ADR", d.address);
  text("NIP", d.nip);
  text("NRD", d.number);
  date("DWY", d.issued);
  date("DPL", d.due);
  date("DKO", d.badDebtDate);
  date("DZD", d.settlement.checkDate);
  SetBadDebtAmount("BRU", d.gross);
  static const char* const kNet[4] = {"NEP", "NEO", "NES", "NEX"};
  static const char* const kVat[4] = {"VAP", "VAO", "VAS", "VAX"};
  for (int g = 0; g < 4; ++g) {
    SetBadDebtAmount(kNet[g], d.net[g]);
    SetBadDebtAmount(kVat[g], d.vat[g]);
  }
  SetBadDebtAmount("NET", d.netTotal);
  SetBadDebtAmount("VAT", d.vatTotal);
  SetBadDebtAmount("CDE", status);
  const double paid = slot >= 0 && slot < kBadDebtSlots ? p.amount[slot] : 0;
  // The payment is split between net and VAT in the document's proportions. With gross 123, net
  // 100, VAT 23 and 61.50 paid, ZAN is 50.00 and ZAV 11.50; a zero gross gives zero instead of a
  // division by it.
  const double zan = d.gross != 0 ? ROUND(d.netTotal / d.gross * paid, 2) : 0;
  const double zav = d.gross != 0 ? ROUND(d.vatTotal / d.gross * paid, 2) : 0;
  SetBadDebtAmount("ZAN", zan);
  SetBadDebtAmount("ZAV", zav);
  SetBadDebtAmount("USO", d.share);
  if (slot == 0) {
    SetBadDebtAmount("WTE", paid);
    SetBadDebtAmount("WPO", 0);
    date("DZA", d.badDebtDate);
    // The unpaid remainder is stored as a negative correction: in the same example KNE is -50.00
    // and KPO -11.50.
    SetBadDebtAmount("KNE", -(d.netTotal - zan));
    SetBadDebtAmount("KPO", -(d.vatTotal - zav));
    SetBadDebtAmount("RDE", d.settlement.year);
    SetBadDebtAmount("MDE", d.settlement.period);
  } else {
    SetBadDebtAmount("WTE", 0);
    SetBadDebtAmount("WPO", paid);
    const char* when = p.date[slot][0] ? p.date[slot] : "        ";
    date("DZA", when);
    // A later payment reverses part of the correction, so here the amounts are positive, and the
    // period follows from the payment's own date instead of the settlement.
    SetBadDebtAmount("KNE", zan);
    SetBadDebtAmount("KPO", zav);
    const BadDebtPeriod period = BadDebtPaymentPeriod(when, quarterly);
    SetBadDebtAmount("RDE", period.year);
    SetBadDebtAmount("MDE", period.period);
  }
}

// Carries out the steps in order and stops with -1 at the first failed write; steps already done
// stay in the table. Deleting only marks a record, so the record numbers in the following steps
// remain valid.
int ApplyBadDebtPlan(const BadDebtDocument& d, const BadDebtPayments& p, const std::vector<BadDebtStep>& plan,
                     int quarterly) {
  DbfTable* t = BadDebtTable();
  if (!t) return -1;
  DbfField* inf = BadDebtField("INF");
  for (const BadDebtStep& step : plan) {
    if (step.action == kBadDebtAdd) {
      if (d4append_start(t, 0) != 0) return -1;
      d4blank(t);
      FillBadDebtRow(d, p, step.slot, step.status, quarterly);
      // Has to come after FillBadDebtRow, which sets the same three fields from the slot.
      if (step.datedLike) {
        if (DbfField* f = BadDebtField("DZA")) f4assign(f, step.like.date);
        SetBadDebtAmount("RDE", step.like.year);
        SetBadDebtAmount("MDE", step.like.period);
      }
      set_pass_inf(0, inf);
      if (d4append(t) != 0) return -1;
      continue;
    }
    // A step whose record cannot be reached is skipped and does not fail the plan.
    if (step.recno <= 0 || step.recno > d4reccount(t) || d4go(t, step.recno) != 0) continue;
    switch (step.action) {
      case kBadDebtRefill:
        FillBadDebtRow(d, p, step.slot, step.status, quarterly);
        set_pass_inf(1, inf);
        break;
      case kBadDebtDelete:
        d4delete(t);
        break;
      case kBadDebtSetStatus:
        SetBadDebtAmount("CDE", step.status);
        set_pass_inf(1, inf);
        break;
      case kBadDebtClear:
        // Blanks only the payment and correction amounts; the document's data, dates and period
        // stay, so the row remains in the period it was reported for.
        for (const char* name : {"ZAN", "ZAV", "WTE", "KNE", "KPO", "WPO"})
          if (DbfField* f = BadDebtField(name)) f4blank(f);
        SetBadDebtAmount("CDE", step.status);
        set_pass_inf(1, inf);
        break;
      default:
        break;
    }
    if (d4write(t, step.recno) != 0) return -1;
  }
  return 0;
}

int ComputeBadDebtCorrections(BadDebtListState* s) {
  DbfTable* t = BadDebtTable();
  if (!s || !t) return -1;
  // The table is this station's for the whole run: another station that
  // computes at the same time waits here and then works on these rows.
  if (set_lock(t, -1) != 0) return -1;
  // Records whether the cash book was opened here, because only then may it be closed at the end;
  // a table the program already had open must stay open.
  const bool cashOpened = !CashBookBinding.table;
  if (cashOpened && OpenCashBookTable(0) != 0) {
    d4unlock(t);
    return -1;
  }
  // A refused lock does not return at once: it sets the error, both loops are skipped, and the
  // cleanup and closing message below still run.
  const bool cashLocked = set_lock(CashBookBinding.table, -1) == 0;
  d4tag_select(t, BadDebtTag(kBadDebtByDocument));
  s->error = cashLocked ? 0 : 1;
  {
    // The block ends this object's life before the final message, so the progress window is gone
    // by the time the result is shown.
    Progress progress;
    Run run{s, &progress, EnvCurrent()->workingYear};
    const int y = run.workingYear;
    // Covers the working year and the three before it, oldest first: 2024 gives 2021 to 2024. All
    // sales years come before the purchases, which are left out when the sales ended with an
    // error.
    for (int r = y - 3; r <= y && !s->error; ++r) {
      s->scanYear = r;
      if (!ScanSalesYear(run, r)) break;
    }
    for (int r = y - 3; r <= y && !s->error; ++r) {
      s->scanYear = r;
      if (!ScanPurchasesYear(run, r)) break;
    }
  }
  // Changes are flushed while the lock is still held, so a station waiting for the table finds the
  // finished rows.
  d4flush(t);
  d4tag_select(t, BadDebtTag(kBadDebtListOrder));
  d4unlock(t);
  if (CashBookBinding.table) {
    if (cashLocked) d4unlock(CashBookBinding.table);
    if (cashOpened) {
      d4close(CashBookBinding.table);
      CashBookBinding.table = nullptr;
    }
  }
  EnvInformation(MSGID(s->error ? kMsgStoppedOnErrors : kMsgDone));
  return s->error ? -1 : 0;
}
