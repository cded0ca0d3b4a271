// What the ten pages of a PIT-36 (31) printout show, slot by slot, as rows
// of the annual returns' print frame.
#include "modules/tax/pit36/print/pit36_print_v31.h"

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


// Describes a ten-page PIT-36 printout as constant rows that tie numbered form slots to fields of
// the return, and hands them to the shared annual print code through one descriptor. Rows carry
// small numbers instead of function pointers; the condition and routine tables near the end give
// those numbers their functions, so the enums and tables must keep the same order. A row with a
// count covers a run: slots 78 to 80 take O02 to O04, and slot 81 then takes O05. Slots from 530
// up are mostly further squares of lower-numbered boxes, as 530 to 532 are for box 6.
enum : uint8_t {
  // The condition of rows that name none, such as those built by YesNo with its default. Its entry
  // in kConditions is nullptr, and the values below count up from it, so it has to stay first.
  kAlways = kEvery,
  // Guards slots 11 and 534, the two answers read from A21. Slot 534 is the "unless '1'" half of
  // the pair, so without this condition a return that is no correction, with A21 left blank, would
  // have it marked.
  kIfCorrection,      // A02 '2'
  // Guards slot 58, which prints L02. The character number is fixed in the table as
  // IfTaxpayerMark<2>, so if the exemption moved to another line of part C, that template argument
  // would have to change with it.
  kIfTaxpayerLine3,   // character 2 of E09 'T' (the exemption of earlier years)
  // The spouse's counterpart, guarding slot 535 with L03. It is tested apart from the taxpayer's,
  // so either year can print without the other.
  kIfSpouseLine3,     // character 2 of E10 'T'
  // Guards slots 500 to 503, so the number, amount, purpose and consent of the transfer appear or
  // stay blank together. Slot 504 (I02) is outside the group and prints without a transfer.
  kIfTransfer,        // O62 above 0
  // Guards slots 522, 523, 537 and 538. With A11 '3' slot 536 is marked and these four stay blank,
  // even if A12 still holds a code. The variant 30 print tests A11 differently at this same
  // position, so the two enums are not interchangeable.
  kIfSpouseFiles,     // A11 '2': the spouse attaches PIT/D
  // Guards slots 524 to 528, 539 and 540. Either flag is enough to print the whole account block.
  // Slots 529 and 541 (A19, A20) sit beside it in the rows but are unconditional.
  kIfRefundAccount,   // A22 or A23 'T'
  // Not a condition but the size of kConditions; a new condition goes above it.
  kConditionCount,
};
// Positions in kRoutines, for slots a plain field cannot fill: slot 1 uses kIdentifiers, slot 3
// kDocumentNumber and slot 523 kTwoLines. A new routine needs the same place here and in the
// table.
enum : uint8_t { kNoRoutine, kIdentifiers, kDocumentNumber, kTwoLines, kRoutineCount };

// Builds a row for a yes/no answer held in one field. Slot 7 leaves the condition at its default,
// while slot 503 passes kIfTransfer and slot 524 kIfRefundAccount.
constexpr AnnualSlot YesNo(int slot, uint8_t person, AnnualPrintField f, uint8_t condition = kAlways) {
  // The 0 fills the place where mark rows pass the character they compare with; it is written out
  // only to reach the condition after it.
  return Of(kSlotYesNo, slot, person, f, 0, condition);
}

// Page 1: heading, manner of taxation, A and B.
constexpr AnnualSlot kPage1[] = {
    Routine(1, kIdentifiers), Routine(3, kDocumentNumber), Text(5, P, R("L", 1)),
    Mark(6, R("A", 1), '1'), Mark(530, R("A", 1), '2'), Mark(531, R("A", 1), '3'), Mark(532, R("A", 1), '4'),
    YesNo(7, P, R("A", 13)), YesNo(8, M, R("A", 14)), Text(9, P, R("H", 1)),
    Mark(10, R("A", 2), '1'), Of(kSlotMarkUnless, 533, P, R("A", 2), '1'),
    Mark(11, A("A", 21), '1', kIfCorrection), Of(kSlotMarkUnless, 534, P, A("A", 21), '1', kIfCorrection),
    Text(12, P, R("F", 1)), Text(13, P, R("E", 1)), Of(kSlotDate, 14, P, R("DA", 1)), Text(15, P, R("G", 1)),
    Text(16, P, R("E", 2)), Text(17, P, R("F", 2)), Text(18, P, R("F", 3)), Text(19, P, R("F", 10)),
    Text(20, P, R("C", 1)), Text(21, P, R("C", 2)), Text(22, P, R("F", 4)), Text(23, P, R("B", 1)),
    Text(24, M, R("F", 5)), Text(25, M, R("E", 5)), Of(kSlotDate, 26, M, R("DA", 2)), Text(27, M, R("G", 2)),
    Text(28, M, R("E", 6)), Text(29, M, R("F", 6)), Text(30, M, R("F", 7)), Text(31, M, R("F", 11)),
    Text(32, M, R("C", 3)), Text(33, M, R("C", 4)), Text(34, M, R("F", 8)), Text(35, M, R("B", 2)),
};

// Page 2: C (lines 1 to 11, characters 1 to 11 of the marks), the years, D.
constexpr AnnualSlot kPage2[] = {
    Of(kSlotFlag, 36, T, R("E", 9), 1, kAlways, 22),
    Text(58, P, R("L", 2), kIfTaxpayerLine3), Text(535, M, R("L", 3), kIfSpouseLine3),
    Of(kSlotFlag, 59, T, R("D", 3), 0, kAlways, 8),
    Amt(67, 4, T, A("O", 131)), Amt(71, 2, T, B("O", 199)), Amt(73, 2, T, B("O", 242)), Amt(75, 2, T, B("O", 244)),
};

// Page 3: E.1, the taxpayer's sources; a revenue box with a PIT/ZG line adds
// its income.
constexpr AnnualSlot kPage3[] = {
    Sum(77, P, N("O", 1), A("O", 175)), Amt(78, 3, P, N("O", 2)), Whole(81, P, N("O", 5)), Amt(82, 2, P, N("O", 89)),
    Amt(84, 2, P, N("O", 6)), Whole(86, P, N("O", 8)),
    Sum(87, P, N("O", 9), A("O", 177)), Amt(88, 3, P, N("O", 10)), Whole(91, P, N("O", 13)), Amt(92, 1, P, N("O", 14)),
    Amt(93, 4, P, N("O", 15)), Whole(97, P, N("O", 19)),
    Sum(98, P, N("O", 20), A("O", 179)), Amt(99, 3, P, N("O", 21)), Whole(102, P, N("O", 24)),
    Amt(103, 2, P, A("O", 135)),
    Sum(105, P, N("O", 30), A("O", 183)), Amt(106, 3, P, N("O", 31)), Whole(109, P, N("O", 34)),
    Amt(110, 2, P, N("O", 91)), Amt(112, 4, P, N("O", 97)), Amt(116, 2, P, N("O", 119)), Amt(118, 2, P, A("O", 121)),
    Amt(120, 4, P, B("O", 201)),
    Sum(124, P, N("O", 35), A("O", 185)), Amt(125, 3, P, N("O", 36)), Whole(128, P, N("O", 39)),
    Amt(129, 1, P, B("O", 205)), Amt(130, 1, P, B("O", 246)), Amt(131, 3, P, N("O", 40)), Whole(134, P, N("O", 43)),
};

// Page 4: E.2, the spouse's.
constexpr AnnualSlot kPage4[] = {
    Sum(135, M, N("O", 44), A("O", 187)), Amt(136, 3, M, N("O", 45)), Whole(139, M, N("O", 48)),
    Amt(140, 2, M, N("O", 93)), Amt(142, 2, M, N("O", 49)), Whole(144, M, N("O", 51)),
    Sum(145, M, N("O", 52), A("O", 189)), Amt(146, 3, M, N("O", 53)), Whole(149, M, N("O", 56)),
    Amt(150, 1, M, N("O", 57)), Amt(151, 4, M, N("O", 58)), Whole(155, M, N("O", 62)),
    Sum(156, M, N("O", 63), A("O", 191)), Amt(157, 3, M, N("O", 64)), Whole(160, M, N("O", 67)),
    Amt(161, 2, M, A("O", 137)),
    Sum(163, M, N("O", 73), A("O", 195)), Amt(164, 3, M, N("O", 74)), Whole(167, M, N("O", 77)),
    Amt(168, 2, M, N("O", 95)), Amt(170, 4, M, N("O", 101)), Amt(174, 4, M, A("O", 123)),
    Amt(178, 4, M, B("O", 206)),
    Sum(182, M, N("O", 78), A("O", 197)), Amt(183, 3, M, N("O", 79)), Whole(186, M, N("O", 82)),
    Amt(187, 1, M, B("O", 229)), Amt(188, 1, M, B("O", 247)), Amt(189, 3, M, N("O", 83)), Whole(192, M, N("O", 86)),
};

// Page 5: E.3, F and G.
constexpr AnnualSlot kPage5[] = {
    Amt(193, 4, T, R("O", 1)), Text(197, P, R("I", 1)), Amt(198, 6, T, R("O", 7)), Amt(204, 2, T, R("O", 13)),
    Amt(206, 6, T, N("O", 113)), Amt(212, 6, T, B("O", 248)), Amt(218, 1, P, R("O", 15)), Amt(219, 1, M, A("O", 129)),
    Amt(220, 2, T, R("O", 16)), Amt(222, 1, P, A("O", 130)), Amt(223, 1, M, R("O", 18)), Amt(224, 4, T, R("O", 19)),
};

// Page 6: H.  Box 260 (the taxpayer's increase of the H.4 loss) has a field
// of its own.
constexpr AnnualSlot kPage6[] = {
    Amt(228, 12, T, R("O", 23)), Amt(240, 2, T, A("O", 152)), Amt(242, 2, T, A("O", 166)),
    Amt(244, 2, T, A("O", 156)), Amt(246, 2, T, A("O", 160)), Amt(248, 2, T, R("O", 65)),
    Amt(250, 10, T, B("O", 210)), Amt(260, 1, P, B("O", 258)), Amt(261, 1, M, B("O", 220)),
    Amt(262, 8, T, B("O", 221)), Amt(270, 2, T, A("O", 158)), Amt(272, 2, T, A("O", 154)),
    Amt(274, 2, T, A("O", 148)), Amt(276, 2, T, A("O", 162)), Amt(278, 2, T, A("O", 150)),
    Amt(280, 2, T, A("O", 168)),
};

// Page 7: I, J and K; the basis per person and the tax always printed.
constexpr AnnualSlot kPage7[] = {
    Amt(282, 1, P, R("O", 35), kAlways2), Amt(283, 2, T, R("O", 36)), Amt(285, 1, P, R("N", 1), kAlways0),
    Amt(286, 1, P, R("O", 38), kAlways2), Split(287, R("I", 12), 38), Amt(288, 1, P, R("O", 39)),
    Amt(289, 2, T, R("O", 40)), Amt(291, 1, P, R("O", 42), kAlways2), Amt(292, 2, T, R("O", 45)),
    Amt(294, 1, P, R("O", 50)), Amt(295, 1, P, R("O", 47)), Whole(296, P, R("N", 2)), Amt(297, 3, P, R("O", 53)),
};

// Page 8: L, month by month and the totals.
constexpr AnnualSlot kPage8[] = {
    Count(300, 6, P, N("N", 49)),  Count(306, 6, P, A("N", 118)), Count(312, 6, P, A("N", 124)),
    Count(318, 6, P, A("N", 130)), Count(324, 6, P, N("N", 55)),  Count(330, 1, P, A("N", 136)),
    Count(331, 7, P, A("N", 137)), Count(338, 7, P, A("N", 144)), Count(345, 7, P, A("N", 151)),
    Count(352, 6, M, N("N", 61)),  Count(358, 6, M, A("N", 158)), Count(364, 6, M, A("N", 164)),
    Count(370, 6, M, A("N", 170)), Count(376, 6, M, N("N", 67)),  Count(382, 1, M, A("N", 176)),
    Count(383, 7, M, A("N", 177)), Count(390, 7, M, A("N", 184)), Count(397, 7, M, A("N", 191)),
};

// Page 9: M, N, O to Q and R.
constexpr AnnualSlot kPage9[] = {
    Amt(404, 4, T, N("O", 107)),  Amt(408, 1, P, N("O", 111)),   Whole(409, P, R("N", 3)),
    Whole(410, P, A("N", 222)),   Amt(411, 2, T, R("O", 67)),    Amt(413, 4, T, R("O", 56)),
    Amt(417, 2, T, R("O", 69)),   Amt(419, 1, P, R("O", 71)),    Amt(420, 1, M, R("O", 51)),
    Count(421, 2, T, R("N", 6)),  Amt(423, 1, P, R("O", 52)),    Amt(424, 1, P, N("O", 105)),
    Amt(425, 1, P, N("O", 88)),   Amt(426, 1, P, N("O", 106)),   Count(427, 12, P, N("N", 1)),
    Count(439, 12, M, N("N", 13)), Count(451, 12, P, N("N", 25)), Count(463, 12, M, N("N", 37)),
    Count(475, 12, P, A("N", 198)), Count(487, 12, M, A("N", 210)), Amt(499, 1, P, N("O", 112)),
};

// Page 10: S to X.  Box 521 holds '2' for "1. małżonek" and '3' for "2. nikt":
// its first square is '2', its second '3'.
constexpr AnnualSlot kPage10[] = {
    Text(500, P, R("F", 9), kIfTransfer), Amt(501, 1, P, R("O", 62), k2, kIfTransfer),
    Text(502, P, R("I", 4), kIfTransfer), YesNo(503, P, R("A", 15), kIfTransfer), Text(504, P, R("I", 2)),
    Attachments(505, R("K", 1)), Attachments(506, R("K", 13)), Attachments(511, R("K", 2)),
    Attachments(513, R("K", 4)), Attachments(514, R("K", 5)), Attachments(515, R("K", 6)),
    Mark(521, R("A", 11), '2'), Mark(536, R("A", 11), '3'),
    Mark(522, R("A", 12), '1', kIfSpouseFiles), Mark(537, R("A", 12), '2', kIfSpouseFiles),
    Mark(538, R("A", 12), '3', kIfSpouseFiles), Routine(523, kTwoLines, kIfSpouseFiles),
    YesNo(524, P, A("A", 22), kIfRefundAccount), YesNo(539, P, A("A", 23), kIfRefundAccount),
    Text(525, P, R("I", 10), kIfRefundAccount), Text(526, P, R("G", 3), kIfRefundAccount),
    Text(527, P, R("B", 3), kIfRefundAccount), Text(528, P, R("I", 11), kIfRefundAccount),
    Text(540, P, R("C", 5), kIfRefundAccount), YesNo(529, P, A("A", 19)), YesNo(541, M, A("A", 20)),
    Split(542, R("H", 4), 25),
};

// The pages in printing order. The descriptor states the page count 10 separately and lists ten
// page templates and two sets of ten numbers, so adding or removing a page means changing all of
// these together.
constexpr AnnualPrintPage kLayout[] = {PageOf(kPage1), PageOf(kPage2), PageOf(kPage3), PageOf(kPage4),
                                       PageOf(kPage5), PageOf(kPage6), PageOf(kPage7), PageOf(kPage8),
                                       PageOf(kPage9), PageOf(kPage10)};

// Box 521 holds '2' when the spouse attaches the PIT/D to another return.
bool IfSpouseFiles(const AnnualPageRun&) { return CharOf(kPit36Return, "A11") == '2'; }
// Indexed by the condition number of a row, in the enum's order. Too many entries would not
// compile, but a missing one would leave a null at the end and two swapped ones would pass
// unnoticed. The entries take only the page run, which is why the character to test is a template
// argument.
bool (*const kConditions[kConditionCount])(const AnnualPageRun&) = {
    nullptr, IfCorrection, IfTaxpayerMark<2>, IfSpouseMark<2>, IfTransfer, IfSpouseFiles, IfRefundAccount};

// Indexed by the routine number of a row, with nullptr for kNoRoutine. Unlike conditions, routines
// also receive the slot row, so one function can tell which slot it is filling.
void (*const kRoutines[kRoutineCount])(const AnnualPageRun&, const AnnualSlot&) = {
    nullptr, Pit36PrintIdentifiers, Pit36PrintDocumentNumber, Pit36PrintTwoLines};

// Passes on the result of the shared PIT-36 positioning unchanged; the descriptor holds its
// address. Being in the unnamed namespace, it does not clash with the function of the same name in
// the variant 30 print.
int Position() { return PositionPit36Return(); }

}  // namespace

// The print options and the stored printout are those of the PIT-36 prints.
const AnnualPrintForm kPit36PrintV31 = {
    "PIT-36",
    "P36",
    10,
    129,
    79,
    63,
    {TaxResource<2073>, TaxResource<2074>, TaxResource<2075>, TaxResource<2076>, TaxResource<2077>,
     TaxResource<2078>, TaxResource<2079>, TaxResource<2080>, TaxResource<2081>, TaxResource<2082>},
    TaxResource<4>,
    TaxResource<2083>,
    nullptr,
    546,
    0,
    {225, 226, 227, 228, 229, 230, 294, 306, 319, 330},
    {231, 232, 233, 242, 243, 244, 295, 307, 320, 331},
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

// Hands fromMenu on untouched and returns the frame's result; what is specific to this variant
// lies in the descriptor.
int PrintPit36FormV31(int fromMenu) { return PrintAnnualForm(kPit36PrintV31, fromMenu); }
// Uses the same descriptor as the first print, so a change to that row affects both printing and
// reprinting.
int ReprintPit36ArchiveV31() { return ReprintAnnualForm(kPit36PrintV31); }
