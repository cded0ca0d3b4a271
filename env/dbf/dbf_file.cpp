#include "env/dbf/dbf_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_error.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "platform/clock.h"
#include "platform/dbf_io.h"
#include "platform/files.h"

namespace {

// Log codes of the file layer.
enum : unsigned { kLcOpenFailed = 1000, kLcFlushFailed = 1002, kMsgTempFile = 50173 };
enum : unsigned { kMsgReadOnlyWrite = 50374, kMsgReadOnlyLength = 50375 };

void ClearFile(File* file) {
  std::memset(file, 0, sizeof *file);
  file->handle = -1;
  file->hashOffset = -1;
  file->cachedLength = -1;
}

void CheckFile(const File* file, unsigned op) {
  if (!file || !file->settings) EngineFatal(kErrParameter, op);
}

// A file that may be read and written: open on disk, or a temporary file
// that lives in the cache.
void CheckUsable(const File* file, unsigned op) {
  CheckFile(file, op);
  if (file->handle < 0 && !(file->isTemp && !file->onDisk)) EngineFatal(kErrParameter, op);
}

int SetName(File* file, const char* name, int copyName) {
  if (!copyName) {
    file->name = const_cast<char*>(name);
    file->nameOwned = 0;
    return 0;
  }
  std::size_t n = std::strlen(name) + 1;
  file->name = static_cast<char*>(EngineAlloc(file->settings, static_cast<uint32_t>(n)));
  if (!file->name) return EngineError(file->settings, kErrMemory);
  std::memcpy(file->name, name, n);
  file->nameOwned = 1;
  return 0;
}

// The current folder in the program code page, for messages.
std::string CurrentFolderText() { return quil::cp::Utf8ToCodePage(platform::CurrentDir()); }

// The sharing mode an open asks for.
platform::DbfShare OpenShare(const EngineSettings* s) {
  return s->exclusive ? platform::DbfShare::DenyReadWrite : platform::DbfShare::DenyNone;
}

// Creates a file TEMPnnnn.TMP in the current folder for this station alone.
// Names are tried one after another from the clock's seconds, without
// waiting; an existing name is never replaced.  The descriptor, or -1.
int CreateTempOnDisk(char* nameOut) {
  unsigned first = static_cast<unsigned>(platform::WallSeconds() % 10000);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::snprintf(nameOut, 13, "TEMP%04u.TMP", (first + attempt) % 10000u);
    platform::DbfIoError err;
    int fd = platform::DbfCreate(nameOut, true, platform::DbfShare::DenyWrite, &err);
    if (fd >= 0) return fd;
  }
  return -1;
}

bool DropsOnFlush(const File* f) { return f->isTemp && !f->onDisk; }

// Reads and writes of one block or less go through the view: the blocks of
// indexes and records, used again and again.  Longer ones (read-ahead
// buffers, sequential readers and writers) mostly meet bytes once, and one
// call for them costs less than the page faults of a first look through the
// view.
constexpr int64_t kViewMostBytes = 1024;

// A view reaches at least twice the file's length (1 MB at the least), in
// powers of two, so that a growing file is mapped again only now and then.
int64_t ViewSizeFor(int64_t length) {
  int64_t size = int64_t{1} << 20;
  while (size < 2 * length) size *= 2;
  return size;
}

void DropView(File* file) {
  platform::DbfUnmapView(file->view, file->viewSize);
  file->view = nullptr;
  file->viewSize = 0;
  file->viewLimit = 0;
}

// A page of the view failed (the disk had no room for a block the file had
// not used yet, or the file was cut by somebody else): the file is read and
// written by calls from now on, which tell what went wrong.
void ViewFailed(File* file) {
  DropView(file);
  file->viewRefused = 1;
}

// Maps `size` bytes of the file; false (the file read and written by calls
// from then on) when the system gives no view.
bool MapView(File* file, int64_t size, int64_t limit) {
  file->view = platform::DbfMapView(file->handle, size, !file->isReadOnly);
  if (!file->view) {
    file->viewRefused = 1;
    return false;
  }
  file->viewSize = size;
  file->viewLimit = limit;
  return true;
}

// Whether a read or write of [position, position + length) may go through
// the file's view.  Only a file that this station alone opens has one: nobody
// else can cut it under the view, and every change of its length passes
// through this layer, which keeps viewLimit at or below the length.  The view
// is made at the first use and made larger when the file has grown past it.
bool ViewServes(File* file, int64_t position, int64_t length) {
  if (length > kViewMostBytes) return false;
  if (!file->isExclusive || file->viewRefused || file->handle < 0) return false;
  if (!file->view) {
    int64_t disk = platform::DbfLength(file->handle);
    if (disk <= 0 || !MapView(file, ViewSizeFor(disk), disk)) return false;
  }
  if (position + length > file->viewLimit) return false;
  if (position + length > file->viewSize) {
    int64_t limit = file->viewLimit;
    DropView(file);
    if (!MapView(file, ViewSizeFor(limit), limit)) return false;
  }
  return true;
}

}  // namespace

// ------------------------------------------------------------------ names

namespace {

// Index of the first character after the name's folders.
std::size_t FolderEnd(const char* name, std::size_t len, bool colonToo) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < len; ++i)
    if (name[i] == '\\' || name[i] == '/' || (colonToo && name[i] == ':')) start = i + 1;
  return start;
}

}  // namespace

void u4name_ext(char* name, int size, const char* extension, int replace) {
  if (!name || !extension || size <= 0) EngineFatal(kErrParameter, kMsgU4NameExt);
  std::size_t len = std::strlen(name);
  while (len > 0 && name[len - 1] == ' ') --len;
  name[len] = 0;
  std::size_t start = FolderEnd(name, len, false);
  const char* dot = std::strrchr(name + start, '.');
  if (!dot || replace) {
    if (*extension == '.') ++extension;
    std::size_t base = dot ? static_cast<std::size_t>(dot - name) : len;
    std::size_t extLen = std::strlen(extension);
    if (base + extLen + (extLen >= 4 ? 5 : 2) >= static_cast<std::size_t>(size))
      EngineFatal(kErrResult, kMsgU4NameExt);
    name[base] = '.';
    std::memcpy(name + base + 1, extension, extLen + 1);
  }
  c4upper(name);
}

void NamePiece(char* result, int size, const char* name, int keepFolder, int keepExtension) {
  if (!result || !name || size <= 0) EngineFatal(kErrParameter, kMsgU4NameExt);
  std::size_t len = std::strlen(name);
  std::size_t start = keepFolder ? 0 : FolderEnd(name, len, true);
  std::size_t end = len;
  if (!keepExtension) {
    std::size_t folders = FolderEnd(name, len, true);
    for (std::size_t i = len; i > folders; --i)
      if (name[i - 1] == '.') {
        end = i - 1;
        break;
      }
  }
  if (end < start) end = start;
  std::size_t n = end - start;
  if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
  std::memmove(result, name + start, n);
  result[n] = 0;
  c4upper(result);
}

// ------------------------------------------------------------------ memory

void* EngineAlloc(EngineSettings* settings, uint32_t size) {
  if (size == 0) size = 1;
  void* p = u4alloc(size);
  if (!p && settings && settings->cache.started) {
    d4opt_suspend(settings);
    p = u4alloc(size);
    d4opt_start(settings);
  }
  return p;
}

int u4alloc_again(EngineSettings* settings, char** buffer, uint32_t* size, uint32_t newSize) {
  if (!settings || !buffer || !size) EngineFatal(kErrParameter, kMsgU4AllocAgain);
  if (newSize <= *size && *buffer) return 0;
  auto* p = static_cast<char*>(EngineAlloc(settings, newSize));
  if (!p) return EngineError(settings, kErrMemory);
  if (*buffer) {
    std::memcpy(p, *buffer, *size);
    u4free(*buffer);
  }
  *buffer = p;
  *size = newSize;
  return 0;
}

// ------------------------------------------------------------------ open

// Gives an opened or created file its handle and name; kErrMemory (the
// handle closed again) when the name cannot be kept.
static int AttachHandle(File* file, int fd, const char* name, int copyName) {
  file->handle = fd;
  file->isExclusive = file->settings->exclusive ? 1 : 0;
  file->onDisk = 1;
  if (SetName(file, name, copyName) < 0) {
    platform::DbfClose(fd);
    ClearFile(file);
    return kErrMemory;
  }
  return 0;
}

int file4open(File* file, EngineSettings* settings, const char* name, int copyName) {
  if (!file || !settings || !name) EngineFatal(kErrParameter, kMsgFile4Open);
  if (settings->errorCode < 0) return -1;
  ClearFile(file);
  settings->errorCode = 0;
  file->settings = settings;
  bool readOnlyAttr = false;
  if (!platform::DbfFileExists(name, &readOnlyAttr)) {
    if (settings->openErrors) return EngineFileError(settings, kErrOpen, name);
    settings->errorCode = kDbfNoOpen;
    return kDbfNoOpen;
  }
  bool readOnly = readOnlyAttr || settings->readOnly;
  platform::DbfIoError err;
  int fd = platform::DbfOpen(name, readOnly, OpenShare(settings), &err);
  if (fd < 0) {
    if (!settings->openErrors) {
      settings->errorCode = kDbfNoOpen;
      return kDbfNoOpen;
    }
    if (err == platform::DbfIoError::AccessDenied) {
      char line[400];
      std::snprintf(line, sizeof line, "Odmowa dostępu do pliku %s w katalogu"_cp, name);
      std::string folder = CurrentFolderText();
      EnvAlarm(line, folder.c_str());
    } else {
      ErrLogMessage(kLogCwd | kLogErrno | kLogShowLines | kLogSpaceBefore | kLogError | kLogText,
                    kLcOpenFailed, name);
    }
    settings->errorCode = kErrOpen;
    return kErrOpen;
  }
  file->isReadOnly = readOnly;
  return AttachHandle(file, fd, name, copyName);
}

int file4create(File* file, EngineSettings* settings, const char* name, int copyName) {
  if (!file || !settings || !name) EngineFatal(kErrParameter, kMsgFile4Create);
  if (settings->errorCode < 0) return -1;
  ClearFile(file);
  settings->errorCode = 0;
  file->settings = settings;
  platform::DbfIoError err;
  platform::DbfShare share = settings->exclusive ? platform::DbfShare::DenyWrite : platform::DbfShare::DenyNone;
  int fd = platform::DbfCreate(name, settings->safety != 0, share, &err);
  if (fd < 0) {
    ClearFile(file);
    if (settings->createErrors) return EngineFileError(settings, kErrCreate, name);
    settings->errorCode = kDbfNoCreate;
    return kDbfNoCreate;
  }
  file->unsynced = 1;  // a new file, even an empty one
  return AttachHandle(file, fd, name, copyName);
}

int file4temp(File* file, EngineSettings* settings, char* nameBuffer, int removeOnClose) {
  if (!file || !settings) EngineFatal(kErrParameter, kMsgFile4Temp);
  if (settings->errorCode < 0) return -1;
  ClearFile(file);
  file->settings = settings;
  file->isTemp = removeOnClose ? 1 : 0;
  file->isExclusive = 1;
  if (settings->cache.started && removeOnClose && !settings->cache.readThrough) {
    // Lives in the cache until a block has to be written through.
    file->onDisk = 0;
    file->name = nameBuffer;
    if (nameBuffer) *nameBuffer = 0;
    int rc = file4optimize(file, 1, kCacheOther);
    if (rc < 0) return rc;
    file->cachedLength = 0;
    file4optimize_write(file, 1);
    return 0;
  }
  char name[16];
  int fd = CreateTempOnDisk(name);
  if (fd < 0) {
    ClearFile(file);
    EngineError(settings, kErrCreate, MSGID(kMsgTempFile));
    return -1;
  }
  file->handle = fd;
  file->onDisk = 1;
  if (nameBuffer) std::strcpy(nameBuffer, name);
  if (SetName(file, name, 1) < 0) {
    platform::DbfClose(fd);
    platform::DbfRemove(name);
    ClearFile(file);
    return -1;
  }
  return 0;
}

int FileMoveToDisk(File* file) {
  if (file->onDisk) return 0;
  char name[16];
  int fd = CreateTempOnDisk(name);
  if (fd < 0) {
    EngineError(file->settings, kErrCreate, MSGID(kMsgTempFile));
    return -1;
  }
  char* keep = file->name;  // the caller's buffer, when it gave one
  if (keep) {
    std::strcpy(keep, name);
  } else if (SetName(file, name, 1) < 0) {
    platform::DbfClose(fd);
    platform::DbfRemove(name);
    return -1;
  }
  file->handle = fd;
  file->onDisk = 1;
  return 0;
}

int file4close(File* file) {
  if (!file || !file->settings) return 0;
  EngineSettings* settings = file->settings;
  bool cacheOnly = file->isTemp && !file->onDisk;
  if (file->handle < 0 && !cacheOnly) return 0;
  // A temporary file's contents die with it: its blocks are dropped unwritten.
  if (file->isTemp && CacheActive(file)) CacheCutFile(file, 0);
  if (file->listed) file4optimize(file, 0, 0);
  DropView(file);
  if (file->handle >= 0) {
    if (platform::DbfClose(file->handle) != 0) EngineFileError(settings, kErrClose, file->name);
    if (file->isTemp && file->name) platform::DbfRemove(file->name);
  }
  if (file->nameOwned) u4free(file->name);
  ClearFile(file);
  file->settings = nullptr;
  return settings->errorCode < 0 ? -1 : 0;
}

// ------------------------------------------------------------------ reading and writing

int FileSetLengthDirect(File* file, int64_t length) {
  int rc = platform::DbfSetLength(file->handle, length);
  if (file->view && length < file->viewLimit) file->viewLimit = length;
  return rc;
}

int64_t FileReadDirect(File* file, int64_t position, void* buffer, int64_t length) {
  if (!file->onDisk) return 0;
  if (ViewServes(file, position, length)) {
    int64_t n = platform::DbfReadView(file->handle, file->view, position, buffer, static_cast<std::size_t>(length));
    if (n >= 0) return n;
    ViewFailed(file);
  }
  int64_t n = platform::DbfRead(file->handle, position, buffer, static_cast<std::size_t>(length));
  if (n < 0) {
    EngineFileError(file->settings, kErrRead, file->name);
    return -1;
  }
  return n;
}

int FileWriteDirect(File* file, int64_t position, const void* data, int64_t length) {
  if (!file->onDisk && FileMoveToDisk(file) < 0) return -1;
  file->unsynced = 1;
  bool written = false;
  if (!file->isReadOnly && ViewServes(file, position, length)) {
    written = platform::DbfWriteView(file->view, position, data, static_cast<std::size_t>(length)) == 0;
    if (!written) ViewFailed(file);
  }
  if (!written && platform::DbfWrite(file->handle, position, data, static_cast<std::size_t>(length)) != 0) {
    EngineFileError(file->settings, kErrWrite, file->name);
    return -1;
  }
  // The file now reaches at least past these bytes (a gap before them reads
  // as zeros, through the view as through a call).
  if (file->view && position + length > file->viewLimit) file->viewLimit = position + length;
  if (file->settings->flushWrites) {
    if (platform::DbfFlush(file->handle) != 0) {
      EngineFileError(file->settings, kErrWrite, file->name);
      return -1;
    }
    file->unsynced = 0;
  }
  return 0;
}

int64_t file4read(File* file, int64_t position, void* buffer, int64_t length) {
  CheckUsable(file, kMsgFile4Read);
  if (position < 0 || length < 0 || (!buffer && length > 0)) EngineFatal(kErrParameter, kMsgFile4Read);
  if (file->settings->errorCode < 0 || length == 0) return 0;
  int64_t n = CacheActive(file) ? CacheRead(file, position, buffer, length)
                                : FileReadDirect(file, position, buffer, length);
  return n < 0 ? 0 : n;
}

int file4read_all(File* file, int64_t position, void* buffer, int64_t length) {
  CheckUsable(file, kMsgFile4ReadAll);
  if (file->settings->errorCode < 0) return -1;
  int64_t n = file4read(file, position, buffer, length);
  if (n == length) return 0;
  if (file->settings->errorCode >= 0) EngineFileError(file->settings, kErrRead, file->name);
  return kErrRead;
}

int file4write(File* file, int64_t position, const void* data, int64_t length) {
  CheckUsable(file, kMsgFile4Write);
  if (position < 0 || length < 0 || (!data && length > 0)) EngineFatal(kErrParameter, kMsgFile4Write);
  EngineSettings* s = file->settings;
  if (s->errorCode < 0) return -1;
  if (file->isReadOnly) {
    EngineError(s, kErrParameter, MSGID(kMsgReadOnlyWrite), file->name);
    return -1;
  }
  if (length == 0) return 0;
  if (CacheActive(file)) {
    if (CacheWrite(file, position, data, length) < 0) return -1;
    if (file->writeBehind) return 0;
  }
  return FileWriteDirect(file, position, data, length);
}

int64_t file4len(File* file) {
  CheckUsable(file, kMsgFile4Len);
  if (file->settings->errorCode < 0) return -1;
  if (CacheActive(file) && LengthIsOurs(file)) return file->cachedLength;
  if (!file->onDisk) return 0;
  int64_t len = platform::DbfLength(file->handle);
  if (len < 0) {
    EngineFileError(file->settings, kErrLength, file->name);
    return -1;
  }
  if (CacheActive(file)) file->cachedLength = len;
  return len;
}

int file4len_set(File* file, int64_t length) {
  CheckUsable(file, kMsgFile4LenSet);
  if (length < 0) EngineFatal(kErrParameter, kMsgFile4LenSet);
  EngineSettings* s = file->settings;
  if (s->errorCode < 0 || (s->errorCode >= 1 && s->errorCode <= 199)) return -1;
  if (file->isReadOnly) {
    EngineError(s, kErrParameter, MSGID(kMsgReadOnlyLength), file->name);
    return -1;
  }
  if (CacheActive(file)) {
    CacheCutFile(file, length);
    if (file->writeBehind) {
      // The disk's length follows with the next flush, but never stays
      // above the cached length: bytes past a cut would otherwise show
      // through a gap that a later write past the end leaves.
      int64_t disk = file->onDisk ? platform::DbfLength(file->handle) : 0;
      if (disk <= length) return 0;
    }
  }
  if (!file->onDisk) return 0;
  file->unsynced = 1;
  if (FileSetLengthDirect(file, length) != 0) {
    EngineFileError(s, kErrSetLength, file->name);
    return -1;
  }
  return 0;
}

int file4low_flush(File* file, int drop) {
  CheckUsable(file, kMsgFile4Flush);
  EngineSettings* s = file->settings;
  if (DropsOnFlush(file) && !drop) return 0;  // nothing of it is on disk to flush
  if (CacheActive(file) && CacheFlushFile(file, drop != 0) < 0) return -1;
  if (!file->onDisk) {
    if (file->cachedLength > 0) EngineFatal(kErrOptimize, kMsgFile4Flush);
    return 0;
  }
  if (CacheActive(file) && CacheSettleLength(file) < 0) {
    EngineFileError(s, kErrSetLength, file->name);
    return -1;
  }
  if (drop && CacheActive(file)) file->cachedLength = -1;
  // A file the engine has not written since its last flush has nothing of
  // this station's to bring to the disk.  A file of this station's own that
  // the cache holds is always flushed (the cache may set its length itself);
  // a shared one only when written.
  if (!file->unsynced && !(CacheActive(file) && LengthSetByCache(file))) return 0;
  if (platform::DbfFlush(file->handle) != 0) {
    ErrLogMessage(kLogCwd | kLogShowLines | kLogSystemError | kLogError | kLogFormat, kLcFlushFailed, " %s%s",
                  file->name ? file->name : "", file->isReadOnly ? ", RONL" : "");
    s->errorCode = kErrOptFlush;
    return kErrOptFlush;
  }
  file->unsynced = 0;
  return 0;
}

int file4flush(File* file) {
  CheckUsable(file, kMsgFile4Flush);
  EngineSettings* s = file->settings;
  int saved = s->errorCode;
  s->errorCode = 0;
  int rc = file4low_flush(file, 0);
  if (saved != 0) s->errorCode = saved;
  return rc;
}

void file4start_flush(File* file) {
  CheckUsable(file, kMsgFile4Flush);
  // A file written behind still holds its changes in the cache: its flush
  // writes them out and waits for them at once.
  // Once started, it is started again only for what is written after.
  if (!file->onDisk || !file->unsynced || file->unsynced == 2 || (CacheActive(file) && file->writeBehind)) return;
  platform::DbfStartFlush(file->handle);
  file->unsynced = 2;
}

int file4refresh(File* file) {
  CheckUsable(file, kMsgFile4Refresh);
  if (file->settings->errorCode < 0) return -1;
  if (!CacheActive(file) || file->isExclusive || file->isReadOnly) return 0;
  if (CacheFlushFile(file, true) < 0) return -1;
  file->cachedLength = -1;
  return 0;
}

// ------------------------------------------------------------------ sequential access

namespace {

int32_t ToBoundary(int64_t position, int32_t size) {
  int32_t rest = static_cast<int32_t>(position % 1024);
  return rest ? 1024 - rest : size;
}

}  // namespace

void file4seq_read_init(FileSeqReader* reader, File* file, int64_t start, void* buffer, int32_t size) {
  if (!reader) EngineFatal(kErrParameter, kMsgFile4SeqRead);
  CheckUsable(file, kMsgFile4SeqRead);
  if (start < 0 || (!buffer && size > 0)) EngineFatal(kErrParameter, kMsgFile4SeqRead);
  // The reader reads around the cache: what the cache holds goes to the
  // disk first.
  if (CacheActive(file)) CacheFlushFile(file, true);
  std::memset(reader, 0, sizeof *reader);
  reader->file = file;
  reader->position = start;
  reader->buffer = static_cast<char*>(buffer);
  reader->size = size > 0 ? size / 1024 * 1024 : 0;
  reader->firstFill = reader->size ? ToBoundary(start, reader->size) : 0;
}

int32_t file4seq_read(FileSeqReader* reader, void* buffer, int32_t length) {
  if (!reader || !reader->file || length < 0 || (!buffer && length > 0)) EngineFatal(kErrParameter, kMsgFile4SeqRead);
  File* file = reader->file;
  if (file->settings->errorCode < 0 || length == 0) return 0;
  auto* out = static_cast<char*>(buffer);
  if (reader->size == 0) {
    int64_t n = FileReadDirect(file, reader->position, out, length);
    if (n < 0) return 0;
    reader->position += n;
    return static_cast<int32_t>(n);
  }
  int32_t delivered = 0;
  while (delivered < length) {
    if (reader->used == reader->available) {
      int32_t fill = reader->firstFill ? reader->firstFill : reader->size;
      reader->firstFill = 0;
      int64_t n = FileReadDirect(file, reader->position, reader->buffer, fill);
      if (n < 0) break;
      if (n == fill && (reader->position + n) % 1024 != 0) EngineFatal(kErrResult, kMsgFile4SeqRead);
      reader->position += n;
      reader->available = static_cast<int32_t>(n);
      reader->used = 0;
      if (n == 0) break;
    }
    int32_t take = reader->available - reader->used;
    if (take > length - delivered) take = length - delivered;
    std::memcpy(out + delivered, reader->buffer + reader->used, static_cast<std::size_t>(take));
    reader->used += take;
    delivered += take;
  }
  return delivered;
}

int file4seq_read_all(FileSeqReader* reader, void* buffer, int32_t length) {
  int32_t n = file4seq_read(reader, buffer, length);
  if (n == length) return 0;
  if (reader->file->settings->errorCode >= 0)
    EngineFileError(reader->file->settings, kErrRead, reader->file->name);
  return kErrRead;
}

void file4seq_write_init(FileSeqWriter* writer, File* file, int64_t start, void* buffer, int32_t size) {
  if (!writer) EngineFatal(kErrParameter, kMsgFile4SeqWrite);
  CheckUsable(file, kMsgFile4SeqWrite);
  if (start < 0 || (!buffer && size > 0)) EngineFatal(kErrParameter, kMsgFile4SeqWrite);
  if (CacheActive(file) && !file->writeBehind) CacheFlushFile(file, true);
  std::memset(writer, 0, sizeof *writer);
  writer->file = file;
  writer->position = start;
  writer->buffer = static_cast<char*>(buffer);
  writer->size = size > 0 ? size / 1024 * 1024 : 0;
  writer->limit = writer->size ? ToBoundary(start, writer->size) : 0;
}

namespace {

int SeqWriteOut(File* file, int64_t position, const char* data, int64_t length) {
  if (CacheActive(file) && file->writeBehind) return file4write(file, position, data, length);
  if (FileWriteDirect(file, position, data, length) < 0) return -1;
  if (CacheActive(file)) CacheDropRange(file, position, length);
  return 0;
}

}  // namespace

int file4seq_write_flush(FileSeqWriter* writer) {
  if (!writer || !writer->file) EngineFatal(kErrParameter, kMsgFile4SeqWrite);
  if (writer->file->settings->errorCode < 0) return -1;
  if (writer->used > 0) {
    if (SeqWriteOut(writer->file, writer->position, writer->buffer, writer->used) < 0) return kErrWrite;
    writer->position += writer->used;
    writer->used = 0;
  }
  writer->limit = writer->size;
  return 0;
}

int file4seq_write(FileSeqWriter* writer, const void* data, int32_t length) {
  if (!writer || !writer->file || length < 0 || (!data && length > 0)) EngineFatal(kErrParameter, kMsgFile4SeqWrite);
  if (writer->file->settings->errorCode < 0) return -1;
  const auto* in = static_cast<const char*>(data);
  if (writer->size == 0) {
    if (SeqWriteOut(writer->file, writer->position, in, length) < 0) return -1;
    writer->position += length;
    return 0;
  }
  while (length > 0) {
    int32_t take = writer->limit - writer->used;
    if (take > length) take = length;
    std::memcpy(writer->buffer + writer->used, in, static_cast<std::size_t>(take));
    writer->used += take;
    in += take;
    length -= take;
    if (writer->used == writer->limit && file4seq_write_flush(writer) != 0) return -1;
  }
  return 0;
}

int file4seq_write_repeat(FileSeqWriter* writer, int32_t count, char byte) {
  char piece[512];
  std::memset(piece, byte, sizeof piece);
  while (count > 0) {
    int32_t n = count < 512 ? count : 512;
    if (file4seq_write(writer, piece, n) != 0) return -1;
    count -= n;
  }
  return 0;
}
