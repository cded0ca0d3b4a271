// The retail module's entry, its menu, the notes of Shift+F2, the items
// without a printer, and the options window over the firm's retail options
// (read back by dbfread).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/goods/stock_params.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/program/environment.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/printer_context.h"
#include "tests/modules/retail/retail_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

using RetailMenu = retailtest::RetailScreen;

TEST_F(RetailMenu, AnotherInterfaceNumberRegistersNothing) {
  ClearModuleTables();
  EXPECT_EQ(ModuleEnter(env, 90, RetailMessages), -1);
  for (const auto& slot : env->messageTables) EXPECT_FALSE(slot.idFunc && slot.cls == kMsgClassActive);
}

TEST_F(RetailMenu, EveryResourceFunctionNamesAResourceTheModuleCarries) {
  for (auto f : kRetailResourceFunctions) {
    const ResourceEntry* e = FindResource(&RetailModuleResources, f());
    ASSERT_NE(e, nullptr) << f();
    EXPECT_GT(e->size, 0u) << f();
  }
  EXPECT_STREQ(EnvFindString(MSGID(29)), "Drukarka nie podłączona lub brak komunikacji."_cp);
}

// The three items on one row, " Drukarki " opening its two; Shift+F2 the
// notes of the retail module; Esc leaves with 0.
TEST_F(RetailMenu, TheItemsOnOneRowThePrintersSubmenuAndTheNotes) {
  SetYear(2026);
  Snap();
  Key('d');
  Snap();
  Key(kKeyEsc);
  Key(kKeyShiftF2);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  EXPECT_EQ(RowOf(Snapshots()[0], 0), " Paragon  Opcje  Drukarki");
  EXPECT_TRUE(Shows(Snapshots()[1], " Opcje ")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], " Funkcje")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "Notes - detal")) << Snapshots()[2];
}

// Printer type "BRAK": " Paragon " looks for the printer, tells it is not
// there and opens the register over the three receipt tables it makes;
// the printer items only say that no printer is chosen.  Nothing stays open.
TEST_F(RetailMenu, WithoutAPrinterTheRegisterOpensAndThePrinterItemsOnlyTell) {
  SetYear(2026, "20260310");
  Key('p');
  Snap();           // the printer not found
  Key(kKeyEnter);
  Snap();           // the register
  Key(kKeyEsc);
  Key('d');
  Key('o');
  Snap();
  Key(kKeyEnter);
  Key('d');
  Key('f');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  ASSERT_EQ(Snapshots().size(), 4u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Drukarka nie podłączona lub brak komunikacji.")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[2], "Brak wybranej drukarki fiskalnej !")) << Snapshots()[2];
  EXPECT_TRUE(Shows(Snapshots()[3], "Brak wybranej drukarki fiskalnej !")) << Snapshots()[3];
  Snapshots().erase(Snapshots().begin());
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(Shows(Snapshots()[0], "Rejestr paragonów. 2026")) << Snapshots()[0];
  for (const char* stem : {"Q5PARA26", "Q5PARE26", "Q5PARO26"}) {
    ASSERT_TRUE(fs::exists(data + "/" + stem + ".DBF")) << stem;
    EXPECT_TRUE(Rows(std::string(stem) + ".DBF", "INF").empty()) << stem;
  }
  EXPECT_EQ(OpenTables(), 0);
  EXPECT_EQ(CurrentPrinter(), nullptr);
}

class RetailOptionsTest : public retailtest::RetailScreen {
 protected:
  std::vector<std::string> Options() { return Rows("Q5PAQP.DBF", "K3,TY,CH,IN"); }
};

// A new firm's first " Opcje " fills the store with every option and its
// default; Esc writes no change.
TEST_F(RetailOptionsTest, ANewFirmGetsEveryOptionWithItsDefault) {
  SetYear(2026);
  Key(kKeyEsc);
  RunScreen([] { RetailOptionsWindow(); });
  const std::vector<std::string> rows = Options();
  std::vector<int> keys;
  for (const std::string& r : rows) keys.push_back(std::stoi(r.substr(0, r.find('|'))));
  std::vector<int> expected;
  for (int k = 1; k <= 28; ++k)
    if (k != 13 && k != 26) expected.push_back(k);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, expected);
  auto row = [&](int k) {
    for (const std::string& r : rows)
      if (std::stoi(r.substr(0, r.find('|'))) == k) return r;
    return std::string();
  };
  EXPECT_EQ(row(22).rfind("22|C|PARAGON nr|", 0), 0u) << row(22);
  EXPECT_EQ(row(23).rfind("23|C|FAKTURA nr|", 0), 0u) << row(23);
  EXPECT_EQ(row(14), "14|I||1");
  EXPECT_EQ(row(15), "15|I||1");
  EXPECT_EQ(row(11), "11|C|N|None");
  EXPECT_EQ(row(27), "27|C|T|None");
  EXPECT_EQ(Options(), rows);
}

// The default payment form from the list (F4) is stored without its number;
// the port takes only 1 to 4.
TEST_F(RetailOptionsTest, ThePaymentFormFromTheListAndThePortDigits) {
  SetYear(2026);
  for (int i = 0; i < 19; ++i) Key(kKeyDown);  // to the COM port
  Key(kKeyBackspace);
  Type("0");
  Type("5");
  Type("a");
  Type("3");
  Key(kKeyDown);
  Key(kKeyDown);               // the payment form
  Key(kKeyF4);
  Key(kKeyEnter);              // "1. GOTÓWKA"
  Snap();
  Key(kKeyF2);
  RunScreen([] { RetailOptionsWindow(); });
  ASSERT_EQ(LoadRetailOptions(), 0);
  EXPECT_EQ(RetailOptions.printerPort, 3) << AllShots();
  EXPECT_EQ(Rows("Q5PAQP.DBF", "K3,IN")[13], "15|3");
  EXPECT_EQ(std::string(RetailOptions.paymentForm), "GOTÓWKA                  "_cp) << AllShots();
}

TEST(PrinterTypes, TheListStoresTheTypeCodesAndTheFamiliesFollowThem) {
  struct Case {
    const char* text;
    int code, family;
  } cases[] = {{"1. BRAK", 1, 0},           {"2. POSNET THERMAL", 2, 1}, {"3. POSNET TEMO HS", 9, 1},
               {"7. ELZAB", 5, 3},          {"8. TP Line", 3, 5},        {"9. ORHMET", 4, 4},
               {"10.SPARK 482G", 7, 2},     {"12.NOVITUS", 13, 1},       {"13.POSNET ONLINE", 12, 1}};
  for (const Case& c : cases) {
    const CodeListEntry* found = nullptr;
    for (const CodeListEntry* e = kPrinterTypeList; e->text; ++e)
      if (std::string(e->text).rfind(c.text, 0) == 0) found = e;
    ASSERT_NE(found, nullptr) << c.text;
    EXPECT_EQ(found->code, c.code) << c.text;
    EXPECT_EQ(std::strlen(found->text), 18u) << c.text;
    EXPECT_EQ(PrinterFamilyOf(c.code), c.family) << c.text;
  }
  EXPECT_EQ(PrinterFamilyOf(14), 0);
  RetailOptions.printerType = 13;
  EXPECT_STREQ(PrinterTypeName(), "NOVITUS");
  RetailOptions.printerType = 99;
  EXPECT_STREQ(PrinterTypeName(), "");
}

}  // namespace
