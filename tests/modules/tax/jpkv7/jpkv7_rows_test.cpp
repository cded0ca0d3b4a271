// The JPK_V7 register rows prepared from the registers: the row rules as a
// table of fixtures (which documents give a row, and its type, contractor,
// number, document type and amounts), the cash method, the bad-debt and
// annual-correction rows, the rows kept from declaration boxes, the
// rebuild that leaves other corrections alone, a failed append, and two
// stations preparing two months.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "tests/modules/tax/jpkv7/jpkv7_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace jpkv7test;
using Rows = std::vector<std::string>;

class JpkRows : public JpkFirm {};

// ---- which documents give a row, and what it holds -------------------------------------------

struct RuleCase {
  const char* what;
  std::vector<SaleDoc> sales;
  std::vector<PurchaseDoc> purchases;
  const char* fields;
  Rows rows;
};

TEST_F(JpkRows, TheRowRulesOfTheRegisterDocuments) {
  const std::vector<RuleCase> cases = {
      {"an invoice of the month", {{}}, {}, "TYE,NRD,KRA,NIP,NAZ,ADR,DWY,DSZ,TYD,K19,K20,VNA,BRU,NET",
       {"S|FV/1/25||5260250274|Odbiorca Sp. z o.o.|00-001 Warszawa Prosta 1|2025-03-10|2025-03-10||100.0|23.0|23.0|"
        "123.0|100.0"}},
      {"a pro-forma, an OSS document and an invoice of February give no row",
       {{.kind = 6}, {.number = 2, .supply = "4"}, {.number = 3, .issued = "20250228"}}, {}, "TYE", {}},
      {"a foreign tax number keeps its letters apart",
       {{.nip = "DE123456789", .country = "NIEMCY"}}, {}, "KRA,NIP,ADR", {"DE|123456789|NIEMCY 00-001 Warszawa Prosta 1"}},
      {"without a tax number", {{.nip = ""}}, {}, "KRA,NIP", {"|BRAK"}},
      {"an internal document and the rates of one invoice",
       {{.lines = {{1, 100, 23}, {2, 50, 4}, {8, 20, 1}, {4, 10, 0}}, .sort = "2"}}, {}, "TYD,K10,K15,K16,K17,K18,K19,K20,VNA",
       {"WEW|10.0|20.0|1.0|50.0|4.0|100.0|23.0|28.0"}},
      {"the marks of the document and the triangular supply",
       {{.marks = "T", .goods = "     T", .triangular = "T"}}, {}, "OZN,PRO", {"     T|T   T       N"}},
      {"a purchase of the month", {}, {{}}, "TYE,NRD,KRA,NIP,DWY,DSZ,TYD,K42,K43,VOD,NET,PRO",
       {"Z|Z/1/2025|PL|7740001454|2025-03-05|2025-03-06||200.0|46.0|46.0|200.0|   N" + std::string(16, ' ') + "NN"}},
      {"bills and their corrections give no row", {}, {{.kind = 2}, {.kind = 4, .number = "RK/1"}}, "TYE", {}},
      {"an intra-Community acquisition is a row of both parts", {},
       {{.type = 2, .nip = "DE811907980"}}, "TYE,KRA,K23,K24,VNA,K42,K43,VOD",
       {"X|DE|200.0|46.0|46.0|200.0|46.0|46.0"}},
      {"an import under art. 33a is marked IMP", {}, {{.type = 5}}, "TYE,K25,K26,PRO",
       {"X|200.0|46.0|   N" + std::string(16, ' ') + "NT"}},
      {"an internal purchase document", {}, {{.internal = "T"}}, "TYD", {"WEW"}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    Year(2025);
    for (const SaleDoc& d : c.sales) AddSales({d});
    for (const PurchaseDoc& d : c.purchases) AddPurchaseDocs({d});
    OpenJpk(3);
    Prepare();
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(JpkRowsRead(c.fields), c.rows);
    CloseAll();
    d4close_all(s);
    for (const char* stem : {"Q5V7JM", "Q5SPRZ", "Q5SPRE", "Q5ZAKU", "Q5ZAKE", "Q5V7MC"}) fs::remove(Yearly(stem, year));
  }
}

// ---- the cash method --------------------------------------------------------------------------

TEST_F(JpkRows, ACashMethodSaleFollowsItsPaymentsAndItsHundredAndEightiethDay) {
  struct Case {
    const char* what;
    const char* sold;
    const char* restPaid;
    std::vector<std::pair<const char*, double>> payments;
    int month;
    Rows rows;  // K19|K20|BRU
  } cases[] = {
      {"paid in part in March", "20250305", " ", {{"20250320", 615}}, 3, {"500.0|115.0|615.0"}},
      {"paid above the gross", "20250305", " ", {{"20250320", 2000}}, 3, {"1000.0|230.0|1230.0"}},
      {"not paid in March", "20250305", " ", {{"20250420", 615}}, 3, {}},
      // Sold on the 15th of January: day 180 is the 13th of July.
      {"the rest on its 180th day", "20250115", " ", {{"20250320", 230}}, 7, {"813.01|186.99|1000.0"}},
      {"the rest marked as settled", "20250115", "T", {{"20250320", 230}}, 7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Year(2025);
    AddSales({{.kind = 7, .issued = c.sold, .sold = c.sold, .lines = {{1, 1000, 230}}, .restPaid = c.restPaid}});
    for (auto [date, amount] : c.payments) AddPayment(1, 1, date, amount);
    OpenJpk(c.month);
    Prepare();
    EXPECT_EQ(JpkRowsRead("K19,K20,BRU"), c.rows);
    CloseAll();
    d4close_all(s);
    for (const char* stem : {"Q5V7JM", "Q5SPRZ", "Q5SPRE", "Q5V7MC"}) fs::remove(Yearly(stem, year));
    fs::remove(data + "/Q5KASA.DBF");
    fs::remove(data + "/Q5KASA.MDX");
  }
}

// ---- the closing message and the rebuild ------------------------------------------------------

TEST_F(JpkRows, TheMessageCountsTheDocumentsAndARebuildKeepsTheOtherRows) {
  AddSales({{.number = 1}, {.number = 2}, {.kind = 6, .number = 3}});
  AddPurchaseDocs({{}, {.number = "Z/2", .type = 2}});
  OpenJpk(3);
  AddBadDebts({{}});
  ASSERT_EQ(OpenBadDebtReliefTable(TaxOptions.vatDeclarationType, 0), 0);
  std::string shots = Prepare();
  EXPECT_TRUE(Has(shots, "Aktualizacja ewidencji VAT zakończona.")) << shots;
  EXPECT_TRUE(Has(shots, "sprzedaż dokumenty -     2")) << shots;
  // The acquisition with output tax counts among the sales rows too.
  EXPECT_TRUE(Has(shots, "sprzedaż pozycje   -     3")) << shots;
  EXPECT_TRUE(Has(shots, "zakupy   dokumenty -     2")) << shots;
  EXPECT_TRUE(Has(shots, "zakupy   pozycje   -     2")) << shots;
  Prepare(1);
  // A correction of the month prepared beside them, then the first filing
  // rebuilt: the bad-debt row and the correction's rows stay.
  StateFor(3, 1);
  Prepare();
  StateFor(3, 0);
  Prepare();
  EXPECT_EQ(JpkRowsRead("KOR,RKO,TYE,NRD"),
            (Rows{"0|K|S|FV 7/24", "1||S|FV/1/25", "1||S|FV/2/25", "1||Z|Z/1/2025", "1||X|Z/2", "0||S|FV/1/25",
                  "0||S|FV/2/25", "0||Z|Z/1/2025", "0||X|Z/2"}));
}

// ---- bad debts, the annual correction and the declaration rows --------------------------------

TEST_F(JpkRows, BadDebtRowsOfTheSellerAndTheBuyer) {
  OpenJpk(3);
  AddBadDebts({{}, {.party = 2, .document = 2, .number = "Z 4/24", .netCorrection = 500, .vatCorrection = 115},
               {.document = 3, .month = 4}});
  ASSERT_EQ(OpenBadDebtReliefTable(TaxOptions.vatDeclarationType, 0), 0);
  Prepare(1);
  EXPECT_EQ(JpkRowsRead("RKO,TYE,REW,RSZ,NIP,NRD,K19,K20,KNP,KNU,KNR,KON,RD1,RD2,K46,K47,ONR"),
            (Rows{"K|S|2024|1|5260250274|FV 7/24|-1000.0|-230.0|-230.0|0.0|-230.0|T|2024-09-20|None|None|None|None",
                  "K|Z|2024|2|5260250274|Z 4/24|None|None|None|None|None||None|None|None|115.0|115.0"}));
  // The rows taken are marked with the return they went into.
  EXPECT_EQ(DbfRows(data + "/Q5VZNM.DBF", "OKR,RZL,MZL"), (Rows{"M|2025|3", "M|2025|3", "|None|None"}));
}

TEST_F(JpkRows, TheAnnualCorrectionRowAndTheRowsOfTheDeclarationBoxes) {
  OpenJpk(1);
  SetBox(vat7f::O(35), 120);
  SetBox(vat7f::O(36), -40);
  WriteReturn();
  EXPECT_EQ(PrepareJpkV7Rows(&state, 0, 1, 1), 0);
  UpdateDeclarationJpkRow(kJpkRemanentRow, 300);
  UpdateDeclarationJpkRow(kJpkRefundRow, 0);
  UpdateDeclarationJpkRow(kJpkAnnualRow, 1.0);
  EXPECT_EQ(JpkRowsRead("RKO,TYE,RSZ,NRD,TYD,DWY,K33,KNR,K44,K45,ONR"),
            (Rows{"R|Z|999997|BRAK|WEW|2025-01-28|None|None|120.0|-40.0|80.0",
                  "|S|999999|WEW podatek od spisu z natury|WEW|2025-01-28|300.0|300.0|None|None|None"}));
  // The row of the annual correction is the one the saved return keeps in
  // step (same type, month, correction and source); a changed remanent box
  // rewrites its row, a zero one deletes it, and the annual correction with
  // both boxes zero writes no row but takes the old one.
  UpdateDeclarationJpkRow(kJpkRemanentRow, 450);
  EXPECT_EQ(JpkRowsRead("RSZ,K33,KNR"), (Rows{"999997|None|None", "999999|450.0|450.0"}));
  UpdateDeclarationJpkRow(kJpkRemanentRow, 0);
  SetBox(vat7f::O(35), 0);
  SetBox(vat7f::O(36), 0);
  WriteReturn();
  EXPECT_EQ(PrepareJpkV7Rows(&state, 0, 1, 1), 0);
  EXPECT_EQ(JpkRowsRead("RKO,RSZ"), Rows{});
}

// ---- MPP before and after July 2021 -------------------------------------------------------------

TEST_F(JpkRows, TheSplitPaymentMarkEndsWithJune2021) {
  for (int month : {6, 7}) {
    SCOPED_TRACE(month);
    Year(2021);
    char date[9];
    std::snprintf(date, sizeof date, "2021%02d15", month);
    AddSales({{.issued = date, .sold = date, .marks = "            T"}});
    AddPurchaseDocs({{.issued = date, .received = date, .split = "T"}});
    OpenJpk(month);
    Prepare();
    const char mark = month == 6 ? 'T' : 'N';
    EXPECT_EQ(JpkRowsRead("TYE,PRO"), (Rows{"S|    N       " + std::string(1, mark),
                                            "Z|" + std::string(20, ' ') + mark + "N"}));
    CloseAll();
    d4close_all(s);
    for (const char* stem : {"Q5V7JM", "Q5SPRZ", "Q5SPRE", "Q5ZAKU", "Q5ZAKE", "Q5V7MC"}) fs::remove(Yearly(stem, year));
  }
}

// ---- a failed append ----------------------------------------------------------------------------

// In a process of its own with the file size limited (a full disk), the
// rows table takes two rows and not the third: the preparation says so and
// leaves no row of the month and correction.  (The bytes of the third row
// that reached the disk lie past the table's count: no record.)
TEST_F(JpkRows, AFailedAppendLeavesNoRowOfTheMonth) {
  AddSales({{.number = 1}, {.number = 2}, {.number = 3}});
  OpenJpk(3);
  const std::string file = RowsFile();
  const off_t index = static_cast<off_t>(fs::file_size(file.substr(0, file.size() - 4) + ".MDX"));
  const off_t limit = std::max<off_t>(index + 512, static_cast<off_t>(fs::file_size(file)) + 6000);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit r{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    setrlimit(RLIMIT_FSIZE, &r);
    std::string shots = Prepare();
    const bool told = Has(shots, "Błąd zapisu do pomocniczej bazy JPK!");
    _exit(prepared == -1 && told ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  OpenTables();
  DbfTable* t = JpkVatReturnsBinding.table;
  EXPECT_EQ(d4reccount(t), 2);
  int left = 0;
  for (int32_t r = 1; r <= d4reccount(t); ++r)
    if (d4go(t, r) == 0 && !d4deleted(t)) ++left;
  EXPECT_EQ(left, 0);
  EXPECT_FALSE(JpkVatRowsExist(3, 0));
}

// ---- two stations ---------------------------------------------------------------------------------

// The other station: it opens the JPK tables, holds the registers and the
// rows table for its preparation of March, and runs it once this station
// waits.
JpkRows* g_firm = nullptr;
DbfTable* HoldTheRowsTable() {
  g_firm->OpenTables();
  g_firm->StateFor(3, 0);
  if (d4go(Vat7Returns().table, 1) != 0 || OpenVatRegisterTables() != 0 ||
      set_lock(JpkVatReturnsBinding.table, -1) != 0)
    return nullptr;
  return JpkVatReturnsBinding.table;
}
void PrepareMarch(DbfTable*) {
  PrepareJpkV7Rows(&g_firm->state, 0, 0, 1);
  CloseVatRegisterTables();
}

// While another station prepares March, this station's preparation of
// February waits for the rows table; both months end with their rows.
TEST_F(JpkRows, AnotherStationsPreparationIsWaitedFor) {
  AddSales({{.number = 1, .issued = "20250210", .sold = "20250210"}, {.number = 2}, {.number = 3}});
  OpenJpk(3);
  AddDeclarationRow(2, 0);
  CloseAll();
  d4close_all(s);
  g_firm = this;
  vat7test::PurchaseLocker other;
  other.Start(data, s, 0, HoldTheRowsTable, PrepareMarch);
  OpenTables();
  ASSERT_EQ(d4go(Vat7Returns().table, 2), 0);
  StateFor(2, 0);
  platform::SetVirtualClock(false);
  Prepare();
  platform::SetVirtualClock(true);
  EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(prepared, 0);
  EXPECT_EQ(JpkRowsRead("MIE,RED,NRD"), (Rows{"3|1|FV/2/25", "3|1|FV/3/25", "2|2|FV/1/25"}));
}

}  // namespace
