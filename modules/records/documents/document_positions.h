// The positions of one accounting document (Q5DOWE of the working year,
// REK = the document's REC): their browse with its entry form, the choice
// of a book column, and the sums of a document that its total, its
// printout and its posting use.
#pragma once

#include "common/posting/posting_engine.h"

// The sums of one document: the total, and by book column (tax book) or by
// the posting request's revenue amount (revenue register).
struct DocumentSums {
  double total;
  double book[kBookSlots];
  double revenue[kFlatSlots];
};

// The book kind of the register options: the tax book (option 15 = 1) or
// the lump-sum revenue register.
bool DocumentsTaxBook();

// The book-column pick list " WYBIERZ " centred, keyed '1' to '6' with F2 as
// Enter, `current` preselected; the type decides which columns can be
// chosen.  1 to 6, -1 on Esc.
int ChooseBookColumn(int current, int type);

// The sums of the current document (Q5DOWO's record buffer) over its
// positions; with `byColumn`, a position of the tax book without a valid
// column gets one chosen now (4 preselected, Esc takes 4), written.  0, -1
// on an engine error.
int SumDocumentPositions(bool byColumn, DocumentSums* sums);

// The positions of the current document in their browse, with the
// document's record locked (the lock waited for; nothing when it is given
// up); afterwards their sum is written into RAZ ("Błąd wartości dowodu !"
// when that fails).  0, -1 on a failure.
int DocumentPositionsBrowse(int type);
// Removes every position of the document whose REC is given.  0 or -1.
int DeleteDocumentPositions(long rec);
