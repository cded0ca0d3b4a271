// Whole-file packing on the archive format (archive.h) and the comparison of
// two files.  Packing and unpacking use a work area of their own, so they
// neither use nor disturb an archive being handled member by member.
#pragma once

// Packs every ordinary file that matches one of the patterns (a
// null-terminated list of names with wild cards, relative to the current
// folder, in the program code page) into one file at `path` (program code
// page).  With deleteFlag the packed files are deleted afterwards, and for
// each table (.DBF) its index (.MDX) as well.  1 when every file was packed,
// else 0 (and nothing is deleted).
int Compress2(const char* const* patterns, const char* path, int deleteFlag);

// Unpacks such a file (the path as the system names it) into the current
// folder, replacing files of the same names.  A member is unpacked only when
// its header is sound, its stored name is a plain file name and its data
// passes the CRC; a member that fails asks whether to go on.  1 when every
// member was unpacked, else 0.
int Decompress2(const char* path);

// 0 when the two files (program code page paths) hold the same bytes, 1
// when they differ (in content or length), -1 on an error (logged as error
// 145 and shown).
int CompareFiles(const char* pathA, const char* pathB);
