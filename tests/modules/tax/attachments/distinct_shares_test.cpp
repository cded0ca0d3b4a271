// The distinct-share list: shares strictly between 0 and 100, each once,
// in order of first appearance, up to the capacity the caller gives.
#include <vector>

#include <gtest/gtest.h>

#include "modules/tax/attachments/distinct_shares.h"

namespace {

TEST(DistinctShares, KeepsEachShareOnceInOrderUpToTheCapacity) {
  struct Case {
    const char* name;
    int capacity;
    std::vector<double> offered, listed;
  } cases[] = {
      {"order of first appearance", kDistinctShareCapacity, {50, 30, 50, 40, 30}, {50, 30, 40}},
      {"0, 100 and above are no partnership shares", kDistinctShareCapacity, {0, 100, 120, -5, 99.999}, {99.999}},
      {"the capacity stops the list", 2, {10, 20, 30}, {10, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double list[kDistinctShareCapacity] = {};
    int count = 0;
    for (double share : c.offered) AddDistinctShare(list, &count, c.capacity, share);
    EXPECT_EQ(std::vector<double>(list, list + count), c.listed);
  }
}

}  // namespace
