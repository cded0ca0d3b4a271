#include "modules/tax/attachments/declaration_attachments.h"

#include <cmath>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx.h"
#include "modules/tax/attachments/attachment_seeks.h"

namespace {

// Shares are kept with three decimals: closer than that is the same share.
constexpr double kSameShare = 0.0005;

// Marks deleted every detail row that belongs to one of the rows (the
// detail's REK is the row's record number); the table is locked by the
// caller.
void DeleteDetailRows(DbfTable* details, const std::vector<int32_t>& rows) {
  DbfField* rek = BoundField(&ReturnAttachmentDetailsBinding, "REK");
  if (!rek) return;
  d4tag_select(details, ReturnAttachmentDetailsBinding.tags[0]);
  for (int32_t row : rows) {
    for (int rc = d4seek_double(details, row); rc == 0 && !d4eof(details) && f4long(rek) == row;
         rc = d4skip(details, 1)) {
      if (d4deleted(details) > 0) continue;
      d4delete(details);
      d4write(details, d4recno(details));
    }
  }
}

}  // namespace

bool DeleteDeclarationAttachments() {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  DbfField* rek = BoundField(&ReturnAttachmentsBinding, "REK");
  const long number = CurrentReturnNumber();
  if (!rows || !rek || number < 0) return false;
  DbfTable* details = ReturnAttachmentDetailsBinding.table;
  KeptPosition detailPosition(details);

  TableScan scan{};
  const int rc = InitDbScan(&scan, rows, nullptr, 0, kScanSaveRecord | kScanLock | kScanRecordOrder);
  if (rc != 0) {
    DbScan(&scan, kScanSavedTag | kScanBack | kScanRestoreRecord | kScanFreeRecord);
    return false;
  }
  // The detail rows go with their rows: both tables are held before
  // anything is removed, so that a refused lock removes nothing.
  if (details && set_lock(details, -1) != 0) {
    d4unlock(details);
    DbScan(&scan, kScanUnlock | kScanSavedTag | kScanBack | kScanRestoreRecord | kScanFreeRecord);
    return false;
  }
  std::vector<int32_t> removed;
  for (int step = x4top(&scan); step == 0; step = x4skip(&scan, 1)) {
    if (d4deleted(rows) > 0 || f4long(rek) != number) continue;
    d4delete(rows);
    d4write(rows, d4recno(rows));
    removed.push_back(d4recno(rows));
  }
  if (details) {
    DeleteDetailRows(details, removed);
    d4flush(details);
    d4unlock(details);
  }
  d4flush(rows);
  // The saved buffer of a row just removed would bring the row back to
  // whoever writes it: that record is read again instead.
  bool currentRemoved = false;
  for (int32_t r : removed) currentRemoved = currentRemoved || r == scan.savedRecNo;
  const uint32_t restore = currentRemoved ? 0u : uint32_t{kScanRestoreRecord};
  DbScan(&scan, kScanUnlock | kScanSavedTag | kScanBack | restore | kScanFreeRecord);
  return true;
}

bool AddDistinctShare(double share, double* list, int* count, int capacity) {
  if (!(share > 0 && share < 100)) return true;
  for (int i = 0; i < *count; ++i)
    if (std::fabs(list[i] - share) < kSameShare) return true;
  if (*count >= capacity) return false;
  list[(*count)++] = share;
  return true;
}
