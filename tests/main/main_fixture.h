// The main program's screens on the headless console over folders of their
// own: the program's resources, a program folder and a data folder below the
// test's temporary folder, the engine started for tables shared with other
// stations; and the small helpers the screen tests share (users written
// straight into the users table, firm access rows, rows read back by
// dbfread, the taxpayer record).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"
#include "main/main_program.h"
#include "main/users/login.h"
#include "main/users/users.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "tests/env/screen/ui_fixture.h"

extern const ResourceDirectory MainResources;

namespace maintest {

inline int CommonTable() { return 1; }
inline int OwnTable() { return 2; }

// The main program's resources made the executable's and the active ones,
// with its message tables of the common and the own class.
inline void UseMainResources() {
  ExecutableInstance = &MainResources;
  ActiveInstance = &MainResources;
  EnvAddRcsObj(CommonTable, kMsgClassExe);
  EnvAddRcsObj(OwnTable, kMsgClassActive);
}

// The text cut or filled with blanks to n characters, as fixed fields hold it.
inline std::string Padded(const std::string& s, std::size_t n) {
  std::string out = s.substr(0, n);
  out.resize(n, ' ');
  return out;
}

inline bool Shows(const std::string& dump, const std::string& text) { return dump.find(text) != std::string::npos; }

// A table row read as Latin-1 (each byte one character) with the program
// code page's letters made UTF-8 again.
inline std::string FromCodePage(const std::string& latin1) {
  std::string bytes;
  for (std::size_t i = 0; i < latin1.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(latin1[i]);
    if ((c == 0xC2 || c == 0xC3) && i + 1 < latin1.size()) {
      bytes += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(latin1[++i]) & 0x3F));
    } else {
      bytes += static_cast<char>(c);
    }
  }
  return CodePageToUtf8(bytes);
}

// A user row written straight into the users table: the name and the rights
// scrambled with `factor`, the password hashed; `rightsByte` fills the whole
// rights table.
inline void AddUser(const std::string& name, const std::string& password, unsigned char rightsByte = 0xFF,
                    bool deleted = false, int factor = 7) {
  UsersTableRecord users{};
  ASSERT_EQ(OpenUsersTable(&users, 0), 0);
  ASSERT_EQ(d4append_start(users.table, 0), 0);
  d4blank(users.table);
  char* block = f4ptr(users.fields[1]);
  std::memset(block, ' ', kUserBlockSize);
  block[kUserFactorAt] = static_cast<char>(factor);
  std::string n = Padded(name, 15);
  std::memcpy(block + kUserNameAt, n.data(), 15);
  conver_pass(block + kUserNameAt, 15, factor);
  std::memset(block + kUserRightsAt, rightsByte, kRightsBytes);
  conver_pass(block + kUserRightsAt, kRightsBytes, factor);
  ASSERT_EQ(set_pass_hash(block, password.c_str(), static_cast<int>(password.size())), 0);
  if (deleted) d4delete(users.table);
  ASSERT_EQ(d4append(users.table), 0);
  d4flush(users.table);
  d4close(users.table);
}

// A user row as the users window writes it (MakeUserBlock), with every byte
// of its rights `rights`.
inline void AddUserAsTheWindowWrites(const std::string& name, const std::string& password,
                                     unsigned char rights = 0xFF) {
  UsersTableRecord users{};
  ASSERT_EQ(OpenUsersTable(&users, 0), 0);
  ASSERT_EQ(d4append_start(users.table, 0), 0);
  d4blank(users.table);
  char* block = f4ptr(users.fields[1]);
  ASSERT_EQ(MakeUserBlock(block, Padded(name, 15).c_str(), password.c_str(), static_cast<int>(password.size()),
                          nullptr, 0),
            0);
  int factor = static_cast<unsigned char>(block[kUserFactorAt]);
  deconver_pass(block + kUserRightsAt, kRightsBytes, factor);
  std::memset(block + kUserRightsAt, rights, kRightsBytes);
  conver_pass(block + kUserRightsAt, kRightsBytes, factor);
  ASSERT_EQ(d4append(users.table), 0);
  d4close(users.table);
}

// The login's check of a name and a password typed into their fields.
inline int CheckPassword(const std::string& name, const std::string& password) {
  return CheckUserPassword(Padded(name, 15).c_str(), Padded(password, 10).c_str());
}

// The number of rows of the users table (-1 when it does not open).
inline int32_t UserCount() {
  UsersTableRecord users{};
  if (OpenUsersTable(&users, 0) != 0) return -1;
  int32_t n = d4reccount(users.table);
  d4close(users.table);
  return n;
}

// Rows of the user-firm access table written straight, in order.
inline void AddAccess(const std::vector<std::pair<long, long>>& pairs) {
  ASSERT_EQ(OpenUserFirmAccessTable(0), 0);
  DbfTable* t = UserFirmAccessBinding.table;
  for (auto [user, firm] : pairs) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(UserFirmAccessBinding.fields[0], user);
    f4assign_long(UserFirmAccessBinding.fields[1], firm);
    ASSERT_EQ(d4append(t), 0);
  }
  d4close(t);
}
inline void AddAccess(long user, long firm) { AddAccess({{user, firm}}); }

// The data root of the run, where the login keeps its tables (the test
// program's own folder unless a test names another).
inline std::string ProgramFolder() { return EnvGetDataRootPath(); }

// The tables a start of the program leaves in its folder: every test of a
// whole run starts and ends without them.
inline void RemoveProgramTables() {
  for (const char* f : {"Q5PASS.DBF", "Q5PASS.MDX", "Q5PAOS.DBF", "Q5PAQM01.DBF", "Q5PAQM01.MDX", "ER#01.Log"})
    std::remove((ProgramFolder() + f).c_str());
}

// Where a test keeps its firm's data, below its temporary folder.
struct Folders {
  const char* data = "firm";  // the data folder
  bool startup = false;       // the data folder is the start-up folder too
  bool shared = false;        // "common" is the shared folder
  // The folder record the test enters (the process's current folder).
  enum Enter { kNone, kStartup, kData } enter = kData;
};

class MainScreen : public uitest::UiScreen {
 protected:

  void SetUp() override {
    namespace fs = std::filesystem;
    UiScreen::SetUp();
    savedMainOptions_ = MainOptions;
    s = &env->engineSettings;
    d4init(s);
    s->exclusive = 0;
    env->askConfirmations = 'N';
    UseMainResources();
    for (const char* d : {"prog", folders.shared ? "common" : nullptr, folders.data})
      if (d) fs::create_directory(dir->file(d));
    prog = fs::canonical(dir->file("prog")).string();
    data = fs::canonical(dir->file(folders.data)).string();
    SplitPathInto((prog + "/").c_str(), &env->programDir);
    env->dataRootDir = env->programDir;
    if (folders.shared)
      std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", fs::canonical(dir->file("common")).c_str());
    if (folders.startup) {
      SplitPathInto((data + "/").c_str(), &env->startupDir);
      env->dataDir = env->startupDir;
    } else {
      SplitPathInto((data + "/").c_str(), &env->dataDir);
    }
    if (folders.enter != Folders::kNone) {
      DirRecord* entered = folders.enter == Folders::kStartup ? &env->startupDir : &env->dataDir;
      ASSERT_EQ(ChangeDir(entered, 0, 0), 0);
    }
  }
  void TearDown() override {
    platform::HeadlessClearScript();
    d4close_all(s);
    s->errorCode = 0;
    d4init_undo(s);
    // The station's main options are the program's own global: a test that
    // changes them must not leave them to the next one.
    MainOptions = savedMainOptions_;
    UiScreen::TearDown();
  }

  // Rows of a table as dbfread reads them, the named fields (comma-separated)
  // joined by '|' with their trailing blanks cut; deleted rows are left out,
  // as the reader does.  `decoding` is the reader's text decoding argument.
  std::vector<std::string> DbfRows(const std::string& file, const std::string& fields,
                                   const std::string& decoding = "char_decode_errors='replace'") {
    const std::string script = dir->file("readrows.py");
    quiltest::WriteFile(script,
                        "import sys, dbfread\n"
                        "t = dbfread.DBF(sys.argv[1], " + decoding + ")\n"
                        "for r in t:\n"
                        "    print('>' + '|'.join(str(r[f]).rstrip() for f in sys.argv[2].split(',')))\n");
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + file + "' " + fields, &out), 0) << out;
    std::vector<std::string> rows;
    for (const std::string& line : screentest::Lines(out))
      if (!line.empty() && line[0] == '>') rows.push_back(line.substr(1));
    return rows;
  }

  // The taxpayer table of the current folder opened, standing on its record:
  // a new table has none yet (the opener's read of record 1 fails and leaves
  // the engine's error set), so a blank one is appended.  nullptr when the
  // table does not open.
  DbfTable* TaxpayerRecord() {
    OpenTaxpayerTable();
    DbfTable* t = TaxpayerBinding.table;
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    s->errorCode = 0;
    if (d4reccount(t) == 0) {
      EXPECT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      EXPECT_EQ(d4append(t), 0);
    }
    EXPECT_EQ(d4go(t, 1), 0);
    return t;
  }

  Folders folders;         // set by a test's own fixture before its SetUp
  EngineSettings* s = nullptr;
  std::string prog, data;  // canonical paths of the program and data folders

 private:
  MainOptionsRecord savedMainOptions_{};
};

// The whole program run through its entry on a headless console of 30 rows
// and 80 columns with the virtual clock, its program-folder tables removed
// before and after.
class WholeProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMainOptions_ = MainOptions;
    // A data root of the test's own, given to the program on its command
    // line, as the run script gives the default one.
    dataRoot_ = std::make_unique<quiltest::TempDir>();
    EnvChooseDataRoot(dataRoot_->path().c_str());
    SetPassHashLimits(1);
    platform::ConsoleOpenHeadless(30, 80);
    platform::SetVirtualClock(true);
    Desktop.menuLevel = 0;
    Desktop.resizePending = 0;
  }
  void TearDown() override {
    platform::HeadlessClearScript();
    platform::ConsoleClose();
    platform::SetVirtualClock(false);
    Desktop.menuLevel = 0;
    Desktop.resizePending = 0;
    EnvChooseDataRoot(nullptr);
    dataRoot_.reset();
    // The run loaded the new station's options (online NIP checks on...).
    MainOptions = savedMainOptions_;
  }
  // The program's entry called with these arguments after its name.  The
  // logo before the login takes a key of its own: it is put before the
  // test's keys (and the picture takes long enough for the logo not to fade,
  // which would read one key more).
  static int Run(std::vector<std::string> args) {
    platform::HeadlessQueueKeyFirst(kKeyEsc);
    platform::HeadlessSetPictureCost(30);
    args.insert(args.begin(), "--dane=" + std::string(EnvGetDataRootPath()));
    args.insert(args.begin(), "qmain");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return QmainRun(static_cast<int>(args.size()), argv.data());
  }
  // The keys of the first user, made on the first start: the name, the
  // password and its repetition.
  static void FirstUser() {
    uitest::Type("Szef");
    uitest::Key(kKeyEnter);
    uitest::Type("tajne");
    uitest::Key(kKeyEnter);
    uitest::Type("tajne");
    uitest::Key(kKeyF2);
  }

 private:
  MainOptionsRecord savedMainOptions_{};
  std::unique_ptr<quiltest::TempDir> dataRoot_;
};

}  // namespace maintest
