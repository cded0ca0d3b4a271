/*
 * Turns a PCL byte stream into printed sheets. PrnPrintPclFile loads the whole stream into memory
 * and Interpret walks it once, keeping the cursor, the glyph table and the raster row counter in
 * an Interpreter, while DrawGlyph and RasterRow fill a one-bit page image. A form feed, or a text
 * line that no longer fits, sends the image through PrintPage, which scales it onto a sheet-sized
 * bitmap for the platform's page output. The Printer record must already hold the sizes set by
 * PrnReadDeviceCaps. The raster image takes its size from the counts PrnRenderCapture leaves
 * behind, so the same job is rendered first.
 */
#include "env/print/render/pcl_render.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "env/io/folders.h"
#include "env/print/print_job.h"
#include "env/print/render/raster.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"
#include "platform/print.h"

namespace {

constexpr unsigned kLogPrint = kLcParWydr;
// Dots per inch of the text image. Text positions and advances are counted in it whatever the
// device resolution, and a raster page without a resolution is read at it too.
constexpr int kTextResolution = 300;

// Paper sizes in millimetres (portrait width x height) by paper code.
constexpr double kPaperMm[4][2] = {{210, 297}, {381, 305}, {297, 420}, {254, 305}};

long Round(double v) { return std::lround(v); }

// The result is signed, so a glyph may start left of the cursor: the bytes FF FE give -2.
int Be16(const unsigned char* p) { return static_cast<int16_t>((p[0] << 8) | p[1]); }

// A one-bit image, top row first, a set bit black.
struct Image {
  // Rows are padded to whole groups of 4 bytes: a width of 33 gives a stride of 8. Find a row by
  // stride, not by width / 8.
  int width = 0, height = 0, stride = 0;
  std::vector<uint8_t> bits;
  void Make(int w, int h) {
    width = std::max(w, 1);
    height = std::max(h, 1);
    stride = (width + 31) / 32 * 4;
    bits.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
  }
  // Whitens the image but keeps its size, so Empty stays false and the next page reuses the
  // buffer.
  void Clear() { std::fill(bits.begin(), bits.end(), 0); }
  bool Empty() const { return bits.empty(); }
  // Dots outside the image are dropped, so a glyph may hang over an edge.
  void Set(long x, long y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    bits[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
  }
  // Unlike Set this has no range check; the caller keeps x and y inside the image.
  bool Get(long x, long y) const {
    return (bits[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
  }
};

// The bitmap itself stays in the loaded stream: rows is its offset in Interpreter::data and counts
// only when present is set.
struct Glyph {
  bool present = false;
  int left = 0, top = 0, width = 0, height = 0;
  std::size_t rows = 0;
};

// The state of one walk through the stream. text and raster exclude each other and pick the image
// that Current returns; both are false until a font header or a raster resolution arrives.
struct Interpreter {
  std::vector<unsigned char> data;
  double x = 0, y = 0;
  double charAdvance = 0, lineAdvance = 50;
  int code = 0;
  int compression = 0;
  int rasterResolution = 0;
  bool text = false, raster = false;
  int copies = 1;
  int baseline = 0, cellWidth = 0;
  Glyph glyphs[256];
  int rasterRows = 0;
  Image textImage, rasterImage;
  bool drawFailNoted = false;
  // Output.
  platform::PageDoc* doc = nullptr;
  bool docPerPage = false;
  // Counts sheets, not pages: a page printed in three copies adds 3.
  int printed = 0;
  bool failed = false;
  bool drawn = false;  // something was placed on the page image since the last page
};

Image& Current(Interpreter& in) { return in.raster ? in.rasterImage : in.textImage; }

// The job's own spool folder wins; otherwise it is "spool" under the data root, or under the
// current folder when there is no environment.
std::string SpoolFolder() {
  if (PrnJobSettings.spoolDir[0]) return OsPath(PrnJobSettings.spoolDir);
  Environment* env = EnvCurrent();
  char dir[300] = ".";
  if (env) JoinDriveDir(&env->dataRootDir, dir, sizeof dir);
  return OsPath((std::string(dir) + "/spool").c_str());
}

bool StartDoc(Interpreter& in) {
  std::string error;
  std::string file = PrnOutputPath();
  in.doc = platform::PageDocStart(PrnJobSettings.printerName, SpoolFolder(), file, "PCL", Printer.pixelsPerInchX, &error);
  if (!in.doc) ErrLogMessage(kLogFormat, kLogPrint, " PCL StartDoc: %s", error.c_str());
  return in.doc != nullptr;
}

// The handle is dropped even when ending fails, so the document is not ended a second time.
bool EndDoc(Interpreter& in) {
  std::string error;
  bool ok = platform::PageDocEnd(in.doc, &error);
  in.doc = nullptr;
  if (!ok) ErrLogMessage(kLogFormat, kLogPrint, " PCL EndDoc: %s", error.c_str());
  return ok;
}

// Places the page image on the paper as the margins say and prints it.
void PrintPage(Interpreter& in) {
  const Image& img = Current(in);
  if (img.Empty()) return;
  int res = in.raster ? (in.rasterResolution > 0 ? in.rasterResolution : kTextResolution) : kTextResolution;
  int ppiX = Printer.pixelsPerInchX > 0 ? Printer.pixelsPerInchX : 300;
  int ppiY = Printer.pixelsPerInchY > 0 ? Printer.pixelsPerInchY : 300;
  // Picked once before the copy loop, so that the copies of a page share one orientation.
  int orientation = Printer.perPageOrientation && Printer.orientationCount > 0
                        ? Printer.orientations[in.printed % Printer.orientationCount]
                        : Printer.orientation;
  double cellW, cellH;
  if (in.raster) {
    bool soft = Printer.fontCode == 21 || Printer.fontCode == 22;
    cellW = soft ? Printer.hmi / 120.0 * res : Printer.cellWidth;
    cellH = soft ? Printer.vmi / 48.0 * res : Printer.cellHeight;
  } else {
    cellW = in.charAdvance;
    cellH = in.lineAdvance;
  }
  // The margins were cut to whole character cells; u and t are those cells in tenths of a
  // millimetre, and only the rest shifts the image. A left margin of 100 with cells of 17.5 dots
  // at 300 dpi is 6 cells, u is 88, and the remaining 12 move the image by 14 dots.
  long u = static_cast<long>(cellW * 254 * Printer.leftMargin / res);
  long t = static_cast<long>(cellH * 254 * Printer.topMargin / res);
  long destW = Round(static_cast<double>(ppiX) * img.width / res);
  long destH = Round(static_cast<double>(ppiY) * img.height / res);
  long X, Y;
  // A landscape page arrives already turned, with its first text line at the right edge of the
  // portrait sheet. The top margin is therefore measured from the right and the left margin from
  // the top.
  if (orientation == 2) {
    X = Printer.physicalWidth - destW - Printer.physicalOffsetX -
        Round(static_cast<double>(ppiX) * (Printer.topMarginTenthsMm - t) / 254.0);
    Y = Round(static_cast<double>(ppiY) * (Printer.leftMarginTenthsMm - u) / 254.0) - Printer.physicalOffsetY;
  } else {
    X = Round(static_cast<double>(ppiX) * (Printer.leftMarginTenthsMm - u) / 254.0) - Printer.physicalOffsetX;
    Y = Round(static_cast<double>(ppiY) * (Printer.topMarginTenthsMm - t) / 254.0) - Printer.physicalOffsetY;
  }
  Image paper;
  paper.Make(Printer.physicalWidth, Printer.physicalHeight);
  // Stretches the image onto the paper (each destination pixel takes the
  // image pixel under it).
  for (long dy = std::max(0L, -Y); dy < destH && Y + dy < paper.height; ++dy) {
    // Since dy stays below destH, sy stays below img.height, as Get needs: with a height of 100
    // stretched to 200, dy 199 reads row 99.
    long sy = dy * img.height / std::max(destH, 1L);
    for (long dx = std::max(0L, -X); dx < destW && X + dx < paper.width; ++dx) {
      long sx = dx * img.width / std::max(destW, 1L);
      if (img.Get(sx, sy)) paper.Set(X + dx, Y + dy);
    }
  }
  for (int copy = 1; copy <= std::max(1, in.copies); ++copy) {
    // After a failure the flag also stops the later pages: Interpret reads on, but their copy
    // loops end at once.
    if (in.failed) break;
    // Here each copy of a page is a document of its own. Otherwise the first page opens a document
    // that stays open until PrnPrintPclFile ends it.
    if (in.docPerPage) {
      EnvInformation(MSGID(50020));
      if (!StartDoc(in)) {
        ErrLogMessage(kLogFormat, kLogPrint, " PCL 1 %i", copy);
        in.failed = true;
        break;
      }
    } else if (!in.doc && !StartDoc(in)) {
      ErrLogMessage(kLogFormat, kLogPrint, " PCL 1 %i", copy);
      in.failed = true;
      break;
    }
    std::string error;
    if (!platform::PageDocPage(in.doc, paper.bits.data(), paper.width, paper.height, paper.stride, &error)) {
      ErrLogMessage(kLogFormat, kLogPrint, " PCL 3 %i: %s", copy, error.c_str());
      in.failed = true;
      break;
    }
    if (in.docPerPage && !EndDoc(in)) {
      ErrLogMessage(kLogFormat, kLogPrint, " PCL 5 %i", copy);
      in.failed = true;
      break;
    }
    ++in.printed;
  }
}

// Raster rows start again at the top, while glyphs, advances, copies and compression carry over to
// the next page.
void FormFeed(Interpreter& in) {
  PrintPage(in);
  Current(in).Clear();
  in.x = in.y = 0;
  in.rasterRows = 0;
}

void RasterRow(Interpreter& in, const unsigned char* p, std::size_t count) {
  Image& img = in.rasterImage;
  // Rows below the image, or sent before it exists, are counted and dropped.
  if (img.Empty() || in.rasterRows >= img.height) {
    ++in.rasterRows;
    return;
  }
  uint8_t* row = img.bits.data() + static_cast<std::size_t>(in.rasterRows) * img.stride;
  std::size_t stride = static_cast<std::size_t>(img.stride);
  // Pairs of repeat count less one and value, as PrnRleRow writes them: 02 FF gives three bytes
  // FF. An odd last byte is ignored, and a run is cut at the stride.
  if (in.compression == 1) {
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < count && at < stride; i += 2)
      for (int k = 0; k <= p[i] && at < stride; ++k) row[at++] = p[i + 1];
  } else {
    // A short row leaves the rest of its line white because FormFeed cleared the image.
    std::memcpy(row, p, std::min(count, stride));
  }
  ++in.rasterRows;
}

void DrawGlyph(Interpreter& in, int c) {
  Glyph& g = in.glyphs[c];
  Image& img = in.textImage;
  // A missing glyph is logged once per job and leaves a gap, since Interpret still advances the
  // cursor.
  if (!g.present || img.Empty()) {
    if (!in.drawFailNoted) ErrLogMessage(kLogFormat, kLogPrint, " PCL glyph %i", c);
    in.drawFailNoted = true;
    return;
  }
  // in.y is the top of the text line, so the glyph hangs from the baseline: y 50, baseline 40 and
  // top 30 put its first row at 60.
  long x0 = Round(in.x + g.left), y0 = Round(in.y + in.baseline - g.top);
  int bpr = (g.width + 7) / 8;
  for (int r = 0; r < g.height; ++r)
    for (int col = 0; col < g.width; ++col)
      if ((in.data[g.rows + static_cast<std::size_t>(r * bpr + col / 8)] >> (7 - col % 8)) & 1) img.Set(x0 + col, y0 + r);
}

void Interpret(Interpreter& in) {
  const auto& d = in.data;
  std::size_t n = d.size(), i = 0;
  while (i < n) {
    unsigned char b = d[i];
    if (b == 0x1B) {
      // A two-character command directly followed by another sequence, such as ESC E ESC: step
      // onto the second ESC.
      if (i + 2 < n && d[i + 2] == 0x1B) {
        i += 2;
        continue;
      }
      if (i + 1 < n && (d[i + 1] < 0x21 || d[i + 1] > 0x2F)) {  // a two-character command
        i += 2;
        continue;
      }
      if (i + 2 >= n) break;
      char g1 = static_cast<char>(d[i + 1]), g2 = static_cast<char>(d[i + 2]);
      i += 3;
      for (;;) {
        // Commands with the same prefix can be chained: ESC &l26a0L is read as 26 with "a", then 0
        // with "L". Unknown letters fall through the cases below without effect.
        std::string num;
        while (i < n && (std::isdigit(d[i]) || d[i] == '.' || d[i] == '-' || d[i] == '+')) num += static_cast<char>(d[i++]);
        if (i >= n) return;
        char letter = static_cast<char>(d[i++]);
        double value = num.empty() ? 0 : std::strtod(num.c_str(), nullptr);
        long count = static_cast<long>(value);
        char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        std::size_t skip = 0;
        if (g1 == '*' && g2 == 'b') {
          if (up == 'M') in.compression = static_cast<int>(value);
          if (up == 'W') {
            std::size_t c = static_cast<std::size_t>(std::max(0L, count));
            c = std::min(c, n - i);
            RasterRow(in, &d[i], c);
            in.drawn = true;
            skip = c;
          }
        } else if (g1 == '*' && g2 == 'c') {
          if (up == 'E') in.code = static_cast<int>(value);
        } else if (g1 == '&' && g2 == 'k') {
          // The value is in 1/120 inch: 12 gives 30 dots.
          if (up == 'H') in.charAdvance = value / 120.0 * kTextResolution;
        } else if (g1 == '&' && g2 == 'l') {
          // The value is in 1/48 inch: 8 gives 50 dots, six lines to the inch.
          if (up == 'C') in.lineAdvance = value / 48.0 * kTextResolution;
          if (up == 'X') in.copies = std::max(1, static_cast<int>(value));
        } else if (g1 == '*' && g2 == 'p') {
          if (up == 'X') in.x = value;
          if (up == 'Y') in.y = value;
        } else if (g1 == '(' && g2 == 's' && up == 'W') {
          std::size_t c = std::min(static_cast<std::size_t>(std::max(0L, count)), n - i);
          // The glyph goes to the slot chosen by the last ESC *c#E, so that command must come
          // first.
          if (c >= 16 && in.code >= 0 && in.code < 256) {
            Glyph& g = in.glyphs[in.code];
            g.left = Be16(&d[i + 6]);
            g.top = Be16(&d[i + 8]);
            g.width = Be16(&d[i + 10]);
            g.height = Be16(&d[i + 12]);
            g.rows = i + 16;
            std::size_t need = static_cast<std::size_t>((g.width + 7) / 8) * static_cast<std::size_t>(std::max(0, g.height));
            // The bitmap must lie wholly inside its own command, which lets DrawGlyph index the
            // data unchecked. A 24 x 40 glyph needs 3 * 40 bytes after the 16-byte header, so a
            // count of at least 136.
            g.present = g.width > 0 && g.height > 0 && 16 + need <= c;
          }
          skip = c;
        } else if (g1 == ')' && g2 == 's' && up == 'W') {
          std::size_t c = std::min(static_cast<std::size_t>(std::max(0L, count)), n - i);
          if (c >= 10) {
            in.baseline = Be16(&d[i + 6]);
            in.cellWidth = Be16(&d[i + 8]);
          }
          in.text = true;
          in.raster = false;
          // Only the first font header makes the image and sets the default advances; a later one
          // keeps the advances in force.
          if (in.textImage.Empty()) {
            int ppiX = Printer.pixelsPerInchX > 0 ? Printer.pixelsPerInchX : 300;
            int ppiY = Printer.pixelsPerInchY > 0 ? Printer.pixelsPerInchY : 300;
            in.textImage.Make(kTextResolution * Printer.horizontalRes / ppiX, kTextResolution * Printer.verticalRes / ppiY);
            in.charAdvance = in.cellWidth;
            in.lineAdvance = kTextResolution / 6.0;
          }
          skip = c;
        } else if (g1 == '*' && g2 == 't') {
          if (up == 'R') {
            in.rasterResolution = static_cast<int>(value);
            in.raster = true;
            in.text = false;
            if (in.rasterImage.Empty()) {
              // The image is made once and serves every raster page, so it must fit the largest
              // one. The widest row is in bytes, hence the 8.
              int w = PrnRasterWidestRow() * 8, h = PrnRasterMostRows();
              if (w <= 0) w = (Printer.pageWidthDots + 7) / 8 * 8;
              if (h <= 0) h = Printer.pageHeightDots;
              in.rasterImage.Make(w, h);
            }
          }
        }
        // Jumps over the binary data, whose bytes could otherwise be read as text or commands.
        i += skip;
        if (!std::islower(static_cast<unsigned char>(letter))) break;
      }
      continue;
    }
    ++i;
    if (b >= 32) {
      // In a raster job printable bytes outside commands, such as the PJL line of PageStart, draw
      // nothing.
      if (b != ' ' && in.text) {
        DrawGlyph(in, b);
        in.drawn = true;
      }
      in.x += in.charAdvance;
    } else if (b == '\n') {
      in.y += in.lineAdvance;
      const Image& img = Current(in);
      // Ejects the page when the next line would not fit. With a height of 3508 and lines of 50,
      // the 70th line feed gives y 3500, and 3550 is too much.
      if (in.text && !img.Empty() && in.y + in.lineAdvance > img.height) FormFeed(in);
    } else if (b == '\r') {
      in.x = 0;
    } else if (b == '\f') {
      // Dots drawn after the last page eject are not printed, so the stream has to end each page
      // with a form feed.
      FormFeed(in);
      in.drawn = false;
    }
  }
}

}  // namespace

void PrnReadDeviceCaps() {
  // An unknown paper code counts as 0. The sizes stay portrait for landscape too, because the
  // image is turned and not the sheet. Code 0 gives 2480 x 3508 dots.
  int paper = Printer.paper >= 0 && Printer.paper <= 3 ? Printer.paper : 0;
  constexpr int kDpi = 300;
  Printer.pixelsPerInchX = Printer.pixelsPerInchY = kDpi;
  Printer.horizontalSizeMm = static_cast<int>(kPaperMm[paper][0]);
  Printer.verticalSizeMm = static_cast<int>(kPaperMm[paper][1]);
  Printer.physicalWidth = static_cast<int>(Round(kPaperMm[paper][0] / 25.4 * kDpi));
  Printer.physicalHeight = static_cast<int>(Round(kPaperMm[paper][1] / 25.4 * kDpi));
  // The page output prints the whole sheet: no unprintable border.
  Printer.horizontalRes = Printer.physicalWidth;
  Printer.verticalRes = Printer.physicalHeight;
  Printer.physicalOffsetX = Printer.physicalOffsetY = 0;
}

int PrnPrintPclFile(std::FILE* output) {
  if (!output || !PrnDeviceOpen()) return 0;
  std::fflush(output);
  if (std::fseek(output, 0, SEEK_END) != 0) return -1;
  long size = std::ftell(output);
  if (size <= 0) return 0;
  std::rewind(output);
  Interpreter in;
  in.data.resize(static_cast<std::size_t>(size));
  if (std::fread(in.data.data(), 1, in.data.size(), output) != in.data.size()) return -1;
  in.docPerPage = Printer.printMethod == 1 && Printer.toFile == 0;
  Interpret(in);
  // Ends the shared document, or one left open by a page that failed.
  if (in.doc && !EndDoc(in)) in.failed = true;
  ErrLogMessage(kLogFormat, kLogPrint, "Pg:%i", in.printed);
  // One failure makes the whole result -1, even if some sheets were already printed.
  return in.failed ? -1 : in.printed;
}
