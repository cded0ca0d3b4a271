#include "modules/tax/vat12/vat12_form.h"

#include "modules/tax/returns/vat/vat7_record.h"

namespace {

using namespace vat7f;

// ---- edition 4 (from July 2018) ----------------------------------------------------------

// Page 1: A. purpose, C. the taxi services, D. the tax, E. box 14.
const Vat12Control kPage1[] = {
    {4, 19, A(1), kVat12Radio, '1', Vat12PurposeChanged},
    {4, 50, A(1), kVat12Radio, '2', Vat12PurposeChanged},
    {10, 51, O(1), kVat12Amount, 0, nullptr},
    {10, 67, O(2), kVat12Amount, 0, Vat12TaxChanged},
    {14, 67, O(3), kVat12Amount, 0, Vat12TaxChanged},
    {16, 67, O(4), kVat12ReadOnly, 0, nullptr},
    {20, 74, A(4), kVat12YesNo, 0, nullptr},
};
// Page 2: F. the contact data, the ORD-ZU choice and its five lines.
const Vat12Control kPage2[] = {
    {4, 11, F(1), kVat12Text, 0, nullptr},
    {4, 51, F(2), kVat12Text, 0, nullptr},
    {6, 14, E(1), kVat12Text, 0, nullptr},
    {6, 66, DAT, kVat12Date, 0, nullptr},
    {14, 15, A(3), kVat12YesNo, 0, Vat12OrdZuChanged},
    {16, 3, I(3), kVat12Text, 0, Vat12FirstReasonRequired},
    {17, 3, I(4), kVat12Text, 0, nullptr},
    {18, 3, I(5), kVat12Text, 0, nullptr},
    {19, 3, I(6), kVat12Text, 0, nullptr},
    {20, 3, I(7), kVat12Text, 0, nullptr},
};

// The slots (line, column) of the plain page (129 x 63) and of the
// pre-printed form (79 x 63); slots 20 to 24 and 27 to 30 have no place.
constexpr unsigned char kPlainSlots[60] = {
    2,  44,  2,  75,  2,  118, 9,  61, 9,  76, 15, 24, 15, 99, 19, 39, 22, 9,  27, 101,
    27, 117, 31, 117, 33, 117, 37, 114, 42, 9,  42, 41, 42, 73, 45, 9,  45, 58, 0,  0,
    0,  0,   0,  0,   0,  0,   0,  0,  0,  0,  15, 115, 19, 91, 0,  0,  0,  0,  0,  0,
};
constexpr unsigned char kFormSlots[60] = {
    2,  9,  2,  37, 2,  65, 9,  26, 9,  36, 19, 5,  19, 49, 23, 16, 25, 5,  33, 44,
    33, 64, 37, 64, 39, 64, 43, 39, 47, 5,  47, 23, 47, 52, 49, 5,  49, 39, 0,  0,
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  19, 63, 23, 51, 0,  0,  0,  0,  0,  0,
};

// Newest first.
const Vat12Form kForms[] = {
    {4,
     2018,
     7,
     96,
     "1-0E",
     3,
     22,
     {{2103, kPage1, static_cast<int>(sizeof kPage1 / sizeof kPage1[0])},
      {2104, kPage2, static_cast<int>(sizeof kPage2 / sizeof kPage2[0])}},
     {2105, 129, 63, kPlainSlots, static_cast<int>(sizeof kPlainSlots)},
     {0, 79, 63, kFormSlots, static_cast<int>(sizeof kFormSlots)}},
};

}  // namespace

const Vat12Form* Vat12FormOf(int year, int month) {
  for (const Vat12Form& f : kForms)
    if (year * 100 + month >= f.fromYear * 100 + f.fromMonth) return &f;
  return nullptr;
}
