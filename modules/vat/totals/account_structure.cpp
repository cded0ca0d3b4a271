// The account structure of the positions lists (see account_structure.h).
#include "modules/vat/totals/account_structure.h"

#include <cstdio>
#include <cstring>

#include "common/tables/catalogue.h"
#include "common/vat/purchase_vat_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/poslists/positions_lists.h"
#include "modules/vat/poslists/purchase_list_filter.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/totals/purchase/purchase_filter_window.h"
#include "modules/vat/turnover/turnover_lists.h"
#include "modules/vat/views/currency_views.h"

namespace {

// Turns the positions of a list into amounts per account and hands them to the shared account
// structure, which groups and shows them. A source says which register the positions come from,
// under which basis and by which function one position becomes net, VAT and gross. The scan is
// walked record by record, and the amount functions read the current record of the positions
// table, so they are valid just while the walk stands on it. The two menu entries fill the source
// from the running browse and its filter.
constexpr unsigned kMsgBuild = 107;   // "Czy budować strukturę kont ?"

double R2(double x) { return ROUND(x, 2); }

TableBinding* PositionsOf(const AccountStructureSource& source) {
  return source.sales ? &SalesItemsBinding : &PurchaseItemsBinding;
}

}  // namespace

// Traced for kind 3 with KRN 100, VAS 23, half-deductible, served neither 3 nor 4, at rate 1: the
// VAT is 23 halved to 11.50. Under basis 1 the net stays 100, the gross is 111.50 and the net
// finally becomes 111.50. Under another basis the net is halved to 50, the gross is 61.50 and the
// net stays 50.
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
      // A half-deductible correction computes its VAT from the net and the rate, and the next line
      // halves it; otherwise the stored KRV is used whole.
      const double vat = half ? R2(krn * num("VAS") * 0.01) : num("KRV");
      a.vat = R2(vat * rate * (half ? 0.5 : 1.0));
      a.net = R2(krn * rate);
      if (halved) a.net = R2(a.net * 0.5);
      a.gross = R2(a.net + a.vat);
      break;
    }
    // A position of another kind gives zero amounts; it still reaches its account, since the walk
    // adds it all the same.
    default: return a;
  }
  // VAT that is not deducted becomes cost: net 100 and VAT 23 turn into 123 and 0. The gross is
  // left as it was.
  if (served == 3 || served == 4 || !deductible) {
    a.net = R2(a.net + a.vat);
    a.vat = 0;
  } else if (basis == 1 && half) {
    // Here the VAT is added to the net and also stays in its own amount, unlike in the branch
    // above.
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
    // Summed from the rounded parts, so net and VAT always add up to the gross for kinds 3 and 4.
    a.gross = R2(a.net + a.vat);
  } else {
    a.net = R2(num("WNE") * rate);
    a.vat = R2(num("WAV") * rate);
    a.gross = R2(num("WAB") * rate);
  }
  return a;
}

namespace {

// The positions the scan keeps, each with its account and amounts.
AccountWalk PositionsOfScan(TableScan* scan, const AccountStructureSource& source) {
  // The source is captured by reference, so it has to outlive the walk. Each run starts again from
  // the top of the scan.
  return [scan, &source](const AccountAdd& add) {
    DbfField* kon = BoundField(PositionsOf(source), "KON");
    int rc = x4top(scan);
    for (; rc == 0; rc = x4skip(scan, 1))
      if (add(kon ? f4long(kon) : 0, source.amounts(source.basis)) != 0) return -1;
    // Just the end of the scan, 3, is success. A refusal by add or any other scan result gives -1,
    // so a partial structure is not taken for a whole one.
    return rc == 3 ? 0 : -1;
  };
}

}  // namespace

int FillAccountStructure(TableScan* scan, const AccountStructureSource& source) {
  return FillAccountStructureRows(PositionsOfScan(scan, source));
}

int BuildAccountStructure(TableScan* scan, const AccountStructureSource& source) {
  // The turnover caller must be set before the view opens, since the view takes its title from it.
  return RunAccountStructure(EnvFindString(MSGID(kMsgBuild)), PositionsOfScan(scan, source), [&](int grouping) {
    // The view titles itself "... w PLN dla ..." from the caller's basis.
    SetTurnoverCaller(source.basis, source.currency, source.filterStatus, 0);
    return ShowAccountStructure(grouping, source.sales, source.registerKind);
  });
}

int BuildPurchaseAccountStructure() {
  BrowseDefinition* b = CurrentBrowse();
  PurchaseListFilter* f = CurrentPurchaseListFilter();
  if (!b || !f) return 0;
  // The source keeps a pointer to this text, which therefore lives here until the view has closed.
  char status[400] = "";
  FilterSummaryText(f, status, 0);
  return BuildAccountStructure(&b->relation, {0, 0, f->currencyBasis, PurchaseAccountAmounts,
                                              PurchaseFilterForeignCurrency(f), status});
}

int BuildSalesAccountStructure() {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return 0;
  // Held in a named string for the whole call, because the source keeps just its c_str pointer.
  const std::string status = SalesPositionsListFilterStatus();
  return BuildAccountStructure(&b->relation, {1, SalesRegisterKind() == 2 ? 2 : 1, SalesPositionsListCurrencyBasis(),
                                              SalesAccountAmounts, nullptr, status.c_str()});
}
