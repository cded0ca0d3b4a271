// The box maps of the PIT-36 variants written as runs of consecutive boxes
// over consecutive fields, and their expansion into one box per entry at
// compile time.
#pragma once
#include <array>
#include <cstddef>

#include "modules/tax/pit36/pit36_variants.h"

namespace pit36runs {

constexpr Pit36FieldRef R(const char* pool, int n) { return {kPit36Return, pool, static_cast<int16_t>(n)}; }
constexpr Pit36FieldRef N(const char* pool, int n) { return {kPit36Amounts, pool, static_cast<int16_t>(n)}; }
constexpr Pit36FieldRef A(const char* pool, int n) { return {kPit36Continuation, pool, static_cast<int16_t>(n)}; }
constexpr Pit36FieldRef B(const char* pool, int n) { return {kPit36Supplement, pool, static_cast<int16_t>(n)}; }
constexpr Pit36FieldRef kNoField = {kPit36Return, nullptr, 0};

// A run of `count` boxes from `box`, the fields numbered on from `field`.
// Person 'P', 'M' or ' ' for every box of the run; '2' for the form's pairs,
// the taxpayer's box first and the spouse's next, on consecutive fields (a
// run of flags: the taxpayer's field and the spouse's next one, both at the
// same character, the character moving on with each pair).
struct Run {
  int16_t box;
  int16_t count;
  char person;
  uint8_t source;
  Pit36FieldRef field;
  Pit36FieldRef second = kNoField;
  const char* suffix = "";
  int8_t position = 0;
  const char* text = nullptr;
};

constexpr uint8_t F = kPit36BoxField;

constexpr Run Sum(int box, char person, Pit36FieldRef a, Pit36FieldRef b) {
  return {static_cast<int16_t>(box), 1, person, kPit36BoxSum, a, b};
}

template <std::size_t Runs>
constexpr int CountBoxes(const Run (&runs)[Runs]) {
  int n = 0;
  for (const Run& r : runs) n += r.count;
  return n;
}

constexpr Pit36FieldRef Next(Pit36FieldRef f, int by) {
  if (f.pool) f.number = static_cast<int16_t>(f.number + by);
  return f;
}

template <int Count, std::size_t Runs>
constexpr std::array<Pit36Box, Count> Expand(const Run (&runs)[Runs]) {
  std::array<Pit36Box, Count> boxes{};
  int at = 0;
  for (const Run& r : runs)
    for (int i = 0; i < r.count; ++i) {
      const bool pairs = r.person == '2';
      const bool flags = r.source == kPit36BoxFlag;
      Pit36Box& b = boxes[static_cast<std::size_t>(at++)];
      b.number = static_cast<int16_t>(r.box + i);
      b.suffix = r.suffix;
      b.person = pairs ? (i % 2 == 0 ? 'P' : 'M') : r.person;
      b.source = r.source;
      b.field = Next(r.field, flags ? i % 2 : i);
      b.second = r.second;
      b.position = static_cast<int8_t>(r.position + (flags ? i / 2 : 0));
      b.text = r.text;
    }
  return boxes;
}

}  // namespace pit36runs
