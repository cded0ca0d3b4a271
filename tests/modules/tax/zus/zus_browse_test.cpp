// " ZUS " on the screen: the declarations of a month added, generated,
// deleted, broken off, exported, reported and summed through the browse,
// and two stations meeting at the browse and at the declaration numbers.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "env/screen/envwin.h"
#include "modules/tax/zus/zus_browse.h"
#include "tests/modules/tax/vat7core_fixture.h"
#include "tests/modules/tax/zus/zus_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace zustest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;
using vat7test::PurchaseLocker;

class ZusScreen : public ZusFirm {
 protected:
  void SetUp() override {
    ZusFirm::SetUp();
    open_envr_win();
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    env->dateFromClock = 'N';
    std::memcpy(env->workingDate, "20250410", 9);
    payer = dir->file("platnik");
    fs::create_directory(payer);
    UsePayerFolder();
    SpoolPrintouts();
  }
  void UsePayerFolder() {
    ZusOptions.option27 = 'N';
    std::snprintf(ZusOptions.payerFolder, sizeof ZusOptions.payerFolder, "%s", payer.c_str());
    ASSERT_EQ(SaveZusOptions(), 0);
  }
  std::vector<std::string> Records(const std::string& fields) { return DbfRows(ZusFile(), fields); }
  // " Dopisz ": the owner from the choice list, the month typed.
  static void AddMonth(const char* month) {
    Key('d');
    Key(kKeyEnter);
    Type(month);
    Key(kKeyEnter);
  }
  static void Leave() {
    Key(kKeyEsc);  // the browse
    Key(kKeyEsc);  // the menu
  }
  std::string payer;
};

TEST_F(ZusScreen, AddingAMonthAppendsTheOwnerAndTheCoworkerUnderOneNumber) {
  const long owner = AddPerson(Owner());
  AddPerson(Coworker(owner));
  Key('z');
  AddMonth("03");
  Snap();
  AddMonth("03");
  Snap();
  Leave();
  EXPECT_EQ(RunClosed(), 0);
  // The item closed what it opened.
  for (TableBinding* b : {&PartnersBinding, &OwnerZusContributionsBinding, &PartnerContributionItemsBinding})
    EXPECT_EQ(b->table, nullptr);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 5), "Kowalska Anna")) << Snapshots()[0];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 6), "Kowalski Jan")) << Snapshots()[0];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 6), "1646.47")) << Snapshots()[0];
  // The owner's values of 2025 as the table holds them.
  EXPECT_EQ(Records("MIE,NUM,TYP,KOD,RGA,PWE,KEU,KRU,KCU,KWU,NAL,SFP"),
            (std::vector<std::string>{"3|1|W|1|None|5203.8|1015.78|416.3|127.49|86.9|1646.47|127.49",
                                      "3|1|P|2|1|5203.8|0.0|0.0|0.0|0.0|1646.47|127.49",
                                      "3|2|W|1|None|5203.8|1015.78|416.3|127.49|86.9|1646.47|127.49",
                                      "3|2|P|2|1|5203.8|0.0|0.0|0.0|0.0|1646.47|127.49"}));
  // Each record recomputed apart from the program.
  std::string out;
  EXPECT_EQ(quiltest::Run(std::string("/usr/bin/python3 ") + QUIL_SOURCE_DIR +
                              "/tests/modules/tax/zus/zus_records_check.py '" + ZusFile() + "' '" + data +
                              "/Q5WSPL25.DBF' 2>&1",
                          &out),
            0)
      << out;
  EXPECT_EQ(out, "ok 1\nok 2\nok 3\nok 4\n");
}

TEST_F(ZusScreen, GeneratingAMonthOfRecordsIsRefusedAndAFreeMonthIsMadeForEveryOwner) {
  const long first = AddPerson(Owner());
  AddPerson(Coworker(first));
  AddPerson(Owner({{"NAZ", "Nowak"}, {"IM1", "Piotr"}, {"PES", "75020212345"}}));
  MakeRecord(first, 3);
  Key('z');
  Key('g');
  Box('t');  // for all owners
  Type("03");
  Key(kKeyEnter);
  Box(kKeyEnter);  // refused
  Key('g');
  Box('t');
  Type("04");
  Key(kKeyEnter);
  Box('t');  // the export
  Box(kKeyEnter);  // done
  Leave();
  EXPECT_EQ(RunClosed(), 0);
  EXPECT_GT(Said("Wykonano raporty numer 1 dla danego miesiąca !"), 0) << AllShots();
  EXPECT_EQ(Records("MIE,NUM,TYP,KOD,NAZ"),
            (std::vector<std::string>{"3|1|W|1|Kowalski", "4|1|W|1|Kowalski", "4|1|P|2|Kowalska", "4|1|W|3|Nowak"}));
  const std::string xml = quiltest::ReadFile(payer + "/ZUS 2025-04_01 wspolnicy.xml");
  EXPECT_NE(xml.find("<ZUSDRA id_dokumentu=\"1\">"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<p7>NOWAK</p7>"), std::string::npos) << xml;
}

TEST_F(ZusScreen, DeletingAnOwnersRecordTakesItsCoworkersRecords) {
  const long owner = AddPerson(Owner());
  const long coworker = AddPerson(Coworker(owner));
  const long other = AddPerson(Owner({{"NAZ", "Nowak"}, {"IM1", "Piotr"}}));
  for (long person : {owner, coworker, other}) MakeRecord(person, 3);
  // The list: Kowalska (the co-worker), Kowalski, Nowak.
  Key('z');
  Key(kKeyDown);
  Key('u');
  Box('t');
  Leave();
  EXPECT_EQ(RunClosed(), 0);
  EXPECT_EQ(Records("NAZ"), (std::vector<std::string>{"Nowak"})) << AllShots();

  // A co-worker's record goes alone.
  OpenYear(2025);
  UsePayerFolder();
  for (long person : {owner, coworker}) MakeRecord(person, 5);
  Key('z');
  // March's Nowak, then May's Kowalska and Kowalski.
  Key(kKeyHome);
  Key(kKeyDown);
  Key('u');
  Box('t');
  Leave();
  EXPECT_EQ(RunClosed(), 0);
  EXPECT_EQ(Records("MIE,NAZ"), (std::vector<std::string>{"3|Nowak", "5|Kowalski"})) << AllShots();
}

// A break entered in its form recomputes the record's bases by the days of
// the month; a date outside the record's month is refused.
TEST_F(ZusScreen, BreaksShortenTheBasesByTheirDays) {
  struct Case {
    int year, month;
    const char* pwe;
    const char *from, *to;  // typed; null keeps the form's dates
    const char* refusal;
    const char* stored;     // the break as stored, "" for none
    const char* wer;
  };
  const Case cases[] = {
      {2025, 4, "5203.8", "010425", "100425", nullptr, "331|2025-04-01|2025-04-10", "3469.2"},
      {2024, 2, "4694.4", nullptr, nullptr, nullptr, "331|2024-02-01|2024-02-29", "0.0"},
      {2025, 4, "5203.8", "010525", nullptr, "Miesiąc poza zakresem !", "", "5203.8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + (c.from ? c.from : "-"));
    Snapshots().clear();
    SetYear(c.year);
    OpenYear(c.year);
    UsePayerFolder();
    const long owner = AddPerson(Owner());
    MakeRecord(owner, c.month);
    Key('z');
    Key('z');  // " Przerwy "
    Key('d');
    Type("331");
    Key(kKeyEnter);
    Type("zasiłek chorobowy");
    Key(kKeyEnter);
    Key(kKeyEnter);  // the second line of the name
    Key(kKeyEnter);  // the illness code
    if (c.from) {
      Type(c.from);
      Key(kKeyEnter);
    }
    if (c.refusal) {
      Box(kKeyEnter);
      Key(kKeyEsc);  // the form
      Key(kKeyEsc);  // the breaks
    } else {
      if (c.to) Type(c.to);
      Key(kKeyF2);
      Key(kKeyEsc);  // the form of the next break
      Key(kKeyEsc);  // the breaks
    }
    Box(kKeyEnter);  // the sums updated
    Leave();
    EXPECT_EQ(RunClosed(), 0);
    if (c.refusal) EXPECT_GT(Said(c.refusal), 0) << AllShots();
    EXPECT_GT(Said("Zaktualizowano podsumowania !"), 0) << AllShots();
    const std::vector<std::string> breaks =
        DbfRows(data + "/Q5WSSK" + std::to_string(c.year % 100) + ".DBF", "KZU,DOD,DDO");
    if (*c.stored)
      EXPECT_EQ(breaks, (std::vector<std::string>{c.stored})) << AllShots();
    else
      EXPECT_TRUE(breaks.empty()) << AllShots();
    EXPECT_EQ(Records("PWE,WER"), (std::vector<std::string>{std::string(c.pwe) + "|" + c.wer}));
    std::error_code ec;
    for (const char* name : {"Q5WSPL", "Q5ZUWS", "Q5WSSK"})
      fs::remove(data + "/" + name + std::to_string(c.year % 100) + ".DBF", ec);
  }
}

// A new break proposes only days that no saved break of the record covers:
// after 01-02 to 14-02 of 2024 the rest of February, after that nothing.
TEST_F(ZusScreen, ANewBreakProposesOnlyDaysNoSavedBreakCovers) {
  SetYear(2024);
  OpenYear(2024);
  UsePayerFolder();
  const long owner = AddPerson(Owner());
  MakeRecord(owner, 2);
  Key('z');
  Key('z');  // " Przerwy "
  Key('d');
  Type("331");
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // the name, its second line, the illness code
  Type("010224");
  Key(kKeyEnter);
  Type("140224");
  Key(kKeyF2);
  Snap();  // the next break proposed
  Type("331");
  Key(kKeyF2);
  Snap();  // nothing left to propose
  Key(kKeyEsc);  // the form
  Key(kKeyEsc);  // the breaks
  Box(kKeyEnter);  // the sums updated
  Leave();
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  auto line = [](const std::string& shot, const char* label) {
    std::size_t at = shot.rfind(label);
    return at == std::string::npos ? std::string("?") : shot.substr(at, shot.find('\n', at) - at);
  };
  EXPECT_TRUE(Shows(line(Snapshots()[0], "data początku"), "15-02/24")) << Snapshots()[0];
  EXPECT_TRUE(Shows(line(Snapshots()[0], "data końca"), "29-02/24")) << Snapshots()[0];
  for (const char* label : {"data początku", "data końca"})
    EXPECT_EQ(line(Snapshots()[1], label).find_first_of("0123456789"), std::string::npos) << Snapshots()[1];
  EXPECT_EQ(DbfRows(data + "/Q5WSSK24.DBF", "KZU,DOD,DDO"),
            (std::vector<std::string>{"331|2024-02-01|2024-02-14", "331|2024-02-15|2024-02-29"}))
      << AllShots();
}

TEST_F(ZusScreen, ExportWritesTheOwnersFileAndRefusesACoworkersRecord) {
  const long owner = AddPerson(Owner({{"NAZ", "Wójcik"}, {"IM1", "Paweł"}}));
  const long coworker = AddPerson(Coworker(owner));
  MakeRecord(owner, 9);
  MakeRecord(coworker, 9);
  // The list: Kowalska, Wójcik.
  Key('z');
  Key('e');
  Box(kKeyEnter);  // "Wskaż wspólnika !"
  Key(kKeyDown);
  Key('e');
  Box('t');  // the folder
  Box(kKeyEnter);  // done
  Leave();
  EXPECT_EQ(RunClosed(), 0);
  EXPECT_GT(Said("Wskaż wspólnika !"), 0) << AllShots();
  EXPECT_GT(Said("Czy eksportować dane do katalogu programu 'PŁATNIK' ?"), 0) << AllShots();
  EXPECT_GT(Said("Zakończono !"), 0) << AllShots();
  const std::string xml = quiltest::ReadFile(payer + "/ZUS 2025-09_01 Wojcik Pawel.xml");
  EXPECT_NE(xml.find("<ZUSRCA id_dokumentu=\"2\">"), std::string::npos) << xml;
  EXPECT_TRUE(fs::exists(payer + "/platnik.rep"));
}

// The export's question names the folder as the system does, without the
// separator that ends it: the payer folder, or the owner's own beside it.
TEST_F(ZusScreen, TheExportQuestionNamesTheFolderWithoutASeparatorAtItsEnd) {
  const long owner = AddPerson(Owner());
  MakeRecord(owner, 9);
  struct Case {
    char option27;
    std::string shown;
  };
  const Case cases[] = {{'N', payer}, {'T', payer + ".W" + std::to_string(owner)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Snapshots().clear();
    ZusOptions.option27 = c.option27;
    ASSERT_EQ(SaveZusOptions(), 0);
    Key('z');
    Key('e');
    Box(kKeyEsc);  // the question: no
    Leave();
    EXPECT_EQ(RunClosed(), 0);
    EXPECT_GT(Said(c.shown), 0) << AllShots();
    EXPECT_EQ(Said(c.shown + "\\"), 0) << AllShots();
    EXPECT_EQ(Said(c.shown + "/"), 0) << AllShots();
  }
}

// " Przelew " of an owner's declaration: one order to the contribution
// account for the owner's and its co-worker's amounts; a co-worker's
// record is refused.
TEST_F(ZusScreen, ThePaymentOrderOfADeclarationTakesItsCoworkers) {
  const long owner = AddPerson(Owner());
  const long coworker = AddPerson(Coworker(owner));
  for (long person : {owner, coworker}) MakeRecord(person, 3);
  // The list: Kowalska, Kowalski.
  Key('z');
  Key('p');
  Box(kKeyEnter);  // "Wskaż wspólnika !"
  Key(kKeyDown);
  Key('p');
  Key(kKeyF2);
  Key(kKeyEsc);  // the ZUS kind list
  Leave();
  EXPECT_EQ(RunClosed(), 0);
  EXPECT_GT(Said("Wskaż wspólnika !"), 0) << AllShots();
  // 1646.47 + 0.00 + 127.49 of the owner, 1646.47 + 419.94 + 127.49 of the
  // co-worker.
  EXPECT_EQ(DbfRows(data + "/Q5PLEW25.DBF", "TYP,KWO,SYP,KOZ,TWP,DEK,IDD,NRD"),
            (std::vector<std::string>{"2|3967.86|ZUS|00001|S|20250301|P|80011512345"}))
      << AllShots();
  const std::vector<std::string> title = DbfRows(data + "/Q5PLEW25.DBF", "TY1");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_NE(title[0].find("adki ZUS, deklaracja 3/2025 nr 1"), std::string::npos) << title[0];
}

// " Raport " of March and April: the two pages in the preview under the
// owner's name, a range ending before its start refused; " Sumuj ": the
// summary page, printed with F2.  (The keys after a printout's start wait
// a moment: the print job looks for a key that interrupts it.)
TEST_F(ZusScreen, TheReportAndTheSummaryOfAnOwner) {
  const long owner = AddPerson(Owner({{"MWS", "4"}, {"CWS", "N"}}));
  const long coworker = AddPerson(Coworker(owner));
  for (long person : {owner, coworker}) MakeRecord(person, 3);
  MakeRecord(owner, 4);
  Key('z');
  Key('r');
  Key(kKeyEnter);  // the owner
  Type("05");
  Key(kKeyEnter);
  Type("04");  // before the first
  Key(kKeyEnter);
  Box(kKeyEnter);
  Key(kKeyEsc);
  Key('r');
  Key(kKeyEnter);
  Type("03");
  Key(kKeyEnter);
  Type("04");
  Key(kKeyEnter);
  Snap(100);  // page 1
  Key(kKeyEsc, 100);  // the preview left: nothing printed, so no message follows
  Key('s');
  Snap(100);  // the summary
  Key(kKeyF2);
  Key(kKeyEnter, 100);
  Leave();
  EXPECT_EQ(RunClosed(), 0);
  EXPECT_GT(Said("Nielegalny miesiąc !"), 0) << AllShots();
  const std::string report = ShotWith("DRRB dla Kowalski");
  EXPECT_TRUE(Shows(report, "ZUS-RAPORT")) << report;
  EXPECT_TRUE(Shows(report, "5261040828")) << report;
  EXPECT_TRUE(Shows(ShotWith("Podsumowanie składek"), "wakacje")) << AllShots();
  const std::vector<std::string> lines = PrintedLines();
  std::string page;
  for (const std::string& l : lines) page += l + "\n";
  auto find = [&](const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return i;
    return lines.size();
  };
  const std::size_t heading = find("PODSUMOWANIE SKŁADEK NA UBEZPIECZENIA w roku");
  ASSERT_LT(heading, lines.size()) << page;
  ASSERT_GE(heading, 2u);
  const std::size_t top = heading - 2;  // line 0 of the page
  ASSERT_GT(lines.size(), top + 49) << page;
  EXPECT_EQ(PrintedCell(lines[top], 2, 20), "Jan Kowalski");
  EXPECT_EQ(PrintedCell(lines[heading], 61, 4), "2025");
  EXPECT_EQ(PrintedCell(lines[top + 15], 27, 11), "1646.47");
  EXPECT_EQ(PrintedCell(lines[top + 18], 27, 11), "wakacje");
  EXPECT_EQ(PrintedCell(lines[top + 45], 27, 11), "1646.47");
  EXPECT_EQ(PrintedCell(lines[top + 49], 69, 11), "419.94");
}

// ---- two stations ----------------------------------------------------------------

// Another station holds the partners table: this station's browse waits
// for it and then opens.
TEST_F(ZusScreen, ABrowseWaitsWhileAnotherStationHoldsThePartners) {
  AddPerson(Owner());
  CloseTables();
  PurchaseLocker other;
  other.Start(dir->path(), s, 0, [] {
    if (OpenPartnersTable(0) != 0 || set_lock(PartnersBinding.table, -1) != 0) return static_cast<DbfTable*>(nullptr);
    return PartnersBinding.table;
  });
  OpenYear(2025);
  Snap();
  Key(kKeyEsc);
  RunScreen([] { ZusBrowse(); });
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Ewidencja deklaracji ZUS 2025")) << Snapshots()[0];
}

// While this station waits to add its declaration, the other station adds
// the same owner's month under the table's lock: the numbers are 1 (the
// other's) and 2 (this one's).
TEST_F(ZusScreen, TwoStationsAddingTheSameMonthTakeTheNextNumbers) {
  const long owner = AddPerson(Owner());
  AddPerson(Coworker(owner));
  CloseTables();
  static long s_owner = 0;
  s_owner = owner;
  PurchaseLocker other;
  other.Start(
      dir->path(), s, 0,
      [] {
        if (OpenTaxpayerTable() != 0 || OpenPartnersTable(0) != 0 || OpenOwnerZusContributionsTable(2025, 0) != 0 ||
            d4go(PartnersBinding.table, static_cast<int32_t>(s_owner)) != 0 ||
            set_lock(OwnerZusContributionsBinding.table, -1) != 0)
          return static_cast<DbfTable*>(nullptr);
        return OwnerZusContributionsBinding.table;
      },
      [](DbfTable*) { AddZusMonth(0, 2025, 3); });
  Key('z');
  AddMonth("03");
  Leave();
  EXPECT_EQ(RunModule(), 0);
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  EXPECT_EQ(Records("MIE,NUM,TYP,KOD"),
            (std::vector<std::string>{"3|1|W|1", "3|1|P|2", "3|2|W|1", "3|2|P|2"}))
      << AllShots();
}

}  // namespace
