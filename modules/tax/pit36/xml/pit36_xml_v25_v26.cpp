// The positions of the PIT-36 e-declarations of 2017 (variant 25) and 2018
// (variant 26) and their attachments.  One builder lays out both variants
// (a box is named by its number in variant 26, then in variant 25):
// variant 26 has the rows and boxes of the personal activity abroad and of
// the research relief that variant 25 lacks, and each ends with the
// attachment boxes of its own form.  An income row is written when its
// amounts do not sum to 0; the spouse's rows, months and PIT/B attachments
// only with the spouse's part; the overpayment whenever nothing is to pay.
// PIT-36S of 2018 is laid out by a builder of its own.
#include "modules/tax/pit36/xml/pit36_xml_v25_v26.h"

#include <array>

#include "common/decl/entry_helpers.h"
#include "common/decl/ord_zu.h"
#include "common/tables/catalogue.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/attachment_xml.h"
#include "modules/tax/attachments/xml/pit_b_xml.h"
#include "modules/tax/attachments/xml/pit_br_xml.h"
#include "modules/tax/attachments/xml/pit_d_xml.h"
#include "modules/tax/attachments/xml/pit_m_xml.h"
#include "modules/tax/attachments/xml/pit_o_xml.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/pit36/xml/pit36_xml_layout.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/pit/pit36_xml.h"

namespace {

using namespace pit36xml;

constexpr unsigned kMsgFrom2017 = 129;       // "Eksport danych od roku 2017."
constexpr unsigned kMsgSubjectRole = 20198;  // rola="Podatnik"

// Boxes of the map that no element is written from, for the conditions.
constexpr int kA10Box = 998, kK13Box = 999;

// Both variants go through the same calls in the same order, and `v26` switches whole blocks. A
// block that only one form has widens the gap between the two numberings, so the next shared block
// sets `b` anew through `at`.
constexpr Layout Build(int variant) {
  const bool v26 = variant == 26;
  // The number of variant 26 comes first and that of 25 second; swapped arguments would still
  // compile. O9, for example, is at(165, 153).
  auto at = [v26](int b26, int b25) { return v26 ? b26 : b25; };
  auto range = [](int from, int to) { return Boxes{static_cast<int16_t>(from), static_cast<int16_t>(to), 0, 0}; };
  Layout t;
  // Heading and part B.
  t.Box(6, ' ', R("A", 1), kKeep);
  t.Box(7, 'P', R("A", 13), kMark);
  t.Box(8, 'M', R("A", 14), kMark);
  t.Box(37, ' ', R("A", 3), kMark);
  // The suffix parts two answers under one number: box 37 takes A3, box 37 "A" takes A4.
  t.Box(37, ' ', R("A", 4), kMark, "A");
  t.Box(38, ' ', R("A", 5), kMark);
  t.Box(38, ' ', R("A", 6), kMark, "A");
  t.Box(39, ' ', R("A", 7), kMark);
  t.Box(39, ' ', R("A", 8), kMark, "A");
  // A9 stands first under number 40, so a condition on 40 cannot reach A10. This second, hidden
  // entry gives A10 a number that L3 can be tied to.
  t.Hidden(kA10Box, R("A", 10));
  t.Box(40, ' ', R("A", 9), kMark);
  // L2 and L3 share box 42 and are parted by suffix, each with a tick of its own: A9 for "_1", A10
  // for "_2".
  If(t.Box(42, ' ', R("L", 2), kKeep, "_1"), kXmlWhenTicked, {40});
  t.Box(40, ' ', R("A", 10), kMark, "A");
  If(t.Box(42, ' ', R("L", 3), kKeep, "_2"), kXmlWhenTicked, {kA10Box});
  t.Box(41, ' ', R("A", 16), kMark);
  t.Box(41, ' ', R("A", 17), kMark, "A");
  // The taxpayer's income rows.
  t.TaxpayerRowsTo80();
  t.Group(kXmlWhenRangeNonZero, range(81, 84));
  t.Source(81, 'P', N("O", 97), 4);
  if (v26) {
    // Laid box by box because the fields change from N119 and N120 to A121 and A122, while Source
    // runs on from one first field. The spouse's row at 140 starts from A123 and can use Source.
    t.Group(kXmlWhenRangeNonZero, range(85, 88));
    t.Box(85, 'P', N("O", 119), kKeep);
    t.Box(86, 'P', N("O", 120), kSkip);
    t.Box(87, 'P', A("O", 121), kKeep);
    t.Box(88, 'P', A("O", 122), kSkip);
  }
  // The row at 85 to 88 puts variant 26 four boxes ahead from here.
  int b = at(89, 85);
  t.Group(kXmlWhenRangeNonZero, range(b, b + 4));
  t.Source(b, 'P', N("O", 35));
  b = at(94, 90);
  t.Group(kXmlWhenRangeNonZero, range(b, b + 3));
  t.Box(b, 'P', N("O", 40), kKeep);
  t.Box(b + 1, 'P', N("O", 41), kKeep);
  t.Box(b + 2, 'P', N("O", 42), kKeep);
  // The fourth box of the row has a value rule of its own, so the row cannot be laid by Source;
  // the spouse's row of O83 to O86 is built the same way.
  t.Box(b + 3, 'P', N("O", 43), kWhole);
  // The spouse's rows.
  b = at(98, 94);
  t.SpouseRowsFrom(b);
  // The spouse's rows before this take 31 boxes, 98 to 128 or 94 to 124.
  b = at(129, 125);
  t.Group(kXmlWhenRangeNonZero, range(b, b + 6));
  t.Source(b, 'M', N("O", 73));
  t.Box(b + 5, 'M', N("O", 95), kSkip);
  t.Box(b + 6, 'M', N("O", 96), kSkip);
  b = at(136, 132);
  t.Group(kXmlWhenRangeNonZero, range(b, b + 3));
  t.Source(b, 'M', N("O", 101), 4);
  if (v26) {
    t.Group(kXmlWhenRangeNonZero, range(140, 143));
    t.Source(140, 'M', A("O", 123), 4);
  }
  // The spouse's extra row at 140 to 143 raises the lead of variant 26 from four boxes to eight,
  // 144 against 136.
  b = at(144, 136);
  t.Group(kXmlWhenRangeNonZero, range(b, b + 4));
  t.Source(b, 'M', N("O", 78));
  b = at(149, 141);
  t.Group(kXmlWhenRangeNonZero, range(b, b + 3));
  t.Box(b, 'M', N("O", 83), kKeep);
  t.Box(b + 1, 'M', N("O", 84), kKeep);
  t.Box(b + 2, 'M', N("O", 85), kKeep);
  t.Box(b + 3, 'M', N("O", 86), kWhole);
  // Ends the condition of the spouse's last row, which would otherwise govern the boxes that
  // follow.
  t.EndGroup();
  // The other income, the deductions and the base.
  b = at(153, 145);
  // O1 decides for O3, and O2 for O4: a value in O3 is not written while O1 is 0.
  If(t.Box(b, 'P', R("O", 1), kKeep), kAnyPositive, {static_cast<int16_t>(b)});
  If(t.Box(b + 2, 'P', R("O", 3), kKeep), kAnyPositive, {static_cast<int16_t>(b)});
  If(t.Box(b + 1, 'M', R("O", 2), kKeep), kAnyPositive, {static_cast<int16_t>(b + 1)});
  If(t.Box(b + 3, 'M', R("O", 4), kKeep), kAnyPositive, {static_cast<int16_t>(b + 1)});
  b = at(157, 149);
  t.Box(b, ' ', R("O", 5), kSkip);
  t.Box(b + 1, ' ', R("O", 6), kSkip);
  if (v26) {
    t.Box(159, ' ', A("O", 127), kSkip);
    t.Box(160, ' ', A("O", 128), kSkip);
    // The text and the amount have numbers of their own here, 161 and 162, so the condition can
    // name the amount directly, although its rule is laid later. No hidden entry is needed as in
    // variant 25, where both stand under 151.
    If(t.Box(161, ' ', R("I", 1), kKeep, "_1"), kAnyPositive, {162});
    If(t.Box(162, ' ', R("O", 7), kKeep), kAnyPositive, {162});
    // Box 161 serves a second time: "_2" gets a dash when O8 is above 0, whatever O7 holds.
    If(t.Text(161, "_2", ' ', "-"), kAnyPositive, {163});
    If(t.Box(163, ' ', R("O", 8), kKeep), kAnyPositive, {163});
  } else {
    // The amount first in the map: the conditions find a box by its number.
    t.Hidden(151, R("O", 7));
    t.Hidden(152, R("O", 8));
    If(t.Box(151, ' ', R("I", 1), kKeep, "A"), kAnyPositive, {151});
    If(t.Box(151, ' ', R("O", 7), kKeep), kAnyPositive, {151});
    If(t.Text(152, "A", ' ', "-"), kAnyPositive, {152});
    If(t.Box(152, ' ', R("O", 8), kKeep), kAnyPositive, {152});
  }
  b = at(165, 153);
  t.Box(b, ' ', R("O", 9), kSkip);
  t.Box(b + 1, ' ', R("O", 10), kSkip);
  t.Box(b + 2, ' ', R("O", 65), kSkip);
  t.Box(b + 3, ' ', R("O", 66), kSkip);
  for (int i = 0; i < 4; ++i) t.Box(b + 4 + i, ' ', R("O", 11 + i), kSkip);
  // Both variants have these six, in 173 to 178 and in 161 to 166.
  for (int i = 0; i < 6; ++i) t.Box(b + 8 + i, ' ', N("O", 113 + i), kSkip);
  for (int i = 0; i < 3; ++i) t.Box(b + 14 + i, ' ', R("O", 15 + i), kSkip);
  // The loop above ends at 181 and O18 takes 183, so this is the one box between them.
  if (v26) t.Box(182, ' ', A("O", 130), kSkip);
  b = at(183, 170);
  If(t.Box(b, ' ', R("O", 18), kKeep), kAnyPositive, {static_cast<int16_t>(b)});
  // Variant 25 follows O18 with two more boxes, and both depend on O18 in box 170, not on their
  // own amounts.
  if (!v26) {
    If(t.Box(171, ' ', R("O", 19), kKeep), kAnyPositive, {170});
    If(t.Box(172, ' ', R("O", 20), kKeep), kAnyPositive, {170});
  }
  b = at(184, 173);
  // From O21 in box 184 or 173 to O46 in 212 or 201 the two forms run in step, eleven boxes apart.
  for (int i = 0; i < 14; ++i) t.Box(b + i, ' ', R("O", 21 + i), kSkip);
  // The tax.
  b = at(198, 187);
  t.Box(b, ' ', R("O", 35), kKeep);
  t.Box(b + 1, ' ', R("O", 36), kSkip);
  t.Box(b + 2, ' ', R("O", 37), kSkip);
  t.Box(b + 3, ' ', R("N", 1), kKeep);
  t.Box(b + 4, ' ', R("O", 38), kKeep);
  for (int i = 0; i < 3; ++i) t.Box(b + 5 + i, ' ', R("O", 39 + i), kSkip);
  t.Box(b + 8, ' ', R("O", 42), kKeep);
  t.Box(b + 9, ' ', R("O", 43), kSkip);
  // O63 is laid before O44 although its number is higher, 209 before 208 in variant 26; the number
  // comes from the offset and not from the order of the calls.
  t.Box(b + 11, ' ', R("O", 63), kSkip);
  t.Box(b + 10, ' ', R("O", 44), kSkip);
  t.Box(b + 12, ' ', R("O", 64), kSkip);
  t.Box(b + 13, ' ', R("O", 45), kSkip);
  t.Box(b + 14, ' ', R("O", 46), kSkip);
  // O50 and O47 change places between the forms. Variant 26 has O50 in 213 and O47 in 214; variant
  // 25 has O47 to O49 in 202 to 204, all three depending on O47, and O50 behind them in 205.
  if (v26) {
    t.Box(213, ' ', R("O", 50), kKeep);
    If(t.Box(214, ' ', R("O", 47), kKeep), kAnyPositive, {214});
  } else {
    for (int i = 0; i < 3; ++i) If(t.Box(202 + i, ' ', R("O", 47 + i), kKeep), kAnyPositive, {202});
    t.Box(205, ' ', R("O", 50), kKeep);
  }
  b = at(215, 206);
  t.Box(b, ' ', R("N", 2), kKeep);
  t.Box(b + 1, ' ', R("O", 53), kKeep);
  If(t.Box(b + 2, ' ', R("O", 54), kKeep), kAnyPositive, {static_cast<int16_t>(b + 2)});
  // Tied to O54 and not to its own amount: with O54 at 0 this box is written, with O54 above 0 the
  // one before it.
  If(t.Box(b + 3, ' ', R("O", 55), kKeep), kXmlWhenAllZero, {static_cast<int16_t>(b + 2)});
  if (v26) {
    // The advances of the months, each row when one of its boxes is set.
    t.Grid(219, 6, 'P', {N("N", 49), A("N", 118), A("N", 124), A("N", 130)}, kNoField, -1, kXmlWhenAnyNonZero);
    // A grid takes its rows times four boxes, one column for each first field. The six rows above
    // fill 219 to 242, so this one starts at 243, and its seven rows end at 270. The spouse's pair
    // goes on from 271 and 295 and ends at 322, right before box 323.
    t.Grid(243, 7, 'P', {N("N", 55), A("N", 137), A("N", 144), A("N", 151)}, A("N", 136), 5, kXmlWhenAnyNonZero,
           kXmlWhenAnyNonZero);
    t.Grid(271, 6, 'M', {N("N", 61), A("N", 158), A("N", 164), A("N", 170)}, kNoField, -1, kXmlWhenAnyNonZero);
    t.Grid(295, 7, 'M', {N("N", 67), A("N", 177), A("N", 184), A("N", 191)}, A("N", 176), -1, kXmlWhenAnyNonZero);
  }
  // The lump-sum parts, the amounts to pay or to refund.
  b = at(323, 210);
  // O109 and O110 decide for all five boxes; O107, O108 or the total in O111 cannot bring the
  // block in.
  t.Group(kAnyPositive, {static_cast<int16_t>(b + 2), static_cast<int16_t>(b + 3)});
  for (int i = 0; i < 4; ++i) t.Box(b + i, ' ', N("O", 107 + i), kSkip);
  t.Box(b + 4, ' ', N("O", 111), kKeep);
  t.EndGroup();
  b = at(328, 215);
  t.Box(b, ' ', R("N", 3), v26 ? kSkip : kKeep);
  if (v26) t.Box(329, ' ', A("N", 222), kSkip);
  b = at(330, 216);
  int i = 0;
  // `i` walks the boxes while the list names the fields, so O67 goes to 330 or 216 and O56, third
  // in the list, to 332 or 218.
  for (int field : {67, 68, 56, 57, 58, 59}) t.Box(b + i++, ' ', R("O", field), kSkip);
  int due = 0;
  if (v26) {
    t.Box(336, ' ', R("O", 69), kSkip);
    t.Box(337, ' ', R("O", 70), kSkip);
    due = 338;
  } else {
    // Variant 25 ties each of the two to its own amount, where variant 26 lays them without a
    // condition.
    If(t.Box(222, ' ', R("O", 69), kKeep), kAnyPositive, {222});
    If(t.Box(223, ' ', R("O", 70), kKeep), kAnyPositive, {223});
    due = 224;
  }
  // The last four amounts are counted from `due`, the box of O52, which also decides for O88:
  // above 0 it writes 338 or 224, at 0 O88 goes to 340 or 226.
  If(t.Box(due, ' ', R("O", 52), kKeep), kAnyPositive, {static_cast<int16_t>(due)});
  t.Box(due + 1, ' ', N("O", 105), kSkip);
  If(t.Box(due + 2, ' ', N("O", 88), kKeep), kXmlWhenAllZero, {static_cast<int16_t>(due)});
  t.Box(due + 3, ' ', N("O", 106), kSkip);
  // The months' tables: in variant 26 each only when it sums to more than 0.
  b = at(342, 228);
  // Variant 26 lays only N1 to N48 as tables, since the fields from N49 on feed the grids above.
  // With eight tables it would run over boxes 390 to 413, which take A198 and A210. In variant 25
  // N49 starts table 4, at box 276.
  for (int table = 0; table < (v26 ? 4 : 8); ++table)
    t.Months(b + 12 * table, table % 2 ? 'M' : 'P', N("N", 1 + 12 * table), v26);
  if (v26) {
    t.Months(390, 'P', A("N", 198));
    t.Months(402, 'M', A("N", 210));
  }
  b = at(414, 324);
  t.Box(b, ' ', N("O", 112), v26 ? kSkip : kKeep);
  // The 1 % transfer.
  t.Group(kAnyPositive, {static_cast<int16_t>(b + 2)});
  // The group hangs on O62, in box 416 or 326, so F9, I4 and A15 are written only along with an
  // amount above 0. I2 comes after EndGroup and does not depend on it.
  t.Box(b + 1, ' ', R("F", 9), kKeep);
  t.Box(b + 2, ' ', R("O", 62), v26 ? kXmlRuleOneDecimal : kKeep);
  t.Box(b + 3, ' ', R("I", 4), kKeep);
  t.Box(b + 4, ' ', R("A", 15), kMark);
  t.EndGroup();
  t.Box(b + 5, ' ', R("I", 2), kKeep);
  // The attachments, the PIT/D (who attaches it, A11, and to which form,
  // A12; A11 where A12 is blank) and the other statements.
  int filer = 0, who = 0;
  if (v26) {
    // K1 depends on itself alone here, while variant 25 also writes it for K13, K7 or K11.
    If(t.Box(420, ' ', R("K", 1), kKeep), kAnyPositive, {420});
    t.Box(421, ' ', R("K", 13), kChoice);
    t.Box(423, ' ', R("K", 7), kChoice);
    t.Box(432, ' ', R("K", 11), kChoice);
    t.Box(422, ' ', R("K", 14), kChoice);
    t.Box(424, ' ', R("K", 8), kChoice);
    filer = 425, who = 433;
    If(t.Box(filer, ' ', R("K", 2), kOne), kAnyPositive, {425});
    // K3 needs K2 above 0 as well as itself.
    Also(If(t.Box(426, ' ', R("K", 3), kOne), kAnyPositive, {425}), kAnyPositive, 426);
    t.Group(kXmlWhenProxy, {static_cast<int16_t>(filer), static_cast<int16_t>(who)});
    // In variant 26 all three rules carry the second condition on the box of A11; in variant 25
    // only the one joined from H2 and H3 does.
    Also(t.Box(433, ' ', R("A", 11), kKeep), kXmlWhenHoldsTwo, who);
    Also(t.Put(434, "", ' ', kPit36BoxEither, R("A", 12), 0, kKeep, R("A", 11)), kXmlWhenHoldsTwo, who);
    Also(t.Put(435, "", ' ', kPit36BoxJoined, R("H", 2), 0, kKeep, R("H", 3)), kXmlWhenHoldsTwo, who);
    t.EndGroup();
    t.Box(427, ' ', R("K", 4), kChoice);
    If(t.Box(428, ' ', R("K", 5), kOne), kAnyPositive, {428});
    t.Box(429, ' ', R("K", 6), kSkip);
    t.Box(430, ' ', A("K", 15), kChoice);
    t.Box(431, ' ', R("K", 12), kSkip);
    t.Box(436, ' ', A("A", 19), kMark, "_1");
    t.Box(436, ' ', A("A", 20), kMark, "_2");
  } else {
    // Variant 25 has no box for K13, yet K13 above 0 is enough to bring in the group below. The
    // hidden entry gives that condition a number to test.
    t.Hidden(kK13Box, R("K", 13));
    t.Group(kAnyPositive, {330, 338, 340, kK13Box});
    t.Box(330, ' ', R("K", 1), kKeep);
    // The group can be written for K7 or K11 alone, so this box also tests its own value and stays
    // out when neither O113 nor O114 counts.
    Also(t.Put(336, "", ' ', kPit36BoxPositives, N("O", 113), 0, kWhole, N("O", 114)), kAnyPositive, 336);
    t.Box(338, ' ', R("K", 7), kChoice);
    t.Box(340, ' ', R("K", 11), kChoice);
    t.EndGroup();
    filer = 331, who = 343;
    If(t.Box(filer, ' ', R("K", 2), kOne), kAnyPositive, {331});
    Also(If(t.Box(332, ' ', R("K", 3), kOne), kAnyPositive, {331}), kAnyPositive, 332);
    // The condition takes the filer's box and the box of A11 together, 331 and 343, and governs
    // the three boxes up to EndGroup.
    t.Group(kXmlWhenProxy, {static_cast<int16_t>(filer), static_cast<int16_t>(who)});
    t.Box(343, ' ', R("A", 11), kKeep);
    t.Put(344, "", ' ', kPit36BoxEither, R("A", 12), 0, kKeep, R("A", 11));
    Also(t.Put(345, "", ' ', kPit36BoxJoined, R("H", 2), 0, kKeep, R("H", 3)), kXmlWhenHoldsTwo, who);
    t.EndGroup();
    t.Box(333, ' ', R("K", 4), kChoice);
    If(t.Box(334, ' ', R("K", 5), kOne), kAnyPositive, {334});
    t.Box(335, ' ', R("K", 6), kSkip);
    t.Box(337, ' ', R("K", 14), kChoice);
    t.Box(339, ' ', R("K", 8), kChoice);
    t.Box(341, ' ', R("L", 4), kChoice);
    t.Box(342, ' ', R("K", 12), kSkip);
  }
  return t;
}

// PIT-36S of 2018: the taxpayer's part of variant 26 alone, with its own
// marks of the estate in probate; the attachment counts each by its own
// value.
constexpr Layout BuildPit36S() {
  // The boxes keep the numbers of variant 26, and those of the spouse are simply not laid: 157 is
  // followed by 159, 169 by 171. No rule here carries the letter 'M'.
  Layout t;
  // A fixed "1" stands where variant 26 writes A1.
  t.Text(6, "", ' ', "1");
  t.Box(38, ' ', R("A", 5), kMark);
  // The only entry under 41 in this map, so the condition of L5 on 41 reads A18 itself. In variant
  // 26 the same number belongs to A16 and A17.
  t.Box(41, ' ', A("A", 18), kMark, "B");
  If(t.Box(42, ' ', R("L", 5), kKeep, "_3"), kXmlWhenTicked, {41});
  t.Group(kXmlWhenRangeNonZero, {53, 58, 0, 0});
  t.Source(53, ' ', N("O", 9));
  // O14 counts in the test of the row but gets no element: with O9 to O13 at 0 and O14 at 100 the
  // row is still written. Without this entry box 58 would be missing from the range.
  t.Hidden(58, N("O", 14));
  t.Group(kXmlWhenRangeNonZero, {94, 97, 0, 0});
  for (int i = 0; i < 3; ++i) t.Box(94 + i, ' ', N("O", 40 + i), kKeep);
  t.Box(97, ' ', N("O", 43), kWhole);
  t.EndGroup();
  t.Box(157, ' ', R("O", 5), kSkip);
  t.Box(159, ' ', A("O", 127), kSkip);
  // One source text only, so it needs neither a suffix nor the dash that variant 26 puts in 161
  // for the spouse.
  If(t.Box(161, ' ', R("I", 1), kKeep), kAnyPositive, {162});
  If(t.Box(162, ' ', R("O", 7), kKeep), kAnyPositive, {162});
  t.Box(164, ' ', A("O", 129), kSkip);
  t.Box(169, ' ', R("O", 11), kSkip);
  t.Box(171, ' ', R("O", 13), kSkip);
  t.Box(173, ' ', N("O", 113), kSkip);
  t.Box(175, ' ', N("O", 115), kSkip);
  t.Box(177, ' ', N("O", 117), kSkip);
  t.Box(180, ' ', R("O", 16), kSkip);
  t.Box(182, ' ', A("O", 130), kSkip);
  t.Box(184, ' ', R("O", 21), kSkip);
  t.Box(186, ' ', R("O", 23), kKeep);
  t.Box(188, ' ', R("O", 25), kSkip);
  t.Box(190, ' ', R("O", 27), kSkip);
  t.Box(194, ' ', R("O", 31), kSkip);
  t.Box(198, ' ', R("O", 35), kKeep);
  t.Box(199, ' ', R("O", 36), kSkip);
  t.Box(201, ' ', R("N", 1), kKeep);
  t.Box(202, ' ', R("O", 38), kKeep);
  t.Box(203, ' ', R("O", 39), kSkip);
  t.Box(204, ' ', R("O", 40), kSkip);
  t.Box(206, ' ', R("O", 42), kKeep);
  t.Box(211, ' ', R("O", 45), kSkip);
  t.Box(213, ' ', R("O", 50), kKeep);
  t.Box(215, ' ', R("N", 2), kKeep);
  t.Box(216, ' ', R("O", 53), kSkip);
  If(t.Box(217, ' ', R("O", 54), kKeep), kAnyPositive, {217});
  If(t.Box(218, ' ', R("O", 55), kKeep), kXmlWhenAllZero, {217});
  // The two grids use the boxes and fields of the taxpayer's grids in variant 26; 271 to 322 stay
  // unused.
  t.Grid(219, 6, ' ', {N("N", 49), A("N", 118), A("N", 124), A("N", 130)}, kNoField, -1, kXmlWhenAnyNonZero);
  t.Grid(243, 7, ' ', {N("N", 55), A("N", 137), A("N", 144), A("N", 151)}, A("N", 136), 5, kXmlWhenAnyNonZero,
         kXmlWhenAnyNonZero);
  t.Box(328, ' ', R("N", 3), kSkip);
  t.Box(329, ' ', A("N", 222), kSkip);
  t.Box(330, ' ', R("O", 67), kSkip);
  t.Box(332, ' ', R("O", 56), kSkip);
  t.Box(334, ' ', R("O", 58), kSkip);
  t.Box(336, ' ', R("O", 69), kSkip);
  If(t.Box(338, ' ', R("O", 52), kKeep), kAnyPositive, {338});
  If(t.Box(340, ' ', N("O", 88), kKeep), kXmlWhenAllZero, {338});
  t.Box(339, ' ', N("O", 105), kSkip);
  t.Box(341, ' ', N("O", 106), kSkip);
  // The tables start 24 boxes apart and not 12, because 354, 378 and 402 are the starts of the
  // spouse's tables in variant 26.
  t.Months(342, ' ', N("N", 1));
  t.Months(366, ' ', N("N", 25));
  t.Months(390, ' ', A("N", 198));
  t.Box(414, ' ', N("O", 112), kSkip);
  t.Group(kAnyPositive, {416});
  t.Box(415, ' ', R("F", 9), kKeep);
  t.Box(416, ' ', R("O", 62), kXmlRuleOneDecimal);
  t.Box(417, ' ', R("I", 4), kKeep);
  t.Box(418, ' ', R("A", 15), kMark);
  t.EndGroup();
  t.Box(419, ' ', R("I", 2), kKeep);
  If(t.Box(420, ' ', R("K", 1), kKeep), kAnyPositive, {420});
  // "1" for each count above 0.
  auto count = [&t](int box, Pit36FieldRef field) { If(t.Box(box, ' ', field, kOne), kAnyPositive, {static_cast<int16_t>(box)}); };
  // Each call ties the box to its own field: K13 at 3 gives "1" in box 421, and K13 at 0 leaves
  // the box out. Variant 26 lays K13, K7, K11 and K8 with kChoice and no condition.
  count(421, R("K", 13));
  count(423, R("K", 7));
  count(432, R("K", 11));
  count(424, R("K", 8));
  count(428, R("K", 5));
  t.Box(429, ' ', R("K", 6), kSkip);
  count(430, A("K", 15));
  t.Box(431, ' ', R("K", 12), kSkip);
  return t;
}

constexpr Layout kV25 = Build(25);
constexpr Layout kV26 = Build(26);
constexpr Layout kPit36S = BuildPit36S();

// What the two variants embed.
struct Editions {
  char kind;  // the return kind the attachments are written for
  int pitB;   // PIT/B, one per row
  int pitBR;  // the PIT/BR code
  int pitD;   // PIT/D variant (0: none)
  int pitM;   // PIT/M code, at most two (0: none)
  int pitO;   // PIT/O variant
};
constexpr Editions kEditions25 = {kPit36Form, 15, 2, 26, 72, 22};
constexpr Editions kEditions26 = {kPit36Form, 16, 3, 27, 73, 23};
// With 0 for PIT/D and PIT/M the shared Attachments passes over both kinds, even if the return has
// such rows.
constexpr Editions kEditions36S = {kPit36SForm, 16, 3, 0, 0, 23};

DbfField* Ret(const char* name) { return Pit36Field(kPit36Return, name); }
char FirstChar(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }

// The PIT/B rows of the person, each an attachment; the person's last one
// marked.  False when the rows could not be locked or a row not written.
bool PitBRows(const Editions& e, const Pit36XmlRun& run, long number, char person) {
  // The table is shared with the other attachment code, so each pass seeks its first row again
  // instead of trusting the current position.
  DbfTable* rows = ReturnAttachmentsBinding.table;
  auto mine = [person] {
    DbfField* f = BoundField(&ReturnAttachmentsBinding, "A01");
    return f && FirstChar(f) == person;
  };
  // The count comes first because the writer needs to know the last row when it gets there: two
  // rows of the person are written with 0 and then 1. Rows of the other person are skipped in both
  // passes and do not count.
  int count = 0;
  for (int found = SeekDeclAttachmentKind(kAttachmentPitB, number); found == 0 && MatchAttachmentRow(kAttachmentPitB);
       d4skip(rows, 1))
    if (mine()) ++count;
  if (count == 0) return true;
  // Taken only after a row was found, so a person without PIT/B rows needs no lock. The rows stay
  // locked until the loop ends, and a return added in between would have to unlock them.
  if (!LockAttachmentRows()) return false;
  OpenPit36XmlAttachments();
  int written = 0;
  for (int found = SeekDeclAttachmentKind(kAttachmentPitB, number); found == 0 && MatchAttachmentRow(kAttachmentPitB);
       d4skip(rows, 1)) {
    if (!mine()) continue;
    ++written;
    WritePitBXmlV16(written == count ? 1 : 0, person, e.pitB, run.year, e.kind);
  }
  UnlockAttachmentRows();
  return true;
}

// One routine serves all three forms; what differs between them comes in through `e`. The calls
// set the order of the attachments, and a false result leaves the ones already written in place.
bool Attachments(const Editions& e, const Pit36XmlRun& run) {
  DbfField* rec = Ret("REC");
  // A missing REC, or one not above 0, seeks with number 0; a fraction is cut off.
  const long number = rec && f4double(rec) > 0 ? static_cast<long>(f4double(rec)) : 0;
  for (char person : {'P', 'M'}) {
    // Rows of the spouse may exist in a return filed alone; they are not written then.
    if (person == 'M' && !run.joint) continue;
    if (!PitBRows(e, run, number, person)) return false;
  }
  if (SeekDeclAttachmentKind(kAttachmentPitBR, number) == 0) {
    OpenPit36XmlAttachments();
    WritePitBRAttachmentsXmlV5(e.pitBR, e.kind);
  }
  // The edition is tested first, so a form without PIT/D does not search for one.
  if (e.pitD && FindAttachmentOfKind(kAttachmentPitD)) {
    OpenPit36XmlAttachments();
    if (WritePitDXml(run.joint, e.pitD) != 0) return false;
  }
  if (e.pitM && FindAttachmentOfKind(kAttachmentPitM)) {
    OpenPit36XmlAttachments();
    WritePitMXmlV8(e.pitM);
    DbfTable* t = ReturnAttachmentsBinding.table;
    // Looks at one following row and no further. It counts on the table still standing on the
    // first PIT/M after that was written.
    if (d4skip(t, 1) == 0 && !d4eof(t) && MatchAttachmentRow(kAttachmentPitM)) WritePitMXmlV8(e.pitM);
  }
  if (SeekDeclAttachment(kAttachmentPitO, number, 1) == 0) {
    OpenPit36XmlAttachments();
    if (WritePitOXmlV23(run.joint, e.pitO) != 0) return false;
  }
  DbfField* reasons[5] = {Ret("I05"), Ret("I06"), Ret("I07"), Ret("I08"), Ret("I09")};
  // Needs both A02 beginning with '2' and a reason text that is not empty; reasons left in a
  // return with another A02 are not written.
  if (FirstChar(Ret("A02")) == '2' && OrdZuReasonText(reasons)[0] != 0) {
    OpenPit36XmlAttachments();
    WriteOrdZuXml(3, 0, reasons);
  }
  return true;
}

// The rules hold a plain function that takes the run alone, so each form needs a wrapper to bind
// its editions.
bool AttachmentsV25(const Pit36XmlRun& run) { return Attachments(kEditions25, run); }
bool AttachmentsV26(const Pit36XmlRun& run) { return Attachments(kEditions26, run); }
bool AttachmentsPit36S(const Pit36XmlRun& run) { return Attachments(kEditions36S, run); }

// PIT-36S names the taxpayer alone, without an address.
void Pit36SSubject(const Pit36XmlRun&) {
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", RcQStr(kMsgSubjectRole)));
  XmlElement(2, kXmlOpenTag, "OsobaFizyczna");
  WritePersonIdXml(3, Ret("D01"), Ret("E01"), Ret("F01"), Ret("DA1"), PersonIdCheck::kTaxpayer);
  XmlElement(2, 0, "OsobaFizyczna");
  XmlElement(1, 0, "Podmiot1");
}


Pit36XmlRules Rules(const Layout& layout, bool (*attachments)(const Pit36XmlRun&)) {
  // The rules point into the layout and do not own it, so they may be built only from layouts that
  // last, such as the constants above.
  Pit36XmlRules r{layout.rules.data(), layout.ruleCount, nullptr, attachments, true, false};
  r.firstYear = 2017;
  r.yearRefusal = kMsgFrom2017;
  r.declarationFirst = true;
  r.postOffice = true;
  return r;
}
Pit36XmlRules Pit36SRules() {
  // Starts from the common rules and changes only the form's name for the file and the subject, so
  // a change in Rules reaches PIT-36S too.
  Pit36XmlRules r = Rules(kPit36S, AttachmentsPit36S);
  r.fileForm = "PIT-36S";
  r.subjects = Pit36SSubject;
  return r;
}

}  // namespace

const Pit36BoxMap kPit36BoxMapV25 = MapOf(kV25);
const Pit36BoxMap kPit36BoxMapV26 = MapOf(kV26);
const Pit36XmlRules kPit36XmlV25 = Rules(kV25, AttachmentsV25);
const Pit36XmlRules kPit36XmlV26 = Rules(kV26, AttachmentsV26);
const Pit36BoxMap kPit36SBoxMap = MapOf(kPit36S);
const Pit36XmlRules kPit36SXml = Pit36SRules();

int WritePit36XmlV26(int automatic) {
  // A working year before 2017 takes the form of 2017, which refuses the
  // return of an earlier year.
  const Pit36Variant* v = Pit36VariantOfList(kPit36Form, EnvCurrent()->workingYear);
  // Variants of the list other than these two are not written here; the result is then 0 and no
  // file is begun.
  if (!v || (v->variant != 25 && v->variant != 26)) return 0;
  return WritePit36Xml(*v, automatic);
}

int WritePit36SXml(int automatic) {
  // The record is looked up by the fixed variant 26, so the working year plays no part in the
  // choice; without a record nothing is written and the result is 0.
  const Pit36Variant* v = Pit36VariantRecord(kPit36SForm, 26);
  return v ? WritePit36Xml(*v, automatic) : 0;
}
