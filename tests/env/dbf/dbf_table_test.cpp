// Tables: the file format as written and read, opening damaged files, the
// error state, misuse, aliases, sharing and temporary names.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "env/program/errlog.h"
#include "env/text/cp_literal.h"
#include "platform/clock.h"
#include "tests/env/dbf/dbf_fixture.h"

namespace fs = std::filesystem;
using namespace dbftest;
using quiltest::ReadFile;
using quiltest::WriteFile;

namespace QUIL_FILE_SCOPE {

// The widths add up to 20+12+8+1+10 = 51, and the deletion flag in front makes a record of 52
// bytes. Five descriptors give a header of 32 + 5*32 + 1 = 193 bytes. Many expectations below rest
// on 52 and 193, so a change here has to be carried through to them. The lower-case first name
// checks that d4create stores names in upper case.
const DbfFieldInfo kLedgerFields[] = {
    {"nazwa", 'C', 20, 0}, {"KWOTA", 'N', 12, 2}, {"DATA", 'D', 8, 0},
    {"FLAGA", 'L', 1, 0},  {"KURS", 'F', 10, 4},  {nullptr, 0, 0, 0},
};

struct Row {
  const char* nazwa;
  double kwota;
  long day;  // day number, 0 for no date
  // 'T' or 'F', and a blank for a logical value that is not set.
  char flaga;
  double kurs;
};

// The rows cover the edges of the layout: a negative fraction, an empty date, an unset logical
// value, and an amount of 12 characters that fills KWOTA to its last column.
const Row kRows[] = {
    {"Alfa sp. z o.o.", 1234.5, 2460370, 'T', 4.3125},  // 2024-02-29
    {"Beta", -0.25, 0, 'F', 0},
    {"Gamma i syn", 999999999.99, 2451545, ' ', 1},  // 2000-01-01
};

// Creates T1.DBF with the ledger fields and the rows above; closes it.
void MakeLedgerTable(EngineSettings* s) {
  // Exclusive mode is on just while the table is built and goes back to 0 at the end, so tests
  // that open T1 afterwards open it shared unless they ask otherwise.
  s->exclusive = 1;
  DbfTable* t = d4create(s, "T1", kLedgerFields, nullptr);
  ASSERT_NE(t, nullptr);
  for (const Row& r : kRows) {
    // Blanking first keeps values of the previous row out of the new record.
    d4blank(t);
    f4assign(d4field(t, "NAZWA"), r.nazwa);
    f4assign_double(d4field(t, "KWOTA"), r.kwota);
    f4assign_long(d4field(t, "DATA"), r.day);
    f4assign_char(d4field(t, "FLAGA"), r.flaga);
    f4assign_double(d4field(t, "KURS"), r.kurs);
    ASSERT_EQ(AppendBuffer(t), 0);
  }
  ASSERT_EQ(d4close(t), 0);
  s->exclusive = 0;
}

// The date of last update as the header keeps it: three binary bytes, year since 1900, month, day.
// 29 February 2024 gives 124, 2, 29.
std::string Today3() {
  platform::LocalTime now = platform::LocalNow();
  return {static_cast<char>(now.year - 1900), static_cast<char>(now.month), static_cast<char>(now.day)};
}

// Runs the script from the current directory and returns what it printed. Standard error is merged
// in, so a Python traceback shows up in the failure message. The check on the exit code is an
// EXPECT because ASSERT macros cannot be used in a function that returns a value.
std::string Py(const std::string& script) {
  std::string path = "check.py";
  WriteFile(path, script);
  std::string out;
  int rc = quiltest::Run("/usr/bin/python3 " + path + " 2>&1", &out);
  EXPECT_EQ(rc, 0) << out;
  return out;
}


// ------------------------------------------------------------------ the format

TEST_F(DbfTest, CreateWritesTheFormatByteForByte) {
  DbfTable* t = d4create(s, "T1", kLedgerFields, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->alias, "T1");
  EXPECT_EQ(d4num_fields(t), 5);
  EXPECT_EQ(d4record_width(t), 52u);
  EXPECT_EQ(d4reccount(t), 0);
  ASSERT_EQ(d4close(t), 0);

  // The fixed part of the header is 32 bytes: version 1, date 3, record count 4, header length 2,
  // record length 2, then 20 zero bytes. The header length is 5*32 + 33 = 193.
  std::string expected = std::string("\x03", 1) + Today3() + Le32(0) + Le16(5 * 32 + 33) + Le16(52) +
                         std::string(20, '\0');
  expected += Descriptor({"NAZWA", 'C', 20, 0}) + Descriptor({"KWOTA", 'N', 12, 2}) +
              Descriptor({"DATA", 'D', 8, 0}) + Descriptor({"FLAGA", 'L', 1, 0}) + Descriptor({"KURS", 'F', 10, 4});
  // 0D closes the descriptor area and 1A marks the end of the file. With no records between them
  // the two bytes are adjacent.
  expected += "\x0D\x1A";
  EXPECT_EQ(ReadFile("T1.DBF"), expected);
}

TEST_F(DbfTest, AppendedRecordsFollowTheLayout) {
  MakeLedgerTable(s);
  std::string file = ReadFile("T1.DBF");
  // 193 bytes of header, 156 of records and the single end mark, 350 in all. The end mark has to
  // move behind each appended record, not pile up between them.
  ASSERT_EQ(file.size(), 193u + 3 * 52 + 1);
  EXPECT_EQ(file.substr(4, 4), Le32(3));
  EXPECT_EQ(file.substr(1, 3), Today3());
  // Column by column: flag at 0, NAZWA at 1 padded on the right, KWOTA at 21 and KURS at 42 padded
  // on the left, DATA at 33 as YYYYMMDD, FLAGA at 41. 1234.5 gains a second decimal because the
  // field declares two.
  EXPECT_EQ(file.substr(193, 52),
            std::string(" Alfa sp. z o.o.          1234.5020240229T    4.3125"));
  // Day number 0 is stored as eight blanks, while a zero in KURS is written out as 0.0000, so an
  // empty date and a zero number look different in the file.
  EXPECT_EQ(file.substr(193 + 52, 52), std::string(" Beta                       -0.25        F    0.0000"));
  EXPECT_EQ(file.substr(193 + 104, 52), std::string(" Gamma i syn         999999999.9920000101     1.0000"));
  EXPECT_EQ(file.back(), '\x1A');
}

TEST_F(DbfTest, DbfreadReadsTheRawValues) {
  MakeLedgerTable(s);
  // With raw=True dbfread hands back the undecoded bytes, so the padding and the blank date and
  // logical value are compared too.
  std::string out = Py(R"(
import dbfread
t = dbfread.DBF('T1.DBF', raw=True)
print([(f.name, f.type, f.length, f.decimal_count) for f in t.fields])
for r in t:
    print([r[k] for k in r])
)");
  EXPECT_EQ(out,
            "[('NAZWA', 'C', 20, 0), ('KWOTA', 'N', 12, 2), ('DATA', 'D', 8, 0), ('FLAGA', 'L', 1, 0), "
            "('KURS', 'F', 10, 4)]\n"
            "[b'Alfa sp. z o.o.     ', b'     1234.50', b'20240229', b'T', b'    4.3125']\n"
            "[b'Beta                ', b'       -0.25', b'        ', b'F', b'    0.0000']\n"
            "[b'Gamma i syn         ', b'999999999.99', b'20000101', b' ', b'    1.0000']\n");
}

TEST_F(DbfTest, DbviewShowsTheSameRecords) {
  MakeLedgerTable(s);
  std::string out;
  // The output is trimmed, so the blank date and the blank logical value appear as nothing between
  // two separators.
  ASSERT_EQ(quiltest::Run("dbview -b -t -d '|' T1.DBF 2>&1", &out), 0) << out;
  EXPECT_EQ(out,
            "Alfa sp. z o.o.|1234.50|20240229|T|4.3125|\n"
            "Beta|-0.25||F|0.0000|\n"
            "Gamma i syn|999999999.99|20000101||1.0000|\n");
}

TEST_F(DbfTest, LibreOfficeConvertsTheTableToTheSameCsv) {
  if (quiltest::Run("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "soffice is not installed";
  MakeLedgerTable(s);
  std::string out;
  // A profile inside the test's own directory keeps the conversion apart from the user's
  // LibreOffice settings and from an instance that may already be running.
  std::string profile = "file://" + fs::current_path().string() + "/lo-profile";
  int rc = quiltest::Run("soffice -env:UserInstallation=" + profile +
                   " --headless --convert-to csv --outdir out T1.DBF 2>&1",
               &out);
  ASSERT_EQ(rc, 0) << out;
  // LibreOffice names the field types in its header row and writes numbers,
  // dates and logical values in its own forms; the values are the table's.
  EXPECT_EQ(ReadFile("out/T1.csv"),
            "\"NAZWA,C,20\",\"KWOTA,N,12,2\",\"DATA,D\",\"FLAGA,L\",\"KURS,N,10,4\"\n"
            "Alfa sp. z o.o.,1234.5,02/29/2024,TRUE,4.3125\n"
            "Beta,-0.25,,FALSE,0\n"
            "Gamma i syn,999999999.99,01/01/2000,,1\n");
}

TEST_F(DbfTest, TableWrittenByPythonDbfReadsBackThroughTheFieldFunctions) {
  // An independent writer supplies the file, so a mistake shared by this engine's writing and
  // reading code cannot hide itself. The third record is marked deleted but stays in the file and
  // in the count.
  Py(R"(
import dbf, datetime
t = dbf.Table('PY.DBF', 'NAZWA C(20); KWOTA N(12,2); DATA D; FLAGA L; ILOSC N(5,0)', dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append(('Kowalski', 1234.56, datetime.date(2024, 2, 29), True, 7))
t.append(('Nowak', -17.5, None, False, -3))
t.append(('Usuniety', 0, datetime.date(1999, 12, 31), None, 0))
dbf.delete(t[2])
t.close()
)");
  // Opening as "py" checks that the name is matched to PY.DBF whatever its case and that the alias
  // comes out in upper case.
  DbfTable* t = d4open(s, "py");
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->alias, "PY");
  ASSERT_EQ(d4reccount(t), 3);
  DbfField* nazwa = d4field(t, "nazwa");
  DbfField* kwota = d4field(t, "KWOTA");
  DbfField* data = d4field(t, "DATA");
  DbfField* flaga = d4field(t, "FLAGA");
  DbfField* ilosc = d4field(t, "ILOSC");
  ASSERT_TRUE(nazwa && kwota && data && flaga && ilosc);
  EXPECT_EQ(f4len(nazwa), 20u);
  EXPECT_EQ(f4decimals(kwota), 2);
  EXPECT_EQ(f4type(data), 'D');

  ASSERT_EQ(d4read(t, 1, d4record(t)), 0);
  EXPECT_EQ(std::string(f4ptr(nazwa), 20), "Kowalski            ");
  EXPECT_DOUBLE_EQ(f4double(kwota), 1234.56);
  EXPECT_EQ(f4long(data), 2460370);
  EXPECT_EQ(f4char(flaga), 'T');
  EXPECT_EQ(f4int(ilosc), 7);
  EXPECT_EQ(d4deleted(t), 0);

  ASSERT_EQ(d4read(t, 2, d4record(t)), 0);
  EXPECT_DOUBLE_EQ(f4double(kwota), -17.5);
  // An empty date reads back as day number 0, the same value that f4assign_long takes for no date.
  EXPECT_EQ(f4long(data), 0);
  EXPECT_EQ(f4char(flaga), 'F');
  EXPECT_EQ(f4long(ilosc), -3);

  // A deleted record is read like the others; d4deleted is what tells them apart. 1999-12-31 is
  // day 2451544, one less than the 2451545 of 2000-01-01.
  ASSERT_EQ(d4read(t, 3, d4record(t)), 0);
  EXPECT_EQ(d4deleted(t), 1);
  EXPECT_EQ(f4long(data), 2451544);
  // Reading past the last record gives a status, not an error: no critical window is shown and the
  // close that follows still succeeds.
  EXPECT_EQ(d4read(t, 4, d4record(t)), kDbfMissing);
  EXPECT_EQ(d4close(t), 0);
  EXPECT_EQ(CriticalCount(), 0);
}

TEST_F(DbfTest, CharacterFieldLongerThan255) {
  // The descriptor has one byte for the length, so 300 needs the decimals byte as its high part.
  // The record is 1 + 300 + 3 = 304 bytes, which puts KOD at offset 301.
  const DbfFieldInfo fields[] = {{"OPIS", 'C', 300, 0}, {"KOD", 'N', 3, 0}, {nullptr, 0, 0, 0}};
  s->exclusive = 1;
  DbfTable* t = d4create(s, "LONG", fields, nullptr);
  ASSERT_NE(t, nullptr);
  DbfField* opis = d4field(t, "OPIS");
  DbfField* kod = d4field(t, "KOD");
  EXPECT_EQ(f4len(opis), 300u);
  EXPECT_EQ(opis->offset, 1u);
  EXPECT_EQ(kod->offset, 301u);
  EXPECT_EQ(d4record_width(t), 304u);
  d4blank(t);
  // The different last character shows whether all 300 bytes survive; a cut at 255 or 299 would
  // lose the 'y'.
  std::string text(299, 'x');
  text += 'y';
  f4assign(opis, text.c_str());
  f4assign_long(kod, 42);
  ASSERT_EQ(AppendBuffer(t), 0);
  ASSERT_EQ(d4close(t), 0);

  std::string file = ReadFile("LONG.DBF");
  // Length and decimals of the first descriptor: 0x2C + 0x01 * 256 = 44 + 256 = 300.
  EXPECT_EQ(file.substr(32 + 16, 2), std::string("\x2C\x01", 2));
  EXPECT_EQ(file.substr(10, 2), Le16(304));
  std::string out = Py(R"(
import dbfread
t = dbfread.DBF('LONG.DBF', raw=True)
print([(f.name, f.length) for f in t.fields])
for r in t: print(len(r['OPIS']), r['OPIS'][-2:], r['KOD'])
)");
  EXPECT_EQ(out, "[('OPIS', 300), ('KOD', 3)]\n300 b'xy' b' 42'\n");

  t = d4open(s, "LONG");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(d4read(t, 1, d4record(t)), 0);
  EXPECT_EQ(std::string(f4ptr(d4field(t, "OPIS")), 300), text);
  EXPECT_EQ(f4long(d4field(t, "KOD")), 42);
  d4close(t);
}

TEST_F(DbfTest, CreateRefusesAnExistingFileUnderSafety) {
  WriteFile("T1.DBF", "old contents");
  EXPECT_EQ(d4create(s, "T1", kLedgerFields, nullptr), nullptr);
  EXPECT_EQ(s->errorCode, kErrCreate);
  EXPECT_EQ(ReadFile("T1.DBF"), "old contents");
  // The failed create left an error code, which would block the next call, so it is cleared before
  // the retry with safety off. The new file is 194 bytes, an empty table with none of the old
  // contents.
  s->errorCode = 0;
  s->safety = 0;
  DbfTable* t = d4create(s, "T1", kLedgerFields, nullptr);
  ASSERT_NE(t, nullptr);
  d4close(t);
  EXPECT_EQ(ReadFile("T1.DBF").size(), 193u + 1);
}

TEST_F(DbfTest, CreateChecksFieldTypesAndSizes) {
  const DbfFieldInfo badType[] = {{"X", 'Z', 5, 0}, {nullptr, 0, 0, 0}};
  EXPECT_EQ(d4create(s, "BAD", badType, nullptr), nullptr);
  EXPECT_EQ(s->errorCode, kErrFieldType);
  EXPECT_FALSE(fs::exists("BAD.DBF"));
  s->errorCode = 0;
  // Each width fits in 16 bits but the record, 1 + 40000 + 30000 = 70001 bytes, does not fit the
  // two-byte record length of the header.
  const DbfFieldInfo tooLong[] = {{"A", 'C', 40000, 0}, {"B", 'C', 30000, 0}, {nullptr, 0, 0, 0}};
  EXPECT_EQ(d4create(s, "BAD", tooLong, nullptr), nullptr);
  EXPECT_EQ(s->errorCode, kErrRecordLength);
  EXPECT_FALSE(fs::exists("BAD.DBF"));
  s->errorCode = 0;
  // A number with one decimal needs at least a digit, a point and the decimal, three characters,
  // and the field has two. This ends the program instead of returning an error code; EXPECT_EXIT
  // runs the call in a child process, so the settings here stay as they were.
  const DbfFieldInfo badNumber[] = {{"N", 'N', 2, 1}, {nullptr, 0, 0, 0}};
  EXPECT_EXIT(d4create(s, "BAD", badNumber, nullptr), ::testing::ExitedWithCode(1), "");
  const DbfFieldInfo memo[] = {{"M", 'M', 10, 0}, {nullptr, 0, 0, 0}};
  EXPECT_EXIT(d4create(s, "BAD", memo, nullptr), ::testing::ExitedWithCode(1), "");
}

TEST_F(DbfTest, ProductionIndexOpensWithTheTableAndIsRequired) {
  static const DbfTagInfo kTags[] = {{"1", "UPPER(NAZWA)", nullptr, 0, 0}, {nullptr, nullptr, nullptr, 0, 0}};
  DbfTable* t = d4create(s, "T2", kLedgerFields, kTags);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->indexFiles.count, 1);
  ASSERT_EQ(d4close(t), 0);
  // Byte 28 of the header is the flag for a production index. d4open goes by it when it opens the
  // index together with the table.
  EXPECT_EQ(ReadFile("T2.DBF")[28], 1);
  t = d4open(s, "T2");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->hasProductionIndex, 1);
  EXPECT_EQ(t->indexFiles.count, 1);
  ASSERT_EQ(d4close(t), 0);
  // The flag says the table has an index: without its file the table is
  // not handed out (writes would leave the index behind the data).
  std::remove("T2.MDX");
  EXPECT_EQ(d4open(s, "T2"), nullptr);
  EXPECT_LT(s->errorCode, 0);
  s->errorCode = 0;
}

// ------------------------------------------------------------------ damaged files

struct DamageCase {
  const char* what;
  std::string bytes;
  bool damagedMessage;  // "Baza %s jest uszkodzona !" rather than error -200
};

TEST_F(DbfTest, DamagedFilesDoNotOpen) {
  // A record is 1 + 10 + 5 = 16 bytes and the header 32 + 2*32 + 1 = 97. The offsets patched below
  // depend on these two widths.
  std::vector<RawField> f = {{"NAZWA", 'C', 10, 0}, {"KWOTA", 'N', 5, 2}};
  std::string rec1 = " abcdefghij 1.50", rec2 = " klmnopqrst-2.25";
  std::string good = RawTable(f, 2, {rec1, rec2});
  std::string insideDescriptor = good;
  insideDescriptor.replace(8, 2, Le16(32 + 32 + 16));  // area ends 16 bytes into the 2nd descriptor
  // Drops the last 16 bytes of the second descriptor and the terminator, so the records start at
  // byte 80, just where the changed header length says. Count and file size still agree, and only
  // the descriptor check can refuse the file.
  insideDescriptor.erase(32 + 48, 17);
  std::string shortHeader = good;
  shortHeader.replace(8, 2, Le16(32));
  std::string lengthMismatch = good;
  // Byte 80 is the length of the second descriptor. The fields now need 1 + 10 + 6 = 17 bytes
  // while the header still says 16.
  lengthMismatch.replace(32 + 32 + 16, 1, std::string(1, '\x06'));  // KWOTA 6 wide
  const DamageCase cases[] = {
      {"record length 0", RawTable(f, 2, {rec1, rec2}, 0), true},
      {"count above the records", RawTable(f, 3, {rec1, rec2}), true},
      {"negative count", RawTable(f, -1, {rec1, rec2}), true},
      {"descriptor area ends inside a descriptor", insideDescriptor, false},
      {"header of 32 bytes", shortHeader, false},
      {"descriptors longer than the record", lengthMismatch, false},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("BAD.DBF", c.bytes);
    ui->shown.clear();
    // An error left by the previous case would make d4open fail at once, and the next case would
    // pass or fail for the wrong reason.
    s->errorCode = 0;
    EXPECT_EQ(d4open(s, "BAD"), nullptr);
    if (c.damagedMessage) {
      // The readable warning alone; the error-log line keeps the figures.
      ASSERT_EQ(ui->shown.size(), 1u) << ui->all();
      EXPECT_EQ(ui->shown[0].kind, "box");
      EXPECT_EQ(ui->shown[0].text, "Baza BAD.DBF jest uszkodzona !");
    } else {
      ASSERT_EQ(ui->shown.size(), 1u) << ui->all();
      EXPECT_EQ(ui->shown[0].kind, "critical");
      EXPECT_NE(ui->shown[0].text.find("Błąd numer   -200\nZbiór nie jest bazą danych\nBAD.DBF"), std::string::npos)
          << ui->shown[0].text;
      EXPECT_EQ(s->errorCode, kErrNotData);
    }
    // A refused open must leave no trace: the file keeps its bytes and the table is not left in
    // the list of open ones.
    EXPECT_EQ(ReadFile("BAD.DBF"), c.bytes);
    EXPECT_EQ(s->openTables.count, 0);
  }
}

TEST_F(DbfTest, CountAboveTheRecordsIsLoggedAsDamage) {
  std::vector<RawField> f = {{"NAZWA", 'C', 10, 0}};
  WriteFile("BAD.DBF", RawTable(f, 5, {" abcdefghij", " klmnopqrst"}));
  EXPECT_EQ(d4open(s, "BAD"), nullptr);
  // The log is written to the program directory, not beside the table. Two records of 1 + 10 = 11
  // bytes are present against the five the header claims.
  std::string log = ReadFile(std::string(env->programDir.directory) + "/" + ErrLogName());
  EXPECT_NE(log.find("ERRCODE(1085)"), std::string::npos) << log;
  EXPECT_NE(log.find(" BAD.DBF, FileCnt(2), HeadCnt(5), RecLen(11)"), std::string::npos) << log;
}

TEST_F(DbfTest, CountRepairWhenAskedAndConfirmed) {
  std::vector<RawField> f = {{"NAZWA", 'C', 10, 0}};
  std::string bytes = RawTable(f, 5, {" abcdefghij", " klmnopqrst"});
  // With this at 0 a wrong count leads to the question checked below; the tests that leave the
  // setting alone get a plain refusal.
  env->badDeleteFlagAction = 0;

  WriteFile("BAD.DBF", bytes);
  // 27 is Escape: the correction is declined, the table does not open and the file is untouched.
  // The error code is not reset before the next open, so declining must not leave the engine
  // blocked.
  ui->answers = {27};
  EXPECT_EQ(d4open(s, "BAD"), nullptr);
  EXPECT_EQ(ReadFile("BAD.DBF"), bytes);

  ui->shown.clear();
  ui->answers = {'T', 13};
  DbfTable* t = d4open(s, "BAD");
  ASSERT_NE(t, nullptr);
  ASSERT_GE(ui->shown.size(), 2u);
  EXPECT_EQ(ui->shown[0].text,
            "Liczba rekordów zapisana w nagłówku -     5\n"
            "Faktyczna liczba rekordów w bazie  -     2\n"
            "Czy skorygować liczbę rekordów w bazie BAD.DBF ?");
  EXPECT_EQ(ui->shown[1].text, "Skontroluj poprawność ostatnich zapisów.");
  EXPECT_EQ(d4reccount(t), 2);
  d4close(t);
  // Comparing the whole file proves that the repair rewrites the four count bytes and nothing
  // else.
  bytes.replace(4, 4, Le32(2));
  EXPECT_EQ(ReadFile("BAD.DBF"), bytes);
}

// Bytes after the records that make no whole record (a whole record more is
// an append that did not finish, see dbf_crash_test.cpp).
TEST_F(DbfTest, SurplusBytesAfterTheRecordsOpenSilently) {
  std::vector<RawField> f = {{"NAZWA", 'C', 10, 0}};
  // The seven extra bytes are fewer than the 11 of a record, so they cannot be taken for a second
  // one. They are also still there after the close.
  std::string bytes = RawTable(f, 1, {" abcdefghij"}) + "garbage";
  WriteFile("MORE.DBF", bytes);
  DbfTable* t = d4open(s, "MORE");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(d4reccount(t), 1);
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
  d4close(t);
  EXPECT_EQ(ReadFile("MORE.DBF"), bytes);
}

TEST_F(DbfTest, DescriptorAreaEndingOnA32ByteBoundaryIsAccepted) {
  std::vector<RawField> f = {{"NAZWA", 'C', 10, 0}};
  std::string bytes = RawTable(f, 1, {" abcdefghij"});
  // With the terminator gone the record begins at byte 64, so the header length has to be lowered
  // from 65 to 64 as well. The end of the descriptors is then known from that length alone.
  bytes.erase(64, 1);  // no terminator; the area is exactly one descriptor
  bytes.replace(8, 2, Le16(64));
  WriteFile("NOTERM.DBF", bytes);
  DbfTable* t = d4open(s, "NOTERM");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(d4read(t, 1, d4record(t)), 0);
  EXPECT_EQ(std::string(f4ptr(d4field(t, "NAZWA")), 10), "abcdefghij");
  d4close(t);
}

// ------------------------------------------------------------------ errors and misuse

TEST_F(DbfTest, AfterAnErrorEveryCallFailsUntilTheCodeIsReset) {
  MakeLedgerTable(s);
  DbfTable* t = d4open(s, "T1");
  ASSERT_NE(t, nullptr);
  // The field handle is taken before the error, since d4field returns null once the engine is
  // blocked.
  DbfField* kwota = d4field(t, "KWOTA");
  ASSERT_EQ(d4read(t, 1, d4record(t)), 0);

  EXPECT_EQ(d4open(s, "MISSING"), nullptr);
  ASSERT_EQ(s->errorCode, kErrOpen);
  ASSERT_EQ(CriticalCount(), 1);
  EXPECT_NE(ui->shown[0].text.find("Błąd numer    -60\nOtwarcie zbioru\nZbiór:\nMISSING.DBF\n Naciśnij dowolny klawisz... "),
            std::string::npos)
      << ui->shown[0].text;

  char buffer[64];
  // T1 exists and opens without trouble otherwise, so this failure comes from the pending error
  // alone. The calls below each fail in their own form: null for handles, -1 for counts and
  // statuses, 0 for file4read, which returns a number of bytes.
  EXPECT_EQ(d4open(s, "T1"), nullptr);
  EXPECT_EQ(d4create(s, "T2", kLedgerFields, nullptr), nullptr);
  EXPECT_FALSE(fs::exists("T2.DBF"));
  EXPECT_EQ(d4reccount(t), -1);
  EXPECT_EQ(d4read(t, 1, d4record(t)), -1);
  EXPECT_EQ(d4field(t, "KWOTA"), nullptr);
  EXPECT_EQ(d4data(s, "T1"), nullptr);
  EXPECT_EQ(file4read(&t->dataFile, 0, buffer, 10), 0);
  EXPECT_EQ(file4write(&t->dataFile, 0, "x", 1), -1);
  EXPECT_EQ(d4update_header(t, 1, 0), -1);
  EXPECT_EQ(f4int(kwota), -1);
  // The assign functions return nothing to check, so the 12 bytes of the field are compared to
  // show that the buffer was left alone.
  std::string before(f4ptr(kwota), 12);
  f4assign_double(kwota, 7);
  f4assign_long(kwota, 7);
  EXPECT_EQ(std::string(f4ptr(kwota), 12), before);
  EXPECT_EQ(CriticalCount(), 1);  // nothing more was shown

  // Clearing the code is all the recovery needed: the open table and the field pointers obtained
  // earlier remain valid.
  s->errorCode = 0;
  EXPECT_EQ(d4reccount(t), 3);
  EXPECT_EQ(d4field(t, "KWOTA"), kwota);
  DbfTable* again = d4open(s, "T1");
  ASSERT_NE(again, nullptr);
  d4close(again);
  EXPECT_EQ(d4close(t), 0);
}

TEST_F(DbfTest, OpenOfAMissingFileWithOpenErrorsOffIsASilentStatus) {
  s->openErrors = 0;
  EXPECT_EQ(d4open(s, "MISSING"), nullptr);
  EXPECT_EQ(s->errorCode, kDbfNoOpen);
  EXPECT_TRUE(ui->shown.empty());
  // The status is still set here, so building the table also shows that d4create is not held up by
  // it.
  MakeLedgerTable(s);
  DbfTable* t = d4open(s, "T1");  // a status does not block the engine
  ASSERT_NE(t, nullptr);
  d4close(t);
}

TEST_F(DbfTest, NullHandlesAndBadArgumentsEndTheProgram) {
  MakeLedgerTable(s);
  DbfTable* t = d4open(s, "T1");
  ASSERT_NE(t, nullptr);
  EXPECT_EXIT(d4reccount(nullptr), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(d4open(nullptr, "T1"), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(d4open(s, nullptr), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(f4double(nullptr), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(f4assign(nullptr, "x"), ::testing::ExitedWithCode(1), "");
  // Field numbers run from 1 to 5 for this table; 0 and 6 are the nearest values outside on either
  // side.
  EXPECT_EXIT(d4field_j(t, 0), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(d4field_j(t, 6), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(d4create(s, "X", nullptr, nullptr), ::testing::ExitedWithCode(1), "");
  // The header count may only be written while the table holds it.
  EXPECT_EXIT(d4update_header(t, 0, 1), ::testing::ExitedWithCode(1), "");
  d4close(t);
}

TEST_F(DbfTest, FatalErrorShowsTheOperationAndStopsTheEngine) {
  MakeLedgerTable(s);
  ASSERT_NE(d4open(s, "T1"), nullptr);
  // The child process starts with T1 open. Resetting the hooks happens in the child only, so the
  // recording window of the test itself stays in place. The [\s\S]* in the pattern lets the match
  // run across line breaks.
  EXPECT_EXIT(
      {
        // The window's text goes to standard error (the default window), and
        // the open table is closed by the engine's stop on the way out.
        EnvResetUiHooks();
        d4field_j(nullptr, 1);
      },
      ::testing::ExitedWithCode(1), "-930[\\s\\S]*Nierozpoznany parametr|d4field_j\\(\\)");
}

TEST_F(DbfTest, UnknownFieldNameIsReportedOnce) {
  MakeLedgerTable(s);
  DbfTable* t = d4open(s, "T1");
  ASSERT_NE(t, nullptr);
  // The name is trimmed and compared without regard to case, and the result counts from 1. A null
  // name gives -1 without a message.
  EXPECT_EQ(d4field_number(t, "  kwota "), 2);
  EXPECT_EQ(d4field_number(t, nullptr), -1);
  EXPECT_TRUE(ui->shown.empty());

  EXPECT_EQ(d4field(t, "nope"), nullptr);
  ASSERT_EQ(ui->shown.size(), 1u);
  EXPECT_EQ(ui->shown[0].text,
            "Błąd numer   -210\nNierozpoznana nazwa pola\nBaza - T1.DBF, pole - nope\n Naciśnij dowolny klawisz... ");
  EXPECT_EQ(s->errorCode, kErrFieldName);
  EXPECT_EQ(d4field(t, "nope"), nullptr);  // blocked now: not shown again
  EXPECT_EQ(ui->shown.size(), 1u);

  // Without this reset the -1 below would come from the blocked engine and prove nothing about
  // fieldNameErrors. With reporting off, an unknown name leaves the code at 0.
  s->errorCode = 0;
  s->fieldNameErrors = 0;
  EXPECT_EQ(d4field_number(t, "nope"), -1);
  EXPECT_EQ(ui->shown.size(), 1u);
  EXPECT_EQ(s->errorCode, 0);
  d4close(t);
}

// ------------------------------------------------------------------ names, aliases, sharing

TEST_F(DbfTest, NamesAndAliases) {
  fs::create_directory("Firma");
  s->exclusive = 1;
  // The file name is put in upper case and given its extension, while the folder keeps the case it
  // has on disk.
  DbfTable* t = d4create(s, "Firma/q5khnt", kLedgerFields, nullptr);
  ASSERT_NE(t, nullptr);
  d4close(t);
  s->exclusive = 0;
  EXPECT_TRUE(fs::exists("Firma/Q5KHNT.DBF"));
  // Folder in another case, a backslash as separator and an explicit extension must all lead to
  // the same file. The alias carries neither path nor extension.
  t = d4open(s, "firma\\Q5KHNT.DBF");
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->alias, "Q5KHNT");
  EXPECT_EQ(d4data(s, "q5khnt"), t);
  // An alias has to match in full; the first letters are not enough.
  EXPECT_EQ(d4data(s, "Q5KH"), nullptr);
  EXPECT_EQ(d4close_all(s), 0);
  EXPECT_EQ(s->openTables.count, 0);
}

TEST_F(DbfTest, SameAliasFromTwoFoldersOpensAndIsFound) {
  for (const char* dir : {"A", "B"}) {
    fs::create_directory(dir);
    DbfTable* t = d4create(s, (std::string(dir) + "/T1").c_str(), kLedgerFields, nullptr);
    ASSERT_NE(t, nullptr);
    d4close(t);
  }
  DbfTable* a = d4open(s, "A/T1");
  DbfTable* b = d4open(s, "B/T1");
  ASSERT_TRUE(a && b);
  // With two equal aliases the table opened first is found, and this is not an error. Once it is
  // closed the same lookup gives the other one.
  EXPECT_EQ(d4data(s, "T1"), a);
  EXPECT_EQ(s->errorCode, 0);
  d4close(a);
  EXPECT_EQ(d4data(s, "T1"), b);
  // Creating over a table that is open under the same alias is refused.
  s->safety = 0;
  EXPECT_EQ(d4create(s, "B/T1", kLedgerFields, nullptr), nullptr);
  EXPECT_EQ(s->errorCode, kErrInfo);
  s->errorCode = 0;
  d4close(b);
}

TEST_F(DbfTest, ExclusiveOpenKeepsOtherOpensOut) {
  MakeLedgerTable(s);
  s->exclusive = 1;
  DbfTable* mine = d4open(s, "T1");
  ASSERT_NE(mine, nullptr);
  s->exclusive = 0;
  EXPECT_EQ(d4open(s, "T1"), nullptr);
  ASSERT_EQ(ui->shown.size(), 1u);
  EXPECT_EQ(ui->shown[0].kind, "box");
  // The cut is in bytes: the text has 36 characters, but the ę takes two bytes in UTF-8, hence 37.
  // What follows is left out of the comparison.
  EXPECT_EQ(ui->shown[0].text.substr(0, 37), "Odmowa dostępu do pliku T1.DBF w kat");
  EXPECT_EQ(s->errorCode, kErrOpen);
  s->errorCode = 0;
  d4close(mine);
  // After the exclusive handle is closed, two shared opens of the same table can exist side by
  // side.
  DbfTable* shared1 = d4open(s, "T1");
  DbfTable* shared2 = d4open(s, "T1");
  EXPECT_TRUE(shared1 && shared2);
  s->exclusive = 1;
  EXPECT_EQ(d4open(s, "T1"), nullptr);  // others have it open
  s->errorCode = 0;
  d4close_all(s);
}

TEST_F(DbfTest, ReadOnlyFileOpensReadOnly) {
  MakeLedgerTable(s);
  ::chmod("T1.DBF", 0444);
  DbfTable* t = d4open(s, "T1");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->dataFile.isReadOnly, 1);
  EXPECT_EQ(d4reccount(t), 3);
  // The write is refused with an error code, which has to be cleared before the handle is used
  // again.
  EXPECT_EQ(file4write(&t->dataFile, 0, "x", 1), -1);
  EXPECT_EQ(s->errorCode, kErrParameter);
  s->errorCode = 0;
  d4close(t);
  ::chmod("T1.DBF", 0644);
}

// ------------------------------------------------------------------ temporary files

TEST_F(DbfTest, TemporaryNamesAreTakenWithoutWaiting) {
  // File names are derived from the clock, so it must not move between working out the first
  // number here and the call to file4temp.
  platform::SetVirtualClock(true);
  unsigned first = static_cast<unsigned>(platform::WallSeconds() % 10000);
  char name[16];
  for (unsigned i = 0; i < 5; ++i) {
    // The number wraps at 10000: starting from 9998, the names taken are 9998, 9999, 0000, 0001
    // and 0002, and 0003 is the one expected.
    std::snprintf(name, sizeof name, "TEMP%04u.TMP", (first + i) % 10000);
    WriteFile(name, "someone else's");
  }
  s->safety = 0;  // as table opening leaves it: the names in use must survive anyway
  auto start = std::chrono::steady_clock::now();
  File f;
  char made[16] = {};
  ASSERT_EQ(file4temp(&f, s, made, 1), 0);
  auto took = std::chrono::steady_clock::now() - start;
  std::snprintf(name, sizeof name, "TEMP%04u.TMP", (first + 5) % 10000);
  EXPECT_STREQ(made, name);
  // Real time is measured with the standard clock, which the virtual one does not affect. The
  // check after it covers waits made on the virtual clock, so neither kind can go unnoticed.
  EXPECT_LT(took, std::chrono::milliseconds(500));
  EXPECT_EQ(platform::MonotonicMs(), 0);  // no waiting on the clock either
  for (unsigned i = 0; i < 5; ++i) {
    std::snprintf(name, sizeof name, "TEMP%04u.TMP", (first + i) % 10000);
    EXPECT_EQ(ReadFile(name), "someone else's");
  }
  EXPECT_TRUE(fs::exists(made));
  file4close(&f);
  // The temporary file disappears when its handle is closed; the caller does not delete it.
  EXPECT_FALSE(fs::exists(made));
  platform::SetVirtualClock(false);
}

TEST_F(DbfTest, TemporaryNamesExhaustedIsAnError) {
  platform::SetVirtualClock(true);
  unsigned first = static_cast<unsigned>(platform::WallSeconds() % 10000);
  char name[16];
  // One hundred consecutive names are enough to make file4temp give up, although the other 9900
  // numbers are free. The message speaks of a temporary file in general instead of giving a name.
  for (unsigned i = 0; i < 100; ++i) {
    std::snprintf(name, sizeof name, "TEMP%04u.TMP", (first + i) % 10000);
    WriteFile(name, "");
  }
  File f;
  EXPECT_EQ(file4temp(&f, s, nullptr, 1), -1);
  EXPECT_EQ(s->errorCode, kErrCreate);
  ASSERT_EQ(CriticalCount(), 1);
  EXPECT_NE(ui->shown[0].text.find("Utworzenie zbioru\nZbiór tymczasowy"), std::string::npos) << ui->shown[0].text;
  platform::SetVirtualClock(false);
}

}  // namespace
