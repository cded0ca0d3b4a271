// A table and its production index as a station finds them on disk: the
// engine started as the program starts it opens the table and the index,
// walks the table in record order and along every tag both ways, seeks
// keys, evaluates each tag's key and filter, reads every field as the
// program does, and closes.
//
// Input: one options byte (bit 0: files opened exclusively, bit 1:
// read-only), the length of the .DBF part (4 bytes, little-endian), the
// .DBF file, then the .MDX file (none when nothing is left).
#include <cstdint>
#include <cstring>
#include <string>
#include <unistd.h>

#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "main/main_program.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Moves along one order, kept short (a table may claim millions of
// records) but long enough to cross from block to block of a tag.
constexpr int kMaxSteps = 100;
constexpr int kMaxTags = 2 * kMdxMaxTags;

// An error was shown: the program goes on with its next step.
void Shown(EngineSettings* s) {
  if (s->errorCode < 0) s->errorCode = 0;
}

void ReadRecord(DbfTable* t) {
  EngineSettings* s = t->settings;
  int n = d4num_fields(t);
  for (int j = 1; j <= n; ++j) {
    DbfField* f = d4field_j(t, j);
    // Every byte the field claims, so that a field reaching past the
    // record buffer shows at once.
    std::string bytes(f4ptr(f), f4len(f));
    fuzz::Keep(static_cast<long>(bytes.size()));
    fuzz::Keep(f4char(f));
    fuzz::Keep(f4long(f));
    fuzz::Keep(f4int(f));
    fuzz::Keep(f4double(f) > 0);
    fuzz::Keep(static_cast<long>(std::strlen(MaxFldQStr(f))));
    fuzz::Keep(static_cast<long>(std::strlen(FldQStr(f, 0))));
    switch (f4type(f)) {
      case 'D':
        fuzz::Keep(static_cast<long>(std::strlen(FldDateQStr(f))));
        fuzz::Keep(static_cast<long>(std::strlen(FldFullDateQStr(f))));
        break;
      case 'N':
        fuzz::Keep(static_cast<long>(std::strlen(FldDoubleQStr(f, 15, 0))));
        break;
      default:
        break;
    }
    Shown(s);
  }
  fuzz::Keep(d4deleted(t));
  Shown(s);
}

// The tags' keys and filters for the current record, as a write would
// compute them.
void EvaluateTags(DbfTable* t) {
  int n = 0;
  for (DbfTag* tag = d4tag_next(t, nullptr); tag && n < kMaxTags; tag = d4tag_next(t, tag), ++n) {
    if (tag->expr) {
      char* key = nullptr;
      int len = expr4key(tag->expr, &key);
      if (len > 0 && key) fuzz::Keep(static_cast<long>(std::string(key, static_cast<std::size_t>(len)).size()));
    }
    if (tag->filter) fuzz::Keep(expr4true(tag->filter));
    Shown(t->settings);
  }
}

// Along the selected order both ways.  In record order every record read
// is read whole and every tag evaluated for it; along a tag the first
// records are (the rest is the tag's walk).
void WalkOrder(DbfTable* t, bool full) {
  EngineSettings* s = t->settings;
  int rc = d4top(t);
  for (int i = 0; i < kMaxSteps && rc == 0 && !d4eof(t); ++i) {
    if (full || i < 3) ReadRecord(t);
    if (full) EvaluateTags(t);
    rc = d4skip(t, 1);
  }
  Shown(s);
  rc = d4bottom(t);
  for (int i = 0; i < kMaxSteps && rc == 0 && !d4bof(t); ++i) {
    if (i < 3) ReadRecord(t);
    rc = d4skip(t, -1);
  }
  Shown(s);
  d4skip(t, 5);
  Shown(s);
  d4go_eof(t);
  d4skip(t, -3);
  Shown(s);
}

void SeekAlong(DbfTable* t, DbfTag* tag) {
  EngineSettings* s = t->settings;
  // The first key of the tag, a part of it, and values of the tag's type.
  std::string first;
  if (t4top(tag) == 0 && !t4eof(tag))
    if (const char* k = t4key(tag)) first.assign(k, tag->header.keyLength);
  Shown(s);
  if (tag->header.keyType == 'C') {
    if (!first.empty()) {
      d4seek_n(t, first.data(), static_cast<int>(first.size()));
      Shown(s);
      d4seek_n(t, first.data(), 1);
      Shown(s);
    }
    d4seek(t, "M");
    Shown(s);
  } else {
    d4seek(t, "20240229");
    Shown(s);
    d4seek(t, "-12.5");
    Shown(s);
    d4seek_double(t, 1234.5);
    Shown(s);
  }
  if (d4recno(t) > 0 && !d4eof(t)) ReadRecord(t);
}

void WalkTable(EngineSettings* s) {
  DbfTable* t = d4open(s, "FZ");
  Shown(s);
  if (!t) return;
  if (!l4first(&t->indexFiles) && access("FZ.MDX", F_OK) == 0) {
    i4open(t, nullptr, nullptr);
    Shown(s);
  }
  for (int j = 1; j <= d4num_fields(t); ++j) {
    DbfField* f = d4field_j(t, j);
    fuzz::Keep(static_cast<long>(std::strlen(f4name(f))));
    fuzz::Keep(f4type(f));
    fuzz::Keep(f4decimals(f));
  }
  fuzz::Keep(d4reccount(t));
  Shown(s);
  d4go(t, 1);
  Shown(s);
  d4go(t, d4reccount(t));
  Shown(s);

  d4tag_select(t, nullptr);
  WalkOrder(t, true);
  int n = 0;
  for (DbfTag* tag = d4tag_next(t, nullptr); tag && n < kMaxTags; tag = d4tag_next(t, tag), ++n) {
    d4tag_select(t, tag);
    WalkOrder(t, false);
    SeekAlong(t, tag);
  }
  d4close(t);
  Shown(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Environment* env = fuzz::Start();
  fuzz::TrimLog();
  if (size < 5) return 0;
  const uint8_t options = data[0];
  uint32_t dbfLength = data[1] | data[2] << 8 | data[3] << 16 | static_cast<uint32_t>(data[4]) << 24;
  const std::size_t rest = size - 5;
  if (dbfLength > rest) dbfLength = static_cast<uint32_t>(rest);
  fuzz::WriteBytes("FZ.DBF", data + 5, dbfLength);
  if (rest > dbfLength)
    fuzz::WriteBytes("FZ.MDX", data + 5 + dbfLength, rest - dbfLength);
  else
    unlink((fuzz::Folder() + "FZ.MDX").c_str());

  EngineSettings* s = &env->engineSettings;
  StartProgramEngine(s);
  s->exclusive = options & 1;
  s->readOnly = (options >> 1) & 1;
  WalkTable(s);
  s->errorCode = 0;
  d4init_undo(s);
  return 0;
}
