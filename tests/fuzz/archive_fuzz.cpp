// An archive from outside (a backup to restore, a packed transfer) expanded
// both ways the program has: whole by Decompress2 into an empty folder, and
// member by member with the archive calls, each member into one file, a
// damaged member skipped with ArcNextFile as a caller does after the CRC
// error.
#include <cstdint>
#include <string>

#include "env/io/archive.h"
#include "env/io/compress.h"
#include "env/program/environment.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Members read one by one; an archive names at most this many here.
constexpr int kMaxMembers = 64;

void Progress(void*, int kind, const char* text, long done, long total) {
  fuzz::Keep(kind);
  fuzz::Keep(done);
  fuzz::Keep(total);
}

void MemberByMember(const std::string& archive) {
  if (ArcAlloc(archive.c_str(), Progress, nullptr) != 1) return;
  if (ArcOpenReading(archive.c_str()) == 1) {
    for (int i = 0; i < kMaxMembers; ++i) {
      int r = ArcReadHeader();
      if (r == 0 || r == -1) break;
      if (r == -2) {
        if (ArcNextFile() != 1) break;
        continue;
      }
      if (unsigned char* h = ArcHeaderPtr()) fuzz::Keep(h[kArcHdrVolume]);
      if (ArcOpenWriting("member.out") != 1) break;
      int decoded = ArcDecode();
      ArcCloseWriting_D();
      if (decoded != 1) break;
      if (ArcHeaFileCRCError() && ArcNextFile() != 1) break;
    }
    ArcCloseReading();
  }
  ArcCloseWriting_D();
  ArcFree();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Environment* env = fuzz::Start();
  fuzz::TrimLog();
  const std::string archive = fuzz::Folder() + "in.arc";
  fuzz::WriteBytes(archive, data, size);
  fuzz::EnterCleanFolder("whole");
  fuzz::Keep(Decompress2(archive.c_str()));
  fuzz::EnterCleanFolder("members");
  MemberByMember(archive);
  env->engineSettings.errorCode = 0;
  return 0;
}
