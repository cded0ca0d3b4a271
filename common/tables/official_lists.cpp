// The tax offices, the countries and the pay components of a new
// installation from the lists committed with the program (see
// official_lists.h).
#include "common/tables/official_lists.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx.h"
#include "env/environment.h"
#include "env/resource_dir.h"

namespace {

// A list: its resource, the fields its columns fill (the unused last ones
// null), and the field numbering the records from 1 (or null).  A numeric
// field takes its column's number.
constexpr int kListColumns = 9;
struct ListShape {
  int resource;
  const char* columns[kListColumns];
  const char* counter;
};
constexpr ListShape kTaxOffices{kTaxOfficesListResource, {"XML", "SKN", "NAZ", nullptr}, "KOD"};
constexpr ListShape kCountries{kCountriesListResource, {"KKR", "SUE", "KRA", "KOD"}, nullptr};
constexpr ListShape kPayComponents{
    kPayComponentsListResource, {"KGS", "KZU", "ROD", "POD", "ZUS", "OBN", "SRE", "PLC", "NA1"}, nullptr};

// The entries of a list text: its lines other than remarks and blank lines,
// each cut at ';' into its columns.
std::vector<std::vector<std::string_view>> Entries(std::string_view text) {
  std::vector<std::vector<std::string_view>> entries;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view>& columns = entries.emplace_back();
    for (;;) {
      std::size_t cut = line.find(';');
      columns.push_back(line.substr(0, cut));
      if (cut == std::string_view::npos) break;
      line.remove_prefix(cut + 1);
    }
  }
  return entries;
}

int FillFromList(TableBinding* binding, const ListShape& shape) {
  DbfTable* t = binding ? binding->table : nullptr;
  if (!t) return 0;
  const ResourceEntry* list = FindResource(ExecutableInstance, shape.resource);
  if (!list) return 0;
  const auto entries = Entries(std::string_view(reinterpret_cast<const char*>(list->data), list->size));
  const int32_t count = d4reccount(t);
  if (count < 0 || count >= static_cast<int32_t>(entries.size())) return 0;
  DbfField* columns[kListColumns] = {};
  for (int i = 0; i < kListColumns && shape.columns[i]; ++i)
    if (!(columns[i] = BoundField(binding, shape.columns[i]))) return 0;
  DbfField* counter = shape.counter ? BoundField(binding, shape.counter) : nullptr;

  // Another station may be filling the same new table.  Its lock is waited
  // for (so that a table seen part-filled is seen whole afterwards), and under
  // the lock the count tells whether the table is still empty.
  if (set_lock(t, -1) != 0) return 0;
  int added = 0;
  if (d4reccount(t) == 0) {
    for (const auto& entry : entries) {
      if (d4append_start(t, 0) != 0) {
        added = -1;
        break;
      }
      d4blank(t);
      for (std::size_t i = 0; i < kListColumns && i < entry.size() && columns[i]; ++i) {
        if (f4type(columns[i]) == 'N') f4assign_long(columns[i], std::atol(std::string(entry[i]).c_str()));
        else f4assign_n(columns[i], entry[i].data(), static_cast<uint32_t>(entry[i].size()));
      }
      if (counter) f4assign_long(counter, added + 1);
      if (d4append(t) != 0) {
        added = -1;
        break;
      }
      ++added;
    }
  }
  int flushed = d4flush(t);
  d4unlock(t);
  if (added > 0) d4top(t);
  return flushed != 0 ? -1 : added;
}

}  // namespace

int WithCountriesTable(int (*use)(DbfTable* table, void* context), void* context, int unavailable) {
  const bool wasOpen = CountriesBinding.table != nullptr;
  if (!wasOpen && (OpenCountriesTable(0) != 0 || !CountriesBinding.table)) return unavailable;
  DbfTable* t = CountriesBinding.table;
  DbfTag* tag = d4tag_selected(t);
  const int32_t record = d4recno(t);
  const int answer = use(t, context);
  if (wasOpen) {
    d4tag_select(t, tag);
    if (record >= 1 && record <= d4reccount(t)) d4go(t, record);
  } else {
    d4close(t);
    CountriesBinding.table = nullptr;
  }
  return answer;
}

int FillTaxOfficesFromList(TableBinding* binding) { return FillFromList(binding, kTaxOffices); }
int FillCountriesFromList(TableBinding* binding) { return FillFromList(binding, kCountries); }
int FillPayComponentsFromList(TableBinding* binding) { return FillFromList(binding, kPayComponents); }
