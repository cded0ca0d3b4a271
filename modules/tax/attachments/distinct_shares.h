// The list of distinct share percentages a partner's advance rows show,
// in the order they first appear: the PIT-28/B rows are built one per pair
// of them.
#pragma once

// The attachment builders' list holds at most this many shares.
constexpr int kDistinctShareCapacity = 84;

// Adds `share` to list[0 .. *count - 1] when it lies strictly between 0 and
// 100, is not listed yet and the list holds fewer than `capacity`; true
// when added.
bool AddDistinctShare(double* list, int* count, int capacity, double share);
