#include "modules/tax/attachments/distinct_shares.h"

#include <cmath>

namespace {
// Shares carry three decimals: closer than half the last one is the same.
constexpr double kSameShare = 0.0005;
}  // namespace

bool AddDistinctShare(double* list, int* count, int capacity, double share) {
  if (!list || !count || share <= 0 || share >= 100 || *count >= capacity) return false;
  for (int i = 0; i < *count; ++i)
    if (std::fabs(list[i] - share) < kSameShare) return false;
  list[(*count)++] = share;
  return true;
}
