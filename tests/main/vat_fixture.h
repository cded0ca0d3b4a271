// The VAT module run as the program menu runs it, on the headless screen:
// the module library copied into a program folder of the test's own and
// loaded from there, over a firm folder with its taxpayer record, the
// station's main options naming the working year, and the desktop's
// windows (front window, firm's line, help line).  A hot key of the test
// (Alt+F9) looks from outside at the firm's tables while the module waits
// in its menu.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_list.h"
#include "env/dbf/dbf_write.h"
#include "env/program/modules.h"
#include "env/screen/screen.h"
#include "main/menus.h"
#include "tests/main/main_fixture.h"

namespace vattest {

constexpr int kProbeKey = 0x7000;  // Alt+F9
const char* const kFirm = "Zakład Stolarski Łódź";
const char* const kNotBuilt = "Funkcja niedostępna w tej wersji programu.";

// What the probe key saw, one entry per press.
struct Probe {
  bool tablesClosed;  // the module's engine had no table open
  bool lockedWhole;   // another process took a lock over the whole file
};
inline std::vector<Probe>& Probes() {
  static std::vector<Probe> p;
  return p;
}
// The file the probe locks from another process.
inline std::string& ProbeFile() {
  static std::string f;
  return f;
}

// The probe: a python process locks the whole file (every byte, without
// waiting): it fails while any station holds a lock in it.
inline int ProbeKey(int, int) {
  Environment* env = EnvCurrent();
  bool closed = l4first(&env->engineSettings.openTables) == nullptr;
  std::string out;
  int rc = quiltest::Run("/usr/bin/python3 -c 'import fcntl,sys; f=open(sys.argv[1],\"r+b\"); "
                         "fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB, 0, 0)' '" +
                             ProbeFile() + "' 2>&1",
                         &out);
  Probes().push_back({closed, rc == 0});
  return 0;
}

class VatModule : public maintest::MainScreen {
 protected:
  VatModule() { folders = {.data = "firma", .shared = true}; }
  void SetUp() override {
    namespace fs = std::filesystem;
    MainScreen::SetUp();
    fs::copy_file(std::string(QUIL_PROGRAM_DIR) + "/Qvat.so", prog + "/Qvat.so");
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    f4assign(BoundField(&TaxpayerBinding, "NA1"), Utf8ToCodePage(kFirm).c_str());
    ASSERT_EQ(d4write(t, 1), 0);
    d4close_all(s);
    TaxpayerBinding.table = nullptr;
    WorkingYear(2025);
    ui->shown.clear();
    open_envr_win();
    FrontWindow = DefineFrontoweWindow(" Quillaner WIN ");
    w4activate(FrontWindow);
    env->taxpayerWindow = DefinePodatnikWindow();
    init_help_line();
    add_help_line();
    Probes().clear();
    g4set_key_to(kProbeKey, ProbeKey);
  }
  void TearDown() override {
    g4set_key_to(kProbeKey, nullptr);
    remove_help_line();
    if (env->taxpayerWindow >= 0) w4close(env->taxpayerWindow);
    env->taxpayerWindow = -1;
    if (FrontWindow >= 0) w4close(FrontWindow);
    FrontWindow = -1;
    MainScreen::TearDown();
  }

  // The station's main options with the working year (the module reads
  // them when it starts and at each item; it asks its questions, as the
  // options say).  The test's own screens ask none.
  void WorkingYear(int year) {
    ASSERT_EQ(LoadMainOptions(), 0);
    MainOptions.workingYear = year;
    ASSERT_EQ(SaveMainOptions(), 0);
    ASSERT_EQ(LoadMainOptions(), 0);
    env->workingYear = year;
    env->askConfirmations = 'N';
  }
  // The module entered as the program menu's " Ewidencje " enters it, with
  // the keys queued so far; every key is to be used, and (unless a screen
  // of the run waits a moment for a further key, as the pick lists' search
  // does) no key is awaited beyond them.
  void RunModule(bool keysOnly = true) {
    EXPECT_EQ(EnvLoadModule("Qvat"), 0);
    if (keysOnly) EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
    EXPECT_EQ(platform::HeadlessScriptLength(), 0);
    platform::HeadlessClearScript();
  }
  // The program menu over the firm folder, without the firm choice.
  void RunProgramMenu() {
    EXPECT_EQ(::RunProgramMenu(1), 0);
    EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
    EXPECT_EQ(platform::HeadlessScriptLength(), 0);
    platform::HeadlessClearScript();
  }
  // A file of the firm folder.
  std::string Firm(const std::string& name) const { return data + "/" + name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Firm(name)); }

  // The row of a snapshot.
  static std::string RowOf(const std::string& shot, int row) {
    std::vector<std::string> lines = screentest::Lines(shot);
    return row < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(row)] : std::string();
  }
  static std::string AllShots() {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
};

}  // namespace vattest
