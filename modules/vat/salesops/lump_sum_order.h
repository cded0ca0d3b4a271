// The posting order ("Polecenie księgowania") of a lump-sum register
// posting made for the current sales document: the books' one-page layout
// with "RYCZAŁT", the entry's number and date from the current posting
// request, the document's buyer, number and texts, shown in the print
// preview and kept among the stored printouts.
#pragma once

// With the taxpayer data open; the preview's result, or -1 when there is
// no current posting request or the page cannot be had.
int PrintLumpSumPostingOrder(double amount);
// The same with the taxpayer data opened around it (and closed again).
int PrintLumpSumPostingOrderForFirm(double amount);
