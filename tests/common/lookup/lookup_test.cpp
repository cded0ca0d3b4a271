// The registry lookups by NIP on the headless screen, with the stand-in
// lookup kit scripted: the white-list answers and their boxes, the
// classification of "weryfikuj NIP", the contractor card's comparison with
// the statistical register, and the contractor list's F8 and batch check.
#include "common/lookup/lookup.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cards/contractors.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/io/lookup_kit.h"
#include "env/screen/screen.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// The last digit is a valid check digit: the first nine digits weighted 6,5,7,2,3,4,5,6,7 add up
// to 169, and 169 mod 11 is 4. The same number ending in 5 therefore serves below as the wrong
// NIP.
constexpr char kNip[] = "5260250274";
// Eleven digits with a valid PESEL check digit: the weights 1,3,7,9,1,3,7,9,1,3 give 101, and 10 -
// 1 is 9. It has to be valid so that the code meets a real PESEL and not just a number of the
// wrong length.
constexpr char kPesel[] = "44051401359";

// Replaces the country lookup for these tests, so the prefixes they use do not depend on a
// countries table. Only the start of the text is compared: "DE123456789" gives 'T', "US123456"
// gives 'N', and a null or any other code, "PL" included, counts as not found.
int EuFlag(const char* code) {
  std::string c = code ? code : "";
  if (c.rfind("DE", 0) == 0) return 'T';
  if (c.rfind("US", 0) == 0) return 'N';
  return kCountryNotFound;
}

// Shared ground of the tests here. SetUp changes process-wide state (the main options, an
// environment variable, the country callback), so whatever it changes is saved in the members at
// the end of the class and put back by TearDown.
class LookupScreen : public maintest::MainScreen {
 protected:
  LookupScreen() { folders = {.data = "firm", .shared = true}; }
  void SetUp() override {
    MainScreen::SetUp();
    // Copied before checkNipOnline is changed, so the tests can switch the online check on without
    // leaving it on for others.
    savedMain = MainOptions;
    MainOptions.checkNipOnline = 'T';
    // The pointer from getenv may go stale once setenv runs, so the text is copied into a string
    // first. hadConfig keeps an unset variable apart from one set to an empty text.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    hadConfig = old != nullptr;
    if (old) oldConfig = old;
    setenv("XDG_CONFIG_HOME", dir->file("config").c_str(), 1);
    // The kit is copied into the test's own program folder, where Script() writes its answers and
    // Lookups() reads its trace under the same base name.
    fs::copy_file(std::string(QUIL_PROGRAM_DIR) + "/eNipyQD4.so", prog + "/eNipyQD4.so",
                  fs::copy_options::overwrite_existing);
    savedFlag = IdentifierCheckSettings()->countryEuFlag;
    IdentifierCheckSettings()->countryEuFlag = EuFlag;
    uitest::DeskWindow();
  }
  void TearDown() override {
    // The module is released first, while the program folder and the environment it was used with
    // still stand; the base class is torn down last.
    Free_Enip_Module();
    IdentifierCheckSettings()->countryEuFlag = savedFlag;
    if (hadConfig)
      setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    MainOptions = savedMain;
    MainScreen::TearDown();
  }
  // The kit's answers (a session is always there).
  void Script(const std::string& text) { quiltest::WriteFile(prog + "/eNipyQD4.txt", "sid S-1\n" + text); }
  // Counts the places where the entry occurs in the kit's whole trace. A bare function name counts
  // its calls for any number, a name with a number only those for that number. The trace grows
  // over a test, so a count per round needs the file removed first. The entry must not be empty,
  // or the search would not advance.
  int Lookups(const std::string& entry) {
    std::string all = quiltest::ReadFile(prog + "/eNipyQD4.trace");
    int n = 0;
    for (std::size_t at = 0; (at = all.find(entry, at)) != std::string::npos; at += entry.size()) ++n;
    return n;
  }
  // Joins the messages the fixture collected with the screen snapshots. The dashed line between
  // snapshots keeps a searched text from matching across two of them.
  std::string Shots() const {
    std::string all = ui->all() + "\n";
    for (const std::string& s : Snapshots()) all += s + "\n----\n";
    return all;
  }
  // Sees everything gathered so far. Clearing Snapshots() drops the snapshot half only, and a
  // check that a text is absent needs that clearing when an earlier step showed the text.
  bool Said(const std::string& text) const { return Shots().find(text) != std::string::npos; }

  // A contractor card written straight into the table.
  void AddCard(const char* code, const char* nip, const char* vat) {
    // An ASSERT here leaves just this helper; the calling test runs on with the failure recorded.
    ASSERT_EQ(OpenContractorsTable(0), 0);
    DbfTable* t = ContractorsBinding.table;
    // The order matters: the append is started, the record buffer blanked so no old values stay in
    // it, the fields are assigned, and d4append then writes the record.
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(BoundField(&ContractorsBinding, "KOD"), code);
    f4assign(BoundField(&ContractorsBinding, "NA1"), code);
    f4assign(BoundField(&ContractorsBinding, "NIP"), nip);
    f4assign(BoundField(&ContractorsBinding, "CZV"), vat);
    f4assign(BoundField(&ContractorsBinding, "STA"), "A");
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
    // Cleared along with the close, since the binding would otherwise keep a pointer to a closed
    // table.
    ContractorsBinding.table = nullptr;
  }
  // The contractor list over the open table.
  void Browse() {
    // The browse takes its keys from the headless queue, so a test queues all of them before
    // calling this. Keys left over are dropped at the end and cannot leak into the next step. The
    // table is closed before Cards() reads the file from outside.
    ASSERT_EQ(OpenContractorsTable(0), 0);
    RunContractorBrowse();
    d4close(ContractorsBinding.table);
    ContractorsBinding.table = nullptr;
    platform::HeadlessClearScript();
  }
  // KOD and CZV come first so that the first four characters of a row with a two-letter code hold
  // both, as in "K1|T".
  std::vector<std::string> Cards() { return DbfRows(data + "/Q5KHNT.DBF", "KOD,CZV,NA1,MIA,ULI", "encoding='latin-1'"); }

  MainOptionsRecord savedMain{};
  int (*savedFlag)(const char*) = nullptr;
  bool hadConfig = false;
  std::string oldConfig;
};

// One scripted answer with what must follow from it. An empty end or suspended means that no such
// line is scripted; neither may be null, since the test looks at the first character.
struct WhiteList {
  const char* name;
  int status;
  const char* end;
  const char* suspended;
  int result;
  std::vector<std::string> shown, hidden;
};
// Found by GoogleTest through its name, so a failure prints the row's name instead of its raw
// bytes.
void PrintTo(const WhiteList& w, std::ostream* os) { *os << w.name; }
class WhiteLists : public LookupScreen, public ::testing::WithParamInterface<WhiteList> {};

TEST_P(WhiteLists, EachStatusHasItsResultAndBox) {
  const WhiteList& w = GetParam();
  // For status 3 the script reads "answer VAT_CzynnySprawdz 5260250274 0 i32 3", followed by the
  // same call with 1029 and the end date.
  std::string script = std::string("answer VAT_CzynnySprawdz ") + kNip + " 0 i32 " + std::to_string(w.status) + "\n";
  if (*w.end) script += std::string("answer VAT_CzynnySprawdz ") + kNip + " 1029 text " + w.end + "\n";
  if (*w.suspended) script += std::string("answer VAT_CzynnySprawdz ") + kNip + " 1056 text " + w.suspended + "\n";
  Script(script);
  // The queue is worked off in order: the snapshot is taken while the box waits for a key, then
  // Esc closes it.
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(CheckVatWhiteList(kNip, 0), w.result);
  for (const std::string& s : w.shown) EXPECT_TRUE(Said(s)) << s << "\n" << Shots();
  for (const std::string& s : w.hidden) EXPECT_FALSE(Said(s)) << s << "\n" << Shots();
  // Quiet: the same result and no box.
  Snapshots().clear();
  platform::HeadlessClearScript();
  // A probe: had the quiet call waited for a key, this would have been used up and left a
  // snapshot.
  Snap();
  EXPECT_EQ(CheckVatWhiteList(kNip, 1), w.result);
  ASSERT_EQ(Snapshots().size(), 0u) << "the snapshot key stays queued when nothing waits for a key";
  platform::HeadlessClearScript();
}

// The generated test names come from the first member, so it must be unique and made of letters,
// digits or underscores. The -1 row is an answer with an unknown value; a call that fails is
// tested separately below.
INSTANTIATE_TEST_SUITE_P(
    Statuses, WhiteLists,
    ::testing::Values(
        WhiteList{"Active", 1, "", "", kVatActive, {"NIP: 5260250274 jest zarejestrowany", "jako podatnik VAT czynny."}, {}},
        WhiteList{"NotRegistered", 0, "", "", kVatNotRegistered, {"NIP: 5260250274 nie jest zarejestrowany"}, {}},
        WhiteList{"Exempt", 2, "", "", kVatPayerExempt, {"jako podatnik VAT zwolniony."}, {}},
        WhiteList{"RemovedWithoutSuspension", 3, "2020-01-31", "", kVatRemoved,
                  {"Data zakończenia działalności: 2020-01-31", "Ministerstwa Finansów"},
                  {"Data zawieszenia"}},
        WhiteList{"Unexpected", -1, "", "", kVatUnexpected, {"Nieoczekiwany wynik szukania NIP 5260250274"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LookupScreen, AFailedCallIsAFailureOfTheCheck) {
  Script("fail VAT_CzynnySprawdz -3 0 usługa niedostępna\n");
  // Escs stand ready for any box the failure opens. Only the result is checked, not whether a box
  // came.
  for (int i = 0; i < 3; ++i) Key(kKeyEsc);
  EXPECT_EQ(CheckVatWhiteList(kNip, 1), kVatCallFailed);
}

TEST_F(LookupScreen, VerifyingANumberClassifiesItFirst) {
  Script(std::string("answer VAT_CzynnySprawdz ") + kNip + " 0 i32 1\n" +
         "answer VIES_Status_NET DE123456789 0 i32 1\n" +
         "answer VIES_Status_NET DE123456789 4 text Beispiel GmbH\n");
  struct Case {
    const char* text;
    int result;
    const char* said;
  };
  // The two forms with separators are scripted without them: "526-025-02-74" must reach the answer
  // for 5260250274, and "DE 123456789" the one for DE123456789. A foreign non-EU number and a
  // wrong check digit share one result, so the message tells them apart.
  const Case cases[] = {
      {kPesel, kNipIsPesel, "To jest numer PESEL."},
      {"US123456", kNipNotPlOrEu, "US123456 - to nie jest NIP PL lub UE !"},
      {"5260250275", kNipNotPlOrEu, "Błędny NIP !"},
      {"526-025-02-74", kVatActive, "jest zarejestrowany"},
      {"DE 123456789", kViesValid, "VIES znalazł NIP: DE 123456789."},
  };
  // Every number runs twice, with boxes and quietly, and must give the same result both times.
  for (const Case& c : cases) {
    Snapshots().clear();
    platform::HeadlessClearScript();
    Snap();
    Key(kKeyEsc);
    EXPECT_EQ(ValidNipPlOrEu(c.text, 0), c.result) << c.text;
    EXPECT_TRUE(Said(c.said)) << c.text << "\n" << Shots();
    platform::HeadlessClearScript();
    Snapshots().clear();
    EXPECT_EQ(ValidNipPlOrEu(c.text, 1), c.result) << c.text;
    EXPECT_EQ(Snapshots().size(), 0u);
  }
  // One lookup from the run with boxes and one from the quiet run.
  EXPECT_EQ(Lookups("VIES_Status_NET DE123456789"), 2);
}

// The card's comparison: copied at once while the browse adds, shown side
// by side while it changes (F2 copies, Esc keeps the card).
TEST_F(LookupScreen, TheStatisticalRegisterComparisonCopiesAtOnceOnlyWhileAdding) {
  std::string script;
  for (const char* a : {"0 i32 1", "314 text FIRMA Z REJESTRU SP. Z O.O.", "2380 text ul. Długa", "2496 text 5",
                        "2517 text 7", "2528 text Kraków", "2612 text Kraków", "2564 text 30-001"})
    script += std::string("answer BIR1_SzukajNip ") + kNip + " " + a + "\n";
  Script(script);
  AddCard("K1", kNip, "T");
  ASSERT_EQ(OpenContractorsTable(0), 0);
  DbfTable* t = ContractorsBinding.table;
  // The field pointers below work on the table's current record, so a record has to be current
  // before anything is compared or copied.
  ASSERT_EQ(d4go(t, 1), 0);
  GusContractorFields f{BoundField(&ContractorsBinding, "NA1"), BoundField(&ContractorsBinding, "NA2"),
                        BoundField(&ContractorsBinding, "KOP"), BoundField(&ContractorsBinding, "MIA"),
                        BoundField(&ContractorsBinding, "ULI"), BoundField(&ContractorsBinding, "POC"),
                        nullptr, nullptr, nullptr, nullptr, nullptr};
  BrowseDefinition* b = nullptr;
  ScrollColumn columns[2];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(&ContractorsBinding.fields[1], 0, "nazwa");
  // The browse is not handed to CompareWithGusByNip, yet its modifying flag is what switches the
  // behaviour between the halves of this test.
  ASSERT_EQ(allocate_browse(&b, t, ContractorsBinding.tags[0], columns, -1), 0);
  char nip[32];
  // A field's bytes have no terminating NUL, hence the explicit length. For a blank field
  // find_last_not_of gives npos, and npos + 1 is 0, so the result is empty. The text stays in the
  // program code page.
  auto text = [&](const char* name) {
    DbfField* field = BoundField(&ContractorsBinding, name);
    std::string s(f4ptr(field), f4len(field));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  };

  b->modifying = 1;
  // The buffer must be writable, because the call strips the "PL " in it.
  std::snprintf(nip, sizeof nip, "PL %s", kNip);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(CompareWithGusByNip(nip, nullptr, nullptr, 1, f), kKeyEsc);
  EXPECT_STREQ(nip, kNip) << "the prefix is removed in place";
  EXPECT_TRUE(Said("nazwa QUILLANER:")) << Shots();
  EXPECT_TRUE(Said("Długa 5 lok. 7")) << Shots();
  EXPECT_EQ(text("NA1"), "K1");

  Key(kKeyF2);
  EXPECT_EQ(CompareWithGusByNip(nip, nullptr, nullptr, 1, f), 0);
  EXPECT_EQ(text("NA1"), "FIRMA Z REJESTRU SP. Z O.O.");
  // "ul. Długa", "5" and "7" become one street line: "ul." is dropped and "lok." put before the
  // last number.
  EXPECT_EQ(text("ULI"), Utf8ToCodePage("Długa 5 lok. 7"));
  EXPECT_EQ(text("MIA"), Utf8ToCodePage("Kraków"));

  b->modifying = 0;
  // The old name is put back so that the next check proves a new copy. The snapshot of the
  // comparison must go too, or its heading would still be found.
  f4assign(BoundField(&ContractorsBinding, "NA1"), "K1");
  Snapshots().clear();
  Snap();
  EXPECT_EQ(CompareWithGusByNip(nip, nullptr, nullptr, 1, f), 0);
  EXPECT_EQ(text("NA1"), "FIRMA Z REJESTRU SP. Z O.O.");
  EXPECT_FALSE(Said("nazwa QUILLANER:")) << Shots();
  platform::HeadlessClearScript();
  free_browse(&b);
}

TEST_F(LookupScreen, F8OnTheListChecksTheNipAndSetsTheVatPayerFlag) {
  Script(std::string("answer VAT_CzynnySprawdz ") + kNip + " 0 i32 1\n");
  // The card starts with 'N', so the 'T' read at the end can only come from the check.
  AddCard("K1", kNip, "N");
  Key(kKeyF8);
  Snap();
  Key(kKeyEsc);  // the white-list box
  Snap();
  Key(kKeyEsc);  // "Zmieniono status ..."
  Browse();
  EXPECT_TRUE(Said("NIP: 5260250274 jest zarejestrowany")) << Shots();
  EXPECT_TRUE(Said("Zmieniono status 'czy podatnik VAT?' na TAK")) << Shots();
  EXPECT_EQ(Cards()[0].substr(0, 4), "K1|T");
}

// F8 in the NIP field of a new card checks the number typed there: the
// lookup is asked for a NIP, a PESEL is told apart, and the VAT-payer flag
// follows the answer.
TEST_F(LookupScreen, F8InTheCardsNipFieldChecksTheNumberTyped) {
  struct Case {
    const char* number;
    int status;  // the white list's answer
    const char* said;
    const char* vatPayer;
    int lookups;
  };
  // The PESEL row scripts a positive answer as well; the expected 'N' and zero lookups show that
  // it is not asked for.
  const Case cases[] = {
      {kNip, 1, "NIP: 5260250274 jest zarejestrowany", "T", 1},
      {kNip, 0, "NIP: 5260250274 nie jest zarejestrowany", "N", 1},
      {kPesel, 1, "To jest numer PESEL.", "N", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Snapshots().clear();
    // Removed so that Lookups() counts this round alone; a missing file is no error for
    // fs::remove.
    fs::remove(prog + "/eNipyQD4.trace");
    Script(std::string("answer VAT_CzynnySprawdz ") + kNip + " 0 i32 " + std::to_string(c.status) + "\n");
    Key(kKeyIns);
    Key(kKeyEnter);  // the type
    Key(kKeyEnter);  // the VAT payer
    uitest::Type("K1");
    Key(kKeyEnter);
    uitest::Type(c.number);
    Key(kKeyF8);
    Snap();
    Key(kKeyEsc);  // the answer's box
    Key(kKeyF2);
    Key(kKeyEsc);  // no second card
    Key(kKeyEsc);  // the list
    Browse();
    EXPECT_TRUE(Said(c.said)) << Shots();
    EXPECT_FALSE(Said("Błędny NIP !")) << Shots();
    EXPECT_EQ(Lookups("VAT_CzynnySprawdz"), c.lookups) << Shots();
    // An ASSERT, since the next line reads the first row and must not do so on an empty list.
    ASSERT_EQ(Cards().size(), 1u) << Shots();
    EXPECT_EQ(Cards()[0].substr(0, 4), std::string("K1|") + c.vatPayer) << Shots();
    // Table and index go together, so the next round starts with no card and again expects exactly
    // one.
    fs::remove(data + "/Q5KHNT.DBF");
    fs::remove(data + "/Q5KHNT.MDX");
  }
}

TEST_F(LookupScreen, TheBatchCheckCountsAndSetsTheFlagsWithoutBoxes) {
  Script(std::string("answer VAT_CzynnySprawdz ") + kNip + " 0 i32 1\n");
  // Each card starts with the flag opposite to the one expected, so a card the run skipped would
  // fail the test.
  AddCard("A1", kNip, "N");
  AddCard("A2", kPesel, "T");
  AddCard("A3", "XX", "T");
  Key(kKeyAltF1 + 0x700);
  Key(kKeyUp);     // round to the last item, "Zapamiętaj"
  Key(kKeyEnter);
  Key(kKeyEnter);  // " Naciśnij dowolny klawisz... " after the run
  Key(kKeyEsc);    // "Czy usunąć filtry ?"
  Browse();
  // Quiet: no box waited for a key, so the keys above were all the run took.
  EXPECT_TRUE(ui->all().empty()) << ui->all();
  EXPECT_EQ(Lookups("VAT_CzynnySprawdz"), 1) << "the PESEL and the text that is no NIP are not looked up";
  std::vector<std::string> cards = Cards();
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0].substr(0, 4), "A1|T");
  EXPECT_EQ(cards[1].substr(0, 4), "A2|N");
  EXPECT_EQ(cards[2].substr(0, 4), "A3|N");
}

}  // namespace

#include "main/ledger/ledger.h"
#include "main/ledger/ledger_entry.h"

namespace QUIL_FILE_SCOPE {

// The ledger form's F6: the NIP asked, the registry's name in four lines,
// the postal code with the post office and the street lines copied at once
// while an entry is added.
TEST_F(LookupScreen, TheLedgerFormCopiesTheRegistryAddressWhileAdding) {
  std::string script;
  for (const char* a : {"0 i32 1", "314 text PRZEDSIĘBIORSTWO HANDLOWO USŁUGOWE KOWALSKI I WSPÓLNICY SPÓŁKA JAWNA",
                        "2380 text ul. Długa", "2496 text 5", "2528 text Zabierzów", "2612 text Kraków",
                        "2564 text 32-080"})
    script += std::string("answer BIR1_SzukajNip ") + kNip + " " + a + "\n";
  Script(script);
  env->workingYear = 2025;
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  DbfTable* t = LedgerTable();
  ScrollColumn columns[2];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(&LedgerBinding.fields[0], 0, "l.p.");
  BrowseDefinition* b = nullptr;
  ASSERT_EQ(allocate_browse(&b, t, LedgerBinding.tags[0], columns, -1), 0);
  b->modifying = 0;
  d4blank(t);
  uitest::Type("526-025-02-74");
  Snap();
  Key(kKeyF2);
  // Thirty-five blanks and a NUL: the caller's copy of the first name line, which the call fills
  // along with the record.
  char buffer[36];
  std::memset(buffer, ' ', 35);
  buffer[35] = 0;
  EXPECT_EQ(FillLedgerEntryFromGus(nullptr, buffer), 0x4A00) << Shots() << quiltest::ReadFile(prog + "/eNipyQD4.trace");
  auto text = [](int field) {
    DbfField* f = LedgerField(field);
    std::string s(f4ptr(f), f4len(f));
    return quiltest::Utf8(s.substr(0, s.find_last_not_of(' ') + 1).c_str());
  };
  // The name is broken between words: the first line has 16 + 1 + 8 + 1 + 8 = 34 letters, and the
  // rest goes to the second.
  EXPECT_EQ(text(kLedgerNa1), "PRZEDSIĘBIORSTWO HANDLOWO USŁUGOWE");
  EXPECT_EQ(text(kLedgerNa2), "KOWALSKI I WSPÓLNICY SPÓŁKA JAWNA");
  EXPECT_EQ(text(kLedgerMia), "32-080 Kraków");
  // Here the locality and the post office differ, so the postal code stands with Kraków while
  // Zabierzów leads the street line. Unlike the contractor card's line, this one keeps "ul.".
  EXPECT_EQ(text(kLedgerUl1), "Zabierzów ul. Długa 5");
  EXPECT_EQ(quiltest::Utf8(std::string(buffer, 34).c_str()), "PRZEDSIĘBIORSTWO HANDLOWO USŁUGOWE");
  free_browse(&b);
  platform::HeadlessClearScript();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// While an entry is changed, the stored and the registry lines side by
// side: Esc keeps the entry, F2 copies.
TEST_F(LookupScreen, TheLedgerFormComparesWhileChanging) {
  std::string script;
  for (const char* a : {"0 i32 1", "314 text NOWA NAZWA Z REJESTRU", "2380 text ul. Krótka", "2496 text 1",
                        "2528 text Gdańsk", "2612 text Gdańsk", "2564 text 80-001"})
    script += std::string("answer BIR1_SzukajNip ") + kNip + " " + a + "\n";
  Script(script);
  env->workingYear = 2025;
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  DbfTable* t = LedgerTable();
  ScrollColumn columns[2];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(&LedgerBinding.fields[0], 0, "l.p.");
  BrowseDefinition* b = nullptr;
  ASSERT_EQ(allocate_browse(&b, t, LedgerBinding.tags[0], columns, -1), 0);
  // Set before the call, this turns the immediate copy of the previous test into a comparison that
  // waits for a key.
  b->modifying = 1;
  d4blank(t);
  f4assign(LedgerField(kLedgerNa1), "STARA NAZWA");
  char buffer[36];
  std::memset(buffer, ' ', 35);
  buffer[35] = 0;
  auto na1 = [] {
    DbfField* f = LedgerField(kLedgerNa1);
    std::string s(f4ptr(f), f4len(f));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  };
  // The first F2 accepts the typed number; Snap and Esc then meet the comparison.
  uitest::Type(kNip);
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(FillLedgerEntryFromGus(nullptr, buffer), -1);
  EXPECT_TRUE(Said("nazwa QUILLANER:")) << Shots();
  EXPECT_TRUE(Said("Krótka 1")) << Shots();
  EXPECT_EQ(na1(), "STARA NAZWA");

  // The same number again: one F2 accepts it, the second copies the registry's lines.
  uitest::Type(kNip);
  Key(kKeyF2);
  Key(kKeyF2);
  EXPECT_EQ(FillLedgerEntryFromGus(nullptr, buffer), 0x4A00);
  EXPECT_EQ(na1(), "NOWA NAZWA Z REJESTRU");
  free_browse(&b);
  platform::HeadlessClearScript();
}

}  // namespace
