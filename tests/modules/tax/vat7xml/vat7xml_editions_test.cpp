// The body of each VAT-7 edition: the order of its detailed positions with
// every box filled, the rules that leave boxes out (pairs, the refund term,
// the marks), the subject styles, the attachments, and xmllint's word on
// every file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/io/xml_writer.h"
#include "env/text/codepage.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/vat7xml/vat7_xml.h"
#include "tests/modules/tax/vat7xml/vat7xml_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using namespace vat7f;

class Vat7XmlEditions : public vat7xmltest::XmlFirm {
 protected:
  // Every field of every value the editions write: amounts 7, marks 'T',
  // texts and the date filled; the refund term 1.
  void FillAll() {
    VatReturnRecord* r = &Vat7Returns();
    for (int v = 0; v < kVvCount; ++v)
      for (int16_t f : {kVat7ValueFields[v].first, kVat7ValueFields[v].second}) {
        DbfField* field = f == kNone ? nullptr : Vat7Field(r, f);
        if (!field) continue;
        if (f4type(field) == 'N') SetVat7Amount(r, f, 7);
        else if (f4type(field) == 'D') SetVat7Text(r, f, "20190215");
        else if (f4len(field) == 1) SetVat7Mark(r, f, 'T');
        else SetVat7Text(r, f, "kontakt");
      }
    SetVat7Amount(r, K(2), 1);
  }
  // The body (with the attachments) of the return in the record for the
  // kind (1 VAT-7, 2 VAT-7K, 5 VAT-7D) and purpose into a file; its text.
  std::string Write(int variant, int kind, int purpose = 1) {
    const std::string path = (fs::path(dir->path()) / ("v" + std::to_string(variant) + "-" + std::to_string(kind) +
                                                       "-" + std::to_string(purpose) + ".xml"))
                                 .string();
    const Vat7Variant* form = Vat7VariantRecord(variant);
    EXPECT_NE(form, nullptr);
    XmlPrefixMode = 1;
    EXPECT_EQ(XmlOpen(path.c_str()), 1);
    if (variant == 6) WriteVat7XmlV6(kind, purpose, "1471", kind == 5);
    else if (variant >= 7) WriteVat7XmlV7to9(kind, variant, purpose, "1471");
    else WriteVat7XmlBody(form, kind, purpose, "1471");
    WriteVat7XmlAttachments(form, kind == 5 ? 1 : kind, static_cast<int>(Vat7Amount(&Vat7Returns(), MIE)), purpose);
    CloseDeclXml();
    EXPECT_EQ(XmlClose(), 0);
    XmlPrefixMode = 0;
    std::string out;
    EXPECT_EQ(WellFormed(path, &out), 0) << out;
    return quiltest::ReadFile(path);
  }
};

struct Edition {
  int variant, year, period, kind;
  std::vector<int> boxes;
  const char* root;
  const char* formCode;
};

// Every box filled, the boxes in the order of each edition's form: variant
// 3 the boxes 10 higher, the refund term 1 of the editions 7 to 9 with box
// 68 before box 62, the VAT-7D of edition 6 to box 81.
TEST_F(Vat7XmlEditions, EachEditionWritesItsBoxesInTheFormsOrder) {
  using V = std::vector<int>;
  const Edition editions[] = {
      {3, 2013, 1, 1, Range(20, 74), "/wzor/2013/01/17/1085/", "VAT-7 (13)"},
      {1, 2013, 4, 1, Join({Range(10, 63), V{68, 69}}), "/wzor/2013/04/09/1113/", "VAT-7 (14)"},
      {4, 2015, 7, 1, Join({Range(10, 67), V{71, 72}}), "/wzor/2015/09/04/2567/", "VAT-7 (15)"},
      {5, 2016, 1, 2, Join({Range(10, 68), V{72, 73}}), "/wzor/2016/01/18/3119/", "VAT-7K (10)"},
      {6, 2016, 8, 1, Join({Range(10, 69), V{73, 74}}), "/wzor/2016/08/05/3412/", "VAT-7 (17)"},
      {6, 2016, 8, 5, Join({Range(10, 76), V{80, 81}}), "/wzor/2016/08/05/3414/", "VAT-7D (8)"},
      {7, 2018, 7, 1, Join({Range(10, 58), V{68, 69}, Range(62, 67), V{71, 74, 75, 76}}), "/wzor/2018/08/27/5658/",
       "VAT-7 (18)"},
      {8, 2019, 1, 2, Join({Range(10, 58), V{68}, Range(62, 67), V{69, 72, 73, 74}}), "/wzor/2019/02/11/7012/",
       "VAT-7K (13)"},
      {9, 2019, 11, 1, Join({Range(10, 58), V{68}, Range(62, 67), V{69, 70, 73, 74, 75}}), "/wzor/2019/11/08/8836/",
       "VAT-7 (20)"},
  };
  for (const Edition& e : editions) {
    SCOPED_TRACE("variant " + std::to_string(e.variant) + " kind " + std::to_string(e.kind));
    Period(e.year, e.period, e.kind == 2 ? 2 : 1);
    FillAll();
    const std::string xml = Write(e.variant, e.kind);
    EXPECT_EQ(Boxes(xml), e.boxes) << xml;
    EXPECT_NE(xml.find(std::string("xmlns=\"http://crd.gov.pl") + e.root + "\""), std::string::npos) << xml;
    EXPECT_NE(xml.find(std::string("kodSystemowy=\"") + e.formCode + "\""), std::string::npos) << xml;
  }
}

// Pairs with only their second box set: edition 6 leaves them out (its
// boxes 13 and 14 stand alone), editions 7 to 9 write both; edition 7's second refund term asks
// about VAT-ZT (box 70) after the term, and a term outside 1 to 4 leaves
// box 57 alone; without a refund (box 57 at 0) no term box at all.
TEST_F(Vat7XmlEditions, PairsAndTheRefundTerm) {
  struct Case {
    int variant, year, period, term, refund;
    std::vector<int> boxes;
  } cases[] = {
      {6, 2016, 8, 1, 0, {14, 39, 41, 54, 57, 66, 67, 68, 69}},
      {7, 2018, 7, 1, 0, {13, 14, 17, 18, 41, 54, 56, 71}},
      {7, 2018, 7, 2, 5, {13, 14, 17, 18, 41, 54, 56, 57, 59, 70, 69, 71}},
      {8, 2019, 1, 5, 5, {13, 14, 17, 18, 41, 54, 56, 57, 69}},
      {9, 2019, 11, 4, 5, {13, 14, 17, 18, 41, 54, 56, 57, 61, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("variant " + std::to_string(c.variant) + " term " + std::to_string(c.term));
    Period(c.year, c.period);
    VatReturnRecord* r = &Vat7Returns();
    SetVat7Amount(r, O(4), 3);   // the second box of [P_13, P_14] only
    SetVat7Amount(r, O(8), 4);   // the same of [P_17, P_18]
    SetVat7Amount(r, O(43), c.refund);
    SetVat7Amount(r, O(72), 9);
    SetVat7Amount(r, K(2), c.term);
    SetVat7Mark(r, A(14), 'T');
    const std::string xml = Write(c.variant, 1);
    EXPECT_EQ(Boxes(xml), c.boxes) << xml;
  }
}

// The subject: a natural person of edition 9 without prefixes and without
// the birth date, of edition 8 with "etd:" and the birth date, a firm of
// edition 6 with its REGON, of editions 7 to 9 without it.
TEST_F(Vat7XmlEditions, TheSubjectOfEachStyle) {
  Period(2019, 11);
  Person(true);
  std::string xml = Write(9, 1);
  EXPECT_NE(xml.find("<OsobaFizyczna>"), std::string::npos) << xml;
  EXPECT_EQ(Value(xml, "ImiePierwsze"), "Jan");
  EXPECT_EQ(Value(xml, "Nazwisko"), "Kowalski");
  EXPECT_EQ(xml.find("DataUrodzenia"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("<etd:"), std::string::npos) << xml;

  Period(2019, 1);
  xml = Write(8, 1);
  EXPECT_NE(xml.find("<OsobaFizyczna>"), std::string::npos) << xml;
  EXPECT_EQ(Value(xml, "etd:ImiePierwsze"), "Jan");
  EXPECT_EQ(Value(xml, "etd:DataUrodzenia"), "1970-01-15");

  Person(false);
  xml = Write(8, 1);
  EXPECT_NE(xml.find("<OsobaNiefizyczna>"), std::string::npos) << xml;
  EXPECT_EQ(Value(xml, "PelnaNazwa"), "Firma Testowa");
  EXPECT_EQ(xml.find("REGON"), std::string::npos) << xml;

  Period(2016, 8);
  xml = Write(6, 1);
  EXPECT_NE(xml.find("<etd:OsobaNiefizyczna>"), std::string::npos) << xml;
  EXPECT_EQ(Value(xml, "etd:REGON"), "012345678");
  EXPECT_EQ(Value(xml, "Pouczenia"), "1");
}

// The attachments: VAT-ZZ and VAT-ZT with edition 6 when asked for, never
// VAT-ZZ with edition 8; VAT-ZD lists the rows of the return reported for
// the purpose written (a correction takes CDE 0 and 2, never 1), its sums
// in whole złoty; ORD-ZU with a correction's reason.
TEST_F(Vat7XmlEditions, TheAttachmentsOfAReturn) {
  Period(2016, 8);
  VatReturnRecord* r = &Vat7Returns();
  SetVat7Mark(r, A(7), 'T');
  SetVat7Mark(r, A(8), 'T');
  SetVat7Amount(r, O(43), 500);
  SetVat7Amount(r, O(44), 300);
  SetVat7Text(r, A(12), "25");
  std::string xml = Write(6, 1);
  EXPECT_NE(xml.find("<vzz:Wniosek_VAT-ZZ xmlns:vzz=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/08/03/eD/"
                     "VATZZ/\">"),
            std::string::npos)
      << xml;
  EXPECT_EQ(Value(xml, "vzz:P_9"), "500");
  EXPECT_EQ(Value(xml, "vzt:P_10"), "300");
  EXPECT_EQ(xml.find("Zalacznik_VAT-ZD"), std::string::npos);

  Period(2019, 1);
  r = &Vat7Returns();
  SetVat7Mark(r, A(7), 'T');
  SetVat7Mark(r, A(14), 'T');
  SetVat7Mark(r, A(1), '2');
  SetVat7Mark(r, A(15), 'T');
  SetVat7Text(r, I(3), Utf8ToCodePage("Błąd w kwocie").c_str());
  WriteReturn();
  BadDebt(1, 'M', 0, -100.40, -23.09, "FV/1");
  BadDebt(1, 'M', 1, -1000, -230, "FV/2");   // reported in the first filing only
  BadDebt(1, 'M', 2, -200.30, -46.07, "FV/3");
  BadDebt(2, 'M', 0, -9, -2, "FV/9");        // another month
  xml = Write(8, 1, 2);
  EXPECT_EQ(xml.find("Wniosek_VAT-ZZ"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<vzd:Zalacznik_VAT-ZD xmlns:vzd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2019/02/07/eD/"
                     "VATZD/\">"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<vzd:P_BD1>FV/1</vzd:P_BD1>"), std::string::npos);
  EXPECT_NE(xml.find("<vzd:P_BD1>FV/3</vzd:P_BD1>"), std::string::npos);
  EXPECT_NE(xml.find("<vzd:P_BF>100.40</vzd:P_BF>"), std::string::npos);
  EXPECT_NE(xml.find("<vzd:P_BB>Dłużnik</vzd:P_BB>"), std::string::npos);
  EXPECT_EQ(xml.find("FV/2"), std::string::npos);
  EXPECT_EQ(xml.find("FV/9"), std::string::npos);
  EXPECT_EQ(Value(xml, "vzd:P_BC"), "5260250274");
  EXPECT_EQ(Value(xml, "vzd:P_10"), "301");
  EXPECT_EQ(Value(xml, "vzd:P_11"), "69");
  EXPECT_NE(xml.find("ORD-ZU"), std::string::npos) << xml;
  EXPECT_NE(xml.find("Błąd w kwocie"), std::string::npos) << xml;
  EXPECT_LT(xml.find("</vzd:Zalacznik_VAT-ZD>"), xml.find("ORD-ZU"));
  EXPECT_LT(xml.find("</Zalaczniki>"), xml.find("</Deklaracja>"));
}

}  // namespace
