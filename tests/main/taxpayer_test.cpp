// The taxpayer data: the editor on the headless screen, its controls, the
// micro-account number of the program-menu entry, the record lock of every
// write, the print pages and the reading of the statistical register's
// answer.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "common/firm/micro_account.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/io/lookup_kit.h"
#include "env/print/page_print.h"
#include "env/print/page_sink.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "main/taxpayer.h"
#include "platform/clock.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr const char* kNip = "5260250274";       // valid
constexpr const char* kBadNip = "5260250275";    // wrong check digit
constexpr const char* kPesel = "44051401359";    // valid
constexpr const char* kBadPesel = "44051401358";

class TaxpayerTest : public maintest::MainScreen {
 protected:
  TaxpayerTest() { folders = {.data = "firm", .startup = true}; }
  void SetUp() override {
    MainScreen::SetUp();
    s->lockAttempts = 1;
    platform::SetVirtualClock(true);
    env->userRecNo = 0;
    env->workingYear = 2021;
    SetSaveRight(true);
    IdentifierCheckSettings()->checkNip = 'T';
    IdentifierCheckSettings()->checkPesel = 'T';
    uitest::DeskWindow();
  }
  void TearDown() override {
    IdentifierCheckSettings()->checkNip = 'N';
    IdentifierCheckSettings()->checkPesel = 'N';
    platform::SetVirtualClock(false);
    MainScreen::TearDown();
  }
  void SetSaveRight(bool on) {
    unsigned char bit = static_cast<unsigned char>(0x80 >> (kRightTaxpayerSave % 8));
    if (on)
      env->rightsTable[kRightTaxpayerSave / 8] |= bit;
    else
      env->rightsTable[kRightTaxpayerSave / 8] &= static_cast<unsigned char>(~bit);
  }
  // The taxpayer record written with these fields, then the table closed.
  void Write(const std::map<std::string, std::string>& values) {
    s->goErrors = 0;
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    for (const auto& [name, value] : values) f4assign(d4field(t, name.c_str()), Utf8ToCodePage(value).c_str());
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
  }
  // Opens the table as the program menu does and stands on the record.
  void Open() {
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    ASSERT_NE(TaxpayerBinding.table, nullptr);
  }
  void Close() {
    if (TaxpayerBinding.table) d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  // The record as dbfread reads it (independent of the engine).
  std::map<std::string, std::string> Read() {
    quiltest::WriteFile(dir->file("readpawl.py"),
                        "import sys, dbfread\n"
                        "for r in dbfread.DBF(sys.argv[1], encoding='latin-1'):\n"
                        "    for k, v in r.items():\n"
                        "        line = '%s=%s\\n' % (k, '' if v is None else str(v).rstrip())\n"
                        "        sys.stdout.buffer.write(line.encode('latin-1'))\n");
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + dir->file("readpawl.py") + " " + firm + "/Q5PAWL.DBF", &out), 0)
        << out;
    std::map<std::string, std::string> row;
    for (const std::string& line : screentest::Lines(out)) {
      std::size_t eq = line.find('=');
      if (eq != std::string::npos) row[line.substr(0, eq)] = quiltest::Utf8(line.substr(eq + 1).c_str());
    }
    return row;
  }
  std::string FileBytes() { return quiltest::ReadFile(firm + "/Q5PAWL.DBF"); }
  // Another station's open of the table, holding the record's lock.
  DbfTable* OtherStationLocks() {
    DbfTable* other = d4open(s, "Q5PAWL.DBF");
    EXPECT_NE(other, nullptr);
    if (other) {
      EXPECT_EQ(d4lock(other, 1), 0);
    }
    return other;
  }

  const std::string& firm = data;
};

// ---- the micro-account number at the program-menu entry -------------------------------

TEST_F(TaxpayerTest, EntryMakesTheMissingNumberFromAValidIdentifierOnly) {
  const std::string fromNip = MicroAccountNumber(kNip);
  const std::string fromPesel = MicroAccountNumber(kPesel);
  struct Case {
    const char* what;
    std::string nip, pesel, zn3;
    int result;
    std::string expected;   // ZN3 afterwards
    const char* told;       // the middle line of the box, or null for no box
  } cases[] = {
      {"NIP", kNip, kPesel, "", 1, fromNip, "na podstawie NIP firmy."},
      {"NIP with dashes", "526-025-02-74", "", "", 1, fromNip, "na podstawie NIP firmy."},
      {"bad NIP, PESEL", kBadNip, kPesel, "", 1, fromPesel, "na podstawie PESEL właściciela."},
      {"PESEL only", "", kPesel, "", 1, fromPesel, "na podstawie PESEL właściciela."},
      {"neither valid", kBadNip, kBadPesel, "", 0, "", nullptr},
      {"foreign NIP", "DE123456789", "", "", 0, "", nullptr},
      {"already filled", kNip, kPesel, "11 2222", 0, "11 2222", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write({{"NIP", c.nip}, {"NRPF", c.pesel}, {"ZN3", c.zn3}});
    std::string before = FileBytes();
    ui->shown.clear();
    Snapshots().clear();
    Open();
    Snap();
    Key(kKeyEsc);
    EXPECT_EQ(FillTaxpayerMicroAccount(), c.result);
    platform::HeadlessClearScript();
    Close();
    EXPECT_EQ(Read()["ZN3"], c.expected);
    EXPECT_TRUE(ui->shown.empty()) << ui->all();
    if (c.told) {
      ASSERT_EQ(Snapshots().size(), 1u);
      EXPECT_TRUE(Shows(Snapshots()[0], "Wygenerowano numer mikrorachunku podatkowego")) << Snapshots()[0];
      EXPECT_TRUE(Shows(Snapshots()[0], c.told)) << Snapshots()[0];
      EXPECT_TRUE(Shows(Snapshots()[0], "Numer został zapisany w danych firmy.")) << Snapshots()[0];
    } else {
      EXPECT_TRUE(Snapshots().empty());
      // Nothing to fill: the table is only read.
      EXPECT_EQ(FileBytes(), before);
    }
  }
}

TEST_F(TaxpayerTest, EntryReadsPastAnotherStationsLockAndWritesOnlyUnderItsOwn) {
  // Nothing to fill: the other station's lock does not matter at all.
  Write({{"NIP", kBadNip}, {"NAZF", "Kowalski"}});
  std::string before = FileBytes();
  DbfTable* other = OtherStationLocks();
  ASSERT_NE(other, nullptr);
  Open();
  EXPECT_EQ(FillTaxpayerMicroAccount(), 0);
  Close();
  EXPECT_EQ(FileBytes(), before);
  ASSERT_EQ(d4unlock(other), 0);

  // A number to fill while the record is held: the wait is given up and
  // nothing is written.
  Write({{"NIP", kNip}});
  before = FileBytes();
  ASSERT_EQ(d4lock(other, 1), 0);
  Open();
  EXPECT_EQ(FillTaxpayerMicroAccount(), 0);
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
  Close();
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(Read()["ZN3"], "");

  // The other station filled a number meanwhile: under the lock the record
  // is read again and the number kept.
  Open();
  ASSERT_EQ(d4go(other, 1), 0);
  f4assign(d4field(other, "ZN3"), "99 9999");
  ASSERT_EQ(d4write(other, 1), 0);
  ASSERT_EQ(d4unlock(other), 0);
  EXPECT_EQ(FillTaxpayerMicroAccount(), 0);
  Close();
  EXPECT_EQ(Read()["ZN3"], "99 9999");
  d4close(other);

  // Once it is free, the number is written and the lock given back.
  Write({{"ZN3", ""}});
  Open();
  Key(kKeyEsc);  // the box that tells it
  EXPECT_EQ(FillTaxpayerMicroAccount(), 1);
  other = OtherStationLocks();
  Close();
  d4close(other);
  EXPECT_EQ(Read()["ZN3"], std::string(MicroAccountNumber(kNip)));
}

// ---- the editor ---------------------------------------------------------------------------

TEST_F(TaxpayerTest, EditorSavesWithF2AndTheRightAndDropsEverythingOnEsc) {
  struct Case {
    const char* what;
    bool right;
    int closing;
    std::string expected;
    bool forbidden;
  } cases[] = {
      {"F2", true, kKeyF2, "Nowa", false},
      {"Esc", true, kKeyEsc, "Stara", false},
      {"F2 without the right", false, kKeyF2, "Stara", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write({{"NA1", "Stara"}, {"TDE", "2"}});
    SetSaveRight(c.right);
    ui->shown.clear();
    Open();
    Type("Nowa ");
    Snap();
    Key(c.closing);
    Snap();
    EXPECT_EQ(TaxpayerDataEditor(), 0) << ui->all();
    platform::HeadlessClearScript();
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_EQ(Shows(Snapshots().back(), "Zabroniony dostęp !"), c.forbidden) << Snapshots().back();
    // The record is free again for the other stations.
    DbfTable* other = OtherStationLocks();
    d4close(other);
    Close();
    EXPECT_EQ(Read()["NA1"], c.expected);
    EXPECT_EQ(Read()["TDE"], "2");  // up to 2021 the code stays
  }
  ASSERT_FALSE(Snapshots().empty());
  const std::string& shown = Snapshots().front();
  EXPECT_TRUE(Shows(shown, "DANE PODATNIKA")) << shown;
  EXPECT_TRUE(Shows(shown, "NIP...........")) << shown;
  EXPECT_TRUE(Shows(shown, "Nowa")) << shown;
}

TEST_F(TaxpayerTest, FromTwentyTwentyTwoAnOldDeadlineCodeIsSavedAsSixEvenOnEsc) {
  env->workingYear = 2022;
  struct Case {
    const char* tde;
    bool right;
    const char* expected;
  } cases[] = {{"2", true, "6"}, {" ", true, "6"}, {"3", true, "3"}, {"2", false, "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tde) + (c.right ? "" : " without the right"));
    Write({{"NA1", "Firma"}, {"TDE", c.tde}});
    SetSaveRight(c.right);
    Open();
    Type("Zmiana");  // typed, then abandoned
    Key(kKeyEsc);
    EXPECT_EQ(TaxpayerDataEditor(), 0);
    Close();
    EXPECT_EQ(Read()["TDE"], c.expected);
    EXPECT_EQ(Read()["NA1"], "Firma");
  }
}

TEST_F(TaxpayerTest, EditorWaitsForAnotherStationsLockAndChangesNothingWhenGivenUp) {
  Write({{"NA1", "Stara"}});
  std::string before = FileBytes();
  DbfTable* other = OtherStationLocks();
  Open();
  Type("Nowa ");
  Key(kKeyF2);
  EXPECT_EQ(TaxpayerDataEditor(), -1);
  platform::HeadlessClearScript();
  Close();
  d4close(other);
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(TaxpayerTest, InvalidIdentifiersAreRefusedByTheirFields) {
  // NIP (the fourth control): a wrong check digit is refused with its
  // message and the field stays; a valid one passes.
  Write({{"NIP", ""}});
  Open();
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);
  Type(kBadNip);
  Key(kKeyEnter);  // refused: the warning, and the cursor stays
  Snap();
  Key(kKeyEsc);
  TaxpayerDataEditor();
  platform::HeadlessClearScript();
  Close();
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(Shows(Snapshots().back(), kBadNip)) << Snapshots().back();
  EXPECT_TRUE(Shows(ui->all(), "Błędny NIP !")) << ui->all();

  // The same NIP saved with F2 is refused too; the valid one is saved.
  ui->shown.clear();
  Open();
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);
  Type(kBadNip);
  Key(kKeyF2);
  Key(kKeyEsc);
  TaxpayerDataEditor();
  platform::HeadlessClearScript();
  Close();
  EXPECT_EQ(Read()["NIP"], "");
  Open();
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);
  Type(kNip);
  Key(kKeyF2);
  TaxpayerDataEditor();
  platform::HeadlessClearScript();
  Close();
  EXPECT_EQ(Read()["NIP"], kNip);

  // PESEL (page 1, after the birth date).
  ui->shown.clear();
  Open();
  Key(kKeyPgDn);
  Key(kKeyPgUp);
  for (int i = 0; i < 28; ++i) Key(kKeyEnter);
  Type(kBadPesel);
  Key(kKeyF2);
  Key(kKeyEsc);
  TaxpayerDataEditor();
  platform::HeadlessClearScript();
  Close();
  EXPECT_TRUE(Shows(ui->all(), "PESEL")) << ui->all();
  EXPECT_EQ(Read()["NRPF"], "");
}

TEST_F(TaxpayerTest, F6DoesNothingWhileOnlineChecksAreOff) {
  Write({{"NIP", kNip}, {"NA1", "Stara"}});
  MainOptions.checkNipOnline = 'N';  // online NIP checks off (option 73)
  EXPECT_EQ(OnlineNipChecksOption(), 'N');
  Open();
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);
  Key(kKeyF6);
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(TaxpayerDataEditor(), 0);
  Close();
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_FALSE(Shows(Snapshots().back(), "GUS.")) << Snapshots().back();
  EXPECT_FALSE(Shows(ui->all(), "GUS")) << ui->all();
  EXPECT_EQ(Read()["NA1"], "Stara");
}

// Page 2 starts on KRAF; the offices are the 13th and 14th controls, the
// micro-account number the 15th.
void ToPage2Control(int index) {
  Key(kKeyPgDn);
  for (int i = 0; i < index; ++i) Key(kKeyEnter);
}

TEST_F(TaxpayerTest, MicroAccountKeyMakesTheNumberFromTheChosenValidIdentifier) {
  struct Case {
    const char* what;
    std::string nip, pesel;
    int item;
    std::string expected;
  } cases[] = {
      {"NIP", kNip, "", 1, MicroAccountNumber(kNip)},
      {"PESEL", "", kPesel, 2, MicroAccountNumber(kPesel)},
      {"blank NIP", "", kPesel, 1, ""},
      {"blank PESEL", kNip, "", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write({{"NIP", c.nip}, {"NRPF", c.pesel}, {"ZN3", ""}});
    ui->shown.clear();
    Open();
    ToPage2Control(14);
    Key(kKeyF4);
    Key('0' + c.item);
    Key(kKeyF2);
    EXPECT_EQ(TaxpayerDataEditor(), 0);
    platform::HeadlessClearScript();
    Close();
    EXPECT_EQ(Read()["ZN3"], c.expected);
  }
}

TEST_F(TaxpayerTest, TaxOfficesComeOnlyFromTheirList) {
  // The tax offices live in the common card-file folder (here the program
  // folder); a new table holds the offices of the official list.
  Write({{"UNAV", "Stary"}, {"TLX", "0000AAAA"}});
  Open();
  ToPage2Control(12);
  Type("XY");  // typing only moves to the start of the field
  Key(kKeyEnter);
  Key(kKeyF4);
  Type("URZĄD SKARBOWY WARSZAWA-M");  // sought in the list
  Key(kKeyEnter);  // the office chosen in the list
  Key(kKeyF2);
  EXPECT_EQ(TaxpayerDataEditor(), 0) << ui->all();
  platform::HeadlessClearScript();
  Close();
  auto row = Read();
  EXPECT_EQ(row["UNAV"], "Stary");
  EXPECT_EQ(row["UNA4"], "URZĄD SKARBOWY WARSZAWA-MOKOTÓW");
  EXPECT_EQ(row["TLX"], "00001433");
  EXPECT_EQ(TaxOfficesBinding.table, nullptr);
}

// ---- the print ------------------------------------------------------------------------------

TEST_F(TaxpayerTest, PrintPagesPutTheFieldsAtTheirPlaces) {
  Write({{"NA1", "Alfa sp. z o.o."}, {"NIP", kNip}, {"FIZF", "T"}, {"IDOF", "2"}, {"KRAF", "Polska"},
         {"TELF", "22 123"}, {"ZN3", "82 1010"}, {"TDE", "3"}, {"PLS", "N"}, {"NRR5", "PL61"},
         {"EMA", "biuro@alfa.pl"}});
  Open();
  PrintPageDefinition defs[2];
  PrintContext ctx;
  InitPrint(&ctx, 81, 46, 0, 0, defs, sizeof defs, "Wydruk danych podatnika");
  ASSERT_EQ(TaxpayerPrintPages(&ctx), 2);
  Close();
  EXPECT_FALSE(ctx.failed);
  ASSERT_EQ(PageSinkPages().size(), 2u);
  EXPECT_EQ(PageSinkPages()[0].width, 81);
  EXPECT_EQ(PageSinkPages()[0].height, 46);
  std::vector<std::string> one = screentest::Lines(quiltest::Utf8(PageSinkDump(1).c_str()));
  std::vector<std::string> two = screentest::Lines(quiltest::Utf8(PageSinkDump(2).c_str()));
  ASSERT_GE(one.size(), 43u);
  ASSERT_GE(two.size(), 43u);
  // The text at a column of a UTF-8 line (columns count characters).
  auto at = [](const std::string& line, std::size_t col, const std::string& text) {
    std::size_t pos = 0;
    for (std::size_t chars = 0; pos < line.size() && chars < col; ++chars) {
      unsigned char c = static_cast<unsigned char>(line[pos]);
      pos += c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
    }
    return pos <= line.size() && line.compare(pos, text.size(), text) == 0;
  };
  EXPECT_TRUE(Shows(one[0], "DANE PODATNIKA"));
  EXPECT_TRUE(at(one[1], 11, "Alfa sp. z o.o.")) << one[1];
  EXPECT_TRUE(at(one[4], 27, kNip)) << one[4];
  EXPECT_TRUE(at(one[22], 32, "[X]")) << one[22];
  EXPECT_TRUE(at(one[29], 27, "paszport")) << one[29];
  EXPECT_TRUE(at(one[33], 27, "Polska")) << one[33];
  EXPECT_TRUE(at(one[42], 27, "22 123")) << one[42];
  EXPECT_TRUE(Shows(two[0], "URZĘDY SKARBOWE"));
  EXPECT_TRUE(at(two[3], 31, "82 1010")) << two[3];
  EXPECT_TRUE(at(two[11], 33, "do 15. - pozostali płatnicy")) << two[11];
  EXPECT_TRUE(at(two[13], 73, "[ ]")) << two[13];
  EXPECT_TRUE(at(two[33], 32, "PL61")) << two[33];
  EXPECT_TRUE(at(two[42], 27, "biuro@alfa.pl")) << two[42];
  PageSinkClose();
}

// ---- the statistical register's answer --------------------------------------------------

TEST_F(TaxpayerTest, RegistryAnswerIsConvertedCutAndCopiedIntoTheFields) {
  std::vector<unsigned char> answer(kBir1ResultSize, 0);
  auto put = [&](int offset, const std::string& text) { std::memcpy(answer.data() + offset, text.data(), text.size()); };
  const std::string longName =
      "PRZEDSIEBIORSTWO HANDLOWO USLUGOWE ALFA BETA GAMMA DELTA SPOLKA Z OGRANICZONA ODPOWIEDZIALNOSCIA ODDZIAL W "
      "KRAKOWIE";
  put(85, "2004-05-01");
  put(241, "0123456789999");
  put(314, longName);
  put(2380, "ul. Marsza\xB3kowska");  // Windows code page: "ł"
  put(2496, "12A");
  put(2528, "Warszawa");
  put(2564, "00-950");
  put(3223, "www.alfa.pl");
  GusFirmData data;
  ReadGusAnswer(answer.data(), &data);
  EXPECT_EQ(std::string(data.startDate), "20040501");
  EXPECT_EQ(std::string(data.regon).substr(0, 10), "012345678 ");
  EXPECT_EQ(quiltest::Utf8(data.street), "Marszałkowska       ");
  std::string one(data.name1), two(data.name2);
  EXPECT_EQ(one.size(), 70u);
  EXPECT_EQ(one.rfind("PRZEDSIEBIORSTWO HANDLOWO", 0), 0u);
  EXPECT_NE(two.find("ODPOWIEDZIALNOSCIA"), std::string::npos);
  EXPECT_EQ((one.substr(0, one.find_last_not_of(' ') + 1) + " " + two.substr(0, two.find_last_not_of(' ') + 1)),
            longName);

  Write({{"ULI", "stara"}, {"MIA", "Kraków"}, {"TEL", "111"}});
  Open();
  DbfTable* t = TaxpayerBinding.table;
  DbfField* fields[kGusFieldCount] = {};
  fields[kGusStreet] = d4field(t, "ULI");
  fields[kGusTown] = d4field(t, "MIA");
  fields[kGusStartDate] = d4field(t, "DAT");
  CopyGusData(data, fields);
  ASSERT_EQ(d4write(t, 1), 0);
  Close();
  auto row = Read();
  EXPECT_EQ(row["ULI"], "Marszałkowska");
  EXPECT_EQ(row["MIA"], "Warszawa");
  EXPECT_EQ(row["DAT"], "2004-05-01");
  EXPECT_EQ(row["TEL"], "111");
}

}  // namespace
