// " Konta " of the positions lists: the positions a list lets through its
// filter summed per ledger account by the shared account structure run
// (common/accounts/account_structure_run.h) and shown by the account
// structure list with the grouping chosen.  The purchase and the sales list
// differ only in the amounts a position brings.
//
// BuildPurchaseAccountStructure and BuildSalesAccountStructure are declared
// with the lists' other calls in modules/vat/poslists/register_totals.h.
#pragma once

#include "common/accounts/account_structure_run.h"

struct TableScan;

// What a list hands the builder.
struct AccountStructureSource {
  int sales;         // 1 the sales list, 0 the purchase list
  int registerKind;  // of a sales list 1 or 2; purchases 0
  int basis;         // currency basis: 0 PLN at KVA, 1 PLN at KKS, 2 the position's currency
  // The current position's amounts for its row (the position's table the
  // scan's, its account positioned in the chart of accounts).
  AccountAmounts (*amounts)(int basis);
  // The view's title and subtitle: the filtered foreign currency (null for
  // PLN) and the list's description of its active filter.
  const char* currency = nullptr;
  const char* filterStatus = "";
};

// The amounts of the current purchase position (PurchaseItemsBinding): net,
// VAT and gross converted at the basis's rate, the net of half-deductible
// positions halved (but under basis 1 at no conversion), corrections by
// their correction amounts; a position serving exempt or non-taxed sales,
// or without deduction, puts its VAT into the net.
AccountAmounts PurchaseAccountAmounts(int basis);
// The amounts of the current sales position (SalesItemsBinding):
// corrections KRN, KRV and their sum, others WNE, WAV, WAB, each at the
// basis's rate.
AccountAmounts SalesAccountAmounts(int basis);

// Fills the open, empty Q5KONTE from the positions of the scan: 0 (also
// when no position passes: nothing is written), -1 on an engine error.
int FillAccountStructure(TableScan* scan, const AccountStructureSource& source);

// The whole " Konta " run over the scan: the grouping, question 107, the
// table created, filled and shown, then closed.  0 done or cancelled, -1
// when the table could not be created, filled or closed.
int BuildAccountStructure(TableScan* scan, const AccountStructureSource& source);
