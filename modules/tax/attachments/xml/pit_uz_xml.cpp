/*
 * Writes the attachment in one forward pass: header, taxpayer, optional spouse, then the amounts
 * listed in a fixed table. All values come from the row that is current on entry; nothing here
 * seeks or locks, so the caller positions it first.
 */
#include "modules/tax/attachments/xml/pit_uz_xml.h"

#include "common/xml/xml_prefix.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"

namespace {

enum : unsigned {
  kMsgTaxpayerRole = 20198,  // rola="Podatnik"
};

const char* Zuz(const char* n) { return NsPrefixZuz(n); }

// Element name, row field and writing rule of each box; P_3 has no field behind it, so its content
// rests on kBoxOne alone.
const AttachmentBox kBoxes[] = {
    {"P_3", nullptr, kBoxOne},      {"P_10", "O01", kBoxAlways},   {"P_11", "O02", kBoxPositive},
    {"P_12", "O03", kBoxAlways},    {"P_13", "O04", kBoxAlways},   {"P_14", "O05", kBoxAlways},
    {"P_15", "O06", kBoxPositive},  {"P_16", "O07", kBoxPositive}, {"P_17", "O08", kBoxAlways},
    {"P_18", "O09", kBoxAlways},
};

}  // namespace

const AttachmentXmlHeader kPitUZXmlHeader = {
    372, Zuz, "zuz", "/xml/schematy/dziedzinowe/mf/2014/12/04/eD/PITUZ/", "PIT/UZ (%i)", "1-0E", 1, "PIT/UZ"};

void WritePitUZXmlV1() {
  const AttachmentXmlHeader& h = kPitUZXmlHeader;
  OpenAttachmentXml(h);
  WriteAttachmentPerson(h, kIdentityPersonId, MSGID(kMsgTaxpayerRole), RowField("D01"), RowField("E01"),
                        RowField("F01"), RowField("DA1"));
  // An empty D02 drops the whole spouse block, even when E02, F02 or DA2 hold something.
  if (!RowText("D02").empty())
    WriteAttachmentPerson(h, kIdentityPersonId, "rola=\"Małżonek\""_cp, RowField("D02"), RowField("E02"),
                          RowField("F02"), RowField("DA2"), "Podmiot2");
  AttachmentElement(h, 3, true, "PozycjeSzczegolowe");
  // The predicate accepts each box, leaving the choice to the table's rules; the count follows the
  // array's size.
  WriteAttachmentBoxes(h, 4, kBoxes, static_cast<int>(sizeof kBoxes / sizeof kBoxes[0]),
                       [](uint8_t) { return true; });
  AttachmentElement(h, 3, false, "PozycjeSzczegolowe");
  CloseAttachmentXml(h);
}
