// The record-history window (see record_history.h).
#include "common/record_history.h"

#include <algorithm>
#include <cstring>

#include "common/dialog_pages.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/cp_literal.h"
#include "env/environment.h"
#include "env/rights.h"
#include "env/screen/dialog.h"
#include "env/screen/dialog_controls.h"
#include "env/screen/screen.h"
#include "env/ui_hooks.h"

namespace {

constexpr unsigned kMsgLabels = 20117;  // "dopisał.." and "data....."
constexpr unsigned kMsgRefused = 50054;  // "Zabroniony dostęp !"

// The stamp: kind at 0, the user name at 1 to 15, the date at 16 to 23.
constexpr int kStampLength = 32, kUserAt = 1, kUserLength = 15, kDateAt = 16;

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
  DefineWigetEx(2, 12, user, kUserLength, kWigetText);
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
