// The contract summary from 2022 (see contract_summary.h).
#include "modules/records/payroll/contracts/contract_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/decl/form_page.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/text/cp_literal.h"
#include "modules/records/payroll/contracts/contract_settlement.h"
#include "modules/records/payroll/contracts/contracts_register.h"
#include "modules/records/shell/records_resources.h"

namespace {

constexpr int kWidth = 130, kRows = 82;
inline constexpr int (*SummaryPage)() = RecordsResource<335>;

struct Page {
  std::vector<std::string> lines;
  void Put(int row, int col, const std::string& text) {
    if (row < 0 || row >= static_cast<int>(lines.size())) return;
    std::string& l = lines[static_cast<std::size_t>(row)];
    for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) < kWidth; ++i)
      l[static_cast<std::size_t>(col) + i] = text[i];
  }
};

// An amount 10 wide with 2 decimals; blank for zero unless `zeros`.
std::string Amount(double v, bool zeros, int width = 10) {
  if (!zeros && std::fabs(v) < 0.005) return std::string(static_cast<std::size_t>(width), ' ');
  char text[32];
  std::snprintf(text, sizeof text, "%*.2f", width, v);
  return text;
}
std::string Count(double v, bool zeros) {
  if (!zeros && v == 0) return std::string(10, ' ');
  char text[16];
  std::snprintf(text, sizeof text, "%10.0f", v);
  return text;
}

void FillBlock(Page& p, int top, int col, const ContractTitleSums& s, bool zeros) {
  const int person = col + 12, payer = col + 24;
  p.Put(top + 8, col, Count(s.count, zeros));
  p.Put(top + 9, col, Amount(s.gross, zeros));
  p.Put(top + 10, person, Amount(s.employeeSocial, zeros));
  p.Put(top + 10, payer, Amount(s.payerSocial, zeros));
  p.Put(top + 11, person, Amount(s.health, zeros));
  p.Put(top + 12, payer, Amount(s.labourFund, zeros));
  p.Put(top + 13, payer, Amount(s.fgsp, zeros));
  p.Put(top + 14, person, Amount(s.ppkPerson, zeros));
  p.Put(top + 14, payer, Amount(s.ppkPayer, zeros));
  p.Put(top + 15, person, Amount(s.employeeSocial + s.health + s.ppkPerson, zeros));
  p.Put(top + 15, payer, Amount(s.payerSocial + s.labourFund + s.fgsp + s.ppkPayer, zeros));
  p.Put(top + 16, col, Amount(s.advance, zeros));
  p.Put(top + 17, col, Amount(s.net, zeros));
}

}  // namespace

int SumFilteredContracts(ContractSummarySums* sums) {
  *sums = ContractSummarySums{};
  return ForEachFilteredContract([&] {
           long title = f4long(BoundField(&ContractsBinding, "TYT"));
           if (title == 9) title = 5;
           if (title < 0 || title > 9) return 0;
           AddContractToSums(&sums->titles[title]);
           AddContractToSums(&sums->all);
           if (!IsFlatRateContract()) AccumulateContractSumsOfRow(&sums->pit11From2022);
           return 0;
         }) < 0
             ? -1
             : 0;
}

std::vector<std::string> ContractSummaryPage(const ContractSummarySums& sums) {
  Page p;
  p.lines = decl::TemplateLines(SummaryPage());
  p.lines.resize(kRows);
  for (std::string& l : p.lines) l.resize(kWidth, ' ');
  const ContractFilterState& st = ContractFilter();
  const ContractFilterItems& f = st.current;
  p.Put(0, 16, std::to_string(EnvCurrent()->workingYear));
  if (!st.noFilter && f.monthOn) {
    char month[8];
    std::snprintf(month, sizeof month, "%4d", f.month);
    p.Put(1, 16, month);
  }
  if (!st.noFilter && f.personOn) {
    p.Put(0, 84, f.surname);
    p.Put(1, 84, f.firstName);
  }
  static const char* const kTaxations[] = {"1. DOCHODOWY    ", "2. RYCZAŁT      "_cp, "3. RYCZAŁT zagr."_cp};
  if (!st.noFilter && f.taxationOn && f.taxation >= 1 && f.taxation <= 3) p.Put(2, 16, kTaxations[f.taxation - 1]);
  static const int kTops[] = {0, 15, 30}, kCols[] = {25, 60, 95};
  for (int t = 1; t <= 8; ++t) FillBlock(p, kTops[(t - 1) / 3], kCols[(t - 1) % 3], sums.titles[t], false);
  FillBlock(p, kTops[2], kCols[2], sums.all, true);
  // The PIT-11 rows of the commission and specific-task contracts (the
  // flat-rate ones have none): E.5 to E.8 and the exempt revenue of the
  // young and of the PIT-0 reliefs, from the declarations' yearly sums.
  const PayrollSums& s = sums.pit11From2022;
  const struct {
    int row;
    double revenue, costs, advance, social;
    bool exempt;
  } rows[] = {{58, s.e5Revenue, s.e5Costs, s.e5Advance, s.e5Social, false},
              {62, s.e6Revenue, s.e6Costs, s.e6Advance, s.e6Social, false},
              {66, s.e7Revenue, s.e7Costs, s.e7Advance, s.e7Social, false},
              {70, s.e8Revenue, s.e8Costs, s.e8Advance, s.e8Social, false},
              {74, s.youthExemptContracts, 0, 0, s.youthExemptSocialContracts, true},
              {78, s.pit0ExemptContracts, 0, 0, s.pit0ExemptSocialContracts, true}};
  for (const auto& r : rows) {
    p.Put(r.row, 27, Amount(r.revenue, true, 11));
    if (!r.exempt) {
      p.Put(r.row, 41, Amount(r.costs, true, 11));
      p.Put(r.row, 55, Amount(std::max(0.0, r.revenue - r.costs), true, 11));
      char advance[16];
      std::snprintf(advance, sizeof advance, "%11.0f", r.advance);
      p.Put(r.row, 69, advance);
    }
    p.Put(r.row, 83, Amount(r.social, true, 11));
  }
  return p.lines;
}

int PrintContractSummary() {
  ContractFilterWindow();
  ContractSummarySums sums;
  if (SumFilteredContracts(&sums) == 0)
    PrintLinePages(ContractsBinding.table, "SUM", "Podsumowanie umów."_cp, kWidth, kRows, {ContractSummaryPage(sums)});
  DbfTable* t = ContractsBinding.table;
  return browse_call(0, t && d4recno(t) >= 1 ? d4recno(t) : 0) == 0 ? 0 : -1;
}
