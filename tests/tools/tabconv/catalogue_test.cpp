// The conversion of the data root and of the firm folders of the
// catalogue, with other stations at work on the same folders.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/def/dbf_def.h"
#include "platform/dbf_io.h"
#include "tests/tools/tabconv/tabconv_fixture.h"
#include "tools/tabconv/tabw_convert.h"

namespace QUIL_FILE_SCOPE {

using tabconvtest::Bytes;
using tabconvtest::FixtureRows;
namespace fs = std::filesystem;

// One row for WriteCatalogue. The folder is either a name below the data root, such as "FIRMA1",
// or a full path, as for FIRMA2.
struct Firm {
  const char* name;
  std::string folder;  // KAT
  bool deleted = false;
};

// The helper program that plays the other station. It runs as a process of its own, so what it
// opens is open outside the test process.
std::string Station() { return std::string(QUIL_PROGRAM_DIR) + "/../tests/tabwstation"; }

// Sets up one firm for each situation: FIRMA1 below the data root, FIRMA2 in a temporary folder
// outside it, FIRMA3 with a folder but no table, and FIRMA4 with a table but a deleted catalogue
// row.
class ConvertCatalogue : public tabconvtest::Converter {
 protected:
  void SetUp() override {
    Converter::SetUp();
    outside = std::make_unique<quiltest::TempDir>();
    ASSERT_EQ(ChangeDir(&env->startupDir, 0, 0), 0);
    // canonical resolves symbolic links, so the expected lines are built from the real path.
    other = fs::canonical(outside->path()).string() + "/FIRMA2";
    // Each folder gets the same rows, which is what lets a test compare the converted tables of
    // different folders byte for byte.
    for (const std::string& folder : {root, R("FIRMA1"), other, R("FIRMA4")})
      tabconvtest::WriteTable(folder, FixtureRows());
    fs::create_directory(R("FIRMA3"));
    firms = {{"FIRMA1", "FIRMA1"}, {"FIRMA2", other}, {"FIRMA3", "FIRMA3"}, {"FIRMA4", "FIRMA4", true}};
  }
  void TearDown() override {
    Converter::TearDown();
    outside.reset();
  }
  // The ASSERTs in here end this helper and not the calling test, which goes on with a failure
  // recorded.
  void WriteCatalogue(const std::vector<Firm>& rows) {
    ASSERT_EQ(OpenFirmCatalogueTable(0), 0);
    DbfTable* t = firmcat::Catalogue();
    for (const Firm& f : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign(*firmcat::Naz(), f.name);
      f4assign(*firmcat::Kat(), f.folder.c_str());
      // Marked between d4append_start and d4append, so the row is already deleted when it is
      // added.
      if (f.deleted) d4delete(t);
      ASSERT_EQ(d4append(t), 0);
    }
    // Closed so that the conversion under test opens the catalogue itself; the error code is reset
    // so that nothing left from the writing reaches it.
    d4close(t);
    s->errorCode = 0;
  }
  // A station started in the background; `ready` appears once it has what
  // it opens open.
  void StartStation(const std::string& args, const std::string& ready) {
    // The trailing & lets Run return while the station works. The touch follows a semicolon, so
    // the ".end" file appears whatever exit code the station gives.
    ASSERT_EQ(quiltest::Run("(" + Station() + " " + args + " >/dev/null 2>&1; touch '" + ready + ".end') >/dev/null 2>&1 &"), 0);
    ASSERT_EQ(quiltest::Run(quiltest::ShellWaitForFiles({ready}, 20)), 0) << "the station did not start";
  }
  void StopStation(const std::string& stop, const std::string& ready) {
    // The file's appearance is the signal, so its content may be empty. Waiting for ".end" means
    // that the station process is over, and its tables released, before the test goes on.
    quiltest::WriteFile(stop, "");
    ASSERT_EQ(quiltest::Run(quiltest::ShellWaitForFiles({ready + ".end"}, 20)), 0) << "the station did not end";
  }
  // The data root comes first, then the firms in catalogue order. FIRMA3 is listed as "brak" for
  // its absent table, and FIRMA4 has no line because its row is deleted.
  std::vector<std::string> ExpectedLines() const {
    return {R("Q5TABW.DBF -> OK"), R("FIRMA1/Q5TABW.DBF -> OK"), other + "/Q5TABW.DBF -> OK",
            R("FIRMA3/Q5TABW.DBF -> brak")};
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines = OutputLines();
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    // Only leading empty lines are dropped; one between or after the results still fails a
    // comparison.
    return lines;
  }

  std::unique_ptr<quiltest::TempDir> outside;
  std::string other;  // FIRMA2's folder, outside the data root
  std::vector<Firm> firms;
};

TEST_F(ConvertCatalogue, EveryFirmFolderOfTheCatalogueIsConverted) {
  WriteCatalogue(firms);
  // Taken before the conversion, to show below that the deleted firm's table keeps every byte.
  const std::string deletedFirm = Bytes(R("FIRMA4/Q5TABW.DBF"));
  ASSERT_EQ(ConvertTabwTables(2024, true), 0) << Told();
  EXPECT_EQ(Lines(), ExpectedLines());
  for (const std::string& t : {Table(), Table("FIRMA1"), other + "/Q5TABW.DBF"})
    EXPECT_EQ(tabconvtest::DbfRows(t, "BAZ"),
              (std::vector<std::string>{"Q5DANE24.DBF", "Q5DANE25.DBF", "Q5DANE24.DBF", "Q5DANE25.DBF", "TOWARY",
                                        "Q5DANE23.DBF"}))
        << t;
  EXPECT_EQ(Bytes(R("FIRMA4/Q5TABW.DBF")), deletedFirm);
  EXPECT_FALSE(fs::exists(R("FIRMA3/Q5TABW.DBF")));
  EXPECT_EQ(Told(), "");
}

// The catalogue is read for its rows alone: one without its index is read
// as it is, and nothing is written beside it.
TEST_F(ConvertCatalogue, ACatalogueWithoutItsIndexIsReadAsItIs) {
  WriteCatalogue(firms);
  fs::remove(R("Q5KATA.MDX"));
  const std::string catalogue = Bytes(R("Q5KATA.DBF"));
  ASSERT_EQ(ConvertTabwTables(2024, true), 0) << Told();
  EXPECT_EQ(Lines(), ExpectedLines());
  EXPECT_EQ(Bytes(R("Q5KATA.DBF")), catalogue);
  EXPECT_FALSE(fs::exists(R("Q5KATA.MDX")));
}

TEST_F(ConvertCatalogue, WithTheSwitchAtNOnlyTheDataRootIsConverted) {
  WriteCatalogue(firms);
  // The catalogue still lists all firms here, so the single output line and FIRMA1's unchanged
  // bytes come from the false argument alone.
  const std::string firm1 = Bytes(Table("FIRMA1"));
  ASSERT_EQ(ConvertTabwTables(2024, false), 0);
  EXPECT_EQ(Lines(), std::vector<std::string>{R("Q5TABW.DBF -> OK")});
  EXPECT_EQ(Bytes(Table("FIRMA1")), firm1);
}

TEST_F(ConvertCatalogue, AnEmptyOrMissingCatalogueIsToldAndTheDataRootStillConverted) {
  // `made` tells an absent catalogue from one that exists without rows; both have an empty `rows`.
  struct Case {
    const char* what;
    bool made;
    std::vector<Firm> rows;
  };
  const std::vector<Case> cases = {{"no catalogue", false, {}},
                                   {"a catalogue without rows", true, {}},
                                   {"only deleted rows", true, {{"FIRMA4", "FIRMA4", true}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The catalogue of the case before would otherwise still be there. The data root's table is
    // not written anew, so the second and third cases convert one that is already converted and
    // still expect OK.
    fs::remove(R("Q5KATA.DBF"));
    fs::remove(R("Q5KATA.MDX"));
    if (c.made) WriteCatalogue(c.rows);
    ui->shown.clear();
    w4clear(0);
    // An empty catalogue brings a message but no failure: the result stays 0.
    ASSERT_EQ(ConvertTabwTables(2024, true), 0);
    EXPECT_EQ(Told(), "Kartoteka firm jest pusta.\n");
    EXPECT_EQ(Lines(), std::vector<std::string>{R("Q5TABW.DBF -> OK")});
    EXPECT_EQ(fs::exists(R("Q5KATA.DBF")), c.made) << "the converter makes no catalogue";
  }
}

TEST_F(ConvertCatalogue, AFolderOutsideTheDataRootIsRefusedAndTheOthersConverted) {
  // The two inserts give the order FIRMA1, OBCY, BEZ, FIRMA2, FIRMA3, FIRMA4. With firms after the
  // refused one, the test shows that the run goes on past it.
  firms.insert(firms.begin() + 1, Firm{"OBCY", "../OBCY"});
  firms.insert(firms.begin() + 2, Firm{"BEZ", ""});
  WriteCatalogue(firms);
  EXPECT_EQ(ConvertTabwTables(2024, true), -1);
  // Only "../OBCY" is named. The row with an empty folder is passed over without a message or an
  // output line, and FIRMA2's full path outside the root is accepted.
  EXPECT_EQ(Told(), "Błąd podanej ścieżki do danych !\n../OBCY\n");
  EXPECT_EQ(Lines(), ExpectedLines());
}

// Another station has FIRMA1's table open: that folder is refused with
// nothing written, the others are converted; once the station has closed
// it, FIRMA1 converts and the others come out the same.
TEST_F(ConvertCatalogue, ATableOpenAtAnotherStationIsNotConverted) {
  WriteCatalogue(firms);
  const std::string firm1 = Bytes(Table("FIRMA1"));
  const std::string ready = R("ready"), stop = R("stop");
  StartStation("hold '" + root + "' '" + R("FIRMA1") + "' '" + ready + "' '" + stop + "'", ready);
  int rc = ConvertTabwTables(2024, true);
  // Result and messages are kept and the station stopped before anything is checked, as a failing
  // ASSERT ahead of StopStation would leave the station running.
  const std::string told = Told();
  StopStation(stop, ready);
  EXPECT_EQ(rc, -1);
  EXPECT_NE(told.find("Konwersja tablicy " + Table("FIRMA1") +
                      " nie jest możliwa:\ntablica jest otwarta na innym stanowisku.\nProszę ją tam zamknąć i "
                      "spróbować ponownie."),
            std::string::npos)
      << told;
  EXPECT_EQ(Bytes(Table("FIRMA1")), firm1);
  // No work file may stay behind in the refused folder.
  EXPECT_FALSE(fs::exists(R("FIRMA1/Q5TABW$$.DBF")));
  std::vector<std::string> lines = Lines();
  // An ASSERT, because the next line indexes the vector. FIRMA1's line then ends at the table's
  // name, without "-> OK".
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], R("FIRMA1/Q5TABW.DBF"));
  const std::string rootTable = Bytes(Table()), firm2 = Bytes(other + "/Q5TABW.DBF");
  EXPECT_EQ(tabconvtest::RecordCount(rootTable), 6u);
  EXPECT_EQ(tabconvtest::RecordCount(firm2), 6u);

  ui->shown.clear();
  w4clear(0);
  ASSERT_EQ(ConvertTabwTables(2024, true), 0) << Told();
  EXPECT_EQ(Lines(), ExpectedLines());
  // FIRMA1 began with the same rows as the data root, so converting it later must give the same
  // bytes. The other two go through a second conversion here and must not change.
  EXPECT_EQ(Bytes(Table("FIRMA1")), rootTable);
  EXPECT_EQ(Bytes(Table()), rootTable);
  EXPECT_EQ(Bytes(other + "/Q5TABW.DBF"), firm2);
}

// A station at the firm choice has the catalogue open: it is read all the
// same.
TEST_F(ConvertCatalogue, TheCatalogueIsReadWhileAStationHasItOpen) {
  WriteCatalogue(firms);
  const std::string ready = R("ready"), stop = R("stop");
  StartStation("catalogue '" + root + "' '" + ready + "' '" + stop + "'", ready);
  // The result is checked only after the station has been stopped, so that no check can end the
  // test while it still runs.
  int rc = ConvertTabwTables(2024, true);
  StopStation(stop, ready);
  EXPECT_EQ(rc, 0) << Told();
  EXPECT_EQ(Lines(), ExpectedLines());
}

// While the converter holds a table, an engine open of it from another
// process is refused; afterwards it opens.
int g_stationOpen = -1;
std::string g_stationFolder;
// The hook below is a plain function that cannot capture anything, so the folder, the saved
// operations and the station's exit code travel in globals.
DbfConversionFileOps g_savedOps;
int RenameWhileAStationTries(const char* from, const char* to) {
  // The station tries its open at the moment the converter is about to rename a file, so in the
  // middle of the conversion. The saved operation then does the real rename and lets the
  // conversion finish.
  g_stationOpen = quiltest::Run(Station() + " open '" + g_stationFolder + "' '" + g_stationFolder + "' >/dev/null 2>&1");
  return g_savedOps.renameFile(from, to);
}

TEST_F(ConvertCatalogue, AnotherProcessCannotOpenTheTableWhileItIsConverted) {
  // Saved before the hook goes in, since the hook calls the saved rename; the operations are put
  // back right after the conversion, ahead of any check that could end the test.
  g_savedOps = *DbfConversionFiles();
  g_stationFolder = R("FIRMA1");
  DbfConversionFiles()->renameFile = RenameWhileAStationTries;
  int rc = ConvertTabwFolder((R("FIRMA1") + "/").c_str(), 2024);
  *DbfConversionFiles() = g_savedOps;
  ASSERT_EQ(rc, 0);
  // g_stationOpen starts at -1, so a 3 also proves that the hook ran.
  EXPECT_EQ(g_stationOpen, 3);
  EXPECT_EQ(quiltest::Run(Station() + " open '" + R("FIRMA1") + "' '" + R("FIRMA1") + "' >/dev/null 2>&1"), 0);
}

}  // namespace
