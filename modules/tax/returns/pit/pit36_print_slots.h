// The slot rows of the PIT-36 prints written briefly: the fields of the
// return's four tables, the formats, and one builder per kind of slot, for
// the descriptor rows of the print frame (modules/tax/annual_print).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "env/dbf/dbf.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/returns/pit/pit36_return.h"

namespace pit36print {

constexpr AnnualPrintField R(const char* pool, int n) { return {kPit36Return, pool, static_cast<int16_t>(n)}; }
constexpr AnnualPrintField N(const char* pool, int n) { return {kPit36Amounts, pool, static_cast<int16_t>(n)}; }
constexpr AnnualPrintField A(const char* pool, int n) { return {kPit36Continuation, pool, static_cast<int16_t>(n)}; }
constexpr AnnualPrintField B(const char* pool, int n) { return {kPit36Supplement, pool, static_cast<int16_t>(n)}; }

// Formats: two decimals or whole złoty, blank when zero (unless zero amounts
// are printed), or always printed.
constexpr uint16_t k2 = 546, k0 = 544, kAlways2 = 34, kAlways0 = 32;
constexpr uint8_t P = kSlotReturn, M = kSlotSpouse, T = kSlotPairs;
// The condition 0 of every form: always.
constexpr uint8_t kEvery = 0;

constexpr AnnualSlot Amt(int slot, int count, uint8_t person, AnnualPrintField f, uint16_t format = k2,
                         uint8_t condition = kEvery) {
  return {static_cast<int16_t>(slot), static_cast<int16_t>(count), kSlotAmount, person, f, {0, nullptr, 0}, 11,
          format, 0, condition};
}
constexpr AnnualSlot Whole(int slot, uint8_t person, AnnualPrintField f) { return Amt(slot, 1, person, f, k0); }
constexpr AnnualSlot Sum(int slot, uint8_t person, AnnualPrintField a, AnnualPrintField b) {
  return {static_cast<int16_t>(slot), 1, kSlotAmount, person, a, b, 11, k2};
}
constexpr AnnualSlot Count(int slot, int count, uint8_t person, AnnualPrintField f) {
  return {static_cast<int16_t>(slot), static_cast<int16_t>(count), kSlotAmount, person, f, {0, nullptr, 0}, 9, k0};
}
constexpr AnnualSlot Of(uint8_t kind, int slot, uint8_t person, AnnualPrintField f, char character = 0,
                        uint8_t condition = kEvery, int count = 1) {
  return {static_cast<int16_t>(slot), static_cast<int16_t>(count), kind, person, f, {0, nullptr, 0}, 0, 0,
          character, condition};
}
constexpr AnnualSlot Text(int slot, uint8_t person, AnnualPrintField f, uint8_t condition = kEvery) {
  return Of(kSlotText, slot, person, f, 0, condition);
}
constexpr AnnualSlot Mark(int slot, AnnualPrintField f, char value, uint8_t condition = kEvery) {
  return Of(kSlotMarkIf, slot, P, f, value, condition);
}
constexpr AnnualSlot Split(int slot, AnnualPrintField f, int width) {
  return {static_cast<int16_t>(slot), 1, kSlotSplit, P, f, {0, nullptr, 0}, static_cast<int8_t>(width), 0};
}
constexpr AnnualSlot Routine(int slot, uint8_t routine, uint8_t condition = kEvery) {
  return {static_cast<int16_t>(slot), 1, kSlotRoutine, P, {0, nullptr, 0}, {0, nullptr, 0}, 0, 0, 0, condition,
          routine};
}
// An attachment count: the integer part, two characters.
constexpr AnnualSlot Attachments(int slot, AnnualPrintField f) {
  return {static_cast<int16_t>(slot), 1, kSlotCount, P, f, {0, nullptr, 0}, 2, k0};
}

template <std::size_t n>
constexpr AnnualPrintPage PageOf(const AnnualSlot (&rows)[n]) {
  return {rows, static_cast<int16_t>(n)};
}
template <std::size_t n>
constexpr AnnualPrintPage PageOf(const std::array<AnnualSlot, n>& rows) {
  return {rows.data(), static_cast<int16_t>(n)};
}

// The conditions the PIT-36 prints share (their numbers are each form's).
inline char CharOf(Pit36Table table, const char* name, int at = 0) {
  DbfField* f = Pit36Field(table, name);
  return f && at < static_cast<int>(f4len(f)) ? f4ptr(f)[at] : ' ';
}
inline bool IfCorrection(const AnnualPageRun&) { return CharOf(kPit36Return, "A02") == '2'; }
// Character `at` of the taxpayer's (E09) or the spouse's (E10) marks ticked.
template <int at>
bool IfTaxpayerMark(const AnnualPageRun&) {
  return CharOf(kPit36Return, "E09", at) == 'T';
}
template <int at>
bool IfSpouseMark(const AnnualPageRun&) {
  return CharOf(kPit36Return, "E10", at) == 'T';
}
inline bool IfTransfer(const AnnualPageRun&) {
  DbfField* f = Pit36Field(kPit36Return, "O62");
  return f && f4double(f) > 0;
}
// Someone (A11 other than '3') attaches the PIT/D to another return.
inline bool IfSomeoneFilesPitD(const AnnualPageRun&) { return CharOf(kPit36Return, "A11") != '3'; }
inline bool IfRefundAccount(const AnnualPageRun&) {
  return CharOf(kPit36Continuation, "A22") == 'T' || CharOf(kPit36Continuation, "A23") == 'T';
}

// The bound field of a reference, the frame's resolver of the PIT-36 prints.
inline DbfField* Field(const AnnualPrintField& ref) {
  return Pit36Field(Pit36FieldRef{ref.table, ref.pool, ref.number});
}

}  // namespace pit36print
