/*
 * Keeps the PIT-28/A editions as data and writes the one asked for. WritePit28AXmlVariant finds
 * the edition by its variant, then the shared attachment writers put out the header and the boxes
 * from the current attachment row. Nothing here moves that row, so the caller must have selected
 * it.
 */
#include "modules/tax/attachments/xml/pit28a_xml.h"

#include "common/xml/xml_prefix.h"

namespace {

// The activity and its place, then the revenue by rate: O01-O07, the
// 12.5 % boxes (O16, O17, variant 18 only), the others (O08, O15, from
// 2016), O09-O12 and the totals O13, O14, each numbered by the variant.
#define AMOUNT(box, field) {"P_" #box, field, kBoxNonZero, 0, nullptr, 0}
// The nine boxes P_6 to P_14 are common to all three tables, so a change here reaches every
// variant; each table continues at P_15.
#define HEAD                                                                                                  \
  {"P_6", "I01", kBoxText, 0, nullptr, 0}, {"P_7", "I02", kBoxJoined, 0, "I03", 0}, AMOUNT(8, "O01"),          \
      AMOUNT(9, "O02"), AMOUNT(10, "O03"), AMOUNT(11, "O04"), AMOUNT(12, "O05"), AMOUNT(13, "O06"),              \
      AMOUNT(14, "O07")
const AttachmentBox kBoxes14[] = {HEAD,          AMOUNT(15, "O09"), AMOUNT(16, "O10"), AMOUNT(17, "O11"),
                                  AMOUNT(18, "O12"), AMOUNT(19, "O13"), AMOUNT(20, "O14")};
// O08 and O15 come in before O09, which moves from P_15 to P_17, and the total O13 from P_19 to
// P_21.
const AttachmentBox kBoxes16[] = {HEAD,          AMOUNT(15, "O08"), AMOUNT(16, "O15"), AMOUNT(17, "O09"),
                                  AMOUNT(18, "O10"), AMOUNT(19, "O11"), AMOUNT(20, "O12"), AMOUNT(21, "O13"),
                                  AMOUNT(22, "O14")};
// O16 shifts the boxes after it by one and O17 shifts the totals once more, so O13 stands at P_23.
const AttachmentBox kBoxes18[] = {HEAD,          AMOUNT(15, "O16"), AMOUNT(16, "O08"), AMOUNT(17, "O15"),
                                  AMOUNT(18, "O09"), AMOUNT(19, "O10"), AMOUNT(20, "O11"), AMOUNT(21, "O12"),
                                  AMOUNT(22, "O17"), AMOUNT(23, "O13"), AMOUNT(24, "O14")};
#undef HEAD
#undef AMOUNT

// Takes the count from the array type, so it follows the table when boxes are added; a plain
// pointer would not compile.
template <std::size_t N>
constexpr int CountOf(const AttachmentBox (&)[N]) {
  return static_cast<int>(N);
}

}  // namespace

// The values are positional and must keep the member order of AttachmentXmlHeader. taxCode is left
// at null, which selects the form-code message without kodPodatku.
#define PIT28A(variant, message, date, version, boxes)                                                          \
  {{message, NsPrefixZ28a, "z28a", "/xml/schematy/dziedzinowe/mf/" date "/eD/PIT28A/", "PIT28A (%i)", version, \
    variant, "PIT-28/A"},                                                                                       \
   boxes, CountOf(boxes)}
const Pit28AXmlEdition kPit28AXmlEditions[] = {
    PIT28A(18, 377, "2018/12/17", "1-0E", kBoxes18), PIT28A(17, 376, "2017/12/06", "1-0E", kBoxes16),
    PIT28A(16, 375, "2016/06/13", "2-0E", kBoxes16), PIT28A(15, 374, "2014/11/28", "1-0E", kBoxes14),
    PIT28A(14, 373, "2013/11/26", "1-0E", kBoxes14),
};
#undef PIT28A
// The header declares the array without a size, so other sources need this count.
const int kPit28AXmlEditionCount = sizeof kPit28AXmlEditions / sizeof kPit28AXmlEditions[0];

int WritePit28AXmlVariant(int variant) {
  for (const Pit28AXmlEdition& e : kPit28AXmlEditions) {
    if (e.header.variant != variant) continue;
    OpenAttachmentXml(e.header);
    AttachmentElement(e.header, 3, true, "PozycjeSzczegolowe");
    // Every box here has a `when` of 0, so the lambda is passed only to fill the parameter.
    WriteAttachmentBoxes(e.header, 4, e.boxes, e.boxCount, [](uint8_t) { return true; });
    AttachmentElement(e.header, 3, false, "PozycjeSzczegolowe");
    CloseAttachmentXml(e.header);
    return 0;
  }
  return -1;
}

// Each entry point guards its own range: 17 gives -1 here although it has an edition, and 18 gives
// -1 in WritePit28AXmlV20.
int WritePit28AXml(int variant) { return variant == 18 ? WritePit28AXmlVariant(variant) : -1; }
int WritePit28AXmlV20(int variant) { return variant >= 14 && variant <= 17 ? WritePit28AXmlVariant(variant) : -1; }
