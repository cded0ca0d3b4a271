// The print settings dialog opened from the ledger's print menu on the
// headless screen: the browse behind it moves its list with the keys its menu
// reads, so the dialog has to read its own; the month printed to disk, the
// file and the message that names it, and the ledger's screen as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/print/print_settings.h"
#include "env/print/printer.h"
#include "env/screen/envwin.h"
#include "env/text/cp_literal.h"
#include "main/ledger/ledger.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

int NoPrinters(std::vector<std::string>* names) {
  names->clear();
  return 0;
}

class PrintFromLedger : public maintest::MainScreen {
 protected:
  PrintFromLedger() { folders = {.data = "firm", .shared = true}; }
  void SetUp() override {
    MainScreen::SetUp();
    savedRegister = RegisterOptions;
    MainOptions = MainOptionsRecord{2025, 'N', {}};
    RegisterOptions = RegisterOptionsRecord{};
    env->workingYear = 2025;
    env->userRecNo = 1;
    env->printFilesInProgramDir = 'N';
    uitest::DeskWindow();
    // The status line (the month is asked there), the message window and
    // the screen's own boxes and input line.
    open_envr_win();
    PrnSetPrinterListSource(NoPrinters);
    PrnSetReportKey(nullptr);
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    // The page output draws with the program's printer fonts.
    for (const auto& e : fs::directory_iterator(QUIL_PROGRAM_DIR))
      if (e.path().extension() == ".fnt")
        fs::copy_file(e.path(), prog + "/" + e.path().filename().string(), fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    deinit_prn();
    PrnSetPrinterListSource(nullptr);
    PrnJobSettings = PrintJobSettings{};
    RegisterOptions = savedRegister;
    MainScreen::TearDown();
  }
  // An entry of the month written straight into the ledger.
  void AddEntry(long lpo, const char* date, const char* num, const char* name, double sales) {
    ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
    DbfTable* t = LedgerTable();
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(LedgerField(kLedgerLpo), lpo);
    f4assign(LedgerField(kLedgerDat), date);
    f4assign(LedgerField(kLedgerNum), num);
    f4assign(LedgerField(kLedgerNa1), name);
    f4assign(LedgerField(kLedgerZap), "N");
    f4assign_double(LedgerField(kLedgerPsp), sales);
    f4assign_long(LedgerField(kLedgerRec), d4reccount(t) + 1);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
  }
  std::string AllShots() const {
    std::string all = ui->all() + "\n----\n";
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }
  RegisterOptionsRecord savedRegister{};
};

// The rows of a dump from `first` up to (not with) `end`.
std::string Rows(const std::string& dump, int first, int end) {
  std::vector<std::string> lines = screentest::Lines(dump);
  std::string out;
  for (int r = first; r < end && r < static_cast<int>(lines.size()); ++r) out += lines[static_cast<std::size_t>(r)] + "\n";
  return out;
}

TEST_F(PrintFromLedger, TheMonthGoesToTheDiskFileChosenInTheDialogAndTheMessageNamesIt) {
  AddEntry(1, "20250303", "FV 1/03", "Zakład Łąkowy Żółć"_cp, 1234.56);
  AddEntry(2, "20250315", "FV 2/03", "Alfa", 10.5);
  // The browse stands on its last entry.  " Drukuj ", " Miesięczny ", the
  // month asked on the status line (March, the entry's), then the dialog:
  // Home, Tab, Tab to " Wyjście ", Right to "- Dysk", a look, F2; the name
  // of the file, the message after the job, and a look at the ledger.
  Snap();
  Key('r');
  Key('m');
  Key(kKeyEnter);
  for (int k : {kKeyHome, kKeyTab, kKeyTab, kKeyRight}) Key(k, 50);
  Snap(50);
  Key(kKeyF2, 50);
  Type("księga_03.prn");
  Key(kKeyEnter);
  Snap(50);
  Key(kKeyEsc);  // the message
  Snap(50);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(LedgerMenuItem(), 0) << AllShots();
  platform::HeadlessClearScript();

  const std::string file = data + "/księga_03.prn";
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  const std::string& before = Snapshots()[0];
  const std::string& dialog = Snapshots()[1];
  EXPECT_NE(dialog.find("PARAMETRY WYDRUKU"), std::string::npos) << dialog;
  std::string output;
  for (const std::string& l : screentest::Lines(dialog))
    if (l.find("Wyjście") != std::string::npos) output = l;
  EXPECT_NE(output.find("- Dysk"), std::string::npos) << dialog;
  // The message after the job names the file with its full path, on the
  // screen or through the window hooks.
  std::string said = ui->all();
  for (const std::string& shot : Snapshots()) said += shot;
  EXPECT_NE(said.find("Wydruk zapisano w pliku:"), std::string::npos) << AllShots();
  EXPECT_NE(said.find(file), std::string::npos) << AllShots();
  // The page went to that file (bitmap pages of the graphic variant), and
  // the ledger's list and panel are on the screen as before the print.
  std::string bytes = quiltest::ReadFile(file);
  ASSERT_FALSE(bytes.empty()) << file << "\n" << AllShots();
  EXPECT_EQ(bytes.substr(0, 2), "P4");
  const std::string& after = Snapshots().back();
  EXPECT_EQ(Rows(after, 2, Desktop.rows - 2), Rows(before, 2, Desktop.rows - 2)) << before << "\n" << after;
}

}  // namespace
