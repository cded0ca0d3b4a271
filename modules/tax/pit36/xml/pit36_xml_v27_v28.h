// The PIT-36 e-declarations of 2019 (variant 27) and 2020 (variant 28): one
// box layout built for both variants (the box map and the rule table of the
// shared writer) and their attachments.
#pragma once

struct Pit36BoxMap;
struct Pit36XmlRules;

extern const Pit36BoxMap kPit36BoxMapV27;
extern const Pit36BoxMap kPit36BoxMapV28;
extern const Pit36XmlRules kPit36XmlV27;
extern const Pit36XmlRules kPit36XmlV28;

// The current return of the list as the e-declaration of its variant:
// `automatic` 1 names the file without asking, 0 lets the user confirm the
// name.  0 in every case.
int WritePit36XmlV27(int automatic);
int WritePit36XmlV28(int automatic);
