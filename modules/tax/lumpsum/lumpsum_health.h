// The lump-sum health contribution from 2022: the base by the partner's
// revenue of the year so far less the social contributions (60 % of the
// average-wage base up to the first limit, the whole base up to the second,
// 180 % above it), the revenue figure kept in the settlement row (PNA), the
// base and the contribution written into the partner's monthly ZUS record
// with a correction declaration offered when a declaration of other figures
// exists; and its computation page "ZDROWOTNE - DANE DO OBLICZEŃ".
#pragma once

struct LumpSumWindowContext;

// The figures of the current settlement row.
struct LumpSumHealthFigures {
  double revenue;       // the row's RSR + BIR with the earlier months'
  double social;        // the social contributions deducted so far
  double income;        // revenue less the contributions, at least 0 (g)
  double averageWage;   // payroll parameter 79 in 2022, 78 later
  double base;
  double contribution;
  double pna;           // the income, never below the month before's
  bool declaredBase;    // the partner's declared base (N62 'T')
};
LumpSumHealthFigures LumpSumHealthFiguresOf(const LumpSumWindowContext* context);

// Sets PNA of the current row (in the buffer; the row is written when the
// computation is saved) and writes the month's base and contribution into
// the partner's last ZUS declaration of the month, asking first whether to
// add a correction declaration when the stored base or revenue differs.  A
// missing ZUS table or declaration of the month is left alone.
void LumpSumHealthContribution(LumpSumWindowContext* context, long partner, int month);

// The computation page of the current row in the page editor; F2 prints it.
// 0.
int PrintHealthCalcData(LumpSumWindowContext* context);
