// The PIT-36 (29) e-declaration of 2021 over the computed fixture return:
// the file xmllint reads (head, boxes and their rules, the December group,
// no spouse), the register row and N49, the same number on a second export,
// the joint return's Podmiot2 and balance boxes, a correction with P_11 and
// ORD-ZU last, the income rows and the conditions of the rule table, and the
// refusals that write and register nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit36/compute/pit36_compute_v29.h"
#include "modules/tax/pit36/xml/pit36_xml_v29.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_export_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
namespace fs = std::filesystem;

class Pit36XmlV29 : public pit36test::Pit36Export {
 protected:
  void SetUp() override {
    Pit36Export::SetUp();
    ASSERT_EQ(d4go(TaxOfficesBinding.table, 1), 0);
    f4assign(Field(&TaxOfficesBinding, "XML"), "1435");
    ASSERT_EQ(d4write(TaxOfficesBinding.table, 1), 0);
  }
  // The computation's fixture: Kowalski Jan, a filing of 2021 in the manner
  // given, computed and written.
  void FixtureReturn(const char* manner = "1") {
    AddExampleReturn(1, manner);
    GoToReturn(1);
    Put(kPit36Return, "D01", "5260001246");
    Put(kPit36Return, "E09", "NNNNNNNNNNNNN");
    Put(kPit36Return, "E10", "NNNNNNNNNNNNN");
    if (manner[0] == '2') {
      Put(kPit36Return, "D02", "86020254321");
      Put(kPit36Return, "F05", "Kowalska");
      Put(kPit36Return, "E05", "Anna");
      Put(kPit36Return, "DA2", "19860202");  // every person block requires it
    }
    Write(kPit36Return);
    if (manner[0] == '2') {
      ASSERT_EQ(PositionPit36Return(), 7);
      Put(kPit36Amounts, "O44", 20000.0);
      Put(kPit36Amounts, "O45", 3000.0);
      Put(kPit36Amounts, "O48", 1500.0);
      Write(kPit36Amounts);
    }
    Recompute();
  }
  void Recompute() {
    GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
    ComputePit36V29(0);
    for (Pit36Table t : {kPit36Return, kPit36Amounts, kPit36Continuation, kPit36Supplement}) Write(t);
  }
  // The export in automatic mode, its closing window answered.
  void Export() {
    Key(kKeyEnter);
    RunScreen([] { EXPECT_EQ(WritePit36XmlV29(1), 0); });
  }
  // The names of the children of PozycjeSzczegolowe in the order written.
  std::string Positions() const {
    std::string names;
    const std::string xml = quiltest::ReadFile(path);
    for (std::size_t at = xml.find("<P_"); at != std::string::npos; at = xml.find("<P_", at + 1)) {
      const std::size_t end = xml.find_first_of(">/ ", at);
      names += xml.substr(at + 1, end - at - 1) + "\n";
    }
    return names;
  }
};

TEST_F(Pit36XmlV29, TheIndividualReturnIsWrittenWithItsBoxesAndRegistered) {
  FixtureReturn();
  Export();
  UseRegisteredFile();
  EXPECT_EQ(fileName, "PIT-36 2021(0) Kowalski Jan.xml");
  const std::string head = "/*/*[local-name()='Naglowek']/*[local-name()='";
  EXPECT_EQ(Q("namespace-uri(/*)"), "http://crd.gov.pl/wzor/2022/01/03/11192/");
  EXPECT_EQ(Q("string(" + head + "KodFormularza']/@kodSystemowy)"), "PIT-36 (29)");
  EXPECT_EQ(Q("string(" + head + "KodFormularza']/@wersjaSchemy)"), "1-0E");
  EXPECT_EQ(Q("string(" + head + "KodFormularza'])"), "PIT-36");
  EXPECT_EQ(Q("string(" + head + "WariantFormularza'])"), "29");
  EXPECT_EQ(Q("string(" + head + "CelZlozenia'])"), "1");
  EXPECT_EQ(Q("string(" + head + "Rok'])"), "2021");
  EXPECT_EQ(Q("string(" + head + "KodUrzedu'])"), "1435");
  EXPECT_EQ(Q("count(//*[local-name()='Podmiot2'])"), "0");
  EXPECT_EQ(Q("string(//*[local-name()='Podmiot1']//*[local-name()='NIP'])"), "5260001246");
  EXPECT_EQ(Q("string(//*[local-name()='Podmiot1']/@rola)"), "Podatnik");
  const struct {
    const char* element;
    const char* value;
  } boxes[] = {{"P_6", "1"},           {"P_67", "60000.00"},  {"P_68", "3000.00"},   {"P_69", "57000.00"},
               {"P_71", "4500"},       {"P_77", "120000.00"}, {"P_79", "70000.00"},  {"P_81", "12000"},
               {"P_125", "180000.00"}, {"P_127", "127000.00"}, {"P_128", "16500"},   {"P_204", "115000.00"},
               {"P_224", "0.00"},      {"P_280", "115000.00"}, {"P_283", "115000"},  {"P_284", "23818.86"},
               {"P_289", "23818.86"},  {"P_290", "4000.00"},   {"P_294", "19818.86"}, {"P_296", "19819"},
               {"P_298", "3319.00"},   {"P_329", "1000"},      {"P_350", "1000"},    {"P_408", "0.00"},
               {"P_421", "3319.00"},   {"P_300", "1000"},      {"P_318", "1000"},    {"P_337", ""}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.element);
    if (*b.value) {
      EXPECT_EQ(Box(b.element), b.value);
    } else {
      EXPECT_FALSE(Has(b.element));
    }
  }
  // Left out: the spouse's boxes, the zero December boxes, the other balance
  // box, the correction's kind, the exempt income without line 2 of C.
  for (const char* absent : {"P_299", "P_423", "P_336", "P_343", "P_11", "P_129", "P_8", "P_37", "P_60_1",
                             "P_74", "P_82", "P_191", "P_285", "P_509", "P_520", "P_523_1", "P_499"})
    EXPECT_FALSE(Has(absent)) << absent;
  // Months I-VI column by column within each month (the zero boxes left
  // out), December before the totals.
  const std::string order = Positions();
  EXPECT_NE(order.find("P_300\nP_318\nP_301\nP_319\nP_302"), std::string::npos) << order;
  EXPECT_NE(order.find("P_329\nP_350\nP_330"), std::string::npos) << order;
  EXPECT_EQ(Q("count(/*/*[local-name()='Zalaczniki'])"), "0");
  EXPECT_EQ(Q("string(/*/*[local-name()='Oswiadczenie'])"), "1");
  EXPECT_EQ(Q("string(/*/*[local-name()='Pouczenia'])"), "1");
  // One register row of kind 14 for 2021, its record number in N49; the
  // same number 0 on a second export before sending.
  const std::vector<std::string> rows = Register("KDE,ROK,NRK");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "14|2021|0");
  EXPECT_EQ(ReturnField("N49"), "1");
  EXPECT_NE(ReturnField("A03"), "T");
  Export();
  EXPECT_EQ(Register("KDE,ROK,NRK").size(), 1u);
  UseRegisteredFile();
  EXPECT_EQ(fileName, "PIT-36 2021(0) Kowalski Jan.xml");
}

TEST_F(Pit36XmlV29, AJointReturnWritesTheSpousesPartAndTheBalanceToRefund) {
  FixtureReturn("2");
  Export();
  UseRegisteredFile();
  EXPECT_EQ(Q("string(//*[local-name()='Podmiot2']/@rola)"), "Małżonek");
  EXPECT_EQ(Q("string(//*[local-name()='Podmiot2']//*[local-name()='PESEL'])"), "86020254321");
  EXPECT_EQ(Q("string(//*[local-name()='Podmiot2']//*[local-name()='Nazwisko'])"), "Kowalska");
  for (const auto& [element, value] : std::vector<std::pair<std::string, std::string>>{
           {"P_299", "610.00"}, {"P_423", "610.00"}, {"P_129", "20000.00"}, {"P_130", "3000.00"},
           {"P_131", "17000.00"}, {"P_133", "1500"}, {"P_283", "66000"}, {"P_284", "21389.76"}, {"P_296", "17390"}}) {
    SCOPED_TRACE(element);
    EXPECT_EQ(Box(element), value);
  }
  EXPECT_FALSE(Has("P_421"));
  EXPECT_FALSE(Has("P_298"));
}

TEST_F(Pit36XmlV29, ACorrectionWritesItsKindAndTheOrdZuLast) {
  FixtureReturn();
  Put(kPit36Return, "A02", "2");
  Put(kPit36Return, "I05", "BŁĄD W KWOCIE");
  Write(kPit36Return);
  Put(kPit36Continuation, "A21", "1");
  Write(kPit36Continuation);
  Export();
  UseRegisteredFile();
  EXPECT_EQ(Q("string(/*/*[local-name()='Naglowek']/*[local-name()='CelZlozenia'])"), "2");
  EXPECT_EQ(Box("P_11"), "1");
  EXPECT_EQ(Q("local-name(/*/*[local-name()='Zalaczniki']/*[last()])"), "Zalacznik_ORD-ZU");
  EXPECT_EQ(Q("string(//*[local-name()='Zalacznik_ORD-ZU']//*[local-name()='P_13'])"), "BŁĄD W KWOCIE");
}

// The conditions of the rule table: an income row with costs only writes its
// income as zero, a row without amounts nothing; the years of line 3 of C
// beside its flag; the transfer with one decimal; the proxy and the account.
TEST_F(Pit36XmlV29, TheRuleTableWritesEachBoxOnItsCondition) {
  FixtureReturn();
  Put(kPit36Amounts, "O15", 0.0);
  Put(kPit36Amounts, "O16", 700.0);  // business outside: costs only
  Write(kPit36Amounts);
  Put(kPit36Return, "E09", "TNNTNNNNNNNNT");
  Put(kPit36Return, "L02", 2019.0);
  Put(kPit36Return, "F09", "0000012345");
  Put(kPit36Return, "O62", 198.10);
  Put(kPit36Return, "I04", "Cel szczegółowy");
  Put(kPit36Return, "A15", "T");
  Put(kPit36Return, "A11", "1");
  Put(kPit36Return, "A12", "2");
  Put(kPit36Return, "H02", "ul. Polna 1");
  Put(kPit36Return, "H03", "00-950 Warszawa");
  Put(kPit36Return, "I11", "12 1020-1026 0000 0102 0312 3456");
  Put(kPit36Return, "I10", "Jan Kowalski");
  Write(kPit36Return);
  Put(kPit36Continuation, "A22", "T");
  Put(kPit36Continuation, "A23", "N");
  Write(kPit36Continuation);
  Recompute();
  Export();
  UseRegisteredFile();
  // Row 4: income box always (zero), the costs, no other row's boxes.
  EXPECT_EQ(Box("P_83"), "0.00");
  EXPECT_EQ(Box("P_84"), "700.00");
  EXPECT_EQ(Box("P_85"), "0.00");
  EXPECT_EQ(Box("P_87"), "0");
  for (const char* absent : {"P_74", "P_88", "P_95", "P_100", "P_107", "P_111", "P_115", "P_119"})
    EXPECT_FALSE(Has(absent)) << absent;
  EXPECT_EQ(Box("P_36"), "1");
  EXPECT_EQ(Box("P_42"), "1");
  EXPECT_EQ(Box("P_58"), "1");
  EXPECT_EQ(Box("P_60_1"), "2019");
  EXPECT_FALSE(Has("P_38"));
  EXPECT_EQ(Box("P_498"), "0000012345");
  EXPECT_EQ(Box("P_499"), "198.1");
  EXPECT_EQ(Box("P_501"), "1");
  EXPECT_EQ(Box("P_520"), "1");
  EXPECT_EQ(Box("P_521"), "2");
  EXPECT_EQ(Box("P_522"), "UL. POLNA 1 00-950 WARSZAWA");
  EXPECT_EQ(Box("P_523_1"), "1");
  EXPECT_FALSE(Has("P_523_2"));
  EXPECT_EQ(Box("P_524"), "JAN KOWALSKI");
  EXPECT_EQ(Box("P_527_1"), "12102010260000010203123456");
  EXPECT_FALSE(Has("P_525A"));
  const std::string order = Positions();
  EXPECT_NE(order.find("P_36\nP_42\nP_60_1\nP_58\n"), std::string::npos) << order;
}

TEST_F(Pit36XmlV29, RefusalsWriteAndRegisterNothing) {
  FixtureReturn();
  ExpectRefusals(2021, [] { WritePit36XmlV29(1); });
}

}  // namespace
