// The values of the sales totals page: the SalesTotals block spread into
// the amounts the page shows (each part of a group, its RAZEM, the
// correction sums), indexed by the cells of the year layouts.
#pragma once

#include "modules/vat/totals/sales/sales_totals.h"
#include "common/docprint/totals_page.h"

// The rate groups with triples (basic, reduced 1, reduced 2, farmers'
// refund) and the single-amount groups.
enum : int { kSingleZeroDomestic = 0, kSingleZeroExport = 1, kSingleExempt = 2, kSingleNoRate = 3 };
// Parts 0 to 2 as kPart*, 3 the RAZEM of the three.
constexpr int SalesPageTriple(int group, int part, int amount) { return group * 12 + part * 3 + amount; }
constexpr int SalesPageSingle(int single, int part) { return 48 + single * 4 + part; }
enum : int {
  kPageNotSubjectWithDeduction = 64,  // documents, corrections, RAZEM
  kPageNotSubject = 67,               // the same three
  kPageTotal = 70,                    // net, VAT, gross
  kPageStructure = 73,                // taxed, exempt, total, share, not included
  kPageLumpSum = 78,                  // slots 1 to 10
  kPageCorrections = 88,              // net, VAT, exempt
  kPageValueCount = 91,
};

void SalesTotalsPageValues(const SalesTotals& t, double values[kPageValueCount]);
// The layout of the working year.
const TotalsPageLayout* SalesTotalsLayout(int year);
