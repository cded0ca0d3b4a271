// Alt+F8 of the sales register with the stand-in lookup kit: the buyers'
// NIPs of the filtered documents are checked one after another; a document
// without a NIP is asked about as "Brak NIP." and never looked up; with the
// online NIP services off the key does nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/identifiers.h"
#include "common/lookup/lookup.h"
#include "env/io/lookup_kit.h"
#include "platform/clock.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace salesregtest;
using uitest::Key;
using uitest::Snap;

constexpr int kAltF8 = 0x6F00;

class SalesNipScan : public SalesRegisterScreen {
 protected:
  void SetUp() override {
    folders.shared = true;
    SalesRegisterScreen::SetUp();
    platform::SetVirtualClock(true);
    MainOptions.checkNipOnline = 'T';
    const char* old = std::getenv("XDG_CONFIG_HOME");
    hadConfig = old != nullptr;
    if (old) oldConfig = old;
    setenv("XDG_CONFIG_HOME", dir->file("config").c_str(), 1);
    fs::copy_file(std::string(QUIL_PROGRAM_DIR) + "/eNipyQD4.so", prog + "/eNipyQD4.so",
                  fs::copy_options::overwrite_existing);
    IdentifierCheckSettings()->countryEuFlag = [](const char*) { return static_cast<int>(kCountryNotFound); };
    quiltest::WriteFile(prog + "/eNipyQD4.txt", "sid S-1\nanswer VAT_CzynnySprawdz 5260250274 0 i32 1\n");
  }
  void TearDown() override {
    Free_Enip_Module();
    IdentifierCheckSettings()->countryEuFlag = nullptr;
    if (hadConfig)
      setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    platform::SetVirtualClock(false);
    SalesRegisterScreen::TearDown();
  }
  int Lookups() const {
    std::string all = quiltest::ReadFile(prog + "/eNipyQD4.trace");
    int n = 0;
    for (std::size_t at = 0; (at = all.find("VAT_CzynnySprawdz", at)) != std::string::npos; ++at) ++n;
    return n;
  }
  // Keys the scan reads come a little later than asked for, as typed keys do.
  static void Later(int code) { Key(code, 5); }

  bool hadConfig = false;
  std::string oldConfig;
};

TEST_F(SalesNipScan, ADocumentWithoutANipIsAskedAboutAndNotLookedUp) {
  Doc d;
  d.nip = "";
  d.buyer = "Bez NIP";
  AddDoc(d);
  Key(kAltF8);
  Key(kKeyUp);
  Key(kKeyEnter);   // the filters window accepted
  Snap(5);
  Later('T');       // "Brak NIP.": go on
  Later(kKeyEnter); // the pause at the end
  Later(kKeyEsc);   // the filters kept
  Later(kKeyEsc);   // the register
  RunRegister();
  EXPECT_TRUE(Said("Brak NIP.")) << Screens();
  EXPECT_EQ(Lookups(), 0) << quiltest::ReadFile(prog + "/eNipyQD4.trace");
}

TEST_F(SalesNipScan, ABuyerWithANipIsLookedUpAndTheKeyIsGoneWithTheServicesOff) {
  AddDoc(Doc{});
  Key(kAltF8);
  Key(kKeyUp);
  Key(kKeyEnter);
  Snap(5);
  Later(kKeyEnter);
  Later(kKeyEsc);
  Later(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Lookups(), 1) << Screens();
  EXPECT_TRUE(Said("AKTYWNY:                         1")) << Screens();

  MainOptions.checkNipOnline = 'N';
  uitest::Snapshots().clear();
  Key(kAltF8);
  Snap();
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Lookups(), 1);
  EXPECT_FALSE(Said("FILTRY")) << Screens();
}

}  // namespace
