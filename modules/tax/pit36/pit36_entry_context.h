// The screen context of a PIT-36 entry screen, as the PIT-36 list gives it
// to the screens: the form variant, the amount limit, the source of the
// list's menu item, the control table and the working copies of the flag
// strings that part C edits.  The list owns it; while an entry dialog runs it
// is the active context, which the screens' control routines read.  The
// computation of the return chosen by the working year is here too.
#pragma once
#include <cstdint>

struct WigetDefinition;

struct ReturnEntryContext {
  int32_t entryMode;    // 0: a new return
  int32_t workingYear;
  int32_t variant;      // the form variant of the working year
  double amountLimit;   // the screens' limit of an income row's correction
  char returnKind;      // '2' PIT-36, '5' PIT-36S
  char sourceCode;      // of the list's menu item: '1', '2', '3' or '5'
  int32_t fromSource3;  // the list was opened with source code '3'
  int32_t fromSource1;  // ... with '1'
  WigetDefinition* controls;
  // Copies of Q5PDRR.E09, E10 (20 characters), D03 and D04 (13), one T/N
  // control per character.
  char taxpayerFlags[21];
  char spouseFlags[21];
  char firstString[14];
  char secondString[14];
  // The screens' work amount: the 2013 and 2014 box of income under art. 45
  // ust. 3c, kept in Q5PDRR.N14 in grosze.
  double workAmount;
};

// The PIT-36 variant of a working year: 31 after 2022, 30 for 2022, 29 for
// 2021, 28 for 2020, 27 for 2019, 26 for 2018, 25 for 2017, 23 for 2016, 22
// for 2015, 20 for 2014, else 19.
int Pit36VariantOfYear(int workingYear);
// A context for the working year opened from the menu item of the source
// code, the return kind given; no control table yet.
void InitReturnEntryContext(ReturnEntryContext* context, int workingYear, char sourceCode, char returnKind);

// The context of the entry dialog that runs (null when none).
ReturnEntryContext* ActivePit36Context();
void SetActivePit36Context(ReturnEntryContext* context);

// Recomputes the current return by the working year (2021: the computation
// of variant 2021); the page is not read up to 2021.
void ComputePit36(int page);
