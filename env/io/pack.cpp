/*
 * Packs a table in place and picks names for temporary files. d4pack takes the locks and suspends
 * the engine's cache, then PackData slides the kept records over the deleted ones; since this
 * changes record numbers, the indexes are rebuilt and the header written afterwards. The cache and
 * the locks are given back whether or not that succeeds. open_tmp stands apart and finds a free
 * name by creating the file.
 */
#include "env/io/pack.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_file.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/dbf_reindex.h"
#include "env/io/folders.h"
#include "env/program/environment.h"

namespace {

enum : unsigned { kMsgD4Pack = 50418, kMsgD4PackData = 50419, kMsgTemporaryFile = 50173 };
constexpr int kTempNames = 1000;

// Two buffers for the sequential copy, as large as the settings allow and
// memory gives; none (an unbuffered copy) when even the smallest try fails.
struct CopyBuffers {
  char* read = nullptr;
  char* write = nullptr;
  int32_t size = 0;
  CopyBuffers(int32_t wanted, uint32_t recordWidth) {
    // Sizes not above one record's width are not tried: with 8192 wanted and a width of 3000 the
    // tries are 8192, 6144 and 4096. When only one buffer of a pair is obtained it is freed again.
    for (int32_t size_ = wanted; size_ > static_cast<int32_t>(recordWidth); size_ -= 2048) {
      read = static_cast<char*>(std::malloc(static_cast<std::size_t>(size_)));
      write = static_cast<char*>(std::malloc(static_cast<std::size_t>(size_)));
      if (read && write) {
        size = size_;
        return;
      }
      std::free(read);
      std::free(write);
      read = write = nullptr;
    }
  }
  ~CopyBuffers() {
    std::free(read);
    std::free(write);
  }
};

// Copies the records that are not deleted towards the start of the file,
// ends it with the end-of-file mark and cuts it there.
int PackData(DbfTable* t) {
  if (!t) EngineFatal(kErrParameter, kMsgD4PackData);
  int rc = d4lock_file(t);
  if (rc != 0) return rc;
  rc = d4update(t);
  if (rc != 0) return rc;
  t->headerChanged = 1;

  EngineSettings* s = t->settings;
  const uint32_t width = t->recordWidth;
  const int32_t count = d4reccount(t);
  if (count < 0) return -1;
  const int64_t start = d4record_position(t, 1);
  CopyBuffers buffers(s->seqBufferSize, width);
  FileSeqReader reader;
  FileSeqWriter writer;
  // Both run over the same file from record 1. A record is written only after it was read, so the
  // writer cannot overtake the reader: with record 2 of 4 deleted, 3 lands in place 2 and 4 in
  // place 3.
  file4seq_read_init(&reader, &t->dataFile, start, buffers.read, buffers.size);
  file4seq_write_init(&writer, &t->dataFile, start, buffers.write, buffers.size);
  int32_t kept = 0;
  for (int32_t n = 1; n <= count; ++n) {
    if (file4seq_read_all(&reader, t->record, static_cast<int32_t>(width)) != 0) return -1;
    if (DbfFlagDeleted(t, t->record[0], n)) continue;
    if (file4seq_write(&writer, t->record, static_cast<int32_t>(width)) != 0) return -1;
    ++kept;
  }
  const char endMark = 0x1A;
  if (file4seq_write(&writer, &endMark, 1) != 0) return -1;
  if (file4seq_write_flush(&writer) != 0) return -1;

  t->header.recordCount = kept;
  t->lastCount = kept;
  DbfForgetReadAhead(t);  // the records moved
  t->recNo = -1;
  t->oldRecNo = -1;
  d4blank(t);
  // Cleared after d4blank, so that the blank buffer is not taken for an edited record.
  t->recordChanged = 0;
  // With 3 records of width 100 kept, the file ends at start + 301, the last byte being the end
  // mark.
  return file4len_set(&t->dataFile, start + static_cast<int64_t>(kept) * width + 1) == 0 ? 0 : -1;
}

}  // namespace

int d4pack(DbfTable* table) {
  if (!table) EngineFatal(kErrParameter, kMsgD4Pack);
  EngineSettings* s = table->settings;
  int rc = d4lock_all(table);
  if (rc != 0) return rc;
  const bool cacheWasOn = s->cache.started != 0;
  if (cacheWasOn) d4opt_suspend(s);
  rc = PackData(table);
  if (rc == 0) {
    if (table->header.recordCount == 0) table->bof = table->eof = 1;
    rc = d4reindex(table);
    if (rc == 0) rc = d4update_header(table, 1, 1);
  }
  if (cacheWasOn) d4opt_start(s);
  d4unlock(table);
  return rc;
}

int open_tmp(File* file, char* name) {
  if (name && name[0]) return 0;
  Environment* env = EnvCurrent();
  if (!file || !name || !env) {
    if (name) name[0] = 0;
    return -1;
  }
  EngineSettings* s = &env->engineSettings;
  // These settings belong to the whole engine, so they are put back after each try, before its
  // result is looked at.
  const int32_t createErrors = s->createErrors, exclusive = s->exclusive, safety = s->safety;
  for (int i = 0; i < kTempNames; ++i) {
    std::snprintf(name, 13, "TEMP%04d.TMP", i);
    s->createErrors = 0;
    s->exclusive = 1;
    s->safety = 1;
    int rc = file4create(file, s, name, 1);
    s->createErrors = createErrors;
    s->exclusive = exclusive;
    s->safety = safety;
    if (rc == 0) {
      file4close(file);
      return 0;
    }
    if (rc == kDbfNoCreate) s->errorCode = 0;
    // A name that is taken tries the next; any other failure ends the search.
    if (rc != kDbfNoCreate || !EnvFileExists(name)) {
      name[0] = 0;
      return -1;
    }
  }
  name[0] = 0;
  EngineError(s, kErrCreate, MSGID(kMsgTemporaryFile));
  return -1;
}
