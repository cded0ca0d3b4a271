// The rows every generator of the cost-corrections register writes alike:
// the restore rows of late payments, counted up to what the document is
// worth, and the summary row of each month.  The register's table is open
// in CostCorrectionsBinding.
#pragma once

// The payments of one document in one month after its deadline.
struct LatePayment {
  double amount;
  char date[9];  // CCYYMMDD of the last payment of the month
};

// Keeps in `kept` (CCYYMMDD and a NUL; empty at first) the later of it and
// `date`.
void KeepLaterDate(char* kept, const char* date);

// Called for each restored amount: the slot, the amount restored and what
// has been counted as paid with it.  0 to go on, -1 to stop with a failure.
using RestoreRowFn = int (*)(const LatePayment& slot, double restored, double counted, void* context);

// Visits the slots in order; each slot with an amount restores it, but no
// more than `limit` less what has been counted (starting at `counted`, the
// payments made in time).  -1 when a row failed, else 0.
int RestoreLatePayments(const LatePayment* slots, int count, double counted, double limit, RestoreRowFn row,
                        void* context);

// Appends the summary row ("*", "** podsumowanie miesiąca **", the sums of
// KOR, KTO, KUB, KWY and KIN) of every month of the years firstYear to
// lastYear whose corrections do not cancel out.  0, or -1.
int AddCorrectionSummaries(int firstYear, int lastYear);
