/*
 * Keeps the form's editions newest first and picks the one in force for a given year and quarter.
 */
#include "modules/tax/viudo/viudo_variants.h"

namespace {

// Newest first.
const ViuDoVariant kVariants[] = {
    {2, 2024, 3, 458,
     "W przypadku niewpłacenia w obowiązującym terminie kwoty podatku VAT należnej Rzeczpospolitej Polskiej lub "
     "wpłacenia jej w niepełnej wysokości, niniejsza deklaracja stanowi podstawę do wystawienia tytułu wykonawczego "
     "zgodnie z przepisami ustawy z dnia 17 czerwca 1966 r. o postępowaniu egzekucyjnym w administracji (Dz. U. z "
     "2022 r. poz. 479, z późn. zm.)."},
    {1, 0, 1, 453,
     "W przypadku niewpłacenia w obowiązującym terminie kwoty podatku VAT należnej Rzeczpospolitej Polskiej lub "
     "wpłacenia jej w niepełnej wysokości, niniejsza deklaracja stanowi podstawę do wystawienia tytułu wykonawczego, "
     "zgodnie z art. 3a § 1 pkt 1 ustawy z dnia 17 czerwca 1966 r. o postępowaniu egzekucyjnym w administracji (Dz. "
     "U. z 2020 r. poz. 1427, z późn. zm.)."},
};

}  // namespace

// Periods compare as year * 10 + quarter: 2024 Q2 is 20242, below the 20243 of edition 2, so
// edition 1 is returned, while 2024 Q3 gives edition 2. The first match wins, so the rows must
// stay in descending order of period; the result is never null.
const ViuDoVariant* ViuDoVariantOf(int year, int quarter) {
  for (const ViuDoVariant& v : kVariants)
    if (year * 10 + quarter >= v.fromYear * 10 + v.fromQuarter) return &v;
  return &kVariants[sizeof kVariants / sizeof kVariants[0] - 1];
}
