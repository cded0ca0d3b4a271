// The frame of the EU returns' lists and their range filters.
#include "modules/vat/eu/eu_lists.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf_field.h"
#include "env/qstr.h"
#include "env/screen/filters.h"
#include "modules/vat/registers/vat_menu.h"
#include "common/tables/special.h"

namespace {

// The range items of the running lists by their field.
std::vector<std::pair<DbfField*, FilterItem*>>& RangeItems() {
  static std::vector<std::pair<DbfField*, FilterItem*>> items;
  return items;
}

FilterItem* RangeItemOf(DbfField* field) {
  for (auto& [f, item] : RangeItems())
    if (f == field) return item;
  return nullptr;
}

std::string Cut(const char* text, int length, bool upper) {
  std::string s(text ? text : "", text ? strnlen(text, static_cast<std::size_t>(length)) : 0);
  s.resize(static_cast<std::size_t>(length), ' ');
  return upper ? std::string(QuickStr(s.c_str(), length, kQsUpper)) : s;
}

int RangeTest(DbfField* field, const char* text, int length, DbfTable*) {
  if (!field) return 45;
  FilterItem* item = RangeItemOf(field);
  const bool upper = item && (item->flags & kFilterUpper);
  const int n = std::min<int>(length, static_cast<int>(f4len(field)));
  const std::string value = Cut(f4ptr(field), n, upper);
  const std::string from = Cut(text, n, upper);
  const std::string fromTrimmed = QuickStr(from.c_str(), n, kQsTrimRight);
  const bool secondGiven = item && item->text2 && !BufferIsEmpty(item->text2, item->length2);
  if (!secondGiven) return value.compare(0, fromTrimmed.size(), fromTrimmed) == 0 ? 45 : 40;
  const std::string to = QuickStr(Cut(item->text2, n, upper).c_str(), n, kQsTrimRight);
  const std::string head = value.substr(0, to.size());
  return value >= from && head <= to ? 45 : 40;
}

}  // namespace

FilterItem* DefineEuRangeFilter(DbfField* source, const char* label, const char* description, uint32_t flags,
                                EntryKeyRoutine call, long callValue) {
  const int length = source ? static_cast<int>(f4len(source)) : 0;
  FilterItem* item = DefineFilter(source, label, description, kFilterText, flags, length, call, callValue,
                                  static_cast<EntryValidRoutine>(nullptr));
  if (!item) return nullptr;
  item->test.text = RangeTest;
  for (auto& entry : RangeItems())
    if (entry.first == source) {
      entry.second = item;
      return item;
    }
  RangeItems().emplace_back(source, item);
  return item;
}

int RunEuReturnsList(int (*openRows)(int mode, char variant), const char* quarterlyOption, int (*run)()) {
  if (LoadMainOptions() != 0 || LoadRegisterOptions() != 0) return EndVatMenuItem();
  if (OpenTaxpayerTable() != 0 || openRows(0, *quarterlyOption) != 0 || OpenContractorsTable(0) != 0 ||
      OpenEFilingRegisterTable(0) != 0)
    return EndVatMenuItem();
  run();
  return EndVatMenuItem();
}
