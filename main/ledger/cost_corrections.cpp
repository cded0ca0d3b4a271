// Cost corrections of unpaid documents.
#include "main/ledger/cost_corrections.h"

#include <array>
#include <cstring>
#include <string>

#include "common/cash/settlement.h"
#include "common/cost_corrections/correction_rows.h"
#include "common/cost_corrections/corrections_register.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/private_tables.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/ledger/ledger.h"
#include "main/ledger/ledger_helpers.h"

namespace {

// Takes back the costs of ledger entries not paid in full by the month in which the 90th day after
// their due date falls, and restores them as later payments come in. GenerateCostCorrections makes
// a private work table and opens the cash book, BuildCostCorrections walks the ledger view, and
// CorrectEntry turns one entry and its cash rows into register rows through PartsOf and AppendRow.
// The helpers read the ledger's current record, so the ledger must stand on the entry before they
// are called. The register is shown and then dropped.
enum : unsigned {
  kMsgBadPaymentDate = 61,  // "Błąd daty zapłaty dla dokumentu nr %s"
  kMsgNoData = 50066,       // "Brak danych."
};
enum : int { kDaysToCorrect = 90, kOriginLedger = 3, kLateSlots = 36 };

DbfField* K(const char* name) { return BoundField(&CostCorrectionsBinding, name); }
DbfField* Cash(const char* name) { return BoundField(&CashBookBinding, name); }
double L(int field) { return f4double(LedgerField(field)); }

// A register row of the current entry: the common fields.
int AppendRow(int year, int month, double correction, const double* parts, double costs, const char* due,
              const char* paidOn, double paid, double paidTotal) {
  DbfTable* t = CostCorrectionsBinding.table;
  // The buffer is blanked once the append has started, so the fields skipped below (DZA, KZA and
  // RZA for an entry without payments) stay empty.
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  f4assign(K("STA"), " ");
  f4assign_long(K("ROK"), year);
  f4assign_long(K("MIE"), month);
  f4assign_n(K("NRD"), f4ptr(LedgerField(kLedgerNum)), f4len(LedgerField(kLedgerNum)));
  f4assign_double(K("KOR"), correction);
  const char* names[] = {"KTO", "KUB", "KWY", "KIN"};
  for (int i = 0; i < 4; ++i) f4assign_double(K(names[i]), parts[i]);
  f4assign_n(K("DWY"), f4ptr(LedgerField(kLedgerDat)), 8);
  f4assign_double(K("BRU"), costs);
  f4assign_long(K("LPO"), f4long(LedgerField(kLedgerLpo)));
  f4assign(K("DPL"), due);
  if (paidOn && paidOn[0]) f4assign(K("DZA"), paidOn);
  if (paid != 0) f4assign_double(K("KZA"), paid);
  if (paidTotal != 0) f4assign_double(K("RZA"), paidTotal);
  FldCopyString(K("NA1"), FldQStr(LedgerField(kLedgerNa1), kQsTrimRight));
  return d4append(t) == 0 ? 0 : -1;
}

// The parts of the columns 10 to 13 of an amount of the costs.
void PartsOf(double amount, double costs, double sign, double* parts) {
  // The amount is shared in proportion to the entry's own split: costs of 1000 made of 800 and
  // 200, with 400 unpaid and sign -1, give -320 and -80. The costs must not be zero, which
  // BuildCostCorrections checks before it calls CorrectEntry.
  const int fields[] = {kLedgerZak, kLedgerUbo, kLedgerWyn, kLedgerInn};
  for (int i = 0; i < 4; ++i) parts[i] = ROUND(sign * L(fields[i]) * amount / costs, 2);
}

// The rows of the current entry; 1 when a decrease row was written, 0 when
// none was needed, -1 on a failure.
int CorrectEntry(int workingYear) {
  double costs = ROUND(L(kLedgerZak) + L(kLedgerUbo) + L(kLedgerWyn) + L(kLedgerInn), 2);
  long dueDay = f4long(LedgerField(kLedgerRel));
  char due[9];
  date4assign(due, dueDay);
  due[8] = 0;
  char deadline[9];
  // A document due on 10 January 2024 reaches its deadline on 9 April 2024. The loop compares just
  // year and month, so a payment on 30 April still counts as in time.
  date4assign(deadline, dueDay + kDaysToCorrect);
  deadline[8] = 0;
  const int deadlineYear = date4year(deadline), deadlineMonth = date4month(deadline);
  double inTime = 0, late = 0;
  char latestInTime[9] = "";
  std::array<LatePayment, kLateSlots> slots{};

  DbfTable* cash = CashBookBinding.table;
  long rec = f4long(LedgerField(kLedgerRec));
  char key[13];
  std::memcpy(key, SettlementKey(kSettlementLedger, workingYear, rec), 12);
  d4tag_select(cash, CashBookBinding.tags[1]);
  // The key is 12 bytes without a terminator, hence the seek by length. A positive result, as when
  // no payment exists, skips the loop and leaves the whole cost unpaid; a negative one is returned
  // as a failure after it.
  int rc = d4seek_n(cash, key, 12);
  for (; rc == 0 && CashRowMatchesDocument(kSettlementLedger, workingYear, rec); rc = d4skip(cash, 1)) {
    // Payments stand in KWO as negative amounts, so the sign is turned before they are summed.
    double paid = -f4double(Cash("KWO"));
    const char* on = f4ptr(Cash("DAT"));
    int year = date4year(on), month = date4month(on);
    const char* number = FldQStr(LedgerField(kLedgerNum), kQsTrimRight);
    if (year > workingYear + 2) {
      Uwaga(PrintfQStr(MSGID(kMsgBadPaymentDate), number));
      continue;
    }
    if (year < deadlineYear || (year == deadlineYear && month <= deadlineMonth)) {
      inTime += paid;
      KeepLaterDate(latestInTime, on);
      continue;
    }
    late += paid;
    if (year < workingYear) {
      Uwaga(PrintfQStr(MSGID(kMsgBadPaymentDate), number));
      continue;
    }
    // One slot per month over three years: with working year 2024 a payment of March 2025 goes to
    // 12 * 1 + 3 - 1 = 14, and one of December 2026 to 35, the last. Payments of one month add up,
    // and the slot keeps the date of the row read last.
    LatePayment& slot = slots[static_cast<std::size_t>(12 * (year - workingYear) + month - 1)];
    slot.amount += paid;
    std::memcpy(slot.date, on, 8);
    slot.date[8] = 0;
  }
  if (rc < 0) return -1;
  // Rounding first keeps a tiny binary remainder from producing a row for a document that is fully
  // paid.
  double unpaid = ROUND(costs - inTime, 2);
  if (unpaid <= 0) return 0;
  double parts[4];
  PartsOf(unpaid, costs, -1, parts);
  if (AppendRow(deadlineYear, deadlineMonth, -unpaid, parts, costs, due, latestInTime, inTime > 0 ? inTime : 0,
                inTime > 0 ? inTime : 0) != 0)
    return -1;
  if (late > 0) {
    struct Restore {
      const char* due;
      double costs;
    } restore{due, costs};
    // The callback captures nothing and gets the due date and costs through context. Its sign of 1
    // makes the parts positive, the reverse of the decrease row above.
    auto row = [](const LatePayment& slot, double restored, double counted, void* context) {
      const Restore* r = static_cast<const Restore*>(context);
      double parts[4];
      PartsOf(restored, r->costs, 1, parts);
      return AppendRow(date4year(slot.date), date4month(slot.date), restored, parts, r->costs, r->due, slot.date,
                       slot.amount, counted);
    };
    if (RestoreLatePayments(slots.data(), kLateSlots, inTime, costs, row, &restore) != 0) return -1;
  }
  return 1;
}

}  // namespace

int BuildCostCorrections(TableScan* view) {
  int workingYear = LedgerWorkingYear();
  TableScan whole{};
  if (!view) view = x4init(&whole, LedgerTable(), nullptr, 0);
  bool any = false;
  int rc = x4top(view);
  for (; rc == 0; rc = x4skip(view, 1)) {
    int source = f4int(LedgerField(kLedgerZrk));
    char status = f4char(LedgerField(kLedgerAnu));
    if (source == kSourcePurchases || source == kSourceDepreciation || status == 'A' || status == 'K') continue;
    long due = f4long(LedgerField(kLedgerRel));
    if (due <= 0) continue;
    char dueDate[9];
    date4assign(dueDate, due);
    if (date4year(dueDate) < workingYear) continue;
    if (ROUND(L(kLedgerZak) + L(kLedgerUbo) + L(kLedgerWyn) + L(kLedgerInn), 2) == 0) continue;
    int result = CorrectEntry(workingYear);
    if (result < 0) return -1;
    if (result > 0) any = true;
  }
  // 3 is the end of the table, the normal way out of the loop.
  if (rc != 3 && rc != 0) return -1;
  // The summaries span the same three years as the 36 slots of CorrectEntry.
  if (any && AddCorrectionSummaries(workingYear, workingYear + 2) != 0) return -1;
  d4flush(CostCorrectionsBinding.table);
  return any ? 1 : 0;
}

int GenerateCostCorrections(int) {
  if (LoadRegisterOptions() != 0) return 0;
  char name[kPrivateTableNameSize] = "";
  if (CreatePrivateWorkTable("Q5KORE.DBF", "Q5KR", &CostCorrectionsBinding, name) != 0) return -1;
  // Noted before the opening, so that a cash book already open stays open at the end.
  bool cashOpened = !CashBookBinding.table;
  if (OpenCashBookTable(0) != 0 || !CashBookBinding.table) {
    DropPrivateWorkTable(&CostCorrectionsBinding, name);
    return -1;
  }
  LedgerScreen* s = CurrentLedgerScreen();
  LedgerPlace place = NoteLedgerPlace();
  int built;
  {
    // The note ends with this block, before a message or the register appears.
    LedgerWaitNote note;
    built = BuildCostCorrections(s && s->browse ? &s->browse->relation : nullptr);
  }
  if (built == 0) Uwaga(MSGID(kMsgNoData));
  if (built > 0) CorrectionsRegister(kOriginLedger);
  DropPrivateWorkTable(&CostCorrectionsBinding, name);
  if (cashOpened && CashBookBinding.table) {
    d4close(CashBookBinding.table);
    CashBookBinding.table = nullptr;
  }
  return BackToLedgerPlace(place);
}
