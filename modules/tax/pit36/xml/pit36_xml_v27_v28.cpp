// The positions of the PIT-36 e-declarations of 2019 (variant 27) and 2020
// (variant 28) and their attachments.  One builder lays out both variants:
// each box is put into the variant's box map and, in document order, into
// its rule table; variant 27 numbers the boxes of variant 28 lower from the
// income rows on, has no boxes of the bad debts, writes the income rows
// without the PIT/ZG income and ends with the attachment boxes of its own
// form.
#include "modules/tax/pit36/xml/pit36_xml_v27_v28.h"

#include <array>

#include "common/decl/entry_helpers.h"
#include "common/decl/ord_zu.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit_b_xml.h"
#include "modules/tax/attachments/xml/pit_br_xml.h"
#include "modules/tax/attachments/xml/pit_d_xml.h"
#include "modules/tax/attachments/xml/pit_m_xml.h"
#include "modules/tax/attachments/xml/pit_o_xml.h"
#include "modules/tax/attachments/xml/pit_wz_xml.h"
#include "modules/tax/attachments/xml/pit_zg_xml.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/pit36/xml/pit36_xml_layout.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/pit/pit36_xml.h"

namespace {

using namespace pit36runs;
using namespace pit36xml;

// Each person's marks of part C share one field, E09 for the taxpayer and E10 for the spouse. The
// last argument of Mark is the position in it, counted from 0, so mark 2 is the third one.
constexpr Pit36FieldRef kE09 = R("E", 9), kE10 = R("E", 10);

// The sequence of calls is the sequence in the file, whatever the box numbers say: moving a call
// moves its element. Numbers up to 57 are the same in both variants and are written plainly; from
// 67 on they pass through at() or are spelled out per variant. A condition must name its boxes in
// the variant's own numbers too, or it tests a different box.
constexpr Layout Build(int variant) {
  const bool v28 = variant == 28;
  // The number of a box of variant 28 in this variant: variant 27 counts
  // four lower from the income rows and 32 lower from the base of the tax.
  auto at = [v28](int box) -> int16_t { return static_cast<int16_t>(v28 ? box : box - (box >= 253 ? 32 : 4)); };
  Layout t;
  // Heading and A.
  t.Box(6, ' ', R("A", 1), kKeep);
  t.Box(7, 'P', R("A", 13), kMark);
  t.Box(8, 'M', R("A", 14), kMark);
  If(t.Box(11, ' ', A("A", 21), kChoice), kXmlWhenCorrection, {});
  // C: the marks of the two persons; the years beside mark 3; marks 7 and
  // 10 only without marks 6 and 9.
  for (int k = 0; k < 3; ++k) {
    // Even boxes are the taxpayer's and odd ones the spouse's: k = 1 gives boxes 38 and 39, both
    // from position 1 of the person's field.
    t.Mark(36 + 2 * k, 'P', kE09, k);
    t.Mark(37 + 2 * k, 'M', kE10, k);
  }
  t.Mark(42, 'P', kE09, 3);
  // One box holds the years of both persons, so it is entered twice, as "_1" and "_2", each
  // hanging on its own person's mark 3 (box 42 or 43). Each entry follows its mark directly, which
  // puts the years between the marks in the file.
  If(t.Box(v28 ? 62 : 58, 'P', R("L", 2), kKeep, "_1"), kXmlWhenTicked, {42});
  t.Mark(43, 'M', kE10, 3);
  If(t.Box(v28 ? 62 : 58, 'M', R("L", 3), kKeep, "_2"), kXmlWhenTicked, {43});
  t.Mark(44, 'P', kE09, 4);
  t.Mark(45, 'M', kE10, 4);
  t.Mark(46, 'P', kE09, 5);
  t.Mark(47, 'M', kE10, 5);
  t.Mark(48, 'P', kE09, 6);
  // Mark 7 depends on the box of mark 6 of the same person: with box 48 ticked, box 50 is left
  // out. The same pairing holds for 49 and 51, 54 and 56, 55 and 57.
  If(t.Mark(50, 'P', kE09, 7), kXmlWhenNotTicked, {48});
  t.Mark(49, 'M', kE10, 6);
  If(t.Mark(51, 'M', kE10, 7), kXmlWhenNotTicked, {49});
  t.Mark(52, 'P', kE09, 8);
  t.Mark(53, 'M', kE10, 8);
  t.Mark(54, 'P', kE09, 9);
  If(t.Mark(56, 'P', kE09, 10), kXmlWhenNotTicked, {54});
  t.Mark(55, 'M', kE10, 9);
  If(t.Mark(57, 'M', kE10, 10), kXmlWhenNotTicked, {55});
  if (v28)
    for (int k = 11; k <= 12; ++k) {
      // Marks 11 and 12 take boxes 58 to 61. Variant 27 has no such boxes, and these four are the
      // whole shift of 4 that at() applies to the income rows.
      Anyone(t.Mark(58 + 2 * (k - 11), 'P', kE09, k));
      Anyone(t.Mark(59 + 2 * (k - 11), 'M', kE10, k));
    }
  // D.
  const int d = v28 ? 63 : 59;
  for (int i = 0; i < 4; ++i) t.Box(d + i, i % 2 ? 'M' : 'P', A("O", 131 + i), kKeep);
  // E.1, the taxpayer's income rows; variant 28 adds the PIT/ZG income to
  // the revenue of a row.
  auto zg = [v28](int field) { return v28 ? A("O", field) : kNoField; };
  // A Group condition covers the boxes that follow until the next Group or EndGroup, so a row is
  // written or left out as a whole. In variant 27 this row tests boxes 63, 64 and 66.
  t.Group(kAnyPositive, {at(67), at(68), at(70)});
  // Source lays out the run of boxes from consecutive fields: 67 to 71 from O1 to O5, which is why
  // the next box is 72 with a field from elsewhere. In variant 27 zg() gives kNoField, so the
  // revenue stands alone.
  t.Source(at(67), 'P', N("O", 1), 5, zg(175));
  t.Box(at(72), 'P', N("O", 89), kSkip);
  t.Box(at(73), 'P', N("O", 90), kSkip);
  t.Group(kAnyPositive, {at(74)});
  t.Box(at(74), 'P', N("O", 6), kKeep);
  t.Box(at(75), 'P', N("O", 7), kKeep);
  t.Box(at(76), 'P', N("O", 8), kWhole);
  t.Group(kAnyPositive, {at(77), at(78), at(82)});
  t.Source(at(77), 'P', N("O", 9), 5, zg(177));
  // Box 40 is not passed through at() because it lies below the shifted range. This condition
  // comes on top of the row's: without mark 2 the exempt income is left out, though it is still
  // among the boxes that decide whether the row appears.
  Also(t.Box(at(82), 'P', N("O", 14), kSkip), kXmlWhenTicked, 40);  // exempt income with mark 2
  t.Group(kAnyPositive, {at(83), at(84)});
  t.Source(at(83), 'P', N("O", 15));
  t.Group(kAnyPositive, {at(88), at(89), at(93)});
  t.Source(at(88), 'P', N("O", 20), 5, zg(179));
  t.Box(at(93), 'P', A("O", 135), kSkip);
  t.Box(at(94), 'P', A("O", 136), kSkip);
  t.Group(kAnyPositive, {at(95), at(96)});
  t.Source(at(95), 'P', N("O", 25), 5, zg(181));
  t.Group(kAnyPositive, {at(100), at(101), at(105)});
  t.Source(at(100), 'P', N("O", 30), 5, zg(183));
  t.Box(at(105), 'P', N("O", 91), kSkip);
  t.Box(at(106), 'P', N("O", 92), kSkip);
  t.Group(kAnyPositive, {at(107), at(108)});
  // This row has four boxes, 107 to 110; a fifth would run into box 111 of the next row.
  t.Source(at(107), 'P', N("O", 97), 4);
  t.Group(kAnyPositive, {at(111), at(112)});
  // The four fields of this row are split between N (O119, O120) and A (O121, O122), so they are
  // entered one by one. The spouse's counterpart, O123 to O126, lies wholly in A and fits one
  // Source call.
  t.Box(at(111), 'P', N("O", 119), kKeep);
  t.Box(at(112), 'P', N("O", 120), kSkip);
  t.Box(at(113), 'P', A("O", 121), kKeep);
  t.Box(at(114), 'P', A("O", 122), kSkip);
  t.Group(kAnyPositive, {at(115), at(116)});
  t.Source(at(115), 'P', N("O", 35), 5, zg(185));
  t.Group(kAnyPositive, {at(120), at(121)});
  t.Box(at(120), 'P', N("O", 40), kKeep);
  t.Box(at(121), 'P', N("O", 41), kSkip);
  t.Box(at(122), 'P', N("O", 42), kKeep);
  t.Box(at(123), 'P', N("O", 43), kWhole);
  // E.2, the spouse's rows.
  t.Group(kAnyPositive, {at(124), at(125), at(129)});
  t.Source(at(124), 'M', N("O", 44), 5, zg(187));
  t.Box(at(129), 'M', N("O", 93), kSkip);
  t.Box(at(130), 'M', N("O", 94), kSkip);
  t.Group(kAnyPositive, {at(131)});
  t.Box(at(131), 'M', N("O", 49), kKeep);
  t.Box(at(132), 'M', N("O", 50), kKeep);
  t.Box(at(133), 'M', N("O", 51), kWhole);
  t.Group(kAnyPositive, {at(134), at(135), at(139)});
  t.Source(at(134), 'M', N("O", 52), 5, zg(189));
  t.Box(at(139), 'M', N("O", 57), kSkip);
  t.Group(kAnyPositive, {at(140), at(141)});
  t.Source(at(140), 'M', N("O", 58));
  t.Group(kAnyPositive, {at(145), at(146), at(150)});
  t.Source(at(145), 'M', N("O", 63), 5, zg(191));
  t.Box(at(150), 'M', A("O", 137), kSkip);
  t.Box(at(151), 'M', A("O", 138), kSkip);
  t.Group(kAnyPositive, {at(152), at(153)});
  t.Source(at(152), 'M', N("O", 68), 5, zg(193));
  t.Group(kAnyPositive, {at(157), at(158), at(162)});
  t.Source(at(157), 'M', N("O", 73), 5, zg(195));
  t.Box(at(162), 'M', N("O", 95), kSkip);
  t.Box(at(163), 'M', N("O", 96), kSkip);
  t.Group(kAnyPositive, {at(164), at(165)});
  t.Source(at(164), 'M', N("O", 101), 4);
  t.Group(kAnyPositive, {at(168), at(169)});
  t.Source(at(168), 'M', A("O", 123), 4);
  t.Group(kAnyPositive, {at(172), at(173)});
  t.Source(at(172), 'M', N("O", 78), 5, zg(197));
  t.Group(kAnyPositive, {at(177), at(178), at(179), at(180)});
  t.Box(at(177), 'M', N("O", 83), kKeep);
  t.Box(at(178), 'M', N("O", 84), kKeep);
  t.Box(at(179), 'M', N("O", 85), kKeep);
  t.Box(at(180), 'M', N("O", 86), kWhole);
  // Ends the condition of the last income row; otherwise the boxes below would appear only when
  // the spouse's last row has an amount.
  t.EndGroup();
  // E.3 to G.
  If(t.Box(at(181), 'P', R("O", 1), kKeep), kAnyPositive, {at(181)});
  If(t.Box(at(183), 'P', R("O", 3), kKeep), kAnyPositive, {at(181)});
  If(t.Box(at(182), 'M', R("O", 2), kKeep), kAnyPositive, {at(182)});
  If(t.Box(at(184), 'M', R("O", 4), kKeep), kAnyPositive, {at(182)});
  t.Box(at(185), 'P', R("O", 5), kSkip);
  t.Box(at(186), 'M', R("O", 6), kSkip);
  t.Box(at(187), 'P', A("O", 127), kSkip);
  t.Box(at(188), 'M', A("O", 128), kSkip);
  // Box 189 is a description shared by two amounts: "_1" goes with the taxpayer's box 190 and "_2"
  // with the spouse's box 191. Each half is written only when its own amount is above 0; the
  // spouse's half is the fixed text "brak", not a field.
  If(t.Box(at(189), 'P', R("I", 1), kKeep, "_1"), kAnyPositive, {at(190)});
  If(t.Box(at(190), 'P', R("O", 7), kKeep), kAnyPositive, {at(190)});
  If(t.Text(at(189), "_2", 'M', "brak"), kAnyPositive, {at(191)});
  If(t.Box(at(191), 'M', R("O", 8), kKeep), kAnyPositive, {at(191)});
  t.Box(at(192), 'P', R("O", 9), kKeep);
  // Both branches enter the same two boxes, since at(193) is 189 and at(194) is 190 in variant 27.
  // What differs is the sequence: variant 28 writes 194 before 193, variant 27 goes by number.
  // Folding them into one pair of calls would reorder one of the files.
  if (v28) {
    t.Box(194, 'P', R("O", 65), kSkip);
    t.Box(193, 'M', R("O", 10), kKeep);
  } else {
    t.Box(189, 'M', R("O", 10), kKeep);
    t.Box(190, 'P', R("O", 65), kSkip);
  }
  t.Box(at(195), 'M', R("O", 66), kSkip);
  for (int i = 0; i < 4; ++i) t.Box(at(196 + i), i % 2 ? 'M' : 'P', R("O", 11 + i), kSkip);
  for (int i = 0; i < 6; ++i) t.Box(at(200 + i), i % 2 ? 'M' : 'P', N("O", 113 + i), kSkip);
  t.Box(at(206), 'P', R("O", 15), kSkip);
  t.Box(at(207), 'P', R("O", 16), kSkip);
  t.Box(at(208), 'M', R("O", 17), kSkip);
  t.Box(at(209), 'P', A("O", 130), kSkip);
  t.Box(at(210), ' ', R("O", 18), kSkip);
  t.Box(at(211), 'P', R("O", 21), kSkip);
  t.Box(at(212), 'M', R("O", 22), kSkip);
  if (v28) {
    // H: the taxpayer's column before the spouse's, then the bad debts.
    t.Box(213, 'P', R("O", 23), kKeep);
    // The steps of two pick one person's column: 215, 217 and 219 from O25, O27 and O29. Variant
    // 27 takes the same fields O23 to O34 below, but in plain number order as boxes 209 to 220.
    for (int i = 0; i < 3; ++i) t.Box(215 + 2 * i, 'P', R("O", 25 + 2 * i), kSkip);
    t.Box(214, 'M', R("O", 24), kKeep);
    for (int i = 0; i < 3; ++i) t.Box(216 + 2 * i, 'M', R("O", 26 + 2 * i), kSkip);
    for (int i = 0; i < 4; ++i) t.Box(221 + i, i % 2 ? 'M' : 'P', R("O", 31 + i), kSkip);
    // Boxes 225 to 252 exist in variant 28 alone. They are 28 boxes, which raises the shift of
    // at() from 4 to 32 after this part: box 253 becomes 221 in variant 27, right after its box
    // 220.
    t.Box(225, 'P', A("O", 139), kKeep);
    for (int i = 0; i < 24; ++i) t.Box(226 + i, i % 2 ? 'M' : 'P', A("O", 148 + i), kSkip);
    t.Box(250, 'P', A("O", 172), kKeep);
    t.Box(251, 'P', A("O", 173), kSkip);
    t.Box(252, 'M', A("O", 174), kSkip);
  } else {
    t.Box(209, 'P', R("O", 23), kKeep);
    t.Box(210, 'M', R("O", 24), kKeep);
    for (int i = 0; i < 10; ++i) t.Box(211 + i, i % 2 ? 'M' : 'P', R("O", 25 + i), kSkip);
  }
  // I to K.
  t.Box(at(253), ' ', R("O", 35), kKeep);
  t.Box(at(254), 'P', R("O", 36), kSkip);
  t.Box(at(255), 'M', R("O", 37), kSkip);
  t.Box(at(256), ' ', R("N", 1), kKeep);
  t.Box(at(257), ' ', R("O", 38), kKeep);
  t.Box(at(258), ' ', R("O", 39), kSkip);
  // A second entry for box 258, kept apart by the suffix "A"; it appears only when the amount of
  // box 258 is above 0.
  if (v28) If(t.Box(258, ' ', R("I", 12), kKeep, "A"), kAnyPositive, {258});
  t.Box(at(259), 'P', R("O", 40), kSkip);
  t.Box(at(260), 'M', R("O", 41), kSkip);
  t.Box(at(261), ' ', R("O", 42), kKeep);
  t.Box(at(262), 'P', R("O", 43), kKeep);
  t.Box(at(263), 'M', R("O", 44), kKeep);
  t.Box(at(264), 'P', R("O", 63), kSkip);
  t.Box(at(265), 'M', R("O", 64), kSkip);
  t.Box(at(266), 'P', R("O", 45), kSkip);
  t.Box(at(267), 'M', R("O", 46), kSkip);
  t.Box(at(268), ' ', R("O", 50), kKeep);
  t.Box(at(269), ' ', R("O", 47), kSkip);
  t.Box(at(270), ' ', R("N", 2), kKeep);
  t.Box(at(271), ' ', R("O", 53), kSkip);
  // Boxes 272 and 273 exclude each other, and 273 decides: at 0 box 272 is written, at 120 box 273
  // is written and 272 is left out. Boxes 395 and 397 further down work the same way.
  If(t.Box(at(272), ' ', R("O", 54), kKeep), kXmlWhenAllZero, {at(273)});
  If(t.Box(at(273), ' ', R("O", 55), kKeep), kAnyPositive, {at(273)});
  // L: the advances of the months, the taxpayer's and then the spouse's.
  t.Grid(at(274), 6, 'P', {N("N", 49), A("N", 118), A("N", 124), A("N", 130)});
  // Seven rows by four columns fill boxes 298 to 325. The first column has only six fields in its
  // run, N55 to N60, as N61 starts the spouse's grid; A136 after the braces supplies its seventh.
  // The spouse's grid below needs A176 for the same reason, but is called without the trailing 5.
  t.Grid(at(298), 7, 'P', {N("N", 55), A("N", 137), A("N", 144), A("N", 151)}, A("N", 136), 5);
  t.Grid(at(326), 6, 'M', {N("N", 61), A("N", 158), A("N", 164), A("N", 170)});
  t.Grid(at(350), 7, 'M', {N("N", 67), A("N", 177), A("N", 184), A("N", 191)}, A("N", 176));
  // M and N.
  for (int i = 0; i < 4; ++i) t.Box(at(378 + i), i % 2 ? 'M' : 'P', N("O", 107 + i), kSkip);
  t.Box(at(382), ' ', N("O", 111), kKeep);
  t.Box(at(383), ' ', R("N", 3), kSkip);
  t.Box(at(384), ' ', A("N", 222), kSkip);
  t.Box(at(385), 'P', R("O", 67), kSkip);
  t.Box(at(386), 'M', R("O", 68), kSkip);
  for (int i = 0; i < 4; ++i) t.Box(at(387 + i), i % 2 ? 'M' : 'P', R("O", 56 + i), kSkip);
  t.Box(at(391), 'P', R("O", 69), kSkip);
  t.Box(at(392), 'M', R("O", 70), kSkip);
  t.Box(at(393), 'P', R("O", 71), kSkip);
  t.Box(at(394), 'M', R("O", 51), kSkip);
  If(t.Box(at(395), ' ', R("O", 52), kKeep), kXmlWhenAllZero, {at(397)});
  // Box 397 is entered ahead of 396, so the pair that exclude each other stay together in the
  // file.
  If(t.Box(at(397), ' ', N("O", 88), kKeep), kAnyPositive, {at(397)});
  t.Box(at(396), ' ', N("O", 105), kSkip);
  t.Box(at(398), ' ', N("O", 106), kSkip);
  // O, P and Q: the months of the two persons.
  t.Months(at(399), 'P', N("N", 1));
  t.Months(at(411), 'M', N("N", 13));
  t.Months(at(423), 'P', N("N", 25));
  t.Months(at(435), 'M', N("N", 37));
  t.Months(at(447), 'P', A("N", 198));
  t.Months(at(459), 'M', A("N", 210));
  t.Box(at(471), ' ', N("O", 112), kSkip);
  // R to T.
  t.Group(kAnyPositive, {at(473)});
  t.Box(at(472), ' ', R("F", 9), kKeep);
  t.Box(at(473), ' ', R("O", 62), kXmlRuleOneDecimal);
  t.Box(at(474), ' ', R("I", 4), kKeep);
  t.Box(at(475), ' ', R("A", 15), kMark);
  t.EndGroup();
  t.Box(at(476), ' ', R("I", 2), kKeep);
  t.Box(at(477), ' ', R("K", 1), kChoice);
  // U: the attachments, the PIT/D, the proxy.
  int filer = 0, form = 0;
  // The attachment boxes differ too much between the forms for at(), so each branch uses its own
  // numbers, again in file order (456 comes before 450). Each also sets the filer box and the
  // first proxy box for the shared code below.
  if (v28) {
    t.Box(478, ' ', R("K", 13), kChoice);
    t.Box(490, ' ', R("K", 10), kChoice);
    filer = 483, form = 494;
    If(t.Box(filer, ' ', R("K", 2), kXmlRuleOne), kAnyPositive, {483});
  } else {
    t.Box(446, ' ', R("K", 13), kChoice);
    t.Box(456, ' ', R("K", 7), kChoice);
    t.Box(450, ' ', R("K", 11), kChoice);
    t.Box(447, ' ', R("K", 14), kChoice);
    t.Box(448, ' ', R("M", 1), kChoice);
    t.Box(449, ' ', R("K", 8), kChoice);
    filer = 451, form = 461;
    If(t.Box(filer, ' ', R("K", 2), kXmlRuleOne), kAnyPositive, {451});
    If(t.Box(452, ' ', R("K", 3), kMark), kAnyPositive, {451});
  }
  // The proxy takes three boxes from `form`: 494 to 496 in variant 28 and 461 to 463 in variant
  // 27. The last one joins two fields, H02 and H03, and so goes through Put instead of Box.
  t.Group(kXmlWhenProxy, {static_cast<int16_t>(filer), static_cast<int16_t>(form)});
  t.Box(form, ' ', R("A", 11), kKeep);
  t.Box(form + 1, ' ', R("A", 12), kKeep);
  t.Put(form + 2, "", ' ', kPit36BoxJoined, R("H", 2), 0, kKeep, R("H", 3));
  t.EndGroup();
  t.Box(at(485), ' ', R("K", 4), kChoice);
  t.Box(at(486), ' ', R("K", 5), kMark);
  t.Box(at(487), ' ', R("K", 6), kSkip);
  if (!v28) {
    t.Box(457, ' ', A("K", 15), kChoice);
    t.Box(458, ' ', R("M", 2), kChoice);
    t.Box(459, ' ', R("M", 3), kSkip);
    t.Box(460, ' ', R("K", 12), kSkip);
  }
  // V: the refund account, when one of the persons asks for it; W.
  const int v = v28 ? 497 : 464;
  // Box v holds two marks, "_1" and "_2", and either one opens the whole group. With neither
  // ticked, the marks themselves and the account boxes are all left out.
  t.Group(kXmlWhenAnyTicked, {static_cast<int16_t>(v)});
  t.Box(v, ' ', A("A", 22), kMark, "_1");
  t.Box(v, ' ', A("A", 23), kMark, "_2");
  t.Box(v + 1, ' ', R("I", 10), kKeep);
  // The country needs a ticked mark and a filled field of its own. The "_2" half of box v + 3 also
  // depends on the country being filled, and it precedes the "_1" half in the file.
  Also(t.Box(v + 2, ' ', R("G", 3), kXmlRuleCountry, "A"), kXmlWhenFilled, v + 2);
  Also(t.Box(v + 3, ' ', R("C", 5), kKeep, "_2"), kXmlWhenFilled, v + 2);
  t.Box(v + 3, ' ', R("I", 11), kXmlRuleDigits, "_1");
  t.EndGroup();
  t.Box(v + 4, ' ', A("A", 19), kMark, "_1");
  t.Box(v + 4, ' ', A("A", 20), kMark, "_2");
  return t;
}

// Both layouts are built by the compiler, so writing past the end of their arrays stops the build.
// They must stay objects of static lifetime, because the box maps and rules below keep pointers
// into them.
constexpr Layout kV27 = Build(27);
constexpr Layout kV28 = Build(28);

// What the two variants embed.
struct Editions {
  int variant;
  int pitB;      // PIT/B, one per person
  int pitBR;     // the PIT/BR code
  bool pitWZ;    // PIT/WZ (1), one per person
  int pitD;      // PIT/D variant
  int pitM;      // PIT/M code, at most two
  int pitO;      // PIT/O variant
  bool pitZG;    // PIT/ZG (7)
  int ordZu;     // the ORD-ZU code
};
// The rows are picked by index in AttachmentsV27 and AttachmentsV28, so their order is fixed, and
// the values go by position. A false flag keeps an attachment out even when the return has a row
// for it.
constexpr Editions kEditions[] = {
    {27, 17, 4, false, 28, 73, 24, false, 3},
    {28, 18, 42, true, 29, 74, 25, true, 34},
};

// This one-argument R hides the R(letter, number) used in Build. It has to stay below Build, as
// calls such as R("A", 1) would no longer compile after it.
DbfField* R(const char* name) { return Pit36Field(kPit36Return, name); }
// A missing or empty field reads as a space, so a comparison with a digit simply fails.
char FirstChar(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }

// Writes the attachments in a fixed order, calling OpenPit36XmlAttachments before each writer, so
// a return without attachments never calls it. False means that the PIT/WZ, PIT/D, PIT/O or PIT/ZG
// writer reported a nonzero result; the remaining attachments are then not written.
bool Attachments(const Editions& e, const Pit36XmlRun& run) {
  DbfField* rec = R("REC");
  // A missing, zero or negative REC gives 0, and a fraction is cut off.
  const long number = rec && f4double(rec) > 0 ? static_cast<long>(f4double(rec)) : 0;
  for (char person : {'P', 'M'}) {
    if (person == 'M' && !run.joint) continue;
    if (!FindAttachmentOfKindPerson(kAttachmentPitB, person, 1)) continue;
    OpenPit36XmlAttachments();
    WritePitBXmlV19(person, e.pitB);
  }
  // The two Seek functions report a match with 0, while the Find functions return true for one.
  if (SeekDeclAttachmentKind(kAttachmentPitBR, number) == 0) {
    OpenPit36XmlAttachments();
    WritePitBRAttachmentsXmlV5(e.pitBR, kPit36Form);
  }
  for (char person : {'P', 'M'}) {
    if (!e.pitWZ || (person == 'M' && !run.joint)) continue;
    if (!FindAttachmentOfKindPerson(kAttachmentPitWZ, person, 1)) continue;
    OpenPit36XmlAttachments();
    // The writer is not told the person; it depends on the row that the search just above has
    // selected, so nothing may move the table in between.
    if (WritePitWZXmlV1(1, 0) != 0) return false;
  }
  if (FindAttachmentOfKind(kAttachmentPitD)) {
    OpenPit36XmlAttachments();
    if (WritePitDXml(run.joint, e.pitD) != 0) return false;
  }
  if (FindAttachmentOfKind(kAttachmentPitM)) {
    OpenPit36XmlAttachments();
    WritePitMXmlV8(e.pitM);
    DbfTable* t = ReturnAttachmentsBinding.table;
    // Looks at the one row after the first PIT/M and writes it only if it exists and still matches
    // the kind. Three such rows in a run give two attachments. The step counts from the current
    // row, so the first writer must leave the table where it was.
    if (d4skip(t, 1) == 0 && !d4eof(t) && MatchAttachmentRow(kAttachmentPitM)) WritePitMXmlV8(e.pitM);
  }
  if (SeekDeclAttachment(kAttachmentPitO, number, 1) == 0) {
    OpenPit36XmlAttachments();
    if (WritePitOXmlV25(false, run.joint, e.pitO) != 0) return false;
  }
  if (e.pitZG && FindAttachmentOfKind(kAttachmentPitZG)) {
    OpenPit36XmlAttachments();
    if (WritePitZGXmlV7(72, 0) != 0) return false;
  }
  DbfField* reasons[5] = {R("I05"), R("I06"), R("I07"), R("I08"), R("I09")};
  // Both conditions are needed: A02 beginning with '2' and some text in I05 to I09. With all five
  // reasons empty no ORD-ZU is added.
  if (FirstChar(R("A02")) == '2' && OrdZuReasonText(reasons)[0] != 0) {
    OpenPit36XmlAttachments();
    WriteOrdZuXml(e.ordZu, 0, reasons);
  }
  return true;
}

// The rule table holds a plain function pointer that takes only the run, so these two wrappers tie
// in the edition.
bool AttachmentsV27(const Pit36XmlRun& run) { return Attachments(kEditions[0], run); }
bool AttachmentsV28(const Pit36XmlRun& run) { return Attachments(kEditions[1], run); }

constexpr unsigned kMsgFrom2017 = 129;  // "Eksport danych od roku 2017."

// The result keeps the layout's rule pointer rather than a copy, so the layout must outlive it.
// Variant 27 alone sets a first year with its refusal message and declarationFirst; variant 28
// leaves these members at their defaults.
Pit36XmlRules Rules(const Layout& layout, bool (*attachments)(const Pit36XmlRun&), bool v27) {
  Pit36XmlRules r{layout.rules.data(), layout.ruleCount, nullptr, attachments, true, false};
  if (v27) {
    r.firstYear = 2017;
    r.yearRefusal = kMsgFrom2017;
    r.declarationFirst = true;
  }
  return r;
}

// A variant without a record yields 0 and writes nothing; that is also the result the header gives
// for every case, so callers cannot tell the two apart.
int Write(int variant, int automatic) {
  const Pit36Variant* v = Pit36VariantRecord(kPit36Form, variant);
  return v ? WritePit36Xml(*v, automatic) : 0;
}

}  // namespace

// Constants at namespace scope are private to their file unless declared extern first; the extern
// lines of the included header are what make these four visible elsewhere.
const Pit36BoxMap kPit36BoxMapV27 = {kV27.boxes.data(), static_cast<int16_t>(kV27.boxCount)};
const Pit36BoxMap kPit36BoxMapV28 = {kV28.boxes.data(), static_cast<int16_t>(kV28.boxCount)};
// Rules is not constexpr, so these two may be filled only at program start. Static initialisers in
// other files may take their address but must not count on their contents.
const Pit36XmlRules kPit36XmlV27 = Rules(kV27, AttachmentsV27, true);
const Pit36XmlRules kPit36XmlV28 = Rules(kV28, AttachmentsV28, false);

int WritePit36XmlV27(int automatic) { return Write(27, automatic); }
int WritePit36XmlV28(int automatic) { return Write(28, automatic); }
