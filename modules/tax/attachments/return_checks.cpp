#include "modules/tax/attachments/return_checks.h"

#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/list/attachments_list.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "platform/keys.h"

namespace {

enum : unsigned {
  kMsgCorrectAttachment = 59,  // "Czy chcesz skorygować załącznik?"
  kMsgOrLimited = 136,         // "(jeśli nie, kwota w zeznaniu zostanie ograniczona)"
  kMsgStillDiffers = 156,      // "Niezgodność zeznania z załącznikiem nie została usunięta."
};

// Null: the attachments list's direct opening of the editor, which serves
// the working years before 2018 too.
AttachmentEditorOpener editorOpener = nullptr;

double Amount(DbfField* f) { return f ? f4double(f) : 0; }

// The amounts compared to the grosz.
bool Above(double value, double limit) { return ROUND(value, 2) > ROUND(limit, 2); }

// The editor's controls are bound to the slots of the attachment tables'
// bindings: the slot that holds the field.
const void* SourceOf(DbfField* field) {
  for (TableBinding* b : {&ReturnAttachmentsBinding, &ReturnAttachmentDetailsBinding})
    for (DbfField*& slot : b->fields)
      if (field && slot == field) return &slot;
  return nullptr;
}

void OpenEditor(int callerMode, DbfField* startField, double callerAmount) {
  const void* start = SourceOf(startField);
  if (editorOpener)
    editorOpener(callerMode, start, callerAmount);
  else
    OpenAttachmentEditor(callerMode, start, callerAmount);
}

// The actions open (nested ones counted) and the checks ended with Esc in
// the outermost: the return field and the attachment field of each.
int actionDepth = 0;
std::vector<std::pair<DbfField*, DbfField*>> endedChecks;

bool EndedBefore(DbfField* returnField, DbfField* attachmentField) {
  for (const auto& ended : endedChecks)
    if (ended.first == returnField && ended.second == attachmentField) return true;
  return false;
}
void EndedWithEsc(DbfField* returnField, DbfField* attachmentField) {
  if (actionDepth > 0 && !EndedBefore(returnField, attachmentField))
    endedChecks.emplace_back(returnField, attachmentField);
}

}  // namespace

AttachmentChecksOfOneAction::AttachmentChecksOfOneAction() { ++actionDepth; }
AttachmentChecksOfOneAction::~AttachmentChecksOfOneAction() {
  if (--actionDepth == 0) endedChecks.clear();
}

void SetAttachmentEditorOpener(AttachmentEditorOpener opener) { editorOpener = opener; }

void CheckAttachmentTotal(DbfField* returnField, DbfField* attachmentField, double limit, unsigned firstText,
                          unsigned secondText, DbfField* startField, int callerMode) {
  if (!returnField || !attachmentField) return;
  limit = ZerujMinusowe(limit);
  if (!Above(Amount(returnField), limit)) return;
  if (!EndedBefore(returnField, attachmentField)) {
    do {
      if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(firstText), MSGID(secondText),
                        MSGID(kMsgCorrectAttachment), MSGID(kMsgOrLimited), nullptr) == kKeyEsc) {
        EndedWithEsc(returnField, attachmentField);
        break;
      }
      OpenEditor(callerMode, startField, limit);
    } while (Above(Amount(attachmentField), limit));
  }
  // The return takes the attachment's amount, limited as the question said
  // it would be when the attachment was left above the limit.
  f4assign_double(returnField, MniejszaWartosc(Amount(attachmentField), limit));
}

void CheckAttachmentField(char kind, DbfField* returnField, DbfField* attachmentField, double callerAmount,
                          unsigned firstText, unsigned secondText, DbfField* startField, int callerMode) {
  if (!returnField || !attachmentField || !FindAttachmentOfKind(kind)) return;
  auto differ = [&] { return ROUND(Amount(returnField), 2) != ROUND(Amount(attachmentField), 2); };
  if (!differ() || EndedBefore(returnField, attachmentField)) return;
  do {
    if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(firstText), MSGID(secondText), MSGID(kMsgCorrectAttachment),
                      nullptr) == kKeyEsc) {
      EndedWithEsc(returnField, attachmentField);
      break;
    }
    OpenEditor(callerMode, startField, callerAmount);
  } while (differ());
  if (differ()) Uwaga(MSGID(kMsgStillDiffers));
}
