// What the ten pages of a PIT-36 (29) printout show, slot by slot, as rows
// of the annual returns' print frame; the few values no row can say (the
// identifier labels, the document number, the proxy's address lines) are
// routines of this form.
#include "modules/tax/returns/pit/pit36_print_v29.h"

#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/returns/pit/pit36_print_slots.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

using namespace pit36print;


// The conditions of the rows.
enum : uint8_t {
  // These numbers index kConditions, so both lists must keep one order. 0 is the unconditional
  // case and has a null entry there.
  kAlways = kEvery,
  kIfCorrection,      // A02 '2'
  // The position counts from 0, so this is the fourth character of E09. A closed table or a
  // shorter field reads as a blank, and slot 60 is then left out.
  kIfTaxpayerLine3,   // character 3 of E09 'T'
  kIfSpouseLine3,     // character 3 of E10 'T'
  kIfTransfer,        // O62 above 0
  // A blank A11 meets this condition too, as the test is for '3' alone. An untouched field
  // therefore lets the rows 521, 542, 543 and 522 through.
  kIfNotWithoutCost,  // A11 not '3'
  kIfRefundAccount,   // A22 or A23 'T'
  // Sizes kConditions. A new condition goes before this entry and its function at the same place
  // in that table; a number without a function would leave a null there, which is what kAlways
  // has.
  kConditionCount,
};
// The routines.
enum : uint8_t { kNoRoutine, kIdentifiers, kDocumentNumber, kProxyAddress, kRoutineCount };


// Page 1: heading, manner of taxation, A and B.
constexpr AnnualSlot kPage1[] = {
    Routine(1, kIdentifiers),
    Routine(3, kDocumentNumber),
    Text(5, P, R("L", 1)),
    Mark(6, R("A", 1), '1'),
    Mark(535, R("A", 1), '2'),
    Mark(536, R("A", 1), '3'),
    Mark(537, R("A", 1), '4'),
    Of(kSlotYesNo, 7, P, R("A", 13)),
    Of(kSlotYesNo, 8, M, R("A", 14)),
    Text(9, P, R("H", 1)),
    Mark(10, R("A", 2), '1'),
    Of(kSlotMarkUnless, 538, P, R("A", 2), '1'),
    Mark(11, A("A", 21), '1', kIfCorrection),
    Of(kSlotMarkUnless, 539, P, A("A", 21), '1', kIfCorrection),
    // B.1 the taxpayer, B.2 the spouse.
    Text(12, P, R("F", 1)), Text(13, P, R("E", 1)), Of(kSlotDate, 14, P, R("DA", 1)), Text(15, P, R("G", 1)),
    Text(16, P, R("E", 2)), Text(17, P, R("F", 2)), Text(18, P, R("F", 3)), Text(19, P, R("F", 10)),
    Text(20, P, R("C", 1)), Text(21, P, R("C", 2)), Text(22, P, R("F", 4)), Text(23, P, R("B", 1)),
    Text(24, M, R("F", 5)), Text(25, M, R("E", 5)), Of(kSlotDate, 26, M, R("DA", 2)), Text(27, M, R("G", 2)),
    Text(28, M, R("E", 6)), Text(29, M, R("F", 6)), Text(30, M, R("F", 7)), Text(31, M, R("F", 11)),
    Text(32, M, R("C", 3)), Text(33, M, R("C", 4)), Text(34, M, R("F", 8)), Text(35, M, R("B", 2)),
};

// Page 2: C, D and the taxpayer's income rows of E.1.
constexpr AnnualSlot kPage2[] = {
    Of(kSlotFlag, 36, T, R("E", 9), 0, kAlways, 20),
    Of(kSlotFlag, 56, T, R("E", 9), 10, kAlways, 2),
    Of(kSlotFlag, 58, T, R("E", 9), 12, kAlways, 2),
    Text(60, P, R("L", 2), kIfTaxpayerLine3),
    Text(540, M, R("L", 3), kIfSpouseLine3),
    Amt(61, 4, T, A("O", 131)),
    Amt(65, 2, T, B("O", 199)),
    Sum(67, P, N("O", 1), A("O", 175)), Amt(68, 3, P, N("O", 2)), Whole(71, P, N("O", 5)),
    Amt(72, 2, P, N("O", 89)), Amt(74, 2, P, N("O", 6)), Whole(76, P, N("O", 8)),
    Sum(77, P, N("O", 9), A("O", 177)), Amt(78, 3, P, N("O", 10)), Whole(81, P, N("O", 13)),
    Amt(82, 5, P, N("O", 14)), Whole(87, P, N("O", 19)),
    Sum(88, P, N("O", 20), A("O", 179)), Amt(89, 3, P, N("O", 21)), Whole(92, P, N("O", 24)),
    Amt(93, 2, P, A("O", 135)),
    Sum(95, P, N("O", 25), A("O", 181)), Amt(96, 3, P, N("O", 26)), Whole(99, P, N("O", 29)),
};

// Page 3: the rest of E.1, E.2 (the spouse's rows) and E.3.  The losses of
// rows 8 to 10 keep their grosze for both persons (slots 110, 114, 118 as
// 172, 176, 180).
constexpr AnnualSlot kPage3[] = {
    Sum(100, P, N("O", 30), A("O", 183)), Amt(101, 3, P, N("O", 31)), Whole(104, P, N("O", 34)),
    Amt(105, 2, P, N("O", 91)), Amt(107, 4, P, N("O", 97)),
    Amt(111, 2, P, N("O", 119)), Amt(113, 2, P, A("O", 121)),
    Amt(115, 4, P, B("O", 201)),
    Sum(119, P, N("O", 35), A("O", 185)), Amt(120, 3, P, N("O", 36)), Whole(123, P, N("O", 39)),
    Whole(124, P, B("O", 205)),
    Amt(125, 3, P, N("O", 40)), Whole(128, P, N("O", 43)),
    // E.2
    Sum(129, M, N("O", 44), A("O", 187)), Amt(130, 3, M, N("O", 45)), Whole(133, M, N("O", 48)),
    Amt(134, 2, M, N("O", 93)), Amt(136, 2, M, N("O", 49)), Whole(138, M, N("O", 51)),
    Sum(139, M, N("O", 52), A("O", 189)), Amt(140, 3, M, N("O", 53)), Whole(143, M, N("O", 56)),
    Amt(144, 5, M, N("O", 57)), Whole(149, M, N("O", 62)),
    Sum(150, M, N("O", 63), A("O", 191)), Amt(151, 3, M, N("O", 64)), Whole(154, M, N("O", 67)),
    Amt(155, 2, M, A("O", 137)),
    Sum(157, M, N("O", 68), A("O", 193)), Amt(158, 3, M, N("O", 69)), Whole(161, M, N("O", 72)),
    Sum(162, M, N("O", 73), A("O", 195)), Amt(163, 3, M, N("O", 74)), Whole(166, M, N("O", 77)),
    Amt(167, 2, M, N("O", 95)), Amt(169, 4, M, N("O", 101)), Amt(173, 4, M, A("O", 123)),
    Amt(177, 4, M, B("O", 206)),
    Sum(181, M, N("O", 78), A("O", 197)), Amt(182, 3, M, N("O", 79)), Whole(185, M, N("O", 82)),
    Whole(186, M, B("O", 229)),
    Amt(187, 3, M, N("O", 83)), Whole(190, M, N("O", 86)),
    // E.3
    Amt(191, 4, T, R("O", 1)),
};

// Page 4: F, G, H and H.1.
constexpr AnnualSlot kPage4[] = {
    Amt(195, 2, T, R("O", 5)),   Amt(197, 2, T, A("O", 127)), Text(199, P, R("I", 1)),
    Amt(200, 8, T, R("O", 7)),   Amt(208, 6, T, N("O", 113)), Amt(214, 1, P, R("O", 15)),
    Amt(215, 1, M, A("O", 129)), Amt(216, 2, T, R("O", 16)),  Amt(218, 1, P, A("O", 130)),
    Amt(219, 1, M, R("O", 18)),  Amt(220, 16, T, R("O", 19)),
};

// Page 5: H.2 to H.4.  Box 256 (the taxpayer's increase of the loss) has a
// field of its own, so that box 255 (the spouse's addition) keeps its value.
constexpr AnnualSlot kPage5[] = {
    Amt(236, 2, T, A("O", 152)), Amt(238, 2, T, A("O", 166)), Amt(240, 2, T, A("O", 156)),
    Amt(242, 2, T, A("O", 160)), Amt(244, 2, T, R("O", 65)),  Amt(246, 10, T, B("O", 210)),
    Amt(256, 1, P, B("O", 258)), Amt(257, 1, M, B("O", 220)), Amt(258, 8, T, B("O", 221)),
};

// Page 6: H.5, H.6 and I.
constexpr AnnualSlot kPage6[] = {
    Amt(266, 2, T, A("O", 158)), Amt(268, 2, T, A("O", 154)), Amt(270, 2, T, A("O", 148)),
    Amt(272, 2, T, A("O", 162)), Amt(274, 2, T, A("O", 164)), Amt(276, 2, T, A("O", 150)),
    Amt(278, 2, T, A("O", 168)), Amt(280, 2, P, R("O", 35)),  Amt(282, 1, M, R("O", 37)),
    Amt(283, 1, P, R("N", 1), kAlways0), Amt(284, 1, P, R("O", 38), kAlways2), Split(285, R("I", 12), 38),
    Amt(286, 2, P, R("O", 39)),  Amt(288, 1, M, R("O", 41)),  Amt(289, 1, P, R("O", 42), kAlways2),
};

// Page 7: J, K and L.
constexpr AnnualSlot kPage7[] = {
    Amt(290, 2, T, R("O", 43)),   Amt(292, 2, T, R("O", 45)),   Amt(294, 1, P, R("O", 50)),
    Amt(295, 1, P, R("O", 47)),   Whole(296, P, R("N", 2)),     Amt(297, 3, P, R("O", 53)),
    Count(300, 6, P, N("N", 49)), Count(306, 18, P, A("N", 118)), Count(324, 6, P, N("N", 55)),
    Count(330, 22, P, A("N", 136)), Count(352, 6, M, N("N", 61)), Count(358, 18, M, A("N", 158)),
    Count(376, 6, M, N("N", 67)), Count(382, 15, M, A("N", 176)),
};

// Page 8: M, N, O and P.1.
constexpr AnnualSlot kPage8[] = {
    Count(397, 7, M, A("N", 191)), Amt(404, 2, T, N("O", 107)), Amt(406, 2, T, N("O", 109)),
    Amt(408, 1, P, N("O", 111)),   Whole(409, P, R("N", 3)),    Whole(410, P, A("N", 222)),
    Amt(411, 2, T, R("O", 67)),    Amt(413, 2, T, R("O", 56)),  Amt(415, 2, T, R("O", 58)),
    Amt(417, 2, T, R("O", 69)),    Whole(419, P, R("O", 71)),   Whole(420, M, R("O", 51)),
    Amt(421, 1, P, R("O", 52)),    Amt(422, 1, P, N("O", 105)), Amt(423, 1, P, N("O", 88)),
    Amt(424, 1, P, N("O", 106)),   Count(425, 12, P, N("N", 1)), Count(437, 12, M, N("N", 13)),
    Count(449, 12, P, N("N", 25)),
};


// Page 9: P.2, Q, R, S, T and U.
constexpr AnnualSlot kPage9[] = {
    Count(461, 12, M, N("N", 37)), Count(473, 12, P, A("N", 198)), Count(485, 12, M, A("N", 210)),
    Amt(497, 1, P, N("O", 112)),
    Text(498, P, R("F", 9), kIfTransfer), Amt(499, 1, P, R("O", 62), k2, kIfTransfer),
    Text(500, P, R("I", 4), kIfTransfer), Of(kSlotYesNo, 501, P, R("A", 15), 0, kIfTransfer),
    Text(502, P, R("I", 2)),
    Attachments(503, R("K", 1)), Attachments(504, R("K", 13)), Attachments(505, R("K", 14)),
    Attachments(506, R("M", 1)), Attachments(507, R("K", 8)), Attachments(508, R("K", 11)),
    Attachments(509, R("K", 2)), Attachments(510, R("K", 3)), Attachments(511, R("K", 4)),
    Attachments(512, R("K", 5)), Attachments(513, R("K", 6)), Attachments(514, R("K", 7)),
    Attachments(515, A("K", 15)), Attachments(516, R("K", 10)), Attachments(517, R("M", 2)),
    Attachments(518, R("M", 3)), Attachments(519, R("K", 12)),
    Mark(520, R("A", 11), '1'), Mark(541, R("A", 11), '2'),
    Mark(521, R("A", 12), '1', kIfNotWithoutCost), Mark(542, R("A", 12), '2', kIfNotWithoutCost),
    Mark(543, R("A", 12), '3', kIfNotWithoutCost),
    Routine(522, kProxyAddress, kIfNotWithoutCost),
};

// Page 10: V, W and X.
constexpr AnnualSlot kPage10[] = {
    Of(kSlotYesNo, 523, P, A("A", 22), 0, kIfRefundAccount), Of(kSlotYesNo, 544, P, A("A", 23), 0, kIfRefundAccount),
    Text(524, P, R("I", 10), kIfRefundAccount), Text(525, P, R("G", 3), kIfRefundAccount),
    Text(526, P, R("B", 3), kIfRefundAccount), Text(527, P, R("I", 11), kIfRefundAccount),
    Text(545, P, R("C", 5), kIfRefundAccount),
    Of(kSlotYesNo, 528, P, A("A", 19)), Of(kSlotYesNo, 546, P, A("A", 20)),
    Split(531, R("H", 4), 25),
};

// The entries stand in page order, matching the page numbers 1 to 10 that the painters pass.
// PageOf takes the row count from the array's type, so a row added to a page needs no count
// changed here.
constexpr AnnualPrintPage kLayout[] = {PageOf(kPage1), PageOf(kPage2), PageOf(kPage3), PageOf(kPage4),
                                       PageOf(kPage5), PageOf(kPage6), PageOf(kPage7), PageOf(kPage8),
                                       PageOf(kPage9), PageOf(kPage10)};

// Looks a field up by its full name for the routines below. The pit36print namespace has a Field
// of its own that takes a slot row's reference; the argument types tell the two apart, and in the
// descriptor the type of the member does.
DbfField* Field(Pit36Table table, const char* name) { return Pit36Field(table, name); }
// A missing or zero-length field reads as a blank, so a comparison with '2' simply fails and the
// return counts as no correction.
char FirstChar(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }

// Indexed by the condition numbers above: kIfTaxpayerLine3 is 2 and finds IfTaxpayerMark<3>.
// Swapping two entries here compiles without complaint and prints rows under the wrong condition.
bool (*const kConditions[kConditionCount])(const AnnualPageRun&) = {
    nullptr,    IfCorrection,       IfTaxpayerMark<3>, IfSpouseMark<3>,
    IfTransfer, IfSomeoneFilesPitD, IfRefundAccount};

// Indexed by the routine numbers, with null for kNoRoutine, the number 0. The entry for
// kProxyAddress is the shared two-line routine, which takes its box from the row's slot.
void (*const kRoutines[kRoutineCount])(const AnnualPageRun&, const AnnualSlot&) = {
    nullptr, Pit36PrintIdentifiers, Pit36PrintDocumentNumber, Pit36PrintTwoLines};

// Gives the frame -1 when there is no current return, otherwise the bits of the further tables
// that hold a row for it. 0 is therefore a valid position: the return exists, and its amounts,
// continuation and supplement read as blank.
int Position() { return PositionPit36Return(); }

// The page number is a template argument, so that the ten painters can be plain functions of one
// signature with nothing but the number between them.
template <int N>
int Page(PrintJob* job, int width, int height, int y, int x, ResourceIdFunc templ, const unsigned char* slots) {
  // The descriptor is defined further down; its extern declaration in the header makes it usable
  // here.
  return PaintAnnualPage(kPit36PrintV29, N, job, width, height, y, x, templ, slots);
}

}  // namespace

// Writes a text into the page's template layer (row and column from 0),
// over `clear` blanked characters.
static void Label(const AnnualPageRun& run, int row, int col, const char* text, int clear) {
  // A label that would start outside the page is dropped whole, while one that starts inside is
  // cut at the right edge. Without a template layer there is nothing to write into.
  if (!run.templ || !text || row < 0 || row >= 63 || col < 0 || col >= run.width) return;
  // The layer is one flat buffer with run.width characters to a row and no separators: at a width
  // of 79, row 1 and column 6 is offset 85.
  char* at = run.templ + static_cast<std::size_t>(row) * static_cast<std::size_t>(run.width) + col;
  const int room = run.width - col;
  // Blanking comes first, so that a short label leaves no tail of the text already in the
  // template. Both lengths are held to the room left in the row; a longer one would run on into
  // the next row.
  std::memset(at, ' ', static_cast<std::size_t>(std::min(clear, room)));
  // Copies the characters without the closing zero, which would otherwise land in the middle of
  // the page's text.
  std::memcpy(at, text, static_cast<std::size_t>(std::min(static_cast<int>(std::strlen(text)), room)));
}

// Boxes 1 and 2, the identifiers, and the labels that say which kind each is.
void Pit36PrintIdentifiers(const AnnualPageRun& run, const AnnualSlot&) {
  // A NIP has ten digits and a PESEL eleven, so the length of the result is enough to choose the
  // labels below. For the taxpayer any other length, an empty one included, is labelled as the
  // PESEL case.
  const std::string taxpayer = NipDigits(Field(kPit36Return, "D01"));
  const std::string spouse = NipDigits(Field(kPit36Return, "D02"));
  // Fills both boxes from the one row page 1 has for this routine. The slot numbers are fixed here
  // and the row's own slot is ignored, so renumbering that row would not move the output.
  copy_dekl_maxstring(1, 0, taxpayer.c_str());
  copy_dekl_maxstring(2, 0, spouse.c_str());
  if (!run.preprinted) {
    const std::string t = RcQStr(taxpayer.size() == 10 ? 135 : 162);
    // The spouse has a third case: with no identifier at all a separate label is taken, as a
    // return may have no spouse.
    const std::string s = RcQStr(spouse.empty() ? 159 : spouse.size() == 10 ? 134 : 161);
    Label(run, 1, 6, t.c_str(), 37);
    Label(run, 3, 6, s.c_str(), 48);
    return;
  }
  // The pre-printed label reads "NIP / PESEL": the word that does not apply is struck out.
  static const char kStrike[] = "-------------";
  // Ten digits strike out the word at column 16 and anything else the word at column 2. An empty
  // taxpayer identifier thus still strikes the first word, while for an empty spouse neither word
  // is struck.
  Label(run, 0, taxpayer.size() == 10 ? 16 : 2, kStrike, 13);
  if (!spouse.empty()) Label(run, 2, spouse.size() == 10 ? 16 : 2, kStrike, 13);
}

// Box 3: the reference number the e-filing service gave the return's sent
// e-declaration (the first sent filing, the last sent correction).
void Pit36PrintDocumentNumber(const AnnualPageRun&, const AnnualSlot& slot) {
  // L01 is the return year the register is searched by; a missing field searches with year 0.
  DbfField* year = Field(kPit36Return, "L01");
  const bool correction = FirstChar(Field(kPit36Return, "A02")) == '2';
  const char* number = SentExportReference(14, year ? f4int(year) : 0, 0, correction ? 1 : 0, 0);
  // A return with no sent declaration on record gives a null or empty number, and the box is then
  // left as it is.
  if (number && *number) copy_dekl_maxstring(slot.slot, 0, number);
}

// Box 522: the proxy's address, H02 and H03 on two rows; on the pre-printed
// form both trimmed, joined and broken into two lines.
void Pit36PrintTwoLines(const AnnualPageRun& run, const AnnualSlot& slot) {
  DbfField* first = Field(kPit36Return, "H02");
  DbfField* second = Field(kPit36Return, "H03");
  // On the drawn form H02 and H03 keep a row each, sub-rows 0 and 1 of the slot, so a blank H02
  // leaves the first row blank and does not pull H03 up.
  if (!run.preprinted) {
    copy_dekl_maxfield(slot.slot, 0, first);
    copy_dekl_maxfield(slot.slot, 1, second);
    return;
  }
  // Needs both fields: if one cannot be found, the pre-printed form gets no address, even when the
  // other holds text.
  const std::string text = first && second ? TrimFldsToQStr_(first, second, nullptr) : "";
  // The joined text is broken anew at 74 characters a line, so the break need not fall where H02
  // ended.
  if (!text.empty()) copy_dekl_splitstring(slot.slot, text.c_str(), 74, 74);
}

// The values are positional and must follow the member order of AnnualPrintForm. The page count of
// 10 has to agree with the ten page templates, 911 to 920, and with the ten entries of kLayout.
// The row tables, conditions and routines are private to this unit and reach the frame through
// this row. The header's extern declaration gives the constant external linkage; a const object
// without it would be invisible to other units.
const AnnualPrintForm kPit36PrintV29 = {
    "PIT-36",
    "P36",
    10,
    129,
    79,
    63,
    {TaxResource<911>, TaxResource<912>, TaxResource<913>, TaxResource<914>, TaxResource<915>, TaxResource<916>,
     TaxResource<917>, TaxResource<918>, TaxResource<919>, TaxResource<920>},
    TaxResource<4>,
    TaxResource<921>,
    TaxResource<922>,
    546,
    234,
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

// Printing and reprinting hand the frame the same descriptor, so a change to it affects both.
int PrintPit36FormV29(int fromMenu) { return PrintAnnualForm(kPit36PrintV29, fromMenu); }
int ReprintPit36ArchiveV29() { return ReprintAnnualForm(kPit36PrintV29); }

// In each painter the number in the name and the template argument must agree, as the compiler
// cannot notice a mismatch. Slot numbers need not rise within a page: page 1 also fills 535 to
// 539, the further marks of boxes 6, 10 and 11.
int FillPit36V29Page1(PrintJob* j, int w, int h, int y, int x, ResourceIdFunc t, const unsigned char* s) {
  return Page<1>(j, w, h, y, x, t, s);
}
// The flag rows of page 2 advance one character per pair of slots: slots 36 to 55 are ten pairs
// and use characters 0 to 9, so the row at slot 56 starts at character 10.
int FillPit36V29Page2(PrintJob* j, int w, int h, int y, int x, ResourceIdFunc t, const unsigned char* s) {
  return Page<2>(j, w, h, y, x, t, s);
}
int FillPit36V29Page3(PrintJob* j, int w, int h, int y, int x, ResourceIdFunc t, const unsigned char* s) {
  return Page<3>(j, w, h, y, x, t, s);
}
// Where the two persons' fields do not follow each other in one table, a pair is written as two
// rows: slot 214 takes O15 of the return and slot 215 O129 of the continuation.
int FillPit36V29Page4(PrintJob* j, int w, int h, int y, int x, ResourceIdFunc t, const unsigned char* s) {
  return Page<4>(j, w, h, y, x, t, s);
}
// Slots 246 to 255 take O210 to O219 of the supplement. The next field, O220, belongs to slot 257,
// which is why slot 256 points away to O258.
int FillPit36V29Page5(PrintJob* j, int w, int h, int y, int x, ResourceIdFunc t, const unsigned char* s) {
  return Page<5>(j, w, h, y, x, t, s);
}
// Slots 283, 284 and 289 use the formats that print a zero; the other amounts of page 6 stay blank
// at zero by default.
int FillPit36V29Page6(PrintJob* j, int w, int h, int y, int x, ResourceIdFunc t, const unsigned char* s) {
  return Page<6>(j, w, h, y, x, t, s);
}
// The spouse's last block of counts runs over the page end: slots 382 to 396 take N176 to N190
// here, and page 8 goes on with slot 397 and N191. Moving the split means changing both rows.
int FillPit36V29Page7(PrintJob* j, int w, int h, int y, int x, ResourceIdFunc t, const unsigned char* s) {
  return Page<7>(j, w, h, y, x, t, s);
}
int FillPit36V29Page8(PrintJob* j, int w, int h, int y, int x, ResourceIdFunc t, const unsigned char* s) {
  return Page<8>(j, w, h, y, x, t, s);
}
// Slots 498 to 501 are filled only with a transfer amount above 0 in O62, and 521, 542, 543 and
// 522 only when A11 is not '3'.
int FillPit36V29Page9(PrintJob* j, int w, int h, int y, int x, ResourceIdFunc t, const unsigned char* s) {
  return Page<9>(j, w, h, y, x, t, s);
}
// The last page kLayout has rows for. Page<N> does not check its number, so an eleventh painter
// would compile without an entry behind it.
int FillPit36V29Page10(PrintJob* j, int w, int h, int y, int x, ResourceIdFunc t, const unsigned char* s) {
  return Page<10>(j, w, h, y, x, t, s);
}
