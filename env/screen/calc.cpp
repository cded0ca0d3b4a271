#include "env/screen/calc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "env/dbf/dbf_field.h"
#include "env/program/modules.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/keyboard.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "platform/clock.h"

// ---- numbers and dates ---------------------------------------------------------------

int InsertThousandsSeparators(char* text, int length, int decimals) {
  if (!text || length <= 0) return 0;
  int intWidth = decimals > 0 ? length - decimals - 1 : length;
  if (intWidth <= 3) {
    text[length] = 0;
    return 0;
  }
  int first = intWidth % 3 == 0 ? 3 : intWidth % 3;
  int separators = (intWidth - first) / 3;
  std::string out(text, static_cast<std::size_t>(first));
  for (int p = first; p < intWidth; p += 3) {
    out += ' ';
    out.append(text + p, 3);
  }
  out.append(text + intWidth, static_cast<std::size_t>(length - intWidth));
  // Commas before the first digit become blanks, and a sign is kept next to
  // its digits rather than before a separator.
  for (char& c : out) {
    if (c >= '0' && c <= '9') break;
    if (c == ',') c = ' ';
  }
  for (std::size_t i = 0; i + 1 < out.size(); ++i)
    if (out[i] == '-' && out[i + 1] == ' ') std::swap(out[i], out[i + 1]);
  std::memcpy(text, out.data(), out.size());
  text[out.size()] = 0;
  return separators;
}

int DoubleToTextGrouped(char* buffer, double value, int length, int decimals) {
  if (!buffer || length <= 0 || length > 128) return 0;
  c4dtoa(value, buffer, length, decimals, 1);
  return InsertThousandsSeparators(buffer, length, decimals);
}

void w4double_f(int row, int col, double value, int length, int decimals) {
  if (length <= 0 || length > 128) return;
  char buffer[180];
  int separators = DoubleToTextGrouped(buffer, value, length, decimals);
  w4num(row, col, buffer, length + separators);
}

void DispDateBuf(int row, int col, const char* date) {
  if (!date || BufferIsEmpty(date, 8)) {
    w4num(row, col, "        ", 8);
    return;
  }
  w4num(row, col, DateQStr(date), 8);
}

void DispDateFld(int row, int col, DbfField* field) {
  if (!field) return;
  DispDateBuf(row, col, f4ptr(field));
}

void DispDateLong(int row, int col, long dayNumber) {
  char date[9];
  date4assign(date, dayNumber);
  date[8] = 0;
  DispDateBuf(row, col, date);
}

// ---- the calculator ----------------------------------------------------------------

namespace {

constexpr int kCalcRows = 19, kCalcCols = 33;
constexpr int kFace = 142, kDisplay = 143, kLabel = 128, kFlash = 232, kError = 140;
constexpr double kLimit = 1e12;
constexpr char kEmptyEntry[] = "            .0000";

struct Calculator {
  int placeRow = -1, placeCol = -1;
  char entry[18];
  int decimalIndex = 0;
  char sign = ' ';
  double accumulator = 0, operand = 0, memory = 0;
  int operands = 0;
  int pending = 0;
  char state = 'C';
  Calculator() { std::memcpy(entry, kEmptyEntry, sizeof entry); }
};
Calculator g_calc;
int g_calcWindow = -1;

double Shown() {
  double v = std::strtod(g_calc.entry, nullptr);
  return g_calc.sign == '-' ? -v : v;
}

void ShowValue(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%17.4f", std::fabs(value));
  std::memcpy(g_calc.entry, text, 17);
  g_calc.entry[17] = 0;
  g_calc.sign = value < 0 ? '-' : ' ';
}

void ClearEntry() {
  std::memcpy(g_calc.entry, kEmptyEntry, sizeof g_calc.entry);
  g_calc.decimalIndex = 0;
  g_calc.sign = ' ';
}

void ClearAll() {
  ClearEntry();
  g_calc.accumulator = g_calc.operand = 0;
  g_calc.operands = 0;
  g_calc.pending = 0;
  g_calc.state = 'C';
}

void DrawNumber(int row, char sign, const char* digits, int attr) {
  char text[40];
  std::memcpy(text, digits, 17);
  int separators = InsertThousandsSeparators(text, 17, 4);
  char s = sign;
  w4num_att(row, 8, &s, 1, attr);
  w4num_att(row, 11, text, 17 + separators, attr);
}

void DrawEntry() { DrawNumber(1, g_calc.sign, g_calc.entry, kDisplay); }

void DrawMemory() {
  char text[40];
  std::snprintf(text, sizeof text, "%17.4f", std::fabs(g_calc.memory));
  DrawNumber(17, g_calc.memory < 0 ? '-' : ' ', text, kFace);
}

void DrawFace() {
  auto line = [](int row, unsigned char left, unsigned char mid, unsigned char right) {
    char l = static_cast<char>(left), r = static_cast<char>(right);
    w4num_att(row, 0, &l, 1, kFace);
    w4repeat(row, 1, mid, kCalcCols - 2);
    w4num_att(row, kCalcCols - 1, &r, 1, kFace);
  };
  w4attribute(kFace);
  line(0, 0xDA, 0xC4, 0xBF);
  for (int r = 1; r < kCalcRows - 1; ++r) line(r, 0xB3, ' ', 0xB3);
  line(2, 0xC3, 0xC4, 0xB4);
  line(16, 0xC3, 0xC4, 0xB4);
  line(kCalcRows - 1, 0xC0, 0xC4, 0xD9);
  w4num_att(17, 1, "M", 1, kFace);
  w4num_att(5, 1, "  7  8  9       M+    C    CE  ", -1, kFace);
  w4num_att(8, 1, "  4  5  6       M-    +    -   ", -1, kFace);
  w4num_att(11, 1, "  1  2  3       MR    *    /   ", -1, kFace);
  w4num_att(14, 1, "   0   .    BS  MC    =   +/-  ", -1, kFace);
  w4num_att(6, 16, "[F1]", -1, kLabel);
  w4num_att(9, 16, "[F2]", -1, kLabel);
  w4num_att(12, 16, "[F3]", -1, kLabel);
  w4num_att(15, 16, "[F4]", -1, kLabel);
  w4num_att(15, 27, "[F5]", -1, kLabel);
  DrawEntry();
  DrawMemory();
}

struct Button {
  int key;
  int row, col;
  const char* label;
};

const Button kButtons[] = {
    {'7', 5, 3, "7"},   {'8', 5, 6, "8"},   {'9', 5, 9, "9"},   {'4', 8, 3, "4"},    {'5', 8, 6, "5"},
    {'6', 8, 9, "6"},   {'1', 11, 3, "1"},  {'2', 11, 6, "2"},  {'3', 11, 9, "3"},   {'0', 14, 4, "0"},
    {'.', 14, 8, "."},  {',', 14, 8, "."},  {kKeyBackspace, 14, 13, "BS"},           {kKeyF5, 14, 27, "+/-"},
    {kKeyF1, 5, 17, "M+"}, {kKeyF2, 8, 17, "M-"}, {kKeyF3, 11, 17, "MR"}, {kKeyF4, 14, 17, "MC"},
    {'C', 5, 23, "C"},  {'c', 5, 23, "C"},  {'E', 5, 28, "CE"}, {'e', 5, 28, "CE"},  {'+', 8, 23, "+"},
    {'-', 8, 28, "-"},  {'*', 11, 23, "*"}, {'/', 11, 28, "/"}, {kKeyEnter, 14, 23, "="}, {'=', 14, 23, "="},
};

void Flash(int key) {
  for (const Button& b : kButtons) {
    if (b.key != key) continue;
    std::string text = std::string(b.label) + " ";
    w4num_att(b.row, b.col, text.c_str(), static_cast<int>(text.size()), kFlash);
    WaitFor(0, 100);
    w4num_att(b.row, b.col, text.c_str(), static_cast<int>(text.size()), kFace);
    return;
  }
}

void ShowError(int row, int col) {
  w4num_att(row, col, "Error", 5, kError);
  g4char();
  w4num_att(row, col, "     ", 5, kFace);
}

void StartNumber() {
  if (g_calc.state == 'N') return;
  if (g_calc.state == 'M') g_calc.operands = 0;
  ClearEntry();
  g_calc.state = 'N';
}

void Digit(int key) {
  StartNumber();
  if (g_calc.decimalIndex == 0) {
    std::memmove(g_calc.entry, g_calc.entry + 1, 11);
    g_calc.entry[11] = static_cast<char>(key);
  } else if (g_calc.decimalIndex <= 4) {
    g_calc.entry[12 + g_calc.decimalIndex] = static_cast<char>(key);
    ++g_calc.decimalIndex;
  }
}

void Backspace() {
  if (g_calc.state != 'N') return;
  if (g_calc.decimalIndex > 1) {
    --g_calc.decimalIndex;
    g_calc.entry[12 + g_calc.decimalIndex] = '0';
    return;
  }
  std::memmove(g_calc.entry + 1, g_calc.entry, 11);
  g_calc.entry[0] = ' ';
  g_calc.decimalIndex = 0;
}

void Operator(int key) {
  if (g_calc.state == 'N' || g_calc.state == 'M') g_calc.operands = std::min(g_calc.operands + 1, 2);
  if (g_calc.operands == 0) {
    // An operator without a number takes the shown value.
    g_calc.accumulator = Shown();
    g_calc.operands = 1;
  } else if (g_calc.operands == 1) {
    if (g_calc.state == 'N' || g_calc.state == 'M') g_calc.accumulator = Shown();
  } else {
    g_calc.operand = Shown();
    double result = g_calc.accumulator;
    switch (g_calc.pending) {
      case '+': result = g_calc.accumulator + g_calc.operand; break;
      case '-': result = g_calc.accumulator - g_calc.operand; break;
      case '*': result = g_calc.accumulator * g_calc.operand; break;
      case '/':
        if (g_calc.operand == 0) {
          ClearAll();
          DrawEntry();
          ShowError(1, 1);
          return;
        }
        result = g_calc.accumulator / g_calc.operand;
        break;
      default: result = g_calc.operand; break;
    }
    if (!(std::fabs(result) < kLimit)) {
      ClearAll();
      DrawEntry();
      ShowError(1, 1);
      return;
    }
    g_calc.accumulator = result;
    g_calc.operands = 1;
    ShowValue(result);
  }
  g_calc.pending = key == kKeyEnter ? '=' : key;
  g_calc.state = 'P';
}

void MemoryAdd(double delta) {
  g_calc.memory += delta;
  if (!(std::fabs(g_calc.memory) < kLimit)) {
    g_calc.memory = 0;
    ShowError(17, 2);
  }
}

void MemoryRecall() {
  if (g_calc.state == 'P') {
    g_calc.operand = g_calc.memory;
  } else {
    g_calc.accumulator = g_calc.memory;
    g_calc.operands = 0;
  }
  ShowValue(g_calc.memory);
  g_calc.decimalIndex = 0;
  g_calc.state = 'M';
}

// The field being edited in the window under the calculator gets the shown
// value; true when it took it.
bool Paste() {
  Environment* env = EnvCurrent();
  WindowRecord* calc = w4record(g_calcWindow);
  int target = calc ? calc->next : -1;
  if (env && env->calculatorPasteNext && target >= 0) target = w4record(target) ? w4record(target)->next : -1;
  EntryField* f = EntryFieldAt(Desktop.editField);
  if (!f || target < 0 || f->window != target || !Desktop.editBuffer) return false;
  double value = Shown();
  char text[140];
  switch (f->kind) {
    case 'N':
      if (f->dataLength > 0)
        c4dtoa(value, static_cast<char*>(f->data), f->dataLength,
               std::min(f->storedDecimals, std::max(f->dataLength - 1, 0)), 0);
      c4dtoa(value, text, f->width, f->decimals, 1);
      break;
    case 'd':
      *static_cast<double*>(f->data) = value;
      c4dtoa(value, text, f->width, f->decimals, 1);
      break;
    case 'i':
    case 'l': {
      // A whole-number field takes the shown value rounded, as it rounds
      // what it stores; cutting 250.7 to 250 would store less than shown.
      long whole = static_cast<long>(ROUND(value, 0));
      if (f->kind == 'i') *static_cast<int*>(f->data) = static_cast<int>(whole);
      else *static_cast<long*>(f->data) = whole;
      c4ltoa(whole, text, f->width);
      text[f->width] = 0;
      break;
    }
    default:
      return false;
  }
  std::memcpy(Desktop.editBuffer, text, static_cast<std::size_t>(f->width));
  return true;
}

void PlaceCalculator(int row, int col) {
  g_calc.placeRow = row;
  g_calc.placeCol = col;
  w4deactivate(g_calcWindow);
  WindowRecord* w = w4record(g_calcWindow);
  w->startRow = row;
  w->startCol = col;
  w4select(g_calcWindow);
  w4popup();
  w4activate(g_calcWindow);
  DrawFace();
}

}  // namespace

void kalkulator() {
  Environment* env = EnvCurrent();
  int savedRow = env ? env->cursorRow : -1, savedCol = env ? env->cursorCol : -1;
  int remembered = Desktop.currentWindow;
  HotKeyEntry savedKeys[5] = {};
  if (env)
    for (int i = 0; i < 5; ++i) {
      savedKeys[i] = env->hotKeys[(kKeyF1 >> 8) + i];
      env->hotKeys[(kKeyF1 >> 8) + i].handler = nullptr;
    }
  w4cursor(-1, -1);

  if (g_calc.placeRow < 0) {
    g_calc.placeRow = 5;
    g_calc.placeCol = (Desktop.columns - kCalcCols) / 2;
  }
  g_calcWindow = w4define(g_calc.placeRow, g_calc.placeCol, g_calc.placeRow + kCalcRows - 1,
                          g_calc.placeCol + kCalcCols - 1);
  if (g_calcWindow >= 0) {
    w4attribute(kFace);
    w4popup();
    w4activate(g_calcWindow);
    DrawFace();
    bool pasted = false;
    for (;;) {
      int key = g4char();
      w4select(g_calcWindow);
      Flash(key);
      if (key == kKeyEsc) break;
      if (key >= '0' && key <= '9') {
        Digit(key);
      } else if (key == '.' || key == ',') {
        StartNumber();
        if (g_calc.decimalIndex == 0) g_calc.decimalIndex = 1;
      } else if (key == kKeyBackspace) {
        Backspace();
      } else if (key == kKeyEnter || key == '=' || key == '+' || key == '-' || key == '*' || key == '/') {
        Operator(key);
      } else if (key == 'C' || key == 'c') {
        ClearAll();
      } else if (key == 'E' || key == 'e') {
        ClearEntry();
      } else if (key == kKeyF1 || key == kKeyF2) {
        MemoryAdd(key == kKeyF1 ? Shown() : -Shown());
      } else if (key == kKeyF3) {
        MemoryRecall();
      } else if (key == kKeyF4) {
        g_calc.memory = 0;
      } else if (key == kKeyF5) {
        g_calc.sign = g_calc.sign == '-' ? ' ' : '-';
        if (g_calc.state == 'P') g_calc.accumulator = -g_calc.accumulator;
      } else if (key == kKeyF8) {
        if (Paste()) {
          pasted = true;
          break;
        }
      } else if (key == kKeyHome) {
        PlaceCalculator(g_calc.placeRow, 0);
      } else if (key == kKeyEnd) {
        PlaceCalculator(g_calc.placeRow, Desktop.columns - kCalcCols);
      } else if (key == kKeyPgUp) {
        PlaceCalculator(0, g_calc.placeCol);
      } else if (key == kKeyPgDn) {
        PlaceCalculator(Desktop.rows - kCalcRows, g_calc.placeCol);
      }
      clr_key_buf();
      DrawEntry();
      DrawMemory();
    }
    int under = pasted ? EntryFieldAt(Desktop.editField)->window : -1;
    w4deactivate(g_calcWindow);
    w4close(g_calcWindow);
    g_calcWindow = -1;
    if (under >= 0) EntryDisplayWindow(under);
  }
  w4select(remembered);
  if (env)
    for (int i = 0; i < 5; ++i) env->hotKeys[(kKeyF1 >> 8) + i] = savedKeys[i];
  w4cursor(savedRow, savedCol);
}

// ---- the calendar ------------------------------------------------------------------

namespace {

constexpr int kCalFrame = 130, kCalTitle = 40, kCalText = 142, kCalDay = 143, kCalSunday = 140, kCalSelected = 248;

const char* const kMonthNames[12] = {
    " Styczeń     "_cp, " Luty        "_cp, " Marzec      "_cp, " Kwiecień    "_cp,
    " Maj         "_cp, " Czerwiec    "_cp, " Lipiec      "_cp, " Sierpień    "_cp,
    " Wrzesień    "_cp, " Październik "_cp, " Listopad    "_cp, " Grudzień    "_cp,
};
const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int g_calendarWindow = -1;

int DaysIn(int month, int year) {
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kMonthDays[month - 1];
}

void DateText(char* out, int year, int month, int day) { std::snprintf(out, 9, "%04d%02d%02d", year, month, day); }

// 0 Sunday to 6 Saturday.
int Weekday(int year, int month, int day) {
  char text[9];
  DateText(text, year, month, day);
  return date4dow(text) - 1;
}

void Clock(int32_t) {
  if (g_calendarWindow < 0) return;
  platform::LocalTime t = platform::LocalNow();
  char text[24];
  std::snprintf(text, sizeof text, "Czas:%02d:%02d:%02d", t.hour, t.minute, t.second);
  int before = w4select(g_calendarWindow);
  w4centre(0, text);
  w4select(before);
}

struct Calendar {
  int year, month;          // shown
  int selected;
  const CalendarDate* result;
};

void DrawDay(const Calendar& c, int day, bool selected) {
  int first = Weekday(c.year, c.month, 1);
  int cell = first + day - 1;
  int week = cell / 7, weekday = cell % 7;
  char text[4];
  std::snprintf(text, sizeof text, "%2d", day);
  int attr = selected ? kCalSelected : weekday == 0 ? kCalSunday : kCalDay;
  w4num_att(4 + 2 * week, 3 + 5 * weekday, text, 2, attr);
}

void DrawMonth(Calendar& c) {
  int days = DaysIn(c.month, c.year);
  for (int cell = 0; cell < 42; ++cell) w4num_att(4 + 2 * (cell / 7), 3 + 5 * (cell % 7), "  ", 2, kCalDay);
  c.selected = c.result->day <= days ? c.result->day : 1;
  bool resultMonth = c.month == c.result->month && c.year == c.result->year + 1900;
  for (int day = 1; day <= days; ++day) DrawDay(c, day, resultMonth && day == c.selected);
  char year[8];
  std::snprintf(year, sizeof year, "%4d", c.year);
  w4num_att(16, 4, year, 4, kCalText);
  w4num_att(16, 9, kMonthNames[c.month - 1], -1, kCalText);
}

void DrawGrid() {
  auto row = [](int r, unsigned char left, unsigned char fill, unsigned char junction, unsigned char right) {
    std::string line(1, static_cast<char>(left));
    for (int col = 0; col < 7; ++col) {
      line.append(4, static_cast<char>(fill));
      line += static_cast<char>(col < 6 ? junction : right);
    }
    w4num_att(r, 1, line.c_str(), static_cast<int>(line.size()), kCalText);
  };
  row(3, 0xDA, 0xC4, 0xC2, 0xBF);
  for (int week = 0; week < 6; ++week) {
    row(4 + 2 * week, 0xB3, ' ', 0xB3, 0xB3);
    if (week < 5) row(5 + 2 * week, 0xC3, 0xC4, 0xC5, 0xB4);
  }
  row(15, 0xC3, 0xC4, 0xC1, 0xB4);
  row(16, 0xB3, ' ', ' ', 0xB3);
  row(17, 0xC0, 0xC4, 0xC4, 0xD9);
  w4num_att(2, 0, "   N   Pn   Wt   Śr   Cz   Pt   So  "_cp, -1, kCalText);
  std::string hint = std::string("[") + '\x1E' + "/" + '\x1F' + "]-Miesiąc      [PgUp/PgDn]-Rok"_cp;
  WindowRecord* w = w4record(-1);
  int col = std::max((w->width - static_cast<int>(hint.size())) / 2, 0);
  w4num_att(18, col, hint.c_str(), static_cast<int>(hint.size()), kCalTitle);
}

}  // namespace

int kalendarz(int row, int col, CalendarDate* result) {
  Environment* env = EnvCurrent();
  int savedRow = env ? env->cursorRow : -1, savedCol = env ? env->cursorCol : -1;
  int remembered = Desktop.currentWindow;
  w4cursor(-1, -1);

  CalendarDate today{};
  char now[9] = {};
  TodayAsDateText(now);
  today.year = date4year(now) - 1900;
  today.month = date4month(now);
  today.day = date4day(now);
  today.weekday = date4dow(now) - 1;
  std::memcpy(today.date, now, 8);
  today.date[8] = 0;
  CalendarDate local = today;
  CalendarDate* out = result ? result : &local;
  *out = today;

  int h = w4define(row, col, row + 20, col + 39);
  if (h >= 0) {
    g_calendarWindow = h;
    w4attribute(kCalText);
    w4title(0, -1, "KALENDARZ", kCalTitle);
    w4border(DefaultFrameChars(), kCalFrame);
    w4popup();
    w4activate(h);
    DrawGrid();
    Clock(0);
    int timer = AllocTimer(0, 1000, Clock, 0);

    Calendar c{today.year + 1900, today.month, today.day, out};
    DrawMonth(c);
    for (;;) {
      int key = g4char();
      w4select(h);
      if (key == kKeyEsc) break;
      if (key == kKeyEnter) {
        out->day = c.selected;
        out->month = c.month;
        out->year = c.year - 1900;
        out->weekday = Weekday(c.year, c.month, c.selected);
        DateText(out->date, c.year, c.month, c.selected);
        break;
      }
      int year = c.year, month = c.month;
      switch (key) {
        case kKeyUp:
          if (year == 1970) break;
          if (--month < 1) month = 12, --year;
          break;
        case kKeyDown:
          if (year == 2038) break;
          if (++month > 12) month = 1, ++year;
          break;
        case kKeyPgUp:
          if (year != 1970) --year;
          break;
        case kKeyPgDn:
          if (year != 2037) ++year;
          break;
        case kKeyLeft: case kKeyRight: {
          int days = DaysIn(c.month, c.year);
          DrawDay(c, c.selected, false);
          c.selected = key == kKeyLeft ? (c.selected > 1 ? c.selected - 1 : days)
                                       : (c.selected < days ? c.selected + 1 : 1);
          DrawDay(c, c.selected, true);
          break;
        }
        default:
          break;
      }
      if (year != c.year || month != c.month) {
        c.year = year;
        c.month = month;
        DrawMonth(c);
      }
    }
    if (timer > 0) FreeTimer(&timer);
    g_calendarWindow = -1;
    w4deactivate(h);
    w4close(h);
  }
  w4select(remembered);
  w4cursor(savedRow, savedCol);
  return 0;
}
