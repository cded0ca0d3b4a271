#include "env/dbf/dbf_nav.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/program/progress.h"

namespace {

// The log line of an incomplete record read.
enum : unsigned { kLcShortRead = 1024 };
enum : unsigned { kMsgNoCurrentRecord = 50256 };
constexpr uint32_t kShortReadFlags = kLogShowLines | kLogError | kLogFormat;  // 1042

void NeedTable(const DbfTable* t, unsigned op) {
  if (!t || !t->settings) EngineFatal(kErrParameter, op);
}

// Runs a call with goErrors off, so that an incomplete read answers 5.
template <class F>
int Quietly(EngineSettings* s, F call) {
  int32_t saved = s->goErrors;
  s->goErrors = 0;
  int rc = call();
  s->goErrors = saved;
  return rc;
}

bool InRecordLocks(const DbfTable* t, int32_t n) {
  for (int32_t i = 0; i < t->lockCount; ++i)
    if (t->locks[i] == n) return true;
  return false;
}

// Runs a call with the cache reading clean blocks of shared files from the
// disk again.
template <class F>
int Through(EngineSettings* s, F call) {
  int32_t saved = s->cache.readThrough;
  s->cache.readThrough = 1;
  int rc = call();
  s->cache.readThrough = saved;
  return rc;
}

void BlankBuffer(DbfTable* t) { std::memset(t->record, ' ', t->recordWidth); }

// Moves in record-number order read the records that follow (or precede)
// in one read of this many bytes.  A record read ahead serves only as long
// as a cached block of a shared file does (kSharedBlockFreshUs, and not
// past a CacheReadSharedAgain): a pass over
// a table takes records from one read within microseconds, while a pass
// that stops at each record reads it anew, so that no read shows a record
// older than a plain read just before would.
constexpr uint32_t kAheadBytes = 16384;

// Record n from the records read ahead into the buffer; false when they do
// not hold it (or are too old).
bool CopyFromAhead(DbfTable* t, int32_t n, char* buffer) {
  if (t->aheadCount <= 0 || n < t->aheadFirst || n - t->aheadFirst >= t->aheadCount) return false;
  if (CacheNowUs() - t->aheadAtUs >= kSharedBlockFreshUs || t->aheadAtUs <= t->settings->cache.sharedReadFromUs) {
    t->aheadCount = 0;
    return false;
  }
  std::memcpy(buffer, t->ahead + static_cast<std::size_t>(n - t->aheadFirst) * t->recordWidth, t->recordWidth);
  return true;
}

// Record n into the record buffer from the records read ahead.
bool FromAhead(DbfTable* t, int32_t n) {
  if (!CopyFromAhead(t, n, t->record)) return false;
  t->recNo = n;
  return true;
}

// Reads the records from n on in the direction (1 forward, -1 backward)
// that fit the read-ahead buffer, and takes record n from them: false when
// record n is not whole on the disk or nothing can be read ahead (the
// caller then reads it alone, with that read's answers).
bool ReadAheadOf(DbfTable* t, int32_t n, int direction) {
  EngineSettings* s = t->settings;
  t->aheadCount = 0;
  auto per = static_cast<int32_t>(kAheadBytes / t->recordWidth);
  if (per < 4 || n < 1) return false;
  if (!t->ahead && !(t->ahead = static_cast<char*>(u4alloc(kAheadBytes)))) return false;
  // Records past the count are another station's appends at work, and the
  // system may show one of them half written (the file already as long as
  // the whole write, its first bytes not there yet): of a file others write,
  // only the records counted before the read are kept, since a record
  // reaches the file before its count does.
  int32_t counted = INT32_MAX;
  if (!t->dataFile.isExclusive) {
    counted = d4reccount(t);
    if (counted < 0 || n > counted) return false;
  }
  int32_t first = direction > 0 ? n : std::max<int32_t>(1, n - per + 1);
  int64_t at = CacheNowUs();
  int64_t got = file4read(&t->dataFile, d4record_position(t, first), t->ahead,
                          static_cast<int64_t>(per) * t->recordWidth);
  if (s->errorCode < 0) return false;
  t->aheadFirst = first;
  t->aheadCount = static_cast<int32_t>(std::min<int64_t>(got / t->recordWidth, int64_t{counted} - first + 1));
  t->aheadAtUs = at;
  return true;
}

bool FillAhead(DbfTable* t, int32_t n, int direction) { return ReadAheadOf(t, n, direction) && FromAhead(t, n); }

// Whether a read of record n without a lock may take records read ahead:
// from a file the cache does not hold, with no lock of this station on the
// record (the whole file of an exclusive table is nobody else's).
bool AheadAllowed(DbfTable* t, int32_t n) {
  return n >= 1 && !t->dataFile.attached &&
         (t->dataFile.isExclusive || t->dataFile.isReadOnly || !d4lock_test(t, n));
}

// 1 when record r lies within the table as this station knows it (the last
// count read, else the count read now), 0 when it lies past the end (a
// record another station is still appending, or an entry left behind), -1
// on error.
int WithinCount(DbfTable* t, int32_t r) {
  if (r <= 0) return 0;
  if (r <= t->lastCount) return 1;
  // The count comes from the disk: a clean cached block of a file other
  // stations append to holds the count of the moment it was read, older
  // than an entry this station has just read from the index.
  int32_t count = Through(t->settings, [&] { return d4reccount(t); });
  if (count < 0) return -1;
  return r <= count ? 1 : 0;
}

// The record number at the tag's cursor, moving the cursor on in the
// direction while its entry points past the end of the table: the number, 0
// when no entry is left, -1 on error.
int32_t UsableRecNo(DbfTable* t, DbfTag* tag, int direction) {
  for (;;) {
    int32_t r = t4recno(tag);
    int within = WithinCount(t, r);
    if (within < 0) return -1;
    if (within) return r;
    if (t4skip(tag, direction) != direction) return t->settings->errorCode < 0 ? -1 : 0;
  }
}

int GoRecord(DbfTable* t, int32_t n, int direction);

// The index files looked at within the IndexCheckOnce scopes alive.  The
// engine runs in one thread.
struct CheckOnceState {
  int depth = 0;
  int count = 0;
  const IndexFile* checked[16] = {};
};
CheckOnceState g_checkOnce;

// The look at other stations' changes of a move (i4version_check), taken
// once per IndexCheckOnce scope.
int VersionCheck(IndexFile* index, int keepPosition) {
  CheckOnceState& c = g_checkOnce;
  if (c.depth > 0)
    for (int k = 0; k < c.count; ++k)
      if (c.checked[k] == index) return 0;
  int rc = i4version_check(index, keepPosition);
  if (rc == 0 && c.depth > 0 && c.count < static_cast<int>(std::size(c.checked))) c.checked[c.count++] = index;
  return rc;
}

// The end position for an order that holds no record this station can see.
int EmptyOrder(DbfTable* t) {
  t->bof = 1;
  return d4go_eof(t);
}

// d4top / d4bottom along a tag.
int TagEdge(DbfTable* t, DbfTag* tag, bool first) {
  int rc = d4update_record(t, 1);
  if (rc != 0) return rc;
  if (VersionCheck(tag->index, 0) < 0) return -1;
  if ((first ? t4top(tag) : t4bottom(tag)) < 0) return -1;
  if (t4eof(tag)) return EmptyOrder(t);
  int32_t r = UsableRecNo(t, tag, first ? 1 : -1);
  if (r < 0) return -1;
  if (r == 0) return EmptyOrder(t);
  return d4go(t, r);
}

// d4top / d4bottom in record-number order.
int RecordEdge(DbfTable* t, bool first) {
  EngineSettings* s = t->settings;
  int32_t target = 1;
  if (!first) {
    target = d4reccount(t);
    if (target < 0) return -1;
  }
  if (target >= 1) {
    int rc = Quietly(s, [&] { return d4go(t, target); });
    if (rc <= 0) return rc;
    // Missing or locked: with records in the table, once more with the
    // normal settings, whose answer counts.
    int32_t count = d4reccount(t);
    if (count < 0) return -1;
    if (count > 0) return d4go(t, first ? 1 : count);
  }
  return EmptyOrder(t);
}

int TagSkip(DbfTable* t, DbfTag* tag, int32_t n) {
  EngineSettings* s = t->settings;
  if (t->eof) {
    if (n >= 0) return d4go_eof(t);
    int rc = d4bottom(t);
    if (rc == kDbfEof) return kDbfBof;
    if (rc != 0) return rc;
    ++n;
  }
  t->bof = 0;
  int rc = d4update_record(t, 1);
  if (rc != 0) return rc;
  if (VersionCheck(tag->index, 1) < 0) return -1;
  if (n == 0) return 0;

  // The cursor goes onto the current record's entry; when the record has
  // none (its key is not in the tag) it stands on the entry after that
  // place, which is one step forward already.
  bool steppedOn = false;
  if (t4recno(tag) != t->recNo) {
    rc = d4read(t, t->recNo, t->record);
    if (rc != 0) return rc < 0 ? -1 : rc;
    char* key;
    if (expr4key(tag->expr, &key) < 0) return -1;
    char copy[kMdxMaxKeyLength];
    std::memcpy(copy, key, tag->header.keyLength);
    // A record the tag's filter leaves out (one just deleted, in a tag of
    // the records not deleted) has no entry: the move goes on from where
    // this station removed it, else from its place among its key's entries.
    int in = tag->filter ? expr4true(tag->filter) : 1;
    if (in < 0) return -1;
    int direction = n < 0 ? -1 : 1;
    rc = in ? t4go_toward(tag, copy, t->recNo, direction) : t4go_removed(tag, copy, t->recNo, direction);
    if (rc < 0) return -1;
    if (rc != 0 && n > 0) {
      --n;
      steppedOn = true;
    }
  }

  int32_t moved = t4skip(tag, n);
  if (s->errorCode < 0) return -1;
  if (n > 0 && moved < n) return d4go_eof(t);
  if (t4eof(tag)) {
    if (!steppedOn) t->bof = 1;
    return d4go_eof(t);
  }
  int32_t r = UsableRecNo(t, tag, n < 0 ? -1 : 1);
  if (r < 0) return -1;
  if (r == 0) {
    // Forward: nothing usable follows, as past the last key.
    if (n >= 0) return d4go_eof(t);
    // Backward: every entry before the cursor points past the end, so the
    // first usable entry is the first record, which stays current.
    r = UsableRecNo(t, tag, 1);
    if (r < 0) return -1;
    if (r == 0) return EmptyOrder(t);
    rc = d4go(t, r);
    if (rc != 0) return rc;
    t->bof = 1;
    return kDbfBof;
  }
  rc = d4go(t, r);
  if (rc != 0) return rc;
  if (n < 0 && moved > n) {
    t->bof = 1;
    return kDbfBof;
  }
  return 0;
}

int RecordSkip(DbfTable* t, int32_t n) {
  EngineSettings* s = t->settings;
  t->bof = 0;
  s->accessMask |= kAccessGo;
  int64_t wide = static_cast<int64_t>(t->recNo) + n;
  auto target = static_cast<int32_t>(wide > INT32_MAX ? INT32_MAX : wide < -1 ? -1 : wide);
  if (target > 0) {
    int rc = Quietly(s, [&] { return GoRecord(t, target, n < 0 ? -1 : 1); });
    if (rc != kDbfMissing) return rc;
  }
  int32_t count = d4reccount(t);
  if (count < 0) return -1;
  if (target > 0 && target <= count) return d4go(t, target);
  if (target <= 0 && count > 0) {
    int rc = d4go(t, 1);
    if (rc != 0) return rc;
    t->bof = 1;
    return kDbfBof;
  }
  if (count == 0) {
    int rc = d4go_eof(t);
    if (rc != kDbfEof) return rc;
    t->bof = 1;
    return n < 0 ? kDbfBof : kDbfEof;
  }
  return d4go_eof(t);
}

// Completes a seek of `want` (compared over `length` bytes) in the tag.
int SeekKey(DbfTable* t, DbfTag* tag, const char* want, int length) {
  EngineSettings* s = t->settings;
  if (VersionCheck(tag->index, 0) < 0) return -1;
  // An empty text is a prefix of every key: the first key answers.
  int found = length > 0 ? t4seek(tag, want, length) : t4top(tag);
  if (found < 0) return -1;
  if (found == kDbfLocked) return found;
  if (t4eof(tag)) return d4go_eof(t);
  if (d4lock_test_file(t)) {
    // Nobody else changes the table: the entry is the record's.
    int rc = d4go(t, t4recno(tag));
    return rc == 0 ? found : rc;
  }
  int keyLen = tag->header.keyLength;
  for (int attempt = 0;; ++attempt) {
    // The entry counts only when its record carries the entry's key; an
    // entry pointing past the end, or to a record another station has
    // changed since, is passed over.
    int32_t r = t4recno(tag);
    int within = WithinCount(t, r);
    if (within < 0) return -1;
    // A record whose key disagrees with its entry is read once more from
    // the disk: the cache may hold it as it was before another station
    // changed it.
    for (int read = 0; within && read < 2; ++read) {
      int rc = read == 0 ? Quietly(s, [&] { return d4go(t, r); })
                         : Through(s, [&] { return Quietly(s, [&] { return d4go(t, r); }); });
      if (rc < 0) return rc;
      if (rc != 0 && rc != kDbfMissing) return rc;
      if (rc == 0) {
        char* key;
        if (expr4key(tag->expr, &key) < 0) return -1;
        if (tag->compare(key, t4key(tag), static_cast<uint32_t>(keyLen)) == 0) {
          if (attempt == 0) return found;
          int c = tag->compare(key, want, static_cast<uint32_t>(length > 0 ? length : 0));
          if (c == 0) return 0;
          if (c > 0) return kDbfSeekAfter;
        }
      }
    }
    if (t4skip(tag, 1) != 1) return s->errorCode < 0 ? -1 : d4go_eof(t);
  }
}

}  // namespace

IndexCheckOnce::IndexCheckOnce() { ++g_checkOnce.depth; }

IndexCheckOnce::~IndexCheckOnce() {
  if (--g_checkOnce.depth == 0) g_checkOnce.count = 0;
}

int d4go_data(DbfTable* t, int32_t n) {
  NeedTable(t, kMsgD4GoData);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  int64_t got = n >= 1 ? file4read(&t->dataFile, d4record_position(t, n), t->record, t->recordWidth) : 0;
  if (s->errorCode < 0) return -1;
  if (got == static_cast<int64_t>(t->recordWidth)) {
    t->recNo = n;
    return 0;
  }
  BlankBuffer(t);
  t->recNo = -1;
  if (!s->goErrors) return kDbfMissing;
  ErrLogMessage(kShortReadFlags, kLcShortRead, MSGID(kMsgShortRecordRead), t->dataFile.name ? t->dataFile.name : "",
                static_cast<long>(n), static_cast<unsigned>(got < 0 ? 0 : got), static_cast<unsigned>(t->recordWidth));
  s->errorCode = kErrRead;
  return kErrRead;
}

int d4go(DbfTable* t, int32_t n) {
  NeedTable(t, kMsgD4Go);
  return GoRecord(t, n, 0);
}

namespace {

// d4go; a move in record-number order gives its direction (1, -1; 0 for
// none), and the record may then come from the records read ahead.
int GoRecord(DbfTable* t, int32_t n, int direction) {
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  int rc = d4update_record(t, 0);
  if (rc != 0) return rc;
  if (n >= 1 && !d4lock_test(t, n)) {
    if (d4unlock_data(t) < 0) return -1;
    if (s->readLock) {
      rc = d4lock(t, n);
      if (rc != 0) return rc;
    }
  }
  // A record just locked may sit in the cache as read before the lock: its
  // bytes come from the disk.
  bool through = n >= 1 && InRecordLocks(t, n) && !(t->oldUnderLock && t->oldRecNo == n) && t->dataFile.attached;
  // Records read ahead serve a move that reads without a lock (the whole
  // file of an exclusive table is nobody else's) from a file the cache does
  // not hold.
  bool ahead = direction != 0 && AheadAllowed(t, n);
  if (ahead && (FromAhead(t, n) || FillAhead(t, n, direction))) {
    rc = 0;
  } else {
    int32_t savedThrough = s->cache.readThrough;
    if (through) s->cache.readThrough = 1;
    rc = d4go_data(t, n);
    s->cache.readThrough = savedThrough;
  }
  if (rc != 0) return rc;
  t->bof = 0;
  t->eof = 0;
  if (d4lock_test(t, n)) {
    std::memcpy(t->oldRecord, t->record, t->recordWidth);
    t->oldRecNo = n;
    t->oldUnderLock = 1;
  } else {
    t->oldUnderLock = 0;
  }
  s->accessMask |= kAccessRead;
  return 0;
}

}  // namespace

void DbfForgetReadAhead(DbfTable* t) { t->aheadCount = 0; }

bool DbfReadFromAhead(DbfTable* t, int32_t n, char* buffer) {
  bool next = n == t->lastRead + 1;
  t->lastRead = n;
  if (t->settings->cache.readThrough || !AheadAllowed(t, n)) return false;
  if (CopyFromAhead(t, n, buffer)) return true;
  return next && ReadAheadOf(t, n, 1) && CopyFromAhead(t, n, buffer);
}

int d4go_eof(DbfTable* t) {
  NeedTable(t, kMsgD4GoEof);
  if (t->settings->errorCode < 0) return -1;
  int rc = d4update_record(t, 1);
  if (rc != 0) return rc;
  int32_t count = d4reccount(t);
  if (count < 0) return -1;
  t->recNo = count + 1;
  t->eof = 1;
  if (count == 0) t->bof = 1;
  BlankBuffer(t);
  return kDbfEof;
}

int d4top(DbfTable* t) {
  NeedTable(t, kMsgD4Top);
  if (t->settings->errorCode < 0) return -1;
  DbfTag* tag = d4tag_selected(t);
  return tag ? TagEdge(t, tag, true) : RecordEdge(t, true);
}

int d4bottom(DbfTable* t) {
  NeedTable(t, kMsgD4Bottom);
  if (t->settings->errorCode < 0) return -1;
  DbfTag* tag = d4tag_selected(t);
  return tag ? TagEdge(t, tag, false) : RecordEdge(t, false);
}

int d4skip(DbfTable* t, int32_t n) {
  NeedTable(t, kMsgD4Skip);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  SpinProgress();
  if (t->recNo <= 0) {
    if (s->skipErrors) EngineError(s, kErrInfo, MSGID(kMsgD4Skip), MSGID(kMsgNoCurrentRecord));
    return -1;
  }
  DbfTag* tag = d4tag_selected(t);
  return tag ? TagSkip(t, tag, n) : RecordSkip(t, n);
}

int d4seek(DbfTable* t, const char* text) {
  NeedTable(t, kMsgD4Seek);
  if (!text) EngineFatal(kErrParameter, kMsgD4Seek);
  return d4seek_n(t, text, static_cast<int>(std::strlen(text)));
}

int d4seek_n(DbfTable* t, const char* text, int length) {
  NeedTable(t, kMsgD4Seek);
  if (!text) EngineFatal(kErrParameter, kMsgD4Seek);
  if (t->settings->errorCode < 0) return -1;
  DbfTag* tag = d4tag_default(t);
  if (!tag) return kDbfNoTag;
  int rc = d4update_record(t, 1);
  if (rc != 0) return rc;
  int given = length > 0 ? length : static_cast<int>(std::strlen(text));
  int keyLen = tag->header.keyLength;
  char want[kMdxMaxKeyLength];
  int compared = keyLen;
  if (tag->header.keyType == 'C') {
    compared = given < keyLen ? given : keyLen;
    std::memcpy(want, text, static_cast<std::size_t>(compared));
  } else {
    tag->fromText(want, text, given);
  }
  return SeekKey(t, tag, want, compared);
}

int d4seek_double(DbfTable* t, double value) {
  NeedTable(t, kMsgD4SeekDouble);
  if (t->settings->errorCode < 0) return -1;
  DbfTag* tag = d4tag_default(t);
  if (!tag) return kDbfNoTag;
  if (!tag->fromDouble) EngineFatal(kErrInfo, kMsgD4SeekDouble);
  int rc = d4update_record(t, 1);
  if (rc != 0) return rc;
  char want[kMdxMaxKeyLength];
  tag->fromDouble(want, value);
  return SeekKey(t, tag, want, tag->header.keyLength);
}

int d4bof(DbfTable* t) {
  NeedTable(t, kMsgD4Bof);
  return t->settings->errorCode < 0 ? -1 : t->bof;
}

int d4eof(DbfTable* t) {
  NeedTable(t, kMsgD4Eof);
  return t->settings->errorCode < 0 ? -1 : t->eof;
}
