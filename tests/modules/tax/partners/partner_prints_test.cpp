// The partner's and the co-worker's printouts from their lists' " Drukuj ":
// the values in their places on the page, the full-width ones (a 31-letter
// short name, a 60-letter micro-account, the rate's nine-place field)
// included, in the layout of the working year.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/modules/tax/partners/partners_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace partnerstest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class PartnerPrints : public PartnersFirm {};

struct Cell {
  std::size_t line, col, width;
  std::string text;
};

TEST_F(PartnerPrints, TheValuesStandInTheirPlacesOfTheYearsPage) {
  const std::string shortName = "KOWALSKI JAN USLUGI TRANSPORTOW";  // 31
  const std::string account(60, '7');
  struct Case {
    const char* name;
    int year;
    bool coworker;
    std::vector<Cell> cells;
    const char* laterPage;  // a heading of the second or third page
  } cases[] = {
      {"owner 2025", 2025, false,
       {{2, 29, 25, "Kowalski"},
        {10, 29, 13, "5261040828"},
        {20, 29, 30, "00-950"},
        {27, 29, 49, account.substr(0, 49)},
        {28, 0, 78, ""},  // cut at the edge, not carried on
        {29, 29, 20, "PIT wg skali"},
        {32, 29, 6, "051000"},
        {32, 47, 31, shortName},
        {34, 70, 8, "12.34"},
        {39, 65, 10, ""}},  // no date
       "NAJEM, PODNAJEM, DZIERŻAWA"},
      {"owner 2018: the post office, the rate of before 2019", 2018, false,
       {{2, 29, 25, "Kowalski"}, {20, 29, 30, "00-950 Warszawa"}, {32, 47, 31, shortName}, {34, 70, 8, "3.33"}},
       "POZAROLNICZA DZIAŁALNOŚĆ GOSPODARCZA"},
      {"co-worker 2025", 2025, true,
       {{2, 29, 25, "Kowalska"}, {20, 29, 30, "00-950 Warszawa"}, {29, 29, 40, "Kowalski Jan"},
        {32, 29, 6, "051100"}, {32, 47, 31, shortName}, {34, 70, 8, "12.34"}},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenYear(c.year);
    const Values mine = {{"SKN", shortName}, {"N50", account}, {"RE3", "12.34"}, {"SWY", "3.33"},
                         {"KOD", "00-950"},  {"PCZ", "Warszawa"}};
    long owner = AddPerson(Owner(mine));
    if (c.coworker) {
      Values more = mine;
      more.push_back({"P75", "Kowalski"});
      more.push_back({"P76", "Jan"});
      AddPerson(Coworker(owner, more));
    }
    std::filesystem::remove_all(dir->file("spool"));
    SpoolPrintouts();
    Snapshots().clear();
    Key('w');
    if (c.coworker) Key('w');
    Key('r');
    // (The keys wait a moment: the printer's output looks for a key that
    // interrupts it.)
    Snap(100);    // the pages in the editor
    Key(kKeyF2);  // printed, the editor closed
    if (c.coworker) Key(kKeyEsc, 100);  // the co-workers
    Key(kKeyEsc, 100);                  // the partners
    Key(kKeyEsc);                       // the menu
    EXPECT_EQ(RunClosed(), 0);
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_TRUE(Shows(Snapshots()[0], c.coworker ? "Wydruk współpracownika" : "Wydruk wspólnika")) << Snapshots()[0];
    const std::vector<std::string> lines = PrintedLines();
    ASSERT_GE(lines.size(), 40u);
    for (const Cell& cell : c.cells)
      EXPECT_EQ(PrintedCell(lines[cell.line], cell.col, cell.width), cell.text)
          << "line " << cell.line << ": " << lines[cell.line];
    bool later = false;
    for (std::size_t i = 42; i < lines.size(); ++i) later = later || (c.laterPage && Shows(lines[i], c.laterPage));
    EXPECT_EQ(later, c.laterPage != nullptr);
  }
}

}  // namespace
