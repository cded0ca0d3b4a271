// The monthly health contribution of a partner taxed by the scale or by
// the linear rate (from 2022): the contribution of month m is computed on
// the health income of month m-1 (January on the previous year's
// December), never below the minimum, and written into the partner's ZUS
// declaration of month m.
#pragma once

struct AdvanceWorkRecord;

// The figures of a month's contribution.
struct AdvanceHealthFigures {
  int sourceMonth;            // the month whose income counts (12 for January)
  double income;              // its health income
  double minimumBase;         // the year's minimum of the month
  double minimumContribution; // the minimum at the tax scale's rate
  double base, contribution;  // as written
  double computed;            // the rate of the form on the income
  bool fixedJanuary;          // January 2022: a fixed base
};
AdvanceHealthFigures AdvanceHealthOfMonth(const AdvanceWorkRecord* w, int month);

// Computes the contribution of the month and writes it into the partner's
// ZUS declaration of the month (a stored base that differs offers a
// correction declaration first).  -1 when the ZUS table did not open, else
// 0.
int UpdatePit5HealthContribution(AdvanceWorkRecord* w, long partnerCode, int month);
int UpdatePit5LHealthContribution(AdvanceWorkRecord* w, long partnerCode, int month);

// The health rows of months 1 to 12 of the previous year from the partner's
// records of the open advance table (the previous year's, with the previous
// year's stock-taking table open).  0, or -1 (tax scale) / -4 (linear) when
// a record of the partner could not be reached.
int BuildPit5DecemberHealthIncome(AdvanceWorkRecord* w, int months, int stockTaking);
int BuildPit5LDecemberHealthIncome(AdvanceWorkRecord* w, int months, int stockTaking);
