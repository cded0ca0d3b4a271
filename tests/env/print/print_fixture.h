// A print job in a temporary program folder: the settings dialog is replaced
// by one that applies `setup`, and raw jobs land in the folder "spool".
#pragma once
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/program/environment.h"
#include "tests/support/test_support.h"

namespace printtest {

struct Setup {
  int kind = kPrnEpson9;
  int variant = 1;  // "- Znakowy" of an ordinary job
  int polishCharset = 1;
  int bold = 0;
  int fromPage = 1, toPage = 0;
  int toFile = 0;
  int fontCode = 9;
  int orientation = 1;
  int leftTenthsMm = 0, topTenthsMm = 0;
  int rasterCompression = 0;
  int extraEvery = 0, extraRows = 0;
  int density = 1;
  const char* printer = "";
};
inline Setup g_setup;

inline int TestDialog(void*, const char*, const char*, int, int flags) {
  PrnLoadDefaults(&Printer);
  Printer.sheetsPerPage = 1;
  Printer.kind = g_setup.kind;
  Printer.variant = g_setup.variant;
  Printer.polishCharset = g_setup.polishCharset;
  Printer.bold = g_setup.bold;
  Printer.fromPage = g_setup.fromPage;
  Printer.toPage = g_setup.toPage;
  Printer.toFile = g_setup.toFile;
  Printer.fontCode = g_setup.fontCode;
  Printer.orientation = g_setup.orientation;
  Printer.leftMarginTenthsMm = g_setup.leftTenthsMm;
  Printer.topMarginTenthsMm = g_setup.topTenthsMm;
  Printer.rasterCompression = g_setup.rasterCompression;
  Printer.graphicDensity = g_setup.density;
  Printer.copies = 1;
  std::snprintf(PrnJobSettings.printerName, sizeof PrnJobSettings.printerName, "%s", g_setup.printer);
  PrnJobSettings.variantFlags = PrnVariantFlags(flags & kPrnFormModeMask, Printer.variant);
  PrnGeometry(&Printer, PrnJobSettings.variantFlags, flags, 0);
  if (PrnOpenPrinter() != 0) return 0;
  PrnGeometry(&Printer, PrnJobSettings.variantFlags, flags, 1);
  Printer.extraSpacingEvery = g_setup.extraEvery;
  Printer.extraSpacingRows = g_setup.extraRows;
  std::memset(Printer.orientations, Printer.orientation, sizeof Printer.orientations);
  return 1;
}

// The test dialog with a page 160 columns wide and no margins or extra
// copies: a whole 129-column form on each printed row.
inline int WideDialog(void* t, const char* r, const char* title, int w, int flags) {
  int rc = TestDialog(t, r, title, w, flags);
  Printer.columns = 160;
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  Printer.copies = 0;
  return rc;
}

// The print dialog of the module tests: every job into a print file of the
// spool folder, on a line wide enough for the widest tabulogram.
inline int SpoolDialog(void* table, const char* report, const char* title, int width, int flags) {
  int rc = TestDialog(table, report, title, width, flags);
  Printer.columns = 320;
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  Printer.copies = 0;
  Printer.rows = 62;
  return rc;
}

class PrintTest : public quiltest::EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    g_setup = printtest::Setup{};
    SplitPathInto((dir->path() + "/").c_str(), &env->programDir);
    env->dataRootDir = env->programDir;
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(TestDialog);
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    EnvTest::TearDown();
  }
  // Copies the built printer fonts into the test's program folder.
  void InstallFonts() {
    for (const auto& e : std::filesystem::directory_iterator(QUIL_PROGRAM_DIR))
      if (e.path().extension() == ".fnt")
        std::filesystem::copy_file(e.path(), dir->file(e.path().filename().string()),
                                   std::filesystem::copy_options::overwrite_existing);
  }
  // The one job file of the spool folder.
  std::string SpoolJob() {
    std::string found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir->file("spool"), ec)) {
      EXPECT_TRUE(found.empty()) << "more than one job in the spool folder";
      found = e.path().string();
    }
    return found.empty() ? std::string() : quiltest::ReadFile(found);
  }
};

// The pages of a printed text, each ended by a form feed.
inline std::vector<std::string> FormFeedPages(const std::string& printed) {
  std::vector<std::string> pages;
  std::size_t at = 0;
  for (std::size_t ff; (ff = printed.find('\f', at)) != std::string::npos; at = ff + 1)
    pages.push_back(printed.substr(at, ff - at));
  return pages;
}

// The jobs of a spool folder as text: the printer's control sequences
// (escape and the byte after it, condensed and normal pitch, carriage
// returns) left out, in UTF-8; form feeds kept.
inline std::string SpoolText(const std::string& folder) {
  std::string raw;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) raw += quiltest::ReadFile(e.path().string());
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\033') {
      ++i;
      continue;
    }
    if (c == '\x12' || c == '\x0F' || c == '\r') continue;
    out += c;
  }
  return quiltest::Utf8(out.c_str());
}

// Compares bytes with a golden file of `folder` below the source tree; with
// QUIL_UPDATE_GOLDEN=1 in the environment the golden file is written instead.
inline void ExpectGoldenIn(const std::string& folder, const std::string& name, const std::string& bytes) {
  std::string path = std::string(QUIL_SOURCE_DIR) + "/" + folder + "/" + name;
  if (const char* u = std::getenv("QUIL_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    quiltest::WriteFile(path, bytes);
    return;
  }
  std::string golden = quiltest::ReadFile(path);
  ASSERT_FALSE(golden.empty()) << "missing golden file " << path;
  EXPECT_TRUE(golden == bytes) << name << ": output differs from the golden file (" << bytes.size() << " bytes against "
                               << golden.size() << ")";
}
// The same in tests/env/print/golden.
inline void ExpectGolden(const std::string& name, const std::string& bytes) {
  ExpectGoldenIn("tests/env/print/golden", name, bytes);
}

}  // namespace printtest
