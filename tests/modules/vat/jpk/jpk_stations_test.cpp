// Two stations: while the other station holds a register the exports read,
// the JPK_VAT and JPK_FA exports wait with "Oczekiwanie na dostęp do
// danych."; Esc ends each with no file, no rows table and no register row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "env/program/ui_hooks.h"
#include "modules/vat/jpk/jpk_exports.h"
#include "tests/modules/vat/jpk/jpk_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using jpktest::Sale;
using stationtest::WaitForFile;

// What the wait window said, and how often the wait asked for a key.
std::string g_waitText;
int g_waitKeys = 0;
void (*g_originalOpen)(const char*) = nullptr;

class JpkStations : public jpktest::JpkScreen {
 protected:
  void StartStation(const std::string& test) {
    ASSERT_EQ(stationtest::StartOtherStation(Top(), "JpkStations." + test), 0);
  }
  // The wait window recorded; the wait given up with Esc after a few looks.
  static void GiveUpWaiting() {
    g_waitText.clear();
    g_waitKeys = 0;
    UiHooks* hooks = EnvUiHooks();
    if (hooks->lockWaitOpen != RecordOpen) g_originalOpen = hooks->lockWaitOpen;
    hooks->lockWaitOpen = RecordOpen;
    hooks->lockWaitKey = [] { return ++g_waitKeys >= 2 ? kKeyEsc : 0; };
  }
  static void RecordOpen(const char* text) {
    g_waitText = text ? text : "";
    if (g_originalOpen) g_originalOpen(text);
  }
  bool AnyJpkFile() const {
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename().string().rfind("JPK_", 0) == 0) return true;
    return false;
  }
};

// The other station: holds the sales register of 2019 whole until told.
TEST_F(JpkStations, DISABLED_HoldsTheSalesRegister) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  SetYear(2019);
  ASSERT_EQ(OpenSalesTable(0, 0, 1), 0);
  ASSERT_EQ(d4lock_all(SalesBinding.table), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  ASSERT_TRUE(WaitForFile(std::string(top) + "/A.done", 120));
  d4unlock(SalesBinding.table);
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(JpkStations, ExportsWaitForAHeldRegisterAndEscWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(AddSales({Sale{.number = 1, .date = "20190514"}}));
  ASSERT_NO_FATAL_FAILURE(SetReturn(5, {{"L01", 100}}));
  const std::string top = Top();
  WorkIn(top);
  CloseAll();
  s->lockAttempts = 1;  // a second for each attempt of the wait
  StartStation("DISABLED_HoldsTheSalesRegister");
  ASSERT_TRUE(WaitForFile(top + "/B.locked")) << stationtest::OtherOutput(top);

  struct Case {
    const char* what;
    int (*run)();
  } cases[] = {
      {"JPK_VAT", [] { return JpkVatRegisterExport(0); }},
      {"JPK_FA", [] { return JpkFaInvoiceExport(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "JPK_FA") OpenTables(1);
    GiveUpWaiting();
    uitest::Snapshots().clear();
    uitest::Type("5");
    uitest::Key(kKeyEnter);
    uitest::Key(kKeyF2);
    for (int i = 0; i < 3; ++i) {
      uitest::Snap();
      uitest::Key(kKeyEnter);
    }
    EXPECT_EQ(c.run(), 0);
    platform::HeadlessClearScript();
    CloseAll();
    EXPECT_EQ(quiltest::Utf8(g_waitText.c_str()), "Oczekiwanie na dostęp do danych.");
    EXPECT_GE(g_waitKeys, 2);
    EXPECT_EQ(Shown().find("Eksport zakończony."), std::string::npos) << Shown();
    EXPECT_FALSE(AnyJpkFile());
    EXPECT_EQ(RegisterRows(), "");
  }
  std::ofstream(top + "/A.done") << "1";
  ASSERT_TRUE(WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EnvUiHooks()->lockWaitOpen = g_originalOpen;
}

}  // namespace
