// The purchase documents on which the firm accounts output VAT itself
// (intra-Community acquisitions, imported services and goods, reverse
// charge), as register 1's printouts add them: the purchase tables opened
// and locked for the run, and their positions walked in VAT-date order.
#pragma once

struct FilterItem;
struct RegisterRowAccumulator;

// The purchase tables open, locked and ordered for the run; closed (when
// this run opened them) and unlocked when it ends.  `ok` is false when a
// table could not be opened or locked: the printout would miss their rows.
class PurchaseTablesForRun {
 public:
  PurchaseTablesForRun();
  ~PurchaseTablesForRun();
  bool ok() const { return ok_; }

 private:
  bool ok_ = false, openedItems_ = false, openedDocs_ = false;
};

// The printout's rules for one purchase position: whether it counts at all
// (by its acquisition type and reverse-charge mark), and its amounts.
struct PurchaseRowRules {
  bool (*counts)();
  // A new document was loaded (its marks are the printout's).
  void (*loaded)(RegisterRowAccumulator* a);
  void (*add)(RegisterRowAccumulator* a);
  int (*flush)(RegisterRowAccumulator* a);
};

// Walks the purchase positions within the active VAT-date bounds (a blank
// VAT date never counts while a bound is on); a counted position of a new
// document first flushes the accumulator and loads the purchase document.
// 0 or -1.
int WalkPurchasesWithOutputVat(const FilterItem* from, const FilterItem* to, RegisterRowAccumulator* a,
                               const PurchaseRowRules& rules);
