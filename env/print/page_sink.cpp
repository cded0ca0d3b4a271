// The in-memory page store of form printouts.
#include "env/print/page_sink.h"

#include <cstring>

namespace {

struct SinkState {
  bool open = false;
  int maxWidth = 0, maxHeight = 0;
  std::vector<SinkPage> pages;
};
SinkState sink;

}  // namespace

int PageSinkOpen(PrintJob* job) {
  if (sink.open) return 0;
  if (!job || job->pageWidth <= 0 || job->pageHeight <= 0) return -1;
  sink.open = true;
  sink.maxWidth = job->pageWidth;
  sink.maxHeight = job->pageHeight;
  sink.pages.clear();
  return 0;
}

int PageSinkIsOpen() { return sink.open ? 1 : 0; }

int PageSinkWrite(PrintJob* job, int page, const char* text, const char* bold, int width, int height,
                  int lineFeeds, int margin) {
  if (!sink.open || !job || page < 1 || !text || !bold) return -1;
  if (width < 0 || width > sink.maxWidth || height < 0 || height > sink.maxHeight) return -1;
  if (page > job->pageCount) job->pageCount = static_cast<int16_t>(page);
  if (static_cast<int>(sink.pages.size()) < page) sink.pages.resize(static_cast<std::size_t>(page));
  SinkPage& p = sink.pages[static_cast<std::size_t>(page - 1)];
  std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  p.width = width;
  p.height = height;
  p.lineFeeds = lineFeeds;
  p.margin = margin;
  p.text.assign(text, bytes);
  p.bold.assign(bold, bytes);
  return 0;
}

void PageSinkClose() {
  sink.open = false;
  sink.pages.clear();
  sink.maxWidth = sink.maxHeight = 0;
}

const std::vector<SinkPage>& PageSinkPages() { return sink.pages; }

std::string PageSinkDump(int page) {
  if (page < 1 || page > static_cast<int>(sink.pages.size())) return "";
  const SinkPage& p = sink.pages[static_cast<std::size_t>(page - 1)];
  std::string out;
  for (int r = 0; r < p.height; ++r) {
    std::string line = p.text.substr(static_cast<std::size_t>(r) * p.width, static_cast<std::size_t>(p.width));
    for (int c = 0; c < p.width; ++c) {
      char b = p.bold[static_cast<std::size_t>(r) * p.width + c];
      if (b != ' ' && b != 0) line[static_cast<std::size_t>(c)] = b;
    }
    for (char& ch : line)
      if (ch == 0) ch = ' ';
    std::size_t end = line.find_last_not_of(' ');
    line.erase(end == std::string::npos ? 0 : end + 1);
    out += line;
    out += '\n';
  }
  return out;
}
