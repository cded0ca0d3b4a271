// The exchange of stock documents between two installations, two firm
// folders in one test: the issuing warehouse "CENTRALA" exports its issue
// documents of March for "SKLEP1", the receiving one imports them as
// goods-in documents with its goods and stock brought up (dbfread); a set
// for another warehouse and a second import of the same set change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/goods/goods_record.h"
#include "common/goods/stock_params.h"
#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/text/cp_literal.h"
#include "modules/stock/documents/stock_documents.h"
#include "modules/stock/documents/stock_positions.h"
#include "modules/stock/exchange/stock_exchange.h"
#include "tests/modules/stock/stock_fixture.h"

namespace fs = std::filesystem;

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// Plays both installations in one process. They share the bindings, StockParams and env, so the
// test closes the tables, changes the data folder and sets the parameters anew when it passes from
// the issuing side to the receiving one.
class StockExchange : public stocktest::StockScreen {
 protected:
  void SetUp() override {
    StockScreen::SetUp();
    SetYear(2026, "20260331");
    open_envr_win();
    MainOptions.vatRates[0] = 23;
    MainOptions.vatRates[1] = 8;
    ASSERT_EQ(LoadStockParams(), 0);
    // The closing slash is needed: file names are appended to this path directly, as in set +
    // "Q5MAEX26.DBF".
    set = data + "/wymiana/";
    fs::create_directories(set);
  }
  void TearDown() override {
    goods::CloseStockUpdateWindow(0);
    // The test leaves env->dataDir on the shop's folder; it is brought back to the fixture's own
    // before the base class tears down.
    SplitPathInto((data + "/").c_str(), &env->dataDir);
    ChangeDir(&env->dataDir, 0, 0);
    StockScreen::TearDown();
  }
  void OpenStockTables() {
    for (auto open : {OpenStockIssuesTable, OpenStockIssueItemsTable, OpenStockReceiptsTable,
                      OpenStockReceiptItemsTable})
      ASSERT_EQ(open(0), 0);
  }
  // d4close_all closes the tables but the bindings would still point at them, so each pointer is
  // cleared before the tables of another folder are opened.
  void CloseStockTables() {
    d4close_all(s);
    for (TableBinding* b : {&StockIssuesBinding, &StockIssueItemsBinding, &StockReceiptsBinding,
                            &StockReceiptItemsBinding, &GoodsBinding}) {
      b->table = nullptr;
    }
  }
  // Leaves the goods table closed and its binding null, so it can run before OpenStockTables and
  // whatever needs the goods later opens them itself.
  void AddGoods(const char* code, double quantity, double sale) {
    ASSERT_EQ(OpenGoodsTable(0), 0);
    DbfTable* g = GoodsBinding.table;
    ASSERT_EQ(d4append_start(g, 0), 0);
    d4blank(g);
    f4assign(goods::G(goods::kKod), code);
    f4assign(goods::G(goods::kNa1), "Towar");
    f4assign_char(goods::G(goods::kSta), 'A');
    f4assign_double(goods::G(goods::kIlo), quantity);
    f4assign_double(goods::G(goods::kCsb), sale);
    ASSERT_EQ(d4append(g), 0);
    d4close(g);
    GoodsBinding.table = nullptr;
  }
  // An issue document for the contractor with one position of the code.
  void AddIssue(long number, const char* date, const char* contractor, const char* code, double quantity) {
    DbfTable* t = StockIssuesBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(DocumentField(kIssueTwin, "NUM"), number);
    f4assign(DocumentField(kIssueTwin, "DAT"), date);
    f4assign(DocumentField(kIssueTwin, "KOO"), contractor);
    f4assign(DocumentField(kIssueTwin, "NA1"), "Sklep");
    // REC is the record number this append is about to take: with two documents stored the third
    // gets 3. The positions refer to their document by it through REK.
    f4assign_long(DocumentField(kIssueTwin, "REC"), d4reccount(t) + 1);
    ASSERT_EQ(d4append(t), 0);
    DbfTable* p = StockIssueItemsBinding.table;
    ASSERT_EQ(d4append_start(p, 0), 0);
    d4blank(p);
    PrepareStockPosition(kIssueTwin);
    f4assign(PositionField(kIssueTwin, "KOT"), code);
    f4assign(PositionField(kIssueTwin, "NA1"), "Towar");
    f4assign_double(PositionField(kIssueTwin, "ILO"), quantity);
    f4assign_double(PositionField(kIssueTwin, "CEN"), 10);
    f4assign_double(PositionField(kIssueTwin, "VAS"), 23);
    ASSERT_EQ(ComputePositionValues(kIssueTwin, kPositionsNet), 0);
    ASSERT_EQ(d4append(p), 0);
    // The header is appended before its position exists, so its totals come last: they are summed
    // from the stored positions into the current header record, which d4write then saves in place.
    ASSERT_EQ(SumStockDocumentPositions(kIssueTwin), 0);
    ASSERT_EQ(d4write(t, d4recno(t)), 0);
    d4flush(t);
    d4flush(p);
  }
  std::vector<std::string> Rows(const std::string& file, const char* fields) { return DbfRows(file, fields); }

  std::string set;
};

TEST_F(StockExchange, TheIssuedDocumentsArriveAsGoodsInDocumentsOnce) {
  // The issuing installation.
  std::snprintf(StockParams.warehouseCode, sizeof StockParams.warehouseCode, "%-20s", "CENTRALA");
  AddGoods("X100", 50, 12.30);
  OpenStockTables();
  // Only the first of the three documents meets both conditions of the export: the second is for
  // another contractor and the third is dated after 31 March.
  AddIssue(1, "20260305", "SKLEP1", "X100", 4);
  AddIssue(2, "20260310", "SKLEP2", "X100", 1);
  AddIssue(3, "20260402", "SKLEP1", "X100", 2);
  // Starts at -1 so that the check for 1 can't pass on a value the export never wrote.
  long count = -1;
  ASSERT_EQ(ExportIssueDocumentsTo(set.c_str(), "20260301", "20260331", "SKLEP1", &count, nullptr), 0);
  EXPECT_EQ(count, 1);
  // In the set KOO names the issuing warehouse and OPI the one the document is meant for, which
  // the import compares with its own code.
  EXPECT_EQ(Rows(set + "Q5MAEX26.DBF", "NUM,KOO,OPI,REC"), std::vector<std::string>{"1|CENTRALA|SKLEP1|1"});
  EXPECT_EQ(Rows(set + "Q5EMEX26.DBF", "REK,KOT,ILO"), std::vector<std::string>{"1|X100|4.0"});
  // The goods list carries no stock: ILO is 0.0 although the issuing side holds 50. CZN is 10.0,
  // the price of the position, since AddGoods leaves that field blank.
  EXPECT_EQ(Rows(set + "Q5SPISEX.DBF", "KOD,ILO,CZN,CSB"), std::vector<std::string>{"X100|0.0|10.0|12.3"});
  // A period without issue positions.
  fs::create_directories(data + "/pusty");
  // A period with nothing to export returns 1, not 0. It gets a folder of its own so that the set
  // exported above stays as it is for the import.
  EXPECT_EQ(ExportIssueDocumentsTo((data + "/pusty/").c_str(), "20260101", "20260131", "SKLEP1", &count, nullptr),
            1);
  CloseStockTables();

  // The receiving installation, in a folder of its own.
  const std::string shop = data + "/sklep";
  fs::create_directories(shop);
  // The other installation's firm folder is its data folder.
  SplitPathInto((shop + "/").c_str(), &env->dataDir);
  // From here the tables are opened in the shop's folder, as the paths read below show. The tables
  // of the first installation had to be closed before this.
  ASSERT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
  // The shop starts without any goods, so X100 has to be added by the import itself before its
  // quantity and price can be brought up.
  StockParams.updateQuantitiesOnImport = 'T';
  StockParams.addGoodsOnImport = 'T';
  StockParams.updatePricesOnImport = 'T';
  OpenStockTables();
  std::snprintf(StockParams.warehouseCode, sizeof StockParams.warehouseCode, "%-20s", "INNY");
  // Queued ahead of the call, which shows the refusal and waits for Enter before it returns -1.
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(ImportGoodsInDocumentsFrom(set.c_str(), &count, nullptr), -1);
  EXPECT_TRUE(Shows(Snapshots()[0], "Niezgodność kodu magazynu.")) << Snapshots()[0];
  EXPECT_TRUE(Rows(shop + "/Q5MAPR26.DBF", "NUM").empty());

  std::snprintf(StockParams.warehouseCode, sizeof StockParams.warehouseCode, "%-20s", "SKLEP1");
  std::vector<std::string> lines;
  // The lambdas capture nothing and reach the local vector through this static pointer. It is
  // assigned on a separate line because a static's initialiser runs only once, while the vector is
  // new in each run.
  static std::vector<std::string>* g_lines = nullptr;
  g_lines = &lines;
  ASSERT_EQ(ImportGoodsInDocumentsFrom(set.c_str(), &count, [](const std::string& l) { g_lines->push_back(l); }),
            0);
  EXPECT_EQ(count, 1);
  // OPI is empty in the stored document, although the set had SKLEP1 there; KOO keeps the sender.
  EXPECT_EQ(Rows(shop + "/Q5MAPR26.DBF", "NUM,KOO,OPI,AKT,REC"), std::vector<std::string>{"1|CENTRALA||0|1"});
  EXPECT_EQ(Rows(shop + "/Q5MAPE26.DBF", "REK,KOT,ILO,STP"), std::vector<std::string>{"1|X100|4.0|T"});
  EXPECT_EQ(Rows(shop + "/Q5TOWA26.DBF", "KOD,ILO,CSB"), std::vector<std::string>{"X100|4.0|12.3"});

  // The same set again: left out and listed, the stock raised once.
  lines.clear();
  // A document that was already imported is no failure: the call still returns 0, the count is 0
  // and the one line passed to the callback names the document by its date.
  ASSERT_EQ(ImportGoodsInDocumentsFrom(set.c_str(), &count, [](const std::string& l) { g_lines->push_back(l); }),
            0);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("już zaimportowany"_cp), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("05-03-2026"), std::string::npos) << lines[0];
  EXPECT_EQ(Rows(shop + "/Q5MAPR26.DBF", "NUM").size(), 1u);
  // Still 4.0; a second booking of the same position would have made it 8.0.
  EXPECT_EQ(Rows(shop + "/Q5TOWA26.DBF", "KOD,ILO"), std::vector<std::string>{"X100|4.0"});
  CloseStockTables();
}

}  // namespace
