// The editions of JPK_V7M / JPK_V7K.
#include "modules/tax/jpkv7/jpkv7_variants.h"

#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/returns/vat/vat7_variants.h"

namespace {

using namespace vat7f;

// Shortens the tables below; it marks an unused second addend or an unused second value.
constexpr int16_t kNo = vat7f::kNone;

// P_10 to P_52, which both editions have.
#define JB_COMMON                                                                                           \
  {"P_10", nullptr, O(1), kNo, kNo, kNo, kJbNonZero},                                                      \
      {"P_11", "P_12", O(2), kNo, O(53), kNo, kJbPairFirstAlways},                                         \
      {"P_13", "P_14", O(3), kNo, O(4), kNo, kJbPairFirstAlways},                                          \
      {"P_15", "P_16", O(5), O(58), O(6), O(61), kJbPair},                                                 \
      {"P_17", "P_18", O(7), O(57), O(8), O(60), kJbPair},                                                 \
      {"P_19", "P_20", O(9), O(56), O(10), O(59), kJbPair},                                                \
      {"P_21", nullptr, O(11), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_22", nullptr, O(12), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_23", "P_24", O(13), kNo, O(14), kNo, kJbPair},                                                   \
      {"P_25", "P_26", O(15), kNo, O(16), kNo, kJbPair},                                                   \
      {"P_27", "P_28", O(17), kNo, O(18), kNo, kJbPair},                                                   \
      {"P_29", "P_30", O(54), kNo, O(55), kNo, kJbPair},                                                   \
      {"P_31", "P_32", O(67), kNo, O(68), kNo, kJbPair},                                                   \
      {"P_33", nullptr, O(21), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_34", nullptr, O(70), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_35", nullptr, O(22), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_36", nullptr, O(26), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_37", nullptr, O(23), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_38", nullptr, O(24), kNo, kNo, kNo, kJbAlways},                                                  \
      {"P_39", nullptr, O(25), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_40", "P_41", O(28), O(64), O(30), O(65), kJbPair},                                               \
      {"P_42", "P_43", O(32), O(62), O(34), O(63), kJbPair},                                               \
      {"P_44", nullptr, O(35), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_45", nullptr, O(36), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_46", nullptr, O(69), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_47", nullptr, O(71), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_48", nullptr, O(37), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_49", nullptr, O(38), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_50", nullptr, O(39), kNo, kNo, kNo, kJbNonZero},                                                 \
      {"P_51", nullptr, O(40), kNo, kNo, kNo, kJbAlways},                                                  \
      {"P_52", nullptr, O(41), kNo, kNo, kNo, kJbNonZero}

// P_54 to P_66, which both editions have.
#define JB_REFUND_AND_MARKS                                             \
  {"P_54", nullptr, O(43), kNo, O(45), kNo, kJbRefund},                 \
      {"P_62", nullptr, O(47), kNo, kNo, kNo, kJbNonZero},              \
      {"P_63", nullptr, A(3), kNo, kNo, kNo, kJbMark},                  \
      {"P_64", nullptr, A(4), kNo, kNo, kNo, kJbMark},                  \
      {"P_65", nullptr, A(5), kNo, kNo, kNo, kJbMark},                  \
      {"P_66", nullptr, A(6), kNo, kNo, kNo, kJbMark}

// The order of the entries is the order of writing. An entry adds up two fields where both are
// given: P_15 is O(5) + O(58) and P_16 is O(6) + O(61). The shared macros carry no trailing comma,
// so each use supplies it.
constexpr JpkV7Box kBoxes1[] = {
    JB_COMMON,
    {"P_53", nullptr, O(42), kNo, kNo, kNo, kJbP53FromBox},
    JB_REFUND_AND_MARKS,
    {"P_67", nullptr, A(9), kNo, kNo, kNo, kJbMark},
    {"P_68", "P_69", O(48), kNo, O(44), kNo, kJbCorrection},
};

// Differs from the first list in two places: P_53 names no field because its rule works the value
// out, and P_660 stands before P_67.
constexpr JpkV7Box kBoxes2[] = {
    JB_COMMON,
    {"P_53", nullptr, kNo, kNo, kNo, kNo, kJbP53Computed},
    JB_REFUND_AND_MARKS,
    {"P_660", nullptr, A(11), kNo, kNo, kNo, kJbMark},
    {"P_67", nullptr, A(9), kNo, kNo, kNo, kJbMark},
    {"P_68", "P_69", O(48), kNo, O(44), kNo, kJbCorrection},
};
#undef JB_REFUND_AND_MARKS
#undef JB_COMMON

// The narrow result fits the boxCount member; a list must stay within the int16_t range.
constexpr int16_t Count(const JpkV7Box* first, const JpkV7Box* end) { return static_cast<int16_t>(end - first); }

// The index is the position in PRO. The first two are null because their names depend on the
// edition and come from salesMarks. These are XML element names, so they must not carry blanks.
const char* const kProcedureTags[12] = {nullptr, nullptr, "TP",    "TT_WNT", "TT_D",          "MR_T",
                                        "MR_UZ", "I_42",  "I_63",  "B_SPV",  "B_SPV_DOSTAWA", "B_MPV_PROWIZJA"};
// One entry longer than the tags, for MPP at position 12. The other names end with a blank, which
// the element names above cannot have, so the two tables stay separate.
const char* const kProcedureNames[13] = {nullptr,  nullptr,  "TP ",    "TT_WNT ", "TT_D ",           "MR_T ", "MR_UZ ",
                                         "I_42 ", "I_63 ", "B_SPV ", "B_SPV_DOSTAWA ", "B_MPV_PROWIZJA ", "MPP"};

}  // namespace

// Keep the records in rising order of years and without gaps, as FindJpkV7Variant takes the first
// and the last element as the earliest and the latest edition. The year ranges include both ends.
// The mark rules go together with the box list: the first record writes MPP in the rows and a
// plain correction mark, the second drops MPP and adds the date to the correction mark.
const JpkV7Variant kJpkV7Variants[] = {
    {1, 2020, 2021, 10, 425, 426, "1-2E", {"SW", "EE"}, true, false, {"P_55", "P_56", "P_57", "P_58", nullptr, nullptr},
     kBoxes1, Count(kBoxes1, kBoxes1 + sizeof kBoxes1 / sizeof kBoxes1[0]), 780, 781, 5, true},
    {2, 2022, 9999, 11, 468, 469, "1-0E", {"WSTO_EE", "IED"}, false, true,
     {"P_55", "P_56", "P_57", "P_58", "P_540", "P_560"}, kBoxes2,
     Count(kBoxes2, kBoxes2 + sizeof kBoxes2 / sizeof kBoxes2[0]), 996, 997, 11, false},
};
// Taken from the table itself, so a new record needs no change here.
const int kJpkV7VariantCount = static_cast<int>(sizeof kJpkV7Variants / sizeof kJpkV7Variants[0]);

// The result is never null: 2021 gives the first record, 2022 the second, and a year outside the
// table gets the nearest end.
const JpkV7Variant* FindJpkV7Variant(int year) {
  for (const JpkV7Variant& v : kJpkV7Variants)
    if (year >= v.firstYear && year <= v.lastYear) return &v;
  // Reached when no range holds the year: 2019 falls back to the first record, a year past 9999 to
  // the last. A year in a gap between two records would also get the last one.
  return year < kJpkV7Variants[0].firstYear ? &kJpkV7Variants[0] : &kJpkV7Variants[kJpkV7VariantCount - 1];
}

// A null edition gives null, which JpkV7DeclarationEdition turns into 0.
const Vat7Variant* JpkV7DeclarationVariant(const JpkV7Variant* v) {
  return v ? Vat7VariantRecord(v->vat7Variant) : nullptr;
}

// 0 means that no VAT-7 record was found, so a caller has to test for it before using the number.
int JpkV7DeclarationEdition(const JpkV7Variant* v, int quarterly) {
  const Vat7Variant* d = JpkV7DeclarationVariant(v);
  return d ? (quarterly ? d->editionK : d->edition) : 0;
}

// The edition must not be null here. For the second record the monthly file takes message 468 and
// the quarterly one 469.
unsigned JpkV7RootMessage(const JpkV7Variant* v, int quarterly) { return quarterly ? v->rootQuarterly : v->rootMonthly; }

// Null stands for a position without an element name. MPP at position 12 is one of them, as the
// row writer gives that name itself.
const char* JpkV7ProcedureTag(const JpkV7Variant* v, int position) {
  if (position < 0 || position > 11) return nullptr;
  // Position 0 gives SW in the first edition and WSTO_EE in the second; from position 2 on the
  // name is the same in both.
  return position < 2 ? v->salesMarks[position] : kProcedureTags[position];
}

// Unlike the tag, an unknown position gives an empty text and not null, so the result can be
// printed or joined without a test.
const char* JpkV7ProcedureName(const JpkV7Variant* v, int position) {
  if (position < 0 || position > 12) return "";
  // The first edition needs its own literals because salesMarks holds the bare element names:
  // position 0 is "SW " for the printout but "SW" for the file.
  if (position < 2) return v->variant == 1 ? (position == 0 ? "SW " : "EE ") : v->salesMarks[position];
  return kProcedureNames[position];
}
