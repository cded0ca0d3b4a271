// The PIT-36 returns' tables with the printer of the print tests: the print
// file in the test folder's spool, the printer's settings dialog answered,
// no zero amounts, the taxpayer table and the e-filing register open; the
// options dialog answered, the spool's pages and rows read back.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/print/dekl.h"
#include "env/print/printer.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"
#include "modules/tax/annual_print/annual_print.h"
#include "platform/keys.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace pit36test {

// One page filled in memory: the template layer and the values layer.
struct FilledPage {
  int width = 0;
  std::vector<char> text, values;
  std::vector<unsigned char> slots;
  int RowOf(int slot) const { return slots[static_cast<std::size_t>(2 * slot - 2)]; }
  std::string At(int slot, int length) const {
    const int row = slots[static_cast<std::size_t>(2 * slot - 2)], col = slots[static_cast<std::size_t>(2 * slot - 1)];
    if (row == 0) return "<no slot>";
    return std::string(values.data() + (row - 1) * width + col, static_cast<std::size_t>(std::min(length, width - col)));
  }
  // The template row (from 0) from `col`, `length` characters, in UTF-8.
  std::string TextAt(int row, int col, int length) const {
    return quiltest::Utf8(std::string(text.data() + row * width + col, static_cast<std::size_t>(length)).c_str());
  }
  // The template row from 1, whole.
  std::string Line(int row) const {
    return std::string(text.data() + (row - 1) * width, static_cast<std::size_t>(width));
  }
  bool Blank(int slot, int length) const { return At(slot, length) == std::string(static_cast<std::size_t>(length), ' '); }
};

// Page `page` of the current return filled in memory over the form's slot
// table and template (the blank page of the pre-printed form).
inline FilledPage FillPage(const AnnualPrintForm& form, int page, bool preprinted = false) {
  FilledPage p;
  const int slotBytes = 2 * form.slotCount;
  p.width = preprinted ? form.blankWidth : form.drawnWidth;
  p.text.assign(static_cast<std::size_t>(p.width * form.rows), ' ');
  p.values = p.text;
  p.slots.assign(static_cast<std::size_t>(slotBytes), 0);
  EnvLoadBinResource(p.slots.data(), slotBytes, preprinted ? form.slotsPrePrinted : form.slots);
  EnvLoadBinResource(p.text.data(), p.width * form.rows, preprinted ? form.blankPage : form.pages[page - 1]);
  DeklCtx = DeklPage{p.values.data(), p.slots.data(), static_cast<uint32_t>(p.width),
                     static_cast<uint32_t>(form.rows), 0, static_cast<uint32_t>(slotBytes)};
  FillAnnualPage(form, page, preprinted, p.width, p.text.data());
  DeklCtx = DeklPage{};
  return p;
}

class Pit36PrintRun : public Pit36Tables {
 protected:
  // A key behind the start of a print job is due a while later: the job
  // takes a key pressed while it writes as a request to stop.
  static constexpr int kAfterJob = 100;

  void SetUp() override {
    Pit36Tables::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(printtest::WideDialog);
    env->printZeroAmounts = 'N';
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    for (TableBinding* b : {&EFilingRegisterBinding, &TaxpayerBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
    Pit36Tables::TearDown();
  }
  // Puts a field of the current return's row and writes the row.
  void Set(Pit36Table table, const char* name, const char* utf8) {
    Put(table, name, utf8);
    Write(table);
  }
  void Set(Pit36Table table, const char* name, double value) {
    Put(table, name, value);
    Write(table);
  }

  // Runs `print` with the options answered: no zero amounts, the drawn or
  // the pre-printed form, pages `first` to `last`, accepted, and the
  // preview printed.
  void PrintWith(const std::function<int()>& print, int first, int last, bool preprinted = false) {
    uitest::Type("n");                    // zero amounts
    uitest::Type(preprinted ? "t" : "n");  // the pre-printed form
    uitest::Type(std::to_string(first).c_str());
    uitest::Key(kKeyEnter);
    uitest::Type(std::to_string(last).c_str());
    uitest::Key(kKeyEnter);
    uitest::Key(kKeyF2);             // the options
    uitest::Key(kKeyF2, kAfterJob);  // the preview prints
    int rc = -9;
    RunScreen([&] { rc = print(); });
    EXPECT_EQ(rc, 0) << AllShots();
  }
  std::string Printed() { return printtest::SpoolText(dir->file("spool")); }
  void ClearSpool() { std::filesystem::remove_all(dir->file("spool")); }
  static std::vector<std::string> Pages(const std::string& printed) {
    std::vector<std::string> pages;
    std::size_t at = 0;
    for (std::size_t ff; (ff = printed.find('\f', at)) != std::string::npos; at = ff + 1)
      pages.push_back(printed.substr(at, ff - at));
    return pages;
  }
  // The printed row (from 1) of a page, in the program code page.
  static std::string Row(const std::string& page, int row) {
    std::size_t at = 0;
    for (int r = 1; r < row && at != std::string::npos; ++r) at = page.find('\n', at) + 1;
    if (at == std::string::npos || at > page.size()) return {};
    return Utf8ToCodePage(page.substr(at, page.find('\n', at) - at));
  }
  static bool Has(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }
};

}  // namespace pit36test
