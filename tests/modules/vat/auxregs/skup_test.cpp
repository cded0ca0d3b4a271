// The register of purchases from individuals on the headless console: the
// stamp duty and the amount to pay from the price, the contract printed to
// a print file (its number, "XXXX" for a zero rate, the amount in words as
// num2words writes it, continued past 60 characters, further copies
// without the slips), and a contract number taken already refused in the
// form and again under the append lock when two stations type it at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/formatters.h"
#include "tests/modules/vat/auxregs/auxregs_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class Skup : public auxtest::AuxScreen {
 protected:
  std::vector<std::string> Rows(const std::string& fields) { return RowsOf(PurchasesFile(), fields); }
  struct Purchase {
    int number = 1;
    std::string name = "Jan Nowak", object = "Rower górski";
    double net = 1000, rate = 2;
    std::string sold;
  };
  static void AddPurchase(const Purchase& p) {
    DbfTable* t = FarmPurchasesBinding.table;
    auto f = [](const char* n) { return BoundField(&FarmPurchasesBinding, n); };
    d4changed(t, 0);
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(f("NUM"), p.number);
    f4assign(f("DAT"), "20250305");
    f4assign(f("DAS"), p.sold.c_str());
    f4assign(f("NA1"), Utf8ToCodePage(p.name).c_str());
    f4assign(f("ULI"), Utf8ToCodePage("Leśna 5").c_str());
    f4assign(f("KOP"), "31-100");
    f4assign(f("MIA"), Utf8ToCodePage("Kraków").c_str());
    f4assign(f("NRD"), "ABC123456");
    f4assign(f("PES"), "80010112345");
    f4assign(f("PR1"), Utf8ToCodePage(p.object).c_str());
    f4assign_double(f("NET"), p.net);
    f4assign_double(f("PST"), p.rate);
    SkupDutyFromPrice();
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4unlock(t);
  }
  // The text as dbfread shows the stored bytes read as latin-1.
  static std::string Latin1(const std::string& utf8) {
    std::string out;
    for (unsigned char c : Utf8ToCodePage(utf8)) {
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    return out;
  }
  static std::string LineWith(const std::string& text, const std::string& needle) {
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.find(needle) != std::string::npos) return line;
    return "";
  }
  static std::string Squeezed(const std::string& text) {
    std::string out;
    for (char ch : text) {
      if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
      out += ch;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }
  // The keys of one new purchase typed into the form: number, seller,
  // object, price 1,000.00 at 2.0 %.
  static void TypePurchase(const std::string& number, const std::string& price = "1000.00") {
    Key(kKeyIns);
    Key(kKeyEnter);   // the date
    Key(kKeyEnter);   // the prefix: the proposal
    Type(number);
    Key(kKeyEnter);   // the number
    Key(kKeyEnter);   // the suffix
    Type("Józef Wiśniewski");
    Key(kKeyEnter);
    Type("31100");
    Key(kKeyEnter);
    Type("Kraków");
    Key(kKeyEnter);
    Type("Zielona 3");
    Key(kKeyEnter);
    Type("80010112345");
    Key(kKeyEnter);
    Type("AXX123456");
    Key(kKeyEnter);
    Type("Rower górski");
    Key(kKeyEnter);
    Key(kKeyEnter);
    Key(kKeyEnter);
    Key(kKeyEnter);   // issued by
    Type(price);
    Key(kKeyEnter);   // the price
    Type("2.0");
    Key(kKeyEnter);   // the rate
  }
};

TEST_F(Skup, TheDutyAndTheAmountToPayFromThePrice) {
  struct Case {
    double net, rate, duty, pay;
  };
  const Case cases[] = {{1000, 2.0, 20, 980}, {1234.56, 2.0, 24.69, 1209.87}, {500, 0, 0, 500}};
  for (const Case& c : cases) {
    f4assign_double(BoundField(&FarmPurchasesBinding, "NET"), c.net);
    f4assign_double(BoundField(&FarmPurchasesBinding, "PST"), c.rate);
    SkupDutyFromPrice();
    EXPECT_DOUBLE_EQ(f4double(BoundField(&FarmPurchasesBinding, "PWA")), c.duty) << c.net;
    EXPECT_DOUBLE_EQ(f4double(BoundField(&FarmPurchasesBinding, "BRU")), c.pay) << c.net;
  }
}

// The form: the price and the rate give the duty and the amount to pay; a
// number taken already is refused where it is typed.
TEST_F(Skup, TheFormComputesTheDutyAndRefusesATakenNumber) {
  AddPurchase({.number = 4});
  Key(kKeyIns);
  Key(kKeyEnter);   // the date
  Key(kKeyEnter);   // the prefix: the proposal 5
  Type("4");
  Key(kKeyEnter);   // the number
  Key(kKeyEnter);   // the suffix: taken
  Snap();
  Key(kKeyEsc);
  Key(kKeyUp);
  Type("6");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("Józef Wiśniewski");
  for (int i = 0; i < 10; ++i) Key(kKeyEnter);
  Type("1000.00");
  Key(kKeyEnter);
  Type("2.0");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  RunSkup();
  ASSERT_GE(Snapshots().size(), 2u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "Podany numer już istnieje!")) << Snapshots()[0];
  for (const char* label : {"data zakupu...", "nr dowodu osobistego", "opłata skarb..", "do zapłaty...."})
    EXPECT_TRUE(Shows(Snapshots()[1], label)) << label << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "980.00")) << Snapshots()[1];
  std::vector<std::string> rows = Rows("NUM,NA1,NET,PST,PWA,BRU");
  ASSERT_EQ(rows.size(), 2u) << Screens();
  EXPECT_EQ(rows[1], "6|" + Latin1("Józef Wiśniewski") + "|1000.0|2.0|20.0|980.0") << Screens();
}

// " Filtry " keeps the objects not yet resold; " Suma " by purchase date
// counts and sums the records of the period.
TEST_F(Skup, TheFilterOfUnsoldObjectsAndTheSummaryOfAPeriod) {
  AddPurchase({.number = 1, .name = "Sprzedany Adam", .net = 100, .rate = 2, .sold = "20250308"});
  AddPurchase({.number = 2, .name = "Leżący Bogdan", .net = 250.5, .rate = 2});
  Key('f');
  Snap();
  Key('f');
  Key('a');          // " Suma "
  Key(kKeyDown);
  Key(kKeyEnter);    // "2. ZAKUPU"
  Type("010325");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunSkup();
  ASSERT_EQ(Snapshots().size(), 2u) << Screens();
  EXPECT_FALSE(Shows(Snapshots()[0], "Sprzedany Adam")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Leżący Bogdan")) << Snapshots()[0];
  for (const char* text : {"wg daty zakupu", "od 01-03/25", "Ilość dokumentów =    2", "Wartość zakupu   =      350.50",
                           "Wartość opłat    =        7.01", "Wartość wypłacona=      343.49"})
    EXPECT_TRUE(Shows(Snapshots()[1], text)) << text << Snapshots()[1];
}

// The contract to a print file: the title with the number, "XXXX" for a
// zero rate, the amount in words as num2words writes the złote, a long
// amount continued on the next row, and the second copy without the slips.
TEST_F(Skup, TheContractPrintsTheNumberTheRateTheWordsAndCopiesWithoutSlips) {
  AddPurchase({.number = 12, .net = 1000, .rate = 2});
  AddPurchase({.number = 13, .object = "Ciągnik", .net = 777777.77, .rate = 0});
  auto words = [this](long amount) {
    std::vector<std::string> out = Script(
        "from num2words import num2words\nprint(num2words(" + std::to_string(amount) + ", lang='pl'))\n", "");
    return out.empty() ? std::string() : out[0];
  };
  struct Case {
    int downs;
    std::string number, rate, words;
  };
  const Case cases[] = {{0, "12", " 2.0", words(980)}, {1, "13", "XXXX", words(777777)}};
  auxtest::Copies() = 1;
  for (const Case& c : cases) {
    ClearSpool();
    for (int i = 0; i < c.downs; ++i) Key(kKeyDown);
    Key('r');
    Key('d');       // " Dokument "
    Snap();
    Key(kKeyF2);          // printed
    Key(kKeyEsc, 1000);   // the register, once the job is done
    RunSkup();
    const std::string printed = Printed();
    ASSERT_FALSE(printed.empty()) << Screens();
    EXPECT_TRUE(Said("Umowa kupno-sprzedaż")) << Screens();
    std::vector<std::string> pages;
    std::stringstream all(printed);
    for (std::string page; std::getline(all, page, '\f');)
      if (page.find_first_not_of(" \n") != std::string::npos) pages.push_back(page);
    ASSERT_EQ(pages.size(), 2u) << printed;
    const std::string title = LineWith(pages[0], "UMOWA KUPNA - SPRZEDAŻY nr");
    EXPECT_NE(title.find(c.number), std::string::npos) << title;
    const std::string row = LineWith(pages[0], "|   1|");
    EXPECT_NE(row.find(c.rate), std::string::npos) << row;
    // The words over the two rows, split where they pass 60 characters.
    const std::string first = LineWith(pages[0], "słownie:");
    std::string second;
    {
      std::stringstream lines(pages[0]);
      for (std::string line; std::getline(lines, line);)
        if (line == first) {
          std::getline(lines, second);
          break;
        }
    }
    const std::string said = Squeezed(first.substr(first.find("słownie:") + std::string("słownie:").size()) + " " +
                                      second);
    EXPECT_EQ(said.find(c.words + " "), 0u) << said << "\n" << c.words;
    if (c.words.size() > 60) {
      EXPECT_NE(Squeezed(second), "") << first;
    }
    // The copy: the contract with the KOPIA mark, no slips.
    EXPECT_NE(pages[0].find("Nr umowy:"), std::string::npos);
    EXPECT_EQ(pages[1].find("Nr umowy:"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("KOPIA"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("UMOWA KUPNA - SPRZEDAŻY nr"), std::string::npos);
    Snapshots().clear();
  }
}

// Two stations type the same free number at once: both forms pass it, and
// the check under the append lock lets only the first one store it; the
// other is told "Podany numer już istnieje!" and its form stays open.
class SkupStations : public Skup {
 public:
  static std::string& Me() {
    static std::string me;
    return me;
  }
  static std::string& Place() {
    static std::string top;
    return top;
  }
  // Both stations have passed the number's checks in their forms.
  static int Meet(int, int) {
    std::ofstream(Place() + "/" + Me() + ".typed") << "1";
    auxtest::WaitForFile(Place() + "/" + (Me() == "A" ? "B" : "A") + ".typed");
    return 0;
  }
  void Station(const std::string& me, const std::string& top) {
    Me() = me;
    Place() = top;
    g4set_key_to(stationtest::kProbeKey, Meet);
    TypePurchase("7");
    Key(stationtest::kProbeKey);
    Key(kKeyF2);
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunSkup();
    g4set_key_to(stationtest::kProbeKey, nullptr);
    std::ofstream(top + "/" + me + ".said") << (Said("Podany numer już istnieje!") ? "1" : "0");
  }
};

TEST_F(SkupStations, DISABLED_OtherStation) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  Station("B", top);
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(SkupStations, ANumberTypedAtOnceIsStoredOnce) {
  const std::string top = Top();
  WorkIn(top);
  ASSERT_EQ(stationtest::StartOtherStation(top, "SkupStations.DISABLED_OtherStation"), 0);
  Station("A", top);
  ASSERT_TRUE(auxtest::WaitForFile(top + "/B.done", 120)) << stationtest::OtherOutput(top);
  std::vector<std::string> rows = Rows("NUM,NA1");
  ASSERT_EQ(rows.size(), 1u) << stationtest::OtherOutput(top);
  EXPECT_EQ(rows[0], "7|" + Latin1("Józef Wiśniewski"));
  const std::string said = quiltest::ReadFile(top + "/A.said") + quiltest::ReadFile(top + "/B.said");
  EXPECT_TRUE(said == "10" || said == "01") << said;
}

}  // namespace

