/*
 * Splits a text resource of the active message class into lines for a dialog, dropping carriage
 * returns at line ends.
 */
#include "common/dialog_pages.h"

#include "env/msgtab.h"

std::vector<std::string> DialogPageLines(ResourceIdFunc page, int maxLines, int width) {
  unsigned size = 0;
  const unsigned char* data = FindResourceData(kMsgClassActive, page(), &size);
  std::string text = data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
  // The text ends at its first zero byte, if it has one.
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size() && lines.size() < static_cast<std::size_t>(maxLines)) {
    std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > static_cast<std::size_t>(width)) line.resize(static_cast<std::size_t>(width));
    lines.push_back(line);
    // A closing newline adds no empty line: "A\nB\n" gives two lines.
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}
