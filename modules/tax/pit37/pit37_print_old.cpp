// The printed PIT-37 forms of the working years 2015 to 2021 (variants 22
// to 28) on the annual returns' print frame: one row per layout gives the
// pages (tools/formgen/pit37_old_forms.py), the slot tables of the drawn
// and of the official form, the boxes of the first page and the rules where
// the variants differ; the boxes of the other pages are the variant's box
// map, so that every box prints the field its e-declaration writes.
#include <string>
#include <string_view>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/text/qstr.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit37/pit37_print.h"
#include "modules/tax/pit37/pit37_return.h"
#include "modules/tax/pit37/pit37_variants.h"
#include "modules/tax/returns/pit/pit36_print_slots.h"
#include "modules/tax/returns/pit/pit36_print_v29.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

using namespace pit36print;

// The extra places of the print (beside the boxes' own slots).
enum : int16_t {
  kMannerSquare2 = 161,
  kPurposeSquare2 = 164,
  kCorrectionSquare2 = 165,
  kPitDSpouse = 166,
  kPitDForm2 = 167,
  kSpouseAccount = 169,
  kBankCode = 170,
  kSpouseCard = 171,
  kProxy = 172,
  kSlots = 172,
};

enum : uint8_t {
  kIfCorrection = 1,
  kIfPitO,          // K05 above 0
  kIfCertificates,  // K12 above 0
  kIfPit2K,         // K03 above 0
  kIfPitDFiler,     // no PIT/D attached (K02 0) and A11 not '3'
  kIfSpousePitD,    // the same, with A11 '2'
  kIfRefundAccount, // A03 or A04 'T'
  kIfNumbered,      // the return of a year after 2014
  kConditionCount,
};
enum : uint8_t { kNoRoutine, kIdentifiers, kDocumentNumber, kPitDAttached, kSpouseOfPitD, kProxyName, kRoutineCount };

// One printed layout of the older variants.
struct OldLayout {
  int variant;               // the layout's first variant: 22, 25, 26, 28
  const Pit36BoxMap* boxes;  // the boxes of pages 2 to 4 (and the exempt revenues of page 1)
  int16_t pageStart[4];      // the first box of each page
  int16_t taxpayerFirst, spouseFirst, personBoxes;  // the personal data (13 with the post office)
  int16_t spouseRowsFirst, spouseRowsLast;           // the spouse's income rows (written only jointly)
  bool ownPurpose;           // the purpose is no box of the map (box 10)
  bool blocksConditional;    // the PIT/D and bank blocks only when they apply (26 on)
  bool numberAfter2014;      // box 3 only for a return of a year after 2014
  bool twoLinePitD;          // the drawn form writes H03 and H02 on two lines
  int proxyWidth;            // the official form's two lines of H04
  int ordZu;                 // the ORD-ZU variant
};

const OldLayout kLayouts[] = {
    {22, &kPit37BoxMapV22, {1, 37, 99, 130}, 11, 24, 13, 68, 98, true, false, true, false, 31, 2},
    {25, &kPit37BoxMapV25, {1, 35, 97, 116}, 11, 23, 12, 66, 96, true, false, true, false, 31, 3},
    {26, &kPit37BoxMapV26, {1, 40, 106, 125}, 12, 24, 12, 73, 105, false, true, true, true, 34, 3},
    {28, &kPit37BoxMapV28, {1, 42, 110, 129}, 12, 24, 12, 76, 109, false, true, false, true, 34, 3},
};

// The pages and slot tables of each variant (22 to 28): the variants of one
// layout differ in the footer's variant.
struct VariantResources {
  ResourceIdFunc pages[4];
  ResourceIdFunc slots, official;
};
template <int first>
constexpr VariantResources ResourcesFrom() {
  return {{TaxResource<first>, TaxResource<first + 1>, TaxResource<first + 2>, TaxResource<first + 3>},
          TaxResource<first + 4>,
          TaxResource<first + 5>};
}
const VariantResources kResources[7] = {ResourcesFrom<2540>(), ResourcesFrom<2546>(), ResourcesFrom<2552>(),
                                        ResourcesFrom<2558>(), ResourcesFrom<2564>(), ResourcesFrom<2570>(),
                                        ResourcesFrom<2576>()};

const OldLayout& LayoutOf(int variant) {
  const OldLayout* found = &kLayouts[0];
  for (const OldLayout& l : kLayouts)
    if (variant >= l.variant) found = &l;
  return *found;
}

DbfField* F(const char* name) { return Pit36Field(kPit36Return, name); }
char First(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
double Value(DbfField* f) { return f ? f4double(f) : 0; }
const OldLayout* g_printing = nullptr;

bool IfCorrection(const AnnualPageRun&) { return First(F("A02")) == '2'; }
bool IfPitO(const AnnualPageRun&) { return Value(F("K05")) > 0; }
bool IfCertificates(const AnnualPageRun&) { return Value(F("K12")) > 0; }
bool IfPit2K(const AnnualPageRun&) { return Value(F("K03")) > 0; }
bool IfPitDFiler(const AnnualPageRun&) {
  return !g_printing || !g_printing->blocksConditional || (Value(F("K02")) <= 0 && First(F("A11")) != '3');
}
bool IfSpousePitD(const AnnualPageRun& run) { return IfPitDFiler(run) && First(F("A11")) == '2'; }
bool IfRefundAccount(const AnnualPageRun&) {
  return !g_printing || !g_printing->blocksConditional || First(F("A03")) == 'T' || First(F("A04")) == 'T';
}
bool IfNumbered(const AnnualPageRun&) {
  DbfField* year = F("L01");
  return !g_printing || !g_printing->numberAfter2014 || (year && f4int(year) > 2014);
}
bool (*const kConditions[kConditionCount])(const AnnualPageRun&) = {
    nullptr, IfCorrection, IfPitO, IfCertificates, IfPit2K, IfPitDFiler, IfSpousePitD, IfRefundAccount, IfNumbered};

// Box 3: the reference number the e-filing service gave the return's sent
// e-declaration (H06 is not read by these variants).
void DocumentNumber(const AnnualPageRun&, const AnnualSlot& slot) {
  DbfField* year = F("L01");
  const bool correction = First(F("A02")) == '2';
  const char* number = SentExportReference(kPit37RegisterKind, year ? f4int(year) : 0, 0, correction ? 1 : 0, 0);
  if (number && *number) copy_dekl_maxstring(slot.slot, 0, number);
}
void PitDAttached(const AnnualPageRun&, const AnnualSlot& slot) {
  if (Value(F("K02")) > 0) copy_dekl_maxstring(slot.slot, 0, "1");
}
// The spouse of the PIT/D with the office: joined and wrapped on the
// official form (72) and on the drawn form before variant 26 (117), on two
// lines from variant 26.
void SpouseOfPitD(const AnnualPageRun& run, const AnnualSlot& slot) {
  DbfField* who = F("H03");
  DbfField* office = F("H02");
  if (!run.preprinted && g_printing && g_printing->twoLinePitD) {
    copy_dekl_maxfield(slot.slot, 0, who);
    copy_dekl_maxfield(slot.slot, 1, office);
    return;
  }
  const std::string text = who && office ? TrimFldsToQStr_(who, office, nullptr) : "";
  const int width = run.preprinted ? 72 : 117;
  if (!text.empty()) copy_dekl_splitstring(slot.slot, text.c_str(), width, width);
}
// The proxy: as stored on the drawn form, in two lines on the official one.
void ProxyName(const AnnualPageRun& run, const AnnualSlot& slot) {
  DbfField* proxy = F("H04");
  if (!run.preprinted) {
    copy_dekl_maxfield(slot.slot, 0, proxy);
    return;
  }
  const std::string text = FldQStr(proxy, kQsTrimLeft | kQsTrimRight);
  const int width = g_printing ? g_printing->proxyWidth : 34;
  if (!text.empty()) copy_dekl_splitstring(slot.slot, text.c_str(), width, width);
}
void (*const kRoutines[kRoutineCount])(const AnnualPageRun&, const AnnualSlot&) = {
    nullptr, Pit36PrintIdentifiers, DocumentNumber, PitDAttached, SpouseOfPitD, ProxyName};

AnnualPrintField Ref(const Pit36FieldRef& f) { return {static_cast<uint8_t>(f.table), f.pool, f.number}; }
bool Is(const Pit36FieldRef& f, const char* pool, int number) {
  return f.table == kPit36Return && f.pool && std::string_view(f.pool) == pool && f.number == number;
}

// The slots of one box of the map.
void AddBox(const OldLayout& l, const Pit36Box& b, std::vector<AnnualSlot>& out) {
  const int16_t n = b.number;
  const bool second = std::string_view(b.suffix) == "_2";
  const AnnualPrintField f = Ref(b.field);
  if (b.source == kPit36BoxRegister) {
    out.push_back(Mark(n, R("A", 2), '1'));
    out.push_back(Of(kSlotMarkUnless, kPurposeSquare2, P, R("A", 2), '1'));
    return;
  }
  if (b.source == kPit36BoxJoined) {
    out.push_back(Routine(n, kSpouseOfPitD, kIfSpousePitD));
    return;
  }
  if (b.source != kPit36BoxField || !b.field.pool) return;
  const uint8_t person =
      b.person == 'M' && n >= l.spouseRowsFirst && n <= l.spouseRowsLast ? kSlotSpouse : kSlotReturn;
  if (b.field.table != kPit36Return) {
    out.push_back(Amt(n, 1, person, f));
    return;
  }
  const std::string_view pool = b.field.pool;
  if (Is(b.field, "A", 1)) {
    out.push_back(Mark(n, f, '1'));
    for (char c = '2'; c <= '4'; ++c) out.push_back(Mark(kMannerSquare2 + (c - '2'), f, c));
  } else if (Is(b.field, "A", 7)) {
    out.push_back(Mark(n, f, '1', kIfCorrection));
    out.push_back(Of(kSlotMarkUnless, kCorrectionSquare2, P, f, '1', kIfCorrection));
  } else if (Is(b.field, "A", 11)) {
    out.push_back(Mark(n, f, '1', kIfPitDFiler));
    out.push_back(Mark(kPitDSpouse, f, '2', kIfPitDFiler));
  } else if (Is(b.field, "A", 12)) {
    out.push_back(Mark(n, f, '1', kIfPitDFiler));
    out.push_back(Mark(kPitDForm2, f, '2', kIfPitDFiler));
    out.push_back(Mark(kPitDForm2 + 1, f, '3', kIfPitDFiler));
  } else if (pool == "A") {
    const bool account = Is(b.field, "A", 3) || Is(b.field, "A", 4);
    const int16_t slot = !second ? n : static_cast<int16_t>(Is(b.field, "A", 4) ? kSpouseAccount : kSpouseCard);
    out.push_back(Of(kSlotYesNo, slot, P, f, 0, account ? uint8_t{kIfRefundAccount} : kEvery));
  } else if (pool == "K") {
    if (Is(b.field, "K", 2)) {
      out.push_back(Routine(n, kPitDAttached));
    } else {
      const uint8_t when = Is(b.field, "K", 5) ? kIfPitO : Is(b.field, "K", 12) ? kIfCertificates : kIfPit2K;
      AnnualSlot count = Attachments(n, f);
      count.condition = when;
      out.push_back(count);
    }
  } else if (pool == "N") {
    out.push_back(Whole(n, person, f));
  } else if (pool == "O") {
    out.push_back(Amt(n, 1, person, f));
  } else {
    // Texts: the bank's block under its condition.
    const bool bank = Is(b.field, "G", 3) || Is(b.field, "F", 12) || Is(b.field, "H", 5) || Is(b.field, "D", 3) ||
                      Is(b.field, "B", 4);
    out.push_back(Text(second ? int16_t{kBankCode} : n, P, f, bank ? uint8_t{kIfRefundAccount} : kEvery));
  }
}

// The page rows of a layout, made once.
struct Built {
  std::vector<AnnualSlot> rows[4];
  AnnualPrintPage pages[4];
  AnnualPrintForm form;
};

int Position() { return PositionPit37Amounts() ? 1 : 0; }

Built* Build(const OldLayout& l, int variant) {
  auto* b = new Built{};
  std::vector<AnnualSlot>& p1 = b->rows[0];
  p1.push_back(Routine(1, kIdentifiers));
  p1.push_back(Routine(3, kDocumentNumber, kIfNumbered));
  p1.push_back(Text(5, P, R("L", 1)));
  p1.push_back(Text(9, P, R("H", 1)));
  if (l.ownPurpose) {
    p1.push_back(Mark(10, R("A", 2), '1'));
    p1.push_back(Of(kSlotMarkUnless, kPurposeSquare2, P, R("A", 2), '1'));
  }
  struct Person {
    const char* pool;
    int16_t number;
  };
  static const Person kTaxpayer[] = {{"F", 1}, {"E", 1}, {"DA", 1}, {"G", 1}, {"E", 2}, {"F", 2}, {"F", 3},
                                     {"F", 10}, {"C", 1}, {"C", 2}, {"F", 4}, {"B", 1}, {"E", 4}};
  static const Person kSpouse[] = {{"F", 5}, {"E", 5}, {"DA", 2}, {"G", 2}, {"E", 6}, {"F", 6}, {"F", 7},
                                   {"F", 11}, {"C", 3}, {"C", 4}, {"F", 8}, {"B", 2}, {"E", 8}};
  for (int i = 0; i < l.personBoxes; ++i)
    for (int s = 0; s < 2; ++s) {
      const Person& who = s ? kSpouse[i] : kTaxpayer[i];
      const int16_t slot = static_cast<int16_t>((s ? l.spouseFirst : l.taxpayerFirst) + i);
      const bool date = std::string_view(who.pool) == "DA";
      p1.push_back(Of(date ? kSlotDate : kSlotText, slot, s ? kSlotSpouse : kSlotReturn, R(who.pool, who.number)));
    }
  for (int i = 0; i < l.boxes->count; ++i) {
    const Pit36Box& box = l.boxes->boxes[i];
    int page = 0;
    for (int p = 1; p < 4; ++p)
      if (box.number >= l.pageStart[p]) page = p;
    AddBox(l, box, b->rows[page]);
  }
  // Variant 25 writes its bank block, which its map leaves to the writer's
  // own routine, whatever the answers.
  if (l.variant == 25) {
    std::vector<AnnualSlot>& p4 = b->rows[3];
    p4.push_back(Of(kSlotYesNo, 135, P, R("A", 3)));
    p4.push_back(Of(kSlotYesNo, kSpouseAccount, P, R("A", 4)));
    p4.push_back(Text(136, P, R("G", 3)));
    p4.push_back(Text(137, P, R("F", 12)));
    p4.push_back(Text(138, P, R("H", 5)));
    p4.push_back(Text(kBankCode, P, R("D", 3)));
    p4.push_back(Of(kSlotYesNo, 139, P, R("A", 5)));
    p4.push_back(Of(kSlotYesNo, kSpouseCard, P, R("A", 6)));
  }
  b->rows[3].push_back(Routine(kProxy, kProxyName));
  for (int p = 0; p < 4; ++p) b->pages[p] = {b->rows[p].data(), static_cast<int16_t>(b->rows[p].size())};
  const VariantResources& r = kResources[variant - 22];
  b->form = AnnualPrintForm{"PIT-37",
                            "P37",
                            4,
                            129,
                            79,
                            63,
                            {r.pages[0], r.pages[1], r.pages[2], r.pages[3]},
                            TaxResource<4>,
                            r.slots,
                            r.official,
                            kSlots,
                            291,
                            {283, 284, 285, 286},
                            {287, 288, 289, 290},
                            6,
                            11,
                            13,
                            variant == 23 ? 3 : l.ordZu,
                            &AnnualReturnsBinding,
                            R("A", 2),
                            '2',
                            R("I", 5),
                            R("A", 1),
                            "23",
                            Field,
                            Position,
                            b->pages,
                            kConditions,
                            kRoutines};
  return b;
}

}  // namespace

const AnnualPrintForm& Pit37OldPrintForm(int variant) {
  // One form per variant (22 to 28): the ORD-ZU variant differs within a
  // layout.
  static Built* built[7] = {};
  const int i = variant < 22 ? 0 : variant > 28 ? 6 : variant - 22;
  if (!built[i]) built[i] = Build(LayoutOf(22 + i), 22 + i);
  return built[i]->form;
}

namespace {
int PrintOld(int variant, int fromMenu) {
  const OldLayout* outer = g_printing;
  g_printing = &LayoutOf(variant);
  const int rc = PrintAnnualForm(Pit37OldPrintForm(variant), fromMenu);
  g_printing = outer;
  return rc;
}
int ReturnVariant() {
  DbfField* year = F("L01");
  const Pit37Variant* v = FindPit37Variant(year ? f4int(year) : 0);
  return v ? v->variant : 24;
}
}  // namespace

int PrintPit37FormV28(int fromMenu) { return PrintOld(28, fromMenu); }
// Variants 25 to 27 by the return's year; another year prints variant 24.
int PrintPit37FormV27(int fromMenu) {
  Position();
  const int v = ReturnVariant();
  return PrintOld(v >= 25 && v <= 27 ? v : 24, fromMenu);
}
int PrintPit37FormV24(int fromMenu) {
  Position();
  const int v = ReturnVariant();
  return PrintOld(v >= 22 && v <= 24 ? v : 24, fromMenu);
}
