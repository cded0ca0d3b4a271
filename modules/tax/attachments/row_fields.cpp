#include "modules/tax/attachments/row_fields.h"

#include <cstring>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/field_helpers.h"
#include "env/qstr.h"

DbfField* AttachmentField(const char* name) {
  if (std::strncmp(name, "Y.", 2) == 0) return BoundField(&ReturnAttachmentDetailsBinding, name + 2);
  return BoundField(&ReturnAttachmentsBinding, name);
}

DbfField** AttachmentFieldSlot(const char* name) {
  if (!name) return nullptr;
  if (std::strncmp(name, "Y.", 2) == 0)
    return ReturnAttachmentDetailsBinding.table ? BoundFieldSlot(&ReturnAttachmentDetailsBinding, name + 2) : nullptr;
  return ReturnAttachmentsBinding.table ? BoundFieldSlot(&ReturnAttachmentsBinding, name) : nullptr;
}

double AttachmentAmount(const char* name) {
  DbfField* f = AttachmentField(name);
  return f ? f4double(f) : 0;
}

void SetAttachmentAmount(const char* name, double value) {
  if (DbfField* f = AttachmentField(name)) ToFieldCopyDouble(f, value);
}

char AttachmentMark(const char* name) {
  DbfField* f = AttachmentField(name);
  return f ? f4ptr(f)[0] : ' ';
}

double AttachmentSum(std::initializer_list<const char*> names) {
  double sum = 0;
  for (const char* name : names) sum += AttachmentAmount(name);
  return sum;
}

void CopyReturnField(const char* to, const char* from) {
  DbfField* destination = AttachmentField(to);
  DbfField* source = AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, from) : nullptr;
  if (destination && source) ToFieldCopyField(destination, source);
}

double ShareOf(double amount, double percent) { return ROUND(amount * percent / 100, 2); }
