// F4 of the sales registers: a document moved to the other register with
// its positions, what may not move, a failure that must leave no half copy
// in the target register, and a move while another station appends to the
// target register.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "env/program/ui_hooks.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salespostingtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using stationtest::WaitForFile;

class TransferTest : public SalesPostingScreen {
 protected:
  void SetUp() override {
    SalesPostingScreen::SetUp();
    UseYear(2024, 1);
  }
  // F4 on the pointed document, the question answered, the boxes seen:
  // after a move of a posted document the warning of its deletion and
  // "Faktura została przeniesiona.", else the one error box.
  void Move(bool moved) {
    Snapshots().clear();
    Key(kKeyF4);
    Snap();
    Key('t');
    Snap();
    Key(kKeyEnter);
    if (moved) {
      Snap();
      Key(kKeyEnter);
    }
    Key(kKeyEsc);
    RunRegister();
  }
  std::string AuxDocs() const { return data + "/Q5SPOM" + Yy() + ".DBF"; }
  std::string AuxItems() const { return data + "/Q5SPOE" + Yy() + ".DBF"; }
  // A posted invoice of register 1 with two positions.
  long PostedInvoice(int number) {
    Doc d;
    d.kind = kSaleFV;
    d.number = number;
    d.daw = d.das = d.dav = "20240315";
    d.posted = "20240331";
    long rec = AddSale(d, {{1234.5, 1}, {99.99, 2}});
    SdSetInt(kSdREK, 17);
    SdSetInt(kSdLPO, 5);
    EXPECT_EQ(d4write(SalesTable(), d4recno(SalesTable())), 0);
    EXPECT_EQ(d4flush(SalesTable()), 0);
    return rec;
  }
};

// An invoice of register 1 arrives in register 2 as an invoice to a
// receipt, unposted, with its number and positions of kind 9; register 1
// no longer holds it.
TEST_F(TransferTest, AnInvoiceBecomesAnInvoiceToAReceiptOfTheAuxiliaryRegister) {
  PostedInvoice(12);
  Move(true);
  EXPECT_TRUE(Said("jako faktura do paragonu.")) << Screens();
  EXPECT_TRUE(Said("Faktura została przeniesiona.")) << Screens();
  EXPECT_TRUE(Rows(DocsFile(), "TYV").empty());
  EXPECT_TRUE(Rows(ItemsFile(), "TYV").empty());
  EXPECT_EQ(Rows(AuxDocs(), "TYV,SDR,NRV,DAW,REK,LPO,DZA,REC,NET"),
            (std::vector<std::string>{"9|3|12|2024-03-15|None|None|None|1|1334.49"}));
  EXPECT_EQ(Rows(AuxItems(), "TYV,REK,REC,WNE"), (std::vector<std::string>{"9|1|1|1234.5", "9|1|2|99.99"}));
}

// What may not move, and a document without positions, which fails and
// stays where it was.
TEST_F(TransferTest, RefusalsAndADocumentWithoutPositions) {
  struct Case {
    int kind, akt;
  } refused[] = {{kSaleFV, 1}, {kSaleFV, 2}, {kSaleMP, 3}, {kSaleRA, 0}};
  int number = 1;
  for (const Case& c : refused) {
    SCOPED_TRACE(c.kind * 10 + c.akt);
    Doc d;
    d.kind = c.kind;
    d.akt = c.akt;
    d.number = number++;
    d.daw = d.das = d.dav = "20240315";
    AddSale(d, {{10, 1}});
    Snapshots().clear();
    Key(kKeyEnd);
    Key(kKeyF4);
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    RunRegister();
    EXPECT_TRUE(Said("Tego dokumentu nie można przenieść !")) << Screens();
  }
  EXPECT_EQ(Rows(DocsFile(), "TYV").size(), 4u);

  Doc bare;
  bare.number = 9;
  bare.daw = bare.das = bare.dav = "20240316";
  AddDoc(bare);
  Snapshots().clear();
  Key(kKeyEnd);
  Key(kKeyF4);
  Key('t');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Przeniesienie zakończone błędnie.")) << Screens();
  EXPECT_EQ(Rows(DocsFile(), "NRV").size(), 5u) << "the source stays";
  EXPECT_TRUE(Rows(AuxDocs(), "NRV").empty());
}

// A position that cannot be written into the target (its file may not
// grow) fails the move after the document was appended there: the copy is
// taken out of the target again and the source stays.
TEST_F(TransferTest, AFailedPositionLeavesNoCopyInTheTarget) {
  // Register 2's positions file made larger than every other file the
  // move writes, so that a size limit at its size stops only its growth.
  OpenTables(2);
  Doc other;
  other.kind = kSaleFP;
  other.sort = '3';
  other.daw = other.das = other.dav = "20240301";
  std::vector<Position> many(400, Position{1, 1});
  AddSale(other, many);
  OpenTables(1);
  PostedInvoice(3);
  d4close_all(s);
  OpenTables(1);
  const auto limit = std::filesystem::file_size(AuxItems());
  ASSERT_GT(limit, std::filesystem::file_size(AuxDocs()) + 8192);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit lowered = saved;
  lowered.rlim_cur = static_cast<rlim_t>(limit);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
  Snapshots().clear();
  Key(kKeyF4);
  Key('t');
  Snap();
  Key(kKeyEnter);  // the engine's write error
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_TRUE(Said("Przeniesienie zakończone błędnie.")) << Screens();
  EXPECT_EQ(Rows(DocsFile(), "NRV"), (std::vector<std::string>{"3"})) << "the source stays";
  EXPECT_EQ(Rows(ItemsFile(), "REK").size(), 2u);
  // Register 2 as it was: its own document and positions only.
  EXPECT_EQ(Rows(AuxDocs(), "TYV,NRV"), (std::vector<std::string>{"9|1"}));
  std::vector<std::string> items = Rows(AuxItems(), "REK");
  EXPECT_EQ(std::count(items.begin(), items.end(), "1"), 400);
  EXPECT_EQ(std::count(items.begin(), items.end(), "2"), 0) << items.back();
}

// ---- two stations ---------------------------------------------------------------------

std::string& StationTop() {
  static std::string top;
  return top;
}
// The first station's lock wait, reported once to the other station.
int ReportWait() {
  static bool told = false;
  if (!told) std::ofstream(StationTop() + "/A.waiting") << "1";
  told = true;
  return 0;
}

// The other station: holds register 2's documents while the first one's
// move waits for them, appends a document of its own there, then lets go.
TEST_F(TransferTest, DISABLED_AppendingStation) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  registerKind_ = 2;
  WorkIn(top);
  DbfTable* t = SalesTable();
  ASSERT_EQ(set_lock(t, -1), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  ASSERT_TRUE(WaitForFile(std::string(top) + "/A.waiting"));
  Doc d;
  d.kind = kSaleFP;
  d.sort = '3';
  d.number = 77;
  d.daw = d.das = d.dav = "20240302";
  AddDoc(d);
  d4flush(t);
  d4unlock(t);
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

// The move takes the target's record number under the target's lock: the
// other station's document appended meanwhile keeps its own number, and
// the moved positions point at the moved document.
TEST_F(TransferTest, TwoStationsAppendToTheTargetApart) {
  const std::string top = Top();
  StationTop() = top;
  WorkIn(top);
  PostedInvoice(5);
  d4unlock(SalesTable());
  d4unlock(SalesItemsBinding.table);
  d4close_all(s);
  OpenTables(1);
  ASSERT_EQ(stationtest::StartOtherStation(top, "TransferTest.DISABLED_AppendingStation"), 0);
  ASSERT_TRUE(WaitForFile(top + "/B.locked")) << stationtest::OtherOutput(top);
  EnvUiHooks()->lockWaitKey = ReportWait;
  Move(true);
  ASSERT_TRUE(WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_TRUE(Said("Faktura została przeniesiona.")) << Screens();
  EXPECT_EQ(Rows(AuxDocs(), "NRV,REC"), (std::vector<std::string>{"77|1", "5|2"})) << stationtest::OtherOutput(top);
  EXPECT_EQ(Rows(AuxItems(), "REK"), (std::vector<std::string>{"2", "2"}));
}

}  // namespace
