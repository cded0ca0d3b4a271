// The PIT-36L e-declaration of the variants from 2022: one driver for every
// row of the variants table that has an element layout; the file is written
// whole through the shared declaration file routine and only then
// registered, linked to the return (N49) and marked exported (A18).
#pragma once
#include <cstdint>
#include <string>

struct Pit36LVariant;

// The attachments a layout embeds, in their order.
struct Pit36LAttachmentWriter {
  bool (*present)();  // the return has the attachment's rows (the first one sought)
  int (*write)();     // writes it; -1 stops the export (nothing is registered)
};

// The numbering and the attachments of a variant's e-declaration.
struct Pit36LXmlLayout {
  int numbering;  // 0: variant 20's box numbers, 1: variant 19's
  const Pit36LAttachmentWriter* attachments;
  int attachmentCount;
};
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
