/*
 * Checks what ErrLogMessage appends to the log in the program folder and what it shows to the
 * user. The fixture notes the size of the log once the environment exists, so Written returns only
 * the text of the current test. Joining and counting of messages depend on the time between them,
 * so the tests move a virtual clock by hand. The last two tests need processes of their own, one
 * to see the exit code and one to have two copies logging at once.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/text/cp_literal.h"
#include "platform/clock.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;
using quiltest::EnvTest;
using quiltest::ReadFile;

namespace QUIL_FILE_SCOPE {

class ErrLog : public EnvTest {
 protected:
  void SetUp() override {
    platform::SetVirtualClock(true);
    EnvTest::SetUp();
    // programDir can be read only after the base SetUp has built the environment.
    logPath = std::string(env->programDir.directory) + "/" + ErrLogName();
    // The log is appended to and may hold text from earlier tests, so its present size marks where
    // this one begins.
    start = ReadFile(logPath).size();
  }
  void TearDown() override {
    // Undoes SetUp in reverse, so the environment goes while the virtual clock is still on.
    EnvTest::TearDown();
    platform::SetVirtualClock(false);
  }
  // What this test appended to the log.
  std::string Written() { return ReadFile(logPath).substr(start); }
  std::string logPath;
  std::size_t start = 0;
};

TEST_F(ErrLog, CountedRepeatsBecomeOneLineWithTheirCount) {
  ErrLogMessage(kLogText | kLogCount, kLcComWrite, "a");
  ErrLogMessage(kLogText | kLogCount, kLcComWrite, "b");
  ErrLogMessage(kLogText | kLogCount, kLcComWrite, "c");
  // A different code ends the run of repeats, and the count must then be in the log. Three calls
  // give "a, EL_CNT(3)", with the texts of the second and third dropped.
  ErrLogMessage(kLogText, kLcComRead, "d");
  std::string w = Written();
  EXPECT_NE(w.find("ComWrite:a, EL_CNT(3)\r\n#"), std::string::npos) << w;
  // Looks for a bare letter in everything written, so no other text logged here may contain a
  // lower-case b.
  EXPECT_EQ(w.find("b"), std::string::npos) << w;
  EXPECT_NE(w.find("ComRead:d"), std::string::npos) << w;
}

TEST_F(ErrLog, TwoSecondsApartStartANewLine) {
  ErrLogMessage(kLogText | kLogCount, kLcComWrite, "a");
  // 2000 ms is enough to break the run, so neither line gets a count. The next test moves only
  // 1000 ms and stays on one line.
  platform::AdvanceVirtualClock(2000);
  ErrLogMessage(kLogText | kLogCount, kLcComWrite, "b");
  std::string w = Written();
  EXPECT_NE(w.find("ComWrite:a\r\n#"), std::string::npos) << w;
  EXPECT_NE(w.find("ComWrite:b"), std::string::npos) << w;
  EXPECT_EQ(w.find("EL_CNT"), std::string::npos) << w;
}

TEST_F(ErrLog, SameCodeWithinASecondContinuesTheLine) {
  ErrLogMessage(kLogText, kLcDirSet, "first");
  platform::AdvanceVirtualClock(1000);
  ErrLogMessage(kLogText, kLcDirSet, "second");
  // The second text follows the first with no separator and no repeated tag.
  EXPECT_NE(Written().find("DirSet:firstsecond"), std::string::npos) << Written();
}

TEST_F(ErrLog, TagsOfCodes) {
  // Code 77 has no name, so its tag is LGM with the number. The space after the colon comes from
  // kLogSpaceAfter, while in the next call it is part of the format.
  ErrLogMessage(kLogText | kLogSpaceAfter, 77, "x");
  ErrLogMessage(kLogFormat, kLcStart, " %s <%i>", "QUILLANER WIN", 91);
  std::string w = Written();
  EXPECT_NE(w.find("LGM(77): x"), std::string::npos) << w;
  EXPECT_NE(w.find("Start: QUILLANER WIN <91>"), std::string::npos) << w;
  // The header is CR LF, the time and the tag.
  EXPECT_TRUE(w.rfind("\r\n#", 0) == 0) << w;
  // CR, LF and # take indexes 0 to 2, so a space at 11 leaves eight characters between them.
  EXPECT_EQ(w[11], ' ');
}

TEST_F(ErrLog, ErrorsCarryTheirCodeAndAreShownWithTheNote) {
  // With kLogError the tag is ERRCODE and the number, even for a code that otherwise has a name
  // such as Start. The text goes in as code page bytes and is found in the log as UTF-8.
  ErrLogMessage(kLogText | kLogError, kLcStart, "coś poszło źle"_cp);
  std::string w = Written();
  EXPECT_NE(w.find("\r\n\r\n#"), std::string::npos) << "blank line before an error";
  EXPECT_NE(w.find("ERRCODE(1):coś poszło źle"), std::string::npos) << w;
  // Must be an ASSERT, since shown[0] is read next and would not exist in an empty list.
  ASSERT_EQ(ui->shown.size(), 1u);
  EXPECT_EQ(ui->shown[0].kind, "system");
  EXPECT_EQ(ui->shown[0].text.rfind("ERRCODE(1):coś poszło źle\n(zapisano w pliku ", 0), 0u) << ui->shown[0].text;
}

TEST_F(ErrLog, ShownLinesInTheCriticalWindow) {
  // With this set, errors go to the critical window instead of the system box seen in the test
  // above.
  EnvUiHooks()->windowsReady = 1;
  ErrLogMessage(kLogText | kLogError | kLogShowLines, 5, "one\ntwo\nthree");
  // Without kLogShowLines the window leaves out the message text.
  ErrLogMessage(kLogText | kLogError, 6, "only the tag");
  ASSERT_EQ(ui->shown.size(), 2u);
  EXPECT_EQ(ui->shown[0].kind, "critical");
  EXPECT_NE(ui->shown[0].text.find("ERRCODE(5):one\ntwo\nthree\n(zapisano"), std::string::npos) << ui->shown[0].text;
  EXPECT_EQ(ui->shown[1].text.find("only the tag"), std::string::npos) << ui->shown[1].text;
}

TEST_F(ErrLog, OverlongTextIsCutNotOverrun) {
  std::string longText(5000, 'x');
  ErrLogMessage(kLogText | kLogCwd | kLogErrno, 77, longText.c_str());
  std::string w = Written();
  EXPECT_LT(w.size(), 540u);
  // The lower bound shows that the text is cut and still logged, not dropped.
  EXPECT_GT(w.size(), 400u);
  std::string fmt(3000, 'y');
  fmt += "%s";
  ErrLogMessage(kLogFormat | kLogBlankLine, 78, fmt.c_str(), longText.c_str());
  // Written now covers both messages, hence about twice the first limit.
  EXPECT_LT(Written().size(), 1100u);
}

TEST_F(ErrLog, FileDetailsFollowTheLine) {
  quiltest::WriteFile("details.txt", "zawartość");
  std::string path = dir->file("details.txt");
  ErrLogMessage(kLogFile, kLcPlik, path.c_str());
  ErrLogMessage(kLogFile, kLcPlik, "/no/such/file");
  std::string w = Written();
  // The size is in bytes: "zawartość" has 9 letters, but ś and ć take two bytes each in UTF-8,
  // which makes 11.
  EXPECT_NE(w.find(", rozmiar(11), modyfikacja("), std::string::npos) << w;
  EXPECT_NE(w.find(")\r\nzawartość"), std::string::npos) << w;
  EXPECT_NE(w.find("/no/such/file, No such file or directory (2), "), std::string::npos) << w;
}

// The statement runs in a child process, so resetting the hooks there leaves those of this process
// alone. The pattern is a regular expression matched against standard error, hence the escaped
// brackets.
TEST_F(ErrLog, FatalErrorEndsTheProcessWithCodeOne) {
  // Before the screen exists the error goes to the system box (standard error).
  EXPECT_EXIT((EnvResetUiHooks(), ErrLogMessage(kLogText | kLogError | kLogFatal, 3, "koniec")),
              ::testing::ExitedWithCode(1),
              "ERRCODE\\(3\\):koniec");
}

// Two processes with the same station code: the second takes the clone name.
TEST(ErrLogProcesses, SecondCopyWritesTheCloneLog) {
  quiltest::TempDir dir;
  // The log is written beside the program, so a copy in a temporary folder starts with no logs of
  // its own.
  fs::copy_file(std::string(QUIL_PROGRAM_DIR) + "/../tests/logprobe", dir.file("logprobe"));
  fs::permissions(dir.file("logprobe"), fs::perms::owner_all);
  pid_t first = fork();
  if (first == 0) {
    execl(dir.file("logprobe").c_str(), "logprobe", "1500", "pierwszy", "-#01", nullptr);
    // Reached only if execl fails. The child must not return into the test runner, and 127 makes
    // the status check below fail.
    _exit(127);
  }
  // Wait until the first copy holds its log.
  for (int i = 0; i < 200 && quiltest::ReadFile(dir.file("ER#01.Log")).find("pierwszy") == std::string::npos; ++i)
    usleep(10000);
  // Started while the first copy should still be running. The wait above gives up after 200 rounds
  // of 10 ms, about two seconds.
  int rc = quiltest::Run(dir.file("logprobe") + " 0 drugi -#01");
  EXPECT_EQ(rc, 0);
  int status = 0;
  // The first copy has to finish before its log is read, because the closing "Koniec:" line is
  // expected there.
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string a = quiltest::ReadFile(dir.file("ER#01.Log"));
  std::string b = quiltest::ReadFile(dir.file("ER#01$1.Log"));
  EXPECT_NE(a.find("Start:pierwszy"), std::string::npos) << a;
  EXPECT_NE(a.find("Koniec:"), std::string::npos) << a;
  EXPECT_EQ(a.find("drugi"), std::string::npos) << a;
  EXPECT_NE(b.find("Start:drugi"), std::string::npos) << b;
}

}  // namespace
