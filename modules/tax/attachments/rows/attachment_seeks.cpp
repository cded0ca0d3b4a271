/*
 * Seeks the attachment rows of the current return and checks the row a seek lands on, since a seek
 * alone does not prove kind and return. MatchAttachmentRow is both that check and the loop
 * condition of the walks, and it also moves the detail table to the row it accepts. The finders
 * leave both tables on the row found, while SumPitBIncome puts them back through KeptPosition.
 */
#include "modules/tax/attachments/rows/attachment_seeks.h"

#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "modules/tax/attachments/attachment_kinds.h"

namespace {

enum : unsigned {
  kMsgNoPitB = 33,  // "Brak załącznika PIT/B"
};

DbfField* Row(const char* name) { return BoundField(&ReturnAttachmentsBinding, name); }

long ReturnNumber() {
  DbfField* rec = BoundField(&AnnualReturnsBinding, "REC");
  return AnnualReturnsBinding.table && rec ? f4long(rec) : -1;
}

// The attachment row of the person and ordinal (only the kind and return
// checked by MatchAttachmentRow).
bool IsPersonRow(char person, int ordinal) {
  DbfField* a01 = Row("A01");
  DbfField* lpo = Row("LPO");
  return a01 && lpo && f4ptr(a01)[0] == person && f4int(lpo) == ordinal;
}

}  // namespace

long CurrentReturnNumber() { return ReturnNumber(); }

double CurrentReturnAmount(const char* name) {
  DbfTable* t = ReturnAmountsBinding.table;
  DbfField* rek = BoundField(&ReturnAmountsBinding, "REK");
  DbfField* f = BoundField(&ReturnAmountsBinding, name);
  const long number = CurrentReturnNumber();
  if (!t || !rek || !f || number < 0) return 0;
  // The amounts table moves only when its current record is another return's. The seek then leaves
  // tag 0 selected and the new record current, so repeated calls for one return cost no further
  // seek.
  if (d4eof(t) || d4recno(t) < 1 || f4long(rek) != number) {
    d4tag_select(t, ReturnAmountsBinding.tags[0]);
    if (d4seek_double(t, static_cast<double>(number)) != 0) return 0;
  }
  return f4double(f);
}

KeptPosition::KeptPosition(DbfTable* t) : table(t) {
  if (!table) return;
  tag = d4tag_selected(table);
  record = d4recno(table);
}

KeptPosition::~KeptPosition() {
  if (!table) return;
  // The tag goes back before the record, so that a caller's d4skip goes on in its own order. A
  // number outside the table, such as 41 kept at the end of 40 records, leads to the end again.
  d4tag_select(table, tag);
  if (record >= 1 && record <= d4reccount(table))
    d4go(table, record);
  else
    d4go_eof(table);
}

bool MatchAttachmentRow(char kind) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  DbfField* typ = Row("TYP");
  DbfField* rek = Row("REK");
  const long returnNumber = ReturnNumber();
  if (!rows || !typ || !rek || returnNumber < 0 || d4eof(rows) || d4recno(rows) < 1) return false;
  if (f4ptr(typ)[0] != kind || f4long(rek) != returnNumber) return false;
  // Detail rows are keyed by the attachment row's record number, not by its ordinal. Without a
  // match the table goes to its end, so that another row's details are not taken for this one's.
  if (DbfTable* details = ReturnAttachmentDetailsBinding.table) {
    d4tag_select(details, ReturnAttachmentDetailsBinding.tags[0]);
    if (d4seek_double(details, d4recno(rows)) != 0) d4go_eof(details);
  }
  return true;
}

bool FindAttachmentOfKind(char kind) {
  const long returnNumber = ReturnNumber();
  if (!ReturnAttachmentsBinding.table || returnNumber < 0) return false;
  return SeekDeclAttachmentKind(kind, returnNumber) == 0 && MatchAttachmentRow(kind);
}

bool FindAttachmentOfKindPerson(char kind, char person, int ordinal) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  const long returnNumber = ReturnNumber();
  if (!rows || returnNumber < 0 || SeekDeclAttachment(kind, returnNumber, ordinal) != 0) return false;
  // The rows of both persons share the ordinals: step over the other one's.
  DbfField* lpo = Row("LPO");
  // With rows 1 P and 1 M, a search for M lands on P, skips once and returns on M. A higher
  // ordinal ends the walk.
  for (; MatchAttachmentRow(kind) && lpo && f4int(lpo) == ordinal; d4skip(rows, 1))
    if (IsPersonRow(person, ordinal)) return true;
  return false;
}

double SumPitBIncome(char person) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  const long returnNumber = ReturnNumber();
  if (!rows || returnNumber < 0) return 0;
  KeptPosition keepRow(rows);
  KeptPosition keepDetail(ReturnAttachmentDetailsBinding.table);
  DbfField* a01 = Row("A01");
  DbfField* o27 = Row("O27");
  // Set by a row of either person: a return with the spouse's rows only gives the taxpayer 0
  // without the warning.
  bool any = false;
  double income = 0;
  if (SeekDeclAttachmentKind(kAttachmentPitB, returnNumber) == 0)
    for (; MatchAttachmentRow(kAttachmentPitB); d4skip(rows, 1)) {
      any = true;
      if (a01 && o27 && f4ptr(a01)[0] == person) income += f4double(o27);
    }
  if (!any) {
    Uwaga(MSGID(kMsgNoPitB));
    return 0;
  }
  return income;
}
