// The register rows of the JPK_V7 file and their comparison with the
// previous correction.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/text/qstr.h"
#include "modules/tax/jpkv7/jpkv7_export.h"
#include "modules/tax/jpkv7/jpkv7_row.h"
#include "modules/tax/jpkv7/jpkv7_variants.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat/vat7_list.h"

namespace {

using namespace jpkf;

// An amount with two decimals, its sign turned when negating, never "-0.00".
std::string Amount(double value, bool negate) {
  double v = ROUND(negate ? -value : value, 2);
  // A negated zero is -0.0, which equals 0 but would print with a minus; assigning 0 drops the
  // sign.
  if (v == 0) v = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

void Element(const char* tag, int16_t field, bool negate) {
  XmlString(3, tag, Amount(JpkRowAmount(field), negate).c_str(), 0);
}
// The test looks at the amount as read, before rounding and before the sign is turned.
void NonZero(const char* tag, int16_t field, bool negate) {
  if (JpkRowAmount(field) != 0) Element(tag, field, negate);
}
// One filled half is enough for both elements: K_19 = 100 with K_20 = 0 writes 100.00 and 0.00.
void Pair(const char* tag, int16_t field, const char* tag2, int16_t field2, bool negate) {
  if (JpkRowAmount(field) == 0 && JpkRowAmount(field2) == 0) return;
  Element(tag, field, negate);
  Element(tag2, field2, negate);
}

// A text of the row: trimmed and upper-cased (document numbers keep their
// case); a required one that is empty reads "BRAK".
void Text(const char* tag, int16_t field, int flags, bool required) {
  DbfField* f = JpkRowField(field);
  if (required && FieldIsEmpty(f))
    XmlString(3, tag, "BRAK", 0);
  else
    XmlField(3, tag, f, flags);
}

// The position counts from 0 within the PRO field.
void Mark(const char* tag, int position) { XmlFldWybor1(3, tag, JpkRowField(PRO), position, 1); }

// The trimmed upper-case text of a row field, for the comparison.
std::string Comparable(int16_t field) {
  // Letter case and outer blanks do not count as a change, and a missing field compares as an
  // empty text.
  DbfField* f = JpkRowField(field);
  return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight | kQsUpper)) : std::string();
}
bool MarkSet(char c) { return c == 'T'; }

}  // namespace

// Works on the current record of the register table. Negating turns only the K_ amounts and the
// margin; names, dates and marks come out the same, which lets a reversal row match the row it
// cancels. The calls follow the order of the elements in the file, so moving one changes the
// document.
void WriteSalesRowXml(const JpkV7Variant* v, long rowNumber, int negate) {
  const bool n = negate != 0;
  XmlElement(2, kXmlOpenTag, "SprzedazWiersz");
  XmlString(3, "LpSprzedazy", LongQStr(rowNumber, 0), 0);
  Text("KodKrajuNadaniaTIN", KRA, 0, false);
  Text("NrKontrahenta", NIP, 0, true);
  Text("NazwaKontrahenta", NAZ, 0, true);
  Text("DowodSprzedazy", NRD, kXmlKeepCase, true);
  XmlField(3, "DataWystawienia", JpkRowField(DWY), 0);
  XmlField(3, "DataSprzedazy", JpkRowField(DSZ), 0);
  XmlField(3, "TypDokumentu", JpkRowField(TYD), 0);
  // Rows of another type get no GTU elements, even if OZN holds marks.
  if (JpkRowMark(TYE) == kJpkSalesRow) {
    for (int g = 1; g <= kJpkGtuCount; ++g) {
      char tag[8];
      std::snprintf(tag, sizeof tag, "GTU_%02i", g);
      // The tags count from 1 and the mark positions from 0, so GTU_01 reads position 0.
      XmlFldWybor1(3, tag, JpkRowField(OZN), g - 1, 1);
    }
  }
  for (int p = kJpkProcFirst; p <= kJpkProcLastCommon; ++p) Mark(JpkV7ProcedureTag(v, p), p);
  if (v->mppInRows) Mark("MPP", kJpkProcMpp);
  if (v->correctionDates) {
    // The mark comes with the date its sign asks for (a row without the
    // date was refused before the file was opened).
    if (JpkRowMarkAt(PRO, kJpkProcBaseCorrection) == 'T' || JpkRowMark(KON) == 'T') {
      const double correction = JpkRowAmount(KNR);
      // A negative KNR asks for the payment term and a positive one for the date of payment; at
      // zero the term is used if RD1 is filled. The stored sign decides, not the negated one, so a
      // reversal row carries the same date element as its original.
      const bool due = correction < 0 || (correction == 0 && !FieldIsEmpty(JpkRowField(RD1)));
      XmlString(3, "KorektaPodstawyOpodt", "1", 0);
      if (due)
        XmlField(3, "TerminPlatnosci", JpkRowField(RD1), 0);
      else
        XmlField(3, "DataZaplaty", JpkRowField(RD2), 0);
    }
  } else {
    Mark("KorektaPodstawyOpodt", kJpkProcBaseCorrection);
  }
  for (int k = 10; k <= 14; ++k) NonZero(PrintfQStr("K_%i", k), K(k), n);
  Pair("K_15", K(15), "K_16", K(16), n);
  Pair("K_17", K(17), "K_18", K(18), n);
  Pair("K_19", K(19), "K_20", K(20), n);
  NonZero("K_21", K(21), n);
  NonZero("K_22", K(22), n);
  for (int k = 23; k <= 31; k += 2) {
    // Both names are needed at once, so each is copied into a string of its own before the call.
    std::string a = PrintfQStr("K_%i", k), b = PrintfQStr("K_%i", k + 1);
    Pair(a.c_str(), K(k), b.c_str(), K(k + 1), n);
  }
  for (int k = 33; k <= 36; ++k) NonZero(PrintfQStr("K_%i", k), K(k), n);
  NonZero("SprzedazVAT_Marza", MAR, n);
  XmlElement(2, 0, "SprzedazWiersz");
}

// The counterpart of WriteSalesRowXml for the current record, with the same rule for negating:
// only K_40 to K_47 and the margin change sign.
void WritePurchaseRowXml(const JpkV7Variant* v, long rowNumber, int negate) {
  const bool n = negate != 0;
  XmlElement(2, kXmlOpenTag, "ZakupWiersz");
  XmlString(3, "LpZakupu", LongQStr(rowNumber, 0), 0);
  Text("KodKrajuNadaniaTIN", KRA, 0, false);
  Text("NrDostawcy", NIP, 0, true);
  Text("NazwaDostawcy", NAZ, 0, true);
  Text("DowodZakupu", NRD, kXmlKeepCase, true);
  XmlField(3, "DataZakupu", JpkRowField(DWY), 0);
  XmlField(3, "DataWplywu", JpkRowField(DSZ), 0);
  const std::string document = JpkRowText(TYD);
  // Any other document type leaves the element out instead of writing an empty one.
  if (document == "MK" || document == "VAT_RR" || document == "WEW") XmlString(3, "DokumentZakupu", document.c_str(), 0);
  if (v->mppInRows) Mark("MPP", kJpkProcPurchaseMpp);
  Mark("IMP", kJpkProcImport);
  Pair("K_40", K(40), "K_41", K(41), n);
  Pair("K_42", K(42), "K_43", K(43), n);
  for (int k = 44; k <= 47; ++k) NonZero(PrintfQStr("K_%i", k), K(k), n);
  NonZero("ZakupVAT_Marza", MAZ, n);
  XmlElement(2, 0, "ZakupWiersz");
}

// Both rows are built from the same current record, so their amounts cancel: 100.00 and then
// -100.00. After row 7 they are numbered 8 and 9. The number is passed by value, so the caller has
// to move its own counter on by two.
void WriteReversalRowsXml(const JpkV7Variant* v, long rowNumber, int sales) {
  auto write = sales ? WriteSalesRowXml : WritePurchaseRowXml;
  write(v, rowNumber + 1, 0);
  write(v, rowNumber + 2, 1);
}

// Looks up the current row's counterpart in the previous correction. Returns 0 when there is none
// or the row differs, and 1 when they agree. When writing, equal amounts with a changed text or
// mark give 2, and the two reversal rows are already in the file. The table's tag and record are
// put back at the end.
int CompareWithPreviousCorrectionRow(const JpkV7Variant* v, long rowNumber, int write, int sales) {
  DbfTable* t = JpkRows();
  Vat7ReturnRecord* r = &Vat7Returns();
  if (!t || !r->table) return 0;
  // The correction number comes from the current VAT-7 record, so that table must stand on the
  // declaration being compared. Correction 3 gives 2, and correction 0 stays at 0.
  int previous = f4int(Vat7Field(r, vat7f::K(3))) - 1;
  if (previous < 0) previous = 0;
  // The lengths 9 and 14 are repeated in the buffers and loops below; a field added here needs
  // those changed as well.
  static constexpr int16_t kTexts[] = {KRA, NIP, NAZ, NRD, TYD, OZN, PRO, DWY, DSZ};
  static constexpr int16_t kAmounts[] = {K(40), K(41), K(42), K(43), K(44), K(45), MAZ,
                                         MAR,   BRU,   NET,   VNA,   VOD,   KNR,   ONR};
  std::string texts[9];
  // The row helpers read the current record, so all values are copied before the seek moves the
  // table.
  for (int i = 0; i < 9; ++i) texts[i] = Comparable(kTexts[i]);
  double amounts[14];
  for (int i = 0; i < 14; ++i) amounts[i] = JpkRowAmount(kAmounts[i]);
  const char type = JpkRowMark(TYE);
  const int month = f4int(JpkRowField(MIE));
  const long source = f4long(JpkRowField(RSZ));
  DbfTag* savedTag = d4tag_selected(t);
  const int32_t savedRecord = d4recno(t);

  int result = 0;
  bool found = false;
  d4tag_select(t, JpkVatReturnsBinding.tags[kJpkTagTypeSource]);
  // The seek finds the first row with the key; the loop goes on only to pass deleted rows and
  // stops as soon as one part of the key changes.
  for (int rc = d4seek_n(t, JpkSourceKey(type, month, previous, source), 11); rc == 0 && !d4eof(t);
       rc = d4skip(t, 1)) {
    if (JpkRowMark(TYE) != type || f4int(JpkRowField(MIE)) != month || f4int(JpkRowField(KOR)) != previous ||
        f4long(JpkRowField(RSZ)) != source)
      break;
    if (!d4deleted(t)) {
      found = true;
      break;
    }
  }
  if (found) {
    bool same = true;
    // Amounts are compared to the grosz, so tiny floating-point differences do not count. A
    // differing amount leaves the result at 0, without reversal rows.
    for (int i = 0; i < 14 && same; ++i) same = ROUND(JpkRowAmount(kAmounts[i]), 2) == ROUND(amounts[i], 2);
    if (same) {
      result = 1;
      for (int i = 0; i < 9; ++i) {
        bool differs;
        if (kTexts[i] == OZN || kTexts[i] == PRO) {
          differs = false;
          // Only 'T' counts as set, so a blank and any other letter are equal. The saved text was
          // trimmed and may be shorter than 40 characters; places past its end read as blank.
          for (int p = 0; p < 40; ++p)
            differs = differs || MarkSet(JpkRowMarkAt(kTexts[i], p)) != MarkSet(p < static_cast<int>(texts[i].size())
                                                                                   ? texts[i][static_cast<std::size_t>(p)]
                                                                                   : ' ');
        } else {
          differs = Comparable(kTexts[i]) != texts[i];
        }
        // When writing, a value above 1 just records that something differed, and it becomes 2
        // below. When only checking, the first difference settles the answer.
        if (differs) result = write ? 2 + i : 0;
        if (differs && !write) break;
      }
      if (result > 1) {
        // The table still stands on the previous correction's row, so the reversal carries the old
        // texts and marks. Restoring the record first would write the new ones.
        WriteReversalRowsXml(v, rowNumber, sales);
        result = 2;
      }
    }
  }
  d4tag_select(t, savedTag);
  if (savedRecord > 0) d4go(t, savedRecord);
  return result;
}

namespace {

// The rows of the month and correction, on tag 2: their count, and the
// walk over them.
template <typename Each>
int ForMonthRows(int month, int correction, Each each) {
  // Leaves the table on the month tag and wherever the walk ended. The callback may move the table
  // only if it puts tag and record back, as the next skip starts from there.
  DbfTable* t = JpkRows();
  DbfField* mie = JpkRowField(MIE);
  DbfField* kor = JpkRowField(KOR);
  d4tag_select(t, JpkVatReturnsBinding.tags[kJpkTagMonth]);
  int count = 0;
  for (int rc = d4seek_n(t, JpkMonthKey(month, correction), 4);
       rc == 0 && !d4eof(t) && f4int(mie) == month && f4int(kor) == correction; rc = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    ++count;
    // A callback that returns false ends the walk, and the count then covers only the rows visited
    // so far.
    if (!each()) break;
  }
  return count;
}

}  // namespace

// Counts are compared first because that is cheap and catches added or removed rows: 12 rows
// against 11 is a change at once. With equal counts each row is looked up until one has no equal
// counterpart.
int RegisterChangedSincePreviousCorrection(int month, int correction, int previous) {
  DbfTable* t = JpkRows();
  if (!t) return 0;
  const int current = ForMonthRows(month, correction, [] { return true; });
  const int before = ForMonthRows(month, previous, [] { return true; });
  int changed = current != before ? 1 : 0;
  if (!changed) {
    const JpkV7Variant* v = FindJpkV7Variant(EnvCurrent()->workingYear);
    ForMonthRows(month, correction, [&] {
      // With writing off no XML comes out, so the row number and the sales flag have no effect.
      // The comparison takes the previous correction from the VAT-7 record and not from this
      // function's argument, so the two must agree.
      if (CompareWithPreviousCorrectionRow(v, 0, 0, 1) == 0) changed = 1;
      return changed == 0;
    });
  }
  // The tag from before the call is not restored; callers get the table on this one.
  d4tag_select(t, JpkVatReturnsBinding.tags[kJpkTagTypeMonth]);
  return changed;
}

// Returns 1 at the first difference from the previous correction's declaration, and 0 when all
// compared values agree or there is no such record. The search ends there, so registerChanged
// speaks for the first differing box alone. Both output pointers may be null.
int DeclarationChangedSincePreviousCorrection(int* registerChanged, int* previousOut) {
  Vat7ReturnRecord* r = &Vat7Returns();
  DbfTable* t = r->table;
  if (registerChanged) *registerChanged = 0;
  if (!t) return 0;
  const int month = f4int(Vat7Field(r, vat7f::MIE));
  int previous = f4int(Vat7Field(r, vat7f::K(3))) - 1;
  if (previous < 0) previous = 0;
  if (previousOut) *previousOut = previous;
  const int32_t current = d4recno(t);
  // The current row's values, then the previous row found by its month and
  // correction.
  static constexpr int16_t kRegisterBoxes1[] = {vat7f::O(1),  vat7f::O(2),  vat7f::O(53), vat7f::O(3),  vat7f::O(4),  vat7f::O(5),  vat7f::O(58), vat7f::O(6),  vat7f::O(61), vat7f::O(7),
                                                vat7f::O(57), vat7f::O(8),  vat7f::O(60), vat7f::O(9),  vat7f::O(56), vat7f::O(10), vat7f::O(59), vat7f::O(11), vat7f::O(12), vat7f::O(13),
                                                vat7f::O(14), vat7f::O(15), vat7f::O(16), vat7f::O(17), vat7f::O(18), vat7f::O(54), vat7f::O(55), vat7f::O(67), vat7f::O(68)};
  static constexpr int16_t kOwnBoxes1[] = {vat7f::O(21), vat7f::O(70), vat7f::O(22), vat7f::O(26), vat7f::O(25)};
  static constexpr int16_t kRegisterBoxes2[] = {vat7f::O(28), vat7f::O(64), vat7f::O(30), vat7f::O(65), vat7f::O(32), vat7f::O(34), vat7f::O(35), vat7f::O(36), vat7f::O(69), vat7f::O(71)};
  static constexpr int16_t kOwnBoxes2[] = {vat7f::O(38), vat7f::O(39), vat7f::O(40), vat7f::O(41), vat7f::O(42), vat7f::O(43), vat7f::K(2), vat7f::O(45), vat7f::O(47), vat7f::O(48), vat7f::O(44)};
  static constexpr int16_t kMarks[] = {vat7f::A(3), vat7f::A(4), vat7f::A(5), vat7f::A(6), vat7f::A(9)};
  struct Values {
    // The four sizes are the lengths of the box lists above, 55 in all, and must grow with them.
    double boxes[29 + 5 + 10 + 11];
    std::string account;
    bool marks[5];
  };
  // Reads whichever record is current, group after group. This order is what the index limits in
  // the comparison below depend on.
  auto read = [&](Values& out) {
    int i = 0;
    for (int16_t f : kRegisterBoxes1) out.boxes[i++] = Vat7Amount(r, f);
    for (int16_t f : kOwnBoxes1) out.boxes[i++] = Vat7Amount(r, f);
    for (int16_t f : kRegisterBoxes2) out.boxes[i++] = Vat7Amount(r, f);
    for (int16_t f : kOwnBoxes2) out.boxes[i++] = Vat7Amount(r, f);
    out.account = QuickStr(Vat7Text(r, vat7f::I(17)), -1, kQsTrimLeft | kQsTrimRight | kQsUpper);
    for (int m = 0; m < 5; ++m) out.marks[m] = Vat7Mark(r, kMarks[m]) == 'T';
  };
  Values now{}, before{};
  read(now);
  DbfTag* savedTag = d4tag_selected(t);
  d4tag_select(t, r->tag);
  bool found = false;
  for (int rc = d4seek_n(t, JpkMonthKey(month, previous), 4); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (f4int(Vat7Field(r, vat7f::MIE)) != month || f4int(Vat7Field(r, vat7f::K(3))) != previous) break;
    // At correction 0 the previous number is also 0, so the seek can land on the current record;
    // skipping it keeps the declaration from being compared with itself.
    if (!d4deleted(t) && d4recno(t) != current) {
      found = true;
      break;
    }
  }
  int result = 0;
  if (found) {
    read(before);
    // Running sums of the list lengths: 29, 29 + 5 = 34, 34 + 10 = 44, 44 + 11 = 55. Index 30 is
    // thus O(70), an own box, and index 34 is O(28), a register box.
    const int first1 = 0, own1 = 29, first2 = 34, own2 = 44, end = 55;
    for (int i = 0; i < end && result == 0; ++i) {
      if (ROUND(now.boxes[i], 2) == ROUND(before.boxes[i], 2)) continue;
      result = 1;
      const bool register1 = i >= first1 && i < own1;
      const bool register2 = i >= first2 && i < own2;
      if ((register1 || register2) && registerChanged) *registerChanged = 1;
    }
    // The account and the marks are looked at only when all boxes agree, and they never set
    // registerChanged.
    if (result == 0 && now.account != before.account) result = 1;
    for (int m = 0; m < 5 && result == 0; ++m) result = now.marks[m] != before.marks[m] ? 1 : 0;
  }
  d4tag_select(t, savedTag);
  d4go(t, current);
  return result;
}
