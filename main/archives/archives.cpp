/*
 * Packs a year's tables and XML files into one archive, compares the archive with the disk, and
 * restores it with replaced files kept in numbered backup folders. The entry list drives the work:
 * a flag picks an entry's folder and its pattern picks the files there. Writing and verifying walk
 * the same list and sorted names, so members are expected in that order, while reading finds the
 * entry from the member's stored name. The Arc calls take no handle and work on shared state, so
 * ArcAlloc and ArcFree must enclose one operation at a time.
 */
#include "main/archives/archives.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/fields.h"
#include "common/firm/zus_options.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/io/archive.h"
#include "env/io/compress.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/station.h"
#include "env/program/ui_hooks.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/archives/archive_window.h"
#include "platform/dbf_io.h"
#include "platform/keys.h"

namespace fs = std::filesystem;

namespace {

enum : unsigned {
  kMsgNoAccess = 150,
  kMsgCannotMove = 151,
  kMsgNoPath = 50034,
  kMsgCrcError = 50039,
  kMsgContinue = 50006,
};
// Codes of the error log.
enum : unsigned { kLogNotListed = 146, kLogNotMoved = 147, kLogNotRenamed = 148, kLogNoAccess = 149 };

// The list as the program keeps it: two blanks before the extension mark a
// yearly name.
struct Source {
  // May also hold "%s", which stands for the station's code, or a '*'.
  const char* pattern;
  // The kArc flags: 0x11 is kArcFirm with kArcYearly, 0x03 is kArcCommon with kArcYearly, 0x02
  // kArcCommon, 0x04 kArcProgram, 0x08 kArcPayer and 0x10 kArcFirm alone.
  uint8_t flags;
};
// The order counts: it is the order of the members in an archive, and it decides which entry a
// name falls to when several take it. "*.XML" stands here twice, once for the firm folder and once
// for the payer folder, and only the origin byte of a member tells the two apart.
const Source kList[] = {
    {"Q5DNWO.DBF", 0x02}, {"Q5ODUS.DBF", 0x02}, {"Q5ZAPO.DBF", 0x02},
    {"Q5DANE  .DBF", 0x11}, {"Q5STAK  .DBF", 0x11}, {"Q5WSPL  .DBF", 0x11}, {"Q5PITM  .DBF", 0x11},
    {"Q5PITK  .DBF", 0x11}, {"Q5RYCM  .DBF", 0x11}, {"Q5RYCK  .DBF", 0x11}, {"Q5RYTM  .DBF", 0x11},
    {"Q5RYTK  .DBF", 0x11}, {"Q5RYZM  .DBF", 0x11}, {"Q5RYZK  .DBF", 0x11}, {"Q5PILM  .DBF", 0x11},
    {"Q5PILK  .DBF", 0x11},
    {"Q5TABE  .DBF", 0x03},
    {"Q5REMA  .DBF", 0x11}, {"Q5VATM  .DBF", 0x11}, {"Q5VATK  .DBF", 0x11}, {"Q5VATD  .DBF", 0x11},
    {"Q5VATR.DBF", 0x10}, {"Q5V7MC  .DBF", 0x11}, {"Q5V7KW  .DBF", 0x11}, {"Q5V7JK  .DBF", 0x11},
    {"Q5V7JM  .DBF", 0x11}, {"Q5VOSS  .DBF", 0x11}, {"Q5VUEK  .DBF", 0x11}, {"Q5VUEM  .DBF", 0x11},
    {"Q5V27K  .DBF", 0x11}, {"Q5V27M  .DBF", 0x11}, {"Q5VAT8  .DBF", 0x11}, {"Q5VAT9  .DBF", 0x11},
    {"Q5VA12  .DBF", 0x11}, {"Q5RYCZ  .DBF", 0x11}, {"Q5RYPR  .DBF", 0x11}, {"Q5STRY  .DBF", 0x11},
    {"Q5STRB  .DBF", 0x11}, {"Q5PENS  .DBF", 0x11}, {"Q5PESK  .DBF", 0x11}, {"Q5NIEO  .DBF", 0x11},
    {"Q5SRDN.DBF", 0x10}, {"Q5AMOR  .DBF", 0x11}, {"Q5KHNT.DBF", 0x10}, {"Q5KONT.DBF", 0x10},
    {"Q5OPIS.DBF", 0x10}, {"Q5PAWL.DBF", 0x10}, {"Q5PRAC.DBF", 0x10},
    {"Q5PAPL  .DBF", 0x03},
    {"Q5UMOW  .DBF", 0x11}, {"Q5UMPR.DBF", 0x10}, {"Q5PZAL  .DBF", 0x11}, {"Q5PI11  .DBF", 0x11},
    {"Q5SAMO.DBF", 0x10}, {"Q5RASA  .DBF", 0x11}, {"Q5PRZE  .DBF", 0x11}, {"Q5PRCE.DBF", 0x10},
    {"Q5WYPO.DBF", 0x10}, {"Q5DOWO  .DBF", 0x11}, {"Q5DOWE  .DBF", 0x11}, {"Q5SPRZ  .DBF", 0x11},
    {"Q5SPRO  .DBF", 0x11}, {"Q5SPRE  .DBF", 0x11}, {"Q5SPOM  .DBF", 0x11}, {"Q5SPOE  .DBF", 0x11},
    {"Q5ZAKU  .DBF", 0x11}, {"Q5ZAKE  .DBF", 0x11}, {"Q5TOWA  .DBF", 0x11}, {"Q5USLU.DBF", 0x10},
    {"Q5PLEW  .DBF", 0x11},
    {"Q5USKA.DBF", 0x02}, {"Q5PASS.DBF", 0x04}, {"Q5PAOS.DBF", 0x04},
    {"Q5MAWY  .DBF", 0x11}, {"Q5MAWE  .DBF", 0x11}, {"Q5MAPR  .DBF", 0x11}, {"Q5MAPE  .DBF", 0x11},
    {"Q5SKUP.DBF", 0x10}, {"Q5ZFSS  .DBF", 0x11}, {"Q5PARE  .DBF", 0x11}, {"Q5PARO  .DBF", 0x11},
    {"Q5PARA  .DBF", 0x11}, {"Q5PACO.DBF", 0x10}, {"Q5PAOR.DBF", 0x10}, {"Q5PAPO.DBF", 0x10},
    {"Q5PAQT.DBF", 0x10}, {"Q5PAEL.DBF", 0x10}, {"Q5PASP.DBF", 0x10}, {"Q5PADE.DBF", 0x10},
    {"Q5PAQP.DBF", 0x10}, {"Q5PAQS.DBF", 0x10}, {"Q5PAQV.DBF", 0x10},
    {"Q5PAQM%s.DBF", 0x04},
    {"Q5PAKF.DBF", 0x10}, {"Q5PAZR  .DBF", 0x11}, {"Q5PAZU.DBF", 0x10}, {"*.B  ", 0x10},
    {"Q5SPZE  .DBF", 0x11}, {"Q5ZUSD  .DBF", 0x11}, {"Q5ZUSP  .DBF", 0x11}, {"Q5ZUSR  .DBF", 0x11},
    {"Q5ZUSS  .DBF", 0x11}, {"Q5ZUWS  .DBF", 0x11}, {"Q5WSSK  .DBF", 0x11},
    {"Q5KRAJ.DBF", 0x02}, {"Q5KURS.DBF", 0x02},
    {"Q5NIP1.DBF", 0x10}, {"Q5NIP2.DBF", 0x10}, {"Q5NIP3.DBF", 0x10}, {"Q5PDRR.DBF", 0x10},
    {"Q5PDRE.DBF", 0x10}, {"Q5PDRN.DBF", 0x10}, {"Q5PDRZ.DBF", 0x10}, {"Q5PDRX.DBF", 0x10},
    {"Q5PDRY.DBF", 0x10}, {"Q5PDRA.DBF", 0x10}, {"Q5PDRB.DBF", 0x10}, {"Q5KASA.DBF", 0x10},
    {"Q5ROZL.DBF", 0x10}, {"Q5VZDM.DBF", 0x10}, {"Q5VZDK.DBF", 0x10}, {"Q5VZNM.DBF", 0x10},
    {"Q5VZNK.DBF", 0x10}, {"Q5NOTY  .DBF", 0x11},
    {"Q5DEKL.DBF", 0x02}, {"Q5TABW.DBF", 0x04}, {"Q5PELI.DBF", 0x02}, {"Q5KATA.DBF", 0x04},
    {"Q5KAPA.DBF", 0x04}, {"Q5LXML.DBF", 0x02},
    {"*.XML", 0x10}, {"*.XML", 0x08}, {"JPK*.DBF", 0x10},
};
static_assert(sizeof kList / sizeof kList[0] == 133, "the archive list has 133 entries");

// Expanded members go to this name first and get their own name by a rename. MatchingFiles passes
// over it, so a leftover is not archived.
constexpr const char* kTempName = "tempxxxx.$$$";

// The option fields have a fixed size, so strnlen stops at the field's end should no terminating
// zero be there.
std::string Option(const char* text, std::size_t size) { return Trim(std::string(text, strnlen(text, size))); }

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  char last = folder.back();
  return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}
bool IsFolder(const std::string& cpPath) {
  std::error_code ec;
  // The empty path is refused first, as an empty folder means "not available" here.
  return !cpPath.empty() && fs::is_directory(OsPath(cpPath.c_str()), ec);
}
bool IsFile(const std::string& cpPath) {
  std::error_code ec;
  return fs::is_regular_file(OsPath(cpPath.c_str()), ec);
}
void Remove(const std::string& cpPath) {
  std::error_code ec;
  // Errors are dropped: callers also use it when the temporary file may not have been created.
  fs::remove(OsPath(cpPath.c_str()), ec);
}
// The path of a file of exactly that name in the folder: the folder is
// found as the names ignore case, the name is kept as it is.
fs::path ExactPath(const std::string& folder, const std::string& name) {
  return fs::path(OsPath(folder.c_str())) / CodePageToUtf8(name);
}
// Moves a file to a name of its own in the folder (never onto a file whose
// name differs from it only in case).
std::error_code MoveToName(const std::string& from, const std::string& folder, const std::string& name) {
  std::error_code ec;
  // Renaming replaces a file that already has the target name. ReadArchive therefore calls
  // OwnFile, and BackUp where needed, before it moves a member into its folder.
  fs::rename(OsPath(from.c_str()), ExactPath(folder, name), ec);
  return ec;
}

// ---- folders -------------------------------------------------------------------------

// The folders of one operation, fixed when it starts.
struct Folders {
  std::string firm, common, program, payer;  // empty: not available
};
Folders CurrentFolders() {
  Environment* env = EnvCurrent();
  Folders f;
  f.firm = WorkDirQStr();
  std::string shared = Option(env->sharedDir, sizeof env->sharedDir);
  char program[600];
  JoinDriveDir(&env->dataRootDir, program, sizeof program);
  f.program = program;
  // With no shared folder set, the common files live in the program's data folder and both fields
  // hold the same path. A shared folder that is set but cannot be reached gives an empty path
  // instead of falling back, so common files are not taken from the wrong place.
  f.common = shared.empty() ? f.program : (IsFolder(shared) ? shared : std::string());
  std::string payer = Option(ZusOptions.payerFolder, sizeof ZusOptions.payerFolder);
  f.payer = IsFolder(payer) ? payer : std::string();
  return f;
}
// The one folder an entry's files live in (empty: not available).
const std::string& FolderOf(const Folders& f, unsigned flags) {
  // kArcYearly plays no part in the choice: 0x03 gives the common folder and 0x11 falls through to
  // the firm folder. ReadArchive tests the flags in the same order when it picks a target.
  if (flags & kArcCommon) return f.common;
  if (flags & kArcProgram) return f.program;
  if (flags & kArcPayer) return f.payer;
  return f.firm;
}

// ---- names ---------------------------------------------------------------------------

// The stored name as the matching sees it: every dot but the last dropped.
std::string MatchForm(const char* name) {
  std::string s = name ? name : "";
  // With no dot in the name, rfind gives npos, no index equals it and the name stays whole.
  // "AB.C.DBF" becomes "ABC.DBF".
  std::size_t last = s.rfind('.');
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] != '.' || i == last) out += s[i];
  return out;
}
// The cast keeps code page letters above 127 from reaching EnvToUpper as negative numbers.
int Upper(int c) { return EnvToUpper(static_cast<unsigned char>(c)); }
// Walks pattern and name together without ever going back. "JPK*.DBF" takes "JPK1.DBF": after
// "JPK" the star jumps over "1" to the dot and the rest is equal. The jump ends at the first such
// character, so "A*B" does not take "AXBYB".
bool PatternMatches(const char* pattern, const char* name) {
  while (*pattern) {
    if (*pattern == '*') {
      ++pattern;
      // A star at the end takes whatever is left, nothing included.
      if (!*pattern) return true;
      const char* found = name;
      while (*found && Upper(*found) != Upper(*pattern)) ++found;
      if (!*found) return false;
      // The character after the star is not consumed here; the next round compares it as an
      // ordinary one.
      name = found;
      continue;
    }
    if (!*name || Upper(*pattern) != Upper(*name)) return false;
    ++pattern;
    ++name;
  }
  return *name == 0;
}

// A name that stays inside its folder: no separator, drive or parent step.
bool PlainName(const char* name) {
  // Restored names come from the archive and are joined to a folder, so a name such as "..\X.DBF"
  // must not get as far as a path.
  if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  for (const char* p = name; *p; ++p)
    if (*p == '/' || *p == '\\' || *p == ':') return false;
  return true;
}

// The files of the folder matching the entry, sorted; names longer than a
// member header holds are left out.
std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(OsPath(folder.c_str()), ec)) {
    if (!e.is_regular_file(ec)) continue;
    std::string name = FromOsPath(e.path().filename().string());
    // A name must be shorter than the header field, which leaves room for a terminating zero.
    if (name.size() >= kArcHdrNameSize || name == kTempName) continue;
    if (PatternMatches(pattern.c_str(), name.c_str())) names.push_back(name);
  }
  // The order of a directory walk is unspecified. WriteArchive and VerifyArchive both rely on this
  // sort to meet the files in the same sequence.
  std::sort(names.begin(), names.end());
  return names;
}

// ---- the log -------------------------------------------------------------------------

const char* g_action = "";

void Progress(void*, int kind, const char* text, long done, long total) {
  // Only kind 2 carries the percentage, and a total of zero is passed over to avoid the division.
  // Multiplying first keeps the integer result useful: 50 of 200 gives 25, where 50 / 200 would
  // give 0.
  if (kind == 2 && total > 0) {
    ArchiveLogPercent(static_cast<int>(done * 100 / total));
  }
}

void Log(const char* action, const std::string& name) {
  g_action = action;
  ArchiveLogLine(action, name.c_str());
}

bool AskContinueAfterCrc() {
  // Any answer but Esc means going on.
  return MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgCrcError), MSGID(kMsgContinue), nullptr) != kKeyEsc;
}

// Another station holds the file open (or it cannot be opened at all):
// moving it away now would lose what that station writes next.
bool InUse(const std::string& path) {
  platform::DbfIoError error = platform::DbfIoError::None;
  // The open is only a probe that asks for the file exclusively. The descriptor is closed at once
  // so that it does not stand in the way of the rename that follows.
  int fd = platform::DbfOpen(path.c_str(), false, platform::DbfShare::DenyReadWrite, &error);
  if (fd >= 0) {
    platform::DbfClose(fd);
    return false;
  }
  // A file that is not there is held by nobody; any other error counts as in use.
  return error != platform::DbfIoError::NotFound;
}

int64_t ModifiedSeconds(const std::string& path) {
  struct stat st;
  // A failed stat gives 0, which ReadArchive sees as older than its start, so the file goes the
  // backup way.
  if (::stat(OsPath(path.c_str()).c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_mtime);
}

std::string OwnerText() {
  Environment* env = EnvCurrent();
  std::string owner = Trim(std::string(env->firmName1, strnlen(env->firmName1, sizeof env->firmName1)));
  // One byte less than the field, so that the zeroed field in StampHeader keeps a terminating zero
  // after the longest owner text.
  if (owner.size() > kArcHdrTaxpayerSize - 1) owner.resize(kArcHdrTaxpayerSize - 1);
  return owner;
}

// Fills the owner text and the date of the member header being written.
void StampHeader() {
  // Works on the current header in place, so it belongs between ArcHeaInit, which prepares the
  // header, and the first ArcWriteHeader.
  unsigned char* h = ArcHeaderPtr();
  if (!h) return;
  std::string owner = OwnerText();
  // Clearing the whole field first leaves no bytes of an earlier text behind a shorter owner.
  std::memset(h + kArcHdrTaxpayer, 0, kArcHdrTaxpayerSize);
  std::memcpy(h + kArcHdrTaxpayer, owner.data(), owner.size());
  const char* date = EnvCurrent()->workingDate;
  char today[9] = {};
  // An empty or blank working date is replaced by today's date.
  if (!date[0] || date[0] == ' ') {
    TodayAsDateText(today);
    date = today;
  }
  // The date fills its 8 bytes without a terminating zero, which is why ReadArchiveOwner reads it
  // with a limit of 8.
  std::memcpy(h + kArcHdrDate, date, 8);
}

}  // namespace

// ---- the list ---------------------------------------------------------------------------

std::vector<ArchiveEntry> ArchiveList(int year) {
  char digits[3];
  // Adding 100 before the second remainder keeps the result within 0 to 99 even for a negative
  // year: 2007 gives "07" and -1 gives "99". The buffer holds just two digits and the zero.
  std::snprintf(digits, sizeof digits, "%02d", ((year % 100) + 100) % 100);
  const char* station = EnvStationCode();
  std::vector<ArchiveEntry> list;
  for (const Source& s : kList) {
    std::string p = s.pattern;
    // The blanks decide, not kArcYearly: "*.B  " has only kArcFirm and still becomes "*.B24" for
    // 2024. The two blanks give way to two digits, so the name keeps its length.
    if (std::size_t at = p.find("  "); at != std::string::npos) p.replace(at, 2, digits);
    if (std::size_t at = p.find("%s"); at != std::string::npos) p.replace(at, 2, station);
    list.push_back({p, s.flags});
  }
  return list;
}

std::string ArchiveFileName(int year, bool common) {
  char name[16];
  // For 2024 the names are "Arc524.A01" and "Arc5G24.A01".
  std::snprintf(name, sizeof name, common ? "Arc5G%02d.A01" : "Arc5%02d.A01", ((year % 100) + 100) % 100);
  return name;
}

namespace {
// The origin byte of a member header that an entry's files have.
int OriginOf(unsigned flags) {
  // The numbers are stored in archives and compared on restoring, so changing them would send
  // members of existing archives to other entries.
  if (flags & kArcFirm) return 1;
  if (flags & kArcCommon) return 2;
  if (flags & kArcProgram) return 3;
  if (flags & kArcPayer) return 4;
  return 0;
}
// The entry a member is restored by: among the entries that take its name,
// the one of its origin, else the first.
int EntryForMember(const std::vector<ArchiveEntry>& list, const char* name, int origin) {
  // Keeps the first entry that takes the name in case no origin agrees. A payer XML member with
  // origin 4 passes the firm's "*.XML", remembered as first, and returns the later payer entry;
  // with an unknown origin it would return the firm's.
  int first = -1;
  const std::string form = MatchForm(name);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!PatternMatches(MatchForm(list[i].pattern.c_str()).c_str(), form.c_str())) continue;
    if (OriginOf(list[i].flags) == origin) return static_cast<int>(i);
    if (first < 0) first = static_cast<int>(i);
  }
  return first;
}
}  // namespace

int MatchArchiveEntry(const std::vector<ArchiveEntry>& list, const char* storedName) {
  std::string name = MatchForm(storedName);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (PatternMatches(MatchForm(list[i].pattern.c_str()).c_str(), name.c_str())) return static_cast<int>(i);
  // Both sides go through MatchForm, so a stored "Q5.NIP1.DBF" still finds "Q5NIP1.DBF".
  return -1;
}

// The name is set only on success, so a caller that keeps it empty until then can simply try
// again.
int MakeBackupFolder(const std::string& folder, std::string* name) {
  for (int n = 1; n <= 999; ++n) {
    char candidate[16];
    std::snprintf(candidate, sizeof candidate, "Bak%03i", n);
    std::string path = Join(folder, candidate);
    std::error_code ec;
    if (fs::exists(OsPath(path.c_str()), ec)) continue;
    // No further number is tried when creation fails, since a folder that cannot be written would
    // fail for the rest as well.
    if (!fs::create_directory(OsPath(path.c_str()), ec)) return -1;
    if (name) *name = candidate;
    return 0;
  }
  return -1;
}

// ---- writing and verifying ----------------------------------------------------------------

int WriteArchive(const std::vector<ArchiveEntry>& list, const std::string& path, unsigned mask) {
  const Folders folders = CurrentFolders();
  if (ArcAlloc(path.c_str(), Progress, nullptr) != 1) return 0;
  int ok = ArcOpenWriting(path.c_str()) == 1;
  g_action = "zapis:";
  for (const ArchiveEntry& e : list) {
    if (!ok) break;
    // The mask separates the two archives: kArcFirmMask takes firm and payer entries,
    // kArcCommonMask common and program ones.
    if (!(e.flags & mask)) continue;
    const std::string& folder = FolderOf(folders, e.flags);
    if (folder.empty()) {
      // A missing common, payer or firm folder only leaves its entries out.
      if (e.flags & kArcProgram) ok = 0;  // the program folder must be there
      continue;
    }
    for (const std::string& name : MatchingFiles(folder, e.pattern)) {
      const std::string file = Join(folder, name);
      if (ArcOpenReading(file.c_str()) != 1 || ArcHeaInit(name.c_str(), e.flags) != 1) {
        ok = 0;
        break;
      }
      // Must come before the first header write, or the owner and date would be missing from it.
      StampHeader();
      Log("zapis:", name);
      if (ArcWriteHeader(0) != 1 || ArcEncode() != 1) {
        ArcCloseReading();
        ok = 0;
        break;
      }
      ArcCloseReading();
      // The CRC is known only once ArcEncode has gone through the whole file, hence the second
      // header call after it.
      ArcHeaSetFileCRC();
      if (ArcWriteHeader(1) != 1) {
        ok = 0;
        break;
      }
    }
  }
  // The closing zero follows the last member only when all went well; an archive broken off midway
  // does not get it.
  if (ok) ok = ArcPutC_K(0) == 1;
  // A failed close also fails the archive, as buffered data may be lost at that point.
  if (ArcCloseWriting_K() != 1) ok = 0;
  ArcFree();
  return ok;
}

// Lists the disk again and expects one member per file, in the same order, with the same name and
// content. A matching file added, removed or changed since writing therefore gives 0. Pass the
// same list and mask as for writing.
int VerifyArchive(const std::vector<ArchiveEntry>& list, const std::string& path, unsigned mask) {
  const Folders folders = CurrentFolders();
  if (ArcAlloc(path.c_str(), Progress, nullptr) != 1) return 0;
  int opened = ArcOpenReading(path.c_str());
  if (opened != 1) {
    if (opened == 0) Uwaga(MSGID(kMsgNoPath));
    ArcFree();
    return 0;
  }
  // The temporary file goes beside the archive, not into the data folders.
  const std::string temp = Join(ExtractDirQStr(path.c_str()), kTempName);
  g_action = "weryfikacja:";
  int ok = 1;
  for (const ArchiveEntry& e : list) {
    if (!ok) break;
    if (!(e.flags & mask)) continue;
    const std::string& folder = FolderOf(folders, e.flags);
    if (folder.empty()) continue;
    for (const std::string& name : MatchingFiles(folder, e.pattern)) {
      // Here a damaged header (-2) fails at once, unlike in ReadArchive, where the user may go on.
      if (ArcReadHeader() != 1) {
        ok = 0;
        break;
      }
      Log("weryfikacja:", name);
      const unsigned char* h = ArcHeaderPtr();
      std::string stored(reinterpret_cast<const char*>(h + kArcHdrName),
                         strnlen(reinterpret_cast<const char*>(h + kArcHdrName), kArcHdrNameSize));
      // The conditions run in order: a member of another name is not expanded, and a failed open
      // is not decoded into.
      bool same = stored == name && ArcOpenWriting(temp.c_str()) == 1 && ArcDecode() == 1;
      if (ArcCloseWriting_D() != 1) same = false;
      // The CRC is looked at only after a complete expansion. If the user goes on, this member is
      // not compared with the disk and ok stays as it was.
      if (same && ArcHeaFileCRCError()) {
        Remove(temp);
        if (!AskContinueAfterCrc()) {
          ok = 0;
          break;
        }
        continue;
      }
      if (!same || CompareFiles(temp.c_str(), Join(folder, name).c_str()) != 0) ok = 0;
      Remove(temp);
      if (!ok) break;
    }
  }
  // Every file of the disk had its member: the archive ends here.
  if (ok && ArcReadHeader() != 0) ok = 0;
  ArcCloseReading();
  ArcFree();
  return ok;
}

// ---- reading ------------------------------------------------------------------------------

namespace {

struct Target {
  // Empty when the folder is not available; members bound for it are then skipped.
  std::string folder;
  std::string backup;  // the backup folder's name once made
  bool needed = false;
};

// Moves the replaced file into the folder's backup folder; false when the
// member must be skipped.
bool BackUp(Target& t, const std::string& name) {
  // The backup folder is made on the first need and shared by later members of the same target.
  // After a failure the name is still empty, so the next member tries anew.
  if (t.backup.empty() && MakeBackupFolder(t.folder, &t.backup) != 0) {
    ErrLogMessage(kLogFormat, kLogNotMoved, " %s", name.c_str());
    return false;
  }
  std::error_code ec = MoveToName(Join(t.folder, name), Join(t.folder, t.backup), name);
  if (!ec) return true;
  // Denied access is shown to the user in a message; other failures go only to the error log.
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
    MessageWindow(kMwError, MSGID(kMsgNoAccess), PrintfQStr(RcQStr(kMsgCannotMove), t.backup.c_str()), nullptr);
  else
    ErrLogMessage(kLogFormat, kLogNotMoved, " %s", name.c_str());
  return false;
}

// The member's own file in the folder, as the folder's names are: 0 there
// is none (the name is free), 1 a file of exactly that name, 2 the folder
// answers the name with a file of another name (a folder whose names ignore
// case, where two members whose names differ only in case meet); `other`
// gets that file's name.
int OwnFile(const std::string& folder, const std::string& name, std::string* other) {
  const std::string native = CodePageToUtf8(name);
  const fs::path exact = ExactPath(folder, name);
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as an
  // existing name.
  if (!fs::exists(fs::symlink_status(exact, ec))) return 0;
  for (const auto& e : fs::directory_iterator(exact.parent_path(), ec)) {
    const std::string entry = e.path().filename().string();
    // Compares the bytes of the name. If the folder holds "q5nip1.dbf" and ignores case, the
    // member "Q5NIP1.DBF" exists but no entry equals it, so the result is 2 and `other` gets
    // "q5nip1.dbf". A folder that respects case has already answered 0.
    if (entry == native) return 1;
    if (other && EqualText(FromOsPath(entry).c_str(), name.c_str(), kQsUpper)) *other = FromOsPath(entry);
  }
  return 2;
}

void RemoveEmptyBackup(const Target& t) {
  // Only a folder made in this operation has its name here, so backup folders of earlier runs are
  // left alone. One can be empty when the move that called for it failed.
  if (t.backup.empty()) return;
  std::error_code ec;
  const std::string path = OsPath(Join(t.folder, t.backup).c_str());
  if (fs::is_empty(path, ec)) fs::remove(path, ec);
}

}  // namespace

// Takes members one by one: header, expansion to a temporary file, CRC check, backup of the file
// in the way, rename. An existing file is touched only after its replacement is complete on disk.
// Reaching the end gives 1 even if single members were skipped and logged; breaking out of the
// loop gives 0.
int ReadArchive(const std::vector<ArchiveEntry>& list, const std::string& path) {
  const Folders folders = CurrentFolders();
  // Taken before the first member, to tell files changed during the operation from older ones.
  const int64_t started = static_cast<int64_t>(std::time(nullptr));
  if (ArcAlloc(path.c_str(), Progress, nullptr) != 1) return 0;
  int opened = ArcOpenReading(path.c_str());
  if (opened != 1) {
    if (opened == 0) Uwaga(MSGID(kMsgNoPath));
    ArcFree();
    return 0;
  }
  Target targets[4];  // firm, common, program, payer
  targets[0].folder = folders.firm;
  targets[1].folder = folders.common;
  targets[2].folder = folders.program;
  targets[3].folder = folders.payer;
  // Members without a target are expanded here and then deleted, which moves the reader on to the
  // next header.
  const std::string scratch = Join(folders.firm, kTempName);
  int result = 0;
  g_action = "odczyt:";
  for (;;) {
    int rc = ArcReadHeader();
    if (rc == 0) {
      result = 1;
      break;
    }
    // A header with a CRC error: if the user agrees, ArcNextFile has to find the next member
    // before reading can go on.
    if (rc == -2) {
      if (!AskContinueAfterCrc() || ArcNextFile() != 1) break;
      continue;
    }
    if (rc != 1) break;
    const unsigned char* h = ArcHeaderPtr();
    // Copied out of the header buffer, because the name is needed long after the header has been
    // used.
    const std::string name(reinterpret_cast<const char*>(h + kArcHdrName),
                           strnlen(reinterpret_cast<const char*>(h + kArcHdrName), kArcHdrNameSize));
    // Only a plain name that an entry takes, into the folder of that entry
    // (the origin byte of the header does not choose it).
    int entry = PlainName(name.c_str()) ? EntryForMember(list, name.c_str(), h[kArcHdrOrigin]) : -1;
    Target* target = nullptr;
    if (entry >= 0) {
      unsigned flags = list[static_cast<std::size_t>(entry)].flags;
      target = &targets[flags & kArcCommon ? 1 : flags & kArcProgram ? 2 : flags & kArcPayer ? 3 : 0];
      // The entry is known but its folder is not available: the member is skipped like an unlisted
      // one, though without the log line.
      if (target->folder.empty()) target = nullptr;
    } else {
      ErrLogMessage(kLogFormat, kLogNotListed, " %s", name.c_str());
    }
    // Expanding inside the target folder keeps the final rename within one folder; a rename across
    // drives or file systems would fail.
    const std::string temp = target ? Join(target->folder, kTempName) : scratch;
    Log(target ? "odczyt:" : "pomijam:", name);
    bool expanded = ArcOpenWriting(temp.c_str()) == 1 && ArcDecode() == 1;
    // The file is closed in either case, since an open one might not be removable or renamable.
    if (ArcCloseWriting_D() != 1) expanded = false;
    // A failed expansion leaves the position in the archive unknown, so reading stops here instead
    // of skipping one member.
    if (!expanded) {
      Remove(temp);
      break;
    }
    if (ArcHeaFileCRCError()) {
      Remove(temp);
      if (!AskContinueAfterCrc() || ArcNextFile() != 1) break;
      continue;
    }
    if (!target) {
      Remove(temp);
      continue;
    }
    // A member comes back under its own name, never into a file whose name
    // differs from it only in case.
    const std::string file = Join(target->folder, name);
    std::string other;
    const int own = OwnFile(target->folder, name, &other);
    if (own == 2) {
      // Both are kept: the file in the folder stays, the member goes into
      // the backup folder, and the user is told.
      if (target->backup.empty() && MakeBackupFolder(target->folder, &target->backup) != 0) {
        ErrLogMessage(kLogFormat, kLogNotMoved, " %s", name.c_str());
        Remove(temp);
        continue;
      }
      const std::string kept = Join(Join(target->folder, target->backup), name);
      // A set error code counts as true, so this branch is the failure.
      if (MoveToName(temp, Join(target->folder, target->backup), name)) {
        ErrLogMessage(kLogFormat, kLogNotRenamed, " %s", name.c_str());
        Remove(temp);
        continue;
      }
      MessageWindow(kMwWarning, PrintfQStr("Plik %s ma w folderze tę samą nazwę co plik %s."_cp, name.c_str(),
                                           other.c_str()),
                    PrintfQStr("Odczytany plik zapisano jako %s."_cp, kept.c_str()), nullptr);
      continue;
    }
    // Something of that name that is not a regular file, such as a folder, skips the backup; the
    // rename below then fails and is logged.
    if (own == 1 && IsFile(file)) {
      if (InUse(file)) {
        ErrLogMessage(kLogFormat, kLogNoAccess, " %s", name.c_str());
        MessageWindow(kMwError, MSGID(kMsgNoAccess), name.c_str(), nullptr);
        Remove(temp);
        continue;
      }
      // A file changed since the start is kept and the member dropped. Times are whole seconds and
      // equal ones count as older: with a start of 1000, a file of 1001 stays and one of 1000 goes
      // to the backup folder.
      if (ModifiedSeconds(file) > started) {
        Remove(temp);
        continue;
      }
      // BackUp has already reported the reason, so only the temporary file is left to clear.
      if (!BackUp(*target, name)) {
        Remove(temp);
        continue;
      }
    }
    // The name is free by now. If this rename fails, the replaced file remains in the backup
    // folder, which is then not empty and is kept.
    if (MoveToName(temp, target->folder, name)) {
      ErrLogMessage(kLogFormat, kLogNotRenamed, " %s", name.c_str());
      Remove(temp);
    }
  }
  // Reached from all exits of the loop, whichever step ended it.
  ArcCloseReading();
  ArcCloseWriting_D();
  ArcFree();
  for (const Target& t : targets) RemoveEmptyBackup(t);
  return result;
}

int ReadArchiveOwner(const std::string& path, std::string* owner, std::string* date) {
  // No progress function is given, since only a header is read and nothing is drawn.
  if (ArcAlloc(path.c_str(), nullptr, nullptr) != 1) return 0;
  int ok = 0;
  // The owner and date are set only when all three conditions hold; otherwise the caller's strings
  // stay as they were. Either pointer may be null.
  if (IsFile(path) && ArcOpenReading(path.c_str()) == 1 && ArcReadHeader() == 1) {
    const unsigned char* h = ArcHeaderPtr();
    if (owner)
      *owner = std::string(reinterpret_cast<const char*>(h + kArcHdrTaxpayer),
                           strnlen(reinterpret_cast<const char*>(h + kArcHdrTaxpayer), kArcHdrTaxpayerSize));
    if (date) *date = std::string(reinterpret_cast<const char*>(h + kArcHdrDate), strnlen(reinterpret_cast<const char*>(h + kArcHdrDate), 8));
    ok = 1;
  }
  ArcCloseReading();
  ArcFree();
  return ok;
}
