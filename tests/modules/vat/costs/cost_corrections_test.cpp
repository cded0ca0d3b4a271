// " Korekty koszt " of the VAT module on the headless console: the register
// rebuilt from the purchases of the working year and the three years
// before and from their payments in the cash book, read back with dbfread,
// the refusal for a lump-sum firm, and a second station that must not make
// the register anew under the station that has it open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/cost_corrections/corrections_register.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_lock.h"
#include "env/text/cp_literal.h"
#include "modules/vat/documents/costs/cost_corrections.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// A purchase position: net, VAT and the ledger column.
struct Cost {
  double net, vat;
  int column;
};

class CostCorrectionsTest : public purchasetest::PurchaseScreen {
 protected:
  void SetUp() override {
    PurchaseScreen::SetUp();
    d4close_all(s);
    SetYear(2024);
  }
  // A purchase of `year` posted to the book, due on `dpl`, with its
  // positions; its REC.
  long Purchase(int year, const char* number, const char* dpl, const std::vector<Cost>& costs,
                double bookRate = 1) {
    EXPECT_EQ(OpenPurchaseItemsTable(year, 0), 0);
    EXPECT_EQ(OpenPurchasesTable(year, 0), 0);
    purchasetest::Document d;
    d.number = number;
    d.dam = d.dzk = d.dav = std::string(dpl).substr(0, 4) + "0105";
    d.seller = "Hurtownia Łódź"_cp;
    d.bookRate = bookRate;
    long rec = AddDocument(d);
    PdSetText(kPdDZA, d.dam.c_str());
    PdSetText(kPdDPL, dpl);
    PdSetInt(kPdLPO, static_cast<int>(rec) + 10);
    EXPECT_EQ(d4write(PurchaseTable(), d4recno(PurchaseTable())), 0);
    for (const Cost& c : costs) {
      AddPosition(rec, 1, {c.net, c.vat, c.net + c.vat});
      DbfTable* t = PurchaseItemsBinding.table;
      f4assign_long(BoundField(&PurchaseItemsBinding, "TYW"), c.column);
      EXPECT_EQ(d4write(t, d4recno(t)), 0);
    }
    d4unlock(PurchaseTable());
    d4unlock(PurchaseItemsBinding.table);
    d4close_all(s);
    return rec;
  }
  void Paid(int year, long rec, const char* date, double amount) {
    ASSERT_EQ(OpenCashBookTable(0), 0);
    DbfTable* t = CashBookBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    auto f = [](const char* n) { return BoundField(&CashBookBinding, n); };
    f4assign(f("TYP"), "2");
    f4assign(f("DAT"), date);
    f4assign_double(f("KWO"), -amount);
    f4assign_long(f("TYZ"), 2);
    f4assign_long(f("ROK"), year);
    f4assign_long(f("REK"), rec);
    ASSERT_EQ(d4append(t), 0);
    d4unlock(t);
    d4close_all(s);
  }
  // The menu item run until its keys are used up.
  void Run() {
    CostCorrectionsMenuItem(0);
    platform::HeadlessClearScript();
  }
  std::string Screens() const {
    std::string all;
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }
  bool Said(const std::string& text) const { return Screens().find(text) != std::string::npos; }
  std::string Register() const { return data + "/Q5KORE.DBF"; }
  // A summary row as dbfread reads it (the letter ą of the program code
  // page replaced).
  static std::string Sum(const std::string& rest) {
    return "*|2024|" + rest.substr(0, rest.find('|') + 1) + "** podsumowanie miesi\xEF\xBF\xBD" "ca **" +
           rest.substr(rest.find('|'));
  }
};

TEST_F(CostCorrectionsTest, LatePaymentsTakeCostsOutAtTheDeadlineAndPutThemBackWhenPaid) {
  // Due 10 January 2024: the deadline is 9 April (2024 is a leap year).
  long april = Purchase(2024, "FZ/1", "20240110", {{1000, 230, 1}});
  long may = Purchase(2024, "FZ/2", "20240110", {{1000, 230, 1}});
  // Half paid in time: half the costs, split by the cost columns.
  long half = Purchase(2024, "FZ/3", "20240110", {{400, 92, 1}, {300, 69, 2}, {200, 46, 4}, {100, 23, 5}});
  // Paid above the gross, late, in two months.
  long over = Purchase(2024, "FZ/4", "20240110", {{1000, 230, 1}});
  // A purchase of the year before whose deadline falls in this one.
  Purchase(2023, "FZ/2023", "20231115", {{500, 115, 6}});
  Paid(2024, april, "20240409", 1230);
  Paid(2024, may, "20240515", 1230);
  Paid(2024, half, "20240301", 615);
  Paid(2024, over, "20240610", 1000);
  Paid(2024, over, "20240701", 1000);
  Paid(2024, over, "20230701", 5);  // before the purchase year
  // The two years without purchases, the payment out of the window, then
  // the register.
  for (int i = 0; i < 3; ++i) {
    Snap();
    Key(kKeyEsc);
  }
  Snap();
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Said("Brak danych o zakupach w roku 2021.")) << Screens();
  EXPECT_TRUE(Said("Brak danych o zakupach w roku 2022.")) << Screens();
  EXPECT_TRUE(Said("Błąd daty zapłaty dla dokumentu nr FZ/4")) << Screens();
  EXPECT_TRUE(Said("Korekty kosztów.")) << Screens();
  EXPECT_TRUE(Said("KOREKTY:")) << Screens();  // the main program's panel
  EXPECT_EQ(DbfRows(Register(), "STA,ROK,MIE,NRD,KOR,KTO,KUB,KWY,KIN,DZA,KZA,RZA,BRU,LPO"),
            (std::vector<std::string>{
                "|2024|2|FZ/2023|-500.0|-500.0|0.0|0.0|0.0|None|None|None|615.0|11",
                "|2024|4|FZ/2|-1000.0|-1000.0|0.0|0.0|0.0|None|None|None|1230.0|12",
                "|2024|5|FZ/2|1000.0|1000.0|0.0|0.0|0.0|2024-05-15|1230.0|1230.0|1230.0|12",
                "|2024|4|FZ/3|-500.0|-200.0|-150.0|-100.0|-50.0|2024-03-01|615.0|615.0|1230.0|13",
                "|2024|4|FZ/4|-1000.0|-1000.0|0.0|0.0|0.0|None|None|None|1230.0|14",
                "|2024|6|FZ/4|813.01|813.01|0.0|0.0|0.0|2024-06-10|1000.0|1000.0|1230.0|14",
                "|2024|7|FZ/4|186.99|186.99|0.0|0.0|0.0|2024-07-01|1000.0|1230.0|1230.0|14",
                Sum("2|-500.0|-500.0|0.0|0.0|0.0|None|None|None|None|None"),
                Sum("4|-2500.0|-2200.0|-150.0|-100.0|-50.0|None|None|None|None|None"),
                Sum("5|1000.0|1000.0|0.0|0.0|0.0|None|None|None|None|None"),
                Sum("6|813.01|813.01|0.0|0.0|0.0|None|None|None|None|None"),
                Sum("7|186.99|186.99|0.0|0.0|0.0|None|None|None|None|None"),
            }))
      << Screens();
  // Each summary row equals the sums of its month, as a reader of its own
  // computes them.
  const std::string script = dir->file("sums.py");
  quiltest::WriteFile(script,
                      "import sys, dbfread\n"
                      "rows = list(dbfread.DBF(sys.argv[1], encoding='latin-1'))\n"
                      "sums, told = {}, {}\n"
                      "for r in rows:\n"
                      "    k = (r['ROK'], r['MIE'])\n"
                      "    v = [r[f] for f in ('KOR', 'KTO', 'KUB', 'KWY', 'KIN')]\n"
                      "    if r['STA'] == '*': told[k] = v\n"
                      "    else: sums[k] = [round(a + b, 2) for a, b in zip(sums.get(k, [0] * 5), v)]\n"
                      "sums = {k: v for k, v in sums.items() if v[0] != 0}\n"
                      "print('same' if sums == told else 'differ %s %s' % (sums, told))\n");
  std::string out;
  EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " " + Register(), &out), 0) << out;
  EXPECT_EQ(out, "same\n");
}

TEST_F(CostCorrectionsTest, ALumpSumFirmIsRefused) {
  RegisterOptions.option15 = 2;
  ASSERT_EQ(SaveRegisterOptions(), 0);
  Purchase(2024, "FZ/1", "20240110", {{1000, 230, 1}});
  Snap();
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Said("Funkcja niedostępna dla ryczałtu !")) << Screens();
  EXPECT_FALSE(fs::exists(Register()));
}

// While one station has the register open, another one's run is refused
// and leaves the first station's rows as they are.
TEST_F(CostCorrectionsTest, TheRegisterIsNotMadeAnewWhileAnotherStationHasItOpen) {
  Purchase(2024, "FZ/1", "20240110", {{1000, 230, 1}});
  const std::string top = Top();
  ASSERT_EQ(CreateCostCorrectionsTable(), 0);
  DbfTable* t = CostCorrectionsBinding.table;
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign(BoundField(&CostCorrectionsBinding, "NRD"), "STACJA 1");
  f4assign_double(BoundField(&CostCorrectionsBinding, "KOR"), -123.45);
  ASSERT_EQ(d4append(t), 0);
  ASSERT_EQ(d4flush(t), 0);
  d4unlock(t);
  ASSERT_EQ(stationtest::StartOtherStation(top, "*DISABLED_OtherStationRunsTheItem"), 0);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.result", 60)) << stationtest::OtherOutput(top);
  EXPECT_EQ(quiltest::ReadFile(top + "/B.result"), "refused") << stationtest::OtherOutput(top);
  ASSERT_EQ(d4reccount(t), 1);
  ASSERT_EQ(d4go(t, 1), 0);
  EXPECT_EQ(std::string(f4ptr(BoundField(&CostCorrectionsBinding, "NRD")), 8), "STACJA 1");
  d4close_all(s);
  EXPECT_EQ(DbfRows(Register(), "NRD,KOR"), (std::vector<std::string>{"STACJA 1|-123.45"}));
}

TEST_F(CostCorrectionsTest, DISABLED_OtherStationRunsTheItem) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  d4close_all(s);
  Snap();
  Key(kKeyEsc);
  Run();
  std::ofstream(std::string(top) + "/B.result")
      << (Said("Rejestr korekt kosztów jest otwarty na innym stanowisku.") ? "refused" : "ran:\n" + Screens());
}

}  // namespace
