// The option readers and savers: every main, tax and register option with
// its key, type and default as a new store gets it (read back by dbfread),
// the values derived for the working year, and the rules the loaders apply.
#include "common/tables/options.h"

#include <cstring>
#include <map>
#include <string>

#include "common/tables/settings.h"
#include "env/text/convert.h"
#include "platform/console.h"
#include "tests/common/catalogue_fixture.h"

namespace QUIL_FILE_SCOPE {

using cattest::InstallationTest;
namespace fs = std::filesystem;

// The date text begins with the year, so its first four characters are enough: "20240315" gives
// 2024. Tests compare with this because a new store takes the current year as its default.
int ThisYear() {
  char today[9] = {};
  TodayAsDateText(today);
  return c4atoi(today, 4);
}

// The rows of a store as dbfread sees them, in file order: "K3 TY value"
// (texts without their trailing blanks, as Python shows them).
std::string StoreRows(const std::string& path) {
  std::string out;
  // The type letter picks the column the value is read from, so a row with an unknown type stops
  // the script and fails the check below. repr keeps texts in quotes and decimals with their
  // point, so '' and 22.0 stay distinct from other values. The path stands inside quotes and must
  // hold none itself.
  int rc = quiltest::Run("/usr/bin/python3 -c \"\n"
                         "import dbfread\n"
                         "for r in dbfread.DBF('" + path + "', encoding='latin-1'):\n"
                         "    assert (r['K1'], r['K2']) == (1, 1)\n"
                         "    v = {'I': r['IN'], 'C': r['CH'], 'D': r['DO'], 'L': r['LO']}[r['TY']]\n"
                         "    print(r['K3'], r['TY'], repr(v))\n"
                         "\" 2>&1",
                         &out);
  // The script's error output is merged into the text, so a failure shows Python's own message.
  EXPECT_EQ(rc, 0) << "python3-dbfread is needed (scripts/setup installs it): " << out;
  return out;
}

// Rows by option number and type, e.g. "104 C" -> "'T'".
std::map<std::string, std::string> RowsByKey(const std::string& rows) {
  std::map<std::string, std::string> by;
  std::size_t start = 0;
  while (start < rows.size()) {
    std::size_t end = rows.find('\n', start);
    std::string line = rows.substr(start, end - start);
    // The key ends at the second blank: "104 C 'T'" splits into "104 C" and "'T'". The value may
    // hold blanks of its own.
    std::size_t second = line.find(' ', line.find(' ') + 1);
    // The map would silently keep one of two equal keys, so a doubled row is reported here; the
    // savers are expected to rewrite rows, not add them.
    EXPECT_EQ(by.count(line.substr(0, second)), 0u) << "two rows of " << line;
    by[line.substr(0, second)] = line.substr(second + 1);
    // Without a closing line end the rest of the text is the last line, and the loop stops.
    start = end == std::string::npos ? rows.size() : end + 1;
  }
  return by;
}

std::string Text(const char* buffer) { return std::string(buffer); }
// n must not be smaller than the length, since the difference is unsigned. It counts bytes:
// Padded("A:", 34) adds 32 blanks, but a UTF-8 letter of two bytes would cost one blank too many.
std::string Padded(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

// The main options live in the program folder, the tax and register options in the firm's; the two
// path helpers keep that apart. Most tests write rows, run a loader and compare the record or the
// stored rows.
class OptionsTest : public InstallationTest {
 protected:
  std::string MainStore() { return dir->file("prog") + "/Q5PAQM.DBF"; }
  std::string FirmStore(const char* name) { return dir->file("firm") + "/" + name; }
  // Stores a main option row before the loader reads it.
  template <typename F>
  void WithStore(int (*open)(ParamTable*, int), F write) {
    // The rows are written through the opener the caller names, then everything is closed so that
    // the loader under test opens the store itself. An ASSERT failing here leaves only this
    // helper.
    ParamTable p{};
    ASSERT_EQ(open(&p, 0), 0);
    write(&p);
    EXPECT_EQ(p.errorState, 0);
    CloseAll();
  }
};

TEST_F(OptionsTest, ANewStationGetsEveryMainOptionWithItsDefault) {
  // Zeroed first, so the 'T' expected in both afterwards must come from the loader.
  env->colourScheme = 0;
  env->dateFromClock = 0;
  ASSERT_EQ(LoadMainOptions(), 0) << ui->all();
  const std::string year = std::to_string(ThisYear());
  // The whole store is compared as one text, so an added, missing or reordered row shows as well
  // as a changed value. Only the year is computed; the gaps in the numbers are options that get no
  // row.
  EXPECT_EQ(StoreRows(MainStore()),
            "1 C 'T'\n2 C 'T'\n3 I " + year +
                "\n5 I 0\n16 I 0\n17 I 10\n18 I 40\n19 I 2\n20 I 0\n21 C ''\n22 C ''\n23 C ''\n25 C 'N'\n"
                "26 C 'T'\n27 C 'T'\n29 C 'A:'\n30 C ''\n31 C 'N'\n32 C 'N'\n34 C 'N'\n35 C ''\n36 I 0\n37 C 'N'\n"
                "39 I 54\n40 C 'T'\n41 C 'P'\n42 C 'T'\n43 C 'P'\n44 C 'T'\n45 C 'P'\n49 C 'T'\n50 I 27\n51 C 'N'\n"
                "52 C 'N'\n56 D 22.0\n57 D 7.0\n58 D 3.0\n60 D 6.0\n61 I 4\n62 D 19.0\n63 C 'N'\n64 C ''\n"
                "65 D 23.0\n66 D 8.0\n67 D 5.0\n68 D 7.0\n69 I 2\n71 C 'N'\n72 C ''\n73 C 'T'\n74 C 'T'\n75 C 'N'\n"
                "80 D 4.0\n81 C 'N'\n82 C 'N'\n");
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
  // The record and the environment hold the same defaults.
  EXPECT_EQ(MainOptions.workingYear, ThisYear());
  EXPECT_EQ(MainOptions.labelColumnPitch, 40);
  // The store's row reads 'A:' because trailing blanks are cut there, while the record holds the
  // text padded to its full width.
  EXPECT_EQ(Text(MainOptions.archiveDir), Padded("A:", 34));
  EXPECT_EQ(MainOptions.transferAmountFrameChar, ' ');
  EXPECT_EQ(MainOptions.vatRate5, 4.0);
  EXPECT_EQ(env->colourScheme, 'T');
  EXPECT_EQ(env->dateFromClock, 'T');
  EXPECT_EQ(env->screenLockPassword, 'N');
  EXPECT_EQ(Text(env->sharedDir), std::string(34, ' '));
  EXPECT_EQ(env->workingYear, ThisYear());
  EXPECT_EQ(env->keyboardMode, 3);
  EXPECT_EQ(Text(MainWindowTitle()), "Quillaner WIN: " + year);
  // The program's window (the terminal) is given that title.
  EXPECT_EQ(platform::HeadlessTitle(), "Quillaner WIN: " + year);
}

TEST_F(OptionsTest, SavedMainOptionsAreReadBackIntoTheRecordAndTheEnvironment) {
  ASSERT_EQ(LoadMainOptions(), 0);
  const std::string before = StoreRows(MainStore());
  // The values differ from the defaults, and the environment's own settings are changed beside the
  // record, since SaveMainOptions writes both.
  MainOptions.workingYear = 2019;
  MainOptions.screenSaverMinutes = 7;
  MainOptions.vatRatesFrom2011[2] = 5.5;
  MainOptions.checkNip = 'T';
  std::memset(MainOptions.archiveDir, 'x', sizeof MainOptions.archiveDir);  // no NUL: cut at its 34
  std::snprintf(MainOptions.labelHeader[1], sizeof MainOptions.labelHeader[1], "%s", "Firma ABC");
  env->colourScheme = 'N';
  env->screenLockPassword = 'T';
  env->noStretchBlt = 'T';
  std::snprintf(env->printSettingsDir, sizeof env->printSettingsDir, "%s", "/dane/wydruki");
  ASSERT_EQ(SaveMainOptions(), 0) << ui->all();

  // Record and environment are cleared, so every value found after the load must have come from
  // the store.
  MainOptions = MainOptionsRecord{};
  env->colourScheme = env->screenLockPassword = env->noStretchBlt = 0;
  std::memset(env->printSettingsDir, 0, sizeof env->printSettingsDir);
  ASSERT_EQ(LoadMainOptions(), 0);
  EXPECT_EQ(MainOptions.workingYear, 2019);
  EXPECT_EQ(env->workingYear, 2019);
  EXPECT_EQ(MainOptions.screenSaverMinutes, 7);
  EXPECT_EQ(MainOptions.vatRatesFrom2011[2], 5.5);
  // For 2019 the rates in use are taken from the set that applies from 2011, so the 5.5 appears
  // here too.
  EXPECT_EQ(MainOptions.vatRates[2], 5.5);
  EXPECT_EQ(MainOptions.checkNip, 'T');
  EXPECT_EQ(Text(MainOptions.archiveDir), std::string(34, 'x'));
  EXPECT_EQ(Text(MainOptions.labelHeader[1]), Padded("Firma ABC", 35));
  EXPECT_EQ(env->colourScheme, 'N');
  EXPECT_EQ(env->screenLockPassword, 'T');
  EXPECT_EQ(env->noStretchBlt, 'T');
  EXPECT_EQ(Text(env->printSettingsDir), Padded("/dane/wydruki", 34));
  EXPECT_EQ(Text(MainWindowTitle()), "Quillaner WIN: 2019");
  // Saving rewrote the rows in place: as many rows as before.
  EXPECT_EQ(RowsByKey(StoreRows(MainStore())).size(), RowsByKey(before).size());
  EXPECT_EQ(RowsByKey(StoreRows(MainStore()))["29 C"], "'" + std::string(34, 'x') + "'");
}

TEST_F(OptionsTest, RatesAndFebruaryFollowTheWorkingYear) {
  struct Case {
    int year;
    double vat[4];
    double lumpSum8, lumpSum9;
    int february;
  } cases[] = {
      {1900, {22, 7, 3, 6}, 17.0, 20.0, 28},
      {2000, {22, 7, 3, 6}, 17.0, 20.0, 29},
      {2010, {22, 7, 3, 6}, 17.0, 20.0, 28},
      {2011, {23, 8, 5, 7}, 17.0, 20.0, 28},
      {2020, {23, 8, 5, 7}, 17.0, 20.0, 29},
      {2021, {23, 8, 5, 7}, 15.0, 17.0, 28},
      {2024, {23, 8, 5, 7}, 15.0, 17.0, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    // Row 3 holds the working year; the loader derives the rates and the length of February from
    // it.
    WithStore(OpenMainOptions, [&](ParamTable* p) { ParamPutInt(p, 3, &c.year); });
    ASSERT_EQ(LoadMainOptions(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(MainOptions.vatRates[i], c.vat[i]) << i;
    // Only the eighth and ninth rates depend on the year: 17 and 20 up to 2020, 15 and 17 from
    // 2021.
    const double lumpSum[11] = {3.0, 5.5, 8.5, 8.5, 10.0, 12.0, 14.0, c.lumpSum8, c.lumpSum9, 12.5, 2.0};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(MainOptions.lumpSumRates[i], lumpSum[i]) << i;
    EXPECT_EQ(MonthTable[1].days, c.february);
    EXPECT_EQ(FebruaryDays(c.year), c.february);
  }
  int days = 0;
  // The month table is shared and keeps the state of the last load, so this sum depends on the
  // order of the cases: a common year placed last would make it 365.
  for (const MonthEntry& m : MonthTable) days += m.days;
  EXPECT_EQ(days, 366);  // 2024 was the last
}

TEST_F(OptionsTest, TaxOptionsDefaultsAndTheDeclarationType) {
  ASSERT_EQ(LoadTaxParams(), 0) << ui->all();
  EXPECT_EQ(StoreRows(FirmStore("Q5PAQT.DBF")),
            "1 C 'N'\n2 C 'N'\n5 C 'N'\n6 I 1\n8 C 'N'\n9 C 'N'\n10 I 1\n11 I 1\n12 I 1\n15 C ''\n16 I 150\n"
            "22 C 'T'\n26 C 'T'\n28 I 0\n29 I 1\n34 D 100000.0\n35 I 90\n");
  EXPECT_EQ(TaxOptions.unpaidDays, 90);
  EXPECT_EQ(TaxOptions.vatReturnsKind, 13);

  struct Case {
    int stored, type, kind;
  } cases[] = {{0, 0, 14}, {1, 1, 13}, {3, 1, 13}, {6, 1, 13}, {2, 2, 14}, {4, 2, 14},
               {5, 2, 14}, {7, 2, 14}, {8, 2, 14}, {9, 9, 14}};
  // The loader folds stored types together: 3 and 6 are read as 1; 4, 5, 7 and 8 as 2; 0, 1, 2 and
  // 9 stay. The returns kind follows the folded type: 13 for type 1, 14 for the others.
  for (const Case& c : cases) {
    WithStore(OpenTaxParams, [&](ParamTable* p) { ParamPutInt(p, 29, &c.stored); });
    ASSERT_EQ(LoadTaxParams(), 0);
    EXPECT_EQ(TaxOptions.vatDeclarationType, c.type) << c.stored;
    EXPECT_EQ(TaxOptions.vatReturnsKind, c.kind) << c.stored;
  }

  // The saver writes the record back, the type as the reading normalised
  // it, and option 25 as 'N'.
  WithStore(OpenTaxParams, [&](ParamTable* p) {
    // Seven is read as 2, so the 2 found after saving proves that the folded value is written
    // back.
    const int seven = 7;
    ParamPutInt(p, 29, &seven);
  });
  ASSERT_EQ(LoadTaxParams(), 0);
  TaxOptions.rentHigherRateThreshold = 123456.78;
  std::snprintf(TaxOptions.archiveFolder, sizeof TaxOptions.archiveFolder, "%s", "ARCH2024");
  ASSERT_EQ(SaveTaxParams(), 0);
  auto rows = RowsByKey(StoreRows(FirmStore("Q5PAQT.DBF")));
  // A new store has no row 25, as the list of defaults above shows; the saver is what adds it.
  EXPECT_EQ(rows["25 C"], "'N'");
  EXPECT_EQ(rows["34 D"], "123456.78");
  EXPECT_EQ(rows["29 I"], "2");
  // Cleared so that the folder name below can only come from the store, padded to its 12
  // characters.
  TaxOptions = TaxOptionsRecord{};
  ASSERT_EQ(LoadTaxParams(), 0);
  EXPECT_EQ(Text(TaxOptions.archiveFolder), Padded("ARCH2024", 12));
}

TEST_F(OptionsTest, RegisterOptionsDefaults) {
  // The register loader takes the year from the main options, so it is set before the load; for
  // 2024 a new store also gets row 104.
  MainOptions.workingYear = 2024;
  std::memset(&RegisterOptions, 'x', sizeof RegisterOptions);  // the loader starts from a cleared record
  ASSERT_EQ(LoadRegisterOptions(), 0) << ui->all();
  auto rows = RowsByKey(StoreRows(FirmStore("Q5PAQV.DBF")));
  EXPECT_EQ(rows.size(), 127u);
  struct Row {
    const char* key;
    const char* value;
  } expected[] = {
      {"1 C", "'FV'"},   {"2 C", "''"},    {"90 C", "'MP'"},  {"117 C", "'FM'"},  {"5 C", "'FK'"},
      {"9 C", "'BR'"},   {"45 C", "'PF'"}, {"136 C", "'FP'"}, {"114 C", "'FZ'"},  {"142 C", "'ZP'"},
      {"3 C", "'RU'"},   {"7 C", "'RK'"},  {"53 C", "'NK'"},  {"54 I", "1"},      {"81 C", "'RR'"},
      {"82 I", "1"},     {"39 C", "'T'"},  {"105 D", "450.0"}, {"106 D", "100.0"}, {"13 I", "1"},
      {"121 C", "'120'"}, {"107 I", "3"},  {"60 I", "4"},     {"131 I", "14"},    {"132 I", "14"},
      {"78 C", "'PKWiU'"}, {"37 I", "0"}, {"104 C", "'N'"}, {"34 C", "''"},
  };
  // A key missing from the store yields an empty text, which differs from every expected value,
  // since stored texts show at least their quotes.
  for (const Row& r : expected) EXPECT_EQ(rows[r.key], r.value) << r.key;
  // Titles come from the common message table, which this test program does
  // not carry: the row holds what the table gave.
  EXPECT_EQ(rows["63 C"], "'?20093'");
  EXPECT_EQ(Text(RegisterOptions.numbering[kNumberingRR].prefix), "RR  ");
  EXPECT_EQ(Text(RegisterOptions.classificationLabel), "PKWiU   ");
  // The blanks are counted by hand because "odebrał" has 7 letters but 8 bytes in UTF-8: Padded
  // would add 37 blanks instead of 38.
  EXPECT_EQ(quiltest::Utf8(RegisterOptions.receivedByLabel), "odebrał" + std::string(45 - 7, ' '));
  EXPECT_EQ(RegisterOptions.documentKind37, 3);  // derived from the document kind 1
  EXPECT_EQ(RegisterOptions.simplifiedInvoiceLimitPln, 450.0);
  EXPECT_EQ(Text(RegisterOptions.cashRegisterCode), "    ");
}

TEST_F(OptionsTest, RegisterOptionRulesOfTheWorkingYear) {
  // The first group is written to the store, the second is what the record must hold after
  // loading. From 2024 the sales and purchase kinds are reduced to their group: 5 and 10 stay in
  // 2023 but become 3 and 7 in 2024. A stored kind37 of 0 is replaced by a derived value, while
  // the stored 6 is kept.
  struct Case {
    int year;
    int kind13, kind14, kind16, kind37;
    char classification, vatUe;
    // after reading
    int sales, purchases, registerKind, kind37After;
    char classificationAfter, vatUeAfter;
  } cases[] = {
      {2023, 5, 10, 1, 0, 'N', 'T', 5, 10, 3, 3, 'N', 'N'},
      {2024, 5, 10, 1, 0, 'N', 'T', 3, 7, 3, 3, 'N', 'N'},
      {2024, 13, 11, 2, 0, 'N', 'N', 3, 7, 2, 2, 'N', 'N'},
      {2024, 6, 7, 4, 0, 'N', 'N', 3, 7, 8, 8, 'N', 'N'},
      {2024, 2, 9, 3, 6, 'N', 'N', 2, 9, 6, 6, 'N', 'N'},
      {2021, 1, 1, 5, 0, 'N', 'N', 1, 1, 5, 9, 'N', 'N'},
      {2021, 1, 1, 6, 0, 'N', 'N', 1, 1, 6, 5, 'N', 'N'},
      {2021, 1, 1, 7, 0, 'N', 'N', 1, 1, 7, 4, 'N', 'N'},
      {2021, 1, 1, 8, 0, 'N', 'N', 1, 1, 8, 4, 'N', 'N'},
      {2021, 1, 1, 9, 0, 'N', 'N', 1, 1, 9, 1, 'N', 'N'},
      {2015, 1, 1, 7, 0, 'N', 'T', 1, 1, 1, 3, 'N', 'T'},
      {2016, 1, 1, 7, 0, 'N', 'T', 1, 1, 7, 4, 'N', 'T'},
      {2017, 1, 1, 1, 0, 'N', 'T', 1, 1, 1, 3, 'N', 'N'},
      {2013, 1, 1, 1, 0, 'N', 'T', 1, 1, 1, 3, 'N', 'T'},
      {2012, 1, 1, 1, 0, 'N', 'T', 1, 1, 1, 3, 'T', 'T'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " kind " + std::to_string(c.kind16));
    WithStore(OpenRegisterOptions, [&](ParamTable* p) {
      ParamPutInt(p, 13, &c.kind13);
      ParamPutInt(p, 14, &c.kind14);
      ParamPutInt(p, 16, &c.kind16);
      ParamPutInt(p, 37, &c.kind37);
      // Single characters without a NUL, so the length 1 is passed along.
      ParamPut(p, 104, 'C', &c.classification, 1);
      ParamPut(p, 125, 'C', &c.vatUe, 1);
      ParamPut(p, 127, 'C', &c.vatUe, 1);
    });
    MainOptions.workingYear = c.year;
    ASSERT_EQ(LoadRegisterOptions(), 0);
    EXPECT_EQ(RegisterOptions.salesVatKind, c.sales);
    EXPECT_EQ(RegisterOptions.purchaseVatKind, c.purchases);
    EXPECT_EQ(RegisterOptions.registerDocumentKind, c.registerKind);
    EXPECT_EQ(RegisterOptions.documentKind37, c.kind37After);
    // The stored 'N' is read from 2013 on; for 2012 the record gets 'T' whatever the row says.
    EXPECT_EQ(RegisterOptions.printClassification, c.classificationAfter);
    // In these cases a stored 'T' survives up to 2016 and is read as 'N' from 2017.
    EXPECT_EQ(RegisterOptions.quarterlyVatUe, c.vatUeAfter);
    EXPECT_EQ(RegisterOptions.quarterlyVat27, c.vatUeAfter);
  }
  // Saving in 2012 leaves the stored option 104 alone: that year does not
  // read it.
  MainOptions.workingYear = 2012;
  // After this load the record holds 'T' while the row holds 'N'. A saver that wrote option 104
  // for 2012 would overwrite the user's choice, which the load for 2013 shows again.
  ASSERT_EQ(LoadRegisterOptions(), 0);
  ASSERT_EQ(SaveRegisterOptions(), 0);
  EXPECT_EQ(RowsByKey(StoreRows(FirmStore("Q5PAQV.DBF")))["104 C"], "'N'");
  MainOptions.workingYear = 2013;
  ASSERT_EQ(LoadRegisterOptions(), 0);
  EXPECT_EQ(RegisterOptions.printClassification, 'N');
}

TEST_F(OptionsTest, ANewStoreBefore2013HasNoRowForOption104) {
  MainOptions.workingYear = 2012;
  ASSERT_EQ(LoadRegisterOptions(), 0);
  auto rows = RowsByKey(StoreRows(FirmStore("Q5PAQV.DBF")));
  // count is used because the index operator would insert the key and spoil the size checked next:
  // one row fewer than the 127 of 2024.
  EXPECT_EQ(rows.count("104 C"), 0u);
  EXPECT_EQ(rows.size(), 126u);
  EXPECT_EQ(RegisterOptions.printClassification, 'T');
}

TEST_F(OptionsTest, VatKindGroups) {
  // Kinds 5, 6 and 13 fall into group 3, 10 and 11 into group 7, and the rest are groups of their
  // own. The register loader's 2024 cases above rely on the same mapping.
  const int groups[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 3}, {6, 3}, {7, 7}, {8, 8},
                           {9, 9}, {10, 7}, {11, 7}, {12, 12}, {13, 3}};
  for (const auto& g : groups) EXPECT_EQ(VatKindGroup(g[0]), g[1]) << g[0];
}

TEST_F(OptionsTest, StoresThatCannotBeOpenedLeaveTheirRecords) {
  // A directory standing where the table file belongs makes the open fail.
  fs::create_directory(FirmStore("Q5PAQT.DBF"));
  fs::create_directory(FirmStore("Q5PAQV.DBF"));
  // Values set by hand: they must survive, so a loader may clear its record only after the store
  // has opened.
  TaxOptions.unpaidDays = 33;
  RegisterOptions.salesVatKind = 4;
  EXPECT_EQ(LoadTaxParams(), -1);
  EXPECT_EQ(SaveTaxParams(), -1);
  EXPECT_EQ(LoadRegisterOptions(), -1);
  EXPECT_EQ(SaveRegisterOptions(), -1);
  EXPECT_EQ(TaxOptions.unpaidDays, 33);
  EXPECT_EQ(RegisterOptions.salesVatKind, 4);
  EXPECT_FALSE(ui->shown.empty());
  // The failed opens leave an error code behind; it is reset so that it does not outlast this
  // test's checks.
  s->errorCode = 0;
}

}  // namespace
