// The issue register's filters and tabulogram: "od dnia" keeps the later
// document in the list; the tabulogram prints the filtered list with the
// filters' description, then asks whether the filters are to be cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/goods/stock_params.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "modules/stock/documents/stock_register.h"
#include "modules/stock/documents/stock_twins.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/stock/stock_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class StockFilters : public stocktest::StockScreen {
 protected:
  void SetUp() override {
    StockScreen::SetUp();
    SetYear(2026, "20260316");
    open_envr_win();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", data.c_str());
    SetPrintSettingsDialog(printtest::SpoolDialog);
    env->copiesLeft = 0;
    ASSERT_EQ(LoadStockParams(), 0);
    for (auto open : {OpenAccountsTable, OpenStockIssueItemsTable, OpenStockIssuesTable}) ASSERT_EQ(open(0), 0);
    DbfTable* t = StockIssuesBinding.table;
    const struct {
      long number;
      const char *date, *name;
    } docs[] = {{1, "20260312", "Sklep Bałuty"}, {2, "20260315", "Sklep Widzew"}};
    for (const auto& d : docs) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign_long(DocumentField(kIssueTwin, "NUM"), d.number);
      f4assign(DocumentField(kIssueTwin, "DAT"), d.date);
      f4assign(DocumentField(kIssueTwin, "NA1"), d.name);
      f4assign_long(DocumentField(kIssueTwin, "REC"), d.number);
      ASSERT_EQ(d4append(t), 0);
    }
    d4flush(t);
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    StockScreen::TearDown();
  }
  std::string Printed() const { return printtest::SpoolText(data + "/spool"); }
};

TEST_F(StockFilters, TheDateFilterAndTheTabulogramOfTheFilteredList) {
  Key('f');        // " Filtry "
  Key(kKeyEnter);  // "od dnia........"
  Type("140326");
  Key(kKeyEnter);
  Key(kKeyF2);     // "Zapamiętaj"
  Snap();          // the list of one document
  Key('r');
  Key('t');        // " Drukuj " / " Tabulogram ": the filters again
  Key(kKeyF2);
  Key(kKeyF2);          // the columns as they are
  Key(kKeyEnter, 300);  // "Wydruk zapisano w pliku"
  Key('t');        // "Czy usunąć filtry ?"
  Snap();          // both documents again
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { IssueRegister(); });
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "15-03/26")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], "12-03/26")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "12-03/26")) << Snapshots()[1];
  const std::string out = Printed();
  EXPECT_NE(out.find(" od:14-03-2026"), std::string::npos) << out;
  EXPECT_NE(out.find("Sklep Widzew"), std::string::npos) << out;
  EXPECT_EQ(out.find("Sklep Ba"), std::string::npos) << out;
}

}  // namespace
