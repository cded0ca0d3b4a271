// The VAT code lists shared by the modules (see code_lists.h).
#include "common/vat/code_lists.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/fields.h"
#include "common/vat/vat_kinds.h"
#include "env/text/cp_literal.h"

namespace {

using quil::cp::kLiteral;
using quil::cp::Utf8Literal;

// A blank text of N characters.
template <std::size_t N>
struct BlankText {
  // One byte more than N for the terminator, so the blank can stand in a list like the other
  // texts.
  char text[N + 1];
  // text() zeroes the whole array first; the loop then overwrites only the first N bytes and
  // text[N] stays the closing zero.
  constexpr BlankText() : text() {
    for (std::size_t i = 0; i < N; ++i) text[i] = ' ';
  }
};

// Measured at compile time on the converted text, so the width counts bytes of the code page and
// not of the UTF-8 source, where a Polish letter takes two.
constexpr std::size_t Length(const char* s) { return std::char_traits<char>::length(s); }

// A plain list of the items (UTF-8 in the source, code page in the list):
// the blank entry as wide as the widest item, the items, a null.
template <Utf8Literal... S>
struct Plain {
  // Taken over all the items, so a list needs at least one. For "1. NETTO" and "2. BRUTTO" the
  // width is 9, the length of the longer.
  static constexpr std::size_t kWidth = std::max({Length(kLiteral<S>.text)...});
  // A static member, because kItems keeps a pointer to its text for the whole run of the program.
  static constexpr BlankText<kWidth> kBlank{};
  // The blank at index 0 makes the index of an item equal to its 1-based position: item k is
  // kItems[k]. The closing null is what ends the loops over a list, so an item must not be a null
  // pointer.
  static constexpr const char* kItems[] = {kBlank.text, kLiteral<S>.text..., nullptr};
};

}  // namespace

// ---- document kinds ----------------------------------------------------------------------

const CodeList PurchaseKindShortList = Plain<"1. FV", "2. RA", "3. FK", "4. RK", "5. FR", "6. MP">::kItems;
// The position is the purchase kind here, in the short list and in the names list: 5 is FR and 6
// is MP in each. An item added or moved in one of them has to be moved in the others and in the
// pairs below.
const CodeList PurchaseKindList =
    Plain<"1. FAKTURA                 -FV", "2. RACHUNEK                -RA", "3. FAKTURA KORYGUJĄCA      -FK",
          "4. RACHUNEK KOREKTA        -RK", "5. FAKTURA VAT RR          -FR", "6. FAKTURA mały podatnik   -MP">::kItems;
const CodeList PurchaseKindNames = Plain<"1. FAKTURA", "2. RACHUNEK", "3. FAKTURA KORYGUJĄCA", "4. RACHUNEK KOREKTA",
                                         "5. FAKTURA VAT RR", "6. FAKTURA mały podatnik">::kItems;
namespace {
// A paired table has no blank entry in front: the first item is at index 0 and its code stands
// beside it. The entry with the null text ends it.
constexpr CodeListEntry kPurchaseKindShortPairs[] = {{"1. FV", 1}, {"2. RA", 2}, {"3. FK", 3}, {"4. RK", 4},
                                                     {"5. FR", 5}, {"6. MP", 6}, {nullptr, 0}};
}  // namespace
const CodeListPairs PurchaseKindShortPairs = kPurchaseKindShortPairs;
// The positions of this list are not purchase kinds: its second item is kind 6 and its fourth is
// kind 3. A choice goes through PurchaseKindFromList2024 before it is stored, and a stored kind
// through PurchaseKindToList2024 before it is shown.
const CodeList PurchaseKindList2024 =
    Plain<"1. FAKTURA", "2. FAKTURA mały podatnik", "3. FAKTURA VAT RR", "4. KOREKTA">::kItems;

namespace {
// Indexed by the position in PurchaseKindList2024, with index 0 as a filler, so it must follow the
// order of that list. Kinds 2 and 4 have no place in it.
constexpr int kPurchaseKindsOf2024List[] = {0, 1, 6, 5, 3};
}  // namespace

// Any position outside 1 to 4 gives 0, which also covers a menu result of 0; position 2 gives kind
// 6.
int PurchaseKindFromList2024(int position) { return position >= 1 && position <= 4 ? kPurchaseKindsOf2024List[position] : 0; }

// Searches the same table backwards: kind 5 is found at position 3. It does not keep every kind: 4
// has no place, comes out as position 1, and would return from PurchaseKindFromList2024 as kind 1.
int PurchaseKindToList2024(int kind) {
  // Starts at 1 to pass over the filler; otherwise kind 0 would match it and give position 0
  // instead of the default 1.
  for (int p = 1; p <= 4; ++p)
    if (kPurchaseKindsOf2024List[p] == kind) return p;
  return 1;
}

// Three of the purchase kinds under positions of their own: 1 is kind 1, 2 is kind 5 and 3 is kind
// 6. The two functions below convert, and depend on this order.
const CodeList CorrectedKindList = Plain<"1. FAKTURA", "2. FAKTURA VAT RR", "3. FAKTURA mały podatnik">::kItems;
const char* const kCorrectedKindTitle = " WYBIERZ TYP KORYGOWANEGO DOKUMENTU";

// Positions 0 and 1 are the same as the kind; from 2 on the kind is 3 higher, so 2 gives 5 and 3
// gives 6. There is no upper check: the caller passes a position of the list, at most 3.
int CorrectedKindFromListPos(int position) { return position < 2 ? position : position + 3; }

// The way back: 5 gives 2 and 6 gives 3. Kinds the list does not offer, 0 included, fall on the
// first item.
int CorrectedKindToListPos(int kind) {
  switch (kind) {
    case 5: return 2;
    case 6: return 3;
    default: return 1;
  }
}

// After 9 the items go on with letters, so that the mark in front stays one character: "a." is
// position 10 and "e." is position 14.
const CodeList SalesKindShortList =
    Plain<"1. FV", "2. RU", "3. FK", "4. RK", "5. BR", "6. PF", "7. MP", "8. FM", "9. FP", "a. ZP", "b. FZ", "c. KZ",
          "d. ZB", "e. KP">::kItems;
namespace {
// The letters are only for the reader; the stored code is the number beside the text, "b. FZ"
// being 11.
constexpr CodeListEntry kSalesKindCodes[] = {
    {"1. FV", 1},  {"2. RA", 2},  {"3. FK", 3},  {"4. RK", 4},  {"5. BR", 5},  {"6. PF", 6},  {"7. MP", 7},  {"8. FM", 8},
    {"9. FP", 9},  {"a. ZP", 10}, {"b. FZ", 11}, {"c. KO", 12}, {"d. ZB", 13}, {"e. KP", 14}, {nullptr, 0}};
// Codes 1 to 8 have the same texts as in kSalesKindCodes, but 9 is FZ here and FP there, where FZ
// is 11. A stored 9 can therefore be read only when it is known which of the two tables it belongs
// to.
constexpr CodeListEntry kSalesKindCodesOld[] = {{"1. FV", 1}, {"2. RA", 2}, {"3. FK", 3}, {"4. RK", 4}, {"5. BR", 5},
                                                {"6. PF", 6}, {"7. MP", 7}, {"8. FM", 8}, {"9. FZ", 9}, {nullptr, 0}};
}  // namespace
const CodeListPairs SalesKindCodes = kSalesKindCodes;
const CodeList SalesKindNames =
    Plain<"1. FAKTURA", "2. RACHUNEK", "3. KOREKTA faktury", "4. KOREKTA rachunku", "5. SPRZEDAŻ bezrachunkowa",
          "6. FAKTURA PRO FORMA", "7. FAKTURA mały podatnik", "8. FAKTURA marża", "9. FAKTURA do paragonu",
          "a. ZALICZKOWA do paragonu", "b. FAKTURA zaliczkowa", "c. FAKTURA końcowa", "d. FAKTURA zbiorcza",
          "e. FAKTURA końcowa parag.">::kItems;
const CodeList SalesKindShortOld =
    Plain<"1. FV", "2. RA", "3. FK", "4. RK", "5. BR", "6. PF", "7. MP", "8. FM", "9. FZ">::kItems;
const CodeListPairs SalesKindCodesOld = kSalesKindCodesOld;

// Only the value 1 selects the older numbering; every other value, 0 included, gets the table of
// 14 kinds. Use it whenever a stored sales kind is turned into text, since code 9 differs between
// the tables.
CodeListPairs SalesKindCodesOfDocument(int akt) { return akt == 1 ? SalesKindCodesOld : SalesKindCodes; }

// The eight items common to two pick lists, as a macro because they are spliced into a template's
// argument list. The padding sets the two-letter symbols in one column, so a changed text has to
// keep its length.
#define QV_SALES_PICK_1_8                                                                                        \
  "1. FAKTURA                FV", "2. RACHUNEK               RA", "3. FAKTURA KORYGUJĄCA     FK",                \
      "4. RACHUNEK KORYGUJĄCY    RK", "5. SPRZEDAŻ BEZRACHUNKOWA BR", "6. FAKTURA PRO FORMA      PF",            \
      "7. FAKTURA mały podatnik  MP", "8. FAKTURA marża          FM"
// The same eight kinds without symbols. The order has to stay that of the macro above, so that a
// position means the same kind with and without the symbol column.
#define QV_SALES_PICK_NAMES_1_8                                                                                  \
  "1. FAKTURA", "2. RACHUNEK", "3. FAKTURA KORYGUJĄCA", "4. RACHUNEK KORYGUJĄCY", "5. SPRZEDAŻ BEZRACHUNKOWA",   \
      "6. FAKTURA PRO FORMA", "7. FAKTURA mały podatnik", "8. FAKTURA marża"
// Position 9 is FZ in this list but FP in SalesKindPickBasic, so a chosen 9 has to be interpreted
// by the list that was shown.
const CodeList SalesKindPick =
    Plain<QV_SALES_PICK_1_8, "9. FAKTURA ZALICZKOWA     FZ", "a. ZALICZKOWA do paragonu FP">::kItems;
const CodeList SalesKindPickBasic = Plain<QV_SALES_PICK_1_8, "9. FAKTURA do paragonu    FP">::kItems;
const CodeList SalesKindPickNames =
    Plain<QV_SALES_PICK_NAMES_1_8, "9. FAKTURA ZALICZKOWA", "a. ZALICZKOWA do paragonu">::kItems;
// Differs from SalesKindPickNames in both items after the eighth, so positions 9 and 10 of the two
// lists are not interchangeable.
const CodeList SalesKindPickNamesBasic =
    Plain<QV_SALES_PICK_NAMES_1_8, "9. FAKTURA do paragonu", "a. KOŃCOWA do paragonu">::kItems;
#undef QV_SALES_PICK_1_8
#undef QV_SALES_PICK_NAMES_1_8
// Grouped in an order of its own, so a position is not a sales kind code: the second item is MP,
// which is code 7 in SalesKindCodes, and the sixth is RA, code 2.
const CodeList SalesKindPickShort =
    Plain<"1. FAKTURA                FV", "2. FAKTURA mały podatnik  MP", "3. FAKTURA marża          FM",
          "4. KOREKTA faktury        FK", "5. SPRZEDAŻ bezrachunkowa BR", "6. RACHUNEK               RA",
          "7. KOREKTA rachunku       RK">::kItems;
const CodeList SalesKindPick2024 =
    Plain<"1. FAKTURA               FV", "2. FAKTURA mały podatnik MP", "3. FAKTURA marża         FM">::kItems;
// Positions here are not codes either. Against SalesKindCodes the five items are 11, 10, 9, 3 and
// 6.
const CodeList SalesKindPickSpecial2024 =
    Plain<"1. FAKTURA zaliczkowa     FZ", "2. ZALICZKOWA do paragonu ZP", "3. FAKTURA do paragonu    FP",
          "4. KOREKTA                FK", "5. FAKTURA PRO FORMA      PF">::kItems;
const CodeList ReceiptInvoiceKinds = Plain<"1. FAKTURA", "2. FAKTURA mały podatnik", "3. FAKTURA marża">::kItems;
const CodeList ReceiptAdvanceKinds =
    Plain<"1. FAKTURA zaliczkowa", "2. ZALICZKOWA do paragonu", "3. FAKTURA do paragonu">::kItems;
// The first three items are those of ReceiptInvoiceKinds in the same order, so positions 1 to 3
// can be handled alike for both lists.
const CodeList ReceiptInvoiceKinds4 =
    Plain<"1. FAKTURA", "2. FAKTURA mały podatnik", "3. FAKTURA marża", "4. FAKTURA do paragonu">::kItems;
const CodeList SummaryDocKinds =
    Plain<"1. FAKTURA                -FV", "2. RACHUNEK               -RA", "3. FAKTURA do paragonu    -FP">::kItems;

namespace {
// The _cp suffix turns the UTF-8 source text into the code page, the work that Plain does for the
// unpaired lists.
const CodeListEntry kAdvanceGroupPairs[] = {{"1. FAKTURY ZALICZKOWE"_cp, 1},
                                            {"2. FAKTURY PRO FORMA"_cp, 2},
                                            {"3. FAKTURY ZALICZKOWE do paragonu"_cp, 3},
                                            {nullptr, 0}};
const CodeListEntry kFinalInvoiceKindPairs[] = {
    {"1. KOŃCOWA"_cp, 1}, {"2. ZBIORCZA"_cp, 2}, {"3. KOŃCOWA paragon"_cp, 3}, {nullptr, 0}};
// The second item stores 0, so 0 is a real choice here. The end of a paired table has to be
// recognised by its null text and not by a zero code.
const CodeListEntry kAuxiliaryEntryKindPairs[] = {
    {"1. SPRZEDAŻ wg RAPORTU KASOWEGO"_cp, 1}, {"2. INNA SPRZEDAŻ"_cp, 0}, {nullptr, 0}};
const CodeListEntry kProofKindPairs[] = {{"1. WEWNĘTRZNY"_cp, 1},
                                         {"2. KSIĘGOWY"_cp, 2},
                                         {"3. DOSTAWY"_cp, 3},
                                         {"4. WYKSIĘGOWANIA"_cp, 4},
                                         {"5. ZMNIEJSZENIA KOSZTÓW"_cp, 5},
                                         {"6. ZWIĘKSZENIA KOSZTÓW"_cp, 6},
                                         {"7. ZWIĘKSZENIA PRZYCHODÓW"_cp, 7},
                                         {nullptr, 0}};
}  // namespace
const CodeListPairs AdvanceGroupPairs = kAdvanceGroupPairs;
const CodeListPairs FinalInvoiceKindPairs = kFinalInvoiceKindPairs;
const CodeList SalesDocumentSortList = Plain<"1. ZWYKŁY", "2. WEWNĘTRZNY">::kItems;
// Extends the list above by a third item and leaves positions 1 and 2 as they are, so the two can
// be exchanged without converting a code.
const CodeList SalesDocumentSortListWithReceipts = Plain<"1. ZWYKŁY", "2. WEWNĘTRZNY", "3. DO PARAGONU">::kItems;
const CodeListPairs AuxiliaryEntryKindPairs = kAuxiliaryEntryKindPairs;
const CodeList SummaryErrorMarkList = Plain<"1. BŁĄD DOKUMENTU">::kItems;
const CodeListPairs ProofKindPairs = kProofKindPairs;

// ---- transaction types --------------------------------------------------------------------

const CodeList AcquisitionTypeList =
    Plain<"1. KRAJOWE", "2. WNT towarów", "3. IMPORT usług", "4. PŁATNIK NABYWCA", "5. IMPORT towarów art. 33a",
          "6. IMPORT towarów", "7. IMPORT usług art. 28b", "8. WNT środków transportu", "9. WNT paliw",
          "a. WNT trójstronne towarów", "b. WNT trójstronne śr. tran.", "c. WNT trójstronne paliw",
          "d. WNT trójstr. drugi podatnik">::kItems;
// The same 13 types as AcquisitionTypeList in another order: "3. WNT środków transportu" is type
// 8. Positions are turned into types by AcquisitionTypeFromListPos, so the order has to agree with
// kTypeAtPosition.
const CodeList AcquisitionTypePick =
    Plain<"1. KRAJOWE", "2. WNT towarów", "3. WNT środków transportu", "4. WNT paliw", "5. IMPORT usług",
          "6. IMPORT usług art.28b", "7. IMPORT towarów", "8. IMPORT towarów art.33a", "9. PŁATNIK NABYWCA",
          "a. WNT trójstronne towarów", "b. WNT trójstronne śr. tran.", "c. WNT trójstronne paliw",
          "d. WNT trójstr. drugi podatnik">::kItems;

namespace {
// The type at each position of the 2024 pick list.
constexpr int kTypeAtPosition[] = {0, 1, 2, 8, 9, 3, 7, 6, 5, 4, 10, 11, 12, 13};

// Carries the order of the pick list together with the stored types, which makes it a second copy
// of kTypeAtPosition: the ninth pair stores 4, as kTypeAtPosition[9] does. Change the list, the
// array and these pairs together.
#define QV_ACQUISITION_PAIRS                                                                                     \
  {"1. KRAJOWE"_cp, 1}, {"2. WNT towarów"_cp, 2}, {"3. WNT środków transportu"_cp, 8}, {"4. WNT paliw"_cp, 9},   \
      {"5. IMPORT usług"_cp, 3}, {"6. IMPORT usług art.28b"_cp, 7}, {"7. IMPORT towarów"_cp, 6},                 \
      {"8. IMPORT towarów art.33a"_cp, 5}, {"9. PŁATNIK NABYWCA"_cp, 4}, {"a. WNT trójstronne towarów"_cp, 10},   \
      {"b. WNT trójstronne śr. tran."_cp, 11}, {"c. WNT trójstronne paliw"_cp, 12},                               \
      {"d. WNT trójstr. drugi podatnik"_cp, 13}
const CodeListEntry kAcquisitionTypePickPairs[] = {QV_ACQUISITION_PAIRS, {nullptr, 0}};
// The pick pairs with a leading entry that stores 0, for a form where the type may be left unset.
// It moves every type one index further than in kAcquisitionTypePickPairs; the stored codes are
// the same.
const CodeListEntry kAcquisitionTypeEntryPairs[] = {{"0. nieustawiony", 0}, QV_ACQUISITION_PAIRS, {nullptr, 0}};
#undef QV_ACQUISITION_PAIRS
// Here the number in the text, the position and the code agree, unlike in the pick pairs, where
// type 4 is shown as the ninth item.
const CodeListEntry kAcquisitionTypePairsOld[] = {{"1. KRAJOWE", 1},
                                                  {"2. WEWNĄTRZWSPÓLNOTOWE"_cp, 2},
                                                  {"3. IMPORT USŁUG"_cp, 3},
                                                  {"4. PŁATNIK - NABYWCA"_cp, 4},
                                                  {"5. IMPORT TOWARÓW art.33a"_cp, 5},
                                                  {"6. IMPORT TOWARÓW"_cp, 6},
                                                  {nullptr, 0}};
}  // namespace
const CodeListPairs AcquisitionTypePickPairs = kAcquisitionTypePickPairs;
const CodeListPairs AcquisitionTypeEntryPairs = kAcquisitionTypeEntryPairs;

// Finds the place of a stored type in AcquisitionTypePick: type 8 is at position 3, type 4 at
// position 9.
int AcquisitionTypeToListPos(int type) {
  // Values outside 1 to 13 go through unchanged, so an unset 0 stays 0 and selects no item.
  if (type < 1 || type > 13) return type;
  for (int p = 1; p <= 13; ++p)
    if (kTypeAtPosition[p] == type) return p;
  // Not reached while kTypeAtPosition holds each type from 1 to 13 exactly once; the table has to
  // keep that property, or two types would share a position.
  return type;
}

// The inverse of AcquisitionTypeToListPos: position 3 gives type 8. A position outside the list
// comes back as it is, so 0 stays 0.
int AcquisitionTypeFromListPos(int position) {
  return position >= 1 && position <= 13 ? kTypeAtPosition[position] : position;
}

const CodeList AcquisitionTypeListOld =
    Plain<"1. KRAJOWE", "2. WEWNĄTRZWSPÓLNOTOWE", "3. IMPORT USŁUG", "4. PŁATNIK - NABYWCA",
          "5. IMPORT TOWARÓW art.33a", "6. IMPORT TOWARÓW">::kItems;
const CodeListPairs AcquisitionTypePairsOld = kAcquisitionTypePairsOld;

const char* const kDeliveryTitle = " DOSTAWA";
// The year is a fixed argument: these two names stand for the lists as of 2024 and of 2023,
// whatever year the program works in.
const CodeList DeliveryTypeList = SupplyTypeList(2024);
const CodeList DeliveryTypeListOld = SupplyTypeList(2023);
namespace {
// The codes are characters and not numbers: '5' is 53, so a lookup with the integer 5 does not
// find "5. UE-usługi".
const CodeListEntry kDeliveryTypePairs[] = {{"1. KRAJOWA", '1'},
                                            {"2. WDT", '2'},
                                            {"3. EKSPORT", '3'},
                                            {"4. OSS", '4'},
                                            {"5. UE-usługi"_cp, '5'},
                                            {"6. POZA KRAJEM", '6'},
                                            {"7. WDT trójstronna"_cp, '7'},
                                            {"8. ZWROT podróżnym"_cp, '8'},
                                            {"9. WDT trójstr. drugi podatnik"_cp, '9'},
                                            {nullptr, 0}};
const CodeListEntry kDeliveryTypePairsOld[] = {{"1. KRAJOWA", '1'},
                                               {"2. WEWNĄTRZWSPÓLNOTOWA"_cp, '2'},
                                               {"3. EKSPORT", '3'},
                                               {"4. OSS", '4'},
                                               {nullptr, 0}};
const CodeListEntry kDeliveryTypePairsNoOss[] = {
    {"1. KRAJOWA", '1'}, {"2. WEWNĄTRZWSPÓLNOTOWA"_cp, '2'}, {"3. EKSPORT", '3'}, {nullptr, 0}};
// A selection of the kinds, numbered anew for display while the stored characters stay those of
// kDeliveryTypePairs: "4. UE-usługi" stores '5' and "6. ZWROT podróżnym" stores '8'. The code must
// be taken from the pair and not from the number in the text.
const CodeListEntry kDeliveryTypeReceiptPairs[] = {{"1. KRAJOWA", '1'},      {"2. WDT", '2'},
                                                   {"3. EKSPORT", '3'},      {"4. UE-usługi"_cp, '5'},
                                                   {"5. POZA KRAJEM", '6'},  {"6. ZWROT podróżnym"_cp, '8'},
                                                   {nullptr, 0}};
}  // namespace
const CodeListPairs DeliveryTypePairs = kDeliveryTypePairs;
const CodeListPairs DeliveryTypePairsOld = kDeliveryTypePairsOld;
const CodeList DeliveryTypeListNoOss = Plain<"1. KRAJOWA", "2. WEWNĄTRZWSPÓLNOTOWA", "3. EKSPORT">::kItems;
const CodeListPairs DeliveryTypePairsNoOss = kDeliveryTypePairsNoOss;
const CodeListPairs DeliveryTypeReceiptPairs = kDeliveryTypeReceiptPairs;

// ---- VAT rates and deductions --------------------------------------------------------------

namespace {
// Number or letter, position and code run together here, "a." being 10 and "d." 13. New kinds
// belong at the end, because kVatRateKindPick2024Pairs uses the same codes.
const CodeListEntry kVatRateKindPairs[] = {{"1. PODSTAWOWA", 1},
                                           {"2. OBNIŻONA 1"_cp, 2},
                                           {"3. ZEROWA", 3},
                                           {"4. ZWOLNIONA", 4},
                                           {"5. ZEROWA-Eksport", 5},
                                           {"6. BEZ STAWKI", 6},
                                           {"7. NIE PODLEGA", 7},
                                           {"8. OBNIŻONA 2"_cp, 8},
                                           {"9. ZWROT ROLNIKOM", 9},
                                           {"a. NIE PODLEGA Z ODL.", 10},
                                           {"b. EKSPORT USŁUG UE"_cp, 11},
                                           {"c. RYCZAŁT TAXI"_cp, 12},
                                           {"d. ZEROWA-Zwrot", 13},
                                           {nullptr, 0}};
// Offers seven of the 13 kinds in a new order but with their old codes: the third item stores 8
// and the fifth stores 3. Kinds 5, 6, 9, 10, 11 and 13 cannot be picked here, and a lookup of
// their names needs kVatRateKindPairs.
const CodeListEntry kVatRateKindPick2024Pairs[] = {{"1. PODSTAWOWA", 1},
                                                   {"2. OBNIŻONA 1"_cp, 2},
                                                   {"3. OBNIŻONA 2"_cp, 8},
                                                   {"4. RYCZAŁT TAXI"_cp, 12},
                                                   {"5. ZEROWA", 3},
                                                   {"6. ZWOLNIONA", 4},
                                                   {"7. NIE PODLEGA", 7},
                                                   {nullptr, 0}};
}  // namespace
const CodeListPairs VatRateKindPairs = kVatRateKindPairs;
const CodeListPairs VatRateKindPick2024Pairs = kVatRateKindPick2024Pairs;
const CodeList OssRateKindList = Plain<"1. PODSTAWOWA", "2. OBNIŻONA 1", "3. OBNIŻONA 2", "4. SUPER OBNIŻONA">::kItems;
const CodeList OssRateKindList2 = Plain<"1. PODSTAWOWA", "2. OBNIŻONA 1">::kItems;
const CodeList OssRateKindList3 = Plain<"1. PODSTAWOWA", "2. OBNIŻONA 1", "3. OBNIŻONA 2">::kItems;

// Cuts the choice to the number of rates given: 2 gives the first two items, 3 the first three, 4
// or more the full list. The order is common to the three lists, so a position keeps its meaning.
// With one rate or none there is nothing to choose and the result is null, which the caller has to
// check before opening a menu; CodeListText accepts it.
CodeList OssRateKindListForCount(int rateCount) {
  if (rateCount <= 1) return nullptr;
  if (rateCount == 2) return OssRateKindList2;
  if (rateCount == 3) return OssRateKindList3;
  return OssRateKindList;
}

const CodeList DeductionList = Plain<"1. TAK", "2. NIE", "3. Paliwa", "4. TAK 50%", "5. Śr.Tr.UE 100%", "6. Art.28b",
                                     "7. Paliwa UE", "8. Śr.Tr.UE  50%", "9. Art.28b   50%">::kItems;
// The numbering differs from DeductionList: 2 is "TAK 50%" here and "NIE" there, 3 is "NIE" here
// and "Paliwa" there. A position has to be read with the list it was chosen from.
const CodeList DeductionList2024 = Plain<"1. TAK", "2. TAK 50%", "3. NIE">::kItems;

// Works on the numbering of DeductionList, whose items 4, 8 and 9 are the 50% ones. Position 2 of
// DeductionList2024 is not such a code and gives 0, so it has to be converted first.
int DeductionIsHalf(int code) { return code == 4 || code == 8 || code == 9 ? 1 : 0; }

CodeList DeductionListOfYear(int year) { return year >= 2024 ? DeductionList2024 : DeductionList; }

const CodeList ReverseChargeList = Plain<"1. NIE", "2. TAK art.17 ust.1 pkt 7", "3. TAK art.17 ust.1 pkt 8",
                                         "4. TAK art.17 ust.1 pkt 5">::kItems;
// Article 17(1)(5) is position 2 here but position 4 in ReverseChargeList, so a stored position
// depends on the year whose list was shown.
const CodeList ReverseChargeList2020 = Plain<"1. NIE", "2. TAK art.17 ust.1 pkt 5">::kItems;
const CodeList ReverseChargeSalesList =
    Plain<"1. NIE", "2. TAK art.17 ust.1 pkt 7", "3. TAK art.17 ust.1 pkt 8">::kItems;
namespace {
// The codes are the characters 'N', 'T' and '8', not positions: the third item stores '8'. They
// have to be looked up through the pairs.
constexpr CodeListEntry kReverseChargeSalesPairs[] = {{"1. NIE", 'N'},
                                                      {"2. TAK art.17 ust.1 pkt 7", 'T'},
                                                      {"3. TAK art.17 ust.1 pkt 8", '8'},
                                                      {nullptr, 0}};
}  // namespace
const CodeListPairs ReverseChargeSalesPairs = kReverseChargeSalesPairs;

// 2020 itself already gets the short list; 2019 and earlier get the one with four items.
CodeList ReverseChargeListOfYear(int year) { return year >= 2020 ? ReverseChargeList2020 : ReverseChargeList; }

const CodeList ExemptionBasisList = Plain<"1. art.43 ust.1 ustawy o ptu.", "2. art.113 ust.1 ustawy o ptu.",
                                          "3. art.113 ust.9 ustawy o ptu.", "4. brak">::kItems;

// ---- cost and revenue classification -----------------------------------------------------

const CodeList PurchaseUseList =
    Plain<"1. POZOSTAŁY", "2. INWESTYCYJNY", "3. INWESTYCYJNY W KOSZTY", "4. NIERUCHOMOŚĆ">::kItems;
const CodeList ServedSalesList =
    Plain<"1. OPODATKOWANĄ", "2. OPODATKOWANĄ+ZWOLNIONĄ", "3. ZWOLNIONĄ", "4. NIEOPODATKOWANĄ">::kItems;
const char* const kServedSalesTitle = " NA SPRZEDAŻ "_cp;
const CodeList GoodsOrServicesList = Plain<"1. TOWARY", "2. USŁUGI">::kItems;
const CodeList GoodsOrServiceList = Plain<"1. TOWAR", "2. USŁUGA">::kItems;
const CodeList RevenueKindList = Plain<"1. SPRZEDAŻ", "2. POZOSTAŁE", "3. WYN. W NAT.">::kItems;

// The sets of rates are numbered independently, so the position alone does not tell the rate: 4 is
// "8,5-12,5" in this set, 15 % in the 2021 set and 17 % in the 2016 set. The year has to be known
// to read a stored position.
#define QV_LUMP_2022 "1.   3,0", "2.   5,5", "3.   8,5", "4. 8,5-12,5", "5.   10", "6.   12", "7.   14", "8.   15", "9.   17"
#define QV_LUMP_2021 "1. 8.5 %", "2. 5.5 %", "3.   3 %", "4.  15 %", "5.  17 %", "6.  10 %", "7. 12.5 %", "8. 8.5 % najem"
#define QV_LUMP_2016 "1. 8.5 %", "2. 5.5 %", "3.   3 %", "4.  17 %", "5.  20 %", "6.  10 %", "7.   2 %"
#define QV_LUMP_ACTIVITY \
  "1. USŁUGA", "2. PRODUKCJA", "3. HANDEL", "4. USŁUGI INNE", "5. WOLNY ZAWÓD", "6. NIERUCHOMOŚĆ"
const CodeList LumpSumRateList = Plain<QV_LUMP_2022>::kItems;
const CodeList LumpSumRateList2021 = Plain<QV_LUMP_2021>::kItems;
const CodeList LumpSumRateList2016 = Plain<QV_LUMP_2016>::kItems;
const CodeList LumpSumActivityList = Plain<QV_LUMP_ACTIVITY>::kItems;
#undef QV_LUMP_2022
#undef QV_LUMP_2021
#undef QV_LUMP_2016
#undef QV_LUMP_ACTIVITY

namespace {
// The paired form of a plain list: position k stores k.  Built once, on
// first use, from the list itself.
struct PairsOfList {
  // Room for 15 items and the closing entry.
  CodeListEntry entries[16];
  // Only the pointers to the texts are taken over, so the list has to live as long as this object;
  // the Plain lists are static and do.
  explicit PairsOfList(CodeList list) : entries() {
    int n = 0;
    // Starts at 1 to leave out the blank entry, so entries[0] holds item 1 with code 1 and the
    // index is one lower than the code. A list of more than 15 items would be cut at 15.
    for (int k = 1; list[k] && n < 15; ++k, ++n) entries[n] = {list[k], k};
    entries[n] = {nullptr, 0};
  }
};
// These objects are initialised in the order they are written, and each copies its list at that
// moment, so the plain list has to be defined above its pairs.
const PairsOfList kLumpSumRatePairs(LumpSumRateList);
const PairsOfList kLumpSumRatePairs2021(LumpSumRateList2021);
const PairsOfList kLumpSumRatePairs2016(LumpSumRateList2016);
const PairsOfList kLumpSumActivityPairs(LumpSumActivityList);
}  // namespace
// Only the address of the array inside the object above; the object must stay at namespace scope
// for the pointer to remain valid.
const CodeListPairs LumpSumRatePairs = kLumpSumRatePairs.entries;
const CodeListPairs LumpSumRatePairs2021 = kLumpSumRatePairs2021.entries;
const CodeListPairs LumpSumRatePairs2016 = kLumpSumRatePairs2016.entries;
const CodeListPairs LumpSumActivityPairs = kLumpSumActivityPairs.entries;

// Selects by the first year of each set: 2022 and later, 2021 alone, 2016 to 2020, and before 2016
// the kinds of activity instead of rates. For 2019 the result is LumpSumRateList2016.
CodeList LumpSumRateListOfYear(int year) {
  if (year >= 2022) return LumpSumRateList;
  if (year == 2021) return LumpSumRateList2021;
  if (year >= 2016) return LumpSumRateList2016;
  return LumpSumActivityList;
}

// The limits have to be the same as in LumpSumRateListOfYear. If they drifted apart, a position
// chosen from one year's list would be shown with the text of another set.
CodeListPairs LumpSumRatePairsOfYear(int year) {
  if (year >= 2022) return LumpSumRatePairs;
  if (year == 2021) return LumpSumRatePairs2021;
  if (year >= 2016) return LumpSumRatePairs2016;
  return LumpSumActivityPairs;
}

const CodeList PriceBasisList = Plain<"1. NETTO", "2. BRUTTO">::kItems;
namespace {
const PairsOfList kPriceBasisPairs(PriceBasisList);
// Characters again, while PriceBasisPairs stores the numbers 1 and 2: "1. NETTO" is '1' here and 1
// there, so the two tables cannot replace each other.
const CodeListEntry kMarginPairs[] = {{"1. NETTO", '1'}, {"2. MARŻA"_cp, '2'}, {nullptr, 0}};
}  // namespace
const CodeListPairs PriceBasisPairs = kPriceBasisPairs.entries;
const CodeList PriceBasisPrintList = Plain<"1. OD CEN NETTO", "2. OD CEN BRUTTO">::kItems;
const CodeList PostingTargetList = Plain<"1. KSIĘGI PODATKOWEJ", "2. EWIDENCJI RYCZAŁTU">::kItems;
namespace {
const PairsOfList kPostingTargetPairs(PostingTargetList);
}  // namespace
const CodeListPairs PostingTargetPairs = kPostingTargetPairs.entries;
const CodeListPairs MarginPairs = kMarginPairs;
const CodeList MarginKindList = Plain<"1. dla biur podróży.", "2. - towary używane.", "3. - dzieła sztuki.",
                                      "4. - przedmioty kolekcjonerskie i antyki.">::kItems;
namespace {
// The margin kinds store their key digit.
struct DigitPairsOfList : PairsOfList {
  // The base constructor has already numbered the items from 1; the loop turns each number into
  // its digit character, 3 into '3'. This holds for at most nine items, since the tenth would
  // become the character after '9'.
  explicit DigitPairsOfList(CodeList list) : PairsOfList(list) {
    // Stops at the null text, so the closing entry keeps its code 0.
    for (CodeListEntry* e = entries; e->text; ++e) e->code = '0' + e->code;
  }
};
const DigitPairsOfList kMarginKindPairs(MarginKindList);
}  // namespace
const CodeListPairs MarginKindPairs = kMarginKindPairs.entries;

// ---- registers, postings, payments --------------------------------------------------------

const CodeList BankAccountList = Plain<"1. PODSTAWOWE", "2. POMOCNICZE 1", "3. POMOCNICZE 2", "4. POMOCNICZE 3",
                                       "5. POMOCNICZE 4", "6. INNE">::kItems;
const CodeList PostingSourceList =
    Plain<"1. SPRZEDAŻ", "2. ZAKUPY", "3. DOWODY WEWN.", "4. AMORTYZACJE", "5. PENSJE-BRUTTO", "6. PENSJE-ZUS",
          "7. UMOWY-BRUTTO", "8. UMOWY-ZUS", "9. SPRZEDAŻ pom.">::kItems;
const CodeList PaymentFormList =
    Plain<"1. GOTÓWKA", "2. PRZELEW", "3. CZEK Nr", "4. WYDŁUŻONY TERMIN", "5. POBRANIE POCZTOWE",
          "6. ZAPŁACONO GOTÓWKĄ", "7. KARTA PŁATNICZA", "8. POLECENIE ZAPŁATY">::kItems;
// "None" is an ordinary item with position 1 and not the blank at index 0, so the first fund is 2.
const CodeList PromotionFundList =
    Plain<"1. BRAK", "2. Mięsa Wieprzowego", "3. Mięsa Wołowego", "4. Mięsa Końskiego", "5. Mięsa Owczego",
          "6. Ziarna Zbóż i Przetworów Zbożowych", "7. Owoców i Warzyw", "8. Mięsa Drobiowego", "9. Ryb">::kItems;
const CodeList AccountGroupingList = Plain<"1. BEZ GRUP", "2. GRUPA 1", "3. GRUPA 2", "4. GRUPA 1 i 2">::kItems;
// Unlike the lists this is a bare array with neither a blank in front nor a null at the end: the
// index is the month less 1, and the bound of 12 has to be kept by the caller.
const char* const MonthCaptionNames[12] = {"styczeń"_cp, "luty",     "marzec",   "kwiecień"_cp,  "maj",
                                           "czerwiec",   "lipiec",   "sierpień"_cp, "wrzesień"_cp, "październik"_cp,
                                           "listopad",   "grudzień"_cp};

// ---- GTU and procedure markings -------------------------------------------------------------

const char* const kMarkingTitle = " WYBIERZ OZNACZENIE ";

// The items whose texts are the same in both GTU lists, cut into three runs so that the differing
// items 1, 2, 9 and 12 fit between them. The numbers are part of the texts, so each run has to
// stand at its own place.
#define QV_GTU_3_8                                                                                              \
  "3. oleje opałowe, smarowe i inne", "4. wyroby tytoniowe, płyn do e-papierosów, wyroby nowatorskie",           \
      "5. odpady, surowce wtórne, wraki", "6. urządzenia i materiały elektroniczne",                             \
      "7. pojazdy samochodowe i części", "8. metale szlachetne oraz nieszlachetne"
#define QV_GTU_10_11 "a. budynki, budowle i grunty", "b. usługi przenoszenia uprawnień do emisji gazów cieplarnianych"
#define QV_GTU_13_14 "d. usługi transportowe i gospodarki magazynowej", "e. BRAK"
const CodeList GtuList =
    Plain<"1. napoje alkoholowe pow. 1,2%, mieszanki piwa pow. 0,5%",
          "2. benzyny, gazy, oleje napędowe, biopaliwa (art.103 ust. 5aa)", QV_GTU_3_8,
          "9. produkty lecznicze oraz wyroby medyczne, spec. środki spożywcze", QV_GTU_10_11,
          "c. usługi niematerialne: doradcze, księgowe, prawne i in.", QV_GTU_13_14>::kItems;
// The same 14 positions as GtuList with other wording for items 1, 2, 9 and 12, so a code keeps
// its position across the two lists.
const CodeList GtuListOld =
    Plain<"1. napoje alkoholowe - piwa, wina, napoje fermentowane", "2. benzyny, oleje, gaz płynny (art.103 ust. 5aa)",
          QV_GTU_3_8, "9. leki oraz wyroby medyczne - produkty lecznicze, spec. środki spożywcze", QV_GTU_10_11,
          "c. usługi niematerialne: doradcze, księgowe, prawne i in., w zakresie B-R", QV_GTU_13_14>::kItems;
#undef QV_GTU_3_8
#undef QV_GTU_10_11
#undef QV_GTU_13_14

// The filters' forms: the items that do not fit in 56 or 57 characters
// have shortened texts of their own; the others are as in the full lists,
// cut at 57 characters.
namespace {
// Owns its texts, unlike the Plain lists, and items points into them. The object must not be
// copied or moved, because the pointers of the new one would still lead to the strings of the old
// one.
struct ShortenedList {
  // Index 0 is the blank and 1 to 14 are the items; items has one place more for the closing null.
  std::string texts[15];
  const char* items[16];
  // `own` gives replacement texts by position and `width` the longest length for the others.
  // Clearing items first provides the null after the last item, wherever the list ends.
  ShortenedList(CodeList full, std::initializer_list<std::pair<int, const char*>> own, std::size_t width) : items() {
    std::size_t widest = 0;
    // The test is on the pointer, so the list ends at its null, or after 14 items.
    for (int k = 1; k < 15 && full[k]; ++k) {
      // Cuts by bytes, which are characters here because the text is already in the code page; on
      // UTF-8 the cut could split a letter.
      texts[k] = std::string(full[k]).substr(0, width);
      // A replacement is taken whole and is not cut to `width`, so it has to be written short
      // enough. A position without one keeps the cut text.
      for (const auto& [code, text] : own)
        if (code == k) texts[k] = text;
      widest = std::max(widest, texts[k].size());
      // The pointer is taken only after the text has its final value, since a later assignment
      // could move the string's buffer.
      items[k] = texts[k].c_str();
    }
    // Made last, because the width of the blank is known only when all the items have been cut or
    // replaced.
    texts[0].assign(widest, ' ');
    items[0] = texts[0].c_str();
  }
};
// The keys are positions and not the marks in the texts: 11 is item "b." and 12 is item "c.".
const ShortenedList kGtuFilter(GtuList,
                               {{4, "4. wyroby tytoniowe, płyn do e-papierosów, wyroby nowat."_cp},
                                {9, "9. produkty lecznicze oraz wyroby medyczne"},
                                {11, "b. usługi przenoszenia uprawnień do emisji gazów ciepl."_cp},
                                {12, "c. usługi niematerialne: doradcze, księgowe, prawne ... "_cp}},
                               57);
const ShortenedList kGtuFilterOld(GtuListOld,
                                  {{4, "4. wyroby tytoniowe, płyn do e-papierosów, nowatorskie"_cp},
                                   {9, "9. leki, wyroby medyczne - produkty lecznicze,..."},
                                   {11, "b. usługi przenoszenia uprawnień do emisji gazów cieplar."_cp},
                                   {12, "c. usługi niematerialne: doradcze, księgowe, prawne i in."_cp}},
                                  57);
}  // namespace
const CodeList GtuFilterList = kGtuFilter.items;
const CodeList GtuFilterListOld = kGtuFilterOld.items;

// The change falls at the start of 2022, the same limit as in GtuFilterListOfYear, so that a
// filter offers the wording of the list it filters.
CodeList GtuListOfYear(int year) { return year >= 2022 ? GtuList : GtuListOld; }
CodeList GtuFilterListOfYear(int year) { return year >= 2022 ? GtuFilterList : GtuFilterListOld; }

// Entry 13 has to stay although the numbering jumps from "c." to "e.": it keeps "e. BRAK" at
// position 14, as in ProcedureListOld, and the positions agree with the codes ProcedureSymbol
// takes.
const CodeList ProcedureList =
    Plain<"1. Wewnątrzwspólnotowa sprzedaż na odległość, usługi telekom.",
          "2. Ułatwienie sprzedaży towarów i usług na odległość", "3. Powiązania między nabywcą a dostawcą / usługodawcą",
          "4. WNT drugiego podatnika w ramach transakcji trójstronnej", "5. WDT poza terytorium kraju drugiego podatnika",
          "6. Usługi turystyki opodatkowane na zasadach marży", "7. Dostawy towarów używanych, dzieł sztuki, ... - marża",
          "8. WDT po imporcie towarów w ramach procedury celnej 42",
          "9. WDT po imporcie towarów w ramach procedury celnej 63",
          "a. Transfer bonu jednego przeznaczenia we własnym imieniu",
          "b. Dostawa towarów i usługi - bon jednego przeznaczenia", "c. Usługi pośrednictwa - bon różnego przeznaczenia",
          "", "e. BRAK">::kItems;
const CodeList ProcedureListOld =
    Plain<"1. dostawa w ramach sprzedaży wysyłkowej z terytorium kraju",
          "2. usługi telekomunikacyjne, nadawcze i elektroniczne", "3. powiązania między nabywcą a dostawcą / usługodawcą",
          "4. WNT drugiego w kolejności podatnika - transakcja trójstronna",
          "5. WDT poza terytorium kraju drugiego w kolejności podatnika",
          "6. usługi turystyki opodatkowane na zasadach marży",
          "7. dostawy towarów używanych, dzieł sztuki, antyków,... - marża",
          "8. WDT po imporcie towarów w ramach procedury celnej 42",
          "9. WDT po imporcie towarów w ramach procedury celnej 63",
          "a. transfer bonu jednego przeznaczenia we własnym imieniu",
          "b. dostawa towarów i usługi - bon jednego przeznaczenia", "c. usługi pośrednictwa - bon różnego przeznaczenia",
          "d. transakcja objęta mechanizmem podzielonej płatności", "e. BRAK">::kItems;
namespace {
// No replacement texts: items longer than 56 characters are simply cut there.
const ShortenedList kProcedureFilter(ProcedureList, {}, 56);
const ShortenedList kProcedureFilterOld(ProcedureListOld, {}, 56);
}  // namespace
const CodeList ProcedureFilterList = kProcedureFilter.items;
const CodeList ProcedureFilterListOld = kProcedureFilterOld.items;

// Years before 2022 get the older wording. The positions are shared, but 1 and 2 name different
// procedures in the two lists, so the year of the document has to be passed and not the current
// one.
CodeList ProcedureListOfYear(int year) { return year >= 2022 ? ProcedureList : ProcedureListOld; }
CodeList ProcedureFilterListOfYear(int year) { return year >= 2022 ? ProcedureFilterList : ProcedureFilterListOld; }

// Turns a position of the procedure lists into its marking. The texts go out as stored, some with
// a closing blank ("TP ") and some without ("IED"), which matters to a caller that joins or
// compares them.
const char* ProcedureSymbol(int code, int year) {
  // Indexed directly by the code, with index 0 as a filler; the order has to follow the procedure
  // lists.
  static const char* const kSymbols[] = {"",       "WSTO_EE", "IED",   "TP ",    "TT_WNT ",        "TT_D ",
                                         "MR_T ",  "MR_UZ ",  "I_42 ", "I_63 ",  "B_SPV ",         "B_SPV_DOSTAWA ",
                                         "B_MPV_PROWIZJA ",   "MPP "};
  // Keeps the index inside the table, which ends at 13. Position 14, "e. BRAK", has no symbol and
  // is turned away here as well.
  if (code < 1 || code > 13) return "";
  // Codes 1 and 2 had other symbols before 2022, so they are settled before the table is read:
  // code 1 gives "SW " for 2021 and "WSTO_EE" for 2022. The remaining codes do not depend on the
  // year.
  if (year < 2022 && code == 1) return "SW ";
  if (year < 2022 && code == 2) return "EE ";
  return kSymbols[code];
}

// ---- reading stored codes ------------------------------------------------------------------

int CodeListCount(CodeList list) { return PickListCount(list); }

// For a plain list, where the code is the position. A code outside the list gives the blank entry,
// as wide as the widest item, so a name painted with it covers the one shown before. For codes
// that differ from the position use CodePairsText.
const char* CodeListText(CodeList list, int code) {
  // Covers the null list that OssRateKindListForCount returns for a single rate, and a list
  // without even a blank entry.
  if (!list || !list[0]) return "";
  return code >= 1 && code <= CodeListCount(list) ? list[code] : list[0];
}

// Searches by the stored code and not by position: '8' in DeliveryTypeReceiptPairs gives "6. ZWROT
// podróżnym". An unknown code gives the caller's `blank`, or an empty text when that is null, so
// the result is not null for it. Paired tables have no blank entry of their own, which is why the
// caller supplies one.
const char* CodePairsText(CodeListPairs pairs, int code, const char* blank) {
  int i = ListCodeIndex(pairs, code);
  return i >= 0 ? pairs[i].text : blank ? blank : "";
}
