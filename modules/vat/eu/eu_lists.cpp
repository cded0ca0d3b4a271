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
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx.h"
#include "env/field_helpers.h"
#include "env/screen/screen.h"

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

int EuRowRelation(DbfTable* rows, DbfField* code, intptr_t filters) {
  if (d4deleted(rows)) return 40;
  if (DbfTable* k = ContractorsBinding.table) {
    DbfTag* saved = d4tag_selected(k);
    d4tag_select(k, ContractorsBinding.tags[1]);
    const int rc = d4seek(k, QuickStr(MaxFldQStr(code), 20, kQsUpper));
    if (rc < 0) return -1;
    if (rc != 0) d4blank(k);
    d4tag_select(k, saved);
  }
  return FilterRoutine(filters);
}

void RunEuBrowse(const EuBrowse& e) {
  d4tag_select(e.table, e.tag);
  BrowseDefinition* b = nullptr;
  if (e.menu < 0 || allocate_browse(&b, e.table, e.tag, e.columns, e.menu) != 0) return;
  b->title = e.title;
  b->printTitle = e.title;
  b->textControls = e.panel;
  b->textPage = e.page;
  b->textPageLines = e.pageRows;
  b->historyField = e.history;
  b->keyHook = e.keyHook;
  b->filter = e.relation;
  b->filterValue = reinterpret_cast<intptr_t>(e.filters);
  add_help_line();
  if (e.hintKey) set_fun_help(e.hintKey, e.hintText, 1);
  zrob_browse(e.pageRows + 2, 0, 0);
  remove_help_line();
  free_browse(&b);
}

int RedrawEuList(DbfTable* table, int32_t record) {
  if (!CurrentBrowse()) return 0;
  // A record past the table's end (where a scan stops) starts the list at its top.
  const bool inTable = table && record >= 1 && record <= d4reccount(table);
  if (inTable) d4go(table, record);
  return browse_call(0, inTable ? record : 0) == 0 ? 0 : -3;
}
