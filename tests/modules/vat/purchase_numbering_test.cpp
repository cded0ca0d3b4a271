// The numbers of new purchase documents when two stations add documents to
// one firm at once, each station a process of its own running the register
// from a key script: the record numbers REC follow each other without
// repeats, and the VAT RR numbers come from the counter taken and advanced
// under its lock at the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/tables/settings.h"
#include "env/io/folders.h"
#include "env/program/ui_hooks.h"
#include "main/main_program.h"
#include "modules/vat/registers/purchase_entry.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using namespace purchasetest;
using uitest::Key;
using uitest::Type;

constexpr int kDocumentsPerStation = 20;

class PurchaseStations : public PurchaseScreen {
 protected:
  void SetUp() override {
    PurchaseScreen::SetUp();
    std::snprintf(RegisterOptions.numbering[kNumberingRR].prefix, 5, "RR  ");
    std::snprintf(RegisterOptions.numbering[kNumberingRR].suffix, 10, "         ");
    RegisterOptions.rrNumberPart = 7;
  }
  // Starts the other station: this test program running the disabled test.
  void StartStation(const std::string& test, const std::string& name) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    ASSERT_EQ(quiltest::Run("QUIL_PURCHASE_TOP=" + Top() + " QUIL_STATION=" + name + " " + self +
                            " --gtest_also_run_disabled_tests --gtest_filter=PurchaseStations." + test + " > " +
                            Top() + "/" + name + ".out 2>&1 &"),
              0);
  }

 public:
  // The key script of `count` invoices added one after another, numbered
  // "<name>/<i>", each saved without positions.
  static void AddInvoicesScript(const std::string& name, int count) {
    Key(kKeyIns);
    for (int i = 1; i <= count; ++i) {
      Key(kKeyEnter);  // 1. FAKTURA
      Key(kKeyEnter);  // 1. KRAJOWE
      Type(name + "/" + std::to_string(i));
      Key(kKeyF2);     // saved: the positions open first
      Key(kKeyEsc);    // the positions left empty
    }
    Key(kKeyEsc);      // the kind pick of the next document
    Key(kKeyEsc);      // the register
  }
  // A VAT RR invoice added and saved `delayMs` after its form opened.
  static void AddRrInvoiceScript(int delayMs) {
    Key(kKeyIns);
    Key(kKeyDown);
    Key(kKeyDown);
    Key(kKeyEnter);    // 3. FAKTURA VAT RR
    Key(kKeyF2, delayMs);
    Key(kKeyEsc);      // the positions
    Key(kKeyEsc);      // the kind pick of the next document
    Key(kKeyEsc);      // the register
  }

 protected:
  // Both stations' documents added at once: the other station is told to
  // go by a mark file when this one starts its own script.
  void RunWithOtherStation(const std::string& test, void (*script)()) {
    const std::string top = Top();
    ASSERT_EQ(SaveRegisterOptions(), 0);
    WorkIn(top);
    StartStation(test, "B");
    ASSERT_TRUE(WaitForFile(top + "/B.ready")) << quiltest::ReadFile(top + "/B.out");
    std::ofstream(top + "/go") << "1";
    script();
    RunRegister();
    ASSERT_TRUE(WaitForFile(top + "/B.done", 60)) << quiltest::ReadFile(top + "/B.out");
    d4close_all(s);
  }
};

// The other station of the tests below.
void RunStation(void (*script)()) {
  const char* top = std::getenv("QUIL_PURCHASE_TOP");
  ASSERT_NE(top, nullptr);
  std::ofstream(std::string(top) + "/B.ready") << "1";
  ASSERT_TRUE(WaitForFile(std::string(top) + "/go"));
  script();
  PurchaseRegister();
  platform::HeadlessClearScript();
  d4close_all(&EnvCurrent()->engineSettings);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

void StationInvoices() { PurchaseStations::AddInvoicesScript("B", kDocumentsPerStation); }
void StationRrInvoice() { PurchaseStations::AddRrInvoiceScript(1500); }
void ThisInvoices() { PurchaseStations::AddInvoicesScript("A", kDocumentsPerStation); }
void ThisRrInvoice() { PurchaseStations::AddRrInvoiceScript(1500); }

TEST_F(PurchaseStations, DISABLED_InvoicesStation) {
  WorkIn(std::getenv("QUIL_PURCHASE_TOP"));
  RunStation(StationInvoices);
}

TEST_F(PurchaseStations, DISABLED_RrStation) {
  WorkIn(std::getenv("QUIL_PURCHASE_TOP"));
  ASSERT_EQ(LoadRegisterOptions(), 0);
  RunStation(StationRrInvoice);
}

TEST_F(PurchaseStations, TwoStationsAddingAtOnceGetRecordNumbersWithoutRepeats) {
  RunWithOtherStation("DISABLED_InvoicesStation", ThisInvoices);
  std::vector<std::string> rows = DbfRows(DocumentsFile(), "REC,NRV");
  ASSERT_EQ(rows.size(), 2u * kDocumentsPerStation) << quiltest::ReadFile(Top() + "/B.out");
  std::set<int> recs;
  std::set<std::string> numbers;
  for (const std::string& row : rows) {
    recs.insert(std::atoi(row.c_str()));
    numbers.insert(row.substr(row.find('|') + 1));
  }
  EXPECT_EQ(recs.size(), rows.size());
  EXPECT_EQ(*recs.begin(), 1);
  EXPECT_EQ(*recs.rbegin(), 2 * kDocumentsPerStation);
  EXPECT_EQ(numbers.size(), rows.size());
  EXPECT_TRUE(numbers.count("A/20") && numbers.count("B/20"));
}

TEST_F(PurchaseStations, TwoStationsSavingVatRrInvoicesAtOnceTakeTheCounterInTurn) {
  RunWithOtherStation("DISABLED_RrStation", ThisRrInvoice);
  std::vector<std::string> rows = DbfRows(DocumentsFile(), "NRV");
  ASSERT_EQ(rows.size(), 2u) << quiltest::ReadFile(Top() + "/B.out");
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows[0], "RR/    7");
  EXPECT_EQ(rows[1], "RR/    8");
  std::vector<std::string> counter = DbfRows(data + "/Q5PAQV.DBF", "K3,TY,IN");
  EXPECT_NE(std::find(counter.begin(), counter.end(), "82|I|9"), counter.end());
}

}  // namespace
