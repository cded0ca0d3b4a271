// A PIT-38 return: the computation's table of cases, a new return and a
// correction prepared from the partner card, the PIT/ZG amounts taken over
// and given back, and the e-declaration of 2023 and 2024 read by xmllint
// with its register row, the refusals that write nothing; the entry
// window typed on the headless console.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/codepage.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/list/attachment_editor.h"
#include "modules/tax/attachments/list/attachments_list.h"
#include "modules/tax/pit38/pit38_list.h"
#include "modules/tax/pit38/pit38_return.h"
#include "modules/tax/pit38/pit38_variants.h"
#include "modules/tax/pit38/pit38_window.h"
#include "modules/tax/pit38/pit38_xml.h"
#include "platform/keys.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"
#include "tests/modules/tax/declaration_xml.h"

namespace QUIL_FILE_SCOPE {

using Values = std::vector<std::pair<const char*, std::string>>;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

class Pit38 : public taxtest::ReturnTables, public taxtest::DeclarationXml {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    Partner({{"NAZ", "Kowalski"}, {"IM1", "Jan"}, {"NIP", "123-456-32-18"}, {"URZ", "1471"}, {"KRA", "Polska"},
             {"MIA", "Łódź"}, {"KOD", "90-001"}, {"NRD", "5"}, {"DAU", "19800101"}});
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    AppendBlank(&TaxOfficesBinding);
    f4assign_long(Field(&TaxOfficesBinding, "KOD"), 1471);
    f4assign(Field(&TaxOfficesBinding, "XML"), "1207");
    FldCopyString(Field(&TaxOfficesBinding, "NAZ"), Utf8ToCodePage("Urząd Skarbowy Łódź-Bałuty").c_str());
    ASSERT_EQ(d4write(TaxOfficesBinding.table, 1), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  }
  void TearDown() override {
    for (TableBinding* b : {&EFilingRegisterBinding, &PartnersBinding, &TaxOfficesBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
    ReturnTables::TearDown();
  }
  void Partner(const Values& values) {
    for (const auto& [name, value] : values) {
      DbfField* f = Field(&PartnersBinding, name);
      ASSERT_NE(f, nullptr) << name;
      if (f4type(f) == 'N')
        f4assign_double(f, std::stod(value));
      else
        FldCopyString(f, Utf8ToCodePage(value).c_str());
    }
    ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
  }
  // A new return of the year for the partner, current.
  void NewReturn(int year) {
    OpenAttachmentTables(year);
    ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
    ASSERT_EQ(NewPit38Return(), 0);
  }
  void Put(const Values& values) {
    for (const auto& [name, value] : values) {
      DbfField* f = Field(&AnnualReturnsBinding, name);
      ASSERT_NE(f, nullptr) << name;
      if (f4type(f) == 'N')
        f4assign_double(f, std::stod(value));
      else
        f4assign(f, Utf8ToCodePage(value).c_str());
    }
  }
  std::string Text(const char* name) {
    DbfField* f = Field(&AnnualReturnsBinding, name);
    if (!f) return "?";
    std::string s(f4ptr(f), f4len(f));
    s.erase(s.find_last_not_of(' ') + 1);
    return CodePageToUtf8(s);
  }
  double Amount(const char* name) { return f4double(Field(&AnnualReturnsBinding, name)); }
  void Save() {
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
    d4flush(AnnualReturnsBinding.table);
  }
  // A PIT/ZG row of the current return.
  void PitZG(const Values& values) {
    AppendBlank(&ReturnAttachmentsBinding);
    f4assign_char(Field(&ReturnAttachmentsBinding, "TYP"), kPit38PitZG);
    f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), 1);
    f4assign(Field(&ReturnAttachmentsBinding, "A01"), "P");
    f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), f4long(Field(&AnnualReturnsBinding, "REC")));
    for (const auto& [name, value] : values) {
      DbfField* f = Field(&ReturnAttachmentsBinding, name);
      ASSERT_NE(f, nullptr) << name;
      if (f4type(f) == 'N')
        f4assign_double(f, std::stod(value));
      else
        FldCopyString(f, Utf8ToCodePage(value).c_str());
    }
    ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
    d4flush(ReturnAttachmentsBinding.table);
    AppendBlank(&ReturnAttachmentDetailsBinding);
    f4assign_long(Field(&ReturnAttachmentDetailsBinding, "REK"), d4recno(ReturnAttachmentsBinding.table));
    ASSERT_EQ(d4write(ReturnAttachmentDetailsBinding.table, d4recno(ReturnAttachmentDetailsBinding.table)), 0);
    d4flush(ReturnAttachmentDetailsBinding.table);
  }
  void TakeOver(int32_t record) {
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, record), 0);
    ASSERT_EQ(TakeOverPit38Attachments(), 0);
  }
  // The export under the default name, its closing window answered.
  void Export(int32_t record) {
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, record), 0);
    uitest::Snapshots().clear();
    Snap();
    Key(kKeyEnter);
    RunScreen([] { WritePit38Xml(1); });
    shots = AllShots();
  }
  std::vector<std::string> Register(const char* fields) {
    d4flush(EFilingRegisterBinding.table);
    return DbfRows(dir->file("common") + "/Q5DEKL.DBF", fields);
  }
  void UseRegisteredFile() {
    const std::vector<std::string> rows = Register("XNA");
    ASSERT_EQ(rows.size(), 1u) << shots;
    UseFileUnder(dir->file(""), rows[0]);
  }
  void Country(const char* name, const char* code) {
    ASSERT_EQ(OpenCountriesTable(0), 0);
    AppendBlank(&CountriesBinding);
    FldCopyString(Field(&CountriesBinding, "KRA"), name);
    FldCopyString(Field(&CountriesBinding, "KKR"), code);
    ASSERT_EQ(d4write(CountriesBinding.table, d4recno(CountriesBinding.table)), 0);
    // Closed again: the country routine opens the table itself.
    d4close(CountriesBinding.table);
    CountriesBinding.table = nullptr;
  }
  // The issue's return: sales of securities, costs, losses of earlier
  // years, the flat-rate tax with the tax paid abroad.
  void IssueReturn() {
    NewReturn(2023);
    Put({{"O01", "25000.00"}, {"O02", "18000.00"}, {"O03", "1000.00"}, {"O04", "500.00"}, {"O09", "2000.00"},
         {"O12", "3000.00"}, {"O13", "1200.00"}, {"O14", "300.00"}});
    ComputePit38();
    Save();
  }

  std::string shots;
};

TEST_F(Pit38, ANewReturnTakesThePartnerCardAndACorrectionCarriesTheFirstReturnsData) {
  NewReturn(2023);
  EXPECT_EQ(Text("TYP"), "b");
  EXPECT_EQ(Text("A04"), "1");
  EXPECT_EQ(Text("A05"), "1");
  EXPECT_EQ(Amount("M01"), 19.0);
  EXPECT_EQ(Amount("M02"), 19.0);
  EXPECT_EQ(Text("B03"), "PLN");
  EXPECT_EQ(Text("B01"), "1207");
  EXPECT_EQ(Text("H02"), "Urząd Skarbowy Łódź-Bałuty");
  EXPECT_EQ(Text("F01"), "KOWALSKI");
  EXPECT_EQ(Text("E01"), "JAN");
  EXPECT_EQ(Text("F05"), "ŁÓDŹ");
  EXPECT_EQ(Text("B02"), "90-001");
  EXPECT_EQ(Text("D01"), "123-456-32-18");
  EXPECT_EQ(f4long(Field(&AnnualReturnsBinding, "REC")), 1);
  EXPECT_EQ(f4long(Field(&ReturnAmountsBinding, "REK")), 1);
  Put({{"F06", "0000000123"}, {"O26", "12.30"}, {"I01", "cel"}, {"A06", "T"}, {"I02", "uwagi"}});
  Save();
  ASSERT_EQ(NewPit38Return(), 0);
  EXPECT_EQ(Text("A04"), "2");
  EXPECT_EQ(Text("F06"), "0000000123");
  EXPECT_EQ(Amount("O26"), 12.30);
  EXPECT_EQ(Text("I01"), "cel");
  EXPECT_EQ(Text("A06"), "T");
  EXPECT_EQ(Text("I02"), "uwagi");
  EXPECT_EQ(f4long(Field(&AnnualReturnsBinding, "REC")), 2);
}

// A new return is numbered above the highest number kept (not by the count
// of rows, which repeats a live number once rows are gone), and one given up
// takes its amounts row with it.
TEST_F(Pit38, ANewReturnIsNumberedAboveTheHighestAndOneGivenUpLeavesNoAmountsRow) {
  NewReturn(2023);
  f4assign_long(Field(&AnnualReturnsBinding, "REC"), 5);
  f4assign_long(Field(&ReturnAmountsBinding, "REK"), 5);
  Save();
  ASSERT_EQ(d4write(ReturnAmountsBinding.table, d4recno(ReturnAmountsBinding.table)), 0);
  ASSERT_EQ(NewPit38Return(), 0);
  EXPECT_EQ(f4long(Field(&AnnualReturnsBinding, "REC")), 6);
  EXPECT_EQ(f4long(Field(&ReturnAmountsBinding, "REK")), 6);
  ASSERT_TRUE(DeleteNewPit38Return());
  d4flush(AnnualReturnsBinding.table);
  d4flush(ReturnAmountsBinding.table);
  EXPECT_EQ(DbfRows(data + "/Q5PDRR.DBF", "REC"), std::vector<std::string>{"5"});
  EXPECT_EQ(DbfRows(data + "/Q5PDRN.DBF", "REK"), std::vector<std::string>{"5"});
}

TEST_F(Pit38, APartnerWithoutNipIsIdentifiedByPeselAndWithoutOfficeGetsNone) {
  Partner({{"NIP", ""}, {"PES", "80010112345"}, {"URZ", "0"}});
  NewReturn(2023);
  EXPECT_EQ(Text("D01"), "80010112345");
  EXPECT_EQ(Text("B01"), "");
  EXPECT_EQ(Text("H02"), "");
}

struct ComputeCase {
  const char* what;
  Values given;
  Values expected;
};

class Pit38Compute : public Pit38, public ::testing::WithParamInterface<ComputeCase> {};

TEST_P(Pit38Compute, EveryCase) {
  NewReturn(2023);
  Put(GetParam().given);
  ComputePit38();
  for (const auto& [name, value] : GetParam().expected) EXPECT_DOUBLE_EQ(Amount(name), std::stod(value)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pit38Compute,
    ::testing::Values(
        ComputeCase{"the issue's return",
                    {{"O01", "25000.00"}, {"O02", "18000.00"}, {"O03", "1000.00"}, {"O04", "500.00"},
                     {"O09", "2000.00"}, {"O12", "3000.00"}, {"O13", "1200.00"}, {"O14", "300.00"}},
                    {{"O05", "26000.00"}, {"O06", "18500.00"}, {"O07", "7500.00"}, {"O08", "0"}, {"N01", "5500"},
                     {"O10", "1045.00"}, {"N02", "1045"}, {"O15", "1500.00"}, {"O16", "0"}, {"N03", "1500"},
                     {"O17", "285.00"}, {"N04", "285"}, {"O23", "1330.00"}, {"O24", "0"}}},
        ComputeCase{"a loss", {{"O01", "1000.00"}, {"O02", "1500.00"}},
                    {{"O07", "0"}, {"O08", "500.00"}, {"N01", "0"}, {"O10", "0"}}},
        ComputeCase{"half a złoty rounded up",
                    {{"O01", "10000.50"}, {"O02", "2000.00"}, {"O09", "3000.00"}},
                    {{"O07", "8000.50"}, {"O09", "3000.00"}, {"N01", "5001"}, {"O10", "950.19"}, {"N02", "950"}}},
        ComputeCase{"earlier losses cut to the income", {{"O01", "10000.50"}, {"O02", "2000.00"}, {"O09", "9000.00"}},
                    {{"O09", "8000.50"}, {"N01", "0"}, {"O10", "0"}}},
        ComputeCase{"virtual currencies with the PIT/ZG revenue",
                    {{"O12", "100.00"}, {"O29", "50.00"}, {"O13", "120.00"}},
                    {{"O15", "30.00"}, {"O16", "0"}, {"N03", "30"}, {"O17", "5.70"}}},
        ComputeCase{"their costs above the revenue", {{"O12", "100.00"}, {"O29", "50.00"}, {"O13", "200.00"}},
                    {{"O15", "0"}, {"O16", "50.00"}}},
        ComputeCase{"tax abroad above the flat-rate tax", {{"O20", "100.00"}, {"O21", "150.00"}},
                    {{"O21", "100.00"}, {"O22", "0"}}},
        ComputeCase{"advances above the taxes",
                    {{"O01", "1000.00"}, {"O19", "50.00"}, {"N05", "500"}},
                    {{"N02", "190"}, {"O23", "0"}, {"O24", "260.00"}}}));

TEST_F(Pit38, ThePitZGRowsAreTakenOverAndGivenBack) {
  IssueReturn();
  const int32_t record = d4recno(AnnualReturnsBinding.table);
  PitZG({{"O25", "1000.00"}, {"O26", "50.00"}});
  TakeOver(record);
  EXPECT_EQ(Amount("O27"), 1000.0);
  EXPECT_EQ(Amount("O28"), 50.0);
  EXPECT_EQ(Amount("K01"), 1.0);
  EXPECT_EQ(Amount("N01"), 6500.0);
  EXPECT_EQ(Amount("O10"), 1235.0);
  EXPECT_EQ(Amount("N02"), 1185.0);
  EXPECT_EQ(Amount("O23"), 1470.0);
  // The return on disk holds them too.
  d4flush(AnnualReturnsBinding.table);
  EXPECT_EQ(DbfRows(data + "/Q5PDRR.DBF", "O27,K01,O23"), std::vector<std::string>{"1000.0|1|1470.0"});
  // The row removed: the first figures again.
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
  d4delete(ReturnAttachmentsBinding.table);
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, 1), 0);
  TakeOver(record);
  for (const char* f : {"O27", "O28", "O29", "O30", "K01"}) EXPECT_EQ(Amount(f), 0.0) << f;
  EXPECT_EQ(Amount("N01"), 5500.0);
  EXPECT_EQ(Amount("O23"), 1330.0);
}

TEST_F(Pit38, TheReturnOf2023IsWrittenRegisteredAndMarked) {
  IssueReturn();
  Export(1);
  UseRegisteredFile();
  EXPECT_EQ(fileName, "PIT-38 2023(0) KOWALSKI JAN.xml");
  EXPECT_EQ(Register("KDE,ROK,OKR"), std::vector<std::string>{"27|2023|0"});
  d4flush(AnnualReturnsBinding.table);
  EXPECT_EQ(DbfRows(data + "/Q5PDRR.DBF", "N49,A01"), std::vector<std::string>{"1|T"});
  EXPECT_EQ(Q("namespace-uri(/*)"), "http://crd.gov.pl/wzor/2023/10/23/12948/");
  EXPECT_EQ(Head(L("KodFormularza")), "PIT-38");
  EXPECT_EQ(Head(L("KodFormularza") + "/@kodSystemowy"), "PIT-38 (16)");
  EXPECT_EQ(Head(L("KodFormularza") + "/@kodPodatku"), "PPW");
  EXPECT_EQ(Head(L("KodFormularza") + "/@rodzajZobowiazania"), "Z");
  EXPECT_EQ(Head(L("KodFormularza") + "/@wersjaSchemy"), "2-0E");
  EXPECT_EQ(Head(L("WariantFormularza")), "16");
  EXPECT_EQ(Head(L("CelZlozenia") + "/@poz"), "P_6");
  EXPECT_EQ(Head(L("CelZlozenia")), "1");
  EXPECT_EQ(Head(L("KodUrzedu")), "1207");
  EXPECT_EQ(Q("name(/*/" + L("Podmiot1") + "/*[1]/*[1])"), "etd:NIP");
  EXPECT_EQ(Q("string(/*/" + L("Podmiot1") + "//" + L("Miejscowosc") + ")"), "ŁÓDŹ");
  EXPECT_EQ(Parts(), "Naglowek;Podmiot1;PozycjeSzczegolowe;Pouczenia;");
  EXPECT_EQ(Boxes(),
            "P_20=25000.00;P_21=18000.00;P_22=1000.00;P_23=500.00;P_24=26000.00;P_25=18500.00;P_26=7500.00;"
            "P_28=2000.00;P_29=5500;P_30=19.00;P_31=1045.00;P_33=1045;P_34=3000.00;P_35=1200.00;P_36=300.00;"
            "P_37=1500.00;P_39=1500;P_40=19.00;P_41=285.00;P_43=285;P_49=1330.00;");
}

// With a PIT/ZG row: its revenue in box 22, its tax abroad in 32, the
// attachment inside; a correction with reasons carries its kind and ORD-ZU.
TEST_F(Pit38, APitZGAndACorrectionGoIntoTheAttachments) {
  IssueReturn();
  Put({{"A04", "2"}, {"A05", "1"}, {"I03", "Błędny przychód"}});
  Save();
  PitZG({{"F02", "Niemcy"}, {"B01", "DE"}, {"O25", "1000.00"}, {"O26", "50.00"}});
  TakeOver(1);
  Export(1);
  UseRegisteredFile();
  EXPECT_EQ(Head(L("CelZlozenia")), "2");
  EXPECT_EQ(Q("string(/*/" + L("PozycjeSzczegolowe") + "/" + L("P_7") + ")"), "1");
  EXPECT_EQ(Q("string(/*/" + L("PozycjeSzczegolowe") + "/" + L("P_22") + ")"), "2000.00");
  EXPECT_EQ(Q("string(/*/" + L("PozycjeSzczegolowe") + "/" + L("P_32") + ")"), "50.00");
  EXPECT_EQ(Q("string(/*/" + L("PozycjeSzczegolowe") + "/" + L("P_69") + ")"), "1");
  EXPECT_EQ(Q("count(/*/" + L("Zalaczniki") + "/" + L("Zalacznik_PIT_ZG") + ")"), "1") << Parts();
  EXPECT_EQ(Q("count(/*/" + L("Zalaczniki") + "/" + L("Zalacznik_ORD-ZU") + ")"), "1");
  EXPECT_EQ(Parts(), "Naglowek;Podmiot1;PozycjeSzczegolowe;Zalaczniki;Pouczenia;");
}

// A PIT/ZG typed in the editor without its country (P_7, which the schema
// requires): F2 stores it and says what the export needs; the export
// refuses the file naming the attachment, its row and the field, and writes
// no file and no register row.  With the country typed the file validates,
// the PIT/ZG against its own schema.
TEST_F(Pit38, APitZGWithoutItsCountryIsRefusedUntilTheCountryIsTyped) {
  IssueReturn();
  Country("NIEMCY", "DE");
  Snap();
  Type("ATLANTYDA");  // a name the countries table does not know: no code
  Key(kKeyF2);
  Key(kKeyEnter);  // "Nie znaleziono kodu kraju ATLANTYDA.", told once
  Snap();
  Key(kKeyEnter);  // what the export needs
  EXPECT_EQ(EditAttachmentAsTheList(0), kKeyF2);
  const std::string stored = AllShots();
  for (const char* line : {"Załącznik PIT/ZG nr 1: wypełnij pole",
                           "\"Państwo uzyskania dochodu\" (państwem z listy krajów, F4).",
                           "Bez niego e-deklaracja nie zostanie utworzona."})
    EXPECT_TRUE(maintest::Shows(stored, line)) << line << "\n" << stored;
  ASSERT_EQ(DbfRows(data + "/Q5PDRX.DBF", "TYP,LPO,F02,B01"), std::vector<std::string>{"b|1|ATLANTYDA|"});

  // The export: refused, no file, no register row.
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  uitest::Snapshots().clear();
  Snap();
  Key(kKeyEnter);  // the refusal
  RunScreen([] { WritePit38Xml(1); });
  const std::string refused = AllShots();
  for (const char* line : {"Załącznik PIT/ZG nr 1: wypełnij pole",
                           "\"Państwo uzyskania dochodu\" (państwem z listy krajów, F4).",
                           "Plik nie zostanie utworzony."})
    EXPECT_TRUE(maintest::Shows(refused, line)) << line << "\n" << refused;
  EXPECT_TRUE(XmlFilesUnder(dir->file("")).empty());
  EXPECT_TRUE(Register("XNA").empty());

  // The country typed from the list: the file validates.
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
  uitest::Snapshots().clear();
  Snap();           // entering the field tells nothing again
  Type("NIEMCY   ");
  Key(kKeyF2);
  EXPECT_EQ(EditAttachmentAsTheList(1), kKeyF2);
  EXPECT_EQ(AllShots().find("wypełnij pole"), std::string::npos) << AllShots();
  EXPECT_EQ(DbfRows(data + "/Q5PDRX.DBF", "TYP,LPO,F02,B01"), std::vector<std::string>{"b|1|NIEMCY|DE"});
  Export(1);
  UseRegisteredFile();
  const quiltest::XmlJudgement judged = quiltest::JudgeXmlFile(path);
  ASSERT_EQ(judged.validated.size(), 1u) << judged.errors;
  EXPECT_EQ(judged.validated[0].element, "Zalacznik_PIT_ZG");
  EXPECT_NE(judged.validated[0].schema.find("PIT_ZG(8)_Z38"), std::string::npos) << judged.validated[0].schema;
  EXPECT_EQ(Q("string(//" + L("Zalacznik_PIT_ZG") + "/" + L("PozycjeSzczegolowe") + "/" + L("P_7") + ")"), "DE");
}

// The country of a PIT/ZG: Enter on the empty field is refused once and
// the key that closes the refusal is the only one taken; a name not on the
// list is told once when it is stored, the next key goes to the next
// field, and coming back to the field tells nothing again; the name typed
// from the list then stores its code.
TEST_F(Pit38, TheCountryFieldTellsOnceAndLosesNoKey) {
  IssueReturn();
  Country("NIEMCY", "DE");
  Key(kKeyEnter);  // the empty country
  Snap();
  Key('x');        // closes the refusal
  Type("ATLANTYDA");
  Key(kKeyEnter);
  Snap();
  Key('x');        // closes the message
  Snap();
  Type("1000");    // the income of C.3.1
  Key(kKeyEnter);
  Key(kKeyUp);
  Key(kKeyUp);     // the country again
  Snap();
  Key(kKeyHome);
  Type("NIEMCY   ");
  Key(kKeyEnter);
  Key(kKeyF2);
  EXPECT_EQ(EditAttachmentAsTheList(0), kKeyF2);
  const std::vector<std::string>& shots = uitest::Snapshots();
  ASSERT_EQ(shots.size(), 4u) << AllShots();
  EXPECT_TRUE(maintest::Shows(shots[0], "Pole nie może być puste.")) << shots[0];
  EXPECT_TRUE(maintest::Shows(shots[1], "Nie znaleziono kodu kraju ATLANTYDA.")) << shots[1];
  EXPECT_FALSE(maintest::Shows(shots[2], "Nie znaleziono kodu kraju")) << shots[2];
  EXPECT_FALSE(maintest::Shows(shots[3], "Nie znaleziono kodu kraju")) << shots[3];
  EXPECT_TRUE(maintest::Shows(shots[3], "Państwo uzyskania dochodu (F4 - lista)  ATLANTYDA")) << shots[3];
  EXPECT_TRUE(maintest::Shows(shots[3], "Dochód                               1000.00")) << shots[3];
  EXPECT_EQ(DbfRows(data + "/Q5PDRX.DBF", "TYP,LPO,F02,B01,O25"), std::vector<std::string>{"b|1|NIEMCY|DE|1000.0"});
}

TEST_F(Pit38, AReturnOf2024IsVariant17WithItsAccountAndTheOrganisation) {
  NewReturn(2024);
  Put({{"O01", "100.00"}, {"O26", "2.00"}, {"F06", "0000000123"}, {"A06", "T"}, {"G02", "Jan Kowalski"},
       {"H03", "DE89 3704 0044 0532 0130 00"}, {"F07", "Niemcy"}, {"C03", "COBADEFF"}, {"A07", "T"}});
  ComputePit38();
  Save();
  ASSERT_EQ(OpenCountriesTable(0), 0);
  AppendBlank(&CountriesBinding);
  FldCopyString(Field(&CountriesBinding, "KRA"), "NIEMCY");
  FldCopyString(Field(&CountriesBinding, "KKR"), "DE");
  ASSERT_EQ(d4write(CountriesBinding.table, 1), 0);
  d4flush(CountriesBinding.table);
  Export(1);
  UseRegisteredFile();
  EXPECT_EQ(Q("namespace-uri(/*)"), "http://crd.gov.pl/wzor/2024/10/15/13539/");
  EXPECT_EQ(Head(L("KodFormularza") + "/@kodSystemowy"), "PIT-38 (17)");
  EXPECT_EQ(Head(L("KodFormularza") + "/@wersjaSchemy"), "1-0E");
  const std::string p = "/*/" + L("PozycjeSzczegolowe") + "/";
  EXPECT_EQ(Q("string(" + p + L("P_64") + ")"), "0000000123");
  EXPECT_EQ(Q("string(" + p + L("P_65") + ")"), "2.00");
  EXPECT_EQ(Q("string(" + p + L("P_67") + ")"), "1");
  EXPECT_EQ(Q("string(" + p + L("P_70") + ")"), "JAN KOWALSKI");
  EXPECT_EQ(Q("string(" + p + L("P_71A") + ")"), "DE");
  EXPECT_EQ(Q("string(" + p + L("P_73_2") + ")"), "COBADEFF");
  EXPECT_EQ(Q("string(" + p + L("P_72") + ")"), "PLN");
  EXPECT_EQ(Q("string(" + p + L("P_73_1") + ")"), "DE89370400440532013000");
  EXPECT_EQ(Q("string(" + p + L("P_74") + ")"), "1");
  EXPECT_EQ(Q("local-name(" + p + "*[last()])"), "P_74");
}

struct RefusalCase {
  const char* what;
  const char* office;
  const char* message;
};
class Pit38Refusals : public Pit38, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Pit38Refusals, NothingIsWrittenOrRegistered) {
  IssueReturn();
  Partner({{"URZ", GetParam().office}});
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  uitest::Snapshots().clear();
  Snap();
  Key(kKeyEnter);
  RunScreen([] { WritePit38Xml(1); });
  EXPECT_NE(AllShots().find(GetParam().message), std::string::npos) << AllShots();
  EXPECT_TRUE(Register("KDE").empty());
  EXPECT_TRUE(XmlFilesUnder(dir->file("")).empty());
  d4flush(AnnualReturnsBinding.table);
  EXPECT_EQ(DbfRows(data + "/Q5PDRR.DBF", "A01"), std::vector<std::string>{"N"});
}

INSTANTIATE_TEST_SUITE_P(Refusals, Pit38Refusals,
                         ::testing::Values(RefusalCase{"no office", "0", "Brak urzędu skarbowego wspólnika !"},
                                           RefusalCase{"an office without its code", "9999",
                                                       "Nie znaleziono kodu urzędu skarbowego."}));

}  // namespace

namespace QUIL_FILE_SCOPE {

// Deleting from the list: a receipted return is refused and keeps its
// register row; an unsent one goes with its amounts row and its register
// row.
TEST_F(Pit38, TheDeleteVetoFollowsTheFilingState) {
  IssueReturn();
  Export(1);
  ASSERT_EQ(Register("KDE").size(), 1u);
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  Put({{"A02", "T"}, {"A03", "T"}});
  Save();
  uitest::Snapshots().clear();
  Snap();
  Key(kKeyEnter);
  int veto = -1;
  RunScreen([&] { veto = Pit38DeleteHook(); });
  EXPECT_EQ(veto, 1);
  EXPECT_NE(AllShots().find("Deklaracja"), std::string::npos) << AllShots();
  d4flush(EFilingRegisterBinding.table);
  EXPECT_EQ(DbfRows(dir->file("common") + "/Q5DEKL.DBF", "KDE"), std::vector<std::string>{"27"});
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  Put({{"A02", "N"}, {"A03", "N"}});
  Save();
  EXPECT_EQ(Pit38DeleteHook(), 0);
  d4flush(ReturnAmountsBinding.table);
  d4flush(EFilingRegisterBinding.table);
  EXPECT_TRUE(DbfRows(data + "/Q5PDRN.DBF", "REK").empty());
  EXPECT_TRUE(DbfRows(dir->file("common") + "/Q5DEKL.DBF", "KDE").empty());
}

// The entry window on the headless console: the issue's return typed on
// its pages and saved with F2 (no print, no export), its computed figures
// as another program reads them.
TEST_F(Pit38, TheWindowTakesTheIssuesAmountsAndStoresTheComputation) {
  OpenAttachmentTables(2023);
  ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  Key(kKeyPgDn);
  for (const char* amount : {"25000,00", "18000.00", "1000", "500,00"}) {
    Type(amount);
    Key(kKeyEnter);
  }
  Type("2000");
  Key(kKeyEnter);
  Key(kKeyPgDn);
  for (const char* amount : {"3000,00", "1200", "300"}) {
    Type(amount);
    Key(kKeyEnter);
  }
  Snap();
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);  // the print's options
  Key(kKeyEsc);  // no e-declaration
  RunScreen([] { Pit38EntryWindow(*FindPit38Variant(2023), 0); });
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots().back().find("Podatek należny          285"), std::string::npos) << AllShots();
  d4flush(AnnualReturnsBinding.table);
  EXPECT_EQ(DbfRows(data + "/Q5PDRR.DBF", "TYP,O05,O06,O07,O08,N01,O10,N02,O15,O16,N03,O17,N04,O23,O24"),
            (std::vector<std::string>{
                "b|26000.0|18500.0|7500.0|0.0|5500|1045.0|1045|1500.0|0.0|1500|285.0|285|1330.0|0.0"}))
      << AllShots();
}

// The 1.5 % above the year's share of the tax is lowered to it with the
// maximum shown; an organisation's number is then required.
TEST_F(Pit38, TheWindowLowersTheOrganisationsShareAndRequiresItsNumber) {
  IssueReturn();
  for (int i = 0; i < 4; ++i) Key(kKeyPgDn);
  Key(kKeyEnter);  // art. 45 ust. 3c
  Type("25");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the maximum
  Key(kKeyEnter);  // the empty number
  Snap();
  Key(kKeyEnter);
  Type("123");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { Pit38EntryWindow(*FindPit38Variant(2023), 1); });
  const std::string shots = AllShots();
  EXPECT_NE(shots.find("Maksymalna kwota wynosi 19.90"), std::string::npos) << shots;
  EXPECT_NE(shots.find("Pole nie może być puste."), std::string::npos) << shots;
  EXPECT_EQ(Amount("O26"), 19.9);
  EXPECT_EQ(Text("F06"), "0000000123");
}

}  // namespace
