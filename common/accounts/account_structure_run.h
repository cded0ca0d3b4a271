// The " Konta " run of a positions list: the positions the list keeps
// summed per ledger account into the work table Q5KONTE.DBF (one row per
// account, positions without an account in one row with REC 99999, then a
// totals row of "*"), grouped into Q5KONTES by the grouping chosen
// (account_rows.h) and shown as the account structure list.  The VAT
// registers' positions lists and the receipt item register run it; only
// the positions, their amounts and the list's titles differ.
#pragma once

#include <functional>

// The amounts of one position as its row takes them.
struct AccountAmounts {
  double net, vat, gross;
};

// One position: its ledger account (the account's REC, KON of the
// position; 0 for none), the chart of accounts standing on that account,
// and its amounts.  0, or -1 on an engine error.
using AccountAdd = std::function<int(long account, const AccountAmounts& amounts)>;
// The caller's walk over the positions it keeps, `add` for each: 0, or -1
// when the walk failed.
using AccountWalk = std::function<int(const AccountAdd& add)>;

// Fills the open, empty Q5KONTE ("STR(REC,5,0)" order) from the walk: the
// account rows and, when a position passed, the totals row.  0, or -1 on an
// engine error.
int FillAccountStructureRows(const AccountWalk& walk);

// The whole run: the grouping (" WYBIERZ ": "1. BEZ GRUP" .. "4. GRUPA 1 i
// 2"), the question `question` (Esc at either ends it), Q5KONTE created,
// filled under " Proszę czekać. " and shown by `show` with the grouping 0
// to 3, then closed.  0 done or cancelled, -1 when the table could not be
// created, filled or closed.
int RunAccountStructure(const char* question, const AccountWalk& walk, const std::function<int(int grouping)>& show);

// What a list says of itself: its title (also of the print), the printed
// subtitle, the width of its name column, and whether every amount of the
// column report is headed "wartość" (else only the net).
struct AccountListTexts {
  const char* title;
  const char* subtitle;
  int nameWidth;
  bool valueOverEachAmount;
};
// The account structure list of the rows of Q5KONTE with the grouping 0 to
// 3: Q5KONTES created and filled, browsed with the columns "numer",
// "nazwa", "netto", "VAT", "netto+VAT", "brutto", and " Drukuj " its
// column report (name and number of the account, the four amounts); closed
// afterwards.  0, or -1 when its table cannot be made.
int ShowAccountStructureList(int grouping, const AccountListTexts& texts);
