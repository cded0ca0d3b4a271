// The outputs of a VAT-8 or VAT-9M return: the XML file of each edition
// (element order, subject style, P_23 always, the correction with its
// ORD-ZU), its register row (kind 19 or 20) and the refusals; the printed
// page of each edition on the full form and on a pre-printed blank; the
// payment order of the month.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "env/text/codepage.h"
#include "tests/modules/tax/vat8/vat8_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using namespace vat7f;
using uitest::Key;

class Vat8Outputs : public vat8test::Vat8Firm {
 protected:
  // Every box of the computation, the marks and the texts of the record
  // filled.
  void FillAll(int kind) {
    for (int n = 1; n <= (kind == 8 ? 15 : 9); ++n) SetV(O(n), 10 * n);
    SetVat7Mark(&TaxVatReturns, A(1), '1');
    SetVat7Mark(&TaxVatReturns, A(4), 'T');
    SetVat7Text(&TaxVatReturns, H(2), "biuro@firma.pl");
    SetVat7Text(&TaxVatReturns, E(1), "221234567");
    Dated();
  }
  void Dated() {
    SetVat7Text(&TaxVatReturns, DAT, "20190410");
    Write();
  }
  // The automatic export of the current record; the file's text ("" when
  // none was written).
  std::string Export(int kind, int month) {
    Key(kKeyEnter);  // "Dane deklaracji ... wyeksportowane do pliku:"
    RunScreen([&] { kind == 9 ? WriteVat9mXml(1) : WriteVat8Xml(1); });
    const std::string name = kind == 9 ? Vat9mXmlFileName(0, year, month) : Vat8XmlFileName(0, year, month);
    const std::string path = (fs::current_path() / name).string();
    if (!fs::exists(path)) return "";
    std::string out;
    EXPECT_EQ(WellFormed(path, &out), 0) << out;
    std::string xml = quiltest::ReadFile(path);
    fs::remove(path);
    return xml;
  }
  // The row's text of the values layer of a printed page.
  static std::string At(const std::vector<char>& values, int width, int row, int col, int length) {
    return std::string(values.data() + (row - 1) * width + col, static_cast<std::size_t>(length));
  }
};

// Every box filled: the boxes in the order of each edition's form, its
// namespace, code and variant.
TEST_F(Vat8Outputs, EachEditionWritesItsBoxesInTheFormsOrder) {
  struct Case {
    int kind, year, month, variant;
    std::vector<int> boxes;
    const char* root;
  } cases[] = {
      {8, 2018, 6, 8, Join({Range(10, 24), {28, 29}}), "/wzor/2016/08/02/3408/"},
      {8, 2018, 7, 9, Join({Range(10, 25), {28, 29, 30}}), "/wzor/2018/05/17/5377/"},
      {8, 2019, 11, 10, Join({Range(10, 25), {28, 29, 30}}), "/wzor/2019/11/08/8837/"},
      {8, 2020, 10, 11, Join({Range(10, 25), {28, 29, 30}}), "/wzor/2020/09/22/9926/"},
      {9, 2018, 6, 7, Join({Range(10, 18), {22, 23}}), "/wzor/2017/01/11/3843/"},
      {9, 2019, 10, 8, Join({Range(10, 19), {22, 23, 24}}), "/wzor/2018/05/17/5379/"},
      {9, 2020, 9, 9, Join({Range(10, 19), {22, 23, 24}}), "/wzor/2019/11/08/8839/"},
      {9, 2021, 1, 10, Join({Range(10, 19), {22, 23, 24}}), "/wzor/2020/09/22/9927/"},
  };
  for (const Case& c : cases) {
    const std::string form = c.kind == 8 ? "VAT-8" : "VAT-9M";
    SCOPED_TRACE(form + " " + std::to_string(c.variant));
    Kind(c.kind, c.year, c.month);
    FillAll(c.kind);
    const std::string xml = Export(c.kind, c.month);
    ASSERT_FALSE(xml.empty()) << AllShots();
    EXPECT_EQ(Boxes(xml), c.boxes) << xml;
    EXPECT_NE(xml.find(std::string("<Deklaracja xmlns=\"http://crd.gov.pl") + c.root), std::string::npos) << xml;
    EXPECT_NE(xml.find("kodSystemowy=\"" + form + " (" + std::to_string(c.variant) + ")\""), std::string::npos);
    EXPECT_EQ(Value(xml, "WariantFormularza"), std::to_string(c.variant));
    EXPECT_EQ(Value(xml, "Miesiac"), std::to_string(c.month));
    EXPECT_EQ(Value(xml, "P_10"), "10");
    EXPECT_EQ(Value(xml, "Pouczenia"), "1");
    EXPECT_EQ(xml.find("Zalaczniki"), std::string::npos);
  }
}

// A return of zeros still writes the tax to pay; pairs whose sum is 0 are
// left out, the others written whole.
TEST_F(Vat8Outputs, AZeroReturnWritesTheTaxToPay) {
  Kind(8, 2019, 3);
  SetV(O(3), 100);  // a base without its tax
  SetV(O(9), 50);
  SetV(O(10), -50);  // a pair summing to 0
  Dated();
  std::string xml = Export(8, 3);
  EXPECT_EQ(Boxes(xml), (std::vector<int>{12, 13, 23, 30})) << xml;
  EXPECT_EQ(Value(xml, "P_13"), "0");
  EXPECT_EQ(Value(xml, "P_23"), "0");
  EXPECT_EQ(Value(xml, "P_30"), "2019-04-10");
}

// The subject by edition: VAT-8(10) a person without prefixes and without
// the birth date, VAT-8(11) every element with "etd:" and the birth date;
// VAT-8(8) a firm with its REGON, VAT-8(9) a firm plain without it.
TEST_F(Vat8Outputs, TheSubjectOfEachEdition) {
  Person(true);
  Kind(8, 2020, 9);
  Dated();
  std::string xml = Export(8, 9);
  EXPECT_NE(xml.find("<OsobaFizyczna>\n\t\t\t<NIP>5250001009</NIP>\n\t\t\t<ImiePierwsze>Jan</ImiePierwsze>"),
            std::string::npos)
      << xml;
  EXPECT_EQ(xml.find("DataUrodzenia"), std::string::npos);
  Kind(8, 2020, 10);
  Dated();
  xml = Export(8, 10);
  EXPECT_NE(xml.find("<etd:OsobaFizyczna>"), std::string::npos) << xml;
  EXPECT_EQ(Value(xml, "etd:ImiePierwsze"), "Jan");
  EXPECT_EQ(Value(xml, "etd:DataUrodzenia"), "1970-01-15");

  Person(false);
  Kind(8, 2018, 3);
  Dated();
  xml = Export(8, 3);
  EXPECT_NE(xml.find("<etd:OsobaNiefizyczna>"), std::string::npos) << xml;
  EXPECT_EQ(Value(xml, "etd:REGON"), "012345678");
  Kind(9, 2019, 3);
  Dated();
  xml = Export(9, 3);
  EXPECT_NE(xml.find("<OsobaNiefizyczna>\n\t\t\t<NIP>5250001009</NIP>\n\t\t\t<PelnaNazwa>Firma Testowa</PelnaNazwa>"),
            std::string::npos)
      << xml;
  EXPECT_EQ(xml.find("REGON"), std::string::npos);
}

// The first filing is registered under the return's kind with number 0 and
// its row kept in M01; the correction after it is numbered 1, written as a
// correction with the ORD-ZU of the record.
TEST_F(Vat8Outputs, TheRegisterRowAndTheCorrection) {
  Kind(9, 2019, 3);
  Dated();
  std::string xml = Export(9, 3);
  EXPECT_EQ(Value(xml, "CelZlozenia poz=\"P_7\""), "1") << xml;
  EXPECT_EQ(RegisterRows(), (std::vector<std::string>{"20|2019|3|1|0|VAT-9M 2019-03(0) Firma Testowa.xml|"}));
  EXPECT_EQ(V(M(1)), 1);
  EXPECT_EQ(xml.find("Zalaczniki"), std::string::npos);

  MarkSent(1);
  SetVat7Mark(&TaxVatReturns, A(1), '2');
  SetVat7Mark(&TaxVatReturns, A(3), 'T');
  SetVat7Text(&TaxVatReturns, I(3), Utf8ToCodePage("Błędna kwota importu").c_str());
  Write();
  Key(kKeyEnter);  // the end of the export
  RunScreen([] { WriteVat9mXml(1); });
  const std::string second = (fs::current_path() / "VAT-9M 2019-03(1) Firma Testowa.xml").string();
  ASSERT_TRUE(fs::exists(second)) << AllShots();
  xml = quiltest::ReadFile(second);
  EXPECT_EQ(Value(xml, "CelZlozenia poz=\"P_7\""), "2");
  EXPECT_EQ(RegisterRows().size(), 2u);
  EXPECT_EQ(RegisterRows().back(), "20|2019|3|2|1|VAT-9M 2019-03(1) Firma Testowa.xml|");
  EXPECT_EQ(V(M(1)), 2);
  EXPECT_NE(xml.find("<zzu:P_13>Błędna kwota importu</zzu:P_13>"), std::string::npos) << xml;
  EXPECT_LT(xml.find("</Pouczenia>"), xml.find("<Zalaczniki>"));
  EXPECT_LT(xml.find("</Zalaczniki>"), xml.find("</Deklaracja>"));
  EXPECT_STREQ(Vat8XmlFileName(101, 2019, 3), "VAT-8 2019-03(1) Firma Testowa.xml");
}

// Without the date of completion the return is not filled in: no file, no
// register row.
TEST_F(Vat8Outputs, AReturnWithoutItsDateIsNotExported) {
  Kind(8, 2019, 3);
  RunScreen([] { WriteVat8Xml(0); });
  EXPECT_EQ(Shown("Deklaracja niewypełniona !"), 1) << AllShots();
  EXPECT_TRUE(XmlFiles().empty());
  EXPECT_TRUE(RegisterRows().empty());
}

// The printed page: the values at the slots of the edition, REGON only on
// the first edition, the tax reduction's X from the second; on a
// pre-printed blank an e-mail address too long for one line takes two.
TEST_F(Vat8Outputs, ThePrintedPageOfEachEdition) {
  const std::string mail = "ksiegowosc.dzialu.podatkow@firma-testowa.pl";  // 43 characters
  struct Case {
    int kind, year, month;
    int regonRow, reductionRow;  // 0: none
  } cases[] = {{8, 2018, 6, 18, 0}, {8, 2019, 3, 0, 43}, {9, 2018, 6, 18, 0}, {9, 2019, 3, 0, 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.year));
    Kind(c.kind, c.year, c.month);
    FillAll(c.kind);
    SetVat7Text(&TaxVatReturns, D(1), "5250001009");
    SetVat7Text(&TaxVatReturns, D(2), "012345678");
    SetVat7Mark(&TaxVatReturns, A(2), '1');
    SetVat7Text(&TaxVatReturns, H(2), mail.c_str());
    std::vector<char> text(129 * 63), values(129 * 63);
    ASSERT_EQ(FillVat8PrintPage(c.kind, 0, 0, 0, text.data(), values.data()), 0);
    EXPECT_EQ(At(values, 129, 5, 46, 10), "5250001009");
    EXPECT_EQ(At(text, 129, 5, 3, 10), "1. Identyf");
    EXPECT_EQ(At(values, 129, 21, 84, 10), "        10");  // O01, whole złoty
    EXPECT_EQ(At(values, 129, 11, 7, 1), "X");              // a filing
    EXPECT_EQ(At(values, 129, 13, 7, 1), "X");              // not a natural person
    const std::string all(values.begin(), values.end());
    EXPECT_EQ(all.find("012345678") != std::string::npos, c.regonRow != 0);
    if (c.regonRow) EXPECT_EQ(At(values, 129, c.regonRow, 15, 9), "012345678");
    if (c.reductionRow) EXPECT_EQ(At(values, 129, c.reductionRow, 7, 1), "X");
    if (c.reductionRow) EXPECT_NE(all.find(mail), std::string::npos);

    std::vector<char> blank(79 * 63), over(79 * 63);
    ASSERT_EQ(FillVat8PrintPage(c.kind, 1, 2, 3, blank.data(), over.data()), 0);
    EXPECT_EQ(std::string(blank.begin(), blank.end()), std::string(79 * 63, ' '));
    EXPECT_EQ(At(over, 79, 5 + 2, 20 + 3, 10), "5250001009");  // shifted 2 rows, 3 columns
    if (c.reductionRow) {
      const int row = c.kind == 8 ? 49 + 2 : 39 + 2;
      EXPECT_EQ(At(over, 79, row, 33, 27), "ksiegowosc.dzialu.podatkow@");
      EXPECT_EQ(At(over, 79, row + 1, 33, 16), "firma-testowa.pl");
    }
  }
}

// The order of the month's tax: the amount to pay, "19M03", the form's
// symbol and its title with the month in small letters.
TEST_F(Vat8Outputs, ThePaymentOrderOfTheMonth) {
  struct Case {
    int kind;
    int16_t toPay;
  } cases[] = {{8, O(14)}, {9, O(9)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Kind(c.kind, 2019, 3);
    SetV(c.toPay, 420);
    Write();
    Key(kKeyF2);   // the order saved
    Key(kKeyEsc);  // no print
    RunScreen([&] { c.kind == 9 ? Vat9mPaymentOrder(3) : Vat8PaymentOrder(3); });
  }
  EXPECT_EQ(DbfRows(Yearly("Q5PLEW", 2019), "KWO,DEK,SYP,TY1"),
            (std::vector<std::string>{"420.0|19M03|VAT-8|VAT-8 za marzec 2019",
                                      "420.0|19M03|VAT-9M|VAT-9M za marzec 2019"}))
      << AllShots();
}

}  // namespace
