// The filters of the sales positions list on the headless console: the
// document kinds that exclude the pro forma item, "Zapamiętaj" with no
// item on, the lower VAT-date bound, and Esc in the window of a printout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "env/text/cp_literal.h"
#include "tests/modules/vat/totals/sales_totals_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salestotalstest;

class SalesFiltersTest : public SalesListScreen {
 protected:
  void TwoPositions() {
    salesregtest::Doc d;
    d.buyer = "Odbiorca Łukasz"_cp;
    Add(d, {{.wne = 10.25, .wav = 2.36, .wab = 12.61, .name = "Datowana"},
            {.wne = 20, .wav = 4.6, .wab = 24.6, .dav = "        ", .name = "Bez daty VAT"}});
    Unlock();
  }
  static void Down(int n) {
    for (int i = 0; i < n; ++i) Key(kKeyDown);
  }
};

// " Filtry ": FV on, then PF refused with the message; "Zapamiętaj" puts
// "FILTR !!!" on the list; the window again, FV off, "Zapamiętaj" with
// nothing on takes it away.
TEST_F(SalesFiltersTest, ProFormaWithOtherKindsIsRefusedAndAnEmptySetRemovesTheMark) {
  TwoPositions();
  OpenList();
  Key('f');
  Down(8);
  Key(kKeyEnter);  // FV
  Down(6);
  Key(kKeyEnter);  // PF
  Snap();
  Key(kKeyEnter);
  Key(kKeyF2);
  Snap();
  Key('f');
  Down(8);
  Key(kKeyEnter);  // FV off
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 3u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "Usuń filtrowanie pozostałych dokumentów.")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "FILTR !!!")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[2], "FILTR !!!")) << Snapshots()[2];
}

// "od daty VAT" keeps the positions from that date; one without a VAT
// date goes.
TEST_F(SalesFiltersTest, ALowerVatDateBoundDropsPositionsWithoutAVatDate) {
  TwoPositions();
  OpenList();
  Snap();
  Key('f');
  Key(kKeyEnter);
  for (char c : std::string("010125")) Key(c);
  Key(kKeyEnter);
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "Bez daty VAT")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Datowana")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[1], "Bez daty VAT")) << Snapshots()[1];
}

// Esc in the filter window of " Rejestr ", " Zestawienie rej. ",
// " Rejestr Marża " and " Suma " runs nothing.
TEST_F(SalesFiltersTest, EscInTheWindowRunsNoPrintout) {
  TwoPositions();
  for (char item : {'r', 'z', 'm'}) {
    OpenList();
    Key('r');
    Key(item);
    Key(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
  }
  OpenList();
  Key('a');
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Printed(), "");
  EXPECT_FALSE(Said("WYBIERZ DANE DO WYDRUKU")) << Screens();
  EXPECT_FALSE(Said("Czy sumować")) << Screens();
  for (const char* file : {"/Q5ESPP25.DBF", "/Q5ESZT25.DBF", "/Q5ESMA25.DBF"})
    EXPECT_FALSE(std::filesystem::exists(data + file)) << file;
}

}  // namespace
