// The engine's file layer: every byte the engine moves goes through a File.
// Files are opened and created in the sharing modes the settings ask for,
// read and written at positions, flushed and closed; temporary files may
// live only in the block cache; buffered sequential readers and writers keep
// their system calls on 1024-byte boundaries.  A file that only this station
// opens has its blocks and records read and written through a view of its
// bytes in memory, without a system call each.  Also the file-name helpers.
#pragma once
#include <cstdint>

#include "env/dbf/dbf_list.h"
#include "env/dbf/engine_settings.h"

struct File {
  ListNode link;             // in the cache's list of files that want caching
  int64_t hashOffset;        // added to positions before hashing; -1 until given
  int64_t cachedLength;      // the length as the cache knows it; -1: ask the system
  int32_t cacheKind;         // kCacheNone, kCacheData, kCacheIndex, kCacheOther
  int8_t writeBehind;        // changed cached blocks are not written through
  int8_t attached;           // the cache holds this file's blocks now
  int8_t nameOwned;          // name is a copy owned by the record
  int8_t isTemp;             // removed when closed
  int8_t isExclusive;        // opened for this station alone
  int8_t isReadOnly;
  int8_t onDisk;             // 0 while a temporary file lives only in the cache
  int8_t listed;             // on the cache's file list
  int8_t unsynced;           // written (or made) since the system last flushed it to the disk
                             // (2: and its writing to the disk started since its last write)
  int8_t lengthHeld;         // a shared file whose writers this station's lock keeps out: the
                             // length the cache knows is the file's while the lock is held
  int32_t writeBuffering;    // -1, 0 or 1 as file4optimize_write set it
  int8_t viewRefused;        // the system gave no view of the file: it is read by calls
  const char* view;          // an exclusive file's bytes mapped for reading, or null
  int64_t viewSize;          // bytes the view reaches (past the file's end too)
  int64_t viewLimit;         // bytes known to be in the file: reads below it use the view
  char* name;
  EngineSettings* settings;
  int handle;                // -1 when closed
  CacheList cacheBlocks;     // its blocks in the cache (by their `owner` links)
  CacheList cacheChanged;    // those of them changed (by their `change` links)
};

struct FileSeqReader {
  File* file;
  int64_t position;          // next file position to fill from
  char* buffer;
  int32_t size;              // a multiple of 1024; 0 reads unbuffered
  int32_t firstFill;         // bytes the first fill reads (to the first 1024 boundary)
  int32_t available;         // bytes in the buffer
  int32_t used;              // bytes of them already delivered
};

struct FileSeqWriter {
  File* file;
  int64_t position;          // file position of the buffer's first byte
  char* buffer;
  int32_t size;              // a multiple of 1024; 0 writes unbuffered
  int32_t used;              // bytes collected
  int32_t limit;             // bytes the current fill may take (the first ends on 1024)
};

// Names.  A name's folders end at its last '\' (or '/', or ':'); its
// extension follows the last dot after them.
// Adds `extension` when the name has none, or replaces it when replace is 1;
// trailing blanks are cut and the name upper-cased.  A result that does not
// fit is fatal (-950).
void u4name_ext(char* name, int size, const char* extension, int replace);
// The name without folder (unless keepFolder) and without extension (unless
// keepExtension), cut to size - 1 characters, upper case.
void NamePiece(char* result, int size, const char* name, int keepFolder, int keepExtension);

int file4open(File* file, EngineSettings* settings, const char* name, int copyName);
int file4create(File* file, EngineSettings* settings, const char* name, int copyName);
// A temporary file named TEMPnnnn.TMP in the current folder (the name is
// written into nameBuffer, at least 13 bytes, when given).  While the cache
// runs and removeOnClose is set it lives only in the cache until a block
// must reach the disk.
int file4temp(File* file, EngineSettings* settings, char* nameBuffer, int removeOnClose);
int file4close(File* file);
int64_t file4read(File* file, int64_t position, void* buffer, int64_t length);
int file4read_all(File* file, int64_t position, void* buffer, int64_t length);
int file4write(File* file, int64_t position, const void* data, int64_t length);
int64_t file4len(File* file);
int file4len_set(File* file, int64_t length);
int file4flush(File* file);
// Sets the disk writing what this station wrote of a file written through,
// without waiting: the file4flush that follows waits only for what is left.
void file4start_flush(File* file);
int file4low_flush(File* file, int drop);
int file4refresh(File* file);

void file4seq_read_init(FileSeqReader* reader, File* file, int64_t start, void* buffer, int32_t size);
int32_t file4seq_read(FileSeqReader* reader, void* buffer, int32_t length);
int file4seq_read_all(FileSeqReader* reader, void* buffer, int32_t length);
void file4seq_write_init(FileSeqWriter* writer, File* file, int64_t start, void* buffer, int32_t size);
int file4seq_write(FileSeqWriter* writer, const void* data, int32_t length);
int file4seq_write_flush(FileSeqWriter* writer);
int file4seq_write_repeat(FileSeqWriter* writer, int32_t count, char byte);

// Grows a buffer keeping its contents; 0, or -920 after the error.
int u4alloc_again(EngineSettings* settings, char** buffer, uint32_t* size, uint32_t newSize);

// Internal to the engine.
// The file's system-level write (creating a cache-only temporary file on
// disk first); 0 or -1 after the error.
int FileWriteDirect(File* file, int64_t position, const void* data, int64_t length);
int64_t FileReadDirect(File* file, int64_t position, void* buffer, int64_t length);
// Sets the file's length on the disk; 0 or -1 (no error raised).
int FileSetLengthDirect(File* file, int64_t length);
// Makes a temporary file that lives only in the cache a file on disk.
int FileMoveToDisk(File* file);
// An engine allocation: retried once with the cache suspended (and started
// again) when memory runs short.
void* EngineAlloc(EngineSettings* settings, uint32_t size);
