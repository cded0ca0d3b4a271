// The screen under a browse's add form: after the form is left, the list and
// the edit window look as they did before it opened, with the new record in
// them, on the 80 x 30 desktop and on a larger one (where the form is hidden
// while the list is redisplayed after each stored record).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/resource_dir.h"
#include "tests/env/screen/browse_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Type;

// The edit window's text page: three lines of 78 characters.
constexpr int kPageLines = 3;
constexpr int kPageId = 7301;
std::string PageText() {
  std::string lines[kPageLines] = {
      "Numer .......                           Data .........",
      "Nazwa .......                           Uwagi: ------------------------",
      "Kwota .......                           ==== koniec ====",
  };
  std::string page;
  for (std::string& l : lines) {
    l.resize(78, ' ');
    page += l;
  }
  return page;
}
const std::string& Page() {
  static const std::string page = PageText();
  return page;
}
ResourceEntry g_pageEntry;
ResourceDirectory g_pageDir{"browse form test", &g_pageEntry, 1};
int PageId() { return kPageId; }

// The cells of the whole screen at each F10.
std::vector<std::vector<uint16_t>>& Cells() {
  static std::vector<std::vector<uint16_t>> c;
  return c;
}
int TakeCells(int a, int b) {
  uitest::TakeSnapshot(a, b);
  std::vector<uint16_t> cells;
  for (int r = 0; r < Desktop.rows; ++r)
    for (int c = 0; c < Desktop.columns; ++c) cells.push_back(platform::HeadlessCell(r, c));
  Cells().push_back(cells);
  return 0;
}

struct Control {
  int row, col;
  std::string shown;   // what the edit window shows of the new record
};

struct FormCase {
  const char* what;
  int editRows, formRows;
};
const FormCase kCases[] = {
    {"edit window with a page and values, form over it", 6, 4},
    {"edit window, a tall form over the list as well", 6, 20},
    {"no edit window, a form over the list", 0, 20},
};

class BrowseForm : public browsetest::BrowseScreen {
 protected:
  void SetUp() override {
    BrowseScreen::SetUp();
    g4set_key_to(uitest::kSnapKey, TakeCells);
    Cells().clear();
    g_pageEntry = {kPageId, reinterpret_cast<const unsigned char*>(Page().data()),
                   static_cast<unsigned>(Page().size())};
    saved_ = ActiveInstance;
    ActiveInstance = &g_pageDir;
  }
  void TearDown() override {
    ActiveInstance = saved_;
    BrowseScreen::TearDown();
  }

  // Adds one record through Ins (the loop offers a new empty form, which is
  // abandoned with Esc), with a snapshot before and after.
  void AddOne(int edit, int form) {
    Cells().clear();
    editRows = edit;
    formRows = form;
    start = 30;   // from the last record on the first row: only that row changes
    std::vector<int> keys = {kKeyF10, kKeyIns};
    for (unsigned char c : std::string("Nowa")) keys.push_back(c);
    keys.insert(keys.end(), {kKeyF2, 'x', kKeyEsc, kKeyF10, kKeyEsc});
    RunKeys(keys, [this, edit](BrowseDefinition* b) {
      ResetTextCtrlDefinition(texts, sizeof texts);
      DefineTextCtrl(0, 14, &nr, 0);
      DefineTextCtrl(1, 14, &name, 0);
      DefineTextCtrl(2, 14, &amount, 0);
      DefineTextCtrl(0, 46, &date, 0);
      b->textControls = edit > 0 ? texts : nullptr;
      b->textPage = edit > 0 ? PageId : nullptr;
      b->textPageLines = kPageLines;
      // Without an edit window the form still shows the page and the values.
      b->formTextControls = texts;
      b->formTextPage = PageId;
      b->formPageLines = kPageLines;
      b->keyHook = [](int key) {
        // The edit window's place, read while the browse runs.
        if (BrowseDefinition* on = CurrentBrowse(); on && on->editWindow >= 0) {
          auto* f = static_cast<BrowseForm*>(browsetest::Current());
          f->editContentRow = w4record(on->editWindow)->startRow;
          f->editContentCol = w4record(on->editWindow)->startCol;
        }
        return hot_keys(key, 0, -1, 0, -1, 0, -1, nullptr);
      };
    });
  }

  // Compares the screens before and after, cell by cell, leaving out the
  // first list row and the edit window's values; checks those apart.
  void ExpectSameScreenWithTheNewRecord(bool withEditWindow) {
    ASSERT_EQ(Cells().size(), 2u) << platform::HeadlessDump();
    const int R = Desktop.rows, C = Desktop.columns;
    std::vector<std::vector<bool>> skip(static_cast<std::size_t>(R), std::vector<bool>(static_cast<std::size_t>(C)));
    // The list's rows: the page now ends at the new record.
    const int firstListRow = 5;
    std::vector<std::string> lines = screentest::Lines(uitest::Snapshots()[1]);
    int lastListRow = firstListRow;
    while (lastListRow + 1 < R && lines.at(static_cast<std::size_t>(lastListRow + 1)).substr(0, 6) != "" &&
           std::isdigit(static_cast<unsigned char>(lines.at(static_cast<std::size_t>(lastListRow + 1))[5])))
      ++lastListRow;
    for (int r = firstListRow; r <= lastListRow; ++r)
      for (int c = 0; c < C; ++c) skip[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
    // Where the browse puts the edit window's content.
    int top = -1, left = -1;
    if (withEditWindow) {
      top = editContentRow;
      left = editContentCol;
    }
    std::vector<Control> controls = {
        {0, 14, "    31"}, {1, 14, "Nowa                "}, {2, 14, "      0.00"}, {0, 46, "15-01/24"}};
    if (withEditWindow)
      for (const Control& k : controls)
        for (std::size_t i = 0; i < k.shown.size(); ++i)
          skip[static_cast<std::size_t>(top + k.row)][static_cast<std::size_t>(left + k.col) + i] = true;
    const std::vector<uint16_t>& before = Cells()[0];
    const std::vector<uint16_t>& after = Cells()[1];
    int differing = 0;
    std::string where;
    for (int r = 0; r < R; ++r)
      for (int c = 0; c < C; ++c) {
        std::size_t at = static_cast<std::size_t>(r * C + c);
        if (skip[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] || before[at] == after[at]) continue;
        if (++differing <= 10) where += " (" + std::to_string(r) + "," + std::to_string(c) + ")";
      }
    EXPECT_EQ(differing, 0) << "cells that changed:" << where << "\nbefore:\n"
                            << uitest::Snapshots()[0] << "\nafter:\n" << uitest::Snapshots()[1];
    // The new record on the last list row, highlighted, under the records
    // before it.
    EXPECT_EQ(lines.at(static_cast<std::size_t>(lastListRow)).substr(0, 6), "    31") << uitest::Snapshots()[1];
    EXPECT_EQ(uitest::SnapAttr(1, lastListRow, 0), 143);
    char first[16];
    std::snprintf(first, sizeof first, "%6d", 31 - (lastListRow - firstListRow));
    EXPECT_EQ(lines.at(firstListRow).substr(0, 6), first) << uitest::Snapshots()[1];
    if (!withEditWindow) return;
    // Its values in the edit window, in their places and attribute.
    for (const Control& k : controls)
      for (std::size_t i = 0; i < k.shown.size(); ++i) {
        uint16_t cell = after[static_cast<std::size_t>((top + k.row) * C + left + k.col) + i];
        EXPECT_EQ(static_cast<char>(cell & 0xFF), k.shown[i]) << k.row << "," << k.col + static_cast<int>(i);
        EXPECT_EQ(cell >> 8, 31) << k.row << "," << k.col + static_cast<int>(i);
      }
  }

  void RunCases() {
    for (const FormCase& c : kCases) {
      SCOPED_TRACE(c.what);
      ResetTable(30);
      afterAddCalls = 0;
      AddOne(c.editRows, c.formRows);
      if (HasFatalFailure()) return;
      EXPECT_EQ(result, 0);
      EXPECT_EQ(afterAddCalls, 1);
      ExpectSameScreenWithTheNewRecord(c.editRows > 0);
    }
  }

  TextCtrlDefinition texts[4];
  int editContentRow = -1, editContentCol = -1;

 private:
  const ResourceDirectory* saved_ = nullptr;
};

class BrowseForm100x34 : public BrowseForm {
 protected:
  void SetUp() override {
    rows = 34;
    screentest::HeadlessScreen::columns = 100;
    BrowseForm::SetUp();
  }
};

TEST_F(BrowseForm100x34, ScreenAfterTheAddFormIsTheScreenBeforeItWithTheNewRecord) { RunCases(); }

TEST_F(BrowseForm, ScreenAfterTheAddFormIsTheScreenBeforeItWithTheNewRecordOnTheSmallDesktop) { RunCases(); }

// The users' form has no text page and draws its labels with its display
// routine: the form showed no labels at all.
TEST_F(BrowseForm, AFormWithoutATextPageShowsTheLabelsItsDisplayRoutineDraws) {
  ResetTable(3);
  editRows = 0;
  formRows = 4;
  RunKeys({kKeyIns, kKeyF10, kKeyEsc, kKeyEsc}, [](BrowseDefinition* b) {
    b->formTextControls = nullptr;
    b->formDisplay = [] { w4(0, 1, "nazwa użytkownika"_cp); };
    b->keyHook = [](int key) { return hot_keys(key, 0, -1, 0, -1, 0, -1, nullptr); };
  });
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("nazwa użytkownika"), std::string::npos) << uitest::Snapshots()[0];
}

}  // namespace
