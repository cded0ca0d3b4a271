#include "env/print/render/pcl_render.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/cp_literal.h"
#include "tests/env/print/print_fixture.h"

using printtest::g_setup;
using printtest::PrintTest;
using quiltest::ReadFile;

namespace QUIL_FILE_SCOPE {

// The black bounding box of a PBM page file holding one image.
struct Box {
  int width = 0, height = 0;
  int left = -1, top = -1, right = -1, bottom = -1;
};
Box BoxOf(const std::string& pbm) {
  Box b;
  std::size_t nl1 = pbm.find('\n'), nl2 = pbm.find('\n', nl1 + 1);
  std::sscanf(pbm.c_str() + nl1 + 1, "%d %d", &b.width, &b.height);
  int stride = (b.width + 7) / 8;
  const unsigned char* bits = reinterpret_cast<const unsigned char*>(pbm.data()) + nl2 + 1;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if ((bits[y * stride + x / 8] >> (7 - x % 8)) & 1) {
        if (b.left < 0 || x < b.left) b.left = x;
        if (x > b.right) b.right = x;
        if (b.top < 0) b.top = y;
        b.bottom = y;
      }
  return b;
}

class PageRenderer : public PrintTest {
 protected:
  // Prints a hand-made PCL raster file: `rows` full-black rows of `bytes`
  // bytes at 300 dpi; returns the printed page file.
  std::string PrintRaster(int rows, int bytes, int orientation) {
    InstallFonts();
    g_setup.variant = 0;
    g_setup.toFile = 1;
    g_setup.orientation = orientation;
    g_setup.leftTenthsMm = 100;  // 10 mm
    g_setup.topTenthsMm = 100;
    ui->inputs = {"page.pbm"};
    // Character output only: no capture, the job's file is written here.
    EXPECT_EQ(init_prn(nullptr, "TST", nullptr, 40, kPrnCharacterOnly), 0);
    EXPECT_EQ(PrnDeviceOpen(), 1);
    Printer.leftMargin = Printer.topMargin = 0;
    Printer.orientation = orientation;
    std::string pcl = "\033*t300R\033*r1A\033*b0M";
    for (int i = 0; i < rows; ++i) pcl += "\033*b" + std::to_string(bytes) + "W" + std::string(static_cast<std::size_t>(bytes), '\xFF');
    pcl += "\033*rB\f";
    std::FILE* f = std::tmpfile();
    std::fwrite(pcl.data(), 1, pcl.size(), f);
    Printer.pageWidthDots = bytes * 8;
    Printer.pageHeightDots = rows;
    EXPECT_EQ(PrnPrintPclFile(f), 1);
    std::fclose(f);
    deinit_prn();
    return ReadFile(dir->file("page.pbm"));
  }
};

TEST_F(PageRenderer, TenMillimetreMarginsPlaceThePortraitImage118DotsIn) {
  Box b = BoxOf(PrintRaster(50, 10, 1));
  EXPECT_EQ(b.width, 2480);
  EXPECT_EQ(b.height, 3508);
  EXPECT_EQ(b.left, 118);
  EXPECT_EQ(b.top, 118);
  EXPECT_EQ(b.right, 118 + 80 - 1);
  EXPECT_EQ(b.bottom, 118 + 50 - 1);
}

TEST_F(PageRenderer, LandscapeTopMarginIsMeasuredFromTheRightHandEdge) {
  Box b = BoxOf(PrintRaster(50, 10, 2));
  EXPECT_EQ(b.right, 2480 - 118 - 1);
  EXPECT_EQ(b.left, 2480 - 118 - 80);
  EXPECT_EQ(b.top, 118);  // the left margin comes down from the top
}

TEST_F(PageRenderer, RasterRowLongerThanTheImageIsCutAtTheStride) {
  InstallFonts();
  // The image is 32 dots wide (one 4-byte stride); a 12-byte row is cut.
  g_setup.variant = 0;
  g_setup.toFile = 1;
  ui->inputs = {"page.pbm"};
  ASSERT_EQ(init_prn(nullptr, "TST", nullptr, 40, kPrnCharacterOnly), 0);
  Printer.leftMargin = Printer.topMargin = 0;
  Printer.leftMarginTenthsMm = Printer.topMarginTenthsMm = 0;
  Printer.pageWidthDots = 32;
  Printer.pageHeightDots = 2;
  std::string pcl = "\033*t300R\033*b0M\033*b12W" + std::string(12, '\xFF') + "\f";
  std::FILE* f = std::tmpfile();
  std::fwrite(pcl.data(), 1, pcl.size(), f);
  EXPECT_EQ(PrnPrintPclFile(f), 1);
  std::fclose(f);
  deinit_prn();
  Box b = BoxOf(ReadFile(dir->file("page.pbm")));
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.right, 31);
  EXPECT_EQ(b.bottom, 0);
}

// A whole graphic job: text captured, drawn with the bitmap font, printed
// as a PBM page.  With QUIL_PRINT_VIEW set the page is also written there
// to be looked at.
TEST_F(PageRenderer, GraphicJobPrintsALegiblePage) {
  InstallFonts();
  g_setup.variant = 0;
  g_setup.toFile = 1;
  g_setup.fontCode = 10;  // Helvet 14x40
  g_setup.leftTenthsMm = 100;
  g_setup.topTenthsMm = 100;
  ui->inputs = {"page.pbm"};
  ASSERT_EQ(init_prn(nullptr, "TST", nullptr, 40, 0), 0);
  const char* lines[] = {"ZESTAWIENIE SPRZEDAŻY"_cp, "", "Zażółć gęślą jaźń 1234,56 zł"_cp,
                         "\xC9\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBB", "\xBA Kontrahent\xBA",
                         "\xC8\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBC"};
  drukuj_top_margin();
  for (const char* l : lines) {
    drukuj(l);
    drukuj_line_feed(1);
  }
  drukuj_form_feed();
  ASSERT_EQ(deinit_prn(), 0);
  std::string page = ReadFile(dir->file("page.pbm"));
  Box b = BoxOf(page);
  EXPECT_EQ(b.width, 2480);
  // The character margin (8 cells of 14 dots) plus the rest in dots: the
  // text starts about 10 mm in.
  EXPECT_NEAR(b.left, 118, 14);
  EXPECT_NEAR(b.top, 118, 40);
  if (const char* view = std::getenv("QUIL_PRINT_VIEW")) quiltest::WriteFile(view, page);
}

}  // namespace
