// The ledger browse and its entry form on the headless screen, over a firm
// folder of its own; the numbering of two stations appending at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/ledger/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/print/page_file.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "main/ledger/ledger.h"
#include "main/ledger/ledger_entry.h"
#include "main/ledger/ledger_menu.h"
#include "tests/main/ledger_screen_fixture.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

using ledgerscreen::LedgerScreenTest;

// ---- adding through the browse -------------------------------------------------------------

TEST_F(LedgerScreenTest, EntryWithContractorFromTheCardFileIsAddedNumberedAndShown) {
  AddContractor("ABC", "Hurtownia Alfa Spółka z ograniczoną odpowiedzialnością w Krakowie"_cp, "30-001", "Kraków"_cp,
                "ul. Długa 5"_cp, "Sprzedaż towarów"_cp);
  AddEntry(1, "20250305", "FV 1");
  // " Dopisz ": status skipped, month 3, day 20, number, the code "ABC"
  // that copies the card; the address lines pass by themselves, the cursor
  // stops at the second street line; F2 saves, the paid entry goes to the
  // cash book ("Dopisano do kasy."), Esc on the next form, a look at the
  // browse and Esc.
  Key('d');
  TypeEntry("03", "20", "FV 2", "ABC");
  Key(kKeyEnter);  // the second street line
  Key(kKeyEnter);  // the description from the card
  Key(kKeyEnter);  // its second line
  Key(kKeyEnter);  // no account
  Type("100");
  Key(kKeyF2);
  Box();  // "Dopisano do kasy."

  Key(kKeyEsc);
  Snap();
  Key(kKeyEsc);
  Run();
  auto rows = Read(LedgerFile(), "LPO,DAT,NUM,NA1,NA2,MIA,UL1,OP1,ZAP,REC,PSP");
  ASSERT_EQ(rows.size(), 2u) << AllShots();
  EXPECT_EQ(rows[1], AsRead("2|2025-03-20|FV 2|Hurtownia Alfa Spółka z ograniczoną|odpowiedzialnością w Krakowie|"
                            "30-001 Kraków|ul. Długa 5|Sprzedaż towarów|T|2|100.0"));
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_NE(Snapshots().back().find("FV 2"), std::string::npos) << Snapshots().back();
  EXPECT_NE(Snapshots().back().find("Księga przychodów i rozchodów 2025"), std::string::npos) << Snapshots().back();
  // The cash book got the receipt of the paid entry.
  auto cash = Read(firm + "/Q5KASA.DBF", "TYP,KWO,DOK,TYZ,REK");
  ASSERT_EQ(cash.size(), 1u) << AllShots();
  EXPECT_EQ(cash[0], "1|100.0|FV 2|3|2");
  EXPECT_TRUE(Said("Dopisano do kasy.")) << AllShots();
}

TEST_F(LedgerScreenTest, ContractorPickedFromTheListFillsTheEntryAndTheCursorStopsAtTheSecondStreetLine) {
  AddContractor("ALFA", "Alfa", "30-001", "Kraków"_cp, "Długa 5"_cp, "");
  // F4 in the name opens the card file's list; Enter takes the contractor.
  // The address lines accept themselves, so the next text typed lands in
  // the second street line; then the description and F2.
  Key('d');
  Type("01");
  Key(kKeyEnter);
  Type("05");
  Key(kKeyEnter);
  Type("FV 3");
  Key(kKeyEnter);
  Key(kKeyF4);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("lok. 2");
  Key(kKeyEnter);
  Type("Towary");
  Key(kKeyF2);     // no amount: nothing goes to the cash book
  Key(kKeyEsc);    // the next entry's form
  Key(kKeyEsc);
  Run();
  auto rows = Read(LedgerFile(), "NUM,NA1,NA2,MIA,UL1,UL2,OP1");
  ASSERT_EQ(rows.size(), 1u) << AllShots();
  EXPECT_EQ(rows[0], AsRead("FV 3|Alfa||30-001 Kraków|Długa 5|lok. 2|Towary"));
}

TEST_F(LedgerScreenTest, ServiceKeysActOnlyAfterF8AndMonthKeysMoveByMonth) {
  AddEntry(1, "20250105", "FV 1");
  AddEntry(2, "20250210", "FV 2");
  AddEntry(3, "20250312", "FV 3");
  // The browse starts at the last entry: "-" goes to February, "-" to
  // January, "+" back to February.  Alt+F10 does nothing until F8 has
  // shown "*"; then it asks, takes the month (March) and appends an empty
  // entry numbered 1 on its first day.
  Key('-');
  Key('-');
  Key('+');
  Snap();
  Key(0x7100);  // Alt+F10, still protected
  Key(kKeyF8);
  Snap();
  Key(0x7100);
  Box('T');     // " Czy dopisać pozycję ?"
  Key(kKeyEsc);
  Run();
  ASSERT_GE(Snapshots().size(), 2u);
  // The panel shows the current entry's document number; "*" marks the
  // service mode in the column-header row.
  auto panelNumber = [](const std::string& shot) {
    std::size_t at = shot.find("nr dok.");
    return at == std::string::npos ? std::string() : shot.substr(at, shot.find('\n', at) - at);
  };
  EXPECT_NE(panelNumber(Snapshots()[0]).find("FV 2"), std::string::npos) << Snapshots()[0] << "\n" << Snapshots()[1];
  EXPECT_EQ(Snapshots()[0].find("*│"), std::string::npos);
  // Every value of the panel ends within its window (nothing runs over into
  // the next row).
  EXPECT_EQ(Snapshots()[0].find("║0"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[0].find("towary i materiały       30.00  ║"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[1].find("*│"), std::string::npos) << Snapshots()[1];
  EXPECT_TRUE(Said("Czy dopisać pozycję ?")) << AllShots();
  // Without the environment's status line the month prompt answers 0: no
  // entry is appended.
  EXPECT_EQ(Read(LedgerFile(), "LPO").size(), 3u);
}

TEST_F(LedgerScreenTest, PostingOrderOfAnEntryWithRevenueAndCostsIsTwoDocuments) {
  AddEntry(4, "20250312", "FV 12");  // costs 30.00
  // The taxpayer's record, as the program menu leaves it.
  int goErrors = s->goErrors;
  s->goErrors = 0;
  OpenTaxpayerTable();
  s->goErrors = goErrors;
  ASSERT_NE(TaxpayerBinding.table, nullptr);
  ASSERT_EQ(d4append_start(TaxpayerBinding.table, 0), 0);
  d4blank(TaxpayerBinding.table);
  f4assign(BoundField(&TaxpayerBinding, "NA1"), "Firma Testowa");
  f4assign(BoundField(&TaxpayerBinding, "KOD"), "00-950");
  f4assign(BoundField(&TaxpayerBinding, "MIA"), "Warszawa");
  f4assign(BoundField(&TaxpayerBinding, "ULI"), "Prosta");
  f4assign(BoundField(&TaxpayerBinding, "NRD"), "1");
  ASSERT_EQ(d4append(TaxpayerBinding.table), 0);
  ASSERT_EQ(d4flush(TaxpayerBinding.table), 0);
  d4close_all(s);
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  ASSERT_EQ(d4go(LedgerTable(), 1), 0);
  f4assign_double(LedgerField(kLedgerPsp), 100);
  ASSERT_EQ(d4write(LedgerTable(), 1), 0);
  d4close_all(s);
  // " Drukuj ", " PK ": for each document the print settings (F2) and the
  // page editor (a look, then Esc).
  Key('r');
  Key('p');
  // (The settings window drops a key typed ahead: each F2 comes a moment
  // after the window opened.)
  for (int document = 0; document < 2; ++document) {
    Key(kKeyF2, 50);
    Snap();
    Key(kKeyEsc);
  }
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  // Two documents went through the page editor.
  for (const std::string& shot : Snapshots()) {
    EXPECT_NE(shot.find("POLECENIE KSIĘGOWANIA"), std::string::npos) << shot;
    EXPECT_NE(shot.find("Firma Testowa"), std::string::npos) << shot;
    EXPECT_NE(shot.find("00-950 Warszawa"), std::string::npos) << shot;
    EXPECT_NE(shot.find("Zaksięgować pod datą: 12-03-2025"), std::string::npos) << shot;
  }
  // The printout stored under the entry is the last one: the costs.
  PrintoutKey key{5, 1, 1, 0, 2025};
  PrintJob job{};
  ASSERT_EQ(PageFileOpenStored(&key, &job), 0);
  std::vector<char> text(130 * 26), bold(130 * 26);
  int width = 0, height = 0, feeds = 0, margin = 0;
  ASSERT_EQ(PageFileReadPage(1, text.data(), bold.data(), &width, &height, &feeds, &margin), 0);
  close_tmp_edit_file(nullptr, 1);
  ASSERT_EQ(width, 130);
  auto cell = [&](const std::vector<char>& layer, int row, int col, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      char a = layer[static_cast<std::size_t>(row * width + col + i)];
      out += a ? a : ' ';
    }
    return out;
  };
  std::string row17 = cell(text, 17, 0, 130) + "|" + cell(bold, 17, 0, 130);
  EXPECT_NE(row17.find("30.00"), std::string::npos) << row17;
  EXPECT_EQ(row17.find("100.00"), std::string::npos) << row17;
  EXPECT_NE(row17.find("FV 12"), std::string::npos) << row17;
}

TEST_F(LedgerScreenTest, MonthBeforeTheLastEntryDayBeforeItAndBlankNumberAreRefused) {
  AddEntry(1, "20250305", "FV 1");
  AddEntry(2, "20250310", "FV 2");
  // Month 2 is before the last entry's month; day 9 of March before its
  // day; a blank number stays; then Esc leaves the form and the browse.
  Key('d');
  Type("02");
  Key(kKeyEnter);
  Box();
  Type("03");
  Key(kKeyEnter);
  Type("09");
  Key(kKeyEnter);
  Box();
  Type("12");
  Key(kKeyEnter);
  Key(kKeyEnter);  // a blank document number
  Box();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Said("Nielegalny miesiąc !")) << AllShots();
  EXPECT_TRUE(Said("Wprowadzona data jest młodsza od ostatnio zapisanej.")) << AllShots();
  EXPECT_TRUE(Said("Pole nie może być puste.")) << AllShots();
  EXPECT_EQ(Read(LedgerFile(), "LPO").size(), 2u);
}

TEST_F(LedgerScreenTest, FormSavedWithF2BeforeTheNumberFieldIsNotAppendedWithoutANumber) {
  AddEntry(1, "20250105", "FV 1");
  // F2 in the month field: the number's field check never ran; the append
  // refuses the entry all the same, says it was not saved and gives the
  // form back as it was; Esc then gives it up.
  Key('d');
  Key(kKeyF2);
  Box();  // "Pole nie może być puste."
  Box();  // "Pozycja nie została zapisana."
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Said("Pole nie może być puste.")) << AllShots();
  EXPECT_TRUE(Said("Pozycja nie została zapisana.")) << AllShots();
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[2], "l.p.     2")) << Snapshots()[2];  // the form again
  EXPECT_EQ(Read(LedgerFile(), "LPO").size(), 1u);
}

// A key that lets another station's lock of the ledger go, in the middle
// of the keys typed.
DbfTable* g_holder = nullptr;
constexpr int kReleaseKey = 0x4500;
int ReleaseTheLedger(int, int) {
  d4unlock(g_holder);
  return 0;
}

TEST_F(LedgerScreenTest, AnEntryRefusedWhileAnotherStationHoldsTheLedgerIsKeptForTheNextF2) {
  AddEntry(1, "20250305", "FV 1");
  // Another station (an engine of its own) holds the whole ledger; this
  // one asks once and gives up the wait at once.
  EngineSettings other;
  d4init(&other);
  g_holder = d4open(&other, LedgerFile().c_str());
  ASSERT_NE(g_holder, nullptr);
  ASSERT_EQ(d4lock_file(g_holder), 0);
  s->lockAttempts = 1;
  g4set_key_to(kReleaseKey, ReleaseTheLedger);
  Key('d');
  Type("03");
  Key(kKeyEnter);
  Type("20");
  Key(kKeyEnter);
  Type("FV 2");
  Key(kKeyEnter);
  Type("Zakład Łódź");
  Key(kKeyF2);
  Box();             // "Pozycja nie została zapisana."
  Snap();            // the form as it was typed, its status list open
  Key(kReleaseKey);  // the other station is done
  Key(kKeyEnter);    // the status as it was
  Key(kKeyF2);       // saved now
  Key(kKeyEsc);      // the next entry's form
  Key(kKeyEsc);
  Run();
  g4set_key_to(kReleaseKey, nullptr);
  d4init_undo(&other);
  EXPECT_TRUE(Said("Pozycja nie została zapisana.")) << AllShots();
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "FV 2")) << Snapshots()[1];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Zakład Łódź")) << Snapshots()[1];
  auto rows = Read(LedgerFile(), "LPO,NUM,NA1");
  ASSERT_EQ(rows.size(), 2u) << AllShots();
  EXPECT_EQ(rows[1], AsRead("2|FV 2|Zakład Łódź"));
}

TEST_F(LedgerScreenTest, DateChecksFollowTheYearsCalendar) {
  struct Case {
    int day, month, year;
    int result;
  } cases[] = {{29, 2, 2025, -1}, {29, 2, 2024, 0}, {29, 2, 2000, 0}, {29, 2, 1900, -1},
               {31, 4, 2025, -1}, {30, 4, 2025, 0}, {0, 1, 2025, -1},  {1, 13, 2025, -1}};
  for (const Case& c : cases) {
    Snapshots().clear();
    if (c.result != 0) Box();
    EXPECT_EQ(ValidateEntryDate(c.day, c.month, c.year), c.result) << c.day << "-" << c.month << "-" << c.year;
    EXPECT_EQ(Said("Nielegalna data !"), c.result != 0) << AllShots();
  }
}

TEST_F(LedgerScreenTest, TwentyNinthOfFebruaryOf2025IsRefusedInTheForm) {
  AddEntry(1, "20250105", "FV 1");
  Key('d');
  Type("02");
  Key(kKeyEnter);
  Type("29");
  Key(kKeyEnter);
  Box();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Said("Nielegalna data !")) << AllShots();
  EXPECT_TRUE(Said("29-02-2025")) << AllShots();
  EXPECT_EQ(Read(LedgerFile(), "LPO").size(), 1u);
}

TEST_F(LedgerScreenTest, UnknownAccountIsRefusedAndAKnownOneIsStored) {
  AddAccount("101-0001", "Sprzedaż"_cp, 7);
  AddContractor("ABC", "Alfa", "30-001", "Kraków"_cp, "Długa 5"_cp, "Sprzedaż towarów"_cp);
  Key('d');
  TypeEntry("01", "05", "FV 9", "ABC");
  Key(kKeyEnter);  // the second street line
  Key(kKeyEnter);  // the description (from the card)
  Key(kKeyEnter);  // its second line
  Type("9999999");
  Key(kKeyEnter);
  Type("1010001");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  int refusals = 0;
  for (const auto& e : ui->shown) refusals += e.text.find("Niezdefiniowany numer konta!") != std::string::npos;
  EXPECT_EQ(refusals, 1) << AllShots();
  auto rows = Read(LedgerFile(), "NUM,KON");
  ASSERT_EQ(rows.size(), 1u) << AllShots();
  EXPECT_EQ(rows[0], "FV 9|7");
}

TEST_F(LedgerScreenTest, DuplicateDocumentNumberIsShownOnlyWhenTheOptionIsOnAndNotForPostedEntries) {
  struct Case {
    char option;
    int source;
    bool asked;
  } cases[] = {{'T', 0, true}, {'N', 0, false}, {'T', 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.option << " " << c.source);
    d4close_all(s);
    fs::remove(LedgerFile());
    fs::remove(firm + "/Q5DANE25.MDX");
    AddEntry(1, "20250105", "FV 7", c.source);
    MainOptions.checkLedgerNumbers = c.option;
    Snapshots().clear();
    Key('d');
    Type("01");
    Key(kKeyEnter);
    Type("10");
    Key(kKeyEnter);
    Type("FV 7");
    Key(kKeyEnter);
    if (c.asked) {
      Box();          // the entry with that number
      Box('T');       // "T": keep correcting the number
      Key(kKeyEnter); // the same number again
      Box();
      Box(kKeyEsc);   // Esc accepts the duplicate
    }
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    Run();
    EXPECT_EQ(Said("Wprowadzony numer: FV 7 już istnieje !"), c.asked) << AllShots();
    EXPECT_EQ(Said("Czy korygujesz numer dokumentu ?"), c.asked) << AllShots();
    if (c.asked) {
      EXPECT_TRUE(Said("l.p. 1    data zapisu: 05-01-2025")) << AllShots();
      EXPECT_TRUE(Said("Ilość zapisów z numerem: FV 7 - 1 .")) << AllShots();
      // Accepted, the cursor went on to the name.
      EXPECT_NE(Snapshots().back().find("FV 7"), std::string::npos);
    }
  }
}

TEST_F(LedgerScreenTest, NumberingStartsAtOneAndFollowsTheLastEntryOfTheMonthOrder) {
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  ASSERT_EQ(OpenLedgerTotalsTable(2025), 0);
  // Without a running browse the form's proposals refuse.
  EXPECT_EQ(PrepareNewLedgerEntry(), -1);
  EXPECT_EQ(NumberNewLedgerEntry(), 0);
  EXPECT_EQ(f4long(LedgerField(kLedgerLpo)), 1);
  EXPECT_EQ(f4long(LedgerField(kLedgerRec)), 1);
  d4close_all(s);
  // The last entry in month-and-number order decides, not the last record:
  // an entry of March numbered 7 written before one of January numbered 2.
  AddEntry(7, "20250301", "FV 7");
  AddEntry(2, "20250110", "FV 2");
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  d4blank(LedgerTable());
  EXPECT_EQ(NumberNewLedgerEntry(), 0);
  EXPECT_EQ(f4long(LedgerField(kLedgerLpo)), 8);
  EXPECT_EQ(f4long(LedgerField(kLedgerRec)), 3);
  // The record buffer is the new entry's, not the entry looked at.
  EXPECT_EQ(std::string(f4ptr(LedgerField(kLedgerNum)), 4), "    ");
}

TEST_F(LedgerScreenTest, QuarterOfAMonth) {
  for (auto [month, quarter] : {std::pair{1, 1}, {3, 1}, {4, 2}, {8, 3}, {9, 3}, {10, 4}, {12, 4}})
    EXPECT_EQ(QuarterOfMonth(month), quarter) << month;
}

// ---- two stations ------------------------------------------------------------------------------

TEST_F(LedgerScreenTest, TwoStationsAppendingAtOnceGetDistinctConsecutiveNumbers) {
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  ASSERT_EQ(OpenLedgerTotalsTable(2025), 0);
  d4close_all(s);
  const int kEach = 40;
  std::string program = fs::read_symlink("/proc/self/exe").parent_path().string() + "/ledgerappender";
  std::string command = "(" + program + " " + firm + " A " + std::to_string(kEach) + " & " + program + " " + firm +
                        " B " + std::to_string(kEach) + " & wait %1 && wait %2) 2>&1; echo rc=$?";
  std::string out;
  quiltest::Run("bash -c '" + command + "'", &out);
  auto rows = Read(LedgerFile(), "LPO,REC,NUM");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(2 * kEach)) << out;
  std::vector<long> numbers, recs;
  std::set<std::string> docs;
  for (const std::string& r : rows) {
    numbers.push_back(std::stol(r.substr(0, r.find('|'))));
    std::string rest = r.substr(r.find('|') + 1);
    recs.push_back(std::stol(rest.substr(0, rest.find('|'))));
    docs.insert(rest.substr(rest.find('|') + 1));
  }
  std::vector<long> expected(2 * kEach);
  for (int i = 0; i < 2 * kEach; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
  // In file order: each append took the number after the last one.
  EXPECT_EQ(numbers, expected);
  EXPECT_EQ(recs, expected);
  EXPECT_EQ(docs.size(), static_cast<std::size_t>(2 * kEach));
  // Both stations' appends marked the month stale.
  ASSERT_EQ(OpenLedgerTotalsTable(2025), 0);
  LedgerMonthTotals march{};
  ASSERT_EQ(ReadLedgerMonthTotals(3, &march), 0);
  EXPECT_EQ(march.sta, 'A');
}

// The searching station of the test below: a hot key that checks the
// search just done and queues the next one once the other station has
// acknowledged its entry.  The pace file holds the other station's count of
// acknowledged entries at offset 0 and the count searched here at offset 4.
struct SearchingStation {
  int pace = -1;
  int total = 0;
  int next = 0;  // the entry the next search asks for
  int misses = 0;
  int wrong = 0;
  bool gaveUp = false;
  std::vector<std::string> faults;
};
SearchingStation* g_searching = nullptr;
constexpr int kSearchStepKey = 0x4600;

std::string EntryNumber(int i) {
  char num[32];
  std::snprintf(num, sizeof num, "A %05d", i);
  return num;
}

int SearchStep(int, int) {
  SearchingStation& st = *g_searching;
  if (st.next > 0) {
    const std::string asked = EntryNumber(st.next - 1);
    const std::string screen = platform::HeadlessDump();
    if (screen.find("Nie znaleziono.") != std::string::npos) {
      ++st.misses;
      st.faults.push_back(asked + ": not found");
      platform::HeadlessQueueKey(kKeyEnter);  // the box
    } else {
      // The entry's panel under the list shows the entry the cursor is on
      // (a search that missed stands on the next entry of the order).
      std::size_t at = screen.find("nr dok. ");
      std::string shown =
          at == std::string::npos ? "(no panel)" : screen.substr(at + 8, screen.find("  ", at + 8) - at - 8);
      if (shown != asked) {
        ++st.wrong;
        st.faults.push_back(asked + ": stands on " + shown);
      }
    }
    platform::HeadlessQueueKey(kKeyEsc);  // the key the shown result waits for
  }
  int32_t searched = st.next;
  EXPECT_EQ(pwrite(st.pace, &searched, sizeof searched, 4), static_cast<ssize_t>(sizeof searched));
  if (st.next == st.total) {
    platform::HeadlessQueueKey(kKeyEsc);  // out of the browse
    return 0;
  }
  // The other station's entry st.next acknowledged.
  for (int waited = 0;; ++waited) {
    int32_t appended = 0;
    if (pread(st.pace, &appended, sizeof appended, 0) == static_cast<ssize_t>(sizeof appended) &&
        appended > st.next)
      break;
    if (waited > 60000) {
      st.gaveUp = true;
      platform::HeadlessQueueKey(kKeyEsc);
      return 0;
    }
    usleep(1000);
  }
  // " Szukaj ", " Numer dowodu ", " Porządek ", the number and Enter.
  for (int key : {'s', 'n', 'p'}) platform::HeadlessQueueKey(key);
  platform::HeadlessQueueBytes(EntryNumber(st.next++));
  platform::HeadlessQueueKey(kKeyEnter);
  platform::HeadlessQueueKey(kSearchStepKey);
  return 0;
}

// One station adds entries while the other, on the screens, searches each
// entry by its document number as soon as the first one acknowledged it:
// every search stands on the entry asked for.  The adding station keeps at
// most a leaf's worth of entries ahead, so the searches meet the blocks it
// is splitting.
TEST_F(LedgerScreenTest, EachEntryAnotherStationAddedIsFoundByItsNumberWhileItAddsMore) {
  open_envr_win();  // the status line the search asks on
  AddEntry(1, "20250105", "FV 1");
  const int kEntries = 1500;
  const std::string paceFile = dir->file("pace");
  quiltest::WriteFile(paceFile, std::string(8, '\0'));
  SearchingStation station;
  station.pace = open(paceFile.c_str(), O_RDWR);
  ASSERT_GE(station.pace, 0);
  station.total = kEntries;
  g_searching = &station;
  std::string program = fs::read_symlink("/proc/self/exe").parent_path().string() + "/ledgerappender";
  std::string out;
  std::string command = program + " " + firm + " A " + std::to_string(kEntries) + " " + paceFile + " 40";
  FILE* other = popen((command + " 2>&1; echo rc=$?").c_str(), "r");
  ASSERT_NE(other, nullptr);
  g4set_key_to(kSearchStepKey, SearchStep);
  Key(kSearchStepKey);
  Run();
  g4set_key_to(kSearchStepKey, nullptr);
  // Let the other station go on when the searching ended early.
  int32_t all = kEntries;
  EXPECT_EQ(pwrite(station.pace, &all, sizeof all, 4), static_cast<ssize_t>(sizeof all));
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, other)) out += buffer;
  pclose(other);
  close(station.pace);
  g_searching = nullptr;
  EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
  EXPECT_FALSE(station.gaveUp);
  EXPECT_EQ(station.next, kEntries) << AllShots();
  EXPECT_EQ(station.misses, 0);
  EXPECT_EQ(station.wrong, 0);
  for (std::size_t i = 0; i < station.faults.size() && i < 20; ++i) ADD_FAILURE() << station.faults[i];
  EXPECT_EQ(Read(LedgerFile(), "NUM").size(), static_cast<std::size_t>(kEntries + 1));
}

// The search by document number (" Szukaj " / " Numer dowodu " /
// " Porządek "): a number past the last one of the order says
// "Nie znaleziono." and shows the list from its top; a number the order
// holds, or one between two, stands on it or on the next one, silently.
TEST_F(LedgerScreenTest, ANumberSoughtPastTheLastOneSaysNotFoundAndOneBetweenStandsOnTheNext) {
  open_envr_win();  // the status line the search asks on
  AddEntry(1, "20250305", "FV/1");
  AddEntry(2, "20250306", "FV/2");
  AddEntry(3, "20250307", "FV/3");
  struct Case {
    const char* sought;
    bool notFound;
    const char* standsOn;
  };
  const Case cases[] = {{"FV/99", true, "FV/1"}, {"fv/5", true, "FV/1"}, {"FV/15", false, "FV/2"},
                        {"FV/3", false, "FV/3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sought);
    Snapshots().clear();
    for (int key : {'s', 'n', 'p'}) Key(key);
    Type(c.sought);
    Key(kKeyEnter);
    if (c.notFound) Box(kKeyEnter);
    Snap();  // the list while the key after the search is awaited
    Key(kKeyEsc);
    Key(kKeyEsc);
    Run();
    ASSERT_EQ(Snapshots().size(), c.notFound ? 2u : 1u) << AllShots();
    if (c.notFound) EXPECT_NE(Snapshots()[0].find("Nie znaleziono."), std::string::npos) << Snapshots()[0];
    const std::string& list = Snapshots().back();
    EXPECT_EQ(list.find("Nie znaleziono."), std::string::npos) << list;
    EXPECT_NE(list.find(std::string("nr dok. ") + c.standsOn + " "), std::string::npos) << list;
  }
}

// The search by number looks in the list as its filter leaves it: a number
// past the last entry the list shows says "Nie znaleziono." and shows the
// list from its top, although the ledger holds later entries the filter
// hides; a number before the last one shown stands on the next one shown.
TEST_F(LedgerScreenTest, TheSearchByNumberLooksOnlyAtTheEntriesTheFilterShows) {
  open_envr_win();  // the status line the search asks on
  AddEntry(1, "20250305", "FV/1");
  AddEntry(2, "20250306", "FV/2");
  AddEntry(3, "20250307", "FV/3");
  AddEntry(4, "20250308", "FV/4");
  struct Case {
    const char* sought;
    bool notFound;
    const char* standsOn;
  };
  const Case cases[] = {{"FV/25", true, "FV/1"}, {"FV/15", false, "FV/2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sought);
    Snapshots().clear();
    // " Filtry ": "do dnia" 06-03, kept with F2.
    Key('f');
    Key(kKeyDown);
    Key(kKeyEnter);
    Type("060325");
    Key(kKeyEnter);
    Key(kKeyF2);
    Snap();
    for (int key : {'s', 'n', 'p'}) Key(key);
    Type(c.sought);
    Key(kKeyEnter);
    if (c.notFound) Box(kKeyEnter);
    Snap();  // the list while the key after the search is awaited
    Key(kKeyEsc);
    Key(kKeyEsc);
    Run();
    ASSERT_EQ(Snapshots().size(), c.notFound ? 3u : 2u) << AllShots();
    EXPECT_NE(Snapshots()[0].find("FILTR !!!"), std::string::npos) << Snapshots()[0];
    EXPECT_EQ(Snapshots()[0].find("FV/3"), std::string::npos) << Snapshots()[0];
    if (c.notFound) EXPECT_NE(Snapshots()[1].find("Nie znaleziono."), std::string::npos) << Snapshots()[1];
    EXPECT_NE(Snapshots().back().find(std::string("nr dok. ") + c.standsOn + " "), std::string::npos)
        << Snapshots().back();
  }
}

// The hot keys of the test below: another station adds two entries while
// the list stands drawn empty, then the search by document number is typed;
// the screen the search leaves is kept.
bool g_otherAdded = false;
std::string g_otherCommand;
std::string g_afterSearch;
constexpr int kOtherAddsKey = 0x4600;  // Scroll Lock
constexpr int kAfterSearchKey = 0x8600;  // F12

int AfterSearch(int, int) {
  g_afterSearch = platform::HeadlessDump();
  platform::HeadlessQueueKey(kKeyEsc);  // the key the shown result waits for
  platform::HeadlessQueueKey(kKeyEsc);  // out of the browse
  return 0;
}

int OtherStationAdds(int, int) {
  // The shell says how the other station ended: the wait for it may not
  // see its status where the program leaves its children to the system.
  std::system(g_otherCommand.c_str());
  g_otherAdded = true;
  for (int key : {'s', 'n', 'p'}) platform::HeadlessQueueKey(key);
  platform::HeadlessQueueBytes("A 1");
  platform::HeadlessQueueKey(kKeyEnter);
  platform::HeadlessQueueKey(kAfterSearchKey);
  return 0;
}

// A ledger drawn without entries searches what another station added since:
// " Szukaj " / " Numer dowodu " / " Porządek " asks for the number and stands
// on the entry, and the number typed never reaches the list (where it would
// open the add form).
TEST_F(LedgerScreenTest, AListDrawnEmptySearchesTheEntriesAnotherStationAddedSince) {
  open_envr_win();  // the status line the search asks on
  std::string program = fs::read_symlink("/proc/self/exe").parent_path().string() + "/ledgerappender";
  const std::string out = dir->file("other.out");
  g_otherCommand = program + " " + firm + " A 2 >" + out + " 2>&1; echo rc=$? >>" + out;
  g_otherAdded = false;
  g_afterSearch.clear();
  g4set_key_to(kOtherAddsKey, OtherStationAdds);
  g4set_key_to(kAfterSearchKey, AfterSearch);
  Key(kOtherAddsKey);
  Run();
  g4set_key_to(kOtherAddsKey, nullptr);
  g4set_key_to(kAfterSearchKey, nullptr);
  EXPECT_TRUE(g_otherAdded);
  EXPECT_NE(quiltest::ReadFile(out).find("rc=0"), std::string::npos) << quiltest::ReadFile(out);
  EXPECT_EQ(g_afterSearch.find("Nie znaleziono."), std::string::npos) << g_afterSearch;
  EXPECT_NE(g_afterSearch.find("nr dok. A 1 "), std::string::npos) << g_afterSearch;
  EXPECT_EQ(Read(LedgerFile(), "NUM"), (std::vector<std::string>{"A 0", "A 1"}));
}


// The hot keys of the test below: another station adds two entries while
// the list stands drawn empty, then the list's move keys; a snapshot after
// each pair of them.
std::vector<std::string> g_afterMoves;
constexpr int kMovesSnapKey = 0x8500;  // F11

int MovesSnap(int, int) {
  g_afterMoves.push_back(platform::HeadlessDump());
  return 0;
}

int OtherStationAddsThenMoves(int, int) {
  std::system(g_otherCommand.c_str());
  g_otherAdded = true;
  for (int key : std::initializer_list<int>{kKeyDown, kKeyDown, kMovesSnapKey, kKeyHome, kMovesSnapKey, kKeyUp, kKeyEnd, kMovesSnapKey,
                  kKeyEsc})
    platform::HeadlessQueueKey(key);
  return 0;
}

// A ledger drawn without entries moves along what another station added
// since: the first move draws the list again from its top, the next ones
// move over the entries.
TEST_F(LedgerScreenTest, AListDrawnEmptyMovesOverTheEntriesAnotherStationAddedSince) {
  std::string program = fs::read_symlink("/proc/self/exe").parent_path().string() + "/ledgerappender";
  const std::string out = dir->file("other.out");
  g_otherCommand = program + " " + firm + " A 2 >" + out + " 2>&1; echo rc=$? >>" + out;
  g_otherAdded = false;
  g_afterMoves.clear();
  g4set_key_to(kOtherAddsKey, OtherStationAddsThenMoves);
  g4set_key_to(kMovesSnapKey, MovesSnap);
  Key(kOtherAddsKey);
  Run();
  g4set_key_to(kOtherAddsKey, nullptr);
  g4set_key_to(kMovesSnapKey, nullptr);
  EXPECT_TRUE(g_otherAdded);
  EXPECT_NE(quiltest::ReadFile(out).find("rc=0"), std::string::npos) << quiltest::ReadFile(out);
  ASSERT_EQ(g_afterMoves.size(), 3u) << AllShots();
  // Down, Down: the list drawn, then its second entry; Home: the first; Up,
  // End: the last.
  const char* expected[] = {"nr dok. A 1 ", "nr dok. A 0 ", "nr dok. A 1 "};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(g_afterMoves[i].find(expected[i]), std::string::npos) << i << "\n" << g_afterMoves[i];
  EXPECT_EQ(Read(LedgerFile(), "NUM"), (std::vector<std::string>{"A 0", "A 1"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A new entry's form: the status field passes by itself, so the cursor
// starts in the month; `enters` Enters, then "FV/1" typed, a snapshot before
// and after it, and F2. Returns the stored document numbers.
class LedgerNumberEntry : public LedgerScreenTest {
 protected:
  std::vector<std::string> TypeNumberAfterEnters(int enters) {
    AddEntry(1, "20250305", "FV 1");
    Key('d');
    for (int i = 0; i < enters; ++i) Key(kKeyEnter);
    Snap();   // what waits for the next key
    Type("FV/1");
    Snap();
    Key(kKeyF2);
    Key(kKeyEsc);
    Key(kKeyEsc);
    Run();
    return Read(LedgerFile(), "NUM");
  }
  void ExpectTheWholeNumberKept() {
    std::vector<std::string> rows = TypeNumberAfterEnters(2);
    ASSERT_EQ(rows.size(), 2u) << AllShots();
    EXPECT_EQ(rows[1], "FV/1");
    ASSERT_EQ(Snapshots().size(), 2u);
    EXPECT_EQ(Snapshots()[0].find("Pole nie może być puste."), std::string::npos) << Snapshots()[0];
    EXPECT_NE(Snapshots()[1].find("nr dok. FV/1 "), std::string::npos) << Snapshots()[1];
  }
};

class LedgerNumberEntry100x34 : public LedgerNumberEntry {
 protected:
  void SetUp() override {
    rows = 34;
    columns = 100;
    LedgerNumberEntry::SetUp();
  }
};

// Enter from the month and the day (numeric fields) goes to the number: its
// first typed character is kept, on the large desktop as on the small one.
TEST_F(LedgerNumberEntry100x34, FirstCharacterTypedIntoTheNumberAfterTheMonthAndTheDayIsKept) {
  ExpectTheWholeNumberKept();
}

TEST_F(LedgerNumberEntry, FirstCharacterTypedIntoTheNumberAfterTheMonthAndTheDayIsKept) { ExpectTheWholeNumberKept(); }

// A third Enter leaves the number field empty: its check shows "Pole nie
// może być puste." and that box takes the next key, so 'F' typed ahead
// closes the box and "V/1" is what the field gets.
TEST_F(LedgerNumberEntry100x34, AThirdEnterLeavesTheNumberEmptyAndItsWarningTakesTheNextKey) {
  std::vector<std::string> rows = TypeNumberAfterEnters(3);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_NE(Snapshots()[0].find("Pole nie może być puste."), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[1].find("nr dok. V/1 "), std::string::npos) << Snapshots()[1];
  ASSERT_EQ(rows.size(), 2u) << AllShots();
  EXPECT_EQ(rows[1], "V/1");
}

}  // namespace
