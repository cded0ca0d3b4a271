// The cash book on the headless screen: its list for the whole book, the
// entry window with its numbering by register code, type, account type and
// year, the checks that write nothing, and the entries of other codes and
// posted ones.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/cash/cash_browse.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "tests/env/print/print_fixture.h"
#include "tests/main/cash_fixture.h"

namespace QUIL_FILE_SCOPE {

using cashtest::CashTest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class CashScreenTest : public CashTest {
 protected:
  void SetUp() override {
    CashTest::SetUp();
    env->dateFromClock = 'N';
    std::memcpy(env->workingDate, "20250315", 9);
  }
  void RunBook(int readOnly = 0) {
    cashtest::Close(&CashBookBinding);
    EXPECT_EQ(CashBookBrowse(nullptr, 1, readOnly), 0) << AllShots();
    platform::HeadlessClearScript();
  }
  // From the date field to the amount: the account type (statements only),
  // the number, the source and the document number lie between.
  static void ToAmount(bool statement = false) {
    for (int i = 0; i < (statement ? 5 : 4); ++i) Key(kKeyEnter);
  }
  // A message box: its snapshot, then Enter.
  static void Box() {
    Snap();
    Key(kKeyEnter);
  }
  std::vector<std::string> Cash() { return Read("Q5KASA.DBF", "TYP,PRE,TYK,DAT,NUM,KWO"); }
  // The number shown in the entry window of a snapshot.
  static std::string ShownNumber(const std::string& shot) {
    std::size_t at = shot.find("numer zapisu....... ");
    return at == std::string::npos ? "?" : shot.substr(at + 20, 10);
  }
};

TEST_F(CashScreenTest, NumbersFollowCodeTypeAccountTypeAndYear) {
  AddCashRow(kCashPayment, -5, "20250110", 0, 0, 7);
  AddCashRow(kCashStatement, 10, "20250111", 0, 0, 4);
  // A KP of 2025: the KW's 7 is of another type.
  Key('w');
  ToAmount();
  Type("100");
  Key(kKeyF2);
  Key(kKeyEsc);
  // Two statement entries of one run share the number; the second one's
  // new account type gives it the number of that account.
  Key('g');
  ToAmount(true);
  Type("250");
  Key(kKeyF2);
  Snap();                           // 0: the second entry's window
  Key(kKeyEnter);
  Type("2");
  Key(kKeyEnter);
  Snap();                           // 1: after the account type
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);
  Type("-30");
  Key(kKeyF2);
  Key(kKeyEsc);
  // 31-12 to 01-01: the next year's numbering.
  Key('w');
  Type("311225");
  Key(kKeyEnter);
  Snap();                           // 2: number of 2025
  Key(kKeyUp);
  Type("010126");
  Key(kKeyEnter);
  Snap();                           // 3: number of 2026
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);
  Type("20");
  Key(kKeyF2);
  Key(kKeyEsc);
  // A number taken in the register is refused.
  Key('w');
  Key(kKeyEnter);
  Type("1");
  Key(kKeyEnter);
  Box();                            // 4
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunBook();
  ASSERT_GE(Snapshots().size(), 5u) << AllShots();
  EXPECT_EQ(ShownNumber(Snapshots()[0]), "K1  /    5") << Snapshots()[0];
  EXPECT_EQ(ShownNumber(Snapshots()[1]), "K1  /    1") << Snapshots()[1];
  EXPECT_EQ(ShownNumber(Snapshots()[2]), "K1  /    2") << Snapshots()[2];
  EXPECT_EQ(ShownNumber(Snapshots()[3]), "K1  /    1") << Snapshots()[3];
  EXPECT_TRUE(Said("Podany numer już istnieje!")) << AllShots();
  EXPECT_EQ(Cash(), (std::vector<std::string>{
                        "2|K1|0|2025-01-10|7|-5.0",
                        "3|K1|1|2025-01-11|4|10.0",
                        "1|K1|0|2025-03-15|1|100.0",
                        "3|K1|1|2025-03-15|5|250.0",
                        "3|K1|2|2025-03-15|1|-30.0",
                        "1|K1|0|2026-01-01|1|20.0",
                    }))
      << AllShots();
}

TEST_F(CashScreenTest, BadInputWritesNothing) {
  AddCashRow(kCashReceipt, 5, "20250101", 0, 0, 1);
  f4assign(BoundField(&CashBookBinding, "PRE"), "K2");
  ASSERT_EQ(d4write(CashBookBinding.table, 1), 0);
  AddCashRow(kCashReceipt, 6, "20250102", 0, 0, 2);
  f4assign_long(BoundField(&CashBookBinding, "KSI"), 1);
  ASSERT_EQ(d4write(CashBookBinding.table, 2), 0);
  ASSERT_EQ(d4flush(CashBookBinding.table), 0);
  const std::vector<std::string> before = Cash();
  Key('w');
  Key(kKeyF2);
  Box();  // KP 0
  Key(kKeyEsc);
  Key('y');
  ToAmount();
  Type("10");
  Key(kKeyEnter);
  Box();  // KW 10
  Key(kKeyEsc);
  Key('g');
  Key(kKeyF2);
  Box();  // statement 0
  Key(kKeyEsc);
  Key('w');
  ToAmount();
  Type("5");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("NIEMA");
  Key(kKeyEnter);
  Box();  // the contractor
  Key(kKeyF2);
  Box();  // still refused on F2
  Key(kKeyEsc);
  // The first entry is of code K2.
  Key('m');
  Box();
  Key(kKeyDown);
  Key('u');
  Box();
  Key(kKeyEsc);
  RunBook();
  for (const char* text : {"Kwota musi być dodatnia.", "Kwota musi być ujemna.", "Kwota musi być różna od zera.",
                           "UWAGA! Brak kontrahenta w kartotece.", "Niezgodność kodu kasy.", "Nie można modyfikować!",
                           "Nie można usunąć zaksięgowanego zapisu."})
    EXPECT_TRUE(Said(text)) << text << "\n" << AllShots();
  EXPECT_EQ(Cash(), before);
}

// A sales document picked with F4 from the source list: two receipts pay
// it, and deleting the second one from the list takes its amount out of the
// document and its settlement row again.
TEST_F(CashScreenTest, ReceiptsPickedFromTheSourceListPayTheDocumentAndADeleteTakesOneBack) {
  AddSales({.rec = 1, .gross = 100});
  for (const char* amount : {"60", "40"}) {
    Key('w');
    Key(kKeyEnter);
    Key(kKeyEnter);
    Key(kKeyF4);   // the source list, on "Ewidencja sprzedaży"
    Snap();
    Key(kKeyEnter);
    Snap();        // the open settlement rows
    Key(kKeyEnter);
    Snap();        // the entry filled from the row
    Key(kKeyEnter);
    Key(kKeyEnter);
    Type(amount);
    Key(kKeyF2);
    Key(kKeyEsc);
  }
  Key(kKeyEnd);
  Key('u');
  Key('T');
  Key(kKeyEsc);
  RunBook();
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  EXPECT_NE(Snapshots()[1].find("FV 1/2025"), std::string::npos) << Snapshots()[1];
  EXPECT_NE(Snapshots()[2].find("kwota..............      100.00"), std::string::npos) << Snapshots()[2];
  EXPECT_NE(Snapshots()[2].find("nr dok. źródłowego. FV 1/2025"), std::string::npos) << Snapshots()[2];
  EXPECT_EQ(Read("Q5KASA.DBF", "TYZ,REK,KWO"), std::vector<std::string>{"1|1|60.0"}) << AllShots();
  EXPECT_EQ(Read("Q5SPRZ25.DBF", "REC,KZA,ZAP"), std::vector<std::string>{"1|60.0|N"});
  EXPECT_EQ(Read("Q5ROZL.DBF", "REK,ZAP,ROL"), std::vector<std::string>{"1|60.0|N"});
}

// The payment note put into the document names the cash entry as it was
// saved: a date or number typed after the row was picked replaces the
// proposed ones in it.
TEST_F(CashScreenTest, ThePaymentNoteNamesTheDateAndNumberTyped) {
  struct Case {
    const char* date;    // typed over the proposed 15-03-2025, or empty
    const char* number;  // typed over the proposed number, or empty
    const char* row;     // the paid document as read back
  };
  // One document each, paid whole (the list offers the last one first); the
  // proposed number follows the highest.
  const Case cases[] = {
      {"010425", "", "3|100.0|T|*KP 1 01-04-2025"},
      {"", "7", "2|100.0|T|*KP 7 15-03-2025"},
      {"", "", "1|100.0|T|*KP 8 15-03-2025"},
  };
  for (long rec = 1; rec <= 3; ++rec) AddSales({.rec = rec, .gross = 100});
  for (const Case& c : cases) {
    Key('w');
    Key(kKeyEnter);
    Key(kKeyEnter);
    Key(kKeyF4);
    Key(kKeyEnter);
    Key(kKeyEnter);  // the first open row: the note is proposed with the proposed date and number
    Key(kKeyUp);
    if (*c.number) Type(c.number);
    Key(kKeyUp);
    if (*c.date) Type(c.date);
    Snap();
    Key(kKeyF2);
    Key(kKeyEsc);
  }
  Key(kKeyEsc);
  RunBook();
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.insert(expected.begin(), c.row);
  EXPECT_EQ(Read("Q5SPRZ25.DBF", "REC,KZA,ZAP,OZA"), expected) << AllShots();
}

int TabuDialog(void* t, const char* r, const char* title, int w, int flags) {
  int rc = printtest::TestDialog(t, r, title, w, flags);
  Printer.columns = 160;
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  return rc;
}

// " Suma " from the list: printed only after the filters were confirmed
// ("Zapamiętaj"), then the filters may be switched off.
TEST_F(CashScreenTest, SummaryPrintsAfterTheFiltersAreConfirmed) {
  printtest::g_setup = printtest::Setup{};
  std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
  SetPrintSettingsDialog(TabuDialog);
  AddCashRow(kCashReceipt, 12.5, "20250301", 0, 0, 3);
  Key('r');
  Key('s');
  Key(kKeyEsc);      // the filter window left: nothing printed
  Key('s');
  Key(kKeyEnd);
  Key(kKeyEnter);    // "Zapamiętaj"
  Key(kKeyF2);       // the preview prints
  Snap(50);
  Key(kKeyEsc, 50);  // the filters stay
  Key(kKeyEsc, 50);
  Key(kKeyEsc, 50);
  RunBook();
  std::string printed = printtest::SpoolText(dir->file("spool"));
  deinit_prn();
  SetPrintSettingsDialog(nullptr);
  PrnJobSettings = PrintJobSettings{};
  std::size_t first = printed.find("KASA PODSUMOWANIE");
  ASSERT_NE(first, std::string::npos) << printed << AllShots();
  EXPECT_EQ(printed.find("KASA PODSUMOWANIE", first + 1), std::string::npos) << printed;
  EXPECT_NE(printed.find("12.50"), std::string::npos) << printed;
}

TEST_F(CashScreenTest, ReadOnlyOffersOnlyTheEnd) {
  Snap();
  Key(kKeyEnter);
  RunBook(1);
  ASSERT_FALSE(Snapshots().empty());
  const std::string& shot = Snapshots()[0];
  EXPECT_NE(shot.find("Zakończ"), std::string::npos) << shot;
  for (const char* item : {" Wpłata ", " Modyfikuj ", " Usuń ", " Drukuj "})
    EXPECT_EQ(shot.find(item), std::string::npos) << item << "\n" << shot;
}

}  // namespace
