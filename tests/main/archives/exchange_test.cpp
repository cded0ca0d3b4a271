// Firm data export and sales import: the export file and its four tables
// (dbfread reads them unpacked), a failed export, an import repeated, a
// contractor of another NIP, and a sales file that carries a firm table.
#include "main/archives/exchange.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/io/compress.h"
#include "env/io/folders.h"
#include "env/text/convert.h"
#include "platform/keys.h"
#include "tests/common/decl/decl_fixture.h"

namespace QUIL_FILE_SCOPE {

using decltest::DeclTest;
using decltest::Python;
namespace fs = std::filesystem;

// Builds a firm with a taxpayer, two contractors, an account and an event description, then
// exports it or imports a sales file into it. SalesFile plays the sales station: it fills the
// exchange tables in a folder of its own and packs them into one file. The table bindings are
// globals shared with the code under test, so each helper that opens tables closes them before the
// next step. Results are read by opening the tables again.
class ExchangeTest : public DeclTest {
 protected:
  void SetUp() override {
    DeclTest::SetUp();
    MainOptions.sharedContractors = 'N';
    OpenTaxpayer();
    Set(TaxpayerBinding, {{"NA1", "Firma Testowa"}, {"SKN", "Testowa"}, {"NIP", "5260250274"}});
    // Writes the filled fields to record 1, which OpenTaxpayer made current, before the tables are
    // closed.
    d4write(TaxpayerBinding.table, 1);
    CloseAll();
    ASSERT_EQ(OpenContractorsTable(0), 0);
    // ALFA is the contractor the sales file brings again, so its NIP decides between a match and a
    // question. BETA does not occur in that file.
    AddRow(ContractorsBinding, {{"KOD", "ALFA"}, {"NA1", "Alfa sp. z o.o."}, {"NIP", "1111111111"}});
    AddRow(ContractorsBinding, {{"KOD", "BETA"}, {"NA1", "Beta"}, {"NIP", "2222222222"}});
    ASSERT_EQ(OpenAccountsTable(0), 0);
    AddRow(AccountsBinding, {{"NUM", "100"}, {"NAZ", "Kasa"}});
    ASSERT_EQ(OpenEventDescriptionsTable(0), 0);
    AddRow(EventDescriptionsBinding, {{"KOD", "01"}, {"OP1", "Sprzedaz"}});
    CloseAll();
  }
  void OpenTaxpayer() {
    // Errors of moving to a record are off only while the table is opened, when it may still be
    // empty. A blank record is then added if there is none, so that record 1 exists for Set to
    // fill.
    s->goErrors = 0;
    OpenTaxpayerTable();
    s->goErrors = 1;
    if (TaxpayerBinding.table && d4reccount(TaxpayerBinding.table) == 0) d4append_blank(TaxpayerBinding.table);
    if (TaxpayerBinding.table) d4go(TaxpayerBinding.table, 1);
  }
  void Set(TableBinding& b, std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) {
      DbfField* f = d4field(b.table, name);
      ASSERT_NE(f, nullptr) << name;
      f4assign(f, value);
    }
  }
  void AddRow(TableBinding& b, std::initializer_list<std::pair<const char*, const char*>> values) {
    // The record is blanked between start and append, so a field not listed in `values` is empty
    // instead of keeping what the buffer held before.
    d4append_start(b.table, 0);
    d4blank(b.table);
    Set(b, values);
    ASSERT_EQ(d4append(b.table), 0);
  }
  std::string Today() {
    char today[9] = {};
    TodayAsDateText(today);
    return std::string(today, 8);
  }
  // A sales station's file: one sales document with a position and the
  // contractors; `extra` members are packed with it.
  std::string SalesFile(const char* contractorNip, bool withFirmTable) {
    // The checks below are EXPECT ones because ASSERT works only in a function that returns
    // nothing, and this one returns the path.
    const std::string out = dir->file("out");
    fs::create_directories(out);
    const char* folder = out.c_str();
    // The sales station's taxpayer record is the firm's.
    EXPECT_EQ(CopyFileBlocks(Firm("Q5PAWL.DBF").c_str(), (out + "/Q5PAWLEX.DBF").c_str()), 1);
    // The two blanks in the name take the year: "Q5SPEX  .DBF" with 2025 becomes Q5SPEX25.DBF, the
    // name the import test later looks for.
    EXPECT_EQ(OpenSalesExportTable("Q5SPEX  .DBF", 1, folder, 2025), 0);
    AddRow(SalesExportBinding, {{"DAW", "20250305"}, {"TYV", " 1"}, {"NRV", "    7"}, {"PRE", "FV"},
                                {"NIP", "1111111111"}, {"NA1", "Alfa"}, {"REC", "      3"}, {"BRU", "123.00"}});
    EXPECT_EQ(OpenSalesItemsExportTable("Q5ESEX  .DBF", 1, folder, 2025), 0);
    // REK repeats the REC of the document above, 3, which ties the position to it.
    AddRow(SalesItemsExportBinding, {{"REK", "      3"}});
    EXPECT_EQ(OpenContractorsExportTable("Q5KHNTEX.DBF", 1, folder), 0);
    AddRow(ContractorsExportBinding, {{"KOD", "ALFA"}, {"NA1", "Alfa nowa"}, {"NIP", contractorNip}});
    // GAMMA is unknown to the firm and so is the one contractor an import adds: 2 rows become 3.
    AddRow(ContractorsExportBinding, {{"KOD", "GAMMA"}, {"NA1", "Gamma"}, {"NIP", "3333333333"}});
    // The tables must be closed before they are packed, so that the files on the disk are
    // complete.
    CloseAll();
    if (withFirmTable) quiltest::WriteFile(out + "/Q5KONT.DBF", "not a table of the exchange");
    DirRecord rec{};
    // The pattern "*.DBF" is looked up in the current folder, so the station's folder is made
    // current for the packing and the former one is restored after it. The target has a full path
    // and is not affected.
    SaveDir();
    ChangeDir(TransDir(folder, &rec), 0, 0);
    const std::string file = dir->file("SPRZ_2025_1.EXP");
    static const char* const kAll[] = {"*.DBF", nullptr};
    EXPECT_EQ(Compress2(kAll, file.c_str(), 1), 1);
    RestoreDir();
    return file;
  }
  long Count(int (*open)(int), TableBinding& b) {
    EXPECT_EQ(open(0), 0);
    // A table that did not open gives -1, which cannot be taken for an empty one.
    long n = b.table ? d4reccount(b.table) : -1;
    CloseAll();
    return n;
  }
  std::string ContractorName(const char* code) {
    EXPECT_EQ(OpenContractorsTable(0), 0);
    std::string name;
    for (int rc = d4top(ContractorsBinding.table); rc == 0; rc = d4skip(ContractorsBinding.table, 1))
      if (std::string(f4ptr(d4field(ContractorsBinding.table, "KOD")), 4) == std::string(code).substr(0, 4) ||
          std::string(f4ptr(d4field(ContractorsBinding.table, "KOD")), std::strlen(code)) == code) {
        // The field is padded with blanks, which are cut off: in "Alfa nowa" the last other
        // character is at 8, so 9 characters stay. A code that is not found gives an empty name.
        std::string n(f4ptr(d4field(ContractorsBinding.table, "NA1")), 20);
        name = n.substr(0, n.find_last_not_of(' ') + 1);
        break;
      }
    CloseAll();
    return name;
  }
};

TEST_F(ExchangeTest, TheExportPacksTheTaxpayerAndTheDictionaries) {
  ExportSettings settings{};
  std::snprintf(settings.name, sizeof settings.name, "%-35s", "Testowa");
  fs::create_directory(dir->file("export"));
  std::snprintf(settings.folder, sizeof settings.folder, "%-50s", dir->file("export").c_str());
  ExportFileName(&settings);
  EXPECT_EQ(std::string(settings.fileName), "QUIL_2025_" + Today() + "_Testowa.EXP");
  uitest::Key(kKeyEnter);
  ASSERT_EQ(RunFirmExport(&settings), 0) << ui->all();
  const std::string file = dir->file("export/" + std::string(settings.fileName));
  ASSERT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(dir->file("export/Q5KHNTEX.DBF"))) << "the packed tables are deleted";
  // A new folder, so that the listing below shows only what the file contained. Decompress2
  // unpacks into the current folder, hence the change around it.
  fs::create_directory(dir->file("unpacked"));
  DirRecord rec{};
  SaveDir();
  ChangeDir(TransDir(dir->file("unpacked").c_str(), &rec), 0, 0);
  ASSERT_EQ(Decompress2(file.c_str()), 1);
  RestoreDir();
  // Prints for each table its name, its number of rows and the first field of the first row. That
  // is the first in the table's own order: the accounts show Kasa, not the number 100. The names
  // are sorted because a folder listing has no fixed order.
  EXPECT_EQ(Python("import os\nd = '" + dir->file("unpacked") +
                   "'\nfor n in sorted(os.listdir(d)):\n"
                   "    t = dbfread.DBF(os.path.join(d, n), encoding='latin-1')\n"
                   "    print(n, len(list(t)), list(t)[0][t.field_names[0]] if len(list(t)) else '')\n"),
            "Q5KHNTEX.DBF 2 ALFA\nQ5KONTEX.DBF 1 Kasa\nQ5OPISEX.DBF 1 Sprzedaz\nQ5PAWLEX.DBF 1 Firma Testowa\n");
}

// The packing runs in the target folder: one that cannot be made current is
// a failed export, not an "OK".
TEST_F(ExchangeTest, AnExportIntoAFolderThatCannotBeEnteredFails) {
  ExportSettings settings{};
  std::snprintf(settings.name, sizeof settings.name, "%-35s", "Testowa");
  std::snprintf(settings.folder, sizeof settings.folder, "%-50s", dir->file("no/such/folder").c_str());
  ExportFileName(&settings);
  uitest::Snap();
  uitest::Key(kKeyEnter);
  EXPECT_EQ(RunFirmExport(&settings), 1);
  // If the failed change of folder went unnoticed, the packing would run where the program already
  // was, so the firm folder must hold no export file.
  EXPECT_FALSE(fs::exists(dir->file("firm/" + std::string(settings.fileName))));
}

TEST_F(ExchangeTest, ASalesFileImportedTwiceAppendsNothingTheSecondTime) {
  const std::string file = SalesFile("1111111111", false);
  ImportCounters counters{};
  uitest::Key(kKeyEnter);
  ASSERT_EQ(ImportSalesFile(file.c_str(), &counters), 0) << ui->all();
  EXPECT_EQ(counters.mainDocuments, 1);
  // Only GAMMA counts: ALFA is already there under the same NIP.
  EXPECT_EQ(counters.contractorsAdded, 1);
  EXPECT_EQ(Count([](int m) { return OpenSalesTable(2025, m, 0); }, SalesBinding), 1);
  EXPECT_EQ(Count([](int m) { return OpenSalesItemsTable(2025, m, 0); }, SalesItemsBinding), 1);
  EXPECT_EQ(Count(OpenContractorsTable, ContractorsBinding), 3);
  uitest::Key(kKeyEnter);
  // The counters still hold the 1 and 1 of the first import, so the zeros expected below also show
  // that each import starts them anew.
  ASSERT_EQ(ImportSalesFile(file.c_str(), &counters), 0);
  EXPECT_EQ(counters.mainDocuments, 0);
  EXPECT_EQ(counters.contractorsAdded, 0);
  EXPECT_EQ(Count([](int m) { return OpenSalesTable(2025, m, 0); }, SalesBinding), 1);
  EXPECT_EQ(Count([](int m) { return OpenSalesItemsTable(2025, m, 0); }, SalesItemsBinding), 1);
  EXPECT_EQ(Count(OpenContractorsTable, ContractorsBinding), 3);
  for (const char* left : {"Q5SPEX25.DBF", "Q5ESEX25.DBF", "Q5KHNTEX.DBF", "Q5PAWLEX.DBF"})
    EXPECT_FALSE(fs::exists(Firm(left))) << left;
}

TEST_F(ExchangeTest, AContractorOfAnotherNipIsReplacedOnlyAfterTheQuestion) {
  const std::string file = SalesFile("9999999999", false);
  ImportCounters counters{};
  // The question comes first and takes Esc; the Enter queued after it is for the import's own
  // window.
  Answer(kKeyEsc);   // "Niezgodny NIP." - keep the firm's row
  uitest::Key(kKeyEnter);
  ASSERT_EQ(ImportSalesFile(file.c_str(), &counters), 0);
  auto shown = TakeShown();
  EXPECT_TRUE(Shows(shown, "Niezgodny NIP.")) << ui->all();
  EXPECT_TRUE(Shows(shown, "oryginał: 1111111111"));
  EXPECT_TRUE(Shows(shown, "import:   9999999999"));
  EXPECT_EQ(counters.contractorsChanged, 0);
  EXPECT_EQ(ContractorName("ALFA"), "Alfa sp. z o.o.");

  const std::string again = SalesFile("9999999999", false);
  Answer('T');
  uitest::Key(kKeyEnter);
  ASSERT_EQ(ImportSalesFile(again.c_str(), &counters), 0);
  // The sales document is already in the firm from the first import, but the contractor is asked
  // about again, and the answer 'T' replaces the row.
  EXPECT_EQ(counters.contractorsChanged, 1);
  EXPECT_EQ(ContractorName("ALFA"), "Alfa nowa");
}

// A sales file that also carries a table of the firm (the accounts here)
// brings only its exchange tables into the firm folder.
TEST_F(ExchangeTest, AnImportUnpacksOnlyTheExchangeTables) {
  // The packed table of the same name holds a line of plain text, so unpacking it over the firm's
  // accounts would change these bytes.
  const std::string before = quiltest::ReadFile(Firm("Q5KONT.DBF"));
  const std::string file = SalesFile("1111111111", true);
  ImportCounters counters{};
  uitest::Key(kKeyEnter);
  ASSERT_EQ(ImportSalesFile(file.c_str(), &counters), 0);
  EXPECT_EQ(quiltest::ReadFile(Firm("Q5KONT.DBF")), before);
  EXPECT_EQ(Count(OpenAccountsTable, AccountsBinding), 1);
  EXPECT_FALSE(fs::exists(Firm("IMPORT.$$$")));
}

}  // namespace
