// " Przelew " of the sales register: the firm's order of the pointed
// document's whole amount (payments made are not deducted), paid by the
// buyer from his card or from the document, titled by the document kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/vat/posters/sales_transfer_order.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"
#include "tests/modules/vat/transfer_orders/transfer_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salesregtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class SalesTransfer : public SalesRegisterScreen {
 protected:
  void SetUp() override {
    SalesRegisterScreen::SetUp();
    transfertest::WriteFirm(TaxpayerRecord());
    MainOptions.transferPaymentForm = 'P';
  }
  long Sale(int kind, const char* buyerCode = "", double paid = 0) {
    Doc d;
    d.kind = kind;
    d.number = 12;
    d.net = 1000;
    d.vat = 230;
    d.gross = 1230;
    d.paid = paid;
    long rec = AddDoc(d);
    SdSetText(kSdKNA, buyerCode);
    SdSetText(kSdDPL, "20250324");
    SdSetText(kSdULI, "Rynek 1");
    SdSetText(kSdKOP, "30-001");
    SdSetText(kSdMIA, "Kraków"_cp);
    EXPECT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);
    GoDoc(rec);
    return rec;
  }
  std::vector<std::string> Orders(const std::string& fields) {
    d4close_all(s);
    std::vector<std::string> rows = DbfRows(data + "/Q5PLEW25.DBF", fields, "encoding='latin-1'");
    for (std::string& row : rows) row = transfertest::FromCodePage(row);
    OpenTables(1);
    return rows;
  }
  static std::string Screens() {
    std::string all;
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }
  // The keys of one order: the question, the firm's account, saved, not printed.
  static void OrderKeys() {
    Key('T');        // "Czy wystawić przelew ?"
    Key(kKeyEnter);  // "1. PODSTAWOWE"
    Key(kKeyF2);
    Key(kKeyEsc);    // " Czy rozpocząć wydruk ?"
  }
};

// Through the register's menu: the order of the invoice's 1,230.00 (the
// 230.00 paid not deducted) to the firm's first account, from the buyer.
TEST_F(SalesTransfer, TheRegistersItemWritesTheOrderOfTheDocument) {
  Sale(kSaleFV, "", 230);
  Snapshots().clear();
  Key('p');  // " Przelew "
  Snap();
  OrderKeys();
  Key(kKeyEsc);
  RunRegister();
  EXPECT_NE(Screens().find("Czy wystawić przelew ?"), std::string::npos) << Screens();
  EXPECT_EQ(Orders("TYP,KWO,SYP,TY1,ROW,DAP"),
            (std::vector<std::string>{"1|1230.0|SPRZED|fakt. 12 z 10-03-2025|P|2025-03-24"}));
  EXPECT_EQ(Orders("SOO,NO1,BAO,KNO"),
            (std::vector<std::string>{"5|Firma Testowa Sp. z o.o.|Bank Pierwszy|11 1111 1111 1111 1111 1111 1111"}));
  EXPECT_EQ(Orders("SOZ,TYB,NZ1,AZ1,AZ2,BAZ,KNZ"), (std::vector<std::string>{"1|6|Odbiorca|Rynek 1|30-001 Kraków||"}));
}

// The title's word by the kind (none, and no leading blank, for an order
// kind such as ZP); the buyer's card gives his bank and
// account; a receipt gets no order and the question refused none either.
TEST_F(SalesTransfer, TitlesBuyersCardAndRefusals) {
  transfertest::AddContractor("ODB", "Odbiorca z kartoteki", "Bank Odbiorcy", "44 4444");
  const struct {
    int kind;
    const char* code;
  } cases[] = {{kSaleRA, ""}, {kSalePF, "ODB"}, {kSaleFK, ""}, {kSaleZP, ""}};
  for (const auto& c : cases) {
    Sale(c.kind, c.code);
    OrderKeys();
    EXPECT_EQ(IssueSalesTransferOrder(), 0) << c.kind;
    platform::HeadlessClearScript();
    GoDoc(d4reccount(SalesTable()));
  }
  Sale(kSaleBR);
  EXPECT_EQ(IssueSalesTransferOrder(), -1);
  Sale(kSaleFV);
  Key(kKeyEsc);
  EXPECT_EQ(IssueSalesTransferOrder(), -1);
  platform::HeadlessClearScript();
  EXPECT_EQ(Orders("TY1,NZ1,BAZ,KNZ,KOZ"),
            (std::vector<std::string>{"rach. 12 z 10-03-2025|Odbiorca|||",
                                      "fakt.proforma 12 z 10-03-2025|Odbiorca z kartoteki|Bank Odbiorcy|44 4444|ODB",
                                      "fakt. 12 z 10-03-2025|Odbiorca|||",
                                      "12 z 10-03-2025|Odbiorca|||"}));
}

}  // namespace
