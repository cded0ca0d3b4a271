// " Drukuj " / " Rejestr " of the sales positions list: the rows of
// Q5ESPP?? (one per document, no pro forma, no OSS, the totals row, the
// marks), register 1's purchases with output VAT under a VAT-date filter
// only, and a register 1 that cannot lock the purchase tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf_lock.h"
#include "env/program/ui_hooks.h"
#include "env/text/cp_literal.h"
#include "tests/modules/vat/totals/sales_totals_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using namespace salestotalstest;

class SalesRegisterPrintTest : public SalesListScreen {
 protected:
  // A purchase document of the working year with one position of the
  // acquisition type and reverse-charge mark.
  static void AddPurchase(const char* number, int type, char re3, double net, double vat) {
    TableBinding* d = &PurchasesBinding;
    TableBinding* p = &PurchaseItemsBinding;
    for (TableBinding* b : {d, p}) {
      DbfTable* t = b->table;
      d4changed(t, 0);
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
    }
    const double rec = d4reccount(d->table) + 1;
    auto dt = [&](const char* f, const char* v) { f4assign(BoundField(d, f), v); };
    auto dn = [&](const char* f, double v) { f4assign_double(BoundField(d, f), v); };
    dn("TYV", 1), dt("NRV", number), dt("DAV", "20240315"), dt("DZK", "20240314"), dt("DAM", "20240312");
    dt("NA1", "Lieferant GmbH"), dt("NIP", "DE123456789"), dn("REC", rec), dn("STM", type), dn("KVA", 1);
    auto pt = [&](const char* f, const char* v) { f4assign(BoundField(p, f), v); };
    auto pn = [&](const char* f, double v) { f4assign_double(BoundField(p, f), v); };
    pn("TYV", 1), pt("NRV", number), pt("DAV", "20240315"), pn("REK", rec), pn("STM", type);
    pt("RE3", std::string(1, re3).c_str()), pt("CZO", "1"), pn("WAN", net), pn("WAV", vat), pn("WAB", net + vat);
    pn("VAT", 1), pn("VAS", 23), pn("KVA", 1);
    for (TableBinding* b : {d, p}) {
      ASSERT_EQ(d4append(b->table), 0);
      ASSERT_EQ(d4flush(b->table), 0);
      d4unlock(b->table);
    }
  }
  // Register 1 of 2024: an invoice, an invoice to a receipt, a margin sale
  // without invoice under split payment, a pro forma, an OSS invoice, the
  // auxiliary register's advance invoice, and three purchases (an
  // intra-Community acquisition, a domestic one, one under reverse charge).
  void Register2024() {
    UseYear(2024, 1);
    salesregtest::Doc fv;
    fv.daw = fv.das = fv.dav = "20240310";
    fv.buyer = "Spółdzielnia Śnieżka"_cp;
    Add(fv, {{.wne = 1000.5, .wav = 230.12, .wab = 1230.62}});
    salesregtest::Doc fp = fv;
    fp.kind = 9, fp.number = 2;
    Add(fp, {{.wne = 50, .wav = 11.5, .wab = 61.5}});
    salesregtest::Doc br = fv;
    br.kind = 5, br.number = 3, br.re5 = 2, br.procedures = "NNNNNNNNNNNNT";
    Add(br, {{.wne = 200, .wav = 46, .wab = 246}});
    AddProFormaAndOss(fv, 4, 5);
    salesregtest::Doc fz = fv;
    fz.kind = 11, fz.number = 1, fz.vat = 18.4;
    Add(fz, {{.wne = 80, .wav = 18.4, .wab = 98.4}}, true);
    ASSERT_EQ(OpenPurchasesTable(2024, 0), 0);
    ASSERT_EQ(OpenPurchaseItemsTable(2024, 0), 0);
    AddPurchase("WNT/7", 2, 'N', 1000, 230);
    AddPurchase("FV/krajowa", 1, 'N', 10, 2.3);
    AddPurchase("FV/odwrotne", 1, 'T', 300, 69);
    d4close(PurchasesBinding.table);
    d4close(PurchaseItemsBinding.table);
    PurchasesBinding.table = PurchaseItemsBinding.table = nullptr;
    Unlock();
  }
  // " Drukuj " / " Rejestr " with the window's filters (the VAT-date lower
  // bound typed when given), the columns as they are.
  void PrintRegister(const char* vatFrom = nullptr) {
    OpenList();
    Key('r');
    Key('r');
    if (vatFrom) {
      Key(kKeyEnter);
      for (const char* c = vatFrom; *c; ++c) Key(*c);
      Key(kKeyEnter);
    }
    Key(kKeyF2);  // "Zapamiętaj"
    Snap();
    Key(kKeyF2);  // the columns as they are
    Key(kKeyEsc, poslisttest::kAfterPrint);
    if (vatFrom) Key(kKeyEsc);  // keep the filters
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
  }
  std::vector<std::string> PrintRows() {
    return WorkRows(data + "/Q5ESPP24.DBF", "LPO,NUM,OZN,BRU,NPO,VPO,PAN,PAV,UEN,UEV,NN5,NV5,DAV");
  }
};

// Without a VAT-date filter: the invoice, the invoice to a receipt ("FP",
// in the "do paragonu" columns), the margin sale under split payment ("RO
// MPP") and the auxiliary register's advance invoice, numbered by issue
// date and number; no pro forma, no OSS, no purchase; the totals row.
TEST_F(SalesRegisterPrintTest, OneRowPerDocumentWithTheMarksAndATotalsRow) {
  Register2024();
  PrintRegister();
  const std::vector<std::string> rows = PrintRows();
  const std::vector<std::string> expected = {
      "    2|         1||1230.62|1000.5|230.12|0.0|0.0|0.0|0.0|0.0|0.0|2024-03-10",
      "    3|         2|FP|61.5|0.0|0.0|50.0|11.5|0.0|0.0|0.0|0.0|2024-03-10",
      "    4|         3|RO MPP|246.0|200.0|46.0|0.0|0.0|0.0|0.0|0.0|0.0|2024-03-10",
      "    1|         1||98.4|80.0|18.4|0.0|0.0|0.0|0.0|0.0|0.0|2024-03-10",
      "*****|" + std::string(40, '*') + "||1636.52|1280.5|294.52|50.0|11.5|0.0|0.0|0.0|0.0|********",
  };
  EXPECT_EQ(rows, expected) << Screens();
  const std::string out = Printed();
  EXPECT_NE(out.find("Rejestr sprzedaży."), std::string::npos) << out << Screens();
  EXPECT_NE(out.find("Spółdzielnia Śnieżka"), std::string::npos) << out;
  EXPECT_NE(out.find("RO MPP"), std::string::npos) << out;
  EXPECT_EQ(out.find("Lieferant"), std::string::npos) << out;
}

// With "od daty VAT" on, register 1 adds the purchases on which output VAT
// is due: the acquisition and the reverse-charge one, not the domestic one.
TEST_F(SalesRegisterPrintTest, AVatDateFilterAddsThePurchasesWithOutputVat) {
  Register2024();
  PrintRegister("010324");
  const std::vector<std::string> rows = PrintRows();
  ASSERT_EQ(rows.size(), 7u) << testing::PrintToString(rows) << Screens();
  EXPECT_EQ(rows[4], "    6|WNT/7||1230.0|0.0|0.0|0.0|0.0|1000.0|230.0|0.0|0.0|2024-03-15");
  EXPECT_EQ(rows[5], "    5|FV/odwrotne||369.0|0.0|0.0|0.0|0.0|0.0|0.0|300.0|69.0|2024-03-15");
  EXPECT_NE(rows[6].find("|3235.52|1280.5|294.52|50.0|11.5|1000.0|230.0|300.0|69.0|"), std::string::npos) << rows[6];
  EXPECT_NE(Printed().find("Lieferant GmbH"), std::string::npos);
}

// " Zestawienie rej. ": the register's documents, the auxiliary advance
// invoice and, with no VAT-date filter, every purchase with output VAT,
// numbered in VAT-date and number order (the rows as written), and the
// totals row.
TEST_F(SalesRegisterPrintTest, TheSheetListsTheRegisterTheAdvancesAndThePurchases) {
  Register2024();
  OpenList();
  Key('r');
  Key('z');
  Key(kKeyF2);  // "Zapamiętaj"
  Key(kKeyF2);  // the columns as they are
  Key(kKeyEsc, poslisttest::kAfterPrint);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  const std::vector<std::string> rows =
      WorkRows(data + "/Q5ESZT24.DBF", "LPO,NUM,BRU,NPO,VPO,PAN,PAV,NUN,NUV,NN5,NV5,DAV");
  const std::vector<std::string> expected = {
      "    2|         1|1230.62|1000.5|230.12|0.0|0.0|0.0|0.0|0.0|0.0|2024-03-10",
      "    3|         2|61.5|0.0|0.0|50.0|11.5|0.0|0.0|0.0|0.0|2024-03-10",
      "    4|         3|246.0|200.0|46.0|0.0|0.0|0.0|0.0|0.0|0.0|2024-03-10",
      "    1|         1|98.4|80.0|18.4|0.0|0.0|0.0|0.0|0.0|0.0|2024-03-10",
      "    6|WNT/7|1230.0|0.0|0.0|0.0|0.0|1000.0|230.0|0.0|0.0|2024-03-15",
      "    5|FV/odwrotne|369.0|0.0|0.0|0.0|0.0|0.0|0.0|300.0|69.0|2024-03-15",
      "*****|" + std::string(40, '*') + "|3235.52|1280.5|294.52|50.0|11.5|1000.0|230.0|300.0|69.0|********",
  };
  EXPECT_EQ(rows, expected) << Screens();
  EXPECT_NE(Printed().find("Zestawienie rejestrów."), std::string::npos) << Printed() << Screens();
}

// " Rejestr Marża " of 2023: the filter window comes with FK, BR and FM on
// and the other kinds off, none of them offered; a margin invoice whose purchase exceeds the sale has a
// negative margin, its correction adds the differences, an invoice is not
// listed; the work table is gone afterwards.
TEST_F(SalesRegisterPrintTest, TheMarginRegisterPrintsANegativeMarginAndDropsItsTable) {
  UseYear(2023, 1);
  salesregtest::Doc fm;
  fm.kind = 8, fm.daw = fm.das = fm.dav = "20230405";
  Add(fm, {{.wne = -219.51, .wav = -50.49, .wab = 1230, .zfm = 1500}});
  salesregtest::Doc fk = fm;
  fk.kind = 3, fk.number = 2, fk.tym = 8, fk.dav = fk.daw = "20230406";
  Add(fk, {{.wne = -219.51, .wav = -50.49, .wab = 1230, .kwne = -178.86, .kwav = -41.14, .kwab = 1280, .zfm = 1500,
            .re2 = 1500}});
  salesregtest::Doc fv = fm;
  fv.kind = 1, fv.number = 3;
  Add(fv, {{.wne = 100, .wav = 23, .wab = 123}});
  Unlock();
  OpenList();
  Key('r');
  Key('m');
  Snap();
  Key(kKeyF2);  // "Zapamiętaj"
  Key(kKeyF2);  // the columns as they are
  Key(kKeyEsc, poslisttest::kAfterPrint);
  Key(kKeyEsc);  // keep the filters
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 1u) << Screens();
  const std::string& window = Snapshots()[0];
  // The kinds are set by the mode and not offered.
  EXPECT_TRUE(Shows(window, "Zapamiętaj")) << window;
  EXPECT_FALSE(Shows(window, "korekta faktury")) << window;
  const std::string out = Printed();
  EXPECT_NE(out.find("Rejestr VAT MARŻA"), std::string::npos) << out << Screens();
  EXPECT_NE(out.find("-270.00"), std::string::npos) << out;
  EXPECT_NE(out.find("-220.00"), std::string::npos) << out;  // both rows' margins: -270.00 and +50.00
  EXPECT_EQ(out.find("    123.00"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(data + "/Q5ESMA23.DBF"));
}

// ---- two stations --------------------------------------------------------------------------

class SalesPrintStations : public SalesRegisterPrintTest {
 protected:
  void WorkIn(const std::string& top) {
    stationtest::EnterFirm(env, s, top);
    OpenTables(1);
  }
  // Starts the other station holding the table named in top/hold ("aux" the
  // auxiliary positions, "purchases" the purchase positions) and waits for
  // its lock; this station then gives up every lock wait.
  void OtherStationHolds(const std::string& top, const char* what) {
    std::ofstream(top + "/hold") << what;
    ASSERT_EQ(stationtest::StartOtherStation(top, "SalesPrintStations.DISABLED_HoldingATable"), 0);
    ASSERT_TRUE(stationtest::WaitForFile(top + "/B.locked")) << stationtest::OtherOutput(top);
    EnvUiHooks()->lockWaitKey = [] { return static_cast<int>(kKeyEsc); };
  }
};

TEST_F(SalesPrintStations, DISABLED_HoldingATable) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  SetYear(2024);
  WorkIn(top);
  const bool aux = quiltest::ReadFile(std::string(top) + "/hold") == "aux";
  if (!aux) {
    ASSERT_EQ(OpenPurchaseItemsTable(2024, 0), 0);
  }
  DbfTable* t = aux ? SecondSalesItemsBinding.table : PurchaseItemsBinding.table;
  ASSERT_EQ(d4lock_all(t), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  stationtest::WaitForFile(std::string(top) + "/A.done", 60);
  d4unlock(t);
  d4close_all(s);
}

// " Rejestr " under a VAT-date filter while the purchase positions are held:
// the register would miss the purchases with output VAT, so the user is
// told and nothing is printed.
TEST_F(SalesPrintStations, HeldPurchasesGiveNoRegisterPrint) {
  Register2024();
  const std::string top = Top();
  WorkIn(top);
  OtherStationHolds(top, "purchases");
  OpenList();
  Key('r');
  Key('r');
  Key(kKeyEnter);
  for (char c : std::string("010324")) Key(c);
  Key(kKeyEnter);
  Key(kKeyF2);  // "Zapamiętaj"
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);  // keep the filters
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  std::ofstream(top + "/A.done") << "1";
  EXPECT_TRUE(Said("Rejestr zakupów zajęty na innym stanowisku: wydruku nie wykonano.")) << Screens();
  EXPECT_EQ(Printed(), "");
  EXPECT_FALSE(Said("WYBIERZ DANE DO WYDRUKU")) << Screens();
}

// " Zestawienie rej. " while the auxiliary positions are held: no sheet
// without the advance invoices.
TEST_F(SalesPrintStations, HeldAuxiliaryPositionsGiveNoSheet) {
  Register2024();
  const std::string top = Top();
  WorkIn(top);
  OtherStationHolds(top, "aux");
  OpenList();
  Key('r');
  Key('z');
  Key(kKeyF2);  // "Zapamiętaj"
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  std::ofstream(top + "/A.done") << "1";
  EXPECT_TRUE(Said("Pomocniczy rejestr zajęty na innym stanowisku: wydruku nie wykonano."))
      << Screens();
  EXPECT_EQ(Printed(), "");
  EXPECT_FALSE(Said("WYBIERZ DANE DO WYDRUKU")) << Screens();
}

}  // namespace
