// The computation of a VAT-7 return from fixture registers, the settlement
// by edition, the split of the sales without a rate, the yearly corrections
// and the carry-over of a saved return, read back by dbfread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf_field.h"
#include "env/print/page_file.h"
#include "modules/tax/vat/vat7_compute.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace vat7f;
using vat7test::Purchase;
using vat7test::Sale;

class Vat7Compute : public vat7test::Vat7Firm {
 protected:
  // The March 2019 registers: sales at 23 % and 8 %, exempt sales and a
  // purchase for taxed sales, with positions of February and April that
  // belong to other periods.
  void March2019() {
    AddSales({{1, 10000.40, 2300.09},
              {2, 1000.00, 80.00},
              {4, 500.00, 0.00},
              {1, 777.00, 178.71, "20190228"},
              {1, 555.00, 127.65, "20190401"}});
    AddPurchases({{4000.00, 920.00}, {100.00, 23.00, "20190228"}});
  }
  void Signer() {
    SetVat7Text(&Vat7Returns(), F(6), "Jan");
    SetVat7Text(&Vat7Returns(), F(7), "Kowalski");
    SetVat7Text(&Vat7Returns(), E(2), "221234567");
  }
  // A sent VAT-7 entry of April 2019 of the NIP in the e-filing register
  // (left open).
  void SentApril(const char* nip) {
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    DbfTable* reg = EFilingRegisterBinding.table;
    ASSERT_EQ(d4append_start(reg, 0), 0);
    d4blank(reg);
    vat7test::Set(EFilingRegisterBinding, "KDE", 10);
    vat7test::Set(EFilingRegisterBinding, "ROK", 2019);
    vat7test::Set(EFilingRegisterBinding, "OKR", 4);
    vat7test::Set(EFilingRegisterBinding, "NIP", nip);
    vat7test::Set(EFilingRegisterBinding, "WYS", "T");
    ASSERT_EQ(d4append(reg), 0);
    ASSERT_EQ(d4flush(reg), 0);
  }
  // April holding 10 without a signer, and March with a surplus of 700 and
  // its signer, settled and written: the state stands on March.
  void MarchBeforeApril() {
    OpenReturns(4);
    SetBox(O(25), 10);
    SetVat7Text(&Vat7Returns(), F(6), "");
    WriteReturn();
    OpenReturns(3);
    SetBox(O(25), 700);
    Signer();
    SettleVat7Return(&state);
    WriteReturn();
  }
};

TEST_F(Vat7Compute, TheStoredPrintoutKeyOfAPeriod) {
  struct Case {
    int kind, period, form;
  } cases[] = {{1, 3, 1}, {2, 4, 2}, {0, 7, 1}, {13, 1, 1}};
  for (const Case& c : cases) {
    TaxOptions.vatDeclarationType = c.kind;
    PrintoutKey key{9, 9, 9, 9, 9};
    Vat7PrintoutKey(&key, c.period);
    EXPECT_EQ(key.owner, 1) << c.kind;
    EXPECT_EQ(key.form, c.form) << c.kind;
    EXPECT_EQ(key.record, 0);
    EXPECT_EQ(key.period, c.period);
    EXPECT_EQ(key.year, 2019);
  }
}

TEST_F(Vat7Compute, TheFieldNumbersNameTheFieldsOfTheTable) {
  OpenReturns(1);
  struct Case {
    int16_t field;
    const char* name;
  } cases[] = {{TYP, "TYP"}, {DAT, "DAT"}, {MIE, "MIE"}, {INF, "INF"}, {A(1), "A01"}, {A(15), "A15"},
               {B(2), "B02"}, {C(1), "C01"}, {D(1), "D01"}, {E(2), "E02"}, {F(6), "F06"}, {F(12), "F12"},
               {G(1), "G01"}, {H(2), "H02"}, {I(17), "I17"}, {I(19), "I19"}, {DA(4), "DA4"}, {K(4), "K04"},
               {L(1), "L01"}, {M(1), "M01"}, {N(5), "N05"}, {O(1), "O01"}, {O(73), "O73"}, {P(1), "P01"},
               {P(44), "P44"}};
  for (const Case& c : cases) {
    DbfField* f = Vat7Field(&Vat7Returns(), c.field);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_STREQ(f4name(f), c.name);
  }
}

TEST_F(Vat7Compute, March2019FromTheRegistersThenTheCarryOverIntoApril) {
  March2019();
  OpenReturns(3);
  SetBox(O(25), 150);
  Signer();
  ASSERT_EQ(OpenVatRegisterTables(), 0);
  ComputeVat7Return(&state);
  CloseVatRegisterTables();
  EXPECT_EQ(state.variant, 8);
  WriteReturn();
  EXPECT_EQ(Row(Yearly("Q5VATM", 2019), 3,
                "O01,O07,O08,O09,O10,O23,O24,O32,O34,O37,O40,O25,O42,O47,D01,ROK,A01,A02,A11"),
            "500|1000|80|10000|2300|11500|2380|4000|920|1070|1310|150|0|0|5250001009|2019|1|1|N");

  // A carried surplus typed into O25 turns the return into a surplus
  // carried to April, with the signer.
  SetBox(O(25), 2000);
  SettleVat7Return(&state);
  EXPECT_EQ(Box(O(37)), 2920);
  EXPECT_EQ(Box(O(40)), 0);
  EXPECT_EQ(Box(O(42)), 540);
  EXPECT_EQ(Box(O(47)), 540);
  SetBox(L(1), 90);
  WriteReturn();
  CarryOverToNextPeriod(&state);
  EXPECT_EQ(d4recno(Vat7Returns().table), 3);
  ASSERT_EQ(d4go(Vat7Returns().table, 5), 0);
  EXPECT_EQ(Box(O(25)), 0);
  EXPECT_STREQ(Vat7Text(&Vat7Returns(), F(6)), "");
  CloseReturns();
  EXPECT_EQ(Row(Yearly("Q5VATM", 2019), 3, "O25,O42,O47"), "2000|540|540");
  EXPECT_EQ(Row(Yearly("Q5VATM", 2019), 4, "O25,L01,F06,F07,E02"), "540|90|Jan|Kowalski|221234567");
}

TEST_F(Vat7Compute, AQuarterScansItsThreeMonths) {
  AddSales({{1, 100.00, 23.00, "20190105"}, {1, 200.00, 46.00, "20190228"}, {1, 400.00, 92.00, "20190331"},
            {1, 800.00, 184.00, "20190401"}});
  OpenReturns(1, 2);
  ASSERT_EQ(OpenVatRegisterTables(), 0);
  ComputeVat7Return(&state);
  CloseVatRegisterTables();
  EXPECT_EQ(Box(O(9)), 700);
  EXPECT_EQ(Box(O(10)), 161);
  EXPECT_EQ(Box(O(40)), 161);
}

// With the JPK flag the JPK_V7 code fills the sums month by month (the last
// month with its rows rebuilt), after the opening of the year in the first
// period; its failures end the computation with their errors.
struct JpkCall {
  int month, correction, yearly, rebuild;
};
std::vector<JpkCall> g_jpkCalls;
int g_jpkFailYearly = 0;
int PrepareJpkForTest(Vat7ListState* s, int correction, int yearly, int rebuild) {
  g_jpkCalls.push_back({yearly ? 0 : s->jpkMonth, correction, yearly, rebuild});
  if (yearly) return g_jpkFailYearly;
  s->sums.basicNet += 100.00;
  s->sums.basicVat += 23.00;
  return 0;
}

TEST_F(Vat7Compute, TheJpkDeclarationPartTakesItsSumsFromTheJpkCode) {
  auto* const prepare = Vat7PrepareJpkData;
  Vat7PrepareJpkData = PrepareJpkForTest;
  g_jpkCalls.clear();
  g_jpkFailYearly = 0;
  OpenReturns(1, 2);
  state.jpk = 1;
  state.action = kVat7AddJpk;
  state.variant = 10;
  ASSERT_EQ(OpenVatRegisterTables(), 0);
  ComputeVat7Return(&state);
  CloseVatRegisterTables();
  ASSERT_EQ(g_jpkCalls.size(), 4u);
  EXPECT_EQ(g_jpkCalls[0].yearly, 1);
  EXPECT_EQ(g_jpkCalls[0].rebuild, 1);
  for (int m = 1; m <= 3; ++m) {
    EXPECT_EQ(g_jpkCalls[m].month, m);
    EXPECT_EQ(g_jpkCalls[m].rebuild, m == 3 ? 1 : 0);
  }
  EXPECT_EQ(Box(O(9)), 300);
  EXPECT_EQ(Box(O(10)), 69);
  EXPECT_EQ(Vat7Mark(&Vat7Returns(), A(1)), '1');  // a JPK record of correction 0 is a return
  // A failed opening of the year ends it with its error.
  g_jpkCalls.clear();
  g_jpkFailYearly = 1;
  const std::string shots = Answering({kKeyEnter}, [&] { ComputeVat7Return(&state); });
  EXPECT_TRUE(Has(shots, "Błąd zapisu do pomocniczej bazy JPK!")) << shots;
  EXPECT_EQ(g_jpkCalls.size(), 1u);
  EXPECT_EQ(Box(O(9)), 0);
  Vat7PrepareJpkData = prepare;
}

// A month of the quarter that cannot be read whole stops the computation
// with an error instead of settling the quarter from the other months.
TEST_F(Vat7Compute, AMonthThatCannotBeScannedStopsTheQuarter) {
  Sale lost{1, 300.00, 69.00, "20190110"};
  lost.rek = 999;  // its document is missing
  AddSales({lost, {1, 100.00, 23.00, "20190320"}});
  AddPurchases({{50.00, 11.50, "20190215"}});
  OpenReturns(1, 2);
  SetBox(O(9), 12345);
  ASSERT_EQ(OpenVatRegisterTables(), 0);
  const std::string shots = Answering({kKeyEnter}, [&] { ComputeVat7Return(&state); });
  CloseVatRegisterTables();
  EXPECT_TRUE(Has(shots, "Błąd ustawienia pól deklaracji!")) << shots;
  EXPECT_EQ(Box(O(9)), 0);
  EXPECT_EQ(Box(O(10)), 0);
  EXPECT_EQ(Box(O(40)), 0);
  // The purchases were read: their figures stay for the window.
  EXPECT_EQ(Box(P(19)), 11.50);
}

TEST_F(Vat7Compute, DecemberCarriesIntoNextYearsFirstRecordButNotItsShare) {
  OpenReturns(1);
  CloseReturns();
  // Next year's table with its own share.
  year = 2020;
  OpenReturns(1);
  SetBox(L(1), 55);
  WriteReturn();
  CloseReturns();
  year = 2019;
  OpenReturns(12);
  SetBox(O(25), 300);
  SetBox(L(1), 80);
  Signer();
  SettleVat7Return(&state);
  ASSERT_EQ(Box(O(47)), 300);
  WriteReturn();
  CarryOverToNextPeriod(&state);
  ASSERT_NE(Vat7Returns().table, nullptr);
  EXPECT_EQ(d4recno(Vat7Returns().table), 12);
  EXPECT_EQ(Box(O(47)), 300);
  CloseReturns();
  EXPECT_EQ(Row(Yearly("Q5VATM", 2020), 1, "O25,L01,F06,F07,E02"), "300|55|Jan|Kowalski|221234567");
  // The year's sales structure was stored with the carry-over.
  EXPECT_EQ(DbfRows(data + "/Q5VATR.DBF", "ROK").size(), 1u);
}

// A next period whose return was sent is left as it is, and the user is told.
TEST_F(Vat7Compute, TheCarryOverLeavesASentPeriodAlone) {
  SentApril("5250001009");
  DbfTable* reg = EFilingRegisterBinding.table;
  MarchBeforeApril();
  const std::string shots = Answering({kKeyEnter}, [&] { CarryOverToNextPeriod(&state); });
  CloseReturns();
  EXPECT_EQ(Row(Yearly("Q5VATM", 2019), 4, "O25,F06"), "10|");
  EXPECT_TRUE(Has(shots, "Deklaracja następnego okresu została już wysłana - przeniesienia nie zapisano.")) << shots;
  // The same period of the other kind does not count.
  vat7test::Set(EFilingRegisterBinding, "KDE", 11);
  ASSERT_EQ(d4write(reg, 1), 0);
  OpenReturns(3);
  CarryOverToNextPeriod(&state);
  CloseReturns();
  EXPECT_EQ(Row(Yearly("Q5VATM", 2019), 4, "O25,F06"), "700|Jan");
}

// The e-filing register is shared by the firms of the common folder: a sent
// return of the same period of another firm (another NIP) leaves this
// firm's carry-over alone, and this firm's NIP is matched with or without
// its dashes.
TEST_F(Vat7Compute, OnlyThisFirmsSentReturnStopsTheCarryOver) {
  struct Case {
    const char* payer;  // the taxpayer's NIP
    const char* nip;    // the NIP of the sent entry
    const char* april;  // O25,F06 of April after the carry-over
  } cases[] = {
      {"5250001009", "7770002012", "700|Jan"},
      {"5250001009", "", "700|Jan"},
      {"5250001009", "5250001009", "10|"},
      {"525-000-10-09", "5250001009", "10|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.payer) + " / " + c.nip);
    DbfTable* payer = TaxpayerRecord();
    ASSERT_NE(payer, nullptr);
    vat7test::Set(TaxpayerBinding, "NIP", c.payer);
    ASSERT_EQ(d4write(payer, 1), 0);
    d4close(payer);
    TaxpayerBinding.table = nullptr;
    SentApril(c.nip);
    DbfTable* reg = EFilingRegisterBinding.table;
    MarchBeforeApril();
    const bool sent = std::string(c.april) == "10|";
    const std::string shots = sent ? Answering({kKeyEnter}, [&] { CarryOverToNextPeriod(&state); })
                                   : Answering({}, [&] { CarryOverToNextPeriod(&state); });
    CloseReturns();
    EXPECT_EQ(Row(Yearly("Q5VATM", 2019), 4, "O25,F06"), c.april);
    EXPECT_EQ(Has(shots, "przeniesienia nie zapisano"), sent) << shots;
    // The entry goes, so that the next case sees only its own.
    ASSERT_EQ(d4go(reg, d4reccount(reg)), 0);
    d4delete(reg);
    ASSERT_EQ(d4write(reg, d4recno(reg)), 0);
    d4close(reg);
    EFilingRegisterBinding.table = nullptr;
  }
}

// The settlement of one edition on typed boxes: (variant, boxes typed) ->
// boxes expected.
TEST_F(Vat7Compute, TheSettlementFollowsTheEdition) {
  struct Value {
    int16_t field;
    double value;
  };
  struct Case {
    const char* what;
    int variant;
    std::vector<Value> typed, expected;
  } cases[] = {
      {"variant 9 caps the cash registers by the output tax",
       9,
       {{O(10), 1000}, {O(25), 900}, {O(49), 300}},
       {{O(24), 1000}, {O(37), 900}, {O(38), 100}, {O(41), 200}, {O(40), 0}, {O(42), 200}, {O(47), 200}}},
      {"a newer variant limits the relief by the number of cash registers",
       10,
       {{O(10), 2000}, {O(49), 1000}, {K(4), 1}},
       {{P(34), 700}, {O(38), 700}, {O(41), 0}, {O(40), 1300}, {O(42), 0}, {O(47), 0}}},
      {"a newer variant with tax to pay has no surplus",
       11,
       {{O(10), 500}, {O(25), 100}, {O(43), 50}, {O(72), 50}},
       {{O(40), 400}, {O(42), 0}, {O(43), 0}, {O(47), 0}}},
      {"variant 5 does not take O26 from the output tax",
       5,
       {{O(10), 500}, {O(26), 40}},
       {{O(24), 500}, {O(40), 500}}},
      {"variant 6 takes O26 from the output tax",
       6,
       {{O(10), 500}, {O(26), 40}},
       {{O(24), 460}, {O(40), 460}}},
      {"variants below 4 count O26 and the purchase corrections as input tax",
       1,
       {{O(10), 500}, {O(26), 40}, {O(65), 7}, {O(63), 3}, {O(69), -50}},
       {{O(24), 500}, {O(37), 50}, {O(40), 450}}},
      {"from variant 4 the corrections under art.89b count instead",
       4,
       {{O(10), 500}, {O(26), 40}, {O(65), 7}, {O(69), -50}, {O(71), 20}},
       {{O(37), -30}, {O(40), 530}}},
      {"an entered cash-register deduction stays while the input tax is lower",
       8,
       {{O(10), 500}, {O(34), 100}, {O(38), 150}, {O(39), 20}},
       {{O(38), 150}, {O(39), 20}, {O(40), 230}}},
      {"input tax above the output tax drops the deduction and the abandonment",
       8,
       {{O(10), 500}, {O(34), 600}, {O(38), 150}, {O(39), 20}, {O(43), 60}},
       {{O(38), 0}, {O(39), 0}, {O(40), 0}, {O(42), 100}, {O(72), 60}, {O(47), 40}}},
      {"a refund above nothing to refund is cleared with its terms",
       6,
       {{O(10), 500}, {O(43), 70}, {O(44), 70}},
       {{O(42), 0}, {O(43), 0}, {O(44), 0}, {O(47), 0}}},
      {"variant 3 sums O19 and O20 into the totals",
       3,
       {{O(19), 100}, {O(20), 23}, {O(66), 999}},
       {{O(23), 100}, {O(24), 23}}},
      {"the newer variants leave O19 and O20 out",
       10,
       {{O(19), 100}, {O(20), 23}, {O(66), 5}, {O(70), 7}},
       {{O(23), 5}, {O(24), 7}}},
  };
  // Each case on a blank period record of its own.
  int period = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenReturns(++period);
    state.variant = c.variant;
    state.form = nullptr;
    for (const Value& b : c.typed) SetBox(b.field, b.value);
    SettleVat7Return(&state);
    for (const Value& b : c.expected) EXPECT_EQ(Box(b.field), b.value) << f4name(Vat7Field(&Vat7Returns(), b.field));
    // Settling again changes nothing.
    SettleVat7Return(&state);
    for (const Value& b : c.expected) EXPECT_EQ(Box(b.field), b.value) << "again";
    CloseReturns();
  }
}

// The split of the sales without a rate (P03) over the purchases of goods
// for resale by rate (P20 exempt, P21 0 %, P22 5 %, P23 8 %, P24 23 %).
TEST_F(Vat7Compute, TheSalesWithoutARateAreSplitByThePurchasesOfGoods) {
  MainOptions.vatRates[0] = 23;
  struct Case {
    const char* what;
    double p03, p20, p21, p22, p23, p24;
    int result;
    double basicNet, basicVat, reducedGross, exemptGross, zeroGross;
  } cases[] = {
      {"all by the basic rate", 1230.00, 0, 0, 0, 0, 100, 0, 1000.00, 230.00, 0, 0, 0},
      {"half exempt", 100.00, 50, 0, 0, 0, 50, 0, 40.65, 9.35, 0, 50.00, 0},
      {"no purchases: all at the basic rate", 100.00, 0, 0, 0, 0, 0, 1, 81.30, 18.70, 0, 0, 0},
      {"negative weights count as none", 100.00, -30, 0, 0, 0, -5, 1, 81.30, 18.70, 0, 0, 0},
      {"nothing to split", 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0},
      {"negative sales are not split", -50, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0},
      {"three rates", 300.00, 0, 100, 0, 100, 100, 0, 81.30, 18.70, 100.00, 0, 100.00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenReturns(1);
    SetBox(P(3), c.p03);
    SetBox(P(20), c.p20);
    SetBox(P(21), c.p21);
    SetBox(P(22), c.p22);
    SetBox(P(23), c.p23);
    SetBox(P(24), c.p24);
    EXPECT_EQ(SplitSalesWithoutRate(&state), c.result);
    EXPECT_DOUBLE_EQ(state.split.net[4], c.basicNet);
    EXPECT_DOUBLE_EQ(state.split.vat[4], c.basicVat);
    EXPECT_DOUBLE_EQ(state.split.gross[3], c.reducedGross);
    EXPECT_DOUBLE_EQ(state.split.gross[0], c.exemptGross);
    EXPECT_DOUBLE_EQ(state.split.gross[1], c.zeroGross);
    CloseReturns();
  }
}

// The split reaches the boxes of the computation.
TEST_F(Vat7Compute, SalesWithoutARateGoToTheBasicRateBoxes) {
  AddSales({{1, 100.00, 23.00}});
  Sale noRate{6, 1230.00, 0.00};
  noRate.documentKind = 5;
  AddSales({noRate});
  AddPurchases({{100.00, 23.00, "20190320", 1, 1, 1, 1}});
  OpenReturns(3);
  ASSERT_EQ(OpenVatRegisterTables(), 0);
  ComputeVat7Return(&state);
  CloseVatRegisterTables();
  EXPECT_EQ(Box(P(3)), 1230.00);
  EXPECT_EQ(Box(P(24)), 123.00);
  EXPECT_EQ(Box(O(9)), 1100);
  EXPECT_EQ(Box(O(10)), 253);
  // With purchases of goods nobody is warned.
  EXPECT_EQ(Shown("Brak zakupów towarów handlowych !"), 0);
}

// Sales the return does not carry, and sales without a rate with no
// purchases of goods to split them by: the user is warned, the return
// computed all the same.
TEST_F(Vat7Compute, WarningsOfTheComputation) {
  Sale noRate{6, 123.00, 0.00};
  noRate.documentKind = 5;
  AddSales({{12, 100.00, 8.00}, noRate});
  OpenReturns(3);
  ASSERT_EQ(OpenVatRegisterTables(), 0);
  const std::string shots = Answering({kKeyEnter, kKeyEnter}, [&] { ComputeVat7Return(&state); });
  CloseVatRegisterTables();
  EXPECT_TRUE(Has(shots, "Brak zakupów towarów handlowych !")) << shots;
  EXPECT_TRUE(Has(shots, "Sprzedaż bezrachunkowa przydzielona stawce podstawowej.")) << shots;
  EXPECT_TRUE(Has(shots, "Wykryto zapisy ze stawką 'ryczałt TAXI'.")) << shots;
  EXPECT_TRUE(Has(shots, "Zrób deklarację VAT-12.")) << shots;
  // The taxi sales stay out; the sales without a rate go to 23 %.
  EXPECT_EQ(Box(O(9)), 100);
  EXPECT_EQ(Box(O(10)), 23);
  EXPECT_EQ(Box(O(24)), 23);
}

// The header from the taxpayer record: a natural person's name with the
// date of birth (and the PESEL on variant 3), the country "POLSKA" when
// blank, the e-mail from variant 7 on.
TEST_F(Vat7Compute, TheHeaderFromTheTaxpayer) {
  ASSERT_NE(TaxpayerRecord(), nullptr);
  vat7test::Set(TaxpayerBinding, "FIZF", "T");
  vat7test::Set(TaxpayerBinding, "NAZF", "Nowak");
  vat7test::Set(TaxpayerBinding, "IM1F", "Anna");
  vat7test::Set(TaxpayerBinding, "DATF", "19800215");
  vat7test::Set(TaxpayerBinding, "NRPF", "80021512345");
  vat7test::Set(TaxpayerBinding, "MIAF", "Kraków"_cp);
  vat7test::Set(TaxpayerBinding, "EMA", "anna@example.pl");
  ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
  d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;
  struct Case {
    int variant;
    const char* name;
    const char* mail;
  } cases[] = {{3, "Nowak Anna 15-02-1980 80021512345", ""},
               {1, "Nowak Anna 15-02-1980", ""},
               {8, "Nowak Anna 15-02-1980", "anna@example.pl"}};
  int period = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    OpenReturns(++period);
    SetVat7Mark(&Vat7Returns(), A(1), '2');
    SetVat7Text(&Vat7Returns(), I(2), "drugi wiersz");
    state.variant = c.variant;
    ASSERT_EQ(OpenVatRegisterTables(), 0);
    ComputeVat7Return(&state);
    CloseVatRegisterTables();
    EXPECT_STREQ(Vat7Text(&Vat7Returns(), I(1)), c.name);
    EXPECT_STREQ(Vat7Text(&Vat7Returns(), I(2)), "");
    EXPECT_EQ(Vat7Mark(&Vat7Returns(), A(2)), '2');
    EXPECT_EQ(Vat7Mark(&Vat7Returns(), A(1)), '2');  // a correction stays one
    EXPECT_STREQ(Vat7Text(&Vat7Returns(), G(1)), "POLSKA");
    EXPECT_STREQ(quiltest::Utf8(Vat7Text(&Vat7Returns(), F(5))).c_str(), "Kraków");
    EXPECT_STREQ(Vat7Text(&Vat7Returns(), H(2)), c.mail);
    EXPECT_STREQ(Vat7Text(&Vat7Returns(), D(1)), "5250001009");
    EXPECT_EQ(Box(K(2)), 1);
    CloseReturns();
  }
}

// The deductible share of mixed-use purchases.
TEST_F(Vat7Compute, TheShareOfTaxedSalesWeighsTheMixedUsePurchases) {
  OpenReturns(2);
  SetBox(L(1), 75);
  SetBox(P(18), 1000.00);  // other purchases for taxed sales, the mixed ones among them
  SetBox(P(19), 230.00);
  SetBox(P(27), 400.00);   // of them mixed-use: net
  SetBox(P(14), 92.00);    // and input VAT
  SetBox(P(16), 2000.00);  // fixed assets
  SetBox(P(17), 460.00);
  SetBox(P(29), 2000.00);
  SetBox(P(5), 460.00);
  ApplyDeductionShare(&state);
  EXPECT_DOUBLE_EQ(state.shareFraction, 0.75);
  EXPECT_EQ(Box(P(15)), 69.00);
  EXPECT_EQ(Box(P(6)), 345.00);
  EXPECT_EQ(Box(O(32)), 900);   // 1000 - 400 * 0.25
  EXPECT_EQ(Box(O(34)), 207);   // 230 + 69 - 92
  EXPECT_EQ(Box(O(28)), 1500);  // 2000 - 2000 * 0.25
  EXPECT_EQ(Box(O(30)), 345);   // 460 + 345 - 460
  EXPECT_EQ(Box(P(25)), 23.00); // 92 - 69
  EXPECT_DOUBLE_EQ(state.deduction.notDeductedAssetsVat, 115.00);
}

// The yearly corrections of the sales structure in the first return of a
// year: the years before it, stopping at the first missing one.
TEST_F(Vat7Compute, TheFirstPeriodTakesTheCorrectionsOfTheEarlierYears) {
  ASSERT_EQ(OpenVatDeductionRatioTable(0), 0);
  auto addYear = [&](int y, std::initializer_list<std::pair<const char*, double>> values) {
    DbfTable* t = VatDeductionRatioBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    vat7test::Set(VatDeductionRatioBinding, "ROK", y);
    for (auto [name, v] : values) vat7test::Set(VatDeductionRatioBinding, name, v);
    ASSERT_EQ(d4append(t), 0);
  };
  addYear(2018, {{"USO", 64}, {"KOP", 120.40}, {"I01", 10.00}, {"N01", 5.00}});
  addYear(2017, {{"I02", 20.00}, {"N02", 2.00}, {"KOP", 999}});
  addYear(2016, {{"I03", 30.00}, {"N03", 3.00}});
  addYear(2014, {{"I05", 4000}});  // behind the missing 2015
  CloseVatDeductionRatioTable();
  OpenReturns(1);
  AddAnnualDeductionCorrections(2019, 0);
  EXPECT_EQ(Box(O(36)), 120);
  EXPECT_EQ(Box(O(35)), 70);
  EXPECT_EQ(Box(L(1)), 64);
  // With corrections already there the user chooses: any key adds ...
  const std::string shots = Answering({'t'}, [] { AddAnnualDeductionCorrections(2019, 0); });
  EXPECT_EQ(Box(O(36)), 240);
  EXPECT_EQ(Box(O(35)), 140);
  EXPECT_TRUE(Has(shots, "Czy dodać do poprzednich korekt?")) << shots;
  // ... Esc replaces.
  Answering({kKeyEsc}, [] { AddAnnualDeductionCorrections(2019, 0); });
  EXPECT_EQ(Box(O(36)), 120);
  EXPECT_EQ(Box(O(35)), 70);
  // F8 "Korekty rok 2018" reads the record of the year it names.
  SetBox(O(35), 0);
  SetBox(O(36), 0);
  AddAnnualDeductionCorrections(2018, 1);
  EXPECT_EQ(Box(O(36)), 120);
  EXPECT_EQ(Box(O(35)), 15);
  // Eleven years back at the most, and never before 2004: for 2007 only
  // 2006, 2005 and 2004 are read.
  ASSERT_EQ(OpenVatDeductionRatioTable(0), 0);
  addYear(2006, {{"I01", 1.00}});
  addYear(2005, {{"I02", 2.00}});
  addYear(2004, {{"I03", 4.00}});
  addYear(2003, {{"I04", 8.00}});
  CloseVatDeductionRatioTable();
  SetBox(O(35), 0);
  SetBox(O(36), 0);
  AddAnnualDeductionCorrections(2007, 0);
  EXPECT_EQ(Box(O(35)), 7);
  // Before 2005 nothing happens.
  SetBox(O(35), 0);
  SetBox(O(36), 0);
  AddAnnualDeductionCorrections(2004, 1);
  EXPECT_EQ(Box(O(35)), 0);
}

}  // namespace
