// The records module's entry and menus: the message table it registers,
// the bars and submenus by the working year, the notes of Shift+F2, the
// refused item and the items that leave no table open behind them.
#include <gtest/gtest.h>

#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/program/rights.h"
#include "modules/records/shell/records_resources.h"
#include "tests/modules/records/records_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

using RecordsMenu = rectest::RecordsScreen;

// Whether the texts appear in the dump in this order.
bool InOrder(const std::string& dump, std::initializer_list<const char*> texts) {
  std::size_t at = 0;
  for (const char* t : texts) {
    at = dump.find(t, at);
    if (at == std::string::npos) return false;
    at += std::strlen(t);
  }
  return true;
}

TEST_F(RecordsMenu, AnotherInterfaceNumberRegistersNothing) {
  ClearModuleTables();
  EXPECT_EQ(ModuleEnter(env, 90, RecordsMessages), -1);
  for (const auto& slot : env->messageTables) EXPECT_FALSE(slot.idFunc && slot.cls == kMsgClassActive);
}

// The entry registers resource 47, not resource 1 (a panel page here), and
// the module's texts come from it while the module runs: the refused item's
// message box is shown over the module's bar, the notes list's title later.
TEST_F(RecordsMenu, TheMessageTableIsResource47) {
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  std::vector<int> order;
  for (const auto& slot : env->messageTables)
    if (slot.idFunc && slot.cls == kMsgClassActive) order.push_back(slot.idFunc());
  EXPECT_EQ(order, (std::vector<int>{47}));
  EXPECT_EQ(quiltest::Utf8(RcQStr(107)), "Ewidencja not księgowych");
  EXPECT_EQ(quiltest::Utf8(RcQStr(160)), "Odsetki ustawowe");
}

TEST_F(RecordsMenu, EveryResourceFunctionNamesAResourceTheModuleCarries) {
  for (auto f : kRecordsResourceFunctions) {
    const ResourceEntry* e = FindResource(&RecordsModuleResources, f());
    ASSERT_NE(e, nullptr) << f();
    EXPECT_GT(e->size, 0u) << f();
  }
}

TEST_F(RecordsMenu, TheBarAndItsSubmenusInTheirOrder) {
  SetYear(2025);
  Snap();
  Key('o');
  Snap();
  Key(kKeyEsc);
  Key('t');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  EXPECT_EQ(RowOf(Snapshots()[0], 0), " Płace  Dowody  Transp  Wyposażenie  Amort  Kasa  Rozlicz  Noty  Pomocnicze");
  EXPECT_TRUE(InOrder(Snapshots()[1], {"Konta", "Kontrahenci", "Opisy", "Urzędy", "Kody", "Przelewy", "Kraje",
                                       "Kursy", "EBC", "Odsetki"}))
      << Snapshots()[1];
  EXPECT_TRUE(InOrder(Snapshots()[2], {"Rachunki", "Przejazdy", "Samochody"})) << Snapshots()[2];
}

TEST_F(RecordsMenu, ThePayrollAuxiliaryMenuFollowsTheWorkingYear) {
  struct Case {
    int year;
    bool older;
  } cases[] = {{2022, true}, {2023, false}, {2025, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    SetYear(c.year);
    Snapshots().clear();
    Key('p');
    Snap();
    Key('m');
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
    EXPECT_EQ(RunModule(), 0);
    ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
    EXPECT_EQ(RowOf(Snapshots()[0], 0), " Listy płac  ZUS  Umowy  Pracownicy  Nieobecność  Średnie  ZFŚS  Pomocnicze");
    const std::string& aux = Snapshots()[1];
    EXPECT_TRUE(InOrder(aux, {"Składniki", "Parametry", "Kalkulator"})) << aux;
    EXPECT_EQ(Shows(aux, "Kalkulator 2022"), c.older) << aux;
  }
}

// Shift+F2 in the records bar, in the payroll bar, and again after Esc.
TEST_F(RecordsMenu, ShiftF2ShowsTheNotesOfTheBarThatRuns) {
  Key(kKeyShiftF2);
  Snap();
  Key(kKeyEsc);
  Key('p');
  Key(kKeyShiftF2);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyShiftF2);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Notes - kartoteki")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Notes - płace")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "Notes - kartoteki")) << Snapshots()[2];
}

TEST_F(RecordsMenu, ARefusedItemOpensNothing) {
  Refuse(4200);
  Key('n');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Zabroniony dostęp !")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], "Ewidencja not")) << Snapshots()[0];
  EXPECT_EQ(OpenTables(), 0);
  EXPECT_EQ(DebitNotesBinding.table, nullptr);
}

// The items not in this version run their loaders and openers, say so and
// leave no table open; so do the lists of the auxiliary menu.
TEST_F(RecordsMenu, EveryItemLeavesNoTableOpen) {
  struct Case {
    std::vector<int> keys;  // to the item's screen
    const char* shows;
    int closing;            // keys that leave the screen
  } cases[] = {
      {{'d'}, "Ewidencja dowodów wewnętrznych", 1},
      {{'a'}, "Środki trwałe oraz wartości niematerialne i prawne", 1},
      {{'w'}, "Ewidencja wyposażenia", 1},
      {{'t', 's'}, "Ewidencja samochodów", 2},
      {{'t', 'p'}, "Ewidencja przebiegu pojazdów 2025", 2},
      {{'t', 'r'}, "Ewidencja rachunków związanych z samochodem 2025", 2},
      {{'r'}, "ROZLICZENIA", 1},
      {{'o', 'n'}, "Ewidencja kont", 2},
      {{'o', 'e'}, "Ewidencja krajów", 2},
      {{'o', 's', 'u'}, "Odsetki ustawowe", 3},
      {{'o', 's', 'd'}, "Dni wolne od pracy", 3},
      {{'p', 'l'}, "Lista płac 2025", 2},
      {{'p', 'p'}, "Ewidencja pracowników", 2},
      {{'p', 'm', 's'}, "Lista składników płac", 3},
      {{'p', 'm', 'p'}, "Parametry płacowe 2025", 3},
      {{'p', 'm', 'k'}, "KALKULATOR PŁACOWY", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    Snapshots().clear();
    for (int k : c.keys) Key(k);
    Snap();
    for (int i = 0; i < c.closing; ++i) Key(kKeyEsc);
    Key(kKeyEsc);
    EXPECT_EQ(RunModule(), 0);
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_TRUE(Shows(Snapshots()[0], c.shows)) << Snapshots()[0];
    EXPECT_EQ(OpenTables(), 0);
    EXPECT_EQ(TaxpayerBinding.table, nullptr);
  }
}

// " Oblicz " opens the interest window on the working date, both dates and
// no amount, and leaves no table open.
TEST_F(RecordsMenu, TheInterestCalculationStartsOnTheWorkingDate) {
  SetYear(2025, "20250815");
  Key('o');
  Key('s');
  Key('o');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  const std::string& shot = Snapshots()[0];
  EXPECT_TRUE(Shows(shot, "OBLICZENIE ODSETEK")) << shot;
  EXPECT_TRUE(Shows(shot, "Termin wpłaty - 15-08/25")) << shot;
  EXPECT_TRUE(Shows(shot, "Data wpłaty   - 15-08/25")) << shot;
  EXPECT_TRUE(Shows(shot, "Kwota zaległa -        0.00")) << shot;
  EXPECT_EQ(OpenTables(), 0);
}

}  // namespace
