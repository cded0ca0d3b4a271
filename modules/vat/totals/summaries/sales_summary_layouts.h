// The page layouts of the sales summaries: by register, posting book and
// working year, the page template with its size, the columns of the kinds
// (amount column and count column), the rows of the boxes and the number
// of lump-sum or ledger slots the page shows.  Rows and columns count from
// 0; slot j of a split is shown in row (first split row - 1) + j.
#pragma once
#include "modules/vat/totals/summaries/summary_page.h"

struct KindColumn {
  int kind, amountCol, countCol;
};

// The slots of the split shown (1 to `shown`).
struct SplitRows {
  int shown;
};

// From 2024.  The upper box: counts in `countRow`, net to paid from
// `firstAmountRow`, the split rows below them; the corrections box: counts
// in `correctionsRow`, amounts from two rows below, the split five rows
// below the amounts.  Kind lists end at a kind 0.
struct SalesLayout2024 {
  int registerKind;
  bool ledger;
  summaries::PageLayout page;
  SplitRows split;
  int countRow, firstAmountRow;
  KindColumn kinds[6];
  int totalCol;
  int correctionsRow;
  KindColumn corrections[3];
  int correctionsTotalCol;  // 0: none
  int grandTotalCol;
};

// Before 2024: the upper box's rows are the same on every page (counts in
// row 1, amounts from row 3, the split from row 8); the corrections box's
// count row and the lower box's count row move with the split.
struct SalesLayoutBefore2024 {
  bool ledger;
  int registerKind;
  int fromYear, toYear;
  summaries::PageLayout page;
  SplitRows split;
  int correctionsRow, lowerRow;
};

inline constexpr KindColumn kUpperColumnsBefore2024[] = {
    {1, 14, 16}, {2, 29, 31}, {5, 44, 46}, {7, 59, 61}, {8, 74, 76}};
inline constexpr KindColumn kCorrectionColumnsBefore2024[] = {{3, 14, 16}, {4, 29, 31}};
inline constexpr int kTotalColBefore2024 = 89, kCorrectionsTotalColBefore2024 = 44;

// The layout of the register and book (`ledger`: the revenue and expense
// book, else the lump-sum register).
const SalesLayout2024& SalesSummaryLayout2024(int registerKind, bool ledger);
// The layout of the register, book and working year (before 2024).
const SalesLayoutBefore2024& SalesSummaryLayoutBefore2024(int registerKind, bool ledger, int year);
