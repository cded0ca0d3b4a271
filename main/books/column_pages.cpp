/*
 * Prints column reports page by page from callbacks, and supplies the helpers that place text and
 * amounts in a line. Text is held in blocks of fixed-width lines without terminators, blanked
 * before a callback fills them. PrintColumnReport prints the first header, then asks for rows
 * until one sets `end`, breaking pages and adding up sums on the way, and closes with the summary.
 * The callbacks and the loop share one context holding the page, the lines left and the sums.
 */
#include "main/books/column_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

// ---- shared pieces --------------------------------------------------------------------

int LoadLedgerTemplate(int resource, char* out, int width, int lines) {
  // Lines shorter than `width` keep their blanks and longer ones are cut. The result is the number
  // of lines filled: "ab\ncd" gives 2, and a final newline adds none.
  std::memset(out, ' ', static_cast<std::size_t>(width) * static_cast<std::size_t>(lines));
  unsigned size = 0;
  const unsigned char* data = FindResourceData(kMsgClassActive, resource, &size);
  if (!data) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  int row = 0;
  for (std::size_t at = 0; row < lines && at < text.size(); ++row) {
    std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::memcpy(out + static_cast<std::size_t>(row) * static_cast<std::size_t>(width), line.data(),
                std::min<std::size_t>(line.size(), static_cast<std::size_t>(width)));
    if (end == std::string::npos) {
      // The break skips the loop's own increment, so the last line is counted here.
      ++row;
      break;
    }
    at = end + 1;
  }
  return row;
}

const char* LedgerMonthName(int month) {
  static const char* const kNames[12] = {
      "Styczeń"_cp, "Luty"_cp,     "Marzec"_cp,   "Kwiecień"_cp, "Maj"_cp,       "Czerwiec"_cp,
      "Lipiec"_cp,  "Sierpień"_cp, "Wrzesień"_cp, "Październik"_cp, "Listopad"_cp, "Grudzień"_cp,
  };
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

void PutLedgerAmount(char* at, int width, double amount, int zeroBlank, int groups) {
  if (width <= 0) return;
  // Rounded before the zero test, so 0.004 is left blank too when `zeroBlank` is set.
  double value = ROUND(amount, 2);
  if (zeroBlank && value == 0) return;
  char buffer[64];
  int n = MemPrintDoubleFmt(buffer, value, std::min(width, 40), 2u | (groups ? 0x40u : 0x20u));
  n = std::clamp(n, 0, static_cast<int>(sizeof buffer));
  std::string text(buffer, static_cast<std::size_t>(n));
  std::size_t start = text.find_first_not_of(' ');
  text = start == std::string::npos ? std::string() : text.substr(start);
  // A number too wide for its field becomes asterisks rather than losing digits unnoticed.
  if (static_cast<int>(text.size()) > width) text.assign(static_cast<std::size_t>(width), '*');
  std::memcpy(at + width - static_cast<int>(text.size()), text.data(), text.size());
}

// Writes neither a terminator nor padding. A negative width means the whole text, so the caller
// must have room for it.
void PutLedgerText(char* at, const char* text, int width) {
  if (!text) return;
  std::size_t n = std::strlen(text);
  if (width >= 0) n = std::min(n, static_cast<std::size_t>(width));
  std::memcpy(at, text, n);
}

const char* LedgerFirmLine() {
  Environment* env = EnvCurrent();
  return TrimStringsToQStr_(env->firmName1, env->firmName2, "NIP:", env->firmNip, nullptr);
}

// ---- the engine -----------------------------------------------------------------------

int PrintReportLines(int outputKind, char* text, const char* attributes, int width, int count) {
  // Kind 0 prints with the attributes. Any other kind writes plain lines and converts them in the
  // caller's buffer, so the text should not be used again afterwards.
  if (outputKind == 0) return print_lines(text, attributes, width, 0, count, 1, -1) < 0 ? -1 : 0;
  for (int i = 0; i < count; ++i) {
    char* line = text + static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
    conv_str(line, width);
    if (fwrite_spec(line, width, 1) != 0 || fwrite_spec("\n", 1, 1) != 0) return -1;
  }
  return 0;
}

void PrintNumberedAmount(char* line, int column, int position, double amount, int width, unsigned format) {
  char label[8];
  int n = std::snprintf(label, sizeof label, "%i)", column);
  // The label ends right before the amount: column 3 at position 20 puts "3)" at 18 and 19. If
  // there is no room to the left, it is left out.
  if (position - n >= 0) std::memcpy(line + position - n, label, static_cast<std::size_t>(n));
  char buffer[64];
  int w = std::min(width, 40);
  std::memset(buffer, ' ', sizeof buffer);
  int written = MemPrintDoubleFmt(buffer, amount, w, format);
  written = std::clamp(written, 0, w);
  std::memcpy(line + position, buffer, static_cast<std::size_t>(written));
}

// Returns 1 only after the summary and the last form feed; a missing callback, a printing error or
// a negative answer from a callback gives 0.
int PrintColumnReport(int outputKind, intptr_t user, int width, int reserve, ColumnReportCallback firstHeader,
                      ColumnReportCallback nextHeader, ColumnReportCallback row, ColumnReportCallback pageFooter,
                      ColumnReportCallback finalSummary) {
  if (width <= 0 || !firstHeader || !row || !finalSummary) return 0;
  constexpr int kHeaderLines = 30, kRowLines = 10;
  const std::size_t w = static_cast<std::size_t>(width);
  std::vector<char> head(kHeaderLines * w), headAttr(kHeaderLines * w), body(kRowLines * w), bodyAttr(kRowLines * w);
  ColumnReportContext c{};
  c.row = 1;
  c.page = 1;
  const int pageLength = Printer.rows > 0 ? Printer.rows : 66;
  auto clear = [](std::vector<char>& a, std::vector<char>& b) {
    std::fill(a.begin(), a.end(), ' ');
    std::fill(b.begin(), b.end(), ' ');
  };
  // Runs a callback into a block and prints what it wrote: its line count,
  // or -1 to stop.
  auto run = [&](ColumnReportCallback cb, std::vector<char>& text, std::vector<char>& attr, int room) -> int {
    clear(text, attr);
    int n = cb(user, &c, text.data(), attr.data());
    if (n < 0) return -1;
    // The count is cut only after the callback has written, so the callback itself must stay
    // within the block.
    n = std::min(n, room);
    if (n > 0 && PrintReportLines(outputKind, text.data(), attr.data(), width, n) != 0) return -1;
    return n;
  };
  if (drukuj_top_margin() != 0) return 0;
  c.linesLeft = pageLength - Printer.topMargin;
  int n = run(firstHeader, head, headAttr, kHeaderLines);
  if (n < 0) return 0;
  c.linesLeft -= n;
  // Copied after the first header, so opening amounts that callback puts into the running sums
  // become the first page's carried sums.
  std::copy(std::begin(c.runningSums), std::end(c.runningSums), std::begin(c.carriedSums));
  for (;;) {
    std::fill(std::begin(c.rowAmounts), std::end(c.rowAmounts), 0.0);
    clear(body, bodyAttr);
    c.count = 0;
    c.end = 0;
    int lines = row(user, &c, body.data(), bodyAttr.data());
    if (lines < 0) return 0;
    lines = std::min(lines, kRowLines);
    if (lines > 0) {
      // `reserve` keeps room for the footer: with 9 lines left and 6 reserved, a row of 4 lines
      // goes to a new page. The row is already built by then, so footer and header use the other
      // block.
      if (c.linesLeft - reserve < lines) {
        if (pageFooter && run(pageFooter, head, headAttr, kHeaderLines) < 0) return 0;
        if (drukuj_form_feed() != 0) return 0;
        ++c.page;
        // Done after the footer has printed the page's sums and before the next header needs the
        // carried ones. In other modes the page sums keep growing.
        if (Printer.summariesMode == 1) {
          std::fill(std::begin(c.pageSums), std::end(c.pageSums), 0.0);
          std::copy(std::begin(c.runningSums), std::end(c.runningSums), std::begin(c.carriedSums));
        }
        if (drukuj_top_margin() != 0) return 0;
        c.linesLeft = pageLength - Printer.topMargin;
        if (nextHeader) {
          int h = run(nextHeader, head, headAttr, kHeaderLines);
          if (h < 0) return 0;
          c.linesLeft -= h;
        }
      }
      if (PrintReportLines(outputKind, body.data(), bodyAttr.data(), width, lines) != 0) return 0;
      c.linesLeft -= lines;
      // A row that leaves `count` at 0, such as a heading, is printed without entering the sums.
      if (c.count)
        for (int i = 0; i < kReportAmountSlots; ++i) {
          c.pageSums[i] += c.rowAmounts[i];
          c.reportSums[i] += c.rowAmounts[i];
          c.runningSums[i] += c.rowAmounts[i];
        }
      ++c.row;
    }
    // Tested after printing, so the last row and the end may come from the same call.
    if (c.end) {
      c.final = 1;
      if (run(finalSummary, head, headAttr, kHeaderLines) < 0) return 0;
      if (drukuj_form_feed() != 0) return 0;
      return 1;
    }
  }
}

