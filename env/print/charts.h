// The monthly line chart of the statistics screens: up to four series of
// twelve monthly values drawn into the chart window of the text screen.
//
// The chart is laid out in pixels of the screen font (margins, steps and
// ticks keep their pixel sizes) and then shown in the cells of the window:
// each cell shows its upper and lower half as a block character in the
// colour of the line drawn last there; digits, the unit and the legend
// names are written as characters.
#pragma once
#include <cstdint>

// One line of the chart.
struct ChartSeries {
  uint8_t shown;                  // 0: not drawn
  uint8_t colour;                 // console palette index
  const unsigned char* pattern;   // bits, highest first, of the pixels set along a line
  double values[12];              // January first
  const char* name;               // legend text from its third character, or null
  int32_t userValue;              // the caller's own
};

struct Chart {
  ChartSeries series[4];
  // Drawing state of rysuj_wykres.
  int32_t originX, originY;       // screen pixel of the window's content
  int32_t leftMargin, topMargin;  // of the plot inside the window
  double largest, smallest;
  double range;
  double step;                    // value between two marks of the scale
  double labelUnit;               // the step in the unit of the label (tys., mln., mld.)
};

// A new chart: no series shown, values 0, names null, colours 14, 12, 10
// and 9, patterns 0xAA, 0x88, 0xF0 and 0xFA; null when memory is short.
// The caller frees it with free_mem.
Chart* init_wykres();

// Asks for the kind of chart (monthly or cumulative; Esc draws nothing) and
// shows it until a key is pressed.  `months` (1 to 12) are drawn; the unit
// text follows the scale ("tys. zł").  A cumulative chart turns the values
// of every series into running sums.
void rysuj_wykres(Chart* chart, int year, int months, const char* unit);

// ---- the steps, for the tests ---------------------------------------------------

// The range of the values and the part of it below zero as the chart scales
// them, and the scale step: the power of ten at which range / step < 10.
struct ChartScale {
  double largest, smallest, range, belowZero, step;
};
ChartScale ChartScaleOf(const Chart* chart);
// The label format of a step ("mld. %s", "mln. %s", "tys. %s" or "%s") and
// the step in that unit.
const char* ChartUnitFormat(double step, double* labelUnit);
