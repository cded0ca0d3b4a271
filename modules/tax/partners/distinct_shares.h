// The distinct share percentages of a partner's settlement or advance
// records, in the order in which the records first show them.
#pragma once

// Appends the percentage to the list when it lies strictly between 0 and
// 100, is not listed yet and the list (of `capacity` places) has room; the
// count grows by one.  Anything else leaves the list and the count as they
// are.
void AddDistinctShare(double share, double* list, int* count, int capacity);
