// Reading the text of a printed document in the printouts' tests: its pages
// (split at form feeds), its lines, the line that holds a text, how often a
// text stands in it, the column of a text, and the comparison with a golden
// file of this folder.
#pragma once
#include <string>
#include <vector>

#include "tests/env/print/print_fixture.h"

namespace printouttest {

// The pages of a printout: the text before each form feed, and the text
// after the last one when it holds more than blanks.
inline std::vector<std::string> Pages(const std::string& printed) {
  std::vector<std::string> pages;
  std::size_t at = 0;
  for (std::size_t ff; (ff = printed.find('\f', at)) != std::string::npos; at = ff + 1)
    pages.push_back(printed.substr(at, ff - at));
  if (at < printed.size() && printed.find_first_not_of("\n ", at) != std::string::npos)
    pages.push_back(printed.substr(at));
  return pages;
}

// The lines of a text.
inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(text.substr(at, nl - at));
  if (at < text.size()) lines.push_back(text.substr(at));
  return lines;
}

// The first line that holds `what` at or after byte `from` ("" when none).
inline std::string LineWith(const std::string& text, const std::string& what, std::size_t from = 0) {
  std::size_t at = text.find(what, from);
  if (at == std::string::npos) return std::string();
  std::size_t start = text.rfind('\n', at);
  start = start == std::string::npos ? 0 : start + 1;
  return text.substr(start, text.find('\n', at) - start);
}

inline int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The column (in characters) at which `what` starts in the line, or -1.
inline int ColumnOf(const std::string& line, const std::string& what) {
  std::size_t at = line.find(what);
  if (at == std::string::npos) return -1;
  int col = 0;
  for (std::size_t i = 0; i < at; ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
  return col;
}

inline void ExpectGolden(const std::string& name, const std::string& text) {
  printtest::ExpectGoldenIn("tests/modules/vat/documents/golden", name, text);
}

}  // namespace printouttest
