// The e-declaration of a PIT-36 (29) return, the working year 2021: the
// variant's rule table and attachments for the PIT-36 writer (pit36_xml.h).
#pragma once

extern const struct Pit36XmlRules kPit36XmlV29;

// Writes the current return of the list: `automatic` 1 under the default
// file name (the list's export and the question after the save), 0 the name
// confirmed by the user.  0 in every case.
int WritePit36XmlV29(int automatic);
