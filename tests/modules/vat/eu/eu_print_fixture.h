// The EU lists' printouts into the spool folder of the test: one copy a
// printout, zero amounts left blank, and the spooled text cut into pages.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/vat/eu/eu_fixture.h"

namespace eutest {

inline int OneCopy(void* table, const char* report, const char* title, int width, int flags) {
  const int rc = printtest::TestDialog(table, report, title, width, flags);
  Printer.copies = 0;
  return rc;
}

class EuPrintScreen : public EuScreen {
 protected:
  void SetUp() override {
    EuScreen::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(OneCopy);
    ASSERT_EQ(LoadDeclarationOptions(), 0);
    DeclarationOptions.flag[kDeclPrintZeros] = 'N';
    ASSERT_EQ(SaveDeclarationOptions(), 0);
  }
  void TearDown() override {
    close_tmp_edit_file(nullptr, 1);
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    EuScreen::TearDown();
  }
  // The printed text cut at its form feeds, blank pages at the end dropped.
  static std::vector<std::string> Pages(const std::string& text) {
    std::vector<std::string> pages(1);
    for (char c : text) {
      if (c == '\f') {
        pages.emplace_back();
      } else {
        pages.back() += c;
      }
    }
    while (!pages.empty() && pages.back().find_first_not_of("\r\n ") == std::string::npos) pages.pop_back();
    return pages;
  }
};

}  // namespace eutest
