#include "common/print_template.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "env/msgtab.h"
#include "env/print/page_print.h"
#include "env/print/page_sink.h"
#include "env/print/preview.h"
#include "env/print/printer.h"

void LayPrintTemplate(PrintContext* ctx, int resource) {
  unsigned size = 0;
  const unsigned char* data = FindResourceData(kMsgClassActive, resource, &size);
  if (!data || !ctx->templ) return;
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  std::size_t at = 0;
  for (int row = 0; row < ctx->pageHeight && at <= text.size(); ++row) {
    std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::memcpy(ctx->templ + static_cast<std::size_t>(row) * static_cast<std::size_t>(ctx->pageWidth), line.data(),
                std::min<std::size_t>(line.size(), static_cast<std::size_t>(ctx->pageWidth)));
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
    rc = edytuj_i_drukuj(&ctx.job, ctx.job.pageCount, p.jobTitle ? p.jobTitle : p.title, 1, pages);
  if (rc == 0 && p.key)
    close_tmp_edit_file(p.key, 0);
  else
    PageSinkClose();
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
