// The XML pieces the JPK exports of the books write alike: dates and
// amounts as the schemas want them, the heading "Naglowek" under the root
// element, and the control element that closes the file.
#pragma once

#include <string>

// CCYYMMDD as CCYY-MM-DD.
std::string JpkXmlDate(const char* d);
// An amount with two decimals and a point, no grouping, never "-0.00".
std::string JpkAmount(double value);

// Opens the root element `root` and writes "Naglowek": KodFormularza with
// kodSystemowy `systemCode` and wersjaSchemy `schemaVersion` holding
// `formCode`, the variant, the period (CCYYMMDD) and the tax office code.
void WriteJpkHeading(const std::string& root, const char* systemCode, const char* schemaVersion,
                     const char* formCode, const char* variant, const char* firstDay, const char* lastDay,
                     const char* officeCode);

// Writes the control element `ctrlTag` (LiczbaWierszy, SumaPrzychodow),
// closes the root element and the file opened with XmlOpenWhole(path), and
// only when everything went well (`rc` 0 is the walk's answer) gives it the
// name `path` (XmlCloseWhole).  0, or -1.
int FinishJpkFile(const char* ctrlTag, long rows, double revenue, const std::string& root, const char* path,
                  int rc);
