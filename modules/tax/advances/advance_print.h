// The printouts of the tax-scale and linear advances from 2022: the
// calculation of the month's advance ("OBLICZENIE ZALICZKI NA PODATEK
// DOCHODOWY za" a period) on one page filled by slots and kept as a stored
// printout, the summaries of the partner's sources of revenue, the health
// computation of the month, and the reprint of the stored calculations.
#pragma once
#include <functional>
#include <string>

#include "env/print/page_file.h"
#include "env/program/environment.h"

struct AdvanceWorkRecord;

// One printout filled by slots: its job, page, slot table and stored key.
struct SlotPrintout {
  const char* report;      // print job name
  const char* title;       // print job title, the preview's title
  int options;             // init_prn flags
  int width, height;
  ResourceIdFunc page, slots;
  int slotCount;
  std::string jobTitle;    // the page file's first line
  PrintoutKey key;
};
// The print run: the print options, the job, the page filled by `fill`
// (given the page's text, which it may change), previewed, printed and
// stored under the key.  0 when printed, 1 when not.
int RunSlotPrintout(const SlotPrintout& p, const std::function<void(char* text)>& fill);

// The period's name: the month's name, or the quarter in Roman numerals
// with the word for quarter for a quarterly partner's quarter-end month.
const char* AdvancePeriodName(const AdvanceWorkRecord* w, int month);
// The period from the start of the year: "<name> <year>" for period 1, else
// "Styczeń - <name> <year>" ("I - <quarter> <year>" quarterly).
const char* PeriodLabel(int period, char quarterly);

// The calculation of the current record's month (the current advance
// record): the print options, the page previewed, printed and stored under
// {1, 17 / 21 (linear 18 / 22), partner, month, working year}.  0.
int PrintPit5Advance(AdvanceWorkRecord* w, int month);
int PrintPit5LAdvance(AdvanceWorkRecord* w, int month);

// The stored calculation of the current record's month shown again
// (variant 1 monthly, 2 quarterly).  0.
int Pit5PrintArchive(int variant);
int Pit5LPrintArchive(int variant);

// The summary of the sources of revenue of months 1 to `period` (the
// partner's records in month order; shares: the highest, revenue and costs
// month by month at each month's share).  0.
int PrintPit5IncomeSummary(AdvanceWorkRecord* w, int period);
int PrintPit5LSourcesSummary2022(AdvanceWorkRecord* w, int period);

// The health computation of the month being computed: the health rows, the
// income it was taken from, the minimum and the contribution, in the page
// editor (F2 prints).  0.
int PrintHealthCalcPit(AdvanceWorkRecord* w);
int PrintHealthCalcPitL(AdvanceWorkRecord* w);
