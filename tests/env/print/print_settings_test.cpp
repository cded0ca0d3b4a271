// The stored print settings (the PARAMETR rows of Q5TABW.DBF), the printer
// identity and the settings dialog on the headless screen.
#include "env/print/print_settings.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/program/history.h"
#include "env/screen/menus.h"
#include "platform/console.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// Printer names handed out by TestPrinters. SetUp refills them, so a test may empty or replace the
// list without affecting the next one.
std::vector<std::string> g_printers;
int g_listResult = 0;
// Takes the place of the system's printer list. The names are copied even when the result is an
// error, so a test can tell a failed query (-1 with two names) from an empty list (0 with none).
int TestPrinters(std::vector<std::string>* names) {
  *names = g_printers;
  return g_listResult;
}

// Fixture for the settings tests: a headless screen, the table engine and two known printers. The
// settings under test live in the globals Printer and PrnJobSettings, so both are put back to a
// known state before each test.
class SettingsTest : public uitest::UiScreen {
 protected:
  // The base class comes first because env, used on the next lines, belongs to it. Whatever is
  // replaced here and outlives the fixture is given back in TearDown.
  void SetUp() override {
    UiScreen::SetUp();
    d4init(&env->engineSettings);
    env->tabuInCurrentDir = 'T';
    g_printers = {"Biuro", "Magazyn"};
    g_listResult = 0;
    PrnSetPrinterListSource(TestPrinters);
    PrnSetReportKey(nullptr);
    PrnJobSettings = PrintJobSettings{};
    // The two tables are never opened. They are zeroed and given an alias, which is what ends up
    // in the key of a stored row.
    std::memset(&faktury, 0, sizeof faktury);
    std::strcpy(faktury.alias, "FAKTURY");
    std::memset(&kasa, 0, sizeof kasa);
    std::strcpy(kasa.alias, "KASA");
    Printer = PrinterRecord{};
    PrnLoadDefaults(&Printer);
  }
  // Undoes SetUp in reverse: the globals are reset and the engine closed while env is still there,
  // and the base class goes last.
  void TearDown() override {
    PrnSetPrinterListSource(nullptr);
    PrnSetReportKey(nullptr);
    PrnJobSettings = PrintJobSettings{};
    // An error code left by the test is cleared before the engine is shut down.
    env->engineSettings.errorCode = 0;
    d4init_undo(&env->engineSettings);
    UiScreen::TearDown();
  }
  // The rows of the report-layout table.
  int Rows() {
    // Gives -1 when the table can't be opened, so an expected 0 means a table that opened and is
    // empty. It is closed again at once, as the code under test opens it for itself.
    if (open_tabu(0) != 0) return -1;
    int n = d4reccount(Tabu.table);
    d4close(Tabu.table);
    return n;
  }
  // The BAZ and RE1 bytes of a row ("" when missing).
  std::string Row(const std::string& key, std::string* baz = nullptr) {
    // The key is a 3-character report code, the alias padded to 12 characters, and "PARAMETR": 23
    // characters in all. An empty result means no such row, or a table that did not open; `baz` is
    // then left as it was.
    if (open_tabu(0) != 0) return "";
    std::string re1;
    if (d4seek(Tabu.table, key.c_str()) == 0) {
      // Copied by length, since the packed field may hold zero bytes, and before the table is
      // closed, since f4ptr points into the table's record.
      re1.assign(f4ptr(Tabu.RE1), 20);
      if (baz) baz->assign(f4ptr(Tabu.BAZ), 12);
    }
    d4close(Tabu.table);
    return re1;
  }
  DbfTable faktury, kasa;
};

// The line of a screen dump that holds `label` ("" when none).
std::string LineWith(const std::string& dump, const std::string& label) {
  // The first match from the top wins, so a label must not also occur on a higher line of the
  // dump.
  for (const std::string& l : screentest::Lines(dump))
    if (l.find(label) != std::string::npos) return l;
  return "";
}

// The identity is what a stored row keeps of the printer, so these values are fixed: a different
// folding would no longer recognise the printers in existing tables.
TEST(PrinterIdentity, IsFoldedFromTheMd5DigestOfTheName) {
  struct Case {
    const char* name;
    uint32_t id;
  };
  const Case cases[] = {
      {"", 0xc47a9776u}, {"Biuro", 0x129867f9u}, {"Magazyn", 0x27c9c540u}, {"HP LaserJet 4", 0x2bb2270du}};
  for (const Case& c : cases) EXPECT_EQ(PrnPrinterId(c.name), c.id) << c.name;
}

// ---- the stored rows -------------------------------------------------------------------------

TEST_F(SettingsTest, SettingsAreStoredPerReportAndTableAndReadBack) {
  // Nearly every value here differs from the one PrnLoadDefaults gives, so a field that is not
  // stored shows up when the row is read back.
  Printer.kind = kPrnEpson24;
  Printer.orientation = 2;
  Printer.fontCode = 10;
  Printer.copies = 3;
  Printer.fromPage = 2;
  Printer.toPage = 7;
  Printer.leftMargin = 4;
  Printer.topMargin = 2;
  Printer.leftMarginTenthsMm = 125;
  Printer.topMarginTenthsMm = 300;
  Printer.polishCharset = 2;
  Printer.bold = 1;
  Printer.paper = 2;
  Printer.toFile = 1;
  Printer.variant = 1;
  Printer.amountsIn = 'O';
  Printer.languageVersion = 1;
  Printer.headersMode = 1;
  Printer.formType = 1;
  Printer.positionCount = 12;
  Printer.underlineEvery = 5;
  // The identity is an unsigned 32-bit number kept in a signed field; the cast keeps the bits, and
  // a value from 0x80000000 up becomes negative.
  Printer.printerId = static_cast<int32_t>(PrnPrinterId("Magazyn"));
  ASSERT_EQ(PrnSaveSettings(&faktury, "FAK"), 0);
  // Kept aside because the saves and loads below overwrite the global record.
  PrinterRecord saved = Printer;
  // The same report for another table and without a table: separate rows.
  PrnLoadDefaults(&Printer);
  // The three rows differ in their copies (9 for KASA, 5 without a table, 3 for FAKTURY), which
  // tells which row a later load has found.
  Printer.copies = 9;
  ASSERT_EQ(PrnSaveSettings(&kasa, "FAK"), 0);
  Printer.copies = 5;
  ASSERT_EQ(PrnSaveSettings(nullptr, "FAK"), 0);
  EXPECT_EQ(Rows(), 3);
  // Saving again rewrites the row instead of adding one.
  ASSERT_EQ(PrnSaveSettings(nullptr, "FAK"), 0);
  EXPECT_EQ(Rows(), 3);

  // Back to defaults first, so the values checked below must come from the row and not from what
  // was left in the record.
  PrnLoadDefaults(&Printer);
  ASSERT_EQ(PrnLoadSettings(&faktury, "FAK"), 0);
  EXPECT_EQ(Printer.kind, saved.kind);
  EXPECT_EQ(Printer.orientation, 2);
  EXPECT_EQ(Printer.fontCode, 10);
  EXPECT_EQ(Printer.copies, 3);
  EXPECT_EQ(Printer.fromPage, 2);
  EXPECT_EQ(Printer.toPage, 7);
  EXPECT_EQ(Printer.leftMargin, 4);
  EXPECT_EQ(Printer.topMargin, 2);
  EXPECT_EQ(Printer.leftMarginTenthsMm, 125);
  EXPECT_EQ(Printer.topMarginTenthsMm, 300);
  EXPECT_EQ(Printer.polishCharset, 2);
  EXPECT_EQ(Printer.bold, 1);
  EXPECT_EQ(Printer.paper, 2);
  // Never set in this test: it follows from the paper, here 2, when the settings are read.
  EXPECT_EQ(Printer.widePaper, 1);
  EXPECT_EQ(Printer.toFile, 1);
  EXPECT_EQ(Printer.variant, 1);
  EXPECT_EQ(Printer.amountsIn, 'O');
  EXPECT_EQ(Printer.languageVersion, 1);
  EXPECT_EQ(Printer.headersMode, 1);
  EXPECT_EQ(Printer.formType, 1);
  EXPECT_EQ(Printer.positionCount, 12);
  EXPECT_EQ(Printer.underlineEvery, 5);
  EXPECT_EQ(Printer.printerId, saved.printerId);
  ASSERT_EQ(PrnLoadSettings(&kasa, "FAK"), 0);
  EXPECT_EQ(Printer.copies, 9);
  // The KASA row was saved after the defaults were loaded, so the Magazyn identity of the first
  // row must not appear in it.
  EXPECT_EQ(Printer.printerId, 0);
  ASSERT_EQ(PrnLoadSettings(nullptr, "FAK"), 0);
  EXPECT_EQ(Printer.copies, 5);

  // The packed bytes of RE1: the identity spread over bytes 2, 4, 10 and 18,
  // the millimetre margins as 16-bit little-endian integers.
  std::string baz;
  std::string re1 = Row("FAKFAKTURY     PARAMETR", &baz);
  ASSERT_EQ(re1.size(), 20u);
  EXPECT_EQ(baz, "FAKTURY     ");
  EXPECT_EQ(re1[0], '2');
  // The identity of "Magazyn" is 0x27C9C540, stored lowest byte first: 0x40 in byte 2, 0xC5 in
  // byte 4, 0xC9 in byte 10 and 0x27 in byte 18. Code that changes the layout must keep these
  // scattered places.
  EXPECT_EQ(static_cast<unsigned char>(re1[2]), 0x40);
  EXPECT_EQ(re1[3], '\0');
  EXPECT_EQ(static_cast<unsigned char>(re1[4]), 0xC5);
  EXPECT_EQ(re1[5], '1');
  // 125 is 0x007D and 300 is 0x012C, so the low bytes come first as 7D 00 2C 01. The length 4 is
  // passed because the literal holds a zero byte that would otherwise end the string.
  EXPECT_EQ(re1.substr(6, 4), std::string("\x7D\x00\x2C\x01", 4));
  EXPECT_EQ(static_cast<unsigned char>(re1[10]), 0xC9);
  EXPECT_EQ(re1.substr(11, 4), "2102");
  EXPECT_EQ(re1.substr(16, 2), "10");
  EXPECT_EQ(static_cast<unsigned char>(re1[18]), 0x27);
  Row("FAK            PARAMETR", &baz);
  // Without a table the alias part is twelve blanks, and the key passed to Row must have the same
  // twelve.
  EXPECT_EQ(baz, std::string(12, ' '));
}

// While a report key is set, it fills the alias part of the row's key, even though a table is
// passed as well.
TEST_F(SettingsTest, TheReportKeyTakesThePlaceOfTheAlias) {
  PrnSetReportKey("ZESTAW1");
  Printer.copies = 4;
  ASSERT_EQ(PrnSaveSettings(&faktury, "RAP"), 0);
  EXPECT_FALSE(Row("RAPZESTAW1     PARAMETR").empty());
  EXPECT_TRUE(Row("RAPFAKTURY     PARAMETR").empty());
  PrnSetReportKey(nullptr);
  PrnLoadDefaults(&Printer);
  // The load reports success although no row matches, so a result of 0 does not show that settings
  // were stored.
  ASSERT_EQ(PrnLoadSettings(&faktury, "RAP"), 0);
  EXPECT_EQ(Printer.copies, 0);  // no row for the alias: the defaults
}

// Each case puts one value through a save and a load under the same key. Values inside the range
// are among the cases too, so a check that is too strict fails as well.
TEST_F(SettingsTest, StoredValuesOutsideTheirRangeAreReadAsDefaults) {
  // `set` changes the record before it is saved; `check` looks at the record after it is read
  // back.
  struct Case {
    const char* what;
    std::function<void(PrinterRecord&)> set;
    std::function<void(const PrinterRecord&)> check;
  };
  // The cases sit on both sides of a limit where they can: a margin of 9999 tenths of a millimetre
  // survives and 12000 becomes 0. Paper 7 must also clear widePaper, which the case sets to 1 on
  // purpose.
  const Case cases[] = {
      {"fontCode 22", [](PrinterRecord& p) { p.fontCode = 22; }, [](const PrinterRecord& p) { EXPECT_EQ(p.fontCode, 9); }},
      {"fontCode 0", [](PrinterRecord& p) { p.fontCode = 0; }, [](const PrinterRecord& p) { EXPECT_EQ(p.fontCode, 9); }},
      {"fontCode 11", [](PrinterRecord& p) { p.fontCode = 11; }, [](const PrinterRecord& p) { EXPECT_EQ(p.fontCode, 11); }},
      {"paper 7", [](PrinterRecord& p) { p.paper = 7; p.widePaper = 1; },
       [](const PrinterRecord& p) { EXPECT_EQ(p.paper, 0); EXPECT_EQ(p.widePaper, 0); }},
      {"paper 1", [](PrinterRecord& p) { p.paper = 1; }, [](const PrinterRecord& p) { EXPECT_EQ(p.widePaper, 1); }},
      {"orientation 5", [](PrinterRecord& p) { p.orientation = 5; }, [](const PrinterRecord& p) { EXPECT_EQ(p.orientation, 1); }},
      {"charset 7", [](PrinterRecord& p) { p.polishCharset = 7; }, [](const PrinterRecord& p) { EXPECT_EQ(p.polishCharset, 0); }},
      {"margin 1200 mm", [](PrinterRecord& p) { p.leftMarginTenthsMm = 12000; p.topMarginTenthsMm = 9999; },
       [](const PrinterRecord& p) { EXPECT_EQ(p.leftMarginTenthsMm, 0); EXPECT_EQ(p.topMarginTenthsMm, 9999); }},
      {"amounts blank", [](PrinterRecord& p) { p.amountsIn = ' '; }, [](const PrinterRecord& p) { EXPECT_EQ(p.amountsIn, 'P'); }},
  };
  for (const Case& c : cases) {
    PrnLoadDefaults(&Printer);
    c.set(Printer);
    ASSERT_EQ(PrnSaveSettings(nullptr, "VAL"), 0) << c.what;
    // Without this the rejected value would still be in the record, and the load could not be told
    // from one that did nothing.
    PrnLoadDefaults(&Printer);
    ASSERT_EQ(PrnLoadSettings(nullptr, "VAL"), 0) << c.what;
    // The checks run inside lambdas that don't know the case, so the trace adds its name to their
    // messages.
    SCOPED_TRACE(c.what);
    c.check(Printer);
  }
}

// Loading a report that has no row replaces the whole record with the defaults and skips the range
// checks.
TEST_F(SettingsTest, AReportWithoutARowGetsTheDefaultsUnvalidated) {
  Printer.kind = kPrnIbm9;
  Printer.fontCode = 11;
  Printer.copies = 7;
  ASSERT_EQ(PrnLoadSettings(nullptr, "NEW"), 0);
  EXPECT_EQ(Printer.kind, kPrnHpLaser);
  // A stored font code of 0 is read as 9, but here, with no row, the default 0 stays. Code that
  // uses fontCode must expect 0.
  EXPECT_EQ(Printer.fontCode, 0);
  EXPECT_EQ(Printer.copies, 0);
  EXPECT_EQ(Printer.paper, 0);
  EXPECT_EQ(Printer.underlineEvery, 1);
  EXPECT_EQ(Printer.amountsIn, 'P');
  // Reading alone must not create a row.
  EXPECT_EQ(Rows(), 0);
}

// ---- the dialog -----------------------------------------------------------------------------

TEST_F(SettingsTest, FirstPrintShowsTheDefaultsAndAppendsOneRow) {
  // Snapshot and key are queued before the call, because the dialog reads its input itself and
  // returns only when a key ends it. The picture thus shows the dialog just before F2.
  Snap();
  Key(kKeyF2);
  ASSERT_EQ(PrnSettingsDialog(&faktury, "FAK", "Faktury", 80, 0), 1);
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string& s = Snapshots()[0];
  EXPECT_NE(s.find("PARAMETRY WYDRUKU"), std::string::npos) << s;
  EXPECT_NE(s.find("Typ dokumentu : Faktury"), std::string::npos) << s;
  EXPECT_NE(s.find("Liczba znaków w rzędzie : 80"), std::string::npos) << s;
  struct Shown {
    const char* label;
    const char* value;
  };
  const Shown shown[] = {{"Drukarka", "- Biuro"},       {"Wyjście", "- Drukarka"},
                         {"Wariant wydruku", "- Graficzny"}, {"Arkusz", "- A4 (210 x 297 mm)"},
                         {"Orientacja", "- Portret"},   {"Czcionka", "- Helvet  12x32"},
                         {"Lewy margines", "0.0 mm"},   {"Liczba kopii", " 0"}};
  // The value is looked for on the label's own line, so the same text beside another item does not
  // count.
  for (const Shown& e : shown) EXPECT_NE(LineWith(s, e.label).find(e.value), std::string::npos) << e.label << "\n" << s;
  EXPECT_NE(s.find("[F2]  -Drukuj"), std::string::npos) << s;
  // No identity is stored yet, so the first printer of the list is chosen, and its identity is put
  // into the record.
  EXPECT_STREQ(PrnJobSettings.printerName, "Biuro");
  EXPECT_EQ(PrnJobSettings.variantFlags, kVariantRaw);
  EXPECT_EQ(Printer.printerId, static_cast<int32_t>(PrnPrinterId("Biuro")));
  EXPECT_EQ(Rows(), 1);
}

// The row holds an identity and not a name, so the dialog has to find the listed printer with the
// same identity. "Stary" is not in the list and falls back to the first entry, Biuro.
TEST_F(SettingsTest, TheStoredPrinterIsSelectedAndAnAbsentOneGivesTheFirst) {
  struct Case {
    const char* stored;
    const char* chosen;
  };
  const Case cases[] = {{"Magazyn", "Magazyn"}, {"Stary", "Biuro"}};
  for (const Case& c : cases) {
    PrnLoadDefaults(&Printer);
    Printer.printerId = static_cast<int32_t>(PrnPrinterId(c.stored));
    ASSERT_EQ(PrnSaveSettings(nullptr, "DRK"), 0);
    Key(kKeyF2);
    ASSERT_EQ(PrnSettingsDialog(nullptr, "DRK", "Test", 80, 0), 1) << c.stored;
    EXPECT_STREQ(PrnJobSettings.printerName, c.chosen);
    // The row now names the printer used.
    PrnLoadDefaults(&Printer);
    PrnLoadSettings(nullptr, "DRK");
    EXPECT_EQ(Printer.printerId, static_cast<int32_t>(PrnPrinterId(c.chosen))) << c.stored;
  }
}

// Storing does not depend on the answer: the dialog returns 0 and yet a row is there. The second
// refusal rewrites that row, so the count stays at 1.
TEST_F(SettingsTest, EscRefusesTheJobButStillStoresTheSettings) {
  Key(kKeyEsc);
  EXPECT_EQ(PrnSettingsDialog(nullptr, "ESC", "Test", 80, 0), 0);
  EXPECT_EQ(Rows(), 1);
  // The " [ESC] -Rezygnuj" item refuses as well.
  Key(kKeyEnd);
  Key(kKeyEnter);
  EXPECT_EQ(PrnSettingsDialog(nullptr, "ESC", "Test", 80, 0), 0);
  EXPECT_EQ(Rows(), 1);
}

TEST_F(SettingsTest, WithoutPrintersTheJobGoesToTheSpoolAndTheIdentityStays) {
  // An identity that belongs to none of the test printers; it must come through a run with no
  // printers unchanged.
  Printer.printerId = 1234;
  ASSERT_EQ(PrnSaveSettings(nullptr, "NOP"), 0);
  g_printers.clear();
  Key(kKeyF2);
  // A spare key: if F2 did not close the dialog, Esc would, and the result would be 0. One key
  // left in the script shows that F2 was enough.
  Key(kKeyEsc);
  EXPECT_EQ(PrnSettingsDialog(nullptr, "NOP", "Test", 80, 0), 1);
  EXPECT_STREQ(PrnJobSettings.printerName, "");  // the spool folder
  EXPECT_EQ(platform::HeadlessScriptLength(), 1);  // F2 closed the dialog
  platform::HeadlessClearScript();
  PrnLoadDefaults(&Printer);
  PrnLoadSettings(nullptr, "NOP");
  EXPECT_EQ(Printer.printerId, 1234);
}

TEST_F(SettingsTest, AnUnreadablePrinterListRefusesTheJob) {
  // The list still holds two names, so the refusal comes from the error result. An empty list with
  // result 0 is accepted and prints to the spool folder.
  g_listResult = -1;
  Key(kKeyF2);
  EXPECT_EQ(PrnSettingsDialog(nullptr, "ERR", "Test", 80, 0), 0);
  EXPECT_NE(ui->all().find("Nie można pobrać listy zainstalowanych drukarek."), std::string::npos);
  // Unlike Esc, this refusal stores nothing.
  EXPECT_EQ(Rows(), 0);
  platform::HeadlessClearScript();
}

// Checks numbers typed into the items, and that a new first page pulls the last page up with it.
TEST_F(SettingsTest, PageRangeAndMillimetreMarginsAreEnteredInPlace) {
  struct Case {
    int storedTo;
    const char* from;
    int wantFrom, wantTo;
  };
  // fromPage 5 while toPage is 3 raises toPage; toPage 0 stays 0.
  const Case cases[] = {{3, "5", 5, 5}, {0, "5", 5, 0}, {9, "5", 5, 9}};
  for (const Case& c : cases) {
    PrnLoadDefaults(&Printer);
    // The last page comes from the stored row; the keys below change the first page and the margin
    // but not this one.
    Printer.toPage = c.storedTo;
    ASSERT_EQ(PrnSaveSettings(nullptr, "RNG"), 0);
    // Items: Drukarka, Zaawansowane, Wyjście, Wariant, Arkusz, Orientacja,
    // Czcionka, Wytłuszczony, Sposób druku, Liczba kopii, Od strony (11th).
    Key(kKeyHome);
    // Home is on the first item, so ten steps down reach the eleventh, Od strony.
    for (int i = 0; i < 10; ++i) Key(kKeyDown);
    Key(kKeyEnter);
    uitest::Type(c.from);
    Key(kKeyEnter);
    // Two more steps down lead from the 11th item to the 13th, the left margin.
    Key(kKeyDown);
    Key(kKeyDown);
    Key(kKeyEnter);  // Lewy margines, in millimetres for a graphic job
    // Typed in millimetres and kept in tenths, so 12.5 becomes 125.
    uitest::Type("12.5");
    Key(kKeyEnter);
    Key(kKeyF2);
    ASSERT_EQ(PrnSettingsDialog(nullptr, "RNG", "Test", 80, kPrnShowPageRange), 1);
    EXPECT_EQ(Printer.fromPage, c.wantFrom) << c.storedTo;
    EXPECT_EQ(Printer.toPage, c.wantTo) << c.storedTo;
    EXPECT_EQ(Printer.leftMarginTenthsMm, 125) << c.storedTo;
    // Read back from the table, so the value is shown to be stored and not just left in the record
    // by the dialog.
    PrnLoadDefaults(&Printer);
    PrnLoadSettings(nullptr, "RNG");
    EXPECT_EQ(Printer.toPage, c.wantTo);
    EXPECT_EQ(Printer.leftMarginTenthsMm, 125);
  }
}

// F2 typed straight after a number in the dialog prints at once with the
// number typed: the first F2 used to end only the entry and drop its value,
// so that the print started at the second F2.
TEST_F(SettingsTest, OneF2AfterATypedNumberPrintsWithIt) {
  struct Case {
    int downs;           // from Drukarka to the item (Orientacja shown)
    const char* typed;
    // A pointer to the member that the typed number must land in, which lets one loop check three
    // different fields.
    int32_t PrinterRecord::*field;
    int32_t want;
  } cases[] = {
      {9, "3", &PrinterRecord::copies, 3},                    // Liczba kopii
      {10, "4", &PrinterRecord::fromPage, 4},                 // Od strony
      {12, "12.5", &PrinterRecord::leftMarginTenthsMm, 125},  // Lewy margines
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PrnLoadDefaults(&Printer);
    ASSERT_EQ(PrnSaveSettings(nullptr, "JED"), 0);
    Key(kKeyHome);
    for (int i = 0; i < c.downs; ++i) Key(kKeyDown);
    Key(kKeyEnter);
    uitest::Type(c.typed);
    Key(kKeyF2);  // no Enter first: one F2
    ASSERT_EQ(PrnSettingsDialog(nullptr, "JED", "Test", 80, kPrnShowPageRange), 1);
    EXPECT_EQ(Printer.*c.field, c.want);
    // An empty script means that F2 was read and that the entry left no key behind.
    EXPECT_EQ(platform::HeadlessScriptLength(), 0);
    PrnLoadDefaults(&Printer);
    PrnLoadSettings(nullptr, "JED");
    EXPECT_EQ(Printer.*c.field, c.want);
    platform::HeadlessClearScript();
  }
}

// Switching to the character variant rebuilds the list of items: the graphic ones, font and
// orientation, go away and Zgodność z appears.
TEST_F(SettingsTest, TheCharacterVariantShowsTheTextItems) {
  // Wariant wydruku is the fourth item; its list: Graficzny, Znakowy.
  Key(kKeyHome);
  for (int i = 0; i < 3; ++i) Key(kKeyDown);
  Key(kKeyEnter);
  // Picks the second entry of the opened list, Znakowy.
  Key('2');
  Snap();
  Key(kKeyF2);
  ASSERT_EQ(PrnSettingsDialog(nullptr, "TXT", "Test", 80, 0), 1);
  EXPECT_EQ(Printer.variant, 1);
  EXPECT_EQ(PrnJobSettings.variantFlags, kVariantCharacter | kVariantRaw);
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string& s = Snapshots()[0];
  EXPECT_NE(s.find("Zgodność z"), std::string::npos) << s;
  EXPECT_EQ(s.find("Polskie znaki"), std::string::npos) << s;  // kind 6
  EXPECT_NE(s.find("znaków"), std::string::npos) << s;
  EXPECT_EQ(s.find("Czcionka"), std::string::npos) << s;
  EXPECT_EQ(s.find("Orientacja"), std::string::npos) << s;
}

// ---- the dialog's own keys and the screen it covers ----------------------------------------

// A key routine as a browse installs it for the menu bar over its list: the
// moving keys go to the list behind whatever menu reads the keys.
std::vector<int> g_takenByTheList;
// Moving keys are noted and answered with 0, so a menu reading through this routine would never
// see them. Other keys pass unchanged.
int ListBehindKeys() {
  int key = g4char();
  switch (key) {
    case kKeyUp: case kKeyDown: case kKeyTab: case kKeyShiftTab: case kKeyLeft: case kKeyRight:
      g_takenByTheList.push_back(key);
      return 0;
    default:
      return key;
  }
}

// Runs the dialog with a foreign key routine installed. The dialog must set it aside while it
// reads, or its moving keys would vanish into the list, and must put it back before it returns.
TEST_F(SettingsTest, TheDialogReadsItsOwnKeysOverAScreenThatTakesThemAndSwitchesTheOutput) {
  // Items: Drukarka, Zaawansowane, Wyjście, Wariant wydruku...; the last row
  // holds " [F2]  -Drukuj  " and " [ESC] -Rezygnuj".  A snapshot is taken
  // before the last key.
  struct Case {
    const char* what;
    std::vector<int> keys;
    int result, toFile;
  };
  // Wyjście is the third item, two Tabs from Home. In "Up and Down", Home and three Downs reach
  // the fourth item, Up returns to the third, and Right then switches the output to disk, giving
  // toFile 1.
  const Case cases[] = {
      {"Enter on Wyjście, the list's second entry", {kKeyHome, kKeyDown, kKeyDown, kKeyEnter, '2', kKeyF2}, 1, 1},
      {"Tab to Wyjście, Right", {kKeyHome, kKeyTab, kKeyTab, kKeyRight, kKeyF2}, 1, 1},
      {"Right past the list's end stays", {kKeyHome, kKeyTab, kKeyTab, kKeyRight, kKeyRight, kKeyF2}, 1, 1},
      {"Right and Left back", {kKeyHome, kKeyTab, kKeyTab, kKeyRight, kKeyLeft, kKeyF2}, 1, 0},
      {"Shift+Tab back from Wariant wydruku", {kKeyHome, kKeyTab, kKeyTab, kKeyTab, kKeyShiftTab, kKeyRight, kKeyF2},
       1, 1},
      {"Up and Down", {kKeyEnd, kKeyUp, kKeyHome, kKeyDown, kKeyDown, kKeyDown, kKeyUp, kKeyRight, kKeyF2}, 1, 1},
      {"Enter on Drukuj reached with Left", {kKeyHome, kKeyTab, kKeyTab, kKeyRight, kKeyEnd, kKeyLeft, kKeyEnter}, 1, 1},
      {"Enter on Rezygnuj reached with Right", {kKeyEnd, kKeyLeft, kKeyRight, kKeyEnter}, 0, 0},
      // Esc refuses the job; the value shown is stored all the same.
      {"Right, Esc", {kKeyHome, kKeyTab, kKeyTab, kKeyRight, kKeyEsc}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrnLoadDefaults(&Printer);
    Printer.toFile = 0;
    ASSERT_EQ(PrnSaveSettings(nullptr, "OUT"), 0);
    Snapshots().clear();
    g_takenByTheList.clear();
    // Installed after the row is saved and just before the dialog, as a browse would have it when
    // the user starts a print.
    n4char_routine(ListBehindKeys);
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      // The picture is taken before the key that closes the dialog, while the value chosen is
      // still on the screen.
      if (i + 1 == c.keys.size()) Snap();
      Key(c.keys[i]);
    }
    EXPECT_EQ(PrnSettingsDialog(nullptr, "OUT", "Test", 80, 0), c.result);
    EXPECT_EQ(Printer.toFile, c.toFile);
    EXPECT_TRUE(g_takenByTheList.empty()) << g_takenByTheList.size() << " keys went to the screen behind";
    EXPECT_EQ(platform::HeadlessScriptLength(), 0);
    // Checked apart from the keys, since a dialog that dropped the routine without restoring it
    // would also leave g_takenByTheList empty.
    EXPECT_EQ(env->menuKeyRoutine, ListBehindKeys) << "the screen's key routine is given back";
    ASSERT_EQ(Snapshots().size(), 1u);
    std::string line = LineWith(Snapshots()[0], "Wyjście");
    EXPECT_NE(line.find(c.toFile ? "- Dysk" : "- Drukarka"), std::string::npos) << Snapshots()[0];
    PrnLoadDefaults(&Printer);
    PrnLoadSettings(nullptr, "OUT");
    EXPECT_EQ(Printer.toFile, c.toFile) << "stored";
    // The dialog has put the routine back, so the test has to remove it itself.
    n4char_routine(nullptr);
    platform::HeadlessClearScript();
  }
}

// The cells of the whole screen, character and attribute.
std::vector<int> Cells() {
  // Row by row, left to right; FirstDifference relies on this order to turn an index back into a
  // place.
  std::vector<int> cells;
  for (int r = 0; r < Desktop.rows; ++r)
    for (int c = 0; c < Desktop.columns; ++c) cells.push_back(platform::HeadlessCell(r, c));
  return cells;
}

// The first cell that differs, as "row R col C", or "".
std::string FirstDifference(const std::vector<int>& a, const std::vector<int>& b) {
  // Compares the common length, then the sizes. With 80 columns, index 165 is "row 2 col 5".
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i])
      return "row " + std::to_string(i / static_cast<std::size_t>(Desktop.columns)) + " col " +
             std::to_string(i % static_cast<std::size_t>(Desktop.columns));
  return a.size() == b.size() ? "" : "sizes";
}

// Checks that the dialog leaves no trace: the screen, the stored table and the record must be as
// before, however it is left.
TEST_F(SettingsTest, TheScreenUnderTheDialogComesBackAndEscLeavesEverySetting) {
  // A screen under the dialog: every row written, in two attributes.
  Desk();
  // Text in every cell and two alternating attributes, so that a cell restored with the wrong
  // character or the wrong colour is noticed.
  for (int r = 0; r < w4height(); ++r) {
    std::string text = "Wiersz " + std::to_string(r) + " listy za oknem ";
    text = screentest::Repeat(text, 8).substr(0, static_cast<std::size_t>(w4width()));
    w4num_att(r, 0, text.c_str(), static_cast<int>(text.size()), r % 2 ? 0x1E : 0x70);
  }
  // Stored settings other than the defaults, the printer among them.
  PrnLoadDefaults(&Printer);
  Printer.toFile = 1;
  Printer.copies = 2;
  Printer.bold = 1;
  Printer.paper = 2;
  Printer.leftMarginTenthsMm = 125;
  Printer.printMethod = 1;
  Printer.fontCode = 10;
  Printer.printerId = static_cast<int32_t>(PrnPrinterId("Magazyn"));
  ASSERT_EQ(PrnSaveSettings(nullptr, "SCR"), 0);
  // The raw bytes of the table are the reference for every case, so a change in a field that this
  // test does not name is found too.
  std::string table = quiltest::ReadFile(dir->file("Q5TABW.DBF"));
  ASSERT_FALSE(table.empty());
  // Taken after the last step that could draw before the dialog.
  const std::vector<int> before = Cells();

  // Items of this job: Drukarka, Zaawansowane, Wyjście, Wariant wydruku,
  // Arkusz, Wytłuszczony, Sposób druku, Liczba kopii (8th)...
  struct Case {
    const char* what;
    std::vector<int> keys;
    int result;
  };
  // Each case leaves something half done: a list opened, a 9 typed for the copies, another window,
  // another variant. Esc has to drop it. F2 comes last and must store the same values again.
  const Case cases[] = {
      {"Esc after moving over the items", {kKeyDown, kKeyTab, kKeyShiftTab, kKeyUp, kKeyHome, kKeyEnd, kKeyEsc}, 0},
      {"a list opened and left with Esc", {kKeyHome, kKeyDown, kKeyDown, kKeyEnter, kKeyEsc, kKeyEsc}, 0},
      {"a number typed and left with Esc",
       {kKeyHome, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter, '9', kKeyEsc,
        kKeyEsc},
       0},
      {"the Zaawansowane window", {kKeyHome, kKeyDown, kKeyEnter, kKeyEsc, kKeyEsc}, 0},
      {"the window built again for \"- Znakowy\" and back", {kKeyHome, kKeyTab, kKeyTab, kKeyTab, kKeyRight, kKeyLeft,
                                                              kKeyEsc},
       0},
      {"F2", {kKeyF2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int k : c.keys) Key(k);
    EXPECT_EQ(PrnSettingsDialog(nullptr, "SCR", "Test", 80, 0), c.result);
    EXPECT_EQ(platform::HeadlessScriptLength(), 0);
    std::vector<int> after = Cells();
    EXPECT_TRUE(after == before) << "first difference at " << FirstDifference(before, after) << "\n"
                                 << platform::HeadlessDump();
    // The row is written again, as it was (the header's date aside).
    std::string now = quiltest::ReadFile(dir->file("Q5TABW.DBF"));
    // Equal sizes mean that no row was added; the assertion also keeps the loop below inside both
    // strings.
    ASSERT_EQ(now.size(), table.size());
    // A DBF header keeps the date of the last update in bytes 1 to 3, which may change when the
    // row is rewritten, so the comparison starts at byte 4.
    for (std::size_t i = 4; i < now.size(); ++i)
      EXPECT_EQ(now[i], table[i]) << "the settings table changed at byte " << i;
    EXPECT_EQ(Printer.toFile, 1);
    EXPECT_EQ(Printer.copies, 2);
    EXPECT_EQ(Printer.bold, 1);
    EXPECT_EQ(Printer.paper, 2);
    EXPECT_EQ(Printer.widePaper, 1);
    EXPECT_EQ(Printer.leftMarginTenthsMm, 125);
    EXPECT_EQ(Printer.printMethod, 1);
    EXPECT_EQ(Printer.printerId, static_cast<int32_t>(PrnPrinterId("Magazyn")));
    platform::HeadlessClearScript();
  }
}

// ---- where the output goes -----------------------------------------------------------------

// A job through the dialog in a program folder of its own: its fonts, the
// spool folder "spool", and a stand-in for the print system's `lp` that
// notes its arguments in "lp.log".
class OutputTest : public SettingsTest {
 protected:
  // The base SetUp must run first, as it resets PrnJobSettings and would wipe the spool folder set
  // below.
  void SetUp() override {
    SettingsTest::SetUp();
    namespace fs = std::filesystem;
    // The working directory has to be the test's own folder: the `lp` script logs to `here`, and
    // the test reads the log through `dir`.
    here = fs::current_path().string();
    SplitPathInto((here + "/").c_str(), &env->programDir);
    env->dataRootDir = env->programDir;
    env->printFilesInProgramDir = 'N';
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", here.c_str());
    for (const auto& e : fs::directory_iterator(QUIL_PROGRAM_DIR))
      if (e.path().extension() == ".fnt")
        fs::copy_file(e.path(), dir->file(e.path().filename().string()), fs::copy_options::overwrite_existing);
    fs::create_directory(dir->file("bin"));
    // Each call appends one line with its arguments, so the log exists only once something was
    // sent to a printer.
    quiltest::WriteFile(dir->file("bin/lp"), "#!/bin/sh\necho \"$@\" >> \"" + here + "/lp.log\"\n");
    // Without the execute permission the search through PATH would not run the script.
    fs::permissions(dir->file("bin/lp"), fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
    // Put in front, so the script is found before a real `lp` and no job reaches a printer.
    setenv("PATH", (here + "/bin:" + savedPath).c_str(), 1);
  }
  // Gives PATH back, then ends a job that a failed assertion may have left open, while the engine
  // and the settings it may need still exist.
  void TearDown() override {
    setenv("PATH", savedPath.c_str(), 1);
    deinit_prn();
    SettingsTest::TearDown();
  }
  std::string here, savedPath;
};

// Runs whole jobs from the dialog to the final message, and compares what the message says with
// what was really written or sent.
TEST_F(OutputTest, F2SendsTheJobWhereWyjscieSaysAndTheMessageNamesIt) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::vector<std::string> printers;
    int variant;              // 0 "- Graficzny", 1 "- Znakowy  "
    bool toDisk;              // Wyjście switched to "- Dysk" with Right
    const char* fileName;     // typed when the name is asked
    std::string message;      // the box after the job
    std::string written;      // the file that holds the job ("" none)
    const char* starts;       // its first bytes
  };
  const std::string spool = here + "/spool";
  // `message` is the start of the box, not the whole: the spool file of a character job gets a
  // name the test can't know, so just its folder is compared. "P4" is the mark that opens a binary
  // PBM picture.
  const Case cases[] = {
      {"character job to disk", {"Biuro"}, 1, true, "Księga marzec.prn",
       "Wydruk zapisano w pliku:\n" + here + "/Księga marzec.prn", here + "/Księga marzec.prn", "\x0f"},
      {"graphic job to disk", {"Biuro"}, 0, true, "strony.pbm", "Wydruk zapisano w pliku:\n" + here + "/strony.pbm",
       here + "/strony.pbm", "P4"},
      {"character job to the printer", {"Biuro"}, 1, false, nullptr, "Wydruk wysłano na drukarkę:\nBiuro", "", ""},
      {"graphic job to the printer", {"Biuro"}, 0, false, nullptr, "Wydruk wysłano na drukarkę:\nBiuro", "", ""},
      {"character job without a printer", {}, 1, false, nullptr, "Wydruk zapisano w pliku:\n" + spool + "/", "", ""},
      {"graphic job without a printer", {}, 0, false, nullptr, "Strony wydruku zapisano w katalogu:\n" + spool,
       spool + "/PCL-001.pbm", "P4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_printers = c.printers;
    PrnLoadDefaults(&Printer);
    Printer.kind = kPrnEpson9;
    Printer.polishCharset = 1;
    Printer.variant = c.variant;
    Printer.toFile = 0;
    ASSERT_EQ(PrnSaveSettings(nullptr, "WYJ"), 0);
    // Removed so that a call from the previous case is not counted; a log that isn't there is no
    // error.
    fs::remove(dir->file("lp.log"));
    ui->shown.clear();
    ui->inputs.clear();
    // The answer to the question for a file name, given only where the job goes to disk.
    if (c.fileName) ui->inputs.push_back(c.fileName);
    Key(kKeyHome);
    if (c.toDisk) {
      Key(kKeyTab);
      Key(kKeyTab);
      Key(kKeyRight);
    }
    Key(kKeyF2);
    // Opens the settings dialog, which reads the keys queued above, and starts the job with the
    // values chosen there.
    ASSERT_EQ(init_prn(nullptr, "WYJ", "Zestawienie", 80, 0), 0);
    EXPECT_EQ(drukuj("Zażółć gęślą jaźń"_cp), 0);
    EXPECT_EQ(drukuj_line_feed(1), 0);
    // The job has to be ended before the checks: the closing message and the complete output are
    // looked at only after this.
    EXPECT_EQ(deinit_prn(), 0);
    // One box after the job, and nothing else asked but the file's name.
    std::vector<std::string> boxes;
    for (const quiltest::Shown& e : ui->shown)
      if (e.kind == "box") boxes.push_back(e.text);
    ASSERT_EQ(boxes.size(), 1u) << ui->all();
    EXPECT_EQ(boxes[0].substr(0, c.message.size()), c.message) << boxes[0];
    // The question must come exactly in the cases that supply a name; jobs for a printer or the
    // spool folder must not ask.
    EXPECT_EQ(ui->all().find("Wprowadź nazwę pliku") != std::string::npos, c.fileName != nullptr) << ui->all();
    if (!c.written.empty()) {
      std::string bytes = quiltest::ReadFile(c.written);
      EXPECT_EQ(bytes.substr(0, std::strlen(c.starts)), c.starts) << c.written;
      // A character job carries the text itself, in the program's code page; a graphic job holds
      // just its picture, so it is not searched.
      if (c.variant == 1) EXPECT_NE(bytes.find("Zażółć gęślą jaźń"_cp), std::string::npos);
    }
    std::string lp = quiltest::ReadFile(dir->file("lp.log"));
    // `lp` may be called only when there is a printer and the output was not switched to disk;
    // otherwise the log must be empty.
    if (c.printers.empty() || c.toDisk) {
      EXPECT_TRUE(lp.empty()) << lp;
    } else {
      EXPECT_NE(lp.find("-d Biuro"), std::string::npos) << lp;
    }
    if (c.variant == 1 && c.printers.empty()) {
      // The spool file named by the box is the job.
      std::string named = boxes[0].substr(boxes[0].find('\n') + 1);
      EXPECT_NE(quiltest::ReadFile(named).find("Zażółć gęślą jaźń"_cp), std::string::npos) << named;
    }
    platform::HeadlessClearScript();
  }
}

}  // namespace
