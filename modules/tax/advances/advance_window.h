// The calculation window of a month's tax-scale or linear advance from
// 2022: the month's data gathered (the ledger's totals, the ZUS
// contributions, the previous year's December for January's health
// contribution), computed, shown over five (linear: three) pages in which
// every change recomputes, saved, printed, and the payment order offered.
#pragma once

struct AdvanceWorkRecord;
struct WigetEvent;

// Runs the computation of month `month` on the current record of the
// advance table (held locked by the caller); code 0 " Oblicz " (the month
// gathered again), 1 " Modyfikuj " (asks first).  1 saved, 0 not saved, -1
// failed.
int CalculatePit5Advance(AdvanceWorkRecord* w, int month, int code);
int CalculatePit5LAdvance(AdvanceWorkRecord* w, int month, int code);

// The month gathered and computed on the current record's buffer as the
// window shows it when it opens: the sums of the earlier months (January
// from 2023 with the previous year's December), with code 0 the month's
// ledger totals and the shares carried from the month before, the social
// contributions (linear: the health deduction) from the ZUS declarations,
// the advance computed and the health contribution written into the
// month's ZUS declaration (not after a failed December).  0, or -1 when
// the sums failed.
int PrepareAdvanceMonth(AdvanceWorkRecord* w, int month, int code);

// The window's controls into the work record's control table.
void DefinePit5CalcWindow(AdvanceWorkRecord* w);
void DefinePit5LCalcWindow(AdvanceWorkRecord* w);

// A share in per cent typed into a window: above 100 or below 0 it is
// refused with its message (1), else 0.  The lump-sum window's shares too.
int RefuseShareOutOfRange(WigetEvent* e);
