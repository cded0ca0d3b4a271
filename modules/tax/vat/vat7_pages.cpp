// The pages of the VAT-7 entry window by form variant: each page's text (a
// screen page of the module) and its controls (place, field, kind, rule).
// Variants 1 and 3 share the controls of the old layout; variant 2 is never
// chosen.  The texts' rows match the rows of the controls.
#include <iterator>

#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/vat/vat7_window.h"

namespace {

using namespace vat7f;

// Control kinds, short.
constexpr uint8_t Am = kVat7CtlAmount, Ns = kVat7CtlAmountSigned, Ro = kVat7CtlReadOnly, Ds = kVat7CtlDisplay,
                  Tn = kVat7CtlYesNo, Rb = kVat7CtlRadio, Cl = kVat7CtlCodeList, Tx = kVat7CtlText,
                  Dt = kVat7CtlDate, Nu = kVat7CtlNumber, Lb = kVat7CtlLabel,
                  Rv = kVat7CtlRadioShown;

// Rules, short.
constexpr WigetRoutine Rc = Vat7Recompute, Rs = Vat7RecomputeStates;

// N is deduced from the array itself, so the control count of a page follows its table when an
// entry is added or dropped. The argument must be a real array, not a pointer, and must have
// static storage, because the page keeps only its address.
template <std::size_t N>
constexpr Vat7Page Page(int text, const Vat7PageControl (&controls)[N]) {
  // The cast of text is needed because a function parameter is not a constant expression, and
  // braces reject a narrowing conversion. It also silences the compiler for numbers above 32767,
  // which an int16_t cannot hold.
  return {static_cast<int16_t>(text), 0, controls, static_cast<int16_t>(N)};
}

// ---- page 1: output tax (every variant; display-only in 10 and 11) --------------------

#define VAT7_PAGE1(K, BASE, TAX)                                                                              \
  {4, 51, O(1), K, 0, BASE}, {6, 51, O(2), K, 0, BASE}, {7, 51, O(53), K, 0, nullptr},                        \
      {9, 51, O(3), K, 0, BASE}, {10, 51, O(4), K, 0, nullptr},                                               \
      {14, 51, O(5), K, 0, BASE}, {14, 67, O(6), K, 0, TAX}, {15, 51, O(58), K, 0, BASE},                     \
      {15, 67, O(61), K, 0, TAX}, {16, 51, kVat7ShowBase5, Ds, 0, nullptr},                                   \
      {16, 67, kVat7ShowVat5, Ds, 0, nullptr}, {18, 51, O(7), K, 0, BASE}, {18, 67, O(8), K, 0, TAX},         \
      {19, 51, O(57), K, 0, BASE}, {19, 67, O(60), K, 0, TAX}, {20, 51, kVat7ShowBase8, Ds, 0, nullptr},      \
      {20, 67, kVat7ShowVat8, Ds, 0, nullptr}, {22, 51, O(9), K, 0, BASE}, {22, 67, O(10), K, 0, TAX},        \
      {23, 51, O(56), K, 0, BASE}, {23, 67, O(59), K, 0, TAX}, {24, 51, kVat7ShowBase23, Ds, 0, nullptr},     \
      {24, 67, kVat7ShowVat23, Ds, 0, nullptr}

// The entry form of page 1, 23 controls: base boxes carry Rc, tax boxes Rs, while O(53) and O(4)
// have no rule and start no recalculation of their own. The table is paired with the texts 570,
// 511 and 791, so moving a row here means changing all three texts.
const Vat7PageControl kOutput[] = {VAT7_PAGE1(Am, Rc, Rs)};
// The same 23 places as kOutput with every box read-only and no rules. The sums under each rate
// keep the kind Ds in both tables, because the macro fixes it instead of taking it from K.
const Vat7PageControl kOutputShown[] = {VAT7_PAGE1(Ro, nullptr, nullptr)};

// ---- the old layout (variants 1 to 3) ---------------------------------------------------

const Vat7PageControl kOld2[] = {
    {2, 51, O(11), Am, 0, Rc},  {4, 51, O(12), Am, 0, Rc},  {6, 51, O(13), Am, 0, Rc},  {6, 67, O(14), Am, 0, Rs},
    {8, 51, O(15), Am, 0, Rc},  {8, 67, O(16), Am, 0, Rs},  {10, 51, O(17), Am, 0, Rc}, {10, 67, O(18), Am, 0, Rs},
    {12, 51, O(54), Am, 0, nullptr}, {12, 67, O(55), Am, 0, nullptr}, {15, 51, O(19), Am, 0, Rc},
    {15, 67, O(20), Am, 0, Rs}, {17, 67, O(21), Am, 0, Rs}, {19, 67, O(22), Am, 0, Rc}, {21, 51, O(23), Ro, 0, nullptr},
    {21, 67, O(24), Ro, 0, nullptr},
};
// L(1) is entered as a percentage: the list state holds the share as L01 x 0.01, so 85 becomes
// 0.85. O(26) has its box here, has none in variants 4 and 5, and comes back with kInput6.
const Vat7PageControl kOld3[] = {
    {6, 67, O(25), Am, 0, Rs},  {8, 67, O(26), Am, 0, Rs},  {12, 67, L(1), Nu, 0, Vat7ShareRule},
    {16, 50, O(28), Am, 0, Rc}, {16, 67, O(30), Am, 0, Rs}, {18, 50, O(32), Am, 0, Rc}, {18, 67, O(34), Am, 0, Rs},
};
// Typed amounts alternate with read-only results: O(37), O(40), O(42), O(46) and O(47) cannot be
// entered. The amounts between them carry different rules, so an entry copied to another row must
// take its own rule along.
const Vat7PageControl kOld4[] = {
    {3, 67, O(35), Am, 0, Vat7YearCorrections}, {4, 67, O(36), Am, 0, Vat7YearCorrections},
    {6, 67, O(37), Ro, 0, nullptr},             {10, 67, O(38), Am, 0, Vat7O38Limit},
    {11, 67, O(39), Am, 0, Vat7O39Limit},       {12, 67, O(40), Ro, 0, nullptr},
    {13, 67, O(41), Am, 0, Rc},                 {15, 67, O(42), Ro, 0, nullptr},
    {17, 67, O(43), Am, 0, Vat7O43Refund},      {19, 67, O(44), Am, 0, Vat7O44Term},
    {20, 67, O(45), Am, 0, Vat7O45Term},        {21, 67, O(46), Ro, 0, nullptr},
    {23, 67, O(47), Ro, 0, nullptr},
};
// K(1) is read-only and stands directly under the three requests A(7), A(8) and A(14). Of the
// yes/no marks on this page only those three carry a rule; the others are plain entries.
const Vat7PageControl kOld5[] = {
    {5, 19, A(3), Tn, 0, nullptr},  {5, 74, A(4), Tn, 0, nullptr},  {6, 19, A(5), Tn, 0, nullptr},
    {6, 74, A(6), Tn, 0, nullptr},  {8, 74, A(13), Tn, 0, nullptr}, {12, 74, A(7), Tn, 0, Vat7ZzChoice},
    {13, 74, A(8), Tn, 0, Vat7ZtChoice}, {14, 74, A(14), Tn, 0, Vat7ZdChoice}, {15, 74, K(1), Ro, 0, nullptr},
    {20, 6, F(6), Tx, 0, nullptr},  {20, 42, F(7), Tx, 0, nullptr}, {23, 7, E(2), Tx, 0, nullptr},
    {23, 42, DAT, Dt, 0, Vat7DateRule},
};
// In the old layout these boxes are typed, and O(27), O(29), O(31) and O(33) recompute on change.
// From variant 4 on, kPurpose and kPurposeShown present the same seven fields read-only.
const Vat7PageControl kOld6[] = {
    {7, 65, P(1), Am, 0, nullptr},  {9, 65, P(2), Am, 0, nullptr},  {11, 65, P(3), Am, 0, Vat7StructureChanged},
    {18, 52, O(27), Am, 0, Rc},     {18, 67, O(29), Am, 0, Rc},     {20, 52, O(31), Am, 0, Rc},
    {20, 67, O(33), Am, 0, Rc},
};
// Each of the rows 6 to 9 is a triple: two typed amounts and a read-only third, for example P(4)
// and P(5) with P(6). In the later kStructure the row of P(13) and P(14) shows display values
// instead, the previous one in the left column. Row 12 is a label, not a field of the record. The
// purpose A(1) sits at the bottom here and moves to page 6 in the later layouts.
const Vat7PageControl kOld7[] = {
    {6, 35, P(4), Am, 0, Rc},  {6, 50, P(5), Am, 0, Rc},  {6, 65, P(6), Ro, 0, nullptr},
    {7, 35, P(7), Am, 0, Rc},  {7, 50, P(8), Am, 0, Rc},  {7, 65, P(9), Ro, 0, nullptr},
    {8, 35, P(10), Am, 0, Rc}, {8, 50, P(11), Am, 0, Rc}, {8, 65, P(12), Ro, 0, nullptr},
    {9, 35, P(13), Am, 0, Rc}, {9, 50, P(14), Am, 0, Rc}, {9, 65, P(15), Ro, 0, nullptr},
    {12, 2, kVat7LabelStructureCorrections, Lb, 0, nullptr},
    {14, 65, P(20), Am, 0, Vat7StructureChanged}, {15, 65, P(21), Am, 0, Vat7StructureChanged},
    {16, 65, P(22), Am, 0, Vat7StructureChanged}, {17, 65, P(23), Am, 0, Vat7StructureChanged},
    {18, 65, P(24), Am, 0, Vat7StructureChanged},
    {22, 19, A(1), Rb, '1', Vat7PurposeChanged}, {22, 50, A(1), Rb, '2', Vat7PurposeChanged},
};
// Two blocks of five text lines. Only the first line of a block, I(3) or I(13), carries the rule
// that checks for required text, so the text has to begin on that line.
const Vat7PageControl kOld8[] = {
    {2, 15, A(15), Tn, 0, Vat7OrdZuChoice}, {6, 4, I(3), Tx, 0, Vat7OrdZuTextRequired}, {7, 4, I(4), Tx, 0, nullptr},
    {8, 4, I(5), Tx, 0, nullptr},   {9, 4, I(6), Tx, 0, nullptr},   {10, 4, I(7), Tx, 0, nullptr},
    {17, 4, I(13), Tx, 0, Vat7ZtTextRequired}, {18, 4, I(14), Tx, 0, nullptr}, {19, 4, I(15), Tx, 0, nullptr},
    {20, 4, I(16), Tx, 0, nullptr}, {21, 4, I(17), Tx, 0, nullptr},
};
// Four radio buttons share the one field A(12) and differ only in the character '1' to '4', so
// that character, and not the position on the page, tells the choices apart.
const Vat7PageControl kOld9[] = {
    {5, 3, A(12), Rb, '1', nullptr}, {7, 3, A(12), Rb, '2', nullptr}, {10, 3, A(12), Rb, '3', nullptr},
    {12, 3, A(12), Rb, '4', nullptr}, {19, 4, I(8), Tx, 0, Vat7ZzTextRequired}, {20, 4, I(9), Tx, 0, nullptr},
    {21, 4, I(10), Tx, 0, nullptr}, {22, 4, I(11), Tx, 0, nullptr}, {23, 4, I(12), Tx, 0, nullptr},
};

// ---- the later layouts (variants 4 to 11) -----------------------------------------------

// Page 2.
#define VAT7_PAIRS(R1, R2, R3, R4, K, BASE, TAX)                                                              \
  {R1, 51, O(13), K, 0, BASE}, {R1, 67, O(14), K, 0, TAX}, {R2, 51, O(15), K, 0, BASE},                       \
      {R2, 67, O(16), K, 0, TAX}, {R3, 51, O(17), K, 0, BASE}, {R3, 67, O(18), K, 0, TAX},                    \
      {R4, 51, O(54), K, 0, BASE}, {R4, 67, O(55), K, 0, TAX}
// LAST is the box on row 24, the one place where variant 4 differs from variants 5 to 9. The
// nested VAT7_PAIRS fills rows 6 to 12, so rows 16 and below must stay clear of it.
#define VAT7_PAGE2(LAST)                                                                                      \
  {2, 51, O(11), Am, 0, Rc}, {4, 51, O(12), Am, 0, Rc}, VAT7_PAIRS(6, 8, 10, 12, Am, Rc, Rs),                 \
      {16, 51, O(66), Am, 0, Rc}, {18, 51, O(67), Am, 0, Rc}, {18, 67, O(68), Am, 0, Rs},                     \
      {20, 51, O(19), Am, 0, Rc}, {20, 67, O(20), Am, 0, Rs}, {22, 67, O(21), Ns, 0, Rs},                     \
      {24, 67, LAST, Ns, 0, Rs}
// Variant 4 ends the page with O(22) as a signed amount under Rs.
const Vat7PageControl kSupplies4[] = {VAT7_PAGE2(O(22))};
// From variant 5 on O(70) takes the last row and O(22) opens page 3 instead, as a plain amount
// under Rc. Both tables have to change together, or the box would appear twice or not at all.
const Vat7PageControl kSupplies5[] = {VAT7_PAGE2(O(70))};
// Only O(21) and O(70) can be typed here; both are signed and recompute through Rs. O(66), O(19)
// and O(20) have no box in variants 10 and 11, and the rows differ from VAT7_PAGE2: the pairs
// start at row 8, not 6.
const Vat7PageControl kSupplies10[] = {
    {4, 51, O(11), Ro, 0, nullptr},  {6, 51, O(12), Ro, 0, nullptr}, VAT7_PAIRS(8, 10, 12, 14, Ro, nullptr, nullptr),
    {18, 51, O(67), Ro, 0, nullptr}, {18, 67, O(68), Ro, 0, nullptr}, {20, 67, O(21), Ns, 0, Rs},
    {22, 67, O(70), Ns, 0, Rs},
};

// Page 3.
#define VAT7_PURCHASES(R1, R2, K, BASE, TAX)                                                                  \
  {R1, 51, O(28), K, 0, BASE}, {R1, 67, O(30), K, 0, TAX}, {R2, 51, O(32), K, 0, BASE},                       \
      {R2, 67, O(34), K, 0, TAX}
// O(23) and O(24) open the page because O(22) is still on page 2 in this variant. O(25) accepts a
// sign here, unlike in kOld3.
const Vat7PageControl kInput4[] = {
    {2, 50, O(23), Ro, 0, nullptr}, {2, 67, O(24), Ro, 0, nullptr}, {10, 67, O(25), Ns, 0, Rs},
    {14, 66, L(1), Nu, 0, Vat7ShareRule}, VAT7_PURCHASES(18, 20, Am, Rc, Rs),
};
// O(22) arrives from page 2 and pushes O(23) and O(24) from row 2 to row 4. The purchase boxes
// keep rows 18 and 20.
const Vat7PageControl kInput5[] = {
    {2, 67, O(22), Am, 0, Rc}, {4, 50, O(23), Ro, 0, nullptr}, {4, 67, O(24), Ro, 0, nullptr},
    {11, 67, O(25), Ns, 0, Rs}, {14, 66, L(1), Nu, 0, Vat7ShareRule}, VAT7_PURCHASES(18, 20, Am, Rc, Rs),
};
// O(26) is added on row 4, which moves O(23) and O(24) down again, to row 6. The table serves
// variants 6 to 9 with the texts 583, 793 and 804, so its rows must fit all three.
const Vat7PageControl kInput6[] = {
    {2, 67, O(22), Am, 0, Rc},  {4, 67, O(26), Am, 0, Rs},  {6, 51, O(23), Ro, 0, nullptr},
    {6, 67, O(24), Ro, 0, nullptr}, {12, 67, O(25), Ns, 0, Rs}, {15, 66, L(1), Nu, 0, Vat7ShareRule},
    VAT7_PURCHASES(18, 20, Am, Rc, Rs),
};
// The first five boxes stand as in kInput6, but the share moves to row 16 and the purchases to
// rows 20 and 22. The purchases are read-only, while O(22), O(26), O(25) and L(1) can still be
// entered and trigger their rules.
const Vat7PageControl kInput10[] = {
    {2, 67, O(22), Am, 0, Rc},  {4, 67, O(26), Am, 0, Rs},  {6, 51, O(23), Ro, 0, nullptr},
    {6, 67, O(24), Ro, 0, nullptr}, {12, 67, O(25), Ns, 0, Rs}, {16, 66, L(1), Nu, 0, Vat7ShareRule},
    VAT7_PURCHASES(20, 22, Ro, nullptr, nullptr),
};

// Page 4: deductions and the result.
#define VAT7_RESULT_HEAD                                                                                      \
  {3, 66, O(35), Am, 0, Vat7YearCorrections}, {4, 66, O(36), Am, 0, Vat7YearCorrections},                     \
      {5, 66, O(69), Am, 0, Vat7OnlyNotPositive}
// S moves the whole block down: O(37) stands on row 7 with S = 0 and on row 8 with S = 1, and
// O(47) on row 24 or 25. The argument is pasted in without parentheses, so pass a plain number.
#define VAT7_RESULT_OLD(S)                                                                                    \
  {7 + S, 66, O(37), Ro, 0, nullptr}, {11 + S, 66, O(38), Am, 0, Vat7O38Limit},                               \
      {12 + S, 66, O(39), Am, 0, Vat7O39Limit}, {13 + S, 66, O(40), Ro, 0, nullptr},                          \
      {14 + S, 66, O(41), Am, 0, Rc}, {16 + S, 66, O(42), Ro, 0, nullptr},                                    \
      {18 + S, 66, O(43), Am, 0, Vat7O43Refund}, {20 + S, 66, O(44), Am, 0, Vat7O44Term},                     \
      {21 + S, 66, O(45), Am, 0, Vat7O45Term}, {22 + S, 66, O(46), Ro, 0, nullptr},                           \
      {24 + S, 66, O(47), Ro, 0, nullptr}
// Rows 3 to 5 come from the head and the block starts at row 7, so no shift is needed. Variants 4
// and 5 share this table.
const Vat7PageControl kResult4[] = {VAT7_RESULT_HEAD, VAT7_RESULT_OLD(0)};
// The shift of 1 makes room for O(71) on row 6; without it O(37) would follow on row 7 with no
// gap.
const Vat7PageControl kResult6[] = {VAT7_RESULT_HEAD, {6, 66, O(71), Ns, 0, Rs}, VAT7_RESULT_OLD(1)};
// Down to O(43) on row 19 the rows equal those of kResult6. Below it the code list K(2) and the
// single amount O(72) replace O(44), O(45) and O(46), which is why VAT7_RESULT_OLD cannot be used
// here.
const Vat7PageControl kResult7[] = {
    VAT7_RESULT_HEAD, {6, 66, O(71), Ns, 0, Rs}, {8, 66, O(37), Ro, 0, nullptr},
    {12, 66, O(38), Am, 0, Vat7O38Limit}, {13, 66, O(39), Am, 0, Vat7O39Limit}, {14, 66, O(40), Ro, 0, nullptr},
    {15, 66, O(41), Am, 0, Rc}, {17, 66, O(42), Ro, 0, nullptr}, {19, 66, O(43), Am, 0, Vat7O43Refund},
    {21, 42, K(2), Cl, kVat7ListRefundTerm, Vat7RefundTerm}, {21, 66, O(72), Am, 0, Vat7O72Limit},
    {23, 66, O(47), Ro, 0, nullptr},
};
// With O(49) entered on row 12, O(38) and O(41) turn read-only and lose their rules, and O(49)
// drives the recalculation through Rs. O(72) is gone, and the term list K(2) shares row 20 with
// O(43).
const Vat7PageControl kResult9[] = {
    VAT7_RESULT_HEAD, {6, 66, O(71), Ns, 0, Rs}, {8, 66, O(37), Ro, 0, nullptr},
    {12, 66, O(49), Am, 0, Rs}, {13, 66, O(38), Ro, 0, nullptr}, {14, 66, O(39), Am, 0, Vat7O39Limit},
    {15, 66, O(40), Ro, 0, nullptr}, {16, 66, O(41), Ro, 0, nullptr}, {18, 66, O(42), Ro, 0, nullptr},
    {20, 66, O(43), Am, 0, Vat7O43Refund}, {20, 32, K(2), Cl, kVat7ListRefundTerm, Vat7RefundTerm},
    {22, 66, O(47), Ro, 0, nullptr},
};
// The head macro does not fit because O(69) is read-only here, as is O(71). O(47) is missing on
// purpose of space: it opens page 5, in kMarks10 and kMarks11. I(17) gets a line at the bottom,
// and since kExplainNew ends at I(7), the field still appears only once in the window.
const Vat7PageControl kResult10[] = {
    {3, 66, O(35), Am, 0, Vat7YearCorrections}, {4, 66, O(36), Am, 0, Vat7YearCorrections},
    {5, 66, O(69), Ro, 0, nullptr}, {6, 66, O(71), Ro, 0, nullptr}, {8, 66, O(37), Ro, 0, nullptr},
    {12, 36, K(4), Nu, 0, Rs}, {12, 66, O(49), Am, 0, Rs}, {13, 15, P(34), Ro, 0, nullptr},
    {13, 66, O(38), Ro, 0, nullptr}, {14, 66, O(39), Am, 0, Vat7O39Limit}, {15, 66, O(40), Ro, 0, nullptr},
    {16, 38, L(2), Cl, kVat7ListCashBasis, Vat7CashBasis}, {16, 66, O(41), Ro, 0, nullptr},
    {18, 66, O(42), Ro, 0, nullptr}, {20, 66, O(43), Am, 0, Vat7O43Refund},
    {20, 25, K(2), Cl, kVat7ListRefundTerm, Vat7RefundTerm}, {22, 66, O(45), Am, 0, Vat7O45Term},
    {24, 3, I(17), Tx, 0, nullptr},
};

// Page 5: marks and contact data.
#define VAT7_MARKS(R5, R6, COL)                                                                               \
  {R5, 16, A(3), Tn, 0, nullptr}, {R5, 74, A(4), Tn, 0, nullptr}, {R6, 16, A(5), Tn, 0, nullptr},             \
      {R6, 74, A(6), Tn, 0, nullptr}
// Used by variants 4 to 6, which have no box for H(2); E(2) and the date share the second row. R1
// and R2 are free because those pages place the block at different heights.
#define VAT7_CONTACT_OLD(R1, R2)                                                                              \
  {R1, 6, F(6), Tx, 0, nullptr}, {R1, 42, F(7), Tx, 0, nullptr}, {R2, 6, E(2), Tx, 0, nullptr},               \
      {R2, 42, DAT, Dt, 0, Vat7DateRule}
// S = 0 gives rows 19, 21 and 23, and S = 1 gives 20, 22 and 24. Compared with the old block, H(2)
// gets a row of its own between the F fields and E(2).
#define VAT7_CONTACT(S)                                                                                       \
  {19 + S, 11, F(6), Tx, 0, nullptr}, {19 + S, 51, F(7), Tx, 0, nullptr}, {21 + S, 19, H(2), Tx, 0, nullptr}, \
      {23 + S, 14, E(2), Tx, 0, nullptr}, {23 + S, 66, DAT, Dt, 0, Vat7DateRule}
// The three requests are always placed as a group. From variant 8 on A(7) and A(8) are gone, so
// those pages name A(14) themselves or leave it out.
#define VAT7_REQUESTS(RZ, RT, RD)                                                                             \
  {RZ, 74, A(7), Tn, 0, Vat7ZzChoice}, {RT, 74, A(8), Tn, 0, Vat7ZtChoice}, {RD, 74, A(14), Tn, 0, Vat7ZdChoice}
// The same fields as kOld5, on the same rows but partly in other columns, so the two tables are
// not interchangeable under one text.
const Vat7PageControl kMarks4[] = {
    VAT7_MARKS(5, 6, 16), {8, 74, A(13), Tn, 0, nullptr}, VAT7_REQUESTS(12, 13, 14), {15, 74, K(1), Ro, 0, nullptr},
    VAT7_CONTACT_OLD(20, 23),
};
// Without A(13) the requests and K(1) move up two rows, from 12 to 15 to 10 to 13, and the contact
// block follows to rows 18 and 21.
const Vat7PageControl kMarks6[] = {
    VAT7_MARKS(5, 6, 16), VAT7_REQUESTS(10, 11, 12), {13, 74, K(1), Ro, 0, nullptr}, VAT7_CONTACT_OLD(18, 21),
};
// A(9) and the read-only A(10) come in and K(1) goes. With 14 controls here, variant 7 has the
// largest page set, 125 controls in all, against a control table of 166.
const Vat7PageControl kMarks7[] = {
    VAT7_MARKS(5, 6, 16), {8, 74, A(9), Tn, 0, nullptr}, {9, 74, A(10), Ro, 0, nullptr},
    VAT7_REQUESTS(13, 14, 15), VAT7_CONTACT(0),
};
// The marks stand on rows 6 and 8 instead of 5 and 6, and A(10) is shown but cannot be answered.
#define VAT7_MARKS_NEW                                                                                        \
  {6, 15, A(3), Tn, 0, nullptr}, {6, 67, A(4), Tn, 0, nullptr}, {8, 15, A(5), Tn, 0, nullptr},                \
      {8, 67, A(6), Tn, 0, nullptr}, {10, 74, A(9), Tn, 0, nullptr}, {12, 74, A(10), Ro, 0, nullptr}
// With A(7) and A(8) dropped, the texts that belonged to them go too: variant 8 uses kExplainNew
// and has no ninth page.
const Vat7PageControl kMarks8[] = {VAT7_MARKS_NEW, {16, 74, A(14), Tn, 0, Vat7ZdChoice}, VAT7_CONTACT(1)};
// A(11) fills row 14, which kMarks8 leaves free, so everything else keeps its place.
const Vat7PageControl kMarks9[] = {
    VAT7_MARKS_NEW, {14, 74, A(11), Tn, 0, nullptr}, {16, 74, A(14), Tn, 0, Vat7ZdChoice}, VAT7_CONTACT(1),
};
// Row 2 carries the O(47) that earlier variants show at the end of page 4. A(10), A(11) and A(14)
// have no box, and O(48) and O(44) are shown read-only on row 16.
const Vat7PageControl kMarks10[] = {
    {2, 66, O(47), Ro, 0, nullptr}, {8, 15, A(3), Tn, 0, nullptr}, {8, 67, A(4), Tn, 0, nullptr},
    {10, 15, A(5), Tn, 0, nullptr}, {10, 67, A(6), Tn, 0, nullptr}, {12, 74, A(9), Tn, 0, nullptr},
    {16, 30, O(48), Ro, 0, nullptr}, {16, 66, O(44), Ro, 0, nullptr}, VAT7_CONTACT(1),
};
// Differs from kMarks10 by A(11), squeezed in at the end of row 10. A(6) therefore moves from
// column 67 to 39, and A(4) from 67 to 50, which needs the separate text 1019.
const Vat7PageControl kMarks11[] = {
    {2, 66, O(47), Ro, 0, nullptr}, {8, 15, A(3), Tn, 0, nullptr}, {8, 50, A(4), Tn, 0, nullptr},
    {10, 15, A(5), Tn, 0, nullptr}, {10, 39, A(6), Tn, 0, nullptr}, {10, 71, A(11), Tn, 0, nullptr},
    {12, 74, A(9), Tn, 0, nullptr}, {16, 30, O(48), Ro, 0, nullptr}, {16, 66, O(44), Ro, 0, nullptr},
    VAT7_CONTACT(1),
};

// Page 6: purpose and the sales behind the share.
#define VAT7_PURPOSE(K, RULE) {4, 19, A(1), K, '1', RULE}, {4, 50, A(1), K, '2', RULE}
// Only the purpose can be changed here, and a change runs Vat7PurposeChanged. The rows serve the
// two texts 575 and 796.
const Vat7PageControl kPurpose[] = {
    VAT7_PURPOSE(Rb, Vat7PurposeChanged), {11, 65, P(1), Ro, 0, nullptr}, {13, 65, P(2), Ro, 0, nullptr},
    {15, 65, P(3), Ro, 0, nullptr}, {22, 50, O(27), Ro, 0, nullptr}, {22, 65, O(29), Ro, 0, nullptr},
    {24, 50, O(31), Ro, 0, nullptr}, {24, 65, O(33), Ro, 0, nullptr},
};
// The places equal those of kPurpose; the radio pair becomes the shown kind without a rule, so the
// purpose cannot be switched from this page in variants 10 and 11.
const Vat7PageControl kPurposeShown[] = {
    VAT7_PURPOSE(Rv, nullptr), {11, 65, P(1), Ro, 0, nullptr},
    {13, 65, P(2), Ro, 0, nullptr}, {15, 65, P(3), Ro, 0, nullptr}, {22, 50, O(27), Ro, 0, nullptr},
    {22, 65, O(29), Ro, 0, nullptr}, {24, 50, O(31), Ro, 0, nullptr}, {24, 65, O(33), Ro, 0, nullptr},
};

// Page 7: structure of sales and of purchases (display only).
const Vat7PageControl kStructure[] = {
    {8, 36, P(4), Ro, 0, nullptr},   {8, 51, P(5), Ro, 0, nullptr},   {8, 66, P(6), Ro, 0, nullptr},
    {9, 36, P(7), Ro, 0, nullptr},   {9, 51, P(8), Ro, 0, nullptr},   {9, 66, P(9), Ro, 0, nullptr},
    {10, 36, P(10), Ro, 0, nullptr}, {10, 51, P(11), Ro, 0, nullptr}, {10, 66, P(12), Ro, 0, nullptr},
    {11, 37, kVat7ShowOtherVatPrevious, Ds, 0, nullptr}, {11, 52, kVat7ShowOtherVatCurrent, Ds, 0, nullptr},
    {11, 66, P(15), Ro, 0, nullptr}, {15, 2, kVat7LabelStructureCorrections, Lb, 0, nullptr},
    {18, 66, P(20), Ro, 0, nullptr}, {19, 66, P(21), Ro, 0, nullptr}, {20, 66, P(22), Ro, 0, nullptr},
    {21, 66, P(23), Ro, 0, nullptr}, {22, 66, P(24), Ro, 0, nullptr},
};

// Page 8: explanations.
#define VAT7_ORDZU                                                                                            \
  {2, 10, A(15), Tn, 0, Vat7OrdZuChoice}, {6, 3, I(3), Tx, 0, Vat7OrdZuTextRequired}, {7, 3, I(4), Tx, 0, nullptr}, \
      {8, 3, I(5), Tx, 0, nullptr}, {9, 3, I(6), Tx, 0, nullptr}, {10, 3, I(7), Tx, 0, nullptr}
// The block I(13) to I(17) starts one row lower and one column further left than in kOld8. As
// there, only its first line carries a rule.
const Vat7PageControl kExplain[] = {
    VAT7_ORDZU, {18, 3, I(13), Tx, 0, Vat7ZtTextRequired}, {19, 3, I(14), Tx, 0, nullptr},
    {20, 3, I(15), Tx, 0, nullptr}, {21, 3, I(16), Tx, 0, nullptr}, {22, 3, I(17), Tx, 0, nullptr},
};
// Just the first block, six controls, for variants 8 to 11.
const Vat7PageControl kExplainNew[] = {VAT7_ORDZU};

// Page 9: the VAT-ZZ request (variants up to 7).
const Vat7PageControl kRefundReason[] = {
    {5, 3, A(12), Rb, '1', nullptr}, {7, 3, A(12), Rb, '2', nullptr}, {10, 3, A(12), Rb, '3', nullptr},
    {12, 3, A(12), Rb, '4', nullptr}, {19, 3, I(8), Tx, 0, Vat7ZzTextRequired}, {20, 3, I(9), Tx, 0, nullptr},
    {21, 3, I(10), Tx, 0, nullptr}, {22, 3, I(11), Tx, 0, nullptr}, {23, 3, I(12), Tx, 0, nullptr},
};

#undef VAT7_PAGE1
#undef VAT7_PAIRS
#undef VAT7_PAGE2
#undef VAT7_PURCHASES
#undef VAT7_RESULT_HEAD
#undef VAT7_RESULT_OLD
#undef VAT7_MARKS
#undef VAT7_CONTACT_OLD
#undef VAT7_CONTACT
#undef VAT7_REQUESTS
#undef VAT7_MARKS_NEW
#undef VAT7_PURPOSE
#undef VAT7_ORDZU

}  // namespace

// Variants 1 and 3: the old layout, each with the texts of its own boxes.
const Vat7Page kVat7Pages1[kVat7OldPages] = {
    Page(570, kOutput), Page(503, kOld2), Page(504, kOld3), Page(505, kOld4), Page(506, kOld5),
    Page(507, kOld6),   Page(508, kOld7), Page(509, kOld8), Page(510, kOld9),
};
// The control tables are those of variant 1, so a change to a kOld table affects both variants and
// both sets of texts. The text numbers jump from 517 to 521 and cannot be counted up from the
// first page.
const Vat7Page kVat7Pages3[kVat7OldPages] = {
    Page(511, kOutput), Page(512, kOld2), Page(513, kOld3), Page(514, kOld4), Page(515, kOld5),
    Page(516, kOld6),   Page(517, kOld7), Page(521, kOld8), Page(522, kOld9),
};
// From here on the order of pages is fixed by position: marks on page 5, purpose on 6, structure
// on 7.
const Vat7Page kVat7Pages4[kVat7OldPages] = {
    Page(570, kOutput), Page(562, kSupplies4), Page(563, kInput4), Page(564, kResult4), Page(565, kMarks4),
    Page(575, kPurpose), Page(576, kStructure), Page(577, kExplain), Page(578, kRefundReason),
};
// Pages 2, 3 and 5 get new texts, though page 5 keeps the controls of variant 4; the last four
// pages are identical to variant 4.
const Vat7Page kVat7Pages5[kVat7OldPages] = {
    Page(570, kOutput), Page(571, kSupplies5), Page(572, kInput5), Page(573, kResult4), Page(574, kMarks4),
    Page(575, kPurpose), Page(576, kStructure), Page(577, kExplain), Page(578, kRefundReason),
};
// Only pages 3 to 5 differ from variant 5.
const Vat7Page kVat7Pages6[kVat7OldPages] = {
    Page(570, kOutput), Page(571, kSupplies5), Page(583, kInput6), Page(584, kResult6), Page(585, kMarks6),
    Page(575, kPurpose), Page(576, kStructure), Page(577, kExplain), Page(578, kRefundReason),
};
// Only pages 4 and 5 differ from variant 6. This is the last variant with the ninth page,
// kRefundReason.
const Vat7Page kVat7Pages7[kVat7OldPages] = {
    Page(570, kOutput), Page(571, kSupplies5), Page(583, kInput6), Page(782, kResult7), Page(783, kMarks7),
    Page(575, kPurpose), Page(576, kStructure), Page(577, kExplain), Page(578, kRefundReason),
};
// Eight pages, so code that walks the pages must use the count of the variant: a ninth index would
// read past the array.
const Vat7Page kVat7Pages8[kVat7NewPages] = {
    Page(791, kOutput), Page(792, kSupplies5), Page(793, kInput6), Page(794, kResult7),
    Page(795, kMarks8), Page(796, kPurpose),   Page(797, kStructure), Page(798, kExplainNew),
};
// Only pages 3 to 5 have new texts, and page 3 keeps the controls of variant 8.
const Vat7Page kVat7Pages9[kVat7NewPages] = {
    Page(791, kOutput), Page(792, kSupplies5), Page(804, kInput6), Page(805, kResult9),
    Page(806, kMarks9), Page(796, kPurpose),   Page(797, kStructure), Page(798, kExplainNew),
};
// Page 1 uses the text of variants 8 and 9 with the read-only table, and page 6 returns to text
// 575, whose rows kPurposeShown shares with kPurpose.
const Vat7Page kVat7Pages10[kVat7NewPages] = {
    Page(791, kOutputShown), Page(811, kSupplies10), Page(812, kInput10), Page(813, kResult10),
    Page(814, kMarks10),     Page(575, kPurposeShown), Page(797, kStructure), Page(798, kExplainNew),
};
// Page 5 is the only difference from variant 10, so a change to another page's table reaches both
// variants.
const Vat7Page kVat7Pages11[kVat7NewPages] = {
    Page(791, kOutputShown), Page(811, kSupplies10), Page(812, kInput10), Page(813, kResult10),
    Page(1019, kMarks11),    Page(575, kPurposeShown), Page(797, kStructure), Page(798, kExplainNew),
};
