// The ledger browse over a firm folder of its own on the headless screen:
// contractors, accounts and entries written straight into their tables,
// the browse run with the keys queued, the tables read back with dbfread,
// and the message boxes and snapshots the screens showed.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "main/ledger/ledger.h"
#include "tests/main/main_fixture.h"

namespace ledgerscreen {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class LedgerScreenTest : public maintest::MainScreen {
 protected:
  LedgerScreenTest() { folders = {.data = "firm", .shared = true}; }
  void SetUp() override {
    MainScreen::SetUp();
    savedMain = MainOptions;
    savedRegister = RegisterOptions;
    MainOptions = MainOptionsRecord{2025, 'N', {}};
    MainOptions.checkLedgerNumbers = 'T';
    RegisterOptions = RegisterOptionsRecord{};
    env->workingYear = 2025;
    env->userRecNo = 1;
    uitest::DeskWindow();
  }
  void TearDown() override {
    MainOptions = savedMain;
    RegisterOptions = savedRegister;
    MainScreen::TearDown();
  }

  // A contractor card and an account, written straight into their tables.
  void AddContractor(const char* code, const char* name, const char* postal, const char* town, const char* street,
                     const char* op1) {
    ASSERT_EQ(OpenContractorsTable(0), 0);
    DbfTable* t = ContractorsBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(BoundField(&ContractorsBinding, "KOD"), code);
    f4assign(BoundField(&ContractorsBinding, "NA1"), name);
    f4assign(BoundField(&ContractorsBinding, "KOP"), postal);
    f4assign(BoundField(&ContractorsBinding, "MIA"), town);
    f4assign(BoundField(&ContractorsBinding, "ULI"), street);
    f4assign(BoundField(&ContractorsBinding, "OP1"), op1);
    f4assign(BoundField(&ContractorsBinding, "STA"), "A");
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
    ContractorsBinding.table = nullptr;
  }
  void AddAccount(const char* number, const char* name, long rec) {
    ASSERT_EQ(OpenAccountsTable(0), 0);
    DbfTable* t = AccountsBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(BoundField(&AccountsBinding, "NUM"), number);
    f4assign(BoundField(&AccountsBinding, "NAZ"), name);
    f4assign_long(BoundField(&AccountsBinding, "REC"), rec);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
  }
  // An entry written straight into the ledger.
  void AddEntry(long lpo, const char* date, const char* num, int source = 0) {
    ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
    DbfTable* t = LedgerTable();
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(LedgerField(kLedgerLpo), lpo);
    f4assign(LedgerField(kLedgerDat), date);
    f4assign(LedgerField(kLedgerNum), num);
    f4assign(LedgerField(kLedgerNa1), "Stary kontrahent");
    f4assign_long(LedgerField(kLedgerZrk), source);
    f4assign(LedgerField(kLedgerZap), "N");
    f4assign_double(LedgerField(kLedgerZak), 30);
    f4assign_long(LedgerField(kLedgerRec), d4reccount(t) + 1);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
  }
  void Run() {
    EXPECT_EQ(LedgerMenuItem(), 0) << AllShots();
    EXPECT_EQ(l4first(&s->openTables), nullptr);
    platform::HeadlessClearScript();
  }
  // Rows of a table as dbfread reads them, fields joined by '|'.
  std::vector<std::string> Read(const std::string& file, const std::string& fields) {
    return DbfRows(file, fields, "encoding='latin-1'");
  }
  // The program's code-page bytes of a UTF-8 text as the reader above shows
  // them (each byte one Latin-1 character).
  static std::string AsRead(const std::string& utf8) {
    std::string out;
    for (unsigned char b : Utf8ToCodePage(utf8)) {
      if (b < 0x80) {
        out += static_cast<char>(b);
      } else {
        out += static_cast<char>(0xC0 | (b >> 6));
        out += static_cast<char>(0x80 | (b & 0x3F));
      }
    }
    return out;
  }
  std::string LedgerFile() const { return firm + "/Q5DANE25.DBF"; }
  // Message boxes wait for their key on the screen: a snapshot of the box,
  // then the answer.
  void Box(int answer = kKeyEsc) {
    Snap();
    Key(answer);
  }
  // Whether any snapshot shows the text.
  // (Warnings of the engine's own checks go to the window hooks.)
  bool Said(const std::string& text) const {
    for (const std::string& shot : Snapshots())
      if (shot.find(text) != std::string::npos) return true;
    return ui->all().find(text) != std::string::npos;
  }
  std::string AllShots() const {
    std::string all = ui->all() + "\n----\n";
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }

  // The keys of one new entry from the month field on: month, day, number,
  // name, then F2.
  void TypeEntry(const std::string& month, const std::string& day, const std::string& number,
                 const std::string& name) {
    Type(month);
    Key(kKeyEnter);
    Type(day);
    Key(kKeyEnter);
    Type(number);
    Key(kKeyEnter);
    Type(name);
    Key(kKeyEnter);
  }

  const std::string& firm = data;
  MainOptionsRecord savedMain{};
  RegisterOptionsRecord savedRegister{};
};

}  // namespace ledgerscreen
