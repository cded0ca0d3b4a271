// Multiple-tag index files (.MDX): the open-index record IndexFile, its tags
// DbfTag with their B-trees of fixed-length keys, opening, creating and
// closing index files, tag lookup and selection, the tag cursor that walks a
// B-tree, and key insertion and removal.
//
// File layout (little-endian; block numbers count 512-byte units; an index
// block is U x 512 bytes):
//   0     48 bytes  file header (kMdx... offsets below)
//   529   0x01
//   544   tag table: 47 entries of 32 bytes
//   2048  tag headers, tag i (from 0) at block 4 + i x U
//   then  B-tree blocks and free blocks
// A B-tree block holds the key count (4 bytes), 4 zero bytes, then entries of
// a 4-byte pointer followed by the key, each padded to the group length.  A
// leaf's pointers are record numbers and its pointer slot after the last key
// is 0; a branch's entry i leads to the child whose greatest key is entry
// i's key and its slot after the last key leads to the rightmost child.
// Free blocks are chained through their bytes 4 to 7.
#pragma once
#include <cstdint>

#include "env/dbf/dbf_create.h"
#include "env/dbf/dbf_file.h"
#include "env/dbf/dbf_list.h"
#include "env/dbf/engine_settings.h"
#include "env/dbf/mdx/collation.h"

struct DbfTable;
struct DbfExpression;
struct MemoryPool;

// ---- File format -----------------------------------------------------------------

enum : int32_t {
  kMdxHeaderSize = 48,
  kMdxTagTableOffset = 544,
  kMdxTagEntrySize = 32,
  kMdxMaxTags = 47,
  kMdxFirstTagBlock = 4,
  kMdxUnit = 512,
  kMdxMaxKeyLength = 102,
  kMdxKeyExprOffset = 24,   // in a tag header; 221 bytes
  kMdxKeyExprSize = 221,
  kMdxVersionOffset = 20,   // in a tag header: the version counter
  kMdxHasFilterOffset = 245,
  kMdxHasKeysOffset = 246,
  kMdxFilterOffset = 762,
  kMdxBlockHeader = 8,      // key count and 4 zero bytes before the entries
};

// Offsets in the 48-byte file header.
enum : int32_t {
  kMdxHdrVersion = 0, kMdxHdrRebuildDate = 1, kMdxHdrDataName = 4, kMdxHdrUnits = 20,
  kMdxHdrBlockBytes = 22, kMdxHdrProduction = 24, kMdxHdrTagCount = 28, kMdxHdrNextBlock = 32,
  kMdxHdrFreeChain = 36, kMdxHdrCreateDate = 44,
  // Reserved by the format (written as zero, passed over by readers): this
  // engine sets it to 1 before the first block of a change is written and
  // clears it once every block of the change, and the record it was made
  // for, reached the file.  Found set by a station holding the index lock
  // (or the file alone), it is a change whose station died half way.
  kMdxHdrChanging = 47,
  // Also reserved (zero in a file from elsewhere): the table's record count
  // when this engine last wrote the header, with bit 31 set.  An index whose
  // count is not the table's at the open was made or last changed at
  // another moment of the table (a copy restored beside it, changes that
  // never reached it) and cannot serve it.
  kMdxHdrRecords = 40,
  // Also reserved (zero in a file from elsewhere): 1 while stations write the
  // file without bringing it to the disk after each change, each of them
  // holding the file's live byte (kLockIndexLiveOffset) shared meanwhile; set
  // and brought to the disk before the first change left off it.  Found set
  // while no station holds the live byte, it was left by stations that all
  // ended without taking it away (a power cut, a killed program): the file
  // may lack changes the table has and is rebuilt from the table.
  kMdxHdrUnsynced = 31,
};
// Also reserved (among the zero bytes after the header): while the mark of
// writes without a sync is set, the identity of the system boot in which
// the stations that write so run (platform::DbfBootId), or zeros when they
// run in different boots or the boot is not known.  A station of the same
// boot that finds the mark left behind knows that the system still holds
// every write of the stations that ended, so the file lacks nothing but a
// change under way, which the change mark tells.
enum : int32_t { kMdxBootOffset = 48, kMdxBootSize = 16 };
constexpr uint32_t kMdxRecordsKept = 0x80000000u;

// Tag-header type code bits.
enum : uint8_t { kMdxTypeBase = 0x10, kMdxTypeDescending = 0x08, kMdxTypeUnique = 0x40 };

// The first 24 bytes of a tag header.
struct TagHeaderImage {
  int32_t root;            // block number of the root; -1: read it from the file when needed
  uint8_t keptBytes[4];    // offsets 4 to 7, written back as read
  uint8_t typeCode;        // kMdxTypeBase, plus descending and unique bits
  char keyType;            // 'C', 'N' or 'D'
  uint16_t keyLength;
  uint16_t keysPerBlock;   // (block size - 12) / group length
  uint16_t groupLength;    // key length + 4, rounded up to a multiple of 4
  uint8_t version;         // incremented with every header update of a changed tag
  uint16_t uniqueWord;     // 0x4000 for a unique tag
};

// ---- Records -----------------------------------------------------------------------

struct DbfTag;
struct IndexFile;

// One index block in memory.
struct IndexBlock {
  ListNode link;           // in its tag's cursor path or released list
  DbfTag* tag;
  int32_t blockNo;         // in 512-byte units; -1 while it holds no block
  int32_t changed;
  int32_t keyOn;           // current entry
  char* data;              // the block's bytes (block size), right after this record
};

struct DbfTag {
  ListNode link;           // in the index file's tag list
  DbfExpression* expr;     // key expression
  DbfExpression* filter;   // nullptr without a filter
  int32_t duplicateAction; // 25, 20 or -340 (unique tags)
  KeyCompareFunction compare;
  KeyFromTextFunction fromText;
  KeyFromDoubleFunction fromDouble;  // nullptr for character tags
  IndexFile* index;
  EngineSettings* settings;
  char name[11];           // upper case
  int32_t hasKeys;         // tag-header byte 246
  int32_t hasKeysWritten;  // the value last written there
  List path;               // blocks from the root (first) down to the current block (last)
  List released;           // blocks read before, kept for reuse
  TagHeaderImage header;
  int64_t headerPosition;  // block number x 512
  int32_t rootChanged;
  int32_t changed;
  // The entry this station removed last (record 0: none) and the entry that
  // followed it then (record 0: none, it was the last): a move from the
  // removed record goes on from where its entry stood, whatever the order
  // of its key's other entries.
  int32_t removedRecNo;
  int32_t followerRecNo;
  char removedKey[kMdxMaxKeyLength];
  char followerKey[kMdxMaxKeyLength];
};

struct IndexFile {
  ListNode link;           // in the table's list of index files
  File file;
  DbfTable* table;
  EngineSettings* settings;
  List tags;               // current: the selected tag
  unsigned char header[kMdxHeaderSize];
  MemoryPool* blockPool;   // IndexBlock + block size
  char* scratch;           // a block and two entries: a block being split
  int32_t blockSize;       // bytes
  int32_t units;           // U
  int32_t locked;
  int32_t headerChanged;
  int32_t markedHere;      // this station set the change mark (kMdxHdrChanging)
  // The file kept the table's count when it was opened (this engine wrote it
  // last), or this station made it.
  int32_t stampedAtOpen;
  // This station holds the live byte and writes the file without a sync per
  // change (kMdxHdrUnsynced).
  int32_t unsyncedHere;
  // This station changed the file under the index lock it holds, and has
  // not asked yet to write it without a sync per change: the first update
  // after a change asks (once for the life of the open).
  int32_t changedUnderLock;
  int32_t unsyncedAsked;
  // The file's first bytes up to the last tag's has-keys byte as the last
  // look at other stations' changes read them (i4version_check), kept as
  // this station changes them while it holds the index lock, so that the
  // version bytes of an update go to the file in one write.
  unsigned char* look;     // lookSize bytes, or nullptr
  int32_t lookSize;
  int32_t lookEnd;         // the bytes of the file it holds (0: none)
  int32_t lookValid;       // read under the lock held now and kept since
  // When this station last knew the file as it is (a look, or its own
  // update under the lock), in microseconds of the monotonic clock; 0 never.
  int64_t lastLookUs;
  // Blocks read from the file (or the block cache) so far: a descent that
  // read one checks afterwards that the file was not changed meanwhile.
  int64_t blocksRead;
};

// What i4open answers when the file does not match the given definitions.
extern IndexFile* const kIndexDiffers;

// ---- Index files -------------------------------------------------------------------

// Opens an index file (".MDX" added when the name has none; the table's name
// with the extension replaced for NULL).  With tag definitions (ended by an
// entry without a name) the file must hold the same tags: else the file is
// closed again and kIndexDiffers returned.  NULL after a failure.
IndexFile* i4open(DbfTable* table, const char* name, const DbfTagInfo* tags);
// Creates the index file with its tags (the production index for a NULL
// name) and fills them with the keys of the table's records, under the
// table's whole-file lock, which stays held.  NULL after a failure (a
// duplicate refused by a unique tag, or an error, leaves errorCode 20).
IndexFile* i4create(DbfTable* table, const char* name, const DbfTagInfo* tags);
// Writes the table's pending record, the header and the changed blocks,
// releases the index lock, frees the tags and the blocks and closes the
// file.  The code of the last failed step (or the errorCode found).
int IndexFileClose(IndexFile* index);
// The table's open index file of that name (folder kept, extension dropped,
// upper case), or NULL.
IndexFile* d4index(DbfTable* table, const char* name);

// Writes every changed block and root, each changed tag's version and
// has-keys bytes and the header (when changed), when the file is exclusive
// or locked; the roots stay known (another station's change of a root is
// seen by the next look).  The header goes last and takes the change mark
// away, unless the file is written behind (its blocks are then in memory
// yet: i4flush and closing take it away).  0 or -1.
int i4update(IndexFile* index);
// i4update and a flush of the file; the change mark goes.
int i4flush(IndexFile* index);
// Marks the file as being changed (kMdxHdrChanging), on the disk at once,
// before the first block of a change is written; nothing when it is marked
// already.  0 or -1.
int IndexMarkChanging(IndexFile* index);
// Whether the header read last carries a change mark that this station did
// not set.  Read under the index lock this station holds (or from a file no
// one else has open) it is a change whose station died half way.
bool IndexAbandoned(const IndexFile* index);
// Under the index lock, when the mark of writes without a sync
// (kMdxHdrUnsynced) is set while no station holds the live byte: the
// stations that wrote so ended.  Of this boot (kMdxBootOffset), what they
// wrote is in the file and the mark stays; otherwise the file is rebuilt
// from the table (unless `rebuilt` says it just was) and the mark taken
// away.  0 or -1.
int IndexCheckUnsynced(IndexFile* index, bool rebuilt);

// Keeps the table's record buffer, its changed flag and its position across
// work that reads other records into the buffer (the check of an index
// being opened, the rebuild of a repair).
struct KeptRecord {
  explicit KeptRecord(DbfTable* table);
  ~KeptRecord();
  DbfTable* table;
  char* copy;
  int32_t recNo, changed, bof, eof;
};
// Puts the table's record count into a header about to be written
// (kMdxHdrRecords), for a file this station may write (exclusive or
// locked).  0 or -1.
int IndexStampCount(IndexFile* index);
// The header, tag versions and has-keys bytes written when they changed:
// the tags' bytes first (in one write under the lock when the file's look
// holds them), the header last.
int i4update_header(IndexFile* index);
// For a file others may change: re-reads the header and the tags' roots,
// version and has-keys bytes (in one read when they lie within 64 KB of the
// file's start) and drops the cached blocks of every tag that changed since
// this station last knew the file; the blocks of the others stay, but only
// when that was a moment ago and the header is the same (a version byte
// turns round after 256 changes, which no station makes in that time).
// With keepPosition 1 the table's selected tag (of this file) stands on the
// same entry afterwards.
int i4version_check(IndexFile* index, int keepPosition);
// i4version_check, which with emptyAllowed takes a file that is still
// empty (being made) for one with nothing to look at: 0 without a look.
int IndexLook(IndexFile* index, int keepPosition, bool emptyAllowed);
// A block for new data: the head of the free chain, else a new block at the
// file's end.  The block number, or -1.
int32_t i4extend(IndexFile* index);
// Puts the block on the free chain.  0 or -1.
int i4shrink(IndexFile* index, int32_t blockNo);
// Writes and releases the cached blocks of every tag of the table.  0 or -1.
int d4free_blocks(DbfTable* table);

// ---- Tags --------------------------------------------------------------------------

DbfTag* i4tag(IndexFile* index, const char* name);
DbfTag* d4tag(DbfTable* table, const char* name);
void d4tag_select(DbfTable* table, DbfTag* tag);
DbfTag* d4tag_selected(DbfTable* table);
DbfTag* d4tag_default(DbfTable* table);
DbfTag* d4tag_next(DbfTable* table, DbfTag* tag);
DbfTag* d4tag_prev(DbfTable* table, DbfTag* tag);

// ---- Tag cursor --------------------------------------------------------------------

int t4top(DbfTag* tag);
int t4bottom(DbfTag* tag);
// 0 found, 2 on the first greater key (or past the last key), -1 on error.
// A length below the key length is allowed for character tags only.
int t4seek(DbfTag* tag, const void* key, int length);
// The number of keys moved, with the sign of n.
int32_t t4skip(DbfTag* tag, int32_t n);
// To the pair's place in the tag's order (keys, equal keys newest first:
// by falling record number): 0 on the pair, 2 on the first entry after its
// place (or past the last key), -1 on error.  The key is a whole key.
int t4seek_pair(DbfTag* tag, const void* key, int32_t recNo);
// 0 on the pair; 1 when it is not in the tag though the key is, 2 when the
// key is not (the cursor then stands on the first entry after the pair's
// place, or past the last key); -1 on error.  Found without passing the
// other entries of its key, unless those are not newest first (a tag
// written by an older build or another program), which costs a pass over
// them.  A pair missing among equal keys that run by rising record number
// gets its place in that order; among equal keys in no order its place is
// unknown, and the cursor goes where a move in the direction (1 forward, -1
// backward) passes none of them: onto the first of them, or after the last.
int t4go_toward(DbfTag* tag, const void* key, int32_t recNo, int direction);
int t4go(DbfTag* tag, const void* key, int32_t recNo);  // forward
// As t4go_toward for a pair that has no entry (a record the tag's filter
// now leaves out): when it is the entry this station removed last, to the
// place it stood at, before the entry that followed it then.
int t4go_removed(DbfTag* tag, const void* key, int32_t recNo, int direction);
// The record number at the cursor; -2 when the cursor is not on a leaf entry.
int32_t t4recno(DbfTag* tag);
// The key at the cursor; NULL past the block's last key.
char* t4key(DbfTag* tag);
// 1 when the cursor is past the last key of its block (or has no block).
int t4eof(DbfTag* tag);
IndexBlock* t4block(DbfTag* tag);
// Reads the block (its number set) and checks it against the parent entry
// that led to it: 0, 1 (start again from the root) or -1.
int i4read_block(DbfTag* tag, IndexBlock* block, const IndexBlock* parent);
// One level down from the current entry (from the root for an empty path):
// 0, 1 when the block read is inconsistent with its parent in a file that
// others may be changing (start again from the root), or -1.
int t4down(DbfTag* tag);
// One level up; 0, or 1 at the root.
int t4up(DbfTag* tag);
void t4up_to_root(DbfTag* tag);
// Writes the tag's changed blocks and, when it changed, the root number.
int t4update(DbfTag* tag);
// Back to the root, t4update, and every block of the tag to the pool.
int t4free_all(DbfTag* tag);

// ---- Keys --------------------------------------------------------------------------

// Binds the tag's comparison and key conversions for its key type ('C',
// 'N' or 'D'; the comparison inverted for a descending tag).
void t4key_bind(DbfTag* tag, int keyType);

// 0, 20 or 25 (a duplicate in a unique tag), or an error.  A key equal to
// others goes among them by its record number, newest first.
int t4add(DbfTag* tag, const void* key, int32_t recNo);
// The current record's key (when the filter takes the record) added.
int t4add_calc(DbfTag* tag, int32_t recNo);
// Whether the tag takes the record buffer's key without refusing it: 0, or
// what t4add_calc would answer for a key a unique tag refuses
// (kDbfUniqueRefused, or kErrUnique after the error); nothing is changed.
int t4add_refused(DbfTag* tag);
// 0, 5 when the pair is not in the tag, or an error.
int t4remove(DbfTag* tag, const void* key, int32_t recNo);
int t4remove_calc(DbfTag* tag, int32_t recNo);

// ---- Blocks ------------------------------------------------------------------------

// Inserts an entry at the block's current entry (later ones shift up); the
// block must have room for it.
void b4insert(IndexBlock* block, const void* key, int32_t pointer);
// Removes the key entry at the block's current entry.
void b4remove(IndexBlock* block);

// ---- Internal to the index layer -------------------------------------------------

int b4leaf(const IndexBlock* block);
int b4num_keys(const IndexBlock* block);
char* b4key(const IndexBlock* block, int i);
int32_t b4pointer(const IndexBlock* block, int i);
void b4set_pointer(IndexBlock* block, int i, int32_t pointer);
void b4set_num_keys(IndexBlock* block, int n);

// The first 24 bytes of a tag header from its image.
void EncodeTagHeader(const TagHeaderImage& h, unsigned char* p);
// The search-tree links of the tag table from the tag names.
void LinkTagNames(unsigned char* table, int count);
// Marks the table's fields that are whole keys of a production index.
int MarkKeyFields(IndexFile* index);
// Whether no other station can change the file now (exclusive, read-only
// or locked by this one).
bool IndexStable(const IndexFile* index);
// A block record for the block number, without reading it: the released
// block that holds it, else a released or pooled record.  NULL after the
// error.
IndexBlock* TagTakeBlock(DbfTag* tag, int32_t blockNo);
// Writes the block when it changed; 0 or -1.
int IndexBlockWrite(IndexBlock* block);
// Every block of the tag back to the pool, written first when asked.
int TagDropBlocks(DbfTag* tag, bool write);
// The root block number, read from the tag header when forgotten; -1.
int32_t TagRoot(DbfTag* tag);
// Whether the blocks of the tag that a descent read since the last look at
// the file (i4version_check) are one state of the file: the header, the
// tag's root and version are on the disk as that look found them, and no
// change is under way (no change mark).  A station changing the file sets
// the mark before its first block and takes it away, after the tag's new
// version, once its last block is written: a descent that read a block of
// a split half written, or the parent of a split from before it and the
// child from after it, finds the mark or a new version.  1, 0 (start
// again) or -1.
int TagDescentHeld(DbfTag* tag);
// After a descent met a block that another station may be changing, or
// read blocks while another station changed the file: drops the file's
// cached blocks and the tag's blocks, forgets the root and looks at the
// file again, after a pause that grows from microseconds with the attempt
// (counted from 0), so that the next descent starts afresh.  After many
// attempts, and at once for attempt -1 (a block inconsistent with its
// parent), it waits 5 ms instead and the next descent runs under the index
// lock when no station holds it (a block inconsistent even then is damage):
// the answer says whether the lock was taken, for TagRetryDone to release.
bool TagRetryWait(DbfTag* tag, int attempt);
void TagRetryDone(DbfTag* tag, bool held);
// Message ids naming the index operations on the fatal path.
enum : unsigned {
  kMsgI4Open = 50200, kMsgI4Create, kMsgIndexFileClose, kMsgD4Index, kMsgI4Tag, kMsgD4Tag,
  kMsgD4TagSelect, kMsgT4Seek, kMsgT4Block, kMsgT4Add, kMsgT4Remove, kMsgB4Insert, kMsgB4Remove,
  kMsgI4Update, kMsgI4Extend, kMsgT4Skip, kMsgT4AddCalc, kMsgD4TagNext,  // ..50217
};
// Lines the index layer shows with its errors, and its log lines.
enum : unsigned {
  kMsgBrokenBlock = 50220,    // a block that does not fit its parent, a chain out of the file
  kMsgFilterNotLogical,       // a tag's filter is not a logical expression
  kMsgIndexOpenAlready,       // creating an index that is open on the table
  kMsgUnknownKeyType,         // a tag's key type is none of C, N, D
  kMsgOtherTable,             // the header names another table
  kMsgKeysDisagree,           // the keys do not match the records
  kMsgIndexIncomplete,        // the file ends before its header, tags or blocks do
  kMsgIndexRepairLog,         // the log line of a repaired index
  kMsgIndexRepairing,         // the wait window's text while it is repaired
  kMsgIndexCountLog,          // the log line of an index rebuilt after the count changed
  kMsgIndexOtherCount = 50219,  // the index was last written at another record count
  kMsgIndexPowerCutLog = 50259,  // the log line of an index rebuilt after a power cut (changes not on the disk)
};
// Log codes of the index layer.
enum : unsigned { kLcIndexRepaired = 1093, kLcIndexRefused = 1094 };
