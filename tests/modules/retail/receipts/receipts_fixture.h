// A firm folder of the retail module in 2026 (10-03-2026): receipt prefix
// "PA", suffix "26", items from net prices, goods lines booked on the
// stock; the goods KAWA (24.39 net at 23 %, 10 in stock) and the service
// USLUGA (100.00 net, kind 2 at 8 %); the receipt tables open.  A receipt
// is added through the register's keys.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/goods/goods_record.h"
#include "common/goods/stock_params.h"
#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/receipts/receipt_items.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "tests/modules/retail/retail_fixture.h"

namespace retailtest {

using uitest::Key;
using uitest::Type;

class ReceiptsFirm : public RetailScreen {
 protected:
  void SetUp() override {
    RetailScreen::SetUp();
    SetYear(2026, "20260310");
    open_envr_win();
    MainOptions.vatRates[0] = 23;
    MainOptions.vatRates[1] = 8;
    MainOptions.vatRates[2] = 5;
    ASSERT_EQ(LoadRegisterOptions(), 0);
    ASSERT_EQ(LoadStockParams(), 0);
    ASSERT_EQ(LoadRetailOptions(), 0);
    std::snprintf(RetailOptions.receiptPrefix, sizeof RetailOptions.receiptPrefix, "PA");
    std::snprintf(RetailOptions.receiptSuffix, sizeof RetailOptions.receiptSuffix, "26");
    RetailOptions.netItems = 'T';
    RetailOptions.updateGoodsQuantity = 'T';
    RetailOptions.startField = 2;
    Options();
    AddGoods("KAWA", "Kawa ziarnista", 24.39, 30.00, 1, 10);
    AddService("USLUGA", "Usługa serwisowa"_cp, 100.00, 108.00, 2);
    ResetItemCodeState();
    OpenReceiptTables();
  }
  void OpenReceiptTables() {
    for (auto open : {OpenAccountsTable, OpenReceiptInvoicesTable, OpenReceiptItemsTable, OpenReceiptsTable})
      ASSERT_EQ(open(0), 0);
  }
  void TearDown() override {
    goods::CloseStockUpdateWindow(0);
    RetailScreen::TearDown();
  }
  // The retail options stored as they stand.
  void Options() { ASSERT_EQ(SaveRetailOptions(), 0); }
  void AddGoods(const char* code, const char* name, double net, double gross, int kind, double stock,
                char state = 'A') {
    ASSERT_EQ(OpenGoodsTable(0), 0);
    DbfTable* g = GoodsBinding.table;
    ASSERT_EQ(d4append_start(g, 0), 0);
    d4blank(g);
    f4assign(goods::G(goods::kKod), code);
    f4assign(goods::G(goods::kNa1), name);
    f4assign(goods::G(goods::kJed), "kg");
    f4assign_char(goods::G(goods::kSta), state);
    f4assign_double(goods::G(goods::kIlo), stock);
    f4assign_double(goods::G(goods::kCsn), net);
    f4assign_double(goods::G(goods::kCsb), gross);
    f4assign_int(goods::G(goods::kVst), kind);
    ASSERT_EQ(d4append(g), 0);
    d4close(g);
    GoodsBinding.table = nullptr;
  }
  void AddService(const char* code, const char* name, double net, double gross, int kind) {
    ASSERT_EQ(OpenServicesTable(0), 0);
    DbfTable* t = ServicesBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(goods::S(goods::kSKod), code);
    f4assign(goods::S(goods::kSNa1), name);
    f4assign_char(goods::S(goods::kSSta), 'A');
    f4assign_double(goods::S(goods::kSCsn), net);
    f4assign_double(goods::S(goods::kSCsb), gross);
    f4assign_int(goods::S(goods::kSVts), kind);
    ASSERT_EQ(d4append(t), 0);
    d4close(t);
    ServicesBinding.table = nullptr;
  }
  // One line of an add: a code (goods, or a service when it starts with
  // "USL"), its quantity and discount.
  struct Line {
    const char* code;
    double quantity = 1;
    double discount = 0;
    bool typed = false;  // the code typed, else picked from its card file's list
  };
  // The keys of " Dopisz " of an ordinary receipt with the lines, each
  // saved with F2, then the remarks passed and the receipt saved with F2.
  void AddReceipt(const std::vector<Line>& lines, int kind = 1) {
    Key('d');
    if (kind == 2) Key(kKeyDown);
    Key(kKeyEnter);  // "DOPISZ PARAGON"
    for (const Line& l : lines) {
      const bool service = std::string(l.code).rfind("USL", 0) == 0;
      Key(kKeyDel);
      Type(std::to_string(static_cast<int>(l.quantity)));
      Key(kKeyEnter);
      if (l.typed) {
        Type(l.code);
      } else {
        Key(service ? kKeyF5 : kKeyF4);  // the card file's list
      }
      Key(kKeyEnter);  // the code: the line filled from the card
        Key(kKeyEnter);    // the price
      Key(kKeyDel);
      Type(std::to_string(static_cast<int>(l.discount)));
      Key(kKeyEnter);    // the discount
      Key(kKeyEnter);    // the kind's picker
        Key(kKeyF2);       // the line saved
        if (!service) Key(kKeyEnter);  // the stock report
    }
    Key(kKeyEsc);  // no further line
    Key(kKeyEsc);  // out of the lines
    Key(kKeyEnter);  // the remarks
    Key(kKeyF2);     // the receipt saved
  }
  // A receipt written straight into the table: "PA" .. "26" with its REC,
  // number and sale date, and the invoice of prefix "FR" numbered `invoice`
  // (type 9) when that is not 0.
  void PutReceipt(long rec, long number, const char* date, long invoice = 0) {
    DbfTable* t = ReceiptsTable();
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(ReceiptField("PRE"), "  PA");
    f4assign_long(ReceiptField("NRV"), number);
    f4assign(ReceiptField("POS"), "26");
    f4assign(ReceiptField("DSP"), date);
    f4assign_long(ReceiptField("REC"), rec);
    if (invoice) {
      f4assign_long(ReceiptField("TYF"), 9);
      f4assign(ReceiptField("PRF"), "  FR");
      f4assign_long(ReceiptField("NRF"), invoice);
    }
    ASSERT_EQ(d4append(t), 0);
  }
  // An item line of receipt `rek` (PA/`number`/26) written straight into
  // the table; the prices before a discount, the discount, the further name
  // lines and the summary-correction mark only when given.
  struct ItemRow {
    long rek, number;
    const char *date, *code, *name;
    int kind;
    double rate, quantity, net, vat, gross, netPrice = 0, grossPrice = 0;
    double listNet = 0, listGross = 0, discount = 0;
    const char* name2 = "";
    const char* name3 = "";
    char correction = 'N';
  };
  void PutItem(const ItemRow& i) {
    DbfTable* p = ItemsTable();
    ASSERT_EQ(d4append_start(p, 0), 0);
    d4blank(p);
    f4assign_long(ItemField("REK"), i.rek);
    f4assign(ItemField("PRE"), "  PA");
    f4assign_long(ItemField("NRV"), i.number);
    f4assign(ItemField("POS"), "26");
    f4assign(ItemField("DAV"), i.date);
    f4assign(ItemField("KOT"), i.code);
    f4assign(ItemField("NA1"), Utf8ToCodePage(i.name).c_str());
    f4assign(ItemField("NA2"), Utf8ToCodePage(i.name2).c_str());
    f4assign(ItemField("NA3"), Utf8ToCodePage(i.name3).c_str());
    f4assign_double(ItemField("CNB"), i.listNet);
    f4assign_double(ItemField("CBB"), i.listGross);
    f4assign_double(ItemField("RAS"), i.discount);
    f4assign_char(ItemField("ODC"), i.correction);
    f4assign(ItemField("JED"), "szt");
    f4assign_long(ItemField("VAT"), i.kind);
    f4assign_double(ItemField("VAS"), i.rate);
    f4assign_double(ItemField("ILO"), i.quantity);
    f4assign_double(ItemField("CNR"), i.netPrice);
    f4assign_double(ItemField("CBR"), i.grossPrice);
    f4assign_double(ItemField("WNE"), i.net);
    f4assign_double(ItemField("WAV"), i.vat);
    f4assign_double(ItemField("WAB"), i.gross);
    ASSERT_EQ(d4append(p), 0);
  }
  // The receipts of February 2026: PA/1 of 10-02 with the invoice FR/3
  // (Kawa ziarnista, goods KAWA, at 23 %, Chleb at 8 %, Przejazd at the taxi
  // rate of 4 %), PA/2 of 12-02 (Woda at 5 %) and PA/4 of 20-02 (an exempt
  // line and one of kind 6).
  void PutFebruaryReceipts() {
    MainOptions.vatRates[2] = 5;
    PutReceipt(1, 1, "20260210", 3);
    PutReceipt(2, 2, "20260212");
    PutReceipt(3, 4, "20260220");
    const ItemRow items[] = {
        {1, 1, "20260210", "KAWA", "Kawa ziarnista", 1, 23, 2, 40.00, 9.20, 49.20, 20.00, 24.60},
        {1, 1, "20260210", "", "Chleb", 2, 8, 3, 12.00, 0.96, 12.96, 4.00, 4.32},
        {1, 1, "20260210", "", "Przejazd", 12, 4, 1, 50.00, 2.00, 52.00, 50.00, 52.00},
        {2, 2, "20260212", "", "Woda", 8, 5, 6, 14.23, 0.71, 14.94, 2.37, 2.49},
        {3, 4, "20260220", "", "Usługa zwolniona", 4, 0, 1, 30.00, 0, 30.00, 30.00, 30.00},
        {3, 4, "20260220", "", "Bilet", 6, 0, 1, 10.00, 0, 10.00, 10.00, 10.00},
    };
    for (const ItemRow& i : items) PutItem(i);
    d4flush_files(s);
  }
  std::vector<std::string> Receipts(const char* fields) { return Rows("Q5PARA26.DBF", fields); }
  std::vector<std::string> Items(const char* fields) { return Rows("Q5PARE26.DBF", fields); }
  std::vector<std::string> Stock() { return Rows("Q5TOWA26.DBF", "KOD,ILO"); }
};

}  // namespace retailtest
