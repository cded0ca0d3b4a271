// Context help: topics read from QUIL.HLP through QUIL.IND in the program
// folder, the "POMOC" window with its links and pages, the topic of the
// field or menu item the user is on, and damaged, missing and hostile files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "env/screen/help.h"
#include "env/screen/menus.h"
#include "env/text/codepage.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using quiltest::WriteFile;
using screentest::Lines;
using uitest::Expected;
using uitest::Key;
using uitest::Snap;
using uitest::SnapAttr;
using uitest::Snapshots;
using uitest::UiScreen;
using uitest::UiScreen100x40;

constexpr int kKeyAltH = 0x2300;
constexpr int kKeyAltQ = 0x1000;

std::string Le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(int64_t v) { return Le16(static_cast<int>(v & 0xFFFF)) + Le16(static_cast<int>((v >> 16) & 0xFFFF)); }

// A link to `target` around its visible text (UTF-8), with a filler byte
// pair and the extra byte the header carries before the target's digits.
std::string Link(int target, const std::string& text) {
  std::string digits = std::to_string(target);
  return "\xF3"
         "2ab#" +
         std::to_string(digits.size()) + digits + Utf8ToCodePage(text) + "\xF2";
}
std::string Cp(const std::string& utf8) { return Utf8ToCodePage(utf8); }

// Lines (code page) ended by CR LF.
std::string Text(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

struct Topic {
  int number;
  std::string text;   // code page, markup included
  int lines;          // as the index records it
};

// The index of the topics (each at its place in the text file, behind a
// few bytes that belong to no topic).
std::string IndexFor(const std::vector<Topic>& topics, std::string* hlp) {
  *hlp = "--\r\n";
  std::string ind = Le32(static_cast<int64_t>(topics.size())) + Le16(10) + std::string(4, '\0');
  for (const Topic& t : topics) {
    ind += Le32(static_cast<int64_t>(hlp->size())) + Le16(static_cast<int>(t.text.size())) + Le16(t.lines) +
           Le16(t.number);
    *hlp += t.text;
  }
  return ind;
}

// The numbered lines "Wiersz 0" ... of a long topic.
std::vector<std::string> Numbered(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("Wiersz " + std::to_string(i));
  return out;
}

class Help : public UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    // The help files are read from the program folder: here the test's own
    // temporary folder, removed with the files afterwards.
    std::snprintf(env->programDir.directory, sizeof env->programDir.directory, "%s", dir->path().c_str());
  }
  void Install(const std::vector<Topic>& topics) {
    std::string hlp;
    std::string ind = IndexFor(topics, &hlp);
    WriteFile(dir->file("QUIL.HLP"), hlp);
    WriteFile(dir->file("QUIL.IND"), ind);
  }
  // Shows a topic from a line, with a snapshot first and the given keys.
  int Show(int topic, int line, const std::vector<int>& keys, int* lastLine = nullptr) {
    Snap();
    for (int k : keys) Key(k);
    int first = line;
    int result = ShowHelpTopic(topic, &first);
    if (lastLine) *lastLine = first;
    return result;
  }
  // The content rows of the help window (columns 2 to 77) in a snapshot.
  static std::vector<std::string> Content(const std::string& dump, int top, int rows) {
    std::vector<std::string> all = Lines(dump), out;
    for (int r = top + 1; r <= top + rows; ++r) {
      const std::string& s = all.at(static_cast<std::size_t>(r));
      std::vector<std::string> cells;
      for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        cells.push_back(s.substr(i, n));
        i += n;
      }
      std::string row;
      for (std::size_t k = 2; k < cells.size() && k < 78; ++k) row += cells[k];
      while (!row.empty() && row.back() == ' ') row.pop_back();
      out.push_back(row);
    }
    return out;
  }
};

TEST_F(Help, ATopicShowsInThePomocWindowWithItsLinks) {
  Install({{7,
            Text({Cp("Księga przychodów"), "", "Zobacz " + Link(9, "Remanent") + " oraz " + Link(12, "Spis z natury"),
                  "\xF4"
                  "3abc" +
                      Cp("Słowo"),
                  "Koniec\xF5x."}),
            5},
           {9, Text({"Remanent roczny", "Druga linia"}), 2}});
  uitest::DeskWindow();
  w4(0, 0, "Pulpit");
  Snap();
  Key(kKeyDown);
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(ShowHelpTopic(7, nullptr), 12);

  // 5 lines: a window of 7 framed rows by 78 columns at row (30 - 6) / 2,
  // column 1, titled on its top row.
  Expected e(30, 80);
  e.At(0, 0, "Pulpit");
  e.Frame(12, 1, 7, 78).Blank(12, 1, 78).At(12, 37, "POMOC");
  e.At(13, 2, "Księga przychodów");
  e.At(15, 2, "Zobacz Remanent oraz Spis z natury");
  e.At(16, 2, "Słowo");
  e.At(17, 2, "Koniec.");
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_EQ(Snapshots()[0], e.Dump());
  EXPECT_EQ(Snapshots()[1], e.Dump());
  EXPECT_EQ(SnapAttr(0, 12, 37), 245);   // title
  EXPECT_EQ(SnapAttr(0, 18, 1), 95);     // frame
  EXPECT_EQ(SnapAttr(0, 13, 2), 95);     // text
  // The first link is current at first, Down moves to the second.
  EXPECT_EQ(SnapAttr(0, 15, 9), 117);
  EXPECT_EQ(SnapAttr(0, 15, 16), 117);
  EXPECT_EQ(SnapAttr(0, 15, 17), 95);
  EXPECT_EQ(SnapAttr(0, 15, 23), 87);
  EXPECT_EQ(SnapAttr(0, 15, 35), 87);
  EXPECT_EQ(SnapAttr(1, 15, 9), 87);
  EXPECT_EQ(SnapAttr(1, 15, 23), 117);
  // The window is gone and the screen is as it was.
  Expected after(30, 80);
  after.At(0, 0, "Pulpit");
  EXPECT_EQ(platform::HeadlessDump(), after.Dump());
}

TEST_F(Help, KeysOfTheWindow) {
  Install({{3, Text({"Bez " + Link(40, "łącza") + " i " + Link(41, "drugie")}), 1}, {4, Text({"Nic tu nie ma"}), 1}});
  uitest::DeskWindow();
  struct Case {
    int topic;
    std::vector<int> keys;
    int result;
  };
  const Case cases[] = {
      {3, {kKeyEnter}, 40},
      {3, {kKeyUp, kKeyEnter}, 40},                      // stays on the first link
      {3, {kKeyDown, kKeyDown, kKeyDown, kKeyEnter}, 41},  // stays on the last
      {3, {kKeyDown, kKeyUp, kKeyEnter}, 40},
      {3, {'x', kKeyF2, kKeyPgDn, kKeyEsc}, -1},         // other keys do nothing
      {3, {17}, 0},                                      // Ctrl+Q
      {3, {kKeyAltQ}, 0},
      {4, {kKeyEnter}, 0},                               // no link on the page
  };
  for (const Case& c : cases) {
    Snapshots().clear();
    EXPECT_EQ(Show(c.topic, 0, c.keys), c.result) << "topic " << c.topic << ", first key " << c.keys[0];
    EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  }
}

TEST_F(Help, LongTopicsArePagedWithTheirHint) {
  open_envr_win();
  Install({{20, Text(Numbered(45)), 45}, {21, Text(Numbered(5)), 5}, {22, Text(Numbered(38)), 38}});
  uitest::DeskWindow();
  int last = -1;
  EXPECT_EQ(Show(20, 0, {kKeyPgUp, kKeyPgDn, kKeyF10, kKeyPgDn, kKeyF10, kKeyPgDn, kKeyF10, kKeyPgUp, kKeyF10, kKeyEsc},
                 &last),
            -1);
  EXPECT_EQ(last, 19);
  ASSERT_EQ(Snapshots().size(), 5u);
  // A full window: 21 framed rows at row (30 - 20) / 2, 19 lines a page.
  const int firstShown[] = {0, 19, 38, 38, 19};
  const char* hints[] = {"[PgDn]-Zmiana stron", "[PgUp,PgDn]-Zmiana stron", "[PgUp]-Zmiana stron",
                         "[PgUp]-Zmiana stron", "[PgUp,PgDn]-Zmiana stron"};
  for (std::size_t s = 0; s < 5; ++s) {
    std::vector<std::string> rows = Content(Snapshots()[s], 5, 19);
    for (int r = 0; r < 19; ++r) {
      int line = firstShown[s] + r;
      EXPECT_EQ(rows[static_cast<std::size_t>(r)], line < 45 ? "Wiersz " + std::to_string(line) : "")
          << "snapshot " << s << " row " << r;
    }
    EXPECT_EQ(Lines(Snapshots()[s])[29], hints[s]) << "snapshot " << s;
    EXPECT_EQ(Lines(Snapshots()[s])[4], "") << "snapshot " << s;
    EXPECT_NE(Lines(Snapshots()[s])[25].find("╚"), std::string::npos);
  }
  // The help line is empty again afterwards.
  EXPECT_EQ(Lines(platform::HeadlessDump())[29], "");

  // Shown from line 5: PgUp has no page before it; PgDn goes on to 24.
  Snapshots().clear();
  EXPECT_EQ(Show(20, 5, {kKeyPgUp, kKeyF10, kKeyPgDn, kKeyEsc}, &last), -1);
  EXPECT_EQ(last, 24);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_EQ(Content(Snapshots()[1], 5, 19)[0], "Wiersz 5");
  EXPECT_EQ(Lines(Snapshots()[1])[29], "[PgDn]-Zmiana stron");

  // Two whole pages: the second is the last.
  Snapshots().clear();
  EXPECT_EQ(Show(22, 0, {kKeyPgDn, kKeyPgDn, kKeyF10, kKeyEsc}, &last), -1);
  EXPECT_EQ(last, 19);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_EQ(Content(Snapshots()[1], 5, 19)[18], "Wiersz 37");
  EXPECT_EQ(Lines(Snapshots()[1])[29], "[PgUp]-Zmiana stron");

  // A short topic: no hint, and PgDn does nothing.
  Snapshots().clear();
  EXPECT_EQ(Show(21, 0, {kKeyPgDn, kKeyF10, kKeyEsc}, &last), -1);
  EXPECT_EQ(last, 0);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_EQ(Snapshots()[0], Snapshots()[1]);
  EXPECT_EQ(Lines(Snapshots()[1])[29], "");
  EXPECT_EQ(Content(Snapshots()[1], 12, 5)[0], "Wiersz 0");
}

// Alt+H runs the context help, as the programs bind it.
int HelpHotKey(int, int) {
  help_key();
  return 0;
}

TEST_F(Help, AFollowedLinkComesBackToItsPage) {
  std::vector<std::string> first = Numbered(45);
  first[25] = "Patrz " + Link(31, "Druga");
  Install({{30, Text(first), 45}, {31, Text({"Temat drugi " + Link(32, "dalej")}), 1}, {32, Text({"Trzeci"}), 1}});
  // A menu whose item carries topic 30.
  uitest::DeskWindow();
  int m = DefineWyboruWindow(3, 10, nullptr);
  n4item(-1, -1, " Pozycja ");
  SetMenuItemId(30);
  n4calc(m, 3, 10);
  g4set_key_to(kKeyAltH, HelpHotKey);
  Key(kKeyAltH);
  Key(kKeyPgDn);
  Key(kKeyF10);   // page 2 of topic 30
  Key(kKeyEnter);
  Key(kKeyF10);   // topic 31
  Key(kKeyEnter);
  Key(kKeyF10);   // topic 32
  Key(kKeyEsc);
  Key(kKeyF10);   // topic 31 again
  Key(kKeyEsc);
  Key(kKeyF10);   // page 2 of topic 30 again
  Key(kKeyEsc);   // the help ends
  Key(kKeyF10);   // the menu
  Key(kKeyEsc);
  EXPECT_EQ(n4activate(m, 1, nullptr, nullptr, 1), kKeyEsc);
  ASSERT_EQ(Snapshots().size(), 6u);
  EXPECT_EQ(Content(Snapshots()[0], 5, 19)[0], "Wiersz 19");
  EXPECT_EQ(Content(Snapshots()[0], 5, 19)[6], "Patrz Druga");
  EXPECT_EQ(Content(Snapshots()[1], 14, 1)[0], "Temat drugi dalej");
  EXPECT_EQ(Content(Snapshots()[2], 14, 1)[0], "Trzeci");
  EXPECT_EQ(Snapshots()[3], Snapshots()[1]);
  EXPECT_EQ(Snapshots()[4], Snapshots()[0]);
  EXPECT_EQ(Snapshots()[5].find("POMOC"), std::string::npos);
  EXPECT_NE(Snapshots()[5].find("Pozycja"), std::string::npos);
}

TEST_F(Help, TheTopicComesFromTheFieldBeingEditedElseTheMenuItem) {
  Install({{5, Text({"Pomoc pola"}), 1}, {6, Text({"Pomoc pozycji"}), 1}});
  g4set_key_to(kKeyAltH, HelpHotKey);
  uitest::DeskWindow();
  char buffer[11] = "          ";
  // A field with topic 5.
  g4(1, 1, buffer);
  g4bit_number(5);
  Key(kKeyAltH);
  Key(kKeyF10);
  Key(kKeyEsc);
  Key(kKeyEsc);
  g4read();
  // A field without a topic: Alt+H does nothing.
  g4(1, 1, buffer);
  Key(kKeyAltH);
  Key(kKeyF10);
  Key(kKeyEsc);
  g4read();
  // A menu item with topic 6; an item of id 0 has none.
  int m = DefineWyboruWindow(3, 10, nullptr);
  n4item(-1, -1, " Jeden ");
  SetMenuItemId(6);
  n4item(-1, -1, " Dwa ");
  SetMenuItemId(0);
  n4calc(m, 3, 10);
  for (int k : std::vector<int>{kKeyAltH, kKeyF10, kKeyEsc, kKeyDown, kKeyAltH, kKeyF10, kKeyEsc}) Key(k);
  n4activate(m, 1, nullptr, nullptr, 1);
  ASSERT_EQ(Snapshots().size(), 4u);
  EXPECT_NE(Snapshots()[0].find("Pomoc pola"), std::string::npos) << Snapshots()[0];
  EXPECT_EQ(Snapshots()[1].find("POMOC"), std::string::npos) << Snapshots()[1];
  EXPECT_NE(Snapshots()[2].find("Pomoc pozycji"), std::string::npos) << Snapshots()[2];
  EXPECT_EQ(Snapshots()[3].find("POMOC"), std::string::npos) << Snapshots()[3];
  // No window at all: nothing happens.
  w4init_undo();
  help_key();
  EXPECT_EQ(Desktop.currentWindow, -1);
}

TEST_F(Help, DamagedAndMissingFilesAreReported) {
  std::string hlp;
  std::string good = IndexFor({{1, Text({"Tekst"}), 1}}, &hlp);
  auto record = [](int64_t position, int length, int lines, int topic) {
    return Le32(position) + Le16(length) + Le16(lines) + Le16(topic);
  };
  std::string header1 = Le32(1) + Le16(10) + std::string(4, '\0');
  struct Case {
    const char* what;
    const char* ind;   // null: no file
    std::string indContent;
    bool withHlp;
    int topic;
    const char* message;   // null: none
    int result;
  };
  const Case cases[] = {
      {"a good index", "", good, true, 1, nullptr, -1},
      {"a record short", "", good.substr(0, 15), true, 1, "Błąd struktury zbioru QUIL.IND", 0},
      {"a record too many", "", good + record(4, 7, 1, 2), true, 1, "Błąd struktury zbioru QUIL.IND", 0},
      {"shorter than its header", "", good.substr(0, 6), true, 1, "Błąd struktury zbioru QUIL.IND", 0},
      {"a record size of 20", "", Le32(0) + Le16(20) + std::string(14, '\0'), true, 1,
       "Błąd struktury zbioru QUIL.IND", 0},
      {"a negative count", "", Le32(-1) + Le16(10) + std::string(4, '\0'), true, 1, "Błąd struktury zbioru QUIL.IND",
       0},
      {"a count that overflows", "", Le32(0x7FFFFFFF) + Le16(10) + std::string(4, '\0'), true, 1,
       "Błąd struktury zbioru QUIL.IND", 0},
      {"an empty index", "", "", true, 1, nullptr, 0},
      {"no index", nullptr, "", true, 1, "Brak zbioru QUIL.HLP lub QUIL.IND", 0},
      {"no text file", "", good, false, 1, "Brak zbioru QUIL.HLP lub QUIL.IND", -1},
      {"a topic not in the index", "", good, true, 2, "Brak opcji pomocy.", 0},
      {"a text past the end of the file", "", header1 + record(4, 200, 1, 1), true, 1, nullptr, -1},
      {"a text beyond the file", "", header1 + record(100000, 5, 1, 1), true, 1, nullptr, -1},
      {"a negative position", "", header1 + record(-4, 5, 1, 1), true, 1, nullptr, -1},
  };
  uitest::DeskWindow();
  w4(0, 0, "Pulpit");
  std::string before = platform::HeadlessDump();
  for (const Case& c : cases) {
    std::remove(dir->file("QUIL.IND").c_str());
    std::remove(dir->file("QUIL.HLP").c_str());
    if (c.ind) WriteFile(dir->file("QUIL.IND"), c.indContent);
    if (c.withHlp) WriteFile(dir->file("QUIL.HLP"), hlp);
    Snapshots().clear();
    platform::HeadlessClearScript();
    // A snapshot and a key for a message box; Esc for the help window.
    Snap();
    Key('x');
    Key(kKeyEsc);
    EXPECT_EQ(ShowHelpTopic(c.topic, nullptr), c.result) << c.what;
    if (c.message) {
      ASSERT_EQ(Snapshots().size(), 1u) << c.what;
      EXPECT_NE(Snapshots()[0].find(c.message), std::string::npos) << c.what << "\n" << Snapshots()[0];
      EXPECT_NE(Snapshots()[0].find("UWAGA"), std::string::npos) << c.what;
      EXPECT_EQ(Snapshots()[0].find("POMOC"), std::string::npos) << c.what;
    } else if (c.result == -1 && c.withHlp && c.indContent == good) {
      ASSERT_EQ(Snapshots().size(), 1u) << c.what;
      EXPECT_NE(Snapshots()[0].find("POMOC"), std::string::npos) << c.what;
    } else {
      EXPECT_TRUE(Snapshots().empty()) << c.what;   // nothing shown, keys untouched
      EXPECT_EQ(platform::HeadlessScriptLength(), 3) << c.what;
    }
    EXPECT_EQ(platform::HeadlessDump(), before) << c.what;
  }
  platform::HeadlessClearScript();
}

TEST_F(Help, MarkupCutAtTheLineEndAndOddLinesAreShownSafely) {
  std::string wide(90, 'w');
  std::string crossing = std::string(70, 'a') + Link(8, "bbbbbbbbbb");
  struct Case {
    const char* what;
    std::string line;
    int lines;
    std::vector<std::string> shown;
    int enter = 0;   // what Enter returns
  };
  const Case cases[] = {
      {"a link header cut short", "ab\xF3", 1, {"ab"}},
      {"a link skip past the end", "ab\xF3" "9xy", 1, {"ab"}},
      {"target digits past the end", "ab\xF3" "0#5" "12", 1, {"ab"}},
      {"a link without its end", "ab" + Link(3, "cd").substr(0, 7) + "cd", 1, {"abcd"}, 3},
      {"a hidden run past the end", "ab\xF4" "9x", 1, {"ab"}},
      {"a hidden count at the end", "ab\xF4", 1, {"ab"}},
      {"a hidden pair at the end", "ab\xF5", 1, {"ab"}},
      {"a stray link end", "a\xF2" "b", 1, {"ab"}},
      {"a long line is cut", wide, 1, {std::string(75, 'w')}},
      {"a line of the window's width", std::string(76, 'v'), 1, {std::string(76, 'v')}},
      {"a link across the cut", crossing, 1, {std::string(70, 'a') + "bbbbb"}, 8},
      {"fewer lines than indexed", "jeden\r\ndwa", 4, {"jeden", "dwa", "", ""}},
      {"more lines than indexed", "jeden\r\ndwa\r\ntrzy", 2, {"jeden", "dwa"}},
      {"a CR without LF", "jeden\rdwa", 2, {"jeden", "dwa"}},
      {"no lines", "jeden", 0, {}},
  };
  uitest::DeskWindow();
  for (const Case& c : cases) {
    Install({{1, c.line, c.lines}});
    Snapshots().clear();
    EXPECT_EQ(Show(1, 0, {kKeyEnter}), c.enter) << c.what;
    ASSERT_EQ(Snapshots().size(), 1u) << c.what;
    int h = std::min(c.lines + 1, 20);
    int top = (30 - h) / 2;
    EXPECT_EQ(Content(Snapshots()[0], top, h - 1), c.shown) << c.what;
    // The bottom frame row closes the window right under its lines.
    EXPECT_NE(Lines(Snapshots()[0])[static_cast<std::size_t>(top + h)].find("╚"), std::string::npos) << c.what;
  }
  // The link across the cut is drawn up to the cut only.
  Install({{1, crossing, 1}});
  Snapshots().clear();
  uitest::SnapAttrs().clear();
  Show(1, 0, {kKeyEsc});
  EXPECT_EQ(SnapAttr(0, 15, 2 + 74), 117);
  EXPECT_EQ(SnapAttr(0, 15, 2 + 75), 95);
}

TEST_F(Help, RandomFilesNeverReadOutsideTheirBytes) {
  // Random texts full of markup bytes behind valid and random indexes; run
  // under the sanitizers this shows every offset is checked.
  std::mt19937 rng(20250101);
  const unsigned char alphabet[] = {0xF2, 0xF3, 0xF4, 0xF5, '\r', '\n', '0', '1', '9', 'a', ' ', 0x00, 0xFF};
  uitest::DeskWindow();
  w4(0, 0, "Pulpit");
  std::string before = platform::HeadlessDump();
  for (int round = 0; round < 120; ++round) {
    std::string text;
    int n = static_cast<int>(rng() % 400);
    for (int i = 0; i < n; ++i) text += static_cast<char>(alphabet[rng() % sizeof alphabet]);
    int lines = static_cast<int>(rng() % 60) - 5;
    std::string hlp = text;
    std::string ind = Le32(1) + Le16(10) + std::string(4, '\0') + Le32(rng() % 3 ? 0 : static_cast<int64_t>(rng())) +
                      Le16(rng() % 4 ? n : static_cast<int>(rng() & 0xFFFF)) + Le16(lines) + Le16(1);
    if (round % 7 == 0) ind = ind.substr(0, rng() % ind.size());
    WriteFile(dir->file("QUIL.HLP"), hlp);
    WriteFile(dir->file("QUIL.IND"), ind);
    platform::HeadlessClearScript();
    for (int k : std::vector<int>{kKeyDown, kKeyPgDn, kKeyDown, kKeyPgUp, kKeyUp, kKeyPgDn}) Key(k);
    Key(rng() % 2 ? kKeyEnter : kKeyEsc);
    Key('x');   // closes a message box, when one comes
    int first = static_cast<int>(rng() % 80) - 10;
    EXPECT_GE(ShowHelpTopic(1, &first), -1);
    EXPECT_EQ(platform::HeadlessDump(), before) << "round " << round;
  }
  platform::HeadlessClearScript();
}

TEST_F(UiScreen100x40, TheHelpWindowIsCentredOnALargerGrid) {
  std::snprintf(env->programDir.directory, sizeof env->programDir.directory, "%s", dir->path().c_str());
  std::string hlp;
  std::string ind = IndexFor({{2, Text({Cp("Na środku")}), 1}}, &hlp);
  WriteFile(dir->file("QUIL.HLP"), hlp);
  WriteFile(dir->file("QUIL.IND"), ind);
  uitest::DeskWindow();
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(ShowHelpTopic(2, nullptr), -1);
  // h = 2: 3 framed rows at row (40 - 2) / 2, column (100 - 78) / 2.
  Expected e(40, 100);
  e.Frame(19, 11, 3, 78).Blank(19, 11, 78).At(19, 47, "POMOC").At(20, 12, "Na środku");
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(Snapshots()[0], e.Dump());
}

}  // namespace
