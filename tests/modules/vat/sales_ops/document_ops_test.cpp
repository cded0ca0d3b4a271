// The sales register's changes of the pointed document: the delivery type
// with the positions' rates (Ctrl+T), the swaps of the invoice kinds
// (Ctrl+X with the VAT date of a small taxpayer's invoice, Ctrl+F and
// Ctrl+J before 2024, Ctrl+F of the advance invoices from 2024), the VAT
// date (Ctrl+V), and the rights every one of these keys needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/program/rights.h"
#include "tests/modules/vat/sales_ops/sales_ops_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salesopstest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class SalesDocumentOpsTest : public SalesOpsScreen {};

// Ctrl+T to type 4 (OSS) for a buyer in Germany: every position at Germany's rate of its kind (19 %,
// 7 %) recomputed from its price, NET, VAT and BRU the positions' sums,
// TTR and ANU 'N'; back to type 1 the country is POLSKA and the rates are
// Poland's again.  A type of another country for a buyer without one asks
// the country; giving that up changes nothing.
TEST_F(SalesDocumentOpsTest, CtrlTTakesTheRatesOfTheDeliveryType) {
  SetCountryRates("NIEMCY", 19, 7, 5);
  Doc d;
  d.country = "NIEMCY";
  long rec = AddSale(d, {{100, 1}, {50, 1}});
  // The second position is of the first reduced kind at 8 %.
  DbfTable* items = SalesItemsBinding.table;
  ASSERT_EQ(d4go(items, 2), 0);
  f4assign_long(BoundField(&SalesItemsBinding, "VAT"), 2);
  f4assign_double(BoundField(&SalesItemsBinding, "VAS"), 8);
  f4assign_double(BoundField(&SalesItemsBinding, "WAV"), 4);
  f4assign_double(BoundField(&SalesItemsBinding, "WAB"), 54);
  ASSERT_EQ(d4write(items, 2), 0);
  GoDoc(rec);
  SdSetNumber(kSdVAT, 27);
  SdSetNumber(kSdBRU, 177);
  ASSERT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);

  Key(kCtrlT);
  Snap();
  Key('4');  // "4. OSS"
  Snap();
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Aktualizacja typu dostawy")) << Screens();
  EXPECT_EQ(Docs("STM,KRA,NET,VAT,BRU,TTR,ANU")[0], "4|NIEMCY|150.0|22.5|172.5|N|N") << Screens();
  EXPECT_EQ(Rows(ItemsFile(), "STM,VAS,WNE,WAV,WAB"),
            (std::vector<std::string>{"4|19.0|100.0|19.0|119.0", "4|7.0|50.0|3.5|53.5"}));

  Key(kCtrlT);
  Key('1');
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Docs("STM,KRA,NET,VAT,BRU")[0], "1|POLSKA|150.0|27.0|177.0");
  EXPECT_EQ(Rows(ItemsFile(), "VAS"), (std::vector<std::string>{"23.0", "8.0"}));

  Snapshots().clear();
  GoDoc(rec);
  SdSetText(kSdKRA, "");
  ASSERT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);
  Key(kCtrlT);
  Key('2');  // "2. WDT"
  Snap();
  Key(kKeyEsc);  // the countries' list given up
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("BELGIA")) << Screens();
  EXPECT_EQ(Docs("STM,KRA,ANU")[0], "1||N");
}

// Ctrl+X: FV to MP puts the VAT date 179 days after the sale date, MP to
// FV on the issue date; another kind, or the question refused, changes
// nothing.
TEST_F(SalesDocumentOpsTest, CtrlXSwapsTheSmallTaxpayerInvoice) {
  struct Case {
    int kind;
    int answer;
    std::string stored;
  } cases[] = {
      {kSaleFV, 't', "7|2025-09-04"},
      {kSaleMP, 't', "1|2025-03-02"},
      {kSaleFV, kKeyEsc, "1|2025-03-05"},
      {kSaleFM, 't', "8|2025-03-05"},
  };
  int number = 0;
  for (const Case& c : cases) {
    Doc d;
    d.kind = c.kind;
    d.number = ++number;
    // The list is in the order of the issue dates: the new one is last.
    d.daw = "2025030" + std::to_string(number);
    d.das = "20250309";
    d.dav = "20250305";
    long rec = AddSale(d, {{100, 1}});
    Snapshots().clear();
    Key(kKeyEnd);
    Key(kCtrlX);
    Snap();
    if (c.kind != kSaleFM) {
      Key(c.answer);
    }
    Key(kKeyEsc);
    RunRegister();
    if (c.kind == kSaleFV && c.answer == 't') {
      EXPECT_TRUE(Said("Czy zmienić typ faktury z FV na MP?")) << Screens();
    }
    EXPECT_EQ(Docs("TYV,DAV")[static_cast<std::size_t>(rec - 1)], c.stored) << c.kind;
  }
}

// Before 2024 Ctrl+F swaps FV and FP, Ctrl+J MP and FP; from 2024 in the
// auxiliary register Ctrl+F swaps the advance invoice and the advance
// invoice to a receipt and tells which it became.
TEST_F(SalesDocumentOpsTest, CtrlFAndCtrlJSwapTheInvoiceKinds) {
  UseYear(2023, 1);
  struct Case {
    int key, kind, stored;
  } cases[] = {{kCtrlF, kSaleFV, kSaleFP}, {kCtrlF, kSaleFP, kSaleFV}, {kCtrlJ, kSaleMP, kSaleFP},
               {kCtrlJ, kSaleFP, kSaleMP}, {kCtrlJ, kSaleFV, kSaleFV}};
  int number = 0;
  for (const Case& c : cases) {
    Doc d;
    d.kind = c.kind;
    d.number = ++number;
    // The list is in the order of the issue dates: the new one is last.
    d.daw = d.das = d.dav = "2023030" + std::to_string(number);
    long rec = AddSale(d, {{100, 1}});
    Snapshots().clear();
    Key(kKeyEnd);
    Key(c.key);
    Snap();
    if (c.kind != c.stored) {
      Key('t');
    }
    Key(kKeyEsc);
    RunRegister();
    EXPECT_EQ(Docs("TYV")[static_cast<std::size_t>(rec - 1)], std::to_string(c.stored))
        << c.key << " " << c.kind << Screens();
  }

  UseYear(2025, 2);
  Doc advance;
  advance.kind = kSaleFZ;
  AddSale(advance, {{100, 1}});
  Snapshots().clear();
  Key(kCtrlF);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("ZALICZKOWĄ do paragonu.")) << Screens();
  EXPECT_EQ(Docs("TYV")[0], std::to_string(kSaleZP));
}

// Ctrl+V shows the previous VAT date and stores the new one.
TEST_F(SalesDocumentOpsTest, CtrlVChangesTheVatDate) {
  Doc d;
  AddSale(d, {{100, 1}});
  Key(kCtrlV);
  Snap();
  Type("150325");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Poprzednia : 10-03/25")) << Screens();
  EXPECT_EQ(Docs("DAV")[0], "2025-03-15");
}

// Every key that changes the document needs its right: Ctrl+V, Ctrl+T,
// Ctrl+X, Ctrl+F, Ctrl+J and Ctrl+O that of " Opis ", Ctrl+N that of
// " Numer ", Ctrl+P that of " Płatność ".  Without it the refusal is told
// and the document stays as it was.
TEST_F(SalesDocumentOpsTest, TheKeysNeedTheirRights) {
  UseYear(2023, 1);
  struct Case {
    int key;
    int right;
  } cases[] = {{kCtrlV, 1141}, {kCtrlT, 1141}, {kCtrlX, 1141}, {kCtrlF, 1141},
               {kCtrlJ, 1141}, {kCtrlO, 1141}, {kCtrlN, 1143}, {kCtrlP, 1145}};
  Doc d;
  d.kind = kSaleFP;
  d.daw = d.das = d.dav = "20230310";
  AddSale(d, {{100, 1}});
  const std::vector<std::string> before = Docs("TYV,DAV,STM,PRE,NRV,OSM,KZA,INF");
  for (const Case& c : cases) {
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    Refuse(c.right);
    Snapshots().clear();
    Key(c.key);
    Snap();
    Key(kKeyEnter);  // the refusal seen
    Key(kKeyEsc);
    RunRegister();
    EXPECT_TRUE(Said("Zabroniony dostęp !")) << c.key << Screens();
    EXPECT_EQ(Docs("TYV,DAV,STM,PRE,NRV,OSM,KZA,INF"), before) << c.key;
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

using namespace salesopstest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class SalesNumberTest : public SalesOpsScreen {};

// " Numer " offers the document's own number, which it may keep, and
// stores a new one; a number another document of the kind has is refused.
// Ctrl+N turns the standard number into a free text one ("ZMIEŃ NUMER")
// and back into the next standard number of the kind.
TEST_F(SalesNumberTest, NumberAndCtrlNChangeTheNumber) {
  Doc first;
  first.number = 3;
  first.daw = "20250301";
  AddSale(first, {{100, 1}});
  Doc d;
  d.number = 1;
  AddSale(d, {{100, 1}});
  Key(kKeyEnd);
  Key('m');
  Key('n');
  Snap();
  Key(kKeyF2);  // its own number kept
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Podaj numer dokumentu:")) << Screens();
  EXPECT_FALSE(Said("Podany numer")) << Screens();
  EXPECT_EQ(Docs("NRV,RE4")[1], "1|T");

  // Enter on the prefix proposes the kind's next number; 3 is taken.
  Snapshots().clear();
  Key(kKeyEnd);
  Key('m');
  Key('n');
  Key(kKeyEnter);
  Type("3");
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);  // "Podany numer już istnieje!"
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Podany numer")) << Screens();
  EXPECT_EQ(Docs("NRV")[1], "1") << Screens();

  Key(kKeyEnd);
  Key('m');
  Key('n');
  Key(kKeyEnter);
  Type("7");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Docs("NRV")[1], "7") << Screens();

  Snapshots().clear();
  Key(kKeyEnd);
  Key(kCtrlN);
  Snap();
  Type("FV/ABC/1");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("ZMIEŃ NUMER")) << Screens();
  EXPECT_EQ(Docs("NRV,OSM,RE4")[1], "0|FV/ABC/1|N");

  Key(kKeyEnd);
  Key(kCtrlN);
  Key(kKeyF2);  // the number proposed: after 3
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Docs("NRV,OSM,RE4")[1], "4||") << Screens();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

using namespace salesopstest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class SalesRecipientTest : public SalesOpsScreen {
 protected:
  // A card of the contractors' file.
  static void AddCard(const char* code, const char* name, int type) {
    ASSERT_EQ(OpenContractorsTable(0), 0);
    DbfTable* t = ContractorsBinding.table;
    d4changed(t, 0);
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(BoundField(&ContractorsBinding, "KOD"), code);
    f4assign(BoundField(&ContractorsBinding, "NA1"), name);
    f4assign(BoundField(&ContractorsBinding, "MIA"), "Kraków"_cp);
    f4assign(BoundField(&ContractorsBinding, "KRA"), "POLSKA");
    f4assign_long(BoundField(&ContractorsBinding, "TYP"), type);
    f4assign(BoundField(&ContractorsBinding, "STA"), "A");
    ASSERT_EQ(d4append(t), 0);
    d4close(t);
    ContractorsBinding.table = nullptr;
  }
  std::vector<std::string> Recipients() { return Rows(data + "/Q5SPRO" + Yy() + ".DBF", "SPR,REK,REC,KNA,NA1,KRA"); }
};

// Ctrl+O: a typed code copies its card and F2 adds the recipient row of
// the document; the list of F4 holds only the recipient cards; an unknown
// code is told and cleared, and Esc keeps the row; a sale without invoice
// has no recipient.
TEST_F(SalesRecipientTest, CtrlOKeepsTheRecipientOfTheDocument) {
  AddCard("ODB1", "Magazyn Odbiorcy", 5);
  AddCard("DOST", "Dostawca Zewnętrzny"_cp, 1);
  Doc d;
  long rec = AddSale(d, {{100, 1}});
  Key(kCtrlO);
  Snap();
  Type("ODB1");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("kod odbiorcy.")) << Screens();
  std::vector<std::string> rows = Recipients();
  ASSERT_EQ(rows.size(), 1u) << Screens();
  EXPECT_EQ(rows[0], "1|" + std::to_string(rec) + "|1|ODB1|Magazyn Odbiorcy|POLSKA");

  Snapshots().clear();
  Key(kCtrlO);
  Key(kKeyF4);
  Snap();
  Key(kKeyEsc);
  Type("NIEMA");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the warning seen
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Magazyn Odbiorcy")) << Screens();
  EXPECT_FALSE(Said("Dostawca")) << Screens();
  EXPECT_TRUE(Said("UWAGA! Brak kontrahenta w kartotece.")) << Screens();
  EXPECT_EQ(Recipients(), rows);

  Doc receiptless;
  receiptless.kind = kSaleBR;
  receiptless.daw = "20250311";
  AddSale(receiptless, {{100, 1}});
  Snapshots().clear();
  Key(kKeyEnd);
  Key(kCtrlO);
  Snap();
  Key(kKeyEsc);
  RunRegister();
  EXPECT_FALSE(Said("kod odbiorcy.")) << Screens();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

using namespace salesopstest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class SalesPositionsItemTest : public SalesOpsScreen {};

// " Pozycje " opens the positions of the document for entry; a final
// invoice (from 2024 AKT 1) is warned of and its positions only shown.
TEST_F(SalesPositionsItemTest, PositionsOfAFinalInvoiceAreOnlyShown) {
  struct Case {
    int akt;
    bool warned;
  } cases[] = {{0, false}, {1, true}};
  int day = 0;
  for (const Case& c : cases) {
    Doc d;
    d.akt = c.akt;
    d.daw = "2025030" + std::to_string(++day);
    AddSale(d, {{100, 1}});
    Snapshots().clear();
    Key(kKeyEnd);
    Key('m');
    Key('p');
    Snap();
    if (c.warned) {
      Key(kKeyEnter);
      Snap();
    }
    Key(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    EXPECT_EQ(Said("To jest faktura końcowa."), c.warned) << Screens();
    EXPECT_TRUE(Said("Pozycja")) << Screens();
    EXPECT_EQ(Docs("NET,BRU")[static_cast<std::size_t>(day - 1)], "100.0|123.0");
  }
}

}  // namespace
