// The PIT/D attachment's e-declaration writers.
#include "modules/tax/attachments/xml/pit_d_xml.h"

#include <string>

#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/io/xml_writer.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/xml/pit36_address_xml.h"

namespace {

// The message id goes to RcQStr, which gives the role attribute's text for the taxpayer; the
// spouse's role is spelled out in the code.
enum : unsigned {
  kMsgSubjectRole = 20198,  // rola="Podatnik"
};

// The first box of each run of the attachment's amounts and its first field.
struct Run {
  // Both field numbers are inclusive, so a run covers lastField - firstField + 1 boxes, numbered
  // without a gap from firstBox.
  int firstBox, firstField, lastField;
};
// O01 to O07 go to P_10 to P_16. P_17 belongs to no run, because it is the text box written from
// H01.
constexpr Run kInterest = {10, 1, 7};  // B.1
// O08 to O16 go to P_18 to P_26.
constexpr Run kHousing = {18, 8, 16};  // B.2, B.3
// O17 to O25 go to P_27 to P_35.
constexpr Run kSaving = {27, 17, 25};  // C

// Box and field advance together, so the box follows from the field's distance to the run's start:
// O12 of kHousing with shift 20 is 18 + 20 + 12 - 8 = P_42. Field names have two digits, hence the
// zero added below 10. Zero amounts are written too.
void Amounts(const AttachmentXmlHeader& h, const Run& run, int shift) {
  for (int field = run.firstField; field <= run.lastField; ++field) {
    const std::string element = "P_" + std::to_string(run.firstBox + shift + field - run.firstField);
    WriteAttachmentAmount(h, 4, element.c_str(), RowAmount(("O" + std::string(field < 10 ? "0" : "") +
                                                           std::to_string(field)).c_str()),
                          kBoxAlways);
  }
}

// Variant 22: the person as "OsobaFizyczna" ("etd:") with its residence
// address from the row (the taxpayer's G01, E02, F03, F04, F05, C01, C02,
// F06, B01, E03; the spouse's G02, F08 to F11, C03, C04, F12, B02, E05).
void PersonWithAddress(const AttachmentXmlHeader& h, bool spouse) {
  // The name is kept in a string because the same tag opens the element here and closes it at the
  // end.
  const std::string element = h.prefix(spouse ? "Podmiot2" : "Podmiot1");
  XmlElement(3, kXmlOpenTag,
             XmlAttrTag(element.c_str(), spouse ? "rola=\"Małżonek\""_cp : RcQStr(kMsgSubjectRole)));
  // XmlPrefixMode is shared by the XML writers. It is changed only around the two nested writers
  // and put back before the closing tag, so that later elements keep the caller's mode.
  const int kept = XmlPrefixMode;
  XmlPrefixMode = 1;
  if (spouse) {
    WriteOsobaFizycznaXml(4, RowField("D02"), RowField("E04"), RowField("F07"), RowField("DA2"), nullptr, 1, 1);
    WriteAddressXmlPit36(4, RowField("G02"), RowField("F08"), RowField("F09"), RowField("F10"), RowField("F11"),
                         RowField("C03"), RowField("C04"), RowField("F12"), RowField("B02"), RowField("E05"), true,
                         true);
  } else {
    WriteOsobaFizycznaXml(4, RowField("D01"), RowField("E01"), RowField("F01"), RowField("DA1"), nullptr, 1, 1);
    WriteAddressXmlPit36(4, RowField("G01"), RowField("E02"), RowField("F03"), RowField("F04"), RowField("F05"),
                         RowField("C01"), RowField("C02"), RowField("F06"), RowField("B01"), RowField("E03"), true,
                         true);
  }
  XmlPrefixMode = kept;
  XmlElement(3, 0, element.c_str());
}

}  // namespace

// The variant fills both the lookup key and the header. The date must be a string literal, as it
// is joined to the path. Further arguments fill identity, withAddress and boxShift in that order,
// so variant 22 has to name its identity to reach the last two.
#define PIT_D_EDITION(variant, older, message, date, version, ...)                                            \
  {(variant),                                                                                              \
   {(message), NsPrefixZd, "zd", "/xml/schematy/dziedzinowe/mf/" date "/eD/PITD/", "PIT/D (%i)", (version), \
    (variant), "PIT/D", "PIT"},                                                                            \
   (older), ##__VA_ARGS__}

// Variant 30 stands here twice, so the variant alone does not identify a row; `older` completes
// the key.
const PitDXmlEdition kPitDXmlEditions[] = {
    PIT_D_EDITION(31, false, 516, "2023/10/23", "1-0E"),
    PIT_D_EDITION(30, false, 495, "2022/10/27", "2-0E"),
    // The editions of the return years 2017 to 2021 (variants 26 to 30) and
    // of the working years up to 2017 (23 to 26).
    PIT_D_EDITION(30, true, 472, "2021/12/23", "1-0E"),
    PIT_D_EDITION(29, true, 436, "2020/12/29", "1-0E"),
    PIT_D_EDITION(28, true, 404, "2019/12/19", "1-0E"),
    PIT_D_EDITION(27, true, 356, "2018/11/30", "1-0E"),
    PIT_D_EDITION(26, true, 355, "2016/06/13", "1-0E"),
    PIT_D_EDITION(25, true, 354, "2015/12/31", "1-0E", kIdentityOwnPrefixAll),
    PIT_D_EDITION(24, true, 353, "2014/11/28", "1-0E"),
    PIT_D_EDITION(23, true, 352, "2013/11/20", "1-0E"),
    PIT_D_EDITION(22, true, 351, "2011/12/15", "1-0E", kIdentityPersonId, true, 20),
};
#undef PIT_D_EDITION
const int kPitDXmlEditionCount = static_cast<int>(sizeof kPitDXmlEditions / sizeof kPitDXmlEditions[0]);

// Both parts of the key must match: (30, false) finds the row with message 495, (30, true) the one
// with 472, and (31, true) nothing.
const PitDXmlEdition* FindPitDXmlEdition(int variant, bool older) {
  for (const PitDXmlEdition& e : kPitDXmlEditions)
    if (e.variant == variant && e.older == older) return &e;
  return nullptr;
}

int WritePitDXml(const PitDXmlEdition* edition, bool joint) {
  // Lookups are passed on unchecked by the entries below; an unknown variant ends here, before any
  // element is opened.
  if (!edition) return -1;
  const AttachmentXmlHeader& h = edition->header;
  OpenAttachmentXml(h);
  if (edition->withAddress) {
    PersonWithAddress(h, false);
    if (joint) PersonWithAddress(h, true);
  } else {
    WriteAttachmentPerson(h, edition->identity, RcQStr(kMsgSubjectRole), RowField("D01"), RowField("E01"),
                          RowField("F01"), RowField("DA1"));
    if (joint)
      WriteAttachmentPerson(h, edition->identity, "rola=\"Małżonek\""_cp, RowField("D02"), RowField("E04"),
                            RowField("F07"), RowField("DA2"), "Podmiot2");
  }
  // With the shift of 20 in variant 22 the interest run starts at P_30; the other editions have 0.
  const int shift = edition->boxShift;
  AttachmentElement(h, 3, true, "PozycjeSzczegolowe");
  // O01 alone decides for the run: when it is not above zero, O02 to O07 are left out as well.
  if (RowAmount("O01") > 0) Amounts(h, kInterest, shift);
  if (RowAmount("O08") > 0) {
    // The kind of the housing expenses goes with their amount: the
    // editions from 2022 require it.
    const std::string kind = FieldText(RowField("H01"));
    // The text box stands directly before the housing run: P_17, or P_37 in variant 22.
    const std::string box = "P_" + std::to_string(17 + shift);
    if (edition->older)
      WriteAttachmentText(h, 4, box.c_str(), kind);
    else
      WriteRequiredAttachmentText(h, 4, box.c_str(), kind, MissingRequiredAttachmentField(kAttachmentPitD, 2022));
    Amounts(h, kHousing, shift);
  }
  // Without a condition these nine boxes appear even when all are zero.
  Amounts(h, kSaving, shift);
  AttachmentElement(h, 3, false, "PozycjeSzczegolowe");
  CloseAttachmentXml(h);
  return 0;
}

// The default `older` = false selects the editions from 2022 on.
int WritePitDXmlV31(bool joint) { return WritePitDXml(FindPitDXmlEdition(31), joint); }
int WritePitDXmlV30(bool joint) { return WritePitDXml(FindPitDXmlEdition(30), joint); }
// Variants below 26 are refused here although the table holds them; they belong to
// WritePitDXmlPre2018. Variant 26 is accepted by both.
int WritePitDXml(bool joint, int variant) {
  return variant >= 26 ? WritePitDXml(FindPitDXmlEdition(variant, true), joint) : -1;
}
int WritePitDXmlPre2018(bool joint, int variant) {
  return variant <= 26 ? WritePitDXml(FindPitDXmlEdition(variant, true), joint) : -1;
}
