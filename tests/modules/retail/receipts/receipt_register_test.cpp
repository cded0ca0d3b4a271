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
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/receipts/receipt_register.h"
#include "tests/modules/retail/receipts/receipts_fixture.h"

namespace {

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
