#include "common/decl/form_print.h"

#include <cstdio>
#include <vector>

#include "common/tables/special.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/screen/dialog/validators.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// The whole slot table, or false when the resource is missing or short; a
// form without one (its pages place their values themselves) has none.
bool LoadSlots(ResourceIdFunc id, int bytes, std::vector<unsigned char>& slots) {
  slots.assign(static_cast<std::size_t>(bytes > 0 ? bytes : 0), 0);
  if (!id && bytes == 0) return true;
  unsigned have = 0;
  if (!id || bytes <= 0 || !FindResourceData(kMsgClassActive, id(), &have) || have < static_cast<unsigned>(bytes))
    return false;
  overcpy(slots.data(), id, bytes);
  return true;
}

}  // namespace

int PrintDeclForm(const DeclFormPrint& p) {
  int rc = -1;
  std::vector<unsigned char> slots;
  if (init_prn(TaxpayerBinding.table, p.report, p.title, p.reportWidth, p.flags) == 0 &&
      (!p.start || p.start(p.context) == 0) && LoadSlots(p.slots, p.slotBytes, slots)) {
    PrintJob job{};
    std::snprintf(job.title, sizeof job.title, "%s", p.heading ? p.heading : p.title);
    std::snprintf(job.subtitle, sizeof job.subtitle, "Data opracowania - %s",
                  FullDateQStr(p.date ? p.date : get_cur_das(0)));
    job.pageWidth = static_cast<int16_t>(p.pageWidth);
    job.pageHeight = static_cast<int16_t>(p.pageHeight);
    job.declarationFlag = p.prePrinted ? 1 : 0;
    if (open_tmp_edit_file(&job) == 0) {
      rc = 0;
      for (int page = 1; page <= p.pages && rc == 0; ++page) rc = p.paint(p.context, &job, page, slots.data());
      // The page count of the job is the highest page written.
      if (rc == 0) rc = edytuj_i_drukuj(&job, PageFileHeader()->pageCount, p.title, p.first, p.last);
      close_tmp_edit_file(rc == 0 ? p.key : nullptr, rc == 0 && p.key ? 0 : 1);
    }
  }
  deinit_prn();
  return rc;
}
