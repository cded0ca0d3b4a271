// The declaration print-options dialog on the headless screen: which items
// it shows, where, what it writes back on accept and what it leaves alone
// on Esc, the pre-printed-form answer moving the last page, the page-number
// check, and the zero-amounts answer reaching the page writers.
#include "env/print/dekl_options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "env/print/dekl.h"
#include "env/text/cp_literal.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using screentest::Lines;
using uitest::Carets;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// The dialog's arguments; an item is given when its flag is set.
struct Args {
  enum { kCash, kPostal, kBank, kThrough, kSurname, kFirstName };
  char texts[6][21] = {"                    ", "                    ", "Bank                ",
                       "                    ", "Kowalski            ", "Jan                 "};
  bool text[6] = {};
  char dates[2][9] = {"20240131", "20240205"};
  bool date[2] = {};
  char preprinted[2] = "N";
  bool hasPreprinted = false;
  int from = 7, to = 8;
  bool hasFrom = false, hasTo = false;
  char correction[2] = "N";
  bool hasCorrection = false;
  int x[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, y[11] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  bool hasX[11] = {}, hasY[11] = {};
  int pages = 3, preprintedPages = 2;
  char zero[2] = "N";
  bool hasZero = false;
  int kind = 0;

  int Run(const char* form = "VAT-7") {
    auto t = [&](int i) { return text[i] ? texts[i] : nullptr; };
    auto px = [&](int i) { return hasX[i] ? &x[i] : nullptr; };
    auto py = [&](int i) { return hasY[i] ? &y[i] : nullptr; };
    return zrob_opcje_dekl(form, t(kCash), t(kPostal), t(kBank), t(kThrough), t(kSurname), t(kFirstName),
                           date[0] ? dates[0] : nullptr, date[1] ? dates[1] : nullptr,
                           hasPreprinted ? preprinted : nullptr, hasFrom ? &from : nullptr, hasTo ? &to : nullptr,
                           hasCorrection ? correction : nullptr, px(0), px(1), px(2), px(3), px(4), px(5), px(6),
                           px(7), px(8), px(9), px(10), py(0), py(1), py(2), py(3), py(4), py(5), py(6), py(7),
                           py(8), py(9), py(10), pages, preprintedPages, hasZero ? zero : nullptr, kind);
  }
};

class DeklOptionsTest : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    Desk();
  }
  void TearDown() override {
    DeklCtx = DeklPage{};
    UiScreen::TearDown();
  }
  // The content rows of the dialog window (screen rows 3 to 26) from the
  // labels' column 1 (screen column 9), trailing blanks dropped.
  static std::vector<std::string> Content(std::size_t snap = 0) {
    std::vector<std::string> lines = Lines(Snapshots().at(snap));
    std::vector<std::string> out;
    for (int r = 3; r <= 26; ++r) {
      std::string line = lines.at(static_cast<std::size_t>(r));
      // Skip the 7 blanks, the frame character and the blank column 0.
      std::string rest = line.size() > 11 ? line.substr(11) : "";
      std::size_t frame = rest.rfind("║");
      if (frame != std::string::npos) rest.resize(frame);
      while (!rest.empty() && rest.back() == ' ') rest.pop_back();
      out.push_back(rest);
    }
    return out;
  }
  // The content rows that are not blank, with their row numbers.
  static std::vector<std::string> Shown(std::size_t snap = 0) {
    std::vector<std::string> out;
    std::vector<std::string> rows = Content(snap);
    for (std::size_t r = 0; r < rows.size(); ++r)
      if (!rows[r].empty()) out.push_back(std::to_string(r) + ":" + rows[r]);
    return out;
  }
};

TEST_F(DeklOptionsTest, EveryItemStandsInItsPlaceUnderItsHeading) {
  Args a;
  for (bool& t : a.text) t = true;
  a.date[0] = a.date[1] = true;
  a.hasPreprinted = a.hasFrom = a.hasTo = a.hasCorrection = a.hasZero = true;
  a.zero[0] = 'T';
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(a.Run(), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  std::vector<std::string> lines = Lines(Snapshots()[0]);
  EXPECT_EQ(lines.at(2), "                            Parametry wydruku VAT-7");
  const std::vector<std::string> expected = {
      "",
      "    SPOSÓB PRZEKAZANIA",
      "Do kasy Urzędu    -",
      "Przekaz pocztowy  -",
      "Z konta bankowego -Bank",
      "Za pośrednictwem  -",
      "Data wypełnienia  -31-01/24",
      "Data przekazania  -05-02/24",
      "",
      "    DANE NA DEKLARACJI",
      "Czy korekta  [T]/[N] ?N",
      "",
      "    DANE OSOBY WYSTAWIAJĄCEJ",
      "Nazwisko          -Kowalski",
      "Imię              -Jan",
      "",
      "    SPOSÓB WYDRUKU",
      "Czy drukować wartości zerowe  [T]/[N] ?T",
      "Czy na oryginalnym formularzu [T]/[N] ?N",
      "",
      "Wydruk od strony  - 1",
      "       do strony  - 3",
      "",
      "",
  };
  EXPECT_EQ(Content(), expected);
  // The first field is the first text field, just after its label.
  EXPECT_EQ(Carets()[0].row, 5);
  EXPECT_EQ(Carets()[0].col, 28);
}

TEST_F(DeklOptionsTest, OnlyTheItemsWhosePointersAreGivenAreShown) {
  struct Case {
    const char* what;
    void (*give)(Args&);
    std::vector<std::string> shown;
  } const cases[] = {
      {"zero amounts", [](Args& a) { a.hasZero = true; },
       {"1:    SPOSÓB WYDRUKU", "2:Czy drukować wartości zerowe  [T]/[N] ?N"}},
      {"pre-printed form", [](Args& a) { a.hasPreprinted = true; },
       {"1:    SPOSÓB WYDRUKU", "2:Czy na oryginalnym formularzu [T]/[N] ?N"}},
      {"dates", [](Args& a) { a.date[0] = a.date[1] = true; },
       {"1:Data wypełnienia  -31-01/24", "2:Data przekazania  -05-02/24"}},
      {"one way of payment and the second date",
       [](Args& a) {
         a.text[Args::kBank] = true;
         a.date[1] = true;
       },
       {"1:    SPOSÓB PRZEKAZANIA", "2:Z konta bankowego -Bank", "3:Data przekazania  -05-02/24"}},
      {"a date before the correction",
       [](Args& a) {
         a.date[0] = true;
         a.hasCorrection = true;
       },
       {"1:Data wypełnienia  -31-01/24", "3:    DANE NA DEKLARACJI", "4:Czy korekta  [T]/[N] ?N"}},
      {"surname without first name", [](Args& a) { a.text[Args::kSurname] = true; },
       {"1:    DANE OSOBY WYSTAWIAJĄCEJ", "2:Nazwisko          -Kowalski"}},

      {"first page only", [](Args& a) { a.hasFrom = true; }, {"2:Wydruk od strony  - 1"}},
      {"attachments",
       [](Args& a) {
         a.hasFrom = a.hasTo = true;
         a.kind = 1;
       },
       {"2:Wydruk od załącznika  -     1", "3:       do załącznika  -     3"}},
      {"corrections",
       [](Args& a) {
         a.hasFrom = a.hasTo = true;
         a.kind = 5;
       },
       {"2:Wydruk od korekty  -  1", "3:       do korekty  -  3"}},
      {"shifts of some pages",
       [](Args& a) {
         a.hasX[0] = a.hasY[0] = true;
         a.hasX[6] = a.hasY[6] = true;
         a.hasX[10] = true;
       },
       {"1:    Przesunięcia wydruku", "2:dla strony 1    X - 1  Y -11", "3:dla strony 7    X - 7  Y -17",
        "4:dla strony 11   X -11  Y -"}},

  };
  for (const Case& c : cases) {
    Snapshots().clear();
    Carets().clear();
    Args a;
    c.give(a);
    Snap();
    Key(kKeyEsc);
    EXPECT_EQ(a.Run(), 0) << c.what;
    ASSERT_EQ(Snapshots().size(), 1u) << c.what;
    EXPECT_EQ(Shown(), c.shown) << c.what;
  }
}

TEST_F(DeklOptionsTest, ADialogWithNothingToEditAcceptsAtOnce) {
  // A first name without the surname, or shifts without the first page's,
  // give no item at all.
  Args a;
  a.text[Args::kFirstName] = true;
  a.hasX[1] = a.hasY[1] = true;
  EXPECT_EQ(a.Run(), 1);
  EXPECT_EQ(std::string(a.texts[Args::kFirstName]), "Jan                 ");
  EXPECT_EQ(a.x[1], 2);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
}

TEST_F(DeklOptionsTest, AcceptWritesWhatWasEnteredAndReturnsOne) {
  Args a;
  a.text[Args::kBank] = a.text[Args::kSurname] = true;
  a.date[0] = true;
  a.hasCorrection = a.hasZero = a.hasFrom = a.hasTo = true;
  a.hasX[0] = a.hasY[0] = true;
  a.pages = 9;
  Type("PKO");
  Key(kKeyEnter);
  Type("010224");
  Key(kKeyEnter);
  Type("t");  // correction, the answer moves on
  Type("Nowak");
  Key(kKeyEnter);
  Type("t");  // zero amounts
  Type("2");
  Key(kKeyEnter);
  Type("4");
  Key(kKeyEnter);
  Type("3");
  Key(kKeyEnter);
  Type("5");
  Key(kKeyF2);
  ASSERT_EQ(a.Run(), 1) << platform::HeadlessDump();
  EXPECT_EQ(std::string(a.texts[Args::kBank]), "PKO                 ");
  EXPECT_EQ(std::string(a.texts[Args::kSurname]), "Nowak               ");
  EXPECT_EQ(std::string(a.dates[0]), "20240201");
  EXPECT_EQ(a.correction[0], 'T');
  EXPECT_EQ(a.zero[0], 'T');
  EXPECT_EQ(a.from, 2);
  EXPECT_EQ(a.to, 4);
  EXPECT_EQ(a.x[0], 3);
  EXPECT_EQ(a.y[0], 5);
  // Items not given are not touched.
  EXPECT_EQ(std::string(a.texts[Args::kFirstName]), "Jan                 ");
  EXPECT_EQ(std::string(a.dates[1]), "20240205");
  EXPECT_EQ(a.x[1], 2);
}

TEST_F(DeklOptionsTest, AcceptingTheShownValuesSetsTheRangeToThePresets) {
  Args a;
  a.hasFrom = a.hasTo = true;
  a.pages = 5;
  Key(kKeyEnter);
  Key(kKeyEnter);
  ASSERT_EQ(a.Run(), 1);
  EXPECT_EQ(a.from, 1);
  EXPECT_EQ(a.to, 5);
}

TEST_F(DeklOptionsTest, EscReturnsZeroAndLeavesEveryValueAsItWas) {
  Args a;
  for (bool& t : a.text) t = true;
  a.date[0] = a.date[1] = true;
  a.hasPreprinted = a.hasFrom = a.hasTo = a.hasCorrection = a.hasZero = true;
  a.pages = 9;
  Args before = a;
  // Change the first text field and the dates, then leave a changed field
  // with Esc: the field would store its text as it is left.
  Type("Kasa");
  Key(kKeyEnter);
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);
  Type("290224");
  Key(kKeyEnter);
  Type("3");
  Key(kKeyEsc);
  ASSERT_EQ(a.Run(), 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(std::string(a.texts[i]), before.texts[i]) << i;
  EXPECT_EQ(std::string(a.dates[0]), before.dates[0]);
  EXPECT_EQ(std::string(a.dates[1]), before.dates[1]);
  EXPECT_EQ(a.from, 7);
  EXPECT_EQ(a.to, 8);
  EXPECT_EQ(a.preprinted[0], 'N');
  EXPECT_EQ(a.correction[0], 'N');
  EXPECT_EQ(a.zero[0], 'N');
  // The screen is as before the dialog.
  EXPECT_EQ(platform::HeadlessDump().find("Parametry wydruku"), std::string::npos);
}

TEST_F(DeklOptionsTest, ThePreprintedFormAnswerMovesTheLastPage) {
  Args a;
  a.hasPreprinted = a.hasFrom = a.hasTo = true;
  a.pages = 6;
  a.preprintedPages = 2;
  Type("t");  // N -> T: the last page becomes the pre-printed form's
  Snap();
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  ASSERT_EQ(a.Run(), 1);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_EQ(Content(0).at(5), "       do strony  - 2");
  EXPECT_EQ(Content(1).at(5), "       do strony  - 2");
  EXPECT_EQ(a.preprinted[0], 'T');
  EXPECT_EQ(a.to, 2);

  // Back to plain paper: all pages again; the preset follows the letter the
  // dialog starts with.
  Snapshots().clear();
  Snap();
  Type("n");
  Snap();
  Key(kKeyF2);
  ASSERT_EQ(a.Run(), 1);
  EXPECT_EQ(Content(0).at(5), "       do strony  - 2");
  EXPECT_EQ(Content(1).at(5), "       do strony  - 6");
  EXPECT_EQ(a.preprinted[0], 'N');
  EXPECT_EQ(a.to, 6);

  // The same letter again changes nothing.
  a.to = 4;
  Type("n");
  Type("3");
  Key(kKeyF2);
  ASSERT_EQ(a.Run(), 1);
  EXPECT_EQ(a.to, 6);
  EXPECT_EQ(a.from, 3);
}

TEST_F(DeklOptionsTest, APageNumberOutsideTheRangeIsRefusedAndTheCursorStays) {
  struct Case {
    const char* what;
    std::vector<int> before;   // keys before the number
    const char* number;
    int fieldRow, fieldCol;    // screen cell of the field
  } const cases[] = {
      {"first page 0", {}, "0", 5, 28},
      {"last page past the pages", {kKeyEnter}, "4", 6, 28},
  };
  for (const Case& c : cases) {
    Snapshots().clear();
    Carets().clear();
    Args a;
    a.hasFrom = a.hasTo = true;
    a.pages = 3;
    for (int k : c.before) Key(k);
    Type(c.number);
    Key(kKeyEnter);
    Snap();           // the warning waits for a key
    Key(kKeyEnter);
    Snap();           // back in the same field
    Type("2");
    Key(kKeyF2);
    ASSERT_EQ(a.Run(), 1) << c.what;
    ASSERT_EQ(Snapshots().size(), 2u) << c.what;
    EXPECT_NE(Snapshots()[0].find("Błąd numeru strony."), std::string::npos) << c.what;
    EXPECT_EQ(Snapshots()[1].find("Błąd numeru strony."), std::string::npos) << c.what;
    EXPECT_EQ(Carets()[1].row, c.fieldRow) << c.what;
    EXPECT_EQ(Carets()[1].col, c.fieldCol) << c.what;
    if (c.before.empty()) {
      EXPECT_EQ(a.from, 2) << c.what;
      EXPECT_EQ(a.to, 3) << c.what;
    } else {
      EXPECT_EQ(a.from, 1) << c.what;
      EXPECT_EQ(a.to, 2) << c.what;
    }
  }
}

TEST_F(DeklOptionsTest, TheZeroAmountsAnswerDecidesWhetherZerosArePrinted) {
  const unsigned char slots[2] = {1, 0};
  for (char answer : {'T', 'N'}) {
    char grid[10];
    std::memset(grid, ' ', sizeof grid);
    Args a;
    a.hasZero = true;
    a.zero[0] = answer == 'T' ? 'N' : 'T';
    Type(std::string(1, answer));  // the answer ends the only field
    ASSERT_EQ(a.Run(), 1);
    ASSERT_EQ(a.zero[0], answer);
    // What a declaration printout does with the answer before it fills its
    // pages.
    env->printZeroAmounts = static_cast<uint8_t>(a.zero[0]);
    DeklCtx = DeklPage{grid, slots, 10, 1, 0, sizeof slots};
    copy_dekl_double(1, 0, 0.0, 8, 514);
    EXPECT_EQ(std::string(grid, 10), answer == 'T' ? "    0.00  " : "          ") << answer;
  }
}

}  // namespace
