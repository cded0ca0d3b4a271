// Index files: the file format byte for byte, what an independent reader
// makes of a file the engine built, key order (national collation, numeric
// and date keys), the tag cursor, unique tags, tag lookup, opening against
// definitions, damaged and shared files, and random inserts and removes
// checked against a model and against the tree's invariants.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/collation.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "platform/clock.h"
#include "platform/dbf_io.h"
#include "tests/env/dbf/dbf_fixture.h"
#include "tests/env/dbf/index_dump.h"

using namespace dbftest;
using quiltest::ReadFile;
using quiltest::WriteFile;

namespace QUIL_FILE_SCOPE {

uint32_t Get16(const std::string& b, std::size_t o) {
  return static_cast<unsigned char>(b[o]) | (static_cast<unsigned char>(b[o + 1]) << 8);
}
uint32_t Get32(const std::string& b, std::size_t o) { return Get16(b, o) | (Get16(b, o + 2) << 16); }

std::string Today3() {
  platform::LocalTime now = platform::LocalNow();
  return {static_cast<char>(now.year - 1900), static_cast<char>(now.month), static_cast<char>(now.day)};
}

std::string Hex(const std::string& bytes) {
  std::string s;
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%s%02X", s.empty() ? "" : " ", c);
    s += b;
  }
  return s;
}

using Entry = std::pair<std::string, int32_t>;  // key bytes, record number

class MdxTest : public DbfTest {
 public:
  // These tests open and close the index files themselves.
  void SetUp() override {
    DbfTest::SetUp();
    s->autoOpen = 0;
  }
  void TearDown() override {
    platform::SetVirtualClock(false);
    DbfTest::TearDown();
  }

  // Creates an exclusive table with the rows (one text per field).
  DbfTable* Table(const char* name, const DbfFieldInfo* fields, const std::vector<std::vector<std::string>>& rows) {
    s->exclusive = 1;
    DbfTable* t = d4create(s, name, fields, nullptr);
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    for (const auto& row : rows) {
      d4blank(t);
      for (std::size_t j = 0; j < row.size(); ++j) f4assign(d4field_j(t, static_cast<int>(j) + 1), row[j].c_str());
      EXPECT_EQ(AppendBuffer(t), 0);
    }
    return t;
  }

  static std::vector<Entry> Walk(DbfTag* tag) {
    std::vector<Entry> out;
    EXPECT_EQ(t4top(tag), 0);
    if (t4eof(tag)) return out;
    do out.emplace_back(std::string(t4key(tag), tag->header.keyLength), t4recno(tag));
    while (t4skip(tag, 1) == 1);
    return out;
  }
  static std::vector<Entry> WalkBack(DbfTag* tag) {
    std::vector<Entry> out;
    EXPECT_EQ(t4bottom(tag), 0);
    if (t4eof(tag)) return out;
    do out.emplace_back(std::string(t4key(tag), tag->header.keyLength), t4recno(tag));
    while (t4skip(tag, -1) == -1);
    std::reverse(out.begin(), out.end());
    return out;
  }
  static std::vector<int32_t> Records(const std::vector<Entry>& entries) {
    std::vector<int32_t> r;
    for (const auto& e : entries) r.push_back(e.second);
    return r;
  }
  static std::vector<std::string> Texts(const std::vector<Entry>& entries) {
    std::vector<std::string> r;
    for (const auto& e : entries) {
      std::string k = e.first;
      k.erase(k.find_last_not_of(' ') + 1);
      r.push_back(k);
    }
    return r;
  }
};

// ------------------------------------------------------------------ a ledger with three tags

const DbfFieldInfo kLedgerFields[] = {
    {"NAZWA", 'C', 20, 0}, {"KWOTA", 'N', 10, 2}, {"DATA", 'D', 8, 0}, {nullptr, 0, 0, 0}};

// An UPPER() character tag, a descending numeric tag, a filtered date tag.
const DbfTagInfo kLedgerTags[] = {
    {"Nazwa", "UPPER(NAZWA)", nullptr, 0, 0},
    {"KWOTA", "KWOTA", nullptr, 0, 10},
    {"DATA", "DATA", "KWOTA > 0", 0, 0},
    {nullptr, nullptr, nullptr, 0, 0},
};

// Rows with repeated names, amounts and dates, small and capital national
// letters, negative amounts and blank dates.
std::vector<std::vector<std::string>> LedgerRows(int count) {
  static const char* const kNames[] = {"Łukasz", "łódź", "Anna", "ąbc", "Zenon", "żaba", "Źdźbło",
                                       "Ćma",    "cma",  "Ewa",  "Ęfg", "Ola",   "Órka",  "Śliwa",
                                       "sowa",   "Nela", "ńa",   "123", "9 lat", "Bąk"};
  std::mt19937 rng(7);
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < count; ++r) {
    std::string name = std::string(kNames[rng() % 20]) + " " + std::to_string(rng() % 40);
    char amount[16];
    std::snprintf(amount, sizeof amount, "%.2f", (static_cast<int>(rng() % 200000) - 50000) / 100.0);
    char date[9] = "";
    if (rng() % 10)
      std::snprintf(date, sizeof date, "%04d%02d%02d", static_cast<int>(1995 + rng() % 30),
                    static_cast<int>(1 + rng() % 12), static_cast<int>(1 + rng() % 28));
    rows.push_back({Utf8ToCodePage(name), amount, date});
  }
  return rows;
}

// ------------------------------------------------------------------ the format

TEST_F(MdxTest, CreatedFileIsTheFormatByteForByte) {
  DbfTable* t = Table("LEDGER", kLedgerFields, LedgerRows(300));
  ASSERT_NE(t, nullptr);
  IndexFile* idx = i4create(t, nullptr, kLedgerTags);
  ASSERT_NE(idx, nullptr);
  ASSERT_EQ(IndexFileClose(idx), 0);
  ASSERT_EQ(d4close(t), 0);

  std::string f = ReadFile("LEDGER.MDX");
  ASSERT_GE(f.size(), 2048u);
  // File header.
  EXPECT_EQ(f[0], 2);
  EXPECT_EQ(f.substr(1, 3), Today3());
  EXPECT_EQ(f.substr(4, 16), std::string("LEDGER") + std::string(10, '\0'));
  EXPECT_EQ(Get16(f, 20), 2u);
  EXPECT_EQ(Get16(f, 22), 1024u);
  EXPECT_EQ(f[24], 1);  // production index
  EXPECT_EQ(f[25], 48);
  EXPECT_EQ(f[26], 32);
  EXPECT_EQ(f[27], 0);
  EXPECT_EQ(Get16(f, 28), 3u);
  EXPECT_EQ(Get16(f, 30), 0u);
  EXPECT_EQ(Get32(f, 32) * 512, f.size());
  EXPECT_EQ(Get32(f, 36), 0u);
  // Reserved bytes: the record count the file was written at, bit 31 set.
  EXPECT_EQ(Get32(f, 40), 0x80000000u + 300);
  EXPECT_EQ(f.substr(44, 3), Today3());
  EXPECT_EQ(f[47], 0);
  EXPECT_EQ(f.substr(48, 481), std::string(481, '\0'));
  EXPECT_EQ(f[529], 1);
  EXPECT_EQ(f.substr(530, 14), std::string(14, '\0'));

  // Tag table: names, header blocks, the name tree (NAZWA root, KWOTA to its
  // left, DATA left of KWOTA), key types.
  struct TagRow {
    const char* name;
    uint32_t block;
    int left, right, parent;
    char type;
  };
  const TagRow kTags[] = {{"NAZWA", 4, 2, 0, 0, 'C'}, {"KWOTA", 6, 3, 0, 1, 'N'}, {"DATA", 8, 0, 0, 2, 'D'}};
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(kTags[j].name);
    std::string e = f.substr(544 + 32 * j, 32);
    EXPECT_EQ(Get32(e, 0), kTags[j].block);
    std::string name(kTags[j].name);
    EXPECT_EQ(e.substr(4, 11), name + std::string(11 - name.size(), '\0'));
    EXPECT_EQ(e[15], 0x10);
    EXPECT_EQ(e[16], kTags[j].left);
    EXPECT_EQ(e[17], kTags[j].right);
    EXPECT_EQ(e[18], kTags[j].parent);
    EXPECT_EQ(e[19], 2);
    EXPECT_EQ(e[20], kTags[j].type);
    EXPECT_EQ(e.substr(21), std::string(11, '\0'));
  }
  EXPECT_EQ(f.substr(544 + 96, 1504 - 96), std::string(1504 - 96, '\0'));

  // Tag headers.
  struct HeaderRow {
    uint32_t block;
    int typeCode;
    char type;
    uint32_t keyLen, group;
    const char* expr;
    const char* filter;
  };
  const HeaderRow kHeaders[] = {{4, 0x10, 'C', 20, 24, "UPPER(NAZWA)", nullptr},
                                {6, 0x18, 'N', 12, 16, "KWOTA", nullptr},
                                {8, 0x10, 'D', 8, 12, "DATA", "KWOTA > 0"}};
  for (const HeaderRow& h : kHeaders) {
    SCOPED_TRACE(h.expr);
    std::string b = f.substr(h.block * 512, 1024);
    uint32_t root = Get32(b, 0);
    EXPECT_GE(root, 10u);
    EXPECT_LT(root * 512, f.size());
    EXPECT_EQ(Get32(b, 4), 0u);
    EXPECT_EQ(static_cast<unsigned char>(b[8]), h.typeCode);
    EXPECT_EQ(b[9], h.type);
    EXPECT_EQ(Get16(b, 10), 0u);
    EXPECT_EQ(Get16(b, 12), h.keyLen);
    EXPECT_EQ(Get16(b, 14), (1024 - 12) / h.group);
    EXPECT_EQ(Get16(b, 16), 0u);
    EXPECT_EQ(Get16(b, 18), h.group);
    EXPECT_EQ(b[20], 1);  // one build
    EXPECT_EQ(b[21], 0);
    EXPECT_EQ(Get16(b, 22), 0u);
    std::string expr(h.expr);
    EXPECT_EQ(b.substr(24, 221), expr + std::string(221 - expr.size(), '\0'));
    EXPECT_EQ(b[245], h.filter ? 1 : 0);
    EXPECT_EQ(b[246], h.filter ? 1 : 0);
    EXPECT_EQ(b.substr(247, 515), std::string(515, '\0'));
    std::string filter(h.filter ? h.filter : "");
    EXPECT_EQ(b.substr(762), filter + std::string(262 - filter.size(), '\0'));
  }

  // The table knows its production index; only whole-field keys mark fields.
  std::string dbf = ReadFile("LEDGER.DBF");
  EXPECT_EQ(dbf[28], 1);
  EXPECT_EQ(dbf[32 + 31], 0);      // NAZWA: UPPER(NAZWA)
  EXPECT_EQ(dbf[64 + 31], 1);      // KWOTA
  EXPECT_EQ(dbf[96 + 31], 1);      // DATA
}

// The ledger's index built and then changed: removals (freed blocks on the
// chain) and additions (splits).  The tags' entries in the engine's order.
std::map<std::string, std::vector<Entry>> BuildAndChangeLedger(DbfTable* t) {
  std::map<std::string, std::vector<Entry>> entries;
  IndexFile* idx = i4create(t, nullptr, kLedgerTags);
  EXPECT_NE(idx, nullptr);
  if (!idx) return entries;
  DbfTag* kwota = i4tag(idx, "KWOTA");
  std::vector<int32_t> first = MdxTest::Records(MdxTest::Walk(kwota));
  first.resize(150);
  for (int32_t r : first) {
    EXPECT_EQ(d4read(t, r, t->record), 0);
    for (DbfTag* tag = d4tag_next(t, nullptr); tag; tag = d4tag_next(t, tag)) {
      int rc = t4remove_calc(tag, r);
      EXPECT_TRUE(rc == 0 || (rc == kDbfMissing && tag->filter)) << rc;
    }
  }
  first.resize(60);
  for (int32_t r : first) {
    EXPECT_EQ(d4read(t, r, t->record), 0);
    EXPECT_EQ(t4add_calc(kwota, r), 0);
  }
  for (DbfTag* tag = d4tag_next(t, nullptr); tag; tag = d4tag_next(t, tag)) entries[tag->name] = MdxTest::Walk(tag);
  EXPECT_EQ(IndexFileClose(idx), 0);
  return entries;
}

TEST_F(MdxTest, IndependentReaderListsTheSameRecordsInTheSameOrder) {
  if (!HaveIndexDump()) GTEST_SKIP() << "index_dump is not installed";
  DbfTable* t = Table("LEDGER", kLedgerFields, LedgerRows(600));
  ASSERT_NE(t, nullptr);
  auto engine = BuildAndChangeLedger(t);
  ASSERT_EQ(engine.size(), 3u);
  ASSERT_NE(Get32(ReadFile("LEDGER.MDX"), 36), 0u);  // the free chain is in use
  for (const auto& [name, entries] : engine) {
    SCOPED_TRACE(name);
    ASSERT_GT(entries.size(), 250u);  // several levels of blocks
    std::vector<Entry> dumped = IndexDump("LEDGER.MDX", name, entries[0].first.size());
    EXPECT_EQ(Records(dumped), Records(entries));
    EXPECT_TRUE(dumped == entries) << "keys differ";
  }
}

TEST_F(MdxTest, TheBlockCacheLeavesTheSameFile) {
  DbfTable* t = Table("LEDGER", kLedgerFields, LedgerRows(600));
  ASSERT_NE(t, nullptr);
  auto direct = BuildAndChangeLedger(t);
  std::string expected = ReadFile("LEDGER.MDX");
  std::remove("LEDGER.MDX");
  ASSERT_EQ(d4opt_start(s), 0);
  auto cached = BuildAndChangeLedger(t);
  EXPECT_EQ(cached, direct);
  ASSERT_EQ(d4opt_suspend(s), 0);
  EXPECT_TRUE(ReadFile("LEDGER.MDX") == expected);
}

// ------------------------------------------------------------------ key order

TEST_F(MdxTest, CharacterKeysFollowTheNationalCollation) {
  const DbfFieldInfo fields[] = {{"NAZWA", 'C', 6, 0}, {nullptr, 0, 0, 0}};
  std::vector<std::string> texts = {"b", "Ż", "a", "Ą", "ą", "A", "9", "B", "Z", "1", "", "z", "Ź", "Ł", "L", "l", "ł"};
  std::vector<std::vector<std::string>> rows;
  for (const auto& x : texts) rows.push_back({Utf8ToCodePage(x)});
  DbfTable* t = Table("NAMES", fields, rows);
  ASSERT_NE(t, nullptr);
  const DbfTagInfo tags[] = {{"NAZWA", "NAZWA", nullptr, 0, 0}, {"ODWROT", "NAZWA", nullptr, 0, 10}, {}};
  IndexFile* idx = i4create(t, nullptr, tags);
  ASSERT_NE(idx, nullptr);
  std::vector<std::string> expected = {"", "1", "9", "A", "Ą", "B", "L", "Ł", "Z", "Ź", "Ż",
                                       "a", "ą", "b", "l", "ł", "z"};
  std::vector<std::string> got;
  for (const auto& k : Texts(Walk(i4tag(idx, "NAZWA")))) got.push_back(quiltest::Utf8(k.c_str()));
  EXPECT_EQ(got, expected);
  // Descending: the same keys the other way round.
  got.clear();
  for (const auto& k : Texts(Walk(i4tag(idx, "ODWROT")))) got.push_back(quiltest::Utf8(k.c_str()));
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
}

TEST_F(MdxTest, NumericKeysHoldTheirBytesAndSortByValue) {
  const DbfFieldInfo fields[] = {{"KWOTA", 'N', 8, 2}, {nullptr, 0, 0, 0}};
  struct Case {
    const char* value;
    const char* key;
  };
  const Case kCases[] = {
      {"123.45", "37 15 12 34 50 00 00 00 00 00 00 00"},
      {"-123.45", "37 95 12 34 50 00 00 00 00 00 00 00"},
      {"0.05", "33 05 50 00 00 00 00 00 00 00 00 00"},
      {"0", "34 01 00 00 00 00 00 00 00 00 00 00"},
      {"-0.05", "33 85 50 00 00 00 00 00 00 00 00 00"},
      {"1000", "38 05 10 00 00 00 00 00 00 00 00 00"},
      {"99.99", "36 11 99 99 00 00 00 00 00 00 00 00"},
      {"-4000", "38 85 40 00 00 00 00 00 00 00 00 00"},
  };
  std::vector<std::vector<std::string>> rows;
  for (const Case& c : kCases) rows.push_back({c.value});
  DbfTable* t = Table("AMOUNTS", fields, rows);
  ASSERT_NE(t, nullptr);
  const DbfTagInfo tags[] = {{"KWOTA", "KWOTA", nullptr, 0, 0}, {}};
  IndexFile* idx = i4create(t, nullptr, tags);
  ASSERT_NE(idx, nullptr);
  std::vector<Entry> walk = Walk(i4tag(idx, "KWOTA"));
  ASSERT_EQ(walk.size(), std::size(kCases));
  for (const Entry& e : walk) EXPECT_EQ(Hex(e.first), kCases[e.second - 1].key) << kCases[e.second - 1].value;
  // -4000, -123.45, -0.05, 0, 0.05, 99.99, 123.45, 1000
  EXPECT_EQ(Records(walk), (std::vector<int32_t>{8, 2, 5, 4, 3, 7, 1, 6}));
  // Seeking a number given as text.
  char key[12];
  c4bcd_from_a(key, "99.99", 5);
  EXPECT_EQ(t4seek(i4tag(idx, "KWOTA"), key, 12), 0);
  EXPECT_EQ(t4recno(i4tag(idx, "KWOTA")), 7);
  c4bcd_from_a(key, "100", 3);
  EXPECT_EQ(t4seek(i4tag(idx, "KWOTA"), key, 12), 2);
  EXPECT_EQ(t4recno(i4tag(idx, "KWOTA")), 1);
}

TEST_F(MdxTest, DateKeysAreDayNumbersInDateOrder) {
  const DbfFieldInfo fields[] = {{"DATA", 'D', 8, 0}, {nullptr, 0, 0, 0}};
  DbfTable* t = Table("DATES", fields, {{"20240315"}, {""}, {"19991231"}, {"20240101"}, {"20240315"}});
  ASSERT_NE(t, nullptr);
  const DbfTagInfo tags[] = {{"DATA", "DATA", nullptr, 0, 0}, {}};
  IndexFile* idx = i4create(t, nullptr, tags);
  ASSERT_NE(idx, nullptr);
  DbfTag* tag = i4tag(idx, "DATA");
  std::vector<Entry> walk = Walk(tag);
  // Equal dates newest first; the blank date after all others.
  EXPECT_EQ(Records(walk), (std::vector<int32_t>{3, 4, 5, 1, 2}));
  double day;
  std::memcpy(&day, walk[0].first.data(), 8);
  EXPECT_EQ(day, 2451544.0);  // 1999-12-31
  // A date text is sought as its day number.
  char key[8];
  tag->fromText(key, "20240102", 8);
  EXPECT_EQ(t4seek(tag, key, 8), 2);
  EXPECT_EQ(t4recno(tag), 5);
  tag->fromDouble(key, 2460311.0);  // 2024-01-01
  EXPECT_EQ(t4seek(tag, key, 8), 0);
  EXPECT_EQ(t4recno(tag), 4);
}

// ------------------------------------------------------------------ the cursor

TEST_F(MdxTest, SeekFindsPrefixesAndTheNextGreaterKey) {
  const DbfFieldInfo fields[] = {{"NAZWA", 'C', 20, 0}, {nullptr, 0, 0, 0}};
  DbfTable* t = Table("PEOPLE", fields, {{"KOWALSKI"}, {"NOWAK"}, {"KOWALCZYK"}, {"ADAMSKI"}, {"KOWALSKI"}});
  ASSERT_NE(t, nullptr);
  const DbfTagInfo tags[] = {{"NAZWA", "NAZWA", nullptr, 0, 0}, {}};
  IndexFile* idx = i4create(t, nullptr, tags);
  ASSERT_NE(idx, nullptr);
  DbfTag* tag = i4tag(idx, "NAZWA");
  struct Case {
    const char* sought;
    int result;
    int32_t record;  // -2: past the last key
  };
  const Case kCases[] = {
      {"KOW", 0, 3}, {"KOWALS", 0, 5}, {"KOX", 2, 2}, {"A", 0, 4}, {"ZZZ", 2, -2}, {"KOWALSKIX", 2, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.sought);
    int len = static_cast<int>(std::strlen(c.sought));
    EXPECT_EQ(t4seek(tag, c.sought, len), c.result);
    EXPECT_EQ(t4recno(tag), c.record);
    EXPECT_EQ(t4eof(tag), c.record == -2 ? 1 : 0);
  }
  // A key with its record number.
  char key[21];
  std::snprintf(key, sizeof key, "%-20s", "KOWALSKI");
  EXPECT_EQ(t4go(tag, key, 5), 0);
  EXPECT_EQ(t4recno(tag), 5);
  EXPECT_EQ(t4go(tag, key, 2), 1);
  EXPECT_EQ(t4recno(tag), 1);  // on the entry after the pair's place
  std::snprintf(key, sizeof key, "%-20s", "MALINOWSKI");
  EXPECT_EQ(t4go(tag, key, 2), 2);
}

// A tag where most records share one key (a month's rows), with that key's
// entries newest first (by falling record number) as this engine builds
// and keeps them, and the same tag with them by rising record number, as
// older builds rebuilt them (and other programs may leave them): every
// entry is found and removed, the order of what stays is kept, and newest
// first a look-up or removal reads a few blocks however many entries share
// the key.
TEST_F(MdxTest, EntriesOfOneKeyAreFoundByRecordNumberWhateverTheirOrder) {
  const DbfFieldInfo fields[] = {{"K", 'C', 10, 0}, {nullptr, 0, 0, 0}};
  constexpr int32_t kRecords = 6000;
  const std::string month = "2025-03   ";
  std::vector<std::vector<std::string>> rows;
  for (int32_t r = 1; r <= kRecords; ++r) rows.push_back({r % 10 == 0 ? "2025-02" : r % 10 == 5 ? "2025-04" : "2025-03"});
  struct Case {
    const char* name;
    bool newestFirst;
    int64_t readsEach;  // the most blocks read per look-up or removal; 0: no limit
  };
  // Passing the equal keys from the first costs up to 160 blocks here, 80
  // a removal on average.
  const Case kCases[] = {{"newest first", true, 24}, {"rising", false, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    s->blockSize = 1024;  // 63 entries a block: three levels
    DbfTable* t = Table(c.newestFirst ? "NEWEST" : "RISING", fields, rows);
    ASSERT_NE(t, nullptr);
    const DbfTagInfo tags[] = {{"K", "K", nullptr, 0, 0}, {}};
    IndexFile* idx = i4create(t, nullptr, tags);
    ASSERT_NE(idx, nullptr);
    DbfTag* tag = i4tag(idx, "K");
    std::vector<int32_t> group;
    for (int32_t r = 1; r <= kRecords; ++r)
      if (r % 10 != 0 && r % 10 != 5) group.push_back(r);
    if (!c.newestFirst) {
      // The month's entries get their record numbers in rising order.
      ASSERT_TRUE(NumberEqualKeys(tag, month, group));
      ASSERT_EQ(Records(Walk(tag)).size(), static_cast<std::size_t>(kRecords));
    }
    std::vector<Entry> expected = Walk(tag);

    // Look-ups of present and missing pairs.
    auto reads = [&] { return idx->blocksRead; };
    for (int32_t r : {group.front(), group[group.size() / 2], group.back(), group[1234]}) {
      ASSERT_EQ(TagDropBlocks(tag, true), 0);
      int64_t before = reads();
      ASSERT_EQ(t4go(tag, month.data(), r), 0) << r;
      EXPECT_EQ(t4recno(tag), r);
      if (c.readsEach) EXPECT_LE(reads() - before, c.readsEach) << r;
    }
    EXPECT_EQ(t4go(tag, month.data(), kRecords + 1), 1);
    if (c.newestFirst) {
      EXPECT_EQ(t4recno(tag), 5999);  // in front of the month's entries
      EXPECT_EQ(t4go(tag, month.data(), 10), 1);
      EXPECT_EQ(t4recno(tag), 9);  // between the month's records 11 and 9
    }
    EXPECT_EQ(t4go(tag, "2025-01   ", 3), 2);
    EXPECT_EQ(t4recno(tag), 6000);  // the first entry of February, its newest

    // Every entry of the month removed in a random order: none is left
    // behind and the others stay in their order.
    std::mt19937 rng(11);
    std::shuffle(group.begin(), group.end(), rng);
    int64_t before = reads();
    for (int32_t r : group) {
      ASSERT_EQ(TagDropBlocks(tag, true), 0);
      ASSERT_EQ(t4remove(tag, month.data(), r), 0) << r;
    }
    if (c.readsEach) EXPECT_LE(reads() - before, c.readsEach * static_cast<int64_t>(group.size()));
    std::vector<Entry> left;
    for (const Entry& e : expected)
      if (e.first != month) left.push_back(e);
    EXPECT_EQ(Walk(tag), left);

    // Added again in a random order, they come newest first.
    std::shuffle(group.begin(), group.end(), rng);
    for (int32_t r : group) ASSERT_EQ(t4add(tag, month.data(), r), 0);
    std::sort(group.rbegin(), group.rend());
    std::vector<int32_t> march;
    for (const Entry& e : Walk(tag))
      if (e.first == month) march.push_back(e.second);
    EXPECT_EQ(march, group);
    ASSERT_EQ(IndexFileClose(idx), 0);
    ASSERT_EQ(d4close(t), 0);
  }
}

TEST_F(MdxTest, MovesStopAtTheEndsOfTheTag) {
  const DbfFieldInfo fields[] = {{"K", 'C', 4, 0}, {nullptr, 0, 0, 0}};
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < 1000; ++r) rows.push_back({std::to_string(1000 + r)});
  DbfTable* t = Table("MOVES", fields, rows);
  ASSERT_NE(t, nullptr);
  const DbfTagInfo tags[] = {{"K", "K", nullptr, 0, 0}, {"EMPTY", "K", "K = 'x'", 0, 0}, {}};
  IndexFile* idx = i4create(t, nullptr, tags);
  ASSERT_NE(idx, nullptr);
  DbfTag* tag = i4tag(idx, "K");
  ASSERT_EQ(t4top(tag), 0);
  EXPECT_EQ(t4skip(tag, 1), 1);
  EXPECT_EQ(t4skip(tag, -5), -1);
  EXPECT_EQ(t4recno(tag), 1);
  EXPECT_EQ(t4skip(tag, 998), 998);  // across many leaves
  EXPECT_EQ(t4recno(tag), 999);
  EXPECT_EQ(t4skip(tag, 5), 1);
  EXPECT_EQ(t4recno(tag), 1000);
  EXPECT_EQ(t4skip(tag, -999), -999);
  EXPECT_EQ(t4recno(tag), 1);
  // An empty tag: the cursor stands past its (missing) keys.
  DbfTag* empty = i4tag(idx, "EMPTY");
  EXPECT_EQ(t4top(empty), 0);
  EXPECT_EQ(t4eof(empty), 1);
  EXPECT_EQ(t4skip(empty, 1), 0);
  EXPECT_EQ(t4skip(empty, -1), 0);
  EXPECT_EQ(t4recno(empty), -2);
  EXPECT_EQ(t4key(empty), nullptr);
  EXPECT_EQ(WalkBack(tag), Walk(tag));
}

// ------------------------------------------------------------------ unique tags and creation

TEST_F(MdxTest, UniqueTagsFollowTheirDuplicateAction) {
  const DbfFieldInfo fields[] = {{"KOD", 'C', 4, 0}, {nullptr, 0, 0, 0}};
  DbfTable* t = Table("CODES", fields, {{"BB"}, {"AA"}, {"BB"}, {"CC"}, {"AA"}});
  ASSERT_NE(t, nullptr);
  // Creation: a repeated key keeps its lowest record number; a plain tag
  // keeps equal keys newest first.
  const DbfTagInfo tags[] = {{"SKIP", "KOD", nullptr, 25, 0},
                             {"REFUSE", "KOD", "RECNO() > 3", 20, 0},
                             {"SHOW", "KOD", "RECNO() > 3", -340, 0},
                             {"PLAIN", "KOD", nullptr, 0, 0},
                             {}};
  IndexFile* idx = i4create(t, nullptr, tags);
  ASSERT_NE(idx, nullptr);
  EXPECT_EQ(Records(Walk(i4tag(idx, "SKIP"))), (std::vector<int32_t>{2, 1, 4}));
  EXPECT_EQ(Records(Walk(i4tag(idx, "PLAIN"))), (std::vector<int32_t>{5, 2, 3, 1, 4}));
  EXPECT_EQ(i4tag(idx, "SKIP")->header.typeCode, 0x50);
  EXPECT_EQ(i4tag(idx, "SKIP")->header.uniqueWord, 0x4000);

  // Adding a key that is there.
  struct Case {
    const char* tag;
    int result;
    int windows;
  };
  const Case kCases[] = {{"SKIP", 25, 0}, {"REFUSE", 20, 0}, {"SHOW", -340, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.tag);
    DbfTag* tag = i4tag(idx, c.tag);
    std::vector<Entry> before = Walk(tag);
    int shown = CriticalCount();
    EXPECT_EQ(t4add(tag, "AA  ", 9), c.result);
    EXPECT_EQ(CriticalCount() - shown, c.windows);
    s->errorCode = 0;
    EXPECT_EQ(Walk(tag), before);
  }
  EXPECT_NE(ui->all().find("Błąd unikalnego klucza"), std::string::npos);
  // A plain tag takes a new record's key in front of the keys equal to it.
  DbfTag* plain = i4tag(idx, "PLAIN");
  EXPECT_EQ(t4add(plain, "AA  ", 9), 0);
  EXPECT_EQ(Records(Walk(plain)), (std::vector<int32_t>{9, 5, 2, 3, 1, 4}));
  EXPECT_EQ(t4remove(plain, "AA  ", 7), kDbfMissing);
  EXPECT_EQ(t4remove(plain, "AA  ", 5), 0);
  EXPECT_EQ(Records(Walk(plain)), (std::vector<int32_t>{9, 2, 3, 1, 4}));
}

TEST_F(MdxTest, CreationRefusedByAUniqueTagLeavesNoUsableFile) {
  const DbfFieldInfo fields[] = {{"KOD", 'C', 4, 0}, {nullptr, 0, 0, 0}};
  DbfTable* t = Table("CODES", fields, {{"AA"}, {"BB"}, {"AA"}});
  ASSERT_NE(t, nullptr);
  const DbfTagInfo tags[] = {{"KOD", "KOD", nullptr, 20, 0}, {}};
  EXPECT_EQ(i4create(t, nullptr, tags), nullptr);
  EXPECT_EQ(s->errorCode, kDbfUniqueRefused);
  EXPECT_EQ(l4first(&t->indexFiles), nullptr);
  s->errorCode = 0;
  // The file header was never written: opening it is refused.
  EXPECT_EQ(i4open(t, nullptr, nullptr), nullptr);
  EXPECT_EQ(s->errorCode, kErrIndexBad);
}

TEST_F(MdxTest, CreationWritesAChangePendingInTheRecordBufferFirst) {
  const DbfFieldInfo fields[] = {{"KOD", 'C', 4, 0}, {nullptr, 0, 0, 0}};
  DbfTable* t = Table("CODES", fields, {{"AA"}, {"BB"}, {"CC"}});
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(d4go(t, 2), 0);
  f4assign(d4field(t, "KOD"), "ZZ");
  ASSERT_EQ(t->recordChanged, 1);
  const DbfTagInfo tags[] = {{"KOD", "KOD", nullptr, 0, 0}, {}};
  IndexFile* idx = i4create(t, nullptr, tags);
  ASSERT_NE(idx, nullptr);
  // The build read every record into the buffer: nothing may be left
  // pending that would later be written over a record.
  EXPECT_EQ(t->recordChanged, 0);
  EXPECT_EQ(Texts(Walk(i4tag(idx, "KOD"))), (std::vector<std::string>{"AA", "CC", "ZZ"}));
  char buffer[5];
  ASSERT_EQ(d4read(t, 2, buffer), 0);
  EXPECT_EQ(std::string(buffer + 1, 4), "ZZ  ");
}

TEST_F(MdxTest, EmptyTableGivesEachTagAnEmptyRoot) {
  DbfTable* t = Table("LEDGER", kLedgerFields, {});
  ASSERT_NE(t, nullptr);
  IndexFile* idx = i4create(t, nullptr, kLedgerTags);
  ASSERT_NE(idx, nullptr);
  for (DbfTag* tag = d4tag_next(t, nullptr); tag; tag = d4tag_next(t, tag)) EXPECT_TRUE(Walk(tag).empty());
  ASSERT_EQ(IndexFileClose(idx), 0);
  std::string f = ReadFile("LEDGER.MDX");
  EXPECT_EQ(f.size(), (10u + 3 * 2) * 512);
  for (uint32_t block : {4u, 6u, 8u}) {
    uint32_t root = Get32(f, block * 512);
    EXPECT_EQ(f.substr(root * 512, 1024), std::string(1024, '\0'));
  }
  EXPECT_EQ(f[8 * 512 + 246], 0);  // the filtered tag has no keys
}

TEST_F(MdxTest, RemovingTheLastKeyLeavesAnEmptyRootAndClearsHasKeys) {
  DbfTable* t = Table("LEDGER", kLedgerFields, {{"Anna", "-5", "20240101"}, {"Ewa", "7", "20240202"}});
  ASSERT_NE(t, nullptr);
  IndexFile* idx = i4create(t, nullptr, kLedgerTags);
  ASSERT_NE(idx, nullptr);
  DbfTag* data = i4tag(idx, "DATA");
  ASSERT_EQ(Records(Walk(data)), (std::vector<int32_t>{2}));
  EXPECT_EQ(data->hasKeys, 1);
  ASSERT_EQ(d4read(t, 2, t->record), 0);
  EXPECT_EQ(t4remove_calc(data, 2), 0);
  EXPECT_TRUE(Walk(data).empty());
  EXPECT_EQ(data->hasKeys, 0);
  // A record the filter rejects adds nothing; one it takes sets the flag.
  ASSERT_EQ(d4read(t, 1, t->record), 0);
  EXPECT_EQ(t4add_calc(data, 1), 0);
  EXPECT_TRUE(Walk(data).empty());
  ASSERT_EQ(IndexFileClose(idx), 0);
  std::string f = ReadFile("LEDGER.MDX");
  EXPECT_EQ(f[8 * 512 + 246], 0);
  EXPECT_EQ(f[8 * 512 + 20], 2);  // built, then changed once more
  uint32_t root = Get32(f, 8 * 512);
  EXPECT_EQ(f.substr(root * 512, 1024), std::string(1024, '\0'));
  EXPECT_EQ(Get32(f, 36), 0u);  // the root stays: nothing was freed

  ASSERT_NE(idx = i4open(t, nullptr, kLedgerTags), nullptr);
  data = i4tag(idx, "DATA");
  EXPECT_EQ(data->hasKeys, 0);
  ASSERT_EQ(d4read(t, 2, t->record), 0);
  EXPECT_EQ(t4add_calc(data, 2), 0);
  EXPECT_EQ(data->hasKeys, 1);
  ASSERT_EQ(IndexFileClose(idx), 0);
  EXPECT_EQ(ReadFile("LEDGER.MDX")[8 * 512 + 246], 1);
}

// ------------------------------------------------------------------ tags

TEST_F(MdxTest, TagsAreFoundByNameAndWalkedInOrder) {
  DbfTable* t = Table("LEDGER", kLedgerFields, LedgerRows(5));
  ASSERT_NE(t, nullptr);
  const DbfTagInfo more[] = {{"abc", "NAZWA", nullptr, 0, 0}, {"Def", "KWOTA", nullptr, 0, 0}, {}};
  IndexFile* prod = i4create(t, nullptr, kLedgerTags);
  IndexFile* extra = i4create(t, "EXTRA", more);
  ASSERT_NE(prod, nullptr);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(ReadFile("EXTRA.MDX")[24], 0);  // not the production index
  EXPECT_STREQ(i4tag(extra, "abc")->name, "ABC");
  EXPECT_EQ(d4tag(t, "def "), i4tag(extra, "DEF"));
  EXPECT_EQ(d4tag(t, "nazwa"), i4tag(prod, "NAZWA"));
  EXPECT_EQ(d4index(t, "extra.mdx"), extra);
  EXPECT_EQ(d4index(t, "LEDGER"), prod);
  EXPECT_EQ(d4index(t, "OTHER"), nullptr);

  std::vector<std::string> forward, backward;
  for (DbfTag* tag = d4tag_next(t, nullptr); tag; tag = d4tag_next(t, tag)) forward.push_back(tag->name);
  for (DbfTag* tag = d4tag_prev(t, nullptr); tag; tag = d4tag_prev(t, tag)) backward.insert(backward.begin(), tag->name);
  EXPECT_EQ(forward, (std::vector<std::string>{"NAZWA", "KWOTA", "DATA", "ABC", "DEF"}));
  EXPECT_EQ(backward, forward);

  EXPECT_EQ(d4tag_selected(t), nullptr);
  EXPECT_EQ(d4tag_default(t), i4tag(prod, "NAZWA"));
  d4tag_select(t, i4tag(extra, "DEF"));
  EXPECT_EQ(d4tag_selected(t), i4tag(extra, "DEF"));
  EXPECT_EQ(d4tag_default(t), i4tag(extra, "DEF"));
  d4tag_select(t, nullptr);
  EXPECT_EQ(d4tag_selected(t), nullptr);

  // Unknown names: an error window only while tag-name errors are on.
  EXPECT_EQ(d4tag(t, "NONE"), nullptr);
  EXPECT_EQ(s->errorCode, kErrTagName);
  EXPECT_EQ(CriticalCount(), 1);
  s->errorCode = 0;
  s->tagNameErrors = 0;
  EXPECT_EQ(i4tag(prod, "NONE"), nullptr);
  EXPECT_EQ(s->errorCode, 0);
  EXPECT_EQ(CriticalCount(), 1);
}

TEST_F(MdxTest, MisuseEndsTheProgram) {
  DbfTable* t = Table("LEDGER", kLedgerFields, LedgerRows(5));
  ASSERT_NE(t, nullptr);
  IndexFile* idx = i4create(t, nullptr, kLedgerTags);
  ASSERT_NE(idx, nullptr);
  DbfTable* other = Table("OTHER", kLedgerFields, {});
  ASSERT_NE(other, nullptr);
  const DbfTagInfo badUnique[] = {{"A", "NAZWA", nullptr, 1, 0}, {}};
  const DbfTagInfo badDescending[] = {{"A", "NAZWA", nullptr, 0, 1}, {}};
  const DbfTagInfo noExpression[] = {{"A", nullptr, nullptr, 0, 0}, {}};
  std::vector<DbfTagInfo> tooMany(48, DbfTagInfo{"A", "NAZWA", nullptr, 0, 0});
  tooMany.push_back({});
  char key[12] = {};
  EXPECT_EXIT(t4seek(i4tag(idx, "KWOTA"), key, 6), ::testing::ExitedWithCode(1), "");  // short numeric key
  EXPECT_EXIT(t4seek(i4tag(idx, "NAZWA"), "ABC", 21), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(i4open(t, nullptr, nullptr), ::testing::ExitedWithCode(1), "");  // open twice
  EXPECT_EXIT(d4tag_select(other, i4tag(idx, "DATA")), ::testing::ExitedWithCode(1), "");
  // (Each in a file of its own: a dying child leaves its file behind.)
  EXPECT_EXIT(i4create(other, "X1", badUnique), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(i4create(other, "X2", badDescending), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(i4create(other, "X3", noExpression), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(i4create(other, "X4", tooMany.data()), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(t4block(nullptr), ::testing::ExitedWithCode(1), "");
  // Creating an index that is open already is an error, not the end.
  EXPECT_EQ(i4create(t, nullptr, kLedgerTags), nullptr);
  EXPECT_EQ(s->errorCode, kErrInfo);
  EXPECT_NE(ui->all().find("Zbiór indeksowy jest już otwarty"), std::string::npos);
}

// ------------------------------------------------------------------ opening

TEST_F(MdxTest, OpeningComparesTheFileWithTheDefinitions) {
  DbfTable* t = Table("LEDGER", kLedgerFields, LedgerRows(20));
  ASSERT_NE(t, nullptr);
  IndexFile* idx = i4create(t, nullptr, kLedgerTags);
  ASSERT_NE(idx, nullptr);
  ASSERT_EQ(IndexFileClose(idx), 0);

  struct Case {
    const char* what;
    DbfTagInfo tags[4];
    bool differs;
  };
  const Case kCases[] = {
      {"same", {kLedgerTags[0], kLedgerTags[1], kLedgerTags[2], {}}, false},
      {"filter", {kLedgerTags[0], kLedgerTags[1], {"DATA", "DATA", "KWOTA > 1", 0, 0}, {}}, true},
      {"no filter", {kLedgerTags[0], kLedgerTags[1], {"DATA", "DATA", nullptr, 0, 0}, {}}, true},
      {"expression", {{"NAZWA", "NAZWA", nullptr, 0, 0}, kLedgerTags[1], kLedgerTags[2], {}}, true},
      {"ascending", {kLedgerTags[0], {"KWOTA", "KWOTA", nullptr, 0, 0}, kLedgerTags[2], {}}, true},
      {"count", {kLedgerTags[0], kLedgerTags[1], {}, {}}, true},
      // A definition over a field the table lacks differs without an error.
      {"unknown field", {{"NAZWA", "UPPER(NAZWISKO)", nullptr, 0, 0}, kLedgerTags[1], kLedgerTags[2], {}}, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    IndexFile* got = i4open(t, nullptr, c.tags);
    if (c.differs) {
      EXPECT_EQ(got, kIndexDiffers);
      EXPECT_EQ(l4first(&t->indexFiles), nullptr);
    } else {
      ASSERT_NE(got, nullptr);
      ASSERT_NE(got, kIndexDiffers);
      EXPECT_EQ(Records(Walk(i4tag(got, "KWOTA"))).size(), 20u);
      EXPECT_EQ(i4tag(got, "DATA")->duplicateAction, s->duplicateAction);
      IndexFileClose(got);
    }
    EXPECT_EQ(s->errorCode, 0);
  }
  EXPECT_EQ(CriticalCount(), 0);
}

TEST_F(MdxTest, DamagedHeadersAreRefused) {
  DbfTable* t = Table("LEDGER", kLedgerFields, LedgerRows(20));
  ASSERT_NE(t, nullptr);
  IndexFile* idx = i4create(t, nullptr, kLedgerTags);
  ASSERT_NE(idx, nullptr);
  ASSERT_EQ(IndexFileClose(idx), 0);
  const std::string good = ReadFile("LEDGER.MDX");

  struct Case {
    const char* what;
    std::size_t offset;
    std::string bytes;
  };
  const Case kCases[] = {
      {"1024 bytes in 3 units", 20, Le16(3)},
      {"48 tags", 28, Le16(48)},
      {"no blocks", 32, Le32(0)},
      {"key length of the expression", 4 * 512 + 12, Le16(21)},
      {"keys per block beyond the block", 4 * 512 + 14, Le16(60)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string bad = good;
    bad.replace(c.offset, c.bytes.size(), c.bytes);
    WriteFile("LEDGER.MDX", bad);
    int shown = CriticalCount();
    EXPECT_EQ(i4open(t, nullptr, nullptr), nullptr);
    EXPECT_EQ(s->errorCode, kErrIndexBad);
    EXPECT_EQ(CriticalCount(), shown + 1);
    EXPECT_EQ(l4first(&t->indexFiles), nullptr);
    s->errorCode = 0;
  }
  EXPECT_NE(ui->all().find("Zły zbiór indeksowy"), std::string::npos);
}

// ------------------------------------------------------------------ damaged and shared files

// The block numbers of a tag's leaves, left to right, read from the file.
std::vector<uint32_t> Leaves(const std::string& f, uint32_t block, uint32_t group) {
  uint32_t n = Get16(f, block * 512);
  auto ptr = [&](uint32_t i) { return Get32(f, block * 512 + 8 + i * group); };
  if (ptr(n) == 0) return {block};
  std::vector<uint32_t> out;
  for (uint32_t i = 0; i <= n; ++i) {
    auto sub = Leaves(f, ptr(i), group);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

TEST_F(MdxTest, BrokenBlocksAreRefusedWhileNoOneElseCanChangeTheFile) {
  DbfTable* t = Table("LEDGER", kLedgerFields, LedgerRows(400));
  ASSERT_NE(t, nullptr);
  IndexFile* idx = i4create(t, nullptr, kLedgerTags);
  ASSERT_NE(idx, nullptr);
  ASSERT_EQ(IndexFileClose(idx), 0);
  const std::string good = ReadFile("LEDGER.MDX");
  uint32_t root = Get32(good, 6 * 512);  // KWOTA, 16-byte groups
  std::vector<uint32_t> leaves = Leaves(good, root, 16);
  ASSERT_GE(leaves.size(), 3u);
  uint32_t leaf = leaves[1];
  uint32_t n = Get16(good, leaf * 512);

  struct Case {
    const char* what;
    std::size_t offset;
    std::string bytes;
  };
  const Case kCases[] = {
      {"last key differs from the parent's", leaf * 512 + 8 + (n - 1) * 16 + 4, std::string(12, '\x7F')},
      {"no keys", leaf * 512, Le32(0)},
      {"more keys than fit", leaf * 512, Le32(200)},
      {"pointer into the header", root * 512 + 8, Le32(2)},
      {"pointer back to the root", leaf * 512 + 8 + n * 16, Le32(root)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string bad = good;
    bad.replace(c.offset, c.bytes.size(), c.bytes);
    WriteFile("LEDGER.MDX", bad);
    // The open looks at the ends of every tag: damage met there refuses it.
    if ((idx = i4open(t, nullptr, nullptr))) {
      DbfTag* tag = i4tag(idx, "KWOTA");
      int rc = t4top(tag);
      while (rc == 0 && t4skip(tag, 1) == 1) {
      }
    }
    EXPECT_EQ(s->errorCode, kErrIndexBad);
    s->errorCode = 0;
    if (idx) IndexFileClose(idx);
  }
  EXPECT_NE(ui->all().find("Blok indeksu niezgodny z blokiem nadrzędnym"), std::string::npos);
}

// Another station's view of the index file, changing one block while it
// holds the index lock.
struct OtherStation {
  std::string finished;  // the file as it will be when the change is done
  int64_t blockAt = -1;  // the position of the block being changed
  int reads = 0;         // reads of that block by this station
  int finishAtRead = 0;  // the change completes before this read (0: never)
  File file{};
  bool locked = false;
};
OtherStation* g_other = nullptr;

void WatchReads(int, int64_t pos, std::size_t) {
  OtherStation& o = *g_other;
  if (pos != o.blockAt || ++o.reads != o.finishAtRead) return;
  std::fstream f("LEDGER.MDX", std::ios::in | std::ios::out | std::ios::binary);
  f.write(o.finished.data(), static_cast<std::streamsize>(o.finished.size()));
  f.close();
  if (o.locked) file4unlock(&o.file, kLockIndexOffset, 1);
  o.locked = false;
}

class SharedMdxTest : public MdxTest {
 protected:
  // Builds the ledger, then leaves its file with one leaf of the KWOTA tag
  // half written (no keys yet), and opens it shared.
  void Prepare() {
    DbfTable* t = Table("LEDGER", kLedgerFields, LedgerRows(400));
    ASSERT_NE(t, nullptr);
    IndexFile* idx = i4create(t, nullptr, kLedgerTags);
    ASSERT_NE(idx, nullptr);
    expected = Walk(i4tag(idx, "KWOTA"));
    ASSERT_EQ(IndexFileClose(idx), 0);
    ASSERT_EQ(d4close(t), 0);
    other.finished = ReadFile("LEDGER.MDX");
    uint32_t leaf = Leaves(other.finished, Get32(other.finished, 6 * 512), 16)[2];
    std::string half = other.finished;
    half.replace(leaf * 512, 4, Le32(0));
    WriteFile("LEDGER.MDX", half);
    other.blockAt = static_cast<int64_t>(leaf) * 512;

    s->exclusive = 0;
    platform::SetVirtualClock(true);
    ASSERT_NE(table = d4open(s, "LEDGER"), nullptr);
    ASSERT_NE(index = i4open(table, nullptr, nullptr), nullptr);
    ASSERT_EQ(file4open(&other.file, s, "LEDGER.MDX", 1), 0);
    g_other = &other;
    platform::DbfSetReadObserver(WatchReads);
  }
  void TearDown() override {
    platform::DbfSetReadObserver(nullptr);
    if (other.locked) file4unlock(&other.file, kLockIndexOffset, 1);
    file4close(&other.file);
    MdxTest::TearDown();
  }
  std::vector<Entry> expected;
  OtherStation other;
  DbfTable* table = nullptr;
  IndexFile* index = nullptr;
};

TEST_F(SharedMdxTest, ReaderWaitsWhileAnotherStationChangesTheFile) {
  Prepare();
  ASSERT_EQ(file4lock(&other.file, kLockIndexOffset, 1), 0);
  other.locked = true;
  other.finishAtRead = 4;
  int64_t start = platform::MonotonicMs();
  EXPECT_EQ(Walk(i4tag(index, "KWOTA")), expected);
  EXPECT_EQ(other.reads, 4);
  // The other station's change takes milliseconds; so do the waits.
  EXPECT_LT(platform::MonotonicMs() - start, 100);
  EXPECT_EQ(CriticalCount(), 0);
  EXPECT_EQ(s->errorCode, 0);
}

TEST_F(SharedMdxTest, ReaderThatTookTheLockToLookAgainGivesItBack) {
  // The change is complete by the second look, taken under the lock.
  Prepare();
  other.finishAtRead = 2;
  EXPECT_EQ(Walk(i4tag(index, "KWOTA")), expected);
  EXPECT_EQ(other.reads, 2);
  EXPECT_EQ(CriticalCount(), 0);
  EXPECT_EQ(index->locked, 0);
  s->lockAttempts = 1;
  EXPECT_EQ(file4lock(&other.file, kLockIndexOffset, 1), 0);
  other.locked = true;
}

TEST_F(SharedMdxTest, ABlockStillBrokenWhileNobodyChangesTheFileIsDamage) {
  Prepare();
  DbfTag* tag = i4tag(index, "KWOTA");
  int rc = t4top(tag);
  while (rc == 0 && t4skip(tag, 1) == 1) {
  }
  EXPECT_EQ(s->errorCode, kErrIndexBad);
  EXPECT_EQ(other.reads, 2);  // once more, under the index lock
  EXPECT_NE(ui->all().find("Blok indeksu niezgodny z blokiem nadrzędnym"), std::string::npos);
  s->errorCode = 0;
  // The lock taken for the second look is released.
  EXPECT_EQ(index->locked, 0);
  s->lockAttempts = 1;
  EXPECT_EQ(file4lock(&other.file, kLockIndexOffset, 1), 0);
  other.locked = true;
}

TEST_F(MdxTest, VersionCheckKeepsTheSelectedTagsPosition) {
  DbfTable* t = Table("LEDGER", kLedgerFields, LedgerRows(300));
  ASSERT_NE(t, nullptr);
  IndexFile* built = i4create(t, nullptr, kLedgerTags);
  ASSERT_NE(built, nullptr);
  ASSERT_EQ(IndexFileClose(built), 0);
  ASSERT_EQ(d4close(t), 0);

  s->exclusive = 0;
  ASSERT_NE(t = d4open(s, "LEDGER"), nullptr);
  IndexFile* idx = i4open(t, nullptr, nullptr);
  ASSERT_NE(idx, nullptr);
  DbfTag* tag = i4tag(idx, "NAZWA");
  d4tag_select(t, tag);
  ASSERT_EQ(t4top(tag), 0);
  ASSERT_EQ(t4skip(tag, 137), 137);
  Entry at(std::string(t4key(tag), 20), t4recno(tag));
  EXPECT_EQ(i4version_check(idx, 1), 0);
  EXPECT_EQ(Entry(std::string(t4key(tag), 20), t4recno(tag)), at);
  // A tag at its end stays there.
  ASSERT_EQ(t4bottom(tag), 0);
  t4block(tag)->keyOn = b4num_keys(t4block(tag));
  EXPECT_EQ(i4version_check(idx, 1), 0);
  EXPECT_EQ(t4eof(tag), 1);
  EXPECT_EQ(t4skip(tag, -1), -1);
  int32_t last = t4recno(tag);
  EXPECT_EQ(last, WalkBack(tag).back().second);
}

// ------------------------------------------------------------------ random inserts and removes

// Reads a tag's tree from the file and checks what the format promises:
// keys in order in every block, each branch entry's key the greatest key
// of its child's subtree, no empty block but an empty root, leaves marked
// by the zero pointer, and every block used once (tree, free chain and
// headers together covering the file).
class TreeCheck {
 public:
  TreeCheck(const std::string& file, DbfTag* tag) : f_(file), tag_(tag) {
    units_ = Get16(f_, 20);
    next_ = Get32(f_, 32);
    group_ = tag->header.groupLength;
    keyLen_ = tag->header.keyLength;
    kpb_ = tag->header.keysPerBlock;
  }
  // The entries in order; failures are reported as test failures.
  std::vector<Entry> Entries(uint32_t root) {
    std::vector<Entry> out;
    Subtree(root, true, &out, 0);
    return out;
  }
  void CheckBlocksPartitionTheFile(const std::set<uint32_t>& otherTrees) {
    std::set<uint32_t> used = seen_;
    used.insert(otherTrees.begin(), otherTrees.end());
    uint32_t tags = Get16(f_, 28);
    uint32_t firstTree = 4 + units_ * tags;
    for (uint32_t b = Get32(f_, 36); b; b = Get32(f_, b * 512 + 4)) {
      ASSERT_GE(b, firstTree);
      ASSERT_LT(b, next_);
      ASSERT_TRUE(used.insert(b).second) << "block " << b << " twice";
    }
    EXPECT_EQ(used.size(), (next_ - firstTree) / units_);
    for (uint32_t b : used) EXPECT_EQ((b - firstTree) % units_, 0u);
    EXPECT_GE(f_.size(), static_cast<std::size_t>(next_) * 512);
  }
  const std::set<uint32_t>& seen() const { return seen_; }

 private:
  std::string Key(uint32_t block, uint32_t i) const { return f_.substr(block * 512 + 8 + i * group_ + 4, keyLen_); }
  uint32_t Ptr(uint32_t block, uint32_t i) const { return Get32(f_, block * 512 + 8 + i * group_); }
  int Cmp(const std::string& a, const std::string& b) const { return tag_->compare(a.data(), b.data(), keyLen_); }

  // The subtree's greatest key.
  std::string Subtree(uint32_t block, bool root, std::vector<Entry>* out, int depth) {
    EXPECT_LT(depth, 12);
    EXPECT_TRUE(seen_.insert(block).second) << "block " << block << " twice";
    EXPECT_LT(block, next_);
    if (depth >= 12 || block >= next_) return {};
    uint32_t n = Get16(f_, block * 512);
    EXPECT_LE(n, kpb_);
    EXPECT_TRUE(n > 0 || root) << "empty block " << block;
    for (uint32_t i = 1; i < n; ++i) EXPECT_LE(Cmp(Key(block, i - 1), Key(block, i)), 0) << "block " << block;
    if (Ptr(block, n) == 0) {
      for (uint32_t i = 0; i < n; ++i) out->emplace_back(Key(block, i), static_cast<int32_t>(Ptr(block, i)));
      return n ? Key(block, n - 1) : std::string();
    }
    std::string max;
    for (uint32_t i = 0; i <= n; ++i) {
      std::size_t before = out->size();
      max = Subtree(Ptr(block, i), false, out, depth + 1);
      if (out->size() == before) continue;
      if (i < n) {
        EXPECT_EQ(Cmp(max, Key(block, i)), 0) << "separator " << i << " of block " << block;
      }
      if (i > 0) {
        EXPECT_GE(Cmp((*out)[before].first, Key(block, i - 1)), 0) << "child " << i << " of " << block;
      }
    }
    return max;
  }

  const std::string& f_;
  DbfTag* tag_;
  uint32_t units_, next_, group_, keyLen_, kpb_;
  std::set<uint32_t> seen_;
};

// The model: keys in collation rank, equal keys newest first.
struct Model {
  std::multimap<std::string, int32_t> entries;
  static std::string Rank(const std::string& key) {
    std::string r = key;
    for (char& c : r) c = static_cast<char>(kKeyCollationRank[static_cast<unsigned char>(c)]);
    return r;
  }
  static std::string Unrank(const std::string& rank) {
    std::string k = rank;
    for (char& c : k)
      for (int b = 0; b < 256; ++b)
        if (kKeyCollationRank[b] == static_cast<unsigned char>(c)) {
          c = static_cast<char>(b);
          break;
        }
    return k;
  }
  void Add(const std::string& key, int32_t rec) {
    std::string r = Rank(key);
    entries.emplace_hint(entries.lower_bound(r), r, rec);
  }
  bool Remove(const std::string& key, int32_t rec) {
    auto range = entries.equal_range(Rank(key));
    for (auto it = range.first; it != range.second; ++it)
      if (it->second == rec) {
        entries.erase(it);
        return true;
      }
    return false;
  }
  std::vector<Entry> List() const {
    std::vector<Entry> out;
    for (const auto& [r, rec] : entries) out.emplace_back(Unrank(r), rec);
    return out;
  }
};

// About 1 s in an optimised build and 7 s with the sanitizers.
constexpr int kRandomOperations = 100000;

TEST_F(MdxTest, RandomInsertsAndRemovesKeepTheTreeAndItsFreeChain) {
  const DbfFieldInfo fields[] = {{"K", 'C', 30, 0}, {nullptr, 0, 0, 0}};
  DbfTable* t = Table("RANDOM", fields, {});
  ASSERT_NE(t, nullptr);
  s->blockSize = 1024;
  // A second tag shares the file (and its free chain) and stays as built.
  const DbfTagInfo tags[] = {{"K", "K", nullptr, 0, 0}, {"OTHER", "K", nullptr, 0, 10}, {}};
  IndexFile* idx = i4create(t, nullptr, tags);
  ASSERT_NE(idx, nullptr);
  DbfTag* tag = i4tag(idx, "K");
  ASSERT_EQ(tag->header.keysPerBlock, 28);  // (1024 - 12) / 36

  // Keys of three characters from an alphabet with national letters: many
  // repeats, so equal keys spread over several blocks.
  const std::string alphabet = "0AB ĄŁaąźŻz9"_cp;
  std::mt19937 rng(20240315);
  auto randomKey = [&] {
    std::string k(30, ' ');
    for (int i = 0; i < 3; ++i) k[i] = alphabet[rng() % alphabet.size()];
    return k;
  };
  Model model;
  std::vector<Entry> live;  // what may be removed
  int32_t nextRec = 1;
  uint32_t highWater = 0;

  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(t4update(tag), 0);
    ASSERT_EQ(i4update_header(idx), 0);
    std::string f = ReadFile("RANDOM.MDX");
    TreeCheck other(f, i4tag(idx, "OTHER"));
    other.Entries(Get32(f, 6 * 512));
    TreeCheck tree(f, tag);
    std::vector<Entry> expected = model.List();
    ASSERT_EQ(tree.Entries(Get32(f, 4 * 512)), expected);
    tree.CheckBlocksPartitionTheFile(other.seen());
    highWater = std::max(highWater, Get32(f, 32));
    ASSERT_EQ(Walk(tag), expected);
    ASSERT_EQ(WalkBack(tag), expected);
    // Seeks and moves by many keys against the model.
    for (int i = 0; i < 50 && !expected.empty(); ++i) {
      std::string k = randomKey();
      auto lb = std::lower_bound(expected.begin(), expected.end(), k, [&](const Entry& e, const std::string& key) {
        return CollationCompare(e.first.data(), key.data(), 30) < 0;
      });
      int rc = t4seek(tag, k.data(), 30);
      if (lb == expected.end()) {
        ASSERT_EQ(rc, 2);
        ASSERT_EQ(t4eof(tag), 1);
        continue;
      }
      ASSERT_EQ(rc, lb->first == k ? 0 : 2);
      ASSERT_EQ(t4recno(tag), lb->second);
      auto pos = static_cast<int32_t>(lb - expected.begin());
      int32_t n = static_cast<int32_t>(rng() % 400) - 200;
      int32_t want = std::clamp(pos + n, 0, static_cast<int32_t>(expected.size()) - 1) - pos;
      ASSERT_EQ(t4skip(tag, n), want);
      ASSERT_EQ(t4recno(tag), expected[pos + want].second);
    }
  };

  for (int op = 0; op < kRandomOperations; ++op) {
    // The size swings between empty and a few thousand keys.
    int phase = op / (kRandomOperations / 4);
    bool growing = phase % 2 == 0;
    bool add = live.empty() || (rng() % 100) < (growing ? 65u : 30u);
    if (add) {
      std::string k = randomKey();
      int32_t rec = nextRec++;
      ASSERT_EQ(t4add(tag, k.data(), rec), 0);
      ASSERT_EQ(t4recno(tag), rec);
      model.Add(k, rec);
      live.emplace_back(k, rec);
    } else {
      std::size_t i = rng() % live.size();
      ASSERT_EQ(t4remove(tag, live[i].first.data(), live[i].second), 0) << op;
      // The cursor is left on a key not less than the one removed.
      if (!t4eof(tag)) {
        ASSERT_GE(CollationCompare(t4key(tag), live[i].first.data(), 30), 0);
        ASSERT_GT(t4recno(tag), 0);
      }
      ASSERT_TRUE(model.Remove(live[i].first, live[i].second));
      live[i] = live.back();
      live.pop_back();
      if (rng() % 50 == 0) {
        std::string k = live.empty() ? randomKey() : live[0].first;
        ASSERT_EQ(t4remove(tag, k.data(), 0), kDbfMissing);
      }
    }
    if (op % (kRandomOperations / 20) == kRandomOperations / 20 - 1) {
      check(("after operation " + std::to_string(op + 1)).c_str());
      if (HasFatalFailure()) return;
      // At its largest after blocks were freed and branches gave way to
      // their children, the tree as another program reads it.
      if (op + 1 == kRandomOperations / 2 + kRandomOperations / 5 && HaveIndexDump()) {
        ASSERT_TRUE(IndexDump("RANDOM.MDX", "K", 30) == model.List());
      }
    }
  }
  ASSERT_GT(highWater, 200u);  // the tree grew to several levels and back

  // Emptied: one empty root; every other block is on the free chain, and
  // growing again takes blocks from the chain before the file grows.
  for (const Entry& e : live) ASSERT_EQ(t4remove(tag, e.first.data(), e.second), 0);
  for (const Entry& e : live) model.Remove(e.first, e.second);
  live.clear();
  check("emptied");
  uint32_t next = Get32(ReadFile("RANDOM.MDX"), 32);
  for (int i = 0; i < 500; ++i) {
    std::string k = randomKey();
    ASSERT_EQ(t4add(tag, k.data(), nextRec), 0);
    model.Add(k, nextRec++);
  }
  check("grown again");
  EXPECT_EQ(Get32(ReadFile("RANDOM.MDX"), 32), next);

  ASSERT_EQ(IndexFileClose(idx), 0);
  // Closed, the file holds the tree as another program reads it.  Its keys
  // lead to records the table does not have, so the engine does not take it
  // as the table's index any more: opened with its definitions, it is to be
  // built anew.
  if (HaveIndexDump()) EXPECT_TRUE(IndexDump("RANDOM.MDX", "K", 30) == model.List());
  EXPECT_EQ(i4open(t, nullptr, tags), kIndexDiffers);
  EXPECT_EQ(s->errorCode, 0);
}

// Random seeks over a tag many times the cache's size: each seek reads its
// leaf and its record, while the branch blocks, passed by every seek, stay
// in the cache (the leaves and records read at random give way first).
TEST_F(MdxTest, RandomSeeksReadOnlyLeavesAndRecordsWhenTheTagOutgrowsTheCache) {
  // 92 blocks of 1024 in buffers of two blocks.
  d4opt_suspend(s);
  s->cacheMemory = 96 * 1024;
  s->cacheBufferSize = 2048;
  ASSERT_EQ(d4opt_start(s), 0);
  const int kRecords = 20000;
  auto name = [](int i) {
    char b[32];
    std::snprintf(b, sizeof b, "Kontrahent %07d", static_cast<int>((i * 7919LL) % 1000003));
    return std::string(b);
  };
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < kRecords; ++i) rows.push_back({name(i)});
  const DbfFieldInfo fields[] = {{"NAZ", 'C', 30, 0}, {nullptr, 0, 0, 0}};
  DbfTable* t = Table("SEEKS", fields, rows);
  ASSERT_NE(t, nullptr);
  const DbfTagInfo tags[] = {{"NAZ", "NAZ", nullptr, 0, 0}, {}};
  IndexFile* idx = i4create(t, nullptr, tags);
  ASSERT_NE(idx, nullptr);
  d4tag_select(t, i4tag(idx, "NAZ"));
  std::mt19937 rng(7);
  auto seek = [&] {
    int i = static_cast<int>(rng() % kRecords);
    ASSERT_EQ(d4seek(t, name(i).c_str()), 0);
    ASSERT_EQ(d4recno(t), i + 1);
  };
  for (int k = 0; k < 1000; ++k) seek();
  platform::DbfIoResetCount();
  const int kSeeks = 3000;
  for (int k = 0; k < kSeeks; ++k) seek();
  // Some 1200 index blocks in four levels, a few dozen of them branches,
  // and 20000 records of 31 bytes in 600 blocks: a leaf and a record block
  // each (a record across two blocks is one read of both), the branches
  // from the cache.
  EXPECT_LE(platform::DbfIoCount().reads, kSeeks * 21 / 10);
  EXPECT_GE(platform::DbfIoCount().reads, kSeeks * 3 / 2);

  // With fewer blocks than the branches the cache gives up kept blocks too.
  ASSERT_EQ(d4opt_suspend(s), 0);
  s->cacheMemory = 16384;
  s->cacheBufferSize = 4096;
  ASSERT_EQ(d4opt_start(s), 0);
  ASSERT_EQ(s->cache.totalBlocks, 12);
  for (int k = 0; k < 500; ++k) seek();
}

}  // namespace
