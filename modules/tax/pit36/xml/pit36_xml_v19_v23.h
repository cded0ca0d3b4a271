// The PIT-36 e-declarations of the working years 2013 to 2016 (variants
// 19, 20, 22 and 23): rows of the one PIT-36 writer.
#pragma once

struct Pit36BoxMap;
struct Pit36XmlRules;

extern const Pit36BoxMap kPit36BoxMapV19;
extern const Pit36BoxMap kPit36BoxMapV20;
extern const Pit36BoxMap kPit36BoxMapV22;
extern const Pit36BoxMap kPit36BoxMapV23;
extern const Pit36XmlRules kPit36XmlV19;
extern const Pit36XmlRules kPit36XmlV20;
extern const Pit36XmlRules kPit36XmlV22;
extern const Pit36XmlRules kPit36XmlV23;

// Writes the current return of the list of 2013 to 2017 in the variant of
// the working year (19 or 20 by the return's year up to 2014): `automatic`
// 1 under its default name, 0 asking for the name.  0.
int WritePit36XmlV19To25(int automatic);
