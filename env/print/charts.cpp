// The monthly line chart.
//
// The chart is drawn in pixels of the screen font into a canvas the size of
// the chart window, every line keeping a stamp of the stroke that set each
// pixel.  The canvas is then shown cell by cell: a cell's upper and lower
// halves are each "on" when a pixel of that half is set, and take the colour
// of the stroke drawn last in them, so a series drawn over the grid keeps
// its colour.  The plot keeps one text row more below it than the pixel
// layout alone would, so that the month numbers under the zero line never
// share a row with the four legend lines.  Digits and texts are written as characters over the blocks.
#include "env/print/charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "env/program/memory.h"
#include "env/screen/console.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

constexpr int kLeftMargin = 60;
constexpr int kTopMargin = 30;
constexpr int kTick = 3;
constexpr int kGridColour = 7;
constexpr int kDigitColour = 15;
constexpr unsigned char kSolid = 0xFF;
// Values beyond this are drawn at it: the scale of the books ends long
// before, and the canvas stays small.
constexpr double kLargestValue = 1e15;

constexpr unsigned char kUpperHalf = 0xDF;

const unsigned char kDefaultPatterns[4] = {0xAA, 0x88, 0xF0, 0xFA};
const uint8_t kDefaultColours[4] = {14, 12, 10, 9};

// A value as the chart uses it: what is not a number counts as 0.
double ChartValue(double v) {
  if (!std::isfinite(v)) return 0;
  return std::clamp(v, -kLargestValue, kLargestValue);
}

// Pixels of the chart window, each holding the stamp of the stroke that set
// it last (0: not set).
class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width), height_(height), stamps_(static_cast<std::size_t>(width) * height, 0), colours_(1, 0) {}

  int width() const { return width_; }
  int height() const { return height_; }

  // A line from one pixel to the other, one pixel per step; a pixel is set
  // where the current bit of the pattern (highest first, repeating every
  // eight pixels) is set.
  void Line(int x0, int y0, int x1, int y1, int colour, unsigned char pattern) {
    uint16_t stamp = NewStroke(colour);
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (int i = 0;; ++i) {
      if (pattern & (0x80 >> (i % 8))) Set(x0, y0, stamp);
      if (x0 == x1 && y0 == y1) break;
      int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }

  // The latest stamp within a rectangle (0 when no pixel is set).
  uint16_t Latest(int x, int y, int w, int h) const {
    uint16_t best = 0;
    for (int yy = std::max(y, 0); yy < std::min(y + h, height_); ++yy)
      for (int xx = std::max(x, 0); xx < std::min(x + w, width_); ++xx)
        best = std::max(best, stamps_[static_cast<std::size_t>(yy) * width_ + xx]);
    return best;
  }
  int ColourOf(uint16_t stamp) const { return colours_[stamp]; }

 private:
  uint16_t NewStroke(int colour) {
    if (colours_.size() < 0xFFFF) colours_.push_back(static_cast<uint8_t>(colour & 15));
    else colours_.back() = static_cast<uint8_t>(colour & 15);
    return static_cast<uint16_t>(colours_.size() - 1);
  }
  void Set(int x, int y, uint16_t stamp) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    stamps_[static_cast<std::size_t>(y) * width_ + x] = stamp;
  }

  int width_, height_;
  std::vector<uint16_t> stamps_;
  std::vector<uint8_t> colours_;
};

struct TextCell {
  int row, col;
  char ch;
  int attr;
};

// The chart being drawn: canvas, cell size, the texts over it and the
// origin of the plot coordinates (which grow to the right and downward).
struct Drawing {
  Canvas canvas;
  int cellWidth, cellHeight;
  int background;          // background colour of the window
  int originX = 0, originY = 0;
  std::vector<TextCell> texts;

  Drawing(int columns, int rows, int cw, int ch, int bg)
      : canvas(columns * cw, rows * ch), cellWidth(cw), cellHeight(ch), background(bg) {}

  void Line(int x0, int y0, int x1, int y1, int colour, unsigned char pattern) {
    canvas.Line(originX + x0, originY + y0, originX + x1, originY + y1, colour, pattern);
  }
  // The number right-aligned in `count` characters from (x, y), one
  // character per eight pixels; blanks are skipped.  Each character goes to
  // the cell that holds the middle of its 8 x 8 glyph.
  void Number(double value, int count, int x, int y) {
    char text[48];
    std::snprintf(text, sizeof text, "%*.0f", count, value);
    for (int i = 0; text[i]; ++i) {
      if (text[i] == ' ') continue;
      int px = originX + x + 8 * i + 4, py = originY + y + 4;
      if (px < 0 || py < 0) continue;
      texts.push_back({py / cellHeight, px / cellWidth, text[i], (background << 4) | kDigitColour});
    }
  }
  void Text(int row, int col, const char* text, int attr) {
    for (int i = 0; text && text[i]; ++i) texts.push_back({row, col + i, text[i], attr});
  }
};

// Shows the drawing in the cells of the current window.
void ShowDrawing(const Drawing& d, int rows, int columns, int windowAttr) {
  int half = d.cellHeight / 2;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      int x = c * d.cellWidth, y = r * d.cellHeight;
      uint16_t top = d.canvas.Latest(x, y, d.cellWidth, half);
      uint16_t bottom = d.canvas.Latest(x, y + half, d.cellWidth, d.cellHeight - half);
      unsigned char ch = ' ';
      int attr = windowAttr;
      if (top || bottom) {
        // The code page has the upper half block only: its foreground
        // shows the upper half, its background the lower one.
        ch = kUpperHalf;
        int fg = top ? d.canvas.ColourOf(top) : d.background;
        int bg = bottom ? d.canvas.ColourOf(bottom) : d.background;
        attr = (bg << 4) | fg;
      }
      char text[1] = {static_cast<char>(ch)};
      PutCells(c, r, text, 1, attr);
    }
  }
  for (const TextCell& t : d.texts) {
    if (t.row < 0 || t.row >= rows || t.col < 0 || t.col >= columns) continue;
    char text[1] = {t.ch};
    PutCells(t.col, t.row, text, 1, t.attr);
  }
  w4refresh(0, 0, rows, columns);
}

void MakeCumulative(Chart* chart) {
  for (ChartSeries& s : chart->series)
    for (int m = 1; m < 12; ++m) s.values[m] += s.values[m - 1];
}

// Draws the chart into the drawing of a window of rows x columns cells.
void DrawChart(Chart* chart, Drawing& d, int rows, int columns, int months, const char* unit, int windowAttr) {
  const int cw = d.cellWidth, ch = d.cellHeight;
  const int H = (rows - 5) * ch - kTopMargin;
  const int X = ((columns - 1) * cw - kLeftMargin) / 13;
  if (H <= 0 || X <= 0) return;

  ChartScale scale = ChartScaleOf(chart);
  chart->largest = scale.largest;
  chart->smallest = scale.smallest;
  chart->range = scale.range;
  chart->step = scale.step;
  chart->leftMargin = kLeftMargin;
  chart->topMargin = kTopMargin;
  const char* unitFormat = ChartUnitFormat(scale.step, &chart->labelUnit);

  d.originX = kLeftMargin;
  d.originY = kTopMargin;
  // The scale: n marks, n - 1 intervals; always at least two intervals, so
  // an empty chart still has its axes.
  const int n = static_cast<int>(scale.range / scale.step) + 3;
  auto markY = [&](int k) { return H - k * H / (n - 1); };
  for (int k = 0; k < n; ++k) d.Line(-kTick, markY(k), kTick, markY(k), kGridColour, kSolid);
  d.Line(0, 0, 0, H, kGridColour, kSolid);

  // The zero line with the months under it.
  int zeroMark = 0;
  while (zeroMark < n - 1 && scale.belowZero > scale.step * zeroMark) ++zeroMark;
  const int y0 = markY(zeroMark);
  d.Line(0, y0, 13 * X, y0, kGridColour, kSolid);
  for (int k = 0; k <= 13; ++k) d.Line(k * X, y0 - kTick, k * X, y0 + kTick, kGridColour, kSolid);
  for (int m = 1; m <= 12; ++m) d.Number(m, 2, m * X - 8, y0 + 6);

  // The series; each line twice, the second one pixel beside the first so
  // that it reads as a thicker line.
  const double K = static_cast<double>(H) / (n - 1);
  auto valueY = [&](double v) { return y0 - static_cast<int>(std::lround(K * ChartValue(v) / scale.step)); };
  for (const ChartSeries& s : chart->series) {
    if (!s.shown) continue;
    unsigned char pattern = s.pattern ? *s.pattern : kSolid;
    for (int m = 1; m < months; ++m) {
      int xa = m * X, xb = (m + 1) * X;
      int ya = valueY(s.values[m - 1]), yb = valueY(s.values[m]);
      d.Line(xa, ya, xb, yb, s.colour, pattern);
      if (std::abs(yb - ya) > std::abs(xb - xa)) d.Line(xa - 1, ya, xb - 1, yb, s.colour, pattern);
      else d.Line(xa, ya - 1, xb, yb - 1, s.colour, pattern);
    }
  }

  // The unit, and the scale in it beside the axis.
  std::string unitLabel = PrintfQStr(unitFormat, unit ? unit : "");
  d.Text(0, 8, unitLabel.c_str(), windowAttr);
  for (int k = zeroMark; k < n; ++k) d.Number((k - zeroMark) * chart->labelUnit, 3, -32, markY(k) - 4);
  for (int k = zeroMark - 1; k >= 0; --k) d.Number(-(zeroMark - k) * chart->labelUnit, 3, -32, markY(k) - 4);

  // The legend on the last four lines.
  d.originX = d.originY = 0;
  int p = 0;
  for (const ChartSeries& s : chart->series) {
    if (!s.shown || p >= 4) continue;
    int row = rows - 4 + p++;
    int y = row * ch + ch / 4;
    d.Line(2 * cw, y, 7 * cw, y, s.colour, s.pattern ? *s.pattern : kSolid);
    if (s.name && std::strlen(s.name) > 2) {
      std::string name(s.name + 2);
      if (static_cast<int>(name.size()) > columns - 8) name.resize(static_cast<std::size_t>(std::max(columns - 8, 0)));
      d.Text(row, 8, name.c_str(), windowAttr);
    }
  }
}

}  // namespace

Chart* init_wykres() {
  auto* chart = static_cast<Chart*>(take_mem(sizeof(Chart)));
  if (!chart) return nullptr;
  std::memset(static_cast<void*>(chart), 0, sizeof(Chart));
  for (int i = 0; i < 4; ++i) {
    chart->series[i].colour = kDefaultColours[i];
    chart->series[i].pattern = &kDefaultPatterns[i];
  }
  return chart;
}

ChartScale ChartScaleOf(const Chart* chart) {
  ChartScale s{0, 0, 0, 0, 1};
  if (!chart) return s;
  // From the first value of the last series shown, over all the values.
  for (int i = 3; i >= 0; --i)
    if (chart->series[i].shown) {
      s.largest = s.smallest = ChartValue(chart->series[i].values[0]);
      break;
    }
  for (const ChartSeries& series : chart->series)
    for (double v : series.values) {
      s.largest = std::max(s.largest, ChartValue(v));
      s.smallest = std::min(s.smallest, ChartValue(v));
    }
  if (s.smallest < 0) {
    if (s.largest < 0) s.largest = 0;
    s.range = s.largest - s.smallest;
    s.belowZero = -s.smallest;
  } else {
    s.range = s.largest;
    s.belowZero = 0;
  }
  // The step grows with the range however large it is, so that the scale
  // never has a step of 0 (the values are bounded, so this ends).
  while (s.range / s.step >= 10) s.step *= 10;
  return s;
}

const char* ChartUnitFormat(double step, double* labelUnit) {
  double unit = step;
  const char* format = "%s";
  if (step >= 1e9) {
    unit = step / 1e9;
    format = "mld. %s";
  } else if (step >= 1e6) {
    unit = step / 1e6;
    format = "mln. %s";
  } else if (step >= 1000) {
    unit = step / 1000;
    format = "tys. %s";
  }
  if (labelUnit) *labelUnit = unit;
  return format;
}

void rysuj_wykres(Chart* chart, int year, int months, const char* unit) {
  if (!chart) return;
  static const char* const kKinds[] = {"1. MIESIĘCZNY "_cp, "1. MIESIĘCZNY "_cp, "2. NARASTAJĄCY"_cp, nullptr};
  int kind = get_menu_function("WYBIERZ", kKinds, 1, -1, -1);
  if (kind < 1) return;
  if (kind == 2) MakeCumulative(chart);
  months = std::clamp(months, 0, 12);

  int before = w4select(-1);
  int window = DefineChartWindow(PrintfQStr(MSGID(50051), year));
  if (window < 0) return;
  w4activate(window);
  DesktopHideCaret();
  WindowRecord* w = w4record(window);
  int rows = w->height, columns = w->width, attr = w->attr;
  chart->originX = w->startCol * Desktop.cellWidth;
  chart->originY = w->startRow * Desktop.cellHeight;
  {
    Drawing drawing(columns, rows, std::max(Desktop.cellWidth, 1), std::max(Desktop.cellHeight, 2), (attr >> 4) & 15);
    DrawChart(chart, drawing, rows, columns, months, unit, attr);
    ShowDrawing(drawing, rows, columns, attr);
  }
  add_help_line();
  g4char();
  remove_help_line();
  w4deactivate(window);
  w4close(window);
  w4select(before);
  DesktopShowCaret();
}
