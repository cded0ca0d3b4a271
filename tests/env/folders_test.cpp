/*
 * Checks the helpers for folders and file names against a real temporary directory. TransDir turns
 * a path into a DirRecord, ChangeDir moves the process there and points the environment at that
 * record, and SaveDir, RestoreDir and SwitchDir work on the same current folder. Messages and
 * typed answers go through a scripted user interface. The file probes at the end use bare names,
 * so they depend on the current folder.
 */
#include <cstring>
#include <filesystem>

#include "env/io/folders.h"
#include "env/text/cp_literal.h"
#include "platform/files.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;
using quiltest::EnvTest;

namespace QUIL_FILE_SCOPE {

class Folders : public EnvTest {};

TEST_F(Folders, ChangeDirCreatesOneMissingLevel) {
  DirRecord rec;
  TransDir((dir->path() + "/nowy").c_str(), &rec);
  ASSERT_EQ(ChangeDir(&rec, 14, kChangeDirLog), 0);
  EXPECT_EQ(platform::CurrentDir(), dir->path() + "/nowy");
  // The environment keeps the address of the caller's record, so a record given to ChangeDir must
  // live as long as currentDir points to it.
  EXPECT_EQ(env->currentDir, &rec);
  EXPECT_STREQ(rec.directory, (dir->path() + "/nowy").c_str()) << "trailing separator removed in the record";
  EXPECT_TRUE(ui->shown.empty());
}

TEST_F(Folders, ChangeDirWithAMissingParentFailsClearly) {
  DirRecord rec;
  TransDir((dir->path() + "/brak/nowy").c_str(), &rec);
  DirRecord* before = env->currentDir;
  EXPECT_EQ(ChangeDir(&rec, 14, 0), -1);
  EXPECT_EQ(env->currentDir, before);
  ASSERT_EQ(ui->shown.size(), 1u);
  EXPECT_EQ(ui->shown[0].text, "Błąd podanej ścieżki do danych !\n" + dir->path() + "/brak/nowy");
  EXPECT_FALSE(fs::exists(dir->path() + "/brak"));
  // Silent: no window.
  EXPECT_EQ(ChangeDir(&rec, 14, kChangeDirSilent), -1);
  EXPECT_EQ(ui->shown.size(), 1u);
}

TEST_F(Folders, RootStaysRoot) {
  DirRecord rec;
  TransDir("/", &rec);
  ASSERT_EQ(ChangeDir(&rec, 14, 0), 0);
  // Here the separator is the whole path; removing it as for other folders would leave an empty
  // name.
  EXPECT_STREQ(rec.directory, "/");
  EXPECT_EQ(platform::CurrentDir(), "/");
}

TEST_F(Folders, SaveAndRestore) {
  DirRecord a, b;
  TransDir((dir->path() + "/a").c_str(), &a);
  TransDir((dir->path() + "/b").c_str(), &b);
  ChangeDir(&a, 14, 0);
  SaveDir();
  ChangeDir(&b, 14, 0);
  EXPECT_EQ(RestoreDir(), 0);
  EXPECT_EQ(platform::CurrentDir(), dir->path() + "/a");
}

TEST_F(Folders, SwitchDirGoesToTheOptionOrTheProgramFolder) {
  // Empty option: the program folder, result 0.
  EXPECT_EQ(SwitchDir(kDirShared, 0), 0);
  EXPECT_EQ(platform::CurrentDir(), std::string(env->programDir.directory));
  // A reachable option.
  std::string shared = dir->path() + "/wspolne";
  std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", shared.c_str());
  // snprintf cuts a path that does not fit the setting, and the cut text would name another
  // folder, so the check runs only when the whole path fits.
  if (shared.size() < sizeof env->sharedDir) {
    EXPECT_EQ(SwitchDir(kDirShared, 0), 0);
    EXPECT_EQ(platform::CurrentDir(), shared);
  }
  // An unreachable one: both warnings, then the program folder.
  std::snprintf(env->printSettingsDir, sizeof env->printSettingsDir, "/nonexistent/x/y");
  // The fallback also gives 0, so the result alone does not tell a caller that the option failed;
  // the windows do.
  EXPECT_EQ(SwitchDir(kDirPrintSettings, 0), 0);
  EXPECT_EQ(platform::CurrentDir(), std::string(env->programDir.directory));
  EXPECT_NE(ui->all().find("Brak dostępu do katalogu ustawień tabulogramów i wydruków.\nSprawdź opcje główne."),
            std::string::npos)
      << ui->all();
  // Another kind: error 48, folder unchanged.
  std::string before = platform::CurrentDir();
  EXPECT_EQ(SwitchDir(5, 0), -1);
  EXPECT_EQ(platform::CurrentDir(), before);
  EXPECT_NE(ui->all().find("ERRCODE(48)"), std::string::npos);
}

TEST(PathHelpers, MergeExtensionsAndExportNames) {
  char buf[64];
  // The number selects the parts that follow: 7 (1+2+4) takes all three, 4 the last alone. The
  // spaces after FIRMA1 are dropped.
  EXPECT_STREQ(MergePath(buf, sizeof buf, 7, "/DATA", "FIRMA1  ", "TEST.DBF"), "/DATA/FIRMA1/TEST.DBF");
  EXPECT_STREQ(MergePath(buf, sizeof buf, 4, "TEST.DBF"), "TEST.DBF");
  EXPECT_STREQ(MergePath(buf, 8, 7, "/DATA", "FIRMA1", "TEST.DBF"), "/DATA/F") << "never past the size";

  EXPECT_EQ(PathEXTCmp("/x/JPK.XML", "XML"), 1);
  EXPECT_EQ(PathEXTCmp("/x/JPK.XML", ".XML"), 1);
  EXPECT_EQ(PathEXTCmp("/x/JPK.XML", "xml"), 0);
  EXPECT_EQ(PathEXTCmp("/x/JPK", "XML"), 0);

  char name[64];
  std::strcpy(name, "Zażółć/2024*a&b"_cp);
  EXPECT_STREQ(ConvXmlExportName(name), "Zazolc'2024'a'b");
}

TEST_F(Folders, FileExistsAndAccess) {
  quiltest::WriteFile("plik.txt", "x");
  EXPECT_EQ(EnvFileExists("plik.txt"), 1);
  EXPECT_EQ(EnvFileExists("brak.txt"), 0);
  EXPECT_EQ(EnvFileAccess("plik.txt"), 1);
  // A missing file gives -1 here, which counts as true in a condition, so the result must be
  // compared, unlike that of EnvFileExists.
  EXPECT_EQ(EnvFileAccess("brak.txt"), -1);
  // Letter case does not matter for names met in data.
  EXPECT_EQ(EnvFileExists("PLIK.TXT"), 1);
}

TEST_F(Folders, OutputNamePromptRefusesReservedNamesAndFolders) {
  fs::create_directory("katalog");
  quiltest::WriteFile("istnieje.txt", "x");
  // The two lists run side by side: the empty name, PRN and the folder each cost a warning closed
  // with 13, the first istnieje.txt is refused at the question with 27, and the second is
  // confirmed with 'T'.
  ui->inputs = {"", "PRN", "katalog", "istnieje.txt", "istnieje.txt"};
  ui->answers = {13, 13, 13, 27, 'T'};  // warnings, Esc to the question, then yes
  char buf[40];
  EXPECT_EQ(GetFileOutputName(buf, sizeof buf, "domyślny.xml"_cp, 0), 0);
  EXPECT_STREQ(buf, "istnieje.txt");
  std::string all = ui->all();
  EXPECT_NE(all.find("Nazwa jest zastrzeżona dla systemu."), std::string::npos) << all;
  EXPECT_NE(all.find("Nazwa zbioru nie może być istniejącym katalogiem."), std::string::npos) << all;
  EXPECT_NE(all.find("istnieje.txt\nPodany zbiór już istnieje. Kontynuować ?"), std::string::npos) << all;
  // Esc in the prompt cancels.
  EXPECT_EQ(GetFileOutputName(buf, sizeof buf, "x", 0), -1);
}

}  // namespace
