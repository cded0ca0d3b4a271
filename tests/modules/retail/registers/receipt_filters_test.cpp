// The receipt register's " Filtry ", " Suma " and " Tabulogram " over three
// receipts of February 2026 written straight into the tables: PA/1 with an
// unpaid invoice (102.00 / 12.16 / 114.16), the margin receipt PA/2
// (14.23 / 0.71 / 14.94) and BA/4 (40.00 / 0 / 40.00), each with a line
// of its totals.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/receipts/receipt_register.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/retail/receipts/receipts_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class ReceiptFilters : public retailtest::ReceiptsFirm {
 protected:
  void SetUp() override {
    ReceiptsFirm::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", data.c_str());
    SetPrintSettingsDialog(printtest::SpoolDialog);
    env->copiesLeft = 0;
    struct {
      const char *pre, *date;
      long number, rec, invoice;
      char margin;
      double net, vat, gross, lineGross;
    } receipts[] = {{"  PA", "20260210", 1, 1, 3, 'N', 102.00, 12.16, 114.16, 114.16},
                    {"  PA", "20260212", 2, 2, 0, 'T', 14.23, 0.71, 14.94, 14.94},
                    {"  BA", "20260220", 4, 3, 0, 'N', 40.00, 0, 40.00, 40.00}};
    for (const auto& r : receipts) {
      DbfTable* t = ReceiptsTable();
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign(ReceiptField("PRE"), r.pre);
      f4assign_long(ReceiptField("NRV"), r.number);
      f4assign(ReceiptField("POS"), "26");
      f4assign(ReceiptField("DSP"), r.date);
      f4assign_long(ReceiptField("REC"), r.rec);
      f4assign_char(ReceiptField("STA"), r.margin);
      f4assign_long(ReceiptField("TRY"), 1);
      f4assign_char(ReceiptField("WYD"), 'N');
      f4assign_double(ReceiptField("NET"), r.net);
      f4assign_double(ReceiptField("VAT"), r.vat);
      f4assign_double(ReceiptField("BRU"), r.gross);
      if (r.invoice) {
        f4assign_long(ReceiptField("TYF"), 9);
        f4assign(ReceiptField("PRF"), "FR");
        f4assign_long(ReceiptField("NRF"), r.invoice);
      }
      ASSERT_EQ(d4append(t), 0);
      DbfTable* p = ItemsTable();
      ASSERT_EQ(d4append_start(p, 0), 0);
      d4blank(p);
      f4assign_long(ItemField("REK"), r.rec);
      f4assign(ItemField("NA1"), "Towar");
      f4assign_double(ItemField("WNE"), r.net);
      f4assign_double(ItemField("WAV"), r.vat);
      f4assign_double(ItemField("WAB"), r.lineGross);
      ASSERT_EQ(d4append(p), 0);
      if (r.invoice) {
        DbfTable* v = InvoicesTable();
        ASSERT_EQ(d4append_start(v, 0), 0);
        d4blank(v);
        f4assign_long(InvoiceField("REK"), r.rec);
        f4assign(InvoiceField("NA1"), "Hurtownia Żółw"_cp);
        f4assign(InvoiceField("DPL"), "20260224");
        f4assign_char(InvoiceField("ZAP"), 'N');
        ASSERT_EQ(d4append(v), 0);
      }
    }
    d4flush_files(s);
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    ReceiptsFirm::TearDown();
  }
  std::string Printed() const { return printtest::SpoolText(data + "/spool"); }
  // " Filtry " with the items (0 "od dnia" .. 8 "marża") chosen by Enter
  // after the keys given, then "Zapamiętaj".
  static void Filter(const std::vector<int>& items, const std::vector<const char*>& typed = {}) {
    Key('f');
    int at = 0;
    std::size_t t = 0;
    for (int item : items) {
      for (; at < item; ++at) Key(kKeyDown);
      Key(kKeyEnter);
      if (item <= 2 || item == 5) {
        Type(typed[t++]);
        Key(kKeyEnter);
      }
    }
    Key(kKeyF2);
  }
  static std::vector<std::string> ShownNumbers(const std::string& shot) {
    std::vector<std::string> out;
    // The list's rows by their number and date.
    for (auto [n, row] : {std::pair{"PA/1/26", "│    1│10-02/26"}, std::pair{"PA/2/26", "│    2│12-02/26"},
                          std::pair{"BA/4/26", "│    4│20-02/26"}})
      if (Shows(shot, row)) out.push_back(n);
    return out;
  }
};

TEST_F(ReceiptFilters, EachFilterKeepsItsReceipts) {
  struct Case {
    const char* what;
    std::vector<int> items;
    std::vector<const char*> typed;
    std::vector<std::string> shown;
  } cases[] = {
      {"od dnia 11-02", {0}, {"110226"}, {"PA/2/26", "BA/4/26"}},
      {"do dnia 12-02", {1}, {"120226"}, {"PA/1/26", "PA/2/26"}},
      {"ident. numeru BA", {2}, {"ba"}, {"BA/4/26"}},
      {"bez faktury", {3}, {}, {"PA/2/26", "BA/4/26"}},
      {"z fakturą", {4}, {}, {"PA/1/26"}},
      {"płatność do 23-02", {5}, {"230226"}, {}},
      {"płatność do 24-02", {5}, {"240226"}, {"PA/1/26"}},
      {"niezapłacone", {6}, {}, {"PA/1/26"}},
      {"zwykły", {7}, {}, {"PA/1/26", "BA/4/26"}},
      {"marża", {8}, {}, {"PA/2/26"}},
      {"zwykły and marża", {7, 8}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Snapshots().clear();
    Filter(c.items, c.typed);
    Snap();
    Key(kKeyEsc);
    RunScreen([] { ReceiptRegister(); });
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_EQ(ShownNumbers(Snapshots()[0]), c.shown) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[0], "FILTR !!!")) << Snapshots()[0];
  }
}

// " Suma " without filters: the counts and sums with and without an
// invoice and their totals; printed with F2, then the filters asked about.
TEST_F(ReceiptFilters, TheSumsOfTheReceiptsWithAndWithoutAnInvoice) {
  Key('a');          // " Suma ": the filters first
  Key(kKeyF2);       // "Zapamiętaj" with none on
  Snap();            // the page
  Key(kKeyF2);       // printed: the preview closes
  Key(kKeyEnter, 300);
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_GE(Snapshots().size(), 1u) << AllShots();
  const std::string& page = Snapshots()[0];
  for (const char* text : {"Sumy paragonów", "ilość dokum.", "    1", "    2", "102.00", "54.23", "156.23", "12.16", "0.71", "12.87",
                           "114.16", "54.94", "169.10"})
    EXPECT_TRUE(Shows(page, text)) << text << "\n" << page;
  const std::string out = Printed();
  EXPECT_NE(out.find("Sumy paragon"), std::string::npos) << out;
  EXPECT_NE(out.find("169.10"), std::string::npos) << out;
}

// With the date filters on, the printout's title names the range; a
// receipt whose totals differ from its lines, answered with continue,
// still suppresses the page.
TEST_F(ReceiptFilters, TheDateRangeInTheTitleAndAFaultyReceiptSuppressesThePage) {
  Key('a');
  Key(kKeyEnter);
  Type("010226");
  Key(kKeyEnter);
  Key(kKeyDown);
  Key(kKeyEnter);
  Type("280226");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyF2);       // the page printed
  Key(kKeyEnter, 300);
  Key(kKeyEsc);
  Key('t');          // "Czy usunąć filtry ?"
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  const std::string out = Printed();
  EXPECT_NE(out.find("Od dnia 01-02/26 do dnia 28-02/26"), std::string::npos) << out << AllShots();

  // PA/2's BRU no longer its line's.
  DbfTable* t = ReceiptsTable();
  ASSERT_EQ(d4go(t, 2), 0);
  f4assign_double(ReceiptField("BRU"), 15.00);
  ASSERT_EQ(d4write(t, 2), 0);
  d4flush(t);
  Snapshots().clear();
  Key('a');
  Key(kKeyF2);
  Snap();            // the error box
  Key('t');          // go on
  Snap();            // "Błąd dokumentów !"
  Key(kKeyEnter);
  Snap();            // no page: the list
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Nie zgadza się podsumowanie dokumentu z sumą pozycji !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "2 z dnia 12-02/26")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Błąd dokumentów !")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[2], "169.10")) << Snapshots()[2];
}

// " Drukuj " / " Tabulogram " with "z fakturą": the column report of the
// receipts kept, the filters' description under the title, the invoice's
// columns from its row; then the filters cleared.
TEST_F(ReceiptFilters, TheTabulogramPrintsTheReceiptsTheFiltersKeep) {
  Key('r');
  Key('t');          // the filters first
  for (int i = 0; i < 4; ++i) Key(kKeyDown);
  Key(kKeyEnter);    // "z fakturą"
  Key(kKeyF2);
  Key(kKeyF2);       // the columns as they are
  Key(kKeyEnter, 300);
  Key('t');          // "Czy usunąć filtry ?"
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  const std::string out = Printed();
  for (const char* text : {" dok.VAT.", "PA/1/26", "FR/3", "Hurtownia", "114.16"})
    EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
  EXPECT_EQ(out.find("BA/4/26"), std::string::npos) << out;
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_FALSE(Shows(Snapshots()[0], "FILTR !!!")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "│    4│20-02/26")) << Snapshots()[0];
}

}  // namespace
