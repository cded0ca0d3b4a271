// The JPK_V7M and JPK_V7K files: each edition against its schema
// (xmllint), the register part against the rows table (an independent
// dbfread script), the e-filing register row and the export mark, the
// elements only one edition has, the corrections, and the refusals that
// write nothing.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "modules/tax/vat/vat7_list.h"
#include "tests/support/held_table.h"
#include "tests/modules/tax/jpkv7/jpkv7_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace jpkv7test;
using Rows = std::vector<std::string>;

class JpkXml : public JpkFirm {
 protected:
  // The month of the fixture: three sales (23 %, 8 % to a German buyer,
  // an internal document), a cash-method sale paid in half, a domestic
  // purchase and an intra-Community acquisition.
  void March2025() {
    AddSales({{.number = 1, .lines = {{1, 1000, 230}}},
              {.number = 2, .lines = {{2, 200, 16}}, .nip = "DE123456789", .country = "NIEMCY"},
              {.number = 3, .lines = {{1, 50, 11.5}}, .sort = "2"},
              {.kind = 7, .number = 4, .issued = "20250305", .sold = "20250305", .lines = {{1, 1000, 230}}}});
    AddPurchaseDocs({{.number = "Z/1/2025"}, {.number = "WNT/7", .lines = {{1, 1000, 230}}, .type = 2,
                                               .nip = "DE811907980"}});
    AddPayment(1, 4, "20250320", 615);
  }
  // The row of the e-filing register: kind, year, period, version, dates and file.
  Rows RegisterRows() {
    return DbfRows(Shared() + "/Q5DEKL.DBF", "KDE,ROK,OKR,NRK,ADA,RDA,XNA,WYS");
  }
  // The check script's ten numbers.
  std::vector<long> Check(const std::string& xml) {
    std::string out;
    const int rc = quiltest::Run("/usr/bin/python3 " + std::string(QUIL_SOURCE_DIR) +
                                     "/tests/modules/tax/jpkv7/jpkv7_check.py '" + RowsFile() + "' " +
                                     std::to_string(state.chosenMonth) + " " +
                                     std::to_string(state.chosenCorrection) + " '" + xml + "' 2>&1",
                                 &out);
    EXPECT_EQ(rc, 0) << out;
    std::istringstream in(out);
    std::vector<long> v;
    for (long x; in >> x;) v.push_back(x);
    return v;
  }
  std::string Status() { return Vat7Text(&Vat7Returns(), vat7f::B(2)); }
};

// ---- the monthly file of 2025 ----------------------------------------------------------------

TEST_F(JpkXml, March2025ValidatesMatchesItsRowsAndIsRegisteredOnce) {
  March2025();
  OpenJpk(3);
  std::string shots = Compute();
  EXPECT_TRUE(Has(shots, "Aktualizacja ewidencji VAT zakończona.")) << shots;
  EXPECT_TRUE(Has(shots, "sprzedaż dokumenty -     4")) << shots;
  EXPECT_TRUE(Has(shots, "zakupy   dokumenty -     2")) << shots;
  const std::string path = Export();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(fs::path(path).filename(), "JPK_V7M_2025-03_00_Firma_Testowa.XML");
  ValidXml(path, kSchemaV7M2);
  // Four sales rows and the acquisition; the domestic purchase and the acquisition.
  const std::vector<long> v = Check(path);
  ASSERT_EQ(v.size(), 10u);
  EXPECT_EQ(v[0], 5);
  EXPECT_EQ(v[2], 2);
  EXPECT_EQ(v[0], v[4]);
  EXPECT_EQ(v[2], v[5]);
  EXPECT_EQ(v[0], v[6]);
  EXPECT_EQ(v[1], v[7]);
  EXPECT_EQ(v[2], v[8]);
  EXPECT_EQ(v[3], v[9]);
  EXPECT_EQ(v[1], 23000 + 1600 + 1150 + 11500 + 23000);
  const std::string xml = quiltest::ReadFile(path);
  EXPECT_EQ(Element(xml, "P_19"), "1550");  // 1000 + 50 + half of the cash sale
  EXPECT_EQ(Element(xml, "KodKrajuNadaniaTIN"), "DE");
  EXPECT_EQ(Element(xml, "KodUrzedu"), "1402");
  EXPECT_EQ(RegisterRows(), (Rows{"104|2025|3|0|2025-03-01|2025-03-31|JPK_V7M_2025-03_00_Firma_Testowa.XML|"}));
  EXPECT_EQ(Status().substr(0, 1), "T");
  EXPECT_EQ(f4long(Vat7Field(&Vat7Returns(), vat7f::M(1))), 1);
  // Written again, the unsent file keeps its one row.
  Export();
  EXPECT_EQ(RegisterRows().size(), 1u);
}

// A firm that never opened the retail module has no receipt tables: the
// JPK_V7M of January 2026 is added through the list's " Dopisz " from its
// registers alone (one invoice of 1000.00 net at 23 %: P_19 and P_20),
// saved and exported; no receipt table is made.
TEST_F(JpkXml, AFirmWithoutReceiptTablesAddsAndExportsItsFileThroughTheList) {
  Year(2026);
  std::snprintf(env->workingDate, sizeof env->workingDate, "%s", "20260131");
  for (const char* stem : {"Q5PARO", "Q5PARE", "Q5PARA"}) {
    fs::remove(Yearly(stem, 2026));
    fs::remove(Yearly(stem, 2026).replace(Yearly(stem, 2026).size() - 3, 3, "MDX"));
  }
  AddSales({{.number = 1, .issued = "20260115", .sold = "20260115", .lines = {{1, 1000, 230}}}});
  OpenTables();
  uitest::Key('d');
  uitest::Key(kKeyEnter);  // January
  uitest::Key(kKeyF2);     // the share of taxed sales
  uitest::Key(kKeyEnter);  // the rows of January prepared
  uitest::Key(kKeyF2);     // the computed declaration saved
  uitest::Key('T');        // "Czy eksportować do pliku XML ?"
  uitest::Key(kKeyEnter);  // the file written
  uitest::Key(kKeyEsc);    // no print
  uitest::Key(kKeyEsc);    // no transfer order
  uitest::Key(kKeyEsc);    // the list
  RunScreen([] { Vat7ReturnsList(kJpkV7Family); });
  EXPECT_EQ(Shown("Brak pliku Q5PARO26.DBF. Deklaracja nie została obliczona."), 0) << AllShots();
  const std::string path = data + "/JPK_V7M_2026-01_00_Firma_Testowa.XML";
  ASSERT_TRUE(fs::exists(path)) << AllShots();
  const std::string xml = ValidXml(path, kSchemaV7M2);
  EXPECT_EQ(Element(xml, "P_19"), "1000") << xml;
  EXPECT_EQ(Element(xml, "P_20"), "230") << xml;
  EXPECT_EQ(RegisterRows(), (Rows{"104|2026|1|0|2026-01-01|2026-01-31|JPK_V7M_2026-01_00_Firma_Testowa.XML|"}));
  for (const char* stem : {"Q5PARO", "Q5PARE", "Q5PARA"}) EXPECT_FALSE(fs::exists(Yearly(stem, 2026))) << stem;
}

// February of a leap year ends on its 29th.
TEST_F(JpkXml, FebruaryOfALeapYearEndsOnThe29th) {
  Year(2024);
  AddSales({{.issued = "20240229", .sold = "20240229"}});
  OpenJpk(2);
  Prepare();
  ASSERT_FALSE(Export().empty());
  EXPECT_EQ(RegisterRows(), (Rows{"104|2024|2|0|2024-02-01|2024-02-29|JPK_V7M_2024-02_00_Firma_Testowa.XML|"}));
}

// ---- the editions ------------------------------------------------------------------------------

TEST_F(JpkXml, June2021IsOfTheFirstEditionWithItsSplitPaymentMarks) {
  Year(2021);
  AddSales({{.issued = "20210615", .sold = "20210615", .marks = "            T"}});
  AddPurchaseDocs({{.issued = "20210610", .received = "20210611", .split = "T"}});
  OpenJpk(6);
  Compute();
  const std::string path = Export();
  ASSERT_FALSE(path.empty());
  const std::string xml = ValidXml(path, kSchemaV7M1);
  EXPECT_NE(xml.find("kodSystemowy=\"JPK_V7M (1)\" wersjaSchemy=\"1-2E\""), std::string::npos);
  EXPECT_EQ(Element(xml, "WariantFormularzaDekl"), "21");
  EXPECT_EQ(Count(xml, "<MPP>1</MPP>"), 2);
}

TEST_F(JpkXml, AQuarterOf2021HasItsDeclarationInDecemberOnly) {
  Year(2021, true);
  AddSales({{.number = 1, .issued = "20211105", .sold = "20211105"},
            {.number = 2, .issued = "20211206", .sold = "20211206"}});
  OpenJpk(11);
  Prepare();
  const std::string november = Export(0);
  ASSERT_FALSE(november.empty());
  EXPECT_EQ(Status().substr(0, 1), "E");
  AddDeclarationRow(12, 0);
  StateFor(12, 0);
  Compute();
  const std::string december = Export(1);
  ASSERT_FALSE(december.empty());
  EXPECT_EQ(Status().substr(0, 1), "D");
  EXPECT_EQ(ValidXml(november, kSchemaV7K1).find("<Deklaracja>"), std::string::npos);
  const std::string xml = ValidXml(december, kSchemaV7K1);
  EXPECT_EQ(Element(xml, "Kwartal"), "4");
  EXPECT_EQ(Element(xml, "Miesiac"), "12");
  EXPECT_EQ(Element(xml, "WariantFormularzaDekl"), "15");
  EXPECT_EQ(Element(xml, "P_19"), "200");  // the quarter's two invoices
  EXPECT_EQ(RegisterRows(), (Rows{"105|2021|11|0|2021-11-01|2021-11-30|JPK_V7K_2021-11_00_Firma_Testowa.XML|",
                                  "105|2021|12|0|2021-12-01|2021-12-31|JPK_V7K_2021-12_00_Firma_Testowa.XML|"}));
}

TEST_F(JpkXml, AQuarterOf2025IsOfTheSecondEdition) {
  Year(2025, true);
  AddSales({{.number = 1, .issued = "20250610", .sold = "20250610"}});
  AddPurchaseDocs({{.issued = "20250601", .received = "20250602"}});
  OpenJpk(6);
  Compute();
  const std::string path = Export();
  ASSERT_FALSE(path.empty());
  const std::string xml = ValidXml(path, kSchemaV7K2);
  EXPECT_NE(xml.find("kodSystemowy=\"JPK_V7K (2)\" wersjaSchemy=\"1-0E\""), std::string::npos);
  EXPECT_EQ(Element(xml, "WariantFormularzaDekl"), "16");
  EXPECT_EQ(Element(xml, "Kwartal"), "2");
}

// P_540, P_560 and P_660 are elements of the second edition only: a return
// of 2021 with the A11 mark leaves P_660 out and names its refund term by
// the first edition's four; one of 2025 writes the 15-day term and P_660.
TEST_F(JpkXml, TheRefundTermsAndMarksOfOneEditionOnly) {
  for (int y : {2021, 2025}) {
    SCOPED_TRACE(y);
    Year(y);
    OpenJpk(3);
    SetBox(vat7f::O(43), 500);
    SetBox(vat7f::O(37), 500);
    SetBox(vat7f::O(42), 500);
    SetBox(vat7f::K(2), y == 2021 ? 1 : 5);
    SetVat7Mark(&Vat7Returns(), vat7f::A(11), 'T');
    WriteReturn();
    Prepare();
    std::string path;
    Answering({'T'}, [&] { path = Export(); });  // the register is empty
    ASSERT_FALSE(path.empty());
    const std::string xml = ValidXml(path, y == 2021 ? kSchemaV7M1 : kSchemaV7M2);
    EXPECT_EQ(Count(xml, "<P_540>1</P_540>"), y == 2021 ? 0 : 1);
    EXPECT_EQ(Count(xml, "<P_55>1</P_55>"), y == 2021 ? 1 : 0);
    EXPECT_EQ(Count(xml, "<P_660>1</P_660>"), y == 2021 ? 0 : 1);
    CloseAll();
    d4close_all(s);
    fs::remove(Yearly("Q5V7MC", y));
    fs::remove(Yearly("Q5V7JM", y));
  }
}

// A bad-debt correction of the sales carries its date in the second
// edition (the due date for a decrease) and only the mark in the first; a
// correction row without the date its sign needs is refused before any
// file is written.
TEST_F(JpkXml, TheBaseCorrectionOfABadDebtByEdition) {
  struct Case {
    int year;
    const char* due;
    const char* schema;
    const char* element;  // expected, or null for the refusal
  } cases[] = {{2025, "20240920", kSchemaV7M2, "<TerminPlatnosci>2024-09-20</TerminPlatnosci>"},
               {2021, "20200920", kSchemaV7M1, "<KorektaPodstawyOpodt>1</KorektaPodstawyOpodt>"},
               {2025, "", nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.due);
    Year(c.year);
    OpenJpk(3);
    AddBadDebts({{.due = c.due}});
    ASSERT_EQ(OpenBadDebtReliefTable(TaxOptions.vatDeclarationType, 0), 0);
    Prepare(1);
    if (c.element) {
      const std::string path = Export();
      ASSERT_FALSE(path.empty());
      EXPECT_NE(ValidXml(path, c.schema).find(c.element), std::string::npos);
    } else {
      std::string shots = Answering({kKeyEnter}, [&] { exported = ExportJpkV7Xml(3, 0, 1, 1, 1); });
      EXPECT_TRUE(Has(shots, "Korekta podstawy opodatkowania bez terminu")) << shots;
      EXPECT_EQ(exported, kJpkV7ExportFailed);
      EXPECT_EQ(RegisterRows(), Rows{});
    }
    CloseAll();
    d4close_all(s);
    for (const char* stem : {"Q5V7MC", "Q5V7JM"}) fs::remove(Yearly(stem, c.year));
    fs::remove(data + "/Q5VZNM.DBF");
    fs::remove(data + "/Q5VZNM.MDX");
    fs::remove(Shared() + "/Q5DEKL.DBF");
    fs::remove(Shared() + "/Q5DEKL.MDX");
  }
}

// ---- corrections ------------------------------------------------------------------------------

TEST_F(JpkXml, ACorrectionWithAnotherNameListsTheRowItsFormerVersionAndItsReversal) {
  AddSales({{.number = 1}, {.number = 2, .name = "Stara Nazwa"}});
  OpenJpk(3);
  Compute();
  ASSERT_FALSE(Export().empty());
  const Rows first = JpkRowsRead("KOR,NRD,NAZ,K20");
  // The second invoice's buyer renamed, and correction 1 of March.
  ASSERT_EQ(OpenSalesTable(year, 0, 1), 0);
  ASSERT_EQ(d4go(SalesBinding.table, 2), 0);
  Set(SalesBinding, "NA1", "Nowa Nazwa");
  ASSERT_EQ(d4write(SalesBinding.table, 2), 0);
  CloseVatRegisterTables();
  AddDeclarationRow(3, 1);
  StateFor(3, 1);
  Compute();
  std::string path;
  std::string shots = Answering({kKeyEnter}, [&] { path = Export(); });
  EXPECT_TRUE(Has(shots, "Eksport ewidencji  TAK")) << shots;
  EXPECT_TRUE(Has(shots, "Eksport deklaracji NIE")) << shots;
  ASSERT_FALSE(path.empty());
  const std::string xml = ValidXml(path, kSchemaV7M2);
  EXPECT_EQ(Element(xml, "LiczbaWierszySprzedazy"), "4");
  EXPECT_EQ(Element(xml, "PodatekNalezny"), "46.00");
  EXPECT_EQ(Count(xml, "<CelZlozenia poz=\"P_7\">2</CelZlozenia>"), 1);
  // The boxes are those of the first filing: the correction carries the register alone.
  EXPECT_EQ(Count(xml, "<Deklaracja>"), 0);
  EXPECT_EQ(Count(xml, "<NazwaKontrahenta>NOWA NAZWA</NazwaKontrahenta>"), 1);
  EXPECT_EQ(Count(xml, "<NazwaKontrahenta>STARA NAZWA</NazwaKontrahenta>"), 2);
  EXPECT_EQ(Count(xml, "<K_20>-23.00</K_20>"), 1);
  // The first filing's rows are as they were.
  Rows kept;
  for (const std::string& r : JpkRowsRead("KOR,NRD,NAZ,K20"))
    if (r[0] == '0') kept.push_back(r);
  EXPECT_EQ(kept, first);
}

TEST_F(JpkXml, ACorrectionWithoutChangesAsksBeforeItIsWritten) {
  AddSales({{}});
  OpenJpk(3);
  Compute();
  ASSERT_FALSE(Export().empty());
  AddDeclarationRow(3, 1);
  StateFor(3, 1);
  Compute();
  // The same boxes as the first filing.
  std::string shots = Answering({kKeyEnter, kKeyEsc}, [&] { exported = ExportJpkV7Xml(3, 1, 1, 1, 1); });
  EXPECT_TRUE(Has(shots, "Nie stwierdzono zmian pomiędzy korektą a złożeniem!")) << shots;
  EXPECT_EQ(exported, kJpkV7ExportFailed);
  EXPECT_EQ(RegisterRows().size(), 1u);
  shots = Answering({kKeyEnter, 'T'}, [&] { exported = ExportJpkV7Xml(3, 1, 1, 1, 1); });
  EXPECT_EQ(exported, kJpkV7ExportDone) << shots;
  EXPECT_EQ(RegisterRows().size(), 2u);
}

// Only a box of the declaration differs: the correction carries the
// declaration, and the register when the user lets it in.
TEST_F(JpkXml, ACorrectionOfTheBoxesAloneAsksForTheRegister) {
  AddSales({{}});
  OpenJpk(3);
  Compute();
  ASSERT_FALSE(Export().empty());
  AddDeclarationRow(3, 1);
  StateFor(3, 1);
  Compute();
  SetBox(vat7f::O(39), 120);  // the tax paid on stock (P_50)
  WriteReturn();
  for (int answer : {int(kKeyEsc), int('T')}) {
    SCOPED_TRACE(answer);
    std::string path;
    const std::string shots = Answering({kKeyEnter, answer}, [&] { path = Export(); });
    EXPECT_TRUE(Has(shots, "Eksport deklaracji TAK")) << shots;
    EXPECT_TRUE(Has(shots, "Eksport ewidencji  NIE")) << shots;
    EXPECT_TRUE(Has(shots, "Zmieniła się deklaracja.")) << shots;
    ASSERT_FALSE(path.empty());
    const std::string xml = ValidXml(path, kSchemaV7M2);
    EXPECT_EQ(Count(xml, "<Deklaracja>"), 1);
    EXPECT_EQ(Count(xml, "<P_50>120</P_50>"), 1) << xml;
    EXPECT_EQ(Count(xml, "<Ewidencja>"), answer == 'T' ? 1 : 0);
  }
}

// ---- refusals -------------------------------------------------------------------------------

TEST_F(JpkXml, RefusalsWriteNothing) {
  AddSales({{}});
  struct Case {
    const char* what;
    const char* status;
    bool withoutEmail;
    std::vector<int> keys;
    const char* shown;
    int result;
  } cases[] = {
      {"a file with its receipt", "TTT", false, {kKeyEnter}, "Plik JPK został już wysłany do M.F. i pobrano UPO!",
       kJpkV7ExportFailed},
      {"a sent file: no correction", "TT ", false, {kKeyEsc}, "Czy dopisać korektę?", kJpkV7ExportFailed},
      {"a sent file: a correction", "TT ", false, {'T'}, "Wysłanego pliku nie można zastąpić nowym.",
       kJpkV7CorrectionWanted},
      {"no e-mail", "   ", true, {kKeyEnter}, "Niewypełniony adres e-mail podatnika!", kJpkV7ExportFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenJpk(3, 0, c.status);
    if (c.withoutEmail) {
      Set(TaxpayerBinding, "EMA", "");
      ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    }
    Prepare();
    std::string shots;
    for (int key : c.keys) {
      uitest::Snap();
      uitest::Key(key);
    }
    const std::size_t before = uitest::Snapshots().size();
    RunScreen([&] { exported = ExportJpkV7Xml(3, 0, 1, 1, 0); });
    for (std::size_t i = before - c.keys.size(); i < uitest::Snapshots().size(); ++i)
      shots += uitest::Snapshots()[i] + "\n";
    EXPECT_TRUE(Has(shots, c.shown)) << shots;
    EXPECT_EQ(exported, c.result);
    EXPECT_FALSE(fs::exists(data + "/JPK_V7M_2025-03_00_Firma_Testowa.XML"));
    EXPECT_EQ(RegisterRows(), Rows{});
    EXPECT_EQ(Status(), std::string(c.status).substr(0, std::string(c.status).find_last_not_of(' ') + 1));
    CloseAll();
    d4close_all(s);
    fs::remove(Yearly("Q5V7MC", year));
    fs::remove(Yearly("Q5V7JM", year));
    if (c.withoutEmail) TaxpayerDetails();
  }
}

// A natural person's file carries the identification its schema requires:
// written whole it validates with the date of birth; without the date, the
// surname or a ten-digit NIP nothing is written or registered and the user
// is told what is missing.
TEST_F(JpkXml, ANaturalPersonsFileNeedsItsWholeIdentification) {
  AddSales({{}});
  OpenJpk(3);
  auto person = [&](const char* field, const char* value) {
    Set(TaxpayerBinding, field, value);
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
  };
  person("FIZF", "T");
  person("IM1F", "Jan");
  person("NAZF", "Kowalski");
  person("DATF", "19700115");
  const std::string nip(f4ptr(Fld(TaxpayerBinding, "NIP")), f4len(Fld(TaxpayerBinding, "NIP")));
  struct Case {
    const char* field;
    const char* value;
    const char* kept;
    const char* shown;
  } cases[] = {
      {"DATF", "", "19700115", "data urodzenia"},
      {"NAZF", "", "Kowalski", "nazwisko"},
      {"NIP", "80010112345", nip.c_str(), "NIP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    person(c.field, c.value);
    Prepare();
    uitest::Snap();
    uitest::Key(kKeyEnter);
    const std::size_t before = uitest::Snapshots().size();
    RunScreen([&] { exported = ExportJpkV7Xml(3, 0, 1, 1, 1); });
    std::string shots;
    for (std::size_t i = before - 1; i < uitest::Snapshots().size(); ++i) shots += uitest::Snapshots()[i] + "\n";
    EXPECT_TRUE(Has(shots, "Brak danych firmy wymaganych w pliku JPK:")) << shots;
    EXPECT_TRUE(Has(shots, c.shown)) << shots;
    EXPECT_EQ(exported, kJpkV7ExportFailed);
    EXPECT_FALSE(fs::exists(data + "/JPK_V7M_2025-03_00_Firma_Testowa.XML"));
    EXPECT_EQ(RegisterRows(), Rows{});
    person(c.field, c.kept);
  }
  Prepare();
  const std::string path = Export();
  ASSERT_FALSE(path.empty());
  const std::string xml = ValidXml(path, kSchemaV7M2);
  EXPECT_EQ(Element(xml, "etd:DataUrodzenia"), "1970-01-15");
  EXPECT_EQ(Element(xml, "etd:Nazwisko"), "Kowalski");
  EXPECT_EQ(RegisterRows().size(), 1u);
}

// The register row of a sent file is never written over: a re-export is
// refused (silently when quiet) and the row keeps its sent mark.
TEST_F(JpkXml, TheRowOfASentFileIsNotWrittenOver) {
  AddSales({{}});
  OpenJpk(3);
  Prepare();
  ASSERT_FALSE(Export().empty());
  DbfTable* r = EFilingRegisterBinding.table;
  ASSERT_EQ(d4go(r, 1), 0);
  Set(EFilingRegisterBinding, "WYS", "T");
  Set(EFilingRegisterBinding, "NRF", "ref-123");
  ASSERT_EQ(d4write(r, 1), 0);
  ASSERT_EQ(d4flush(r), 0);
  EXPECT_TRUE(Export().size() > 0);  // the file of the first export is still there
  EXPECT_EQ(exported, kJpkV7ExportFailed);
  EXPECT_EQ(DbfRows(Shared() + "/Q5DEKL.DBF", "WYS,NRF"), (Rows{"T|ref-123"}));
}

// Another station holds the e-filing register (its sending of a set runs):
// the file's row waits for it; given up, the user is told the register was
// not updated, and the declaration row is not marked exported.
TEST_F(JpkXml, AFileTheRegisterCouldNotTakeDoesNotMarkTheDeclaration) {
  AddSales({{}});
  OpenJpk(3);
  Prepare();
  std::string shots;
  {
    quiltest::HeldByOtherStation held(Shared() + "/Q5DEKL.DBF", s);
    shots = Answering({kKeyEnter}, [&] { Export(); });
    EXPECT_GT(quiltest::HeldByOtherStation::Waits(), 0);
  }
  EXPECT_EQ(exported, kJpkV7ExportFailed);
  EXPECT_NE(shots.find("Błąd aktualizacji kartoteki e-Deklaracji."), std::string::npos) << shots;
  EXPECT_EQ(RegisterRows(), Rows{});
  ASSERT_EQ(d4go(Vat7Returns().table, 1), 0);
  EXPECT_EQ(Status(), "");
  // Once the register is free the same export registers the file and marks the row.
  ASSERT_FALSE(Export().empty());
  EXPECT_EQ(exported, kJpkV7ExportDone);
  EXPECT_EQ(RegisterRows().size(), 1u);
  EXPECT_EQ(Status().substr(0, 1), "T");
}

// A file that cannot be written whole (a full disk) is not registered and
// does not mark the declaration row; no file stands under its name.
TEST_F(JpkXml, AFileCutShortIsNotRegistered) {
  AddSales({{.number = 1}, {.number = 2}, {.number = 3}});
  OpenJpk(3);
  Prepare();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The write error's box, answered.
    uitest::Key(kKeyEnter);
    exported = ExportJpkV7Xml(3, 0, 1, 1, 1);
    _exit(exported != kJpkV7ExportFailed ? 3 : platform::HeadlessExhaustedWaits() != 0 ? 4 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(fs::exists(data + "/JPK_V7M_2025-03_00_Firma_Testowa.XML"));
  EXPECT_EQ(RegisterRows(), Rows{});
  CloseAll();
  OpenTables();
  ASSERT_EQ(d4go(Vat7Returns().table, 1), 0);
  EXPECT_EQ(Status(), "");
}

// ---- file names -----------------------------------------------------------------------------

TEST_F(JpkXml, TheFileNameFollowsMainOption74) {
  OpenJpk(3);
  EXPECT_STREQ(JpkV7FileName(2025, 3, 1, 0), "JPK_V7M_2025-03_01_Firma_Testowa.XML");
  MainOptions.formatJpkFileNames = 'N';
  EXPECT_STREQ(JpkV7FileName(2025, 12, 0, 1), "JPK_V7K 2025-12(00) Firma Testowa.XML");
}

}  // namespace
