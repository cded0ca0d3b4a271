// The PIT-36L text-form print of every variant as rows of the annual
// returns' print frame.  Variants 20 and 19: six pages over the drawn form,
// painted from the slot rows of variant 20; variant 19 takes the same rows
// renumbered (its boxes from 72 on one higher, box 72 the base before
// rounding, PIT/WZ's count at 187) and its own resources.  Variants 18 to 9
// (2013-2021): their generated rows, on the drawn or the pre-printed form;
// 2018 to 2020 print the variant of the return's own year, PIT-36LS on the
// form of 2018 with its name.
#include "modules/tax/pit36l/pit36l_print.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/print/dekl.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit36l/pit36l_print_rows.h"
#include "modules/tax/pit36l/pit36l_record.h"
#include "modules/tax/pit36l/pit36l_variants.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

constexpr AnnualPrintField R(const char* pool, int n) { return {kReturn, pool, static_cast<int16_t>(n)}; }
constexpr AnnualPrintField A(const char* pool, int n) { return {kNext, pool, static_cast<int16_t>(n)}; }

constexpr uint16_t k2 = 546, k0 = 544;
constexpr uint8_t P = kSlotReturn;


constexpr AnnualSlot Amt(int slot, int count, AnnualPrintField f, uint16_t format = k2, int8_t width = 11) {
  return {static_cast<int16_t>(slot), static_cast<int16_t>(count), kSlotAmount, P, f, {0, nullptr, 0}, width, format};
}
constexpr AnnualSlot Whole(int slot, int count, AnnualPrintField f) { return Amt(slot, count, f, k0); }
constexpr AnnualSlot Whole9(int slot, int count, AnnualPrintField f) { return Amt(slot, count, f, k0, 9); }
constexpr AnnualSlot Of(uint8_t kind, int slot, AnnualPrintField f, char character = 0, uint8_t condition = kAlways,
                        int count = 1) {
  return {static_cast<int16_t>(slot), static_cast<int16_t>(count), kind, P, f, {0, nullptr, 0}, 0, 0, character,
          condition};
}
constexpr AnnualSlot Text(int slot, AnnualPrintField f, uint8_t condition = kAlways) {
  return Of(kSlotText, slot, f, 0, condition);
}
constexpr AnnualSlot YesNo(int slot, AnnualPrintField f) { return Of(kSlotYesNo, slot, f); }
constexpr AnnualSlot Routine(int slot, uint8_t routine) {
  return {static_cast<int16_t>(slot), 1, kSlotRoutine, P, {0, nullptr, 0}, {0, nullptr, 0}, 0, 0, 0, kAlways, routine};
}

// Variant 20's pages.  The second squares of boxes 6 and 7 are slots 195
// and 196, the SWIFT code of box 190 slot 197.
const AnnualSlot kPage1[] = {
    Routine(1, kIdentifier),
    Routine(2, kReference),
    Text(4, R("L", 1)),
    Text(5, R("H", 1)),
    Of(kSlotMarkIf, 6, R("A", 1), '1'),
    Of(kSlotMarkUnless, 195, R("A", 1), '1'),
    Of(kSlotMarkIf, 7, R("A", 14), '1', kIfCorrection),
    Of(kSlotMarkUnless, 196, R("A", 14), '1', kIfCorrection),
    Text(8, R("F", 1)),
    Text(9, R("E", 1)),
    Of(kSlotDate, 10, R("DA", 1)),
    YesNo(11, R("A", 3)), YesNo(12, R("A", 5)), YesNo(13, R("A", 9)), YesNo(14, R("A", 10)), YesNo(15, R("A", 11)),
    YesNo(16, R("A", 2)), YesNo(17, R("A", 12)), YesNo(18, R("A", 13)), YesNo(19, R("A", 16)), YesNo(20, R("A", 8)),
    Text(21, R("L", 2), kIfExemption),
    Of(kSlotFlag, 22, R("B", 4), 0),
    Text(23, R("O", 70), kIfRelief1),
    Of(kSlotFlag, 24, R("B", 4), 1),
    Text(25, R("O", 71), kIfRelief2),
    Of(kSlotFlag, 26, R("B", 4), 2),
    Text(27, R("O", 25), kIfRelief3),
};
const AnnualSlot kPage2[] = {
    Routine(28, kRevenue),
    Amt(29, 3, R("O", 2)),
    {32, 1, kSlotAmount, P, R("N", 1), R("O", 69), 11, k0},
    Amt(33, 4, R("O", 5)),
    Whole(37, 1, R("N", 2)),
    Text(38, R("I", 1), kIfLosses),
    Amt(39, 2, R("O", 9)),
    Amt(41, 1, R("O", 36)),
    Amt(42, 1, R("O", 31)),
    Amt(43, 3, R("O", 43)),
    Amt(46, 1, R("O", 47)),
    Amt(47, 1, R("O", 39)),
    Amt(48, 1, R("O", 46)),
    Amt(49, 7, R("O", 11)),
    Amt(56, 1, R("O", 49)),
    Amt(57, 1, R("O", 54)),
};
const AnnualSlot kPage3[] = {
    Amt(58, 12, R("O", 55)),
    Amt(70, 2, R("O", 33)),
    Whole(72, 1, R("N", 3)),
    Amt(73, 1, R("O", 19)),
    Text(74, R("I", 11)),
    Amt(75, 3, R("O", 20)),
};
const AnnualSlot kPage4[] = {
    Amt(78, 1, R("O", 35)),
    Amt(79, 1, R("O", 24)),
    Whole(80, 1, R("N", 4)),
    Whole(81, 3, R("O", 26)),
    Whole9(84, 6, R("N", 36)),
    Whole9(90, 18, A("N", 118)),
    Whole9(108, 6, R("N", 42)),
    Whole9(114, 22, A("N", 136)),
    Whole(136, 2, A("N", 158)),
    Amt(138, 1, R("O", 37)),
    Amt(139, 2, R("O", 29)),
    Amt(141, 1, R("O", 38)),
    Whole(142, 1, R("N", 7)),
    Amt(143, 1, R("O", 23)),
    Amt(144, 2, R("O", 40)),
};
const AnnualSlot kPage5[] = {
    Whole9(146, 24, R("N", 12)),
    Amt(170, 1, R("O", 42)),
    Text(171, R("F", 5)),
    Amt(172, 1, R("O", 32)),
    Text(173, R("I", 4)),
    YesNo(174, R("A", 4)),
    Text(175, R("I", 2)),
    Text(176, R("K", 1)),
    Text(178, R("K", 3)),
    Text(179, R("K", 4)),
    Text(183, R("K", 10)),
    Text(187, R("I", 10)),
    Text(188, R("G", 2)),
    Text(189, R("B", 2)),
    Text(190, R("H", 5)),
    Text(197, R("C", 1)),
    YesNo(191, R("A", 7)),
};
const AnnualSlot kPage6[] = {
    Text(193, R("H", 2)),
};

template <std::size_t n>
constexpr AnnualPrintPage PageOf(const AnnualSlot (&rows)[n]) {
  return {rows, static_cast<int16_t>(n)};
}
const AnnualPrintPage kLayoutV20[] = {PageOf(kPage1), PageOf(kPage2), PageOf(kPage3),
                                      PageOf(kPage4), PageOf(kPage5), PageOf(kPage6)};

// Variant 19's number of a slot of variant 20.
int16_t Renumbered(int16_t slot) {
  switch (slot) {
    case 195: return 196;
    case 196: return 197;
    case 197: return 198;
    case 176: return 177;
    case 178: return 179;
    case 179: return 180;
    case 183: return 184;
    case 187: case 188: case 189: case 190: case 191: return static_cast<int16_t>(slot + 2);
    case 193: return 195;
    default: return slot >= 72 && slot <= 175 ? static_cast<int16_t>(slot + 1) : slot;
  }
}

// Variant 19's pages: variant 20's rows renumbered (a run keeps its fields;
// the runs across box 72 do not exist), box 72 the base before rounding and
// box 187 the PIT/WZ count.
struct PagesV19 {
  std::vector<AnnualSlot> rows[6];
  AnnualPrintPage pages[6];
  PagesV19() {
    for (int p = 0; p < 6; ++p) {
      for (int i = 0; i < kLayoutV20[p].count; ++i) {
        AnnualSlot row = kLayoutV20[p].slots[i];
        row.slot = Renumbered(row.slot);
        rows[p].push_back(row);
      }
      if (p == 2) rows[p].push_back(Amt(72, 1, R("O", 18)));
      if (p == 4) rows[p].push_back(Text(187, R("K", 6)));
      pages[p] = {rows[p].data(), static_cast<int16_t>(rows[p].size())};
    }
  }
};
const PagesV19& LayoutV19() {
  static const PagesV19 pages;
  return pages;
}

DbfField* Field(const AnnualPrintField& ref) {
  const std::string name = Pit36LFieldName(ref.pool, ref.number);
  return ref.table == kNext ? Pit36LNextField(name.c_str()) : Pit36LField(name.c_str());
}
char CharAt(const char* name, int at) {
  DbfField* f = Pit36LField(name);
  return f && at < static_cast<int>(f4len(f)) ? f4ptr(f)[at] : ' ';
}

bool IfCorrection(const AnnualPageRun&) { return CharAt("A01", 0) == '2'; }
bool IfExemption(const AnnualPageRun&) { return CharAt("A03", 0) == 'T'; }
bool IfRelief1(const AnnualPageRun&) { return CharAt("B04", 0) == 'T'; }
bool IfRelief2(const AnnualPageRun&) { return CharAt("B04", 1) == 'T'; }
bool IfRelief3(const AnnualPageRun&) { return CharAt("B04", 2) == 'T'; }
bool IfLosses(const AnnualPageRun&) { return Pit36LValue("O09") > 0; }
bool IfYear(const AnnualPageRun&) { return Pit36LValue("L02") != 0; }
bool IfEstateYear(const AnnualPageRun&) { return Pit36LValue("L03") != 0; }
bool (*const kConditions[kConditionCount])(const AnnualPageRun&) = {
    nullptr, IfCorrection, IfExemption, IfRelief1, IfRelief2, IfRelief3, IfLosses, IfYear, IfEstateYear};

bool Pit36LS() { return CharAt("TYP", 0) == kPit36LSForm; }

// Box 1: the NIP's digits.
void Identifier(const AnnualPageRun&, const AnnualSlot& slot) {
  copy_dekl_maxstring(slot.slot, 0, NipDigits(Pit36LField("D01")));
}
// Box 2: the reference number of the sent e-declaration of the year (the
// filing's, or the last sent correction's) of the return's form; the
// returns of 2013 have none.
std::string SentReference() {
  const int year = static_cast<int>(Pit36LValue("L01"));
  if (year <= 2013) return {};
  const char* sent = SentExportReference(Pit36LS() ? kRegisterPit36LS : kRegisterPit36L, year, 0,
                                         CharAt("A01", 0) == '2' ? 1 : 0, 0);
  return sent ? sent : "";
}
void ReferenceV20(const AnnualPageRun&, const AnnualSlot& slot) {
  // H04 as the status copy brought it, else the register's.
  std::string reference = Pit36LText("H04");
  if (reference.size() > 32) reference.resize(32);
  if (reference.empty()) reference = SentReference();
  if (!reference.empty()) copy_dekl_maxstring(slot.slot, 0, reference.c_str());
}
void ReferenceV19(const AnnualPageRun&, const AnnualSlot& slot) {
  const std::string reference = SentReference();
  if (!reference.empty()) copy_dekl_maxstring(slot.slot, 0, reference.c_str());
}
// Box 28: the business revenue with the PIT/ZG income (and in variant 20
// the addition to revenue of the continuation row).
void RevenueV20(const AnnualPageRun&, const AnnualSlot& slot) {
  copy_dekl_double(slot.slot, 0, Pit36LValue("O01") + Pit36LValue("O68") + Pit36LNextValue("O124"), 11, k2);
}
void RevenueV19(const AnnualPageRun&, const AnnualSlot& slot) {
  copy_dekl_double(slot.slot, 0, Pit36LValue("O01") + Pit36LValue("O68"), 11, k2);
}
const AnnualPrintForm& FormV10();
const AnnualPrintForm& FormV9();
const AnnualPrintForm& FormV15();
const AnnualPrintForm& FormV15S();

// Writes `text` into the template over the first `from` found on the row.
void OverTemplate(const AnnualPageRun& run, int row, const char* from, const char* text) {
  if (!run.templ || row < 1) return;
  char* line = run.templ + static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(run.width);
  const std::string found(line, static_cast<std::size_t>(run.width));
  const std::size_t at = found.find(from);
  if (at == std::string::npos) return;
  for (std::size_t i = 0; text[i] && at + i < found.size(); ++i) line[at + i] = text[i];
}
// The form's name and variant that its templates do not carry: PIT-36LS on
// the form of 2018 (its title and every footer on the drawn form, the name
// that does not apply struck out on the pre-printed one), variants 10 and 9
// on the pages of variant 11.
void Labels(const AnnualPageRun& run, const AnnualSlot&) {
  const int footer = run.form->rows;
  if (run.preprinted) {
    if (run.page == 1 && (run.form == &FormV15() || run.form == &FormV15S()) && run.templ) {
      const bool ls = run.form == &FormV15S();
      char* line = run.templ + 2 * run.width;
      for (int i = 0; i < (ls ? 7 : 9); ++i) line[(ls ? 1 : 8) + i] = '-';
    }
    return;
  }
  if (run.form == &FormV15S()) {
    if (run.page == 1) OverTemplate(run, 4, "PIT-36L ", "PIT-36LS");
    OverTemplate(run, footer, "PIT-36L ", "PIT-36LS");
  }
  if (run.form == &FormV10() && run.page <= 2) OverTemplate(run, footer, "(11)", "(10)");
  if (run.form == &FormV9() && run.page == 1) OverTemplate(run, footer, "(11)", "(9) ");
}

void (*const kRoutinesV20[kRoutineCount])(const AnnualPageRun&, const AnnualSlot&) = {
    nullptr, Identifier, ReferenceV20, RevenueV20, Labels};
void (*const kRoutinesV19[kRoutineCount])(const AnnualPageRun&, const AnnualSlot&) = {
    nullptr, Identifier, ReferenceV19, RevenueV19, Labels};

int Position() { return PositionPit36LContinuation() ? 1 : 0; }

AnnualPrintForm Form(const std::initializer_list<ResourceIdFunc>& pages, ResourceIdFunc slots,
                     int slotCount, const AnnualPrintPage* layout,
                     void (*const* routines)(const AnnualPageRun&, const AnnualSlot&)) {
  AnnualPrintForm f{};
  f.title = "PIT-36L";
  f.reportCode = "L36";
  f.pageCount = static_cast<int>(pages.size());
  f.drawnWidth = 129;
  f.blankWidth = 79;
  f.rows = 63;
  int i = 0;
  for (ResourceIdFunc p : pages) f.pages[i++] = p;
  f.blankPage = TaxResource<4>;
  f.slots = slots;
  f.slotCount = slotCount;
  const int x[6] = {218, 219, 220, 296, 321, 342}, y[6] = {221, 222, 223, 297, 322, 343};
  for (int p = 0; p < f.pageCount; ++p) {
    f.shiftX[p] = x[p];
    f.shiftY[p] = y[p];
  }
  f.printoutKind = 6;
  f.printoutSubkind = 5;
  f.ordZuSubkind = 10;
  f.ordZuCode = 3;
  f.returns = &AnnualReturnsBinding;
  f.purpose = R("A", 1);
  f.correction = '2';
  f.ordZuReasons = R("I", 5);
  f.manner = {0, nullptr, 0};
  f.spouseManners = "";
  f.field = Field;
  f.position = Position;
  f.layout = layout;
  f.conditions = kConditions;
  f.routines = routines;
  return f;
}

const AnnualPrintForm& FormV20() {
  static const AnnualPrintForm f =
      Form({TaxResource<2095>, TaxResource<2096>, TaxResource<2097>, TaxResource<2098>, TaxResource<2099>,
            TaxResource<215>},
           TaxResource<2093>, 197, kLayoutV20, kRoutinesV20);
  return f;
}
// Variant 19's slot table and templates take numbers of the family's own
// where the catalogue's (1134, 1136, 1137) are other prints'.
const AnnualPrintForm& FormV19() {
  static const AnnualPrintForm f =
      Form({TaxResource<674>, TaxResource<687>, TaxResource<1138>, TaxResource<1139>, TaxResource<1140>,
            TaxResource<1141>},
           TaxResource<673>, 198, LayoutV19().pages, kRoutinesV19);
  return f;
}

// The forms of 2013 to 2021, each with its pre-printed form's slots (the
// answer kept as option 224); the explanation of a correction is of form
// version 2 before 2016.
AnnualPrintForm OlderForm(const std::initializer_list<ResourceIdFunc>& pages, ResourceIdFunc slots,
                          ResourceIdFunc prePrinted, int slotCount, const AnnualPrintPage* layout, int ordZu = 3) {
  AnnualPrintForm f = Form(pages, slots, slotCount, layout, kRoutinesV19);
  f.slotsPrePrinted = prePrinted;
  f.formFlagKey = 224;
  f.ordZuCode = ordZu;
  return f;
}
const AnnualPrintForm& FormV18() {
  static const AnnualPrintForm f =
      OlderForm({TaxResource<948>, TaxResource<949>, TaxResource<950>, TaxResource<951>, TaxResource<952>},
                TaxResource<946>, TaxResource<947>, 194, kPrintLayoutV18);
  return f;
}
// Pages 2 and 3 of variant 17 and of variant 16 take free numbers of the
// module where the catalogue's are variant 19's.
const AnnualPrintForm& FormV17() {
  static const AnnualPrintForm f =
      OlderForm({TaxResource<686>, TaxResource<2380>, TaxResource<2381>, TaxResource<689>, TaxResource<690>},
                TaxResource<684>, TaxResource<685>, 194, kPrintLayoutV17);
  return f;
}
const AnnualPrintForm& FormV16() {
  static const AnnualPrintForm f =
      OlderForm({TaxResource<672>, TaxResource<2382>, TaxResource<2383>, TaxResource<675>}, TaxResource<670>,
                TaxResource<671>, 173, kPrintLayoutV16);
  return f;
}
const AnnualPrintForm& FormV15() {
  static const AnnualPrintForm f =
      OlderForm({TaxResource<312>, TaxResource<313>, TaxResource<314>, TaxResource<315>}, TaxResource<310>,
                TaxResource<311>, 163, kPrintLayoutV15);
  return f;
}
const AnnualPrintForm& FormV15S() {
  static const AnnualPrintForm f = [] {
    AnnualPrintForm s = FormV15();
    s.title = "PIT-36LS";
    return s;
  }();
  return f;
}
const AnnualPrintForm& FormV14() {
  static const AnnualPrintForm f = OlderForm({TaxResource<209>, TaxResource<210>, TaxResource<211>},
                                             TaxResource<207>, TaxResource<208>, 123, kPrintLayoutV14);
  return f;
}
const AnnualPrintForm& FormV12() {
  static const AnnualPrintForm f = OlderForm({TaxResource<198>, TaxResource<199>, TaxResource<200>},
                                             TaxResource<196>, TaxResource<197>, 123, kPrintLayoutV12);
  return f;
}
const AnnualPrintForm& FormV11() {
  static const AnnualPrintForm f = OlderForm({TaxResource<187>, TaxResource<188>, TaxResource<189>},
                                             TaxResource<185>, TaxResource<186>, 123, kPrintLayoutV11, 2);
  return f;
}
// Variant 10's slots take free numbers (the catalogue's 176-178 hold
// variant 19's screens).
const AnnualPrintForm& FormV10() {
  static const AnnualPrintForm f = OlderForm({TaxResource<187>, TaxResource<188>, TaxResource<2386>},
                                             TaxResource<2384>, TaxResource<2385>, 123, kPrintLayoutV10, 2);
  return f;
}
const AnnualPrintForm& FormV9() {
  static const AnnualPrintForm f = OlderForm({TaxResource<187>, TaxResource<321>, TaxResource<322>},
                                             TaxResource<319>, TaxResource<320>, 123, kPrintLayoutV9, 2);
  return f;
}
// 2018 to 2020: the variant of the return's own year; PIT-36LS on 2018's.
const AnnualPrintForm& FormByReturnYear() {
  const int year = static_cast<int>(Pit36LValue("L01"));
  if (Pit36LS()) return FormV15S();
  if (year >= 2020) return FormV17();
  if (year == 2019) return FormV16();
  if (year == 2018) return FormV15();
  return FormV14();
}

}  // namespace

struct Pit36LPrintLayout {
  const AnnualPrintForm& (*form)();
};
const Pit36LPrintLayout kPit36LPrintV20 = {FormV20};
const Pit36LPrintLayout kPit36LPrintV19 = {FormV19};
const Pit36LPrintLayout kPit36LPrintV18 = {FormV18};
const Pit36LPrintLayout kPit36LPrintV17 = {FormByReturnYear};
const Pit36LPrintLayout kPit36LPrintV14 = {FormV14};
const Pit36LPrintLayout kPit36LPrintV12 = {FormV12};
const Pit36LPrintLayout kPit36LPrintV11 = {FormV11};
const Pit36LPrintLayout kPit36LPrintV10 = {FormV10};
const Pit36LPrintLayout kPit36LPrintV9 = {FormV9};

int PrintPit36LReturn(const Pit36LVariant* variant, int fromList) {
  if (!variant || !variant->print) return 0;
  return PrintAnnualForm(variant->print->form(), fromList);
}

int ReprintPit36LArchive(const Pit36LVariant* variant) {
  if (!variant || !variant->print) return 0;
  return ReprintAnnualForm(variant->print->form());
}
