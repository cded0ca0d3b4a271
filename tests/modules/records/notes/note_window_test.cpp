// The note window on the screen: a new note's proposals, a foreign
// currency, the prefix and the number, the contractor's code, the interest
// of an interest note, and what the store writes, judged by dbfread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "tests/modules/records/notes/notes_fixture.h"
#include "tests/modules/vat/nip_lookup_kit.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using notestest::NotesTest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// Rows of a rate or days-off table of the common folder.
class NoteWindow : public NotesTest {
 protected:
  void AddCommon(int (*open)(int), TableBinding* b, const std::vector<notestest::Fields>& rows) {
    ASSERT_EQ(open(0), 0);
    Append(b, rows);
  }
  // The interest tables: statutory 11.25 % a year from 2026, tax arrears,
  // one day off.
  void InterestTables(bool withStatutory = true) {
    if (withStatutory)
      AddCommon(OpenStatutoryInterestRatesTable, &StatutoryInterestRatesBinding,
                {{{"DAT", "20260101"}, {"STO", "11.25"}, {"TYP", "R"}}});
    else
      AddCommon(OpenStatutoryInterestRatesTable, &StatutoryInterestRatesBinding, {});
    AddCommon(OpenTaxArrearsInterestRatesTable, &TaxArrearsInterestRatesBinding,
              {{{"DAT", "20260101"}, {"STO", "12.5"}, {"TYP", "R"}}});
    AddCommon(OpenNonWorkingDaysTable, &NonWorkingDaysBinding, {{{"DAT", "20260101"}}});
  }
  // From the window's first control of an interest note to the amount due.
  static void ToInterestAmount(const char* due, const char* until) {
    for (int i = 0; i < 6; ++i) Key(kKeyEnter);  // PRE NUM POS DAT KOD NIP
    Type("KOWALSKI JAN");
    for (int i = 0; i < 3; ++i) Key(kKeyEnter);
    Type("WARSZAWA");
    Key(kKeyEnter);
    Key(kKeyEnter);       // ULI
    Type("FV 12/2026");
    Key(kKeyEnter);       // FAK
    Key(kKeyEnter);       // FDA
    Type(due);
    Key(kKeyEnter);       // FDP
    Type(until);
    Key(kKeyEnter);       // DOD
  }
};

TEST_F(NoteWindow, TheFirstDebitNoteOfTheYear) {
  Key('d');
  Key(kKeyEnter);
  FillDebitNote("100");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Notes("TYP,PRE,NUM,POS,DAT,DPL,WAL,KUR,KWO,KZA,TYK,KON,REC,WYS"),
            (std::vector<std::string>{"1||1||2026-03-10|2026-03-24|PLN|1.0|100.0|100.0|1|"
                                      "12 3456 7890 1234 5678 9012 3456|1|ADAM NOWAK"}));
}

// The amount of a debit note typed as a user types it, with a comma before
// the grosze, is stored whole: no digit of it is lost.
TEST_F(NoteWindow, TheAmountTypedWithACommaIsStoredWhole) {
  Key('d');
  Key(kKeyEnter);
  FillDebitNote("123,45");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Notes("KWO,KZA"), (std::vector<std::string>{"123.45|123.45"})) << AllShots();
}

TEST_F(NoteWindow, AForeignCurrencyTakesTheRateOfTheNotesDay) {
  AddCommon(OpenExchangeRatesTable, &ExchangeRatesBinding,
            {{{"DAT", "20260309"}, {"KOD", "EUR"}, {"KUR", "4.3"}}});
  ui->answers.assign(8, 'T');
  Key('d');
  Key(kKeyEnter);
  FillDebitNote("100", "EUR");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Notes("WAL,KUR,KWO,KZA"), (std::vector<std::string>{"EUR|4.3|100.0|430.0"})) << AllShots();
}

TEST_F(NoteWindow, APrefixNumbersWithinItselfAndATakenNumberIsRefused) {
  AddNotes({{{"TYP", "1"}, {"PRE", "A"}, {"NUM", "1"}, {"DAT", "20260110"}, {"REC", "1"}},
            {{"TYP", "1"}, {"PRE", "A"}, {"NUM", "2"}, {"DAT", "20260111"}, {"REC", "2"}},
            {{"TYP", "1"}, {"NUM", "7"}, {"DAT", "20260301"}, {"REC", "3"}}});
  Key('d');
  Key(kKeyEnter);
  Type("A");
  Key(kKeyEnter);  // the prefix: number 3
  Snap();
  Key(kKeyHome);
  Type("    2");
  Key(kKeyEnter);  // taken
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "numer noty..... A   /    3/")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Podany numer już istnieje!")) << Snapshots()[1];
  EXPECT_EQ(Notes("NUM").size(), 3u);
}

// After a back-dated note the latest note by date is followed by a number
// another note already holds: the window proposes the next free one, and
// F2 stores it at once.
TEST_F(NoteWindow, AfterABackDatedNoteTheProposalIsTheNextFreeNumber) {
  AddNotes({{{"TYP", "1"}, {"NUM", "1"}, {"DAT", "20260110"}, {"REC", "1"}},
            {{"TYP", "1"}, {"NUM", "2"}, {"DAT", "20260301"}, {"REC", "2"}},
            {{"TYP", "1"}, {"NUM", "3"}, {"DAT", "20260201"}, {"REC", "3"}}});
  Key('d');
  Key(kKeyEnter);
  Snap();
  FillDebitNote("10");
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "numer noty.....     /    4/")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[1], "Podany numer już istnieje!")) << Snapshots()[1];
  EXPECT_EQ(Notes("NUM,REC"), (std::vector<std::string>{"1|1", "2|2", "3|3", "4|4"}));
}

TEST_F(NoteWindow, TheContractorsCode) {
  AddContractor({{"KOD", "KOW"}, {"NA1", "KOWALSKI SP. Z O.O."}, {"MIA", "KRAKOW"}, {"KOP", "30-001"},
                 {"ULI", "RYNEK 1"}, {"NIP", "6751001010"}});
  // An unknown code is said and blanked; a found one fills and locks the
  // contractor's fields, so that Enter goes on to the text.
  Key('d');
  Key(kKeyEnter);
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);
  Type("NIEMA");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key('d');
  Key(kKeyEnter);
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);
  Type("KOW");
  Key(kKeyEnter);
  Type("Obciazenie");  // the first line of the text
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);
  Type("50");
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);
  Type("ADAM NOWAK");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_GE(Shown("UWAGA! Brak kontrahenta w kartotece."), 1) << AllShots();
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_FALSE(Shows(Snapshots()[0], "NIEMA")) << Snapshots()[0];
  EXPECT_EQ(Notes("KOD,NA1,KOP,MIA,ULI,NIP,OP1,KWO"),
            (std::vector<std::string>{"KOW|KOWALSKI SP. Z O.O.|30-001|KRAKOW|RYNEK 1|6751001010|Obciazenie|50.0"}))
      << AllShots();
}

TEST_F(NoteWindow, TheInterestOfAnInterestNote) {
  InterestTables();
  Key('d');
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyEnter);
  ToInterestAmount("100326", "090426");
  Type("1000");
  Key(kKeyEnter);  // NAL
  Snap();
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // WAL KUR DPL TYK
  Type("ADAM NOWAK");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Notes("TYP,FDP,DOD,ILD,NAL,ODS,KWO,KZA"),
            (std::vector<std::string>{"3|2026-03-10|2026-04-09|30|1000.0|9.25|1009.25|1009.25"}))
      << AllShots();
}

TEST_F(NoteWindow, ADueDateOnTheLastDayGivesNoInterest) {
  InterestTables();
  Key('d');
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyEnter);
  ToInterestAmount("090426", "090426");
  Type("1000");
  Key(kKeyEnter);
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);
  Type("ADAM NOWAK");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Notes("ILD,ODS,KWO"), (std::vector<std::string>{"0|0.0|1000.0"})) << AllShots();
}

// A computation that fails (no statutory rate) keeps the interest and the
// days as they were; the engine has said why.
TEST_F(NoteWindow, AFailedComputationKeepsTheInterest) {
  InterestTables(false);
  AddNotes({{{"TYP", "3"}, {"NUM", "1"}, {"DAT", "20260310"}, {"NA1", "KOWALSKI JAN"}, {"MIA", "WARSZAWA"},
             {"FDA", "20260310"}, {"FDP", "20260310"}, {"DOD", "20260409"}, {"NAL", "1000"}, {"ODS", "12.34"},
             {"ILD", "30"}, {"KWO", "1012.34"}, {"WAL", "PLN"}, {"KUR", "1"}, {"KZA", "1012.34"},
             {"DPL", "20260324"}, {"WYS", "ADAM NOWAK"}, {"REC", "1"}, {"TYK", "1"}}});
  Key('m');
  for (int i = 0; i < 16; ++i) Key(kKeyEnter);  // to the amount due
  Type("2000");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the engine's alarm
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Brak tabeli odsetek ustawowych !")) << Snapshots()[0];
  EXPECT_EQ(Notes("NAL,ODS,ILD,KWO"), (std::vector<std::string>{"2000.0|12.34|30|2012.34"})) << AllShots();
}

// A new note's running number follows the highest the table holds, also
// after notes were deleted and the table packed.
TEST_F(NoteWindow, TheRunningNumberIsTheHighestPlusOne) {
  AddNotes({{{"TYP", "2"}, {"NUM", "1"}, {"DAT", "20260110"}, {"REC", "5"}}});
  Key('d');
  Key(kKeyEnter);
  FillDebitNote("10");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Notes("TYP,REC"), (std::vector<std::string>{"2|5", "1|6"}));
}

// Ctrl+C copies the current note as a new one of its kind with the next
// number, the working date and its own running number.
TEST_F(NoteWindow, ACopyTakesTheNextNumberAndTheWorkingDate) {
  AddNotes({{{"TYP", "1"}, {"NUM", "4"}, {"DAT", "20260105"}, {"NA1", "KOWALSKI JAN"}, {"MIA", "WARSZAWA"},
             {"OP1", "Szkoda"}, {"KWO", "10"}, {"WAL", "PLN"}, {"KUR", "1"}, {"KZA", "10"}, {"DPL", "20260119"},
             {"WYS", "ADAM NOWAK"}, {"REC", "1"}, {"TYK", "1"}}});
  Key(3);  // Ctrl+C
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Notes("TYP,NUM,DAT,DPL,OP1,REC"),
            (std::vector<std::string>{"1|4|2026-01-05|2026-01-19|Szkoda|1", "1|5|2026-03-10|2026-03-24|Szkoda|2"}))
      << AllShots();
}

// F4 in the issuer lists the employees but those out of service ('N'); the
// chosen one's surname and first name become the issuer.
TEST_F(NoteWindow, TheIssuerIsPickedFromTheEmployeesInService) {
  ASSERT_EQ(OpenEmployeesTable(0), 0);
  Append(&EmployeesBinding, {{{"NAZ", "NOWAK"}, {"IM1", "ADAM"}, {"STA", "T"}},
                             {{"NAZ", "KOWALSKI"}, {"IM1", "PIOTR"}, {"STA", "N"}},
                             {{"NAZ", "ZIELINSKA"}, {"IM1", "EWA"}, {"STA", "T"}}});
  Key('d');
  Key(kKeyEnter);
  FillDebitNote("10");
  Key(kKeyF4);
  Snap();
  Key(kKeyDown);
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "NOWAK ADAM")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], "KOWALSKI PIOTR")) << Snapshots()[0];
  EXPECT_EQ(Notes("WYS"), (std::vector<std::string>{"ZIELINSKA EWA"})) << AllShots();
  EXPECT_EQ(EmployeesBinding.table, nullptr);
}

// F4 in the contractor's code lists the card file without the contractors
// of kinds 4 and 5.
TEST_F(NoteWindow, TheContractorListLeavesOutKindsFourAndFive) {
  AddContractor({{"KOD", "ALFA"}, {"NA1", "ALFA SP. Z O.O."}, {"MIA", "KRAKOW"}, {"TYP", "1"}});
  AddContractor({{"KOD", "US"}, {"NA1", "BETA URZAD"}, {"MIA", "KRAKOW"}, {"TYP", "4"}});
  AddContractor({{"KOD", "ZUS"}, {"NA1", "GAMMA ZUS"}, {"MIA", "KRAKOW"}, {"TYP", "5"}});
  AddContractor({{"KOD", "DELTA"}, {"NA1", "DELTA JAN"}, {"MIA", "GDANSK"}, {"TYP", "2"}});
  Key('d');
  Key(kKeyEnter);
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // to the code
  Key(kKeyF4);
  Snap();
  Key(kKeyDown);
  Key(kKeyEnter);  // DELTA
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "ALFA SP. Z O.O.")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "DELTA JAN")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], "BETA URZAD")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], "GAMMA ZUS")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "GDANSK")) << Snapshots()[1];
}

// F6 in the NIP looks the number up in the public register and puts the
// name and address found into the note; without the main option's leave
// it asks nobody.
class NoteNipLookup : public NoteWindow {
 protected:
  void SetUp() override {
    NoteWindow::SetUp();
    kit.Start(dir->file("config"), prog);
  }
  void TearDown() override {
    kit.Stop();
    NoteWindow::TearDown();
  }
  viestest::NipLookupKit kit;
};

TEST_F(NoteNipLookup, F6FillsTheContractorFromTheRegister) {
  const char* nip = "5260250274";
  std::string script;
  for (const char* a : {"0 i32 1", "314 text FIRMA Z REJESTRU SP. Z O.O.", "2380 text ul. Długa", "2496 text 5",
                        "2517 text 7", "2528 text Kraków", "2612 text Kraków", "2564 text 30-001"})
    script += std::string("answer BIR1_SzukajNip ") + nip + " " + a + "\n";
  kit.Script(script);
  for (char allowed : {'N', 'T'}) {
    SCOPED_TRACE(allowed);
    MainOptions.checkNipOnline = allowed;
    Key('d');
    Key(kKeyEnter);
    for (int i = 0; i < 5; ++i) Key(kKeyEnter);  // to the NIP
    Type(nip);
    Key(kKeyF6);
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_EQ(Shows(Snapshots()[0], "FIRMA Z REJESTRU SP. Z O.O."), allowed == 'T') << Snapshots()[0];
    EXPECT_EQ(Shows(Snapshots()[0], "30-001"), allowed == 'T') << Snapshots()[0];
    EXPECT_EQ(Shows(Snapshots()[0], "Kraków"), allowed == 'T') << Snapshots()[0];
    EXPECT_EQ(kit.Lookups("BIR1_SzukajNip") > 0, allowed == 'T');
    Snapshots().clear();
  }
}

}  // namespace
