// The period of the register exports (and of the copies of sales
// documents): the window "ZA OKRES" and the values it leaves, shared by the
// module.
#pragma once

struct ExchangePeriodValues {
  char from[9];     // "od" date, CCYYMMDD (blank: no lower bound)
  char to[9];       // "do" date
  long fromDay;     // their day numbers (0 when a date does not convert)
  long toDay;
  char dayText[3];  // "01"
};
extern ExchangePeriodValues ExchangePeriod;

// The window "ZA OKRES" asking "Od dnia - " and "Do dnia - " (both today by
// default, neither may be empty): 0 when confirmed with Enter (the values
// stored in ExchangePeriod), -1 otherwise.
int AskPeriodDates();
// 1 when the date (CCYYMMDD) lies within the period, inclusive.
int WithinExchangePeriod(const char* date);
