/*
 * Adds the revenue, purchase costs and other expenses of ledger entries to the rows of their
 * accounts, with the accounts table locked for the run. The run resets the account sums, walks the
 * view and passes over cancelled entries. Each remaining entry is added whole to its own account
 * or, when splitting, its sales or purchase document is looked up and the positions are added to
 * their accounts one by one. The helpers work on the current record of the shared table bindings,
 * so the ledger must stand on the entry, and the register on its document, before they are called.
 */
#include "main/ledger/prints/account_totals.h"

#include <cstdio>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/ledger/account_list.h"
#include "main/ledger/ledger.h"
#include "main/ledger/ledger_helpers.h"

namespace {

enum : unsigned { kMsgNoAccounts = 13 };  // "Brak zdefiniowanych kont!"
enum : int { kRegisterLinkTag = 3, kItemsByDocumentTag = 3 };

// Set to zero at the start of each run that finds accounts, and kept until the next one. Entries
// split by positions add nothing to it.
double g_research = 0;

DbfField* A(const char* name) { return BoundField(&AccountsBinding, name); }
double V(TableBinding* b, const char* name) { return f4double(BoundField(b, name)); }
int I(TableBinding* b, const char* name) { return f4int(BoundField(b, name)); }
double L(int field) { return f4double(LedgerField(field)); }

// Adds to the account of identifier `account` and writes its row; an
// unknown account adds nothing.  0, or -1.
int AddToAccount(long account, double revenue, double purchases, double expenses) {
  int found = SeekAccountByRecord(account);
  if (found < 0) return -1;
  // The seek may stop at a neighbouring key, so the identifier is compared as well before anything
  // is added.
  if (found != 0 || f4long(A("REC")) != account) return 0;
  // Each sum is rounded after every addition, so binary remainders do not build up over a long
  // ledger.
  f4assign_double(A("PRZ"), ROUND(f4double(A("PRZ")) + revenue, 2));
  f4assign_double(A("KOS"), ROUND(f4double(A("KOS")) + purchases, 2));
  f4assign_double(A("WYD"), ROUND(f4double(A("WYD")) + expenses, 2));
  return d4write(AccountsBinding.table, d4recno(AccountsBinding.table)) == 0 ? 0 : -1;
}

int AddEntryToAccount() {
  g_research += L(kLedgerRe2);
  return AddToAccount(f4long(LedgerField(kLedgerKon)), ROUND(L(kLedgerPsp) + L(kLedgerPop), 2),
                      ROUND(L(kLedgerZak) + L(kLedgerUbo), 2), ROUND(L(kLedgerWyn) + L(kLedgerInn), 2));
}

// The document of the register posted to the entry (REK = the entry's REC,
// TRK 1, DZA in the entry's year): 1 current, 0 none, -1 an error.
int PostedDocument(TableBinding* b) {
  DbfTable* t = b->table;
  long rec = f4long(LedgerField(kLedgerRec));
  int year = date4year(f4ptr(LedgerField(kLedgerDat)));
  d4tag_select(t, b->tags[kRegisterLinkTag]);
  int rc = d4seek_double(t, static_cast<double>(rec));
  if (rc < 0) return -1;
  // Several documents may carry the same REK, for example from different years, so the walk goes
  // on while REK stays equal. For an entry of 2023 a document dated 2022 is passed and the next
  // one of 2023 taken. Result 2 means the seek stopped behind the key, and the comparison of REK
  // then ends the search.
  for (; rc == 0 || rc == 2; rc = d4skip(t, 1)) {
    if (d4eof(t) || f4long(BoundField(b, "REK")) != rec) return 0;
    if (I(b, "TRK") == 1 && date4year(f4ptr(BoundField(b, "DZA"))) == year) return 1;
    rc = 0;
  }
  return rc < 0 ? -1 : 0;
}

// Walks the positions of the current document of `documents` in `items`.
template <typename Each>
int ForEachPosition(TableBinding* documents, TableBinding* items, Each each) {
  long document = f4long(BoundField(documents, "REC"));
  DbfTable* t = items->table;
  d4tag_select(t, items->tags[kItemsByDocumentTag]);
  char key[8];
  c4ltoa(document, key, 7);
  int rc = d4seek_n(t, key, 7);
  if (rc < 0) return -1;
  // A document without positions never enters the loop and gives 0. A nonzero result from `each`
  // stops the walk as an error.
  for (; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (f4long(BoundField(items, "REK")) != document) break;
    if (each() != 0) return -1;
  }
  return rc < 0 ? -1 : 0;
}

int AddSalesDocumentToAccounts() {
  int found = PostedDocument(&SalesBinding);
  // Without a posted document the entry adds nothing and the run goes on; a negative result is
  // passed up as an error.
  if (found <= 0) return found;
  // RE5 belongs to the document and not to its positions, so it is read once before the walk.
  int re5 = I(&SalesBinding, "RE5");
  return ForEachPosition(&SalesBinding, &SalesItemsBinding, [&] {
    double slots[4] = {};
    SplitSalesItem(slots, re5);
    // Slots 1 and 2 are revenue, while slot 3 goes to the account's expenses.
    return AddToAccount(f4long(BoundField(&SalesItemsBinding, "KON")), slots[1] + slots[2], 0, slots[3]);
  });
}

int AddPurchaseDocumentToAccounts() {
  int found = PostedDocument(&PurchasesBinding);
  if (found <= 0) return found;
  return ForEachPosition(&PurchasesBinding, &PurchaseItemsBinding, [&] {
    // Nine places let the slot number serve as the index; place 0 stays unused. The array starts
    // at zero for every position because the split adds to it.
    double slots[9] = {};
    SplitPurchaseItem(slots);
    return AddToAccount(f4long(BoundField(&PurchaseItemsBinding, "KON")), 0, slots[1] + slots[6] + slots[2],
                        slots[3] + slots[4] + slots[5] + slots[7] + slots[8]);
  });
}

double Rate(TableBinding* b) {
  double rate = V(b, "KVA");
  // A rate of zero or less counts as 1: an amount of 100 stays 100, while with KVA 4.5 it becomes
  // 450.
  return rate > 0 ? rate : 1;
}

void Close(TableBinding* b) {
  if (b->table) d4close(b->table);
  // An empty pointer is how the other routines tell that a table is closed, so it must not keep
  // the old value.
  b->table = nullptr;
}

}  // namespace

double AccountResearchSum() { return g_research; }

void SplitSalesItem(double* slots, int re5) {
  TableBinding* b = &SalesItemsBinding;
  int slot = I(b, "TYP");
  if (slot < 1 || slot > 3) return;
  int kind = I(b, "TYV"), code = I(b, "VAT");
  double net = V(b, "WNE"), vat = V(b, "WAV"), gross = V(b, "WAB"), krn = V(b, "KRN"), krv = V(b, "KRV");
  double amount = 0;
  switch (kind) {
    // With WNE 100 and WAB 123, code 4 or 7 takes 123 and any other code takes 100.
    case 1: case 2: case 7: amount = code == 4 || code == 7 ? gross : net; break;
    case 3: case 4: amount = code == 7 ? krn + krv : krn; break;
    case 5:
      if (code == 6) return;
      // Code 4 is tested before RE5. With WAB 123 and WAV 23, code 4 gives 123, and otherwise RE5
      // equal to 2 gives 123 - 23 = 100.
      amount = code == 4 ? gross : re5 == 2 ? gross - vat : net;
      break;
    case 8: amount = gross - vat; break;
    default: return;
  }
  slots[slot] += ROUND(amount * Rate(b), 2);
}

void SplitPurchaseItem(double* slots) {
  TableBinding* b = &PurchaseItemsBinding;
  int slot = I(b, "TYW");
  if (slot < 1 || slot > 8 || I(b, "TYZ") == 2) return;
  int kind = I(b, "TYV"), tys = I(b, "TYS");
  char czo = f4char(BoundField(b, "CZO"));
  bool deductible = czo == '1' || (czo >= '4' && czo <= '9');
  // These codes are also in the deductible set above, so the formulas have to test `half` first or
  // rule it out.
  bool half = czo == '4' || czo == '8' || czo == '9';
  // The share is applied only for kinds 1, 3 and 6; the other kinds take their amount in full,
  // even in slots 7 and 8.
  double share = slot == 8 ? 0.2 : slot == 7 ? 0.75 : 1;
  double wan = V(b, "WAN"), wav = V(b, "WAV"), wab = V(b, "WAB"), krn = V(b, "KRN"), krv = V(b, "KRV");
  double amount = 0;
  switch (kind) {
    case 1: case 6:
      // TYS 3 decides before CZO is looked at. With WAN 100, WAV 23, WAB 123, KRV 0 and another
      // TYS, CZO '1' gives 100 and '4' gives 123; in slot 7 the 100 becomes 75.
      amount = (tys == 3 ? wab : half ? wan + wav + krv : deductible ? wan - krv : wab) * share;
      break;
    case 2: amount = wab; break;
    case 3: amount = (tys == 3 ? krn + krv : deductible && !half ? krn : krn + krv) * share; break;
    case 4: amount = krn + krv; break;
    case 5: amount = tys == 3 ? wab : deductible ? wan : wab; break;
    default: return;
  }
  slots[slot] += ROUND(amount * Rate(b), 2);
}

int AccumulateLedgerByAccount(int split, TableScan* view) {
  DbfTable* accounts = AccountsBinding.table;
  if (!accounts) return -1;
  d4tag_select(accounts, AccountsBinding.tags[1]);
  if (d4reccount(accounts) <= 0 || d4top(accounts) != 0 || d4eof(accounts)) {
    Alarm(MSGID(kMsgNoAccounts));
    return -1;
  }
  LedgerScreen* s = CurrentLedgerScreen();
  TableScan whole{};
  if (!view) view = s && s->browse ? &s->browse->relation : x4init(&whole, LedgerTable(), nullptr, 0);
  LedgerWaitNote note;
  g_research = 0;
  if (set_lock(accounts, -1) != 0) return -1;
  // A date filter that is not active is passed as null, that is, as no limit on that side.
  const char* from = s && s->dateFrom && s->dateFrom->active ? s->dateFrom->date : nullptr;
  const char* to = s && s->dateTo && s->dateTo->active ? s->dateTo->date : nullptr;
  int rc = ResetAccountSums(from, to);
  d4tag_select(accounts, AccountsBinding.tags[1]);
  int year = LedgerWorkingYear();
  bool opened[4] = {};
  if (rc == 0 && split) {
    // The index ties together the binding, its opening call and its `opened` flag, so the second
    // array further down must keep the same order. Tables that were already open are used and left
    // open.
    TableBinding* bindings[] = {&PurchaseItemsBinding, &SalesItemsBinding, &SalesBinding, &PurchasesBinding};
    for (int i = 0; i < 4 && rc == 0; ++i) {
      if (bindings[i]->table) continue;
      int r = i == 0 ? OpenPurchaseItemsTable(year, 0)
              : i == 1 ? OpenSalesItemsTable(year, 0, 1)
              : i == 2 ? OpenSalesTable(year, 0, 1)
                       : OpenPurchasesTable(year, 0);
      if (r != 0 || !bindings[i]->table) rc = -1;
      else opened[i] = true;
    }
  }
  if (rc == 0) {
    int move = x4top(view);
    for (; move == 0 && rc == 0; move = x4skip(view, 1)) {
      if (f4char(LedgerField(kLedgerAnu)) == 'A') continue;
      // Without splitting the source counts as 0, so every entry goes whole to its account. With
      // splitting, entries from other sources still do.
      int source = split ? f4int(LedgerField(kLedgerZrk)) : 0;
      rc = source == kSourceSales ? AddSalesDocumentToAccounts()
           : source == kSourcePurchases ? AddPurchaseDocumentToAccounts()
                                        : AddEntryToAccount();
      if (rc > 0) rc = 0;
    }
    // 3 is the normal end of the view. Any other nonzero code means that the walk broke off and
    // the sums are incomplete.
    if (move != 0 && move != 3) rc = -1;
  }
  TableBinding* bindings[] = {&PurchaseItemsBinding, &SalesItemsBinding, &SalesBinding, &PurchasesBinding};
  // Reached after errors too, so tables opened for this run are closed and the accounts unlocked
  // in either case.
  for (int i = 0; i < 4; ++i)
    if (opened[i]) Close(bindings[i]);
  d4flush(accounts);
  if (d4unlock(accounts) != 0) rc = -1;
  return rc;
}
