// The settlements register over the rows the books wrote: the amount still
// due in the list, the summary of receivables and payables and its page,
// the change window that writes only on F2, and the keys that do nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/text/codepage.h"
#include "modules/records/settlements/settlements_register.h"
#include "modules/records/shell/records_page.h"
#include "tests/modules/records/records_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Type;
using Fields = std::vector<std::pair<const char*, std::string>>;

class Settlements : public rectest::RecordsScreen {
 protected:
  void SetUp() override {
    RecordsScreen::SetUp();
    SetYear(2026, "20260310");
    ASSERT_EQ(OpenSettlementsTable(0), 0);
    DbfTable* t = SettlementsBinding.table;
    const std::vector<Fields> rows = {
        {{"TYP", "N"}, {"ROL", "N"}, {"TYZ", "1"}, {"DOK", "FV 1/2026"}, {"DAW", "20260302"}, {"DAP", "20260316"},
         {"KWO", "100.00"}, {"ZAP", "40.00"}, {"KOD", "ALFA"}, {"NA1", "Alfa Spółka"}, {"TYT", "Za towar"}},
        {{"TYP", "N"}, {"ROL", "R"}, {"TYZ", "1"}, {"DOK", "FV 2/2026"}, {"DAW", "20260303"}, {"KWO", "250.00"},
         {"ZAP", "250.00"}},
        {{"TYP", "Z"}, {"ROL", "N"}, {"TYZ", "2"}, {"DOK", "ZAK 7"}, {"DAW", "20260304"}, {"KWO", "1230.00"},
         {"ZAP", "0.00"}},
        {{"TYP", "1"}, {"ROL", "R"}, {"TYZ", "3"}, {"DOK", "KP 1"}, {"DAW", "20260305"}, {"KWO", "500.00"},
         {"ZAP", "500.00"}},
    };
    for (const Fields& r : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      for (const auto& [name, value] : r) {
        DbfField* f = BoundField(&SettlementsBinding, name);
        if (f4type(f) == 'N') f4assign_double(f, std::atof(value.c_str()));
        else f4assign(f, Utf8ToCodePage(value).c_str());
      }
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
    SettlementsBinding.table = nullptr;
    DbfTable* firm = TaxpayerRecord();
    f4assign(BoundField(&TaxpayerBinding, "NA1"), "FIRMA TESTOWA");
    ASSERT_EQ(d4write(firm, 1), 0);
    d4close(firm);
    TaxpayerBinding.table = nullptr;
  }
  void TearDown() override {
    for (TableBinding* b : {&SettlementsBinding, &ContractorsBinding, &TaxpayerBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
    RecordsScreen::TearDown();
  }
  std::vector<std::string> Rows(const std::string& fields) {
    d4close_all(s);
    std::vector<std::string> rows = DbfRows(data + "/Q5ROZL.DBF", fields, "encoding='latin-1'");
    for (std::string& row : rows) row = maintest::FromCodePage(row);
    return rows;
  }
  static std::string Screens() {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
};

// The list shows what is still due; Ins, Alt+D, Alt+M, Del and Alt+U do
// nothing.
TEST_F(Settlements, TheListShowsWhatIsStillDueAndTheEditingKeysDoNothing) {
  for (int key : {static_cast<int>(kKeyIns), 0x2000, 0x3200, static_cast<int>(kKeyDel), 0x1600}) Key(key);
  Snap();
  Key(kKeyEsc);
  RunScreen(SettlementsRegister);
  const std::string shown = Screens();
  for (const char* due : {"      60.00", "       0.00", "    1230.00"})
    EXPECT_NE(shown.find(due), std::string::npos) << due << "\n" << shown;
  EXPECT_EQ(Rows("DOK").size(), 4u);
}

// The summary: receivables and payables apart, the cash-kind row in
// neither; the page has them at their columns.
TEST_F(Settlements, TheSummaryAddsReceivablesAndPayablesApart) {
  ASSERT_EQ(OpenSettlementsTable(0), 0);
  SettlementSums sums;
  ASSERT_EQ(SumSettlements(nullptr, &sums), 0);
  EXPECT_DOUBLE_EQ(sums.receivable, 350.00);
  EXPECT_DOUBLE_EQ(sums.receivablePaid, 290.00);
  EXPECT_DOUBLE_EQ(sums.payable, 1230.00);
  EXPECT_DOUBLE_EQ(sums.payablePaid, 0.00);
  EXPECT_EQ(sums.rows, 3);
  ASSERT_EQ(OpenTaxpayerTable(), 0);
  RecordsPage page(14, 78, SettlementsSummaryPage);
  FillSettlementsSummary(sums, "", &page);
  EXPECT_EQ(page.Row(0).find("ROZLICZENIA PODSUMOWANIE"), 27u) << page.Shown();
  EXPECT_EQ(page.Row(2).substr(0, 13), "FIRMA TESTOWA");
  const std::string receivables = page.Row(10), payables = page.Row(12);
  EXPECT_EQ(receivables.substr(25, 6), "350.00") << receivables;
  EXPECT_EQ(receivables.substr(44, 6), "290.00") << receivables;
  EXPECT_EQ(receivables.substr(63, 5), "60.00") << receivables;
  EXPECT_EQ(payables.substr(25, 7), "1230.00") << payables;
  EXPECT_EQ(payables.substr(44, 4), "0.00") << payables;
  EXPECT_EQ(payables.substr(63, 7), "1230.00") << payables;
}

// The change window writes the date and the title with the stamp only on
// F2; Esc leaves the row as it was.
TEST_F(Settlements, TheChangeWindowWritesOnlyOnF2) {
  Key('m');
  Key(0x19);
  Type("310326");
  Key(kKeyEnter);
  Key(0x19);
  Type("Zapłata za towar w marcu");
  Key(kKeyEsc);  // the window left: nothing written
  Key(kKeyEsc);  // the list
  RunScreen(SettlementsRegister);
  EXPECT_EQ(Rows("DAP,TYT,INF").front(), "2026-03-16|Za towar|");
  Key('m');
  Key(0x19);
  Type("310326");
  Key(kKeyEnter);
  Key(0x19);
  Type("Zapłata w marcu");
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  RunScreen(SettlementsRegister);
  const std::string row = Rows("DAP,TYT").front();
  EXPECT_EQ(row, "2026-03-31|Zapłata w marcu") << Screens();
  EXPECT_FALSE(Rows("INF").front().empty());
  EXPECT_NE(Screens().find("data płatności..."), std::string::npos) << Screens();
  // The window's text is read whole, without the error of a short resource.
  EXPECT_EQ(ui->all().find("ERRCODE"), std::string::npos) << ui->all();
}

// " Szukaj " by "nr dokumentu" (the second of its pages) finds the row of
// that number and leaves the list on it.
TEST_F(Settlements, TheSearchFindsADocumentNumber) {
  Key('s');
  Key(kKeyPgDn);
  Type("ZAK 7");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen(SettlementsRegister);
  const std::string shown = Screens();
  EXPECT_NE(shown.find("2. Zobowiązanie"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1230.00"), std::string::npos) << shown;
}

}  // namespace
