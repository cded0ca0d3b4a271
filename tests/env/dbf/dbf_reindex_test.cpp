// Rebuilding index files and sorting keys: a rebuilt file holds the same
// keys in the same order as one built by inserts (as the engine and an
// independent reader see it), written into fully packed blocks; the block
// shapes at the edges of a block; equal keys and unique tags; and the
// sorter's output through spooled runs.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/collation.h"
#include "env/dbf/mdx/dbf_reindex.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/codepage.h"
#include "tests/env/dbf/dbf_fixture.h"
#include "tests/env/dbf/index_dump.h"

namespace fs = std::filesystem;
using namespace dbftest;
using quiltest::ReadFile;

namespace QUIL_FILE_SCOPE {

using Entry = std::pair<std::string, int32_t>;  // key bytes, record number

uint32_t Get16(const std::string& b, std::size_t o) {
  return static_cast<unsigned char>(b[o]) | (static_cast<unsigned char>(b[o + 1]) << 8);
}
uint32_t Get32(const std::string& b, std::size_t o) { return Get16(b, o) | (Get16(b, o + 2) << 16); }

// The B-tree of one tag as the file holds it, read without the engine.
struct RawTree {
  std::vector<Entry> entries;       // leaf entries in order
  std::vector<uint32_t> leafKeys;   // keys of each leaf, left to right
  uint32_t rootKeys = 0;
  bool rootIsLeaf = false;
};

void ReadSubtree(const std::string& f, uint32_t block, uint32_t keyLen, uint32_t group, RawTree* out, int depth) {
  ASSERT_LT(depth, 20);
  ASSERT_LE((block + 2) * 512, f.size());
  std::string b = f.substr(block * 512, 1024);
  uint32_t n = Get32(b, 0) & 0xFFFF;
  bool leaf = Get32(b, 8 + n * group) == 0;
  if (depth == 0) {
    out->rootKeys = n;
    out->rootIsLeaf = leaf;
  }
  if (leaf) {
    out->leafKeys.push_back(n);
    for (uint32_t i = 0; i < n; ++i)
      out->entries.emplace_back(b.substr(8 + i * group + 4, keyLen), static_cast<int32_t>(Get32(b, 8 + i * group)));
    return;
  }
  for (uint32_t i = 0; i <= n; ++i) ReadSubtree(f, Get32(b, 8 + i * group), keyLen, group, out, depth + 1);
}

// The tag headers of a file: name -> (header block bytes).
std::map<std::string, std::string> TagHeaders(const std::string& f) {
  std::map<std::string, std::string> out;
  uint32_t count = Get16(f, 28);
  for (uint32_t j = 0; j < count; ++j) {
    std::string e = f.substr(544 + 32 * j, 32);
    std::string name = e.substr(4, 10);
    name.resize(std::strlen(name.c_str()));
    out[name] = f.substr(Get32(e, 0) * 512, 1024);
  }
  return out;
}

RawTree ReadTree(const std::string& f, const std::string& header) {
  RawTree t;
  ReadSubtree(f, Get32(header, 0), Get16(header, 12), Get16(header, 18), &t, 0);
  return t;
}

class ReindexTest : public DbfTest {
 protected:

  static std::vector<Entry> Walk(DbfTag* tag) {
    std::vector<Entry> out;
    EXPECT_EQ(t4top(tag), 0);
    if (t4eof(tag)) return out;
    do out.emplace_back(std::string(t4key(tag), tag->header.keyLength), t4recno(tag));
    while (t4skip(tag, 1) == 1);
    return out;
  }
  static std::map<std::string, std::vector<Entry>> WalkAll(DbfTable* t) {
    std::map<std::string, std::vector<Entry>> out;
    for (DbfTag* tag = d4tag_next(t, nullptr); tag; tag = d4tag_next(t, tag)) out[tag->name] = Walk(tag);
    return out;
  }
  static void CloseIndexes(DbfTable* t) {
    while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) ASSERT_EQ(IndexFileClose(i), 0);
  }
  static int Append(DbfTable* t, const std::vector<std::string>& values) {
    int rc = d4append_start(t, 0);
    if (rc != 0) return rc;
    d4blank(t);
    for (std::size_t j = 0; j < values.size(); ++j) f4assign(d4field_j(t, static_cast<int>(j) + 1), values[j].c_str());
    return d4append(t);
  }
};

// ------------------------------------------------------------------ rebuilt = inserted

const DbfFieldInfo kLedgerFields[] = {
    {"NAZWA", 'C', 20, 0}, {"KWOTA", 'N', 10, 2}, {"DATA", 'D', 8, 0}, {"KOD", 'C', 4, 0}, {nullptr, 0, 0, 0}};

// Character, descending numeric, filtered date, unique (repeats dropped),
// a filter that takes no record, and a compound key.
const DbfTagInfo kLedgerTags[] = {
    {"NAZWA", "UPPER(NAZWA)", nullptr, 0, 0},
    {"KWOTA", "KWOTA", nullptr, 0, 10},
    {"DATA", "DATA", "KWOTA > 0", 0, 0},
    {"KOD", "KOD", nullptr, kDbfUniqueSkipped, 0},
    {"PUSTY", "NAZWA", "KWOTA > 1000000", 0, 0},
    {"RAZEM", "KOD+DTOS(DATA)", nullptr, 0, 0},
    {nullptr, nullptr, nullptr, 0, 0},
};

std::vector<std::vector<std::string>> LedgerRows(int count) {
  static const char* const kNames[] = {"Łukasz", "łódź", "Anna", "ąbc", "Zenon", "żaba", "Źdźbło", "Ćma", "cma", "Ewa"};
  std::mt19937 rng(5);
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < count; ++r) {
    std::string name = std::string(kNames[rng() % 10]) + " " + std::to_string(rng() % 30);
    char amount[16], date[9] = "", code[8];
    std::snprintf(amount, sizeof amount, "%.2f", (static_cast<int>(rng() % 20000) - 5000) / 100.0);
    if (rng() % 8)
      std::snprintf(date, sizeof date, "%04d%02d%02d", static_cast<int>(2000 + rng() % 25),
                    static_cast<int>(1 + rng() % 12), static_cast<int>(1 + rng() % 28));
    std::snprintf(code, sizeof code, "%03u", static_cast<unsigned>(rng() % 400));
    rows.push_back({Utf8ToCodePage(name), amount, date, code});
  }
  return rows;
}

TEST_F(ReindexTest, RebuiltIndexHoldsWhatInsertsBuiltInFullyPackedBlocks) {
  // With the default pool the keys are sorted in memory; with the smallest
  // pool they go through spooled runs.
  for (int32_t pool : {61440, 2048}) {
    SCOPED_TRACE(pool);
    s->errorCode = 0;
    s->exclusive = 0;
    std::string name = "LEDGER" + std::to_string(pool);
    DbfTable* t = d4create(s, name.c_str(), kLedgerFields, nullptr);
    ASSERT_NE(t, nullptr);
    for (const auto& row : LedgerRows(1500)) ASSERT_EQ(Append(t, row), 0);
    ASSERT_NE(i4create(t, nullptr, kLedgerTags), nullptr);  // every key added one by one
    ASSERT_EQ(d4unlock(t), 0);
    auto inserted = WalkAll(t);
    ASSERT_EQ(inserted.size(), 6u);
    ASSERT_GT(inserted["NAZWA"].size(), 1000u);
    ASSERT_LT(inserted["KOD"].size(), 400u);  // repeats were dropped
    ASSERT_TRUE(inserted["PUSTY"].empty());

    // The block cache, when it runs, is switched off for the rebuild and
    // runs again afterwards.
    bool cache = pool == 2048;
    if (cache) {
      ASSERT_EQ(d4opt_start(s), 0);
    }
    s->sortPoolSize = pool;
    ASSERT_EQ(d4reindex(t), 0);
    s->sortPoolSize = 61440;
    EXPECT_EQ(s->cache.started != 0, cache);
    if (cache) {
      ASSERT_EQ(d4opt_suspend(s), 0);
    }
    // The locks stay held for the caller.
    EXPECT_TRUE(t->fileLocked);
    EXPECT_EQ(d4lock_test_index(t), 1);
    EXPECT_TRUE(WalkAll(t) == inserted);
    ASSERT_EQ(d4unlock(t), 0);
    CloseIndexes(t);

    // The file: next-unused block at its end, no free chain, today's date;
    // each tag's leaves full but the last, and the same entries.
    std::string f = ReadFile(name + ".MDX");
    EXPECT_EQ(Get32(f, 32) * 512, f.size());
    EXPECT_EQ(Get32(f, 36), 0u);
    for (const auto& [tagName, header] : TagHeaders(f)) {
      SCOPED_TRACE(tagName);
      RawTree tree = ReadTree(f, header);
      EXPECT_TRUE(tree.entries == inserted[tagName]);
      uint32_t kpb = Get16(header, 14);
      for (std::size_t k = 0; k + 1 < tree.leafKeys.size(); ++k) EXPECT_EQ(tree.leafKeys[k], kpb) << k;
      EXPECT_EQ(header[20], 2);  // built, then rebuilt
      if (header[245] == 1) {
        EXPECT_EQ(header[246], tagName == "PUSTY" ? 0 : 1);
      }
    }
    // An independent reader lists the same.
    if (quiltest::Run("command -v index_dump >/dev/null") == 0) {
      for (const char* tag : {"NAZWA", "KWOTA", "DATA", "RAZEM"}) {
        SCOPED_TRACE(tag);
        EXPECT_TRUE(IndexDump(name + ".MDX", tag, inserted[tag][0].first.size()) == inserted[tag]);
      }
    }
    // And the engine opens it again as it was.
    ASSERT_NE(i4open(t, nullptr, nullptr), nullptr);
    EXPECT_TRUE(WalkAll(t) == inserted);
    CloseIndexes(t);
    ASSERT_EQ(d4close(t), 0);
    EXPECT_EQ(CriticalCount(), 0) << ui->all();
  }
  // The spool file went with the sorter.
  for (const auto& e : fs::directory_iterator(dir->path()))
    EXPECT_NE(e.path().extension(), ".TMP") << e.path();
}

// The bytes of a rebuilt file are those the rebuild has always written, for
// keys sorted in memory and through spooled runs: a file of character keys
// (ascending and descending, Polish letters, many equal keys), numeric and
// date keys, a filter, a unique and a compound tag hashes as before with
// its two dates left out.
TEST_F(ReindexTest, RebuiltFileHasTheBytesItAlwaysHad) {
  const DbfTagInfo tags[] = {
      {"NAZWA", "UPPER(NAZWA)", nullptr, 0, 0},
      {"NAZWAM", "NAZWA", nullptr, 0, 10},
      {"KWOTA", "KWOTA", nullptr, 0, 10},
      {"KWOTAR", "KWOTA", nullptr, 0, 0},
      {"DATA", "DATA", "KWOTA > 0", 0, 0},
      {"KOD", "KOD", nullptr, kDbfUniqueSkipped, 0},
      {"RAZEM", "KOD+DTOS(DATA)", nullptr, 0, 0},
      {nullptr, nullptr, nullptr, 0, 0},
  };
  struct Case {
    int32_t pool;
    int records;
    uint64_t hash;
  } cases[] = {{61440, 3000, 0xc62c36d02108310eull},  // in memory
               {2048, 3000, 0xb10d293d0344eb45ull},   // six runs
               {4096, 20000, 0x236b791dbc1cc894ull}};  // twenty runs
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pool);
    s->errorCode = 0;
    s->exclusive = 1;
    const std::string name = "GOLD" + std::to_string(c.pool);
    DbfTable* t = d4create(s, name.c_str(), kLedgerFields, nullptr);
    ASSERT_NE(t, nullptr);
    for (const auto& row : LedgerRows(c.records)) ASSERT_EQ(Append(t, row), 0);
    ASSERT_NE(i4create(t, nullptr, tags), nullptr);
    s->sortPoolSize = c.pool;
    ASSERT_EQ(d4reindex(t), 0);
    s->sortPoolSize = 61440;
    const auto walked = WalkAll(t);
    CloseIndexes(t);
    ASSERT_EQ(d4close(t), 0);
    std::string f = ReadFile(name + ".MDX");
    ASSERT_GT(f.size(), 1024u);
    for (std::size_t at : {kMdxHdrRebuildDate, kMdxHdrCreateDate})
      for (std::size_t k = 0; k < 3; ++k) f[at + k] = 0;
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char ch : f) hash = (hash ^ ch) * 1099511628211ull;
    EXPECT_EQ(hash, c.hash);
    if (HaveIndexDump()) {
      for (const char* tag : {"NAZWA", "NAZWAM", "KWOTA", "DATA", "RAZEM"}) {
        SCOPED_TRACE(tag);
        const auto& entries = walked.at(tag);
        ASSERT_FALSE(entries.empty());
        EXPECT_TRUE(IndexDump(name + ".MDX", tag, entries[0].first.size()) == entries);
      }
    }
  }
}

// ------------------------------------------------------------------ block shapes

TEST_F(ReindexTest, BlockShapesAtTheEdgesOfABlock) {
  // Keys of 100 bytes: 9 to a block.
  const DbfFieldInfo fields[] = {{"KLUCZ", 'C', 100, 0}, {nullptr, 0, 0, 0}};
  const DbfTagInfo tags[] = {{"KLUCZ", "KLUCZ", nullptr, 0, 0}, {nullptr, nullptr, nullptr, 0, 0}};
  struct Shape {
    int records;
    bool rootIsLeaf;
    uint32_t rootKeys;
    std::vector<uint32_t> leafKeys;
  };
  const Shape shapes[] = {
      {0, true, 0, {0}},              // one empty leaf
      {9, true, 9, {9}},              // one full leaf
      {10, false, 1, {9, 1}},         // two leaves under a root with one key
      {91, false, 1, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1}},  // a full branch and the last leaf under the root
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.records);
    s->exclusive = 1;
    std::string name = "SHAPE" + std::to_string(shape.records);
    DbfTable* t = d4create(s, name.c_str(), fields, nullptr);
    ASSERT_NE(t, nullptr);
    std::vector<std::string> keys;
    for (int r = 0; r < shape.records; ++r) {
      char k[16];
      std::snprintf(k, sizeof k, "K%04d", (r * 37) % 101);  // not in record order
      keys.push_back(k);
      ASSERT_EQ(Append(t, {k}), 0);
    }
    IndexFile* idx = i4create(t, nullptr, tags);
    ASSERT_NE(idx, nullptr);
    ASSERT_EQ(i4reindex(idx), 0);
    DbfTag* tag = d4tag(t, "KLUCZ");
    EXPECT_EQ(tag->header.keysPerBlock, 9);
    std::vector<Entry> walked = Walk(tag);
    CloseIndexes(t);
    std::sort(keys.begin(), keys.end());
    ASSERT_EQ(walked.size(), keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(walked[k].first.substr(0, 5), keys[k]);

    std::string f = ReadFile(name + ".MDX");
    RawTree tree = ReadTree(f, TagHeaders(f)["KLUCZ"]);
    EXPECT_EQ(tree.rootIsLeaf, shape.rootIsLeaf);
    EXPECT_EQ(tree.rootKeys, shape.rootKeys);
    EXPECT_EQ(tree.leafKeys, shape.leafKeys);
    EXPECT_TRUE(tree.entries == walked);
    if (shape.records > 0 && quiltest::Run("command -v index_dump >/dev/null") == 0) {
      EXPECT_TRUE(IndexDump(name + ".MDX", "KLUCZ", 100) == walked);
    }
    ASSERT_EQ(d4close(t), 0);
  }
}

// ------------------------------------------------------------------ equal keys, unique tags

TEST_F(ReindexTest, EqualKeysComeNewestFirstAndUniqueTagsFollowTheirAction) {
  const DbfFieldInfo fields[] = {{"KOD", 'C', 3, 0}, {nullptr, 0, 0, 0}};
  const char* const codes[] = {"BBB", "AAA", "BBB", "CCC", "AAA", "BBB"};
  struct Action {
    int16_t unique;
    int result;           // of i4reindex
    std::vector<Entry> entries;
  };
  const Action actions[] = {
      // Equal keys newest first, appended and rebuilt alike.
      {0, 0, {{"AAA", 5}, {"AAA", 2}, {"BBB", 6}, {"BBB", 3}, {"BBB", 1}, {"CCC", 4}}},
      // A repeated key keeps the lowest record number.
      {kDbfUniqueSkipped, 0, {{"AAA", 2}, {"BBB", 1}, {"CCC", 4}}},
      {kDbfUniqueRefused, kDbfUniqueRefused, {}},
      {static_cast<int16_t>(kErrUnique), kErrUnique, {}},
  };
  int number = 0;
  for (const Action& a : actions) {
    SCOPED_TRACE(a.unique);
    s->errorCode = 0;
    s->exclusive = 1;
    std::string name = "EQ" + std::to_string(++number);
    DbfTable* t = d4create(s, name.c_str(), fields, nullptr);
    ASSERT_NE(t, nullptr);
    // The index exists first, so that the appends add the keys one by one.
    const DbfTagInfo tags[] = {{"KOD", "KOD", nullptr, 0, 0}, {nullptr, nullptr, nullptr, 0, 0}};
    IndexFile* idx = i4create(t, nullptr, tags);
    ASSERT_NE(idx, nullptr);
    for (const char* c : codes) ASSERT_EQ(Append(t, {c}), 0);
    DbfTag* tag = d4tag(t, "KOD");
    if (a.unique == 0) {
      std::vector<int32_t> appended;
      for (const auto& e : Walk(tag)) appended.push_back(e.second);
      EXPECT_EQ(appended, (std::vector<int32_t>{5, 2, 6, 3, 1, 4}));
    }
    // The tag becomes unique with the action, as a file made for it.
    if (a.unique != 0) {
      tag->header.typeCode |= kMdxTypeUnique;
      tag->header.uniqueWord = 0x4000;
      tag->duplicateAction = a.unique;
    }
    EXPECT_EQ(i4reindex(idx), a.result);
    if (a.result == 0) {
      EXPECT_TRUE(Walk(tag) == a.entries);
      EXPECT_EQ(CriticalCount(), 0);
    } else if (a.result == kErrUnique) {
      EXPECT_EQ(s->errorCode, kErrUnique);
      std::string all = ui->all();
      EXPECT_NE(all.find("Powtórzony klucz indeksu unikalnego"), std::string::npos) << all;
      EXPECT_NE(all.find("KOD"), std::string::npos) << all;
    }
    s->errorCode = 0;
    CloseIndexes(t);
    ASSERT_EQ(d4close(t), 0);
  }
  // A table rebuilt through d4reindex reports a refused duplicate as a
  // failure.
  s->exclusive = 1;
  DbfTable* t = d4create(s, "EQTAB", fields, nullptr);
  ASSERT_NE(t, nullptr);
  for (const char* c : codes) ASSERT_EQ(Append(t, {c}), 0);
  const DbfTagInfo refused[] = {{"KOD", "KOD", nullptr, kDbfUniqueSkipped, 0}, {nullptr, nullptr, nullptr, 0, 0}};
  ASSERT_NE(i4create(t, nullptr, refused), nullptr);
  d4tag(t, "KOD")->duplicateAction = kDbfUniqueRefused;
  EXPECT_EQ(d4reindex(t), -1);
}

// ------------------------------------------------------------------ the sorter

TEST_F(ReindexTest, SorterDeliversEveryItemInOrderThroughSpooledRuns) {
  struct Case {
    int32_t pool;
    int items;
    bool spooled;
    bool cache;     // the spool file starts in the block cache
  };
  const Case cases[] = {
      {61440, 3000, false, false},
      {2048, 512, false, false},  // exactly the pointer array: no run is spooled
      {2048, 513, true, false},   // one run and the rest in memory
      {2048, 5000, true, false},  // ten runs
      {2048, 5000, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pool) + "/" + std::to_string(c.items) + (c.cache ? " cache" : ""));
    s->sortPoolSize = c.pool;
    if (c.cache) {
      ASSERT_EQ(d4opt_start(s), 0);
    }
    // Keys from a small alphabet (many equal keys), record numbers in a
    // random order, three extra bytes following each record number.
    std::mt19937 rng(static_cast<unsigned>(c.items));
    std::vector<int32_t> recNos(static_cast<std::size_t>(c.items));
    for (int i = 0; i < c.items; ++i) recNos[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(recNos.begin(), recNos.end(), rng);
    std::vector<std::pair<std::string, int32_t>> expected;
    Sorter sorter;
    ASSERT_EQ(sort4init(&sorter, s, 6, 3), 0);
    sorter.compare = CollationCompare;
    for (int32_t r : recNos) {
      std::string key(6, 'a');
      for (char& ch : key) ch = static_cast<char>('a' + rng() % 3);
      char extra[3] = {static_cast<char>(r), static_cast<char>(r >> 8), 'x'};
      ASSERT_EQ(sort4put(&sorter, r, key.data(), extra), 0);
      expected.emplace_back(key, r);
    }
    EXPECT_EQ(sorter.runCount > 0, c.spooled);
    if (c.items == 5000) {
      EXPECT_EQ(sorter.runCount, 9);  // nine full runs; the rest is spooled when output starts
    }
    ASSERT_EQ(sort4get_init(&sorter), 0);
    std::sort(expected.begin(), expected.end());
    std::vector<std::pair<std::string, int32_t>> got;
    int32_t r;
    char *key, *extra;
    int rc;
    while ((rc = sort4get(&sorter, &r, &key, &extra)) == 0) {
      got.emplace_back(std::string(key, 6), r);
      ASSERT_EQ(extra[0], static_cast<char>(r));
      ASSERT_EQ(extra[1], static_cast<char>(r >> 8));
      ASSERT_EQ(extra[2], 'x');
    }
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(got == expected);
    EXPECT_EQ(sorter.settings, nullptr);  // freed itself
    if (c.cache) {
      ASSERT_EQ(d4opt_suspend(s), 0);
    }
    for (const auto& e : fs::directory_iterator(dir->path()))
      EXPECT_NE(e.path().extension(), ".TMP") << e.path();
  }
  EXPECT_EQ(s->errorCode, 0);
  EXPECT_EQ(CriticalCount(), 0) << ui->all();
}

TEST_F(ReindexTest, SorterGivenUpMidwayLeavesNoSpoolFile) {
  s->sortPoolSize = 2048;
  Sorter sorter;
  ASSERT_EQ(sort4init(&sorter, s, 4, 0), 0);
  for (int32_t r = 1; r <= 2000; ++r) ASSERT_EQ(sort4put(&sorter, r, "abcd", nullptr), 0);
  ASSERT_GT(sorter.runCount, 0);
  std::string spool = sorter.spoolName;
  EXPECT_TRUE(fs::exists(dir->file(spool))) << spool;
  sort4free(&sorter);
  EXPECT_FALSE(fs::exists(dir->file(spool)));
}

}  // namespace
