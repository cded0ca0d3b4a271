// The fragment search of the browse lists and the special-character picker.
#include "env/screen/browse/locate.h"

#include <cstring>
#include <string>

#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/console.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"

namespace {

// Takes null as an empty string. Each byte passes through unsigned char, since codes above 127
// would otherwise be negative where char is signed.
std::string Upper(const char* s) {
  std::string out;
  for (; s && *s; ++s) out += static_cast<char>(EnvToUpper(static_cast<unsigned char>(*s)));
  return out;
}

// The wanted text must already be in upper case, because only the record's text is converted here.
// A null routine or null text counts as no match, while an empty wanted text matches any record
// whose routine returns text.
bool Matches(LocateTextRoutine routine, const std::string& wanted) {
  const char* text = routine ? routine() : nullptr;
  if (!text) return false;
  return Upper(text).find(wanted) != std::string::npos;
}

// Shows the hit and reads the key that decides what follows.
int ShowHit(int32_t recNo, int* key) {
  // Without a current browse there is nothing to reposition, and the key is still read. A nonzero
  // browse_call result makes LocateEx give up with -1.
  if (CurrentBrowse() && browse_call(0, recNo) != 0) return -1;
  set_fun_help("\x1F", "Następny"_cp, 9);
  set_fun_help("\x1E", "Poprzedni", 10);
  *key = g4char();
  remove_fun_help("\x1F");
  remove_fun_help("\x1E");
  return 0;
}

}  // namespace

// Tests the starting record first, then goes forward, and turns back from the start if the end
// comes before any hit. With records 1 to 5, start 3 and the text only in 2, it tests 3, 4, 5 and
// then 2. Returns the last hit when the user presses a key other than up or down, the start record
// after a miss, 0 for an empty relation and -1 on failure. Only found separates a hit from a miss.
int32_t LocateEx(TableScan* relation, const char* text, LocateTextRoutine routine, int* found) {
  if (found) *found = 0;
  DbfTable* table = relation->table;
  // Must be read before x4top, which moves the table. The move to the top tells whether the
  // relation holds any record, and x4go then returns to this one.
  int32_t start = d4recno(table);
  int rc = x4top(relation);
  if (rc < 0) return -1;
  if (rc == 3) {
    Uwaga(MSGID(50087));
    return 0;
  }
  if (rc != 0) return -1;
  if (start > 0 && x4go(relation, start) < 0) return -1;
  if (start <= 0) start = d4recno(table);

  std::string wanted(text ? text : "");
  // "ab  " has its last nonblank at 1, so erasing starts at 2. A text of blanks only becomes
  // empty.
  wanted.erase(wanted.find_last_not_of(' ') == std::string::npos ? 0 : wanted.find_last_not_of(' ') + 1);
  if (wanted.size() > 127) wanted.resize(127);
  wanted = Upper(wanted.c_str());

  int dir = 1;
  bool turned = false, check = true, atHit = false;
  int32_t lastHit = 0;
  for (;;) {
    if (check && Matches(routine, wanted)) {
      lastHit = d4recno(table);
      if (found) *found = 1;
      atHit = true;
    }
    if (atHit) {
      atHit = false;
      int key = 0;
      if (ShowHit(lastHit, &key) != 0) return -1;
      // Any hit can change the direction, and skipping resumes from there in the chosen one.
      if (key == kKeyDown) dir = 1;
      else if (key == kKeyUp) dir = -1;
      else return lastHit;
    }
    rc = x4skip(relation, dir);
    if (rc < 0 || rc == 50) return -1;
    if (rc == 0) {
      check = true;
      continue;
    }
    if (rc != 3 && rc != 4) return -1;
    if (lastHit) {
      // A search after a hit reached an end: the last hit again.
      Uwaga(MSGID(50088));
      // The hit is shown again without a new test, so the user can still turn round with the other
      // arrow key.
      if (x4go(relation, lastHit) < 0) return -1;
      atHit = true;
      check = false;
      continue;
    }
    // Only one turn is made, and only while nothing has been found. Clearing check keeps the start
    // record from being tested twice.
    if (!turned) {
      turned = true;
      dir = -dir;
      if (x4go(relation, start) < 0) return -1;
      check = false;
      continue;
    }
    Uwaga(MSGID(50087));
    if (start > 0) x4go(relation, start);
    return start;
  }
}

int32_t Locate(TableScan* relation, const char* text, LocateTextRoutine routine) {
  return LocateEx(relation, text, routine, nullptr);
}

// ---- special characters --------------------------------------------------------------

namespace {

constexpr int kRows = 9, kCells = 33;

// Short rows are filled with zeros, which Cell turns into blanks. The 17 columns match the even
// cells 0 to 32.
const unsigned char kRowCodes[kRows][17] = {
    {128, 183, 132, 211},
    {129, 184, 133, 212},
    {130, 135, 139, 147, 150, 168, 181, 163, 198, 205, 209, 213, 215, 219, 221},
    {131, 136, 140, 148, 151, 169, 182, 162, 199, 206, 210, 214, 216, 220, 222},
    {130, 128, 135, 139, 147, 168, 170, 172, 181, 163, 189, 230, 205, 209, 213, 219, 221},
    {131, 129, 136, 140, 148, 169, 171, 173, 182, 162, 190, 231, 206, 210, 214, 220, 222},
    {137, 153, 183, 207, 211},
    {138, 154, 184, 208, 212},
    {142, 176, 178, 224, 225, 226, 227},
};

// Codes stand on even cells with a blank between them: row 0, cell 6 reads index 3, code 211.
// Positions outside the grid also give a blank.
unsigned char Cell(int row, int cell) {
  if (row < 0 || row >= kRows || cell < 0 || cell >= kCells || (cell & 1)) return ' ';
  unsigned char c = kRowCodes[row][cell / 2];
  return c ? c : ' ';
}

// A blank (32) fails all three conditions, so the cursor passes over gaps and unfilled places.
bool Selectable(int row, int cell) {
  unsigned char c = Cell(row, cell);
  return c >= 128 || c < 32 || c == 127;
}

void DrawCell(int row, int cell, int attr) {
  char c = static_cast<char>(Cell(row, cell));
  w4num_att(row, 11 + cell, &c, 1, attr);
}

}  // namespace

// Returns the chosen character's code, or 0 after Esc; no selectable cell holds 0, so the two
// can't be confused.
int SpecialCharPicker() {
  Environment* env = EnvCurrent();
  int savedRow = env ? env->cursorRow : 0, savedCol = env ? env->cursorCol : 0;
  int remembered = Desktop.currentWindow;
  int row = 0, cell = 0;
  bool found = false;
  for (int r = 0; r < 8 && !found; ++r)
    for (int c = 0; c < 32 && !found; ++c)
      if (Selectable(r, c)) {
        row = r;
        cell = c;
        found = true;
      }

  // The frame takes 11 rows by 46 columns, leaving 9 by 44 inside: one row per table row, and the
  // last cell at column 11 + 32 = 43.
  int top = (Desktop.rows - 11) / 2, left = (Desktop.columns - 46) / 2;
  int h = w4define(top + 1, left + 1, top + 9, left + 44);
  w4popup();
  w4attribute(15);
  w4border(DefaultFrameChars(), 15);
  w4title(0, -1, "Wybierz", 15);
  w4activate(h);
  w4clear(0);
  w4cursor(-1, -1);
  static const char* const kLabels[kRows] = {"niemieckie", nullptr, "czeskie", nullptr, "słowackie"_cp,
                                             nullptr, "tureckie", nullptr, "specjalne"};
  for (int r = 0; r < kRows; ++r) {
    if (kLabels[r]) w4num_att(r, 0, kLabels[r], static_cast<int>(std::strlen(kLabels[r])), 14);
    for (int c = 0; c < kCells; ++c) DrawCell(r, c, Selectable(r, c) ? 15 : 14);
  }
  DrawCell(row, cell, 112);

  int result = 0;
  for (;;) {
    clr_key_buf();
    int key = g4char();
    if (key == kKeyEnter) {
      result = Cell(row, cell);
      break;
    }
    if (key == kKeyEsc) break;
    // Each move starts from the present cell, so a search that finds nothing selectable leaves the
    // cursor in place.
    int nr = row, nc = cell;
    switch (key) {
      case kKeyLeft:
        for (int c = cell - 1; c >= 0; --c)
          if (Selectable(row, c)) { nc = c; break; }
        break;
      case kKeyRight:
        for (int c = cell + 1; c < kCells; ++c)
          if (Selectable(row, c)) { nc = c; break; }
        break;
      case kKeyUp:
        for (int r = row - 1; r >= 0; --r)
          if (Selectable(r, cell)) { nr = r; break; }
        break;
      // Vertical moves keep the cell and jump over rows that are blank there. From row 5, cell 28,
      // nothing below is selectable, so the cursor stays.
      case kKeyDown:
        for (int r = row + 1; r < kRows; ++r)
          if (Selectable(r, cell)) { nr = r; break; }
        break;
      case kKeyHome:
        for (int c = 0; c < kCells; ++c)
          if (Selectable(row, c)) { nc = c; break; }
        break;
      case kKeyEnd:
        for (int c = kCells - 1; c >= 0; --c)
          if (Selectable(row, c)) { nc = c; break; }
        break;
      case kKeyCtrlHome:
        // Takes the topmost row with a character in this cell, not always row 0: for cell 28 it is
        // row 2.
        for (int r = 0; r < kRows; ++r)
          if (Selectable(r, cell)) { nr = r; break; }
        break;
      case kKeyCtrlEnd:
        for (int r = kRows - 1; r >= 0; --r)
          if (Selectable(r, cell)) { nr = r; break; }
        break;
      default:
        break;
    }
    if (nr != row || nc != cell) {
      // The cell being left is always selectable, so 15 is its normal attribute.
      DrawCell(row, cell, 15);
      row = nr;
      cell = nc;
      DrawCell(row, cell, 112);
    }
  }
  if (env) {
    env->cursorRow = savedRow;
    env->cursorCol = savedCol;
  }
  w4deactivate(h);
  w4close(h);
  w4select(remembered);
  return result;
}
