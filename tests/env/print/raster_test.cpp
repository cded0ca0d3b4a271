/*
 * Checks how text becomes a raster page, first on the run-length coder and the page geometry
 * alone, then through whole graphic jobs. A test fills g_setup before init_prn starts the job; the
 * text goes in through fwrite_spec_maxstring, and deinit_prn ends the job. Two results are then
 * examined: the print file with its PBM pages, read by ReadPbms, and Wydruk.prn, which a separate
 * Python reader decodes into rows, widest row, resolution and black dots.
 */
#include "env/print/render/raster.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "env/print/printer.h"
#include "env/text/cp_literal.h"
#include "tests/env/print/print_fixture.h"

using printtest::ExpectGolden;
using printtest::g_setup;
using printtest::PrintTest;
using quiltest::ReadFile;

namespace QUIL_FILE_SCOPE {

// One page image, with a set bit for a black dot. Each row fills whole bytes, with the leftmost
// dot in the highest bit.
struct PbmImage {
  int width = 0, height = 0;
  std::vector<unsigned char> bits;
  bool Black(int x, int y) const {
    int stride = (width + 7) / 8;
    return (bits[static_cast<std::size_t>(y * stride + x / 8)] >> (7 - x % 8)) & 1;
  }
  long BlackDots() const {
    long n = 0;
    // Unused bits at the end of a row would count too; at 2480 dots a row is exactly 310 bytes and
    // has none.
    for (unsigned char b : bits) n += __builtin_popcount(b);
    return n;
  }
};

// The PBM images of a file, one after another.
std::vector<PbmImage> ReadPbms(const std::string& content) {
  std::vector<PbmImage> out;
  std::size_t pos = 0;
  while (pos + 2 < content.size() && content.compare(pos, 2, "P4") == 0) {
    std::istringstream head(content.substr(pos + 2, 40));
    PbmImage img;
    head >> img.width >> img.height;
    // Header: "P4\n<w> <h>\n".
    std::size_t nl1 = content.find('\n', pos), nl2 = content.find('\n', nl1 + 1);
    std::size_t size = static_cast<std::size_t>((img.width + 7) / 8) * static_cast<std::size_t>(img.height);
    img.bits.assign(content.begin() + static_cast<long>(nl2 + 1), content.begin() + static_cast<long>(nl2 + 1 + size));
    out.push_back(img);
    pos = nl2 + 1 + size;
  }
  return out;
}

TEST(Raster, RunLengthPairsAreAtMost256Long) {
  std::vector<unsigned char> row(300, 0x5A);
  // Each pair holds the run length minus one, then the value: 300 equal bytes split into 256 + 44,
  // stored as 255 and 43.
  EXPECT_EQ(PrnRleRow(row.data(), 300), (std::vector<unsigned char>{255, 0x5A, 43, 0x5A}));
  unsigned char mixed[] = {1, 1, 2, 3, 3, 3};
  EXPECT_EQ(PrnRleRow(mixed, 6), (std::vector<unsigned char>{1, 1, 0, 2, 2, 3}));
}

// Columns and rows are the page dots divided by the cell, rounded down: 2362 / 12 gives 196 and
// 3425 / 32 gives 107. The A4 sides equal 200 x 290 mm in dots, as in 200 / 25.4 * 300 = 2362.
TEST(Raster, GeometryOfPaperFontAndOrientation) {
  struct Case {
    int paper, fontCode, density, orientation;
    int columns, rows, pageW, pageH;
  } cases[] = {
      {0, 9, 1, 1, 196, 107, 2362, 3425},   // A4, Helvet 12x32, 300 dpi
      {0, 9, 1, 2, 285, 73, 3425, 2362},    // landscape: the sides change places
      {2, 11, 0, 1, 71, 51, 1712, 2362},    // A3, Courier 24x46, 150 dpi
      {0, 22, 1, 1, 79, 68, 2362, 3425},    // soft Courier: 29.75 x 50 dots
  };
  for (const Case& c : cases) {
    PrinterRecord p{};
    PrnLoadDefaults(&p);
    p.paper = c.paper;
    p.fontCode = c.fontCode;
    p.graphicDensity = c.density;
    p.orientation = c.orientation;
    p.leftMarginTenthsMm = 100;
    PrnGeometry(&p, kVariantRaw, 0, 1);
    EXPECT_EQ(p.kind, kPrnHpLaser);
    EXPECT_EQ(p.columns, c.columns) << c.fontCode;
    EXPECT_EQ(p.rows, c.rows) << c.fontCode;
    EXPECT_EQ(p.pageWidthDots, c.pageW);
    EXPECT_EQ(p.pageHeightDots, c.pageH);
  }
  PrinterRecord text{};
  text.widePaper = 1;
  PrnGeometry(&text, kVariantCharacter | kVariantRaw, 0, 1);
  EXPECT_EQ(text.columns, 228);
  EXPECT_EQ(text.rows, 62);
  EXPECT_EQ(text.orientation, 0);
}

// Fixture for whole graphic jobs. PrintGraphic returns void because the ASSERT macros leave a
// function with a plain return; Decode returns a value and so can only use EXPECT.
class RasterJob : public PrintTest {
 protected:
  // One graphic job into the print file `name`; Wydruk.prn stays beside it.
  void PrintGraphic(const std::string& text, const char* name = "strona.pbm") {
    // Without the fonts init_prn still succeeds and only deinit_prn returns -1, so they are
    // installed before the job.
    InstallFonts();
    g_setup.variant = 0;
    g_setup.toFile = 1;
    ui->inputs = {name};
    ASSERT_EQ(init_prn(nullptr, "TST", "Test", 40, 0), 0);
    ASSERT_EQ(PrnCapturing(), 1);
    ASSERT_EQ(fwrite_spec_maxstring(text.c_str(), 1), 0);
    ASSERT_EQ(deinit_prn(), 0);
  }
  // The independent reader's lines: rows, widest row, resolution, black dots.
  std::vector<std::vector<long>> Decode() {
    std::string out;
    int rc = quiltest::Run("/usr/bin/python3 " + std::string(QUIL_SOURCE_DIR) +
                               "/tests/env/print/pcl_raster_reader.py Wydruk.prn decoded",
                           &out);
    EXPECT_EQ(rc, 0);
    std::vector<std::vector<long>> pages;
    std::istringstream in(out);
    long a, b, c, d;
    while (in >> a >> b >> c >> d) pages.push_back({a, b, c, d});
    return pages;
  }
};

TEST_F(RasterJob, TestPageMatchesItsGoldenFileAndDecodesToThePrintedImage) {
  g_setup.fontCode = 9;
  g_setup.rasterCompression = 1;
  g_setup.leftTenthsMm = 100;
  g_setup.topTenthsMm = 100;
  PrintGraphic(std::string("Zażółć gęślą jaźń\r\n"_cp) + "\xC9\xC4\xC4\xBB\r\n\xC8\xC4\xC4\xBC\r\nStrona 1\r\n\f");
  std::string prn = ReadFile(dir->file("Wydruk.prn"));
  ExpectGolden("raster_page.prn", prn);
  std::vector<std::vector<long>> pages = Decode();
  ASSERT_EQ(pages.size(), 1u);  // the closing form feed makes no empty page
  EXPECT_EQ(pages[0][0], 4 * 32);  // four lines of 32 rows
  EXPECT_EQ(pages[0][2], 300);
  // The page the renderer printed holds the same dots as the raster.
  std::vector<PbmImage> printed = ReadPbms(ReadFile(dir->file("strona.pbm")));
  ASSERT_EQ(printed.size(), 1u);
  // The printed image covers the full A4 sheet at 300 dpi, wider than the 2362 dots that limit the
  // text.
  EXPECT_EQ(printed[0].width, 2480);
  EXPECT_EQ(printed[0].height, 3508);
  EXPECT_EQ(printed[0].BlackDots(), pages[0][3]);
  EXPECT_GT(pages[0][3], 1000);
}

TEST_F(RasterJob, OverlongLinesAreCutAndFormFeedsSplitPages) {
  g_setup.fontCode = 0;  // 6 x 16 dots
  std::string line(300, 'W');
  PrintGraphic(line + "\r\nab\fcd\r\n");
  std::vector<std::vector<long>> pages = Decode();
  ASSERT_EQ(pages.size(), 2u);
  // The line ab, ended by the form feed alone, counts as a full line below the W's; cd starts the
  // second page.
  EXPECT_EQ(pages[0][0], 2 * 16);
  // 2362 dots hold 393 characters of 6 dots: the 300 fit, the row is 300 x 6 dots.
  EXPECT_EQ(pages[0][1], 300 * 6 / 8 + 1);
  EXPECT_EQ(pages[1][0], 16);
  std::string narrow(500, 'W');
  // The second job writes Wydruk.prn anew: Decode then finds one page, not three.
  PrintGraphic(narrow + "x\r\n", "second.pbm");
  pages = Decode();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][1], 393 * 6 / 8 + 1);  // cut at 393 columns; the 'x' is dropped
}

TEST_F(RasterJob, LandscapeExtraSpacingNarrowsEveryFourthCharacter) {
  g_setup.fontCode = 0;  // cells 6 dots wide: one byte column per character
  g_setup.orientation = 2;
  g_setup.extraEvery = 4;
  g_setup.extraRows = -1;
  PrintGraphic("12345678\r\n");
  std::vector<std::vector<long>> pages = Decode();
  ASSERT_EQ(pages.size(), 1u);
  // In landscape the line runs down the raster, so its length shows as rows: 48 dots less 2 give
  // 46.
  EXPECT_EQ(pages[0][0], 8 * 6 - 2);  // characters 4 and 8 are one row narrower
}

TEST_F(RasterJob, MissingFontNamesTheFileAndTheFolder) {
  g_setup.variant = 0;
  g_setup.fontCode = 9;
  g_setup.toFile = 1;
  ui->inputs = {"x.pbm"};
  // PrintGraphic is not used here because it installs the fonts; the missing file only fails the
  // job in deinit_prn.
  ASSERT_EQ(init_prn(nullptr, "TST", nullptr, 40, 0), 0);
  fwrite_spec_maxstring("abc\r\n", 1);
  EXPECT_EQ(deinit_prn(), -1);
  EXPECT_NE(ui->all().find("Brak pliku czcionki he12x32.fnt w katalogu"), std::string::npos);
  EXPECT_NE(ui->all().find(dir->path()), std::string::npos);
  EXPECT_EQ(ReadFile(dir->file("Wydruk.prn")), "");
}

TEST_F(RasterJob, SoftFontPagesUseTheGlyphsOfTheFontFile) {
  g_setup.fontCode = 22;  // courn.fnt
  PrintGraphic("HH\r\n");
  std::vector<std::vector<long>> pages = Decode();
  ASSERT_EQ(pages.size(), 1u);
  // The geometry steps this font by 50 dots per line, yet a single line keeps all 58 rows of its
  // cell.
  EXPECT_EQ(pages[0][0], 58);  // one line: the cell height
  EXPECT_GT(pages[0][3], 100);
}

}  // namespace
