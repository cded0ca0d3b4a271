// The per-employee PIT-11 amounts before 2018 (see pit11_old_amounts.h).
#include "modules/records/declarations/pit11/pit11_old_amounts.h"

#include <cstdio>
#include <initializer_list>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/pit11/pit11_amounts.h"

namespace {

// Fills the current information row from the sums that the shared accumulator gathers under the
// 2018 rules, then works out the derived boxes. The derivation reads and writes only the bound
// record buffer, so it needs no accumulator. It has to run after the sums are copied, because it
// starts from the copied fields.
DbfField* F(const char* name) { return BoundField(&Pit11Binding, name); }
double D(const char* name) { return f4double(F(name)); }
void Set(const char* name, double v) { f4assign_double(F(name), ROUND(v, 2)); }
double Positive(double x) { return x > 0 ? x : 0; }

// The field of the information and the box of the 2018 form whose sum it
// takes.
struct OldField {
  const char* field;
  char pool;
  int box;
};
constexpr OldField kFromSums[] = {
    {"R01P", 'O', 1},  {"R01K", 'O', 2},  {"R01Z", 'N', 1},  {"R01S", 'O', 5},  {"R01L", 'O', 6},
    {"RP01", 'O', 7},  {"RK01", 'O', 8},  {"R06P", 'O', 26}, {"R06K", 'O', 27}, {"R06Z", 'N', 6},
    {"R06S", 'O', 29}, {"R06L", 'O', 30}, {"R07P", 'O', 31}, {"R07K", 'O', 32}, {"R07Z", 'N', 7},
    {"R07S", 'O', 34}, {"R07L", 'O', 35}, {"R09P", 'O', 37}, {"R10P", 'O', 36}, {"R10K", 'O', 38},
    {"R10Z", 'N', 8},  {"R10S", 'O', 40}, {"R10L", 'O', 41}, {"R12P", 'O', 47}, {"R12Z", 'N', 10},
    {"R12S", 'O', 50}, {"R12L", 'O', 51},
};

double SumOf(const char* prefix, const char* suffix, std::initializer_list<int> rows) {
  double sum = 0;
  char name[8];
  for (int r : rows) {
    // Prefix R, row 1 and suffix S read R01S; the two-digit row keeps the names at four
    // characters, well within the buffer.
    std::snprintf(name, sizeof name, "%s%02d%s", prefix, r, suffix);
    sum += D(name);
  }
  return sum;
}

}  // namespace

int FillPit11OldAmounts(Pit11Accumulator* acc) {
  acc->rules = Pit11Rules::k2018;
  const int rc = AccumulatePit11(acc);
  if (rc != 0) return rc;
  for (const OldField& f : kFromSums) {
    // The N sums are stored as whole numbers and the O sums to two decimals: 120.60 is stored as
    // 121 from N, but as 120.60 from O.
    const double v = f.pool == 'N' ? ROUND(acc->n[f.box], 0) : ROUND(acc->o[f.box], 2);
    f4assign_double(F(f.field), v);
  }
  RecalcPit11Old();
  return 0;
}

void RecalcPit11Old() {
  // With R01P 1000, RP01 200, R01K 300 and RK01 50 the result is 900 - 50 = 850; RK01 comes off
  // after the floor at zero.
  Set("R01D", Positive(D("R01P") + D("RP01") - D("R01K")) - D("RK01"));
  for (const char* row : {"02", "03", "04", "05", "12"}) {
    char p[5], d[5];
    std::snprintf(p, sizeof p, "R%sP", row);
    std::snprintf(d, sizeof d, "R%sD", row);
    Set(d, D(p));
  }
  Set("R06D", Positive(D("R06P") - D("R06K")));
  Set("R07D", Positive(D("R07P") - D("R07K")));
  Set("R10D", Positive(D("R10P") + D("R09P") - D("R10K")));
  Set("R11D", Positive(D("R11P") - D("R11K")));
  Set("RSPO", Positive(SumOf("R", "S", {1, 2, 3, 4, 5, 6, 7, 10, 11, 12})));
  Set("RZDR", Positive(SumOf("R", "L", {1, 2, 3, 4, 5, 6, 7, 10, 11, 12})));
  const long costs = f4long(F("ROSZ"));
  // Codes 0 and 5 become 1 once R01P is positive; other codes stay as they were chosen.
  if (D("R01P") > 0 && (costs == 0 || costs == 5)) f4assign_long(F("ROSZ"), 1);
}
