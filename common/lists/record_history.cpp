// The record-history window (see record_history.h).
#include "common/lists/record_history.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/field_keys.h"
#include "common/lists/dialog_pages.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"

namespace {

constexpr unsigned kMsgLabels = 20117;  // "dopisał.." and "data....."
constexpr unsigned kMsgRefused = 50054;  // "Zabroniony dostęp !"

// The stamp: kind at 0, the user name at 1 to 15, the date at 16 to 23.
constexpr int kStampLength = 32, kUserAt = 1, kUserLength = 15, kDateAt = 16;

// The users by their login names, each with its operator's full name.
struct HistoryUser {
  std::string name;      // 15 characters, as a stamp holds it
  std::string operatorName;
};
std::vector<HistoryUser> ReadHistoryUsers() {
  std::vector<HistoryUser> users;
  OperatorNamesRecord operators{};
  UsersTableRecord table{};
  if (OpenOperatorNamesTable(&operators) == 0 && OpenUsersTable(&table, 0) == 0 && operators.table && table.table) {
    for (int32_t r = 1; r <= d4reccount(table.table); ++r) {
      if (d4go(table.table, r) != 0) break;
      if (d4deleted(table.table)) continue;
      char name[kUserLength + 1];
      UserNameOfBlock(f4ptr(table.fields[1]), name);
      HistoryUser user{name, ""};
      for (int rc = d4top(operators.table); rc == 0 && !d4eof(operators.table); rc = d4skip(operators.table, 1))
        if (!d4deleted(operators.table) && f4long(operators.fields[1]) == r) {
          user.operatorName.assign(f4ptr(operators.fields[0]), f4len(operators.fields[0]));
          user.operatorName.erase(user.operatorName.find_last_not_of(' ') + 1);
          break;
        }
      users.push_back(user);
    }
  }
  for (DbfTable* t : {table.table, operators.table})
    if (t) d4close(t);
  return users;
}

// The user's name: F4 lists the users and puts the chosen one's name into
// the field, which is then left as with Enter.
int HistoryUserEvent(WigetEvent* e, WigetDefinition* control, int32_t) {
  int answer = 0;
  auto pick = [](WigetEvent* event, WigetDefinition* c) {
    const std::vector<HistoryUser> users = ReadHistoryUsers();
    std::vector<std::string> texts;
    for (const HistoryUser& u : users) texts.push_back(u.name + " " + u.operatorName.substr(0, 30));
    std::vector<const char*> items;
    const std::string heading(kUserLength + 31, ' ');
    items.push_back(heading.c_str());
    for (const std::string& t : texts) items.push_back(t.c_str());
    items.push_back(nullptr);
    const int chosen = users.empty() ? -1 : get_menu_function(" WYBIERZ ", items.data(), 1, -1, -1);
    if (chosen < 1 || chosen > static_cast<int>(users.size())) return 1;
    std::string name = users[static_cast<std::size_t>(chosen - 1)].name;
    name.erase(name.find_last_not_of(' ') + 1);
    WigetSetString(c, name.c_str());
    event->key = kKeyEnter;
    return 0;
  };
  FieldKeyEvent(e, control, "F4", "Lista", kKeyF4, pick, &answer);
  return answer;
}

}  // namespace

int EditRecordHistory(DbfField* field) {
  Environment* env = EnvCurrent();
  if (!field || !env) return 0;
  if (env->userRecNo != 0 && env->userRecNo != 1) {
    EnvWarning(MSGID(kMsgRefused));
    return 0;
  }
  const int length = std::min<int>(kStampLength, static_cast<int>(f4len(field)));
  char stamp[kStampLength + 1];
  std::memset(stamp, ' ', sizeof stamp);
  std::memcpy(stamp, f4ptr(field), static_cast<std::size_t>(length));
  deconver_pass(stamp, length, 1);
  char user[kUserLength + 1], date[9];
  std::memcpy(user, stamp + kUserAt, kUserLength);
  user[kUserLength] = 0;
  std::memcpy(date, stamp + kDateAt, 8);
  date[8] = 0;

  WigetDefinition controls[4];
  ResetWigetsDefinition(controls, sizeof controls, 1);
  DefineWigetEx(2, 2, MSGID(kMsgLabels), 0, kWigetTextBlock);
  DefineWigetEx(2, 12, user, kUserLength, kWigetText)->routine = HistoryUserEvent;
  DefineWigetEx(3, 12, date, 0, kWigetDate);
  const int key = RunListDialog(12, 19, 5, 41, "Modyfikuj historię zapisu"_cp, controls);
  if (key != kDlgAccepted) return 0;

  stamp[0] = 'D';
  std::memcpy(stamp + kUserAt, user, std::min<std::size_t>(std::strlen(user), kUserLength));
  if (std::strlen(user) < kUserLength)
    std::memset(stamp + kUserAt + std::strlen(user), ' ', kUserLength - std::strlen(user));
  std::memcpy(stamp + kDateAt, date, 8);
  conver_pass(stamp, length, 1);
  std::memcpy(f4ptr(field), stamp, static_cast<std::size_t>(length));
  DbfTable* table = f4data(field);
  if (!table) return 0;
  if (d4write(table, d4recno(table)) != 0 || d4flush(table) != 0) return -1;
  return 1;
}
