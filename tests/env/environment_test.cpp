/*
 * Checks how CreateEnvironment turns command-line arguments and the current folder into the fields
 * of env, how paths are split, and how folders are entered. The argument fixtures fill args first
 * and then call EnvTest::SetUp, so the tests read an env already built from them. The path table
 * needs no environment, and the code page test creates and deletes its own after changing the
 * current folder of the process.
 */
#include <cstring>

#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/text/codepage.h"
#include "platform/files.h"
#include "tests/support/test_support.h"

using quiltest::EnvTest;

namespace QUIL_FILE_SCOPE {

class EnvironmentArgs : public EnvTest {};

TEST_F(EnvironmentArgs, NoArgumentsTakeDefaults) {
  EXPECT_STREQ(env->stationOption, "-#");
  EXPECT_STREQ(env->extraOption, "-$");
  EXPECT_STREQ(env->dataDir.directory, env->startupDir.directory);
  // Compares addresses, not text: currentDir has to point at the startupDir record itself.
  EXPECT_EQ(env->currentDir, &env->startupDir);
  // ASSERT ends the test at the first wrong byte instead of reporting every one in the table.
  for (int i = 0; i < kRightsBytes; ++i) ASSERT_EQ(env->rightsTable[i], 0xFF);
  EXPECT_EQ(env->messageWindow, -1);
  EXPECT_EQ(env->statusWindow, -1);
  EXPECT_EQ(env->badDeleteFlagAction, 1);
  EXPECT_EQ(env->printZeroAmounts, 'T');
  EXPECT_EQ(env->colourScheme, 'T');
  EXPECT_EQ(env->reportedMemory, 1000000);
  EXPECT_EQ(env->qstrRing.bytesLeft, 8192);
  // The start-up folder is the current folder, without its trailing separator.
  EXPECT_EQ(std::string(env->startupDir.directory), platform::CurrentDir());
}

class EnvironmentFourArgs : public EnvTest {
 protected:
  void SetUp() override {
    args = {"/tmp/FIRMY/A", "x", "y", "z"};
    EnvTest::SetUp();
  }
};

TEST_F(EnvironmentFourArgs, FirstArgumentIsTheDataFolder) {
  EXPECT_STREQ(env->dataDir.directory, "/tmp/FIRMY/A");
  // The last part, "A", stays in the directory. SplitPathInto would take it for a name, as it does
  // qmain in the table below.
  EXPECT_STREQ(env->dataDir.name, "");
  EXPECT_STREQ(env->dataDir.extension, "");
  EXPECT_TRUE(env->dataDir.splitFlags & kSplitDirectory);
}

class EnvironmentThreeArgs : public EnvTest {
 protected:
  void SetUp() override {
    // One argument fewer than the fixture above, so the same leading path is not taken as the data
    // folder.
    args = {"/tmp/FIRMY/A", "x", "y"};
    EnvTest::SetUp();
  }
};

TEST_F(EnvironmentThreeArgs, DataFolderStaysTheStartupFolder) {
  EXPECT_STREQ(env->dataDir.directory, env->startupDir.directory);
}

class EnvironmentOptions : public EnvTest {
 protected:
  void SetUp() override {
    // Each option appears twice to show that the later one is ignored. "-#01234" keeps two
    // characters after its prefix and becomes "-#01".
    args = {"-$first", "-#01234", "-$second", "-#99"};
    EnvTest::SetUp();
  }
};

TEST_F(EnvironmentOptions, FirstMatchWinsAndStationIsCut) {
  EXPECT_STREQ(env->stationOption, "-#01");
  EXPECT_STREQ(env->extraOption, "-$first");
}

TEST(SplitPath, PartsAndFlags) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
    // Compared as a whole, so an extra flag fails too. "FILE.*" sets both the extension and the
    // wildcard flag, while "/" sets the directory flag alone.
    uint32_t flags;
  } cases[] = {
      {"/opt/quil/qmain", "/opt/quil/", "qmain", "", kSplitDirectory | kSplitName},
      {"/opt/quil/Q5DANE24.DBF", "/opt/quil/", "Q5DANE24", ".DBF", kSplitDirectory | kSplitName | kSplitExtension},
      {"FILE.*", "", "FILE", ".*", kSplitName | kSplitExtension | kSplitWildcards},
      {"/", "/", "", "", kSplitDirectory},
  };
  for (const auto& c : cases) {
    DirRecord r;
    SplitPathInto(c.path, &r);
    EXPECT_STREQ(r.directory, c.dir) << c.path;
    EXPECT_STREQ(r.name, c.name) << c.path;
    EXPECT_STREQ(r.extension, c.ext) << c.path;
    EXPECT_EQ(r.splitFlags, c.flags) << c.path;
  }
}

// Folders named with Polish letters: the records hold them in the program
// code page, and entering them reaches the folders themselves.
TEST(EnvironmentFolders, FoldersWithPolishLettersAreKeptInTheCodePage) {
  quiltest::TempDir top;
  const std::string startUtf8 = top.path() + "/Łódź", rootUtf8 = top.path() + "/Żółć dane";
  ASSERT_EQ(platform::MakeDir(startUtf8.c_str()), 0);
  ASSERT_EQ(platform::MakeDir(rootUtf8.c_str()), 0);
  // The start-up folder is read from the current folder, so this must come before
  // CreateEnvironment.
  ASSERT_EQ(platform::SetCurrentDir(startUtf8.c_str()), 0);
  EnvChooseDataRoot(rootUtf8.c_str());
  char name[] = "test";
  char* argv[] = {name, nullptr};
  Environment* env = CreateEnvironment(1, argv);
  // The records hold code page bytes while CurrentDir gives UTF-8, so the expected text is
  // converted here but not in the CurrentDir checks below.
  EXPECT_EQ(std::string(env->startupDir.directory), Utf8ToCodePage(startUtf8.c_str()));
  EXPECT_EQ(std::string(env->dataRootDir.directory), Utf8ToCodePage(rootUtf8.c_str()));
  EXPECT_EQ(ChangeDir(&env->dataRootDir, 0, 0), 0);
  EXPECT_EQ(platform::CurrentDir(), rootUtf8);
  EXPECT_EQ(ChangeDir(&env->startupDir, 0, 0), 0);
  EXPECT_EQ(platform::CurrentDir(), startUtf8);
  DeleteEnvironment();
  EnvChooseDataRoot(nullptr);
  platform::SetCurrentDir(top.path().c_str());
}

TEST_F(EnvironmentArgs, ProgramFolderIsTheTestProgramsFolder) {
  std::string path = EnvGetProgramPath();
  // The cut drops the slash as well, because programDir is kept without a trailing separator.
  EXPECT_EQ(path.substr(0, path.rfind('/')), std::string(env->programDir.directory));
  EXPECT_STREQ(env->programDir.name, "test_env");
}

}  // namespace
