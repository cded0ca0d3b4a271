// Filters over a fixture table: every kind of item and the OR groups keep
// exactly the records an independent filter (Python over the same file,
// with dbfread) keeps; the comparisons and the flag helper.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "tests/env/dbf/dbf_fixture.h"

namespace QUIL_FILE_SCOPE {

// Checks record filters against a second implementation. The fixture builds a table of 240
// records; a case resets a definition, adds items with DefineFilter and switches the filter on.
// Kept then runs FilterFunction on the records one by one, while PythonKept applies an equivalent
// expression to the same file through dbfread, and the two lists of record numbers must match. The
// remaining tests cover redirection to another table, the limits of a definition, the comparison
// helpers and the starting state of a definition.
constexpr int kRecords = 240;

const CodeListEntry kCodes[] = {{"1. jeden", 1}, {"5. piec", 5}, {"9. dziewiec", 9}, {nullptr, 0}};
const char* const kTypes[] = {"12345678", "1. pierwszy", "2. drugi", "3. trzeci", nullptr};

class FilterTest : public dbftest::DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    s->exclusive = 1;
    static const DbfFieldInfo fields[] = {{"DATA", 'D', 8, 0},  {"ZNAK", 'C', 1, 0}, {"NAZWA", 'C', 10, 0},
                                          {"KWOTA", 'N', 8, 2}, {"TYP", 'C', 1, 0},  {"KOD", 'N', 2, 0},
                                          {"ILE", 'N', 4, 0},   {nullptr, 0, 0, 0}};
    t = d4create(s, "FILTRY", fields, nullptr);
    ASSERT_NE(t, nullptr);
    static const char* const kNames[] = {"abc", "ABC", "Abcdef", "4abc", "xyz", "aBc x", "", "4"};
    for (int i = 0; i < kRecords; ++i) {
      d4blank(t);
      // Every ninth record keeps a blank date, for the cases about empty dates. Days run from 1 to
      // 27, so the date is valid in any month: i = 10 gives 20241111.
      if (i % 9) {
        char d[9];
        std::snprintf(d, sizeof d, "2024%02d%02d", i % 12 + 1, i % 27 + 1);
        f4assign(F("DATA"), d);
      }
      f4assign(F("ZNAK"), i % 4 == 0 ? "*" : i % 4 == 1 ? "X" : " ");
      f4assign(F("NAZWA"), kNames[i % 8]);
      // Leaves two kinds of zero: blank when i is a multiple of 5, and a stored 0 when i is
      // another multiple of 3. The zero mark must keep both.
      if (i % 5) f4assign_double(F("KWOTA"), (i % 3) * 10.5);
      f4assign(F("TYP"), std::to_string(i % 3 + 1).c_str());
      if (i % 7) f4assign_long(F("KOD"), i % 3 == 0 ? 1 : i % 3 == 1 ? 5 : 9);
      f4assign_long(F("ILE"), i % 11);
      ASSERT_EQ(dbftest::AppendBuffer(t), 0);
    }
  }
  void TearDown() override {
    // t is still null if SetUp stopped before the table was made.
    if (t) d4close(t);
    DbfTest::TearDown();
  }

 public:
  DbfField* F(const char* n) { return d4field(t, n); }

 protected:

  // The records FilterFunction keeps.
  std::vector<int> Kept(FilterDefinition* h) {
    std::vector<int> kept;
    for (int r = 1; r <= d4reccount(t); ++r) {
      EXPECT_EQ(d4go(t, r), 0);
      // FilterFunction judges the record the table stands on, hence the d4go before it. It returns
      // 45 to keep a record and 40 to skip it.
      if (FilterFunction(h) == 45) kept.push_back(r);
    }
    return kept;
  }

  // The records the Python expression keeps (r: the record, d: its date as
  // CCYYMMDD or '').
  std::vector<int> PythonKept(const std::string& expression) {
    // The count starts at 1 to match the record numbers of d4go. dbfread leaves deleted records
    // out, so the numbers agree only as long as the fixture deletes none. Dates become CCYYMMDD
    // strings, whose text order is date order, and num turns a blank number into 0.
    std::string script =
        "import sys, dbfread\n"
        "for n, r in enumerate(dbfread.DBF('FILTRY.DBF', char_decode_errors='replace'), 1):\n"
        "    d = r['DATA'].strftime('%Y%m%d') if r['DATA'] else ''\n"
        "    num = lambda k: r[k] or 0\n"
        "    if " + expression + ":\n"
        "        print(n)\n";
    quiltest::WriteFile("check.py", script);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 check.py", &out), 0) << out;
    std::vector<int> kept;
    // The output ends in a newline, so Split returns an empty last string; it is skipped because
    // std::stoi throws on it.
    for (const std::string& line : std::vector<std::string>{Split(out)})
      if (!line.empty()) kept.push_back(std::stoi(line));
    return kept;
  }
  static std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
      if (c == '\n') {
        out.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    out.push_back(cur);
    return out;
  }

  DbfTable* t = nullptr;
};

// Commits a text item's value (blank-filled to its length).
void SetText(FilterItem* it, const char* text) {
  // Blanks first, then the text over them: "abc" in an item of length 10 becomes "abc" and 7
  // blanks. The text must not be longer than the item, and no terminator is written.
  std::memset(it->text, ' ', static_cast<std::size_t>(it->length));
  std::memcpy(it->text, text, std::strlen(text));
  it->active = 1;
}
void SetDate(FilterItem* it, const char* date) {
  // Copies exactly the 8 characters of CCYYMMDD, without a terminator.
  std::memcpy(it->date, date, 8);
  it->active = 1;
}

struct Case {
  const char* name;
  std::function<void(FilterTest*, FilterDefinition*)> define;
  const char* python;
};

TEST_F(FilterTest, EveryKindOfItemKeepsWhatAnIndependentFilterKeeps) {
  using T = FilterTest;
  const std::vector<Case> cases = {
      {"lower date bound",
       [](T* f, FilterDefinition*) { SetDate(DefineFilter(f->F("DATA"), "od", " od:", kFilterDate, 0), "20240301"); },
       "d != '' and d >= '20240301'"},
      {"upper date bound, not empty",
       [](T* f, FilterDefinition*) {
         SetDate(DefineFilter(f->F("DATA"), "do", " do:", kFilterDate, kFilterUpperBound | kFilterNotEmpty), "20240615");
       },
       "d != '' and d <= '20240615'"},
      {"both bounds",
       [](T* f, FilterDefinition*) {
         // Two items on one field are joined by AND. The upper bound needs no kFilterNotEmpty
         // here, because the lower bound already drops empty dates.
         SetDate(DefineFilter(f->F("DATA"), "od", nullptr, kFilterDate, 0), "20240210");
         SetDate(DefineFilter(f->F("DATA"), "do", nullptr, kFilterDate, kFilterUpperBound), "20241005");
       },
       "d != '' and '20240210' <= d <= '20241005'"},
      {"an empty lower bound keeps only empty dates",
       [](T* f, FilterDefinition*) { DefineFilter(f->F("DATA"), "od", nullptr, kFilterDate, 0)->active = 1; },
       "d == ''"},
      {"mark: starts with '*'",
       [](T* f, FilterDefinition*) { DefineFilter(f->F("ZNAK"), "znak", nullptr, kFilterMark, 0, 298)->active = 1; },
       "r['ZNAK'].startswith('*')"},
      {"mark: does not start with '4'",
       [](T* f, FilterDefinition*) { DefineFilter(f->F("NAZWA"), "nazwa", nullptr, kFilterMark, 0, 564)->active = 1; },
       "not r['NAZWA'].startswith('4')"},
      {"mark: zero and not zero",
       [](T* f, FilterDefinition*) {
         // A mark packs its test into the bits from 8 up and its character into the low byte. So
         // 298 is 1 * 256 + 42, starts with '*', and 564 is 2 * 256 + 52, does not start with '4'.
         // The zero tests need no character.
         DefineFilter(f->F("KWOTA"), "kwota", nullptr, kFilterMark, 0, kMarkZero << 8)->active = 1;
         DefineFilter(f->F("ILE"), "ile", nullptr, kFilterMark, 0, kMarkNotZero << 8)->active = 1;
       },
       "num('KWOTA') == 0 and num('ILE') != 0"},
      {"text of the field's length, case-blind",
       [](T* f, FilterDefinition*) {
         // The full field is compared, so "Abcdef" and "aBc x" are dropped here, while the next
         // case, with a length of 3, keeps them. What follows the flags in the call depends on the
         // item type.
         SetText(DefineFilter(f->F("NAZWA"), "nazwa", nullptr, kFilterText, 0, 0, nullptr, 0L, nullptr), "abc");
       },
       "r['NAZWA'].upper() == 'ABC'"},
      {"text of a given length: a prefix",
       [](T* f, FilterDefinition*) {
         SetText(DefineFilter(f->F("NAZWA"), "nazwa", nullptr, kFilterTextLength, 0, 3, 0, nullptr, 0L, nullptr), "aBC");
       },
       "r['NAZWA'][:3].upper() == 'ABC'"},
      {"choice from a numbered list",
       [](T* f, FilterDefinition*) {
         FilterItem* it = DefineFilter(f->F("TYP"), "typ", nullptr, kFilterChoice, 0, kTypes);
         // For a numbered list the code is the leading character of the entry, '2' for "2. drugi";
         // for a code list it is the entry's number.
         it->code = '2';
         it->active = 1;
       },
       "r['TYP'] == '2'"},
      {"choice from a code list",
       [](T* f, FilterDefinition*) {
         FilterItem* it = DefineFilter(f->F("KOD"), "kod", nullptr, kFilterCodeList, 0, kCodes);
         it->code = 5;
         it->active = 1;
       },
       "r['KOD'] == 5"},
      {"number",
       [](T* f, FilterDefinition*) {
         FilterItem* it = DefineFilter(f->F("ILE"), "ile", nullptr, kFilterNumber, 0, "99", nullptr);
         it->number = 7;
         it->active = 1;
       },
       "r['ILE'] == 7"},
      {"OR group of two marks, with an item after it",
       [](T* f, FilterDefinition*) {
         DefineFilter(f->F("ZNAK"), "a", nullptr, kFilterMark, kFilterOrMember, 298)->active = 1;
         // The last member carries kFilterOrClose as well, which ends the group; the date item
         // after it is joined by AND. The low byte is the number 3, not the character '3', and
         // still matches the text "3".
         DefineFilter(f->F("TYP"), "b", nullptr, kFilterMark, kFilterOrMember | kFilterOrClose, 3 | (kMarkStarts << 8))
             ->active = 1;
         SetDate(DefineFilter(f->F("DATA"), "od", nullptr, kFilterDate, 0), "20240501");
       },
       "(r['ZNAK'] == '*' or r['TYP'] == '3') and d != '' and d >= '20240501'"},
      {"OR group with both members inactive",
       [](T* f, FilterDefinition*) {
         DefineFilter(f->F("ZNAK"), "a", nullptr, kFilterMark, kFilterOrMember, 298);
         DefineFilter(f->F("TYP"), "b", nullptr, kFilterMark, kFilterOrMember | kFilterOrClose, 3 | (kMarkStarts << 8));
         // With no active member the group lets records through, so the number item decides alone.
         // Its value was never set and is 0.
         DefineFilter(f->F("ILE"), "ile", nullptr, kFilterNumber, 0, "99", nullptr)->active = 1;
       },
       "r['ILE'] == 0"},
      {"a failing text member of an OR group skips at once",
       [](T* f, FilterDefinition*) {
         // The text item decides alone: record 1 has '*' in ZNAK and "abc" in NAZWA, and is
         // skipped although its mark matches.
         DefineFilter(f->F("ZNAK"), "a", nullptr, kFilterMark, kFilterOrMember, 298)->active = 1;
         SetText(DefineFilter(f->F("NAZWA"), "n", nullptr, kFilterTextLength, kFilterOrMember | kFilterOrClose, 1, 0,
                              nullptr, 0L, nullptr),
                 "x");
       },
       "r['NAZWA'][:1].upper() == 'X'"},
      {"two OR groups",
       [](T* f, FilterDefinition*) {
         DefineFilter(f->F("ZNAK"), "a", nullptr, kFilterMark, kFilterOrMember, 298)->active = 1;
         DefineFilter(f->F("ZNAK"), "b", nullptr, kFilterMark, kFilterOrMember | kFilterOrClose, 'X' | (kMarkStarts << 8))
             ->active = 1;
         DefineFilter(f->F("TYP"), "c", nullptr, kFilterMark, kFilterOrMember, 1 | (kMarkStarts << 8))->active = 1;
         DefineFilter(f->F("ILE"), "d", nullptr, kFilterMark, kFilterOrMember | kFilterOrClose, kMarkZero << 8)->active =
             1;
       },
       "r['ZNAK'] in ('*', 'X') and (r['TYP'] == '1' or num('ILE') == 0)"},
      {"not-tested and fixed items take no part",
       [](T* f, FilterDefinition*) {
         // If this bound were tested, no record would pass, since the dates all lie in 2024. The
         // fixed mark would likewise drop the records without '*'.
         SetDate(DefineFilter(f->F("DATA"), "od", nullptr, kFilterDate, kFilterNotTested), "20991231");
         DefineFilter(f->F("ZNAK"), "a", nullptr, kFilterMark, kFilterFixed, 298)->active = 1;
         DefineFilter(f->F("ILE"), "ile", nullptr, kFilterNumber, 0, "99", nullptr)->active = 1;
       },
       "r['ILE'] == 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilterDefinition h{};
    FilterItem items[8];
    // The size is given in bytes. The reset also makes h the definition that later DefineFilter
    // calls add to, as they name none themselves, and leaves it off, so off must be cleared before
    // filtering.
    ResetFiltersDefinition(&h, items, sizeof items);
    c.define(this, &h);
    h.off = 0;
    std::vector<int> kept = Kept(&h), want = PythonKept(c.python);
    // An expression that keeps nothing or everything would prove little, so both are refused.
    EXPECT_FALSE(want.empty());
    EXPECT_LT(want.size(), static_cast<std::size_t>(kRecords));
    EXPECT_EQ(kept, want);
    // Off keeps every record whatever the items say.
    h.off = 1;
    EXPECT_EQ(Kept(&h).size(), static_cast<std::size_t>(kRecords));
    FreeFilters(&h);
  }
}

TEST_F(FilterTest, AContextTableRedirectsTheFieldsUnlessTheItemUsesItsSource) {
  static const DbfFieldInfo fields[] = {{"DATA", 'D', 8, 0},  {"ZNAK", 'C', 1, 0}, {"NAZWA", 'C', 10, 0},
                                        {"KWOTA", 'N', 8, 2}, {"TYP", 'C', 1, 0},  {"KOD", 'N', 2, 0},
                                        {"ILE", 'N', 4, 0},   {nullptr, 0, 0, 0}};
  DbfTable* other = d4create(s, "KOPIA", fields, nullptr);
  ASSERT_NE(other, nullptr);
  d4blank(other);
  f4assign(d4field(other, "ZNAK"), "*");
  ASSERT_EQ(dbftest::AppendBuffer(other), 0);
  ASSERT_EQ(d4go(other, 1), 0);
  ASSERT_EQ(d4go(t, 2), 0);  // ZNAK 'X'
  FilterDefinition h{};
  FilterItem items[2];
  ResetFiltersDefinition(&h, items, sizeof items);
  FilterItem* mark = DefineFilter(F("ZNAK"), "a", nullptr, kFilterMark, 0, 298);
  mark->active = 1;
  h.off = 0;
  // Without a context the item reads t, where ZNAK is 'X', and skips. With one it reads the field
  // of the same name in the other table, where it is '*', and keeps. kFilterDirectSource ties the
  // item to its own table again.
  EXPECT_EQ(FilterFunction(&h), 40);
  EXPECT_EQ(FilterFunctionEx(&h, other), 45);
  ParamsOfFiget(mark, kFilterDirectSource, 1);
  EXPECT_EQ(FilterFunctionEx(&h, other), 40);
  FreeFilters(&h);
  d4close(other);
}

TEST_F(FilterTest, DefinitionLimitsAndTheComparisons) {
  FilterDefinition h{};
  FilterItem items[2];
  ResetFiltersDefinition(&h, items, sizeof items);
  EXPECT_EQ(h.off, 1);
  EXPECT_EQ(h.capacity, 2);
  // The failed call still uses up items[0], so the mark lands in items[1] and the third call finds
  // the two places taken.
  EXPECT_EQ(DefineFilter(F("ILE"), "x", nullptr, 0, 0), nullptr);        // type 0: takes a place
  EXPECT_NE(DefineFilter(F("ZNAK"), "y", nullptr, kFilterMark, kFilterSameRow, 298), nullptr);
  EXPECT_EQ(items[1].flags & kFilterSameRow, 0u);                        // cleared for marks
  EXPECT_EQ(DefineFilter(F("ZNAK"), "z", nullptr, kFilterMark, 0, 298), nullptr);  // full
  EXPECT_EQ(h.count, 2);
  FreeFilters(&h);

  struct DateCase {
    const char *a, *b;
    int want;
  };
  // Blank dates have results of their own: 1 for the first, 2 for the second, and 3, their sum,
  // for both. Filled dates give 0 when equal, 4 when the first is earlier and 8 when it is later.
  for (DateCase c : {DateCase{"20240301", "20240301", 0}, DateCase{"20240229", "20240301", 4},
                     DateCase{"20240302", "20240301", 8}, DateCase{"        ", "20240301", 1},
                     DateCase{"20240301", "        ", 2}, DateCase{"        ", "        ", 3}})
    EXPECT_EQ(CompareDbfDates(c.a, c.b), c.want) << c.a << " " << c.b;
  EXPECT_EQ(FilterCompareStr("abc", 3, "ABC"), 0);
  EXPECT_EQ(FilterCompareStr(Utf8ToCodePage("ąbc").c_str(), 3, Utf8ToCodePage("ĄBC").c_str()), 0);
  EXPECT_EQ(FilterCompareStr("abd", 3, "ABC"), 1);
  // Only the given length counts: the first two characters match, and the third is not looked at.
  EXPECT_EQ(FilterCompareStr("abb", 2, "ABC"), 0);

  FilterItem it{};
  // The flags in 0x6AA cannot be set through this call; setting every bit leaves them clear.
  // kFilterUpperBound is one of them, so below only kFilterHidden reaches the two items. The item
  // list there ends with nullptr.
  ParamsOfFiget(&it, 0xFFFFFFFFu, 1);
  EXPECT_EQ(it.flags, 0xFFFFFFFFu & ~0x6AAu);
  ParamsOfFiget(&it, 0xFFFFFFFFu, 0);
  EXPECT_EQ(it.flags, 0u);
  FilterItem a{}, b{};
  ParamsOfFigets_(kFilterHidden | kFilterUpperBound, 1, &a, &b, nullptr);
  EXPECT_EQ(a.flags, static_cast<uint32_t>(kFilterHidden));
  EXPECT_EQ(b.flags, static_cast<uint32_t>(kFilterHidden));
}

// A definition made where memory held something else (a screen's record on
// the stack) starts empty, so that its first reset reports nothing.
TEST(FilterDefinitionStart, ADefinitionStartsEmptyWhereverItLives) {
  alignas(FilterDefinition) unsigned char memory[sizeof(FilterDefinition)];
  std::memset(memory, 0xAB, sizeof memory);
  // Written without braces or parentheses, because those could zero the memory first and hide a
  // member that lacks its own initial value. Here the 0xAB bytes would remain and fail the checks.
  auto* h = new (memory) FilterDefinition;
  EXPECT_EQ(h->count, 0);
  EXPECT_EQ(h->items, nullptr);
  EXPECT_EQ(h->current, nullptr);
  // Placement new has no matching delete, so the destructor is called by hand.
  h->~FilterDefinition();
}

}  // namespace
