#include "env/io/compress.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "env/dbf/dbf_file.h"
#include "env/io/archive.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kErrCompare = 145;
constexpr const char* kTempName = "tempxxxx.$$$";
constexpr int kCompareBlock = 1024;

// The work area of one packing or unpacking, released on every way out.
struct LocalArea {
  ArcWorkArea* a = nullptr;
  explicit LocalArea(const std::string& nativePath) {
    a = static_cast<ArcWorkArea*>(take_mem(sizeof(ArcWorkArea)));
    if (a) arc::Init(a, nativePath.c_str());
  }
  ~LocalArea() {
    if (!a) return;
    arc::CloseAll(a);
    free_mem(&a);
  }
};

// A name with wild cards as the directory search of the system the files
// come from matches it: '*' any run, '?' one character, letters without
// regard to case; "name.*" also matches a name without an extension.
bool WildMatch(const char* name, const char* pattern) {
  for (;;) {
    if (*pattern == '*') {
      while (*pattern == '*') ++pattern;
      if (!*pattern) return true;
      for (const char* n = name; *n; ++n)
        if (WildMatch(n, pattern)) return true;
      return WildMatch(name + std::strlen(name), pattern);
    }
    if (!*name) return !*pattern;
    if (!*pattern) return false;
    if (*pattern != '?' && EnvToUpper(static_cast<unsigned char>(*pattern)) != EnvToUpper(static_cast<unsigned char>(*name)))
      return false;
    ++name;
    ++pattern;
  }
}

bool NameMatches(const std::string& cpName, const std::string& cpPattern) {
  if (cpPattern == "*.*" || WildMatch(cpName.c_str(), cpPattern.c_str())) return true;
  std::size_t n = cpPattern.size();
  return n >= 2 && cpPattern.compare(n - 2, 2, ".*") == 0 && cpName.find('.') == std::string::npos &&
         WildMatch((cpName + ".").c_str(), cpPattern.c_str());
}

struct Found {
  std::string native;  // the file as the system names it
  std::string cpPath;  // folder part of the pattern and the name, code page
  std::string cpName;  // the name alone, code page
};

// The ordinary files of one pattern, in name order.
std::vector<Found> Search(const char* pattern) {
  std::string p = pattern ? pattern : "";
  std::size_t cut = p.find_last_of("/\\");
  std::string cpDir = cut == std::string::npos ? "" : p.substr(0, cut + 1);
  std::string cpMask = cut == std::string::npos ? p : p.substr(cut + 1);
  std::string nativeDir = cpDir.empty() ? "." : OsPath(cpDir.c_str());
  std::vector<Found> found;
  std::error_code ec;
  for (fs::directory_iterator it(nativeDir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    std::string cpName = FromOsPath(it->path().filename().string());
    if (!NameMatches(cpName, cpMask)) continue;
    std::string native = cpDir.empty() ? it->path().filename().string() : it->path().string();
    found.push_back({native, cpDir + cpName, cpName});
  }
  std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
    std::string a = x.cpName, b = y.cpName;
    c4upper(a.data());
    c4upper(b.data());
    return a < b;
  });
  return found;
}

// Stored names are kept in the Windows code page, as the archives of the
// suite have always held them.
std::string StoredFromCodePage(const std::string& cpName) {
  std::string s = cpName;
  Environment* env = EnvCurrent();
  ConvChars(s.data(), -1, env ? env->codePageTable : kCodePagePairs, 0);
  return s;
}
std::string CodePageFromStored(const char* stored) {
  std::string s = stored;
  Environment* env = EnvCurrent();
  ConvChars(s.data(), -1, env ? env->codePageTable : kCodePagePairs, kConvReverse);
  return s;
}

// A stored name is unpacked only as a plain file name of the current
// folder: no folder part, no drive, nothing that names the folder itself or
// its parent.
bool PlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c < 32 || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

int PackOne(ArcWorkArea* a, const Found& f) {
  std::string stored = StoredFromCodePage(f.cpName);
  if (stored.size() > kArcHdrNameSize - 1) {
    EnvAlarm(MSGID(kMsgArcUnknownFormat), f.cpName.c_str());
    return -1;
  }
  int opened = arc::OpenReading(a, f.native.c_str());
  if (opened == 0)  // gone since the search
    ErrLogMessage(kLogText | kLogError | kLogSpaceBefore | kLogErrno | kLogCwd, 144, f.cpPath.c_str());
  if (opened != 1) return -1;
  if (arc::HeaInit(a, stored.c_str(), 0) != 1) return -1;
  if (arc::WriteHeader(a, 0) != 1) return -1;
  if (arc::Encode(a) != 1) return -1;
  arc::CloseReading(a);
  if (arc::Flush(a) != 1) return -1;
  arc::SetFileCrc(a);
  return arc::WriteHeader(a, 1) == 1 ? 1 : -1;
}

void DeletePacked(const std::vector<Found>& files) {
  for (const Found& f : files) {
    std::remove(f.native.c_str());
    std::string upper = f.cpPath;
    c4upper(upper.data());
    if (PathEXTCmp(upper.c_str(), "DBF")) {
      std::vector<char> index(upper.size() + 16);
      std::memcpy(index.data(), f.cpPath.c_str(), f.cpPath.size() + 1);
      u4name_ext(index.data(), static_cast<int>(index.size()), "MDX", 1);
      std::remove(OsPath(index.data()).c_str());
    }
  }
}

// The member could not be unpacked: go on with the next one when the user
// agrees.  1 when positioned on the next member.
int AskAndSkip(ArcWorkArea* a) {
  if (EnvAlarm(MSGID(kMsgArcCrcError), MSGID(kMsgArcContinue)) == 27) return 0;
  return arc::NextFile(a) == 1 ? 1 : 0;
}

}  // namespace

int Compress2(const char* const* patterns, const char* path, int deleteFlag) {
  std::string nativeOut = OsPath(path);
  LocalArea area(nativeOut);
  ArcWorkArea* a = area.a;
  if (!a) return 0;
  if (arc::OpenWriting(a, nativeOut.c_str()) != 1) return 0;

  std::vector<Found> packed;
  for (const char* const* p = patterns; p && *p; ++p) {
    for (const Found& f : Search(*p)) {
      if (SameFile(f.native, nativeOut)) continue;  // never the packed file itself
      if (PackOne(a, f) != 1) return 0;
      packed.push_back(f);
    }
  }
  if (arc::PutByte(a, 0) != 1 || arc::CloseWriting(a) != 1) return 0;
  if (deleteFlag) DeletePacked(packed);
  return 1;
}

int Decompress2(const char* path) {
  std::string native = path ? path : "";
  LocalArea area(native);
  ArcWorkArea* a = area.a;
  if (!a) return 0;
  int opened = arc::OpenReading(a, native.c_str());
  if (opened == 0) {
    EnvInformation(MSGID(kMsgArcNoPath), FromOsPath(native).c_str());
    return 0;
  }
  if (opened < 0) return 0;

  bool everyMember = true;
  for (;;) {
    int r = arc::ReadHeader(a);
    if (r == 0) break;
    if (r == -1) return 0;
    if (r == -2) {
      // A header that fails its checksum tells nothing reliable (name,
      // length, CRC): the member is not unpacked.
      everyMember = false;
      if (AskAndSkip(a) != 1) return 0;
      continue;
    }
    std::string cpName = CodePageFromStored(arc::StoredName(a));
    bool plain = PlainFileName(cpName);

    std::remove(kTempName);  // never write through whatever holds the name
    if (arc::OpenWriting(a, kTempName) != 1) return 0;
    if (arc::Decode(a) != 1) {
      arc::CloseWriting(a);
      std::remove(kTempName);
      return 0;
    }
    if (arc::CloseWriting(a) != 1) {
      std::remove(kTempName);
      return 0;
    }
    if (!plain) {
      std::remove(kTempName);
      everyMember = false;
      EnvAlarm(MSGID(kMsgArcUnknownFormat), cpName.c_str());
      continue;
    }
    if (arc::CrcError(a)) {
      std::remove(kTempName);
      everyMember = false;
      if (AskAndSkip(a) != 1) return 0;
      continue;
    }
    std::string target = OsPath(cpName.c_str());
    if (std::rename(kTempName, target.c_str()) != 0) {
      std::remove(kTempName);
      EnvAlarm(MSGID(kMsgArcWriteError), cpName.c_str());
      return 0;
    }
  }
  return everyMember ? 1 : 0;
}

int CompareFiles(const char* pathA, const char* pathB) {
  std::string a = OsPath(pathA), b = OsPath(pathB);
  errno = 0;
  std::FILE* fa = std::fopen(a.c_str(), "rb");
  std::FILE* fb = fa ? std::fopen(b.c_str(), "rb") : nullptr;
  auto fail = [&](const char* which) {
    int err = errno;
    if (fa) std::fclose(fa);
    if (fb) std::fclose(fb);
    errno = err ? err : EIO;
    ErrLogMessage(kLogText | kLogError | kLogSpaceBefore | kLogErrno | kLogCwd, kErrCompare, which);
    return -1;
  };
  if (!fa) return fail(pathA);
  if (!fb) return fail(pathB);
  unsigned char ba[kCompareBlock], bb[kCompareBlock];
  int result = 0;
  for (;;) {
    std::size_t na = std::fread(ba, 1, sizeof ba, fa);
    if (std::ferror(fa)) return fail(pathA);
    std::size_t nb = std::fread(bb, 1, sizeof bb, fb);
    if (std::ferror(fb)) return fail(pathB);
    // Exactly and to the end of both: a copy that differs in one letter's
    // case or runs on past the original is not the original.
    if (na != nb || std::memcmp(ba, bb, na) != 0) {
      result = 1;
      break;
    }
    if (na < sizeof ba) break;
  }
  std::fclose(fa);
  std::fclose(fb);
  return result;
}
