// The printouts of the goods register: the inventory sheet by purchase and
// by sale A prices on a print file against golden files (items without
// stock left out with consecutive line numbers, a six-line name on a new
// page, the exempt and out-of-scope VAT columns) with its totals equal to
// the sum of the printed lines as an independent dbfread script computes
// them; the group list's work table with its group and grand totals; and
// the list's value in "Wartość spisu".
#include "common/goods/inventory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/goods/goods_prices.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "modules/vat/goods/goods_catalogue.h"
#include "tests/common/goods/goods_fixture.h"
#include "tests/env/print/print_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace goodstest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// SheetDialog copies this page length into Printer.rows. SetUp puts it back to 66, so a test that
// wants short pages sets it after SetUp and before it prints.
int g_rows = 66;

// Stands in for the print settings dialog. TestDialog runs first and its return code is passed on;
// the Printer fields are written after it, so whatever it leaves there cannot change the page
// length, margin or copies the golden files depend on.
int SheetDialog(void* t, const char* r, const char* title, int w, int flags) {
  printtest::g_setup = printtest::Setup{};
  int rc = printtest::TestDialog(t, r, title, w, flags);
  Printer.rows = g_rows;
  Printer.topMargin = 0;
  Printer.copies = 0;
  // EnvCurrent can give null, in which case there is no counter of remaining copies to clear.
  if (Environment* env = EnvCurrent()) env->copiesLeft = 0;
  return rc;
}

// Compares with a golden file of tests/common/goods/golden
// (QUIL_UPDATE_GOLDEN=1 writes it).
void ExpectGolden(const std::string& name, const std::string& bytes) {
  printtest::ExpectGoldenIn("tests/common/goods/golden", name, bytes);
}

// Fixture for tests that print into a spool folder of their own. SetUp redirects the print job
// there and fixes the firm's names, a test prints, TakeSpool fetches the bytes, and Check gives
// the figures of the independent script to hold against them.
class InventoryPrints : public GoodsScreen {
 protected:
  void SetUp() override {
    GoodsScreen::SetUp();
    // g_rows outlives a single test, so the 26 rows set by the purchase sheet test would otherwise
    // carry over to the next one.
    g_rows = 66;
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(SheetDialog);
    std::snprintf(env->firmName1, sizeof env->firmName1, "%s", "Firma Testowa");
    std::snprintf(env->firmName2, sizeof env->firmName2, "%s", "Jan Kowalski");
    DbfTable* payer = TaxpayerRecord();
    ASSERT_NE(payer, nullptr);
    // The names go both into env above and into the taxpayer record here, with fixed texts in both
    // places, so a printout shows the same firm whichever of the two it reads.
    f4assign(BoundField(&TaxpayerBinding, "NA1"), "Firma Testowa");
    f4assign(BoundField(&TaxpayerBinding, "NA2"), "Jan Kowalski");
    d4write(payer, 1);
    d4close(payer);
    // The table has just been closed; clearing the binding keeps later code from using the dead
    // handle.
    TaxpayerBinding.table = nullptr;
    // Puts the goods table in code order, which the expected line numbers rely on (A1, C1, C2, D1,
    // E1 and so on).
    d4tag_select(t, GoodsBinding.tags[kTagCode]);
  }
  // The printer is shut down while its settings still stand; then the dialog hook and the job
  // settings are cleared, so that nothing set here reaches another fixture. The base class closes
  // its own things last.
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    GoodsScreen::TearDown();
  }
  // The print file of the last job (and the spool emptied).
  std::string TakeSpool() {
    // Stays empty when the folder is missing or has no file: the error_code overload then yields
    // an end iterator instead of throwing. With several files each is removed and the one visited
    // last is returned, so a test calls this after every job it wants to see.
    std::string found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir->file("spool"), ec)) {
      found = quiltest::ReadFile(e.path().string());
      std::filesystem::remove(e.path());
    }
    return found;
  }
  // Runs the script with args pasted into a shell command, so callers put paths in single quotes
  // themselves. Error output is merged in, which lets a Python traceback appear in the failure
  // message. One trailing newline is cut off; a caller comparing whole lines has to add it back.
  std::string Check(const std::string& args) {
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 '" + std::string(QUIL_SOURCE_DIR) +
                                "/tests/common/goods/inventory_check.py' " + args + " 2>&1",
                            &out),
              0)
        << out;
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // Nine items, of which seven have a positive stock: B1 has none and B2 is negative. D1 carries
  // five further name lines, six in all. E1 to E3 test the rounding: printed as 0.34 each they add
  // up to 1.02, whereas the unrounded sum would be 1.005.
  void AddStock() {
    Add({.code = "A1", .name = "Kawa", .ilo = 3, .czn = 10.1234, .czb = 12.4518, .csn = 15, .csb = 18.45});
    Add({.code = "B1", .name = "Chleb", .ilo = 0, .czn = 2, .czb = 2.16, .csn = 3, .csb = 3.24});
    Add({.code = "B2", .name = "Mleko", .ilo = -2, .czn = 2, .czb = 2.16, .csn = 3, .csb = 3.24});
    // The exempt case, printed as "ZW" in the VAT column; the item after it, with kind 7, is the
    // out-of-scope one, printed as "n.pod.". Net and gross are equal in both because no tax is
    // added.
    Add({.code = "C1", .name = "Ksiazka", .ilo = 1.5, .czn = 20, .czb = 20, .csn = 30, .csb = 30, .vzs = 0,
         .vss = 0, .vatKind = 4});
    Add({.code = "C2", .name = "Poza zakresem", .ilo = 2, .czn = 7, .czb = 7, .csn = 9, .csb = 9, .vzs = 0,
         .vss = 0, .vatKind = 7});
    Add({.code = "D1", .name = "Zestaw", .ilo = 1, .czn = 100, .czb = 123, .csn = 150, .csb = 184.5,
         .more = {"linia 2", "linia 3", "linia 4", "linia 5", "linia 6"}});
    // Three lines of half a grosz: each is printed rounded up, and the
    // total must be theirs.
    for (const char* code : {"E1", "E2", "E3"})
      Add({.code = code, .name = "Drobiazg", .ilo = 1, .czn = 0.335, .czb = 0.335, .csn = 0.335, .csb = 0.335,
           .vzs = 0, .vss = 0, .vatKind = 4});
  }
  // Commission and dates for a sheet printed without the entry window. Texts are padded to 40
  // characters, also the two unused members, and dates are year, month, day without separators.
  // The 'N' in printZero leaves out items without stock.
  InventorySettings Settings() {
    InventorySettings s{};
    std::snprintf(s.members[0], sizeof s.members[0], "%-40s", "Jan Nowak");
    std::snprintf(s.members[1], sizeof s.members[1], "%-40s", "Anna Kowalska");
    std::snprintf(s.members[2], sizeof s.members[2], "%-40s", "");
    std::snprintf(s.members[3], sizeof s.members[3], "%-40s", "");
    std::snprintf(s.startDate, sizeof s.startDate, "20251231");
    std::snprintf(s.endDate, sizeof s.endDate, "20251231");
    s.printZero[0] = 'N';
    return s;
  }
  // The totals as the sheet prints them: net at 93, VAT at 105, gross at 117.
  static std::string TotalsText(const std::string& check) {
    // The script answers "count net VAT gross"; the count is read just to get past it. Fields of
    // 11 characters with one blank between them give the column positions: 93 + 12 = 105 and 105 +
    // 12 = 117.
    std::istringstream in(check);
    int count;
    double net, vat, gross;
    in >> count >> net >> vat >> gross;
    char text[64];
    std::snprintf(text, sizeof text, "%11.2f %11.2f %11.2f", net, vat, gross);
    return text;
  }
};

TEST_F(InventoryPrints, TheSheetByPurchasePricesMatchesItsGoldenFileAndItsTotals) {
  AddStock();
  // A short page, so that the sheet must break before D1 with its six name lines.
  g_rows = 26;
  InventorySettings s = Settings();
  // The 1 chooses purchase prices, as the heading checked below shows. With a null list and a
  // count of 0 the whole table is taken.
  ASSERT_EQ(PrintInventorySheet(&s, 1, nullptr, 0), 0);
  std::string sheet = TakeSpool();
  ExpectGolden("inventory_sheet_purchase.prn", sheet);
  std::string check = Check("sheet '" + GoodsFile() + "' 1 N");
  // The script's own count of lines comes first in its answer: nine items less the two without a
  // positive stock.
  EXPECT_EQ(check.substr(0, 2), "7 ");
  EXPECT_NE(sheet.find(TotalsText(check)), std::string::npos) << check;
  // The settings are written back to: after printing, lineNumber holds the number of the last
  // line.
  EXPECT_EQ(s.lineNumber, 7);
  // Left out: no stock and a negative stock; the numbers run on.
  EXPECT_EQ(sheet.find("Chleb"), std::string::npos);
  EXPECT_EQ(sheet.find("Mleko"), std::string::npos);
  // Numbers are right-aligned in five places. The three items named Drobiazg take 5, 6 and 7, so
  // finding 7 on the last one shows that the gaps left by B1 and B2 use up no numbers.
  for (const char* line : {"    1 Kawa", "    2 Ksiazka", "    3 Poza zakresem", "    4 Zestaw", "    7 Drobiazg"})
    EXPECT_NE(sheet.find(line), std::string::npos) << line;
  EXPECT_NE(sheet.find(" ZW   "), std::string::npos);
  EXPECT_NE(sheet.find("n.pod."), std::string::npos);
  // The six-line name does not fit the first page's rest: a form feed and
  // the second page's head come before it.
  std::size_t zestaw = sheet.find("    4 Zestaw");
  // Searching backwards from item 4 gives the nearest form feed before it. The checks that follow
  // want the head of page 2 between that feed and item 4, and item 3 ahead of the feed, which pins
  // the break to exactly this place.
  std::size_t feed = sheet.rfind('\f', zestaw);
  ASSERT_NE(feed, std::string::npos);
  EXPECT_NE(sheet.substr(feed, zestaw - feed).find("str.   2"), std::string::npos);
  EXPECT_NE(sheet.find("    3 Poza zakresem"), std::string::npos);
  EXPECT_LT(sheet.find("    3 Poza zakresem"), feed);
  EXPECT_NE(sheet.find("SPIS Z NATURY wg cen ZAKUPU"), std::string::npos);
}

TEST_F(InventoryPrints, TheSheetBySalePricesAMatchesItsGoldenFileAndItsTotals) {
  AddStock();
  InventorySettings s = Settings();
  ASSERT_EQ(PrintInventorySheet(&s, 2, nullptr, 0), 0);
  std::string sheet = TakeSpool();
  ExpectGolden("inventory_sheet_sale_a.prn", sheet);
  EXPECT_NE(sheet.find(TotalsText(Check("sheet '" + GoodsFile() + "' 2 N"))), std::string::npos);
  // With the zero option every item is printed.
  s.printZero[0] = 'T';
  // The same settings object is used again, still holding the line number of the first run.
  ASSERT_EQ(PrintInventorySheet(&s, 2, nullptr, 0), 0);
  sheet = TakeSpool();
  // All nine items are now counted. Numbering starts anew with each sheet; had it run on from the
  // first one, the value would be higher.
  EXPECT_EQ(s.lineNumber, 9);
  EXPECT_NE(sheet.find(TotalsText(Check("sheet '" + GoodsFile() + "' 2 T"))), std::string::npos);
}

// Follows the work table from reserving its files to deleting them. Codes are grouped by their
// first three characters, so ABC1 and ABC2 share a group and X stands alone, padded to "X  ***". A
// further item of a group shows blanks in place of the shared characters: "   2" for ABC2.
TEST_F(InventoryPrints, TheGroupListSumsEachGroupAndTheWholeList) {
  for (auto [code, wzn, wsn] : {std::tuple{"ABC1", 10.0, 20.0}, std::tuple{"ABC2", 1.5, 2.5},
                                std::tuple{"ABD1", 7.0, 9.0}, std::tuple{"X", 3.0, 4.0}}) {
    Add({.code = code, .name = "Towar"});
    Go(code);
    // The values are written straight into the record instead of coming from quantity and price,
    // so the expected sums depend on nothing but these numbers.
    f4assign_double(G(kWzn), wzn);
    f4assign_double(G(kWsn), wsn);
    d4write(t, d4recno(t));
  }
  // The script reads the table's file from another process, so the changes have to be on disk
  // before it runs.
  d4flush(t);
  ASSERT_EQ(ReserveGoodsWorkFiles(), 0);
  ASSERT_EQ(CreateGoodsWorkTable(), 0);
  ASSERT_EQ(BuildGoodsGroupList(nullptr, 0), 0);
  DbfTable* w = GoodsWorkBinding.table;
  std::vector<std::string> lines, sums;
  for (int32_t r = 1; r <= d4reccount(w); ++r) {
    ASSERT_EQ(d4go(w, r), 0);
    // Field pointers lead into the record buffer, where texts are padded with blanks and not ended
    // by a zero byte, hence the explicit lengths.
    std::string code(f4ptr(GoodsWorkBinding.fields[kKod]), 18), name(f4ptr(GoodsWorkBinding.fields[kNa1]), 12);
    while (!code.empty() && code.back() == ' ') code.pop_back();
    char line[96];
    std::snprintf(line, sizeof line, "%ld|%s|%s", f4long(GoodsWorkBinding.fields[kLpo]), code.c_str(), name.c_str());
    lines.push_back(line);
    // A leading blank in the name marks a sum line (" Suma grupy", " RAZEM"); item names here
    // begin with a letter. For ABC the sums are 10 + 1.5 = 11.50 and 20 + 2.5 = 22.50, and the
    // grand totals are 21.50 and 35.50.
    if (name[0] == ' ') {
      std::snprintf(line, sizeof line, "%s|%.2f|%.2f", code.c_str(), f4double(GoodsWorkBinding.fields[kWzn]),
                    f4double(GoodsWorkBinding.fields[kWsn]));
      sums.push_back(line);
    }
  }
  // The table is closed and unbound before its files are deleted.
  d4close(w);
  GoodsWorkBinding.table = nullptr;
  DeleteGoodsWorkFiles();
  // Sum lines carry the number 0 and do not advance the numbering, so ABD1 gets 3 directly after
  // the sum of ABC.
  EXPECT_EQ(lines, (std::vector<std::string>{"1|ABC1|Towar       ", "2|   2|Towar       ", "0|ABC***| Suma grupy ",
                                             "3|ABD1|Towar       ", "0|ABD***| Suma grupy ", "4|X|Towar       ",
                                             "0|X  ***| Suma grupy ",
                                             "0|******************| RAZEM      "}));
  std::ostringstream expected;
  for (const std::string& s : sums) expected << s << "\n";
  // Check has cut the last newline, while the text built here ends every line with one.
  EXPECT_EQ(expected.str(), Check("groups '" + GoodsFile() + "'") + "\n");
}

TEST_F(InventoryPrints, TheGroupListIsPrintedWithItsGroupLines) {
  for (auto [code, wzn, wsn] : {std::tuple{"ABC1", 10.0, 20.0}, std::tuple{"ABC2", 1.5, 2.5},
                                std::tuple{"ABD1", 7.0, 9.0}}) {
    Add({.code = code, .name = "Towar", .ilo = 1, .czn = wzn, .csn = wsn});
    Go(code);
    f4assign_double(G(kWzn), wzn);
    f4assign_double(G(kWsn), wsn);
    d4write(t, d4recno(t));
  }
  d4flush(t);
  // Keys are queued ahead of the call, because GoodsPrintItem reads them while it runs. Clearing
  // the script before and after keeps stray keys from getting into this job or the next.
  platform::HeadlessClearScript();
  Key(kKeyF2);
  for (int i = 0; i < 4; ++i) Key('T', 100);
  ASSERT_EQ(GoodsPrintItem(1), 0);
  platform::HeadlessClearScript();
  std::string list = TakeSpool();
  ExpectGolden("goods_group_list.prn", list);
  for (const char* text : {"ABC***", " Suma grupy ", "ABD***", "******************", " RAZEM "})
    EXPECT_NE(list.find(text), std::string::npos) << text;
  // Each group's sums and the totals as the independent script adds them.
  std::istringstream groups(Check("groups '" + GoodsFile() + "'"));
  int lines = 0;
  // A line reads code|value|value, so the first and the last bar enclose the first amount and the
  // second one follows the last bar.
  for (std::string line; std::getline(groups, line); ++lines) {
    std::size_t a = line.find('|'), b = line.rfind('|');
    for (const std::string& amount : {line.substr(a + 1, b - a - 1), line.substr(b + 1)})
      EXPECT_NE(list.find(" " + amount + "|"), std::string::npos) << line;
  }
  // Two groups and the grand total. Without this count an empty answer from the script would pass
  // the loop unnoticed.
  EXPECT_EQ(lines, 3);
  // The work files are gone and the goods table is free again.
  EXPECT_EQ(GoodsWorkBinding.table, nullptr);
  EXPECT_EQ(set_lock(t, -1), 0);
  // Gives back the lock that was taken just to prove it could be had.
  d4unlock(t);
}

TEST_F(InventoryPrints, TheTabulogramOfTheRegisterSumsItsValueColumns) {
  Add({.code = "A1", .name = "Kawa", .ilo = 2, .czn = 10, .czb = 12.3});
  Add({.code = "B1", .name = "Herbata", .ilo = 1, .czn = 5, .czb = 6.15});
  // Fills the value columns from quantity and price before they are printed: 2 x 10 = 20.00 and 1
  // x 5 = 5.00.
  ASSERT_EQ(RecalcGoods(nullptr, 0), 0);
  platform::HeadlessClearScript();
  Key('r');
  Key('t');
  Key(kKeyF2);
  for (int i = 0; i < 4; ++i) Key('T', 100);
  Key(kKeyEsc, 200);
  Key(kKeyEsc, 200);
  Key(kKeyEsc, 200);
  RunVatGoodsRegister();
  platform::HeadlessClearScript();
  std::string list = TakeSpool();
  ExpectGolden("goods_tabulogram.prn", list);
  EXPECT_NE(list.find("Spis towar"), std::string::npos);
  // The purchase values are summed: 20.00 + 5.00.
  EXPECT_NE(list.find(" 25.00|"), std::string::npos) << list;
}

TEST_F(InventoryPrints, TheExportWritesTheListedGoodsIntoATableDbfreadReads) {
  Add({.code = "A1", .name = "Kawa", .ilo = 2, .czn = 10, .czb = 12.3, .csn = 15, .csb = 18.45});
  // Has no sale prices, which must come out as 0.0 in the exported rows.
  Add({.code = "B1", .name = "Herbata", .ilo = 1, .czn = 5, .czb = 6.15});
  platform::HeadlessClearScript();
  Key('e');
  Key(kKeyF2);     // the filters accepted
  Key(kKeyF2);     // the columns as offered
  Key(kKeyEnter);  // the file name offered
  Key(kKeyEsc, 200);
  RunVatGoodsRegister();
  platform::HeadlessClearScript();
  std::vector<std::string> rows = DbfRows(data + "/ExSpis.DBF", "KOD,NA1,CAN,CAB");
  EXPECT_EQ(rows, (std::vector<std::string>{"A1|Kawa|15.0|18.45", "B1|Herbata|0.0|0.0"}));
}

TEST_F(InventoryPrints, TheSheetFromTheMenuTakesTheCommissionAndThePriceBasis) {
  platform::HeadlessClearScript();
  // An empty list: the window, then the warning.
  Key('r');
  Key('s');
  // Four commission members, two dates and the question about items without stock make seven
  // fields to pass. On an empty list the warning follows at once, before any choice of prices.
  for (int i = 0; i < 7; ++i) Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc, 200);
  Key(kKeyEsc, 200);
  RunVatGoodsRegister();
  platform::HeadlessClearScript();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], " Brak pozycji !")) << Snapshots()[0];
  // The warning must end the job without leaving a print file.
  EXPECT_TRUE(TakeSpool().empty());

  Add({.code = "A1", .name = "Kawa", .ilo = 2, .czn = 10, .czb = 12.3, .csn = 15, .csb = 18.45});
  Key('r');
  Key('s');
  uitest::Type("Jan Nowak");
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);
  // Typed as day, month and two-digit year; the sheet must show 31-12-2025.
  uitest::Type("311225");
  Key(kKeyEnter);
  uitest::Type("311225");
  Key(kKeyEnter);
  Key(kKeyEnter);  // no items without stock
  Key(kKeyDown);   // " WYBIERZ ": by sale prices A
  Key(kKeyEnter);
  Key(kKeyEsc, 200);
  Key(kKeyEsc, 200);
  RunVatGoodsRegister();
  platform::HeadlessClearScript();
  std::string sheet = TakeSpool();
  EXPECT_NE(sheet.find("  1.Jan Nowak"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("SPIS Z NATURY wg cen SPRZEDA"), std::string::npos);
  EXPECT_NE(sheet.find("dn. 31-12-2025"), std::string::npos);
  EXPECT_NE(sheet.find("    1 Kawa"), std::string::npos);
  // Two pieces at sale price A: net 2 x 15 = 30.00, gross 2 x 18.45 = 36.90, and the VAT between
  // them 6.90.
  EXPECT_NE(sheet.find("      30.00        6.90       36.90"), std::string::npos);
}

TEST_F(InventoryPrints, TheValueOfTheListIsShownAndPrinted) {
  AddStock();
  // The list's value is added up from stored fields, so these are brought up to date first.
  ASSERT_EQ(RecalcGoods(nullptr, 0), 0);
  double sums[8];
  SumInventoryValue(nullptr, 0, sums);
  std::ostringstream mine;
  // Joins the eight sums with single blanks and two decimals, the form in which the script prints
  // its own, so one comparison covers them all and their order.
  for (int i = 0; i < 8; ++i) mine << (i ? " " : "") << std::fixed << std::setprecision(2) << sums[i];
  EXPECT_EQ(mine.str(), Check("value '" + GoodsFile() + "'"));
  // The picture is queued before F2, so it shows the window while it is still open.
  Snap();
  Key(kKeyF2);
  InventoryValueItem(0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Wartość spisu")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "wg cen sprzedaży typ A"));
  char purchase[32];
  std::snprintf(purchase, sizeof purchase, "%13.2f", sums[0]);
  EXPECT_TRUE(Shows(Snapshots()[0], purchase)) << purchase;
  ExpectGolden("inventory_value.prn", TakeSpool());
}

TEST_F(InventoryPrints, TheExchangeTableIsMadeInTheFolderWithTheGoodsLayoutAndItsCodeTag) {
  std::string folder = dir->file("exchange");
  std::filesystem::create_directory(folder);
  // Import finds nothing yet; export makes the table and its index.
  EXPECT_EQ(OpenInventoryExchangeTable(0, (folder + "/").c_str()), -1);
  ASSERT_EQ(OpenInventoryExchangeTable(1, (folder + "/").c_str()), 0);
  EXPECT_EQ(ActivateInventoryExchangeFields(), 0);
  // Every open table is closed here, the goods table among them, so its binding is cleared as
  // well. The files are then read by Python and opened again below.
  d4close_all(s);
  GoodsBinding.table = nullptr;
  std::string out;
  ASSERT_EQ(quiltest::Run("/usr/bin/python3 -c \"import dbfread; t = dbfread.DBF('" + folder +
                              "/Q5SPISEX.DBF'); print(len(t.field_names), t.field_names[2], len(t))\"",
                          &out),
            0)
      << out;
  // 58 fields, the third being KOD, and no records: the layout is made without copying goods.
  EXPECT_EQ(out, "58 KOD 0\n");
  EXPECT_TRUE(std::filesystem::exists(folder + "/Q5SPISEX.MDX"));
  // The same import call that failed at the start succeeds once the table exists.
  EXPECT_EQ(OpenInventoryExchangeTable(0, (folder + "/").c_str()), 0);
}

}  // namespace
