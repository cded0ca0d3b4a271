/*
 * Turns a field name into a field handle by searching the catalogue layout once per set, then
 * indexing the binding's fields directly; the search runs by itself on the first request.
 */
#include "common/vat/named_fields.h"

#include <cstring>
#include <memory>

#include "common/tables/catalogue.h"
#include "common/tables/layouts.h"

namespace {

void Resolve(NamedFieldSet* set) {
  for (int i = 0; i < set->count; ++i) set->indexes[i] = -1;
  // Set before the layout is read, so a failed read leaves the indexes at -1 and is not repeated
  // for each row.
  set->resolved = true;
  auto layout = std::make_unique<TableLayout>();
  if (ReadTableLayout(FindTableSource(set->file), layout.get(), nullptr, 0) != 0) return;
  for (int i = 0; i < set->count; ++i)
    for (int f = 0; f < layout->boundFields && f < kLayoutMaxFields; ++f)
      if (std::strcmp(layout->fields[f].name, set->names[i]) == 0) {
        set->indexes[i] = f;
        break;
      }
}

}  // namespace

DbfField* FieldOfSet(NamedFieldSet* set, const TableBinding* binding, int which) {
  if (!set->resolved) Resolve(set);
  if (!binding || !binding->table || which < 0 || which >= set->count) return nullptr;
  int index = set->indexes[which];
  return index >= 0 ? binding->fields[index] : nullptr;
}
