// Shared field routines and print fragments: the account-number check over a
// real accounts table, the description code check, the VAT rate slots, the
// print labels and marks.
#include "common/fields.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/screen/dialog/entry.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "tests/common/common_fixture.h"

namespace QUIL_FILE_SCOPE {

using commontest::CommonTest;

// The entry points at the caller's buffer and does not copy it, so a test can refill the buffer
// between calls and read there what a check wrote back.
EntryField TextField(char* buffer, int width) {
  EntryField f{};
  f.kind = 'C';
  f.data = buffer;
  f.width = width;
  f.dataLength = width;
  return f;
}

// A number of 12 characters shown 10 wide is read whole; a buffer without
// a known length is read over the field's width.
TEST(EntryTextTest, AFieldShownNarrowerThanItsVariableIsReadWhole) {
  // Five blanks and seven characters make 12. Reading only the 10 shown would lose the last two
  // and give 1234 without its decimals.
  char number[] = "     1234.56";
  EntryField f{};
  f.kind = 'N';
  f.data = number;
  f.width = 10;
  f.dataLength = 12;
  EXPECT_EQ(EntryText(&f), "     1234.56");
  char text[] = "Krakow    zapas";
  // Here dataLength stays 0, so the width of 10 decides and "zapas", which follows in the same
  // buffer, is left out.
  EntryField g{};
  g.kind = 'C';
  g.data = text;
  g.width = 10;
  EXPECT_EQ(EntryText(&g), "Krakow    ");
}

// Keeps the global options and the printer as they were before each test and puts them back
// afterwards, so a test may change them freely.
class FieldsTest : public CommonTest {
 protected:
  void SetUp() override {
    CommonTest::SetUp();
    s->exclusive = 0;
    env->workingYear = 2024;
    savedOptions_ = MainOptions;
    savedRegister_ = RegisterOptions;
    savedPrinter_ = Printer;
  }
  void TearDown() override {
    // Closes whatever is still open, also when a failed ASSERT left a test early. The two bindings
    // must then be cleared, because they would point at closed tables.
    d4close_all(s);
    AccountsBinding.table = nullptr;
    EventDescriptionsBinding.table = nullptr;
    MainOptions = savedOptions_;
    RegisterOptions = savedRegister_;
    Printer = savedPrinter_;
    descriptionTarget1 = descriptionTarget2 = nullptr;
    descriptionCopyMode = 0;
    CommonTest::TearDown();
  }
  // Needs the accounts table open through its binding. The row is blanked after the append starts,
  // so that fields not set here hold no old data. The value of rec is an ordinary field of the
  // row, not its position in the table: the first account added below has 7.
  void AddAccount(const char* number, const char* name, long rec) {
    DbfTable* t = AccountsBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(AccountsBinding.fields[1], number);
    f4assign(AccountsBinding.fields[0], Utf8ToCodePage(name).c_str());
    f4assign_long(AccountsBinding.fields[7], rec);
    ASSERT_EQ(d4append(t), 0);
  }
  // Unlike AddAccount, this opens and closes the table itself and clears the binding, so the check
  // under test starts with the table closed and has to open it.
  void AddDescription(const char* code, const char* op1, const char* op2) {
    ASSERT_EQ(OpenEventDescriptionsTable(0), 0);
    DbfTable* t = EventDescriptionsBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(EventDescriptionsBinding.fields[2], code);
    f4assign(EventDescriptionsBinding.fields[0], op1);
    f4assign(EventDescriptionsBinding.fields[1], op2);
    ASSERT_EQ(d4append(t), 0);
    d4close(t);
    EventDescriptionsBinding.table = nullptr;
  }
  // The loops rely on each call giving only the messages shown since the call before: two warned
  // cases in a row expect one message each.
  std::vector<std::string> Shown() { return TakeShown(); }

 private:
  MainOptionsRecord savedOptions_{};
  RegisterOptionsRecord savedRegister_{};
  PrinterRecord savedPrinter_{};
};

TEST_F(FieldsTest, AccountFieldIsCheckedAgainstTheAccountsTable) {
  ASSERT_EQ(OpenAccountsTable(0), 0);
  AddAccount("100-0001", "Kasa główna", 7);
  AddAccount("200-0002", "Bank", 8);

  struct Case {
    const char* typed;
    int result;
    long rec;
    const char* name;
    bool warned;
  } cases[] = {
      {"200-0002", 0, 8, "Bank", false},
      {"100-0001", 0, 7, "Kasa główna", false},
      {"   -    ", 0, 0, "", false},   // only the picture's dash: blank
      {"        ", 0, 0, "", false},
      {"300-0003", -1, 0, "", true},   // unknown number
      {"100-000 ", -1, 0, "", true},   // a prefix is no number
  };
  DbfTable* target = MakeTable("target.dbf", {{"KON", 'N', 5, 0}});
  ASSERT_NE(target, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    char buffer[9];
    // Each typed text is exactly eight characters long, so nine bytes bring the terminator along.
    std::memcpy(buffer, c.typed, 9);
    EntryField f = TextField(buffer, 8);
    // Both the field and the variable start at 99, a value no case expects, so a result of 0
    // proves that the check wrote it and did not just leave it alone.
    f4assign_long(d4field(target, "KON"), 99);
    long rec = 99;
    char name[35];
    EXPECT_EQ(ValidAccountField(&f, d4field(target, "KON"), &rec, name), c.result);
    EXPECT_EQ(rec, c.rec);
    EXPECT_EQ(f4long(d4field(target, "KON")), c.rec);
    EXPECT_EQ(quiltest::Utf8(QuickStr(name, -1, kQsTrimRight)), c.name);
    std::vector<std::string> shown = Shown();
    if (c.warned) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0], "?20129");  // "Niezdefiniowany numer konta!"
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
  d4close(target);
  char number[9];
  DbfTable* holder = MakeTable("holder.dbf", {{"KON", 'N', 5, 0}});
  // The way back, from the stored 8 to the account's number. A value without an account, such as
  // 55, gives eight blanks and not an empty string, so the print column keeps its width.
  f4assign_long(d4field(holder, "KON"), 8);
  AccountNumberByRecord(number, sizeof number, d4field(holder, "KON"));
  EXPECT_STREQ(number, "200-0002");
  f4assign_long(d4field(holder, "KON"), 55);
  AccountNumberByRecord(number, sizeof number, d4field(holder, "KON"));
  EXPECT_STREQ(number, "        ");
  d4close(holder);
}

TEST_F(FieldsTest, DescriptionCodeFillsTheTargetsByCopyMode) {
  AddDescription("ZAK", "Zakup towarow", "handlowych");
  DbfTable* doc = MakeTable("doc.dbf", {{"OP1", 'C', 20, 0}, {"OP2", 'C', 20, 0}});
  // The check takes only the entry field, so the fields for the two lines reach it through these
  // globals. They must be set before the call and point into a table that is still open.
  descriptionTarget1 = d4field(doc, "OP1");
  descriptionTarget2 = d4field(doc, "OP2");

  // Mode 0: the code typed in lower case is found; both lines go to the targets.
  char buffer[21];
  std::snprintf(buffer, sizeof buffer, "%-20s", "zak");
  EntryField f = TextField(buffer, 20);
  descriptionCopyMode = 0;
  EXPECT_EQ(ValidEventDescriptionCode(&f), 0);
  // The first line replaces the typed code in the entry's own buffer, and the second goes to the
  // other target.
  EXPECT_EQ(std::string(buffer, 20), "Zakup towarow       ");
  EXPECT_EQ(std::string(f4ptr(descriptionTarget2), 20), "handlowych          ");
  EXPECT_EQ(EventDescriptionsBinding.table, nullptr);  // closed again

  // A text of six characters is never looked up; a missing code stays as typed.
  for (const char* typed : {"ZAKUPY", "XYZ"}) {
    // The entry still points at this buffer, so refilling it is enough. ZAKUPY begins with an
    // existing code but is too long to be one, while XYZ is short enough and simply not in the
    // table.
    std::snprintf(buffer, sizeof buffer, "%-20s", typed);
    EXPECT_EQ(ValidEventDescriptionCode(&f), 0);
    EXPECT_EQ(QuickStr(buffer, 20, kQsTrimRight), std::string(typed));
  }
  // Mode 0 refuses an empty field, mode 1 lets it pass and copies only line 1.
  std::snprintf(buffer, sizeof buffer, "%-20s", "");
  EXPECT_EQ(ValidEventDescriptionCode(&f), -1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Pole nie może być puste."});
  descriptionCopyMode = 1;
  EXPECT_EQ(ValidEventDescriptionCode(&f), 0);
  // Emptied beforehand, because the call in mode 0 may have filled it. That it stays empty shows
  // that in mode 1 the found line goes to the entry only.
  FldCopyString(descriptionTarget1, "");
  std::snprintf(buffer, sizeof buffer, "%-20s", "ZAK");
  EXPECT_EQ(ValidEventDescriptionCode(&f), 0);
  EXPECT_EQ(std::string(buffer, 20), "Zakup towarow       ");
  EXPECT_TRUE(FieldIsEmpty(descriptionTarget1));
  d4close(doc);
}

TEST_F(FieldsTest, RowsLandInTheirRateSlots) {
  // These are the rates the kinds are compared with: kinds 1, 2, 8 and 9 belong to entries 0 to 3.
  // Kind 1 at 23 equals its entry and lands in slot 0; at 22 it differs, so it goes to slot 11,
  // which also stores the rate.
  MainOptions.vatRates[0] = 23;
  MainOptions.vatRates[1] = 8;
  MainOptions.vatRates[2] = 5;
  MainOptions.vatRates[3] = 7;
  struct Case {
    int kind;
    double rate;
    int slot;
    bool keeps;
  } cases[] = {
      {1, 23, 0, false}, {1, 22, 11, true}, {2, 8, 1, false},  {2, 7, 12, true},  {8, 5, 2, false},
      {8, 3, 13, true},  {9, 7, 3, false},  {9, 6, 14, true},  {3, 0, 4, false},  {3, 5, 9, true},
      {4, 0, 5, false},  {4, 8, 10, true},  {7, 23, 6, false}, {10, 0, 6, false}, {11, 0, 6, false},
      {6, 0, 7, false},  {12, 4, 8, true},  {0, 23, 4, false}, {5, 0, 4, false},  {13, 23, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " rate " << c.rate);
    VatRateSums sums{};
    AddToVatRateSums(&sums, c.kind, 100, 23, 123, c.rate);
    // The second call shows that amounts add up: 100 + 10 = 110 net and 123 + 12.3 = 135.3 gross.
    // The rate is stored and not summed, so it is expected once.
    AddToVatRateSums(&sums, c.kind, 10, 2.3, 12.3, c.rate);
    // Every slot is looked at, not just the expected one, so an amount that also landed elsewhere
    // would fail.
    for (int i = 0; i < kRateSlots; ++i) {
      EXPECT_DOUBLE_EQ(sums.net[i], i == c.slot ? 110 : 0) << "slot " << i;
      EXPECT_DOUBLE_EQ(sums.gross[i], i == c.slot ? 135.3 : 0) << "slot " << i;
      EXPECT_DOUBLE_EQ(sums.rate[i], i == c.slot && c.keeps ? c.rate : 0) << "slot " << i;
    }
    // The total does not depend on the slot: 23 + 2.3 = 25.3 for each kind.
    EXPECT_DOUBLE_EQ(TotalOfRateSlots(sums.vat), 25.3);
    ClearRateSlots(sums.vat);
    EXPECT_DOUBLE_EQ(TotalOfRateSlots(sums.vat), 0);
  }
}

TEST_F(FieldsTest, PrintLabels) {
  DbfTable* t = MakeTable("rates.dbf", {{"VAS", 'N', 4, 1}, {"DAT", 'D', 8, 0}, {"A", 'C', 3, 0}, {"B", 'C', 3, 0}});
  f4assign_double(d4field(t, "VAS"), 23);
  // Eight bytes are just enough for the longest labels here, "str. 03" and "page 12", which have
  // seven characters and the terminator.
  char label[8];
  // The kind wins over the field: the row holds 23, yet kind 4 prints the exempt mark. Only a kind
  // without a mark of its own, such as 1, prints the number.
  VatRateLabel(label, d4field(t, "VAS"), 4);
  EXPECT_STREQ(label, " zw.");
  for (int kind : {7, 10, 11}) {
    VatRateLabel(label, d4field(t, "VAS"), kind);
    EXPECT_STREQ(label, " np.");
  }
  VatRateLabel(label, d4field(t, "VAS"), 1);
  EXPECT_STREQ(label, "23.0");

  PageNumberLabel(label, 3, 0);
  EXPECT_STREQ(label, "str. 03");
  PageNumberLabel(label, 12, 1);
  EXPECT_STREQ(label, "page 12");

  f4assign(d4field(t, "DAT"), "20240115");
  EXPECT_EQ(quiltest::Utf8(MonthYearText(d4field(t, "DAT"))), "Styczeń 2024");
  f4assign(d4field(t, "DAT"), "20231231");
  EXPECT_EQ(quiltest::Utf8(MonthYearText(d4field(t, "DAT"))), "Grudzień 2023");

  EXPECT_EQ(CountFilledFields(d4field(t, "A"), d4field(t, "B"), nullptr, nullptr, nullptr, nullptr), 0);
  f4assign(d4field(t, "B"), "x");
  // An empty field or a null pointer adds nothing but does not end the count: A is empty, and B
  // and DAT still give 2.
  EXPECT_EQ(CountFilledFields(d4field(t, "A"), d4field(t, "B"), d4field(t, "DAT"), nullptr, nullptr, nullptr), 2);
  d4close(t);
}

TEST_F(FieldsTest, OriginalCopyMarkFollowsTheOptions) {
  struct Case {
    char option52;
    char option49;
    int year;
    int copies;
    int original;
    const char* mark;  // UTF-8, ending at column 30
  } cases[] = {
      {'N', 'T', 2024, 1, 1, ""},
      {'T', 'N', 2024, 2, 1, "ORYGINAŁ"},
      {'T', 'N', 2024, 2, 0, " KOPIA  "},
      {'T', 'N', 2024, 0, 1, "ORYGINAŁ / KOPIA"},
      {'T', 'N', 2012, 0, 1, ""},
      {'T', 'T', 2012, 0, 1, "ORYGINAŁ / KOPIA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    // Without this option there is no mark. With it, a copy count above 0 prints one word, chosen
    // by the original flag, and a count of 0 prints both words; for 2012 that double mark also
    // needs option49.
    RegisterOptions.printOriginalCopy = c.option52;
    RegisterOptions.option49 = c.option49;
    env->workingYear = c.year;
    Printer.copies = c.copies;
    // Dots instead of blanks make every byte written outside the mark visible, a stray terminator
    // included.
    std::string line(40, '.');
    PutOriginalCopyMark(line.data(), 30, c.original);
    // Columns are counted in bytes, so the mark is converted before it is measured: "ORYGINAŁ" has
    // 9 bytes in UTF-8 but 8 in the code page, and therefore starts at column 22.
    std::string mark = Utf8ToCodePage(c.mark);
    std::string expected(40, '.');
    expected.replace(30 - mark.size(), mark.size(), mark);
    EXPECT_EQ(line, expected);
  }
}

TEST_F(FieldsTest, DuplicateMarkIsCentredAndEmptyWithoutADuplicate) {
  Printer.kind = 6;  // a laser: no control characters
  Printer.orientation = 1;
  EXPECT_FALSE(IsTextPrinter());
  std::string line(60, ' ');
  PutDuplicateMark(line.data(), 60, "FAKTURA VAT", "12/2024");
  // The text has 19 characters, which leaves 41 of the 60. The odd blank goes to the right: 20
  // before and 21 after.
  EXPECT_EQ(line, std::string(20, ' ') + "FAKTURA VAT 12/2024" + std::string(21, ' '));
  duplicatePrint = 1;
  duplicateDate = "20240305";
  line.assign(60, ' ');
  PutDuplicateMark(line.data(), 60, "FAKTURA VAT", "12/2024");
  // With the duplicate's date the text grows to 41 characters, so 9 blanks stand before it and 10
  // after. The stored date 20240305 is printed day first.
  std::string text = "FAKTURA VAT 12/2024 DUPLIKAT z 05-03-2024";
  EXPECT_EQ(line, std::string((60 - text.size()) / 2, ' ') + text +
                      std::string(60 - (60 - text.size()) / 2 - text.size(), ' '));
  // TearDown does not restore these two globals. Left set, they would add the duplicate text to
  // the marks of later tests.
  duplicatePrint = 0;
  duplicateDate = nullptr;
}

}  // namespace
