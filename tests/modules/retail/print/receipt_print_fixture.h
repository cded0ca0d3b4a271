// A receipt firm of 2026 with receipts stored straight into the tables
// (the issue's PA/1 with three net lines and its invoice FR/3 among
// them), the seller's taxpayer record, and every print
// job into a file of the data root's spool folder; the printed pages read
// back by row and column.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "env/text/cp_literal.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/retail/receipts/receipts_fixture.h"

namespace printtest_retail {

// One receipt line: name (UTF-8), kind, rate, quantity, prices (net,
// gross, after discount) and values; `odc` marks a summary-correction line.
struct Item {
  const char* name;
  int kind;
  double rate, quantity, cnb, cbb, cnr, cbr, net, vat, gross;
  char odc = 'N';
  double discount = 0;
  const char* name2 = "";
  const char* name3 = "";
};

class ReceiptPrintFirm : public retailtest::ReceiptsFirm {
 protected:
  void SetUp() override {
    ReceiptsFirm::SetUp();
    MainOptions.vatRate5 = 4;
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", data.c_str());
    SetPrintSettingsDialog(printtest::SpoolDialog);
    env->copiesLeft = 0;
    std::snprintf(RegisterOptions.issuePlace, sizeof RegisterOptions.issuePlace, "Kraków"_cp);
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    auto F = [](const char* n) { return BoundField(&TaxpayerBinding, n); };
    f4assign(F("NA1"), "Sklep Róża"_cp);
    f4assign(F("NIP"), "5260250274");
    f4assign(F("MIA"), "Kraków"_cp);
    f4assign(F("ULI"), "Floriańska"_cp);
    f4assign(F("KOD"), "31-019");
    f4assign(F("REG"), "123456785");
    f4assign(F("BAN1"), "Bank Polski");
    f4assign(F("NRR1"), "12 3456 7890 1234 5678 9012 3456");
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    ReceiptsFirm::TearDown();
  }
  // The issue's PA/1: Kawa ziarnista 2 x 20.00 at 23 %, Chleb 3 x 4.00 at
  // 8 %, Przejazd 50.00 taxi at 4 %.
  static std::vector<Item> Pa1() {
    return {{"Kawa ziarnista", 1, 23, 2, 20.00, 24.60, 20.00, 24.60, 40.00, 9.20, 49.20},
            {"Chleb", 2, 8, 3, 4.00, 4.32, 4.00, 4.32, 12.00, 0.96, 12.96},
            {"Przejazd", 12, 4, 1, 50.00, 52.00, 50.00, 52.00, 50.00, 2.00, 52.00}};
  }
  // A receipt with its lines (the receipts fixture's rows, names in
  // UTF-8), its totals and entry mode; an invoice number gives it TYF 9, FR
  // and a header row with the buyer and the paid amount.
  void AddReceipt(long number, long rec, const char* date, int mode, const std::vector<Item>& items,
                  long invoice = 0, double paid = 0) {
    PutReceipt(rec, number, date, invoice);
    DbfTable* t = ReceiptsTable();
    double net = 0, vat = 0, gross = 0;
    for (const Item& i : items) net += i.net, vat += i.vat, gross += i.gross;
    ASSERT_EQ(d4go(t, d4reccount(t)), 0);
    f4assign_long(ReceiptField("TRY"), mode);
    f4assign_char(ReceiptField("WYD"), 'N');
    f4assign_double(ReceiptField("NET"), net);
    f4assign_double(ReceiptField("VAT"), vat);
    f4assign_double(ReceiptField("BRU"), gross);
    ASSERT_EQ(d4write(t, d4recno(t)), 0);
    d4flush(t);
    for (const Item& i : items)
      PutItem({rec, number, date, "", i.name, i.kind, i.rate, i.quantity, i.net, i.vat, i.gross, i.cnr, i.cbr, i.cnb,
               i.cbb, i.discount, i.name2, i.name3, i.odc});
    d4flush(ItemsTable());
    if (invoice) {
      DbfTable* v = InvoicesTable();
      ASSERT_EQ(d4append_start(v, 0), 0);
      d4blank(v);
      f4assign_long(InvoiceField("REK"), rec);
      f4assign(InvoiceField("NA1"), "Hurtownia Żółw"_cp);
      f4assign(InvoiceField("KOP"), "00-950");
      f4assign(InvoiceField("MIA"), "Warszawa");
      f4assign(InvoiceField("ULI"), "ul. Świętokrzyska 12"_cp);
      f4assign(InvoiceField("NIP"), "7251801126");
      f4assign(InvoiceField("PLA"), "PRZELEW");
      f4assign(InvoiceField("DPL"), "20260224");
      f4assign(InvoiceField("DAW"), "20260210");
      f4assign(InvoiceField("WYS"), "Anna Wiśniewska"_cp);
      f4assign(InvoiceField("UWA"), "do paragonu nr PA/1");
      f4assign_double(InvoiceField("KZA"), paid);
      f4assign_long(InvoiceField("TYB"), 1);
      ASSERT_EQ(d4append(v), 0);
      d4flush(v);
    }
    d4go(t, d4reccount(t));
  }
  std::string Printed() const { return printtest::SpoolText(data + "/spool"); }
  void ClearSpool() {
    std::error_code ec;
    std::filesystem::remove_all(data + "/spool", ec);
  }
  // The printed lines, as code points so that columns count characters.
  std::vector<std::u32string> Lines() const {
    std::vector<std::u32string> out;
    std::u32string line;
    const std::string text = Printed();
    for (std::size_t i = 0; i < text.size();) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      char32_t cp = c;
      int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
      if (extra) cp = c & (0x3F >> extra);
      for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
      i += 1 + extra;
      if (cp == U'\n' || cp == U'\f') {
        out.push_back(line);
        line.clear();
        if (cp == U'\f') out.push_back(U"\f");
      } else {
        line.push_back(cp);
      }
    }
    if (!line.empty()) out.push_back(line);
    return out;
  }
  static std::string Narrow(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
      } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
    }
    return out;
  }
  // The text of the first printed line holding `what`, from `col`, `width`
  // characters, trimmed; "" when no line holds it.
  std::string At(const std::string& what, int col, int width, int nth = 0) const {
    for (const std::u32string& l : Lines()) {
      const std::string n = Narrow(l);
      if (n.find(what) == std::string::npos || nth-- > 0) continue;
      if (static_cast<int>(l.size()) <= col) return "";
      std::string cell = Narrow(l.substr(static_cast<std::size_t>(col), static_cast<std::size_t>(width)));
      const std::size_t a = cell.find_first_not_of(' ');
      if (a == std::string::npos) return "";
      return cell.substr(a, cell.find_last_not_of(' ') - a + 1);
    }
    return "";
  }
  // The column where the text starts on the first line holding it, -1.
  int ColumnOf(const std::string& what) const {
    const std::vector<std::u32string> lines = Lines();
    for (const std::u32string& l : lines) {
      const std::string n = Narrow(l);
      const std::size_t at = n.find(what);
      if (at == std::string::npos) continue;
      int col = 0;
      for (std::size_t i = 0; i < at; ++i)
        if ((static_cast<unsigned char>(n[i]) & 0xC0) != 0x80) ++col;
      return col;
    }
    return -1;
  }
  // The row (0 the first printed line of the job) of the line holding it.
  int RowOf(const std::string& what) const {
    const std::vector<std::u32string> lines = Lines();
    for (std::size_t r = 0; r < lines.size(); ++r)
      if (Narrow(lines[r]).find(what) != std::string::npos) return static_cast<int>(r);
    return -1;
  }
  int Count(const std::string& what) const {
    const std::string text = Printed();
    int n = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
    return n;
  }
};

}  // namespace printtest_retail
