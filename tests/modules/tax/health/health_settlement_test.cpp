// " Zdrowotne rok " of the partners list: the settlement of the year before
// the working year gathered from that year's records, corrected in its
// window, kept in the partner row and copied on F2 into the partner's April
// ZUS record; the actions that end with a message; the printout; and the
// view of a copied settlement from the ZUS browse.
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "modules/tax/returns/health_settlement.h"
#include "tests/modules/tax/partners/partners_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace partnerstest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class HealthSettlement : public PartnersFirm {
 protected:
  // The settled year's monthly ZUS records of the person, each with its
  // health contribution.
  void PaidHealth(long person, double each) {
    for (int month = 1; month <= 12; ++month) {
      long record = MakeRecord(person, month);
      ASSERT_EQ(d4go(OwnerZusContributionsBinding.table, static_cast<int32_t>(record)), 0);
      f4assign_double(ZusField("NSP"), each);
      d4write(OwnerZusContributionsBinding.table, static_cast<int32_t>(record));
    }
    d4flush(OwnerZusContributionsBinding.table);
  }
  // A lump-sum settlement record of the person in the year's table.
  void LumpSumRecord(long person, int month, double registerRevenue, double otherRevenue, double contributions) {
    ASSERT_EQ(OpenRyczaltYearTable(year_, 0, 0), 0);
    DbfTable* t = RyczaltYearBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&RyczaltYearBinding, "KOD"), person);
    f4assign_int(BoundField(&RyczaltYearBinding, "MIE"), month);
    f4assign_double(BoundField(&RyczaltYearBinding, "RSR"), registerRevenue);
    f4assign_double(BoundField(&RyczaltYearBinding, "BIR"), otherRevenue);
    f4assign_double(BoundField(&RyczaltYearBinding, "OZU"), contributions);
    ASSERT_EQ(d4append(t), 0);
    d4close(t);
    RyczaltYearBinding.table = nullptr;
  }
  std::vector<std::string> Zus(const std::string& fields) { return DbfRows(ZusFile(), fields); }
};

// Settling 2023 from working year 2024: the revenue and the contributions of
// the 2023 records, twelve months at the lump-sum base of 2023.
TEST_F(HealthSettlement, TheSettledYearsRecordsGiveTheLumpSumSettlement) {
  OpenYear(2023);
  long previous = AddPerson(Owner({{"ILR", "3"}}));
  PaidHealth(previous, 620);
  LumpSumRecord(previous, 3, 60000, 0, 0);
  LumpSumRecord(previous, 9, 40000, 5000, 5000);
  OpenYear(2024);
  long person = AddPerson(Owner({{"ILR", "3"}}));
  MakeRecord(person, 3);
  MakeRecord(person, 4);
  MakeRecord(person, 4, 2);  // a correction: the last April report takes it
  Key('w');
  Key('z');
  Snap();
  Key(kKeyF2);
  Box(kKeyEnter);
  LeaveList();
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  const std::string& window = Snapshots()[0];
  EXPECT_TRUE(Shows(window, "Zdrowotne - dane do rozliczenia roku 2023")) << window;
  for (const char* amount : {"100000.00", "83591.28", "7523.22", "7440.00", "83.22"})
    EXPECT_TRUE(Shows(window, amount)) << amount << "\n" << window;
  EXPECT_TRUE(Shows(Snapshots()[1], "Dane zapisane w raporcie ZUS nr 2 za kwiecień !")) << Snapshots()[1];
  EXPECT_EQ(Partners("FOP,REC,ZFO,MZDR,PRZR,RPWR,RSKR,SSKR,ZAPR,FORR,FORP"),
            (std::vector<std::string>{"3|1|1|12|100000.0|83591.28|7523.22|7440.0|83.22|T|N"}));
  EXPECT_EQ(Zus("MIE,NUM,ZFO,PRZR,RPWR,RSKR,SSKR,ZAPR,FORR"),
            (std::vector<std::string>{"3|1|None|None|None|None|None|None|", "4|1|None|None|None|None|None|None|",
                                      "4|2|1|100000.0|83591.28|7523.22|7440.0|83.22|T"}));
}

// Settling 2024 from working year 2025 by the figures of 2024 (the minimum
// base 4242.00, the average wage 7767.85): the scale income typed in the
// window, then the lump-sum revenue of another partner, left with Esc.
TEST_F(HealthSettlement, TheWindowRecomputesWhatIsTyped) {
  OpenYear(2024);
  AddPerson(Owner({{"ILR", "1"}}));
  AddPerson(Owner({{"NAZ", "Nowak"}, {"ILR", "3"}}));
  OpenYear(2025);
  long scale = AddPerson(Owner({{"ILR", "1"}}));
  long lumpSum = AddPerson(Owner({{"NAZ", "Nowak"}, {"ILR", "3"}}));
  MakeRecord(scale, 4);
  MakeRecord(lumpSum, 4);
  Key('w');
  Key('z');
  Type("30000");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Box(kKeyEnter);
  Key(kKeyDown);
  Key('z');
  Type("100000");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  LeaveList();
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  for (const char* amount : {"30000.00", "50904.00", "4581.36"})
    EXPECT_TRUE(Shows(Snapshots()[0], amount)) << amount << "\n" << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Dane zapisane w raporcie ZUS nr 1 za kwiecień !")) << Snapshots()[1];
  for (const char* amount : {"100000.00", "93214.20", "8389.28"})
    EXPECT_TRUE(Shows(Snapshots()[2], amount)) << amount << "\n" << Snapshots()[2];
  EXPECT_EQ(Partners("NAZ,FOP,PRZP,RPWP,RSKP,ZAPP,PRZR,RPWR,RSKR,ZAPR"),
            (std::vector<std::string>{"Kowalski|1|30000.0|50904.0|4581.36|4581.36|0.0|0.0|0.0|0.0",
                                      "Nowak|3|0.0|0.0|0.0|0.0|100000.0|93214.2|8389.28|8389.28"}));
  // Only F2 copies into the ZUS record.
  EXPECT_EQ(Zus("KOD,ZFO,RPWP,RSKP,ZAPP,RPWR,FORP"),
            (std::vector<std::string>{"1|1|50904.0|4581.36|4581.36|0.0|T", "2|None|None|None|None|None|"}));
}

TEST_F(HealthSettlement, ActionsWithoutASettlementEndWithTheirMessage) {
  struct Case {
    const char* name;
    const char* previousForm;  // ILR of the person in 2024 ("" none)
    const char* form;          // ILR in 2025
    bool aprilRecord;
    const char* message;
    bool rowComputed;
  };
  const Case cases[] = {
      {"tax card", "4", "1", true, "W roku 2024 wspólnik rozliczał podatek kartą podatkową !", false},
      {"form unknown, lump sum now", "", "3", true, "Brak informacji o formie opodatkowania w roku 2024 !", false},
      {"no April record", "1", "1", false, "Brak raportu ZUS za kwiecień !", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseTables();
    for (const std::string& file : {PartnersFile(2024), PartnersFile(2025), data + "/Q5ZUWS25.DBF"})
      std::filesystem::remove(file);
    OpenYear(2024);
    if (*c.previousForm) AddPerson(Owner({{"ILR", c.previousForm}}));
    OpenYear(2025);
    long person = AddPerson(Owner({{"ILR", c.form}}));
    if (c.aprilRecord) MakeRecord(person, 4);
    Snapshots().clear();
    Key('w');
    Key('z');
    if (c.rowComputed) Key(kKeyF2);
    Box(kKeyEnter);
    LeaveList();
    EXPECT_EQ(RunClosed(), 0);
    EXPECT_EQ(Said(c.message), 1) << AllShots();
    EXPECT_EQ(Partners("RPWP")[0], c.rowComputed ? "50904.0" : "None");
  }
}

TEST_F(HealthSettlement, ThePrintoutCarriesTheWindowsTable) {
  OpenYear(2024);
  AddPerson(Owner({{"ILR", "1"}}));
  OpenYear(2025);
  AddPerson(Owner({{"ILR", "1"}}));
  SpoolPrintouts();
  Key('w');
  Key('z');
  Type("30000");
  Key(kKeyEnter);
  // (The keys wait a moment: the printer's output looks for a key that
  // interrupts it.)
  Key(kKeyF6);
  Snap(100);          // the page in the editor
  Key(kKeyF2);        // printed
  Key(kKeyEsc, 100);  // the window
  LeaveList();
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "ZDROWOTNE - roczne rozliczenie")) << Snapshots()[0];
  std::vector<std::string> lines = PrintedLines();
  ASSERT_GE(lines.size(), 33u);
  auto at = [&](std::size_t line, std::size_t col, std::size_t width) {
    return line < lines.size() ? PrintedCell(lines[line], col, width) : std::string();
  };
  EXPECT_EQ(at(0, 2, 20), "Jan Kowalski");
  EXPECT_EQ(at(3, 38, 4), "2024");
  EXPECT_EQ(at(5, 41, 25), "PIT   podatek wg skali");
  EXPECT_EQ(at(7, 27, 4), "2025");
  // The years follow their labels without covering them.
  EXPECT_EQ(lines[5].substr(0, 31), "Forma opodatkowania w roku 2024") << lines[5];
  EXPECT_EQ(lines[7].substr(0, 31), "Forma opodatkowania w roku 2025") << lines[7];
  EXPECT_EQ(at(16, 37, 12), "30 000.00");
  EXPECT_EQ(at(18, 37, 12), "50 904.00");
  EXPECT_EQ(at(20, 37, 12), "4 581.36");
  EXPECT_EQ(at(22, 37, 12), "");  // nothing paid: blank
  EXPECT_EQ(at(24, 37, 12), "4 581.36");
  EXPECT_EQ(at(28, 37, 12), "4 581.36");
  EXPECT_EQ(at(32, 55, 2), "12");
  EXPECT_NE(lines[1].find("ROCZNE ROZLICZENIE SKŁADKI NA UBEZPIECZENIE ZDROWOTNE"), std::string::npos) << lines[1];
}

// The ZUS browse's F6 on the current record.
TEST_F(HealthSettlement, TheZusBrowseShowsTheCopiedSettlementOfApril) {
  long person = AddPerson(Owner({{"FOP", "1"}}));
  long coworker = AddPerson(Coworker(person));
  long march = MakeRecord(person, 3);
  long april = MakeRecord(person, 4);
  long unsettled = MakeRecord(person, 4, 2);
  long coworkersApril = MakeRecord(coworker, 4);
  DbfTable* t = OwnerZusContributionsBinding.table;
  ASSERT_EQ(d4go(t, static_cast<int32_t>(april)), 0);
  for (const auto& [name, value] : std::vector<std::pair<const char*, double>>{
           {"ZFO", 1}, {"PRZP", 30000}, {"RPWP", 50904}, {"RSKP", 4581.36}, {"SSKP", 4000}, {"ZAPP", 581.36}})
    f4assign_double(ZusField(name), value);
  f4assign(ZusField("FORP"), "T");
  d4write(t, static_cast<int32_t>(april));

  struct Case {
    long record;
    int key;
    int used;
    const char* shown;
  };
  const Case cases[] = {
      {april, kKeyF5, 0, nullptr},
      {coworkersApril, kKeyF6, 0, nullptr},
      {march, kKeyF6, 1, "Roczne rozliczenie zdrowotnego tylko dla kwietnia!"},
      {unsettled, kKeyF6, 1, "Brak rocznego rozliczenia zdrowotnego!"},
      {april, kKeyF6, 1, "Zdrowotne - dane do rozliczenia roku 2024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    Snapshots().clear();
    ASSERT_EQ(d4go(t, static_cast<int32_t>(c.record)), 0);
    if (c.shown) Box(kKeyEsc);
    RunScreen([&] { EXPECT_EQ(ShowHealthSettlementOfZusRecord(c.key), c.used); });
    if (c.shown) {
      EXPECT_EQ(Said(c.shown), 1) << AllShots();
    }
    EXPECT_EQ(d4recno(t), c.record);
  }
  const std::string& view = Snapshots().at(0);
  for (const char* text : {"30000.00", "50904.00", "4581.36", "4000.00", "581.36"})
    EXPECT_TRUE(Shows(view, text)) << text << "\n" << view;
}

// Without the settled year's form the working year's column is settled from
// the January contribution and the sum the user gives.
TEST_F(HealthSettlement, AnUnknownSettledFormGivesTheShortSettlement) {
  long person = AddPerson(Owner({{"ILR", "1"}, {"RSKP", "4581.36"}}));
  long january = MakeRecord(person, 1);
  ASSERT_EQ(d4go(OwnerZusContributionsBinding.table, static_cast<int32_t>(january)), 0);
  f4assign_double(ZusField("NSP"), 381.78);
  d4write(OwnerZusContributionsBinding.table, static_cast<int32_t>(january));
  Key('w');
  Key('z');
  Snap();
  Type("5000");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  LeaveList();
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Forma opodatkowania:")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "381.78")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "418.64")) << Snapshots()[1];
  EXPECT_EQ(Partners("FOP,ZFO,ZFP,SSKP,ZAPP,ZWRP,FORP"), (std::vector<std::string>{"0|1|1|5000.0|0.0|418.64|T"}));
}

}  // namespace
