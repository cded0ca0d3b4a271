/*
 * Writes the PIT/M attachment from the row the attachment table stands on, driven by tables
 * instead of code per edition. An entry picks an edition by its code, and WritePitMXml writes the
 * header, the person and then the edition's blocks in table order. Holds decides for a whole block
 * whether it appears, reading the amounts of the same row. A new edition therefore needs a block
 * table and an edition row, while the writer stays as it is.
 */
#include "modules/tax/attachments/xml/pit_m_xml.h"

#include <cstdio>

#include "common/xml/xml_prefix.h"

namespace {

// The header of each edition stores this function and calls it to prefix element names.
const char* Zm(const char* n) { return NsPrefixZm(n); }

// 2021 (variant 8).
const PitMBlock kBlocks2017[] = {
    {1, 6, 1, 3, 0x04, 1, 0, nullptr},    {1, 9, 4, 5, 0x10, 4, 0, nullptr},   {1, 14, 9, 5, 0x10, 9, 0, nullptr},
    {1, 19, 14, 5, 0x10, 14, 0, nullptr}, {1, 24, 19, 4, 0x08, 0, 0, nullptr}, {2, 28, 25, 3, 0x04, 25, 0, nullptr},
    {2, 31, 28, 5, 0x10, 28, 0, nullptr}, {2, 36, 33, 5, 0x10, 33, 0, nullptr}, {2, 41, 38, 5, 0x10, 38, 0, nullptr},
    {2, 46, 43, 3, 0x00, 0, 0, nullptr},  {2, 49, 46, 2, 0x01, 0, 0, nullptr}, {2, 51, 48, 1, 0x00, 0, 0, nullptr},
    {0, 52, 23, 2, 0x00, 0, 0, nullptr},
};
// Variant 7 (2015 to 2020): the same boxes, with the two columns of the
// last rows in the order of the form's schema: P_48 and P_50, then P_49
// (a whole amount) and P_51.
const PitMBlock kBlocks2017V7[] = {
    {1, 6, 1, 3, 0x04, 1, 0, nullptr},    {1, 9, 4, 5, 0x10, 4, 0, nullptr},   {1, 14, 9, 5, 0x10, 9, 0, nullptr},
    {1, 19, 14, 5, 0x10, 14, 0, nullptr}, {1, 24, 19, 4, 0x08, 0, 0, nullptr}, {2, 28, 25, 3, 0x04, 25, 0, nullptr},
    {2, 31, 28, 5, 0x10, 28, 0, nullptr}, {2, 36, 33, 5, 0x10, 33, 0, nullptr}, {2, 41, 38, 5, 0x10, 38, 0, nullptr},
    {2, 46, 43, 3, 0x00, 0, 0, nullptr},  {2, 50, 47, 1, 0x00, 0, 0, nullptr}, {2, 49, 46, 1, 0x01, 0, 0, nullptr},
    {2, 51, 48, 1, 0x00, 0, 0, nullptr},  {0, 52, 23, 2, 0x00, 0, 0, nullptr},
};
// 2022 (variant 9).
const PitMBlock kBlocks2022[] = {
    {1, 6, 4, 4, 0x00, 4, 5, nullptr},    {1, 10, 9, 5, 0x10, 9, 10, nullptr},  {1, 15, 14, 5, 0x10, 14, 15, nullptr},
    {1, 20, 19, 4, 0x08, 0, 0, nullptr},  {2, 24, 28, 4, 0x00, 28, 29, nullptr}, {2, 28, 33, 5, 0x10, 33, 34, nullptr},
    {2, 33, 38, 5, 0x10, 38, 39, nullptr}, {2, 38, 43, 3, 0x00, 0, 0, nullptr},  {2, 41, 46, 2, 0x01, 0, 0, nullptr},
    {2, 43, 48, 1, 0x00, 0, 0, nullptr},  {0, 44, 23, 2, 0x00, 0, 0, nullptr},
};
// From 2023 (variant 10).
const PitMBlock kBlocks2023[] = {
    {1, 6, 9, 5, 0x10, 9, 10, nullptr},   {1, 11, 14, 5, 0x10, 14, 15, nullptr}, {1, 16, 19, 4, 0x08, 0, 0, nullptr},
    {2, 20, 33, 5, 0x10, 33, 34, nullptr}, {2, 25, 38, 5, 0x10, 38, 39, nullptr}, {2, 30, 43, 3, 0x00, 0, 0, nullptr},
    {2, 33, 46, 2, 0x01, 0, 0, nullptr},  {2, 35, 48, 1, 0x00, 0, 0, nullptr},  {0, 36, 23, 2, 0x00, 0, 0, nullptr},
};
// Up to 2014 (variants 5 and 6): every element.
const PitMBlock kBlocks2013[] = {
    {0, 6, 1, 3, 0x04, 0, 0, nullptr},  {0, 9, 4, 5, 0x10, 0, 0, nullptr},  {0, 14, 9, 5, 0x10, 0, 0, nullptr},
    {0, 19, 14, 5, 0x10, 0, 0, nullptr}, {0, 24, 19, 4, 0x08, 0, 0, nullptr}, {0, 28, 0, 1, 0x00, 0, 0, "A01"},
    {0, 29, 23, 2, 0x00, 0, 0, nullptr},
};

// The argument must be the array itself, taken by reference; a pointer would give a wrong count.
// For kBlocks2023 the result is 9.
constexpr int N(const auto& table) { return static_cast<int>(sizeof table / sizeof table[0]); }
constexpr const char* kCode = "PIT/M (%i)";
constexpr const char* kName = "PIT/M";
constexpr const char* kPath2016 = "/xml/schematy/dziedzinowe/mf/2016/06/13/eD/PITM/";

// Amount fields have two-digit names: 7 reads O07 and 43 reads O43.
double Amount(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "O%02i", number);
  return RowAmount(name);
}

// The section and the block's own condition must both hold. The 2022 block at P_10 needs O19 above
// zero and also O09 or O10 above zero. A zero condA means no condition, and condB is then not
// looked at; so every block of kBlocks2013 holds.
bool Holds(const PitMBlock& b) {
  if (b.section == 1 && !(Amount(19) > 0)) return false;
  if (b.section == 2 && !(Amount(43) > 0)) return false;
  if (b.condA && !(Amount(b.condA) > 0 || (b.condB && Amount(b.condB) > 0))) return false;
  return true;
}

}  // namespace

// The code is the lookup key and can differ from the variant in the header: 7, 72, 73 and 74 are
// all variant 7, with different schema paths and versions but the same blocks. Only code 7 uses
// the identity with the attachment's own prefix.
const PitMXmlEdition kPitMXmlEditions[] = {
    {5, {357, Zm, "zm", "/xml/schematy/dziedzinowe/mf/2011/12/15/eD/PITM/", kCode, "1-0E", 5, kName},
     kIdentityPersonId, kBlocks2013, N(kBlocks2013)},
    {6, {358, Zm, "zm", "/xml/schematy/dziedzinowe/mf/2014/12/05/eD/PITM/", kCode, "1-0E", 6, kName},
     kIdentityPersonId, kBlocks2013, N(kBlocks2013)},
    {7, {361, Zm, "zm", "/xml/schematy/dziedzinowe/mf/2015/12/31/eD/PITM/", kCode, "1-0E", 7, kName},
     kIdentityOwnPrefixAll, kBlocks2017V7, N(kBlocks2017V7)},
    {72, {359, Zm, "zm", kPath2016, kCode, "2-0E", 7, kName}, kIdentityPersonId, kBlocks2017V7, N(kBlocks2017V7)},
    {73, {360, Zm, "zm", "/xml/schematy/dziedzinowe/mf/2018/11/30/eD/PITM/", kCode, "3-0E", 7, kName},
     kIdentityPersonId, kBlocks2017V7, N(kBlocks2017V7)},
    {74, {442, Zm, "zm", "/xml/schematy/dziedzinowe/mf/2021/01/20/eD/PITM/", kCode, "4-0E", 7, kName},
     kIdentityPersonId, kBlocks2017V7, N(kBlocks2017V7)},
    {8, {479, Zm, "zm", "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PITM/", kCode, "1-0E", 8, kName},
     kIdentityPersonId, kBlocks2017, N(kBlocks2017)},
    {9, {496, Zm, "zm", "/xml/schematy/dziedzinowe/mf/2022/12/05/eD/PITM/", kCode, "1-0E", 9, kName},
     kIdentityPersonId, kBlocks2022, N(kBlocks2022)},
    {10, {517, Zm, "zm", "/xml/schematy/dziedzinowe/mf/2023/10/30/eD/PITM/", kCode, "1-0E", 10, kName},
     kIdentityPersonId, kBlocks2023, N(kBlocks2023)},
};
const int kPitMXmlEditionCount = N(kPitMXmlEditions);

// An unknown code gives null, which WritePitMXml takes as nothing to write; the caller gets no
// sign of it.
const PitMXmlEdition* FindPitMXmlEdition(int code) {
  for (const PitMXmlEdition& e : kPitMXmlEditions)
    if (e.code == code) return &e;
  return nullptr;
}

void WritePitMXml(const PitMXmlEdition* edition) {
  if (!edition) return;
  const AttachmentXmlHeader& h = edition->header;
  OpenAttachmentXml(h);
  WriteAttachmentPerson(h, edition->identity, nullptr, RowField("D01"), RowField("E01"), RowField("F01"),
                        RowField("DA1"));
  AttachmentElement(h, 3, true, "PozycjeSzczegolowe");
  for (int b = 0; b < edition->blockCount; ++b) {
    const PitMBlock& block = edition->blocks[b];
    // A skipped block leaves a gap in the numbers, since each block carries its own first box. In
    // variant 10 with O43 at zero, P_20 to P_35 are missing and P_36 is still written.
    if (!Holds(block)) continue;
    for (int i = 0; i < block.count; ++i) {
      char element[16];
      std::snprintf(element, sizeof element, "P_%i", block.firstBox + i);
      // A text block takes its value from textField and ignores firstField and wholeMask. For
      // amounts, mask 0x10 marks i = 4: the block at P_9 with first field O04 writes O08 into P_13
      // as a whole number.
      if (block.textField)
        WriteAttachmentBox(h, 4, {element, block.textField, kBoxText});
      else
        WriteAttachmentAmount(h, 4, element, Amount(block.firstField + i),
                              (block.wholeMask >> i) & 1 ? kBoxWhole : kBoxAlways);
    }
  }
  AttachmentElement(h, 3, false, "PozycjeSzczegolowe");
  CloseAttachmentXml(h);
}

// Accepts any code of the table, not only 8.
void WritePitMXmlV8(int code) { WritePitMXml(FindPitMXmlEdition(code)); }
void WritePitMXmlV9() { WritePitMXml(FindPitMXmlEdition(9)); }
void WritePitMXmlV10() { WritePitMXml(FindPitMXmlEdition(10)); }

// The flags are tested in this order and the first one set wins: with from2016 set the other two
// have no effect. Codes 73 and 74 are not reached from here.
void WritePitMXmlV5To7(int from2016, int workingYear2015, int returnOf2014) {
  WritePitMXml(FindPitMXmlEdition(from2016 ? 72 : workingYear2015 ? 7 : returnOf2014 ? 6 : 5));
}
