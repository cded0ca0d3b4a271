// The tax offices, the countries and the pay components of a new
// installation from the lists committed with the program (see
// official_lists.h).
#include "common/tables/official_lists.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/text/resource_dir.h"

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

// Fills the open table of the binding with `rows` (each the texts of the
// columns, in order) when it holds no record at all; see official_lists.h.
// A numeric field takes its column's number, with its decimals.
int FillWithRows(TableBinding* binding, const char* const* fields, const char* counterField,
                 const std::vector<std::vector<std::string>>& rows) {
  DbfTable* t = binding ? binding->table : nullptr;
  if (!t || rows.empty()) return 0;
  const int32_t count = d4reccount(t);
  if (count < 0 || count >= static_cast<int32_t>(rows.size())) return 0;
  DbfField* columns[kListColumns] = {};
  for (int i = 0; i < kListColumns && fields[i]; ++i)
    if (!(columns[i] = BoundField(binding, fields[i]))) return 0;
  DbfField* counter = counterField ? BoundField(binding, counterField) : nullptr;

  // Another station may be filling the same new table.  Its lock is waited
  // for (so that a table seen part-filled is seen whole afterwards), and under
  // the lock the count tells whether the table is still empty.
  if (set_lock(t, -1) != 0) return 0;
  int added = 0;
  if (d4reccount(t) == 0) {
    for (const auto& row : rows) {
      if (d4append_start(t, 0) != 0) {
        added = -1;
        break;
      }
      d4blank(t);
      for (std::size_t i = 0; i < kListColumns && i < row.size() && columns[i]; ++i) {
        if (f4type(columns[i]) == 'N' && f4decimals(columns[i]) > 0)
          f4assign_double(columns[i], std::atof(row[i].c_str()));
        else if (f4type(columns[i]) == 'N')
          f4assign_long(columns[i], std::atol(row[i].c_str()));
        else
          f4assign_n(columns[i], row[i].data(), static_cast<uint32_t>(row[i].size()));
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

// The entries of the list resource (none when the program lacks it).
std::vector<std::vector<std::string_view>> ListEntries(int resource) {
  const ResourceEntry* list = FindResource(ExecutableInstance, resource);
  if (!list) return {};
  return Entries(std::string_view(reinterpret_cast<const char*>(list->data), list->size));
}

int FillFromList(TableBinding* binding, const ListShape& shape) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& entry : ListEntries(shape.resource)) rows.emplace_back(entry.begin(), entry.end());
  return FillWithRows(binding, shape.columns, shape.counter, rows);
}

// ---- the days off ---------------------------------------------------------------------

// Easter Sunday of a Gregorian year (the anonymous algorithm): its month
// and day.
void EasterSunday(int year, int* month, int* day) {
  const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4, f = (b + 8) / 25,
            g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4,
            l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
  *month = (h + l - 7 * m + 114) / 31;
  *day = (h + l - 7 * m + 114) % 31 + 1;
}

using std::chrono::sys_days;
sys_days Day(int year, int month, int day) {
  return sys_days(std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                  std::chrono::day(static_cast<unsigned>(day)));
}

// The days off of the list's rules (DAY;FIRST;LAST;NAME, DAY either MMDD
// or E and the days after Easter Sunday), year by year in date order:
// each row the date CCYYMMDD and the name.
std::vector<std::vector<std::string>> DaysOffRows() {
  struct Rule {
    bool easter;
    int month, day, offset, first, last;
    std::string name;
  };
  std::vector<Rule> rules;
  int first = 0, last = 0;
  for (const auto& entry : ListEntries(kDaysOffListResource)) {
    if (entry.size() < 4) continue;
    Rule r{};
    const std::string day(entry[0]);
    r.easter = !day.empty() && (day[0] == 'E' || day[0] == 'e');
    if (r.easter) r.offset = std::atoi(day.c_str() + 1);
    else if (day.size() == 4) r.month = std::atoi(day.substr(0, 2).c_str()), r.day = std::atoi(day.substr(2).c_str());
    else continue;
    r.first = std::atoi(std::string(entry[1]).c_str());
    r.last = std::atoi(std::string(entry[2]).c_str());
    if (r.first <= 0 || r.last < r.first) continue;
    r.name = std::string(entry[3]);
    first = first == 0 ? r.first : std::min(first, r.first);
    last = std::max(last, r.last);
    rules.push_back(std::move(r));
  }
  std::vector<std::vector<std::string>> rows;
  for (int year = first; first > 0 && year <= last; ++year) {
    int easterMonth = 0, easterDay = 0;
    EasterSunday(year, &easterMonth, &easterDay);
    const sys_days easter = Day(year, easterMonth, easterDay);
    std::vector<std::pair<sys_days, const std::string*>> days;
    for (const Rule& r : rules)
      if (year >= r.first && year <= r.last)
        days.emplace_back(r.easter ? easter + std::chrono::days(r.offset) : Day(year, r.month, r.day), &r.name);
    std::sort(days.begin(), days.end());
    for (const auto& [day, name] : days) {
      const std::chrono::year_month_day date(day);
      char text[16];
      std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
      rows.push_back({text, *name});
    }
  }
  return rows;
}

}  // namespace

int FillTaxScaleFromList(TableBinding* binding, int year) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& entry : ListEntries(kTaxScaleListResource))
    if (entry.size() >= 4 && std::atoi(std::string(entry[0]).c_str()) == year)
      rows.emplace_back(entry.begin() + 1, entry.end());
  static const char* const kFields[kListColumns] = {"PODS", "PODA", "PROC"};
  return FillWithRows(binding, kFields, nullptr, rows);
}

int FillDaysOffFromList(TableBinding* binding) {
  static const char* const kFields[kListColumns] = {"DAT", "INF"};
  return FillWithRows(binding, kFields, nullptr, DaysOffRows());
}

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
