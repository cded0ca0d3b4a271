// Option lists: one description of every option of a settings store (its
// number, kind, size, default and place in the record being read or
// written), read and written by the same code, so that a reader and its
// writer never disagree about a store's parameters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

struct ParamTable;

enum class OptionKind : uint8_t {
  Flag,       // one letter
  Text,       // size - 1 characters, blank padded, in a buffer of `size`
  Int,
  ClockYear,  // an integer whose default is the year of the computer clock
  Decimal,
};

struct OptionEntry {
  int16_t key;
  OptionKind kind;
  int16_t size;
  uint32_t offset;     // in the record being read or written
  double number;       // default of Int and Decimal
  char flag;           // default of Flag
  const char* text;    // default of Text: a text, a message id or null (empty)
};

constexpr OptionEntry FlagOpt(int key, std::size_t offset, char value) {
  return {static_cast<int16_t>(key), OptionKind::Flag, 1, static_cast<uint32_t>(offset), 0, value, nullptr};
}
constexpr OptionEntry TextOpt(int key, std::size_t offset, std::size_t size, const char* value = nullptr) {
  return {static_cast<int16_t>(key), OptionKind::Text, static_cast<int16_t>(size), static_cast<uint32_t>(offset),
          0, 0, value};
}
constexpr OptionEntry IntOpt(int key, std::size_t offset, int value) {
  return {static_cast<int16_t>(key), OptionKind::Int, 4, static_cast<uint32_t>(offset), static_cast<double>(value),
          0, nullptr};
}
constexpr OptionEntry DecimalOpt(int key, std::size_t offset, double value) {
  return {static_cast<int16_t>(key), OptionKind::Decimal, 8, static_cast<uint32_t>(offset), value, 0, nullptr};
}

// Reads the options into the record at `base`, in the order of the list;
// `skip` (0 none) is an option that is not read this time.
void ReadOptions(ParamTable* store, std::span<const OptionEntry> list, void* base, int skip = 0);
// Writes the options of the record at `base`, each text up to its size;
// `skip` (0 none) is an option the record does not hold this time.
void WriteOptions(ParamTable* store, std::span<const OptionEntry> list, const void* base, int skip = 0);
// Closes the store of a pass: 0, or -1 when a read or write failed.
int ClosePass(ParamTable* store);
// One pass over the store `open` opens (mode 0): the options read into the
// record at `base`, or written from it.  The pass's result (0, or -1 when a
// read or write failed), or kPassNotOpened with the record untouched.
enum : int { kPassNotOpened = -2 };
int ReadOptionsPass(int (*open)(ParamTable* store, int mode), std::span<const OptionEntry> list, void* base,
                    int skip = 0);
int WriteOptionsPass(int (*open)(ParamTable* store, int mode), std::span<const OptionEntry> list, const void* base,
                     int skip = 0);
// Writes only the options whose values differ between the records at
// `before` (as an editor read them) and `after` (as it leaves them), so
// that what another station wrote meanwhile into the others stays; texts
// are compared without their trailing blanks.  `open` opens the store
// (mode 0); nothing is opened when no option differs.  0, or -1 when the
// store cannot be opened or a write failed.
int WriteChangedOptions(int (*open)(ParamTable* store, int mode), std::span<const OptionEntry> list,
                        const void* before, const void* after, int skip = 0);
