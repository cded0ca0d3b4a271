// The status and active-mark fills (see records_fills.h).
#include "modules/records/shell/records_fills.h"

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"

namespace {

// Fills the one-character mark of every record whose mark is blank, when
// the first record's is; `rule` gives the mark of the current record.
void FillMarks(DbfTable* table, DbfField* mark, char (*rule)()) {
  if (!table || !mark) return;
  if (d4top(table) != 0 || d4eof(table)) return;
  if (!FieldIsEmpty(mark)) return;
  for (int rc = 0; rc == 0 && !d4eof(table); rc = d4skip(table, 1)) {
    if (!FieldIsEmpty(mark)) continue;
    const char value[2] = {rule(), 0};
    f4assign(mark, value);
    if (d4write(table, d4recno(table)) != 0) break;
  }
  d4top(table);
}

char EquipmentStatus() { return FieldIsEmpty(BoundField(&EquipmentBinding, "DAL")) ? 'A' : 'N'; }

char FixedAssetActive() {
  const TableBinding* b = &FixedAssetsBinding;
  const bool left = f4double(BoundField(b, "WPZ")) > Suma2(BoundField(b, "WUZ"), BoundField(b, "AWO"));
  return left && FieldIsEmpty(BoundField(b, "DLI")) ? 'A' : 'N';
}

}  // namespace

void FillEquipmentStatus() { FillMarks(EquipmentBinding.table, BoundField(&EquipmentBinding, "STA"), EquipmentStatus); }

void FillFixedAssetsActiveMark() {
  FillMarks(FixedAssetsBinding.table, BoundField(&FixedAssetsBinding, "AKT"), FixedAssetActive);
}
