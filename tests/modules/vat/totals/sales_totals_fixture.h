// The sales positions list's totals and register prints on the headless
// console: the sales registers' screen fixture with print jobs going to
// the spool folder of the test in one pass of 600 columns, and helpers that
// write sales documents and positions (of either register) with every
// field the totals and prints read.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/cards/dictionaries.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/cp_literal.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/vat/poslists/poslists_fixture.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace salestotalstest {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// A position; the document's kind, number, dates and currency unless set.
struct Item {
  double wne = 0, wav = 0, wab = 0;
  int vat = 1;
  double vas = 23;
  double kwne = 0, kwav = 0, kwab = 0, krn = 0, krv = 0;
  int kvat = 0;
  int ryt = 0;
  char css = 'N';
  char stm = '1';
  int kind = 0;        // 0: the document's
  std::string dav;     // empty: the document's
  std::string name = "Towar";
  double kva = 1;
  std::string wal = "PLN";
  double zfm = 0, re2 = 0;
};

// One pass wide enough for the register prints.
inline int WidePass(void* table, const char* report, const char* title, int width, int flags) {
  int rc = poslisttest::OnePass(table, report, title, width, flags);
  Printer.columns = 1400;
  return rc;
}

class SalesListScreen : public salesregtest::SalesRegisterScreen {
 protected:
  void SetUp() override {
    SalesRegisterScreen::SetUp();
    printtest::g_setup = printtest::Setup{};
    spool = data + "/spool";
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s", spool.c_str());
    SetPrintSettingsDialog(WidePass);
    RegisterOptions.useAccounts = 'N';
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    SalesRegisterScreen::TearDown();
  }
  std::string Printed() const { return printtest::SpoolText(spool); }

  // A pro forma (kind 6) and an OSS sale (delivery type 4) like `like`,
  // numbered `pf` and `oss`: neither goes into the totals or the prints.
  static void AddProFormaAndOss(const salesregtest::Doc& like, int pf, int oss) {
    salesregtest::Doc p = like;
    p.kind = 6, p.number = pf;
    Add(p, {{.wne = 500, .wav = 115, .wab = 615}});
    salesregtest::Doc o = like;
    o.number = oss, o.type = '4';
    Add(o, {{.wne = 400, .wav = 92, .wab = 492, .stm = '4'}});
  }
  // A document of the running register (or of the auxiliary one on the
  // second handles) with its positions; its REC.
  static long Add(const salesregtest::Doc& d, const std::vector<Item>& items, bool auxiliary = false) {
    TableBinding* docs = auxiliary ? &SecondSalesBinding : &SalesBinding;
    long rec = 0;
    if (!auxiliary) {
      rec = AddDoc(d);
      f4assign(BoundField(docs, "STM"), std::string(1, d.type).c_str());
    } else {
      DbfTable* t = docs->table;
      d4changed(t, 0);
      EXPECT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      rec = d4reccount(t) + 1;
      auto txt = [&](const char* f, const std::string& v) { f4assign(BoundField(docs, f), v.c_str()); };
      auto num = [&](const char* f, double v) { f4assign_double(BoundField(docs, f), v); };
      num("TYV", d.kind);
      num("NRV", d.number);
      txt("PRE", d.prefix);
      txt("DAW", d.daw);
      txt("DAS", d.das);
      txt("DAV", d.dav);
      txt("NA1", d.buyer);
      txt("NIP", d.nip);
      txt("STM", std::string(1, d.type));
      txt("SDR", std::string(1, d.sort));
      num("VAT", d.vat);
      num("TYM", d.tym);
      num("AKT", d.akt);
      txt("NKV", d.procedures);
      txt("NKK", d.gtu);
      txt("WAL", d.currency);
      num("KVA", 1);
      num("REC", static_cast<double>(rec));
      EXPECT_EQ(d4append(t), 0);
      EXPECT_EQ(d4flush(t), 0);
    }
    TableBinding* b = auxiliary ? &SecondSalesItemsBinding : &SalesItemsBinding;
    for (const Item& p : items) {
      DbfTable* t = b->table;
      auto num = [&](const char* f, double v) { f4assign_double(BoundField(b, f), v); };
      auto txt = [&](const char* f, const std::string& v) { f4assign(BoundField(b, f), v.c_str()); };
      d4changed(t, 0);
      EXPECT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      num("TYV", p.kind ? p.kind : d.kind);
      num("NRV", d.number);
      txt("PRE", d.prefix);
      txt("DAW", d.daw);
      txt("DAV", p.dav.empty() ? d.dav : p.dav);
      num("REK", static_cast<double>(rec));
      num("REC", d4reccount(t) + 1);
      txt("STM", std::string(1, p.stm));
      txt("NA1", p.name);
      num("ILO", 1);
      num("WNE", p.wne);
      num("WAV", p.wav);
      num("WAB", p.wab);
      num("VAT", p.vat);
      num("VAS", p.vas);
      num("KWNE", p.kwne);
      num("KWAV", p.kwav);
      num("KWAB", p.kwab);
      num("KRN", p.krn);
      num("KRV", p.krv);
      num("KVAT", p.kvat);
      num("RYT", p.ryt);
      txt("CSS", std::string(1, p.css));
      num("KVA", p.kva);
      num("KKS", p.kva);
      txt("WAL", p.wal);
      num("ZFM", p.zfm);
      num("RE2", p.re2);
      EXPECT_EQ(d4append(t), 0);
      EXPECT_EQ(d4flush(t), 0);
    }
    return rec;
  }
  // Releases what the appends left locked, so that another station or the
  // screens may lock the tables whole.
  static void Unlock() {
    for (TableBinding* b : {&SalesBinding, &SalesItemsBinding, &SecondSalesBinding, &SecondSalesItemsBinding})
      if (b->table) d4unlock(b->table);
  }
  // A country with that currency in the countries table (the currency
  // filter accepts only known codes).
  static void AddCurrency(const char* country, const char* code) {
    ASSERT_EQ(OpenCountriesTable(0), 0);
    DbfTable* c = CountriesBinding.table;
    d4changed(c, 0);
    ASSERT_EQ(d4append_start(c, 0), 0);
    d4blank(c);
    f4assign(d4field(c, "KRA"), country);
    f4assign(d4field(c, "KOD"), code);
    ASSERT_EQ(d4append(c), 0);
    d4unlock(c);
    d4close(c);
    CountriesBinding.table = nullptr;
  }
  static void OpenList() {
    uitest::Key('e');  // " Menu "
    uitest::Key('e');  // " Ewidencja "
  }

  // Rows of a work table as dbfread reads them (the named fields joined by
  // '|', blanks cut); the totals row's dates of "*" read as they stand.
  std::vector<std::string> WorkRows(const std::string& file, const std::string& fields) {
    const std::string script = dir->file("workrows.py");
    quiltest::WriteFile(script,
                        "import sys, dbfread\n"
                        "class Starred(dbfread.FieldParser):\n"
                        "    def parseD(self, field, data):\n"
                        "        if data.strip(b'*') == b'': return data.decode()\n"
                        "        return dbfread.FieldParser.parseD(self, field, data)\n"
                        "    def parseN(self, field, data):\n"
                        "        if data.strip(b'* ') == b'' and b'*' in data: return data.decode().strip()\n"
                        "        return dbfread.FieldParser.parseN(self, field, data)\n"
                        "t = dbfread.DBF(sys.argv[1], char_decode_errors='replace', parserclass=Starred)\n"
                        "for r in t:\n"
                        "    print('>' + '|'.join(str(r[f]).rstrip() for f in sys.argv[2].split(',')))\n");
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + file + "' " + fields, &out), 0) << out;
    std::vector<std::string> rows;
    for (const std::string& line : screentest::Lines(out))
      if (!line.empty() && line[0] == '>') rows.push_back(line.substr(1));
    return rows;
  }

  std::string spool;
};

}  // namespace salestotalstest
