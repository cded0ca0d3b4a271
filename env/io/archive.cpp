#include "env/io/archive.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/program/ui_hooks.h"
#include "env/text/convert.h"

namespace {

constexpr int kMaxInsertions = 3840;  // 256 roots + 3840 strings fill the 4096 slots
constexpr int kProbeStep = 101;
constexpr unsigned kErrOpenInput = 144;
const unsigned char kSignature[3] = {'C', 'P', '1'};

ArcWorkArea* g_area = nullptr;

uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void Put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

unsigned char HeaderChecksum(const unsigned char* h) {
  unsigned sum = 0;
  for (int i = 5; i < kArcHeaderSize; ++i) sum += h[i];
  return static_cast<unsigned char>(sum);
}

bool HeaderValid(const unsigned char* h) {
  return std::memcmp(h, kSignature, 3) == 0 && h[kArcHdrChecksum] == HeaderChecksum(h);
}

// The working date as the date helpers of the screen layer give it without
// forcing the clock: the environment's working date when the clock is not to
// be used, else today.
void WorkingDate(char out[9]) {
  Environment* env = EnvCurrent();
  if (env && env->dateFromClock == 'N' && env->workingDate[0]) {
    std::memcpy(out, env->workingDate, 8);
  } else {
    TodayAsDateText(out);
  }
  out[8] = 0;
}

// ---------------------------------------------------------------- output

// Writes all bytes or fails.  A write the medium refuses outright (full
// medium) is the end of the volume; since no other medium can be put in
// while an archive is written here, it ends the archive with 50041.  A
// write the medium takes only in part is a write error: the bytes after it
// would otherwise be lost or land in a volume nobody asked for.
int WriteAll(ArcWorkArea* a, const void* data, int n) {
  if (n <= 0) return 1;
  int r = WriteChecked(a->output, data, n);
  if (r == n) return 1;
  if (r == 0) {
    EnvAlarm(MSGID(kMsgArcNoSpace));
  } else if (r > 0) {
    EnvAlarm(MSGID(kMsgArcWriteError));
  }
  return -1;
}

int PutCode(ArcWorkArea* a, int code) {
  if (a->writerHalf == kArcNoHalfByte) {
    a->writerHalf = code & 0xF;
    return arc::PutByte(a, code >> 4);
  }
  int half = a->writerHalf;
  a->writerHalf = kArcNoHalfByte;
  if (arc::PutByte(a, ((half << 4) | (code >> 8)) & 0xFF) < 0) return -1;
  return arc::PutByte(a, code & 0xFF);
}

int FlushHalfByte(ArcWorkArea* a) {
  if (a->writerHalf == kArcNoHalfByte) return 1;
  int half = a->writerHalf;
  a->writerHalf = kArcNoHalfByte;
  return arc::PutByte(a, half << 4);
}

// ---------------------------------------------------------------- input

// The next byte of the input buffer, -1 at the end of the file (or on a
// read error, which the caller tells apart with ferror).
int GetByte(ArcWorkArea* a) {
  if (a->inPos >= a->inFill) {
    if (!a->input) return -1;
    std::size_t n = std::fread(a->inBuffer, 1, kArcBufferSize, a->input);
    a->inPos = 0;
    a->inFill = static_cast<int>(n);
    if (n == 0) return -1;
  }
  return a->inBuffer[a->inPos++];
}

int64_t LogicalInputPos(ArcWorkArea* a) {
  long pos = std::ftell(a->input);
  if (pos < 0) return -1;
  return static_cast<int64_t>(pos) - (a->inFill - a->inPos);
}

// Logged (and shown) as error 144 with the file, the C library's error and
// the current folder.
void ReportReadError(ArcWorkArea* a) {
  if (errno == 0) errno = EIO;
  ErrLogMessage(kLogText | kLogError | kLogSpaceBefore | kLogErrno | kLogCwd, kErrOpenInput,
                FromOsPath(a->inputPath).c_str());
}

// ---------------------------------------------------------------- dictionary

int Hash(unsigned predecessor, unsigned character) {
  uint32_t v = ((predecessor + character) & 0xFFFF) | 0x800;
  return static_cast<int>(((v * v) >> 6) % kArcSlots);
}

int Insert(ArcWorkArea* a, unsigned predecessor, unsigned character) {
  int slot = Hash(predecessor, character);
  if (a->dict[slot].used) {
    int last = slot;
    while (a->dict[last].next != 0) last = a->dict[last].next;
    slot = (last + kProbeStep) % kArcSlots;
    while (a->dict[slot].used) slot = (slot + 1) % kArcSlots;
    a->dict[last].next = static_cast<uint16_t>(slot);
  }
  ArcSlot& s = a->dict[slot];
  s.used = 1;
  s.next = 0;
  s.predecessor = static_cast<uint16_t>(predecessor);
  s.character = static_cast<uint8_t>(character);
  return slot;
}

int Lookup(const ArcWorkArea* a, unsigned predecessor, unsigned character) {
  int slot = Hash(predecessor, character);
  for (;;) {
    const ArcSlot& s = a->dict[slot];
    if (s.used && s.predecessor == predecessor && s.character == character) return slot;
    if (s.next == 0) return -1;
    slot = s.next;
  }
}

void InitDictionary(ArcWorkArea* a) {
  std::memset(a->dict, 0, sizeof a->dict);
  for (unsigned c = 0; c < 256; ++c) a->rootCode[c] = static_cast<uint16_t>(Insert(a, kArcNoCode, c));
  a->insertions = 0;
}

// After a string: the new string is entered, or the dictionary starts
// afresh once it holds all it can.
void AddString(ArcWorkArea* a, unsigned predecessor, unsigned character) {
  if (a->insertions < kMaxInsertions) {
    Insert(a, predecessor, character);
    ++a->insertions;
  } else {
    InitDictionary(a);
  }
}

// Pushes the string of a used slot, last character first.  False when the
// chain does not end within the stack (damaged data).
bool Expand(ArcWorkArea* a, unsigned code) {
  while (code != kArcNoCode) {
    if (a->stackCount >= kArcSlots) return false;
    a->stack[a->stackCount++] = a->dict[code].character;
    code = a->dict[code].predecessor;
  }
  return true;
}

void Progress(ArcWorkArea* a, int kind, const char* text, long done, long total) {
  if (a->progress) a->progress(a->progressValue, kind, text, done, total);
}

// ---------------------------------------------------------------- volumes

// The header at the start of the reopened archive file, which must be the
// continuation of the current volume.
int ReadContinuationHeader(ArcWorkArea* a) {
  unsigned char h[kArcHeaderSize];
  std::size_t n = std::fread(h, 1, kArcHeaderSize, a->input);
  if (n != kArcHeaderSize || !HeaderValid(h) || h[kArcHdrVolume] != a->volume || h[kArcHdrVolume] <= a->inputVolume)
    return -1;
  std::memcpy(a->header, h, kArcHeaderSize);
  a->headerPos = 0;
  a->inputVolume = h[kArcHdrVolume];
  return 1;
}

// The input ended (or held a header of another volume): the next volume is
// the archive path opened again.  The medium-change hook only records the
// request, so the file found there is the next volume only when its first
// header says so; the same file again (a truncated archive) is refused
// instead of being read once more from its start.
int NextVolume(ArcWorkArea* a) {
  arc::CloseReading(a);
  ArcSetEndFlag();
  errno = 0;
  a->input = std::fopen(a->nativePath, "rb");
  if (!a->input) return -1;
  a->inPos = a->inFill = 0;
  a->archiveInput = 1;
  if (ReadContinuationHeader(a) == 1) return 1;
  EnvAlarm(MSGID(kMsgArcUnknownFormat), FromOsPath(a->nativePath).c_str());
  return -1;
}

// The next byte of a member's code stream, continuing on the next volume
// when the input runs out.
int GetStreamByte(ArcWorkArea* a) {
  int b = GetByte(a);
  if (b >= 0) return b;
  if (std::ferror(a->input)) {
    ReportReadError(a);
    return -1;
  }
  char name[kArcHdrNameSize + 1];
  std::memcpy(name, arc::StoredName(a), sizeof name);
  ++a->volume;
  if (arc::ReadHeader(a) != 1) return -1;
  Progress(a, 1, name, 0, 0);
  return GetByte(a);
}

int GetCode(ArcWorkArea* a) {
  if (a->readerHalf == kArcNoHalfByte) {
    int b0 = GetStreamByte(a);
    if (b0 < 0) return -1;
    int b1 = GetStreamByte(a);
    if (b1 < 0) return -1;
    a->readerHalf = b1 & 0xF;
    return (b0 << 4) | (b1 >> 4);
  }
  int b2 = GetStreamByte(a);
  if (b2 < 0) return -1;
  int code = (a->readerHalf << 8) | b2;
  a->readerHalf = kArcNoHalfByte;
  return code;
}

}  // namespace

// ================================================================= arc::

namespace arc {

void BuildCrcTable(uint16_t* table) {
  for (unsigned i = 0; i < 256; ++i) {
    unsigned v = i;
    for (int k = 0; k < 8; ++k) v = (v & 1) ? (v >> 1) ^ 0xA001 : v >> 1;
    table[i] = static_cast<uint16_t>(v);
  }
}

uint16_t Crc16(const uint16_t* table, uint16_t crc, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) crc = static_cast<uint16_t>(table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8));
  return crc;
}

void Init(ArcWorkArea* a, const char* nativeArchivePath) {
  std::memset(a, 0, sizeof *a);
  std::snprintf(a->nativePath, sizeof a->nativePath, "%s", nativeArchivePath ? nativeArchivePath : "");
  a->volume = 1;
  a->writerHalf = a->readerHalf = kArcNoHalfByte;
  BuildCrcTable(a->crcTable);
}

void CloseAll(ArcWorkArea* a) {
  CloseReading(a);
  CloseWriting(a);
}

int OpenReading(ArcWorkArea* a, const char* nativePath) {
  CloseReading(a);
  std::snprintf(a->inputPath, sizeof a->inputPath, "%s", nativePath ? nativePath : "");
  errno = 0;
  a->input = nativePath ? std::fopen(nativePath, "rb") : nullptr;
  a->inPos = a->inFill = 0;
  a->readerHalf = kArcNoHalfByte;
  a->archiveInput = 0;
  a->inputVolume = 0;
  ArcClearEndFlag();
  if (a->input) return 1;
  int err = nativePath ? errno : ENOENT;
  if (err == ENOENT) return 0;
  errno = err;
  ErrLogMessage(kLogText | kLogError | kLogSpaceBefore | kLogErrno | kLogCwd, kErrOpenInput,
                FromOsPath(a->inputPath).c_str());
  return -1;
}

void CloseReading(ArcWorkArea* a) {
  if (a->input) std::fclose(a->input);
  a->input = nullptr;
  a->inPos = a->inFill = 0;
}

int OpenWriting(ArcWorkArea* a, const char* nativePath) {
  CloseWriting(a);
  a->output = CreateFileChecked(nativePath);
  a->outFill = 0;
  a->writerHalf = kArcNoHalfByte;
  return a->output ? 1 : -1;
}

int HeaInit(ArcWorkArea* a, const char* storedName, int originClass) {
  unsigned char* h = a->header;
  std::memset(h, 0, kArcHeaderSize);
  if (!a->input) return -1;
  std::memcpy(h, kSignature, 3);
  h[3] = kArcHeaderSize;
  if (Environment* env = EnvCurrent()) {
    std::size_t n = strnlen(env->firmName1, sizeof env->firmName1);
    std::memcpy(h + kArcHdrTaxpayer, env->firmName1, std::min<std::size_t>(n, kArcHdrTaxpayerSize));
  }
  char date[9];
  WorkingDate(date);
  std::memcpy(h + kArcHdrDate, date, 9);
  std::size_t nameLength = storedName ? strnlen(storedName, kArcHdrNameSize - 1) : 0;
  if (nameLength) std::memcpy(h + kArcHdrName, storedName, nameLength);

  long here = std::ftell(a->input);
  if (here < 0 || std::fseek(a->input, 0, SEEK_END) != 0) {
    ReportReadError(a);
    return -1;
  }
  long length = std::ftell(a->input);
  std::fseek(a->input, here, SEEK_SET);
  // The stored length is 32 bits wide.
  if (length < 0 || static_cast<unsigned long>(length) > 0xFFFFFFFFul) {
    errno = EFBIG;
    ReportReadError(a);
    return -1;
  }
  Put32(h + kArcHdrLength, static_cast<uint32_t>(length));
  h[kArcHdrVolume] = a->volume;
  h[kArcHdrOrigin] = static_cast<unsigned char>(originClass);
  a->originClass = static_cast<uint8_t>(originClass);
  return 1;
}

int WriteHeader(ArcWorkArea* a, int rewrite) {
  if (!a->output || Flush(a) < 0) return 0;
  a->header[kArcHdrChecksum] = HeaderChecksum(a->header);
  long here = std::ftell(a->output);
  if (here < 0) return 0;
  if (!rewrite) {
    a->headerPos = here;
    return WriteAll(a, a->header, kArcHeaderSize) == 1 ? 1 : 0;
  }
  if (std::fseek(a->output, static_cast<long>(a->headerPos), SEEK_SET) != 0) return 0;
  int ok = WriteAll(a, a->header, kArcHeaderSize);
  if (std::fseek(a->output, here, SEEK_SET) != 0) return 0;
  return ok == 1 ? 1 : 0;
}

int Encode(ArcWorkArea* a) {
  if (!a->input || !a->output) return -1;
  const uint32_t length = StoredLength(a);
  const long step = length / 10 > 0 ? static_cast<long>(length / 10) : 1;
  a->crc = 0;
  a->writerHalf = kArcNoHalfByte;
  InitDictionary(a);

  // Exactly the length the header gives is packed, so that a file that
  // grows meanwhile (even the archive itself) cannot run the packing on;
  // a file that shrank gets its real length in the header.
  uint32_t count = 0;
  int w = -1;
  while (count < length) {
    int c = GetByte(a);
    if (c < 0) break;
    unsigned char byte = static_cast<unsigned char>(c);
    a->crc = Crc16(a->crcTable, a->crc, &byte, 1);
    ++count;
    if (count % step == 0) Progress(a, 2, nullptr, static_cast<long>(count), static_cast<long>(length));
    if (w < 0) {
      w = a->rootCode[byte];
      continue;
    }
    int code = Lookup(a, static_cast<unsigned>(w), byte);
    if (code >= 0) {
      w = code;
      continue;
    }
    if (PutCode(a, w) < 0) return -1;
    AddString(a, static_cast<unsigned>(w), byte);
    w = a->rootCode[byte];
  }
  if (std::ferror(a->input)) {
    ReportReadError(a);
    return -1;
  }
  if (count != length) Put32(a->header + kArcHdrLength, count);
  if (w >= 0 && PutCode(a, w) < 0) return -1;
  if (FlushHalfByte(a) < 0 || Flush(a) < 0) return -1;
  Progress(a, 2, nullptr, 100, 100);
  return 1;
}

void SetFileCrc(ArcWorkArea* a) { Put16(a->header + kArcHdrCrc, a->crc); }

int PutByte(ArcWorkArea* a, int byte) {
  if (!a->output) return -1;
  a->outBuffer[a->outFill++] = static_cast<unsigned char>(byte);
  if (a->outFill >= kArcBufferSize) return Flush(a);
  return 1;
}

int Flush(ArcWorkArea* a) {
  if (a->outFill == 0) return 1;
  int n = a->outFill;
  a->outFill = 0;
  if (!a->output) return -1;
  return WriteAll(a, a->outBuffer, n);
}

int CloseWriting(ArcWorkArea* a) {
  if (!a->output) return 1;
  int r = Flush(a);
  if (std::fclose(a->output) != 0 && r == 1) {
    EnvAlarm(MSGID(kMsgArcWriteError));
    r = -1;
  }
  a->output = nullptr;
  a->outFill = 0;
  return r;
}

int ReadHeader(ArcWorkArea* a) {
  if (!a->input) return -1;
  int64_t pos = LogicalInputPos(a);
  if (pos < 0 || std::fseek(a->input, static_cast<long>(pos), SEEK_SET) != 0) {
    ReportReadError(a);
    return -1;
  }
  a->inPos = a->inFill = 0;
  a->archiveInput = 1;
  unsigned char h[kArcHeaderSize];
  std::size_t n = std::fread(h, 1, kArcHeaderSize, a->input);
  if (std::ferror(a->input)) {
    ReportReadError(a);
    return -1;
  }
  if (n == 1 && h[0] == 0) return 0;
  if (n > 2 && std::memcmp(h, kSignature, 3) != 0) {
    EnvAlarm(MSGID(kMsgArcUnknownFormat));
    return -1;
  }
  if (n < kArcHeaderSize) return NextVolume(a);
  std::memcpy(a->header, h, kArcHeaderSize);
  a->headerPos = pos;
  // A damaged header is reported before its volume byte is believed.
  if (h[kArcHdrChecksum] != HeaderChecksum(h)) return -2;
  if (h[kArcHdrVolume] != a->volume) return NextVolume(a);
  if (pos == 0) a->inputVolume = h[kArcHdrVolume];
  return 1;
}

int NextFile(ArcWorkArea* a) {
  if (!a->input) return -1;
  constexpr int kChunk = 8192;
  unsigned char buf[kChunk];
  int64_t pos = a->headerPos + 1;
  for (;;) {
    if (std::fseek(a->input, static_cast<long>(pos), SEEK_SET) != 0) {
      ReportReadError(a);
      return -1;
    }
    std::size_t n = std::fread(buf, 1, kChunk, a->input);
    if (std::ferror(a->input)) {
      ReportReadError(a);
      return -1;
    }
    bool atEnd = n < static_cast<std::size_t>(kChunk);
    std::size_t i = 0;
    for (; i + 3 <= n; ++i) {
      if (std::memcmp(buf + i, kSignature, 3) != 0) continue;
      if (i + kArcHeaderSize > n) {
        if (atEnd) continue;  // too close to the end for a header
        break;                // read again from here
      }
      if (HeaderChecksum(buf + i) != buf[i + kArcHdrChecksum]) continue;
      int64_t found = pos + static_cast<int64_t>(i);
      std::fseek(a->input, static_cast<long>(found), SEEK_SET);
      a->inPos = a->inFill = 0;
      a->readerHalf = kArcNoHalfByte;
      a->headerPos = found;
      return 1;
    }
    if (atEnd) return 0;
    pos += static_cast<int64_t>(i);
  }
}

int Decode(ArcWorkArea* a) {
  if (!a->input || !a->output) return -1;
  const uint32_t length = StoredLength(a);
  const long step = length / 10 > 0 ? static_cast<long>(length / 10) : 1;
  a->crc = 0;
  a->damaged = 0;
  a->readerHalf = kArcNoHalfByte;
  InitDictionary(a);

  uint32_t produced = 0;
  int previous = -1;
  while (produced < length) {
    int code = GetCode(a);
    if (code < 0) return -1;
    a->stackCount = 0;
    unsigned char extra = 0;
    bool hasExtra = false;
    bool ok;
    if (a->dict[code].used) {
      ok = Expand(a, static_cast<unsigned>(code));
    } else if (previous >= 0) {
      // The string entered by this very step: the previous string and its
      // own first character.
      ok = Expand(a, static_cast<unsigned>(previous));
      if (ok) {
        extra = a->stack[a->stackCount - 1];
        hasExtra = true;
      }
    } else {
      ok = false;
    }
    if (!ok) {
      a->damaged = 1;
      break;
    }
    unsigned char first = a->stack[a->stackCount - 1];
    while (a->stackCount > 0 && produced < length) {
      unsigned char byte = a->stack[--a->stackCount];
      a->crc = Crc16(a->crcTable, a->crc, &byte, 1);
      if (PutByte(a, byte) < 0) return -1;
      ++produced;
      if (produced % step == 0) Progress(a, 2, nullptr, static_cast<long>(produced), static_cast<long>(length));
    }
    if (hasExtra && produced < length) {
      a->crc = Crc16(a->crcTable, a->crc, &extra, 1);
      if (PutByte(a, extra) < 0) return -1;
      ++produced;
      if (produced % step == 0) Progress(a, 2, nullptr, static_cast<long>(produced), static_cast<long>(length));
    }
    if (previous >= 0) AddString(a, static_cast<unsigned>(previous), first);
    previous = code;
  }
  if (a->damaged) a->crc = static_cast<uint16_t>(~Get16(a->header + kArcHdrCrc));
  Progress(a, 2, nullptr, 100, 100);
  return 1;
}

int CrcError(const ArcWorkArea* a) { return Get16(a->header + kArcHdrCrc) != a->crc ? 1 : 0; }

const char* StoredName(const ArcWorkArea* a) {
  static thread_local char name[kArcHdrNameSize];
  std::memcpy(name, a->header + kArcHdrName, kArcHdrNameSize - 1);
  name[kArcHdrNameSize - 1] = 0;
  return name;
}

uint32_t StoredLength(const ArcWorkArea* a) { return Get32(a->header + kArcHdrLength); }

}  // namespace arc

// ================================================================= the archive calls

int ArcAlloc(const char* archivePath, ArcProgressCallback progress, void* value) {
  ArcFree();
  g_area = static_cast<ArcWorkArea*>(take_mem(sizeof(ArcWorkArea)));
  if (!g_area) return 0;
  arc::Init(g_area, OsPath(archivePath).c_str());
  g_area->progress = progress;
  g_area->progressValue = value;
  return 1;
}

void ArcFree() {
  if (!g_area) return;
  arc::CloseAll(g_area);
  free_mem(&g_area);
}

int ArcOpenReading(const char* path) { return g_area ? arc::OpenReading(g_area, OsPath(path).c_str()) : -1; }
void ArcCloseReading() {
  if (g_area) arc::CloseReading(g_area);
}
int ArcOpenWriting(const char* path) { return g_area ? arc::OpenWriting(g_area, OsPath(path).c_str()) : -1; }

int ArcHeaInit(const char* storedName, unsigned flags) {
  if (!g_area) return -1;
  int origin = g_area->originClass;
  if (flags & 0x10)
    origin = 1;
  else if (flags & 0x02)
    origin = 2;
  else if (flags & 0x04)
    origin = 3;
  else if (flags & 0x08)
    origin = 4;
  return arc::HeaInit(g_area, storedName, origin);
}

int ArcWriteHeader(int rewrite) { return g_area ? arc::WriteHeader(g_area, rewrite) : 0; }
int ArcEncode() { return g_area ? arc::Encode(g_area) : -1; }
void ArcHeaSetFileCRC() {
  if (g_area) arc::SetFileCrc(g_area);
}
int ArcPutC_K(int byte) { return g_area ? arc::PutByte(g_area, byte) : -1; }
int ArcCloseWriting_K() { return g_area ? arc::CloseWriting(g_area) : -1; }
int ArcReadHeader() { return g_area ? arc::ReadHeader(g_area) : -1; }
int ArcNextFile() { return g_area ? arc::NextFile(g_area) : -1; }
int ArcDecode() { return g_area ? arc::Decode(g_area) : -1; }
int ArcCloseWriting_D() { return g_area ? arc::CloseWriting(g_area) : -1; }
int ArcHeaFileCRCError() { return g_area ? arc::CrcError(g_area) : 1; }
unsigned char* ArcHeaderPtr() { return g_area ? g_area->header : nullptr; }
