// The issue register on the headless console: a document added with its
// contractor from the card and a position of the goods register entered
// through F4 (values, numbering and stock read back by dbfread), and the
// refusals of a date of another year and an unknown contractor.
#include <gtest/gtest.h>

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
#include "env/text/cp_literal.h"
#include "modules/stock/documents/stock_register.h"
#include "tests/modules/stock/stock_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class IssueRegisterTest : public stocktest::StockScreen {
 protected:
  void SetUp() override {
    StockScreen::SetUp();
    SetYear(2026, "20260312");
    open_envr_win();
    MainOptions.vatRates[0] = 23;
    MainOptions.vatRates[1] = 8;
    MainOptions.vatRates[2] = 5;
    ASSERT_EQ(LoadStockParams(), 0);
    StockParams.autoNumber = 'T';
    StockParams.updateQuantities = 'T';
    StockParams.roundPrices = 'T';
    ASSERT_EQ(SaveStockParams(), 0);
    ASSERT_EQ(OpenGoodsTable(0), 0);
    DbfTable* g = GoodsBinding.table;
    ASSERT_EQ(d4append_start(g, 0), 0);
    d4blank(g);
    f4assign(goods::G(goods::kKod), "X100");
    f4assign(goods::G(goods::kNa1), "Wkręt"_cp);
    f4assign(goods::G(goods::kJed), "szt");
    f4assign_char(goods::G(goods::kSta), 'A');
    f4assign_double(goods::G(goods::kIlo), 20);
    f4assign_double(goods::G(goods::kCzn), 12.345);
    f4assign_int(goods::G(goods::kVzt), 2);
    ASSERT_EQ(d4append(g), 0);
    d4close(g);
    GoodsBinding.table = nullptr;
    ASSERT_EQ(OpenContractorsTable(0), 0);
    DbfTable* c = ContractorsBinding.table;
    ASSERT_EQ(d4append_start(c, 0), 0);
    d4blank(c);
    const std::pair<const char*, const char*> card[] = {{"KOD", "SKLEP1"},        {"NA1", "Sklep nr 1"},
                                                       {"KOP", "90-001"},        {"MIA", "Łódź"_cp},
                                                       {"ULI", "Piotrkowska 1"}, {"NIP", "5260250274"},
                                                       {"OSO", "Anna Nowak"}};
    for (auto [f, v] : card) f4assign(BoundField(&ContractorsBinding, f), v);
    f4assign_long(BoundField(&ContractorsBinding, "TYP"), 4);
    ASSERT_EQ(d4append(c), 0);
    d4close(c);
    ContractorsBinding.table = nullptr;
    for (auto open : {OpenStockIssueItemsTable, OpenStockIssuesTable}) ASSERT_EQ(open(0), 0);
    // The highest number stored is 7.
    DbfTable* t = StockIssuesBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&StockIssuesBinding, "NUM"), 7);
    f4assign(BoundField(&StockIssuesBinding, "DAT"), "20260301");
    f4assign_long(BoundField(&StockIssuesBinding, "REC"), 1);
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
  }
  void TearDown() override {
    goods::CloseStockUpdateWindow(0);
    StockScreen::TearDown();
  }
  std::vector<std::string> Documents(const char* fields) { return DbfRows(data + "/Q5MAWY26.DBF", fields); }
  std::vector<std::string> Positions(const char* fields) { return DbfRows(data + "/Q5MAWE26.DBF", fields); }
};

TEST_F(IssueRegisterTest, ADocumentWithAPositionOfTheGoodsRegister) {
  Key('d');
  Type("120326");
  Key(kKeyEnter);
  Type("sklep1");
  Key(kKeyEnter);
  Snap();                // the card's fields in the form
  Key(kKeyF4);           // on the person field: the positions, adding
  Type("x100");
  Key(kKeyEnter);
  Key(kKeyDel);
  Type("4");
  Key(kKeyEnter);
  Key(kKeyEnter);        // the rate picker: the card's kind
  Snap();                // the position's values
  Key(kKeyF2);
  Key('t');
  Key(kKeyEnter);        // the stock report
  Key(kKeyEsc);          // the next position given up
  Key(kKeyEsc);          // out of the positions
  Snap();                // the totals in the form
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);          // the next document given up
  Key(kKeyEsc);
  EXPECT_EQ(IssueRegister(), 0);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Sklep nr 1")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Anna Nowak")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "53.35")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "49.40")) << Snapshots()[2];
  EXPECT_EQ(Documents("NUM,DAT,KOO,NA1,KOP,NIP,ODE,NET,VAT,BRU,TRY,AKT,REC"),
            (std::vector<std::string>{"7|2026-03-01||||||None|None|None|None|None|1",
                                      "8|2026-03-12|SKLEP1|Sklep nr 1|90-001|5260250274|Anna Nowak|49.4|3.95|"
                                      "53.35|1|0|2"}));
  // The town in the program's code page, as the card holds it.
  ASSERT_EQ(d4go(StockIssuesBinding.table, 2), 0);
  EXPECT_EQ(std::string(f4ptr(BoundField(&StockIssuesBinding, "MIA")), 4), std::string("Łódź"_cp));
  EXPECT_EQ(Positions("NUM,REK,KOT,ILO,CEN,CEB,WAN,VAT,VAS,WAV,WAB,STP"),
            std::vector<std::string>{"8|2|X100|4.0|12.35|13.34|49.4|2|8.0|3.95|53.35|T"});
  EXPECT_EQ(DbfRows(data + "/Q5TOWA26.DBF", "KOD,ILO"), std::vector<std::string>{"X100|16.0"});
}

// A date of the year before and an unknown contractor code are refused in
// place; Esc in the form after a position entered through F4 takes its
// booking back and leaves neither the position nor the header.
TEST_F(IssueRegisterTest, RefusedValuesAndEscLeaveNothing) {
  Key('d');
  Type("301225");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("120326");
  Key(kKeyEnter);
  Type("niema");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("sklep1");
  Key(kKeyEnter);
  Key(kKeyF4);
  Type("x100");
  Key(kKeyEnter);
  Key(kKeyDel);
  Type("4");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('t');
  Key(kKeyEnter);        // the stock report
  Key(kKeyEsc);          // the next position given up
  Key(kKeyEsc);          // out of the positions
  Key(kKeyEsc);          // the form given up
  Key(kKeyEsc);          // to the question: yes
  Key(kKeyEnter);        // the stock report of the taking-back
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(IssueRegister(), 0);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Rok różny od rozrachunkowego!")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Niezdefiniowany kod kontrahenta!")) << Snapshots()[1];
  EXPECT_EQ(Documents("NUM"), std::vector<std::string>{"7"});
  EXPECT_TRUE(Positions("KOT").empty());
  EXPECT_EQ(DbfRows(data + "/Q5TOWA26.DBF", "KOD,ILO"), std::vector<std::string>{"X100|20.0"});
}

}  // namespace
