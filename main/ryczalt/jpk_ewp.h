// The JPK_EWP export of the revenue register: the register of the working
// year, or of a part of it, written as a JPK_EWP file and entered in the
// e-filing register (kind 100 "JPK_EWP ").  Variant (1) up to working year
// 2020 and variant (3) from 2022, each a descriptor of the one writer.  A
// register of 2021 is refused: its rates (15 %, 17 %, the rent at 8.5 % and
// 12.5 %) have no boxes in variant (1), and its own variant (2) is not one
// this program writes.
#pragma once

#include <cstdint>

// Menu handler " JPK przychody "; always 0 (to the browse).
int ExportJpkEwp(int parameter = 0);

// The proposed file name (result ring); a period other than the whole year
// is named in it.
const char* JpkEwpFileName(int year, int version, const char* firstDay = nullptr, const char* lastDay = nullptr);

// ---- the steps (also used without the dialogs) --------------------------------------------

// Whether the working year has a variant this program writes (not 2021).
bool JpkEwpYearWritable(int year);

// The check pass over the open register in date order: the entries whose
// revenue date lies from firstDay to lastDay (CCYYMMDD, both included) are
// counted; at the first of them with an empty document number `*faulty`
// gets its record number and 1 is returned.  0 when every counted entry
// has a number, -1 on an engine error.  The register's tag and record are
// kept.
int CheckJpkEwpEntries(const char* firstDay, const char* lastDay, long* rows, int32_t* faulty);

// What the writer wrote.
struct JpkEwpSums {
  long rows;
  double revenue;  // SumaPrzychodow
};
// Writes the document of the working year's variant into `path`, first
// under a temporary name beside it and renamed to `path` only when whole.
// 0, or -1 (no file left behind).
int WriteJpkEwpFile(const char* path, const char* firstDay, const char* lastDay, const char* officeCode,
                    JpkEwpSums* sums);
