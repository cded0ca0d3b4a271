// The links between revenue register entries and the documents the posting
// engines wrote them from: the entry's REC stored in the document (REK),
// the register's entry date and ordinal number carried into the document
// and its cash-book payment, brought up to date on change and renumbering
// and cleared on delete so that the document can be posted again.
#pragma once

// For the current entry of source 1 (sales) or 9 (auxiliary sales): the
// document's posting date and LPO (not for a cash-method entry, REW set),
// then the cash-book payment's DKS and LKS.  With `openTables` the source
// table and the cash book are opened and closed here, else they must be
// open (the renumbering: register 1 on the main handle, the auxiliary
// register on the second).  Other sources: nothing.  0, or -1 on an open,
// lock or write failure.
int UpdateSourcePostingLinks(int openTables);
// For the current entry before it is deleted (sources 1, 9, 2 and 3).  0
// or -1.
int ClearSourcePostingLinks();
// Alt+F9's delete of the current entry: the month marked stale, the links
// cleared, the entry marked deleted.  0, or -1 (nothing deleted).
int DeleteRevenueEntry();
