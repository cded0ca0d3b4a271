// The values every JPK file writes alike.
#include "common/jpk/jpk_values.h"

#include <cstdio>

#include "env/text/qstr.h"

// Formats dates and amounts as text; the date is cut by position, so "20190531" gives
// "2019-05-31".
std::string JpkXmlDate(const char* d) {
  char out[11];
  std::snprintf(out, sizeof out, "%.4s-%.2s-%.2s", d, d + 4, d + 6);
  return out;
}

std::string JpkAmount(double value) {
  double v = ROUND(value, 2);
  // Negative zero compares equal to 0, so this assignment drops its sign.
  if (v == 0) v = 0;  // no "-0.00"
  char out[40];
  std::snprintf(out, sizeof out, "%.2f", v);
  return out;
}

const char* JpkSystemName() { return "QUILLANER WIN ver. 2025.00.01"; }
