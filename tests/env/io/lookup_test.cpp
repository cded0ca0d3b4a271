/*
 * Runs the BIR1, VIES and VAT lookups against a kit library that takes its behaviour from a text
 * file and writes the calls it receives to a trace. A test writes the answers with Fixture, makes
 * a lookup, then checks the result buffer, the trace, the error log and the windows collected in
 * ui. The first lookup loads and initialises the kit, and later ones use the same copy until
 * Free_Enip_Module or a failed initialisation unloads it. A new Fixture takes effect while the kit
 * stays loaded, so one test can go through many answers. Settings and session identifier live in a
 * configuration folder made for the test.
 */
#include "env/io/lookup_kit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "env/io/registry.h"
#include "env/program/errlog.h"
#include "env/text/cp_literal.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;
using quiltest::EnvTest;
using quiltest::ReadFile;
using quiltest::WriteFile;

namespace QUIL_FILE_SCOPE {

constexpr char kUserKey[] = "K7f2Qp9ZxW4m1R8tL0cV";  // 20 characters
constexpr char kNip[] = "5260250274";

// The stand-in kit in a program folder of the test's own, with its fixture
// beside it; the user's values in a configuration folder of the test's own.
class Lookup : public EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    // Taken before programDir is pointed at the test's own folder further down, because the log is
    // read from this earlier place throughout. The size noted next lets Logged leave out whatever
    // the log held before the test.
    logPath = std::string(env->programDir.directory) + "/" + ErrLogName();
    logStart = ReadFile(logPath).size();
    const char* old = std::getenv("XDG_CONFIG_HOME");
    hadOld_ = old != nullptr;
    // The value is copied because the pointer from getenv may not outlive the setenv below.
    // hadOld_ is kept apart so that a variable that was not set is removed again rather than left
    // empty.
    if (old) old_ = old;
    setenv("XDG_CONFIG_HOME", dir->file("config").c_str(), 1);
    program = dir->file("program");
    fs::create_directory(program);
    InstallKit("eNipyQD4.so");
    std::snprintf(env->programDir.directory, sizeof env->programDir.directory, "%s/", program.c_str());
    RegistryKey key;
    // Has to come after XDG_CONFIG_HOME is changed; otherwise the key would be written into the
    // settings of whoever runs the tests.
    ASSERT_EQ(key.OpenKey("Software\\Darmeko\\WinQuil", 1), 1);
    ASSERT_EQ(key.WriteString("BIR1_KEY", kUserKey), 1);
  }
  void TearDown() override {
    // Comes first, while the folders are still those of the test, so that no loaded kit is carried
    // into the next test.
    Free_Enip_Module();
    if (hadOld_)
      setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    EnvTest::TearDown();
  }
  // Whichever library is chosen, it is copied under the one name eNipyQD4.so. Overwriting is
  // allowed because SetUp has already put the usual kit there.
  void InstallKit(const std::string& from) {
    std::string source = from == "eNipyQD4.so" ? std::string(QUIL_PROGRAM_DIR) + "/" + from
                                               : std::string(QUIL_PROGRAM_DIR) + "/../tests/" + from;
    fs::copy_file(source, program + "/eNipyQD4.so", fs::copy_options::overwrite_existing);
  }
  // Replaces the whole text, so lines from an earlier call no longer hold. An "answer" line gives
  // the entry, its argument, the offset in the result buffer, the kind and the value; a "fail"
  // line gives the entry, its result, a system error number and a message.
  void Fixture(const std::string& text) { WriteFile(program + "/eNipyQD4.txt", text); }
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    std::string all = ReadFile(program + "/eNipyQD4.trace");
    // Takes the trace apart at each newline; a last line without one would be left out.
    for (std::size_t at = 0, nl; (nl = all.find('\n', at)) != std::string::npos; at = nl + 1)
      calls.push_back(all.substr(at, nl - at));
    return calls;
  }
  int Count(const std::string& entry) {
    auto calls = Calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
      // An entry counts when it stands alone or is followed by a blank and its arguments. So
      // "BIR1_SzukajNip" counts "BIR1_SzukajNip 5260250274" but no entry whose name merely begins
      // the same way.
      return c == entry || c.rfind(entry + " ", 0) == 0;
    }));
  }
  std::string Logged() { return ReadFile(logPath).substr(logStart); }
  std::string StoredSid() {
    // Room for 30 characters and the NUL. The result is not checked, because a read that fails
    // leaves an empty string.
    char sid[31];
    RegReadSessionId(sid, sizeof sid);
    return sid;
  }

  std::string program;
  std::string logPath;
  std::size_t logStart = 0;
  unsigned char bir1[kBir1ResultSize];
  unsigned char vies[kViesResultSize];
  unsigned char vat[kVatResultSize];

 private:
  bool hadOld_ = false;
  std::string old_;
};

int32_t Word(const unsigned char* buffer) {
  int32_t v;
  // The byte buffer need not be aligned for an int32_t; memcpy reads the number without relying on
  // that.
  std::memcpy(&v, buffer, 4);
  return v;
}

TEST_F(Lookup, TwoLookupsLoadAndInitialiseTheKitOnce) {
  Fixture(std::string("key ") + kUserKey + "\nsid S-1\n" +
          "answer BIR1_SzukajNip 5260250274 0 i32 1\n"
          "answer BIR1_SzukajNip 5260250274 314 text FIRMA TESTOWA SP. Z O.O.\n");
  // Filled with a value other than zero, so that a byte found to be 0 afterwards must have been
  // cleared by the lookup.
  std::memset(bir1, 0x5A, sizeof bir1);
  EXPECT_NE(Szukaj_BIR1_Nip(kNip, bir1), 0);
  EXPECT_EQ(Word(bir1), 1);
  EXPECT_STREQ(reinterpret_cast<char*>(bir1 + 314), "FIRMA TESTOWA SP. Z O.O.");
  EXPECT_EQ(bir1[4], 0) << "the buffer is cleared before the call";
  // No answer line exists for this number. The lookup still gives a nonzero result, which means
  // that the call worked; whether something was found is told by the first word of the buffer.
  EXPECT_NE(Szukaj_BIR1_Nip("1111111111", bir1), 0);
  EXPECT_EQ(Word(bir1), 0) << "nothing found";

  EXPECT_EQ(Count("BIR1_Init"), 1);
  EXPECT_EQ(Count("VIES_Init"), 1);
  EXPECT_EQ(Count("VAT_CzynnyInit"), 1);
  // Initialising happens once, but each search logs in with the session identifier again.
  EXPECT_EQ(Count("BIR1_ZalogujSid"), 2);
  EXPECT_EQ(Count("BIR1_SzukajNip"), 2);
  // The line ends in a blank because the stored session identifier, the second argument, is still
  // empty on a first run.
  EXPECT_EQ(Calls().front(), std::string("BIR1_Init ") + kUserKey + " ") << "the user key from the settings";
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(Lookup, EachSearchCallsItsEntry) {
  Fixture("sid S-1\nanswer BIR1_SzukajRegon 012345678 0 i32 1\nanswer BIR1_SzukajKrs 0000012345 0 i32 1\n");
  EXPECT_NE(Szukaj_BIR1_Regon("012345678", bir1), 0);
  EXPECT_EQ(Word(bir1), 1);
  EXPECT_NE(Szukaj_BIR1_Krs("0000012345", bir1), 0);
  EXPECT_EQ(Word(bir1), 1);
  auto calls = Calls();
  // The whole trace line is compared, so the leading zeros of the number must reach the kit
  // unchanged.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "BIR1_SzukajRegon 012345678"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "BIR1_SzukajKrs 0000012345"), calls.end());
}

TEST_F(Lookup, TheSessionIdentifierIsKeptForTheNextRunAndNeverLogged) {
  const std::string sid = "a9F3kQ7xLm2";
  Fixture("sid " + sid + "\n");
  EXPECT_NE(Szukaj_BIR1_Nip(kNip, bir1), 0);
  EXPECT_EQ(StoredSid(), sid);
  // Unloading stands for the end of a run: the next lookup initialises the kit afresh and must
  // take the identifier from the settings.
  Free_Enip_Module();

  // The next run: the kit gets the stored identifier, gives it back, and a
  // failure that repeats it does not carry it into the log.
  Fixture("fail BIR1_SzukajNip -5 0 sesja " + sid + " przerwana\n");
  EXPECT_EQ(Szukaj_BIR1_Nip(kNip, bir1), 0);
  auto calls = Calls();
  std::vector<std::string> inits;
  for (const auto& c : calls)
    if (c.rfind("BIR1_Init", 0) == 0) inits.push_back(c);
  ASSERT_EQ(inits.size(), 2u);
  EXPECT_EQ(inits[1], std::string("BIR1_Init ") + kUserKey + " " + sid);
  EXPECT_EQ(StoredSid(), sid);
  std::string log = Logged();
  // The message in the fixture repeats the identifier, and the log must show *** in its place with
  // the rest of the text kept.
  EXPECT_NE(log.find("EnipQD.BIR1_SzukajNip(-5), sesja *** przerwana, Path1()"), std::string::npos) << log;
  EXPECT_EQ(log.find(sid), std::string::npos) << log;
  EXPECT_EQ(log.find(kUserKey), std::string::npos) << log;
  EXPECT_EQ(ui->all().find(sid), std::string::npos) << ui->all();
}

TEST_F(Lookup, AKitWithoutItsInitEntryIsLoggedAndUnloaded) {
  InstallKit("QTestNoEntry.so");
  EXPECT_EQ(Szukaj_BIR1_Nip(kNip, bir1), 0);
  EXPECT_NE(Logged().find("ERRCODE(191)"), std::string::npos) << Logged();
  EXPECT_NE(Logged().find("Init"), std::string::npos) << Logged();
  EXPECT_NE(ui->all().find("ERRCODE(191)"), std::string::npos) << ui->all();
  // Unloaded: the next lookup tries again, and nothing is left to free.
  ui->shown.clear();
  // A different service is asked and the same error comes back, since any lookup first has to load
  // the kit with its Init entry.
  EXPECT_EQ(Szukaj_VIES("DE", "123456789", vies), 0);
  EXPECT_NE(ui->all().find("ERRCODE(191)"), std::string::npos) << ui->all();
  // Freeing a loaded kit writes to the log, so an unchanged size shows that nothing was loaded.
  std::size_t before = Logged().size();
  Free_Enip_Module();
  EXPECT_EQ(Logged().size(), before);
}

TEST_F(Lookup, AMissingKitIsShownByTheLoader) {
  fs::remove(program + "/eNipyQD4.so");
  EXPECT_EQ(Sprawdz_VAT_Czynny(kNip, vat), 0);
  EXPECT_NE(ui->all().find("Brak modułu " + program + "/eNipyQD4.so"), std::string::npos) << ui->all();
}

TEST_F(Lookup, AFailedInitialisationUnloadsTheKitSoTheNextLookupTriesAgain) {
  // The search asks for BIR1, yet a failing VIES_Init is enough to stop it: all three services are
  // initialised as one step of loading.
  Fixture("fail VIES_Init -1 0 brak usługi\n");
  EXPECT_EQ(Szukaj_BIR1_Nip(kNip, bir1), 0);
  EXPECT_NE(Logged().find("ERRCODE(190): EnipQD.VIES_Init(-1), brak usługi, Path1()"), std::string::npos)
      << Logged();
  Fixture("sid S-1\n");
  EXPECT_NE(Szukaj_BIR1_Nip(kNip, bir1), 0);
  // The first attempt got through BIR1_Init before VIES_Init failed, and the second ran both
  // again, hence two of each.
  EXPECT_EQ(Count("BIR1_Init"), 2);
  EXPECT_EQ(Count("VIES_Init"), 2);
}

TEST_F(Lookup, TheKitRefusesAWrongUserKey) {
  Fixture("key another-key\n");
  EXPECT_EQ(Szukaj_BIR1_Nip(kNip, bir1), 0);
  EXPECT_NE(Logged().find("EnipQD.BIR1_Init(-1), user key refused"), std::string::npos) << Logged();
  EXPECT_EQ(Logged().find(kUserKey), std::string::npos) << Logged();
}

TEST_F(Lookup, KnownServiceFailuresAreShownByName) {
  struct Case {
    // A known result gives code 90, an ALARM line and a window with the name; another gives code
    // 190 and just the error window. So -4 ends with "ENIP_Bir1BrakSesji" on top, while -2 leaves
    // a single window.
    int result;
    unsigned code;
    const char* name;  // nullptr: not a known failure
  };
  const Case cases[] = {
      {-5, 90, "ENIP_Bir1PrzerwaTech"},
      {-4, 90, "ENIP_Bir1BrakSesji"},
      {-3, 90, "ENIP_Bir1UslugaNieDostepna"},
      {-2, 190, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    ui->shown.clear();
    // The log keeps growing through the loop. Reading from this mark keeps a line of an earlier
    // case from satisfying a later one.
    std::size_t from = Logged().size();
    Fixture("sid S-1\nfail VAT_CzynnySprawdz " + std::to_string(c.result) + " 0 usługa odpowiedziała błędem\n");
    EXPECT_EQ(Sprawdz_VAT_Czynny(kNip, vat), 0);
    std::string log = Logged().substr(from);
    EXPECT_NE(log.find("ERRCODE(" + std::to_string(c.code) + "): EnipQD.VAT_CzynnySprawdz(" +
                       std::to_string(c.result) + "), usługa odpowiedziała błędem, Path1()"),
              std::string::npos)
        << log;
    if (c.name) {
      EXPECT_NE(log.find(std::string("ALARM: ") + c.name), std::string::npos) << log;
      ASSERT_FALSE(ui->shown.empty());
      EXPECT_EQ(ui->shown.back().text, c.name);
    } else {
      EXPECT_EQ(log.find("ALARM"), std::string::npos) << log;
      EXPECT_EQ(ui->shown.size(), 1u) << ui->all();
    }
  }
}

TEST_F(Lookup, TheKitsSystemErrorGoesIntoTheLog) {
  // The 111 behind the result -1 is the system error number, which has to turn up as WINSYS(111).
  Fixture("fail BIR1_SzukajNip -1 111 brak połączenia\nsid S\n");
  EXPECT_EQ(Szukaj_BIR1_Nip(kNip, bir1), 0);
  EXPECT_NE(Logged().find("WINSYS(111)"), std::string::npos) << Logged();
}

TEST_F(Lookup, EveryViesStatusShowsItsText) {
  struct Case {
    // This status is what a successful call writes into the buffer, not the result of the call.
    // Anything but 0 and 1 makes the lookup give 0 and show one window; `again` marks those whose
    // text gets a second line asking the user to try later.
    int status;
    const char* text;
    bool again;
  };
  const Case cases[] = {
      {-1, "Błędny kod kraju.", false},
      {-2, "Przerwa techniczna (-2).", true},
      {-3, "Przerwa techniczna (-3).", true},
      {-4, "Przerwa techniczna (-4).", true},
      {-5, "Przerwa techniczna (-5).", true},
      {-6, "VAT zablokowany.", false},
      {-7, "Blokada adresu IP tego komputera.", false},
      {-8, "Przeciążenie serwera (-8).", true},
      {-9, "Przeciążenie serwera (-9).", true},
      {-10, "Przeciążenie serwera (-10).", true},
      {-11, "Przeciążenie serwera (-11).", true},
      {-20, "Nierozpoznany błąd VIES (-20).", false},
      {2, "Nierozpoznany błąd VIES (2).", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    ui->shown.clear();
    std::size_t from = Logged().size();
    // The country code and the number reach the kit joined: "DE" and "123456789" become
    // DE123456789.
    Fixture("answer VIES_Status_NET DE123456789 0 i32 " + std::to_string(c.status) + "\n");
    EXPECT_EQ(Szukaj_VIES("DE", "123456789", vies), 0);
    ASSERT_EQ(ui->shown.size(), 1u) << ui->all();
    EXPECT_EQ(ui->shown[0].text, std::string(c.text) + (c.again ? "\nProszę sprawdzić ponownie." : ""));
    // (Lines of one code within a second continue one ALARM line.)
    EXPECT_NE(Logged().substr(from).find(c.text), std::string::npos) << Logged();
  }
  EXPECT_NE(Logged().find("ALARM: Błędny kod kraju."), std::string::npos) << Logged();
  // Both 0 and 1 are proper answers: the lookup succeeds without a window and the caller reads the
  // status from the first word.
  for (int status : {0, 1}) {
    ui->shown.clear();
    Fixture("answer VIES_Status_NET DE123456789 0 i32 " + std::to_string(status) +
            "\nanswer VIES_Status_NET DE123456789 4 text Muster GmbH\n");
    EXPECT_NE(Szukaj_VIES("DE", "123456789", vies), 0) << status;
    EXPECT_EQ(Word(vies), status);
    EXPECT_STREQ(reinterpret_cast<char*>(vies + 4), "Muster GmbH");
    EXPECT_TRUE(ui->shown.empty()) << ui->all();
  }
  // Thirteen refused statuses and two accepted ones make fifteen lookups on a single load.
  EXPECT_EQ(Count("BIR1_Init"), 1) << "one load for all the checks";
}

TEST_F(Lookup, AFailedViesCallIsLoggedAndGivesZero) {
  // Here the call itself fails with -3, which is not the same as an answer with status -3. It is
  // handled like a failure of any other entry, with code 90 and the ENIP_ name, instead of the
  // "Przerwa techniczna (-3)." text.
  Fixture("fail VIES_Status_NET -3 0 serwis VIES niedostępny\n");
  EXPECT_EQ(Szukaj_VIES("FR", "12345678901", vies), 0);
  EXPECT_NE(Logged().find("ERRCODE(90): EnipQD.VIES_Status_NET(-3), serwis VIES niedostępny"), std::string::npos)
      << Logged();
  EXPECT_EQ(ui->shown.back().text, "ENIP_Bir1UslugaNieDostepna");
}

TEST_F(Lookup, TheVatPayerCheckFillsItsBuffer) {
  Fixture("answer VAT_CzynnySprawdz 5260250274 0 i32 3\nanswer VAT_CzynnySprawdz 5260250274 1029 text 2023-12-31\n");
  std::memset(vat, 0x33, sizeof vat);
  EXPECT_NE(Sprawdz_VAT_Czynny(kNip, vat), 0);
  EXPECT_EQ(Word(vat), 3);
  EXPECT_STREQ(reinterpret_cast<char*>(vat + 1029), "2023-12-31");
  // The date starts at 1029 and its NUL stands at 1039, so byte 1056 was not written by the
  // answer. Finding 0 there instead of 0x33 shows that the buffer was cleared this far.
  EXPECT_EQ(vat[1056], 0);
}

TEST_F(Lookup, FreeingDeinitialisesAndUnloadsOnce) {
  Free_Enip_Module();  // nothing loaded: nothing happens
  EXPECT_EQ(Logged().find("enip_DeInit"), std::string::npos);
  Fixture("sid S-1\n");
  ASSERT_NE(Szukaj_BIR1_Nip(kNip, bir1), 0);
  Free_Enip_Module();
  Free_Enip_Module();
  // The second call finds nothing loaded, so DeInit is not called again.
  EXPECT_EQ(Count("DeInit"), 1);
  std::string log = Logged();
  EXPECT_NE(log.find("LGM(94): enip_DeInit"), std::string::npos) << log;
  EXPECT_NE(log.find("...RET"), std::string::npos) << log;
  // Loaded again by the next lookup.
  ASSERT_NE(Szukaj_BIR1_Nip(kNip, bir1), 0);
  EXPECT_EQ(Count("BIR1_Init"), 2);
}

TEST_F(Lookup, AFailedDeInitIsLoggedWithoutAWindowOfItsName) {
  Fixture("sid S-1\n");
  ASSERT_NE(Szukaj_BIR1_Nip(kNip, bir1), 0);
  // The text is changed while the kit is loaded, so the search above succeeds and only DeInit
  // fails.
  Fixture("fail DeInit -5 0 koniec sesji\n");
  ui->shown.clear();
  Free_Enip_Module();
  EXPECT_NE(Logged().find("EnipQD.DeInit(-5), koniec sesji"), std::string::npos) << Logged();
  // The same result -5 from a lookup does open this window; when unloading it may only be logged.
  for (const auto& s : ui->shown) EXPECT_NE(s.text, "ENIP_Bir1PrzerwaTech");
}

}  // namespace
