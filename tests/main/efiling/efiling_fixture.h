// The e-filing register on the headless screen over folders of its own: the
// stand-in kit copied into the program folder with its script beside it,
// register rows written straight into Q5DEKL.DBF of the common folder, the
// register run with the keys queued, the rows read back with dbfread and
// the kit's trace read line by line.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/program/errlog.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "main/efiling/efiling_register.h"
#include "tests/main/main_fixture.h"

namespace efilingtest {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// One register row: field name to value (texts as they are stored).
using Row = std::map<std::string, std::string>;

class EFilingTest : public maintest::MainScreen {
 protected:
  EFilingTest() { folders = {.data = "firm", .shared = true}; }
  void SetUp() override {
    MainScreen::SetUp();
    savedMain = MainOptions;
    env->workingYear = 2027;
    env->userRecNo = 0;
    std::snprintf(env->workingDate, sizeof env->workingDate, "%s", "20270110");
    InstallKit("QD_Daz5.so");
    logPath = std::string(EnvGetDataRootPath()) + ErrLogName();
    logStart = quiltest::ReadFile(logPath).size();
    uitest::DeskWindow();
  }
  void TearDown() override {
    MainOptions = savedMain;
    MainScreen::TearDown();
  }

  void InstallKit(const std::string& from) {
    fs::copy_file(std::string(QUIL_PROGRAM_DIR) + "/" + from, prog + "/QD_Daz5.so",
                  fs::copy_options::overwrite_existing);
  }
  void Script(const std::string& text) { quiltest::WriteFile(prog + "/QD_Daz5.txt", text); }
  void Certificate(const std::string& validity) {
    quiltest::WriteFile(prog + "/certyfikat.crt", "CERT\n");
    Script("validity " + validity + "\n");
  }
  // The kit's calls, one a line.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    std::string all = quiltest::ReadFile(prog + "/QD_Daz5.trace");
    for (std::size_t at = 0, nl; (nl = all.find('\n', at)) != std::string::npos; at = nl + 1)
      calls.push_back(all.substr(at, nl - at));
    return calls;
  }
  // The entries called, in order, without arguments.
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (const std::string& c : Calls()) out.push_back(c.substr(0, c.find(' ')));
    return out;
  }
  std::string Call(const std::string& entry) {
    for (const std::string& c : Calls())
      if (c == entry || c.rfind(entry + " ", 0) == 0) return c;
    return {};
  }
  std::string Logged() { return quiltest::ReadFile(logPath).substr(logStart); }

  // A row appended straight into the register; its record number.
  long AddRow(const Row& values) {
    EXPECT_EQ(OpenEFilingRegisterTable(0), 0);
    DbfTable* t = EFilingRegisterBinding.table;
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    Row v = {{"XKA", data + "/"}, {"NAZ", "Firma Testowa"}, {"NIP", "5260250274"}, {"XDA", "20270105"}};
    for (const auto& [k, value] : values) v[k] = value;
    for (const auto& [k, value] : v) {
      DbfField* f = BoundField(&EFilingRegisterBinding, k.c_str());
      EXPECT_NE(f, nullptr) << k;
      if (f) f4assign(f, Utf8ToCodePage(value).c_str());
    }
    EXPECT_EQ(d4append(t), 0);
    long rec = d4recno(t);
    d4flush(t);
    d4close(t);
    EFilingRegisterBinding.table = nullptr;
    return rec;
  }
  // A JPK row of a well-formed file in the firm's folder.
  long AddJpkRow(const std::string& name, Row more = {}) {
    quiltest::WriteFile(data + "/" + name, "<?xml version=\"1.0\"?>\n<JPK><Naglowek/></JPK>\n");
    Row r = {{"KDE", "102"}, {"NDE", "JPK_KPiR"}, {"ROK", "2026"}, {"OKR", "0"}, {"XNA", name},
             {"ADA", "20260101"}, {"RDA", "20261231"}};
    for (const auto& [k, v] : more) r[k] = v;
    return AddRow(r);
  }
  std::string RegisterFile() const { return shared() + "/Q5DEKL.DBF"; }
  std::string shared() const { return fs::canonical(dir->file("common")).string(); }
  // The audit stamp is scrambled into any byte: what cp1250 lacks is replaced.
  std::vector<std::string> Read(const std::string& fields) {
    return DbfRows(RegisterFile(), fields, "encoding='cp1250', char_decode_errors='replace'");
  }

  // Runs the register with the keys queued; the kit is loaded from the
  // program folder.
  void Run(int jpk) {
    EXPECT_EQ(OpenEFilingRegister(jpk), 0);
    platform::HeadlessClearScript();
  }
  // A box waits for its key: a snapshot, then the answer (Esc: a question
  // answered no; a box that is not there closes a menu instead).
  void Box(int answer = kKeyEsc) {
    Snap();
    Key(answer);
  }
  bool Said(const std::string& text) const {
    for (const std::string& shot : Snapshots())
      if (shot.find(text) != std::string::npos) return true;
    return ui->all().find(text) != std::string::npos;
  }
  std::string AllShots() const {
    std::string all = ui->all() + "\n----\n";
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }

  MainOptionsRecord savedMain{};
  std::string logPath;
  std::size_t logStart = 0;
};

}  // namespace efilingtest
