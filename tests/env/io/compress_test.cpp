/*
 * Packs, unpacks and compares small files in the test's own folder and judges each call by its
 * return code, the files it leaves and the messages collected in ui. Most archives come from
 * Compress2; WriteArchive goes through the Arc calls instead, so that a test can choose the stored
 * names itself. Damage is made by reading the packed file, flipping one bit and writing it back.
 * Unpacking goes through UnpackIn, because Decompress2 is given no target folder and writes into
 * the current one.
 */
#include "env/io/compress.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "env/io/archive.h"
#include "env/program/errlog.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;
using quiltest::EnvTest;
using quiltest::ReadFile;
using quiltest::WriteFile;

namespace QUIL_FILE_SCOPE {

// The sequence of mt19937 is fixed by the standard, so one seed gives the same bytes on every run
// and a failure can be repeated. The low eight bits of each draw are kept, so NUL, CR and newline
// bytes can turn up, and such data hardly compresses.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, 0);
  for (auto& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

class Compress : public EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    // Unpacking into a folder apart from the sources means that a file found there was written by
    // Decompress2 or put there by the test on purpose.
    fs::create_directory(dir->file("out"));
  }
  // Unpacks in the folder `sub` (the current folder during the call).
  int UnpackIn(const std::string& sub, const std::string& packed) {
    // The current folder belongs to the whole process, so it is put back before returning; names
    // such as "member.tmp" or "a" are opened relative to it. `packed` must still be valid after
    // the change of folder, which is why callers build it with dir->file.
    fs::path here = fs::current_path();
    fs::current_path(dir->file(sub));
    int r = Decompress2(packed.c_str());
    fs::current_path(here);
    return r;
  }
  // An archive written member by member, with the stored names given.
  void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members) {
    // A failing ASSERT returns from the function it stands in, which is why this helper is void
    // and gives back no status.
    ASSERT_EQ(ArcAlloc(path.c_str(), nullptr, nullptr), 1);
    ASSERT_EQ(ArcOpenWriting(path.c_str()), 1);
    // The order within a member matters. ArcWriteHeader(0) comes before the data, ArcEncode then
    // goes through the data, and only after that can ArcHeaSetFileCRC supply the checksum that
    // ArcWriteHeader(1) writes.
    for (const auto& [name, data] : members) {
      WriteFile(dir->file("member.tmp"), data);
      ASSERT_EQ(ArcOpenReading("member.tmp"), 1);
      // The stored name comes from the list and not from member.tmp, which is how a name like
      // "../Q5PASS.DBF" gets into an archive without such a file being packed.
      ASSERT_EQ(ArcHeaInit(name.c_str(), 0), 1);
      ASSERT_EQ(ArcWriteHeader(0), 1);
      ASSERT_EQ(ArcEncode(), 1);
      ArcCloseReading();
      ArcHeaSetFileCRC();
      ASSERT_EQ(ArcWriteHeader(1), 1);
    }
    // One zero byte closes the list of members; archives made by Compress2 end with the same byte.
    ArcPutC_K(0);
    ASSERT_EQ(ArcCloseWriting_K(), 1);
    ArcFree();
    fs::remove(dir->file("member.tmp"));
  }
  // 7000 bytes of noise and then 3000 blanks: one member of 10000 bytes holds both data that
  // hardly shrinks and a long run that shrinks well.
  std::string dbf = RandomBytes(7000, 1) + std::string(3000, ' ');
  std::string mdx = std::string(4096, '\0') + RandomBytes(512, 2);
};

TEST_F(Compress, ATableAndItsIndexComeBackByteForByte) {
  WriteFile(dir->file("Q5DANE24.DBF"), dbf);
  WriteFile(dir->file("Q5DANE24.MDX"), mdx);
  WriteFile(dir->file("Q5KHNT.DBF"), "other table");
  // The second pattern is in lower case and its ? stands for the D, so it must still find
  // Q5DANE24.MDX. Q5KHNT.DBF matches neither pattern and must not appear after unpacking. A
  // nullptr ends the list.
  const char* patterns[] = {"Q5DANE24.DBF", "q5dane24.m?x", nullptr};
  ASSERT_EQ(Compress2(patterns, "EXPORT.CMP", 0), 1);
  EXPECT_TRUE(fs::exists(dir->file("Q5DANE24.DBF"))) << "nothing deleted without the flag";

  std::string packed = ReadFile(dir->file("EXPORT.CMP"));
  // The offsets are counted from the start of the file, so these checks read the header of the
  // first member, which is the file of the first pattern.
  EXPECT_EQ(packed.substr(0, 3), "CP1");
  EXPECT_EQ(packed[kArcHdrOrigin], 0) << "packed members have the origin class 0";
  EXPECT_STREQ(packed.c_str() + kArcHdrName, "Q5DANE24.DBF");
  EXPECT_EQ(packed.back(), '\0');

  ASSERT_EQ(UnpackIn("out", dir->file("EXPORT.CMP")), 1);
  // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
  EXPECT_TRUE(ReadFile(dir->file("out/Q5DANE24.DBF")) == dbf);
  EXPECT_TRUE(ReadFile(dir->file("out/Q5DANE24.MDX")) == mdx);
  EXPECT_FALSE(fs::exists(dir->file("out/Q5KHNT.DBF")));
  EXPECT_FALSE(fs::exists(dir->file("out/tempxxxx.$$$")));
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(Compress, WildCardsTakeEveryMatchingFileButNotThePackedFileItself) {
  WriteFile(dir->file("A.DBF"), "a");
  WriteFile(dir->file("B.DBF"), "");
  WriteFile(dir->file("C.TXT"), "c");
  WriteFile(dir->file("README"), "r");
  fs::create_directory(dir->file("SUB.DBF"));  // not an ordinary file
  // "*.*" must also take README, which has no dot, and the empty B.DBF. It matches ALL.CMP too,
  // which lies in the same folder, and the folders "out" and SUB.DBF; none of these may become a
  // member.
  const char* all[] = {"*.*", nullptr};
  ASSERT_EQ(Compress2(all, "ALL.CMP", 0), 1);
  ASSERT_EQ(UnpackIn("out", dir->file("ALL.CMP")), 1);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir->file("out"))) names.push_back(e.path().filename().string());
  // directory_iterator gives the entries in no fixed order, so they are sorted before the
  // comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A.DBF", "B.DBF", "C.TXT", "README"}));
  EXPECT_EQ(ReadFile(dir->file("out/README")), "r");
}

TEST_F(Compress, TheDeleteFlagRemovesThePackedTablesWithTheirIndexes) {
  WriteFile(dir->file("Q5DANE24.DBF"), dbf);
  WriteFile(dir->file("Q5DANE24.MDX"), mdx);
  WriteFile(dir->file("Q5OPCJE.DBF"), "options");
  // Only the table is named here, yet with the flag set to 1 its .MDX has to go as well.
  // Q5OPCJE.DBF was not packed and stays.
  const char* patterns[] = {"Q5DANE24.DBF", nullptr};
  ASSERT_EQ(Compress2(patterns, "EXPORT.CMP", 1), 1);
  EXPECT_FALSE(fs::exists(dir->file("Q5DANE24.DBF")));
  EXPECT_FALSE(fs::exists(dir->file("Q5DANE24.MDX")));
  EXPECT_TRUE(fs::exists(dir->file("Q5OPCJE.DBF")));
}

TEST_F(Compress, AFailedPackingDeletesNothing) {
  WriteFile(dir->file("Q5DANE24.DBF"), dbf);
  WriteFile(dir->file("Q5DANE24.MDX"), mdx);
  // A name longer than a stored name can be.
  WriteFile(dir->file("Q5KONTRAHENCI.DBF"), "x");
  // The pattern takes a good table and one whose name has 17 characters. That single failure makes
  // the whole call give 0, and the good table must survive although the flag is 1, so nothing may
  // be deleted before every member is packed.
  const char* patterns[] = {"*.DBF", nullptr};
  EXPECT_EQ(Compress2(patterns, "EXPORT.CMP", 1), 0);
  EXPECT_TRUE(fs::exists(dir->file("Q5DANE24.DBF")));
  EXPECT_TRUE(fs::exists(dir->file("Q5DANE24.MDX")));
  EXPECT_TRUE(fs::exists(dir->file("Q5KONTRAHENCI.DBF")));
  EXPECT_NE(ui->all().find("Q5KONTRAHENCI.DBF"), std::string::npos) << ui->all();

  const char* none[] = {"*.DBF", nullptr};
  EXPECT_EQ(Compress2(none, "/no/such/folder/EXPORT.CMP", 0), 0);
  EXPECT_NE(ui->all().find("Nie znaleziono ścieżki."), std::string::npos) << ui->all();
}

TEST_F(Compress, UnpackingReplacesAFileOfTheSameName) {
  WriteFile(dir->file("Q5DANE24.DBF"), dbf);
  const char* patterns[] = {"Q5DANE24.DBF", nullptr};
  ASSERT_EQ(Compress2(patterns, "EXPORT.CMP", 0), 1);
  // The archive stores the name in upper case. Where letter case counts, writing under the stored
  // name would leave two files, so the list below must hold just the older lower-case name, now
  // with the new data.
  WriteFile(dir->file("out/q5dane24.dbf"), "older data");
  ASSERT_EQ(UnpackIn("out", dir->file("EXPORT.CMP")), 1);
  EXPECT_TRUE(ReadFile(dir->file("out/q5dane24.dbf")) == dbf) << "the file is found whatever its letter case";
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir->file("out"))) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"q5dane24.dbf"});
}

TEST_F(Compress, AMemberWithACrcErrorLeavesTheFileAndAsksToGoOn) {
  std::string path = dir->file("EXPORT.CMP");
  WriteArchive(path, {{"A.DBF", RandomBytes(3000, 4)}, {"B.DBF", "second table"}});
  std::string packed = ReadFile(path);
  // 3000 random bytes cannot shrink to 700, so this offset lies within the packed data of A.DBF.
  // Flipping one bit there leaves both headers and B.DBF as they were.
  packed[kArcHeaderSize + 700] ^= 0x08;
  WriteFile(path, packed);
  WriteFile(dir->file("out/A.DBF"), "kept");

  // Esc: the unpacking stops.
  EXPECT_EQ(UnpackIn("out", path), 0);
  // An exact match: the error and the question appear once, and nothing follows, since B.DBF is
  // not reached.
  EXPECT_EQ(ui->all(), "Błąd sumy kontrolnej !\nCzy kontynuować ?\n");
  EXPECT_EQ(ReadFile(dir->file("out/A.DBF")), "kept");
  EXPECT_FALSE(fs::exists(dir->file("out/B.DBF")));

  // 'T': the next member is unpacked; not every member was, so 0.
  ui->shown.clear();
  ui->answers = {'T'};
  EXPECT_EQ(UnpackIn("out", path), 0);
  EXPECT_EQ(ReadFile(dir->file("out/A.DBF")), "kept");
  EXPECT_EQ(ReadFile(dir->file("out/B.DBF")), "second table");
  EXPECT_FALSE(fs::exists(dir->file("out/tempxxxx.$$$")));
}

TEST_F(Compress, AMemberWhoseHeaderFailsItsChecksumIsNotUnpacked) {
  std::string path = dir->file("EXPORT.CMP");
  WriteArchive(path, {{"A.DBF", "new table A"}, {"B.DBF", "new table B"}});
  std::string packed = ReadFile(path);
  packed[kArcHdrTaxpayer + 3] ^= 0x20;  // covered by the checksum, harmless in itself
  WriteFile(path, packed);
  WriteFile(dir->file("out/A.DBF"), "kept");
  ui->answers = {'T'};
  // The flipped bit leaves the rest of the header as it was, so B.DBF behind it can still be
  // reached. The result is 0 all the same, because one member was not unpacked.
  EXPECT_EQ(UnpackIn("out", path), 0);
  EXPECT_EQ(ReadFile(dir->file("out/A.DBF")), "kept");
  EXPECT_EQ(ReadFile(dir->file("out/B.DBF")), "new table B");
  EXPECT_NE(ui->all().find("Błąd sumy kontrolnej !"), std::string::npos) << ui->all();
}

TEST_F(Compress, StoredNamesWithFolderPartsAreRefused) {
  fs::create_directory(dir->file("out/dane"));
  WriteFile(dir->file("out/Q5PASS.DBF"), "passwords");
  WriteFile(dir->file("out/dane/X.DBF"), "x");
  const char* outside = "/tmp/q5-x7Kp2";  // an absolute name short enough to be stored
  // A file left by an earlier run would make the check for its absence fail.
  fs::remove(outside);
  std::string path = dir->file("EVIL.CMP");
  // Each of the first five names points out of the current folder in its own way: up with a slash,
  // up with a backslash, an absolute path, a drive letter, and the parent folder itself. X.DBF
  // comes last, so it is reached only if the refusals do not end the run.
  WriteArchive(path, {{"../Q5PASS.DBF", "replaced"},
                      {"..\\Q5PASS.DBF", "replaced"},
                      {outside, "replaced"},
                      {"C:Q5PASS.DBF", "replaced"},
                      {"..", "replaced"},
                      {"X.DBF", "plain"}});
  EXPECT_EQ(UnpackIn("out/dane", path), 0);
  EXPECT_EQ(ReadFile(dir->file("out/Q5PASS.DBF")), "passwords");
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_EQ(ReadFile(dir->file("out/dane/X.DBF")), "plain") << "the sound members are unpacked";
  EXPECT_NE(ui->all().find("../Q5PASS.DBF"), std::string::npos) << ui->all();
  // On Linux a backslash or a colon is an ordinary character in a file name, so a member not
  // refused could land here under an odd name. The full list of names catches that.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir->file("out/dane"))) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"X.DBF"});
}

TEST_F(Compress, AMissingPackedFileIsShownWithItsPath) {
  EXPECT_EQ(UnpackIn("out", dir->file("BRAK.CMP")), 0);
  EXPECT_EQ(ui->all(), "Nie znaleziono ścieżki.\n" + dir->file("BRAK.CMP") + "\n");
}

TEST_F(Compress, CompareFilesIsExactAndWhole) {
  // Cases built on this test lengths around a 1024-byte edge. Two blocks and "end" make 2051
  // bytes; block against block + "x" is 1024 against 1025, where the first file ends exactly on
  // the edge and only the second has a byte left.
  std::string block(1024, 'q');
  struct Case {
    const char* what;
    std::string a, b;
    // 0 for the same content, 1 for any difference; a file that cannot be opened gives -1 and is
    // tested apart.
    int result;
  };
  const Case cases[] = {
      {"the same bytes", "abc\r\nxyz", "abc\r\nxyz", 0},
      {"two empty files", "", "", 0},
      {"the same over several blocks", block + block + "end", block + block + "end", 0},
      {"letters in another case", "Faktura", "FAKTURA", 1},
      {"a longer second file", "abc", "abcd", 1},
      {"a longer first file", "abcd", "abc", 1},
      {"a second file running on after whole blocks", block, block + "x", 1},
      {"a difference in the last block", block + "a", block + "b", 1},
  };
  for (const Case& c : cases) {
    WriteFile(dir->file("a"), c.a);
    WriteFile(dir->file("b"), c.b);
    EXPECT_EQ(CompareFiles("a", "b"), c.result) << c.what;
  }
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(Compress, CompareFilesReportsAFileItCannotOpen) {
  WriteFile(dir->file("a"), "a");
  EXPECT_EQ(CompareFiles("a", "brak"), -1);
  EXPECT_NE(ui->all().find("ERRCODE(145)"), std::string::npos) << ui->all();
  EXPECT_NE(ui->all().find("brak"), std::string::npos) << ui->all();
}

}  // namespace
