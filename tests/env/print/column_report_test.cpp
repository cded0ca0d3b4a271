/*
 * Runs column reports on the headless screen with scripted keys and compares the printed text, or
 * a picture of the screen, with literals. A test fills the fixture's table and column entries,
 * queues keys, lets prn_tab_rap consume them and then reads the spool. Reading the spool also
 * deletes it, so the result of Printed must be kept when it is checked more than once. The
 * selection screen changes the column entries in place, and a stored layout lives on in
 * Q5TABW.DBF, so the layout tests redefine the entries before each run to see what comes from the
 * file.
 */
#include "env/print/column_report.h"

#include <string>
#include <vector>

#include "env/program/history.h"
#include "env/text/convert.h"
#include "tests/env/print/column_fixture.h"

using coltest::ColumnTest;
using coltest::g_extra;

namespace QUIL_FILE_SCOPE {

// The rows are deliberately out of alphabetical order: reports follow the NAZWA tag and print
// Chleb, Mleko, Ser. Ser has an empty date and a zero quantity, which covers blank cells. The
// totals are 3 + 10 + 0 = 13 and 12.5 + 1234.56 + 7 = 1254.06.
const std::vector<coltest::Goods> kThree = {
    {"Mleko", "20240105", 3, 12.5}, {"Chleb", "20240212", 10, 1234.56}, {"Ser", "", 0, 7}};

// What each call of the print callback saw: the name of the current record.
std::vector<std::string>& CallbackNames() {
  // The callback is a plain function without access to the fixture, so its record is static. It
  // outlives a single test and has to be cleared before use.
  static std::vector<std::string> names;
  return names;
}
// Set this before printing with RecordCallback. It points at a field of the fixture's table, which
// TearDown closes, so a value from an earlier test must not be used.
DbfField* g_nameField = nullptr;
int RecordCallback(void* table) {
  // Five characters of the ten-character field are copied, so a short name keeps its padding and
  // Ser is recorded as "Ser  ". A null table adds a suffix that makes the comparison fail.
  CallbackNames().push_back(std::string(f4ptr(g_nameField), 5) + (table ? "" : " (no table)"));
  return 0;
}

// The frame is 32 wide: 10 + 5 + 13 for the cells and 4 bars. Name and date share the first report
// column, so their heads are stacked. The blank line under Nazwa is there because the amount has a
// second head line, brutto; a pass without the amount has no such line.
const char* const kHead =
    "Firma Testowa                                      str.    1\n"
    "Spis towarów\n"
    "--------------------------------\n"
    "|  Nazwa   |Ilość|    Kwota    |\n"
    "|          |     |   brutto    |\n"
    "|   Data   |     |             |\n"
    "|  zakupu  |     |             |\n"
    "--------------------------------\n";

TEST_F(ColumnTest, PrintsTheChosenColumnsWithHeadsWidthsAndTotalsCallingBackBeforeEachRecord) {
  // The dialog hook copies this into Printer.columns while the print is being set up, so it must
  // be set before Print. SetUp resets it for each test.
  g_extra.columns = 60;
  MakeTable(kThree);
  DefineColumns();
  CallbackNames().clear();
  g_nameField = name;
  env->tabuPrintCallback = RecordCallback;
  env->tabuPrintStarted = 0;
  ASSERT_EQ(Print({kKeyF2}), 0) << platform::HeadlessDump();
  // A zero quantity prints as an empty cell in a record, and a record with an empty date gets no
  // date line at all, so Ser takes one line where the others take two.
  EXPECT_EQ(Printed(), std::string(kHead) +
                           "|Chleb     |   10|     1 234.56|\n"
                           "|12-02/24  |     |             |\n"
                           "|Mleko     |    3|        12.50|\n"
                           "|05-01/24  |     |             |\n"
                           "|Ser       |     |         7.00|\n"
                           "--------------------------------\n"
                           "RAZEM\n"
                           "--------------------------------\n"
                           "|          |   13|     1 254.06|\n"
                           "--------------------------------\n"
                           "<FF>\n");
  // Called once before each record, in the order printed, with the table.
  EXPECT_EQ(CallbackNames(), (std::vector<std::string>{"Chleb", "Mleko", "Ser  "}));
  // The report clears the callback when it ends, so a caller has to set it again for each report.
  EXPECT_EQ(env->tabuPrintCallback, nullptr);
  EXPECT_EQ(env->tabuPrintStarted, 1);
  // The automatic widths were fixed on the entries: the longest of the
  // value and the names, numbers with their digit-group blanks.
  EXPECT_EQ(columns[0].width, 10);
  EXPECT_EQ(columns[1].width, 8);
  // Four digits with one group blank, as in "9 999", take 5 characters, the same as the head
  // Ilość.
  EXPECT_EQ(columns[2].width, 5);
  // An N(11,2) value has up to eight digits before the point; "99 999 999.99" with its two group
  // blanks takes 13 characters.
  EXPECT_EQ(columns[3].width, 13);
}

// A free item leaves the table, which shrinks to 10 + 13 + 3 = 26 characters, and each record then
// gets a frame of its own below its labelled line.
TEST_F(ColumnTest, FreeItemsPrintAsLabelledLinesAboveEachRecordWithTheirOwnTotals) {
  g_extra.columns = 60;
  MakeTable(kThree);
  DefineColumns();
  columns[2].flags |= kTabuFreeItem;  // the quantity, at character 2 of line 1
  columns[2].group = 2;
  ASSERT_EQ(Print({kKeyF2}), 0) << platform::HeadlessDump();
  // A zero free item keeps its label and loses only the value. RAZEM appears twice because the
  // free items are totalled first and the table's columns after them.
  EXPECT_EQ(Printed(),
            "Firma Testowa                                      str.    1\n"
            "Spis towarów\n"
            "--------------------------\n"
            "|  Nazwa   |    Kwota    |\n"
            "|          |   brutto    |\n"
            "|   Data   |             |\n"
            "|  zakupu  |             |\n"
            "--------------------------\n"
            "  Ilość:  10\n"
            "--------------------------\n"
            "|Chleb     |     1 234.56|\n"
            "|12-02/24  |             |\n"
            "--------------------------\n"
            "\n"
            "  Ilość:   3\n"
            "--------------------------\n"
            "|Mleko     |        12.50|\n"
            "|05-01/24  |             |\n"
            "--------------------------\n"
            "\n"
            "  Ilość:\n"
            "--------------------------\n"
            "|Ser       |         7.00|\n"
            "--------------------------\n"
            "\n"
            "RAZEM\n"
            "  Ilość:   13\n"
            "RAZEM\n"
            "--------------------------\n"
            "|          |     1 254.06|\n"
            "--------------------------\n"
            "<FF>\n");
}

TEST_F(ColumnTest, TotalsOfRecordsEndingExactlyAtAFullPageGoOntoTheNextPage) {
  g_extra.columns = 60;
  // Two records fill a page: A and B go on page 1, C and D on page 2, and the totals find no room
  // left there. The empty dates keep each record to one line.
  g_extra.positionCount = 2;
  MakeTable({{"A", "", 1, 1}, {"B", "", 1, 1}, {"C", "", 1, 1}, {"D", "", 1, 1}});
  DefineColumns();
  ASSERT_EQ(Print({kKeyF2}), 0);
  std::string out = Printed();
  std::vector<std::string> pages;
  // Each page is the text before a form feed mark; the 5 skips "<FF>" and its newline. Text after
  // the last mark would not be counted as a page.
  for (std::size_t at = 0;;) {
    std::size_t ff = out.find("<FF>\n", at);
    if (ff == std::string::npos) break;
    pages.push_back(out.substr(at, ff - at));
    at = ff + 5;
  }
  ASSERT_EQ(pages.size(), 3u) << out;
  EXPECT_NE(pages[0].find("|A   "), std::string::npos);
  EXPECT_NE(pages[1].find("|D   "), std::string::npos);
  EXPECT_EQ(pages[1].find("RAZEM"), std::string::npos);
  // The page that holds nothing but totals still gets the full page head with its own number.
  EXPECT_NE(pages[2].find("str.    3"), std::string::npos);
  EXPECT_NE(pages[2].find("|          |    4|         4.00|"), std::string::npos) << pages[2];
  EXPECT_EQ(pages[2].find("|A   "), std::string::npos);
}

TEST_F(ColumnTest, ANumberTooLongForItsWidthPrintsStars) {
  g_extra.columns = 60;
  // The value fits its field exactly, as "12345678.90" has 11 characters, so the stars come from
  // the print width and not from the storage.
  MakeTable({{"Dom", "", 0, 12345678.9}});
  DefineColumns();
  // A width set beforehand is kept instead of the automatic 13. The value needs "12 345 678.90",
  // so all 8 characters become stars, and so does the total.
  columns[3].width = 8;
  ASSERT_EQ(Print({kKeyF2}), 0);
  std::string out = Printed();
  EXPECT_NE(out.find("|Dom       |     |********|\n"), std::string::npos) << out;
  EXPECT_NE(out.find("|          |    0|********|\n"), std::string::npos) << out;  // the totals
}

TEST_F(ColumnTest, AReportWiderThanThePrinterIsPrintedInPassesEachFromPageOne) {
  // Columns are never split between passes here: name and quantity take 10 + 5 + 3 = 18 of the 20
  // characters, and the amount, 13 + 2 = 15, goes into the second pass.
  g_extra.columns = 20;
  MakeTable(kThree);
  DefineColumns();
  // "Za szeroki tabulogram ..." answered T, then printing in parts answered T.
  // (The answers come later: the print job takes keys typed ahead as a
  // request to stop.)
  platform::HeadlessClearScript();
  uitest::Key(kKeyF2);
  uitest::Key('T', 100);
  uitest::Key('T', 100);
  ASSERT_EQ(prn_tab_rap(columns, &relation, table, tag, "Spis towarów"_cp, nullptr, nullptr, 0), 0);
  // The company name is cut to 11 characters so that the 9 of the page number end at column 20.
  // Both passes give the records five lines, since Ser has no date line in either, so the sheets
  // can be laid side by side.
  EXPECT_EQ(Printed(),
            "Firma Testostr.    1\n"
            "Spis towarów\n"
            "------------------\n"
            "|  Nazwa   |Ilość|\n"
            "|   Data   |     |\n"
            "|  zakupu  |     |\n"
            "------------------\n"
            "|Chleb     |   10|\n"
            "|12-02/24  |     |\n"
            "|Mleko     |    3|\n"
            "|05-01/24  |     |\n"
            "|Ser       |     |\n"
            "------------------\n"
            "RAZEM\n"
            "------------------\n"
            "|          |   13|\n"
            "------------------\n"
            "<FF>\n"
            "Firma Testostr.    1\n"
            "Spis towarów\n"
            "---------------\n"
            "|    Kwota    |\n"
            "|   brutto    |\n"
            "---------------\n"
            "|     1 234.56|\n"
            "|             |\n"  // the date's line, kept so that the passes line up
            "|        12.50|\n"
            "|             |\n"
            "|         7.00|\n"
            "---------------\n"
            "RAZEM\n"
            "---------------\n"
            "|     1 254.06|\n"
            "---------------\n"
            "<FF>\n");
}

TEST_F(ColumnTest, TooWideReportLeftAtTheQuestionPrintsNothing) {
  g_extra.columns = 20;
  MakeTable(kThree);
  DefineColumns();
  platform::HeadlessClearScript();
  uitest::Key(kKeyF2);
  uitest::Key(kKeyEsc, 100);
  // The return value is 0 for a printed report, a refused one and an empty one alike, so only the
  // spool shows which it was.
  ASSERT_EQ(prn_tab_rap(columns, &relation, table, tag, nullptr, nullptr, nullptr, 0), 0);
  // Only the job's own initialisation and reset.
  EXPECT_EQ(Printed(), "");
}

TEST_F(ColumnTest, NoRecordsWarnsAndPrintsNothing) {
  MakeTable({});
  DefineColumns();
  platform::HeadlessClearScript();
  uitest::Key(kKeyF2);
  // The picture is taken while the warning is up; the Enter after it dismisses the warning and
  // lets the call return.
  uitest::Snap(100);
  uitest::Key(kKeyEnter, 100);
  EXPECT_EQ(prn_tab_rap(columns, &relation, table, tag, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(Printed(), "");
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Brak danych."), std::string::npos) << uitest::Snapshots()[0];
}

TEST_F(ColumnTest, EscOnTheSelectionScreenPrintsNothingAndClearsTheCallback) {
  MakeTable(kThree);
  DefineColumns();
  // The callback serves only as a non-null value to be cleared: Esc ends the report before any
  // record is reached, which is why g_nameField is not set here.
  env->tabuPrintCallback = RecordCallback;
  EXPECT_EQ(Print({kKeyEsc}), 0);
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(env->tabuPrintCallback, nullptr);
}

// The stored layout rows of Q5TABW.DBF: WER|BAZ|POL|CZY|TYP|WID|RE1.
std::vector<std::string> LayoutRows() {
  // The layout file is looked up in the working directory, in line with the fixture's
  // tabuInCurrentDir setting. Undecodable bytes are replaced so that they cannot stop the listing.
  std::string script =
      "import sys, dbfread\n"
      "for r in dbfread.DBF('Q5TABW.DBF', char_decode_errors='replace'):\n"
      "    print('%s|%s|%s|%s|%s|%s|%s' % (r['WER'], r['BAZ'], r['POL'], r['CZY'], r['TYP'], r['WID'], r['RE1']))\n";
  quiltest::WriteFile("layout.py", script);
  std::string out;
  // A fatal ASSERT needs a function returning void, so a failed script is reported here and the
  // rows may come back empty; callers must check before indexing.
  EXPECT_EQ(quiltest::Run("/usr/bin/python3 layout.py", &out), 0) << out;
  std::vector<std::string> rows;
  for (const std::string& l : screentest::Lines(out))
    if (!l.empty()) rows.push_back(l);
  return rows;
}

TEST_F(ColumnTest, AStoredLayoutIsKeptPerConfigurationAndTheFactorySettingsRestoreIt) {
  g_extra.columns = 60;
  MakeTable(kThree);
  DefineColumns();
  // Unchoose the name (the first entry under the heading) and store.
  EXPECT_EQ(Print({kKeyDown, kKeyEnter, kKeyF4, 'T', kKeyEsc}), 0);
  EXPECT_EQ(Printed(), "");
  // In "0|||10" the middle bar is the value of TYP, the mark of an ordinary column, between two
  // separators. Without a report key BAZ holds the table's name. The automatic widths are already
  // stored although nothing was printed.
  EXPECT_EQ(LayoutRows(), (std::vector<std::string>{"TAA|TOWARY|NAZWA|0|||10|TOWARY", "TAA|TOWARY|DATA|1|||8|TOWARY",
                                                    "TAA|TOWARY|ILOSC|1|||5|TOWARY",
                                                    "TAA|TOWARY|KWOTA|1|||13|TOWARY"}));

  // A fresh column table reads the stored layout: no name column.
  DefineColumns();
  ASSERT_EQ(Print({kKeyF2}), 0);
  std::string stored = Printed();
  EXPECT_EQ(stored.find("Chleb"), std::string::npos) << stored;
  // The date keeps its line under the (now empty) name line; the report
  // column is as wide as the date.
  EXPECT_NE(stored.find("|        |   10|     1 234.56|\n|12-02/24|     |             |\n"), std::string::npos)
      << stored;

  // Configuration B is another layout: everything as defined.
  DefineColumns(kTabuConfigB);
  // The configuration flag is carried by the first entry. Nothing was stored for B, so the name is
  // chosen again as defined.
  ASSERT_EQ(Print({kKeyF2}), 0);
  EXPECT_NE(Printed().find("|Chleb     |   10|     1 234.56|"), std::string::npos);

  // The factory settings bring the name back (and storing them again
  // replaces the rows rather than adding to them).
  DefineColumns();
  ASSERT_EQ(Print({kKeyF3, 'T', kKeyF4, 'T', kKeyF2}), 0);
  EXPECT_NE(Printed().find("|Chleb     |   10|     1 234.56|"), std::string::npos);
  std::vector<std::string> rows = LayoutRows();
  // Storing twice for the same configuration still leaves one row per column, and B added none
  // because it was only printed.
  EXPECT_EQ(rows.size(), 4u);
  if (!rows.empty()) { EXPECT_EQ(rows[0], "TAA|TOWARY|NAZWA|1|||10|TOWARY"); }
}

// A report whose definition chooses none of its columns (the card files'
// and registers' tabulograms) and that has no stored layout opens with the
// factory settings: every column chosen, the width of them all, and F2
// prints them without F3 first.  A stored layout still wins.
TEST_F(ColumnTest, AReportThatChoosesNothingAndHasNoLayoutOpensWithTheFactorySettings) {
  g_extra.columns = 60;
  MakeTable(kThree);
  // The entries must be defined anew before each run, because the previous one left its choices
  // and widths in them.
  auto DefineUnchosen = [this] {
    ResetTabuDefinition(columns, sizeof columns);
    DefineTabuColumn("Nazwa", nullptr, &name, 0, 1);
    DefineTabuColumn("Data", "zakupu", &date, 0, 1);
    DefineTabuColumn("Ilość"_cp, nullptr, &qty, kTabuSummed, 2);
    DefineTabuColumn("Kwota", "brutto", &amount, kTabuSummed, 3);
  };
  DefineUnchosen();
  uitest::Snapshots().clear();
  ASSERT_EQ(Print({uitest::kSnapKey, kKeyF2}), 0);
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Szerokość w znakach =  32"), std::string::npos) << uitest::Snapshots()[0];
  EXPECT_EQ(Printed(), std::string(kHead) +
                           "|Chleb     |   10|     1 234.56|\n"
                           "|12-02/24  |     |             |\n"
                           "|Mleko     |    3|        12.50|\n"
                           "|05-01/24  |     |             |\n"
                           "|Ser       |     |         7.00|\n"
                           "--------------------------------\n"
                           "RAZEM\n"
                           "--------------------------------\n"
                           "|          |   13|     1 254.06|\n"
                           "--------------------------------\n"
                           "<FF>\n");
  // The name unchosen and stored: the stored layout is read as it is.
  DefineUnchosen();
  EXPECT_EQ(Print({kKeyDown, kKeyEnter, kKeyF4, 'T', kKeyEsc}), 0);
  DefineUnchosen();
  // The definition still chooses nothing, so a second fall back to the factory settings would
  // bring the name back; its absence shows that the stored row decided.
  ASSERT_EQ(Print({kKeyF2}), 0);
  EXPECT_EQ(Printed().find("Chleb"), std::string::npos);
}

TEST_F(ColumnTest, ARowStoredWithWidthZeroTakesPartInTheLayoutButPrintsNothing) {
  g_extra.columns = 60;
  MakeTable(kThree);
  DefineColumns();
  // Stored: the date with width 0, the name widened to 12 under a report key.
  ASSERT_EQ(Print({kKeyF4, 'T', kKeyEsc}, "SPIS"), 0);
  // The layout file is opened through the global Tabu, the same one the report code uses, and the
  // stored widths are edited directly.
  ASSERT_EQ(open_tabu(0), 0);
  ASSERT_EQ(d4top(Tabu.table), 0);
  for (; !d4eof(Tabu.table); d4skip(Tabu.table, 1)) {
    // The field is not terminated at the name's end, so four characters are compared, which is
    // enough to tell the four columns apart.
    std::string pol(f4ptr(Tabu.POL), 4);
    if (pol == "DATA") f4assign_int(Tabu.WID, 0);
    if (pol == "NAZW") f4assign_int(Tabu.WID, 12);
    // With a report key the rows are filed under the key instead of the table's name.
    EXPECT_EQ(std::string(f4ptr(Tabu.BAZ), 4), "SPIS");
  }
  d4close(Tabu.table);
  // Tabu is shared state, so the pointer must not go on referring to the closed table when the
  // next report opens the layout.
  Tabu.table = nullptr;
  DefineColumns();
  ASSERT_EQ(Print({kKeyF2}, "SPIS"), 0);
  std::string out = Printed();
  // The name's 12 makes the frame 12 + 5 + 13 + 4 = 34 wide. A date of width 0 takes no line at
  // all, unlike an unchosen entry, which can leave its line blank.
  EXPECT_NE(out.find("|   Nazwa    |Ilość|    Kwota    |\n"
                     "|            |     |   brutto    |\n"
                     "----------------------------------\n"
                     "|Chleb       |   10|     1 234.56|\n"
                     "|Mleko       |    3|        12.50|\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("12-02/24"), std::string::npos);
}

TEST_F(ColumnTest, AnUnchosenEntryEditedOnItsLineBecomesChosenWithTheTypeTyped) {
  g_extra.columns = 60;
  MakeTable(kThree);
  DefineColumns();
  columns[2].flags &= static_cast<uint16_t>(~kTabuChosen);  // the quantity
  // On the quantity's line: 'x' is refused with a note (dismissed with a
  // key), '-' makes it a free item, Enter through rząd, kol., width and name.
  platform::HeadlessClearScript();
  // The cursor starts on the heading above the first entry, so the third entry is three steps
  // down.
  for (int k : std::vector<int>{kKeyDown, kKeyDown, kKeyDown, kKeyEnter, 'x'}) uitest::Key(k);
  uitest::Snap();
  for (int k : std::vector<int>{kKeyEnter, '-', kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kKeyF2})
    uitest::Key(k);
  // Snap only queues a request and the picture is taken during the run, so clearing the list after
  // queuing loses nothing.
  uitest::Snapshots().clear();
  ASSERT_EQ(prn_tab_rap(columns, &relation, table, tag, "Spis towarów"_cp, nullptr, nullptr, 0), 0);
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Wybierz '|' lub '-' !."), std::string::npos) << uitest::Snapshots()[0];
  EXPECT_EQ(columns[2].flags & (kTabuChosen | kTabuFreeItem), kTabuChosen | kTabuFreeItem);
  std::string out = Printed();
  EXPECT_NE(out.find("  Ilość:  10\n--------------------------\n|Chleb     |     1 234.56|\n"), std::string::npos)
      << out;
}

TEST_F(ColumnTest, TheSampleShowsTheHeaderAndOneRecordOfSampleValues) {
  MakeTable(kThree);
  DefineColumns();
  platform::HeadlessClearScript();
  uitest::Key(kKeyF5);
  uitest::Snap();
  uitest::Key(kKeyEsc);
  // The first Esc closes the sample and the second leaves the selection screen, so nothing is
  // printed.
  uitest::Key(kKeyEsc);
  uitest::Snapshots().clear();
  ASSERT_EQ(prn_tab_rap(columns, &relation, table, tag, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(Printed(), "");
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  const std::string& shot = uitest::Snapshots()[0];
  EXPECT_NE(shot.find("Próba tabulogramu"), std::string::npos) << shot;
  char today[9];
  TodayAsDateText(today);
  // The text is year, month, day without separators and is turned into the report's form:
  // "20240212" becomes "12-02/24".
  std::string date = std::string(today + 6, 2) + "-" + std::string(today + 4, 2) + "/" + std::string(today + 2, 2);
  // The name's sample fills its width, numbers are 1, the date is today's.
  for (const std::string& line : {std::string("│  Nazwa   │Ilość│    Kwota    │"), std::string("│==========│    1│         1.00│"),
                                  "│" + date + "  │     │             │", std::string("└──────────┴─────┴─────────────┘")})
    EXPECT_NE(shot.find(line), std::string::npos) << line << "\n" << shot;
}

// A sample wider than the screen is shown in the page editor from the
// screen's left edge, and End scrolls it to its last column.
TEST_F(ColumnTest, AWideSampleScrollsToItsLastColumn) {
  MakeTable(kThree);
  DefineColumns();
  columns[0].width = 100;  // the name: the sample becomes 123 columns wide
  platform::HeadlessClearScript();
  uitest::Key(kKeyF5);
  uitest::Snap();
  uitest::Key(kKeyEnd);
  uitest::Snap();
  uitest::Key(kKeyEsc);
  uitest::Key(kKeyEsc);
  uitest::Snapshots().clear();
  ASSERT_EQ(prn_tab_rap(columns, &relation, table, tag, nullptr, nullptr, nullptr, 0), 0);
  ASSERT_EQ(uitest::Snapshots().size(), 2u);
  const std::string& first = uitest::Snapshots()[0];
  const std::string& last = uitest::Snapshots()[1];
  EXPECT_NE(first.find("Próba tabulogramu"), std::string::npos) << first;
  // The sample's left border stands directly beside the window frame at the start of a line, so
  // the view begins at the first column.
  EXPECT_NE(first.find("\n║┌───"), std::string::npos) << first;
  EXPECT_EQ(first.find("Kwota"), std::string::npos) << first;
  // After End the sample's right border touches the window frame on the right, so no column is
  // left out of reach.
  EXPECT_NE(last.find("│Ilość│    Kwota    │║"), std::string::npos) << last;
  EXPECT_NE(last.find("─┴─────┴─────────────┘║"), std::string::npos) << last;
}

TEST_F(ColumnTest, TheBrowsePrintActionPrintsTheListWithItsTitleAndColumns) {
  g_extra.columns = 60;
  MakeTable(kThree);
  DefineColumns();
  ScrollColumn list[2];
  ResetScrollDefinition(list, sizeof list);
  DefineScrollColumn(&name, 0, "Nazwa");
  // Creating and selecting the menu window changes the current window, so the desk is remembered
  // and selected again before the browse is set up.
  int desk = Desktop.currentWindow;
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Drukuj ", 1, 'D', 0, browse_drukuj, nullptr);
  w4select(desk);
  BrowseDefinition* b = nullptr;
  ASSERT_EQ(allocate_browse(&b, table, tag, list, menu), 0);
  // The report takes its columns and title from the browse definition, not from the on-screen
  // list, which has only the name. That is why the quantity and amount are expected in the output.
  b->tabuColumns = columns;
  b->printTitle = "Lista towarów"_cp;
  platform::HeadlessClearScript();
  // Enter runs the menu's print item and F2 prints from the selection screen; the later Esc ends
  // the browse, without which zrob_browse would keep waiting for keys.
  for (int k : std::vector<int>{kKeyEnter, kKeyF2}) uitest::Key(k);
  uitest::Key(kKeyEsc, 100);
  zrob_browse(0, 3, 0);
  free_browse(&b);
  w4close(menu);
  platform::HeadlessClearScript();
  std::string out = Printed();
  EXPECT_NE(out.find("Lista towarów\n--------------------------------\n|  Nazwa   |Ilość|    Kwota    |"), std::string::npos)
      << out;
  EXPECT_NE(out.find("|Chleb     |   10|     1 234.56|"), std::string::npos) << out;
}

TEST_F(ColumnTest, MoreEntriesThanTheScreenHoldsEndAsEsc) {
  MakeTable(kThree);
  // The array has room for all 70 entries, so the limit met here is the screen's. F2 is queued but
  // has no effect: the report returns 0 with nothing printed.
  TabuColumn many[80];
  ResetTabuDefinition(many, sizeof many);
  for (int i = 0; i < 70; ++i) DefineTabuColumn("Nazwa", nullptr, &name, kTabuChosen, 1);
  platform::HeadlessClearScript();
  uitest::Key(kKeyF2);
  EXPECT_EQ(prn_tab_rap(many, &relation, table, tag, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(Printed(), "");
}

}  // namespace
