// A firm of the tax module with owners and co-workers in its partners table
// and the tables of the ZUS browse open, as the " ZUS " item opens them.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/fields.h"
#include "common/firm/zus_options.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/codepage.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/zus_record.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/tax_fixture.h"

namespace zustest {

namespace fs = std::filesystem;
using Values = std::vector<std::pair<std::string, std::string>>;

// An owner paying the minimum contributions: title code 0510, scale,
// every insurance, a man born in 1980.
inline Values Owner(Values more = {}) {
  Values v = {{"NAZ", "Kowalski"}, {"IM1", "Jan"},    {"KTU", "051000"}, {"UBE", "T"},       {"ILR", "1"},
              {"UEM", "T"},        {"URE", "T"},      {"UCH", "T"},      {"UWY", "T"},       {"UZD", "T"},
              {"UFP", "T"},        {"N60", "M"},      {"DAU", "19800115"}, {"RE3", "1.67"},  {"SWY", "1.67"},
              {"PES", "80011512345"}, {"TID", "P"},   {"NIP", "5261040828"}, {"ROP", "N"}, {"SKN", "KOWALSKI JAN"}};
  for (auto& m : more) {
    bool replaced = false;
    for (auto& e : v)
      if (e.first == m.first) e.second = m.second, replaced = true;
    if (!replaced) v.push_back(m);
  }
  return v;
}
// A co-worker of the owner in row `owner`: title code 0511, paying on the
// minimum bases.
inline Values Coworker(long owner, Values more = {}) {
  Values v = Owner({{"NAZ", "Kowalska"}, {"IM1", "Anna"}, {"KTU", "051100"}, {"N60", "K"}, {"DAU", "19820310"},
                    {"PES", "82031012346"}, {"NIP", ""}, {"ILR", "0"}, {"POC", std::to_string(owner)},
                    {"UBE", "N"}, {"PER", "5203.80"}, {"PCH", "5203.80"}, {"PWY", "5203.80"}, {"PFP", "5203.80"},
                    {"RZA", "N"}, {"SKN", "KOWALSKA ANNA"}});
  for (auto& m : more) {
    bool replaced = false;
    for (auto& e : v)
      if (e.first == m.first) e.second = m.second, replaced = true;
    if (!replaced) v.push_back(m);
  }
  return v;
}

class ZusFirm : public taxtest::TaxScreen {
 protected:
  void SetUp() override {
    TaxScreen::SetUp();
    savedZus_ = ZusOptions;
    savedPayroll_ = PayrollParams;
    OpenYear(2025);
  }
  void TearDown() override {
    if (spooling_) {
      deinit_prn();
      SetPrintSettingsDialog(nullptr);
      PrnJobSettings = PrintJobSettings{};
    }
    ZusOptions = savedZus_;
    PayrollParams = savedPayroll_;
    TaxScreen::TearDown();
  }
  // The tables of the ZUS item of the year, the options and parameters
  // loaded.
  void OpenYear(int year) {
    d4close_all(s);
    ClearBindings();
    SetYear(year);
    ASSERT_EQ(LoadZusOptions(), 0);
    ASSERT_EQ(LoadTaxParams(), 0);
    ASSERT_NE(TaxpayerRecord(), nullptr);
    ASSERT_EQ(OpenPartnersTable(0), 0);
    ASSERT_EQ(OpenOwnerZusContributionsTable(year, 0), 0);
    ASSERT_EQ(OpenPartnerContributionItemsTable(0), 0);
    ASSERT_EQ(LoadPayrollParameters(), 0);
    year_ = year;
  }
  static void ClearBindings() {
    for (TableBinding* b : {&TaxpayerBinding, &PartnersBinding, &OwnerZusContributionsBinding,
                            &PartnerContributionItemsBinding, &TaxOfficesBinding, &TransferOrdersBinding})
      b->table = nullptr;
  }
  // Appends a partners row; its record number.
  long AddPerson(const Values& values) {
    DbfTable* t = PartnersBinding.table;
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    for (const auto& [name, value] : values) {
      DbfField* f = PartnerField(name.c_str());
      EXPECT_NE(f, nullptr) << name;
      if (!f) continue;
      if (f4type(f) == 'N')
        f4assign_double(f, std::atof(value.c_str()));
      else
        f4assign(f, Utf8ToCodePage(value).c_str());
    }
    EXPECT_EQ(d4append(t), 0);
    d4flush(t);
    return d4recno(t);
  }
  // Makes the record of the person in row `person` for the month, as the
  // browse appends it; the record number.
  long MakeRecord(long person, int month, int number = 1) {
    EXPECT_EQ(d4go(PartnersBinding.table, person), 0);
    DbfTable* t = OwnerZusContributionsBinding.table;
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    GenerateZusMonthRecord(year_, month, number, person);
    EXPECT_EQ(d4append(t), 0);
    d4flush(t);
    return d4recno(t);
  }
  double Z(const char* name) { return f4double(ZusField(name)); }
  std::string ZText(const char* name) { return FldQStr(ZusField(name), 3); }
  std::string ZusFile() const { return data + "/Q5ZUWS" + std::to_string(year_ % 100) + ".DBF"; }

  // Message boxes wait for their key on the screen: a snapshot of the box,
  // then the answer.
  static void Box(int answer = kKeyEsc) {
    uitest::Snap();
    uitest::Key(answer);
  }
  // How many snapshots show the text (and whether the window hooks did).
  int Said(const std::string& text) const {
    int n = 0;
    for (const std::string& shot : uitest::Snapshots()) n += shot.find(text) != std::string::npos;
    return n + (ui->all().find(text) != std::string::npos);
  }

  // Every table closed: the module's items open their own.
  void CloseTables() {
    d4close_all(s);
    ClearBindings();
  }
  // The module run on the queued keys from a closed firm.
  int RunClosed() {
    CloseTables();
    return RunModule();
  }
  // The text of a snapshot showing `text`, or all of them when none does.
  std::string ShotWith(const std::string& text) const {
    for (const std::string& shot : uitest::Snapshots())
      if (shot.find(text) != std::string::npos) return shot;
    return AllShots();
  }

  // Printouts go as character jobs into the folder "spool", without the
  // print settings window.
  void SpoolPrintouts() {
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(printtest::TestDialog);
    spooling_ = true;
  }
  // The text of a printed line from character `col` (not byte), `width`
  // characters, its blanks on both ends cut.
  static std::string PrintedCell(const std::string& line, std::size_t col, std::size_t width) {
    std::string cell;
    std::size_t character = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const bool starts = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
      if (starts && i > 0) ++character;
      if (character >= col && character < col + width) cell += line[i];
    }
    cell.erase(0, cell.find_first_not_of(' '));
    return cell.substr(0, cell.find_last_not_of(' ') + 1);
  }
  // The lines printed into the spool folder (UTF-8, control bytes left out).
  std::vector<std::string> PrintedLines() const {
    std::vector<std::string> lines;
    std::string text = printtest::SpoolText(dir->file("spool"));
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }

  int year_ = 2025;

 private:
  bool spooling_ = false;
  ZusOptionsRecord savedZus_{};
  PayrollParamSet savedPayroll_{};
};

}  // namespace zustest
