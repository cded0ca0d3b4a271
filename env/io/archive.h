// Archives: many data files one after another in one file, each member a
// 114-byte header followed by its data packed with a 12-bit LZW code and
// protected by a CRC-16/ARC; the archive ends with one byte 0.
//
// One archive is handled at a time: ArcAlloc makes the process-wide work
// area, the other calls work on it, ArcFree releases it.  Unless said
// otherwise the calls return 1 for success and -1 for failure, after the
// user has been told.
//
// Writing: ArcAlloc; ArcOpenWriting (archive); per file: ArcOpenReading
// (file), ArcHeaInit, ArcWriteHeader (0), ArcEncode, ArcCloseReading,
// ArcHeaSetFileCRC, ArcWriteHeader (1); then ArcPutC_K (0),
// ArcCloseWriting_K, ArcFree.
// Reading: ArcAlloc; ArcOpenReading (archive); while ArcReadHeader gives 1:
// ArcOpenWriting (target), ArcDecode, ArcCloseWriting_D, ArcHeaFileCRCError
// (after a CRC error the caller may go on with ArcNextFile); then
// ArcCloseReading, ArcCloseWriting_D, ArcFree.
#pragma once
#include <cstdint>
#include <cstdio>

// The caller's progress routine: kind 1 announces a member (text = its
// stored name; the reader calls it when a member continues on the next
// volume), kind 2 reports the bytes done of a member's total, and every
// member ends with done = total = 100.
typedef void (*ArcProgressCallback)(void* value, int kind, const char* text, long done, long total);

// Header layout (offsets in bytes, numbers little-endian).
enum : int {
  kArcHeaderSize = 114,
  kArcHdrChecksum = 4,      // sum of bytes 5..113 modulo 256
  kArcHdrLength = 6,        // 4 bytes: length of the stored file
  kArcHdrVolume = 10,
  kArcHdrOrigin = 11,
  kArcHdrCrc = 18,          // 2 bytes
  kArcHdrName = 20,         // 14 bytes: NUL-terminated, at most 13 characters
  kArcHdrNameSize = 14,
  kArcHdrTaxpayer = 34,     // 70 bytes, NUL-padded
  kArcHdrTaxpayerSize = 70,
  kArcHdrDate = 105,        // CCYYMMDD and a NUL
};

// Message ids of the archive layer.
enum : unsigned {
  kMsgArcWriteError = 50033,
  kMsgArcNoPath = 50034,
  kMsgArcCrcError = 50039,
  kMsgArcUnknownFormat = 50040,
  kMsgArcNoSpace = 50041,
  kMsgArcContinue = 50006,
};

enum : int {
  kArcBufferSize = 4096,
  kArcSlots = 4096,
  kArcNoHalfByte = 0xF000,
  kArcNoCode = 0xFFFF,
};

struct ArcSlot {
  uint8_t used;
  uint8_t character;
  uint16_t next;          // next slot of the hash chain, 0 = none
  uint16_t predecessor;   // code of the string before the character, 0xFFFF = none
};

// The work area of one archive.
struct ArcWorkArea {
  std::FILE* input;       // source file while packing, archive while unpacking
  std::FILE* output;      // archive while packing, target file while unpacking
  char nativePath[1024];  // the archive path given to ArcAlloc, as the system names it
  char inputPath[1024];   // the file open on the input, as the system names it
  ArcProgressCallback progress;
  void* progressValue;
  unsigned char header[kArcHeaderSize];
  uint16_t crc;
  uint16_t crcTable[256];
  uint8_t volume;         // current volume, 1 after ArcAlloc
  uint8_t inputVolume;    // volume of the first header of the open archive file
  unsigned char inBuffer[kArcBufferSize];
  int inPos, inFill;
  unsigned char outBuffer[kArcBufferSize];
  int outFill;
  int writerHalf;         // pending half-byte of the code writer (kArcNoHalfByte: none)
  int readerHalf;         // pending half-byte of the code reader
  ArcSlot dict[kArcSlots];
  uint16_t rootCode[256];
  int insertions;         // since the last initialisation of the dictionary
  unsigned char stack[kArcSlots];
  int stackCount;
  int64_t headerPos;      // position of the current header in its file
  uint8_t originClass;    // origin class of the previous member
  uint8_t archiveInput;   // the input is an archive read by ArcReadHeader
  uint8_t damaged;        // the member's code stream made no sense
};

int ArcAlloc(const char* archivePath, ArcProgressCallback progress, void* value);
void ArcFree();
// 1, 0 when the file does not exist (nothing logged), -1 on any other error
// (logged as error 144 and shown).
int ArcOpenReading(const char* path);
void ArcCloseReading();
int ArcOpenWriting(const char* path);
// Fills the header for the source file open on the input.  The origin class
// is 1 for flags with 0x10, else 2 for 0x02, 3 for 0x04, 4 for 0x08, and
// unchanged from the previous member when none is set.
int ArcHeaInit(const char* storedName, unsigned flags);
// 1, or 0 on failure.  Without rewrite the header goes to the current
// position (which becomes the header position); with rewrite to the
// recorded header position, the output then returns to where it was.
int ArcWriteHeader(int rewrite);
int ArcEncode();
void ArcHeaSetFileCRC();
int ArcPutC_K(int byte);
int ArcCloseWriting_K();
// 1 with the next member header in the work area, 0 at the end byte of the
// archive, -1 on error, -2 when the header's checksum is wrong.
int ArcReadHeader();
// After a damaged member: 1 when positioned on the next valid header, 0 at
// the end of the file, -1 on error.
int ArcNextFile();
int ArcDecode();
int ArcCloseWriting_D();
// Non-zero when the CRC in the header differs from the one computed while
// expanding.
int ArcHeaFileCRCError();
unsigned char* ArcHeaderPtr();

// ---- internal to the library: the codec over a given work area, shared
// with the packing of a list of files (compress.h) ----
namespace arc {
// Clears the work area for a fresh archive (paths here are native paths):
// handles closed, volume 1, the CRC table built.
void Init(ArcWorkArea* a, const char* nativeArchivePath);
void CloseAll(ArcWorkArea* a);
uint16_t Crc16(const uint16_t* table, uint16_t crc, const void* data, std::size_t n);
void BuildCrcTable(uint16_t* table);
int OpenReading(ArcWorkArea* a, const char* path);
void CloseReading(ArcWorkArea* a);
int OpenWriting(ArcWorkArea* a, const char* path);
int HeaInit(ArcWorkArea* a, const char* storedName, int originClass);
int WriteHeader(ArcWorkArea* a, int rewrite);
int Encode(ArcWorkArea* a);
void SetFileCrc(ArcWorkArea* a);
int PutByte(ArcWorkArea* a, int byte);
int Flush(ArcWorkArea* a);
int CloseWriting(ArcWorkArea* a);
int ReadHeader(ArcWorkArea* a);
int NextFile(ArcWorkArea* a);
int Decode(ArcWorkArea* a);
int CrcError(const ArcWorkArea* a);
// The stored name of the current header (at most 13 characters).
const char* StoredName(const ArcWorkArea* a);
uint32_t StoredLength(const ArcWorkArea* a);
}  // namespace arc
