// The entry window of a PIT-28 return of every variant (eleven pages, eight
// or nine in 2014 to 2019): one table of controls per variant
// (pit28_pages.cpp and pit28_pages_old.cpp, made with the page texts by
// tools/formgen/pit28_screens.py and pit28_old_screens.py) built into the
// dialog's control table, the field rules, the save and what follows it
// (ORD-ZU, the print, the e-declaration).
#pragma once
#include <cstdint>

#include "modules/tax/pit28/pit28_compute.h"

struct CodeListEntry;
struct WigetDefinition;
struct WigetEvent;
struct Pit28Variant;

using Pit28Rule = int (*)(WigetEvent* event, WigetDefinition* control, int32_t userValue);

enum Pit28ControlKind : uint8_t {
  kPit28Edit,          // stored as typed
  kPit28Upper,         // letters turned into capitals
  kPit28Date,
  kPit28Amount,        // not below zero; a change recomputes the return
  kPit28Plain,         // an amount that recomputes nothing
  kPit28Shown,         // display only
  kPit28YesNo,         // 'T' / 'N'
  kPit28List,          // a coded list
  kPit28RevenueShown,  // the revenue with additions number `revenue` (display only)
};

struct Pit28Control {
  int8_t page, line, col;
  char table;        // 'R' the return, 'N' its amounts row
  const char* name;  // null for a revenue with additions
  Pit28ControlKind kind;
  Pit28Rule rule;
  const CodeListEntry* list;
  int8_t width;      // characters shown of a longer field (0: the field's)
  int8_t revenue;    // kPit28RevenueShown: 0-9 own, 10-19 partnerships
};

// The fields the window's rules read in the working years up to 2020 (the
// window of 2021 on has its own).
struct Pit28FieldRoles {
  const char* correctionKind;  // hidden while the return is a filing (null: none)
  const char* oppPurpose;      // the 1 % purpose, hidden and emptied with the KRS and the consent
  bool exemptYearCheck;        // L02 within the five years before the working year
};
extern const Pit28FieldRoles kPit28Roles2019, kPit28Roles2018;

struct Pit28PageSet {
  int variant;
  int (*const* pageTexts)();  // `pageCount` of them
  const Pit28Control* controls;
  int count;
  int windowColumn;
  int pageCount = 11;
  const Pit28FieldRoles* roles = nullptr;  // null: the window of 2021 on
};
extern const Pit28PageSet kPit28PagesV26, kPit28PagesV25, kPit28PagesV24;
// 2020 (eleven pages), 2019 (nine), 2018 (eight; PIT-28S with the boxes it
// lacks hidden) and 2014 to 2017 (eight).
extern const Pit28PageSet kPit28PagesV23, kPit28PagesV22, kPit28PagesV21, kPit28PagesV20;
// The pages of a variant's window, null while it has none.
const Pit28PageSet* Pit28PagesOf(int variant);

// The coded lists of the window.
extern const CodeListEntry kPit28Purposes[], kPit28Corrections[], kPit28Exemptions[], kPit28PitDFilers26[],
    kPit28PitDFilers25[], kPit28PitDForms[];

// The window's rules.
int Pit28NipRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit28PurposeRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit28PitDRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit28MonthsRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit28OppAmountRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit28KrsRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit28SpouseOfficeRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit28UpperRule(WigetEvent*, WigetDefinition*, int32_t);
// The year of the exempt return (box 195): 0, or one of the five years
// before the working year ("Nielegalny rok !"); the 20 % amount is hidden
// and emptied while it is 0.
int Pit28ExemptYearRule(WigetEvent*, WigetDefinition*, int32_t);
// The date of filling of the years up to 2018: refused when another return
// of the list has it ("Zeznanie z tą datą jest już zapisane.").
int Pit28DateRule(WigetEvent*, WigetDefinition*, int32_t);

// What the list hands the window.
struct Pit28ListState {
  const Pit28Variant* variant = nullptr;
  bool fromLumpSumMenu = false;
  int mode = 0;  // 0 add, 1 modify
  bool relief = false;
  Pit28RateRevenues revenues;
  char kind = '1';  // the list's kind of return: '1' PIT-28, '7' PIT-28S
};

// Runs the window over the current return (mode 0: a new return prepared
// first; Esc removes it again).  After F2: the ORD-ZU reasons of a
// correction, the print, the question of the e-declaration.  The list is
// redrawn at the return; 0, -3 when the redraw failed.
int Pit28EntryWindow(Pit28ListState* state, int mode);
