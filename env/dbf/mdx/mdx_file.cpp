// Index files: opening (with the check against a table's tag definitions),
// creating with the tags filled from the table's records, closing, header
// and block updates, the version check for files others change, the free
// chain, and tag lookup and selection.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/dbf_reindex.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"
#include "platform/clock.h"
#include "platform/dbf_io.h"

namespace {

IndexFile g_differs;

uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void Put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void DecodeTagHeader(const unsigned char* p, TagHeaderImage* h) {
  h->root = static_cast<int32_t>(Get32(p));
  std::memcpy(h->keptBytes, p + 4, 4);
  h->typeCode = p[8];
  h->keyType = static_cast<char>(p[9]);
  h->keyLength = Get16(p + 12);
  h->keysPerBlock = Get16(p + 14);
  h->groupLength = Get16(p + 18);
  h->version = p[20];
  h->uniqueWord = Get16(p + 22);
}

}  // namespace

void EncodeTagHeader(const TagHeaderImage& h, unsigned char* p) {
  std::memset(p, 0, 24);
  Put32(p, static_cast<uint32_t>(h.root));
  std::memcpy(p + 4, h.keptBytes, 4);
  p[8] = h.typeCode;
  p[9] = static_cast<unsigned char>(h.keyType);
  Put16(p + 12, h.keyLength);
  Put16(p + 14, h.keysPerBlock);
  Put16(p + 18, h.groupLength);
  p[20] = h.version;
  Put16(p + 22, h.uniqueWord);
}

namespace {

void StampDate(unsigned char* p) {
  platform::LocalTime now = platform::LocalNow();
  p[0] = static_cast<unsigned char>(now.year - 1900);
  p[1] = static_cast<unsigned char>(now.month);
  p[2] = static_cast<unsigned char>(now.day);
}

void NeedTable(DbfTable* t, unsigned op) {
  if (!t || !t->settings) EngineFatal(kErrParameter, op);
}

IndexFile* FirstIndex(DbfTable* t) { return static_cast<IndexFile*>(l4first(&t->indexFiles)); }
IndexFile* NextIndex(DbfTable* t, IndexFile* i) { return static_cast<IndexFile*>(l4next(&t->indexFiles, i)); }
DbfTag* FirstTag(IndexFile* i) { return static_cast<DbfTag*>(l4first(&i->tags)); }
DbfTag* NextTag(IndexFile* i, DbfTag* t) { return static_cast<DbfTag*>(l4next(&i->tags, t)); }

// The index file's name: the given name with "MDX" added when it has no
// extension, or the table's name with its extension replaced.
void IndexName(DbfTable* t, const char* name, char* out, int size) {
  std::snprintf(out, static_cast<std::size_t>(size), "%s", name ? name : t->dataFile.name);
  u4name_ext(out, size, "MDX", name ? 0 : 1);
}

IndexFile* OpenByFileName(DbfTable* t, const char* fileName) {
  for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i))
    if (i->file.name && std::strcmp(i->file.name, fileName) == 0) return i;
  return nullptr;
}

IndexFile* NewIndexFile(DbfTable* t) {
  EngineSettings* s = t->settings;
  auto* i = static_cast<IndexFile*>(
      mem4create_alloc(s, &s->indexPool, s->indexStart, sizeof(IndexFile), s->indexExpand, 0));
  if (!i) {
    if (s->errorCode >= 0) EngineError(s, kErrMemory);
    return nullptr;
  }
  i->table = t;
  i->settings = s;
  i->file.handle = -1;
  i->file.hashOffset = -1;
  i->file.cachedLength = -1;
  return i;
}

// The block pool and the scratch area for a block size.
int SetBlockSize(IndexFile* i, int32_t units) {
  EngineSettings* s = i->settings;
  i->units = units;
  i->blockSize = units * kMdxUnit;
  i->blockPool = mem4create(s, s->blockStart, sizeof(IndexBlock) + static_cast<std::size_t>(i->blockSize),
                            s->blockExpand, 0);
  i->scratch = static_cast<char*>(EngineAlloc(s, static_cast<uint32_t>(std::max(i->blockSize, 1024) + 256)));
  if (!i->blockPool || !i->scratch) {
    if (s->errorCode >= 0) EngineError(s, kErrMemory);
    return -1;
  }
  return 0;
}

DbfTag* NewTag(IndexFile* i) {
  EngineSettings* s = i->settings;
  auto* tag = static_cast<DbfTag*>(mem4create_alloc(s, &s->tagPool, s->tagStart, sizeof(DbfTag), s->tagExpand, 0));
  if (!tag) {
    if (s->errorCode >= 0) EngineError(s, kErrMemory);
    return nullptr;
  }
  tag->index = i;
  tag->settings = s;
  tag->header.root = -1;
  l4add(&i->tags, tag);
  return tag;
}

// Whether the tag's sizes fit its blocks (a file with other sizes would make
// block accesses run past the block).
bool SizesFit(const IndexFile* i, const TagHeaderImage& h) {
  // Counted in 64 bits: a damaged header's sizes (up to 65535 each) would
  // overflow an int when multiplied.
  const long long used = kMdxBlockHeader + static_cast<long long>(h.keysPerBlock) * h.groupLength + 4;
  return h.keyLength >= 1 && h.keyLength <= kMdxMaxKeyLength && h.groupLength >= h.keyLength + 4 &&
         h.keysPerBlock >= 2 && used <= static_cast<long long>(i->blockSize);
}

// A NUL-terminated copy of a text field of a tag header.
void TextField(const unsigned char* from, int size, char* out) {
  std::memcpy(out, from, static_cast<std::size_t>(size));
  out[size] = 0;
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

// A tag of an opened file is refused (not used) for one of these reasons.
enum TagOpenResult { kTagOpened = 0, kTagDiffers = 1, kTagDamaged = 2, kTagError = -1 };

// An expression of the file compiled against the table without showing what
// fails: a file whose expressions name fields the table lacks belongs to
// another table, which the open says itself.
DbfExpression* ParseQuietly(DbfTable* t, const char* text) {
  EngineSettings* s = t->settings;
  int32_t exprErrors = s->exprErrors, fieldErrors = s->fieldNameErrors;
  s->exprErrors = 0;
  s->fieldNameErrors = 0;
  DbfExpression* e = expr4parse(t, text);
  s->exprErrors = exprErrors;
  s->fieldNameErrors = fieldErrors;
  if (!e && s->errorCode > 0) s->errorCode = 0;
  return e;
}

// One tag of an opened file from its tag-table entry.  A damaged tag leaves
// the reason's message id (0: the file's name says enough) in *reason.
TagOpenResult TagOpen(IndexFile* i, const unsigned char* entry, const DbfTagInfo* def, unsigned* reason) {
  EngineSettings* s = i->settings;
  DbfTag* tag = NewTag(i);
  if (!tag) return kTagError;
  tag->headerPosition = static_cast<int64_t>(Get32(entry)) * kMdxUnit;
  int size = std::max(i->blockSize, 1024);
  auto* hdr = reinterpret_cast<unsigned char*>(i->scratch);
  std::memset(hdr, 0, static_cast<std::size_t>(size));
  *reason = 0;
  if (tag->headerPosition < static_cast<int64_t>(kMdxFirstTagBlock) * kMdxUnit ||
      file4read(&i->file, tag->headerPosition, hdr, size) < kMdxFilterOffset) {
    if (s->errorCode < 0) return kTagError;
    *reason = kMsgIndexIncomplete;
    return kTagDamaged;
  }
  DecodeTagHeader(hdr, &tag->header);
  tag->header.root = -1;
  char name[11];
  TextField(entry + 4, 10, name);
  for (int n = static_cast<int>(std::strlen(name)); n > 0 && name[n - 1] == ' '; --n) name[n - 1] = 0;
  c4upper(name);
  std::memcpy(tag->name, name, sizeof name);

  char keyText[kMdxKeyExprSize];
  TextField(hdr + kMdxKeyExprOffset, kMdxKeyExprSize - 1, keyText);
  bool filtered = hdr[kMdxHasFilterOffset] == 1 && hdr[kMdxFilterOffset] != 0;
  char filterText[1024 - kMdxFilterOffset + 64 * kMdxUnit];
  TextField(hdr + kMdxFilterOffset, size - kMdxFilterOffset, filterText);
  if (!filtered) filterText[0] = 0;
  // A file made for other definitions differs before anything is compiled:
  // its expressions may name fields the table no longer has.
  if (def && (std::strcmp(OrEmpty(def->expression), keyText) != 0 ||
              std::strcmp(OrEmpty(def->filter), filterText) != 0 ||
              (def->descending == 10) != ((tag->header.typeCode & kMdxTypeDescending) != 0)))
    return kTagDiffers;

  if (!SizesFit(i, tag->header)) return kTagDamaged;
  // Keys of a type this engine does not know cannot be compared.
  char type = tag->header.keyType;
  if (type != 'C' && type != 'N' && type != 'D') {
    *reason = kMsgUnknownKeyType;
    return kTagDamaged;
  }
  tag->expr = ParseQuietly(i->table, keyText);
  if (!tag->expr) {
    if (s->errorCode < 0) return kTagError;
    *reason = kMsgOtherTable;
    return kTagDamaged;
  }
  if (expr4key_width(tag->expr) != tag->header.keyLength) return kTagDamaged;
  t4key_bind(tag, type);
  if (filtered) {
    tag->hasKeys = hdr[kMdxHasKeysOffset];
    tag->hasKeysWritten = tag->hasKeys;
    tag->filter = ParseQuietly(i->table, filterText);
    if (!tag->filter) {
      if (s->errorCode < 0) return kTagError;
      *reason = kMsgOtherTable;
      return kTagDamaged;
    }
    if (expr4result_type(tag->filter) != kExprLogical) {
      *reason = kMsgFilterNotLogical;
      return kTagDamaged;
    }
  }
  tag->duplicateAction = s->duplicateAction;
  return kTagOpened;
}

int CloseIndex(IndexFile* i, bool discard);

// Closes a file that failed while being opened or created (the table's
// pending record stays pending).
IndexFile* Discard(IndexFile* i) {
  CloseIndex(i, true);
  return nullptr;
}

void FreeTag(IndexFile* i, DbfTag* tag) {
  TagDropBlocks(tag, false);
  expr4release(tag->expr);
  expr4release(tag->filter);
  l4remove(&i->tags, tag);
  mem4free(i->settings->tagPool, tag);
}

}  // namespace

IndexFile* const kIndexDiffers = &g_differs;

void t4key_bind(DbfTag* tag, int keyType) {
  KeyFunctions f = KeyFunctionsFor(keyType, (tag->header.typeCode & kMdxTypeDescending) != 0);
  tag->compare = f.compare;
  tag->fromText = f.fromText;
  tag->fromDouble = f.fromDouble;
}

// ------------------------------------------------------------------ opening

KeptRecord::KeptRecord(DbfTable* t)
    : table(t), copy(nullptr), recNo(t->recNo), changed(t->recordChanged), bof(t->bof), eof(t->eof) {
  copy = static_cast<char*>(u4alloc(t->recordWidth + 1u));
  if (copy) std::memcpy(copy, t->record, t->recordWidth + 1u);
}

KeptRecord::~KeptRecord() {
  if (copy) std::memcpy(table->record, copy, table->recordWidth + 1u);
  u4free(copy);
  table->recNo = recNo;
  table->recordChanged = changed;
  table->bof = bof;
  table->eof = eof;
}

namespace {

// Writes bytes of the index file into the block cache (when it is attached)
// and to the disk at once, also while the file is written behind: the change
// mark must be on the disk before any block of the change.  The pieces are
// parts of one block, so that no block waiting to be written behind covers
// them.
int WriteThrough(IndexFile* i, int64_t position, const void* data, int64_t length) {
  if (file4write(&i->file, position, data, length) != 0) return -1;
  if (CacheActive(&i->file) && i->file.writeBehind) return FileWriteDirect(&i->file, position, data, length);
  return 0;
}

// The block cache holds the blocks of an index file opened shared as well
// as those of one opened exclusive: the look at other stations' changes
// (i4version_check) keeps them only while nobody else changed the file, and
// every write of a shared file goes through to the disk.
int AttachIndex(IndexFile* i) {
  int32_t on = i->settings->optimizeDefault;
  if (on == 0) return 0;
  return file4optimize(&i->file, on == -1 ? 1 : on, kCacheIndex);
}

// Reads bytes of the index file as the disk has them now, past the cache.
int ReadFromDisk(IndexFile* i, int64_t position, void* buffer, int64_t length) {
  if (i->settings->errorCode < 0) return -1;
  int64_t n = FileReadDirect(&i->file, position, buffer, length);
  if (n == length) return 0;
  if (i->settings->errorCode >= 0) EngineFileError(i->settings, kErrRead, i->file.name);
  return kErrRead;
}

// The longest look kept in one piece (the header and tag headers of 60
// tags of 1024-byte blocks).
constexpr int64_t kMaxLook = 64 * 1024;
// How long what this station knows of a file others change counts as
// current for keeping its blocks: far less than the 256 locked changes that
// would bring a tag's version byte round take (each is several system
// calls: two lock calls, a read, writes).
constexpr int64_t kFreshLookUs = 500;

int64_t MonotonicUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The end of the bytes a look reads: the last tag's has-keys byte.
int64_t LookSpan(IndexFile* i) {
  int64_t end = kMdxHeaderSize;
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag))
    end = std::max(end, tag->headerPosition + kMdxHasKeysOffset + 1);
  return end;
}

// Room for a look of `size` bytes; false when there is none (the look is
// then taken piece by piece).
bool LookRoom(IndexFile* i, int64_t size) {
  if (i->look && i->lookSize >= size) return true;
  u4free(i->look);
  i->lookSize = 0;
  i->look = static_cast<unsigned char*>(u4alloc(static_cast<uint32_t>(size)));
  if (!i->look) return false;
  i->lookSize = static_cast<int32_t>(size);
  return true;
}

// Whether the look holds the file's bytes up to `end` as they are: read
// under the lock this station holds (nobody else writes meanwhile).
bool LookWritable(IndexFile* i, int64_t end) {
  if (!i->locked || !i->lookValid || !i->look || end > i->lookEnd || i->file.isReadOnly) return false;
  // The look holds blocks of keys as they were at the look when the tag
  // headers lie apart (a file from elsewhere may have blocks between them):
  // only where they follow one another right after the tag table, as this
  // engine lays them out, does the span up to them hold nothing else.
  int32_t k = 0;
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag), ++k)
    if (tag->headerPosition != static_cast<int64_t>(kMdxFirstTagBlock + i->units * k) * kMdxUnit) return false;
  return true;
}

// What this station wrote into the tags' first bytes since the look was
// read (roots, has-keys bytes) and the versions about to be written: the
// look then holds what the file holds after the write.  A root not yet
// written stays as the file has it.
void PatchLook(IndexFile* i) {
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
    if (tag->headerPosition + kMdxHasKeysOffset + 1 > i->lookEnd) continue;
    unsigned char* p = i->look + tag->headerPosition;
    if (tag->header.root >= 0 && !tag->rootChanged) Put32(p, static_cast<uint32_t>(tag->header.root));
    p[kMdxVersionOffset] = tag->header.version;
    if (tag->filter) p[kMdxHasKeysOffset] = static_cast<unsigned char>(tag->hasKeys);
  }
}

// Whether what the file layer wrote of the index is on the disk already
// (nothing waits in the cache to be written behind).
bool WrittenThrough(const IndexFile* i) { return !(CacheActive(&i->file) && i->file.writeBehind); }

// The change is over and every write of it is on the disk: the mark goes
// with the next header write.
void Unmark(IndexFile* i) {
  if (!i->markedHere) return;
  i->header[kMdxHdrChanging] = 0;
  i->markedHere = 0;
  i->headerChanged = 1;
}

// Ends the change of a file written behind: its blocks go to the disk, then
// the header without the mark.  0 or -1.
int SettleWrittenBehind(IndexFile* i) {
  if (!i->markedHere || WrittenThrough(i)) return 0;
  if (i4update_header(i) < 0 || CacheFlushFile(&i->file, false) < 0) return -1;
  Unmark(i);
  if (i4update_header(i) < 0) return -1;
  return CacheFlushFile(&i->file, false) < 0 ? -1 : 0;
}


// Whether the header names the table the file is opened for (the data file's
// name without folder and extension, as the header keeps it).
bool NamesTable(IndexFile* i) {
  char want[12], have[17];
  NamePiece(want, sizeof want, i->table->dataFile.name, 0, 0);
  std::memcpy(have, i->header + kMdxHdrDataName, 16);
  have[16] = 0;
  for (int n = static_cast<int>(std::strlen(have)); n > 0 && have[n - 1] == ' '; --n) have[n - 1] = 0;
  c4upper(have);
  return std::strncmp(have, want, 11) == 0;
}

// Whether the tag's first (or last) entry leads to a record that gives its
// key: 1, 0 when not, or -1 after an error.  An empty tag agrees when the
// table is empty or the tag has a filter.
int EdgeAgrees(DbfTag* tag, int32_t count, bool last) {
  DbfTable* t = tag->index->table;
  if ((last ? t4bottom(tag) : t4top(tag)) < 0) return -1;
  if (t4eof(tag)) return count == 0 || tag->filter ? 1 : 0;
  int32_t r = t4recno(tag);
  int keyLen = tag->header.keyLength;
  if (r < 1 || r > count) return 0;
  char key[kMdxMaxKeyLength];
  std::memcpy(key, t4key(tag), static_cast<std::size_t>(keyLen));
  int rc = d4read(t, r, t->record);
  if (rc != 0) return rc < 0 ? -1 : 0;
  t->recNo = r;
  if (tag->filter) {
    int in = expr4true(tag->filter);
    if (in <= 0) return in;
  }
  char* k;
  int len = expr4key(tag->expr, &k);
  if (len < 0) return -1;
  return len == keyLen && std::memcmp(k, key, static_cast<std::size_t>(len)) == 0 ? 1 : 0;
}

// Whether the keys at the ends of every tag are those of their records, the
// check an index of another table, or one that lost changes, fails.  1, 0
// or -1.
int KeysAgree(IndexFile* i) {
  DbfTable* t = i->table;
  KeptRecord kept(t);
  int32_t count = d4reccount(t);
  if (count < 0) return -1;
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
    for (bool last : {false, true}) {
      int rc = EdgeAgrees(tag, count, last);
      if (rc != 1) {
        TagDropBlocks(tag, false);
        return rc;
      }
    }
    TagDropBlocks(tag, false);
    tag->header.root = -1;
  }
  return 1;
}

// The reason a file cannot serve its table (a message id), 0 when it can,
// or -1 after an error.  The file's length must hold every block its header
// counts, the record count it was last written at (when it keeps one) must
// be the table's, and its keys must agree with the records.  While another station
// may be changing the file a failed look is taken again under the index lock.
long Unusable(IndexFile* i) {
  EngineSettings* s = i->settings;
  bool locked = false;
  long reason = 0;
  for (;;) {
    int64_t length = file4len(&i->file);
    if (length < 0) return -1;
    reason = 0;
    uint32_t kept = Get32(i->header + kMdxHdrRecords);
    int32_t count = kept & kMdxRecordsKept ? d4reccount(i->table) : 0;
    if (count < 0) return -1;
    if (static_cast<int64_t>(Get32(i->header + kMdxHdrNextBlock)) * kMdxUnit > length) {
      reason = kMsgIndexIncomplete;
    } else if ((kept & kMdxRecordsKept) && (kept & ~kMdxRecordsKept) != static_cast<uint32_t>(count)) {
      // A station between the count of its append and its keys holds the
      // index lock: the look is taken again under it.
      reason = kMsgIndexOtherCount;
    } else {
      int rc = KeysAgree(i);
      if (rc < 0) reason = -1;
      if (rc == 0) reason = kMsgKeysDisagree;
    }
    if (reason == 0 || reason < 0 || locked || IndexStable(i)) break;
    int32_t attempts = s->lockAttempts;
    s->lockAttempts = 2;
    int rc = i4lock(i);
    s->lockAttempts = attempts;
    if (rc != 0) {
      // Held by a station still changing it: not damage (what looked wrong
      // is its change half done); a failed lock is an error.
      reason = rc > 0 ? 0 : -1;
      break;
    }
    locked = true;
  }
  if (locked && i4unlock(i) < 0) return -1;
  return reason;
}

// Rebuilds an opened file for the table's settled count (see i4open) under
// the wait window of a repair, and lets its lock go; the table's index is
// then sound again.  0 or -1.
int RebuildForCount(IndexFile* i) {
  DbfTable* t = i->table;
  ErrLogMessage(kLogFormat | kLogFlush, kLcIndexRepaired, MSGID(kMsgIndexCountLog), i->file.name);
  std::string format = RcQStr(kMsgIndexRepairing);
  char text[400];
  std::snprintf(text, sizeof text, format.c_str(), i->file.name);
  UiHooks* ui = EnvUiHooks();
  if (ui->lockWaitOpen) ui->lockWaitOpen(text);
  int rc;
  {
    KeptRecord kept(t);
    rc = i4reindex(i);
  }
  if (ui->lockWaitClose) ui->lockWaitClose();
  if (i4unlock(i) < 0 || rc != 0) return -1;
  t->countSettled = 0;
  return 0;
}

}  // namespace

IndexFile* i4open(DbfTable* t, const char* name, const DbfTagInfo* defs) {
  NeedTable(t, kMsgI4Open);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return nullptr;
  char fileName[260];
  IndexName(t, name, fileName, sizeof fileName);
  if (OpenByFileName(t, fileName)) EngineFatal(kErrParameter, kMsgI4Open);

  IndexFile* i = NewIndexFile(t);
  if (!i) return nullptr;
  if (file4open(&i->file, s, fileName, 1) != 0) {
    mem4free(s->indexPool, i);
    return nullptr;
  }
  l4add(&t->indexFiles, i);
  // A file that cannot serve the table is not used: the opener that builds
  // the file from its definitions builds it anew (it differs), any other is
  // told why.
  auto refuse = [&](unsigned reason) -> IndexFile* {
    if (s->errorCode < 0) return Discard(i);
    if (defs) {
      Discard(i);
      return kIndexDiffers;
    }
    EngineError(s, kErrIndexBad, fileName, reason ? MSGID(reason) : nullptr);
    ErrLogMessage(kLogFormat, kLcIndexRefused, " %s%s%s", fileName, reason ? ", " : "",
                  reason ? RcQStr(reason) : "");
    return Discard(i);
  };
  if (file4read(&i->file, 0, i->header, kMdxHeaderSize) != kMdxHeaderSize) return refuse(kMsgIndexIncomplete);
  uint16_t units = Get16(i->header + kMdxHdrUnits);
  uint16_t bytes = Get16(i->header + kMdxHdrBlockBytes);
  uint16_t tagCount = Get16(i->header + kMdxHdrTagCount);
  int32_t next = static_cast<int32_t>(Get32(i->header + kMdxHdrNextBlock));
  if (units < 1 || units > 63 || bytes != units * kMdxUnit || tagCount > kMdxMaxTags || next <= 0)
    return refuse(0);
  if (!NamesTable(i)) return refuse(kMsgOtherTable);
  if (SetBlockSize(i, units) < 0) return Discard(i);
  unsigned char table[kMdxMaxTags * kMdxTagEntrySize];
  if (file4read(&i->file, kMdxTagTableOffset, table, sizeof table) != sizeof table)
    return refuse(kMsgIndexIncomplete);
  if (defs) {
    int n = 0;
    while (defs[n].name) ++n;
    if (n != tagCount) {
      Discard(i);
      return kIndexDiffers;
    }
  }
  for (int j = 0; j < tagCount; ++j) {
    unsigned reason = 0;
    TagOpenResult rc = TagOpen(i, table + j * kMdxTagEntrySize, defs ? &defs[j] : nullptr, &reason);
    if (rc == kTagError) return Discard(i);
    if (rc == kTagDamaged) return refuse(reason);
    if (rc == kTagDiffers) {
      Discard(i);
      return kIndexDiffers;
    }
  }
  if (AttachIndex(i) < 0) return Discard(i);
  // The table's open changed its record count (a correction the user
  // confirmed, an append cut off that died before its count): the keys were
  // made for the old count.  Entries of records past the new count would
  // show as the records appended next, records it gained would have none,
  // and neither shows at the ends of a tag where the check below looks.  The
  // opener with definitions builds the file anew, any other open rebuilds it
  // from its own tags under the index lock.
  i->stampedAtOpen = (Get32(i->header + kMdxHdrRecords) & kMdxRecordsKept) ? 1 : 0;
  if (t->countSettled) {
    if (defs) {
      Discard(i);
      return kIndexDiffers;
    }
    if (RebuildForCount(i) != 0) return Discard(i);
    return i;
  }
  // A change mark: a station changing the file holds the index lock, so
  // once this one holds it a mark still there was left by a station that
  // died, and taking the lock repairs the file.  A station that keeps the
  // lock is alive and takes its mark away itself.
  // So is a mark of writes without a sync that no live station holds.
  if ((i->header[kMdxHdrChanging] || i->header[kMdxHdrUnsynced]) && !i->file.isReadOnly) {
    int32_t attempts = s->lockAttempts;
    s->lockAttempts = 2;
    int rc = i4lock(i);
    s->lockAttempts = attempts;
    if (rc < 0 || (rc == 0 && i4unlock(i) < 0)) return Discard(i);
    if (rc != 0) return i;
  }
  long reason = Unusable(i);
  if (reason < 0) return Discard(i);
  if (reason > 0) return refuse(static_cast<unsigned>(reason));
  return i;
}

// ------------------------------------------------------------------ creating

namespace {

// Fills the tag with the keys of every record.  Keys equal in a non-unique
// tag end up newest first (by descending record number, where t4add puts
// each); a unique tag keeps the lowest record number of a repeated key.
int FillTag(DbfTag* tag) {
  DbfTable* t = tag->index->table;
  EngineSettings* s = t->settings;
  int32_t count = d4reccount(t);
  if (count < 0) return -1;
  bool unique = tag->header.uniqueWord != 0;
  for (int32_t k = 0; k < count; ++k) {
    int32_t r = unique ? k + 1 : count - k;
    int rc = d4read(t, r, t->record);
    if (rc < 0) return -1;
    if (rc != 0) {
      EngineFileError(s, kErrRead, t->dataFile.name);
      return -1;
    }
    t->recNo = r;
    t->bof = t->eof = 0;
    rc = t4add_calc(tag, r);
    if (rc < 0 || rc == kDbfUniqueRefused) return rc < 0 ? -1 : rc;
  }
  return 0;
}

}  // namespace

// The tag table's search-tree links: the first tag is the root; each later
// tag goes left of a node whose name sorts after its own, right otherwise.
void LinkTagNames(unsigned char* table, int count) {
  for (int j = 1; j < count; ++j) {
    unsigned char* e = table + j * kMdxTagEntrySize;
    int node = 0;
    for (;;) {
      unsigned char* n = table + node * kMdxTagEntrySize;
      int side = CollationCompare(e + 4, n + 4, 11) < 0 ? 16 : 17;
      if (n[side] == 0) {
        n[side] = static_cast<unsigned char>(j + 1);
        e[18] = static_cast<unsigned char>(node + 1);
        break;
      }
      node = n[side] - 1;
    }
  }
}

namespace {

// A new tag from its definition (its header written later).
DbfTag* TagCreate(IndexFile* i, const DbfTagInfo* def, int number) {
  EngineSettings* s = i->settings;
  if (!def->expression || !*def->expression) EngineFatal(kErrParameter, kMsgI4Create);
  if (def->unique != 0 && def->unique != kDbfUniqueRefused && def->unique != kDbfUniqueSkipped &&
      def->unique != kErrUnique)
    EngineFatal(kErrParameter, kMsgI4Create);
  if (def->descending != 0 && def->descending != 10) EngineFatal(kErrParameter, kMsgI4Create);
  const char* filter = def->filter && *def->filter ? def->filter : nullptr;
  if (std::strlen(def->expression) >= kMdxKeyExprSize ||
      (filter && std::strlen(filter) >= static_cast<std::size_t>(i->blockSize - kMdxFilterOffset)))
    EngineFatal(kErrParameter, kMsgI4Create);

  DbfTag* tag = NewTag(i);
  if (!tag) return nullptr;
  std::snprintf(tag->name, sizeof tag->name, "%.10s", def->name);
  c4upper(tag->name);
  tag->headerPosition = static_cast<int64_t>(kMdxFirstTagBlock + i->units * number) * kMdxUnit;
  tag->expr = expr4parse(i->table, def->expression);
  if (!tag->expr) return nullptr;
  if (filter) {
    tag->filter = expr4parse(i->table, filter);
    if (!tag->filter) return nullptr;
  }
  TagHeaderImage& h = tag->header;
  switch (expr4result_type(tag->expr)) {
    case kExprNumText:
    case kExprNumber: h.keyType = 'N'; break;
    case kExprDateText:
    case kExprDate: h.keyType = 'D'; break;
    default: h.keyType = static_cast<char>(expr4result_type(tag->expr)); break;
  }
  int keyLen = expr4key_width(tag->expr);
  if (keyLen <= 0 || keyLen > kMdxMaxKeyLength) EngineFatal(kErrInfo, kMsgI4Create);
  h.keyLength = static_cast<uint16_t>(keyLen);
  h.groupLength = static_cast<uint16_t>((keyLen + 4 + 3) / 4 * 4);
  h.keysPerBlock = static_cast<uint16_t>((i->blockSize - 12) / h.groupLength);
  h.typeCode = kMdxTypeBase;
  if (def->unique) {
    h.typeCode |= kMdxTypeUnique;
    h.uniqueWord = 0x4000;
    tag->duplicateAction = def->unique;
  } else {
    tag->duplicateAction = s->duplicateAction;
  }
  if (def->descending) h.typeCode |= kMdxTypeDescending;
  t4key_bind(tag, tag->header.keyType);
  return tag;
}

// The tag header block as it stands: header image, key expression, filter.
int WriteTagHeader(DbfTag* tag) {
  IndexFile* i = tag->index;
  auto* b = reinterpret_cast<unsigned char*>(i->scratch);
  std::memset(b, 0, static_cast<std::size_t>(i->blockSize));
  EncodeTagHeader(tag->header, b);
  std::memcpy(b + kMdxKeyExprOffset, tag->expr->source, std::strlen(tag->expr->source));
  if (tag->filter) {
    b[kMdxHasFilterOffset] = 1;
    b[kMdxHasKeysOffset] = static_cast<unsigned char>(tag->hasKeys);
    std::memcpy(b + kMdxFilterOffset, tag->filter->source, std::strlen(tag->filter->source));
  }
  tag->hasKeysWritten = tag->hasKeys;
  return file4write(&i->file, tag->headerPosition, b, i->blockSize);
}

}  // namespace

// Marks the table's fields that are whole keys of a production index (byte
// 31 of the field's descriptor).
int MarkKeyFields(IndexFile* i) {
  DbfTable* t = i->table;
  EngineSettings* s = i->settings;
  int32_t saved = s->fieldNameErrors;
  s->fieldNameErrors = 0;
  int rc = 0;
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
    int j = d4field_number(t, tag->expr->source);
    if (j <= 0) continue;
    const char one = 1;
    if (file4write(&t->dataFile, 32 * j + 31, &one, 1) != 0) rc = -1;
  }
  s->fieldNameErrors = saved;
  return rc;
}

namespace {

int BuildIndex(IndexFile* i, const DbfTagInfo* defs, bool production) {
  DbfTable* t = i->table;
  EngineSettings* s = i->settings;
  int32_t bs = s->blockSize;
  if (bs % kMdxUnit != 0 || bs / kMdxUnit < 2 || bs / kMdxUnit > 63) EngineFatal(kErrInfo, kMsgI4Create);
  if (SetBlockSize(i, bs / kMdxUnit) < 0) return -1;

  int count = 0;
  while (defs[count].name) {
    if (count == kMdxMaxTags) EngineFatal(kErrParameter, kMsgI4Create);
    if (!TagCreate(i, &defs[count], count)) return -1;
    ++count;
  }
  unsigned char* h = i->header;
  std::memset(h, 0, kMdxHeaderSize);
  h[kMdxHdrVersion] = 2;
  StampDate(h + kMdxHdrCreateDate);
  StampDate(h + kMdxHdrRebuildDate);
  NamePiece(reinterpret_cast<char*>(h + kMdxHdrDataName), 12, t->dataFile.name, 0, 0);
  Put16(h + kMdxHdrUnits, static_cast<uint32_t>(i->units));
  Put16(h + kMdxHdrBlockBytes, static_cast<uint32_t>(i->blockSize));
  h[kMdxHdrProduction] = production ? 1 : 0;
  h[25] = 48;
  h[26] = kMdxTagEntrySize;
  Put16(h + kMdxHdrTagCount, static_cast<uint32_t>(count));
  Put32(h + kMdxHdrNextBlock, static_cast<uint32_t>(kMdxFirstTagBlock + i->units * count));

  // Until every tag is filled the file header stays zero: a file left by a
  // failed creation is refused when opened rather than taken as complete.
  unsigned char area[kMdxFirstTagBlock * kMdxUnit] = {};
  area[529] = 0x01;
  for (int j = 0; j < count; ++j) {
    unsigned char* e = area + kMdxTagTableOffset + j * kMdxTagEntrySize;
    Put32(e, static_cast<uint32_t>(kMdxFirstTagBlock + i->units * j));
  }
  int j = 0;
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag), ++j) {
    unsigned char* e = area + kMdxTagTableOffset + j * kMdxTagEntrySize;
    std::memcpy(e + 4, tag->name, std::strlen(tag->name));
    e[15] = 0x10;
    e[19] = 2;
    e[20] = static_cast<unsigned char>(tag->header.keyType);
  }
  LinkTagNames(area + kMdxTagTableOffset, count);
  if (file4write(&i->file, 0, area, sizeof area) != 0) return -1;

  // Each tag starts as one empty leaf.
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
    int32_t root = i4extend(i);
    if (root < 0) return -1;
    IndexBlock* b = TagTakeBlock(tag, root);
    if (!b) return -1;
    std::memset(b->data, 0, static_cast<std::size_t>(i->blockSize));
    b->changed = 1;
    l4add(&tag->path, b);
    tag->header.root = root;
    if (WriteTagHeader(tag) != 0 || IndexBlockWrite(b) < 0) return -1;
  }
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
    int rc = FillTag(tag);
    if (rc != 0) return rc;
    tag->changed = 1;
    if (t4free_all(tag) < 0) return -1;
  }
  // Every block is written: the header that completes the file takes the
  // change mark of the filling away (a file written behind loses it when
  // its blocks reach the disk), or the next open would rebuild it.
  if (WrittenThrough(i)) Unmark(i);
  i->headerChanged = 1;
  if (IndexStampCount(i) < 0 || i4update_header(i) < 0) return -1;
  if (production) {
    const char one = 1;
    if (file4write(&t->dataFile, 28, &one, 1) != 0) return -1;
    t->hasProductionIndex = 1;
    if (MarkKeyFields(i) < 0) return -1;
  }
  return 0;
}

}  // namespace

IndexFile* i4create(DbfTable* t, const char* name, const DbfTagInfo* defs) {
  NeedTable(t, kMsgI4Create);
  if (!defs) EngineFatal(kErrParameter, kMsgI4Create);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return nullptr;
  char fileName[260];
  IndexName(t, name, fileName, sizeof fileName);
  if (OpenByFileName(t, fileName)) {
    EngineError(s, kErrInfo, MSGID(kMsgIndexOpenAlready));
    return nullptr;
  }
  s->errorCode = 0;
  // The whole table is locked while its index is built (and stays locked).
  // The build reads every record into the record buffer: a change pending
  // there is written first (an exclusive table's lock does not write it).
  if (d4lock_file(t) != 0 || d4update_record(t, 0) != 0) return nullptr;
  IndexFile* i = NewIndexFile(t);
  if (!i) return nullptr;
  // The cache's memory is better spent on the build meanwhile.
  bool cacheWasOn = s->cache.started != 0;
  if (cacheWasOn) d4opt_suspend(s);
  if (file4create(&i->file, s, fileName, 1) != 0) {
    mem4free(s->indexPool, i);
    i = nullptr;
  } else {
    l4add(&t->indexFiles, i);
    int rc = BuildIndex(i, defs, name == nullptr);
    if (rc == 0 && AttachIndex(i) < 0) rc = -1;
    i->stampedAtOpen = 1;
    if (rc != 0) {
      // The file header stays unwritten (see BuildIndex).
      i->headerChanged = 0;
      s->errorCode = kDbfUniqueRefused;
      Discard(i);
      i = nullptr;
    } else {
      t->countSettled = 0;  // built from the records as they are now
    }
  }
  if (cacheWasOn) d4opt_start(s);
  return i;
}

// ------------------------------------------------------------------ closing

namespace {

int LeaveUnsynced(IndexFile* i);
int JoinUnsynced(IndexFile* i);

int CloseIndex(IndexFile* i, bool discard) {
  EngineSettings* s = i->settings;
  DbfTable* t = i->table;
  int result = s->errorCode;
  s->errorCode = 0;
  int32_t attempts = s->lockAttempts;
  s->lockAttempts = -1;
  auto step = [&](int rc) {
    if (rc < 0 || s->errorCode < 0) {
      result = s->errorCode < 0 ? s->errorCode : rc;
      s->errorCode = 0;
    }
  };
  if (i->file.handle >= 0 && i->blockPool) {
    if (!discard) step(d4update(t));
    for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) step(t4free_all(tag));
    if (i->unsyncedHere && !discard) step(LeaveUnsynced(i));
    if (!discard && !i->file.isReadOnly && (i->file.isExclusive || i->locked)) {
      if (WrittenThrough(i)) Unmark(i);
      step(IndexStampCount(i));
      step(SettleWrittenBehind(i));
    }
    step(i4update_header(i));
    step(i4unlock(i));
  }
  while (DbfTag* tag = FirstTag(i)) FreeTag(i, tag);
  if (i->blockPool) mem4release(i->blockPool);
  u4free(i->scratch);
  u4free(i->look);
  i->look = nullptr;
  if (t->indexFiles.current == &i->link) t->indexFiles.current = nullptr;
  if (l4contains(&t->indexFiles, i)) l4remove(&t->indexFiles, i);
  step(file4close(&i->file));
  mem4free(s->indexPool, i);
  s->lockAttempts = attempts;
  s->errorCode = result;
  return result;
}

}  // namespace

int IndexFileClose(IndexFile* i) {
  if (!i || !i->settings) EngineFatal(kErrParameter, kMsgIndexFileClose);
  return CloseIndex(i, false);
}

IndexFile* d4index(DbfTable* t, const char* name) {
  NeedTable(t, kMsgD4Index);
  if (!name || t->settings->errorCode < 0) return nullptr;
  char want[260];
  NamePiece(want, sizeof want, name, 1, 0);
  for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i)) {
    char have[260];
    NamePiece(have, sizeof have, i->file.name, 1, 0);
    if (std::strcmp(have, want) == 0) return i;
  }
  return nullptr;
}

// ------------------------------------------------------------------ updates

int IndexStampCount(IndexFile* i) {
  // Only a header written anyway takes the count: a look under the lock
  // (the check of an open) must not make a stale file look current.
  // The table's lock alone counts where the file is being made under it.
  if (!i->headerChanged || !(i->file.isExclusive || i->locked || i->table->fileLocked) || i->file.isReadOnly)
    return 0;
  int32_t count = d4reccount(i->table);
  if (count < 0) return -1;
  uint32_t kept = static_cast<uint32_t>(count) | kMdxRecordsKept;
  if (Get32(i->header + kMdxHdrRecords) == kept) return 0;
  Put32(i->header + kMdxHdrRecords, kept);
  i->headerChanged = 1;
  return 0;
}

int i4update_header(IndexFile* i) {
  EngineSettings* s = i->settings;
  if (s->errorCode < 0) return -1;
  // The span of the tags' bytes that change: version bytes (offset 20) of
  // the changed tags, has-keys bytes (offset 246) that differ from the file.
  int64_t low = INT64_MAX, high = 0;
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
    if (tag->changed) {
      tag->header.version = static_cast<uint8_t>(tag->header.version + 1);
      low = std::min(low, tag->headerPosition + kMdxVersionOffset);
      high = std::max(high, tag->headerPosition + kMdxVersionOffset + 1);
    }
    if (tag->hasKeys != tag->hasKeysWritten) {
      low = std::min(low, tag->headerPosition + kMdxHasKeysOffset);
      high = std::max(high, tag->headerPosition + kMdxHasKeysOffset + 1);
    }
  }
  // The header goes in the same write when it changed in bytes every other
  // station compares at its look (the count an append stamps): whoever sees
  // it then drops what it holds of every tag, so the tags' version bytes
  // that follow it in the write have nothing to tell first.  The mark byte
  // alone is not such a change: it stays a write of its own, after them.
  bool withHeader = high > 0 && i->headerChanged && LookWritable(i, high) &&
                    std::memcmp(i->look, i->header, kMdxHdrChanging) != 0;
  if (withHeader) {
    PatchLook(i);
    std::memcpy(i->look, i->header, kMdxHeaderSize);
    if (file4write(&i->file, 0, i->look, high) != 0) return -1;
    i->headerChanged = 0;
    for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
      tag->changed = 0;
      tag->hasKeysWritten = tag->hasKeys;
    }
    return 0;
  }
  if (high > 0) {
    if (LookWritable(i, high)) {
      // The bytes between them are the file's as the look holds them, with
      // what this station wrote there since: one write.
      PatchLook(i);
      if (file4write(&i->file, low, i->look + low, high - low) != 0) return -1;
    } else {
      for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
        if (tag->changed) {
          char v = static_cast<char>(tag->header.version);
          if (file4write(&i->file, tag->headerPosition + kMdxVersionOffset, &v, 1) != 0) return -1;
        }
        if (tag->hasKeys != tag->hasKeysWritten) {
          char k = static_cast<char>(tag->hasKeys);
          if (file4write(&i->file, tag->headerPosition + kMdxHasKeysOffset, &k, 1) != 0) return -1;
        }
      }
    }
    for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
      tag->changed = 0;
      tag->hasKeysWritten = tag->hasKeys;
    }
  }
  // The file header last: it is what takes a change mark away.
  if (i->headerChanged) {
    if (file4write(&i->file, 0, i->header, kMdxHeaderSize) != 0) return -1;
    i->headerChanged = 0;
  }
  return 0;
}

int IndexMarkChanging(IndexFile* i) {
  if (i->markedHere) return 0;
  if (i->settings->errorCode < 0) return -1;
  i->header[kMdxHdrChanging] = 1;
  i->markedHere = 1;
  i->headerChanged = 1;
  const char one = 1;
  return WriteThrough(i, kMdxHdrChanging, &one, 1);
}

bool IndexAbandoned(const IndexFile* i) { return i->header[kMdxHdrChanging] != 0 && !i->markedHere; }

int t4update(DbfTag* tag) {
  if (!tag) EngineFatal(kErrParameter, kMsgI4Update);
  if (tag->settings->errorCode < 0) return -1;
  for (List* list : {&tag->path, &tag->released})
    for (void* n = l4first(list); n; n = l4next(list, n))
      if (IndexBlockWrite(static_cast<IndexBlock*>(n)) < 0) return -1;
  if (tag->rootChanged) {
    unsigned char bytes[4];
    Put32(bytes, static_cast<uint32_t>(tag->header.root));
    if (file4write(&tag->index->file, tag->headerPosition, bytes, 4) != 0) return -1;
    tag->rootChanged = 0;
  }
  return 0;
}

int t4free_all(DbfTag* tag) {
  if (!tag) EngineFatal(kErrParameter, kMsgI4Update);
  t4up_to_root(tag);
  int rc = t4update(tag);
  TagDropBlocks(tag, false);
  return rc;
}

int i4update(IndexFile* i) {
  if (!i) EngineFatal(kErrParameter, kMsgI4Update);
  if (i->settings->errorCode < 0) return -1;
  if (!(i->file.isExclusive || i->locked) || i->file.isReadOnly) return 0;
  // Blocks and roots first, the header last: a station that dies on the
  // way leaves the change mark in place.
  i->lastLookUs = 0;
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag))
    if (t4update(tag) < 0) return -1;
  if (WrittenThrough(i)) Unmark(i);
  if (IndexStampCount(i) < 0 || i4update_header(i) < 0) return -1;
  // The first change this station made: from now on the file need not reach
  // the disk with each durable write of the table (the table's sync alone
  // makes it durable; a power cut has the file built again from the table).
  if (i->locked && i->changedUnderLock && !i->unsyncedAsked && !i->unsyncedHere && JoinUnsynced(i) < 0) return -1;
  // Under the lock nobody else changes the file: what this station holds of
  // it is the file now.
  if (i->locked) i->lastLookUs = MonotonicUs();
  return 0;
}

namespace {

// Whether another station holds the live byte of the file (writes it
// without a sync per change and is alive).
bool LiveElsewhere(IndexFile* i) { return platform::DbfRangeHeldElsewhere(i->file.handle, kLockIndexLiveOffset, 1); }

void PutUnsynced(IndexFile* i, unsigned char value) {
  i->header[kMdxHdrUnsynced] = value;
  if (i->look && i->lookEnd > kMdxHdrUnsynced) i->look[kMdxHdrUnsynced] = value;
}

// The boot bytes written at their place, and into the look when it holds
// them.  0 or -1.
int PutBoot(IndexFile* i, const unsigned char* boot) {
  if (file4write(&i->file, kMdxBootOffset, boot, kMdxBootSize) != 0) return -1;
  if (i->look && i->lookEnd >= kMdxBootOffset + kMdxBootSize) std::memcpy(i->look + kMdxBootOffset, boot, kMdxBootSize);
  return 0;
}

// The mark of writes without a sync and the boot bytes as the disk holds
// them now: the mark, then (at kMarkBoot) the boot bytes.  0 or -1.
constexpr int kMarkBoot = int{kMdxBootOffset} - int{kMdxHdrUnsynced};
constexpr int kMarkSpan = kMarkBoot + int{kMdxBootSize};
int ReadMark(IndexFile* i, unsigned char at[kMarkSpan]) {
  if (ReadFromDisk(i, kMdxHdrUnsynced, at, kMarkSpan) != 0) return -1;
  PutUnsynced(i, at[0]);
  return 0;
}

// Whether the boot bytes name this station's boot.
bool OurBoot(const unsigned char* boot) {
  unsigned char mine[kMdxBootSize];
  if (!platform::DbfBootId(mine)) return false;
  static const unsigned char none[kMdxBootSize] = {};
  return std::memcmp(boot, mine, kMdxBootSize) == 0 && std::memcmp(boot, none, kMdxBootSize) != 0;
}

// A shared file this engine wrote last, written through and held under the
// index lock: once the mark of writes without a sync is on the disk (and
// this station shows it is alive), its changes may stay off the disk while
// the table's are brought there.  The boot bytes beside the mark name the
// boot of the stations that write so (zeros once stations of two boots
// do).  1 when this station now writes the file so (what it wrote so far
// brought to the disk), 0 when it keeps a sync per change, -1 on error.
int JoinUnsynced(IndexFile* i) {
  i->unsyncedAsked = 1;
  if (!i->stampedAtOpen || !i->locked || i->file.isExclusive || i->file.isReadOnly || !WrittenThrough(i)) return 0;
  if (platform::DbfShareRange(i->file.handle, kLockIndexLiveOffset, 1) != platform::DbfLockAnswer::Granted) return 0;
  auto giveUp = [&] {
    platform::DbfUnlockRange(i->file.handle, kLockIndexLiveOffset, 1);
    return -1;
  };
  // The mark as the disk has it now that the byte is held: a station that
  // left since the look may have taken it away.
  unsigned char at[kMarkSpan];
  if (ReadMark(i, at) != 0) return giveUp();
  unsigned char mine[kMdxBootSize];
  platform::DbfBootId(mine);
  if (!i->header[kMdxHdrUnsynced]) {
    // The boot first: the mark always stands beside the boot it was set in.
    if (PutBoot(i, mine) != 0) return giveUp();
    PutUnsynced(i, 1);
    const char one = 1;
    if (file4write(&i->file, kMdxHdrUnsynced, &one, 1) != 0) return giveUp();
  } else if (!OurBoot(at + kMarkBoot)) {
    static const unsigned char mixed[kMdxBootSize] = {};
    if (std::memcmp(at + kMarkBoot, mixed, kMdxBootSize) != 0 && PutBoot(i, mixed) != 0) return giveUp();
  }
  if (file4flush(&i->file) != 0) return giveUp();
  i->unsyncedHere = 1;
  return 1;
}

// This station stops writing the file without a sync: what it wrote goes to
// the disk, and the mark goes when the live byte can be taken alone (no
// other station writes so, and none can start meanwhile: a station takes
// the byte shared before it looks at the mark).  The index lock is not
// needed, so that a close never waits for another station.  0 or -1.
int LeaveUnsynced(IndexFile* i) {
  int rc = 0;
  // Closing: no update from here on asks to write the file so again.
  i->unsyncedAsked = 1;
  if (i4update(i) < 0 || file4flush(&i->file) != 0) rc = -1;
  if (rc == 0 &&
      platform::DbfLockRange(i->file.handle, kLockIndexLiveOffset, 1) == platform::DbfLockAnswer::Granted) {
    PutUnsynced(i, 0);
    const char zero = 0;
    if (file4write(&i->file, kMdxHdrUnsynced, &zero, 1) != 0 || file4flush(&i->file) != 0) rc = -1;
  }
  i->unsyncedHere = 0;
  platform::DbfUnlockRange(i->file.handle, kLockIndexLiveOffset, 1);
  return rc;
}

}  // namespace

int IndexCheckUnsynced(IndexFile* i, bool rebuilt) {
  if (!i->header[kMdxHdrUnsynced] || i->unsyncedHere || i->file.isReadOnly) return 0;
  // A station that left since the look may have taken the mark away.
  unsigned char at[kMarkSpan];
  if (ReadMark(i, at) != 0) return -1;
  if (!at[0] || LiveElsewhere(i)) return 0;
  // The stations that wrote so all ended.  Killed in this boot, they left
  // what they wrote in the system's memory, which every station of the boot
  // reads as the file: nothing is missing but a change under way, which the
  // change mark tells (and which was repaired before this check).  The mark
  // stays until a station brings the file to the disk and takes it away.
  if (OurBoot(at + kMarkBoot)) return 0;
  // Another boot (a power cut), stations of another system, or a boot not
  // known: the file may lack what never reached the disk, and is built
  // again from the table, whose changes are on the disk.
  if (!rebuilt && IndexRepairAbandoned(i, true) != 0) return -1;
  if (file4flush(&i->file) != 0) return -1;
  PutUnsynced(i, 0);
  const char zero = 0;
  return file4write(&i->file, kMdxHdrUnsynced, &zero, 1) != 0 || file4flush(&i->file) != 0 ? -1 : 0;
}

int i4flush(IndexFile* i) {
  if (i4update(i) < 0) return -1;
  // Written without a sync per change: a power cut, which ends every
  // station, leaves the mark on the disk, and the next open rebuilds the
  // file from the table, whose changes are on the disk.
  if (i->unsyncedHere) return 0;
  int joined = JoinUnsynced(i);
  if (joined != 0) return joined < 0 ? -1 : 0;
  if (file4flush(&i->file) != 0) return -1;
  return SettleWrittenBehind(i);
}

int i4version_check(IndexFile* i, int keepPosition) { return IndexLook(i, keepPosition, false); }

int IndexLook(IndexFile* i, int keepPosition, bool emptyAllowed) {
  if (!i) EngineFatal(kErrParameter, kMsgI4Update);
  EngineSettings* s = i->settings;
  if (s->errorCode < 0) return -1;
  if (IndexStable(i)) return 0;
  DbfTag* selected = d4tag_selected(i->table);
  if (!keepPosition || !selected || selected->index != i || !l4last(&selected->path)) selected = nullptr;
  bool atEnd = false;
  char key[kMdxMaxKeyLength];
  int32_t recNo = 0;
  if (selected) {
    atEnd = t4eof(selected) != 0;
    recNo = t4recno(selected);
    if (!atEnd && recNo < 0) selected = nullptr;  // not on a key: nothing to keep
  }
  if (selected) {
    if (!atEnd) {
      int keyLen = selected->header.keyLength;
      std::memcpy(key, t4key(selected), static_cast<std::size_t>(keyLen));
      std::memcpy(s->savedKey, key, static_cast<std::size_t>(keyLen));
      std::memcpy(s->savedKey + keyLen, &recNo, 4);
    }
  }

  // The header and every tag's first bytes up to its has-keys byte: in one
  // read when they lie close together at the file's start.
  int64_t before = MonotonicUs();
  int64_t end = LookSpan(i);
  bool whole = end <= kMaxLook && LookRoom(i, end);
  i->lookValid = 0;
  i->lookEnd = 0;
  unsigned char header[kMdxHeaderSize];
  // 0 read, 1 for a file still empty (when allowed), or -1.
  auto read = [&](void* into, int64_t want) {
    if (!emptyAllowed) return ReadFromDisk(i, 0, into, want) != 0 ? -1 : 0;
    int64_t got = FileReadDirect(&i->file, 0, into, want);
    if (s->errorCode < 0) return -1;
    if (got == want) return 0;
    if (got == 0) return 1;
    EngineFileError(s, kErrRead, i->file.name);
    return -1;
  };
  int got = read(whole ? static_cast<void*>(i->look) : header, whole ? end : int64_t{kMdxHeaderSize});
  if (got != 0) return got < 0 ? -1 : 0;
  if (whole) {
    i->lookEnd = static_cast<int32_t>(end);
    std::memcpy(header, i->look, kMdxHeaderSize);
  }
  // A tag's blocks stay while its version, root and has-keys byte are as
  // this station knew them.  Only the blocks known a moment ago are kept: a
  // version byte comes round again after 256 changes, and no station makes
  // that many within the moment.  A header that changed (blocks taken or
  // freed, the file rebuilt) drops every block.  The block cache does not
  // know which tag a block belongs to: it keeps the file's blocks only while
  // every tag stayed as it was.
  bool keep = i->lastLookUs > 0 && MonotonicUs() - i->lastLookUs < kFreshLookUs &&
              std::memcmp(header, i->header, kMdxHdrChanging) == 0;
  bool keepCached = keep;
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
    unsigned char piece[kMdxHasKeysOffset + 1];
    const unsigned char* p = piece;
    if (whole)
      p = i->look + tag->headerPosition;
    else if (ReadFromDisk(i, tag->headerPosition, piece, sizeof piece) != 0)
      return -1;
    auto root = static_cast<int32_t>(Get32(p));
    uint8_t version = p[kMdxVersionOffset], hasKeys = p[kMdxHasKeysOffset];
    bool same = keep && !tag->changed && !tag->rootChanged && tag->header.root >= 0 && root == tag->header.root &&
                version == tag->header.version && (!tag->filter || hasKeys == tag->hasKeys);
    tag->header.version = version;
    if (tag->filter) tag->hasKeys = tag->hasKeysWritten = hasKeys;
    if (!same) TagDropBlocks(tag, false);
    keepCached = keepCached && same;
    if (!tag->rootChanged) tag->header.root = root;
  }
  // Blocks of a shared file are written through, so dropping them loses
  // nothing of this station's.
  if (!keepCached && CacheActive(&i->file) && CacheFlushFile(&i->file, true) < 0) return -1;
  std::memcpy(i->header, header, kMdxHeaderSize);
  i->lookValid = whole ? 1 : 0;
  i->lastLookUs = before;
  // The selected tag's cursor stands where it stood when its blocks stayed.
  if (!selected || l4last(&selected->path)) return 0;
  if (atEnd) {
    if (t4bottom(selected) < 0) return -1;
    IndexBlock* b = t4block(selected);
    b->keyOn = b4num_keys(b);
    return 0;
  }
  return t4go(selected, key, recNo) < 0 ? -1 : 0;
}

int TagDescentHeld(DbfTag* tag) {
  IndexFile* i = tag->index;
  // The header and the tag's first bytes: in one read when they lie close.
  constexpr int64_t kOneRead = 16384;
  static unsigned char bytes[kOneRead];
  int64_t tagAt = tag->headerPosition;
  const unsigned char* header = bytes;
  const unsigned char* first = bytes + tagAt;
  if (tagAt + kMdxKeyExprOffset <= kOneRead) {
    if (ReadFromDisk(i, 0, bytes, tagAt + kMdxKeyExprOffset) != 0) return -1;
  } else {
    if (ReadFromDisk(i, 0, bytes, kMdxHeaderSize) != 0 ||
        ReadFromDisk(i, tagAt, bytes + kMdxHeaderSize, kMdxKeyExprOffset) != 0)
      return -1;
    first = bytes + kMdxHeaderSize;
  }
  if (header[kMdxHdrChanging] || std::memcmp(header, i->header, kMdxHdrChanging) != 0) return 0;
  if (first[kMdxVersionOffset] != tag->header.version) return 0;
  return tag->header.root < 0 || static_cast<int32_t>(Get32(first)) == tag->header.root ? 1 : 0;
}

// ------------------------------------------------------------------ free chain

int32_t i4extend(IndexFile* i) {
  if (!i) EngineFatal(kErrParameter, kMsgI4Extend);
  EngineSettings* s = i->settings;
  if (s->errorCode < 0) return -1;
  unsigned char* h = i->header;
  auto head = static_cast<int32_t>(Get32(h + kMdxHdrFreeChain));
  auto next = static_cast<int32_t>(Get32(h + kMdxHdrNextBlock));
  i->headerChanged = 1;
  if (head == 0) {
    Put32(h + kMdxHdrNextBlock, static_cast<uint32_t>(next + i->units));
    return next;
  }
  // A chain that leads outside the B-tree area would hand out a header.
  int32_t first = kMdxFirstTagBlock + i->units * Get16(h + kMdxHdrTagCount);
  unsigned char link[4];
  if (head < first || head >= next || file4read(&i->file, static_cast<int64_t>(head) * kMdxUnit + 4, link, 4) != 4) {
    if (s->errorCode >= 0) EngineError(s, kErrIndexBad, i->file.name, MSGID(kMsgBrokenBlock));
    return -1;
  }
  std::memcpy(h + kMdxHdrFreeChain, link, 4);
  return head;
}

int i4shrink(IndexFile* i, int32_t blockNo) {
  if (!i) EngineFatal(kErrParameter, kMsgI4Extend);
  if (i->settings->errorCode < 0) return -1;
  if (file4write(&i->file, static_cast<int64_t>(blockNo) * kMdxUnit + 4, i->header + kMdxHdrFreeChain, 4) != 0)
    return -1;
  Put32(i->header + kMdxHdrFreeChain, static_cast<uint32_t>(blockNo));
  i->headerChanged = 1;
  return 0;
}

int d4free_blocks(DbfTable* t) {
  NeedTable(t, kMsgD4Index);
  int rc = 0;
  for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i))
    for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag))
      if (t4free_all(tag) < 0) rc = -1;
  return rc;
}

// ------------------------------------------------------------------ tags

namespace {

DbfTag* FindTag(IndexFile* i, const char* want) {
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag))
    if (std::strncmp(tag->name, want, 10) == 0) return tag;
  return nullptr;
}

void TagWanted(const char* name, char* want) {
  std::snprintf(want, 11, "%s", name);
  for (int n = static_cast<int>(std::strlen(want)); n > 0 && want[n - 1] == ' '; --n) want[n - 1] = 0;
  c4upper(want);
}

DbfTag* Missing(EngineSettings* s, const char* name) {
  if (s->tagNameErrors) EngineError(s, kErrTagName, name);
  return nullptr;
}

}  // namespace

DbfTag* i4tag(IndexFile* i, const char* name) {
  if (!i || !name) EngineFatal(kErrParameter, kMsgI4Tag);
  if (i->settings->errorCode < 0) return nullptr;
  char want[11];
  TagWanted(name, want);
  DbfTag* tag = FindTag(i, want);
  return tag ? tag : Missing(i->settings, name);
}

DbfTag* d4tag(DbfTable* t, const char* name) {
  NeedTable(t, kMsgD4Tag);
  if (!name) EngineFatal(kErrParameter, kMsgD4Tag);
  if (t->settings->errorCode < 0) return nullptr;
  char want[11];
  TagWanted(name, want);
  for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i))
    if (DbfTag* tag = FindTag(i, want)) return tag;
  return Missing(t->settings, name);
}

void d4tag_select(DbfTable* t, DbfTag* tag) {
  NeedTable(t, kMsgD4TagSelect);
  if (!tag) {
    t->indexFiles.current = nullptr;
    return;
  }
  if (!tag->index || tag->index->table != t) EngineFatal(kErrParameter, kMsgD4TagSelect);
  t->indexFiles.current = &tag->index->link;
  tag->index->tags.current = &tag->link;
}

DbfTag* d4tag_selected(DbfTable* t) {
  NeedTable(t, kMsgD4TagSelect);
  auto* i = reinterpret_cast<IndexFile*>(t->indexFiles.current);
  return i ? reinterpret_cast<DbfTag*>(i->tags.current) : nullptr;
}

DbfTag* d4tag_default(DbfTable* t) {
  if (DbfTag* tag = d4tag_selected(t)) return tag;
  IndexFile* i = FirstIndex(t);
  return i ? FirstTag(i) : nullptr;
}

DbfTag* d4tag_next(DbfTable* t, DbfTag* tag) {
  NeedTable(t, kMsgD4TagNext);
  IndexFile* i = tag ? tag->index : FirstIndex(t);
  DbfTag* next = tag ? NextTag(i, tag) : (i ? FirstTag(i) : nullptr);
  while (!next && i) {
    i = NextIndex(t, i);
    next = i ? FirstTag(i) : nullptr;
  }
  return next;
}

DbfTag* d4tag_prev(DbfTable* t, DbfTag* tag) {
  NeedTable(t, kMsgD4TagNext);
  IndexFile* i = tag ? tag->index : static_cast<IndexFile*>(l4last(&t->indexFiles));
  auto prevTag = [](IndexFile* f, DbfTag* g) { return static_cast<DbfTag*>(l4prev(&f->tags, g)); };
  DbfTag* prev = tag ? prevTag(i, tag) : (i ? prevTag(i, nullptr) : nullptr);
  while (!prev && i) {
    i = static_cast<IndexFile*>(l4prev(&t->indexFiles, i));
    prev = i ? prevTag(i, nullptr) : nullptr;
  }
  return prev;
}
