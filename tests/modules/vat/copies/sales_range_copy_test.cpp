// Menu / " Kopiuj " of the sales register on the headless console: the
// invoices of a period copied to a new date with free-text numbers from a
// base text, or standard numbers continuing those of the target register
// (another year's tables too), the period's dates checked, a document
// without positions stopping the copy before anything is written, and two
// stations copying at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "env/screen/keyboard.h"
#include "env/text/convert.h"
#include "modules/vat/copies/sales_range_copy.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salespostingtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;
using stationtest::WaitForFile;

class SalesRangeCopyTest : public SalesPostingScreen {
 protected:
  // An FV of two positions issued on `daw`, due 14 days later, paid and
  // posted.
  long AddInvoice(int number, const char* daw, int kind = kSaleFV) {
    Doc fv;
    fv.kind = kind;
    fv.number = number;
    fv.daw = fv.das = fv.dav = daw;
    fv.zap = 'T';
    fv.posted = daw;
    fv.paid = 147.6;
    const long rec = AddSale(fv, {{100, 1}, {20, 2}});
    char due[9];
    date4assign(due, date4long(daw) + 14);
    due[8] = '\0';
    SdSetText(kSdDPL, due);
    EXPECT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);
    EXPECT_EQ(d4flush(SalesTable()), 0);
    return rec;
  }
  // Three invoices of March, numbered 1 to 3.
  void AddMarch() {
    AddInvoice(1, "20250303");
    AddInvoice(2, "20250305");
    AddInvoice(3, "20250307");
  }

  // Menu / " Kopiuj " (with `inMenu` the menu is open already): the kind
  // left as FV, the period and the new date typed (an empty text keeps the
  // default), the window shown after each.
  static void OpenRange(const char* from, const char* to, const char* date, bool inMenu = false) {
    if (!inMenu) Key('e');
    Key('p');
    Key(kKeyDown);
    for (const char* typed : {from, to, date}) {
      if (*typed) Type(typed);
      Key(kKeyEnter);
      Snap();
    }
  }
  // The first number's field (a free text typed; a standard number kept),
  // the question answered yes and the result confirmed.
  static void Accept(const char* freeBase = nullptr) {
    if (freeBase) Type(freeBase);
    Key(kKeyEnter);
    if (!freeBase) {
      Key(kKeyEnter);  // the number
      Key(kKeyEnter);  // the suffix
    }
    Snap();
    Key('T');
    Snap();
    Key(kKeyEnter);
  }
  std::string File(const char* name, int year) const {
    return data + "/" + name + std::to_string(year % 100) + ".DBF";
  }
};

TEST_F(SalesRangeCopyTest, FreeTextBaseNumbersThePeriodsInvoices) {
  RegisterOptions.standardNumbering = 'N';
  AddMarch();
  AddInvoice(4, "20250401");             // after the period
  AddInvoice(5, "20250304", kSaleRA);    // another kind
  OpenRange("010325", "310325", "100425");
  Accept("AB-1 2");
  // The same base again continues after the numbers the register holds.
  OpenRange("010325", "310325", "110425", true);
  Accept("AB-1 2");
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Skopiowano 3 dokumentów.")) << Screens();
  std::vector<std::string> docs = Rows(DocsFile(), "REC,TYV,NRV,RE4,OSM,DAW,DAS,DAV,DPL,ZAP,KZA,DZA,BRU");
  ASSERT_EQ(docs.size(), 11u) << Screens();
  EXPECT_EQ(docs[5], "6|1|0|N|AB12_001|2025-04-10|2025-04-10|2025-04-10|2025-04-24|N|0.0|None|147.6");
  EXPECT_EQ(docs[6], "7|1|0|N|AB12_002|2025-04-10|2025-04-10|2025-04-10|2025-04-24|N|0.0|None|147.6");
  EXPECT_EQ(docs[7], "8|1|0|N|AB12_003|2025-04-10|2025-04-10|2025-04-10|2025-04-24|N|0.0|None|147.6");
  EXPECT_EQ(docs[8].substr(0, 18), "9|1|0|N|AB12_004|2");
  EXPECT_EQ(docs[10].substr(0, 19), "11|1|0|N|AB12_006|2");
  std::vector<std::string> items = Rows(ItemsFile(), "REK,REC,TYV,RE1,DAW,DAV,WNE,STA");
  ASSERT_EQ(items.size(), 22u);
  EXPECT_EQ(items[10], "6|11|1|AB12_001|2025-04-10|2025-04-10|100.0|N");
  EXPECT_EQ(items[11], "6|12|1|AB12_001|2025-04-10|2025-04-10|20.0|N");
  EXPECT_EQ(items[15], "8|16|1|AB12_003|2025-04-10|2025-04-10|20.0|N");
}

TEST_F(SalesRangeCopyTest, PeriodAndNewDateAreChecked) {
  AddMarch();
  struct Case {
    const char *from, *to, *date, *message;
  };
  const Case cases[] = {
      {"100325", "050325", "", "Błąd daty 'DO'."},
      {"010325", "310325", "310325", "Błąd nowej daty wystawienia."},
      {"010325", "310325", "150325", "Błąd nowej daty wystawienia."},
  };
  for (const Case& c : cases) {
    Snapshots().clear();
    OpenRange(c.from, c.to, c.date);
    for (int i = 0; i < 4; ++i) Key(kKeyEsc);
    RunRegister();
    EXPECT_TRUE(Said(c.message)) << c.from << " " << c.to << " " << c.date << "\n" << Screens();
  }
  // A window left with a new date in the next year creates nothing there.
  Snapshots().clear();
  OpenRange("010325", "310325", "050126");
  for (int i = 0; i < 3; ++i) Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Nr pierwszego dokumentu:     /    1/")) << Screens();
  EXPECT_FALSE(std::filesystem::exists(File("Q5SPRZ", 2026)));
  // A period without documents of the kind.
  Snapshots().clear();
  OpenRange("010225", "280225", "");
  Accept();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Brak pozycji !")) << Screens();
  EXPECT_EQ(Rows(DocsFile(), "REC").size(), 3u);
}

// Standard numbers continue those of the target register, the working
// year's as well as another's: a copy into 2026 writes 2026's tables after
// the invoices 2026 already has, and leaves 2025's as they were.
TEST_F(SalesRangeCopyTest, CopyIntoNextYearWritesItsTablesAfterItsNumbers) {
  UseYear(2026, 1);
  AddInvoice(1, "20260102");
  AddInvoice(2, "20260103");
  UseYear(2025, 1);
  AddMarch();
  AddInvoice(4, "20250320");
  AddInvoice(5, "20250321");
  // The second invoice's recipient.
  ASSERT_EQ(OpenSalesRecipientsTable(0, 0, 1), 0);
  DbfTable* recipients = SalesRecipientsBinding.table;
  ASSERT_EQ(d4append_start(recipients, 0), 0);
  d4blank(recipients);
  f4assign_long(d4field(recipients, "SPR"), 1);
  f4assign_long(d4field(recipients, "REK"), 2);
  f4assign_long(d4field(recipients, "REC"), 1);
  f4assign(d4field(recipients, "NA1"), "Odbiorca Kielce");
  ASSERT_EQ(d4append(recipients), 0);
  d4close(recipients);
  SalesRecipientsBinding.table = nullptr;
  OpenRange("010325", "100325", "050126");
  Accept();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Nr pierwszego dokumentu:     /    3/")) << Screens();
  EXPECT_TRUE(Said("Skopiowano 3 dokumentów.")) << Screens();
  EXPECT_EQ(Rows(DocsFile(), "REC").size(), 5u);
  std::vector<std::string> docs = Rows(File("Q5SPRZ", 2026), "REC,TYV,NRV,RE4,DAW,DPL");
  ASSERT_EQ(docs.size(), 5u) << Screens();
  EXPECT_EQ(docs[2], "3|1|3|T|2026-01-05|2026-01-19");
  EXPECT_EQ(docs[3], "4|1|4|T|2026-01-05|2026-01-19");
  EXPECT_EQ(docs[4], "5|1|5|T|2026-01-05|2026-01-19");
  std::vector<std::string> items = Rows(File("Q5SPRE", 2026), "REK,REC,NRV,DAW");
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items[4], "3|5|3|2026-01-05");
  EXPECT_EQ(items[9], "5|10|5|2026-01-05");
  EXPECT_EQ(Rows(File("Q5SPRO", 2026), "SPR,REK,REC,NA1"), std::vector<std::string>{"1|4|1|Odbiorca Kielce"});
}

// The auxiliary register copies into its own tables of the other year.
TEST_F(SalesRangeCopyTest, AuxiliaryRegisterCopiesIntoItsOwnTablesOfNextYear) {
  UseYear(2025, 2);
  AddMarch();
  OpenRange("010325", "310325", "020126");
  Accept();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows(File("Q5SPOM", 2026), "NRV,DAW"),
            (std::vector<std::string>{"1|2026-01-02", "2|2026-01-02", "3|2026-01-02"}))
      << Screens();
  EXPECT_EQ(Rows(File("Q5SPOE", 2026), "REK").size(), 6u);
  EXPECT_FALSE(std::filesystem::exists(File("Q5SPRZ", 2026)));
}

// A document of the period without positions is named and nothing is
// copied: not even the documents before it.
TEST_F(SalesRangeCopyTest, DocumentWithoutPositionsStopsTheCopyBeforeAnythingIsWritten) {
  AddInvoice(1, "20250303");
  Doc empty;
  empty.number = 2;
  empty.daw = empty.das = empty.dav = "20250304";
  AddDoc(empty);
  AddInvoice(3, "20250305");
  const std::vector<std::string> before = Rows(DocsFile(), "REC,NRV");
  OpenRange("010325", "310325", "");
  Accept();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Dokument 2 z 04-03/25 nie ma pozycji.")) << Screens();
  EXPECT_TRUE(Said("Nie skopiowano żadnego dokumentu.")) << Screens();
  EXPECT_EQ(Rows(DocsFile(), "REC,NRV"), before);
  EXPECT_EQ(Rows(ItemsFile(), "REC").size(), 4u);
}

// ---- two stations ----------------------------------------------------------------------------

// Both stations stop at the question "Czy rozpocząć operację?" until the
// other one is there too: both windows proposed the same first number
// before either copied.
int MeetAtTheQuestion(int, int) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  const std::string here = top ? top : stationtest::ProbeTop();
  const std::string me = top ? "/B.asked" : "/A.asked";
  const std::string other = top ? "/A.asked" : "/B.asked";
  std::ofstream(here + me) << "1";
  WaitForFile(here + other);
  return 0;
}

void RangeCopyScript() {
  g4set_key_to(stationtest::kProbeKey, MeetAtTheQuestion);
  Key('e');
  Key('p');
  Key(kKeyDown);
  Type("010325");
  Key(kKeyEnter);
  Type("310325");
  Key(kKeyEnter);
  Key(kKeyEnter);  // the new date
  Key(kKeyEnter);  // the prefix, number and suffix as proposed
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(stationtest::kProbeKey);
  Key('T');
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
}

TEST_F(SalesRangeCopyTest, DISABLED_RangeCopyStation) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  RangeCopyScript();
  RunRegister();
  g4set_key_to(stationtest::kProbeKey, nullptr);
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(SalesRangeCopyTest, TwoStationsCopyingAtOnceGiveDistinctNumbers) {
  const std::string top = Top();
  stationtest::ProbeTop() = top;
  WorkIn(top);
  AddMarch();
  d4close_all(s);
  OpenTables(1);
  ASSERT_EQ(stationtest::StartOtherStation(top, "SalesRangeCopyTest.DISABLED_RangeCopyStation"), 0);
  RangeCopyScript();
  RunRegister();
  g4set_key_to(stationtest::kProbeKey, nullptr);
  ASSERT_TRUE(WaitForFile(top + "/B.done", 60)) << stationtest::OtherOutput(top);
  d4close_all(s);
  std::vector<std::string> numbers = Rows(DocsFile(), "NRV");
  ASSERT_EQ(numbers.size(), 9u) << stationtest::OtherOutput(top) << Screens();
  std::set<std::string> distinct(numbers.begin(), numbers.end());
  EXPECT_EQ(distinct.size(), numbers.size()) << Screens();
  EXPECT_EQ(*distinct.rbegin(), "9");
}

}  // namespace
