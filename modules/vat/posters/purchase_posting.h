// The purchase register's posting into the revenue and expense ledger: one
// document (" Księguj ", and the question after a document was saved) or
// every unposted document from the pointed one on (Alt+G, Alt+F2), by the
// accrual method or, from working year 2025 with "Rozliczać PIT / ryczałt
// metodą kasową?", payment by payment by the cash method.  Purchases are
// never posted into the lump-sum register.
//
// Both work on the running purchase register (the pointed document of its
// browse) with the purchase, positions and cash-book tables open.
#pragma once

// Posts the pointed document; `afterSave` 1 right after the document was
// saved (the empty-browse test is then skipped).  0 when the posting ended
// in order (written or declined), -1 when it failed.  The browse is redrawn
// on the document unless it failed.
int PostPurchaseDocument(int afterSave);
// Posts every unposted document of the browse's order and filter from the
// pointed one, while the register's current menu item is " Księguj ".  0.
int PostPurchaseBatch();
