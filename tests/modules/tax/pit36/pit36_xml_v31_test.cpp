// The PIT-36 e-declaration of 2023 and later over a computed return: the
// file xmllint reads (namespace, header, boxes and their modes, the PIT/D
// attachment inside), the register row and the return's marks, the 2024
// edition, a correction with ORD-ZU, a PESEL as the taxpayer's identifier,
// and the refusals that write and register nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/text/codepage.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/pit36/xml/pit36_xml_v31.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_export_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
namespace fs = std::filesystem;

class Pit36XmlV31 : public pit36test::Pit36Export {
 protected:
  // The fixture return of the year, computed: business revenue 200000 and
  // costs 80000, twelve months of 1000 due and paid, 18000 contributions.
  void FixtureReturn(int year, const char* identifier = "5260001246") {
    ClosePit36ReturnTables();
    SetYear(year);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    AddReturn(1);
    Put(kPit36Return, "L01", year);
    Put(kPit36Return, "A01", "1");
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "A03", "N");
    Put(kPit36Return, "D01", identifier);
    Put(kPit36Return, "F01", "KOWALSKI");
    Put(kPit36Return, "E01", "JAN");
    Put(kPit36Return, "DA1", "19800101");  // the attachments' person blocks require it
    Put(kPit36Return, "E09", "NNNNNNNNNNNNNNNNNNNN");
    Put(kPit36Return, "E10", "NNNNNNNNNNNNNNNNNNNN");
    Put(kPit36Return, "D03", "NNNNNNNNNNNNN");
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
    Put(kPit36Supplement, "O254", 18000.0);
    Write(kPit36Supplement);
    GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
    ComputePit36(0);
    for (Pit36Table t : {kPit36Return, kPit36Amounts, kPit36Continuation, kPit36Supplement}) Write(t);
  }
  // The export under the default name, its closing window answered.
  void Export() {
    Key(kKeyEnter);
    RunScreen([] { WritePit36XmlV31(1); });
  }
  // A refused export: its warning answered.
  void Refused() {
    RunScreen([] { WritePit36XmlV31(1); });
  }
};

TEST_F(Pit36XmlV31, TheFixtureReturnOf2023IsWrittenRegisteredAndMarked) {
  FixtureReturn(2023);
  Export();
  UseRegisteredFile();
  EXPECT_EQ(fileName, "PIT-36 2023(0) KOWALSKI JAN.xml");
  EXPECT_EQ(Q("namespace-uri(/*)"), "http://crd.gov.pl/wzor/2023/11/10/12988/");
  const std::string head = "/*/*[local-name()='Naglowek']/*[local-name()='";
  EXPECT_EQ(Q("string(" + head + "KodFormularza']/@kodSystemowy)"), "PIT-36 (31)");
  EXPECT_EQ(Q("string(" + head + "KodFormularza']/@kodPodatku)"), "PIT");
  EXPECT_EQ(Q("string(" + head + "KodFormularza']/@rodzajZobowiazania)"), "Z");
  EXPECT_EQ(Q("string(" + head + "KodFormularza']/@wersjaSchemy)"), "1-1E");
  EXPECT_EQ(Q("string(" + head + "WariantFormularza'])"), "31");
  EXPECT_EQ(Q("string(" + head + "CelZlozenia'])"), "1");
  EXPECT_EQ(Q("string(" + head + "CelZlozenia']/@poz)"), "P_10");
  EXPECT_EQ(Q("string(" + head + "Rok'])"), "2023");
  EXPECT_EQ(Q("string(" + head + "KodUrzedu'])"), "1207");
  EXPECT_EQ(Q("string(//*[local-name()='Podmiot1']//*[local-name()='NIP'])"), "5260001246");
  EXPECT_EQ(Q("count(//*[local-name()='Podmiot2'])"), "0");
  const struct {
    const char* element;
    const char* value;
  } boxes[] = {{"P_89", "120000.00"}, {"P_91", "12000"},   {"P_286", "8640.00"}, {"P_296", "8640"},
               {"P_299", "3360.00"},  {"P_425", "3360.00"}, {"P_329", "1000"},    {"P_87", "200000.00"}};
  for (const auto& b : boxes) EXPECT_EQ(Box(b.element), b.value) << b.element;
  for (const char* absent : {"P_298", "P_423", "P_8", "P_11", "P_135", "P_500"})
    EXPECT_FALSE(Has(absent)) << absent;
  EXPECT_EQ(Register("KDE,ROK,NRK,CEL"), std::vector<std::string>{"14|2023|0|1"});
  EXPECT_EQ(ReturnField("N49"), "1");
  EXPECT_EQ(ReturnField("A03"), "T");
}

TEST_F(Pit36XmlV31, AReturnOf2024IsWrittenInThe2024Edition) {
  FixtureReturn(2024);
  Export();
  UseRegisteredFile();
  EXPECT_EQ(Q("namespace-uri(/*)"), "http://crd.gov.pl/wzor/2024/10/29/13559/");
  EXPECT_EQ(Q("string(/*/*[local-name()='Naglowek']/*[local-name()='KodFormularza']/@wersjaSchemy)"), "3-0E");
  EXPECT_EQ(Q("string(/*/*[local-name()='Naglowek']/*[local-name()='Rok'])"), "2024");
}

// A correction: CelZlozenia 2, its kind and the ORD-ZU reasons; the 1.5 %
// amount with one decimal, the advances of part E whole.
TEST_F(Pit36XmlV31, ACorrectionWithItsReasonsAndTheRoundedBoxes) {
  FixtureReturn(2023, "85010112345");
  Put(kPit36Return, "A02", "2");
  Put(kPit36Return, "I05", "Błędna kwota przychodu");
  Put(kPit36Return, "O62", 123.45);
  Put(kPit36Return, "F09", "0000012345");
  Put(kPit36Continuation, "A21", "1");
  Put(kPit36Amounts, "O05", 1234.56);
  Put(kPit36Amounts, "O01", 5000.0);
  Write(kPit36Return);
  Write(kPit36Amounts);
  Write(kPit36Continuation);
  Export();
  UseRegisteredFile();
  EXPECT_EQ(Q("string(/*/*[local-name()='Naglowek']/*[local-name()='CelZlozenia'])"), "2");
  EXPECT_EQ(Box("P_11"), "1");
  EXPECT_EQ(Box("P_501"), "123.5");
  EXPECT_EQ(Box("P_81"), "1235");
  EXPECT_EQ(Q("string(//*[local-name()='Podmiot1']//*[local-name()='PESEL'])"), "85010112345");
  EXPECT_EQ(Q("count(//*[local-name()='Podmiot1']//*[local-name()='NIP'])"), "0");
  EXPECT_EQ(Q("count(//*[local-name()='Zalacznik_ORD-ZU'])"), "1");
  EXPECT_EQ(Register("KDE,NRK,CEL"), std::vector<std::string>{"14|1|2"});
}

// The PIT/D of the return inside Zalaczniki: without interest and housing
// expenses only part C, every box 0.00.
TEST_F(Pit36XmlV31, ThePitDOfTheReturnWithOnlyItsSavingPart) {
  FixtureReturn(2023);
  AppendBlank(&ReturnAttachmentsBinding);
  f4assign(Field(&ReturnAttachmentsBinding, "TYP"), "4");
  f4assign(Field(&ReturnAttachmentsBinding, "A01"), "P");
  f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), 1);
  f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), 1);
  f4assign(Field(&ReturnAttachmentsBinding, "H01"), "REMONT");
  f4assign_double(Field(&ReturnAttachmentsBinding, "O21"), 150);
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
  d4flush(ReturnAttachmentsBinding.table);
  Export();
  UseRegisteredFile();
  const std::string d = "//*[local-name()='Zalaczniki']/*[local-name()='Zalacznik_PIT_D']";
  EXPECT_EQ(Q("namespace-uri(" + d + ")"), "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2023/10/23/eD/PITD/");
  EXPECT_EQ(Q("string(" + d + "//*[local-name()='KodFormularza']/@kodSystemowy)"), "PIT/D (31)");
  EXPECT_EQ(Q("string(" + d + "//*[local-name()='KodFormularza']/@kodPodatku)"), "PIT");
  EXPECT_EQ(Q("string(" + d + "//*[local-name()='KodFormularza']/@wersjaSchemy)"), "1-0E");
  std::string boxes;
  for (int n = 10; n <= 35; ++n) {
    const std::string e = d + "/*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_" + std::to_string(n) + "']";
    if (Q("count(" + e + ")") != "0") boxes += "P_" + std::to_string(n) + "=" + Q("string(" + e + ")") + " ";
  }
  EXPECT_EQ(boxes,
            "P_27=0.00 P_28=0.00 P_29=0.00 P_30=0.00 P_31=150.00 P_32=0.00 P_33=0.00 P_34=0.00 P_35=0.00 ");
  EXPECT_EQ(Q("count(" + d + "/*[local-name()='Podmiot2'])"), "0");
}

// A PIT/BR row is written from the taxpayer's main row (A01 'P', K01 1); a
// row that names no person and is nobody's main row gives no attachment,
// and a return with nothing else to attach has no Zalaczniki at all.
struct PitBRRowCase {
  const char* person;
  int k01;
  const char* attachments;  // how many Zalaczniki and Zalacznik_PIT_BR
};
std::ostream& operator<<(std::ostream& os, const PitBRRowCase& c) { return os << "'" << c.person << "' " << c.k01; }

class Pit36XmlV31PitBR : public Pit36XmlV31, public ::testing::WithParamInterface<PitBRRowCase> {};

TEST_P(Pit36XmlV31PitBR, IsWrittenOnlyFromAPersonsMainRow) {
  const PitBRRowCase& c = GetParam();
  FixtureReturn(2023);
  AppendBlank(&ReturnAttachmentsBinding);
  f4assign(Field(&ReturnAttachmentsBinding, "TYP"), "8");
  f4assign(Field(&ReturnAttachmentsBinding, "A01"), c.person);
  f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), 1);
  f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), 1);
  f4assign_long(Field(&ReturnAttachmentsBinding, "K01"), c.k01);
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
  d4flush(ReturnAttachmentsBinding.table);
  Export();
  UseRegisteredFile();
  EXPECT_EQ(Q("count(//*[local-name()='Zalaczniki'])"), c.attachments);
  EXPECT_EQ(Q("count(//*[local-name()='Zalacznik_PIT_BR'])"), c.attachments);
}

INSTANTIATE_TEST_SUITE_P(Rows, Pit36XmlV31PitBR,
                         ::testing::Values(PitBRRowCase{"P", 1, "1"}, PitBRRowCase{" ", 0, "0"}));

// The refusals: nothing written, nothing registered, the return unchanged.
// A filing sent whose receipt is not fetched yet is never written over: the
// export offers a correction, which is a row of its own; the sent row keeps
// its reference number.
TEST_F(Pit36XmlV31, ASentFilingWithoutItsReceiptIsNeverRewritten) {
  FixtureReturn(2023);
  Export();
  ASSERT_EQ(Register("NRK").size(), 1u);
  ASSERT_EQ(d4go(EFilingRegisterBinding.table, 1), 0);
  f4assign(Field(&EFilingRegisterBinding, "WYS"), "T");
  f4assign(Field(&EFilingRegisterBinding, "UPO"), "N");
  f4assign(Field(&EFilingRegisterBinding, "NRF"), "NR-2024-1");
  ASSERT_EQ(d4write(EFilingRegisterBinding.table, 1), 0);
  d4flush(EFilingRegisterBinding.table);
  GoToReturn(1);
  ASSERT_EQ(PositionPit36Return(), 7);
  Snap();
  Key('T');  // a correction
  Export();
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots()[0].find("Czy wyeksportować jako korektę?"), std::string::npos) << AllShots();
  EXPECT_EQ(Register("NRK,CEL,WYS,NRF,XNA"),
            (std::vector<std::string>{"0|1|T|NR-2024-1|PIT-36 2023(0) KOWALSKI JAN.xml",
                                      "1|2|||PIT-36 2023(1) KOWALSKI JAN.xml"}));
}

TEST_F(Pit36XmlV31, AReturnWithoutTheTaxpayersNipOrPeselIsRefusedAndNothingWritten) {
  FixtureReturn(2023, "");
  uitest::Snapshots().clear();
  uitest::Snap();
  Key(kKeyEnter);
  Refused();
  EXPECT_NE(AllShots().find("Brak NIP lub PESEL osoby:"), std::string::npos) << AllShots();
  EXPECT_NE(AllShots().find("JAN KOWALSKI"), std::string::npos) << AllShots();
  EXPECT_EQ(AllShots().find("Eksport zakończony."), std::string::npos) << AllShots();
  EXPECT_TRUE(Register("KDE").empty());
  EXPECT_NE(ReturnField("A03"), "T");
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
    EXPECT_NE(e.path().extension(), ".xml") << e.path();
}

// Every schema's person has a date of birth: a return whose taxpayer has
// none is refused naming him, and nothing is written or registered.
TEST_F(Pit36XmlV31, AReturnWithoutTheTaxpayersDateOfBirthIsRefused) {
  FixtureReturn(2023);
  Put(kPit36Return, "DA1", "");
  Write(kPit36Return);
  uitest::Snapshots().clear();
  uitest::Snap();
  Key(kKeyEnter);
  Refused();
  for (const char* line : {"Brak daty urodzenia osoby:", "JAN KOWALSKI", "Eksport zostanie przerwany."})
    EXPECT_NE(AllShots().find(line), std::string::npos) << line << "\n" << AllShots();
  EXPECT_EQ(AllShots().find("Eksport zakończony."), std::string::npos) << AllShots();
  EXPECT_TRUE(Register("KDE").empty());
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
    EXPECT_NE(e.path().extension(), ".xml") << e.path();
}

TEST_F(Pit36XmlV31, RefusalsWriteAndRegisterNothing) {
  FixtureReturn(2023);
  ExpectRefusals(2023, [] { WritePit36XmlV31(1); });
}

}  // namespace
