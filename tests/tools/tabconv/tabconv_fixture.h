// The converter's tests: a data root of their own with the report-layout
// table of the fixture (written through the engine, as the main program
// leaves it, with its index), the converter window on the headless console,
// and readers of what the conversion left (the file's bytes, dbfread's rows).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/history.h"
#include "env/program/program_start.h"
#include "tests/env/screen/ui_fixture.h"
#include "tests/support/test_support.h"
#include "tools/tabconv/tabw_record.h"
#include "tools/tabconv/tabw_screen.h"

namespace tabconvtest {

namespace fs = std::filesystem;

// One row of the table: WER, BAZ, POL, NAZ, RE1, and whether it is deleted.
struct Row {
  const char* wer;
  const char* baz;
  const char* pol;
  const char* naz;
  const char* re1;
  bool deleted = false;
};

// The fixture's rows, in order.
inline std::vector<Row> FixtureRows() {
  return {{"KPR", "Q5DANE24.DBF", "NRK", "Numer", "Q5DANE24.DBF"},
          {"KPR", "Q5DANE24.DBF", "DAT", "Data", ""},
          {"KPR", "Q5DANE25.DBF", "NRK", "stara", ""},
          {"EXP", "TOWARY", "NAZ", "Nazwa towaru", ""},
          {"KPR", "Q5DANE23.DBF", "NRK", "Numer", ""},
          {"KPR", "Q5DANE24.DBF", "NRK", "usunięta", "", true}};
}

inline std::string Bytes(const std::string& path) { return quiltest::ReadFile(path); }

// The records of a table's file (150 bytes each after the 705-byte header).
inline std::vector<std::string> Records(const std::string& file) {
  std::string bytes = Bytes(file);
  std::vector<std::string> out;
  for (std::size_t at = kTabwHeaderLength; at + kTabwRecordLength <= bytes.size(); at += kTabwRecordLength)
    out.push_back(bytes.substr(at, kTabwRecordLength));
  return out;
}

inline uint32_t RecordCount(const std::string& bytes) {
  auto b = [&](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes.at(i))); };
  return b(4) | (b(5) << 8) | (b(6) << 16) | (b(7) << 24);
}
inline int HeaderLength(const std::string& bytes) {
  return static_cast<unsigned char>(bytes.at(8)) | (static_cast<unsigned char>(bytes.at(9)) << 8);
}

// The rows dbfread reads (deleted ones left out), the fields joined by '|'
// with their trailing blanks cut.
inline std::vector<std::string> DbfRows(const std::string& file, const std::string& fields = "WER,BAZ,POL,NAZ,RE1") {
  std::string script = fs::temp_directory_path() / ("tabconv_rows_" + std::to_string(getpid()) + ".py");
  quiltest::WriteFile(script,
                      "import sys, dbfread\n"
                      "t = dbfread.DBF(sys.argv[1], encoding='cp852', char_decode_errors='replace')\n"
                      "for r in t:\n"
                      "    print('>' + '|'.join(str(r[f] if r[f] is not None else '').rstrip() "
                      "for f in sys.argv[2].split(',')))\n");
  std::string out;
  EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + file + "' " + fields + " 2>&1", &out), 0) << out;
  fs::remove(script);
  std::vector<std::string> rows;
  for (const std::string& line : screentest::Lines(out))
    if (!line.empty() && line[0] == '>') rows.push_back(line.substr(1));
  return rows;
}

// Writes the rows into the report-layout table of the folder through the
// engine (the table in the current folder, as open_tabu opens it there), so
// that the folder holds the table and its index as the main program leaves
// them.
inline void WriteTable(const std::string& folder, const std::vector<Row>& rows) {
  Environment* env = EnvCurrent();
  fs::create_directories(folder);
  DirRecord rec{};
  ASSERT_EQ(ChangeDir(TransDir((folder + "/").c_str(), &rec), 0, 0), 0);
  uint8_t saved = env->tabuInCurrentDir;
  env->tabuInCurrentDir = 'T';
  ASSERT_EQ(open_tabu(0), 0);
  env->tabuInCurrentDir = saved;
  for (const Row& r : rows) {
    ASSERT_EQ(d4append_start(Tabu.table, 0), 0);
    d4blank(Tabu.table);
    f4assign(Tabu.WER, r.wer);
    f4assign(Tabu.BAZ, r.baz);
    f4assign(Tabu.POL, r.pol);
    f4assign(Tabu.NAZ, Utf8ToCodePage(r.naz).c_str());
    f4assign(Tabu.RE1, r.re1);
    f4assign_long(Tabu.KOL, 7);
    f4assign_long(Tabu.WID, 12);
    if (r.deleted) d4delete(Tabu.table);
    ASSERT_EQ(d4append(Tabu.table), 0);
  }
  d4close(Tabu.table);
  // Back to the start folder by the environment's own record: the table
  // openers save and restore the folder themselves, so a saved pointer to
  // the local record would outlive it.
  ChangeDir(&env->startupDir, 0, 0);
}

// A data root of the test's own (R), the error log in it, the environment
// and the converter window on a headless console of 30 x 80.
class Converter : public uitest::UiScreen {
 protected:
  void SetUp() override {
    rootDir_ = std::make_unique<quiltest::TempDir>();
    root = fs::canonical(rootDir_->path()).string();
    EnvChooseDataRoot(root.c_str());
    UiScreen::SetUp();
    s = &env->engineSettings;
    StartProgramEngine(s);
    s->autoOpen = 0;
    s->exclusive = 1;
    s->fieldNameErrors = 0;
    SplitPathInto((root + "/").c_str(), &env->dataRootDir);
    SplitPathInto((root + "/").c_str(), &env->startupDir);
    ASSERT_EQ(ChangeDir(&env->startupDir, 0, 0), 0);
    ASSERT_GE(OpenConverterWindow(), 0);
  }
  void TearDown() override {
    d4close_all(s);
    s->errorCode = 0;
    d4init_undo(s);
    UiScreen::TearDown();
    EnvChooseDataRoot(nullptr);
    rootDir_.reset();
  }
  std::string R(const std::string& name = "") const { return root + "/" + name; }
  // The table of a folder below R (or of R).
  std::string Table(const std::string& folder = "") const {
    return folder.empty() ? R("Q5TABW.DBF") : R(folder + "/Q5TABW.DBF");
  }
  // Every text the conversion told, one per line.
  std::string Told() const { return ui->all(); }
  std::string Log() const {
    for (const auto& e : fs::directory_iterator(root))
      if (e.path().extension() == ".Log") return Bytes(e.path().string());
    return "";
  }
  // The converter window's lines as shown (trailing blanks cut).
  std::vector<std::string> OutputLines() {
    std::vector<std::string> out;
    for (const std::string& line : screentest::Lines(platform::HeadlessDump())) {
      std::size_t a = line.find("║");
      if (a == std::string::npos) continue;
      std::string inner = line.substr(a + std::strlen("║"));
      std::size_t b = inner.rfind("║");
      if (b != std::string::npos) inner = inner.substr(0, b);
      while (!inner.empty() && inner.back() == ' ') inner.pop_back();
      out.push_back(inner);
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
  }

  EngineSettings* s = nullptr;
  std::string root;

 private:
  std::unique_ptr<quiltest::TempDir> rootDir_;
};

}  // namespace tabconvtest
