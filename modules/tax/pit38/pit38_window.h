// The six-page entry window of a PIT-38 return: one table of controls per
// variant (pit38_pages.cpp, made with the page texts by
// tools/formgen/pit38_screens.py) built into the dialog's control table,
// the field rules, the save and what follows it (ORD-ZU, the print, the
// e-declaration).
#pragma once
#include <cstdint>

struct CodeListEntry;
struct WigetDefinition;
struct WigetEvent;
struct Pit38Variant;

using Pit38Rule = int (*)(WigetEvent* event, WigetDefinition* control, int32_t userValue);

enum Pit38ControlKind : uint8_t {
  kPit38Edit,    // stored as typed
  kPit38Upper,   // letters turned into capitals
  kPit38Date,
  kPit38Amount,  // not below zero; a change recomputes the return
  kPit38Plain,   // an amount that recomputes nothing
  kPit38Shown,   // display only
  kPit38YesNo,   // 'T' / 'N'
  kPit38List,    // a coded list
};

struct Pit38Control {
  int8_t page, line, col;
  const char* name;  // a field of the return
  Pit38ControlKind kind;
  Pit38Rule rule;
  const CodeListEntry* list;
  int8_t width;  // characters shown of a longer field (0: the field's)
};

// The pages of a variant: their texts, the controls the variants share and
// the variant's own (page 5).
struct Pit38PageSet {
  int variant;
  int (*const* pageTexts)();  // six
  const Pit38Control* shared;
  int sharedCount;
  const Pit38Control* own;
  int ownCount;
};
extern const Pit38PageSet kPit38PagesV16, kPit38PagesV17;

extern const CodeListEntry kPit38Purposes[], kPit38Corrections[];

// The window's rules.
int Pit38NipRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit38UpperRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit38PurposeChanged(WigetEvent*, WigetDefinition*, int32_t);
int Pit38TaxOfficeKey(WigetEvent*, WigetDefinition*, int32_t);
int Pit38OppAmountRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit38KrsRule(WigetEvent*, WigetDefinition*, int32_t);

// Runs the window over the current return of the list's variant (mode 0: a
// new return prepared first; Esc removes it again).  After F2: the ORD-ZU
// reasons of a correction, the print, the question of the e-declaration.
// The list is redrawn at the return; 0, -3 when the redraw failed.
int Pit38EntryWindow(const Pit38Variant& variant, int mode);
