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

int PrintFixedPages(void* table, const char* report, const char* title, int width, int height, int pages,
                    int (*fill)(PrintContext*)) {
  if (!table || init_prn(table, report, title, width, 0) != 0) return 0;
  std::vector<PrintPageDefinition> definitions(static_cast<std::size_t>(pages));
  PrintContext ctx;
  InitPrint(&ctx, width, height, 0, 0, definitions.data(),
            static_cast<int>(definitions.size() * sizeof(PrintPageDefinition)), title);
  if (fill(&ctx) == pages && !ctx.failed) edytuj_i_drukuj(&ctx.job, ctx.job.pageCount, title, -1, 0);
  PageSinkClose();
  deinit_prn();
  return 0;
}
