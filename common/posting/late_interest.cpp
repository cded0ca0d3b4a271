// Late-payment interest and its calculator (see late_interest.h).
#include "common/posting/late_interest.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/vat/vat_pickers.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned {
  kMsgNoDaysOff = 20032,       // "Brak tabeli dni wolnych !"
  kMsgNoStatutory = 20033,     // "Brak tabeli odsetek ustawowych !"
  kMsgNoTaxArrears = 20034,    // "Brak tabeli odsetek zaległości podatkowych !"
  kMsgNoArrearsRate = 20226,   // "Brak stawki odsetek zaległości podatkowych na dzień %s !"
  kMsgNoStatutoryRate = 20227, // "Brak stawki odsetek ustawowych na dzień %s !"
};

// Days in the year of a yearly rate (also in a leap year).
constexpr double kYearDays = 365;

// One record of a rate table: the first day it applies and its daily
// factor (percent over the divisor).
struct Rate {
  long from;
  double perDay;
};

// The records of a rate table in date order: 0, 3 when it is empty, -1 on
// a failed move.
int ReadRates(TableBinding* binding, std::vector<Rate>* rates) {
  DbfTable* t = binding->table;
  if (!t) return -1;
  d4tag_select(t, binding->tags[0]);
  DbfField* dat = BoundField(binding, "DAT");
  DbfField* sto = BoundField(binding, "STO");
  DbfField* typ = BoundField(binding, "TYP");
  if (!dat || !sto || !typ) return -1;
  int rc = d4top(t);
  if (rc < 0) return -1;
  if (rc == 3) return 3;
  while (rc == 0) {
    const double divisor = *f4ptr(typ) == 'R' ? kYearDays : 1;
    rates->push_back({date4long(f4ptr(dat)), f4double(sto) / divisor});
    rc = d4skip(t, 1);
  }
  return rc < 0 ? -1 : 0;
}

std::string DateOf(long day) {
  char text[9];
  date4assign(text, day);
  text[8] = 0;
  return text;
}

// 1 when the day is in the days-off table, 0 when not, -1 on an error.
int IsDayOff(long day) {
  DbfTable* t = NonWorkingDaysBinding.table;
  const int rc = d4seek(t, DateOf(day).c_str());
  if (rc < 0) return -1;
  return rc == 0 ? 1 : 0;
}

// The interest of the days after `due` up to and including `paid`, each day
// at the rate of the last record dated on or before it.  0, or
// kInterestNoRate (reported) when the first late day precedes every record.
int Charge(const std::vector<Rate>& rates, long due, long paid, double amount, unsigned noRate, double* interest) {
  if (rates.front().from > due + 1) {
    Alarm(PrintfQStr(MSGID(noRate), DateFmtQStr(DateOf(due + 1).c_str(), "DD-MM-CCYY")));
    return kInterestNoRate;
  }
  double sum = 0;
  for (std::size_t i = 0; i < rates.size(); ++i) {
    // The days of this record's period that are late.
    const long first = std::max(rates[i].from, due + 1);
    const long last = i + 1 < rates.size() ? std::min(rates[i + 1].from - 1, paid) : paid;
    if (last >= first) sum += amount * 0.01 * rates[i].perDay * static_cast<double>(last - first + 1);
  }
  *interest = sum;
  return 0;
}

}  // namespace

int ComputeLateInterest(const char* dueDate, const char* paymentDate, double amount, double* taxArrears,
                        double* statutory, int* daysLate) {
  if (taxArrears) *taxArrears = 0;
  if (statutory) *statutory = 0;
  if (daysLate) *daysLate = 0;
  long due = dueDate ? date4long(dueDate) : 0;
  const long paid = paymentDate ? date4long(paymentDate) : 0;
  if (due <= 0 || paid <= 0) return kInterestEngineError;

  DbfTable* daysOff = NonWorkingDaysBinding.table;
  if (!daysOff) return kInterestEngineError;
  d4tag_select(daysOff, NonWorkingDaysBinding.tags[0]);
  const int top = d4top(daysOff);
  if (top < 0) return kInterestEngineError;
  if (top == 3) {
    // Without the days off no due date can be moved: nothing is computed.
    Alarm(MSGID(kMsgNoDaysOff));
    return kInterestNoTable;
  }
  std::vector<Rate> arrearsRates, statutoryRates;
  const int arrears = ReadRates(&TaxArrearsInterestRatesBinding, &arrearsRates);
  if (arrears < 0) return kInterestEngineError;
  const int legal = ReadRates(&StatutoryInterestRatesBinding, &statutoryRates);
  if (legal < 0) return kInterestEngineError;
  if (arrears == 3) Alarm(MSGID(kMsgNoTaxArrears));
  if (legal == 3) Alarm(MSGID(kMsgNoStatutory));
  if (arrears == 3 || legal == 3) return kInterestNoTable;

  // The due date moves past the weekend and the days off before the payment.
  while (due < paid) {
    const std::string day = DateOf(due);
    const int dow = date4dow(day.c_str());
    bool free = dow == 7 || dow == 1;
    if (!free) {
      const int off = IsDayOff(due);
      if (off < 0) return kInterestEngineError;
      free = off == 1;
    }
    if (!free) break;
    ++due;
  }
  if (due >= paid) return 0;

  double arrearsInterest = 0, statutoryInterest = 0;
  int rc = Charge(arrearsRates, due, paid, amount, kMsgNoArrearsRate, &arrearsInterest);
  if (rc == 0) rc = Charge(statutoryRates, due, paid, amount, kMsgNoStatutoryRate, &statutoryInterest);
  if (rc != 0) return rc;
  if (taxArrears) *taxArrears = arrearsInterest;
  if (statutory) *statutory = statutoryInterest;
  if (daysLate) *daysLate = static_cast<int>(paid - due);
  return 0;
}

// ---- the calculator "OBLICZENIE ODSETEK" ------------------------------------------------

namespace {

constexpr int kLabelAttribute = 142;
constexpr int kValueAttribute = 143;

void CloseInterestTables() {
  for (TableBinding* b : {&NonWorkingDaysBinding, &StatutoryInterestRatesBinding, &TaxArrearsInterestRatesBinding}) {
    if (b->table) d4close(b->table);
    b->table = nullptr;
  }
}

// The labels of the form.
void PaintForm() {
  w4attribute(kLabelAttribute);
  w4(1, 1, "Termin wpłaty -"_cp);
  w4(2, 1, "Data wpłaty   -"_cp);
  w4(4, 1, "Kwota zaległa -"_cp);
}

// The results of a calculation; the tax-arrears interest in whole złoty,
// as the tax-arrears interest is paid.
void PaintResults(int days, double arrears, double statutory, double amount) {
  w4attribute(kLabelAttribute);
  w4(2, 40, "Ilość dni zaległości -"_cp);
  w4(6, 1, "ODSETKI OD ZALEGŁOŚCI PODATKOWYCH"_cp);
  w4(7, 1, "Kwota odsetek -");
  w4(8, 1, "RAZEM         -");
  w4(6, 41, "ODSETKI USTAWOWE");
  w4(7, 40, "Kwota odsetek -");
  w4(8, 40, "RAZEM         -");
  w4attribute(kValueAttribute);
  w4int(2, 63, days, 5);
  const double rounded = ROUND(arrears, 0);
  w4double(7, 17, rounded, 11, 2);
  w4double(8, 17, rounded + amount, 11, 2);
  w4double(7, 56, statutory, 11, 2);
  w4double(8, 56, statutory + amount, 11, 2);
}

void BlankResults() {
  w4attribute(kLabelAttribute);
  w4repeat(2, 40, ' ', 38);
  w4repeat(6, 1, ' ', 77);
  w4repeat(7, 0, ' ', 78);
  w4repeat(8, 0, ' ', 78);
}

}  // namespace

int InterestCalculator(const char* dueDate, const char* paymentDate, double amount) {
  if (OpenNonWorkingDaysTable(0) != 0 || OpenStatutoryInterestRatesTable(0) != 0 ||
      OpenTaxArrearsInterestRatesTable(0) != 0) {
    CloseInterestTables();
    return -1;
  }
  char due[9], paid[9];
  std::snprintf(due, sizeof due, "%-8.8s", dueDate ? dueDate : "");
  std::snprintf(paid, sizeof paid, "%-8.8s", paymentDate ? paymentDate : "");
  double owed = amount;
  int result = -1;
  const int previous = w4select(-1);
  const int window = DefineOpcjeWindow(3, 0, 11, 80, "OBLICZENIE ODSETEK", nullptr, 0, 0);
  if (window >= 0) {
    w4activate(window);
    for (;;) {
      PaintForm();
      g4date(1, 17, due);
      g4picture("DD-MM/YY");
      g4valid(ValidDateAfter1992);
      g4attribute(kValueAttribute);
      g4date(2, 17, paid);
      g4picture("DD-MM/YY");
      g4valid(ValidDateAfter1992);
      g4attribute(kValueAttribute);
      g4double(4, 17, &owed);
      g4picture("99999999.99");
      g4attribute(kValueAttribute);
      if (g4read() == kKeyEsc) break;
      double arrears = 0, statutory = 0;
      int days = 0;
      const int rc = ComputeLateInterest(due, paid, owed, &arrears, &statutory, &days);
      result = rc;
      if (rc != 0) continue;
      PaintResults(days, arrears, statutory, owed);
      g4char();
      BlankResults();
    }
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  CloseInterestTables();
  return result;
}
