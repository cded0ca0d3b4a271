// The VAT-12 file of a month: its contents and the register row it gets,
// the versions of later exports, and a file cut short that is never
// registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/formatters.h"
#include "common/vat/vat_decl_sums.h"
#include "env/dbf/dbf_lock.h"
#include "env/io/folders.h"
#include "env/text/codepage.h"
#include "modules/tax/vat12/vat12_xml.h"
#include "tests/modules/tax/vat12/vat12_fixture.h"
#include "tests/support/held_table.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using namespace vat7f;
using maintest::Shows;
using vat7test::Set;

class Vat12File : public vat12test::Vat12Firm {
 protected:
  void SetUp() override {
    Vat12Firm::SetUp();
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    Set(TaxpayerBinding, "TLX", "1449");
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
    AddSales({{12, 10000, 400, "20250515"}}, true);
  }
  // May computed and written as F2 writes it.
  void ComputedMay() {
    Open(5);
    OpenSales();
    VatDeclSums sums{};
    ComputeVat12(&sums);
    SetVat7Text(Rec(), E(1), "601200300");
    ASSERT_EQ(d4write(TaxVatReturns.table, 5), 0);
  }
  // The file of the version in the current folder.
  std::string FileOf(int version) {
    return fs::current_path().string() + "/VAT-12 2025-05(" + std::to_string(version) + ") Firma Testowa.xml";
  }
  // The export with the default name, its boxes answered.
  std::string Export(std::initializer_list<int> answers = {kKeyEnter}) {
    return Answering(answers, [] { Vat12Xml(1); });
  }
  // The register's VAT-12 rows: version, purpose and file name.
  std::vector<std::string> RegisterRows() {
    std::vector<std::string> kept;
    std::string common = env->sharedDir;
    common.erase(common.find_last_not_of(' ') + 1);
    for (const std::string& r : DbfRows(common + "/Q5DEKL.DBF", "KDE,NRK,CEL,XNA"))
      if (r.rfind("21|", 0) == 0) kept.push_back(r);
    return kept;
  }
  static std::string Between(const std::string& xml, const std::string& tag) {
    const std::size_t open = xml.find("<" + tag);
    if (open == std::string::npos) return "<none>";
    const std::size_t from = xml.find('>', open) + 1;
    return xml.substr(from, xml.find("</", from) - from);
  }
  static int Count(const std::string& xml, const std::string& text) {
    int n = 0;
    for (std::size_t at = xml.find(text); at != std::string::npos; at = xml.find(text, at + 1)) ++n;
    return n;
  }
};

// Another station holds the e-filing register (its sending of a set runs):
// the file's row waits for it; given up, the user is told, the month is not
// marked exported and no message says it was.
TEST_F(Vat12File, AFileTheRegisterCouldNotTakeIsNotReportedDone) {
  ComputedMay();
  ASSERT_NE(EFilingRegisterBinding.table, nullptr);  // the screen's register, open
  std::string common = env->sharedDir, shots;
  common.erase(common.find_last_not_of(' ') + 1);
  {
    const quiltest::HeldByOtherStation other(common + "/Q5DEKL.DBF", s);
    shots = Export();
    EXPECT_EQ(quiltest::HeldByOtherStation::Waits(), 1);
  }
  EXPECT_TRUE(Has(shots, "Błąd aktualizacji kartoteki e-Deklaracji.")) << shots;
  EXPECT_FALSE(Has(shots, "wyeksportowane do pliku")) << shots;
  EXPECT_TRUE(RegisterRows().empty());
  EXPECT_EQ(Stored(2025, 5, "M01"), "None");
}

TEST_F(Vat12File, AComputedMonthIsWrittenWholeAndRegistered) {
  ComputedMay();
  const std::string shots = Export();
  EXPECT_TRUE(Has(shots, "Dane deklaracji VAT-12 wyeksportowane do pliku:")) << shots;
  const std::string path = FileOf(0);
  ASSERT_TRUE(fs::exists(path)) << shots;
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  std::string out;
  EXPECT_EQ(quiltest::Run("xmllint --noout '" + path + "' 2>&1", &out), 0) << out;
  const std::string xml = quiltest::ReadFile(path);
  EXPECT_NE(xml.find("<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2018/05/17/5378/\""), std::string::npos);
  EXPECT_NE(xml.find("kodSystemowy=\"VAT-12 (4)\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("wersjaSchemy=\"1-0E\""), std::string::npos) << xml;
  EXPECT_EQ(Between(xml, "WariantFormularza"), "4");
  EXPECT_NE(xml.find("<CelZlozenia poz=\"P_7\">1</CelZlozenia>"), std::string::npos) << xml;
  EXPECT_EQ(Between(xml, "Rok"), "2025");
  EXPECT_EQ(Between(xml, "Miesiac"), "5");
  EXPECT_EQ(Between(xml, "KodUrzedu"), "1449");
  EXPECT_EQ(Between(xml, "etd:NIP"), "5250001009");
  EXPECT_EQ(Between(xml, "etd:PelnaNazwa"), "Firma Testowa");
  EXPECT_EQ(Between(xml, "P_10"), "10000");
  EXPECT_EQ(Between(xml, "P_11"), "400");
  EXPECT_EQ(Between(xml, "P_12"), "<none>");
  EXPECT_EQ(Between(xml, "P_13"), "400");
  EXPECT_EQ(Between(xml, "P_14"), "<none>");
  EXPECT_EQ(Between(xml, "P_18"), "601200300");
  EXPECT_EQ(Between(xml, "P_19"), "2025-06-10");
  EXPECT_EQ(Count(xml, "Zalaczniki"), 0);
  ASSERT_EQ(RegisterRows().size(), 1u);
  EXPECT_EQ(RegisterRows()[0], "21|0|1|VAT-12 2025-05(0) Firma Testowa.xml");
  EXPECT_EQ(Stored(2025, 5, "M01"), "1");
}

// An unsent version is written over under its number; after it was sent
// the next export is the correction of the next version, and a correction
// carries its boxes 12 and 14 and its ORD-ZU explanation.
TEST_F(Vat12File, LaterExportsFollowTheRegistersVersions) {
  ComputedMay();
  Export();
  Export();
  ASSERT_EQ(RegisterRows().size(), 1u);
  EXPECT_EQ(Stored(2025, 5, "M01"), "1");
  // The version is sent and its receipt fetched.
  ASSERT_EQ(go_and_lock(EFilingRegisterBinding.table, 1), 0);
  f4assign(BoundField(&EFilingRegisterBinding, "WYS"), "T");
  f4assign(BoundField(&EFilingRegisterBinding, "UPO"), "T");
  ASSERT_EQ(write_and_unlock(EFilingRegisterBinding.table), 0);
  ASSERT_EQ(d4go(TaxVatReturns.table, 5), 0);
  SetVat7Mark(Rec(), A(1), '2');
  SetVat7Mark(Rec(), A(3), 'T');
  SetVat7Mark(Rec(), A(4), 'T');
  SetVat7Text(Rec(), I(3), "Błędna kwota usług"_cp);
  SetVat7Amount(Rec(), O(3), 150);
  SetVat7Amount(Rec(), O(4), 250);
  ASSERT_EQ(d4write(TaxVatReturns.table, 5), 0);
  Export();
  const std::string path = FileOf(1);
  ASSERT_TRUE(fs::exists(path));
  std::string out;
  EXPECT_EQ(quiltest::Run("xmllint --noout '" + path + "' 2>&1", &out), 0) << out;
  const std::string xml = quiltest::ReadFile(path);
  EXPECT_NE(xml.find("<CelZlozenia poz=\"P_7\">2</CelZlozenia>"), std::string::npos) << xml;
  EXPECT_EQ(Between(xml, "P_12"), "150");
  EXPECT_EQ(Between(xml, "P_13"), "250");
  EXPECT_EQ(Between(xml, "P_14"), "1");
  EXPECT_EQ(Count(xml, "<Zalaczniki>"), 1);
  EXPECT_EQ(Between(xml, "zzu:P_13"), "Błędna kwota usług");
  const auto rows = RegisterRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], "21|1|2|VAT-12 2025-05(1) Firma Testowa.xml");
  EXPECT_EQ(Stored(2025, 5, "M01"), "2");
}

// A disk that takes nothing: the export tells the write error and leaves
// neither a file nor a register row nor M01.
TEST_F(Vat12File, AFileCutShortIsNotRegistered) {
  ComputedMay();
  const std::string path = FileOf(0);
  fs::create_symlink("/dev/full", path + ".tmp");
  fs::create_symlink("/dev/full", path);
  const std::string shots = Export({});
  fs::remove(path + ".tmp");
  const bool left = fs::is_symlink(path);
  fs::remove(path);
  EXPECT_TRUE(left);
  EXPECT_FALSE(Has(shots, "Dane deklaracji VAT-12 wyeksportowane")) << shots;
  EXPECT_TRUE(Shows(ui->all(), "VAT-12 2025-05(0) Firma Testowa.xml.tmp")) << ui->all();
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(RegisterRows().empty());
  EXPECT_EQ(Stored(2025, 5, "M01"), "None");
}

TEST_F(Vat12File, AMonthNeverComputedIsNotExported) {
  Open(5);
  const std::string shots = Export();
  EXPECT_TRUE(Has(shots, "Deklaracja niewypełniona !")) << shots;
  EXPECT_FALSE(fs::exists(FileOf(0)));
  EXPECT_TRUE(RegisterRows().empty());
}

// The name part: the short name, else a natural person's surname and first
// name, else the first name line; cut to 36 characters and made safe.
TEST_F(Vat12File, TheFileNameTakesTheShortNameOrThePersonCut) {
  Open(5);
  EXPECT_EQ(std::string(Vat12FileName(103, 2025, 5)), "VAT-12 2025-05(3) Firma Testowa.xml");
  struct Case {
    const char *skn, *person, *surname, *first, *na1, *part;
  } cases[] = {
      {"Taxi/Bis", "N", "", "", "Firma Testowa", nullptr},
      {"", "T", "Nowak", "Jan", "Firma Testowa", "Nowak Jan"},
      {"", "N", "Nowak", "Jan", "Przedsiębiorstwo Przewozów Osobowych Taxi", "Przedsiębiorstwo Przewozów Osobowych"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skn);
    Set(TaxpayerBinding, "SKN", c.skn);
    Set(TaxpayerBinding, "FIZF", c.person);
    Set(TaxpayerBinding, "NAZF", c.surname);
    Set(TaxpayerBinding, "IM1F", c.first);
    Set(TaxpayerBinding, "NA1", Utf8ToCodePage(c.na1).c_str());
    const std::string part = c.part ? Utf8ToCodePage(c.part) : SafePathText(c.skn);
    EXPECT_EQ(std::string(Vat12FileName(0, 2025, 11)), "VAT-12 2025-11(0) " + part + ".xml");
  }
}

}  // namespace
