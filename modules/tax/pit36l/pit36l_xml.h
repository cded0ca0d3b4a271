// The PIT-36L and PIT-36LS e-declarations of every working year: one driver
// for every row of the variants table, reading the row's layout (its
// element table and column, the attachments it embeds, its instructions);
// the file is written whole through the shared declaration file routine and
// only then registered, linked to the return (N49) and, from 2022, marked
// exported (A18).
#pragma once
#include <cstdint>
#include <string>

struct Pit36LVariant;

// The attachments a layout embeds, in their order.
struct Pit36LAttachmentWriter {
  bool (*present)();  // the return has the attachment's rows (the first one sought)
  int (*write)();     // writes it; -1 stops the export (nothing is registered)
};

namespace pit36lxml {
struct ElementTable;
}

// Where the instructions stand.
enum Pit36LInstructions : uint8_t {
  kInstructionsLast,   // "Pouczenia" after the attachments
  kInstructionsFirst,  // "Pouczenia" before them
  kInstructionTexts,   // "Pouczenie1", "Pouczenie2", ... with the texts, before them
};

// The elements, attachments and instructions of a variant's e-declaration.
struct Pit36LXmlLayout {
  const pit36lxml::ElementTable* elements;
  int column;                // the table's column of the variant
  bool revenueAddition;      // the revenue element adds the continuation row's O124
  const Pit36LAttachmentWriter* attachments;
  int attachmentCount;
  int ordZuCode;             // the schema code of the explanation of a correction
  uint8_t instructions;      // Pit36LInstructions
  const unsigned* texts;     // kInstructionTexts: the module's messages, 0-ended
  bool plainSubject;         // the subject's names without the "etd:" prefix (2015)
  bool exportedMark;         // A18 set after the export (from 2022)
  int16_t firstYear;         // a return of an earlier year is refused with `refusal`
  const char* refusal;
};
extern const Pit36LXmlLayout kPit36LXmlV9;
extern const Pit36LXmlLayout kPit36LXmlV10;
extern const Pit36LXmlLayout kPit36LXmlV11;
extern const Pit36LXmlLayout kPit36LXmlV12;
extern const Pit36LXmlLayout kPit36LXmlV14;
extern const Pit36LXmlLayout kPit36LXmlV15;
extern const Pit36LXmlLayout kPit36LSXmlV15;
extern const Pit36LXmlLayout kPit36LXmlV16;
extern const Pit36LXmlLayout kPit36LXmlV17;
extern const Pit36LXmlLayout kPit36LXmlV18;
extern const Pit36LXmlLayout kPit36LXmlV19;
extern const Pit36LXmlLayout kPit36LXmlV20For2023;
extern const Pit36LXmlLayout kPit36LXmlV20For2024;

// Writes the current return (automatic 1 after saving: the made file name;
// 0 from the list: the user confirms the name).  0 when a file was written
// and registered, -1 when nothing was.
int WritePit36LXml(const Pit36LVariant* variant, int automatic);

// The default file name "PIT-36L %i(%i) %s.xml" ("PIT-36LS ..." for the
// PIT-36LS return): the year, the number (less 100 from 100 on) and the
// surname and first name cut to 38 characters.
std::string Pit36LXmlFileName(const Pit36LVariant* variant, int year, int number);
