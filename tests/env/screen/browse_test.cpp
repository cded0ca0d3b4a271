// Browse lists over a generated table on the headless screen: the list
// keys, the tag switch, an empty view, and the add, modify and delete
// actions with the feature's hooks, checked against dbfread.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/screen/screen.h"
#include "tests/env/screen/browse_fixture.h"

namespace QUIL_FILE_SCOPE {

using browsetest::BrowseScreen;
using browsetest::Generated;
using browsetest::Row;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// The list rows of a snapshot (screen rows 5 to 27 for a browse without an
// edit window), cut to the width of the four columns.
std::vector<std::string> ListRows(const std::string& dump) {
  std::vector<std::string> lines = screentest::Lines(dump), out;
  for (int r = 5; r <= 27; ++r) out.push_back(browsetest::Cut(lines.at(static_cast<std::size_t>(r))));
  return out;
}

std::vector<std::string> Expect(std::vector<int> records) {
  std::vector<std::string> out;
  for (int r : records) out.push_back(r ? browsetest::RowText(r) : browsetest::BlankRow());
  while (out.size() < 23) out.push_back(browsetest::BlankRow());
  return out;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  if (from <= to)
    for (int i = from; i <= to; ++i) v.push_back(i);
  else
    for (int i = from; i >= to; --i) v.push_back(i);
  return v;
}

TEST_F(BrowseScreen, ListKeysShowThePagesTheOrderGives) {
  MakeTable(1000);
  RunKeys({kKeyF10, kKeyEnd, kKeyF10, kKeyHome, kKeyF10, kKeyPgDn, kKeyF10, kKeyPgDn, kKeyF10, kKeyPgUp, kKeyF10,
           kKeyTab, kKeyF10, kKeyTab, kKeyF10, kKeyEsc});
  ASSERT_EQ(result, 0);
  ASSERT_EQ(Snapshots().size(), 8u);
  const std::vector<std::string>& s = Snapshots();
  // The header: title row, column headers, rule.
  std::vector<std::string> first = screentest::Lines(s[0]);
  EXPECT_EQ(browsetest::Cut(first[3]), browsetest::HeaderRow());
  EXPECT_EQ(ListRows(s[0]), Expect(Range(1, 23)));
  // End: the last record on the first row, empty rows under it.
  EXPECT_EQ(ListRows(s[1]), Expect({1000}));
  EXPECT_EQ(ListRows(s[2]), Expect(Range(1, 23)));
  // PgDn moves by list rows - 1: the last row becomes the first.
  EXPECT_EQ(ListRows(s[3]), Expect(Range(23, 45)));
  EXPECT_EQ(ListRows(s[4]), Expect(Range(45, 67)));
  EXPECT_EQ(ListRows(s[5]), Expect(Range(23, 45)));
  // Tab: the name tag (names run backwards), its header highlighted.
  EXPECT_EQ(ListRows(s[6]), Expect(Range(1000, 978)));
  EXPECT_EQ(uitest::SnapAttr(6, 3, browsetest::NameHeaderCol()), 126);
  EXPECT_EQ(uitest::SnapAttr(6, 3, browsetest::NumberHeaderCol()), 120);
  // Tab again: back to the number tag, from the first record.
  EXPECT_EQ(ListRows(s[7]), Expect(Range(1, 23)));
  EXPECT_EQ(uitest::SnapAttr(7, 3, browsetest::NumberHeaderCol()), 126);
  // The current row is highlighted, the others are not.
  EXPECT_EQ(uitest::SnapAttr(0, 5, 0), 143);
  EXPECT_EQ(uitest::SnapAttr(0, 5, 6), 135);
  EXPECT_EQ(uitest::SnapAttr(0, 6, 0), 127);
  EXPECT_EQ(uitest::SnapAttr(0, 6, 6), 120);
}

// The browse filter of the PgDn cases: every third number.
DbfField* g_thirdsField = nullptr;
int EveryThird(intptr_t) { return f4long(g_thirdsField) % 3 == 0 ? kDbfFilterKeep : kDbfFilterSkip; }

// PgDn moves list rows - 1 from the current row wherever the cursor is and
// however the list was scrolled, with and without a filter: the page it
// shows starts there.
TEST_F(BrowseScreen, PgDnMovesFromTheCurrentRowAfterScrollsAndCursorMoves) {
  struct Case {
    const char* what;
    std::vector<int> before;  // keys before the PgDn
    bool thirds;              // the filter keeps every third number
    int firstAfter;           // the record on the first row after it
  };
  std::vector<int> down23(23, kKeyDown), down3(3, kKeyDown);
  const Case cases[] = {
      {"first row", {}, false, 23},
      {"fourth row", down3, false, 26},
      {"scrolled up by one, on the last row", down23, false, 46},
      {"scrolled down by one, on the first row", {kKeyPgDn, kKeyUp}, false, 44},
      {"two PgDn", {kKeyPgDn}, false, 45},
      {"near the end: the last record on the first row", {kKeyEnd, kKeyUp, kKeyUp}, false, 1000},
      {"filtered, first row", {}, true, 69},
      {"filtered, fourth row", down3, true, 78},
      {"filtered, scrolled up by one", down23, true, 138},
  };
  MakeTable(1000);
  g_thirdsField = nr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> keys = c.before;
    keys.push_back(kKeyPgDn);
    keys.push_back(kKeyF10);
    keys.push_back(kKeyEsc);
    if (c.thirds)
      RunKeys(keys, [](BrowseDefinition* b) { b->filter = EveryThird; });
    else
      RunKeys(keys);
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_EQ(ListRows(Snapshots()[0]).front(), browsetest::RowText(c.firstAfter));
  }
}

// A list opened on its last record shows it on the last row of a full page,
// under the records before it, and the keys go on from there; End still
// shows the last record on the first row. A redisplay from a record on the
// page leaves the page as it was, unless it leaves rows empty while records
// before it are left out.
TEST_F(BrowseScreen, AListOpenedOnItsLastRecordShowsTheRecordsBeforeIt) {
  auto thirds = [](int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; i += 3) v.push_back(i);
    return v;
  };
  struct Case {
    const char* what;
    int records;
    bool thirds;
    std::vector<int> keys;      // after the opening snapshot
    std::vector<int> opening;   // rows shown at the opening
    int openingRow;             // the highlighted screen row
    std::vector<int> after;     // rows shown after the keys
    int afterRow;
  };
  const Case cases[] = {
      {"a long list, Up", 1000, false, {kKeyUp}, Range(978, 1000), 27, Range(978, 1000), 26},
      {"a long list, End", 1000, false, {kKeyEnd}, Range(978, 1000), 27, {1000}, 5},
      {"a long list, Down at the end", 1000, false, {kKeyDown}, Range(978, 1000), 27, Range(978, 1000), 27},
      {"a short list", 5, false, {kKeyUp, kKeyUp}, Range(1, 5), 9, Range(1, 5), 7},
      {"one record", 1, false, {kKeyUp}, {1}, 5, {1}, 5},
      {"filtered", 1000, true, {kKeyUp}, thirds(933, 999), 27, thirds(933, 999), 26},
      {"filtered, short", 10, true, {kKeyHome}, thirds(3, 9), 7, thirds(3, 9), 5},
      // 'r': the feature redisplays the list from its current record.
      {"redisplayed at once", 1000, false, {'r'}, Range(978, 1000), 27, Range(978, 1000), 27},
      {"Up, redisplayed", 1000, false, {kKeyUp, kKeyUp, 'r'}, Range(978, 1000), 27, Range(978, 1000), 25},
      {"Home, Down, redisplayed", 1000, false, {kKeyHome, kKeyDown, kKeyDown, kKeyDown, 'r'}, Range(978, 1000), 27,
       Range(1, 23), 8},
      // A page the records after its first leave half empty is filled with
      // the records before them.
      {"End, redisplayed", 1000, false, {kKeyEnd, 'r'}, Range(978, 1000), 27, Range(978, 1000), 27},
  };
  start = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTable(c.records);
    g_thirdsField = nr;
    std::vector<int> keys = {kKeyF10};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    keys.insert(keys.end(), {kKeyF10, kKeyEsc});
    RunKeys(keys, [&c](BrowseDefinition* b) {
      if (c.thirds) b->filter = EveryThird;
      b->keyHook = [](int key) {
        if (key != 'r') return 0;
        BrowseDefinition* on = CurrentBrowse();
        return browse_call(0, d4recno(on->table)) == 0 ? 1 : -1;
      };
    });
    ASSERT_EQ(Snapshots().size(), 2u);
    EXPECT_EQ(ListRows(Snapshots()[0]), Expect(c.opening));
    EXPECT_EQ(ListRows(Snapshots()[1]), Expect(c.after));
    for (int r = 5; r <= 27; ++r) {
      EXPECT_EQ(uitest::SnapAttr(0, r, 0) == 143, r == c.openingRow) << "opening, row " << r;
      EXPECT_EQ(uitest::SnapAttr(1, r, 0) == 143, r == c.afterRow) << "after, row " << r;
    }
  }
}

TEST_F(BrowseScreen, UpAndDownScrollAtTheEdgesOfTheList) {
  MakeTable(1000);
  std::vector<int> keys;
  for (int i = 0; i < 22; ++i) keys.push_back(kKeyDown);
  keys.push_back(kKeyF10);  // highlight on the last row
  keys.push_back(kKeyDown);
  keys.push_back(kKeyF10);  // scrolled up by one
  keys.push_back(kKeyHome);
  keys.push_back(kKeyUp);
  keys.push_back(kKeyF10);  // Up on the first record: nothing before it
  keys.push_back(kKeyPgDn);
  keys.push_back(kKeyUp);
  keys.push_back(kKeyF10);  // scrolled down by one
  keys.push_back(kKeyEsc);
  RunKeys(keys);
  ASSERT_EQ(Snapshots().size(), 4u);
  EXPECT_EQ(ListRows(Snapshots()[0]), Expect(Range(1, 23)));
  EXPECT_EQ(uitest::SnapAttr(0, 27, 0), 143);
  EXPECT_EQ(uitest::SnapAttr(0, 5, 0), 127);
  EXPECT_EQ(ListRows(Snapshots()[1]), Expect(Range(2, 24)));
  EXPECT_EQ(uitest::SnapAttr(1, 27, 0), 143);
  EXPECT_EQ(uitest::SnapAttr(1, 26, 0), 127);
  EXPECT_EQ(ListRows(Snapshots()[2]), Expect(Range(1, 23)));
  EXPECT_EQ(uitest::SnapAttr(2, 5, 0), 143);
  EXPECT_EQ(ListRows(Snapshots()[3]), Expect(Range(22, 44)));
  EXPECT_EQ(uitest::SnapAttr(3, 5, 0), 143);
  EXPECT_EQ(uitest::SnapAttr(3, 6, 0), 127);
}

TEST_F(BrowseScreen, AFilterThatKeepsNothingShowsNoRecordAndRefusesModify) {
  MakeTable(50);
  FilterDefinition filters{};
  FilterItem items[2];
  ResetFiltersDefinition(&filters, items, sizeof items);
  FilterItem* text = DefineFilter(name, "nazwa...", " nazwa:", kFilterText, 0, 0, nullptr, 0L, nullptr);
  ASSERT_NE(text, nullptr);
  std::memcpy(text->text, "XYZ", 3);
  text->active = 1;
  filters.off = 0;
  // 'M' runs " Modyfikuj ": the warning is on screen at the snapshot.
  RunKeys({kKeyF10, 'M', kKeyF10, kKeyEnter, kKeyEsc}, [&](BrowseDefinition* b) {
    b->filter = FilterRoutine;
    b->filterValue = reinterpret_cast<intptr_t>(&filters);
  });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_EQ(ListRows(Snapshots()[0]), Expect({}));
  EXPECT_NE(Snapshots()[1].find(" Brak pozycji !"), std::string::npos) << Snapshots()[1];
  EXPECT_EQ(modifyCalls, 0);
  FreeFilters(&filters);
  // The table is as it was.
  EXPECT_EQ(ReadBack(), Generated(50));
}

TEST_F(BrowseScreen, AddAppendsOneRecordThroughTheHooks) {
  MakeTable(30);
  // " Dopisz " with parameter 1: one record, then back in the list.
  std::vector<int> keys = {'D'};
  for (unsigned char c : std::string("Nowa pozycja")) keys.push_back(c);
  keys.push_back(kKeyF2);
  keys.push_back(kKeyF10);
  keys.push_back(kKeyEsc);
  RunKeys(keys);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(prepareCalls, 1);
  EXPECT_EQ(beforeAppendCalls, 1);
  EXPECT_EQ(afterAppendDone, 1);
  EXPECT_EQ(afterAddCalls, 1);
  std::vector<Row> want = Generated(30);
  want.push_back({31, "Nowa pozycja", "20240115", "0.00"});
  EXPECT_EQ(ReadBack(), want);
  // The list shows the new record, the last of the order, on its last row
  // under the records before it: a full page, not the new record alone.
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::vector<std::string> rows = ListRows(Snapshots()[0]);
  ASSERT_GT(rows.size(), 2u);
  EXPECT_EQ(rows.back().substr(0, 6), "    31");
  char first[16];
  std::snprintf(first, sizeof first, "%6d", 31 - static_cast<int>(rows.size()) + 1);
  EXPECT_EQ(rows.front().substr(0, 6), first);
}

// A table the caller holds whole (a register kept for one station) is still
// held after each action of the list: an add, a correction, a deletion.
TEST_F(BrowseScreen, TheWholeTableTheCallerHoldsStaysHeldAfterEachAction) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    int32_t count;
  } cases[] = {{"Dopisz", {'D', 'x', kKeyF2, kKeyEsc}, 11},
               {"Modyfikuj", {'M', 'y', kKeyF2, kKeyEsc}, 10},
               {"Usuń", {'U', 't', kKeyEsc}, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->exclusive = 0;  // shared, as stations open a register
    MakeTable(10);
    ASSERT_EQ(d4lock_file(table), 0);
    ASSERT_TRUE(table->fileLocked);
    RunKeys(c.keys);
    EXPECT_EQ(d4reccount(table), c.count);
    EXPECT_TRUE(table->fileLocked);
    ASSERT_EQ(d4unlock(table), 0);
  }
}

TEST_F(BrowseScreen, AbandonedAddAndARefusedAppendStoreNothing) {
  MakeTable(10);
  refuseBeforeAppend = true;
  std::vector<int> keys = {'D', 'x', kKeyF2, 'D', 'y', kKeyEsc, kKeyEsc};
  RunKeys(keys);
  EXPECT_EQ(beforeAppendCalls, 1);
  EXPECT_EQ(addCancelledCalls, 1);
  EXPECT_EQ(ReadBack(), Generated(10));
}

TEST_F(BrowseScreen, ModifyWritesTheRecordAndAnAbandonedModifyKeepsIt) {
  MakeTable(10);
  // Down to record 2, modify its name; then record 3, change it and give up.
  std::vector<int> keys = {kKeyDown, 'M'};
  for (unsigned char c : std::string("Zmieniona")) keys.push_back(c);
  keys.push_back(kKeyF2);
  keys.push_back(kKeyDown);
  keys.push_back('M');
  keys.push_back('Q');
  keys.push_back(kKeyEsc);
  keys.push_back(kKeyEsc);
  RunKeys(keys);
  EXPECT_EQ(modifyCalls, 1);
  EXPECT_EQ(modifyCancelledCalls, 1);
  std::vector<Row> want = Generated(10);
  want[1].name = "Zmieniona";
  EXPECT_EQ(ReadBack(), want);
}

TEST_F(BrowseScreen, DeleteRunsTheVetoAndTheAfterDeleteHook) {
  MakeTable(10);
  struct Case {
    int veto;
    int deleted;   // record number deleted, 0 none
    int result;    // of zrob_browse
  };
  for (Case c : {Case{0, 3, 0}, Case{1, 0, 0}, Case{2, 0, -1}}) {
    SCOPED_TRACE(c.veto);
    ResetTable(10);
    vetoAnswer = c.veto;
    afterDeleteCalls = 0;
    // Down twice to record 3, " Usuń " (no question), then leave.
    RunKeys({kKeyDown, kKeyDown, 'U', kKeyF10, kKeyEsc});
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(afterDeleteCalls, c.deleted ? 1 : 0);
    std::vector<Row> want = Generated(10);
    if (c.deleted) want.erase(want.begin() + (c.deleted - 1));
    EXPECT_EQ(ReadBack(), want);
    if (c.deleted) {
      // The page stays where it was, the record before the deleted one
      // current.
      ASSERT_FALSE(Snapshots().empty());
      const std::vector<std::string> rows = ListRows(Snapshots().back());
      ASSERT_GT(rows.size(), 2u);
      EXPECT_EQ(rows[0].substr(0, 6), "     1");
      EXPECT_EQ(rows[1].substr(0, 6), "     2");
      EXPECT_EQ(uitest::SnapAttr(static_cast<int>(Snapshots().size()) - 1, 6, 0), 143);
    }
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// What the browse covered comes back when it ends: the windows it closes do
// not restore the screen under them by themselves.
TEST_F(BrowseScreen, TheScreenUnderTheBrowseComesBackWhenItEnds) {
  MakeTable(30);
  for (int r = 0; r < Desktop.rows; ++r) ImageFill(r, 0, Desktop.columns, 'x', 0x1E);
  std::string before = platform::HeadlessDump();
  RunKeys({kKeyF10, 'D', 'A', kKeyEsc, kKeyEsc, kKeyEsc});
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_NE(Snapshots().front(), before);
  EXPECT_EQ(platform::HeadlessDump(), before);
}

// The edit window under the list is framed right below the list's last
// row, and its panel has all its rows: nothing of the screen under the
// browse shows between the two, and no panel row wraps to the top.
TEST_F(BrowseScreen, TheEditWindowJoinsTheListAndHoldsEveryRowOfItsPanel) {
  MakeTable(3);
  for (int r = 0; r < Desktop.rows; ++r) ImageFill(r, 0, Desktop.columns, 'x', 0x1E);
  editRows = 9;
  TextCtrlDefinition panel[10];
  RunKeys({kKeyF10, kKeyEsc, kKeyEsc, kKeyEsc}, [&](BrowseDefinition* b) {
    ResetTextCtrlDefinition(panel, sizeof panel);
    for (int i = 0; i < editRows; ++i) DefineTextCtrl(i, 10 + 2 * i, &name, 0);
    b->textControls = panel;
  });
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::vector<std::string> lines = screentest::Lines(Snapshots()[0]);
  const int R = Desktop.rows, listBottom = R - editRows - 9 + 4, frameTop = R - editRows - 4;
  EXPECT_EQ(frameTop, listBottom + 1);
  for (int r = 1; r < R - 2; ++r) EXPECT_EQ(lines[static_cast<std::size_t>(r)].find('x'), std::string::npos) << r << "\n" << Snapshots()[0];
  // The frame's top and bottom rows, the panel's rows between them.
  EXPECT_NE(lines[static_cast<std::size_t>(frameTop)].find("═══"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(lines[static_cast<std::size_t>(frameTop + editRows + 1)].find("═══"), std::string::npos) << Snapshots()[0];
  for (int i = 0; i < editRows; ++i) {
    const std::string row = Utf8ToCodePage(lines[static_cast<std::size_t>(frameTop + 1 + i)]);
    EXPECT_EQ(row.find(browsetest::Name(1)), static_cast<std::size_t>(1 + 10 + 2 * i)) << i << "\n" << Snapshots()[0];
  }
}

// The other station of the test below: over the list in the folder
// QUIL_STATION_TOP names it gives the records QUIL_CHANGE lists
// ("record:amount ...") their amounts, as a register's change does (the
// record locked, written, unlocked).
TEST_F(BrowseScreen, DISABLED_OtherStationChangesAmounts) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  const char* which = std::getenv("QUIL_CHANGE");
  if (!top || !which) GTEST_SKIP() << "run by the test below";
  ASSERT_EQ(chdir(top), 0);
  s->exclusive = 0;
  DbfTable* t = d4open(s, "LISTA");
  ASSERT_NE(t, nullptr);
  std::istringstream list(which);
  int32_t r;
  char colon;
  double value;
  while (list >> r >> colon >> value) {
    ASSERT_EQ(d4go(t, r), 0);
    ASSERT_EQ(d4lock(t, r), 0);
    f4assign_double(d4field(t, "KWOTA"), value);
    ASSERT_EQ(d4write(t, r), 0);
    ASSERT_EQ(d4unlock(t), 0);
  }
  EXPECT_EQ(d4close(t), 0);
}

std::string g_otherStation;
constexpr int kOtherChangesKey = 0x4600;  // Scroll Lock
int OtherStationChanges(int, int) {
  std::system(g_otherStation.c_str());
  return 0;
}

// A list open on one station while another changes records it shows: each
// row the list paints again after that shows the record as the file holds
// it, the row the cursor leaves as well as the rows it comes to, and so
// does the list drawn again.
TEST_F(BrowseScreen, RowsPaintedAgainShowWhatAnotherStationChangedMeanwhile) {
  MakeTable(60);
  // Opened as the program opens its tables: shared, the data in the cache.
  ASSERT_EQ(d4close(table), 0);
  s->exclusive = 0;
  table = d4open(s, "LISTA");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(d4opt_start(s), 0);
  ASSERT_EQ(d4optimize(table, 1), 0);
  nr = d4field(table, "NR");
  name = d4field(table, "NAZWA");
  date = d4field(table, "DATA");
  amount = d4field(table, "KWOTA");
  nrTag = d4tag(table, "NR");
  nameTag = d4tag(table, "NAZWA");
  const std::string here = std::filesystem::current_path().string();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  int runs = 0;
  auto other = [&](const char* changes) {
    ++runs;
    g_otherStation = "QUIL_STATION_TOP=" + here + " QUIL_CHANGE='" + changes + "' " + self +
                     " --gtest_also_run_disabled_tests --gtest_filter=BrowseScreen.DISABLED_OtherStationChangesAmounts"
                     " >>" + here + "/other.out 2>&1; echo rc=$? >>" + here + "/other.out";
  };
  g4set_key_to(kOtherChangesKey, OtherStationChanges);
  struct Case {
    const char* what;
    const char* changes;     // made while the list waits for its next key
    std::vector<int> keys;   // the other station's changes at kOtherChangesKey
    std::vector<std::pair<int, double>> shown;  // rows (record numbers) as they show then
  };
  // The records the cases change lie past the first block of the file,
  // which the table's header shares with the first records.
  const Case cases[] = {
      {"Down leaves the changed record and comes to another", "24:1500.00 27:1600.50",
       {kKeyPgDn, kKeyDown, kOtherChangesKey, kKeyDown, kKeyDown, kKeyDown}, {{24, 1500.00}, {27, 1600.50}}},
      {"Up leaves the changed record and comes to another", "27:-7.25 26:1234.56",
       {kKeyPgDn, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kOtherChangesKey, kKeyUp, kKeyUp},
       {{24, 1500.00}, {26, 1234.56}, {27, -7.25}}},
      {"the list drawn again", "30:99999.99", {kKeyPgDn, kKeyDown, kOtherChangesKey, kKeyHome, kKeyPgDn},
       {{24, 1500.00}, {26, 1234.56}, {27, -7.25}, {30, 99999.99}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    other(c.changes);
    std::vector<int> keys = c.keys;
    keys.push_back(kKeyF10);
    keys.push_back(kKeyEsc);
    RunKeys(keys);
    ASSERT_EQ(Snapshots().size(), 1u);
    std::vector<std::string> expected = Expect(Range(23, 45));
    for (auto [record, value] : c.shown) expected[static_cast<std::size_t>(record - 23)] = browsetest::RowText(record, value);
    EXPECT_EQ(ListRows(Snapshots()[0]), expected);
  }
  g4set_key_to(kOtherChangesKey, nullptr);
  std::string reports = quiltest::ReadFile(here + "/other.out");
  int done = 0;
  for (std::size_t at = reports.find("rc=0"); at != std::string::npos; at = reports.find("rc=0", at + 1)) ++done;
  EXPECT_EQ(done, runs) << reports;
  EXPECT_EQ(s->errorCode, 0);
}

}  // namespace
