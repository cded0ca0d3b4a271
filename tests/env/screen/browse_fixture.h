// A browse over a generated table on the headless screen: the table, its
// columns and tags, the action menu, hooks that count their calls, and the
// table read back with dbfread.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/screen.h"
#include "tests/env/screen/ui_fixture.h"

namespace browsetest {

constexpr int kColumnsWidth = 47;   // 6 + 20 + 8 + 10 and three separators

// The first `n` code points of a UTF-8 line, trailing blanks dropped.
inline std::string Cut(const std::string& line, int n = kColumnsWidth) {
  std::string out;
  int count = 0;
  // Counts screen cells rather than bytes: the lead byte gives the length of the sequence, so a
  // three-byte column bar counts as one. The line must begin at a code point.
  for (std::size_t i = 0; i < line.size() && count < n;) {
    std::size_t len = 1;
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    out += line.substr(i, len);
    i += len;
    ++count;
  }
  // For a blank line the search returns npos, and adding 1 wraps to 0, so the whole text is
  // erased.
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

inline std::string Name(int i) {
  char b[16];
  // Names fall as numbers rise: 1 gives "Poz 99999", 2 gives "Poz 99998". Ordering by name
  // therefore reverses the order by number, and a test can tell which tag is in use.
  std::snprintf(b, sizeof b, "Poz %05d", 100000 - i);
  return b;
}
inline std::string Date(int i) {
  char b[16];
  // The day stays within 1 to 28, so each date is valid; record 1 gets the 2nd and record 28 the
  // 1st. Dates repeat in longer tables.
  std::snprintf(b, sizeof b, "202401%02d", i % 28 + 1);
  return b;
}
// Multiples of 1.25 are exact in binary and need at most two decimals, so the printed amounts
// involve no rounding.
inline double Amount(int i) { return i * 1.25; }

inline std::string Pad(std::string s, int width, bool right) {
  // The width is counted in bytes, which matches columns only for ASCII text. Longer text is
  // returned uncut.
  if (static_cast<int>(s.size()) >= width) return s;
  std::string fill(static_cast<std::size_t>(width) - s.size(), ' ');
  return right ? fill + s : s + fill;
}

inline const std::string kBar = "\u2502";

// A list row as the browse paints it (with the record's amount, or the one
// given).
inline std::string RowText(int i, double value) {
  char nr[16], amount[32];
  std::snprintf(nr, sizeof nr, "%6d", i);
  std::snprintf(amount, sizeof amount, "%10.2f", value);
  std::string d = Date(i);
  // Turns YYYYMMDD into the browse's DD-MM/YY: 20240102 becomes "02-01/24".
  std::string date = d.substr(6, 2) + "-" + d.substr(4, 2) + "/" + d.substr(2, 2);
  return std::string(nr) + kBar + Pad(Name(i), 20, false) + kBar + date + kBar + amount;
}
inline std::string RowText(int i) { return RowText(i, Amount(i)); }
// Cut also removes the blank amount column, so the expected row ends at the last bar.
inline std::string BlankRow() { return Cut(std::string(6, ' ') + kBar + std::string(20, ' ') + kBar + std::string(8, ' ') + kBar); }
inline std::string Centred(const std::string& h, int width) {
  // An odd space goes to the right: "Kwota" in 10 gets 2 blanks before it and 3 after. The heading
  // must not be longer than the width.
  int left = (width - static_cast<int>(h.size())) / 2;
  return std::string(static_cast<std::size_t>(left), ' ') + h +
         std::string(static_cast<std::size_t>(width - left - static_cast<int>(h.size())), ' ');
}
inline std::string HeaderRow() {
  return Cut(Centred("Nr", 6) + kBar + Centred("Nazwa", 20) + kBar + Centred("Data", 8) + kBar + Centred("Kwota", 10));
}
inline int NumberHeaderCol() { return 2; }
// The name column starts at 7, after six digits and a bar, and "Nazwa" has (20 - 5) / 2 = 7 blanks
// before it.
inline int NameHeaderCol() { return 7 + 7; }

// One record as dbfread reads it.
struct Row {
  long nr;
  std::string name;
  std::string date;
  // Kept as text with two decimals, so rows compare exactly without comparing doubles.
  std::string amount;
  bool operator==(const Row&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << r.nr << "|" << r.name << "|" << r.date << "|" << r.amount;
}

// The rows ReadBack should return for an unchanged table, in record order and with the same amount
// format.
inline std::vector<Row> Generated(int n) {
  std::vector<Row> rows;
  for (int i = 1; i <= n; ++i) {
    char a[32];
    std::snprintf(a, sizeof a, "%.2f", Amount(i));
    rows.push_back({i, Name(i), Date(i), a});
  }
  return rows;
}

class BrowseScreen;
// The browse hooks below capture nothing, so they reach the running fixture through this pointer.
// It is set in SetUp and cleared in TearDown.
inline BrowseScreen*& Current() {
  static BrowseScreen* f = nullptr;
  return f;
}

// MakeTable builds the data, RunKeys plays a whole browse from a key script, and ReadBack then
// shows what reached the disk. The table must exist before RunKeys, which uses its fields and
// tags.
class BrowseScreen : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    s = &env->engineSettings;
    d4init(s);
    s->exclusive = 1;
    env->askConfirmations = 'N';
    Current() = this;
    uitest::DeskWindow();
  }
  void TearDown() override {
    // The table is closed while the engine settings are still in force; d4init_undo comes after
    // it.
    if (table) d4close(table);
    table = nullptr;
    s->errorCode = 0;
    d4init_undo(s);
    Current() = nullptr;
    UiScreen::TearDown();
  }

  // Creates the table LISTA with n generated records.
  void MakeTable(int n) {
    static const DbfFieldInfo fields[] = {
        {"NR", 'N', 6, 0}, {"NAZWA", 'C', 20, 0}, {"DATA", 'D', 8, 0}, {"KWOTA", 'N', 10, 2}, {nullptr, 0, 0, 0}};
    static const DbfTagInfo tags[] = {
        {"NR", "NR", nullptr, 0, 0}, {"NAZWA", "NAZWA", nullptr, 0, 0}, {nullptr, nullptr, nullptr, 0, 0}};
    // A test may build the table more than once. The open one is closed before its files are
    // removed, and a missing file is no error here.
    if (table) d4close(table);
    std::remove("LISTA.DBF");
    std::remove("LISTA.MDX");
    table = d4create(s, "LISTA", fields, nullptr);
    ASSERT_NE(table, nullptr) << ui->all() << platform::HeadlessDump();
    ASSERT_NE(i4create(table, nullptr, tags), nullptr) << platform::HeadlessDump();
    // These handles belong to the table just created and must be fetched again after each rebuild.
    nr = d4field(table, "NR");
    name = d4field(table, "NAZWA");
    date = d4field(table, "DATA");
    amount = d4field(table, "KWOTA");
    nrTag = d4tag(table, "NR");
    nameTag = d4tag(table, "NAZWA");
    ASSERT_TRUE(nr && name && date && amount && nrTag && nameTag);
    for (int i = 1; i <= n; ++i) {
      ASSERT_EQ(d4append_start(table, 0), 0);
      d4blank(table);
      f4assign_long(nr, i);
      f4assign(name, Name(i).c_str());
      f4assign(date, Date(i).c_str());
      f4assign_double(amount, Amount(i));
      ASSERT_EQ(d4append(table), 0);
    }
    ASSERT_EQ(d4flush(table), 0);
  }
  void ResetTable(int n) { MakeTable(n); }

  // Runs a browse with the keys (F10 takes a snapshot).
  void RunKeys(const std::vector<int>& keys, std::function<void(BrowseDefinition*)> configure = nullptr) {
    uitest::Snapshots().clear();
    uitest::SnapAttrs().clear();
    platform::HeadlessClearScript();
    // The whole script is queued beforehand, because zrob_browse does not return until the browse
    // ends.
    for (int k : keys) platform::HeadlessQueueKey(k);
    ResetScrollDefinition(columns, sizeof columns);
    DefineScrollColumn(&nr, 0, "Nr")->tag = &nrTag;
    DefineScrollColumn(&name, 0, "Nazwa")->tag = &nameTag;
    DefineScrollColumn(&date, 0, "Data");
    DefineScrollColumn(&amount, 0, "Kwota");
    ResetEditCtrlDefinition(edits, sizeof edits);
    DefineEditCtrl(1, 10, &name, kEditField);
    // Defining the items needs the menu as the current window; the previous one is selected again
    // before the browse starts.
    int desk = Desktop.currentWindow;
    menu = DefineMenuWindow();
    w4select(menu);
    MenuDefineItem(" Dopisz ", 1, 'D', 1, browse_dopisz, nullptr);
    MenuDefineItem(" Modyfikuj ", 2, 'M', 0, browse_modyfikuj, nullptr);
    MenuDefineItem(" Usuń ", 3, 'U', 0, browse_skasuj, nullptr);
    MenuDefineItem(" Zakończ ", 4, 'Z', 0, browse_zakoncz, nullptr);
    w4select(desk);
    BrowseDefinition* b = nullptr;
    ASSERT_EQ(allocate_browse(&b, table, nrTag, columns, menu), 0);
    b->editControls = edits;
    // Fills a new record with the next number, 21 in a table of 20, a fixed date and a zero
    // amount. The name is left to be typed, as it is the only edit control.
    b->addPrepare = [] {
      BrowseScreen* f = Current();
      ++f->prepareCalls;
      f4assign_long(f->nr, d4reccount(f->table) + 1);
      f4assign(f->date, "20240115");
      f4assign_double(f->amount, 0);
      return 0;
    };
    b->beforeAppend = [](int) {
      ++Current()->beforeAppendCalls;
      return Current()->refuseBeforeAppend ? 1 : 0;
    };
    // Adds up the argument rather than counting calls, so calls made with 0 leave the sum
    // unchanged.
    b->afterAppend = [](int done) {
      Current()->afterAppendDone += done;
      return 0;
    };
    // The comma operator counts the call and still returns 0.
    b->afterAdd = [] { return ++Current()->afterAddCalls, 0; };
    b->addCancelled = [] { return ++Current()->addCancelledCalls, 0; };
    b->afterModify = [] { return ++Current()->modifyCalls, 0; };
    b->modifyCancelled = [] { return ++Current()->modifyCancelledCalls, 0; };
    b->deleteVeto = [] { return Current()->vetoAnswer; };
    b->afterDelete = [] { return ++Current()->afterDeleteCalls, 0; };
    // Runs after the default hooks are set, so a test can replace any of them.
    if (configure) configure(b);
    result = zrob_browse(editRows, formRows, start);
    free_browse(&b);
    EXPECT_EQ(b, nullptr);
    w4close(menu);
    // Keys the browse did not consume must not reach the next run.
    platform::HeadlessClearScript();
  }

  // The table as dbfread reads it (deleted records left out).
  std::vector<Row> ReadBack() {
    // The records have to be on disk before another program reads the file. Reading with dbfread
    // checks the file format independently of the engine that wrote it.
    EXPECT_EQ(d4flush(table), 0);
    std::string script =
        "import sys, dbfread\n"
        "for r in dbfread.DBF(sys.argv[1], char_decode_errors='replace'):\n"
        "    d = r['DATA']\n"
        "    print('%s|%s|%s|%.2f' % (r['NR'], r['NAZWA'].rstrip(), d.strftime('%Y%m%d') if d else '', r['KWOTA'] or 0))\n";
    quiltest::WriteFile("readback.py", script);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 readback.py LISTA.DBF", &out), 0) << out;
    std::vector<Row> rows;
    for (const std::string& line : screentest::Lines(out)) {
      if (line.empty()) continue;
      std::vector<std::string> p;
      std::size_t at = 0;
      // Splits at each bar and keeps empty parts, so a record without a date still gives four.
      // Lines with another number of parts are left out.
      for (;;) {
        std::size_t bar = line.find('|', at);
        p.push_back(line.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
      }
      if (p.size() == 4) rows.push_back({std::stol(p[0]), p[1], p[2], p[3]});
    }
    return rows;
  }

 public:
  EngineSettings* s = nullptr;
  DbfTable* table = nullptr;
  DbfField *nr = nullptr, *name = nullptr, *date = nullptr, *amount = nullptr;
  DbfTag *nrTag = nullptr, *nameTag = nullptr;
  // The browse is given pointers to these arrays, so they live in the fixture rather than in
  // RunKeys.
  ScrollColumn columns[4];
  EditCtrlDefinition edits[2];
  int menu = -1;
  // The edit and form rows and the start record given to zrob_browse.
  int editRows = 0, formRows = 3;
  int32_t start = 0;
  // Stays at -99 until a browse has returned.
  int result = -99;
  // RunKeys does not reset the counters, so they add up over all runs within a test.
  int prepareCalls = 0, beforeAppendCalls = 0, afterAppendDone = 0, afterAddCalls = 0, addCancelledCalls = 0;
  int modifyCalls = 0, modifyCancelledCalls = 0, afterDeleteCalls = 0;
  int vetoAnswer = 0;
  bool refuseBeforeAppend = false;
};

}  // namespace browsetest
