// The PIT-36L entry screens: one dialog of several pages per form variant,
// each page a screen text of the tax module with the controls of the
// return's fields over it.  Amount controls recompute the return whenever
// their value changes, so that every computed box shown is current; a few
// controls enable or disable others, validate an entry or offer a key.
// The control table lives in the list's work record.
#pragma once
#include <cstdint>

#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/screendef.h"

struct Pit36LVariant;

enum : int { kPit36LControlCount = 205, kPit36LColumnCount = 12 };

// The work record of one open list (zero-filled when the list opens).
struct Pit36LWork {
  int32_t menuWindow = -1;
  int32_t printMenuWindow = -1;
  char form = '3';       // '3' PIT-36L, '6' PIT-36LS
  int32_t modify = 0;    // the edit running: 0 adding, 1 modifying
  char markers[4] = {'N', 'N', 'N', 0};  // the three relief markers as edited
  const Pit36LVariant* variant = nullptr;
  double revenue = 0;    // shown on page 2: the business revenue plus the addition
  int32_t partnerRecord = 0;
  WigetDefinition controls[kPit36LControlCount] = {};
  ScrollColumn columns[kPit36LColumnCount] = {};
  char title[32] = {};
};

// The work record of the list that runs (null when none).
Pit36LWork* ActivePit36LWork();
void SetActivePit36LWork(Pit36LWork* work);

// The control tables of the variants: 20 (after 2022), 19 (2022), 18
// (2021), 17 (2020) and 15-16 (2018, 2019; PIT-36L and PIT-36LS).
void DefinePit36LScreenV20(Pit36LWork* work);
void DefinePit36LScreenV19(Pit36LWork* work);
void DefinePit36LScreenV18(Pit36LWork* work);
void DefinePit36LScreenV17(Pit36LWork* work);
void DefinePit36LScreen2018(Pit36LWork* work);
// The six pages of 2013 to 2017 (variants 9 to 14 by the work record's row).
void DefinePit36LScreenOld(Pit36LWork* work);

// The states of the controls that depend on others, run before the window
// opens and by the controls: the kind of correction by the purpose, the
// exempt revenues by their markers, the PIT-36LS / PIT-36L-only controls
// of 2018; the tax-share request by its amount; the exemption year by its
// answer (on opening: an empty year proposed as the working year less 1).
void SetPit36LWidgetStates(Pit36LWork* work);
void SetOppWidgetStates(Pit36LWork* work);
void SetExemptionYearField(Pit36LWork* work, const char* yearField, const char* answerField);

// The limit of the tax-share request: one decimal of the share of the tax
// due (1.5 % from 2022, 1 % before).
double Pit36LTaxShareLimit();
