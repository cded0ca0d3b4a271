// The payment-order window "PRZELEW": the VAT office's account by the
// order's date, the kinds as saved, Esc that writes nothing, and the payer
// of an income-tax order taken from the partner record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/decl/payments/payment_orders.h"
#include "common/decl/payroll_params.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/transfer/transfer_window.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "env/text/cp_literal.h"
#include "tests/modules/tax/tax_fixture.h"

namespace QUIL_FILE_SCOPE {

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

// The print job the window opened: its report name and title (the job is
// refused, nothing is printed).
std::string g_job;
int RecordJob(void*, const char* report, const char* title, int, int) {
  g_job = std::string(report ? report : "") + "|" + quiltest::Utf8(title ? title : "");
  return 0;
}

// The saved order is printed by its kind when the print question is
// answered T; a tax order as an ordinary one when main option 51 says so.
TEST_F(PaymentOrder, ATaxOrderPrintsAsAnOrdinaryOneWhenMainOption51SaysSo) {
  struct Case {
    char asOrdinary;
    const char* job;
  } cases[] = {{'N', "POG|Przelew - PODATEK"}, {'T', "PRG|Przelew - ZWYKŁY"}};
  PrintSettingsDialog previous = SetPrintSettingsDialog(RecordJob);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asOrdinary);
    MainOptions.taxTransferAsOrdinary = c.asOrdinary;
    MainOptions.transferPrePrintedForms = MainOptions.taxTransferPrePrintedForms = 'N';
    g_job.clear();
    Key(kKeyF2);
    Key('t');  // "Czy rozpocząć wydruk ?"
    double amount = 0;
    int rc = 1;
    RunScreen([&] { rc = PaymentOrderWindow(kOrderTax, FillVatOrder, &amount, 1); });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(g_job, c.job);
  }
  SetPrintSettingsDialog(previous);
  EXPECT_EQ(Orders("TYP").size(), 2u);
}

// An income-tax order (kind 5) is saved as a tax order, and a date typed
// into it refills the payee from the current tax office with the partner's
// tax micro-account.
TEST_F(PaymentOrder, AnIncomeTaxOrderRefillsItsPayeeFromTheTaxOfficeWhenItsDateIsLeft) {
  ASSERT_EQ(OpenTaxOfficesTable(0), 0);
  DbfTable* u = TaxOfficesBinding.table;
  ASSERT_EQ(d4append_start(u, 0), 0);
  d4blank(u);
  f4assign(BoundField(&TaxOfficesBinding, "NAZ"), Utf8ToCodePage("Pierwszy Urząd Skarbowy w Radomiu").c_str());
  f4assign(BoundField(&TaxOfficesBinding, "BCP"), "NBP O/O Radom");
  ASSERT_EQ(d4append(u), 0);
  ASSERT_EQ(OpenPartnersTable(0), 0);
  DbfTable* p = PartnersBinding.table;
  ASSERT_EQ(d4append_start(p, 0), 0);
  d4blank(p);
  f4assign(BoundField(&PartnersBinding, "N50"), "44 1010 0000 0000 5555 6666 7777");
  ASSERT_EQ(d4append(p), 0);
  Type("150221");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  double amount = 0;
  int rc = 1;
  RunScreen([&] { rc = PaymentOrderWindow(kPaymentToIncomeTaxOffice, FillNothing, &amount, 1); });
  for (TableBinding* b : {&PartnersBinding, &TaxOfficesBinding}) {
    d4close(b->table);
    b->table = nullptr;
  }
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Orders("TYP,DAP,BAO,KNO,SOO"),
            (std::vector<std::string>{"3|2021-02-15|NBP O/O Radom|44 1010 0000 0000 5555 6666 7777|2"}));
}

// A taxpayer table without its record: the window is not shown, and the
// table the opener left open is closed.
TEST_F(PaymentOrder, WithoutTheTaxpayerRecordNoWindowIsShownAndNoTableStaysOpen) {
  std::filesystem::remove(data + "/Q5PAWL.DBF");
  const int32_t open = s->openTables.count;
  double amount = 0;
  int rc = 0;
  RunScreen([&] { rc = PaymentOrderWindow(kOrderTax, FillVatOrder, &amount, 1); });
  s->errorCode = 0;
  EXPECT_EQ(s->openTables.count, open);
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(amount, -1);
  EXPECT_EQ(TaxpayerBinding.table, nullptr);
  EXPECT_EQ(TransferOrdersBinding.table, nullptr);
  EXPECT_FALSE(std::filesystem::exists(data + "/Q5PLEW25.DBF"));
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

// The same window is the VAT registers' transfer order: its ordinary order
// takes a payment symbol that is not reserved, its split-payment order
// keeps its kind.
TEST_F(PaymentOrder, TheVatRegistersOrdersRefuseAReservedSymbolAndKeepTheSplitKind) {
  Key(kKeyEnter);  // date
  Key(kKeyEnter);  // amount
  Type("VAT");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the warning
  Type("ZAKUPY ");
  Key(kKeyF2);
  Key(kKeyEsc);    // no print
  double amount = 0;
  int rc = 1;
  RunScreen([&] { rc = EnterTransferOrder(kOrderOrdinary, FillNothing, &amount, 1); });
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Symbol zarezerwowany !")) << Snapshots()[0];
  Key(kKeyF2);
  Key(kKeyEsc);
  RunScreen([&] { rc = EnterTransferOrder(kOrderVatSplit, FillVatOrder, &amount, 1); });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Orders("TYP,SYP,KWO"), (std::vector<std::string>{"1|ZAKUPY|0.0", "4|VAT|540.0"}));
}

// The ZUS kind list opens on entering the payment symbol: a kind with an
// account of its own takes it, "ZUS" leaves the one the fill routine set.
int FillZusOrder() {
  ZusPaymentOrderCombined(0);
  return 0;
}

TEST_F(PaymentOrder, TheZusKindListSetsTheAccountOfItsKindButZusLeavesTheFilledOne) {
  DbfTable* tp = TaxpayerRecord();
  f4assign(BoundField(&TaxpayerBinding, "ZN1"), "83 1010 1023 0000 2613 9510 0000");
  ASSERT_EQ(d4write(tp, 1), 0);
  d4close(tp);
  TaxpayerBinding.table = nullptr;
  const PayrollParamSet saved = PayrollParams;
  std::snprintf(PayrollParams.zusAccounts[1], sizeof PayrollParams.zusAccounts[1], "%s", "78101010230000261395200000");
  for (int downs : {1, 3}) {
    SCOPED_TRACE(downs);
    for (int i = 0; i < 5; ++i) Key(kKeyEnter);  // date, amount, payment type, declaration, decision
    for (int i = 0; i < downs; ++i) Key(kKeyDown);
    Key(kKeyEnter);  // the kind
    Key(kKeyF2);
    Key(kKeyEsc);    // no print
    double amount = 0;
    RunScreen([&] { PaymentOrderWindow(kOrderZus, FillZusOrder, &amount, 1); });
  }
  PayrollParams = saved;
  EXPECT_EQ(Orders("SYP,KNO,SOO"), (std::vector<std::string>{"ZUSZD|78101010230000261395200000|3",
                                                             "ZUS|83 1010 1023 0000 2613 9510 0000|3"}));
}

// The payer of an income-tax order from the partner: the account by tax
// option 10 (the firm's of slots 1 to 5, else the partner's own) and the
// identifier by what the partner has.
TEST_F(PaymentOrder, TheIncomeTaxPayerIsThePartnerWithTheAccountAndIdentifierHeHas) {
  struct Case {
    int account;
    int withNip;
    const char* nip;
    const char* pesel;
    const char* expected;  // BAZ|KNZ|IDD|NRD|NIP|TYB|SOZ
  } cases[] = {
      {6, 1, "5250001009", "", "Bank Wspólnika|22 3333|N|5250001009||6|6"},
      {2, 1, "", "80010112345", "Bank Drugi|11 2222|P|80010112345||2|6"},
      {1, 1, "", "", "Bank Pierwszy|11 1111|D|ABC123456||1|6"},
      {1, 0, "5250001009", "80010112345", "Bank Pierwszy|11 1111|P|80010112345|5250001009|1|6"},
  };
  const TaxOptionsRecord saved = TaxOptions;
  DbfTable* tp = TaxpayerRecord();
  for (auto [f, v] : std::vector<std::pair<const char*, const char*>>{
           {"BAN1", "Bank Pierwszy"}, {"NRR1", "11 1111"}, {"BAN2", "Bank Drugi"}, {"NRR2", "11 2222"}})
    f4assign(BoundField(&TaxpayerBinding, f), v);
  ASSERT_EQ(d4write(tp, 1), 0);
  ASSERT_EQ(OpenPartnersTable(0), 0);
  ASSERT_EQ(OpenTransferOrdersTable(0), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TaxOptions.incomeTaxAccount = c.account;
    DbfTable* p = PartnersBinding.table;
    ASSERT_EQ(d4append_start(p, 0), 0);
    d4blank(p);
    for (auto [f, v] : std::vector<std::pair<const char*, const char*>>{
             {"NAZ", "Kowalski"}, {"IM1", "Jan"}, {"ULI", "Polna"}, {"NRD", "5"}, {"KOD", "00-950"},
             {"MIA", "Warszawa"}, {"NIP", c.nip}, {"PES", c.pesel}, {"TID", "D"}, {"NUD", "ABC123456"},
             {"BAN", "Bank Wspólnika"}, {"KNT", "22 3333"}})
      f4assign(BoundField(&PartnersBinding, f), Utf8ToCodePage(v).c_str());
    ASSERT_EQ(d4append(p), 0);
    d4blank(TransferOrdersBinding.table);
    FillTaxPaymentOrder(0, c.withNip);
    std::string got;
    for (const char* f : {"BAZ", "KNZ", "IDD", "NRD", "NIP", "TYB", "SOZ"}) {
      DbfField* field = O(f);
      got += (got.empty() ? "" : "|") + Trim(quiltest::Utf8(std::string(f4ptr(field), f4len(field)).c_str()));
    }
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(Trim(std::string(f4ptr(O("NZ1")), f4len(O("NZ1")))), "Kowalski");
    EXPECT_EQ(Trim(std::string(f4ptr(O("AZ1")), f4len(O("AZ1")))), "Polna 5 Warszawa");
    EXPECT_EQ(Trim(std::string(f4ptr(O("AZ2")), f4len(O("AZ2")))), "00-950 Warszawa");
    EXPECT_EQ(Trim(std::string(f4ptr(O("KOZ")), f4len(O("KOZ")))), std::to_string(d4recno(p)));
  }
  TaxOptions = saved;
  for (TableBinding* b : {&TransferOrdersBinding, &PartnersBinding, &TaxpayerBinding}) {
    d4close(b->table);
    b->table = nullptr;
  }
}

}  // namespace
