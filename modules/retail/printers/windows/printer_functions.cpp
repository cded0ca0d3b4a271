// The printers' auxiliary functions, their status windows and the prompts
// they ask with (see printer_windows.h).  Every function calls the open
// connection's driver with an operation number; a driver that fails has
// shown its own message, so a menu only offers its next choice.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/elzab/elzab_driver.h"
#include "modules/retail/printers/orhmet/orhmet_driver.h"
#include "modules/retail/printers/posnet/posnet_driver.h"
#include "modules/retail/printers/printer_context.h"
#include "modules/retail/printers/spark/spark_driver.h"
#include "modules/retail/printers/tpline/tpline_driver.h"
#include "modules/retail/printers/windows/printer_windows.h"
#include "modules/retail/shell/retail_resources.h"
#include "platform/clock.h"

namespace {

enum : unsigned {
  kMsgRange = 8,        // "Błąd zakresu."
  kMsgClockDiff = 9,    // "Różnica czasów RTC - system = %d min"
  kMsgDateTime = 10,    // "Data/godzina =  %s %02d:%02d"
  kMsgOrhmetTime = 11,  // "Data/godzina =  %02d-%02d/%02d  %02d:%02d"
};
constexpr int kEpson = 10;
constexpr int kPromptAttr = 143;

// A text of the settings without its trailing blanks (kept for the call).
std::string Trimmed(const char* text, std::size_t size) {
  // strnlen stops at the field's size, so a field filled to its last byte needs no terminator.
  std::string t(text, strnlen(text, size));
  // A text of blanks only gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// A date of the printer's clock as the program shows dates ("DD-MM/YY");
// a two-digit year is of this century.
const char* ClockDate(int year, int month, int day) {
  char date[9];
  // A year of 31 becomes 2031, while one from 100 on is taken as it is.
  set_data_str(year < 100 ? 2000 + year : year, month, day, date);
  date[8] = '\0';
  return DateQStr(date);
}

// ---- the prompts -------------------------------------------------------------------------

// An amount on the status line: the POSNET prompt has its field one column
// after it, the ORHMET one right after its closing blank.
int AskAmount(const char* prompt, int gap, const char* picture, double* value) {
  if (!CurrentPrinter()) return -1;
  *value = 0;
  // StatusLinePrompt fills this and StatusLineRead takes it back, so the two calls belong
  // together.
  int remembered = -1;
  const int len = StatusLinePrompt(prompt, &remembered);
  if (len < 0) return -1;
  // The field edits *value directly, so an amount may be there even after Esc. Callers must use it
  // only when the result is 0.
  g4double(0, len + gap, value);
  g4picture(picture);
  g4attribute(kPromptAttr);
  return StatusLineRead(remembered) == kKeyEnter ? 0 : -1;
}

// The hour and the minute typed: 0 to 23 and 0 to 59, else "Błąd zakresu."
// and the cursor stays.
int InRange(EntryField* field, int last) {
  // The field's data must point to an int, as both fields that use these validators do. A nonzero
  // result is the refusal.
  const int v = *static_cast<int*>(field->data);
  if (v >= 0 && v <= last) return 0;
  Uwaga(MSGID(kMsgRange));
  return 1;
}
int ValidHour(EntryField* field) { return InRange(field, 23); }
int ValidMinute(EntryField* field) { return InRange(field, 59); }

// A date (today to start with) and a time (now) on the status line: the
// POSNET layout has a column after each prompt and two after the date,
// the TP-Line one none.  The date as CCYYMMDD.
int AskDateTime(const char* datePrompt, const char* timePrompt, int gap, int dateGap, char date[9], int* hour,
                int* minute) {
  TodayAsDateText(date);
  date[8] = '\0';
  const platform::LocalTime now = platform::LocalNow();
  *hour = now.hour;
  *minute = now.minute;
  int remembered = -1;
  const int len = StatusLinePrompt(datePrompt, &remembered);
  if (len < 0) return -1;
  // The columns build on one another. With a date prompt of 12 characters, the POSNET call (gaps 1
  // and 2) puts the date at 13, the time prompt at 23, the hour at 23 + 14 + 1 = 38 and the minute
  // at 41. The 8 is the width of "DD-MM/YY".
  const int dateCol = len + gap;
  // The picture, attribute and validator calls name no field: they follow the field they belong
  // to, so a new field must bring its own directly after it.
  g4date(0, dateCol, date);
  g4picture("DD-MM/YY");
  g4attribute(kPromptAttr);
  g4valid(test_daty_niepustej);
  const int timeCol = dateCol + 8 + dateGap;
  w4(0, timeCol, timePrompt);
  const int hourCol = timeCol + static_cast<int>(std::strlen(timePrompt)) + gap;
  g4int(0, hourCol, hour);
  g4picture("##");
  g4attribute(kPromptAttr);
  g4valid(ValidHour);
  w4(0, hourCol + 2, ":");
  g4int(0, hourCol + 3, minute);
  g4picture("##");
  g4attribute(kPromptAttr);
  g4valid(ValidMinute);
  // After Esc the outputs may hold half-edited values; callers copy them on only when the result
  // is 0.
  return StatusLineRead(remembered) == kKeyEnter ? 0 : -1;
}

// ---- the status windows ------------------------------------------------------------------

// A read-only window of labels over its screen; closed by the user.
void ShowLabels(int row, int col, int rows, int cols, const char* title, int (*page)(),
                const std::vector<std::pair<int, std::pair<int, std::string>>>& labels) {
  // One place more than the labels is for the page's text block and one stays unfilled after the
  // last label.
  std::vector<WigetDefinition> controls(labels.size() + 2);
  ResetWigetsDefinition(controls.data(), static_cast<int>(controls.size() * sizeof(WigetDefinition)), 0);
  DefineWigetEx(0, 0, reinterpret_cast<const void*>(page), 0, kWigetTextBlock);
  // The controls receive pointers into the label strings, so the vector must stay unchanged until
  // the window is closed. Each label is its row, then its column and text.
  for (const auto& l : labels) DefineWigetEx(l.first, l.second.first, l.second.second.c_str(), 0, kWigetLabel);
  const int previous = w4select(-1);
  const int window = DefineRaportoweWindow(row, col, rows + 2, cols + 2, title, controls.data(), 0, 0);
  // Only the window's own steps depend on its having opened; the controls are freed and the former
  // window selected again in either case.
  if (window >= 0) {
    ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgViewOnly);
    w4deactivate(window);
    w4close(window);
  }
  FreeWigets(controls.data());
  w4select(previous);
}

// The format must have exactly one conversion, for a double.
std::string Printf(const char* format, double value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The bytes [from, to] of a status reply.
std::string Bytes(const unsigned char* buffer, int from, int to) {
  // Both ends are included: 3 to 4 gives two bytes, hence the + 1.
  return std::string(reinterpret_cast<const char*>(buffer) + from, static_cast<std::size_t>(to - from + 1));
}

// ---- the menus ---------------------------------------------------------------------------

// The menu's number of the item chosen, or -1 on Esc; every time from its
// first item.
// The function menu opens on `start`: after a function on the one just run.
int Choose(const char* const* items, int start = 1) { return get_menu_function(" WYBIERZ ", items, start, -1, -1); }

void ShowDateTime(const char* date, int hour, int minute) {
  MessageWindow(kMwInfo, PrintfQStr(MSGID(kMsgDateTime), date, hour, minute), nullptr);
}

}  // namespace

// The amount goes straight into the connection's context, where the menu reads it after a 0. The
// context is checked first because the address of its field is needed for the call.
int AskCashIn() {
  PrinterContext* p = CurrentPrinter();
  return p ? AskAmount("Podaj wartość wpłaty do kasy -"_cp, 1, "99999999.99", &p->cashIn) : -1;
}
int AskCashOut() {
  PrinterContext* p = CurrentPrinter();
  return p ? AskAmount("Podaj wartość wypłaty z kasy -"_cp, 1, "99999999.99", &p->cashOut) : -1;
}
// This prompt ends in a blank, so the field follows it with no gap. The picture has five whole
// digits, against eight for POSNET.
int AskOrhmetCashIn() {
  PrinterContext* p = CurrentPrinter();
  return p ? AskAmount("Podaj wartość wpłaty do kasy - "_cp, 0, "99999.99", &p->orhmetCashIn) : -1;
}
int AskOrhmetCashOut() {
  PrinterContext* p = CurrentPrinter();
  return p ? AskAmount("Podaj wartość wypłaty z kasy - "_cp, 0, "99999.99", &p->orhmetCashOut) : -1;
}

int AskClockCorrection() {
  PrinterContext* p = CurrentPrinter();
  if (!p) return -1;
  // Cleared before asking, so Esc or a value out of range leaves a correction of 0 and not the one
  // from last time.
  p->elzabMinutes = 0;
  int minutes = 0;
  int remembered = -1;
  const int len = StatusLinePrompt("Podaj ilość minut korekcji (zakres od -59 do 59 ) -"_cp, &remembered);
  if (len < 0) return -1;
  g4int(0, len + 1, &minutes);
  g4picture("###");
  g4attribute(kPromptAttr);
  if (StatusLineRead(remembered) != kKeyEnter) return -1;
  // The number is typed into a local variable and reaches the context only after this check; -59
  // and 59 are still accepted, -60 is not.
  if (minutes < -59 || minutes > 59) {
    Uwaga(MSGID(kMsgRange));
    return -1;
  }
  p->elzabMinutes = minutes;
  return 0;
}

int AskPosnetDateTime() {
  PrinterContext* p = CurrentPrinter();
  if (!p) return -1;
  char date[9];
  int hour = 0, minute = 0;
  if (AskDateTime("Podaj datę -"_cp, "i czas HH:MM -", 1, 2, date, &hour, &minute) != 0) return -1;
  // The context changes only after Enter, so a cancelled prompt keeps the clock values it had.
  p->posnetClock[0] = date4year(date);
  p->posnetClock[1] = date4month(date);
  p->posnetClock[2] = date4day(date);
  p->posnetClock[3] = hour;
  p->posnetClock[4] = minute;
  return 0;
}

int AskTpLineDateTime() {
  PrinterContext* p = CurrentPrinter();
  if (!p) return -1;
  char date[9];
  int hour = 0, minute = 0;
  if (AskDateTime("Podaj datę - "_cp, "i czas HH:MM - ", 0, 0, date, &hour, &minute) != 0) return -1;
  // Only the year's last two digits are kept, characters 2 and 3 of CCYYMMDD: "2031" gives 31. The
  // driver sends two digits and still finds the right weekday for this century.
  p->tpLineClock[0] = (date[2] - '0') * 10 + (date[3] - '0');
  p->tpLineClock[1] = date4month(date);
  p->tpLineClock[2] = date4day(date);
  p->tpLineClock[3] = hour;
  p->tpLineClock[4] = minute;
  return 0;
}

int PosnetStatusWindow() {
  PosnetStatus s{};
  // A failed read ends quietly, because the driver has already shown its message.
  if (PosnetDriver(18, &s) != 0) return 0;
  std::vector<std::pair<int, std::pair<int, std::string>>> labels;
  auto at = [&labels](int row, int col, const std::string& text) { labels.push_back({row, {col, text}}); };
  // -1 marks a value the printer did not give. Its label is left out, so the page shows nothing in
  // that place.
  if (s.lastError != -1) at(2, 29, s.lastError == 0 ? "Poprawna" : "Błędna"_cp);
  at(3, 29, s.fiscalMode ? "Fiskalny" : "Szkoleniowy");
  at(4, 29, s.transactionMode == 1 ? "Tak" : "Nie");
  if (s.lastTransaction != -1) at(5, 29, s.lastTransaction == 0 ? "W toku" : "Zakończona"_cp);
  if (s.amountFormat != -1) at(6, 29, s.amountFormat == 0 ? "Przed denominacją"_cp : "Po denominacji");
  at(7, 29, std::to_string(s.ramResets));
  if (s.lastRecordYear != -1) at(8, 29, ClockDate(s.lastRecordYear, s.lastRecordMonth, s.lastRecordDay));
  for (int g = 0; g < 7; ++g) {
    // 101: a group the printer does not use; 100: the exempt one.
    if (s.vatRates[g] == 101) continue;
    // Group g takes row 10 + g, from 10 to 16, with its rate in column 29 and its total in column
    // 55.
    at(10 + g, 29, s.vatRates[g] == 100 ? std::string("zw.") : Printf("%6.2f", s.vatRates[g]));
    at(10 + g, 55, Printf("%12.2f", s.vatTotals[g]));
  }
  at(18, 29, std::to_string(s.fiscalReceipts));
  // A value that is -1 as a 32-bit integer: the printer gave none.
  if (static_cast<int32_t>(static_cast<uint32_t>(static_cast<long long>(s.cashInDrawer))) != -1)
    at(19, 29, Printf("%.2f", s.cashInDrawer));
  at(21, 29, s.uniqueNumber);
  ShowLabels(4, 4, 22, 70, "Status drukarki POSNET", PosnetStatusPage, labels);
  return 0;
}

int SparkStatusWindow() {
  unsigned char buffer[512] = {};
  if (SparkDriver(7, buffer, 73) != 0) {
    Uwaga("Błąd odczytu"_cp);
    return 0;
  }
  std::vector<std::pair<int, std::pair<int, std::string>>> labels;
  auto at = [&labels](int row, const std::string& text) { labels.push_back({row, {28, text}}); };
  // The positions leave out the bytes between the fields, such as 5, 19 and 25, so every pair
  // depends on the fixed layout of the 73-byte reply.
  at(2, Bytes(buffer, 3, 4));
  // The field is thirteen characters in hundredths: "0000000012345" is shown as 123.45.
  at(3, Printf("%.2f", std::atof(Bytes(buffer, 6, 18).c_str()) * 0.01));
  at(4, Bytes(buffer, 20, 24));
  at(5, Bytes(buffer, 26, 30));
  at(6, Bytes(buffer, 32, 44));
  at(7, Bytes(buffer, 46, 56));
  // Six characters without separators become a time: "141507" is shown as 14:15:07. The date below
  // is put together in the same way.
  at(8, Bytes(buffer, 58, 59) + ":" + Bytes(buffer, 60, 61) + ":" + Bytes(buffer, 62, 63));
  at(9, Bytes(buffer, 65, 66) + "-" + Bytes(buffer, 67, 68) + "/" + Bytes(buffer, 69, 70));
  ShowLabels(9, 13, 10, 52, "Status drukarki SPARK 482G", SparkStatusPage, labels);
  return 0;
}

int PosnetFunctions() {
  PrinterContext* p = CurrentPrinter();
  // If the settings cannot be loaded the menu does not open, since the display mode and the header
  // lines come from them.
  if (!p || LoadPosnetSettings() != 0) return 0;
  if (PosnetSettings.detailedDisplay == 'T') {
    // The two operations take the same texts differently: 22 one line at a time with its number,
    // counted from 0, and 15 both lines in one call.
    if (RetailOptions.printerType == kEpson) {
      PosnetDriver(22, "Funkcje", 0);
      PosnetDriver(22, "pomocnicze", 1);
    } else {
      PosnetDriver(15, "Funkcje", "pomocnicze");
    }
  }
  // Choices count from 1, so entry 0 is never one of the functions; the null pointer ends the
  // list. The case numbers below are positions here, so moving an entry means moving its case.
  static const char* const kItems[] = {"                   ", "Sprawdź zegar"_cp,   "Weź czas"_cp,
                                       "Ustaw czas",          "Stan kasy",          "Zapisz nagłówek"_cp,
                                       "Status drukarki",     "Wpłata do kasy"_cp,  "Wypłata z kasy"_cp,
                                       "Raport dobowy",       nullptr};
  // The last choice is passed in as the starting item before the new one replaces it. Esc gives -1
  // and ends the loop.
  for (int chosen = 1; (chosen = Choose(kItems, chosen)) >= 1;) {
    switch (chosen) {
      case 1: {
        int differs = 0, minutes = 0;
        if (PosnetDriver(5, &differs, &minutes) != 0) break;
        MessageWindow(differs ? kMwError : kMwInfo, differs ? "Zła data !"_cp : "Data OK.  ",
                      PrintfQStr(MSGID(kMsgClockDiff), minutes), nullptr);
        break;
      }
      case 2: {
        // The time read goes into the same context array that the third item fills and sends.
        int* c = p->posnetClock;
        if (PosnetDriver(17, &c[0], &c[1], &c[2], &c[3], &c[4]) != 0) break;
        ShowDateTime(ClockDate(c[0], c[1], c[2]), c[3], c[4]);
        break;
      }
      case 3:
        // Sent only after a confirmed prompt; otherwise the array could still hold a time from an
        // earlier read.
        if (AskPosnetDateTime() == 0) {
          const int* c = p->posnetClock;
          PosnetDriver(16, c[0], c[1], c[2], c[3], c[4]);
        }
        break;
      case 4: PosnetDriver(6); break;
      case 5: {
        // The strings must outlive the driver call, which gets only pointers into them.
        std::string lines[5];
        for (int i = 0; i < 5; ++i) lines[i] = Trimmed(PosnetSettings.trainingHeader[i], sizeof PosnetSettings.trainingHeader[i]);
        PosnetDriver(14, lines[0].c_str(), lines[1].c_str(), lines[2].c_str(), lines[3].c_str(), lines[4].c_str(),
                     static_cast<const char*>(nullptr));
        break;
      }
      case 6: PosnetStatusWindow(); break;
      case 7:
        // After Esc neither the drawer call nor the cash operation is made; after Enter the drawer
        // call comes first.
        if (AskCashIn() == 0) {
          OpenDrawerAfterReceipt();
          PosnetDriver(8, p->cashIn);
        }
        break;
      case 8:
        if (AskCashOut() == 0) {
          OpenDrawerAfterReceipt();
          PosnetDriver(7, p->cashOut);
        }
        break;
      case 9:
        // Only Esc holds the report back; any other answer prints it.
        if (MessageWindow(kMwWarning | kMwYesEsc, "Raport dobowy. Kontynuować ?"_cp, nullptr) != kKeyEsc)
          PosnetDriver(21);
        break;
      default: break;
    }
  }
  return 0;
}

int OrhmetFunctions() {
  PrinterContext* p = CurrentPrinter();
  if (!p) return 0;
  static const char* const kItems[] = {"                  ", "Weź czas"_cp, "Wpłata do kasy"_cp, "Wypłata z kasy"_cp,
                                       nullptr};
  for (int chosen = 1; (chosen = Choose(kItems, chosen)) >= 1;) {
    if (chosen == 1) {
      int v[5] = {};
      // The driver fills the year first, so the message takes v[2], v[1], v[0] to show day, month
      // and year.
      if (OrhmetDriver(3, &v[0], &v[1], &v[2], &v[3], &v[4]) == 0)
        MessageWindow(kMwInfo, PrintfQStr(MSGID(kMsgOrhmetTime), v[2], v[1], v[0], v[3], v[4]), nullptr);
    } else if (chosen == 2) {
      // Paying in and paying out share operation 10, and the sign character tells them apart.
      if (AskOrhmetCashIn() == 0) OrhmetDriver(10, static_cast<int>('+'), p->orhmetCashIn);
    } else if (chosen == 3) {
      if (AskOrhmetCashOut() == 0) OrhmetDriver(10, static_cast<int>('-'), p->orhmetCashOut);
    }
  }
  return 0;
}

int ElzabFunctions() {
  PrinterContext* p = CurrentPrinter();
  if (!p) return 0;
  static const char* const kItems[] = {"                ", "Odczyt czasu", "Korekta czasu", "Stan drukarki",
                                       "Ponów wydruk"_cp, nullptr};
  for (int chosen = 1; (chosen = Choose(kItems, chosen)) >= 1;) {
    switch (chosen) {
      case 1: {
        // Both buffers are zeroed and have one byte more than the four and eight characters used,
        // so the text stays terminated.
        char time[5] = {}, date[9] = {};
        if (ElzabDriver(8, time, date) != 0) break;
        const int hour = (time[0] - '0') * 10 + (time[1] - '0');
        // "0745" gives hour 7 and minute 45. The minute is stored in the field that also holds the
        // clock correction; AskClockCorrection clears that field before item 2 uses it, so the two
        // do not mix.
        p->elzabMinutes = (time[2] - '0') * 10 + (time[3] - '0');
        ShowDateTime(DateQStr(date), hour, p->elzabMinutes);
        break;
      }
      case 2:
        if (AskClockCorrection() == 0) ElzabDriver(9, p->elzabMinutes);
        break;
      case 3: ElzabDriver(3); break;
      case 4: ElzabDriver(10); break;
      default: break;
    }
  }
  return 0;
}

int SparkFunctions() {
  PrinterContext* p = CurrentPrinter();
  if (!p) return 0;
  static const char* const kItems[] = {"                    ", "Odczytaj status", "Otwórz drukowanie"_cp,
                                       "Wyślij nagłówek"_cp, nullptr};
  // One choice, then the menu ends.
  switch (Choose(kItems)) {
    case 1: SparkStatusWindow(); break;
    case 2: SparkDriver(9, p->sparkDevice, p->sparkCashier); break;
    case 3: {
      std::string lines[5];
      // Each header field is cut to its own size and loses its trailing blanks before it is sent.
      for (int i = 0; i < 5; ++i) lines[i] = Trimmed(SparkSettings.header[i], sizeof SparkSettings.header[i]);
      SparkDriver(6, lines[0].c_str(), lines[1].c_str(), lines[2].c_str(), lines[3].c_str(), lines[4].c_str());
      break;
    }
    default: break;
  }
  return 0;
}

int TpLineFunctions() {
  PrinterContext* p = CurrentPrinter();
  if (!p) return 0;
  // The results are ignored, so the menu opens even when the customer display lines could not be
  // sent.
  TpLineDriver(25, 1, "Funkcje");
  TpLineDriver(25, 2, "pomocnicze");
  static const char* const kItems[] = {"                        ", "Stan drukarki",       "Stan modułu fiskalnego"_cp,
                                       "Test sum kontrolnych",     "Weź czas"_cp,        "Ustaw czas",
                                       "Numer fabryczny",          "Numer unikatowy",     "Wartość stawek"_cp,
                                       "Liczba zerowań RAM"_cp,    "Ostatni numer paragonu", "Stan programu drukarki",
                                       "Zapisz nagłówek"_cp,       "Zapisz numer kasjera", "Zapisz numer urządz."_cp,
                                       nullptr};
  // The read commands of the items, in the menu's order (0: the item does
  // more than one read).
  static const int kReads[] = {0, 15, 16, 13, 12, 0, 11, 10, 9, 8, 7, 6};
  for (int chosen = 1; (chosen = Choose(kItems, chosen)) >= 1;) {
    // The size check must come first: kReads ends at item 11, so 12 to 14 would read past it. Item
    // 9, for example, runs operation 8, the count of RAM resets, while item 5 has 0 and falls to
    // its own branch.
    if (chosen < static_cast<int>(sizeof kReads / sizeof kReads[0]) && kReads[chosen] != 0) {
      TpLineDriver(kReads[chosen]);
    } else if (chosen == 5) {
      if (AskTpLineDateTime() == 0) {
        const int* c = p->tpLineClock;
        // The date is sent only when the time was accepted, so a failure shows one message and not
        // two.
        if (TpLineDriver(23, c[3], c[4]) == 0) TpLineDriver(24, c[0], c[1], c[2]);
      }
    } else if (chosen == 12) {
      for (int line = 1; line <= 5; ++line) {
        const std::string text = Trimmed(TpLineSettings.header[line - 1], sizeof TpLineSettings.header[line - 1]);
        // The printer counts header lines from 1 and the settings from 0. The first line that
        // fails ends the loop, so one fault does not bring up to five messages.
        if (TpLineDriver(22, line, text.c_str()) != 0) break;
      }
    } else if (chosen == 13) {
      // The cast gives the driver the int it reads from its variable arguments, whatever type the
      // setting has.
      TpLineDriver(21, static_cast<int>(TpLineSettings.cashier));
    } else if (chosen == 14) {
      TpLineDriver(20, static_cast<int>(TpLineSettings.device));
    }
  }
  return 0;
}
