// What the five pages of a PIT-37 (30) printout show, slot by slot, as rows
// of the annual returns' print frame.
#include "modules/tax/pit37/pit37_print.h"

#include <string>

#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/text/qstr.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit37/pit37_return.h"
#include "modules/tax/pit37/pit37_variants.h"
#include "modules/tax/returns/pit/pit36_print_slots.h"
#include "modules/tax/returns/pit/pit36_print_v29.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

using namespace pit36print;

// The condition a slot may name as its last argument, used as the index into kConditions. The
// enumerators and the functions of that table must keep the same order: a new condition put in one
// place only would make the slots after it follow the wrong test.
enum : uint8_t {
  kAlways = kEvery,
  kIfCorrection,    // A02 '2'
  kIfTransfer,      // O62 above 0
  kIfPitO,          // K05 above 0
  kIfPitDFiler,     // no PIT/D attached (K02 0) and A11 not '3'
  kIfSpousePitD,    // the same, with A11 '2'
  kIfRefundAccount, // A03 or A04 'T'
  // Stays last, since it gives kConditions its size.
  kConditionCount,
};
// The index into kRoutines, in the same order, for boxes whose text takes more than one field or a
// decision of its own. kRoutineCount stays last and sizes that table.
enum : uint8_t { kNoRoutine, kIdentifiers, kDocumentNumber, kPitDAttached, kSpouseOfPitD, kRoutineCount };

// The 0 fills the place where a kSlotMarkUnless entry gives the character to compare; a yes/no
// slot has none.
constexpr AnnualSlot YesNo(int slot, uint8_t person, AnnualPrintField f, uint8_t condition = kAlways) {
  return Of(kSlotYesNo, slot, person, f, 0, condition);
}

// Page 1: the head, A, B and C.
constexpr AnnualSlot kPage1[] = {
    Routine(1, kIdentifiers), Routine(3, kDocumentNumber), Text(5, P, R("L", 1)), Text(6, P, R("H", 1)),
    Mark(7, R("A", 2), '1'), Of(kSlotMarkUnless, 170, P, R("A", 2), '1'),
    Mark(8, R("A", 7), '1', kIfCorrection), Of(kSlotMarkUnless, 171, P, R("A", 7), '1', kIfCorrection),
    Mark(9, R("A", 1), '1'), Mark(172, R("A", 1), '2'), Mark(173, R("A", 1), '3'), Mark(174, R("A", 1), '4'),
    YesNo(175, P, R("A", 13)), YesNo(176, M, R("A", 14)),
    Text(10, P, R("F", 1)), Text(11, P, R("E", 1)), Of(kSlotDate, 12, P, R("DA", 1)), Text(13, P, R("G", 1)),
    Text(14, P, R("E", 2)), Text(15, P, R("F", 2)), Text(16, P, R("F", 3)), Text(17, P, R("F", 10)),
    Text(18, P, R("C", 1)), Text(19, P, R("C", 2)), Text(20, P, R("F", 4)), Text(21, P, R("B", 1)),
    Text(22, M, R("F", 5)), Text(23, M, R("E", 5)), Of(kSlotDate, 24, M, R("DA", 2)), Text(25, M, R("G", 2)),
    Text(26, M, R("E", 6)), Text(27, M, R("F", 6)), Text(28, M, R("F", 7)), Text(29, M, R("F", 11)),
    Text(30, M, R("C", 3)), Text(31, M, R("C", 4)), Text(32, M, R("F", 8)), Text(33, M, R("B", 2)),
};

// Page 2: D (the relief marks are characters 1 to 8 of D04) and E.1.
constexpr AnnualSlot kPage2[] = {
    Of(kSlotFlag, 34, P, R("D", 4), 0, kAlways, 8),
    Amt(42, 4, P, R("O", 1)), Amt(46, 2, P, R("O", 53)), Amt(48, 2, P, N("O", 8)), Amt(50, 2, P, R("O", 23)),
    Amt(52, 4, P, N("O", 1)), Whole(56, P, R("N", 6)), Amt(57, 2, P, N("O", 89)),
    Amt(59, 2, P, N("O", 6)), Whole(61, P, R("N", 7)),
    Amt(62, 4, P, N("O", 20)), Whole(66, P, R("N", 8)), Amt(67, 2, P, R("O", 5)),
    Amt(69, 4, P, N("O", 30)), Whole(73, P, R("N", 9)), Amt(74, 2, P, N("O", 91)),
    Amt(76, 4, P, N("O", 35)), Whole(80, P, R("N", 10)), Amt(81, 1, P, R("O", 21)), Amt(82, 1, P, N("O", 10)),
    Amt(83, 3, P, N("O", 40)), Whole(86, P, R("N", 11)),
};

// Page 3: E.2 (the spouse's part only), F, G and H.
constexpr AnnualSlot kPage3[] = {
    Amt(87, 4, M, N("O", 44)), Whole(91, M, R("N", 12)), Amt(92, 2, M, N("O", 93)),
    Amt(94, 2, M, N("O", 49)), Whole(96, M, R("N", 13)),
    Amt(97, 4, M, N("O", 63)), Whole(101, M, R("N", 14)), Amt(102, 2, M, R("O", 7)),
    Amt(104, 4, M, N("O", 73)), Whole(108, M, R("N", 15)), Amt(109, 2, M, N("O", 95)),
    Amt(111, 4, M, N("O", 78)), Whole(115, M, R("N", 16)), Amt(116, 1, M, R("O", 22)), Amt(117, 1, M, N("O", 11)),
    Amt(118, 3, M, N("O", 83)), Whole(121, M, R("N", 17)),
    Amt(122, 2, P, R("O", 9)), Amt(124, 3, P, R("O", 13)), Amt(127, 1, P, N("O", 5)), Amt(128, 1, P, R("O", 18)),
    Whole(129, P, R("N", 1)), Amt(130, 1, P, R("O", 38)), Text(131, P, R("I", 1)), Amt(132, 1, P, R("O", 39)),
    Amt(133, 2, P, R("O", 45)), Amt(135, 1, P, R("O", 50)), Amt(136, 1, P, R("O", 47)),
};

// Page 4: I to N.
constexpr AnnualSlot kPage4[] = {
    Whole(137, P, R("N", 2)), Whole(138, P, R("N", 4)), Whole(139, P, R("N", 5)),
    Amt(140, 5, P, N("O", 107)), Amt(145, 1, P, N("O", 106)), Amt(146, 1, P, N("O", 112)),
    Text(147, P, R("F", 9)), Amt(148, 1, P, R("O", 62)), Text(149, P, R("I", 4)), YesNo(150, P, R("A", 15)),
    {151, 1, kSlotCount, P, R("K", 5), {0, nullptr, 0}, 2, k0, 0, kIfPitO},
    Routine(154, kPitDAttached),
    Mark(155, R("A", 11), '1', kIfPitDFiler), Mark(177, R("A", 11), '2', kIfPitDFiler),
    Mark(156, R("A", 12), '1', kIfPitDFiler), Mark(178, R("A", 12), '2', kIfPitDFiler),
    Mark(179, R("A", 12), '3', kIfPitDFiler), Routine(157, kSpouseOfPitD, kIfSpousePitD),
    YesNo(158, P, R("A", 3), kIfRefundAccount), YesNo(180, P, R("A", 4), kIfRefundAccount),
    Text(159, P, R("G", 3), kIfRefundAccount), Text(160, P, R("F", 12), kIfRefundAccount),
    Text(161, P, R("B", 4), kIfRefundAccount), Text(162, P, R("H", 5), kIfRefundAccount),
    Text(181, P, R("D", 3), kIfRefundAccount),
};

// Page 5: O to Q; the signatures stay empty.
constexpr AnnualSlot kPage5[] = {
    YesNo(163, P, R("A", 5)), YesNo(182, P, R("A", 6)), Text(164, P, R("I", 2)), Text(165, P, R("I", 10)),
    Text(168, P, R("H", 4)),
};

// Slot numbers run on through the pages instead of restarting: page 2 begins at 34, page 3 at 87,
// page 4 at 137, page 5 at 163. Numbers 170 to 182 stand outside that order, spread over pages 1,
// 4 and 5, so look through all five tables before giving out a new one.
constexpr AnnualPrintPage kLayout[] = {PageOf(kPage1), PageOf(kPage2), PageOf(kPage3), PageOf(kPage4),
                                       PageOf(kPage5)};

// The fields are looked up by name in the return that PIT-37 shares with PIT-36. The result may be
// null; First and Value accept that, so the conditions need no check of their own.
DbfField* F(const char* name) { return Pit36Field(kPit36Return, name); }
// A missing or zero-length field reads as a blank, which equals none of the codes '2', '3' and 'T'
// tested below.
char First(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
// A missing field counts as 0, so the "above 0" conditions fail, while IfPitDFiler takes a missing
// K02 as no PIT/D attached.
double Value(DbfField* f) { return f ? f4double(f) : 0; }

bool IfCorrection(const AnnualPageRun&) { return First(F("A02")) == '2'; }
bool IfTransfer(const AnnualPageRun&) { return Value(F("O62")) > 0; }
bool IfPitO(const AnnualPageRun&) { return Value(F("K05")) > 0; }
// A blank A11 passes too, as only '3' is excluded. With K02 0 and A11 '1' the condition holds;
// with K02 1 it fails whatever A11 says.
bool IfPitDFiler(const AnnualPageRun&) { return Value(F("K02")) <= 0 && First(F("A11")) != '3'; }
bool IfSpousePitD(const AnnualPageRun& run) { return IfPitDFiler(run) && First(F("A11")) == '2'; }
bool IfRefundAccount(const AnnualPageRun&) { return First(F("A03")) == 'T' || First(F("A04")) == 'T'; }
// Entry 0 is null because kAlways has nothing to test. The compiler refuses a function too many,
// but one too few only leaves a null at the end.
bool (*const kConditions[kConditionCount])(const AnnualPageRun&) = {
    nullptr, IfCorrection, IfTransfer, IfPitO, IfPitDFiler, IfSpousePitD, IfRefundAccount};

// Box 3: the reference number kept on the return, else the one the
// e-filing service gave the return's sent e-declaration.
void DocumentNumber(const AnnualPageRun&, const AnnualSlot& slot) {
  // Trimming on both sides makes a field filled with blanks count as empty; otherwise the blanks
  // would be printed and the e-filing number never looked up.
  const std::string kept = FldQStr(F("H06"), kQsTrimLeft | kQsTrimRight);
  if (!kept.empty()) {
    copy_dekl_maxstring(slot.slot, 0, kept.c_str());
    return;
  }
  DbfField* year = F("L01");
  // The original and the correction of one year are asked for separately: with L01 2024 and A02
  // '2' the call below passes 2024 and 1, with any other A02 2024 and 0.
  const bool correction = First(F("A02")) == '2';
  const char* number = SentExportReference(kPit37RegisterKind, year ? f4int(year) : 0, 0, correction ? 1 : 0, 0);
  // With neither number found nothing is written to the box.
  if (number && *number) copy_dekl_maxstring(slot.slot, 0, number);
}
// Box 154: "1" for an attached PIT/D.
void PitDAttached(const AnnualPageRun&, const AnnualSlot& slot) {
  // Slot 154 carries no condition, so the test is made here. It is the reverse of the K02 test in
  // IfPitDFiler: the "1" and the filer marks 155 to 157 and 177 to 179 exclude each other. A K02
  // of 3 still prints "1".
  if (Value(F("K02")) > 0) copy_dekl_maxstring(slot.slot, 0, "1");
}
// Box 157: the spouse's name and identifier on the first line, the tax
// office on the second.
void SpouseOfPitD(const AnnualPageRun&, const AnnualSlot& slot) {
  copy_dekl_maxfield(slot.slot, 0, F("H03"));
  copy_dekl_maxfield(slot.slot, 1, F("H02"));
}
// Entry 0 belongs to kNoRoutine. The identifiers routine is the one of the PIT-36 printout.
void (*const kRoutines[kRoutineCount])(const AnnualPageRun&, const AnnualSlot&) = {
    nullptr, Pit36PrintIdentifiers, DocumentNumber, PitDAttached, SpouseOfPitD};

// Turns the outcome of finding the amounts row into 1 or 0, the form in which kPit37PrintV30 hands
// it to the print frame.
int Position() { return PositionPit37Amounts() ? 1 : 0; }

}  // namespace

// No pre-printed form and no page shifts kept (the drawn pages are printed
// at the printer's margin).
const AnnualPrintForm kPit37PrintV30 = {
    "PIT-37",
    "P37",
    5,
    129,
    79,
    63,
    {TaxResource<2155>, TaxResource<2156>, TaxResource<2157>, TaxResource<2158>, TaxResource<2159>},
    TaxResource<4>,
    TaxResource<2154>,
    nullptr,
    182,
    0,
    {},
    {},
    6,
    11,
    13,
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

// Printing and reprinting pass the same kPit37PrintV30, so a change to its slots, conditions or
// routines concerns both.
int PrintPit37FormV30(int fromMenu) { return PrintAnnualForm(kPit37PrintV30, fromMenu); }
int ReprintPit37Archive() { return ReprintAnnualForm(kPit37PrintV30); }
