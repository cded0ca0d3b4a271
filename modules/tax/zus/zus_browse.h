// The ZUS browse of the working year: every monthly ZUS record of the
// owners and their co-workers (Q5ZUWS), with the actions to add, generate,
// edit, delete, interrupt, export, report, pay and sum them.
#pragma once

// Runs the browse over the open Q5ZUWS of the working year while the
// partners table is held locked as a whole (the browse does not open when
// the lock is given up).  0.
int ZusBrowse();

// Appends the declaration of one owner for a month: the owner's record and
// one of the same number for each of its co-workers, the number being the
// owner's highest of the month + 1, taken under the table's lock.  With
// questions the owner and the month are asked ("Podaj miesiąc -"); without
// them the current partner row and `month` are taken.  The owner's new
// record number; 27 when cancelled, -1 when appending failed.
int AddZusMonth(int withQuestions, int year, int month);

// The highest number of the owner's records of the month (0 when none, -1
// on an engine error).
int LastZusNumber(int month, long ownerCode);
