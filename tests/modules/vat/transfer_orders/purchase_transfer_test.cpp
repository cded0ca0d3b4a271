// " Przelew " of the purchase register: the order of the amount still due
// (ordinary or split payment), its payee from the seller's card or from the
// document, the reserved symbols refused, and the amount added to the
// document's paid amount when asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/posting/transfer_orders.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/vat/transfer_orders/transfer_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace purchasetest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class PurchaseTransfer : public PurchaseScreen {
 protected:
  void SetUp() override {
    PurchaseScreen::SetUp();
    transfertest::WriteFirm(TaxpayerRecord());
    MainOptions.transferPaymentForm = 'P';
  }
  // A domestic invoice of 1,230.00 (1,000.00 + 230.00 VAT), paid 230.00.
  long Purchase(double paid = 230, const char* code = "") {
    Document d;
    d.net = 1000;
    d.vat = 230;
    d.gross = 1230;
    d.paid = paid;
    long rec = AddDocument(d);
    PdSetText(kPdKDO, code);
    PdSetText(kPdDPL, "20250320");
    PdSetText(kPdULI, "Polna 3");
    PdSetText(kPdKOP, "01-234");
    PdSetText(kPdMIA, "Łódź"_cp);
    EXPECT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
    AddPosition(rec, 1, {1000, 230, 1230});
    GoDocument(rec);
    return rec;
  }
  // The rows of the orders table, the code page's letters read back as
  // Polish ones.
  std::vector<std::string> Orders(const std::string& fields) {
    d4close_all(s);
    std::vector<std::string> rows = DbfRows(data + "/Q5PLEW25.DBF", fields, "encoding='latin-1'");
    for (std::string& row : rows) row = transfertest::FromCodePage(row);
    OpenTables();
    return rows;
  }
  std::string Paid() {
    d4close_all(s);
    std::string row = DbfRows(DocumentsFile(), "KZA,ZAP").at(0);
    OpenTables();
    return row;
  }
  static std::string Screens() {
    std::string all;
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }
  static bool Said(const std::string& text) { return Screens().find(text) != std::string::npos; }
};

// Through the register's menu: " Przelew ", "1. ZWYKŁY", the firm's first
// account as the payer, the order of the 1,000.00 still due saved without
// printing, and T to "Czy modyfikować kwotę zapłaconą ?" pays the document.
TEST_F(PurchaseTransfer, AnOrdinaryOrderOfTheRestPaysTheDocument) {
  Purchase();
  Snapshots().clear();
  Key('p');        // " Przelew "
  Snap();
  Key(kKeyEnter);  // "1. ZWYKŁY"
  Key(kKeyEnter);  // the firm's account "1. PODSTAWOWE"
  Snap();
  Key(kKeyF2);     // saved
  Key(kKeyEsc);    // " Czy rozpocząć wydruk ?"
  Snap();
  Key('T');        // "Czy modyfikować kwotę zapłaconą ?"
  Key(kKeyEsc);    // the register
  RunRegister();
  EXPECT_TRUE(Said("2. VAT")) << Screens();
  EXPECT_TRUE(Said("PRZELEW")) << Screens();
  EXPECT_TRUE(Said("Czy modyfikować kwotę zapłaconą ?")) << Screens();
  EXPECT_EQ(Orders("TYP,KWO,SYP,TY1,TY2,ROW,DAP"),
            (std::vector<std::string>{"1|1000.0|ZAKUPY|faktura nr FV/1 z 05-03-2025||P|2025-03-20"}));
  EXPECT_EQ(Orders("SOO,KOO,NO1,AO1,AO2,NIP,BAO,KNO"),
            (std::vector<std::string>{"1||Hurtownia|Polna 3|01-234 Łódź|5260250274||"}));
  EXPECT_EQ(Orders("SOZ,TYB,NZ1,BAZ,KNZ"),
            (std::vector<std::string>{"5|1|Firma Testowa Sp. z o.o.|Bank Pierwszy|11 1111 1111 1111 1111 1111 1111"}));
}

// "2. VAT": a split-payment order with the VAT part of the amount due in
// RE2 (1,000.00 x 230 / 1,230 = 186.99), form 'P'; Esc to the paid-amount
// question leaves KZA as it was, the order stays.
TEST_F(PurchaseTransfer, ASplitPaymentOrderCarriesTheVatPart) {
  Purchase();
  Snapshots().clear();
  Key(kKeyDown);
  Key(kKeyEnter);  // "2. VAT"
  Key(kKeyEnter);  // the account
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);    // no print
  Key(kKeyEsc);    // KZA not changed
  EXPECT_EQ(PurchaseTransferOrder(), 0);
  platform::HeadlessClearScript();
  // The window's labels stay readable beside the values.
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "data............. 20-03/25")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "kwota brutto.....      1 000.00")) << Snapshots()[0];
  EXPECT_EQ(Orders("TYP,KWO,RE2,SYP,TY1,ROW"), (std::vector<std::string>{"4|1000.0|186.99|ZAK_VAT|faktura nr FV/1|P"}));
  EXPECT_EQ(Paid(), "230.0|N");
}

// "T" to " Czy rozpocząć wydruk ?" prints the split-payment order on its
// VAT layout (job "PRV"): the amount, the VAT part and the invoice number.
TEST_F(PurchaseTransfer, TheSplitPaymentOrderPrintsOnItsVatLayout) {
  std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", data.c_str());
  printtest::g_setup = printtest::Setup{};
  SetPrintSettingsDialog(printtest::TestDialog);
  Purchase();
  Key(kKeyDown);
  Key(kKeyEnter);  // "2. VAT"
  Key(kKeyEnter);  // the account
  Key(kKeyF2);
  Key('T');        // printed
  // The page is shown once the job has started; a key typed ahead would
  // reach the job's check for Esc.
  Key(kKeyF2, 100);
  Key(kKeyEnter, 5000);  // "Wydruk zapisano w pliku:"
  Key('T');              // the amount added to KZA
  EXPECT_EQ(PurchaseTransferOrder(), 0);
  platform::HeadlessClearScript();
  deinit_prn();
  SetPrintSettingsDialog(nullptr);
  const std::string printed = printtest::SpoolText(data + "/spool");
  PrnJobSettings = PrintJobSettings{};
  EXPECT_NE(printed.find("POLECENIE PRZELEWU VAT"), std::string::npos) << printed;
  EXPECT_NE(printed.find("1000,00"), std::string::npos) << printed;
  EXPECT_NE(printed.find("186,99"), std::string::npos) << printed;
  EXPECT_NE(printed.find("faktura nr FV/1"), std::string::npos) << printed;
  EXPECT_EQ(Orders("DRU"), (std::vector<std::string>{"N"}));
  EXPECT_EQ(Paid(), "1230.0|T");
}

// The seller's card of the contractors file gives the payee with his bank
// and account; a code that is not there takes the document's own data.
TEST_F(PurchaseTransfer, ThePayeeComesFromTheSellersCardWhenItIsThere) {
  transfertest::AddContractor("HURT", "Hurtownia Wisła"_cp, "Bank Kontrahenta", "33 3333 3333");
  for (const char* code : {"HURT", "BRAK"}) {
    Purchase(230, code);
    Key(kKeyEnter);
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(kKeyEsc);
    Key(kKeyEsc);
    EXPECT_EQ(PurchaseTransferOrder(), 0) << code;
    platform::HeadlessClearScript();
  }
  EXPECT_EQ(Orders("KOO,NO1,AO1,AO2,BAO,KNO,NIP"),
            (std::vector<std::string>{"HURT|Hurtownia Wisła|Długa 7|30-001 Kraków|Bank Kontrahenta|33 3333 3333|6770065406",
                                      "BRAK|Hurtownia|Polna 3|01-234 Łódź|||5260250274"}));
}

// A reserved payment symbol is refused in the window; a larger amount typed
// than is due and confirmed marks the document paid; a document paid in
// full gets no order.
TEST_F(PurchaseTransfer, ReservedSymbolsLargerAmountsAndNothingDue) {
  const long rec = Purchase();
  Snapshots().clear();
  Key(kKeyEnter);    // "1. ZWYKŁY"
  Key(kKeyEnter);    // the account
  Key(kKeyEnter);    // date
  Type("1500.00");   // more than is due
  Key(kKeyEnter);
  Type("PIT");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);    // the alarm
  Type("ZAKUPY");
  Key(kKeyF2);
  Key(kKeyEsc);
  Key('T');
  EXPECT_EQ(PurchaseTransferOrder(), 0);
  platform::HeadlessClearScript();
  EXPECT_TRUE(Said("Symbol zarezerwowany !")) << Screens();
  EXPECT_EQ(Orders("KWO,SYP"), (std::vector<std::string>{"1500.0|ZAKUPY"}));
  EXPECT_EQ(Paid(), "1730.0|T");

  GoDocument(rec);
  Snapshots().clear();
  Snap();
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(PurchaseTransferOrder(), -1);
  platform::HeadlessClearScript();
  EXPECT_TRUE(Said("Dokument już zapłacony.")) << Screens();
  EXPECT_TRUE(Said("Kwota do zapłaty musi być większa od zera.")) << Screens();
  EXPECT_EQ(Orders("KWO").size(), 1u);
}

}  // namespace
