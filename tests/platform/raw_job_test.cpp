// A raw print job written a few bytes at a time keeps every byte in order,
// and a job whose file cannot grow says so: at the write that fails or at
// its end, never as a job that went through.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/print.h"

namespace QUIL_FILE_SCOPE {

// Gives each test an empty spool folder named after the process id, so that test processes running
// at the same time do not share one. The tests of one process use the same path in turn, which is
// why TearDown removes it with its contents.
class RawJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("rawjob-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode and a whole-buffer copy keep CR LF pairs and zero bytes as they are; a file that
  // cannot be opened reads as "".
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir_;
};

TEST_F(RawJobTest, SmallPiecesArriveWholeAndInOrder) {
  std::string error;
  platform::RawJob* job = platform::RawJobStart("", dir_.string(), "Rejestr", &error);
  ASSERT_NE(job, nullptr) << error;
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    // Pieces are 2 to 5 bytes long: i = 78 gives "78 ", i = 79 gives "79\r\n", i = 997 gives "0 ".
    const std::string piece = std::to_string(i % 997) + (i % 80 == 79 ? "\r\n" : " ");
    expected += piece;
    ASSERT_EQ(platform::RawJobWrite(job, piece.data(), piece.size()), static_cast<long>(piece.size()));
  }
  // The name is asked for before RawJobEnd, after which the job is not used.
  const std::string file = platform::RawJobSpoolFile(job);
  ASSERT_TRUE(platform::RawJobEnd(job, &error)) << error;
  EXPECT_EQ(Read(file), expected);
}

TEST_F(RawJobTest, AFileThatCannotGrowFailsTheJob) {
  std::string error;
  platform::RawJob* job = platform::RawJobStart("", dir_.string(), "Rejestr", &error);
  ASSERT_NE(job, nullptr) << error;
  // By default SIGXFSZ kills the process; ignored, it lets the write past the limit fail with an
  // error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit lowered = saved;
  // Only the soft limit drops, so it can be raised again without privileges. Ten lines of 100
  // bytes fit, while the loop offers up to 200000 bytes.
  lowered.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
  const std::string line(100, 'x');
  bool refused = false;
  for (int i = 0; i < 2000 && !refused; ++i) refused = platform::RawJobWrite(job, line.data(), line.size()) != 100;
  const bool ended = platform::RawJobEnd(job, &error);
  // The limit and the signal are restored before the checks, so that neither affects what the test
  // prints or the tests after it.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_TRUE(refused);
  EXPECT_FALSE(ended);
  EXPECT_FALSE(error.empty());
}

TEST_F(RawJobTest, ALastBlockThatCannotBeWrittenFailsTheEnd) {
  std::string error;
  platform::RawJob* job = platform::RawJobStart("", dir_.string(), "Rejestr", &error);
  ASSERT_NE(job, nullptr) << error;
  const std::string text(3000, 'y');
  // The write is accepted while the limit is still high, so only RawJobEnd is left to report the
  // failure.
  ASSERT_EQ(platform::RawJobWrite(job, text.data(), text.size()), 3000);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit lowered = saved;
  lowered.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
  const bool ended = platform::RawJobEnd(job, &error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(ended);
  EXPECT_FALSE(error.empty());
}

// A graphic print to the spool folder keeps the pages another print left
// there (another station's, sharing the folder): its pages take the next
// free numbers.
TEST_F(RawJobTest, SpooledPagesNeverWriteOverAnEarlierPrintsPages) {
  const uint8_t black[2] = {0xFF, 0xFF}, white[2] = {0, 0};
  std::string error;
  // The first print is all black and the second all white, so a page written over would show in
  // its bytes.
  for (const uint8_t* bits : {black, white}) {
    platform::PageDoc* doc = platform::PageDocStart("", dir_.string(), "", "PCL", 300, &error);
    ASSERT_NE(doc, nullptr) << error;
    ASSERT_TRUE(platform::PageDocPage(doc, bits, 16, 1, 2, &error)) << error;
    ASSERT_TRUE(platform::PageDocPage(doc, bits, 16, 1, 2, &error)) << error;
    ASSERT_TRUE(platform::PageDocEnd(doc, &error)) << error;
  }
  const std::string head = "P4\n16 1\n";
  for (const char* name : {"PCL-001.pbm", "PCL-002.pbm"}) EXPECT_EQ(Read((dir_ / name).string()), head + "\xFF\xFF") << name;
  // The length is given because a literal of zero bytes would end at the first one.
  for (const char* name : {"PCL-003.pbm", "PCL-004.pbm"}) EXPECT_EQ(Read((dir_ / name).string()), head + std::string(2, '\0')) << name;
}

}  // namespace
