// The receipt register on the headless console: a receipt added with a
// goods line and a service line (values, numbering and stock read back by
// dbfread), changed, deleted, and the refusals that write nothing.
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
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/text/cp_literal.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/receipts/receipt_register.h"
#include "tests/modules/retail/receipts/receipts_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

using ReceiptRegisterTest = retailtest::ReceiptsFirm;

TEST_F(ReceiptRegisterTest, AReceiptOfAGoodsAndAServiceLine) {
  AddReceipt({{"KAWA", 2, 0, true}, {"USLUGA", 1, 10}});
  Key(kKeyEsc);  // the next receipt given up
  Key(kKeyEsc);  // out of the register
  RunScreen([] { ReceiptRegister(); });
  EXPECT_EQ(Receipts("PRE,NRV,POS,DSP,NET,VAT,BRU,ZAP,OP,TRY,WYD,STA,AKT,REC"),
            (std::vector<std::string>{"  PA|1|26|2026-03-10|138.78|18.42|157.2|157.2|NIE|1|N|N|0|1"}))
      << AllShots();
  EXPECT_EQ(Items("KOT,REK,NRV,DAV,ILO,CNR,WNE,WAV,WAB,CBR,CBB,VAT,VAS,STA,ZRP"),
            (std::vector<std::string>{"KAWA|1|1|2026-03-10|2.0|24.39|48.78|11.22|60.0|30.0|30.0|1|23.0|T|1",
                                      "USLUGA|1|1|2026-03-10|1.0|90.0|90.0|7.2|97.2|97.2|108.0|2|8.0|N|2"}));
  EXPECT_EQ(Stock(), (std::vector<std::string>{"KAWA|8.0"}));
}

// " Pozycje ": KAWA's quantity 2 -> 3 takes one more from the stock and
// the totals follow; " Usuń " gives the stock back and leaves no line.  A
// second receipt of the prefix gets the next number and record id.
TEST_F(ReceiptRegisterTest, ChangingTheLinesAndDeletingTheReceiptMoveTheStock) {
  AddReceipt({{"KAWA", 2}, {"USLUGA", 1, 10}});
  Key(kKeyEsc);    // the next receipt given up
  Key('m');
  Key('p');        // " Modyfikuj " / " Pozycje "
  Key('m');        // the first line changed
  Key(kKeyDel);
  Type("3");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEnter);  // the stock report
  Key(kKeyEsc);    // out of the lines
  Key(kKeyEsc);    // out of " Modyfikuj "
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  EXPECT_EQ(Stock(), (std::vector<std::string>{"KAWA|7.0"})) << AllShots();
  EXPECT_EQ(Receipts("NRV,NET,VAT,BRU,ZAP,AKT"), (std::vector<std::string>{"1|163.17|24.03|187.2|187.2|0"}));
  EXPECT_EQ(Items("KOT,ILO,WNE,STA"), (std::vector<std::string>{"KAWA|3.0|73.17|T", "USLUGA|1.0|90.0|N"}));

  AddReceipt({{"KAWA", 1}});
  Key(kKeyEsc);
  Key('m');
  Key('u');
  Key('p');        // " Modyfikuj " / " Usuń " / " Paragon "
  Key('t');        // "Czy usunąć pozycję ?"
  Key(kKeyEnter);  // the stock report
  Key(kKeyEsc);    // out of " Usuń "
  Key(kKeyEsc);    // out of " Modyfikuj "
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  // The second receipt got number 2 and id 2; the deleted one (the last
  // shown) is gone with its line and its stock.
  EXPECT_EQ(Receipts("NRV,REC"), (std::vector<std::string>{"1|1"})) << AllShots();
  EXPECT_EQ(Stock(), (std::vector<std::string>{"KAWA|7.0"}));
  EXPECT_EQ(Items("KOT,ILO,REK"), (std::vector<std::string>{"KAWA|3.0|1", "USLUGA|1.0|1"}));
}

// "2. MARŻA": a margin receipt whose coded lines all end with kind 14 at 0 %.
TEST_F(ReceiptRegisterTest, AMarginReceiptSellsEveryCodedLineAtTheMarginKind) {
  AddReceipt({{"KAWA", 1}}, 2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  EXPECT_EQ(Receipts("NRV,STA,NET,VAT,BRU"), (std::vector<std::string>{"1|T|24.39|0.0|24.39"})) << AllShots();
  EXPECT_EQ(Items("KOT,VAT,VAS,WNE,WAV,WAB"), (std::vector<std::string>{"KAWA|14|0.0|24.39|0.0|24.39"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Refusals: each shows its message, and no receipt stays (nor a line, and
// the stock is whole).
TEST_F(ReceiptRegisterTest, RefusedValuesLeaveNothingWritten) {
  AddGoods("ZAKAZ", "Towar poza VAT", 10, 10, 7, 5);
  AddGoods("STARY", "Towar wycofany", 10, 12.3, 1, 5, 'N');
  AddGoods("BRAK", "Towar bez zapasu", 10, 12.3, 1, 0);
  struct Case {
    const char* what;
    const char* message;
    void (*keys)();
    char blockSales = 'N';
  } cases[] = {
      {"goods of kind 7", "Zabroniony typ stawki VAT",
       [] {
         Type("ZAKAZ");
         Key(kKeyEnter);
       }},
      {"inactive goods", "Towar nieaktywny, nie można sprzedać !",
       [] {
         Type("STARY");
         Key(kKeyEnter);
       }},
      {"no stock", "Zerowa ilość towaru w magazynie.",
       [] {
         Type("BRAK");
         Key(kKeyEnter);
       },
       'T'},
      {"unknown service", "Niezdefiniowany kod pozycji!",
       [] {
         Key(kKeyF5);     // a service picked: typed codes are services' now
         Key(kKeyEnter);
         Key(kKeyF2);
         Key(kKeyEnter);  // the next line's quantity
         Type("XYZ");     // and its code
         Key(kKeyEnter);
       }},
      {"zero value", "Zerowa wartość towaru.",
       [] {
         Key(kKeyEnter);  // no code: a free item
         Type("Drobiazg");
         Key(kKeyF2);     // its value 0
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetItemCodeState();
    RegisterOptions.blockSaleWithoutStock = c.blockSales;
    uitest::Snapshots().clear();
    Key('d');
    Key(kKeyEnter);  // "DOPISZ PARAGON"
    Key(kKeyEnter);  // the quantity
    c.keys();
    Snap();
    Key(kKeyEnter);  // the message
    // Out of the line, the lines, the receipt and the register, with Esc to
    // spare.
    for (int i = 0; i < 8; ++i) Key(kKeyEsc);
    ReceiptRegister();
    platform::HeadlessClearScript();
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_TRUE(Shows(Snapshots()[0], c.message)) << AllShots();
    EXPECT_TRUE(Receipts("NRV").empty()) << AllShots();
    EXPECT_TRUE(Items("KOT").empty());
  }
  EXPECT_EQ(Stock(), (std::vector<std::string>{"KAWA|10.0", "ZAKAZ|5.0", "STARY|5.0", "BRAK|0.0"}));
}

// A receipt left without lines is not kept; Esc in the receipt's screen
// takes the receipt away with its lines and gives their stock back; a
// wrong buyer NIP keeps the cursor in its field.
TEST_F(ReceiptRegisterTest, AnEmptyOrAbandonedReceiptLeavesNoRow) {
  Key('d');
  Key(kKeyEnter);
  Key(kKeyEsc);    // no line
  Key(kKeyEsc);    // out of the lines: the empty receipt goes
  Key('d');
  Key(kKeyEnter);
  Key(kKeyDel);
  Type("2");
  Key(kKeyEnter);
  Key(kKeyF4);
  Key(kKeyEnter);  // KAWA from the list
  Key(kKeyF2);
  Key(kKeyEnter);  // the stock report
  Key(kKeyEsc);
  Key(kKeyEsc);    // out of the lines
  Key(kKeyEnter);  // the remarks
  Type("5260250275");
  Key(kKeyEnter);
  Snap();          // "Błędny NIP !"
  Key(kKeyEnter);
  Key(kKeyEsc);    // the receipt given up
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(Shows(Snapshots()[0], "Błędny NIP !")) << Snapshots()[0];
  EXPECT_TRUE(Receipts("NRV").empty()) << AllShots();
  EXPECT_TRUE(Items("KOT").empty());
  EXPECT_EQ(Stock(), (std::vector<std::string>{"KAWA|10.0"}));
}

// The system date of another year than the working one refuses the add.
TEST_F(ReceiptRegisterTest, TheSystemDateOfAnotherYearRefusesTheAdd) {
  std::snprintf(env->workingDate, sizeof env->workingDate, "%s", "20270102");
  Key('d');
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(Shows(Snapshots()[0], "Data systemowa różna od roku rozrachunkwego.")) << Snapshots()[0];
  EXPECT_TRUE(Receipts("NRV").empty());
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Ctrl+P: the payment of the receipt's invoice adds to KZA and marks it
// paid once it covers the gross; a receipt without invoice is refused.
TEST_F(ReceiptRegisterTest, PaymentsOfTheReceiptsInvoice) {
  AddReceipt({{"KAWA", 2, 0, true}, {"USLUGA", 1, 10}});
  Key(kKeyEsc);
  Key(16);         // Ctrl+P without an invoice
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(Shows(Snapshots()[0], "Brak zdefiniowanego dokumentu VAT !")) << Snapshots()[0];
  // The invoice issued for the receipt.
  DbfTable* t = ReceiptsTable();
  ASSERT_EQ(d4go(t, 1), 0);
  f4assign_long(ReceiptField("TYF"), 9);
  ASSERT_EQ(d4write(t, 1), 0);
  DbfTable* v = InvoicesTable();
  ASSERT_EQ(d4append_start(v, 0), 0);
  d4blank(v);
  f4assign_long(InvoiceField("REK"), 1);
  f4assign(InvoiceField("NA1"), "Nabywca");
  f4assign_char(InvoiceField("ZAP"), 'N');
  ASSERT_EQ(d4append(v), 0);
  d4flush(v);
  d4flush(t);
  Snapshots().clear();
  for (const char* amount : {"100", "57.20"}) {
    Key(16);
    Snap();
    Key(kKeyDel);
    Type(amount);
    Key(kKeyEnter);
    Key(kKeyEnter);  // the description
  }
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  // The amount due, proposed as the amount paid.
  EXPECT_TRUE(Shows(Snapshots()[0], "leżna  :       157.20")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Wpłacana :       157.20")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "leżna  :        57.20")) << Snapshots()[1];
  EXPECT_EQ(Rows("Q5PARO26.DBF", "REK,KZA,ZAP"), (std::vector<std::string>{"1|157.2|T"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// While a receipt is being added its header is already in the table,
// marked faulty (AKT 1) and not numbered; the save numbers it and marks it
// complete.
class ReceiptBeingAdded : public ReceiptRegisterTest {
 protected:
  // Bound to a key of the script: the receipts table read by dbfread then.
  static int LookAtTheTable(int, int) {
    self->during = self->Receipts("NRV,AKT");
    return 0;
  }
  static ReceiptBeingAdded* self;
  std::vector<std::string> during;
};
ReceiptBeingAdded* ReceiptBeingAdded::self = nullptr;

TEST_F(ReceiptBeingAdded, IsMarkedUntilItIsSaved) {
  self = this;
  g4set_key_to(0x7100, LookAtTheTable);
  Key('d');
  Key(kKeyEnter);
  Key(kKeyEnter);  // the quantity 1
  Key(kKeyF4);
  Key(kKeyEnter);  // KAWA
  Key(kKeyF2);
  Key(kKeyEnter);  // the stock report
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(0x7100);     // in the receipt's screen
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  g4set_key_to(0x7100, nullptr);
  EXPECT_EQ(during, (std::vector<std::string>{"0|1"}));
  EXPECT_EQ(Receipts("NRV,AKT"), (std::vector<std::string>{"1|0"}));
}

// " Numer ": a number another receipt holds is refused ("Podany numer już
// istnieje!") and the window asks again; the receipt's own number and a
// free one are taken, its lines follow.
TEST_F(ReceiptRegisterTest, ANumberTakenByAnotherReceiptIsRefused) {
  AddReceipt({{"KAWA", 1, 0, true}});
  AddReceipt({{"KAWA", 1}});
  Key(kKeyEsc);
  Key('m');
  Key('n');
  Key('p');        // " Modyfikuj " / " Numer " / " Paragon " of the last receipt (2)
  Key(kKeyEnter);  // the prefix
  Key(kKeyDel);
  uitest::Type("1");
  Key(kKeyEnter);
  Key(kKeyEnter);  // the suffix: the number 1 is the other receipt's
  Snap();
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyDel);
  uitest::Type("5");
  Key(kKeyEnter);
  Key(kKeyEnter);  // 5 is free
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(Shows(Snapshots()[0], "Podany numer już istnieje!")) << Snapshots()[0];
  EXPECT_EQ(Receipts("NRV,REC"), (std::vector<std::string>{"1|1", "5|2"})) << AllShots();
  EXPECT_EQ(Items("NRV,REK"), (std::vector<std::string>{"1|1", "5|2"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Alt+O with the markings in use: the goods-and-services marks of the
// receipt's invoice, from the sixteenth character of its RE1; a receipt
// without invoice is told so.
TEST_F(ReceiptRegisterTest, AltOEditsTheMarksOfTheReceiptsInvoice) {
  RegisterOptions.procedureAndGoodsMarks = 'T';
  AddReceipt({{"KAWA", 1, 0, true}});
  Key(kKeyEsc);
  Key(0x1800);     // Alt+O without an invoice
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(Shows(Snapshots()[0], "Brak faktury.")) << Snapshots()[0];
  DbfTable* v = InvoicesTable();
  ASSERT_EQ(d4append_start(v, 0), 0);
  d4blank(v);
  f4assign_long(InvoiceField("REK"), 1);
  ASSERT_EQ(d4append(v), 0);
  d4flush(v);
  Snapshots().clear();
  Key(0x1800);
  Snap();
  Key(kKeyEsc);    // the marks window left
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(Shows(Snapshots()[0], "OZNACZENIA TOWARÓW I USŁUG (GTU)")) << Snapshots()[0];
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The goods list of a line shows the prices of the level in use; F7 moves
// to the next level (A, B, C) and shows the list again.
TEST_F(ReceiptRegisterTest, F7MovesTheGoodsListToTheNextPriceLevel) {
  Key('d');
  Key(kKeyEnter);  // "DOPISZ PARAGON"
  Key(kKeyEnter);  // the quantity
  Key(kKeyF4);     // the goods list
  Snap();
  Key(0x4100);     // F7
  Snap();
  Key(0x4100);
  Snap();
  for (int i = 0; i < 8; ++i) Key(kKeyEsc);
  ReceiptRegister();
  platform::HeadlessClearScript();
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  // KAWA's price A is 24.39 net; it has no price B or C.
  EXPECT_TRUE(Shows(Snapshots()[0], "24.3900")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[1], "24.3900")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "KAWA")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[2], "24.3900")) << Snapshots()[2];
  EXPECT_TRUE(Receipts("NRV").empty());
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// With accounts in use and the register's markings on, a coded line takes
// the sales account and the GTU code of its card: the window shows the
// account's number and name and the code's text, and the line stores them.
// An account number the table lacks keeps the cursor in the field until a
// number of the table is typed; "e. BRAK" is stored as 0.
TEST_F(ReceiptRegisterTest, ALineTakesTheAccountAndTheGtuCodeOfItsCard) {
  RetailOptions.useAccounts = 'T';
  Options();
  const char savedMarks = RegisterOptions.procedureAndGoodsMarks;
  RegisterOptions.procedureAndGoodsMarks = 'T';
  {
    DbfTable* a = AccountsBinding.table;
    ASSERT_EQ(d4append_start(a, 0), 0);
    d4blank(a);
    f4assign(AccountsBinding.fields[1], "730-0001");
    f4assign(AccountsBinding.fields[0], Utf8ToCodePage("Sprzedaż towarów").c_str());
    f4assign_long(AccountsBinding.fields[7], 3);
    ASSERT_EQ(d4append(a), 0);
    ASSERT_EQ(d4flush(a), 0);
  }
  {
    ASSERT_EQ(OpenGoodsTable(0), 0);
    DbfTable* g = GoodsBinding.table;
    ASSERT_EQ(d4go(g, 1), 0);
    f4assign_long(goods::G(goods::kKos), 3);
    f4assign_long(goods::G(goods::kRe2), 6);
    ASSERT_EQ(d4write(g, 1), 0);
    d4close(g);
    GoodsBinding.table = nullptr;
  }
  Key('d');
  Key(kKeyEnter);  // "DOPISZ PARAGON"
  // KAWA from its card: the account and the code follow the card.
  Key(kKeyDel);
  Type("2");
  Key(kKeyEnter);
  Key(kKeyF4);
  Key(kKeyEnter);
  Key(kKeyEnter);  // the price
  Key(kKeyEnter);  // the discount
  Key(kKeyEnter);  // the kind's picker
  Snap();
  Key(kKeyF2);
  Key(kKeyEnter);  // the stock report
  // USLUGA: no account on its card; an unknown number typed is refused.
  Key(kKeyDel);
  Type("1");
  Key(kKeyEnter);
  Key(kKeyF5);
  Key(kKeyEnter);
  for (int i = 0; i < 6; ++i) Key(kKeyEnter);  // price, discount, kind, net price, VAT, value
  Type("9999999");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the message
  Type("7300001");  // the number typed again, now one of the table
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);  // no further line
  Key(kKeyEsc);  // out of the lines
  Key(kKeyEnter);  // the remarks
  Key(kKeyF2);     // the receipt saved
  Key(kKeyEsc);    // the next receipt given up
  Key(kKeyEsc);    // out of the register
  RunScreen([] { ReceiptRegister(); });
  RegisterOptions.procedureAndGoodsMarks = savedMarks;
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "730-0001")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Sprzedaż towarów")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "6. urządzenia i materiały elektroniczne")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Niezdefiniowany numer konta!")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "Sprzedaż towarów")) << Snapshots()[2];
  EXPECT_EQ(Items("KOT,KON,RE2"), (std::vector<std::string>{"KAWA|3|6.0", "USLUGA|3|0.0"})) << AllShots();
}

}  // namespace
