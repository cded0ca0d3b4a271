// The printouts of the accounting documents: one document (" Dowód "), the
// list of the filtered documents (" Zestawienia ") and the tabulogram.
#pragma once

struct TabuColumn;

// The tabulogram's columns into the caller's buffer.
void DefineDocumentTabulogram(TabuColumn* buffer, int bytes);

// The menu items of " Drukuj "; each returns to the list.
int PrintDocumentItem(int ignored);
int PrintDocumentListItem(int ignored);
int PrintDocumentTabulogramItem(int ignored);

// The page rows and columns of the document printout.
enum : int { kDocumentPageWidth = 113, kDocumentPageRows = 26, kListPageWidth = 121, kListPageRows = 18 };
