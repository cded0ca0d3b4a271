// File primitives of the DBF engine: opening and creating data files in the
// engine's sharing modes, positioned reads and writes at 64-bit offsets,
// lengths, flushes, and the DOS-style name lookup.
//
// Names come from the engine in the program code page, DOS-style or native;
// DbfResolveName turns them into the path to use (NativePath of files.h).
//
// Sharing modes.  The engine opens a file either for everybody (deny none) or
// for this station alone (deny read and write), and creates files denying
// writes to others while it builds them.  The system has no sharing modes of
// its own, so every open takes shared open-file-description locks on a few
// bytes far beyond the engine's record-lock area (which ends at 0xEFFFFFFF),
// and an open that would break another open's sharing mode is refused as an
// access refusal.  Like the modes they stand for, two opens inside one
// process exclude each other too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Why an operation failed.
enum class DbfIoError {
  None,
  NotFound,      // the file or a folder of its path does not exist
  AccessDenied,  // permissions, a read-only file system or another open's sharing mode
  Exists,        // a create that must not replace found the file
  TooManyFiles,
  Other,
};

enum class DbfShare {
  DenyNone,
  DenyWrite,      // others may open the file for reading only
  DenyReadWrite,  // nobody else may open the file
};

// The path to use for an engine name: the code page converted to UTF-8,
// then NativePath ('\' made '/', the drive letter dropped, each component
// that does not exist as written matched without regard to case; components
// that match nothing kept as written, for a file to be created).
std::string DbfResolveName(const char* name);

// Whether the file exists, and whether this process may only read it (the
// read-only attribute of the engine).
bool DbfFileExists(const char* name, bool* readOnly);

// Opens an existing file for reading (and writing unless readOnly) in the
// sharing mode; the descriptor, or -1 with the reason.
int DbfOpen(const char* name, bool readOnly, DbfShare share, DbfIoError* error);
// Creates the file for reading and writing (mode 0666 less the umask).  With
// mustNotExist an existing file is refused; otherwise it is truncated.
int DbfCreate(const char* name, bool mustNotExist, DbfShare share, DbfIoError* error);
// Reads up to len bytes at pos; the bytes read (fewer at the end of the
// file), or -1.
int64_t DbfRead(int fd, int64_t pos, void* buffer, std::size_t len);
// Writes len bytes at pos; 0, or -1 when not all were written.
int DbfWrite(int fd, int64_t pos, const void* data, std::size_t len);
// A view of a file's bytes in memory, for a file that only this station
// opens: reads and writes through it cost no system call, and what is
// written through it is in the file at once for every other open (it reaches
// the disk with the next DbfFlush, as written bytes do).  The view reaches
// `size` bytes, which may run past the file's end; only bytes inside the file
// may be read or written through it, and the file grows only by DbfWrite.
// Writable views need a descriptor open for writing.  Null when the system
// gives no view of the file.
const char* DbfMapView(int fd, int64_t size, bool writable);
void DbfUnmapView(const char* view, int64_t size);
// Reads len bytes at pos through the view of fd's file, counted and observed
// as a DbfRead: the bytes read, or -1 when the bytes are no longer there (the
// file was cut under the view); the caller then reads by DbfRead.
int64_t DbfReadView(int fd, const char* view, int64_t pos, void* buffer, std::size_t len);
// Writes len bytes at pos through a writable view, counted as a DbfWrite; 0,
// or -1 when the system could not take them (no room left on the disk for a
// block the file had not yet used, or the file cut under the view): the
// caller then writes by DbfWrite, which tells why.
int DbfWriteView(const char* view, int64_t pos, const void* data, std::size_t len);
// The file's length, or -1.
int64_t DbfLength(int fd);
// Sets the file's length; 0 or -1.
int DbfSetLength(int fd, int64_t len);
// Asks the system to write its buffers of the file to the disk; 0 or -1.
int DbfFlush(int fd);
// Asks the system to begin writing its buffers of the file to the disk
// without waiting for them, so that the disk works while the caller does
// something else before its DbfFlush.  Brings nothing to the disk for sure:
// only the DbfFlush that follows does.  A system that cannot is not a
// failure: the DbfFlush then writes them all.
void DbfStartFlush(int fd);
// Closes the descriptor (releasing its locks); 0 or -1.
int DbfClose(int fd);
// Removes the file; 0 or -1.
int DbfRemove(const char* name);
// Gives the file `from` the name `to` as well, in one step, unless a file of
// that name exists (then Exists and nothing changes); 0 or -1 with the
// reason.  A file system without links is served by a rename that refuses
// an existing target.  The caller removes the name `from` afterwards (when
// a rename served, it is gone already).
int DbfPlaceNew(const char* from, const char* to, DbfIoError* error);
// A number of this process, for names of files no other process makes.
unsigned DbfProcessNumber();
// The identity of the system's current boot (16 bytes, different at every
// start of the system): what a process wrote to a file and the system
// still holds in its memory is in the file for every process of the same
// boot, even after the writing process was killed, while a boot that
// followed a power cut may lack it.  False (and zeros) when the system
// does not tell.
bool DbfBootId(unsigned char id[16]);
// Makes this process take `id` for its boot's identity (nullptr: the
// system's again), so that tests can stand for a station of another boot.
void DbfPretendBootId(const unsigned char* id);
// The system's text of the last failure (UTF-8), for the error log.
const char* DbfLastErrorText();
// A write that would take a file past the process's file-size limit fails
// as a write (DbfWrite answers -1, the file keeps what it had) instead of
// ending the process, so that the program can report it.
void DbfFailWritesPastSizeLimit();

// Byte-range locks of the engine: exclusive open-file-description locks at
// 64-bit offsets.  A lock belongs to the open (not to the process), so two
// opens of one file exclude each other also inside one process, and a lock
// goes away when its open is closed.  DbfLockRange answers a range held
// elsewhere at once; DbfLockRangeWait waits for it in the system, which
// grants it the moment the holder lets it go.
enum class DbfLockAnswer {
  Granted,
  Held,     // another open holds (part of) the range
  Invalid,  // the system refused the request as invalid
  Failed,   // any other refusal (DbfLastErrorText tells why)
};
DbfLockAnswer DbfLockRange(int fd, uint64_t offset, uint64_t length);
// Waits for the range at most about `ms` milliseconds (a timer's signal ends
// the wait): Granted, Held when the time passed, Invalid or Failed.
DbfLockAnswer DbfLockRangeWait(int fd, uint64_t offset, uint64_t length, int ms);
// A shared lock of the range, which other opens may hold too while no open
// holds it exclusive: answered at once.
DbfLockAnswer DbfShareRange(int fd, uint64_t offset, uint64_t length);
// Granted, Invalid or Failed.
DbfLockAnswer DbfUnlockRange(int fd, uint64_t offset, uint64_t length);
// Whether another open holds a lock on (part of) the range; false when the
// system cannot tell.
bool DbfRangeHeldElsewhere(int fd, uint64_t offset, uint64_t length);

// Whether another open of the file exists (another station's, or another
// open inside this process) besides the one of fd; false when the system
// cannot tell.
bool DbfOpenedElsewhere(int fd);

// Counters of the system calls made through this layer, so that tests can
// see what the engine's buffers and cache save.  The observer, when set, is
// called for every read with its position and requested length.
struct DbfIoCounters {
  int64_t reads;
  int64_t writes;
  int64_t bytesRead;
  int64_t bytesWritten;
  int64_t syncs;  // DbfFlush calls: each waits for the disk
};
DbfIoCounters DbfIoCount();
void DbfIoResetCount();
typedef void (*DbfReadObserver)(int fd, int64_t pos, std::size_t len);
void DbfSetReadObserver(DbfReadObserver observer);

}  // namespace platform
