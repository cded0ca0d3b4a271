// The XML pieces the JPK exports of the books write alike (with the dates and
// amounts of common/jpk/jpk_values.h): the heading "Naglowek" under the root
// element, and the control element that closes the file.
#pragma once

#include <string>

#include "common/jpk/jpk_values.h"

// Opens the root element `root` and writes "Naglowek": KodFormularza with
// kodSystemowy `systemCode` and wersjaSchemy `schemaVersion` holding
// `formCode`, the variant, the period (CCYYMMDD) and the tax office code.
void WriteJpkHeading(const std::string& root, const char* systemCode, const char* schemaVersion,
                     const char* formCode, const char* variant, const char* firstDay, const char* lastDay,
                     const char* officeCode);

// Writes the control element `ctrlTag` (LiczbaWierszy, SumaPrzychodow),
// closes the root element and the file opened with XmlOpenWhole (path), and
// only when everything went well (`rc` 0 is the walk's answer) gives it the
// name `path`; the temporary file is removed otherwise.  0, or -1.
int FinishJpkFile(const char* ctrlTag, long rows, double revenue, const std::string& root, const char* path, int rc);
