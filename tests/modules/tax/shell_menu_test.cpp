// The tax module's menu as its entry runs it: the bar and the " VAT "
// submenu by the working year, the order of its two message tables, '/'
// and Esc, and items that leave no table open behind them.
#include <gtest/gtest.h>

#include <string>

#include "common/decl/decl_tables.h"
#include "common/tables/special.h"
#include "env/text/msgtab.h"
#include "modules/tax/vat/vat7_list.h"
#include "tests/modules/tax/tax_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

using TaxMenu = taxtest::TaxScreen;

// How often the text occurs in the dump.
int Count(const std::string& dump, const std::string& text) {
  int n = 0;
  for (std::size_t at = dump.find(text); at != std::string::npos; at = dump.find(text, at + 1)) ++n;
  return n;
}

TEST_F(TaxMenu, TheBarAndTheVatSubmenuFollowTheWorkingYear) {
  struct Case {
    int year;
    const char* bar;
    bool jpk, vat7;
  } cases[] = {
      {2018, " PIT  PIT-L  VAT  Ryczałt  ZUS  Tabela  Remanent  Wspólnik  Opcje", false, true},
      {2019, " PIT  PIT-L  VAT  Ryczałt  ZUS  Remanent  Wspólnik  Opcje", false, true},
      {2020, " PIT  PIT-L  VAT  Ryczałt  ZUS  Remanent  Wspólnik  Opcje", true, true},
      {2021, " PIT  PIT-L  VAT  Ryczałt  ZUS  Remanent  Wspólnik  Opcje", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    SetYear(c.year);
    Snapshots().clear();
    Snap();
    Key('v');
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    EXPECT_EQ(RunModule(), 0);
    ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
    EXPECT_EQ(RowOf(Snapshots()[0], 0), c.bar) << Snapshots()[0];
    const std::string& vat = Snapshots()[1];
    EXPECT_EQ(Shows(vat, " JPK VAT-7 "), c.jpk) << vat;
    // " VAT-7 " on its own, besides the one inside " JPK VAT-7 ".
    EXPECT_EQ(Count(vat, "VAT-7 ") - (c.jpk ? 1 : 0), c.vat7 ? 1 : 0) << vat;
    for (const char* item : {" VAT-8 ", " VAT-9M ", " VAT-12 ", " VIU-DO"}) EXPECT_TRUE(Shows(vat, item)) << vat;
  }
}

TEST_F(TaxMenu, NotesOnShiftF2AndSlashKeepTheMenuUntilEsc) {
  Key(kKeyShiftF2);
  Snap();
  Key(kKeyEsc);  // the notes page (the archive question is answered by the confirmations option)
  Key('/');
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Notes - podatki")) << Snapshots()[0];
  EXPECT_EQ(RowOf(Snapshots()[1], 0), " PIT  PIT-L  VAT  Ryczałt  ZUS  Remanent  Wspólnik  Opcje") << Snapshots()[1];
}

// Table 1 is registered by the entry, table 302 after it by the menu: the
// id both tables hold is table 1's, and table 302's own ids are found.
TEST_F(TaxMenu, TheTwoMessageTablesAreRegisteredInOrder) {
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  std::vector<int> order;
  for (const auto& slot : env->messageTables)
    if (slot.idFunc && slot.cls == kMsgClassActive) order.push_back(slot.idFunc());
  EXPECT_EQ(order, (std::vector<int>{1, 302}));
  EXPECT_EQ(quiltest::Utf8(RcQStr(230)), "Czy przepisać sumę zapłaconego ryczałtu?");
  EXPECT_EQ(quiltest::Utf8(RcQStr(246)), "Udział wspólnika nie może być wyższy niż 100 %");
}

// " VAT-7 " and " JPK VAT-7 " open their tables, run the returns list over
// the returns of the working year and close every table afterwards.
TEST_F(TaxMenu, TheVat7ItemsRunTheReturnsListOfTheYearAndCloseItsTables) {
  struct Case {
    int year;
    int item;
  } cases[] = {{2019, '7'}, {2021, 'j'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    SetYear(c.year);
    Snapshots().clear();
    Key('v');
    Key(c.item);
    Snap();
    Key(kKeyEsc);  // the list
    Key(kKeyEsc);  // the submenu
    Key(kKeyEsc);
    EXPECT_EQ(RunModule(), 0);
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 2), std::to_string(c.year))) << Snapshots()[0];
    EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 1), " Modyfikuj ")) << Snapshots()[0];
    for (TableBinding* b : {&CashBookBinding, &TaxpayerBinding, &EFilingRegisterBinding, &BadDebtReliefBinding,
                            &JpkVatReturnsBinding})
      EXPECT_EQ(b->table, nullptr);
    EXPECT_EQ(Vat7Returns().table, nullptr);
    EXPECT_EQ(s->openTables.count, 0);
  }
}

// The advances' items of the years before 2022 run their lists: a firm
// without partners says so, and every table the item opened is closed.
TEST_F(TaxMenu, AdvanceItemsBefore2022WithoutPartnersSaySoAndCloseTheirTables) {
  struct Item {
    const char* name;
    int key;
    TableBinding* left;  // a table of the item's openers
  } items[] = {
      {" PIT ", 'p', &PartnersBinding},
      {" PIT-L ", 'l', &LedgerTotalsBinding},
      {" Ryczałt ", 'r', &RevenueTotalsBinding},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    SetYear(2021);
    Snapshots().clear();
    Key(item.key);
    Snap();
    Key(kKeyEnter);  // the box
    Key(kKeyEsc);
    EXPECT_EQ(RunModule(), 0);
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_TRUE(Shows(Snapshots()[0], "Brak wspólników!")) << Snapshots()[0];
    EXPECT_EQ(item.left->table, nullptr);
    EXPECT_EQ(TaxpayerBinding.table, nullptr);
    EXPECT_EQ(LumpSumTaxAdvancesBinding.table, nullptr);
  }
}

// " VAT-12 " and " VIU-DO " run their lists of the working year and close
// every table afterwards.
TEST_F(TaxMenu, TheVat12AndViuDoItemsRunTheirListsAndCloseTheirTables) {
  struct Item {
    int key;
    const char* shows;
    const char* menu;
  } items[] = {{'1', "Miesięczne rozliczenie VAT 2025", " Oblicz "}, {'v', "Deklaracje VIU-DO", " Dopisz "}};
  SetYear(2025);
  for (const Item& item : items) {
    SCOPED_TRACE(item.shows);
    Snapshots().clear();
    Key('v');
    Key(item.key);
    Snap();
    Key(kKeyEsc);  // the list
    Key(kKeyEsc);  // the submenu
    Key(kKeyEsc);
    EXPECT_EQ(RunModule(), 0);
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_FALSE(Shows(Snapshots()[0], "Funkcja niedostępna w tej wersji programu.")) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[0], item.menu)) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[0], item.shows)) << Snapshots()[0];
    for (TableBinding* b : {&TaxpayerBinding, &EFilingRegisterBinding, &ViuDoBinding, &ViuDoRowsBinding, &OssBinding,
                            &EbcRatesBinding})
      EXPECT_EQ(b->table, nullptr);
    EXPECT_EQ(Vat7Returns().table, nullptr);
    EXPECT_EQ(s->openTables.count, 0);
  }
}

}  // namespace
