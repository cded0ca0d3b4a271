// The VAT module's menu as the program menu's " Ewidencje " runs it: the
// eight items on one row, " menu cd " by the working year, the notes key,
// '/' and Esc; every item runs its guards and openers, says that its
// register is not in this version and leaves no table open or locked; an
// unreadable taxpayer table stops the items that need the firm's data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "env/text/cp_literal.h"
#include "tests/main/vat_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using vattest::kNotBuilt;
using vattest::kProbeKey;
using vattest::Probes;

const std::string kModuleRow = " Sprzedaż  Zakupy  Skup  Sprzedaż pom.  Zestawy  Korekty koszt  Opcje  menu cd";

using VatMenu = vattest::VatModule;

TEST_F(VatMenu, EightItemsOnOneRowAndTheContinuationByTheWorkingYear) {
  struct Case {
    int year;
    const char* more;  // the row of " menu cd "
  } cases[] = {
      {2019, " VAT-UE  VAT-27  JPK_VAT rejestr"},
      {2020, " VAT-UE  JPK_VAT rejestr"},
      {2025, " VAT-UE  JPK_VAT rejestr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    WorkingYear(c.year);
    Snapshots().clear();
    // " Ewidencje " from the program menu; " menu cd "; Esc back to the
    // module's menu, Esc back to the program menu, Esc out of it.
    Key('e');
    Snap();
    Key('m');
    Snap();
    Key(kKeyEsc);
    Snap();
    Key(kKeyEsc);
    Snap();
    Key(kKeyEsc);
    RunProgramMenu();
    ASSERT_EQ(Snapshots().size(), 4u) << AllShots();
    EXPECT_EQ(RowOf(Snapshots()[0], 0), kModuleRow) << Snapshots()[0];
    std::string more = RowOf(Snapshots()[1], 0);
    EXPECT_EQ(more.substr(0, more.find_last_not_of(' ') + 1), c.more) << Snapshots()[1];
    EXPECT_EQ(RowOf(Snapshots()[2], 0), kModuleRow) << Snapshots()[2];
    EXPECT_TRUE(Shows(RowOf(Snapshots()[3], 0), " Ewidencje  Księga  Ryczałt")) << Snapshots()[3];
  }
}

TEST_F(VatMenu, NotesOnShiftF2AndSlashKeepTheMenuUntilEsc) {
  Key(kKeyShiftF2);
  Snap();
  Key(kKeyEsc);  // the notes page
  Snap();
  Key(kKeyEsc);  // not kept in the archive
  Key('/');
  Snap();
  Key('/');
  Snap();
  Key(kKeyEsc);
  RunModule();
  ASSERT_EQ(Snapshots().size(), 4u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Notes - ewidencje")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Czy zapisać do archiwum ?")) << Snapshots()[1];
  for (std::size_t i : {2u, 3u}) EXPECT_EQ(RowOf(Snapshots()[i], 0), kModuleRow) << Snapshots()[i];
}

// Each item of this version: its keys from the module's menu to the
// "not available" box (which Enter closes) or to its register (which Esc
// leaves), the file it must have opened.
struct Item {
  const char* name;
  std::vector<int> keys;
  const char* opened;          // a table of the item's openers, in the firm folder
  const char* shown = nullptr; // the register's title; null: the "not available" box
  int moreBoxes = 0;           // message boxes after the one shown, each closed by Enter
};

TEST_F(VatMenu, EveryItemOpensItsTablesSaysItIsNotBuiltAndLeavesNoTableOpenOrLocked) {
  WorkingYear(2019);
  // The purchase documents of the year, for the other process to lock; it
  // cannot while this station holds the table locked.
  vattest::ProbeFile() = Firm("Q5ZAKU19.DBF");
  ASSERT_EQ(OpenPurchasesTable(2019, 0), 0);
  ASSERT_EQ(d4lock_all(PurchasesBinding.table), 0);
  vattest::ProbeKey(0, 0);
  d4close_all(s);
  PurchasesBinding.table = nullptr;
  ASSERT_EQ(Probes().size(), 1u);
  EXPECT_FALSE(Probes()[0].tablesClosed);
  EXPECT_FALSE(Probes()[0].lockedWhole);
  Probes().clear();
  const std::vector<Item> items = {
      {" Sprzedaż ", {'s'}, "Q5SPRO19.DBF", "Dokumenty sprzedaży 2019"},
      {" Zakupy ", {'z'}, "Q5ZAKE19.DBF", "Dokumenty zakupu 2019"},
      {" Skup ", {'k'}, "Q5SKUP.DBF", "Ewidencja skupu"},
      {" Sprzedaż pom. ", {'p'}, "Q5SPOE19.DBF", "Dokumenty sprzedaży pomocniczej 2019"},
      {" Zestawy ", {'e'}, "Q5SPZE19.DBF", "Zestawienie dokumentów sprzedaży"},
      // No purchases of the three years before, none to correct in this one.
      {" Korekty koszt ", {'r'}, "Q5KORE.DBF", "Brak danych o zakupach w roku 2016.", 3},
      {" VAT-UE ", {'m', 'u'}, "Q5VUEM19.DBF", "trójstronna"},
      {" VAT-27 ", {'m', '2'}, "Q5V27M19.DBF", "korekta"},
      // A firm without its tax office's code: the export tells where to set it.
      {" JPK_VAT rejestr ", {'m', 'j'}, "Q5VZNM.DBF", "Nie znaleziono kodu urzędu skarbowego."},
  };
  for (const Item& item : items) {
    for (int k : item.keys) Key(k);
    // A new firm's monthly VAT returns are made for the JPK_VAT file, and
    // the user is told.
    if (item.keys.back() == 'j') Key(kKeyEnter);
    Snap();
    Key(item.shown ? kKeyEsc : kKeyEnter);
    for (int i = 0; i < item.moreBoxes; ++i) Key(kKeyEnter);
    if (item.keys.size() > 1) Key(kKeyEsc);  // back from " menu cd "
    Key(kProbeKey);
  }
  // The options window: Esc leaves it.
  Key('o');
  Snap();
  Key(kKeyEsc);
  Key(kProbeKey);
  Key(kKeyEsc);
  RunModule();

  ASSERT_EQ(Snapshots().size(), items.size() + 1) << AllShots();
  ASSERT_EQ(Probes().size(), items.size() + 1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i].name);
    EXPECT_TRUE(Shows(Snapshots()[i], items[i].shown ? items[i].shown : kNotBuilt)) << Snapshots()[i];
    EXPECT_TRUE(Probes()[i].tablesClosed);
    EXPECT_TRUE(Probes()[i].lockedWhole);
    EXPECT_TRUE(Exists(items[i].opened));
  }
  EXPECT_TRUE(Shows(Snapshots().back(), "1. NUMERACJA DOKUMENTÓW")) << Snapshots().back();
  EXPECT_TRUE(Probes().back().tablesClosed);
  EXPECT_TRUE(Probes().back().lockedWhole);
  // The sales item's tax options and register options, the warehouse
  // options of the chains.
  for (const char* f : {"Q5PAQT.DBF", "Q5PAQV.DBF", "Q5PAQS.DBF"}) EXPECT_TRUE(Exists(f)) << f;
}

TEST_F(VatMenu, WithTheTaxpayerTableUnreadableOnlySkupOpensItsTable) {
  // Not a table at all.
  quiltest::WriteFile(Firm("Q5PAWL.DBF"), "zepsuty plik, nie tabela");
  // " Zakupy " and " Opcje " each stop at the firm's data: the engine says
  // why, and the menu closes.
  for (int item : {'z', 'o'}) {
    SCOPED_TRACE(item);
    Snapshots().clear();
    Key(item);
    Snap();
    Key(kKeyEnter);
    RunModule();
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_FALSE(Shows(Snapshots()[0], kNotBuilt)) << Snapshots()[0];
    EXPECT_FALSE(Shows(Snapshots()[0], "OPCJE")) << Snapshots()[0];
  }
  for (const char* f : {"Q5ZAKU25.DBF", "Q5ZAKE25.DBF", "Q5KASA.DBF", "Q5KONT.DBF", "Q5PAQV.DBF", "Q5PAQT.DBF"})
    EXPECT_FALSE(Exists(f)) << f;
  // " Skup " does not depend on it.
  Snapshots().clear();
  Key('k');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunModule();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Ewidencja skupu")) << Snapshots()[0];
  EXPECT_TRUE(Exists("Q5SKUP.DBF"));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

TEST_F(VatMenu, ShiftF3ChangesTheFirmAndTheNextItemWorksInIt) {
  // The catalogue of the data root: Alfa (this folder) and Beta below it.
  SplitPathInto((data + "/").c_str(), &env->startupDir);
  fs::create_directory(prog + "/BETA");
  ASSERT_EQ(OpenFirmCatalogueTable(0), 0);
  for (auto [name, folder] : {std::pair{"Alfa", "firma"}, std::pair{"Beta", "BETA"}}) {
    ASSERT_EQ(d4append_start(FirmCatalogueBinding.table, 0), 0);
    d4blank(FirmCatalogueBinding.table);
    f4assign(FirmCatalogueBinding.fields[0], "A");
    f4assign(FirmCatalogueBinding.fields[1], name);
    f4assign(FirmCatalogueBinding.fields[2], folder);
    ASSERT_EQ(d4append(FirmCatalogueBinding.table), 0);
  }
  d4close_all(s);
  FirmCatalogueBinding.table = nullptr;
  ASSERT_EQ(ChangeDir(&env->startupDir, 0, 0), 0);
  fs::current_path(prog + "/BETA");
  ASSERT_NE(TaxpayerRecord(), nullptr);
  f4assign(BoundField(&TaxpayerBinding, "NA1"), "Beta sp. z o.o.");
  ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
  d4close_all(s);
  TaxpayerBinding.table = nullptr;
  ASSERT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
  ui->shown.clear();

  // Shift+F3 in the module's menu: the firms' list, Beta chosen, its name on
  // the firm's line; " Skup " opens its table in Beta's folder.
  Key(kKeyShiftF3);
  Snap();
  Key(kKeyDown);
  Key(kKeyEnter);
  Snap();
  Key('k');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunModule(false);
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "│uwagi")) << Snapshots()[0];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[1], 28), "Beta sp. z o.o.")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "Ewidencja skupu")) << Snapshots()[2];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[2], 28), "Beta sp. z o.o.")) << Snapshots()[2];
  EXPECT_STREQ(env->firmName1, "Beta sp. z o.o.");
  EXPECT_TRUE(fs::exists(prog + "/BETA/Q5SKUP.DBF"));
  EXPECT_FALSE(Exists("Q5SKUP.DBF"));
}

}  // namespace
