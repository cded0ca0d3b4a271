// The e-declaration of a PIT-37 return: the annual returns' writer
// (modules/tax/pit36/pit36_xml.h) over the edition of the variant row that
// serves the return's year, with the element rules of the variant and the
// attachments the edition names (PIT/O, PIT/D, ORD-ZU of a correction).
#pragma once

struct Pit36XmlRules;
struct Pit37Variant;

struct Pit37XmlEdition;

// The element rules of variants 30, 29, 28, 26-27, 25, 24 (a 2017 return in
// the lists of 2018 to 2020) and of the lists of 2015 (22) and 2016-2017.
extern const Pit36XmlRules kPit37XmlV30;
extern const Pit36XmlRules kPit37XmlV29;
extern const Pit36XmlRules kPit37XmlV28;
extern const Pit36XmlRules kPit37XmlV26;
extern const Pit36XmlRules kPit37XmlV25;
extern const Pit36XmlRules kPit37XmlV24;
extern const Pit36XmlRules kPit37XmlV22;
extern const Pit36XmlRules kPit37XmlV23To24;

// Writes the current return of the list as its variant's e-declaration:
// `batch` 1 under the default name without asking (the window's export after
// F2), 0 asking for the name (the list's " Export ").  The edition is the
// variant's for the return's year unless `edition` is given.  0 in every
// case (a refusal has been told to the user).
int WritePit37Xml(const Pit37Variant& variant, int batch, const Pit37XmlEdition* edition = nullptr);
int WritePit37XmlV30(int batch);
int WritePit37XmlV29(int batch);
int WritePit37XmlV28(int batch);
// The return years 2017 to 2020 by the return's year (variants 24 to 27);
// a return before 2017 is refused.
int WritePit37XmlV24To27(int batch);
// The working years 2015 to 2017 by the working year (variants 22 to 24);
// a return before 2015 is refused.
int WritePit37XmlV22To24(int batch);

// "PIT-37 year(n) surname first-name.xml".
const char* Pit37XmlFileName(int year, int registerNumber);
