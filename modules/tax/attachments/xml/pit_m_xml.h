// The PIT/M attachment (the income of minor children) as e-declaration XML,
// one "Zalacznik_PIT_M" from the current row of kind '5'.
//
// Every published edition is one row of kPitMXmlEditions: its header, its
// person block and its elements as blocks of consecutive amount fields in
// box order; one writer reads it.  The named writers below are the entries
// the return writers call.
#pragma once
#include <cstdint>

#include "modules/tax/attachments/xml/attachment_xml.h"

// A run of elements P_<firstBox>... from the fields O<firstField>...,
// written whole when its condition holds: the section's (1: O19 above zero,
// 2: O43 above zero, 0: none) and, when `condA` is set, O<condA> or
// O<condB> above zero.  Bit i of `wholeMask` writes the i-th amount as a
// whole number.  With `textField` the run is that one text element instead
// (left out when blank).
struct PitMBlock {
  uint8_t section;
  uint8_t firstBox;
  uint8_t firstField;
  uint8_t count;
  uint8_t wholeMask;
  uint8_t condA;
  uint8_t condB;
  const char* textField;
};

struct PitMXmlEdition {
  int code;  // the code the return writers pass: 72, 73, 74 (variant 7), 8, 9, 10; 5, 6, 7 the older ones
  AttachmentXmlHeader header;
  AttachmentIdentity identity;
  const PitMBlock* blocks;
  int blockCount;
};

extern const PitMXmlEdition kPitMXmlEditions[];
extern const int kPitMXmlEditionCount;
const PitMXmlEdition* FindPitMXmlEdition(int code);

// One attachment from the current row; the table is not moved.
void WritePitMXml(const PitMXmlEdition* edition);

void WritePitMXmlV8(int code);
void WritePitMXmlV9();
void WritePitMXmlV10();
// The editions up to 2017: 7 from the working year 2016 (as code 72), 7 of
// the working year 2015, else 6 for a return of 2014 and 5 otherwise.
void WritePitMXmlV5To7(int from2016, int workingYear2015, int returnOf2014);
