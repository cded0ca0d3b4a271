// Column reports and exports on the headless screen: a small goods table,
// its tabulogram columns, a print job whose raw stream lands in the spool
// folder, and the printed text read back without the printer's control
// sequences.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/print/column_export.h"
#include "env/print/column_report.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/cp_literal.h"
#include "tests/env/print/print_fixture.h"
#include "tests/env/screen/ui_fixture.h"

namespace coltest {

// Printer settings applied after the ordinary test dialog.
struct Extra {
  int columns = 0;  // 0: as the dialog leaves it
  int positionCount = 0;
  int underlineEvery = 0;
};
inline Extra g_extra;

inline int Dialog(void* table, const char* name, const char* title, int width, int flags) {
  if (!printtest::TestDialog(table, name, title, width, flags)) return 0;
  if (g_extra.columns) Printer.columns = g_extra.columns;
  Printer.positionCount = g_extra.positionCount;
  Printer.underlineEvery = g_extra.underlineEvery;
  // One print of the report: the job counts copiesLeft down from the
  // copies, printing copiesLeft + 1 times.
  Printer.copies = 0;
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  return 1;
}

struct Goods {
  const char* name;
  const char* date;
  double qty;
  double amount;
};

class ColumnTest : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    printtest::g_setup = printtest::Setup{};
    printtest::g_setup.orientation = 0;  // plain frame characters
    g_extra = Extra{};
    SplitPathInto((dir->path() + "/").c_str(), &env->programDir);
    env->dataRootDir = env->programDir;
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(Dialog);
    s = &env->engineSettings;
    d4init(s);
    s->exclusive = 1;
    env->tabuInCurrentDir = 'T';
    env->askConfirmations = 'N';
    env->copiesLeft = 0;
    std::strcpy(env->firmName1, "Firma Testowa");
    env->firmName2[0] = 0;
    uitest::DeskWindow();
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    if (table) d4close(table);
    table = nullptr;
    s->errorCode = 0;
    d4init_undo(s);
    UiScreen::TearDown();
  }

  // The goods table TOWARY with the records given.
  void MakeTable(const std::vector<Goods>& rows) {
    static const DbfFieldInfo fields[] = {{"NAZWA", 'C', 10, 0}, {"DATA", 'D', 8, 0}, {"ILOSC", 'N', 4, 0},
                                          {"KWOTA", 'N', 11, 2}, {nullptr, 0, 0, 0}};
    static const DbfTagInfo tags[] = {{"NAZWA", "NAZWA", nullptr, 0, 0}, {nullptr, nullptr, nullptr, 0, 0}};
    table = d4create(s, "TOWARY", fields, nullptr);
    ASSERT_NE(table, nullptr) << ui->all();
    ASSERT_NE(i4create(table, nullptr, tags), nullptr);
    name = d4field(table, "NAZWA");
    date = d4field(table, "DATA");
    qty = d4field(table, "ILOSC");
    amount = d4field(table, "KWOTA");
    tag = d4tag(table, "NAZWA");
    for (const Goods& g : rows) {
      ASSERT_EQ(d4append_start(table, 0), 0);
      d4blank(table);
      f4assign(name, g.name);
      f4assign(date, g.date);
      f4assign_double(qty, g.qty);
      f4assign_double(amount, g.amount);
      ASSERT_EQ(d4append(table), 0);
    }
    ASSERT_EQ(d4flush(table), 0);
    x4init(&relation, table, nullptr, 0);
  }

  // Columns: name and date stacked in report column 1, quantity in 2 and
  // the amount (summed) in 3; all chosen.
  void DefineColumns(int firstFlags = 0) {
    ResetTabuDefinition(columns, sizeof columns);
    DefineTabuColumn("Nazwa", nullptr, &name, kTabuChosen | firstFlags, 1);
    DefineTabuColumn("Data", "zakupu", &date, kTabuChosen, 1);
    DefineTabuColumn("Ilość"_cp, nullptr, &qty, kTabuChosen | kTabuSummed, 2);
    DefineTabuColumn("Kwota", "brutto", &amount, kTabuChosen | kTabuSummed, 3);
  }

  int Print(const std::vector<int>& keys, const char* key = nullptr, int flags = 0) {
    platform::HeadlessClearScript();
    for (int k : keys) platform::HeadlessQueueKey(k);
    int rc = prn_tab_rap(columns, &relation, table, tag, "Spis towarów"_cp, nullptr, key, flags);
    platform::HeadlessClearScript();
    return rc;
  }

  // The job's raw stream without the printer's control sequences: lines
  // ending with "\n", a form feed as a line "<FF>".
  std::string Printed() {
    std::string raw;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir->file("spool"), ec)) {
      raw += quiltest::ReadFile(e.path().string());
      std::filesystem::remove(e.path(), ec);
    }
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      char c = raw[i];
      if (c == '\033') {  // ESC and its one-letter command
        ++i;
        continue;
      }
      if (c == '\x12' || c == '\x0F') continue;
      if (c == '\r') {
        if (i + 1 < raw.size() && raw[i + 1] == '\f') {
          out += "<FF>\n";
          ++i;
        }
        continue;
      }
      out += c;
    }
    // The code-page lines as UTF-8.
    std::string utf8, line;
    for (char c : out) {
      if (c != '\n') {
        line += c;
        continue;
      }
      utf8 += quiltest::Utf8(line.c_str()) + "\n";
      line.clear();
    }
    return utf8 + quiltest::Utf8(line.c_str());
  }

 public:
  EngineSettings* s = nullptr;
  DbfTable* table = nullptr;
  DbfField *name = nullptr, *date = nullptr, *qty = nullptr, *amount = nullptr;
  DbfTag* tag = nullptr;
  TableScan relation{};
  TabuColumn columns[12];
};

}  // namespace coltest
