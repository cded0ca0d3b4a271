// The PIT-8AR versions (see pit8ar_variants.h).
#include "modules/records/declarations/pit8ar/pit8ar_variants.h"

#include <iterator>

#include "modules/records/declarations/pit8ar/pit8ar_resources.h"

namespace {

// The yearly table from 2015: C05 is the pension-account item, C06 the
// foreign persons', RE1 and RE2 interest with grosze.
const Pit8arItem kTableFrom2015[] = {
    {"C01", false, false, false}, {"C02", false, false, false}, {"C03", false, false, false},
    {"C04", false, false, false}, {"C05", false, false, false}, {"C06", false, false, false},
    {"RE1", true, false, false},  {"RE2", true, false, false},  {"C09", false, false, false},
    {"C10", false, false, false}, {"C11", false, false, false}, {"C12", false, false, false},
    {"C13", false, false, false}, {"C14", false, false, false}, {"RE3", true, false, true},
    {"C16", false, false, false}, {"RE4", true, false, true},
};
// Before 2015 the sixteen fields in their order, the interest, the sum and
// the amount to pay in hundredths.
const Pit8arItem kTableBefore2015[] = {
    {"C01", false, false, false}, {"C02", false, false, false}, {"C03", false, false, false},
    {"C04", false, false, false}, {"C05", false, false, false}, {"C06", true, true, false},
    {"C07", true, true, false},   {"C08", false, false, false}, {"C09", false, false, false},
    {"C10", false, false, false}, {"C11", false, false, false}, {"C12", false, false, false},
    {"C13", false, false, false}, {"C14", true, true, true},    {"C15", false, false, false},
    {"C16", true, true, true},
};

// These shorthands fill the three flags of a Pit8arItem: N is a whole amount and O one with
// grosze, neither of them computed. They are undefined again after the last table.
#define PIT8AR_N(f) {f, false, false, false}
#define PIT8AR_O(f) {f, true, false, false}
// The 24 items that the tables of 2018, 2020 and 2022 begin with. An item's place fixes its boxes,
// so inserting one here shifts each later item of those forms by twelve boxes.
#define PIT8AR_HEAD                                                                                             \
  PIT8AR_N("N01"), PIT8AR_N("N02"), PIT8AR_N("N03"), PIT8AR_N("N04"), PIT8AR_N("N05"), PIT8AR_N("N06"),         \
      PIT8AR_N("N07"), PIT8AR_N("N08"), PIT8AR_N("N09"), PIT8AR_N("N10"), PIT8AR_N("N11"), PIT8AR_O("O01"),     \
      PIT8AR_O("O02"), PIT8AR_O("O03"), PIT8AR_N("N12"), PIT8AR_N("N13"), PIT8AR_N("N14"), PIT8AR_N("N15"),     \
      PIT8AR_N("N16"), PIT8AR_N("N17"), PIT8AR_N("N18"), PIT8AR_N("N19"), PIT8AR_N("N20"), PIT8AR_N("N21")
#define PIT8AR_PPK PIT8AR_N("N26"), PIT8AR_N("N27"), PIT8AR_N("N28"), PIT8AR_N("N29"), PIT8AR_N("N30"), PIT8AR_N("N31")
// The closing items O04, N25 and O05. O05 must stay last: from 2018 on alwaysFromItem equals the
// item count, so it is the one item written even when it is 0.
#define PIT8AR_TAIL {"O04", true, false, true}, PIT8AR_N("N25"), {"O05", true, false, true}
// 29 items. With offset 0 in 2018 the last one starts at box 9 + 12 * 28 = 345 and ends at 356,
// just before the signatory box 357.
const Pit8arItem kRows2018[] = {PIT8AR_HEAD, PIT8AR_N("N22"), PIT8AR_N("N23"), PIT8AR_TAIL};
// The six inserted items make 35 and push N22 from item 25 to item 31. With offset 1 the amounts
// end at box 429, so the flags begin at the default postponementBox of 430.
const Pit8arItem kRows2020[] = {PIT8AR_HEAD, PIT8AR_PPK, PIT8AR_N("N22"), PIT8AR_N("N23"), PIT8AR_TAIL};
const Pit8arItem kRows2022[] = {PIT8AR_HEAD, PIT8AR_PPK, PIT8AR_N("N22"), PIT8AR_N("N32"), PIT8AR_N("N23"),
                                PIT8AR_TAIL};
// From 2023: the rows of the later form in its order, then the reduction's.
const Pit8arItem kRows2023[] = {
    PIT8AR_N("N01"), PIT8AR_N("N02"), PIT8AR_N("N03"), PIT8AR_N("N04"), PIT8AR_N("N05"), PIT8AR_N("N06"),
    PIT8AR_N("N08"), PIT8AR_N("N09"), PIT8AR_N("N07"), PIT8AR_N("N10"), PIT8AR_N("N11"), PIT8AR_N("N26"),
    PIT8AR_N("N33"), PIT8AR_O("O01"), PIT8AR_O("O02"), PIT8AR_O("O03"), PIT8AR_N("N12"), PIT8AR_N("N13"),
    PIT8AR_N("N14"), PIT8AR_N("N15"), PIT8AR_N("N16"), PIT8AR_N("N17"), PIT8AR_N("N18"), PIT8AR_N("N19"),
    PIT8AR_N("N20"), PIT8AR_N("N34"), PIT8AR_N("N21"), PIT8AR_N("N27"), PIT8AR_N("N28"), PIT8AR_N("N29"),
    PIT8AR_N("N30"), PIT8AR_N("N31"), PIT8AR_N("N22"), PIT8AR_N("N32"), PIT8AR_N("N23"), PIT8AR_TAIL};
// O06 has to be the first row, because the XML writer starts from the second when the tax was not
// reduced. After the answer box 466 the rows take boxes 467-478, 479-490 and 491-502.
const Pit8arItem kReduction2023[] = {PIT8AR_O("O06"), {"O07", true, false, true}, PIT8AR_N("N35")};
#undef PIT8AR_N
#undef PIT8AR_O
#undef PIT8AR_HEAD
#undef PIT8AR_PPK
#undef PIT8AR_TAIL

// The postponement flags of the January row: 2020 six months, from 2021 all twelve.
const char* const kFlags2020[] = {"A03", "A04", "A05", "A06", "A07", "A08"};
// A flag's box is postponementBox plus its index, so the order is part of the form: A03 is box 430
// in 2020 but box 432 in 2021.
const char* const kFlags2021[] = {"A09", "A10", "A03", "A04", "A05", "A11",
                                  "A12", "A13", "A14", "A06", "A07", "A08"};

// The counts are taken from the arrays, so a table and its itemCount cannot drift apart: 17, 16,
// 29, 35, 36 and 38 items.
constexpr int kTable = static_cast<int>(std::size(kTableFrom2015));
constexpr int kOldTable = static_cast<int>(std::size(kTableBefore2015));
constexpr int k2018 = static_cast<int>(std::size(kRows2018));
constexpr int k2020 = static_cast<int>(std::size(kRows2020));
constexpr int k2022 = static_cast<int>(std::size(kRows2022));
constexpr int k2023 = static_cast<int>(std::size(kRows2023));
using S = Pit8arStorage;
using P = Pit8arPayer;

// The text forms: the pages' last boxes, the slot tables and the page
// templates of the module's resources.
using Pp = Pit8arPrint;
// The highest box of each page in ascending order, one entry per page. For 2013, page 1 ends with
// the third item (9 + 12 * 2 + 11 = 44) and page 2 holds five more items, up to 104.
const int kPages2013[] = {44, 104, 164, 202};
const int kPages2015[] = {44, 104, 164, 214};
const int kPages2018[] = {56, 176, 296, 357};
const int kPages2019[] = {57, 177, 297, 358};
// Offset 1 moves every end of the 2018 form up by one, so page 1 ends at 57. The last page holds
// the 35th item, the six flags 430-435 and the signatory box 436.
const int kPages2020[] = {57, 177, 297, 417, 436};
const int kPages2021[] = {57, 177, 297, 417, 442};
const int kPages2022[] = {57, 177, 297, 405, 457};
// Page 5 ends inside the reduction, after its second row (479-490). The third row, the flags from
// 503 and the marks up to 519 are on page 6.
const int kPages2023[] = {57, 177, 297, 405, 490, 519};
// The values are positional, in the field order of Pit8arPrint, so a field added in the middle of
// that struct must be added in each of these rows. The unused entries of pages[6] become null, and
// pageCount tells how many are set.
const Pp kPrint2013 = {Pit8arSlots2013, {Pit8arPage2013_1, Pit8arPage2013_2, Pit8arPage2013_3, Pit8arPage2013_4},
                       4, kPages2013, 220, 0, 0, 7, 221, 8, 223, 0, 201, 202, 9, true, true, 2, true};
const Pp kPrint2015 = {Pit8arSlots2015, {Pit8arPage2015_1, Pit8arPage2015_2, Pit8arPage2015_3, Pit8arPage2015_4},
                       4, kPages2015, 220, 0, 0, 7, 221, 8, 223, 0, 213, 214, 9, true, true, 2, true};
const Pp kPrint2018 = {Pit8arSlots2018, {Pit8arPage2018_1, Pit8arPage2018_2, Pit8arPage2018_3, Pit8arPage2018_4},
                       4, kPages2018, 360, 0, 0, 7, 361, 8, 363, 0, 357, 0, 7, true, true, 3, true};
// From 2019 the kind of correction has its own marks, 7 and 361, so the firm mark moves from 7 to
// 8 and the payer box from 8 to 9.
const Pp kPrint2019 = {Pit8arSlots2019, {Pit8arPage2019_1, Pit8arPage2019_2, Pit8arPage2019_3, Pit8arPage2019_4},
                       4, kPages2019, 360, 7, 361, 8, 362, 9, 0, 0, 358, 0, 7, false, true, 3, false};
const Pp kPrint2020 = {Pit8arSlots2020,
                       {Pit8arPage2020_1, Pit8arPage2020_2, Pit8arPage2020_3, Pit8arPage2020_4, Pit8arPage2020_5},
                       5, kPages2020, 440, 7, 441, 8, 442, 9, 0, 0, 436, 0, 7, false, true, 3, true};
const Pp kPrint2021 = {Pit8arSlots2021,
                       {Pit8arPage2021_1, Pit8arPage2021_2, Pit8arPage2021_3, Pit8arPage2021_4, Pit8arPage2021_5},
                       5, kPages2021, 443, 7, 444, 8, 445, 9, 0, 0, 442, 0, 7, false, true, 3, true};
const Pp kPrint2022 = {Pit8arSlots2022,
                       {Pit8arPage2022_1, Pit8arPage2022_2, Pit8arPage2022_3, Pit8arPage2022_4, Pit8arPage2022_5},
                       5, kPages2022, 455, 7, 456, 8, 457, 9, 0, 0, 454, 0, 7, false, true, 3, false};
const Pp kPrint2023 = {Pit8arSlots2023,
                       {Pit8arPage2023_1, Pit8arPage2023_2, Pit8arPage2023_3, Pit8arPage2023_4, Pit8arPage2023_5,
                        Pit8arPage2023_6},
                       6, kPages2023, 516, 7, 517, 8, 518, 9, 0, 519, 515, 0, 7, false, false, 3, false};
// Differs from the 2023 row in the page templates alone; the slots, page ends and box numbers are
// shared.
const Pp kPrint2024 = {Pit8arSlots2023,
                       {Pit8arPage2024_1, Pit8arPage2024_2, Pit8arPage2024_3, Pit8arPage2024_4, Pit8arPage2024_5,
                        Pit8arPage2024_6},
                       6, kPages2023, 516, 7, 517, 8, 518, 9, 0, 519, 515, 0, 7, false, false, 3, false};
constexpr int kReduction = static_cast<int>(std::size(kReduction2023));

// Builds the rows from 2022 on, whose later fields differ from the defaults in Pit8arVariant. The
// count does two jobs: it is also passed as alwaysFromItem, which makes the last item the one
// written when 0.
Pit8arVariant From2022(int first, int last, const Pit8arItem* items, int count, int variant, const char* code,
                       unsigned root, int ordZu, const Pit8arPrint* print) {
  Pit8arVariant v{first, last, S::kAnnualRows, items, count, 1, count, variant, code, root, 0, kFlags2021,
                  static_cast<int>(std::size(kFlags2021)), ordZu, true, P::kFrom2019};
  v.pitOffice = true;
  v.print = print;
  // The item count tells the 2022 form (36) from the later ones (38), so a further table must not
  // have 36 items by chance. For 2022 the amounts end at box 10 + 12 * 35 + 11 = 441; an array of
  // 442 holds them and the flags start at 442.
  v.boxCount = count == k2022 ? 442 : 504;
  v.postponementBox = count == k2022 ? 442 : 503;
  if (count != k2022) {
    v.reduction = kReduction2023;
    v.reductionCount = kReduction;
    v.reductionAnswerBox = 466;
    v.monthPages = true;
  }
  return v;
}

// Attaches the print row to a version written as a plain initializer. That initializer stops at
// the payer, so the fields after it keep their defaults.
Pit8arVariant Printed(Pit8arVariant v, const Pit8arPrint* print) {
  v.print = print;
  return v;
}

// The year ranges join without gaps or overlaps from 2013 on, and the last row is open up to 9999.
// A new version has to close that range first, or the lookup would go on finding the older row.
// The rows are made by function calls, so they may not be ready for another file's static
// initializers.
const Pit8arVariant kVariants[] = {
    Printed({2013, 2013, S::kMonthTable, kTableBefore2015, kOldTable, 0, 16, 3, "PT-8AR (3)", 89, 277, nullptr, 0, 3, false,
     P::kFirmWithoutAddress}, &kPrint2013),
    Printed({2014, 2014, S::kMonthTable, kTableBefore2015, kOldTable, 0, 16, 4, "PT-8AR (4)", 90, 278, nullptr, 0, 3, false,
     P::kFirmWithoutAddress}, &kPrint2013),
    Printed({2015, 2017, S::kMonthTable, kTableFrom2015, kTable, 0, 16, 6, "PT-8AR (6)", 91, 279, nullptr, 0, 3, false,
     P::kPrefixed}, &kPrint2015),
    Printed({2018, 2018, S::kAnnualRows, kRows2018, k2018, 0, k2018, 7, "PT-8AR (7)", 92, 0, nullptr, 0, 3, false, P::k2018}, &kPrint2018),
    Printed({2019, 2019, S::kAnnualRows, kRows2018, k2018, 1, k2018, 8, "PT-8AR (8)", 305, 0, nullptr, 0, 3, true,
     P::kFrom2019}, &kPrint2019),
    Printed({2020, 2020, S::kAnnualRows, kRows2020, k2020, 1, k2020, 10, "PT-8AR (10)", 313, 0, kFlags2020,
     static_cast<int>(std::size(kFlags2020)), 33, true, P::kFrom2019}, &kPrint2020),
    Printed({2021, 2021, S::kAnnualRows, kRows2020, k2020, 1, k2020, 11, "PT-8AR (11)", 317, 0, kFlags2021,
     static_cast<int>(std::size(kFlags2021)), 33, true, P::kFrom2019}, &kPrint2021),
    From2022(2022, 2022, kRows2022, k2022, 12, "PT-8AR (12)", 321, 38, &kPrint2022),
    From2022(2023, 2023, kRows2023, k2023, 13, "PT-8AR (13)", 326, 310, &kPrint2023),
    From2022(2024, 9999, kRows2023, k2023, 14, "PT-8AR (14)", 328, 311, &kPrint2024),
};

}  // namespace

// Returns a pointer into the static table, which the caller must not free. Both ends of a range
// are included, so 2016 finds the row of 2015 to 2017, while 2012 finds none and gives null.
const Pit8arVariant* Pit8arVariantOfYear(int year) {
  for (const Pit8arVariant& v : kVariants)
    if (year >= v.firstYear && year <= v.lastYear) return &v;
  return nullptr;
}
