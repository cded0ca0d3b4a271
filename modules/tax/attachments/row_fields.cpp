#include "modules/tax/attachments/row_fields.h"

#include <cstring>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/field_helpers.h"
#include "env/qstr.h"

DbfField* AttachmentField(const char* name) {
  if (std::strncmp(name, "Y.", 2) == 0) {
    if (!ReturnAttachmentDetailsBinding.table) return nullptr;
    return BoundField(&ReturnAttachmentDetailsBinding, name + 2);
  }
  if (!ReturnAttachmentsBinding.table) return nullptr;
  return BoundField(&ReturnAttachmentsBinding, name);
}

double AttachmentAmount(const char* name) {
  DbfField* f = AttachmentField(name);
  return f ? f4double(f) : 0;
}

void SetAttachmentAmount(const char* name, double value) {
  if (DbfField* f = AttachmentField(name)) ToFieldCopyDouble(f, value);
}

double ShareOf(double amount, double percent) { return ROUND(amount * percent / 100, 2); }
