// The filters of the sales register from 2024 over a fixture of documents:
// for each set of switched-on items the documents kept are exactly those an
// independent dbfread script picks from the stored table by the same rules
// (dates with their empty bounds, the kinds' group, the NIP pattern, the
// country, the partly paid corrections, the delivery type, the sort, the
// marks, the final invoices).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "env/screen/browse/filters.h"
#include "env/text/cp_literal.h"
#include "modules/vat/sales/sales_filters.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salesregtest;
using uitest::Key;
using uitest::Snap;

// The rules as the script applies them to a row r of dbfread (dates are
// datetime.date or None).
const char* const kScript = R"(import sys, datetime, dbfread
D = datetime.date
rows = list(dbfread.DBF(sys.argv[1], char_decode_errors='replace'))
def gross(r): return r['KRN'] + r['KRV'] if r['TYV'] in (3, 4) else r['BRU']
def partly(r):
    if r['TYV'] in (1, 2, 5, 7, 8, 9): return 0 < round(r['KZA'], 2) < round(r['BRU'], 2)
    if r['TYV'] in (3, 4): return 0 < abs(round(r['KZA'], 2)) < abs(round(r['KRN'] + r['KRV'], 2))
    return False
def nip(r, pattern):
    n = r['NIP']
    for i, c in enumerate(pattern):
        if c == '*': return True
        if i >= len(n): return False
        if c != '?' and c.upper() != n[i].upper(): return False
    return True
cases = {
  'vat-march': lambda r: r['DAV'] is not None and D(2025, 3, 1) <= r['DAV'] <= D(2025, 3, 31),
  'vat-empty': lambda r: r['DAV'] is None,
  'invoice-or-bill': lambda r: r['TYV'] in (1, 2),
  'unposted-invoices': lambda r: r['TYV'] == 1 and r['DZA'] is None,
  'nip-pl': lambda r: nip(r, 'PL*'),
  'nip-12?4': lambda r: nip(r, '12?4*'),
  'country-polska': lambda r: (r['KRA'] or 'POLSKA').upper().startswith('POLSKA'),
  'partly-paid': partly,
  'domestic': lambda r: r['STM'] not in list('23456789'),
  'wdt': lambda r: r['STM'] == '2',
  'internal': lambda r: r['SDR'] == '2',
  'no-gtu': lambda r: 'T' not in r['NKK'][:13],
  'split-payment': lambda r: r['NKV'][12:13] == 'T',
  'final': lambda r: r['TYV'] in (1, 7) and r['AKT'] == 1,
  'three-kinds-march': lambda r: r['TYV'] in (1, 7, 3) and r['DAV'] is not None
                                 and D(2025, 3, 1) <= r['DAV'] <= D(2025, 3, 31),
  'issued-from-10th': lambda r: r['DAW'] is not None and r['DAW'] >= D(2025, 3, 10),
}
for name, rule in cases.items():
    print('>' + name + '=' + ','.join(str(r['NRV']) for r in rows if rule(r)))
)";

// Each test gets the same eleven documents and a freshly defined filter set. Tests switch items on
// through the helpers below and then either call Kept() or open the window on state.filters.
class SalesFiltersTest : public SalesRegisterScreen {
 protected:
  // The base set-up comes first because AddDocuments needs its tables. registerKind is set before
  // DefineSalesFilters, which receives the whole state.
  void SetUp() override {
    SalesRegisterScreen::SetUp();
    RegisterOptions.procedureAndGoodsMarks = 'T';
    AddDocuments();
    state.registerKind = 1;
    DefineSalesFilters(&state);
  }
  // The items are freed while the base fixture still stands, the reverse of the order in SetUp.
  void TearDown() override {
    FreeFilters(&state.filters);
    SalesRegisterScreen::TearDown();
  }

  // Documents are numbered 1 to 11 in the order they are added, so the lists from Kept() and from
  // the script, both in record order, can be compared as plain strings. Fields not set here keep
  // the defaults of Doc. Many values sit on the edge of a rule, so changing one can alter several
  // expected lists.
  void AddDocuments() {
    auto doc = [](int number, int kind) {
      Doc d;
      d.number = number;
      d.kind = kind;
      return d;
    };
    Doc d = doc(1, 1);
    d.nip = "PL5260250274";
    d.gross = 123;
    d.paid = 123;
    d.zap = 'T';
    d.daw = d.dav = "20250305";
    AddDoc(d);
    d = doc(2, 2);
    d.nip = "1234567890";
    d.country = "Niemcy";
    d.type = '2';
    d.gross = 100;
    d.paid = 50;
    AddDoc(d);
    // For kinds 3 and 4 the amount due is krn + krv, not gross. Here -50 is paid of -100, so by
    // absolute values the correction is partly paid.
    d = doc(3, 3);
    d.nip = "1204000000";
    d.krn = -80;
    d.krv = -20;
    d.paid = -50;
    d.dav = "20250320";
    AddDoc(d);
    // The counterpart of document 3: -100 paid of -100 is settled in full, so the partly paid item
    // must drop it. Its VAT date is the last day of the March range and must be kept.
    d = doc(4, 3);
    d.krn = -80;
    d.krv = -20;
    d.paid = -100;
    d.dav = "20250331";
    AddDoc(d);
    // An empty VAT date for the empty-bound case, and a lower-case prefix that "PL*" must still
    // match.
    d = doc(5, 7);
    d.dav = "";
    d.daw = "20250315";
    d.nip = "pl1111111111";
    AddDoc(d);
    d = doc(6, 5);
    d.sort = '2';
    d.nip = "";
    d.re5 = 1;
    d.country = "POLSKA";
    AddDoc(d);
    // The VAT date is one day past the March range. The T in the first of the 13 goods marks takes
    // the document out of "no-gtu", and the T in the 13th procedure place puts it into
    // "split-payment".
    d = doc(7, 1);
    d.posted = "20250320";
    d.dav = "20250401";
    d.gtu = "TNNNNNNNNNNNN";
    d.procedures = "NNNNNNNNNNNNT";
    d.country = "Polska";
    AddDoc(d);
    // Delivery type '0' is not among 2 to 9, so the domestic choice keeps it along with '1'. The
    // VAT date is the first day of the March range.
    d = doc(8, 8);
    d.type = '0';
    d.dav = "20250301";
    AddDoc(d);
    // Type '9' is the upper end of the non-domestic types, and 28 February falls one day before
    // the range.
    d = doc(9, 4);
    d.type = '9';
    d.dav = "20250228";
    d.daw = "20250228";
    AddDoc(d);
    d = doc(10, 1);
    d.akt = 1;
    d.dav = "";
    AddDoc(d);
    // akt is 2, not 1, so "final" must leave this one out although kind 7 qualifies; document 10
    // is the one it keeps. The issue date is one day short of the 10th.
    d = doc(11, 7);
    d.akt = 2;
    d.daw = "20250309";
    AddDoc(d);
  }

  // Labels are compared byte for byte in the code page of the program, so a label with Polish
  // letters has to be passed with _cp. An unknown label fails the test and gives nullptr, which
  // the setters below skip, so the test runs on without a crash.
  FilterItem* Item(const char* label) {
    for (int i = 0; i < state.filters.count; ++i)
      if (std::strcmp(state.filters.items[i].label, label) == 0) return &state.filters.items[i];
    ADD_FAILURE() << "no item " << label;
    return nullptr;
  }
  void Date(const char* label, const char* date) {
    if (FilterItem* it = Item(label)) {
      // An empty date becomes eight blanks, yet the item is still switched on: that is how a test
      // asks for documents with no VAT date.
      std::snprintf(it->date, sizeof it->date, "%-8s", date);
      it->active = 1;
    }
  }
  void Text(const char* label, const char* text) {
    if (FilterItem* it = Item(label)) {
      std::string t = text;
      // The text is padded with blanks, or cut, to exactly the item's length, and no terminating
      // zero is written. "PL*" thus reaches the filter with trailing blanks.
      t.resize(static_cast<std::size_t>(it->length), ' ');
      std::memcpy(it->text, t.data(), t.size());
      it->active = 1;
    }
  }
  void On(const char* label) {
    if (FilterItem* it = Item(label)) it->active = 1;
  }
  void Choice(const char* label, int code) {
    if (FilterItem* it = Item(label)) {
      // Codes run on past '9' in character order: choice 2 is '2', but 13 is '=' and 14 is '>'.
      it->code = '0' + code;
      it->active = 1;
    }
  }
  // The numbers of the documents the switched-on items keep, in record order.
  std::string Kept() {
    // Clears the flag that would otherwise leave the whole set off, whatever items are active.
    state.filters.off = 0;
    DbfTable* t = SalesTable();
    std::string out;
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      EXPECT_EQ(d4go(t, r), 0);
      if (d4deleted(t)) continue;
      // 45 is the filter function's answer for a record that stays; any other value drops it.
      if (FilterFunction(&state.filters) != 45) continue;
      out += (out.empty() ? "" : ",") + std::to_string(SdInt(kSdNRV));
    }
    // Only the active marks are cleared, so every set starts with no item on. Dates, texts and
    // codes stay behind, which is why a setter always writes the value along with the mark.
    for (int i = 0; i < state.filters.count; ++i) state.filters.items[i].active = 0;
    return out;
  }
  // Runs the script on the stored table and parses lines such as ">partly-paid=2,3" into name and
  // numbers. Other lines are ignored. A failed run is reported here but still returns, possibly
  // with an empty map.
  std::map<std::string, std::string> Expected() {
    const std::string script = dir->file("rules.py");
    quiltest::WriteFile(script, kScript);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + DocsFile() + "'", &out), 0) << out;
    std::map<std::string, std::string> cases;
    for (const std::string& line : screentest::Lines(out)) {
      if (line.empty() || line[0] != '>') continue;
      std::size_t eq = line.find('=');
      cases[line.substr(1, eq - 1)] = line.substr(eq + 1);
    }
    return cases;
  }

  SalesRegisterState state{};
};

// The keys of kept must be spelled exactly as the case names in kScript. A new case needs an entry
// on both sides, or the size check fails.
TEST_F(SalesFiltersTest, EachSetKeepsWhatTheScriptPicks) {
  std::map<std::string, std::string> kept;
  Date("od daty VAT..........", "20250301");
  Date("do daty VAT..........", "20250331");
  kept["vat-march"] = Kept();
  Date("od daty VAT..........", "");
  kept["vat-empty"] = Kept();
  // Two kinds switched on together widen the choice: a document of either kind is kept. Items of
  // different groups, as in "unposted-invoices" below, narrow it instead.
  On("faktura .............");
  On("rachunek.............");
  kept["invoice-or-bill"] = Kept();
  On("faktura .............");
  On("nie zaksięgowane....."_cp);
  kept["unposted-invoices"] = Kept();
  Text("NIP kontrahenta...[*]", "PL*");
  kept["nip-pl"] = Kept();
  Text("NIP kontrahenta...[*]", "12?4*");
  kept["nip-12?4"] = Kept();
  // Typed in lower case on purpose, as the documents hold "POLSKA" and "Polska". The script also
  // counts an empty country as Polish.
  Text("kraj.................", "polska");
  kept["country-polska"] = Kept();
  On("zapłacone częściowo.."_cp);
  kept["partly-paid"] = Kept();
  Choice("typ dostawy..........", 1);
  kept["domestic"] = Kept();
  Choice("typ dostawy..........", 2);
  kept["wdt"] = Kept();
  Choice("rodzaj dokumentu.....", 2);
  kept["internal"] = Kept();
  Choice("oznaczenie tow./usł.."_cp, 14);
  kept["no-gtu"] = Kept();
  Choice("procedury............", 13);
  kept["split-payment"] = Kept();
  On("tylko fak. końcowe..."_cp);
  kept["final"] = Kept();
  On("faktura .............");
  On("faktura MP...........");
  On("korekta faktury......");
  Date("od daty VAT..........", "20250301");
  Date("do daty VAT..........", "20250331");
  kept["three-kinds-march"] = Kept();
  Date("od daty wystawienia..", "20250310");
  kept["issued-from-10th"] = Kept();

  std::map<std::string, std::string> expected = Expected();
  // Stops the test when the script gave no cases; the loop below would otherwise compare nothing
  // and pass.
  ASSERT_EQ(expected.size(), kept.size());
  for (const auto& [name, numbers] : expected) EXPECT_EQ(kept[name], numbers) << name;
  // The cases the rules call for, spelled out once.
  EXPECT_EQ(kept["vat-empty"], "5,10");
  EXPECT_EQ(kept["partly-paid"], "2,3");
  EXPECT_EQ(kept["nip-12?4"], "2,3");
}

// The window holds fewer rows than the items of the set: it scrolls with the
// cursor, each label keeps its own row and its value stands beside it, and
// an item below the first page is chosen and stored like any other.
TEST_F(SalesFiltersTest, TheWindowScrollsToTheItemsBelowItsLastRow) {
  // All keys and snapshots are queued before OpenFiltersWindow runs and consumes them. The four
  // shots are the first page, the bottom after End and Up, the same place after the choice, and
  // the top again after Home.
  uitest::Snapshots().clear();
  Snap();
  Key(kKeyEnd);           // "Zapamiętaj", below the first page
  Key(kKeyUp);            // the GTU marks
  Snap();
  Key(kKeyEnter);
  Key('c');               // "c. usługi niematerialne..."
  Snap();
  Key(kKeyHome);
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(OpenFiltersWindow(&state.filters), 0);
  ASSERT_EQ(uitest::Snapshots().size(), 4u);
  auto rowsOf = [](std::size_t shot) { return screentest::Lines(uitest::Snapshots()[shot]); };
  // Each label of the window stands on one row of its own, in order; a
  // label is seen whole and at most once on a screen.
  std::vector<std::string> labels;
  // Hidden items and those sharing a row with another have no label of their own at the left
  // border, so they are left out. "Zapamiętaj" is not an item of the set and is added by hand as
  // the last row.
  for (int i = 0; i < state.filters.count; ++i)
    if (state.filters.items[i].label && !(state.filters.items[i].flags & (kFilterHidden | kFilterSameRow)))
      labels.push_back(EnvFindString(state.filters.items[i].label));
  labels.push_back("Zapamiętaj"_cp);
  ASSERT_GT(labels.size(), 30u);
  for (std::size_t shot = 0; shot < 4; ++shot) {
    std::size_t next = 0, seen = 0;
    for (const std::string& row : rowsOf(shot)) {
      for (std::size_t k = 0; k < labels.size(); ++k)
        if (row.find("║ " + CodePageToUtf8(labels[k])) != std::string::npos) {
          // next is the lowest label index still allowed on this screen. After label 5 it is 6, so
          // a second label 5, or a label 4 further down, fails.
          EXPECT_GE(k, next) << "shot " << shot << ": " << row;
          next = k + 1;
          ++seen;
        }
    }
    // Without a minimum, a blank or garbled screen would match no label and pass the order check.
    EXPECT_GE(seen, 24u) << uitest::Snapshots()[shot];
  }
  auto has = [&](std::size_t shot, const std::string& text) {
    return uitest::Snapshots()[shot].find(text) != std::string::npos;
  };
  EXPECT_TRUE(has(0, "║ od daty wystawienia.. ?")) << uitest::Snapshots()[0];
  EXPECT_FALSE(has(0, "oznaczenie tow.")) << uitest::Snapshots()[0];
  EXPECT_TRUE(has(1, "║ oznaczenie tow./usł.. ?")) << uitest::Snapshots()[1];
  EXPECT_TRUE(has(1, "║ Zapamiętaj")) << uitest::Snapshots()[1];
  EXPECT_FALSE(has(1, "od daty wystawienia")) << uitest::Snapshots()[1];
  EXPECT_TRUE(has(2, "║ oznaczenie tow./usł..  usługi niematerialne")) << uitest::Snapshots()[2];
  EXPECT_TRUE(has(3, "║ od daty wystawienia.. ?")) << uitest::Snapshots()[3];
  // The chosen value has scrolled out of view here, so the checks on the item itself are what
  // prove that it was stored.
  EXPECT_FALSE(has(3, "usługi niematerialne")) << uitest::Snapshots()[3];
  FilterItem* gtu = Item("oznaczenie tow./usł.."_cp);
  ASSERT_NE(gtu, nullptr);
  EXPECT_TRUE(gtu->active);
  // The letters go on after 9, so 'a' is 10 and 'c' is 12.
  EXPECT_EQ(gtu->code, '0' + 12);
  EXPECT_EQ(state.filters.off, 0);
}

// The pattern walk of the NIP item on its own.
TEST(SalesNipPattern, QuestionMarksStarAndCase) {
  struct Case {
    const char* nip;
    const char* pattern;
    bool kept;
  };
  // A pattern that runs out keeps the number ("12?4" against ten digits), while a number that runs
  // out first is dropped ("12" against "123"). The star also matches nothing at all, as in "1294"
  // with "12?4*", and an empty pattern keeps everything.
  const Case cases[] = {
      {"PL5260250274", "pl*", true},  {"5260250274", "PL*", false}, {"1234567890", "12?4", true},
      {"1294", "12?4*", true},        {"1204", "12?5*", false},     {"12", "123", false},
      {"anything", "", true},         {"526", "*", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NipPatternMatches(c.nip, static_cast<int>(std::strlen(c.nip)), c.pattern,
                                static_cast<int>(std::strlen(c.pattern))) == 45,
              c.kept)
        << c.nip << " " << c.pattern;
}

}  // namespace
