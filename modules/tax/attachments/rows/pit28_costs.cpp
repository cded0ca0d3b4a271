/*
 * Adds up the year's business costs from four tables and shows the parts with their total. Each
 * summing function holds its table through TableUse, and EachRow walks the undeleted records and
 * puts the position back before TableUse goes. Purchases are valued by document type and expense
 * kind; salaries and contracts are filtered by date; vouchers are added as they stand. A table
 * that does not open counts as zero, so the total is still shown.
 */
#include "modules/tax/attachments/rows/pit28_costs.h"

#include <initializer_list>
#include <string>

#include "common/cash/settlement.h"
#include "common/tables/catalogue.h"
#include "common/vat/purchase_vat_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"

namespace {

// The values are compared with the stored TYV, so the numbers must stay as they are.
enum PurchaseKind { kFv = 1, kRa = 2, kFk = 3, kRk = 4, kFr = 5, kMp = 6 };

int Year() { return EnvCurrent() ? EnvCurrent()->workingYear : 0; }
// A field the table does not have counts as 0, so a sum over several names goes on without it.
double Value(const TableBinding& b, const char* name) {
  DbfField* f = BoundField(&b, name);
  return f ? f4double(f) : 0;
}
double Sum(const TableBinding& b, std::initializer_list<const char*> names) {
  double s = 0;
  for (const char* n : names) s += Value(b, n);
  return s;
}
bool DatedInYear(const TableBinding& b, const char* name) {
  DbfField* f = BoundField(&b, name);
  return f && date4year(f4ptr(f)) == Year();
}

// Walks every record of the table in the order of its tag `tag` (0-based),
// the caller's position put back when the table was open already.
template <class F>
void EachRow(TableBinding* b, int tag, F row) {
  DbfTable* t = b->table;
  KeptPosition keep(t);
  // Without such a tag the walk follows the order already selected. KeptPosition has noted the
  // caller's tag before this line changes it.
  if (b->tags[tag]) d4tag_select(t, b->tags[tag]);
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1))
    if (!d4deleted(t)) row();
}

// The share of a cost the expense kind lets count.
double ExpenseShare(double cost) {
  // A cost of 200 counts as 40 for kind 8 and as 150 for kind 7; other kinds count in full.
  const long kind = static_cast<long>(Value(PurchaseItemsBinding, "TYW"));
  if (kind == 8) return cost * 0.2;
  if (kind == 7) return cost * 0.75;
  return cost;
}

// An invoice of net 1000 and VAT 230, half deductible, costs 1000 + 115 = 1115, and with expense
// kind 7 counts as 836.25. The VAT is added before the share is taken, so the share applies to
// both. An unknown document type costs 0.
double PurchasePositionCost() {
  const TableBinding& p = PurchaseItemsBinding;
  switch (static_cast<long>(Value(p, "TYV"))) {
    case kFv:
    case kMp: {
      double v = Value(p, "WAN");
      if (PurchaseItemHalfDeductible()) v += ROUND(Value(p, "WAV") * 0.5, 2);
      return ExpenseShare(v);
    }
    case kFk: {
      double v = Value(p, "KRN");
      if (PurchaseItemHalfDeductible()) {
        const double h = VatAmountOfNet();
        // The rounded half is taken off the whole VAT instead of being added itself, so that the
        // two parts add up to the VAT whichever way the half rounds.
        v += h - ROUND(h * 0.5, 2);
      }
      return ExpenseShare(v);
    }
    case kRk:
      // The one type whose cost does not go through ExpenseShare.
      return Value(p, "KRN") + Value(p, "KRV");
    case kRa:
    case kFr:
      return ExpenseShare(Value(p, "WAB"));
    default:
      return 0;
  }
}

}  // namespace

double SumPurchaseCosts() {
  TableUse use(&PurchaseItemsBinding, [] { return OpenPurchaseItemsTable(Year(), 0); });
  if (!use.ok()) return 0;
  double sum = 0;
  // No date is tested here: each undeleted position counts. The shares are summed unrounded and
  // the sum is rounded once.
  EachRow(&PurchaseItemsBinding, 1, [&] { sum += PurchasePositionCost(); });
  return ROUND(sum, 2);
}

int SumSalaryCosts(double* gross, double* contributions) {
  TableUse use(&SalariesBinding, [] { return OpenSalariesTable(Year(), 0, 0); });
  if (!use.ok()) return 0;
  const TableBinding& s = SalariesBinding;
  // The amounts are added to what the totals hold, so the caller must set them to zero first. BRP
  // 5000, RE2 200 and ODB 300 add 4900 to the gross. The result is 0 even when the table did not
  // open.
  EachRow(&SalariesBinding, 2, [&] {
    if (!DatedInYear(s, "DWY")) return;
    *gross += Value(s, "BRP") + Value(s, "RE2") - Value(s, "ODB");
    *contributions += Sum(s, {"KEP", "KRP", "KWP", "FPP", "FGP", "FEP"});
  });
  return 0;
}

int SumContractCosts(double* gross, double* contributions) {
  TableUse use(&ContractsBinding, [] { return OpenContractsTable(Year(), 0); });
  if (!use.ok()) return 0;
  const TableBinding& c = ContractsBinding;
  // Works as the salaries do, but picks the year by DAR, and SEP raises the gross instead of a
  // deduction lowering it.
  EachRow(&ContractsBinding, 5, [&] {
    if (!DatedInYear(c, "DAR")) return;
    *gross += Value(c, "BRU") + Value(c, "SEP");
    *contributions += Sum(c, {"FUP", "FUG", "KEP", "KRP", "KWP"});
  });
  return 0;
}

double SumVoucherCosts() {
  TableUse use(&VouchersBinding, [] { return OpenVouchersTable(0); });
  if (!use.ok()) return 0;
  double sum = 0;
  // Vouchers are not tested by date; each undeleted one adds its RAZ.
  EachRow(&VouchersBinding, 1, [&] { sum += Value(VouchersBinding, "RAZ"); });
  return ROUND(sum, 2);
}

double ComputePit28Costs() {
  const double purchases = SumPurchaseCosts();
  // The zeros matter: the two calls below only add, and leave the values untouched when a table
  // does not open.
  double salaries = 0, salaryContributions = 0, contracts = 0, contractContributions = 0;
  SumSalaryCosts(&salaries, &salaryContributions);
  SumContractCosts(&contracts, &contractContributions);
  const double vouchers = SumVoucherCosts();
  const double total =
      ROUND(purchases + (salaries + salaryContributions) + (contracts + contractContributions) + vouchers, 2);
  auto line = [](const char* format, double v) { return PrintfQStr(format, v); };
  // The texts are kept apart: each ring text lives until the ring wraps.
  std::string lines[7] = {line("ewidencja zakupów       %11.2f"_cp, purchases),
                          line("pensje - brutto         %11.2f"_cp, salaries),
                          line("pensje - składki ZUS    %11.2f"_cp, salaryContributions),
                          line("umowy  - brutto         %11.2f"_cp, contracts),
                          line("umowy  - składki ZUS    %11.2f"_cp, contractContributions),
                          line("dowody wewnętrzne       %11.2f"_cp, vouchers),
                          line("RAZEM                   %11.2f"_cp, total)};
  // The heading is the box's title, so that the ten lines fit a box of a
  // 30-row screen (taller boxes lose their last lines).
  MessageWindow(kMwTitle | kMwInfo | kMwAnyKey, "Obliczenie kosztów"_cp, "", lines[0].c_str(), lines[1].c_str(),
                lines[2].c_str(), lines[3].c_str(), lines[4].c_str(), lines[5].c_str(), "", lines[6].c_str(),
                nullptr);
  return total;
}
