// The revenue register's revenue by account.
#include "main/ryczalt/revenue_accounts.h"

#include <cstdio>

#include "common/lists/book_tabulogram.h"
#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/private_tables.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/books/book_accounts.h"
#include "main/ledger/account_list.h"
#include "main/ledger/prints/ledger_statistics.h"
#include "main/ryczalt/revenue_screen.h"

namespace {

// Rebuilds the revenue sum of each account from the register and shows it as a summary, grouped as
// the user chooses. AccountRevenueItem filters the browse, then RecomputeAccountRevenue resets the
// sums and walks the entries in view. An entry from sales is split over the accounts of its
// document's positions, while another entry goes whole to its own account. Both ways end in
// AddToAccount, which adds to what the accounts table already holds, so the reset must come first.
constexpr unsigned kMsgNoAccounts = 13;     // "Brak zdefiniowanych kont!"
constexpr unsigned kMsgPleaseWait = 50030;  // " Proszę czekać. "
constexpr unsigned kMsgResetFilters = 50010;

// A field the table does not have reads as zero, here and in the integer reader below.
double V(TableBinding* b, const char* name) {
  DbfField* f = BoundField(b, name);
  return f ? f4double(f) : 0.0;
}
int I(TableBinding* b, const char* name) {
  DbfField* f = BoundField(b, name);
  return f ? f4int(f) : 0;
}

// PRZ of the account with record number `record` grows by `amount`.
int AddToAccount(long record, double amount) {
  DbfTable* t = AccountsBinding.table;
  if (record <= 0 || amount == 0) return 0;
  int rc = SeekBookAccount(record);
  // A negative result is an engine error and stops the run. A positive one means the account was
  // not found, and the amount is passed over without failing.
  if (rc < 0) return -1;
  if (rc != 0) return 0;
  DbfField* prz = BoundField(&AccountsBinding, "PRZ");
  f4assign_double(prz, ROUND(f4double(prz) + amount, 2));
  return d4write(t, d4recno(t)) == 0 ? 0 : -1;
}

// The value of the current sales position by its document kind.
double PositionValue() {
  TableBinding* b = &SalesItemsBinding;
  int typ = I(b, "TYP");
  if (typ != 7 && typ != 8) return 0;
  double value = 0;
  switch (I(b, "TYV")) {
    case 1: case 2: case 7: value = V(b, "WNE"); break;
    case 3: case 4: value = V(b, "KRN"); break;
    // The VAT code decides here: 6 counts nothing, 4 takes WAB, and any other code takes WNE.
    case 5: value = I(b, "VAT") == 6 ? 0 : I(b, "VAT") == 4 ? V(b, "WAB") : V(b, "WNE"); break;
    case 8: value = V(b, "WAB") - V(b, "WAV"); break;
    default: return 0;
  }
  // A rate of zero or less counts as 1. A value of 100.00 with KVA 4.3215 gives 432.15, and with
  // KVA 0 it stays 100.00.
  double rate = V(b, "KVA");
  return ROUND(value * (rate > 0 ? rate : 1), 2);
}

// The entry of source 1: its document's positions on their accounts.
int AddSalesEntry(long rec) {
  TableBinding* sales = &SalesBinding;
  DbfTable* t = sales->table;
  DbfTag* tag = sales->tags[3];  // REK
  if (!t || !tag || !SalesItemsBinding.table) return 0;
  d4tag_select(t, tag);
  int rc = d4seek_double(t, static_cast<double>(rec));
  long document = 0;
  // Several sales rows can carry the same REK, so they are read on until one has TRK 2; its REC is
  // the document's number. An entry with no such row adds nothing and is no error.
  for (; rc == 0 && !d4eof(t) && f4long(BoundField(sales, "REK")) == rec; rc = d4skip(t, 1))
    if (I(sales, "TRK") == 2) {
      document = f4long(BoundField(sales, "REC"));
      break;
    }
  if (rc < 0) return -1;
  if (document <= 0) return 0;
  DbfTable* items = SalesItemsBinding.table;
  d4tag_select(items, SalesItemsBinding.tags[3]);  // STR(REK,7,0)+STR(RECNO(),7,0)
  char key[16];
  // The number is padded to seven places to match the first part of the tag's key: document 42 is
  // sought as five spaces and "42". The loop checks REK itself, so a seek that lands on the next
  // document adds nothing.
  std::snprintf(key, sizeof key, "%7ld", document);
  rc = d4seek_n(items, key, 7);
  for (; rc >= 0 && rc != 3 && !d4eof(items) && f4long(BoundField(&SalesItemsBinding, "REK")) == document;
       rc = d4skip(items, 1))
    if (AddToAccount(f4long(BoundField(&SalesItemsBinding, "KON")), PositionValue()) != 0) return -1;
  return rc < 0 ? -1 : 0;
}

void Close(TableBinding* b) {
  if (b->table) d4close(b->table);
  // The cleared pointer keeps a later test of the binding from taking a closed table for an open
  // one.
  b->table = nullptr;
}

}  // namespace

int RecomputeAccountRevenue() {
  DbfTable* accounts = AccountsBinding.table;
  if (!accounts) return -1;
  if (d4reccount(accounts) <= 0) {
    Uwaga(MSGID(kMsgNoAccounts));
    return -1;
  }
  RevenueScreen* s = CurrentRevenueScreen();
  // A date limit that exists but is not active is passed on as nullptr, like one that is missing.
  const char* from = s && s->dateFrom && s->dateFrom->active ? s->dateFrom->date : nullptr;
  const char* to = s && s->dateTo && s->dateTo->active ? s->dateTo->date : nullptr;
  if (set_lock(accounts, -1) != 0) return -1;
  // A failed reset does not return at once: the scan is skipped, and the tables are still closed
  // and the lock released below.
  int rc = ResetAccountSums(from, to);
  const int year = EnvCurrent()->workingYear;
  OpenSalesTable(year, 0, 1);
  OpenSalesItemsTable(year, 0, 1);
  TableScan whole{};
  TableScan* view = RevenueReadersView();
  // The view of the open browse is used when there is one, so its selection limits what is summed;
  // otherwise the whole register is scanned. `whole` is declared outside the test because `view`
  // may point into it until the loop ends.
  if (!view) view = x4init(&whole, RevenueTable(), nullptr, 0);
  DbfTable* t = RevenueTable();
  int move = rc == 0 ? x4top(view) : -1;
  for (; rc == 0 && move == 0; move = x4skip(view, 1)) {
    if (f4int(RevenueField(kRevZrk)) == 1) {
      rc = AddSalesEntry(f4long(RevenueField(kRevRec)));
    } else {
      double revenue = 0;
      for (int f : {kRevHan, kRevPro, kRevUsl, kRevNie, kRevUin, kRevWza}) revenue += ROUND(RevenueAmount(f), 2);
      rc = AddToAccount(f4long(RevenueField(kRevKon)), ROUND(revenue, 2));
    }
  }
  // A positive `move` is the normal end of the scan; only a negative one is an error.
  if (move < 0) rc = -1;
  Close(&SalesItemsBinding);
  Close(&SalesBinding);
  d4flush(accounts);
  d4unlock(accounts);
  (void)t;
  return rc;
}

int AccountRevenueItem(int) {
  RevenueScreen* s = CurrentRevenueScreen();
  BrowseDefinition* b = s ? s->browse : nullptr;
  if (!b) return 0;
  if (FilterBookBrowse(b, &s->filters)) {
    static const char* const kGroupings[] = {" WYBIERZ        ", "1. BEZ GRUP     ", "2. GRUPA 1      ",
                                             "3. GRUPA 2      ", "4. GRUPA 1 i 2  ", nullptr};
    int chosen = get_menu_function(" WYBIERZ ", kGroupings, 1, -1, -1);
    // The recomputation moves through the register, so the place is noted before it and restored
    // after it, also when nothing was chosen.
    RevenuePlace place = NoteRevenuePlace();
    if (chosen >= 1 && RecomputeAccountRevenue() == 0) {
      char name[kPrivateTableNameSize] = "";
      // The menu's first row is its heading, so choices count from 1 and groupings from 0: "3.
      // GRUPA 2" is passed as 2. The summary table is dropped whether or not it could be built.
      if (BuildAccountSummary(chosen - 1, name) == 0) ShowAccountSummary();
      DropAccountSummary(name);
    }
    BackToRevenuePlace(place);
  }
  // The filter question comes on both paths, also when filtering was left without a result.
  AskResetFilter(&s->filters);
  return browse_call(0, d4recno(RevenueTable()));
}
