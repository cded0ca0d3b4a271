/*
 * Keeps the error log: OpenErrLog picks a file name in the data root that no one else holds, and
 * the message functions append lines to that file. ErrLogMessageV does the work, deciding whether
 * a message starts a new line, continues the current one or is merely counted, and passes errors
 * on to ShowError for display. All of them share g_log, which also remembers the previous
 * message's code and time. Without an open log nothing is written, yet errors are still shown.
 */
#include "env/program/errlog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sysbox.h"

namespace {

// A line is built in one buffer; optional parts are added only while the
// line stays under kRoom characters, and no text may run past kLineMax.
constexpr std::size_t kLineMax = 536;
constexpr std::size_t kRoom = 500;

// An empty name means that no log is open. The starting prevTime of -100 lies far enough back for
// the first message to get a header.
struct LogState {
  platform::AppendFile file;
  bool open = false;
  std::string name;
  unsigned prevCode = 0;
  int64_t prevTime = -100;
  unsigned repeat = 0;
};
LogState g_log;

struct CodeName {
  unsigned code;
  const char* name;
};
// A code without an entry here is logged by number, so 6 appears as "LGM(6)".
constexpr CodeName kCodeNames[] = {
    {1, "Start"},       {2, "DrufisOpen"}, {3, "DrufisClose"}, {4, "ComWrite"},   {5, "ComRead"},
    {7, "UWAGA"},       {8, "PYTANIE"},    {9, "INFORMACJA"},  {10, "ALARM"},     {12, "Konwersja"},
    {13, "DirSet"},     {14, "Katalog"},   {18, "LockWait"},   {19, "Unlock"},    {23, "TryLock"},
    {24, "Koniec"},     {25, "Plik"},      {26, "Uruchom"},    {27, "ParWydr"},   {28, "KasfisOpen"},
    {29, "KasfisClose"}, {50, "BrakPliku"}, {54, "Skopiowano"},
};

const char* NameOf(unsigned code) {
  for (const auto& c : kCodeNames)
    if (c.code == code) return c.name;
  return nullptr;
}

// Works on a copy of args, leaving the caller's list unread; the result is cut to 535 characters.
std::string Printf(const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char buf[kLineMax];
  std::vsnprintf(buf, sizeof buf, fmt, copy);
  va_end(copy);
  return buf;
}

std::string Format(const char* fmt, ...) {
  va_list a;
  va_start(a, fmt);
  std::string s = Printf(fmt, a);
  va_end(a);
  return s;
}

// The log is read with the system's tools, so it is written in UTF-8.
std::string ForLog(const std::string& cp) { return CodePageToUtf8(cp.c_str()); }

// Appends an optional part when the line stays under the room.
void AddIfRoom(std::string& line, const std::string& part) {
  // A part goes in whole or not at all: a line of 480 characters takes 19 more, but not 20.
  if (line.size() + part.size() < kRoom) line += part;
}

// Before the windows are ready the text goes to the system box as it stands; afterwards it is
// converted to the program code page for criticalError, which gets just the tag unless allLines is
// set. With fatal set this does not return.
void ShowError(const std::string& shown, bool writeFailed, bool fatal, bool allLines, const std::string& tag) {
  UiHooks* hooks = EnvUiHooks();
  std::string note;
  if (!g_log.name.empty() || writeFailed) {
    note = writeFailed ? Format("(BŁĄD ZAPISU do pliku %s)", g_log.name.c_str())
                       : Format("(zapisano w pliku %s)", g_log.name.c_str());
  }
  if (!hooks->windowsReady) {
    std::string text = shown;
    if (!note.empty() && text.size() + 36 <= kRoom) {
      if (text.empty() || text.back() != '\n') text += '\n';
      text += note;
    }
    hooks->systemBox("Quillaner WIN", text.c_str());
  } else {
    std::string lines = Utf8ToCodePage(allLines ? shown.c_str() : tag.c_str());
    hooks->criticalError(lines.c_str(), Utf8ToCodePage(note.c_str()).c_str(), fatal ? 1 : 0);
  }
  if (fatal) {
    // The two shutdown hooks may be null, whereas systemBox and criticalError are called untested
    // and must be set.
    if (hooks->engineShutdown) hooks->engineShutdown();
    if (hooks->screenShutdown) hooks->screenShutdown();
    std::exit(1);
  }
}

void ChangeToOrBox(const std::string& dir) {
  if (platform::SetCurrentDir(dir.c_str()) != 0)
    EnvUiHooks()->systemBox("Quillaner WIN", Format("%s\n%s", dir.c_str(), "ERRCODE(0)").c_str());
}

}  // namespace

// Works from inside the data root, because the log names are relative, and then goes back to the
// remembered folder. The result reports on that return alone: 0 does not prove that a log was
// opened, which ErrLogName shows by not being empty.
int OpenErrLog(int argc, char** argv) {
  std::string remembered = platform::CurrentDir();
  DirRecord root{};
  SplitPathInto(EnvGetDataRootPath(), &root);
  char rootDir[600];
  JoinDriveDir(&root, rootDir, sizeof rootDir);
  std::size_t len = std::strlen(rootDir);
  // The length test keeps the separator of very short paths, above all the root "/", which would
  // otherwise become empty.
  if (len >= 4 && rootDir[len - 1] == platform::kDirSep) rootDir[len - 1] = 0;

  int result = 0;
  if (platform::SetCurrentDir(rootDir) != 0) {
    EnvUiHooks()->systemBox("Quillaner WIN", Format("%s\n%s", rootDir, "ERRCODE(0)").c_str());
  } else {
    char station[5], extra[23];
    TakeCommandOptions(argc, argv, station, extra);
    std::string first = station + 1;  // "#01", or "#" alone
    if (first == "#") first.clear();
    std::string second = extra + 1;
    if (second == "$") second.clear();
    for (int n = 0; n < 100; ++n) {
      // With "-#01" and "-$x" the first try is "ER#01$x.Log" and the next "ER#01$1.Log"; without
      // options they are "ER.Log" and "ER$1.Log". The number replaces the extra option.
      std::string name = "ER" + first + (n > 0 ? "$" + std::to_string(n) : second) + ".Log";
      int err = 0;
      platform::AppendOpen r = platform::OpenExclusiveAppend(name.c_str(), &g_log.file, &err);
      if (r == platform::AppendOpen::Ok) {
        g_log.open = true;
        g_log.name = name;
        break;
      }
      // A denied file moves on to the next number; any other failure is shown and ends the search.
      // After 100 denials the log stays closed without a message.
      if (r == platform::AppendOpen::Denied) continue;
      EnvUiHooks()->systemBox(
          "Quillaner WIN", Format("ERRCODE(73): %s, clone(%i)\nerrno(%i): %s\nDIR: %s\n", name.c_str(), n + 1, err,
                                  platform::ErrnoText(err).c_str(), rootDir).c_str());
      break;
    }
  }
  // A failed return gives -1 even if the second attempt in ChangeToOrBox succeeds.
  if (platform::SetCurrentDir(remembered.c_str()) != 0) {
    ChangeToOrBox(remembered);
    result = -1;
  }
  return result;
}

// Resets the repeat state too, so the first message after a reopening gets a header again. A
// pending repeat count is dropped unwritten.
void CloseErrLog() {
  if (g_log.open) platform::AppendClose(&g_log.file);
  g_log.open = false;
  g_log.name.clear();
  g_log.prevCode = 0;
  g_log.prevTime = -100;
  g_log.repeat = 0;
}

const char* ErrLogName() { return g_log.name.c_str(); }

int ErrLogMessage(uint32_t flags, unsigned code, const char* text, ...) {
  va_list args;
  va_start(args, text);
  int r = ErrLogMessageV(flags, code, text, args);
  va_end(args);
  return r;
}

// Three calls with kLogCount and the same code, less than 2 seconds apart, write one text: the
// first sets repeat to 1, the others raise it to 3 and skip the writing. The next header then
// starts with ", EL_CNT(3)". Without kLogCount such calls append their text to the current line
// instead.
int ErrLogMessageV(uint32_t flags, unsigned code, const char* text, va_list args) {
  // Read errno first, since the calls below may change it.
  int savedErrno = platform::LastErrno();
  int64_t now = platform::WallSeconds();
  // The gap is measured from the latest message, counted ones included, so a steady stream of one
  // code can go on without a new header.
  bool header = (flags & (kLogError | kLogBlankLine)) || code != g_log.prevCode || now - g_log.prevTime >= 2;

  std::string line;
  std::string tag;
  std::size_t shownFrom = 0;
  if (header) {
    // This comes before the line break, so the count lands at the end of the line it belongs to.
    if (g_log.repeat > 1) line += Format(", EL_CNT(%u)", g_log.repeat);
    g_log.repeat = 0;
    platform::LocalTime t = platform::LocalNow();
    if (flags & kLogError) {
      tag = Format("ERRCODE(%u)", code);
    } else if (const char* n = NameOf(code)) {
      tag = n;
    } else {
      tag = Format("LGM(%u)", code);
    }
    line += "\r\n";
    if (flags & (kLogError | kLogBlankLine)) line += "\r\n";
    line += Format("#%02d:%02d:%02d ", t.hour, t.minute, t.second);
    // The box text starts here, leaving out the repeat count, line breaks and clock.
    shownFrom = line.size();
    line += tag + ":";
    if (flags & kLogSpaceAfter) line += ' ';
  }

  bool counted = !header && g_log.repeat != 0;
  if (!counted) {
    if (flags & kLogSpaceBefore) line += ' ';
    unsigned mode = flags & kLogModeMask;
    std::string body;
    if (mode != kLogNoText && text) {
      const char* t = EnvFindString(text);
      std::string resolved = t;  // a ring result may be reused below
      // Only kLogFormat reads args; in the other modes a percent sign is plain text.
      body = mode == kLogFormat ? Printf(resolved.c_str(), args) : resolved;
    }
    body = ForLog(body);
    // Measured after the conversion, because UTF-8 can be longer than the code page text. With 20
    // characters in the line, a body of 600 is cut to 515, making 535 in all.
    if (line.size() + body.size() >= kLineMax) body.resize(kLineMax - 1 - std::min(line.size(), kLineMax - 1));
    line += body;
    if (flags & kLogErrno)
      AddIfRoom(line, Format("\r\nerrno(%i): %s, _doserrno(%i)", savedErrno, platform::ErrnoText(savedErrno).c_str(),
                             savedErrno));
    if (flags & kLogCwd) {
      std::string label = "\r\nCWDIR: ";
      if (line.size() + label.size() < kRoom) {
        line += label;
        AddIfRoom(line, platform::CurrentDir());
      }
    }
    if (flags & kLogSystemError) {
      std::string label = Format("\r\nWINSYS(%i): ", savedErrno);
      if (line.size() + 20 < kRoom) {
        line += label;
        AddIfRoom(line, platform::ErrnoText(savedErrno));
      }
    }

    if (g_log.open) {
      // The flag is changed in the local copy, from which ShowError learns that the note must
      // report a failed write.
      if (!platform::AppendWrite(&g_log.file, line.data(), line.size())) flags |= kLogWriteFailed;
      // In this mode the text is a path: the line names the file, and its size, time and raw bytes
      // follow, neither converted nor bound by kLineMax.
      if (mode == kLogFile && text) {
        std::string path = EnvFindString(text);
        platform::FileInfo info;
        std::string details;
        FILE* f = std::fopen(platform::NativePath(path.c_str()).c_str(), "rb");
        if (!f || !platform::StatFile(platform::NativePath(path.c_str()).c_str(), &info)) {
          int e = platform::LastErrno();
          details = Format(", %s (%i), %s", platform::ErrnoText(e).c_str(), e, platform::CurrentDir().c_str());
        } else {
          details = Format(", rozmiar(%ld), modyfikacja(%u-%02u-%02u, %02u:%02u:%02u)\r\n", (long)info.size,
                           info.year, info.month, info.day, info.hour, info.minute, info.second);
          char buf[4096];
          std::size_t n;
          while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) details.append(buf, n);
        }
        if (f) std::fclose(f);
        if (!platform::AppendWrite(&g_log.file, details.data(), details.size())) flags |= kLogWriteFailed;
      }
      // Errors are flushed before they are shown, because ShowError may end the process.
      if ((flags & (kLogError | kLogFlush)) && !platform::AppendFlush(&g_log.file)) flags |= kLogWriteFailed;
    }
    // kLogFatal takes effect only here, so without kLogError, or with kLogQuiet, the program goes
    // on.
    if ((flags & kLogError) && !(flags & kLogQuiet)) {
      std::string shown = line.substr(shownFrom);
      ShowError(shown, flags & kLogWriteFailed, flags & kLogFatal, flags & kLogShowLines, tag);
    }
  }
  if (flags & kLogCount) ++g_log.repeat;
  g_log.prevCode = code;
  g_log.prevTime = now;
  return 0;
}
