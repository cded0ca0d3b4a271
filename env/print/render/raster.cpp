/*
 * Draws the captured text of a print job as PCL raster graphics. PrnRenderCapture drives it:
 * PrnGeometry works out cells, columns and rows, SplitPage cuts the capture into pages, and one of
 * four Draw functions, chosen by font type and orientation, builds rows of dots that EmitRow
 * writes out between PageStart and a form feed. The state of the job sits in the file-wide r and
 * in the shared Printer record, which is changed on the way, so only one job can run at a time.
 * The row width and row count left at the end size the image of the page renderer.
 */
#include "env/print/render/raster.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <string>

#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/ui_hooks.h"
#include "env/screen/keyboard.h"
#include "env/screen/windows.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/files.h"

namespace {

constexpr unsigned kLogPrint = kLcParWydr;

// w and h are the cell in dots and decide how the font file is cut into glyphs.
struct FontRow {
  int code;
  const char* file;
  int w, h;
};
// Go by w and h, not by the digits in the file names: codes 0 and 41 read the same file, once as 6
// x 16 and once as 8 x 16. Both take one byte per glyph row, so the glyphs are found at the same
// offsets.
constexpr FontRow kFonts[] = {
    {0, "he8x18.fnt", 6, 16},    {2, "le24x52.fnt", 18, 52},  {3, "he8x20.fnt", 7, 20},
    {4, "le24x61.fnt", 21, 61},  {5, "he11x20.fnt", 11, 20},  {6, "he22x40.fnt", 22, 40},
    {7, "he14x25.fnt", 14, 25},  {8, "he28x50.fnt", 28, 50},  {9, "he12x32.fnt", 12, 32},
    {10, "he14x40.fnt", 14, 40}, {11, "co24x46.fnt", 24, 46}, {21, "lport.fnt", 24, 58},
    {22, "courn.fnt", 40, 58},   {24, "he8x21.fnt", 8, 21},   {32, "ob15x25.fnt", 15, 25},
    {33, "ob18x30.fnt", 18, 30}, {34, "ob30x50.fnt", 30, 50}, {35, "ob36x60.fnt", 36, 60},
    {36, "ob12x24.fnt", 12, 24}, {37, "ob15x20.fnt", 15, 20}, {38, "ob24x24.fnt", 24, 24},
    {39, "cr18x40.fnt", 18, 40}, {40, "cr21x48.fnt", 21, 48}, {41, "he8x18.fnt", 8, 16},
};

// Printable area of the papers in whole centimetres (portrait width x height).
constexpr int kPaperCm[4][2] = {{20, 29}, {34, 30}, {29, 40}, {20, 29}};

// These two files are PCL soft fonts and go through ParseSoftFont; the others are plain tables of
// equal-sized bitmaps starting at character 32.
bool IsSoftFont(int code) { return code == 21 || code == 22; }

long Round(double v) { return std::lround(v); }  // halves away from zero

// The rendering of one job.
struct RenderState {
  std::FILE* capture = nullptr;
  std::FILE* out = nullptr;
  // Set when the capture is read to its end; the page in hand may still have lines to draw.
  bool ended = false;
  int pages = 0;
  // Dot rows sent for the current page, not text lines.
  int rowsOnPage = 0;
  // In bytes before compression, because the page renderer needs the unpacked width.
  int widest = 0;
  int mostRows = 0;
  int startX = 0, startY = 0;
  bool overflowNoted = false;
  // Once set, EmitRow refuses further rows, so the Draw functions unwind without writing more.
  bool failed = false;
  int progressEvery = 1;
};
RenderState r;
// Copies of the counts in r for the page renderer. They are 0 until a job has been rendered, and
// the page renderer then falls back on the page size in Printer.
int g_widest = 0, g_mostRows = 0;

// One glyph of a soft font.
struct SoftGlyph {
  bool present = false;
  int left = 0, top = 0, width = 0, height = 0, deltaX = 0;
  std::size_t rows = 0;  // offset of the rows in the font data
};
struct SoftFont {
  std::vector<unsigned char> data;
  int baseline = 0;
  SoftGlyph glyphs[256];
};

// Signed, because glyph offsets may be negative.
int Be16(const unsigned char* p) { return static_cast<int16_t>((p[0] << 8) | p[1]); }

// Parses a PCL bitmap soft font.
void ParseSoftFont(SoftFont* f) {
  const auto& d = f->data;
  std::size_t i = 0;
  int code = 0;
  while (i < d.size()) {
    // Anything outside a sequence is skipped byte by byte until the next ESC.
    if (d[i] != 0x1B || i + 2 >= d.size()) {
      ++i;
      continue;
    }
    char g1 = static_cast<char>(d[i + 1]), g2 = static_cast<char>(d[i + 2]);
    i += 3;
    // Numeric parameters, each ended by a letter; upper case ends the command.
    for (;;) {
      std::string num;
      while (i < d.size() && (std::isdigit(d[i]) || d[i] == '.' || d[i] == '-' || d[i] == '+'))
        num += static_cast<char>(d[i++]);
      if (i >= d.size()) return;
      char letter = static_cast<char>(d[i++]);
      long value = num.empty() ? 0 : std::strtol(num.c_str(), nullptr, 10);
      char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
      if (g1 == ')' && g2 == 's' && up == 'W') {
        if (value >= 8 && i + 8 <= d.size()) f->baseline = Be16(&d[i + 6]);
        // Steps over the binary part, in which an ESC byte would otherwise start a false command.
        i += static_cast<std::size_t>(std::max(0L, value));
      } else if (g1 == '(' && g2 == 's' && up == 'W') {
        if (value >= 16 && i + 16 <= d.size() && code >= 0 && code < 256) {
          SoftGlyph& gl = f->glyphs[code];
          gl.present = true;
          gl.left = Be16(&d[i + 6]);
          gl.top = Be16(&d[i + 8]);
          gl.width = Be16(&d[i + 10]);
          gl.height = Be16(&d[i + 12]);
          gl.deltaX = Be16(&d[i + 14]);
          gl.rows = i + 16;
          std::size_t need = static_cast<std::size_t>((gl.width + 7) / 8) * static_cast<std::size_t>(std::max(0, gl.height));
          // A glyph with no area, or with rows running past the end of the file, counts as
          // missing, so GlyphBit can read without checks.
          if (gl.width <= 0 || gl.height <= 0 || gl.rows + need > d.size()) gl.present = false;
        }
        i += static_cast<std::size_t>(std::max(0L, value));
      } else if (g1 == '*' && g2 == 'c' && up == 'E') {
        code = static_cast<int>(value);
      }
      if (std::isupper(static_cast<unsigned char>(letter)) || !std::isalpha(static_cast<unsigned char>(letter))) break;
    }
  }
}

// Bit 7 is the leftmost dot: column 10 is bit 5 of the row's second byte. The glyph must be
// present, and row and col must lie inside it.
bool GlyphBit(const SoftFont& f, const SoftGlyph& g, int row, int col) {
  int bpr = (g.width + 7) / 8;
  return (f.data[g.rows + static_cast<std::size_t>(row * bpr + col / 8)] >> (7 - col % 8)) & 1;
}

// ---- output -------------------------------------------------------------------------------

bool EscCheck() {
  if (KeyPressed()) {
    int key = g4char();
    if (key == 27 && EnvQuestion(MSGID(50006)) == 27) return false;
  }
  return true;
}

// A short write counts as a failure, so a full disk stops the job.
bool Put(const std::string& s) {
  if (!r.out) return false;
  return std::fwrite(s.data(), 1, s.size(), r.out) == s.size();
}

std::string Fmt(const char* format, unsigned a, unsigned b = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

void ShowProgress(int cell) {
  Environment* env = EnvCurrent();
  if (!env || env->messageWindow < 0 || !w4record(env->messageWindow) || cell <= 0) return;
  // Called for each dot row, but the text changes only once per `cell` rows, that is once per
  // character cell.
  if (r.rowsOnPage % cell != 0) return;
  int sheets = Printer.sheetsPerPage > 0 ? Printer.sheetsPerPage : 1;
  char text[64];
  // r.pages already includes the page being drawn, hence the -1: the first page of a job starting
  // at page 3 shows 3.
  std::snprintf(text, sizeof text, "Strona %3u - linia %3u", static_cast<unsigned>(r.pages / sheets + Printer.fromPage - 1),
                static_cast<unsigned>(r.rowsOnPage / cell));
  int remembered = w4select(env->messageWindow);
  // The text is padded to the full window width so that it overwrites the one before it.
  std::string row(static_cast<std::size_t>(std::max(0, w4width())), ' ');
  std::size_t len = std::min(row.size(), std::strlen(text));
  if (!row.empty()) {
    std::memcpy(&row[(row.size() - len) / 2], text, len);
    w4num(1, 0, row.c_str(), static_cast<int>(row.size()));
  }
  // Gives the selection back to the window that had it before the progress text.
  if (remembered >= 0) w4select(remembered);
}

// Each dot row goes through here. A break by the user is treated like a write error: both set
// r.failed and end the job with -1.
bool EmitRow(const unsigned char* row, int count) {
  if (r.failed) return false;
  if (!EscCheck()) return r.failed = true, false;
  bool ok;
  if (Printer.rasterCompression == 1) {
    std::vector<unsigned char> packed = PrnRleRow(row, count);
    ok = Put(Fmt("\033*b%uW", static_cast<unsigned>(packed.size()))) &&
         std::fwrite(packed.data(), 1, packed.size(), r.out) == packed.size();
  } else {
    // A count of 0 is still sent, because the command moves the printer down by one row.
    ok = Put(Fmt("\033*b%uW", static_cast<unsigned>(count))) &&
         std::fwrite(row, 1, static_cast<std::size_t>(count), r.out) == static_cast<std::size_t>(count);
  }
  if (!ok) return r.failed = true, false;
  ++r.rowsOnPage;
  r.widest = std::max(r.widest, count);
  r.mostRows = std::max(r.mostRows, r.rowsOnPage);
  ShowProgress(r.progressEvery);
  return true;
}

// The reset ESC E drops earlier settings, so paper, resolution and compression are sent again for
// each page.
bool PageStart() {
  std::string s;
  // The two values switch the mode explicitly; with others the printer keeps its own setting.
  if (Printer.economode == 1) s += "\033%-12345X@PJL SET ECONOMODE=OFF\r\n";
  if (Printer.economode == 2) s += "\033%-12345X@PJL SET ECONOMODE=ON\r\n";
  s += "\033E";
  s += Printer.widePaper == 1 ? "\033&l27a0L" : "\033&l26a0L";
  s += Fmt("\033&u%uD", static_cast<unsigned>(Printer.dpiX));
  s += "\033&l0E\033*a0M";
  s += Fmt("\033*p%ux%uY", static_cast<unsigned>(std::max(1, r.startX)), static_cast<unsigned>(std::max(1, r.startY)));
  // This is the command that puts the page renderer into raster mode and tells it the resolution,
  // so it has to come before the first row.
  s += Fmt("\033*t%uR", static_cast<unsigned>(Printer.dpiX));
  s += "\033*r1A";
  // Must agree with the test in EmitRow, or the rows would be unpacked the wrong way.
  s += Printer.rasterCompression == 1 ? "\033*b1M" : "\033*b0M";
  r.rowsOnPage = 0;
  return Put(s);
}

// ---- pages -----------------------------------------------------------------------------

// Reads the next page of the capture: at most `rows` lines of at most
// `columns` characters.
bool SplitPage(std::vector<std::string>* lines, int* longest) {
  lines->clear();
  *longest = 0;
  int columns = std::max(1, Printer.columns), rows = std::max(1, Printer.rows);
  while (static_cast<int>(lines->size()) < rows) {
    std::string line;
    bool pageEnd = false, any = false;
    int c = 0;
    while ((c = std::fgetc(r.capture)) != EOF) {
      any = true;
      if (c == '\n') break;
      if (c == '\f') {
        pageEnd = true;
        break;
      }
      // Control characters, carriage return included, are dropped. The bitmap drawing relies on
      // this when it subtracts 32 from a character.
      if (c < 32) continue;
      line += static_cast<char>(c);
      // A line that reaches the column limit is cut, not wrapped: the rest is read away up to the
      // line feed.
      if (static_cast<int>(line.size()) == columns) {
        while ((c = std::fgetc(r.capture)) != EOF && c != '\n') {
        }
        break;
      }
    }
    if (std::ferror(r.capture)) {
      EnvAlarm(MSGID(50084));
      return false;
    }
    if (c == EOF) r.ended = true;
    // An empty rest before a form feed or the end is no line of its own.
    bool real = !line.empty() || (!pageEnd && c != EOF);
    // A blank line that ends in a line feed is kept, as it takes up height on the page.
    if (any && real) {
      lines->push_back(line);
      *longest = std::max(*longest, static_cast<int>(line.size()));
    }
    if (pageEnd || r.ended) return true;
  }
  // A full page followed by its form feed: the form feed belongs to it.
  int c;
  // Looks past stray control characters for that form feed. Left in place it would open the next
  // page and give an empty sheet. A line feed is put back, since it is a blank first line of the
  // next page.
  while ((c = std::fgetc(r.capture)) != EOF && c < 32 && c != '\n' && c != '\f') {
  }
  if (c == EOF) r.ended = true;
  else if (c != '\f') std::ungetc(c, r.capture);
  return true;
}

// Returns the extra dots once in every extraSpacingEvery calls. With 4 and extra dots of -1, three
// calls give 0, the fourth gives -1 and starts the count again. The count lives in Printer, so it
// runs on until a caller resets it.
int CountdownAdvance() {
  if (Printer.extraSpacingEvery == 0) return 0;
  if (Printer.extraSpacingCountdown <= 1) {
    Printer.extraSpacingCountdown = Printer.extraSpacingEvery;
    return Printer.extraSpacingRows;
  }
  --Printer.extraSpacingCountdown;
  return 0;
}

// Sets eight dots from any position by splitting them over two bytes: FF at dot 10 puts 3F into
// byte 1 and C0 into byte 2. Bits past the end of the buffer are dropped, as is a byte starting at
// a negative dot.
void OrAt(std::vector<unsigned char>& buf, long dot, unsigned char byte) {
  if (dot < 0 || byte == 0) return;
  std::size_t k = static_cast<std::size_t>(dot / 8);
  int shift = static_cast<int>(dot % 8);
  if (k < buf.size()) buf[k] |= static_cast<unsigned char>(byte >> shift);
  if (shift && k + 1 < buf.size()) buf[k + 1] |= static_cast<unsigned char>(byte << (8 - shift));
}

void SetDot(std::vector<unsigned char>& buf, long dot) {
  if (dot >= 0 && static_cast<std::size_t>(dot / 8) < buf.size()) buf[static_cast<std::size_t>(dot / 8)] |= 0x80 >> (dot % 8);
}

// Builds each dot row of a text line from the same row of all its glyphs. Short lines are filled
// with spaces up to the longest one, so the rows of a page are equally long.
bool DrawPortraitBitmap(const std::vector<unsigned char>& font, const std::vector<std::string>& lines, int longest) {
  int cw = Printer.cellWidth, ch = Printer.cellHeight, bpr = (cw + 7) / 8;
  // Only a positive spacing widens the buffer; a negative one makes the row shorter.
  int wide = cw + std::max(0, Printer.extraSpacingRows);
  std::vector<unsigned char> buf(static_cast<std::size_t>(bpr) * static_cast<std::size_t>(Printer.columns) +
                                 static_cast<std::size_t>(wide) * static_cast<std::size_t>(longest) / 8 + 2);
  std::vector<unsigned char> shifted(buf.size());
  for (const std::string& line : lines) {
    for (int j = 0; j < ch; ++j) {
      std::fill(buf.begin(), buf.end(), 0);
      // Every glyph row starts the spacing count afresh, so that the
      // narrowed character columns stay the same from row to row.
      Printer.extraSpacingCountdown = Printer.extraSpacingEvery;
      long dot = 0;
      for (int i = 0; i < longest; ++i) {
        unsigned char c = i < static_cast<int>(line.size()) ? static_cast<unsigned char>(line[i]) : ' ';
        // Glyphs follow each other from character 32, ch * bpr bytes apiece. For "A" in a 14 x 25
        // font a glyph takes 50 bytes, so its row 3 starts at 33 * 50 + 3 * 2 = 1656. A character
        // past the end of the font prints blank.
        std::size_t at = static_cast<std::size_t>(c - 32) * static_cast<std::size_t>(ch * bpr) + static_cast<std::size_t>(j * bpr);
        for (int b = 0; b < bpr && at + b < font.size(); ++b) OrAt(buf, dot + 8 * b, font[at + b]);
        dot += cw + CountdownAdvance();
        if (dot < 0) dot = 0;
      }
      if (Printer.bold == 1) {
        // Bold lays the row over itself one or two dots to the right. The copy is built in a
        // second buffer, because shifting in place would feed already shifted dots into the next
        // bytes.
        int s = cw <= 8 ? 1 : 2;
        std::fill(shifted.begin(), shifted.end(), 0);
        for (std::size_t k = 0; k < buf.size(); ++k) OrAt(shifted, static_cast<long>(k * 8 + s), buf[k]);
        for (std::size_t k = 0; k < buf.size(); ++k) buf[k] |= shifted[k];
      }
      int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(dot / 8 + 1), buf.size()));
      if (!EmitRow(buf.data(), n)) return false;
    }
  }
  return true;
}

// Draws the page turned by a quarter: one emitted row is one glyph column taken across the text
// lines, with the first line at the right.
bool DrawLandscapeBitmap(const std::vector<unsigned char>& font, const std::vector<std::string>& lines, int longest) {
  int cw = Printer.cellWidth, ch = Printer.cellHeight, bpr = (cw + 7) / 8;
  // The width is taken from the full page even when there are fewer lines, so the first line keeps
  // the same distance from the right on short pages.
  int rows = std::max(Printer.rows, static_cast<int>(lines.size()));
  long dots = static_cast<long>(rows) * ch;
  int n = static_cast<int>((dots + 7) / 8);
  long last = static_cast<long>(n) * 8 - 1;
  std::vector<unsigned char> row(static_cast<std::size_t>(n)), prev1(row.size()), prev2(row.size()), out(row.size());
  for (int i = 0; i < longest; ++i) {
    for (int b = 0; b < bpr; ++b) {
      // Number of glyph columns in this byte: a cell of 14 has 8, then 6. The spacing count
      // advances once per byte here, so a wide glyph uses it more than once.
      int count = std::min(8, cw - 8 * b);
      count += CountdownAdvance();
      for (int t = 0; t < std::max(count, 0); ++t) {
        std::fill(row.begin(), row.end(), 0);
        // Positive spacing adds white rows after the glyph columns; negative spacing leaves out
        // the last ones.
        if (t < std::min(8, cw - 8 * b)) {
          for (std::size_t k = 0; k < lines.size(); ++k) {
            unsigned char c = i < static_cast<int>(lines[k].size()) ? static_cast<unsigned char>(lines[k][i]) : ' ';
            std::size_t base = static_cast<std::size_t>(c - 32) * static_cast<std::size_t>(ch * bpr);
            for (int j = 0; j < ch; ++j) {
              std::size_t at = base + static_cast<std::size_t>(j * bpr + b);
              if (at < font.size() && ((font[at] >> (7 - t)) & 1)) SetDot(row, last - (static_cast<long>(k) * ch + j));
            }
          }
        }
        const unsigned char* emit = row.data();
        if (Printer.bold == 1) {
          // Earlier rows are the glyph columns to the left, so joining the last two thickens
          // strokes in reading direction. The plain row is remembered, not the joined one, or the
          // dots would smear on without end.
          for (std::size_t k = 0; k < row.size(); ++k) out[k] = row[k] | prev1[k] | prev2[k];
          prev2 = prev1;
          prev1 = row;
          emit = out.data();
        }
        if (!EmitRow(emit, n)) return false;
      }
    }
  }
  return true;
}

bool DrawPortraitSoft(const SoftFont& f, const std::vector<std::string>& lines, double dpc, double dpl) {
  int ch = Printer.cellHeight;
  // The last line takes its full cell height, not just the line distance.
  long total = lines.empty() ? 0 : Round((static_cast<double>(lines.size()) - 1) * dpl) + ch;
  std::vector<unsigned char> buf(static_cast<std::size_t>(Round(static_cast<double>(Printer.columns + 2) * dpc) / 8 + 16));
  for (long y = 0; y < total; ++y) {
    std::fill(buf.begin(), buf.end(), 0);
    long reach = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      long top = Round(static_cast<double>(k) * dpl);
      if (y < top || y >= top + ch) continue;
      for (std::size_t i = 0; i < lines[k].size(); ++i) {
        unsigned char c = static_cast<unsigned char>(lines[k][i]);
        if (c <= 32 || !f.glyphs[c].present) continue;
        const SoftGlyph& g = f.glyphs[c];
        // Row inside the glyph, whose top lies baseline - g.top below the top of the line:
        // baseline 40 and top 30 start it at dot 10.
        long u = y - top + g.top - f.baseline;
        if (u < 0 || u >= g.height) continue;
        // Rounded from the start of the line each time, so that fractions don't add up: with 17.5
        // dots per character the starts are 0, 18, 35, 53.
        long x0 = Round(static_cast<double>(i) * dpc) + g.left;
        for (int col = 0; col < g.width; ++col)
          if (GlyphBit(f, g, static_cast<int>(u), col)) {
            SetDot(buf, x0 + col);
            reach = std::max(reach, x0 + col + 1);
          }
      }
    }
    // The row is sent only as far as its last black dot; a white row becomes a command with no
    // data.
    int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>((reach + 7) / 8), buf.size()));
    if (!EmitRow(buf.data(), n)) return false;
  }
  return true;
}

// The page is composed in memory first, since an emitted row crosses all the text lines. Character
// positions become y, and lines are stacked from the right edge.
bool DrawLandscapeSoft(const SoftFont& f, const std::vector<std::string>& lines, int longest, double dpc, double dpl) {
  int cw = Printer.cellWidth, ch = Printer.cellHeight;
  long total = longest <= 0 ? 0 : Round((static_cast<double>(longest) - 1) * dpc) + cw;
  // For landscape PrnGeometry puts the short side of the sheet into pageHeightDots, which is the
  // length of an emitted row here.
  int width = std::max(1, Printer.pageHeightDots);
  int n = (width + 7) / 8;
  std::vector<unsigned char> page(static_cast<std::size_t>(total) * static_cast<std::size_t>(n));
  for (std::size_t k = 0; k < lines.size(); ++k) {
    double x0 = width - ch - static_cast<double>(k) * dpl;
    // Noted once per job; the drawing goes on, and dots left of the sheet are dropped below.
    if (x0 < 0 && !r.overflowNoted) {
      r.overflowNoted = true;
      ErrLogMessage(kLogFormat, kLogPrint, MSGID(50141), Printer.fontFile ? Printer.fontFile : "", width, ch, x0,
                    static_cast<int>(k));
    }
    long base = Round(x0);
    for (std::size_t i = 0; i < lines[k].size(); ++i) {
      unsigned char c = static_cast<unsigned char>(lines[k][i]);
      if (c <= 32 || !f.glyphs[c].present) continue;
      const SoftGlyph& g = f.glyphs[c];
      long start = Round(static_cast<double>(i) * dpc);
      for (int col = 0; col < g.width; ++col) {
        long y = start + col + g.left;
        if (y < 0 || y >= total) continue;
        for (int u = 0; u < g.height; ++u) {
          if (!GlyphBit(f, g, u, col)) continue;
          // The cell row of the portrait drawing, u - g.top + baseline, counted back from the
          // right end of the line's band.
          long dot = base + ch + g.top - f.baseline - 1 - u;
          if (dot < 0 || dot >= width) continue;
          page[static_cast<std::size_t>(y) * n + static_cast<std::size_t>(dot / 8)] |= 0x80 >> (dot % 8);
        }
      }
    }
  }
  for (long y = 0; y < total; ++y)
    if (!EmitRow(page.data() + static_cast<std::size_t>(y) * n, n)) return false;
  return true;
}

}  // namespace

// An unknown code gets a default font instead of an error. The name is a string constant, so
// PrnGeometry may keep the pointer. Bold changes the file only for code 22; the bitmap fonts are
// thickened while drawing.
PrnFontInfo PrnFontOf(int fontCode, int bold) {
  for (const FontRow& f : kFonts)
    if (f.code == fontCode) return {fontCode == 22 && bold == 1 ? "courb.fnt" : f.file, f.w, f.h};
  return {"co16x23.fnt", 12, 23};
}

// Derives the page measures from the choices in the record. With `confirmed` it also sets the
// margins, or for a character job the orientation; the renderer passes 0, so repeated calls during
// a job leave the margins as they are.
void PrnGeometry(PrinterRecord* p, int variantFlags, int callerFlags, int confirmed) {
  bool character = (variantFlags & kVariantCharacter) != 0;
  if (character || (callerFlags & kPrnCharacterOnly)) {
    if (confirmed) {
      p->orientation = 0;
      if (!character) {
        p->kind = kPrnHpLaser;
        p->dpiX = p->dpiY = 300;
      }
    }
    // Character jobs have fixed page sizes and need no font or dots.
    p->columns = p->widePaper ? (character ? 228 : 186) : 132;
    p->rows = 62;
    return;
  }
  p->kind = kPrnHpLaser;
  PrnFontInfo font = PrnFontOf(p->fontCode, p->bold);
  p->fontFile = font.file;
  p->cellWidth = font.cellWidth;
  p->cellHeight = font.cellHeight;
  if (p->fontCode == 21) p->hmi = 7.0, p->vmi = 8.0;
  if (p->fontCode == 22) p->hmi = 11.9, p->vmi = 8.0;
  // The bitmap cells keep their size in dots, so the lower density holds fewer characters: 14-dot
  // cells on paper 0 give 84 columns at 150 dpi and 168 at 300.
  int res = p->graphicDensity == 0 ? 150 : 300;
  p->dpiX = p->dpiY = p->offsetDpiX = p->offsetDpiY = res;
  bool landscape = p->orientation == 2;
  double hres = landscape ? p->dpiY : p->dpiX, vres = landscape ? p->dpiX : p->dpiY;
  bool soft = IsSoftFont(p->fontCode);
  // Soft fonts are spaced in 1/120 inch across and 1/48 inch down, which may give fractions: 7.0
  // at 300 dpi is 17.5 dots.
  double dpc = soft ? p->hmi / 120.0 * hres : p->cellWidth;
  double dpl = soft ? p->vmi / 48.0 * vres : p->cellHeight;
  int paper = p->paper >= 0 && p->paper <= 3 ? p->paper : 0;
  double wcm = kPaperCm[paper][0], hcm = kPaperCm[paper][1];
  if (!landscape) {
    p->pageWidthDots = static_cast<int>(wcm / 2.54 * p->dpiX);
    p->pageHeightDots = static_cast<int>(hcm / 2.54 * p->dpiY);
  } else {
    p->pageWidthDots = static_cast<int>(hcm / 2.54 * p->dpiY);
    p->pageHeightDots = static_cast<int>(wcm / 2.54 * p->dpiX);
  }
  // Rounded down, so a cell that would be cut is not counted. Paper 0 upright with font 21 at 300
  // dpi gives 2362 / 17.5 = 134 columns and 3425 / 50 = 68 rows.
  p->columns = static_cast<int>(p->pageWidthDots / dpc);
  p->rows = static_cast<int>(p->pageHeightDots / dpl);
  if (confirmed) {
    // Whole cells only; PrintPage moves the image by the part lost here.
    p->leftMargin = static_cast<int>(p->leftMarginTenthsMm / 254.0 * hres / dpc);
    p->topMargin = static_cast<int>(p->topMarginTenthsMm / 254.0 * vres / dpl);
  }
}

// Returns 0, or -1 with *data empty. A missing or unreadable file raises an alarm, one that can't
// be opened only a log entry.
int PrnLoadFontFile(const char* name, std::vector<unsigned char>* data) {
  Environment* env = EnvCurrent();
  char dir[300] = ".";
  if (env) JoinDriveDir(&env->programDir, dir, sizeof dir);
  std::string path = std::string(dir) + "/" + name;
  std::string native = OsPath(path.c_str());
  data->clear();
  if (platform::FileAccess(native.c_str()) == platform::Access::Missing) {
    std::string text = PrintfQStr(MSGID(50059), name);
    EnvAlarm(text.c_str(), dir);
    return -1;
  }
  std::FILE* f = std::fopen(native.c_str(), "rb");
  if (!f) {
    ErrLogMessage(kLogFormat, kLogPrint, MSGID(50055), path.c_str());
    return -1;
  }
  platform::FileInfo info{};
  bool ok = platform::StatFile(native.c_str(), &info) && info.size >= 0;
  if (ok) {
    data->resize(static_cast<std::size_t>(info.size));
    ok = std::fread(data->data(), 1, data->size(), f) == data->size();
  }
  std::fclose(f);
  if (!ok) {
    data->clear();
    std::string text = PrintfQStr(MSGID(50060), name);
    EnvAlarm(text.c_str());
    return -1;
  }
  return 0;
}

// Writes pairs of run length less one and value: AA AA AA 00 becomes 02 AA 00 00. The length less
// one has to fit a byte, so a run ends at 256. A row without equal neighbours doubles in size.
std::vector<unsigned char> PrnRleRow(const unsigned char* row, int count) {
  std::vector<unsigned char> out;
  for (int i = 0; i < count;) {
    int run = 1;
    while (i + run < count && run < 256 && row[i + run] == row[i]) ++run;
    out.push_back(static_cast<unsigned char>(run - 1));
    out.push_back(row[i]);
    i += run;
  }
  return out;
}

int PrnRasterWidestRow() { return g_widest; }
int PrnRasterMostRows() { return g_mostRows; }

int PrnRenderCapture(std::FILE* capture, std::FILE* output) {
  r = RenderState{};
  r.capture = capture;
  r.out = output;
  // Cleared before the first return, so a failed start doesn't leave the counts of the job before.
  g_widest = g_mostRows = 0;
  if (!capture || !output) return -1;
  Printer.extraSpacingCountdown = Printer.extraSpacingEvery;
  std::rewind(capture);
  // With the character flags removed PrnGeometry takes the graphic branch, whatever the job asked
  // for.
  int variantFlags = PrnJobSettings.variantFlags & ~kVariantCharacter;
  int callerFlags = PrnJobFlags() & ~kPrnCharacterOnly;
  PrnGeometry(&Printer, variantFlags, callerFlags, 0);
  // The offsets are in millimetres: 5 at 300 dpi gives 59 dots.
  r.startX = static_cast<int>(Printer.offsetDpiX * Printer.rasterOffsetX / 25.4);
  r.startY = static_cast<int>(Printer.offsetDpiY * Printer.rasterOffsetY / 25.4);

  int rc = 0;
  std::vector<unsigned char> bitmapFont;
  SoftFont soft;
  std::string loadedFont;
  std::vector<std::string> lines;
  for (;;) {
    // Must come before SplitPage, because the orientation changes the columns and rows at which
    // the text is cut.
    if (Printer.perPageOrientation && Printer.orientationCount > 0) {
      Printer.orientation = Printer.orientations[r.pages % Printer.orientationCount];
      PrnGeometry(&Printer, variantFlags, callerFlags, 0);
    }
    int longest = 0;
    if (!SplitPage(&lines, &longest)) {
      rc = -1;
      break;
    }
    // A capture that ends right after a form feed gives no extra blank page.
    if (r.ended && lines.empty()) break;
    bool softFont = IsSoftFont(Printer.fontCode);
    std::string want = Printer.fontFile ? Printer.fontFile : "";
    // The font is read again only when its name changes, not for each page.
    if (want != loadedFont) {
      std::vector<unsigned char> data;
      if (PrnLoadFontFile(want.c_str(), &data) != 0) {
        rc = -1;
        break;
      }
      loadedFont = want;
      if (softFont) {
        soft = SoftFont{};
        soft.data = std::move(data);
        ParseSoftFont(&soft);
      } else {
        bitmapFont = std::move(data);
      }
    }
    if (!PageStart()) {
      rc = -1;
      break;
    }
    // Raised before drawing, since the progress line shows the current page.
    ++r.pages;
    bool landscape = Printer.orientation == 2;
    double hres = landscape ? Printer.dpiY : Printer.dpiX, vres = landscape ? Printer.dpiX : Printer.dpiY;
    bool ok;
    if (softFont) {
      double dpc = Printer.hmi / 120.0 * hres, dpl = Printer.vmi / 48.0 * vres;
      // Dot rows per text line upright, per character column when turned.
      r.progressEvery = landscape ? Printer.cellWidth : Printer.cellHeight;
      ok = landscape ? DrawLandscapeSoft(soft, lines, longest, dpc, dpl) : DrawPortraitSoft(soft, lines, dpc, dpl);
    } else {
      r.progressEvery = landscape ? Printer.cellWidth : Printer.cellHeight;
      ok = landscape ? DrawLandscapeBitmap(bitmapFont, lines, longest) : DrawPortraitBitmap(bitmapFont, lines, longest);
    }
    // The page is closed even when drawing failed, so raster mode is ended and the rows already
    // sent are ejected.
    if (!Put("\033*rB") || !Put("\f") || !ok) {
      rc = -1;
      break;
    }
    if (r.ended) break;
  }
  std::fflush(output);
  // Stored after a failure too, so they describe the rows that were written.
  g_widest = r.widest;
  g_mostRows = r.mostRows;
  ErrLogMessage(kLogFormat, kLogPrint, "Pg:%i Rc:%i", r.pages, rc);
  return rc;
}
