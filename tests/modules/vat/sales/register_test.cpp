// The sales registers on the headless console: their titles and the kinds
// each offers by year, " Księguj " of register 2, a new invoice saved with
// its automatic number, the rights behind the add and change keys, and a
// document opened for change and left with Esc stored as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/screen/screen.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salesregtest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kAltD = 0x2000, kAltM = 0x3200;

class SalesRegisterTest : public SalesRegisterScreen {};

// The title and the kinds of the pick " WYBIERZ " by register and year.
TEST_F(SalesRegisterTest, TitlesAndTheKindsOfferedByRegisterAndYear) {
  struct Case {
    int year, registerKind;
    const char* title;
    std::vector<std::string> offered, notOffered;
  };
  const Case cases[] = {
      {2025, 1, "Dokumenty sprzedaży 2025",
       {"FAKTURA", "KOREKTA rachunku", "SPRZEDAŻ bezrachunkowa"},
       {"ZALICZKOWA do paragonu", "PRO FORMA"}},
      {2025, 2, "Dokumenty sprzedaży pomocniczej 2025",
       {"FAKTURA zaliczkowa", "ZALICZKOWA do paragonu", "FAKTURA do paragonu", "PRO FORMA"},
       {"RACHUNEK", "bezrachunkowa"}},
      {2023, 1, "Dokumenty sprzedaży 2023", {"FAKTURA do paragonu    FP", "PRO FORMA"}, {"ZALICZKOWA"}},
      {2023, 2, "Dokumenty sprzedaży pomocniczej 2023",
       {"FAKTURA ZALICZKOWA     FZ", "ZALICZKOWA do paragonu FP", "RACHUNEK"},
       {}},
  };
  for (const Case& c : cases) {
    UseYear(c.year, c.registerKind);
    Snapshots().clear();
    Snap();
    Key(kKeyIns);
    Snap();
    Key(kKeyEsc);  // the pick
    Key(kKeyEsc);  // the register
    RunRegister();
    ASSERT_EQ(Snapshots().size(), 2u) << c.title;
    EXPECT_TRUE(Shows(Snapshots()[0], c.title)) << Snapshots()[0];
    for (const std::string& kind : c.offered) EXPECT_TRUE(Shows(Snapshots()[1], kind)) << kind << Snapshots()[1];
    for (const std::string& kind : c.notOffered)
      EXPECT_FALSE(Shows(Snapshots()[1], kind)) << kind << Snapshots()[1];
  }
}

// " Księguj " of register 2 only with the cash method of income tax from
// 2025; register 1 always has it.
TEST_F(SalesRegisterTest, PostingItemOfRegister2OnlyWithTheCashPit) {
  struct Case {
    int registerKind;
    char cashIncome;
    bool shown;
  };
  const Case cases[] = {{1, 'N', true}, {2, 'N', false}, {2, 'T', true}};
  for (const Case& c : cases) {
    RegisterOptions.cashMethodIncome = c.cashIncome;
    OpenTables(c.registerKind);
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    RunRegister();
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_EQ(Shows(Snapshots()[0], " Księguj "), c.shown) << c.registerKind << c.cashIncome << Snapshots()[0];
  }
}

// An invoice added through the form is stored with the next number of its
// kind, taken at the save, its defaults and its audit stamp.
TEST_F(SalesRegisterTest, ANewInvoiceIsSavedWithTheNextNumber) {
  Doc old;
  old.number = 7;
  AddDoc(old);
  Key(kKeyIns);
  Key(kKeyEnter);  // 1. FAKTURA
  Key(kKeyEnter);  // 1. KRAJOWA
  Snap();
  Key(kKeyF2);     // saved
  Key(kKeyEsc);    // the kind pick of the next one
  Key(kKeyEsc);    // the register
  RunRegister();
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "FAKTURA")) << Snapshots()[0];
  d4close_all(s);
  std::vector<std::string> rows = DbfRows(DocsFile(), "TYV,NRV,REC,STM,DAW,DAS,DAV,ZAP,PLA,WYS,KRA");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], "1|8|2|1|2025-03-10|2025-03-10|2025-03-10|N|PRZELEW|Jan Kowalski|POLSKA");
  EXPECT_NE(DbfRows(DocsFile(), "INF")[1], "") << "the audit stamp";
}

// Walking a new invoice's header with Enter past "kwota zapłacona 0.00"
// changes nothing: the document has no amount yet, so "czy zapłacono?"
// stays N as proposed.
TEST_F(SalesRegisterTest, WalkingPastThePaidAmountOfANewDocumentKeepsItsPaidMark) {
  Key(kKeyIns);
  Key(kKeyEnter);  // 1. FAKTURA
  Key(kKeyEnter);  // 1. KRAJOWA
  for (int i = 0; i < 28; ++i) Key(kKeyEnter);
  Snap();
  Key(kKeyF2);     // saved
  Key(kKeyEsc);    // the kind pick of the next one
  Key(kKeyEsc);    // the register
  RunRegister();
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "czy zapłacono?  N")) << Snapshots()[0];
  d4close_all(s);
  EXPECT_EQ(DbfRows(DocsFile(), "ZAP,KZA"), std::vector<std::string>{"N|0.0"});
}

// Ins and Alt+D need the right of " Dopisz " (1110), Alt+M that of
// " Opis " (1141): refused, they open nothing.
TEST_F(SalesRegisterTest, AddAndChangeKeysNeedTheirRights) {
  AddDoc(Doc{});
  struct Case {
    int right, key;
    const char* opened;  // what the key opens with the right
  };
  const Case cases[] = {
      {1110, kKeyIns, "SPRZEDAŻ bezrachunkowa"},
      {1110, kAltD, "SPRZEDAŻ bezrachunkowa"},
      {1141, kAltM, "kod nabywcy.."},
  };
  for (const Case& c : cases) {
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    Refuse(c.right);
    Snapshots().clear();
    Key(c.key);
    Snap();
    Key(kKeyEsc);  // the refusal
    Key(kKeyEsc);  // the register
    RunRegister();
    EXPECT_FALSE(Said(c.opened)) << c.right << Screens();
    EXPECT_TRUE(Said("Zabroniony dostęp !")) << c.right << Screens();

    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    Snapshots().clear();
    Key(c.key);
    Snap();
    Key(kKeyEsc);  // the pick, or the form
    Key(kKeyEsc);  // a question of the form
    Key(kKeyEsc);  // the register
    RunRegister();
    EXPECT_TRUE(Said(c.opened)) << c.right << Screens();
  }
}

// A document opened for change gets its missing defaults in the form only:
// Esc stores nothing, F2 stores them with the change.
TEST_F(SalesRegisterTest, OpeningForChangeWritesNothingUntilTheChangeIsSaved) {
  Doc d;
  d.sort = '0';
  d.country = "";
  AddDoc(d);
  d4close_all(s);
  std::vector<std::string> before = DbfRows(DocsFile(), "SDR,KRA,INF,NRV");
  OpenTables(1);
  Key(kAltM);
  Snap();
  Key(kKeyEsc);  // the form
  Key(kKeyEsc);  // " Czy rezygnujesz z zapisu ?"
  Key(kKeyEsc);  // the register
  RunRegister();
  EXPECT_TRUE(Said("kod nabywcy..")) << Screens();
  d4close_all(s);
  EXPECT_EQ(DbfRows(DocsFile(), "SDR,KRA,INF,NRV"), before);

  OpenTables(1);
  Key(kAltM);
  Key(kKeyF2);   // the change saved
  Key(kKeyEsc);  // the register
  RunRegister();
  d4close_all(s);
  std::vector<std::string> after = DbfRows(DocsFile(), "SDR,KRA,NRV");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0], "1|POLSKA|1");
}

// The kind's short name and the three-character marking of the list.
TEST_F(SalesRegisterTest, TheKindAndMarkingColumns) {
  struct Case {
    int year, registerKind, kind, akt, tym, re5;
    char sort;
    const char* procedures;
    const char* shortName;
    const char* marking;
  };
  const char* none = "NNNNNNNNNNNNN";
  const char* split = "NNNNNNNNNNNNT";
  const Case cases[] = {
      {2025, 1, 1, 0, 0, 0, '1', none, "FV", "   "},   {2025, 1, 1, 1, 0, 0, '1', none, "KZ", "   "},
      {2025, 1, 7, 2, 0, 0, '1', split, "ZB", "MPP"},   {2025, 1, 1, 3, 0, 0, '1', none, "KP", "FP "},
      {2025, 1, 2, 0, 0, 0, '2', split, "RU", "WEW"},   {2025, 1, 1, 0, 0, 0, '3', none, "FV", "FP "},
      {2025, 2, 10, 0, 0, 0, '1', none, "ZP", "FP "},  {2025, 2, 3, 0, 10, 0, '1', none, "FK", "FP "},
      {2025, 1, 5, 0, 0, 1, '2', none, "BR", "RO "},   {2025, 1, 5, 0, 0, 0, '2', none, "BR", "WEW"},
      {2023, 1, 9, 0, 0, 0, '1', none, "FP", "FP "},   {2023, 2, 9, 0, 0, 0, '1', none, "FZ", "   "},
      {2023, 2, 9, 0, 0, 0, '3', none, "FZ", "FP "},   {2023, 1, 3, 0, 9, 0, '1', none, "FK", "FP "},
  };
  for (const Case& c : cases) {
    SetYear(c.year);
    Doc d;
    d.kind = c.kind;
    d.akt = c.akt;
    d.tym = c.tym;
    d.re5 = c.re5;
    d.sort = c.sort;
    d.procedures = c.procedures;
    AddDoc(d);
    EXPECT_EQ(SalesKindShortText(c.registerKind), c.shortName) << c.year << " " << c.registerKind << " " << c.kind;
    EXPECT_EQ(SalesMarkingText(c.registerKind), c.marking) << c.year << " " << c.registerKind << " " << c.kind;
  }
  Doc marks;
  marks.procedures = "TNNNNNNNNTNNT";
  AddDoc(marks);
  EXPECT_EQ(SalesMarksColumnText(kSdNKV), "1        10    13");
}

}  // namespace
