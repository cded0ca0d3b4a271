// Fields: the f4 reads and writes and the field value helpers, over one
// table with a field of each kind.
#include <cstring>

#include "env/dbf/def/field_helpers.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "tests/env/dbf/dbf_fixture.h"

using namespace dbftest;

namespace QUIL_FILE_SCOPE {

// The tests drive the f4 calls and the field helpers over the record buffer of one table, FLD, and
// compare the raw bytes each call leaves there. SetUp creates the table, looks up a handle for
// each field, blanks the record and clears recordChanged, so a test starts from blanks and an
// unmarked record. The two layers differ in that mark: f4assign sets it, while the numeric helpers
// leave it at 0. No test appends a record, so what is checked is the buffer and not the file.
class FieldTest : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    // The order counts. With the deletion byte at 0, NAZ starts at 1, KWO at 6 and OPI at 41, and
    // OPI ends the 53-byte record; later tests read from NAZ into KWO and try to write past OPI.
    // The entry with a null name ends the list.
    const DbfFieldInfo fields[] = {
        {"NAZ", 'C', 5, 0},  {"KWO", 'N', 8, 2}, {"ILE", 'N', 4, 0},  {"DAT", 'D', 8, 0},
        {"LOG", 'L', 1, 0},  {"KUR", 'F', 9, 4}, {"PRO", 'N', 5, 1},  {"OPI", 'C', 12, 0},
        {nullptr, 0, 0, 0},
    };
    s->exclusive = 1;
    t = d4create(s, "FLD", fields, nullptr);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the field handles are not
    // used unset.
    ASSERT_NE(t, nullptr);
    naz = d4field(t, "NAZ");
    kwo = d4field(t, "KWO");
    ile = d4field(t, "ILE");
    dat = d4field(t, "DAT");
    log = d4field(t, "LOG");
    kur = d4field(t, "KUR");
    pro = d4field(t, "PRO");
    opi = d4field(t, "OPI");
    d4blank(t);
    // Tests that expect the mark to be still 0 depend on this coming after the blanking.
    t->recordChanged = 0;
  }
  // A field has no terminator and its neighbour follows at once, so the length has to come from
  // f4len. Padding and embedded NULs stay in the result.
  std::string Bytes(DbfField* f) { return std::string(f4ptr(f), f4len(f)); }

  DbfTable* t = nullptr;
  DbfField *naz, *kwo, *ile, *dat, *log, *kur, *pro, *opi;
};


TEST_F(FieldTest, PropertiesAndPositions) {
  EXPECT_STREQ(f4name(kwo), "KWO");
  EXPECT_EQ(f4len(kwo), 8u);
  EXPECT_EQ(f4decimals(kwo), 2);
  EXPECT_EQ(f4data(kwo), t);
  EXPECT_EQ(f4type(kur), 'N');  // F is reported as N
  EXPECT_EQ(kur->type, 'F');
  EXPECT_EQ(f4type(dat), 'D');
  EXPECT_EQ(naz->offset, 1u);
  EXPECT_EQ(kwo->offset, 6u);
  EXPECT_EQ(opi->offset, 1u + 5 + 8 + 4 + 8 + 1 + 9 + 5);
  // Field numbers count from 1, so 2 is KWO.
  EXPECT_EQ(d4field_j(t, 2), kwo);
  EXPECT_EQ(f4ptr(kwo), d4record(t) + 6);
  // Looking fields up and reading their properties leaves the mark alone. f4assign_ptr hands out a
  // pointer for writing, so it marks the record at once, before a byte changes.
  EXPECT_EQ(t->recordChanged, 0);
  f4assign_ptr(kwo);
  EXPECT_EQ(t->recordChanged, 1);
}

TEST_F(FieldTest, TextAssignmentsCutAndPad) {
  struct Case {
    const char* text;
    const char* stored;
  } cases[] = {{"abcdefg", "abcde"}, {"ab", "ab   "}, {"", "     "}, {"abcde", "abcde"}};
  for (const Case& c : cases) {
    // Cleared in each round, so that every assignment has to set the mark itself.
    t->recordChanged = 0;
    f4assign(naz, c.text);
    EXPECT_EQ(Bytes(naz), c.stored) << c.text;
    EXPECT_EQ(t->recordChanged, 1);
  }
  // The count decides here and not the NUL: all five bytes are stored, the one after the NUL
  // included.
  f4assign_n(naz, "xyz\0w", 5);
  EXPECT_EQ(Bytes(naz), std::string("xyz\0w", 5));
  f4assign_char(naz, 'Q');
  EXPECT_EQ(Bytes(naz), "Q    ");
  EXPECT_EQ(f4char(naz), 'Q');
  f4blank(naz);
  EXPECT_EQ(Bytes(naz), "     ");
  // EXPECT_EXIT runs the call in a child process, so the table of this test stays open and
  // unchanged.
  EXPECT_EXIT(f4assign_n(naz, nullptr, 3), ::testing::ExitedWithCode(1), "");
}

TEST_F(FieldTest, NumbersAreRightAlignedTextWithStarsOnOverflow) {
  struct Case {
    DbfField* field;
    double value;
    const char* stored;
  };
  // Rounding comes before the width check. In PRO (5 wide, 1 decimal) -9.96 becomes -10.0 and just
  // fits, while -99.96 becomes -100.0, six characters, and gives stars.
  const Case cases[] = {
      {kwo, 1234.5, " 1234.50"}, {kwo, -0.25, "   -0.25"}, {kwo, 123456.789, "********"},
      {ile, 42, "  42"},         {ile, 12345, "****"},     {kur, 4.31256, "   4.3126"},
      {pro, -9.96, "-10.0"},     {pro, -99.96, "*****"},
  };
  for (const Case& c : cases) {
    f4assign_double(c.field, c.value);
    EXPECT_EQ(Bytes(c.field), c.stored) << c.value;
  }
  f4assign_double(kwo, 1234.5);
  EXPECT_EQ(Bytes(kwo), " 1234.50");
  EXPECT_DOUBLE_EQ(f4double(kwo), 1234.5);
  // The fraction is dropped: 1234.50 reads as 1234.
  EXPECT_EQ(f4long(kwo), 1234);
  f4assign_double(kwo, 123456.789);
  EXPECT_EQ(Bytes(kwo), "********");
  f4assign_long(ile, -17);
  EXPECT_EQ(Bytes(ile), " -17");
  EXPECT_EQ(f4int(ile), -17);
  f4assign_long(kwo, 7);  // a field with decimals gets them
  EXPECT_EQ(Bytes(kwo), "    7.00");
  f4assign_int(pro, 3);
  EXPECT_EQ(Bytes(pro), "  3.0");
  f4assign_int(ile, 99999);
  EXPECT_EQ(Bytes(ile), "****");
}

TEST_F(FieldTest, DatesAreCcyymmddOrBlank) {
  // Numbers given to a date field are Julian days: 2460370 is 29 February 2024.
  f4assign_long(dat, 2460370);
  EXPECT_EQ(Bytes(dat), "20240229");
  EXPECT_EQ(f4long(dat), 2460370);
  EXPECT_DOUBLE_EQ(f4double(dat), 2460370.0);
  f4assign_double(dat, 2451545.9);  // truncated to the day
  EXPECT_EQ(Bytes(dat), "20000101");
  // Day 0 is stored as blanks. Reading them back must agree with date4long of eight blanks,
  // whatever number that is.
  f4assign_long(dat, 0);
  EXPECT_EQ(Bytes(dat), "        ");
  EXPECT_EQ(f4long(dat), date4long("        "));
  EXPECT_DOUBLE_EQ(f4double(dat), static_cast<double>(date4long("        ")));
  f4assign_int(dat, 12345);  // no date rule: digits
  EXPECT_EQ(Bytes(dat), "   12345");
}

TEST_F(FieldTest, WritesWaitWhileTheEngineIsInError) {
  f4assign(naz, "abc");
  f4assign_double(kwo, 1);
  s->errorCode = kErrRead;
  f4assign_char(naz, 'x');
  f4assign_double(kwo, 2);
  f4assign_long(ile, 3);
  f4assign_int(ile, 4);
  EXPECT_EQ(Bytes(naz), "abc  ");
  EXPECT_EQ(Bytes(kwo), "    1.00");
  EXPECT_EQ(Bytes(ile), "    ");
  // The -1 is the answer while in error; the field itself is still blank.
  EXPECT_EQ(f4int(ile), -1);
  f4assign(naz, "ok");  // these three always write
  f4assign_n(opi, "n", 1);
  f4blank(kwo);
  EXPECT_EQ(Bytes(naz), "ok   ");
  EXPECT_EQ(Bytes(opi), "n           ");
  EXPECT_EQ(Bytes(kwo), "        ");
  s->errorCode = 0;
}

TEST_F(FieldTest, EquFieldPairsFieldsOfTablesOfOneLayout) {
  s->exclusive = 1;
  const DbfFieldInfo same[] = {{"NAZ", 'C', 5, 0}, {"KWO", 'N', 8, 2}, {nullptr, 0, 0, 0}};
  DbfTable* other = d4create(s, "OTHER", same, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(EquField(other, kwo), d4field(other, "KWO"));
  EXPECT_EQ(EquField(nullptr, kwo), kwo);
  // ILE is the third field of FLD and OTHER has only two, so it has no partner and the program
  // ends.
  EXPECT_EXIT(EquField(other, ile), ::testing::ExitedWithCode(1), "");
  d4close(other);
}

TEST(DbfFieldNames, NameCharactersAndClockTexts) {
  std::string yes = "azAZ09&@_", no = " -.,+*()>\x8f";
  // The cast keeps bytes above 0x7F, such as 0x8F, from arriving as negative numbers where char is
  // signed.
  for (char c : yes) EXPECT_EQ(IsNameChar(static_cast<unsigned char>(c)), 1) << c;
  for (char c : no) EXPECT_EQ(IsNameChar(static_cast<unsigned char>(c)), 0) << c;
  char small[8] = "keep";
  // The time takes eight characters and a NUL. A buffer of 8 is one short and is left as it was.
  ClockTimeText(small, 8);
  EXPECT_STREQ(small, "keep");
  char time[9];
  ClockTimeText(time, sizeof time);
  EXPECT_EQ(std::strlen(time), 8u);
  EXPECT_EQ(time[2], ':');
  char date[8];
  ClockDateText(date, sizeof date);  // exactly a date field: no NUL
  char today[9];
  TodayAsDateText(today);
  EXPECT_EQ(std::string(date, 8), std::string(today, 8));
  char tiny[7] = "keep";
  ClockDateText(tiny, 7);
  EXPECT_STREQ(tiny, "keep");
}

// ------------------------------------------------------------------ field helpers

TEST_F(FieldTest, HelpersWriteValuesTheFieldsReadBack) {
  ToFieldCopyDouble(kwo, 98765.432);
  EXPECT_EQ(Bytes(kwo), "98765.43");
  ToFieldCopyDouble(kwo, 1e9);
  EXPECT_EQ(Bytes(kwo), "********");
  ToFieldCopyLongint(ile, -12);
  EXPECT_EQ(Bytes(ile), " -12");
  EXPECT_EQ(f4long(ile), -12);
  ToFieldCopyLongint(ile, 123456);
  EXPECT_EQ(Bytes(ile), "****");
  ZeroFields_(kwo, ile, pro, nullptr);
  EXPECT_EQ(Bytes(kwo), "    0.00");
  EXPECT_EQ(Bytes(ile), "   0");
  EXPECT_EQ(Bytes(pro), "  0.0");

  ToFieldCopyDouble(kwo, 10.005);
  // 10.005 was stored as 10.01. Adding 0.004 makes 10.014, which rounds back to 10.01, and the
  // rounded sum is also the return value.
  EXPECT_DOUBLE_EQ(FldAddDouble(kwo, 0.004), ROUND(10.01 + 0.004, 2));
  EXPECT_EQ(Bytes(kwo), "   10.01");
  ToFieldCopyDouble(pro, 23);
  // The percentage comes back unrounded: 23% of 10.01 is 2.3023.
  EXPECT_DOUBLE_EQ(ProcentKwoty(kwo, pro), 10.01 * 23 * 0.01);
  EXPECT_DOUBLE_EQ(Suma_(kwo, pro, ile, nullptr), 10.01 + 23 + 0);
  EXPECT_DOUBLE_EQ(Suma2(kwo, pro), 33.01);
  ToFieldCopyDouble(kur, 0);
  // A zero rate reads as 1; 4.1234 below comes back as stored.
  EXPECT_DOUBLE_EQ(FldKurs(kur), 1);
  ToFieldCopyDouble(kur, 4.1234);
  EXPECT_DOUBLE_EQ(FldKurs(kur), 4.1234);
  EXPECT_EQ(t->recordChanged, 0);  // the helpers leave the mark to the caller
}

TEST_F(FieldTest, HelpersCopyTextsPadded) {
  ToFieldCopyMaxString(naz, "abcdefg");
  EXPECT_EQ(Bytes(naz), "abcde");
  ToFieldCopyMaxString(naz, "ab");
  EXPECT_EQ(Bytes(naz), "ab   ");
  FldCopyString(opi, "Zażółć"_cp);
  // In the engine's code page each letter is one byte, so six letters leave six blanks of the
  // twelve.
  EXPECT_EQ(Bytes(opi).substr(0, 6), std::string("Za\xa7\xa2\x92\x8d"));
  EXPECT_EQ(Bytes(opi).substr(6), "      ");
  FldCopyString(opi, nullptr);
  EXPECT_EQ(Bytes(opi), std::string(12, ' '));
  FldCopyStringEx(opi, "abcdef", 3);
  EXPECT_EQ(Bytes(opi), "abc         ");
  // A length of -1 takes the whole text, still cut to the field.
  FldCopyStringEx(opi, "abcdefghijklmnop", -1);
  EXPECT_EQ(Bytes(opi), "abcdefghijkl");

  ToFieldCopyField(naz, opi);  // the shorter length
  EXPECT_EQ(Bytes(naz), "abcde");
  FldCopyString(naz, "12345");
  ToMaxFieldCopyField(opi, naz);  // destination length: reads on into the next field
  EXPECT_EQ(Bytes(opi).substr(0, 5), "12345");
  // The dots show how far each copy reaches: none of them adds a NUL.
  char mem[16] = "...............";
  ToMemCopyField(mem, naz, 3);
  EXPECT_STREQ(mem, "123............");
  ToMemCopyMaxField(mem, naz);
  EXPECT_STREQ(mem, "12345..........");
  EmptyMemSizeOfField(mem, naz);
  EXPECT_STREQ(mem, "     ..........");
  ToMaxFieldCopyMem(naz, "vwxyz!");
  EXPECT_EQ(Bytes(naz), "vwxyz");
  // Only two bytes change; unlike the text copies, this one does not pad.
  ToFieldCopyMem(naz, "AB", 2);
  EXPECT_EQ(Bytes(naz), "ABxyz");
  FillMaxField(naz, '*');
  EXPECT_EQ(Bytes(naz), "*****");
  EmptyFields_(naz, opi, nullptr);
  EXPECT_EQ(Bytes(naz), "     ");
  EXPECT_EQ(FieldIsEmpty(opi), 1);
  f4assign(naz, "x");
  EmptyRecord(t);
  EXPECT_EQ(std::string(d4record(t), d4record_width(t)), std::string(d4record_width(t), ' '));
}

TEST_F(FieldTest, CopiesSizedByAnotherFieldStayInsideTheRecord) {
  // OPI is the last field: a copy sized by a longer field, or by a count,
  // is cut at the end of the record (the guarded buffer would catch a byte
  // past it when the table is closed).
  const DbfFieldInfo wide[] = {{"TXT", 'C', 40, 0}, {nullptr, 0, 0, 0}};
  DbfTable* w = d4create(s, "WIDE", wide, nullptr);
  ASSERT_NE(w, nullptr);
  DbfField* txt = d4field(w, "TXT");
  FillMaxField(txt, '#');
  // Uncut, 40 bytes from offset 41 would run to 81 in a record of 53.
  ToFieldCopyMaxField(opi, txt);
  EXPECT_EQ(Bytes(opi), std::string(12, '#'));
  ToFieldCopyMem(opi, std::string(50, '=').c_str(), 50);
  EXPECT_EQ(Bytes(opi), std::string(12, '='));
  ToMaxFieldCopyField(txt, opi);
  EXPECT_EQ(Bytes(txt), std::string(12, '=') + std::string(28, ' '));
  char out[64];
  ToMemCopyField(out, opi, 60);
  EXPECT_EQ(std::string(out, 12), std::string(12, '='));
  EXPECT_EQ(d4close(w), 0);
  EXPECT_EQ(d4close(t), 0);
  // The table was closed above so that its guard is checked here; the handle must not be used
  // again.
  t = nullptr;
}

TEST_F(FieldTest, HelpersReadFieldsAsTexts) {
  f4assign(naz, " ab");
  f4assign(opi, "Ala ma kota");
  f4assign_double(kwo, 1234.5);
  f4assign_long(dat, 2460385);  // 2024-03-15
  EXPECT_STREQ(FldQStr(naz, kQsTrimRight), " ab");
  EXPECT_STREQ(FldQStr(naz, kQsTrimRight | kQsTrimLeft | kQsUpper), "AB");
  EXPECT_STREQ(MaxFldQStr(naz), " ab  ");
  EXPECT_STREQ(FldDefQStr(naz, "brak", kQsTrimRight), " ab");
  f4blank(pro);
  // A blank field gives the default text.
  EXPECT_STREQ(FldDefQStr(pro, "brak", 0), "brak");
  EXPECT_STREQ(FldDoubleQStr(kwo, 0, 2 + 0x10), "1234,50");
  EXPECT_STREQ(FldDoubleQStr(kwo, 0, 2 + 0x10 + 0x20), "1234,5");
  // The blank PRO adds neither text nor a separator, and only trailing blanks are trimmed: the one
  // before "ab" stays.
  EXPECT_STREQ(TrimFldsToQStr_(naz, pro, opi, nullptr), " ab Ala ma kota");
  EXPECT_STREQ(FldDateQStr(dat), "15-03/24");
  EXPECT_STREQ(FldFullDateQStr(dat), "15-03-2024");
  char mem[20] = {};
  EXPECT_EQ(MemPrintFieldFmt(mem, kwo, 10, 2), 11);
  EXPECT_STREQ(mem, "   1 234.50");

  FldCopyString(naz, "abc");
  EXPECT_EQ(FldEqualStr(naz, "abc", kQsTrimRight), 1);
  EXPECT_EQ(FldEqualStr(naz, "abc", 0), 0);
  EXPECT_EQ(FldEqualStr(naz, "ABC", kQsTrimRight | kQsUpper), 1);
  FldCopyString(opi, "abc");
  EXPECT_EQ(FldEqualText(naz, opi, kQsTrimRight), 1);
  // Untrimmed, the same text differs because the fields are 5 and 12 wide.
  EXPECT_EQ(FldEqualText(naz, opi, 0), 0);

  const char* items[] = {"0 zero", "1 jeden", "2 dwa", nullptr};
  ToFieldCopyLongint(ile, 2);
  EXPECT_STREQ(FieldAsPopupMenuString(ile, items), "dwa");
  ToFieldCopyLongint(ile, 7);
  // No item matches 7, so the first one is shown, again without its number.
  EXPECT_STREQ(FieldAsPopupMenuString(ile, items), "zero");
  char buf[10];
  ToFieldCopyLongint(ile, 1);
  InitBufferByFieldPopupMenu(buf, sizeof buf, ile, items);
  EXPECT_EQ(std::string(buf, 6), std::string("jeden\0", 6));
}

}  // namespace
