// The account structure run of the positions lists (see
// account_structure_run.h).
#include "common/accounts/account_structure_run.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/accounts/account_rows.h"
#include "common/tables/catalogue.h"
#include "common/tables/work_tables.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/screen/wait_message.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

constexpr unsigned kMsgWait = 50030;  // " Proszę czekać. "
// Five digits, the full width of the seek key, so the row for positions without an account is
// found by the same seek as any other.
constexpr long kNoAccount = 99999;
constexpr int kIdPrintAccounts = 1292;

double R2(double x) { return ROUND(x, 2); }

// Looked up at each use, so no field pointer is kept past the closing of the table in
// RunAccountStructure.
DbfField* Row(const char* name) { return BoundField(&AccountStructureBinding, name); }

// Running totals over all positions, kept unrounded until AppendTotalsRow rounds them once.
struct Sums {
  double net = 0, vat = 0, niv = 0, gross = 0;
};

// The row of the account (99999 for none) in the "STR(REC,5,0)" order,
// appended when there is none yet: the account's name, number and REC from
// the chart of accounts as the caller positioned it.  0, or -1 on an
// engine error.
int RowOfAccount(long account) {
  DbfTable* t = AccountStructureBinding.table;
  const long key = account > 0 ? account : kNoAccount;
  char text[24];
  // The number is right-aligned to match the STR(REC,5,0) key: account 42 becomes three spaces and
  // "42". The seek needs the tag that RunAccountStructure selects before the fill.
  std::snprintf(text, sizeof text, "%5ld", key);
  int rc = d4seek(t, text);
  if (rc < 0) return -1;
  // The seek has left the table on the found row, which AddPosition then changes. A positive
  // result means there is no such row yet.
  if (rc == 0) return 0;
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  DbfTable* accounts = AccountsBinding.table;
  // The name and number are taken only when the chart really stands on this account; otherwise
  // they stay blank. REC is set in both cases, so the next position of the account finds this row.
  if (key != kNoAccount && accounts && !d4eof(accounts) && f4long(BoundField(&AccountsBinding, "REC")) == key) {
    ToFieldCopyField(Row("NAZ"), BoundField(&AccountsBinding, "NAZ"));
    ToFieldCopyField(Row("NUM"), BoundField(&AccountsBinding, "NUM"));
  }
  f4assign_long(Row("REC"), key);
  if (d4append(t) != 0) return -1;
  return 0;
}

int AddPosition(long account, const AccountAmounts& a, Sums& sums) {
  // This makes the account's row current, and the reads and writes below all act on that row.
  if (RowOfAccount(account) != 0) return -1;
  const double niv = a.net + a.vat;
  // The row is rounded to two places after each addition: 10.00 plus 0.126 is stored as 10.13, and
  // the next position adds to that.
  auto add = [](const char* field, double amount) { f4assign_double(Row(field), R2(f4double(Row(field)) + amount)); };
  add("NET", a.net);
  add("VAT", a.vat);
  add("NIV", niv);
  add("BRU", a.gross);
  sums.net += a.net;
  sums.vat += a.vat;
  sums.niv += niv;
  sums.gross += a.gross;
  DbfTable* t = AccountStructureBinding.table;
  return d4write(t, d4recno(t)) == 0 ? 0 : -1;
}

int AppendTotalsRow(const Sums& sums) {
  DbfTable* t = AccountStructureBinding.table;
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  // The asterisks fill the fields to their full width straight in the record buffer, which d4blank
  // has just prepared.
  for (const char* field : {"NAZ", "NUM"}) std::memset(f4ptr(Row(field)), '*', f4len(Row(field)));
  f4assign_double(Row("NET"), R2(sums.net));
  f4assign_double(Row("VAT"), R2(sums.vat));
  f4assign_double(Row("NIV"), R2(sums.niv));
  f4assign_double(Row("BRU"), R2(sums.gross));
  return d4append(t) == 0 ? 0 : -1;
}

int PrintItem(int) { return browse_drukuj(0); }

}  // namespace

int FillAccountStructureRows(const AccountWalk& walk) {
  Sums sums;
  bool any = false;
  const int rc = walk([&](long account, const AccountAmounts& a) {
    any = true;
    return AddPosition(account, a, sums);
  });
  if (rc != 0) return -1;
  // A walk that passed no position leaves the table empty, without even a totals row.
  return any ? AppendTotalsRow(sums) : 0;
}

int RunAccountStructure(const char* question, const AccountWalk& walk, const std::function<int(int grouping)>& show) {
  // Copied before the menu runs, so the question does not depend on the caller's text staying
  // unchanged meanwhile. Null becomes an empty text.
  const std::string asked = question ? question : "";
  const int grouping = get_menu_function(" WYBIERZ ", AccountGroupingList, 1, 5, 30);
  if (grouping < 1 || grouping > 4) return 0;
  if (Pytanie(asked.c_str()) == kKeyEsc) return 0;
  if (CreateAccountStructureTable() != 0) return -1;
  DbfTable* t = AccountStructureBinding.table;
  // RowOfAccount seeks by REC through this tag; BuildAccountStructureRows later switches to the
  // tag by account number.
  d4tag_select(t, AccountStructureBinding.tags[1]);
  int rc;
  {
    // The message lives in this block alone, so its scope ends before the list is shown.
    WaitMessage wait(nullptr, EnvFindString(MSGID(kMsgWait)), true, false);
    rc = FillAccountStructureRows(walk);
  }
  // Menu choices 1 to 4 become the groupings 0 to 3. What `show` returns does not change the
  // result of the run.
  if (rc == 0) show(grouping - 1);
  if (AccountStructureBinding.table && d4close(AccountStructureBinding.table) != 0) rc = -1;
  AccountStructureBinding.table = nullptr;
  return rc;
}

int ShowAccountStructureList(int grouping, const AccountListTexts& texts) {
  // Local copies hold the texts for as long as the browse uses them; longer ones are cut to 159
  // and 599 characters.
  char heading[160], below[600];
  std::snprintf(heading, sizeof heading, "%s", texts.title ? texts.title : "");
  std::snprintf(below, sizeof below, "%s", texts.subtitle ? texts.subtitle : "");
  if (CreateAccountStructureSumTable() != 0) return -1;
  int rc = BuildAccountStructureRows(grouping);
  DbfTable* t = AccountStructureSumBinding.table;
  if (rc == 0) {
    // The column definitions take the addresses of these entries, so the array has to stay in
    // place until the browse has ended.
    DbfField* fields[6] = {};
    const char* names[6] = {"NUM", "NAZ", "NET", "VAT", "NIV", "BRU"};
    for (int i = 0; i < 6; ++i) fields[i] = d4field(t, names[i]);
    ScrollColumn columns[8];
    ResetScrollDefinition(columns, sizeof columns);
    DefineScrollColumn(&fields[0], 0, "numer");
    if (ScrollColumn* c = DefineScrollColumn(&fields[1], kScrollFixedWidth, "nazwa")) c->width = texts.nameWidth;
    DefineScrollColumn(&fields[2], kScrollGrouped, "netto");
    DefineScrollColumn(&fields[3], kScrollGrouped, "VAT");
    DefineScrollColumn(&fields[4], kScrollGrouped, "netto+VAT");
    DefineScrollColumn(&fields[5], kScrollGrouped, "brutto");
    TabuColumn tabu[8];
    ResetTabuDefinition(tabu, sizeof tabu);
    DefineTabuColumn("nazwa", "konta", &fields[1], 0, 1);
    DefineTabuColumn("numer", "konta", &fields[0], 0, 2);
    DefineTabuColumn("wartość"_cp, "netto", &fields[2], 0, 3);
    const bool each = texts.valueOverEachAmount;
    DefineTabuColumn(each ? "wartość"_cp : "VAT", each ? "VAT" : nullptr, &fields[3], 0, 4);
    DefineTabuColumn(each ? "wartość"_cp : "netto+VAT", each ? "netto+VAT" : nullptr, &fields[4], 0, 5);
    DefineTabuColumn(each ? "wartość"_cp : "brutto", each ? "brutto" : nullptr, &fields[5], 0, 6);
    const int desk = w4select(-1);
    const int menu = DefineMenuWindow();
    if (menu >= 0) {
      w4select(menu);
      MenuDefineItem(" Drukuj ", kIdPrintAccounts, 'd', 0, PrintItem, nullptr);
      w4select(desk);
      // Without a tag the rows come in the order they were appended, which is what keeps each
      // subtotal after its group. An index order would move them.
      d4tag_select(t, nullptr);
      BrowseDefinition* b = nullptr;
      if (allocate_browse(&b, t, nullptr, columns, menu) == 0) {
        b->title = heading;
        b->printTitle = heading;
        b->printSubtitle = below;
        b->tabuColumns = tabu;
        add_help_line();
        zrob_browse(0, 0, 0);
        remove_help_line();
        free_browse(&b);
      }
      w4close(menu);
      w4select(desk);
    }
  }
  // Reached after a failed build as well, so the table is closed and its binding cleared on every
  // path that created it.
  if (AccountStructureSumBinding.table) d4close(AccountStructureSumBinding.table);
  AccountStructureSumBinding.table = nullptr;
  return rc == 0 ? 0 : -1;
}
