// Alt+F8 of the sales register with the stand-in lookup kit: the buyers'
// NIPs of the filtered documents are checked one after another; a document
// without a NIP is asked about as "Brak NIP." and never looked up; with the
// online NIP services off the key does nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "tests/modules/vat/nip_lookup_kit.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace QUIL_FILE_SCOPE {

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
    kit.Start(dir->file("config"), prog);
    kit.Script(kit.Active("5260250274"));
  }
  void TearDown() override {
    kit.Stop();
    platform::SetVirtualClock(false);
    SalesRegisterScreen::TearDown();
  }
  int Lookups() const { return kit.Lookups(); }
  // Keys the scan reads come a little later than asked for, as typed keys do.
  static void Later(int code) { Key(code, 5); }

  viestest::NipLookupKit kit;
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
  EXPECT_EQ(Lookups(), 0) << kit.Trace();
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
