// The account structure of the positions lists (see account_structure.h).
#include "modules/vat/totals/account_structure.h"

#include <cstdio>
#include <cstring>

#include "common/tables/catalogue.h"
#include "common/tables/work_tables.h"
#include "common/vat/purchase_vat_sums.h"
#include "env/convert.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx.h"
#include "env/environment.h"
#include "env/field_helpers.h"
#include "env/qstr.h"
#include "env/screen/browse.h"
#include "env/screen/screen.h"
#include "env/screen/validators.h"
#include "env/screen/wait_message.h"
#include "common/vat/code_lists.h"
#include "modules/vat/poslists/positions_lists.h"
#include "modules/vat/poslists/purchase_list_filter.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/totals/purchase/purchase_filter_window.h"
#include "modules/vat/turnover/turnover_lists.h"
#include "modules/vat/views/currency_views.h"

namespace {

constexpr unsigned kMsgBuild = 107;   // "Czy budować strukturę kont ?"
constexpr unsigned kMsgWait = 50030;  // " Proszę czekać. "
constexpr long kNoAccount = 99999;

double R2(double x) { return ROUND(x, 2); }

DbfField* Row(const char* name) { return BoundField(&AccountStructureBinding, name); }

struct Sums {
  double net = 0, vat = 0, niv = 0, gross = 0;
};

// The row of the position's account (KON; 99999 for none) in the
// "STR(REC,5,0)" order, appended when there is none yet: the account's
// name, number and REC from the chart of accounts as the list's record
// filter positioned it.  0, or -1 on an engine error.
int RowOfAccount(long account) {
  DbfTable* t = AccountStructureBinding.table;
  const long key = account > 0 ? account : kNoAccount;
  char text[24];
  std::snprintf(text, sizeof text, "%5ld", key);
  int rc = d4seek(t, text);
  if (rc < 0) return -1;
  if (rc == 0) return 0;
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  DbfTable* accounts = AccountsBinding.table;
  if (key != kNoAccount && accounts && !d4eof(accounts) && f4long(BoundField(&AccountsBinding, "REC")) == key) {
    ToFieldCopyField(Row("NAZ"), BoundField(&AccountsBinding, "NAZ"));
    ToFieldCopyField(Row("NUM"), BoundField(&AccountsBinding, "NUM"));
  }
  f4assign_long(Row("REC"), key);
  if (d4append(t) != 0) return -1;
  return 0;
}

int AddPosition(const AccountStructureSource& source, long account, Sums& sums) {
  if (RowOfAccount(account) != 0) return -1;
  const AccountAmounts a = source.amounts(source.basis);
  const double niv = a.net + a.vat;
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
  for (const char* field : {"NAZ", "NUM"}) std::memset(f4ptr(Row(field)), '*', f4len(Row(field)));
  f4assign_double(Row("NET"), R2(sums.net));
  f4assign_double(Row("VAT"), R2(sums.vat));
  f4assign_double(Row("NIV"), R2(sums.niv));
  f4assign_double(Row("BRU"), R2(sums.gross));
  return d4append(t) == 0 ? 0 : -1;
}

TableBinding* PositionsOf(const AccountStructureSource& source) {
  return source.sales ? &SalesItemsBinding : &PurchaseItemsBinding;
}

}  // namespace

AccountAmounts PurchaseAccountAmounts(int basis) {
  TableBinding* b = &PurchaseItemsBinding;
  auto num = [b](const char* name) { return f4double(BoundField(b, name)); };
  const int kind = static_cast<int>(f4long(BoundField(b, "TYV")));
  const int served = static_cast<int>(f4long(BoundField(b, "TYS")));
  const bool half = PurchaseItemHalfDeductible() != 0;
  const bool deductible = PurchaseItemDeductible() != 0;
  const double rate = CurrencyViewRate(basis, BoundField(b, "KVA"), BoundField(b, "KKS"));
  // Halved for a half-deductible position, except under the book basis
  // without conversion, where the whole net is the cost.
  const bool halved = half && !(basis == 1 && rate == 1.0);
  // Every amount is converted by the same rate: a net left in the
  // document's currency beside a converted VAT would make NET and NIV mix
  // currencies.
  AccountAmounts a{};
  switch (kind) {
    case 1:
    case 6:
      a.vat = R2((num("WAV") + num("KRV")) * rate);
      a.net = R2(num("WAN") * rate);
      if (halved) a.net = R2(a.net * 0.5);
      a.gross = R2(num("WAB") * rate);
      break;
    case 2:
    case 5:
      a.net = R2(num("WAN") * rate);
      a.vat = R2(num("WAV") * rate);
      a.gross = R2(num("WAB") * rate);
      break;
    case 3:
    case 4: {
      const double krn = num("KRN");
      const double vat = half ? R2(krn * num("VAS") * 0.01) : num("KRV");
      a.vat = R2(vat * rate * (half ? 0.5 : 1.0));
      a.net = R2(krn * rate);
      if (halved) a.net = R2(a.net * 0.5);
      a.gross = R2(a.net + a.vat);
      break;
    }
    default: return a;
  }
  if (served == 3 || served == 4 || !deductible) {
    a.net = R2(a.net + a.vat);
    a.vat = 0;
  } else if (basis == 1 && half) {
    a.net = R2(a.net + a.vat);
  }
  return a;
}

AccountAmounts SalesAccountAmounts(int basis) {
  TableBinding* b = &SalesItemsBinding;
  auto num = [b](const char* name) { return f4double(BoundField(b, name)); };
  const int kind = static_cast<int>(f4long(BoundField(b, "TYV")));
  const double rate = CurrencyViewRate(basis, BoundField(b, "KVA"), BoundField(b, "KKS"));
  AccountAmounts a{};
  if (kind == 3 || kind == 4) {
    a.net = R2(num("KRN") * rate);
    a.vat = R2(num("KRV") * rate);
    a.gross = R2(a.net + a.vat);
  } else {
    a.net = R2(num("WNE") * rate);
    a.vat = R2(num("WAV") * rate);
    a.gross = R2(num("WAB") * rate);
  }
  return a;
}

int FillAccountStructure(TableScan* scan, const AccountStructureSource& source) {
  DbfField* kon = BoundField(PositionsOf(source), "KON");
  int rc = x4top(scan);
  if (rc == 3) return 0;
  Sums sums;
  for (; rc == 0; rc = x4skip(scan, 1))
    if (AddPosition(source, kon ? f4long(kon) : 0, sums) != 0) return -1;
  if (rc != 3) return -1;
  return AppendTotalsRow(sums);
}

int BuildAccountStructure(TableScan* scan, const AccountStructureSource& source) {
  int grouping = get_menu_function(" WYBIERZ ", AccountGroupingList, 1, 5, 30);
  if (grouping < 1 || grouping > 4) return 0;
  if (Pytanie(MSGID(kMsgBuild)) == kKeyEsc) return 0;
  if (CreateAccountStructureTable() != 0) return -1;
  DbfTable* t = AccountStructureBinding.table;
  d4tag_select(t, AccountStructureBinding.tags[1]);
  int rc;
  {
    WaitMessage wait(nullptr, EnvFindString(MSGID(kMsgWait)), true, false);
    rc = FillAccountStructure(scan, source);
  }
  if (rc == 0) {
    // The view titles itself "... w PLN dla ..." from the caller's basis.
    SetTurnoverCaller(source.basis, source.currency, source.filterStatus, 0);
    ShowAccountStructure(grouping - 1, source.sales, source.registerKind);
  }
  if (AccountStructureBinding.table && d4close(AccountStructureBinding.table) != 0) rc = -1;
  AccountStructureBinding.table = nullptr;
  return rc;
}

int BuildPurchaseAccountStructure() {
  BrowseDefinition* b = CurrentBrowse();
  PurchaseListFilter* f = CurrentPurchaseListFilter();
  if (!b || !f) return 0;
  char status[400] = "";
  FilterSummaryText(f, status, 0);
  return BuildAccountStructure(&b->relation, {0, 0, f->currencyBasis, PurchaseAccountAmounts,
                                              PurchaseFilterForeignCurrency(f), status});
}

int BuildSalesAccountStructure() {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return 0;
  const std::string status = SalesPositionsListFilterStatus();
  return BuildAccountStructure(&b->relation, {1, SalesRegisterKind() == 2 ? 2 : 1, SalesPositionsListCurrencyBasis(),
                                              SalesAccountAmounts, nullptr, status.c_str()});
}
