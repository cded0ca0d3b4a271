// The rows of the account structure list (see account_rows.h).
#include "common/accounts/account_rows.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/tables/work_tables.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"

namespace {

// The four amounts of a row, in field order after NAZ and NUM.
constexpr int kAmounts = 4;
constexpr const char* kAmountNames[kAmounts] = {"NET", "VAT", "NIV", "BRU"};
using Sums = std::array<double, kAmounts>;

struct Fields {
  DbfField* name;
  DbfField* number;
  DbfField* amounts[kAmounts];
};

bool Bind(TableBinding* b, Fields* f) {
  f->name = BoundField(b, "NAZ");
  f->number = BoundField(b, "NUM");
  bool ok = b->table && f->name && f->number;
  for (int i = 0; i < kAmounts; ++i) ok = ok && (f->amounts[i] = BoundField(b, kAmountNames[i])) != nullptr;
  return ok;
}

std::string Text(DbfField* field) { return std::string(f4ptr(field), f4len(field)); }

// The target's new row: the name, the number and the amounts.
bool Append(const Fields& target, const std::string& name, const std::string& number, const Sums& sums) {
  DbfTable* t = AccountStructureSumBinding.table;
  if (d4append_start(t, 0) != 0) return false;
  d4blank(t);
  f4assign(target.name, name.c_str());
  f4assign(target.number, number.c_str());
  for (int i = 0; i < kAmounts; ++i) f4assign_double(target.amounts[i], sums[i]);
  return d4append(t) == 0;
}

// The subtotal of the group whose number starts with `prefix`: its
// accumulator appended and cleared.
bool AppendSubtotal(const Fields& target, const std::string& prefix, Sums* sums) {
  std::string number(f4len(target.number), '*');
  number.replace(0, std::min(prefix.size(), number.size()), prefix.substr(0, number.size()));
  bool ok = Append(target, std::string(f4len(target.name), '*'), number, *sums);
  sums->fill(0);
  return ok;
}

}  // namespace

int BuildAccountStructureRows(int grouping) {
  Fields source{}, target{};
  if (!Bind(&AccountStructureBinding, &source) || !Bind(&AccountStructureSumBinding, &target)) return -1;
  const bool level1 = grouping == kGroupLevel1 || grouping == kGroupBoth;
  const bool level3 = grouping == kGroupLevel3 || grouping == kGroupBoth;
  DbfTable* s = AccountStructureBinding.table;
  d4tag_select(s, AccountStructureBinding.tags[0]);
  Sums sums1{}, sums3{};
  std::string previous;
  bool first = true;
  // The subtotals due when the number changes from `previous` to `next`
  // (null: after the last row).
  auto close = [&](const std::string* next) {
    if (level3 && (!next || next->compare(0, 3, previous, 0, 3) != 0) &&
        !AppendSubtotal(target, previous.substr(0, 3), &sums3))
      return false;
    if (level1 && (!next || next->compare(0, 1, previous, 0, 1) != 0) &&
        !AppendSubtotal(target, previous.substr(0, 1), &sums1))
      return false;
    return true;
  };
  int rc = d4top(s);
  for (; rc == 0 && !d4eof(s); rc = d4skip(s, 1)) {
    std::string number = Text(source.number);
    if (!first && !close(&number)) return -1;
    first = false;
    Sums row{};
    for (int i = 0; i < kAmounts; ++i) row[i] = f4double(source.amounts[i]);
    if (!Append(target, Text(source.name), number, row)) return -1;
    previous = number;
    for (int i = 0; i < kAmounts; ++i) {
      sums1[i] += row[i];
      sums3[i] += row[i];
    }
  }
  if (rc < 0) return -1;
  if (!first && !close(nullptr)) return -1;
  d4flush(AccountStructureSumBinding.table);
  return 0;
}
