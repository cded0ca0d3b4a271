/*
 * Turns code page paths into native ones, moves the process between folders, and builds, splits
 * and asks for file names. Paths stay in the code page until OsPath converts them just before a
 * platform call. Folder changes all go through ChangeDir, which moves the process and then points
 * the environment's currentDir at the caller's record. SwitchDir and RestoreDir are built on it,
 * so a record passed in must stay alive as long as it is current. SaveDir and RestoreDir share one
 * slot and therefore do not nest.
 */
#include "env/io/folders.h"

#include <cstdarg>
#include <cstring>
#include <strings.h>

#include "env/program/errlog.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/files.h"

namespace {

// Holds the address of the saved record, not a copy: the record must still exist, unchanged, when
// RestoreDir runs.
DirRecord* g_saved = nullptr;

std::string Joined(const DirRecord* rec) { return std::string(rec->drive) + rec->directory; }

}  // namespace

std::string OsPath(const char* cpPath) { return platform::NativePath(CodePageToUtf8(cpPath ? cpPath : "").c_str()); }
std::string FromOsPath(const std::string& native) { return Utf8ToCodePage(native.c_str()); }

int ChangeDir(DirRecord* rec, unsigned logCode, int flags) {
  Environment* env = EnvCurrent();
  // Drive letters have no meaning here: the directory holds the whole path.
  std::size_t n = std::strlen(rec->directory);
  // One trailing separator is cut in the caller's record itself: "/data/" becomes "/data", while a
  // lone "/" stays because it is the root.
  if (n > 1 && (rec->directory[n - 1] == '/' || rec->directory[n - 1] == '\\')) rec->directory[n - 1] = 0;

  const char* failed = nullptr;
  // An empty directory makes no system call and counts as success; the record still becomes the
  // current one.
  if (rec->directory[0]) {
    std::string path = OsPath(rec->directory);
    if (platform::SetCurrentDir(path.c_str()) != 0) {
      // The folder is created only after entering it has failed, then entered again. `failed`
      // keeps the name of the step that broke for the log.
      if (platform::MakeDir(path.c_str()) != 0)
        failed = "mkdir";
      else if (platform::SetCurrentDir(path.c_str()) != 0)
        failed = "chdir";
    }
  }
  if (!failed) {
    if (env) env->currentDir = rec;
    if (flags & kChangeDirLog) ErrLogMessage(kLogFormat | kLogSpaceBefore, kLcDirSet, "%s%s", rec->drive, rec->directory);
    return 0;
  }
  // Silent mode drops both the log entry and the warning, but the caller still gets -1. In either
  // mode currentDir keeps its former value.
  if (!(flags & kChangeDirSilent)) {
    ErrLogMessage(kLogFormat | kLogBlankLine | kLogSpaceBefore | kLogErrno, logCode,
                  "Błąd ścieżki do danych, %s(%s%s)"_cp, failed, rec->drive, rec->directory);
    std::string where = Joined(rec);
    EnvWarning(MSGID(50001), where.c_str());
  }
  return -1;
}

void SaveDir() {
  if (Environment* env = EnvCurrent()) g_saved = env->currentDir;
}

// The slot is not cleared, so the same folder can be restored repeatedly; -1 also means that
// nothing was saved.
int RestoreDir() { return g_saved ? ChangeDir(g_saved, 304, 0) : -1; }

// Falls back to the data root when the configured folder is blank or cannot be entered. A return
// of 0 therefore means that some folder was set, not necessarily the configured one.
int SwitchDir(int kind, unsigned logCode) {
  Environment* env = EnvCurrent();
  if (kind != kDirShared && kind != kDirPrintSettings) {
    ErrLogMessage(kLogError, 48, nullptr);
    return -1;
  }
  const char* option = kind == kDirShared ? env->sharedDir : env->printSettingsDir;
  std::size_t size = kind == kDirShared ? sizeof env->sharedDir : sizeof env->printSettingsDir;
  // The length is bounded by the field size, so an option filling its whole field without a
  // terminator is not read past its end.
  std::string folder(option, strnlen(option, size));
  while (!folder.empty() && folder.back() == ' ') folder.pop_back();
  // Cut before the separator is added, so the path to be split has at most 128 characters.
  if (folder.size() > 127) folder.resize(127);
  if (!folder.empty()) {
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    // The record must outlive the call: currentDir points at it.
    static DirRecord switched[2];
    // Kind 3 uses slot 0 and kind 4 slot 1; a later switch of the same kind overwrites its slot.
    DirRecord* rec = &switched[kind - kDirShared];
    SplitPathInto(folder.c_str(), rec);
    if (ChangeDir(rec, logCode, 0) == 0) return 0;
    EnvWarning(MSGID(kind == kDirShared ? 50028 : 50131), MSGID(50029));
  }
  return ChangeDir(&env->dataRootDir, 306, 0);
}

DirRecord* TransDir(const char* path, DirRecord* rec) {
  std::string p = path ? path : "";
  // The closing separator makes the last component part of the folder, not a file name: "/a/b" is
  // split as "/a/b/". A null or empty path becomes "/".
  if (p.empty() || (p.back() != '/' && p.back() != '\\')) p += '/';
  SplitPathInto(p.c_str(), rec);
  return rec;
}

// The caller must pass exactly one argument for each flag bit set, lowest bit first. Flags 5 with
// "data " and "x.dbf" give "data/x.dbf", as trailing blanks are dropped from each part.
char* MergePath(char* buffer, int size, int flags, ...) {
  if (!buffer || size <= 0) return buffer;
  va_list args;
  va_start(args, flags);
  std::string out;
  for (int bit : {1, 2, 4}) {
    if (!(flags & bit)) continue;
    const char* part = va_arg(args, const char*);
    std::string text = part ? EnvFindString(part) : "";
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text;
    // An empty first directory adds no separator, so the result stays relative instead of starting
    // at the root.
    if (bit != 4 && !out.empty() && out.back() != '/' && out.back() != '\\' &&
        out.size() + 1 <= static_cast<std::size_t>(size - 1))
      out += '/';
  }
  va_end(args);
  // A result that is too long is cut to fit with its terminator, and the caller is not told.
  if (out.size() > static_cast<std::size_t>(size - 1)) out.resize(static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, out.c_str(), out.size() + 1);
  return buffer;
}

const char* ExtractDirQStr(const char* path) {
  DirRecord rec;
  SplitPathInto(path, &rec);
  std::string dir = Joined(&rec);
  return QuickStr(dir.c_str(), -1, 0);
}

// Returns 1 on a match, unlike strcmp, and respects letter case, so callers bring the path to
// upper case first. "DBF" and ".DBF" are equivalent arguments.
int PathEXTCmp(const char* path, const char* extension) {
  DirRecord rec;
  SplitPathInto(path, &rec);
  if (!rec.extension[0]) return 0;
  if (extension[0] == '.') ++extension;
  return std::strcmp(rec.extension + 1, extension) == 0 ? 1 : 0;
}

const char* WorkDirQStr() { return QuickStr(FromOsPath(platform::CurrentDir()).c_str(), -1, 0); }

namespace {
// The characters an export file name cannot hold.
constexpr char kNotInExportName[] = "/*?\"<>|&";
}  // namespace

char* ConvXmlExportName(char* name) {
  for (char* p = name; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // The loop stops at the terminator, so c is never zero here; strchr would otherwise find the
    // list's own terminator and report a match.
    if (std::strchr(kNotInExportName, c)) {
      *p = '\'';
    } else if (c >= 128) {
      *p = static_cast<char>(ConvChar(c, kNationalLetterPairs, 0));
    }
  }
  return name;
}

int GetFileOutputName(char* buffer, int size, const char* defaultName, int exportFlag) {
  static const char* const kReserved[] = {"", "PRN", "LPT1", "LPT2", "LPT3", "LPT4", "COM1", "COM2", "AUX"};
  UiHooks* hooks = EnvUiHooks();
  if (!buffer || size < 2) return -1;
  // A name refused for a character it cannot hold comes back as typed, to
  // be mended; every other refusal starts again from the default.
  std::string refused;
  bool retype = false;
  for (;;) {
    std::memset(buffer, ' ', static_cast<std::size_t>(size - 1));
    buffer[size - 1] = 0;
    const char* def = retype ? refused.c_str() : defaultName ? EnvFindString(defaultName) : "";
    // Copied without its terminator, so the blanks behind it remain: "a.xml" in a buffer of 10
    // gives the text and four blanks.
    std::memcpy(buffer, def, std::min(std::strlen(def), static_cast<std::size_t>(size - 1)));
    if (exportFlag && !retype) ConvXmlExportName(buffer);
    retype = false;
    if (!hooks->inputLine || hooks->inputLine("Wprowadź nazwę pliku"_cp, buffer, size) != 13) return -1;
    int len = static_cast<int>(std::strlen(buffer));
    while (len > 0 && buffer[len - 1] == ' ') buffer[--len] = 0;
    // Taken before national letters are converted, so later messages show the name as the user
    // entered it, up to 60 bytes.
    std::string typed(buffer, static_cast<std::size_t>(std::min(len, 60)));
    if (exportFlag) {
      // A typed character the name cannot hold is named to the user, not
      // replaced: a changed name would be written and registered unasked.
      const char* bad = std::strpbrk(buffer, kNotInExportName);
      if (bad) {
        EnvWarning(PrintfQStr("Nazwa pliku nie może zawierać znaku '%c'."_cp, *bad), typed.c_str());
        refused.assign(buffer, static_cast<std::size_t>(len));
        retype = true;
        continue;
      }
      ConvXmlExportName(buffer);
    }
    bool reserved = false;
    for (const char* r : kReserved)
      if (strcasecmp(buffer, r) == 0) reserved = true;
    // The list starts with an empty string, so a blank entry is refused in the same way as a
    // device name.
    if (reserved) {
      EnvWarning(MSGID(50023));
      continue;
    }
    std::string native = OsPath(buffer);
    if (platform::IsDirectory(native.c_str())) {
      EnvWarning(MSGID(50024));
      continue;
    }
    // Denied access and other errors also lead to the question, since only Missing shows that
    // nothing would be replaced.
    if (platform::FileAccess(native.c_str()) != platform::Access::Missing) {
      if (EnvQuestion(typed.c_str(), MSGID(50025)) == 27) continue;
    }
    return 0;
  }
}

int EnvFileExists(const char* path) {
  return platform::FileAccess(OsPath(path).c_str()) == platform::Access::Exists ? 1 : 0;
}

// Both 1 and -1 are nonzero, so the result must be compared, not tested as a truth value. 0 covers
// denied access and other errors, of which only the latter are logged.
int EnvFileAccess(const char* path) {
  int err = 0;
  switch (platform::FileAccess(OsPath(path).c_str(), &err)) {
    case platform::Access::Exists: return 1;
    case platform::Access::Missing: return -1;
    case platform::Access::Denied: return 0;
    default:
      ErrLogMessage(kLogText | kLogError | kLogSpaceBefore | kLogShowLines | kLogErrno, 117, path);
      return 0;
  }
}
