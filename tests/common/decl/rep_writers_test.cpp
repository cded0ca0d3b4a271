// Lines of the ZUS payer-data file (bytes checked with xxd), the export
// folders and the code tables.
#include "common/decl/rep_writers.h"

#include <cstdio>
#include <string>

#include "common/firm/zus_options.h"
#include "env/dbf/dbf.h"
#include "env/text/cp_literal.h"
#include "tests/common/decl/decl_fixture.h"

namespace QUIL_FILE_SCOPE {

using decltest::DeclTest;

class RepWritersTest : public DeclTest {
 protected:
  // Writes with `write` into a file and returns its bytes as xxd's plain hex.
  template <typename F>
  std::string Hex(F write) {
    // Both helpers write to the same name. Opening it with "wb" empties it, so each call returns
    // only what its own writer put there.
    const std::string path = dir->file("line.txt");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    write(f);
    std::fclose(f);
    std::string out;
    // xxd breaks its plain output into several lines, so tr joins them again and a long record
    // still compares as one hex string.
    EXPECT_EQ(quiltest::Run("xxd -p '" + path + "' | tr -d '\\n'", &out), 0);
    return out;
  }
  template <typename F>
  std::string Text(F write) {
    const std::string path = dir->file("line.txt");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    write(f);
    std::fclose(f);
    return quiltest::ReadFile(path);
  }
};

TEST_F(RepWritersTest, TextsAreCutOrPaddedAndConvertedToIsoCapitals) {
  // In ISO 8859-2 the four letters become a3 d3 44 ac. Two blanks (20 20) fill the width of 6, and
  // the line feed 0a comes on top of the width.
  EXPECT_EQ(Hex([](std::FILE* f) { WriteRepText(f, "Łódź"_cp, 6, 1); }), "a3d344ac20200a");
  EXPECT_EQ(Hex([](std::FILE* f) { WriteRepText(f, "zażółć gęślą jaźń"_cp, 17, 1); }),
            "5a41af"  "d3a3c6"  "20"  "47ca"  "a64c"  "a120"  "4a41ac"  "d10a");
  // The last argument chooses capitals: with 0 the text stays in lower case. A width of 0 still
  // ends the line.
  EXPECT_EQ(Text([](std::FILE* f) { WriteRepText(f, "abcdef", 3, 0); }), "abc\n");
  EXPECT_EQ(Text([](std::FILE* f) { WriteRepText(f, "ab", 0, 1); }), "\n");
  // Only the digits are kept, and the padding comes after that: five digits and two blanks make
  // the width of 7.
  EXPECT_EQ(Text([](std::FILE* f) { WriteRepDigits(f, "12-34 5", 7); }), "12345  \n");
  EXPECT_EQ(Text([](std::FILE* f) { WriteRepCharRun(f, '*', 4); }), "****\n");
  EXPECT_EQ(Text([](std::FILE* f) { WriteRepCharRun(f, '*', 0); }), "\n");
  EXPECT_EQ(Text([](std::FILE* f) { WriteRepString(f, "<NAGL>"); }), "<NAGL>\n");
  EXPECT_EQ(Text([](std::FILE* f) { WriteRepDate(f, "20240105", 8); }), "05012024\n");
  // The date is turned from year-month-day to day-month-year. A blank inside a filled date becomes
  // a zero, so the year " 224" is written as 0224, while a wholly blank date stays eight blanks.
  EXPECT_EQ(Text([](std::FILE* f) { WriteRepDate(f, " 2240105", 8); }), "05010224\n");
  EXPECT_EQ(Text([](std::FILE* f) { WriteRepDate(f, "        ", 8); }), "        \n");
}

// A whole field wider than the line is cut to the width before it is put
// into the line (it once overran the 128-byte line buffer).
TEST_F(RepWritersTest, AWholeFieldLongerThanTheLineIsCutFirst) {
  DbfFieldInfo fields[] = {{"OPIS", 'C', 250, 0}, {nullptr, 0, 0, 0}};
  DbfTable* t = d4create(&env->engineSettings, "LONG.DBF", fields, nullptr);
  ASSERT_NE(t, nullptr);
  d4blank(t);
  f4assign(d4field(t, "OPIS"), std::string(250, 'x').c_str());
  EXPECT_EQ(Text([&](std::FILE* f) { WriteRepField(f, d4field(t, "OPIS"), 20); }), std::string(20, 'X') + "\n");
  // The line holds at most 255 characters: a width of 400 gives the field's 250 and only 5 blanks
  // of padding.
  EXPECT_EQ(Text([&](std::FILE* f) { WriteRepField(f, d4field(t, "OPIS"), 400); }),
            std::string(250, 'X') + std::string(5, ' ') + "\n");
  // The same limit holds for plain text: 280 of the 300 characters are asked for and 255 are
  // written.
  EXPECT_EQ(Text([&](std::FILE* f) { WriteRepText(f, std::string(300, 'y').c_str(), 280, 0); }),
            std::string(255, 'y') + "\n");
  // The payer-data file's longest line, 146 blanks, is written whole.
  EXPECT_EQ(Text([](std::FILE* f) { WriteRepCharRun(f, ' ', 146); }), std::string(146, ' ') + "\n");
  d4close(t);
}

TEST_F(RepWritersTest, ExportFoldersAreThePayerFolderOrTheCurrentOne) {
  // Cleared first, so that a payer folder left by earlier code cannot hide the fallback to the
  // firm's folder.
  ZusOptions = ZusOptionsRecord{};
  const std::string firm = dir->file("firm");
  EXPECT_EQ(std::string(ExportFolder()), firm + "/");
  EXPECT_EQ(std::string(ExportYearFolder(2024)), firm + ".W2024/");
  // The folder is stored padded with blanks to 78 characters, which must be trimmed before the
  // slash or the year suffix is added.
  std::snprintf(ZusOptions.payerFolder, sizeof ZusOptions.payerFolder, "%-78s", "/srv/platnik");
  EXPECT_EQ(std::string(ExportFolder()), "/srv/platnik/");
  EXPECT_EQ(std::string(ExportYearFolder(2025)), "/srv/platnik.W2025/");
}

TEST_F(RepWritersTest, CodeLookupsCompareTheTablesWidth) {
  struct Case {
    int (*lookup)(const char*);
    const char* code;
    int index;
  };
  const Case cases[] = {
      {ZusBreakCodeIndex, "51 ", 57}, {ZusBreakCodeIndex, "11 ", 0},   {ZusBreakCodeIndex, "340", 59},
      {ZusBreakCodeIndex, "51", -1},  {ZusBreakCodeIndex, "999", -1},  {AbsenceCodeIndex, "D11 ", 0},
      {AbsenceCodeIndex, "P338", 95}, {AbsenceCodeIndex, "D11", -1},   {AbsenceCodeIndex, "S500", 71},
      {AbsenceCodeIndexN, "N111", 0}, {AbsenceCodeIndexN, "N338", 27}, {AbsenceCodeIndexN, "P338", -1},
  };
  // A code must have the table's full width, trailing blank included: "51 " is found at 57 but
  // "51" gives -1, and so do codes the table does not have.
  for (const Case& c : cases) EXPECT_EQ(c.lookup(c.code), c.index) << c.code;
}

}  // namespace
