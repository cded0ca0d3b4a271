// What the pages of the PIT-36 printouts of 2017 (six pages), 2018 (seven),
// 2019 (eight) and 2020 (nine) show, slot by slot, as rows of the annual
// returns' print frame, and the PIT-36S forms made from them.  The year of
// the return chooses the form row; the variant table names the rows.
//
// 2019 and 2020 print the spouse's boxes only with the spouse's part;
// 2017 and 2018 print the spouse's identification and income boxes
// whatever the manner of taxation (their forms have the spouse's column
// beside the taxpayer's), and the spouse's months only with the spouse's
// part.
#include "modules/tax/pit36/print/pit36_print_v28.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/program/environment.h"
#include "env/text/qstr.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_print_slots.h"
#include "modules/tax/returns/pit/pit36_print_v29.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

using namespace pit36print;

enum : uint8_t {
  kAlways = kEvery,
  kIfCorrection,      // A02 '2'
  kIfTaxpayerLine4,   // character 3 of E09 'T'
  kIfSpouseLine4,     // character 3 of E10 'T'
  kIfTransfer,        // O62 above 0
  kIfSomeoneFiles,    // A11 other than '3'
  kIfRefundAccount,   // A22 or A23 'T'
  kConditionCount,
};
enum : uint8_t {
  kNoRoutine,
  kIdentifiers,
  kDocumentNumber,  // box 3, from the register of the return's kind
  kJoinedLines,     // H02 and H03 trimmed, joined, broken over two lines
  kTwoRows,         // H02 on the slot's row, H03 on the next
  kIfNonZero,       // the field's text when its value is not 0
  kIfPositive,      // the field's text when its value is above 0
  kOneIfPositive,   // "1" when the field's value is above 0
  kPitDForm,        // "X" when the PIT/D's form (A12, A11 when A12 is blank) is `character`
  kFormName,        // 2018: the PIT-36S name over the form's, or the strike-out of the other
  kFooterDigits,    // drawn form: the variant of the return's year over the template's footer digits
  kYearBox,         // box 5: L01, blank on the pre-printed form of the working year 2014
  kHundredth,       // the field's value / 100, an amount
  kTitleYear,       // drawn form: the return's year over the shared template's title year
  kRoutineCount,
};

// Amounts of width 10 (2019 and 2020), of width 11 that the pre-printed
// form of 2018 writes 10 wide.
constexpr AnnualSlot Ten(AnnualSlot s) {
  s.width = 10;
  return s;
}
constexpr AnnualSlot A10(int slot, int count, uint8_t person, AnnualPrintField f, uint16_t format = k2,
                         uint8_t condition = kEvery) {
  return Ten(Amt(slot, count, person, f, format, condition));
}
constexpr AnnualSlot Z10(int slot, uint8_t person, AnnualPrintField f) { return A10(slot, 1, person, f, k0); }
constexpr AnnualSlot W(int slot, int count, uint8_t person, AnnualPrintField f) {
  AnnualSlot s = Amt(slot, count, person, f);
  s.prePrintedWidth = 10;
  return s;
}
constexpr AnnualSlot YesNo(int slot, uint8_t person, AnnualPrintField f, uint8_t condition = kAlways) {
  return Of(kSlotYesNo, slot, person, f, 0, condition);
}
constexpr AnnualSlot Texts(int slot, int count, uint8_t person, AnnualPrintField f) {
  return Of(kSlotText, slot, person, f, 0, kAlways, count);
}
constexpr AnnualSlot Do(int slot, uint8_t routine, AnnualPrintField f, char character = 0,
                        uint8_t condition = kAlways) {
  AnnualSlot s = Routine(slot, routine, condition);
  s.field = f;
  s.character = character;
  return s;
}
constexpr AnnualSlot SplitIn(int slot, AnnualPrintField f, int width, int second) {
  AnnualSlot s = Split(slot, f, width);
  s.prePrintedWidth = static_cast<int8_t>(second);
  return s;
}
constexpr AnnualSlot Unless(int slot, AnnualPrintField f, char value, uint8_t condition = kAlways) {
  return Of(kSlotMarkUnless, slot, P, f, value, condition);
}

// ---- 2019 and 2020 (variants 27 and 28) ----
//
// Their first three pages differ only in the numbers: the 2020 form has two
// more marks of part C (so four boxes more before E.1), the bad debts
// after F, and its own numbers for the other squares of boxes 6, 10, 11.

template <std::size_t... n>
constexpr auto Join(const std::array<AnnualSlot, n>&... parts) {
  std::array<AnnualSlot, (n + ...)> out{};
  std::size_t i = 0;
  ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(i)), i += parts.size()), ...);
  return out;
}

// Page 1: the other squares of box 6 from `manner`, of box 10 at
// `purpose`, of box 11 at `purpose` + 1.
constexpr std::array<AnnualSlot, 36> LatePage1(int manner, int purpose) {
  return {Routine(1, kIdentifiers), Routine(3, kDocumentNumber), Text(5, P, R("L", 1)),
          Mark(6, R("A", 1), '1'), Mark(manner, R("A", 1), '2'), Mark(manner + 1, R("A", 1), '3'),
          Mark(manner + 2, R("A", 1), '4'), YesNo(7, P, R("A", 13)), YesNo(8, M, R("A", 14)), Text(9, P, R("H", 1)),
          Mark(10, R("A", 2), '1'), Unless(purpose, R("A", 2), '1'),
          Mark(11, A("A", 21), '1', kIfCorrection), Unless(purpose + 1, A("A", 21), '1', kIfCorrection),
          Text(12, P, R("F", 1)), Text(13, P, R("E", 1)), Of(kSlotDate, 14, P, R("DA", 1)), Text(15, P, R("G", 1)),
          Text(16, P, R("E", 2)), Texts(17, 2, P, R("F", 2)), Text(19, P, R("F", 10)), Texts(20, 2, P, R("C", 1)),
          Text(22, P, R("F", 4)), Text(23, P, R("B", 1)),
          Text(24, M, R("F", 5)), Text(25, M, R("E", 5)), Of(kSlotDate, 26, M, R("DA", 2)), Text(27, M, R("G", 2)),
          Text(28, M, R("E", 6)), Texts(29, 2, M, R("F", 6)), Text(31, M, R("F", 11)), Texts(32, 2, M, R("C", 3)),
          Text(34, M, R("F", 8)), Text(35, M, R("B", 2))};
}
// Part C's marks (`marks` pairs), the years beside mark 4 (the spouse's at
// `spouseYear`), D, and E.1 up to the 50 % rows of authors' rights.
template <int marks>
constexpr std::array<AnnualSlot, 21> LateSources(int spouseYear) {
  constexpr int y = 36 + 2 * marks;  // the taxpayer's year, then D and E.1
  return {Of(kSlotFlag, 36, T, R("E", 9), 0, kAlways, 2 * marks),
          Text(y, P, R("L", 2), kIfTaxpayerLine4), Text(spouseYear, M, R("L", 3), kIfSpouseLine4),
          A10(y + 1, 4, T, A("O", 131)),
          A10(y + 5, 4, P, N("O", 1)), Z10(y + 9, P, N("O", 5)), A10(y + 10, 2, P, N("O", 89)),
          A10(y + 12, 2, P, N("O", 6)), Z10(y + 14, P, N("O", 8)), A10(y + 15, 4, P, N("O", 9)),
          Z10(y + 19, P, N("O", 13)), A10(y + 20, 5, P, N("O", 14)), Z10(y + 25, P, N("O", 19)),
          A10(y + 26, 4, P, N("O", 20)), Z10(y + 30, P, N("O", 24)), A10(y + 31, 2, P, A("O", 135)),
          A10(y + 33, 4, P, N("O", 25)), Z10(y + 37, P, N("O", 29)), A10(y + 38, 4, P, N("O", 30)),
          Z10(y + 42, P, N("O", 34)), A10(y + 43, 2, P, N("O", 91))};
}
// The sale of things, the foreign personal activity and the foreign rent.
constexpr std::array<AnnualSlot, 3> LateOtherSources(int first) {
  return {A10(first, 4, P, N("O", 97)), A10(first + 4, 2, P, N("O", 119)), A10(first + 6, 2, P, A("O", 121))};
}
// E.1 from the other sources (at `b`), E.2, E.3 and F.
constexpr std::array<AnnualSlot, 34> LateSpouseAndF(int b) {
  return {A10(b, 4, P, N("O", 35)), Z10(b + 4, P, N("O", 39)), A10(b + 5, 3, P, N("O", 40)),
          Z10(b + 8, P, N("O", 43)),
          A10(b + 9, 4, M, N("O", 44)), Z10(b + 13, M, N("O", 48)), A10(b + 14, 2, M, N("O", 93)),
          A10(b + 16, 2, M, N("O", 49)), Z10(b + 18, M, N("O", 51)), A10(b + 19, 4, M, N("O", 52)),
          Z10(b + 23, M, N("O", 56)), A10(b + 24, 5, M, N("O", 57)), Z10(b + 29, M, N("O", 62)),
          A10(b + 30, 4, M, N("O", 63)), Z10(b + 34, M, N("O", 67)), A10(b + 35, 2, M, A("O", 137)),
          A10(b + 37, 4, M, N("O", 68)), Z10(b + 41, M, N("O", 72)), A10(b + 42, 4, M, N("O", 73)),
          Z10(b + 46, M, N("O", 77)), A10(b + 47, 2, M, N("O", 95)), A10(b + 49, 4, M, N("O", 101)),
          A10(b + 53, 4, M, A("O", 123)), A10(b + 57, 4, M, N("O", 78)), Z10(b + 61, M, N("O", 82)),
          A10(b + 62, 3, M, N("O", 83)), Z10(b + 65, M, N("O", 86)),
          A10(b + 66, 6, T, R("O", 1)), A10(b + 72, 1, P, A("O", 127)), A10(b + 73, 1, M, A("O", 128)),
          Text(b + 74, P, R("I", 1)), A10(b + 75, 4, T, R("O", 7)), A10(b + 79, 1, P, R("O", 65)),
          A10(b + 80, 1, M, R("O", 66))};
}

// ---- 2020 (variant 28) ----

constexpr auto k28Page1 = LatePage1(510, 513);
constexpr auto k28Page2 = LateSources<13>(515);
constexpr auto k28Page3 = Join(LateOtherSources(107), LateSpouseAndF(115));
constexpr AnnualSlot k28Page4[] = {
    A10(196, 4, T, R("O", 11)), A10(200, 6, T, N("O", 113)), A10(206, 2, P, R("O", 15)),
    A10(208, 1, M, R("O", 17)), A10(209, 1, P, A("O", 130)), A10(210, 1, P, R("O", 18)),
    A10(211, 14, T, R("O", 21)), A10(225, 1, P, A("O", 139), kAlways2), A10(226, 4, T, A("O", 148)),
};
constexpr AnnualSlot k28Page5[] = {
    A10(230, 21, T, A("O", 152)), A10(251, 1, P, A("O", 173)), A10(252, 1, M, A("O", 174)),
    A10(253, 2, P, R("O", 35)), A10(255, 1, M, R("O", 37)), Z10(256, P, R("N", 1)), A10(257, 1, P, R("O", 38)),
};
constexpr AnnualSlot k28Page6[] = {
    A10(258, 1, P, R("O", 39)), Text(516, P, R("I", 12)), A10(259, 1, P, R("O", 40)), A10(260, 1, M, R("O", 41)),
    A10(261, 2, P, R("O", 42)), A10(263, 1, M, R("O", 44)), A10(264, 1, P, R("O", 63)), A10(265, 1, M, R("O", 64)),
    A10(266, 1, P, R("O", 45)), A10(267, 1, M, R("O", 46)), A10(268, 1, P, R("O", 50)), A10(269, 1, P, R("O", 47)),
    Z10(270, P, R("N", 2)), A10(271, 3, P, R("O", 53)),
    Count(274, 6, P, N("N", 49)), Count(280, 18, P, A("N", 118)), Count(298, 6, P, N("N", 55)),
    Count(304, 22, P, A("N", 136)), Count(326, 6, M, N("N", 61)), Count(332, 18, M, A("N", 158)),
};
// The spouse's months VII to XII are the spouse's boxes.
constexpr AnnualSlot k28Page7[] = {
    Count(350, 6, M, N("N", 67)), Count(356, 22, M, A("N", 176)), A10(378, 5, T, N("O", 107)),
    Z10(383, P, R("N", 3)), Z10(384, P, A("N", 222)), A10(385, 1, P, R("O", 67)), A10(386, 1, M, R("O", 68)),
    A10(387, 4, T, R("O", 56)), A10(391, 1, P, R("O", 69)), A10(392, 1, M, R("O", 70)), Z10(393, P, R("O", 71)),
    Z10(394, M, R("O", 51)), A10(395, 1, P, R("O", 52)), A10(396, 1, P, N("O", 105)), A10(397, 1, P, N("O", 88)),
    A10(398, 1, P, N("O", 106)), Count(399, 12, P, N("N", 1)), Count(411, 12, M, N("N", 13)),
};
constexpr AnnualSlot k28Page8[] = {
    Count(423, 12, P, N("N", 25)), Count(435, 12, M, N("N", 37)), Count(447, 12, P, A("N", 198)),
    Count(459, 12, M, A("N", 210)), A10(471, 1, P, N("O", 112)),
    Text(472, P, R("F", 9), kIfTransfer), A10(473, 1, P, R("O", 62), k2, kIfTransfer),
    Text(474, P, R("I", 4), kIfTransfer), YesNo(475, P, R("A", 15), kIfTransfer), Text(476, P, R("I", 2)),
    Attachments(477, R("K", 1)), Attachments(478, R("K", 13)), Attachments(479, R("K", 14)),
    Attachments(480, R("M", 1)), Attachments(481, R("K", 8)), Attachments(482, R("K", 11)),
    Attachments(483, R("K", 2)), Attachments(484, R("K", 3)), Attachments(485, R("K", 4)),
    Attachments(486, R("K", 5)), Attachments(487, R("K", 6)), Attachments(488, R("K", 7)),
    Attachments(489, A("K", 15)), Attachments(490, R("K", 10)), Attachments(491, R("M", 2)),
    Attachments(492, R("M", 3)), Attachments(493, R("K", 12)),
};
constexpr AnnualSlot k28Page9[] = {
    Mark(494, R("A", 11), '1'), Mark(517, R("A", 11), '2'),
    Mark(495, R("A", 12), '1', kIfSomeoneFiles), Mark(518, R("A", 12), '2', kIfSomeoneFiles),
    Mark(519, R("A", 12), '3', kIfSomeoneFiles), Routine(496, kJoinedLines, kIfSomeoneFiles),
    YesNo(497, P, A("A", 22), kIfRefundAccount), YesNo(520, P, A("A", 23), kIfRefundAccount),
    Text(498, P, R("I", 10), kIfRefundAccount), Text(499, P, R("G", 3), kIfRefundAccount),
    Text(500, P, R("I", 11), kIfRefundAccount), Text(521, P, R("C", 5), kIfRefundAccount),
    YesNo(501, P, A("A", 19)), YesNo(522, P, A("A", 20)), Split(504, R("H", 4), 24),
};

// ---- 2019 (variant 27) ----

constexpr auto k27Page1 = LatePage1(476, 479);
constexpr auto k27Page2 = Join(LateSources<11>(481), LateOtherSources(103));
// Page 3 ends with the taxpayer's and the spouse's G.1.
constexpr std::array<AnnualSlot, 2> k27PersonsG1 = {A10(192, 1, P, R("O", 11)), A10(193, 1, M, R("O", 12))};
constexpr auto k27Page3 = Join(LateSpouseAndF(111), k27PersonsG1);
constexpr AnnualSlot k27Page4[] = {
    A10(194, 1, P, R("O", 13)), A10(195, 1, M, R("O", 14)), A10(196, 6, T, N("O", 113)),
    A10(202, 2, P, R("O", 15)), A10(204, 1, M, R("O", 17)), A10(205, 1, P, A("O", 130)), A10(206, 1, P, R("O", 18)),
    A10(207, 15, T, R("O", 21)), A10(222, 1, P, R("O", 36)), A10(223, 1, M, R("O", 37)), Z10(224, P, R("N", 1)),
    A10(225, 3, P, R("O", 38)), A10(228, 1, M, R("O", 41)), A10(229, 2, P, R("O", 42)), A10(231, 1, M, R("O", 44)),
    A10(232, 1, P, R("O", 63)), A10(233, 1, M, R("O", 64)),
};
constexpr AnnualSlot k27Page5[] = {
    A10(234, 1, P, R("O", 45)), A10(235, 1, M, R("O", 46)), A10(236, 1, P, R("O", 50)), A10(237, 1, P, R("O", 47)),
    Z10(238, P, R("N", 2)), A10(239, 3, P, R("O", 53)),
    Count(242, 6, P, N("N", 49)), Count(248, 18, P, A("N", 118)), Count(266, 6, P, N("N", 55)),
    Count(272, 22, P, A("N", 136)), Count(294, 6, M, N("N", 61)), Count(300, 18, M, A("N", 158)),
    Count(318, 6, M, N("N", 67)), Count(324, 22, M, A("N", 176)),
};
constexpr AnnualSlot k27Page6[] = {
    A10(346, 5, T, N("O", 107)), Z10(351, P, R("N", 3)), Z10(352, P, A("N", 222)), A10(353, 1, P, R("O", 67)),
    A10(354, 1, M, R("O", 68)), A10(355, 4, T, R("O", 56)), A10(359, 1, P, R("O", 69)), A10(360, 1, M, R("O", 70)),
    Z10(361, P, R("O", 71)), Z10(362, M, R("O", 51)), A10(363, 1, P, R("O", 52)), A10(364, 1, P, N("O", 105)),
    A10(365, 1, P, N("O", 88)), A10(366, 1, P, N("O", 106)),
    Count(367, 12, P, N("N", 1)), Count(379, 12, M, N("N", 13)), Count(391, 12, P, N("N", 25)),
};
constexpr AnnualSlot k27Page7[] = {
    Count(403, 12, M, N("N", 37)), Count(415, 12, P, A("N", 198)), Count(427, 12, M, A("N", 210)),
    A10(439, 1, P, N("O", 112)),
    Text(440, P, R("F", 9), kIfTransfer), A10(441, 1, P, R("O", 62), k2, kIfTransfer),
    Text(442, P, R("I", 4), kIfTransfer), YesNo(443, P, R("A", 15), kIfTransfer), Text(444, P, R("I", 2)),
    Attachments(445, R("K", 1)), Attachments(446, R("K", 13)), Attachments(447, R("K", 14)),
    Attachments(448, R("M", 1)), Attachments(449, R("K", 8)), Attachments(450, R("K", 11)),
    Attachments(452, R("K", 3)), Attachments(453, R("K", 4)), Attachments(454, R("K", 5)),
    Attachments(455, R("K", 6)), Attachments(456, R("K", 7)), Attachments(457, A("K", 15)),
    Attachments(458, R("M", 2)), Attachments(459, R("M", 3)), Attachments(460, R("K", 12)),
    Do(451, kOneIfPositive, R("K", 2)),
    Mark(461, R("A", 11), '1'), Mark(482, R("A", 11), '2'),
    Mark(462, R("A", 12), '1', kIfSomeoneFiles), Mark(483, R("A", 12), '2', kIfSomeoneFiles),
    Mark(484, R("A", 12), '3', kIfSomeoneFiles), Routine(463, kTwoRows, kIfSomeoneFiles),
};
constexpr AnnualSlot k27Page8[] = {
    YesNo(464, P, A("A", 22), kIfRefundAccount), YesNo(485, P, A("A", 23), kIfRefundAccount),
    Text(465, P, R("I", 10), kIfRefundAccount), Text(466, P, R("G", 3), kIfRefundAccount),
    Text(467, P, R("I", 11), kIfRefundAccount), Text(486, P, R("C", 5), kIfRefundAccount),
    YesNo(468, P, A("A", 19)), YesNo(487, P, A("A", 20)), Split(471, R("H", 4), 24),
};

// ---- 2018 (variant 26) ----

// Page 1 of 2018: the spouse's identification whatever the manner; the form's
// name on the PIT-36S, struck out on the pre-printed form.
constexpr AnnualSlot k26Page1[] = {
    Routine(1, kIdentifiers), Routine(3, kDocumentNumber), Routine(4, kFormName), Text(5, P, R("L", 1)),
    Mark(6, R("A", 1), '1'), Mark(450, R("A", 1), '2'), Mark(451, R("A", 1), '3'), Mark(452, R("A", 1), '4'),
    YesNo(7, P, R("A", 13)), YesNo(8, P, R("A", 14)), Text(9, P, R("H", 1)),
    Mark(10, R("A", 2), '1'), Unless(453, R("A", 2), '1'),
    Text(11, P, R("F", 1)), Text(12, P, R("E", 1)), Of(kSlotDate, 13, P, R("DA", 1)), Text(14, P, R("G", 1)),
    Text(15, P, R("E", 2)), Texts(16, 2, P, R("F", 2)), Text(18, P, R("F", 10)), Texts(19, 2, P, R("C", 1)),
    Text(21, P, R("F", 4)), Text(22, P, R("B", 1)), Text(23, P, R("E", 4)),
    Text(24, P, R("F", 5)), Text(25, P, R("E", 5)), Of(kSlotDate, 26, P, R("DA", 2)), Text(27, P, R("G", 2)),
    Text(28, P, R("E", 6)), Texts(29, 2, P, R("F", 6)), Text(31, P, R("F", 11)), Texts(32, 2, P, R("C", 3)),
    Text(34, P, R("F", 8)), Text(35, P, R("B", 2)), Text(36, P, R("E", 8)),
};
// Part C's spouse squares at 454-458 (see the form's generator).
constexpr AnnualSlot k26Page2[] = {
    YesNo(37, P, R("A", 3)), YesNo(38, P, R("A", 5)), YesNo(39, P, R("A", 7)), YesNo(40, P, R("A", 9)),
    YesNo(41, P, R("A", 16)), YesNo(454, P, R("A", 4)), YesNo(455, P, R("A", 6)), YesNo(456, P, R("A", 8)),
    YesNo(457, P, R("A", 10)), YesNo(458, P, R("A", 17)),
    Do(42, kIfNonZero, R("L", 2)), Do(460, kIfNonZero, R("L", 3)),
    W(43, 5, P, N("O", 1)), W(48, 2, P, N("O", 89)), W(50, 29, P, N("O", 6)), W(79, 2, P, N("O", 91)),
    W(81, 4, P, N("O", 97)), W(85, 2, P, N("O", 119)), W(87, 2, P, A("O", 121)), W(89, 14, P, N("O", 35)),
    W(103, 2, P, N("O", 93)), W(105, 3, P, N("O", 49)),
};
constexpr AnnualSlot k26Page3[] = {
    W(108, 26, P, N("O", 52)), W(134, 2, P, N("O", 95)), W(136, 4, P, N("O", 101)), W(140, 4, P, A("O", 123)),
    W(144, 9, P, N("O", 78)), W(153, 6, P, R("O", 1)), W(159, 2, P, A("O", 127)),
    SplitIn(161, R("I", 1), 42, 28), W(162, 2, P, R("O", 7)), W(165, 2, P, R("O", 9)), W(167, 2, P, R("O", 65)),
    W(169, 4, P, R("O", 11)), W(173, 6, P, N("O", 113)), W(179, 1, P, R("O", 15)),
};
constexpr AnnualSlot k26Page4[] = {
    Amt(180, 2, P, R("O", 16)), Amt(182, 1, P, A("O", 130)), Amt(183, 1, P, R("O", 18)),
    Amt(184, 17, P, R("O", 21)), Whole(201, P, R("N", 1)), Amt(202, 7, P, R("O", 38)), Amt(209, 2, P, R("O", 63)),
    Amt(211, 2, P, R("O", 45)), Amt(213, 1, P, R("O", 50)), Amt(214, 1, P, R("O", 47)), Amt(215, 1, P, R("N", 2)),
    Amt(216, 1, P, R("O", 53)),
};
// The child relief's taxpayer and joint boxes (323, 325, 327) and the
// advances' totals (328, 329) are every return's; 324 and 326 the spouse's.
constexpr AnnualSlot k26Page5[] = {
    Amt(217, 2, P, R("O", 54)),
    Count(219, 6, P, N("N", 49)), Count(225, 18, P, A("N", 118)), Count(243, 6, P, N("N", 55)),
    Count(249, 22, P, A("N", 136)), Count(271, 6, M, N("N", 61)), Count(277, 18, M, A("N", 158)),
    Count(295, 6, M, N("N", 67)), Count(301, 22, M, A("N", 176)),
    Amt(323, 5, T, N("O", 107)), Count(328, 1, P, R("N", 3)), Count(329, 1, P, A("N", 222)),
};
constexpr AnnualSlot k26Page6[] = {
    Amt(330, 2, P, R("O", 67)), Amt(332, 4, P, R("O", 56)), Amt(336, 2, P, R("O", 69)), Amt(338, 1, P, R("O", 52)),
    Amt(339, 1, P, N("O", 105)), Amt(340, 1, P, N("O", 88)), Amt(341, 1, P, N("O", 106)),
    Count(342, 12, P, N("N", 1)), Count(354, 12, M, N("N", 13)), Count(366, 12, P, N("N", 25)),
    Count(378, 12, M, N("N", 37)), Count(390, 12, P, A("N", 198)), Count(402, 12, M, A("N", 210)),
};
// The PIT/D's form is A12 (A11 on a return stored before A12 held it).
constexpr AnnualSlot k26Page7[] = {
    Amt(414, 1, P, N("O", 112)), Text(415, P, R("F", 9)), Amt(416, 1, P, R("O", 62)), Text(417, P, R("I", 4)),
    YesNo(418, P, R("A", 15)), Text(419, P, R("I", 2)),
    Do(420, kIfPositive, R("K", 1)), Do(421, kIfPositive, R("K", 13)), Do(422, kIfPositive, R("K", 14)),
    Do(423, kIfPositive, R("K", 7)), Do(424, kIfPositive, R("K", 8)), Do(425, kOneIfPositive, R("K", 2)),
    Do(426, kIfPositive, R("K", 3)), Do(427, kIfPositive, R("K", 4)), Do(428, kIfPositive, R("K", 5)),
    Do(429, kIfPositive, R("K", 6)), Do(430, kIfPositive, A("K", 15)), Do(431, kIfPositive, R("K", 12)),
    Do(432, kIfPositive, R("K", 11)),
    Mark(433, R("A", 11), '1'), Mark(462, R("A", 11), '2'),
    Do(434, kPitDForm, {}, '1', kIfSomeoneFiles), Do(463, kPitDForm, {}, '2', kIfSomeoneFiles),
    Do(464, kPitDForm, {}, '3', kIfSomeoneFiles), Routine(435, kJoinedLines, kIfSomeoneFiles),
    YesNo(436, P, A("A", 19)), YesNo(465, P, A("A", 20)), SplitIn(439, R("H", 4), 24, 24),
};

// The PIT-36S of 2018: its own boxes on pages 2 to 7.
constexpr AnnualSlot k26SPage2[] = {
    YesNo(459, P, A("A", 18)), Do(461, kIfNonZero, R("L", 5)), W(53, 5, P, N("O", 9)), W(94, 4, P, N("O", 40)),
};
constexpr AnnualSlot k26SPage3[] = {
    W(157, 1, P, R("O", 5)), W(159, 1, P, A("O", 127)), SplitIn(161, R("I", 1), 42, 28), W(162, 1, P, R("O", 7)),
    W(164, 1, P, A("O", 129)),
};
constexpr AnnualSlot k26SPage4[] = {
    Amt(180, 1, P, R("O", 16)), Amt(182, 1, P, A("O", 130)), Amt(184, 1, P, R("O", 21)), Amt(186, 1, P, R("O", 23)),
    Amt(188, 1, P, R("O", 25)), Amt(190, 1, P, R("O", 27)), Amt(194, 1, P, R("O", 31)), Amt(198, 2, P, R("O", 35)),
    Amt(202, 3, P, R("O", 38)), Amt(206, 1, P, R("O", 42)), Amt(211, 1, P, R("O", 45)), Amt(213, 1, P, R("O", 50)),
    Amt(215, 1, P, R("N", 2)), Amt(216, 1, P, R("O", 53)), Whole(201, P, R("N", 1)),
};
// Page 5 of the PIT-36S: the taxpayer's advances and their totals paid
// (328, 329; its screen and e-declaration hold them); the child relief of
// 323 to 327 is not a PIT-36S box.
constexpr AnnualSlot k26SPage5[] = {
    Amt(217, 2, P, R("O", 54)),
    Count(219, 6, P, N("N", 49)), Count(225, 18, P, A("N", 118)), Count(243, 6, P, N("N", 55)),
    Count(249, 22, P, A("N", 136)), Count(328, 1, P, R("N", 3)), Count(329, 1, P, A("N", 222)),
};
constexpr AnnualSlot k26SPage6[] = {
    Amt(330, 1, P, R("O", 67)), Amt(332, 1, P, R("O", 56)), Amt(334, 1, P, R("O", 58)), Amt(338, 1, P, R("O", 52)),
    Amt(339, 1, P, N("O", 105)), Amt(340, 1, P, N("O", 88)), Amt(341, 1, P, N("O", 106)),
    Count(342, 12, P, N("N", 1)), Count(366, 12, P, N("N", 25)), Count(390, 12, P, A("N", 198)),
};
constexpr AnnualSlot k26SPage7[] = {
    Amt(414, 1, P, N("O", 112)), Text(415, P, R("F", 9)), Amt(416, 1, P, R("O", 62)), Text(417, P, R("I", 4)),
    YesNo(418, P, R("A", 15)), Text(419, P, R("I", 2)),
    Do(420, kIfPositive, R("K", 1)), Do(421, kIfPositive, R("K", 13)), Do(423, kIfPositive, R("K", 7)),
    Do(428, kIfPositive, R("K", 5)), Do(429, kIfPositive, R("K", 6)), Do(430, kIfPositive, A("K", 15)),
    Do(431, kIfPositive, R("K", 12)), Do(432, kIfPositive, R("K", 11)), Text(440, P, R("H", 5)),
};

// ---- 2017 (variant 25) ----

constexpr AnnualSlot k25Page1[] = {
    Routine(1, kIdentifiers), Routine(3, kDocumentNumber), Text(5, P, R("L", 1)),
    Mark(6, R("A", 1), '1'), Mark(360, R("A", 1), '2'), Mark(361, R("A", 1), '3'), Mark(362, R("A", 1), '4'),
    YesNo(7, P, R("A", 13)), YesNo(8, P, R("A", 14)), Text(9, P, R("H", 1)),
    Mark(10, R("A", 2), '1'), Unless(363, R("A", 2), '1'),
    Text(11, P, R("F", 1)), Text(12, P, R("E", 1)), Of(kSlotDate, 13, P, R("DA", 1)), Text(14, P, R("G", 1)),
    Text(15, P, R("E", 2)), Texts(16, 2, P, R("F", 2)), Text(18, P, R("F", 10)), Texts(19, 2, P, R("C", 1)),
    Text(21, P, R("F", 4)), Text(22, P, R("B", 1)), Text(23, P, R("E", 4)),
    Text(24, P, R("F", 5)), Text(25, P, R("E", 5)), Of(kSlotDate, 26, P, R("DA", 2)), Text(27, P, R("G", 2)),
    Text(28, P, R("E", 6)), Texts(29, 2, P, R("F", 6)), Text(31, P, R("F", 11)), Texts(32, 2, P, R("C", 3)),
    Text(34, P, R("F", 8)), Text(35, P, R("B", 2)), Text(36, P, R("E", 8)),
    YesNo(37, P, R("A", 3)), YesNo(38, P, R("A", 5)), YesNo(39, P, R("A", 7)), YesNo(40, P, R("A", 9)),
    YesNo(41, P, R("A", 16)), YesNo(364, P, R("A", 4)), YesNo(365, P, R("A", 6)), YesNo(366, P, R("A", 8)),
    YesNo(367, P, R("A", 10)), YesNo(372, P, R("A", 17)),
    Do(42, kIfNonZero, R("L", 2)), Do(373, kIfNonZero, R("L", 3)),
};
constexpr AnnualSlot k25Page2[] = {
    Routine(43, kFooterDigits),
    Amt(43, 5, P, N("O", 1)), Amt(48, 2, P, N("O", 89)), Amt(50, 29, P, N("O", 6)), Amt(79, 2, P, N("O", 91)),
    Amt(81, 4, P, N("O", 97)), Amt(85, 14, P, N("O", 35)), Amt(99, 2, P, N("O", 93)), Amt(101, 29, P, N("O", 49)),
    Amt(130, 2, P, N("O", 95)), Amt(132, 4, P, N("O", 101)), Amt(136, 9, P, N("O", 78)),
};
constexpr AnnualSlot k25Page3[] = {
    Routine(145, kFooterDigits),
    Amt(145, 6, P, R("O", 1)), SplitIn(368, R("I", 1), 42, 28), Amt(151, 4, P, R("O", 7)),
    Amt(155, 2, P, R("O", 65)), Amt(157, 4, P, R("O", 11)), Amt(161, 6, P, N("O", 113)),
    Amt(167, 23, P, R("O", 15)),
};
constexpr AnnualSlot k25Page4[] = {
    Whole(190, P, R("N", 1)), Amt(191, 7, P, R("O", 38)), Amt(198, 2, P, R("O", 63)), Amt(200, 2, P, R("O", 45)),
    Amt(203, 3, P, R("O", 48)), Amt(202, 1, P, R("O", 47)), Amt(206, 1, P, R("N", 2)), Amt(207, 3, P, R("O", 53)),
    Amt(210, 5, P, N("O", 107)), Amt(215, 1, P, R("N", 3)), Amt(216, 2, P, R("O", 67)), Amt(218, 4, P, R("O", 56)),
    Amt(222, 2, P, R("O", 69)),
};
constexpr AnnualSlot k25Page5[] = {
    Amt(224, 1, P, R("O", 52)), Amt(225, 1, P, N("O", 105)), Amt(226, 1, P, N("O", 88)),
    Amt(227, 1, P, N("O", 106)), Count(228, 84, P, N("N", 1)),
};
constexpr AnnualSlot k25Page6[] = {
    Count(312, 12, P, N("N", 85)), Amt(324, 1, P, N("O", 112)), Text(325, P, R("F", 9)), Amt(326, 1, P, R("O", 62)),
    Text(327, P, R("I", 4)), YesNo(328, P, R("A", 15)), Text(329, P, R("I", 2)),
    Do(330, kIfPositive, R("K", 1)), Do(331, kOneIfPositive, R("K", 2)), Do(332, kIfPositive, R("K", 3)),
    Do(333, kIfPositive, R("K", 4)), Do(334, kIfPositive, R("K", 5)), Do(335, kIfPositive, R("K", 6)),
    Do(336, kIfPositive, R("K", 13)), Do(337, kIfPositive, R("K", 14)), Do(338, kIfPositive, R("K", 7)),
    Do(339, kIfPositive, R("K", 8)), Do(340, kIfPositive, R("K", 11)), Do(341, kIfPositive, R("L", 4)),
    Do(342, kIfPositive, R("K", 12)),
    Mark(343, R("A", 11), '1'), Mark(369, R("A", 11), '2'),
    Do(344, kPitDForm, {}, '1'), Do(370, kPitDForm, {}, '2'), Do(371, kPitDForm, {}, '3'),
    Routine(345, kJoinedLines), SplitIn(348, R("H", 4), 31, 31),
};


// ---- 2013 to 2016 (variants 19, 20, 22, 23) ----
//
// One table of the boxes of the four forms: each row's field (or run of
// fields) and its box in variants 19, 20, 22 and 23 (0: not in the form).
// A box's page follows from the form's page ranges; the pages print every
// box whatever the manner of taxation and whatever it holds.

struct OldBox {
  AnnualSlot slot;
  int16_t box[4];
};

constexpr OldBox Old(AnnualSlot s, int b19, int b20, int b22, int b23) {
  return {s, {static_cast<int16_t>(b19), static_cast<int16_t>(b20), static_cast<int16_t>(b22),
              static_cast<int16_t>(b23)}};
}
constexpr OldBox Row(int count, AnnualPrintField f, int old, int later) {
  return Old(Amt(0, count, P, f), old, old, later, later);
}
constexpr OldBox All(AnnualSlot s, int b) { return Old(s, b, b, b, b); }
constexpr AnnualSlot Months(AnnualPrintField f) { return Count(0, 12, P, f); }

constexpr OldBox kOldBoxes[] = {
    // Section D: the taxpayer's rows and total, then the spouse's.
    Row(5, N("O", 1), 43, 43), Row(2, N("O", 89), 48, 48), Row(3, N("O", 6), 50, 50), Row(6, N("O", 9), 53, 53),
    Row(5, N("O", 15), 59, 59), Row(5, N("O", 20), 64, 64), Row(5, N("O", 25), 69, 69), Row(5, N("O", 30), 74, 74),
    Row(2, N("O", 91), 79, 79), Old(Amt(0, 4, P, N("O", 97)), 0, 0, 81, 81), Row(5, N("O", 35), 81, 85),
    Row(4, N("O", 40), 86, 90),
    Row(5, N("O", 44), 90, 94), Row(2, N("O", 93), 95, 99), Row(3, N("O", 49), 97, 101), Row(6, N("O", 52), 100, 104),
    Row(5, N("O", 58), 106, 110), Row(5, N("O", 63), 111, 115), Row(5, N("O", 68), 116, 120),
    Row(5, N("O", 73), 121, 125), Row(2, N("O", 95), 126, 130), Old(Amt(0, 4, P, N("O", 101)), 0, 0, 132, 132),
    Row(5, N("O", 78), 128, 136), Row(4, N("O", 83), 133, 141),
    // Minor children to the amounts that raise the base.
    Row(4, R("O", 1), 137, 145), Row(2, R("O", 5), 141, 149), All(SplitIn(0, R("I", 1), 42, 28), 368),
    Row(4, R("O", 7), 143, 151), Row(2, R("O", 65), 147, 155), Row(4, R("O", 11), 149, 157),
    Old(Amt(0, 6, P, N("O", 113)), 0, 0, 0, 161), Old(Amt(0, 6, P, R("O", 15)), 153, 153, 161, 167),
    Old(Amt(0, 15, P, R("O", 21)), 159, 159, 167, 173), Old(Amt(0, 2, P, R("O", 36)), 174, 174, 182, 188),
    // The base to the tax due and the advances.
    Old(Whole(0, P, R("N", 1)), 176, 176, 184, 190), Old(Amt(0, 5, P, R("O", 38)), 177, 177, 185, 191),
    Old(Amt(0, 2, P, R("O", 43)), 182, 182, 190, 196), Old(Amt(0, 2, P, R("O", 63)), 184, 184, 192, 198),
    Old(Amt(0, 5, P, R("O", 45)), 186, 186, 194, 200), Old(Amt(0, 1, P, R("O", 50)), 191, 191, 199, 205),
    Old(Amt(0, 1, P, R("N", 2)), 192, 192, 200, 206), Old(Amt(0, 3, P, R("O", 53)), 193, 193, 201, 207),
    Old(Amt(0, 5, P, N("O", 107)), 0, 0, 204, 210), Old(Amt(0, 1, P, R("N", 3)), 196, 196, 209, 215),
    Old(Amt(0, 2, P, R("N", 4)), 197, 0, 0, 0),
    // The flat-rate taxes and the settlement.
    Old(Amt(0, 2, P, R("O", 67)), 199, 197, 210, 216), Old(Amt(0, 6, P, R("O", 56)), 201, 199, 212, 218),
    Old(Amt(0, 2, P, R("O", 69)), 207, 205, 218, 224), Old(Amt(0, 1, P, R("O", 71)), 209, 207, 220, 226),
    Old(Amt(0, 1, P, R("O", 51)), 210, 208, 221, 227), Old(Amt(0, 1, P, R("O", 52)), 211, 209, 222, 228),
    Old(Amt(0, 1, P, N("O", 105)), 0, 0, 223, 229), Old(Amt(0, 1, P, N("O", 88)), 212, 210, 224, 230),
    Old(Amt(0, 1, P, N("O", 106)), 0, 0, 225, 231),
    // The monthly rows.
    Old(Months(N("N", 1)), 213, 211, 226, 232), Old(Months(N("N", 13)), 225, 223, 238, 244),
    Old(Months(N("N", 25)), 237, 235, 250, 256), Old(Months(N("N", 37)), 249, 247, 262, 268),
    Old(Months(N("N", 49)), 261, 259, 274, 280), Old(Months(N("N", 61)), 273, 271, 286, 292),
    Old(Months(N("N", 73)), 285, 283, 298, 304), Old(Months(N("N", 85)), 297, 295, 310, 316),
    // Art. 45 ust. 3c, the 1 %, the information, the attachments.
    Old(Do(0, kHundredth, R("N", 14)), 309, 307, 0, 0), Old(Amt(0, 1, P, N("O", 112)), 0, 0, 322, 328),
    Old(Text(0, P, R("F", 9)), 310, 308, 323, 329), Old(Amt(0, 1, P, R("O", 62)), 311, 309, 324, 330),
    Old(Text(0, P, R("I", 4)), 312, 310, 325, 331), Old(YesNo(0, P, R("A", 15)), 313, 311, 326, 332),
    Old(Text(0, P, R("I", 2)), 314, 312, 327, 333), Old(Do(0, kIfPositive, R("K", 9)), 0, 313, 0, 0),
    Old(Do(0, kIfPositive, R("K", 1)), 315, 314, 328, 334), Old(Do(0, kOneIfPositive, R("K", 2)), 316, 315, 329, 335),
    Old(Do(0, kIfPositive, R("K", 3)), 317, 316, 330, 336), Old(Do(0, kIfPositive, R("K", 4)), 318, 317, 331, 337),
    Old(Do(0, kIfPositive, R("K", 5)), 319, 318, 332, 338), Old(Do(0, kIfPositive, R("K", 6)), 320, 319, 333, 339),
    Old(Do(0, kIfPositive, R("K", 13)), 0, 0, 0, 340), Old(Do(0, kIfPositive, R("K", 14)), 0, 0, 0, 341),
    Old(Do(0, kIfPositive, R("K", 7)), 321, 320, 334, 342), Old(Do(0, kIfPositive, R("K", 8)), 322, 321, 335, 343),
    Old(Do(0, kIfPositive, R("K", 11)), 324, 323, 336, 344), Old(Do(0, kIfPositive, R("K", 12)), 325, 324, 337, 345),
    // Who attaches the PIT/D (A11) and to which form (A12, A11 on a return
    // stored before A12 held it); the spouse's data; the proxy.
    Old(Mark(0, R("A", 11), '1'), 326, 325, 338, 346), All(Mark(0, R("A", 11), '2'), 369),
    Old(Do(0, kPitDForm, {}, '1'), 327, 326, 339, 347), All(Do(0, kPitDForm, {}, '2'), 370),
    All(Do(0, kPitDForm, {}, '3'), 371), Old(Routine(0, kJoinedLines), 328, 327, 340, 348),
    Old(SplitIn(0, R("H", 4), 31, 31), 331, 330, 343, 351),
};

// The first box of pages 2 to 6 and the end, per variant; the places beyond
// the boxes go with their page.
constexpr int16_t kOldFirst[4][6] = {{43, 137, 177, 213, 285, 376}, {43, 137, 177, 211, 283, 376},
                                     {43, 145, 185, 218, 298, 376}, {43, 145, 190, 224, 304, 376}};
constexpr int OldPageOf(int v, int box) {
  if (box == 368) return 3;
  if (box >= 369) return 6;
  int page = 2;
  while (page < 6 && box >= kOldFirst[v][page - 1]) ++page;
  return page;
}
constexpr int OldCount(int v, int page) {
  int n = 0;
  for (const OldBox& b : kOldBoxes)
    if (b.box[v] && OldPageOf(v, b.box[v]) == page) ++n;
  return n;
}
// Page `page` (2 to 6) of variant `v` (0 to 3: 19, 20, 22, 23): the footer's
// digits, then the page's boxes.
template <int v, int page>
constexpr auto OldPage() {
  std::array<AnnualSlot, OldCount(v, page) + 1> out{};
  out[0] = Routine(kOldFirst[v][page - 2], kFooterDigits);
  std::size_t i = 1;
  for (const OldBox& b : kOldBoxes)
    if (b.box[v] && OldPageOf(v, b.box[v]) == page) {
      out[i] = b.slot;
      out[i].slot = b.box[v];
      ++i;
    }
  return out;
}

// Page 1 of the four forms: as the 2017 form's, with the years in 41 and 42.
constexpr AnnualSlot kOldPage1[] = {
    Routine(1, kIdentifiers), Routine(1, kFooterDigits), Routine(1, kTitleYear), Routine(3, kDocumentNumber), Routine(5, kYearBox),
    Mark(6, R("A", 1), '1'), Mark(360, R("A", 1), '2'), Mark(361, R("A", 1), '3'), Mark(362, R("A", 1), '4'),
    YesNo(7, P, R("A", 13)), YesNo(8, P, R("A", 14)), Text(9, P, R("H", 1)),
    Mark(10, R("A", 2), '1'), Unless(363, R("A", 2), '1'),
    Text(11, P, R("F", 1)), Text(12, P, R("E", 1)), Of(kSlotDate, 13, P, R("DA", 1)), Text(14, P, R("G", 1)),
    Text(15, P, R("E", 2)), Texts(16, 2, P, R("F", 2)), Text(18, P, R("F", 10)), Texts(19, 2, P, R("C", 1)),
    Text(21, P, R("F", 4)), Text(22, P, R("B", 1)), Text(23, P, R("E", 4)),
    Text(24, P, R("F", 5)), Text(25, P, R("E", 5)), Of(kSlotDate, 26, P, R("DA", 2)), Text(27, P, R("G", 2)),
    Text(28, P, R("E", 6)), Texts(29, 2, P, R("F", 6)), Text(31, P, R("F", 11)), Texts(32, 2, P, R("C", 3)),
    Text(34, P, R("F", 8)), Text(35, P, R("B", 2)), Text(36, P, R("E", 8)),
    YesNo(37, P, R("A", 3)), YesNo(38, P, R("A", 5)), YesNo(39, P, R("A", 7)), YesNo(40, P, R("A", 9)),
    YesNo(364, P, R("A", 4)), YesNo(365, P, R("A", 6)), YesNo(366, P, R("A", 8)), YesNo(367, P, R("A", 10)),
    Do(41, kIfNonZero, R("L", 2)), Do(42, kIfNonZero, R("L", 3)),
};

template <int v>
struct OldPages {
  static constexpr auto p2 = OldPage<v, 2>();
  static constexpr auto p3 = OldPage<v, 3>();
  static constexpr auto p4 = OldPage<v, 4>();
  static constexpr auto p5 = OldPage<v, 5>();
  static constexpr auto p6 = OldPage<v, 6>();
  static constexpr AnnualPrintPage layout[] = {PageOf(kOldPage1), PageOf(p2), PageOf(p3),
                                               PageOf(p4),        PageOf(p5), PageOf(p6)};
};

constexpr AnnualPrintPage k28Layout[] = {PageOf(k28Page1), PageOf(k28Page2), PageOf(k28Page3),
                                         PageOf(k28Page4), PageOf(k28Page5), PageOf(k28Page6),
                                         PageOf(k28Page7), PageOf(k28Page8), PageOf(k28Page9)};
constexpr AnnualPrintPage k27Layout[] = {PageOf(k27Page1), PageOf(k27Page2), PageOf(k27Page3),
                                         PageOf(k27Page4), PageOf(k27Page5), PageOf(k27Page6),
                                         PageOf(k27Page7), PageOf(k27Page8)};
constexpr AnnualPrintPage k26Layout[] = {PageOf(k26Page1), PageOf(k26Page2), PageOf(k26Page3),
                                         PageOf(k26Page4), PageOf(k26Page5), PageOf(k26Page6),
                                         PageOf(k26Page7)};
constexpr AnnualPrintPage k26SLayout[] = {PageOf(k26Page1),  PageOf(k26SPage2), PageOf(k26SPage3),
                                          PageOf(k26SPage4), PageOf(k26SPage5), PageOf(k26SPage6),
                                          PageOf(k26SPage7)};
constexpr AnnualPrintPage k25Layout[] = {PageOf(k25Page1), PageOf(k25Page2), PageOf(k25Page3),
                                         PageOf(k25Page4), PageOf(k25Page5), PageOf(k25Page6)};

char FirstChar(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
bool IsPit36S() { return FirstChar(Pit36Field(kPit36Return, "TYP")) == kPit36SForm; }

// Writes a text into the page's template layer (row and column from 0).
void Label(const AnnualPageRun& run, int row, int col, const char* text) {
  if (!run.templ || row < 0 || row >= 63 || col < 0 || col >= run.width) return;
  char* at = run.templ + static_cast<std::size_t>(row) * static_cast<std::size_t>(run.width) + col;
  const int room = run.width - col;
  std::memcpy(at, text, static_cast<std::size_t>(std::min(static_cast<int>(std::strlen(text)), room)));
}

void DocumentNumber(const AnnualPageRun&, const AnnualSlot& slot) {
  DbfField* year = Pit36Field(kPit36Return, "L01");
  const bool correction = FirstChar(Pit36Field(kPit36Return, "A02")) == '2';
  const Pit36Variant* v = FindPit36Variant(IsPit36S() ? kPit36SForm : kPit36Form, year ? f4int(year) : 0);
  const int kind = v ? v->registerKind : 14;
  if (!year || f4int(year) <= 2013) return;  // the forms of 2013 have no reference number
  const char* number = SentExportReference(kind, f4int(year), 0, correction ? 1 : 0, 0);
  if (number && *number) copy_dekl_maxstring(slot.slot, 0, number);
}

// H02 and H03 trimmed and joined with a blank, over two lines of 117 (on
// the pre-printed form 72) characters, or as many as the page has right of
// the slot.
void JoinedLines(const AnnualPageRun& run, const AnnualSlot& slot) {
  DbfField* first = Pit36Field(kPit36Return, "H02");
  DbfField* second = Pit36Field(kPit36Return, "H03");
  const std::string text = first && second ? TrimFldsToQStr_(first, second, nullptr) : "";
  const int width = DeklSlotRoom(slot.slot, run.preprinted ? 72 : 117);
  if (!text.empty()) copy_dekl_splitstring(slot.slot, text.c_str(), width, width);
}

void TwoRows(const AnnualPageRun&, const AnnualSlot& slot) {
  copy_dekl_maxfield(slot.slot, 0, Pit36Field(kPit36Return, "H02"));
  copy_dekl_maxfield(slot.slot, 1, Pit36Field(kPit36Return, "H03"));
}

double ValueOf(const AnnualPageRun& run, const AnnualSlot& slot, DbfField** field) {
  *field = AnnualPrintFieldOf(*run.form, slot.field);
  return *field ? f4double(*field) : 0;
}
void IfNonZero(const AnnualPageRun& run, const AnnualSlot& slot) {
  DbfField* f;
  if (ValueOf(run, slot, &f) != 0) copy_dekl_maxstring(slot.slot, 0, FldQStr(f, kQsTrimLeft | kQsTrimRight));
}
void IfPositive(const AnnualPageRun& run, const AnnualSlot& slot) {
  DbfField* f;
  if (ValueOf(run, slot, &f) > 0) copy_dekl_maxstring(slot.slot, 0, FldQStr(f, kQsTrimLeft | kQsTrimRight));
}
void OneIfPositive(const AnnualPageRun& run, const AnnualSlot& slot) {
  DbfField* f;
  if (ValueOf(run, slot, &f) > 0) copy_dekl_maxstring(slot.slot, 0, "1");
}

// The form to which the PIT/D is attached: A12; a return stored while the
// form's list still wrote A11 has A12 blank and keeps A11's reading.
void PitDForm(const AnnualPageRun&, const AnnualSlot& slot) {
  char form = FirstChar(Pit36Field(kPit36Return, "A12"));
  if (form == ' ' || form == 0) form = FirstChar(Pit36Field(kPit36Return, "A11"));
  if (form == slot.character) copy_dekl_maxstring(slot.slot, 0, "X");
}

// 2018: the drawn PIT-36S carries its name in the title and the footer of
// page 1; the pre-printed form (one sheet for both) strikes out the name
// that does not apply.
void FormName(const AnnualPageRun& run, const AnnualSlot&) {
  const bool pit36s = IsPit36S();
  if (!run.preprinted) {
    if (!pit36s) return;
    Label(run, 6, 4, "PIT-36S");
    Label(run, 62, 111, "PIT-36S");
    return;
  }
  if (pit36s)
    Label(run, 4, 0, "-----");
  else
    Label(run, 4, 6, "-------");
}


// The variant the return's year prints in (the print follows the return's
// year): 19 up to 2013, 20, 22, 23, and 25 from 2017.
const char* VariantDigits() {
  DbfField* l01 = Pit36Field(kPit36Return, "L01");
  const int year = l01 ? f4int(l01) : 0;
  return year <= 2013 ? "19" : year == 2014 ? "20" : year == 2015 ? "22" : year == 2016 ? "23" : "25";
}
// A template that serves several variants carries the number of one of them
// in its footer: the drawn form writes the return's over it.
void FooterDigits(const AnnualPageRun& run, const AnnualSlot&) {
  if (!run.preprinted) Label(run, 62, 120, VariantDigits());
}
// The title of page 1 ("... W ROKU 2016" on the template the four forms
// share) names the return's year on the drawn form.
void TitleYear(const AnnualPageRun& run, const AnnualSlot&) {
  DbfField* l01 = Pit36Field(kPit36Return, "L01");
  const int year = l01 ? f4int(l01) : 0;
  if (run.preprinted || year < 1000 || year > 9999) return;
  Label(run, 5, 82, std::to_string(year).c_str());
}
// Box 5, the year; the pre-printed form of the working year 2014 has it printed.
void YearBox(const AnnualPageRun& run, const AnnualSlot& slot) {
  if (run.preprinted && EnvCurrent() && EnvCurrent()->workingYear == 2014) return;
  copy_dekl_maxfield(slot.slot, 0, Pit36Field(kPit36Return, "L01"));
}
// The income of art. 45 ust. 3c, stored in grosze.
void Hundredth(const AnnualPageRun& run, const AnnualSlot& slot) {
  DbfField* f;
  copy_dekl_double(slot.slot, 0, ValueOf(run, slot, &f) / 100, 11, k2);
}

bool (*const kConditions[kConditionCount])(const AnnualPageRun&) = {
    nullptr,    IfCorrection,       IfTaxpayerMark<3>, IfSpouseMark<3>,
    IfTransfer, IfSomeoneFilesPitD, IfRefundAccount};

void (*const kRoutines[kRoutineCount])(const AnnualPageRun&, const AnnualSlot&) = {
    nullptr,    Pit36PrintIdentifiers, DocumentNumber, JoinedLines, TwoRows, IfNonZero,
    IfPositive, OneIfPositive,         PitDForm,       FormName,    FooterDigits, YearBox, Hundredth,
    TitleYear};

int Position() { return PositionPit36Return(); }

// The options keep the pre-printed answer and the shifts of the 2021 print.
constexpr AnnualPrintForm Form(int pages, const ResourceIdFunc (&templates)[kAnnualPrintMaxPages],
                               ResourceIdFunc slots, ResourceIdFunc preprinted, int slotCount,
                               const AnnualPrintPage* layout) {
  AnnualPrintForm f = {
      "PIT-36",
      "P36",
      pages,
      129,
      79,
      63,
      {},
      TaxResource<4>,
      slots,
      preprinted,
      slotCount,
      234,
      {225, 226, 227, 228, 229, 230, 294, 306, 319, 0, 0},
      {231, 232, 233, 242, 243, 244, 295, 307, 320, 0, 0},
      6,
      4,
      9,
      3,
      &AnnualReturnsBinding,
      R("A", 2),
      '2',
      R("I", 5),
      R("A", 1),
      "23",
      Field,
      Position,
      layout,
      kConditions,
      kRoutines,
  };
  for (int i = 0; i < kAnnualPrintMaxPages; ++i) f.pages[i] = i < pages ? templates[i] : nullptr;
  return f;
}
// A PIT-36S: its title, no spouse's part.
constexpr AnnualPrintForm Pit36SOf(AnnualPrintForm f, const AnnualPrintPage* layout = nullptr) {
  f.title = "PIT-36S";
  f.spouseManners = "";
  if (layout) f.layout = layout;
  return f;
}

constexpr ResourceIdFunc k28Pages[kAnnualPrintMaxPages] = {
    TaxResource<703>, TaxResource<704>, TaxResource<705>, TaxResource<706>, TaxResource<707>,
    TaxResource<708>, TaxResource<709>, TaxResource<710>, TaxResource<711>};
constexpr ResourceIdFunc k27Pages[kAnnualPrintMaxPages] = {
    TaxResource<693>, TaxResource<694>, TaxResource<695>, TaxResource<696>,
    TaxResource<697>, TaxResource<698>, TaxResource<699>, TaxResource<700>};
constexpr ResourceIdFunc k26Pages[kAnnualPrintMaxPages] = {TaxResource<368>, TaxResource<369>, TaxResource<370>,
                                                           TaxResource<371>, TaxResource<372>, TaxResource<373>,
                                                           TaxResource<374>};
// The ORD-ZU of a correction of 2013 to 2015 is the form's variant 2.
constexpr AnnualPrintForm OrdZu2(AnnualPrintForm f) {
  f.ordZuCode = 2;
  return f;
}
constexpr ResourceIdFunc kOldPages19[kAnnualPrintMaxPages] = {TaxResource<352>, TaxResource<332>, TaxResource<333>,
                                                              TaxResource<334>, TaxResource<335>, TaxResource<336>};
constexpr ResourceIdFunc kOldPages20[kAnnualPrintMaxPages] = {TaxResource<352>, TaxResource<332>, TaxResource<333>,
                                                              TaxResource<339>, TaxResource<340>, TaxResource<341>};
constexpr ResourceIdFunc kOldPages22[kAnnualPrintMaxPages] = {TaxResource<352>, TaxResource<353>, TaxResource<346>,
                                                              TaxResource<347>, TaxResource<348>, TaxResource<349>};
constexpr ResourceIdFunc kOldPages23[kAnnualPrintMaxPages] = {TaxResource<352>, TaxResource<353>, TaxResource<354>,
                                                              TaxResource<355>, TaxResource<356>, TaxResource<357>};
constexpr ResourceIdFunc k25Pages[kAnnualPrintMaxPages] = {TaxResource<360>, TaxResource<361>, TaxResource<362>,
                                                           TaxResource<363>, TaxResource<364>, TaxResource<365>};

}  // namespace

constexpr AnnualPrintForm kPit36PrintV28 =
    Form(9, k28Pages, TaxResource<701>, TaxResource<702>, 522, k28Layout);
constexpr AnnualPrintForm kPit36PrintV27 =
    Form(8, k27Pages, TaxResource<691>, TaxResource<692>, 487, k27Layout);
constexpr AnnualPrintForm kPit36PrintV26 =
    Form(7, k26Pages, TaxResource<366>, TaxResource<367>, 465, k26Layout);
constexpr AnnualPrintForm kPit36PrintV25 =
    Form(6, k25Pages, TaxResource<358>, TaxResource<359>, 375, k25Layout);
constexpr AnnualPrintForm kPit36SPrintV26 = Pit36SOf(kPit36PrintV26, k26SLayout);
constexpr AnnualPrintForm kPit36PrintV19 =
    OrdZu2(Form(6, kOldPages19, TaxResource<330>, TaxResource<331>, 375, OldPages<0>::layout));
constexpr AnnualPrintForm kPit36PrintV20 =
    OrdZu2(Form(6, kOldPages20, TaxResource<337>, TaxResource<338>, 375, OldPages<1>::layout));
constexpr AnnualPrintForm kPit36PrintV22 =
    OrdZu2(Form(6, kOldPages22, TaxResource<342>, TaxResource<343>, 375, OldPages<2>::layout));
constexpr AnnualPrintForm kPit36PrintV23 =
    Form(6, kOldPages23, TaxResource<350>, TaxResource<351>, 375, OldPages<3>::layout);

// The row of the variant table of the return's kind and year (a year
// without a row of its kind takes the nearest row that has a print).
const AnnualPrintForm& Pit36PrintFormOfReturnV28() {
  DbfField* l01 = Pit36Field(kPit36Return, "L01");
  const char form = IsPit36S() ? kPit36SForm : kPit36Form;
  const int year = std::clamp(l01 ? f4int(l01) : 0, 2017, 2020);
  if (const Pit36Variant* v = FindPit36Variant(form, year); v && v->print) return *v->print;
  return form == kPit36SForm ? kPit36SPrintV26 : kPit36PrintV28;
}

int PrintPit36FormV28(int fromMenu) {
  if (PositionPit36Return() < 0) return 0;
  return PrintAnnualForm(Pit36PrintFormOfReturnV28(), fromMenu);
}

int ReprintPit36ArchiveV28() {
  if (PositionPit36Return() < 0) return 0;
  return ReprintAnnualForm(Pit36PrintFormOfReturnV28());
}

const AnnualPrintForm& Pit36PrintFormOfReturnV19To25() {
  DbfField* l01 = Pit36Field(kPit36Return, "L01");
  const int year = l01 ? f4int(l01) : 0;
  if (year <= 2013) return kPit36PrintV19;
  if (year == 2014) return kPit36PrintV20;
  if (year == 2015) return kPit36PrintV22;
  if (year == 2016) return kPit36PrintV23;
  return kPit36PrintV25;
}

int PrintPit36FormV19To25(int fromMenu) {
  if (PositionPit36Return() < 0) return 0;
  return PrintAnnualForm(Pit36PrintFormOfReturnV19To25(), fromMenu);
}

int ReprintPit36ArchiveV19To25() {
  if (PositionPit36Return() < 0) return 0;
  return ReprintAnnualForm(Pit36PrintFormOfReturnV19To25());
}
