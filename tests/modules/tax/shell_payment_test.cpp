// The payment-order window "PRZELEW": the VAT office's account by the
// order's date, the kinds as saved, Esc that writes nothing, and the payer
// of an income-tax order taken from the partner record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/decl/payment_orders.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/transfer/transfer_window.h"
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "tests/modules/tax/tax_fixture.h"

namespace {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

DbfField* O(const char* name) { return BoundField(&TransferOrdersBinding, name); }

// The date the fill routine of a test puts on the order (blank: none).
std::string g_date;
int FillVatOrder() {
  if (!g_date.empty()) f4assign(O("DAP"), g_date.c_str());
  f4assign_double(O("KWO"), 540);
  FillVatTransferPayee("VAT");
  return 0;
}
int FillNothing() { return 0; }

class PaymentOrder : public taxtest::TaxScreen {
 protected:
  void SetUp() override {
    TaxScreen::SetUp();
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    for (auto [field, value] : std::vector<std::pair<const char*, const char*>>{
             {"UNAV", "Urząd Skarbowy Warszawa-Mokotów"}, {"UBAV", "NBP O/O Warszawa"},
             {"UNRV", "11 1010 1010 0000 1111 2222 3333"}, {"ZN3", "99 1010 0000 0000 1234 5678 9012"}})
      f4assign(BoundField(&TaxpayerBinding, field), Utf8ToCodePage(value).c_str());
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
    g_date.clear();
  }
  std::vector<std::string> Orders(const std::string& fields) {
    return DbfRows(data + "/Q5PLEW25.DBF", fields);
  }
};

// The payee account follows the date: the VAT account up to 2019, the
// firm's tax micro-account from 2020 and for an undated order.  F2 saves,
// Esc to the print question keeps the saved order.
TEST_F(PaymentOrder, AVatOrderTakesTheOfficeAccountUpTo2019AndTheMicroAccountFrom2020) {
  struct Case {
    const char* date;
    const char* account;
  } cases[] = {
      {"20191231", "11 1010 1010 0000 1111 2222 3333"},
      {"20200101", "99 1010 0000 0000 1234 5678 9012"},
      {"", "99 1010 0000 0000 1234 5678 9012"},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    g_date = c.date;
    Snapshots().clear();
    Snap();
    Key(kKeyF2);
    Key(kKeyEsc);  // "Czy rozpocząć wydruk ?"
    double amount = 0;
    int rc = 1;
    RunScreen([&] { rc = PaymentOrderWindow(kOrderTax, FillVatOrder, &amount, 1); });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(amount, 540);
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_TRUE(Shows(Snapshots()[0], "PRZELEW")) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[0], " PODATEK")) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[0], " URZĄD")) << Snapshots()[0];
    expected.push_back(std::string(c.account) + "|VATURZ|2|3|VAT|T");
  }
  EXPECT_EQ(TransferOrdersBinding.table, nullptr);
  EXPECT_EQ(TaxpayerBinding.table, nullptr);
  EXPECT_EQ(Orders("KNO,KOO,SOO,TYP,SYP,DRU"), expected);
}

// A date typed into the tax order refills the payee as the date says.
TEST_F(PaymentOrder, ADateTypedIntoAVatOrderRefillsThePayee) {
  g_date = "20200115";
  Type("311219");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  double amount = 0;
  int rc = 1;
  RunScreen([&] { rc = PaymentOrderWindow(kOrderTax, FillVatOrder, &amount, 1); });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Orders("DAP,KNO"), (std::vector<std::string>{"2019-12-31|11 1010 1010 0000 1111 2222 3333"}));
}

TEST_F(PaymentOrder, EscWritesNoRowAndLeavesTheAmountAtMinusOne) {
  for (int kind : {int{kOrderOrdinary}, int{kOrderZus}, int{kOrderTax}, int{kPaymentToIncomeTaxOffice}}) {
    SCOPED_TRACE(kind);
    Key(kKeyEsc);
    double amount = 0;
    int rc = 0;
    RunScreen([&] { rc = PaymentOrderWindow(kind, FillNothing, &amount, 1); });
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(amount, -1) << ui->all();
    EXPECT_EQ(TransferOrdersBinding.table, nullptr);
  }
  EXPECT_TRUE(Orders("TYP").empty());
}

// Kind 5 is an income-tax order, saved as a tax order; the ordinary and
// ZUS kinds are saved as they are.
TEST_F(PaymentOrder, EachKindIsSavedWithItsOrderKind) {
  for (int kind : {int{kOrderOrdinary}, int{kOrderZus}, int{kPaymentToIncomeTaxOffice}}) {
    SCOPED_TRACE(kind);
    // The ZUS kind list opens on entering its field: Esc goes back.
    Key(kKeyF2);
    Key(kKeyEsc);
    double amount = 0;
    int rc = 1;
    RunScreen([&] { rc = PaymentOrderWindow(kind, FillNothing, &amount, 1); });
    EXPECT_EQ(rc, 0);
  }
  EXPECT_EQ(Orders("TYP,DRU"), (std::vector<std::string>{"1|T", "2|T", "3|T"}));
}

}  // namespace
