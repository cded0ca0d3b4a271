// The one-line prompts of the books for a month or a quarter, on the
// status line: "   Podaj miesiąc wydruku - " and its kin.
#pragma once

// Kinds of the prompted number.
enum : int { kPromptMonth = 1, kPromptQuarter = 2 };

// Asks a number after `prompt` with `picture`, starting from `value`: a
// month must be 1 to 12 ("Nielegalny miesiąc !") and not after `lastMonth`
// ("Miesiąc nie może być starszy od rozrachunkowego."), a quarter 1 to 4
// ("Nielegalny kwartał !").  The number, or 0 when left with another key
// than Enter.
int AskPeriodNumber(const char* prompt, const char* picture, int kind, int value, int lastMonth);
