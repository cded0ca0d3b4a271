// Draws the printer fonts of the program folder.
//
//   mkfonts <folder with DejaVu .ttf files> <output folder>
//
// The letters come from the DejaVu fonts (Bitstream Vera derived; their
// licence allows redistributing fonts made from them, under other names, as
// these are), rendered one-bit by FreeType into each font's cell.  The
// frame and block characters are drawn here, so that frames join from cell
// to cell.  Character codes are those of the program code page; codes that
// the code page gives no meaning and that are no frame character stay blank.
//
// Two file forms are written: bitmap fonts (224 glyphs for the codes 32 to
// 255, each `height` rows of ceil(width / 8) bytes, the leftmost dot in the
// top bit) and PCL bitmap soft fonts (font header, then for each character
// its code, its descriptor and its rows).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage_data.h"

namespace {

struct Spec {
  const char* file;
  const char* face;
  int w, h;
  bool soft;
  double advance;  // soft fonts: dots from one character to the next
};

// he: sans, co/cr/cour: monospaced, le and lport: condensed, ob: bold sans.
const Spec kSpecs[] = {
    {"he8x18.fnt", "DejaVuSans.ttf", 8, 16, false, 0},
    {"he8x20.fnt", "DejaVuSans.ttf", 7, 20, false, 0},
    {"he8x21.fnt", "DejaVuSans.ttf", 8, 21, false, 0},
    {"he11x20.fnt", "DejaVuSans.ttf", 11, 20, false, 0},
    {"he12x32.fnt", "DejaVuSans.ttf", 12, 32, false, 0},
    {"he14x25.fnt", "DejaVuSans.ttf", 14, 25, false, 0},
    {"he14x40.fnt", "DejaVuSans.ttf", 14, 40, false, 0},
    {"he22x40.fnt", "DejaVuSans.ttf", 22, 40, false, 0},
    {"he28x50.fnt", "DejaVuSans.ttf", 28, 50, false, 0},
    {"le24x52.fnt", "DejaVuSansCondensed.ttf", 18, 52, false, 0},
    {"le24x61.fnt", "DejaVuSansCondensed.ttf", 21, 61, false, 0},
    {"co24x46.fnt", "DejaVuSansMono.ttf", 24, 46, false, 0},
    {"co16x23.fnt", "DejaVuSansMono.ttf", 12, 23, false, 0},
    {"cr18x40.fnt", "DejaVuSansMono.ttf", 18, 40, false, 0},
    {"cr21x48.fnt", "DejaVuSansMono.ttf", 21, 48, false, 0},
    {"ob12x24.fnt", "DejaVuSans-Bold.ttf", 12, 24, false, 0},
    {"ob15x20.fnt", "DejaVuSans-Bold.ttf", 15, 20, false, 0},
    {"ob15x25.fnt", "DejaVuSans-Bold.ttf", 15, 25, false, 0},
    {"ob18x30.fnt", "DejaVuSans-Bold.ttf", 18, 30, false, 0},
    {"ob24x24.fnt", "DejaVuSans-Bold.ttf", 24, 24, false, 0},
    {"ob30x50.fnt", "DejaVuSans-Bold.ttf", 30, 50, false, 0},
    {"ob36x60.fnt", "DejaVuSans-Bold.ttf", 36, 60, false, 0},
    {"courn.fnt", "DejaVuSansMono.ttf", 40, 58, true, 29.75},
    {"courb.fnt", "DejaVuSansMono-Bold.ttf", 40, 58, true, 29.75},
    {"lport.fnt", "DejaVuSansCondensed.ttf", 24, 58, true, 17.5},
};

// Frame characters of the code page: arms up, down, left, right (1 single,
// 2 double), for the codes 0xB3 to 0xDA.
const unsigned char kArms[][5] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0}, {0xB7, 0, 2, 1, 0},
    {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0}, {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0},
    {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0}, {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1},
    {0xC2, 0, 1, 1, 1}, {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2}, {0xCB, 0, 2, 2, 2},
    {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2}, {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1},
    {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1}, {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2},
    {0xD6, 0, 2, 0, 1}, {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

struct Cell {
  int w, h;
  std::vector<unsigned char> dots;  // w * h, 1 black
  Cell(int w_, int h_) : w(w_), h(h_), dots(static_cast<std::size_t>(w_ * h_)) {}
  void Set(int x, int y) {
    if (x >= 0 && y >= 0 && x < w && y < h) dots[static_cast<std::size_t>(y * w + x)] = 1;
  }
  void Fill(int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y);
  }
};

// Draws a frame character; false when the code is none.
bool DrawFrame(int code, Cell& c) {
  int t = std::max(1, c.w / 10);  // line thickness
  int gap = std::max(t + 1, c.w / 5);
  int cx = c.w / 2 - t / 2, cy = c.h / 2 - t / 2;
  if (code >= 0xB0 && code <= 0xB2) {  // shades
    int step = code == 0xB0 ? 4 : code == 0xB1 ? 2 : 1;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        if (code == 0xB2 ? (x + y) % 4 != 0 : ((x + y) % step == 0 && y % 2 == 0)) c.Set(x, y);
    return true;
  }
  if (code == 0xDF) {
    c.Fill(0, 0, c.w, c.h / 2);
    return true;
  }
  for (const auto& a : kArms) {
    if (a[0] != code) continue;
    int up = a[1], down = a[2], left = a[3], right = a[4];
    bool vDouble = up == 2 || down == 2, hDouble = left == 2 || right == 2;
    // Vertical arms.
    auto vert = [&](int y0, int y1, int kind) {
      if (kind == 1) c.Fill(cx, y0, cx + t, y1);
      if (kind == 2) {
        c.Fill(cx - gap / 2, y0, cx - gap / 2 + t, y1);
        c.Fill(cx + gap / 2, y0, cx + gap / 2 + t, y1);
      }
    };
    auto horiz = [&](int x0, int x1, int kind) {
      if (kind == 1) c.Fill(x0, cy, x1, cy + t);
      if (kind == 2) {
        c.Fill(x0, cy - gap / 2, x1, cy - gap / 2 + t);
        c.Fill(x0, cy + gap / 2, x1, cy + gap / 2 + t);
      }
    };
    int yEnd = cy + t + (hDouble ? gap / 2 : 0), yStart = cy - (hDouble ? gap / 2 : 0);
    int xEnd = cx + t + (vDouble ? gap / 2 : 0), xStart = cx - (vDouble ? gap / 2 : 0);
    if (up) vert(0, yEnd, up);
    if (down) vert(yStart, c.h, down);
    if (left) horiz(0, xEnd, left);
    if (right) horiz(xStart, c.w, right);
    return true;
  }
  return false;
}

// The Unicode meaning of a code-page byte; 0 when it has none.
char32_t UnicodeOf(int code) {
  if (code < 0x80) return static_cast<char32_t>(code);
  for (const auto& r : quil::cp::kChars)
    if (r.code == code) return r.unicode;
  return 0;
}

struct Face {
  FT_Face face = nullptr;
  int ascent = 0;  // baseline row in the cell
};

// Chooses pixel sizes so that ascender and descender fill the cell height
// and the widest letter fits the cell width.
void FitFace(Face& f, int w, int h) {
  int ph = h;
  for (; ph > 4; --ph) {
    FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(ph));
    long asc = f.face->size->metrics.ascender >> 6, desc = -(f.face->size->metrics.descender >> 6);
    if (asc + desc <= h) break;
  }
  int pw = ph;
  for (; pw > 2; --pw) {
    FT_Set_Pixel_Sizes(f.face, static_cast<FT_UInt>(pw), static_cast<FT_UInt>(ph));
    int widest = 0;
    for (char32_t u : {U'M', U'W', U'm', U'w', U'@', U'%'}) {
      if (FT_Load_Char(f.face, u, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0)
        widest = std::max(widest, static_cast<int>(f.face->glyph->bitmap.width));
    }
    if (widest <= w - 1 || (w <= 8 && widest <= w)) break;
  }
  long asc = f.face->size->metrics.ascender >> 6, desc = -(f.face->size->metrics.descender >> 6);
  f.ascent = static_cast<int>(asc + (h - asc - desc) / 2);
}

void DrawLetter(Face& f, char32_t u, Cell& c) {
  if (FT_Load_Char(f.face, u, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return;
  FT_GlyphSlot g = f.face->glyph;
  const FT_Bitmap& bm = g->bitmap;
  int x0 = (c.w - static_cast<int>(bm.width)) / 2;  // centred in the cell
  int y0 = f.ascent - g->bitmap_top;
  for (unsigned y = 0; y < bm.rows; ++y)
    for (unsigned x = 0; x < bm.width; ++x)
      if ((bm.buffer[y * static_cast<unsigned>(bm.pitch) + x / 8] >> (7 - x % 8)) & 1)
        c.Set(x0 + static_cast<int>(x), y0 + static_cast<int>(y));
}

Cell Glyph(Face& f, int code, int w, int h) {
  Cell c(w, h);
  char32_t u = UnicodeOf(code);
  if (u == 0) {
    DrawFrame(code, c);
  } else if (u != U' ') {
    DrawLetter(f, u, c);
  }
  return c;
}

void Put16(std::string& s, int v) {
  s += static_cast<char>((v >> 8) & 0xFF);
  s += static_cast<char>(v & 0xFF);
}

std::string BitmapFont(Face& f, const Spec& s) {
  std::string out;
  int bpr = (s.w + 7) / 8;
  for (int code = 32; code < 256; ++code) {
    Cell c = Glyph(f, code, s.w, s.h);
    for (int y = 0; y < s.h; ++y)
      for (int b = 0; b < bpr; ++b) {
        unsigned char byte = 0;
        for (int k = 0; k < 8; ++k) {
          int x = b * 8 + k;
          if (x < s.w && c.dots[static_cast<std::size_t>(y * s.w + x)]) byte |= static_cast<unsigned char>(0x80 >> k);
        }
        out += static_cast<char>(byte);
      }
  }
  return out;
}

std::string SoftFont(Face& f, const Spec& s, const char* name) {
  std::string out = "\033*c1D";
  std::string header;
  Put16(header, 64);          // descriptor size
  header += '\0';             // format: PCL bitmap
  header += '\2';             // type: 8-bit (codes 0 to 255)
  Put16(header, 0);
  Put16(header, f.ascent);    // baseline position
  Put16(header, s.w);         // cell width
  Put16(header, s.h);         // cell height
  header += '\0';             // portrait
  header += '\0';             // fixed spacing
  Put16(header, 0);           // symbol set
  Put16(header, static_cast<int>(s.advance * 4));  // pitch in quarter dots
  Put16(header, s.h * 4);     // height in quarter dots
  Put16(header, 0);
  header.resize(48, '\0');
  std::string n = name;
  n.resize(16, ' ');
  header += n;
  out += "\033)s" + std::to_string(header.size()) + "W" + header;
  for (int code = 33; code < 256; ++code) {
    Cell c = Glyph(f, code, s.w, s.h);
    int x0 = s.w, x1 = -1, y0 = s.h, y1 = -1;
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x)
        if (c.dots[static_cast<std::size_t>(y * s.w + x)]) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    if (x1 < 0) continue;
    int width = x1 - x0 + 1, height = y1 - y0 + 1, bpr = (width + 7) / 8;
    // The cell starts half a cell wider than the advance: centre the glyph on the advance.
    int left = x0 - (s.w - static_cast<int>(s.advance)) / 2;
    std::string desc;
    desc += '\4';  // format
    desc += '\0';  // no continuation
    desc += '\16'; // descriptor size
    desc += '\1';  // bitmap
    desc += '\0';  // portrait
    desc += '\0';
    Put16(desc, left);
    Put16(desc, f.ascent - y0);  // top offset: from the baseline up
    Put16(desc, width);
    Put16(desc, height);
    Put16(desc, static_cast<int>(s.advance * 4));
    for (int y = y0; y <= y1; ++y)
      for (int b = 0; b < bpr; ++b) {
        unsigned char byte = 0;
        for (int k = 0; k < 8; ++k) {
          int x = x0 + b * 8 + k;
          if (x <= x1 && c.dots[static_cast<std::size_t>(y * s.w + x)]) byte |= static_cast<unsigned char>(0x80 >> k);
        }
        desc += static_cast<char>(byte);
      }
    out += "\033*c" + std::to_string(code) + "E";
    out += "\033(s" + std::to_string(desc.size()) + "W" + desc;
  }
  char hmi[32];
  std::snprintf(hmi, sizeof hmi, "\033(1X\033&k%.1fH", s.advance / 300.0 * 120.0);
  out += hmi;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkfonts <ttf folder> <output folder>\n");
    return 2;
  }
  FT_Library lib;
  if (FT_Init_FreeType(&lib) != 0) return 1;
  for (const Spec& s : kSpecs) {
    Face f;
    std::string path = std::string(argv[1]) + "/" + s.face;
    if (FT_New_Face(lib, path.c_str(), 0, &f.face) != 0) {
      std::fprintf(stderr, "mkfonts: cannot open %s\n", path.c_str());
      return 1;
    }
    FitFace(f, s.soft ? static_cast<int>(s.advance) : s.w, s.h);
    std::string name = s.file;
    std::string data = s.soft ? SoftFont(f, s, name.substr(0, name.find('.')).c_str()) : BitmapFont(f, s);
    std::string out = std::string(argv[2]) + "/" + s.file;
    std::FILE* file = std::fopen(out.c_str(), "wb");
    if (!file || std::fwrite(data.data(), 1, data.size(), file) != data.size() || std::fclose(file) != 0) {
      std::fprintf(stderr, "mkfonts: cannot write %s\n", out.c_str());
      return 1;
    }
    FT_Done_Face(f.face);
  }
  FT_Done_FreeType(lib);
  return 0;
}
