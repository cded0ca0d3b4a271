// Shared pieces of the engine's tests: an environment with a started engine
// in a temporary current folder, and small table builders.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/mdx.h"
#include "tests/support/test_support.h"

namespace dbftest {

// An expression released when it goes out of scope.
struct ExprDeleter {
  void operator()(DbfExpression* e) const { expr4release(e); }
};
using ExprPtr = std::unique_ptr<DbfExpression, ExprDeleter>;

class DbfTest : public quiltest::EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    s = &env->engineSettings;
    d4init(s);
  }
  void TearDown() override {
    s->errorCode = 0;
    CloseIndexFiles();
    d4init_undo(s);
    EnvTest::TearDown();
  }
  // Closes the index files of every open table (before the tables close).
  void CloseIndexFiles() {
    for (void* n = l4first(&s->openTables); n; n = l4next(&s->openTables, n)) {
      auto* t = static_cast<DbfTable*>(n);
      while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
    }
  }
  // The critical-error windows shown so far.
  int CriticalCount() const {
    int n = 0;
    for (const auto& e : ui->shown) n += e.kind == "critical";
    return n;
  }
  EngineSettings* s = nullptr;
};

// Appends the record buffer as a new record through the file layer: the
// record, the end-of-file byte, then the count and date in the header.  The
// table must be open exclusively (its header count is then trusted).
inline int AppendBuffer(DbfTable* t) {
  int32_t n = d4reccount(t);
  if (n < 0) return -1;
  std::string bytes(d4record(t), d4record_width(t));
  bytes += '\x1A';
  if (file4write(&t->dataFile, d4record_position(t, n + 1), bytes.data(), static_cast<int64_t>(bytes.size())) != 0)
    return -1;
  t->header.recordCount = n + 1;
  return d4update_header(t, 1, 1);
}

// Gives the entries of the key, from its first on, the record numbers in
// the order given (each entry keeps its key), as an older build or another
// program may have ordered equal keys; the tag's blocks are written.
inline ::testing::AssertionResult NumberEqualKeys(DbfTag* tag, const std::string& key, const std::vector<int32_t>& recs) {
  if (t4seek(tag, key.data(), static_cast<int>(key.size())) != 0) return ::testing::AssertionFailure() << "no key";
  for (std::size_t i = 0; i < recs.size(); ++i) {
    IndexBlock* b = t4block(tag);
    b4set_pointer(b, b->keyOn, recs[i]);
    b->changed = 1;
    if (i + 1 < recs.size() && t4skip(tag, 1) != 1) return ::testing::AssertionFailure() << "fewer entries";
  }
  if (t4update(tag) != 0) return ::testing::AssertionFailure() << "not written";
  return ::testing::AssertionSuccess();
}

// Little-endian helpers for building and checking raw files.
inline std::string Le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
inline std::string Le32(unsigned v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

struct RawField {
  std::string name;
  char type;
  unsigned length;  // 16 bits for C
  unsigned decimals;
};

// A descriptor as a table of the format holds it.
inline std::string Descriptor(const RawField& f) {
  std::string d(32, '\0');
  std::memcpy(&d[0], f.name.data(), f.name.size());
  d[11] = f.type;
  d[16] = static_cast<char>(f.length & 0xFF);
  d[17] = static_cast<char>(f.type == 'C' ? f.length >> 8 : f.decimals);
  return d;
}

// A whole file: header with the given counts, descriptors, terminator,
// records and the end-of-file byte.
inline std::string RawTable(const std::vector<RawField>& fields, int32_t headerCount,
                            const std::vector<std::string>& records, int recLenOverride = -1) {
  unsigned recLen = 1;
  for (const auto& f : fields) recLen += f.length;
  if (recLenOverride >= 0) recLen = static_cast<unsigned>(recLenOverride);
  std::string h(32, '\0');
  h[0] = 3;
  h[1] = 124;
  h[2] = 1;
  h[3] = 2;
  h.replace(4, 4, Le32(static_cast<unsigned>(headerCount)));
  h.replace(8, 2, Le16(32 * static_cast<unsigned>(fields.size()) + 33));
  h.replace(10, 2, Le16(recLen));
  for (const auto& f : fields) h += Descriptor(f);
  h += '\x0D';
  for (const auto& r : records) h += r;
  h += '\x1A';
  return h;
}

}  // namespace dbftest
