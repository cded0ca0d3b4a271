#include "env/print/printer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "env/print/render/raster.h"
#include "env/program/ui_hooks.h"
#include "env/text/cp_literal.h"
#include "platform/print.h"
#include "tests/env/print/print_fixture.h"

using printtest::ExpectGolden;
using printtest::g_setup;
using printtest::PrintTest;
using quiltest::ReadFile;
using quiltest::WriteFile;

namespace QUIL_FILE_SCOPE {

constexpr int kWidth = 24;

// Two rows per page: a text with Polish letters and frame characters, and a
// row whose first word is printed bold.
std::string PageRows(int page) {
  std::string row1 = std::string("Strona ") + char('0' + page) + " " + "ĄćŁóż"_cp + "\xC9\xCD\xBB\xB3\xC4\xDA";
  std::string row2 = "Suma  12,50";
  row1.resize(kWidth, ' ');
  row2.resize(kWidth, ' ');
  return row1 + row2;
}
std::string PageMask() {
  std::string m1(kWidth, ' '), m2(kWidth, ' ');
  m2.replace(0, 4, "Suma");
  return m1 + m2;
}

// Five pages through one job, each ended with a form feed; returns 0 or
// the failing step.
int PrintFivePages(int flags) {
  if (init_prn(nullptr, "TST", "Test", kWidth, flags) != 0) return 1;
  std::string mask = PageMask();
  for (int page = 1; page <= 5; ++page) {
    Printer.currentPage = page;
    std::string rows = PageRows(page);
    if (print_lines(rows.data(), mask.data(), kWidth, 0, 2, 0, -1) != 0) return 2;
    if (drukuj_form_feed() != 0) return 3;
  }
  return deinit_prn() == 0 ? 0 : 4;
}

struct KindCase {
  int kind;
  int charset;
  const char* golden;
};

class PrinterKinds : public PrintTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PrinterKinds, RawStreamThroughTheSpoolFolderMatchesItsGoldenFile) {
  const KindCase& c = GetParam();
  WriteFile(dir->file("courn.fnt"), "<courn>");
  WriteFile(dir->file("courb.fnt"), "<courb>");
  WriteFile(dir->file("lport.fnt"), "<lport>");
  g_setup.kind = c.kind;
  g_setup.polishCharset = c.charset;
  g_setup.bold = 1;
  g_setup.fromPage = 3;
  g_setup.toPage = 4;
  int flags = kPrnCharacterOnly | (c.kind % 2 == 0 ? kPrnNormalPitch : 0);
  ASSERT_EQ(PrintFivePages(flags), 0);
  std::string out = SpoolJob();
  ExpectGolden(c.golden, out);
  // The page filter: only pages 3 and 4, yet the initialisation and the reset.
  EXPECT_NE(out.find("Strona 3"), std::string::npos);
  EXPECT_NE(out.find("Strona 4"), std::string::npos);
  for (const char* other : {"Strona 1", "Strona 2", "Strona 5"}) EXPECT_EQ(out.find(other), std::string::npos) << other;
  bool pcl = c.kind == kPrnHpLaser || c.kind == kPrnHpDeskJet;
  std::string reset = pcl ? "\033E" : "\x12\033H";
  EXPECT_EQ(out.substr(out.size() - reset.size()), reset);
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, PrinterKinds,
    ::testing::Values(KindCase{0, 2, "epson9_latin2.bin"}, KindCase{1, 3, "epson24_iso.bin"},
                      KindCase{2, 0, "escp2_plain.bin"}, KindCase{3, 1, "ibm9_mazovia.bin"},
                      KindCase{4, 2, "ibm24_latin2.bin"}, KindCase{5, 0, "ibmpro_plain.bin"},
                      KindCase{6, 1, "hplaser.bin"}, KindCase{7, 2, "deskjet_latin2.bin"},
                      KindCase{8, 3, "escpraster_iso.bin"}),
    [](const auto& info) { return std::string(info.param.golden).substr(0, std::strlen(info.param.golden) - 4); });

TEST_F(PrintTest, InitialisationBoldAndLettersOfTheEscPKinds) {
  g_setup.kind = kPrnEpson9;
  g_setup.polishCharset = 2;  // Latin 2
  g_setup.bold = 1;
  ASSERT_EQ(init_prn(nullptr, "TST", nullptr, kWidth, kPrnCharacterOnly | kPrnNormalPitch), 0);
  std::string rows = PageRows(1), mask = PageMask();
  ASSERT_EQ(print_lines(rows.data(), mask.data(), kWidth, 0, 2, 1, 2), 0);
  ASSERT_EQ(deinit_prn(), 0);
  std::string out = SpoolJob();
  // ESC P first; Ą ć Ł ó ż in code page 852; the double frame corner becomes
  // a single one and then '-' for the printer without frames.
  std::string expectRow1 = "\r\n  Strona 1 \xA4\x86\x9D\xA2\xBE-\xCD-|--\r  \033G\033H\r\n";
  EXPECT_EQ(out.substr(0, 2), "\033P");
  EXPECT_NE(out.find(expectRow1), std::string::npos);
  // The bold row: text, CR, margin, ESC G, the bold part, ESC H, CRLF.
  EXPECT_NE(out.find("  Suma  12,50\r  \033GSuma\033H\r\n"), std::string::npos);
  EXPECT_EQ(PrnLineMargin(), 2);
}

// A text page goes out once and again for each further copy, each after
// the top margin and ended by a form feed.
TEST_F(PrintTest, ATextPageIsPrintedOncePerCopy) {
  g_setup.kind = kPrnEpson9;
  ASSERT_EQ(init_prn(nullptr, "TST", nullptr, kWidth, kPrnCharacterOnly | kPrnNormalPitch), 0);
  env->copiesLeft = 2;
  Printer.topMargin = 1;
  std::string rows = PageRows(1);
  ASSERT_EQ(PrintTextPageCopies(rows.data(), nullptr, kWidth, 2), 0);
  EXPECT_EQ(env->copiesLeft, 0);
  ASSERT_EQ(deinit_prn(), 0);
  const std::string out = SpoolJob();
  int pages = 0, feeds = 0;
  for (std::size_t at = out.find("Suma  12,50"); at != std::string::npos; at = out.find("Suma  12,50", at + 1)) ++pages;
  for (std::size_t at = out.find("\r\f"); at != std::string::npos; at = out.find("\r\f", at + 1)) ++feeds;
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(feeds, 3);
}

TEST_F(PrintTest, ConvStrFollowsTheCharsetAndTheKind) {
  struct Case {
    int kind, charset;
    std::string expect;
  } cases[] = {
      {kPrnEpson24, 0, "AcLoz|"},                          // base letters, frames as ASCII
      {kPrnEpson24, 1, std::string("ĄćŁóż"_cp) + "|"},     // Mazovia stays
      {kPrnIbm9, 3, "\xA1\xE6\xA3\xF3\xBF\xB3"},          // ISO Latin 2, frames kept
      {kPrnHpLaser, 2, std::string("ĄćŁóż"_cp) + "\xB3"},  // the laser converts nothing
  };
  WriteFile(dir->file("lport.fnt"), "<lport>");
  for (const Case& c : cases) {
    g_setup.kind = c.kind;
    g_setup.polishCharset = c.charset;
    ASSERT_EQ(init_prn(nullptr, "TST", nullptr, 10, kPrnCharacterOnly), 0) << c.kind;
    std::string text = std::string("ĄćŁóż"_cp) + "\xB3";
    conv_str(text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(text, c.expect) << "kind " << c.kind << " charset " << c.charset;
    deinit_prn();
  }
}

TEST_F(PrintTest, LaserResendsTheMotionIndexAfterEveryFormFeed) {
  WriteFile(dir->file("lport.fnt"), "<lport>");
  g_setup.kind = kPrnHpLaser;
  ASSERT_EQ(init_prn(nullptr, "TST", nullptr, 10, kPrnCharacterOnly), 0);
  ASSERT_EQ(fwrite_spec_maxstring("a\fb\fc", 1), 0);
  ASSERT_EQ(deinit_prn(), 0);
  EXPECT_EQ(SpoolJob(), "<lport>\033&l26a0L\033&k7.0Ha\f\033&k7.0Hb\f\033&k7.0Hc\033E");
}

TEST_F(PrintTest, DeskJetResendsItsInitialisationAndPageSizeAfterAFormFeed) {
  g_setup.kind = kPrnHpDeskJet;
  g_setup.polishCharset = 0;
  ASSERT_EQ(init_prn(nullptr, "TST", nullptr, 10, kPrnCharacterOnly | kPrnNormalPitch), 0);
  ASSERT_EQ(fwrite_spec_maxstring("a\fb", 1), 0);
  ASSERT_EQ(deinit_prn(), 0);
  std::string init = "\033E\033&l0O\033(10U\033(s0p10h12v0s0b1t1Q\033&k0W\033&l2E\033&l26a0L";
  EXPECT_EQ(SpoolJob(), init + "a\f" + init + "b\033E");
}

TEST_F(PrintTest, CanonIsRefusedForCharacterOutput) {
  g_setup.kind = kPrnCanon;
  EXPECT_EQ(init_prn(nullptr, "TST", nullptr, 10, kPrnCharacterOnly), -1);
  EXPECT_NE(ui->all().find("CANON - Extended"), std::string::npos);
  EXPECT_NE(ui->all().find("Brak możliwości wydruku w trybie znakowym !"), std::string::npos);
  EXPECT_EQ(PrnIdle(), 1);
  EXPECT_EQ(deinit_prn(), 0);
}

TEST_F(PrintTest, PrintFileNamePromptRefusedCreatesNoFile) {
  g_setup.toFile = 1;
  EXPECT_EQ(init_prn(nullptr, "TST", nullptr, 10, kPrnCharacterOnly), -1);
  EXPECT_FALSE(std::filesystem::exists(dir->file("win.prn")));
  EXPECT_FALSE(std::filesystem::exists(dir->file("spool")));
}

TEST_F(PrintTest, PrintFileTakesTheNameTyped) {
  g_setup.toFile = 1;
  ui->inputs = {"raport.prn"};
  ASSERT_EQ(init_prn(nullptr, "TST", nullptr, 10, kPrnCharacterOnly | kPrnNormalPitch), 0);
  drukuj("abc");
  ASSERT_EQ(deinit_prn(), 0);
  EXPECT_STREQ(Printer.outputFileName, "raport.prn");
  EXPECT_EQ(ReadFile(dir->file("raport.prn")), "\033Pabc\x12\033H");
}

TEST_F(PrintTest, OwnerNamePrintsOneLineWhenTheSecondIsEmpty) {
  std::strcpy(env->firmName1, "Firma ŁÓDŹ"_cp);
  env->firmName2[0] = 0;
  g_setup.polishCharset = 0;
  ASSERT_EQ(init_prn(nullptr, "TST", nullptr, 10, kPrnCharacterOnly | kPrnNormalPitch), 0);
  Printer.leftMargin = 1;
  ASSERT_EQ(drukuj_nazwa_wlasciciela(), 0);
  ASSERT_EQ(deinit_prn(), 0);
  EXPECT_EQ(SpoolJob(), "\033P Firma LODZ\r\n\x12\033H");
}

TEST_F(PrintTest, RowsWiderThanTheLineBufferAreCutNotOverrun) {
  std::string row(700, 'x');
  ASSERT_EQ(init_prn(nullptr, "TST", nullptr, 10, kPrnCharacterOnly | kPrnNormalPitch), 0);
  ASSERT_EQ(print_lines(row.data(), nullptr, 700, 0, 1, 0, 0), 0);
  ASSERT_EQ(deinit_prn(), 0);
  EXPECT_EQ(SpoolJob(), "\033P" + std::string(600, 'x') + "\r\n\x12\033H");
}

TEST_F(PrintTest, CapturingJobDropsControlSequencesAndPrintsNoOverprint) {
  g_setup.variant = 0;  // "- Graficzny"
  g_setup.bold = 1;
  ASSERT_EQ(init_prn(nullptr, "TST", nullptr, kWidth, 0), 0);
  EXPECT_EQ(PrnCapturing(), 1);
  std::string rows = PageRows(1), mask = PageMask();
  ASSERT_EQ(fwrite_spec("\033E", 2, 0), 0);
  ASSERT_EQ(print_lines(rows.data(), mask.data(), kWidth, 0, 2, 0, 0), 0);
  // Nothing converted while capturing: the letters stay Mazovia.
  std::string text = "Ą"_cp;
  conv_str(text.data(), 1);
  EXPECT_EQ(text, "Ą"_cp);
}

// A raw job for a named printer goes through `lp` as a started process: a
// name with shell characters stays one argument, and a job that CUPS does
// not take is reported as failed, not as printed.
TEST_F(PrintTest, NamedPrinterThatCupsRefusesFailsTheJob) {
  g_setup.printer = "nosuch; touch pwned";
  ASSERT_EQ(init_prn(nullptr, "TST", nullptr, 10, kPrnCharacterOnly | kPrnNormalPitch), 0);
  drukuj("abc");
  EXPECT_EQ(deinit_prn(), -1);
  EXPECT_FALSE(std::filesystem::exists(dir->file("pwned")));
  EXPECT_NE(ui->all().find("Wydruk zakończony niepoprawnie."), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir->file("spool")));
}

// A print that was refused or failed says so, leaves no file behind (the
// print file, Wydruk.prn, a spool file, the pages) and is never reported as
// saved: a station without its fonts, and a job the caller refuses before it
// prints anything (the 10-inch printer in character mode).
TEST_F(PrintTest, ARefusedOrFailedPrintLeavesNoFileAndIsNotReportedSaved) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    int kind, variant, toFile;
    bool fonts;         // the printer fonts are in the program folder
    bool writes;        // the caller prints a line
    int initRc, endRc;
    const char* said;   // what the user is told ("" nothing)
  } cases[] = {
      {"laser to disk without its fonts", kPrnHpLaser, 1, 1, false, true, -1, 0, "Brak pliku czcionki lport.fnt"},
      {"laser to the spool folder without its fonts", kPrnHpLaser, 1, 0, false, true, -1, 0,
       "Brak pliku czcionki lport.fnt"},
      {"character job to disk refused before it printed", kPrnHpLaser, 1, 1, true, false, 0, 0, ""},
      {"character job to the spool folder refused before it printed", kPrnEpson9, 1, 0, true, false, 0, 0, ""},
      {"graphic job to disk without its fonts", kPrnHpLaser, 0, 1, false, true, 0, -1,
       "Wydruk zakończony niepoprawnie."},
      {"graphic job to disk refused before it printed", kPrnHpLaser, 0, 1, true, false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir->path())) fs::remove_all(e.path());
    if (c.fonts) InstallFonts();
    g_setup = printtest::Setup{};
    g_setup.kind = c.kind;
    g_setup.variant = c.variant;
    g_setup.toFile = c.toFile;
    ui->shown.clear();
    ui->inputs = {c.variant == 0 ? "strony.pbm" : "raport.prn"};
    ASSERT_EQ(init_prn(nullptr, "TST", "Test", 40, c.variant == 0 ? 0 : kPrnCharacterOnly), c.initRc);
    if (c.initRc == 0) {
      if (c.writes) EXPECT_EQ(drukuj("Zestawienie"), 0);
      EXPECT_EQ(deinit_prn(), c.endRc);
    }
    std::set<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(dir->path()))
      if (e.is_regular_file() && e.path().extension() != ".fnt") left.insert(e.path().string());
    EXPECT_TRUE(left.empty()) << *left.begin();
    EXPECT_EQ(ui->all().find("zapisano"), std::string::npos) << ui->all();
    int boxes = 0;
    for (const quiltest::Shown& e : ui->shown) boxes += e.kind == "box";
    if (*c.said) EXPECT_NE(ui->all().find(c.said), std::string::npos) << ui->all();
    else EXPECT_EQ(boxes, 0) << ui->all();
    deinit_prn();
  }
}

// A job the caller fills with control sequences alone (a raster of the
// needle printers) is a print: it is delivered and reported.
TEST_F(PrintTest, AJobOfControlSequencesAloneIsDelivered) {
  g_setup.toFile = 1;
  ui->inputs = {"rastr.prn"};
  ASSERT_EQ(init_prn(nullptr, "TST", nullptr, 10, kPrnCharacterOnly | kPrnNormalPitch), 0);
  ASSERT_EQ(fwrite_spec("\033*\002\001\000\377", 6, 0), 0);
  ASSERT_EQ(deinit_prn(), 0);
  EXPECT_EQ(ReadFile(dir->file("rastr.prn")), std::string("\033P\033*\002\001\000\377\x12\033H", 11));
  EXPECT_NE(ui->all().find("Wydruk zapisano w pliku:"), std::string::npos) << ui->all();
}

// Each station prints into a print file of its own, named with its code,
// and the message names that file: two stations printing into one folder at
// once give two files, each whole.  The stations are this program run twice
// (the disabled test below) over the folder QUIL_STATION_TOP.
constexpr int kStationPages = 300;

TEST_F(PrintTest, DISABLED_StationPrintsPagesIntoTheFileItIsOffered) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  const char* code = std::getenv("QUIL_STATION");
  ASSERT_TRUE(top && code);
  std::filesystem::current_path(top);
  std::snprintf(env->stationOption, sizeof env->stationOption, "-#%s", code);
  env->printFilesInProgramDir = 'N';
  // The name offered is taken as it stands, and a file of that name is
  // overwritten as a user would answer.
  EnvUiHooks()->inputLine = [](const char*, char*, int) { return 13; };
  ui->answers = {'T', 'T', 'T'};
  std::ofstream(std::string(top) + "/ready" + code) << "1";
  for (int i = 0; i < 2400 && !std::filesystem::exists(std::string(top) + "/go"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  g_setup.toFile = 1;
  ASSERT_EQ(init_prn(nullptr, "TST", "Test", 40, kPrnCharacterOnly | kPrnNormalPitch), 0);
  for (int page = 1; page <= kStationPages; ++page) {
    for (int line = 1; line <= 20; ++line) {
      std::string text = std::string("stacja ") + code + " strona " + std::to_string(page) + " wiersz " +
                         std::to_string(line);
      ASSERT_EQ(drukuj(text.c_str()), 0);
      ASSERT_EQ(drukuj_line_feed(1), 0);
    }
    ASSERT_EQ(drukuj_form_feed(), 0);
  }
  ASSERT_EQ(deinit_prn(), 0);
  std::string said = ui->all();
  std::size_t at = said.find("Wydruk zapisano w pliku:\n");
  ASSERT_NE(at, std::string::npos) << said;
  std::string named = said.substr(at + std::strlen("Wydruk zapisano w pliku:\n"));
  named.erase(std::remove(named.begin(), named.end(), '\n'), named.end());
  std::ofstream(std::string(top) + "/named" + code + ".tmp") << named;
  std::filesystem::rename(std::string(top) + "/named" + code + ".tmp", std::string(top) + "/named" + code);
}

TEST_F(PrintTest, TwoStationsPrintingAtOnceGetAWholeFileEach) {
  namespace fs = std::filesystem;
  const std::string top = dir->path();
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  for (const char* code : {"01", "02"})
    ASSERT_EQ(quiltest::Run("QUIL_STATION_TOP=" + top + " QUIL_STATION=" + code + " " + self +
                            " --gtest_also_run_disabled_tests"
                            " --gtest_filter=PrintTest.DISABLED_StationPrintsPagesIntoTheFileItIsOffered > " +
                            top + "/out" + code + " 2>&1 &"),
              0);
  ASSERT_EQ(quiltest::Run(quiltest::ShellWaitForFiles({top + "/ready01", top + "/ready02"}, 90)), 0);
  quiltest::WriteFile(top + "/go", "1");
  ASSERT_EQ(quiltest::Run(quiltest::ShellWaitForFiles({top + "/named01", top + "/named02"}, 60)), 0)
      << ReadFile(top + "/out01") << ReadFile(top + "/out02");
  std::set<std::string> files;
  for (const char* code : {"01", "02"}) {
    SCOPED_TRACE(code);
    const std::string named = ReadFile(top + "/named" + code);
    EXPECT_EQ(named, top + "/win" + code + ".prn");
    files.insert(named);
    // The whole job of this station, and nothing of the other one.
    const std::string other = std::string("stacja ") + (code[1] == '1' ? "02" : "01");
    const std::string bytes = ReadFile(named);
    EXPECT_EQ(bytes.find(other), std::string::npos);
    std::string expected = "\033P";
    for (int page = 1; page <= kStationPages; ++page) {
      for (int line = 1; line <= 20; ++line)
        expected += std::string("stacja ") + code + " strona " + std::to_string(page) + " wiersz " +
                    std::to_string(line) + "\r\n";
      expected += "\r\f";
    }
    expected += "\x12\033H";
    EXPECT_TRUE(bytes == expected) << named << ": " << bytes.size() << " bytes against " << expected.size();
  }
  EXPECT_EQ(files.size(), 2u);
  EXPECT_FALSE(fs::exists(top + "/win.prn"));
}

TEST_F(PrintTest, PrinterListWithoutCupsIsEmptyNotACrash) {
  std::vector<std::string> names = platform::ListPrinters();
  for (const auto& n : names) EXPECT_FALSE(n.empty());
  EXPECT_EQ(test_ibm_printer(), 0);
}

}  // namespace
