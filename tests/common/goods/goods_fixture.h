// The goods catalogue on the headless console: the VAT module's screen
// fixture (its resources carry the catalogue's pages) over a firm of the
// working year 2025 with the rates of that year, the warehouse options of
// a new firm and an open goods table; and the helpers that add goods
// records and read them back.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/goods/goods_record.h"
#include "common/goods/stock_params.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/qstr.h"
#include "tests/modules/vat/vat_fixture.h"

namespace goodstest {

using namespace goods;

// One goods record as a test writes it (the rest of the record blank).
struct Item {
  std::string code;
  std::string name = "Towar";
  double ilo = 0, ilm = 0;
  double czn = 0, czb = 0;
  double csn = 0, csb = 0, cbn = 0, cbb = 0, ccn = 0, ccb = 0;
  int vzt = 1, vst = 1;
  double vzs = 23, vss = 23;
  char trc = 'T';
  double mra = 0, mrb = 0, mrc = 0;
  std::vector<std::string> more;  // NA2 ...
  int vatKind = 0;                // VZT and VST both, when set
  char sta = 'A';
};

class GoodsScreen : public vattest::VatScreen {
 protected:
  void SetUp() override {
    VatScreen::SetUp();
    open_envr_win();
    savedStock_ = StockParams;
    MainOptions.vatRates[0] = 23;
    MainOptions.vatRates[1] = 8;
    MainOptions.vatRates[2] = 5;
    MainOptions.vatRates[3] = 7;
    LumpSumRatesOfYear(2025, MainOptions.lumpSumRates);
    ASSERT_EQ(LoadStockParams(), 0);
    ASSERT_EQ(OpenGoodsTable(0), 0);
    t = GoodsBinding.table;
    ASSERT_NE(t, nullptr);
  }
  void TearDown() override {
    StockParams = savedStock_;
    VatScreen::TearDown();
  }
  // Appends an item; its record number.
  int32_t Add(const Item& item) {
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(G(kKod), item.code.c_str());
    f4assign(G(kNa1), item.name.c_str());
    for (std::size_t i = 0; i < item.more.size() && i < 5; ++i) f4assign(G(kNa2 + static_cast<int>(i)), item.more[i].c_str());
    f4assign_char(G(kSta), item.sta);
    f4assign_char(G(kTrc), item.trc);
    f4assign_char(G(kZna), ' ');
    f4assign_double(G(kIlo), item.ilo);
    f4assign_double(G(kIlm), item.ilm);
    int vzt = item.vatKind ? item.vatKind : item.vzt, vst = item.vatKind ? item.vatKind : item.vst;
    f4assign_int(G(kVzt), vzt);
    f4assign_int(G(kVst), vst);
    f4assign_double(G(kVzs), item.vzs);
    f4assign_double(G(kVss), item.vss);
    const std::pair<int, double> prices[] = {{kCzn, item.czn}, {kCzb, item.czb}, {kCsn, item.csn}, {kCsb, item.csb},
                                             {kCbn, item.cbn}, {kCbb, item.cbb}, {kCcn, item.ccn}, {kCcb, item.ccb},
                                             {kMra, item.mra}, {kMrb, item.mrb}, {kMrc, item.mrc}};
    for (auto [f, v] : prices) f4assign_double(G(f), v);
    f4assign_int(G(kRty), 1);
    f4assign_int(G(kRe2), 0);
    EXPECT_EQ(d4append(t), 0);
    d4flush(t);
    return d4recno(t);
  }
  // The record of a code read again from the file, standing on it.
  void Go(const std::string& code) {
    std::string key = maintest::Padded(code, 18);
    d4tag_select(t, GoodsBinding.tags[kTagCode]);
    ASSERT_EQ(d4seek(t, key.c_str()), 0) << code;
  }
  double Num(const std::string& code, int field) {
    Go(code);
    return f4double(G(field));
  }
  std::string Text(const std::string& code, int field) {
    Go(code);
    return std::string(f4ptr(G(field)), f4len(G(field)));
  }
  std::string GoodsFile() { return data + "/Q5TOWA25.DBF"; }

  DbfTable* t = nullptr;

 private:
  StockParamsRecord savedStock_{};
};

}  // namespace goodstest
