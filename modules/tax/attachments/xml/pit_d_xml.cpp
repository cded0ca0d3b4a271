// The PIT/D attachment's e-declaration writers.
#include "modules/tax/attachments/xml/pit_d_xml.h"

#include <string>

#include "common/xml_prefix.h"
#include "env/cp_literal.h"
#include "env/io/xml_writer.h"
#include "env/msgtab.h"

namespace {

enum : unsigned {
  kMsgSubjectRole = 20198,  // rola="Podatnik"
};

// The first box of each run of the attachment's amounts and its first field.
struct Run {
  int firstBox, firstField, lastField;
};
constexpr Run kInterest = {10, 1, 7};  // B.1
constexpr Run kHousing = {18, 8, 16};  // B.2, B.3
constexpr Run kSaving = {27, 17, 25};  // C

void Amounts(const AttachmentXmlHeader& h, const Run& run) {
  for (int field = run.firstField; field <= run.lastField; ++field) {
    const std::string element = "P_" + std::to_string(run.firstBox + field - run.firstField);
    WriteAttachmentAmount(h, 4, element.c_str(), RowAmount(("O" + std::string(field < 10 ? "0" : "") +
                                                           std::to_string(field)).c_str()),
                          kBoxAlways);
  }
}

}  // namespace

const PitDXmlEdition kPitDXmlEditions[] = {
    {31, {516, NsPrefixZd, "zd", "/xml/schematy/dziedzinowe/mf/2023/10/23/eD/PITD/", "PIT/D (%i)", "1-0E", 31,
          "PIT/D", "PIT"}},
};
const int kPitDXmlEditionCount = static_cast<int>(sizeof kPitDXmlEditions / sizeof kPitDXmlEditions[0]);

const PitDXmlEdition* FindPitDXmlEdition(int variant) {
  for (const PitDXmlEdition& e : kPitDXmlEditions)
    if (e.variant == variant) return &e;
  return nullptr;
}

int WritePitDXml(const PitDXmlEdition* edition, bool joint) {
  if (!edition) return -1;
  const AttachmentXmlHeader& h = edition->header;
  OpenAttachmentXml(h);
  WriteAttachmentPerson(h, kIdentityPersonId, RcQStr(kMsgSubjectRole), RowField("D01"), RowField("E01"),
                        RowField("F01"), RowField("DA1"));
  if (joint)
    WriteAttachmentPerson(h, kIdentityPersonId, "rola=\"Małżonek\""_cp, RowField("D02"), RowField("E04"),
                          RowField("F07"), RowField("DA2"), "Podmiot2");
  AttachmentElement(h, 3, true, "PozycjeSzczegolowe");
  if (RowAmount("O01") > 0) Amounts(h, kInterest);
  if (RowAmount("O08") > 0) {
    WriteAttachmentText(h, 4, "P_17", FieldText(RowField("H01")));
    Amounts(h, kHousing);
  }
  Amounts(h, kSaving);
  AttachmentElement(h, 3, false, "PozycjeSzczegolowe");
  CloseAttachmentXml(h);
  return 0;
}

int WritePitDXmlV31(bool joint) { return WritePitDXml(FindPitDXmlEdition(31), joint); }
