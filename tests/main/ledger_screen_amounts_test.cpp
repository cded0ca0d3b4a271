// The ledger's screens as a new user meets them: amounts typed with a point
// or a comma into every amount field of a new and of a changed entry, the
// filters window over the panel, the income computation asked for again,
// the account's name in the form while adding, and Ins in an empty ledger.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "main/ledger/ledger.h"
#include "tests/main/ledger_screen_fixture.h"

namespace QUIL_FILE_SCOPE {

using ledgerscreen::LedgerScreenTest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// The amount fields of the form in their order of entry, with their labels
// on the form's page and their fields in the table.
struct AmountField {
  const char* label;
  const char* field;
  int index;
};
const AmountField kAmountFields[] = {
    {"ze sprzedaży......", "PSP", kLedgerPsp}, {"pozostałe.........", "POP", kLedgerPop},
    {"towary i materiały", "ZAK", kLedgerZak}, {"koszty uboczne....", "UBO", kLedgerUbo},
    {"wynagrodzenia.....", "WYN", kLedgerWyn}, {"inne..............", "INN", kLedgerInn},
    {"B + R kwota.......", "RE2", kLedgerRe2},
};

// What is typed into an amount field and what the ledger must hold.
struct TypedAmount {
  const char* typed;
  double stored;
};
const TypedAmount kTypedAmounts[] = {
    {"4200.00", 4200.00}, {"4200,00", 4200.00}, {"45,67", 45.67},       {"45.6", 45.6},
    {"0,5", 0.5},         {"1234567.89", 1234567.89}, {"17", 17.0},
};

class LedgerAmounts : public LedgerScreenTest {
 protected:
  void SetUp() override {
    LedgerScreenTest::SetUp();
    open_envr_win();
  }

  // Entries written straight, each with a description and every amount
  // field holding `amount`.
  void AddEntriesWithAmounts(int count, double amount) {
    for (int i = 1; i <= count; ++i) {
      char number[16];
      std::snprintf(number, sizeof number, "FV %d/2025", i);
      AddEntry(i, "20250105", number);
    }
    ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
    DbfTable* t = LedgerTable();
    for (int32_t rec = 1; rec <= d4reccount(t); ++rec) {
      ASSERT_EQ(d4go(t, rec), 0);
      f4assign(LedgerField(kLedgerOp1), "Usługi księgowe"_cp);
      for (const AmountField& a : kAmountFields) f4assign_double(LedgerField(a.index), amount);
      ASSERT_EQ(d4write(t, rec), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
    d4close_all(s);
  }

  // From the month field of a new entry to its first amount: the date, the
  // number, a blank contractor and address, a description with Polish
  // letters, no account.
  void NewEntryUpToTheAmounts(const std::string& number) {
    Type("01");
    Key(kKeyEnter);
    Type("05");
    Key(kKeyEnter);
    Type(number);
    Key(kKeyEnter);
    for (int i = 0; i < 7; ++i) Key(kKeyEnter);  // the name, its lines, the town and the streets
    Type("Usługi księgowe");
    Key(kKeyEnter);
    Key(kKeyEnter);  // the description's second line
    Key(kKeyEnter);  // no account
  }
  // From the status field of a changed entry to its first amount: the
  // status chosen as it is, every other field passed with Enter.
  static void ChangedEntryUpToTheAmounts() {
    Key(kKeyEnter);  // the status popup: the entry's own status
    for (int i = 0; i < 13; ++i) Key(kKeyEnter);
  }
  // The same text typed into every amount field (over what they show), the
  // entry marked unpaid, F2.
  static void TypeEveryAmount(const std::string& typed) {
    for (std::size_t i = 0; i < std::size(kAmountFields); ++i) {
      Type(typed);
      if (i == 5) {
        // After "inne": the paid mark, the due date, column 15 and the
        // remarks, the B+R description.
        Key(kKeyEnter);
        Type("N");
        for (int k = 0; k < 4; ++k) Key(kKeyEnter);
      } else if (i + 1 < std::size(kAmountFields)) {
        Key(kKeyEnter);
      }
    }
    Key(kKeyF2);
  }

  // The amounts of every entry as dbfread reads them, in entry-number order.
  std::vector<std::vector<double>> StoredAmounts() {
    std::string fields = "LPO";
    for (const AmountField& a : kAmountFields) fields += std::string(",") + a.field;
    std::vector<std::vector<double>> out;
    for (const std::string& row : Read(LedgerFile(), fields)) {
      std::vector<double> values;
      std::size_t at = row.find('|');
      while (at != std::string::npos) {
        std::size_t next = row.find('|', at + 1);
        values.push_back(std::stod(row.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1)));
        at = next;
      }
      out.push_back(values);
    }
    return out;
  }
  void ExpectEveryAmountStored(const std::vector<std::vector<double>>& rows, std::size_t row, const TypedAmount& c) {
    ASSERT_LT(row, rows.size()) << AllShots();
    ASSERT_EQ(rows[row].size(), std::size(kAmountFields));
    for (std::size_t i = 0; i < std::size(kAmountFields); ++i)
      EXPECT_NEAR(rows[row][i], c.stored, 1e-9) << "\"" << c.typed << "\" typed into " << kAmountFields[i].field;
  }
  // Below the title row the list and the panel are as they were: its
  // labels, the current entry's values and nothing else (the help and
  // status lines at the bottom aside).
  static void ExpectTheSameBrowse(const std::string& before, const std::string& after) {
    std::vector<std::string> a = screentest::Lines(before), b = screentest::Lines(after);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t row = 3; row + 3 < a.size(); ++row) EXPECT_EQ(b[row], a[row]) << "row " << row << "\n" << after;
  }
  // The line below the one holding the text.
  static std::string LineBelow(const std::string& shot, const std::string& text) {
    std::vector<std::string> lines = screentest::Lines(shot);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return lines[i + 1];
    return "(no " + text + ")";
  }
  // The amount a form snapshot shows after a label (the label, a blank and
  // the 11 characters of the field).
  static std::string ShownAfter(const std::string& shot, const std::string& label) {
    std::size_t at = shot.find(label);
    if (at == std::string::npos) return "(no " + label + ")";
    return shot.substr(at + label.size(), 12);
  }
};

TEST_F(LedgerAmounts, AmountsTypedWithAPointOrACommaIntoANewEntryAreStoredAsTyped) {
  AddEntriesWithAmounts(1, 0);
  Key('d');
  Snap();  // the new entry's form as it opens
  for (std::size_t c = 0; c < std::size(kTypedAmounts); ++c) {
    NewEntryUpToTheAmounts("FN " + std::to_string(c + 1) + "/2025");
    if (c == 0) {
      // The first figures typed show in the field as they are typed.
      Type("4200");
      Snap();
      for (int i = 0; i < 4; ++i) Key(kKeyBackspace);
    }
    TypeEveryAmount(kTypedAmounts[c].typed);
  }
  Key(kKeyEsc);  // the next entry's form
  Key(kKeyEsc);
  Run();
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  // Every amount shows two decimals from the start, before anything is typed.
  for (const AmountField& a : kAmountFields)
    EXPECT_EQ(ShownAfter(Snapshots()[0], a.label), "        0.00") << a.label << "\n" << Snapshots()[0];
  EXPECT_EQ(ShownAfter(Snapshots()[1], "ze sprzedaży......"), " 4200    .  ") << Snapshots()[1];
  std::vector<std::vector<double>> rows = StoredAmounts();
  ASSERT_EQ(rows.size(), 1 + std::size(kTypedAmounts)) << AllShots();
  for (std::size_t c = 0; c < std::size(kTypedAmounts); ++c) ExpectEveryAmountStored(rows, c + 1, kTypedAmounts[c]);
}

TEST_F(LedgerAmounts, AmountsTypedWithAPointOrACommaOverAChangedEntrysAmountsAreStoredAsTyped) {
  // One entry for each case, every amount 999.99; the browse starts at the
  // last: each is changed, then Up goes to the one before.
  const int n = static_cast<int>(std::size(kTypedAmounts));
  AddEntriesWithAmounts(n, 999.99);
  for (int c = 0; c < n; ++c) {
    Key('k');
    Key('m');
    if (c == 0) Snap();  // the form of the change as it opens
    ChangedEntryUpToTheAmounts();
    TypeEveryAmount(kTypedAmounts[c].typed);
    Key(kKeyUp);
  }
  Key(kKeyEsc);
  Run();
  ASSERT_GE(Snapshots().size(), 1u) << AllShots();
  for (const AmountField& a : kAmountFields)
    EXPECT_EQ(ShownAfter(Snapshots()[0], a.label), "      999.99") << a.label << "\n" << Snapshots()[0];
  std::vector<std::vector<double>> rows = StoredAmounts();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(n)) << AllShots();
  for (int c = 0; c < n; ++c) ExpectEveryAmountStored(rows, static_cast<std::size_t>(n - 1 - c), kTypedAmounts[c]);
}

// ---- the filters window over the panel, on the small and the large desktop ----------------

class LedgerFilters : public LedgerAmounts, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    rows = GetParam().first;
    columns = GetParam().second;
    LedgerAmounts::SetUp();
  }
};

TEST_P(LedgerFilters, TheFiltersWindowPutsBackThePanelItCovered) {
  AddEntriesWithAmounts(1, 4200.5);
  // " Filtry ": the date from which the entries are kept, typed into its
  // item, then "Zapamiętaj" with F2.  The entry passes; the list is drawn
  // again from the top, that is from it.
  Snap();
  Key('f');
  Key(kKeyEnter);
  Type("010125");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  EXPECT_NE(Snapshots()[1].find("FILTRY"), std::string::npos) << Snapshots()[1];
  EXPECT_EQ(Snapshots()[2].find("FILTRY"), std::string::npos) << Snapshots()[2];
  EXPECT_NE(Snapshots()[2].find("FILTR !!!"), std::string::npos) << Snapshots()[2];
  ExpectTheSameBrowse(Snapshots()[0], Snapshots()[2]);
}

INSTANTIATE_TEST_SUITE_P(Desktops, LedgerFilters, ::testing::Values(std::pair{25, 80}, std::pair{34, 100}));

// ---- the income computation asked for again ---------------------------------------------------

TEST_F(LedgerAmounts, IncomeAndYearlyStatementShowAtOnceEveryTimeAndLeaveTheBrowseAsItWas) {
  AddEntriesWithAmounts(2, 100);
  Snap();  // the browse at its last entry
  // " Statystyka ", " Dochód ": the stock table's creation is announced;
  // the three amounts are asked, the page is shown and left.
  Key('t');
  Key('d');
  Key(kKeyEnter);
  Snap();
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  // Once more: the first question shows at once.  Then " Narastająco ",
  // and " Dochód " after it.
  Key('t');
  Key('d');
  Snap();
  Key(kKeyEsc);
  Key('t');
  Key('n');
  Snap();
  Key(kKeyEsc);
  Key('t');
  Key('d');
  Snap();
  Key(kKeyEsc);
  Snap();  // the browse again
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(Snapshots().size(), 7u) << AllShots();
  const std::string question = "Wartość wynagr. w naturze ujętego w innych kolumnach -";
  EXPECT_NE(Snapshots()[1].find(question), std::string::npos) << Snapshots()[1];
  EXPECT_NE(Snapshots()[2].find("OBLICZENIE DOCHODU za rok 2025"), std::string::npos) << Snapshots()[2];
  EXPECT_NE(Snapshots()[3].find(question), std::string::npos) << Snapshots()[3];
  EXPECT_NE(Snapshots()[4].find("Roczne zestawienie przychodów i kosztów"), std::string::npos) << Snapshots()[4];
  EXPECT_NE(Snapshots()[5].find(question), std::string::npos) << Snapshots()[5];
  EXPECT_FALSE(Said("ERRCODE")) << AllShots();
  // The list and the panel show the entry they showed before.
  ExpectTheSameBrowse(Snapshots()[0], Snapshots()[6]);
}

// ---- the account's name in the form -------------------------------------------------------------

TEST_F(LedgerAmounts, TheAccountsNameShowsUnderItsNumberWhileAddingAndWhileChanging) {
  AddAccount("101-0001", "Sprzedaż towarów"_cp, 7);
  AddAccount("402-0002", "Usługi obce"_cp, 8);
  AddEntriesWithAmounts(1, 0);
  // A new entry with the first account: its name shows once the number is
  // accepted.  Then the entry is changed to the second account.
  Key('d');
  Type("01");
  Key(kKeyEnter);
  Type("05");
  Key(kKeyEnter);
  Type("FV 9/2025");
  Key(kKeyEnter);
  for (int i = 0; i < 7; ++i) Key(kKeyEnter);
  Type("Sprzedaż towarów");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("1010001");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  Key('k');
  Key('m');
  Snap();  // the change's form shows the stored account
  Key(kKeyEnter);
  for (int i = 0; i < 12; ++i) Key(kKeyEnter);
  Type("4020002");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  const char* names[] = {"║Sprzedaż towarów   ", "║Sprzedaż towarów   ", "║Usługi obce   "};
  const char* numbers[] = {"numer konta: 101-0001", "numer konta: 101-0001", "numer konta: 402-0002"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(Snapshots()[i].find(numbers[i]), std::string::npos) << Snapshots()[i];
    EXPECT_EQ(LineBelow(Snapshots()[i], "numer konta:").find(names[i]), 0u) << Snapshots()[i];
  }
  auto rows = Read(LedgerFile(), "NUM,KON");
  ASSERT_EQ(rows.size(), 2u) << AllShots();
  EXPECT_EQ(rows[1], "FV 9/2025|8");
}

// ---- Ins --------------------------------------------------------------------------------------

TEST_F(LedgerAmounts, InsAddsAnEntryInAnEmptyLedgerAsInOneWithEntries) {
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty" : "with entries");
    d4close_all(s);
    std::remove(LedgerFile().c_str());
    std::remove((firm + "/Q5DANE25.MDX").c_str());
    if (!empty) AddEntriesWithAmounts(1, 0);
    Snapshots().clear();
    Key(kKeyIns);
    Snap();
    NewEntryUpToTheAmounts("FV 10/2025");
    TypeEveryAmount("12,5");
    Key(kKeyEsc);
    Key(kKeyEsc);
    Run();
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_NE(Snapshots()[0].find("status. 1. NORMALNA"), std::string::npos) << Snapshots()[0];
    std::vector<std::vector<double>> rows = StoredAmounts();
    ASSERT_EQ(rows.size(), empty ? 1u : 2u) << AllShots();
    ExpectEveryAmountStored(rows, rows.size() - 1, {"12,5", 12.5});
    EXPECT_EQ(Read(LedgerFile(), "NUM").back(), "FV 10/2025");
  }
}

}  // namespace
