// The purchase register on the headless console: the VAT module's screen
// fixture over a firm of the working year 2025 with the purchase tables and
// the cash book open, every right granted, a fixed working date, and
// helpers that write documents and positions straight into the tables and
// read them back with dbfread.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "main/main_program.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_register.h"
#include "tests/modules/vat/vat_fixture.h"
#include "tests/support/two_stations.h"

namespace purchasetest {

// A document as a test writes it (the rest of the record blank).
struct Document {
  int kind = 1;
  std::string number = "FV/1";
  std::string dzk = "20250305", dam = "20250305", dav = "20250305";
  std::string seller = "Hurtownia";
  std::string nip = "5260250274";
  double net = 0, vat = 0, gross = 0;
  double paid = 0;
  std::string currency = "PLN";
  double vatRate = 1, bookRate = 1;
  int type = 1;
  char zap = 'N';
  std::string form = "PRZELEW";
};

// A position of a document.
struct Position {
  double net = 0, vat = 0, gross = 0;
  int vatKind = 1;
  double rate = 23;
};

class PurchaseScreen : public vattest::VatScreen {
 protected:
  void SetUp() override {
    VatScreen::SetUp();
    open_envr_win();
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    env->dateFromClock = 'N';
    std::memcpy(env->workingDate, "20250310", 9);
    MainOptions.vatRates[0] = 23;
    MainOptions.vatRates[1] = 8;
    MainOptions.vatRates[2] = 5;
    MainOptions.vatRates[3] = 7;
    MainOptions.checkNipOnline = 'N';
    RegisterOptions.vatRateSumsOnly = 'N';
    RegisterOptions.noGoodsData = 'T';
    RegisterOptions.checkRepeatedPurchase = 'N';
    RegisterOptions.purchasesPaidOnAdd = 'T';
    RegisterOptions.cashMethodVat = 'N';
    RegisterOptions.cashMethodIncome = 'N';
    RegisterOptions.option15 = 1;
    RegisterOptions.askPostingAfterSave = 'N';
    RegisterOptions.paidToCashBook = 'N';
    RegisterOptions.updatePurchasePrice = 'N';
    RegisterOptions.updateStockOnVatDocuments = 'N';
    RegisterOptions.purchaseVatKind = 1;
    std::snprintf(RegisterOptions.purchasePaymentForm, sizeof RegisterOptions.purchasePaymentForm, "%-25s",
                  "PRZELEW");
    std::snprintf(RegisterOptions.cashRegisterCode, sizeof RegisterOptions.cashRegisterCode, "    ");
    OpenTables();
  }
  void TearDown() override {
    d4close_all(s);
    VatScreen::TearDown();
  }
  void OpenTables() {
    ASSERT_EQ(OpenPurchaseItemsTable(0, 0), 0);
    ASSERT_EQ(OpenPurchasesTable(0, 0), 0);
    ASSERT_EQ(OpenCashBookTable(0), 0);
  }
  std::string DocumentsFile() const { return data + "/Q5ZAKU25.DBF"; }
  std::string PositionsFile() const { return data + "/Q5ZAKE25.DBF"; }
  std::string CashFile() const { return data + "/Q5KASA.DBF"; }
  std::string SettlementsFile() const { return data + "/Q5ROZL.DBF"; }

  // Appends the document (REC = record count + 1) and leaves it current;
  // its REC.
  static long AddDocument(const Document& d) {
    DbfTable* t = PurchaseTable();
    d4changed(t, 0);
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    long rec = d4reccount(t) + 1;
    PdSetInt(kPdTYV, d.kind);
    PdSetText(kPdNRV, d.number.c_str());
    PdSetText(kPdDZK, d.dzk.c_str());
    PdSetText(kPdDAM, d.dam.c_str());
    PdSetText(kPdDAV, d.dav.c_str());
    PdSetText(kPdNA1, d.seller.c_str());
    PdSetText(kPdNIP, d.nip.c_str());
    PdSetNumber(kPdNET, d.net);
    PdSetNumber(kPdVAT, d.vat);
    PdSetNumber(kPdBRU, d.gross);
    PdSetNumber(kPdKZA, d.paid);
    PdSetText(kPdWAL, d.currency.c_str());
    PdSetNumber(kPdKVA, d.vatRate);
    PdSetNumber(kPdKKS, d.bookRate);
    PdSetInt(kPdSTM, d.type);
    PdSetChar(kPdZAP, d.zap);
    PdSetChar(kPdSTA, 'T');
    PdSetInt(kPdTRY, 1);
    PdSetText(kPdPLA, d.form.c_str());
    PdSetInt(kPdREC, rec);
    EXPECT_EQ(d4append(t), 0);
    EXPECT_EQ(d4flush(t), 0);
    return rec;
  }
  // Appends a position of the document with that REC.
  static void AddPosition(long document, int kind, const Position& p) {
    DbfTable* t = PurchaseItemsBinding.table;
    TableBinding* b = &PurchaseItemsBinding;
    d4changed(t, 0);
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(b, "TYV"), kind);
    f4assign_long(BoundField(b, "REK"), document);
    f4assign_long(BoundField(b, "REC"), d4reccount(t) + 1);
    f4assign_long(BoundField(b, "STM"), 1);
    f4assign_double(BoundField(b, "ILO"), 1);
    f4assign_double(BoundField(b, "CEN"), p.net);
    f4assign_double(BoundField(b, "WAN"), p.net);
    f4assign_double(BoundField(b, "WAV"), p.vat);
    f4assign_double(BoundField(b, "WAB"), p.gross);
    f4assign_long(BoundField(b, "VAT"), p.vatKind);
    f4assign_double(BoundField(b, "VAS"), p.rate);
    f4assign(BoundField(b, "CZO"), "1");
    f4assign_long(BoundField(b, "TYS"), 1);
    f4assign_long(BoundField(b, "TYZ"), 1);
    f4assign_long(BoundField(b, "TYW"), 1);
    f4assign(BoundField(b, "NA1"), "Pozycja");
    EXPECT_EQ(d4append(t), 0);
    EXPECT_EQ(d4flush(t), 0);
  }
  // The folder above the firm folder (the stations' marks live there).
  std::string Top() const { return stationtest::Top(data); }
  // This process as a station over the firm folder below `top`: the
  // stations wait for each other's locks in real time, as long as it takes,
  // and neither the wait window nor the pauses between the attempts take a
  // key of the script ahead of the screen it is meant for.
  void WorkIn(const std::string& top) {
    stationtest::EnterFirm(env, s, top);
    OpenTables();
  }
  // Goes to the document with that record number.
  static void GoDocument(long rec) {
    DbfTable* t = PurchaseTable();
    d4changed(t, 0);
    ASSERT_EQ(d4go(t, static_cast<int32_t>(rec)), 0);
  }
  // The register run until the keys queued before it are used up.
  static void RunRegister() {
    PurchaseRegister();
    platform::HeadlessClearScript();
  }
};

// Marks shared by the stations of one test (files in the test's folder).
using stationtest::WaitForFile;

}  // namespace purchasetest
