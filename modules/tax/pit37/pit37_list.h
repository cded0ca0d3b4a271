// The PIT-37 lists of the working years 2022 (variant 29) and from 2023
// (variant 30): the person's returns of the year with the actions that add,
// change, delete and attach, and, in variant 30, the e-filing state of the
// year's returns taken over from the register each time the list opens.
#pragma once
#include <cstdint>

struct WigetDefinition;
struct ScrollColumn;

// The list's work record: the menu windows, the entry in progress and the
// state the entry window keeps there.
struct Pit37ListContext {
  int listMenu = -1, printMenu = -1;
  int mode = 0;     // 0 add, 1 modify
  int variant = 0;  // 22 to 30
  char reliefs[8] = {'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'};
  ScrollColumn* columns = nullptr;
};

// The menu handlers: open the tables, synchronise (variant 30), run the
// list, close.  0 always.
int Pit37List(int parameter);
int Pit37List2022(int parameter);
// The lists of the working years 2015 to 2021 (variants 22 to 28) by the
// working year: no e-filing state, no relief marks; a year before 2015 is
// refused.
int Pit37ListBefore2022(int parameter);

// The list's routines on the current browse.
int Pit37ListFilter(intptr_t value);
int Pit37ListKeys(int key);
int Pit37DeleteGuard();
int Pit37DeleteGuard2022();
int Pit37AddOrModify(int mode);
// " Zeznanie " and " Archiwum " of " Drukuj ": the printed form of the
// current return, its stored printout.
int Pit37PrintForm(int);
int Pit37Reprint(int);
// " Export ": the current return's e-declaration, written under the
// returns table's lock (a station waits for it, Esc gives up).
int Pit37Export(int);
int Pit37Attachments(int parameter);

// The list running now (null outside it).
Pit37ListContext* CurrentPit37List();
