// The pages of the PIT-37 entry window as data: one control per field of
// the return, its page, line and column, its kind and rules; a variant's
// table is built into the dialog's control table by one builder.
#pragma once
#include <cstdint>
#include <vector>

struct CodeListEntry;
struct DbfField;
struct WigetDefinition;
struct WigetEvent;

using Pit37Rule = int (*)(WigetEvent* event, WigetDefinition* control, int32_t userValue);

enum Pit37ControlKind : uint8_t {
  kPit37Entry,   // stored as typed
  kPit37Upper,   // letters turned into capitals
  kPit37Date,
  kPit37Amount,  // not below zero
  kPit37Number,  // negative values too
  kPit37Shown,   // display only
  kPit37YesNo,   // 'T' / 'N'
  kPit37List,    // a coded list
};
enum : uint8_t {
  kPit37Spouse = 1,    // hidden while the return has no spouse part
  kPit37Required = 2,  // refused when empty
};

struct Pit37Control {
  int8_t page, line, col;
  char table;        // 'R' the return, 'N' its amounts row, 'F' a relief flag of the window
  const char* name;  // the field ('F': null)
  int8_t relief;     // the relief flag, 0 to 7 ('F'), else -1
  Pit37ControlKind kind;
  uint8_t flags;
  Pit37Rule rule = nullptr;
  Pit37Rule second = nullptr;
  int32_t user = 0;
  const CodeListEntry* list = nullptr;
  int8_t width = 0;  // characters shown of a longer field (0: the field's)
  // The control's field (null for a relief flag or a field not there).
  DbfField* field() const;
  // What the control edits: the field's slot, or the relief flag.
  const void* source(char* reliefs) const;
};

struct Pit37PageSet {
  int variant;
  int (*pageTexts[9])();
  std::vector<Pit37Control> controls;
  bool exemptState;   // variant 30: the exempt revenues follow the relief flags
  int windowColumn;
  std::vector<Pit37Control> spouseControls() const;
};

// The page set of a variant (30 or 29), null for another.
const Pit37PageSet* Pit37Pages(int variant);
// Builds the controls of the pages into the table (room for `room`).
void BuildPit37Controls(const Pit37PageSet* pages, WigetDefinition* table, int room, char* reliefs);
// The income and loss of a row group (0 to 5, the taxpayer's and the
// spouse's employment, activity and rights rows; 6 and 7 the other
// sources; 8 and 9 the pensions) from its revenues and costs.
void Pit37RecomputeRow(int row);

// The window's rules (pit37_window.cpp).
int Pit37MannerRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37NipRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37OfficeRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37PitDOfficeRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37PurposeRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37UpperRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37YoungReliefRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37SeniorReliefRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37ExemptStateRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37ExemptRevenueRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37RowRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37RecomputeRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37HalfCostsRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37TransferRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37PitDRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37AccountRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37DateRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37SpouseSocialRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37PitDCountRule(WigetEvent*, WigetDefinition*, int32_t);
