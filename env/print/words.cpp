// Amounts in Polish words.
//
// The grammatical form after a number follows the number: 1 takes the
// singular (złoty, grosz, tysiąc), a number ending in 2 to 4 (but not 12 to
// 14) the nominative plural (złote, grosze, tysiące), everything else the
// genitive plural (złotych, groszy, tysięcy).
#include "env/print/words.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "env/text/cp_literal.h"

namespace {

constexpr int kWordsLimit = 148;
char wordsBuffer[kWordsLimit + 1];

const char* const kUnits[10] = {"",           "jeden "_cp, "dwa "_cp,   "trzy "_cp,   "cztery "_cp,
                                "pięć "_cp,   "sześć "_cp, "siedem "_cp, "osiem "_cp, "dziewięć "_cp};
const char* const kTeens[10] = {"dziesięć "_cp,     "jedenaście "_cp,   "dwanaście "_cp,    "trzynaście "_cp,
                                "czternaście "_cp,  "piętnaście "_cp,   "szesnaście "_cp,   "siedemnaście "_cp,
                                "osiemnaście "_cp,  "dziewiętnaście "_cp};
const char* const kTens[10] = {"",
                               "dziesięć "_cp,
                               "dwadzieścia "_cp,
                               "trzydzieści "_cp,
                               "czterdzieści "_cp,
                               "pięćdziesiąt "_cp,
                               "sześćdziesiąt "_cp,
                               "siedemdziesiąt "_cp,
                               "osiemdziesiąt "_cp,
                               "dziewięćdziesiąt "_cp};
const char* const kHundreds[10] = {"",           "sto "_cp,     "dwieście "_cp, "trzysta "_cp,
                                   "czterysta "_cp, "pięćset "_cp, "sześćset "_cp, "siedemset "_cp,
                                   "osiemset "_cp,  "dziewięćset "_cp};

// Forms after a number: exactly one, ending in 2 to 4, otherwise.
struct Forms {
  const char* one;
  const char* few;
  const char* many;
};
// Thousands, millions and billions (index 0 is thousands).
const Forms kGroupWords[3] = {
    {"tysiąc "_cp, "tysiące "_cp, "tysięcy "_cp},
    {"milion "_cp, "miliony "_cp, "milionów "_cp},
    {"miliard "_cp, "miliardy "_cp, "miliardów "_cp},
};
const Forms kZlote = {"złoty "_cp, "złote "_cp, "złotych "_cp};
const Forms kGrosze = {"grosz "_cp, "grosze "_cp, "groszy "_cp};

const char* FormFor(const Forms& forms, uint64_t n) {
  if (n == 1) return forms.one;
  unsigned lastTwo = static_cast<unsigned>(n % 100);
  unsigned last = lastTwo % 10;
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return forms.few;
  return forms.many;
}

// The words of a number from 0 to 999 (nothing for 0).
void AppendHundreds(std::string& out, unsigned n) {
  unsigned h = n / 100, t = n / 10 % 10, u = n % 10;
  out += kHundreds[h];
  if (t == 1) {
    out += kTeens[u];
    return;
  }
  out += kTens[t];
  out += kUnits[u];
}

// The words of a whole number below 10^12 ("zero " for 0).
void AppendNumber(std::string& out, uint64_t n) {
  if (n == 0) {
    out += "zero ";
    return;
  }
  unsigned groups[4];
  for (unsigned& g : groups) {
    g = static_cast<unsigned>(n % 1000);
    n /= 1000;
  }
  for (int g = 3; g >= 0; --g) {
    if (groups[g] == 0) continue;
    AppendHundreds(out, groups[g]);
    if (g > 0) out += FormFor(kGroupWords[g - 1], groups[g]);
  }
}

}  // namespace

const char* slownie(double amount, const char* currency) {
  wordsBuffer[0] = 0;
  if (!std::isfinite(amount)) return wordsBuffer;
  bool ownUnit = currency && currency[0] && std::strncmp(currency, "PLN", 3) != 0;
  std::string unit;
  if (ownUnit) {
    unit.assign(currency, strnlen(currency, 3));
    unit += ' ';
  }

  // Grosze as a whole number, rounded as the suite rounds amounts (a
  // fraction of 0.49995 or more counts as a half), so that the words agree
  // with the figures printed beside them.  Splitting the integer avoids the
  // error of multiplying the rounded amount back by 0.01.
  double scaled = std::fabs(amount) * 100.0;
  if (scaled >= 1e14) return wordsBuffer;
  double whole;
  double fraction = std::modf(scaled, &whole);
  uint64_t cents = static_cast<uint64_t>(whole) + (fraction >= 0.49995 ? 1 : 0);
  uint64_t zlote = cents / 100;
  uint64_t grosze = cents % 100;
  if (zlote >= 1000000000000ULL) return wordsBuffer;

  std::string out;
  if (amount < 0 && cents > 0) out += "minus ";
  AppendNumber(out, zlote);
  out += ownUnit ? unit.c_str() : FormFor(kZlote, zlote);
  AppendNumber(out, grosze);
  if (!ownUnit) out += FormFor(kGrosze, grosze);

  std::size_t n = std::min<std::size_t>(out.size(), kWordsLimit);
  std::memcpy(wordsBuffer, out.data(), n);
  wordsBuffer[n] = 0;
  return wordsBuffer;
}

void slownie_3(const char* digits, char* out, int count, const char* currency, int outSize) {
  static const char* const kAbbrev[10] = {"zer*", "jed*", "dwa*", "trz*", "czt*",
                                          "pię*"_cp, "sze*", "sie*", "osi*", "dzi*"};
  if (!out || outSize <= 0) return;
  std::string text;
  bool separator = false;
  bool ownUnit = currency && currency[0] && std::strncmp(currency, "PLN", 3) != 0;
  for (int i = 0; digits && i < count && digits[i]; ++i) {
    char c = digits[i];
    if (c == ' ') continue;
    if (c >= '0' && c <= '9') {
      if (separator)
        text += c;
      else
        text += kAbbrev[c - '0'];
    } else if (c == '.' || c == ',') {
      if (ownUnit) {
        text += ' ';
        text.append(currency, strnlen(currency, 3));
        text += ' ';
      } else {
        text += "zł "_cp;
      }
      separator = true;
    }
  }
  if (separator) text += "/100";
  std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(outSize - 1));
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

int print_screen() { return 0; }
