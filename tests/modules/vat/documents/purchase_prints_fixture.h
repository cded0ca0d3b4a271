// The purchase printouts and the goods notes on the headless console: print
// jobs go to the spool folder of the test through a settings dialog that
// applies the settings a test asks for (copies, "Kwoty w", page length, or
// the user cancelling), the firm has a name, an address and a NIP, and
// helpers write purchase documents and positions with the fields the
// printouts read.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/registers/purchase_fields.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/vat/documents/printout_text.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace docprinttest {

// The virtual delay of the first key meant for the screen after a print job
// started from a screen: a key waiting while the job prints asks whether to
// stop printing.
constexpr int kAfterPrint = 1000;

// What the settings dialog of the next print jobs does.
struct DialogSettings {
  int copies = 0;
  char amountsIn = 'P';
  int rows = 62;        // the page length
  bool cancel = false;  // the user leaves the dialog with Esc
  int calls = 0;        // dialogs opened
  std::string report;   // the last job's form name
};
inline DialogSettings g_dialog;

inline int Dialog(void* table, const char* report, const char* title, int width, int flags) {
  ++g_dialog.calls;
  g_dialog.report = report ? report : "";
  if (g_dialog.cancel) return 0;
  int rc = printtest::TestDialog(table, report, title, width, flags);
  Printer.columns = 160;
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  Printer.copies = g_dialog.copies;
  Printer.amountsIn = g_dialog.amountsIn;
  Printer.rows = g_dialog.rows;
  return rc;
}

// The print jobs of a test: installed by SetUp, removed by TearDown.
struct PrintCapture {
  std::string spool;
  void Install(const std::string& folder) {
    g_dialog = DialogSettings{};
    printtest::g_setup = printtest::Setup{};
    spool = folder + "/spool";
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s", spool.c_str());
    SetPrintSettingsDialog(Dialog);
  }
  void Remove() {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
  }
  // Everything printed so far as text (UTF-8, form feeds kept).
  std::string Printed() const { return printtest::SpoolText(spool); }
  void Clear() const {
    std::error_code ec;
    std::filesystem::remove_all(spool, ec);
  }
};

// Reading the printed text.
using printouttest::ColumnOf;
using printouttest::Count;
using printouttest::ExpectGolden;
using printouttest::LinesOf;
using printouttest::LineWith;
using printouttest::Pages;

// The amount printed as the printouts print it ("1 234.50").
inline std::string Amount(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::fabs(value));
  std::string whole(text, std::strchr(text, '.') - text), out;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) out += ' ';
    out += whole[i];
  }
  return (value < 0 ? "-" : "") + out + std::strchr(text, '.');
}

// The numbers of a printed line from column `from` on (blanks inside a
// number are thousands separators when three digits follow).
inline std::vector<double> NumbersOf(const std::string& line, int from) {
  std::vector<double> out;
  std::string rest;
  int col = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
    if (col > from) rest += line[i];
  }
  std::string token;
  auto flush = [&]() {
    if (!token.empty() && token.find('.') != std::string::npos) out.push_back(std::atof(token.c_str()));
    token.clear();
  };
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || (c == '-' && token.empty())) {
      token += c;
    } else if (c == ' ' && !token.empty() && token.find('.') == std::string::npos && i + 3 < rest.size() &&
               std::isdigit(static_cast<unsigned char>(rest[i + 1])) &&
               std::isdigit(static_cast<unsigned char>(rest[i + 2])) &&
               std::isdigit(static_cast<unsigned char>(rest[i + 3]))) {
      continue;
    } else {
      flush();
    }
  }
  flush();
  return out;
}

// A position of a purchase document with the fields the printouts read.
struct Item {
  std::string name = "Pozycja", name2;
  std::string code, symbol, unit = "szt.";
  double quantity = 1, price = 0, grossPrice = 0;
  double net = 0, vat = 0, gross = 0;
  int vatKind = 1;
  double rate = 23;
  int goods = 1;  // ZRP: 1 goods, 2 service
  double krn = 0, krv = 0, ilk = 0;
  char deduction = '1';
};

// The firm of the printouts.
inline void FillTaxpayer(DbfTable* firm) {
  auto put = [](const char* name, const char* text) { f4assign(BoundField(&TaxpayerBinding, name), text); };
  put("NA1", "Firma Testowa Sp. z o.o.");
  put("NA2", "Hurt i detal");
  put("NIP", "5250001009");
  put("REG", "012345678");
  put("KOD", "00-950");
  put("MIA", "Warszawa");
  put("ULI", "Prosta");
  put("NRD", "5");
  put("TEL", "22 123 45 67");
  put("FAX", "22 123 45 68");
  put("BAN1", "Bank Testowy S.A.");
  put("NRR1", "12 1020 1026 0000 1102 0213 4567");
  ASSERT_EQ(d4write(firm, 1), 0);
  d4close(firm);
  TaxpayerBinding.table = nullptr;
}

// The register options of the printouts' tests.
inline void PrintOptions() {
  RegisterOptionsRecord& o = RegisterOptions;
  std::snprintf(o.issuePlace, sizeof o.issuePlace, "%-25s", "Warszawa");
  std::snprintf(o.numbering[kNumberingRR].title, sizeof o.numbering[kNumberingRR].title, "%-40s",
                "FAKTURA VAT RR nr");
  std::snprintf(o.classificationLabel, sizeof o.classificationLabel, "%-8s", "PKWiU");
  o.printGoodsCode = 'N';
  o.printClassification = 'N';
  o.printOriginalCopy = 'N';
  o.option50 = 1;
}

class PurchasePrints : public purchasetest::PurchaseScreen {
 protected:
  void SetUp() override {
    PurchaseScreen::SetUp();
    print.Install(dir->path());
    DbfTable* firm = TaxpayerRecord();
    ASSERT_NE(firm, nullptr);
    FillTaxpayer(firm);
    PrintOptions();
  }
  void TearDown() override {
    print.Remove();
    PurchaseScreen::TearDown();
  }
  // Appends a document with the seller's address and leaves it current; its
  // REC.
  static long AddDoc(const purchasetest::Document& d) {
    long rec = AddDocument(d);
    PdSetText(kPdNA2, "Oddział Północ"_cp);
    PdSetText(kPdKOP, "80-001");
    PdSetText(kPdMIA, "Gdańsk"_cp);
    PdSetText(kPdULI, "Morska 12");
    PdSetText(kPdKRA, "POLSKA");
    PdSetText(kPdDPL, "20250319");
    Rewrite(rec);
    return rec;
  }
  // The current document written back (record `rec`).
  static void Rewrite(long rec) {
    DbfTable* t = PurchaseTable();
    ASSERT_EQ(d4write(t, static_cast<int32_t>(rec)), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  // Appends a position of the document with that REC and kind.
  static void AddItem(long document, int kind, const Item& i) {
    DbfTable* t = PurchaseItemsBinding.table;
    TableBinding* b = &PurchaseItemsBinding;
    auto f = [b](const char* name) { return BoundField(b, name); };
    d4changed(t, 0);
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(f("TYV"), kind);
    f4assign_long(f("REK"), document);
    f4assign_long(f("REC"), d4reccount(t) + 1);
    f4assign_long(f("STM"), 1);
    f4assign(f("NA1"), i.name.c_str());
    f4assign(f("NA2"), i.name2.c_str());
    f4assign(f("KOT"), i.code.c_str());
    f4assign(f("KWU"), i.symbol.c_str());
    f4assign(f("JED"), i.unit.c_str());
    f4assign_double(f("ILO"), i.quantity);
    f4assign_double(f("CEN"), i.price);
    f4assign_double(f("CEB"), i.grossPrice);
    f4assign_double(f("WAN"), i.net);
    f4assign_double(f("WAV"), i.vat);
    f4assign_double(f("WAB"), i.gross);
    f4assign_long(f("VAT"), i.vatKind);
    f4assign_double(f("VAS"), i.rate);
    f4assign_long(f("ZRP"), i.goods);
    f4assign_double(f("KRN"), i.krn);
    f4assign_double(f("KRV"), i.krv);
    f4assign_double(f("ILK"), i.ilk);
    f4assign(f("CZO"), std::string(1, i.deduction).c_str());
    f4assign_long(f("TYS"), 1);
    f4assign_long(f("TYZ"), 1);
    f4assign_long(f("TYW"), 1);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }

  PrintCapture print;
};

}  // namespace docprinttest
