// The preparation of a VIU-DO return from the OSS register: the amounts of
// the quarter's supplies per state in euro (a pound rate asked once and
// kept), the same amounts when the return is added again, the rate window
// that takes any positive rate, and Esc in it that leaves everything as it
// was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/tax/viudo/viudo_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Type;
using Strings = std::vector<std::string>;

class ViuDoReturn : public viudotest::ViuDoFirm {
 protected:
  // " Dopisz " of the list for the quarter (the proposed one when null)
  // and a submission.
  void AddKeys(const char* quarter = nullptr) {
    Key('d');
    if (quarter) Type(quarter);
    Key(kKeyEnter);  // the quarter; the purpose's list opens
    Key(kKeyEnter);  // "1. ZŁOŻENIE" ends the dialog
  }
  Strings Rates() { return DbfRows(Common() + "/Q5EBCEUR.DBF", "ROK,KWA,WAL,KUR"); }
};

// The example quarter: DE 190, FR 100 and XI 200 (850 GBP at 0.85 GBP a
// euro) make 490 to pay; a June row does not count.  The second " Dopisz "
// proposes the fourth quarter; typed 3, it builds the same return anew
// without asking the rate.
TEST_F(ViuDoReturn, TheThirdQuarterGivesTheStatesAmountsAndTheSameOnASecondAdd) {
  ThirdQuarter();
  AddOss({{6, "DE", "NIEMCY", 1, 19, 5000, "EUR"}});
  AddKeys();
  Type("0.85");
  Key(kKeyEnter);
  Key(kKeyEnter);  // "Aktualizacja ewidencji VAT-VIU zakończona."
  Key(kKeyEsc);    // no export
  Key('d');
  uitest::Snap();  // the quarter after the last return's is proposed
  Type("3");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key('T');        // "Deklaracja już jest ! Czy chcesz ją zmodyfikować ?"
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);    // the list
  RunScreen([] { ViuDoList(); });
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_TRUE(Has(uitest::Snapshots().front(), "Kwartał:  4")) << uitest::Snapshots().front();
  const std::string totals = "3|1|390.0|100.0|490.0|490.0|190.0|100.0|200.0";
  EXPECT_EQ(Returns("KWA,CEL,VTO,VUS,RVA,KWO,DEV,FRV,XIV"), Strings{totals});
  EXPECT_EQ(Rows("REK,TYD,KKR,ROD,STA,POD,VAT"),
            (Strings{"1|1|DE|1|19.0|1000.0|190.0", "1|1|FR|2|20.0|500.0|100.0", "1|1|XI|1|20.0|1000.0|200.0"}));
  EXPECT_EQ(Rates(), Strings{"2025|3|GBP|0.85"});
}

// Any positive rate is taken (the pound and the franc cost less than a
// euro); 0 is refused; Esc gives 0.
TEST_F(ViuDoReturn, TheRateWindowTakesAnyPositiveRate) {
  struct Case {
    const char* typed;
    double rate;
    bool refused;
  } cases[] = {{"0.85", 0.85, false}, {"0,93721", 0.93721, false}, {"4.2615", 4.2615, false}, {"0", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(c.typed);
    Key(kKeyEnter);
    if (c.refused) {
      uitest::Snap();
      Key(kKeyEnter);  // the refusal
      Key(kKeyEsc);    // the window
    }
    double rate = -1;
    RunScreen([&] { rate = AskEurRate(2025, 3, "CHF"); });
    EXPECT_DOUBLE_EQ(rate, c.rate);
    if (c.refused) {
      ASSERT_FALSE(uitest::Snapshots().empty());
      EXPECT_TRUE(Has(uitest::Snapshots().back(), "Zły kurs dla CHF! Wprowadź prawidłowy."))
          << uitest::Snapshots().back();
    }
  }
  Key(kKeyEsc);
  double rate = -1;
  RunScreen([&] { rate = AskEurRate(2025, 3, "CHF"); });
  EXPECT_EQ(rate, 0);
}

// A franc row added to a prepared quarter: Esc in its rate window leaves
// the return, its rows and the rates as they were.
TEST_F(ViuDoReturn, EscInTheRateWindowLeavesTheReturnAsItWas) {
  ThirdQuarter();
  AddRate(3, "GBP", 0.85);
  const long record = NewReturn(3);
  const std::string shots = Answering({kKeyEnter}, [&] { EXPECT_EQ(PrepareViuDo(0, record), 0); });
  ASSERT_TRUE(Has(shots, "Aktualizacja ewidencji VAT-VIU zakończona.")) << shots;
  const Strings before = Returns("KWO,DAW,INF");
  const Strings rows = Rows("KKR,POD,VAT");
  AddOss({{9, "AT", "AUSTRIA", 1, 20, 400, "CHF"}});
  Key(kKeyEsc);
  int rc = 0;
  RunScreen([&] { rc = PrepareViuDo(1, record); });
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(Returns("KWO,DAW,INF"), before);
  EXPECT_EQ(Rows("KKR,POD,VAT"), rows);
  EXPECT_EQ(Rates(), Strings{"2025|3|GBP|0.85"});
}

// A return whose receipt was fetched is not prepared again: " Dopisz " of
// its quarter shows the refusal and goes back to the quarter's dialog.
TEST_F(ViuDoReturn, AReturnWithItsReceiptIsNotPreparedAgain) {
  ThirdQuarter();
  AddRate(3, "GBP", 0.85);
  const long record = NewReturn(3);
  ASSERT_EQ(d4go(ViuDoBinding.table, static_cast<int32_t>(record)), 0);
  vat7test::Set(ViuDoBinding, "UPO", "T");
  vat7test::Set(ViuDoBinding, "KWO", 12.5);
  ASSERT_EQ(d4write(ViuDoBinding.table, static_cast<int32_t>(record)), 0);
  AddKeys("3");
  uitest::Snap();
  Key(kKeyEnter);  // the refusal
  Key(kKeyEsc);    // the quarter's dialog again
  Key(kKeyEsc);    // the list
  RunScreen([] { ViuDoList(); });
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_TRUE(Has(uitest::Snapshots().back(), "Deklaracja już jest i pobrano UPO !")) << uitest::Snapshots().back();
  EXPECT_EQ(Returns("KWA,KWO,UPO"), Strings{"3|12.5|T"});
  EXPECT_TRUE(Rows("KKR").empty());
}

// " Szczegóły " lists the prepared rows: the country 15 wide, the kind of
// supply, the rate and the VAT.
TEST_F(ViuDoReturn, TheDetailsListShowsThePreparedRows) {
  ThirdQuarter();
  AddRate(3, "GBP", 0.85);
  const long record = NewReturn(3);
  Answering({kKeyEnter}, [&] { EXPECT_EQ(PrepareViuDo(0, record), 0); });
  Key('s');
  uitest::Snap();
  Key(kKeyEsc);  // the details
  Key(kKeyEsc);  // the list
  RunScreen([] { ViuDoList(); });
  ASSERT_FALSE(uitest::Snapshots().empty());
  const std::string& shot = uitest::Snapshots().back();
  EXPECT_TRUE(Has(shot, "kw│cel│     kraj      │dostawa│stawka│")) << shot;
  EXPECT_TRUE(Has(shot, " 3│  Z│IRLANDIA PŁN   │ TOWAR │  20.0│      200.00│")) << shot;
  EXPECT_TRUE(Has(shot, " 3│  Z│FRANCJA        │ USŁUGA│  20.0│      100.00│")) << shot;
}

}  // namespace
