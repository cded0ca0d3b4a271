#include "common/tables/option_list.h"

#include <cstring>

#include "common/tables/settings.h"
#include "env/convert.h"
#include "env/dbf/dbf_table.h"

namespace {

int ClockYear() {
  char today[9] = {};
  TodayAsDateText(today);
  return c4atoi(today, 4);
}

}  // namespace

void ReadOptions(ParamTable* store, std::span<const OptionEntry> list, void* base, int skip) {
  for (const OptionEntry& o : list) {
    if (o.key == skip) continue;
    char* at = static_cast<char*>(base) + o.offset;
    switch (o.kind) {
      case OptionKind::Flag: ParamGetChar(store, o.key, at, o.flag); break;
      case OptionKind::Text: ParamGetString(store, o.key, at, o.size, o.text); break;
      case OptionKind::Int: ParamGetInt(store, o.key, reinterpret_cast<int*>(at), static_cast<int>(o.number)); break;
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
        ParamPut(store, o.key, 'C', at, static_cast<int>(strnlen(at, static_cast<std::size_t>(o.size - 1))));
        break;
      case OptionKind::Int:
      case OptionKind::ClockYear: ParamPutInt(store, o.key, reinterpret_cast<const int*>(at)); break;
      case OptionKind::Decimal: ParamPutDouble(store, o.key, reinterpret_cast<const double*>(at)); break;
    }
  }
}

int ClosePass(ParamTable* store) {
  int failed = store->errorState;
  d4close(store->table);
  store->table = nullptr;
  return failed ? -1 : 0;
}
