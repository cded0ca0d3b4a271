// The table catalogue: every entry reads, the layouts are valid dBASE
// tables that the engine creates with all their tags, file names and the
// choice of a layout by year, a few entries exactly, the tag filters on real
// rows, and the reader's refusals of faulty entries.
#include "common/tables/layouts.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/mdx.h"
#include "tests/common/common_fixture.h"

namespace QUIL_FILE_SCOPE {

using commontest::CommonTest;

// Each layout read once for the whole program.
const std::vector<TableLayout>& Layouts() {
  // Built on the first call and then shared. The vector gets its full size first, so the
  // references that LayoutOf hands out stay valid for the whole run. The reader's result is
  // ignored here because EveryEntryReads checks the same calls.
  static const std::vector<TableLayout> layouts = [] {
    std::vector<TableLayout> all(TableSourceCount());
    for (int i = 0; i < TableSourceCount(); ++i) ReadTableLayout(TableSourceAt(i), &all[i], nullptr, 0);
    return all;
  }();
  return layouts;
}

// Names an entry in a failure trace. An entry without a first file name is named by its list of
// openers instead.
std::string EntryName(const TableSource* s) { return s->files[0] ? s->files[0] : s->openers; }

// Finds the entry by file name, then its layout by pointer identity, which works because
// ReadTableLayout stores the source pointer it was given.
const TableLayout& LayoutOf(const char* file) {
  const TableSource* s = FindTableSource(file);
  // EXPECT rather than ASSERT, because the function returns a value and ASSERT may only stand in a
  // void function.
  EXPECT_NE(s, nullptr) << file;
  for (const TableLayout& l : Layouts())
    if (l.source == s) return l;
  // An unknown file yields an all-zero layout, so the caller's comparisons fail one by one instead
  // of reading through a null reference.
  static const TableLayout none{};
  return none;
}

// Writes a field in the catalogue's own notation, such as "KDE N 3", "AKW N 11.2" or "XDA D". A
// date shows no width because its 8 is fixed, and zero decimals are left out.
std::string FieldText(const LayoutField& f) {
  std::string t = std::string(f.name) + " " + f.type;
  if (f.type != 'D') t += " " + std::to_string(f.length);
  if (f.decimals) t += "." + std::to_string(f.decimals);
  return t;
}

// Compares the whole name with its case; -1 means that the layout has no such field.
int IndexOfField(const TableLayout& l, const char* name) {
  for (int i = 0; i < l.fieldCount; ++i)
    if (std::strcmp(l.fields[i].name, name) == 0) return i;
  return -1;
}

// ---- The data ----------------------------------------------------------------------

TEST(TableCatalogue, EveryEntryReads) {
  // Without this an empty catalogue would pass, since the loop would check nothing.
  ASSERT_GT(TableSourceCount(), 0);
  for (int i = 0; i < TableSourceCount(); ++i) {
    TableLayout layout;
    // Filled beforehand, so that the empty text expected below proves that the reader clears the
    // buffer on success.
    char message[160] = "untouched";
    EXPECT_EQ(ReadTableLayout(TableSourceAt(i), &layout, message, sizeof message), 0) << message;
    EXPECT_STREQ(message, "");
    EXPECT_EQ(layout.source, TableSourceAt(i));
  }
  // Both ends of the index range give null: one below the first entry and one past the last.
  EXPECT_EQ(TableSourceAt(-1), nullptr);
  EXPECT_EQ(TableSourceAt(TableSourceCount()), nullptr);
}

// What dBASE and the table definition allow, checked on the read layouts
// independently of the reader's own checks.
TEST(TableCatalogue, LayoutsAreValidTables) {
  for (const TableLayout& l : Layouts()) {
    SCOPED_TRACE(EntryName(l.source));
    ASSERT_GE(l.fieldCount, 1);
    ASSERT_LE(l.fieldCount, kLayoutMaxFields);
    EXPECT_EQ(l.fieldCount, l.source->fieldCount);
    std::set<std::string> names;
    // Starts at 1 for the deletion flag, the byte that stands in front of the fields in every
    // dBASE record.
    int32_t width = 1;
    for (int i = 0; i < l.fieldCount; ++i) {
      const LayoutField& f = l.fields[i];
      SCOPED_TRACE(FieldText(f));
      std::string name = f.name;
      EXPECT_GE(name.size(), 1u);
      EXPECT_LE(name.size(), 10u);
      EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z');
      EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"), std::string::npos);
      EXPECT_TRUE(names.insert(name).second) << "twice";
      switch (f.type) {
        case 'N':
          EXPECT_GE(f.length, 1);
          EXPECT_LE(f.length, 20);
          // The point and at least one digit before it take two places of the width, so N 3.1 is
          // the shortest number with a decimal.
          if (f.decimals) {
            EXPECT_LE(f.decimals, f.length - 2);
          }
          break;
        case 'C':
          EXPECT_GE(f.length, 1);
          EXPECT_LT(f.length, 65535);
          EXPECT_EQ(f.decimals, 0);
          // The long text mark belongs to the width 2100 and to no other, in both directions.
          EXPECT_EQ(f.longText, f.length == 2100 ? 1 : 0);
          break;
        case 'D':
          EXPECT_EQ(f.length, 8);
          EXPECT_EQ(f.decimals, 0);
          break;
        default:
          ADD_FAILURE() << "type " << f.type;
      }
      // The field code carries the field back.
      uint32_t word = LayoutFieldSpecification(&f);
      // The width sits from bit 8 up, the decimals in bits 4 to 7 and the kind in the low four
      // bits. N 11.2 gives 11 * 256 + 2 * 16 + 1 = 2849.
      EXPECT_EQ(word >> 8, f.length);
      EXPECT_EQ((word >> 4) & 0xF, f.decimals);
      // longText is tested before the type, because such a field has type C but must carry kind 4,
      // not 2.
      EXPECT_EQ(word & 0xF, f.longText ? 4u : f.type == 'N' ? 1u : f.type == 'C' ? 2u : 3u);
      width += f.length;
    }
    EXPECT_EQ(l.recordLength, width);
    EXPECT_LT(width, 65535);
    // The header length is a 16-bit number in the file, like the record length. With 241 fields it
    // comes to 32 * 241 + 34 = 7746.
    EXPECT_LT(32 * l.fieldCount + 34, 65535);

    EXPECT_LE(l.tagCount, kLayoutMaxTags);
    for (int i = 0; i < l.tagCount; ++i) {
      // A tag's name follows from its position: the first is "1", the ninth "9" and the tenth "A".
      // The string holds ten names, so a higher tag limit needs a longer one.
      EXPECT_STREQ(l.tags[i].name, std::string(1, "123456789A"[i]).c_str());
      EXPECT_NE(l.tags[i].key, nullptr);
      // Tags() passes this number on to the engine unchanged, so no other value may appear.
      EXPECT_TRUE(l.tags[i].descending == 0 || l.tags[i].descending == 10);
    }
    // At least one field must be bound, while a layout may bind no tag at all.
    EXPECT_GE(l.boundFields, 1);
    EXPECT_LE(l.boundFields, l.fieldCount);
    EXPECT_LE(l.boundTags, l.tagCount);
    // The working tag counts from 1, so it may equal tagCount. Zero is allowed even where tags
    // exist, as in Q5KATA.DBF.
    EXPECT_LE(l.source->workingTag, l.tagCount);
  }
}

// Every layout as the engine makes it: the table with its production index,
// every key and filter compiled against the table's own fields, and the
// index opened again against the same tag list without a difference.
class CatalogueEngineTest : public CommonTest {
 protected:
  // Also closes what a failed ASSERT left open in the middle of a test. It runs before the base
  // teardown because CloseAll walks the table list in s.
  void TearDown() override {
    CloseAll();
    CommonTest::TearDown();
  }
  // Takes the head of the list again after each close instead of following a link from an element
  // that has just been closed. A table's index files go before the table itself.
  void CloseAll() {
    for (void* n = l4first(&s->openTables); n; n = l4first(&s->openTables)) {
      auto* t = static_cast<DbfTable*>(n);
      while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
      d4close(t);
    }
  }
  // The engine's field list, ended by an entry with a null name. The names are borrowed from the
  // layout, which must outlive the list; the layouts of Layouts() last as long as the program.
  static std::vector<DbfFieldInfo> Fields(const TableLayout& l) {
    std::vector<DbfFieldInfo> list;
    for (int i = 0; i < l.fieldCount; ++i)
      list.push_back({l.fields[i].name, l.fields[i].type, l.fields[i].length, l.fields[i].decimals});
    list.push_back({nullptr, 0, 0, 0});
    return list;
  }
  // The engine's tag list, ended by a null entry. A tag without a filter gets the plain test for
  // deleted rows, so every tag created from this list has a filter, which the creation test relies
  // on.
  static std::vector<DbfTagInfo> Tags(const TableLayout& l) {
    std::vector<DbfTagInfo> list;
    for (int i = 0; i < l.tagCount; ++i)
      list.push_back({l.tags[i].name, l.tags[i].key, l.tags[i].filter ? l.tags[i].filter : ".NOT.DELETED()", 0,
                      l.tags[i].descending});
    list.push_back({nullptr, nullptr, nullptr, 0, 0});
    return list;
  }
  // Appends the record buffer through the file layer (the table is open
  // exclusively, so its header count is trusted).
  static int Append(DbfTable* t) {
    // The new record goes right behind the last one, over the end mark that the previous append
    // wrote there.
    int32_t n = d4reccount(t);
    std::string bytes(d4record(t), d4record_width(t));
    // The dBASE end-of-file mark, written together with the record so that the file stays closed
    // off after each append.
    bytes += '\x1A';
    if (file4write(&t->dataFile, d4record_position(t, n + 1), bytes.data(), static_cast<int64_t>(bytes.size())))
      return -1;
    // Raised only after the write has succeeded, so a failed append leaves the count at the
    // records that are really there.
    t->header.recordCount = n + 1;
    return d4update_header(t, 1, 1);
  }
  // Lists the record numbers in the tag's order. A missing tag, a failed move to the top and an
  // empty tag all give an empty list.
  static std::vector<int32_t> RecordsOf(DbfTag* tag) {
    std::vector<int32_t> out;
    if (!tag || t4top(tag) != 0 || t4eof(tag)) return out;
    // The tag already stands on its first record, so that one is taken before the first skip. The
    // loop ends as soon as a skip does not move by exactly one.
    do out.push_back(t4recno(tag));
    while (t4skip(tag, 1) == 1);
    return out;
  }
};

TEST_F(CatalogueEngineTest, EngineCreatesEveryLayoutWithItsTags) {
  int n = 0;
  for (const TableLayout& l : Layouts()) {
    SCOPED_TRACE(EntryName(l.source));
    // A fresh name for each layout, T1, T2 and so on, so that no table meets the files of an
    // earlier one.
    std::string name = "T" + std::to_string(++n);
    std::vector<DbfFieldInfo> fields = Fields(l);
    std::vector<DbfTagInfo> tags = Tags(l);
    // Created without tags; the index is made in a step of its own below, and only for layouts
    // that have tags.
    DbfTable* t = d4create(s, name.c_str(), fields.data(), nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(d4num_fields(t), l.fieldCount);
    EXPECT_EQ(static_cast<int32_t>(d4record_width(t)), l.recordLength);
    for (int i = 0; i < l.fieldCount; ++i) EXPECT_NE(d4field(t, l.fields[i].name), nullptr) << l.fields[i].name;
    if (l.tagCount) {
      IndexFile* index = i4create(t, nullptr, tags.data());
      ASSERT_NE(index, nullptr);
      for (int i = 0; i < l.tagCount; ++i) {
        SCOPED_TRACE(l.tags[i].key);
        DbfTag* tag = i4tag(index, l.tags[i].name);
        ASSERT_NE(tag, nullptr);
        // i4create has compiled the key by now, so its real length can be held against the limit
        // of the index format.
        EXPECT_LE(tag->header.keyLength, kMdxMaxKeyLength);
        EXPECT_EQ(tag->header.typeCode & kMdxTypeUnique, 0);
        EXPECT_EQ((tag->header.typeCode & kMdxTypeDescending) != 0, l.tags[i].descending != 0);
        ASSERT_NE(tag->filter, nullptr);
        // A filter may compile and still yield text or a number; only a logical result can decide
        // whether a row belongs to the tag.
        EXPECT_EQ(expr4result_type(tag->filter), kExprLogical);
      }
      // Closed first, so that i4open has to read the index back from disk and compare it with the
      // list.
      IndexFileClose(index);
      IndexFile* again = i4open(t, nullptr, tags.data());
      // Null and kIndexDiffers are separate failures: the first means that nothing was opened, the
      // second that the index does not match the tag list. Both must be ruled out.
      EXPECT_NE(again, nullptr);
      EXPECT_NE(again, kIndexDiffers);
    }
    EXPECT_EQ(s->errorCode, 0);
    // Cleared so that an error in one layout is not reported again for all that follow.
    s->errorCode = 0;
    CloseAll();
  }
  EXPECT_EQ(ui->all(), "");
}

// The filters on rows: declarations (KDE below 100) and JPK files in the
// e-filing register, and the goods marked with 0x9D in ZNA (rows of equal
// keys newest first).
TEST_F(CatalogueEngineTest, TagFiltersSelectTheirRows) {
  struct Case {
    const char* file;
    const char* field;
    std::vector<const char*> values;  // one record each; a record with "*" is deleted
    // The expected record numbers for each tag, in index order.
    std::vector<std::vector<int32_t>> perTag;
  };
  // For Q5DEKL.DBF, records 1, 2, 3 and 5 hold 99, 100, 5 and 250. Tags for KDE below 100 give 3,
  // 1, since 5 sorts before 99; those from 100 up give 2, 5; the last two tags give all four.
  // Record 4 is deleted and appears nowhere.
  const Case cases[] = {
      {"Q5DEKL.DBF", "KDE", {"99", "100", "5", "*", "250"},
       {{3, 1}, {2, 5}, {3, 1}, {2, 5}, {3, 1}, {2, 5}, {3, 1, 2, 5}, {3, 1, 2, 5}}},
      {"Q5TOWA  .DBF", "ZNA", {" ", "\x9D", "*", "T"}, {{4, 2, 1}, {4, 2, 1}, {2}, {4, 2, 1}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const TableLayout& l = LayoutOf(c.file);
    std::vector<DbfFieldInfo> fields = Fields(l);
    std::vector<DbfTagInfo> tags = Tags(l);
    std::string name = "ROWS" + std::to_string(++n);
    DbfTable* t = d4create(s, name.c_str(), fields.data(), nullptr);
    ASSERT_NE(t, nullptr);
    DbfField* field = d4field(t, c.field);
    ASSERT_NE(field, nullptr);
    for (const char* v : c.values) {
      // The record buffer is reused, so without this the value and the deletion flag of the
      // previous row would carry over into the next.
      d4blank(t);
      if (std::strcmp(v, "*") == 0) {
        // The value 1 would pass the KDE<100 filter, so only the deletion flag can keep this row
        // out.
        f4assign(field, "1");
        d4delete(t);
      } else {
        f4assign(field, v);
      }
      ASSERT_EQ(Append(t), 0);
    }
    // Made after the rows, because Append writes to the file directly and puts no keys into an
    // index. i4create builds the tags from the records already there.
    IndexFile* index = i4create(t, nullptr, tags.data());
    ASSERT_NE(index, nullptr);
    // Stops here on a different number of tags, before perTag is read by the tag's position.
    ASSERT_EQ(l.tagCount, static_cast<int>(c.perTag.size()));
    for (int i = 0; i < l.tagCount; ++i)
      EXPECT_EQ(RecordsOf(i4tag(index, l.tags[i].name)), c.perTag[i]) << "tag " << l.tags[i].name;
    CloseAll();
  }
}

// ---- File names and years ----------------------------------------------------------

TEST(TableCatalogue, FileNamesAndYearlyPatterns) {
  std::set<std::string> seen;
  for (const TableLayout& l : Layouts()) {
    const TableSource* s = l.source;
    SCOPED_TRACE(EntryName(s));
    if (!s->files[0]) {
      // Only a table whose folder the caller gives may do without a file name.
      EXPECT_EQ(s->folder, kFolderGiven);
    }
    for (const char* file : s->files) {
      // Unused slots of the file array are null and are passed over, wherever they stand.
      if (!file) continue;
      std::string name = file;
      EXPECT_TRUE(seen.insert(name).second) << name << " in two entries";
      EXPECT_EQ(FindTableSource(file), s);
      size_t dot = name.find('.');
      ASSERT_NE(dot, std::string::npos);
      // Names keep to eight characters, a point and an extension of at most three.
      EXPECT_LE(dot, 8u);
      EXPECT_LE(name.size() - dot - 1, 3u);
      size_t blank = name.find(' ');
      if (blank == std::string::npos) continue;
      // A yearly name: its two blanks are the 7th and 8th characters.
      EXPECT_EQ(name.size(), 12u);
      EXPECT_EQ(name.substr(6, 2), "  ");
      EXPECT_EQ(name.find(' ', 8), std::string::npos);
      for (int year : {2015, 2016, 2021, 2022, 2025}) {
        std::string yearly = name;
        // Puts the last two digits of the year into the blanks: 2025 / 10 % 10 is 2 and 2025 % 10
        // is 5.
        yearly[6] = static_cast<char>('0' + year / 10 % 10);
        yearly[7] = static_cast<char>('0' + year % 10);
        EXPECT_EQ(yearly.find(' '), std::string::npos);
        if (name == "Q5DANE  .DBF" && year == 2025) {
          EXPECT_EQ(yearly, "Q5DANE25.DBF");
        }
      }
    }
  }
  // The lookup ignores case, although the names in the catalogue must be upper case.
  EXPECT_EQ(FindTableSource("q5kata.dbf"), FindTableSource("Q5KATA.DBF"));
  EXPECT_EQ(FindTableSource("Q5DANE25.DBF"), nullptr);  // the pattern, not a year's name
  EXPECT_EQ(FindTableSource("Q5NONE.DBF"), nullptr);
  EXPECT_EQ(FindTableSource(nullptr), nullptr);
}

// Every opener finds exactly one entry for each year, except the VAT returns,
// which choose their entry by the kind.
TEST(TableCatalogue, EachOpenerHasOneLayoutPerYear) {
  std::set<std::string> openers;
  for (const TableLayout& l : Layouts()) {
    std::string list = l.source->openers;
    // Splits the list at single blanks. The last name ends at the list's size, after which p is
    // one past it and the loop stops. A doubled or trailing blank would add an empty name to the
    // set.
    for (size_t p = 0; p <= list.size();) {
      size_t blank = list.find(' ', p);
      if (blank == std::string::npos) blank = list.size();
      openers.insert(list.substr(p, blank - p));
      p = blank + 1;
    }
  }
  for (const std::string& opener : openers) {
    // The years stand on both sides of each change that LayoutsChangeWithTheYear checks, so a gap
    // or an overlap between two entries' ranges shows up as 0 or 2 matches.
    for (int year : {2012, 2013, 2015, 2016, 2017, 2021, 2022, 2025}) {
      int matches = 0;
      for (const TableLayout& l : Layouts())
        matches += TableSourceHasOpener(l.source, opener.c_str()) && TableSourceCoversYear(l.source, year);
      EXPECT_EQ(matches, opener == "OpenVatReturnsTable" ? 2 : 1) << opener << " " << year;
      // Holds for the VAT returns as well: of their two matching entries one must still come back.
      EXPECT_NE(FindOpenerSource(opener.c_str(), year), nullptr);
    }
  }
  EXPECT_EQ(FindOpenerSource("OpenNothingTable", 2025), nullptr);
  EXPECT_EQ(FindOpenerSource("OpenSales", 2025), nullptr);  // whole names only
  // The tables of kinds 13 and 14 are found by their file names.
  EXPECT_EQ(FindOpenerSource("OpenVatReturnsTable", 2025), FindTableSource("Q5VATM  .DBF"));
  // The two kinds need entries of their own because their layouts differ, one having a tag and the
  // other none.
  EXPECT_EQ(LayoutOf("Q5V7MC  .DBF").tagCount, 1);
  EXPECT_EQ(LayoutOf("Q5VATK  .DBF").tagCount, 0);
}

// The pairs take the last year of an old layout and the first of the new one. The ledger's two
// rows show the opposite case, one layout that serves both 2015 and 2025.
TEST(TableCatalogue, LayoutsChangeWithTheYear) {
  struct Case {
    const char* opener;
    int year;
    const char* file;  // one of the chosen entry's files
    int fields;
  };
  const Case cases[] = {
      {"OpenRevenueRegisterTable", 2021, "Q5RYCZ  .DBF", 23},
      {"OpenRevenueRegisterTable", 2022, "Q5RYPR  .DBF", 33},
      {"OpenRevenueTotalsTable", 2021, "Q5STRY  .DBF", 15},
      {"OpenRevenueTotalsTable", 2025, "Q5STRB  .DBF", 19},
      {"OpenLumpSumTaxAdvancesTable", 2015, "Q5RYCK  .DBF", 75},
      {"OpenLumpSumTaxAdvancesTable", 2016, "Q5RYTK  .DBF", 102},
      {"OpenBadDebtReliefTable", 2016, "Q5VZDK.DBF", 46},
      {"OpenBadDebtReliefTable", 2017, "Q5VZNM.DBF", 47},
      {"OpenReturnAttachmentsTable", 2015, "Q5PDRZ.DBF", 208},
      {"OpenReturnAttachmentsTable", 2016, "Q5PDRX.DBF", 241},
      {"OpenReturnAmountsTable", 2012, "Q5PDRE.DBF", 188},
      {"OpenReturnAmountsTable", 2013, "Q5PDRN.DBF", 239},
      {"OpenLedgerTable", 2015, "Q5DANE  .DBF", 35},
      {"OpenLedgerTable", 2025, "Q5DANE  .DBF", 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.opener) + " " + std::to_string(c.year));
    const TableSource* s = FindOpenerSource(c.opener, c.year);
    // Compares entries by address, so any file of the chosen entry may stand in the table of
    // cases.
    ASSERT_EQ(s, FindTableSource(c.file));
    EXPECT_EQ(LayoutOf(c.file).fieldCount, c.fields);
  }
  // The newer layouts keep the older ones' fields in front.
  const char* const grown[][2] = {
      {"Q5RYCK  .DBF", "Q5RYTK  .DBF"}, {"Q5PDRZ.DBF", "Q5PDRX.DBF"}, {"Q5PDRE.DBF", "Q5PDRN.DBF"}};
  for (const auto& pair : grown) {
    const TableLayout& before = LayoutOf(pair[0]);
    const TableLayout& after = LayoutOf(pair[1]);
    for (int i = 0; i < before.fieldCount; ++i) EXPECT_EQ(FieldText(after.fields[i]), FieldText(before.fields[i]));
  }
  // The older layout has 75 fields, at 0 to 74, so index 75 is the first one added.
  EXPECT_STREQ(LayoutOf("Q5RYTK  .DBF").fields[75].name, "ERO");
  // From 2017 the bad-debt documents carry ADR after the five leading fields.
  EXPECT_EQ(IndexOfField(LayoutOf("Q5VZDK.DBF"), "ADR"), -1);
  EXPECT_EQ(FieldText(LayoutOf("Q5VZNK.DBF").fields[5]), "ADR C 100");
}

// ---- Entries exactly -------------------------------------------------------------

TEST(TableCatalogue, SpotEntries) {
  const TableLayout& kata = LayoutOf("Q5KATA.DBF");
  EXPECT_EQ(kata.source->folder, kFolderProgram);
  ASSERT_EQ(kata.fieldCount, 4);
  const char* const kataFields[] = {"STA C 1", "NAZ C 20", "KAT C 40", "UWA C 40"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(FieldText(kata.fields[i]), kataFields[i]);
  ASSERT_EQ(kata.tagCount, 1);
  EXPECT_STREQ(kata.tags[0].name, "1");
  EXPECT_STREQ(kata.tags[0].key, "UPPER(NAZ)");
  // The reader leaves a missing filter null; the test for deleted rows is added only when Tags()
  // builds the engine's list.
  EXPECT_EQ(kata.tags[0].filter, nullptr);
  EXPECT_EQ(kata.tags[0].descending, 0);
  EXPECT_EQ(kata.source->workingTag, 0);
  // One byte for the deletion flag plus 1 + 20 + 40 + 40 for the fields.
  EXPECT_EQ(kata.recordLength, 102);
  EXPECT_TRUE(TableSourceHasOpener(kata.source, "OpenFirmCatalogueTable"));

  const TableLayout& dekl = LayoutOf("Q5DEKL.DBF");
  EXPECT_EQ(dekl.source->folder, kFolderCommon);
  ASSERT_EQ(dekl.fieldCount, 34);
  EXPECT_EQ(FieldText(dekl.fields[0]), "KDE N 3");
  EXPECT_EQ(FieldText(dekl.fields[13]), "XDA D");
  EXPECT_EQ(FieldText(dekl.fields[28]), "AKW N 11.2");
  EXPECT_EQ(FieldText(dekl.fields[33]), "RC2 C 80");
  ASSERT_EQ(dekl.tagCount, 8);
  EXPECT_STREQ(dekl.tags[0].key, "STR(ROK,4,0) + STR(OKR,2,0) + STR(KDE,3,0) + NIP + STR(NRK,2,0)");
  // The first six tags come in pairs: an even index selects declarations, an odd one the files
  // from 100 up.
  for (int i = 0; i < 6; ++i)
    EXPECT_STREQ(dekl.tags[i].filter, i % 2 ? ".NOT.DELETED() .AND. KDE>=100" : ".NOT.DELETED() .AND. KDE<100");
  EXPECT_EQ(dekl.tags[6].filter, nullptr);
  EXPECT_STREQ(dekl.tags[7].key, "NIP + NPR + STR(KDE,3,0) + STR(ROK,4,0) + STR(NRK,2,0) + STR(RECNO(),5,0)");
  EXPECT_EQ(dekl.source->workingTag, 1);

  const TableLayout& lxml = LayoutOf("Q5LXML.DBF");
  const char* const lxmlKeys[] = {"IDE + KOD",   "IDE + UPPER (NA1)",     "IDE + UPPER (MIA)", "UPPER (MIA)",
                                  "UPPER (NA1)", "IDE + WOJ + POW + GMI", "WOJ + POW + GMI"};
  ASSERT_EQ(lxml.tagCount, 7);
  for (int i = 0; i < 7; ++i) EXPECT_STREQ(lxml.tags[i].key, lxmlKeys[i]);
  EXPECT_EQ(lxml.fieldCount, 20);

  // The long character field, and the field codes of Q5PASS.DBF.
  const TableLayout& pass = LayoutOf("Q5PASS.DBF");
  EXPECT_EQ(LayoutFieldSpecification(&pass.fields[0]), (15u << 8) | 2);
  EXPECT_EQ(pass.fields[1].longText, 1);
  // 2100 * 256 + 4 = 537604, more than 16 bits can hold, so the code needs the wider word.
  EXPECT_EQ(LayoutFieldSpecification(&pass.fields[1]), (2100u << 8) | 4);
  const TableLayout& kont = LayoutOf("Q5KONT.DBF");
  EXPECT_EQ(LayoutFieldSpecification(&kont.fields[2]), (11u << 8) | (2 << 4) | 1);  // PRZ N 11.2
  EXPECT_EQ(LayoutFieldSpecification(&kont.fields[5]), (8u << 8) | 3);              // POC D

  // Keys kept exactly as written.
  const TableLayout& kasa = LayoutOf("Q5KASA.DBF");
  EXPECT_EQ(kasa.tags[5].descending, 10);
  EXPECT_EQ(kasa.tags[4].descending, 0);
  EXPECT_EQ(kasa.boundFields, 33);
  EXPECT_STREQ(LayoutOf("Q5NOTY  .DBF").tags[5].key, "STR(TYP,1,0)+PRE+STR(NUM,5,0))");
  EXPECT_STREQ(LayoutOf("Q5SPRO  .DBF").tags[0].key, "STR (SPR,1,0)+STR(REK,7,0)");
  EXPECT_STREQ(LayoutOf("Q5TOWA  .DBF").tags[2].filter, ".NOT.DELETED() .AND. ZNA='\x9D'");
  // The table has four tags, as the row test requires, but binds only three, so the two counts
  // must be kept apart.
  EXPECT_EQ(LayoutOf("Q5TOWA  .DBF").boundTags, 3);

  // A run of fields and a shared layout.
  const TableLayout& pdrr = LayoutOf("Q5PDRR.DBF");
  int o01 = IndexOfField(pdrr, "O01");
  ASSERT_GE(o01, 0);
  // The run O01 to O71 closes the layout: with O01 at position o01, O71 is at o01 + 70, the last
  // field.
  EXPECT_EQ(o01 + 71, pdrr.fieldCount);
  EXPECT_EQ(FieldText(pdrr.fields[pdrr.fieldCount - 1]), "O71 N 12.2");
  // Two file names of one entry lead to the same address, not to two equal copies.
  EXPECT_EQ(FindTableSource("Q5SPOM  .DBF"), FindTableSource("Q5SPRZ  .DBF"));
  EXPECT_EQ(LayoutOf("Q5SPEX  .DBF").fieldCount, 84);
  EXPECT_EQ(LayoutOf("Q5SPEX  .DBF").tagCount, 0);
  EXPECT_EQ(LayoutOf("Q5KHNT.DBF").source->folder, kFolderContractors);
  const TableSource* jpk = FindOpenerSource("OpenJpkVatRowsTable", 2025);
  ASSERT_NE(jpk, nullptr);
  EXPECT_EQ(jpk->files[0], nullptr);
  EXPECT_EQ(jpk->folder, kFolderGiven);
}

// ---- The reader's refusals ------------------------------------------------------------

TEST(TableCatalogue, ReaderRefusesFaultyEntries) {
  struct Case {
    const char* what;
    TableSource source;
    const char* reason;  // part of the message
  };
  // Builds an entry that is valid except for the fields and count passed in. Everything else is
  // zero: no base, no year limits, no tags and nothing bound.
  auto entry = [](const char* fields, int count) {
    TableSource s{};
    s.files[0] = "TEST.DBF";
    s.folder = kFolderFirm;
    s.openers = "OpenTestTable";
    s.fieldCount = static_cast<int16_t>(count);
    s.fields = fields;
    return s;
  };
  // Each row breaks one rule. N 5.4 has room for only 5 - 2 = 3 decimals; the run from ABCDEFGHI1
  // reaches eleven characters at its tenth name; A1 counts up to A10, which is not the A010
  // written as its end; the two wide fields make a record of 70001 bytes.
  std::vector<Case> cases = {
      {"count", entry("A C 1", 2), "1 fields where 2"},
      {"no fields", entry("", 0), "no fields"},
      {"twice", entry("A C 1, B N 2, A N 3", 3), "field A twice"},
      {"long name", entry("ABCDEFGHIJK C 1", 1), "bad field name"},
      {"lower case", entry("abc C 1", 1), "bad field name"},
      {"digit first", entry("1AB C 1", 1), "bad field name"},
      {"numeric too wide", entry("A N 21", 1), "bad numeric"},
      {"numeric zero", entry("A N 0", 1), "bad numeric"},
      {"decimals", entry("A N 5.4", 1), "bad numeric"},
      {"decimals in a short number", entry("A N 2.1", 1), "bad numeric"},
      {"no width", entry("A C", 1), "no width"},
      {"character decimals", entry("A C 5.2", 1), "no decimals"},
      {"character zero", entry("A C 0", 1), "bad character"},
      {"date width", entry("A D 8", 1), "no width"},
      {"type", entry("A L 1", 1), "unknown type"},
      {"bad width", entry("A N 1x", 1), "bad width"},
      {"run backwards", entry("A05-A03 N 2", 3), "bad run"},
      {"run stems", entry("A01-B03 C 1", 3), "bad run"},
      {"run end", entry("A1-A010 C 1", 10), "does not end"},
      {"run name", entry("ABCDEFGHI1-ABCDEFGHI12 C 1", 12), "bad field name"},
      {"record", entry("A C 40000, B C 30000", 2), "longer than"},
      {"too many", entry("F001-F242 C 1", 242), "more than 241"},
  };
  // From here one entry is altered step by step. push_back copies it, so later changes do not
  // reach the cases already stored.
  TableSource s = entry("A C 1", 1);
  s.base = "NOPE.DBF";
  cases.push_back({"base", s, "no entry has the base"});
  s = entry("A C 1", 1);
  // The fault is in the second slot while the first stays valid, so the reader has to check more
  // than the first name.
  s.files[1] = "Q5 DANE.DBF";
  cases.push_back({"file blank", s, "bad file name"});
  s.files[1] = "Q5DANE .DBF";
  cases.push_back({"one blank", s, "bad file name"});
  s.files[1] = "Q5DANEXYZ.DBF";
  cases.push_back({"file long", s, "bad file name"});
  s.files[1] = "q5dane.dbf";
  cases.push_back({"file case", s, "bad file name"});
  s = entry("A C 1", 1);
  // The folder is still kFolderFirm, so the missing name is an error here, unlike in an entry
  // whose folder is given.
  s.files[0] = nullptr;
  cases.push_back({"no file", s, "no file name"});
  s = entry("A C 1", 1);
  s.firstYear = 2022;
  s.lastYear = 2021;
  cases.push_back({"years", s, "years 2022 to 2021"});
  s = entry("A C 1", 1);
  // Sets the first and third tags and leaves the second empty. The message counts from 1, hence
  // tag 3.
  s.tags[0] = {"A"};
  s.tags[2] = {"A"};
  cases.push_back({"tag gap", s, "tag 3 follows"});
  s = entry("A C 1", 1);
  // An empty key is not the same as a null one: null marks an unused slot, while an empty text is
  // refused. The same holds for the filter below.
  s.tags[0] = {""};
  cases.push_back({"empty key", s, "empty key"});
  s = entry("A C 1", 1);
  s.tags[0] = {"A", ""};
  cases.push_back({"empty filter", s, "empty filter"});
  s = entry("A C 1", 1);
  s.boundFields = 2;
  cases.push_back({"bound fields", s, "binds 2 of 1 fields"});
  s = entry("A C 1", 1);
  s.tags[0] = {"A"};
  s.boundTags = 2;
  cases.push_back({"bound tags", s, "binds 2 of 1 tags"});
  // Put back to zero, so that the working tag is the only fault left in the entry.
  s.boundTags = 0;
  s.workingTag = 2;
  cases.push_back({"working tag", s, "selects tag 2 of 1"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableLayout layout;
    char message[160];
    EXPECT_EQ(ReadTableLayout(&c.source, &layout, message, sizeof message), -1);
    EXPECT_NE(std::string(message).find(c.reason), std::string::npos) << message;
    // The same refusal must come without a message buffer, so the reader may not write to it
    // unasked.
    EXPECT_EQ(ReadTableLayout(&c.source, &layout, nullptr, 0), -1);
  }
  TableLayout layout;
  EXPECT_EQ(ReadTableLayout(nullptr, &layout, nullptr, 0), -1);
  EXPECT_EQ(ReadTableLayout(TableSourceAt(0), nullptr, nullptr, 0), -1);
}

TEST(TableCatalogue, ReaderAcceptsTheEdgesOfDbase) {
  struct Case {
    const char* fields;
    int count;
    const char* last;  // the last field read
  };
  // The names of a run keep the written width, O098 to O101, or grow with the number, DA9 to DA11.
  // Of the decimals, 15 is the most that four bits hold, so 20.18 fails although 18 is within 20 -
  // 2.
  const Case cases[] = {
      {"A N 1, B N 2", 2, "B N 2"},
      {"A N 3.1", 1, "A N 3.1"},
      {"A N 20.15", 1, "A N 20.15"},
      {"A N 20.18", 0, nullptr},  // beyond the four decimal bits of a field code
      {"A C 65533", 1, "A C 65533"},
      {"A C 65534", 0, nullptr},  // with the deletion flag the record reaches 65,535
      {"ABCDEFGHIJ C 1", 1, "ABCDEFGHIJ C 1"},
      {"H_1-H_4 C 1", 4, "H_4 C 1"},
      {"DA9-DA11 D", 3, "DA11 D"},
      {"O098-O101 N 12.2", 4, "O101 N 12.2"},
      {"  A   C   1 ,B D  ", 2, "B D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    TableSource s{};
    s.files[0] = "TEST.DBF";
    s.openers = "OpenTestTable";
    // A row that must be refused declares one field, which matches its text, so the refusal comes
    // from the field itself and not from a wrong count.
    s.fieldCount = static_cast<int16_t>(c.count ? c.count : 1);
    s.fields = c.fields;
    TableLayout layout;
    char message[160];
    // A null last field marks a row that the reader must refuse; there is no layout to look at
    // afterwards.
    if (!c.last) {
      EXPECT_EQ(ReadTableLayout(&s, &layout, message, sizeof message), -1);
      continue;
    }
    ASSERT_EQ(ReadTableLayout(&s, &layout, message, sizeof message), 0) << message;
    EXPECT_EQ(layout.fieldCount, c.count);
    // For a run the last name also shows that the numbering went through to the written end.
    EXPECT_EQ(FieldText(layout.fields[layout.fieldCount - 1]), c.last);
  }
}

}  // namespace
