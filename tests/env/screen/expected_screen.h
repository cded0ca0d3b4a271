// An expected screen written as text, compared with what the headless
// console or a real terminal shows.
#pragma once

#include <string>
#include <vector>

namespace uitest {

// A screen of rows x columns cells, each holding one UTF-8 character.
class Expected {
 public:
  Expected(int rows, int columns)
      : cells_(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(columns), " ")) {}

  // Puts a UTF-8 text at (row, col), one character per cell.
  Expected& At(int row, int col, const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
      std::size_t n = 1;
      unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 0xF0) n = 4;
      else if (c >= 0xE0) n = 3;
      else if (c >= 0xC0) n = 2;
      Cell(row, col++) = text.substr(i, n);
      i += n;
    }
    return *this;
  }
  // A frame of the default frame characters around a rectangle.
  Expected& Frame(int row, int col, int height, int width) {
    for (int c = col + 1; c < col + width - 1; ++c) Cell(row, c) = Cell(row + height - 1, c) = "═";
    for (int r = row + 1; r < row + height - 1; ++r) Cell(r, col) = Cell(r, col + width - 1) = "║";
    Cell(row, col) = "╔";
    Cell(row, col + width - 1) = "╗";
    Cell(row + height - 1, col) = "╚";
    Cell(row + height - 1, col + width - 1) = "╝";
    return *this;
  }
  // Blanks a row from a column on.
  Expected& Blank(int row, int col, int count) {
    for (int c = col; c < col + count; ++c) Cell(row, c) = " ";
    return *this;
  }
  // The screen as the headless dump gives it.
  std::string Dump() const {
    std::string out;
    for (std::size_t r = 0; r < cells_.size(); ++r) {
      std::string line;
      for (const std::string& c : cells_[r]) line += c;
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (r) out += '\n';
      out += line;
    }
    return out;
  }

 private:
  std::string& Cell(int row, int col) { return cells_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)); }
  std::vector<std::vector<std::string>> cells_;
};

}  // namespace uitest
