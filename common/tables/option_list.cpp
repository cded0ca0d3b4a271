/*
 * Copies option values between a caller's struct and a parameter table, guided by a list whose
 * entries give each value's key, kind, byte offset and default. ReadOptions and WriteOptions work
 * on a store that is already open, while the pass functions open one, run the list and finish
 * through ClosePass. WriteChangedOptions compares two copies of the struct first and opens the
 * store only if an entry differs.
 */
#include "common/tables/option_list.h"

#include <cstring>
#include <string_view>

#include "common/tables/settings.h"
#include "env/dbf/dbf_table.h"
#include "env/text/convert.h"

namespace {

int ClockYear() {
  char today[9] = {};
  TodayAsDateText(today);
  return c4atoi(today, 4);
}

// The option's value as it is compared: a text up to its NUL and without
// its trailing blanks, any other value as its bytes.
std::string_view ValueOf(const OptionEntry& o, const void* base) {
  const char* at = static_cast<const char*>(base) + o.offset;
  switch (o.kind) {
    case OptionKind::Text: {
      // The size counts the NUL, so it must be at least 1, and a text filling its whole field
      // still ends at size - 1. "AB  " gives n = 4, trimmed to 2, and so equals "AB".
      std::size_t n = strnlen(at, static_cast<std::size_t>(o.size - 1));
      while (n > 0 && at[n - 1] == ' ') --n;
      return {at, n};
    }
    case OptionKind::Flag: return {at, 1};
    case OptionKind::Int:
    case OptionKind::ClockYear: return {at, sizeof(int)};
    case OptionKind::Decimal: return {at, sizeof(double)};
  }
  // Reached only by a kind outside the cases; both sides are then empty and compare equal.
  return {};
}

}  // namespace

// An entry whose key is `skip` leaves its field in `base` untouched. The offsets must belong to
// the struct behind `base`, since the casts trust them.
void ReadOptions(ParamTable* store, std::span<const OptionEntry> list, void* base, int skip) {
  for (const OptionEntry& o : list) {
    if (o.key == skip) continue;
    char* at = static_cast<char*>(base) + o.offset;
    switch (o.kind) {
      case OptionKind::Flag: ParamGetChar(store, o.key, at, o.flag); break;
      case OptionKind::Text: ParamGetString(store, o.key, at, o.size, o.text); break;
      case OptionKind::Int: ParamGetInt(store, o.key, reinterpret_cast<int*>(at), static_cast<int>(o.number)); break;
      // The default is the current year, taken at each read; o.number is not used for this kind.
      case OptionKind::ClockYear: ParamGetInt(store, o.key, reinterpret_cast<int*>(at), ClockYear()); break;
      case OptionKind::Decimal: ParamGetDouble(store, o.key, reinterpret_cast<double*>(at), o.number); break;
    }
  }
}

void WriteOptions(ParamTable* store, std::span<const OptionEntry> list, const void* base, int skip) {
  for (const OptionEntry& o : list) {
    if (o.key == skip) continue;
    const char* at = static_cast<const char*>(base) + o.offset;
    switch (o.kind) {
      case OptionKind::Flag: ParamPut(store, o.key, 'C', at, 1); break;
      case OptionKind::Text:
        // Trailing blanks are stored here, though ValueOf ignores them when comparing.
        ParamPut(store, o.key, 'C', at, static_cast<int>(strnlen(at, static_cast<std::size_t>(o.size - 1))));
        break;
      case OptionKind::Int:
      case OptionKind::ClockYear: ParamPutInt(store, o.key, reinterpret_cast<const int*>(at)); break;
      case OptionKind::Decimal: ParamPutDouble(store, o.key, reinterpret_cast<const double*>(at)); break;
    }
  }
}

int ClosePass(ParamTable* store) {
  // Taken before the close, so the result reflects the pass itself.
  int failed = store->errorState;
  d4close(store->table);
  store->table = nullptr;
  return failed ? -1 : 0;
}

int ReadOptionsPass(int (*open)(ParamTable* store, int mode), std::span<const OptionEntry> list, void* base,
                    int skip) {
  ParamTable store{};
  if (open(&store, 0) != 0) return kPassNotOpened;
  ReadOptions(&store, list, base, skip);
  return ClosePass(&store);
}

int WriteOptionsPass(int (*open)(ParamTable* store, int mode), std::span<const OptionEntry> list, const void* base,
                     int skip) {
  ParamTable store{};
  if (open(&store, 0) != 0) return kPassNotOpened;
  WriteOptions(&store, list, base, skip);
  return ClosePass(&store);
}

int WriteChangedOptions(int (*open)(ParamTable* store, int mode), std::span<const OptionEntry> list,
                        const void* before, const void* after, int skip) {
  auto differs = [&](const OptionEntry& o) { return o.key != skip && ValueOf(o, before) != ValueOf(o, after); };
  bool any = false;
  for (const OptionEntry& o : list) any = any || differs(o);
  // Nothing changed counts as success, without opening the table.
  if (!any) return 0;
  ParamTable store{};
  if (open(&store, 0) != 0) return -1;
  // `differs` has already left out `skip`, so each changed entry goes alone as a span of one.
  for (const OptionEntry& o : list)
    if (differs(o)) WriteOptions(&store, std::span<const OptionEntry>(&o, 1), after);
  return ClosePass(&store);
}
