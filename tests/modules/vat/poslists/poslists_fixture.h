// The positions lists on the headless console: the purchase register's
// screen fixture with print jobs going to the spool folder of the test in
// one pass of 600 columns, and helpers that write purchase documents and
// positions with every field the lists and the register sheet read.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/cp_literal.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace poslisttest {

// The delay of the first key after a print job started from a screen.
constexpr int kAfterPrint = 1000;

inline int OnePass(void* table, const char* report, const char* title, int width, int flags) {
  int rc = printtest::TestDialog(table, report, title, width, flags);
  Printer.copies = 0;
  Printer.columns = 600;
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  return rc;
}

// A document with the texts the sheet takes.
struct Doc {
  int kind = 1;
  std::string number = "FV/1";
  std::string dav = "20250305", dzk = "20250304";
  std::string name1 = "Hurtownia Łódź"_cp, name2 = "Spółka z o.o."_cp;
  std::string postal = "90-001", town = "Łódź"_cp, street = "Piotrkowska 1";
  std::string nip = "7250010000";
  int entry = 0;
  std::string payment = "PRZELEW";
  std::string currency = "PLN";
  double vatRate = 1;
};

// A position (TYV, NRV and DAV taken from its document unless set).
struct Pos {
  double net = 0, vat = 0, gross = 0;
  double krn = 0, krv = 0;
  int vatKind = 1;
  double rate = 23;
  char czo = '1';
  int tys = 1, tyz = 1, tyw = 1;
  std::string dav;  // empty: the document's
  std::string name = "Towar";
  char re3 = 'N';
};

class PositionsListScreen : public purchasetest::PurchaseScreen {
 protected:
  void SetUp() override {
    PurchaseScreen::SetUp();
    printtest::g_setup = printtest::Setup{};
    spool = data + "/spool";
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s", spool.c_str());
    SetPrintSettingsDialog(OnePass);
    RegisterOptions.useAccounts = 'N';
    RegisterOptions.zeroRatePurchasesOnReturn = 'N';
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    PurchaseScreen::TearDown();
  }
  std::string Printed() const { return printtest::SpoolText(spool); }

  // Appends the document; its REC.
  static long AddDoc(const Doc& d) {
    DbfTable* t = PurchaseTable();
    d4changed(t, 0);
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    long rec = d4reccount(t) + 1;
    PdSetInt(kPdTYV, d.kind);
    PdSetText(kPdNRV, d.number.c_str());
    PdSetText(kPdDAV, d.dav.c_str());
    PdSetText(kPdDZK, d.dzk.c_str());
    PdSetText(kPdDAM, d.dzk.c_str());
    PdSetText(kPdNA1, d.name1.c_str());
    PdSetText(kPdNA2, d.name2.c_str());
    PdSetText(kPdKOP, d.postal.c_str());
    PdSetText(kPdMIA, d.town.c_str());
    PdSetText(kPdULI, d.street.c_str());
    PdSetText(kPdNIP, d.nip.c_str());
    PdSetInt(kPdLPO, d.entry);
    PdSetText(kPdPLA, d.payment.c_str());
    PdSetText(kPdWAL, d.currency.c_str());
    PdSetNumber(kPdKVA, d.vatRate);
    PdSetNumber(kPdKKS, d.vatRate);
    PdSetInt(kPdSTM, 1);
    PdSetInt(kPdREC, rec);
    EXPECT_EQ(d4append(t), 0);
    EXPECT_EQ(d4flush(t), 0);
    return rec;
  }
  // Appends a position of the document with that REC and those texts.
  static void AddPos(long document, const Doc& d, const Pos& p) {
    DbfTable* t = PurchaseItemsBinding.table;
    TableBinding* b = &PurchaseItemsBinding;
    auto num = [&](const char* f, double v) { f4assign_double(BoundField(b, f), v); };
    auto txt = [&](const char* f, const std::string& v) { f4assign(BoundField(b, f), v.c_str()); };
    d4changed(t, 0);
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    num("TYV", d.kind);
    txt("NRV", d.number);
    txt("DAV", p.dav.empty() ? d.dav : p.dav);
    num("REK", document);
    num("REC", d4reccount(t) + 1);
    num("STM", 1);
    num("ILO", 1);
    num("CEN", p.net);
    num("WAN", p.net);
    num("WAV", p.vat);
    num("WAB", p.gross);
    num("KRN", p.krn);
    num("KRV", p.krv);
    num("VAT", p.vatKind);
    num("VAS", p.rate);
    txt("CZO", std::string(1, p.czo));
    num("TYS", p.tys);
    num("TYZ", p.tyz);
    num("TYW", p.tyw);
    txt("NA1", p.name);
    txt("RE3", std::string(1, p.re3));
    txt("WAL", d.currency);
    num("KVA", d.vatRate);
    num("KKS", d.vatRate);
    EXPECT_EQ(d4append(t), 0);
    EXPECT_EQ(d4flush(t), 0);
  }
  // The document with its positions.
  static long Add(const Doc& d, const std::vector<Pos>& positions) {
    long rec = AddDoc(d);
    for (const Pos& p : positions) AddPos(rec, d, p);
    return rec;
  }
  std::string Screens() const {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }

  std::string spool;
};

}  // namespace poslisttest
