// The payroll parameters window on the headless console: the dialog of
// 2026 over a new year's store (the year table's figures shown), a negative
// value refused, the accident rate saved into ZUS option 55; the form of
// 2021 (five parental bases, parameter 54 above zero, the question on F2,
// the list of parameter 61), 2011 without the bases, and the values the
// loader replaces; the stores judged by dbfread.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/tables/option_list.h"
#include "common/tables/settings.h"
#include "common/zus_options.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class PayrollParameters : public liststest::ListsTest {
 protected:
  // " Parametry " of the payroll's Pomocnicze on the queued keys.
  void RunWindow() { RunScreen([] { PayrollMenuDispatch(9); }); }
  // The rows of a settings store by their key: "value" of its type.
  std::map<int, std::string> Store(const std::string& path) {
    std::map<int, std::string> rows;
    for (const std::string& r : DbfRows(path, "K3,TY,DO,IN,CH")) {
      std::vector<std::string> cells;
      std::size_t at = 0;
      for (;;) {
        const std::size_t bar = r.find('|', at);
        cells.push_back(r.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
      }
      if (cells.size() < 5) continue;
      const int key = std::stoi(cells[0]);
      rows[key] = cells[1] == "D" ? cells[2] : cells[1] == "I" ? cells[3] : cells[4];
    }
    return rows;
  }
  std::map<int, std::string> Payroll(int year) {
    return Store(Common("Q5PAPL" + std::to_string(year % 100) + ".DBF"));
  }
  std::map<int, std::string> Zus() { return Store(data + "/Q5PAZU.DBF"); }
  void StoreZus(double option52, double option56) {
    ASSERT_EQ(LoadZusOptions(), 0);
    ZusOptions.rateTo2018 = option52;
    ASSERT_EQ(SaveZusOptions(), 0);
    ParamTable p{};
    ASSERT_EQ(ParamOpenStore(&p, kStoreZusOptions, env->workingYear, 0), 0);
    ParamPutDouble(&p, 56, &option56);
    ASSERT_EQ(ClosePass(&p), 0);
  }
};

TEST_F(PayrollParameters, TheDialogOf2026ShowsTheYearsFiguresAndSavesTheAccidentRate) {
  SetYear(2026, "20260310");
  StoreZus(2.00, 0);
  Snap();                      // page 1
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);
  Type("-1");                  // parameter 1
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);              // "Wartość nie może być mniejsza od zera."
  Type("250");
  Key(kKeyEnter);
  Key(kKeyPgDn);               // page 2
  Snap();
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);
  Type("1,80");                // the accident rate
  Key(kKeyEnter);
  Key(kKeyF2);
  RunWindow();
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  const std::string& page1 = Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(page1, "Parametry płacowe 2026")) << page1;
  EXPECT_TRUE(maintest::Shows(page1, "1/3")) << page1;
  for (const char* text : {"4806.00", "31.40"}) {
    const std::size_t first = page1.find(text);
    ASSERT_NE(first, std::string::npos) << text << "\n" << page1;
    EXPECT_NE(page1.find(text, first + 1), std::string::npos) << text << " twice\n" << page1;
  }
  EXPECT_TRUE(maintest::Shows(page1, "9420.00")) << page1;
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Wartość nie może być mniejsza od zera.")) << Snapshots()[1];
  EXPECT_TRUE(maintest::Shows(Snapshots()[2], "2/3")) << Snapshots()[2];
  EXPECT_TRUE(maintest::Shows(Snapshots()[2], "282600.00")) << Snapshots()[2];
  EXPECT_TRUE(maintest::Shows(Snapshots()[2], "5652.00")) << Snapshots()[2];
  std::map<int, std::string> p = Payroll(2026);
  EXPECT_EQ(p[1], "250.0");
  EXPECT_EQ(p[2], "300.0");
  EXPECT_EQ(p[3], "12.0");
  EXPECT_EQ(p[47], "9.76");
  EXPECT_EQ(p[53], "9.0");
  EXPECT_EQ(p[23], "9420.0");
  EXPECT_EQ(p[54], "282600.0");
  EXPECT_EQ(p[17], "5652.0");
  std::map<int, std::string> z = Zus();
  EXPECT_EQ(z[55], "1.8");
  EXPECT_EQ(z[52], "2.0");
}

// The form of 2021: the five parental bases on page 3, parameter 54 of zero
// refused, F2 asking before it saves (Esc there saves nothing), and the
// list of parameter 61 stored as 2 for "2. NIE".
TEST_F(PayrollParameters, TheFormOf2021) {
  SetYear(2021, "20210310");
  SetPayrollParameter(61, 0);  // the store made
  {
    ParamTable p{};
    ASSERT_EQ(OpenPayrollParamTable(&p, 0), 0);
    int yes = 1;
    ParamPutInt(&p, 61, &yes);
    ASSERT_EQ(ClosePass(&p), 0);
  }
  for (int save : {0, 1}) {
    SCOPED_TRACE(save);
    Snapshots().clear();
    Key(kKeyPgDn);             // page 2
    Key(kKeyEnter);            // 44; the list of 61 opens
    Key(kKeyDown);
    Key(kKeyEnter);            // "2. NIE"
    Key(kKeyEnter);            // the list of 62: as it is
    Key(kKeyEnter);            // 67
    Type("0");                 // 54
    Key(kKeyEnter);
    Snap();
    Key(kKeyEnter);            // "Wartość musi być większa od zera."
    Type("157770");
    Key(kKeyEnter);
    Key(kKeyPgDn);             // page 3
    Snap();
    Key(kKeyF2);
    Snap();                    // " Czy zapisać zmiany ?"
    Key(save ? int('t') : int(kKeyEsc));
    RunWindow();
    ASSERT_GE(Snapshots().size(), 3u) << AllShots();
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Wartość musi być większa od zera.")) << Snapshots()[0];
    for (const char* text : {"styczeń,luty", "marzec-maj", "czerwiec-sierpień", "wrzesień-listopad", "grudzień", "3/5"})
      EXPECT_TRUE(maintest::Shows(Snapshots()[1], text)) << text << "\n" << Snapshots()[1];
    EXPECT_TRUE(maintest::Shows(Snapshots()[2], "Czy zapisać zmiany ?")) << Snapshots()[2];
    EXPECT_EQ(Payroll(2021)[61], save ? "2" : "1");
  }
}

TEST_F(PayrollParameters, TheFormOf2011HasNoParentalBases) {
  SetYear(2011, "20110310");
  Key(kKeyPgDn);
  Key(kKeyPgDn);
  Snap();
  Key(kKeyEsc);
  RunWindow();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "3/5")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "styczeń,luty")) << Snapshots()[0];
}

// What the loader replaces: 78 of 2023 shown as 6965.94 whatever is
// stored; ZUS option 56 of 4.00 with option 2 at 0 shown as 2.50 and
// stored as 0 after F2.
TEST_F(PayrollParameters, TheValuesTheLoadReplaces) {
  SetYear(2023, "20230310");
  SetPayrollParameter(78, 7000.00);
  StoreZus(1.80, 4.00);
  Key(kKeyPgDn);
  Snap();                      // page 2: option 2
  Key(kKeyPgDn);
  Snap();                      // page 3: 78
  Key(kKeyF2);
  RunWindow();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  const std::string& page2 = Snapshots()[0];
  const std::size_t at = page2.find("dodatkowa [%]");
  ASSERT_NE(at, std::string::npos) << page2;
  EXPECT_NE(page2.substr(at, page2.find('\n', at) - at).find("2.50"), std::string::npos) << page2;
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "6965.94")) << Snapshots()[1];
  std::map<int, std::string> z = Zus();
  EXPECT_EQ(z[56], "0.0");
  EXPECT_EQ(z[2], "2.5");
}

}  // namespace
