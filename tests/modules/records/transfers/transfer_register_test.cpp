// The payment-order register: its title, the sums by the payer's account,
// the prints of the marked orders with the marks they leave, the clearing
// of the marks, the amount filter, and the options window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/decl/payments/payment_orders.h"
#include "env/text/codepage.h"
#include "platform/dbf_io.h"
#include "tests/env/screen/screen_fixture.h"
#include "tests/modules/records/transfers/transfers_fixture.h"

namespace QUIL_FILE_SCOPE {

using transferstest::TransfersTest;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

class TransferRegisterTest : public TransfersTest {
 protected:
  void SetUp() override {
    TransfersTest::SetUp();
    PrintIntoSpool();
  }
  // ORDERS orders, all marked: ordinary ones (even numbers, the payee
  // named by the number), ZUS ones and VAT ones (every fourth), plain paper.
  static constexpr int kOrders = 24;
  // A key's delay (virtual time) past the print of a batch of them: the
  // print takes a key pressed meanwhile as the user's.
  static constexpr int kAfterTheJob = 100000;
  void AddManyMarkedOrders() {
    std::vector<transferstest::Fields> rows;
    for (int i = 0; i < kOrders; ++i) {
      const char* type = i % 4 == 3 ? "4" : i % 2 ? "2" : "1";
      rows.push_back({{"DAP", "20260310"}, {"TYP", type}, {"TYB", "1"}, {"KWO", std::to_string(100 + i) + ".25"},
                      {"DRU", "T"}, {"ROW", "P"}, {"SYP", i % 4 == 3 ? "PRZ_VAT" : i % 2 ? "ZUSSP" : ""},
                      {"NO1", "Odbiorca Łódź " + std::to_string(i)}});
    }
    AddOrders(rows);
    MainOptions.taxTransferAsOrdinary = 'T';
    MainOptions.transferPrePrintedForms = MainOptions.taxTransferPrePrintedForms = 'N';
    MainOptions.zusTransferPrePrintedForms = 'N';
  }
  // Orders of each kind, all marked for printing.
  void AddMarkedOrders() {
    AddOrders({{{"DAP", "20260301"}, {"TYP", "1"}, {"TYB", "1"}, {"KWO", "100.10"}, {"DRU", "T"}, {"ROW", "P"},
                {"NO1", "Odbiorca Zwykły"}},
               {{"DAP", "20260302"}, {"TYP", "3"}, {"TYB", "2"}, {"KWO", "200.20"}, {"DRU", "T"}, {"ROW", "P"},
                {"SYP", "PIT"}, {"DEK", "26M02"}, {"NO1", "Urząd Skarbowy"}},
               {{"DAP", "20260303"}, {"TYP", "4"}, {"TYB", "6"}, {"KWO", "300.30"}, {"RE2", "56.15"},
                {"DRU", "T"}, {"ROW", "P"}, {"SYP", "PRZ_VAT"}, {"TY1", "FV 1/2026"}},
               {{"DAP", "20260304"}, {"TYP", "2"}, {"TYB", "6"}, {"KWO", "400.40"}, {"DRU", "T"}, {"ROW", "P"},
                {"SYP", "ZUSSP"}, {"NO1", "ZUS"}},
               {{"DAP", "20260305"}, {"TYP", "1"}, {"TYB", "1"}, {"KWO", "999999.00"}, {"DRU", "N"}, {"ROW", "W"}}});
  }
};

TEST_F(TransferRegisterTest, TheTitleNamesTheWorkingYear) {
  AddMarkedOrders();
  Snap();
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Ewidencja przelewów 2026")) << Screens();
  EXPECT_TRUE(Said("PRZELEW")) << Screens();
  EXPECT_TRUE(Said("WPŁATA")) << Screens();
}

// " Suma " with the filters accepted: each order's amount on its payer's
// account kind, the amount filter's number itself let through.
TEST_F(TransferRegisterTest, TheSumsGoByThePayersAccount) {
  AddMarkedOrders();
  Key('a');  // " Suma "
  Key(kKeyF2);  // the filters accepted as they are
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Konto podstawowe..  1 000 099.10")) << Screens();
  EXPECT_TRUE(Said("Konto pomocnicze 1      200.20")) << Screens();
  EXPECT_TRUE(Said("Konto inne........      700.70")) << Screens();
  // The box of the sums is framed: its edges on rows 17 and 26, columns 0
  // and 79, the title and the sums inside.
  ASSERT_EQ(uitest::Snapshots().size(), 1u) << Screens();
  const std::vector<std::string> lines = screentest::Lines(uitest::Snapshots()[0]);
  ASSERT_GT(lines.size(), 26u);
  for (int row = 17; row <= 26; ++row) {
    const std::string cells = Utf8ToCodePage(lines[static_cast<std::size_t>(row)]);
    ASSERT_EQ(cells.size(), 80u) << row;
    if (row == 17 || row == 26) EXPECT_EQ(cells.find(' '), std::string::npos) << lines[row];
    EXPECT_NE(cells.front(), ' ') << lines[row];
    EXPECT_NE(cells.back(), ' ') << lines[row];
  }
  EXPECT_NE(lines[18].find("PODSUMOWANIE"), std::string::npos) << lines[18];
  EXPECT_NE(lines[19].find("Konto podstawowe.."), std::string::npos) << lines[19];
}

TEST_F(TransferRegisterTest, TheAmountFilterLetsTheNumberItselfThrough) {
  EXPECT_TRUE(TransferAmountAtLeast(999999.00, 999999));
  EXPECT_TRUE(TransferAmountAtLeast(999999.01, 999999));
  EXPECT_FALSE(TransferAmountAtLeast(999998.99, 999999));
}

// " Wybrane ": with option 51 the tax order goes with the ordinary ones;
// the VAT order is never printed there and keeps its mark; " Jeden " prints
// it.
TEST_F(TransferRegisterTest, TheMarkedOrdersArePrintedAndLoseTheirMarks) {
  for (char asOrdinary : {'T', 'N'}) {
    SCOPED_TRACE(asOrdinary);
    AddMarkedOrders();
    MainOptions.taxTransferAsOrdinary = asOrdinary;
    // Plain paper: the printer of the tests takes every layout.
    MainOptions.transferPrePrintedForms = MainOptions.taxTransferPrePrintedForms = 'N';
    MainOptions.zusTransferPrePrintedForms = 'N';
    // Each print job ends with the box that says where the print went.
    for (int job = 0; job < (asOrdinary == 'T' ? 2 : 3); ++job) Key(kKeyEnter, 300);
    RunScreen([] {
      OpenItemTables();
      EXPECT_EQ(PrintMarkedTransfers(), 0);
    });
    EXPECT_EQ(Orders("TYP,DRU"), (std::vector<std::string>{"1|N", "3|N", "4|T", "2|N", "1|N"}));
    std::remove((data + "/Q5PLEW26.DBF").c_str());
    std::remove((data + "/Q5PLEW26.MDX").c_str());
  }
}

// " Wybrane " from the menu over many marked orders: each is printed once
// in its batch and loses its mark, the orders' table synced once a batch
// rather than once an order; " Kasuj " then clears the marks the print
// left (the VAT ones) in one sync as well.
TEST_F(TransferRegisterTest, ManyMarkedOrdersPrintWithOneSyncABatch) {
  AddManyMarkedOrders();
  std::vector<std::string> marks;
  for (int i = 0; i < kOrders; ++i) marks.push_back(i % 4 == 3 ? "T" : "N");
  Key('r');  // " Drukuj "
  Key('w');  // " Wybrane "
  // The box that says where each job went, once the job is printed: the
  // ordinary one and the ZUS one.
  for (int job = 0; job < 2; ++job) Key(kKeyEnter, kAfterTheJob);
  Key(kKeyEsc);  // the print menu left
  Key(kKeyEsc);
  platform::DbfIoResetCount();
  RunRegister();
  EXPECT_LT(platform::DbfIoCount().syncs, 10);
  EXPECT_EQ(Orders("DRU"), marks);
  const std::string printed = Printed();
  // An ordinary order shows its payee, a ZUS one its amount a digit in
  // each box; the VAT ones are not printed.
  for (int i = 0; i < kOrders; ++i) {
    std::string amount = "-  ";
    for (char c : std::to_string(100 + i) + ",25") amount += std::string(1, c) + "  ";
    const bool ordinary = i % 2 == 0, zus = i % 4 == 1;
    EXPECT_EQ(printed.find("ODBIORCA ŁÓDŹ " + std::to_string(i) + " ") != std::string::npos, ordinary) << i;
    EXPECT_EQ(printed.find(amount) != std::string::npos, zus) << i;
  }

  Key('k');  // " Kasuj "
  Key(kKeyEsc);
  platform::DbfIoResetCount();
  RunRegister();
  EXPECT_LT(platform::DbfIoCount().syncs, 5);
  EXPECT_EQ(Orders("DRU"), std::vector<std::string>(kOrders, "N"));
}

// " Wybrane " broken off with Esc while the ordinary batch prints (the
// print takes a key pressed meanwhile at each line it sends; the keys before
// the Esc let a few orders through first): the job is dropped, so none of
// its orders was printed and every one keeps its mark, and nothing after it
// is printed.
TEST_F(TransferRegisterTest, TheOrdersOfAJobBrokenOffKeepTheirMarks) {
  AddManyMarkedOrders();
  Key('r');
  Key('w');
  for (int line = 0; line < 600; ++line) Key(' ');
  Key(kKeyEsc);  // pressed while the ordinary batch prints
  Key(kKeyEsc);  // "Przerwać ?" answered
  Key(kKeyEsc);  // the print menu left
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Orders("DRU"), std::vector<std::string>(kOrders, "T"));
  EXPECT_EQ(Printed(), "");
}

// " Ustaw " switches the current order's mark; " Kasuj " clears every
// order's the filters let through.
TEST_F(TransferRegisterTest, SetAndClearTheMarks) {
  AddMarkedOrders();
  Key(kKeyHome);
  Key('t');  // " Ustaw " on the first order
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Orders("DRU"), (std::vector<std::string>{"N", "T", "T", "T", "N"}));
  Key('k');
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Orders("DRU"), (std::vector<std::string>{"N", "N", "N", "N", "N"}));
}

// The options window: characters per line within the range of the boxes'
// choice, the form sections 2 or 4; F2 stores the options, Esc leaves them.
TEST_F(TransferRegisterTest, TheOptionsWindowChecksTheLineLengthAgainstTheBoxes) {
  MainOptions.transferSeparateBoxes = 'T';
  MainOptions.transferLineLength = 27;
  MainOptions.transferFormParts = 4;
  // Down to the form sections: 3 refused, 2 accepted.
  Key(kKeyEnter);
  Key(0x19);
  Type("3");
  Key(kKeyEnter);
  Snap();
  Key(' ', 300);  // the message box
  Key(0x19);
  Type("2");
  for (int i = 0; i < 7; ++i) Key(kKeyEnter);  // to the characters per line
  Key(0x19);
  Type("30");
  Key(kKeyEnter);
  Snap();
  Key(' ', 300);
  Key(0x19);
  Type("24");
  Key(kKeyEnter);
  Key(kKeyF2);
  RunScreen([] { TransferOptionsWindow(); });
  EXPECT_TRUE(Said("Wartość poza zakresem !")) << Screens();
  EXPECT_EQ(MainOptions.transferFormParts, 2);
  EXPECT_EQ(MainOptions.transferLineLength, 24);
  MainOptions.transferFormParts = 4;
  ASSERT_EQ(LoadMainOptions(), 0);
  EXPECT_EQ(MainOptions.transferFormParts, 2);
  EXPECT_EQ(MainOptions.transferLineLength, 24);
  // Esc leaves them.
  Key(kKeyEnter);
  Key(0x19);
  Type("4");
  Key(kKeyEnter);
  Key(kKeyEsc);  // the edit of the current control
  Key(kKeyEsc);  // the window
  RunScreen([] { TransferOptionsWindow(); });
  EXPECT_EQ(MainOptions.transferFormParts, 2);
}

}  // namespace
