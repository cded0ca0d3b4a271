// The positions of the PIT-36 e-declarations of 2013 to 2016 (variants 19,
// 20, 22 and 23) and their attachments.  One builder lays out the four
// variants: a box is named by its number in each of them (`At`), in three
// groups of the forms: 19 and 20 (the older forms), 22 on (from the working
// year 2015) and 23 (from 2016, with the research relief and the PIT/BR
// count).  An income row is written when its amounts do not sum to 0; the
// spouse's rows, months and PIT/B attachments only with the spouse's part;
// the amount to pay, or else the overpayment.
#include "modules/tax/pit36/xml/pit36_xml_v19_v23.h"

#include "common/decl/entry_helpers.h"
#include "common/decl/ord_zu.h"
#include "common/tables/catalogue.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/attachment_xml.h"
#include "modules/tax/attachments/xml/pit36_address_xml.h"
#include "modules/tax/attachments/xml/pit_b_xml.h"
#include "modules/tax/attachments/xml/pit_br_xml.h"
#include "modules/tax/attachments/xml/pit_d_xml.h"
#include "modules/tax/attachments/xml/pit_m_xml.h"
#include "modules/tax/attachments/xml/pit_o_xml.h"
#include "modules/tax/attachments/xml/pit_uz_xml.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/pit36/xml/pit36_xml_layout.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/pit/pit36_xml.h"

namespace {

using namespace pit36xml;

constexpr unsigned kMsgFrom2013 = 128;       // "Eksport danych od roku 2013."
constexpr unsigned kMsgSubjectRole = 20198;  // rola="Podatnik"

// Boxes of the map that no element is written from, for the conditions.
constexpr int kA10Box = 997, kK13Box = 998, kNothingBox = 999;

// The box of variant `v` (19, 20, 22, 23): of the older forms, of 22, of 23.
struct Numbers {
  int v;
  // Variants 19 and 20 share the `older` number, so a box they place differently has to be reached
  // through the running `b`, not through At. At(0, 338, 346) gives 338 for variant 22 and 346 for
  // 23; the 0 is never reached, because the older forms return from Build before those calls.
  constexpr int At(int older, int v22, int v23) const { return v <= 20 ? older : v == 22 ? v22 : v23; }
  constexpr int At(int older, int later) const { return v <= 20 ? older : later; }
};

// `b` is the number of the first box of the block being laid, and each block moves it on by the
// boxes it took. A box added to a block shifts what follows, so the step after the block has to
// change with it. Up to the children's income `b` is set afresh by At; from there on it only runs.
constexpr Layout Build(int variant) {
  const Numbers n{variant};
  const bool later = variant >= 22, v23 = variant == 23;
  // A range condition gets the first and the last box, with zeros behind them, where the other
  // conditions get a list of boxes.
  auto range = [](int from, int to) { return Boxes{static_cast<int16_t>(from), static_cast<int16_t>(to), 0, 0}; };
  // An int variable in braces does not narrow to int16_t by itself, so computed numbers need this
  // cast; literals such as {40} do not.
  auto box = [](int b) { return static_cast<int16_t>(b); };
  Layout t;
  // The choices.
  t.Box(6, ' ', R("A", 1), kKeep);
  t.Box(7, 'P', R("A", 13), kMark);
  t.Box(8, 'M', R("A", 14), kMark);
  // Two answers share one box number, the second told apart by the suffix "A": at k = 1 box 38
  // takes A5 and box 38 "A" takes A6.
  for (int k = 0; k < 3; ++k) {
    t.Box(37 + k, ' ', R("A", 3 + 2 * k), kMark);
    t.Box(37 + k, ' ', R("A", 4 + 2 * k), kMark, "A");
  }
  // A10 is laid below under number 40, behind A9, so a condition on 40 would test A9. The hidden
  // number lets L3 depend on A10 itself.
  t.Hidden(kA10Box, R("A", 10));
  // Bound to no field. It fills the first place of the kXmlWhenProxy condition in the older forms,
  // where the later ones name the filer's box.
  t.Hidden(kNothingBox, kNoField);
  t.Box(40, ' ', R("A", 9), kMark);
  If(t.Box(41, ' ', R("L", 2), kKeep), kXmlWhenTicked, {40});
  t.Box(40, ' ', R("A", 10), kMark, "A");
  If(t.Box(42, ' ', R("L", 3), kKeep), kXmlWhenTicked, {kA10Box});
  // The taxpayer's income rows.
  t.TaxpayerRowsTo80();
  // The row of O97 takes boxes 81 to 84 from variant 22 on and pushes the rest up by four: the row
  // of O35 starts at 81 in variant 20 and at 85 in 22.
  if (later) {
    t.Group(kXmlWhenRangeNonZero, range(81, 84));
    t.Source(81, 'P', N("O", 97), 4);
  }
  int b = n.At(81, 85);
  // A group's condition holds for the rules laid after it until the next Group or EndGroup, so
  // each row has to open its own before its first box.
  t.Group(kXmlWhenRangeNonZero, range(b, b + 4));
  t.Source(b, 'P', N("O", 35));
  b = n.At(86, 90);
  t.Group(kXmlWhenRangeNonZero, range(b, b + 3));
  for (int i = 0; i < 3; ++i) t.Box(b + i, 'P', N("O", 40 + i), kKeep);
  t.Box(b + 3, 'P', N("O", 43), kWhole);
  // The spouse's rows.
  b = n.At(90, 94);
  t.SpouseRowsFrom(b);
  // SpouseRowsFrom takes 31 boxes, 90 to 120 or 94 to 124; a change there must be matched here.
  b += 31;
  t.Group(kXmlWhenRangeNonZero, range(b, b + 6));
  t.Source(b, 'M', N("O", 73));
  // The row is seven boxes long, but O95 and O96 do not follow its first five fields, O73 to O77,
  // so they are laid one by one.
  t.Box(b + 5, 'M', N("O", 95), kSkip);
  t.Box(b + 6, 'M', N("O", 96), kSkip);
  if (later) {
    t.Group(kXmlWhenRangeNonZero, range(132, 135));
    t.Source(132, 'M', N("O", 101), 4);
  }
  b = n.At(128, 136);
  t.Group(kXmlWhenRangeNonZero, range(b, b + 4));
  t.Source(b, 'M', N("O", 78));
  b = n.At(133, 141);
  t.Group(kXmlWhenRangeNonZero, range(b, b + 3));
  for (int i = 0; i < 3; ++i) t.Box(b + i, 'M', N("O", 83 + i), kKeep);
  t.Box(b + 3, 'M', N("O", 86), kWhole);
  // Without this the boxes below would still hang on the amounts of the spouse's last row.
  t.EndGroup();
  // Minor children, the deductions from income, the base.
  b = n.At(137, 145);
  // The first amount decides for its pair: O3 goes with O1, and O4 with O2. With O1 at 0 box b + 2
  // stays out even if O3 holds a value.
  If(t.Box(b, 'P', R("O", 1), kKeep), kAnyPositive, {box(b)});
  If(t.Box(b + 2, 'P', R("O", 3), kKeep), kAnyPositive, {box(b)});
  If(t.Box(b + 1, 'M', R("O", 2), kKeep), kAnyPositive, {box(b + 1)});
  If(t.Box(b + 3, 'M', R("O", 4), kKeep), kAnyPositive, {box(b + 1)});
  t.Box(b + 4, ' ', R("O", 5), kSkip);
  t.Box(b + 5, ' ', R("O", 6), kSkip);
  // The amounts first in the map: the conditions find a box by its number.
  b += 6;
  // I1 is laid under the same number as O7 and ahead of it, with only a suffix to part them. The
  // hidden entries in front make a lookup of b or b + 1 land on the amount and not on the text.
  t.Hidden(b, R("O", 7));
  t.Hidden(b + 1, R("O", 8));
  If(t.Box(b, ' ', R("I", 1), kKeep, "A"), kAnyPositive, {box(b)});
  If(t.Box(b, ' ', R("O", 7), kKeep), kAnyPositive, {box(b)});
  If(t.Text(b + 1, "A", ' ', "-"), kAnyPositive, {box(b + 1)});
  If(t.Box(b + 1, ' ', R("O", 8), kKeep), kAnyPositive, {box(b + 1)});
  b += 2;
  // The list follows the order of the boxes, not that of the fields: in variant 19 O65 goes to box
  // 147 and O11 to 149.
  for (int field : {9, 10, 65, 66, 11, 12, 13, 14}) t.Box(b++, ' ', R("O", field), kSkip);
  // Boxes 161 to 166 of variant 23 alone; from here on its numbers run six ahead of variant 22.
  if (v23)
    for (int i = 0; i < 6; ++i) t.Box(b++, ' ', N("O", 113 + i), kSkip);
  for (int i = 0; i < 3; ++i) t.Box(b + i, ' ', R("O", 15 + i), kSkip);
  b += 3;
  // All three hang on the first of them, so O19 and O20 are left out when O18 is 0.
  for (int i = 0; i < 3; ++i) If(t.Box(b + i, ' ', R("O", 18 + i), kKeep), kAnyPositive, {box(b)});
  b += 3;
  for (int i = 0; i < 14; ++i) t.Box(b + i, ' ', R("O", 21 + i), kSkip);
  // The tax.
  b += 14;
  t.Box(b, ' ', R("O", 35), kKeep);
  t.Box(b + 1, ' ', R("O", 36), kSkip);
  t.Box(b + 2, ' ', R("O", 37), kSkip);
  t.Box(b + 3, ' ', R("N", 1), kKeep);
  t.Box(b + 4, ' ', R("O", 38), kKeep);
  for (int i = 0; i < 3; ++i) t.Box(b + 5 + i, ' ', R("O", 39 + i), kSkip);
  t.Box(b + 8, ' ', R("O", 42), kKeep);
  t.Box(b + 9, ' ', R("O", 43), kSkip);
  // Box b + 11 is laid before b + 10, so the place in the map does not follow the number here: in
  // variant 19 box 184 comes before 183.
  t.Box(b + 11, ' ', R("O", 63), kSkip);
  t.Box(b + 10, ' ', R("O", 44), kSkip);
  t.Box(b + 12, ' ', R("O", 64), kSkip);
  t.Box(b + 13, ' ', R("O", 45), kSkip);
  t.Box(b + 14, ' ', R("O", 46), kSkip);
  b += 15;
  for (int i = 0; i < 3; ++i) If(t.Box(b + i, ' ', R("O", 47 + i), kKeep), kAnyPositive, {box(b)});
  b += 3;
  t.Box(b, ' ', R("O", 50), kKeep);
  t.Box(b + 1, ' ', R("N", 2), kKeep);
  t.Box(b + 2, ' ', R("O", 53), kKeep);
  If(t.Box(b + 3, ' ', R("O", 54), kKeep), kAnyPositive, {box(b + 3)});
  // O54 decides for both boxes with opposite outcomes: above 0 it writes b + 3, at 0 it lets O55
  // into b + 4, so the two do not appear together.
  If(t.Box(b + 4, ' ', R("O", 55), kKeep), kXmlWhenAllZero, {box(b + 3)});
  b += 5;
  // The child relief refund (from 2015).
  if (later) {
    // O109 and O110 decide for the whole block; an amount in O107 or O108 alone does not bring it
    // in.
    t.Group(kAnyPositive, {box(b + 2), box(b + 3)});
    for (int i = 0; i < 4; ++i) t.Box(b + i, ' ', N("O", 107 + i), kSkip);
    t.Box(b + 4, ' ', N("O", 111), kKeep);
    t.EndGroup();
    b += 5;
  }
  t.Box(b++, ' ', R("N", 3), kKeep);
  // These two boxes put the later numbers of variant 19 two ahead of variant 20: O67 lands in 199
  // there and in 197 in 20.
  if (variant == 19) {
    t.Box(b++, ' ', R("N", 4), kSkip);
    t.Box(b++, ' ', R("N", 5), kSkip);
  }
  // The flat-rate taxes, the differences, the amount to pay or the overpayment.
  for (int field : {67, 68, 56, 57, 58, 59, 60, 61}) t.Box(b++, ' ', R("O", field), kSkip);
  for (int field : {69, 70, 71, 51}) t.Box(b++, ' ', R("O", field), kSkip);
  // O52 is box 211, 209, 222 or 228 in variants 19, 20, 22 and 23. From 22 on O105 lies between it
  // and O88, so O88 moves from b + 1 to b + 2, still tested against O52.
  If(t.Box(b, ' ', R("O", 52), kKeep), kAnyPositive, {box(b)});
  if (later) {
    t.Box(b + 1, ' ', N("O", 105), kSkip);
    If(t.Box(b + 2, ' ', N("O", 88), kKeep), kXmlWhenAllZero, {box(b)});
    t.Box(b + 3, ' ', N("O", 106), kSkip);
    b += 4;
  } else {
    If(t.Box(b + 1, ' ', N("O", 88), kKeep), kXmlWhenAllZero, {box(b)});
    b += 2;
  }
  // The months' tables, each month left out at 0; the spouse's only with
  // the spouse's part.
  for (int table = 0; table < 8; ++table)
    t.Months(b + 12 * table, table % 2 ? 'M' : 'P', N("N", 1 + 12 * table), false);
  // Eight tables of twelve months, the even ones the taxpayer's and the odd ones the spouse's. In
  // variant 23, where `b` is 232 here, table 3 takes boxes 268 to 279 from N37 to N48.
  b += 96;
  // Art. 45 ust. 3c, the 1 %, the information.
  if (later) {
    t.Box(b, ' ', N("O", 112), kKeep);
  } else {
    // Both branches fill the one number b, here from N14 in place of O112, so the offsets below
    // hold for either.
    t.Put(b, "", ' ', kPit36BoxHundredth, R("N", 14), 0, kSum);
  }
  // O62 decides for the group: unless it is above 0, F9, I4 and A15 stay out too. I2 lies outside
  // and stands on its own.
  t.Group(kAnyPositive, {box(b + 2)});
  t.Box(b + 1, ' ', R("F", 9), kKeep);
  t.Box(b + 2, ' ', R("O", 62), kKeep);
  t.Box(b + 3, ' ', R("I", 4), kKeep);
  t.Box(b + 4, ' ', R("A", 15), kMark);
  t.EndGroup();
  t.Box(b + 5, ' ', R("I", 2), kSkip);
  b += 6;
  // With this extra box the attachments start at 314 in variant 20, against 315 in 19.
  if (variant == 20) t.Box(b++, ' ', R("K", 9), kSkip);
  // The attachments; the PIT/D: who attaches it (A11) and to which form
  // (A12; A11 where A12 is blank).
  if (!later) {
    t.Box(b, ' ', R("K", 1), kSkip);
    If(t.Box(b + 1, ' ', R("K", 2), kOne), kAnyPositive, {box(b + 1)});
    If(t.Box(b + 2, ' ', R("K", 3), kOne), kAnyPositive, {box(b + 2)});
    t.Box(b + 3, ' ', R("K", 4), kChoice);
    If(t.Box(b + 4, ' ', R("K", 5), kOne), kAnyPositive, {box(b + 4)});
    t.Box(b + 5, ' ', R("K", 6), kSkip);
    t.Box(b + 6, ' ', R("K", 7), kChoice);
    t.Box(b + 7, ' ', R("K", 8), kChoice);
    for (int i = 0; i < 3; ++i) t.Box(b + 8 + i, ' ', R("K", 10 + i), kSkip);
    // The box of A11, 326 in variant 19 and 325 in 20. The group condition names it before its
    // rule is laid.
    const int who = b + 11;
    t.Group(kXmlWhenProxy, {kNothingBox, box(who)});
    t.Box(who, ' ', R("A", 11), kKeep);
    t.Put(who + 1, "", ' ', kPit36BoxEither, R("A", 12), 0, kKeep, R("A", 11));
    Also(t.Put(who + 2, "", ' ', kPit36BoxJoined, R("H", 2), 0, kKeep, R("H", 3)), kXmlWhenHoldsTwo, who);
    t.EndGroup();
    return t;
  }
  // These numbers are needed in advance, because the conditions name boxes whose rules come later.
  // The run from `filer` follows `b`: 335 to 339 in variant 23.
  const int pitB = b, filer = b + 1, who = n.At(0, 338, 346);
  t.Hidden(kK13Box, R("K", 13));
  const int pitZ = n.At(0, 334, 342), report = n.At(0, 336, 344);
  // K1 is written as soon as one of the four is above 0, so K7 alone brings it in even when K1 is
  // 0. K13 has no box of its own in these forms, hence the hidden number.
  t.Group(kAnyPositive, {box(pitB), kK13Box, box(pitZ), box(report)});
  t.Box(pitB, ' ', R("K", 1), kKeep);
  if (v23) Also(t.Put(340, "", ' ', kPit36BoxPositives, N("O", 113), 0, kWhole, N("O", 114)), kAnyPositive, 340);
  t.Box(pitZ, ' ', R("K", 7), kChoice);
  t.Box(report, ' ', R("K", 11), kChoice);
  t.EndGroup();
  If(t.Box(filer, ' ', R("K", 2), kOne), kAnyPositive, {box(filer)});
  // Two tests at once: K2 and K3 must both be above 0, so K3 alone writes nothing.
  Also(If(t.Box(filer + 1, ' ', R("K", 3), kOne), kAnyPositive, {box(filer)}), kAnyPositive, filer + 1);
  t.Group(kXmlWhenProxy, {box(filer), box(who)});
  t.Box(who, ' ', R("A", 11), kKeep);
  t.Put(who + 1, "", ' ', kPit36BoxEither, R("A", 12), 0, kKeep, R("A", 11));
  Also(t.Put(who + 2, "", ' ', kPit36BoxJoined, R("H", 2), 0, kKeep, R("H", 3)), kXmlWhenHoldsTwo, who);
  t.EndGroup();
  t.Box(filer + 2, ' ', R("K", 4), kChoice);
  If(t.Box(filer + 3, ' ', R("K", 5), kOne), kAnyPositive, {box(filer + 3)});
  t.Box(filer + 4, ' ', R("K", 6), kSkip);
  if (v23) t.Box(341, ' ', R("K", 14), kChoice);
  t.Box(n.At(0, 335, 343), ' ', R("K", 8), kChoice);
  t.Box(n.At(0, 337, 345), ' ', R("K", 12), kSkip);
  return t;
}

// Worked out at compile time, so the layouts are ready before the initialisers at the end of the
// file read them.
constexpr Layout kV19 = Build(19);
constexpr Layout kV20 = Build(20);
constexpr Layout kV22 = Build(22);
constexpr Layout kV23 = Build(23);

DbfField* Ret(const char* name) { return Pit36Field(kPit36Return, name); }
// A missing or empty field reads as a blank, so callers can compare the result without testing for
// null first.
char FirstChar(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
int WorkingYear() { return EnvCurrent() ? EnvCurrent()->workingYear : 0; }

// The attachments' editions by the return's year (R) and the working year.
int ByReturnYear(int year, int upTo2013, int of2014, int of2015, int from2016) {
  // Years up to 2013 share the first number and years from 2016 the last: 2015 with 23, 24, 25, 26
  // gives 25.
  return year <= 2013 ? upTo2013 : year == 2014 ? of2014 : year == 2015 ? of2015 : from2016;
}

// The PIT/B rows of the person, each an attachment; the person's last one
// marked.  False when the rows could not be locked.
bool PitBRows(const Pit36XmlRun& run, long number, char person) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  auto mine = [person] { return FirstChar(BoundField(&ReturnAttachmentsBinding, "A01")) == person; };
  // The rows are passed over twice, because the writer has to be told which row is the person's
  // last. The first pass counts, the second seeks again and writes: three rows get 0, 0, 1.
  int count = 0;
  for (int found = SeekDeclAttachmentKind(kAttachmentPitB, number); found == 0 && MatchAttachmentRow(kAttachmentPitB);
       d4skip(rows, 1))
    if (mine()) ++count;
  if (count == 0) return true;
  // No return may be added between here and the unlock without releasing the rows.
  if (!LockAttachmentRows()) return false;
  OpenPit36XmlAttachments();
  const int variant = run.year <= 2013 ? 12 : run.year == 2014 ? 13 : run.year <= 2016 ? 14 : 15;
  int written = 0;
  for (int found = SeekDeclAttachmentKind(kAttachmentPitB, number); found == 0 && MatchAttachmentRow(kAttachmentPitB);
       d4skip(rows, 1)) {
    if (!mine()) continue;
    ++written;
    WritePitBXmlV12To15(written == count ? 1 : 0, person, variant, WorkingYear());
  }
  UnlockAttachmentRows();
  return true;
}

// Each block calls OpenPit36XmlAttachments itself, since any of them may turn out to be the first;
// a return without attachments never calls it. False stops at once, with the earlier attachments
// already written.
bool Attachments(const Pit36XmlRun& run) {
  DbfField* rec = Ret("REC");
  const long number = rec && f4double(rec) > 0 ? static_cast<long>(f4double(rec)) : 0;
  const int w = WorkingYear();
  if (FindAttachmentOfKind(kAttachmentPitUZ)) {
    OpenPit36XmlAttachments();
    WritePitUZXmlV1();
  }
  for (char person : {'P', 'M'}) {
    if (person == 'M' && !run.joint) continue;
    if (!PitBRows(run, number, person)) return false;
  }
  if (SeekDeclAttachmentKind(kAttachmentPitBR, number) == 0) {
    OpenPit36XmlAttachments();
    WritePitBRAttachmentsXmlV1To2(w <= 2016 ? 1 : 2);
  }
  if (FindAttachmentOfKind(kAttachmentPitD)) {
    OpenPit36XmlAttachments();
    if (WritePitDXmlPre2018(run.joint, ByReturnYear(run.year, 23, 24, 25, 26)) != 0) return false;
  }
  if (FindAttachmentOfKind(kAttachmentPitM)) {
    OpenPit36XmlAttachments();
    // The edition hangs on both years: a return of 2014 in working year 2015 passes false, true,
    // true.
    WritePitMXmlV5To7(w >= 2016, w == 2015, run.year == 2014);
    DbfTable* t = ReturnAttachmentsBinding.table;
    // A second PIT/M is written if the next row is one too, and no third is looked for. The skip
    // starts from the current row, so it relies on the writer leaving the table there.
    if (d4skip(t, 1) == 0 && !d4eof(t) && MatchAttachmentRow(kAttachmentPitM))
      WritePitMXmlV5To7(w >= 2016, w == 2015, run.year == 2014);
  }
  if (SeekDeclAttachment(kAttachmentPitO, number, 1) == 0) {
    OpenPit36XmlAttachments();
    if (WritePitOXmlV19To22(run.joint, ByReturnYear(run.year, 19, 20, 21, 22)) != 0) return false;
  }
  DbfField* reasons[5] = {Ret("I05"), Ret("I06"), Ret("I07"), Ret("I08"), Ret("I09")};
  if (FirstChar(Ret("A02")) == '2' && OrdZuReasonText(reasons)[0] != 0) {
    OpenPit36XmlAttachments();
    WriteOrdZuXml(w == 2016 ? 3 : 2, 0, reasons);
  }
  return true;
}

// Podmiot1 and Podmiot2: variant 19 names their boxes, variant 22 writes
// the person and the address element without the "etd:" prefix (the
// address's children keep it).
void Subject(bool spouse, const char* role, bool prefixed) {
  const char* tag = spouse ? "Podmiot2" : "Podmiot1";
  XmlElement(1, kXmlOpenTag, XmlAttrTag(tag, role));
  // The mode must change before NsPrefixEtd builds the name. The string is kept so that the
  // closing tag matches the opening one, and the mode returns to 1 before the address, which is
  // told by its `prefixed` argument.
  if (!prefixed) XmlPrefixMode = 0;
  const std::string person = NsPrefixEtd("OsobaFizyczna");
  XmlElement(2, kXmlOpenTag, person.c_str());
  if (spouse)
    WritePersonIdXml(3, Ret("D02"), Ret("E05"), Ret("F05"), Ret("DA2"), PersonIdCheck::kSpouse);
  else
    WritePersonIdXml(3, Ret("D01"), Ret("E01"), Ret("F01"), Ret("DA1"), PersonIdCheck::kTaxpayer);
  XmlElement(2, 0, person.c_str());
  XmlPrefixMode = 1;
  if (spouse)
    WriteAddressXmlPit36(2, Ret("G02"), Ret("E06"), Ret("F06"), Ret("F07"), Ret("F11"), Ret("C03"), Ret("C04"),
                         Ret("F08"), Ret("B02"), Ret("E08"), prefixed, true);
  else
    WriteAddressXmlPit36(2, Ret("G01"), Ret("E02"), Ret("F02"), Ret("F03"), Ret("F10"), Ret("C01"), Ret("C02"),
                         Ret("F04"), Ret("B01"), Ret("E04"), prefixed, true);
  XmlElement(1, 0, tag);
}
void Subjects(const Pit36XmlRun& run) {
  const int v = run.variant->variant;
  const bool prefixed = v != 22;
  Subject(false, v == 19 ? "rola=\"Podatnik\" poz=\"P_1A\"" : RcQStr(kMsgSubjectRole), prefixed);
  if (run.joint) Subject(true, v == 19 ? "rola=\"Małżonek\" poz=\"P_2A\""_cp : "rola=\"Małżonek\""_cp, prefixed);
}

// Oswiadczenie and the instructions: the statutory texts of the older
// forms, "1" from 2016.
Pit36XmlRules Rules(const Layout& layout, unsigned declaration, std::array<unsigned, 3> instructions) {
  // The result points into layout.rules, so the layout has to live as long as the rules do; the
  // constants above qualify, a local one would not.
  Pit36XmlRules r{layout.rules.data(), layout.ruleCount, nullptr, Attachments, true, false};
  r.firstYear = 2013;
  r.yearRefusal = kMsgFrom2013;
  r.declarationFirst = true;
  r.postOffice = true;
  r.subjects = Subjects;
  r.declarationText = declaration;
  for (std::size_t i = 0; i < instructions.size(); ++i) r.instructionTexts[i] = instructions[i];
  return r;
}

}  // namespace

const Pit36BoxMap kPit36BoxMapV19 = MapOf(kV19);
const Pit36BoxMap kPit36BoxMapV20 = MapOf(kV20);
const Pit36BoxMap kPit36BoxMapV22 = MapOf(kV22);
const Pit36BoxMap kPit36BoxMapV23 = MapOf(kV23);
const Pit36XmlRules kPit36XmlV19 = Rules(kV19, 288, {289, 290, 302});
const Pit36XmlRules kPit36XmlV20 = Rules(kV20, 291, {292, 302, 0});
const Pit36XmlRules kPit36XmlV22 = Rules(kV22, 291, {293, 302, 0});
const Pit36XmlRules kPit36XmlV23 = Rules(kV23, 0, {0, 0, 0});

int WritePit36XmlV19To25(int automatic) {
  DbfField* l01 = Ret("L01");
  // A missing L01 counts as 0. When no variant is found, or its `xml` is not set, nothing is
  // written and the result is 0 as well.
  const Pit36Variant* v = FindPit36Variant(kPit36Form, WorkingYear(), l01 ? f4int(l01) : 0);
  return v && v->xml ? WritePit36Xml(*v, automatic) : 0;
}
