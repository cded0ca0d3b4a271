// The records module's units on the headless console: the modules' screen
// fixture with the records module's resources as the active instance and
// its message table registered, as they are while the module runs.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "modules/records/shell/records_menu.h"
#include "modules/records/shell/records_resources.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/module_fixture.h"

extern const ResourceDirectory RecordsModuleResources;

namespace rectest {

using printtest::SpoolDialog;

class RecordsScreen : public moduletest::ModuleScreen {
 protected:
  RecordsScreen() : ModuleScreen(&RecordsModuleResources, {RecordsMessages}) {}
  void TearDown() override {
    if (spooling_) {
      deinit_prn();
      SetPrintSettingsDialog(nullptr);
      PrnJobSettings = PrintJobSettings{};
    }
    ModuleScreen::TearDown();
  }
  // Prints go into the spool folder of the data folder, and the help line
  // is there as in the program.
  void PrintIntoSpool() {
    open_envr_win();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", data.c_str());
    SetPrintSettingsDialog(SpoolDialog);
    env->copiesLeft = 0;
    spooling_ = true;
  }
  // What the prints put into the spool folder, without the printer's
  // control sequences.
  std::string Printed() const { return printtest::SpoolText(data + "/spool"); }
  // The module as the loader enters it, on the queued keys, every key used.
  int RunModule() { return EnterModule(RecordsMessages, RunRecordsModule); }
  void Refuse(int right) { env->rightsTable[right / 8] &= static_cast<unsigned char>(~(0x80 >> (right % 8))); }
  int OpenTables() const { return s->openTables.count; }
  // A table of the common card-file folder.
  std::string Common(const std::string& file) const {
    std::string shared = env->sharedDir;
    shared.erase(shared.find_last_not_of(' ') + 1);
    return shared + "/" + file;
  }

 private:
  bool spooling_ = false;
};

}  // namespace rectest
