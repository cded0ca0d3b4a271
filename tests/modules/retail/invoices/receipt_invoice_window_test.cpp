// The invoice window's registry keys and mark windows on the headless
// console: with the online check on (main option 73) F6 fills the buyer
// from the statistical register and F8 checks the number on the VAT payer
// list (the stand-in lookup kit scripted); without it neither key looks
// anything up.  F4 on the GTU and procedure fields opens their windows,
// whose marks the invoice row then keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "env/io/lookup_kit.h"
#include "env/text/cp_literal.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/receipts/receipt_register.h"
#include "tests/modules/retail/receipts/receipts_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr char kNip[] = "5260250274";

class InvoiceWindow : public retailtest::ReceiptsFirm {
 protected:
  void SetUp() override {
    ReceiptsFirm::SetUp();
    std::snprintf(RetailOptions.invoicePrefix, sizeof RetailOptions.invoicePrefix, "FR");
    RetailOptions.invoiceSuffix[0] = 0;
    RegisterOptions.procedureAndGoodsMarks = 'T';
    savedMain_ = MainOptions;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    hadConfig_ = old != nullptr;
    if (old) oldConfig_ = old;
    setenv("XDG_CONFIG_HOME", dir->file("config").c_str(), 1);
    fs::copy_file(std::string(QUIL_PROGRAM_DIR) + "/eNipyQD4.so", prog + "/eNipyQD4.so",
                  fs::copy_options::overwrite_existing);
    // PA/1 of 10-02 with one line, no NIP.
    PutReceipt(1, 1, "20260210");
    PutItem({1, 1, "20260210", "", "Kawa ziarnista", 1, 23, 1, 40.00, 9.20, 49.20});
    d4flush_files(s);
    d4top(ReceiptsTable());
  }
  void TearDown() override {
    Free_Enip_Module();
    if (hadConfig_)
      setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    MainOptions = savedMain_;
    ReceiptsFirm::TearDown();
  }
  void Script(const std::string& text) { quiltest::WriteFile(prog + "/eNipyQD4.txt", "sid S-1\n" + text); }
  int Lookups(const std::string& entry) {
    const std::string all = quiltest::ReadFile(prog + "/eNipyQD4.trace");
    int n = 0;
    for (std::size_t at = 0; (at = all.find(entry, at)) != std::string::npos; at += entry.size()) ++n;
    return n;
  }
  std::vector<std::string> Headers(const char* fields) {
    std::vector<std::string> rows = DbfRows(data + "/Q5PARO26.DBF", fields, "encoding='latin-1'");
    for (std::string& row : rows) row = maintest::FromCodePage(row);
    return rows;
  }
  bool Seen(const std::string& text) { return AllShots().find(text) != std::string::npos; }
  // " Faktura ", FR/1 taken, the issue date passed, no contractor: the
  // cursor in the NIP field.
  static void ToTheNip() {
    Key('k');
    Key(kKeyF2);
    Key(kKeyEnter);
    Key(kKeyEnter);
  }
  // The window saved, the print list and the register left.
  static void SaveAndLeave() {
    Key(kKeyF2);
    Key(kKeyEsc);
    Key(kKeyEsc);
  }
  void Run() { RunScreen([] { ReceiptRegister(); }); }

  MainOptionsRecord savedMain_{};
  bool hadConfig_ = false;
  std::string oldConfig_;
};

// Online: F6 copies the registry's name and address into the buyer (the
// invoice is new, so at once) and then checks the number on the VAT payer
// list; F8 only checks it.  Offline: the keys are not offered and nothing
// is looked up.
TEST_F(InvoiceWindow, F6AndF8LookTheNipUpOnlyWithTheOnlineCheck) {
  std::string registry;
  for (const char* a : {"0 i32 1", "314 text FIRMA Z REJESTRU SP. Z O.O.", "2380 text ul. Długa", "2496 text 5",
                        "2517 text 7", "2528 text Kraków", "2612 text Kraków", "2564 text 30-001"})
    registry += std::string("answer BIR1_SzukajNip ") + kNip + " " + a + "\n";
  const std::string whiteList = std::string("answer VAT_CzynnySprawdz ") + kNip + " 0 i32 1\n";
  struct Case {
    const char* what;
    char online;
    int key;
    int registryLookups, listLookups;
    const char* name;
    const char* street;
  } cases[] = {
      {"F6 online", 'T', kKeyF6, 1, 1, "FIRMA Z REJESTRU SP. Z O.O.", "Długa 5 lok. 7"},
      {"F8 online", 'T', kKeyF8, 0, 1, "", ""},
      {"F6 offline", 'N', kKeyF6, 0, 0, "", ""},
      {"F8 offline", 'N', kKeyF8, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Snapshots().clear();
    std::error_code ec;
    fs::remove(prog + "/eNipyQD4.trace", ec);
    Script(registry + whiteList);
    MainOptions.checkNipOnline = c.online;
    ToTheNip();
    Snap();
    Type(kNip);
    Key(c.key);
    if (c.online == 'T') {
      Snap();
      Key(kKeyEnter);  // the VAT payer list's box
    } else {
      Key(kKeyEnter);  // the NIP left as typed
    }
    SaveAndLeave();
    Run();
    EXPECT_EQ(Lookups("BIR1_SzukajNip"), c.registryLookups) << AllShots();
    EXPECT_EQ(Lookups("VAT_CzynnySprawdz"), c.listLookups);
    EXPECT_EQ(Seen("[F6]-GUS [F8]-weryfikuj NIP"), c.online == 'T') << AllShots();
    EXPECT_EQ(Seen("jako podatnik VAT czynny."), c.online == 'T');
    const std::vector<std::string> rows = Headers("NIP,NA1,ULI,MIA,KOP");
    ASSERT_EQ(rows.size(), 1u) << AllShots();
    EXPECT_EQ(rows[0], std::string(kNip) + "|" + c.name + "|" + c.street + "|" + (*c.name ? "Kraków|30-001" : "|"));
    // The invoice taken away again for the next case.
    Key('m');
    Key('u');
    Key('f');
    Key('t');
    Key(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
    Run();
    ASSERT_TRUE(Headers("REK").empty());
  }
}

// F4 on "oznaczenia towarów i usług:" and on "procedury:" opens each
// window; the marks set there (the first of each) are kept by the invoice
// row and shown as "TAK"; Esc in a window leaves the marks as they were.
TEST_F(InvoiceWindow, TheMarkWindowsOfF4SetTheInvoiceRowsMarks) {
  Key('k');
  Key(kKeyF2);  // FR/1
  for (int i = 0; i < 19; ++i) Key(kKeyDown);
  Snap();       // on the GTU field
  Key(kKeyF4);
  Snap();       // the GTU window
  Key(' ');
  Key(kKeyF2);
  Key(kKeyDown);
  Key(kKeyF4);
  Snap();       // the procedures window
  Key(' ');
  Key(kKeyEsc);  // given up: no procedure mark
  Key(kKeyF4);
  Key(' ');
  Key(kKeyF2);
  Snap();
  SaveAndLeave();
  Run();
  ASSERT_GE(Snapshots().size(), 4u) << AllShots();
  EXPECT_NE(Snapshots()[1].find("OZNACZENIA TOWARÓW I USŁUG (GTU)"), std::string::npos) << Snapshots()[1];
  EXPECT_NE(Snapshots()[2].find("PROCEDURY"), std::string::npos) << Snapshots()[2];
  EXPECT_NE(Snapshots()[2].find("WSTO_EE"), std::string::npos) << Snapshots()[2];
  const std::vector<std::string> rows = Headers("RE1");
  ASSERT_EQ(rows.size(), 1u) << AllShots();
  const std::string re1 = rows[0];
  ASSERT_GE(re1.size(), 16u) << re1;
  EXPECT_EQ(re1[0], 'T') << re1;
  EXPECT_EQ(re1[15], 'T') << re1;
  EXPECT_EQ(std::count(re1.begin(), re1.end(), 'T'), 2) << re1;
  std::string shown;
  for (const std::string& l : screentest::Lines(Snapshots()[3]))
    if (l.find("procedury:") != std::string::npos) shown = l;
  EXPECT_NE(shown.find("oznaczenia towarów i usług: TAK"), std::string::npos) << shown;
  EXPECT_NE(shown.find("procedury: TAK"), std::string::npos) << shown;
}

// The window's dates are shown and typed as the receipt screen's are
// (day, month, two-digit year): the issue date taken from the receipt's
// sale date, a payment date typed.
TEST_F(InvoiceWindow, TheDatesAreShownAndTypedAsDayMonthYear) {
  Key('k');
  Key(kKeyF2);  // FR/1
  Snap();
  for (int i = 0; i < 11; ++i) Key(kKeyDown);  // to the payment date
  Type("240226");
  Key(kKeyEnter);
  Snap();
  SaveAndLeave();
  Run();
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  EXPECT_NE(Snapshots()[0].find("data wystawienia.  10-02/26"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[1].find("data płatności... 24-02/26"), std::string::npos) << Snapshots()[1];
  EXPECT_EQ(Headers("DAW,DPL"), (std::vector<std::string>{"2026-02-10|2026-02-24"})) << AllShots();
}

// Without the marks' option the window has neither field.
TEST_F(InvoiceWindow, WithoutTheMarksOptionThereAreNoMarkFields) {
  RegisterOptions.procedureAndGoodsMarks = 'N';
  Key('k');
  Key(kKeyF2);
  Snap();
  SaveAndLeave();
  Run();
  EXPECT_FALSE(Seen("oznaczenia towarów i usług:")) << AllShots();
  EXPECT_FALSE(Seen("procedury:"));
  EXPECT_EQ(Headers("REK").size(), 1u);
}

}  // namespace
