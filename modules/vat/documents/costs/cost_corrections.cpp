/*
 * Writes, for each purchase whose costs were not fully covered in time, a negative correction in
 * the month of the deadline, and passes later payments on to be restored as positive ones. The
 * menu item opens the register and the cash book, then takes the purchase tables year by year
 * through ComputeCostCorrections. That totals each document's costs from its positions, sorts its
 * cash-book payments into on-time and late, and appends the rows. The helpers read the current
 * records of shared table bindings, so the purchase must stay current until its rows are written.
 */
#include "modules/vat/documents/costs/cost_corrections.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "common/cash/settlement.h"
#include "common/cost_corrections/correction_rows.h"
#include "common/cost_corrections/corrections_register.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/jpk/jpk_scan.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/registers/vat_menu.h"

namespace {

enum : unsigned {
  kMsgLumpSumRefused = 98,    // "Funkcja niedostępna dla ryczałtu !"
  kMsgBadPaymentDate = 145,   // "Błąd daty zapłaty dla dokumentu nr %s"
  kMsgNoItems = 162,          // "Brak danych o pozycjach zakupów w roku %i."
  kMsgNoPurchases = 163,      // "Brak danych o zakupach w roku %i."
  kMsgRegisterInUse = 270,    // the register is open at another station
  kMsgPleaseWait = 50030,     // " Proszę czekać. "
  kMsgNoData = 50066,         // "Brak danych."
};
// Register option 15: documents are posted to the tax book.
constexpr int kPostToTaxBook = 1;
// The register's origin code: the purchase register, as in the cash book.
constexpr int kOriginPurchases = kSettlementPurchases;
// The 48 late slots are one for each month from January of the purchase year to December of the
// third year after.
enum : int { kDaysToPay = 90, kYearsAfter = 3, kLateSlots = 12 * (kYearsAfter + 1) };

DbfField* K(const char* name) { return BoundField(&CostCorrectionsBinding, name); }
DbfField* D(const char* name) { return BoundField(&PurchasesBinding, name); }
DbfField* Cash(const char* name) { return BoundField(&CashBookBinding, name); }

// The costs of the current document by kind, in PLN.
struct Costs {
  // The order is that of the fields KTO, KUB, KWY and KIN in AppendRow.
  double parts[4];  // goods, incidental, wages, other
  double total;
  double gross;
};

// The four parts of a correction, each in the proportion of its costs.
void PartsOf(const Costs& c, double correction, double* parts) {
  // The total must not be zero, which DocumentCosts sees to. With 600 of goods and 400 of other
  // costs, a correction of -250 gives -150 and -100.
  for (int i = 0; i < 4; ++i) parts[i] = ROUND(c.parts[i] * correction / c.total, 2);
}

// One row of the current document.
int AppendRow(const Costs& c, int year, int month, double correction, const char* paidOn, double paid,
              double counted) {
  DbfTable* t = CostCorrectionsBinding.table;
  if (d4append_start(t, 0) != 0) return -1;
  // Empties the record first, because DZA, KZA and RZA are assigned only under a condition and
  // would otherwise keep whatever the buffer held.
  d4blank(t);
  f4assign(K("STA"), " ");
  f4assign_long(K("ROK"), year);
  f4assign_long(K("MIE"), month);
  FldCopyString(K("NRD"), FldQStr(D("NRV"), kQsTrimRight));
  f4assign_double(K("KOR"), correction);
  double parts[4];
  PartsOf(c, correction, parts);
  const char* names[] = {"KTO", "KUB", "KWY", "KIN"};
  for (int i = 0; i < 4; ++i) f4assign_double(K(names[i]), parts[i]);
  f4assign_n(K("DWY"), f4ptr(D("DAM")), 8);
  f4assign_double(K("BRU"), c.gross);
  f4assign_long(K("LPO"), f4long(D("LPO")));
  f4assign_n(K("DPL"), f4ptr(D("DPL")), 8);
  if (paidOn && paidOn[0]) f4assign(K("DZA"), paidOn);
  if (paid > 0) f4assign_double(K("KZA"), paid);
  if (counted > 0) f4assign_double(K("RZA"), counted);
  FldCopyString(K("NA1"), FldQStr(D("NA1"), kQsTrimRight));
  return d4append(t) == 0 ? 0 : -1;
}

bool Blank(DbfField* date) { return f4ptr(date)[0] == ' ' || f4ptr(date)[0] == '\0'; }

// The current document's costs from its positions by ledger column; false
// when it has none to correct.  -1 in *failed on an error of the sums.
bool DocumentCosts(Costs* c, bool* failed) {
  double rate = f4double(D("KKS"));
  if (rate == 0) rate = 1;
  c->gross = ROUND(PurchaseDocumentGross(nullptr) * rate, 2);
  if (c->gross <= 0) return false;
  if (SumPurchasePositions() != 0) {
    *failed = true;
    return false;
  }
  const double* col = PositionSums.byCostColumn;
  auto pln = [rate](double amount) { return ROUND(amount * rate, 2); };
  c->parts[0] = pln(col[1]) + pln(col[6]);
  c->parts[1] = pln(col[2]);
  c->parts[2] = pln(col[4]);
  c->parts[3] = pln(col[5]) + pln(col[7]) + pln(col[8]);
  c->total = ROUND(c->parts[0] + c->parts[1] + c->parts[2] + c->parts[3], 2);
  // The total is the divisor in PartsOf and the gross is the divisor in CorrectDocument, so a
  // document with either at zero is turned away in this function.
  return c->total > 0;
}

// The rows of the current document of `year`: 1 when written, 0 when none
// was needed, -1 on a failure.
int CorrectDocument(int year, const Costs& c) {
  char deadline[9];
  date4assign(deadline, date4long(f4ptr(D("DPL"))) + kDaysToPay);
  deadline[8] = 0;
  const int deadlineYear = date4year(deadline), deadlineMonth = date4month(deadline);
  double onTime = 0;
  char lastOnTime[9] = "";
  std::array<LatePayment, kLateSlots> slots{};

  DbfTable* cash = CashBookBinding.table;
  const long rec = f4long(D("REC"));
  d4tag_select(cash, CashBookBinding.tags[1]);
  int rc = d4seek_n(cash, SettlementKey(kSettlementPurchases, year, rec), 12);
  for (; rc == 0 && CashRowMatchesDocument(kSettlementPurchases, year, rec); rc = d4skip(cash, 1)) {
    // The sign is turned because money paid out stands in the cash book as a negative amount: a
    // KWO of -615 is a payment of 615.
    const double paid = -f4double(Cash("KWO"));
    const char* on = f4ptr(Cash("DAT"));
    const int y = date4year(on), m = date4month(on);
    // This also keeps the slot index below in range, since only the purchase year and the three
    // after it get past.
    if (y < year || y > year + kYearsAfter) {
      Uwaga(PrintfQStr(MSGID(kMsgBadPaymentDate), FldQStr(D("NRV"), kQsTrimRight)));
      continue;
    }
    // The whole month of the deadline counts as on time. For a DPL of 20140110 the deadline is
    // 20140410, so a payment on 30 April 2014 still counts and one on 1 May is late.
    if (y < deadlineYear || (y == deadlineYear && m <= deadlineMonth)) {
      onTime += paid;
      KeepLaterDate(lastOnTime, on);
      continue;
    }
    // For a purchase of 2014 a payment in May 2015 goes to slot 12 * 1 + 5 - 1 = 16. Several
    // payments in one month add up under the latest date.
    LatePayment& slot = slots[static_cast<std::size_t>(12 * (y - year) + m - 1)];
    slot.amount += paid;
    KeepLaterDate(slot.date, on);
  }
  if (rc < 0) return -1;
  const double share = c.total / c.gross;
  // With costs of 1000 in a gross of 1230 and 615 paid on time, 500 is covered and -500 is written
  // to the deadline month.
  const double uncovered = ROUND(c.total - ROUND(share * onTime, 2), 2);
  if (uncovered <= 0) return 0;
  if (AppendRow(c, deadlineYear, deadlineMonth, -uncovered, lastOnTime, onTime, onTime) != 0) return -1;
  struct Restore {
    const Costs* costs;
    double share;
  } restore{&c, share};
  // The lambda captures nothing, so the costs and the share reach it through the context pointer.
  // With a share of 1000 / 1230, a restored 246 gives a correction of 200.
  auto row = [](const LatePayment& slot, double restored, double counted, void* context) {
    const Restore* r = static_cast<const Restore*>(context);
    return AppendRow(*r->costs, date4year(slot.date), date4month(slot.date), ROUND(r->share * restored, 2),
                     slot.date, slot.amount, counted);
  };
  if (RestoreLatePayments(slots.data(), kLateSlots, onTime, c.gross, row, &restore) != 0) return -1;
  return 1;
}

// Closes the purchase tables of one year.
void ClosePurchases() {
  for (TableBinding* b : {&PurchaseItemsBinding, &PurchasesBinding})
    if (b->table) {
      d4close(b->table);
      b->table = nullptr;
    }
}

}  // namespace

int ComputeCostCorrections(int year) {
  DbfTable* t = PurchasesBinding.table;
  if (!t || !PurchaseItemsBinding.table) return -1;
  DbfTag* saved = d4tag_selected(t);
  // With no tag selected the table is read in record order, so the walk does not depend on any
  // index key.
  d4tag_select(t, nullptr);
  bool any = false;
  int rc = d4top(t);
  for (; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (Blank(D("DZA")) || Blank(D("DPL"))) continue;
    Costs c{};
    bool failed = false;
    const int32_t document = d4recno(t);
    const bool toCorrect = DocumentCosts(&c, &failed);
    // DocumentCosts returns false for a failure as well as for nothing to correct, so the flag has
    // to be tested first.
    if (failed) return -1;
    if (!toCorrect) continue;
    const int result = CorrectDocument(year, c);
    if (result < 0) return -1;
    if (result > 0) any = true;
    // Returns to the document just handled, so that the next skip goes on from there wherever the
    // calls in between left the table.
    if (d4go(t, document) != 0) return -1;
  }
  d4tag_select(t, saved);
  if (rc < 0) return -1;
  d4flush(CostCorrectionsBinding.table);
  return any ? 0 : 1;
}

int CostCorrectionsMenuItem(int) {
  if (LoadRegisterOptions() != 0) return EndVatMenuItem();
  if (RegisterOptions.option15 != kPostToTaxBook) {
    Informacja(MSGID(kMsgLumpSumRefused));
    return EndVatMenuItem();
  }
  const int created = CreateCostCorrectionsTable();
  if (created == kTableInUse) Uwaga(MSGID(kMsgRegisterInUse));
  if (created != 0 || OpenCashBookTable(0) != 0 || !CashBookBinding.table) {
    EndVatMenuItem();
    return -1;
  }
  d4tag_select(CostCorrectionsBinding.table, CostCorrectionsBinding.tags[0]);
  const int y = EnvCurrent()->workingYear;
  // The years back that the working year reaches (none before 2013).
  const int back = y >= 2016 ? 3 : y >= 2015 ? 2 : y >= 2014 ? 1 : 0;
  bool any = false;
  {
    // The inner block ends the window's life before the closing message or the register browse
    // comes up.
    JpkScanWindow window;
    window.Centre(0, EnvFindString(MSGID(kMsgPleaseWait)));
    for (int year = y - back; year <= y; ++year) {
      char line[40];
      std::snprintf(line, sizeof line, "Zakupy w roku %i", year);
      window.Centre(1, line);
      if (OpenPurchasesTable(year, kOpenNoCreate) != 0 || !PurchasesBinding.table) {
        Uwaga(PrintfQStr(MSGID(kMsgNoPurchases), year));
        ClosePurchases();
        continue;
      }
      if (OpenPurchaseItemsTable(year, kOpenNoCreate) != 0 || !PurchaseItemsBinding.table) {
        Uwaga(PrintfQStr(MSGID(kMsgNoItems), year));
        ClosePurchases();
        continue;
      }
      const int rc = ComputeCostCorrections(year);
      // The tables are closed before the result is looked at, so neither the error exit nor the
      // next year finds them open.
      ClosePurchases();
      if (rc < 0) {
        EndVatMenuItem();
        return -1;
      }
      if (rc == 0) any = true;
    }
  }
  if (!any) Uwaga(MSGID(kMsgNoData));
  else if (AddCorrectionSummaries(y - back, y) == 0) {
    d4flush(CostCorrectionsBinding.table);
    CorrectionsRegister(kOriginPurchases);
  }
  EndVatMenuItem();
  return 0;
}
