// What the three pages of a PIT-38 printout show, slot by slot, as rows of
// the annual returns' print frame.
#include "modules/tax/pit38/pit38_print.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit38/pit38_return.h"
#include "modules/tax/pit38/pit38_variants.h"
#include "modules/tax/returns/pit/pit36_print_slots.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

using namespace pit36print;

// The values index kConditions, so the order here and in that array must stay the same, with the
// count last because it sizes the array.
enum : uint8_t { kAlways = kEvery, kIfCorrection, kIfOpp, kConditionCount };
// These index kRoutines in the same way; the null entry stands at kNoRoutine.
enum : uint8_t { kNoRoutine, kIdentifier, kDocumentNumber, kRoutineCount };
enum : unsigned { kMsgNipLabel = 135, kMsgPeselLabel = 162 };

constexpr uint16_t kRate = k2;
constexpr AnnualSlot Rate(int slot, AnnualPrintField f) {
  return {static_cast<int16_t>(slot), 1, kSlotAmount, P, f, {0, nullptr, 0}, 6, kRate};
}
constexpr AnnualSlot Year(int slot, AnnualPrintField f) {
  return {static_cast<int16_t>(slot), 1, kSlotCount, P, f, {0, nullptr, 0}, 4, k0};
}
// The monthly flat-rate tax and box 63 in 10 characters.
constexpr AnnualSlot Narrow(int slot, int count, AnnualPrintField f, uint16_t format) {
  // A count above 1 runs over consecutive fields and boxes: Narrow(51, 12, R("N", 6), k0) puts N06
  // to N17 into boxes 51 to 62, and box 63 then takes O25 with format k2.
  return {static_cast<int16_t>(slot), static_cast<int16_t>(count), kSlotAmount, P, f, {0, nullptr, 0}, 10, format};
}

// Page 1: the head, A to D.
constexpr AnnualSlot kPage1[] = {
    Routine(1, kIdentifier), Routine(2, kDocumentNumber), Year(4, R("L", 1)), Text(5, P, R("H", 2)),
    Mark(6, R("A", 4), '1'), Of(kSlotMarkUnless, 77, P, R("A", 4), '1'),
    Mark(7, R("A", 5), '1', kIfCorrection), Of(kSlotMarkUnless, 78, P, R("A", 5), '1', kIfCorrection),
    Text(8, P, R("F", 1)), Text(9, P, R("E", 1)), Of(kSlotDate, 10, P, R("DA", 1)), Text(11, P, R("G", 1)),
    Text(12, P, R("E", 2)), Text(13, P, R("F", 2)), Text(14, P, R("F", 3)), Text(15, P, R("F", 4)),
    Text(16, P, R("C", 1)), Text(17, P, R("C", 2)), Text(18, P, R("F", 5)), Text(19, P, R("B", 2)),
    Amt(20, 2, P, R("O", 1)), Sum(22, P, R("O", 3), R("O", 27)), Amt(23, 6, P, R("O", 4)),
    Whole(29, P, R("N", 1)), Rate(30, R("M", 1)), Amt(31, 1, P, R("O", 10)), Sum(32, P, R("O", 11), R("O", 28)),
    Whole(33, P, R("N", 2)),
};
// Amt(23, 6, ...) runs O04 to O09 over boxes 23 to 28.

// Page 2: E to J (and K in variant 16).
#define PIT38_PAGE2                                                                                               \
  Sum(34, P, R("O", 12), R("O", 29)), Amt(35, 4, P, R("O", 13)), Whole(39, P, R("N", 3)), Rate(40, R("M", 2)),  \
      Amt(41, 1, P, R("O", 17)), Sum(42, P, R("O", 18), R("O", 30)), Whole(43, P, R("N", 4)),                    \
      Amt(44, 4, P, R("O", 19)), Whole(48, P, R("N", 5)), Amt(49, 2, P, R("O", 23)),                             \
      Narrow(51, 12, R("N", 6), k0), Narrow(63, 1, R("O", 25), k2), Text(64, P, R("F", 6), kIfOpp),              \
      Amt(65, 1, P, R("O", 26)), Text(66, P, R("I", 1), kIfOpp), Of(kSlotYesNo, 67, P, R("A", 6), 0, kIfOpp)
// The macro keeps the common slots of both variants in one place. I02 goes to slot 68 in either
// variant, but here it is printed on page 2.
constexpr AnnualSlot kPage2V16[] = {PIT38_PAGE2, Text(68, P, R("I", 2))};
constexpr AnnualSlot kPage2V17[] = {PIT38_PAGE2};
#undef PIT38_PAGE2

// Page 3: (K in variant 17,) L to O; the signature and the status stay
// empty.
#define PIT38_PAGE3                                                                                           \
  Attachments(69, R("K", 1)), Text(70, P, R("G", 2)), Text(71, P, R("F", 7)), Text(72, P, R("B", 3)),       \
      Text(73, P, R("H", 3)), Text(79, P, R("C", 3)), Of(kSlotYesNo, 74, P, R("A", 7)), Text(76, P, R("H", 4))
constexpr AnnualSlot kPage3V16[] = {PIT38_PAGE3};
// In this variant I02 opens page 3. Slot 68 must appear on one page of a layout only, so moving it
// means changing both the page 2 and the page 3 array.
constexpr AnnualSlot kPage3V17[] = {Text(68, P, R("I", 2)), PIT38_PAGE3};
#undef PIT38_PAGE3

// Three entries, matching the page count 3 and the three templates that Form puts into the print
// description.
constexpr AnnualPrintPage kLayoutV16[] = {PageOf(kPage1), PageOf(kPage2V16), PageOf(kPage3V16)};
constexpr AnnualPrintPage kLayoutV17[] = {PageOf(kPage1), PageOf(kPage2V17), PageOf(kPage3V17)};

DbfField* F(const char* name) { return Pit36Field(kPit36Return, name); }
// A missing or empty field gives a blank, so a comparison with '2' simply fails and needs no null
// check.
char First(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }

bool IfCorrection38(const AnnualPageRun&) { return First(F("A04")) == '2'; }
// Hiding F06, I01 and A06 in the entry window only changes the state of the controls and does not
// empty the fields. This condition keeps text left in them off the paper when O26 is zero. Box 65,
// the amount itself, is printed without it.
bool IfOpp(const AnnualPageRun&) { return F("O26") && f4double(F("O26")) > 0; }
// Indexed by the condition stored in a slot; the null entry belongs to kAlways.
bool (*const kConditions[kConditionCount])(const AnnualPageRun&) = {nullptr, IfCorrection38, IfOpp};

// Box 1: the identifier under its label, NIP for ten digits, else PESEL.
void Identifier(const AnnualPageRun& run, const AnnualSlot& slot) {
  const std::string id = NipDigits(F("D01"));
  copy_dekl_maxstring(slot.slot, 0, id.c_str());
  // Without a page template only the slot is filled and the label is left alone.
  if (!run.templ) return;
  const std::string label = RcQStr(id.size() == 10 ? kMsgNipLabel : kMsgPeselLabel);
  constexpr int kRow = 1, kColumn = 6, kClear = 37;  // row 2, column 6
  char* at = run.templ + kRow * run.width + kColumn;
  // Keeps the label inside its row and leaves the last column untouched: at width 80 the room is
  // min(37, 73) = 37, at width 40 it is min(37, 33) = 33. The width must be at least 7, because
  // the result is cast to an unsigned size below.
  const int room = std::min(kClear, run.width - kColumn - 1);
  // Blanks the whole room first, so a shorter label leaves nothing of the template text behind it.
  std::memset(at, ' ', static_cast<std::size_t>(room));
  // Copied by length without a terminator, since the template is one run of rows; a longer label
  // is cut to the room.
  std::memcpy(at, label.data(), std::min(label.size(), static_cast<std::size_t>(room)));
}
// Box 2: the reference number kept on the return, else the one the
// e-filing service gave the return's sent e-declaration.
void DocumentNumber(const AnnualPageRun&, const AnnualSlot& slot) {
  // The number is trimmed before the test, so a field holding only blanks counts as empty and the
  // search in the register follows.
  const std::string kept = FldQStr(F("H01"), kQsTrimLeft | kQsTrimRight);
  if (!kept.empty()) {
    copy_dekl_maxstring(slot.slot, 0, kept.c_str());
    return;
  }
  DbfField* year = F("L01");
  const bool correction = First(F("A04")) == '2';
  // Sought by register kind, year and whether the return is a correction, so a first return does
  // not pick up the number of its correction. A missing L01 field gives year 0.
  const char* number = SentExportReference(kPit38RegisterKind, year ? f4int(year) : 0, 0, correction ? 1 : 0, 0);
  // With no number found nothing is copied into the box.
  if (number && *number) copy_dekl_maxstring(slot.slot, 0, number);
}
void (*const kRoutines[kRoutineCount])(const AnnualPageRun&, const AnnualSlot&) = {nullptr, Identifier,
                                                                                    DocumentNumber};

// Turns the bool into the 1 or 0 the print frame's callback returns.
int Position() { return PositionPit38Amounts() ? 1 : 0; }

// Both variants share everything in the description except the slot table, the three page
// templates and the layout, which are therefore the parameters.
constexpr AnnualPrintForm Form(ResourceIdFunc slots, ResourceIdFunc p1, ResourceIdFunc p2, ResourceIdFunc p3,
                               const AnnualPrintPage* layout) {
  return {"PIT-38", "P38", 3, 129, 79, 63, {p1, p2, p3}, TaxResource<4>, slots, nullptr, 79, 0, {}, {}, 6, 16, 13, 3,
          &AnnualReturnsBinding, R("A", 4), '2', R("I", 3), R("A", 4), "", Field, Position, layout, kConditions,
          kRoutines};
}

}  // namespace

const AnnualPrintForm kPit38PrintV16 =
    Form(TaxResource<2437>, TaxResource<2438>, TaxResource<2439>, TaxResource<2440>, kLayoutV16);
const AnnualPrintForm kPit38PrintV17 =
    Form(TaxResource<2441>, TaxResource<2442>, TaxResource<2443>, TaxResource<2444>, kLayoutV17);

int PrintPit38Form(const Pit38Variant& variant, int fromMenu) {
  // Any variant other than 16 is printed as 17. A further variant needs a branch here, in
  // ReprintPit38Archive and in Pit38EntryWindow's choice of pages.
  return PrintAnnualForm(variant.variant == 16 ? kPit38PrintV16 : kPit38PrintV17, fromMenu);
}
int PrintPit38FormV16(int fromMenu) { return PrintAnnualForm(kPit38PrintV16, fromMenu); }
int PrintPit38FormV17(int fromMenu) { return PrintAnnualForm(kPit38PrintV17, fromMenu); }
int ReprintPit38Archive(const Pit38Variant& variant) {
  return ReprintAnnualForm(variant.variant == 16 ? kPit38PrintV16 : kPit38PrintV17);
}
