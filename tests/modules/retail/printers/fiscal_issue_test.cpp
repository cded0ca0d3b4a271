// Receipts printed on a POSNET THERMAL (type 2, COM2 on a simulated
// printer) while they are issued: the frames the printer receives for the
// begin, every line and the end through the printer connection; and the bad
// answers, each ending with the printer's receipt cancelled and the finish
// failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "env/io/folders.h"
#include "env/program/errlog.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/posnet/posnet_driver.h"
#include "modules/retail/printers/printer_context.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/receipts/receipt_register.h"
#include "platform/clock.h"
#include "tests/modules/retail/receipts/receipts_fixture.h"
#include "tests/support/simulated_line.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

std::string Framed(const std::string& text) { return text + posnet::Check(text); }

bool HasFrameStarting(const std::vector<std::string>& frames, const std::string& text) {
  return std::any_of(frames.begin(), frames.end(), [&](const std::string& f) { return f.rfind(text, 0) == 0; });
}

class FiscalIssue : public retailtest::ReceiptsFirm {
 protected:
  void SetUp() override {
    ReceiptsFirm::SetUp();
    port_ = std::make_unique<quiltest::SimulatedPort>(data + "/config", 2);
    RetailOptions.printerType = 2;
    RetailOptions.printerPort = 2;
    RetailOptions.printAfterSave = 'T';
    Options();
    ASSERT_EQ(LoadPosnetSettings(), 0);
    PosnetSettings.printingMode = 1;
    std::snprintf(PosnetSettings.extraHeader[0], sizeof PosnetSettings.extraHeader[0], "%-40s", "SKLEP ABC");
    ASSERT_EQ(SavePosnetSettings(), 0);
  }
  void TearDown() override {
    port_.reset();
    ReceiptsFirm::TearDown();
  }
  // A printer answering every ENQ with a status byte: `status` for the
  // frame it last received, `afterCancel` (0x64: done) after a cancel.
  void Printer(int (*status)(const std::string& lastFrame), const std::string& whyReply = "", int afterCancel = 0x64) {
    line().Start([status, whyReply, afterCancel, last = std::string()](const std::string& unit, bool framed) mutable {
      quiltest::SimulatedLine::Answer a;
      if (framed) {
        last = unit;
        if (unit == "0#s") a.bytes = whyReply;
      } else if (unit == "\x05") {
        a.bytes = std::string(1, static_cast<char>(last.rfind("0$e", 0) == 0 ? afterCancel : status(last)));
      }
      return a;
    });
  }
  // The register inside the printer's connection, as " Paragon " runs it.
  void Run() {
    RunScreen([] {
      PrinterSessionStart(1);
      ReceiptRegister();
      PrinterSessionEnd();
    });
  }
  // The printer's connection opened first: its wait drops keys typed ahead.
  void Connect() { RunScreen([] { ASSERT_EQ(PrinterSessionStart(1), 1); }); }
  void RegisterThenEnd() {
    RunScreen([] {
      ReceiptRegister();
      PrinterSessionEnd();
    });
  }
  std::string Logged() { return quiltest::ReadFile(std::string(EnvGetDataRootPath()) + ErrLogName()); }
  std::unique_ptr<quiltest::SimulatedPort> port_;
  quiltest::SimulatedLine& line() { return port_->line; }
};

int Accepting(const std::string& last) { return last.rfind("1;0;0;$e", 0) == 0 ? 0x65 : 0x66; }

// The receipt being issued: not numbered yet (NRV 0).
void IssuedReceipt() {
  d4blank(ReceiptsTable());
  f4assign(ReceiptField("PRE"), "  PA");
  f4assign(ReceiptField("POS"), "26");
}

// The steps the register and the item window take while a receipt of KAWA
// (2 x 30.00) and USLUGA (97.20) is issued; the result of the finish.
int IssueKawaAndService() {
  IssuedReceipt();
  if (FiscalReceiptBegin(0, 0, nullptr) != 0) {
    FiscalReceiptCancel();
    return -1;
  }
  for (auto [name, kind, quantity, price, value] :
       {std::tuple{"KAWA", 1, 2.0, 30.00, 60.00}, std::tuple{"USLUGA", 2, 1.0, 97.20, 97.20}})
    if (FiscalReceiptLine(name, kind, quantity, price, value) != 0) FiscalReceiptCancel();
  const int rc = FiscalReceiptFinish(157.20, 0, 0, nullptr);
  if (rc != 0) FiscalReceiptCancel();
  return rc;
}

TEST_F(FiscalIssue, EveryLineGoesToThePrinterBetweenTheBeginAndTheEnd) {
  Printer(Accepting);
  RunScreen([] {
    ASSERT_EQ(PrinterSessionStart(1), 1);
    EXPECT_TRUE(PrintingDuringIssue());
    EXPECT_EQ(IssueKawaAndService(), 0);
    EXPECT_EQ(CurrentPrinter()->lineCounter, 0);
    PrinterSessionEnd();
  });
  // The receipt has no number yet: no internal number is printed.
  EXPECT_EQ(line().Frames(), (std::vector<std::string>{"0#e89", "0;1$hSKLEP ABC\rA5",
                                                     "1$lKAWA\r      2.000\rA/30/60/DD",
                                                     "2$lUSLUGA\r      1.000\rB/97.20/97.20/DE",
                                                     "1;0;0;$e000\r0/157.20/A6", "3$d"}));
}

// A changed line goes as the old one taken back (line number 0) and the
// new one; a numbered receipt carries its internal number.
TEST_F(FiscalIssue, ATakenBackLineGoesWithLineNumberZero) {
  Printer(Accepting);
  RunScreen([] {
    ASSERT_EQ(PrinterSessionStart(1), 1);
    IssuedReceipt();
    f4assign_long(ReceiptField("NRV"), 7);
    ASSERT_EQ(FiscalReceiptBegin(0, 0, nullptr), 0);
    EXPECT_EQ(FiscalReceiptLine("KAWA", 1, 2, 30, 60), 0);
    EXPECT_EQ(FiscalReceiptLine("KAWA", 1, -2, 30, 60), 0);
    EXPECT_EQ(FiscalReceiptLine("KAWA", 1, 3, 30, 90), 0);
    EXPECT_EQ(FiscalReceiptFinish(90, 0, 0, nullptr), 0);
    PrinterSessionEnd();
  });
  const std::vector<std::string> frames = line().Frames();
  ASSERT_EQ(frames.size(), 7u) << testing::PrintToString(frames);
  EXPECT_EQ(frames[1], Framed("0;2$hNr wew. paragonu PA/7/26\rSKLEP ABC\r"));
  EXPECT_EQ(frames[2], Framed("1$lKAWA\r      2.000\rA/30/60/"));
  EXPECT_EQ(frames[3], Framed("0$lKAWA\r      2.000\rA/30/60/"));
  EXPECT_EQ(frames[4], Framed("3$lKAWA\r      3.000\rA/30/90/"));
}

// Bad answers end with the printer's receipt cancelled (CAN, "0$e8E") and
// the finish failing, so that the receipt is not marked printed; the
// printer's error is shown and logged.
TEST_F(FiscalIssue, BadAnswersCancelThePrintersReceipt) {
  struct Case {
    const char* what;
    int (*status)(const std::string&);
    std::string why;
    const char* logged;
  } cases[] = {
      {"begin without the transaction mode",
       [](const std::string& last) { return last.find("$h") != std::string::npos ? 0x64 : 0x66; }, "",
       "Nieoczekiwany brak trybu transakcji w drukarce."},
      {"a line refused with error 19",
       [](const std::string& last) { return last.find("$l") != std::string::npos ? 0x62 : 0x66; },
       "\x1BP1#X19;1;1;1;0;2;26;3;9;23.00/1/5.00/0/0/N1\x1B\\",
       " cena (syntaktyka, zakres lub brak)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    line().Stop();
    Printer(c.status, c.why);
    const std::size_t from = Logged().size();
    Key(kKeyEnter);  // the printer's error
    RunScreen([] {
      ASSERT_EQ(PrinterSessionStart(1), 1);
      EXPECT_NE(IssueKawaAndService(), 0);
      EXPECT_EQ(CurrentPrinter()->lineCounter, 0);
      PrinterSessionEnd();
    });
    const std::vector<std::string> frames = line().Frames();
    EXPECT_NE(std::find(frames.begin(), frames.end(), "0$e8E"), frames.end()) << testing::PrintToString(frames);
    EXPECT_NE(line().BareBytes().find('\x18'), std::string::npos);
    // Nothing is sent after the cancel but the display's clock.
    EXPECT_EQ(frames.back(), "3$d");
    EXPECT_EQ(frames[frames.size() - 2], "0$e8E");
    EXPECT_NE(Logged().substr(from).find(c.logged), std::string::npos) << Logged().substr(from);
  }
}

// A line the printer refuses and a cancel it cannot do (the question
// "Powtórzyć ?" answered Esc): the receipt is never ended on the printer,
// so that a receipt lacking a line is not printed and counted as printed.
TEST_F(FiscalIssue, AReceiptWhoseLineFailedIsNeverEndedThoughItsCancelFailed) {
  Printer([](const std::string& last) { return last.find("USLUGA") != std::string::npos ? 0x62 : 0x66; },
          "\x1BP1#X19;1;1;1;0;2;26;3;9;23.00/1/5.00/0/0/N1\x1B\\", 0x66);
  // Each key typed once asked, after the printer's answer: a key typed
  // ahead ends a wait.
  Key(kKeyEnter, uitest::kWhenAsked);  // the printer's error
  Key(kKeyEsc, uitest::kWhenAsked);    // the cancel not repeated
  Key(kKeyEsc, uitest::kWhenAsked);    // nor after the finish refused
  Key(kKeyEsc, uitest::kWhenAsked);    // nor at the session's end
  RunScreen([] {
    ASSERT_EQ(PrinterSessionStart(1), 1);
    EXPECT_NE(IssueKawaAndService(), 0);
    PrinterSessionEnd();
  });
  for (const std::string& f : line().Frames()) EXPECT_EQ(f.find("$e000"), std::string::npos) << f;
  EXPECT_TRUE(HasFrameStarting(line().Frames(), "1$lKAWA")) << testing::PrintToString(line().Frames());
}

// No status byte within the 10 s of the wait (virtual clock): the question
// "Drukarka nie odpowiada. Czekać dalej ?", Esc ends with USER_ABORT.
TEST_F(FiscalIssue, APrinterThatStaysSilentIsGivenUpWithEsc) {
  line().Start([](const std::string&, bool) { return quiltest::SimulatedLine::Answer{}; });
  platform::SetVirtualClock(true);
  Key(kKeyEsc);  // the wait given up
  Key(kKeyEsc);  // "Czekać dalej ?"
  RunScreen([] {
    ASSERT_EQ(PosnetDriver(1), 0);
    EXPECT_EQ(PosnetDriver(6), -11);
  });
  EXPECT_NE(Logged().find("USER_ABORT"), std::string::npos) << Logged();
  EXPECT_NE(Logged().find("ALARM:Drukarka nie odpowiada"), std::string::npos) << Logged();
}

// The line closed after the begin: the next line cannot be sent,
// "Błąd nadawania: za długi stan XOFF".
TEST_F(FiscalIssue, AClosedLineIsAFailedSend) {
  Printer(Accepting);
  Key(kKeyEnter);  // the error
  RunScreen([this] {
    ASSERT_EQ(PosnetDriver(1), 0);
    EXPECT_EQ(PosnetDriver(13, 0, "", "", "", nullptr), 0);
    line().Close();
    EXPECT_EQ(PosnetDriver(12, 1L, "KAWA", 2.0, 'A', 30.0, 60.0), -1);
  });
  EXPECT_NE(Logged().find("ALARM:B"), std::string::npos) << Logged();
  EXPECT_NE(Logged().find(" nadawania: za d"), std::string::npos) << Logged();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A session that ends with the printer's receipt still open cancels it
// first, so that the next session's begin finds the printer free.
TEST_F(FiscalIssue, TheSessionEndCancelsAReceiptLeftOpen) {
  Printer(Accepting);
  RunScreen([] {
    ASSERT_EQ(PrinterSessionStart(1), 1);
    IssuedReceipt();
    ASSERT_EQ(FiscalReceiptBegin(0, 0, nullptr), 0);
    PrinterSessionEnd();
  });
  EXPECT_EQ(line().Frames(), (std::vector<std::string>{"0#e89", "0;1$hSKLEP ABC\rA5", "0$e8E", "3$d"}));
  EXPECT_NE(line().BareBytes().find('\x18'), std::string::npos);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

using uitest::Type;


// A key typed once the program asks for it: the printer's waits look at
// the keyboard for Esc and a key typed ahead meanwhile is dropped.
void Later(int key) { Key(key, uitest::kWhenAsked); }

// Lines changed and deleted while the receipt is issued through the item
// window: a line whose discount changed (same code and quantity) is taken
// back and sent again, a deleted service line is taken back, so that the
// printer's total is the stored receipt's BRU.
TEST_F(FiscalIssue, ChangedAndDeletedLinesOfTheWindowFollowOnThePrinter) {
  Printer(Accepting);
  Connect();
  Key('d');
  Key(kKeyEnter);  // "DOPISZ PARAGON": the printer's receipt begun
  bool first = true;
  for (const char* code : {"KAWA", "USLUGA"}) {
    const bool service = std::string(code) == "USLUGA";
    if (first) Later(kKeyDel); else Key(kKeyDel);
    first = false;
    Type(service ? "1" : "2");
    Key(kKeyEnter);
    Key(service ? kKeyF5 : kKeyF4);
    Key(kKeyEnter);  // the code from the list
    Key(kKeyEnter);  // the price
    Key(kKeyDel);
    Type(service ? "10" : "0");
    Key(kKeyEnter);  // the discount
    Key(kKeyEnter);  // the kind's picker
    Key(kKeyF2);     // the line sent
    if (!service) Later(kKeyEnter);  // the stock report
  }
  Later(kKeyEsc);  // no further line
  Key('m');        // the service line: its discount 10 -> 82 (the "2" typed over "1")
  Key(kKeyEnter);  // the quantity
  Key(kKeyEnter);  // the code (the card's price passed over)
  Key(kKeyDel);
  Type("20");
  Key(kKeyEnter);
  Key(kKeyF2);     // taken back and sent again
  Later('u');      // and deleted
  Key('t');
  Later(kKeyEsc);  // out of the lines
  Key(kKeyEnter);  // the remarks
  Key(kKeyF2);     // saved: the printer's receipt finished
  Later(kKeyEsc);  // no next receipt
  Key(kKeyEsc);
  RegisterThenEnd();
  const std::vector<std::string> frames = line().Frames();
  for (const char* sent : {"2$lUs\x92uga serwisowa\r      1.000\rB/97.20/97.20/",
                           "0$lUs\x92uga serwisowa\r      1.000\rB/97.20/97.20/",
                           "4$lUs\x92uga serwisowa\r      1.000\rB/19.44/19.44/",
                           "0$lUs\x92uga serwisowa\r      1.000\rB/19.44/19.44/", "1;0;0;$e000\r0/60/"})
    EXPECT_TRUE(HasFrameStarting(frames, sent)) << sent << testing::PrintToString(frames);
  EXPECT_EQ(Receipts("BRU,WYD"), (std::vector<std::string>{"60.0|T"})) << AllShots();
  EXPECT_EQ(Items("KOT"), (std::vector<std::string>{"KAWA"}));
}

// A line of the taxi lump-sum kind (12), for which no printer letter exists,
// is refused before anything is sent; no line reaches the printer.
TEST_F(FiscalIssue, ALineOfTheTaxiKindIsRefusedOnAFiscalPrinter) {
  AddGoods("TAXI", "Kurs taksówki"_cp, 20, 21.60, 12, 5);
  Printer(Accepting);
  Connect();
  Key('d');
  Key(kKeyEnter);
  Later(kKeyEnter);  // the quantity
  Type("TAXI");
  Key(kKeyEnter);
  Key(kKeyF2);     // the line refused
  Snap();
  Later(kKeyEnter);  // the message
  Later(kKeyEsc);    // the line given up
  Later(kKeyEsc);    // out of the lines: the empty receipt goes, the printer's cancelled
  Later(kKeyEsc);    // the receipt's screen
  Later(kKeyEsc);    // out of the register
  RegisterThenEnd();
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Zabroniony typ stawki VAT")) << AllShots();
  const std::vector<std::string> frames = line().Frames();
  EXPECT_FALSE(std::any_of(frames.begin(), frames.end(),
                           [](const std::string& f) { return f.find("$l") != std::string::npos; }))
      << testing::PrintToString(frames);
  EXPECT_TRUE(Items("KOT").empty());
  EXPECT_EQ(Stock(), (std::vector<std::string>{"KAWA|10.0", "TAXI|5.0"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A receipt issued with VAT from the rates' totals: its correction line
// (0.01 of VAT on two lines of 0.10 net at 23 %) is stored and summed into
// BRU, but it is never sent, so the printer is given the 0.24 of the lines
// it received, and the receipt counts as printed.
TEST_F(FiscalIssue, TheCorrectionLineIsStoredButThePrinterGetsTheLinesItReceived) {
  AddGoods("GUMA", "Guma do żucia"_cp, 0.10, 0.12, 1, 10);
  RetailOptions.vatFromRateTotals = 'T';
  Options();
  Printer(Accepting);
  Connect();
  Key('d');
  Key(kKeyEnter);  // "DOPISZ PARAGON": the printer's receipt begun
  for (int i = 0; i < 2; ++i) {
    if (i == 0) Later(kKeyEnter); else Key(kKeyEnter);  // the quantity 1
    Type("GUMA");
    Key(kKeyEnter);  // the code
    Key(kKeyEnter);  // the price
    Key(kKeyEnter);  // the discount
    Key(kKeyEnter);  // the kind's picker
    Key(kKeyF2);     // the line sent
    Later(kKeyEnter);  // the stock report
  }
  Later(kKeyEsc);  // no further line
  Key(kKeyEsc);    // out of the lines: the correction made
  Key(kKeyEnter);  // the remarks
  Key(kKeyF2);     // saved: the printer's receipt finished
  Later(kKeyEsc);  // no next receipt
  Key(kKeyEsc);
  RegisterThenEnd();
  const std::vector<std::string> frames = line().Frames();
  EXPECT_TRUE(HasFrameStarting(frames, "1;0;0;$e000\r0/0.24/")) << testing::PrintToString(frames) << AllShots();
  EXPECT_EQ(Receipts("OP,NET,VAT,BRU,WYD"), (std::vector<std::string>{"TAK|0.2|0.05|0.25|T"})) << AllShots();
  EXPECT_EQ(Items("KOT,ODC,WAV,WAB"),
            (std::vector<std::string>{"GUMA||0.02|0.12", "GUMA||0.02|0.12", "|T|0.01|0.01"}));
}

}  // namespace
