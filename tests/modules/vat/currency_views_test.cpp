// Currency views of the registers: the rate of each view (a rate that is
// not positive counting as 1), the headings, names and key labels, the
// cells and amounts drawn on the screen, and the caption of a sales
// document.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "modules/vat/numbering/document_names.h"
#include "modules/vat/views/currency_views.h"
#include "tests/modules/vat/vat_fixture.h"

namespace QUIL_FILE_SCOPE {

// Runs the view functions on one scratch row held in memory and checks what they draw, convert or
// name. SetUp creates a small table and keeps pointers to its fields; Document fills the row, and
// the drawing and conversion calls then read amount and rates through those same pointers, so it
// has to come first. Results are read back from the screen buffer or from the converted cell. The
// caption test leaves the scratch row aside and works on the real sales table through
// SalesBinding.
class CurrencyViews : public vattest::VatScreen {
 protected:
  void SetUp() override {
    VatScreen::SetUp();
    const DbfFieldInfo fields[] = {{"WAL", 'C', 3, 0},  {"WNE", 'N', 11, 2}, {"KVA", 'N', 10, 6},
                                   {"KKS", 'N', 10, 6}, {"CEN", 'N', 12, 4}, {nullptr, 0, 0, 0}};
    table = d4create(s, "WIDOK", fields, nullptr);
    ASSERT_NE(table, nullptr);
    wal = d4field(table, "WAL");
    wne = d4field(table, "WNE");
    kva = d4field(table, "KVA");
    kks = d4field(table, "KKS");
    cen = d4field(table, "CEN");
    // No record is appended: the values live in the table's record buffer, which is enough for the
    // field pointers to read.
    d4blank(table);
  }
  void TearDown() override {
    d4close_all(s);
    // d4close_all has also closed the sales table the caption test opens, so the binding must not
    // keep its pointer when the base class tears down.
    SalesBinding.table = nullptr;
    VatScreen::TearDown();
  }
  // Leaves CEN untouched; the price check assigns it separately.
  void Document(const char* currency, double amount, double vatRate, double bookRate) {
    f4assign(wal, currency);
    f4assign_double(wne, amount);
    f4assign_double(kva, vatRate);
    f4assign_double(kks, bookRate);
  }
  DbfTable* table = nullptr;
  DbfField *wal = nullptr, *wne = nullptr, *kva = nullptr, *kks = nullptr, *cen = nullptr;
};

TEST_F(CurrencyViews, RatesAmountsAndTextsOfTheThreeViews) {
  struct Case {
    double vatRate, bookRate;
    int view;
    double rate;
    const char* amount;   // 100.00 drawn in the view
    const char* cell;     // the currency cell and the column label
  };
  // At 4.30 an amount of 100.00 shows as 430.00. A negative booking rate gives 1 and does not fall
  // back to the VAT rate, and the unknown view 7 behaves like view 2, the document's own currency.
  const Case cases[] = {
      {4.30, 4.25, 0, 4.30, "     430.00", "PLN VAT  "},
      {4.30, 4.25, 1, 4.25, "     425.00", "PLNksięg."},
      {4.30, 4.25, 2, 1.0, "     100.00", "EUR      "},
      {0.0, 4.25, 0, 1.0, "     100.00", "PLN VAT  "},    // no VAT rate: the amounts stay
      {4.30, -2.0, 1, 1.0, "     100.00", "PLNksięg."},
      {4.30, 4.25, 7, 1.0, "     100.00", "EUR      "},
  };
  TextCtrlDefinition currency{2, 1, &wal, 0, nullptr, nullptr};
  TextCtrlDefinition amount{3, 1, &wne, 0, nullptr, nullptr};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    Document("EUR", 100, c.vatRate, c.bookRate);
    EXPECT_DOUBLE_EQ(CurrencyViewRate(c.view, kva, kks), c.rate);
    // The three-letter currency fills columns 1 to 3 and the label starts at column 4, so nine
    // characters cover both.
    ShowCurrencyCell(&currency, c.view, 2, 4);
    ShowAmountInView(&amount, c.view, kva, kks);
    EXPECT_EQ(uitest::Row(2, 1, 9), c.cell);
    EXPECT_EQ(uitest::Row(3, 1, 11), c.amount);
    ScrollCell cell{};
    cell.type = 'N';
    cell.value = 100;
    // The value is converted in place, hence a fresh cell in each pass; converting the same one
    // twice would multiply the rate in twice.
    ConvertAmountToView(&cell, c.view, kva, kks);
    EXPECT_DOUBLE_EQ(cell.value, c.rate * 100);
  }
  // A price keeps its four places: 2.5 at 4.3333 is 10.8333 (an amount
  // would be 10.83).
  Document("EUR", 0, 4.3333, 1);
  f4assign_double(cen, 2.5);
  TextCtrlDefinition price{4, 1, &cen, 0, nullptr, nullptr};
  ShowPriceInView(&price, 0, kva, kks);
  EXPECT_EQ(uitest::Row(4, 1, 12), "     10.8333");
  // Drawn over the previous price: comparing all twelve characters shows that no digit of 10.8333
  // is left behind.
  ShowPriceInView(&price, 2, kva, kks);
  EXPECT_EQ(uitest::Row(4, 1, 12), "      2.5000");
  // Rounded to 2 places in PLN.
  Document("EUR", 10.01, 4.3333, 1);
  ScrollCell cell{};
  cell.value = 10.01;
  ConvertAmountToView(&cell, 0, kva, kks);
  // 10.01 * 4.3333 = 43.376333, which rounds to 43.38.
  EXPECT_DOUBLE_EQ(cell.value, 43.38);

  char heading[228] = "Sumy";
  CurrencyBasisLabel(heading, 2, "EUR");
  EXPECT_EQ(quiltest::Utf8(heading), "Sumy waluta:EUR");
  // The label is appended to the text already in the buffer, so the heading is reset before each
  // call or the labels would pile up.
  std::strcpy(heading, "Sumy");
  CurrencyBasisLabel(heading, 0, "EUR");
  EXPECT_EQ(quiltest::Utf8(heading), "Sumy waluty wg kursu dla VAT");
  std::strcpy(heading, "Sumy");
  CurrencyBasisLabel(heading, 1, "EUR");
  EXPECT_EQ(quiltest::Utf8(heading), "Sumy waluty wg kursu dla księgowania");
  EXPECT_EQ(quiltest::Utf8(CurrencyBasisName(0, "EUR")), "PLN dla rozliczenia VAT");
  EXPECT_EQ(quiltest::Utf8(CurrencyBasisName(1, "EUR")), "PLN dla księgowania");
  EXPECT_EQ(quiltest::Utf8(CurrencyBasisName(2, "EUR")), "EUR");
}

TEST_F(CurrencyViews, KeyLabelNamesTheViewF5SwitchesTo) {
  open_envr_win();
  init_help_line();
  add_help_line();
  set_fun_help("F2", "Zapisz", 3);
  // The views go round 0, 1, 2 and back to 0, and the label names the next one. Calling in
  // sequence without clearing also shows that the F5 item is replaced, not added again, while F2
  // stays.
  const std::vector<std::pair<int, std::string>> cases = {{0, "[F2]-Zapisz [F5]-PLN-księg."},
                                                          {1, "[F2]-Zapisz [F5]-Waluta"},
                                                          {2, "[F2]-Zapisz [F5]-PLN-VAT"}};
  for (const auto& [view, shown] : cases) {
    SetCurrencyViewKeyLabel(view, 5);
    std::string line = uitest::Row(Desktop.rows - 1, 0, 77);
    EXPECT_EQ(Trim(line), shown);
  }
  // Another view only takes the item away.
  SetCurrencyViewKeyLabel(3, 5);
  EXPECT_EQ(remove_fun_help("F5"), 0);
  EXPECT_EQ(Trim(uitest::Row(Desktop.rows - 1, 0, 77)), "[F2]-Zapisz");
}

TEST_F(CurrencyViews, CaptionOfTheCurrentSalesDocument) {
  ASSERT_EQ(OpenSalesTable(0, 0, 1), 0) << ui->all();
  DbfTable* t = SalesBinding.table;
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign_int(BoundField(&SalesBinding, "TYV"), 9);
  // The caption drops the leading blanks of the prefix and joins it to the number with a slash: "
  // FP" and 12 give FP/12.
  f4assign(BoundField(&SalesBinding, "PRE"), "  FP");
  f4assign_long(BoundField(&SalesBinding, "NRV"), 12);
  f4assign(BoundField(&SalesBinding, "DAW"), "20250315");
  f4assign(BoundField(&SalesBinding, "OSM"), "ZAM 7/2025");
  ASSERT_EQ(d4append(t), 0);
  std::string caption = quiltest::Utf8(SalesDocumentCaption(1));
  // rfind from position 0 tests that the caption starts with this text; the date after it is
  // checked just for its year.
  EXPECT_EQ(caption.rfind("Faktura do paragonu nr FP/12 z ", 0), 0u) << caption;
  EXPECT_NE(caption.find("2025"), std::string::npos) << caption;
  // With N here the caption takes its number from OSM instead of prefix and number. The change
  // stays in the record buffer, which is what the caption reads.
  f4assign(BoundField(&SalesBinding, "RE4"), "N");
  caption = quiltest::Utf8(SalesDocumentCaption(1));
  EXPECT_EQ(caption.rfind("Faktura do paragonu nr ZAM 7/2025 z ", 0), 0u) << caption;
  SetYear(2023);
  caption = quiltest::Utf8(SalesDocumentCaption(2));
  EXPECT_EQ(caption.rfind("Faktura zaliczkowa nr ZAM 7/2025 z ", 0), 0u) << caption;
}

}  // namespace
