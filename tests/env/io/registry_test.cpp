/*
 * Tests RegistryKey and the two session identifier functions built on the same store, a text file
 * below XDG_CONFIG_HOME. Every test points that variable at a folder of its own, which does not
 * exist until a write or the test itself makes it. Results are checked through the calls, and
 * where it matters also in the file, its permissions and the error log. An open key is a position
 * that later relative paths start from, so the order of calls within a test matters.
 */
#include "env/io/registry.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "env/program/errlog.h"
#include "platform/registry.h"
#include "tests/support/test_support.h"

using quiltest::EnvTest;
using quiltest::ReadFile;

namespace QUIL_FILE_SCOPE {

// 20 characters, which fit the 31-byte buffers used below; the log is searched for this exact
// text.
constexpr char kSecret[] = "f3853ace40c5c826120e";

// Every test gets its own configuration folder.
class Registry : public EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    const char* old = std::getenv("XDG_CONFIG_HOME");
    hadOld_ = old != nullptr;
    // Copied at once, since the setenv below may make the pointer from getenv invalid.
    if (old) old_ = old;
    config = dir->file("config");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
  void TearDown() override {
    if (hadOld_)
      setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    EnvTest::TearDown();
  }
  std::string Store() const { return config + "/quillaner/registry"; }
  std::string ErrLogText() { return ReadFile(std::string(env->programDir.directory) + "/" + ErrLogName()); }
  std::string config;

 private:
  bool hadOld_ = false;
  std::string old_;
};

TEST_F(Registry, SessionIdentifierSurvivesANewProcess) {
  char sid[31];
  // Filled first, so that the zeros checked at both ends must come from the failed read.
  std::memset(sid, 'x', sizeof sid);
  EXPECT_EQ(RegReadSessionId(sid, sizeof sid), 0);  // no store yet
  EXPECT_EQ(sid[0], 0);
  EXPECT_EQ(sid[30], 0);

  // Another process stores it; this one finds it in the file.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // _exit leaves the child at once, without the exit handlers and buffered output it inherited
  // from the test program. The outcome can only travel back as the exit status.
  if (child == 0) _exit(RegWriteSessionId(kSecret) == 1 ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  EXPECT_EQ(RegReadSessionId(sid, sizeof sid), 1);
  EXPECT_STREQ(sid, kSecret);
  EXPECT_EQ(RegWriteSessionId("drugi"), 1);
  EXPECT_EQ(RegReadSessionId(sid, sizeof sid), 1);
  EXPECT_STREQ(sid, "drugi");

  // The file holds a secret: only its owner may read it.
  struct stat st {};
  ASSERT_EQ(stat(Store().c_str(), &st), 0);
  // The mask drops the bits for the kind of file and keeps the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((config + "/quillaner").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Registry, WhatIsNotAStringThatFitsGivesAnEmptyIdentifier) {
  RegistryKey key;
  ASSERT_EQ(key.OpenKey("Software\\Darmeko\\WinQuil", 1), 1);
  // Puts a number under the name that the identifier is read from, so the value exists but has the
  // wrong type.
  ASSERT_EQ(key.WriteInteger("BIR1_SID", 12345), 1);
  char sid[31];
  std::memset(sid, 'x', sizeof sid);
  EXPECT_EQ(RegReadSessionId(sid, sizeof sid), 0);
  // The whole buffer is compared: all 31 bytes must be zero, not just the first.
  EXPECT_EQ(std::string(sid, sizeof sid), std::string(sizeof sid, '\0'));

  // Longer than the buffer: refused rather than cut without its NUL.
  ASSERT_EQ(RegWriteSessionId("0123456789"), 1);
  // "0123456789" needs 11 bytes with its NUL. A buffer of 10 is therefore refused and zeroed, and
  // the one of 11 below is the smallest that works.
  char small[10];
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(RegReadSessionId(small, sizeof small), 0);
  EXPECT_EQ(std::string(small, sizeof small), std::string(sizeof small, '\0'));
  char exact[11];
  EXPECT_EQ(RegReadSessionId(exact, sizeof exact), 1);
  EXPECT_STREQ(exact, "0123456789");
}

TEST_F(Registry, TheSecretNeverReachesTheLog) {
  ASSERT_EQ(RegWriteSessionId(kSecret), 1);
  char sid[31];
  ASSERT_EQ(RegReadSessionId(sid, sizeof sid), 1);

  // A store that cannot be written: the failures are logged by name.
  setenv("XDG_CONFIG_HOME", dir->file("plik").c_str(), 1);
  // The configuration folder is now an ordinary file, so no folder or store can be made beneath it
  // and both calls must fail.
  quiltest::WriteFile(dir->file("plik"), "nie folder");
  EXPECT_EQ(RegWriteSessionId(kSecret), 0);
  EXPECT_EQ(RegReadSessionId(sid, sizeof sid), 0);
  RegistryKey key;
  EXPECT_EQ(key.WriteString("BIR1_SID", kSecret), 0);  // no key open

  std::string log = ErrLogText();
  // The log has to name the key and the value that failed, but not the data that was to be
  // written.
  EXPECT_NE(log.find("Software\\Darmeko\\WinQuil"), std::string::npos) << log;
  EXPECT_NE(log.find("BIR1_SID"), std::string::npos) << log;
  EXPECT_EQ(log.find(kSecret), std::string::npos) << log;
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(Registry, KeysOpenRelativeToTheOpenKeyOrTheRoot) {
  RegistryKey key;
  // With 0 as the second argument a missing key is not made and nothing is open afterwards; with 1
  // it is made.
  EXPECT_EQ(key.OpenKey("Software\\Darmeko", 0), 0);  // missing, not created
  EXPECT_FALSE(key.IsOpen());
  ASSERT_EQ(key.OpenKey("Software\\Darmeko", 1), 1);
  // No leading backslash, so the path continues from Software\Darmeko, the key opened just before.
  ASSERT_EQ(key.OpenKey("WinQuil", 1), 1);
  EXPECT_EQ(key.Path(), "Software\\Darmeko\\WinQuil");
  // A leading backslash starts again from the root, whatever key is open.
  ASSERT_EQ(key.OpenKey("\\Software", 0), 1);
  EXPECT_EQ(key.Path(), "Software");
  EXPECT_EQ(key.KeyExists("darmeko\\winquil"), 1);  // names without regard to case
  EXPECT_EQ(key.KeyExists("Darmeko\\Inny"), 0);
  // Makes the missing key in between as well, and leaves the open key where it was: the path is
  // still "Software" afterwards.
  ASSERT_EQ(key.CreateKey("Darmeko\\Inny\\Gleboki"), 1);
  EXPECT_EQ(key.KeyExists("\\Software\\Darmeko\\Inny"), 1);
  EXPECT_EQ(key.OpenKey("", 0), 1);  // the open key itself
  EXPECT_EQ(key.Path(), "Software");

  EXPECT_EQ(key.DeleteKey("Darmeko"), 1);  // with everything under it
  EXPECT_EQ(key.KeyExists("Darmeko\\Inny\\Gleboki"), 0);
  EXPECT_EQ(key.KeyExists("Darmeko\\WinQuil"), 0);
  // The key went with the first call, so deleting it again gives 0.
  EXPECT_EQ(key.DeleteKey("Darmeko"), 0);
  key.Release();
  EXPECT_FALSE(key.IsOpen());
  EXPECT_EQ(key.Path(), "");
}

TEST_F(Registry, TypedValuesRoundTripThroughTheFile) {
  // Holds characters that have a meaning in the store's text, and also a NUL, a newline and a byte
  // above ASCII.
  const unsigned char binary[] = {0, '=', '\n', '%', 0xFF, '[', ']', '#'};
  {
    // The block ends the life of this key, so everything below is read back through a new one,
    // opened with other letter case.
    RegistryKey key;
    ASSERT_EQ(key.OpenKey("Software\\Test", 1), 1);
    ASSERT_EQ(key.WriteString("tekst", "a=b [c] #d %e\nf"), 1);
    ASSERT_EQ(key.WriteInteger("liczba", -5), 1);
    ASSERT_EQ(key.WriteDouble("kwota", 1234.5), 1);
    ASSERT_EQ(key.WriteBinary("bajty", binary, sizeof binary), 1);
    // The name of a value can hold = and # as well, so names need the same escaping as data.
    ASSERT_EQ(key.WriteString("nazwa = z # znakami", "x"), 1);
  }
  RegistryKey key;
  ASSERT_EQ(key.OpenKey("software\\test", 0), 1);
  char text[32];
  ASSERT_EQ(key.ReadString("TEKST", text, sizeof text), 1);
  EXPECT_STREQ(text, "a=b [c] #d %e\nf");
  EXPECT_EQ(key.ReadInteger("liczba"), -5);
  EXPECT_EQ(key.ReadDouble("kwota"), 1234.5);
  unsigned char back[16];
  // Gives the number of bytes read, here 8. A buffer too small gives 0 rather than a part of the
  // data.
  ASSERT_EQ(key.ReadValue("bajty", back, sizeof back), static_cast<int>(sizeof binary));
  EXPECT_EQ(std::memcmp(back, binary, sizeof binary), 0);
  EXPECT_EQ(key.ReadValue("bajty", back, 4), 0);  // does not fit
  ASSERT_EQ(key.ReadString("nazwa = z # znakami", text, sizeof text), 1);
  EXPECT_STREQ(text, "x");
  EXPECT_EQ(key.ReadString("liczba", text, sizeof text), 0);  // not a string

  uint32_t type = 0, size = 0;
  ASSERT_EQ(key.ValueInfo("liczba", &type, &size), 1);
  EXPECT_EQ(type, kRegDword);
  EXPECT_EQ(size, 4u);

  EXPECT_EQ(key.RenameValue("liczba", "kwota"), 0);  // the new name is taken
  EXPECT_EQ(key.RenameValue("liczba", "nowa"), 1);
  EXPECT_EQ(key.ValueExists("liczba"), 0);
  EXPECT_EQ(key.ReadInteger("nowa"), -5);
  EXPECT_EQ(key.DeleteValue("nowa"), 1);
  EXPECT_EQ(key.DeleteValue("nowa"), 0);
  // A missing number reads as -1 and a missing double as 0. Both could also be stored values, so
  // use ValueExists where the difference matters.
  EXPECT_EQ(key.ReadInteger("nowa"), -1);
  EXPECT_EQ(key.ReadDouble("brak"), 0);

  // The store is one readable line per value.
  std::string file = ReadFile(Store());
  EXPECT_NE(file.find("[Software\\Test]\n"), std::string::npos) << file;
  // A blank becomes %20, = becomes %3D, % becomes %25 and a newline %0A, so a value always stays
  // on one line. The closing NUL is stored too, as %00.
  EXPECT_NE(file.find("tekst=1:a%3Db%20%5Bc%5D%20%23d%20%25e%0Af%00\n"), std::string::npos) << file;
}

TEST_F(Registry, ADamagedStoreLosesOnlyItsDamagedLines) {
  ASSERT_EQ(platform::RegStorePath(), Store());
  std::string folder = config + "/quillaner";
  ASSERT_EQ(mkdir(config.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // One good line among broken ones: a line without =, a letter where the number before the colon
  // belongs, a bad escape in a name and a section without its closing bracket. The first line also
  // ends in CR LF. BIR1_SID must still be read under its section.
  quiltest::WriteFile(Store(),
                      "[Software\\Darmeko\\WinQuil]\r\n"
                      "smiec bez znaku rownosci\n"
                      "zly=x:abc\n"
                      "zle%Q=1:abc\n"
                      "BIR1_SID=1:abc%00\n"
                      "[niedomkniety\n"
                      "sierota=1:x%00\n");
  char sid[31];
  EXPECT_EQ(RegReadSessionId(sid, sizeof sid), 1);
  EXPECT_STREQ(sid, "abc");
}

}  // namespace
