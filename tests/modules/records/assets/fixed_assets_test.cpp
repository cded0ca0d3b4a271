// The fixed-assets list: the entry form's checks and its computed annual
// amount and instalment, F7's active mark, and the print that renumbers the
// filtered assets only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/records/assets/assets_fixture.h"

namespace QUIL_FILE_SCOPE {

using assetstest::AssetsTest;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

class AssetsList : public AssetsTest {
 protected:
  void RunList() {
    RunScreen([] {
      ASSERT_EQ(OpenFixedAssetsTable(0), 0);
      FixedAssetsBrowse();
    });
  }
  // Into a field: its text typed over, then Enter.
  static void Field(const char* text) {
    Key(0x19);  // Ctrl+Y empties the field
    Type(text);
    Key(kKeyEnter);
  }
};

// A new asset: the base and the rate give the annual amount and the
// instalment; a later change of the rate alone computes nothing.
TEST_F(AssetsList, TheBaseGivesTheAnnualAmountAndTheInstalment) {
  Key(kKeyIns);
  Field("010526");  // DAN
  Field("");          // NRD
  Field("150526");  // DPU
  Field("");          // NRI
  Field("010526");  // DAP
  Field("Tokarka");   // NAZ
  Field("");          // KST
  Field("12000");     // WAP
  Field("10");        // STA
  Field("12000,00");  // WPZ
  Key(kKeyF2);
  Key(kKeyEsc);  // the add loop
  Key(kKeyEsc);  // the list
  RunList();
  EXPECT_EQ(Assets("NAZ,AKT,WPZ,STA,RSO,RMO"), (std::vector<std::string>{"Tokarka|A|12000.0|10.0|1200.0|100.0"}));

  Key(0x3200);  // Alt+M
  for (int i = 0; i < 8; ++i) Key(kKeyEnter);
  Key(0x19);
  Type("20");  // STA, stored from its own field
  Key(kKeyF2);
  Key(kKeyEsc);
  RunList();
  EXPECT_EQ(Assets("STA,RSO,RMO"), (std::vector<std::string>{"20.0|1200.0|100.0"}));
}

// The refusals keep the cursor in the field with their message.
TEST_F(AssetsList, BadValuesAreRefused) {
  Key(kKeyIns);
  Field("010527");  // DAN after the working year
  Snap();
  Key(kKeyEnter);
  Field("010526");
  Field("");
  Field("150526");
  Field("");
  Field("010526");
  Field("");  // NAZ empty
  Snap();
  Key(kKeyEnter);
  Field("Tokarka");
  Field("");
  Field("-1");  // WAP
  Snap();
  Key(kKeyEnter);
  Field("1");
  Key(kKeyEsc);  // the form, left without a question
  Key(kKeyEsc);  // the list
  RunList();
  EXPECT_TRUE(Said("Nielegalny rok !")) << Screens();
  EXPECT_TRUE(Said("Pole nie może być puste.")) << Screens();
  EXPECT_TRUE(Said("Wartość nie może być mniejsza od zera.")) << Screens();
  EXPECT_TRUE(Assets("NAZ").empty());
}

// F7 switches the mark between 'A' and 'N'; another value becomes 'A'.
TEST_F(AssetsList, F7SwitchesTheActiveMark) {
  AddAssets({{{"NAZ", "A"}, {"DAN", "20260101"}, {"AKT", "A"}},
             {{"NAZ", "B"}, {"DAN", "20260102"}, {"AKT", "X"}},
             {{"NAZ", "C"}, {"DAN", "20260103"}, {"AKT", "N"}}});
  Key(kKeyF7);  // C, the last
  Key(kKeyUp);
  Key(kKeyF7);  // B
  Key(kKeyUp);
  Key(kKeyF7);  // A
  Key(kKeyEsc);
  RunList();
  EXPECT_EQ(Assets("NAZ,AKT"), (std::vector<std::string>{"A|N", "B|A", "C|A"}));
}

// Renumbering counts the filtered assets only, in acquisition-date order.
TEST_F(AssetsList, RenumberingWithoutTheScreenCountsEveryAsset) {
  AddAssets({{{"NAZ", "B"}, {"DAN", "20260301"}, {"LPO", "7"}},
             {{"NAZ", "A"}, {"DAN", "20250101"}, {"LPO", "9"}}});
  ASSERT_EQ(OpenFixedAssetsTable(0), 0);
  EXPECT_EQ(RenumberAssets(), 0);
  EXPECT_EQ(Assets("NAZ,LPO"), (std::vector<std::string>{"B|2", "A|1"}));
}

}  // namespace
