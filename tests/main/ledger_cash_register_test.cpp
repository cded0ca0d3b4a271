// The ledger's cash-method register: the print of " Drukuj ", " Ewid. kasa "
// run through the ledger browse on the headless screen over a firm folder
// of its own.  Only the cash-method entries of the dates and the source
// chosen are printed, a cancelled entry's amounts stay blank, the totals
// equal a sum made by an independent reader of the ledger, and the browse
// has its own filter items again afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/cp_literal.h"
#include "main/ledger/ledger.h"
#include "main/ledger/ledger_menu.h"
#include "tests/common/ledger_fixture.h"
#include "tests/env/print/print_fixture.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

using ledgertest::Entry;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

int CashDialog(void* t, const char* r, const char* title, int w, int flags) {
  int rc = printtest::TestDialog(t, r, title, w, flags);
  Printer.columns = 160;
  Printer.copies = 0;
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  return rc;
}

// The cash-method fields of an entry (KAS, ZRK, the issue date, the amount
// due and the payment date).
struct Cash {
  const char* kas = "T";
  int source = kSourceSales;
  const char* issued = "";
  double due = 0;
  const char* paid = "";
};

class CashRegisterTest : public ledgertest::LedgerEntriesOn<maintest::MainScreen> {
 protected:
  void SetUp() override {
    MainScreen::SetUp();
    printtest::g_setup = printtest::Setup{};
    printtest::g_setup.orientation = 0;
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(CashDialog);
    savedRegister = RegisterOptions;
    MainOptions.workingYear = 2025;
    env->workingYear = 2025;
    env->userRecNo = 1;
    env->tabuInCurrentDir = 'T';
    env->copiesLeft = 0;
    std::snprintf(env->firmName1, sizeof env->firmName1, "%s", "Firma Testowa");
    env->firmName2[0] = 0;
    // The income tax under the cash method: the register's print item.
    RegisterOptions = RegisterOptionsRecord{};
    RegisterOptions.option15 = 1;
    RegisterOptions.cashMethodIncome = 'T';
    ASSERT_EQ(SaveRegisterOptions(), 0);
    uitest::DeskWindow();
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    RegisterOptions = savedRegister;
    MainScreen::TearDown();
  }

  void AddCash(const Entry& e, const Cash& c) {
    Add(e);
    DbfTable* t = LedgerBinding.table;
    f4assign(BoundField(&LedgerBinding, "KAS"), c.kas);
    f4assign_long(BoundField(&LedgerBinding, "ZRK"), c.source);
    if (*c.issued) f4assign(BoundField(&LedgerBinding, "DWF"), c.issued);
    if (c.due) f4assign_double(BoundField(&LedgerBinding, "KNF"), c.due);
    if (*c.paid) f4assign(BoundField(&LedgerBinding, "DNF"), c.paid);
    ASSERT_EQ(d4write(t, d4recno(t)), 0);
    ASSERT_EQ(d4flush(t), 0);
  }

  // The ledger of the tests: three entries fit the choice of February and
  // March from sales (one of them cancelled); the others fall out by date,
  // by method or by source.
  void AddLedger() {
    OpenLedger(2025);
    AddCash({.date = "20250115", .num = "FV 1/01", .na = {"Przed okresem"}, .psp = 100}, {.due = 100});
    AddCash({.date = "20250210", .num = "FV 2/02", .na = {"Alfa", "Oddział Kraków"_cp}, .psp = 200, .pop = 50},
            {.issued = "20250203", .due = 250, .paid = "20250210"});
    AddCash({.date = "20250220", .num = "FV 3/02", .na = {"Memoriałowa"_cp}, .psp = 300}, {.kas = "N", .due = 300});
    AddCash({.date = "20250305", .num = "FZ 4/03", .na = {"Zakupy"}, .zak = 40},
            {.source = kSourcePurchases, .due = 40});
    AddCash({.date = "20250310", .num = "FV 5/03", .na = {"Anulowana"}, .psp = 999, .anu = "A"},
            {.issued = "20250301", .due = 999});
    AddCash({.date = "20250315", .num = "FP 6/03", .na = {"Pomocnicza"}, .psp = 70},
            {.source = kSourceSecondarySales, .due = 70});
    AddCash({.date = "20250320", .num = "FV 7/03", .na = {"Beta"}, .psp = 5.25, .zak = 1.10}, {.due = 5.25});
    AddCash({.date = "20250410", .num = "FV 8/04", .na = {"Po okresie"}, .psp = 11}, {.due = 11});
    d4close_all(s);
  }

  // The job's stream without the printer's control sequences, as UTF-8.
  std::string Printed() {
    std::string raw;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir->file("spool"), ec))
      raw += quiltest::ReadFile(e.path().string());
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      char c = raw[i];
      if (c == '\033') {
        ++i;
        continue;
      }
      if (c == '\x12' || c == '\x0F' || c == '\r' || c == '\f') continue;
      out += c;
    }
    return quiltest::Utf8(out.c_str());
  }

  // The expected printed rows and totals by an independent reader of the
  // ledger: "NUM|sales|purchases" of each entry the choice keeps (blank
  // amounts when cancelled), then "SUM|due|sales|purchases".
  std::vector<std::string> Expected(const std::string& from, const std::string& to, int source) {
    const std::string script = dir->file("cash.py");
    quiltest::WriteFile(script,
                        "import sys, datetime, dbfread\n"
                        "t = dbfread.DBF(sys.argv[1], encoding='latin-1')\n"
                        "lo = datetime.date.fromisoformat(sys.argv[2]); hi = datetime.date.fromisoformat(sys.argv[3])\n"
                        "src = int(sys.argv[4])\n"
                        "due = sales = buys = 0\n"
                        "rows = []\n"
                        "for r in t:\n"
                        "    if r['KAS'] != 'T' or not (lo <= r['DAT'] <= hi) or int(r['ZRK'] or 0) != src: continue\n"
                        "    n = lambda f: r[f] or 0\n"
                        "    due += n('KNF')\n"
                        "    if r['ANU'] == 'A':\n"
                        "        rows.append('%s||' % r['NUM'].rstrip()); continue\n"
                        "    s = n('PSP') + n('POP'); b = n('ZAK') + n('UBO') + n('WYN') + n('INN')\n"
                        "    sales += s; buys += b\n"
                        "    rows.append('%s|%.2f|%.2f' % (r['NUM'].rstrip(), s, b))\n"
                        "for x in rows: print('>' + x)\n"
                        "print('>SUM|%.2f|%.2f|%.2f' % (due, sales, buys))\n");
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + LedgerFile() + "' " + from + " " + to + " " +
                                std::to_string(source),
                            &out),
              0)
        << out;
    std::vector<std::string> rows;
    for (const std::string& line : screentest::Lines(out))
      if (!line.empty() && line[0] == '>') rows.push_back(line.substr(1));
    return rows;
  }

  void Run() {
    EXPECT_EQ(LedgerMenuItem(), 0);
    platform::HeadlessClearScript();
  }
  std::string AllShots() const {
    std::string all = ui->all() + "\n----\n";
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }

  RegisterOptionsRecord savedRegister{};
};

// The amount as the report prints it (blank-grouped thousands).
std::string Amount(const std::string& plain) {
  std::string integer = plain.substr(0, plain.find('.')), out;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) out += ' ';
    out += integer[i];
  }
  return out + plain.substr(plain.find('.'));
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (;;) {
    std::size_t bar = s.find('|', at);
    parts.push_back(s.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) return parts;
    at = bar + 1;
  }
}

// The printed line of the document number, or "".
std::string LineOf(const std::string& printed, const std::string& number) {
  std::size_t at = printed.find("|" + number);
  if (at == std::string::npos) return {};
  std::size_t start = printed.rfind('\n', at);
  start = start == std::string::npos ? 0 : start + 1;
  return printed.substr(start, printed.find('\n', at) - start);
}

TEST_F(CashRegisterTest, PrintsTheCashEntriesOfTheChosenDatesAndSourceAndRestoresTheBrowseFilters) {
  AddLedger();
  // " Drukuj ", " Ewid. kasa ": the register's filter window; the dates
  // from 1 February to 31 March, the first source ("1. SPRZEDAŻ"), stored
  // with F2; the column choice printed with F2.
  Key('r');
  Key('e');
  Snap();
  Key(kKeyEnter);
  Type("010225");
  Key(kKeyEnter);
  Key(kKeyDown);
  Key(kKeyEnter);
  Type("310325");
  Key(kKeyEnter);
  Key(kKeyDown);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Snap(50);
  Key(kKeyF2, 50);
  // Back in the browse (Esc leaves the print menu): the filter window
  // shows the browse's own items.
  Key(kKeyEsc, 50);
  Key('f');
  Snap();
  Key(kKeyEsc);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  ASSERT_GE(Snapshots().size(), 5u) << AllShots() << Printed();

  // The register's window: dates and source, no cash-method line.
  const std::string& window = Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(window, "od dnia........")) << window;
  EXPECT_TRUE(maintest::Shows(window, "źródło księg...")) << window;
  EXPECT_FALSE(maintest::Shows(window, "metoda kasowa")) << window;
  EXPECT_FALSE(maintest::Shows(window, "kontrahent")) << window;

  std::string printed = Printed();
  std::vector<std::string> expected = Expected("2025-02-01", "2025-03-31", kSourceSales);
  ASSERT_EQ(expected.size(), 4u);
  // The subtitle: the filter status of the dates and the source.
  EXPECT_TRUE(maintest::Shows(printed, " od:01-02-2025 do:31-03-2025 źródło:SPRZEDAŻ")) << printed;
  for (const char* heading : {"należność", "zapłaty", "sprzedaż", "zakupy", "nazwa"})
    EXPECT_TRUE(maintest::Shows(printed, heading)) << heading << "\n" << printed;
  // Exactly the entries kept by the independent reader.
  for (const char* absent : {"FV 1/01", "FV 3/02", "FZ 4/03", "FP 6/03", "FV 8/04"})
    EXPECT_FALSE(maintest::Shows(printed, absent)) << absent << "\n" << printed;
  for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
    std::vector<std::string> row = Split(expected[i]);
    std::string line = LineOf(printed, row[0]);
    ASSERT_FALSE(line.empty()) << row[0] << "\n" << printed;
    if (row[1].empty()) {
      // The cancelled entry: its amount due is printed, its book amounts not.
      EXPECT_FALSE(maintest::Shows(line, "|     999.00|")) << line;
    } else {
      EXPECT_TRUE(maintest::Shows(line, Amount(row[1]) + "|")) << row[1] << "\n" << line;
    }
  }
  // The full dates of the cells, blank for an empty one.
  std::string alfa = LineOf(printed, "FV 2/02");
  EXPECT_TRUE(maintest::Shows(alfa, "03-02-2025")) << alfa;
  EXPECT_TRUE(maintest::Shows(alfa, "10-02-2025")) << alfa;
  std::string beta = LineOf(printed, "FV 7/03");
  EXPECT_EQ(beta.find("-2025", 0), beta.find("20-03-2025")) << beta;
  // The totals line equals the reader's sums.
  std::vector<std::string> sums = Split(expected.back());
  std::size_t total = printed.find("RAZEM");
  ASSERT_NE(total, std::string::npos) << printed;
  std::string totals = printed.substr(total);
  for (int i = 1; i <= 3; ++i) {
    if (sums[static_cast<std::size_t>(i)] == "0.00") continue;
    EXPECT_TRUE(maintest::Shows(totals, Amount(sums[static_cast<std::size_t>(i)]) + "|"))
        << sums[static_cast<std::size_t>(i)] << "\n" << totals;
  }
  EXPECT_TRUE(maintest::Shows(totals, "1 254.25|")) << totals;
  EXPECT_TRUE(maintest::Shows(totals, "255.25|")) << totals;

  // Afterwards the browse's own filter items, none of them on.
  const std::string& own = Snapshots()[3];
  EXPECT_TRUE(maintest::Shows(own, "kontrahent.....")) << own;
  EXPECT_TRUE(maintest::Shows(own, "metoda kasowa..")) << own;
  const std::string& list = Snapshots()[4];
  EXPECT_FALSE(maintest::Shows(list, "FILTR !!!")) << list;
  // Nothing was written into the ledger: the cancelled entry keeps its amount.
  EXPECT_EQ(DbfRows(LedgerFile(), "NUM,PSP,ANU")[4], "FV 5/03|999.0|A");
}

}  // namespace
