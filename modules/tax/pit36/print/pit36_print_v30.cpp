// What the eleven pages of a PIT-36 (30) printout show, slot by slot, as
// rows of the annual returns' print frame.  The boxes are variant 31's
// under the numbers of 2022: seventeen lines of part C, the rental rows of
// part E, the attachment counts of part U in seventeen boxes.
#include "modules/tax/pit36/print/pit36_print_v30.h"

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/returns/pit/pit36_print_slots.h"
#include "modules/tax/returns/pit/pit36_print_v29.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

using namespace pit36print;

enum : uint8_t {
  kAlways = kEvery,
  kIfCorrection,      // A02 '2'
  kIfTaxpayerLine3,   // character 2 of E09 'T' (the exemption of earlier years)
  kIfSpouseLine3,     // character 2 of E10 'T'
  kIfTransfer,        // O62 above 0
  kIfSomeoneFiles,    // A11 other than '3': the taxpayer or the spouse attaches PIT/D elsewhere
  kIfRefundAccount,   // A22 or A23 'T'
  kConditionCount,
};
enum : uint8_t { kNoRoutine, kIdentifiers, kDocumentNumber, kTwoLines, kRoutineCount };

constexpr AnnualSlot YesNo(int slot, uint8_t person, AnnualPrintField f, uint8_t condition = kAlways) {
  return Of(kSlotYesNo, slot, person, f, 0, condition);
}

// Page 1: heading, manner of taxation, A and B.  Box 3 is the register's
// reference number.
constexpr AnnualSlot kPage1[] = {
    Routine(1, kIdentifiers), Routine(3, kDocumentNumber), Text(5, P, R("L", 1)),
    Mark(6, R("A", 1), '1'), Mark(555, R("A", 1), '2'), Mark(556, R("A", 1), '3'), Mark(557, R("A", 1), '4'),
    YesNo(7, P, R("A", 13)), YesNo(8, M, R("A", 14)), Text(9, P, R("H", 1)),
    Mark(10, R("A", 2), '1'), Of(kSlotMarkUnless, 558, P, R("A", 2), '1'),
    Mark(11, A("A", 21), '1', kIfCorrection), Of(kSlotMarkUnless, 559, P, A("A", 21), '1', kIfCorrection),
    Text(12, P, R("F", 1)), Text(13, P, R("E", 1)), Of(kSlotDate, 14, P, R("DA", 1)), Text(15, P, R("G", 1)),
    Text(16, P, R("E", 2)), Text(17, P, R("F", 2)), Text(18, P, R("F", 3)), Text(19, P, R("F", 10)),
    Text(20, P, R("C", 1)), Text(21, P, R("C", 2)), Text(22, P, R("F", 4)), Text(23, P, R("B", 1)),
    Text(24, M, R("F", 5)), Text(25, M, R("E", 5)), Of(kSlotDate, 26, M, R("DA", 2)), Text(27, M, R("G", 2)),
    Text(28, M, R("E", 6)), Text(29, M, R("F", 6)), Text(30, M, R("F", 7)), Text(31, M, R("F", 11)),
    Text(32, M, R("C", 3)), Text(33, M, R("C", 4)), Text(34, M, R("F", 8)), Text(35, M, R("B", 2)),
};

// Page 2: C (lines 1 to 17, characters 1 to 17 of the marks), the years, D.
constexpr AnnualSlot kPage2[] = {
    Of(kSlotFlag, 36, T, R("E", 9), 0, kAlways, 34),
    Text(70, P, R("L", 2), kIfTaxpayerLine3), Text(560, M, R("L", 3), kIfSpouseLine3),
    Of(kSlotFlag, 71, T, R("D", 3), 0, kAlways, 8),
    Amt(79, 4, T, A("O", 131)), Amt(83, 2, T, B("O", 199)), Amt(85, 2, T, B("O", 242)), Amt(87, 2, T, B("O", 244)),
};

// Page 3: E.1, the taxpayer's sources; a revenue box with a PIT/ZG line adds
// its income.
constexpr AnnualSlot kPage3[] = {
    Sum(89, P, N("O", 1), A("O", 175)), Amt(90, 3, P, N("O", 2)), Whole(93, P, N("O", 5)), Amt(94, 2, P, N("O", 89)),
    Amt(96, 2, P, N("O", 6)), Whole(98, P, N("O", 8)),
    Sum(99, P, N("O", 9), A("O", 177)), Amt(100, 3, P, N("O", 10)), Whole(103, P, N("O", 13)),
    Amt(104, 1, P, N("O", 14)), Amt(105, 4, P, N("O", 15)), Whole(109, P, N("O", 19)),
    Sum(110, P, N("O", 20), A("O", 179)), Amt(111, 3, P, N("O", 21)), Whole(114, P, N("O", 24)),
    Amt(115, 2, P, A("O", 135)), Sum(117, P, N("O", 25), A("O", 181)), Amt(118, 3, P, N("O", 26)),
    Sum(121, P, N("O", 30), A("O", 183)), Amt(122, 3, P, N("O", 31)), Whole(125, P, N("O", 34)),
    Amt(126, 2, P, N("O", 91)), Amt(128, 4, P, N("O", 97)), Amt(132, 2, P, N("O", 119)), Amt(134, 2, P, A("O", 121)),
    Amt(136, 4, P, B("O", 201)),
    Sum(140, P, N("O", 35), A("O", 185)), Amt(141, 3, P, N("O", 36)), Whole(144, P, N("O", 39)),
    Amt(145, 1, P, B("O", 205)), Amt(146, 1, P, B("O", 246)), Amt(147, 3, P, N("O", 40)), Whole(150, P, N("O", 43)),
};

// Page 4: E.2, the spouse's.
constexpr AnnualSlot kPage4[] = {
    Sum(151, M, N("O", 44), A("O", 187)), Amt(152, 3, M, N("O", 45)), Whole(155, M, N("O", 48)),
    Amt(156, 2, M, N("O", 93)), Amt(158, 2, M, N("O", 49)), Whole(160, M, N("O", 51)),
    Sum(161, M, N("O", 52), A("O", 189)), Amt(162, 3, M, N("O", 53)), Whole(165, M, N("O", 56)),
    Amt(166, 1, M, N("O", 57)), Amt(167, 4, M, N("O", 58)), Whole(171, M, N("O", 62)),
    Sum(172, M, N("O", 63), A("O", 191)), Amt(173, 3, M, N("O", 64)), Whole(176, M, N("O", 67)),
    Amt(177, 2, M, A("O", 137)), Sum(179, M, N("O", 68), A("O", 193)), Amt(180, 3, M, N("O", 69)),
    Sum(183, M, N("O", 73), A("O", 195)), Amt(184, 3, M, N("O", 74)), Whole(187, M, N("O", 77)),
    Amt(188, 2, M, N("O", 95)), Amt(190, 4, M, N("O", 101)), Amt(194, 4, M, A("O", 123)),
    Amt(198, 4, M, B("O", 206)),
    Sum(202, M, N("O", 78), A("O", 197)), Amt(203, 3, M, N("O", 79)), Whole(206, M, N("O", 82)),
    Amt(207, 1, M, B("O", 229)), Amt(208, 1, M, B("O", 247)), Amt(209, 3, M, N("O", 83)), Whole(212, M, N("O", 86)),
};

// Page 5: E.3, F and G.
constexpr AnnualSlot kPage5[] = {
    Amt(213, 4, T, R("O", 1)), Text(217, P, R("I", 1)), Amt(218, 6, T, R("O", 7)), Amt(224, 2, T, R("O", 13)),
    Amt(226, 6, T, N("O", 113)), Amt(232, 6, T, B("O", 248)), Amt(238, 1, P, R("O", 15)), Amt(239, 1, M, A("O", 129)),
    Amt(240, 2, T, R("O", 16)), Amt(242, 1, P, A("O", 130)), Amt(243, 1, M, R("O", 18)), Amt(244, 4, T, R("O", 19)),
};

// Page 6: H.  Box 280 (the taxpayer's increase of the H.4 loss) has a field
// of its own.
constexpr AnnualSlot kPage6[] = {
    Amt(248, 12, T, R("O", 23)), Amt(260, 2, T, A("O", 152)), Amt(262, 2, T, A("O", 166)),
    Amt(264, 2, T, A("O", 156)), Amt(266, 2, T, A("O", 160)), Amt(268, 2, T, R("O", 65)),
    Amt(270, 10, T, B("O", 210)), Amt(280, 1, P, B("O", 258)), Amt(281, 1, M, B("O", 220)),
    Amt(282, 8, T, B("O", 221)), Amt(290, 2, T, A("O", 158)), Amt(292, 2, T, A("O", 154)),
    Amt(294, 2, T, A("O", 148)), Amt(296, 2, T, A("O", 162)), Amt(298, 2, T, A("O", 150)),
    Amt(300, 2, T, A("O", 168)),
};

// Page 7: I, J and K; the basis per person and the tax always printed.
constexpr AnnualSlot kPage7[] = {
    Amt(302, 1, P, R("O", 35), kAlways2), Amt(303, 2, T, R("O", 36)), Amt(305, 1, P, R("N", 1), kAlways0),
    Amt(306, 1, P, R("O", 38), kAlways2), Split(307, R("I", 12), 38), Amt(308, 1, P, R("O", 39)),
    Amt(309, 2, T, R("O", 40)), Amt(311, 1, P, R("O", 42), kAlways2), Amt(312, 2, T, R("O", 45)),
    Amt(314, 1, P, R("O", 50)), Amt(315, 1, P, R("O", 47)), Whole(316, P, R("N", 2)), Amt(317, 3, P, R("O", 53)),
};

// Page 8: L, month by month and the totals.
constexpr AnnualSlot kPage8[] = {
    Count(320, 6, P, N("N", 49)),  Count(326, 6, P, A("N", 118)), Count(332, 6, P, A("N", 124)),
    Count(338, 6, P, A("N", 130)), Count(344, 6, P, N("N", 55)),  Count(350, 1, P, A("N", 136)),
    Count(351, 7, P, A("N", 137)), Count(358, 7, P, A("N", 144)), Count(365, 7, P, A("N", 151)),
    Count(372, 6, M, N("N", 61)),  Count(378, 6, M, A("N", 158)), Count(384, 6, M, A("N", 164)),
    Count(390, 6, M, A("N", 170)), Count(396, 6, M, N("N", 67)),  Count(402, 1, M, A("N", 176)),
    Count(403, 7, M, A("N", 177)), Count(410, 7, M, A("N", 184)), Count(417, 7, M, A("N", 191)),
};

// Page 9: M and N.
constexpr AnnualSlot kPage9[] = {
    Amt(424, 4, T, N("O", 107)), Amt(428, 1, P, N("O", 111)), Whole(429, P, R("N", 3)),
    Whole(430, P, A("N", 222)),  Amt(431, 2, T, R("O", 67)),  Amt(433, 4, T, R("O", 56)),
    Amt(437, 2, T, R("O", 69)),  Amt(439, 1, P, R("O", 71)),  Amt(440, 1, M, R("O", 51)),
    Count(441, 2, T, R("N", 6)), Amt(443, 1, P, R("O", 52)),  Amt(444, 1, P, N("O", 105)),
    Amt(445, 1, P, N("O", 88)),  Amt(446, 1, P, N("O", 106)),
};

// Page 10: O to Q and R.
constexpr AnnualSlot kPage10[] = {
    Count(447, 12, P, N("N", 1)),   Count(459, 12, M, N("N", 13)),  Count(471, 12, P, N("N", 25)),
    Count(483, 12, M, N("N", 37)),  Count(495, 12, P, A("N", 198)), Count(507, 12, M, A("N", 210)),
    Amt(519, 1, P, N("O", 112)),
};

// Page 11: S to X.  Box 542 holds '1' the taxpayer, '2' the spouse.
constexpr AnnualSlot kPage11[] = {
    Text(520, P, R("F", 9), kIfTransfer), Amt(521, 1, P, R("O", 62), k2, kIfTransfer),
    Text(522, P, R("I", 4), kIfTransfer), YesNo(523, P, R("A", 15), kIfTransfer), Text(524, P, R("I", 2)),
    Attachments(525, R("K", 1)), Attachments(526, R("K", 13)), Attachments(527, R("K", 14)),
    Attachments(528, R("M", 1)), Attachments(529, R("K", 8)), Attachments(530, R("K", 11)),
    Attachments(531, R("K", 2)), Attachments(532, R("K", 3)), Attachments(533, R("K", 4)),
    Attachments(534, R("K", 5)), Attachments(535, R("K", 6)), Attachments(536, R("K", 7)),
    Attachments(537, A("K", 15)), Attachments(538, R("K", 10)), Attachments(539, R("M", 2)),
    Attachments(540, R("M", 3)), Attachments(541, R("K", 12)),
    Mark(542, R("A", 11), '1'), Mark(561, R("A", 11), '2'),
    Mark(543, R("A", 12), '1', kIfSomeoneFiles), Mark(562, R("A", 12), '2', kIfSomeoneFiles),
    Mark(563, R("A", 12), '3', kIfSomeoneFiles), Routine(544, kTwoLines, kIfSomeoneFiles),
    YesNo(545, P, A("A", 22), kIfRefundAccount), YesNo(564, P, A("A", 23), kIfRefundAccount),
    Text(546, P, R("I", 10), kIfRefundAccount), Text(547, P, R("G", 3), kIfRefundAccount),
    Text(548, P, R("B", 3), kIfRefundAccount), Text(549, P, R("I", 11), kIfRefundAccount),
    Text(565, P, R("C", 5), kIfRefundAccount), YesNo(550, P, A("A", 19)), YesNo(566, M, A("A", 20)),
    Split(553, R("H", 4), 25),
};

constexpr AnnualPrintPage kLayout[] = {PageOf(kPage1), PageOf(kPage2), PageOf(kPage3), PageOf(kPage4),
                                       PageOf(kPage5), PageOf(kPage6), PageOf(kPage7), PageOf(kPage8),
                                       PageOf(kPage9), PageOf(kPage10), PageOf(kPage11)};

bool (*const kConditions[kConditionCount])(const AnnualPageRun&) = {
    nullptr,    IfCorrection,       IfTaxpayerMark<2>, IfSpouseMark<2>,
    IfTransfer, IfSomeoneFilesPitD, IfRefundAccount};

void (*const kRoutines[kRoutineCount])(const AnnualPageRun&, const AnnualSlot&) = {
    nullptr, Pit36PrintIdentifiers, Pit36PrintDocumentNumber, Pit36PrintTwoLines};

int Position() { return PositionPit36Return(); }

}  // namespace

// The print options and the stored printout are those of the PIT-36 prints;
// page 11 keeps no shift of its own (the shifts do not move this print).
const AnnualPrintForm kPit36PrintV30 = {
    "PIT-36",
    "P36",
    11,
    129,
    79,
    63,
    {TaxResource<1064>, TaxResource<1065>, TaxResource<1066>, TaxResource<1067>, TaxResource<1068>,
     TaxResource<1069>, TaxResource<1070>, TaxResource<1071>, TaxResource<1072>, TaxResource<1073>,
     TaxResource<1074>},
    TaxResource<4>,
    TaxResource<1075>,
    nullptr,
    566,
    0,
    {225, 226, 227, 228, 229, 230, 294, 306, 319, 330, 0},
    {231, 232, 233, 242, 243, 244, 295, 307, 320, 331, 0},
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
    kLayout,
    kConditions,
    kRoutines,
};

int PrintPit36FormV30(int fromMenu) { return PrintAnnualForm(kPit36PrintV30, fromMenu); }
int ReprintPit36ArchiveV30() { return ReprintAnnualForm(kPit36PrintV30); }
