// The distinct share list: what enters, in which order, and its capacity.
#include <vector>

#include <gtest/gtest.h>

#include "modules/tax/partners/distinct_shares.h"

namespace {

// Offers each case's shares one by one to AddDistinctShare and compares what was listed, order
// included, with the expected list.
TEST(DistinctShares, OnlyNewSharesBetweenNoneAndWholeEnterUpToTheCapacity) {
  struct Case {
    const char* name;
    std::vector<double> offered;
    int capacity;
    std::vector<double> listed;
  } const cases[] = {
      {"order of first appearance", {50, 30, 50, 40, 30}, 84, {50, 30, 40}},
      {"none, whole, negative and above whole", {0, 100, -5, 100.5, 99.999, 0.001}, 84, {99.999, 0.001}},
      {"a share differing in the fourth decimal is the same", {33.333, 33.3331}, 84, {33.333}},
      {"a full list takes no more", {10, 20, 30}, 2, {10, 20}},
  };
  for (const Case& c : cases) {
    // The buffer has exactly the case's capacity and starts at -1, a value no case expects, so a
    // slot counted but not filled shows up in the comparison.
    std::vector<double> list(static_cast<std::size_t>(c.capacity), -1);
    int count = 0;
    for (double share : c.offered) AddDistinctShare(share, list.data(), &count, c.capacity);
    list.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(list, c.listed) << c.name;
  }
}

}  // namespace
