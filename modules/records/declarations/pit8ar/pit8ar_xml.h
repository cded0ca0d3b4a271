// The annual PIT-8AR e-declaration of the working years 2013 to 2021 from
// the register's twelve months, one writer over the table of the published
// versions (pit8ar_variants.h).
#pragma once
#include <string>

// " Eksportuj PIT-8AR " of the register (its months open): 0 when the file
// was written and registered, else -1.
int ExportPit8arXml(int);
// "PIT-8AR %04i(%i) %s.xml" with the working year, the number (less 100
// from 100 on) and the payer's name part.
std::string Pit8arXmlFileName(int number);
