// The posting of a month's payroll list into the tax book: the gross pay
// or the employer's contributions of the filtered rows as one book entry,
// its place kept in the rows so that a second posting rewrites it.
#pragma once

// " Księguj " / " Brutto " (0) and " ZUS " (1): the filter window of month
// and list, the posting of the working year's month, the filter cleared.
// What the browse's redraw answers.
int PostPayrollAction(int kind);
// The two postings of the filtered rows of the month.
void PostPayrollGross(int year, int month);
void PostPayrollZus(int year, int month);
// The book entry of the list posted in the month of the working year
// (kind 5 gross, 6 contributions) into the state's posted entry, the
// book of `year` searched; with `ownOnly` only an entry whose description
// names the list's month `listMonth`.  0, or -1 when the book cannot be
// opened or read.
int FindBookEntryForList(int year, int month, int kind, bool ownOnly = false, int listMonth = 0);
// The rows' posted entry (kind 5 BRE, 6 ZRE) into the state; two entries
// among the rows of one list are shown and the first one is used.
void CheckPostingConsistency(int kind);
// The settlement date of the month's ZUS declaration (blank when none).
void ZusSettlementDate(char out[9], int month);
// The entry written into every filtered row (kind 5 or 6).
void MarkListPosted(int kind, int entryRecord, int entryNumber, const char* entryDate);
