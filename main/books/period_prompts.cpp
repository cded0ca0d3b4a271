// The books' month and quarter prompts.
#include "main/books/period_prompts.h"

#include <cstring>

#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"

namespace {

constexpr unsigned kMsgBadMonth = 50137;    // "Nielegalny miesiąc !"
constexpr unsigned kMsgBadQuarter = 50139;  // "Nielegalny kwartał !"
constexpr unsigned kMsgLaterMonth = 10;     // "Miesiąc nie może być starszy od rozrachunkowego."

// The limits of the prompt being read. They sit at file level because the validator is handed only
// the field; AskPeriodNumber sets both before it starts reading.
int g_kind = kPromptMonth;
int g_lastMonth = 12;

// The entry calls this on the typed number: 0 accepts it, 1 refuses it after a warning. The data
// is an int because g4int bound `value`.
int ValidPromptValue(EntryField* field) {
  int v = *static_cast<int*>(field->data);
  if (g_kind == kPromptQuarter) {
    if (v < 1 || v > 4) {
      Uwaga(MSGID(kMsgBadQuarter));
      return 1;
    }
    return 0;
  }
  if (v < 1 || v > 12) {
    Uwaga(MSGID(kMsgBadMonth));
    return 1;
  }
  // With a last month of 5, month 5 passes and 6 is refused.
  if (v > g_lastMonth) {
    Uwaga(MSGID(kMsgLaterMonth));
    return 1;
  }
  return 0;
}

}  // namespace

int AskPeriodNumber(const char* prompt, const char* picture, int kind, int value, int lastMonth) {
  int remembered = -1;
  int len = StatusLinePrompt(prompt, &remembered);
  if (len < 0) return 0;
  g_kind = kind;
  g_lastMonth = lastMonth;
  g4int(0, len, &value);
  g4picture(picture);
  g4valid(ValidPromptValue);
  // g4int was given the address of `value`, so the typed number is already in it here. 0 lies
  // outside both ranges and can't be mistaken for a choice.
  return StatusLineRead(remembered) == kKeyEnter ? value : 0;
}

int AskBookPrintMonth(int defaultMonth, int lastMonth) {
  return AskPeriodNumber("   Podaj miesiąc wydruku - "_cp, "99", kPromptMonth, defaultMonth, lastMonth);
}
int AskBookPrintQuarter(int defaultQuarter, int lastMonth) {
  return AskPeriodNumber("   Podaj kwartał wydruku - "_cp, "9", kPromptQuarter, defaultQuarter, lastMonth);
}
int AskBookSettlementMonth(int defaultMonth, int lastMonth) {
  return AskPeriodNumber("   Podaj miesiąc rozrachunkowy - "_cp, "99", kPromptMonth, defaultMonth, lastMonth);
}
