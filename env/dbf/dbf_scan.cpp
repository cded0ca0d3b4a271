#include "env/dbf/dbf_scan.h"

#include <cstring>

#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/collation.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"

namespace {

// The log code of a restore without a saved copy.
enum : unsigned { kLcNoSavedRecord = 17 };

DbfTable* NeedScan(const TableScan* scan, unsigned op) {
  if (!scan || !scan->table || !scan->table->settings) EngineFatal(kErrParameter, op);
  return scan->table;
}

int Ask(const TableScan* scan) { return scan->filter(scan->value); }

// From the current record in the direction: the routine is asked; while
// it skips, the table moves one record.  45 on an accepted record, the
// move's status (3, 4, an error) or the routine's other answer.
int ToAccepted(TableScan* scan, int direction) {
  for (;;) {
    int answer = Ask(scan);
    if (answer != kDbfFilterSkip) return answer;
    int rc = d4skip(scan->table, direction);
    if (rc != 0) return rc;
  }
}

// The end of the view: the end-of-file position, on which the routine is
// asked once more (a routine may act on it, for example write out a last
// group); 3 unless it answers something else than keep or skip.
int EndView(TableScan* scan) {
  int rc = d4go_eof(scan->table);
  if (rc != kDbfEof) return rc;
  int answer = Ask(scan);
  return answer == kDbfFilterKeep || answer == kDbfFilterSkip ? kDbfEof : answer;
}

// Whether the accepted record's key is the sought one.
bool SameKey(DbfTag* tag, const char* text) {
  char* key;
  if (expr4key(tag->expr, &key) < 0) return false;
  int textLen = static_cast<int>(std::strlen(text));
  int keyLen = tag->header.keyLength;
  switch (tag->header.keyType) {
    case 'N': {
      char sought[kMdxMaxKeyLength];
      tag->fromText(sought, text, textLen);
      return std::memcmp(key, sought, kNumericKeyLength) == 0;
    }
    case 'D': {
      char sought[kMdxMaxKeyLength];
      tag->fromText(sought, text, textLen);
      return DateKeyCompare(key, sought, kDateKeyLength) == 0;
    }
    default: return std::memcmp(key, text, static_cast<std::size_t>(textLen < keyLen ? textLen : keyLen)) == 0;
  }
}

}  // namespace

TableScan* x4init(TableScan* scan, DbfTable* table, ScanFilterRoutine filter, intptr_t value) {
  if (!scan || !table) EngineFatal(kErrParameter, kMsgX4Init);
  scan->table = table;
  scan->filter = filter;
  scan->value = value;
  return scan;
}

int x4top(TableScan* scan) {
  DbfTable* t = NeedScan(scan, kMsgX4Top);
  IndexCheckOnce once;  // one look at other stations' changes for every record passed over
  if (!scan->filter) return d4top(t);
  int rc = d4top(t);
  if (rc != 0) return rc;
  int answer = ToAccepted(scan, 1);
  if (answer == kDbfFilterKeep) return 0;
  if (answer == kDbfEof) {
    t->bof = 1;
    return EndView(scan);
  }
  return answer;
}

int x4bottom(TableScan* scan) {
  DbfTable* t = NeedScan(scan, kMsgX4Bottom);
  IndexCheckOnce once;  // one look at other stations' changes for every record passed over
  if (!scan->filter) return d4bottom(t);
  int rc = d4bottom(t);
  if (rc != 0) return rc;
  int answer = ToAccepted(scan, -1);
  if (answer == kDbfFilterKeep) return 0;
  if (answer == kDbfBof) {
    t->bof = 1;
    return EndView(scan);
  }
  return answer;
}

int x4go(TableScan* scan, int32_t recNo) {
  DbfTable* t = NeedScan(scan, kMsgX4Go);
  int rc = d4go(t, recNo);
  if (rc != 0 || !scan->filter) return rc;
  int answer = Ask(scan);
  if (answer == kDbfFilterSkip) return kDbfMissing;
  return answer == kDbfFilterKeep ? 0 : answer;
}

int x4seek(TableScan* scan, const char* text) {
  DbfTable* t = NeedScan(scan, kMsgX4Seek);
  if (!text) EngineFatal(kErrParameter, kMsgX4Seek);
  IndexCheckOnce once;  // one look at other stations' changes for every record passed over
  int rc = d4seek_n(t, text, static_cast<int>(std::strlen(text)));
  if (!scan->filter || (rc != 0 && rc != kDbfSeekAfter)) return rc;
  int answer = ToAccepted(scan, 1);
  if (answer != kDbfFilterKeep && answer != 0) return answer;
  if (rc == kDbfSeekAfter) return kDbfSeekAfter;
  // Records passed over on the way may have left the sought key behind.
  return SameKey(d4tag_default(t), text) ? 0 : kDbfSeekAfter;
}

int x4skip(TableScan* scan, int32_t n) {
  DbfTable* t = NeedScan(scan, kMsgX4Skip);
  if (!scan->filter) return d4skip(t, n);
  IndexCheckOnce once;  // one look at other stations' changes for every record passed over
  EngineSettings* s = t->settings;
  int direction = n < 0 ? -1 : 1;
  int32_t steps = n < 0 ? -n : n;
  for (int32_t i = 0; i < steps; ++i) {
    int32_t remembered = t->recNo;
    int rc = d4skip(t, direction);
    if (rc == kDbfLocked || rc < 0) return rc;
    // A move that met an end of the table is the end of the view as well:
    // the blank end position is never offered to the routine as a record.
    int answer = rc != 0 ? rc : ToAccepted(scan, direction);
    if (answer == kDbfFilterKeep) continue;
    if (answer == kDbfEof || answer == kDbfBof) {
      if (direction > 0) return EndView(scan);
      int32_t saved = s->goErrors;
      s->goErrors = 0;
      rc = d4go(t, remembered);
      s->goErrors = saved;
      t->bof = 1;
      return rc != 0 ? rc : kDbfBof;
    }
    return answer;
  }
  if (direction < 0) return t->bof ? kDbfBof : 0;
  return t->eof ? kDbfEof : 0;
}

int InitDbScan(TableScan* scan, DbfTable* table, ScanFilterRoutine filter, intptr_t value, uint32_t flags) {
  if (!scan) EngineFatal(kErrParameter, kMsgInitDbScan);
  if (table) {
    std::memset(scan, 0, sizeof *scan);
    scan->table = table;
    scan->filter = filter;
    scan->value = value;
  }
  DbfTable* t = NeedScan(scan, kMsgInitDbScan);
  scan->savedRecNo = t->bof || t->eof ? -1 : t->recNo;
  scan->savedTag = d4tag_selected(t);
  return DbScan(scan, flags);
}

int DbScan(TableScan* scan, uint32_t flags) {
  DbfTable* t = NeedScan(scan, kMsgDbScan);
  if (flags & kScanSaveRecord) {
    if (!scan->savedRecord) scan->savedRecord = static_cast<char*>(take_mem(t->recordWidth));
    if (!scan->savedRecord) return -1;
    std::memcpy(scan->savedRecord, t->record, t->recordWidth);
  }
  if ((flags & kScanLock) && set_lock(t, -1) != 0) return 2;
  if (flags & kScanRecordOrder) d4tag_select(t, nullptr);
  if (flags & kScanSavedTag) d4tag_select(t, scan->savedTag);
  if (flags & kScanTop) {
    int rc = x4top(scan);
    if (rc == kDbfEof) return 1;
    if (rc != 0) return -1;
  }
  if ((flags & kScanUnlock) && d4unlock(t) != 0) return -1;
  if ((flags & kScanBack) && scan->savedRecNo >= 1 && x4go(scan, scan->savedRecNo) < 0) return -1;
  if (flags & kScanRestoreRecord) {
    if (scan->savedRecord)
      std::memcpy(t->record, scan->savedRecord, t->recordWidth);
    else
      ErrLogMessage(kLogError, kLcNoSavedRecord, nullptr);
  }
  if (flags & kScanFreeRecord) free_mem(&scan->savedRecord);
  return 0;
}
