// The sequence of a lump-sum advance period of the years 2016 to 2021
// behind " Oblicz ", " Modyfikuj " and " Rozliczenie ": the calculation
// screen, the period's sheet "ZESTAWIENIE DANYCH DO ROZLICZENIA RYCZAŁTU"
// (previewed, printed and stored for the archive), the payment order and,
// after the last period of the year, the annual settlement "Roczne
// rozliczenie ryczałtu" of two pages.
#pragma once

struct LumpSumAdvanceContext;
struct PrintContext;

// Kinds of the stored printouts: {1, kind, partner, period, year}; the
// annual settlement under the monthly kind and period 13.
enum : int { kLumpSumAdvanceStoredOwner = 1, kLumpSumAdvanceStoredMonth = 10, kLumpSumAdvanceStoredQuarter = 20,
             kLumpSumAdvanceYearPeriod = 13 };

// Called with the advances table locked and the current row the period's.
// Print-only 1 for " Rozliczenie "; code 0 " Oblicz ", 1 " Modyfikuj ".
// -1 when the calculation screen failed, otherwise 0.
int RunLumpSumAdvancePeriod(LumpSumAdvanceContext* context, int period, int printOnly, int code);

// The period sheet of the current row.
void PrintLumpSumAdvancePage(LumpSumAdvanceContext* context, PrintContext* print, int period);

// The annual settlement: computed and printed (two pages).  -1 when the
// computation failed, otherwise the print's outcome.
int PrintLumpSumAdvanceYear(LumpSumAdvanceContext* context);
void PrintLumpSumAdvanceYearPage(LumpSumAdvanceContext* context, PrintContext* print);
void PrintLumpSumAdvanceYearSummary(LumpSumAdvanceContext* context, PrintContext* print);

// The payment order of the period's tax to the partner's tax office; a
// saved order of another amount than RE2 may be kept as the advance paid.
// 0.
int IssueLumpSumAdvanceTransfer(LumpSumAdvanceContext* context, int period, double amount);
