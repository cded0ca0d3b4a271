// LibreOffice against the catalogue: every table file the openers create for
// a working year opens in LibreOffice, whose CSV header names the table's
// fields in the layout's order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/layouts.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "tests/common/catalogue_fixture.h"
#include "tests/common/every_opener.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;

using every_opener::Opener;
using every_opener::kOpeners;

// The layout of a created file: "Q5DANE25.DBF" is the entry "Q5DANE  .DBF";
// the JPK rows carry the caller's name.
const TableSource* SourceOfFile(const std::string& name) {
  if (const TableSource* s = FindTableSource(name.c_str())) return s;
  std::string pattern = name;
  if (pattern.size() == 12) pattern.replace(6, 2, "  ");
  if (const TableSource* s = FindTableSource(pattern.c_str())) return s;
  return name == "JPKROWS.DBF" ? FindOpenerSource("OpenJpkVatRowsTable", 2025) : nullptr;
}

// The cells of one CSV line (quotes as LibreOffice writes them).
std::vector<std::string> CsvCells(const std::string& line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        cells.back() += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == ',' && !quoted) {
      cells.emplace_back();
    } else if (c != '\r') {
      cells.back() += c;
    }
  }
  return cells;
}

class CatalogueLibreOfficeTest : public cattest::InstallationTest {
 protected:
  void TearDown() override {
    // The revenue totals opened for a year before 2022 bind fewer fields but
    // leave this year's extra field handles in place; later tests expect
    // them null, so the binding is left as a fresh program has it.
    RevenueTotalsBinding = TableBinding{};
    InstallationTest::TearDown();
  }
};

TEST_F(CatalogueLibreOfficeTest, EveryCreatedTableOpensWithItsFields) {
  if (quiltest::Run("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "soffice is not installed";
  MainOptions.workingYear = 2025;
  for (const Opener& o : kOpeners) {
    ASSERT_EQ(o.open(), 0) << o.what << "\n" << ui->all();
    CloseAll();
  }

  // Every table file of the three folders, with the names LibreOffice gives
  // its CSV files.
  struct Made {
    std::string path, csv;
    const TableSource* source;
  };
  std::vector<Made> made;
  std::string command = "soffice -env:UserInstallation=file://" + dir->file("lo-profile") + "-" +
                        std::to_string(getpid()) + " --headless --convert-to csv --outdir '" + dir->file("csv") + "'";
  for (const char* folder : {"prog", "common", "firm"})
    for (const std::string& name : Files(folder)) {
      if (fs::path(name).extension() != ".DBF") continue;
      const TableSource* source = SourceOfFile(name);
      EXPECT_NE(source, nullptr) << name;
      made.push_back({dir->file(folder) + "/" + name, dir->file("csv") + "/" + fs::path(name).stem().string() + ".csv",
                      source});
      command += " '" + made.back().path + "'";
    }
  ASSERT_GE(made.size(), 100u);

  std::string out;
  int rc = quiltest::Run(command + " 2>&1", &out);
  ASSERT_EQ(rc, 0) << out;

  std::size_t checked = 0;
  for (const Made& m : made) {
    SCOPED_TRACE(m.path);
    ASSERT_TRUE(fs::exists(m.csv)) << "LibreOffice made no CSV:\n" << out;
    if (!m.source) continue;
    TableLayout layout;
    ASSERT_EQ(ReadTableLayout(m.source, &layout, nullptr, 0), 0);
    std::string text = quiltest::ReadFile(m.csv);
    std::vector<std::string> cells = CsvCells(text.substr(0, text.find('\n')));
    // "NAME,C,20", "NAME,N,12,2", "NAME,D": the layout's names, types and sizes.
    std::vector<std::string> expected;
    for (int i = 0; i < layout.fieldCount; ++i) {
      const LayoutField& f = layout.fields[i];
      std::string cell = std::string(f.name) + "," + f.type;
      // LibreOffice reads the long character field's length from its low
      // byte only (the high byte sits where the decimals go): the name and
      // the type are what it can show there.
      if (f.type == 'C' && f.longText && cells.size() == static_cast<std::size_t>(layout.fieldCount) &&
          cells[i].rfind(cell + ",", 0) == 0)
        cell = cells[i];
      else if (f.type == 'C')
        cell += "," + std::to_string(f.length);
      if (f.type == 'N') cell += "," + std::to_string(f.length) + "," + std::to_string(f.decimals);
      expected.push_back(cell);
    }
    EXPECT_EQ(cells, expected);
    ++checked;
  }
  EXPECT_EQ(checked, made.size());
}

}  // namespace
