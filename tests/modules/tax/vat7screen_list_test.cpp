// The VAT returns list: its refusals by period, the month dialog of a new
// JPK record, the deletion of a JPK record with exactly its JPK VAT rows
// (also when a new record is left with Esc), and the computation that waits
// while another station locks the purchase positions.
#include "modules/tax/vat/vat7_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "modules/tax/vat/jpk_v7_list.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using namespace vat7f;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class Vat7List : public vat7test::Vat7Firm {
 protected:
  Vat7List() { rows = 32; }
  void TearDown() override {
    if (JpkVatReturnsBinding.table) d4close(JpkVatReturnsBinding.table);
    JpkVatReturnsBinding.table = nullptr;
    Vat7Firm::TearDown();
  }
  // The working year and date, and the returns table of the kind.
  void Family(int y, int kind, const char* date) {
    year = y;
    SetYear(y);
    env->dateFromClock = 'N';
    std::snprintf(env->workingDate, sizeof env->workingDate, "%s", date);
    TaxOptions.vatDeclarationType = kind == 13 ? 1 : kind == 14 ? 2 : kind;
    TaxOptions.vatReturnsKind = kind == 1 || kind == 13 ? 13 : 14;
    CloseReturns();
    CreateRegisters();
    ASSERT_EQ(OpenVatReturnsTable(&Vat7Returns(), 1, y, kind, 0), 0);
    if (kind >= 13) {
      ASSERT_EQ(OpenJpkVatReturnsTable(0, kind), 0);
    }
  }
  void RunList(int family) {
    RunScreen([&] { Vat7ReturnsList(family); });
  }
  // March 2019 over a new returns table, with no table of this station
  // open.
  void FreshMarch2019() {
    Family(2019, 1, "20190331");
    CloseReturns();
    d4close_all(s);
    fs::remove(Yearly("Q5VATM", 2019));
  }
  // F2 in the entry window with no XML file and no print.
  static void SaveKeys() {
    Key(kKeyF2);
    Key(kKeyEsc);    // no XML
    Key(kKeyEsc);    // no print
  }
  // The VAT-7 list run on the real clock while station B holds what it
  // locked: this station waited for it, and B ended well.
  void RunListBeside(vat7test::PurchaseLocker& b) {
    platform::SetVirtualClock(false);
    RunList(kVat7Family);
    platform::SetVirtualClock(true);
    EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
    EXPECT_EQ(b.Finish(), 0);
  }
  // A JPK record of the month and correction with its status characters.
  void AddJpkRecord(int month, int correction, const char* status) {
    DbfTable* t = Vat7Returns().table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_int(Vat7Field(&Vat7Returns(), ROK), year);
    f4assign_int(Vat7Field(&Vat7Returns(), MIE), month);
    f4assign_int(Vat7Field(&Vat7Returns(), K(3)), correction);
    f4assign(Vat7Field(&Vat7Returns(), B(2)), status);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  // A JPK VAT row of a return (its RED) and month.
  void AddJpkRow(long red, int month, char kind = 'S') {
    DbfTable* t = JpkVatReturnsBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_int(BoundField(&JpkVatReturnsBinding, "ROK"), year);
    f4assign_int(BoundField(&JpkVatReturnsBinding, "MIE"), month);
    f4assign_long(BoundField(&JpkVatReturnsBinding, "RED"), red);
    f4assign_char(BoundField(&JpkVatReturnsBinding, "TYE"), kind);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  std::vector<std::string> JpkRows() { return DbfRows(Yearly("Q5V7JM", year), "RED,MIE"); }
  std::vector<std::string> Returns(const char* stem) { return DbfRows(Yearly(stem, year), "MIE,K03"); }
  bool SnapShows(const std::string& text) const {
    for (const std::string& shot : Snapshots())
      if (Shows(shot, text)) return true;
    return false;
  }
};

// ---- refusals by period ------------------------------------------------------------------

TEST_F(Vat7List, UpTo2012TheListDoesNotOpen) {
  Family(2013, 1, "20130115");
  SetYear(2012);
  RunList(kVat7Family);
  EXPECT_EQ(Shown("Ta wersja programu obsługuje deklaracje od roku 2013."), 1) << AllShots();
  EXPECT_TRUE(Snapshots().empty()) << AllShots();
}

// The VAT-7 family ends with September 2020 (the third quarter); its later
// periods are refused and stay as they were.
TEST_F(Vat7List, TheVat7FamilyRefusesThePeriodsOfJpk) {
  struct Case {
    int kind;
    const char* date;
    const char* stem;
    int record;
    const char* first;
  } cases[] = {
      {1, "20201015", "Q5VATM", 10, "VAT-7 obowiązuje do września 2020."},
      {2, "20201015", "Q5VATK", 4, "VAT-7K obowiązuje do III kw. 2020."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    Family(2020, c.kind, c.date);
    Snapshots().clear();
    Key(kKeyEnter);  // " Oblicz ", the first item
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    RunList(kVat7Family);
    EXPECT_TRUE(SnapShows(c.first)) << AllShots();
    EXPECT_TRUE(SnapShows("Uruchom JPK VAT-7.")) << AllShots();
    EXPECT_EQ(Row(Yearly(c.stem, 2020), c.record, "MIE,O24,INF"), std::to_string(c.record) + "|None|");
  }
}

TEST_F(Vat7List, JpkMonthsBeforeOctober2020AreRefusedInTheMonthDialog) {
  Family(2020, 13, "20200915");
  Snapshots().clear();
  Key('d');
  Snap();  // the dialog proposes October
  Type("9");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the refusal
  Key(kKeyEsc);    // the dialog
  Key(kKeyEsc);    // the list
  RunList(kJpkV7Family);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "MIESIĄC DEKLARACJI")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Miesiąc: 10")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "JPK_V7 obowiązuje od października 2020.")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "Dla poprzednich miesięcy uruchom VAT-7.")) << Snapshots()[1];
  EXPECT_TRUE(Returns("Q5V7MC").empty());
}

// After December the dialog proposes December again and asks for its next
// correction; Esc on that question goes back to the dialog.
TEST_F(Vat7List, AfterDecemberTheNextCorrectionIsAskedAndEscReturnsToTheDialog) {
  Family(2021, 13, "20211215");
  AddJpkRecord(12, 0, "   ");
  Snapshots().clear();
  Key(kKeyEnter);  // " Dopisz "
  Snap();
  Key(kKeyEnter);  // December
  Snap();
  Snap();
  Key(kKeyEsc);    // the question
  Snap();
  Key(kKeyEsc);    // the dialog
  Key(kKeyEsc);    // the list
  RunList(kJpkV7Family);
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Miesiąc: 12")) << Snapshots()[0];
  EXPECT_TRUE(SnapShows("Czy chcesz dopisać korektę nr 1 ?")) << AllShots();
  EXPECT_TRUE(SnapShows("Dla wybranego miesiąca dane już są !")) << AllShots();
  EXPECT_TRUE(Shows(Snapshots().back(), "Miesiąc: 12")) << Snapshots().back();
  EXPECT_EQ(Returns("Q5V7MC"), (std::vector<std::string>{"12|0"}));
}

// The "exp" column shows the mark for 'T' and any other status character
// as it is stored; "wys" and "UPO" show only the mark.
TEST_F(Vat7List, TheStatusColumnsShowTheMarksAndTheStoredCharacter) {
  Family(2021, 13, "20210315");
  AddJpkRecord(1, 0, "X  ");
  AddJpkRecord(2, 0, "   ");
  AddJpkRecord(3, 0, "TXT");
  Snap();
  Key(kKeyEsc);
  RunList(kJpkV7Family);
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string& list = Snapshots()[0];
  EXPECT_TRUE(Shows(list, "  1│     0│ X    │      │      │")) << list;
  EXPECT_TRUE(Shows(list, "  2│     0│      │      │      │")) << list;
  const std::string mark = "✓";  // the screen's check mark
  EXPECT_TRUE(Shows(list, "  3│     0│ " + mark + "    │      │ " + mark + "    │")) << list;
}

// ---- deletion ------------------------------------------------------------------------------

TEST_F(Vat7List, DeletingAJpkRecordTakesExactlyItsRows) {
  Family(2021, 13, "20210315");
  AddJpkRecord(1, 0, "T  ");
  AddJpkRecord(2, 0, "   ");
  AddJpkRow(1, 1);
  AddJpkRow(2, 2);
  AddJpkRow(2, 5, 'Z');  // of record 2 whatever its month
  AddJpkRow(1, 2);
  // The list starts on the first record: down to February, " Usuń ", yes.
  Key(kKeyDown);
  Key('u');
  Key('T');
  Key(kKeyEsc);
  RunList(kJpkV7Family);
  EXPECT_EQ(Returns("Q5V7MC"), (std::vector<std::string>{"1|0"}));
  EXPECT_EQ(JpkRows(), (std::vector<std::string>{"1|1", "1|2"}));
}

TEST_F(Vat7List, ASentJpkRecordIsNotDeleted) {
  Family(2021, 13, "20210315");
  AddJpkRecord(1, 0, "TT ");
  AddJpkRow(1, 1);
  Key('u');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunList(kJpkV7Family);
  EXPECT_TRUE(SnapShows("Tej pozycji nie można usunąć!")) << AllShots();
  EXPECT_EQ(Returns("Q5V7MC"), (std::vector<std::string>{"1|0"}));
  EXPECT_EQ(JpkRows(), (std::vector<std::string>{"1|1"}));
}

// A new record left with Esc in its window goes, and the JPK VAT rows made
// for it go with it: otherwise the next record of the month would find
// them as its own.
TEST_F(Vat7List, EscAfterAddRemovesTheNewRecordWithItsRows) {
  Family(2021, 13, "20210315");
  AddJpkRecord(1, 0, "   ");
  AddJpkRow(1, 1);
  AddJpkRow(2, 2);  // prepared for the record about to be added
  ASSERT_TRUE(JpkVatRowsExist(2, 0));
  Key('d');
  Key(kKeyEnter);  // February, proposed after January
  Key(kKeyF2);     // the share of taxed sales
  Key(kKeyEnter);  // the rows of February prepared
  Key(kKeyEsc);    // the entry window
  Key(kKeyEsc);    // the list
  RunList(kJpkV7Family);
  EXPECT_EQ(Returns("Q5V7MC"), (std::vector<std::string>{"1|0"})) << AllShots();
  EXPECT_EQ(JpkRows(), (std::vector<std::string>{"1|1"}));
  EXPECT_FALSE(JpkVatRowsExist(2, 0));
}

// Saving December carries into next year's table, which the carry-over
// opens anew; the list goes on over the returns table and still moves.
TEST_F(Vat7List, TheListGoesOnAfterDecemberWasSaved) {
  Family(2019, 1, "20191231");
  Key(kKeyEnter);  // " Oblicz " of December
  Key(kKeyF2);
  Key(kKeyEsc);    // no XML
  Key(kKeyEsc);    // no print
  Key(kKeyUp);
  Key(kKeyEsc);
  RunList(kVat7Family);
  EXPECT_EQ(Row(Yearly("Q5VATM", 2020), 1, "MIE"), "1") << AllShots();
  EXPECT_EQ(Row(Yearly("Q5VATM", 2019), 12, "MIE,D01"), "12|5250001009");
}

// A JPK record whose receipt was fetched is not modified; a sent one only
// after the question, whose Esc keeps it as it is.
TEST_F(Vat7List, SentAndReceiptedJpkRecordsAreModifiedOnlyAsAllowed) {
  struct Case {
    const char* status;
    const char* shown;
  } cases[] = {{"TTT", "Plik JPK został już wysłany do M.F. i pobrano UPO!"},
               {"TT ", "Czy na pewno chcesz go modyfikować?"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    CloseReturns();
    d4close_all(s);
    JpkVatReturnsBinding.table = nullptr;
    fs::remove(Yearly("Q5V7MC", 2021));
    fs::remove(data + "/Q5V7MC21.MDX");
    Family(2021, 13, "20210315");
    AddJpkRecord(1, 0, c.status);
    Snapshots().clear();
    Key(kKeyRight);  // " Modyfikuj "
    Key(kKeyEnter);
    // A snapshot key may come before the box is drawn: take two.
    Snap();
    Snap();
    Key(kKeyEsc);  // the message or the question
    Key(kKeyEsc);  // the list
    RunList(kJpkV7Family);
    EXPECT_TRUE(SnapShows(c.shown)) << AllShots();
    EXPECT_EQ(DbfRows(Yearly("Q5V7MC", 2021), "MIE,INF"), (std::vector<std::string>{"1|"}));
  }
}

// A JPK record of December saved with F2 stores the year's sales structure
// and leaves the list on the same record of the reopened table.
TEST_F(Vat7List, ADecemberJpkRecordStoresTheYearsSalesStructure) {
  Family(2021, 13, "20211215");
  AddJpkRecord(11, 0, "   ");
  AddJpkRecord(12, 0, "   ");
  Key(kKeyDown);
  Key(kKeyRight);  // " Modyfikuj " of December
  Key(kKeyEnter);
  Key(kKeyEnter);  // the rows of December prepared
  Key(kKeyF2);
  Key(kKeyEsc);    // no JPK file
  Key(kKeyEsc);    // no print
  Key(kKeyUp);     // the list goes on over the reopened table
  Key(kKeyEsc);
  RunList(kJpkV7Family);
  EXPECT_EQ(DbfRows(data + "/Q5VATR.DBF", "ROK"), (std::vector<std::string>{"2021"})) << AllShots();
  // December was written (its stamp), November not.
  std::vector<std::string> stamps = DbfRows(Yearly("Q5V7MC", 2021), "INF");
  ASSERT_EQ(stamps.size(), 2u);
  EXPECT_TRUE(stamps[0].empty());
  EXPECT_FALSE(stamps[1].empty());
}

// A JPK_V7K month that is not a quarter's last has no declaration part:
// " Modyfikuj " prepares its register part and goes on to its file without
// the entry window, and " Przelew " does nothing.
TEST_F(Vat7List, AQuarterlyJpkMonthWithoutDeclarationPartOpensNoWindow) {
  Family(2021, 14, "20210215");
  AddJpkRecord(2, 0, "   ");
  Key(kKeyRight);  // " Modyfikuj "
  Key(kKeyEnter);
  Key(kKeyEsc);    // "Czy dodać korekty za złe długi?"
  Key(kKeyEnter);  // the rows of February prepared; the file follows
  for (int i = 0; i < 4; ++i) Key(kKeyRight);  // " Przelew "
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  RunList(kJpkV7Family);
  EXPECT_FALSE(Shows(AllShots(), "Deklaracja VAT-7")) << AllShots();
  EXPECT_FALSE(Shows(AllShots(), "PRZELEW")) << AllShots();
  EXPECT_TRUE(Shows(AllShots(), "Kwartalne rozliczenie VAT 2021 (JPK_V7K)")) << AllShots();
  EXPECT_FALSE(fs::exists(Yearly("Q5PLEW", 2021)));
}

// Modifying a record whose JPK VAT rows exist asks whether to update them;
// Esc opens the window on the stored values and writes nothing before it.
TEST_F(Vat7List, ModifyingARecordWithRowsAsksBeforeTheyAreUpdated) {
  Family(2021, 13, "20210315");
  AddJpkRecord(1, 0, "   ");
  AddJpkRow(1, 1);
  Key(kKeyRight);  // " Modyfikuj "
  Key(kKeyEnter);
  Snap();
  Snap();
  Key(kKeyEsc);    // "Czy aktualizować ewidencję VAT?"
  Snap();
  Key(kKeyEsc);    // the entry window
  Key(kKeyEsc);    // the list
  RunList(kJpkV7Family);
  EXPECT_TRUE(SnapShows("Czy aktualizować ewidencję VAT?")) << AllShots();
  EXPECT_TRUE(SnapShows("Deklaracja VAT-7(21) - Styczeń 2021")) << AllShots();
  EXPECT_EQ(DbfRows(Yearly("Q5V7MC", 2021), "MIE,INF"), (std::vector<std::string>{"1|"}));
  EXPECT_EQ(JpkRows(), (std::vector<std::string>{"1|1"}));
}

// ---- payment ---------------------------------------------------------------------------

// " Przelew " makes the order of the period's tax and records its amount as
// paid when asked; Esc in the order window writes nothing.
TEST_F(Vat7List, ThePaymentOrderOfAReturnAndItsPaidAmount) {
  Family(2019, 1, "20190331");
  ASSERT_EQ(d4go(Vat7Returns().table, 3), 0);
  SetVat7Amount(&Vat7Returns(), O(40), 1310);
  ASSERT_EQ(d4write(Vat7Returns().table, 3), 0);
  ASSERT_EQ(OpenTaxpayerTable(), 0);
  Key(kKeyEsc);  // the order window: nothing saved
  RunScreen([&] { Vat7PaymentOrder(3); });
  EXPECT_TRUE(DbfRows(Yearly("Q5PLEW", 2019), "KWO").empty());
  Key(kKeyF2);   // the order saved
  Key(kKeyEsc);  // no print
  Key('T');      // "Czy zapisać wpłatę?"
  RunScreen([&] { Vat7PaymentOrder(3); });
  EXPECT_EQ(DbfRows(Yearly("Q5PLEW", 2019), "KWO,DEK,SYP,TY1"),
            (std::vector<std::string>{"1310.0|19M03|VAT-7|VAT-7 za m-c 3  NIP:5250001009"}))
      << AllShots();
  EXPECT_EQ(Row(Yearly("Q5VATM", 2019), 3, "O40,O73"), "1310|1310");
  d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;
}

// A VAT-7K order names the quarter: "19K03", the symbol "VAT-7K" and the
// quarter's title with the NIP.
TEST_F(Vat7List, TheQuarterlyPaymentOrderNamesTheQuarter) {
  Family(2019, 2, "20190930");
  ASSERT_EQ(d4go(Vat7Returns().table, 3), 0);
  SetVat7Amount(&Vat7Returns(), O(40), 2450);
  ASSERT_EQ(d4write(Vat7Returns().table, 3), 0);
  ASSERT_EQ(OpenTaxpayerTable(), 0);
  Key(kKeyF2);   // the order saved
  Key(kKeyEsc);  // no print
  Snap();
  Key(kKeyEsc);  // "Czy zapisać wpłatę?": the paid amount stays
  RunScreen([&] { Vat7PaymentOrder(3); });
  EXPECT_EQ(DbfRows(Yearly("Q5PLEW", 2019), "KWO,DEK,SYP"), (std::vector<std::string>{"2450.0|19K03|VAT-7K"}))
      << AllShots();
  // The title through the reader's code page: message 251 with the quarter.
  const std::vector<std::string> title = DbfRows(Yearly("Q5PLEW", 2019), "TY1");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].substr(0, 16), "VAT-7K za kwarta");
  EXPECT_EQ(title[0].substr(title[0].size() - 18), " 3  NIP:5250001009");
  EXPECT_TRUE(SnapShows("Czy zapisać wpłatę?")) << AllShots();
  EXPECT_EQ(Row(Yearly("Q5VATK", 2019), 3, "O40,O73"), "2450|None");
  d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;
}

// " Przelew " of the JPK list orders the quarter of its third month; the
// paid amount is kept when asked.
TEST_F(Vat7List, TheJpkListOrdersTheQuarterOfItsRecord) {
  Family(2021, 14, "20210930");
  AddJpkRecord(9, 0, "   ");
  ASSERT_EQ(d4go(Vat7Returns().table, 1), 0);
  SetVat7Amount(&Vat7Returns(), O(40), 1312);
  ASSERT_EQ(d4write(Vat7Returns().table, 1), 0);
  ASSERT_EQ(OpenTaxpayerTable(), 0);
  Key('p');
  Key(kKeyF2);   // the order saved
  Key(kKeyEsc);  // no print
  Key('t');      // "Czy zapisać wpłatę?"
  Key(kKeyEsc);  // the list
  RunList(kJpkV7Family);
  EXPECT_EQ(DbfRows(Yearly("Q5PLEW", 2021), "KWO,DEK,SYP"), (std::vector<std::string>{"1312.0|21K03|VAT-7K"}))
      << AllShots();
  EXPECT_EQ(Row(Yearly("Q5V7KW", 2021), 1, "O40,O73"), "1312|1312");
  d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;
}

// ---- two stations -------------------------------------------------------------------------

// " Oblicz " waits for the registers while B holds them and computes once B
// lets them go; Esc in the wait opens the window on the stored values.
TEST_F(Vat7List, ComputeWaitsForTheRegistersOfAnotherStation) {
  struct Case {
    int waitKey;
    const char* o34;  // after F2
  } cases[] = {{0, "920"}, {27, "0"}};
  AddPurchases({{4000.00, 920.00}});
  const std::string top = fs::path(data).parent_path().string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waitKey);
    // Each case starts from a new returns table, with no table of this
    // station open while B starts.
    FreshMarch2019();
    vat7test::PurchaseLocker b;
    b.Start(top, s, c.waitKey);
    platform::SetVirtualClock(false);
    ASSERT_EQ(OpenVatReturnsTable(&Vat7Returns(), 1, 2019, 1, 0), 0);
    Key(kKeyEnter);  // " Oblicz "
    SaveKeys();
    Key(kKeyEsc);    // the list
    RunListBeside(b);
    EXPECT_EQ(Row(Yearly("Q5VATM", 2019), 3, "O34"), c.o34) << AllShots();
  }
}

// A return another station holds (it saves its change under the lock) is
// taken here only when that station lets it go: " Modyfikuj " waits for the
// record before its window, reads the saved return and F2 keeps it; Esc in
// the wait gives up without a window and without writing.
TEST_F(Vat7List, ModifyWaitsForTheReturnAnotherStationIsSaving) {
  struct Case {
    int waitKey;
    const char* march;  // O25,O47 of March afterwards
  } cases[] = {{0, "3000|3000"}, {27, "3000|None"}};
  const std::string top = fs::path(data).parent_path().string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waitKey);
    FreshMarch2019();
    // This station has the list's table open before B holds March.
    ASSERT_EQ(OpenVatReturnsTable(&Vat7Returns(), 1, 2019, 1, 0), 0);
    vat7test::PurchaseLocker b;
    b.Start(
        top, s, c.waitKey,
        [] {
          static VatReturnRecord other{};
          if (OpenVatReturnsTable(&other, 0, 2019, 1, 0) != 0 || go_and_lock(other.table, 3) != 0) return
              static_cast<DbfTable*>(nullptr);
          return other.table;
        },
        [](DbfTable* t) {
          f4assign_double(d4field(t, "O25"), 3000);
          d4write(t, 3);
          d4flush(t);
        });
    Snapshots().clear();
    Key('m');  // " Modyfikuj " of March
    if (c.waitKey == 0) {
      Snap();
      SaveKeys();
    }
    Key(kKeyEsc);  // the list
    RunListBeside(b);
    CloseReturns();
    EXPECT_EQ(Row(Yearly("Q5VATM", 2019), 3, "O25,O47"), c.march) << AllShots();
    if (c.waitKey == 0) {
      ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
      EXPECT_TRUE(Shows(Snapshots()[0], "Deklaracja VAT-7(19) - Marzec 2019")) << Snapshots()[0];
    }
  }
}

}  // namespace
