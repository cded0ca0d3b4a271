// A stored receipt printed on paper (into the spool folder, read back by
// column) and on a POSNET printer at the far end of COM2 (the frames it
// receives, the settlement window, WYD written back); the register's print
// list asking before a receipt is printed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "modules/retail/options/retail_options.h"
#include "modules/retail/print/receipt_print.h"
#include "modules/retail/printers/posnet/posnet_driver.h"
#include "modules/retail/printers/printer_context.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/receipts/receipt_register.h"
#include "tests/modules/retail/print/receipt_print_fixture.h"
#include "tests/support/simulated_line.h"

namespace QUIL_FILE_SCOPE {

using printtest_retail::Item;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class PaperReceipt : public printtest_retail::ReceiptPrintFirm {
 protected:
  void PrintOnPaper() {
    Key(kKeyEnter, uitest::kWhenAsked);  // the box that tells where the job went
    RunScreen([] { PrintReceiptDocument(0); });
  }
};

// Without a printer the receipt goes on paper: the title centred on row 2,
// the seller, the buyer's NIP, every item (the correction line too) at its
// columns, "RAZEM" with the receipt's total.
TEST_F(PaperReceipt, TheReceiptOnPaperHasItsColumnsAndTotal) {
  std::vector<Item> items = Pa1();
  items.push_back({"KOREKTA PODSUMOWANIA", 1, 23, 1, 0, 0, 0, 0, 0.00, 0.01, 0.01, 'T'});
  AddReceipt(1, 1, "20260210", kNetItems, items);
  f4assign(ReceiptField("RE1"), "7251801126");
  PrintOnPaper();
  const std::string out = Printed();
  const std::vector<std::u32string> lines = Lines();
  ASSERT_GE(lines.size(), 3u) << out;
  EXPECT_EQ(RowOf("PARAGON nr PA/1/26"), 2) << out;
  // Centred by the duplicate-mark rule (for the condensed pitch of a text
  // printer: left of the plain centre).
  const int title = ColumnOf("PARAGON nr PA/1/26");
  EXPECT_GT(title, 30);
  EXPECT_LE(title, (107 - 18) / 2);
  EXPECT_EQ(At("10-02-2026", 88, 17), "Kraków 10-02-2026");
  EXPECT_EQ(ColumnOf("Kraków 10-02-2026") + 17, 105);
  EXPECT_EQ(RowOf("Sklep Róża"), 4);
  EXPECT_EQ(At("NIP:", 11, 20), "5260250274");
  EXPECT_EQ(At("NIP nabywcy:", 17, 20), "7251801126");
  EXPECT_EQ(At("NIP nabywcy:", 96, 7), "str. 01");
  EXPECT_EQ(At("Kawa ziarnista", 6, 3), "1");
  EXPECT_EQ(ColumnOf("Kawa ziarnista"), 10);
  EXPECT_EQ(At("Kawa ziarnista", 51, 6), "szt");
  EXPECT_EQ(At("Kawa ziarnista", 58, 13), "2");
  EXPECT_EQ(At("Kawa ziarnista", 72, 12), "24.6");
  EXPECT_EQ(At("Kawa ziarnista", 85, 11), "49.20");
  EXPECT_EQ(At("Przejazd", 85, 11), "52.00");
  EXPECT_EQ(At("KOREKTA", 6, 3), "4") << out;
  EXPECT_EQ(At("RAZEM", 77, 5), "RAZEM");
  EXPECT_EQ(At("RAZEM", 85, 11), "114.17") << out;
}

// Items beyond the page: "Do przeniesienia" with the running total, the
// next page's header with the title and its page number, "Z przeniesienia"
// with the same total.
TEST_F(PaperReceipt, ItemsBeyondThePageCarryTheTotalOver) {
  std::vector<Item> items;
  for (int i = 0; i < 25; ++i)
    items.push_back({"Świeca zapachowa", 1, 23, 1, 10.00, 12.30, 10.00, 12.30, 10.00, 2.30, 12.30, 'N', 0,
                     "wanilia"});
  AddReceipt(1, 1, "20260210", kNetItems, items);
  PrintOnPaper();
  const std::string out = Printed();
  ASSERT_EQ(Count("Do przeniesienia"), 1) << out;
  const std::string carried = At("Do przeniesienia", 85, 11);
  EXPECT_EQ(At("Z przeniesienia", 85, 11), carried);
  EXPECT_EQ(ColumnOf("Do przeniesienia") + 16, 80);
  EXPECT_EQ(At("str. 02", 4, 18), "PARAGON nr PA/1/26") << out;
  EXPECT_EQ(ColumnOf("str. 02"), 88);
  EXPECT_EQ(At("RAZEM", 85, 11), "307.50");
}

// ---- the fiscal printer --------------------------------------------------------------------

// The printer answers every ENQ with "transaction done" (0x65) after the
// finish and "in transaction" (0x66) otherwise; `refuse` makes it fail the
// line frames holding that text.
class FiscalReceipt : public printtest_retail::ReceiptPrintFirm {
 protected:
  void SetUp() override {
    ReceiptPrintFirm::SetUp();
    port_ = std::make_unique<quiltest::SimulatedPort>(data + "/config", 2);
    RetailOptions.printerType = 2;
    RetailOptions.printerPort = 2;
    Options();
    ASSERT_EQ(LoadPosnetSettings(), 0);
    PosnetSettings.printingMode = 0;
    ASSERT_EQ(SavePosnetSettings(), 0);
  }
  void TearDown() override {
    port_.reset();
    ReceiptPrintFirm::TearDown();
  }
  void Printer(const std::string& refuse = "") {
    port_->line.Start([refuse, last = std::string()](const std::string& unit, bool framed) mutable {
      quiltest::SimulatedLine::Answer a;
      if (framed) {
        last = unit;
        if (unit == "0#s") a.bytes = "\x1BP1#X19;1;1;1;0;2;26;3;9;23.00/1/5.00/0/0/N1\x1B\\";
      } else if (unit == "\x05") {
        const bool refused = !refuse.empty() && last.find("$l") != std::string::npos && last.find(refuse) != std::string::npos;
        const bool done = last.rfind("1;0;0;$e", 0) == 0 || last.rfind("0$e", 0) == 0;
        a.bytes = std::string(1, static_cast<char>(refused ? 0x62 : done ? 0x65 : 0x66));
      }
      return a;
    });
  }
  // The stored receipt printed inside the printer's connection, the keys
  // queued once it is open (its wait drops keys typed ahead); the frames
  // of this print only are looked at afterwards.
  void Print(void (*keys)() = nullptr) {
    from_ = port_->line.Frames().size();
    RunScreen([] { ASSERT_EQ(PrinterSessionStart(1), 1); });
    if (keys) keys();
    RunScreen([] {
      PrintReceiptDocument(0);
      PrinterSessionEnd();
    });
  }
  std::vector<std::string> Frames() {
    const std::vector<std::string> all = port_->line.Frames();
    return std::vector<std::string>(all.begin() + static_cast<long>(std::min(from_, all.size())), all.end());
  }
  std::size_t from_ = 0;
  std::vector<std::string> Sent(const char* command) {
    std::vector<std::string> out;
    for (const std::string& f : Frames())
      if (f.find(command) != std::string::npos) out.push_back(f);
    return out;
  }
  std::unique_ptr<quiltest::SimulatedPort> port_;
};

// PA/1's three lines between the begin (three lines) and the finish; with
// the settlement window the paid amount and the change typed there go to
// the finish, without it both are 0; WYD is 'T' afterwards.
TEST_F(FiscalReceipt, TheLinesGoBetweenTheBeginAndTheFinishWithThePayment) {
  struct Case {
    char window;
    const char* finish;
  } cases[] = {{'T', "\r120/114.16/"}, {'N', "\r0/114.16/"}};
  long rec = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    port_->line.Stop();
    Printer();
    RetailOptions.showPaymentWindow = c.window;
    AddReceipt(rec, rec, "20260210", kNetItems, Pa1());
    ++rec;
    Print(c.window == 'T' ? +[] {
      Snap();
      Key(kKeyDel);
      Type("120,00");
      Key(kKeyEnter);
      Snap();
      Key(kKeyEnter);  // the change seen
    } : nullptr);
    const std::vector<std::string> begin = Sent("$h");
    ASSERT_EQ(begin.size(), 1u) << testing::PrintToString(Frames());
    EXPECT_EQ(begin[0].rfind("3;", 0), 0u) << begin[0];
    const std::vector<std::string> lines = Sent("$l");
    ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(Frames());
    EXPECT_EQ(lines[0].rfind("1$lKawa ziarnista\r      2.000\r", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("/24.60/49.20/"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[2].rfind("3$lPrzejazd", 0), 0u) << lines[2];
    const std::vector<std::string> finish = Sent("$e");
    ASSERT_EQ(finish.size(), 1u) << testing::PrintToString(Frames());
    EXPECT_NE(finish[0].find(c.finish), std::string::npos) << finish[0];
    if (c.window == 'T') {
      ASSERT_GE(Snapshots().size(), 2u);
      EXPECT_NE(Snapshots()[0].find("Rozliczenie"), std::string::npos) << AllShots();
      EXPECT_NE(Snapshots()[0].find("Do zapłaty -      114.16"), std::string::npos) << AllShots();
      EXPECT_NE(Snapshots()[1].find("Reszta     -        5.84"), std::string::npos) << AllShots();
      Snapshots().clear();
    }
  }
  EXPECT_EQ(Rows("Q5PARA26.DBF", "NRV,WYD"), (std::vector<std::string>{"1|T", "2|T"}));
}

// The correction line is not sent and the printer's total is the sum of
// the lines it receives (the stored receipt keeps its own total); a
// receipt of correction lines only sends nothing.
TEST_F(FiscalReceipt, TheCorrectionLineIsNotSentNorCountedInThePrintersTotal) {
  Printer();
  RetailOptions.showPaymentWindow = 'N';
  std::vector<Item> items = Pa1();
  items.insert(items.begin() + 1, {"KOREKTA PODSUMOWANIA", 1, 23, 1, 0, 0, 0, 0, 0.00, 0.01, 0.01, 'T'});
  AddReceipt(1, 1, "20260210", kNetItems, items);
  Print();
  EXPECT_EQ(Sent("$l").size(), 3u) << testing::PrintToString(Frames());
  ASSERT_EQ(Sent("$e").size(), 1u);
  EXPECT_NE(Sent("$e")[0].find("\r0/114.16/"), std::string::npos) << Sent("$e")[0];
  EXPECT_EQ(Rows("Q5PARA26.DBF", "BRU,WYD"), (std::vector<std::string>{"114.17|T"}));

  port_->line.Stop();
  Printer();
  AddReceipt(2, 2, "20260210", kNetItems, {{"KOREKTA PODSUMOWANIA", 1, 23, 1, 0, 0, 0, 0, 0.00, 0.01, 0.01, 'T'}});
  Print();
  EXPECT_TRUE(Sent("$h").empty()) << testing::PrintToString(Frames());
  EXPECT_EQ(Rows("Q5PARA26.DBF", "NRV,WYD"), (std::vector<std::string>{"1|T", "2|N"}));
}

// A line the printer refuses: the printer's receipt is cancelled, no
// finish is sent and WYD stays as it was.
TEST_F(FiscalReceipt, ARefusedLineCancelsTheReceiptAndLeavesWyd) {
  Printer("Chleb");
  RetailOptions.showPaymentWindow = 'N';
  AddReceipt(1, 1, "20260210", kNetItems, Pa1());
  Print([] { Key(kKeyEnter, uitest::kWhenAsked); });  // the printer's error
  const std::vector<std::string> frames = Frames();
  EXPECT_NE(std::find(frames.begin(), frames.end(), "0$e8E"), frames.end()) << testing::PrintToString(frames);
  EXPECT_TRUE(Sent("1;0;0;$e").empty());
  EXPECT_TRUE(Sent("Przejazd").empty());
  EXPECT_EQ(Rows("Q5PARA26.DBF", "WYD"), (std::vector<std::string>{"N"}));
}

// A receipt printed while it is issued: with the settlement window on,
// saving it shows "Rozliczenie" and the paid amount and the change typed
// there go to the printer's finish with the lines' total.
TEST_F(FiscalReceipt, AReceiptPrintedWhileIssuedIsSettledInTheWindow) {
  PosnetSettings.printingMode = 1;
  ASSERT_EQ(SavePosnetSettings(), 0);
  RetailOptions.printAfterSave = 'T';
  RetailOptions.showPaymentWindow = 'T';
  Options();
  Printer();
  auto later = [](int key) { Key(key, uitest::kWhenAsked); };
  RunScreen([] { ASSERT_EQ(PrinterSessionStart(1), 1); });
  Key('d');
  Key(kKeyEnter);  // "DOPISZ PARAGON": the printer's receipt begun
  later(kKeyEnter);  // the quantity 1
  Type("KAWA");
  Key(kKeyEnter);  // the code
  Key(kKeyEnter);  // the price
  Key(kKeyEnter);  // the discount
  Key(kKeyEnter);  // the kind's picker
  Key(kKeyF2);     // the line sent
  later(kKeyEnter);  // the stock report
  later(kKeyEsc);  // no further line
  Key(kKeyEsc);    // out of the lines
  Key(kKeyEnter);  // the remarks
  Key(kKeyF2);     // saved: the settlement window
  later(kKeyDel);
  Type("50");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the change seen: the printer's receipt finished
  later(kKeyEsc);  // no next receipt
  Key(kKeyEsc);
  RunScreen([] {
    ReceiptRegister();
    PrinterSessionEnd();
  });
  const std::vector<std::string> finish = Sent("1;0;0;$e");
  ASSERT_EQ(finish.size(), 1u) << testing::PrintToString(Frames()) << AllShots();
  EXPECT_NE(finish[0].find("\r50/30/"), std::string::npos) << finish[0];
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_NE(Snapshots()[0].find("Reszta     -       20.00"), std::string::npos) << AllShots();
  EXPECT_EQ(Rows("Q5PARA26.DBF", "BRU,WYD"), (std::vector<std::string>{"30.0|T"})) << AllShots();
}

// ---- the register's print list -----------------------------------------------------------------

// " Drukuj " / " Dokument " on a receipt printed before asks "Czy
// wydrukować ponownie?"; Esc prints nothing, 't' prints it (on paper
// without a printer).
TEST_F(PaperReceipt, APrintedReceiptIsPrintedAgainOnlyWhenAsked) {
  AddReceipt(1, 1, "20260210", kNetItems, Pa1());
  d4go(ReceiptsTable(), 1);
  f4assign_char(ReceiptField("WYD"), 'T');
  d4write(ReceiptsTable(), 1);
  d4flush(ReceiptsTable());
  for (int answer : {static_cast<int>(kKeyEsc), static_cast<int>('t')}) {
    SCOPED_TRACE(answer);
    Snapshots().clear();
    Key('r');        // " Drukuj "
    Key('d');        // " Dokument "
    Key(kKeyEnter);  // "1. PARAGON FISKALNY"
    Snap();
    Key(answer);
    if (answer == 't') Key(kKeyEnter, uitest::kWhenAsked);  // where the job went
    Key(kKeyEsc, uitest::kWhenAsked);
    Key(kKeyEsc, uitest::kWhenAsked);
    RunScreen([] { ReceiptRegister(); });
    EXPECT_TRUE(Shown("Czy wydrukować ponownie?") > 0 || AllShots().find("Czy wydrukować ponownie?") != std::string::npos)
        << AllShots();
    EXPECT_EQ(Printed().empty(), answer == kKeyEsc) << Printed();
  }
}

}  // namespace
