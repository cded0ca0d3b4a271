// A page of a declaration-layer print in memory: the page template (or
// blanks) and the values written over it, which print in bold.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "env/text/msgtab.h"
#include "env/text/resource_dir.h"

// The page templates of the layer (resources/decl).
extern const ResourceDirectory DeclResources;

namespace decl {

// The lines of a page template of the active resource instance (a module's
// own templates), without their line ends; none when there is no such
// resource.
inline std::vector<std::string> TemplateLines(int id) {
  std::vector<std::string> lines;
  unsigned size = 0;
  const unsigned char* data = FindResourceData(kMsgClassActive, id, &size);
  if (!data) return lines;
  std::string line;
  for (unsigned i = 0; i < size && data[i]; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// One page in memory: the template (or blanks) and the values over it.
struct Form {
  int rows = 0, width = 0;
  std::string text, bold;
  Form(int r, int w) : rows(r), width(w), text(static_cast<std::size_t>(r * w), ' '), bold(text) {}
  // Writes into the value layer (or the template) from (row, col), every
  // `stride` columns, at most `room` characters; a text that runs past the
  // row is cut.
  void Put(int row, int col, const std::string& s, int stride = 1, bool templ = false, int room = -1) {
    if (row < 0 || row >= rows) return;
    std::string& layer = templ ? text : bold;
    int count = room < 0 ? static_cast<int>(s.size()) : std::min(room, static_cast<int>(s.size()));
    for (int i = 0; i < count; ++i) {
      int c = col + i * stride;
      if (c < 0 || c >= width) break;
      layer[static_cast<std::size_t>(row * width + c)] = s[static_cast<std::size_t>(i)];
    }
  }
  void LoadTemplate(int id) {
    const ResourceEntry* e = FindResource(&DeclResources, id);
    if (!e) return;
    int row = 0, col = 0;
    for (unsigned i = 0; i < e->size && row < rows; ++i) {
      char c = static_cast<char>(e->data[i]);
      if (c == '\n') {
        ++row;
        col = 0;
      } else if (c != '\r') {
        if (col < width) text[static_cast<std::size_t>(row * width + col)] = c;
        ++col;
      }
    }
  }
  // Copies another form's text and values at (row, col).
  void Paste(const Form& part, int row, int col) {
    for (int r = 0; r < part.rows && row + r < rows; ++r)
      for (int c = 0; c < part.width && col + c < width; ++c) {
        std::size_t to = static_cast<std::size_t>((row + r) * width + col + c);
        std::size_t from = static_cast<std::size_t>(r * part.width + c);
        if (part.text[from] != ' ') text[to] = part.text[from];
        if (part.bold[from] != ' ') bold[to] = part.bold[from];
      }
  }
};

}  // namespace decl
