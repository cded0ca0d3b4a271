// The EU returns on the headless console: the VAT module's screen fixture
// over a firm with its taxpayer record, the registers of the working year
// written straight into the tables (documents and their positions), the
// rows' tables read back with dbfread, the exported files found in the
// firm folder, and another process that holds a register locked.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "tests/modules/vat/vat_fixture.h"
#include "tests/support/other_station.h"

namespace eutest {

inline void Set(const TableBinding& b, const char* name, double v) {
  if (DbfField* f = BoundField(&b, name)) f4assign_double(f, v);
}
inline void Set(const TableBinding& b, const char* name, const std::string& v) {
  if (DbfField* f = BoundField(&b, name)) f4assign(f, v.c_str());
}

// A sales document of register 1 with one position a value.
struct Sale {
  std::string nip = "DE123456789";
  std::string dav = "20250415";
  char type = '2';          // STM: 2 WDT, 5 services, 7 and 9 triangular
  int kind = 1;             // TYV
  std::vector<double> nets;  // WNE of its positions
  int rate = 1;             // VAT rate code of the positions
  char triangular = 'N';
  std::string code = "K1";  // KNA
  std::string number = "1";
  std::string name = "Odbiorca";
  char mark = 'N';           // RE3 of the positions: the reverse-charge mark ('T' goods, '8' services)
  char before = 'N';         // RE4: the mark before a correction
  std::vector<double> corrected;  // KWNE of the positions (corrections), by position
};

// A purchase document with its positions.
struct Purchase {
  std::string nip = "FR12345678901";
  std::string dav = "20250415";
  int type = 2;  // STM: 2 WNT
  int kind = 1;  // TYV
  std::vector<double> nets;
  std::string number = "FZ/1";
};

class EuScreen : public vattest::VatScreen {
 protected:
  void SetUp() override {
    VatScreen::SetUp();
    open_envr_win();
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    SetDate(2025, 5);
    RegisterOptions.quarterlyVatUe = 'N';
    RegisterOptions.quarterlyVat27 = 'N';
    Firm();
  }
  void TearDown() override {
    d4close_all(s);
    VatScreen::TearDown();
  }
  // The working year and a working date in `month`: the period prompts
  // propose the month before.
  void SetDate(int year, int month) {
    // The list reads the station's options again: the year is saved there.
    ASSERT_EQ(LoadMainOptions(), 0);
    MainOptions.workingYear = year;
    env->askConfirmations = 'N';
    env->dateFromClock = 'N';
    ASSERT_EQ(SaveMainOptions(), 0);
    SetYear(year);
    std::snprintf(env->workingDate, sizeof env->workingDate, "%04d%02d10", year, month);
  }
  void Firm() {
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    Set(TaxpayerBinding, "NIP", "526-025-02-74");
    Set(TaxpayerBinding, "NA1", "Firma Testowa");
    Set(TaxpayerBinding, "NA2", "Spółka z o.o."_cp);
    Set(TaxpayerBinding, "SKN", "Testowa");
    Set(TaxpayerBinding, "UNAV", "Urząd Skarbowy Warszawa-Mokotów"_cp);
    Set(TaxpayerBinding, "TLX", "1471");
    Set(TaxpayerBinding, "NAZP", "Kowalski");
    Set(TaxpayerBinding, "IMIP", "Jan");
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
  }

  void AddSales(const std::vector<Sale>& sales) {
    ASSERT_EQ(OpenSalesTable(0, 0, 1), 0);
    ASSERT_EQ(OpenSalesItemsTable(0, 0, 1), 0);
    const TableBinding& docs = SalesBinding;
    const TableBinding& items = SalesItemsBinding;
    for (const Sale& d : sales) {
      ASSERT_EQ(d4append_start(docs.table, 0), 0);
      d4blank(docs.table);
      Set(docs, "TYV", d.kind);
      Set(docs, "STM", std::string(1, d.type));
      Set(docs, "DAV", d.dav);
      Set(docs, "NIP", d.nip);
      Set(docs, "KNA", d.code);
      Set(docs, "RE4", "N");
      Set(docs, "OSM", d.number);
      Set(docs, "TTR", std::string(1, d.triangular));
      Set(docs, "KVA", 1.0);
      Set(docs, "ANU", "T");
      Set(docs, "NA1", d.name);
      const long rec = d4reccount(docs.table) + 1;
      Set(docs, "REC", static_cast<double>(rec));
      ASSERT_EQ(d4append(docs.table), 0);
      for (std::size_t i = 0; i < d.nets.size(); ++i) {
        ASSERT_EQ(d4append_start(items.table, 0), 0);
        d4blank(items.table);
        Set(items, "REK", static_cast<double>(rec));
        Set(items, "WNE", d.nets[i]);
        Set(items, "KRN", d.nets[i]);
        Set(items, "KWNE", i < d.corrected.size() ? d.corrected[i] : 0.0);
        Set(items, "VAT", d.rate);
        Set(items, "STM", std::string(1, d.type));
        Set(items, "RE3", std::string(1, d.mark));
        Set(items, "RE4", std::string(1, d.before));
        ASSERT_EQ(d4append(items.table), 0);
      }
    }
    d4close(items.table);
    d4close(docs.table);
  }
  void AddPurchases(const std::vector<Purchase>& purchases) {
    ASSERT_EQ(OpenPurchasesTable(0, 0), 0);
    ASSERT_EQ(OpenPurchaseItemsTable(0, 0), 0);
    const TableBinding& docs = PurchasesBinding;
    const TableBinding& items = PurchaseItemsBinding;
    for (const Purchase& d : purchases) {
      ASSERT_EQ(d4append_start(docs.table, 0), 0);
      d4blank(docs.table);
      Set(docs, "TYV", d.kind);
      Set(docs, "STM", d.type);
      Set(docs, "DAV", d.dav);
      Set(docs, "NIP", d.nip);
      Set(docs, "NRV", d.number);
      Set(docs, "KVA", 1.0);
      Set(docs, "ANU", "T");
      const long rec = d4reccount(docs.table) + 1;
      Set(docs, "REC", static_cast<double>(rec));
      ASSERT_EQ(d4append(docs.table), 0);
      for (double net : d.nets) {
        ASSERT_EQ(d4append_start(items.table, 0), 0);
        d4blank(items.table);
        Set(items, "REK", static_cast<double>(rec));
        Set(items, "WAN", net);
        Set(items, "KRN", net);
        Set(items, "VAT", 1);
        ASSERT_EQ(d4append(items.table), 0);
      }
    }
    d4close(items.table);
    d4close(docs.table);
  }

  // The VAT-UE rows' file of the working year (monthly).
  std::string VatUeFile() const {
    return data + PrintfQStr("/Q5VUEM%02d.DBF", MainOptions.workingYear % 100);
  }
  std::string Vat27File() const {
    return data + PrintfQStr("/Q5V27M%02d.DBF", MainOptions.workingYear % 100);
  }
  // Rows of the VAT-UE table written by the test (the table open while it
  // writes, closed afterwards).
  struct UeRow {
    int period;
    char kind;
    std::string country, nip;
    double amount;
    char triangular = 'N';
    char corrected = 'N';
    std::string kkk, kni;
    double kkw = 0;
    char ktt = 'N';
    std::string kw1, kw2;
  };
  // Rows of the VAT-27 table (monthly, or quarterly with the option).
  struct Row27 {
    int period;
    char kind;
    std::string nip, name;
    double amount;
    char corrected = 'N';
    double kkw = 0;
  };
  void Add27Rows(const std::vector<Row27>& rows) {
    ASSERT_EQ(OpenVat27Table(0, RegisterOptions.quarterlyVat27), 0);
    const TableBinding& b = Vat27Binding;
    for (const Row27& r : rows) {
      ASSERT_EQ(d4append_start(b.table, 0), 0);
      d4blank(b.table);
      Set(b, "MIE", r.period);
      Set(b, "ROD", std::string(1, r.kind));
      Set(b, "NIP", r.nip);
      Set(b, "NA1", r.name);
      Set(b, "KWO", r.amount);
      Set(b, "KOR", std::string(1, r.corrected));
      if (r.corrected == 'T') {
        Set(b, "KNI", r.nip);
        Set(b, "KN1", r.name);
        Set(b, "KKW", r.kkw);
        Set(b, "KRO", std::string(1, r.kind));
      }
      Set(b, "REC", static_cast<double>(d4reccount(b.table) + 1));
      Set(b, "REK", 0.0);
      Set(b, "DOD", 0.0);
      if (r.corrected != 'T') Set(b, "KKW", 0.0);
      ASSERT_EQ(d4append(b.table), 0);
    }
    d4close(b.table);
  }
  void AddUeRows(const std::vector<UeRow>& rows) {
    ASSERT_EQ(OpenVatUeTable(0, 'N'), 0);
    const TableBinding& b = VatUeBinding;
    for (const UeRow& r : rows) {
      ASSERT_EQ(d4append_start(b.table, 0), 0);
      d4blank(b.table);
      Set(b, "MIE", r.period);
      Set(b, "TYZ", std::string(1, r.kind));
      Set(b, "KOK", r.country);
      Set(b, "NIP", r.nip);
      Set(b, "KWO", r.amount);
      Set(b, "TTR", std::string(1, r.triangular));
      Set(b, "KOR", std::string(1, r.corrected));
      Set(b, "KKK", r.kkk);
      Set(b, "KNI", r.kni);
      Set(b, "KKW", r.kkw);
      Set(b, "KTT", std::string(1, r.ktt));
      Set(b, "KW1", r.kw1);
      Set(b, "KW2", r.kw2);
      ASSERT_EQ(d4append(b.table), 0);
    }
    d4close(b.table);
  }

  // The screen run until the keys queued before it are used up.
  template <typename F>
  void RunScreen(F screen) {
    screen();
    EXPECT_EQ(platform::HeadlessScriptLength(), 0) << Screens();
    platform::HeadlessClearScript();
  }
  std::string Screens() const {
    std::string all = ui->all() + "\n----\n";
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  bool Said(const std::string& text) const { return Screens().find(text) != std::string::npos; }

  // The XML files in the firm folder.
  std::vector<std::string> XmlFiles() const {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().extension() == ".xml") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
  }
};

// Another process holding a table locked whole until this one waits for it.
using OtherStation = quiltest::OtherStation;

}  // namespace eutest
