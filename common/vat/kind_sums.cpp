/*
 * Adds position amounts into one summary row per group of VAT rate kinds and into document totals;
 * the table passed in decides which row takes a kind and which amounts that row shows.
 */
#include "common/vat/kind_sums.h"

#include "env/text/cp_literal.h"

const KindSumRow kKindSumRowTable[kKindSumRows] = {
    {"podstawowa", 3, {1, 0}, kKindSumNet | kKindSumVat | kKindSumGross},
    {"obniżona"_cp, 5, {2, 0}, kKindSumNet | kKindSumVat | kKindSumGross},
    {"s.obniżona"_cp, 7, {8, 0}, kKindSumNet | kKindSumVat | kKindSumGross},
    {"zwrot RR", 9, {9, 0}, kKindSumNet | kKindSumVat | kKindSumGross},
    {"zerowa kraj", 11, {3, 13}, kKindSumNet | kKindSumGross},
    {"zerowa eksport", 13, {5, 0}, kKindSumNet | kKindSumGross},
    {"zwolniona", 15, {4, 0}, kKindSumNet | kKindSumNetAsGross},
    {"nie podlega VAT", 17, {7, 0}, kKindSumGross},
};

const KindSumTable kWarehouseKindSums = {kKindSumRowTable, kKindSumRows, false};

int KindSumRowOf(int kind, const KindSumTable& table) {
  // Zero pads the unused second slot of single-kind rows, so without this test an unset kind would
  // match row 0.
  if (kind == 0) return -1;
  for (int i = 0; i < table.count; ++i)
    for (int k : table.rows[i].kinds)
      if (k == kind) return i;
  return -1;
}

void KindSums::Add(int kind, double netValue, double vatValue, double grossValue, double positionQuantity) {
  const int row = KindSumRowOf(kind, *table);
  const unsigned cells = row >= 0 ? table->rows[row].cells : 0;
  if (row >= 0) {
    if (cells & kKindSumNet) net[row] += netValue;
    if (cells & kKindSumVat) vat[row] += vatValue;
    if (cells & kKindSumGross) gross[row] += grossValue;
    // The exempt row (kind 4) shows its net as gross, while totalGross below still takes
    // grossValue.
    if (cells & kKindSumNetAsGross) gross[row] += netValue;
  }
  // With totalsByCells set, kind 7 or an unlisted kind adds nothing to totalNet or totalVat, yet
  // still counts in totalGross and quantity.
  if (!table->totalsByCells || (cells & kKindSumNet)) totalNet += netValue;
  if (!table->totalsByCells || (cells & kKindSumVat)) totalVat += vatValue;
  totalGross += grossValue;
  quantity += positionQuantity;
}
