// The PIT-36 e-declaration of 2022 (variant 30) over the computed fixture
// return: the file xmllint reads (the 2022 namespace and header, the boxes
// under variant 30's numbers), part C in the form's order with the
// exemption year after box 40, the rental row of part E, the count and the
// embedded PIT/WZ (2) of the taxpayer, and the spouse's part of a joint
// return.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/text/convert.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/xml/pit36_xml_v31.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_export_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

class Pit36XmlV30 : public pit36test::Pit36Export {
 protected:
  // The fixture of 2022, computed: business revenue 200000 and costs
  // 80000, twelve months of 1000 due and paid, 18000 contributions.
  void FixtureReturn(const char* manner = "1") {
    ClosePit36ReturnTables();
    SetYear(2022);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    AddReturn(1);
    Put(kPit36Return, "L01", 2022);
    Put(kPit36Return, "A01", manner);
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "A03", "N");
    Put(kPit36Return, "D01", "5260001246");
    Put(kPit36Return, "F01", "KOWALSKI");
    Put(kPit36Return, "E01", "JAN");
    Put(kPit36Return, "DA1", "19800101");  // the attachments' person blocks require it
    if (std::string(manner) != "1") {
      // The spouse of a joint return, named as the file requires.
      Put(kPit36Return, "D02", "82031012348");
      Put(kPit36Return, "F05", "KOWALSKA");
      Put(kPit36Return, "E05", "ANNA");
      Put(kPit36Return, "DA2", "19820310");
    }
    Put(kPit36Return, "E09", "NNTNNNNNNNNNNNNNNNNN");
    Put(kPit36Return, "E10", "NNNNNNNNNNNNNNNNNNNN");
    Put(kPit36Return, "D03", "NNNNNNNNNNNNN");
    Put(kPit36Return, "D04", "NNNNNNNNNNNNN");
    Put(kPit36Return, "L02", 2020);
    Put(kPit36Return, "RWS", 1.0);
    Write(kPit36Return);
    AddRow(kPit36Amounts, 1);
    Put(kPit36Amounts, "O09", 200000.0);
    Put(kPit36Amounts, "O10", 80000.0);
    for (int n = 49; n <= 60; ++n) Put(kPit36Amounts, ("N" + std::to_string(n)).c_str(), 1000.0);
    Write(kPit36Amounts);
    AddRow(kPit36Continuation, 1);
    for (int n : {130, 131, 132, 133, 134, 135, 151, 152, 153, 154, 155, 156})
      Put(kPit36Continuation, ("N" + std::to_string(n)).c_str(), 1000.0);
    Write(kPit36Continuation);
    AddRow(kPit36Supplement, 1);
    Write(kPit36Supplement);
    GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
    Put(kPit36Return, "O09", 18000.0);
    ComputePit36(0);
    for (Pit36Table t : {kPit36Return, kPit36Amounts, kPit36Continuation, kPit36Supplement}) Write(t);
  }
  void Export() {
    Key(kKeyEnter);
    RunScreen([] { WritePit36XmlV30(1); });
  }
  // The element names of PozycjeSzczegolowe in the file's order.
  void ExportWithPitWZ(const char* manner, const char* person, const char* embedded);
  std::string Positions() {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::size_t from = all.find("PozycjeSzczegolowe>"), to = all.find("</PozycjeSzczegolowe>");
    std::string out;
    const std::regex open("<(P_[0-9A-Z_]+)>");
    const std::string part = all.substr(from, to - from);
    for (std::sregex_iterator i(part.begin(), part.end(), open), end; i != end; ++i)
      out += (out.empty() ? "" : " ") + (*i)[1].str();
    return out;
  }
};

TEST_F(Pit36XmlV30, TheFixtureReturnOf2022) {
  FixtureReturn();
  Export();
  UseRegisteredFile();
  EXPECT_EQ(fileName, "PIT-36 2022(0) KOWALSKI JAN.xml");
  EXPECT_EQ(Q("namespace-uri(/*)"), "http://crd.gov.pl/wzor/2022/12/06/11974/");
  const std::string head = "/*/*[local-name()='Naglowek']/*[local-name()='";
  EXPECT_EQ(Q("string(" + head + "KodFormularza']/@kodSystemowy)"), "PIT-36 (30)");
  EXPECT_EQ(Q("string(" + head + "KodFormularza']/@wersjaSchemy)"), "1-0E");
  EXPECT_EQ(Q("string(" + head + "WariantFormularza'])"), "30");
  EXPECT_EQ(Q("string(" + head + "Rok'])"), "2022");
  const struct {
    const char* element;
    const char* value;
  } boxes[] = {{"P_99", "200000.00"}, {"P_101", "120000.00"}, {"P_103", "12000"},  {"P_306", "8640.00"},
               {"P_316", "8640"},      {"P_319", "3360.00"},   {"P_445", "3360.00"}, {"P_349", "1000"},
               {"P_70_1", "2020"},     {"P_40", "1"}};
  for (const auto& b : boxes) EXPECT_EQ(Box(b.element), b.value) << b.element;
  for (const char* absent : {"P_117", "P_443", "P_8", "P_11", "P_151", "P_520", "P_538", "P_38"})
    EXPECT_FALSE(Has(absent)) << absent;
  EXPECT_EQ(Register("KDE,ROK,NRK,CEL"), std::vector<std::string>{"14|2022|0|1"});
  EXPECT_EQ(ReturnField("A03"), "T");
}

// Part C in the form's order, the exemption years after boxes 40 and 41;
// the rental row after the row of activity performed personally.
TEST_F(Pit36XmlV30, PartCAndTheRentalRowInTheFormsOrder) {
  FixtureReturn("2");
  Put(kPit36Return, "E09", "TNTNNNNNTNNNTNNNNNNN");
  Put(kPit36Return, "E10", "NNTNNNNNNNNNNNNNTNNN");
  Put(kPit36Return, "L03", 2019);
  Put(kPit36Amounts, "O68", 3000.0);
  Put(kPit36Amounts, "O20", 100.0);
  Put(kPit36Amounts, "O25", 10000.0);
  Put(kPit36Amounts, "O26", 2000.0);
  Put(kPit36Continuation, "O181", 500.0);
  ComputePit36(0);
  Write(kPit36Return);
  Write(kPit36Amounts);
  Write(kPit36Continuation);
  Export();
  UseRegisteredFile();
  const std::string all = Positions();
  const std::string c = all.substr(0, all.find("P_89") == std::string::npos ? all.size() : all.find("P_89"));
  EXPECT_NE(c.find("P_36 P_40 P_70_1 P_41 P_70_2 P_52 P_60 P_69"), std::string::npos) << c;
  EXPECT_NE(all.find("P_110 P_112 P_114 P_117 P_118 P_119 P_147"), std::string::npos) << all;
  EXPECT_EQ(Box("P_117"), "10500.00");
  EXPECT_EQ(Box("P_118"), "2000.00");
  EXPECT_EQ(Box("P_119"), "8500.00");
  EXPECT_NE(all.find("P_179 P_181"), std::string::npos) << all;
  EXPECT_EQ(Box("P_179"), "3000.00");
  EXPECT_EQ(Q("count(//*[local-name()='Podmiot2'])"), "1");
  EXPECT_EQ(Q("string(//*[local-name()='Podmiot2']//*[local-name()='PESEL'])"), "82031012348");
}

// A PIT/WZ row of group 1 with one entry: the count in P_538 and the
// attachment of 2022 inside Zalaczniki, the taxpayer's on a return filed
// alone, the spouse's on a joint one (and none of the spouse's filed alone).
void Pit36XmlV30::ExportWithPitWZ(const char* manner, const char* person, const char* embedded) {
  FixtureReturn(manner);
  Put(kPit36Return, "K10", 1.0);
  Write(kPit36Return);
  AppendBlank(&ReturnAttachmentsBinding);
  f4assign(Field(&ReturnAttachmentsBinding, "TYP"), "a");
  f4assign(Field(&ReturnAttachmentsBinding, "A01"), person);
  f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), 1);
  f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), 1);
  f4assign_long(Field(&ReturnAttachmentsBinding, "K01"), 1);
  f4assign(Field(&ReturnAttachmentsBinding, "I01"), "GAMMA SP. Z O.O.");
  f4assign(Field(&ReturnAttachmentsBinding, "D02"), "5213017228");
  f4assign(Field(&ReturnAttachmentsBinding, "I02"), "FV 12/2022");
  f4assign_double(Field(&ReturnAttachmentsBinding, "O01"), date4long("20220510"));
  f4assign_double(Field(&ReturnAttachmentsBinding, "O03"), 5000);
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
  d4flush(ReturnAttachmentsBinding.table);
  Export();
  UseRegisteredFile();
  EXPECT_EQ(Box("P_538"), "1");
  const std::string wz = "//*[local-name()='Zalaczniki']/*[local-name()='Zalacznik_PIT_WZ']";
  EXPECT_EQ(Q("count(" + wz + ")"), embedded);
  if (std::string(embedded) == "0") return;
  EXPECT_EQ(Q("namespace-uri(" + wz + ")"), "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/12/05/eD/PITWZ36/");
  EXPECT_EQ(Q("string(" + wz + "//*[local-name()='KodFormularza']/@kodSystemowy)"), "PIT/WZ (2)");
  EXPECT_EQ(Q("string(" + wz + "//*[local-name()='KodFormularza']/@wersjaSchemy)"), "2-0E");
  EXPECT_EQ(Q("count(" + wz + "//*[local-name()='P_B'])"), "1");
  EXPECT_EQ(Q("string(" + wz + "//*[local-name()='P_12'])"), "5000.00");
}

TEST_F(Pit36XmlV30, ThePitWZOfTheTaxpayerIsEmbedded) { ExportWithPitWZ("1", "P", "1"); }
TEST_F(Pit36XmlV30, ThePitWZOfTheSpouseIsEmbeddedInAJointReturn) { ExportWithPitWZ("2", "M", "1"); }
TEST_F(Pit36XmlV30, ThePitWZOfTheSpouseIsLeftOutFiledAlone) { ExportWithPitWZ("1", "M", "0"); }

}  // namespace
