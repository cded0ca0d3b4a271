// The VAT-12 month: its computation from the taxi sales of the auxiliary
// register and the taxpayer record, the entry window with its rules, the
// save with the carry-over of the signer (into a new table after
// December), and the periods and months that are refused.
#include <gtest/gtest.h>

#include "common/vat/vat_decl_sums.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"
#include "modules/tax/vat12/vat12_form.h"
#include "tests/modules/tax/vat12/vat12_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace vat7f;
using uitest::Key;
using uitest::Type;
namespace fs = std::filesystem;
using vat7test::Sale;
using vat7test::Set;

constexpr const char* kFromJuly2018 = "Ta wersja programu obsługuje deklaracje od lipca 2018.";

class Vat12Month : public vat12test::Vat12Firm {
 protected:
  // May's taxi sales of the auxiliary register, with a sale at another
  // rate of the month and a taxi sale of June that do not count.
  void TaxiSales() {
    AddSales({{12, 6000, 240, "20250505"},
              {12, 4000, 160, "20250531"},
              {1, 1000, 230, "20250512"},
              {12, 700, 28, "20250601"}},
             true);
  }
  // The window of the pointed month run on the queued keys.
  int Edit(int modify) {
    int rc = 0;
    RunScreen([&] { rc = Vat12Edit(modify); });
    return rc;
  }
  // The keys that leave the questions after F2: no XML file, the print
  // options left, no payment order (when there is tax to pay).
  void AfterSave(bool taxToPay) {
    Key(kKeyEsc);
    Key(kKeyEsc);
    if (taxToPay) Key(kKeyEsc);
  }
};

TEST_F(Vat12Month, ComputeTakesTheMonthsTaxiSalesAndTheFirm) {
  TaxiSales();
  Open(5);
  OpenSales();
  VatDeclSums sums{};
  ComputeVat12(&sums);
  EXPECT_EQ(Box(O(1)), 10000);
  EXPECT_EQ(Box(O(2)), 400);
  EXPECT_EQ(Box(O(3)), 0);
  EXPECT_EQ(Box(O(4)), 400);
  EXPECT_EQ(Text(D(1)), "5250001009");
  EXPECT_EQ(f4int(Vat7Field(Rec(), ROK)), 2025);
  EXPECT_EQ(quiltest::Utf8(Text(H(1)).c_str()), "Urząd Skarbowy Warszawa-Mokotów");
  EXPECT_EQ(Text(DAT), "20250610");
  EXPECT_EQ(Text(A(1)), "1");
  EXPECT_EQ(Text(A(2)), "1");
  EXPECT_EQ(Text(A(4)), "N");
  EXPECT_EQ(Text(I(1)), "Firma Testowa");
}

// The taxpayer's name and kind as the return carries them, and a missing
// NIP told while the computation goes on.
TEST_F(Vat12Month, ComputeNamesTheTaxpayerByItsKind) {
  struct Case {
    const char* fizf;
    const char* nip;
    const char* expectName;
    const char* expectSecond;
    const char* expectKind;
    const char* expectMail;
    int noNip;
  } cases[] = {
      {"N", "5250001009", "Firma Testowa", "Oddział Wschód", "1", "biuro@firma.pl", 0},
      {"T", "", "Kowalska Anna 15-02-1980", "", "2", "biuro@firma.pl", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fizf);
    ui->shown.clear();
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    Set(TaxpayerBinding, "FIZF", c.fizf);
    Set(TaxpayerBinding, "NIP", c.nip);
    Set(TaxpayerBinding, "NA2", "Oddział Wschód"_cp);
    Set(TaxpayerBinding, "NAZF", "Kowalska");
    Set(TaxpayerBinding, "IM1F", "Anna");
    Set(TaxpayerBinding, "DATF", "19800215");
    Set(TaxpayerBinding, "RE1", "");
    Set(TaxpayerBinding, "EMA", "biuro@firma.pl");
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
    TaxiSales();
    Open(5);
    OpenSales();
    VatDeclSums sums{};
    const std::string shots = c.noNip ? Answering({kKeyEnter}, [&] { ComputeVat12(&sums); }) : "";
    if (!c.noNip) ComputeVat12(&sums);
    EXPECT_EQ(Has(shots, "Brak NIP firmy !"), c.noNip == 1) << shots;
    EXPECT_EQ(quiltest::Utf8(Text(I(1)).c_str()), c.expectName);
    EXPECT_EQ(quiltest::Utf8(Text(I(2)).c_str()), c.expectSecond);
    EXPECT_EQ(Text(A(2)), c.expectKind);
    EXPECT_EQ(Text(H(2)), c.expectMail);
    // The computation went on all the same.
    EXPECT_EQ(Box(O(2)) > 0, true);
    Close();
  }
}

// Box 12 above box 11 leaves box 13 at 0; the typed signer is written and
// travels into June.
TEST_F(Vat12Month, TheWindowKeepsBox13AtZeroAndF2SavesTheMonth) {
  TaxiSales();
  Open(5);
  OpenSales();
  Key(kKeyEnter);  // the two buttons of the purpose
  Key(kKeyEnter);
  Key(kKeyEnter);  // box 10
  Key(kKeyEnter);  // box 11
  Type("500");     // box 12
  Key(kKeyEnter);
  Key(kKeyPgDn);
  Type("Jan");
  Key(kKeyEnter);
  Type("Kowalski");
  Key(kKeyEnter);
  Type("601200300");
  Key(kKeyEnter);
  Key(kKeyF2);
  AfterSave(false);
  EXPECT_EQ(Edit(0), 0) << AllShots();
  EXPECT_EQ(Stored(2025, 5, "O01 O02 O03 O04 D01 F01 F02 E01"),
            "10000|400|500|0|5250001009|Jan|Kowalski|601200300");
  EXPECT_EQ(Stored(2025, 6, "D01 F01 F02 E01"), "|Jan|Kowalski|601200300");
  EXPECT_EQ(d4recno(TaxVatReturns.table), 5);
}

// An export asked for after F2 that could not be written offers no print
// of the month (the print options, which every print stores, stay
// untouched); the payment order is still asked for.
TEST_F(Vat12Month, AFailedExportOffersNoPrint) {
  TaxiSales();
  Open(5);
  OpenSales();
  const std::string options = data + "/Q5PADE.DBF";
  ASSERT_FALSE(fs::exists(options));
  const std::string path = fs::current_path().string() + "/VAT-12 2025-05(0) Firma Testowa.xml";
  fs::create_symlink("/dev/full", path + ".tmp");
  fs::create_symlink("/dev/full", path);
  Key(kKeyF2);
  Key('t');        // "Czy eksportować do pliku XML ?"
  Key(kKeyEnter);  // the firm has no tax office code
  Key('T');        // export all the same
  uitest::Snap();
  Key(kKeyEsc);    // "Czy wystawić przelew ?"
  EXPECT_EQ(Edit(0), 0) << AllShots();
  std::error_code ec;
  fs::remove(path + ".tmp", ec);
  fs::remove(path, ec);
  EXPECT_FALSE(fs::exists(options)) << AllShots();
  EXPECT_EQ(Stored(2025, 5, "M01"), "None");
  EXPECT_NE(AllShots().find("Czy wystawić przelew ?"), std::string::npos) << AllShots();
}

TEST_F(Vat12Month, EscWritesNothing) {
  TaxiSales();
  Open(5);
  OpenSales();
  Key(kKeyEsc);
  EXPECT_EQ(Edit(0), 0);
  EXPECT_EQ(Stored(2025, 5, "D01 O01 O02"), "|None|None");
}

TEST_F(Vat12Month, DecemberCarriesTheSignerIntoANewTableOfNextYear) {
  ASSERT_FALSE(fs::exists(Yearly("Q5VA12", 2026)));
  Open(12);
  SetVat7Text(Rec(), D(1), "5250001009");
  SetVat7Text(Rec(), F(1), "Ewa");
  SetVat7Text(Rec(), F(2), "Nowak");
  SetVat7Text(Rec(), E(1), "22 600 70 80");
  ASSERT_EQ(d4write(TaxVatReturns.table, 12), 0);
  OpenSales();
  Key(kKeyF2);
  AfterSave(false);
  EXPECT_EQ(Edit(1), 0) << AllShots();
  ASSERT_TRUE(fs::exists(Yearly("Q5VA12", 2026)));
  EXPECT_EQ(DbfRows(Yearly("Q5VA12", 2026), "MIE").size(), 12u);
  EXPECT_EQ(Stored(2026, 1, "F01 F02 E01 D01"), "Ewa|Nowak|22 600 70 80|");
  EXPECT_EQ(Stored(2026, 2, "F01"), "");
  // The working year's table is open again on December.
  ASSERT_NE(TaxVatReturns.table, nullptr);
  EXPECT_EQ(d4recno(TaxVatReturns.table), 12);
  EXPECT_EQ(Text(F(1)), "Ewa");
}

// The order of May's tax: its amount, declaration, symbol and title, and
// the firm's account of the index the options hold.
TEST_F(Vat12Month, ThePaymentOrderCarriesTheMonthsTax) {
  DbfTable* t = TaxpayerRecord();
  ASSERT_NE(t, nullptr);
  Set(TaxpayerBinding, "BAN2", "Bank Drugi");
  Set(TaxpayerBinding, "NRR2", "22 1020 0000 0000 0000 0000 0002");
  ASSERT_EQ(d4write(t, 1), 0);
  d4close(t);
  TaxpayerBinding.table = nullptr;
  TaxOptions.vatAccount = 2;
  Open(5);
  SetVat7Text(Rec(), D(1), "5250001009");
  SetVat7Amount(Rec(), O(4), 250);
  ASSERT_EQ(d4write(TaxVatReturns.table, 5), 0);
  Key(kKeyF2);
  Key(kKeyEsc);  // no print of the order
  RunScreen([] { Vat12PaymentOrder(5); });
  EXPECT_EQ(DbfRows(data + "/Q5PLEW25.DBF", "KWO,DEK,SYP,TY1,TYB,BAZ,KNZ"),
            std::vector<std::string>{"250.0|25M05|VAT-12|VAT-12 za Maj 2025|2|Bank Drugi|22 1020 0000 0000 0000 0000 0002"});
}

// What the window refuses before it opens: the periods before July 2018
// and the change of a month never computed.
TEST_F(Vat12Month, PeriodsBeforeJuly2018AndMonthsNeverComputedAreRefused) {
  struct Case {
    int year, month, modify;
    const char* warning;
  } cases[] = {
      {2018, 6, 0, kFromJuly2018},
      {2017, 12, 0, kFromJuly2018},
      {2025, 3, 1, "Deklaracja niewypełniona !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    year = c.year;
    SetYear(c.year);
    Open(c.month);
    OpenSales();
    const std::string shots = Answering({kKeyEnter}, [&] { EXPECT_EQ(Vat12Edit(c.modify), 0); });
    EXPECT_TRUE(Has(shots, c.warning)) << shots;
    EXPECT_FALSE(Has(shots, "Deklaracja VAT-12")) << shots;
    EXPECT_EQ(Stored(c.year, c.month, "D01 DAT"), "|None");
    Close();
  }
  // July 2018 is the first month the window opens for.
  year = 2018;
  SetYear(2018);
  Open(7);
  OpenSales();
  const std::string shots = Answering({kKeyEsc}, [&] { Vat12Edit(0); });
  EXPECT_TRUE(Has(shots, "Deklaracja VAT-12(4)  - Lipiec 2018")) << shots;
}

TEST_F(Vat12Month, TheListOfAYearUpTo2017DoesNotOpen) {
  year = 2017;
  SetYear(2017);
  Open(1);
  const std::string shots = Answering({kKeyEnter}, [] { Vat12List(); });
  EXPECT_TRUE(Has(shots, kFromJuly2018)) << shots;
  EXPECT_FALSE(Has(shots, "Miesięczne rozliczenie VAT")) << shots;
}

// The field rules on the record: box 13 follows boxes 11 and 12, an
// ordinary purpose or no ORD-ZU empties the explanation, whose first line
// may not stay empty while ORD-ZU is chosen.
TEST_F(Vat12Month, TheFieldRulesKeepBox13AndTheExplanation) {
  Open(5);
  auto stored = [](long value) {
    WigetEvent e{};
    e.code = kWeStored;
    e.newLong = value;
    return e;
  };
  SetVat7Amount(Rec(), O(2), 400);
  SetVat7Amount(Rec(), O(3), 150);
  WigetEvent e = stored(150);
  Vat12TaxChanged(&e, nullptr, 0);
  EXPECT_EQ(Box(O(4)), 250);
  SetVat7Amount(Rec(), O(3), 450);
  Vat12TaxChanged(&e, nullptr, 0);
  EXPECT_EQ(Box(O(4)), 0);

  auto explanation = [&] {
    SetVat7Mark(Rec(), A(1), '2');
    SetVat7Mark(Rec(), A(3), 'T');
    SetVat7Text(Rec(), I(3), "Błędna kwota"_cp);
    SetVat7Text(Rec(), I(7), "koniec");
  };
  explanation();
  e = stored('2');
  Vat12PurposeChanged(&e, nullptr, 0);
  EXPECT_EQ(Text(A(3)), "T");
  EXPECT_EQ(Text(I(7)), "koniec");
  e = stored('1');
  Vat12PurposeChanged(&e, nullptr, 0);
  EXPECT_EQ(Text(A(3)), "");
  EXPECT_EQ(Text(I(3)), "");
  EXPECT_EQ(Text(I(7)), "");
  explanation();
  e = stored('N');
  Vat12OrdZuChanged(&e, nullptr, 0);
  EXPECT_EQ(Text(I(3)), "");
  EXPECT_EQ(Text(I(7)), "");

  SetVat7Mark(Rec(), A(3), 'T');
  char blank[8] = "       ", typed[8] = "Powod  ";
  WigetEvent v{};
  v.code = kWeValidate;
  v.text = blank;
  v.textLength = 7;
  EXPECT_EQ(Vat12FirstReasonRequired(&v, nullptr, 0), 1);
  EXPECT_EQ(v.message, MSGID(50140));  // "Pole nie może być puste."
  v.text = typed;
  EXPECT_EQ(Vat12FirstReasonRequired(&v, nullptr, 0), 0);
  SetVat7Mark(Rec(), A(3), 'N');
  v.text = blank;
  EXPECT_EQ(Vat12FirstReasonRequired(&v, nullptr, 0), 0);
}

}  // namespace
