// The exchange-rate lookup of foreign-currency documents (see exchange_rates.h).
#include "common/posting/exchange_rates.h"

#include <cctype>
#include <cstring>
#include <string>

#include "common/cash/settlement.h"
#include "common/identifiers.h"
#include "common/lookup/lookup.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

constexpr unsigned kMsgAccept = 20036;       // "Czy akceptujesz?"
constexpr unsigned kMsgRateNotFound = 20123; // "Nie znaleziono kursu dla %s na dzień %s."
constexpr unsigned kMsgRateFound = 20222;    // "Znaleziono kurs dla %s z dnia %s."
constexpr unsigned kMsgFieldEmpty = 50140;   // "Pole nie może być puste."
constexpr unsigned kMsgAboveZero = 50134;    // "Wartość musi być większa od zera."

// The tag the lookup works in: UPPER(KOD)+DTOS(DAT).
constexpr int kCurrencyTag = 1;

// The currency being looked up (upper case, three characters) and the rate
// being offered or typed in.
char g_currency[4] = "   ";
double g_offered = 1.0;

// The currency looked up: its first three characters, upper-cased, as the
// tag holds the code (a code typed in lower case finds its rates).
void SetCurrency(const char* currency) {
  std::memset(g_currency, ' ', 3);
  g_currency[3] = 0;
  for (int i = 0; i < 3 && currency && currency[i]; ++i)
    g_currency[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(currency[i])));
}

DbfTable* Rates() { return ExchangeRatesBinding.table; }
DbfField* RateField(const char* name) { return BoundField(&ExchangeRatesBinding, name); }

std::string DateText(long day) {
  char date[9] = {};
  date4assign(date, day);
  return date;
}

// A date as the questions show it: DD-MM-CCYY.
std::string ShownDate(const char* date) { return DateFmtQStr(date, "DD-MM-CCYY"); }

// The current record belongs to the currency.
bool OfCurrency() {
  DbfField* kod = RateField("KOD");
  if (!kod || d4eof(Rates())) return false;
  for (int i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(f4ptr(kod)[i])) != static_cast<unsigned char>(g_currency[i]))
      return false;
  return true;
}

// ---- the dialog -------------------------------------------------------------------

char g_dialogDate[9];
double g_dialogRate;

// Leaving the date: a valid, non-blank date; a stored rate of that day is
// shown and taken into the rate field.
int DialogDateValid(EntryField*) {
  long day = date4long(g_dialogDate);
  if (day == 0) {
    Uwaga(MSGID(kMsgFieldEmpty));
    return -1;
  }
  if (day < 0) return 0;  // the entry itself refuses an invalid date
  if (SeekRateOfDay(day) == 1) {
    g_dialogRate = f4double(RateField("KUR"));
    Informacja(PrintfQStr("Znaleziono kurs %s z %s.", g_currency, ShownDate(g_dialogDate).c_str()));
    g4display();
  }
  return 0;
}

int DialogRateValid(EntryField*) {
  if (g_dialogRate > 0) return 0;
  Uwaga(MSGID(kMsgAboveZero));
  return -1;
}

// Stores the typed rate of the currency for the day: the record of that day
// gets the rate when there is one, else a record is appended.  The whole
// table is locked while it looks and writes, so that two stations typing
// the same day's rate leave one record.  0, or -1.
int StoreTypedRate(long day, double rate) {
  DbfTable* t = Rates();
  DbfField *kod = RateField("KOD"), *dat = RateField("DAT"), *kur = RateField("KUR"), *inf = RateField("INF");
  if (!t || !kod || !dat || !kur) return -1;
  d4changed(t, 0);
  if (set_lock(t, -1) != 0) return -1;
  int result = 0;
  if (SeekRateOfDay(day) == 1) {
    f4assign_double(kur, rate);
    if (d4write(t, d4recno(t)) != 0) result = -1;
  } else if (d4append_start(t, 0) != 0) {
    result = -1;
  } else {
    d4blank(t);
    f4assign(kod, g_currency);
    std::string date = DateText(day);
    f4assign(dat, date.c_str());
    f4assign_double(kur, rate);
    set_pass_inf(0, inf);
    if (d4append(t) != 0) result = -1;
  }
  if (d4flush(t) != 0) result = -1;
  if (d4unlock(t) != 0) result = -1;
  return result;
}

// The dialog "Szukaj / Dopisz kurs": 1 with the rate stored, -1 after Esc
// or a failed store.
int RateDialog(long presetDay, double* rate) {
  date4assign(g_dialogDate, presetDay);
  g_dialogDate[8] = 0;
  g_dialogRate = g_offered;
  int previous = w4select(-1);
  int window = DefineAutoModyfikacjaWindow(8, 10, 6, 60, PrintfQStr("Szukaj / Dopisz kurs %s", g_currency));
  if (window < 0) return -1;
  w4activate(window);
  w4(1, 2, "Data :");
  g4date(1, 10, g_dialogDate);
  g4picture("DD-MM/YY");
  g4valid(DialogDateValid);
  w4(3, 2, "Kurs :");
  g4double(3, 10, &g_dialogRate);
  g4picture("999.999999");
  g4valid(DialogRateValid);
  int result = -1;
  for (;;) {
    int key = g4read();
    if (key == kKeyEsc) break;
    // F2 may end the entry on the date field: both checks again.
    long day = date4long(g_dialogDate);
    if (day <= 0) {
      Uwaga(MSGID(kMsgFieldEmpty));
      continue;
    }
    if (g_dialogRate <= 0) {
      Uwaga(MSGID(kMsgAboveZero));
      continue;
    }
    if (StoreTypedRate(day, g_dialogRate) == 0) {
      *rate = g_dialogRate;
      result = 1;
    }
    break;
  }
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  return result;
}

}  // namespace

int SeekRateOfDay(long day) {
  DbfTable* t = Rates();
  if (!t || ExchangeRatesBinding.tags[kCurrencyTag] == nullptr) return -1;
  d4tag_select(t, ExchangeRatesBinding.tags[kCurrencyTag]);
  std::string key = std::string(g_currency, 3) + DateText(day);
  return d4seek(t, key.c_str()) == 0 ? 1 : -1;
}

int ConfirmOrEnterRate(int state, const char* currency, long day, double* rate, int forPosting) {
  if (currency && currency != g_currency) SetCurrency(currency);
  const char* word = forPosting ? "księgowania"_cp : "VAT";
  std::string wanted = DateText(day);
  std::string notFound = PrintfQStr(MSGID(kMsgRateNotFound), word, ShownDate(wanted.c_str()).c_str());
  long presetDay = day;
  std::string found;
  g_offered = 1.0;
  if (state >= 0) {
    DbfField* dat = RateField("DAT");
    found = PrintfQStr(MSGID(kMsgRateFound), word, ShownDate(f4ptr(dat)).c_str());
    g_offered = f4double(RateField("KUR"));
  }
  bool accepted = false;
  if (state == 1) {
    if (RegisterOptions.askExchangeRateDate != 'T') {
      accepted = true;
    } else {
      int answer = MessageWindow(kMwQuestion | kMwYesEsc, found.c_str(), MSGID(kMsgAccept), nullptr);
      accepted = answer != kKeyEsc;
    }
  } else if (state == 0) {
    presetDay = date4long(f4ptr(RateField("DAT")));
    int answer =
        MessageWindow(kMwQuestion | kMwYesEsc, notFound.c_str(), found.c_str(), MSGID(kMsgAccept), nullptr);
    accepted = answer != kKeyEsc;
  }
  if (accepted) {
    *rate = g_offered;
    if (Environment* env = EnvCurrent()) env->lastKey = kKeyEnter;
    return 1;
  }
  return RateDialog(presetDay, rate);
}

int FindCurrencyRate(const char* currency, long day, double* rate, int redraw, int forPosting) {
  SetCurrency(currency);
  if (std::strcmp(g_currency, "PLN") == 0) return 0;
  int result;
  {
    TableUse rates(&ExchangeRatesBinding, [] { return OpenExchangeRatesTable(0); });
    if (!rates.ok() || !Rates()) return -1;
    DbfTable* t = Rates();
    d4tag_select(t, ExchangeRatesBinding.tags[kCurrencyTag]);
    std::string key = std::string(g_currency, 3) + DateText(day);
    int rc = d4seek(t, key.c_str());
    int state = -1;
    if (rc == 0) {
      state = 1;
    } else if (rc == 2 || rc == 3) {
      // The key before the place the seek stopped at: the latest earlier
      // rate of the currency, if it is one.
      int moved = rc == 3 ? d4bottom(t) : d4skip(t, -1);
      if (moved == 0 && OfCurrency() && date4long(f4ptr(RateField("DAT"))) < day) state = 0;
    }
    result = ConfirmOrEnterRate(state, g_currency, day, rate, forPosting);
  }
  if (redraw) RedrawInputFields();
  return result;
}
