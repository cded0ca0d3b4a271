// Damaged and foreign files met by the program's own open of a register
// (open_dbf: the table, then its index checked against the tag definitions):
// a table cut inside a record, a record count too small or too large, an
// index of another table, one cut short or empty, one made when the table
// held fewer or more records, a deletion byte 0x00 and a tag of an unknown
// key type.  Each is refused with its message, repaired,
// rebuilt or opened as it is, without the program ending; afterwards every
// sound record reads back with its values, every tag holds exactly the keys
// of the records, and a record appended then is found by every tag (an entry
// left over from a record past the count would show as the new record, or
// show it twice).
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/errlog.h"
#include "env/text/codepage.h"
#include "platform/dbf_io.h"
#include "tests/env/dbf/dbf_fixture.h"

using namespace dbftest;
using quiltest::ReadFile;
using quiltest::WriteFile;

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;

// The register: a document number, a name and a date, with a numeric, a
// character and a descending date tag (all with the definitions' filter of
// live records).
struct Layout {
  std::vector<std::pair<const char*, uint32_t>> fields;
  std::vector<std::pair<const char*, int>> tags;  // key, descending
};
const Layout kRegister = {{{"NUM", FieldSpec(6, 0, kSpecNumeric)},
                           {"NAZ", FieldSpec(16, 0, kSpecCharacter)},
                           {"DAT", FieldSpec(8, 0, kSpecDate)}},
                          {{"NUM", 0}, {"UPPER(NAZ)", 0}, {"DAT", 10}}};
// Another table's layout: other fields, three tags as well.
const Layout kOtherFields = {{{"KOD", FieldSpec(10, 0, kSpecCharacter)},
                              {"KWOTA", FieldSpec(10, 2, kSpecNumeric)},
                              {"OPIS", FieldSpec(20, 0, kSpecCharacter)}},
                             {{"KOD", 0}, {"KWOTA", 0}, {"UPPER(OPIS)", 0}}};

struct Row {
  long num;
  const char* name;  // UTF-8
  const char* date;
};
// Records 6 to 8 lie inside every tag's order, records 1 and 2 at its ends
// (for 5 records as for 8): the check of an index at its open, which looks
// at the ends, sees neither their keys nor their absence.
const Row kRows[] = {
    {100, "Adamski", "20240105"},  {900, "Żak", "20241220"},     {200, "Bąk", "20240210"},
    {800, "Wiśniewska", "20241105"}, {300, "Cieślak", "20240315"}, {500, "Łukasik", "20240610"},
    {600, "Nowak", "20240715"},    {400, "Kowalska", "20240520"},
};
// Another table's records of the same layout.
const Row kOtherRows[] = {{10, "Zenon", "20200101"}, {20, "Albin", "20201231"}, {30, "Maria", "20200601"}};
const Row kNewRow = {700, "Malinowska", "20240801"};

constexpr int kHeaderLength = 32 + 3 * 32 + 1;
constexpr int kRecordWidth = 1 + 6 + 16 + 8;

// A fatal error of the engine, raised by the critical-error window so that
// the test sees it instead of the process ending.
struct FatalHit : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Outcome {
  kOpened,    // opens as it is
  kRebuilt,   // the index is built anew
  kRepaired,  // the count is corrected once the user confirms it
  kRefused,   // not opened, the user told
};

class DamagedTest : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    EnvUiHooks()->criticalError = [](const char* lines, const char* note, int fatal) {
      quiltest::RecordingUi::current->shown.push_back(
          {fatal ? "fatal" : "critical", quiltest::Utf8(lines) + (note && *note ? "\n" + quiltest::Utf8(note) : "")});
      if (fatal) throw FatalHit(quiltest::Utf8(lines));
    };
    logPath = std::string(env->programDir.directory) + "/" + ErrLogName();
  }
  void TearDown() override {
    if (CurrentDbfDefinition()) ReleaseDbfDefinition();
    DbfTest::TearDown();
  }
  std::string Log() const { return ReadFile(logPath); }

  // Opens the table as a register opener does (open_dbf with the layout's
  // definitions).
  int Open(const Layout& l, const char* name, DbfTable** t, IndexFile** index, int flags = 0) {
    AllocDbfDefinition();
    for (const auto& [field, spec] : l.fields) DefineField_(field, spec);
    for (const auto& [key, descending] : l.tags) DefineTag_(key, nullptr, descending);
    int rc = open_dbf(name, t, GetFieldsInfo(), index, GetTagsInfo(), flags);
    ReleaseDbfDefinition();
    return rc;
  }
  static void Close(DbfTable* t) {
    while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
    d4close(t);
  }
  static void Fill(DbfTable* t, const Row& r) {
    f4assign_long(d4field(t, "NUM"), r.num);
    f4assign(d4field(t, "NAZ"), Utf8ToCodePage(r.name).c_str());
    f4assign(d4field(t, "DAT"), r.date);
  }
  // A new register of the rows (or another layout's table with blank rows),
  // closed again.
  void Make(const char* name, const Row* rows, int count, const Layout& l = kRegister) {
    DbfTable* t = nullptr;
    IndexFile* index = nullptr;
    ASSERT_EQ(Open(l, name, &t, &index, kOpenCreateAfresh), 0);
    for (int k = 0; k < count; ++k) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      if (&l == &kRegister) {
        Fill(t, rows[k]);
      } else {
        f4assign(d4field(t, "KOD"), std::to_string(k).c_str());
        f4assign_long(d4field(t, "KWOTA"), k * 10);
      }
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4unlock(t), 0);
    Close(t);
  }

  // Whether record n holds the row.
  static ::testing::AssertionResult Holds(DbfTable* t, int32_t n, const Row& r) {
    if (d4go(t, n) != 0) return ::testing::AssertionFailure() << "record " << n << " does not read";
    std::string name(f4ptr(d4field(t, "NAZ")), 16), date(f4ptr(d4field(t, "DAT")), 8);
    name.erase(name.find_last_not_of(' ') + 1);
    std::string want = Utf8ToCodePage(r.name);
    if (f4long(d4field(t, "NUM")) != r.num || name != want || date != r.date || d4deleted(t))
      return ::testing::AssertionFailure() << "record " << n << " holds " << f4long(d4field(t, "NUM")) << " "
                                           << quiltest::Utf8(name.c_str()) << " " << date << ", not " << r.num << " "
                                           << r.name << " " << r.date;
    return ::testing::AssertionSuccess();
  }
  // Whether every tag holds exactly one entry for each record, carrying the
  // key the record gives, and nothing else.
  static ::testing::AssertionResult TagsMatchRecords(DbfTable* t) {
    int32_t count = d4reccount(t);
    for (DbfTag* tag = d4tag_next(t, nullptr); tag; tag = d4tag_next(t, tag)) {
      std::vector<std::pair<std::string, int32_t>> entries;
      if (t4top(tag) != 0) return ::testing::AssertionFailure() << "tag " << tag->name << " does not read";
      if (!t4eof(tag)) {
        do entries.emplace_back(std::string(t4key(tag), tag->header.keyLength), t4recno(tag));
        while (t4skip(tag, 1) == 1);
      }
      std::multiset<int32_t> seen;
      for (const auto& [key, r] : entries) {
        seen.insert(r);
        if (r < 1 || r > count)
          return ::testing::AssertionFailure() << "tag " << tag->name << " points at record " << r << " of " << count;
        if (d4go(t, r) != 0) return ::testing::AssertionFailure() << "record " << r << " does not read";
        char* k = nullptr;
        int len = expr4key(tag->expr, &k);
        if (len != tag->header.keyLength || std::memcmp(k, key.data(), key.size()) != 0)
          return ::testing::AssertionFailure() << "tag " << tag->name << " holds for record " << r
                                               << " a key the record does not give";
      }
      for (int32_t r = 1; r <= count; ++r)
        if (seen.count(r) != 1)
          return ::testing::AssertionFailure() << "tag " << tag->name << " holds record " << r << " " << seen.count(r)
                                               << " times";
    }
    return ::testing::AssertionSuccess();
  }
  // Whether a walk through the table in each tag's order, as a browse
  // makes it, shows every record once.
  static ::testing::AssertionResult BrowseShowsEachOnce(DbfTable* t) {
    int32_t count = d4reccount(t);
    for (DbfTag* tag = d4tag_next(t, nullptr); tag; tag = d4tag_next(t, tag)) {
      d4tag_select(t, tag);
      std::vector<int32_t> shown;
      for (int rc = d4top(t); rc == 0 && shown.size() <= static_cast<std::size_t>(count); rc = d4skip(t, 1))
        shown.push_back(d4recno(t));
      std::vector<int32_t> sorted = shown, all;
      std::sort(sorted.begin(), sorted.end());
      for (int32_t r = 1; r <= count; ++r) all.push_back(r);
      if (sorted != all) {
        std::string list;
        for (int32_t r : shown) list += " " + std::to_string(r);
        return ::testing::AssertionFailure() << "in tag " << tag->name << " the browse shows" << list;
      }
    }
    d4tag_select(t, nullptr);
    return ::testing::AssertionSuccess();
  }
  // Appends the new row as a station does (under the table's lock) and
  // seeks it in every tag.
  static ::testing::AssertionResult AppendAndSeek(DbfTable* t) {
    static DbfTable* g_table;
    g_table = t;
    d4blank(t);
    if (lock_and_append(t, [](int) {
          Fill(g_table, kNewRow);
          return 0;
        }, nullptr) != 0)
      return ::testing::AssertionFailure() << "the append failed";
    int32_t n = d4reccount(t);
    const std::string keys[] = {std::to_string(kNewRow.num), "MALINOWSKA", kNewRow.date};
    int j = 0;
    for (DbfTag* tag = d4tag_next(t, nullptr); tag; tag = d4tag_next(t, tag), ++j) {
      d4tag_select(t, tag);
      int rc = d4seek(t, keys[j].c_str());
      if (rc != 0 || d4recno(t) != n)
        return ::testing::AssertionFailure() << "seek of " << keys[j] << " in tag " << tag->name << " answered " << rc
                                             << " on record " << d4recno(t) << ", the new one is " << n;
    }
    d4tag_select(t, nullptr);
    return Holds(t, n, kNewRow);
  }

  std::string logPath;
};

// A table's bytes with its first `records` records and the header count.
std::string DbfBytes(const std::string& full, int records, int32_t count) {
  std::string b = full.substr(0, kHeaderLength + static_cast<std::size_t>(records) * kRecordWidth) + "\x1A";
  b.replace(4, 4, Le32(static_cast<unsigned>(count)));
  return b;
}

// Where a tag's header starts in an index file (its tag-table entry).
std::size_t TagHeaderAt(const std::string& mdx, int tag) {
  std::size_t e = 544 + 32 * static_cast<std::size_t>(tag);
  auto b = [&](std::size_t o) { return static_cast<uint32_t>(static_cast<unsigned char>(mdx[o])); };
  return (b(e) | b(e + 1) << 8 | b(e + 2) << 16 | b(e + 3) << 24) * 512u;
}

struct DamageRow {
  const char* what;
  std::string dbf, mdx;              // the files as found
  bool service;                      // opened in service mode, the correction confirmed
  Outcome outcome;
  std::vector<std::string> windows;  // the texts shown, in order
  std::vector<std::string> logged;   // what the error log got (pieces of lines)
  int sound;                         // records that read back afterwards
  const char* reason = nullptr;      // what d4open with the production index says (nullptr: not asked)
};


TEST_F(DamagedTest, EachDamageIsRefusedRepairedOrRebuiltAndNoRecordIsLostOrShownWrongly) {
  // The register with 5, 6 and 8 records and the index of each.
  std::string dbf8, mdx5, mdx6, mdx8;
  for (int n : {5, 6, 8}) {
    Make("T", kRows, n);
    (n == 5 ? mdx5 : n == 6 ? mdx6 : mdx8) = ReadFile("T.MDX");
    if (n == 8) dbf8 = ReadFile("T.DBF");
  }
  ASSERT_EQ(dbf8.size(), static_cast<std::size_t>(kHeaderLength + 8 * kRecordWidth + 1));
  // Another table of the same layout, and a table of the same name in
  // another folder with other fields.
  Make("INNY", kOtherRows, 3);
  const std::string otherSameTags = ReadFile("INNY.MDX");
  fs::create_directory("inny");
  Make("inny/T", nullptr, 4, kOtherFields);
  const std::string otherFields = ReadFile("inny/T.MDX");
  ASSERT_FALSE(HasFailure());

  std::string cut = dbf8.substr(0, kHeaderLength + 5 * kRecordWidth + 15);
  std::string halfWritten = cut;
  halfWritten.replace(4, 4, Le32(5));
  // A station killed inside the write of record 6 and its end byte: the
  // system took the write page by page, and only the first page's part of
  // it reached the file.
  std::string firstByte = halfWritten.substr(0, kHeaderLength + 5 * kRecordWidth + 1);
  std::string zeroFlag = dbf8;
  zeroFlag[kHeaderLength + 2 * kRecordWidth] = '\0';
  std::string unknownType = mdx8;
  unknownType[TagHeaderAt(mdx8, 1) + 9] = 'X';
  // Sizes no block can hold, whose product passes what an int holds.
  std::string hugeSizes = mdx8;
  for (int at : {14, 18}) hugeSizes.replace(TagHeaderAt(mdx8, 1) + at, 2, std::string("\x3F\xFF", 2));
  // Stations wrote the index of 8 records without a sync per change, and a
  // power cut took the writes of the keys of records 7 and 8 while the
  // header with the count of 8 and the mark of such writes (set in the boot
  // before the cut) was on the disk: every check of an open passes but for
  // the mark, which no station holds alive any more.
  ASSERT_EQ(mdx6.size(), mdx8.size());
  std::string lostWrites = mdx8.substr(0, kMdxHeaderSize) + mdx6.substr(kMdxHeaderSize);
  lostWrites[kMdxHdrUnsynced] = 1;
  lostWrites.replace(kMdxBootOffset, kMdxBootSize, std::string(kMdxBootSize, '\x5A'));
  // The same stations killed while the system ran on: the mark of this boot
  // is left on an index that lacks nothing.
  std::string killedWriters = mdx8;
  killedWriters[kMdxHdrUnsynced] = 1;
  unsigned char boot[kMdxBootSize];
  ASSERT_TRUE(platform::DbfBootId(boot));
  killedWriters.replace(kMdxBootOffset, kMdxBootSize, reinterpret_cast<const char*>(boot), kMdxBootSize);

  const std::string damaged8 = "ERRCODE(1085): T.DBF, FileCnt(5), HeadCnt(8), RecLen(31)";
  const std::string damaged5 = "ERRCODE(1085): T.DBF, FileCnt(8), HeadCnt(5), RecLen(31)";
  const std::string alarm = "Baza T.DBF jest uszkodzona !";
  auto question = [](int head, int file) {
    return "Liczba rekordów zapisana w nagłówku -     " + std::to_string(head) +
           "\nFaktyczna liczba rekordów w bazie  -     " + std::to_string(file) +
           "\nCzy skorygować liczbę rekordów w bazie T.DBF ?";
  };
  const std::string check = "Skontroluj poprawność ostatnich zapisów.";
  const std::string rebuilt = "(150)";
  const std::string repaired = "T.MDX, przerwana zmiana indeksu, indeks odbudowany";
  const std::string powerCut =
      "T.MDX, zmiany indeksu mogły nie dotrzeć na dysk przed awarią zasilania lub restartem systemu, indeks odbudowany";
  const std::string cutOff = "T.DBF, rec(6), dopisanie przerwane";
  // A count the open changes leaves an index made for the old count: it is
  // built anew (entries of records 6 to 8 lie inside every tag, where the
  // check of an index at its open does not look).
  const DamageRow rows[] = {
      {"table cut inside a record", cut, mdx8, false, Outcome::kRefused, {alarm}, {damaged8}, 0},
      {"table cut inside a record, corrected", cut, mdx8, true, Outcome::kRepaired, {question(8, 5), check},
       {rebuilt}, 5},
      {"half a record after the count: an append that died writing it", halfWritten, mdx5, false, Outcome::kOpened,
       {}, {cutOff}, 5},
      {"the deletion byte of a record after the count in place of the end byte", firstByte, mdx5, false,
       Outcome::kOpened, {}, {cutOff}, 5},
      {"count one short: an append that died before its count", DbfBytes(dbf8, 6, 5), mdx5, false, Outcome::kOpened,
       {}, {cutOff, rebuilt}, 5},
      {"count one short, the index holding the cut record", DbfBytes(dbf8, 6, 5), mdx6, false, Outcome::kOpened, {},
       {cutOff, rebuilt}, 5},
      {"count three short", DbfBytes(dbf8, 8, 5), mdx8, false, Outcome::kRefused, {alarm},
       {damaged5}, 0},
      {"count three short, corrected", DbfBytes(dbf8, 8, 5), mdx5, true, Outcome::kRepaired, {question(5, 8), check},
       {rebuilt}, 8},
      {"count too large", DbfBytes(dbf8, 5, 8), mdx8, false, Outcome::kRefused, {alarm},
       {damaged8}, 0},
      {"count too large, corrected", DbfBytes(dbf8, 5, 8), mdx8, true, Outcome::kRepaired, {question(8, 5), check},
       {rebuilt}, 5},
      {"index of another table with the same tags", dbf8, otherSameTags, false, Outcome::kRebuilt, {}, {rebuilt}, 8,
       "Zbiór indeksowy innej bazy danych"},
      {"index of another table with other fields", dbf8, otherFields, false, Outcome::kRebuilt, {}, {rebuilt}, 8,
       "Zbiór indeksowy innej bazy danych"},
      {"index cut in half", dbf8, mdx8.substr(0, mdx8.size() / 2), false, Outcome::kRebuilt, {}, {rebuilt}, 8,
       "Zbiór indeksowy jest niekompletny"},
      {"index of no bytes", dbf8, "", false, Outcome::kRebuilt, {}, {rebuilt}, 8, "Zbiór indeksowy jest niekompletny"},
      {"deletion byte 0x00", zeroFlag, mdx8, false, Outcome::kOpened, {}, {"T.DBF, rec(3), DelFlag(0x00)"}, 8},
      {"tag of key type X", dbf8, unknownType, false, Outcome::kRebuilt, {}, {rebuilt}, 8,
       "Nierozpoznany typ klucza indeksu"},
      {"tag whose keys per block times their length passes an int", dbf8, hugeSizes, false, Outcome::kRebuilt,
       {}, {"T.MDX"}, 8},
      // An index made at another moment of the table: records 6 to 8 would
      // be in no tag, or entries of records past the count would show as
      // the records appended next.  The ends of every tag agree with their
      // records in both.
      {"index made at 6 records beside the table of 8", dbf8, mdx6, false, Outcome::kRebuilt, {}, {rebuilt}, 8,
       "Indeks zapisany przy innej liczbie rekordów bazy"},
      {"table restored to 5 records beside the index of 8", DbfBytes(dbf8, 5, 5), mdx8, false, Outcome::kRebuilt, {},
       {rebuilt}, 5, "Indeks zapisany przy innej liczbie rekordów bazy"},
      {"index written without a sync, its last keys lost, the mark left", dbf8, lostWrites, false, Outcome::kRebuilt,
       {}, {powerCut}, 8},
      {"index written without a sync by stations killed in this boot, the mark left", dbf8, killedWriters, false,
       Outcome::kOpened, {}, {}, 8},
  };

  for (const DamageRow& c : rows) {
    SCOPED_TRACE(c.what);
    try {
      // What a plain open with the production index says of a damaged index.
      if (c.reason) {
        WriteFile("T.DBF", c.dbf);
        WriteFile("T.MDX", c.mdx);
        ui->shown.clear();
        s->autoOpen = 1;
        EXPECT_EQ(d4open(s, "T"), nullptr);
        EXPECT_EQ(s->errorCode, kErrIndexBad);
        ASSERT_EQ(ui->shown.size(), 1u) << ui->all();
        EXPECT_EQ(ui->shown[0].kind, "critical");
        EXPECT_NE(ui->shown[0].text.find("Błąd numer   -310\nZły zbiór indeksowy\nT.MDX\n" + std::string(c.reason)),
                  std::string::npos)
            << ui->shown[0].text;
        EXPECT_EQ(s->openTables.count, 0);
        s->errorCode = 0;
      }

      WriteFile("T.DBF", c.dbf);
      WriteFile("T.MDX", c.mdx);
      env->badDeleteFlagAction = c.service ? 0 : 1;
      ui->shown.clear();
      ui->answers = c.service ? std::vector<int>{'T', 13} : std::vector<int>{};
      std::size_t logFrom = Log().size();
      DbfTable* t = nullptr;
      IndexFile* index = nullptr;
      int rc = Open(kRegister, "T", &t, &index);
      env->badDeleteFlagAction = 1;

      std::vector<std::string> shown;
      for (const auto& w : ui->shown) shown.push_back(w.text);
      EXPECT_EQ(shown, c.windows);

      if (c.outcome == Outcome::kRefused) {
        EXPECT_EQ(rc, -1);
        EXPECT_EQ(t, nullptr);
        EXPECT_EQ(s->openTables.count, 0);
        EXPECT_EQ(ReadFile("T.DBF"), c.dbf) << "a refused table is left as it was";
        EXPECT_EQ(ReadFile("T.MDX"), c.mdx);
      } else {
        ASSERT_EQ(rc, 0) << ui->all();
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(s->errorCode, 0);
        EXPECT_EQ(d4reccount(t), c.sound);
        int64_t length = static_cast<int64_t>(ReadFile("T.DBF").size());
        EXPECT_GE(length, kHeaderLength + int64_t{c.sound} * kRecordWidth);
        EXPECT_LT(length, kHeaderLength + int64_t{c.sound + 1} * kRecordWidth) << "no whole record after the count";
        // Unless the user took the count from what the file holds, it ends
        // with its records and the end byte, nothing of an unfinished
        // append after them.
        if (c.outcome != Outcome::kRepaired) {
          EXPECT_EQ(length, kHeaderLength + int64_t{c.sound} * kRecordWidth + 1);
          EXPECT_EQ(ReadFile("T.DBF").back(), '\x1A');
        }
        for (int32_t n = 1; n <= c.sound; ++n) EXPECT_TRUE(Holds(t, n, kRows[n - 1]));
        EXPECT_TRUE(TagsMatchRecords(t));
        EXPECT_TRUE(BrowseShowsEachOnce(t));
        if (c.outcome == Outcome::kRebuilt) {
          EXPECT_NE(ReadFile("T.MDX"), c.mdx);
        }
        // A record appended now is the next one, found by every tag once.
        EXPECT_TRUE(AppendAndSeek(t));
        EXPECT_EQ(d4reccount(t), c.sound + 1);
        EXPECT_TRUE(TagsMatchRecords(t));
        EXPECT_TRUE(BrowseShowsEachOnce(t));
        for (int32_t n = 1; n <= c.sound; ++n) EXPECT_TRUE(Holds(t, n, kRows[n - 1]));
        Close(t);

        // Opened again, the table and its index are sound as they are.
        ui->shown.clear();
        std::size_t again = Log().size();
        ASSERT_EQ(Open(kRegister, "T", &t, &index), 0) << ui->all();
        EXPECT_TRUE(ui->shown.empty()) << ui->all();
        EXPECT_EQ(Log().find(rebuilt, again), std::string::npos) << Log().substr(again);
        EXPECT_EQ(d4reccount(t), c.sound + 1);
        EXPECT_TRUE(TagsMatchRecords(t));
        Close(t);
      }
      std::string log = Log().substr(logFrom);
      for (const std::string& piece : c.logged) EXPECT_NE(log.find(piece), std::string::npos) << piece << "\n" << log;
      if (std::find(c.logged.begin(), c.logged.end(), rebuilt) == c.logged.end()) {
        EXPECT_EQ(log.find(rebuilt), std::string::npos) << "not rebuilt\n" << log;
      }
      if (std::find(c.logged.begin(), c.logged.end(), repaired) == c.logged.end()) {
        EXPECT_EQ(log.find("przerwana zmiana indeksu"), std::string::npos) << "not repaired\n" << log;
      }
    } catch (const FatalHit& e) {
      ADD_FAILURE() << "the engine ended the program: " << e.what();
      s->errorCode = 0;
      d4close_all(s);
    }
    s->errorCode = 0;
  }
}

// An open without definitions (d4open with its production index) cannot
// build the index from the register's definitions: when it changed the
// count it rebuilds the index from the file's own tags in the wait window
// of a repair, and says so in the error log.
TEST_F(DamagedTest, AnOpenWithTheProductionIndexRebuildsItOnceTheCountChanged) {
  Make("T", kRows, 8);
  const std::string dbf8 = ReadFile("T.DBF"), mdx8 = ReadFile("T.MDX");
  Make("T", kRows, 6);
  const std::string mdx6 = ReadFile("T.MDX");
  ASSERT_FALSE(HasFailure());
  struct Case {
    const char* what;
    std::string dbf, mdx;
    bool service;
    int sound;
  };
  const Case cases[] = {
      {"count one short, the index holding the cut record", DbfBytes(dbf8, 6, 5), mdx6, false, 5},
      {"count too large, corrected", DbfBytes(dbf8, 5, 8), mdx8, true, 5},
      {"count three short, corrected", DbfBytes(dbf8, 8, 5), mdx6, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      WriteFile("T.DBF", c.dbf);
      WriteFile("T.MDX", c.mdx);
      env->badDeleteFlagAction = c.service ? 0 : 1;
      ui->answers = c.service ? std::vector<int>{'T', 13} : std::vector<int>{};
      std::size_t logFrom = Log().size();
      s->autoOpen = 1;
      static std::vector<std::string> waits;
      waits.clear();
      EnvUiHooks()->lockWaitOpen = [](const char* text) { waits.push_back(quiltest::Utf8(text)); };
      EnvUiHooks()->lockWaitClose = [] { waits.push_back("closed"); };
      DbfTable* t = d4open(s, "T");
      env->badDeleteFlagAction = 1;
      EnvUiHooks()->lockWaitOpen = nullptr;
      EnvUiHooks()->lockWaitClose = nullptr;
      ASSERT_NE(t, nullptr) << ui->all();
      EXPECT_EQ(waits, (std::vector<std::string>{"Odbudowa indeksu T.MDX. Proszę czekać.", "closed"}));
      ASSERT_NE(l4first(&t->indexFiles), nullptr);
      EXPECT_EQ(d4reccount(t), c.sound);
      EXPECT_NE(Log().find("T.MDX, liczba rekordów bazy zmieniona przy otwarciu, indeks odbudowany", logFrom),
                std::string::npos)
          << Log().substr(logFrom);
      for (int32_t n = 1; n <= c.sound; ++n) EXPECT_TRUE(Holds(t, n, kRows[n - 1]));
      EXPECT_TRUE(TagsMatchRecords(t));
      EXPECT_TRUE(BrowseShowsEachOnce(t));
      EXPECT_TRUE(AppendAndSeek(t));
      EXPECT_TRUE(TagsMatchRecords(t));
      EXPECT_TRUE(BrowseShowsEachOnce(t));
      EXPECT_FALSE(t->fileLocked || t->appendLocked || static_cast<IndexFile*>(l4first(&t->indexFiles))->locked);
      Close(t);
    } catch (const FatalHit& e) {
      ADD_FAILURE() << "the engine ended the program: " << e.what();
      d4close_all(s);
    }
    s->errorCode = 0;
  }
}

}  // namespace
