// The lump-sum revenue register (ewidencja przychodów) of a working year:
// the field handles of its two table layouts and the three rate layouts
// that say which field carries which rate in which working year.
//
// The register is "Q5RYCZ  .DBF" up to working year 2021 and "Q5RYPR  .DBF"
// from 2022 (OpenRevenueRegisterTable).  Both layouts are reached through
// the same handles: in the old layout the reserve fields RE2 and RE4 stand
// for NAW and NAJ and DAD for DPR, and the handles of the fields the old
// layout lacks stay null.  The rate layouts (up to 2020, 2021, from 2022)
// are one descriptor table that the form, the prints, the statistics and
// the JPK writer read.
#pragma once
#include <cstdint>
#include <string>

struct DbfField;
struct DbfTable;
struct DbfTag;

// ---- the field handles -------------------------------------------------------------

enum RevenueFieldIndex : int {
  kRevLpo, kRevDat, kRevNum, kRevDpr, kRevHan, kRevPro, kRevUsl, kRevNao, kRevNaj, kRevNaw, kRevNie, kRevKom,
  kRevZdr, kRevUin, kRevWza, kRevRaz, kRevUw1, kRevUw2, kRevAnu, kRevZrk, kRevKon, kRevZap, kRevRec, kRevKas,
  kRevDwf, kRevKnf, kRevDnf, kRevRew, kRevInf, kRevFieldCount,
};
// The tags: date order, document number, month and ordinal number (the
// browse order), identifier.
enum RevenueTagIndex : int { kRevTagDate, kRevTagNumber, kRevTagMonth, kRevTagRec };

// Opens the register of the year (OpenRevenueRegisterTable) and binds the
// handles; the opener's result.
int OpenRevenueRegister(int year, int mode);
DbfTable* RevenueTable();
// The handle of a field (null when the open layout lacks it) and the place
// that holds it, for screen tables; bound again whenever the register's
// table changed since the last call.
DbfField* RevenueField(int index);
DbfField** RevenueFieldSlot(int index);
DbfTag* RevenueTag(int index);
// The amount of a field of the current record, 0 for a field the layout
// lacks.
double RevenueAmount(int index);

// ---- the rate layouts --------------------------------------------------------------

enum RevenueLayoutKind : int { kRevenueUpTo2020 = 0, kRevenue2021 = 1, kRevenueFrom2022 = 2 };
// Layout 2021 for working year 2021, 2022 for later years, else up to 2020.
int RevenueLayoutOfYear(int year);

// One amount column: a field, a second field added to it (-1 none), its
// heading and the rate (index into MainOptions.lumpSumRates, -1 when the
// heading is fixed text).
struct RevenueRateColumn {
  int field;
  int plus;
  const char* heading;
  int rate;
};

enum : int { kRevenueMaxRates = 10 };

struct RevenueLayout {
  int kind;
  // The rate fields of the entry form, top to bottom, with their labels.
  int formFields[kRevenueMaxRates];
  const char* formLabels[kRevenueMaxRates];
  int formRates[kRevenueMaxRates];   // MainOptions.lumpSumRates index, -1 fixed label
  int formCount;
  // The rows of the browse panel when they differ from the form's (count 0:
  // the form's rows): from 2022 the rent's parts in place of NAO.
  int panelFields[kRevenueMaxRates];
  const char* panelLabels[kRevenueMaxRates];
  int panelCount;
  // The fields summed into RAZ.
  int totalFields[kRevenueMaxRates + 1];
  int totalCount;
  // The rate columns of the browse tabulogram, highest rate first from 2021.
  RevenueRateColumn tabuColumns[kRevenueMaxRates];
  int tabuCount;
  // The amount columns of the printed register, left to right, before the
  // total; the printed total leaves out `totalLess` (-1 none) and prints it
  // after the total.
  RevenueRateColumn printColumns[kRevenueMaxRates];
  int printCount;
  int totalLess;
  // The resources of the prints (text mode): header, entry line, rule,
  // closing line, page-sum block, year block; the statistics page.
  int printHeader, printEntry, printRule, printClosing, printSums, printYear, statistics;
  // The browse's window parameters.
  int editRows, formRows;
};

// The layout of a working year.
const RevenueLayout& RevenueLayoutFor(int year);
// The rate label of form row `i`: the layout's text from 2022, else the
// rate of the working year's options ("najem" beside 2021's rent rows).
std::string RevenueRateLabel(const RevenueLayout& layout, int i);

// RAZ of the current record by the layout of the year (from 2022 without
// NAO, which its parts NAJ and NAW stand for).
double RevenueEntryTotal(int year);
// The current record's amount of a column (field plus second field).
double RevenueColumnAmount(const RevenueRateColumn& column);
