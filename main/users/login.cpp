#include "main/users/login.h"

#include <algorithm>
#include <cstring>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "main/users/users.h"

namespace {

constexpr int kNameLength = 15;
constexpr int kPasswordLength = 10;
constexpr int kAttempts = 3;

// Common texts of the login.
constexpr unsigned kMsgBadNameOrPassword = 20005;  // "Błąd nazwy lub hasła."
constexpr unsigned kMsgBadRepetition = 20019;      // "Błędne powtórzenie hasła."
constexpr unsigned kMsgLoginLabels = 20115;        // "użytkownik:" / "hasło:" / "powtórz hasło:"
constexpr unsigned kMsgIllegalYear = 20125;        // "Nielegalny rok !"
constexpr unsigned kMsgFirstUserTitle = 20300;     // title of the window making the first user
constexpr unsigned kMsgFieldEmpty = 50140;         // "Pole nie może być puste."

// Both tables of the login, closed together.
struct UserTables {
  UsersTableRecord users{};
  OperatorNamesRecord operators{};

  int Open() {
    if (OpenOperatorNamesTable(&operators) != 0) return -1;
    if (OpenUsersTable(&users, 0) != 0) {
      Close();
      return -1;
    }
    return 0;
  }
  void Close() {
    if (users.table) d4close(users.table);
    if (operators.table) d4close(operators.table);
    users.table = nullptr;
    operators.table = nullptr;
  }
  ~UserTables() { Close(); }
  char* Block() { return f4ptr(users.fields[1]); }
};

void ClearUser(Environment* env) {
  std::memset(env->userName, ' ', kNameLength);
  env->userName[kNameLength] = 0;
  std::memset(env->userPassword, ' ', sizeof env->userPassword);
  std::memset(env->firstUserPassword, ' ', sizeof env->firstUserPassword);
}


// The operator's full name of the user on which the users table stands.
void CopyOperatorNameOf(UserTables& t) {
  Environment* env = EnvCurrent();
  int32_t rec = d4recno(t.users.table);
  for (int rc = d4top(t.operators.table); rc == 0 && !d4eof(t.operators.table); rc = d4skip(t.operators.table, 1)) {
    if (d4deleted(t.operators.table)) continue;
    if (f4long(t.operators.fields[1]) != rec) continue;
    const char* naz = f4ptr(t.operators.fields[0]);
    int n = std::min<int>(f4len(t.operators.fields[0]), static_cast<int>(sizeof env->operatorName) - 1);
    std::memcpy(env->operatorName, naz, static_cast<std::size_t>(n));
    env->operatorName[n] = 0;
    return;
  }
}

// The user of the current row becomes the environment's user.
void TakeUser(UserTables& t, char name[kNameLength]) {
  Environment* env = EnvCurrent();
  char* block = t.Block();
  std::memcpy(env->userName, name, kNameLength);
  env->userName[kNameLength] = 0;
  CopyOperatorNameOf(t);
  std::memcpy(env->rightsTable, block + kUserRightsAt, kRightsBytes);
  deconver_pass(reinterpret_cast<char*>(env->rightsTable), kRightsBytes,
                static_cast<unsigned char>(block[kUserFactorAt]));
  env->userRecNo = d4recno(t.users.table);
}

int PasswordLength(const char* password) {
  int n = kPasswordLength;
  while (n > 0 && password[n - 1] == ' ') --n;
  return n;
}

// Makes record 1 of an empty users table: the typed name and password,
// every right, the row's factor from the clock.  0, or -1.
int AppendFirstUser(UserTables& t, const char* name, const char* password) {
  DbfTable* table = t.users.table;
  if (d4append_start(table, 0) != 0) return -1;
  d4blank(table);
  // The first user has every right.
  if (MakeUserBlock(t.Block(), name, password, PasswordLength(password), nullptr, -1) != 0) return -1;
  if (d4append(table) != 0) return -1;
  d4flush(table);
  d4unlock(table);
  return 0;
}

// An empty users table: the first user is made with a password asked twice,
// then logged in.  1 made and logged in, 0 refused, -1 Esc or a failure.
int MakeFirstUser(UserTables& t, char* name, char* password) {
  for (;;) {
    int key = LoginWindow(name, password, kLoginRepeatPassword, MSGID(kMsgFirstUserTitle));
    if (key == kKeyEsc) return -1;
    if (key != kKeyF2 && key != kKeyEnter) continue;
    if (PasswordLength(name) == 0 || PasswordLength(password) == 0) {
      std::memset(password, ' ', kPasswordLength);
      Alarm(MSGID(kMsgFieldEmpty));
      continue;
    }
    break;
  }
  int rc = AppendFirstUser(t, name, password);
  std::memset(password, ' ', kPasswordLength);
  if (rc != 0 || d4go(t.users.table, 1) != 0) return -1;
  char stored[kNameLength + 1];
  UserNameOfBlock(t.Block(), stored);
  TakeUser(t, stored);
  return 1;
}

// Blank-pads a NUL-ended buffer to `length` characters.
void PadBuffer(char* buffer, int length) {
  int n = static_cast<int>(strnlen(buffer, static_cast<std::size_t>(length)));
  std::memset(buffer + n, ' ', static_cast<std::size_t>(length - n));
  buffer[length] = 0;
}

}  // namespace

int LoginRefusalDelayMs(int attempt) { return 1000 * std::max(attempt, 1); }

int FirstWorkingYear() { return 1980; }

int LastWorkingYear() {
  char today[9] = {};
  TodayAsDateText(today);
  return c4atoi(today, 4) + 5;
}

int LoginWindow(char* name, char* password, int flags, const char* title) {
  std::memset(password, ' ', kPasswordLength);
  password[kPasswordLength] = 0;
  PadBuffer(name, kNameLength);
  const bool twice = (flags & kLoginRepeatPassword) != 0;
  char repeated[kPasswordLength + 1];
  std::memset(repeated, ' ', kPasswordLength);
  repeated[kPasswordLength] = 0;
  const int height = twice ? 6 : 5;
  WigetDefinition controls[8];
  int key;
  for (;;) {
    // Rows and columns count from the window's frame.
    ResetWigetsDefinition(controls, sizeof controls, 1);
    DefineWigetEx(2, 1, MSGID(kMsgLoginLabels), 0, kWigetTextBlock);
    DefineWigetEx(2, 18, name, kNameLength,
                  kWigetText | ((flags & kLoginNameReadOnly) ? kWigetReadOnly : 0u));
    DefineWigetEx(3, 18, password, kPasswordLength, kWigetText | kWigetSecret);
    if (twice) DefineWigetEx(4, 18, repeated, kPasswordLength, kWigetText | kWigetSecret);
    int window = DefineWprowadzWindow((30 - height) / 2, 20, height, 40, title ? title : "Wprowadź"_cp, controls, 0);
    clr_key_buf();
    key = ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions);
    FreeWigets(controls);
    // Hidden first: closing alone leaves the window's image on the screen.
    w4deactivate(window);
    w4close(window);
    if (twice && key == kKeyF2 && std::memcmp(password, repeated, kPasswordLength) != 0) {
      Uwaga(MSGID(kMsgBadRepetition));
      std::memset(password, ' ', kPasswordLength);
      std::memset(repeated, ' ', kPasswordLength);
      continue;
    }
    break;
  }
  std::memset(repeated, ' ', kPasswordLength);
  return key;
}

int CheckUserPassword(const char* name, const char* password) {
  Environment* env = EnvCurrent();
  ClearUser(env);
  UserTables t;
  if (t.Open() != 0) return -1;
  int32_t count = d4reccount(t.users.table);
  for (int32_t rec = 1; rec <= count; ++rec) {
    if (d4go(t.users.table, rec) != 0) return 0;
    if (d4deleted(t.users.table)) continue;
    char* block = t.Block();
    char stored[kNameLength + 1];
    UserNameOfBlock(block, stored);
    if (std::memcmp(stored, name, kNameLength) != 0) continue;
    // The first row with the name decides.
    int rc = test_pass_hash(block, password, PasswordLength(password));
    if (rc == 0) return 0;
    if (rc == 2 && d4lock(t.users.table, rec) == 0) {
      // The password was kept in an older form: the block now holds a hash.
      d4write(t.users.table, rec);
      d4flush(t.users.table);
      d4unlock(t.users.table);
    }
    TakeUser(t, stored);
    return 1;
  }
  return 0;
}

int LoginAsUserNumber(int n) {
  Environment* env = EnvCurrent();
  ClearUser(env);
  UserTables t;
  if (t.Open() != 0) return -1;
  if (d4reccount(t.users.table) < n || n < 0) return -1;
  if (n == 0) {
    env->userRecNo = 0;
    return 0;
  }
  if (d4go(t.users.table, n) != 0) return -1;
  char stored[kNameLength + 1];
  UserNameOfBlock(t.Block(), stored);
  TakeUser(t, stored);
  return 0;
}

int ValidWorkingDate(EntryField* field) {
  if (test_daty_niepustej(field)) return 1;
  const char* d = static_cast<const char*>(field->data);
  int year = c4atoi(d, 4);
  if (year < FirstWorkingYear() || year > LastWorkingYear()) {
    Alarm(MSGID(kMsgIllegalYear));
    return 1;
  }
  return 0;
}

int AskWorkingDate() {
  Environment* env = EnvCurrent();
  if (env->dateFromClock != 'N') return 0;
  char date[9] = {};
  std::memcpy(date, get_cur_das(1), 8);
  int window = DefineWprowadzWindow(12, 17, 5, 46, "Podaj datę"_cp, nullptr, 0);
  w4attribute(142);
  w4activate(window);
  g4date(1, 16, date);
  g4picture("DD-MM-CCYY");
  g4valid(ValidWorkingDate);
  clr_key_buf();
  int key = g4read();
  w4close(window);
  if (key == kKeyEsc) return -1;
  std::memcpy(env->workingDate, date, 8);
  env->workingDate[8] = 0;
  return 0;
}

int Login() {
  Environment* env = EnvCurrent();
  clr_key_buf();
  char name[kNameLength + 1];
  std::memset(name, ' ', kNameLength);
  name[kNameLength] = 0;
  char password[kPasswordLength + 1];
  {
    UserTables t;
    if (t.Open() != 0) return -1;
    if (d4reccount(t.users.table) == 0) {
      ClearUser(env);
      int rc = MakeFirstUser(t, name, password);
      if (rc <= 0) return -1;
      return AskWorkingDate();
    }
  }
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    int key = LoginWindow(name, password, 0, nullptr);
    if (key == kKeyEsc) return -1;
    int rc = CheckUserPassword(name, password);
    std::memset(password, ' ', kPasswordLength);
    if (rc < 0) return -1;
    if (rc == 1) return AskWorkingDate();
    Uwaga(MSGID(kMsgBadNameOrPassword));
    if (attempt < kAttempts) {
      // Each refusal makes the next attempt wait longer; keys typed in the
      // meantime are dropped.
      WaitFor(0, LoginRefusalDelayMs(attempt));
      clr_key_buf();
      ClearKeyMessages();
    }
  }
  return -1;
}
