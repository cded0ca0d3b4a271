#include "env/dbf/dbf_table.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "platform/clock.h"

namespace {

enum : unsigned { kLcDamagedTable = 1085, kMsgDamagedTable = 50013 };
enum : unsigned { kLcUnfinishedAppend = 1095, kMsgUnfinishedAppend = 50218 };
enum : unsigned { kLcBadDeleteFlag = 1084, kMsgBadDeleteFlag = 50015 };

uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int32_t Get32(const unsigned char* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
void Put32(unsigned char* p, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

void NeedTable(const DbfTable* t, unsigned op) {
  if (!t || !t->settings) EngineFatal(kErrParameter, op);
}

bool OnOpenList(const DbfTable* t) { return t->link.next != nullptr; }

// The changed record and the changed index blocks of a table being closed.
int WritePending(DbfTable* t) { return d4update(t); }
// Releases every lock the table holds: data file, append byte, records and
// index files.
int ReleaseLocks(DbfTable* t) {
  int rc = d4unlock_data(t);
  if (d4unlock_index(t) < 0) rc = -1;
  return rc;
}
// Closes the table's index files (each close takes the file off the list).
int CloseIndexFiles(DbfTable* t) {
  int rc = 0;
  while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles)))
    if (IndexFileClose(i) < 0) rc = -1;
  return rc;
}
// Opens the production index named like the table.
int OpenProductionIndex(DbfTable* t) { return i4open(t, nullptr, nullptr) ? 0 : -1; }

void ReleaseTable(DbfTable* t) {
  EngineSettings* s = t->settings;
  u4free(t->record);
  u4free(t->oldRecord);
  u4free(t->ahead);
  u4free(t->fields);
  if (t->locks && t->locks != &t->lockSlot) u4free(t->locks);
  if (t->owner) *t->owner = nullptr;
  mem4free(s->tablePool, t);
}

// Counts the descriptors of the area after the header: up to the one that
// starts with the terminator, or to the end of the area.  -1 when the area
// ends inside a descriptor.
int CountDescriptors(const unsigned char* area, uint32_t size) {
  int count = 0;
  uint32_t off = 0;
  while (off < size) {
    if (area[off] == 0x0D) return count;
    if (off + 32 > size) return -1;
    ++count;
    off += 32;
  }
  return count;
}

// The error-log line and the alarm of a damaged table: the user is shown
// the readable alarm, the log keeps the figures.
void ReportDamaged(const char* name, long n, int32_t c, uint16_t recLen) {
  ErrLogMessage(kLogError | kLogQuiet | kLogFormat, kLcDamagedTable, MSGID(kMsgDamagedTable), name, n, static_cast<long>(c),
                static_cast<unsigned>(recLen));
  char line[400];
  std::snprintf(line, sizeof line, "Baza %s jest uszkodzona !"_cp, name);
  EnvAlarm(line);
}

// Whole records in a file of the given length.
long WholeRecords(int64_t fileLen, uint16_t headerLen, uint16_t recLen) {
  return fileLen < headerLen ? 0 : static_cast<long>((fileLen - headerLen) / recLen);
}

// What lies past the count's records of a file of the given length (less
// than a whole record, the end byte included): true when it is the start of
// an append that never got its count, a station killed inside the write of
// the record and its end byte (the system takes the bytes of such a write
// page by page, so a part of the record can be there).  Such a part starts
// with a deletion byte; bytes after the end byte are a file's own and stay.
bool TornTail(File* f, int64_t fileLen, int64_t end) {
  if (fileLen <= end || f->isReadOnly) return false;
  char byte = 0;
  return file4read(f, end, &byte, 1) == 1 && (byte == ' ' || byte == '*');
}

// A file holding more than its count's records and end byte: under the
// append lock (an appender at work writes its record before the count) the
// count and the length are read again.  One record more, or a part of one,
// is an append whose station died before it wrote the count: the record was
// never taken as appended, and the file ends before it again.  The count and
// the number of whole records as found; 1 when they were read under the
// lock, 0 when the lock was not to be had (a read-only file, an appender at
// work), -1 after an error.
int SettleTail(DbfTable* t, const char* name, uint16_t headerLen, uint16_t recLen, int32_t* count, long* n) {
  EngineSettings* s = t->settings;
  File* f = &t->dataFile;
  if (f->isReadOnly) return 0;
  int32_t attempts = s->lockAttempts;
  s->lockAttempts = 2;
  int rc = file4lock(f, kLockAppendOffset, 1);
  s->lockAttempts = attempts;
  if (rc != 0) return rc < 0 ? -1 : 0;
  bool ok = false;
  unsigned char bytes[4];
  int64_t fileLen = -1;
  if (file4read_all(f, 4, bytes, 4) == 0 && (fileLen = file4len(f)) >= 0) {
    *count = Get32(bytes);
    *n = WholeRecords(fileLen, headerLen, recLen);
    ok = true;
    int64_t end = headerLen + static_cast<int64_t>(*count) * recLen;
    bool whole = *count >= 0 && *n == *count + 1;
    if (whole || (*count >= 0 && *n == *count && TornTail(f, fileLen, end))) {
      const char eof = 0x1A;
      ok = file4write(f, end, &eof, 1) == 0 && file4len_set(f, end + 1) == 0;
      if (ok) {
        ErrLogMessage(kLogFormat | kLogFlush, kLcUnfinishedAppend, MSGID(kMsgUnfinishedAppend), name,
                      static_cast<long>(*count + 1));
        *n = *count;
        // A whole record cut off changes the count the index was made for;
        // a part of one never counted.
        if (whole) t->countSettled = 1;
      }
    }
  }
  file4unlock(f, kLockAppendOffset, 1);
  return ok && s->errorCode >= 0 ? 1 : -1;
}

// The record-count check of an open: true when the file may be opened.
bool CheckRecordCount(DbfTable* t, const char* name, int64_t fileLen, uint16_t headerLen, uint16_t recLen,
                      int32_t* count) {
  int32_t c = *count;
  long n = 0;
  bool damaged = recLen == 0;
  // A header too short for any table is said to be one below.
  if (!damaged && headerLen <= 32) return true;
  if (!damaged) {
    n = WholeRecords(fileLen, headerLen, recLen);
    int looked = 1;
    bool past = c >= 0 && (n > c || (n == c && TornTail(&t->dataFile, fileLen, headerLen + int64_t{c} * recLen)));
    if (past && (looked = SettleTail(t, name, headerLen, recLen, &c, &n)) < 0) return false;
    *count = c;
    // More records than the count is damage as much as fewer: the next
    // append would overwrite a record that is there.  A station that could
    // not look under the append lock takes more as they are (an append at
    // work on another station; the append lock's holder finds the damage).
    if (c >= 0 && (n == c || (n > c && !looked))) return true;
    Environment* env = EnvCurrent();
    if (!env || env->badDeleteFlagAction != 0) {
      damaged = true;
    } else {
      char l1[80], l2[80], l3[400];
      std::snprintf(l1, sizeof l1, "Liczba rekordów zapisana w nagłówku -%6li"_cp, static_cast<long>(c));
      std::snprintf(l2, sizeof l2, "Faktyczna liczba rekordów w bazie  -%6li"_cp, n);
      std::snprintf(l3, sizeof l3, "Czy skorygować liczbę rekordów w bazie %s ?"_cp, name);
      if (EnvQuestion(l1, l2, l3) == 27) {
        damaged = true;
      } else {
        EnvInformation("Skontroluj poprawność ostatnich zapisów."_cp);
        unsigned char bytes[4];
        Put32(bytes, static_cast<int32_t>(n));
        if (file4write(&t->dataFile, 4, bytes, 4) != 0) return false;
        *count = static_cast<int32_t>(n);
        t->countSettled = 1;
        return true;
      }
    }
  }
  ReportDamaged(name, n, c, recLen);
  return false;
}

// Reads the descriptors into the table's field array; false after the error.
bool ReadFields(DbfTable* t, const char* name, uint16_t recLen) {
  EngineSettings* s = t->settings;
  uint32_t areaSize = t->header.headerLength - 32u;
  auto* area = static_cast<unsigned char*>(EngineAlloc(s, areaSize));
  if (!area) {
    EngineError(s, kErrMemory);
    return false;
  }
  bool ok = file4read(&t->dataFile, 32, area, areaSize) == areaSize;
  int count = ok ? CountDescriptors(area, areaSize) : -1;
  if (s->errorCode < 0) {
    u4free(area);
    return false;
  }
  if (count < 0) {
    u4free(area);
    EngineError(s, kErrNotData, name);
    return false;
  }
  t->fields = static_cast<DbfField*>(EngineAlloc(s, static_cast<uint32_t>(sizeof(DbfField) * (count ? count : 1))));
  if (!t->fields) {
    u4free(area);
    EngineError(s, kErrMemory);
    return false;
  }
  uint64_t offset = 1;
  for (int i = 0; i < count; ++i) {
    const unsigned char* d = area + 32 * i;
    DbfField& f = t->fields[i];
    std::memcpy(f.name, d, 10);
    f.name[10] = 0;
    f.type = static_cast<char>(std::toupper(d[11]));
    switch (f.type) {
      case 'N':
      case 'F':
        f.length = d[16];
        f.decimals = d[17];
        break;
      case 'D':
      case 'L':
      case 'M':
      case 'G':
        f.length = d[16];
        f.decimals = 0;
        break;
      default:
        f.length = Get16(d + 16);
        f.decimals = 0;
        break;
    }
    if (f.type == 'M' || f.type == 'G') ++t->memoFieldCount;
    f.offset = static_cast<uint32_t>(offset);
    f.table = t;
    offset += f.length;
  }
  u4free(area);
  t->fieldCount = count;
  if (offset != recLen) {
    EngineError(s, kErrNotData, name);
    return false;
  }
  return true;
}

}  // namespace

void DbfReportDamaged(DbfTable* t, int64_t records, int32_t count) {
  NeedTable(t, kMsgD4Open);
  ReportDamaged(t->dataFile.name ? t->dataFile.name : "", static_cast<long>(records), count,
                static_cast<uint16_t>(t->recordWidth));
}

bool DbfCountTrusted(const DbfTable* t) { return t->fileLocked || t->appendLocked || t->dataFile.isExclusive; }

void DbfStampDate(DbfTable* t) {
  platform::LocalTime now = platform::LocalNow();
  t->header.year = static_cast<uint8_t>(now.year - 1900);
  t->header.month = static_cast<uint8_t>(now.month);
  t->header.day = static_cast<uint8_t>(now.day);
}

// ------------------------------------------------------------------ engine start and stop

int d4init(EngineSettings* s) {
  if (!s) EngineFatal(kErrParameter, kMsgD4Init);
  std::memset(s, 0, sizeof *s);
  s->duplicateAction = kDbfUniqueSkipped;
  s->blockSize = 1024;
  s->sortPoolSize = 61440;
  s->seqBufferSize = 4096;
  s->cacheBufferSize = 16384;
  s->tableStart = 5;
  s->tableExpand = 5;
  s->indexStart = 5;
  s->indexExpand = 5;
  s->tagStart = 10;
  s->tagExpand = 10;
  s->blockStart = 10;
  s->blockExpand = 10;
  s->cacheMemory = 327680;
  s->autoOpen = 1;
  s->createErrors = 1;
  s->fieldNameErrors = 1;
  s->goErrors = 1;
  s->openErrors = 1;
  s->optimizeDefault = -1;
  s->safety = 1;
  s->skipErrors = 1;
  s->tagNameErrors = 1;
  s->lockAttempts = -1;
  s->checkIndexBlocks = 1;
  s->writeBehindDefault = -1;
  s->initMarker = kEngineInitMarker;
  s->exprErrors = 1;
  // The key collation ranks are built here once the index layer exists.
  return 0;
}

int d4init_undo(EngineSettings* s) {
  if (!s) EngineFatal(kErrParameter, kMsgD4InitUndo);
  d4opt_suspend(s);
  d4close_all(s);
  for (MemoryPool** pool : {&s->indexPool, &s->blockPool, &s->tablePool, &s->tagPool}) {
    if (*pool) mem4release(*pool);
    *pool = nullptr;
  }
  u4free(s->exprBuffer);
  s->exprBuffer = nullptr;
  s->exprBufferSize = 0;
  u4free(s->keyBuffer);
  s->keyBuffer = nullptr;
  s->keyBufferSize = 0;
  return s->errorCode;
}

// ------------------------------------------------------------------ open and close

DbfTable* d4open(EngineSettings* s, const char* name) {
  if (!s || !name) EngineFatal(kErrParameter, kMsgD4Open);
  if (s->errorCode < 0) return nullptr;
  if (s->initMarker != kEngineInitMarker) EngineFatal(kErrResult, kMsgD4Open);
  std::snprintf(s->lastTableName, sizeof s->lastTableName, "%s", name);

  char fileName[260];
  std::snprintf(fileName, sizeof fileName, "%s", name);
  u4name_ext(fileName, sizeof fileName, "DBF", 0);

  auto* t = static_cast<DbfTable*>(mem4create_alloc(s, &s->tablePool, s->tableStart, sizeof(DbfTable), s->tableExpand, 0));
  if (!t) {
    EngineError(s, kErrMemory);
    return nullptr;
  }
  t->settings = s;
  t->locks = &t->lockSlot;
  t->lockCapacity = 1;
  t->recNo = -1;
  t->oldRecNo = -1;
  t->dataFile.handle = -1;
  t->memoFile.handle = -1;
  t->memoFile.hashOffset = -1;
  t->memoFile.cachedLength = -1;

  if (file4open(&t->dataFile, s, fileName, 1) != 0) {
    mem4free(s->tablePool, t);
    return nullptr;
  }
  l4add(&s->openTables, t);
  NamePiece(t->alias, sizeof t->alias, fileName, 0, 0);

  const char* fname = t->dataFile.name;
  unsigned char hdr[32];
  if (file4read_all(&t->dataFile, 0, hdr, 32) != 0) {
    d4close(t);
    return nullptr;
  }
  uint16_t headerLen = Get16(hdr + 8);
  uint16_t recLen = Get16(hdr + 10);
  int32_t count = Get32(hdr + 4);
  int64_t fileLen = file4len(&t->dataFile);
  if (fileLen < 0 || !CheckRecordCount(t, fname, fileLen, headerLen, recLen, &count)) {
    d4close(t);
    return nullptr;
  }
  t->header.version = hdr[0];
  t->header.year = hdr[1];
  t->header.month = hdr[2];
  t->header.day = hdr[3];
  t->header.recordCount = -1;
  t->header.headerLength = headerLen;
  t->lastCount = count;
  t->appendedCount = -1;
  t->hasProductionIndex = hdr[28];

  if (headerLen <= 32) {
    EngineError(s, kErrNotData, fname);
    d4close(t);
    return nullptr;
  }
  if (!ReadFields(t, fname, recLen)) {
    d4close(t);
    return nullptr;
  }
  t->recordWidth = recLen;
  t->record = static_cast<char*>(EngineAlloc(s, recLen + 1u));
  t->oldRecord = static_cast<char*>(EngineAlloc(s, recLen + 1u));
  if (!t->record || !t->oldRecord) {
    EngineError(s, kErrMemory);
    d4close(t);
    return nullptr;
  }
  std::memset(t->record, ' ', recLen + 1u);
  std::memset(t->oldRecord, ' ', recLen + 1u);
  if (s->optimizeDefault != 0 && file4optimize(&t->dataFile, s->optimizeDefault, kCacheData) < 0) {
    d4close(t);
    return nullptr;
  }
  if (t->hasProductionIndex && s->autoOpen && OpenProductionIndex(t) < 0) {
    d4close(t);
    return nullptr;
  }
  return t;
}

int d4close(DbfTable* t) {
  NeedTable(t, kMsgD4Close);
  EngineSettings* s = t->settings;
  int result = s->errorCode;
  s->errorCode = 0;
  if (result == kErrUnique) t->recordChanged = 0;
  auto step = [&](int rc) {
    if (rc < 0 || s->errorCode < 0) {
      if (result == 0) result = s->errorCode < 0 ? s->errorCode : rc;
      s->errorCode = 0;
    }
  };
  if (t->dataFile.handle >= 0) {
    step(WritePending(t));
    if (t->headerChanged) step(d4update_header(t, 1, 0));
    step(ReleaseLocks(t));
  }
  step(CloseIndexFiles(t));
  if (OnOpenList(t)) l4remove(&s->openTables, t);
  step(file4close(&t->dataFile));
  step(file4close(&t->memoFile));
  ReleaseTable(t);
  s->errorCode = result;
  return result;
}

int d4close_all(EngineSettings* s) {
  if (!s) EngineFatal(kErrParameter, kMsgD4CloseAll);
  bool failed = s->errorCode < 0;
  while (void* t = l4first(&s->openTables))
    if (d4close(static_cast<DbfTable*>(t)) < 0) failed = true;
  return failed || s->errorCode < 0 ? -1 : 0;
}

DbfTable* d4data(EngineSettings* s, const char* alias) {
  if (!s || !alias) EngineFatal(kErrParameter, kMsgD4Data);
  if (s->errorCode < 0) return nullptr;
  char want[12];
  std::snprintf(want, sizeof want, "%s", alias);
  c4upper(want);
  // Two tables of one alias (one name in two folders) may be open at once;
  // the one opened first answers, as before a second one was opened.
  for (void* n = l4first(&s->openTables); n; n = l4next(&s->openTables, n)) {
    auto* t = static_cast<DbfTable*>(n);
    if (std::strncmp(t->alias, want, 11) == 0) return t;
  }
  return nullptr;
}

// ------------------------------------------------------------------ record buffer

int d4num_fields(DbfTable* t) {
  NeedTable(t, kMsgD4NumFields);
  return t->fieldCount;
}

char* d4record(DbfTable* t) {
  NeedTable(t, kMsgD4Record);
  return t->record;
}

uint32_t d4record_width(DbfTable* t) {
  NeedTable(t, kMsgD4RecordWidth);
  return t->recordWidth;
}

int32_t d4recno(DbfTable* t) {
  NeedTable(t, kMsgD4Recno);
  return t->recNo;
}

int64_t d4record_position(DbfTable* t, int32_t n) {
  NeedTable(t, kMsgD4RecordPosition);
  return t->header.headerLength + static_cast<int64_t>(n - 1) * t->recordWidth;
}

int32_t d4reccount(DbfTable* t) {
  NeedTable(t, kMsgD4Reccount);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  if (t->header.recordCount >= 0) return t->header.recordCount;
  unsigned char bytes[4];
  if (file4read(&t->dataFile, 4, bytes, 4) != 4) return -1;
  int32_t count = Get32(bytes);
  if (count < 0) return -1;
  t->lastCount = count;
  if (DbfCountTrusted(t)) t->header.recordCount = count;
  return count;
}

int d4read(DbfTable* t, int32_t n, char* buffer) {
  NeedTable(t, kMsgD4Read);
  if (!buffer) EngineFatal(kErrParameter, kMsgD4Read);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  if (n < 1) return kDbfMissing;
  // A pass over the table reads its records ahead, as a move in record
  // order does.
  if (DbfReadFromAhead(t, n, buffer)) return 0;
  int64_t got = file4read(&t->dataFile, d4record_position(t, n), buffer, t->recordWidth);
  if (s->errorCode < 0) return -1;
  return got == t->recordWidth ? 0 : kDbfMissing;
}

int d4read_old(DbfTable* t, int32_t n) {
  NeedTable(t, kMsgD4ReadOld);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  if (t->oldRecNo == n && n > 0) return 0;
  // The stored copy must be the disk's, not a clean cached block of a file
  // that other stations write.
  int32_t savedThrough = s->cache.readThrough;
  s->cache.readThrough = 1;
  int rc = n > 0 ? d4read(t, n, t->oldRecord) : kDbfMissing;
  s->cache.readThrough = savedThrough;
  if (rc < 0) {
    t->oldRecNo = -1;
    return -1;
  }
  if (rc == kDbfMissing) std::memset(t->oldRecord, ' ', t->recordWidth);
  t->oldRecNo = n;
  return 0;
}

int d4update_header(DbfTable* t, int writeDate, int writeCount) {
  NeedTable(t, kMsgD4UpdateHeader);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  if (writeCount && (t->header.recordCount < 0 || !DbfCountTrusted(t))) EngineFatal(kErrInfo, kMsgD4UpdateHeader);
  if (writeDate) DbfStampDate(t);
  unsigned char bytes[10];
  bytes[0] = t->header.version;
  bytes[1] = t->header.year;
  bytes[2] = t->header.month;
  bytes[3] = t->header.day;
  Put32(bytes + 4, t->header.recordCount);
  bytes[8] = static_cast<unsigned char>(t->header.headerLength);
  bytes[9] = static_cast<unsigned char>(t->header.headerLength >> 8);
  int rc = 0;
  if (writeDate && writeCount)
    rc = file4write(&t->dataFile, 0, bytes, 10);
  else if (writeDate)
    rc = file4write(&t->dataFile, 0, bytes, 4);
  else if (writeCount)
    rc = file4write(&t->dataFile, 4, bytes + 4, 6);
  if (rc < 0) return -1;
  if (writeCount) t->lastCount = t->header.recordCount;
  t->headerChanged = 0;
  return 0;
}

void d4blank(DbfTable* t) {
  NeedTable(t, kMsgD4Blank);
  std::memset(t->record, ' ', t->recordWidth);
  t->recordChanged = 1;
}

void d4delete(DbfTable* t) {
  NeedTable(t, kMsgD4Delete);
  if (t->record[0] != ' ' && t->record[0] != '*') t->record[0] = ' ';
  if (t->record[0] != '*') {
    t->record[0] = '*';
    t->recordChanged = 1;
  }
}

int d4deleted(DbfTable* t) {
  NeedTable(t, kMsgD4Deleted);
  if (t->settings->errorCode < 0) return -1;
  return DbfFlagDeleted(t, t->record[0], t->recNo) ? 1 : 0;
}

bool DbfFlagDeleted(DbfTable* t, char flag, int32_t recNo) {
  if (flag == '*') return true;
  if (flag != ' ' && !t->badFlagLogged) {
    t->badFlagLogged = 1;
    ErrLogMessage(kLogFormat | kLogFlush, kLcBadDeleteFlag, MSGID(kMsgBadDeleteFlag),
                  t->dataFile.name ? t->dataFile.name : "", static_cast<long>(recNo),
                  static_cast<unsigned>(static_cast<unsigned char>(flag)));
  }
  return false;
}
