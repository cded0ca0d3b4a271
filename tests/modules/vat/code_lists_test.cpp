// The VAT module's code lists, their pickers and position maps, the shared
// checks and the document names: each list's shape, the maps both ways, the
// variants of the working years, and the pickers driven through the
// headless console.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/vat/code_lists.h"
#include "common/vat/vat_kinds.h"
#include "common/vat/vat_pickers.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "modules/vat/lists/code_picks.h"
#include "modules/vat/numbering/document_names.h"
#include "tests/modules/vat/vat_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// The key character of item k: '1' to '9', then 'a' to 'e'.
char KeyOf(int k) { return static_cast<char>(k <= 9 ? '0' + k : 'a' + (k - 10)); }

// One plain list with its expected size. `items` leaves out the blank entry 0 and the closing
// null, so a list of 6 items fills indexes 0 to 7.
struct PlainCase {
  const char* name;
  CodeList list;
  int items;
};

// Every plain list: entry 0 blank and at least as wide as the widest item, the items
// keyed "1." ... in order (a blank item stands for a code not offered), a
// null after them.
TEST(VatCodeLists, PlainListsHaveTheirBlankEntryKeysAndCounts) {
  // The counts are written out by hand and not taken from the lists, so a list that gains or loses
  // an item fails here until its count is changed too. A blank item still counts: ProcedureList
  // has 14 although its item 13 has no text.
  const PlainCase cases[] = {
      {"PurchaseKindShortList", PurchaseKindShortList, 6},   {"PurchaseKindList", PurchaseKindList, 6},
      {"PurchaseKindNames", PurchaseKindNames, 6},           {"PurchaseKindList2024", PurchaseKindList2024, 4},
      {"CorrectedKindList", CorrectedKindList, 3},           {"SalesKindShortList", SalesKindShortList, 14},
      {"SalesKindNames", SalesKindNames, 14},                {"SalesKindShortOld", SalesKindShortOld, 9},
      {"SalesKindPick", SalesKindPick, 10},                  {"SalesKindPickBasic", SalesKindPickBasic, 9},
      {"SalesKindPickNames", SalesKindPickNames, 10},        {"SalesKindPickNamesBasic", SalesKindPickNamesBasic, 10},
      {"SalesKindPickShort", SalesKindPickShort, 7},         {"SalesKindPick2024", SalesKindPick2024, 3},
      {"SalesKindPickSpecial2024", SalesKindPickSpecial2024, 5}, {"ReceiptInvoiceKinds", ReceiptInvoiceKinds, 3},
      {"ReceiptAdvanceKinds", ReceiptAdvanceKinds, 3},       {"ReceiptInvoiceKinds4", ReceiptInvoiceKinds4, 4},
      {"SummaryDocKinds", SummaryDocKinds, 3},               {"SalesDocumentSortList", SalesDocumentSortList, 2},
      {"SalesDocumentSortListWithReceipts", SalesDocumentSortListWithReceipts, 3},
      {"SummaryErrorMarkList", SummaryErrorMarkList, 1},     {"AcquisitionTypeList", AcquisitionTypeList, 13},
      {"AcquisitionTypePick", AcquisitionTypePick, 13},      {"AcquisitionTypeListOld", AcquisitionTypeListOld, 6},
      {"DeliveryTypeList", DeliveryTypeList, 9},             {"DeliveryTypeListOld", DeliveryTypeListOld, 4},
      {"DeliveryTypeListNoOss", DeliveryTypeListNoOss, 3},   {"OssRateKindList", OssRateKindList, 4},
      {"OssRateKindList2", OssRateKindList2, 2},             {"OssRateKindList3", OssRateKindList3, 3},
      {"DeductionList", DeductionList, 9},                   {"DeductionList2024", DeductionList2024, 3},
      {"ReverseChargeList", ReverseChargeList, 4},           {"ReverseChargeList2020", ReverseChargeList2020, 2},
      {"ReverseChargeSalesList", ReverseChargeSalesList, 3}, {"ExemptionBasisList", ExemptionBasisList, 4},
      {"PurchaseUseList", PurchaseUseList, 4},               {"ServedSalesList", ServedSalesList, 4},
      {"GoodsOrServicesList", GoodsOrServicesList, 2},       {"GoodsOrServiceList", GoodsOrServiceList, 2},
      {"RevenueKindList", RevenueKindList, 3},               {"LumpSumRateList", LumpSumRateList, 9},
      {"LumpSumRateList2021", LumpSumRateList2021, 8},       {"LumpSumRateList2016", LumpSumRateList2016, 7},
      {"LumpSumActivityList", LumpSumActivityList, 6},       {"PriceBasisList", PriceBasisList, 2},
      {"PriceBasisPrintList", PriceBasisPrintList, 2},       {"PostingTargetList", PostingTargetList, 2},
      {"MarginKindList", MarginKindList, 4},                 {"BankAccountList", BankAccountList, 6},
      {"PostingSourceList", PostingSourceList, 9},           {"PaymentFormList", PaymentFormList, 8},
      {"PromotionFundList", PromotionFundList, 9},           {"AccountGroupingList", AccountGroupingList, 4},
      {"GtuList", GtuList, 14},                              {"GtuListOld", GtuListOld, 14},
      {"GtuFilterList", GtuFilterList, 14},                  {"GtuFilterListOld", GtuFilterListOld, 14},
      {"ProcedureList", ProcedureList, 14},                  {"ProcedureListOld", ProcedureListOld, 14},
      {"ProcedureFilterList", ProcedureFilterList, 14},      {"ProcedureFilterListOld", ProcedureFilterListOld, 14},
  };
  for (const PlainCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops the test on a null list, since the lines below index into it.
    ASSERT_NE(c.list, nullptr);
    EXPECT_EQ(CodeListCount(c.list), c.items);
    // Pins the end of the array itself, apart from what CodeListCount answers: with 6 items, index
    // 7 has to be the null.
    EXPECT_EQ(c.list[c.items + 1], nullptr);
    std::size_t widest = 0;
    for (int k = 1; k <= c.items; ++k) {
      std::string item = c.list[k];
      widest = std::max(widest, item.size());
      // A blank item has no key to check but keeps its place, so the items after it keep their
      // keys: item 14 is still 'e' when 13 is blank.
      if (item.empty()) continue;
      // Key, dot and one more character are the least an item may have. The reads of item[0] and
      // item[1] below depend on it.
      ASSERT_GE(item.size(), 3u) << k;
      // The key comes from the position, one character even past nine: item 10 has 'a' and item 14
      // has 'e'.
      EXPECT_EQ(item[0], KeyOf(k)) << item;
      EXPECT_EQ(item[1], '.') << item;
    }
    // An empty entry 0 would pass this check as well; the width check after it refuses that
    // wherever the list has a text.
    std::string blank = c.list[0];
    EXPECT_EQ(blank.find_first_not_of(' '), std::string::npos);
    EXPECT_GE(blank.size(), widest);
  }
  // Only the procedure code 13 of 2022 is blank (it is not offered).
  EXPECT_STREQ(ProcedureList[13], "");
  // The filters' forms fit their widths.
  for (CodeList l : {GtuFilterList, GtuFilterListOld})
    for (int k = 1; k <= 14; ++k) EXPECT_LE(std::strlen(l[k]), 57u) << l[k];
  // The limit here is 56, one less than for the GTU filters. Entry 0 is not measured, and a blank
  // item passes with length 0.
  for (CodeList l : {ProcedureFilterList, ProcedureFilterListOld})
    for (int k = 1; k <= 14; ++k) EXPECT_LE(std::strlen(l[k]), 56u) << l[k];
}

// Paired lists: their keys follow their positions; the codes are the
// stored values.
TEST(VatCodeLists, PairedListsStoreTheirCodes) {
  // One paired list with the codes expected in list order. The codes are ints so that one table
  // can hold both small numbers and characters; '1' here is the character's value and not 1.
  struct Case {
    const char* name;
    CodeListPairs pairs;
    std::vector<int> codes;
  };
  // The order of the codes matters as much as their set. In AcquisitionTypePickPairs the third
  // item stores 8, and in DeliveryTypeReceiptPairs the fourth stores '5', because '4' is not
  // offered there.
  const Case cases[] = {
      {"PurchaseKindShortPairs", PurchaseKindShortPairs, {1, 2, 3, 4, 5, 6}},
      {"SalesKindCodes", SalesKindCodes, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"SalesKindCodesOld", SalesKindCodesOld, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"AdvanceGroupPairs", AdvanceGroupPairs, {1, 2, 3}},
      {"FinalInvoiceKindPairs", FinalInvoiceKindPairs, {1, 2, 3}},
      {"AuxiliaryEntryKindPairs", AuxiliaryEntryKindPairs, {1, 0}},
      {"ProofKindPairs", ProofKindPairs, {1, 2, 3, 4, 5, 6, 7}},
      {"AcquisitionTypePickPairs", AcquisitionTypePickPairs, {1, 2, 8, 9, 3, 7, 6, 5, 4, 10, 11, 12, 13}},
      {"AcquisitionTypePairsOld", AcquisitionTypePairsOld, {1, 2, 3, 4, 5, 6}},
      {"DeliveryTypePairs", DeliveryTypePairs, {'1', '2', '3', '4', '5', '6', '7', '8', '9'}},
      {"DeliveryTypePairsOld", DeliveryTypePairsOld, {'1', '2', '3', '4'}},
      {"DeliveryTypePairsNoOss", DeliveryTypePairsNoOss, {'1', '2', '3'}},
      {"DeliveryTypeReceiptPairs", DeliveryTypeReceiptPairs, {'1', '2', '3', '5', '6', '8'}},
      {"VatRateKindPairs", VatRateKindPairs, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"VatRateKindPick2024Pairs", VatRateKindPick2024Pairs, {1, 2, 8, 12, 3, 4, 7}},
      {"ReverseChargeSalesPairs", ReverseChargeSalesPairs, {'N', 'T', '8'}},
      {"LumpSumRatePairs", LumpSumRatePairs, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"LumpSumActivityPairs", LumpSumActivityPairs, {1, 2, 3, 4, 5, 6}},
      {"PriceBasisPairs", PriceBasisPairs, {1, 2}},
      {"PostingTargetPairs", PostingTargetPairs, {1, 2}},
      {"MarginPairs", MarginPairs, {'1', '2'}},
      {"MarginKindPairs", MarginKindPairs, {'1', '2', '3', '4'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> codes;
    int k = 0;
    // The list ends at a null text and not at a code of 0, since 0 is a real code: the second item
    // of AuxiliaryEntryKindPairs stores it.
    for (CodeListPairs p = c.pairs; p->text; ++p) {
      codes.push_back(p->code);
      // The key must match the position, not the code. The fourth item of VatRateKindPick2024Pairs
      // stores 12 but is keyed '4'.
      EXPECT_EQ(p->text[0], KeyOf(++k)) << p->text;
    }
    // Compares lengths as well as values, so a missing or an extra pair fails too.
    EXPECT_EQ(codes, c.codes);
  }
  // The entry screen's acquisition types start with the unset one.
  EXPECT_STREQ(AcquisitionTypeEntryPairs[0].text, "0. nieustawiony");
  // With the unset type at index 0, index and key agree in this list: index 5 holds type 3, the
  // same position 5 that AcquisitionTypeToListPos(3) gives.
  EXPECT_EQ(AcquisitionTypeEntryPairs[0].code, 0);
  EXPECT_EQ(AcquisitionTypeEntryPairs[5].code, 3);
  // The VAT kinds' pairs name the kinds of the common list.
  for (int kind = 1; kind <= 13; ++kind) EXPECT_STREQ(CodePairsText(VatRateKindPairs, kind), VatRateKindList()[kind]);
}

// Checks the conversions between a stored code and its place in a picker. Round trips show that
// two maps undo each other; the literal values beside them are needed because two maps wrong in
// the same way would still pass a round trip.
TEST(VatCodeLists, PositionMapsGoBothWaysAndPassOtherValues) {
  for (int type = 1; type <= 13; ++type) EXPECT_EQ(AcquisitionTypeFromListPos(AcquisitionTypeToListPos(type)), type);
  // Indexed by type - 1, this is the inverse of the codes of AcquisitionTypePickPairs: type 8
  // stands third there, so positions[7] is 3, and type 3 stands fifth, so positions[2] is 5.
  const std::vector<int> positions = {1, 2, 5, 9, 8, 7, 6, 3, 4, 10, 11, 12, 13};
  for (int type = 1; type <= 13; ++type) EXPECT_EQ(AcquisitionTypeToListPos(type), positions[type - 1]) << type;
  // Values on both sides of 1 to 13 come back unchanged in both directions, so an unset type 0
  // stays 0.
  for (int v : {0, 14, -1}) {
    EXPECT_EQ(AcquisitionTypeToListPos(v), v);
    EXPECT_EQ(AcquisitionTypeFromListPos(v), v);
  }
  // The 2024 pick list's texts are those of the types it stores.
  for (int p = 1; p <= 13; ++p) {
    // The + 3 skips the key, the dot and the blank, which differ between the lists: position 3 of
    // the pick list is type 8 of the other. It also fits items past nine, whose key is a single
    // letter.
    std::string pick = AcquisitionTypePick[p] + 3, listed = AcquisitionTypeList[AcquisitionTypeFromListPos(p)] + 3;
    // Drops the blanks so that different spacing in the two lists does not matter while the
    // wording still has to agree.
    auto squeeze = [](std::string s) {
      s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
      return s;
    };
    EXPECT_EQ(squeeze(pick), squeeze(listed)) << p;
  }
  // Four positions store the kinds 1, 6, 5 and 3; position 5, just past the end, gives 0.
  EXPECT_EQ((std::vector<int>{PurchaseKindFromList2024(1), PurchaseKindFromList2024(2), PurchaseKindFromList2024(3),
                              PurchaseKindFromList2024(4), PurchaseKindFromList2024(5)}),
            (std::vector<int>{1, 6, 5, 3, 0}));
  // The round trip starts from the position because kinds 2 and 4 have no place in the 2024 list
  // and could not come back.
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(PurchaseKindToList2024(PurchaseKindFromList2024(p)), p);
  EXPECT_EQ((std::vector<int>{CorrectedKindFromListPos(1), CorrectedKindFromListPos(2), CorrectedKindFromListPos(3)}),
            (std::vector<int>{1, 5, 6}));
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(CorrectedKindToListPos(CorrectedKindFromListPos(p)), p);
  // A kind the list does not offer falls back to the first position; it is not passed through as
  // the acquisition maps do.
  EXPECT_EQ(CorrectedKindToListPos(3), 1);
  // Thirteen kinds share eight positions. The eight kinds named below must come back as
  // themselves, so they take one position each, and the other five have to share: kind 9 lands on
  // position 5, which gives back kind 3.
  for (int kind = 1; kind <= 13; ++kind) {
    int position = VatKindToPickPos(kind);
    EXPECT_GE(position, 1);
    EXPECT_LE(position, 8);
    // Kinds the picker names come back as themselves.
    if (kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 7 || kind == 8 || kind == 12) {
      EXPECT_EQ(VatKindFromPickPos(position), kind);
    }
  }
  // One past the last position gives 0, which is no kind.
  EXPECT_EQ(VatKindFromPickPos(9), 0);
  // Runs over codes 1 to 9, so it also proves that the other six are not taken as half.
  for (int code = 1; code <= 9; ++code) EXPECT_EQ(DeductionIsHalf(code), code == 4 || code == 8 || code == 9);
}

// The cases sit mostly in pairs on the two sides of a year boundary, such as 2021 and 2022, so a
// boundary moved by one year fails.
TEST(VatCodeLists, VariantsFollowTheWorkingYear) {
  struct Case {
    const char* what;
    // The function that picks the list for a year, held as a pointer so that one loop can run them
    // all.
    CodeList (*of)(int);
    int year;
    CodeList expected;
  };
  const Case cases[] = {
      {"GTU", GtuListOfYear, 2021, GtuListOld},
      {"GTU", GtuListOfYear, 2022, GtuList},
      {"GTU filter", GtuFilterListOfYear, 2021, GtuFilterListOld},
      {"procedures", ProcedureListOfYear, 2021, ProcedureListOld},
      {"procedures", ProcedureListOfYear, 2022, ProcedureList},
      {"lump sums", LumpSumRateListOfYear, 2015, LumpSumActivityList},
      {"lump sums", LumpSumRateListOfYear, 2016, LumpSumRateList2016},
      {"lump sums", LumpSumRateListOfYear, 2020, LumpSumRateList2016},
      {"lump sums", LumpSumRateListOfYear, 2021, LumpSumRateList2021},
      {"lump sums", LumpSumRateListOfYear, 2022, LumpSumRateList},
      {"reverse charge", ReverseChargeListOfYear, 2019, ReverseChargeList},
      {"reverse charge", ReverseChargeListOfYear, 2020, ReverseChargeList2020},
      {"deduction", DeductionListOfYear, 2023, DeductionList},
      {"deduction", DeductionListOfYear, 2024, DeductionList2024},
  };
  // Compares addresses, not texts: the function has to return the very array named, and a copy
  // with equal items would fail.
  for (const Case& c : cases) EXPECT_EQ(c.of(c.year), c.expected) << c.what << " " << c.year;
  EXPECT_EQ(LumpSumRatePairsOfYear(2021), LumpSumRatePairs2021);
  // The same code means different things by year: 1 is "SW " in 2021 and "WSTO_EE" in 2022. The
  // trailing blank is part of the symbol and is compared.
  EXPECT_STREQ(ProcedureSymbol(1, 2021), "SW ");
  EXPECT_STREQ(ProcedureSymbol(1, 2022), "WSTO_EE");
  EXPECT_STREQ(ProcedureSymbol(2, 2021), "EE ");
  EXPECT_STREQ(ProcedureSymbol(13, 2025), "MPP ");
  // Past the last symbol the answer is an empty string and not a null.
  EXPECT_STREQ(ProcedureSymbol(14, 2025), "");
  // A count of 1 gives no list at all, 3 gives the list of three, and 7, more than any of these
  // lists holds, gives the list of four.
  EXPECT_EQ(OssRateKindListForCount(1), nullptr);
  EXPECT_EQ(OssRateKindListForCount(3), OssRateKindList3);
  EXPECT_EQ(OssRateKindListForCount(7), OssRateKindList);
  // A stored code outside a list shows its blank entry; a paired code its
  // text, an unknown one the blank given.
  EXPECT_STREQ(CodeListText(PurchaseKindShortList, 2), "2. RA");
  EXPECT_STREQ(CodeListText(PurchaseKindShortList, 9), PurchaseKindShortList[0]);
  // The code looked up is the stored character, not the key: '8' belongs to the third pair, whose
  // text starts with "3.".
  EXPECT_STREQ(CodePairsText(ReverseChargeSalesPairs, '8'), "3. TAK art.17 ust.1 pkt 8");
  EXPECT_STREQ(CodePairsText(ReverseChargeSalesPairs, 'X', "   "), "   ");
  EXPECT_EQ(SalesKindCodesOfDocument(1), SalesKindCodesOld);
  EXPECT_EQ(SalesKindCodesOfDocument(0), SalesKindCodes);
}

// ---- through the console ---------------------------------------------------------------

class VatPicks : public vattest::VatScreen {};

// One row of the table: keys typed while it runs, what it gives.
struct Row {
  const char* what;
  std::vector<int> keys;  // kSnapKey takes a snapshot
  // Held as a function so that the call happens in the loop, after the row's keys are queued, and
  // not while the table is being built.
  std::function<std::string()> run;
  std::string expected;
};

// Joins the return code and the value left behind into one text, so a single comparison covers
// both. "-1 9" is a picker left by Esc with 9 untouched; a character shows as its number, so '7'
// becomes 55.
std::string Answer(int rc, int value) { return std::to_string(rc) + " " + std::to_string(value); }

TEST_F(VatPicks, PickersMapsChecksAndNamesByTheirCases) {
  int snaps = 0;
  // Gives the index the row's coming snapshot will have and counts it. A row with kSnapKey must
  // call it exactly once, and a row without it must not, or the later indexes point at other
  // screens. The four such rows get 0 to 3.
  auto snapped = [&] { return snaps++; };
  // Starting at -1 makes a row that never ran show up: cast to size_t it is far out of range, and
  // at() throws.
  int vat9Snap = -1, deduction8Snap = -1, acquisition3Snap = -1, dateSnap = -1;
  const Row rows[] = {
      {"VatKindToPickPos(9)", {}, [] { return std::to_string(VatKindToPickPos(9)); }, "5"},
      {"kind 9 in the 2024 picker, Esc keeps it", {uitest::kSnapKey, kKeyEsc},
       [&] {
         vat9Snap = snapped();
         // Kind 9 has no item of its own in 2024, so the picker opens on position 5. Esc must
         // leave the 9 alone, though Enter on the same item, in the next row, turns it into 3.
         int kind = 9;
         int rc = PickVatKind(2024, 0, &kind, -1, -1);
         return Answer(rc, kind);
       },
       "-1 9"},
      {"kind 9 in the 2024 picker, Enter takes ZEROWA", {kKeyEnter},
       [] {
         int kind = 9;
         int rc = PickVatKind(2024, 0, &kind, -1, -1);
         return Answer(rc, kind);
       },
       "0 3"},
      {"deduction 8 in 2024 opens on TAK 50% and stores 4", {uitest::kSnapKey, kKeyEnter},
       [&] {
         deduction8Snap = snapped();
         // The code is a character, so the answer subtracts '0' to show the digit. In 2024 the
         // stored '8' opens on the second item, and Enter replaces it with '4'.
         char code = '8';
         int rc = PickDeduction(2024, &code, 5, 10);
         return Answer(rc, code - '0');
       },
       "0 4"},
      {"deduction 8 before 2024 stays 8", {kKeyEnter},
       [] {
         char code = '8';
         int rc = PickDeduction(2023, &code, 5, 10);
         return Answer(rc, code - '0');
       },
       "0 8"},
      {"deduction NIE from 2024 stores 2", {'3'},
       [] {
         // The single key '3' both chooses and closes, with no Enter queued. The third item stores
         // '2', so this also tells position from code.
         char code = '1';
         int rc = PickDeduction(2024, &code, 5, 10);
         return Answer(rc, code - '0');
       },
       "0 2"},
      {"acquisition type 3 is position 5", {}, [] { return std::to_string(AcquisitionTypeToListPos(3)); }, "5"},
      {"acquisition type 3 opens on its position", {uitest::kSnapKey, kKeyEnter},
       [&] {
         acquisition3Snap = snapped();
         int type = 3;
         int rc = PickAcquisitionType(2024, &type, 3, 10);
         return Answer(rc, type);
       },
       "0 3"},
      {"acquisition position 3 stores 8", {'3'},
       [] {
         int type = 1;
         int rc = PickAcquisitionType(2024, &type, 3, 10);
         return Answer(rc, type);
       },
       "0 8"},
      {"acquisition Esc keeps the type", {kKeyEsc},
       [] {
         int type = 7;
         int rc = PickAcquisitionType(2024, &type, 3, 10);
         return Answer(rc, type);
       },
       "-1 7"},
      {"corrected-kind position 2 stores 5", {'2'},
       [] {
         int kind = 1;
         int rc = PickCorrectedKind(&kind, 5, 22);
         return Answer(rc, kind);
       },
       "0 5"},
      {"corrected kind 6 opens on its position", {kKeyEnter},
       [] {
         // Kind 6 is the third item. Enter returning 6 shows that the picker opened there, since
         // the first two items would have stored 1 or 5.
         int kind = 6;
         int rc = PickCorrectedKind(&kind, 5, 22);
         return Answer(rc, kind);
       },
       "0 6"},
      {"purchase kind position 4 in 2024 is a correction", {'4'},
       [] {
         int kind = 1;
         int rc = PickPurchaseKind(2024, &kind, 5, 10);
         return Answer(rc, kind);
       },
       "0 3"},
      {"sales delivery pair '7' opens on its pair", {kKeyEnter},
       [] {
         int code = '7';
         int rc = PickPairCode(kDeliveryTitle, DeliveryTypePairs, &code, 5, 10);
         return Answer(rc, code);
       },
       Answer(0, '7')},
      {"ValidDateAfter1992 31-12-1992", {uitest::kSnapKey, kKeyEsc},
       [&] {
         dateSnap = snapped();
         // Eight digits, year first, and the terminating null. This day and the one in the next
         // row are neighbours, so together they pin the boundary exactly.
         char date[9] = "19921231";
         EntryField field{};
         field.data = date;
         field.kind = 'D';
         return std::to_string(ValidDateAfter1992(&field));
       },
       "-1"},
      {"ValidDateAfter1992 01-01-1993", {},
       [] {
         char date[9] = "19930101";
         EntryField field{};
         field.data = date;
         field.kind = 'D';
         return std::to_string(ValidDateAfter1992(&field));
       },
       "0"},
      {"SalesKindPrintName(9, 2) in 2023", {},
       [this] {
         // The year is set inside the function because the whole table is built before the first
         // row runs; set outside, one year would hold for all three name rows.
         SetYear(2023);
         return quiltest::Utf8(SalesKindPrintName(9, 2));
       },
       "Faktura zaliczkowa"},
      {"SalesKindPrintName(9, 2) in 2024", {},
       [this] {
         SetYear(2024);
         return quiltest::Utf8(SalesKindPrintName(9, 2));
       },
       "Faktura do paragonu"},
      {"SalesKindPrintName(9, 1) in 2023", {},
       [this] {
         SetYear(2023);
         return quiltest::Utf8(SalesKindPrintName(9, 1));
       },
       "Faktura do paragonu"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The keys go in first because the picker reads them while it runs, and run() returns only
    // once it has closed.
    for (int key : row.keys) Key(key);
    EXPECT_EQ(row.run(), row.expected);
    // Throws away keys the row did not use, so a picker that closed early cannot pass its
    // leftovers to the next row.
    platform::HeadlessClearScript();
  }
  // Checked before the indexes are used: a snapshot too many or too few would shift them, and the
  // checks below would look at the wrong screens.
  ASSERT_EQ(static_cast<int>(Snapshots().size()), snaps);
  EXPECT_TRUE(Highlighted(vat9Snap, "5. ZEROWA")) << Snapshots().at(static_cast<std::size_t>(vat9Snap));
  EXPECT_TRUE(Highlighted(deduction8Snap, "2. TAK 50%")) << Snapshots().at(static_cast<std::size_t>(deduction8Snap));
  EXPECT_TRUE(Highlighted(acquisition3Snap, "5. IMPORT usług"))
      << Snapshots().at(static_cast<std::size_t>(acquisition3Snap));
  EXPECT_TRUE(maintest::Shows(Snapshots().at(static_cast<std::size_t>(dateSnap)), "Rok musi być większy od 1992 !"))
      << Snapshots().at(static_cast<std::size_t>(dateSnap));
}

// Document names, numbers and the numbering sets of the register options.
TEST_F(VatPicks, DocumentNamesAndNumberingSets) {
  struct Name {
    int kind, registerKind, year;
    const char* expected;
  };
  // Kind 9 is left out because its name depends on the year and the register kind, which the rows
  // of the previous test cover. Kinds 12 and 0 have no name and give an empty string.
  const Name names[] = {{1, 1, 2025, "Faktura"},
                        {2, 2, 2025, "Rachunek"},
                        {3, 1, 2025, "Faktura korygująca"},
                        {4, 1, 2025, "Rachunek korygujący"},
                        {5, 1, 2025, "Sprzedaż bezrachunkowa"},
                        {6, 1, 2025, "Faktura PRO FORMA"},
                        {7, 1, 2025, "Faktura mały podatnik"},
                        {8, 1, 2025, "Faktura marża"},
                        {10, 1, 2023, "Faktura zaliczkowa"},
                        {11, 2, 2025, "Faktura zaliczkowa"},
                        {12, 1, 2025, ""},
                        {0, 1, 2025, ""}};
  for (const Name& n : names) {
    SetYear(n.year);
    EXPECT_EQ(quiltest::Utf8(SalesKindPrintName(n.kind, n.registerKind)), n.expected) << n.kind;
  }
  // The numbering sets: kind 9 is FP from 2024 and in register 1, FZ before
  // 2024 in register 2.
  std::snprintf(RegisterOptions.numbering[kNumberingFP].prefix, 5, "FP  ");
  // Size 5 is four characters and the null, with short prefixes padded by blanks; the suffix below
  // has nine and the null.
  std::snprintf(RegisterOptions.numbering[kNumberingFZ].prefix, 5, "FZ  ");
  // FZ is the one set given a suffix here, so the suffix check also shows whether that set was
  // chosen.
  std::snprintf(RegisterOptions.numbering[kNumberingFZ].suffix, 10, "Z        ");
  std::snprintf(RegisterOptions.numbering[kNumberingRU].prefix, 5, "RU  ");
  std::snprintf(RegisterOptions.numbering[kNumberingZP].prefix, 5, "ZP  ");
  struct Set {
    int kind, registerKind, year;
    const char* prefix;
    const char* suffix;
  };
  // Kind 9 appears three times to separate its two conditions: only register 2 with 2023 gives FZ,
  // and changing either the register or the year gives FP. Kind 11 shares FZ, and kind 13 has no
  // set and gives blanks.
  const Set sets[] = {{9, 2, 2023, "FZ  ", "Z        "}, {9, 1, 2023, "FP  ", ""}, {9, 2, 2024, "FP  ", ""},
                      {2, 1, 2025, "RU  ", ""},          {10, 1, 2025, "ZP  ", ""}, {11, 1, 2025, "FZ  ", "Z        "},
                      {13, 1, 2025, "", ""}};
  for (const Set& s : sets) {
    SetYear(s.year);
    // Both sides are trimmed, so the padding of the stored options does not count.
    EXPECT_EQ(Trim(DefaultNumberPrefix(s.kind, s.registerKind)), Trim(s.prefix)) << s.kind << " " << s.year;
    EXPECT_EQ(Trim(DefaultNumberSuffix(s.kind, s.registerKind)), Trim(s.suffix)) << s.kind << " " << s.year;
  }
  DocumentNumber number;
  // Texts too long are cut, not refused: the prefix to four characters, and the thirteen of the
  // suffix to the first nine.
  MakeDocumentNumber(&number, "ABCDEFG", 17, "0123456789XYZ");
  EXPECT_STREQ(number.prefix, "ABCD");
  EXPECT_STREQ(number.suffix, "012345678");
  EXPECT_EQ(number.number, 17);
  // Null texts count as empty. Reusing the filled number shows that the old prefix and suffix are
  // overwritten and do not stay behind.
  MakeDocumentNumber(&number, nullptr, 3, nullptr);
  EXPECT_STREQ(number.prefix, "");
  EXPECT_STREQ(number.suffix, "");
}

}  // namespace
