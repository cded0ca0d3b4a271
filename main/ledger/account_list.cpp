/*
 * Resets the sums in the accounts table and builds from it a work table with a copy of every
 * account, optional subtotal rows and a closing total. The summary walks the accounts once, adding
 * each account's three sums to running totals. When the leading characters of the number change,
 * the finished group's subtotal is written before the next account. This needs the first tag to
 * keep accounts with equal leading characters together. Both tables are reached through their
 * shared bindings, so the accounts must be open beforehand.
 */
#include "main/ledger/account_list.h"

#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/mdx/mdx.h"
#include "main/ledger/ledger_helpers.h"

namespace {

DbfField* A(const char* name) { return BoundField(&AccountsBinding, name); }
DbfField* W(const char* name) { return BoundField(&LedgerAccountTotalsBinding, name); }

struct Sums {
  double przychod = 0, koszty = 0, wydatki = 0;
  void Add(const Sums& o) {
    przychod += o.przychod;
    koszty += o.koszty;
    wydatki += o.wydatki;
  }
};

// A null pointer, blanks and zero bytes count as no date. The loop stops at the first other
// character; a text that is not null must have eight readable bytes.
bool Blank(const char* date) {
  if (!date) return true;
  for (int i = 0; i < 8; ++i)
    if (date[i] != ' ' && date[i] != '\0') return false;
  return true;
}

void PutSums(const Sums& s) {
  f4assign_double(W("PRZ"), s.przychod);
  f4assign_double(W("KOS"), s.koszty);
  f4assign_double(W("WYD"), s.wydatki);
}

// A subtotal (the prefix's length 1 or 3) or the total row (length 0).
int AppendGroupRow(const std::string& prefix, const Sums& s) {
  DbfTable* t = LedgerAccountTotalsBinding.table;
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  DbfField* naz = W("NAZ");
  DbfField* num = W("NUM");
  std::string stars(f4len(naz), '*');
  f4assign_n(naz, stars.data(), f4len(naz));
  // The prefix is filled with stars to the field's length: in a field of five, "401" gives "401**"
  // and the total row "*****". The field must be at least as long as the prefix.
  std::string number = prefix + std::string(f4len(num) - prefix.size(), '*');
  f4assign_n(num, number.data(), f4len(num));
  PutSums(s);
  return d4append(t) == 0 ? 0 : -1;
}

}  // namespace

int ResetAccountSums(const char* from, const char* to) {
  DbfTable* t = AccountsBinding.table;
  if (!t) return -1;
  // Goes by record number, so the selected tag plays no part; the table is left on its last
  // record.
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0) return -1;
    // Blanked first, so a missing date clears the old one instead of keeping it.
    f4blank(A("POC"));
    f4blank(A("KON"));
    if (!Blank(from)) f4assign(A("POC"), from);
    if (!Blank(to)) f4assign(A("KON"), to);
    for (const char* n : {"PRZ", "KOS", "WYD"}) f4assign_double(A(n), 0);
    if (d4write(t, r) != 0) return -1;
  }
  return d4flush(t) == 0 ? 0 : -1;
}

int BuildAccountSummary(int grouping, char* name) {
  if (CreatePrivateWorkTable("Q5KONTKS.DBF", "Q5KS", &LedgerAccountTotalsBinding, name) != 0) return -1;
  DbfTable* accounts = AccountsBinding.table;
  DbfTable* work = LedgerAccountTotalsBinding.table;
  if (!accounts) {
    DropAccountSummary(name);
    return -1;
  }
  const bool group1 = grouping == kAccountsGroup1 || grouping == kAccountsBothGroups;
  const bool group2 = grouping == kAccountsGroup2 || grouping == kAccountsBothGroups;
  Sums g1, g2, total;
  std::string last;
  bool first = true;
  // The groups that end before the account `number` (empty: after the last).
  auto closeGroups = [&](const std::string& number) {
    if (first) return 0;
    bool end = number.empty();
    // The three-character group closes before the one-character group: going from 401 to 501
    // writes the subtotal of 401 and then that of 4.
    if (group2 && (end || number.compare(0, 3, last, 0, 3) != 0)) {
      if (AppendGroupRow(last.substr(0, 3), g2) != 0) return -1;
      g2 = Sums{};
    }
    if (group1 && (end || number.compare(0, 1, last, 0, 1) != 0)) {
      if (AppendGroupRow(last.substr(0, 1), g1) != 0) return -1;
      g1 = Sums{};
    }
    return 0;
  };
  DbfTag* saved = d4tag_selected(accounts);
  d4tag_select(accounts, AccountsBinding.tags[0]);
  int rc = 0;
  for (int move = d4top(accounts); move == 0 && !d4eof(accounts); move = d4skip(accounts, 1)) {
    // Always as long as the field, so an account with a blank number is not taken for the empty
    // text that marks the end.
    std::string number(f4ptr(A("NUM")), f4len(A("NUM")));
    if (closeGroups(number) != 0 || d4append_start(work, 0) != 0) {
      rc = -1;
      break;
    }
    d4blank(work);
    for (const char* n : {"NAZ", "NUM", "POC", "KON"}) f4assign_field(W(n), A(n));
    Sums s{f4double(A("PRZ")), f4double(A("KOS")), f4double(A("WYD"))};
    PutSums(s);
    if (d4append(work) != 0) {
      rc = -1;
      break;
    }
    g1.Add(s);
    g2.Add(s);
    total.Add(s);
    last = number;
    first = false;
  }
  // Without accounts no subtotal is written, but the total row still is, with zeros.
  if (rc == 0 && (closeGroups("") != 0 || AppendGroupRow("", total) != 0)) rc = -1;
  d4tag_select(accounts, saved);
  d4flush(work);
  // After a failure the half-filled work table is dropped here, so the caller has none to drop.
  if (rc != 0) DropAccountSummary(name);
  return rc;
}

void DropAccountSummary(char* name) { DropPrivateWorkTable(&LedgerAccountTotalsBinding, name); }
