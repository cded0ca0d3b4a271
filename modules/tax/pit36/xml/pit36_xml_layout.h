// The builder of the box layouts of the PIT-36 e-declarations up to 2020:
// each box is put into the variant's box map and, in document order, into
// its rule table of the shared writer (modules/tax/pit36/pit36_xml.h), with
// the condition of the form's group it stands in.  Built at compile time.
#pragma once
#include <array>
#include <cstdint>

#include "modules/tax/pit36/compute/pit36_box_runs.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_xml.h"

namespace pit36xml {

using pit36runs::A;
using pit36runs::kNoField;
using pit36runs::N;
using pit36runs::Next;
using pit36runs::R;
using Rule = Pit36XmlRule;
using Boxes = std::array<int16_t, 4>;

inline constexpr uint8_t kSkip = kXmlRuleSkipZero, kKeep = kXmlRuleAlways, kWhole = kXmlRuleWhole,
                         kSum = kXmlRuleTwo, kMark = kXmlRuleChoice1, kChoice = kXmlRuleChoice2,
                         kOne = kXmlRuleOne;
inline constexpr uint8_t kAnyPositive = kXmlWhenAnyPositive;

struct Layout {
  std::array<Pit36Box, 560> boxes{};
  int boxCount = 0;
  std::array<Rule, 560> rules{};
  int ruleCount = 0;
  // The condition of a group of the form, given to each box put in it.
  uint8_t when = kXmlWhenAlways;
  Boxes tests{};

  // A box of the map only, for the conditions: a field no element is
  // written from, or one that must be found before a box of the same
  // number with another suffix.
  constexpr void Hidden(int number, Pit36FieldRef field, const char* suffix = "") {
    Pit36Box& b = boxes[static_cast<std::size_t>(boxCount++)];
    b.number = static_cast<int16_t>(number);
    b.suffix = suffix;
    b.person = ' ';
    b.source = kPit36BoxField;
    b.field = field;
    b.second = kNoField;
    b.position = 0;
    b.text = nullptr;
  }
  constexpr Rule& Put(int number, const char* suffix, char person, uint8_t source, Pit36FieldRef field,
                      int position, uint8_t kind, Pit36FieldRef second = kNoField, const char* text = nullptr) {
    Hidden(number, field, suffix);
    Pit36Box& b = boxes[static_cast<std::size_t>(boxCount - 1)];
    b.person = person;
    b.source = source;
    b.second = second;
    b.position = static_cast<int8_t>(position);
    b.text = text;
    Rule& r = rules[static_cast<std::size_t>(ruleCount++)];
    r.box = static_cast<int16_t>(number);
    r.kind = kind;
    r.when = when;
    for (std::size_t i = 0; i < tests.size(); ++i) r.boxes[i] = tests[i];
    r.suffix = suffix;
    return r;
  }
  constexpr Rule& Box(int n, char person, Pit36FieldRef f, uint8_t kind, const char* suffix = "") {
    return Put(n, suffix, person, kPit36BoxField, f, 0, kind);
  }
  // Character k of a flag field, "1" when it is 'T'.
  constexpr Rule& Mark(int n, char person, Pit36FieldRef f, int k) {
    return Put(n, "", person, kPit36BoxFlag, f, k, kMark);
  }
  // A constant text.
  constexpr Rule& Text(int n, const char* suffix, char person, const char* text) {
    return Put(n, suffix, person, kPit36BoxLiteral, kNoField, 0, kXmlRuleLiteral, kNoField, text);
  }
  constexpr void Group(uint8_t w, Boxes b) {
    when = w;
    tests = b;
  }
  constexpr void EndGroup() { Group(kXmlWhenAlways, {}); }
  // A source row from `first` over the fields from `x`: the revenue kept
  // (with `plus` the sum of the two), costs skipped, income kept, loss
  // skipped and, of a row of five, the advance whole.
  constexpr void Source(int first, char person, Pit36FieldRef x, int count = 5, Pit36FieldRef plus = kNoField) {
    if (plus.pool) {
      Put(first, "", person, kPit36BoxSum, x, 0, kSum, plus);
    } else {
      Box(first, person, x, kKeep);
    }
    constexpr uint8_t kinds[] = {kKeep, kSkip, kKeep, kSkip, kWhole};
    for (int i = 1; i < count; ++i) Box(first + i, person, Next(x, i), kinds[i]);
  }
  // A grid of four columns of `rows` boxes, column c from first + c * rows
  // over the fields from cols[c], written row by row, each row when
  // `rowWhen` holds for its four boxes; the last box of the first column is
  // `last` where given; the first box of row `kept` (from 0) is kept at 0,
  // that row written when `keptWhen` holds.
  constexpr void Grid(int first, int rows, char person, std::array<Pit36FieldRef, 4> cols,
                      Pit36FieldRef last = kNoField, int kept = -1, uint8_t rowWhen = kXmlWhenAlways,
                      uint8_t keptWhen = kXmlWhenAnyPositive) {
    for (int r = 0; r < rows; ++r) {
      const Boxes row = {static_cast<int16_t>(first + r), static_cast<int16_t>(first + rows + r),
                         static_cast<int16_t>(first + 2 * rows + r), static_cast<int16_t>(first + 3 * rows + r)};
      Group(r == kept ? keptWhen : rowWhen, row);
      for (int c = 0; c < 4; ++c) {
        const Pit36FieldRef f =
            c == 0 && r == rows - 1 && last.pool ? last : Next(cols[static_cast<std::size_t>(c)], r);
        Box(first + c * rows + r, person, f, r == kept && c == 0 ? kKeep : kSkip);
      }
      EndGroup();
    }
  }
  // The spouse's income rows of the forms up to 2018 from box `b`
  // (employment, pensions, business, three more sources), each row written
  // when its amounts do not sum to 0.
  constexpr void SpouseRowsFrom(int b) {
    auto row = [this](int from, int to) {
      Group(kXmlWhenRangeNonZero, {static_cast<int16_t>(from), static_cast<int16_t>(to), 0, 0});
    };
    row(b, b + 6);
    Source(b, 'M', N("O", 44));
    Box(b + 5, 'M', N("O", 93), kXmlRuleSkipZero);
    Box(b + 6, 'M', N("O", 94), kXmlRuleSkipZero);
    row(b + 7, b + 9);
    Box(b + 7, 'M', N("O", 49), kXmlRuleAlways);
    Box(b + 8, 'M', N("O", 50), kXmlRuleAlways);
    Box(b + 9, 'M', N("O", 51), kXmlRuleWhole);
    row(b + 10, b + 15);
    Source(b + 10, 'M', N("O", 52));
    Box(b + 15, 'M', N("O", 57), kXmlRuleSkipZero);
    for (int r = 0; r < 3; ++r) {
      const int first = b + 16 + 5 * r;
      row(first, first + 4);
      Source(first, 'M', N("O", 58 + 5 * r));
    }
  }
  // The taxpayer's income rows of the forms up to 2018, boxes 43 to 80
  // (employment, pensions, business, three more sources, authors' rights),
  // each row written when its amounts do not sum to 0.
  constexpr void TaxpayerRowsTo80() {
    auto row = [this](int from, int to) {
      Group(kXmlWhenRangeNonZero, {static_cast<int16_t>(from), static_cast<int16_t>(to), 0, 0});
    };
    row(43, 49);
    Source(43, 'P', N("O", 1));
    Box(48, 'P', N("O", 89), kXmlRuleSkipZero);
    Box(49, 'P', N("O", 90), kXmlRuleSkipZero);
    row(50, 52);
    Box(50, 'P', N("O", 6), kXmlRuleAlways);
    Box(51, 'P', N("O", 7), kXmlRuleAlways);
    Box(52, 'P', N("O", 8), kXmlRuleWhole);
    row(53, 58);
    Source(53, 'P', N("O", 9));
    Box(58, 'P', N("O", 14), kXmlRuleSkipZero);
    for (int r = 0; r < 3; ++r) {
      row(59 + 5 * r, 63 + 5 * r);
      Source(59 + 5 * r, 'P', N("O", 15 + 5 * r));
    }
    row(74, 80);
    Source(74, 'P', N("O", 30));
    Box(79, 'P', N("O", 91), kXmlRuleSkipZero);
    Box(80, 'P', N("O", 92), kXmlRuleSkipZero);
  }
  // Twelve months from `first`, each left out at 0; with `summed` all only
  // when they sum to more than 0.
  constexpr void Months(int first, char person, Pit36FieldRef f, bool summed = true) {
    if (summed) Group(kXmlWhenRangePositive, {static_cast<int16_t>(first), static_cast<int16_t>(first + 11)});
    for (int m = 0; m < 12; ++m) Box(first + m, person, Next(f, m), kSkip);
    EndGroup();
  }
};

constexpr Rule& If(Rule& r, uint8_t when, Boxes boxes) {
  r.when = when;
  for (std::size_t i = 0; i < boxes.size(); ++i) r.boxes[i] = boxes[i];
  return r;
}
constexpr Rule& Also(Rule& r, uint8_t when, int box) {
  r.also = when;
  r.alsoBox = static_cast<int16_t>(box);
  return r;
}
constexpr Rule& Anyone(Rule& r) {
  r.who = kXmlWhoAnyone;
  return r;
}

// The box map and the rule table of a built layout.
inline Pit36BoxMap MapOf(const Layout& layout) {
  return {layout.boxes.data(), static_cast<int16_t>(layout.boxCount)};
}

}  // namespace pit36xml
