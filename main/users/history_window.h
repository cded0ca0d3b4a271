// The usage history browse "Historia wejść do programu.": who used which
// marked menu item when, from the history table Q5HIST.DBF of the current
// folder.  Its menu prints the list as a column report and deletes the rows
// up to a date; Del deletes the current row.  Rows are never added or
// changed here.
#pragma once

// Opens the history, runs the browse, closes it.  0, or -1 when the table
// cannot be opened (the opener has told the user).
int UsageHistoryWindow();

// " Usuń ": asks for a date (the working date proposed) and deletes every
// row of that day and of earlier days under the lock of the whole table,
// then packs it.  The browse's redisplay result (0, or -1 when it failed).
int DeleteHistoryUpTo(int unused = 0);

// Deletes the rows of the open history whose date is not after `date`
// (CCYYMMDD) and packs the table; the caller holds the table's lock.  The
// number of rows deleted, or -1 when the pack failed.
struct HistoryRecord;
int DeleteHistoryRows(HistoryRecord* history, const char* date);
