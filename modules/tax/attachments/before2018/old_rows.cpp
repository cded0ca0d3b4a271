/*
 * Prepares an attachment row of the current return for editing. PrepareAttachmentRowOld is the way
 * in: in edit mode 1 it reads kind and ordinal from the current row, otherwise it gets a kind,
 * counts the rows of that kind and hands over to its row maker. The makers work through shared
 * table bindings, not through passed records, so the return must be current before they run. Those
 * defined here fill the fields first and pass the row on last, to KeepPreparedRowApart or, for an
 * appending import, to AppendAttachmentRow.
 */
#include "modules/tax/attachments/before2018/old_rows.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/rows/new_rows.h"
#include "modules/tax/attachments/rows/pit28_rows.h"
#include "modules/tax/attachments/rows/pitb_rows.h"
#include "modules/tax/attachments/rows/prepare_row.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/attachments/shares/shares.h"

namespace {

enum : unsigned {
  kMsgNoPitBRBeyond = 150,  // "Nie ma potrzeby dopisania kolejnego załącznika PIT/BR."
  kMsgAlreadyStored = 242,  // "Taki załącznik jest już zapisany."
};

constexpr int kFirstYearOfPitBR = 2016;   // PIT/BR offered, PIT/O marks A15, A16, the 2 % revenue
constexpr int kYearOfPitUZ = 2014;
constexpr double kSameShare = 0.0005;

int WorkingYear() { return EnvCurrent()->workingYear; }
DbfField* Return(const char* name) { return BoundField(&AnnualReturnsBinding, name); }
// A field that is not there reads as a blank, so comparing the result with a mark simply fails.
char ReturnMark(const char* name) {
  DbfField* f = Return(name);
  return f ? f4ptr(f)[0] : ' ';
}
double ReturnValue(const char* name) {
  DbfField* f = Return(name);
  return f ? f4double(f) : 0;
}
void SetMark(const char* name, char mark) {
  if (DbfField* f = AttachmentField(name)) f4assign_char(f, mark);
}
// Both fields must exist; otherwise the destination keeps what it holds.
void CopyFromReturn(const char* to, const char* from) {
  DbfField* destination = AttachmentField(to);
  if (destination && Return(from)) ToFieldCopyField(destination, Return(from));
}
double LumpSum(const char* name) {
  DbfField* f = BoundField(&LumpSumTaxAdvancesBinding, name);
  return f ? f4double(f) : 0;
}
// Shares are percentages held as doubles, so 100 is matched within a tolerance: 99.9996 passes,
// 99.9990 does not. A missing share field reads as 0 through LumpSum and so is not whole.
bool Whole(double share) { return share > 100 - kSameShare && share < 100 + kSameShare; }

// The kinds a return offers in these years, in their order, and the kind
// the list starts on; an empty list for the returns that have none.
struct OldKinds {
  // One character for each kind, compared elsewhere with the kAttachment constants; an empty
  // string offers nothing.
  const char* kinds;
  char start;
};
OldKinds OfferedOld(char returnKind, int year) {
  switch (returnKind) {
    case kReturnPit28:
      return {"1246", kAttachmentPit28A};
    case kReturnPit36:
      // Kind '7' is offered in 2014 alone, so that year is tested first: 2014 gives "34567", 2015
      // "3456", 2016 and later "34568".
      if (year == kYearOfPitUZ) return {"34567", kAttachmentPitB};
      return {year >= kFirstYearOfPitBR ? "34568" : "3456", kAttachmentPitB};
    case kReturnPit36L:
      return {year >= kFirstYearOfPitBR ? "38" : "3", kAttachmentPitB};
    case kReturnPit37:
      return {"64", kAttachmentPitO};
    default:
      return {"", 0};
  }
}

char ChooseKindOld(char returnKind) {
  // The second character is looked at only when the first is not the terminating null, so an empty
  // list is never read past its end.
  const OldKinds offered = OfferedOld(returnKind, WorkingYear());
  // A PIT-36L before 2016 has PIT/B only: no list.
  if (offered.kinds[0] && !offered.kinds[1]) return offered.kinds[0];
  return static_cast<char>(ChooseAttachmentKind(offered.kinds, offered.start));
}

bool IsLinearReturn() { return ReturnMark("TYP") == kReturnPit36L; }

}  // namespace

int CountAttachmentRowsOld(const AttachmentContext* context) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  if (!context || !rows) return 0;
  // The walk below moves the current record, so the positions of the rows and their details are
  // held for the length of the count. Counting stops at the first row that no longer matches.
  KeptPosition keep(rows);
  KeptPosition keepDetail(ReturnAttachmentDetailsBinding.table);
  int count = 0;
  if (FindAttachmentOfKind(context->attachmentKind))
    for (; MatchAttachmentRow(context->attachmentKind); d4skip(rows, 1)) ++count;
  return count;
}

int NewPit28BRowOld(int ordinal) {
  if (StartAttachmentRow(kAttachmentPit28B, ordinal, kPersonTaxpayer, true) != 0) return -1;
  KeepPreparedRowApart();
  return 0;
}

int NewPitORowOld(int ordinal) {
  if (NewPitORow(ordinal) != 0) return -1;
  // The children's marks A15 and A16 came with the forms of 2016; A17 later.
  SetMark("A17", ' ');
  if (WorkingYear() < kFirstYearOfPitBR) {
    SetMark("A15", ' ');
    SetMark("A16", ' ');
  }
  KeepPreparedRowApart();
  return 0;
}

int NewPitUZRowOld() {
  if (StartAttachmentRow(kAttachmentPitUZ, 1, kPersonTaxpayer, true) != 0) return -1;
  CopyFromReturn("D02", "D02");
  CopyFromReturn("F02", "F05");
  CopyFromReturn("E02", "E05");
  CopyFromReturn("DA2", "DA2");
  SetAttachmentAmount("O01", ReturnValue("O09") + ReturnValue("O43"));
  SetAttachmentAmount("O02", ReturnValue("O10") + ReturnValue("O44"));
  SetAttachmentAmount("O06", ReturnValue("O52"));
  SetAttachmentAmount("O08", CurrentReturnAmount("O88"));
  // O06 and O08 must be set by now. With O05 at 0, O08 at 1000 and O06 at 400 the result is 600;
  // with O08 at 300 it would be -100 and is held to 0.
  SetAttachmentAmount(
      "O09", std::max(0.0, AttachmentAmount("O05") + AttachmentAmount("O08") - AttachmentAmount("O06")));
  KeepPreparedRowApart();
  return 0;
}

int ImportPit28ARowsOld(bool append) {
  if (!PartnersBinding.table) return -1;
  // Remembers whether this call opened the taxpayer table, because one found open is left open
  // below.
  const bool payerOpened = !TaxpayerBinding.table && OpenTaxpayerTable() == 0;
  if (StartAttachmentRow(kAttachmentPit28A, 1, kPersonTaxpayer, true) != 0) return -1;
  auto firm = [](const char* name) { return BoundField(&TaxpayerBinding, name); };
  if (DbfField* f = AttachmentField("I01"); f && firm("DZI")) ToFieldCopyField(f, firm("DZI"));
  if (DbfField* f = AttachmentField("I02"))
    ToFieldCopyMaxString(f, JoinNameAddress(firm("KOD"), firm("POC"), firm("MIA"), nullptr, nullptr, nullptr));
  if (DbfField* f = AttachmentField("I03"))
    ToFieldCopyMaxString(f, JoinNameAddress(nullptr, firm("POC"), firm("MIA"), firm("ULI"), firm("NRD"), firm("NRM")));
  // Boxes 8 to 14: the activity amount and the further amount of each rate,
  // the rental of the further amounts at 8.5 %.
  struct Box {
    const char* box;
    const char* activity;
    const char* further;
    const char* furtherShare;
  } const boxes[] = {{"O01", "EHA", "IHA", "UHA"}, {"O02", "EPR", "IPR", "UPR"}, {"O03", "EUS", nullptr, nullptr},
                     {"O04", "ENI", "INI", "UNI"}, {"O05", "EUI", "IUI", "UUI"}, {"O06", "EWZ", "IWZ", "UWZ"},
                     {"O07", nullptr, "IUS", "UUS"}};
  double sums[7] = {}, twoPercent = 0;
  ForEachPartnerLumpSumAdvance([&] {
    // An advance's activity amount counts only when UDZ is 100 %, and a further amount only when
    // its own share is. With UDZ 100, EHA 1000, IHA 500 and UHA 50, O01 gains 1000. The null tests
    // come first because O03 has no further amount and O07 no activity amount.
    const bool whole = Whole(LumpSum("UDZ"));
    for (int i = 0; i < 7; ++i) {
      if (boxes[i].activity && whole) sums[i] += LumpSum(boxes[i].activity);
      if (boxes[i].further && Whole(LumpSum(boxes[i].furtherShare))) sums[i] += LumpSum(boxes[i].further);
    }
    // Summed whatever the shares are; it reaches O08 only from 2016.
    twoPercent += LumpSum("ERO");
  });
  for (int i = 0; i < 7; ++i) SetAttachmentAmount(boxes[i].box, sums[i]);
  if (WorkingYear() >= kFirstYearOfPitBR) SetAttachmentAmount("O08", twoPercent);
  if (payerOpened && TaxpayerBinding.table) {
    d4close(TaxpayerBinding.table);
    // Cleared because the code tests this pointer to tell whether the table is open.
    TaxpayerBinding.table = nullptr;
  }
  if (!append) {
    KeepPreparedRowApart();
    return 0;
  }
  return AppendAttachmentRow(false) < 0 ? -1 : 0;
}

bool BuildPit28BRowsOld() {
  static const Pit28BRowsForm kOldForm = {NewPit28BRowOld, ComputeAttachmentSharesOld};
  return BuildPit28BRows(kOldForm);
}

int PrepareAttachmentRowOld(AttachmentContext* context, int* ordinal) {
  if (!context || !ordinal) return 0;
  if (context->editMode == 1) {
    DbfField* typ = AttachmentField("TYP");
    context->attachmentKind = typ ? f4ptr(typ)[0] : 0;
    *ordinal = static_cast<int>(AttachmentAmount("LPO"));
    // O12 of a PIT/BR row with K01 equal to 1 is summed afresh at each opening, since the PIT/B
    // income may have changed since the row was stored. Without an A01 field the taxpayer's income
    // is taken.
    if (context->attachmentKind == kAttachmentPitBR && static_cast<int>(AttachmentAmount("K01")) == 1) {
      DbfField* a01 = AttachmentField("A01");
      const double income = SumPitBIncome(a01 ? f4ptr(a01)[0] : kPersonTaxpayer);
      SetAttachmentAmount("O12", income);
    }
    return 1;
  }
  const char returnKind = ReturnMark("TYP");
  const bool linear = IsLinearReturn();
  // Inside the switch, `continue` goes back to the choice of kind after a message, while leaving
  // the choice empty ends with 0.
  for (;;) {
    const char kind = ChooseKindOld(returnKind);
    if (!kind) return 0;
    // Must be set before the count, which reads the kind from the context.
    context->attachmentKind = kind;
    const int count = CountAttachmentRowsOld(context);
    *ordinal = count + 1;
    const bool first = count == 0;
    switch (kind) {
      case kAttachmentPit28A:
      case kAttachmentPitD:
      case kAttachmentPitUZ:
        // These three kinds allow one row per return.
        if (!first) {
          Uwaga(MSGID(kMsgAlreadyStored));
          continue;
        }
        if (kind == kAttachmentPit28A) ImportPit28ARowsOld(false);
        if (kind == kAttachmentPitD) NewPitDRow();
        if (kind == kAttachmentPitUZ) NewPitUZRowOld();
        return 1;
      case kAttachmentPit28B:
        // The builder is tried only while no such row exists. When it succeeds there is nothing
        // left to edit, so the kind is cleared and 0 returned; otherwise a single row is started
        // by hand.
        if (first && BuildPit28BRowsOld()) {
          context->attachmentKind = 0;
          return 0;
        }
        NewPit28BRowOld(*ordinal);
        return 1;
      case kAttachmentPitB: {
        if (first && BuildAttachmentRows(linear)) {
          context->attachmentKind = 0;
          return 0;
        }
        // The first PIT/B row goes to the taxpayer without asking; the person is asked for from
        // the second on.
        const char person = first ? kPersonTaxpayer : ChooseAttachmentPerson(kind, returnKind);
        NewPitBRow(*ordinal, person);
        return 1;
      }
      case kAttachmentPitM: {
        const char person = ChooseAttachmentPerson(kind, returnKind);
        if (NewPitMRow(*ordinal, person) != 0) {
          Uwaga(MSGID(kMsgAlreadyStored));
          continue;
        }
        return 1;
      }
      case kAttachmentPitO:
        NewPitORowOld(*ordinal);
        return 1;
      case kAttachmentPitBR: {
        const char person = ChooseAttachmentPerson(kind, returnKind);
        // Summed before the new row is started and written into it afterwards, and only when its
        // K01 is 1.
        const double income = SumPitBIncome(person);
        if (NewPitBRRow(context, *ordinal, person, first) != 0) {
          Uwaga(MSGID(kMsgNoPitBRBeyond));
          continue;
        }
        if (static_cast<int>(AttachmentAmount("K01")) == 1) SetAttachmentAmount("O12", income);
        return 1;
      }
      default:
        return 0;
    }
  }
}
