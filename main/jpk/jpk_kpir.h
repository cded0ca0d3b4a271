// The JPK_KPiR export of the revenue and expense ledger: the ledger of the
// working year, or of a part of it, written as a JPK_KPiR file and entered
// in the e-filing register.
#pragma once

#include <cstdint>

#include "main/jpk/jpk_period.h"

// Menu handler " JPK KPiR " of the ledger browse; always returns 0 (to the
// browse).
int ExportJpkKpir();
// The proposed file name (result ring) of the year and version.  A period
// other than the whole year (first and last day, CCYYMMDD) is named in the
// file name, so that files of different periods never share a name.
const char* JpkKpirFileName(int year, int version, const char* firstDay = nullptr, const char* lastDay = nullptr);

// ---- the steps of the export (also used without the dialogs) ---------------------------

// What the counting pass found and the income summary of the period.
struct JpkKpirSummary {
  long rows;                              // accepted entries
  double psp, pop, zak, ubo, wyn, inn;    // their column sums
  double openingStock, closingStock;      // stock at the start and at the end of the period
  double costs;                           // P_3
  double income;                          // P_4
};

// The counting pass over the open ledger (LedgerBinding): entries not
// annulled and dated from firstDay to lastDay (CCYYMMDD, both included).
// With `progress` the count is shown in the environment's message window.
// The ledger's tag and record are restored.  0, or -1 on an engine error.
int CountJpkKpirEntries(const char* firstDay, const char* lastDay, JpkKpirSummary* summary, int progress);
// Reads the period's opening and closing stock from the open stock-taking
// table (StockTakingBinding) and computes costs and income.  A row that
// cannot be read is told and counts as 0.
void JpkKpirIncome(const char* firstDay, const char* lastDay, JpkKpirSummary* summary);
// Writes the document of the working year's variant into `path`: first
// under a temporary name beside it, renamed to `path` only when every byte
// was written and the file closed.  0, or -1 (told; no file left behind).
int WriteJpkKpirFile(const char* path, const char* firstDay, const char* lastDay, const char* officeCode,
                     const JpkKpirSummary* summary);
