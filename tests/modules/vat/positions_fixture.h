// Purchase documents and their positions written straight into the tables
// of a firm of the working year 2025 (the goods catalogue's screen fixture,
// with its goods table open), and read back by dbfread.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "modules/vat/positions/position_sums.h"
#include "tests/common/goods/goods_fixture.h"

namespace postest {

// A document header (the fields the positions units read).
struct Doc {
  int tyv = 1;
  int stm = 1;
  char ttr = 'N';
  const char* nrv = "FV 1/2025";
  const char* dav = "20250310";
  double net = 0, vat = 0, bru = 0, krn = 0, krv = 0;
  const char* wal = "PLN";
  double kva = 1, kks = 1;
  int try_ = 1;
};

// A position of the document.
struct Pos {
  const char* kot = "";
  const char* na1 = "Pozycja";
  int zrp = 0;
  double ilo = 1, ilk = 0, cen = 0;
  double wan = 0, wav = 0, wab = 0, krn = 0, krv = 0;
  int vat = 1;
  double vas = 23;
  char czo = '1';
  int tys = 1, tyz = 1, tyw = 5;
  char sta = 'N';
  char re3 = 'N';
};

class PositionsScreen : public goodstest::GoodsScreen {
 protected:
  void SetUp() override {
    GoodsScreen::SetUp();
    savedOptions_ = RegisterOptions;
    MainOptions.vatRate5 = 4;
    ASSERT_EQ(OpenPurchasesTable(0, 0), 0);
    ASSERT_EQ(OpenPurchaseItemsTable(0, 0), 0);
  }
  void TearDown() override {
    RegisterOptions = savedOptions_;
    GoodsScreen::TearDown();
  }
  static DbfField* D(const char* n) { return BoundField(&PurchasesBinding, n); }
  static DbfField* P(const char* n) { return BoundField(&PurchaseItemsBinding, n); }

  // Appends a document (REC = count + 1) and stays on it; its REC.
  long AddDoc(const Doc& d) {
    DbfTable* t = PurchasesBinding.table;
    long rec = d4reccount(t) + 1;
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_int(D("TYV"), d.tyv);
    f4assign_int(D("STM"), d.stm);
    f4assign_char(D("TTR"), d.ttr);
    f4assign(D("NRV"), d.nrv);
    f4assign(D("DAV"), d.dav);
    f4assign(D("DZK"), d.dav);
    const std::pair<const char*, double> amounts[] = {{"NET", d.net}, {"VAT", d.vat}, {"BRU", d.bru},
                                                      {"KRN", d.krn}, {"KRV", d.krv}, {"KVA", d.kva},
                                                      {"KKS", d.kks}};
    for (auto [n, v] : amounts) f4assign_double(D(n), v);
    f4assign(D("WAL"), d.wal);
    f4assign_int(D("TRY"), d.try_);
    f4assign_long(D("REC"), rec);
    EXPECT_EQ(d4append(t), 0);
    d4flush(t);
    return rec;
  }
  // Appends a position of document `rec`; its record number.
  int32_t AddPos(long rec, const Pos& p, int tyv = 1) {
    DbfTable* t = PurchaseItemsBinding.table;
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_int(P("TYV"), tyv);
    f4assign(P("KOT"), p.kot);
    f4assign(P("NA1"), p.na1);
    f4assign_int(P("ZRP"), p.zrp);
    const std::pair<const char*, double> amounts[] = {
        {"ILO", p.ilo}, {"ILK", p.ilk}, {"CEN", p.cen}, {"WAN", p.wan}, {"WAV", p.wav},
        {"WAB", p.wab}, {"KRN", p.krn}, {"KRV", p.krv}, {"VAS", p.vas}, {"KVA", 1}, {"KKS", 1}};
    for (auto [n, v] : amounts) f4assign_double(P(n), v);
    f4assign_int(P("VAT"), p.vat);
    f4assign_char(P("CZO"), p.czo);
    f4assign_int(P("TYS"), p.tys);
    f4assign_int(P("TYZ"), p.tyz);
    f4assign_int(P("TYW"), p.tyw);
    f4assign_char(P("STA"), p.sta);
    f4assign_char(P("RE3"), p.re3);
    f4assign_long(P("REK"), rec);
    f4assign_long(P("REC"), d4reccount(t) + 1);
    EXPECT_EQ(d4append(t), 0);
    d4flush(t);
    return d4recno(t);
  }
  // Stands on document `rec`.
  void GoDoc(long rec) { ASSERT_EQ(d4go(PurchasesBinding.table, static_cast<int32_t>(rec)), 0); }

  std::string ItemsFile() { return data + "/Q5ZAKE25.DBF"; }
  std::string DocsFile() { return data + "/Q5ZAKU25.DBF"; }
  // Live positions of a document (dbfread leaves deleted rows out).
  std::vector<std::string> PositionsOf(long rec, const std::string& fields) {
    std::vector<std::string> out;
    for (const std::string& row : DbfRows(ItemsFile(), "REK," + fields))
      if (row.substr(0, row.find('|')) == std::to_string(rec)) out.push_back(row.substr(row.find('|') + 1));
    return out;
  }

 private:
  RegisterOptionsRecord savedOptions_{};
};

}  // namespace postest
