// The IFT-1R e-declaration of the current information of the register
// (Q5PDRR on a TYP 'a' row), one writer over the table of the published
// variants (ift1r_variants.h): section D up to 2023, the sections E to P
// from 2024.
#pragma once
#include <string>

// With `finalMessage` the end is told; `generating` names the file without
// asking and keeps quiet.  0 when the file was written and registered (up
// to 2023 N49 of the row set), else -1.
int ExportIft1rXml(int finalMessage, int generating);
// "IFT-1 %i(%i) %s.xml" with the working year, the number (less 100 from
// 100 on) and the person's surname and first name.
std::string Ift1rXmlFileName(int number);
// A day number as "CCYY-MM-DD"; empty for none.
std::string XmlDate(long day);
// The element of box n: "P_n".
std::string IftBoxTag(int n);
