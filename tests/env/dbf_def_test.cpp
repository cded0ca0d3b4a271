// Table definitions and open_dbf: the definition lists, creation, the
// structure comparison and conversion (log lines, backups, data, deleted
// records, the rebuilt index), index rebuilding, and the conversion's
// refusals that keep the data safe.
#include "env/dbf/def/dbf_def.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/errlog.h"
#include "env/program/ui_hooks.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

using quiltest::ReadFile;
using quiltest::WriteFile;
namespace fs = std::filesystem;

struct FieldDef {
  const char* name;
  // Packed width, decimals and kind as FieldSpec makes them; C, N and D below are the short forms
  // for the layouts.
  uint32_t spec;
};
// One index tag of a layout. A null filter goes to DefineTag_ as it is, and the tags made here
// that way hold live records only, as the {3, 1} orders over kOldRows show. The key KWO with 10 in
// the last place gives a descending tag.
struct TagDef {
  const char* key;
  const char* filter = nullptr;
  int descending = 0;
};
// The structure a test asks open_dbf for. The order of both vectors matters: Open defines and
// binds in that order, so tags[0] belongs to the first TagDef. Empty tags mean that no tag list is
// passed at all.
struct Layout {
  std::vector<FieldDef> fields;
  std::vector<TagDef> tags;
};
using Row = std::map<std::string, std::string>;

constexpr uint32_t C(uint32_t n) { return FieldSpec(n, 0, kSpecCharacter); }
constexpr uint32_t N(uint32_t n, uint32_t d = 0) { return FieldSpec(n, d, kSpecNumeric); }
// A date takes 8 bytes of the record as YYYYMMDD, for example 20240131, or eight blanks when there
// is none.
constexpr uint32_t D() { return FieldSpec(8, 0, kSpecDate); }

// Base of the tests below. Open is their way through a definition to an opened table, Make uses it
// to lay down the starting file, and Rows and TagOrder read back data and index. The log is judged
// by what was added after logStart, so earlier entries cannot satisfy a check.
class DbfDefTest : public quiltest::EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    // Points into env, so the base SetUp has to run before this line and d4init_undo before the
    // base TearDown.
    s = &env->engineSettings;
    d4init(s);
    logPath = std::string(env->programDir.directory) + "/" + ErrLogName();
    logStart = ReadFile(logPath).size();
  }
  void TearDown() override {
    // Restored after every test, also one that an ASSERT left early, so replaced copy and rename
    // functions do not reach the next test.
    DbfConversionFiles()->copyFile = savedOps.copyFile;
    DbfConversionFiles()->renameFile = savedOps.renameFile;
    s->errorCode = 0;
    // A definition is still current here if a test stopped between the alloc and the release;
    // releasing without one would log an error, hence the check.
    if (CurrentDbfDefinition()) ReleaseDbfDefinition();
    d4init_undo(s);
    EnvTest::TearDown();
  }
  // What the error log got since the test began (UTF-8).
  std::string NewLog() const { return ReadFile(logPath).substr(logStart); }

  // Opens the table as an opener does; after a successful open the fields
  // and tags are bound (in definition order) into `fields` and `tags`.
  int Open(const Layout& l, const char* name, DbfTable** t, IndexFile** index, int flags = 0) {
    // The definition is global and lives for this one call: allocated here, filled, handed to
    // open_dbf and released below on success and on failure alike.
    AllocDbfDefinition();
    for (const FieldDef& f : l.fields) DefineField_(f.name, f.spec);
    for (const TagDef& tag : l.tags) DefineTag_(tag.key, tag.filter, tag.descending);
    int rc = open_dbf(name, t, GetFieldsInfo(), index, l.tags.empty() ? nullptr : GetTagsInfo(), flags);
    // Cleared before the result is looked at, so after a failed open no pointers of an earlier
    // table remain here.
    fields.clear();
    tags.clear();
    if (rc == 0) {
      // Rewinds the binding to this table and index, so the first ActivateField call below gives
      // the first defined field.
      ResetDbfActivation(*t, index ? *index : nullptr);
      // One call more than there are fields: the extra entry shows what binding past the end
      // gives. For three fields the vector has four entries, the last one null. The tags are bound
      // the same way.
      for (std::size_t i = 0; i <= l.fields.size(); ++i) fields.push_back(ActivateField());
      if (index)
        for (std::size_t i = 0; i <= l.tags.size(); ++i) tags.push_back(ActivateTag());
    }
    ReleaseDbfDefinition();
    return rc;
  }
  std::vector<DbfField*> fields;
  std::vector<DbfTag*> tags;
  // A new table of the layout holding the rows (a row with "*" set is
  // deleted), closed again.
  void Make(const Layout& l, const char* name, const std::vector<Row>& rows) {
    DbfTable* t = nullptr;
    IndexFile* index = nullptr;
    // kOpenCreateAfresh makes the table start empty even if a file of that name is there.
    ASSERT_EQ(Open(l, name, &t, l.tags.empty() ? nullptr : &index, kOpenCreateAfresh), 0);
    for (const Row& r : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      for (const auto& [field, value] : r) {
        if (field == "*") continue;
        DbfField* f = d4field(t, field.c_str());
        // Numbers go through std::stod, so the value of an N field must be numeric text ("-7.5");
        // other text would throw.
        if (f->type == 'N')
          f4assign_double(f, std::stod(value));
        else
          f4assign(f, value.c_str());
      }
      // The mark is set in the record buffer before d4append, so the record is written already
      // deleted.
      if (r.count("*")) d4delete(t);
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(Close(t), 0);
  }
  // Closes the table with its index files.
  static int Close(DbfTable* t) {
    while (auto* index = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(index);
    // The table goes last, after the loop has emptied its list of index files. The loop asks for
    // the first index anew each time, because closing one takes it off the list.
    return d4close(t);
  }
  // Every record: field name -> raw bytes, "*" -> "1" when deleted.
  std::vector<Row> Rows(DbfTable* t) {
    std::vector<Row> rows;
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      EXPECT_EQ(d4go(t, r), 0);
      Row row;
      for (int j = 1; j <= d4num_fields(t); ++j) {
        // Fields are numbered from 1, as records are.
        DbfField* f = d4field_j(t, j);
        // Copied with an explicit length: the bytes lie in the record buffer without a terminator,
        // blanks included, and the next d4go overwrites them.
        row[f->name] = std::string(f4ptr(f), f4len(f));
      }
      if (d4deleted(t)) row["*"] = "1";
      rows.push_back(row);
    }
    return rows;
  }
  // The records in the order of the tag.
  std::vector<int32_t> TagOrder(DbfTable* t, DbfTag* tag) {
    std::vector<int32_t> order;
    d4tag_select(t, tag);
    // Any nonzero result ends the walk, the end of the table as well as an error, so a failing
    // read shows up as a list that is too short. The tag stays selected afterwards.
    for (int rc = d4top(t); rc == 0; rc = d4skip(t, 1)) order.push_back(d4recno(t));
    return order;
  }
  // Removes every file of the test's folder.
  void Empty() const {
    for (const auto& e : fs::directory_iterator(dir->path())) fs::remove_all(e.path());
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir->path())) names.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted to be compared with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  EngineSettings* s = nullptr;
  std::string logPath;
  // Length of the log when the test began. A test may move it forward to look at one case alone;
  // past the end of the log, substr in NewLog would throw.
  std::size_t logStart = 0;
  // Taken when the fixture is constructed, before a test body can replace the functions.
  DbfConversionFileOps savedOps = *DbfConversionFiles();
};

// The text must not be longer than the width: the difference is unsigned and would wrap to a huge
// count, which std::string refuses with an exception.
std::string Pad(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// The structure most tests start from. Its second tag is descending, so the larger amount comes
// first.
const Layout kOld = {{{"NA1", C(40)}, {"KWO", N(10, 2)}, {"DAT", D()}}, {{"UPPER(NA1)"}, {"KWO", nullptr, 10}}};
// Record 2 is deleted, leaving 1 and 3 for the tags. By name Bukowa(3) comes before Zielona(1), by
// descending amount 300(3) before 1.25(1), so both tags give {3, 1}. With the deleted Adamska the
// name tag would give {2, 3, 1}; an ascending amount tag would give {1, 3}.
const std::vector<Row> kOldRows = {
    {{"NA1", "Zielona"}, {"KWO", "1.25"}, {"DAT", "20240131"}},
    {{"NA1", "Adamska"}, {"KWO", "-7.5"}, {"DAT", "20231201"}, {"*", "1"}},
    {{"NA1", "Bukowa"}, {"KWO", "300"}, {"DAT", "        "}},
};

// ---- definitions -----------------------------------------------------------------

TEST_F(DbfDefTest, DefinitionListsFieldsAndTagsAsSpecified) {
  DbfTagInfo* tags = AllocDbfDefinition();
  DefineField(PackedName("DAT"), FieldSpec(8, 0, kSpecDate));
  DefineField(PackedName("NAZW"), FieldSpec(30, 0, kSpecCharacter));
  // The packed name written out: the first letter is in the top byte and the zero byte ends a name
  // of three letters.
  DefineField(0x4E413100u, FieldSpec(12, 2, kSpecNumeric));  // N, A, 1
  // The length of 0 given here is not what comes out: a long text is listed as a C field of 2100
  // bytes.
  DefineField_("LONGNAME", FieldSpec(0, 0, kSpecLongText));
  // The same key ten times is accepted; tags are told apart by their names, 1 to 9 and then A.
  for (int i = 0; i < 10; ++i) EXPECT_NE(DefineTag("NAZW"), nullptr);
  EXPECT_EQ(DefineTag_("DAT", ".T.", 10), nullptr);  // an eleventh tag has no name

  const DbfFieldInfo* f = GetFieldsInfo();
  struct Want {
    const char* name;
    int type, length, decimals;
  } want[] = {{"DAT", 'D', 8, 0}, {"NAZW", 'C', 30, 0}, {"NA1", 'N', 12, 2}, {"LONGNAME", 'C', 2100, 0}};
  for (const Want& w : want) {
    SCOPED_TRACE(w.name);
    EXPECT_STREQ(f->name, w.name);
    EXPECT_EQ(f->type, w.type);
    EXPECT_EQ(f->length, w.length);
    EXPECT_EQ(f->decimals, w.decimals);
    ++f;
  }
  // A null name ends the list, so code walking it needs no count.
  EXPECT_EQ(f->name, nullptr);
  // Names of four letters take five bytes of the name buffer, shorter ones four.
  EXPECT_EQ(CurrentDbfDefinition()->nameBytes, 4 + 5 + 4);

  // The list is the array that AllocDbfDefinition returned, not a copy, so the pointer taken at
  // the start shows the tags defined since.
  EXPECT_EQ(GetTagsInfo(), tags);
  const char* names[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A"};
  for (int i = 0; i < 10; ++i) {
    EXPECT_STREQ(tags[i].name, names[i]);
    EXPECT_STREQ(tags[i].filter, ".NOT.DELETED()");
    EXPECT_EQ(tags[i].unique, 0);
    EXPECT_EQ(tags[i].descending, 0);
  }
  // The refused eleventh tag left no trace, and the entry after the tenth ends the list.
  EXPECT_EQ(tags[10].name, nullptr);
  EXPECT_NE(NewLog().find("ERRCODE(7)"), std::string::npos);
  EXPECT_EQ(ReleaseDbfDefinition(), 0);
}

TEST_F(DbfDefTest, FullFieldListLogsAndKeepsWhatFitted) {
  AllocDbfDefinition();
  // Equal names are not refused, so one letter is enough to fill the list.
  for (int i = 0; i < kDefMaxFields; ++i) DefineField(PackedName("F"), N(3));
  EXPECT_EQ(NewLog().find("ERRCODE(5)"), std::string::npos);
  DefineField(PackedName("LAST"), N(3));
  DefineField_("MORE", N(3));
  EXPECT_EQ(CurrentDbfDefinition()->fieldCount, kDefMaxFields);
  // Each F took four bytes. LAST would have added five, so the unchanged sum shows that a refused
  // field does not leave its name behind either.
  EXPECT_EQ(CurrentDbfDefinition()->nameBytes, kDefMaxFields * 4);
  // The terminator has a place of its own after the last of kDefMaxFields fields.
  EXPECT_EQ(GetFieldsInfo()[kDefMaxFields].name, nullptr);
  std::string log = NewLog();
  EXPECT_NE(log.find("ERRCODE(5)"), std::string::npos) << log;
  ReleaseDbfDefinition();
  // Without a definition the lists and the release are logged errors.
  EXPECT_EQ(GetFieldsInfo(), nullptr);
  EXPECT_EQ(GetTagsInfo(), nullptr);
  ReleaseDbfDefinition();
  log = NewLog();
  for (const char* code : {"ERRCODE(6)", "ERRCODE(8)", "ERRCODE(2)"}) EXPECT_NE(log.find(code), std::string::npos) << code;
}

// The two digits are the year modulo 100 with a leading zero: 2100 gives 00 and 2009 gives 09.
TEST_F(DbfDefTest, SetDbfYearWritesTheLastTwoDigits) {
  struct Case {
    int year;
    const char* name;
  } cases[] = {{2024, "Q5DANE24.DBF"}, {2025, "Q5DANE25.DBF"}, {2100, "Q5DANE00.DBF"}, {2009, "Q5DANE09.DBF"}};
  char name[] = "Q5DANE  .DBF";
  for (const Case& c : cases) EXPECT_STREQ(SetDbfYear(name, c.year), c.name);
}

TEST_F(DbfDefTest, AssignFieldCopiesByTheDestinationType) {
  DbfTable* t = nullptr;
  ASSERT_EQ(Open({{{"C5", C(5)}, {"C12", C(12)}, {"D", D()}, {"N83", N(8, 3)}, {"N82", N(8, 2)}, {"N52", N(5, 2)}}},
                 "A", &t, nullptr),
            0);
  // The record is blanked but not appended: all assignments below work in the record buffer.
  d4blank(t);
  auto F = [&](const char* n) { return d4field(t, n); };
  auto V = [&](const char* n) { return std::string(f4ptr(F(n)), f4len(F(n))); };
  f4assign(F("C12"), "abcdefgh");
  f4assign(F("N82"), "   -1.25");
  f4assign(F("D"), "20240229");

  f4assign_field(F("C5"), F("C12"));  // cut
  EXPECT_EQ(V("C5"), "abcde");
  // C12 held abcdefgh until now, so this also shows that the old tail is overwritten with blanks.
  f4assign_field(F("C12"), F("C5"));  // padded
  EXPECT_EQ(V("C12"), Pad("abcde", 12));
  f4assign_field(F("N52"), F("N82"));  // numeric value
  EXPECT_EQ(V("N52"), "-1.25");
  f4assign_field(F("N83"), F("N82"));
  // The value is written anew with the three decimals of the destination and set to the right:
  // -1.250 has six characters, so two blanks go before it in a width of 8.
  EXPECT_EQ(V("N83"), "  -1.250");
  f4assign_field(F("C12"), F("D"));  // the date's bytes
  EXPECT_EQ(V("C12"), Pad("20240229", 12));
  // C5 holds abcde here. The assignment does nothing, and the date set earlier stays.
  f4assign_field(F("D"), F("C5"));  // a date only from a date
  EXPECT_EQ(V("D"), "20240229");
  f4assign(F("C5"), "12.5");
  f4assign_field(F("N82"), F("C5"));  // a number from a text
  EXPECT_EQ(V("N82"), "   12.50");
  Close(t);
}

// ---- creating and opening ----------------------------------------------------------

TEST_F(DbfDefTest, MissingTableWithNoCreateGivesOneAndCreatesNothing) {
  // Not null on purpose, so that the check below proves open_dbf itself clears the caller's
  // variable when nothing was opened.
  DbfTable* t = reinterpret_cast<DbfTable*>(1);
  IndexFile* index = nullptr;
  // 1 means that the table is missing and was not to be created; a refused conversion gives -1
  // instead. Asking for a rebuilt index as well does not create anything.
  EXPECT_EQ(Open(kOld, "ZBIOR", &t, &index, kOpenNoCreate | kOpenRebuildIndex), 1);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(index, nullptr);
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(DbfDefTest, MissingTableIsCreatedWithItsIndexAndOpensUnchangedLater) {
  Make(kOld, "ZBIOR", kOldRows);
  EXPECT_EQ(Files(), (std::vector<std::string>{"ZBIOR.DBF", "ZBIOR.MDX"}));
  std::string dbf = ReadFile("ZBIOR.DBF"), mdx = ReadFile("ZBIOR.MDX");

  DbfTable* t = nullptr;
  IndexFile* index = nullptr;
  // Another case and a given extension lead to the same ZBIOR.DBF.
  ASSERT_EQ(Open(kOld, "zbior.dbf", &t, &index), 0);
  ASSERT_NE(index, nullptr);
  // The table remembers the variable it was opened into. Closing sets that variable to null, which
  // is checked further down, so the variable has to outlive the open table.
  EXPECT_EQ(t->owner, &t);
  EXPECT_EQ(d4reccount(t), 3);
  // Definition order binds fields and tags; past the end there is none.
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_STREQ(f4name(fields[0]), "NA1");
  EXPECT_STREQ(f4name(fields[1]), "KWO");
  EXPECT_STREQ(f4name(fields[2]), "DAT");
  EXPECT_EQ(fields[3], nullptr);
  ASSERT_EQ(tags.size(), 3u);
  DbfTag* byName = tags[0];
  DbfTag* byAmount = tags[1];
  EXPECT_EQ(tags[2], nullptr);
  ASSERT_NE(byName, nullptr);
  ASSERT_NE(byAmount, nullptr);
  EXPECT_STREQ(byName->name, "1");
  EXPECT_STREQ(byAmount->name, "2");
  // The deleted record is not in the tags; the second tag is descending.
  EXPECT_EQ(TagOrder(t, byName), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(TagOrder(t, byAmount), (std::vector<int32_t>{3, 1}));
  Close(t);
  EXPECT_EQ(t, nullptr);  // closing clears the opener's variable
  // Opening with an equal definition, reading through both tags and closing leave both files the
  // same to the byte.
  EXPECT_EQ(ReadFile("ZBIOR.DBF"), dbf);
  EXPECT_EQ(ReadFile("ZBIOR.MDX"), mdx);
  EXPECT_EQ(NewLog().find("Konwersja"), std::string::npos);
}

TEST_F(DbfDefTest, ReorderedFieldsAreNotConverted) {
  Make(kOld, "ZBIOR", kOldRows);
  std::string dbf = ReadFile("ZBIOR.DBF");
  // The three fields keep their names and specs and only change places: the comparison goes by
  // name, not by position.
  Layout reordered = {{{"DAT", D()}, {"NA1", C(40)}, {"KWO", N(10, 2)}}, kOld.tags};
  DbfTable* t = nullptr;
  IndexFile* index = nullptr;
  ASSERT_EQ(Open(reordered, "ZBIOR", &t, &index), 0);
  Close(t);
  EXPECT_EQ(ReadFile("ZBIOR.DBF"), dbf);
  EXPECT_FALSE(fs::exists("ZBIOR.BAK"));
  EXPECT_EQ(NewLog().find("Konwersja"), std::string::npos);
}

// ---- conversion --------------------------------------------------------------------

struct ConversionCase {
  // Label for SCOPED_TRACE, naming the case in a failure message.
  const char* what;
  Layout layout;
  const char* logLine;  // the comparison's line, after "Konwersja: "
  // The fields of the converted records: name -> expected bytes per record.
  std::map<std::string, std::vector<std::string>> expected;
};

TEST_F(DbfDefTest, ChangedStructuresAreConvertedKeepingTheData) {
  const std::vector<std::string> names = {Pad("Zielona", 40), Pad("Adamska", 40), Pad("Bukowa", 40)};
  // As N(10, 2) stores them: set to the right with two decimals, so 1.25 is preceded by six
  // blanks.
  const std::vector<std::string> amounts = {"      1.25", "     -7.50", "    300.00"};
  const std::vector<std::string> dates = {"20240131", "20231201", "        "};
  // The log line names a difference found: a field count (3 -> 4), a width, decimals, a type, or
  // an old field that is gone ("Brak"). Data is carried over by field name, so renaming DAT to DAS
  // gives blank dates, while KWO turned into text keeps its bytes with the leading blanks.
  const ConversionCase cases[] = {
      {"widened character field",
       {{{"NA1", C(50)}, {"KWO", N(10, 2)}, {"DAT", D()}}, kOld.tags},
       "NA1, VOL(40 -> 50), ZBIOR.DBF",
       {{"NA1", {Pad("Zielona", 50), Pad("Adamska", 50), Pad("Bukowa", 50)}}, {"KWO", amounts}, {"DAT", dates}}},
      {"added field",
       {{{"NA1", C(40)}, {"KWO", N(10, 2)}, {"DAT", D()}, {"UWA", C(10)}}, kOld.tags},
       "FCNT(3 -> 4), ZBIOR.DBF",
       {{"NA1", names}, {"KWO", amounts}, {"DAT", dates}, {"UWA", {Pad("", 10), Pad("", 10), Pad("", 10)}}}},
      {"dropped field",
       {{{"NA1", C(40)}, {"KWO", N(10, 2)}}, kOld.tags},
       "FCNT(3 -> 2), ZBIOR.DBF",
       {{"NA1", names}, {"KWO", amounts}}},
      {"more decimals",
       {{{"NA1", C(40)}, {"KWO", N(10, 3)}, {"DAT", D()}}, kOld.tags},
       "KWO, DEC(2 -> 3), ZBIOR.DBF",
       {{"NA1", names}, {"KWO", {"     1.250", "    -7.500", "   300.000"}}, {"DAT", dates}}},
      {"renamed field",
       {{{"NA1", C(40)}, {"KWO", N(10, 2)}, {"DAS", D()}}, kOld.tags},
       "DAT, Brak, ZBIOR.DBF",
       {{"NA1", names}, {"KWO", amounts}, {"DAS", {"        ", "        ", "        "}}}},
      {"changed type",
       {{{"NA1", C(40)}, {"KWO", C(10)}, {"DAT", D()}}, {{"UPPER(NA1)"}}},
       "KWO, TYP(N -> C), ZBIOR.DBF",
       {{"NA1", names}, {"KWO", amounts}, {"DAT", dates}}},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts in an empty folder, otherwise the backup of the previous one would change
    // the list of files checked below.
    Empty();
    Make(kOld, "ZBIOR", kOldRows);
    std::string before = ReadFile("ZBIOR.DBF");
    // From here on NewLog covers this case alone.
    logStart = ReadFile(logPath).size();
    // Puts an entry of its own between two cases, so that the conversion lines of this one do not
    // continue the line of the case before.
    ErrLogMessage(kLogText | kLogBlankLine, kLcStart, "next case");

    DbfTable* t = nullptr;
    IndexFile* index = nullptr;
    ASSERT_EQ(Open(c.layout, "ZBIOR", &t, &index), 0) << ui->all();
    ASSERT_NE(index, nullptr);
    std::string log = NewLog();
    // Lines of one log code that follow within two seconds continue one line.
    EXPECT_NE(log.find(std::string("Konwersja: ") + c.logLine), std::string::npos) << log;
    EXPECT_NE(log.find("\r\n\r\n#"), std::string::npos) << log;  // the blank line before the end line
    EXPECT_NE(log.find("Konwersja: ZBIOR.DBF zakończona.\r\nCWDIR: "), std::string::npos) << log;
    // The backup is the old table to the byte, deleted record included.
    EXPECT_EQ(ReadFile("ZBIOR.BAK"), before);
    EXPECT_EQ(Files(), (std::vector<std::string>{"ZBIOR.BAK", "ZBIOR.DBF", "ZBIOR.MDX"}));
    EXPECT_TRUE(ui->shown.empty()) << ui->all();

    ASSERT_EQ(d4num_fields(t), static_cast<int>(c.layout.fields.size()));
    std::vector<Row> rows = Rows(t);
    // The deleted record is converted too; dropping it would renumber the ones after it.
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& [field, values] : c.expected)
      for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(rows[r][field], values[r]) << field << " of record " << r + 1;
    EXPECT_EQ(rows[0].count("*"), 0u);
    EXPECT_EQ(rows[1].count("*"), 1u);  // still deleted
    EXPECT_EQ(rows[2].count("*"), 0u);
    // The index was built for the new file: its tags hold the live records.
    EXPECT_EQ(TagOrder(t, tags[0]), (std::vector<int32_t>{3, 1}));
    Close(t);
  }
}

TEST_F(DbfDefTest, ConvertedTableReadsBackWithAnIndependentReader) {
  Make(kOld, "ZBIOR", kOldRows);
  DbfTable* t = nullptr;
  IndexFile* index = nullptr;
  // Two fields change at once here, the width of NA1 and both numbers of KWO.
  ASSERT_EQ(Open({{{"NA1", C(50)}, {"KWO", N(12, 3)}, {"DAT", D()}}, kOld.tags}, "ZBIOR", &t, &index), 0);
  Close(t);
  std::string out;
  // The table is read by the Python package dbfread, which shares no code with the engine.
  // Standard error goes to the same output, so a Python failure is visible in the message.
  ASSERT_EQ(quiltest::Run("/usr/bin/python3 -c \""
                          "import dbfread\n"
                          "t = dbfread.DBF('ZBIOR.DBF', load=True)\n"
                          "print([(f.name, f.type, f.length, f.decimal_count) for f in t.fields])\n"
                          "print([(r['NA1'], r['KWO'], str(r['DAT'])) for r in t.records])\n"
                          "print([(r['NA1'], r['KWO']) for r in t.deleted])\n"
                          "\" 2>&1",
                          &out),
            0)
      << out;
  // Deleted records are listed apart from the live ones, and the blank date of Bukowa reads as
  // None.
  EXPECT_EQ(out,
            "[('NA1', 'C', 50, 0), ('KWO', 'N', 12, 3), ('DAT', 'D', 8, 0)]\n"
            "[('Zielona', 1.25, '2024-01-31'), ('Bukowa', 300.0, 'None')]\n"
            "[('Adamska', -7.5)]\n");
}

TEST_F(DbfDefTest, ChangedTagFilterRebuildsTheIndex) {
  Layout first = {{{"NA1", C(40)}, {"KWO", N(10, 2)}, {"DAT", D()}}, {{"UPPER(NA1)"}, {"KWO", nullptr, 10}}};
  Make(first, "ZBIOR", kOldRows);
  std::string dbf = ReadFile("ZBIOR.DBF");
  Layout filtered = first;
  // Of the live records 300 passes and 1.25 does not, so just record 3 is left in the first tag.
  // Fields and keys stay as they were: a different filter alone is enough to rebuild the index.
  filtered.tags[0].filter = ".NOT.DELETED() .AND. KWO>100";
  DbfTable* t = nullptr;
  IndexFile* index = nullptr;
  ASSERT_EQ(Open(filtered, "ZBIOR", &t, &index), 0);
  std::string log = NewLog();
  EXPECT_NE(log.find("LGM(150): ZBIOR.MDX"), std::string::npos) << log;
  EXPECT_EQ(log.find("Konwersja"), std::string::npos) << log;
  EXPECT_EQ(TagOrder(t, tags[0]), (std::vector<int32_t>{3}));  // the new filter holds
  Close(t);
  // The first 32 bytes are the fixed part of the DBF header, with the date of the last update, and
  // may differ after a rebuild. The field descriptions and all records come after them.
  EXPECT_EQ(ReadFile("ZBIOR.DBF").substr(32), dbf.substr(32));  // the data is untouched
  EXPECT_FALSE(fs::exists("ZBIOR.BAK"));
}

TEST_F(DbfDefTest, RebuildFlagRebuildsAMatchingIndex) {
  Make(kOld, "ZBIOR", kOldRows);
  // A damaged but matching index is only mended when asked (the service
  // rebuild passes 3).
  std::string mdx = ReadFile("ZBIOR.MDX");
  std::string damaged = mdx;
  // Overwrites 16 bytes in place, so the size of the file stays the same. The definition still
  // matches, and the flag is the reason to rebuild.
  damaged.replace(2048 + 512, 16, std::string(16, '\xFF'));
  WriteFile("ZBIOR.MDX", damaged);
  DbfTable* t = nullptr;
  IndexFile* index = nullptr;
  ASSERT_EQ(Open(kOld, "ZBIOR", &t, &index, kOpenRebuildIndex | kOpenNoCreate), 0);
  EXPECT_EQ(TagOrder(t, tags[0]), (std::vector<int32_t>{3, 1}));
  Close(t);
}

TEST_F(DbfDefTest, CreateAfreshReplacesAnExistingTable) {
  Make(kOld, "ZBIOR", kOldRows);
  DbfTable* t = nullptr;
  IndexFile* index = nullptr;
  // With both flags given, kOpenCreateAfresh wins: the table is made new, and its three records
  // are gone.
  ASSERT_EQ(Open(kOld, "ZBIOR", &t, &index, kOpenCreateAfresh | kOpenNoCreate), 0);
  EXPECT_EQ(d4reccount(t), 0);
  Close(t);
}

TEST_F(DbfDefTest, KeepExtensionOpensTheNameAsGiven) {
  DbfTable* t = nullptr;
  ASSERT_EQ(Open({{{"NA1", C(4)}}}, "ROBOCZA.TMP", &t, nullptr, kOpenKeepExtension), 0);
  Close(t);
  // Without the flag the extension is replaced, so INNA.TMP becomes INNA.DBF.
  ASSERT_EQ(Open({{{"NA1", C(4)}}}, "INNA.TMP", &t, nullptr), 0);
  Close(t);
  EXPECT_EQ(Files(), (std::vector<std::string>{"INNA.DBF", "ROBOCZA.TMP"}));
}

// ---- what a conversion must not do -------------------------------------------------

TEST_F(DbfDefTest, ConversionThatWouldLoseValuesIsRefused) {
  // One value that the new field cannot hold: 45 characters in 40, 12345.67 (eight characters) in
  // a width of 5, 1.255 with two decimals, a comma where a number needs a point. A number is
  // refused for a date field even when its digits look like a date.
  struct Refusal {
    const char* what;
    Layout before, after;
    Row row;
    const char* field;
  } refusals[] = {
      {"narrowed text", {{{"NA1", C(50)}}}, {{{"NA1", C(40)}}}, {{"NA1", std::string(45, 'x')}}, "NA1"},
      {"number too wide", {{{"KWO", N(10, 2)}}}, {{{"KWO", N(5, 2)}}}, {{"KWO", "12345.67"}}, "KWO"},
      {"fewer decimals", {{{"KWO", N(6, 3)}}}, {{{"KWO", N(6, 2)}}}, {{"KWO", "1.255"}}, "KWO"},
      {"text into a number", {{{"KWO", C(6)}}}, {{{"KWO", N(6, 2)}}}, {{"KWO", "12,50"}}, "KWO"},
      {"number into a date", {{{"DAT", N(8)}}}, {{{"DAT", D()}}}, {{"DAT", "20240101"}}, "DAT"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    Empty();
    // The empty row goes first, so the value that does not fit stands in record 2, the number the
    // message has to name. It also shows that a blank record does not stop a conversion.
    Make(r.before, "ZBIOR", {{}, r.row});
    std::string before = ReadFile("ZBIOR.DBF");
    // Messages of the previous case would otherwise satisfy the check below.
    ui->shown.clear();

    DbfTable* t = reinterpret_cast<DbfTable*>(1);
    EXPECT_EQ(Open(r.after, "ZBIOR", &t, nullptr), -1);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(ReadFile("ZBIOR.DBF"), before);
    EXPECT_EQ(Files(), (std::vector<std::string>{"ZBIOR.DBF"}));  // no backup, no work file left
    std::string shown = ui->all();
    EXPECT_NE(shown.find(std::string("ERRCODE(1087): Konwersja tablicy ZBIOR.DBF nie została wykonana:\npole ") +
                         r.field + " w rekordzie 2 nie mieści się w nowej strukturze.\nDane pozostały bez zmian."),
              std::string::npos)
        << shown;
    // The refused open has closed whatever it opened, the old table and the new one.
    EXPECT_EQ(s->openTables.count, 0);
  }
}

TEST_F(DbfDefTest, NarrowingThatKeepsEveryValueConverts) {
  // Both fields get narrower, but the values decide, not the widths: 1.250 loses just a zero, and
  // -99.50 fills the six places exactly.
  Make({{{"NA1", C(50)}, {"KWO", N(8, 3)}}}, "ZBIOR", {{{"NA1", "krotki"}, {"KWO", "1.250"}}, {{"KWO", "-99.5"}}});
  DbfTable* t = nullptr;
  ASSERT_EQ(Open({{{"NA1", C(40)}, {"KWO", N(6, 2)}}}, "ZBIOR", &t, nullptr), 0) << ui->all();
  std::vector<Row> rows = Rows(t);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["NA1"], Pad("krotki", 40));
  EXPECT_EQ(rows[0]["KWO"], "  1.25");
  EXPECT_EQ(rows[1]["KWO"], "-99.50");
  Close(t);
  EXPECT_TRUE(fs::exists("ZBIOR.BAK"));
}

TEST_F(DbfDefTest, EarlierBackupsAreKept) {
  Make(kOld, "ZBIOR", kOldRows);
  WriteFile("ZBIOR.BAK", "the backup of an earlier conversion");
  WriteFile("ZBIOR.B01", "an even earlier one");
  std::string before = ReadFile("ZBIOR.DBF");
  DbfTable* t = nullptr;
  IndexFile* index = nullptr;
  ASSERT_EQ(Open({{{"NA1", C(50)}, {"KWO", N(10, 2)}, {"DAT", D()}}, kOld.tags}, "ZBIOR", &t, &index), 0);
  Close(t);
  // The newest backup gets the name BAK. The one that had it moves to the first free number, here
  // B02, because B01 is taken.
  EXPECT_EQ(ReadFile("ZBIOR.BAK"), before);
  EXPECT_EQ(ReadFile("ZBIOR.B01"), "an even earlier one");
  EXPECT_EQ(ReadFile("ZBIOR.B02"), "the backup of an earlier conversion");
}

// Conversion file operations that fail on request, passing through otherwise.
DbfConversionFileOps g_real;
// Calls are counted from 1, so 0 does not match any call and everything passes through.
int g_failCopy = 0, g_failRename = 0;  // which call fails (0: none)
int g_copies = 0, g_renames = 0;
// The failing call does not reach the real function, so no file is touched by it.
int TestCopy(const char* from, const char* to) { return ++g_copies == g_failCopy ? -1 : g_real.copyFile(from, to); }
int TestRename(const char* from, const char* to) {
  return ++g_renames == g_failRename ? -1 : g_real.renameFile(from, to);
}

TEST_F(DbfDefTest, FailedBackupOrReplacementLeavesTheTableAsItWas) {
  // The numbers follow the order of steps in a conversion with an earlier BAK present: the first
  // rename moves that backup away, the second puts the new file in the place of the table.
  struct Failure {
    const char* what;
    int copy, rename;
    const char* message;
  } failures[] = {
      {"backup copy", 1, 0, "nie można zachować kopii poprzedniej tablicy (BAK)."},
      {"keeping the earlier backup", 0, 1, "nie można zachować kopii poprzedniej tablicy (BAK)."},
      {"replacing the table", 0, 2, "nie można zastąpić tablicy jej nową postacią."},
  };
  const Layout wider = {{{"NA1", C(50)}, {"KWO", N(10, 2)}, {"DAT", D()}}, kOld.tags};
  // Has to be read before the two lines below; afterwards it would hold TestCopy and TestRename,
  // which would then call themselves without end.
  g_real = *DbfConversionFiles();
  DbfConversionFiles()->copyFile = TestCopy;
  DbfConversionFiles()->renameFile = TestRename;
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.what);
    Empty();
    Make(kOld, "ZBIOR", kOldRows);
    // Needed for the counts above: the first rename is the one that moves this file away.
    WriteFile("ZBIOR.BAK", "earlier");
    std::string before = ReadFile("ZBIOR.DBF");
    ui->shown.clear();
    // Reset after Make, so that the counting begins with the open under test.
    g_copies = g_renames = 0;
    g_failCopy = f.copy;
    g_failRename = f.rename;

    DbfTable* t = nullptr;
    IndexFile* index = nullptr;
    EXPECT_EQ(Open(wider, "ZBIOR", &t, &index), -1);
    EXPECT_EQ(t, nullptr);
    EXPECT_NE(ui->all().find(f.message), std::string::npos) << ui->all();
    EXPECT_EQ(ReadFile("ZBIOR.DBF"), before);  // the table keeps its file, structure and data
    // The unfinished new table carries TEMP in its name and has to be removed on each of these
    // failures.
    for (const std::string& name : Files()) EXPECT_EQ(name.find("TEMP"), std::string::npos) << name;
    EXPECT_EQ(s->openTables.count, 0);

    // The next open does not mistake the table for a missing one: it
    // converts it with every record.
    g_failCopy = g_failRename = 0;
    ASSERT_EQ(Open(wider, "ZBIOR", &t, &index), 0);
    EXPECT_EQ(d4reccount(t), 3);
    EXPECT_EQ(d4num_fields(t), 3);
    EXPECT_EQ(Rows(t)[0]["NA1"], Pad("Zielona", 50));
    Close(t);
    // The table was unchanged after the failure, so this backup equals the first state whichever
    // step had failed.
    EXPECT_EQ(ReadFile("ZBIOR.BAK"), before);
  }
}

// Two stations opening a table that does not exist yet at the same moment
// (a new year's table): each opens the whole table with its index, made by
// one of them while the other waits, and nothing is refused or logged; 30
// rounds, each on a table of its own, both records found through the index.
TEST_F(DbfDefTest, TwoStationsOpeningANewTableAtOnceBothOpenItWhole) {
  // The waiting station waits as long as the other needs: on a loaded
  // machine making the table and its index can take seconds.
  s->lockAttempts = 60;
  // Kept to be put back at the end, since the hooks are shared with the other tests.
  const auto savedKey = EnvUiHooks()->lockWaitKey;
  EnvUiHooks()->lockWaitKey = [] { return 0; };  // the waiting station goes on waiting
  const Layout l = {{{"NA1", C(20)}, {"KWO", N(10, 2)}}, {{"UPPER(NA1)"}, {"KWO", nullptr, 10}}};
  // One station's open of the round's table and its record; 0 when all went
  // well, else the step that failed.
  auto station = [&](const std::string& name, const char* who) {
    DbfTable* t = nullptr;
    IndexFile* index = nullptr;
    if (Open(l, name.c_str(), &t, &index) != 0) return 1;
    if (d4append_start(t, 0) != 0) return 2;
    d4blank(t);
    f4assign(d4field(t, "NA1"), who);
    f4assign_double(d4field(t, "KWO"), 1.5);
    if (d4append(t) != 0) return 3;
    if (Close(t) != 0) return 4;
    return ui->shown.empty() && s->errorCode == 0 ? 0 : 5;
  };
  // Besides the two, stations that open and close the table again and again
  // until the first has its record in: they come in while the index is being
  // made (its file there, not finished), where a station once refused the
  // one making it.
  const pid_t self = getpid();
  // Returns 6 or 7, numbers that station does not use, so the exit code tells which of the two
  // failed.
  auto prying = [&](const std::string& name, const std::string& done) {
    while (!fs::exists(done) && getppid() == self) {
      DbfTable* t = nullptr;
      IndexFile* index = nullptr;
      if (Open(l, name.c_str(), &t, &index) != 0) return 6;
      if (Close(t) != 0) return 7;
    }
    return 0;
  };
  // The first child races the parent directly, the other two pry until `done` appears. All three
  // then append one record each, which with the parent's makes four.
  constexpr int kOthers = 3;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    char name[16];
    std::snprintf(name, sizeof name, "ROZL%02d", round);
    const std::string go = dir->file("go"), done = dir->file("done");
    // Both marks must be gone before the forks: an old `go` would let a child start ahead of the
    // rest, an old `done` would end the prying at once.
    fs::remove(go);
    fs::remove(done);
    std::vector<pid_t> others;
    for (int k = 0; k < kOthers; ++k) {
      pid_t other = fork();
      if (other == 0) {
        while (!fs::exists(go) && getppid() == self) usleep(100);
        const std::string who = "stacja " + std::to_string(k + 2);
        int rc = k == 0 ? 0 : prying(name, done);
        if (rc == 0) rc = station(name, who.c_str());
        // A failed check inside a child would not reach the parent's test result, so the step and
        // the messages are printed and the exit code carries the failure.
        if (rc != 0) std::fprintf(stderr, "%s: %d %s\n", who.c_str(), rc, ui->all().c_str());
        // _exit and not exit or return: the child must not run on into the remaining tests, nor
        // run cleanup meant for the parent.
        _exit(rc);
      }
      others.push_back(other);
    }
    // Written after the last fork, so the waiting children and the parent start at nearly the same
    // moment.
    WriteFile(go, "");
    // A failure here does not end the test, so `done` is still written and the children are waited
    // for.
    EXPECT_EQ(station(name, "pierwsza"), 0) << ui->all();
    WriteFile(done, "");
    // Children start with a copy of this list, and station counts any message as a failure, so one
    // round's messages must not pass into the next.
    ui->shown.clear();
    for (pid_t other : others) {
      int status = 0;
      ASSERT_EQ(waitpid(other, &status, 0), other);
      // A child killed by a signal has no exit code and counts as failed too.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    DbfTable* t = nullptr;
    IndexFile* index = nullptr;
    // kOpenNoCreate makes a missing table an error here; otherwise a new empty one would be made
    // and opened.
    ASSERT_EQ(Open(l, name, &t, &index, kOpenNoCreate), 0) << ui->all();
    EXPECT_EQ(d4reccount(t), kOthers + 1);
    // Both tags must list all four records: a record written while another station was still
    // making the index would be missing here.
    EXPECT_EQ(TagOrder(t, tags[0]).size(), kOthers + 1u);
    EXPECT_EQ(TagOrder(t, tags[1]).size(), kOthers + 1u);
    Close(t);
  }
  EnvUiHooks()->lockWaitKey = savedKey;
  // The children write to the same log, so this covers all stations and all rounds.
  EXPECT_EQ(NewLog(), "");
  for (const std::string& f : Files()) EXPECT_EQ(f.find(".TMP"), std::string::npos) << f;
}

TEST_F(DbfDefTest, TableOpenElsewhereIsNotConverted) {
  Make(kOld, "ZBIOR", kOldRows);
  std::string before = ReadFile("ZBIOR.DBF");
  // Opened through the engine directly, without a definition, to hold the file while the open
  // below wants to convert it.
  DbfTable* other = d4open(s, "ZBIOR");  // another user of the file
  ASSERT_NE(other, nullptr);
  DbfTable* t = nullptr;
  IndexFile* index = nullptr;
  // The wider NA1 calls for a conversion, which needs the table to itself, so the open is refused.
  EXPECT_EQ(Open({{{"NA1", C(50)}, {"KWO", N(10, 2)}, {"DAT", D()}}, kOld.tags}, "ZBIOR", &t, &index), -1);
  EXPECT_NE(ui->all().find("ERRCODE(1088): Konwersja tablicy ZBIOR.DBF nie jest możliwa:\n"
                           "tablica jest otwarta na innym stanowisku."),
            std::string::npos)
      << ui->all();
  Close(other);
  EXPECT_EQ(ReadFile("ZBIOR.DBF"), before);
  EXPECT_FALSE(fs::exists("ZBIOR.BAK"));
}

}  // namespace
