// The period window of the exports (see exchange_period.h).
#include "modules/vat/exchange/exchange_period.h"

#include <cstring>

#include "env/program/environment.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "platform/keys.h"

// Blank bounds until the window is first confirmed. Digits sort after blanks, so no date lies
// within the period before that.
ExchangePeriodValues ExchangePeriod = {"        ", "        ", 0, 0, "01"};

namespace {

constexpr unsigned kMsgFieldEmpty = 50140;  // "Pole nie może być puste."
constexpr int kAttrEntry = 143;

bool Blank(const char* date) { return date[0] == '\0' || date[0] == ' '; }

}  // namespace

int AskPeriodDates() {
  // Both today (the working date) by default.
  char from[9], to[9];
  std::memcpy(from, get_cur_das(0), 8);
  from[8] = '\0';
  std::memcpy(to, from, 9);
  const int previous = w4select(-1);
  const int window = DefineAutoModyfikacjaWindow(3, 59, 4, 20, "ZA OKRES");
  if (window < 0) return -1;
  w4activate(window);
  w4(0, 0, "Od dnia - ");
  g4date(0, 10, from);
  g4picture("DD-MM/YY");
  g4attribute(kAttrEntry);
  w4(1, 0, "Do dnia - ");
  g4date(1, 10, to);
  g4picture("DD-MM/YY");
  g4attribute(kAttrEntry);
  int result = -1;
  // Enter and F2 confirm, and any other key gives up. A blank date brings the message and another
  // read with the typed values kept.
  for (;;) {
    const int key = g4read();
    if (key != kKeyEnter && key != kKeyF2) break;
    if (Blank(from) || Blank(to)) {
      Uwaga(MSGID(kMsgFieldEmpty));
      continue;
    }
    result = 0;
    break;
  }
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  if (result != 0) return -1;
  // Stored only after confirmation, so a cancelled window leaves the previous period in force.
  std::memcpy(ExchangePeriod.from, from, 9);
  std::memcpy(ExchangePeriod.to, to, 9);
  ExchangePeriod.fromDay = date4long(from) > 0 ? date4long(from) : 0;
  ExchangePeriod.toDay = date4long(to) > 0 ? date4long(to) : 0;
  std::memcpy(ExchangePeriod.dayText, "01", 3);
  return 0;
}

// CCYYMMDD text sorts in date order, so comparing text is enough: with 20240101 to 20240131,
// 20240131 is inside and 20240201 is not. A blank lower bound sorts before every digit and
// excludes nothing, while a blank or null date is outside.
int WithinExchangePeriod(const char* date) {
  if (!date || Blank(date)) return 0;
  return std::strncmp(date, ExchangePeriod.from, 8) >= 0 && std::strncmp(date, ExchangePeriod.to, 8) <= 0;
}
