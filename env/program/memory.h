// The guarded allocator of the environment library, the engine's pools of
// fixed-size units, and the two checked file operations of the archive
// writer.
//
// Every block carries guard bytes on both sides and is entered in a table of
// live blocks, so that an overrun or a second release is caught when the
// block is released and ends the program through the engine's fatal path,
// instead of corrupting data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "env/dbf/engine_settings.h"

// ---------------------------------------------------------------- blocks

// A zeroed guarded block of `size` bytes, or nullptr when the heap is
// exhausted.  The block is aligned for any object (16 bytes).
void* take_mem(std::size_t size);
// Releases the block that *blockPointer names (nothing when it holds null)
// and clears the caller's pointer.
void free_mem(void** blockPointer);
template <class T>
inline void free_mem(T** blockPointer) {
  free_mem(reinterpret_cast<void**>(blockPointer));
}

// A zeroed guarded block, or nullptr when the heap is exhausted.  A size of
// 0 is a fatal misuse.
void* u4alloc(std::size_t size);
// Releases a block of u4alloc (null is ignored): checks its guards, zeroes
// it whole and returns it to the heap.
void u4free(void* block);

// ---------------------------------------------------------------- pools

// A pool of fixed-size units, shared by all creators that ask for the same
// unit size (unless private).  Each unit is a guarded block of its own.
struct MemoryPool {
  void* blocks;              // first block of the pool (blocks are chained)
  void* freeUnits;           // first free unit (units are chained while free)
  EngineSettings* settings;  // the creator's settings, for error reporting; may be null
  int startUnits;            // units of the first block
  std::size_t callerSize;    // the unit size the creators asked for
  std::size_t unitSize;      // bytes of one unit, guards included
  int expandUnits;           // units of every later block (0: the pool does not grow)
  int users;                 // creators sharing the pool; -1 for a private pool
  int unitsInUse;
  MemoryPool* next;          // next pool in the library's list (or next spare record)
};

// Releases every pool with all its blocks, the blocks of pool records, and
// the units' entries in the live-block table.  Blocks of take_mem/u4alloc
// stay registered, so a block taken before the reset can still be released
// after it.
void mem4reset();
// A pool for units of `unitSize` bytes, or nullptr (settings' errorCode is
// negative, or no memory: errorCode becomes -920).  Without `privatePool`
// an existing shared pool of the same unit size is reused.  A negative start
// or expand count is a fatal misuse.
MemoryPool* mem4create(EngineSettings* settings, int startUnits, std::size_t unitSize, int expandUnits,
                       int privatePool);
// A zeroed unit of the pool, or nullptr when no memory is left.  A null pool
// is a fatal misuse.
void* mem4alloc(MemoryPool* pool);
// Gives a unit back to its pool (ignored when either is null).
void mem4free(MemoryPool* pool, void* unit);

// A unit with error reporting: nullptr at once while the settings' errorCode
// is negative; on exhaustion errorCode becomes -920.
void* mem4alloc_checked(MemoryPool* pool, EngineSettings* settings);
// Creates the pool when *poolVariable is null, then takes a unit from it.
void* mem4create_alloc(EngineSettings* settings, MemoryPool** poolVariable, int startUnits,
                       std::size_t unitSize, int expandUnits, int privatePool);
// One creator lets go of the pool; when none is left, all its blocks are
// released and the record becomes spare.
void mem4release(MemoryPool* pool);

// ------------------------------------------------- checked file operations

// Writes count bytes.  Returns the count written: 0 without a message when
// the medium is full (the caller asks for another medium), the count taken
// when the medium took only a part, or a negative result after showing
// message 50033 for any other failure.
int WriteChecked(std::FILE* file, const void* data, int count);
// Creates (or truncates) a file for reading and writing raw bytes; nullptr
// after showing 50034 (no such path), 50035 (no handle free) or 50033.  The
// stream is unbuffered, so that WriteChecked sees a full medium at once.
std::FILE* CreateFileChecked(const char* path);

// The archive reader's end-of-input mark: ArcSetEndFlag sets it and returns
// 1; the archive layer reads it and clears it when it starts on an input.
int ArcSetEndFlag();
int ArcEndFlag();
void ArcClearEndFlag();
