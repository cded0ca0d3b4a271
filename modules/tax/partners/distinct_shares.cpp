#include "modules/tax/partners/distinct_shares.h"

#include <cmath>

namespace {

// Shares are kept with three decimals: closer than that is the same share.
constexpr double kSameShare = 0.0005;

}  // namespace

void AddDistinctShare(double share, double* list, int* count, int capacity) {
  if (!(share > 0 && share < 100) || *count >= capacity) return;
  for (int i = 0; i < *count; ++i)
    if (std::fabs(list[i] - share) < kSameShare) return;
  list[(*count)++] = share;
}
