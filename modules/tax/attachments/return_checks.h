// The checks an annual return runs where one of its boxes comes from an
// attachment row: a deduction above what the return allows, and a box that
// no longer equals the attachment's.  Each asks whether to correct the
// attachment and, on yes, opens the attachment editor on the row.
#pragma once
#include <cstdint>

struct DbfField;

// A yes opens the attachment editor on the current attachment row with the
// caller mode, the control bound to the start field entered first and the
// caller amount: the attachments list's editor from working year 2018 (the
// editor of the years before is not there: a yes opens nothing and the
// question comes again until Esc).  Another opener can take its place
// (null: the list's again).
using AttachmentEditorOpener = void (*)(int callerMode, const void* startSource, double callerAmount);
void SetAttachmentEditorOpener(AttachmentEditorOpener opener);

// When the return field is above the limit (a negative limit counting 0):
// asks (the two texts, then 59 and 136) and opens the editor on the current
// attachment row with the limit as the caller amount, again while the
// attachment field stays above the limit; Esc ends the asking.  Then the
// return field takes the attachment field's amount (after Esc too).  Within
// one action (below) a pair of fields the user answered with Esc, in this
// check or the next one, is not asked about again.
void CheckAttachmentTotal(DbfField* returnField, DbfField* attachmentField, double limit, unsigned firstText,
                          unsigned secondText, DbfField* startField, int callerMode);

// When the return has an attachment row of the kind (it stays current) and
// the two fields differ: asks (the two texts and 59) and opens the editor
// with the caller amount until they agree or the user answers Esc; warns
// with 156 when they still differ.  The return field is not changed.
// Within one action (below) a pair of fields the user answered with Esc, in
// this check or the one above, is not asked about again, nor warned about.
void CheckAttachmentField(char kind, DbfField* returnField, DbfField* attachmentField, double callerAmount,
                          unsigned firstText, unsigned secondText, DbfField* startField, int callerMode);

// One action of the user that computes the return several times (leaving
// the attachments list, whose pass computes after each kind of attachment):
// while one lasts, the Esc that ended a check ends it for the rest of the
// action, so that the same question does not come back with each
// computation.  Nested ones belong to the outermost; the answers are
// forgotten when it ends.
class AttachmentChecksOfOneAction {
 public:
  AttachmentChecksOfOneAction();
  ~AttachmentChecksOfOneAction();
  AttachmentChecksOfOneAction(const AttachmentChecksOfOneAction&) = delete;
  AttachmentChecksOfOneAction& operator=(const AttachmentChecksOfOneAction&) = delete;
};
