// The PIT/O members of the working years up to 2021: one writer over the
// rows of kPitOXmlOldEditions, the lump-sum form "PPE/OD" of the PIT-28
// among them.  These forms have no detail rows; their amounts are written
// only when not zero unless a step says otherwise.
#include <cmath>
#include <string>

#include "common/tables/catalogue.h"
#include "common/xml/xml_box.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/xml_writer.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit_o_xml.h"

namespace {

enum : unsigned {
  kMsgExportError = 508,   // "Błąd podczas eksportu załącznika PIT/O"
  kMsgSummaryBack = 545,   // "Błąd podczas eksportu załącznika PIT/O E.n. suma"
  kMsgDoneesBack = 546,    // "Błąd podczas eksportu załącznika PIT/O D.n."
  kMsgChildrenBack = 547,  // "Błąd podczas eksportu załącznika PIT/O E.n."
  kMsgTaxpayerRole = 20198,
};

// A step of "PozycjeSzczegolowe".
enum : uint8_t {
  kBox,      // the field by its rule
  kFlag,     // "1" when the field is 'T'
  kDonees,   // the donee groups of every row
  kRelief,   // the child relief and the children groups
  kOrdinal,  // "1" when the row's ordinal LPO is above 0
};
// When a step is written.
enum : uint8_t {
  kAlways,
  kDonations,       // the donation boxes of the member add up to more than 0
  kOtherDeduction,  // O13 or O14 above 0
  kOtherRelief,     // O23 or O24 above 0
  kO13Positive,     // O13 above 0
  kO23Positive,     // O23 above 0
  kK02Positive,     // K02 above 0
  kO03Positive,     // O03 above 0
};

// One entry of a form's box sequence. The array order is the order of the elements in the XML, so
// a step cannot be moved for looks. `field` is null for the steps that gather their own data
// (donees, relief, ordinal).
struct Step {
  uint8_t kind;
  int16_t box;  // P_<box>
  const char* suffix;
  const char* field;
  // Read for kBox steps alone. It is a second test after `when`: with O23 = 50 and O24 = 0 the
  // condition kOtherRelief holds for both boxes, yet the non-zero rule still leaves the O24 box
  // out.
  uint8_t rule;
  uint8_t when;
};

// The parameters take `when` before `rule`, the reverse of the order in Step; a rule passed as
// third argument would compile and be taken as a condition.
constexpr Step B(int box, const char* field, uint8_t when = kAlways, uint8_t rule = kBoxNonZero) {
  return {kBox, static_cast<int16_t>(box), "", field, rule, when};
}
// Writes the amount even when it is zero; a `when` that does not hold still keeps the box out.
constexpr Step A(int box, const char* field, uint8_t when = kAlways) { return B(box, field, when, kBoxAlways); }
constexpr Step Text(int box, const char* field, uint8_t when = kAlways) { return B(box, field, when, kBoxText); }
constexpr Step Flag(int box, const char* suffix, const char* field) {
  return {kFlag, static_cast<int16_t>(box), suffix, field, 0, kAlways};
}
// Tied to the donation boxes of the first row: when they add up to nothing, no row's donees are
// visited. kAllDonees has no such condition and walks the rows in any case.
constexpr Step kDoneeStep = {kDonees, 0, "", nullptr, 0, kDonations};
constexpr Step kReliefStep = {kRelief, 0, "", nullptr, 0, kAlways};
constexpr Step kOrdinalStep = {kOrdinal, 4, "", nullptr, 0, kAlways};
constexpr Step kAllDonees = {kDonees, 0, "", nullptr, 0, kAlways};
// The number K02 as a whole number, for the forms that have no relief step to write it.
constexpr Step Count(int box, const char* field) { return B(box, field, kK02Positive, kBoxWhole); }

// ---- the box sequences ----------------------------------------------------------------------

#define D kDonations
// The steps marked D serve twice: they are written under the donation condition and their fields
// make up the sum that condition tests. The jump from box 45 to 49 is filled by the relief step,
// which writes boxes 46 to 48 from the edition's reliefBox.
constexpr Step kV26[] = {
    B(11, "O01", D), B(12, "O02", D), B(13, "O35", D), B(14, "O36", D), B(15, "O37", D), B(16, "O38", D),
    B(17, "O63", D), B(18, "O64", D), B(19, "O73", D), B(20, "O74", D), B(21, "O69", D), B(22, "O71", D),
    B(23, "O70", D), B(24, "O72", D), B(25, "O03", D), B(26, "O04", D), kDoneeStep,
    B(27, "O05"), B(28, "O06"), B(29, "O07"), B(30, "O08"), B(31, "O09"), B(32, "O10"), B(33, "O11"), B(34, "O12"),
    B(35, "O33"), B(36, "O34"), Text(37, "H01", kOtherDeduction),
    B(38, "O13"), B(39, "O14"), B(40, "O15"), B(41, "O16"), B(42, "O17"), B(43, "O18"), B(44, "O19"), B(45, "O20"),
    kReliefStep, B(49, "O31"), B(50, "O32"),
    Text(51, "H02", kOtherRelief), B(52, "O23", kOtherRelief), B(53, "O24", kOtherRelief), A(54, "O25"), B(55, "O26"),
};
// Here H01 depends on its text alone, while H02 still needs O23 or O24. The relief step fills
// boxes 44 to 46, so the edition row must give 44 as reliefBox.
constexpr Step kV25[] = {
    B(11, "O01", D), B(12, "O02", D), B(13, "O35", D), B(14, "O36", D), B(15, "O37", D), B(16, "O38", D),
    B(17, "O63", D), B(18, "O64", D), B(19, "O69", D), B(20, "O71", D), B(21, "O70", D), B(22, "O72", D),
    B(23, "O03", D), B(24, "O04", D), kDoneeStep,
    B(25, "O05"), B(26, "O06"), B(27, "O07"), B(28, "O08"), B(29, "O09"), B(30, "O10"), B(31, "O11"), B(32, "O12"),
    B(33, "O33"), B(34, "O34"), Text(35, "H01"),
    B(36, "O13"), B(37, "O14"), B(38, "O15"), B(39, "O16"), B(40, "O17"), B(41, "O18"), B(42, "O19"), B(43, "O20"),
    kReliefStep, B(47, "O31"), B(48, "O32"),
    Text(49, "H02", kOtherRelief), B(50, "O23", kOtherRelief), B(51, "O24", kOtherRelief), A(52, "O25"), B(53, "O26"),
};
// As kV25 without O69 to O72, so O03 and everything after it is numbered four lower: O05 is box 21
// here and 25 there. The relief takes boxes 40 to 42.
constexpr Step kV24[] = {
    B(11, "O01", D), B(12, "O02", D), B(13, "O35", D), B(14, "O36", D), B(15, "O37", D), B(16, "O38", D),
    B(17, "O63", D), B(18, "O64", D), B(19, "O03", D), B(20, "O04", D), kDoneeStep,
    B(21, "O05"), B(22, "O06"), B(23, "O07"), B(24, "O08"), B(25, "O09"), B(26, "O10"), B(27, "O11"), B(28, "O12"),
    B(29, "O33"), B(30, "O34"), Text(31, "H01"),
    B(32, "O13"), B(33, "O14"), B(34, "O15"), B(35, "O16"), B(36, "O17"), B(37, "O18"), B(38, "O19"), B(39, "O20"),
    kReliefStep, B(43, "O31"), B(44, "O32"),
    Text(45, "H02", kOtherRelief), B(46, "O23", kOtherRelief), B(47, "O24", kOtherRelief), A(48, "O25"), B(49, "O26"),
};
// Variants 23 and 22 and the older ones: the donations P_11 to P_18.
#define DONATIONS_TO_2018                                                                                     \
  B(11, "O01", D), B(12, "O02", D), B(13, "O35", D), B(14, "O36", D), B(15, "O37", D), B(16, "O38", D),       \
      B(17, "O03", D), B(18, "O04", D), kDoneeStep, B(19, "O05"), B(20, "O06"), B(21, "O07"), B(22, "O08")
// `n` is the first box after the three of the relief step. TAIL_TO_2018(41) covers boxes 41 to 47
// and goes with a reliefBox of 38.
#define TAIL_TO_2018(n)                                                                                       \
  kReliefStep, B(n, "O31"), B(n + 1, "O32"), Text(n + 2, "H02", kOtherRelief), B(n + 3, "O23", kOtherRelief), \
      B(n + 4, "O24", kOtherRelief), A(n + 5, "O25"), B(n + 6, "O26")
// `n` is the box of O11 and the block runs to n + 12: with 25 it covers boxes 25 to 37, and the
// relief step that opens the tail continues at 38. O15 is written even when zero.
#define DEDUCTIONS_TO_2018(n)                                                                                   \
  B(n, "O11"), B(n + 1, "O12"), B(n + 2, "O33"), B(n + 3, "O34"), Text(n + 4, "H01", kOtherDeduction),         \
      B(n + 5, "O13", kOtherDeduction), B(n + 6, "O14", kOtherDeduction), A(n + 7, "O15"), B(n + 8, "O16"),     \
      B(n + 9, "O17"), B(n + 10, "O18"), B(n + 11, "O19"), B(n + 12, "O20")
constexpr Step kV23[] = {DONATIONS_TO_2018, B(23, "O09"), B(24, "O10"), DEDUCTIONS_TO_2018(25), TAIL_TO_2018(41)};
// The flags of boxes 23 and 24 move O09 and O10 two boxes up against kV23. Boxes and fields are
// those of kV19; the order differs, with 23_2 ahead of 23_1 and box 25 ahead of box 24.
constexpr Step kV22[] = {DONATIONS_TO_2018,     Flag(23, "_2", "A12"), Flag(23, "_1", "A11"), B(25, "O09"),
                         Flag(24, "_1", "A13"), Flag(24, "_2", "A14"), B(26, "O10"),         DEDUCTIONS_TO_2018(27),
                         TAIL_TO_2018(43)};
constexpr Step kV19[] = {DONATIONS_TO_2018,     Flag(23, "_1", "A11"), Flag(23, "_2", "A12"), Flag(24, "_1", "A13"),
                         Flag(24, "_2", "A14"), B(25, "O09"),          B(26, "O10"),          DEDUCTIONS_TO_2018(27),
                         TAIL_TO_2018(43)};
// The lump-sum form PPE/OD: the taxpayer's column only, no children.
constexpr Step kPpeOd26[] = {
    kOrdinalStep, B(11, "O01"), B(13, "O35"), B(15, "O37"), B(17, "O63"), B(19, "O73"), B(21, "O69"), B(23, "O70"),
    B(25, "O03"), kAllDonees, B(27, "O05"), B(29, "O07"), B(31, "O09"), B(33, "O11"), B(35, "O33"),
    Text(37, "H01", kO13Positive), A(38, "O13", kO13Positive), A(40, "O15"), B(42, "O17"), B(44, "O19"),
    Count(46, "K02"), B(47, "O21"), B(49, "O31"), Text(51, "H02", kO23Positive), A(52, "O23", kO23Positive),
    A(54, "O25"),
};
// The numbering follows kV25 with the spouse's boxes passed over, hence the odd numbers at the
// start. Boxes 44 and 45 hold K02 and O21, the same pair that the relief step puts there in kV25.
constexpr Step kPpeOd25[] = {
    kOrdinalStep, B(11, "O01"), B(13, "O35"), B(15, "O37"), B(17, "O63"), B(19, "O69"), B(21, "O70"), B(23, "O03"),
    kAllDonees, B(25, "O05"), B(27, "O07"), B(29, "O09"), B(31, "O11"), B(33, "O33"),
    Text(35, "H01", kO13Positive), A(36, "O13", kO13Positive), A(38, "O15"), B(40, "O17"), B(42, "O19"),
    Count(44, "K02"), B(45, "O21"), B(47, "O31"), Text(49, "H02", kO23Positive), A(50, "O23", kO23Positive),
    A(52, "O25"),
};
// From box 21 on the amounts are written even when zero, unlike the donation boxes 11 to 17. H01
// and O13 appear together under O13, H02 and O23 together under O23.
constexpr Step kPpeOd24[] = {
    kOrdinalStep, B(11, "O01"), B(13, "O35"), B(15, "O37"), B(17, "O63"), kAllDonees, A(21, "O05"), A(23, "O07"),
    A(25, "O09"), A(27, "O11"), A(29, "O33"), Text(31, "H01", kO13Positive), A(32, "O13", kO13Positive),
    A(34, "O15"), A(36, "O17"), A(38, "O19"), A(43, "O31"), Text(45, "H02", kO23Positive),
    A(46, "O23", kO23Positive), A(48, "O25"),
};
// Variant 23 writes box 21 once (the form has one box 21).
constexpr Step kPpeOd23[] = {
    kOrdinalStep, B(11, "O01"), B(13, "O35"), B(15, "O37"), B(17, "O03"), kAllDonees, A(19, "O05"), A(21, "O07"),
    B(27, "O33"), Text(29, "H01", kOtherDeduction), B(30, "O13", kOtherDeduction), A(32, "O15"), B(34, "O17"),
    B(36, "O19"), B(41, "O31"), Text(43, "H02", kO23Positive), B(44, "O23", kO23Positive), A(46, "O25"),
};
// Variants 19 to 22: the donees with their addresses, only when O03 is
// above 0; the housing flags of box 23.
constexpr Step kPpeOd19[] = {
    kOrdinalStep, B(11, "O01"), B(13, "O35"), B(15, "O37"), B(17, "O03"),
    {kDonees, 0, "", nullptr, 0, kO03Positive}, A(19, "O05"), A(21, "O07"), Flag(23, "_1", "A11"),
    Flag(23, "_2", "A12"), A(25, "O09"), A(29, "O33"), Text(31, "H01", kO13Positive), A(32, "O13", kO13Positive),
    A(34, "O15"), A(36, "O17"), A(38, "O19"), A(43, "O31"), Text(45, "H02", kO23Positive),
    A(46, "O23", kO23Positive), A(48, "O25"),
};
#undef DONATIONS_TO_2018
#undef TAIL_TO_2018
#undef DEDUCTIONS_TO_2018
#undef D

// Takes the length from the array type, so a sequence can grow without a count to maintain. The
// result goes into an int8_t inside braces, where a constant above 127 does not compile.
template <std::size_t N>
constexpr int CountOf(const Step (&)[N]) {
  return static_cast<int>(N);
}

// How the children are written.
enum : uint8_t {
  kChildMonths,      // month counts (variants 23 to 26)
  kChildMonthFlags,  // month flags with the amounts (variants 20 to 22)
  kChildMonthFlags19,  // month flags, "1" in place of the amounts (variant 19)
};
// What the relief's count is and when it is written.
enum : uint8_t {
  kReliefRowsSum,   // the sum of K02 over the rows; K02 of the first row and either sum above 0
  kReliefFirstRow,  // K02 of the first row; it and either sum above 0
  kReliefAnyCount,  // K02 of the first row, whenever it is above 0
};

// The family's members.
enum : uint8_t { kMember26, kMember25, kMember23, kMember19To22, kMemberPpeOd };

// One form of one variant: what to write (the steps) and how its groups are laid out. Member,
// variant and the PIT-36L flag together are the key. Variant 22 stands under two PIT/O members
// that differ in the relief rule alone.
struct PitOOldEdition {
  uint8_t member;
  int8_t variant;
  bool pit36L;
  AttachmentXmlHeader header;
  const Step* steps;
  int8_t stepCount;
  // At most 7, the size of kDoneeSlots, and at most 5 together with doneeAddress, because the last
  // two slots name no address fields.
  int8_t donees;        // donee slots per row
  bool doneeAddress;    // the groups carry the donee's address
  // Also makes WritePitODocument hold the countries table open, which the lookups in Donees rely
  // on. It has no effect on the donee's code when doneeAddress is set.
  bool countryLookup;   // the donee's country code from the countries table ("PL" else)
  uint8_t children;     // kChildMonths ...
  // It is 0 in the PPE/OD rows; their sequences have no relief step, so the relief members of
  // those rows are not read.
  int8_t childSlots;    // 5 or 6 per row
  uint8_t relief;       // kReliefRowsSum ...
  // The two boxes after it belong to the relief as well: 46 means 46 for the count, 47 for O21 and
  // 48 for O22. The step sequence must leave these three numbers free.
  int16_t reliefBox;    // P_<box>, P_<box>A and P_<box>B
  bool reliefSums;      // the A and B sums are written
  AttachmentIdentity identity;
  // When false, the spouse's block is asked for whatever the caller's flag says. The spouse's
  // columns of the children follow the caller's flag in either case.
  bool spouseNeedsFlag;  // Podmiot2 needs the spouse flag besides the spouse's identifier
  const char* countryDefault = "PL";  // the code of a blank country name (empty: left out)
  bool spouseColumn = true;           // the form has the spouse's column (Podmiot2, the donees' amounts)
};

// These three adapters give the prefix functions the one-argument shape in which the header's
// `prefix` is called.
const char* Zo3x(const char* n) { return NsPrefixZo3x(n); }
const char* Zo36lx(const char* n) { return NsPrefixZo36lx(1, n); }
const char* Zo28(const char* n) { return NsPrefixZo28(n); }

constexpr const char* kName = "PIT/O";
// Within one schema family the editions differ in the message number, the date in the schema path
// and the variant; the macros keep the rest identical.
#define ZO3X(message, date, variant) \
  {(message), Zo3x, "zo3x", "/xml/schematy/dziedzinowe/mf/" date "/eD/PITO3X/", "PIT/OD (%i)", "1-0E", (variant), kName}
#define ZO28(message, date, variant) \
  {(message), Zo28, "zo28", "/xml/schematy/dziedzinowe/mf/" date "/eD/PITO28/", "PPE/OD (%i)", "1-0E", (variant), kName}
#define ZO36LX(message, date, variant)                                                                       \
  {(message), Zo36lx, "zo36lx", "/xml/schematy/dziedzinowe/mf/" date "/eD/PITO36LX/", "PPL/OD (%i)", "1-0E", \
   (variant), kName}

// Rows that stop after spouseNeedsFlag take the defaults "PL" and a spouse's column; the PPE/OD
// rows state "" and false instead. A new row needs a key of its own, as Find returns the first
// match, and a reliefBox that fits the gap in its steps.
const PitOOldEdition kEditions[] = {
    {kMember26, 26, false, ZO3X(480, "2021/12/23", 26), kV26, CountOf(kV26), 7, false, true, kChildMonths, 6,
     kReliefRowsSum, 46, true, kIdentityPersonId, true},
    {kMember26, 26, true, ZO36LX(481, "2021/12/23", 26), kV26, CountOf(kV26), 7, false, true, kChildMonths, 6,
     kReliefRowsSum, 46, true, kIdentityPersonId, true},
    {kMember25, 25, false, ZO3X(444, "2020/12/29", 25), kV25, CountOf(kV25), 7, false, false, kChildMonths, 6,
     kReliefFirstRow, 44, true, kIdentityPersonId, true},
    {kMember25, 25, true, ZO36LX(449, "2021/02/08", 25), kV25, CountOf(kV25), 7, false, false, kChildMonths, 6,
     kReliefFirstRow, 44, true, kIdentityPersonId, true},
    {kMember25, 24, false, ZO3X(408, "2019/12/19", 24), kV24, CountOf(kV24), 5, false, false, kChildMonths, 6,
     kReliefFirstRow, 40, true, kIdentityPersonId, true},
    {kMember23, 23, false, ZO3X(371, "2018/11/30", 23), kV23, CountOf(kV23), 5, false, false, kChildMonths, 6,
     kReliefFirstRow, 38, true, kIdentityPersonId, false},
    {kMember23, 22, false, ZO3X(369, "2016/06/13", 22), kV22, CountOf(kV22), 5, true, false, kChildMonthFlags, 6,
     kReliefFirstRow, 40, true, kIdentityPersonId, false},
    {kMember19To22, 22, false, ZO3X(369, "2016/06/13", 22), kV22, CountOf(kV22), 5, true, false, kChildMonthFlags,
     6, kReliefAnyCount, 40, true, kIdentityPersonId, false},
    {kMember19To22, 21, false, ZO3X(367, "2015/12/31", 21), kV19, CountOf(kV19), 2, true, false, kChildMonthFlags,
     5, kReliefAnyCount, 40, true, kIdentityOwnPrefixAll, false},
    {kMember19To22, 20, false, ZO3X(365, "2014/12/05", 20), kV19, CountOf(kV19), 2, true, false, kChildMonthFlags,
     5, kReliefAnyCount, 40, true, kIdentityPersonId, false},
    {kMember19To22, 19, false, ZO3X(363, "2013/11/20", 19), kV19, CountOf(kV19), 2, true, false,
     kChildMonthFlags19, 5, kReliefAnyCount, 40, false, kIdentityPersonId, false},
    {kMemberPpeOd, 26, false, ZO28(471, "2021/12/23", 26), kPpeOd26, CountOf(kPpeOd26), 7, false, true,
     kChildMonths, 0, kReliefFirstRow, 0, false, kIdentityPersonId, false, "", false},
    {kMemberPpeOd, 25, false, ZO28(435, "2020/12/29", 25), kPpeOd25, CountOf(kPpeOd25), 7, false, true,
     kChildMonths, 0, kReliefFirstRow, 0, false, kIdentityPersonId, false, "", false},
    {kMemberPpeOd, 24, false, ZO28(403, "2020/01/03", 24), kPpeOd24, CountOf(kPpeOd24), 5, false, true,
     kChildMonths, 0, kReliefFirstRow, 0, false, kIdentityPersonId, false, "", false},
    {kMemberPpeOd, 23, false, ZO28(370, "2018/12/17", 23), kPpeOd23, CountOf(kPpeOd23), 5, false, false,
     kChildMonths, 0, kReliefFirstRow, 0, false, kIdentityPersonId, false, "", false},
    {kMemberPpeOd, 22, false, ZO28(368, "2016/06/13", 22), kPpeOd19, CountOf(kPpeOd19), 5, true, false,
     kChildMonths, 0, kReliefFirstRow, 0, false, kIdentityPersonId, false, "", false},
    {kMemberPpeOd, 21, false, ZO28(366, "2015/12/31", 21), kPpeOd19, CountOf(kPpeOd19), 2, true, false,
     kChildMonths, 0, kReliefFirstRow, 0, false, kIdentityPersonId, false, "", false},
    {kMemberPpeOd, 20, false, ZO28(364, "2014/11/28", 20), kPpeOd19, CountOf(kPpeOd19), 2, true, false,
     kChildMonths, 0, kReliefFirstRow, 0, false, kIdentityPersonId, false, "", false},
    {kMemberPpeOd, 19, false, ZO28(362, "2013/11/20", 19), kPpeOd19, CountOf(kPpeOd19), 2, true, false,
     kChildMonths, 0, kReliefFirstRow, 0, false, kIdentityOwnPrefixAll, false, "", false},
};
#undef ZO28
#undef ZO3X
#undef ZO36LX

const PitOOldEdition* Find(uint8_t member, int variant, bool pit36L) {
  // The exact key is tried first because the row without the PIT-36L flag stands ahead of its
  // counterpart. Variant 25 with the flag finds the zo36lx row; variant 24 with the flag finds
  // nothing here and falls through to its zo3x row.
  for (const PitOOldEdition& e : kEditions)
    if (e.member == member && e.variant == variant && e.pit36L == pit36L) return &e;
  // A member without a PIT-36L form of the variant writes its one form.
  if (pit36L)
    for (const PitOOldEdition& e : kEditions)
      if (e.member == member && e.variant == variant) return &e;
  // Write turns the null into -1, so the entry functions need no check of the variant themselves.
  return nullptr;
}

// The donee slots of a row: name, the six address fields, the taxpayer's
// and the spouse's amounts (the country of the slots without an address).
struct DoneeSlot {
  const char* name;
  const char* country;
  // The order is that of the elements: index 0 goes to P_D4 and index 5 to P_D9.
  const char* address[6];
  const char* taxpayer;
  const char* spouse;
};
// An edition reads the first `donees` slots, so variant 21 stops after I02 and amounts in the
// later slots do not reach its XML.
const DoneeSlot kDoneeSlots[7] = {
    {"I01", "G01", {"F03", "F04", "C01", "C02", "B01", "E03"}, "O27", "O28"},
    {"I02", "G02", {"F05", "F06", "C03", "C04", "B02", "E04"}, "O29", "O30"},
    {"I03", "G03", {"F12", "F13", "C05", "C06", "B03", "E10"}, "O49", "O50"},
    {"I04", "G04", {"F14", "F15", "C07", "C08", "B04", "E11"}, "O51", "O52"},
    {"I05", "G05", {"F16", "F17", "C09", "C10", "B05", "E12"}, "O53", "O54"},
    {"I06", "G06", {}, "O65", "O66"},
    {"I07", "G07", {}, "O67", "O68"},
};

// The child slots: PESEL, first name, surname, birth date, the amounts,
// the month counts (kChildMonths) or the whole-year flags and the month
// fields (the month-flag forms).
struct ChildSlot {
  const char* pesel;
  const char* firstName;
  const char* surname;
  const char* birthDate;
  const char* taxpayer;
  const char* spouse;
  const char* taxpayerMonths;
  const char* spouseMonths;
  // A flag for the whole year; when it is set, the month field is not looked at.
  const char* taxpayerYear;
  const char* spouseYear;
  // A text field with one character per month, January first, 'T' for a month that counts.
  const char* taxpayerMonthFlags;
  const char* spouseMonthFlags;
};
// The field names follow no regular pattern from slot to slot (K03, then L02, L04, O57), so they
// cannot be computed from the index.
const ChildSlot kChildSlots[6] = {
    {"D05", "E05", "F07", "DA3", "O39", "O40", "K03", "K04", "A01", "A02", "D06", "D07"},
    {"D08", "E06", "F08", "DA4", "O41", "O42", "L02", "L03", "A03", "A04", "D09", "D10"},
    {"D11", "E07", "F09", "DA5", "O43", "O44", "L04", "L05", "A05", "A06", "D12", "D13"},
    {"D14", "E08", "F10", "DA6", "O45", "O46", "O57", "O58", "A07", "A08", "D15", "D16"},
    {"D17", "E09", "F11", "DA7", "O47", "O48", "O59", "O60", "A09", "A10", "D18", "D19"},
    {"D20", "E13", "F18", "DA8", "O55", "O56", "O61", "O62", "A15", "A16", "D21", "D22"},
};

// Reads the row on which the table stands at the moment, so the same name gives another value
// inside a walk. A field the table lacks counts as 0.
double Amount(const char* name) {
  DbfField* f = RowField(name);
  return f ? f4double(f) : 0;
}
bool Positive(double v) { return std::round(v * 100) > 0; }
bool Blank(DbfField* f) { return !f || FieldIsEmpty(f); }

// Writes the details of one attachment. The methods change no member; what they share is the
// position of the table. Holds, Relief and the box steps expect the first row, which WalkPitORows
// restores after each walk, while Child works on whichever row the walk has reached.
struct OldWriter {
  const PitOOldEdition& e;
  bool withSpouse;
  long returnNumber;

  const AttachmentXmlHeader& h() const { return e.header; }
  // Name(46, "A") gives the name of box P_46A. The result owns its text; a caller that takes
  // c_str() must use it while the string lives.
  std::string Name(int box, const char* suffix = "") const { return std::string(PozName(box)) + suffix; }

  // Tests the current row, which is the first one whenever Details asks.
  bool Holds(uint8_t when) const {
    switch (when) {
      case kDonations: {
        double sum = 0;
        // The sum is built from the edition's own steps, so a box added with the donation
        // condition is counted without a change here. The test of the kind is needed because the
        // donee step carries the same condition but has a null field.
        for (int i = 0; i < e.stepCount; ++i)
          if (e.steps[i].kind == kBox && e.steps[i].when == kDonations) sum += Amount(e.steps[i].field);
        return Positive(sum);
      }
      // The two amounts are tested one by one, so a single one is enough: O13 = 0 and O14 = 50
      // still bring the H01 text into the form.
      case kOtherDeduction: return Positive(Amount("O13")) || Positive(Amount("O14"));
      case kOtherRelief: return Positive(Amount("O23")) || Positive(Amount("O24"));
      case kO13Positive: return Positive(Amount("O13"));
      case kO23Positive: return Positive(Amount("O23"));
      case kK02Positive: return Positive(Amount("K02"));
      case kO03Positive: return Positive(Amount("O03"));
    }
    // Reached by kAlways, which has no case of its own.
    return true;
  }

  // Visits all rows of the return and writes one P_D group for each used slot, then leaves the
  // table on the first row for the steps that follow.
  void Donees() const {
    WalkPitORows(
        returnNumber,
        [&] {
          for (int k = 0; k < e.donees; ++k) {
            const DoneeSlot& d = kDoneeSlots[k];
            const double taxpayer = Amount(d.taxpayer), spouse = Amount(d.spouse);
            // Without a spouse's column the spouse's amount must not keep a slot alive: 0 and 30
            // give a group in variant 26 and none in PPE/OD. The test is for zero, not for a
            // positive value, so a negative total is written.
            if (std::round((e.spouseColumn ? taxpayer + spouse : taxpayer) * 100) == 0) continue;
            const std::string open = h().prefix("P_D");
            XmlElement(4, kXmlOpenTag, XmlAttrTag(open.c_str(), "typ=\"G\""));
            WriteAttachmentText(h(), 5, "P_D1", FieldText(RowField(d.name)));
            // "PL" stays for the editions without a lookup and for those with an address. With a
            // lookup, a blank or absent country field leads to countryDefault.
            std::string code = "PL";
            if (e.countryLookup && !e.doneeAddress) {
              DbfField* country = RowField(d.country);
              const std::string countryName = country ? std::string(MaxFldQStr(country)) : std::string();
              code = FindCountryCode(countryName.c_str(), e.countryDefault);
            }
            WriteAttachmentText(h(), 5, "P_D3", code);
            if (e.doneeAddress) {
              // The address takes P_D4 to P_D9, which is why the amounts are P_D10 and P_D11 here
              // but P_D4 and P_D5 in the groups without an address.
              for (int a = 0; a < 6; ++a)
                WriteAttachmentText(h(), 5, ("P_D" + std::to_string(4 + a)).c_str(), FieldText(RowField(d.address[a])));
              // Written even when zero, as a group may exist for the spouse's amount alone.
              WriteAttachmentAmount(h(), 5, "P_D10", taxpayer, kBoxAlways);
              if (e.spouseColumn) WriteAttachmentAmount(h(), 5, "P_D11", spouse, kBoxNonZero);
            } else {
              WriteAttachmentAmount(h(), 5, "P_D4", taxpayer, kBoxAlways);
              if (e.spouseColumn) WriteAttachmentAmount(h(), 5, "P_D5", spouse, kBoxNonZero);
            }
            XmlElement(4, 0, open.c_str());
          }
        },
        kMsgDoneesBack);
  }

  // One child group of the current row.
  void Child(const ChildSlot& c) const {
    DbfField* pesel = RowField(c.pesel);
    DbfField* firstName = RowField(c.firstName);
    const std::string open = h().prefix("P_E");
    if (e.children == kChildMonths) {
      const double taxpayer = Amount(c.taxpayer), spouse = Amount(c.spouse);
      // In the month-count forms the relief decides whether a child appears, not the name. Only
      // whole units count: 0.99 for both amounts writes nothing, 1.00 for one of them writes the
      // group.
      if (std::trunc(taxpayer) == 0 && std::trunc(spouse) == 0) return;
      XmlElement(4, kXmlOpenTag, XmlAttrTag(open.c_str(), "typ=\"G\""));
      // The PESEL alone identifies the child; name, surname and birth date replace it when it is
      // blank. The month-flag forms below write all four.
      if (!Blank(pesel)) {
        WriteAttachmentText(h(), 5, "P_E1", FieldText(pesel));
      } else {
        WriteAttachmentText(h(), 5, "P_E2", FieldText(firstName));
        WriteAttachmentText(h(), 5, "P_E3", FieldText(RowField(c.surname)));
        WriteAttachmentText(h(), 5, "P_E4", FieldDate(RowField(c.birthDate)));
      }
      // Count and amount go together, and the count decides: 12 months with 1112.04 give P_E5 and
      // P_E7, while an amount with 0 months gives neither.
      if (Amount(c.taxpayerMonths) > 0) {
        WriteAttachmentAmount(h(), 5, "P_E5", Amount(c.taxpayerMonths), kBoxWhole);
        WriteAttachmentAmount(h(), 5, "P_E7", taxpayer, kBoxAlways);
      }
      if (withSpouse && Amount(c.spouseMonths) > 0) {
        WriteAttachmentAmount(h(), 5, "P_E6", Amount(c.spouseMonths), kBoxWhole);
        WriteAttachmentAmount(h(), 5, "P_E8", spouse, kBoxAlways);
      }
      WriteAttachmentText(h(), 5, "P_E9", "1");
      XmlElement(4, 0, open.c_str());
      return;
    }
    // In the month-flag forms a child counts as present by its PESEL or first name, even without
    // any relief.
    if (Blank(pesel) && Blank(firstName)) return;
    XmlElement(4, kXmlOpenTag, XmlAttrTag(open.c_str(), "typ=\"G\""));
    WriteAttachmentText(h(), 5, "P_E1", FieldText(pesel));
    WriteAttachmentText(h(), 5, "P_E2", FieldText(firstName));
    WriteAttachmentText(h(), 5, "P_E3", FieldText(RowField(c.surname)));
    WriteAttachmentText(h(), 5, "P_E4", FieldDate(RowField(c.birthDate)));
    const bool v19 = e.children == kChildMonthFlags19;
    // Writes either one element for the whole year or one per marked month. Without the year flag,
    // "TTFFFFFFFFFT" gives P_E5_1, P_E5_2 and P_E5_12.
    auto months = [&](const char* whole, const char* flags, const char* element) {
      if (RowFlag(whole)) {
        WriteAttachmentText(h(), 5, element, "1");
        return;
      }
      DbfField* f = RowField(flags);
      // The field's length bounds the loop besides the 12 months, so a shorter field is not read
      // past its end; an absent field writes no months.
      for (int m = 0; f && m < 12 && m < static_cast<int>(f4len(f)); ++m)
        if (f4ptr(f)[m] == 'T') WriteAttachmentText(h(), 5, (std::string(element) + "_" + std::to_string(m + 1)).c_str(), "1");
    };
    months(c.taxpayerYear, c.taxpayerMonthFlags, "P_E5");
    if (!v19) WriteAttachmentAmount(h(), 5, "P_E7", Amount(c.taxpayer), kBoxAlways);
    if (withSpouse) {
      months(c.spouseYear, c.spouseMonthFlags, "P_E6");
      if (!v19) WriteAttachmentAmount(h(), 5, "P_E8", Amount(c.spouse), kBoxAlways);
    }
    // Variant 19 has no amounts, so P_E7, the taxpayer's amount in the later forms, holds this "1"
    // there.
    WriteAttachmentText(h(), 5, v19 ? "P_E7" : "P_E9", "1");
    XmlElement(4, 0, open.c_str());
  }

  // Walks the rows twice, because the summary boxes stand before the children's groups: first to
  // add up, then to write the children.
  void Relief() const {
    // Read before the walk, on the first row. A zero count there leaves out the whole section,
    // children of further rows included.
    const double firstCount = Amount("K02");
    if (!Positive(firstCount)) return;
    double taxpayer = 0, spouse = 0, count = 0;
    WalkPitORows(
        returnNumber,
        [&] {
          // With K02 = 6 on the first row and 2 on the second, variant 26 writes 8 in box 46,
          // while variant 25 writes the first row's 6 in box 44.
          count += Amount("K02");
          for (int k = 0; k < e.childSlots; ++k) {
            taxpayer += Amount(kChildSlots[k].taxpayer);
            spouse += Amount(kChildSlots[k].spouse);
          }
        },
        kMsgSummaryBack);
    // The kReliefAnyCount editions go on without any amount, so their count and children are
    // written on the strength of K02 alone.
    if (e.relief != kReliefAnyCount && !Positive(taxpayer) && !Positive(spouse)) return;
    WriteAttachmentAmount(h(), 4, Name(e.reliefBox).c_str(), e.relief == kReliefRowsSum ? count : firstCount,
                          kBoxWhole);
    // The walk has returned to the first row, so O21 is that row's. Two children with 1000 each
    // and O21 = 1500 give P_46A = 2000 and P_47 = 1500 in variant 26; with O21 at zero neither box
    // is written.
    if (Positive(Amount("O21"))) {
      if (e.reliefSums) WriteAttachmentAmount(h(), 4, Name(e.reliefBox, "A").c_str(), taxpayer, kBoxAlways);
      WriteAttachmentAmount(h(), 4, Name(e.reliefBox + 1).c_str(), Amount("O21"), kBoxAlways);
    }
    if (Positive(Amount("O22"))) {
      if (e.reliefSums) WriteAttachmentAmount(h(), 4, Name(e.reliefBox, "B").c_str(), spouse, kBoxAlways);
      WriteAttachmentAmount(h(), 4, Name(e.reliefBox + 2).c_str(), Amount("O22"), kBoxAlways);
    }
    WalkPitORows(
        returnNumber,
        [&] {
          for (int k = 0; k < e.childSlots; ++k) Child(kChildSlots[k]);
        },
        kMsgChildrenBack);
  }

  void Details() const {
    // Worked out once, before the loop, since the sum runs over all steps and many steps share it.
    // The other conditions are read afresh for each step.
    const bool donations = Holds(kDonations);
    for (int i = 0; i < e.stepCount; ++i) {
      const Step& s = e.steps[i];
      if (s.when == kDonations ? !donations : !Holds(s.when)) continue;
      switch (s.kind) {
        case kBox: {
          const std::string name = Name(s.box, s.suffix);
          WriteAttachmentBox(h(), 4, {name.c_str(), s.field, s.rule});
          break;
        }
        case kFlag:
          // An unset flag leaves its element out; no "0" is written.
          if (RowFlag(s.field)) WriteAttachmentText(h(), 4, Name(s.box, s.suffix).c_str(), "1");
          break;
        case kDonees: Donees(); break;
        case kRelief: Relief(); break;
        case kOrdinal:
          if (Amount("LPO") > 0) WriteAttachmentText(h(), 4, Name(s.box).c_str(), "1");
          break;
      }
    }
  }
};

int Write(const PitOOldEdition* e, bool withSpouse) {
  // Covers both a variant that Find does not know and an attachment table that is not there,
  // before any XML is begun.
  if (!e || !ReturnAttachmentsBinding.table) return -1;
  const OldWriter writer{*e, withSpouse, CurrentReturnNumber()};
  // Governs the spouse's person block alone. In variant 22 without the caller's flag the block is
  // still asked for, while the writer, which gets withSpouse itself, omits P_E6 and P_E8. In
  // variant 26 the flag controls both; PPE/OD never asks for the block.
  const bool spouse = e->spouseColumn && (withSpouse || !e->spouseNeedsFlag);
  return WritePitODocument(e->header, e->identity, e->countryLookup, spouse, nullptr,
                           [&] { writer.Details(); });
}

}  // namespace

int WritePitOXmlV26(bool pit36L, bool withSpouse, int variant) {
  return Write(Find(kMember26, variant, pit36L), withSpouse);
}
// Serves variants 25 and 24. Variant 24 has a single form, so the PIT-36L flag makes no difference
// there.
int WritePitOXmlV25(bool pit36L, bool withSpouse, int variant) {
  return Write(Find(kMember25, variant, pit36L), withSpouse);
}
// Variant 22 is served here and by WritePitOXmlV19To22. Here the relief section also needs a
// positive sum of the children's amounts; there the count is enough.
int WritePitOXmlV23(bool withSpouse, int variant) { return Write(Find(kMember23, variant, false), withSpouse); }
int WritePitOXmlV19To22(bool withSpouse, int variant) {
  return Write(Find(kMember19To22, variant, false), withSpouse);
}
int WritePpeOdXml(int variant) { return Write(Find(kMemberPpeOd, variant, false), false); }
