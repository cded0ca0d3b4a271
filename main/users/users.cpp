// The users window.
#include "main/users/users.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "main/firms.h"
#include "main/users/login.h"
#include "main/users/rights_window.h"
#include "platform/clock.h"

namespace {

constexpr int kNameLength = 15;
constexpr int kPasswordLength = 10;
constexpr int kOperatorNameLength = 30;

constexpr unsigned kMsgSaveNewPassword = 42;  // "Czy zapisać nowe hasło ?"
constexpr unsigned kMsgAdminUnlimited = 45;   // "Szef - dostęp nieograniczony !"
constexpr unsigned kMsgAdminNoDelete = 46;    // "Szef - usunięcie niemożliwe !"
constexpr unsigned kMsgNewPassword = 48;      // "Nowe hasło"
constexpr unsigned kMsgUsersTitle = 57;       // "Użytkownicy, hasła, prawa dostępu"
constexpr unsigned kMsgFieldEmpty = 50140;    // "Pole nie może być puste."

constexpr int kRightAdd = 31, kRightChange = 32, kRightPassword = 33, kRightFirms = 34;
constexpr int32_t kAdminRecord = 1;

UsersTableRecord g_users{};
OperatorNamesRecord g_operators{};
// The form's operator name: a buffer of its own, so that the operator
// table's record buffer is only ever written for the row it stands on.
char g_operatorName[kOperatorNameLength + 1];

DbfField* NameCopy() { return g_users.fields[0]; }
DbfField* Block() { return g_users.fields[1]; }
DbfField* OperatorName() { return g_operators.fields[0]; }
DbfField* OperatorUser() { return g_operators.fields[1]; }

void BlankPassword(char* password) {
  volatile char* p = password;
  for (int i = 0; i < kPasswordLength; ++i) p[i] = ' ';
}

int TypedLength(const char* text, int length) {
  int n = static_cast<int>(strnlen(text, static_cast<std::size_t>(length)));
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

// The unscrambled name of the user block in the record buffer, NUL-ended.
void BlockName(char out[kNameLength + 1]) { UserNameOfBlock(f4ptr(Block()), out); }

// The typed name of field A into the block, scrambled with the row's
// factor; A is emptied.
void MoveNameIntoBlock() {
  char* block = f4assign_ptr(Block());
  std::memset(block + kUserNameAt, ' ', kNameLength);
  std::memcpy(block + kUserNameAt, f4ptr(NameCopy()), std::min<int>(kNameLength, f4len(NameCopy())));
  conver_pass(block + kUserNameAt, kNameLength, static_cast<unsigned char>(block[kUserFactorAt]));
  f4assign(NameCopy(), "");
}

// Puts the operator table on the row of user `rec`: 1 found, 0 none.
int SeekOperatorNameOfUser(int32_t rec) {
  DbfTable* t = g_operators.table;
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (!d4deleted(t) && f4long(OperatorUser()) == rec) return 1;
  }
  return 0;
}

// Stores the form's operator name on the row of user `rec`, appending the
// row when the user has none.
void StoreOperatorName(int32_t rec) {
  DbfTable* t = g_operators.table;
  if (SeekOperatorNameOfUser(rec)) {
    int32_t at = d4recno(t);
    if (go_and_lock(t, at) != 0) return;
    f4assign(OperatorName(), g_operatorName);
    f4assign_long(OperatorUser(), rec);
    write_and_unlock(t);
    return;
  }
  if (d4append_start(t, 0) != 0) return;
  d4blank(t);
  f4assign(OperatorName(), g_operatorName);
  f4assign_long(OperatorUser(), rec);
  d4append(t);
  d4flush(t);
  d4unlock(t);
}

void SetOperatorBuffer(const char* text) {
  std::snprintf(g_operatorName, sizeof g_operatorName, "%-*.*s", kOperatorNameLength, kOperatorNameLength,
                text ? text : "");
}

// The new password, asked twice in the login window under the name:
// accepted with F2 (the repetition matching) and never blank.  0 with the
// password in `password`, -1 when the user gave up.
int AskNewPassword(const char* name, char* password) {
  char shown[kNameLength + 1];
  std::snprintf(shown, sizeof shown, "%-*.*s", kNameLength, kNameLength, name);
  for (;;) {
    int key = LoginWindow(shown, password, kLoginNameReadOnly | kLoginRepeatPassword, MSGID(kMsgNewPassword));
    if (key != kKeyF2) {
      BlankPassword(password);
      return -1;
    }
    if (TypedLength(password, kPasswordLength) > 0) return 0;
    Alarm(MSGID(kMsgFieldEmpty));
  }
}

int32_t CurrentUser() {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  return d4recno(g_users.table);
}

int Redisplay(int32_t rec) { return browse_call(0, rec) == 0 ? 0 : -1; }

// ---- the browse's hooks ---------------------------------------------------------------

// The "użytkownik" column: the row's name, unscrambled for the screen only.
void UsersRowShown(ScrollCell* cell) {
  char name[kNameLength + 1];
  BlockName(name);
  std::memcpy(cell->text, name, kNameLength + 1);
  cell->type = 'C';
  cell->length = kNameLength;
}

// Deleted users are not listed.
int UsersRowFilter(intptr_t) { return d4deleted(g_users.table) ? 40 : 45; }

int PrepareNewUser() {
  f4assign(NameCopy(), "");
  SetOperatorBuffer("");
  return 0;
}

// After the add form: the password (asked twice), then the new row's
// block.  Non-zero stores nothing.
int CompleteNewUser() {
  char name[kNameLength + 1];
  std::snprintf(name, sizeof name, "%-*.*s", kNameLength, kNameLength, f4ptr(NameCopy()));
  char password[kPasswordLength + 1];
  if (AskNewPassword(name, password) != 0) return 1;
  // Every right: the administrator clears in " Dostęp " what the user is
  // not to reach.
  int rc = MakeUserBlock(f4ptr(Block()), name, password, TypedLength(password, kPasswordLength), nullptr, -1);
  BlankPassword(password);
  std::memset(f4ptr(NameCopy()), ' ', static_cast<std::size_t>(f4len(NameCopy())));
  return rc == 0 ? 0 : 1;
}

int SaveOperatorName() {
  StoreOperatorName(d4recno(g_users.table));
  return 0;
}

// The form of a change shows the row's name and operator name.
void StartModifiedUser() {
  char name[kNameLength + 1];
  BlockName(name);
  f4assign(NameCopy(), name);
  int32_t rec = d4recno(g_users.table);
  if (SeekOperatorNameOfUser(rec)) {
    std::string naz(f4ptr(OperatorName()), static_cast<std::size_t>(f4len(OperatorName())));
    SetOperatorBuffer(naz.c_str());
  } else {
    SetOperatorBuffer("");
  }
}

int CompleteModifiedUser() {
  MoveNameIntoBlock();
  return 0;
}

int StoreModifiedOperator() {
  StoreOperatorName(d4recno(g_users.table));
  return 0;
}

int RefuseAdminDelete() {
  if (d4recno(g_users.table) != kAdminRecord) return 0;
  Uwaga(MSGID(kMsgAdminNoDelete));
  return 1;
}

void UsersFormLabels() {
  w4num_att(0, 1, "nazwa użytkownika"_cp, 17, 112);
  w4num_att(1, 1, "imię i nazwisko"_cp, 15, 112);
}

int UsersKeys(int key) {
  return hot_keys(key, 0, kRightAdd, 0, kRightChange, 1, kRightChange, nullptr);
}

}  // namespace

int MakeUserBlock(char* block, const char* name, const char* password, int passwordLength, const int* rights,
                  int rightsCount) {
  std::memset(block, ' ', kUserBlockSize);
  // The row's factor, 1 to 99: from the hundredths of a second of the moment.
  int factor = static_cast<int>((platform::MonotonicMs() / 10) % 99) + 1;
  block[kUserFactorAt] = static_cast<char>(factor);
  std::memset(block + kUserNameAt, ' ', kNameLength);
  std::memcpy(block + kUserNameAt, name, strnlen(name, kNameLength));
  conver_pass(block + kUserNameAt, kNameLength, factor);
  unsigned char* table = reinterpret_cast<unsigned char*>(block + kUserRightsAt);
  std::memset(table, rightsCount < 0 ? 0xFF : 0, kRightsBytes);
  for (int i = 0; i < rightsCount; ++i) {
    int r = rights[i];
    if (r >= 0 && r < kRightsBytes * 8) table[r / 8] |= static_cast<unsigned char>(0x80 >> (r % 8));
  }
  conver_pass(block + kUserRightsAt, kRightsBytes, factor);
  return set_pass_hash(block, password, passwordLength);
}

int ChangePassword(int) {
  int32_t rec = CurrentUser();
  if (rec <= 0) return 0;
  char name[kNameLength + 1];
  BlockName(name);
  char password[kPasswordLength + 1];
  if (AskNewPassword(name, password) != 0) return Redisplay(rec);
  if (Pytanie(MSGID(kMsgSaveNewPassword)) == kKeyEsc) {
    BlankPassword(password);
    return Redisplay(rec);
  }
  DbfTable* t = g_users.table;
  if (go_and_lock(t, rec) == 0) {
    if (set_pass_hash(f4assign_ptr(Block()), password, TypedLength(password, kPasswordLength)) == 0) {
      write_and_unlock(t);
    } else {
      t->recordChanged = 0;
      d4unlock(t);
      d4go(t, rec);
    }
  }
  BlankPassword(password);
  return Redisplay(rec);
}

int UserRightsItem(int) {
  int32_t rec = CurrentUser();
  if (rec <= 0) return 0;
  if (rec == kAdminRecord) {
    Uwaga(MSGID(kMsgAdminUnlimited));
    return 0;
  }
  UserRightsWindow(&g_users);
  return Redisplay(rec);
}

int UserFirmsItem(int) {
  int32_t rec = CurrentUser();
  if (rec <= 0) return 0;
  if (rec == kAdminRecord) {
    Uwaga(MSGID(kMsgAdminUnlimited));
    return 0;
  }
  char name[kNameLength + 1];
  BlockName(name);
  std::string shown(name);
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  if (OpenFirmCatalogueTable(0) == 0 && OpenUserFirmAccessTable(0) == 0) UserFirmListWindow(rec, shown.c_str());
  for (DbfTable** t : {&FirmCatalogueBinding.table, &UserFirmAccessBinding.table}) {
    if (*t) d4close(*t);
    *t = nullptr;
  }
  d4go(g_users.table, rec);
  return Redisplay(rec);
}

int UsersWindow() {
  g_users = {};
  g_operators = {};
  if (OpenOperatorNamesTable(&g_operators) != 0) {
    if (g_operators.table) d4close(g_operators.table);
    g_operators = {};
    return -1;
  }
  if (OpenUsersTable(&g_users, 0) != 0) {
    if (g_users.table) d4close(g_users.table);
    d4close(g_operators.table);
    g_users = {};
    g_operators = {};
    return -1;
  }
  SetOperatorBuffer("");

  ScrollColumn columns[1];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(&g_users.fields[0], 0, "użytkownik"_cp)->cell = UsersRowShown;

  EditCtrlDefinition edits[2];
  ResetEditCtrlDefinition(edits, sizeof edits);
  DefineEditCtrl(0, 25, &g_users.fields[0], kEditField)->valid = valid_empty_get;
  DefineEditCtrl(1, 25, g_operatorName, kEditTextInPlace);

  int desk = Desktop.currentWindow;
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Dopisz ", kRightAdd, 'd', 0, browse_dopisz, nullptr);
  MenuDefineItem(" Modyfikuj ", kRightChange, 'm', 0, browse_modyfikuj, nullptr);
  MenuDefineItem(" Usuń "_cp, kRightChange, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Hasło "_cp, kRightPassword, 'h', 0, ChangePassword, nullptr);
  MenuDefineItem(" Dostęp "_cp, kRightPassword, 'o', 0, UserRightsItem, nullptr);
  MenuDefineItem(" Katalogi ", kRightFirms, 'k', 0, UserFirmsItem, nullptr);
  w4select(desk);

  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, g_users.table, g_users.tag, columns, menu) == 0) {
    b->title = MSGID(kMsgUsersTitle);
    b->editControls = edits;
    b->filter = UsersRowFilter;
    b->addPrepare = PrepareNewUser;
    b->addAccepted = CompleteNewUser;
    b->afterAdd = SaveOperatorName;
    b->modifyStart = StartModifiedUser;
    b->modifyAccepted = CompleteModifiedUser;
    b->afterModify = StoreModifiedOperator;
    b->deleteVeto = RefuseAdminDelete;
    b->formDisplay = UsersFormLabels;
    b->keyHook = UsersKeys;
    zrob_browse(0, 2, 0);
    free_browse(&b);
  }
  w4close(menu);
  d4close(g_users.table);
  d4close(g_operators.table);
  g_users = {};
  g_operators = {};
  return 0;
}
