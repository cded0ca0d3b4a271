// The PIT-36 e-declarations of 2017 (variant 25) and 2018 (variant 26): one
// box layout built for both variants (the box map and the rule table of the
// shared writer) and their attachments; the PIT-36S of 2018 (variant 26).
#pragma once

struct Pit36BoxMap;
struct Pit36XmlRules;

extern const Pit36BoxMap kPit36BoxMapV25;
extern const Pit36BoxMap kPit36BoxMapV26;
extern const Pit36XmlRules kPit36XmlV25;
extern const Pit36XmlRules kPit36XmlV26;
extern const Pit36BoxMap kPit36SBoxMap;
extern const Pit36XmlRules kPit36SXml;

// The current return of the list as the e-declaration of the working
// year's variant (25 for 2017, 26 for 2018): `automatic` 1 names the file
// without asking, 0 lets the user confirm the name.  0 in every case.
int WritePit36XmlV26(int automatic);
// The current PIT-36S return, "PIT-36S <year>(<n>) <name>.xml".
int WritePit36SXml(int automatic);
