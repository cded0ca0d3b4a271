// The editions of VAT-8 (variants 8 to 11) and VAT-9M (variants 7 to 10):
// their months, window pages, print slots and e-declaration data.
#include "modules/tax/vat8/vat8_forms.h"

#include <climits>
#include <iterator>

#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/vat/vat7_record.h"

namespace {

using namespace vat7f;

// Short names keep each control row of the tables below to one entry. They are plain copies of the
// Vat8ControlKind values, so the window code sees only the long ones.
constexpr uint8_t Am = kVat8Amount, Sh = kVat8Shown, Pu = kVat8Purpose, Yn = kVat8YesNo, Oz = kVat8OrdZu,
                  Tx = kVat8Text, Re = kVat8Reason, Dt = kVat8Date;

// N is deduced from the array, so a page's control count follows its table when a row is added or
// removed. The page keeps a pointer to the controls, which therefore have to be static tables like
// the ones below.
template <std::size_t N>
constexpr Vat8Page Page(ResourceIdFunc text, const Vat8Control (&controls)[N]) {
  return {text, controls, static_cast<int16_t>(N)};
}
// The same deduction for the element rules: the count can't drift from the array it is passed
// with.
template <std::size_t N>
constexpr int16_t Count(const DeclXmlRow (&)[N]) {
  return static_cast<int16_t>(N);
}

// Numbers the months without a gap over the turn of the year, so that ranges compare as plain
// integers. December 2018 gives 2018 * 12 + 11 = 24227 and January 2019 gives 2019 * 12 + 0 =
// 24228.
constexpr int32_t Month(int year, int month) { return year * 12 + month - 1; }
// Open ends for the first and the last edition of a family. With them the lookup matches a month
// before the oldest listed boundary as well as one long after the newest.
constexpr int32_t kFirst = 0, kLast = INT32_MAX;

// ---- the entry-window pages --------------------------------------------------------------

// A01's two buttons on the row.
#define VAT8_PURPOSE(ROW) {ROW, 19, A(1), Pu, '1'}, {ROW, 50, A(1), Pu, '2'}
// A base and its tax on the row.
#define VAT8_PAIR(ROW, BASE) {ROW, 51, O(BASE), Am, 0}, {ROW, 67, O(BASE + 1), Am, 0}
// The five lines of the ORD-ZU explanation from the row.
#define VAT8_REASONS(ROW)                                                                                    \
  {ROW, 3, I(3), Re, 0}, {ROW + 1, 3, I(4), Re, 0}, {ROW + 2, 3, I(5), Re, 0}, {ROW + 3, 3, I(6), Re, 0},   \
      {ROW + 4, 3, I(7), Re, 0}

// VAT-8: the purpose, the five pairs, the two taxes of intra-Community
// acquisitions (and, from variant 9, the carried surplus).
#define VAT8_PAGE1(P, R1, R2, R3, R4, R5, R6, R7)                                                            \
  VAT8_PURPOSE(P), VAT8_PAIR(R1, 1), VAT8_PAIR(R2, 3), VAT8_PAIR(R3, 5), VAT8_PAIR(R4, 7), VAT8_PAIR(R5, 9), \
      {R6, 67, O(11), Am, 0}, { R7, 67, O(12), Am, 0 }

// The first number is the row of the purpose buttons, the next five are the rows of the pairs
// O01/O02 to O09/O10, and the last two those of O11 and O12. Variant 8 has no O13 here; it opens
// the second page instead.
const Vat8Control kVat8V8Page1[] = {VAT8_PAGE1(4, 9, 11, 13, 17, 19, 21, 23)};
// O13 is entered by hand, while O14 and O15 are Shown because the settlement works them out. This
// page has no A04 mark and no H02 line, in step with kVat8RowsV8 and the zero slots of
// kVat8SlotsV8.
const Vat8Control kVat8V8Page2[] = {{2, 67, O(13), Am, 0}, {4, 67, O(14), Sh, 0}, {6, 67, O(15), Sh, 0},
                                    {10, 11, F(1), Tx, 0}, {10, 51, F(2), Tx, 0}, {12, 14, E(1), Tx, 0},
                                    {12, 67, DAT, Dt, 0},  {15, 15, A(3), Oz, 0}, VAT8_REASONS(18)};
// From here on O13 stands under the two taxes on the first page. Its row 25 is why editions using
// this page have a window of 27 rows.
const Vat8Control kVat8V9Page1[] = {VAT8_PAGE1(4, 9, 11, 13, 17, 19, 21, 23), {25, 67, O(13), Am, 0}};
const Vat8Control kVat8V9Page2[] = {{2, 67, O(14), Sh, 0}, {4, 67, O(15), Sh, 0}, {8, 74, A(4), Yn, 0},
                                    {12, 11, F(1), Tx, 0}, {12, 51, F(2), Tx, 0}, {14, 19, H(2), Tx, 0},
                                    {16, 14, E(1), Tx, 0}, {16, 66, DAT, Dt, 0},  {19, 15, A(3), Oz, 0},
                                    VAT8_REASONS(21)};
// Same controls as variant 9 but moved up, so that the last rows (22 here, 23 for the fifth reason
// line on page two) fit the 25 rows of its window.
const Vat8Control kVat8V11Page1[] = {VAT8_PAGE1(2, 6, 8, 10, 14, 16, 18, 20), {22, 67, O(13), Am, 0}};
const Vat8Control kVat8V11Page2[] = {{2, 67, O(14), Sh, 0}, {4, 67, O(15), Sh, 0}, {8, 74, A(4), Yn, 0},
                                     {12, 11, F(1), Tx, 0}, {12, 51, F(2), Tx, 0}, {14, 19, H(2), Tx, 0},
                                     {16, 14, E(1), Tx, 0}, {16, 66, DAT, Dt, 0},  {18, 75, A(3), Oz, 0},
                                     VAT8_REASONS(19)};

// VAT-9M: one first page for every variant.
const Vat8Control kVat9mPage1[] = {VAT8_PURPOSE(4), VAT8_PAIR(9, 1), VAT8_PAIR(11, 3), VAT8_PAIR(15, 5),
                                   VAT8_PAIR(17, 7), {19, 67, O(9), Sh, 0}};
// VAT8_REASONS takes five consecutive rows from its argument, here 14 to 18, so the edition's
// window height has to leave room for them.
const Vat8Control kVat9mV7Page2[] = {{5, 6, F(1), Tx, 0}, {5, 42, F(2), Tx, 0},  {8, 6, E(1), Tx, 0},
                                     {8, 67, DAT, Dt, 0}, {11, 15, A(3), Oz, 0}, VAT8_REASONS(14)};
const Vat8Control kVat9mV8Page2[] = {{4, 74, A(4), Yn, 0},  {8, 11, F(1), Tx, 0}, {8, 51, F(2), Tx, 0},
                                     {10, 19, H(2), Tx, 0}, {12, 14, E(1), Tx, 0}, {12, 66, DAT, Dt, 0},
                                     {14, 15, A(3), Oz, 0}, VAT8_REASONS(16)};

// ---- the element rules -------------------------------------------------------------------

constexpr DeclXmlRow X(int16_t field, uint8_t rule, int box) {
  // The box comes as int because the pair macro passes BOX + 1, and a braced initializer accepts
  // no silent narrowing to int16_t.
  return {field, kNone, rule, 0, static_cast<int16_t>(box)};
}
// A base and its tax, both written when their sum is not 0.
#define VAT8_XML_PAIR(BASE, BOX) X(O(BASE), kDxPairSum, BOX), X(O(BASE + 1), kDxAlways, BOX + 1)
// Box numbers run parallel to the fields: O(n) goes to box n + 9, so O01 is box 10 and O15 is box
// 24. O16 has no row and stays out of the file.
#define VAT8_XML_PAIRS                                                                                       \
  VAT8_XML_PAIR(1, 10), VAT8_XML_PAIR(3, 12), VAT8_XML_PAIR(5, 14), VAT8_XML_PAIR(7, 16), VAT8_XML_PAIR(9, 18), \
      X(O(11), kDxSkipZero, 20), X(O(12), kDxSkipZero, 21), X(O(13), kDxSkipZero, 22), X(O(14), kDxAlways, 23), \
      X(O(15), kDxSkipZero, 24)
#define VAT9M_XML_PAIRS                                                                                      \
  VAT8_XML_PAIR(1, 10), VAT8_XML_PAIR(3, 12), VAT8_XML_PAIR(5, 14), VAT8_XML_PAIR(7, 16), X(O(9), kDxAlways, 18)

const DeclXmlRow kVat8RowsV8[] = {VAT8_XML_PAIRS, X(E(1), kDxText, 28), X(DAT, kDxText, 29)};
// The A04 mark takes box 25, and the H02 line takes 28, which pushes E01 and the date one box
// further than in kVat8RowsV8. The three newer variants share these rows.
const DeclXmlRow kVat8RowsV9[] = {VAT8_XML_PAIRS, X(A(4), kDxMark, 25), X(H(2), kDxText, 28), X(E(1), kDxText, 29),
                                  X(DAT, kDxText, 30)};
const DeclXmlRow kVat9mRowsV7[] = {VAT9M_XML_PAIRS, X(E(1), kDxText, 22), X(DAT, kDxText, 23)};
const DeclXmlRow kVat9mRowsV8[] = {VAT9M_XML_PAIRS, X(A(4), kDxMark, 19), X(H(2), kDxText, 22),
                                   X(E(1), kDxText, 23), X(DAT, kDxText, 24)};

// The path of the common types changes independently of the form's own path: VAT-8 variants 8 and
// 9 differ in formPath but both use this one.
constexpr const char* kEtd2016 = "/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
constexpr const char* kEtd2018 = "/xml/schematy/dziedzinowe/mf/2018/08/24/eD/DefinicjeTypy/";
constexpr const char* kEtd2020 = "/xml/schematy/dziedzinowe/mf/2020/03/11/eD/DefinicjeTypy/";

// ---- the print slots ---------------------------------------------------------------------

constexpr Vat8PrintSlots kVat8SlotsV8 = {7, 35, 8, 36, 37, 38, 0, 25, 26, 0, 28, 29};
// The values follow the member order of Vat8PrintSlots. Here regon is 0, so D02 is not printed,
// and tax reduction, e-mail, phone and date use slots 25, 28, 29 and 30, the same numbers as their
// boxes in kVat8RowsV9.
constexpr Vat8PrintSlots kVat8SlotsV9 = {7, 35, 8, 36, 37, 0, 25, 26, 27, 28, 29, 30};
constexpr Vat8PrintSlots kVat9mSlotsV7 = {7, 30, 8, 31, 32, 33, 0, 19, 20, 0, 22, 23};
constexpr Vat8PrintSlots kVat9mSlotsV8 = {7, 30, 8, 31, 32, 0, 19, 20, 21, 22, 23, 24};

// ---- the editions ------------------------------------------------------------------------

const Vat8Edition kVat8Editions[] = {
    {8, kFirst, Month(2018, 6), 25, {Page(TaxResource<818>, kVat8V8Page1), Page(TaxResource<819>, kVat8V8Page2)},
     TaxResource<820>, TaxResource<821>, TaxResource<822>, kVat8SlotsV8, "/wzor/2016/08/02/3408/", kEtd2016,
     kSubjectEtd, kVat8RowsV8, Count(kVat8RowsV8)},
    {9, Month(2018, 7), Month(2019, 10), 27,
     {Page(TaxResource<823>, kVat8V9Page1), Page(TaxResource<824>, kVat8V9Page2)}, TaxResource<825>,
     TaxResource<826>, TaxResource<827>, kVat8SlotsV9, "/wzor/2018/05/17/5377/", kEtd2016, kSubjectEtdInner,
     kVat8RowsV9, Count(kVat8RowsV9)},
    {10, Month(2019, 11), Month(2020, 9), 27,
     {Page(TaxResource<828>, kVat8V9Page1), Page(TaxResource<824>, kVat8V9Page2)}, TaxResource<825>,
     TaxResource<826>, TaxResource<829>, kVat8SlotsV9, "/wzor/2019/11/08/8837/", kEtd2018, kSubjectPlain,
     kVat8RowsV9, Count(kVat8RowsV9)},
    {11, Month(2020, 10), kLast, 25, {Page(TaxResource<830>, kVat8V11Page1), Page(TaxResource<831>, kVat8V11Page2)},
     TaxResource<825>, TaxResource<826>, TaxResource<832>, kVat8SlotsV9, "/wzor/2020/09/22/9926/", kEtd2020,
     kSubjectEtdNoRegon, kVat8RowsV9, Count(kVat8RowsV9)},
};

// Changes in the same months as kVat8Editions, with variant numbers one lower. Records must stay
// in order of time without gaps or overlaps: the lookup takes the first match, and its fallback
// takes the last record for the newest.
const Vat8Edition kVat9mEditions[] = {
    {7, kFirst, Month(2018, 6), 22, {Page(TaxResource<838>, kVat9mPage1), Page(TaxResource<834>, kVat9mV7Page2)},
     TaxResource<835>, TaxResource<836>, TaxResource<837>, kVat9mSlotsV7, "/wzor/2017/01/11/3843/", kEtd2016,
     kSubjectEtd, kVat9mRowsV7, Count(kVat9mRowsV7)},
    {8, Month(2018, 7), Month(2019, 10), 22,
     {Page(TaxResource<838>, kVat9mPage1), Page(TaxResource<839>, kVat9mV8Page2)}, TaxResource<840>,
     TaxResource<841>, TaxResource<842>, kVat9mSlotsV8, "/wzor/2018/05/17/5379/", kEtd2016, kSubjectEtdInner,
     kVat9mRowsV8, Count(kVat9mRowsV8)},
    {9, Month(2019, 11), Month(2020, 9), 22,
     {Page(TaxResource<838>, kVat9mPage1), Page(TaxResource<839>, kVat9mV8Page2)}, TaxResource<840>,
     TaxResource<841>, TaxResource<843>, kVat9mSlotsV8, "/wzor/2019/11/08/8839/", kEtd2018, kSubjectPlain,
     kVat9mRowsV8, Count(kVat9mRowsV8)},
    {10, Month(2020, 10), kLast, 22, {Page(TaxResource<838>, kVat9mPage1), Page(TaxResource<839>, kVat9mV8Page2)},
     TaxResource<840>, TaxResource<841>, TaxResource<844>, kVat9mSlotsV8, "/wzor/2020/09/22/9927/", kEtd2020,
     kSubjectEtdNoRegon, kVat9mRowsV8, Count(kVat9mRowsV8)},
};

enum : unsigned {
  kMsgOrderVat8 = 252,   // "VAT-8 za %s %4d"
  kMsgOrderVat9m = 253,  // "VAT-9M za %s %4d"
};

}  // namespace

// The 15 amounts are O01 to O15 and fill print slots 10 to 24. Slot tables have 40 positions,
// which covers the highest slot used, 38. The extern declaration in the header gives this const
// object external linkage.
const Vat8Family kVat8Family = {8,  "VAT-8", 19, "V8M", 8, 14, O(15), O(14), kMsgOrderVat8, 1, 40, 15,
                                TaxResource<847>, 9, kVat8Editions, static_cast<int8_t>(std::size(kVat8Editions))};
// O09 is both the last computed box and the tax to pay, so the family names it twice. Its nine
// amounts fill slots 10 to 18.
const Vat8Family kVat9mFamily = {9,  "VAT-9M", 20, "V9M", 9, 15, O(9), O(9), kMsgOrderVat9m, 2, 35, 9,
                                 TaxResource<848>, 6, kVat9mEditions, static_cast<int8_t>(std::size(kVat9mEditions))};

// The reference is to a static record, so callers may keep its address, as the list run and the
// payment order do.
const Vat8Family& Vat8FamilyOf(int kind) { return kind == 9 ? kVat9mFamily : kVat8Family; }

// November 2019 gives 2019 * 12 + 10 = 24238, one past the October end of the second record, so
// the third is returned: variant 10 of VAT-8 or 9 of VAT-9M.
const Vat8Edition* Vat8EditionFor(const Vat8Family& family, int year, int month) {
  const int32_t at = Month(year, month);
  for (int i = 0; i < family.editionCount; ++i) {
    const Vat8Edition& e = family.editions[i];
    if (at >= e.firstMonth && at <= e.lastMonth) return &e;
  }
  // The open ends leave this for a negative month number, or for a gap if the table ever gets one.
  // Null comes back only for a family without editions.
  return family.editionCount > 0 ? &family.editions[family.editionCount - 1] : nullptr;
}

// Spares callers the null test: variant 0 can't be mistaken for an edition, as the numbers in the
// tables start at 7.
int Vat8Variant(int kind, int year, int month) {
  const Vat8Edition* e = Vat8EditionFor(Vat8FamilyOf(kind), year, month);
  return e ? e->variant : 0;
}
