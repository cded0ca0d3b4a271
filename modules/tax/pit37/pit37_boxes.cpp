// The box maps of the PIT-37 variants: every box of the form and the field
// of the return (Q5PDRR) or of its amounts row (Q5PDRN) that holds it, in
// the order of the box numbers.  Variants 29 and 30 hold the same fields in
// boxes 52 to 146; the older variants hold the same fields for the same
// meanings under other numbers (renumbered from variant 30's map by each
// variant's rule), and add the health contributions (O43, O44) and the
// certificates and PIT/2K counts (K12, K03).
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/tax/pit37/pit37_variants.h"

namespace {

// Stands in the second reference of a box that reads a single field. Its pool is null, so the
// reference means something only on a box whose source is kPit36BoxJoined.
constexpr Pit36FieldRef kNoField = {kPit36Return, nullptr, 0};

// This table is the base the maps of 29, 28 and 26 are derived from, so a field changed here
// changes in them too, and a new row must also be covered by their rules. The person is 'P' for
// the taxpayer, 'M' for the spouse and ' ' where the box belongs to neither. Boxes 34 to 41 share
// the field D04 and differ by the position that follows the two references: box 37 has position 3.
// The rows stand in ascending order because the map of variant 30 uses them as they are, unsorted.
constexpr Pit36Box kBoxesV30[] = {
    {7, "", ' ', kPit36BoxRegister, kNoField, kNoField, 0, nullptr},
    {8, "", ' ', kPit36BoxField, {kPit36Return, "A", 7}, kNoField, 0, nullptr},
    {9, "", ' ', kPit36BoxField, {kPit36Return, "A", 1}, kNoField, 0, nullptr},
    {9, "_5", 'P', kPit36BoxField, {kPit36Return, "A", 13}, kNoField, 0, nullptr},
    {9, "_6", 'M', kPit36BoxField, {kPit36Return, "A", 14}, kNoField, 0, nullptr},
    {34, "", 'P', kPit36BoxFlag, {kPit36Return, "D", 4}, kNoField, 0, nullptr},
    {35, "", 'M', kPit36BoxFlag, {kPit36Return, "D", 4}, kNoField, 1, nullptr},
    {36, "", 'P', kPit36BoxFlag, {kPit36Return, "D", 4}, kNoField, 2, nullptr},
    {37, "", 'M', kPit36BoxFlag, {kPit36Return, "D", 4}, kNoField, 3, nullptr},
    {38, "", 'P', kPit36BoxFlag, {kPit36Return, "D", 4}, kNoField, 4, nullptr},
    {39, "", 'M', kPit36BoxFlag, {kPit36Return, "D", 4}, kNoField, 5, nullptr},
    {40, "", 'P', kPit36BoxFlag, {kPit36Return, "D", 4}, kNoField, 6, nullptr},
    {41, "", 'M', kPit36BoxFlag, {kPit36Return, "D", 4}, kNoField, 7, nullptr},
    {42, "", 'P', kPit36BoxField, {kPit36Return, "O", 1}, kNoField, 0, nullptr},
    {43, "", 'M', kPit36BoxField, {kPit36Return, "O", 2}, kNoField, 0, nullptr},
    {44, "", 'P', kPit36BoxField, {kPit36Return, "O", 3}, kNoField, 0, nullptr},
    {45, "", 'M', kPit36BoxField, {kPit36Return, "O", 4}, kNoField, 0, nullptr},
    {46, "", 'P', kPit36BoxField, {kPit36Return, "O", 53}, kNoField, 0, nullptr},
    {47, "", 'M', kPit36BoxField, {kPit36Return, "O", 54}, kNoField, 0, nullptr},
    {48, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 8}, kNoField, 0, nullptr},
    {49, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 9}, kNoField, 0, nullptr},
    {50, "", 'P', kPit36BoxField, {kPit36Return, "O", 23}, kNoField, 0, nullptr},
    {51, "", 'M', kPit36BoxField, {kPit36Return, "O", 24}, kNoField, 0, nullptr},
    {52, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 1}, kNoField, 0, nullptr},
    {53, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 2}, kNoField, 0, nullptr},
    {54, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 3}, kNoField, 0, nullptr},
    {55, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 4}, kNoField, 0, nullptr},
    {56, "", 'P', kPit36BoxField, {kPit36Return, "N", 6}, kNoField, 0, nullptr},
    {57, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 89}, kNoField, 0, nullptr},
    {58, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 90}, kNoField, 0, nullptr},
    {59, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 6}, kNoField, 0, nullptr},
    {60, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 7}, kNoField, 0, nullptr},
    {61, "", 'P', kPit36BoxField, {kPit36Return, "N", 7}, kNoField, 0, nullptr},
    {62, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 20}, kNoField, 0, nullptr},
    {63, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 21}, kNoField, 0, nullptr},
    {64, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 22}, kNoField, 0, nullptr},
    {65, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 23}, kNoField, 0, nullptr},
    {66, "", 'P', kPit36BoxField, {kPit36Return, "N", 8}, kNoField, 0, nullptr},
    {67, "", 'P', kPit36BoxField, {kPit36Return, "O", 5}, kNoField, 0, nullptr},
    {68, "", 'P', kPit36BoxField, {kPit36Return, "O", 6}, kNoField, 0, nullptr},
    {69, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 30}, kNoField, 0, nullptr},
    {70, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 31}, kNoField, 0, nullptr},
    {71, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 32}, kNoField, 0, nullptr},
    {72, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 33}, kNoField, 0, nullptr},
    {73, "", 'P', kPit36BoxField, {kPit36Return, "N", 9}, kNoField, 0, nullptr},
    {74, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 91}, kNoField, 0, nullptr},
    {75, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 92}, kNoField, 0, nullptr},
    {76, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 35}, kNoField, 0, nullptr},
    {77, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 36}, kNoField, 0, nullptr},
    {78, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 37}, kNoField, 0, nullptr},
    {79, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 38}, kNoField, 0, nullptr},
    {80, "", 'P', kPit36BoxField, {kPit36Return, "N", 10}, kNoField, 0, nullptr},
    {81, "", 'P', kPit36BoxField, {kPit36Return, "O", 21}, kNoField, 0, nullptr},
    {82, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 10}, kNoField, 0, nullptr},
    {83, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 40}, kNoField, 0, nullptr},
    {84, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 41}, kNoField, 0, nullptr},
    {85, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 42}, kNoField, 0, nullptr},
    {86, "", 'P', kPit36BoxField, {kPit36Return, "N", 11}, kNoField, 0, nullptr},
    {87, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 44}, kNoField, 0, nullptr},
    {88, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 45}, kNoField, 0, nullptr},
    {89, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 46}, kNoField, 0, nullptr},
    {90, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 47}, kNoField, 0, nullptr},
    {91, "", 'M', kPit36BoxField, {kPit36Return, "N", 12}, kNoField, 0, nullptr},
    {92, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 93}, kNoField, 0, nullptr},
    {93, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 94}, kNoField, 0, nullptr},
    {94, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 49}, kNoField, 0, nullptr},
    {95, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 50}, kNoField, 0, nullptr},
    {96, "", 'M', kPit36BoxField, {kPit36Return, "N", 13}, kNoField, 0, nullptr},
    {97, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 63}, kNoField, 0, nullptr},
    {98, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 64}, kNoField, 0, nullptr},
    {99, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 65}, kNoField, 0, nullptr},
    {100, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 66}, kNoField, 0, nullptr},
    {101, "", 'M', kPit36BoxField, {kPit36Return, "N", 14}, kNoField, 0, nullptr},
    {102, "", 'M', kPit36BoxField, {kPit36Return, "O", 7}, kNoField, 0, nullptr},
    {103, "", 'M', kPit36BoxField, {kPit36Return, "O", 8}, kNoField, 0, nullptr},
    {104, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 73}, kNoField, 0, nullptr},
    {105, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 74}, kNoField, 0, nullptr},
    {106, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 75}, kNoField, 0, nullptr},
    {107, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 76}, kNoField, 0, nullptr},
    {108, "", 'M', kPit36BoxField, {kPit36Return, "N", 15}, kNoField, 0, nullptr},
    {109, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 95}, kNoField, 0, nullptr},
    {110, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 96}, kNoField, 0, nullptr},
    {111, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 78}, kNoField, 0, nullptr},
    {112, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 79}, kNoField, 0, nullptr},
    {113, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 80}, kNoField, 0, nullptr},
    {114, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 81}, kNoField, 0, nullptr},
    {115, "", 'M', kPit36BoxField, {kPit36Return, "N", 16}, kNoField, 0, nullptr},
    {116, "", 'M', kPit36BoxField, {kPit36Return, "O", 22}, kNoField, 0, nullptr},
    {117, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 11}, kNoField, 0, nullptr},
    {118, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 83}, kNoField, 0, nullptr},
    {119, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 84}, kNoField, 0, nullptr},
    {120, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 85}, kNoField, 0, nullptr},
    {121, "", 'M', kPit36BoxField, {kPit36Return, "N", 17}, kNoField, 0, nullptr},
    {122, "", 'P', kPit36BoxField, {kPit36Return, "O", 9}, kNoField, 0, nullptr},
    {123, "", 'M', kPit36BoxField, {kPit36Return, "O", 10}, kNoField, 0, nullptr},
    {124, "", 'P', kPit36BoxField, {kPit36Return, "O", 13}, kNoField, 0, nullptr},
    {125, "", 'M', kPit36BoxField, {kPit36Return, "O", 14}, kNoField, 0, nullptr},
    {126, "", ' ', kPit36BoxField, {kPit36Return, "O", 15}, kNoField, 0, nullptr},
    {127, "", ' ', kPit36BoxField, {kPit36Amounts, "O", 5}, kNoField, 0, nullptr},
    {128, "", ' ', kPit36BoxField, {kPit36Return, "O", 18}, kNoField, 0, nullptr},
    {129, "", ' ', kPit36BoxField, {kPit36Return, "N", 1}, kNoField, 0, nullptr},
    {130, "", ' ', kPit36BoxField, {kPit36Return, "O", 38}, kNoField, 0, nullptr},
    {131, "", ' ', kPit36BoxField, {kPit36Return, "I", 1}, kNoField, 0, nullptr},
    {132, "", ' ', kPit36BoxField, {kPit36Return, "O", 39}, kNoField, 0, nullptr},
    {133, "", 'P', kPit36BoxField, {kPit36Return, "O", 45}, kNoField, 0, nullptr},
    {134, "", 'M', kPit36BoxField, {kPit36Return, "O", 46}, kNoField, 0, nullptr},
    {135, "", ' ', kPit36BoxField, {kPit36Return, "O", 50}, kNoField, 0, nullptr},
    {136, "", ' ', kPit36BoxField, {kPit36Return, "O", 47}, kNoField, 0, nullptr},
    {137, "", ' ', kPit36BoxField, {kPit36Return, "N", 2}, kNoField, 0, nullptr},
    {138, "", ' ', kPit36BoxField, {kPit36Return, "N", 4}, kNoField, 0, nullptr},
    {139, "", ' ', kPit36BoxField, {kPit36Return, "N", 5}, kNoField, 0, nullptr},
    {140, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 107}, kNoField, 0, nullptr},
    {141, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 108}, kNoField, 0, nullptr},
    {142, "", 'P', kPit36BoxField, {kPit36Amounts, "O", 109}, kNoField, 0, nullptr},
    {143, "", 'M', kPit36BoxField, {kPit36Amounts, "O", 110}, kNoField, 0, nullptr},
    {144, "", ' ', kPit36BoxField, {kPit36Amounts, "O", 111}, kNoField, 0, nullptr},
    {145, "", ' ', kPit36BoxField, {kPit36Amounts, "O", 106}, kNoField, 0, nullptr},
    {146, "", ' ', kPit36BoxField, {kPit36Amounts, "O", 112}, kNoField, 0, nullptr},
    {147, "", ' ', kPit36BoxField, {kPit36Return, "F", 9}, kNoField, 0, nullptr},
    {148, "", ' ', kPit36BoxField, {kPit36Return, "O", 62}, kNoField, 0, nullptr},
    {149, "", ' ', kPit36BoxField, {kPit36Return, "I", 4}, kNoField, 0, nullptr},
    {150, "", ' ', kPit36BoxField, {kPit36Return, "A", 15}, kNoField, 0, nullptr},
    {151, "", ' ', kPit36BoxField, {kPit36Return, "K", 5}, kNoField, 0, nullptr},
    {154, "", ' ', kPit36BoxField, {kPit36Return, "K", 2}, kNoField, 0, nullptr},
    {155, "", ' ', kPit36BoxField, {kPit36Return, "A", 11}, kNoField, 0, nullptr},
    {156, "", ' ', kPit36BoxField, {kPit36Return, "A", 12}, kNoField, 0, nullptr},
    {157, "", ' ', kPit36BoxJoined, {kPit36Return, "H", 3}, {kPit36Return, "H", 2}, 0, nullptr},
    {158, "_1", 'P', kPit36BoxField, {kPit36Return, "A", 3}, kNoField, 0, nullptr},
    {158, "_2", 'M', kPit36BoxField, {kPit36Return, "A", 4}, kNoField, 0, nullptr},
    {159, "", ' ', kPit36BoxField, {kPit36Return, "G", 3}, kNoField, 0, nullptr},
    {160, "", ' ', kPit36BoxField, {kPit36Return, "F", 12}, kNoField, 0, nullptr},
    {161, "", ' ', kPit36BoxField, {kPit36Return, "B", 4}, kNoField, 0, nullptr},
    {162, "_1", ' ', kPit36BoxField, {kPit36Return, "H", 5}, kNoField, 0, nullptr},
    {162, "_2", ' ', kPit36BoxField, {kPit36Return, "D", 3}, kNoField, 0, nullptr},
    {163, "_1", 'P', kPit36BoxField, {kPit36Return, "A", 5}, kNoField, 0, nullptr},
    {163, "_2", 'M', kPit36BoxField, {kPit36Return, "A", 6}, kNoField, 0, nullptr},
    {164, "", ' ', kPit36BoxField, {kPit36Return, "I", 2}, kNoField, 0, nullptr},
    {165, "", ' ', kPit36BoxField, {kPit36Return, "I", 10}, kNoField, 0, nullptr},
};
// The older variants hold the boxes of variant 30 under their own numbers:
// a rule gives a box's number and suffix in the variant, or leaves it out.
using Rule = bool (*)(int number, const std::string& suffix, int* to, std::string* toSuffix);

// Splits box 9, which variant 30 holds as one number with three suffixes, into three numbered
// boxes: "" gives 6, "_5" gives 7 and "_6" gives 8. The fields A01, A13 and A14 therefore land
// where OldMap puts them as well.
bool Manner(int n, const std::string& s, int* to, std::string* toSuffix) {
  // False here means "not the manner" rather than "leave the box out", so the calling rule goes on
  // to its own ranges with the suffix it has already copied.
  if (n != 9) return false;
  *to = s.empty() ? 6 : s == "_5" ? 7 : 8;
  // The new number alone identifies the box now. Were the suffix kept, the spouse's box would come
  // out as 8 with "_6".
  toSuffix->clear();
  return true;
}
// Looks a number up in a short list of pairs, for boxes that do not move by a common shift. With
// the pair {164, 140}, 164 sets the target to 140 and returns true. A number outside the list
// leaves the target untouched and returns false, which a rule passes on as "left out".
bool Mapped(int n, std::initializer_list<std::pair<int, int>> pairs, int* to) {
  for (const auto& [from, into] : pairs)
    if (n == from) {
      *to = into;
      return true;
    }
  return false;
}

// Variant 29 is nearest to 30: the amounts from 52 to 150 keep their numbers and the boxes around
// them move. The suffix is copied before Manner runs, since Manner must be able to clear it; the
// other boxes keep theirs, so 158 "_1" becomes 159 "_1".
bool Rule29(int n, const std::string& s, int* to, std::string* toSuffix) {
  *toSuffix = s;
  if (Manner(n, s, to, toSuffix)) return true;
  // The comma operator stores the number first and then yields true as the result. Boxes 7 and 8
  // become 10 and 11, clear of the 6, 7 and 8 that Manner hands out.
  if (n == 7 || n == 8) return *to = n + 3, true;
  if (n >= 34 && n <= 49) return *to = n + 2, true;
  // O23 and O24 of the return and I10 have no box in this variant. Without boxes 50 and 51, the
  // range 34 to 49 can move up by two, ending at 51, and still meet 52 without a clash.
  if (n == 50 || n == 51 || n == 165) return false;
  if (n >= 52 && n <= 150) return *to = n, true;
  // 151 goes to 152 because 164 takes number 151 below. Numbers 153 and 154 stay free for the two
  // count boxes that kDerived29 adds, so 154 to 163 move up by one and start at 155.
  if (n == 151) return *to = 152, true;
  if (n >= 154 && n <= 163) return *to = n + 1, true;
  if (n == 164) return *to = 151, true;
  // A number no range covers drops out of the variant without any notice. A box added to kBoxesV30
  // as 166, for example, would be missing from variant 29 until a line here maps it.
  return false;
}

// The shift grows by one at each box the variant lacks and shrinks where it has boxes of its own.
// The numbers from 36 to 153 come out without a gap once kDerived28 adds 120, 121, 142 and 143, so
// a change to one range has to be carried through the ranges after it.
bool Rule28(int n, const std::string& s, int* to, std::string* toSuffix) {
  *toSuffix = s;
  if (Manner(n, s, to, toSuffix)) return true;
  if (n == 7 || n == 8) return *to = n + 3, true;
  // The boxes of variant 30 that have no place in this one. The ranges below leave the same
  // numbers out, so the two must be changed together: a box still listed here stays out even when
  // a range is widened over it.
  if ((n >= 34 && n <= 41) || n == 48 || n == 49 || n == 50 || n == 51 || n == 82 || n == 117 || n == 131 ||
      n == 165)
    return false;
  if (n >= 42 && n <= 47) return *to = n - 6, true;
  // 81 becomes 71. With 82 left out, 83 follows as 72, which is why the next range subtracts 11.
  // With 117 left out too, 118 becomes 106 and the shift is 12.
  if (n >= 52 && n <= 81) return *to = n - 10, true;
  if (n >= 83 && n <= 116) return *to = n - 11, true;
  if (n >= 118 && n <= 121) return *to = n - 12, true;
  if (n >= 122 && n <= 130) return *to = n - 12, true;
  // 131 is left out, so 132 follows 130 (118) as 119. Numbers 120 and 121 are kept for the health
  // contributions, which brings 133 to 122 and the shift back to 11.
  if (n == 132) return *to = 119, true;
  if (n >= 133 && n <= 150) return *to = n - 11, true;
  // The tail changes its order, so it is listed pair by pair: 164 comes before 151, then 142 and
  // 143 are left for the added counts, and 154 to 163 run on from 144.
  return Mapped(n, {{164, 140}, {151, 141}, {154, 144}, {155, 145}, {156, 146}, {157, 147}, {158, 148}, {159, 149},
                    {160, 150}, {161, 151}, {162, 152}, {163, 153}},
                to);
}

// Works as Rule28 does, with more boxes left out: the numbers run from 36 to 148 once kDerived26
// has filled 116, 117, 138 and 139.
bool Rule26(int n, const std::string& s, int* to, std::string* toSuffix) {
  *toSuffix = s;
  if (Manner(n, s, to, toSuffix)) return true;
  if (n == 7 || n == 8) return *to = n + 3, true;
  // Besides the boxes Rule28 omits, this variant lacks 46, 47, 81, 116 and 161. Each of them moves
  // the boxes that follow it one number further down than in variant 28.
  if ((n >= 34 && n <= 41) || (n >= 46 && n <= 51) || n == 81 || n == 82 || n == 116 || n == 117 || n == 131 ||
      n == 161 || n == 165)
    return false;
  if (n >= 42 && n <= 45) return *to = n - 6, true;
  if (n >= 52 && n <= 80) return *to = n - 12, true;
  // 80 became 68 and both 81 and 82 are gone, so 83 continues as 69. After 115 (101) the pair 116
  // and 117 is missing as well, and 118 continues as 102.
  if (n >= 83 && n <= 115) return *to = n - 14, true;
  if (n >= 118 && n <= 121) return *to = n - 16, true;
  if (n >= 122 && n <= 130) return *to = n - 16, true;
  if (n == 132) return *to = 115, true;
  // 132 took 115 and the two added boxes take 116 and 117, so 133 starts at 118 and 150 ends at
  // 135, just before the 136 given to 164.
  if (n >= 133 && n <= 150) return *to = n - 15, true;
  // 161 has no pair, so 160 ends at 146 and 162 follows as 147. The two halves of 162 and of 163
  // share a number and stay apart by their suffixes.
  return Mapped(n, {{164, 136}, {151, 137}, {154, 140}, {155, 141}, {156, 142}, {157, 143}, {158, 144}, {159, 145},
                    {160, 146}, {162, 147}, {163, 148}},
                to);
}

// Makes a plain box for a variant's own additions. It reads the return, not the amounts row, and
// has no suffix; the pool pointer is kept as given, so it has to outlive the map, as a string
// literal does.
constexpr Pit36Box Box(int number, char person, const char* pool, int field) {
  return {static_cast<int16_t>(number), "", person, kPit36BoxField, {kPit36Return, pool, static_cast<int16_t>(field)},
          kNoField, 0, nullptr};
}

// The boxes of variant 30 renumbered by the rule, with the variant's own
// boxes added, in the order of their numbers.
struct DerivedMap {
  std::vector<Pit36Box> boxes;
  // Owns the text the suffix pointers of the boxes refer to. A copied DerivedMap would have boxes
  // still pointing into the strings of the original, so the maps are built in place and stay
  // there.
  std::vector<std::string> suffixes;
  // Runs in a fixed order: renumber into two parallel vectors, connect the suffixes by index, add
  // the variant's own boxes, sort. After the insertion and the sort, the index of a box no longer
  // matches that of its suffix.
  DerivedMap(Rule rule, std::initializer_list<Pit36Box> own) {
    // Sized for the whole base table, so the strings do not move while the loop adds them. A short
    // string may hold its characters inside itself, and moving it would change the address c_str()
    // gives.
    suffixes.reserve(std::size(kBoxesV30));
    for (const Pit36Box& b : kBoxesV30) {
      int to = 0;
      std::string suffix;
      // A box left out enters neither vector, which keeps boxes[i] and suffixes[i] in step.
      if (!rule(b.number, b.suffix, &to, &suffix)) continue;
      // The copy keeps the person, the source, the field references and the flag position of
      // variant 30; the number is replaced at once and the suffix in the later pass.
      Pit36Box renumbered = b;
      renumbered.number = static_cast<int16_t>(to);
      suffixes.push_back(suffix);
      boxes.push_back(renumbered);
    }
    // Until this pass a box still points at its suffix from variant 30, so the former box "9_5"
    // would be 7 with "_5". The pointers stay good through the sort, which moves the boxes but not
    // the strings.
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i].suffix = suffixes[i].c_str();
    boxes.insert(boxes.end(), own);
    // Renumbering breaks the order of the base table: in variant 28, box 164 comes after 151 but
    // becomes 140 against 141, and the added boxes stand at the end. Equal numbers are ordered by
    // the suffix text, so "_1" comes before "_2"; the texts are compared, not the pointers.
    std::stable_sort(boxes.begin(), boxes.end(), [](const Pit36Box& a, const Pit36Box& b) {
      return a.number != b.number ? a.number < b.number : std::string_view(a.suffix) < std::string_view(b.suffix);
    });
  }
  // The map borrows the vector's storage and does not own it, so the DerivedMap has to live as
  // long as the map is in use and its boxes must not be added to.
  Pit36BoxMap Map() const { return {boxes.data(), static_cast<int16_t>(boxes.size())}; }
};

// Variants 29 to 26 count the certificates of residence (K12) and the
// PIT/2K attachments (K03); 28 and 26-27 deduct the health contributions
// from the tax (O43, O44).
const DerivedMap kDerived29(Rule29, {Box(153, ' ', "K", 12), Box(154, ' ', "K", 3)});
// The added numbers fill exactly the gaps Rule28 leaves: 120 and 121 between 132 (119) and 133
// (122), 142 and 143 between 151 (141) and 154 (144).
const DerivedMap kDerived28(Rule28, {Box(142, ' ', "K", 12), Box(143, ' ', "K", 3), Box(120, 'P', "O", 43),
                                     Box(121, 'M', "O", 44)});
const DerivedMap kDerived26(Rule26, {Box(138, ' ', "K", 12), Box(139, ' ', "K", 3), Box(116, 'P', "O", 43),
                                     Box(117, 'M', "O", 44)});

// Variants 22 to 25 number their boxes from their own start: the manner,
// twelve source rows (the taxpayer's six, then the spouse's six, each row's
// boxes in a run) and the tax part.
using Ref = Pit36FieldRef;
// Rf names a field of the return and Nf one of the amounts row. Both records have a pool "O", so
// the same number means different fields: in variant 30, O05 of the return is box 67 and O05 of
// the amounts row is box 127. Taking the wrong helper still compiles.
constexpr Ref Rf(const char* pool, int field) { return {kPit36Return, pool, static_cast<int16_t>(field)}; }
constexpr Ref Nf(const char* pool, int field) { return {kPit36Amounts, pool, static_cast<int16_t>(field)}; }

// The rows' fields: revenue, costs, income, loss, advance and the row's
// 50 % costs pair; the pensions without costs; the totals.
const std::vector<std::vector<Ref>> kOldRows = {
    {Nf("O", 1), Nf("O", 2), Nf("O", 3), Nf("O", 4), Rf("N", 6), Nf("O", 89), Nf("O", 90)},
    {Nf("O", 6), Nf("O", 7), Rf("N", 7)},
    {Nf("O", 20), Nf("O", 21), Nf("O", 22), Nf("O", 23), Rf("N", 8)},
    {Nf("O", 30), Nf("O", 31), Nf("O", 32), Nf("O", 33), Rf("N", 9), Nf("O", 91), Nf("O", 92)},
    {Nf("O", 35), Nf("O", 36), Nf("O", 37), Nf("O", 38), Rf("N", 10)},
    {Nf("O", 40), Nf("O", 41), Nf("O", 42), Rf("N", 11)},
    {Nf("O", 44), Nf("O", 45), Nf("O", 46), Nf("O", 47), Rf("N", 12), Nf("O", 93), Nf("O", 94)},
    {Nf("O", 49), Nf("O", 50), Rf("N", 13)},
    {Nf("O", 63), Nf("O", 64), Nf("O", 65), Nf("O", 66), Rf("N", 14)},
    {Nf("O", 73), Nf("O", 74), Nf("O", 75), Nf("O", 76), Rf("N", 15), Nf("O", 95), Nf("O", 96)},
    {Nf("O", 78), Nf("O", 79), Nf("O", 80), Nf("O", 81), Rf("N", 16)},
    {Nf("O", 83), Nf("O", 84), Nf("O", 85), Rf("N", 17)},
};

// Builds a map by counting instead of by a table of numbers: each field takes the next number, so
// adding or removing one moves every box after it. The boxes come out in ascending order and need
// no sort. The constructor reads kOldRows, which must therefore stay defined above the OldMap
// objects, as objects of one source file are initialized in the order of their definitions.
struct OldMap {
  std::vector<Pit36Box> boxes;
  // The rows from `firstRow`, then the tax part from the next number: its
  // fields in the order of their numbers, the last a joined pair of texts.
  OldMap(int firstRow, std::initializer_list<Ref> tax) {
    boxes.push_back(Of(6, ' ', Rf("A", 1)));
    boxes.push_back(Of(7, 'P', Rf("A", 13)));
    boxes.push_back(Of(8, 'M', Rf("A", 14)));
    int n = firstRow;
    // The twelve rows hold 62 fields, 31 for each person, so the tax part starts at firstRow + 62:
    // 35 gives 97 and 37 gives 99. In variant 25 the taxpayer's rows take 35 to 65 and the
    // spouse's start at 66. The person depends on the row's position, so the first six rows of
    // kOldRows must remain the taxpayer's.
    for (std::size_t r = 0; r < kOldRows.size(); ++r)
      for (const Ref& f : kOldRows[r]) boxes.push_back(Of(n++, r < 6 ? 'P' : 'M', f));
    // Continues with the same counter, so the order of the list is the numbering: in variant 25,
    // O09 is 97 and O10 is 98. The person is ' ' throughout this part.
    for (const Ref& f : tax) boxes.push_back(Of(n++, ' ', f));
    // Turns the last box into the pair H03 and H02, as in box 157 of variant 30. The list must
    // therefore end with H03; anything appended after it would be joined with H02 in its place. An
    // empty list would join the last source row's box instead.
    Pit36Box& joined = boxes.back();
    joined.source = kPit36BoxJoined;
    joined.second = {kPit36Return, "H", 2};
  }
  // Unlike Box, takes a ready reference, so a box can read the return or the amounts row. The
  // suffix is a literal, which is why OldMap needs no strings of its own.
  static Pit36Box Of(int number, char person, const Ref& f) {
    return {static_cast<int16_t>(number), "", person, kPit36BoxField, f, kNoField, 0,
            nullptr};
  }
  // Points into the vector of this object, which must outlive the map and stay unchanged.
  Pit36BoxMap Map() const { return {boxes.data(), static_cast<int16_t>(boxes.size())}; }
};

// Variant 25: deductions, tax, refunds, OPP, the counts and the PIT/D filer
// (boxes 97 to 134; the refund account is written by its own routine).
const OldMap kOld25(35, {Rf("O", 9),   Rf("O", 10),   Rf("O", 13),  Rf("O", 14),  Rf("O", 15),  Nf("O", 5),
                         Rf("O", 18),  Rf("N", 1),    Rf("O", 38),  Rf("O", 39),  Rf("O", 43),  Rf("O", 44),
                         Rf("O", 45),  Rf("O", 46),   Rf("O", 50),  Rf("O", 47),  Rf("N", 2),   Rf("N", 4),
                         Rf("N", 5),   Nf("O", 107),  Nf("O", 108), Nf("O", 109), Nf("O", 110), Nf("O", 111),
                         Nf("O", 106), Nf("O", 112),  Rf("F", 9),   Rf("O", 62),  Rf("I", 4),   Rf("A", 15),
                         Rf("I", 2),   Rf("K", 5),    Rf("K", 12),  Rf("K", 3),   Rf("K", 2),   Rf("A", 11),
                         Rf("A", 12),  Rf("H", 3)});
// Variants 22 to 24 (boxes 99 to 148).
const OldMap kOld22(37, {Rf("O", 9),   Rf("O", 10),  Rf("O", 65),  Rf("O", 66),  Rf("O", 11),  Rf("O", 12),
                         Rf("O", 13),  Rf("O", 14),  Rf("O", 15),  Rf("O", 18),  Rf("O", 19),  Rf("O", 20),
                         Rf("O", 35),  Rf("N", 1),   Rf("O", 38),  Rf("O", 39),  Rf("O", 42),  Rf("O", 43),
                         Rf("O", 44),  Rf("O", 63),  Rf("O", 64),  Rf("O", 45),  Rf("O", 46),  Rf("O", 50),
                         Rf("O", 47),  Rf("O", 48),  Rf("O", 49),  Rf("N", 2),   Rf("N", 3),   Rf("N", 4),
                         Rf("N", 5),   Nf("O", 107), Nf("O", 108), Nf("O", 109), Nf("O", 110), Nf("O", 111),
                         Nf("O", 106), Nf("O", 112), Rf("F", 9),   Rf("O", 62),  Rf("I", 4),   Rf("A", 15),
                         Rf("I", 2),   Rf("K", 5),   Rf("K", 2),   Rf("K", 3),   Rf("K", 12),  Rf("A", 11),
                         Rf("A", 12),  Rf("H", 3)});

}  // namespace

// The maps taken from kOld and kDerived objects are filled while the program starts, after the
// objects above them in this file. Initializers of static objects in other source files must not
// rely on them, since the order between files is not fixed.
const Pit36BoxMap kPit37BoxMapV25 = kOld25.Map();
const Pit36BoxMap kPit37BoxMapV22 = kOld22.Map();
// Needs no building: it points straight at the constant table, whose suffixes are literals.
const Pit36BoxMap kPit37BoxMapV30 = {kBoxesV30, static_cast<int16_t>(std::size(kBoxesV30))};
const Pit36BoxMap kPit37BoxMapV29 = kDerived29.Map();
const Pit36BoxMap kPit37BoxMapV28 = kDerived28.Map();
const Pit36BoxMap kPit37BoxMapV26 = kDerived26.Map();
