// The sums of positions by VAT kind that the registers' sums pages show:
// one row per group of kinds, each with the cells it fills (net, VAT,
// gross), in data, for the warehouse's position registers and the retail
// item register alike.  Every position also adds to the totals.
#pragma once

enum : unsigned {
  kKindSumNet = 1,          // the net value into the net cell
  kKindSumVat = 2,          // the VAT value into the VAT cell
  kKindSumGross = 4,        // the gross value into the gross cell
  kKindSumNetAsGross = 8,   // the net value into the gross cell too (exempt sales)
};

struct KindSumRow {
  const char* label;  // the page's label of the row
  int pageRow;        // 0-based row of the sums page
  int kinds[2];       // the VAT kinds of the row (0: none)
  unsigned cells;
};

// podstawowa (1), obniżona (2), s.obniżona (8), zwrot RR (9), zerowa kraj
// (3, 13), zerowa eksport (5), zwolniona (4: its net as net and gross),
// nie podlega VAT (7: gross only).
inline constexpr int kKindSumRows = 8;
extern const KindSumRow kKindSumRowTable[kKindSumRows];
// The page row of RAZEM and the columns of the three cells.
inline constexpr int kKindSumTotalRow = 20;
inline constexpr int kKindSumNetCol = 33, kKindSumVatCol = 48, kKindSumGrossCol = 63;

// The rows of one report.  With `totalsByCells` a position adds its net
// and VAT to the totals only when its row has those cells (a kind without
// a row adds only its gross and quantity); without it every position adds
// all four, as the warehouse's pages count.
struct KindSumTable {
  const KindSumRow* rows;
  int count;
  bool totalsByCells;
};
inline constexpr int kKindSumMaxRows = 12;
extern const KindSumTable kWarehouseKindSums;

// The row of a kind in the table, or -1 when the kind counts only in the
// totals.
int KindSumRowOf(int kind, const KindSumTable& table = kWarehouseKindSums);

struct KindSums {
  const KindSumTable* table = &kWarehouseKindSums;
  double net[kKindSumMaxRows] = {}, vat[kKindSumMaxRows] = {}, gross[kKindSumMaxRows] = {};
  double totalNet = 0, totalVat = 0, totalGross = 0, quantity = 0;
  // One position: its row's cells and the totals.
  void Add(int kind, double netValue, double vatValue, double grossValue, double positionQuantity);
};
