#include "common/print_template.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "env/print/page_print.h"
#include "env/print/page_sink.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/screen/windows.h"
#include "env/text/msgtab.h"
#include "platform/keys.h"

void LayPrintTemplate(PrintContext* ctx, int resource) {
  LayPrintTemplateLines(ctx, resource, 0, 0, ctx->pageHeight);
}

void LayPrintTemplateLines(PrintContext* ctx, int resource, int first, int row, int count) {
  unsigned size = 0;
  const unsigned char* data = FindResourceData(kMsgClassActive, resource, &size);
  if (!data || !ctx->templ) return;
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  std::size_t at = 0;
  for (int line = 0; line < first + count && row < ctx->pageHeight && at <= text.size(); ++line) {
    std::size_t end = text.find('\n', at);
    if (line >= first) {
      std::string l = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (row >= 0)
        std::memcpy(ctx->templ + static_cast<std::size_t>(row) * static_cast<std::size_t>(ctx->pageWidth), l.data(),
                    std::min<std::size_t>(l.size(), static_cast<std::size_t>(ctx->pageWidth)));
      ++row;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
}

int PrintStoredPages(const StoredPrintout& p, int height, int pages, int (*fill)(PrintContext*, void*), void* user) {
  if (!p.table || init_prn(p.table, p.report, p.title, p.width, p.flags) != 0) {
    deinit_prn();
    return -1;
  }
  std::vector<PrintPageDefinition> definitions(static_cast<std::size_t>(pages));
  PrintContext ctx;
  InitPrint(&ctx, p.width, height, 0, 0, definitions.data(),
            static_cast<int>(definitions.size() * sizeof(PrintPageDefinition)), p.jobTitle ? p.jobTitle : p.title);
  int rc = -1;
  if (fill(&ctx, user) == pages && !ctx.failed)
    rc = p.withoutPreview ? nieedytuj_i_drukuj(&ctx.job, ctx.job.pageCount, 1, pages)
                          : edytuj_i_drukuj(&ctx.job, ctx.job.pageCount, p.jobTitle ? p.jobTitle : p.title, 1, pages);
  if ((rc == 0 || (rc == 1 && p.keepUnprinted)) && p.key)
    close_tmp_edit_file(p.key, 0);
  else
    PageSinkClose();
  deinit_prn();
  return rc;
}

int PreviewThenPrintTextPage(void* table, const char* report, const char* title, std::string text,
                             std::string bold, int width, int rows, int flags) {
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
  text.resize(cells, ' ');
  bold.resize(cells, ' ');
  const int previous = w4select(-1);
  const int key = edytuj_memory(text.data(), bold.data(), rows, width, title, 1, 1, 0);
  w4select(previous);
  if (key != kKeyF2) return 0;
  int rc = -1;
  if (init_prn(table, report, title, width, flags) == 0) rc = PrintTextPageCopies(text.data(), bold.data(), width, rows);
  deinit_prn();
  return rc;
}

int PrintFixedPages(void* table, const char* report, const char* title, int width, int height, int pages,
                    int (*fill)(PrintContext*)) {
  const StoredPrintout printout{table, report, title, width, 0, title, nullptr};
  PrintStoredPages(
      printout, height, pages,
      [](PrintContext* ctx, void* f) { return (*static_cast<int (**)(PrintContext*)>(f))(ctx); }, &fill);
  return 0;
}

namespace {
struct LinePages {
  int width, height;
  const std::vector<std::vector<std::string>>* pages;
};
}  // namespace

int PrintLinePages(void* table, const char* report, const char* title, int width, int height,
                   const std::vector<std::vector<std::string>>& pages, bool preview) {
  if (pages.empty()) return 0;
  LinePages job{width, height, &pages};
  StoredPrintout printout{table, report, title, width, 0, title, nullptr};
  printout.withoutPreview = !preview;
  PrintStoredPages(
      printout, height, static_cast<int>(pages.size()),
      [](PrintContext* ctx, void* user) {
        const LinePages* j = static_cast<const LinePages*>(user);
        int done = 0;
        for (const auto& page : *j->pages) {
          PrintDefinePage(ctx, nullptr, j->width, j->height, 0, 0, nullptr, nullptr, 0);
          if (!PrintBeginPage(ctx)) return done;
          for (int r = 0; r < static_cast<int>(page.size()) && r < j->height; ++r)
            PrintString(ctx, kPtCell, r, 0, kPtValue, page[static_cast<std::size_t>(r)].c_str(), 0u);
          PrintEndPage(ctx);
          ++done;
        }
        return done;
      },
      &job);
  return 0;
}
