// " Dodaj " of the basic sales register on the headless console: an invoice
// made from advance invoices and pro forma invoices of the auxiliary
// register, the advances' paid net and VAT deducted, the sources of other
// buyers not offered, each source naming its final invoice; the links
// cleared when the final invoice is deleted; two stations adding at once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "modules/vat/copies/advance_invoice.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salespostingtest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

constexpr int kInvoicesPerStation = 6;

// A position of an auxiliary document: an advance's position holds the
// whole order's gross (WAB) and the net and VAT the advance paid.
struct SourcePosition {
  std::string code;
  double quantity = 1;
  double netPrice = 1000, grossPrice = 1230;
  double net = 500, vat = 115, gross = 1230;
  // After the correction (a correction of an advance).
  double correctedQuantity = 0, correctedNet = 0, correctedVat = 0, correctedGross = 0;
};

class AdvanceInvoiceTest : public SalesPostingScreen {
 protected:
  std::string SourcesFile() const { return data + "/Q5SPOM" + Yy() + ".DBF"; }
  std::string SourceItemsFile() const { return data + "/Q5SPOE" + Yy() + ".DBF"; }

  // A document of the auxiliary register with its positions; its REC.
  long AddSource(Doc d, const std::vector<SourcePosition>& positions) {
    OpenTables(2);
    const long rec = AddDoc(d);
    TableBinding* b = &SalesItemsBinding;
    for (const SourcePosition& p : positions) {
      DbfTable* t = b->table;
      d4changed(t, 0);
      EXPECT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign_long(BoundField(b, "TYV"), d.kind);
      f4assign_long(BoundField(b, "REK"), rec);
      f4assign_long(BoundField(b, "REC"), d4reccount(t) + 1);
      f4assign_long(BoundField(b, "NRV"), d.number);
      f4assign(BoundField(b, "STM"), "1");
      f4assign(BoundField(b, "KOT"), p.code.c_str());
      f4assign(BoundField(b, "NA1"), "Usługa remontowa");
      f4assign_double(BoundField(b, "ILO"), p.quantity);
      f4assign_double(BoundField(b, "CNB"), p.netPrice);
      f4assign_double(BoundField(b, "CBB"), p.grossPrice);
      f4assign_double(BoundField(b, "CNR"), p.netPrice);
      f4assign_double(BoundField(b, "CBR"), p.grossPrice);
      f4assign_double(BoundField(b, "WNE"), p.net);
      f4assign_double(BoundField(b, "WAV"), p.vat);
      f4assign_double(BoundField(b, "WAB"), p.gross);
      f4assign_long(BoundField(b, "VAT"), 1);
      f4assign_double(BoundField(b, "VAS"), 23);
      f4assign_long(BoundField(b, "ZRP"), 2);
      f4assign(BoundField(b, "STA"), "T");
      if (p.correctedQuantity > 0) {
        f4assign_double(BoundField(b, "KILO"), p.correctedQuantity);
        f4assign_double(BoundField(b, "KCNB"), p.netPrice);
        f4assign_double(BoundField(b, "KCBB"), p.grossPrice);
        f4assign_double(BoundField(b, "KCNR"), p.netPrice);
        f4assign_double(BoundField(b, "KCBR"), p.grossPrice);
        f4assign_double(BoundField(b, "KWNE"), p.correctedNet);
        f4assign_double(BoundField(b, "KWAV"), p.correctedVat);
        f4assign_double(BoundField(b, "KWAB"), p.correctedGross);
        f4assign_long(BoundField(b, "KVAT"), 1);
        f4assign_double(BoundField(b, "KVAS"), 23);
      }
      EXPECT_EQ(d4append(t), 0);
      EXPECT_EQ(d4flush(t), 0);
    }
    OpenTables(1);
    return rec;
  }
  // An advance invoice (kind 11 from 2024, 9 before) of gross 1230.00 at
  // 23 % with 500.00 net and 115.00 VAT paid.
  long AddAdvance(int number, const std::string& buyer = "Odbiorca", const std::string& nip = "526-025-02-74",
                  std::vector<SourcePosition> positions = {SourcePosition{}}) {
    Doc d;
    d.kind = MainOptions.workingYear < 2024 ? kSaleFP : kSaleFZ;
    d.number = number;
    d.daw = d.das = d.dav = std::to_string(MainOptions.workingYear) + "0302";
    d.buyer = buyer;
    d.nip = nip;
    d.net = 500;
    d.vat = 115;
    d.gross = 615;
    d.paid = 615;
    d.zap = 'T';
    return AddSource(d, positions);
  }
  long AddProForma(int number, double paid = 0) {
    Doc d;
    d.kind = kSalePF;
    d.number = number;
    d.daw = d.das = d.dav = "20250303";
    d.net = 100;
    d.vat = 23;
    d.gross = 123;
    d.paid = paid;
    SourcePosition p;
    p.code = "SRV";
    p.netPrice = 100;
    p.grossPrice = 123;
    p.net = 100;
    p.vat = 23;
    p.gross = 123;
    return AddSource(d, {p});
  }

 public:
  // " Dodaj " and the group (1 advances, 2 pro forma, 3 advances to
  // receipts).
  static void Dodaj(int group) {
    Key('o');
    for (int i = 1; i < group; ++i) Key(kKeyDown);
    Key(kKeyEnter);
  }
};

TEST_F(AdvanceInvoiceTest, AdvanceLeavesItsUnpaidNetAndVatAndNamesItsFinalInvoice) {
  Doc other;
  other.number = 4;
  AddSale(other, {{10, 1}});
  const long advance = AddAdvance(1);
  AddAdvance(2, "Obcy Nabywca", "7010000000");
  Dodaj(1);
  Snap();          // the advances of both buyers
  Key(kKeyEnter);  // the first: number 1
  Snap();
  Key(kKeyEnter);  // "Dodano fakturę nr: 1"
  Snap();          // the next sources: none of another NIP
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 3u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "Obcy Nabywca")) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[1], "Dodano fakturę nr: 1")) << Screens();
  // The other buyer's advance is not offered: the list is empty.
  EXPECT_TRUE(Shows(Snapshots()[2], "FAKTURY ZALICZKOWE")) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[2], "Brak danych.")) << Screens();

  std::vector<std::string> docs = Rows(DocsFile(), "REC,TYV,NRV,DAW,NIP,AKT,KON,SDR,TYM,NET,VAT,BRU,KZA,ZAP,DZA");
  ASSERT_EQ(docs.size(), 2u) << Screens();
  EXPECT_EQ(docs[1], "2|1|5|2025-03-10|526-025-02-74|1|1|1|0|500.0|115.0|1230.0|615.0|N|None");
  std::vector<std::string> items = Rows(ItemsFile(), "REK,TYV,NRV,DAW,ODC,RFK,ILO,WNE,WAV,WAB,STA");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1], "2|1|5|2025-03-10|Z|1|1.0|500.0|115.0|1230.0|N");
  std::vector<std::string> sources = Rows(SourcesFile(), "REC,REK,KON,NKZ,DAZ");
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[advance - 1], "1|2|1|5|2025-03-10");
  EXPECT_EQ(sources[1], "2|None|0||None");  // the other buyer's stays open
}

// With paid documents going to the cash book, the advances' paid sum is
// one row of the kind "suma zaliczek".
TEST_F(AdvanceInvoiceTest, PaidAdvancesGoToTheCashBookAsOneSum) {
  RegisterOptions.paidToCashBook = 'T';
  AddAdvance(1);
  Dodaj(1);
  Key(kKeyEnter);
  Key(kKeyEnter);  // "Dodano ..."
  Key(kKeyEnter);  // "Brak danych."
  Snap();
  Key(kKeyEnter);  // "Dopisano do kasy."
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Dopisano do kasy.")) << Screens();
  std::vector<std::string> cash = Rows(CashFile(), "TYP,KWO,REK");
  ASSERT_EQ(cash.size(), 1u) << Screens();
  EXPECT_EQ(cash[0], "4|615.0|1");
}

// The new invoice's KON holds one digit: the final-invoice kind of the group
// (1 for advances, 3 for advances to receipts), where 11 and 10 would not fit.
TEST_F(AdvanceInvoiceTest, FinalInvoiceKindFitsItsOneDigitField) {
  EXPECT_EQ(FinalInvoiceKindOfGroup(1), 1);
  EXPECT_EQ(FinalInvoiceKindOfGroup(3), 3);
  EXPECT_EQ(FinalInvoiceKindOfGroup(2), kSalePF);
  Doc receiptAdvance;
  receiptAdvance.kind = kSaleZP;
  receiptAdvance.paid = 615;
  AddSource(receiptAdvance, {SourcePosition{}});
  Dodaj(3);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  std::vector<std::string> docs = Rows(DocsFile(), "TYV,AKT,KON,SDR");
  ASSERT_EQ(docs.size(), 1u) << Screens();
  EXPECT_EQ(docs[0], "1|3|3|3");
  EXPECT_EQ(Rows(SourcesFile(), "KON,REK")[0], "3|1");
}

// A correction of an advance invoice settles what it changed: the
// difference of its values after and before the correction.
TEST_F(AdvanceInvoiceTest, CorrectedAdvanceGivesItsDifference) {
  Doc correction;
  correction.kind = kSaleFK;
  correction.tym = kSaleFZ;
  SourcePosition p;
  p.gross = 615;
  p.correctedQuantity = 1;
  p.correctedNet = 600;
  p.correctedVat = 138;
  p.correctedGross = 738;
  AddSource(correction, {p});
  Dodaj(1);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  std::vector<std::string> items = Rows(ItemsFile(), "ILO,WNE,WAV,WAB,KILO,KWNE,KWAB");
  ASSERT_EQ(items.size(), 1u) << Screens();
  EXPECT_EQ(items[0], "1.0|100.0|23.0|123.0|0.0|0.0|0.0");
  EXPECT_EQ(Rows(SourcesFile(), "REK,KON")[0], "1|1");
}

// Positions of further sources of the buyer: a like position is updated
// when the user agrees (the advance's paid part deducted, or with more
// quantity its price's share added), else added apart.
TEST_F(AdvanceInvoiceTest, FurtherSourcesMergeOrAddTheirPositions) {
  struct Case {
    const char* name;
    std::vector<int> keys;  // the answers to 182 and 183
    const char* positions;
  };
  const Case cases[] = {
      {"declined", {kKeyEsc}, "500.0|115.0|1230.0|1.0;500.0|115.0|1230.0|1.0"},
      {"deducted", {'T', kKeyEsc}, "0.0|0.0|1230.0|1.0"},
      {"more", {'T', 'T'}, "1000.0|230.0|2460.0|2.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d4close_all(s);
    for (const std::string& f : {DocsFile(), ItemsFile(), SourcesFile(), SourceItemsFile()}) std::remove(f.c_str());
    OpenTables(1);
    Snapshots().clear();
    AddAdvance(1);
    AddAdvance(2);
    Dodaj(1);
    Key(kKeyEnter);  // advance 1
    Key(kKeyEnter);  // "Dodano ..."
    Key(kKeyEnter);  // advance 2
    for (int k : c.keys) Key(k);
    Key(kKeyEnter);  // "Dodano ..."
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    std::string joined;
    for (const std::string& row : Rows(ItemsFile(), "WNE,WAV,WAB,ILO")) joined += (joined.empty() ? "" : ";") + row;
    EXPECT_EQ(joined, c.positions) << Screens();
    EXPECT_EQ(Rows(SourcesFile(), "REK")[1], "1");
  }
}

// Pro forma invoices: copied as they are; their paid amounts add up, the
// invoice paid once they reach the gross, 177 above it.
TEST_F(AdvanceInvoiceTest, ProFormaPaidAmountsAddUp) {
  AddProForma(1, 100);
  AddProForma(2, 150);
  Dodaj(2);
  Key(kKeyEnter);
  Key(kKeyEnter);  // "Dodano ..."
  Key(kKeyEnter);  // pro forma 2
  Key('T');        // 182: update the like position
  Snap();
  Key(kKeyEnter);  // 177
  Key(kKeyEnter);  // "Dodano ..."
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Kwota zapłacona jest większa od wartości brutto!")) << Screens();
  std::vector<std::string> docs = Rows(DocsFile(), "AKT,KON,NET,VAT,BRU,KZA,ZAP");
  ASSERT_EQ(docs.size(), 1u) << Screens();
  EXPECT_EQ(docs[0], "2|6|200.0|46.0|246.0|250.0|T");
  EXPECT_EQ(Rows(ItemsFile(), "ODC,ILO,WNE")[0], "P|2.0|200.0");
  EXPECT_EQ(Rows(SourcesFile(), "REK,KON")[1], "1|2");
}

// Before 2024 the advance is kind 9 and the link is TYM, NUK, DAK; the
// invoice records TYM 9.  Deleting the final invoice frees its advances.
TEST_F(AdvanceInvoiceTest, Before2024LinksAreClearedWhenTheFinalInvoiceIsDeleted) {
  UseYear(2023, 1);
  AddAdvance(3);
  Dodaj(1);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Rows(DocsFile(), "TYV,TYM,AKT")[0], "1|9|1") << Screens();
  EXPECT_EQ(Rows(SourcesFile(), "REK,TYM,NUK,DAK,AKT")[0], "1|1|1|2023-03-10|1");
  GoDoc(1);
  Key(kKeyDel);
  Key('T');        // the browse's question
  Key('T');        // "To jest faktura końcowa." / "Czy na pewno usunąć?"
  Snap();
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows(SourcesFile(), "TYM,NUK,DAK")[0], "None||None") << Screens();
}

// The final invoice given another number (" Modyfikuj " / " Numer ") gives
// it to the advances it settles.
TEST_F(AdvanceInvoiceTest, RenumberedFinalInvoiceRenamesItsAdvances) {
  AddAdvance(1);
  AddAdvance(2);
  Dodaj(1);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEnter);  // the second advance
  Key('T');        // 182: update the like position
  Key(kKeyEsc);    // 183: the quantity stays
  Key(kKeyEnter);
  Key(kKeyEsc);    // no further source
  Key('m');
  Key('n');
  Snap();
  Key(kKeyEnter);  // the prefix
  uitest::Type("17");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows(DocsFile(), "NRV")[0], "17") << Screens();
  EXPECT_EQ(Rows(SourcesFile(), "NKZ"), (std::vector<std::string>{"17", "17"})) << Screens();
}

// Another station settles the picked advance while the number is asked:
// under the locks the advance is found settled and nothing is added.
int SettleFirstSource(int, int) {
  DbfTable* t = SecondSalesBinding.table;
  const int32_t at = d4recno(t);
  d4go(t, 1);
  f4assign_long(BoundField(&SecondSalesBinding, "KON"), 1);
  f4assign_long(BoundField(&SecondSalesBinding, "REK"), 99);
  d4write(t, 1);
  d4flush(t);
  d4go(t, at);
  return 0;
}

TEST_F(AdvanceInvoiceTest, SourceSettledMeanwhileIsNotSettledAgain) {
  constexpr int kSettleKey = 0x4500;
  g4set_key_to(kSettleKey, SettleFirstSource);
  RegisterOptions.autoNumberSales = 'N';
  AddAdvance(1);
  Dodaj(1);
  Key(kKeyEnter);  // the advance
  Snap();          // the number window
  Key(kSettleKey);
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);  // "Faktura ma fakturę końcową."
  Key(kKeyEsc);
  RunRegister();
  g4set_key_to(kSettleKey, nullptr);
  EXPECT_TRUE(Said("Podaj numer dokumentu:")) << Screens();
  EXPECT_TRUE(Said("Faktura ma fakturę końcową.")) << Screens();
  EXPECT_TRUE(Rows(DocsFile(), "REC").empty()) << Screens();
  EXPECT_EQ(Rows(SourcesFile(), "REK,KON")[0], "99|1");
}

// ---- two stations ----------------------------------------------------------------------------

void AddScript(int group) {
  for (int i = 0; i < kInvoicesPerStation; ++i) {
    AdvanceInvoiceTest::Dodaj(group);
    Key(kKeyEnter);  // the first source offered
    Key(kKeyEnter);  // "Dodano ..."
    Key(kKeyEsc);    // no further source
  }
  Key(kKeyEsc);
}

TEST_F(AdvanceInvoiceTest, DISABLED_ProFormaStation) {
  RunAsOtherStation([] { AddScript(2); });
}

// One station makes invoices from advances, the other from pro forma
// invoices, each numbered in the one FV numbering: every invoice gets a
// number of its own and every source is settled once.
TEST_F(AdvanceInvoiceTest, TwoStationsAddingAtOnceGiveDistinctNumbers) {
  WorkIn(Top());
  for (int i = 1; i <= kInvoicesPerStation; ++i) {
    AddAdvance(i);
    AddProForma(100 + i);
  }
  RunWithOtherStation("AdvanceInvoiceTest.DISABLED_ProFormaStation", [] { AddScript(1); });
  std::vector<std::string> numbers = Rows(DocsFile(), "NRV");
  ASSERT_EQ(numbers.size(), 2u * kInvoicesPerStation) << stationtest::OtherOutput(Top());
  EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), numbers.size());
  std::vector<std::string> links = Rows(SourcesFile(), "REK");
  EXPECT_EQ(std::set<std::string>(links.begin(), links.end()).size(), links.size());
  EXPECT_EQ(links.size(), 2u * kInvoicesPerStation);
}

}  // namespace
