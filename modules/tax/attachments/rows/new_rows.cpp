/*
 * Prepares the new row of each attachment kind in the record buffers and leaves the appending to
 * the caller. StartAttachmentRow blanks the buffers and sets the keys, so the kind's own marks and
 * copied fields come after it. Where existing rows must be looked at first, that happens in an
 * inner scope whose KeptPosition objects put the tables back before the buffers are prepared; a
 * later move would read a stored record over the new row.
 */
#include "modules/tax/attachments/rows/new_rows.h"

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/rows/row_fields.h"

namespace {

DbfField* Row(const char* name) { return BoundField(&ReturnAttachmentsBinding, name); }
DbfField* Return(const char* name) { return BoundField(&AnnualReturnsBinding, name); }

void SetMark(const char* name, char mark) {
  if (DbfField* f = Row(name)) f4assign_char(f, mark);
}
void SetMarks(std::initializer_list<const char*> names, char mark) {
  for (const char* name : names) SetMark(name, mark);
}
char ReturnMark(const char* name) {
  DbfField* f = Return(name);
  return f ? f4ptr(f)[0] : ' ';
}

// One copy from the current return into the row: `row` is the destination field, `from` the
// return's field.
struct FieldPair {
  const char* row;
  const char* from;
};

// The PIT/D row's fields from a PIT-28 return and from a PIT-36 or PIT-37
// return, besides D01, F01, DA1, G01, C01, C02, B01 of the same names.
constexpr FieldPair kPitDFromPit28[] = {{"E01", "E03"}, {"E02", "F02"}, {"F03", "F03"}, {"F04", "F04"},
                                        {"F05", "F05"}, {"F06", "F06"}, {"E03", "E06"}};
// The numbering of the two forms differs, so a pair cannot be worked out from its neighbours: F05
// comes from F10, but F06 from F04.
constexpr FieldPair kPitDFromPit36[] = {{"E01", "E01"}, {"E02", "E02"}, {"F03", "F02"}, {"F04", "F03"},
                                        {"F05", "F10"}, {"F06", "F04"}, {"E03", "E04"}};
// The spouse's part of a PIT/D row.
constexpr FieldPair kPitDSpouse[] = {{"D02", "D02"}, {"F07", "F05"}, {"E04", "E05"}, {"DA2", "DA2"}, {"G02", "G02"},
                                     {"F08", "E06"}, {"F09", "F06"}, {"F10", "F07"}, {"F11", "F11"}, {"C03", "C03"},
                                     {"C04", "C04"}, {"F12", "F08"}, {"B02", "B02"}, {"E05", "E08"}};

template <std::size_t N>
void CopyAll(const FieldPair (&pairs)[N]) {
  for (const FieldPair& p : pairs) CopyReturnField(p.row, p.from);
}

bool HasSpouseReturnKind(char kind) { return kind == kReturnPit36 || kind == kReturnPit36S || kind == kReturnPit37; }

}  // namespace

int NewPitBRow(int ordinal, char person) { return StartAttachmentRow(kAttachmentPitB, ordinal, person, false); }

// The pattern is the person's row of ordinal 1, whatever `ordinal` is asked for. Its marks are
// held in locals because StartAttachmentRow blanks the buffer they come from.
int NewPitBRRow(AttachmentContext*, int ordinal, char person, bool skipCheck) {
  bool hadRow = false;
  char a03 = 'N', a05 = 'N';
  {
    KeptPosition keepRow(ReturnAttachmentsBinding.table);
    KeptPosition keepDetail(ReturnAttachmentDetailsBinding.table);
    if (FindAttachmentOfKindPerson(kAttachmentPitBR, person, 1)) {
      hadRow = true;
      a03 = AttachmentMark("A03");
      a05 = AttachmentMark("A05");
    }
  }
  // A first row with A03 'T' and A05 'T' lets a further row through; 'N' in either refuses it.
  // With `skipCheck` the row is prepared all the same, and still takes K01 0 and the first row's
  // marks.
  if (!skipCheck && hadRow && (a03 == 'N' || (a03 == 'T' && a05 == 'N'))) return 1;
  if (StartAttachmentRow(kAttachmentPitBR, ordinal, person, true) != 0) return -1;
  if (DbfField* k01 = Row("K01")) f4assign_int(k01, hadRow ? 0 : 1);
  SetMark("A02", 'T');
  SetMarks({"A04", "A06", "A07", "A08", "A09"}, 'N');
  SetMark("A03", hadRow ? a03 : 'N');
  SetMark("A05", hadRow ? a05 : 'N');
  // Reads back the marks just set. Without an earlier row both are 'N', so the countries stay
  // blank on a person's first row.
  if (AttachmentMark("A03") == 'T' && AttachmentMark("A05") == 'T')
    for (const char* name : {"G01", "G02", "G03"})
      if (DbfField* f = Row(name)) f4assign(f, "POLSKA");
  KeepPreparedRowApart();
  return 0;
}

int NewPitDRow() {
  if (StartAttachmentRow(kAttachmentPitD, 1, kPersonTaxpayer, true) != 0) return -1;
  for (const char* name : {"D01", "F01", "DA1", "G01", "C01", "C02", "B01"}) CopyReturnField(name, name);
  const char kind = ReturnMark("TYP");
  if (kind == kReturnPit28) {
    CopyAll(kPitDFromPit28);
  } else {
    // Taken for every return kind but PIT-28, so a new kind would get these pairs too. The
    // spouse's fields stay blank unless the next test holds.
    CopyAll(kPitDFromPit36);
    if (HasSpouseReturnKind(kind) && !IsFiledWithoutSpouse()) CopyAll(kPitDSpouse);
  }
  KeepPreparedRowApart();
  return 0;
}

// The person's row is looked for under every ordinal, by A02, as A01 holds '1' on this kind. The
// early return also puts both tables back.
int NewPitMRow(int ordinal, char person) {
  {
    KeptPosition keepRow(ReturnAttachmentsBinding.table);
    KeptPosition keepDetail(ReturnAttachmentDetailsBinding.table);
    DbfTable* rows = ReturnAttachmentsBinding.table;
    if (rows && FindAttachmentOfKind(kAttachmentPitM))
      for (; MatchAttachmentRow(kAttachmentPitM); d4skip(rows, 1))
        if (AttachmentMark("A02") == person) return 1;
  }
  return StartAttachmentRow(kAttachmentPitM, ordinal, person, true);
}

int NewPitORow(int ordinal) {
  if (StartAttachmentRow(kAttachmentPitO, ordinal, kPersonTaxpayer, true) != 0) return -1;
  // This A01 is the return's manner of filing; the A01 marked 'T' below is the row's own field of
  // the same name.
  const char manner = ReturnMark("A01");
  if (HasSpouseReturnKind(ReturnMark("TYP")) && (manner == '2' || manner == '3')) {
    CopyReturnField("D02", "D02");
    CopyReturnField("F02", "F05");
    CopyReturnField("E02", "E05");
    CopyReturnField("DA2", "DA2");
  }
  SetMarks({"A01", "A02", "A03", "A04", "A05", "A06", "A07", "A08", "A09", "A10", "A15", "A16"}, 'T');
  SetMarks({"A11", "A12", "A13", "A14", "A17"}, 'N');
  KeepPreparedRowApart();
  return 0;
}

int NewPitWZRow(int ordinal, char person, int activity) {
  if (StartAttachmentRow(kAttachmentPitWZ, ordinal, person, true) != 0) return -1;
  // K01 is the activity kind here, whereas a PIT/BR row uses the same field to mark the person's
  // first row.
  if (DbfField* k01 = Row("K01")) f4assign_int(k01, activity);
  KeepPreparedRowApart();
  return 0;
}

int NewPitWZRRow(int ordinal, int activity) {
  if (StartAttachmentRow(kAttachmentPitWZR, ordinal, kPersonTaxpayer, true) != 0) return -1;
  if (DbfField* k01 = Row("K01")) f4assign_int(k01, activity);
  KeepPreparedRowApart();
  return 0;
}

int NewPitZGRow(int ordinal, char person) { return StartAttachmentRow(kAttachmentPitZG, ordinal, person, true); }
