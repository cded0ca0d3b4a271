// The sales registers on the headless console: the VAT module's screen
// fixture over a firm of the working year 2025 with the tables the menu
// items open (register 1 with the auxiliary tables on the second handles,
// or register 2), every right granted, a fixed working date, automatic
// standard numbering, and helpers that write documents and positions
// straight into the tables and read them back with dbfread.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "tests/modules/vat/vat_fixture.h"
#include "tests/support/two_stations.h"

namespace salesregtest {

// A document as a test writes it (the rest of the record blank).
struct Doc {
  int kind = 1;
  int number = 1;
  std::string prefix, suffix;
  std::string daw = "20250310", das = "20250310", dav = "20250310";
  std::string buyer = "Odbiorca";
  std::string nip = "5260250274";
  std::string country;
  char type = '1';
  char sort = '1';
  double net = 0, vat = 0, gross = 0, krn = 0, krv = 0, paid = 0;
  char zap = 'N';
  int tym = 0, akt = 0, kon = 0, re5 = 0;
  std::string posted;  // DZA
  std::string form = "PRZELEW";
  std::string procedures = "NNNNNNNNNNNNN", gtu = "NNNNNNNNNNNNN";
  char vatPayer = 'T';
  std::string currency = "PLN";
};

class SalesRegisterScreen : public vattest::VatScreen {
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
    RegisterOptionsRecord& o = RegisterOptions;
    o.autoNumberSales = 'T';
    o.standardNumbering = 'T';
    o.proposeSalesNumber = 'N';
    o.vatRateSumsOnly = 'N';
    o.noGoodsData = 'N';
    o.askPostingAfterSave = 'N';
    o.printAfterSalesSave = 'N';
    o.paidToCashBook = 'N';
    o.cashMethodVat = 'N';
    o.cashMethodIncome = 'N';
    o.procedureAndGoodsMarks = 'N';
    o.updateStockOnVatDocuments = 'N';
    o.stockRulesForAuxiliarySales = 'T';
    o.option128 = 3;
    o.option102 = 2;
    o.option103 = 0;
    o.option131 = 14;
    o.option132 = 14;
    std::snprintf(o.salesPaymentForm, sizeof o.salesPaymentForm, "%-25s", "PRZELEW");
    std::snprintf(o.issuingPerson, sizeof o.issuingPerson, "%-30s", "Jan Kowalski");
    std::snprintf(o.cashRegisterCode, sizeof o.cashRegisterCode, "    ");
    for (DocumentNumbering& n : o.numbering) {
      std::snprintf(n.prefix, sizeof n.prefix, "    ");
      std::snprintf(n.suffix, sizeof n.suffix, "         ");
    }
    OpenTables(1);
  }
  void TearDown() override {
    d4close_all(s);
    VatScreen::TearDown();
  }
  // The tables of the register's menu item.
  void OpenTables(int registerKind) {
    d4close_all(s);
    registerKind_ = registerKind;
    if (registerKind == 1) {
      ASSERT_EQ(OpenSalesItemsTable(0, 0, 1), 0);
      ASSERT_EQ(OpenSalesTable(0, 0, 1), 0);
      ASSERT_EQ(OpenSalesItemsTable(0, 0, 4), 0);
      ASSERT_EQ(OpenSalesTable(0, 0, 4), 0);
    } else {
      ASSERT_EQ(OpenSalesItemsTable(0, 0, 2), 0);
      ASSERT_EQ(OpenSalesTable(0, 0, 2), 0);
    }
    ASSERT_EQ(OpenCashBookTable(0), 0);
  }
  // The working year (the tables of that year opened again).
  void UseYear(int year, int registerKind) {
    d4close_all(s);
    SetYear(year);
    char date[9];
    std::snprintf(date, sizeof date, "%04d0310", year);
    std::memcpy(env->workingDate, date, 9);
    OpenTables(registerKind);
  }
  std::string Yy() const { return std::to_string(MainOptions.workingYear % 100); }
  std::string DocsFile() const { return data + (registerKind_ == 1 ? "/Q5SPRZ" : "/Q5SPOM") + Yy() + ".DBF"; }
  std::string ItemsFile() const { return data + (registerKind_ == 1 ? "/Q5SPRE" : "/Q5SPOE") + Yy() + ".DBF"; }

  // Appends the document (REC = record count + 1) and leaves it current;
  // its REC.
  static long AddDoc(const Doc& d) {
    DbfTable* t = SalesTable();
    d4changed(t, 0);
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    long rec = d4reccount(t) + 1;
    SdSetInt(kSdTYV, d.kind);
    SdSetInt(kSdNRV, d.number);
    SdSetText(kSdPRE, d.prefix.c_str());
    SdSetText(kSdPOS, d.suffix.c_str());
    SdSetText(kSdDAW, d.daw.c_str());
    SdSetText(kSdDAS, d.das.c_str());
    SdSetText(kSdDAV, d.dav.c_str());
    SdSetText(kSdNA1, d.buyer.c_str());
    SdSetText(kSdNIP, d.nip.c_str());
    SdSetText(kSdKRA, d.country.c_str());
    SdSetChar(kSdSTM, d.type);
    SdSetChar(kSdSDR, d.sort);
    SdSetNumber(kSdNET, d.net);
    SdSetNumber(kSdVAT, d.vat);
    SdSetNumber(kSdBRU, d.gross);
    SdSetNumber(kSdKRN, d.krn);
    SdSetNumber(kSdKRV, d.krv);
    SdSetNumber(kSdKZA, d.paid);
    SdSetChar(kSdZAP, d.zap);
    SdSetInt(kSdTYM, d.tym);
    SdSetInt(kSdAKT, d.akt);
    SdSetInt(kSdKON, d.kon);
    SdSetInt(kSdRE5, d.re5);
    SdSetText(kSdDZA, d.posted.c_str());
    SdSetText(kSdPLA, d.form.c_str());
    SdSetText(kSdNKV, d.procedures.c_str());
    SdSetText(kSdNKK, d.gtu.c_str());
    SdSetChar(kSdRE3, d.vatPayer);
    SdSetText(kSdWAL, d.currency.c_str());
    SdSetNumber(kSdKVA, 1);
    SdSetNumber(kSdKKS, 1);
    SdSetInt(kSdTRY, 1);
    SdSetChar(kSdSTV, 'T');
    SdSetChar(kSdANU, 'N');
    SdSetChar(kSdTTR, 'N');
    SdSetChar(kSdRE4, 'T');
    SdSetInt(kSdREC, rec);
    EXPECT_EQ(d4append(t), 0);
    EXPECT_EQ(d4flush(t), 0);
    return rec;
  }
  // Appends a position of the document with that REC (gross = net * 1.23).
  static void AddPosition(long document, int kind, double net, const char* code = "", char counted = 'N') {
    DbfTable* t = SalesItemsBinding.table;
    TableBinding* b = &SalesItemsBinding;
    d4changed(t, 0);
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(b, "TYV"), kind);
    f4assign_long(BoundField(b, "REK"), document);
    f4assign_long(BoundField(b, "REC"), d4reccount(t) + 1);
    f4assign(BoundField(b, "STM"), "1");
    f4assign(BoundField(b, "KOT"), code);
    f4assign(BoundField(b, "NA1"), "Pozycja");
    f4assign_double(BoundField(b, "ILO"), 1);
    f4assign_double(BoundField(b, "CNR"), net);
    f4assign_double(BoundField(b, "WNE"), net);
    f4assign_double(BoundField(b, "WAV"), net * 0.23);
    f4assign_double(BoundField(b, "WAB"), net * 1.23);
    f4assign_long(BoundField(b, "VAT"), 1);
    f4assign_double(BoundField(b, "VAS"), 23);
    f4assign(BoundField(b, "STA"), std::string(1, counted).c_str());
    EXPECT_EQ(d4append(t), 0);
    EXPECT_EQ(d4flush(t), 0);
  }
  static void GoDoc(long rec) {
    DbfTable* t = SalesTable();
    d4changed(t, 0);
    ASSERT_EQ(d4go(t, static_cast<int32_t>(rec)), 0);
  }
  // Takes the right away from the user.
  void Refuse(int right) { env->rightsTable[right / 8] &= static_cast<unsigned char>(~(0x80 >> (right % 8))); }
  // The register run until the keys queued before it are used up.
  int RunRegister() {
    int rc = RunSalesRegister(registerKind_);
    platform::HeadlessClearScript();
    return rc;
  }
  std::string Screens() const {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  bool Said(const std::string& text) const { return Screens().find(text) != std::string::npos; }
  // The folder above the firm folder (the stations' marks live there).
  std::string Top() const { return stationtest::Top(data); }
  // This process as a station over the firm folder below `top`: the
  // stations wait for each other's locks in real time.
  void WorkIn(const std::string& top) {
    stationtest::EnterFirm(env, s, top);
    OpenTables(registerKind_);
  }

  // The other station of a two-station test (run as a disabled test): it
  // enters the firm, tells it is ready, waits for the go, runs `script` in
  // the register and tells it is done.
  void RunAsOtherStation(const std::function<void()>& script) {
    const char* top = std::getenv("QUIL_STATION_TOP");
    ASSERT_NE(top, nullptr);
    WorkIn(top);
    std::ofstream(std::string(top) + "/B.ready") << "1";
    ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/go"));
    script();
    RunRegister();
    d4close_all(s);
    std::ofstream(std::string(top) + "/B.done") << "1";
  }
  // This station, its data written after WorkIn(Top()): the other station
  // (the disabled test `other`) started and both run their scripts in the
  // register at once; every table is closed when the other one is done.
  void RunWithOtherStation(const std::string& other, const std::function<void()>& script) {
    const std::string top = Top();
    d4close_all(s);
    OpenTables(registerKind_);
    ASSERT_EQ(stationtest::StartOtherStation(top, other), 0);
    ASSERT_TRUE(stationtest::WaitForFile(top + "/B.ready")) << stationtest::OtherOutput(top);
    std::ofstream(top + "/go") << "1";
    script();
    RunRegister();
    ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done", 60)) << stationtest::OtherOutput(top);
    d4close_all(s);
  }

  int registerKind_ = 1;
};

using stationtest::WaitForFile;

}  // namespace salesregtest
