// The entry helpers of the declaration screens and the yearly tables the
// declarations share.
#include "common/decl/entry_helpers.h"

#include <filesystem>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/browse/browse.h"
#include "env/text/convert.h"
#include "platform/keys.h"
#include "tests/common/decl/decl_fixture.h"

namespace QUIL_FILE_SCOPE {

using decltest::DeclTest;
namespace fs = std::filesystem;

// Runs the entry helpers against small tables and reads the results back from their fields, with
// keys and answers queued before the call that uses them and the messages collected after it.
// DuplicateDateTest adds a browse over dated rows to the same fixture. The yearly table tests open
// tables through global bindings and then look for the files on disk. A binding outlives a single
// call, so tables are closed before the same binding is opened again.
class EntryHelpersTest : public DeclTest {
 protected:
  // Returns null when the table cannot be created, so callers assert before using the field. No
  // row is appended: the tests work on the blanked record buffer alone.
  DbfTable* Numbers() {
    DbfFieldInfo fields[] = {{"KWO", 'N', 14, 7}, {nullptr, 0, 0, 0}};
    DbfTable* t = d4create(s, "NUM.DBF", fields, nullptr);
    if (t) d4blank(t);
    return t;
  }
};

TEST_F(EntryHelpersTest, ClampFieldValueKeepsValuesWithinTheLimit) {
  struct Case {
    double field, limit, after;
    bool shown;
  };
  // The seven decimals of KWO are needed to hold 100.0000004, an excess small enough to be left as
  // it is and not cut to 100. A limit of 0 is a real limit, so 5 becomes 0 with a message. With
  // the limit -1 the field ends at 0 silently, although -3 lies below that limit.
  const Case cases[] = {
      {150, 100, 100, true}, {100.0000004, 100, 100.0000004, false}, {99, 100, 99, false},
      {5, 0, 0, true},       {0, 0, 0, false},                       {-3, -1, 0, false},
  };
  DbfTable* t = Numbers();
  ASSERT_NE(t, nullptr);
  DbfField* f = d4field(t, "KWO");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    f4assign_double(f, c.field);
    Answer(kKeyEsc);
    ClampFieldValue(f, c.limit, 20172);
    EXPECT_DOUBLE_EQ(f4double(f), c.after);
    auto shown = TakeShown();
    EXPECT_EQ(shown.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_TRUE(Shows(shown, "Symbol zarezerwowany !"));
    }
  }
  d4close(t);
}

// The comparison is made on two decimals: 10.004 and 10.001 both round to 10.00, so nothing is
// asked and the field keeps its unrounded 10.004. For 12.345 the question appears; Esc keeps the
// old value and T stores 12.35. With the last argument 0 the rounded value replaces the old one
// unasked.
TEST_F(EntryHelpersTest, SetAmountAskFirstAsksOnlyWhenTheRoundedValuesDiffer) {
  DbfTable* t = Numbers();
  ASSERT_NE(t, nullptr);
  DbfField* f = d4field(t, "KWO");
  f4assign_double(f, 10.004);
  Answer(kKeyEsc);
  SetAmountAskFirst(f, 10.001, 20051, 1);
  EXPECT_DOUBLE_EQ(f4double(f), 10.004);
  EXPECT_TRUE(TakeShown().empty());
  Answer(kKeyEsc);
  SetAmountAskFirst(f, 12.345, 20051, 1);
  EXPECT_DOUBLE_EQ(f4double(f), 10.004);
  EXPECT_TRUE(Shows(TakeShown(), "Czy rozpocząć wydruk ?"));
  Answer('T');
  SetAmountAskFirst(f, 12.345, 20051, 1);
  EXPECT_DOUBLE_EQ(f4double(f), 12.35);
  SetAmountAskFirst(f, 7.126, 20051, 0);
  EXPECT_DOUBLE_EQ(f4double(f), 7.13);
  d4close(t);
}

TEST_F(EntryHelpersTest, SmallNumberAndTextHelpers) {
  EXPECT_NEAR(TruncateOneDecimal(2.99), 2.9, 1e-12);
  // The cut goes towards zero; rounding down would give -3.0 here.
  EXPECT_NEAR(TruncateOneDecimal(-2.99), -2.9, 1e-12);
  EXPECT_EQ(MaxOfInts(4, 3, 5, 7, 2), 7);
  EXPECT_EQ(MaxOfInts(0, 4), 4);
  EXPECT_EQ(quiltest::Utf8(IdDocumentName('1')), "dowód osobisty");
  EXPECT_EQ(std::string(IdDocumentName('2')), "paszport");
  EXPECT_EQ(std::string(IdDocumentName('3')), "");
}

// The returns list: a browse over a table of returns ordered by date.
class DuplicateDateTest : public EntryHelpersTest {
 protected:
  // DTOS turns the date into year, month and day text, so the tag's text order is also the order
  // of time.
  void SetUp() override {
    EntryHelpersTest::SetUp();
    DbfFieldInfo fields[] = {{"DAT", 'D', 8, 0}, {"NAZ", 'C', 10, 0}, {nullptr, 0, 0, 0}};
    DbfTagInfo tags[] = {{"DATA", "DTOS(DAT)", nullptr, 0, 0}, {nullptr, nullptr, nullptr, 0, 0}};
    t = d4create(s, "ZEZN.DBF", fields, tags);
    ASSERT_NE(t, nullptr);
    tag = d4tag(t, "DATA");
  }
  void TearDown() override {
    if (browse) free_browse(&browse);
    EntryHelpersTest::TearDown();
  }
  // A failed assertion here ends only this helper, not the test that called it. Record numbers
  // follow the order of the calls, not the dates.
  void Add(const char* date) {
    d4append_start(t, 0);
    f4assign(d4field(t, "DAT"), date);
    f4assign(d4field(t, "NAZ"), "PIT");
    ASSERT_EQ(d4append(t), 0);
  }
  void Open() {
    // The empty flag is worked out from the record count at this moment, so rows have to be added
    // before Open.
    ASSERT_EQ(allocate_browse(&browse, t, tag, nullptr, -1), 0);
    browse->relation.table = t;
    browse->empty = d4reccount(t) == 0;
  }
  long Day(const char* date) { return date4long(date); }
  DbfTable* t = nullptr;
  DbfTag* tag = nullptr;
  BrowseDefinition* browse = nullptr;
};

TEST_F(DuplicateDateTest, ASecondReturnOfOneDateIsRefusedAndTheEntryKeepsItsValues) {
  Add("20250430");
  Add("20250115");
  Open();
  // Adding: the buffer holds the new entry's values.
  d4go(t, 2);
  // The new name exists only in the record buffer. The check has to look for the date among the
  // other rows and still leave this pending value in place.
  f4assign(d4field(t, "NAZ"), "NOWY");
  Answer(kKeyEsc);
  EXPECT_EQ(CheckDuplicateReturnDate(Day("20250430"), 1, kMsgDuplicateReturnDate, nullptr), 1);
  auto shown = TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(Shows(shown, "Zeznanie z tą datą jest już zapisane."));
  EXPECT_EQ(std::string(f4ptr(d4field(t, "NAZ")), 4), "NOWY");
  // Modifying the return itself without changing its date.
  d4go(t, 1);
  // Record 1 is itself the return of 30 April, so with the second argument 1 it does not count as
  // its own duplicate. With 0 the same position does count, as the next check shows.
  EXPECT_EQ(CheckDuplicateReturnDate(Day("20250430"), 1, kMsgDuplicateReturnDate, nullptr), 0);
  EXPECT_EQ(d4recno(t), 1);
  Answer(kKeyEsc);
  EXPECT_EQ(CheckDuplicateReturnDate(Day("20250430"), 0, kMsgDuplicateReturnDate, nullptr), 1);
  EXPECT_EQ(CheckDuplicateReturnDate(Day("20250501"), 1, kMsgDuplicateReturnDate, nullptr), 0);
  // Of the three calls since the messages were last taken, only the one with the argument 0 showed
  // any.
  EXPECT_EQ(TakeShown().size(), 1u);
}

TEST_F(DuplicateDateTest, AnEmptyListHasNoDuplicate) {
  Open();
  EXPECT_EQ(CheckDuplicateReturnDate(Day("20250430"), 0, kMsgDuplicateReturnDate, nullptr), 0);
  EXPECT_TRUE(TakeShown().empty());
}

TEST_F(EntryHelpersTest, F4OnANipFieldTakesTheChosenContractorsNip) {
  MainOptions.sharedContractors = 'N';
  ASSERT_EQ(OpenContractorsTable(0), 0);
  d4append_start(ContractorsBinding.table, 0);
  d4blank(ContractorsBinding.table);
  f4assign(d4field(ContractorsBinding.table, "KOD"), "ALFA");
  f4assign(d4field(ContractorsBinding.table, "NA1"), "Alfa GmbH");
  f4assign(d4field(ContractorsBinding.table, "NIP"), "DE 123456789");
  ASSERT_EQ(d4append(ContractorsBinding.table), 0);
  CloseAll();
  // The helper has to open the list's table itself, so each round starts from a null binding and
  // must end with one.
  ContractorsBinding.table = nullptr;
  struct Case {
    long mode;
    const char* nip;
  };
  // Mode 1 removes the blanks first, so the country prefix stays.
  for (const Case& c : {Case{0, "123456789    "}, Case{1, "DE123456789  "}}) {
    // Thirteen blanks and the terminator. The chosen number comes back padded to the same width:
    // nine digits and four blanks in mode 0, where the prefix before the blank is dropped.
    char buffer[14] = "             ";
    uitest::Key(kKeyF4);
    uitest::Key(kKeyEnter);
    EXPECT_EQ(ContractorNipListKey(nullptr, buffer, c.mode), kKeyEnter);
    EXPECT_EQ(std::string(buffer), c.nip) << c.mode;
    EXPECT_EQ(ContractorsBinding.table, nullptr) << "the list's table is closed again";
  }
  char buffer[14] = "             ";
  uitest::Key(kKeyF4);
  uitest::Key(kKeyEsc);
  // Leaving the list with Esc is reported as Home, while a key other than F4, here 7, is handed
  // back unchanged.
  EXPECT_EQ(ContractorNipListKey(nullptr, buffer, 0), kKeyHome);
  uitest::Key('7');
  EXPECT_EQ(ContractorNipListKey(nullptr, buffer, 0), '7');
}

// ---- the yearly tables ------------------------------------------------------------------

class DeclTablesTest : public DeclTest {};

TEST_F(DeclTablesTest, TheTaxScaleLivesInTheCommonFolderUnderTheYearsName) {
  SetYear(2025);
  // Nothing has been created for this year yet, so the delete reports -1; after the table is
  // opened and closed it returns 0 and the file is gone.
  EXPECT_EQ(DeleteTaxScaleTable(), -1);
  ASSERT_EQ(OpenTaxScaleTable(), 0) << ui->all();
  EXPECT_TRUE(fs::exists(Common("Q5TABE25.DBF")));
  EXPECT_FALSE(fs::exists(Common("Q5TABE25.MDX")));
  EXPECT_EQ(Cwd(), dir->file("firm"));
  ASSERT_NE(TaxScaleBinding.fields[2], nullptr);
  EXPECT_STREQ(f4name(TaxScaleBinding.fields[2]), "PROC");
  d4close(TaxScaleBinding.table);
  EXPECT_EQ(DeleteTaxScaleTable(), 0);
  EXPECT_FALSE(fs::exists(Common("Q5TABE25.DBF")));
  // With the common folder out of reach the opener must fail and leave the current folder as it
  // was, without creating the table in the program folder instead.
  SetShared(dir->file("no/such/folder"));
  EXPECT_EQ(OpenTaxScaleTable(), -1);
  EXPECT_NE(ui->all().find("Brak dostępu do katalogu kartotek wspólnych."), std::string::npos) << ui->all();
  EXPECT_FALSE(fs::exists(dir->file("prog/Q5TABE25.DBF")));
  EXPECT_EQ(Cwd(), dir->file("firm"));
}

TEST_F(DeclTablesTest, TheOpenersNameTheirFilesByYearAndKind) {
  SetYear(2024);
  // The year passed in wins over the year set above, giving 23 in the name, and the second
  // argument picks the letter: 1 for K, 0 for M. Both kinds share one binding, hence the close in
  // between.
  ASSERT_EQ(OpenRyczaltYearTable(2023, 1, 0), 0);
  EXPECT_EQ(d4num_fields(RyczaltYearBinding.table), 160);
  d4close(RyczaltYearBinding.table);
  ASSERT_EQ(OpenRyczaltYearTable(2023, 0, 0), 0);
  d4close(RyczaltYearBinding.table);
  ASSERT_EQ(OpenOssTable(0), 0);
  ASSERT_EQ(OpenViuDoTable(0), 0);
  EXPECT_EQ(d4num_fields(ViuDoBinding.table), 69);
  ASSERT_EQ(OpenEbcRatesTable(0), 0);
  // The bound fields end with a null entry: index 6 is the last one in use.
  EXPECT_EQ(EbcRatesBinding.fields[7], nullptr);
  EXPECT_NE(EbcRatesBinding.fields[6], nullptr);
  EXPECT_EQ(d4tag_selected(EbcRatesBinding.table), nullptr);
  CloseAll();
  for (const char* f : {"firm/Q5RYZK23.DBF", "firm/Q5RYZM23.DBF", "firm/Q5VOSS24.DBF", "firm/Q5VIUD24.DBF",
                        "common/Q5EBCEUR.DBF"})
    EXPECT_TRUE(fs::exists(dir->file(f))) << f;
  // A separate DBF reader checks that the header on disk agrees with what the library reports.
  EXPECT_EQ(decltest::Python("t = dbfread.DBF('" + dir->file("firm/Q5RYZK23.DBF") +
                             "')\nprint(len(t.field_names), t.field_names[0], t.field_names[-1])\n"),
            "160 KOD ODO\n");
}

TEST_F(DeclTablesTest, TheViuDoRowsListInTheOrderTheyWereAppended) {
  ASSERT_EQ(OpenViuDoRowsTable(0), 0);
  DbfTable* t = ViuDoRowsBinding.table;
  EXPECT_EQ(d4tag_selected(t), nullptr);
  for (const char* country : {"NIEMCY", "AUSTRIA", "CZECHY"}) {
    d4append_start(t, 0);
    f4assign(BoundField(&ViuDoRowsBinding, "KRA"), country);
    ASSERT_EQ(d4append(t), 0);
  }
  CloseAll();
  ASSERT_EQ(OpenViuDoRowsTable(0), 0);
  std::string order;
  for (int rc = d4top(ViuDoRowsBinding.table); rc == 0; rc = d4skip(ViuDoRowsBinding.table, 1))
    order += std::string(f4ptr(BoundField(&ViuDoRowsBinding, "KRA")), 2);
  // Sorted by country the result would be AUCZNI.
  EXPECT_EQ(order, "NIAUCZ");
}

}  // namespace
