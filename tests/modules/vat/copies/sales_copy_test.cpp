// Ctrl+C and " Koryguj " of the sales register on the headless console: the
// copy numbered next under the locks, unpaid, issued by the register's
// issuer, its positions re-keyed; the correction of kind 3 naming its
// source, its positions' after-correction values equal to those before;
// the documents that are not copied; two stations copying at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "modules/vat/copies/sales_copy.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salespostingtest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kCtrlC = 3;
constexpr int kCopiesPerStation = 8;

class SalesCopyTest : public SalesPostingScreen {
 protected:
  // An FV of two positions, paid and posted, issued on 5 March.
  long AddPaidInvoice(int number) {
    Doc fv;
    fv.number = number;
    fv.daw = fv.das = fv.dav = "20250305";
    fv.zap = 'T';
    fv.posted = "20250306";
    fv.paid = 123 + 24.6;
    return AddSale(fv, {{100, 1}, {20, 2}});
  }
};

TEST_F(SalesCopyTest, CopyIsNumberedNextUnpaidAndItsPositionsFollowIt) {
  Doc other;
  other.number = 2;
  other.daw = other.das = other.dav = "20250301";  // before it in the list
  AddSale(other, {{10, 1}});
  AddPaidInvoice(3);
  Key(kCtrlC);
  Snap();
  Type("120325");
  Key(kKeyEnter);  // the date: copied
  Snap();
  Key(kKeyEsc);    // the copy's form
  Key(kKeyEsc);    // the register
  RunRegister();
  EXPECT_TRUE(Shows(Snapshots()[0], "Podaj datę wystawienia: 10-03/25")) << Screens();
  std::vector<std::string> docs = Rows(DocsFile(), "REC,TYV,NRV,DAW,DAS,DAV,ZAP,KZA,DZA,WYS,BRU");
  ASSERT_EQ(docs.size(), 3u) << Screens();
  EXPECT_EQ(docs[2], "3|1|4|2025-03-12|2025-03-12|2025-03-12|N|0.0|None|Jan Kowalski|147.6");
  std::vector<std::string> items = Rows(ItemsFile(), "REK,REC,TYV,NRV,DAW,WNE,STA");
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[3], "3|4|1|4|2025-03-12|100.0|N");
  EXPECT_EQ(items[4], "3|5|1|4|2025-03-12|20.0|N");
  EXPECT_EQ(items[1], "2|2|1|None|None|100.0|N");  // the source's stay as they were
}

TEST_F(SalesCopyTest, CorrectionStartsAsKindThreeNamingItsSource) {
  AddPaidInvoice(3);
  Key('m');
  Key('k');        // " Koryguj "
  Snap();
  Key(kKeyEnter);  // today's date
  Key(kKeyEsc);    // the correction's form
  Key(kKeyEsc);
  RunRegister();
  std::vector<std::string> docs = Rows(DocsFile(), "TYV,NRV,NUK,DAK,DAS,TYM,NET,VAT,BRU,ZAP");
  ASSERT_EQ(docs.size(), 2u) << Screens();
  EXPECT_EQ(docs[1], "3|1|3|2025-03-05|2025-03-05|1|0.0|0.0|0.0|N");
  std::vector<std::string> items = Rows(ItemsFile(), "REK,TYV,ILO,WNE,WAV,WAB,VAS,KILO,KWNE,KWAV,KWAB,KVAS,ILK,KRN,KRV");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[2], "2|3|1.0|100.0|23.0|123.0|23.0|1.0|100.0|23.0|123.0|23.0|0.0|0.0|0.0");
  EXPECT_EQ(items[3], "2|3|1.0|20.0|4.6|24.6|23.0|1.0|20.0|4.6|24.6|23.0|0.0|0.0|0.0");
}

// Without automatic numbering the window asks for the number, proposing
// the next one, above the issue date; a source numbered by a free text asks
// for a free text.
TEST_F(SalesCopyTest, TypedNumbersAreAskedAboveTheDate) {
  RegisterOptions.autoNumberSales = 'N';
  AddPaidInvoice(3);
  Key(kCtrlC);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  const std::string& window = Snapshots().at(0);
  ASSERT_TRUE(Shows(window, "Podaj numer dokumentu:")) << Screens();
  EXPECT_LT(window.find("Podaj numer dokumentu:"), window.find("Podaj datę wystawienia:")) << Screens();
  GoDoc(1);
  SdSetChar(kSdRE4, 'N');
  SdSetText(kSdOSM, "FA-12");
  ASSERT_EQ(d4write(SalesTable(), 1), 0);
  Snapshots().clear();
  Key(kCtrlC);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  const std::string& free = Snapshots().at(0);
  ASSERT_TRUE(Shows(free, "Nr dokumentu:")) << Screens();
  EXPECT_LT(free.find("Nr dokumentu:"), free.find("Data wystawienia:")) << Screens();
  EXPECT_EQ(Rows(DocsFile(), "REC").size(), 1u);
}

TEST_F(SalesCopyTest, KindsAndDocumentsThatAreNotCopied) {
  // The kind of a copy and of a correction.
  struct KindCase {
    int kind, copy, correction;
  };
  const KindCase kinds[] = {{kSaleFV, kSaleFV, kSaleFK}, {kSaleRA, kSaleRA, kSaleRK}, {kSalePF, kSalePF, 0},
                            {kSaleMP, kSaleMP, kSaleFK}, {kSaleFM, kSaleFM, kSaleFK}, {kSaleFZ, kSaleFZ, kSaleFK},
                            {kSaleBR, kSaleBR, 0},       {kSaleFK, kSaleFK, 0}};
  for (const KindCase& c : kinds) {
    EXPECT_EQ(SalesCopyKind(c.kind, 0), c.copy) << c.kind;
    EXPECT_EQ(SalesCopyKind(c.kind, 1), c.correction) << c.kind;
  }
  // An invoice settling advances (AKT 1) is not copied; a pro forma is not
  // corrected; a document without positions gives " Brak pozycji !".
  Doc settled;
  settled.akt = 1;
  AddSale(settled, {{10, 1}});
  Key(kCtrlC);
  Snap();
  Key(kKeyEsc);
  RunRegister();
  EXPECT_FALSE(Said("Podaj datę wystawienia:")) << Screens();
  Doc empty;
  empty.number = 2;
  AddDoc(empty);
  GoDoc(2);
  Snapshots().clear();
  Key(kCtrlC);
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Brak pozycji !")) << Screens();
  EXPECT_EQ(Rows(DocsFile(), "REC").size(), 2u);
}

// ---- two stations ----------------------------------------------------------------------------

void CopyScript() {
  for (int i = 0; i < kCopiesPerStation; ++i) {
    Key(kCtrlC);
    Key(kKeyEnter);  // the date
    Key(kKeyEsc);    // the copy's form
  }
  Key(kKeyEsc);
}

TEST_F(SalesCopyTest, DISABLED_CopyStation) {
  RunAsOtherStation([] {
    GoDoc(1);
    CopyScript();
  });
}

// Both stations copy the first invoice again and again: every copy gets a
// number of its own.
TEST_F(SalesCopyTest, TwoStationsCopyingAtOnceGiveDistinctNumbers) {
  WorkIn(Top());
  AddPaidInvoice(1);
  RunWithOtherStation("SalesCopyTest.DISABLED_CopyStation", [] {
    GoDoc(1);
    CopyScript();
  });
  std::vector<std::string> numbers = Rows(DocsFile(), "NRV");
  ASSERT_EQ(numbers.size(), 1u + 2 * kCopiesPerStation) << stationtest::OtherOutput(Top());
  std::set<std::string> distinct(numbers.begin(), numbers.end());
  EXPECT_EQ(distinct.size(), numbers.size());
}

}  // namespace
