// The column sets of the sales register printouts: the VAT register print
// (Q5ESPP??), the register sheet (Q5ESZT??) and the margin register
// (Q5ESMA??), each a table of columns by working year read by one filler.
#pragma once

struct TabuColumn;

// Entries a column set may need (with the end mark).
constexpr int kRegisterColumnCapacity = 72;

// The columns into the caller's buffer of `bytes`; `basic` register 1 (its
// own purchase and auxiliary columns).
void DefineRegisterPrintColumns(TabuColumn* buffer, int bytes, bool basic);
void DefineRegisterSheetColumns(TabuColumn* buffer, int bytes, bool basic);
void DefineMarginColumns(TabuColumn* buffer, int bytes);
