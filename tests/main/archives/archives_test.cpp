// Data archives: writing with verification, restoring with backup folders
// (files compared with cmp), members the list does not take, tables in use
// at another station, and the archive window on the headless screen.
#include "main/archives/archives.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <string>
#include <vector>

#include "common/firm/zus_options.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/io/archive.h"
#include "platform/dbf_io.h"
#include "platform/keys.h"
#include "tests/common/decl/decl_fixture.h"

namespace QUIL_FILE_SCOPE {

using decltest::DeclTest;
namespace fs = std::filesystem;

// Sets up a small firm for the year 2025 out of files of a few bytes, then writes, verifies and
// restores archives of it and looks at what is left on the disk. WriteArchive, VerifyArchive and
// ReadArchive work from the same `list`, which decides the names taken and the folder each belongs
// to. Craft goes below them and builds an archive member by member, for headers with chosen names
// and origins. Keys are given before the call that opens a window, and the screens are looked at
// after it returns.
class ArchivesTest : public DeclTest {
 protected:
  void SetUp() override {
    // The base class comes first: `env` and `dir`, used by all the lines below, are its members.
    DeclTest::SetUp();
    std::snprintf(env->firmName1, sizeof env->firmName1, "%s", "Firma Testowa");
    std::snprintf(env->workingDate, sizeof env->workingDate, "%s", "20251217");
    // The options are a global record, and one test sets its payer folder. Without this reset the
    // folder would reach the tests that run after it in the same process.
    ZusOptions = ZusOptionsRecord{};
    fs::create_directory(dir->file("arch"));
    // The files archived and restored are stand-ins of a few bytes.
    quiltest::LeaveXmlUnjudged(dir->path());
    list = ArchiveList(2025);
    Put("firm/Q5PAWL.DBF", "taxpayer");
    Put("firm/Q5KHNT.DBF", "contractors");
    Put("firm/Q5DANE25.DBF", "ledger 2025");
    // A table of another year: the 2025 list has no entry for it, so a restore must leave it alone
    // and make no backup of it.
    Put("firm/Q5DANE24.DBF", "ledger 2024");
    Put("firm/PIT11.XML", "<x/>");
    Put("firm/NOTES.TXT", "not archived");
    Put("common/Q5USKA.DBF", "offices");
    Put("prog/Q5PASS.DBF", "passwords");
  }
  void Put(const std::string& name, const std::string& content) { quiltest::WriteFile(dir->file(name), content); }
  std::string Get(const std::string& name) { return quiltest::ReadFile(dir->file(name)); }
  bool Exists(const std::string& name) { return fs::exists(dir->file(name)); }
  std::string Archive() { return dir->file("arch/Arc525.A01"); }
  // Compares byte by byte. cmp ends with 0 only for equal files, so a missing file counts as
  // different.
  bool Same(const std::string& a, const std::string& b) {
    return quiltest::Run("cmp -s '" + dir->file(a) + "' '" + dir->file(b) + "'") == 0;
  }
  // Writes an archive of the given members (name, origin flags, content).
  void Craft(const std::string& path, const std::vector<std::tuple<std::string, unsigned, std::string>>& members) {
    ASSERT_EQ(ArcAlloc(path.c_str(), nullptr, nullptr), 1);
    ASSERT_EQ(ArcOpenWriting(path.c_str()), 1);
    for (const auto& [name, flags, content] : members) {
      // The content of every member passes through this one file, written anew each time. It lies
      // in the data root, outside the archived folders, so it cannot become a member itself.
      Put("source.bin", content);
      ASSERT_EQ(ArcOpenReading(dir->file("source.bin").c_str()), 1);
      ASSERT_EQ(ArcHeaInit(name.c_str(), flags), 1);
      // The name is put into the header by hand, so that it stands there exactly as given,
      // whatever ArcHeaInit made of it. At most 13 bytes are copied over a zeroed field:
      // "../ESCAPE.DBF" uses all 13, "EVIL.TXT" uses 8 and zeros follow.
      std::memset(ArcHeaderPtr() + kArcHdrName, 0, kArcHdrNameSize);
      std::memcpy(ArcHeaderPtr() + kArcHdrName, name.data(), std::min<std::size_t>(name.size(), 13));
      ASSERT_EQ(ArcWriteHeader(0), 1);
      ASSERT_EQ(ArcEncode(), 1);
      ArcCloseReading();
      // The checksum is known only once ArcEncode has gone through the content, so the header is
      // written a second time, now complete. The first ArcWriteHeader came before the data to take
      // up its place in the file.
      ArcHeaSetFileCRC();
      ASSERT_EQ(ArcWriteHeader(1), 1);
    }
    ASSERT_EQ(ArcPutC_K(0), 1);
    ASSERT_EQ(ArcCloseWriting_K(), 1);
    ArcFree();
  }
  std::vector<ArchiveEntry> list;
};

TEST_F(ArchivesTest, TheListTakesTheYearAndMatchesNamesAsTheArchivesStoreThem) {
  // Pins the length of the list: an entry added or removed on purpose needs this number changed
  // with it.
  EXPECT_EQ(list.size(), 133u);
  // The last two digits of the year go into the name, with a G before them for the common archive:
  // 2025 gives 25, hence Arc525.A01 and Arc5G25.A01. Archive() and the common archive test spell
  // these names out.
  EXPECT_EQ(ArchiveFileName(2025, false), "Arc525.A01");
  EXPECT_EQ(ArchiveFileName(2025, true), "Arc5G25.A01");
  struct Case {
    const char* name;
    const char* pattern;  // of the entry found, "" none
  };
  // Letter case does not matter, and a name of 2024 finds nothing in a list made for 2025. A star
  // also runs across a dot, so "PIT.11.XML" falls under "*.XML".
  const Case cases[] = {{"Q5DANE25.DBF", "Q5DANE25.DBF"}, {"q5dane25.dbf", "Q5DANE25.DBF"}, {"Q5DANE24.DBF", ""},
                        {"PIT.11.XML", "*.XML"},          {"JPK_V7M.DBF", "JPK*.DBF"},     {"X.B25", "*.B25"},
                        {"EVIL.TXT", ""}};
  for (const Case& c : cases) {
    // A negative index means that no entry takes the name. It becomes an empty text, so one
    // comparison serves both kinds of case.
    int i = MatchArchiveEntry(list, c.name);
    EXPECT_EQ(i < 0 ? std::string() : list[static_cast<std::size_t>(i)].pattern, c.pattern) << c.name;
  }
}

TEST_F(ArchivesTest, AWrittenArchiveIsVerifiedAndAChangeByAnotherProcessIsFound) {
  ASSERT_EQ(WriteArchive(list, Archive(), kArcFirmMask), 1) << ui->all();
  EXPECT_EQ(VerifyArchive(list, Archive(), kArcFirmMask), 1) << ui->all();
  std::string owner, date;
  ASSERT_EQ(ReadArchiveOwner(Archive(), &owner, &date), 1);
  // Owner and date come from the environment as SetUp filled it, not from the clock.
  EXPECT_EQ(owner, "Firma Testowa");
  EXPECT_EQ(date, "20251217");
  // Another process changes a table between writing and verifying.
  ASSERT_EQ(quiltest::Run("printf x >> '" + dir->file("firm/Q5KHNT.DBF") + "'"), 0);
  EXPECT_EQ(VerifyArchive(list, Archive(), kArcFirmMask), 0);
  // A table added since is found too.
  Put("firm/Q5KHNT.DBF", "contractors");
  // With the first content back the check passes again, so the failure below can come only from
  // the added table. Verification thus works both ways: members against the disk, and the disk
  // against the members.
  EXPECT_EQ(VerifyArchive(list, Archive(), kArcFirmMask), 1);
  Put("firm/Q5OPIS.DBF", "new");
  EXPECT_EQ(VerifyArchive(list, Archive(), kArcFirmMask), 0);
}

TEST_F(ArchivesTest, ARestoreKeepsEveryReplacedTableInANewBackupFolder) {
  ASSERT_EQ(WriteArchive(list, Archive(), kArcFirmMask), 1);
  // The copy of the archived state stays outside the firm folder, where no restore touches it. It
  // is compared twice: with the restored table, and with the backup the second restore makes.
  fs::copy_file(dir->file("firm/Q5PAWL.DBF"), dir->file("saved.DBF"));
  Put("firm/Q5PAWL.DBF", "changed taxpayer");
  Put("firm/Q5KHNT.DBF", "changed contractors");
  // The files on the disk must be older than the restore.
  for (const char* f : {"firm/Q5PAWL.DBF", "firm/Q5KHNT.DBF", "firm/Q5DANE25.DBF", "firm/PIT11.XML"})
    fs::last_write_time(dir->file(f), fs::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_EQ(ReadArchive(list, Archive()), 1) << ui->all();
  EXPECT_TRUE(Same("firm/Q5PAWL.DBF", "saved.DBF"));
  EXPECT_EQ(Get("firm/Q5KHNT.DBF"), "contractors");
  EXPECT_EQ(Get("firm/Bak001/Q5PAWL.DBF"), "changed taxpayer");
  EXPECT_EQ(Get("firm/Bak001/Q5KHNT.DBF"), "changed contractors");
  // This table was not changed since the archive was written, yet it has a backup too: equal
  // content does not spare a file from being replaced.
  EXPECT_TRUE(Exists("firm/Bak001/Q5DANE25.DBF"));
  EXPECT_EQ(Get("firm/Q5DANE24.DBF"), "ledger 2024") << "another year's table is not in the archive";
  EXPECT_FALSE(Exists("firm/Bak001/Q5DANE24.DBF"));
  // The first restore has just written these files, so they are made older again before the second
  // one.
  for (const char* f : {"firm/Q5PAWL.DBF", "firm/Q5KHNT.DBF", "firm/Q5DANE25.DBF", "firm/PIT11.XML"})
    fs::last_write_time(dir->file(f), fs::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_EQ(ReadArchive(list, Archive()), 1);
  EXPECT_TRUE(Exists("firm/Bak002/Q5PAWL.DBF"));
  // The second backup holds what the first restore had put there, not "changed taxpayer", which
  // stays in Bak001. Each restore that replaces something takes the next number.
  EXPECT_TRUE(Same("firm/Bak002/Q5PAWL.DBF", "saved.DBF"));
  EXPECT_FALSE(Exists("firm/tempxxxx.$$$"));
}

// Files whose names differ only in case are members of their own: each is
// restored under its own name, over its own file alone, and each replaced
// file keeps its own place in the backup folder.
TEST_F(ArchivesTest, FilesWhoseNamesDifferOnlyInCaseAreRestoredToTheirOwnNames) {
  // The pair needs a file system that tells upper from lower case; elsewhere the second Put would
  // overwrite the first.
  Put("firm/A.XML", "upper");
  Put("firm/a.xml", "lower");
  ASSERT_EQ(WriteArchive(list, Archive(), kArcFirmMask), 1);
  ASSERT_EQ(VerifyArchive(list, Archive(), kArcFirmMask), 1);
  struct Case {
    std::vector<std::string> present;  // the files of the pair on the disk before the restore
  } cases[] = {{{"A.XML", "a.xml"}}, {{"a.xml"}}, {{"A.XML"}}, {{}}};
  int backups = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.present));
    // The round before has restored both files, so both go before those of this case are put back.
    for (const char* f : {"firm/A.XML", "firm/a.xml"}) fs::remove(dir->file(f));
    for (const std::string& f : c.present) Put("firm/" + f, "changed " + f);
    // Only regular files are made older; the folder also holds the backup folders of earlier
    // rounds.
    for (const auto& e : fs::directory_iterator(dir->file("firm")))
      if (e.is_regular_file()) fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_EQ(ReadArchive(list, Archive()), 1) << ui->all();
    EXPECT_EQ(Get("firm/A.XML"), "upper");
    EXPECT_EQ(Get("firm/a.xml"), "lower");
    ++backups;  // the other files of the archive are always replaced
    char bak[16];
    // Each round makes exactly one backup folder, so the round's number gives its name: the third
    // case looks in firm/Bak003/.
    std::snprintf(bak, sizeof bak, "firm/Bak%03d/", backups);
    for (const char* f : {"A.XML", "a.xml"}) {
      const bool replaced = std::find(c.present.begin(), c.present.end(), f) != c.present.end();
      EXPECT_EQ(Exists(bak + std::string(f)), replaced) << f;
      if (replaced) EXPECT_EQ(Get(bak + std::string(f)), "changed " + std::string(f));
    }
  }
}

TEST_F(ArchivesTest, ARestoreIntoAnEmptyFolderLeavesNoBackupFolder) {
  ASSERT_EQ(WriteArchive(list, Archive(), kArcFirmMask), 1);
  // These four are what the archive holds of the firm folder. With any of them still there, the
  // restore would have something to replace and would make Bak001.
  for (const char* f : {"Q5PAWL.DBF", "Q5KHNT.DBF", "Q5DANE25.DBF", "PIT11.XML"}) fs::remove(dir->file("firm/") + f);
  ASSERT_EQ(ReadArchive(list, Archive()), 1);
  EXPECT_EQ(Get("firm/Q5PAWL.DBF"), "taxpayer");
  EXPECT_FALSE(Exists("firm/Bak001"));
  // The firm archive holds no common or program files.
  EXPECT_EQ(Get("common/Q5USKA.DBF"), "offices");
  EXPECT_FALSE(Exists("common/Bak001"));
  EXPECT_FALSE(Exists("prog/Bak001"));
}

TEST_F(ArchivesTest, TheCommonArchiveHoldsTheCommonAndProgramTables) {
  const std::string path = dir->file("arch/Arc5G25.A01");
  ASSERT_EQ(WriteArchive(list, path, kArcCommonMask), 1);
  EXPECT_EQ(VerifyArchive(list, path, kArcCommonMask), 1);
  // Both files are removed first, so their return shows that the archive really held them.
  fs::remove(dir->file("common/Q5USKA.DBF"));
  fs::remove(dir->file("prog/Q5PASS.DBF"));
  ASSERT_EQ(ReadArchive(list, path), 1);
  EXPECT_EQ(Get("common/Q5USKA.DBF"), "offices");
  EXPECT_EQ(Get("prog/Q5PASS.DBF"), "passwords");
  EXPECT_FALSE(Exists("firm/Q5USKA.DBF"));
}

// A member is restored only under a plain name its entry takes, into the
// folder of that entry, whatever its header's origin byte says.
TEST_F(ArchivesTest, MembersTheListDoesNotTakeAreNotRestored) {
  // LOST.XML claims the program, but the "*.XML" entry belongs to the firm, so it lands in firm.
  // Q5USKA.DBF claims the firm and goes to common. Q5KONT.DBF, the last, shows that reading goes
  // on after members that were refused.
  Craft(Archive(), {{"EVIL.TXT", kArcFirm, "evil"},
                    {"../ESCAPE.DBF", kArcFirm, "escape"},
                    {"LOST.XML", kArcProgram, "xml into the firm"},
                    {"Q5USKA.DBF", kArcFirm, "offices from the archive"},
                    {"Q5KONT.DBF", kArcFirm, "accounts"}});
  fs::last_write_time(dir->file("common/Q5USKA.DBF"), fs::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_EQ(ReadArchive(list, Archive()), 1) << ui->all();
  EXPECT_FALSE(Exists("firm/EVIL.TXT"));
  // Seen from the firm folder, "../ESCAPE.DBF" is a file of the data root. The line below also
  // rules out the name being restored without its "../".
  EXPECT_FALSE(Exists("ESCAPE.DBF"));
  EXPECT_FALSE(Exists("firm/ESCAPE.DBF"));
  EXPECT_FALSE(Exists("prog/LOST.XML"));
  EXPECT_EQ(Get("firm/LOST.XML"), "xml into the firm");
  EXPECT_FALSE(Exists("firm/Q5USKA.DBF"));
  EXPECT_EQ(Get("common/Q5USKA.DBF"), "offices from the archive");
  EXPECT_EQ(Get("firm/Q5KONT.DBF"), "accounts");
  EXPECT_FALSE(Exists("firm/tempxxxx.$$$"));
}

TEST_F(ArchivesTest, ATableOpenAtAnotherStationIsNotReplaced) {
  ASSERT_EQ(WriteArchive(list, Archive(), kArcFirmMask), 1);
  Put("firm/Q5KHNT.DBF", "being written elsewhere");
  Put("firm/Q5PAWL.DBF", "old taxpayer");
  for (const char* f : {"firm/Q5PAWL.DBF", "firm/Q5KHNT.DBF", "firm/Q5DANE25.DBF", "firm/PIT11.XML"})
    fs::last_write_time(dir->file(f), fs::file_time_type::clock::now() - std::chrono::hours(1));
  // Another station's open of the table: an open file description of its own.
  platform::DbfIoError error;
  // DenyNone forbids other users of the table nothing, and still the open alone must be enough to
  // stop the replacement.
  int fd = platform::DbfOpen(dir->file("firm/Q5KHNT.DBF").c_str(), false, platform::DbfShare::DenyNone, &error);
  ASSERT_GE(fd, 0);
  Answer(kKeyEnter);
  // A table that is skipped does not make the restore fail: the answer is still 1, and the message
  // is the only sign.
  ASSERT_EQ(ReadArchive(list, Archive()), 1) << ui->all();
  EXPECT_TRUE(Shows(TakeShown(), "Brak dostępu do pliku"));
  // Closed only after the restore, since the table must be in use during all of it.
  platform::DbfClose(fd);
  EXPECT_EQ(Get("firm/Q5KHNT.DBF"), "being written elsewhere");
  EXPECT_FALSE(Exists("firm/Bak001/Q5KHNT.DBF"));
  EXPECT_EQ(Get("firm/Q5PAWL.DBF"), "taxpayer");
  EXPECT_EQ(Get("firm/Bak001/Q5PAWL.DBF"), "old taxpayer");
}

// The same with a station of its own: another process has the table open.
TEST_F(ArchivesTest, ATableOpenInAnotherProcessIsNotReplaced) {
  DbfFieldInfo fields[] = {{"OP1", 'C', 20, 0}, {nullptr, 0, 0, 0}};
  DbfTable* t = d4create(s, "Q5OPIS.DBF", fields, nullptr);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(d4append_blank(t), 0);
  // Closed here, so that the other process is the only one holding the table during the restore,
  // and so that `before` is read from a finished file.
  d4close(t);
  const std::string before = Get("firm/Q5OPIS.DBF");
  ASSERT_EQ(WriteArchive(list, Archive(), kArcFirmMask), 1);
  for (const auto& e : fs::directory_iterator(dir->file("firm")))
    fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
  const std::string ready = dir->file("ready"), stop = dir->file("stop");
  const std::string probe = std::string(QUIL_PROGRAM_DIR) + "/../tests/dbflockprobe";
  // The trailing & puts the probe in the background, so a result of 0 says only that the shell
  // started it. The file `ready` tells when the table is really held, and the restore must not
  // begin earlier.
  ASSERT_EQ(quiltest::Run(probe + " hold '" + dir->file("firm/Q5OPIS.DBF") + "' 1 '" + ready + "' '" + stop +
                          "' >/dev/null 2>&1 &"),
            0);
  ASSERT_EQ(quiltest::Run(quiltest::ShellWaitForFiles({ready}, 20)), 0) << "the second station did not start";
  Answer(kKeyEnter);
  // The result is kept and the stop file written before anything is asserted. A failed ASSERT
  // leaves the test at once, and the probe would go on holding the table.
  int rc = ReadArchive(list, Archive());
  quiltest::WriteFile(stop, "");
  ASSERT_EQ(rc, 1) << ui->all();
  EXPECT_TRUE(Shows(TakeShown(), "Brak dostępu do pliku"));
  EXPECT_EQ(Get("firm/Q5OPIS.DBF"), before);
  // The archive holds the same bytes as the disk, so content alone cannot tell a skipped table
  // from a replaced one. The missing backup can.
  EXPECT_FALSE(Exists("firm/Bak001/Q5OPIS.DBF"));
  EXPECT_TRUE(Exists("firm/Bak001/Q5PAWL.DBF")) << "the other tables are restored";
}

TEST_F(ArchivesTest, PayerFilesAreKeptOnlyWithThePayerFolder) {
  fs::create_directory(dir->file("platnik"));
  Put("platnik/KEDU1.XML", "<kedu/>");
  // The options keep the folder as text padded with blanks to a fixed width, here 78.
  std::snprintf(ZusOptions.payerFolder, sizeof ZusOptions.payerFolder, "%-78s", dir->file("platnik").c_str());
  ASSERT_EQ(WriteArchive(list, Archive(), kArcFirmMask), 1);
  EXPECT_EQ(VerifyArchive(list, Archive(), kArcFirmMask), 1);
  fs::remove(dir->file("platnik/KEDU1.XML"));
  // The restore now knows no payer folder. The name would also fit the firm's "*.XML" entry, so
  // the last check makes sure the member is not put there instead.
  ZusOptions = ZusOptionsRecord{};
  ASSERT_EQ(ReadArchive(list, Archive()), 1);
  EXPECT_FALSE(Exists("platnik/KEDU1.XML"));
  EXPECT_FALSE(Exists("firm/KEDU1.XML")) << "a payer member without the payer folder is skipped";
}

// ---- the window ------------------------------------------------------------------------------

class ArchiveWindowTest : public ArchivesTest {
 protected:
  void SetUp() override {
    ArchivesTest::SetUp();
    std::snprintf(MainOptions.archiveDir, sizeof MainOptions.archiveDir, "%-34s", dir->file("arch").c_str());
  }
};

TEST_F(ArchiveWindowTest, WithoutAnArchiveFolderNothingIsDone) {
  // A field of blanks means that no folder is set. The last byte is left out to keep the
  // terminating zero.
  std::memset(MainOptions.archiveDir, ' ', sizeof MainOptions.archiveDir - 1);
  Answer(kKeyEnter);
  EXPECT_EQ(ArchiveWindow(1), 0);
  EXPECT_TRUE(Shows(TakeShown(), "Brak katalogu dla zbioru archiwum !"));
  EXPECT_TRUE(fs::is_empty(dir->file("arch")));
}

TEST_F(ArchiveWindowTest, WritingWritesAndVerifiesTheFirmArchive) {
  // The steps are taken in the order they are queued, so the picture shows the window before F2
  // changes anything.
  uitest::Snap();           // the window as it opens
  uitest::Key(kKeyF2);      // accept
  Answer(kKeyEnter);        // the closing information
  EXPECT_EQ(ArchiveWindow(1), 0);
  auto shown = TakeShown();
  // The first picture is the opened window and the last the finished one; with fewer than two,
  // both checks would look at the same screen.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_NE(shown[0].find("Zapis archiwum"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("Firma Testowa"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("Arc525.A01"), std::string::npos) << shown[0];
  EXPECT_NE(shown.back().find("weryfikacja:"), std::string::npos) << shown.back();
  EXPECT_TRUE(Shows(shown, "Zapis danych zakończony pomyślnie."));
  EXPECT_TRUE(Exists("arch/Arc525.A01"));
  EXPECT_FALSE(Exists("arch/Arc5G25.A01"));
}

TEST_F(ArchiveWindowTest, ReadingAMissingArchiveSaysThePathIsNotFound) {
  uitest::Snap();
  uitest::Key(kKeyF2);
  Answer(kKeyEnter);  // "Nie znaleziono ścieżki."
  Answer(kKeyEnter);  // "Archiwizacja zakończona błędnie!"
  // The window returns 0 here as it does after a successful write, so the outcome can be read only
  // from the screens.
  EXPECT_EQ(ArchiveWindow(2), 0);
  auto shown = TakeShown();
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown[0].find("Odczyt danych z archiwum"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("Nie znaleziono ścieżki."), std::string::npos) << shown[0];
  EXPECT_TRUE(Shows(shown, "Archiwizacja zakończona błędnie!"));
}

}  // namespace
