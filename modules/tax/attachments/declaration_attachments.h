// What every annual-return list and the PIT-28/B row builders share: the
// removal of all attachment rows of a return (with their detail rows), and
// the distinct share percentages of a partner's settlement or advance
// records, in the order in which the records first show them.
#pragma once
#include <vector>

// Removes every attachment row (Q5PDRX, whatever its kind) whose REK is
// the REC of the current return of AnnualReturnsBinding, and the detail
// rows (Q5PDRY) of the rows removed, under the lock of both whole tables
// (waiting as set_lock does; Esc gives up).  The attachment table's tag and
// current record are kept.  True when done (a return without rows
// included); false, with nothing removed, when a table is not open or a
// lock was refused, so that the caller keeps the return as well.
bool DeleteDeclarationAttachments();

// The delete veto of the annual-return lists that show the e-filing state
// (the current return of AnnualReturnsBinding): a return whose receipt was
// fetched (its `receiptField` 'T') is refused, a sent one (`sentField` 'T')
// only after a yes to the form's `sentText` and "Czy na pewno chcesz ją
// usunąć ?"; then the attachment rows go (when they cannot, the
// return stays: true is a veto), the amounts rows (`deleteAmounts` with the
// return's REC) and the register row its N49 names, unless that file was
// sent: the row of a sent file is the only record of the sending and its
// receipt.  False lets the list delete the return.
bool RemoveReturnWithItsRows(const char* receiptField, const char* sentField, const char* sentText,
                             void (*deleteAmounts)(long rec));

// Appends the percentage to the list when it lies strictly between 0 and
// 100, is not listed yet and the list (of `capacity` places) has room; the
// count grows by one.  Anything else leaves the list and the count as they
// are.  False only when a new percentage was refused for want of room.
bool AddDistinctShare(double share, double* list, int* count, int capacity);
// The same into a list without a fixed number of places.
void AddDistinctShare(double share, std::vector<double>* list);
