// The VAT-8 and VAT-9M screens: the lists opened from the module's menu,
// " Oblicz " with its window and save chain, " Modyfikuj " on the stored
// boxes with the payment order offered, and the ORD-ZU rules of the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "env/screen/screen.h"
#include "tests/modules/tax/vat8/vat8_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace vat7f;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class Vat8Screen : public vat8test::Vat8Firm {
 protected:
  void RunList(int kind) {
    RunScreen([&] { kind == 9 ? Vat9mReturnsList() : Vat8ReturnsList(); });
  }
  // F2, no XML, the print options left with Esc.
  static void SaveKeys() {
    Key(kKeyF2);
    Key(kKeyEsc);
    Key(kKeyEsc);
  }
  bool SnapShows(const std::string& text) const {
    for (const std::string& shot : Snapshots())
      if (Shows(shot, text)) return true;
    return false;
  }
};

// From the module's menu each list opens on the working date's month under
// its title; before 2017 it does not open.
TEST_F(Vat8Screen, TheListsOpenFromTheMenu) {
  struct Case {
    int key;
    const char* title;
    const char* heading;
  } cases[] = {{'8', "Deklaracje VAT-8 w roku 2019", "do rozliczenia"},
               {'9', "Miesięczne rozliczenie VAT 2019", "do zapłacenia"}};
  CloseKind();
  d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;
  d4close(EFilingRegisterBinding.table);
  EFilingRegisterBinding.table = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Snapshots().clear();
    Key('v');
    Key(c.key);
    Snap();
    Key(kKeyEsc);  // the list
    Key(kKeyEsc);  // the submenu
    Key(kKeyEsc);  // the menu
    EXPECT_EQ(RunModule(), 0);
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_TRUE(Shows(Snapshots()[0], c.title)) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[0], c.heading)) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[0], "cel złożenia:")) << Snapshots()[0];
    EXPECT_EQ(TaxVatReturns.table, nullptr);
  }

  SetYear(2016);
  MainOptions.workingYear = 2016;
  ASSERT_EQ(OpenVatReturnsTable(&TaxVatReturns, 1, 2016, 8, 0), 0);
  RunList(8);
  EXPECT_EQ(Shown("Ta wersja programu obsługuje deklaracje od roku 2017."), 1) << AllShots();
}

// " Oblicz " on the pointed month: the window of its edition computed from
// the purchases, saved with F2, its surplus carried into April.
TEST_F(Vat8Screen, ComputeSavesTheMonthAndCarriesItsSurplus) {
  Kind(8, 2019, 3);
  Purchase(2, "1", " ", 1000, 230, "20190305");
  SetV(O(13), 1000);
  Write();
  Snapshots().clear();
  Key(kKeyEnter);  // " Oblicz "
  Snap();
  SaveKeys();
  Key(kKeyEsc);  // the list
  RunList(8);
  EXPECT_TRUE(SnapShows("Deklaracja VAT-8(9) - Marzec 2019")) << AllShots();
  EXPECT_TRUE(SnapShows("10./11. Wewnątrzwspólnotowe nabycie towarów")) << AllShots();
  EXPECT_EQ(Row(Table(8, 2019), 3, "O01,O02,O13,O14,O15,O16"), "1000|230|1000|0|770|230");
  EXPECT_NE(Row(Table(8, 2019), 3, "INF"), "");
  EXPECT_EQ(Row(Table(8, 2019), 4, "O13"), "770");
}

// " Modyfikuj " keeps the stored boxes; a VAT-9M with a tax to pay offers
// its payment order after the save.
TEST_F(Vat8Screen, ModifyKeepsTheBoxesAndOffersThePayment) {
  Kind(9, 2019, 3);
  Purchase(3, "1", " ", 900, 207, "20190305");  // not read: no computation
  for (int i = 0; i < 4; ++i) SetV(O(2 + 2 * i), 10.0 * (i + 1));
  SetV(O(9), 100);
  SetVat7Text(&TaxVatReturns, DAT, "20190410");
  Write();
  Snapshots().clear();
  Key('m');  // " Modyfikuj "
  Snap();
  SaveKeys();
  Snap();
  Key(kKeyEsc);  // "Czy wystawić przelew ?"
  Key(kKeyEsc);  // the list
  RunList(9);
  EXPECT_TRUE(SnapShows("Deklaracja VAT-9M(8) - Marzec 2019")) << AllShots();
  EXPECT_TRUE(SnapShows("Czy wystawić przelew ?")) << AllShots();
  EXPECT_EQ(Row(Table(9, 2019), 3, "O01,O02,O08,O09"), "0|10|40|100");
}

// Choosing the filing on a correction empties the ORD-ZU choice and its
// explanation.
TEST_F(Vat8Screen, TheFilingEmptiesTheOrdZuExplanation) {
  Kind(8, 2019, 3);
  SetVat7Mark(&TaxVatReturns, A(1), '2');
  SetVat7Mark(&TaxVatReturns, A(3), 'T');
  SetVat7Text(&TaxVatReturns, I(3), "Korekta nabycia");
  Write();
  Key(' ');  // the button '1', the first control
  SaveKeys();
  int saved = 0;
  RunScreen([&] { saved = Vat8EntryWindow(&state, 1); });
  EXPECT_EQ(saved, 1) << AllShots();
  EXPECT_EQ(Row(Table(8, 2019), 3, "A01,A03,I03"), "1|N|");
}

// The first line of the explanation may not be left blank while ORD-ZU is
// chosen.
TEST_F(Vat8Screen, TheExplanationOfAChosenOrdZuIsRequired) {
  Kind(8, 2019, 3);
  SetVat7Mark(&TaxVatReturns, A(1), '2');
  SetVat7Mark(&TaxVatReturns, A(3), 'T');
  Write();
  Snapshots().clear();
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  int saved = 1;
  RunScreen([&] { saved = Vat8EntryWindow(&state, 1); });
  EXPECT_TRUE(SnapShows("Pole nie może być puste.")) << AllShots();
  EXPECT_EQ(saved, 0);
}

// The list's Export and Przelew act on the pointed month: a month without
// its date is not exported, the order carries the month's title.
TEST_F(Vat8Screen, ExportAndPaymentActOnThePointedMonth) {
  struct Case {
    int kind, key;
    const char* shown;
  } cases[] = {{8, 'e', "Deklaracja niewypełniona !"},
               {9, 'e', "Deklaracja niewypełniona !"},
               {8, 'p', "VAT-8 za marzec 2019"},
               {9, 'p', "VAT-9M za marzec 2019"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.key)) + std::to_string(c.kind));
    Kind(c.kind, 2019, 3);
    SetV(O(c.kind == 9 ? 9 : 14), 120);
    Write();
    const int before = Shown(c.shown);
    Snapshots().clear();
    Key(c.key);
    if (c.key == 'p') {
      Snap();
      Key(kKeyEsc);  // the order
    }
    Key(kKeyEsc);  // the list
    RunList(c.kind);
    if (c.key == 'p') {
      ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
      EXPECT_TRUE(Shows(Snapshots()[0], c.shown)) << Snapshots()[0];
    } else {
      EXPECT_EQ(Shown(c.shown), before + 1) << AllShots();
    }
  }
}

// " Oblicz " waits for the purchase positions another station holds whole:
// the month is computed once it lets them go; Esc in the wait gives up
// without a window and without writing.
TEST_F(Vat8Screen, ComputeWaitsForThePurchasesAnotherStationHolds) {
  struct Case {
    int waitKey;
    const char* boxes;  // O01,O02 of March afterwards
  } cases[] = {{0, "1000|230"}, {27, "None|None"}};
  Kind(8, 2019, 3);
  Purchase(2, "1", " ", 1000, 230, "20190305");
  const std::string top = std::filesystem::path(data).parent_path().string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waitKey);
    CloseKind();
    std::filesystem::remove(Table(8, 2019));
    Kind(8, 2019, 3);
    CloseKind();
    vat7test::PurchaseLocker b;
    b.Start(top, s, c.waitKey);
    platform::SetVirtualClock(false);
    ASSERT_EQ(OpenVatReturnsTable(&TaxVatReturns, 1, 2019, 8, 0), 0);
    Key(kKeyEnter);  // " Oblicz "
    if (c.waitKey == 0) {
      SaveKeys();
      Key(kKeyEsc);  // "Czy wystawić przelew ?"
    }
    Key(kKeyEsc);  // the list
    RunList(8);
    platform::SetVirtualClock(true);
    EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
    EXPECT_EQ(b.Finish(), 0);
    EXPECT_EQ(Row(Table(8, 2019), 3, "O01,O02"), c.boxes) << AllShots();
  }
}

// The mark of A01's buttons sits inside their brackets on every window page.
TEST_F(Vat8Screen, ThePurposeButtonsAreMarkedInsideTheirBrackets) {
  struct Case {
    int kind, year, month;
  } cases[] = {{8, 2017, 3}, {8, 2019, 3}, {8, 2021, 3}, {9, 2017, 3}, {9, 2019, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.year));
    Kind(c.kind, c.year, c.month);
    SetVat7Mark(&TaxVatReturns, A(1), '2');
    Write();
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    RunScreen([&] { c.kind == 9 ? Vat9mEntryWindow(&state, 1) : Vat8EntryWindow(&state, 1); });
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_TRUE(Shows(Snapshots()[0], "( ) złożenie deklaracji")) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[0], "(X) korekta deklaracji")) << Snapshots()[0];
  }
}

}  // namespace
