/*
 * Packs files into an archive and reads them back, then damages, cuts or splits the archive to see
 * how the reader reports it. Pack and Unpack in the fixture keep the order of calls that the
 * archive functions need: ArcAlloc, open, then header and data for each member, and ArcFree at the
 * end. Those functions keep their state between calls instead of passing it, so the tests that
 * call them directly follow the same order. Progress receives the callbacks, and the window list
 * of the user interface shows which errors were told.
 */
#include "env/io/archive.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "env/program/errlog.h"
#include "env/text/cp_literal.h"
#include "tests/support/test_support.h"

using quiltest::EnvTest;
using quiltest::ReadFile;
using quiltest::WriteFile;

namespace QUIL_FILE_SCOPE {

struct Member {
  std::string name;
  std::string data;
};

// mt19937 gives the same numbers for a seed on every platform, so the data and the compressed
// sizes that tests rely on repeat from run to run.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, 0);
  for (auto& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

// A table and its index as they look on disk: a header with field
// descriptors, fixed-width records with repeated texts and digits, and an
// index of 512-byte blocks that are mostly zero.
std::vector<Member> TableAndIndex() {
  std::string dbf;
  dbf += std::string("\x03\x7C\x03\x0F", 4) + std::string("\x64\x00\x00\x00", 4) + std::string("\xA1\x00\x2A\x00", 4);
  dbf += std::string(20, '\0');
  for (const char* f : {"DATA", "KWOTA", "OPIS", "KONTO"}) {
    std::string d(32, '\0');
    std::memcpy(d.data(), f, std::strlen(f));
    d[11] = 'C';
    d[16] = 10;
    dbf += d;
  }
  dbf += '\r';
  for (int i = 0; i < 100; ++i) {
    char rec[64];
    std::snprintf(rec, sizeof rec, " 202403%02d%10.2fZakup towaru nr %-5d 201-%04d", i % 28 + 1, i * 17.25, i, i * 7);
    dbf += rec;
  }
  dbf += '\x1A';
  std::string mdx(512 * 8, '\0');
  for (int b = 0; b < 8; ++b) {
    mdx[b * 512] = static_cast<char>(b + 1);
    for (int k = 0; k < 20; ++k) mdx[b * 512 + 12 + k * 16] = static_cast<char>('0' + (b * 20 + k) % 10);
  }
  return {{"Q5DANE24.DBF", dbf}, {"Q5DANE24.MDX", mdx}};
}

struct Progress {
  std::vector<std::vector<long>> calls;  // kind, done, total
  std::vector<std::string> texts;
  std::function<void()> onFirstStep;
};
// The value is the pointer given to ArcAlloc. Each call is kept as three numbers, whatever its
// kind; kind 1 also brings a text, and kind 2 reports a step.
void RecordProgress(void* value, int kind, const char* text, long done, long total) {
  auto* p = static_cast<Progress*>(value);
  p->calls.push_back({kind, done, total});
  if (kind == 1) p->texts.push_back(text ? text : "");
  if (kind == 2 && p->onFirstStep) {
    // Copied out and cleared before the call, so that it runs at the first step alone.
    auto f = p->onFirstStep;
    p->onFirstStep = nullptr;
    f();
  }
}

class Archive : public EnvTest {
 protected:
  void TearDown() override {
    // Also frees the state when an assertion has left the test early. After Pack or Unpack it is
    // the second call in a row, so ArcFree must bear being called with nothing allocated.
    ArcFree();
    EnvTest::TearDown();
  }

  // Writes the members in the calling order of the archive writer; true
  // when every call succeeded.
  bool Pack(const std::string& archive, const std::vector<Member>& members, unsigned flags = 0) {
    for (const Member& m : members) WriteFile(dir->file(m.name), m.data);
    bool ok = ArcAlloc(archive.c_str(), RecordProgress, &progress) == 1 && ArcOpenWriting(archive.c_str()) == 1;
    for (const Member& m : members) {
      if (!ok) break;
      // The CRC is known only after the data has been read, so the header is written twice:
      // ArcWriteHeader(0) takes its place before the data and ArcWriteHeader(1) writes the
      // finished header over it. One header per member stays in the file.
      ok = ArcOpenReading(m.name.c_str()) == 1 && ArcHeaInit(m.name.c_str(), flags) == 1 && ArcWriteHeader(0) == 1 &&
           ArcEncode() == 1;
      ArcCloseReading();
      ArcHeaSetFileCRC();
      ok = ok && ArcWriteHeader(1) == 1;
    }
    ok = ok && ArcPutC_K(0) == 1;
    // The call stands on the left so that the file is closed even when an earlier step failed.
    ok = ArcCloseWriting_K() == 1 && ok;
    ArcFree();
    return ok;
  }

  struct Unpacked {
    std::string name;
    std::string data;
    bool crcError;
  };
  // Reads every member into out/<n>; damaged members are skipped as the
  // main program skips them.  `last` is the result that ended the loop.
  std::vector<Unpacked> Unpack(const std::string& archive, int* last = nullptr, std::vector<int>* results = nullptr) {
    std::vector<Unpacked> out;
    EXPECT_EQ(ArcAlloc(archive.c_str(), RecordProgress, &progress), 1);
    EXPECT_EQ(ArcOpenReading(archive.c_str()), 1);
    int r;
    int n = 0;
    // 0 ends the archive, 1 is a good header and -2 a damaged one, after which ArcNextFile looks
    // for the next member. Any other value stops the reading.
    while ((r = ArcReadHeader()) != 0) {
      if (results) results->push_back(r);
      if (r == -2) {
        if (ArcNextFile() != 1) break;
        continue;
      }
      if (r != 1) break;
      std::string target = dir->file("out" + std::to_string(n++));
      EXPECT_EQ(ArcOpenWriting(target.c_str()), 1);
      int d = ArcDecode();
      // The output must be closed before ReadFile, or data still held in a buffer would be
      // missing.
      EXPECT_EQ(ArcCloseWriting_D(), 1);
      if (d != 1) {
        r = d;
        break;
      }
      const unsigned char* h = ArcHeaderPtr();
      out.push_back({reinterpret_cast<const char*>(h + kArcHdrName), ReadFile(target), ArcHeaFileCRCError() != 0});
      // After a CRC error the end of the member's data can't be relied on, so ArcNextFile searches
      // for the next header. If there is none, the loop ends with r still 1.
      if (out.back().crcError && ArcNextFile() != 1) break;
    }
    if (last) *last = r;
    ArcCloseReading();
    ArcFree();
    return out;
  }

  std::string Archived(const std::vector<Member>& members) {
    std::string path = dir->file("ARCH.ARC");
    EXPECT_TRUE(Pack(path, members));
    return ReadFile(path);
  }

  // Makes a changed header valid again. The sum runs from byte 5 and only its low byte is kept: a
  // sum of 300 is stored as 44.
  static void Resum(std::string& archive, std::size_t header) {
    unsigned sum = 0;
    for (int i = 5; i < kArcHeaderSize; ++i) sum += static_cast<unsigned char>(archive[header + i]);
    archive[header + kArcHdrChecksum] = static_cast<char>(sum);
  }

  Progress progress;
};

TEST(ArchiveCrc, IsCrc16Arc) {
  uint16_t table[256];
  arc::BuildCrcTable(table);
  // 0xBB3D is the well-known check value of CRC-16/ARC for these nine digits.
  EXPECT_EQ(arc::Crc16(table, 0, "123456789", 9), 0xBB3D);
  EXPECT_EQ(arc::Crc16(table, 0, "abc", 3), 0x9738);
  EXPECT_EQ(arc::Crc16(table, 0, "", 0), 0);
}

TEST_F(Archive, MembersComeBackByteForByte) {
  std::vector<Member> members = {
      {"EMPTY.DAT", ""},
      {"ONE.DAT", "x"},
      {"ABC.DAT", "abc"},
      {"SAME.DAT", std::string(10000, 'A')},
      {"RANDOM.DAT", RandomBytes(200000, 7)},  // many dictionary restarts
  };
  for (const Member& m : TableAndIndex()) members.push_back(m);
  std::string path = dir->file("ARCH.ARC");
  ASSERT_TRUE(Pack(path, members));
  std::string archive = ReadFile(path);
  ASSERT_FALSE(archive.empty());
  EXPECT_EQ(archive.back(), '\0') << "an archive ends with the byte 0";

  int last = 99;
  auto back = Unpack(path, &last);
  EXPECT_EQ(last, 0);
  ASSERT_EQ(back.size(), members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    SCOPED_TRACE(members[i].name);
    EXPECT_EQ(back[i].name, members[i].name);
    EXPECT_FALSE(back[i].crcError);
    // Compared inside EXPECT_TRUE so that a failure prints two sizes and not 200,000 bytes.
    EXPECT_TRUE(back[i].data == members[i].data) << back[i].data.size() << " bytes for " << members[i].data.size();
  }
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(Archive, CodeStreamsHaveTheSizesOfTheFormat) {
  struct Case {
    std::string data;
    std::size_t streamBytes;
  };
  const Case cases[] = {
      {"", 0},       // no code at all
      {"x", 2},      // one code: 12 bits in two bytes
      {"abc", 5},    // three codes: a pair in three bytes, the odd one in two
  };
  for (const Case& c : cases) {
    std::string a = Archived({{"F.DAT", c.data}});
    EXPECT_EQ(a.size(), kArcHeaderSize + c.streamBytes + 1) << c.data;
  }
  // 10,000 equal bytes: each code covers one byte more than the one before.
  std::string same = Archived({{"F.DAT", std::string(10000, 'A')}});
  // With codes covering 1, 2, 3 and so on bytes, 140 codes reach 9,870 bytes and 141 reach the
  // end. That makes 70 pairs of three bytes and one code in two, 212 bytes, below the limit of
  // 300.
  EXPECT_LT(same.size(), kArcHeaderSize + 300u);
}

TEST_F(Archive, CodeStreamMatchesASeparateWritingOfTheCodec) {
  const std::string inputs[] = {"x", "abcabcabcabcabcabc", std::string(10000, 'A'), RandomBytes(30000, 3),
                                TableAndIndex()[0].data};
  int k = 0;
  for (const std::string& data : inputs) {
    SCOPED_TRACE(k);
    std::string name = "IN" + std::to_string(k++) + ".DAT";
    std::string a = Archived({{name, data}});
    std::string stream = a.substr(kArcHeaderSize, a.size() - kArcHeaderSize - 1);
    std::string hex;
    for (unsigned char c : stream) {
      char b[3];
      std::snprintf(b, sizeof b, "%02x", c);
      hex += b;
    }
    char crc[8];
    std::snprintf(crc, sizeof crc, "%02X%02X", static_cast<unsigned char>(a[kArcHdrCrc + 1]),
                  static_cast<unsigned char>(a[kArcHdrCrc]));
    std::string out;
    ASSERT_EQ(quiltest::Run(std::string("/usr/bin/python3 ") + QUIL_SOURCE_DIR + "/tests/env/io/arc_reference.py " + dir->file(name), &out),
              0);
    EXPECT_TRUE(out == hex + "\n" + crc + "\n") << "stream of " << data.size() << " bytes differs";
  }
}

TEST_F(Archive, HeaderFields) {
  std::snprintf(env->firmName1, sizeof env->firmName1, "%s", "Przedsiębiorstwo Handlowe ABC"_cp);
  // With the clock off, the header takes its date from workingDate, which gives the test a fixed
  // value. Nine bytes are eight digits and the closing zero.
  env->dateFromClock = 'N';
  std::memcpy(env->workingDate, "20240315", 9);
  for (const Member& m : std::vector<Member>{{"A.DBF", "12345"}, {"B.DBF", "x"}}) WriteFile(dir->file(m.name), m.data);
  std::string path = dir->file("ARCH.ARC");
  ASSERT_EQ(ArcAlloc(path.c_str(), nullptr, nullptr), 1);
  ASSERT_EQ(ArcOpenWriting(path.c_str()), 1);
  for (auto [name, flags] : {std::pair{"A.DBF", 0x04u}, std::pair{"B.DBF", 0u}}) {
    ASSERT_EQ(ArcOpenReading(name), 1);
    ASSERT_EQ(ArcHeaInit(name, flags), 1);
    ASSERT_EQ(ArcWriteHeader(0), 1);
    ASSERT_EQ(ArcEncode(), 1);
    ArcCloseReading();
    ArcHeaSetFileCRC();
    ASSERT_EQ(ArcWriteHeader(1), 1);
  }
  ArcPutC_K(0);
  ASSERT_EQ(ArcCloseWriting_K(), 1);
  ArcFree();

  std::string a = ReadFile(path);
  auto h = reinterpret_cast<const unsigned char*>(a.data());
  EXPECT_EQ(a.substr(0, 4), "CP1r");
  unsigned sum = 0;
  for (int i = 5; i < kArcHeaderSize; ++i) sum += h[i];
  EXPECT_EQ(h[kArcHdrChecksum], sum % 256);
  EXPECT_EQ(h[5], 0);
  EXPECT_EQ(h[6] | h[7] << 8 | h[8] << 16 | h[9] << 24, 5);
  EXPECT_EQ(h[kArcHdrVolume], 1);
  EXPECT_EQ(h[kArcHdrOrigin], 3) << "flags 0x04";
  uint16_t table[256];
  arc::BuildCrcTable(table);
  EXPECT_EQ(h[kArcHdrCrc] | h[kArcHdrCrc + 1] << 8, arc::Crc16(table, 0, "12345", 5));
  EXPECT_STREQ(reinterpret_cast<const char*>(h + kArcHdrName), "A.DBF");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + kArcHdrTaxpayer)), "Przedsiębiorstwo Handlowe ABC"_cp);
  EXPECT_EQ(h[104], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + kArcHdrDate), 9), std::string("20240315", 9));
  // The second member: no class flag keeps the class of the one before.
  std::size_t second = kArcHeaderSize + 8;  // five codes: two pairs and one in two bytes
  ASSERT_EQ(a.substr(second, 3), "CP1");
  // The header in memory lives on from member to member, so with flags 0 the class 3 set for A.DBF
  // is written again.
  EXPECT_EQ(h[second + kArcHdrOrigin], 3);
}

TEST_F(Archive, OriginClassFollowsTheFlags) {
  // 0x12 sets both 0x10 and 0x02, and its result 1 shows that 0x10 goes first.
  const std::pair<unsigned, int> cases[] = {{0x10, 1}, {0x12, 1}, {0x02, 2}, {0x04, 3}, {0x08, 4}};
  WriteFile(dir->file("A.DAT"), "a");
  for (auto [flags, origin] : cases) {
    ASSERT_EQ(ArcAlloc("X.ARC", nullptr, nullptr), 1);
    ASSERT_EQ(ArcOpenReading("A.DAT"), 1);
    ASSERT_EQ(ArcHeaInit("A.DAT", flags), 1);
    EXPECT_EQ(ArcHeaderPtr()[kArcHdrOrigin], origin) << flags;
    ArcFree();
  }
}

TEST_F(Archive, ProgressReportsTenthsAndEndsWithAHundred) {
  std::string path = dir->file("ARCH.ARC");
  ASSERT_TRUE(Pack(path, {{"F.DAT", std::string(1000, 'z')}}));
  std::vector<std::vector<long>> expected;
  for (long done = 100; done <= 1000; done += 100) expected.push_back({2, done, 1000});
  // 1,000 bytes give ten steps of 100, then one closing call with 100 of 100. Packing and
  // unpacking make the same eleven calls.
  expected.push_back({2, 100, 100});
  EXPECT_EQ(progress.calls, expected);
  progress.calls.clear();
  Unpack(path);
  EXPECT_EQ(progress.calls, expected);
}

TEST_F(Archive, ADamagedHeaderIsReportedAndTheNextMemberStillRead) {
  std::string a = Archived({{"A.DAT", "first member"}, {"B.DAT", "second member"}, {"C.DAT", "third member"}});
  std::size_t second = a.find("CP1", 1);
  ASSERT_NE(second, std::string::npos);
  // The stored length of the second member (bytes 5 to 113 are covered).
  a[second + kArcHdrLength] ^= 0x40;
  WriteFile(dir->file("BAD.ARC"), a);

  std::vector<int> results;
  int last = 99;
  auto back = Unpack(dir->file("BAD.ARC"), &last, &results);
  EXPECT_EQ(results, (std::vector<int>{1, -2, 1}));
  EXPECT_EQ(last, 0);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].data, "first member");
  EXPECT_EQ(back[1].name, "C.DAT");
  EXPECT_EQ(back[1].data, "third member");
  EXPECT_FALSE(back[1].crcError);
}

TEST_F(Archive, ADamagedVolumeByteIsAChecksumErrorNotAVolumeChange) {
  std::string a = Archived({{"A.DAT", "first member"}, {"B.DAT", "second member"}});
  std::size_t second = a.find("CP1", 1);
  // The checksum is not renewed: with a matching sum, the 2 would be a real volume number, as in
  // the test of the next volume below.
  a[second + kArcHdrVolume] = 2;
  WriteFile(dir->file("BAD.ARC"), a);
  std::vector<int> results;
  auto back = Unpack(dir->file("BAD.ARC"), nullptr, &results);
  EXPECT_EQ(results, (std::vector<int>{1, -2}));
  EXPECT_EQ(back.size(), 1u);
}

TEST_F(Archive, DamagedDataGivesACrcErrorAndTheNextMemberIsFound) {
  std::string data = RandomBytes(3000, 11);
  std::string a = Archived({{"A.DAT", data}, {"B.DAT", "after the damage"}});
  // One bit in the middle of the codes changes while the header stays whole, so the damage can
  // show only in the CRC of the unpacked data.
  a[kArcHeaderSize + 1500] ^= 0x01;
  WriteFile(dir->file("BAD.ARC"), a);
  auto back = Unpack(dir->file("BAD.ARC"));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_TRUE(back[0].crcError);
  EXPECT_FALSE(back[1].crcError);
  EXPECT_EQ(back[1].data, "after the damage");
}

TEST_F(Archive, ADamagedLastMemberLeavesNothingToFind) {
  std::string a = Archived({{"A.DAT", RandomBytes(500, 5)}});
  a[kArcHeaderSize + 100] ^= 0x10;
  WriteFile(dir->file("BAD.ARC"), a);
  ASSERT_EQ(ArcAlloc("BAD.ARC", nullptr, nullptr), 1);
  ASSERT_EQ(ArcOpenReading("BAD.ARC"), 1);
  ASSERT_EQ(ArcReadHeader(), 1);
  ASSERT_EQ(ArcOpenWriting("out"), 1);
  // The changed code still decodes, so the result is 1 and the damage shows only in the CRC.
  EXPECT_EQ(ArcDecode(), 1);
  ArcCloseWriting_D();
  EXPECT_NE(ArcHeaFileCRCError(), 0);
  EXPECT_EQ(ArcNextFile(), 0);
}

TEST_F(Archive, ATruncatedArchiveIsAnError) {
  std::string a = Archived({{"A.DAT", RandomBytes(5000, 9)}, {"B.DAT", "b"}});
  std::size_t second = a.find("CP1", 1);
  ASSERT_NE(second, std::string::npos);
  struct Case {
    const char* what;
    std::size_t length;
  };
  // In the last case every member is whole, yet the missing zero byte is enough for -1: it is what
  // tells a finished archive from a cut one.
  const Case cases[] = {
      {"inside the first member's data", kArcHeaderSize + 2000},
      {"inside a header", second + 50},
      {"without the final byte", a.size() - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui->shown.clear();
    WriteFile(dir->file("CUT.ARC"), a.substr(0, c.length));
    int last = 99;
    auto back = Unpack(dir->file("CUT.ARC"), &last);
    EXPECT_EQ(last, -1);
    EXPECT_NE(ui->all().find("Nieznany format pliku !"), std::string::npos) << ui->all();
    for (const auto& m : back) EXPECT_FALSE(m.crcError) << "only whole members are given";
  }
}

TEST_F(Archive, ReadingTellsMissingFilesAndOtherFormats) {
  ASSERT_EQ(ArcAlloc("X.ARC", nullptr, nullptr), 1);
  EXPECT_EQ(ArcOpenReading("BRAK.ARC"), 0);
  EXPECT_TRUE(ui->shown.empty()) << "a missing file is not reported";

  WriteFile(dir->file("TEXT.ARC"), "This is no archive at all.");
  ASSERT_EQ(ArcOpenReading("TEXT.ARC"), 1);
  EXPECT_EQ(ArcReadHeader(), -1);
  EXPECT_EQ(ui->all(), "Nieznany format pliku !\n");

  // A folder opens but cannot be read: error 144 with the system's reason.
  ui->shown.clear();
  std::filesystem::create_directory(dir->file("FOLDER.ARC"));
  // The folder may be refused on opening or on the first read; both ways are accepted, as long as
  // error 144 and the name are shown.
  if (ArcOpenReading("FOLDER.ARC") == 1) { EXPECT_EQ(ArcReadHeader(), -1); }
  EXPECT_NE(ui->all().find("ERRCODE(144)"), std::string::npos) << ui->all();
  EXPECT_NE(ui->all().find("FOLDER.ARC"), std::string::npos) << ui->all();
  ArcFree();
}

TEST_F(Archive, AMemberContinuesOnTheNextVolume) {
  std::string data = RandomBytes(3000, 21);
  std::string one = Archived({{"A.DAT", data}});
  std::string stream = one.substr(kArcHeaderSize, one.size() - kArcHeaderSize - 1);
  ASSERT_GT(stream.size(), 2000u);
  // A pair of codes takes three bytes, and 1501 is 500*3 + 1, so the first volume ends one byte
  // into a pair. The reader must keep that byte and join it with the next volume's first two.
  const std::size_t cut = 1501;  // in the middle of a code pair
  // The first volume has no closing zero; running out of data before the member is complete is
  // what makes the reader ask for the next. The second repeats the header with volume 2 and a
  // renewed sum, then goes on with the codes.
  std::string first = one.substr(0, kArcHeaderSize) + stream.substr(0, cut);
  std::string next = one.substr(0, kArcHeaderSize) + stream.substr(cut) + std::string(1, '\0');
  next[kArcHdrVolume] = 2;
  Resum(next, 0);
  WriteFile(dir->file("ARCH.ARC"), first);
  WriteFile(dir->file("NEXT.ARC"), next);
  // The medium is changed while the first volume is being read: the
  // archive's path then names the next volume.
  progress.onFirstStep = [&] { std::rename(dir->file("NEXT.ARC").c_str(), dir->file("ARCH.ARC").c_str()); };

  int last = 99;
  auto back = Unpack(dir->file("ARCH.ARC"), &last);
  EXPECT_EQ(last, 0);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_FALSE(back[0].crcError);
  EXPECT_TRUE(back[0].data == data);
  EXPECT_EQ(progress.texts, std::vector<std::string>{"A.DAT"});
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(Archive, AFullMediumEndsTheArchive) {
  // Every write to /dev/full fails with "no space left".
  WriteFile(dir->file("F.DAT"), RandomBytes(10000, 1));
  ASSERT_EQ(ArcAlloc("/dev/full", nullptr, nullptr), 1);
  ASSERT_EQ(ArcOpenWriting("/dev/full"), 1);
  ASSERT_EQ(ArcOpenReading("F.DAT"), 1);
  ASSERT_EQ(ArcHeaInit("F.DAT", 0), 1);
  // The same full medium gives 0 from ArcWriteHeader and -1 from ArcEncode, so callers must
  // compare with 1.
  EXPECT_EQ(ArcWriteHeader(0), 0);
  EXPECT_EQ(ArcEncode(), -1);
  EXPECT_NE(ui->all().find("Brak miejsca na dysku !"), std::string::npos) << ui->all();
  ArcFree();
}

// A write that the medium takes only in part: the file size limit stops a
// write in its middle.
class FileSizeLimit {
 public:
  // The old values are kept for the destructor. SIGXFSZ is ignored because its default action ends
  // the process; ignored, the write just fails. Only the soft limit is lowered, since a process
  // without privileges could not raise a lowered hard limit again.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = old_;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(Archive, AWriteTakenInPartIsAnErrorNotAVolumeEnd) {
  WriteFile(dir->file("F.DAT"), RandomBytes(20000, 2));
  std::string path = dir->file("ARCH.ARC");
  ASSERT_EQ(ArcAlloc(path.c_str(), nullptr, nullptr), 1);
  ASSERT_EQ(ArcOpenWriting(path.c_str()), 1);
  ASSERT_EQ(ArcOpenReading("F.DAT"), 1);
  ASSERT_EQ(ArcHeaInit("F.DAT", 0), 1);
  ASSERT_EQ(ArcWriteHeader(0), 1);
  int encoded;
  {
    // The header and one buffer fit; the second buffer only in part.
    FileSizeLimit limit(kArcHeaderSize + 4096 + 1000);
    // The second 4,096-byte buffer finds room for 1,000 bytes, so write returns a short count
    // instead of an error.
    encoded = ArcEncode();
  }
  EXPECT_EQ(encoded, -1);
  EXPECT_NE(ui->all().find("Błąd zapisu na dysk lub brak miejsca na dysku."), std::string::npos) << ui->all();
  EXPECT_EQ(ui->all().find("Brak miejsca na dysku !"), std::string::npos) << "not taken as the end of a volume";
  ArcFree();
}

}  // namespace
