// Data archives of a firm's working year: the firm archive (the firm
// folder's tables of the year and the XML files of the ZUS payer program's
// folder) and the common archive (the common card-file folder and the
// program's data folder), written member by member, verified against the
// disk, and restored with every replaced file kept in a backup folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Flags of an archive entry.
enum : unsigned {
  kArcYearly = 0x01,
  kArcCommon = 0x02,
  kArcProgram = 0x04,
  kArcPayer = 0x08,
  kArcFirm = 0x10,
  kArcFirmMask = kArcFirm | kArcPayer,
  kArcCommonMask = kArcCommon | kArcProgram,
};

struct ArchiveEntry {
  std::string pattern;  // a file name or a pattern with '*'
  unsigned flags;
};

// The list of the year: yearly names with the year's digits, the station's
// main-options table with its code.
std::vector<ArchiveEntry> ArchiveList(int year);
// "Arc5<yy>.A01" (firm) and "Arc5G<yy>.A01" (common).
std::string ArchiveFileName(int year, bool common);

// The index of the first entry whose pattern matches the stored name
// (every dot but the last ignored, letters in either case, '*' followed by
// a character skipping up to that character), or -1.
int MatchArchiveEntry(const std::vector<ArchiveEntry>& list, const char* storedName);
// A new folder "Bak%03i" (1 to 999, the first free) in `folder`; its name
// into `name`.  0, or -1.
int MakeBackupFolder(const std::string& folder, std::string* name);

// 1 written, 0 failed.
int WriteArchive(const std::vector<ArchiveEntry>& list, const std::string& path, unsigned mask);
// 1 when every file equals its member, 0 otherwise.
int VerifyArchive(const std::vector<ArchiveEntry>& list, const std::string& path, unsigned mask);
// 1 read to the end, 0 otherwise.  Only members with a plain name that an
// entry of the list takes are restored, each into the folder of its entry.
int ReadArchive(const std::vector<ArchiveEntry>& list, const std::string& path);
// The owner text and the date of the first member; 1 when read.
int ReadArchiveOwner(const std::string& path, std::string* owner, std::string* date);

// The Archiwum items' handler: mode 1 write, 2 read.  0.
int ArchiveWindow(int mode);
