// The contractors card file on the headless screen: a card added through the
// browse with its NIP check, read back by dbfread; the pick list that copies
// a contractor into a document; the prefill of a card asked for by a
// document.
#include "common/cards/contractors.h"

#include <filesystem>
#include <cstring>
#include <map>
#include <string>

#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/qstr.h"
#include "platform/clock.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// Keys are queued first and used up by the browse or pick list called after them, so each script
// must be complete before that call. The engine runs on the environment's own settings, so every
// test starts with d4init and ends with d4init_undo.
class ContractorsTest : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    s = &env->engineSettings;
    d4init(s);
    s->exclusive = 0;
    s->lockAttempts = 1;
    // The virtual clock is switched for the whole process, so TearDown has to switch it back.
    platform::SetVirtualClock(true);
    env->askConfirmations = 'N';
    env->userRecNo = 0;
    env->workingYear = 2024;
    MainOptions.sharedContractors = 'N';
    uitest::DeskWindow();
  }
  void TearDown() override {
    platform::HeadlessClearScript();
    d4close_all(s);
    // The binding is global and outlives the table that d4close_all has just closed; left alone,
    // it would hand a dangling pointer to the next test.
    ContractorsBinding.table = nullptr;
    // An error left by a failed test would otherwise still stand in the settings while the engine
    // shuts down.
    s->errorCode = 0;
    d4init_undo(s);
    contractorPrefill = {};
    platform::SetVirtualClock(false);
    UiScreen::TearDown();
  }
  // Every record as dbfread reads it, field=value.
  std::vector<std::map<std::string, std::string>> Read() {
    // The script prints one field=value line per field and "--" after each record. Latin-1 maps
    // every byte to one character and back, so the file's own bytes come through unchanged and
    // Utf8() below can convert them.
    quiltest::WriteFile(dir->file("read.py"),
                        "import sys, dbfread\n"
                        "for r in dbfread.DBF(sys.argv[1], encoding='latin-1'):\n"
                        "    for k, v in r.items():\n"
                        "        line = '%s=%s\\n' % (k, '' if v is None else str(v).rstrip())\n"
                        "        sys.stdout.buffer.write(line.encode('latin-1'))\n"
                        "    sys.stdout.buffer.write(b'--\\n')\n");
    std::string out;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // the script's output is shown with the failure.
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + dir->file("read.py") + " " + dir->file("Q5KHNT.DBF"), &out), 0)
        << out;
    // One empty row is open from the start and each "--" opens another, so there is always one too
    // many at the end. A single record gives two rows and the last is popped; an empty table gives
    // one and ends with none.
    std::vector<std::map<std::string, std::string>> rows(1);
    for (const std::string& line : screentest::Lines(out)) {
      if (line == "--") {
        rows.emplace_back();
        continue;
      }
      std::size_t eq = line.find('=');
      // Splits at the first '=' only, so a value may contain the sign itself: "KOD=abc" gives the
      // key "KOD" and the value "abc".
      if (eq != std::string::npos) rows.back()[line.substr(0, eq)] = quiltest::Utf8(line.substr(eq + 1).c_str());
    }
    rows.pop_back();
    return rows;
  }
  bool AnySnapshotHas(const std::string& text) {
    for (const std::string& snap : Snapshots())
      if (snap.find(text) != std::string::npos) return true;
    return false;
  }
  EngineSettings* s = nullptr;
};

TEST_F(ContractorsTest, CardAddedThroughTheBrowseWithItsNipCheck) {
  ASSERT_EQ(OpenContractorsTable(0), 0);
  Key(kKeyIns);
  Key(kKeyEnter);              // type: left as proposed
  Key(kKeyEnter);              // VAT payer
  Type("abc");
  Key(kKeyEnter);              // code
  // The weights 6 5 7 2 3 4 5 6 7 over 526025027 sum to 169, and 169 mod 11 is 4, so the last
  // digit would have to be 4.
  Type("5260250275");          // wrong check digit
  Key(kKeyEnter);              // warned, not refused
  Type("Hurtownia Żaba");
  Key(kKeyF2);                 // saved
  Key(kKeyEsc);                // no second card
  Snap();                      // the list with the card
  Key(kKeyEsc);
  EXPECT_EQ(RunContractorBrowse(), 0);
  // ASSERT, because the next line reads element 0, which does not exist if the script never got as
  // far as Snap.
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Snapshots()[0].find("abc") != std::string::npos) << Snapshots()[0];
  // "Błędny NIP lub PESEL !"
  int nipWarnings = 0;
  // A message of the program's own table shows here as "?" and its number. Each match adds 1; a
  // total of exactly 1 also proves that saving with F2 did not warn a second time.
  for (const auto& e : ui->shown) nipWarnings += e.text == "?20021";
  EXPECT_EQ(nipWarnings, 1) << ui->all();
  // Read() starts a separate process that sees only the file, so the table is closed first.
  d4close_all(s);
  ContractorsBinding.table = nullptr;

  auto rows = Read();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["KOD"], "abc");  // kept as typed; the tag is upper-case
  EXPECT_EQ(rows[0]["NIP"], "5260250275");
  EXPECT_EQ(rows[0]["NA1"], "Hurtownia Żaba");
  // Neither this value nor the next four were typed: they are what the form proposed or the
  // program filled in.
  EXPECT_EQ(rows[0]["TYP"], "3");
  EXPECT_EQ(rows[0]["STA"], "A");
  EXPECT_EQ(rows[0]["CZV"], "T");
  EXPECT_EQ(rows[0]["TKO"], "1");
  EXPECT_EQ(rows[0]["TYC"], "A");
  EXPECT_FALSE(rows[0]["INF"].empty());  // the audit stamp
}

TEST_F(ContractorsTest, PickListCopiesTheChosenContractor) {
  ASSERT_EQ(OpenContractorsTable(0), 0);
  DbfTable* t = ContractorsBinding.table;
  const char* names[] = {"Alfa", "Beta", "Gamma"};
  for (const char* name : names) {
    // d4append_start begins a new record in the buffer, d4blank clears what the previous record
    // left there, and d4append writes it; the fields must be set between the last two.
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(ContractorsBinding.fields[0], name);
    f4assign(ContractorsBinding.fields[1], name);
    ASSERT_EQ(d4append(t), 0);
  }
  // One step down from Alfa, the first row. The pick list hands over the choice by leaving the
  // table on that record, which is why the field is read straight from the binding.
  Key(kKeyDown);
  Key(kKeyEnter);
  EXPECT_EQ(ContractorPickList(5), 0);
  EXPECT_EQ(QuickStr(f4ptr(ContractorsBinding.fields[1]), 70, kQsTrimRight), std::string("Beta"));
  Key(kKeyEsc);
  EXPECT_NE(ContractorPickList(5), 0);
  // The card was stored as "Gamma" and is sought as "gamma": the tag holds upper-case keys, so the
  // case typed must not matter.
  EXPECT_EQ(SeekContractorByCode("gamma"), 0);
  EXPECT_EQ(QuickStr(f4ptr(ContractorsBinding.fields[1]), 70, kQsTrimRight), std::string("Gamma"));
}

TEST_F(ContractorsTest, NipsThatPassTheSilentCheck) {
  // The entry with the null name ends the field list. The temporary vector lives until d4create
  // has returned, so its data() stays valid for the call.
  DbfTable* t = d4create(s, "nips.dbf", std::vector<DbfFieldInfo>{{"NIP", 'C', 20, 0}, {nullptr, 0, 0, 0}}.data(),
                         nullptr);
  ASSERT_NE(t, nullptr);
  // No record is ever appended; the check reads the field from the record buffer, which each case
  // overwrites.
  d4blank(t);
  struct Case {
    const char* nip;
    int passes;
  } cases[] = {{"5260250274", 1}, {"PL5260250274", 1}, {"526-025-02-74", 1}, {"", 1},
               {"44051401359", 1}, {"5260250275", 0},  {"12345", 0},         {"44051401358", 0}};
  // A prefix "PL", dashes and an empty field pass. Eleven digits are checked as a PESEL:
  // 4405140135 with weights 1 3 7 9 1 3 7 9 1 3 sums to 101, so the check digit is 10 - 1 = 9 and
  // the number ending in 8 fails.
  for (const Case& c : cases) {
    FldCopyString(d4field(t, "NIP"), c.nip);
    EXPECT_EQ(ContractorNipPasses(d4field(t, "NIP")), c.passes) << c.nip;
  }
  d4close(t);
}


// The filters' code key: F4 lists the open cards but those of kinds 4 and
// 5 and puts the chosen code into the field; Alt+K blanks it.
TEST_F(ContractorsTest, TheFiltersCodeKeyListsOnlyTheOpenCardsOfTheFirstThreeKinds) {
  ASSERT_EQ(OpenContractorsTable(0), 0);
  DbfTable* t = ContractorsBinding.table;
  struct Card {
    const char* code;
    const char* type;
    const char* status;
  };
  // BETA and DELTA drop out by kind and GAMMA by its status, which leaves ALFA and OMEGA; one step
  // down therefore lands on OMEGA.
  for (const Card& c : {Card{"ALFA", "1", "A"}, Card{"BETA", "4", "A"}, Card{"DELTA", "5", "A"},
                        Card{"GAMMA", "3", "N"}, Card{"OMEGA", "2", "A"}}) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(ContractorsBinding.fields[0], c.code);
    f4assign(ContractorsBinding.fields[1], c.code);
    f4assign(BoundField(&ContractorsBinding, "TYP"), c.type);
    f4assign(BoundField(&ContractorsBinding, "STA"), c.status);
    ASSERT_EQ(d4append(t), 0);
  }
  char buffer[21];
  std::memset(buffer, ' ', 20);
  buffer[20] = 0;
  Key(kKeyF4);
  Key(kKeyDown);  // the second of the cards listed
  Key(kKeyEnter);
  // Both calls of the routine pass the same arguments; F4 and Alt+K reach it through the queued
  // keys.
  EXPECT_EQ(ContractorCodeFilterKey(nullptr, buffer, 0), kKeyEnter);
  // The code replaces the whole field, padded with blanks to its width: 5 letters and 15 blanks
  // make 20.
  EXPECT_EQ(std::string(buffer), std::string("OMEGA") + std::string(15, ' '));
  // The buffer still holds OMEGA from the first call, so the blanking can be seen.
  Key(0x2500);  // Alt+K
  EXPECT_EQ(ContractorCodeFilterKey(nullptr, buffer, 0), kKeyHome);
  EXPECT_EQ(std::string(buffer), std::string(20, ' '));
}

}  // namespace
