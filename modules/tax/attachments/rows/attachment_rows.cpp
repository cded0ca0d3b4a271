/*
 * Prepares, appends and counts the attachment rows of the current annual return.
 * StartAttachmentRow fills blank record buffers without storing them; AppendAttachmentRow later
 * stores the row and, where the year has them, a detail row that points back to it by record
 * number. No table may move between the two, or the prepared buffer is replaced. Counting walks
 * the return's rows of one kind and adds their amounts to the caller's AttachmentContext. The
 * return must be current throughout, because its number, kind and identification are read from it.
 */
#include "modules/tax/attachments/rows/attachment_rows.h"

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/rows/row_fields.h"

namespace {

DbfField* Row(const char* name) { return BoundField(&ReturnAttachmentsBinding, name); }
DbfField* Detail(const char* name) { return BoundField(&ReturnAttachmentDetailsBinding, name); }
DbfField* Return(const char* name) { return BoundField(&AnnualReturnsBinding, name); }

char ReturnKind() {
  DbfField* typ = Return("TYP");
  // The blank matches none of the return kinds tested below, so such a return is handled by the
  // default branches.
  return typ ? f4ptr(typ)[0] : ' ';
}

// The kinds whose rows belong to a person kept in A01.
bool KeepsPersonInA01(char kind) {
  return kind == kAttachmentPitB || kind == kAttachmentPitBR || kind == kAttachmentPitWZ || kind == kAttachmentPitZG;
}

// The taxpayer's first name is E03 of the return for these rows.
bool TakesSecondFirstName(char kind, char returnKind) {
  switch (kind) {
    case kAttachmentPit28A:
    case kAttachmentPit28B:
    case kAttachmentPitWZR:
      return true;
    case kAttachmentPitD:
      return returnKind == kReturnPit28;
    case kAttachmentPitO:
      return returnKind == kReturnPit28 || returnKind == kReturnPit28S || returnKind == kReturnPit36LS ||
             returnKind == kReturnPit38;
    default:
      return false;
  }
}

// Returns that hold only the taxpayer's identification.
bool HasTaxpayerOnly(char returnKind) {
  return returnKind == kReturnPit36L || returnKind == kReturnPit36LS || returnKind == kReturnPit38;
}

// The target fields are the same for both persons; only the source in the return differs. For the
// spouse D01 is taken from D02, but on a return that holds the taxpayer alone, such as
// kReturnPit38, the taxpayer's D01 is used even when the spouse is asked for.
void CopyIdentification(char kind, char person) {
  const char returnKind = ReturnKind();
  if (person == kPersonSpouse && !HasTaxpayerOnly(returnKind)) {
    CopyReturnField("D01", "D02");
    CopyReturnField("F01", "F05");
    CopyReturnField("E01", "E05");
    CopyReturnField("DA1", "DA2");
    return;
  }
  CopyReturnField("D01", "D01");
  CopyReturnField("F01", "F01");
  CopyReturnField("E01", TakesSecondFirstName(kind, returnKind) ? "E03" : "E01");
  CopyReturnField("DA1", "DA1");
}

// lock_and_append's routines: the record number the row will get, taken
// under the lock, and the record number the append gave, which wins.
int NumberBeforeAppend(int) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  if (DbfField* rec = Row("REC")) f4assign_long(rec, d4reccount(rows) + 1);
  return 0;
}
int NumberAfterAppend(int done) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  DbfField* rec = Row("REC");
  // Nothing is done when `done` is zero or the number foreseen was right. If REC says 41 and the
  // row landed on 42, REC is corrected and the row written once more; a failed write gives -1.
  if (!done || !rec || f4long(rec) == d4recno(rows)) return 0;
  f4assign_long(rec, d4recno(rows));
  return d4write(rows, d4recno(rows)) == 0 ? 0 : -1;
}

// Whether the current row of the kind counts for the person.
bool CountsForPerson(char kind, char person) {
  // The person is compared only where it decides the count. kAttachmentPitM has it in A02, as its
  // A01 is set to '1' when the row is started. Rows of kAttachmentPitZG hold a person in A01 too,
  // yet count for either.
  switch (kind) {
    case kAttachmentPitB:
    case kAttachmentPitBR:
    case kAttachmentPitWZ:
      return AttachmentMark("A01") == person;
    case kAttachmentPitM:
      return AttachmentMark("A02") == person;
    default:
      return true;
  }
}

}  // namespace

// Slots 0 and 1 gather the totals of all rows, and each row has its own pair: ordinal 2 uses slots
// 4 and 5. The ordinal must be at least 1, since 0 would overwrite the totals. The row's pair is
// assigned but the totals are added to, so each row may be passed only once per context.
void AddPitORowTotals(AttachmentContext* context, int ordinal) {
  const double b = AttachmentSum({"O39", "O41", "O43", "O45", "O47", "O55"});
  const double c = AttachmentSum({"O40", "O42", "O44", "O46", "O48", "O56"});
  context->pitOTotals[2 * ordinal] = b;
  context->pitOTotals[2 * ordinal + 1] = c;
  context->pitOTotals[0] += b;
  context->pitOTotals[1] += c;
  context->pitOChildren += static_cast<int>(AttachmentAmount("K02"));
}

int StartAttachmentRow(char kind, int ordinal, char person, bool blankDetail) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  if (!rows || !AnnualReturnsBinding.table) return -1;
  // Blanking comes first, so that nothing of the record read before is left in fields that are not
  // set below.
  EmptyRecord(rows);
  if (blankDetail && ReturnAttachmentDetailsBinding.table) EmptyRecord(ReturnAttachmentDetailsBinding.table);
  if (DbfField* f = Row("TYP")) f4assign_char(f, kind);
  if (DbfField* f = Row("LPO")) f4assign_int(f, ordinal);
  if (DbfField* f = Row("REK")) f4assign_long(f, CurrentReturnNumber());
  if (DbfField* f = Row("L01")) f4assign_int(f, EnvCurrent()->workingYear);
  // This kind has its person in A02 and a fixed '1' in A01, so it must be handled apart from the
  // kinds that keep the person in A01.
  if (kind == kAttachmentPitM) {
    if (DbfField* f = Row("A02")) f4assign_char(f, person);
    if (DbfField* f = Row("A01")) f4assign_char(f, '1');
  } else if (kind == kAttachmentPitWZR) {
    if (DbfField* f = Row("A01")) f4assign_char(f, kPersonTaxpayer);
  } else if (KeepsPersonInA01(kind)) {
    if (DbfField* f = Row("A01")) f4assign_char(f, person);
  }
  // The kinds without a person belong to the taxpayer.
  CopyIdentification(kind, KeepsPersonInA01(kind) || kind == kAttachmentPitM ? person : kPersonTaxpayer);
  KeepPreparedRowApart();
  return 0;
}

// Assigning a field marks the buffer changed, and CodeBase would write it over the record the
// table stands on at the next move. Clearing the flag prevents that and leaves the prepared values
// in the buffer for the append.
void KeepPreparedRowApart() {
  for (DbfTable* t : {ReturnAttachmentsBinding.table, ReturnAttachmentDetailsBinding.table})
    if (t) d4changed(t, 0);
}

long AppendAttachmentRow(bool withDetail) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  if (!rows) return -1;
  set_pass_inf(0, Row("INF"));
  if (lock_and_append(rows, NumberBeforeAppend, NumberAfterAppend) != 0) return -1;
  // The main row has to be stored first: its record number is what the detail row keeps in REK.
  const long record = d4recno(rows);
  DbfTable* details = ReturnAttachmentDetailsBinding.table;
  // Years before kFirstDetailRowYear have no detail rows, so the main row alone is a full success.
  if (!withDetail || !details || EnvCurrent()->workingYear < kFirstDetailRowYear) return record;
  // The main row is still in its buffer after the append, so kind and ordinal are copied from it
  // and the two rows agree.
  if (DbfField* f = Detail("TYP")) f4assign_char(f, AttachmentMark("TYP"));
  if (DbfField* f = Detail("REK")) f4assign_long(f, record);
  if (DbfField* f = Detail("LPO")) f4assign_int(f, f4int(Row("LPO")));
  set_pass_inf(0, Detail("INF"));
  return lock_and_append(details, nullptr, nullptr) == 0 ? record : -1;
}

int NewPit28BRow(int ordinal) {
  // The amounts counted for this kind are read from the detail row, so a row is not started
  // without that table.
  if (!ReturnAttachmentDetailsBinding.table) return -1;
  return StartAttachmentRow(kAttachmentPit28B, ordinal, kPersonTaxpayer, true);
}

// Adds to the context and does not reset it, so a second call on the same context would count the
// amounts twice.
int CountAttachmentsOfKind(AttachmentContext* context, char person, int* highestOrdinal) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  const long returnNumber = CurrentReturnNumber();
  const char kind = context->attachmentKind;
  if (!rows || returnNumber < 0) return 0;
  KeptPosition keepRow(rows);
  KeptPosition keepDetail(ReturnAttachmentDetailsBinding.table);
  int count = 0;
  bool first = true;
  DbfField* lpo = Row("LPO");
  if (highestOrdinal) *highestOrdinal = 0;
  if (!FindAttachmentOfKind(kind)) return 0;
  // The skip is in the loop header, so each `continue` below still moves on. The walk ends at the
  // first row that no longer matches.
  for (; MatchAttachmentRow(kind); d4skip(rows, 1)) {
    // Taken before the filters below: a kAttachmentPitO row with LPO 4 raises the highest ordinal,
    // though it is not counted.
    if (highestOrdinal && lpo && CountsForPerson(kind, person) && f4int(lpo) > *highestOrdinal)
      *highestOrdinal = f4int(lpo);
    if (kind == kAttachmentPitO) {
      const int ordinal = lpo ? f4int(lpo) : 0;
      if (ordinal < 1 || ordinal > 3) continue;
      AddPitORowTotals(context, ordinal);
      const int children = static_cast<int>(AttachmentAmount("K02"));
      if (children > 0) context->earlierChildren += children;
      // For this kind the result is the ordinal of the last row accepted and not a tally: rows 1
      // and 3 give 3.
      count = ordinal;
      continue;
    }
    if (!CountsForPerson(kind, person)) continue;
    if (kind == kAttachmentPitB) {
      context->pitBExemptRevenue += AttachmentSum({"O37", "O39", "O41"});
      // The first row counted for the person is left out of the partner sums but not of the exempt
      // revenue. With O08 of 100, 200 and 300 and O14 empty, pitBPartnerRevenue grows by 500.
      if (!first) {
        context->pitBPartnerRevenue += AttachmentSum({"O08", "O14"});
        context->pitBPartnerCosts += AttachmentSum({"O10", "O16"});
      }
      first = false;
    } else if (kind == kAttachmentPit28B) {
      context->pit28ReliefAmount += AttachmentAmount("Y.O96") + AttachmentAmount("Y.O98");
      context->pit28RentalAmount += AttachmentAmount("Y.O99") + AttachmentAmount("Y.O102");
    }
    ++count;
  }
  return count;
}
