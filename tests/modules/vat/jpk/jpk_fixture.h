// The JPK files of the VAT registers on the headless console: a firm of a
// working year with its taxpayer record, documents and positions written
// straight into both sales registers and the purchase register, the VAT
// return of a month, and the judges of the files: xmllint with the
// schemas beside the project, dbfread over the rows table and the e-filing
// register.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace jpktest {

namespace fs = std::filesystem;

constexpr const char* kSchemaVat3 = "jpk.mf.gov.pl/wzor/2017/11/13/1113/Schemat_JPK_VAT(3)_v1-1.xsd";
constexpr const char* kSchemaFa[] = {
    "", "jpk.mf.gov.pl/wzor/2016/03/09/03095/Schemat_JPK_FA_v1-0.xsd",
    "jpk.mf.gov.pl/wzor/2019/03/21/03211/Schemat_JPK_FA(2)_v1-0.xsd",
    "jpk.mf.gov.pl/wzor/2019/09/27/09271/Schemat_JPK_FA(3)_v1-0.xsd",
    "jpk.mf.gov.pl/wzor/2022/02/17/02171/Schemat_JPK_FA(4)_v1-0.xsd"};

inline void Put(const TableBinding& b, const char* name, double v) {
  if (DbfField* f = BoundField(&b, name)) f4assign_double(f, v);
}
inline void Put(const TableBinding& b, const char* name, const std::string& v) {
  if (DbfField* f = BoundField(&b, name)) f4assign(f, Utf8ToCodePage(v.c_str()).c_str());
}

// One position: rate code (1 basic, 2 reduced, 4 exempt, ...), its rate in
// per cent, net and tax; the name and quantity of an invoice line.
struct Line {
  int rate = 1;
  double pct = 23, net = 100, vat = 23;
  std::string name = "Towar";
  double quantity = 1;
  char type = '1';  // STM of a purchase position: 3 imported services
};

// A sales document of register 1 or 2.
struct Sale {
  int kind = 1;
  int number = 1;
  std::string date = "20190510";  // DAW, DAS, DAV
  std::vector<Line> lines = {Line{}};
  std::string buyer = "Odbiorca Sp. z o.o.";
  std::string nip = "5260250274";
  std::string country = "POLSKA";
  char type = '1';  // STM: 4 OSS
  std::string currency = "PLN";
  double rate = 1;  // KVA, KKS
  std::string corrected, correctedDate, reason;  // NUK, DAK, TYK
};

// A purchase document.
struct Purchase {
  int kind = 1;
  std::string number = "Z/1/2019";
  std::string date = "20190512";  // DAM, DZK, DAV
  std::vector<Line> lines = {Line{1, 23, 200, 46}};
  std::string supplier = "Dostawca S.A.";
  std::string nip = "7740001454";
};

class JpkScreen : public salesregtest::SalesRegisterScreen {
 protected:
  void SetUp() override {
    SalesRegisterScreen::SetUp();
    s->lockAttempts = 1;
    platform::SetVirtualClock(true);
    MainOptions.formatJpkFileNames = 'T';
    UseYear(2019, "20190531");
    Returns(1);
  }
  void TearDown() override {
    platform::SetVirtualClock(false);
    SalesRegisterScreen::TearDown();
  }

  // The VAT-return kind (1 monthly, 2 quarterly) as the items read it from
  // the tax parameters; the register options stored as they stand.
  void Returns(int kind) {
    TaxOptions.vatDeclarationType = kind;
    ASSERT_EQ(SaveTaxParams(), 0);
    ASSERT_EQ(SaveRegisterOptions(), 0);
  }

  // The working year and date; every table closed, the taxpayer written.
  void UseYear(int year, const char* workingDate) {
    d4close_all(s);
    for (TableBinding* b : Bindings()) b->table = nullptr;
    SetYear(year);
    std::memcpy(env->workingDate, workingDate, 9);
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    Put(TaxpayerBinding, "NA1", "Firma Testowa Łódź");
    Put(TaxpayerBinding, "SKN", "Firma Testowa");
    Put(TaxpayerBinding, "NIP", "526-025-02-74");
    Put(TaxpayerBinding, "EMA", "biuro@firma.pl");
    Put(TaxpayerBinding, "TLX", "1402");
    Put(TaxpayerBinding, "KRA", "POLSKA");
    Put(TaxpayerBinding, "WOJ", "MAZOWIECKIE");
    Put(TaxpayerBinding, "POW", "Warszawa");
    Put(TaxpayerBinding, "GMI", "Warszawa");
    Put(TaxpayerBinding, "ULI", "Prosta");
    Put(TaxpayerBinding, "NRD", "5");
    Put(TaxpayerBinding, "MIA", "Warszawa");
    Put(TaxpayerBinding, "KOD", "00-950");
    Put(TaxpayerBinding, "POC", "Warszawa");
    ASSERT_EQ(d4write(t, 1), 0);
    CloseAll();
  }
  std::vector<TableBinding*> Bindings() {
    return {&SalesBinding,       &SalesItemsBinding,     &SecondSalesBinding,   &SecondSalesItemsBinding,
            &PurchasesBinding,   &PurchaseItemsBinding,  &TaxpayerBinding,      &EFilingRegisterBinding,
            &TaxOfficesBinding,  &BadDebtReliefBinding,  &CashBookBinding,      &JpkVatRowsBinding};
  }
  void CloseAll() {
    for (TableBinding* b : Bindings()) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
    d4close_all(s);
    s->errorCode = 0;
  }

  // Appends the documents and their positions to register 1 or 2.
  void AddSales(const std::vector<Sale>& sales, int reg = 1) {
    const int handle = reg == 2 ? 4 : 1;
    ASSERT_EQ(OpenSalesTable(0, 0, handle), 0);
    ASSERT_EQ(OpenSalesItemsTable(0, 0, handle), 0);
    const TableBinding& h = reg == 2 ? SecondSalesBinding : SalesBinding;
    const TableBinding& p = reg == 2 ? SecondSalesItemsBinding : SalesItemsBinding;
    for (const Sale& d : sales) {
      double net = 0, vat = 0;
      for (const Line& l : d.lines) net += l.net, vat += l.vat;
      ASSERT_EQ(d4append_start(h.table, 0), 0);
      d4blank(h.table);
      const long rec = d4reccount(h.table) + 1;
      Put(h, "TYV", d.kind);
      Put(h, "PRE", "FV");
      Put(h, "NRV", d.number);
      Put(h, "POS", std::to_string(MainOptions.workingYear));
      Put(h, "RE4", "T");
      for (const char* f : {"DAW", "DAS", "DAV"}) Put(h, f, d.date);
      Put(h, "NA1", d.buyer);
      Put(h, "NIP", d.nip);
      Put(h, "KRA", d.country);
      Put(h, "KOP", "00-001");
      Put(h, "MIA", "Warszawa");
      Put(h, "ULI", "Prosta 1");
      Put(h, "STM", std::string(1, d.type));
      Put(h, "SDR", "1");
      Put(h, "WAL", d.currency);
      Put(h, "KVA", d.rate);
      Put(h, "KKS", d.rate);
      Put(h, "NET", net);
      Put(h, "VAT", vat);
      Put(h, "BRU", net + vat);
      Put(h, "NUK", d.corrected);
      Put(h, "DAK", d.correctedDate);
      Put(h, "TYK", d.reason);
      Put(h, "REC", rec);
      ASSERT_EQ(d4append(h.table), 0);
      for (const Line& l : d.lines) {
        ASSERT_EQ(d4append_start(p.table, 0), 0);
        d4blank(p.table);
        Put(p, "TYV", d.kind);
        Put(p, "REK", rec);
        Put(p, "REC", d4reccount(p.table) + 1);
        Put(p, "STM", std::string(1, d.type));
        Put(p, "VAT", l.rate);
        Put(p, "VAS", l.pct);
        Put(p, "CSS", "T");
        Put(p, "NA1", l.name);
        Put(p, "JED", "szt");
        Put(p, "ILO", l.quantity);
        Put(p, "CNR", l.net / l.quantity);
        Put(p, "CBR", (l.net + l.vat) / l.quantity);
        Put(p, "WNE", l.net);
        Put(p, "WAV", l.vat);
        Put(p, "WAB", l.net + l.vat);
        Put(p, "KRN", l.net);
        Put(p, "KRV", l.vat);
        Put(p, "KVA", d.rate);
        Put(p, "DAV", d.date);
        Put(p, "RE3", "N");
        ASSERT_EQ(d4append(p.table), 0);
      }
    }
    CloseAll();
  }

  void AddPurchases(const std::vector<Purchase>& purchases) {
    ASSERT_EQ(OpenPurchasesTable(0, 0), 0);
    ASSERT_EQ(OpenPurchaseItemsTable(0, 0), 0);
    const TableBinding& h = PurchasesBinding;
    const TableBinding& p = PurchaseItemsBinding;
    for (const Purchase& d : purchases) {
      double net = 0, vat = 0;
      for (const Line& l : d.lines) net += l.net, vat += l.vat;
      ASSERT_EQ(d4append_start(h.table, 0), 0);
      d4blank(h.table);
      const long rec = d4reccount(h.table) + 1;
      Put(h, "TYV", d.kind);
      Put(h, "STM", std::string(1, d.lines.empty() ? '1' : d.lines[0].type));
      Put(h, "NRV", d.number);
      for (const char* f : {"DAM", "DZK", "DAV"}) Put(h, f, d.date);
      Put(h, "NA1", d.supplier);
      Put(h, "NIP", d.nip);
      Put(h, "KRA", "POLSKA");
      Put(h, "MIA", "Radom");
      Put(h, "KVA", 1.0);
      Put(h, "NET", net);
      Put(h, "VAT", vat);
      Put(h, "BRU", net + vat);
      Put(h, "REC", rec);
      ASSERT_EQ(d4append(h.table), 0);
      for (const Line& l : d.lines) {
        ASSERT_EQ(d4append_start(p.table, 0), 0);
        d4blank(p.table);
        Put(p, "TYV", d.kind);
        Put(p, "STM", std::string(1, l.type));
        Put(p, "VAT", l.rate);
        Put(p, "VAS", l.pct);
        Put(p, "CZO", "1");
        Put(p, "TYS", 1);
        Put(p, "TYZ", 1);
        Put(p, "TYW", 5);
        Put(p, "WAN", l.net);
        Put(p, "WAV", l.vat);
        Put(p, "WAB", l.net + l.vat);
        Put(p, "KVA", 1.0);
        Put(p, "DAV", d.date);
        Put(p, "REK", rec);
        ASSERT_EQ(d4append(p.table), 0);
      }
    }
    CloseAll();
  }

  // Record `period` of the VAT returns of the working year (monthly or
  // quarterly by the tax options) with the share and the amounts named.
  void SetReturn(int period, std::initializer_list<std::pair<const char*, double>> values) {
    VatReturnRecord r{};
    ASSERT_EQ(OpenVatReturnsTable(&r, 1, MainOptions.workingYear, TaxOptions.vatDeclarationType, 0), 0);
    while (d4reccount(r.table) < period) {
      ASSERT_EQ(d4append_start(r.table, 0), 0);
      d4blank(r.table);
      ASSERT_EQ(d4append(r.table), 0);
    }
    ASSERT_EQ(d4go(r.table, period), 0);
    for (const auto& [name, v] : values) f4assign_double(d4field(r.table, name), v);
    ASSERT_EQ(d4write(r.table, period), 0);
    CloseAll();
  }

  // xmllint's verdict on the file against the schema (0 valid).
  int Validate(const std::string& file, const std::string& schema, std::string* out) {
    const std::string xsd = quiltest::SchemaDir();
    return quiltest::Run("XML_CATALOG_FILES='" + xsd + "/catalog.xml' xmllint --noout --nonet --schema '" + xsd +
                             "/" + schema + "' '" + file + "' 2>&1",
                         out);
  }
  // A python snippet run with the file as argv[1]: its output.
  std::string Python(const std::string& code, const std::string& file) {
    const std::string script = dir->file("judge.py");
    quiltest::WriteFile(script, code);
    std::string out;
    quiltest::Run("/usr/bin/python3 " + script + " '" + file + "' 2>&1", &out);
    return out;
  }
  // The e-filing register's rows: kind, version, period, first and last
  // day, file name.
  std::string RegisterRows() {
    std::string file;
    for (const std::string& folder : {std::string(env->sharedDir), data, prog})
      if (!folder.empty() && fs::exists(folder + "/Q5DEKL.DBF")) file = folder + "/Q5DEKL.DBF";
    if (file.empty()) return "";
    return Python(
        "import sys, dbfread\n"
        "for r in dbfread.DBF(sys.argv[1], encoding='latin-1'):\n"
        "  print(r['KDE'], r['NRK'], r['OKR'], r['ADA'], r['RDA'], r['XNA'].strip())\n",
        file);
  }
  // Every screen taken so far, one after another.
  std::string Shown() const { return Screens(); }
};

}  // namespace jpktest
