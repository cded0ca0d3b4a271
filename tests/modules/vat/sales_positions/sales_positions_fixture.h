// Sales documents of the basic register and their positions written straight
// into the tables of a firm of the working year 2025 (the goods catalogue's
// screen fixture, with its goods table open), and read back by dbfread.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/program/rights.h"
#include "modules/vat/positions/position_sums.h"
#include "tests/common/goods/goods_fixture.h"

namespace salestest {

// A document header (the fields the positions read).
struct Doc {
  int tyv = 1;
  char stm = '1';
  char ttr = 'N';
  int nrv = 1;
  const char* dav = "20250310";
  double net = 0, vat = 0, bru = 0, krn = 0, krv = 0;
  const char* wal = "PLN";
  const char* kra = "";
  double upu = 0;
  int akt = 0;
  int try_ = 1;
  int re5 = 0;
};

// A position of the document.
struct Pos {
  const char* kot = "";
  const char* na1 = "Pozycja";
  int zrp = 0;
  double ilo = 1, ilk = 0;
  double cnb = 0, cbb = 0, ras = 0, cnr = 0, cbr = 0;
  int vat = 1;
  double vas = 23;
  double wne = 0, wav = 0, wab = 0, krn = 0, krv = 0, zfm = 0;
  int typ = 1;
  char sta = 'N';
  int re5 = 0;
  char odc = ' ';
};

class SalesScreen : public goodstest::GoodsScreen {
 protected:
  void SetUp() override {
    GoodsScreen::SetUp();
    MainOptions.vatRate5 = 4;
    ASSERT_EQ(OpenSalesTable(0, 0, 1), 0);
    ASSERT_EQ(OpenSalesItemsTable(0, 0, 1), 0);
  }
  static DbfField* D(const char* n) { return BoundField(&SalesBinding, n); }
  static DbfField* P(const char* n) { return BoundField(&SalesItemsBinding, n); }
  static double V(const char* n) { return f4double(P(n)); }

  // Appends a document (REC = count + 1) and stays on it; its REC.
  long AddDoc(const Doc& d) {
    DbfTable* t = SalesBinding.table;
    long rec = d4reccount(t) + 1;
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_int(D("TYV"), d.tyv);
    f4assign_char(D("STM"), d.stm);
    f4assign_char(D("TTR"), d.ttr);
    f4assign_int(D("NRV"), d.nrv);
    f4assign(D("DAV"), d.dav);
    f4assign(D("DAW"), d.dav);
    f4assign(D("KRA"), d.kra);
    const std::pair<const char*, double> amounts[] = {{"NET", d.net}, {"VAT", d.vat}, {"BRU", d.bru},
                                                      {"KRN", d.krn}, {"KRV", d.krv}, {"KVA", 1},
                                                      {"KKS", 1},     {"UPU", d.upu}};
    for (auto [n, v] : amounts) f4assign_double(D(n), v);
    f4assign(D("WAL"), d.wal);
    f4assign_int(D("TRY"), d.try_);
    f4assign_int(D("AKT"), d.akt);
    f4assign_int(D("RE5"), d.re5);
    f4assign_char(D("RE4"), 'T');
    f4assign(D("NKK"), "NNNNNNNNNNNNNNN");
    f4assign_long(D("REC"), rec);
    EXPECT_EQ(d4append(t), 0);
    d4flush(t);
    return rec;
  }
  // Appends a position of document `rec`; its record number.
  int32_t AddPos(long rec, const Pos& p, int tyv = 1) {
    DbfTable* t = SalesItemsBinding.table;
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_int(P("TYV"), tyv);
    f4assign(P("KOT"), p.kot);
    f4assign(P("NA1"), p.na1);
    f4assign_int(P("ZRP"), p.zrp);
    const std::pair<const char*, double> amounts[] = {
        {"ILO", p.ilo}, {"ILK", p.ilk}, {"CNB", p.cnb}, {"CBB", p.cbb}, {"RAS", p.ras}, {"CNR", p.cnr},
        {"CBR", p.cbr}, {"WNE", p.wne}, {"WAV", p.wav}, {"WAB", p.wab}, {"KRN", p.krn}, {"KRV", p.krv},
        {"ZFM", p.zfm}, {"VAS", p.vas}, {"KVA", 1},     {"KKS", 1}};
    for (auto [n, v] : amounts) f4assign_double(P(n), v);
    f4assign_int(P("VAT"), p.vat);
    f4assign_int(P("TYP"), p.typ);
    f4assign_char(P("STA"), p.sta);
    f4assign_char(P("ODC"), p.odc);
    f4assign_char(P("CSS"), 'T');
    f4assign_int(P("RE5"), p.re5);
    f4assign_long(P("REK"), rec);
    f4assign_long(P("REC"), d4reccount(t) + 1);
    EXPECT_EQ(d4append(t), 0);
    d4flush(t);
    return d4recno(t);
  }
  // Stands on document `rec`.
  void GoDoc(long rec) { ASSERT_EQ(d4go(SalesBinding.table, static_cast<int32_t>(rec)), 0); }
  // A position of a new document, current, with the fields given.
  void Current(const Pos& p, const Doc& d = Doc{}) {
    long rec = AddDoc(d);
    int32_t n = AddPos(rec, p, d.tyv);
    ASSERT_EQ(d4go(SalesItemsBinding.table, n), 0);
  }

  std::string ItemsFile() { return data + "/Q5SPRE25.DBF"; }
  std::string DocsFile() { return data + "/Q5SPRZ25.DBF"; }
  // Live positions of a document (dbfread leaves deleted rows out).
  std::vector<std::string> PositionsOf(long rec, const std::string& fields) {
    std::vector<std::string> out;
    for (const std::string& row : DbfRows(ItemsFile(), "REK," + fields))
      if (row.substr(0, row.find('|')) == std::to_string(rec)) out.push_back(row.substr(row.find('|') + 1));
    return out;
  }
  // Takes one right away from the user (every other right kept).
  void Refuse(int right) { env->rightsTable[right / 8] &= static_cast<unsigned char>(~(0x80 >> (right % 8))); }
  void GrantAll() { std::memset(env->rightsTable, 0xFF, kRightsBytes); }
};

}  // namespace salestest
