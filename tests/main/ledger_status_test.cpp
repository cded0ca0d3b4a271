// The status keys, the deletion and the cash documents of the ledger browse
// on the headless screen, over entries and linked books written as fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/cash/cash_book.h"
#include "common/cash/document_cash.h"
#include "common/cash/settlement.h"
#include "env/dbf/mdx/dbf_reindex.h"
#include "env/io/folders.h"
#include "main/main_program.h"

#include "common/ledger/ledger_totals.h"
#include "env/program/environment.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "tests/main/ledger_corrections_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using ledgercorrections::LedgerBooksTest;
using uitest::Key;
using uitest::Snap;

constexpr int kAltF5 = 0x6C00, kAltF9 = 0x7000;

std::string Revenue(int month) {
  LedgerMonthTotals totals{};
  EXPECT_EQ(ReadLedgerMonthTotals(month, &totals), 0);
  return std::to_string(static_cast<long>(totals.raz)) + "/" + std::to_string(static_cast<long>(totals.rak));
}

TEST_F(LedgerBooksTest, StatusKeysKeepNumbersAndTheMonthTotalsFollowTheStatus) {
  Entry({{"LPO", "1"}, {"DAT", "20250105"}, {"NUM", "FV 1"}, {"PSP", "100"}, {"ANU", "A"}});
  Entry({{"LPO", "2"}, {"DAT", "20250110"}, {"NUM", "FZ 2"}, {"ZAK", "50"}, {"ANU", "K"}});
  Entry({{"LPO", "3"}, {"DAT", "20250115"}, {"NUM", "AM 1"}, {"ZRK", "4"}, {"INN", "20"}});
  Entry({{"LPO", "4"}, {"DAT", "20250120"}, {"NUM", "FV 4"}, {"PSP", "300"}});
  // The list starts at entry 4.  Entry 3 (depreciation): " Anuluj " is
  // refused.  Entry 2 (cost correction): F7 makes it normal.  Entry 1
  // (cancelled): F7 is refused.  Entry 4: " Anuluj " answered yes.
  Key(kKeyUp);
  Key('k');
  Key('a');
  Box();
  Key(kKeyEsc);
  Key(kKeyUp);
  Key(kKeyF7);
  Key(kKeyUp);
  Key(kKeyF7);
  Box();
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyDown);
  Key('k');
  Key('a');
  Box('T');
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Said("Odpisów amortyzacyjnych nie można anulować!")) << AllShots();
  EXPECT_TRUE(Said("Ten zapis jest anulowany. Przed zmianą statusu przywróć.")) << AllShots();
  EXPECT_TRUE(Said("Czy anulować pozycję wskazaną znacznikiem?")) << AllShots();
  EXPECT_EQ(Read(LedgerFile(), "LPO,NUM,ANU"),
            (std::vector<std::string>{"1|FV 1|A", "2|FZ 2|", "3|AM 1|", "4|FV 4|A"}));
  // The month leaves both cancelled entries out: revenue 0, costs 50 + 20.
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  ASSERT_EQ(OpenLedgerTotalsTable(2025), 0);
  ASSERT_EQ(RecomputeLedgerTotalsForReaders(), 0);
  EXPECT_EQ(Revenue(1), "0/70");
  d4close_all(s);

  // " Przywróć " on entry 4 brings its revenue back.
  uitest::Snapshots().clear();
  Key('k');
  Key('p');
  Box('T');
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Said("Czy przywrócić pozycję wskazaną znacznikiem?")) << AllShots();
  EXPECT_EQ(Read(LedgerFile(), "LPO,ANU")[3], "4|");
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  ASSERT_EQ(OpenLedgerTotalsTable(2025), 0);
  ASSERT_EQ(RecomputeLedgerTotalsForReaders(), 0);
  EXPECT_EQ(Revenue(1), "300/70");
}

TEST_F(LedgerBooksTest, TheSourceOfTheEntryShownBeforeDoesNotStayInThePanel) {
  Entry({{"LPO", "1"}, {"DAT", "20250105"}, {"NUM", "AM 1"}, {"ZRK", "4"}, {"INN", "20"}});
  Entry({{"LPO", "2"}, {"DAT", "20250106"}, {"NUM", "FZ 2"}, {"ZAK", "50"}});
  Key(kKeyUp);
  Snap();
  Key(kKeyDown);
  Snap();
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(uitest::Snapshots().size(), 2u) << AllShots();
  auto sourceLine = [](const std::string& shot) {
    std::size_t at = shot.find("ródło.");
    return at == std::string::npos ? std::string() : shot.substr(at, shot.find('\n', at) - at);
  };
  EXPECT_TRUE(maintest::Shows(sourceLine(uitest::Snapshots()[0]), "AMORTYZACJE")) << uitest::Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(sourceLine(uitest::Snapshots()[1]), "AMORTYZACJE")) << uitest::Snapshots()[1];
}

TEST_F(LedgerBooksTest, KeysThatChangeEntriesAskForTheRightToModify) {
  Entry({{"LPO", "1"}, {"DAT", "20250105"}, {"NUM", "FZ 1"}, {"ZAK", "50"}, {"ANU", "K"}});
  unsigned char& byte = env->rightsTable[2210 / 8];
  const unsigned char saved = byte;
  byte &= static_cast<unsigned char>(~(0x80 >> (2210 % 8)));
  // F7, Alt+F5 and (unlocked) Alt+F9: each refused before it asks anything.
  Key(kKeyF7);
  Box();
  Key(kAltF5);
  Box();
  Unlock();
  Key(kAltF9);
  Box();
  Key(kKeyEsc);
  Run();
  byte = saved;
  int refusals = 0;
  for (const auto& e : ui->shown) refusals += e.text.find("Zabroniony dostęp !"_cp) != std::string::npos ||
                                              e.text.find("Zabroniony dostęp !") != std::string::npos;
  for (const std::string& shot : uitest::Snapshots()) refusals += shot.find("Zabroniony dostęp !") != std::string::npos;
  EXPECT_GE(refusals, 3) << AllShots();
  EXPECT_FALSE(Said("Czy dopisać dokumenty kasowe ?")) << AllShots();
  EXPECT_FALSE(Said("Czy usunąć pozycję ?")) << AllShots();
  EXPECT_EQ(AllRows(LedgerFile(), "LPO,ANU"), (std::vector<std::string>{" 1|K"}));
}

// A sales and a purchase document posted to entries 1 and 2, each paid
// twice in the cash book: once posted into the entry being deleted, once
// into another entry.  Entry 1 was also paid itself (a ledger cash row).
class LedgerDeletionTest : public LedgerBooksTest {
 protected:
  void Books() {
    Entry({{"LPO", "1"}, {"DAT", "20250305"}, {"NUM", "FV 10"}, {"ZRK", "1"}, {"PSP", "100"}});
    Entry({{"LPO", "2"}, {"DAT", "20250306"}, {"NUM", "FZ 20"}, {"ZRK", "2"}, {"ZAK", "50"}});
    Sale({{"REC", "7"}, {"REK", "1"}, {"LPO", "1"}, {"DZA", "20250305"}, {"TRK", "1"}});
    Purchase({{"REC", "8"}, {"REK", "2"}, {"LPO", "2"}, {"DZA", "20250306"}, {"TRK", "1"}});
    CashRow({{"TYP", "1"}, {"DAT", "20250305"}, {"NUM", "1"}, {"KWO", "100"}, {"TYZ", "3"}, {"ROK", "2025"}, {"REK", "1"}});
    for (const char* rks : {"1", "99"})
      CashRow({{"TYP", "1"}, {"DAT", "20250310"}, {"KWO", "50"}, {"TYZ", "1"}, {"ROK", "2025"}, {"REK", "7"},
               {"KSI", "1"}, {"RKS", rks}, {"LKS", "1"}, {"DKS", "20250305"}, {"KKS", "50"}});
    for (const char* rks : {"2", "98"})
      CashRow({{"TYP", "2"}, {"DAT", "20250311"}, {"KWO", "-25"}, {"TYZ", "2"}, {"ROK", "2025"}, {"REK", "8"},
               {"KSI", "1"}, {"RKS", rks}, {"LKS", "2"}, {"DKS", "20250306"}, {"KKS", "25"}});
  }
};

TEST_F(LedgerDeletionTest, DeletedEntriesLoseTheirLinksAndASalesDocumentStillPaidElsewhereStaysPosted) {
  Books();
  // The list starts at entry 2 (the purchase): F8, Alt+F9, yes, the
  // source's message.  Then the list stands on entry 1 (the sale): Alt+F9,
  // yes, the source's message, yes to the cash rows (a question of the
  // window hooks).
  Unlock();
  Key(kAltF9);
  Box('T');
  Box();
  Key(kAltF9);
  Box('T');
  Box();
  ui->answers.push_back('T');  // "Czy usunąć zapisy z kasy?"
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Said("Dokument został zaksięgowany na podstawie:ZAKUPY")) << AllShots();
  EXPECT_TRUE(Said("Czy usunąć zapisy z kasy?")) << AllShots();
  EXPECT_EQ(AllRows(LedgerFile(), "LPO,NUM"), (std::vector<std::string>{"*1|FV 10", "*2|FZ 20"}));
  // The entry's own cash row is gone; the document rows posted into the
  // deleted entries lost their posting, the others kept theirs.
  EXPECT_EQ(Read(File("Q5KASA.DBF"), "TYZ,REK,KSI,RKS,LKS,KKS"),
            (std::vector<std::string>{"1|7|None|None|None|None", "1|7|1|99|1|50.0", "2|8|None|None|None|None",
                                      "2|8|1|98|2|25.0"}))
      << AllShots();
  EXPECT_EQ(AllRows(File("Q5KASA.DBF"), "TYZ,REK")[0], "*3|1");
  // The sale is still posted (another cash row posts it), the purchase not.
  EXPECT_EQ(Read(File("Q5SPRZ25.DBF"), "REC,TRK,LPO,DZA"), (std::vector<std::string>{"7|1|1|2025-03-05"}));
  EXPECT_EQ(Read(File("Q5ZAKU25.DBF"), "REC,TRK,LPO,DZA"), (std::vector<std::string>{"8|None|None|None"}));
}

// A deleted entry's settlement row goes with it; the rows of the other
// entry and of a document stay.
TEST_F(LedgerDeletionTest, ADeletedEntryTakesItsSettlementRowWithIt) {
  Books();
  const std::pair<int, long> rows[] = {{kSettlementLedger, 1}, {kSettlementLedger, 2}, {kSettlementSales, 7}};
  for (auto [kind, rec] : rows) {
    DocumentPaymentLink link{};
    link.kind = kind;
    link.year = 2025;
    link.recordNumber = static_cast<int32_t>(rec);
    link.amountDue = 100;
    link.direction = '1';
    ASSERT_EQ(UpdateSettlementRow(1, &link), 0);
  }
  // Entry 2 (the purchase): Alt+F9, yes, the source's message.
  Unlock();
  Key(kAltF9);
  Box('T');
  Box();
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(AllRows(LedgerFile(), "LPO"), (std::vector<std::string>{"*2", " 1"})) << AllShots();
  EXPECT_EQ(AllRows(File("Q5ROZL.DBF"), "TYZ,REK"), (std::vector<std::string>{"*3|2", " 3|1", " 1|7"})) << AllShots();
}

// An entry paid in 30 cash rows, the cash book's index written with the
// rows of one document by rising record number (as the index writer of
// older builds and other programs leaves them): the deletion of the entry
// takes every one of its cash rows with it, and the other entry's row stays.
TEST_F(LedgerBooksTest, ADeletedEntryTakesEveryCashRowOfItsOwnAlsoOnAnOlderIndex) {
  Entry({{"LPO", "1"}, {"DAT", "20250305"}, {"NUM", "FV 10"}, {"PSP", "100"}});
  Entry({{"LPO", "2"}, {"DAT", "20250306"}, {"NUM", "FV 11"}, {"PSP", "100"}});
  constexpr int kRows = 30;
  for (int n = 1; n <= kRows; ++n)
    CashRow({{"TYP", "1"}, {"DAT", "20250305"}, {"NUM", std::to_string(n)}, {"KWO", "1"}, {"TYZ", "3"},
             {"ROK", "2025"}, {"REK", "1"}});
  CashRow({{"TYP", "1"}, {"DAT", "20250306"}, {"NUM", "31"}, {"KWO", "2"}, {"TYZ", "3"}, {"ROK", "2025"}, {"REK", "2"}});
  ASSERT_EQ(OpenCashBookTable(0), 0);
  s->risingEqualKeys = 1;
  ASSERT_EQ(d4reindex(CashBookBinding.table), 0);
  s->risingEqualKeys = 0;
  d4close_all(s);
  // The list starts at entry 2: up to entry 1, Alt+F9, yes, yes to the
  // cash rows.
  Key(kKeyUp);
  Unlock();
  Key(kAltF9);
  Box('T');
  ui->answers.push_back('T');  // "Czy usunąć zapisy z kasy?"
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Said("Czy usunąć zapisy z kasy?")) << AllShots();
  EXPECT_EQ(AllRows(LedgerFile(), "LPO"), (std::vector<std::string>{"*1", " 2"})) << AllShots();
  std::vector<std::string> cash = AllRows(File("Q5KASA.DBF"), "REK,NUM");
  ASSERT_EQ(cash.size(), static_cast<std::size_t>(kRows + 1));
  int deleted = 0;
  for (const std::string& row : cash) deleted += row[0] == '*' && row.substr(1, 2) == "1|";
  EXPECT_EQ(deleted, kRows) << AllShots();
  EXPECT_EQ(Read(File("Q5KASA.DBF"), "REK,NUM"), (std::vector<std::string>{"2|31"}));
}

TEST_F(LedgerDeletionTest, ADeletionRefusedByItsLinksKeepsTheEntryAndItsCashRows) {
  Books();
  // The sales register cannot be opened: its links cannot be cleared.
  fs::remove(File("Q5SPRZ25.DBF"));
  fs::remove(File("Q5SPRZ25.MDX"));
  fs::create_directory(File("Q5SPRZ25.DBF"));
  Key(kKeyUp);
  Unlock();
  Key(kAltF9);
  Box('T');
  Box();  // the source
  for (int i = 0; i < 4; ++i) Box(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  fs::remove(File("Q5SPRZ25.DBF"));
  EXPECT_FALSE(Said("Czy usunąć zapisy z kasy?")) << AllShots();
  EXPECT_EQ(AllRows(LedgerFile(), "LPO"), (std::vector<std::string>{" 1", " 2"}));
  auto cash = Read(File("Q5KASA.DBF"), "TYZ,REK,KSI");
  ASSERT_EQ(cash.size(), 5u) << AllShots();
  EXPECT_EQ(cash[0], "3|1|None");
}

TEST_F(LedgerBooksTest, CashDocumentsAreWrittenOnceForEntriesOfOneKindOfAmount) {
  // Identifiers that are not the record numbers: the cash rows must name
  // the entries by them.
  Entry({{"LPO", "1"}, {"DAT", "20250301"}, {"NUM", "R 1"}, {"PSP", "100"}, {"ZAP", "N"}, {"REC", "10"},
         {"NA1", "Alfa"}, {"MIA", "30-001 Kraków"_cp}, {"OP1", "Usługa"_cp}, {"OP2", "doradcza"}});
  Entry({{"LPO", "2"}, {"DAT", "20250302"}, {"NUM", "K 2"}, {"ZAK", "40"}, {"ZAP", "N"}, {"REC", "11"}});
  Entry({{"LPO", "3"}, {"DAT", "20250303"}, {"NUM", "B 3"}, {"PSP", "100"}, {"ZAK", "40"}, {"REC", "12"}});
  Entry({{"LPO", "4"}, {"DAT", "20250304"}, {"NUM", "FV 4"}, {"PSP", "50"}, {"ZRK", "1"}, {"REC", "13"}});
  Entry({{"LPO", "5"}, {"DAT", "20250305"}, {"NUM", "KK 5"}, {"ZAK", "10"}, {"ANU", "K"}, {"REC", "14"}});
  for (int run = 0; run < 2; ++run) {
    Key(kAltF5);
    Box('T');      // "Czy dopisać dokumenty kasowe ?"
    Box(kKeyEsc);  // no check of the paid mark
    Box();         // the count
  }
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Said("Dopisano dokumentów kasowych: 2")) << AllShots();
  EXPECT_TRUE(Said("Dopisano dokumentów kasowych: 0")) << AllShots();
  EXPECT_EQ(Read(File("Q5KASA.DBF"), "TYP,TKA,PRE,NUM,KWO,DOK,TYZ,ROK,REK,KOP,MIA,TYT"),
            (std::vector<std::string>{AsRead("1|G||1|100.0|R 1|3|2025|10|30-001|Kraków|Usługa doradcza"),
                                      "2|G||1|-40.0|K 2|3|2025|11|||"}));
  EXPECT_EQ(Read(LedgerFile(), "REC,ZAP"),
            (std::vector<std::string>{"10|T", "11|T", "12|", "13|", "14|"}));
}

// Another station paying documents into the same cash book: started by the
// test below with the firm folder and the count in the environment, it
// waits for the "go" file and appends one receipt of 10.00 per document,
// a moment apart.
TEST_F(LedgerBooksTest, DISABLED_CashStation) {
  const char* firmFolder = std::getenv("QUIL_CASH_FIRM");
  ASSERT_TRUE(firmFolder);
  int count = std::atoi(std::getenv("QUIL_CASH_COUNT"));
  SplitPathInto((std::string(firmFolder) + "/").c_str(), &env->dataDir);
  ASSERT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
  StartProgramEngine(s);
  platform::SetVirtualClock(false);
  s->lockAttempts = -1;
  for (int i = 0; i < 600 && !fs::exists(std::string(firmFolder) + "/go"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (int i = 0; i < count; ++i) {
    DocumentPaymentLink link{};
    link.direction = '1';
    link.bankAccount = 1;
    link.kind = kSettlementSalesImport;
    link.year = 2025;
    link.recordNumber = 1000 + i;
    link.amountDue = link.amountPaid = 10;
    link.amountDueRate = link.amountPaidRate = 1;
    std::memcpy(link.documentDate, "20250315", 9);
    ASSERT_EQ(AppendCashEntryForDocument(&link), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST_F(LedgerBooksTest, CashDocumentsWrittenWhileAnotherStationPaysTakeDistinctNumbers) {
  const int kEach = 30;
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  DbfTable* t = LedgerTable();
  for (int i = 1; i <= kEach; ++i) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(LedgerField(kLedgerLpo), i);
    f4assign(LedgerField(kLedgerDat), "20250310");
    f4assign(LedgerField(kLedgerNum), ("R " + std::to_string(i)).c_str());
    f4assign_double(LedgerField(kLedgerPsp), 10);
    f4assign(LedgerField(kLedgerZap), "T");
    f4assign_long(LedgerField(kLedgerRec), i);
    ASSERT_EQ(d4append(t), 0);
  }
  d4close_all(s);
  // The cash book exists before the stations meet.
  ASSERT_EQ(OpenCashBookTable(0), 0);
  d4close_all(s);
  platform::SetVirtualClock(false);
  s->lockAttempts = -1;
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string out;
  ASSERT_EQ(quiltest::Run("bash -c '(QUIL_CASH_FIRM=" + firm + " QUIL_CASH_COUNT=" + std::to_string(kEach) + " " +
                              self + " --gtest_also_run_disabled_tests --gtest_filter=LedgerBooksTest.DISABLED_CashStation > " +
                              firm + "/station.out 2>&1; echo $? > " + firm + "/station.rc) > /dev/null 2>&1 &'",
                          &out),
            0);
  // The other station starts paying as this one starts the browse.
  std::ofstream(firm + "/go") << "go\n";
  Key(kAltF5);
  Box('T');
  Box(kKeyEsc);
  Box();
  Key(kKeyEsc);
  Run();
  // The shell makes the file before it writes the status: wait for the status.
  for (int i = 0; i < 1200 && quiltest::ReadFile(firm + "/station.rc").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(quiltest::ReadFile(firm + "/station.rc"), "0\n") << quiltest::ReadFile(firm + "/station.out");
  EXPECT_TRUE(Said("Dopisano dokumentów kasowych: " + std::to_string(kEach))) << AllShots();
  std::set<long> numbers;
  int ledgerRows = 0;
  auto cash = Read(File("Q5KASA.DBF"), "TYP,NUM,TYZ");
  for (const std::string& row : cash) {
    EXPECT_EQ(row.substr(0, 2), "1|") << row;
    numbers.insert(std::stol(row.substr(2, row.find('|', 2) - 2)));
    ledgerRows += row.substr(row.rfind('|') + 1) == "3";
  }
  EXPECT_EQ(cash.size(), 2u * kEach);
  EXPECT_EQ(ledgerRows, kEach);
  EXPECT_EQ(numbers.size(), 2u * kEach);
  EXPECT_EQ(*numbers.rbegin(), 2L * kEach);
}

}  // namespace
