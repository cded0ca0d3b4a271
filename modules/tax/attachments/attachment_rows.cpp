/*
 * Prepares a new PIT-28/B row in memory by blanking the buffers and then filling in what ties it
 * to the current return.
 */
#include "modules/tax/attachments/attachment_rows.h"

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/environment.h"
#include "env/field_helpers.h"
#include "modules/tax/attachments/attachment_kinds.h"

namespace {

DbfField* Row(const char* name) { return BoundField(&ReturnAttachmentsBinding, name); }
DbfField* Return(const char* name) { return BoundField(&AnnualReturnsBinding, name); }

// When either field is missing the copy is skipped and the destination stays blank.
void Copy(const char* to, const char* from) {
  DbfField* destination = Row(to);
  DbfField* source = Return(from);
  if (destination && source) ToFieldCopyField(destination, source);
}

}  // namespace

int NewPit28BRow(int ordinal) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  DbfTable* details = ReturnAttachmentDetailsBinding.table;
  // Tested before blanking, so a failure leaves both buffers untouched.
  if (!rows || !details || !AnnualReturnsBinding.table) return -1;
  EmptyRecord(rows);
  EmptyRecord(details);
  if (DbfField* f = Row("TYP")) f4assign_char(f, kAttachmentPit28B);
  if (DbfField* f = Row("LPO")) f4assign_int(f, ordinal);
  // Links the row to its return; 0 when the return has no REC field.
  if (DbfField* f = Row("REK")) f4assign_long(f, Return("REC") ? f4long(Return("REC")) : 0);
  if (DbfField* f = Row("L01")) f4assign_int(f, EnvCurrent()->workingYear);
  Copy("D01", "D01");
  Copy("F01", "F01");
  Copy("E01", "E03");
  Copy("DA1", "DA1");
  return 0;
}
