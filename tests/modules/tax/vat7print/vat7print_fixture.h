// The printed VAT-7 family on a firm of the tax module: the taxpayer open,
// a returns table standing on a period with its values filled box by box,
// the bad-debt table of the kind open, and the print jobs landing in a spool
// folder as text (the printer's control sequences left out).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/print/dekl.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/codepage.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/vat7print/vat7_print.h"
#include "modules/tax/vat7print/vat7_print_data.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/vat7xml/vat7xml_fixture.h"

namespace vat7printtest {

using namespace vat7f;

using printtest::WideDialog;

// One page of the form filled in memory: its template layer and its values
// layer, read back by row and slot.
struct FilledPage {
  int width = 0;
  int filled = -1;
  std::vector<char> text, values;
  std::vector<unsigned char> slots;
  std::string TextRow(int row) const {  // row from 1, in UTF-8
    return quiltest::Utf8(std::string(text.data() + (row - 1) * width, static_cast<std::size_t>(width)).c_str());
  }
  // The values written from the slot's place on, `length` characters.
  std::string At(int slot, int length) const {
    const int row = slots[static_cast<std::size_t>(2 * slot - 2)], col = slots[static_cast<std::size_t>(2 * slot - 1)];
    if (row == 0) return "<no slot>";
    return std::string(values.data() + (row - 1) * width + col,
                       static_cast<std::size_t>(std::min(length, width - col)));
  }
};

class PrintFirm : public vat7xmltest::XmlFirm {
 protected:
  void SetUp() override {
    XmlFirm::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(WideDialog);
    env->printZeroAmounts = 'N';
    Person(false);
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    XmlFirm::TearDown();
  }

  // The working year, the returns of the kind on the period and the
  // bad-debt table of the kind; the heading of the return filled.
  void Period(int y, int period, int kind = 1) {
    XmlFirm::Period(y, period, kind);
    Text(H(1), "Urząd Skarbowy Warszawa-Mokotów");
    Text(I(1), "FIRMA TESTOWA SP. Z O.O.");
    Text(D(2), "012345678");
    Mark(A(2), '1');
    for (int16_t f : {A(3), A(4), A(5), A(6), A(7), A(8), A(9), A(10), A(11), A(13), A(14), A(15)}) Mark(f, 'N');
    Text(F(6), "Jan");
    Text(F(7), "Kowalski");
    Text(E(2), "22 123 45 67");
    Text(DAT, "20190425");
  }
  void Text(int16_t f, const char* utf8) { SetVat7Text(&Vat7Returns(), f, Utf8ToCodePage(utf8).c_str()); }
  void Mark(int16_t f, char m) { SetVat7Mark(&Vat7Returns(), f, m); }

  // Every amount box of the edition gets a value that names it: box n holds
  // n * 1001 (box 31: "31 031").
  void NumberTheAmounts() {
    const Vat7Variant* form = FindVat7Variant(year, state.quarterly, state.period);
    ASSERT_NE(form, nullptr);
    for (int v = kVvO01; v <= kVvO46; ++v) {
      const int box = Vat7Box(form, static_cast<Vat7Value>(v));
      if (box > 0) SetBox(kVat7ValueFields[v].first, box * 1001.0);
    }
    if (int box = Vat7Box(form, kVvO47); box > 0) SetBox(O(47), box * 1001.0);
  }

  std::string Printed() { return printtest::SpoolText(dir->file("spool")); }
  // The job files of the spool folder whose name starts with the job's
  // title, as text, in the order of their names.
  std::vector<std::string> Jobs(const std::string& title) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir->file("spool"), ec))
      if (e.path().filename().string().rfind(title, 0) == 0) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> jobs;
    for (const std::string& n : names) {
      const std::string one = dir->path() + "/one";
      std::filesystem::remove_all(one);
      std::filesystem::create_directories(one);
      std::filesystem::copy_file(n, one + "/job");
      jobs.push_back(printtest::SpoolText(one));
    }
    return jobs;
  }
  void ClearSpool() { std::filesystem::remove_all(dir->file("spool")); }
  static void ExpectGolden(const std::string& name, const std::string& text) {
    printtest::ExpectGoldenIn("tests/modules/tax/vat7print/golden", name, text);
  }
  static std::vector<std::string> Pages(const std::string& printed) { return printtest::FormFeedPages(printed); }
  static bool Has(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }

  // Page `page` of the form of the current record, filled in memory.
  FilledPage Fill(int page, bool preprinted = false) {
    Vat7PrintFlags f;
    MakeVat7PrintFlags(&f, state.period);
    FilledPage p;
    if (!f.form || !f.form->print) return p;
    const Vat7PrintData& d = *f.form->print;
    p.width = preprinted ? 79 : 129;
    p.text.assign(static_cast<std::size_t>(p.width * 63), ' ');
    p.values = p.text;
    p.slots.assign(2 * kVat7SlotCount, 0);
    EnvLoadBinResource(p.slots.data(), 2 * kVat7SlotCount, preprinted ? d.slotsPrePrinted : d.slots);
    EnvLoadBinResource(p.text.data(), p.width * 63, preprinted ? TaxResource<4> : d.pages[page - 1]);
    p.filled = FillVat7Page(f, page, preprinted, p.slots.data(), p.text.data(), p.values.data());
    DeklCtx = DeklPage{};
    return p;
  }
};

}  // namespace vat7printtest
