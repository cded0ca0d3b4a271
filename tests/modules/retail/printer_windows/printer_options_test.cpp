// The printer families' options windows on the headless console: the
// title by the printer type, the controls a type has or lacks, the
// characters a letter or number field refuses, F2 writing the family's
// settings (read back by dbfread) and Esc writing nothing; and " Drukarki "
// / " Opcje " choosing the window of the configured family.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/tables/options.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/windows/printer_windows.h"
#include "tests/modules/retail/retail_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class PrinterOptions : public retailtest::RetailScreen {
 protected:
  void SetUp() override {
    RetailScreen::SetUp();
    SetYear(2026);
    RetailOptions = {};
  }
  // The value of setting K3 `key` of a settings file: its C or IN field.
  std::string Setting(const std::string& file, int key, const char* field = "CH") {
    for (const std::string& r : Rows(file, (std::string("K3,") + field).c_str()))
      if (r.rfind(std::to_string(key) + "|", 0) == 0) return r.substr(r.find('|') + 1);
    return "(none)";
  }
  // The window's row `row` inside the frame (the window's frame at row
  // `top`, column 0), columns `col` to `col + count - 1`.
  static std::string At(const std::string& shot, int row, int col, int count, int top = 2) {
    return Cells(RowOf(shot, top + 1 + row) + std::string(80, ' '), 1 + col, count);
  }
  // The same in the POSNET window, which stands at row 1.
  static std::string PosnetAt(const std::string& shot, int row, int col, int count) {
    return At(shot, row, col, count, 1);
  }
  // Columns of a UTF-8 row, one column a character.
  static std::string Cells(const std::string& row, int col, int count) {
    std::string out;
    int column = 0;
    for (std::size_t i = 0; i < row.size();) {
      std::size_t n = 1;
      while (i + n < row.size() && (static_cast<unsigned char>(row[i + n]) & 0xC0) == 0x80) ++n;
      if (column >= col && column < col + count) out += row.substr(i, n);
      ++column;
      i += n;
    }
    return out;
  }
};

// The title follows the printer's name; the shortened summary (row 21) is
// a field for POSNET (17.1) and EMAR DUO only, the new protocol (row 25)
// for every type but EPSON TM-T801FV and NOVITUS.
TEST_F(PrinterOptions, ThePosnetWindowsTitleAndTheRowsEachTypeHas) {
  struct Case {
    int type;
    const char* title;
    bool shortSummary, newProtocol;
  } cases[] = {{9, "OPCJE drukarki POSNET TEMO HS", false, true},
               {10, "OPCJE drukarki EPSON TM-T801FV", false, false},
               {6, "OPCJE drukarki POSNET (17.1)", true, true},
               {8, "OPCJE drukarki EMAR DUO", true, true},
               {13, "OPCJE drukarki NOVITUS", false, false},
               {12, "OPCJE drukarki POSNET ONLINE", false, true}};
  for (const Case& c : cases) {
    Snapshots().clear();
    RetailOptions.printerType = c.type;
    Snap();
    Key(kKeyEsc);
    RunScreen([] { PosnetOptionsWindow(); });
    ASSERT_EQ(Snapshots().size(), 1u) << c.type;
    const std::string& shot = Snapshots()[0];
    EXPECT_NE(RowOf(shot, 1).find(c.title), std::string::npos) << shot;
    EXPECT_TRUE(Shows(shot, "Czy drukować skrócone podsumowanie?")) << shot;
    EXPECT_TRUE(Shows(shot, "Komunikacja przez nowy protokół Posnet?")) << shot;
    EXPECT_EQ(PosnetAt(shot, 21, 51, 1), c.shortSummary ? "N" : " ") << c.type << "\n" << shot;
    EXPECT_EQ(PosnetAt(shot, 25, 51, 1), c.newProtocol ? "N" : " ") << c.type << "\n" << shot;
    // The other switches and lists are there for every type.
    EXPECT_EQ(PosnetAt(shot, 20, 51, 1), "N") << shot;
    EXPECT_EQ(PosnetAt(shot, 19, 51, 12), "Wyświetlaczu") << shot;
  }
}

// The letters take only 'A' to 'Z': 'a' and '5' are refused, 'B' goes in;
// F2 writes Q5PAPO.DBF, Esc after a change writes nothing.
TEST_F(PrinterOptions, APosnetLetterTakesCapitalsOnlyAndF2WritesTheFile) {
  RetailOptions.printerType = 9;
  ASSERT_EQ(LoadPosnetSettings(), 0);
  for (const char* k : {"a", "5", "ą"}) Type(k);
  Snap();
  Type("B");
  Key(kKeyF2);
  RunScreen([] { PosnetOptionsWindow(); });
  ASSERT_EQ(Snapshots().size(), 1u);
  // Nothing typed so far: the basic letter still 'A'.
  EXPECT_EQ(PosnetAt(Snapshots()[0], 2, 22, 1), "A") << Snapshots()[0];
  EXPECT_EQ(Setting("Q5PAPO.DBF", 3), "B");
  EXPECT_EQ(PosnetSettings.letters[0], 'B');
  // The other letters stay as they were.
  EXPECT_EQ(Setting("Q5PAPO.DBF", 4), "B");
  EXPECT_EQ(Setting("Q5PAPO.DBF", 26), "G");

  Type("C");
  Key(kKeyEsc);
  RunScreen([] { PosnetOptionsWindow(); });
  EXPECT_EQ(Setting("Q5PAPO.DBF", 3), "B");
  ASSERT_EQ(LoadPosnetSettings(), 0);
  EXPECT_EQ(PosnetSettings.letters[0], 'B');
}

// The texts, switches and lists of the POSNET window reach their K3: a
// header line with Polish letters (K3 11), the drawer switch (K3 25) and
// the printing mode (K3 28) from its list.
TEST_F(PrinterOptions, ThePosnetTextsSwitchesAndListsReachTheirSettings) {
  RetailOptions.printerType = 2;
  for (int i = 0; i < 7; ++i) Key(kKeyDown);  // past the seven letters
  Type("Sklep Żółw, ul. Łąkowa 5");
  for (int i = 0; i < 11; ++i) Key(kKeyDown);  // to the drawer switch
  Type("T");      // and on to the next: the shortened summary has no field here
  Key(kKeyDown);
  Key(kKeyDown);  // the printing mode, its list opened with Enter
  Key(kKeyEnter);
  Key(kKeyDown);
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  RunScreen([] { PosnetOptionsWindow(); });
  ASSERT_EQ(LoadPosnetSettings(), 0);
  EXPECT_EQ(std::string(PosnetSettings.trainingHeader[0]).substr(0, 24), "Sklep Żółw, ul. Łąkowa 5"_cp) << AllShots();
  EXPECT_EQ(PosnetSettings.openDrawer, 'T') << AllShots();
  EXPECT_EQ(PosnetSettings.printingMode, 1) << AllShots();
  EXPECT_EQ(Setting("Q5PAPO.DBF", 28, "IN"), "1");
  EXPECT_EQ(Setting("Q5PAPO.DBF", 25), "T");
}

// The SPARK 482G window takes digits only, in its letters and in the
// cashier number; the ORHMET window's terminal and cashier numbers go to
// K3 28 and 29, the ELZAB ones to K3 9 and 10, the TP-Line device and
// cashier numbers to K3 17 and 18 as integers.
TEST_F(PrinterOptions, EachFamilysFieldsReachItsFile) {
  struct Case {
    const char* name;
    std::function<int()> window;
    std::function<void()> keys;
    const char* file;
    std::vector<std::pair<int, std::string>> expected;  // K3, value
    const char* field = "CH";
  } cases[] = {
      {"SPARK",
       SparkOptionsWindow,
       [] {
         Type("A");
         Type("9");  // the basic rate's digit
         for (int i = 0; i < 12; ++i) Key(kKeyDown);  // to the cashier number
         Type("A1B2");
       },
       "Q5PASP.DBF",
       {{3, "9"}, {4, "2"}, {18, "12"}}},
      {"ORHMET",
       OrhmetOptionsWindow,
       [] {
         Type("x");
         for (int i = 0; i < 9; ++i) Key(kKeyDown);  // to the terminal number
         Type("07");
         Key(kKeyDown);
         Type("42");
       },
       "Q5PAOR.DBF",
       {{1, "A"}, {28, "07"}, {29, "42"}}},
      {"ELZAB",
       ElzabOptionsWindow,
       [] {
         for (int i = 0; i < 6; ++i) Key(kKeyDown);  // the RR refund letter
         Type("R");
         Key(kKeyDown);
         Type("03");
         Key(kKeyDown);
         Type("11");
       },
       "Q5PAEL.DBF",
       {{12, "R"}, {9, "03"}, {10, "11"}}},
      {"TP-Line",
       TpLineOptionsWindow,
       [] {
         for (int i = 0; i < 12; ++i) Key(kKeyDown);  // to the device number
         Type("1234");
         Key(kKeyDown);
         Type("56");
       },
       "Q5PACO.DBF",
       {{17, "1234"}, {18, "56"}},
       "IN"},
  };
  for (const Case& c : cases) {
    c.keys();
    Key(kKeyF2);
    RunScreen([&c] { c.window(); });
    for (const auto& [key, value] : c.expected) EXPECT_EQ(Setting(c.file, key, c.field), value) << c.name << " K3 " << key;
  }
  // The letters of the TP-Line file stayed: only the numbers were typed.
  EXPECT_EQ(Setting("Q5PACO.DBF", 1), "A");
}

// The rates of the main options are shown beside their letters (SPARK
// 482G: basic, reduced 1, reduced 2, RR refund at column 14).
TEST_F(PrinterOptions, TheRatesOfTheMainOptionsAreShown) {
  ASSERT_EQ(LoadMainOptions(), 0);
  Snap();
  Key(kKeyEsc);
  RunScreen([] { SparkOptionsWindow(); });
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string& shot = Snapshots()[0];
  char expected[4][8];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(expected[i], sizeof expected[i], "%5.2f", MainOptions.vatRates[i]);
    EXPECT_EQ(At(shot, 3 + i, 14, 5), expected[i]) << shot;
  }
  EXPECT_NE(RowOf(shot, 2).find("OPCJE dla drukarki SPARK 482G"), std::string::npos) << shot;
  EXPECT_EQ(At(shot, 3, 23, 1), "1") << shot;
  EXPECT_EQ(At(shot, 15, 20, 2), "01") << shot;
  EXPECT_EQ(At(shot, 16, 20, 5), "00001") << shot;
}

// " Drukarki " / " Opcje " opens the configured family's window.
TEST_F(PrinterOptions, ThePrintersOptionsItemOpensTheFamilysWindow) {
  struct Case {
    int type;
    const char* title;
    int top = 2;
  } cases[] = {{9, "OPCJE drukarki POSNET TEMO HS", 1}, {7, "OPCJE dla drukarki SPARK 482G"},
               {5, "OPCJE dla drukarek ELZAB"},      {4, "OPCJE dla drukarek ORHMET"},
               {3, "OPCJE dla drukarki TP-Line"}};
  for (const Case& c : cases) {
    ASSERT_EQ(LoadRetailOptions(), 0);
    RetailOptions.printerType = c.type;
    ASSERT_EQ(SaveRetailOptions(), 0);
    Snapshots().clear();
    Key('d');
    Key('o');
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
    EXPECT_EQ(RunModule(), 0);
    ASSERT_EQ(Snapshots().size(), 1u) << c.type;
    EXPECT_NE(RowOf(Snapshots()[0], c.top).find(c.title), std::string::npos) << Snapshots()[0];
    EXPECT_EQ(OpenTables(), 0);
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// What another station saves while the window is open: an end line of the
// POSNET settings written to the file as that station's window writes it.
int OtherStationSaves(int, int) {
  const PosnetSettingsRecord mine = PosnetSettings;
  EXPECT_EQ(LoadPosnetSettings(), 0);
  const PosnetSettingsRecord before = PosnetSettings;
  std::snprintf(PosnetSettings.endLines[0], sizeof PosnetSettings.endLines[0], "%-40s", "Zapraszamy ponownie");
  EXPECT_EQ(SavePosnetSettingsChanges(&before), 0);
  PosnetSettings = mine;
  return 0;
}

// F2 writes only what this window changed: an end line another station
// saved meanwhile stays in the file beside this window's letter.
TEST_F(PrinterOptions, F2KeepsWhatAnotherStationSavedMeanwhile) {
  constexpr int kOtherStation = 0x4300;  // F9
  g4set_key_to(kOtherStation, OtherStationSaves);
  RetailOptions.printerType = 2;
  Key(kOtherStation);
  Type("B");
  Key(kKeyF2);
  RunScreen([] { PosnetOptionsWindow(); });
  g4set_key_to(kOtherStation, nullptr);
  EXPECT_EQ(Setting("Q5PAPO.DBF", 3), "B");
  EXPECT_EQ(Setting("Q5PAPO.DBF", 19), "Zapraszamy ponownie");
}

}  // namespace
