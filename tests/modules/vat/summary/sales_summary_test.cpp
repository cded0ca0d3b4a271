// " Suma " of the sales registers: the page against an independent reading
// of the documents and positions, a header that disagrees with its
// positions, documents of another year, and before 2024 the rewrite of the
// invoices to receipts that the summary performs in register 1.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/modules/vat/summary/summary_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using salespostingtest::Position;
using salesregtest::Doc;
using summarytest::RowCells;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// The cells of the row joined by single blanks, blank cells left out and
// a count cell cut to its number.
std::string Joined(const std::vector<std::string>& cells) {
  std::string out;
  for (const std::string& c : cells) {
    if (c.empty()) continue;
    std::string first = c.substr(0, c.find(' '));
    out += (out.empty() ? "" : " ") + first;
  }
  return out;
}

class SalesSummaryTest : public summarytest::SalesSummaryScreen {
 protected:
  Doc Dated(int kind, int number, const std::string& date = "") {
    Doc d;
    d.kind = kind;
    d.number = number;
    d.daw = d.das = d.dav = date.empty() ? std::to_string(MainOptions.workingYear) + "0315" : date;
    return d;
  }
  // " Suma ": the filters as they are, "1. dla VAT", `more` keys on the
  // way (message boxes), the page printed and closed.
  void RunSummary(std::initializer_list<int> more = {}) {
    ClearSpool();
    Snapshots().clear();
    Key('a');
    Key(kKeyF2);
    Key(kKeyEnter);
    for (int k : more) {
      Snap();
      Key(k);
    }
    Snap();
    Key(kKeyF2);
    Key(kKeyEsc, 300);
    Key(kKeyEsc, 600);
    RunRegister();
  }
  // The rows the script prints ("label;skip;cells") checked against the
  // printed page.
  void ExpectRows(const std::string& printed, const std::vector<std::string>& expected) {
    ASSERT_FALSE(expected.empty());
    for (const std::string& row : expected) {
      std::istringstream in(row);
      std::string label, skip, cells;
      std::getline(in, label, ';');
      std::getline(in, skip, ';');
      std::getline(in, cells);
      EXPECT_EQ(Joined(RowCells(printed, label, std::stoi(skip))), cells) << label << " " << skip << "\n" << printed;
    }
  }
};

// The reading of both registers' pages from 2024: kinds by their columns
// (a sale without invoice by margin under "faktury marża"), the documents
// total, the corrections and their total, the grand total, and the ledger
// split of the positions; kinds without a column in the register are left
// out of every total.
const char* const kScript2024 = R"(import sys, dbfread
docs = list(dbfread.DBF(sys.argv[1]))
items = list(dbfread.DBF(sys.argv[2]))
reg = int(sys.argv[3])
K = {}
for d in docs:
    k = d['TYV']
    if k == 5 and d['RE5'] == 2: k = 8
    e = K.setdefault(k, dict(n=0, net=0.0, vat=0.0, bru=0.0, kza=0.0, krn=0.0, krv=0.0, split=[0.0] * 4))
    e['n'] += 1
    for f in ('net', 'vat', 'bru', 'kza', 'krn', 'krv'): e[f] += d[f.upper()] or 0
    if k <= 8:
        for i in items:
            if i['REK'] == d['REC']: e['split'][i['TYP']] += (i['KRN'] if k in (3, 4) else i['WNE']) or 0
def g(k, f):
    e = K.get(k)
    if not e: return 0 if f == 'n' else ([0.0] * 4 if f == 'split' else 0.0)
    return e[f]
upper = [1, 5, 7, 8, 2] if reg == 1 else [11, 10, 9, 6]
corr = [3, 4] if reg == 1 else [3]
a = lambda xs: ' '.join('%.2f' % x for x in xs)
print('ilość;0;' + ' '.join(str(g(k, 'n')) for k in upper) + ' RAZEM')
tot = {}
for f, label in (('net', 'netto'), ('vat', 'VAT'), ('bru', 'brutto'), ('kza', 'zapłacono')):
    v = [g(k, f) for k in upper]
    tot[f] = sum(v)
    print(label + ';0;' + a(v + [tot[f]]))
for j, label in ((1, 'sprzedaż'), (2, 'inne'), (3, 'wyn. w nat.')):
    v = [g(k, 'split')[j] if k <= 8 else 0.0 for k in upper]
    tot['s%d' % j] = sum(v)
    print(label + ';0;' + a(v + [sum(v)]))
print('ilość;1;' + ' '.join(str(g(k, 'n')) for k in corr) + (' RAZEM' if reg == 1 else ''))
cv = {'net': [g(k, 'krn') for k in corr], 'vat': [g(k, 'krv') for k in corr],
      'bru': [g(k, 'krn') + g(k, 'krv') for k in corr], 'kza': [g(k, 'kza') for k in corr]}
for f, label in (('net', 'netto'), ('vat', 'VAT'), ('bru', 'brutto'), ('kza', 'zapłacono')):
    v = cv[f]
    print(label + ';1;' + a(v + ([sum(v)] if reg == 1 else []) + [tot[f] + sum(v)]))
for j, label in ((1, 'sprzedaż'), (2, 'inne'), (3, 'wyn. w nat.')):
    v = [g(k, 'split')[j] for k in corr]
    print(label + ';1;' + a(v + [tot['s%d' % j] + sum(v)]))
)";

TEST_F(SalesSummaryTest, PagesOfBothRegistersFrom2024EqualTheScript) {
  for (int reg : {1, 2}) {
    SCOPED_TRACE(reg);
    UseYear(2024, reg);
    int n = 1;
    auto add = [&](int kind, std::vector<Position> p, double paid = 0, int re5 = 0) {
      Doc d = Dated(kind, n++);
      d.paid = paid;
      d.re5 = re5;
      AddSale(d, p);
    };
    if (reg == 1) {
      add(kSaleFV, {{1000.5, 1}, {200, 2}}, 500.25);
      add(kSaleFV, {{99.99, 3}});
      add(kSaleBR, {{300, 1}}, 369, 2);  // by margin: counted as kind 8
      add(kSaleBR, {{150, 1}});
      add(kSaleMP, {{80, 2}});
      add(kSaleFM, {{120, 1}});
      add(kSaleRA, {{60, 1, 3, 0}});
      add(kSaleFK, {{-40, 1}});
      add(kSaleRK, {{-10, 2}});
      add(kSaleFP, {{70, 1}});  // no column in register 1
      add(kSalePF, {{55, 1}});
    } else {
      add(kSaleFZ, {{400, 1}}, 492);
      add(kSaleZP, {{123.45, 1}});
      add(kSaleFP, {{70, 1}}, 10);
      add(kSalePF, {{55, 1}, {45, 2}});
      add(kSaleFK, {{-20, 1}});
      add(kSaleFV, {{33, 1}});  // no column in register 2
    }
    RunSummary();
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_TRUE(Shows(Snapshots().back(), "Podsumowanie sprzedaży w PLN dla rozliczenia VAT")) << Snapshots().back();
    const std::string printed = Printed();
    d4close_all(s);
    ExpectRows(printed, Script(kScript2024, DocsFile() + "' '" + ItemsFile() + "' '" + std::to_string(reg)));
    OpenTables(reg);
  }
}

// A header that disagrees with its positions: the box with its number and
// date, then "Błąd dokumentów !" and no page; documents of another year
// give the warning with their count before the page.
TEST_F(SalesSummaryTest, MismatchAndDocumentsOfAnotherYear) {
  UseYear(2024, 1);
  Doc wrong = Dated(kSaleFV, 7);
  AddSale(wrong, {{100, 1}});
  SdSetNumber(kSdNET, 90);
  ASSERT_EQ(d4write(SalesTable(), d4recno(SalesTable())), 0);
  ASSERT_EQ(d4flush(SalesTable()), 0);
  ClearSpool();
  Snapshots().clear();
  Key('a');
  Key(kKeyF2);
  Key(kKeyEnter);
  Snap();
  Key('t');  // go on
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc, 300);
  Key(kKeyEsc, 600);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Nie zgadza się podsumowanie dokumentu z sumą pozycji !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "7 z 15-03-2024")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Błąd dokumentów !")) << Snapshots()[1];
  for (const std::string& shot : Snapshots()) EXPECT_FALSE(Shows(shot, "Podsumowanie sprzedaży w")) << shot;
  EXPECT_TRUE(Printed().empty());

  // The wrong document gone, three documents of 2022 and one of 2024.
  d4close_all(s);
  std::filesystem::remove(DocsFile());
  std::filesystem::remove(ItemsFile());
  UseYear(2024, 1);
  for (int i = 1; i <= 3; ++i) AddSale(Dated(kSaleFV, i, "20221230"), {{10, 1}});
  AddSale(Dated(kSaleFV, 4), {{10, 1}});
  RunSummary({kKeyEnter});
  ASSERT_GE(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Liczba dokumentów poza rokiem rozrachunkowym - 3")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Podsumowanie sprzedaży w")) << Snapshots()[1];
  EXPECT_EQ(Joined(RowCells(Printed(), "ilość")), "4 0 0 0 0 RAZEM");
}

// Register 1 of 2023: an invoice to a receipt (SDR 3) that settles no
// advance invoices is stored as kind 9 with SDR 1 and shown under "DO
// PARAGONÓW", in that run and the next; one that does (AKT 1) keeps its
// kind and goes there from its header, and as a final invoice its header
// is not compared with its positions.
TEST_F(SalesSummaryTest, Before2024InvoicesToReceiptsBecomeKind9) {
  UseYear(2023, 1);
  Doc toReceipt = Dated(kSaleFV, 1);
  toReceipt.sort = '3';
  AddSale(toReceipt, {{100, 1}});
  Doc final = Dated(kSaleFV, 2);
  final.sort = '3';
  final.akt = 1;
  AddSale(final, {{40, 1}});
  SdSetNumber(kSdNET, 50);
  SdSetNumber(kSdVAT, 11.5);
  SdSetNumber(kSdBRU, 61.5);
  ASSERT_EQ(d4write(SalesTable(), d4recno(SalesTable())), 0);
  ASSERT_EQ(d4flush(SalesTable()), 0);
  AddSale(Dated(kSaleFV, 3), {{10, 1}});
  AddSale(Dated(kSalePF, 4), {{5, 1}});
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    RunSummary();
    const std::string printed = Printed();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(Joined(RowCells(printed, "ilość dokum.")), "1 0 0 0 0 RAZEM") << printed;
    // The lower box: the pro forma and the two invoices to receipts.
    EXPECT_EQ(Joined(RowCells(printed, "ilość dokum.", 2)), "1 2") << printed;
    EXPECT_EQ(Joined(RowCells(printed, "netto", 2)), "5.00 150.00") << printed;
    EXPECT_EQ(Joined(RowCells(printed, "brutto", 2)), "6.15 184.50") << printed;
    EXPECT_EQ(Joined(RowCells(printed, "netto")), "10.00 0.00 0.00 0.00 0.00 10.00") << printed;
    EXPECT_EQ(Rows(DocsFile(), "NRV,TYV,SDR,AKT"),
              (std::vector<std::string>{"1|9|1|0", "2|1|3|1", "3|1|1|0", "4|6|1|0"}));
  }
}

// The lump-sum pages of 2024 and of 2022: each rate of the positions on
// its row, in its kind's column, in the documents total and in the total
// with the corrections.
TEST_F(SalesSummaryTest, LumpSumPagesPutEachRateOnItsRow) {
  LumpSum();
  for (int year : {2024, 2022}) {
    SCOPED_TRACE(year);
    UseYear(year, 1);
    AddSale(Dated(kSaleFV, 1), {{100, 1, 3}, {50.5, 1, 1}});
    RunSummary();
    const std::string printed = Printed();
    EXPECT_EQ(Joined(RowCells(printed, "8,5 %")), "100.00 0.00 0.00 0.00 0.00 100.00") << printed;
    EXPECT_EQ(Joined(RowCells(printed, "3 %")), "50.50 0.00 0.00 0.00 0.00 50.50") << printed;
    EXPECT_EQ(Joined(RowCells(printed, "17 %")), "0.00 0.00 0.00 0.00 0.00 0.00") << printed;
    const std::vector<std::string> withCorrections = RowCells(printed, "8,5 %", 1);
    ASSERT_FALSE(withCorrections.empty()) << printed;
    EXPECT_EQ(withCorrections.back(), "100.00") << printed;
  }
}

// With the currency filter on there is no basis question: the amounts stay
// in the document currency, the title and the printed filter line end with
// its code.
TEST_F(SalesSummaryTest, TheCurrencyFilterKeepsTheDocumentCurrency) {
  // The currency the filter's check looks up among the countries.
  ASSERT_EQ(OpenCountriesTable(0), 0);
  DbfTable* countries = CountriesBinding.table;
  ASSERT_EQ(d4append_start(countries, 0), 0);
  d4blank(countries);
  f4assign(BoundField(&CountriesBinding, "KKR"), "AT");
  f4assign(BoundField(&CountriesBinding, "KRA"), "Austria");
  f4assign(BoundField(&CountriesBinding, "KOD"), "EUR");
  f4assign(BoundField(&CountriesBinding, "SUE"), "T");
  ASSERT_EQ(d4append(countries), 0);
  d4flush(countries);
  d4close(countries);
  CountriesBinding.table = nullptr;
  UseYear(2024, 1);
  Doc euro = Dated(kSaleFV, 1);
  euro.currency = "EUR";
  AddSale(euro, {{1000, 1}});
  SdSetNumber(kSdKVA, 4.3);
  SdSetNumber(kSdKKS, 4.25);
  ASSERT_EQ(d4write(SalesTable(), d4recno(SalesTable())), 0);
  ASSERT_EQ(d4flush(SalesTable()), 0);
  AddSale(Dated(kSaleFV, 2), {{500, 1}});
  ClearSpool();
  Snapshots().clear();
  Key('a');
  for (int i = 0; i < 26; ++i) Key(kKeyDown);
  Key(kKeyEnter);
  for (char c : std::string("EUR")) Key(c);
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc, 300);
  Key(kKeyEsc, 600);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[1], "Podsumowanie sprzedaży w EUR")) << Snapshots()[0] << Snapshots()[1];
  const std::string printed = Printed();
  EXPECT_NE(printed.find(" waluta:EUR"), std::string::npos) << printed;
  EXPECT_EQ(Joined(RowCells(printed, "netto")), "1000.00 0.00 0.00 0.00 0.00 1000.00") << printed;
}

}  // namespace
