#include "modules/tax/attachments/declaration_attachments.h"

#include <cmath>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"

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

namespace {
// A share the lists take: strictly between 0 and 100 and not listed yet.
bool NewShare(double share, const double* list, std::size_t count) {
  if (!(share > 0 && share < 100)) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (std::fabs(list[i] - share) < kSameShare) return false;
  return true;
}
}  // namespace

bool AddDistinctShare(double share, double* list, int* count, int capacity) {
  if (!NewShare(share, list, static_cast<std::size_t>(*count))) return true;
  if (*count >= capacity) return false;
  list[(*count)++] = share;
  return true;
}

void AddDistinctShare(double share, std::vector<double>* list) {
  if (NewShare(share, list->data(), list->size())) list->push_back(share);
}

bool RemoveReturnWithItsRows(const char* receiptField, const char* sentField, const char* sentText,
                             void (*deleteAmounts)(long rec)) {
  auto mark = [](const char* name) {
    DbfField* f = AnnualReturnsBinding.table && name ? BoundField(&AnnualReturnsBinding, name) : nullptr;
    return f && f4len(f) > 0 ? f4ptr(f)[0] : ' ';
  };
  if (mark(receiptField) == 'T') {
    MessageWindow(kMwWarning, "Deklaracja została wysłana do M.F. i pobrano UPO !"_cp, "Nie można jej usunąć."_cp,
                  nullptr);
    return false;
  }
  if (mark(sentField) == 'T' &&
      MessageWindow(kMwQuestion | kMwYesEsc, sentText, "Czy na pewno chcesz ją usunąć ?"_cp, " ", nullptr) ==
          kKeyEsc)
    return false;
  if (!DeleteDeclarationAttachments()) return false;
  DbfField* rec = BoundField(&AnnualReturnsBinding, "REC");
  if (deleteAmounts && rec) deleteAmounts(f4long(rec));
  DbfField* n49 = BoundField(&AnnualReturnsBinding, "N49");
  const long link = n49 ? f4long(n49) : 0;
  if (DbfTable* reg = EFilingRegisterBinding.table; reg && link >= 1 && link <= d4reccount(reg)) {
    const int32_t position = d4recno(reg);
    if (d4go(reg, static_cast<int32_t>(link)) == 0 && !d4deleted(reg)) {
      DbfField* sent = BoundField(&EFilingRegisterBinding, "WYS");
      if (!sent || f4ptr(sent)[0] != 'T') DeleteExportEntry(link);
    }
    if (position >= 1 && position <= d4reccount(reg)) d4go(reg, position);
  }
  return true;
}
