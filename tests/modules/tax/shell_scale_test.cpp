// The tax shell's small windows: the tax scale of the working year replaced
// bracket by bracket through " Modyfikuj ", the remanent list of the year's
// 13 months, and the check of a partner's share.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "env/screen/dialog/entry.h"
#include "modules/tax/returns/scale_remanent.h"
#include "tests/modules/tax/tax_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class TaxShell : public taxtest::TaxScreen {
 protected:
  std::string Common(const std::string& file) const { return dir->file("common") + "/" + file; }
  std::string Firm(const std::string& file) const { return data + "/" + file; }
  // A bracket typed into the add form, accepted with F2.
  static void Bracket(const char* bound, const char* fixed, const char* rate) {
    Type(bound);
    Key(kKeyEnter);
    Type(fixed);
    Key(kKeyEnter);
    Type(rate);
    Key(kKeyF2);
  }
  // A bracket appended straight into the open scale table.
  static void AddBracket(double bound, double fixed, double rate) {
    DbfTable* t = TaxScaleBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_double(TaxScaleBinding.fields[0], bound);
    f4assign_double(TaxScaleBinding.fields[1], fixed);
    f4assign_double(TaxScaleBinding.fields[2], rate);
    ASSERT_EQ(d4append(t), 0);
  }
  // The scale's rows as dbfread reads them.
  std::vector<std::string> Scale() { return DbfRows(Common("Q5TABE18.DBF"), "PODS,PODA,PROC"); }
};

// Brackets may only rise (an equal bound is accepted), the fixed tax may be
// negative, and the new scale replaces the old file whole.
TEST_F(TaxShell, ANewScaleIsEnteredWithRisingLowerBounds) {
  SetYear(2018);
  ASSERT_EQ(OpenTaxScaleTable(), 0);
  AddBracket(1, 0, 0);
  d4close(TaxScaleBinding.table);
  TaxScaleBinding.table = nullptr;

  Key('t');       // " Tabela "
  Key('m');       // " Modyfikuj "
  Key('t');       // "Czy założyć nową tabelę podatkową?"
  Bracket("0", "-1000", "18");
  Bracket("3089", "0", "18");
  Bracket("3089", "0", "18");
  Bracket("85528", "14839.02", "32");
  Type("3089");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyEsc);    // the form
  Key(kKeyEsc);    // the list
  Key(kKeyEsc);    // the menu
  EXPECT_EQ(RunModule(), 0);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Dolna granica zakresu musi być wyższa od ostatnio wprowadzonej."))
      << Snapshots()[0];
  EXPECT_EQ(TaxScaleBinding.table, nullptr);
  EXPECT_EQ(Scale(), (std::vector<std::string>{"0.0|-1000.0|18.0", "3089.0|0.0|18.0", "3089.0|0.0|18.0",
                                               "85528.0|14839.02|32.0"}));
}

TEST_F(TaxShell, EscToTheQuestionKeepsTheOldScaleAndTheListShowsItsTitle) {
  SetYear(2018);
  ASSERT_EQ(OpenTaxScaleTable(), 0);
  DbfTable* t = TaxScaleBinding.table;
  AddBracket(3089, 0, 18);
  // The list's own keys add and delete nothing.
  Snap();
  Key(kKeyIns);
  Key(kKeyDel);
  Key('m');
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen(TaxScaleWindow);
  d4close(t);
  TaxScaleBinding.table = nullptr;
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Tabela podatku dochodowego 2018")) << Snapshots()[0];
  EXPECT_EQ(Scale(), (std::vector<std::string>{"3089.0|0.0|18.0"}));
}

TEST_F(TaxShell, TheRemanentListHasThirteenMonthsAndOnlyItsValueIsChanged) {
  SetYear(2024);
  Key(kKeyIns);
  Key(kKeyDel);
  Key(kKeyDown);
  Key(kKeyDown);  // month 2
  Key('m');
  Type("1234.5");
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  ASSERT_EQ(OpenStockTakingTable(), 0);
  RunScreen(RemanentList);
  d4close(StockTakingBinding.table);
  StockTakingBinding.table = nullptr;
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Zestawienie remanentów 2024")) << Snapshots()[0];
  std::vector<std::string> rows = DbfRows(Firm("Q5REMA24.DBF"), "MIE,REM");
  ASSERT_EQ(rows.size(), 13u);
  for (int m = 0; m < 13; ++m)
    EXPECT_EQ(rows[static_cast<std::size_t>(m)], std::to_string(m) + (m == 2 ? "|1234.5" : "|0.0"));
  // The change is stamped.
  EXPECT_NE(DbfRows(Firm("Q5REMA24.DBF"), "INF")[2], "");
  EXPECT_EQ(DbfRows(Firm("Q5REMA24.DBF"), "INF")[3], "");
}

// The pane under each list shows every row of its page with the current
// record's values beside the labels (the pane's frame takes two rows of its
// own, so a pane given only its page's rows showed one row of three, and
// none of the remanent's two).
TEST_F(TaxShell, ThePaneUnderEachListShowsAllItsRowsWithTheirValues) {
  struct Case {
    const char* name;
    int year;
    std::vector<std::vector<std::string>> rows;  // each: the texts of one pane row
  } cases[] = {
      {"scale", 2018,
       {{"dolna granica zakresu", "3 089.00"}, {"wartość stała podatku", "-1 000.50"},
        {"stopa podatku [%]", "18.0"}}},
      {"remanent", 2024, {{"miesiąc", "0"}, {"remanent", "1 234.50"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetYear(c.year);
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    const bool scale = std::string(c.name) == "scale";
    if (scale) {
      ASSERT_EQ(OpenTaxScaleTable(), 0);
      AddBracket(3089, -1000.5, 18);
      RunScreen(TaxScaleWindow);
      d4close(TaxScaleBinding.table);
      TaxScaleBinding.table = nullptr;
    } else {
      ASSERT_EQ(OpenStockTakingTable(), 0);
      ASSERT_EQ(d4go(StockTakingBinding.table, 1), 0);
      f4assign_double(StockTakingBinding.fields[1], 1234.5);
      ASSERT_EQ(d4write(StockTakingBinding.table, 1), 0);
      RunScreen(RemanentList);
      d4close(StockTakingBinding.table);
      StockTakingBinding.table = nullptr;
    }
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    const std::string& shot = Snapshots()[0];
    const std::vector<std::string> lines = screentest::Lines(shot);
    for (const auto& texts : c.rows) {
      bool found = false;
      for (const std::string& line : lines) {
        bool all = line.find("│") == std::string::npos;  // not a row of the list
        for (const std::string& t : texts) all = all && line.find(t) != std::string::npos;
        found = found || all;
      }
      EXPECT_TRUE(found) << texts[0] << "\n" << shot;
    }
  }
}

// The share of a partner in percent: 0 to 100.
TEST_F(TaxShell, AShareFrom0To100IsAcceptedAndOthersAreRefusedWithTheirMessage) {
  struct Case {
    const char* typed;
    int result;
    const char* message;
  } cases[] = {
      {"   100.00", 0, nullptr},
      {"     0.00", 0, nullptr},
      {"    50.5", 0, nullptr},
      {"   100.01", -1, "Udział wspólnika nie może być wyższy niż 100 %"},
      {"    -0.01", -1, "Stopa procentowa nie może być ujemna!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Snapshots().clear();
    char buffer[16] = {};
    std::strncpy(buffer, c.typed, sizeof buffer - 1);
    EntryField field{};
    field.data = buffer;
    field.dataLength = static_cast<int32_t>(std::strlen(buffer));
    field.width = field.dataLength;
    if (c.message) {
      Snap();
      Key(kKeyEnter);
    }
    int result = 0;
    RunScreen([&] { result = ValidSharePercent(&field); });
    EXPECT_EQ(result, c.result);
    if (c.message) {
      ASSERT_EQ(Snapshots().size(), 1u);
      EXPECT_TRUE(Shows(Snapshots()[0], c.message)) << Snapshots()[0];
    } else {
      EXPECT_TRUE(Snapshots().empty());
    }
  }
}

}  // namespace
