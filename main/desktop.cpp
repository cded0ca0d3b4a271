/*
 * Runs the services around the main screens: start-up sets keys, folder, font and idle timer, and
 * the saver covers the screen until a key, or a key and a password, ends it. The idle timer and
 * Alt+W both lead to ScreenSaver, which waits for a key while a second, short timer calls
 * StarFieldTick. The ticks and the saver share StarField, kept in order of age. The star routines
 * draw in whatever window is selected, so the black window must be selected whenever they run.
 * g_saverRunning keeps a second saver from starting over the first.
 */
#include "main/desktop.h"

#include <cstring>
#include <ctime>
#include <random>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/modules.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"
#include "main/users/login.h"

StarList StarField;

namespace {

constexpr unsigned kMsgDataHere = 20065;      // " Dane będą zapisane w katalogu bieżącym !"
constexpr unsigned kMsgDiskCritical = 20110;  // "Krytyczna ilość miejsca na dysku !"
constexpr unsigned kMsgForbidden = 50054;     // "Zabroniony dostęp !"
// Call-site codes of the folder changes.
constexpr unsigned kSiteDataFolder = 310;
constexpr unsigned kSiteStartupFolder = 311;
// The right of " Serwis " in the Administrator menu.
constexpr int kRightService = 9100;

constexpr int kStatusAttr = 142;
constexpr int kStatusWidth = 29;
constexpr int kBlankAttr = 7;
constexpr int kNewStarAttr = 9;
constexpr int kBrightStarAttr = 15;
constexpr int kPasswordLength = 10;
constexpr int kNameLength = 15;

std::minstd_rand g_random;
bool g_saverRunning = false;

// Gives 0 to n - 1, and 0 for n of 0 or less, which also keeps the remainder from dividing by
// zero.
int RandomBelow(int n) { return n > 0 ? static_cast<int>(g_random() % static_cast<unsigned>(n)) : 0; }

// A random position inside the screen less its last two rows and columns.
void AddRandomStar(StarList* list) {
  AddStar(list, RandomBelow(Desktop.columns - 2), RandomBelow(Desktop.rows - 2));
}

// The idle timer's routine.
void ScreenSaverTimer(int32_t) { ScreenSaver(); }

// The typed password (10 characters, blank padded) checked against the
// salted hash of the logged-in user and of the first user.  The users table
// is read afresh: the environment never keeps a password.
bool SaverPasswordAccepted(const char* password) {
  Environment* env = EnvCurrent();
  // The padding is not part of the password: "AB" followed by eight blanks is checked with length
  // 2.
  int length = kPasswordLength;
  while (length > 0 && password[length - 1] == ' ') --length;
  UsersTableRecord users{};
  // A users table that can't be opened counts as a refusal, so the saver stays locked.
  if (OpenUsersTable(&users, 0) != 0) return false;
  bool accepted = false;
  int32_t count = d4reccount(users.table);
  // The logged-in user's record is tried first, then record 1. A number outside the table, a
  // failed move or a deleted record is passed over without ending the search.
  for (int32_t rec : {env->userRecNo, 1}) {
    if (rec < 1 || rec > count || d4go(users.table, rec) != 0 || d4deleted(users.table)) continue;
    if (test_pass_hash(f4ptr(users.fields[1]), password, length) != 0) {
      accepted = true;
      break;
    }
  }
  d4close(users.table);
  return accepted;
}

// Asks for the password in the login window with the user's name shown.
bool PasswordLetsBack() {
  Environment* env = EnvCurrent();
  char name[kNameLength + 1];
  std::memcpy(name, env->userName, kNameLength);
  name[kNameLength] = 0;
  char password[kPasswordLength + 1];
  int key = LoginWindow(name, password, kLoginNameReadOnly, nullptr);
  // Esc is a refusal by itself; the password buffer is not read and the users table is not opened.
  bool accepted = key != kKeyEsc && SaverPasswordAccepted(password);
  std::memset(password, ' ', kPasswordLength);
  return accepted;
}

int HelpHotKey(int, int) {
  help_key();
  return 0;
}
int CalculatorHotKey(int, int) {
  kalkulator();
  return 0;
}
int MemoryHotKey(int, int) { return test_coreleft(); }

}  // namespace

// ---- options and start-up ------------------------------------------------------------------

int DiskSpaceIsCritical(uint64_t total, uint64_t free) { return total > 0 && free < kCriticalFreeBytes ? 1 : 0; }

void ArmScreenSaverTimer(int minutes) {
  Environment* env = EnvCurrent();
  // The old timer goes first, so that a change of the minutes doesn't leave two idle timers
  // running. The period is in milliseconds: 5 minutes give 300000.
  if (env->envTimerId != 0) FreeTimer(&env->envTimerId);
  if (minutes > 0) env->envTimerId = AllocTimer(1, minutes * 60000, ScreenSaverTimer, 0);
}

int StartDesktopServices(int withArguments) {
  Environment* env = EnvCurrent();
  g4set_key_to(0x2300, HelpHotKey);        // Alt+H
  g4set_key_to(0x1100, ScreenSaverKey);    // Alt+W
  g4set_key_to(kKeyF9, CalculatorHotKey);
  g4set_key_to(kKeyF10, CalendarKey);
  g4set_key_to(kKeyCtrlF1, MemoryHotKey);
  g4set_key_to(0x6100, NextFontKey);       // Ctrl+F4
  g4set_key_to(0x6700, ServiceModeKey);    // Ctrl+F10

  if (ChangeDir(&env->dataDir, kSiteDataFolder, 0) != 0) {
    Uwaga(MSGID(kMsgDataHere));
    ChangeDir(&env->startupDir, kSiteStartupFolder, kChangeDirLog);
  }
  // If the size can't be read and total stays 0, DiskSpaceIsCritical gives 0 and no warning
  // appears.
  uint64_t total = 0, free = 0;
  count_disk_space(&total, &free);
  if (DiskSpaceIsCritical(total, free)) Uwaga(MSGID(kMsgDiskCritical));

  ScreenSwitchFont(MainOptions.screenFont);
  ArmScreenSaverTimer(MainOptions.screenSaverMinutes);

  // The login comes last, so when it fails and -1 is returned, the hot keys, the folder and the
  // idle timer are already set.
  if (withArguments && LoginAsUserNumber(env->userRecNo) != 0) return -1;
  return 0;
}

// ---- front window --------------------------------------------------------------------------

int DrawFrontStatus(int frontWindow) {
  Environment* env = EnvCurrent();
  int previous = w4select(frontWindow);
  int height = w4height();
  const std::string blank(kStatusWidth, ' ');
  // Blanking the last four rows first removes what a longer operator name left behind. In a window
  // 25 rows high rows 21 to 24 are blanked, the date goes to row 22 and the operator to row 23.
  for (int r = height - 4; r < height; ++r)
    if (r >= 0) w4num_att(r, 1, blank.c_str(), kStatusWidth, kStatusAttr);
  std::string date = std::string("Data    : ") + FullDateQStr(get_cur_das(0));
  std::string user = std::string("Operator: ") + env->userName;
  if (height >= 3) w4num_att(height - 3, 5, date.c_str(), static_cast<int>(date.size()), kStatusAttr);
  if (height >= 2) w4num_att(height - 2, 5, user.c_str(), static_cast<int>(user.size()), kStatusAttr);
  w4select(previous);
  return previous;
}

// ---- hot keys ------------------------------------------------------------------------------

int CalendarKey(int, int) {
  const char* today = get_cur_das(0);
  CalendarDate date{};
  // The calendar's year counts from 1900: 2024 is passed as 124.
  date.year = date4year(today) - 1900;
  date.month = date4month(today);
  date.day = date4day(today);
  std::memcpy(date.date, today, 8);
  kalendarz(5, 20, &date);
  return 0;
}

int NextFontKey(int, int) {
  ScreenSwitchFont(-1);
  return 0;
}

int ServiceModeKey(int, int) {
  beep();
  // The handler itself waits for the second key; any other key is used up here and changes
  // nothing.
  int key = g4char();
  if (key != 0x5D00) return 0;   // Shift+F10
  Environment* env = EnvCurrent();
  // The engine's repair questions change table files: they are for a
  // logged-in user who may run the database service.
  if (env->userRecNo < 1 || !pass_tab_test(kRightService)) {
    Uwaga(MSGID(kMsgForbidden));
    return 0;
  }
  env->badDeleteFlagAction = 0;
  return 0;
}

int ScreenSaverKey(int, int) {
  Environment* env = EnvCurrent();
  // With an idle timer set, the saver is started through that timer; without one it is called
  // directly.
  if (env->envTimerId != 0)
    ForceTimer(env->envTimerId);
  else
    ScreenSaver();
  return 0;
}

// ---- the screen saver ----------------------------------------------------------------------

void ScreenSaver() {
  // Alt+W inside the star field (without an idle timer) must not start a
  // second one over it.
  if (g_saverRunning) return;
  g_saverRunning = true;
  Environment* env = EnvCurrent();
  int remembered = w4select(-1);
  DesktopHideCaret();
  int black = DefineBlackWindow();
  w4attribute(kBlankAttr);
  w4activate(black);
  g_random.seed(static_cast<unsigned>(std::time(nullptr)));
  for (int i = 0; i < kStarsAtStart; ++i) AddRandomStar(&StarField);

  for (;;) {
    // The tick timer lives only while g4char waits. It is freed before the login window opens, as
    // a tick would otherwise draw stars into that window. When no timer could be had, the stars
    // stand still but a key still ends the wait.
    int tick = AllocTimer(0, kStarTickMs, StarFieldTick, 0);
    g4char();
    if (tick != 0) FreeTimer(&tick);
    // Without the password flag, or with nobody logged in, the first key ends the saver.
    if (env->screenLockPassword != 'T' || env->userRecNo == 0) break;
    w4select(black);
    bool back = PasswordLetsBack();
    w4select(black);
    if (back) break;
  }

  // This must come before the black window is closed, since each removed star is blanked in the
  // selected window. It also leaves the list empty for the next run.
  RemoveAllStars(&StarField);
  w4deactivate(black);
  w4close(black);
  if (remembered >= 0) w4select(remembered);
  DesktopShowCaret();
  // Keys still waiting are dropped so that they don't act on the screen that comes back.
  clr_key_buf();
  g_saverRunning = false;
}

void PutStarCell(int column, int row, char character, int attr) { w4num_att(row, column, &character, 1, attr); }

void AddStar(StarList* list, int column, int row) {
  list->stars.push_back({column, row, '.'});
  PutStarCell(column, row, '.', kNewStarAttr);
}

void RemoveOldestStar(StarList* list) {
  if (list->stars.empty()) return;
  // `s` refers into the list, so the cell is blanked before pop_front destroys the star.
  const Star& s = list->stars.front();
  PutStarCell(s.column, s.row, ' ', kBlankAttr);
  list->stars.pop_front();
}

void TwinkleStar(StarList* list) {
  int index = RandomBelow(kTwinkleRange);
  // A number past the end of a shorter list means that no star twinkles in this tick.
  if (index >= static_cast<int>(list->stars.size())) return;
  auto it = list->stars.begin();
  std::advance(it, index);
  switch (it->character) {
    case '*':
      PutStarCell(it->column, it->row, ' ', kBlankAttr);
      list->stars.erase(it);
      break;
    case '.':
      it->character = '+';
      PutStarCell(it->column, it->row, '+', kBlankAttr);
      break;
    default:
      it->character = '*';
      PutStarCell(it->column, it->row, '*', kBrightStarAttr);
      break;
  }
}

void RemoveAllStars(StarList* list) {
  while (!list->stars.empty()) RemoveOldestStar(list);
}

// The count settles at 49. From 50 stars the oldest goes, leaving 49; if the twinkle removes a '*'
// there are 48 and one is added. From 49 the removal leaves 48 or 47, and one or two new stars
// bring it back to 49.
void StarFieldTick(int32_t) {
  RemoveOldestStar(&StarField);
  TwinkleStar(&StarField);
  while (StarField.stars.size() <= 48) AddRandomStar(&StarField);
}
