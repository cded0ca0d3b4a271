#include "env/dbf/dbf_write.h"

#include <cstring>
#include <utility>
#include <vector>

#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"

namespace {

enum : unsigned { kMsgAppendNotStarted = 50377 };

void NeedTable(const DbfTable* t, unsigned op) {
  if (!t || !t->settings) EngineFatal(kErrParameter, op);
}

IndexFile* FirstIndex(DbfTable* t) { return static_cast<IndexFile*>(l4first(&t->indexFiles)); }
IndexFile* NextIndex(DbfTable* t, IndexFile* i) { return static_cast<IndexFile*>(l4next(&t->indexFiles, i)); }

// Every tag of every index file of the table, in order.
std::vector<DbfTag*> Tags(DbfTable* t) {
  std::vector<DbfTag*> tags;
  for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i))
    for (void* n = l4first(&i->tags); n; n = l4next(&i->tags, n)) tags.push_back(static_cast<DbfTag*>(n));
  return tags;
}

// Writes what changed in the table's index files (those it holds locked).
void WriteIndexes(DbfTable* t) {
  for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i)) i4update(i);
}

// What a write changes in one tag.
struct KeyChange {
  DbfTag* tag;
  int oldIn, newIn;  // the old and the new record belong in the tag
  char oldKey[kMdxMaxKeyLength];
  char newKey[kMdxMaxKeyLength];
};

// The key and filter result of the record the table's buffer holds now:
// the filter's answer (1 without a filter), or -1.
int KeyOf(DbfTag* tag, char* key) {
  int in = 1;
  if (tag->filter) {
    in = expr4true(tag->filter);
    if (in < 0) return -1;
  }
  char* k;
  int len = expr4key(tag->expr, &k);
  if (len < 0) return -1;
  if (len != tag->header.keyLength || len > kMdxMaxKeyLength) EngineFatal(kErrResult, kMsgD4WriteKeys);
  std::memcpy(key, k, static_cast<std::size_t>(len));
  return in;
}

}  // namespace

int d4changed(DbfTable* t, int flag) {
  NeedTable(t, kMsgD4Changed);
  int previous = t->recordChanged;
  if (flag >= 0) t->recordChanged = flag > 0 ? 1 : 0;
  return previous;
}

// ------------------------------------------------------------------ writing

namespace {

// The key changes of writing the buffer as record n (d4write_keys).  When it
// locked the index files itself, *lockedHere says so and they stay locked:
// the caller releases them once the record is written too, so that until
// then the change mark stands for the whole change.
int WriteKeys(DbfTable* t, int32_t n, bool* locked) {
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  t->bof = 0;
  t->eof = 0;
  s->accessMask |= kAccessWriteKeys;
  int rc = d4lock(t, n);
  if (rc != 0) return rc;
  if (!FirstIndex(t)) return 0;
  if (d4read_old(t, n) < 0) return -1;
  if (std::memcmp(t->oldRecord, t->record, t->recordWidth) == 0) return 0;

  std::vector<DbfTag*> tags = Tags(t);
  std::vector<KeyChange> changes(tags.size());
  for (std::size_t k = 0; k < tags.size(); ++k) {
    KeyChange& c = changes[k];
    c.tag = tags[k];
    c.newIn = KeyOf(c.tag, c.newKey);
    // The old key comes from the stored copy: the expressions read the
    // record through the table's buffer pointer.
    std::swap(t->record, t->oldRecord);
    c.oldIn = c.newIn < 0 ? -1 : KeyOf(c.tag, c.oldKey);
    std::swap(t->record, t->oldRecord);
    if (c.newIn < 0 || c.oldIn < 0) return -1;
  }

  bool& lockedHere = *locked;
  rc = 0;
  std::size_t k = 0;
  for (; k < changes.size(); ++k) {
    KeyChange& c = changes[k];
    int keyLen = c.tag->header.keyLength;
    if (c.oldIn == c.newIn && std::memcmp(c.oldKey, c.newKey, static_cast<std::size_t>(keyLen)) == 0) {
      // Nothing to do in this tag; the undo must not touch it either.
      c.oldIn = c.newIn = 0;
      continue;
    }
    if (!lockedHere && !d4lock_test_index(t)) {
      rc = d4lock_index(t);
      if (rc != 0) break;
      lockedHere = true;
    }
    if (c.oldIn) {
      int removed = t4remove(c.tag, c.oldKey, n);
      if (removed < 0) {
        rc = -1;
        break;
      }
    }
    if (c.newIn) {
      int added = t4add(c.tag, c.newKey, n);
      if (added == kDbfUniqueSkipped) {
        c.newIn = 0;  // not in the tag: nothing to take back
        continue;
      }
      if (added != 0) {
        rc = added == kDbfUniqueRefused || added == kErrUnique ? added : -1;
        // This tag gets its old key back; the tags before it lose the new
        // key and get the old one back.
        int32_t saved = s->errorCode;
        s->errorCode = 0;
        if (c.oldIn) t4add(c.tag, c.oldKey, n);
        for (std::size_t j = k; j-- > 0;) {
          KeyChange& b = changes[j];
          if (b.newIn) t4remove(b.tag, b.newKey, n);
          if (b.oldIn) t4add(b.tag, b.oldKey, n);
        }
        // The undone blocks reach the file while the error is put aside
        // (with it in place nothing would be written).
        WriteIndexes(t);
        if (lockedHere) d4unlock_index(t);
        lockedHere = false;
        s->errorCode = saved;
        break;
      }
    }
  }
  t->oldRecNo = -1;
  t->oldUnderLock = 0;
  return rc;
}

}  // namespace

int d4write_keys(DbfTable* t, int32_t n) {
  NeedTable(t, kMsgD4WriteKeys);
  bool lockedHere = false;
  int rc = WriteKeys(t, n, &lockedHere);
  if (lockedHere && d4unlock_index(t) < 0 && rc == 0) rc = -1;
  return rc;
}

int d4write_data(DbfTable* t, int32_t n) {
  NeedTable(t, kMsgD4WriteData);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  int rc = d4lock(t, n);
  if (rc != 0) return rc;
  t->recordChanged = 0;
  t->headerChanged = 1;
  DbfForgetReadAhead(t);
  return file4write(&t->dataFile, d4record_position(t, n), t->record, t->recordWidth) == 0 ? 0 : -1;
}

int d4write(DbfTable* t, int32_t n) {
  NeedTable(t, kMsgD4Write);
  if (t->settings->errorCode < 0) return -1;
  // The index files the key changes locked stay locked until the record is
  // written: a station dying in between leaves the change mark behind.
  bool lockedHere = false;
  int rc = WriteKeys(t, n, &lockedHere);
  if (auto crash = t->settings->crashPoint; crash && rc == 0) {
    // The blocks of a change of keys reach the file (as a station dying now
    // may leave them), the record and the end of the change not yet.
    bool changing = false;
    for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i)) changing = changing || i->markedHere;
    if (changing) {
      for (DbfTag* tag : Tags(t)) t4update(tag);
      crash(kCrashWriteKeys);
    }
  }
  if (rc == 0) rc = d4write_data(t, n);
  if (lockedHere && d4unlock_index(t) < 0 && rc == 0) rc = -1;
  return rc;
}

int d4update_record(DbfTable* t, int releaseLocks) {
  NeedTable(t, kMsgD4UpdateRecord);
  if (t->settings->errorCode < 0) return -1;
  int rc = 0;
  if (t->recordChanged) {
    if (t->recNo <= 0 || t->eof)
      t->recordChanged = 0;
    else
      rc = d4write(t, t->recNo);
  }
  t->oldRecNo = -1;
  t->oldUnderLock = 0;
  if (releaseLocks && d4unlock_records(t) < 0 && rc == 0) rc = -1;
  return rc;
}

int d4update(DbfTable* t) {
  NeedTable(t, kMsgD4Update);
  int rc = d4update_record(t, 0);
  for (DbfTag* tag : Tags(t))
    if (t4update(tag) < 0) rc = -1;
  return rc != 0 ? -1 : 0;
}

int d4flush(DbfTable* t) {
  NeedTable(t, kMsgD4Flush);
  int rc = d4update_record(t, 0);
  // An index written without a sync per change need not reach the disk
  // before the table (a power cut leaves its mark there, and the next open
  // rebuilds it from the table): the disk takes the table's changes while
  // such an index hands its blocks to the system, and the table's sync then
  // waits only for what is left of them.
  bool unsynced = false;
  for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i))
    if (i->unsyncedHere) unsynced = true;
  if (unsynced) {
    file4start_flush(&t->dataFile);
    for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i))
      if (i->unsyncedHere && i4update(i) < 0) rc = -1;
  }
  if (file4flush(&t->dataFile) != 0) rc = -1;
  for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i))
    if (i4flush(i) < 0) rc = -1;
  return rc != 0 ? -1 : 0;
}

int d4flush_files(EngineSettings* s) {
  if (!s) EngineFatal(kErrParameter, kMsgD4FlushFiles);
  int rc = 0;
  for (void* n = l4first(&s->openTables); n; n = l4next(&s->openTables, n)) {
    int r = d4flush(static_cast<DbfTable*>(n));
    if (r != 0) rc = r;
  }
  return rc;
}

// ------------------------------------------------------------------ appending

int d4append_start(DbfTable* t, int) {
  NeedTable(t, kMsgD4AppendStart);
  if (t->settings->errorCode < 0) return -1;
  int rc = d4update_record(t, 1);
  if (rc != 0) return rc;
  if (!t->fileLocked && d4unlock_data(t) < 0) return -1;
  t->recNo = 0;
  return 0;
}

int d4append_data(DbfTable* t) {
  NeedTable(t, kMsgD4AppendData);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  int32_t count = d4reccount(t);
  if (count < 0) return -1;
  int32_t n = count + 1;
  DbfForgetReadAhead(t);
  // The record and the end-of-file byte in one write.
  char kept = t->record[t->recordWidth];
  t->record[t->recordWidth] = 0x1A;
  int rc = file4write(&t->dataFile, d4record_position(t, n), t->record, t->recordWidth + 1);
  t->record[t->recordWidth] = kept;
  if (rc != 0) return -1;
  t->recNo = n;
  t->recordChanged = 0;
  t->headerChanged = 1;
  if (DbfCountTrusted(t)) t->header.recordCount = n;
  return 0;
}

int d4append(DbfTable* t) {
  NeedTable(t, kMsgD4Append);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  if (t->recNo != 0) {
    EngineError(s, kErrResult, "d4append()", MSGID(kMsgAppendNotStarted));
    return -1;
  }
  s->accessMask |= kAccessAppend;
  bool appendHere = !d4lock_test_append(t);
  int rc = d4lock_append(t);
  if (rc != 0) return rc;
  auto releaseAppend = [&] {
    if (appendHere && d4unlock_append(t) < 0 && rc == 0) rc = -1;
  };

  // The count comes from the disk, under the append lock, and the new
  // record's lock is taken before the number is used.
  t->header.recordCount = -1;
  int32_t savedThrough = s->cache.readThrough;
  s->cache.readThrough = 1;
  int32_t count = d4reccount(t);
  s->cache.readThrough = savedThrough;
  if (count < 0) {
    rc = -1;
    releaseAppend();
    return rc;
  }
  // A file that holds more records than its count says: one more is an
  // append whose station died before it wrote the count, and this append
  // takes its place; more are records the count lost, which an append
  // would overwrite.  The count this station's own last append wrote, found
  // again, says that no append came since but perhaps one that died before
  // its count: the file's length need not be asked.
  if (count != t->appendedCount) {
    int64_t length = file4len(&t->dataFile);
    int64_t whole = length < t->header.headerLength ? 0 : (length - t->header.headerLength) / t->recordWidth;
    if (length >= 0 && whole > int64_t{count} + 1) DbfReportDamaged(t, whole, count);
    if (length < 0 || whole > int64_t{count} + 1) {
      rc = -1;
      releaseAppend();
      return rc;
    }
  }
  int32_t n = count + 1;
  bool recordHere = !d4lock_test(t, n);
  rc = d4lock(t, n);
  if (rc != 0) {
    releaseAppend();
    return rc;
  }
  t->bof = 0;
  t->eof = 0;
  t->recordChanged = 0;
  t->recNo = n;

  // A failed append leaves no trace: no keys, no record lock of a record
  // that does not exist, and the table back in appending.
  bool indexHere = false;
  auto fail = [&](int result) {
    rc = result;
    t->recNo = 0;
    if (indexHere) d4unlock_index(t);
    if (recordHere) d4unlock_records(t);
    releaseAppend();
    return rc;
  };
  if (!d4lock_test_index(t)) {
    int locked = d4lock_index(t);
    if (locked != 0) return fail(locked);
    indexHere = true;
  }
  std::vector<DbfTag*> tags = Tags(t);
  auto takeBack = [&](std::size_t upTo) {
    int32_t saved = s->errorCode;
    s->errorCode = 0;
    for (std::size_t j = upTo; j-- > 0;) t4remove_calc(tags[j], n);
    // The keys taken back reach the file while the error is put aside.
    WriteIndexes(t);
    if (indexHere) d4unlock_index(t);
    indexHere = false;
    s->errorCode = saved;
  };
  // Every index file's header takes the new count, also where no tag takes
  // the record.
  for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i)) i->headerChanged = 1;
  // A key a unique tag refuses is found before anything is written: such an
  // append leaves no trace, and once the record is written no tag refuses
  // it (nobody else changes the index meanwhile).
  for (DbfTag* tag : tags) {
    int refused = t4add_refused(tag);
    if (refused != 0) {
      takeBack(0);
      return fail(refused);
    }
  }
  // The change mark goes on every index file before the count: a station
  // dying between its count and its keys leaves the mark, and the next
  // station to lock the index rebuilds it.
  for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i))
    if (l4first(&i->tags) && IndexMarkChanging(i) < 0) {
      takeBack(0);
      return fail(-1);
    }

  // The record and its count reach the system before the keys go in (and
  // before the append answers, also when the data file is written behind),
  // and the record goes first: a station dying between the two leaves a
  // record past the count, which the next open cuts off, never a count past
  // the records, which is damage.  An append flushed at once starts the
  // disk on them here, so that the disk works while the keys are added.
  // The index follows them (or, written behind, carries the change mark
  // until it is flushed).
  bool behind = CacheActive(&t->dataFile) && t->dataFile.writeBehind;
  auto recordBack = [&] {
    // The count goes back to the records the file held: a record that
    // never got its keys is not counted by a later header write, and the
    // file ends where it ended.
    t->header.recordCount = n - 1;
    int64_t end = d4record_position(t, n);
    const char eof = 0x1A;
    if (d4update_header(t, 1, 1) == 0 && (!behind || CacheFlushFile(&t->dataFile, false) == 0) &&
        file4write(&t->dataFile, end, &eof, 1) == 0)
      file4len_set(&t->dataFile, end + 1);
  };
  if (d4append_data(t) != 0 || (behind && CacheFlushFile(&t->dataFile, false) < 0)) {
    t->header.recordCount = n - 1;
    takeBack(0);
    return fail(-1);
  }
  if (d4update_header(t, 1, 1) != 0 || (behind && CacheFlushFile(&t->dataFile, false) < 0)) {
    int32_t saved = s->errorCode;
    s->errorCode = 0;
    recordBack();
    s->errorCode = saved;
    takeBack(0);
    return fail(-1);
  }
  if (t->flushingAppend) file4start_flush(&t->dataFile);
  for (std::size_t k = 0; k < tags.size(); ++k) {
    int added = t4add_calc(tags[k], n);
    if (added == 0 || added == kDbfUniqueSkipped) continue;
    int32_t saved = s->errorCode;
    s->errorCode = 0;
    recordBack();
    s->errorCode = saved;
    takeBack(k);
    return fail(added);
  }
  t->appendedCount = n;
  if (auto crash = s->crashPoint) crash(kCrashAppendKeys);
  if (indexHere && d4unlock_index(t) < 0 && rc == 0) rc = -1;
  releaseAppend();
  return rc;
}

int d4append_blank(DbfTable* t) {
  NeedTable(t, kMsgD4AppendBlank);
  int rc = d4append_start(t, 0);
  if (rc != 0) return rc;
  std::memset(t->record, ' ', t->recordWidth);
  return d4append(t);
}
