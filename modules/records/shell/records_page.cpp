// The records module's page printouts (see records_page.h).
#include "modules/records/shell/records_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"

// Builds a text page as two character grids of equal size, labels and values, kept row after row,
// and previews or prints it. The constructor fills the labels from a resource, turning zero bytes
// into spaces, and leaves them blank when no resource is given. Callers then write into either
// grid, and the two are merged only when the page is read, previewed or printed. The values grid
// also goes to the preview and print calls separately, as the bold layer.
RecordsPage::RecordsPage(int r, int w, ResourceIdFunc page)
    : rows(r), width(w), labels(static_cast<std::size_t>(r * w), ' '), values(static_cast<std::size_t>(r * w), ' ') {
  if (!page) return;
  std::vector<char> loaded(labels.size() + 1, 0);
  EnvLoadBinResource(loaded.data(), static_cast<int>(labels.size()), page);
  for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = loaded[i] ? loaded[i] : ' ';
}

namespace {
// Text starting outside the page is dropped, and text too long for its row is cut, so it never
// runs into the next row. With width 80, ten characters at row 2, column 75 keep five, in cells
// 235 to 239.
void PutInto(std::vector<char>* layer, int rows, int width, int row, int col, const std::string& text) {
  if (row < 0 || row >= rows || col < 0 || col >= width) return;
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(width - col));
  std::memcpy(layer->data() + static_cast<std::size_t>(row * width + col), text.data(), n);
}
}  // namespace

void RecordsPage::Value(int row, int col, const std::string& text) { PutInto(&values, rows, width, row, col, text); }
void RecordsPage::Label(int row, int col, const std::string& text) { PutInto(&labels, rows, width, row, col, text); }

std::string RecordsPage::Shown() const {
  std::string shown(labels.begin(), labels.end());
  // A space in the values counts as empty, so a value cannot blank out a label beneath it.
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (values[i] != ' ') shown[i] = values[i];
  return shown;
}

std::string RecordsPage::Row(int row) const {
  if (row < 0 || row >= rows) return std::string();
  return Shown().substr(static_cast<std::size_t>(row * width), static_cast<std::size_t>(width));
}

// Gives -1 only when the printer setup fails; a temporary file that cannot be opened or written
// still gives 0.
int PreviewRecordsPage(DbfTable* table, const char* key, const char* title, const RecordsPage& page) {
  if (init_prn(table, key, title, page.width, 0) != 0) {
    deinit_prn();
    return -1;
  }
  PrintJob job{};
  std::snprintf(job.title, sizeof job.title, "%s", title);
  job.pageWidth = static_cast<int16_t>(page.width);
  job.pageHeight = static_cast<int16_t>(page.rows);
  if (open_tmp_edit_file(&job) == 0) {
    const std::string shown = page.Shown();
    if (write_page_edit_file(&job, 1, shown.data(), page.values.data(), page.width, page.rows, 0, -1) == 0)
      edytuj_i_drukuj(&job, 1, title, 1, 1);
    close_tmp_edit_file(nullptr, 0);
  }
  deinit_prn();
  return 0;
}

int PreviewThenPrintRecordsPage(DbfTable* table, const char* key, const char* title, const RecordsPage& page,
                                int flags) {
  // Working copies, since the viewer takes writable buffers; the same buffers are then printed,
  // and the page stays unchanged.
  std::string shown = page.Shown();
  std::vector<char> bold = page.values;
  const int previous = w4select(-1);
  const int answer = edytuj_memory(shown.data(), bold.data(), page.rows, page.width, title, 1, 1, 0);
  w4select(previous);
  // Leaving without F2 counts as success, and the printer is never set up.
  if (answer != kKeyF2) return 0;
  int rc = -1;
  if (init_prn(table, key, title, page.width, flags) == 0)
    rc = PrintTextPageCopies(shown.data(), bold.data(), page.width, page.rows, true);
  deinit_prn();
  return rc;
}
