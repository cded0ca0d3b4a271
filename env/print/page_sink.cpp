// The form printers' page store: the preview's page file.
#include "env/print/page_sink.h"

#include <cstring>

namespace {

// Emptied and refilled by each PageSinkPages call, including the one inside PageSinkDump, so a
// reference obtained earlier shows the new contents.
std::vector<SinkPage> g_pages;

}  // namespace

int PageSinkOpen(PrintJob* job) { return open_tmp_edit_file(job); }

int PageSinkIsOpen() { return PageFileIsOpen(); }

int PageSinkWrite(PrintJob* job, int page, const char* text, const char* bold, int width, int height,
                  int lineFeeds, int margin) {
  return write_page_edit_file(job, page, text, bold, width, height, lineFeeds, margin);
}

void PageSinkClose() {
  close_tmp_edit_file(nullptr, 1);
  g_pages.clear();
}

const std::vector<SinkPage>& PageSinkPages() {
  g_pages.clear();
  if (!PageFileIsOpen()) return g_pages;
  const PrintJob* h = PageFileHeader();
  // The buffers take the header's page size, the largest a stored page may have, because a page's
  // own width and height are known only once it has been read.
  std::size_t layer = static_cast<std::size_t>(h->pageWidth) * static_cast<std::size_t>(h->pageHeight);
  std::string text(layer, '\0'), bold(layer, '\0');
  for (int n = 1; n <= h->pageCount; ++n) {
    SinkPage p;
    if (PageFileReadPage(n, text.data(), bold.data(), &p.width, &p.height, &p.lineFeeds, &p.margin) == 0) {
      // Rows are packed at the page's own width, so an 80 x 10 page takes the first 800 bytes even
      // when the header allows 132 columns.
      std::size_t bytes = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
      p.text.assign(text.data(), bytes);
      p.bold.assign(bold.data(), bytes);
    } else {
      // The failed read may have set some of the fields. The empty page is still pushed, so that
      // page n stays at index n - 1.
      p = SinkPage{};
    }
    g_pages.push_back(std::move(p));
  }
  return g_pages;
}

std::string PageSinkDump(int page) {
  const std::vector<SinkPage>& pages = PageSinkPages();
  if (page < 1 || page > static_cast<int>(pages.size())) return "";
  const SinkPage& p = pages[static_cast<std::size_t>(page - 1)];
  std::string out;
  for (int r = 0; r < p.height; ++r) {
    std::string line = p.text.substr(static_cast<std::size_t>(r) * p.width, static_cast<std::size_t>(p.width));
    for (int c = 0; c < p.width; ++c) {
      char b = p.bold[static_cast<std::size_t>(r) * p.width + c];
      if (b != ' ' && b != 0) line[static_cast<std::size_t>(c)] = b;
    }
    // Zero bytes turn into blanks before the trim, otherwise a row ending in them would keep its
    // tail.
    for (char& ch : line)
      if (ch == 0) ch = ' ';
    std::size_t end = line.find_last_not_of(' ');
    line.erase(end == std::string::npos ? 0 : end + 1);
    out += line;
    out += '\n';
  }
  return out;
}
