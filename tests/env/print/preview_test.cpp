// The page file, the stored printouts, the page editor and the preview on
// the headless screen, printed through a character job into the spool folder.
#include "env/print/preview.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/convert.h"
#include "tests/env/print/print_fixture.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using quiltest::ReadFile;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class PreviewTest : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    printtest::g_setup = printtest::Setup{};
    SplitPathInto((dir->path() + "/").c_str(), &env->programDir);
    env->dataRootDir = env->programDir;
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(printtest::TestDialog);
  }
  void TearDown() override {
    close_tmp_edit_file(nullptr, 1);
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    UiScreen::TearDown();
  }
  // A header of W x H with no pages yet.
  static PrintJob Header(int w, int h, const char* title = "Test") {
    PrintJob job{};
    std::snprintf(job.title, sizeof job.title, "%s", title);
    job.pageWidth = static_cast<int16_t>(w);
    job.pageHeight = static_cast<int16_t>(h);
    return job;
  }
  // Writes page n of rows given as texts (each padded to the width).
  static int Write(PrintJob* job, int page, std::vector<std::string> rows, int width, std::string boldRow = "") {
    std::string text, bold;
    for (std::string& r : rows) {
      r.resize(static_cast<std::size_t>(width), ' ');
      text += r;
    }
    bold.assign(text.size(), ' ');
    if (!boldRow.empty()) bold.replace(0, boldRow.size(), boldRow);
    return write_page_edit_file(job, page, text.data(), bold.data(), width, static_cast<int>(rows.size()), 0, 0);
  }
  // The text of page n: rows of the text layer with the bold layer laid over it.
  static std::string Page(int n) {
    const PrintJob* h = PageFileHeader();
    std::vector<char> t(static_cast<std::size_t>(h->pageWidth * h->pageHeight)), b(t.size());
    int w = 0, ht = 0, lf = 0, m = 0;
    if (PageFileReadPage(n, t.data(), b.data(), &w, &ht, &lf, &m) != 0) return "<unreadable>";
    std::string out;
    for (int r = 0; r < ht; ++r) {
      for (int c = 0; c < w; ++c) {
        char ch = b[static_cast<std::size_t>(r * w + c)];
        if (ch == ' ' || ch == 0) ch = t[static_cast<std::size_t>(r * w + c)];
        out += ch == 0 ? ' ' : ch;
      }
      out += '\n';
    }
    return out;
  }
  std::string SpoolJob() {
    std::string found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir->file("spool"), ec)) found = e.path().string();
    return found.empty() ? std::string() : ReadFile(found);
  }
  static int Count(const std::string& s, const std::string& what) {
    int n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
  }
};

// ---- the page file ------------------------------------------------------------------------

TEST_F(PreviewTest, PageFileKeepsItsSlotLayoutAndGrowsThePageCount) {
  PrintJob job = Header(6, 3);
  job.pageCount = 2;
  ASSERT_EQ(open_tmp_edit_file(&job), 0);
  std::string name = PageFileName();
  EXPECT_EQ(name, "tmp0.$$$");
  // A second open while one is open does nothing.
  PrintJob other = Header(9, 9);
  EXPECT_EQ(open_tmp_edit_file(&other), 0);
  EXPECT_EQ(PageFileHeader()->pageWidth, 6);

  // Page 3 into a file whose header says 2 pages: the count becomes 3.
  ASSERT_EQ(Write(&job, 3, {"abcd", "efgh"}, 4, "B"), 0);
  EXPECT_EQ(job.pageCount, 3);
  std::string bytes = ReadFile(dir->file(name));
  ASSERT_GE(bytes.size(), 312u);
  EXPECT_EQ(bytes[296], 3);
  EXPECT_EQ(bytes[297], 0);
  // Slot 3 starts at 312 + 2 x (6 x 3 x 2 + 10); a narrower page is padded
  // with zero bytes up to W x H in both layers.
  std::size_t slot = 312 + 2 * 46;
  ASSERT_EQ(bytes.size(), slot + 46);
  EXPECT_EQ(bytes.substr(slot, 8), std::string("\x04\x00\x02\x00\x00\x00\x00\x00", 8));
  EXPECT_EQ(bytes.substr(slot + 10, 8), "abcdefgh");
  EXPECT_EQ(bytes.substr(slot + 18, 10), std::string(10, '\0'));
  EXPECT_EQ(bytes.substr(slot + 28, 8), "B       ");
  EXPECT_EQ(bytes.substr(slot + 36, 10), std::string(10, '\0'));
  int sum = 0;
  for (char c : std::string("abcdefghB       ")) sum += static_cast<signed char>(c);
  EXPECT_EQ(static_cast<unsigned char>(bytes[slot + 8]) | (static_cast<unsigned char>(bytes[slot + 9]) << 8), sum);
  EXPECT_EQ(Page(3), "Bbcd\nefgh\n");
  // A slot never written reads as an empty page.
  std::vector<char> t(18), b(18);
  int w = -1, h = -1;
  ASSERT_EQ(PageFileReadPage(1, t.data(), b.data(), &w, &h, nullptr, nullptr), 0);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);

  EXPECT_EQ(close_tmp_edit_file(nullptr, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(dir->file(name)));
  EXPECT_EQ(PageFileIsOpen(), 0);
}

// The page file is created only where no file of that name exists, whatever
// the existence test saw: a name taken meanwhile (here a link to nowhere,
// which the test does not see) is passed over, never opened through.
TEST_F(PreviewTest, PageFileNeverOpensANameThatIsAlreadyTaken) {
  std::filesystem::create_symlink(dir->file("elsewhere"), dir->file("tmp0.$$$"));
  PrintJob job = Header(6, 3);
  ASSERT_EQ(open_tmp_edit_file(&job), 0);
  EXPECT_EQ(std::string(PageFileName()), "tmp1.$$$");
  EXPECT_FALSE(std::filesystem::exists(dir->file("elsewhere")));
  EXPECT_EQ(close_tmp_edit_file(nullptr, 0), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir->file("tmp0.$$$")));
}

TEST_F(PreviewTest, PagesPastTheHeaderOrTheCountAreRefusedWithTheirMessage) {
  PrintJob job = Header(4, 2);
  ASSERT_EQ(open_tmp_edit_file(&job), 0);
  ASSERT_EQ(Write(&job, 1, {"ab", "cd"}, 2), 0);
  struct Case {
    int width, height;
    const char* message;
  };
  const Case cases[] = {{5, 2, "Szerokość strony"}, {4, 3, "Wysokość strony"}};
  std::string text(20, 'x');
  for (const Case& c : cases) {
    ui->shown.clear();
    EXPECT_EQ(write_page_edit_file(&job, 2, text.data(), text.data(), c.width, c.height, 0, 0), -1);
    EXPECT_NE(ui->all().find(c.message), std::string::npos) << c.width << "x" << c.height;
    EXPECT_EQ(job.pageCount, 1);  // nothing was written
  }
  ui->shown.clear();
  std::vector<char> t(8), b(8);
  int w, h;
  EXPECT_EQ(PageFileReadPage(2, t.data(), b.data(), &w, &h, nullptr, nullptr), -1);
  EXPECT_NE(ui->all().find("Niewłaściwy numer strony"), std::string::npos);

  // A damaged page is shown as such and used all the same.
  {
    std::FILE* f = std::fopen(dir->file(PageFileName()).c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 312 + 10, SEEK_SET);
    std::fputc('z', f);
    std::fclose(f);
  }
  ui->shown.clear();
  EXPECT_EQ(Page(1), "zb\ncd\n");
  EXPECT_NE(ui->all().find("Suma CRC strony"), std::string::npos);
}

TEST_F(PreviewTest, DeclarationPagesKeepTheirUsedRowsButNeverReadPastTheLayers) {
  PrintJob job = Header(4, 10);
  job.declarationFlag = 1;
  ASSERT_EQ(open_tmp_edit_file(&job), 0);
  struct Case {
    uint32_t lastRow;
    int stored;
  };
  // The last used row cuts the page; a last row past the page's own rows
  // (a record left from a larger page) keeps the rows the caller gave.
  const Case cases[] = {{2, 2}, {0, 4}, {9, 4}};
  std::vector<char> t(40), b(40);
  for (const Case& c : cases) {
    DeklCtx.lastRow = c.lastRow;
    ASSERT_EQ(Write(&job, 1, {"r1", "r2", "r3", "r4"}, 4), 0);
    int w, h;
    ASSERT_EQ(PageFileReadPage(1, t.data(), b.data(), &w, &h, nullptr, nullptr), 0);
    EXPECT_EQ(h, c.stored) << c.lastRow;
  }
  DeklCtx.lastRow = 0;
}

// ---- stored printouts ----------------------------------------------------------------------

TEST_F(PreviewTest, StoredPrintoutNamesFollowTheKey) {
  struct Case {
    PrintoutKey key;
    const char* name;
  };
  const Case cases[] = {
      {{1, 10, 12, 12, 2024}, "1A00012C.B24"},
      {{3, 3, 0, 1, 2025}, "33000001.B25"},
      {{35, 0, 99999, 35, 2000}, "Z099999Z.B00"},
      {{0, 0, 7, 0, 2009}, "00000070.B09"},
  };
  for (const Case& c : cases) {
    char name[13];
    PrintoutFileName(&c.key, name);
    EXPECT_STREQ(name, c.name);
  }
}

TEST_F(PreviewTest, StoredPrintoutIsKeptAndFoundAgainByItsKey) {
  // Runs that stress the run-length code: 254 and 300 equal bytes, single
  // and repeated 255 bytes, a run of exactly 254 at the very end.
  constexpr int W = 40, H = 10;
  PrintJob job = Header(W, H, "Deklaracja");
  std::snprintf(job.subtitle, sizeof job.subtitle, "Data opracowania - 01.02.2024");
  ASSERT_EQ(open_tmp_edit_file(&job), 0);
  std::string text(W * H, ' '), bold(W * H, ' ');
  text.replace(0, 254, 254, 'a');
  text.replace(260, 1, 1, '\xFF');
  text.replace(270, 3, 3, '\xFF');
  bold.replace(0, 300, 300, 'b');
  bold.replace(W * H - 254, 254, 254, 'c');
  ASSERT_EQ(write_page_edit_file(&job, 1, text.data(), bold.data(), W, H, 2, 3), 0);
  ASSERT_EQ(write_page_edit_file(&job, 2, text.data(), text.data(), W, H - 1, 0, -1), 0);
  std::string plain = ReadFile(dir->file(PageFileName()));

  PrintoutKey key{1, 10, 12, 12, 2024};
  EXPECT_EQ(PrintoutExists(&key), 0);
  ASSERT_EQ(close_tmp_edit_file(&key, 0), 0);
  ASSERT_EQ(PrintoutExists(&key), 1);
  std::string stored = ReadFile(dir->file("1A00012C.B24"));
  EXPECT_EQ(stored.substr(0, 312), plain.substr(0, 312));
  EXPECT_LT(stored.size(), plain.size() / 2);

  PrintJob back{};
  ASSERT_EQ(PageFileOpenStored(&key, &back), 0);
  EXPECT_EQ(std::memcmp(&back, &job, sizeof job), 0);
  EXPECT_EQ(ReadFile(dir->file(PageFileName())), plain);
  std::vector<char> t(W * H), b(W * H);
  int w, h, lf, m;
  ASSERT_EQ(PageFileReadPage(1, t.data(), b.data(), &w, &h, &lf, &m), 0);
  EXPECT_EQ(std::string(b.data(), b.size()), bold);
  EXPECT_EQ(lf, 2);
  EXPECT_EQ(m, 3);

  // Saved again: the old copy stays as the backup with '~' in the extension.
  ASSERT_EQ(close_tmp_edit_file(&key, 0), 0);
  EXPECT_TRUE(std::filesystem::exists(dir->file("1A00012C.~24")));
  EXPECT_EQ(ReadFile(dir->file("1A00012C.B24")), stored);
}

TEST_F(PreviewTest, AStoredPrintoutThatCannotBeReplacedKeepsItsPreviousCopy) {
  PrintoutKey key{2, 5, 1, 3, 2023};
  PrintJob job = Header(4, 1);
  ASSERT_EQ(open_tmp_edit_file(&job), 0);
  ASSERT_EQ(Write(&job, 1, {"old"}, 4), 0);
  ASSERT_EQ(close_tmp_edit_file(&key, 0), 0);
  std::string old = ReadFile(dir->file("25000013.B23"));
  // The backup name is taken by a folder that cannot be removed.
  std::filesystem::create_directory(dir->file("25000013.~23"));
  quiltest::WriteFile(dir->file("25000013.~23/x"), "x");

  job = Header(4, 1);
  ASSERT_EQ(open_tmp_edit_file(&job), 0);
  std::string tmp = PageFileName();
  ASSERT_EQ(Write(&job, 1, {"new"}, 4), 0);
  ui->shown.clear();
  EXPECT_EQ(close_tmp_edit_file(&key, 0), -1);
  EXPECT_NE(ui->all().find("Zmiana nazwy pliku"), std::string::npos);
  EXPECT_EQ(ReadFile(dir->file("25000013.B23")), old);
  EXPECT_FALSE(std::filesystem::exists(dir->file(tmp)));  // deleted in every case
}

// ---- the page editor -------------------------------------------------------------------------

TEST_F(PreviewTest, EditorWritesTextBoldAndFramesAndMovesByWords) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::string text, bold;  // the first row of each layer afterwards
  };
  const Case cases[] = {
      {"typing", {'x', 'y', kKeyEsc}, "xyfa beta ", "          "},
      {"bold entry blanks the text", {kKeyF6, 'Q', kKeyF6, 'r', kKeyEsc}, " rfa beta ", "Q         "},
      {"backspace and delete", {kKeyEnd, kKeyBackspace, kKeyBackspace, kKeyHome, kKeyDel, kKeyEsc},
       " lfa bet  ", "          "},
      {"word jumps", {kKeyCtrlRight, '#', kKeyCtrlLeft, kKeyCtrlLeft, '@', kKeyEsc}, "@lfa #eta ", "          "},
      {"frames follow the direction", {kKeyF7, '7', '-', '9', 'x', kKeyEsc}, "\xDA\xC4\xBF" "a beta ", "          "},
      {"frame corner turns down", {kKeyF7, '9', '/', kKeyEsc}, "\xBFlfa beta ", "          "},
  };
  for (const Case& c : cases) {
    std::string text = "alfa beta second row", bold(20, ' ');
    text.resize(20, ' ');
    for (int k : c.keys) Key(k);
    int key = edytuj_memory(text.data(), bold.data(), 2, 10, "Strona", 1, 1, 1);
    EXPECT_EQ(key, kKeyEsc) << c.what;
    EXPECT_EQ(text.substr(0, 10), c.text) << c.what;
    EXPECT_EQ(bold.substr(0, 10), c.bold) << c.what;
  }
  // The frame corner '9' turned the move downwards: '/' went to the second row.
  std::string text(20, ' '), bold(20, ' ');
  for (int k : std::vector<int>{kKeyF7, '9', '/', kKeyEsc}) Key(k);
  edytuj_memory(text.data(), bold.data(), 2, 10, "Strona", 1, 1, 1);
  EXPECT_EQ(static_cast<unsigned char>(text[10]), 179);
  // A page without rows or width is refused at once.
  EXPECT_EQ(edytuj_memory(text.data(), bold.data(), 0, 10, "x", 1, 1, 1), -1);
  EXPECT_EQ(edytuj_memory(text.data(), bold.data(), 2, 0, "x", 1, 1, 1), -1);
  // Read only: typing changes nothing.
  for (int k : std::vector<int>{'z', kKeyF6, 'z', kKeyEsc}) Key(k);
  edytuj_memory(text.data(), bold.data(), 2, 10, "x", 1, 1, 0);
  EXPECT_EQ(text.find('z'), std::string::npos);
}

TEST_F(PreviewTest, EditorIgnoresPageKeysPastTheFirstAndLastPage) {
  std::string text(20, 'a'), bold(20, ' ');
  struct Case {
    int page, pages;
    std::vector<int> keys;
    int result;
  };
  const Case cases[] = {
      {1, 2, {kKeyCtrlPgUp, kKeyEsc}, kKeyEsc},
      {2, 2, {kKeyCtrlPgDn, kKeyEsc}, kKeyEsc},
      {1, 2, {kKeyCtrlPgDn}, kKeyCtrlPgDn},
      {2, 2, {kKeyCtrlPgUp}, kKeyCtrlPgUp},
      {1, 1, {kKeyF2}, kKeyF2},
  };
  for (const Case& c : cases) {
    for (int k : c.keys) Key(k);
    EXPECT_EQ(edytuj_memory(text.data(), bold.data(), 2, 10, "T", c.page, c.pages, 1), c.result)
        << c.page << "/" << c.pages;
    platform::HeadlessClearScript();
  }
}

// ---- the preview ------------------------------------------------------------------------------

TEST_F(PreviewTest, PreviewShowsEditsAndPrintsThePagesThroughThePrintJob) {
  constexpr int W = 30, H = 40;
  PrintJob job = Header(W, H, "Polecenie");
  ASSERT_EQ(open_tmp_edit_file(&job), 0);
  std::vector<std::string> rows1(H, "");
  rows1[0] = "Strona pierwsza";
  rows1[H - 1] = "Koniec pierwszej";
  ASSERT_EQ(Write(&job, 1, rows1, W, "       P"), 0);
  ASSERT_EQ(Write(&job, 2, {"Strona druga", "Suma 12,50"}, W), 0);
  ASSERT_EQ(init_prn(nullptr, "TST", "Polecenie", W, kPrnCharacterOnly), 0);
  env->copiesLeft = 0;

  // Page 1: a snapshot, PgDn scrolls the window down the page, a snapshot;
  // Ctrl+PgDn to page 2, a snapshot, type over its first letter; F2 prints.
  Snap();
  Key(kKeyPgDn);
  Snap();
  Key(kKeyPgDn);
  Snap();
  Key(kKeyCtrlPgDn);
  Snap();
  Key('Z');
  Key(kKeyF2);
  EXPECT_EQ(edytuj_i_drukuj(&job, job.pageCount, "Polecenie", -1, 0), 0);
  ASSERT_EQ(Snapshots().size(), 4u);
  auto l0 = screentest::Lines(Snapshots()[0]);
  EXPECT_NE(l0[1].find("Polecenie - str.1/2"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(l0[2].find("Strona Pierwsza"), std::string::npos) << Snapshots()[0];
  EXPECT_EQ(Snapshots()[0].find("Koniec pierwszej"), std::string::npos);
  // PgDn moves by a window height (25 rows): first off the top, then the
  // last row comes into view.
  EXPECT_EQ(Snapshots()[1].find("Strona Pierwsza"), std::string::npos) << Snapshots()[1];
  EXPECT_EQ(Snapshots()[1].find("Koniec pierwszej"), std::string::npos) << Snapshots()[1];
  EXPECT_NE(Snapshots()[2].find("Koniec pierwszej"), std::string::npos) << Snapshots()[2];
  EXPECT_NE(Snapshots()[3].find("Polecenie - str.2/2"), std::string::npos) << Snapshots()[3];
  EXPECT_NE(Snapshots()[3].find("Suma 12,50"), std::string::npos);
  // The edit went back into the page file.
  EXPECT_EQ(Page(2).substr(0, 12), "Ztrona druga");
  ASSERT_EQ(deinit_prn(), 0);
  std::string out = SpoolJob();
  EXPECT_NE(out.find("Ztrona druga"), std::string::npos);
  EXPECT_NE(out.find("Koniec pierwszej"), std::string::npos);
  EXPECT_EQ(Count(out, "Suma 12,50"), 1);
}

// A page wider than the screen: the preview shows it below its line feeds
// and right of its margin, as the printer puts it, and End, Home and the
// arrows scroll it sideways to its last column and back.  A margin of -1
// is the margin of the print settings.
TEST_F(PreviewTest, TheViewScrollsSidewaysOverTheWholeWidthAndShowsThePageShifts) {
  constexpr int W = 129;
  PrintJob job = Header(W, 3, "Szeroki");
  ASSERT_EQ(open_tmp_edit_file(&job), 0);
  std::string text(W * 3, ' '), bold(W * 3, ' ');
  text.replace(0, 6, "Lewy 1");
  text.replace(W - 8, 8, "prawy 29");
  text.replace(W + 110, 10, "kwadrat 5:");
  bold[W + 120] = 'X';
  ASSERT_EQ(write_page_edit_file(&job, 1, text.data(), bold.data(), W, 3, 2, 4), 0);
  ASSERT_EQ(write_page_edit_file(&job, 2, text.data(), bold.data(), W, 3, 0, -1), 0);
  ASSERT_EQ(init_prn(nullptr, "TST", "Szeroki", W, kPrnCharacterOnly), 0);
  Printer.leftMargin = 3;
  Snap();
  Key(kKeyEnd);
  Snap();
  Key(kKeyHome);
  Snap();
  for (int i = 0; i < 80; ++i) Key(kKeyRight);
  Snap();
  Key(kKeyCtrlPgDn);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(edytuj_i_drukuj(&job, job.pageCount, "Szeroki", -1, 0), 1);
  ASSERT_EQ(Snapshots().size(), 5u);
  // The window's content starts at row 2, column 1 of the 80-column screen.
  auto at = [](const std::string& shot, int row, int col, const std::string& what) {
    std::vector<std::string> lines = screentest::Lines(shot);
    std::string line = lines.at(static_cast<std::size_t>(row));
    // Columns of the screen: one code point each.
    std::u32string wide;
    for (std::size_t i = 0; i < line.size();) {
      unsigned char c = static_cast<unsigned char>(line[i]);
      int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      wide += static_cast<char32_t>(c);
      i += static_cast<std::size_t>(n);
      if (n > 1) wide.back() = U'?';
    }
    std::string got;
    for (std::size_t i = 0; i < what.size() && static_cast<std::size_t>(col) + i < wide.size(); ++i)
      got += static_cast<char>(wide[static_cast<std::size_t>(col) + i]);
    return got == what;
  };
  const std::vector<std::string>& s = Snapshots();
  // At the start: two blank rows, four blank columns, then the page.
  EXPECT_TRUE(at(s[0], 2, 1, std::string(78, ' '))) << s[0];
  EXPECT_TRUE(at(s[0], 3, 1, std::string(78, ' '))) << s[0];
  EXPECT_TRUE(at(s[0], 4, 1, "    Lewy 1 ")) << s[0];
  EXPECT_EQ(s[0].find("prawy 29"), std::string::npos) << s[0];
  // End: the page's last column at the window's last column.
  EXPECT_TRUE(at(s[1], 4, 71, "prawy 29")) << s[1];
  EXPECT_TRUE(at(s[1], 5, 60, "kwadrat 5:X")) << s[1];
  EXPECT_EQ(s[1].find("Lewy 1"), std::string::npos) << s[1];
  // Home: the margin again.
  EXPECT_TRUE(at(s[2], 4, 1, "    Lewy 1 ")) << s[2];
  // Right past the window's edge scrolls by the columns passed: 80 steps
  // from the page's first column, the view starts 7 columns on.
  EXPECT_TRUE(at(s[3], 4, 1, "y 1 ")) << s[3];
  // Page 2: no line feeds, the settings' margin of three columns.
  EXPECT_TRUE(at(s[4], 2, 1, "   Lewy 1 ")) << s[4];
}

TEST_F(PreviewTest, EscInThePreviewPrintsNothing) {
  PrintJob job = Header(10, 2);
  ASSERT_EQ(open_tmp_edit_file(&job), 0);
  ASSERT_EQ(Write(&job, 1, {"Jeden"}, 10), 0);
  ASSERT_EQ(init_prn(nullptr, "TST", "T", 10, kPrnCharacterOnly), 0);
  Key(kKeyEsc);
  EXPECT_EQ(edytuj_i_drukuj(&job, job.pageCount, "T", -1, 0), 1);
  deinit_prn();
  EXPECT_EQ(SpoolJob().find("Jeden"), std::string::npos);
}

TEST_F(PreviewTest, CopiesPrintThePagesOneTimeMoreAndTheRangeLimitsThem) {
  struct Case {
    int copies, first, last;
    int ones, twos;
  };
  const Case cases[] = {{0, -1, 0, 1, 1}, {2, -1, 0, 3, 3}, {0, 2, 2, 0, 1}};
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir->file("spool"));
    PrintJob job = Header(10, 1);
    ASSERT_EQ(open_tmp_edit_file(&job), 0);
    ASSERT_EQ(Write(&job, 1, {"Pierwsza"}, 10), 0);
    ASSERT_EQ(Write(&job, 2, {"Druga"}, 10), 0);
    ASSERT_EQ(init_prn(nullptr, "TST", "T", 10, kPrnCharacterOnly), 0);
    env->copiesLeft = c.copies;
    EXPECT_EQ(nieedytuj_i_drukuj(&job, job.pageCount, c.first, c.last), 0);
    ASSERT_EQ(deinit_prn(), 0);
    close_tmp_edit_file(nullptr, 1);
    std::string out = SpoolJob();
    EXPECT_EQ(Count(out, "Pierwsza"), c.ones) << c.copies;
    EXPECT_EQ(Count(out, "Druga"), c.twos) << c.copies;
  }
}

TEST_F(PreviewTest, StoredPrintoutIsShownPrintedAndStoredBack) {
  PrintoutKey key{4, 2, 17, 5, 2024};
  // No stored copy: a warning, result 0.
  EXPECT_EQ(edytuj_i_drukuj_archiwum(nullptr, &key, "TST", "Archiwum", kPrnCharacterOnly), 0);
  EXPECT_NE(ui->all().find("Brak zbioru archiwalnego !"), std::string::npos);

  PrintJob job = Header(12, 2, "Archiwum");
  std::snprintf(job.subtitle, sizeof job.subtitle, "Data opracowania - 01.01.2000");
  ASSERT_EQ(open_tmp_edit_file(&job), 0);
  ASSERT_EQ(Write(&job, 1, {"Wpis"}, 12), 0);
  ASSERT_EQ(close_tmp_edit_file(&key, 0), 0);
  std::string name = "42000175.B24";
  std::string first = ReadFile(dir->file(name));

  // Esc, then Esc to the question: not stored back, result -1.
  Key(kKeyEsc);
  ui->answers = {27};
  EXPECT_EQ(edytuj_i_drukuj_archiwum(nullptr, &key, "TST", "Archiwum", kPrnCharacterOnly), -1);
  EXPECT_EQ(ReadFile(dir->file(name)), first);

  // Edited, Esc, answered 'T': stored with today's date in the subtitle.
  Key('X');
  Key(kKeyEsc);
  ui->answers = {'T'};
  EXPECT_EQ(edytuj_i_drukuj_archiwum(nullptr, &key, "TST", "Archiwum", kPrnCharacterOnly), 0);
  EXPECT_NE(ui->all().find("Czy zapisać do archiwum ?"), std::string::npos);
  char today[9];
  TodayAsDateText(today);
  std::string date = std::string(today + 6, 2) + "." + std::string(today + 4, 2) + "." + std::string(today, 4);
  PrintJob back{};
  ASSERT_EQ(PageFileOpenStored(&key, &back), 0);
  EXPECT_EQ(std::string(back.subtitle), "Data opracowania - " + date);
  EXPECT_EQ(Page(1).substr(0, 4), "Xpis");
  close_tmp_edit_file(nullptr, 1);

  // F2: printed through a job of its own, and stored back.
  std::filesystem::remove_all(dir->file("spool"));
  Key(kKeyF2);
  EXPECT_EQ(edytuj_i_drukuj_archiwum(nullptr, &key, "TST", "Archiwum", kPrnCharacterOnly), 0);
  EXPECT_NE(SpoolJob().find("Xpis"), std::string::npos);
  EXPECT_EQ(PageFileIsOpen(), 0);
}

TEST_F(PreviewTest, NotesAreOnePageStoredUnderTheirKeyAndWaitForAnOpenJob) {
  // While a print job is open nothing happens.
  ASSERT_EQ(init_prn(nullptr, "TST", "T", 10, kPrnCharacterOnly), 0);
  Key('N');
  Key(kKeyF2);
  EXPECT_EQ(edytuj_i_drukuj_notes("Biuro", "NOT", 3, 2025), 0);
  EXPECT_FALSE(std::filesystem::exists(dir->file("33000001.B25")));
  EXPECT_EQ(platform::HeadlessScriptLength(), 2);
  platform::HeadlessClearScript();
  deinit_prn();
  std::filesystem::remove_all(dir->file("spool"));

  // A new note: typed, F2 prints it and stores it.
  Snap();
  uitest::Type("Notatka");
  Key(kKeyF2);
  EXPECT_EQ(edytuj_i_drukuj_notes("Biuro", "NOT", 3, 2025), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_NE(Snapshots()[0].find("Notes - Biuro"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(SpoolJob().find("Notatka"), std::string::npos);
  PrintoutKey key{3, 3, 0, 1, 2025};
  PrintJob back{};
  ASSERT_EQ(PageFileOpenStored(&key, &back), 0);
  EXPECT_EQ(back.pageWidth, 132);
  EXPECT_EQ(back.pageHeight, 60);
  EXPECT_EQ(back.pageCount, 1);
  EXPECT_STREQ(back.title, "Notes - Biuro");
  EXPECT_EQ(Page(1).substr(0, 8), "Notatka ");
  close_tmp_edit_file(nullptr, 1);
}

}  // namespace
