// The attachments' text-form prints on a firm of the tax module: the
// returns' tables of a working year with one return current, its
// attachment rows appended, the pages filled in memory or the whole print
// run on the headless console with the jobs landing in a spool folder as
// text (the printer's control sequences left out).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"
#include "modules/tax/attachments/print/attachment_print.h"
#include "modules/tax/returns/tax_resources.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/attachments_list/list_fixture.h"

namespace printrows {

// One page filled in memory: its form layer and its values layer.
struct FilledPage {
  int width = 0, height = 0;
  int filled = -1;
  int lastRow = 0;
  std::vector<char> text, values;
  std::vector<unsigned char> slots;
  // Row `row` (from 1) of the form layer in UTF-8.
  std::string TextRow(int row) const {
    return quiltest::Utf8(std::string(text.data() + (row - 1) * width, static_cast<std::size_t>(width)).c_str());
  }
  std::string TextAt(int row, int col, int length) const {
    return std::string(text.data() + (row - 1) * width + col, static_cast<std::size_t>(length));
  }
  // The values from the slot's place on, `length` characters.
  std::string At(int slot, int length) const {
    if (2 * slot > static_cast<int>(slots.size())) return "<no slot>";
    const int row = slots[static_cast<std::size_t>(2 * slot - 2)], col = slots[static_cast<std::size_t>(2 * slot - 1)];
    if (row == 0) return "<no slot>";
    return std::string(values.data() + (row - 1) * width + col,
                       static_cast<std::size_t>(std::min(length, width - col)));
  }
  bool Blank(int slot, int length) const { return At(slot, length) == std::string(static_cast<std::size_t>(length), ' '); }
  std::string ValuesRow(int row) const {
    return std::string(values.data() + (row - 1) * width, static_cast<std::size_t>(width));
  }
};

class PrintRows : public listtest::ListFirm {
 protected:
  void SetUp() override {
    ListFirm::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(printtest::WideDialog);
    env->printZeroAmounts = 'N';
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    ListFirm::TearDown();
  }

  // Page `page` of the current row's form, filled in memory (the tally made
  // first where the form has one or groups its rows).
  FilledPage Fill(char kind, int page, bool prePrinted = false) {
    FilledPage p;
    AttachmentPrintState st;
    st.form = FindAttachmentPrintForm(kind, env->workingYear);
    if (!st.form) return p;
    st.prePrinted = prePrinted;
    st.variant = AttachmentVariant(kind, env->workingYear);
    if (st.form->features & (kPrintTally | kPrintGroups)) TallyAttachmentRows(&st);
    p.width = prePrinted ? 79 : st.form->width;
    p.height = prePrinted ? 63 : st.form->height;
    p.text.assign(static_cast<std::size_t>(p.width * p.height), ' ');
    p.values = p.text;
    p.slots.assign(static_cast<std::size_t>(2 * st.form->slotCount), 0);
    EnvLoadBinResource(p.slots.data(), 2 * st.form->slotCount,
                       prePrinted ? st.form->slotsPrePrinted : st.form->slots);
    if (page >= 1 && page <= st.form->pages)
      EnvLoadBinResource(p.text.data(), p.width * p.height, prePrinted ? TaxResource<4> : st.form->templates[page - 1]);
    p.filled = PaintAttachmentPage(st, page, p.slots.data(), p.text.data(), p.values.data(), p.width, p.height);
    p.lastRow = static_cast<int>(DeklCtx.lastRow);
    DeklCtx = DeklPage{};
    return p;
  }

  std::string Printed() { return printtest::SpoolText(dir->file("spool")); }
  void ClearSpool() { std::filesystem::remove_all(dir->file("spool")); }
  static void ExpectGolden(const std::string& name, const std::string& text) {
    printtest::ExpectGoldenIn("tests/modules/tax/attachments_print/golden", name, text);
  }
  static std::vector<std::string> Pages(const std::string& printed) { return printtest::FormFeedPages(printed); }
  static bool Has(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }
  static std::string Cp(const char* utf8) { return Utf8ToCodePage(utf8); }

  // The stored printout of the current row of the kind exists.
  bool Stored(char kind) {
    PrintoutKey key{};
    return AttachmentPrintoutKey(kind, &key) && PrintoutExists(&key);
  }
};

}  // namespace printrows
