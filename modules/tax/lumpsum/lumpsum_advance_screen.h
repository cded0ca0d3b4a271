// The calculation screen of a lump-sum advance of the years 2016 to 2021:
// the two pages "DANE DO OBLICZENIA PODATKU za <period>" of the current
// row (revenue by rate and deductions from revenue; the tax by rate and the
// deductions from the tax), recomputed after every entry, saved on F2.
#pragma once

struct EntryField;
struct LumpSumAdvanceContext;

// Mode 0 (" Oblicz ") gathers the register's revenue and the ZUS
// contributions first, mode 1 (" Modyfikuj ") keeps the entries.  1 when
// the row was saved, 0 when the user left without saving, -1 when the
// preparation or the write failed (nothing saved; also when the wait for
// the table was given up while the earlier periods were summed).
int LumpSumAdvanceScreen(LumpSumAdvanceContext* context, int period, int mode);

// The steps before the screen opens: the earlier periods summed, the
// shares taken over and, mode 0, the register's revenue and the ZUS
// contributions gathered; the row computed in the record buffer.  0, or -1
// (the screen then does not open).
int PrepareLumpSumAdvancePeriod(LumpSumAdvanceContext* context, int period, int mode);

// The period's name: the month's (trimmed) or the quarter's in Roman
// numerals.
const char* LumpSumAdvancePeriodName(const LumpSumAdvanceContext* context, int period);

// The entry fields' validation routines: the amounts recompute the row and
// redraw; the shares are checked from 0 to 100 first.
int RecomputeLumpSumAdvanceScreen(EntryField* field);
int CheckShareAndRecompute(EntryField* field);
