// The one-line prompts of the books for a month or a quarter, on the
// status line: "   Podaj miesiąc wydruku - " and its kin; and the text
// asked there by the books' searches.
#pragma once

#include "common/lists/browse_search.h"
#include "env/screen/dialog/entry.h"

// Kinds of the prompted number.
enum : int { kPromptMonth = 1, kPromptQuarter = 2 };

// Asks a number after `prompt` with `picture`, starting from `value`: a
// month must be 1 to 12 ("Nielegalny miesiąc !") and not after `lastMonth`
// ("Miesiąc nie może być starszy od rozrachunkowego."), a quarter 1 to 4
// ("Nielegalny kwartał !").  The number, or 0 when left with another key
// than Enter.
int AskPeriodNumber(const char* prompt, const char* picture, int kind, int value, int lastMonth);

// The prompts of a book's prints and settlements, starting from the default
// and bounded by the book's last month: "   Podaj miesiąc wydruku - ",
// "   Podaj kwartał wydruku - ", "   Podaj miesiąc rozrachunkowy - ".
int AskBookPrintMonth(int defaultMonth, int lastMonth);
int AskBookPrintQuarter(int defaultQuarter, int lastMonth);
int AskBookSettlementMonth(int defaultMonth, int lastMonth);
