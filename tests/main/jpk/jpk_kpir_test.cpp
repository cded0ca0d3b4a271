// The JPK_KPiR export: the file against the official schema (xmllint) and
// against the ledger (an independent dbfread script), its row in the
// e-filing register, the period's own stock and name, the date check, the
// empty period, and the re-export of a sent file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/folders.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "main/jpk/jpk_kpir.h"
#include "tests/main/main_fixture.h"
#include "tests/support/held_table.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;

const std::string kXsd = quiltest::SchemaDir();

struct Entry {
  long lpo;
  const char* date;
  double psp, pop, zak, inn;
  const char* anu;
  const char* remarks;
  double research;
};

class JpkKpirTest : public maintest::MainScreen {
 protected:
  JpkKpirTest() { folders = {.data = "firm", .shared = true}; }
  void SetUp() override {
    MainScreen::SetUp();
    s->lockAttempts = 1;
    platform::SetVirtualClock(true);
    env->workingYear = 2025;
    std::memcpy(env->workingDate, "20250415", 9);
    MainOptions.formatJpkFileNames = 'T';
    uitest::DeskWindow();
  }
  void TearDown() override {
    for (TableBinding* b : {&LedgerBinding, &TaxpayerBinding, &StockTakingBinding, &EFilingRegisterBinding,
                            &TaxOfficesBinding})
      b->table = nullptr;
    platform::SetVirtualClock(false);
    MainScreen::TearDown();
  }
  // The firm, its ledger of the year and its stock values (13 rows).
  void Build(int year, const std::vector<Entry>& entries, const std::vector<double>& stock) {
    env->workingYear = year;
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    auto set = [&](const char* n, const char* v) { f4assign(d4field(t, n), Utf8ToCodePage(v).c_str()); };
    set("NA1", "Sklep Żółw & Syn");
    set("SKN", "Żółw & Syn");
    set("NIP", "526-025-02-74");
    set("KRA", "POLSKA");
    set("WOJ", "MAZOWIECKIE");
    set("POW", "Warszawa");
    set("GMI", "Warszawa");
    set("ULI", "Prosta");
    set("NRD", "5");
    set("MIA", "Warszawa");
    set("KOD", "00-950");
    set("POC", "Warszawa");
    set("TLX", "14021402");
    ASSERT_EQ(d4write(t, 1), 0);
    ASSERT_EQ(OpenLedgerTable(year, 0), 0);
    DbfTable* l = LedgerBinding.table;
    for (const Entry& e : entries) {
      ASSERT_EQ(d4append_start(l, 0), 0);
      d4blank(l);
      f4assign_long(d4field(l, "LPO"), e.lpo);
      f4assign(d4field(l, "DAT"), e.date);
      f4assign(d4field(l, "NUM"), ("FV/" + std::to_string(e.lpo)).c_str());
      f4assign(d4field(l, "NA1"), Utf8ToCodePage("Hurtownia \"Łąka\"").c_str());
      f4assign(d4field(l, "MIA"), "Radom");
      f4assign(d4field(l, "OP1"), "Sprzedaz");
      f4assign_double(d4field(l, "PSP"), e.psp);
      f4assign_double(d4field(l, "POP"), e.pop);
      f4assign_double(d4field(l, "ZAK"), e.zak);
      f4assign_double(d4field(l, "INN"), e.inn);
      f4assign(d4field(l, "ANU"), e.anu);
      f4assign(d4field(l, "UWA"), e.remarks);
      f4assign_double(d4field(l, "RE2"), e.research);
      ASSERT_EQ(d4append(l), 0);
    }
    d4flush(l);
    ASSERT_EQ(OpenStockTakingTable(), 0);
    DbfTable* r = StockTakingBinding.table;
    for (int i = 0; i < 13 && i < static_cast<int>(stock.size()); ++i) {
      d4go(r, i + 1);
      f4assign_double(d4field(r, "REM"), stock[static_cast<size_t>(i)]);
      d4write(r, i + 1);
    }
    d4flush(r);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  }
  std::vector<Entry> Year2025() {
    return {{1, "20250105", 1000.10, 0, 300, 0, " ", "", 0},
            {2, "20250131", 0, 50.05, 0, 20, " ", "uwagi", 0},
            {3, "20250210", 999.99, 0, 0, 0, "A", "", 0},
            {4, "20250301", 200, 0, 0, 10, " ", "", 150},
            {5, "20250331", 0.01, 0, 100, 0, " ", "", 0},
            {6, "20250401", 700, 0, 0, 0, " ", "", 0},
            {7, "20251231", 10, 5, 0, 0, " ", "", 0}};
  }
  std::vector<double> Stock() { return {100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220}; }

  JpkKpirSummary Export(const char* first, const char* last, const std::string& path) {
    JpkKpirSummary sum{};
    EXPECT_EQ(CountJpkKpirEntries(first, last, &sum, 0), 0);
    JpkKpirIncome(first, last, &sum);
    XmlPrefixMode = 1;
    EXPECT_EQ(WriteJpkKpirFile(path.c_str(), first, last, "1402", &sum), 0);
    return sum;
  }
  int Validate(const std::string& file, const std::string& schema, std::string* out) {
    return quiltest::Run("XML_CATALOG_FILES='" + kXsd + "/catalog.xml' xmllint --noout --nonet --schema '" + kXsd +
                             "/" + schema + "' '" + file + "' 2>&1",
                         out);
  }
  std::vector<long> Check(const std::string& ledger, const std::string& xml, const char* first, const char* last) {
    std::string out;
    int rc = quiltest::Run(std::string("/usr/bin/python3 ") + QUIL_SOURCE_DIR + "/tests/main/jpk/jpk_kpir_check.py '" + ledger + "' '" +
                               xml + "' " + first + " " + last + " 2>&1",
                           &out);
    EXPECT_EQ(rc, 0) << "python3-dbfread is needed (scripts/setup installs it): " << out;
    std::istringstream in(out);
    std::vector<long> v;
    long x;
    while (in >> x) v.push_back(x);
    return v;
  }
  // The register rows as "NRK ADA RDA XNA WYS UPO" texts, read by dbfread.
  std::string RegisterRows() {
    std::string out;
    quiltest::Run("/usr/bin/python3 -c \"\n"
                  "import dbfread\n"
                  "for r in dbfread.DBF('" + std::string(env->sharedDir) + "/Q5DEKL.DBF', encoding='latin-1'):\n"
                  "  print(r['KDE'], r['NRK'], r['ADA'], r['RDA'], r['XNA'].strip(), r['WYS'].strip() or '-', "
                  "r['UPO'].strip() or '-')\n\" 2>&1",
                  &out);
    return out;
  }
  std::string Text(const std::string& path) { return quiltest::ReadFile(path); }

  const std::string& firm = data;
};

TEST_F(JpkKpirTest, WholeYearValidatesAndMatchesTheLedger) {
  Build(2025, Year2025(), Stock());
  std::string path = firm + "/jpk.xml";
  JpkKpirSummary sum = Export("20250101", "20251231", path);
  EXPECT_EQ(sum.rows, 6);
  std::string out;
  EXPECT_EQ(Validate(path, "jpk.mf.gov.pl/wzor/2016/10/26/10262/Schemat_JPK_PKPIR(2)_v1-0.xsd", &out), 0) << out;
  std::vector<long> v = Check(firm + "/Q5DANE25.DBF", path, "20250101", "20251231");
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0], v[2]);  // rows of the ledger = PKPIRWiersz
  EXPECT_EQ(v[1], v[3]);  // revenue of the ledger = sum of K_9
  EXPECT_EQ(v[0], v[4]);  // LiczbaWierszy
  EXPECT_EQ(v[1], v[5]);  // SumaPrzychodow
  EXPECT_EQ(v[0], 6);
  std::string xml = Text(path);
  EXPECT_NE(xml.find("<P_1>100.00</P_1>"), std::string::npos);
  EXPECT_NE(xml.find("<P_2>220.00</P_2>"), std::string::npos);
  EXPECT_NE(xml.find("<etd:NIP>5260250274</etd:NIP>"), std::string::npos);
  EXPECT_NE(xml.find("Hurtownia &quot;Łąka&quot;"), std::string::npos);
  EXPECT_NE(xml.find("<K_16A>brak</K_16A>"), std::string::npos);
  EXPECT_NE(xml.find("<K_17>uwagi</K_17>"), std::string::npos);
  // Month-end stock differing from both ends of the period: January to November.
  size_t spis = 0;
  for (size_t p = xml.find("<PKPIRSpis"); p != std::string::npos; p = xml.find("<PKPIRSpis", p + 1)) ++spis;
  EXPECT_EQ(spis, 11u);
  EXPECT_NE(xml.find("<P_5A>2025-02-28</P_5A>"), std::string::npos);
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(JpkKpirTest, Variant1For2016ValidatesAgainstItsSchema) {
  std::vector<Entry> e = {{1, "20160105", 10, 0, 0, 0, " ", "ok", 0}, {2, "20160620", 5, 1, 2, 3, " ", "", 0}};
  Build(2016, e, Stock());
  std::string path = firm + "/jpk2016.xml";
  Export("20160101", "20160630", path);
  std::string out;
  EXPECT_EQ(Validate(path, "jpk.mf.gov.pl/wzor/2016/03/09/03096/Schemat_JPK_PKPIR_v1-0.xsd", &out), 0) << out;
  std::string xml = Text(path);
  EXPECT_NE(xml.find("<K_16>ok</K_16>"), std::string::npos);
  EXPECT_NE(xml.find("<P_5A>2016-06-30</P_5A>"), std::string::npos);
  EXPECT_NE(xml.find("<etd:KodKraju>PL</etd:KodKraju>"), std::string::npos);
}

// The stock of a part of the year is the stock at its start and at its end,
// not the year's.
TEST_F(JpkKpirTest, PartialPeriodUsesItsOwnStock) {
  Build(2025, Year2025(), Stock());
  struct Case {
    const char *first, *last;
    double opening, closing;
    long rows;
  } cases[] = {
      {"20250101", "20250331", 100, 130, 4},
      {"20250201", "20250430", 110, 140, 3},
      {"20250401", "20251231", 130, 220, 2},
      {"20250301", "20250301", 120, 130, 1},
  };
  for (const Case& c : cases) {
    JpkKpirSummary sum{};
    ASSERT_EQ(CountJpkKpirEntries(c.first, c.last, &sum, 0), 0);
    JpkKpirIncome(c.first, c.last, &sum);
    EXPECT_EQ(sum.rows, c.rows) << c.first;
    EXPECT_DOUBLE_EQ(sum.openingStock, c.opening) << c.first;
    EXPECT_DOUBLE_EQ(sum.closingStock, c.closing) << c.first;
    EXPECT_NEAR(sum.costs, c.opening + sum.zak + sum.ubo + sum.wyn + sum.inn - c.closing, 0.001);
  }
}

TEST_F(JpkKpirTest, DateToBeforeDateFromIsRefused) {
  std::memcpy(JpkDateFrom, "20250310", 9);
  struct Case {
    int16_t code;
    const char* to;
    int refused;
  } cases[] = {{kWeValidate, "20250309", 1}, {kWeValidate, "20250310", 0}, {kWeValidate, "20251231", 0},
               {kWeLeaving, "20250101", 0}};
  for (const Case& c : cases) {
    WigetEvent e{};
    e.code = c.code;
    std::memcpy(e.date, c.to, 9);
    EXPECT_EQ(ValidJpkDateTo(&e, nullptr, 0), c.refused) << c.to;
    if (c.refused) { EXPECT_EQ(quiltest::Utf8(e.message), "Błąd daty 'DO'."); }
  }
}

TEST_F(JpkKpirTest, FileNamesCarryThePeriod) {
  Build(2025, Year2025(), Stock());
  EXPECT_STREQ(JpkKpirFileName(2025, 0), "JPK_KPiR_2025_0_Zolw___Syn.xml");
  EXPECT_STREQ(JpkKpirFileName(2025, 1, "20250101", "20251231"), "JPK_KPiR_2025_1_Zolw___Syn.xml");
  std::string q1 = JpkKpirFileName(2025, 0, "20250101", "20250331");
  std::string q2 = JpkKpirFileName(2025, 0, "20250401", "20250630");
  EXPECT_EQ(q1, "JPK_KPiR_2025_0101-0331_0_Zolw___Syn.xml");
  EXPECT_NE(q1, q2);
  MainOptions.formatJpkFileNames = 'N';
  EXPECT_EQ(quiltest::Utf8(JpkKpirFileName(2025, 2)), "JPK_KPiR 2025(2) Żółw & Syn.xml");
}

// The whole export as the user runs it: period accepted with F2, the file
// name typed; its register row follows the complete file.  An empty period
// writes nothing.
TEST_F(JpkKpirTest, ExportRegistersTheFileAndAnEmptyPeriodWritesNothing) {
  Build(2025, Year2025(), Stock());
  d4close_all(s);
  for (TableBinding* b : {&TaxpayerBinding, &StockTakingBinding, &EFilingRegisterBinding}) b->table = nullptr;
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  ui->inputs = {"wynik.xml"};
  uitest::Key(kKeyF2);    // the period as proposed
  uitest::Snap();          // "Eksport zakończony."
  uitest::Key(kKeyEnter);
  EXPECT_EQ(ExportJpkKpir(), 0);
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots().back().find("Eksport zakończony."), std::string::npos);
  EXPECT_TRUE(fs::exists(firm + "/wynik.xml"));
  EXPECT_EQ(RegisterRows(), "102 0 2025-01-01 2025-12-31 wynik.xml - -\n");

  // The same year again, with nothing in the period: January 2024 holds no entry.
  OpenTaxpayerTable();
  OpenLedgerTable(2025, 0);
  DbfTable* l = LedgerBinding.table;
  for (int32_t r = 1; r <= d4reccount(l); ++r) {
    d4go(l, r);
    f4assign(d4field(l, "ANU"), "A");
    d4write(l, r);
  }
  d4flush(l);
  uitest::Snapshots().clear();
  ui->inputs = {"pusty.xml"};
  uitest::Key(kKeyF2);
  uitest::Snap();
  uitest::Key(kKeyEnter);
  EXPECT_EQ(ExportJpkKpir(), 0);
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots().back().find("Brak danych do eksportu!"), std::string::npos);
  EXPECT_FALSE(fs::exists(firm + "/pusty.xml"));
  EXPECT_EQ(RegisterRows(), "102 0 2025-01-01 2025-12-31 wynik.xml - -\n");
}

// Another station holds the e-filing register (its sending of a set runs):
// the row waits for it; given up, the user is told the register was not
// updated and the export does not end with "Eksport zakończony.".
TEST_F(JpkKpirTest, AFileTheRegisterCouldNotTakeIsNotReportedDone) {
  Build(2025, Year2025(), Stock());
  d4close_all(s);
  for (TableBinding* b : {&TaxpayerBinding, &StockTakingBinding, &EFilingRegisterBinding}) b->table = nullptr;
  ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  d4close(EFilingRegisterBinding.table);
  EFilingRegisterBinding.table = nullptr;
  {
    const quiltest::HeldByOtherStation other(std::string(env->sharedDir) + "/Q5DEKL.DBF", s);
    ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
    ui->inputs = {"wynik.xml"};
    uitest::Key(kKeyF2);     // the period as proposed
    uitest::Snap();          // the register not updated
    uitest::Key(kKeyEnter);
    uitest::Snap();
    uitest::Key(kKeyEnter);
    EXPECT_EQ(ExportJpkKpir(), 0);
    platform::HeadlessClearScript();
    EXPECT_EQ(quiltest::HeldByOtherStation::Waits(), 1);
  }
  std::string shots;
  for (const std::string& shot : uitest::Snapshots()) shots += shot;
  EXPECT_NE(shots.find("Błąd aktualizacji kartoteki e-Deklaracji."), std::string::npos) << shots;
  EXPECT_EQ(shots.find("Eksport zakończony."), std::string::npos) << shots;
  EXPECT_EQ(RegisterRows(), "");
}

// A typed name with a character a file name cannot hold is refused with a
// warning naming the character, and the window asks again: nothing is
// written or registered under a changed name; leaving it with Esc writes
// nothing at all.
TEST_F(JpkKpirTest, ANameWithACharacterAFileCannotHoldIsRefusedAndNothingWritten) {
  Build(2025, Year2025(), Stock());
  auto files = [&] {
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(firm))
      if (f.path().extension() == ".xml" || f.path().filename().string().find('\'') != std::string::npos)
        names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  ui->inputs = {"/dev/full", "a*b.xml"};  // then Esc in the window
  uitest::Key(kKeyF2);                     // the period as proposed
  EXPECT_EQ(ExportJpkKpir(), 0);
  platform::HeadlessClearScript();
  const std::string all = ui->all();
  EXPECT_NE(all.find("Nazwa pliku nie może zawierać znaku '/'.\n/dev/full"), std::string::npos) << all;
  EXPECT_NE(all.find("Nazwa pliku nie może zawierać znaku '*'.\na*b.xml"), std::string::npos) << all;
  EXPECT_EQ(all.find("Eksport zakończony."), std::string::npos) << all;
  EXPECT_TRUE(files().empty()) << files().front();
  EXPECT_EQ(RegisterRows(), "");

  // Mended in the window, the name is taken.
  ui->shown.clear();
  ui->inputs = {"x|y.xml", "wynik.xml"};
  uitest::Key(kKeyF2);
  uitest::Key(kKeyEnter);  // "Eksport zakończony."
  EXPECT_EQ(ExportJpkKpir(), 0);
  platform::HeadlessClearScript();
  EXPECT_NE(ui->all().find("znaku '|'"), std::string::npos) << ui->all();
  EXPECT_EQ(files(), std::vector<std::string>{"wynik.xml"});
  EXPECT_EQ(RegisterRows(), "102 0 2025-01-01 2025-12-31 wynik.xml - -\n");
}

// "Eksport zakończony." says where the file went: the full path of the
// written file (the name is typed without a folder: the file goes to the
// current folder), broken after a '/' over as many lines as a path longer
// than the box needs.
TEST_F(JpkKpirTest, TheDoneMessageNamesTheWrittenFilesFullPath) {
  Build(2025, Year2025(), Stock());
  const std::string deep = firm + "/katalog_eksportu_plikow_jpk/ksiegi_przychodow_i_rozchodow_2025";
  fs::create_directories(deep);
  struct Case {
    std::string folder, typed;
  } cases[] = {
      {firm, "wynik.xml"},
      {deep, "JPK_KPiR_2025_Zolw.xml"},
  };
  ASSERT_GT(deep.size() + 1 + cases[1].typed.size(), 78u);  // longer than the screen is wide
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The export's tables stay open from Build; the file goes to the current folder.
    DirRecord folder{};
    SplitPathInto((c.folder + "/").c_str(), &folder);
    ASSERT_EQ(ChangeDir(&folder, 0, 0), 0);
    uitest::Snapshots().clear();
    ui->inputs = {c.typed};
    uitest::Key(kKeyF2);  // the period as proposed
    uitest::Snap();       // "Eksport zakończony."
    uitest::Key(kKeyEnter);
    EXPECT_EQ(ExportJpkKpir(), 0);
    platform::HeadlessClearScript();
    ASSERT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
    const std::string written = c.folder + "/" + c.typed;
    EXPECT_TRUE(fs::exists(written));
    ASSERT_EQ(uitest::Snapshots().size(), 1u);
    const std::string& shot = uitest::Snapshots()[0];
    // The box's lines after "Zapisano plik:", up to its prompt, make the path.
    std::vector<std::string> lines;
    std::istringstream in(shot);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::size_t at = 0;
    while (at < lines.size() && lines[at].find("Eksport zakończony.") == std::string::npos) ++at;
    ASSERT_LT(at + 1, lines.size()) << shot;
    EXPECT_NE(lines[at + 1].find("Zapisano plik:"), std::string::npos) << shot;
    std::string shown;
    int pieces = 0;
    for (std::size_t i = at + 2; i < lines.size() && lines[i].find("Naciśnij") == std::string::npos; ++i) {
      std::size_t open = lines[i].find("║"), close = lines[i].rfind("║");
      ASSERT_NE(open, close) << shot;
      std::string part = lines[i].substr(open + std::strlen("║"), close - open - std::strlen("║"));
      part.erase(0, part.find_first_not_of(' '));
      part.erase(part.find_last_not_of(' ') + 1);
      if (part.empty()) continue;
      shown += part;
      ++pieces;
    }
    EXPECT_EQ(shown, written) << shot;
    EXPECT_EQ(pieces, written.size() > 76 ? 2 : 1) << shot;
  }
}

// A file that cannot be written completely is never registered, and a file
// of that name from before stays as it was: the document goes to a temporary
// name first (here it cannot be made: a folder stands in its place).
TEST_F(JpkKpirTest, AFileThatCannotBeWrittenIsNotRegisteredAndReplacesNothing) {
  Build(2025, Year2025(), Stock());
  d4close_all(s);
  for (TableBinding* b : {&TaxpayerBinding, &StockTakingBinding, &EFilingRegisterBinding}) b->table = nullptr;
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  quiltest::WriteFile(firm + "/wynik.xml", "poprzedni");
  quiltest::LeaveXmlUnjudged(firm + "/wynik.xml");
  fs::create_directory(firm + "/wynik.xml.tmp");
  ui->inputs = {"wynik.xml"};
  uitest::Key(kKeyF2);     // the period as proposed
  uitest::Key(kKeyEnter);  // whatever the program says
  uitest::Key(kKeyEnter);
  uitest::Key(kKeyEnter);
  ExportJpkKpir();
  EXPECT_EQ(Text(firm + "/wynik.xml"), "poprzedni");
  EXPECT_TRUE(fs::is_directory(firm + "/wynik.xml.tmp"));
  EXPECT_EQ(RegisterRows(), "");
}

// A file already sent: the export asks first, and Esc writes nothing.
TEST_F(JpkKpirTest, ReExportOfASentFileAsksAndEscWritesNothing) {
  Build(2025, Year2025(), Stock());
  ASSERT_GT(RegisterJpkExport(kExportJpkKpir, 2025, 0, 0, "stary.xml", "20250101", "20251231", nullptr), 0);
  DbfTable* reg = EFilingRegisterBinding.table;
  f4assign(d4field(reg, "WYS"), "T");
  d4write(reg, d4recno(reg));
  d4flush(reg);
  d4close_all(s);
  for (TableBinding* b : {&TaxpayerBinding, &StockTakingBinding, &EFilingRegisterBinding}) b->table = nullptr;
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  ui->inputs = {"nowy.xml"};
  uitest::Key(kKeyF2);
  uitest::Snap();          // the question
  uitest::Key(kKeyEsc);
  EXPECT_EQ(ExportJpkKpir(), 0);
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots().back().find("został już wysłany do MF."), std::string::npos);
  EXPECT_NE(uitest::Snapshots().back().find("Czy eksportować kolejną wersję?"), std::string::npos);
  EXPECT_FALSE(fs::exists(firm + "/nowy.xml"));
  EXPECT_EQ(RegisterRows(), "102 0 2025-01-01 2025-12-31 stary.xml T -\n");
}

}  // namespace
