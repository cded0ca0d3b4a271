// The register of sales summaries on the headless console: automatic
// numbers per type, prefix and suffix; the amounts of the rate groups and
// the totals as the entry computes them; typed numbers refused when taken
// or 0; a date outside the working year kept after the warning; a typed
// gross that leaves net and VAT; and the summary page against an
// independent dbfread reading of the table with the same filter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/modules/vat/auxregs/auxregs_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class Zestawy : public auxtest::AuxScreen {
 protected:
  std::vector<std::string> Rows(const std::string& fields) { return RowsOf(SummariesFile(), fields); }
  // " Dopisz " of the type's item (1-based, from the first) with the
  // working date.
  static void StartAdding(int downs = 0) {
    Key('d');
    for (int i = 0; i < downs; ++i) Key(kKeyDown);
    Key(kKeyEnter);  // the type
    Key(kKeyEnter);  // the date
  }
};

// Two summaries of one series get 1 and 2, one of another suffix starts at
// 1 again; 1,000.00 at 23 % gives 230.00 and 1,230.00, and a zero-rated
// 100.00 counts in the net and gross totals only.
TEST_F(Zestawy, AutomaticNumbersAndTheAmountsOfTheRateGroups) {
  StartAdding();
  Type("5260250274");
  Key(kKeyEnter);   // NIP
  Type("1000.00");
  Key(kKeyEnter);   // the net: VAT and gross passed over
  Snap();
  Key(kKeyF2);      // saved: number 1
  Type("1234563218");
  Key(kKeyEnter);
  Type("1000");
  Key(kKeyEnter);   // basic net
  Key(kKeyEnter);   // reduced net (0)
  Type("100");
  Key(kKeyEnter);   // NZK
  Key(kKeyF2);      // saved: number 2
  Key(kKeyEsc);     // the next one given up
  Key(kKeyEsc);     // the register
  RunZestawy();
  ASSERT_GE(Snapshots().size(), 1u);
  // The entry screen over its page of labels.
  for (const char* label : {"typ dokumentu..", "nr dokumentu...", "podstawowa", "zwolniona.", "RAZEM"})
    EXPECT_TRUE(Shows(Snapshots()[0], label)) << label << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "230.00") || Shows(Snapshots()[0], "230,00")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "1 230.00") || Shows(Snapshots()[0], "1,230.00") ||
              Shows(Snapshots()[0], "1230.00"))
      << Snapshots()[0];

  std::snprintf(RegisterOptions.summarySuffix, 10, "%-9s", "A");
  StartAdding();
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunZestawy();
  std::vector<std::string> rows = Rows("TYD,NRV,POS,AKT,NPO,VPO,BPO,NZK,NRA,VRA,BRA,REC,DAW");
  ASSERT_EQ(rows.size(), 3u) << Screens();
  EXPECT_EQ(rows[0], "1|1||0|1000.0|230.0|1230.0|0.0|1000.0|230.0|1230.0|1|2025-03-10");
  EXPECT_EQ(rows[1], "1|2||0|1000.0|230.0|1230.0|100.0|1100.0|230.0|1330.0|2|2025-03-10");
  EXPECT_EQ(rows[2], "1|1|A|0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|3|2025-03-10");
}

// Typed numbers: a taken one and 0 refused in the window; typing a gross
// keeps net and VAT; typing the VAT recomputes only the gross; a date out
// of the working year (through " Opis ") warns and is kept.
TEST_F(Zestawy, TypedNumbersTheGrossAndTheVatAsTypedAndADateOutsideTheYear) {
  RegisterOptions.autoNumberSales = 'N';
  AddSummary({.type = 1, .number = 5});
  StartAdding();
  Key(kKeyEnter);   // the prefix: the proposal 6
  Snap();
  Type("5");
  Key(kKeyEnter);   // the number
  Key(kKeyEnter);   // the suffix: taken
  Snap();
  Key(kKeyEsc);     // the message: the cursor stays in the suffix
  Key(kKeyUp);
  Type("0");
  Key(kKeyF2);      // 0
  Snap();
  Key(kKeyEsc);
  Type("7");
  Key(kKeyF2);      // accepted
  Key(kKeyEnter);   // NIP
  Type("200");
  Key(kKeyEnter);   // the net: 46.00 and 246.00, the cursor past them
  Key(kKeyF2);
  Key(kKeyEsc);     // no further summary
  // " Opis ": a date of another year kept after the warning; the VAT typed
  // gives the gross, a gross typed leaves net and VAT.
  Key('m');
  Key('o');
  Type("150324");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);     // the warning
  Key(kKeyEnter);   // NIP
  Key(kKeyDown);    // from the net to its VAT
  Type("50");
  Key(kKeyEnter);
  Snap();
  Type("300");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  RunZestawy();
  ASSERT_GE(Snapshots().size(), 5u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "    6")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Podany numer już istnieje!")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "Wypełnij numer dokumentu.")) << Snapshots()[2];
  EXPECT_TRUE(Shows(Snapshots()[3], "Rok różny od rozrachunkowego!")) << Snapshots()[3];
  EXPECT_TRUE(Shows(Snapshots()[4], "250.00")) << Snapshots()[4];
  std::vector<std::string> rows = Rows("NRV,DAW,NPO,VPO,BPO,NRA,VRA,BRA");
  ASSERT_EQ(rows.size(), 2u) << Screens();
  EXPECT_EQ(rows[1], "7|2024-03-15|200.0|50.0|300.0|200.0|50.0|300.0") << Screens();
}

// " Numer ": a number another summary holds is refused, the summary's own
// one may stay, a free one is stored.
TEST_F(Zestawy, ANewNumberIsCheckedAgainstTheOtherSummariesOnly) {
  AddSummary({.type = 1, .number = 5});
  AddSummary({.type = 1, .number = 8});
  Key('m');
  Key('n');         // " Numer " of the first summary
  Key(kKeyF2);      // its own number kept
  Key('n');
  Key(kKeyEnter);   // the prefix
  Type("8");
  Key(kKeyEnter);
  Key(kKeyEnter);   // the suffix: 8 is taken
  Snap();
  Key(kKeyEsc);
  Key(kKeyUp);
  Type("6");
  Key(kKeyF2);
  Key(kKeyEsc);     // the submenu
  Key(kKeyEsc);     // the register
  RunZestawy();
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Podany numer już istnieje!")) << Snapshots()[0];
  EXPECT_EQ(Screens().find("Podany numer już istnieje!"), Screens().rfind("Podany numer już istnieje!"));
  EXPECT_EQ(Rows("NRV"), (std::vector<std::string>{"6", "8"})) << Screens();
}

// " Suma " with the filter from 5 March and invoices only: each row of the
// page equals the sums an independent dbfread script takes over the table
// with the same filter.
TEST_F(Zestawy, TheSummaryPageEqualsTheTableSummedWithTheSameFilter) {
  AddSummary({.type = 1, .number = 1, .date = "20250301", .npo = 5000});  // before the period
  AddSummary({.type = 1, .number = 2, .date = "20250305", .npo = 1000, .np1 = 200.5, .nzk = 100});
  AddSummary({.type = 1, .number = 3, .date = "20250320", .npo = 333.33, .np2 = 40, .np3 = 12.34, .nze = 7, .nzw = 9});
  AddSummary({.type = 2, .number = 1, .date = "20250310", .npo = 800});  // a bill
  AddSummary({.type = 3, .number = 1, .date = "20250311", .np1 = 50});   // to receipts
  ClearSpool();
  Key('a');          // " Suma "
  Key(kKeyEnter);    // "od daty wystawienia.."
  Type("050325");
  Key(kKeyEnter);
  Key(kKeyDown);
  Key(kKeyDown);
  Snap();
  Key(kKeyEnter);    // "faktura ............."
  Snap();
  Key(kKeyF2);       // "Zapamiętaj"
  Snap();
  Key(kKeyF2);       // printed
  Key(kKeyEsc, 1000);  // the preview
  Key(kKeyEsc);      // the filter kept
  Key(kKeyEsc);      // the register
  RunZestawy();
  EXPECT_TRUE(Said("Podsumowanie zestawienia sprzedaży")) << Screens();
  const std::string printed = Printed();
  ASSERT_FALSE(printed.empty()) << Screens();
  EXPECT_NE(printed.find("Od dnia 05-03/25"), std::string::npos) << printed;
  d4close_all(s);
  std::vector<std::string> expected = Script(
      "import sys, datetime, dbfread\n"
      "rows = [r for r in dbfread.DBF(sys.argv[1]) if r['DAW'] >= datetime.date(2025, 3, 5) and r['TYD'] == 1]\n"
      "def s(f): return sum(r[f] or 0 for r in rows)\n"
      "for g in (('NPO', 'VPO', 'BPO'), ('NP1', 'VP1', 'BP1'), ('NZK',), ('NZE',), ('NZW',),\n"
      "          ('NP2', 'VP2', 'BP2'), ('NP3', 'VP3', 'BP3')):\n"
      "    print(' '.join('%.2f' % s(f) for f in g))\n"
      "net = s('NPO') + s('NP1') + s('NZK') + s('NZE') + s('NZW') + s('NP2') + s('NP3')\n"
      "vat = s('VPO') + s('VP1') + s('VP2') + s('VP3')\n"
      "gross = s('BPO') + s('BP1') + s('NZK') + s('NZE') + s('NZW') + s('BP2') + s('BP3')\n"
      "print('%.2f %.2f %.2f' % (net, vat, gross))\n",
      SummariesFile());
  ASSERT_EQ(expected.size(), 8u);
  const char* labels[] = {"podstawowa       23% lub 22%", "obniżona           8% lub 7%", "zerowa kraj",
                          "zerowa expo",                  "zwolniona",                    "s.obniżona         5% lub 3%",
                          "zwrot RR           7% lub 6%", "RAZEM"};
  for (int i = 0; i < 8; ++i) {
    std::string line;
    std::stringstream lines(printed);
    for (std::string l; std::getline(lines, l);)
      if (l.find(labels[i]) != std::string::npos) line = l;
    std::string numbers;
    std::stringstream words(line.substr(line.find('|')));
    for (std::string w; words >> w;)
      if (w != "|") numbers += (numbers.empty() ? "" : " ") + w;
    EXPECT_EQ(numbers, expected[static_cast<std::size_t>(i)]) << labels[i] << "\n" << printed;
  }
}

// Two stations adding summaries at once, each a process of its own: the
// numbers are given under the append lock, so the twenty summaries get 1
// to 20 once each, all complete (AKT 0).
constexpr int kPerStation = 10;

class ZestawyStations : public Zestawy {
 public:
  static void AddScript() {
    StartAdding();
    for (int i = 0; i < kPerStation; ++i) Key(kKeyF2);
    Key(kKeyEsc);
    Key(kKeyEsc);
  }
};

TEST_F(ZestawyStations, DISABLED_OtherStation) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  std::ofstream(std::string(top) + "/B.ready") << "1";
  ASSERT_TRUE(auxtest::WaitForFile(std::string(top) + "/go"));
  AddScript();
  RunZestawy();
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(ZestawyStations, TwoStationsAddingAtOnceGetEachNumberOnce) {
  const std::string top = Top();
  WorkIn(top);
  ASSERT_EQ(stationtest::StartOtherStation(top, "ZestawyStations.DISABLED_OtherStation"), 0);
  ASSERT_TRUE(auxtest::WaitForFile(top + "/B.ready")) << stationtest::OtherOutput(top);
  std::ofstream(top + "/go") << "1";
  AddScript();
  RunZestawy();
  ASSERT_TRUE(auxtest::WaitForFile(top + "/B.done", 120)) << stationtest::OtherOutput(top);
  std::vector<std::string> rows = Rows("NRV,AKT,REC");
  ASSERT_EQ(rows.size(), 2u * kPerStation) << stationtest::OtherOutput(top);
  std::set<int> numbers, recs;
  for (const std::string& row : rows) {
    numbers.insert(std::atoi(row.c_str()));
    EXPECT_EQ(row.substr(row.find('|'), 3), "|0|") << row;
    recs.insert(std::atoi(row.c_str() + row.rfind('|') + 1));
  }
  EXPECT_EQ(numbers.size(), rows.size()) << "a number given twice";
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 2 * kPerStation);
  EXPECT_EQ(recs.size(), rows.size());
}

}  // namespace
