// The page of a note: its two halves, the original ("ORYGINAŁ") and the
// copy ("KOPIA"), over the template of its kind.
#pragma once
#include <vector>

// The 63 x 124 page of the current note (the notes and taxpayer tables
// open, standing on their records): the template's labels in `labels`, the
// note's values in `values`, each row after row without line ends.  With
// `plnLine` the amount in PLN is printed too.
void BuildNotePage(bool plnLine, std::vector<char>* labels, std::vector<char>* values);

// " Drukuj ": the question of the amount in PLN for a foreign currency, the
// page shown in the page preview, where F2 prints it (the print settings'
// copies too).  0.
int PrintNote();

enum : int { kNotePageRows = 63, kNotePageWidth = 124 };
